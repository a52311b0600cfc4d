// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Direct-contact dryer.
#include "unitops/dryer.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/flash/hspflash.h"
#include "engine/props/MixtureMass.h"
#include "engine/psdrecs.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "unitops/OutletFlash.h"
#include "unitops/SolidsCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace tav::solids;

namespace {

/// The wet solid holds no solid or non-volatile material.
constexpr short NoDryMaterial = 533;
/// Liquid condenses in the outlet gas.
constexpr short GasCondenses = 534;
/// No positive gas flow meets the outlet gas moisture.
constexpr short GasMoistureUnreachable = 638;
/// The outlet gas is colder than the product.
constexpr short GasColderThanProduct = 3587;
/// No temperature of the outlet gas carries its enthalpy.
constexpr short GasStateNotFound = 664;
/// The outlet gas leaves above both inlets with no heat added.
constexpr short GasAboveItsFeeds = 6266;
/// The product's liquid moisture would boil at the product's state.
constexpr short ProductMoistureBoils = 6263;
/// How far [R] the outlet gas may lie above its hottest inlet: the temperature the judgement of
/// every unit resolves.
constexpr double GasRiseTolerance = 0.05;

void fail(short code, float status)
{
    prnmsg(code);
    newline();
    uspec[0] = status;
}

bool isSolid(int i)
{
    for (int j = 0; j < solidCount(); ++j)
        if (position(j) == i)
            return true;
    return false;
}

double molecularWeightOf(int i)
{
    return i >= 0 && i < nc && cmp[i] != nullptr && cmp[i]->mw > 0.0f ? double(cmp[i]->mw) : 1.0;
}

/// The warnings each dryer (by id) said in its last calculation that did not fail.
std::map<int, std::vector<std::string>>& saidWarnings()
{
    static std::map<int, std::vector<std::string>> said;
    return said;
}

/// The warnings of one calculation of a dryer: they describe its outlets and the inputs they
/// used, so they are said only when the calculation gives outlets. A failed calculation (whose
/// inlets and inputs the run puts back as given) drops those its earlier ones said: its own
/// failure is the run's word on the unit.
class DryerWarnings
{
public:
    explicit DryerWarnings(int id)
        : m_id(id)
    {}
    DryerWarnings(const DryerWarnings&) = delete;
    DryerWarnings& operator=(const DryerWarnings&) = delete;
    ~DryerWarnings()
    {
        std::vector<std::string>& said = saidWarnings()[m_id];
        if (tav::isErrorStatus(int(uspec[0]))) {
            for (const std::string& text : said)
                tav::dropRunWarning(text);
            said.clear();
            return;
        }
        for (const std::string& text : m_pending) {
            tav::noteRunWarning(text);
            if (std::find(said.begin(), said.end(), text) == said.end())
                said.push_back(text);
        }
    }
    void add(const std::string& text) { m_pending.push_back(text); }

private:
    int m_id;
    std::vector<std::string> m_pending;
};

} // namespace

void dryer()
{
    if (!sinp || !sout || !spsd || nsin < 2 || nsout < 2)
        return;
    DryerWarnings warnings {int(uspec[1])};
    const int n = std::clamp<int>(nc, 0, 200);
    const int moisture = uspec[8] > 0.0f ? int(uspec[8]) - 1 : int(posit.p62);
    const double testT = uspec[5] > 0.0f ? double(uspec[5]) : double(sinp->temp[0]);
    std::vector<bool> volatileComp(std::size_t(n), false);
    for (int i = 0; i < n; ++i)
        volatileComp[std::size_t(i)] = !isSolid(i) && vp(short(i), testT) >= 0.001f;

    // The wet solid's liquid, its moisture mass and the dry base (solids and non-volatiles).
    const std::vector<float> liquid = fluidOf(sinp->comp[1]);
    const double Mw = moisture >= 0 && moisture < n
                          ? liquid[std::size_t(moisture)] * molecularWeightOf(moisture)
                          : 0.0;
    std::vector<float> product(200, 0.0f);
    for (int i = 0; i < n; ++i)
        if (!volatileComp[std::size_t(i)])
            product[std::size_t(i)] = sinp->comp[1][i];
    double Md = fmass(product.data());
    if (!(Md > 0.0)) {
        // The dryer takes its drying gas as its first inlet and its wet solid as its second: the
        // error names the order, and the first inlet where that one holds the solid.
        bool solidInGas = false;
        for (int i = 0; i < n; ++i)
            solidInGas = solidInGas || (!volatileComp[std::size_t(i)] && sinp->comp[0][i] > 0.0f);
        const std::string where = solidInGas ? ", which its first inlet (stream " +
                                                   std::to_string(int(sinp->id[0])) + ") brings"
                                             : std::string();
        char text[400];
        std::snprintf(
            text, sizeof text,
            "Error: dryer %d: its second inlet (stream %d), the wet solid, holds no solid "
            "or non-volatile material%s; its first inlet is the drying gas, its second "
            "the wet solid; not calculated.",
            int(uspec[1]), int(sinp->id[1]), where.c_str());
        tav::uop::failUnit(text, NoDryMaterial);
        return;
    }
    const double x = std::clamp(double(uspec[3]), 0.0, 0.999999);
    // The product keeps at most the moisture it brings (the gas gives none of its own to the
    // solid): a final moisture above the wet solid's leaves it undried, and the run says so with
    // the moisture the product leaves with, which the record then holds (the one printed).
    if (Md * x / (1.0 - x) > Mw * (1.0 + 1e-6) + 1e-12) {
        char text[300];
        std::snprintf(text, sizeof text,
                      "Warning: dryer %d: the final moisture asked (parameter 3), %.6g, is above "
                      "the wet solid's own, %.6g: a dryer does not wet its solid; the product "
                      "leaves with %.6g.",
                      int(uspec[1]), x, Mw / (Mw + Md), Mw / (Mw + Md));
        warnings.add(text);
        uspec[3] = float(Mw / (Mw + Md));
    }
    const double R = std::min(Md * x / (1.0 - x), Mw);
    if (Mw > 0.0)
        for (int i = 0; i < n; ++i)
            if (volatileComp[std::size_t(i)])
                product[std::size_t(i)] = float(R * liquid[std::size_t(i)] / Mw);

    // Mode 0: the gas flow whose outlet moisture fraction is element 4.
    if (int(uspec[2]) == 0) {
        float gas[200];
        std::copy_n(sinp->comp[0], 200, gas);
        const double G = fmass(gas);
        const double y =
            G > 0.0 && moisture >= 0 ? molecularWeightOf(moisture) * gas[moisture] / G : 0.0;
        const double V = Mw - R;
        const double target = uspec[4];
        const double denominator = G * y - G * target;
        const double f = denominator != 0.0 ? (V * target - V) / denominator : 0.0;
        if (!(f > 0.0)) {
            fail(GasMoistureUnreachable, -float(GasMoistureUnreachable));
            // Where the wet solid gives no moisture to the gas, the final moisture asked is why.
            if (!(V > 1e-9 * std::max(Mw, 1.0))) {
                char text[300];
                std::snprintf(text, sizeof text,
                              "Error: dryer %d (mode 0): its wet solid gives the gas no moisture: "
                              "the final moisture asked (parameter 3), %.6g, is not below the "
                              "wet solid's own, %.6g; no gas flow gives the outlet gas moisture "
                              "(parameter 4); not calculated.",
                              int(uspec[1]), x, Mw / (Mw + Md));
                tav::host().printMessage(text);
                tav::noteRunWarning(text);
            }
        } else if (tav::uop::refuseScalingAnOutlet("dryer " + std::to_string(int(uspec[1])) +
                                                       " (mode 0)",
                                                   0, sinp->flow[0], sinp->flow[0] * f,
                                                   "the flow that gives the outlet gas moisture of "
                                                   "parameter 4")) {
            emptyOutlets();
            return;
        } else {
            // The gas inlet the user gave is replaced by the flow found: the run says so.
            if (std::fabs(f - 1.0) > 1e-6)
                warnings.add("Warning: dryer " + std::to_string(int(uspec[1])) +
                             " (mode 0): its gas inlet, stream " +
                             std::to_string(int(sinp->id[0])) + ", is taken from " +
                             tav::jobUnitText(sinp->flow[0], 1, 6) + " to " +
                             tav::jobUnitText(sinp->flow[0] * f, 1, 6) +
                             ", the flow that gives the outlet gas moisture of parameter 4; "
                             "the stream keeps the flow found.");
            for (int i = 0; i < 200; ++i)
                sinp->comp[0][i] = float(sinp->comp[0][i] * f);
            sinp->flow[0] = float(sinp->flow[0] * f);
            sinp->enth[0] = float(sinp->enth[0] * f);
            sinp->flow_spec[0] = 2;
        }
    }

    // The product.
    // The gas and the wet solid meet in the dryer: its outlets leave at the lower of their
    // pressures (of a feed that carries flow) less the drop, as no machine raises the other.
    double feedP = sinp->pres[0];
    if (sinp->flow[1] > 0.0f && sinp->pres[1] > 0.0f &&
        (!(sinp->flow[0] > 0.0f) || sinp->pres[1] < sinp->pres[0]))
        feedP = sinp->pres[1];
    if (failDropAboveInlet("dryer", uspec[7], feedP, "parameter 7"))
        return;
    double P = feedP - uspec[7];
    if (!(P > 0.0))
        P = 1.0e-8;
    const double Tp = uspec[5] > 0.0f ? double(uspec[5]) : double(sinp->temp[1]);
    // The product's moisture leaves as liquid: it must not boil at the product's temperature and
    // pressure (its partial pressure over the product's liquid, by the job's vapour pressure, at
    // most the pressure).
    if (moisture >= 0 && moisture < n && product[std::size_t(moisture)] > 0.0f) {
        double liquidMoles = 0.0;
        for (int i = 0; i < n; ++i)
            if (!isSolid(i))
                liquidMoles += product[std::size_t(i)];
        const double share = liquidMoles > 0.0 ? product[std::size_t(moisture)] / liquidMoles : 0.0;
        const double pSat = double(vp(short(moisture), Tp));
        if (share * pSat > P * (1.0 + 1e-6)) {
            // The moisture's boiling point at the product's pressure, by bisection of its vapour
            // pressure (rising with temperature).
            double lo = 1.0, hi = Tp;
            for (int k = 0; k < 100 && hi - lo > 1e-4; ++k) {
                const double mid = 0.5 * (lo + hi);
                (double(vp(short(moisture), mid)) > P ? hi : lo) = mid;
            }
            char text[500];
            std::snprintf(text, sizeof text,
                          "Error: dryer %d: its product at %s and %s cannot hold its moisture as "
                          "liquid: the moisture boils there at %s (its partial pressure %s is "
                          "above the pressure); not calculated.",
                          int(uspec[1]), tav::jobUnitText(Tp, 2, 6).c_str(),
                          tav::jobUnitText(P, 4, 6).c_str(),
                          tav::jobUnitText(0.5 * (lo + hi), 2, 6).c_str(),
                          tav::jobUnitText(share * pSat, 4, 6).c_str());
            tav::uop::failUnit(text, ProductMoistureBoils);
            return;
        }
    }
    std::copy_n(product.data(), 200, sout->comp[1]);
    double total = 0.0;
    for (int i = 0; i < n; ++i)
        total += product[std::size_t(i)];
    sout->flow[1] = float(total);
    sout->temp[1] = float(Tp);
    sout->pres[1] = float(P);
    sout->vfrac[1] = 0.0f;
    // The product's enthalpy: the wet solid's less the change from the wet solid at its state to
    // the product at its state, both as liquid by one model, so that the product stands on the
    // footing of the inlet's enthalpy (solids included). That change (the moisture given off,
    // the solid's sensible heat) is what the gas takes, kept in double: a large solid's stored
    // single-precision enthalpy rounds by more than a small gas moves.
    double solidGives = 0.0;
    {
        std::vector<float> wet(sinp->comp[1], sinp->comp[1] + 200);
        float h = 0.0f;
        const double Hwet = enthalpy(wet.data(), sinp->temp[1], sinp->pres[1], 0, &h);
        const double Hproduct = total > 0.0 ? enthalpy(sout->comp[1], Tp, P, 0, &h) : 0.0;
        solidGives = Hwet - Hproduct;
        sout->enth[1] = float(double(sinp->enth[1]) - solidGives);
    }

    // The outlet gas at the enthalpy that closes the balance.
    double gasTotal = 0.0;
    for (int i = 0; i < 200; ++i) {
        sout->comp[0][i] = i < n ? float(std::max(0.0, double(sinp->comp[0][i]) + sinp->comp[1][i] -
                                                           sout->comp[1][i]))
                                 : 0.0f;
        gasTotal += sout->comp[0][i];
    }
    sout->flow[0] = float(gasTotal);
    const double H = double(sinp->enth[0]) + double(uspec[6]) + solidGives;
    std::vector<float> feed(sout->comp[0], sout->comp[0] + 200), Vv(200), L(200), K(200),
        species(200);
    float Vt = 0, Lt = 0, T = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
    const short flashed = MDL_hspflash(feed.data(), P, H, 0, sinp->temp[0], Vv.data(), L.data(),
                                       &Vt, &Lt, &T, &Hv, &Hl, &Ht, K.data(), &vf, species.data());
    sout->temp[0] = T;
    sout->pres[0] = float(P);
    sout->vfrac[0] = vf;
    sout->enth[0] = float(H);

    // A flash that found no temperature for the gas's enthalpy leaves no state to check.
    if (flashed != 0 && !(uspec[0] < 0.0f))
        fail(GasStateNotFound, -float(GasStateNotFound));
    if (vf < 0.99999f)
        fail(GasCondenses, -float(GasCondenses));
    // Without heat added the gas takes its heat from the solid, and heat runs from hot to cold:
    // no gas leaves above both its own inlet and the wet solid.
    const double hottest = std::max(double(sinp->temp[0]), double(sinp->temp[1]));
    if (flashed == 0 && !(uspec[6] > 0.0f) && double(T) > hottest + GasRiseTolerance &&
        !(uspec[0] < 0.0f)) {
        char text[400];
        std::snprintf(text, sizeof text,
                      "Error: dryer %d: with no heat added (parameter 6) its outlet gas would "
                      "leave at %s, above both its gas inlet (stream %d, %s) and its wet solid "
                      "(stream %d, %s): heat runs from hot to cold; not calculated.",
                      int(uspec[1]), tav::jobUnitText(T, 2, 6).c_str(), int(sinp->id[0]),
                      tav::jobUnitText(sinp->temp[0], 2, 6).c_str(), int(sinp->id[1]),
                      tav::jobUnitText(sinp->temp[1], 2, 6).c_str());
        tav::uop::failUnit(text, GasAboveItsFeeds);
        return;
    }
    // A gas colder than the product is a warning; it never hides an error found before. The
    // previous engine does not check it.
    if (T < Tp && !tav::previousEngineRules())
        fail(GasColderThanProduct, uspec[0] < 0.0f ? uspec[0] : float(GasColderThanProduct));

    // The solids of the wet solid stay with the product, those of the gas with the gas, each with
    // the distributions they came with.
    GradeTable grade(std::size_t(solidCount()), std::vector<double>(std::size_t(cutCount()), 1.0));
    for (int j = 0; j < solidCount(); ++j) {
        float* gasRow = outletRow(0, j);
        float* productRow = outletRow(1, j);
        const bool dusty = solidMass(sinp->comp[0], j) > 0.0;
        for (int c = 0; c < cutCount(); ++c) {
            if (gasRow)
                gasRow[c] = dusty ? float(inletShare(0, j, c)) : 0.0f;
            if (productRow)
                productRow[c] = float(inletShare(1, j, c));
        }
    }
    if (cutCount() > 0)
        printGradeEfficiencies(grade);
}
