// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component data editor's forms over the component's four records.
#include "compmgmt/CompDataForms.h"

#include "compdb/ppx/ppxfiles.h"
#include "compmgmt/CombustionSolid.h"
#include "engine/EngUnits.h"
#include "engine/QuantityCodes.h"
#include "engine/balances.h"
#include "forms/DoSSForm.h"
#include "forms/FormContext.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace tav {

DipprRef dipprRef(int dataId, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc)
{
    switch (dataId) {
    case 65:
        return {&chem->dsd_eq, &chem->dsd_tmin, &chem->dsd_tmax, misc->dsd};
    case 66:
        return {&chem->dld_eq, &chem->dld_tmin, &chem->dld_tmax, cp->dld};
    case 67:
        return {&chem->dvp_eq, &chem->dvp_tmin, &chem->dvp_tmax, cp->dvp};
    case 68:
        return {&chem->dhv_eq, &chem->dhv_tmin, &chem->dhv_tmax, cp->dhv};
    case 69:
        return {&chem->dshc_eq, &chem->dshc_tmin, &chem->dshc_tmax, misc->dshc};
    case 70:
        return {&chem->dlhc_eq, &chem->dlhc_tmin, &chem->dlhc_tmax, cp->dlhc};
    case 71:
        return {&chem->dighc_eq, &chem->dighc_tmin, &chem->dighc_tmax, chem->dighc};
    case 73:
        return {&chem->dlv_eq, &chem->dlv_tmin, &chem->dlv_tmax, chem->dlv};
    case 74:
        return {&chem->dvv_eq, &chem->dvv_tmin, &chem->dvv_tmax, chem->dvv};
    case 75:
        return {&chem->dltc_eq, &chem->dltc_tmin, &chem->dltc_tmax, chem->dltc};
    case 76:
        return {&chem->dvtc_eq, &chem->dvtc_tmin, &chem->dvtc_tmax, chem->dvtc};
    case 77:
        return {&chem->dst_eq, &chem->dst_tmin, &chem->dst_tmax, chem->dst};
    default:
        return {};
    }
}

double dipprValue(const DipprRef& ref, double t, double tcK)
{
    if (ref.eq == nullptr || *ref.eq == 0)
        return 0.0;
    const float* c = ref.c;
    return DIPPR_Equations(short(*ref.eq), t, c[0], c[1], c[2], c[3], c[4], tcK);
}

short& compEditViewOnly()
{
    static short flag = 0;
    return flag;
}

short& compEditLastForm()
{
    static short result = 0;
    return result;
}

} // namespace tav

namespace {

/// Runs a form over a record of the editor and keeps its result as the last form result.
short runForm(const char* form, void* record, std::size_t size, short id)
{
    const short result = short(Do_SS_Form(form, record, id, tav::compEditViewOnly(), size));
    tav::compEditLastForm() = result;
    return result;
}

/// A correlation form: up to three DIPPR blocks of the data ids given (0: no block).
short correlationForm(const char* form,
                      std::array<int, 3> ids,
                      short id,
                      CP_RECORD* cp,
                      CHEMC_RECORD* chem,
                      COMP_MISC* misc)
{
    std::array<DIPPR_BLOCK, 3> blocks {};
    // The critical temperature in kelvin as a 32-bit real, as the user equations receive it.
    const float tcK = float(cp->tc / 1.8);
    for (std::size_t b = 0; b < 3; ++b) {
        const tav::DipprRef ref = tav::dipprRef(ids[b], cp, chem, misc);
        if (ref.eq == nullptr)
            continue;
        DIPPR_BLOCK& block = blocks[b];
        block.eq = std::int16_t(*ref.eq);
        block.tmin = float(*ref.tmin / 1.8);
        block.tmax = float(*ref.tmax / 1.8);
        block.vmin = float(tav::dipprValue(ref, block.tmin, tcK));
        block.vmax = float(tav::dipprValue(ref, block.tmax, tcK));
        std::memcpy(block.c, ref.c, sizeof block.c);
    }
    const short result = runForm(form, blocks.data(), sizeof blocks, id);
    for (std::size_t b = 0; b < 3; ++b) {
        const tav::DipprRef ref = tav::dipprRef(ids[b], cp, chem, misc);
        if (ref.eq == nullptr)
            continue;
        const DIPPR_BLOCK& block = blocks[b];
        *ref.eq = std::uint16_t(block.eq);
        *ref.tmin = float(double(block.tmin) * 1.8);
        *ref.tmax = float(double(block.tmax) * 1.8);
        std::memcpy(ref.c, block.c, sizeof block.c);
    }
    return result;
}

/// The values of "COTHER" in the order of the form: pointers into the records.
std::vector<float*> otherItems(CP_RECORD* cp, COMP_MISC* misc)
{
    std::vector<float*> items = {
        &cp->mabp,  &cp->sigma, &cp->hvnbp,   &misc->hvalue1, &misc->hvalue2, &cp->lvc,
        &cp->p43,   &misc->p44, &misc->p45,   &misc->p46,     &cp->stielx,    &cp->p42,
        &cp->polar, &cp->epsk,  &cp->watsonk, &cp->api,       &cp->sg};
    for (float& v : cp->avp)
        items.push_back(&v);
    for (float& v : cp->lvisc)
        items.push_back(&v);
    for (float& v : cp->stc)
        items.push_back(&v);
    for (float& v : cp->msrk)
        items.push_back(&v);
    for (float& v : cp->henry)
        items.push_back(&v);
    for (float& v : cp->esdpar)
        items.push_back(&v);
    for (float& v : cp->saftpar)
        items.push_back(&v);
    return items;
}

} // namespace

short Edit_CMIN(short id, CP_RECORD* cp, CHEMC_RECORD*, COMP_MISC*, ION_DATA*, short*)
{
    CMIN_RECORD r {};
    r.mw = cp->mw;
    r.tc = cp->tc;
    r.pc = cp->pc;
    r.omega = cp->omega;
    r.sg = cp->sg;
    std::memcpy(r.ighc, cp->ighc, sizeof r.ighc);
    std::memcpy(r.name, cp->name, sizeof r.name);
    const short result = runForm("CMIN", &r, sizeof r, id);
    cp->mw = r.mw;
    cp->tc = r.tc;
    cp->pc = r.pc;
    cp->omega = r.omega;
    cp->sg = r.sg;
    std::memcpy(cp->ighc, r.ighc, sizeof r.ighc);
    std::memcpy(cp->name, r.name, sizeof r.name);
    return result;
}

short Edit_CBASIC(short id, CP_RECORD* cp, CHEMC_RECORD*, COMP_MISC* misc, ION_DATA*, short*)
{
    std::array<float, 200> v {};
    v[0] = cp->mw;
    v[1] = cp->tc;
    v[2] = cp->pc;
    v[3] = cp->vc;
    v[4] = cp->omega;
    v[5] = cp->tb;
    v[6] = misc->tm;
    v[7] = cp->lvc;
    // One heat of formation and one Gibbs energy are kept, each marked with the item it came from.
    (cp->hfsrc == 1 ? v[10] : v[8]) = cp->hf;
    (cp->gfsrc == 1 ? v[11] : v[9]) = cp->gf;
    v[12] = cp->solpar;
    v[13] = cp->dipole;
    const short result = runForm("CBASIC", v.data(), sizeof v, id);
    cp->mw = v[0];
    cp->tc = v[1];
    cp->pc = v[2];
    cp->vc = v[3];
    cp->omega = v[4];
    cp->tb = v[5];
    misc->tm = v[6];
    cp->lvc = v[7];
    cp->hf = v[8];
    cp->hfsrc = 0;
    if (v[10] != 0.0f && v[8] == 0.0f) {
        cp->hfsrc = 1;
        cp->hf = v[10];
    }
    cp->gf = v[9];
    cp->gfsrc = 0;
    if (v[11] != 0.0f && v[9] == 0.0f) {
        cp->gfsrc = 1;
        cp->gf = v[11];
    }
    cp->solpar = v[12];
    cp->dipole = v[13];
    return result;
}

short Edit_CDENS(short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA*, short*)
{
    return correlationForm("CDENS", {66, 65, 0}, id, cp, chem, misc);
}

short Edit_CVPHOV(short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA*, short*)
{
    return correlationForm("CVPHOV", {67, 68, 0}, id, cp, chem, misc);
}

short Edit_CCP(short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA*, short*)
{
    return correlationForm("CCP", {71, 70, 69}, id, cp, chem, misc);
}

short Edit_CVIS(short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA*, short*)
{
    return correlationForm("CVIS", {74, 73, 0}, id, cp, chem, misc);
}

short Edit_CTCST(short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA*, short*)
{
    return correlationForm("CTCST", {76, 75, 77}, id, cp, chem, misc);
}

short Edit_CUNIFAC(short id, CP_RECORD* cp, CHEMC_RECORD*, COMP_MISC*, ION_DATA*, short*)
{
    std::array<std::int16_t, 20> v {};
    for (int k = 0; k < 8; ++k) {
        v[std::size_t(k)] = std::int16_t(cp->groups[k][1]);
        v[std::size_t(k + 8)] = std::int16_t(cp->groups[k][0]);
    }
    const short result = runForm("CUNIFAC", v.data(), sizeof v, id);
    // The count of groups stays as it is: the slots are edited in place.
    for (int k = 0; k < 8; ++k) {
        cp->groups[k][1] = v[std::size_t(k)];
        cp->groups[k][0] = v[std::size_t(k + 8)];
    }
    return result;
}

short Edit_COTHER(short id, CP_RECORD* cp, CHEMC_RECORD*, COMP_MISC* misc, ION_DATA*, short*)
{
    std::array<float, 200> v {};
    const std::vector<float*> items = otherItems(cp, misc);
    for (std::size_t k = 0; k < items.size(); ++k)
        v[k] = *items[k];
    const short result = runForm("COTHER", v.data(), sizeof v, id);
    for (std::size_t k = 0; k < items.size(); ++k)
        *items[k] = v[k];
    return result;
}

short Edit_CELEC(short id, CP_RECORD*, CHEMC_RECORD*, COMP_MISC*, ION_DATA* ion, short*)
{
    ELEC_ENTRY e {
        ion->sptype, ion->p53, {ion->mw, ion->charge, ion->hf, ion->gf, ion->p57}, ion->p58};
    const short result = runForm("CELEC", &e, sizeof e, id);
    ion->sptype = e.sptype;
    ion->p53 = e.p53;
    ion->mw = e.v[0];
    ion->charge = e.v[1];
    ion->hf = e.v[2];
    ion->gf = e.v[3];
    ion->p57 = e.v[4];
    ion->p58 = e.p58;
    return result;
}

namespace tav {

short runOnComponent(short id, CompDataAction action)
{
    if (id < 1)
        return 0;
    Load_CIDStr(id);
    Prepare_COMPDB();
    auto cp = std::make_unique<CP_RECORD>();
    auto chem = std::make_unique<CHEMC_RECORD>();
    COMP_MISC misc {};
    ION_DATA ion {};
    short work[100] = {};
    // A component that cannot be read goes on with its zeroed records.
    Read_PPX_Data(id, cp.get(), chem.get(), &misc, &ion, work);
    LoadUsrEqnCrit(cp->tc, cp->pc, 14.696);
    char name[17] = {};
    std::memcpy(name, cp->name, 16);
    Load_Cname(name);
    Set_Form_MW(cp->mw);
    action(id, cp.get(), chem.get(), &misc, &ion, work);
    CloseOut_COMPDB();
    Set_Form_MW(0.0f);
    Load_Cname("");
    return 1;
}

} // namespace tav
