// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Trays of the rate-based column: the tray hydraulics (flooding velocity by the capacity-factor
/// method with its downcomer limits, or by the flooding chart "FLOOD.DAT"; active area, weir
/// length and flow path from the tray layout) and the binary numbers of transfer units of the
/// three tray correlations (Chan and Fair 1984, the AIChE Bubble-Tray Design Manual 1958,
/// Zuiderweg 1982), combined into the overall transfer units and the tray efficiency.
#include "columns/RateBased.h"
#include "engine/CompData.h"
#include "engine/formstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/TransportProps.h"
#include "engine/thermo/CompVector.h"
#include "engine/thermo/Enthalpy.h"
#include "forms/ReportOutput.h"
#include "services/internals/DowncomerLayout.h"
#include "services/internals/TrayTables.h"
#include "services/internals/ValveTrayHydraulics.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

/// The flooding chart of the rate-based column: capacity parameter [ft/s] by tray spacing [in]
/// and flow parameter, in logarithms.
TrayTable floodChart;

struct TrayLoads
{
    double WV = 0, WL = 0, rhoV = 0, rhoL = 0, sigma = 0;
};

/// The chart method: capacity parameter from the chart, corrected for surface tension.
bool flood_chart(const TrayLoads& t,
                 double spacing,
                 short passes,
                 double D,
                 const float* widths,
                 double* uFl,
                 TrayLayout& lay)
{
    if (!floodChart.loaded)
        return false;
    const double FP = t.WL / t.WV * std::sqrt(t.rhoV / t.rhoL);
    const double Csb = tray_table_lookup(floodChart, FP, spacing);
    const double Cs = Csb * std::pow(t.sigma / 20.0, 0.2);
    *uFl = Cs * std::sqrt((t.rhoL - t.rhoV) / t.rhoV);
    layTray(lay, D, passes, 0.12, widths);
    return true;
}

/// The capacity-factor method with the downcomer's limits.
void flood_valve_tray(const TrayLoads& t,
                      double TS,
                      double SF,
                      short passes,
                      double D,
                      const float* widths,
                      double* uFl,
                      TrayLayout& lay)
{
    if (!(TS > 0.0))
        TS = 24.0;
    if (!(SF > 0.0))
        SF = 1.0;
    const double dRho = t.rhoL - t.rhoV;
    const double QV = t.WV / t.rhoV / 3600.0;
    const double Vload = QV * std::sqrt(t.rhoV / dRho);
    const double GPM = t.WL / t.rhoL / 60.0 * 7.48;
    const double VD = tav::ballastDowncomerVelocity(dRho, TS, SF);
    const double CAF = tav::ballastCapacityFactor(t.rhoV, TS, SF);
    layTray(lay, D, passes, 0.12, widths);
    const double FPL = lay.FPL, AT = lay.AT, AA = lay.Aa;
    const double F1 = (Vload + GPM * FPL / 13000.0) / (AA * CAF);
    const double F2 = Vload / (0.78 * AT * CAF);
    double flood = std::max(F1, F2);
    const double AD = (AT - AA) / 2.0;
    const double g = std::clamp(std::pow(AD * VD / GPM, 0.6), 0.00001, 1.2);
    const double H = AA * CAF - AD * VD * FPL / 13000.0;
    const double F3 = std::pow(std::max(Vload / H / g, 1e-10), 0.625);
    if (g < 1.2 && F3 > flood)
        flood = F3;
    const double ua = t.WV / 3600.0 / t.rhoV / AA;
    *uFl = ua / flood;
}

} // namespace

void read_flood_data()
{
    std::string error;
    if (!read_tray_table(floodChart, "FLOOD.DAT", true, &error)) {
        dspmsg(" %s", error.c_str());
        newline();
    }
}

void free_flood_data()
{
    floodChart = TrayTable {};
}

bool flood_data_loaded()
{
    return floodChart.loaded;
}

void tray_flooding(short type,
                   const float* vapour,
                   const float* liquid,
                   double T,
                   double P,
                   double spacing,
                   short passes,
                   double systemFactor,
                   double diameterFt,
                   const float* widths,
                   double* uFlood,
                   double* activeArea,
                   double* weirLength,
                   double* flowPath)
{
    tav::CompVector v = tav::compVector(vapour, MaxComps), l = tav::compVector(liquid, MaxComps);
    TrayLoads t;
    t.WV = fmass(v.data());
    t.WL = fmass(l.data());
    double sv = 0, sl = 0;
    for (int i = 0; i < nc; ++i) {
        sv += v[std::size_t(i)];
        sl += l[std::size_t(i)];
    }
    tav::CompVector y = tav::compVector(), x = tav::compVector();
    for (int i = 0; i < nc; ++i) {
        y[std::size_t(i)] = sv > 0.0 ? float(v[std::size_t(i)] / sv) : 0.0f;
        x[std::size_t(i)] = sl > 0.0 ? float(l[std::size_t(i)] / sl) : 0.0f;
    }
    float rho = 0;
    vdense(y.data(), T, P, &rho);
    t.rhoV = rho;
    t.rhoL = mt_liquid_density(x.data(), T, P);
    t.sigma = mt_surface_tension(x.data(), T, P);
    TrayLayout lay;
    *uFlood = 0.0;
    if (type > 1) {
        // Without the chart nothing is rated: the flooding velocity stays 0.
        if (!flood_chart(t, spacing, passes, diameterFt, widths, uFlood, lay))
            return;
    } else {
        flood_valve_tray(t, spacing, systemFactor, passes, diameterFt, widths, uFlood, lay);
    }
    *activeArea = lay.Aa;
    *weirLength = lay.Lw;
    *flowPath = lay.FPL;
}

TrayTransferUnits tray_transfer_units(const RateStage& s,
                                      double Aa,
                                      double hw,
                                      double lw,
                                      double uFl,
                                      double ZL,
                                      const RateTrayData& t)
{
    TrayTransferUnits u;
    const std::size_t m = std::size_t(nc * nc);
    u.NV.assign(m, 0.0);
    u.NL.assign(m, 0.0);
    const double ua = s.V * s.MWV / (Aa * s.rhoV);
    const double F = ua * std::sqrt(s.rhoV);
    const double QL = s.L * s.MWL / s.rhoL;
    const double nuV = s.muV / s.rhoV;
    const double f = std::min(ua / uFl, 1.186);
    // Bennett's froth density and clear liquid height.
    const double phi =
        std::exp(-12.55 * std::pow(ua * std::sqrt(s.rhoV / (s.rhoL - s.rhoV)), 0.91));
    const double CB = 0.5 + 0.438 * std::exp(-137.8 * hw);
    double hL = phi * (hw + CB * std::pow(QL / (lw * phi), 0.67));
    const double hf = hL / phi;
    const double tV = (1.0 - phi) * hf / ua;
    auto pairs = [&](auto&& g) {
        for (int i = 0; i < nc; ++i)
            for (int j = i + 1; j < nc; ++j) {
                g(std::size_t(i * nc + j));
                u.NV[std::size_t(j * nc + i)] = u.NV[std::size_t(i * nc + j)];
                u.NL[std::size_t(j * nc + i)] = u.NL[std::size_t(i * nc + j)];
            }
    };
    const double ff = std::max(f, 0.594);
    if (t.correlation == 0 || t.correlation == 1) {
        const double tL = lw * ZL * hL / QL;
        pairs([&](std::size_t e) {
            if (t.correlation == 0)
                u.NV[e] = ff * (10300.0 - 8670.0 * ff) * tV / std::sqrt(hL) * std::sqrt(s.DV[e]);
            else
                u.NV[e] =
                    (0.776 + 4.57 * hw - 0.238 * F + 104.8 * QL / lw) / std::sqrt(nuV / s.DV[e]);
            u.NL[e] = 19700.0 * (0.4 * F + 0.17) * tL * std::sqrt(s.DL[e]);
        });
    } else {
        const double kV = std::max(0.13 / s.rhoV - 0.065 / (s.rhoV * s.rhoV), 1e-20);
        const double FP = (s.L * s.MWL) / (s.V * s.MWV) * std::sqrt(s.rhoV / s.rhoL);
        const double b = lw / Aa;
        hL = 0.6 * std::sqrt(hw) * std::pow(t.holePitch * FP / b, 0.25);
        const double group = s.rhoV * ua * ua * hL * FP / s.sigma;
        const double ahf = 3.0 * b * hL >= FP
                               ? 40.0 / std::pow(t.holeArea, 0.3) * std::pow(group, 0.37)
                               : 43.0 / std::pow(t.holeArea, 0.3) * std::pow(group, 0.53);
        pairs([&](std::size_t e) {
            u.NV[e] = ahf / ua * kV;
            u.NL[e] = ahf * ZL / (QL / lw) * 0.024 * std::pow(s.DL[e], 0.25);
        });
    }
    u.ua = ua;
    u.flooding = t.correlation == 0 ? ff : ua / uFl;
    u.hL = hL;
    return u;
}

void mt_tray_transfer(double,
                      double Aa,
                      double hw,
                      double lw,
                      double uFl,
                      double ZL,
                      const RateTrayData& t,
                      const float* vapour,
                      const float* liquid,
                      double T,
                      double P,
                      double* Emv,
                      double* yout)
{
    for (int i = 0; i < nc; ++i)
        Emv[i] = 1.0;
    RateStage s;
    if (!mt_stage_properties(vapour, liquid, T, P, s))
        return;
    const TrayTransferUnits u = tray_transfer_units(s, Aa, hw, lw, uFl, ZL, t);
    const int n = nc - 1;
    if (mt_print) {
        print_matrix(u.NV.data(), nc, nc, "Nv Matrix", "Nv", 0, 1.0);
        print_matrix(u.NL.data(), nc, nc, "Nl Matrix", "Nl", 0, 1.0);
        prnmsg(3283, int(maxy_pos) + 1, tav::componentName(maxy_pos).c_str());
        newline();
        print_matrix(s.M.data(), n, n, "M Matrix", "M", 0, 1.0);
    }
    const std::size_t m = std::size_t(n * n);
    const std::vector<double> inv = mt_overall_inverse(s, u.NV.data(), u.NL.data(), s.V / s.L);
    std::vector<double> Nov(m, 0), A(m, 0);
    for (std::size_t e = 0; e < m; ++e)
        A[e] = s.V / s.L * s.M[e];
    Inv_M(inv.data(), n, Nov.data());
    tray_efficiency(t.liquidModel, s.x.data(), s.y.data(), s.K.data(), Nov, A, Emv, yout);
}
