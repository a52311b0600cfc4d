// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Log-mean temperature difference and the multi-pass correction factor of the exchanger.
#include "engine/EngineMessages.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "unitops/heatex.h"

#include <cmath>
#include <optional>
#include <utility>

short HTXR_type = 0;

namespace {

/// Status of an exchanger whose temperatures give no log-mean difference.
constexpr float NoLmtd = -667.0f;
/// The correction factor taken when the formula has no valid result.
constexpr double NoCorrection = 0.5;

/// Correction factor of a 1-2n shell arrangement in n shells in series (the R-P formula); none
/// where the ends lie past what the shells can reach at any area.
std::optional<double> correction(double R, double P, double N)
{
    const double S = std::sqrt(R * R + 1.0);
    if (std::abs(R - 1.0) >= 0.001) {
        if (P == 1.0)
            return std::nullopt;
        const double W = (P * R - 1.0) / (P - 1.0);
        if (W <= 0.0)
            return std::nullopt;
        const double X = std::pow(W, 1.0 / N);
        const double P1 = (1.0 - X) / (R - X);
        const double D = (2.0 / P1 - 1.0 - R + S) / (2.0 / P1 - 1.0 - R - S);
        const double E = (1.0 - P1) / (1.0 - R * P1);
        if (D > 0.0 && E > 0.0)
            return S / (R - 1.0) * std::log(E) / std::log(D);
        return std::nullopt;
    }
    const double P1 = P / (N - P * (N - 1.0));
    if (P1 >= 1.0)
        return std::nullopt;
    // The limit form at R = 1 keeps its rounded root of two.
    const double D = (2.0 / P1 - 2.0 + 1.4142) / (2.0 / P1 - 2.0 - 1.4142);
    if (D >= 0.0)
        return S * P1 / ((1.0 - P1) * std::log(D));
    return std::nullopt;
}

/// R and P of the ends of a counter-current exchanger, the hotter inlet's stream the shell
/// side's reference; none where a stream does not change temperature (the correction is 1).
std::optional<std::pair<double, double>>
endRatios(double t1_in, double t1_out, double t2_in, double t2_out)
{
    if (t1_in > t2_in) {
        if (t2_out == t2_in || t1_in == t2_in)
            return std::nullopt;
        return std::make_pair((t1_in - t1_out) / (t2_out - t2_in),
                              (t2_out - t2_in) / (t1_in - t2_in));
    }
    if (t1_out == t1_in || t2_in == t1_in)
        return std::nullopt;
    return std::make_pair((t2_in - t2_out) / (t1_out - t1_in), (t1_out - t1_in) / (t2_in - t1_in));
}

} // namespace

short heatex_cocurrent_lmtd(
    double t1_in, double t1_out, double t2_in, double t2_out, float* LMTD, float* F)
{
    *F = 1.0f;
    double h, g;
    if (t1_in > t2_in) {
        h = t1_in - t2_in;
        g = t1_out - t2_out;
    } else {
        h = t2_in - t1_in;
        g = t2_out - t1_out;
    }
    double lmtd;
    if (std::abs(g - h) < 1e-5)
        lmtd = h;
    else if (g >= 1e-5 && h >= 1e-5)
        lmtd = (g - h) / std::log(g / h);
    else {
        *LMTD = 0.001f;
        uspec[0] = NoLmtd;
        return 1;
    }
    if (lmtd < 0.0) {
        *LMTD = 0.001f;
        uspec[0] = NoLmtd;
        return 1;
    }
    *LMTD = float(lmtd);
    return 0;
}

void ftcorr(double n_shells,
            double shell_factor,
            double tube_passes,
            double t1_in,
            double t1_out,
            double t2_in,
            double t2_out,
            float* F,
            float* LMTD)
{
    // The previous engine has no co-current form.
    const bool previous = tav::previousEngineRules();
    if (HTXR_type == 2 && !previous) {
        (void)heatex_cocurrent_lmtd(t1_in, t1_out, t2_in, t2_out, LMTD, F);
        return;
    }
    const bool oneHot = t1_in > t2_in;
    const double dA = oneHot ? t1_in - t2_out : t2_in - t1_out;
    const double dB = oneHot ? t1_out - t2_in : t2_out - t1_in;
    double lmtd;
    if (dA < 1e-5 || dB < 1e-5)
        lmtd = 0.001;
    else if (std::abs(dA - dB) < 1e-5)
        lmtd = dA;
    else
        lmtd = (dB - dA) / std::log(dB / dA);
    if (HTXR_type == 1)
        lmtd = std::abs(t1_out - t2_out);
    if (lmtd <= 0.0) {
        // The previous engine shows the message and leaves the unit's status alone.
        if (previous)
            prnmsg(short(-NoLmtd));
        else
            uspec[0] = NoLmtd;
        *F = 1.0f;
        *LMTD = 0.001f;
        return;
    }
    double f = 1.0;
    const auto ratios = endRatios(t1_in, t1_out, t2_in, t2_out);
    if (tube_passes > 1.0 && ratios)
        f = correction(ratios->first, ratios->second, n_shells * shell_factor)
                .value_or(NoCorrection);
    *F = float(f);
    *LMTD = float(lmtd);
}

bool heatex_correction_reached(double n_shells,
                               double shell_factor,
                               double tube_passes,
                               double t1_in,
                               double t1_out,
                               double t2_in,
                               double t2_out,
                               double slack)
{
    if (tube_passes <= 1.0)
        return true;
    const auto ratios = endRatios(t1_in, t1_out, t2_in, t2_out);
    return !ratios || correction(ratios->first, ratios->second, n_shells * shell_factor) ||
           (slack > 0.0 &&
            correction(ratios->first, ratios->second * (1.0 - slack), n_shells * shell_factor));
}
