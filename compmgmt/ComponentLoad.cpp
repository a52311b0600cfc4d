// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job component data load.
#include "compmgmt/ComponentLoad.h"

#include "compdb/PPFile.h"
#include "compdb/dbase/BipFiles.h"
#include "compdb/dbase/ComponentAccess.h"
#include "compdb/dbase/EosParamLoad.h"
#include "compmgmt/AuxModelFiles.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/CrudeProperties.h"
#include "compmgmt/ElectrolyteLoad.h"
#include "compmgmt/JamiesonList.h"
#include "compmgmt/LoadMessages.h"
#include "compmgmt/ModelDataFiles.h"
#include "compmgmt/UnifacGroups.h"
#include "compmgmt/precalc.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

void (*tav::previousComponentHeatingValues)() = nullptr;

namespace {

/// The interaction matrices of the job: k_ij = A + B t + C t^2 and the cross attraction terms.
std::vector<float> s_bip, s_bipA, s_bipB, s_bipC;
/// 1 for the pairs the user's interaction-parameter files give (nc x nc).
std::vector<unsigned char> s_bipGiven;
short s_bipCount = -1;

void progress(short n)
{
    if (bip_regress_option != 0)
        return;
    char text[80] = {};
    Get_Stri(n, text);
    if (text[0])
        Display_One_Line_Message(text);
}

void compactSolids()
{
    std::vector<short> kept;
    for (short s = 0; s < 20; ++s)
        if (solid_ID[s] != 0 && CompPosition(solid_ID[s], idcom, nc) >= 0)
            kept.push_back(solid_ID[s]);
    std::fill(std::begin(solid_ID), std::end(solid_ID), short {0});
    std::copy(kept.begin(), kept.end(), std::begin(solid_ID));
    nsolid = static_cast<short>(kept.size());
}

/// The characteristic volume of the corresponding-states rules [ft3/lbmol], also the critical
/// volume of a component that has none.
void characteristicVolumes()
{
    for (short i = 0; i < nc; ++i) {
        CP_RECORD* c = cmp[i];
        if (!c || !chc[i] || c->pc <= 0.0f)
            continue;
        const float w = c->omega;
        const float ws = w / (w / 3.0f + 1.0f);
        float v = static_cast<float>((0.2905 - 0.085 * ws) * 10.73 * c->tc / c->pc);
        if (v <= 0.0f)
            v = 0.0001f;
        chc[i]->vcest = v;
        if (c->vc <= 0.0f)
            c->vc = v;
    }
}

bool oneOf(short code, std::initializer_list<short> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

/// Messages 679 and 680: components that are not solids but carry the placeholder critical
/// constants of solids and no melting point.
void checkSolidPlaceholders()
{
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD* c = cmp[i];
        const COMP_MISC* m = chd[i];
        if (!c || !m || m->classno == 14 || m->tm != 0.0f)
            continue;
        bool declared = false;
        for (short s = 0; s < nsolid && s < 20; ++s)
            declared = declared || isolid[s] == i + 1;
        if (declared)
            continue;
        if (c->tc == 2500.11f)
            tav::loadMessage(679, idcom[i]);
        if (c->pc == 100.112f)
            tav::loadMessage(680, idcom[i]);
    }
}

/// The ESD, SAFT and SPEAD parameter records of the job's components, for those K-value models. A
/// SAFT or SPEAD job with a component that has no parameters is switched to UNIFAC, with the
/// reason in the message window.
void loadEosParameters()
{
    Free_ESDK_PPData();
    Free_SAFT_PPData();
    Free_SPEAD_PPData();
    if (modek == 36) {
        Load_ESDK_PPData();
        return;
    }
    if (modek != 37 && modek != 38)
        return;
    const bool saft = modek == 37;
    const int missing = saft ? Load_SAFT_PPData() : Load_SPEAD_PPData();
    if (missing <= 0)
        return;
    const CP_RECORD* c = missing <= nc ? cmp[missing - 1] : nullptr;
    std::string name = c ? std::string(c->name, strnlen(c->name, sizeof c->name)) : "";
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    tav::loadLine(saft ? "Saft parameters not available for %s."
                       : "Spead parameters not available for %s.",
                  name.c_str());
    tav::loadLine("Switch to UNIFAC model.");
    if (saft)
        Free_SAFT_PPData();
    else
        Free_SPEAD_PPData();
    modek = 5;
}

/// Job shut-down: the tables this library owns are released with the engine's.
void releaseOwnedTables()
{
    Free_ESDK_PPData();
    Free_SAFT_PPData();
    Free_SPEAD_PPData();
    tav::releaseBipTables();
    tav::releaseCrudeProperties();
    tav::clearUnifacGroups();
    tav::clearAuxModelData();
    tav::releaseModelDataFiles();
    electhc_mix = CJamiesonComponentList {};
}

const bool registered = (tav::registerJobReset(&releaseOwnedTables), true);

} // namespace

namespace tav {

bool bipGivenByUser(short i, short j)
{
    if (i < 0 || j < 0 || i >= s_bipCount || j >= s_bipCount)
        return false;
    const std::size_t k = std::size_t(i) * std::size_t(s_bipCount) + std::size_t(j);
    return k < s_bipGiven.size() && s_bipGiven[k] != 0;
}

bool bipTablesFitJob()
{
    return s_bipCount == nc && bip_ptr == s_bip.data() && bipA_ptr == s_bipA.data();
}

void releaseBipTables()
{
    for (auto* v : {&s_bip, &s_bipA, &s_bipB, &s_bipC}) {
        v->clear();
        v->shrink_to_fit();
    }
    s_bipGiven.clear();
    s_bipGiven.shrink_to_fit();
    s_bipCount = -1;
    bip_ptr = bipA_ptr = bipB_ptr = bipC_ptr = nullptr;
}

} // namespace tav

void load_bip_tables()
{
    TbipSRKPR = 0;
    const size_t n = static_cast<size_t>(nc > 0 ? nc * nc : 1);
    for (auto* v : {&s_bip, &s_bipA, &s_bipB, &s_bipC})
        v->assign(n, 0.0f);
    s_bipGiven.assign(n, 0);
    bip_ptr = s_bip.data();
    bipA_ptr = s_bipA.data();
    bipB_ptr = s_bipB.data();
    bipC_ptr = s_bipC.data();
    s_bipCount = nc;
    if (nc <= 1)
        return;
    const short family = (modek == 9 || modeh == 5) ? 9 : (modek == 39 ? 39 : 3);
    Get_BIPs(family, idcom, nc, bipA_ptr, bipB_ptr, bipC_ptr);
    Get_BIPs_Given(family, idcom, nc, s_bipGiven.data());
    for (short i = 0; i < nc; ++i)
        for (short j = 0; j < nc; ++j)
            for (float* m : {bipA_ptr, bipB_ptr, bipC_ptr})
                if (m[i * nc + j] != 0.0f && m[j * nc + i] == 0.0f)
                    m[j * nc + i] = m[i * nc + j];
    for (size_t e = 0; e < n; ++e) {
        s_bip[e] = s_bipA[e];
        if (s_bipB[e] != 0.0f || s_bipC[e] != 0.0f)
            TbipSRKPR = 1;
    }
}

void free_elec()
{
    electhc_mix = CJamiesonComponentList {};
    free_elec_tables();
}

short dbase(short mode, short elec)
{
    const short savedSpecies = nspecies;
    nspecies = 0;
    true_species = 0;
    msg_wndo = 1;
    std::snprintf(vq_path, sizeof vq_path, "%s", Get_System_Pfx());
    free_cpdata(mode);
    if (nc <= 0) {
        nspecies = savedSpecies;
        msg_wndo = 0;
        return 0;
    }
    compactSolids();
    // The load reads the job's components' records several times over (their data, formulas and
    // CAS numbers, then their element lists): the record files stay open with their indexes.
    const tav::compdb::RecordReadScope keepRecordFiles;
    if (mode == 0) {
        progress(1958);
        Read_PP_Data(nc, idcom, cmp, chc, chd);
        LoadCrudeProperties();
    }
    for (short i = 0; i < nc; ++i)
        if (idcom[i] == 64 && cmp[i])
            cmp[i]->hf = cmp[i]->gf = 0.0f;
    characteristicVolumes();
    loadEosParameters();
    // With water the groups are loaded for every model: they judge whether a liquid mixes with
    // water in all proportions, which the free water of any model does not form beside.
    if (oneOf(modek, {2, 3, 4, 5, 9, 12, 14, 21, 22, 24, 29, 31, 32, 34, 36, 37, 38, 39}) ||
        std::find(idcom, idcom + nc, short(62)) != idcom + nc)
        load_unifac_groups();
    std::fill(std::begin(kdry), std::end(kdry), 0.0f);
    load_bip_tables();
    if (mode == 0)
        progress(1959);
    precalc();
    if (tav::previousEngineRules() && tav::previousComponentHeatingValues)
        tav::previousComponentHeatingValues();
    else
        get_comp_hval();

    nspecies = savedSpecies;
    short* species = nullptr;
    const int found = Get_Species_IDs(&species);
    if (found > 0) {
        nspecies = static_cast<short>(std::min(found, static_cast<int>(MaxComps)));
        std::copy(species, species + nspecies, id_species);
    }
    dfree(species);
    if (nspecies > 0)
        load_elec(elec);
    else
        free_elec();
    if (nspecies > 0) {
        CJamiesonComponentList table;
        table.LoadFromFile(Get_Prog_File("jamieson.txt"));
        electhc_mix.SelectSpecies(table, nspecies, id_species);
        ichem = 1;
    } else {
        checkSolidPlaceholders();
    }
    msg_wndo = 0;
    Display_Kval_Status();
    return 0;
}
