// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Crusher and grinder; screen.
#include "unitops/sizing.h"

#include "engine/formstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/psdrecs.h"
#include "engine/runsummary.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/network/StreamUtilities.h"
#include "unitops/SolidsCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

using namespace tav::solids;

namespace {

/// Inches per micron.
constexpr double InchPerMicron = 1.0e-6 * 39.37;
/// The outlets' temperature that closes the heat balance was not found.
constexpr short OutletStateNotFound = 664;

/// Product 80 per cent passing size [in] and distribution exponent of the machine type.
void productSize(double& P80, double& n)
{
    switch (int(uspec[2])) {
    case 1: {
        const double css = uspec[4];
        P80 = css > 0.0 ? 1.1 * std::log10(10.0 * css) - 0.087 : 0.0;
        if (!(P80 > 0.0))
            P80 = css;
        n = 0.85;
        return;
    }
    case 2:
        P80 = 1.2 * std::pow(std::max(0.0f, uspec[5]), 0.9);
        n = 1.05;
        return;
    case 3:
        P80 = uspec[8];
        n = uspec[9];
        return;
    default:
        P80 = 0.85 * uspec[3];
        n = 0.85;
        return;
    }
}

/// The 80 per cent passing size [microns] of solid j's feed distribution: interpolated in the
/// cumulative per cent, or the largest size when more than 80 per cent lies in the largest
/// class.
double feedF80(int j)
{
    const int cuts = cutCount();
    std::vector<float> C(std::size_t(cuts), 0.0f);
    for (int k = cuts - 1; k >= 0; --k) {
        const double above = k == cuts - 1 ? 100.0 : double(C[std::size_t(k + 1)]);
        C[std::size_t(k)] = float(std::clamp(above - 100.0 * inletShare(0, j, k), 1.0e-8, 100.0));
    }
    if (C[std::size_t(cuts - 1)] < 20.0f)
        return psize[cuts - 1];
    // Empty classes leave the cumulative flat: it rises again only beyond the largest size of
    // such a stretch, which alone stands for it, so that the fit sees rising per cents. Where it
    // is flat at 100 per cent nothing lies above its first size, which stands for the stretch:
    // the empty classes above a feed's largest particles make it no coarser.
    std::vector<float> passing, sizes;
    for (int k = 0; k < cuts; ++k) {
        if (passing.empty() || C[std::size_t(k)] > passing.back()) {
            passing.push_back(C[std::size_t(k)]);
            sizes.push_back(psize[k]);
        } else if (passing.back() < 100.0f) {
            sizes.back() = psize[k];
        }
    }
    float F80 = psize[cuts - 1];
    if (passing.size() >= 2)
        quafit(80.0, &F80, short(passing.size()), passing.data(), sizes.data());
    // Less than 80 per cent lies below the largest size: the 80 per cent size is not below it.
    if (C[std::size_t(cuts - 1)] < 80.0f)
        F80 = std::max(F80, psize[cuts - 1]);
    return F80;
}

} // namespace

void crusher()
{
    if (!sinp || !sout || !spsd || nsout < 1 || refuseFurtherInlets("crusher"))
        return;
    const double M = totalSolidMass(sinp->comp[0]);
    double P80 = 0.0, n = 0.0;
    productSize(P80, n);
    uspec[7] = 0.0f;
    const int cuts = cutCount();
    for (int j = 0; j < solidCount() && cuts > 0; ++j) {
        float* out = outletRow(0, j);
        if (out == nullptr)
            continue;
        const double m = solidMass(sinp->comp[0], j);
        const double F80 = feedF80(j) * InchPerMicron;
        if (P80 > F80 || !(P80 > 0.0)) {
            for (int k = 0; k < cuts; ++k)
                out[k] = float(inletShare(0, j, k));
            // No machine makes a solid coarser: the product size printed is not the one the
            // solid leaves with, and the run's warnings say so.
            if (P80 > F80 && m > 0.0) {
                char text[240];
                std::snprintf(text, sizeof text,
                              "Warning: crusher %d: the feed of %s is already finer (F80 "
                              "%.4g in) than the product size asked (P80 %.4g in): it passes "
                              "unreduced, its product size that of its feed.",
                              int(uspec[1]), tav::componentName(isolid[j] - 1).c_str(), F80, P80);
                tav::notePassWarning(text);
            }
            continue;
        }
        std::vector<double> Y(std::size_t(cuts), 0.0);
        for (int k = 0; k < cuts; ++k)
            Y[std::size_t(k)] =
                std::clamp(80.0 * std::pow(psize[k] * InchPerMicron / P80, n), 1.0e-15, 100.0);
        // Class k holds the sizes from its own to the next class's, as the feed's cumulative
        // above reads it; the finest class holds everything below the next size too, the
        // largest everything above its own, so that the product's passing at each size of the
        // grid is the law's whatever the grid, and no mass is dropped and made up by scaling (a
        // product finer than the second size lies wholly in the finest class).
        for (int k = 0; k < cuts; ++k)
            out[k] = float((k == cuts - 1 ? 100.0 : Y[std::size_t(k + 1)]) -
                           (k == 0 ? 0.0 : Y[std::size_t(k)]));
        // Bond's law: kW = 0.3162 short tons/h x work index x (1/sqrt(P80) - 1/sqrt(F80)), mm.
        const double kW = 0.3162 * (m / 2000.0) * uspec[6] *
                          (1.0 / std::sqrt(25.4 * P80) - 1.0 / std::sqrt(25.4 * F80));
        uspec[7] += float(kW * 1000.0 * 3.412);
        float total = 0.0f;
        normalize(out, cuts, out, &total);
    }
    uspec[10] = float(M);
    scopy(1, 1, 1.0);
    // The solids' enthalpies do not follow their temperature, so the product cannot be warmed
    // by its share of the power: the machine is taken to give its power away as heat, and the
    // run says so beside the power it prints.
    if (uspec[7] > 0.0f) {
        char text[240];
        std::snprintf(text, sizeof text,
                      "Warning: crusher %d: its power %.6g kW is taken as heat the machine gives "
                      "away; its product leaves with its feed's enthalpy and temperature.",
                      int(uspec[1]), double(uspec[7]) / 3412.14);
        tav::notePassWarning(text);
    }
}

namespace {

/// Retained fraction of the screen at size d.
double retained(double d, double cut, double A)
{
    double r = 1.0;
    if (int(uspec[2]) == 1) {
        // The table's rows in any order: the curve is read along rising sizes.
        std::vector<std::pair<float, float>> rows;
        for (int i = 0; i < 20; ++i)
            if (uspec[11 + i] > 0.0f)
                rows.emplace_back(uspec[11 + i], uspec[31 + i]);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<float> sizes, fractions;
        for (const auto& [size, fraction] : rows) {
            sizes.push_back(size);
            fractions.push_back(fraction);
        }
        if (sizes.size() >= 2)
            r = tableShare(d, sizes, fractions);
    } else if (d < cut) {
        // In double precision: a retained share a ten-millionth below 1 keeps its digits.
        r = std::exp(-std::clamp(A * (1.0 - d / cut), -20.0, 20.0));
    }
    return std::clamp(r, 1.0e-30, 1.0);
}

} // namespace

void scre()
{
    if (!sinp || !sout || !spsd || nsout < 2 || refuseFurtherInlets("screen"))
        return;
    const std::vector<float> liquid = fluidOf(sinp->comp[0]);
    std::vector<float> x(liquid);
    const double L = fmass(x.data());
    const double S = std::max(totalSolidMass(sinp->comp[0]), 1.0e-15);
    const double cut = uspec[3] > 0.0f ? double(uspec[3]) : 1.0e-5;
    // The sharpness shapes the model's curve only: a table (curve 1) does not read it.
    if (int(uspec[2]) != 1)
        defaultInput("screen", 4, 10.0, "the sharpness");
    const double A = uspec[4];

    GradeTable grade(std::size_t(solidCount()), std::vector<double>(std::size_t(cutCount()), 0.0));
    double R = 0.0, fineFeed = 0.0, finePassing = 0.0;
    for (int j = 0; j < solidCount(); ++j) {
        const double m = solidMass(sinp->comp[0], j);
        float* over = outletRow(0, j);
        float* under = outletRow(1, j);
        if (!over || !under)
            continue;
        for (int k = 0; k < cutCount(); ++k) {
            const double d = psize[k];
            const double r = retained(d, cut, A);
            grade[std::size_t(j)][std::size_t(k)] = r;
            const double feed = m * inletShare(0, j, k);
            over[k] = float(std::max(0.0, feed * r));
            under[k] = float(feed * (1.0 - r));
            R += over[k];
            if (d < cut) {
                fineFeed += feed;
                finePassing += under[k];
            }
        }
    }
    // The liquid with the oversize: a given share, or in the feed's liquid-to-solid ratio.
    double f = uspec[5];
    if (!(f > 0.0)) {
        const double w = L / (L + S);
        f = w < 1.0 && L > 0.0 ? w * R / (1.0 - w) / L : 0.0;
    }
    f = std::clamp(f, 0.0, 1.0);
    std::vector<double> toUndersize(200, 0.0);
    for (int i = 0; i < 200; ++i)
        toUndersize[std::size_t(i)] = (1.0 - f) * liquid[std::size_t(i)];
    for (int j = 0; j < solidCount(); ++j)
        if (const int pos = position(j); pos >= 0)
            toUndersize[std::size_t(pos)] = collectedFlow(j, sinp->comp[0][pos]);
        else
            normaliseOutlets(j);
    splitInletFlows(toUndersize);
    if (cutCount() > 0)
        printGradeEfficiencies(grade);

    const double P = std::max(1.0e-6, double(sinp->pres[0]) - uspec[6]);
    const bool vapour = sinp->vfrac[0] >= 1.0f;
    if (!adiabaticOutlets(P, sinp->enth[0], sinp->temp[0], vapour)) {
        prnmsg(OutletStateNotFound);
        newline();
        uspec[0] = -float(OutletStateNotFound);
    }
    if (!(sout->flow[1] > 0.0f))
        sout->vfrac[1] = vapour ? 1.0f : 0.0f;
    uspec[7] = cut > 1.0e-5 && fineFeed > 0.0 ? float(finePassing / fineFeed) : 0.0f;
}
