// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine side's entry to the component database.
#include "compdb/dbase/ComponentAccess.h"

#include "compdb/Environment.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPDataBase.h"
#include "compdb/PPFile.h"
#include "compdb/ppx/ppxfiles.h"
#include "engine/balances.h"
#include "engine/jobpaths.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

/// Temporary records of the four kinds with a zeroed element list, from the engine allocator.
struct TempRecords
{
    TempRecords()
        : cp(static_cast<CP_RECORD*>(dmalloc(sizeof(CP_RECORD))))
        , chem(static_cast<CHEMC_RECORD*>(dmalloc(sizeof(CHEMC_RECORD))))
        , misc(static_cast<COMP_MISC*>(dmalloc(sizeof(COMP_MISC))))
        , ion(static_cast<ION_DATA*>(dmalloc(sizeof(ION_DATA))))
    {}
    ~TempRecords()
    {
        dfree(cp);
        dfree(chem);
        dfree(misc);
        dfree(ion);
    }
    TempRecords(const TempRecords&) = delete;
    TempRecords& operator=(const TempRecords&) = delete;

    bool ok() const { return cp && chem && misc && ion; }

    CP_RECORD* cp;
    CHEMC_RECORD* chem;
    COMP_MISC* misc;
    ION_DATA* ion;
    short elements[100] = {};
};

void copyText(char* dst, size_t size, const std::string& text)
{
    std::memset(dst, 0, size);
    std::strncpy(dst, text.c_str(), size - 1);
}

std::string firstFormula(PPDataBase& db, unsigned id)
{
    std::unique_ptr<NkCOMPDBArray> f(db.LoadPPFormulae(id));
    if (!f)
        return {};
    std::string texts[4];
    f->UnloadFormulae(id, texts);
    return texts[0];
}

/// Writes a job list file: one line per id with a text of 16 blanks.
void writeListFile(const char* ext, const short* ids, short count)
{
    const std::string name = std::string(infile) + ext;
    const std::string path = tav::nativePath(Get_Job_File(name.c_str()));
    std::FILE* f = tav::openFileToReplace(path.c_str(), "w");
    if (!f)
        return; // a list file that cannot be created is skipped
    for (short k = 0; k < count; ++k)
        std::fprintf(f, "%4d    %s\n", ids[k], "                ");
    tav::closeWrittenFile(f);
}

} // namespace

double koppSolidHeatCapacity(const short* elements)
{
    double cp = 0.0;
    for (int k = 0; k < 10; ++k) {
        const short element = elements[2 * k], count = elements[2 * k + 1];
        if (element <= 0 || count <= 0)
            continue;
        double each = 26.0;
        switch (element) {
        case 6:
            each = 7.5;
            break;
        case 1:
            each = 9.6;
            break;
        case 5:
            each = 11.0;
            break;
        case 14:
            each = 16.0;
            break;
        case 8:
            each = 17.0;
            break;
        case 9:
            each = 20.0;
            break;
        case 15:
            each = 23.0;
            break;
        case 16:
            each = 22.0;
            break;
        default:
            break;
        }
        cp += each * count;
    }
    return cp;
}

void Read_PP_Data(short count, short* ids, CP_RECORD** cp, CHEMC_RECORD** chem, COMP_MISC** misc)
{
    Prepare_COMPDB();
    PPDataBase* db = GetCOMPDB();
    // Each component's records are read from the same record files.
    const tav::compdb::RecordReadScope keepFiles;
    for (short p = 0; p < count && p < MaxComps; ++p) {
        cp[p] = static_cast<CP_RECORD*>(dmalloc(sizeof(CP_RECORD)));
        chem[p] = static_cast<CHEMC_RECORD*>(dmalloc(sizeof(CHEMC_RECORD)));
        misc[p] = static_cast<COMP_MISC*>(dmalloc(sizeof(COMP_MISC)));
        auto* ion = static_cast<ION_DATA*>(dmalloc(sizeof(ION_DATA)));
        if (!cp[p] || !chem[p] || !misc[p] || !ion) {
            dfree(ion);
            continue;
        }
        short elements[100] = {};
        // Without a database (a property package's own engine) the records come from the
        // package's records file, and the CAS numbers from its package file.
        const bool fromPackage =
            !db && CapeOpen_Read_PPX_Data(ids[p], cp[p], chem[p], misc[p], ion, elements) == 0;
        if (!fromPackage)
            Read_PPX_Data(ids[p], cp[p], chem[p], misc[p], ion, elements);
        int atoms = 0;
        for (int k = 0; k < 10; ++k)
            if (elements[2 * k] > 0)
                ++atoms;
        if (atoms == 1)
            cp[p]->onelement = 1;
        if (ion->sptype == 1) {
            // The species values are in cal/mol; the property record holds Btu/lbmol (x 1.8).
            if (ion->hf != 0.0f)
                cp[p]->hf = ion->hf * 1.8f;
            if (ion->gf != 0.0f)
                cp[p]->gf = ion->gf * 1.8f;
            // A solid species keeps its heat capacity as a constant (cal/(mol K)); the solid's
            // enthalpy reads the solid heat-capacity correlation, so a solid without one takes
            // the constant as its first coefficient, J/(kmol K).
            float solidCp[5];
            std::memcpy(solidCp, misc[p]->dshc, sizeof solidCp);
            if (solidCp[0] == 0.0f && ion->p58 > 0.0f) {
                solidCp[0] = ion->p58 * 4184.0f;
                std::memcpy(misc[p]->dshc, solidCp, sizeof solidCp);
                if (chem[p]->dshc_eq == 0)
                    chem[p]->dshc_eq = 100;
            }
        }
        // A component with no heat capacity of its condensed phase would, as a solid, take no
        // heat at all: Kopp's rule from its atoms is its solid heat capacity, J/(kmol K).
        if (!tav::previousEngineRules() && cp[p]->dlhc[0] == 0.0f) {
            float solidCp[5];
            std::memcpy(solidCp, misc[p]->dshc, sizeof solidCp);
            const double kopp = koppSolidHeatCapacity(elements);
            if (solidCp[0] == 0.0f && kopp > 0.0) {
                solidCp[0] = static_cast<float>(kopp * 1000.0);
                std::memcpy(misc[p]->dshc, solidCp, sizeof solidCp);
            }
        }
        dfree(ion);
        if (fromPackage) {
            CFormula[p][0] = '\0';
            continue;
        }
        CCasNo[p][0] = '\0';
        if (db && ids[p] > 0) {
            copyText(CFormula[p], sizeof CFormula[p],
                     firstFormula(*db, static_cast<unsigned>(ids[p])));
            std::string cas;
            db->GetCASNo(cas, static_cast<unsigned>(ids[p]));
            copyText(CCasNo[p], sizeof CCasNo[p], cas);
        } else {
            CFormula[p][0] = '\0';
        }
    }
    CloseOut_COMPDB();
}

void Read_SpeciesX_Data(short id, ION_DATA* ion)
{
    if (id <= 0 || !ion)
        return;
    TempRecords t;
    if (t.ok())
        Read_PPX_Data(id, t.cp, t.chem, t.misc, ion, t.elements);
}

void Read_Species_Data(short count, short* ids, ION_DATA** ion)
{
    Prepare_COMPDB();
    for (short p = 0; p < count && p < MaxComps; ++p) {
        ion[p] = static_cast<ION_DATA*>(dmalloc(sizeof(ION_DATA)));
        Read_SpeciesX_Data(ids[p], ion[p]);
    }
    CloseOut_COMPDB();
}

void Get_Atoms(short id, short* out)
{
    if (id <= 0)
        return;
    TempRecords t;
    if (!t.ok())
        return;
    Read_PPX_Data(id, t.cp, t.chem, t.misc, t.ion, t.elements);
    std::memcpy(out, t.elements, 20 * sizeof(short));
}

void Get_Element_Matrix(short* ids, short count, short* out)
{
    Prepare_COMPDB();
    const tav::compdb::RecordReadScope keepFiles;
    for (short p = 0; p < count; ++p)
        Get_Atoms(ids[p], out + 20 * p);
    CloseOut_COMPDB();
}

namespace {

short newComponentId()
{
    switch (tav::compdb::userAuthority()) {
    case 5:
        return static_cast<short>(6001 + Get_nc_pf());
    case 6:
        return static_cast<short>(1 + Get_nc_std());
    default:
        return static_cast<short>(8001 + Get_nc_uf());
    }
}

} // namespace

short Write_PP_Data(CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short id)
{
    if (id <= 0)
        id = newComponentId();
    TempRecords t;
    if (!t.ok())
        return id;
    Read_PPX_Data(id, t.cp, t.chem, t.misc, t.ion, t.elements);
    std::memcpy(t.cp, cp, sizeof(CP_RECORD));
    if (chem)
        std::memcpy(t.chem, chem, sizeof(CHEMC_RECORD));
    if (misc)
        std::memcpy(t.misc, misc, sizeof(COMP_MISC));
    if (ion)
        std::memcpy(t.ion, ion, sizeof(ION_DATA));
    Write_PPX_Data(id, t.cp, t.chem, t.misc, t.ion, t.elements);
    return id;
}

short Write_PP_Data(CP_RECORD* cp, short id)
{
    return Write_PP_Data(cp, nullptr, nullptr, nullptr, id);
}

short Write_PP_chc_Data(CHEMC_RECORD* chem, short id)
{
    TempRecords t;
    if (!t.ok())
        return id;
    Read_PPX_Data(id, t.cp, t.chem, t.misc, t.ion, t.elements);
    std::memcpy(t.chem, chem, sizeof(CHEMC_RECORD));
    Write_PPX_Data(id, t.cp, t.chem, t.misc, t.ion, t.elements);
    return id;
}

short Write_PP_chd_Data(COMP_MISC* misc, short id)
{
    TempRecords t;
    if (!t.ok())
        return id;
    Read_PPX_Data(id, t.cp, t.chem, t.misc, t.ion, t.elements);
    std::memcpy(t.misc, misc, sizeof(COMP_MISC));
    Write_PPX_Data(id, t.cp, t.chem, t.misc, t.ion, t.elements);
    return id;
}

short Read_PP_classBits_Data(CLASSBITS* bits, short id)
{
    TempRecords t;
    CLASSBITS read {};
    if (t.ok())
        Read_PPX_Data(id, t.cp, t.chem, t.misc, t.ion, t.elements, &read);
    *bits = read;
    return id;
}

short Write_PP_classBits_Data(CLASSBITS* bits, short id)
{
    TempRecords t;
    if (!t.ok())
        return id;
    CLASSBITS read {};
    Read_PPX_Data(id, t.cp, t.chem, t.misc, t.ion, t.elements, &read);
    CLASSBITS given = *bits;
    Write_PPX_Data(id, t.cp, t.chem, t.misc, t.ion, t.elements, &given);
    return id;
}

short DB_Get_Comp_Name(short id, char* name)
{
    name[0] = '\0';
    if (id < 1)
        return 0;
    TempRecords t;
    if (!t.ok())
        return 0;
    const int r = Read_PPX_Data(id, t.cp, t.chem, t.misc, t.ion, t.elements);
    if (r != 0 || t.cp->mw <= 0.0f)
        return 0;
    std::memcpy(name, t.cp->name, 16);
    name[16] = '\0';
    return 1;
}

short DB_Get_Comp_NameFormula(short id, char* name, char* f1, char* f2, char* f3, char* f4)
{
    name[0] = '\0';
    if (id <= 0)
        return 0;
    char buf[17] = {};
    float mw = 0.0f, tb = 0.0f;
    const int r = Read_PPX_SimpleData(id, buf, &mw, &tb);
    const short found = r == 0 && mw > 0.0f ? 1 : 0;
    if (found) {
        std::memcpy(name, buf, 16);
        name[16] = '\0';
    }
    char* out[4] = {f1, f2, f3, f4};
    for (char* f : out)
        f[0] = '\0';
    if (PPDataBase* db = GetCOMPDB()) {
        std::unique_ptr<NkCOMPDBArray> rec(db->LoadPPFormulae(static_cast<unsigned>(id)));
        if (rec) {
            std::string texts[4];
            rec->UnloadFormulae(static_cast<unsigned>(id), texts);
            for (int k = 0; k < 4; ++k)
                copyText(out[k], 40, texts[k]);
        }
    }
    return found;
}

short DB_Get_Comp_MwTc(short id, float* mw, float* tc)
{
    if (id < 1)
        return 1;
    Prepare_COMPDB();
    TempRecords t;
    int r = 1;
    if (t.ok()) {
        r = Read_PPX_Data(id, t.cp, t.chem, t.misc, t.ion, t.elements);
        *mw = t.cp->mw;
        *tc = t.cp->tc;
    }
    CloseOut_COMPDB();
    return r == 0 ? 1 : 0;
}

int CompExists(short id)
{
    PPDataBase* db = GetCOMPDB();
    return db && id > 0 ? db->ComponentExists(static_cast<unsigned>(id)) : 0;
}

void Update_Species_List(short* ids, short count)
{
    for (ION_DATA*& rec : ion_prop) {
        dfree(rec);
        rec = nullptr;
    }
    Read_Species_Data(count, ids, ion_prop);
    if (count > 0) {
        writeListFile(".SL", ids, count);
    } else {
        const std::string name = std::string(infile) + ".SL";
        tav::deleteFile(Get_Job_File(name.c_str()));
    }
}

void Update_Component_List(short* ids, short count)
{
    writeListFile(".CL", ids, count);
}

namespace {

short& compdbSelection()
{
    static short selection = 0;
    return selection;
}

} // namespace

short Get_COMPDB_Selection()
{
    return compdbSelection();
}

void Set_COMPDB_Selection(short selection)
{
    compdbSelection() = selection;
}

int Copy_Formulas(unsigned target, unsigned source)
{
    PPDataBase* db = GetCOMPDB();
    if (!db)
        return 0;
    std::unique_ptr<NkCOMPDBArray> src(db->LoadPPFormulae(source));
    if (!src)
        return 0;
    std::string texts[4];
    src->UnloadFormulae(source, texts);
    NkCOMPDBArray rec;
    rec.LoadFormulae(target, texts);
    db->StorePPFormulae(&rec, target);
    db->BuildFormulaIndex(target);
    rec.CheckMW(target);
    return 0;
}

int Copy_Synonyms(unsigned target, unsigned source)
{
    PPDataBase* db = GetCOMPDB();
    if (!db)
        return 0;
    std::unique_ptr<NkCOMPDBArray> src(db->LoadPPSynonyms(source));
    if (!src)
        return 0;
    std::string texts[8];
    src->UnloadSynonyms(source, texts);
    NkCOMPDBArray rec;
    rec.LoadSynonyms(target, texts);
    db->StorePPSynonyms(&rec, target);
    db->BuildSynonymIndex(target);
    return 0;
}

void CreateLocalComponents(short count, short* ids)
{
    short next = 5500;
    for (short k = 0; k < nLocComps; ++k)
        next = std::max(next, LocCompID[k]);
    ++next;
    if (next > 6000)
        return;
    Prepare_COMPDB();
    for (short e = 0; e < count && next <= 6000; ++e) {
        const short s = ids[e];
        if (s <= 6000)
            continue;
        for (short k = 0; k < nLocComps; ++k) {
            if (LocCompSource[k] != s)
                continue;
            char text[120];
            std::snprintf(text, sizeof text,
                          "Duplicate local comp ID %d.\r\nThe old one is renumbered as %d.", s,
                          LocCompID[k]);
            tav::host().messageBox(text, "", tav::MbOk | tav::MbIconInformation);
            LocCompSource[k] = LocCompID[k];
        }
        short slot = -1;
        for (short k = 0; k < nLocComps; ++k)
            if (LocCompID[k] == next)
                slot = k;
        if (slot >= 0) {
            LocCompSource[slot] = s;
        } else if (nLocComps < MaxComps) {
            LocCompID[nLocComps] = next;
            LocCompSource[nLocComps] = s;
            ++nLocComps;
        } else {
            break; // the local-component table is full: the rest of the list stays as it is
        }
        const short local = next++;
        if (CompExists(local))
            DeleteCompPPData(local);
        for (short k = 0; k < count; ++k)
            if (ids[k] == s)
                ids[k] = local;
        for (short k = 0; k < nsolid && k < 20; ++k)
            if (solid_ID[k] == s)
                solid_ID[k] = local;
        for (short k = 0; k < n_Henry && k < 20; ++k)
            if (id_henry[k] == s)
                id_henry[k] = local;
        TempRecords t;
        if (!t.ok())
            continue;
        Read_PPX_Data(s, t.cp, t.chem, t.misc, t.ion, t.elements);
        Copy_Formulas(static_cast<unsigned>(local), static_cast<unsigned>(s));
        Copy_Synonyms(static_cast<unsigned>(local), static_cast<unsigned>(s));
        Write_PPX_Data(local, t.cp, t.chem, t.misc, t.ion, t.elements);
    }
    CloseOut_COMPDB();
}
