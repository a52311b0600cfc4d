// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The interaction-parameter fit of the ESD and SAFT add-ons: one kij of a pair fitted to
/// isothermal or isobaric equilibrium points by a golden-section search on the K values, shown
/// as an XY plot and stored in the first component's property records. Shared by both add-ons
/// through a description of what differs.
#pragma once

#include "basekit/DocHelpers.h"
#include "basekit/NkObArray.h"
#include "basekit/NkVector.h"
#include "basekit/Nkbip.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPData.h"
#include "compdb/PPDataBase.h"
#include "engine/EngUnits.h"
#include "engine/thermo/GoldenSection.h"
#include "platform/Host.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/viewframe4/NkXYDoc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace vq4::eosfit {

/// What differs between the add-ons' kij fits.
struct PairFitRules
{
    const char* modelName; ///< "ESD" or "SAFT", in the title
    unsigned recordKind;   ///< 118 (ESD) or 119 (SAFT)
    bool esdChecks;        ///< the 100 K limit, the near-zero points and the 1e-5 terms
};

/// The fitted kij and the average K errors [%] of the two model components.
struct PairFitResult
{
    double kij = 0.0, error1 = 0.0, error2 = 0.0;
};

/// Fits, plots and stores kij of compID1 (data1) with compID2 (data2) from the points T [R],
/// P [psia], x1, y1 (fractions of component 1). Returns 1 when kij was stored, 0 when refused.
template <class Model>
int runPairRegression(const PairFitRules& rules,
                      void (*prepare)(Model&),
                      NkCOMPDBArray* data1,
                      const NkCOMPDBArray* data2,
                      const NkVector* T,
                      const NkVector* P,
                      const NkVector* x1,
                      const NkVector* y1,
                      unsigned compID1,
                      unsigned compID2,
                      PairFitResult* out = nullptr)
{
    if (!data1 || !data2 || !T || !P || !x1 || !y1)
        return 0;
    const int N = std::min({T->GetSize(), P->GetSize(), x1->GetSize(), y1->GetSize()});
    if (N == 0)
        return 0;
    auto box = [&](const std::string& text) {
        tav::host().messageBox(text, rules.modelName, tav::MbOk | tav::MbIconInformation);
    };
    char text[200];
    if (rules.esdChecks) {
        double tMin = 1111.0;
        for (int k = 0; k < N; ++k)
            tMin = std::min(tMin, (*T)[k] / 1.8);
        if (tMin < 100.0) {
            std::snprintf(text, sizeof text, "Min temperature of %g Kelvin < 100K is not approved.",
                          tMin);
            box(text);
            box("Please check your units.");
            return 0;
        }
    }
    // Component 2 first, component 1 second: x1 and y1 belong to the second model component.
    PPData pair(compID1, data1, compID2, data2);
    Model model(pair);
    if (prepare)
        prepare(model);
    double tMean = 0.0, pMean = 0.0;
    std::vector<bool> skip(std::size_t(N), false);
    for (int k = 0; k < N; ++k) {
        tMean += (*T)[k] / 1.8 / N;
        pMean += (*P)[k] / tav::PsiaPerBar / N;
        if (rules.esdChecks && ((*x1)[k] < 1e-5 || 1.0 - (*x1)[k] < 1e-5)) {
            std::snprintf(text, sizeof text, "Point # %d has a composition near zero.  Ignoring.\n",
                          k);
            box(text);
            skip[std::size_t(k)] = true;
        }
    }
    const PPDataBase* db = GetCOMPDB();
    const std::string name1 = db ? db->GetCompName(compID1) : std::string();
    const std::string name2 = db ? db->GetCompName(compID2) : std::string();
    std::snprintf(text, sizeof text, "%s(1)+%s(2) by %s at %3.0fK, %6.2fbar\n", name1.c_str(),
                  name2.c_str(), rules.modelName, tMean, pMean);
    const std::string title = text;

    NkVector xl(2, 0.0), yv(2, 0.0), lnL(2, 0.0), lnV(2, 0.0);
    std::vector<double> yCalc(std::size_t(N), 0.0);
    double err[2] = {0.0, 0.0};
    auto objective = [&](double kij) {
        model.PairA()[1] = model.PairA()[2] = kij;
        double total = 0.0;
        err[0] = err[1] = 0.0;
        for (int k = 0; k < N; ++k) {
            xl[0] = 1.0 - (*x1)[k];
            xl[1] = (*x1)[k];
            yv[0] = 1.0 - (*y1)[k];
            yv[1] = (*y1)[k];
            double ZL = 0, ZV = 0, HL = 0, HV = 0, K[2] = {1.0, 1.0};
            model.status = 0;
            const int sl = model.EvaluatePhase(xl, (*T)[k] / 1.8, (*P)[k] / tav::PsiaPerBar, true,
                                               lnL, ZL, HL);
            if (sl == 0 || sl == 10) {
                model.status = 0;
                const int sv = model.EvaluatePhase(yv, (*T)[k] / 1.8, (*P)[k] / tav::PsiaPerBar,
                                                   false, lnV, ZV, HV);
                if (sv == 0 || sv == 10)
                    for (int i = 0; i < 2; ++i)
                        K[i] = std::exp(lnL[i] - lnV[i]);
            }
            yCalc[std::size_t(k)] = K[1] * xl[1];
            for (int i = 0; i < 2; ++i) {
                if (rules.esdChecks && (skip[std::size_t(k)] || xl[i] < 1e-5))
                    continue;
                const double kExp = yv[i] / xl[i];
                const double d = rules.esdChecks ? 100.0 * std::fabs(K[i] - kExp) / (kExp + 1e-5)
                                                 : 100.0 * std::fabs(K[i] - kExp) / kExp;
                err[i] += d / N;
                total += d;
            }
        }
        return total / (2.0 * N);
    };
    const tav::GoldenSectionResult g = tav::goldenSectionMinimum(objective, -0.3, 0.7, 22);
    const double kij = g.mid();
    objective(kij); // the errors and calculated y1 of the result
    std::snprintf(text, sizeof text, "kij=%7.4f, avgKerror: (1)=%6.2f%%, (2)=%6.2f%%\n", kij,
                  err[0], err[1]);
    const std::string result = text;
    if (out)
        *out = {kij, err[0], err[1]};

    // The plot: calculated and measured y1 over x1, and the diagonal, framed by (0,0) and (1,1).
    const bool rising = std::min_element(x1->ArrayPtr(), x1->ArrayPtr() + N) == x1->ArrayPtr();
    auto* sets = new NkObArray;
    for (int curve = 0; curve < 3; ++curve) {
        auto* set = new PlotSet(unsigned(N + 2));
        set->x[0] = set->y[0] = rising ? 0.0 : 1.0;
        set->x[N + 1] = set->y[N + 1] = rising ? 1.0 : 0.0;
        for (int k = 0; k < N; ++k) {
            set->x[k + 1] = (*x1)[k];
            set->y[k + 1] = curve == 0 ? yCalc[std::size_t(k)] : (curve == 1 ? (*y1)[k] : (*x1)[k]);
        }
        set->drawStyle = curve == 1 ? 1 : 0;
        sets->Add(set);
    }
    auto* values = new PlotVals(sets);
    values->title = title;
    values->subtitle = result;
    values->xLabel = "x1";
    values->yLabel = "y1";
    auto* document = new NkXYDoc(values);
    document->SetTitle("Points=expt; Curve=regression");
    LaunchNewDocument(document); // the window that opens it owns it

    // The store: kij replaces the first value of the pair's record (its other values kept).
    float v[6] = {0, 0, 0, 0, 0, 0};
    Nkbip key(rules.recordKind, compID2, 0);
    if (const auto* old = dynamic_cast<const Nkbip*>(data1->GetData(&key)))
        old->GetFloatData(v, 6);
    v[0] = float(kij);
    data1->DeleteData(&key);
    auto* item = new Nkbip(rules.recordKind, compID2, 0);
    item->PutFloatData(v, 6);
    data1->AddData(item);
    return 1;
}

} // namespace vq4::eosfit
