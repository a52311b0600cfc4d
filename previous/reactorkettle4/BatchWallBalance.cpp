// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's wall temperature and overall heat-transfer coefficients: the wall
/// temperature at which the heat flux from the utility into the wall equals the flux from the
/// wall into the contents (Ridders' method on the flux balance), and U of every jacket, external
/// coil and internal coil from the film coefficients, the wall and the fouling.
#include "basekit/JobConfig.h"
#include "basekit/RunFlags.h"
#include "compdb/NkCompArray.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <cmath>
#include <vector>

namespace vq4 {

namespace {

// Finds the wall temperature between utility and reactor contents, then adds up the heat-transfer
// resistances into U. The two overall-U methods reload the specs, set the utility temperature,
// bracket the wall between utility and contents and pass WallHeatFluxBalance to
// SolveWallTemperature. The balance reads its utility temperature from the jacket or coil record,
// so that field has to be filled before the solve. Film coefficients that are nonzero are taken as
// given, and zero ones are calculated. Results stay in the shared vessel, jacket and coil records,
// so a call changes state as well as returning U.
int utilityPhase(const StreamDataArray* s)
{
    const double vf = s ? s->GetMoleVaporFrac() : 0.0;
    if (vf > 0.9999)
        return 1;
    if (vf < 0.0001)
        return 0;
    return 2;
}

double wallReal(const UnitOpDataArray* data, unsigned id, double fallback)
{
    // A null data block keeps the caller's value, so the coefficient already held by the vessel
    // survives.
    double v = fallback;
    if (data)
        data->UnloadFloatObj(v, BatchParam(id), 0);
    return v;
}

} // namespace

double DyBatRxt::intCoilCondensingFilm(double tw, unsigned i, const NkVector& total)
{
    double kl = 0, lambda = 0, mul = 0, c = 0, jg = 0;
    float rhol = 0, rhov = 0;
    const double shear = CalcIntCoilCondensingHo(i, total, kl, rhol, rhov, lambda, mul, c, jg);
    // The value -1.0 marks a failed shear calculation and is passed up unchanged;
    // WallHeatFluxBalance turns it into WallFailure.
    if (shear == -1.0)
        return -1.0;
    const IntCoilSpec& coil = *m_IntCoils[i];
    const StreamDataArray* in = i < m_IntCoilInlets.size() ? m_IntCoilInlets[i] : nullptr;
    double ts = in ? in->GetTemperature() : 0.0;
    // A stream temperature of 0 counts as not set, and the coil's stored inlet temperature stands
    // in.
    if (ts == 0.0)
        ts = coil.m_InletTemperature;
    (void)tw;
    return CombineCondensingHo(ts, coil.m_WallTemperature, kl, rhol, rhov, lambda, mul,
                               coil.m_TubeDia, c, shear, jg);
}

// Returns heat flux into the wall minus heat flux out of it, so a positive result means the wall
// must be hotter. With ts = 700, tc = 600, ho = 200 and hi = 100, tw = 650 gives 50*200 - 50*100 =
// 5000, and the balance is zero near 666.67. isCoil picks the record that i indexes: 0 for
// jackets, otherwise internal coils.
double DyBatRxt::WallHeatFluxBalance(
    double tw, unsigned i, NkVector total, NkVector liquid, NkVector, int phase, int isCoil)
{
    double hi = 0.0, ho = 0.0, ts = 0.0;
    if (isCoil == 0) {
        const JacketSpec& jk = *m_Jackets[i];
        hi = m_Vessel->m_HiJacket != 0.0 ? m_Vessel->m_HiJacket : CalcReactorHiJacket(tw);
        if (jk.m_Ho != 0.0)
            ho = jk.m_Ho;
        else
            ho = phase == 0 ? CalcJacketHo(tw, i, liquid)
                            : CalcJacketCondensingHo(tw, i, total, phase);
        ts = jk.m_MeanTemperature;
    } else {
        const IntCoilSpec& coil = *m_IntCoils[i];
        hi = m_Vessel->m_HiCoil != 0.0 ? m_Vessel->m_HiCoil : CalcReactorHiCoil(tw);
        if (coil.m_Ho != 0.0)
            ho = coil.m_Ho;
        else
            ho = phase == 0 ? CalcIntCoilHo(tw, i, liquid) : intCoilCondensingFilm(tw, i, total);
        ts = coil.m_InletTemperature;
    }
    if (ho == -1.0)
        return WallFailure;
    const double tc = m_Temperature;
    // The product is negative when tw lies outside the span between contents and utility. The
    // trial value is then moved 0.1 inside the nearer end: with tc = 600 and ts = 700, 705 becomes
    // 699.9. Both film coefficients were already taken at the value passed in.
    if ((tw - tc) * (ts - tw) < 0.0) {
        if (tw < ts && ts < tc)
            tw = ts + 0.1;
        else if (tw > ts && ts > tc)
            tw = ts - 0.1;
        else if (tw < tc && tc < ts)
            tw = tc + 0.1;
        else if (tw > tc && tc > ts)
            tw = tc - 0.1;
    }
    double r = (ts - tw) * ho - (tw - tc) * hi;
    // Tiny residuals become exactly 0 because SolveWallTemperature tests its end points with ==
    // 0.0.
    if (std::fabs(r) < 0.0005)
        r = 0.0;
    return r;
}

// Needs t1 and t2 to bracket the root. Each pass evaluates the midpoint, then a corrected point,
// and shrinks the bracket around the sign change. The vectors and flags are handed through to f
// untouched.
double DyBatRxt::SolveWallTemperature(WallBalanceFn f,
                                      double t1,
                                      double t2,
                                      unsigned i,
                                      NkVector total,
                                      NkVector liquid,
                                      NkVector vapour,
                                      int phase,
                                      int isCoil)
{
    const double tol = m_Tolerance;
    auto eval = [&](double t) { return (this->*f)(t, i, total, liquid, vapour, phase, isCoil); };
    double f1 = eval(t1);
    // Failure at either end is tested before anything else, so the marker never enters the sign
    // test as if it were a flux.
    if (f1 == WallFailure)
        return f1;
    double f2 = eval(t2);
    if (f2 == WallFailure)
        return f2;
    if (f1 == 0.0)
        return t1;
    if (f2 == 0.0)
        return t2;
    // Without a sign change there is no root to search for, so one end is returned: t1, unless it
    // equals the reactor temperature, in which case t2.
    if (f1 * f2 >= 0.0)
        return t1 == m_Temperature ? t2 : t1;
    double ans = WallFailure;
    for (int pass = 0; pass < 50; ++pass) {
        const double xm = 0.5 * (t1 + t2);
        const double fm = eval(xm);
        if (std::fabs(fm) < tol)
            return xm;
        const double s = std::sqrt(fm * fm - f1 * f2);
        if (s == 0.0)
            return ans;
        // The midpoint is shifted toward the root by a step that stays inside the bracket. For
        // ends 600 and 700 with fluxes 20000 and -10000, the midpoint flux is 5000, s is 15000 and
        // xnew is 650 + 50*5000/15000 = 666.67, the exact root of a linear balance.
        const double xnew = xm + (xm - t1) * (f1 >= f2 ? 1.0 : -1.0) * fm / s;
        if (std::fabs((xnew - ans) / ans) <= tol)
            return ans;
        ans = xnew;
        const double fnew = eval(ans);
        if (std::fabs(fnew) < tol)
            return ans;
        auto positive = [](double v) { return v >= 0.0; };
        // If the midpoint and the new point differ in sign, they form the tightest bracket.
        // Otherwise the new point replaces the end whose sign it shares, so the root stays
        // enclosed.
        if (positive(fm) != positive(fnew)) {
            t1 = xm;
            f1 = fm;
            t2 = ans;
            f2 = fnew;
        } else if (positive(f1) != positive(fnew)) {
            t2 = ans;
            f2 = fnew;
        } else if (positive(f2) != positive(fnew)) {
            t1 = ans;
            f1 = fnew;
        }
        if (std::fabs((t2 - t1) / t2) < tol)
            return ans;
    }
    // After 50 passes the latest estimate is returned without any sign that the tolerances were
    // not met.
    return ans;
}

double DyBatRxt::CalcJacketOverallU(UnitOpDataArray* params,
                                    unsigned i,
                                    const std::vector<StreamDataArray*>& inlets,
                                    const std::vector<StreamDataArray*>& outlets,
                                    NkVector total,
                                    NkVector liquid,
                                    NkVector vapour)
{
    VesselSpec& v = *m_Vessel;
    v.m_HiJacket = wallReal(params, 36, v.m_HiJacket);
    // A failed load is recorded as error 9 and reported, but the calculation carries on with the
    // jackets now held.
    if (LoadJacketSpecs(params) != 0) {
        m_ErrorCode = 9;
        ReportBatchMessage(9, BatchNoValue, m_Time);
    }
    if (i >= m_Jackets.size())
        return 0.0;
    JacketSpec& jk = *m_Jackets[i];
    const StreamDataArray* in = i < inlets.size() ? inlets[i] : nullptr;
    const StreamDataArray* out = i < outlets.size() ? outlets[i] : nullptr;
    double tin = in ? in->GetTemperature() : 0.0, pin = in ? in->GetPressure() : 0.0;
    double tout = out ? out->GetTemperature() : 0.0, pout = out ? out->GetPressure() : 0.0;
    // At time zero a stream may carry no temperature or pressure yet, so the jacket's own starting
    // values are used.
    if (GetDynamicCurrentTime() == 0.0) {
        if (tin == 0.0)
            tin = jk.m_InitTemperature;
        if (pin == 0.0)
            pin = jk.m_Pressure;
    }
    // An outlet temperature of 0 means none is known. The inlet then serves as both the mean and
    // the utility end of the bracket below.
    if (tout != 0.0) {
        jk.m_MeanTemperature = 0.5 * (tout + tin);
    } else {
        jk.m_MeanTemperature = tin;
        tout = tin;
    }
    jk.m_Pressure = pout != 0.0 ? 0.5 * (pout + pin) : pin;

    const double tch = m_Charge->m_Temperature;
    double low = tout, high = tch;
    // With contents at or above the utility inlet, the wall lies between utility outlet and
    // charge; with colder contents the ends swap so that low stays the cooler side.
    if (m_Temperature < tin) {
        low = tch;
        high = tout;
    }
    // Ends that are closer than 0.1, or crossed, become a 0.098-wide span about their middle. That
    // falls under the 0.1 test below, so the solver is skipped: 600.00 and 600.06 give a wall at
    // 600.03.
    if (high - 0.1 < low) {
        const double mid = 0.5 * (low + high);
        low = mid - 0.049;
        high = mid + 0.049;
    }
    const int phase = utilityPhase(in);
    const double flow = in ? in->GetTotalFlow() : 0.0;
    if (std::fabs(low - high) < 0.1)
        jk.m_WallTemperature = 0.5 * (low + high);
    else
        jk.m_WallTemperature = SolveWallTemperature(&DyBatRxt::WallHeatFluxBalance, low, high, i,
                                                    total, liquid, vapour, phase, 0);
    // A jacket without flow must not overwrite the vessel's wall temperature or set its inside
    // coefficient from an idle wall.
    if (flow > 1e-7)
        v.m_WallTemperature = jk.m_WallTemperature;
    if (v.m_HiJacket == 0.0 && flow > 1e-7)
        v.m_HiJacket = CalcReactorHiJacket(jk.m_WallTemperature);
    if (jk.m_Ho == 0.0) {
        if (phase == 0) {
            jk.m_Ho = CalcJacketHo(jk.m_WallTemperature, i, liquid);
        } else if (jk.m_Kind == 0) {
            jk.m_Ho = CalcJacketCondensingHo(jk.m_WallTemperature, i, total, phase);
        } else {
            double kl = 0, lambda = 0, mul = 0, c = 0, jg = 0;
            float rhol = 0, rhov = 0;
            const double shear =
                CalcExtCoilCondensingHo(i, total, kl, rhol, rhov, lambda, mul, c, jg);
            double ts = in ? in->GetTemperature() : 0.0;
            if (ts == 0.0)
                ts = jk.m_InitTemperature;
            jk.m_Ho = CombineCondensingHo(ts, jk.m_WallTemperature, kl, rhol, rhov, lambda, mul,
                                          jk.m_TubeDia, c, shear, jg);
        }
    }
    // The 1e-20 terms avoid division by zero: a zero coefficient gives a resistance of 1e20 and U
    // of practically nothing. With films of 100 and 200 and no other resistance, U is 1/(0.01 +
    // 0.005) = 66.7.
    return 1.0 / (1.0 / (v.m_HiJacket + 1e-20) + 1.0 / (jk.m_Ho + 1e-20) +
                  v.m_WallThickness / (v.m_WallConductivity + 1e-20) + jk.m_Fouling + v.m_Fouling);
}

double DyBatRxt::CalcIntCoilOverallU(UnitOpDataArray* params,
                                     unsigned i,
                                     const std::vector<StreamDataArray*>& inlets,
                                     const std::vector<StreamDataArray*>&,
                                     NkVector total,
                                     NkVector liquid,
                                     NkVector vapour)
{
    VesselSpec& v = *m_Vessel;
    v.m_HiCoil = wallReal(params, 37, v.m_HiCoil);
    if (LoadIntCoilSpecs(params) != 0) {
        m_ErrorCode = 10;
        ReportBatchMessage(10, BatchNoValue, m_Time);
    }
    if (i >= m_IntCoils.size())
        return 0.0;
    IntCoilSpec& coil = *m_IntCoils[i];
    StreamDataArray* in = i < inlets.size() ? inlets[i] : nullptr;
    coil.m_InletTemperature = in ? in->GetTemperature() : 0.0;
    const int phase = utilityPhase(in);
    // For an all-vapour inlet the stream itself is changed: its pressure is replaced by the bubble
    // pressure at the inlet temperature. The row has 200 slots, so m_NumComps must not exceed
    // that.
    if (phase == 1 && in) {
        std::vector<float> row(200, 0.0f);
        for (unsigned k = 0; k < m_NumComps; ++k)
            row[k] = float(in->GetCompFlowRate(comps()->GetCompID(int(k))));
        in->PutPressure(double(GetBubbleP(row.data(), coil.m_InletTemperature, in->GetPressure())));
    }
    const double tc = m_Temperature, tinlet = coil.m_InletTemperature;
    double low = tinlet > tc ? tc : tinlet, high = tinlet > tc ? tinlet : tc;
    // Setting both ends to the same value makes the exact comparison below work, and it also skips
    // the film calculations, leaving U to coefficients that were already given.
    if (high - 0.1 < low)
        low = high = 0.5 * (low + high);
    if (low == high)
        coil.m_WallTemperature = low;
    else
        coil.m_WallTemperature = SolveWallTemperature(&DyBatRxt::WallHeatFluxBalance, low, high, i,
                                                      total, liquid, vapour, phase, 1);
    if (low < high) {
        if (v.m_HiCoil == 0.0)
            v.m_HiCoil = CalcReactorHiCoil(coil.m_WallTemperature);
        if (coil.m_Ho == 0.0)
            coil.m_Ho = phase == 0 ? CalcIntCoilHo(coil.m_WallTemperature, i, liquid)
                                   : intCoilCondensingFilm(coil.m_WallTemperature, i, total);
    }
    // A coefficient left at 0 stops the exchange: U is 0 rather than a division by zero.
    if (coil.m_Ho == 0.0 || v.m_HiCoil == 0.0)
        return 0.0;
    // With films of 200 and 100 and both foulings at 0.001, the sum is 0.017 and U is about 58.8.
    return 1.0 / (1.0 / coil.m_Ho + coil.m_Fouling + 1.0 / v.m_HiCoil + v.m_Fouling);
}

} // namespace vq4
