// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The condenser and reboiler of the simultaneous-correction column as exchangers with a utility
/// stream: after the solve, the utility flow that carries the column's duty through the given
/// overall coefficient and area, its outlet state, and the duty last rated for each side.
#include "columns/ScdsWork.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/workset.h"
#include "services/network/ColumnAccounts.h"
#include "services/network/FlowFixing.h"
#include "unitops/ControlFunctions.h"
#include "unitops/cval.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace tav::scds {

namespace {

constexpr std::size_t InitRecordSize = 1518;
constexpr short CondenserUtilityFailed = 2972;
constexpr short ReboilerUtilityFailed = 2973;
/// Unit parameters of the steam supply pressure and the stored rated duties.
constexpr int SteamSupplyPressure = 144;

std::int16_t shortAt(const std::vector<unsigned char>& r, std::size_t at)
{
    std::int16_t v = 0;
    std::memcpy(&v, r.data() + at, sizeof v);
    return v;
}

float floatAt(const std::vector<unsigned char>& r, std::size_t at)
{
    float v = 0;
    std::memcpy(&v, r.data() + at, sizeof v);
    return v;
}

/// One side's exchanger as the utility record gives it.
struct UtilitySide
{
    int in = 0, out = 0, valve = 0, option = 1;
    double U = 0, area = 0, dp = 0, processMass = 0;
};

UtilitySide sideOf(const std::vector<unsigned char>& r, int side)
{
    UtilitySide u;
    if (side == 0) {
        u.in = shortAt(r, 344);
        u.out = shortAt(r, 346);
        u.valve = shortAt(r, 348);
        u.U = floatAt(r, 350);
        u.area = floatAt(r, 354);
        u.dp = floatAt(r, 358);
    } else {
        u.option = shortAt(r, 390);
        u.in = shortAt(r, 392);
        u.out = shortAt(r, 394);
        u.valve = shortAt(r, 396);
        u.U = floatAt(r, 398);
        u.area = floatAt(r, 402);
        u.dp = floatAt(r, 406);
        u.processMass = floatAt(r, 410);
    }
    return u;
}

/// Log-mean temperature difference of a counter-current exchanger, the process side from t1in
/// to t1out, the utility from t2in to t2out; 0.001 when the ends give no difference.
double lmtd(double t1in, double t1out, double t2in, double t2out)
{
    const bool processHot = t1in > t2in;
    const double a = processHot ? t1in - t2out : t2out - t1in;
    const double b = processHot ? t1out - t2in : t2in - t1out;
    if (!(a > 0.0) || !(b > 0.0))
        return 0.001;
    if (std::fabs(a - b) < 1e-9 * std::max(a, b))
        return a;
    return (a - b) / std::log(a / b);
}

} // namespace

short colm_t2out_lmtd(double t1in,
                      double t2in,
                      double t1out,
                      double required,
                      double upper,
                      double lower,
                      double start,
                      double& t2out)
{
    t2out = t1in >= t2in ? t1in - required : t1in + required;
    if (start > 0.0)
        t2out = start;
    t2out = std::clamp(t2out, lower, upper);
    double e = 0;
    for (int iter = 1; iter <= 15; ++iter) {
        e = required - lmtd(t1in, t1out, t2in, t2out);
        if (std::fabs(e / required) < 1e-6 || std::fabs(e) < 0.001)
            return 0;
        const double h = 1e-5 * t2in;
        const double e2 = required - lmtd(t1in, t1out, t2in, t2out + h);
        const double slope = (e2 - e) / h;
        if (std::fabs(slope) < 1e-20)
            return 1;
        const double omega = iter <= 3 ? 0.5 : 1.0;
        t2out = std::clamp(t2out - omega * e / slope, lower - 30.0, upper + 30.0);
    }
    DLL_dspmsg("*Check Colm_t2dt\n");
    DLL_dspmsg("t1in = %g t1out = %g t2in = %g\n", t1in, t1out, t2in);
    DLL_dspmsg("Iter = %d t2out = %g\n", 15, t2out);
    DLL_dspmsg("xlmtd = %g dt = %g err = %g\n", lmtd(t1in, t1out, t2in, t2out), required, e);
    return 1;
}

namespace {

int slotWithId(const SINPUTS* s, int count, int id)
{
    for (int k = 0; s != nullptr && k < count; ++k)
        if (id > 0 && std::abs(int(s->id[k])) == id)
            return k;
    return -1;
}

/// Total enthalpy of the slot's flows flashed at T and P; the vapour fraction and the flash's
/// status (0: converged) out.
double
flashedEnthalpy(std::vector<float> z, double Hin, double T, double P, float& vf, short& status)
{
    std::vector<float> V(200), L(200), K(200), species(200);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
    vf = 0;
    status = MDL_tpflash(z.data(), Hin, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf,
                         K.data(), &dH, species.data());
    return Ht;
}

/// Parameters k of a unit record at p[k] (p[0] its status), and back.
std::vector<float> paramsOf(const EBUFFER& e)
{
    std::vector<float> p(251, 0.0f);
    std::memcpy(p.data() + 1, e.params, sizeof e.params);
    return p;
}

void putParams(EBUFFER& e, const std::vector<float>& p, short id)
{
    std::memcpy(e.params, p.data() + 1, sizeof e.params);
    Put_Unit_Rec(&e, id);
}

/// Starts a PID controller from the state the column leaves: its measured value, and the set
/// point where it has none.
void initialiseController(short id, bool primary)
{
    EBUFFER k;
    if (id <= 0 || Get_Unit_Rec(&k, id) != 0)
        return;
    std::vector<float> p = paramsOf(k);
    const short secondary = short(p[30]);
    if (primary && secondary > 0)
        p[6] = 0.0f;
    Initialize_PIDC(p.data());
    putParams(k, p, id);
    if (primary && secondary > 0)
        initialiseController(secondary, false);
}

/// The utility's control valve at the steady state: its outlet stream takes the utility inlet
/// slot r as the column's solve left it, its inlet stream the same flows and enthalpy at its
/// own temperature and pressure; the valve is calculated on that flow (its opening for it),
/// and its controller (with a secondary one) is started from there.
void initialiseUtilityValve(short valve, int r)
{
    EBUFFER v;
    if (valve <= 0 || Get_Unit_Rec(&v, valve) != 0)
        return;
    const short in = short(std::abs(v.streams[0])), out = short(std::abs(v.streams[1]));
    if (in <= 0 || out <= 0)
        return;
    SBUFFER so, si;
    if (Get_Stream_Rec(&so, out) != 0 || Get_Stream_Rec(&si, in) != 0)
        return;
    std::memcpy(so.comp_flow, sinp->comp[r], sizeof so.comp_flow);
    so.total_flow = sinp->flow[r];
    so.enthalpy = sinp->enth[r];
    so.pressure = sinp->pres[r];
    so.temperature = sinp->temp[r];
    Put_Stream_Rec(&so, out);
    std::memcpy(si.comp_flow, sinp->comp[r], sizeof si.comp_flow);
    si.total_flow = sinp->flow[r];
    si.enthalpy = sinp->enth[r];
    Put_Stream_Rec(&si, in);

    std::vector<float> p = paramsOf(v);
    p[27] = 0.0f;
    std::vector<float> species(std::size_t(std::max<int>(nspecies, 1)) + 200, 0.0f);
    cvalve(si.comp_flow, si.temperature, si.pressure, si.vapor_fraction, si.enthalpy,
           species.data(), p.data());
    putParams(v, p, valve);
    initialiseController(short(p[10]), true);
}

} // namespace

void colm_utility_flow(const SCDS_WK& w, const std::vector<unsigned char>& init, int side)
{
    if ((side == 0 && !w.cond) || (side == 1 && !w.rb))
        return;
    const float keptTime = system_time;
    system_time = 0.0f;
    struct Restore
    {
        float t;
        ~Restore() { system_time = t; }
    } const restore {keptTime};

    const UtilitySide u = sideOf(init, side);
    const double Q = std::fabs(double(uspec[side == 0 ? 38 : 39]));
    const int r = slotWithId(sinp, nsin, u.in), o = slotWithId(sout, nsout, u.out);
    if (r < 0 || o < 0 || !(u.U > 0.0) || !(u.area > 0.0))
        return;
    const double required = Q / (u.U * u.area);
    DLL_dspmsg("Set Uflow, Q = %g  Corr LMTD = %g\n", Q, required);

    // Process side.
    const int n = w.nstage, c = w.nc;
    double t1in = 0, t1out = 0;
    if (side == 0) {
        t1in = w.t[1];
        t1out = w.t[0];
    } else if (u.processMass > 0.0) {
        // The bottom liquid, taken at the given mass flow, heated by the duty.
        const std::size_t k = std::size_t(n - 1);
        t1in = w.t[k];
        std::vector<float> z(200, 0.0f);
        double mass = 0;
        for (int i = 0; i < c; ++i)
            mass += w.l(n - 1, i) * (cmp[i] ? double(cmp[i]->mw) : 0.0);
        for (int i = 0; i < c; ++i)
            z[std::size_t(i)] = mass > 0.0 ? float(w.l(n - 1, i) / mass * u.processMass) : 0.0f;
        float h = 0;
        const double Hin = enthalpy(z.data(), t1in, w.p[k], 0, &h);
        std::vector<float> V(200), L(200), K(200), species(200);
        float Vt = 0, Lt = 0, T = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
        if (MDL_hspflash(z.data(), w.p[k], Hin + Q, 0, t1in, V.data(), L.data(), &Vt, &Lt, &T, &Hv,
                         &Hl, &Ht, K.data(), &vf, species.data()) == 0 &&
            T > 0.0f)
            t1out = T;
        else
            t1out = t1in;
    } else {
        t1in = w.t[std::size_t(n - 2)];
        t1out = w.t[std::size_t(n - 1)];
    }

    // Utility side.
    SBUFFER outRec;
    Get_Stream_Rec(&outRec, short(u.out));
    double t2in = sinp->temp[r];
    const double start = outRec.temperature;
    double upper = 0, lower = 0;
    if (t1in > t2in) {
        upper = t1in - 0.001;
        lower = t2in + 0.001;
    } else {
        upper = t2in - 0.001;
        lower = t1in + 0.001;
    }
    std::vector<float> z(200, 0.0f);
    for (int i = 0; i < c; ++i)
        z[std::size_t(i)] = sinp->comp[r][i];
    const double Hin = sinp->enth[r];

    double t2out = 0, Pout = 0, Hout = 0;
    float vfOut = 0;
    short flashStatus = 0; // of the utility's outlet flash
    if (side == 0 || u.option != 0) {
        if (colm_t2out_lmtd(t1in, t2in, t1out, required, upper, lower, start, t2out) != 0)
            DLL_prnmsg(side == 0 ? CondenserUtilityFailed : ReboilerUtilityFailed);
        Pout = sinp->pres[r] - u.dp;
        Hout = flashedEnthalpy(z, Hin, t2out, Pout, vfOut, flashStatus);
    } else {
        // Steam condensing in the reboiler: the supply temperature at which the steam, let down
        // to the condensing pressure plus the drop, keeps its enthalpy.
        bool solved = false;
        double Tc = t2in;
        auto error = [&](double t2, double& t2o, double& Tcalc) -> bool {
            const double up = std::max(t1in, t2) - 0.001, low = std::min(t1in, t2) + 0.001;
            if (colm_t2out_lmtd(t1in, t2, t1out, required, up, low, start, t2o) != 0)
                return false;
            const double Pc = double(Get_Bubble_P(z.data(), t2o, sinp->pres[r])) + 0.0001;
            const double Ps = Pc + u.dp;
            float T = float(t2);
            hsgett(z.data(), Ps, 1, Hin, 0, t2, &T);
            Tcalc = T;
            return true;
        };
        for (int iter = 0; iter < 50; ++iter) {
            double t2o = 0;
            if (!error(t2in, t2o, Tc))
                break;
            t2out = t2o;
            if (std::fabs(t2in - Tc) < 0.001 || std::fabs(t2in / Tc - 1.0) < 0.0001) {
                t2in = Tc;
                solved = true;
                break;
            }
            const double e = t2in / Tc - 1.0;
            const double h = std::max(0.001 * t2in, 0.001);
            double t2o2 = 0, Tc2 = 0;
            if (!error(t2in + h, t2o2, Tc2))
                break;
            const double slope = ((t2in + h) / Tc2 - 1.0 - e) / h;
            if (slope == 0.0)
                break;
            t2in += std::clamp(-e / slope, -20.0, 20.0);
        }
        if (!solved) {
            DLL_dspmsg("* Check T2in calc t2in = %g t2in_calc = %g\n", t2in, Tc);
            Disp_Error_String(
                "Unable to calculate reboiler steam flow rate for the specified condition.");
        }
        DLL_dspmsg("Steam t2in = %g t2out = %g pout = %g\n", t2in, t2out,
                   double(Get_Bubble_P(z.data(), t2out, sinp->pres[r])) + 0.0001);
        Pout = double(Get_Bubble_P(z.data(), t2out, sinp->pres[r])) + 0.0001;
        uspec[SteamSupplyPressure] = float(Pout + u.dp);
        std::vector<float> V(200), L(200), K(200), species(200);
        float Vt = 0, Lt = 0, T = float(t2out), Hv = 0, Hl = 0, Ht = 0, dH = 0;
        flashStatus = MDL_vpflash(z.data(), 0.0, Pout, Hin, t2out, 0, V.data(), L.data(), &Vt, &Lt,
                                  &T, &Hv, &Hl, &Ht, K.data(), &dH, species.data());
        t2out = T;
        Hout = Ht;
        vfOut = 0.0f;
        sinp->pres[r] = float(Pout + u.dp);
        sinp->temp[r] = float(t2in);
        sinp->temp_spec[r] = 1;
        sinp->pres_spec[r] = 1;
        sinp->vfrac_spec[r] = 0;
    }
    // The utility's flow follows from its enthalpy change: without its outlet state the
    // utility's streams are left as they were.
    if (!tav::flashConverged(flashStatus,
                             "Column " + std::to_string(int(w.unitId)) +
                                 (side == 0 ? " condenser" : " reboiler") + " utility outlet",
                             "its utility flow is not set from the duty"))
        return;
    const double dH = Hout - Hin;
    const double f = dH != 0.0 ? std::max(std::fabs(Q / dH), 1e-8) : 1.0;

    // The outlet slot: the utility's flows at its outlet state; both scaled to the duty.
    for (int i = 0; i < c; ++i) {
        sout->comp[o][i] = float(sinp->comp[r][i] * f);
        sinp->comp[r][i] = float(sinp->comp[r][i] * f);
    }
    sout->flow[o] = float(sinp->flow[r] * f);
    sinp->flow[r] = float(sinp->flow[r] * f);
    sout->temp[o] = float(t2out);
    sout->pres[o] = float(Pout);
    sout->vfrac[o] = vfOut;
    sout->enth[o] = float(Hout * f);
    sinp->enth[r] = float(Hin * f);

    // The utility's stream records.
    SBUFFER s;
    Get_Stream_Rec(&s, short(u.in));
    std::memcpy(s.comp_flow, sinp->comp[r], sizeof s.comp_flow);
    s.total_flow = sinp->flow[r];
    s.temperature = sinp->temp[r];
    s.pressure = sinp->pres[r];
    s.vapor_fraction = sinp->vfrac[r];
    s.enthalpy = sinp->enth[r];
    Put_Stream_Rec(&s, short(u.in));
    if (s.total_flow > 0.0f)
        FixUpStreamFlowRate(short(u.in), short(w.unitId), s.total_flow, 0);
    DLL_dspmsg("Steady state util stream %d Flow rate = %g lbmol/hr\n", u.in, double(s.total_flow));
    std::memcpy(outRec.comp_flow, sout->comp[o], sizeof outRec.comp_flow);
    outRec.total_flow = sout->flow[o];
    outRec.temperature = sout->temp[o];
    outRec.pressure = sout->pres[o];
    outRec.vapor_fraction = sout->vfrac[o];
    outRec.enthalpy = sout->enth[o];
    Put_Stream_Rec(&outRec, short(u.out));
    initialiseUtilityValve(short(u.valve), r);
    // The utility's streams now carry the duty: the column's own heat no longer holds it.
    if (tav::ColumnAccounts* a = tav::amendColumnAccounts(short(w.unitId)))
        a->add(side == 0 ? "carried by the condenser's utility"
                         : "carried by the reboiler's utility",
               -double(uspec[side == 0 ? 38 : 39]));
}

std::vector<unsigned char> read_utility_record(int unit)
{
    std::vector<unsigned char> r(InitRecordSize, 0);
    if (std::FILE* f = KVDIRfopen(short(unit), "INIT", "rb")) {
        const std::size_t got = std::fread(r.data(), 1, r.size(), f);
        (void)got;
        std::fclose(f);
    }
    return r;
}

} // namespace tav::scds
