// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The local K-value and enthalpy models of the inside-out tower: on each stage a base K-value
/// ln Kb = A + B (1/T - 1/T*) with relative volatilities K/Kb, and vapour and liquid molar
/// enthalpies linear in temperature, all fitted to the job's rigorous models at the current
/// profile; and the errors of those models at a new profile, which decide the outside loop.
#include "columns/TowerWork.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"

#include <algorithm>
#include <cmath>

namespace tav::tower {

namespace {

constexpr double StepT = 1.0; ///< temperature step of the fitted slopes [R]

/// Mole fractions of the phases of a stage; a stage without vapour takes K x normalised.
void stageFractions(const TOWR_WK& w, int j, std::vector<float>& x, std::vector<float>& y)
{
    x.assign(200, 0.0f);
    y.assign(200, 0.0f);
    double L = 0, V = 0;
    for (int i = 0; i < w.nc; ++i) {
        L += w.at(w.fl, j, i);
        V += w.at(w.fv, j, i);
    }
    for (int i = 0; i < w.nc; ++i) {
        x[std::size_t(i)] = L > 0.0 ? float(w.at(w.fl, j, i) / L) : 0.0f;
        y[std::size_t(i)] = V > 0.0 ? float(w.at(w.fv, j, i) / V) : 0.0f;
    }
    if (V <= 0.0) {
        double s = 0;
        for (int i = 0; i < w.nc; ++i)
            s += w.at(w.alpha, j, i) * x[std::size_t(i)];
        for (int i = 0; i < w.nc; ++i)
            y[std::size_t(i)] = s > 0.0 ? float(w.at(w.alpha, j, i) * x[std::size_t(i)] / s) : 0.0f;
    }
}

/// Murphree vapour efficiency E of a component on stage j below 1: the K-value that gives the
/// vapour leaving the stage, y = E K x + (1 - E) y(below), in place of the equilibrium one.
void applyEfficiency(const TOWR_WK& w, int j, const std::vector<float>& x, std::vector<double>& K)
{
    if (j + 1 >= w.nstage || w.sectionBottom(j))
        return;
    double Vb = 0;
    for (int i = 0; i < w.nc; ++i)
        Vb += w.at(w.fv, j + 1, i);
    for (int i = 0; i < w.nc; ++i) {
        const double E = stageEfficiency(w, j, i);
        if (E >= 1.0)
            continue;
        const double yb = Vb > 0.0 ? w.at(w.fv, j + 1, i) / Vb : 0.0;
        const double xi = x[std::size_t(i)];
        K[std::size_t(i)] = E * K[std::size_t(i)] + (xi > 1e-30 ? (1.0 - E) * yb / xi : 0.0);
    }
}

} // namespace

void stage_kvalues(
    std::vector<float>& y, std::vector<float>& x, double T, double P, std::vector<double>& K)
{
    std::vector<float> k(200, 1.0f), aux(200, 0.0f);
    MDL_KVL(y.data(), x.data(), T, P, k.data(), aux.data());
    K.assign(k.begin(), k.end());
}

void stage_kvalues(const TOWR_WK& w,
                   int j,
                   std::vector<float>& y,
                   std::vector<float>& x,
                   double T,
                   double P,
                   std::vector<double>& K)
{
    column::tray_bip_stage(w.tbip, j + 1);
    stage_kvalues(y, x, T, P, K);
    // The dry liquids hold on a tower that decants its free water; without a decant the free
    // water stays in the stage liquids.
    stage_dry_kvalues(w.ndec() > 0 ? w.water : -1, K);
}

void stage_dry_kvalues(int water, std::vector<double>& K)
{
    // With immiscible water the stage's liquid is the dry hydrocarbon liquid: the K-values are
    // the dry ones (water's K over its solubility, without the free-water correction), so that
    // the liquid holds only dissolved water and the rest leaves by the decants. Models that
    // describe water in their own liquid and electrolytes keep the K-values as they are. The
    // dry K-values hold on every stage, a vapour of mostly steam included: switching back to
    // the corrected ones where the vapour turns mostly water makes the stage model jump between
    // two models, and a steam stripper then never settles.
    if (modek == 12 || modek == 13 || modek == 23 || modek == 100 || imms == 0 || nspecies != 0 ||
        water < 0)
        return;
    for (std::size_t i = 0; i < K.size() && i < std::size_t(MaxComps); ++i)
        K[i] = kdry[i];
}

double col_enthalpy(std::vector<float>& z, double T, double P, short phase)
{
    float h = 0.0f;
    return enthalpy(z.data(), T, P, phase, &h);
}

double liquidTemperature(const TOWR_WK& w, int j)
{
    return j == 0 && w.totc && w.tcond > 0.0 ? w.tcond : w.t[std::size_t(j)];
}

void rigorousStage(const TOWR_WK& w, int stage, std::vector<double>& K, double& hV, double& hL)
{
    std::vector<float> x, y;
    stageFractions(w, stage, x, y);
    const double T = w.t[std::size_t(stage)], P = w.p[std::size_t(stage)];
    stage_kvalues(w, stage, y, x, T, P, K);
    double V = 0;
    for (int i = 0; i < w.nc; ++i)
        V += w.at(w.fv, stage, i);
    if (V <= 0.0) {
        // A stage that passes no vapour: the vapour in equilibrium with its liquid.
        for (int pass = 0; pass < 3; ++pass) {
            double s = 0;
            for (int i = 0; i < w.nc; ++i)
                s += K[std::size_t(i)] * x[std::size_t(i)];
            for (int i = 0; i < w.nc; ++i)
                y[std::size_t(i)] =
                    s > 0.0 ? float(K[std::size_t(i)] * x[std::size_t(i)] / s) : 0.0f;
            stage_kvalues(w, stage, y, x, T, P, K);
        }
    }
    hV = col_enthalpy(y, T, P, 1);
    hL = col_enthalpy(x, liquidTemperature(w, stage), P, 0);
    applyEfficiency(w, stage, x, K);
}

namespace {

/// ln Kb of stage j from its K-values K at T, weighted by vapour fraction times temperature
/// sensitivity (tder: d ln K / d(1/T)), and the weighted slope B.
void stage_log_kb(const TOWR_WK& w,
                  const std::vector<float>& y,
                  const std::vector<double>& K,
                  const std::vector<double>& tder,
                  double& lnKb,
                  double& B)
{
    double sw = 0;
    lnKb = 0;
    B = 0;
    double ysum = 0;
    for (int i = 0; i < w.nc; ++i)
        ysum += y[std::size_t(i)];
    // Steam in a crude tower: the base K-value follows the oil, whose components set the
    // stage temperature; water's K-value follows its own fraction in the oil.
    const int skip = w.crude_sim ? w.water : -1;
    for (int i = 0; i < w.nc; ++i) {
        const double yi = ysum > 0.0 ? y[std::size_t(i)] : 1.0 / w.nc;
        const double wi = i == skip ? 0.0 : yi * std::fabs(tder[std::size_t(i)]);
        sw += wi;
    }
    for (int i = 0; i < w.nc; ++i) {
        const double yi = ysum > 0.0 ? y[std::size_t(i)] : 1.0 / w.nc;
        const double wi = i == skip  ? 0.0
                          : sw > 0.0 ? yi * std::fabs(tder[std::size_t(i)]) / sw
                                     : 1.0 / w.nc;
        lnKb += wi * std::log(std::max(K[std::size_t(i)], 1e-30));
        B += wi * tder[std::size_t(i)];
    }
}

/// The activity correction of stage j: d ln K / d x_k by a small addition of each component to
/// the liquid x, from the K-values K at T and P.
void fit_act_corr(TOWR_WK& w,
                  int j,
                  const std::vector<float>& y,
                  const std::vector<float>& x,
                  double T,
                  double P,
                  const std::vector<double>& K)
{
    constexpr double Dx = 1e-4;
    std::vector<double> Kk;
    for (int k = 0; k < w.nc; ++k) {
        w.at(w.kx0, j, k) = x[std::size_t(k)];
        std::vector<float> xk = x, yk = y;
        xk[std::size_t(k)] += float(Dx);
        stage_kvalues(w, j, yk, xk, T, P, Kk);
        for (int i = 0; i < w.nc; ++i)
            w.dlnK[std::size_t((j * w.nc + i) * w.nc + k)] =
                (std::log(std::max(Kk[std::size_t(i)], 1e-30)) -
                 std::log(std::max(K[std::size_t(i)], 1e-30))) /
                Dx;
    }
}

/// The relative volatilities of stage j from its K-values K and base K-value Kb; after the first
/// inside loop a damped refit moves them by the refit damping in logarithm.
void update_alpha(TOWR_WK& w, int j, const std::vector<double>& K, double Kb)
{
    for (int i = 0; i < w.nc; ++i) {
        const double fitted = std::max(K[std::size_t(i)], 1e-30) / Kb;
        double& a = w.at(w.alpha, j, i);
        a = w.compositionTerms && w.refitDamp < 1.0 && a > 0.0
                ? std::exp((1.0 - w.refitDamp) * std::log(a) + w.refitDamp * std::log(fitted))
                : fitted;
    }
}

/// Two-point fit of the local K-value model of stage j at its present temperature, pressure and
/// compositions: ln Kb, its slope in 1/T, the activity correction and the relative volatilities.
void fit_kb_stage(TOWR_WK& w, int j)
{
    std::vector<float> x, y;
    std::vector<double> K1, K2;
    stageFractions(w, j, x, y);
    const double T = w.t[std::size_t(j)], P = w.p[std::size_t(j)];
    stage_kvalues(w, j, y, x, T, P, K1);
    stage_kvalues(w, j, y, x, T + StepT, P, K2);
    applyEfficiency(w, j, x, K1);
    applyEfficiency(w, j, x, K2);
    const double dInv = 1.0 / (T + StepT) - 1.0 / T;
    std::vector<double> tder(static_cast<std::size_t>(w.nc));
    for (int i = 0; i < w.nc; ++i) {
        const double k1 = std::max(K1[std::size_t(i)], 1e-30),
                     k2 = std::max(K2[std::size_t(i)], 1e-30);
        tder[std::size_t(i)] = (std::log(k2) - std::log(k1)) / dInv;
    }
    double lnKb = 0, B = 0;
    stage_log_kb(w, y, K1, tder, lnKb, B);
    if (!(B < -100.0))
        B = -100.0; // Kb must rise with temperature
    w.ak[std::size_t(j)] = lnKb;
    w.bk[std::size_t(j)] = B;
    w.tk[std::size_t(j)] = T;
    const double Kb = std::exp(lnKb);
    if (w.iarbr)
        fit_act_corr(w, j, y, x, T, P, K1);
    update_alpha(w, j, K1, Kb);
}

} // namespace

void refit_kb_stage(TOWR_WK& w, int j)
{
    fit_kb_stage(w, j);
}

void fit_kb_model(TOWR_WK& w)
{
    for (int j = 0; j < w.nstage; ++j)
        fit_kb_stage(w, j);
}

namespace {

/// Fit of the local enthalpy model of stage j at its present temperature and compositions: the
/// vapour and liquid enthalpies there, their slopes and (once the profile is real) the partial
/// molar enthalpies. Returns the stage's latent heat |hV - hL|.
double refit_enthalpy_stage(TOWR_WK& w, int j)
{
    std::vector<float> x, y;
    stageFractions(w, j, x, y);
    const double T = w.t[std::size_t(j)], P = w.p[std::size_t(j)];
    const double hv1 = col_enthalpy(y, T, P, 1), hv2 = col_enthalpy(y, T + StepT, P, 1);
    // A subcooled condenser's liquid stays at its given temperature.
    const double TL = liquidTemperature(w, j);
    const bool fixedTL = TL != T;
    const double hl1 = col_enthalpy(x, TL, P, 0);
    const double hl2 = fixedTL ? hl1 : col_enthalpy(x, TL + StepT, P, 0);
    // Partial molar enthalpies by a small addition of each component.
    constexpr double Dn = 1e-4;
    const bool terms = w.compositionTerms;
    const bool vapour =
        terms && std::any_of(y.begin(), y.begin() + w.nc, [](float v) { return v > 0.0f; });
    for (int i = 0; i < w.nc; ++i) {
        w.at(w.y0, j, i) = y[std::size_t(i)];
        w.at(w.x0, j, i) = x[std::size_t(i)];
        std::vector<float> yi = y, xi = x;
        yi[std::size_t(i)] += float(Dn);
        xi[std::size_t(i)] += float(Dn);
        w.at(w.hvBar, j, i) = vapour ? (col_enthalpy(yi, T, P, 1) - hv1) / Dn : 0.0;
        w.at(w.hlBar, j, i) = terms ? (col_enthalpy(xi, TL, P, 0) - hl1) / Dn : 0.0;
    }
    w.th[std::size_t(j)] = T;
    w.hv0[std::size_t(j)] = hv1;
    w.hvT[std::size_t(j)] = (hv2 - hv1) / StepT;
    w.hl0[std::size_t(j)] = hl1;
    w.hlT[std::size_t(j)] = (hl2 - hl1) / StepT;
    return std::fabs(hv1 - hl1);
}

} // namespace

void fit_enthalpy_model(TOWR_WK& w)
{
    double latent = 0;
    for (int j = 0; j < w.nstage; ++j)
        latent += refit_enthalpy_stage(w, j);
    latent /= std::max(w.nstage, 1);
    if (w.hfac == 1.0 || w.hfac <= 0.0) // the scale is set once per tower
        w.hfac = 1.0 / (std::max(w.tfmol, 1e-10) * std::max(latent, 100.0));
    // A pumparound returned at a temperature of its own: the local model of its draw stage,
    // corrected to the rigorous enthalpy at the return temperature.
    for (Pumparound& p : w.pumps) {
        if (p.pa_spmode2 < 2 || p.pa_spmode2 > 4)
            continue;
        const int d = p.pa_draw - 1;
        const double Tr = p.pa_spmode2 == 3 ? w.t[std::size_t(d)] + p.pa_spval2 : p.pa_spval2;
        double hv = 0, hl = 0;
        localEnthalpies(w, d, Tr, hv, hl);
        p.hcorr = pumparoundReturnEnthalpy(w, p, Tr) - (p.pa_phase == 2 ? hv : hl);
    }
}

double pumparoundReturnEnthalpy(const TOWR_WK& w, const Pumparound& p, double Tr)
{
    std::vector<float> x, y;
    stageFractions(w, p.pa_draw - 1, x, y);
    return col_enthalpy(p.pa_phase == 2 ? y : x, Tr, w.p[std::size_t(p.pa_draw - 1)],
                        p.pa_phase == 2 ? 1 : 0);
}

void localEnthalpies(const TOWR_WK& w, int j, double T, double& hv, double& hl)
{
    const double dT = T - w.th[std::size_t(j)];
    hv = w.hv0[std::size_t(j)] + w.hvT[std::size_t(j)] * dT;
    hl = w.hl0[std::size_t(j)] + w.hlT[std::size_t(j)] * dT;
    if (w.hvBar.empty())
        return;
    double V = 0, L = 0;
    for (int i = 0; i < w.nc; ++i) {
        V += w.at(w.fv, j, i);
        L += w.at(w.fl, j, i);
    }
    for (int i = 0; i < w.nc; ++i) {
        if (V > 0.0)
            hv += (w.at(w.fv, j, i) / V - w.at(w.y0, j, i)) * w.at(w.hvBar, j, i);
        if (L > 0.0)
            hl += (w.at(w.fl, j, i) / L - w.at(w.x0, j, i)) * w.at(w.hlBar, j, i);
    }
}

void modelErrors(const TOWR_WK& w, double& kErr, double& hErr, double* kMax, double* hMax)
{
    kErr = 0;
    hErr = 0;
    double kTop = 0, hTop = 0;
    std::vector<double> K;
    double hV = 0, hL = 0;
    const double scale = w.hfac * w.tfmol; // 1 / latent heat
    for (int j = 0; j < w.nstage; ++j) {
        rigorousStage(w, j, K, hV, hL);
        const double T = w.t[std::size_t(j)];
        const double lnKb =
            w.ak[std::size_t(j)] + w.bk[std::size_t(j)] * (1.0 / T - 1.0 / w.tk[std::size_t(j)]);
        double L = 0, stageK = 0, stageH = 0;
        for (int i = 0; i < w.nc; ++i)
            L += w.at(w.fl, j, i);
        for (int i = 0; i < w.nc; ++i) {
            if (L > 0.0 && w.at(w.fl, j, i) / L < 1e-12)
                continue; // absent components do not decide the profile
            const double local =
                std::log(w.alphaUse.empty() ? w.at(w.alpha, j, i) : w.at(w.alphaUse, j, i)) + lnKb;
            stageK =
                std::max(stageK, std::fabs(std::log(std::max(K[std::size_t(i)], 1e-30)) - local));
        }
        kErr += stageK / w.nstage;
        kTop = std::max(kTop, stageK);
        double hvl = 0, hll = 0;
        localEnthalpies(w, j, T, hvl, hll);
        double V = 0;
        for (int i = 0; i < w.nc; ++i)
            V += w.at(w.fv, j, i);
        if (V > 0.0)
            stageH = std::fabs(hV - hvl) * scale;
        stageH = std::max(stageH, std::fabs(hL - hll) * scale);
        hErr += stageH / w.nstage;
        hTop = std::max(hTop, stageH);
    }
    if (kMax)
        *kMax = kTop;
    if (hMax)
        *hMax = hTop;
}

} // namespace tav::tower
