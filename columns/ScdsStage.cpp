// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One stage of the simultaneous-correction column: its properties from the job's K-value and
/// enthalpy models (with the derivatives the Newton step needs), its equations as residuals,
/// and the derivatives of those equations by the variables of the stage above, the stage itself
/// and the stage below.
#include "columns/ScdsWork.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/tpflash.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"

#include <algorithm>
#include <cmath>

namespace tav::scds {

namespace {

constexpr double StepT = 0.2;
/// Factor of the composition-fraction targets, so that they weigh like flows.
constexpr double FractionWeight = 30.0;

std::vector<float> fractionsOf(const SCDS_WK& w, const std::vector<double>& a, int j)
{
    std::vector<float> z(200, 0.0f);
    double s = 0;
    for (int i = 0; i < w.nc; ++i)
        s += a[std::size_t(j * w.nc + i)];
    for (int i = 0; i < w.nc; ++i)
        z[std::size_t(i)] = s > 0.0 ? float(a[std::size_t(j * w.nc + i)] / s) : 0.0f;
    return z;
}

/// K-values of the liquid x against the vapour y; with `threePhase` of the whole liquid when it
/// splits into two liquids (the condenser with a decanter).
std::vector<double> scds_stage_kvalues(
    std::vector<float>& y, std::vector<float>& x, double T, double P, bool threePhase = false)
{
    std::vector<float> k(200, 1.0f), aux(200, 0.0f);
    if (threePhase) {
        threePhaseRecord();
        const float status = uspec[0];
        llvkv(y.data(), x.data(), T, P, k.data(), aux.data());
        uspec[0] = status; // a split that did not settle is judged by the stage's equations
    } else {
        MDL_KVL(y.data(), x.data(), T, P, k.data(), aux.data());
    }
    std::vector<double> K(k.begin(), k.end());
    for (std::size_t i = 0; i < K.size(); ++i)
        if (y[i] <= 1e-20f && x[i] <= 1e-20f)
            K[i] = 1.0;
    // Ions and solids of a true-species liquid stay in it: their vapour flows are 0.
    if (scds_trues != 0)
        for (int i = 0; i < nc && i < int(K.size()); ++i)
            if (electrolyte_nonvolatile(i))
                K[std::size_t(i)] = 0.0;
    return K;
}

} // namespace

/// The extractor's K-values: each component's distribution between the rising liquid y and the
/// descending liquid x, the ratio of its K-values in x and in y against one vapour (y itself),
/// which is the ratio of its activity coefficients (or fugacity coefficients) in the two liquids.
std::vector<double> liquidK(std::vector<float>& y, std::vector<float>& x, double T, double P)
{
    std::vector<float> kx(200, 1.0f), ky(200, 1.0f), aux(200, 0.0f), ref = y;
    MDL_KVL(ref.data(), x.data(), T, P, kx.data(), aux.data());
    MDL_KVL(ref.data(), y.data(), T, P, ky.data(), aux.data());
    std::vector<double> K(200, 1.0);
    for (std::size_t i = 0; i < K.size(); ++i)
        if (ky[i] > 0.0f && !(y[i] <= 1e-20f && x[i] <= 1e-20f))
            K[i] = double(kx[i]) / double(ky[i]);
    return K;
}

namespace {

double scds_stage_enthalpy(std::vector<float>& z, double T, double P, short phase)
{
    float h = 0.0f;
    double s = 0;
    for (float v : z)
        s += v;
    if (s <= 0.0)
        return 0.0;
    return enthalpy(z.data(), T, P, phase, &h) / s;
}

/// Molar enthalpy of the fractions z, its temperature derivative and the partial molar
/// enthalpies of the total flow F.
void scds_stage_enthalpy_derivatives(std::vector<float> z,
                                     double T,
                                     double P,
                                     short phase,
                                     double F,
                                     int nc,
                                     double& h,
                                     double& dhdT,
                                     std::vector<double>& hbar)
{
    h = scds_stage_enthalpy(z, T, P, phase);
    const double dT = phase == 1 ? StepT : -StepT;
    dhdT = (scds_stage_enthalpy(z, T + dT, P, phase) - h) / dT;
    hbar.assign(std::size_t(nc), h);
    if (F <= 0.0)
        return;
    const double H = h * F;
    // (One pair of vectors for every component's step, each formed afresh.)
    std::vector<double> n(static_cast<std::size_t>(nc));
    std::vector<float> zn(200, 0.0f);
    for (int i = 0; i < nc; ++i) {
        for (int k = 0; k < nc; ++k)
            n[std::size_t(k)] = z[std::size_t(k)] * F;
        double d = std::max(1e-3 * n[std::size_t(i)], 1e-6 * F);
        d = std::max(d, 1e-20);
        n[std::size_t(i)] += d;
        const double Fn = F + d;
        std::fill(zn.begin(), zn.end(), 0.0f);
        for (int k = 0; k < nc; ++k)
            zn[std::size_t(k)] = float(n[std::size_t(k)] / Fn);
        hbar[std::size_t(i)] = (scds_stage_enthalpy(zn, T, P, phase) * Fn - H) / d;
    }
}

double mw(int i)
{
    return cmp[i] ? double(cmp[i]->mw) : 0.0;
}

bool feedOn(const SCDS_WK& w, int j)
{
    for (const Feed& f : w.feeds)
        if (f.stage == j + 1)
            return true;
    return false;
}

/// Temperature at which the top stage of a subcooled total condenser is at its bubble point.
double kTemperature(const SCDS_WK& w, int j)
{
    return j == 0 && w.totc ? w.t[0] + std::fabs(w.subc) : w.t[std::size_t(j)];
}

} // namespace

namespace {

/// Settles the split of the liquid z into x1 and x2 (first-liquid fraction `split`) on the
/// K-values of each liquid on its own against the vapour y: equal fugacities in both liquids.
void decanter_lle_split(std::vector<float>& y,
                        std::vector<float>& z,
                        double T,
                        double P,
                        std::vector<float>& x1,
                        std::vector<float>& x2,
                        float& split)
{
    const int n = int(std::count_if(z.begin(), z.end(), [](float v) { return v > 0.0f; }));
    const short keep = i3pf;
    i3pf = 0;
    std::vector<float> K1(200, 1.0f), K2(200, 1.0f);
    for (int pass = 0; pass < 200; ++pass) {
        // Each liquid's K-values by the liquid models of the three-phase evaluation that found
        // the two liquids: the two-phase K-values would set a water liquid's water aside as
        // free water and take the rest of it for a hydrocarbon liquid.
        liquidPairKValues(y.data(), z.data(), T, P, x1.data(), x2.data(), K1.data(), K2.data());
        // The first-liquid fraction by bisection of the liquid-liquid Rachford-Rice function.
        double lo = 0.0, hi = 1.0, sp = split;
        float flo = 0.0f, fhi = 0.0f;
        lleq(lo, z.data(), K1.data(), K2.data(), &flo);
        lleq(hi, z.data(), K1.data(), K2.data(), &fhi);
        if ((flo > 0.0f) != (fhi > 0.0f)) {
            for (int k = 0; k < 60; ++k) {
                sp = 0.5 * (lo + hi);
                float f = 0.0f;
                lleq(sp, z.data(), K1.data(), K2.data(), &f);
                if ((f > 0.0f) == (flo > 0.0f))
                    lo = sp;
                else
                    hi = sp;
            }
        }
        split = float(sp);
        float err = 0.0f;
        llerr_rgs(sp, z.data(), K1.data(), K2.data(), x1.data(), x2.data(), &err);
        if (double(err) < 1e-7 * std::max(n, 1))
            break;
    }
    i3pf = keep;
}

} // namespace

namespace {

/// The side draw from the decanter: its share e of what the decanter would return (a draw ratio
/// d to the reflux: e = d / (d + 1); a molar or mass rate: e = d over the returning flow or its
/// mass), leaving (1 - e) of it as reflux.
void drawFromReflux(const SCDS_WK& w, StageProps& s)
{
    const int c = w.nc;
    const Draw& d = w.draws.front();
    double back = 0, mass = 0;
    for (int i = 0; i < c; ++i) {
        const double r = w.l(0, i) * s.refluxFraction[std::size_t(i)];
        back += r;
        mass += r * mw(i);
    }
    double e = 0;
    if (d.kind == 1)
        e = d.target > 0.0 ? d.target / (d.target + 1.0) : 0.0;
    else if (d.kind == 2)
        e = back > 0.0 ? d.rate / back : 0.0;
    else
        e = mass > 0.0 ? d.target / mass : 0.0;
    e = std::clamp(e, 0.0, 0.999);
    // A total condenser's liquid distillate keeps its share.
    if (w.totc)
        s.topFraction = s.refluxFraction;
    s.refluxDraw.assign(std::size_t(c), 0.0);
    for (int i = 0; i < c; ++i) {
        const std::size_t u = std::size_t(i);
        s.refluxDraw[u] = e * w.l(0, i) * s.refluxFraction[u];
        s.refluxFraction[u] *= 1.0 - e;
    }
}

/// Splits the condenser's liquid (fractions x, flows l(0, i)) into the light liquid (s.light)
/// and the heavy one (s.heavy) at T and P: the liquid-liquid flash from the compositions x1, x2
/// and the first-liquid fraction `split` given (both replaced by what the flash settles at),
/// each component's two parts then rescaled to its flow; `parted` marks the components so
/// rescaled (a component that neither liquid holds keeps its flow in s.light). True when two
/// liquids form.
bool lle_split_flows(const SCDS_WK& w,
                     std::vector<float>& y,
                     std::vector<float>& x,
                     double T,
                     double P,
                     std::vector<float>& x1,
                     std::vector<float>& x2,
                     float& split,
                     StageProps& s,
                     std::vector<bool>& parted)
{
    const int c = w.nc;
    const double L = w.tfl[0];
    if (activityCoefficientLiquid())
        lleflsh(x.data(), T, x1.data(), x2.data(), &split);
    else
        decanter_lle_split(y, x, T, P, x1, x2, split);
    s.lightFractions.assign(x1.begin(), x1.begin() + c);
    parted.assign(std::size_t(c), false);
    if (!(split > 1e-4f && split < 0.999f))
        return false;
    for (int i = 0; i < c; ++i) {
        const std::size_t u = std::size_t(i);
        const double a = L * split * x1[u], b = L * (1.0 - split) * x2[u];
        const double sum = a + b;
        if (sum <= 1e-15)
            continue;
        s.light[u] = w.l(0, i) * a / sum;
        s.heavy[u] = w.l(0, i) * b / sum;
        parted[u] = true;
    }
    return true;
}

} // namespace

double decanter_draw_fraction(const SCDS_WK& w, int liquid)
{
    return liquid == 1 ? w.decanter_return_fraction1 : w.decanter_return_fraction2;
}

void decanter_split(const SCDS_WK& w, StageProps& s, const std::vector<float>* vapour)
{
    const int c = w.nc;
    const double T = w.t[0], P = w.p[0], L = w.tfl[0];
    s.refluxFraction.assign(std::size_t(c), 1.0);
    s.twoLiquids = false;
    s.lightFractions.clear();
    s.light.assign(std::size_t(c), 0.0);
    s.heavy.assign(std::size_t(c), 0.0);
    for (int i = 0; i < c; ++i)
        s.light[std::size_t(i)] = w.l(0, i);
    if (L > 0.0) {
        // Whether the condensed liquid splits, from the three-phase evaluation of the stage.
        // A total condenser's top product is liquid: the liquids are split against the vapour in
        // equilibrium with them (the water a gas over free water holds is no liquid's).
        std::vector<float> y = vapour ? *vapour : fractionsOf(w, w.fv, 0),
                           x = fractionsOf(w, w.fl, 0);
        scds_stage_kvalues(y, x, T, P, true);
        const float* rec = threePhaseRecord();
        double sl1 = rec[0];
        if (sl1 == 0.0)
            sl1 = 1e-5;
        else if (sl1 == 1.0)
            sl1 = 0.9999;
        if (sl1 > 1e-4 && sl1 < 0.999) {
            std::vector<float> x1(rec + 1, rec + 201), x2(rec + 201, rec + 401);
            float rho1 = 0.0f, rho2 = 0.0f;
            ldense(x1.data(), T, P, &rho1);
            ldense(x2.data(), T, P, &rho2);
            // The first liquid is the lighter one.
            if (rho1 > rho2) {
                std::swap(x1, x2);
                sl1 = 1.0 - sl1;
            }
            float split = float(sl1);
            std::vector<bool> parted;
            if (lle_split_flows(w, y, x, T, P, x1, x2, split, s, parted)) {
                s.twoLiquids = true;
                const double f1 = decanter_draw_fraction(w, 1), f2 = decanter_draw_fraction(w, 2);
                for (int i = 0; i < c; ++i) {
                    const std::size_t u = std::size_t(i);
                    if (parted[u] && w.l(0, i) > 0.0)
                        s.refluxFraction[u] =
                            ((1.0 - f1) * s.light[u] + (1.0 - f2) * s.heavy[u]) / w.l(0, i);
                }
            }
        }
    }
    if (w.decanterDraw)
        drawFromReflux(w, s);
    s.fdec.assign(std::size_t(c), 0.0);
    s.tfdec = 0.0;
    for (int i = 0; i < c; ++i) {
        s.fdec[std::size_t(i)] = decanter_product_flow(w, s, i);
        s.tfdec += s.fdec[std::size_t(i)];
    }
    // The reflux and its enthalpy at the condenser's temperature.
    std::vector<float> z(200, 0.0f);
    double R = 0;
    for (int i = 0; i < c; ++i)
        R += reflux_flow(w, s, i);
    for (int i = 0; i < c; ++i)
        z[std::size_t(i)] = R > 0.0 ? float(reflux_flow(w, s, i) / R) : 0.0f;
    scds_stage_enthalpy_derivatives(z, T, P, 0, R, c, s.hR, s.dhRdT, s.hRbar);
}

bool three_phase_stage(const SCDS_WK& w, int j)
{
    return w.llvd && j + 1 >= w.ists && j + 1 <= w.iends;
}

double reflux_flow(const SCDS_WK& w, const StageProps& s0, int i)
{
    return s0.refluxFraction.empty() ? w.l(0, i) : w.l(0, i) * s0.refluxFraction[std::size_t(i)];
}

double top_product_flow(const SCDS_WK& w, const StageProps& s0, int i)
{
    if (s0.refluxFraction.empty() || !w.totc)
        return w.v(0, i);
    const std::vector<double>& share = s0.topFraction.empty() ? s0.refluxFraction : s0.topFraction;
    return w.v(0, i) * share[std::size_t(i)];
}

double decanter_product_flow(const SCDS_WK& w, const StageProps& s0, int i)
{
    const double drawn = s0.refluxDraw.empty() ? 0.0 : s0.refluxDraw[std::size_t(i)];
    return w.l(0, i) - reflux_flow(w, s0, i) - drawn + w.v(0, i) - top_product_flow(w, s0, i);
}

namespace {

/// The derivatives of a stage's K-values s.K (at Tk, of the liquid x against the vapour yk, by
/// the stage's K-value routine stageK): by temperature into s.dKdT, taken on the side whose
/// K-values come from the same model as the stage's own (`substituted`: those came from the
/// substitute of a missing root); by the liquid fractions into s.xkdl and by the vapour's into
/// s.xkdv when the column's stages need them.
template <class StageK>
void scds_stage_k_derivatives(const SCDS_WK& w,
                              StageK& stageK,
                              std::vector<float>& yk,
                              std::vector<float>& x,
                              double Tk,
                              bool threePhase,
                              bool substituted,
                              StageProps& s)
{
    const int c = w.nc;
    std::vector<double> K2;
    double dT = StepT;
    for (const double step : {StepT, -StepT, 0.1 * StepT, -0.1 * StepT}) {
        const int before = cubicSubstitutionCount();
        std::vector<double> Kt = stageK(yk, x, Tk + step);
        const bool sameModel = (cubicSubstitutionCount() != before) == substituted;
        if (K2.empty() || sameModel) {
            K2 = std::move(Kt);
            dT = step;
        }
        if (sameModel)
            break;
    }
    s.dKdT.assign(std::size_t(c), 0.0);
    for (int i = 0; i < c; ++i)
        s.dKdT[std::size_t(i)] = (K2[std::size_t(i)] - s.K[std::size_t(i)]) / dT;
    // Forward differences of the K-values by the fractions z of one phase (x or yk). With
    // chemistry in the liquid (the amine and sour-water models, electrolytes) the steps go
    // down to 1e-6, and an electrolyte liquid's ions, solids and traces below 1e-6 have none.
    const bool chemistry = nspecies > 0 || modek == 12 || modek == 13;
    auto byFractions = [&](std::vector<float>& z, std::vector<double>& dK, bool liquid) {
        dK.assign(std::size_t(c * c), 0.0);
        for (int r = 0; r < c; ++r) {
            const float keep = z[std::size_t(r)];
            if (liquid && nspecies > 0 && (electrolyte_nonvolatile(r) || keep < 1e-6f))
                continue;
            const double d = std::max(0.005 * double(keep), liquid && chemistry ? 1e-6 : 1e-4);
            z[std::size_t(r)] = float(double(keep) + d);
            const std::vector<double> Kr = stageK(yk, x, Tk);
            z[std::size_t(r)] = keep;
            for (int i = 0; i < c; ++i)
                dK[std::size_t(r * c + i)] = (Kr[std::size_t(i)] - s.K[std::size_t(i)]) / d;
        }
    };
    s.xkdl.clear();
    if (w.derivativesOfX || threePhase)
        byFractions(x, s.xkdl, true);
    // The extractor's K-values depend on the rising liquid's composition too, and those of
    // an equation of state on the vapour's.
    s.xkdv.clear();
    if (w.iextr || w.derivativesOfY)
        byFractions(yk, s.xkdv, false);
}

} // namespace

namespace {

/// The K-values of the whole liquid x against the vapour y when it forms two liquids: x split
/// at T into its light and heavy liquid (from the start compositions and first-liquid fraction
/// given), each component's K-value that of the light liquid on its own times its share of the
/// component, k(i) x1(i) / x(i).
std::vector<double> lightLiquidK(std::vector<float>& y,
                                 std::vector<float>& x,
                                 double T,
                                 double P,
                                 const std::vector<float>& lightStart,
                                 const std::vector<float>& heavyStart,
                                 float splitStart,
                                 int c)
{
    std::vector<float> x1 = lightStart, x2 = heavyStart, z = x;
    float split = splitStart;
    if (activityCoefficientLiquid())
        lleflsh(z.data(), T, x1.data(), x2.data(), &split);
    else
        decanter_lle_split(y, z, T, P, x1, x2, split);
    // The split may come back with its liquids exchanged: the light one is the one nearer the
    // start's.
    double near1 = 0, near2 = 0;
    for (int i = 0; i < c; ++i) {
        near1 += std::fabs(double(x1[std::size_t(i)]) - lightStart[std::size_t(i)]);
        near2 += std::fabs(double(x2[std::size_t(i)]) - lightStart[std::size_t(i)]);
    }
    if (near2 < near1)
        std::swap(x1, x2);
    std::vector<float> k(200, 1.0f), aux(200, 0.0f);
    const short keep = i3pf;
    i3pf = 0;
    MDL_KVL(y.data(), x1.data(), T, P, k.data(), aux.data());
    i3pf = keep;
    std::vector<double> K(200, 1.0);
    for (int i = 0; i < c; ++i)
        if (x[std::size_t(i)] > 0.0f)
            K[std::size_t(i)] = double(k[std::size_t(i)]) * x1[std::size_t(i)] / x[std::size_t(i)];
    return K;
}

} // namespace

void stage_properties(const SCDS_WK& w, int j, bool derivatives, StageProps& s)
{
    const int c = w.nc;
    column::tray_bip_stage(w.tbip, j + 1);
    const double T = w.t[std::size_t(j)], P = w.p[std::size_t(j)];
    std::vector<float> y = fractionsOf(w, w.fv, j), x = fractionsOf(w, w.fl, j);
    const double Tk = kTemperature(w, j);
    // The condenser's liquid may form two liquids in the decanter, and so may the liquid of
    // the column's three-phase stages.
    const bool decanterStage = j == 0 && w.ndec;
    const bool threePhase = decanterStage || three_phase_stage(w, j);
    std::vector<float> yk = y; // the vapour the K-values are taken against
    if (j == 0 && w.totc) {
        // The K-values of the top liquid at its bubble point are those against the vapour in
        // equilibrium with it, not against the liquid distillate.
        for (int pass = 0; pass < 4; ++pass) {
            const std::vector<double> Kb = scds_stage_kvalues(yk, x, Tk, P, threePhase);
            double sum = 0;
            for (int i = 0; i < c; ++i)
                sum += Kb[std::size_t(i)] * x[std::size_t(i)];
            if (sum <= 0.0)
                break;
            for (int i = 0; i < c; ++i)
                yk[std::size_t(i)] = float(Kb[std::size_t(i)] * x[std::size_t(i)] / sum);
        }
    }
    // With two liquids in the decanter the vapour is in equilibrium with each of them: the
    // K-values of the whole liquid follow from those of its light liquid on its own. They are
    // taken so at every point the derivatives step to as well (the liquid split again there), so
    // that the condenser's rows and their derivatives are of one function.
    if (decanterStage)
        decanter_split(w, s, &yk);
    const bool byLightLiquid = decanterStage && s.twoLiquids && Tk == T;
    std::vector<float> lightStart(200, 0.0f), heavyStart(200, 0.0f);
    float splitStart = 0.5f;
    if (byLightLiquid) {
        double light = 0, heavy = 0;
        for (int i = 0; i < c; ++i) {
            light += s.light[std::size_t(i)];
            heavy += s.heavy[std::size_t(i)];
        }
        for (int i = 0; i < c; ++i) {
            lightStart[std::size_t(i)] = float(s.light[std::size_t(i)] / light);
            heavyStart[std::size_t(i)] =
                heavy > 0.0 ? float(s.heavy[std::size_t(i)] / heavy) : 0.0f;
        }
        splitStart = float(light / (light + heavy));
    }
    auto stageK = [&](std::vector<float>& ys, std::vector<float>& xs, double Ts) {
        if (byLightLiquid)
            return lightLiquidK(ys, xs, Ts, P, lightStart, heavyStart, splitStart, c);
        return w.iextr ? liquidK(ys, xs, Ts, P) : scds_stage_kvalues(ys, xs, Ts, P, threePhase);
    };
    const int substitutionsBefore = cubicSubstitutionCount();
    s.K = stageK(yk, x, Tk);
    s.K.resize(static_cast<std::size_t>(c));
    // Where an equation of state has no root for a phase, its K-values are replaced by another
    // model's; a difference across that change is no derivative. The temperature derivative is
    // taken on the side (and with the step) whose K-values come from the same model as the
    // stage's own.
    const bool substituted = cubicSubstitutionCount() != substitutionsBefore;
    // The distillate of a total condenser is liquid, and so is the extractor's rising phase.
    const short vapourPhase = (j == 0 && w.totc) || w.iextr ? 0 : 1;
    if (!derivatives) {
        s.hV = scds_stage_enthalpy(y, T, P, vapourPhase);
        s.hL = scds_stage_enthalpy(x, T, P, 0);
    } else {
        scds_stage_k_derivatives(w, stageK, yk, x, Tk, threePhase, substituted, s);
        scds_stage_enthalpy_derivatives(y, T, P, vapourPhase, w.tfv[std::size_t(j)], c, s.hV,
                                        s.dhVdT, s.DhDvi);
        scds_stage_enthalpy_derivatives(x, T, P, 0, w.tfl[std::size_t(j)], c, s.hL, s.dhLdT,
                                        s.DhDli);
    }
}

namespace {

/// The condenser's target of mode `mode` and value xs on the top product `top` and the reflux
/// `rho` (nc flows each) at the condenser's temperature T, and (when d is given) its
/// derivatives by the top product's flows at v(0, i), by T at T(0) and by the reflux's flows at
/// l(0, i), in the stage's variable order.
double condenser_spec_value(const SCDS_WK& w,
                            const std::vector<double>& rho,
                            const std::vector<double>& top,
                            double T,
                            int mode,
                            double xs,
                            std::vector<double>* d)
{
    const int c = w.nc, a = w.icspe - 1, b = w.jcspe - 1;
    double D = 0, R = 0;
    for (int i = 0; i < c; ++i) {
        D += top[std::size_t(i)];
        R += rho[std::size_t(i)];
    }
    auto topv = [&](int i) { return top[std::size_t(i)]; };
    auto rhol = [&](int i) { return rho[std::size_t(i)]; };
    auto dv = [&](int i) -> double& { return (*d)[std::size_t(i)]; };
    auto dT = [&]() -> double& { return (*d)[std::size_t(c)]; };
    auto dl = [&](int i) -> double& { return (*d)[std::size_t(c + 1 + i)]; };
    double S = 0;
    switch (mode) {
    case 1:
        S = R - xs * D;
        if (d)
            for (int i = 0; i < c; ++i) {
                dv(i) = -xs;
                dl(i) = 1.0;
            }
        break;
    case 3:
        S = T - xs;
        if (d)
            dT() = 1.0;
        break;
    case 4:
    case 8:
        S = D - xs;
        if (d)
            for (int i = 0; i < c; ++i)
                dv(i) = 1.0;
        break;
    case 5:
    case 7:
        S = topv(a) - xs;
        if (d)
            dv(a) = 1.0;
        break;
    case 6:
        S = FractionWeight * (topv(a) / D - xs);
        if (d) {
            for (int i = 0; i < c; ++i)
                dv(i) = -FractionWeight * topv(a) / (D * D);
            dv(a) += FractionWeight / D;
        }
        break;
    case 9:
        S = FractionWeight * (topv(a) / topv(b) - xs);
        if (d) {
            dv(a) = FractionWeight / topv(b);
            dv(b) = -FractionWeight * topv(a) / (topv(b) * topv(b));
        }
        break;
    case 10: {
        double m = 0;
        for (int i = 0; i < c; ++i) {
            m += topv(i) * mw(i);
            if (d)
                dv(i) = mw(i);
        }
        S = m - xs;
        break;
    }
    case 11:
        S = mw(a) * topv(a) - xs;
        if (d)
            dv(a) = mw(a);
        break;
    case 12: {
        double Z = 0;
        for (int i = 0; i < c; ++i)
            Z += mw(i) * topv(i);
        S = FractionWeight * (mw(a) * topv(a) / Z - xs);
        if (d) {
            for (int i = 0; i < c; ++i)
                dv(i) = -FractionWeight * mw(a) * topv(a) * mw(i) / (Z * Z);
            dv(a) += FractionWeight * mw(a) / Z;
        }
        break;
    }
    case 14:
        S = R - xs;
        if (d)
            for (int i = 0; i < c; ++i)
                dl(i) = 1.0;
        break;
    case 15: {
        double m = 0;
        for (int i = 0; i < c; ++i) {
            m += rhol(i) * mw(i);
            if (d)
                dl(i) = mw(i);
        }
        S = m - xs;
        break;
    }
    default:
        break;
    }
    return S;
}

/// The condenser's target residual and (when d is given) its derivatives by v(0, i), T(0) and
/// l(0, i) in the stage's variable order; with `refluxRatio` the row of the reflux ratio the
/// profile has in place of the target.
double condenserTarget(const SCDS_WK& w,
                       const StageProps& s0,
                       std::vector<double>* d,
                       bool refluxRatio = false)
{
    const int c = w.nc;
    // The top product and the reflux, with a decanter what it leaves of each; the derivatives
    // hold the decanter's shares at their present values.
    const std::size_t count = std::size_t(c);
    std::vector<double> top(count), rho(count);
    double D = 0, R = 0;
    for (int i = 0; i < c; ++i) {
        top[std::size_t(i)] = top_product_flow(w, s0, i);
        rho[std::size_t(i)] = reflux_flow(w, s0, i);
        D += top[std::size_t(i)];
        R += rho[std::size_t(i)];
    }
    const int mode = refluxRatio ? 1 : w.modec;
    const double xs = refluxRatio ? (D > 0.0 ? R / D : 0.0) : w.xcspe;
    const double cond_f = condenser_spec_value(w, rho, top, w.t[0], mode, xs, d);
    auto dv = [&](int i) -> double& { return (*d)[std::size_t(i)]; };
    auto dl = [&](int i) -> double& { return (*d)[std::size_t(c + 1 + i)]; };
    if (d && !s0.refluxFraction.empty())
        for (int i = 0; i < c; ++i) {
            const std::size_t u = std::size_t(i);
            if (w.totc)
                dv(i) *= s0.topFraction.empty() ? s0.refluxFraction[u] : s0.topFraction[u];
            dl(i) *= s0.refluxFraction[u];
        }
    return cond_f;
}

/// The reboiler's target residual and its derivatives by the bottom stage's variables.
double reboilerTarget(const SCDS_WK& w, std::vector<double>* d)
{
    const int c = w.nc, j = w.nstg1(), a = w.ibspe - 1, b = w.jbspe - 1;
    const double V = w.tfv[std::size_t(j)], L = w.tfl[std::size_t(j)], xs = w.xbspe;
    auto dv = [&](int i) -> double& { return (*d)[std::size_t(i)]; };
    auto dT = [&]() -> double& { return (*d)[std::size_t(c)]; };
    auto dl = [&](int i) -> double& { return (*d)[std::size_t(c + 1 + i)]; };
    double S = 0;
    switch (w.modeb) {
    case 1:
        S = V - xs * L;
        if (d)
            for (int i = 0; i < c; ++i) {
                dv(i) = 1.0;
                dl(i) = -xs;
            }
        break;
    case 3:
        S = w.t[std::size_t(j)] - xs;
        if (d)
            dT() = 1.0;
        break;
    case 4:
    case 8:
        S = L - xs;
        if (d)
            for (int i = 0; i < c; ++i)
                dl(i) = 1.0;
        break;
    case 5:
    case 7:
        S = w.l(j, a) - xs;
        if (d)
            dl(a) = 1.0;
        break;
    case 6:
        S = FractionWeight * (w.l(j, a) / L - xs);
        if (d) {
            for (int i = 0; i < c; ++i)
                dl(i) = -FractionWeight * w.l(j, a) / (L * L);
            dl(a) += FractionWeight / L;
        }
        break;
    case 9:
        S = FractionWeight * (w.l(j, a) / w.l(j, b) - xs);
        if (d) {
            dl(a) = FractionWeight / w.l(j, b);
            dl(b) = -FractionWeight * w.l(j, a) / (w.l(j, b) * w.l(j, b));
        }
        break;
    case 10: {
        double m = 0;
        for (int i = 0; i < c; ++i) {
            m += mw(i) * w.l(j, i);
            if (d)
                dl(i) = mw(i);
        }
        S = m - xs;
        break;
    }
    case 11:
        S = mw(a) * w.l(j, a) - xs;
        if (d)
            dl(a) = mw(a);
        break;
    case 12: {
        double Z = 0;
        for (int i = 0; i < c; ++i)
            Z += mw(i) * w.l(j, i);
        S = FractionWeight * (mw(a) * w.l(j, a) / Z - xs);
        if (d) {
            for (int i = 0; i < c; ++i)
                dl(i) = -FractionWeight * mw(a) * w.l(j, a) * mw(i) / (Z * Z);
            dl(a) += FractionWeight * mw(a) / Z;
        }
        break;
    }
    case 13:
        S = V - xs;
        if (d)
            for (int i = 0; i < c; ++i)
                dv(i) = 1.0;
        break;
    case 14: {
        double m = 0;
        for (int i = 0; i < c; ++i) {
            m += mw(i) * w.v(j, i);
            if (d)
                dv(i) = mw(i);
        }
        S = m - xs;
        break;
    }
    default:
        break;
    }
    return S;
}

/// Row 0 holds the energy balance (not a condenser's or reboiler's target).
bool energyRow(const SCDS_WK& w, int j)
{
    if (j == 0 && w.cond && (w.modec != 2 || w.refluxRow))
        return false;
    if (j == w.nstg1() && w.rb && w.modeb != 2)
        return false;
    return true;
}

/// Heat exchanged with the surroundings applies to the stages between condenser and reboiler.
bool exchangesHeat(const SCDS_WK& w, int j)
{
    if ((j == 0 && w.cond) || (j == w.nstg1() && w.rb))
        return false;
    return w.StgU > 0.0 && w.ambientT > 0.0;
}

} // namespace

double rr_vapor_fraction(const std::vector<double>& z, const std::vector<double>& K)
{
    double beta = 0.5;
    for (int n = 1; n <= 10; ++n) {
        double g = 0, dg = 0;
        for (std::size_t i = 0; i < z.size() && i < K.size(); ++i) {
            const double a = 1.0 - K[i], d = 1.0 + beta * (K[i] - 1.0);
            g += z[i] * a / d;
            dg += z[i] * a * a / (d * d);
        }
        double next = dg > 0.0 ? beta - g / dg : beta;
        if (n == 1) {
            // The first step stays inside: halfway to the bound it would cross.
            if (next < 0.0)
                next = beta / 2.0;
            else if (next > 1.0)
                next = (beta + 1.0) / 2.0;
        } else {
            next = std::clamp(next, 0.0, 1.0);
        }
        // A feed that stays on one side of the two-phase region settles on a bound.
        if (n >= 3 && ((beta <= 0.0 && next <= 0.0) || (beta >= 1.0 && next >= 1.0)))
            return beta;
        const bool settled = std::fabs(next - beta) < 1e-6;
        beta = next;
        if (settled)
            break;
    }
    return beta;
}

void classify_stage_phase(SCDS_WK& w, int j, const StageProps& s)
{
    if (w.stage_phase_state.size() < std::size_t(w.nstage))
        w.stage_phase_state.resize(std::size_t(w.nstage), 0);
    short& state = w.stage_phase_state[std::size_t(j)];
    if (state != 4)
        state = 0;
    if (!w.phase_state_option || (j == 0 && w.totc) || state == 4)
        return;
    const int c = w.nc;
    const double V = w.tfv[std::size_t(j)], L = w.tfl[std::size_t(j)];
    std::vector<double> z(static_cast<std::size_t>(c)), K(s.K.begin(), s.K.begin() + c);
    for (int i = 0; i < c; ++i)
        z[std::size_t(i)] = (w.v(j, i) + w.l(j, i)) / (V + L);
    const double beta = rr_vapor_fraction(z, K);
    const double phiV = V / (V + L), phiL = L / (V + L);
    if ((beta <= 0.0 && phiV < 1e-4) || (phiV < 1e-6 && beta < 1e-5))
        state = 1;
    else if ((beta >= 1.0 && phiL < 1e-4) || (phiL < 1e-6 && beta > 0.99999))
        state = 2;
    else
        state = 3;
}

double phase_state_weight(const SCDS_WK& w, int j, double* dwdv, double* dwdl)
{
    if (dwdv)
        *dwdv = 0.0;
    if (dwdl)
        *dwdl = 0.0;
    const std::size_t k = std::size_t(j);
    const short state = k < w.stage_phase_state.size() ? w.stage_phase_state[k] : 0;
    if (state == 0 || state == 4)
        return 1.0;
    const double f2 = w.fconst * w.fconst, V = w.tfv[k], L = w.tfl[k];
    if (dwdv)
        *dwdv = L / f2;
    if (dwdl)
        *dwdl = V / f2;
    return V * L / f2 - 1e-10;
}

namespace {

/// The equilibrium relation of component i on stage j (not the condenser of a total condenser),
/// unweighted: fconst (y(i) - E K(i) x(i) - (1 - E) y(below, i)), the vapour from below being
/// the next stage's, or the last feed's under a bottom stage without a reboiler; 0 for a
/// component whose K-value is without bound.
double equilibriumRow(const SCDS_WK& w, int j, const StageProps& s, int i)
{
    const double K = s.K[std::size_t(i)];
    if (K > 1e20)
        return 0.0;
    double below = 0;
    if (j < w.nstg1())
        below = w.v(j + 1, i) / w.tfv[std::size_t(j + 1)];
    else if (!w.rb)
        below = w.feeds.back().comp[std::size_t(i)] / w.feeds.back().flow;
    const double eta = w.efficiency(j, i);
    return w.fconst * (w.v(j, i) / w.tfv[std::size_t(j)] -
                       eta * K * w.l(j, i) / w.tfl[std::size_t(j)] - (1.0 - eta) * below);
}

} // namespace

double scds_stage_residuals(const SCDS_WK& w,
                            int j,
                            const std::vector<StageProps>& props,
                            std::vector<double>& F)
{
    const int c = w.nc, n = w.nstage, last = n - 1;
    F.assign(std::size_t(w.ibrow()), 0.0);
    double pv = 1, ql = 1;
    scds_stage_draws(w, j, pv, ql);
    const StageProps& s = props[std::size_t(j)];
    const double V = w.tfv[std::size_t(j)], L = w.tfl[std::size_t(j)];

    // Energy balance, or the condenser's or reboiler's target.
    if (energyRow(w, j)) {
        double E = pv * V * s.hV + ql * L * s.hL;
        if (j < last)
            E -= w.tfv[std::size_t(j + 1)] * props[std::size_t(j + 1)].hV;
        if (j == 1 && w.ndec) {
            double R = 0;
            for (int i = 0; i < c; ++i)
                R += reflux_flow(w, props[0], i);
            E -= R * props[0].hR;
        } else if (j > 0) {
            E -= w.tfl[std::size_t(j - 1)] * props[std::size_t(j - 1)].hL;
        }
        if (j == 0 && w.cond)
            E -= w.xcspe;
        if (j == last && w.rb)
            E -= w.xbspe;
        for (const Feed& f : w.feeds)
            if (f.stage == j + 1)
                E -= f.enth;
        if (exchangesHeat(w, j))
            E -= w.StgU * w.StgA * (w.ambientT - w.t[std::size_t(j)]);
        F[0] = w.hfac * E;
    } else {
        F[0] = j == 0 ? condenserTarget(w, props[0], nullptr) : reboilerTarget(w, nullptr);
    }

    // Component balances.
    for (int i = 0; i < c; ++i) {
        double M = pv * w.v(j, i) + ql * w.l(j, i);
        if (j < last)
            M -= w.v(j + 1, i);
        if (j == 1 && w.ndec)
            M -= reflux_flow(w, props[0], i);
        else if (j > 0)
            M -= w.l(j - 1, i);
        for (const Feed& f : w.feeds)
            if (f.stage == j + 1)
                M -= f.comp[std::size_t(i)];
        F[std::size_t(1 + i)] = M;
    }

    // Reactions: the source of each component, and the relations of the equilibrium reactions.
    double reactionErr = 0;
    if (w.reacting()) {
        std::vector<double> R, G;
        const std::size_t o = std::size_t(j * c);
        stage_reactions(w, j, w.fv.data() + o, w.t[std::size_t(j)], w.fl.data() + o,
                        w.er_rate.data() + std::size_t(j * w.nerx), R, G);
        for (int i = 0; i < c; ++i)
            F[std::size_t(1 + i)] -= R[std::size_t(i)];
        for (int r = 0; r < w.nerx; ++r) {
            F[std::size_t(2 * c + 1 + r)] = G[std::size_t(r)];
            reactionErr += G[std::size_t(r)] * G[std::size_t(r)];
        }
    }

    // Equilibrium relations (Murphree vapour efficiency with the vapour from below).
    if (j == 0 && w.totc) {
        // The top liquid at its bubble point (or the given condenser temperature); the distillate
        // has its composition.
        if (w.tcond > 0.0) {
            F[std::size_t(c + 1)] = w.t[0] - w.tcond;
        } else {
            double sum = 0;
            for (int i = 0; i < c; ++i)
                sum += s.K[std::size_t(i)] * w.l(0, i) / L;
            F[std::size_t(c + 1)] = w.fconst * (1.0 - sum);
        }
        for (int i = 1; i < c; ++i)
            F[std::size_t(c + 1 + i)] = w.fconst * (w.v(0, i) / V - w.l(0, i) / L);
    } else if (w.MT_Model && mt_rated_stage(w, j)) {
        // Rate-based stage: the vapour leaving has the composition the rate model predicts and
        // the liquid is at its bubble point.
        const std::size_t o = std::size_t(j * c);
        const std::vector<double> rows =
            mt_rows(w, j, w.fv.data() + o, j < last ? w.fv.data() + o + std::size_t(c) : nullptr,
                    w.t[std::size_t(j)], w.fl.data() + o);
        for (int k = 0; k < c; ++k)
            F[std::size_t(c + 1 + k)] = rows[std::size_t(k)];
    } else {
        const double weight = phase_state_weight(w, j);
        for (int i = 0; i < c; ++i)
            F[std::size_t(c + 1 + i)] = weight * equilibriumRow(w, j, s, i);
    }

    // Stage error: squares of the rows; components absent from the stage count nothing.
    double err = reactionErr;
    for (int r = 0; r <= c; ++r)
        err += F[std::size_t(r)] * F[std::size_t(r)];
    for (int i = 0; i < c; ++i) {
        if (w.l(j, i) / L < 1e-20 && w.v(j, i) / V < 1e-20)
            continue;
        const double weight = s.K[std::size_t(i)] > 5000.0 ? 1e-4 : 1.0;
        err += weight * F[std::size_t(c + 1 + i)] * F[std::size_t(c + 1 + i)];
    }
    if (feedOn(w, j))
        err *= double(n) * double(c);
    else if ((j == last && w.rb) || (j == 0 && w.cond))
        err *= double(n);
    return err;
}

namespace {

/// The derivatives of the stage's reaction terms by its own variables, by forward differences,
/// added to B (the component balances take the source with a minus sign).
void reactionJacobian(const SCDS_WK& w, int j, std::vector<double>& B)
{
    const int c = w.nc, m = w.ibrow();
    const std::size_t o = std::size_t(j * c);
    std::vector<double> v(w.fv.begin() + std::ptrdiff_t(o), w.fv.begin() + std::ptrdiff_t(o + c));
    std::vector<double> l(w.fl.begin() + std::ptrdiff_t(o), w.fl.begin() + std::ptrdiff_t(o + c));
    std::vector<double> e(w.er_rate.begin() + std::ptrdiff_t(j * w.nerx),
                          w.er_rate.begin() + std::ptrdiff_t((j + 1) * w.nerx));
    double T = w.t[std::size_t(j)];
    std::vector<double> R0, G0, R, G;
    stage_reactions(w, j, v.data(), T, l.data(), e.data(), R0, G0);
    auto column = [&](int col, double& x, double d) {
        const double keep = x;
        x = keep + d;
        stage_reactions(w, j, v.data(), T, l.data(), e.data(), R, G);
        x = keep;
        for (int i = 0; i < c; ++i)
            B[std::size_t((1 + i) * m + col)] -= (R[std::size_t(i)] - R0[std::size_t(i)]) / d;
        for (int r = 0; r < w.nerx; ++r)
            B[std::size_t((2 * c + 1 + r) * m + col)] +=
                (G[std::size_t(r)] - G0[std::size_t(r)]) / d;
    };
    for (int k = 0; k < c; ++k) {
        column(k, v[std::size_t(k)], std::max(1e-6 * v[std::size_t(k)], 1e-12));
        column(c + 1 + k, l[std::size_t(k)], std::max(1e-6 * l[std::size_t(k)], 1e-12));
    }
    column(c, T, 1e-3);
    for (int r = 0; r < w.nerx; ++r)
        column(2 * c + 1 + r, e[std::size_t(r)],
               std::max(1e-6 * std::fabs(e[std::size_t(r)]), 1e-8));
}

void phaseJacobian(const SCDS_WK& w,
                   int j,
                   const std::vector<StageProps>& props,
                   std::vector<double>& A,
                   std::vector<double>& B,
                   std::vector<double>& C);

} // namespace

void scds_stage_jacobian(const SCDS_WK& w,
                         int j,
                         const std::vector<StageProps>& props,
                         std::vector<double>& A,
                         std::vector<double>& B,
                         std::vector<double>& C)
{
    phaseJacobian(w, j, props, A, B, C);
    if (w.reacting())
        reactionJacobian(w, j, B);
    if (w.MT_Model && mt_rated_stage(w, j))
        mt_row_derivatives(w, j, A, B, C);
}

namespace {

/// The derivatives of the stage's balances and equilibrium relations.
void phaseJacobian(const SCDS_WK& w,
                   int j,
                   const std::vector<StageProps>& props,
                   std::vector<double>& A,
                   std::vector<double>& B,
                   std::vector<double>& C)
{
    const int c = w.nc, n = w.nstage, last = n - 1, m = w.ibrow();
    A.assign(std::size_t(m * m), 0.0);
    B.assign(std::size_t(m * m), 0.0);
    C.assign(std::size_t(m * m), 0.0);
    auto at = [m](std::vector<double>& M, int r, int col) -> double& {
        return M[std::size_t(r * m + col)];
    };
    const int T = c;                            // column of the temperature
    auto L0 = [c](int i) { return c + 1 + i; }; // column of l(i)
    double pv = 1, ql = 1;
    scds_stage_draws(w, j, pv, ql);
    const StageProps& s = props[std::size_t(j)];
    const double V = w.tfv[std::size_t(j)], L = w.tfl[std::size_t(j)];

    // Draw factors that follow the phase flow: a molar or mass rate over the flow.
    double Dv = 0, Dl = 0;
    for (const Draw& d : w.draws) {
        if (d.stage != j + 1 || (d.kind == 1 && d.held == 0.0) ||
            (w.decanterDraw && &d == &w.draws.front()))
            continue;
        // (A ratio draw's own part follows the flow; what the stage keeps beside it does not.)
        const double fixed = d.kind == 1 ? d.held : d.rate;
        if (d.phase == 2)
            Dv = -fixed / (V * V);
        else
            Dl = -fixed / (L * L);
    }

    // Row 0.
    if (energyRow(w, j)) {
        for (int i = 0; i < c; ++i) {
            at(B, 0, i) = w.hfac * (pv * s.DhDvi[std::size_t(i)] + Dv * V * s.hV);
            at(B, 0, L0(i)) = w.hfac * (ql * s.DhDli[std::size_t(i)] + Dl * L * s.hL);
        }
        double dT = pv * V * s.dhVdT + ql * L * s.dhLdT;
        if (exchangesHeat(w, j))
            dT += w.StgU * w.StgA;
        at(B, 0, T) = w.hfac * dT;
        if (j == 1 && w.ndec) {
            // The reflux from the decanter, its shares held at their present values.
            const StageProps& a = props[0];
            double R = 0;
            for (int i = 0; i < c; ++i)
                R += reflux_flow(w, a, i);
            at(A, 0, T) = -w.hfac * R * a.dhRdT;
            for (int i = 0; i < c; ++i)
                at(A, 0, L0(i)) =
                    -w.hfac * a.hRbar[std::size_t(i)] * a.refluxFraction[std::size_t(i)];
        } else if (j > 0) {
            const StageProps& a = props[std::size_t(j - 1)];
            at(A, 0, T) = -w.hfac * w.tfl[std::size_t(j - 1)] * a.dhLdT;
            for (int i = 0; i < c; ++i)
                at(A, 0, L0(i)) = -w.hfac * a.DhDli[std::size_t(i)];
        }
        if (j < last) {
            const StageProps& b = props[std::size_t(j + 1)];
            at(C, 0, T) = -w.hfac * w.tfv[std::size_t(j + 1)] * b.dhVdT;
            for (int i = 0; i < c; ++i)
                at(C, 0, i) = -w.hfac * b.DhDvi[std::size_t(i)];
        }
    } else {
        std::vector<double> d(std::size_t(m), 0.0);
        if (j == 0)
            condenserTarget(w, props[0], &d, w.refluxRow);
        else
            reboilerTarget(w, &d);
        for (int k = 0; k < m; ++k)
            at(B, 0, k) = d[std::size_t(k)];
    }

    // Component balances.
    for (int i = 0; i < c; ++i) {
        const int r = 1 + i;
        at(B, r, i) = pv;
        at(B, r, L0(i)) = ql;
        for (int k = 0; k < c; ++k) {
            at(B, r, k) += Dv * w.v(j, i);
            at(B, r, L0(k)) += Dl * w.l(j, i);
        }
        if (j == 1 && w.ndec)
            at(A, r, L0(i)) = -props[0].refluxFraction[std::size_t(i)];
        else if (j > 0)
            at(A, r, L0(i)) = -1.0;
        if (j < last)
            at(C, r, i) = -1.0;
    }

    // Derivatives of the fractions: d y(i) / d v(k) and d x(i) / d l(k).
    auto dy = [&](int i, int k) { return ((i == k ? 1.0 : 0.0) - w.v(j, i) / V) / V; };
    auto dx = [&](int i, int k) { return ((i == k ? 1.0 : 0.0) - w.l(j, i) / L) / L; };
    // d K(i) / d l(k) through the liquid fractions, when the composition derivatives are in use,
    // and d K(i) / d v(k) through the rising liquid's fractions (the extractor).
    auto chain = [&](const std::vector<double>& dKdz, auto dz, int i, int k) {
        double sum = 0;
        for (int q = 0; q < c && !dKdz.empty(); ++q)
            sum += dKdz[std::size_t(q * c + i)] * dz(q, k);
        return sum;
    };
    auto dK = [&](int i, int k) { return chain(s.xkdl, dx, i, k); };
    auto dKv = [&](int i, int k) { return chain(s.xkdv, dy, i, k); };

    if (j == 0 && w.totc) {
        const int r0 = c + 1;
        if (w.tcond > 0.0) {
            at(B, r0, T) = 1.0;
        } else {
            for (int k = 0; k < c; ++k) {
                double sum = 0;
                for (int i = 0; i < c; ++i)
                    sum += s.K[std::size_t(i)] * dx(i, k) + dK(i, k) * w.l(0, i) / L;
                at(B, r0, L0(k)) = -w.fconst * sum;
            }
            double sumT = 0;
            for (int i = 0; i < c; ++i)
                sumT += s.dKdT[std::size_t(i)] * w.l(0, i) / L;
            at(B, r0, T) = -w.fconst * sumT;
        }
        for (int i = 1; i < c; ++i)
            for (int k = 0; k < c; ++k) {
                at(B, r0 + i, k) = w.fconst * dy(i, k);
                at(B, r0 + i, L0(k)) = -w.fconst * dx(i, k);
            }
        return;
    }
    // Under the vanishing-phase option the rows are weighted: d(w G) = w dG + G dw, the weight
    // taken on the vapour from below too, as in the residual.
    double wv = 0, wl = 0;
    const double weight = phase_state_weight(w, j, &wv, &wl);
    for (int i = 0; i < c; ++i) {
        const int r = c + 1 + i;
        const double K = s.K[std::size_t(i)];
        if (K > 1e20)
            continue;
        const double eta = w.efficiency(j, i), x = w.l(j, i) / L;
        const double G = weight != 1.0 ? equilibriumRow(w, j, s, i) : 0.0;
        for (int k = 0; k < c; ++k) {
            at(B, r, k) = weight * w.fconst * (dy(i, k) - eta * dKv(i, k) * x) + G * wv;
            at(B, r, L0(k)) = -weight * w.fconst * eta * (K * dx(i, k) + dK(i, k) * x) + G * wl;
        }
        at(B, r, T) = -weight * w.fconst * eta * s.dKdT[std::size_t(i)] * x;
        if (j < last && eta != 1.0) {
            const double Vb = w.tfv[std::size_t(j + 1)];
            for (int k = 0; k < c; ++k)
                at(C, r, k) = -weight * w.fconst * (1.0 - eta) *
                              ((i == k ? 1.0 : 0.0) - w.v(j + 1, i) / Vb) / Vb;
        }
    }
}

} // namespace

bool split_free_target(const SCDS_WK& w)
{
    if (!w.cond || !w.totc || w.iextr)
        return false;
    // The condenser's temperature (its liquid's bubble point) and the top product's fractions
    // follow from the composition alone, and its duty from the liquid condensed (reflux and
    // distillate leave at one enthalpy).
    return (w.modec == 3 && !(w.tcond > 0.0)) || w.modec == 6 || w.modec == 9 || w.modec == 12 ||
           (w.modec == 2 && !w.ndec);
}

double scds_total_error(const SCDS_WK& w, std::vector<StageProps>& props, bool derivatives)
{
    props.resize(std::size_t(w.nstage));
    for (int j = 0; j < w.nstage; ++j)
        stage_properties(w, j, derivatives, props[std::size_t(j)]);
    double S = 0;
    std::vector<double> F;
    for (int j = 0; j < w.nstage; ++j)
        S += scds_stage_residuals(w, j, props, F);
    return S;
}

} // namespace tav::scds
