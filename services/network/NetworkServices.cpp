// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The working set of a unit filled from and written back to the record store.
#include "services/network/NetworkServices.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/balances.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/solvers.h"
#include "engine/jobstate.h"
#include "engine/layouts/PipeParams.h"
#include "engine/psdrecs.h"
#include "engine/reccopies.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "services/checks/NodeNetwork.h"
#include "services/network/FeltPressures.h"
#include "services/network/NetworkGraph.h"
#include "services/network/PassFlags.h"
#include "services/network/UnitStatus.h"

#include <cmath>
#include <cstring>

using tav::UnitType;

namespace {

/// Status of a unit whose outlet fails the charge balance.
constexpr int ChargeBalanceWarning = 4193;

/// Rows of the distribution buffer on each side (inlets, outlets).
constexpr int PsdRowsPerSide = 260;
/// Distribution blocks the previous engine holds on each side.
constexpr int PreviousPsdRowsPerSide = 30;

/// The network's class of the unit type (see autocheck).
int autocheck(int type)
{
    short flag = 1;
    ::autocheck(short(type), &flag);
    return flag;
}

bool reverseFlowSwitch(const EBUFFER& e, int inlets, int outlets)
{
    if (inlets != outlets)
        return false;
    switch (e.type) {
    case unitCode(UnitType::Valve):
    case unitCode(UnitType::HeatExchanger):
    case unitCode(UnitType::Pump):
    case unitCode(UnitType::FiredHeater):
    case unitCode(UnitType::StreamReference):
    case unitCode(UnitType::Controller):
    case unitCode(UnitType::Compressor):
    case unitCode(UnitType::Expander):
    case unitCode(UnitType::Recorder):
    case unitCode(UnitType::TimeDelay):
    case unitCode(UnitType::PidController):
    case unitCode(UnitType::RampControl):
        return inlets == 1;
    case unitCode(UnitType::ControlValve):
        return true;
    case unitCode(UnitType::Pipe):
        return int(e.params[tav::pipe::FlowMode]) == 2;
    default:
        return false;
    }
}

int components()
{
    return nc < 0 ? 0 : nc > 200 ? 200 : nc;
}

int speciesCount()
{
    return nspecies < 0 ? 0 : nspecies > 200 ? 200 : nspecies;
}

void fillSlot(SINPUTS& slots, EINPUTS& species, int k, const SBUFFER& s, const ELEB& sp)
{
    slots.id[k] = s.id;
    slots.flow[k] = s.total_flow;
    slots.temp[k] = s.temperature;
    slots.pres[k] = s.pressure;
    slots.vfrac[k] = s.vapor_fraction;
    slots.enth[k] = s.enthalpy;
    slots.flow_spec[k] = s.origin;
    slots.temp_spec[k] = s.temp_given;
    slots.pres_spec[k] = s.pres_given;
    slots.vfrac_spec[k] = s.vf_given;
    slots.enth_spec[k] = s.enth_given;
    slots.defined[k] = s.flashed;
    std::memcpy(slots.comp[k], s.comp_flow, sizeof(float) * std::size_t(components()));
    if (nspecies > 0)
        std::memcpy(species.flow[k], sp.species_flow, sizeof(float) * std::size_t(speciesCount()));
}

void drainSlot(const SINPUTS& slots, const EINPUTS& species, int k, SBUFFER& s, ELEB& sp)
{
    s.total_flow = slots.flow[k];
    s.temperature = slots.temp[k];
    s.pressure = slots.pres[k];
    s.vapor_fraction = slots.vfrac[k];
    s.enthalpy = slots.enth[k];
    s.origin = slots.flow_spec[k];
    s.temp_given = slots.temp_spec[k];
    s.pres_given = slots.pres_spec[k];
    s.vf_given = slots.vfrac_spec[k];
    s.enth_given = slots.enth_spec[k];
    s.flashed = slots.defined[k];
    std::memcpy(s.comp_flow, slots.comp[k], sizeof(float) * std::size_t(components()));
    if (nspecies > 0)
        std::memcpy(sp.species_flow, species.flow[k], sizeof(float) * std::size_t(speciesCount()));
}

/// Copies the stream's distributions into the rows of its slot; false (with message 1327) when
/// the slot's rows would run past its side of the buffer.
bool loadDistributions(short id, int k, int firstRow)
{
    const int ns = nsolid < 0 ? 0 : nsolid > MaxPsdSolids ? MaxPsdSolids : nsolid;
    const int rows = tav::previousEngineRules() ? PreviousPsdRowsPerSide : PsdRowsPerSide;
    if (ns * (k + 1) > rows) {
        DLL_prnmsg(1327);
        errexit();
        return false;
    }
    getpsd(id);
    for (int j = 0; j < ns; ++j)
        std::memcpy(spsd->row[firstRow + k * ns + j], psdi[j],
                    sizeof(float) * std::size_t(npcut > MaxPsdCuts ? MaxPsdCuts : npcut));
    return true;
}

void storeDistributions(short id, int k, int firstRow)
{
    const int ns = nsolid < 0 ? 0 : nsolid > MaxPsdSolids ? MaxPsdSolids : nsolid;
    if (ns * (k + 1) > PsdRowsPerSide)
        return;
    for (int j = 0; j < ns; ++j)
        std::memcpy(psdi[j], spsd->row[firstRow + k * ns + j],
                    sizeof(float) * std::size_t(npcut > MaxPsdCuts ? MaxPsdCuts : npcut));
    putpsd(id);
}

} // namespace

void download(short unit, short* notready)
{
    *notready = 0;
    if (!sinp || !sout || !einp || !eout || !sdir || !spsd)
        return;
    std::memset(sinp, 0, sizeof(SINPUTS));
    std::memset(sout, 0, sizeof(SOUTPUTS));
    std::memset(uspec, 0, sizeof uspec);
    nsin = nsout = 0;

    EBUFFER e;
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    const int kind = autocheck(e.type);
    // The previous engine skips empty connections and knows no reversed flows.
    const bool previous = tav::previousEngineRules();
    int inlets = 0, outlets = 0;
    for (short c : e.streams) {
        if (c == 0 && previous)
            continue;
        if (c == 0)
            break;
        (c > 0 ? inlets : outlets)++;
    }
    const bool reverse = !previous && reverseFlowSwitch(e, inlets, outlets);

    for (short c : e.streams) {
        if (c == 0 && previous)
            continue;
        if (c == 0)
            break;
        const short id = short(c > 0 ? c : -c);
        SBUFFER s;
        ELEB sp {};
        Get_StrSpecies_Rec(&s, &sp, id);
        const bool inlet = (c > 0) != (reverse && s.reverse_flow == 1);
        if (inlet) {
            const int k = nsin;
            if (k >= NumSlots)
                continue;
            if (iauto == 1 && kind == 0 && s.total_flow > 0.0f && s.flashed == 0)
                *notready = 1;
            const bool checked = previous ? iauto == 0 : iauto != 1;
            if (s.total_flow > 1e-15f && modeh != 9 && checked &&
                (s.enthalpy == 0.0f || !(s.temperature > 0.0f) || !(s.pressure > 0.0f))) {
                DLL_dspmsg(" Stream %d not defined.\n", int(id));
                *notready = 1;
            }
            fillSlot(*sinp, *einp, k, s, sp);
            sdir->dir_in[k] = s.reverse_flow;
            sdir->fix_in[k] = s.flow_set_by;
            if (npcut > 0 && !loadDistributions(id, k, 0))
                *notready = 1;
            ++nsin;
        } else {
            const int k = nsout;
            if (k >= NumSlots)
                continue;
            fillSlot(*sout, *eout, k, s, sp);
            sdir->dir_out[k] = s.reverse_flow;
            sdir->fix_out[k] = s.flow_set_by;
            if (npcut > 0 && !loadDistributions(id, k, PsdRowsPerSide))
                *notready = 1;
            ++nsout;
        }
    }
    for (int k = 1; k <= NumUnitParams; ++k)
        uspec[k] = e.params[k - 1];
}

bool tav::net::unitStatusIsItsState = false;

void upload(short unit)
{
    if (!sinp || !sout || !einp || !eout || !sdir || !spsd)
        return;
    EBUFFER e;
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    const int kind = autocheck(e.type);
    for (int k = 0; k < nsin && k < NumSlots; ++k) {
        SBUFFER s;
        ELEB sp {};
        Get_StrSpecies_Rec(&s, &sp, sinp->id[k]);
        drainSlot(*sinp, *einp, k, s, sp);
        s.reverse_flow = sdir->dir_in[k];
        s.flow_set_by = sdir->fix_in[k];
        Put_StrSpecies_Rec(&s, &sp, sinp->id[k]);
        if (npcut > 0 && SkipCopyPSD == 0)
            storeDistributions(sinp->id[k], k, 0);
    }
    for (int k = 0; k < nsout && k < NumSlots; ++k) {
        SBUFFER s;
        ELEB sp {};
        Get_StrSpecies_Rec(&s, &sp, sout->id[k]);
        drainSlot(*sout, *eout, k, s, sp);
        s.reverse_flow = sdir->dir_out[k];
        s.flow_set_by = sdir->fix_out[k];
        if (kind == 0) {
            s.origin = short(-sinp->id[0]);
            if (s.total_flow > 0.0f && s.temperature > 0.0f && s.pressure > 0.0f &&
                s.enthalpy != 0.0f)
                s.flashed = 1;
        }
        if (iauto == 1 && e.type == UnitType::StreamReference)
            s.new_flag = 1;
        Put_StrSpecies_Rec(&s, &sp, sout->id[k]);
        if (npcut > 0 && SkipCopyPSD == 0)
            storeDistributions(sout->id[k], k, PsdRowsPerSide);
        // An outlet whose ionic charges do not balance is a warning of the unit.
        if (CheckStreamChargeBalance(sout->id[k]) != 0 && uspec[0] == 0.0f)
            uspec[0] = float(ChargeBalanceWarning);
    }
    for (int k = 1; k <= NumUnitParams; ++k)
        e.params[k - 1] = uspec[k];
    // In a dynamic run a warning the unit gave in an earlier step stays, unless an error of
    // this step replaces it (an error stored with either sign) or the status is the state the
    // unit reached.
    const bool ofState = tav::net::unitStatusIsItsState;
    tav::net::unitStatusIsItsState = false;
    if (Dynamics == 0 || (DynaNoRecord == 0 && (ofState || e.run_error <= 0 || uspec[0] < 0.0f ||
                                                tav::isErrorStatus(int(uspec[0])))))
        e.run_error = short(uspec[0]);
    if (iauto != 1)
        e.new_flag = 0;
    Put_Unit_Rec(&e, unit);
}

namespace {

/// The changes of one slot against the stored stream: flow, temperature, pressure and vapour
/// fraction (when the scalars are tested) and the component flows.
int countChanges(const SINPUTS& slots, int k, const SBUFFER& old, bool scalars, bool derivatives)
{
    int n = 0;
    const double f = slots.flow[k];
    if (scalars) {
        if (f != 0.0 && std::fabs(f - old.total_flow) / std::fabs(f) > ftol)
            ++n;
        const double tBound = derivatives ? std::min<double>(ttol, 1e-5) : ttol;
        const double dt = std::fabs(double(slots.temp[k]) - old.temperature);
        if (dt > ttol && slots.temp[k] != 0.0f && dt / std::fabs(slots.temp[k]) > tBound)
            ++n;
        const double dp = std::fabs(double(slots.pres[k]) - old.pressure);
        if (dp > ptol && slots.pres[k] != 0.0f && dp / std::fabs(slots.pres[k]) > ptol)
            ++n;
        if (std::fabs(double(slots.vfrac[k]) - old.vapor_fraction) > vtol)
            ++n;
    }
    const int ncomp = nc < 0 ? 0 : nc > 200 ? 200 : nc;
    for (int i = 0; i < ncomp; ++i) {
        const double x = slots.comp[k][i];
        const double d = std::fabs(x - old.comp_flow[i]);
        if (derivatives) {
            if (x > f * 1e-6 + 1e-5 && d > 1e-6 && d / x > std::min<double>(ftol, 1e-5))
                ++n;
        } else if (x > ftol * f + 1e-5 && d > ftol && d / x > ftol) {
            ++n;
            const short trace = tav::previousEngineRules() ? tav::previousTraceLevel() : debug_key;
            if (trace == -1) {
                DLL_dspmsg("Stream %d\n", int(old.id));
                DLL_dspmsg("comp %d , fold = %g fnew = %g err = %g\n", i + 1,
                           double(old.comp_flow[i]), x, d / x);
            }
        }
    }
    return n;
}

int slotOf(const SINPUTS& slots, int used, short id)
{
    for (int k = 0; k < used && k < NumSlots; ++k)
        if (std::abs(slots.id[k]) == id)
            return k;
    return -1;
}

void markForRecalculation(short unit)
{
    if (unit <= 0)
        return;
    EBUFFER e;
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    e.new_flag = 1;
    Put_Unit_Rec(&e, unit);
}

bool sameFloat(float a, float b)
{
    return std::fabs(double(a) - b) <= 1e-6;
}

} // namespace

void counterr(short unit, short* count)
{
    int total = 0;
    EBUFFER e;
    if (!sinp || !sout || Get_Unit_Rec(&e, unit) != 0) {
        if (count)
            *count = 0;
        return;
    }
    const bool previous = tav::previousEngineRules();
    for (short c : e.streams) {
        if (c == 0 && previous)
            continue;
        if (c == 0)
            break;
        const short id = short(std::abs(c));
        SBUFFER old;
        Get_Stream_Rec(&old, id);
        int n = 0;
        if (previous) {
            // The previous engine compares inlets only in an AutoCalc run and marks each
            // compared stream changed or not; it marks no units.
            if (c > 0 && iauto != 1)
                continue;
            const SINPUTS& slots = c > 0 ? *sinp : *sout;
            const int k = slotOf(slots, c > 0 ? nsin : nsout, id);
            if (k >= 0) {
                const double f = slots.flow[k];
                const bool scalars =
                    c > 0 ? f >= ftol * 0.001
                          : f >= 1e-15 && (f >= ftol * 0.001 || old.total_flow >= ftol);
                n = countChanges(slots, k, old, scalars, false);
            }
            old.new_flag = short(n > 0 ? 1 : 0);
            Put_Stream_Rec(&old, id);
            total += n;
            continue;
        }
        if (c > 0) {
            const int k = slotOf(*sinp, nsin, id);
            if (k >= 0) {
                const bool scalars = sinp->flow[k] >= ftol * 0.001;
                n = countChanges(*sinp, k, old, scalars, false);
            }
            old.new_flag = 0;
            Put_Stream_Rec(&old, id);
            if (iauto != 1)
                n = 0;
            else if (n > 0 && Dynamics == 0)
                markForRecalculation(old.from_unit);
        } else {
            const int k = slotOf(*sout, nsout, id);
            if (k >= 0) {
                const double f = sout->flow[k];
                const bool scalars = f >= 1e-15 && (f >= ftol * 0.001 || old.total_flow >= ftol);
                n = countChanges(*sout, k, old, scalars, IsCalcDerivatives != 0);
            }
            old.new_flag = 0;
            Put_Stream_Rec(&old, id);
            if (n > 0 && Dynamics == 0 && (iauto != 2 || local_run != 0))
                markForRecalculation(old.to_unit);
        }
        total += n;
    }
    if (count)
        *count = short(total > 32767 ? 32767 : total);
}

void UploadCountError(short unit)
{
    short dropped = 0;
    counterr(unit, &dropped);
    upload(unit);
}

namespace {

/// Whether the parameters 2..250 of a unit differ from its image.
bool parametersChanged(short unit)
{
    EBUFFER e, img;
    if (unit < 1 || !tav::findUnitRec(unit, e) || Get_Unit_Img(&img, unit) != 0)
        return false;
    for (int k = 1; k < NumUnitParams; ++k) {
        const double a = e.params[k], b = img.params[k];
        if (std::fabs(a != 0.0 ? 1.0 - b / a : a - b) > 1e-6)
            return true;
    }
    return false;
}

/// The network's part of the recalculation test: a pressure felt through the network that no
/// longer equals the stream's, or a flow scaler around the unit whose parameters changed.
short feltPressureOrScalerChanged(const EBUFFER& e)
{
    using namespace tav::net;
    const bool scaler = e.type == ControlValve || e.type == Pipe || e.type == Pump ||
                        e.type == Compressor || e.type == Valve;
    bool up = false, down = false;
    if (scaler) {
        const short flag = GetForcedRatingFlowScalerFlag(e.id);
        SBUFFER in;
        const bool reversed =
            e.streams[0] > 0 && tav::findStreamRec(e.streams[0], in) && in.reverse_flow == 1;
        up = flag == 0 || (flag != 4 && !reversed);
        down = flag == 0 || (flag != 4 && reversed);
    }
    for (short c : e.streams) {
        if (c == 0)
            break;
        const short id = short(std::abs(c));
        SBUFFER s;
        if (!tav::findStreamRec(id, s))
            continue;
        float dp = 0.0f, p = 0.0f;
        if (c > 0 && up && FeelUpStreamPressure(id, &dp, &p) == 0 && p > 0.0f &&
            std::fabs(1.0 - s.pressure / p) > 1e-6)
            return 1;
        if (c < 0 && down && FeelDownStreamPressure(id, &dp, &p) == 0 && p > 0.0f &&
            std::fabs(1.0 - s.pressure / p) > 2e-6)
            return 1;
        if (c > 0 && (e.type == DynamicVessel || e.type == BatchReactor) && s.reverse_flow == 1 &&
            parametersChanged(GetUpStreamFlowScaler(id)))
            return 1;
        if (c < 0 && !scaler && parametersChanged(GetDownStreamFlowScaler(id)))
            return 1;
    }
    return 0;
}

} // namespace

short NeedReCalcUop(short unit)
{
    if (GetImgFlag() == 0)
        return 1;
    if (unit < 1)
        return 0;
    EBUFFER e, img;
    if (Get_Unit_Rec(&e, unit) != 0 || Get_Unit_Img(&img, unit) != 0)
        return 1;
    if (e.new_flag != 0)
        return 1;
    if (e.type == UnitType::TowerPlus || e.type == UnitType::Excel)
        return 1;
    for (int k = 1; k < NumUnitParams; ++k) {
        const double a = e.params[k], b = img.params[k];
        const double err = a != 0.0 ? 1.0 - b / a : a - b;
        if (std::fabs(err) > 1e-6)
            return 1;
    }
    const int ncomp = nc < 0 ? 0 : nc > 200 ? 200 : nc;
    for (short c : e.streams) {
        if (c == 0)
            break;
        const short id = short(std::abs(c));
        SBUFFER s, si;
        Get_Stream_Rec(&s, id);
        if (Get_Stream_Img(&si, id) != 0)
            return 1;
        const bool holdsPressure = e.type == UnitType::Scds || e.type == UnitType::Tower ||
                                   e.type == UnitType::DynamicVessel ||
                                   e.type == UnitType::BatchReactor;
        if (!sameFloat(s.temperature, si.temperature) ||
            (!holdsPressure && !sameFloat(s.pressure, si.pressure)) ||
            !sameFloat(s.vapor_fraction, si.vapor_fraction) ||
            !sameFloat(s.total_flow, si.total_flow) || !sameFloat(s.enthalpy, si.enthalpy))
            return 1;
        for (int i = 0; i < ncomp; ++i)
            if (!sameFloat(s.comp_flow[i], si.comp_flow[i]))
                return 1;
    }
    return feltPressureOrScalerChanged(e);
}
