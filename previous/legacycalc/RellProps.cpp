// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's property routines and liquid-liquid-vapour flashes over the engine's.
#include "previous/legacycalc/RellProps.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/casefiles.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/HeatingValue.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/PetroleumProps.h"
#include "engine/props/ReidVapourPressure.h"
#include "engine/props/TransportProps.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/IonicEnthalpy.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/thermo/WaterSolubility.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/CompListServices.h"
#include "previous/legacycalc/IonRecords.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunControl.h"
#include "services/sizing/ReliefFlow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vq4 {

double Enthalpy(float* v, double t, double p, short phase, float* out)
{
    // The options are passed before the engine is called. The rules object is a named local so
    // that it lives until the engine's routine has returned; an unnamed temporary would already be
    // gone by then. The property wrappers below keep the same order.
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return enthalpy(v, t, p, phase, out);
}

void Entropy(float* v, double t, double p, short phase, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    entropy(v, t, p, phase, out);
}

void HXStream(float* v, double t, double p, short phase, double* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    hxstream(v, t, p, phase, out);
}

float Cp(float* v, double t, double p, short phase)
{
    // The return value is computed while the rules object still exists, since locals are destroyed
    // only after the return expression has been evaluated.
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return cp(v, t, p, phase);
}

float Cv(float* v, double t, double p, short phase)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return cv(v, t, p, phase);
}

void ZFactor(float* v, double t, double p, short phase, float* z, short* root)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    zfactor(v, t, p, phase, z, root);
}

void LDense(float* v, double t, double p, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    ldense(v, t, p, out);
}

void VDense(float* v, double t, double p, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    vdense(v, t, p, out);
}

float LVisco(float* v, double t, double p)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return lvisco(v, t, p);
}

float GVisco(float* v, double t, double p)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return gvisco(v, t, p);
}

float Lthc(float* v, double t, double p)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return lthc(v, t, p);
}

float Vthc(float* v, double t, double p)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return vthc(v, t, p);
}

float SurfaceTension(float* v, double t, double p)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return surften(v, t, p);
}

float VP(short i, double t)
{
    // The position is handed on unchanged and is not checked against the component list here.
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return vp(i, t);
}

float GetBubbleT(float* v, double p, double tguess)
{
    // The pressure is given and tguess is the temperature estimate; GetBubbleP exchanges the two
    // roles.
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return Get_Bubble_T(v, p, tguess);
}

float GetBubbleP(float* v, double t, double pguess)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return Get_Bubble_P(v, t, pguess);
}

void HSGetT(float* v, double p, short phase, double spec, short mode, double tstart, float* t)
{
    // The answer comes back only through t, as this wrapper has no status to return.
    passEngineOptions();
    tav::PreviousEngineRules rules;
    hsgett(v, p, phase, spec, mode, tstart, t);
}

void Critical(float* v, float* tc, float* pc, float* omega)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    critical(v, tc, pc, omega);
}

float MWeight(float* v)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    return mweight(v);
}

void FlashPoint(float* v, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    flap(v, out);
}

void PourPoint(float* v, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    pour(v, out);
}

void RVP(float* v, double x, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    rvp(v, x, out);
}

void Rmvwtr(float* v, float* water)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    rmvwtr(v, water);
}

void Solwtr(float* v, double t, float* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    solwtr(v, t, out);
}

void GetGlobalX1X2(int n, float& scalar, float* x1, float* x2)
{
    // Without split data the outputs are still defined: the scalar and all n values of both
    // vectors become 0. A negative n writes no vector element.
    if (p3f == nullptr) {
        scalar = 0.0f;
        std::fill(x1, x1 + std::max(n, 0), 0.0f);
        std::fill(x2, x2 + std::max(n, 0), 0.0f);
        return;
    }
    scalar = p3f[0];
    // The array holds the scalar at 0, the first liquid from 1 to 200 and the second from 201 on,
    // so at most 200 values are copied per liquid. With n = 250, elements 200 to 249 of x1 and x2
    // keep what the caller had in them.
    const int count = std::clamp(n, 0, 200);
    std::copy_n(p3f + 1, count, x1);
    std::copy_n(p3f + 201, count, x2);
}

SBUFFER* GetSBuff()
{
    // This is the same buffer that readStreamBuffer fills and writeStreamBuffer stores, so a later
    // read changes what the caller sees through the pointer. It can be null, which both of those
    // functions check.
    return get_sbuffer();
}

EBUFFER* GetEBuff()
{
    return get_ebuffer();
}

unsigned LLVHSPFlash(float* const feed,
                     double p,
                     double spec,
                     short mode,
                     double tstart,
                     float* const vap,
                     float* const liq,
                     float* const liq2,
                     float* vflow,
                     float* lflow,
                     float* t,
                     float* hv,
                     float* hl,
                     float* htot,
                     float* const k,
                     float* vfrac,
                     float* const species)
{
    // The selection must surround the flash call and be undone before returning, or later flashes
    // would run with it still in force. HSPFlash has no argument for a second liquid, so
    // copyLiquids deals with liq and liq2 after the flash and before the restore. The status is
    // kept in a local because both steps run whatever it is.
    SelectLLVFlash();
    const unsigned status = HSPFlash(feed, p, spec, mode, tstart, vap, liq, vflow, lflow, t, hv, hl,
                                     htot, k, vfrac, species);
    copyLiquids(liq, liq2);
    RestoreFlash();
    return status;
}

unsigned LLVVPFlash(float* const feed,
                    double vf,
                    double p,
                    double hin,
                    double tguess,
                    short warm,
                    float* const vap,
                    float* const liq,
                    float* const liq2,
                    float* vflow,
                    float* lflow,
                    float* t,
                    float* hv,
                    float* hl,
                    float* htot,
                    float* const k,
                    float* dh,
                    float* const species)
{
    // The same sequence as in LLVHSPFlash, here with vf and p given and the temperature returned
    // through t.
    SelectLLVFlash();
    const unsigned status = VPFlash(feed, vf, p, hin, tguess, warm, vap, liq, vflow, lflow, t, hv,
                                    hl, htot, k, dh, species);
    copyLiquids(liq, liq2);
    RestoreFlash();
    return status;
}

unsigned LLVVTFlash(float* const feed,
                    double vf,
                    double t,
                    double hin,
                    double pguess,
                    short warm,
                    float* const vap,
                    float* const liq,
                    float* const liq2,
                    float* vflow,
                    float* lflow,
                    float* p,
                    float* hv,
                    float* hl,
                    float* htot,
                    float* const k,
                    float* dh,
                    float* const species)
{
    // The counterpart of LLVVPFlash with the roles exchanged: t is given, pguess is the estimate,
    // and the pressure is returned through p.
    SelectLLVFlash();
    const unsigned status = VTFlash(feed, vf, t, hin, pguess, warm, vap, liq, vflow, lflow, p, hv,
                                    hl, htot, k, dh, species);
    copyLiquids(liq, liq2);
    RestoreFlash();
    return status;
}

namespace {

bool jobHasSpecies()
{
    // Only the returned count is used; the pointer is there because the call requires it.
    short* ids = nullptr;
    return Get_Species_IDs(&ids) > 0;
}

void zeroTinyFlows(SBUFFER& s)
{
    // The test has no lower bound, so negative flows are cleared too: -0.5 and 2e-31 both become
    // 0, while 1e-29 stays.
    for (float& f : s.comp_flow)
        if (f < 1e-30f)
            f = 0.0f;
}

} // namespace

short readStreamBuffer(short id)
{
    SBUFFER* s = get_sbuffer();
    if (s == nullptr)
        return 1;
    const short status = readStreamRecord(id, s);
    // A failed read may leave the buffer partly filled or holding the previous stream, so it is
    // cleared completely. The ids are set after this, which means that a missing stream still
    // appears under its own number, with zero flows.
    if (status != 0)
        std::memset(s, 0, sizeof(SBUFFER));
    s->id = id;
    s->id_again = id;
    zeroTinyFlows(*s);
    // The species part is optional and does not affect the returned status: if its record cannot
    // be read, the species buffer is cleared and given the id, and the stream still counts as
    // read.
    if (ELEB* e = get_elebuffer(); e != nullptr && jobHasSpecies()) {
        // Going through a 16-bit unsigned type keeps the number within 0 to 65535; a direct
        // conversion of -1 to unsigned would give a far larger value.
        if (Get_Species_Rec(e, unsigned(std::uint16_t(id))) != 0)
            std::memset(e, 0, sizeof(ELEB));
        e->id = id;
    }
    return status;
}

short writeStreamBuffer(short id)
{
    SBUFFER* s = get_sbuffer();
    if (s == nullptr)
        return 1;
    // The ids are overwritten before the record is stored, so a stream read as 3 and written with
    // id 8 is saved as stream 8. The buffer itself keeps the new ids and the cleared flows
    // afterwards.
    s->id = id;
    s->id_again = id;
    zeroTinyFlows(*s);
    Put_Stream_Rec(s, id);
    if (ELEB* e = get_elebuffer(); e != nullptr && jobHasSpecies()) {
        e->id = id;
        Put_Species_Rec(e, unsigned(std::uint16_t(id)));
    }
    // 0 says that a stream buffer existed, not that the records were stored.
    return 0;
}

short readUnitBuffer(short id)
{
    EBUFFER* u = get_ebuffer();
    if (u == nullptr)
        return 1;
    // No read is attempted for such an id, and the id fields stay 0 as well. A failed read of a
    // valid id differs: it clears the record but then sets the ids and parameter 0.
    if (id < 1) {
        std::memset(u, 0, sizeof(EBUFFER));
        return 2;
    }
    const short status = readUnitRecord(id, u);
    if (status != 0)
        std::memset(u, 0, sizeof(EBUFFER));
    u->id = id;
    u->id_again = id;
    // Every short value is exactly representable as a float, so the id can be recovered from the
    // parameter unchanged.
    u->params[0] = float(id);
    return status;
}

namespace {
// Carries the electrolyte setting from chktherm to restoretherm, which have no argument for it.
// There is only one slot, so each chktherm needs its restoretherm before the next chktherm; a
// nested pair would overwrite the outer value.
short s_savedIgnoreElec = 0;
} // namespace

short chktherm(
    short id, short* k, short* h, short* imms, short* set, short* threePhase, short* switched)
{
    *k = short(GetModeK());
    *h = short(GetModeH());
    *imms = short(GetWaterImmiscibleFlag());
    *threePhase = short(Get3PhaseFlag());
    *set = short(GetBIPSet());
    *switched = 0;
    // Saved before the early returns, so that restoretherm has a valid value even when no unit
    // record was used.
    s_savedIgnoreElec = short(GetIgnoreElec());
    // For an id outside the job's units, or an unreadable record, the job's settings stay in
    // force. The stored values and switched = 0 are already set, so calling restoretherm is still
    // correct. The return value is 0 on all paths and does not tell these cases apart.
    if (id < 1 || id > get_nunit())
        return 0;
    EBUFFER unit {};
    if (readUnitRecord(id, &unit) != 0)
        return 0;
    // Taken over even when it is 0, unlike the models and flags below, where 0 leaves the job's
    // setting alone.
    SetIgnoreElec(unit.local_elec);
    // A local value counts only when it is positive and differs from the job's. With job model 3,
    // a unit value of 5 causes a switch, while 0 or 3 does not. This avoids reloading the
    // component data for a unit that asks for what is already active.
    const bool kOwn = unit.local_k_model > 0 && unit.local_k_model != *k;
    const bool hOwn = unit.local_h_model > 0 && unit.local_h_model != *h;
    const bool setOwn = unit.local_bip_set > 0 && unit.local_bip_set != *set;
    if (kOwn || hOwn || setOwn) {
        // Once one of the three differs, all positive local values are set; for those equal to the
        // job's this changes nothing. Values of 0 keep the job's choice.
        if (unit.local_k_model > 0)
            SetModeK(unit.local_k_model);
        if (unit.local_h_model > 0)
            SetModeH(unit.local_h_model);
        if (unit.local_bip_set > 0)
            SetBIPSet(unit.local_bip_set);
        *switched = 1;
        // The reload comes after all three settings, so it runs once and with the complete
        // combination in force.
        ReloadRellCOMPDB();
        // This reset must come before the unit's own immiscible setting below, which would
        // otherwise be overwritten.
        if (GetKAct() != 0)
            SetWaterImmiscibleFlag(0);
    }
    // The record stores the flag one higher so that 0 can mean "use the job's": 1 sets the flag to
    // 0 and 2 sets it to 1. The three-phase value below is coded the same way.
    if (unit.local_immiscible > 0)
        SetWaterImmiscibleFlag(unit.local_immiscible - 1);
    if (unit.local_three_phase > 0)
        Set3PhaseFlag(unit.local_three_phase - 1);
    return 0;
}

void restoretherm(short switched, short k, short h, short imms, short set, short threePhase)
{
    // Both flags are put back whatever switched says, because chktherm can change them for a unit
    // whose models and set equal the job's.
    SetWaterImmiscibleFlag(imms);
    Set3PhaseFlag(threePhase);
    // Only a real switch needs the models, the set and the reload again. As in chktherm, the
    // reload follows the three settings; without it the component data would still be those loaded
    // for the unit.
    if (switched > 0) {
        SetModeK(k);
        SetModeH(h);
        SetBIPSet(set);
        ReloadRellCOMPDB();
    }
    // Also unconditional, since chktherm replaces this setting for every unit record it can read.
    SetIgnoreElec(s_savedIgnoreElec);
}

short GetStm(short id)
{
    return readStreamBuffer(id);
}

short PutStm(short id)
{
    return writeStreamBuffer(id);
}

short GetEqp(short id)
{
    return readUnitBuffer(id);
}

short ChkTherm(
    short id, short* k, short* h, short* imms, short* set, short* threePhase, short* switched)
{
    return chktherm(id, k, h, imms, set, threePhase, switched);
}

void RestoreTherm(short switched, short k, short h, short imms, short set, short threePhase)
{
    restoretherm(switched, k, h, imms, set, threePhase);
}

short NIns(short id)
{
    // Reading into a local record leaves the engine's unit buffer untouched, so the count can be
    // taken while another unit is being worked on.
    EBUFFER unit {};
    if (readUnitRecord(id, &unit) != 0)
        return 0;
    short n = 0;
    // The sign of an entry gives its direction and 0 marks an empty place: 3, 7, -4, 0 counts as
    // two inlets here and one outlet in NOuts. An unreadable unit gives 0 in both, the same as a
    // unit without such streams.
    for (short c : unit.streams)
        n = short(n + (c > 0 ? 1 : 0));
    return n;
}

short NOuts(short id)
{
    EBUFFER unit {};
    if (readUnitRecord(id, &unit) != 0)
        return 0;
    short n = 0;
    for (short c : unit.streams)
        n = short(n + (c < 0 ? 1 : 0));
    return n;
}

void PrnMsg(short n, int argument)
{
    DLL_prnmsg(n, argument);
}

void KEQ(float* y, float* x, double t, double p, float* k, float* species)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    keq(y, x, t, p, k, species);
}

void KXEQ(float* y, float* x, double t, double p, float* k)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    kxeq(y, x, t, p, k);
}

void HeatingValues(float* v, float* gross, float* net)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    heating_value(v, gross, net);
}

short GetTowr(short id, CRUDE_IN* rec)
{
    // This and the next three functions only forward to record and file routines, so they pass no
    // options and set up no rules object.
    return get_towr(id, rec);
}

short GetTray(short fd,
              short count,
              short stage,
              float* t,
              float* p,
              float* third,
              float* first,
              float* second)
{
    return gettray(fd, count, stage, t, p, third, first, second);
}

short CheckProfSize(short fd, short count, short stages)
{
    return check_prof_size(fd, count, stages);
}

int OpenKVDIRBinary(short unitID, const char* kind, short* existed)
{
    return open_dir_binary(unitID, kind, existed);
}

double GetFireH(unsigned short fireCase, double a, double f, unsigned short drainage, double p)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    // The engine takes signed shorts, so both codes keep their value only up to 32767.
    return Get_Fire_H(short(fireCase), a, f, short(drainage), p);
}

::CP_RECORD** GetCmp()
{
    // This is the engine's own table and not a copy, so changes made through it are seen by the
    // engine.
    return cmp;
}

double IonEnth(float* v, double t, double* out)
{
    passEngineOptions();
    tav::PreviousEngineRules rules;
    // The engine's routine needs room for one value per species. The scratch vector starts at 0
    // and is dropped on return, so callers get only the total. A negative species count is treated
    // as 0, because converted to an unsigned size it would request an enormous vector.
    std::vector<double> species(std::size_t(std::max<short>(nspecies, 0)), 0.0);
    *out = ion_enth(v, t, species.data(), 0);
    // The total is read back through out, so the caller must supply a valid pointer even when
    // using only the return value.
    return *out;
}

} // namespace vq4
