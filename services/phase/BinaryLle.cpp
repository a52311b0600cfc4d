// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Binary liquid-liquid temperature diagram.
#include "services/phase/BinaryLle.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "plots/PlotCalls.h"
#include "services/jobfiles/JobWriter.h"
#include "services/phase/FormValues.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr short WilsonPair = 753;
constexpr short VanLaarPair = 754;
constexpr short NrtlHeading = 755;
constexpr short NrtlPair = 756;
constexpr short UniquacHeading = 757;
constexpr short UniquacPair = 758;
constexpr short MargulesHeading = 759;
constexpr short MargulesPair = 760;
constexpr short RegularPair = 761;
constexpr short ModelLine = 762;
constexpr short NrtlExtra = 4020;
constexpr short BasisHeading = 4213; ///< + basis: mole fraction, mole %, mass fraction, mass %
constexpr short PairTitle = 4217;
constexpr short NoTwoLiquids = 4218;
constexpr short TableUnits = 4219;
constexpr short Row = 4220;
constexpr short BadComponents = 4221;
constexpr short BadTemperatures = 4222;
constexpr short TemperatureAxis = 1631;
constexpr short FirstLiquid = 3214;
constexpr short SecondLiquid = 3215;

constexpr int Values = 20;
constexpr int MaxTemperatures = 500;
constexpr const char* InputFile = "$TLLEIN";

void readInput(float* v)
{
    std::fill(v, v + Values, 0.0f);
    if (!tav::phase::readFormValues(InputFile, v, Values)) {
        v[2] = 527.67f;
        v[3] = 671.67f;
        v[4] = 20.0f;
        v[5] = 0.005f;
        v[6] = 0.995f;
    }
}

/// The pair's interaction parameters of the job's K-value model.
void printParameters(int i, int j)
{
    const auto at = [&](const float* table, int r, int c) {
        return table ? double(table[r * nc + c]) : 0.0;
    };
    switch (modek) {
    case 7:
        prnmsg(WilsonPair, at(para, i, j), at(para, j, i));
        break;
    case 27:
        prnmsg(VanLaarPair, at(para, i, j), at(para, j, i));
        break;
    case 10:
        if (nspecies == 0) {
            CSVprnmsg(NrtlHeading);
            prnmsg(NrtlPair, at(para, i, j), at(para, j, i), at(parb, i, j), at(parc, i, j),
                   at(parc, j, i), at(pard, i, j), at(pard, j, i), at(pare, i, j), at(pare, j, i));
            if (at(parf, i, j) != 0.0)
                prnmsg(NrtlExtra, at(parf, i, j));
            break;
        }
        prnmsg(ModelLine, km[modek]);
        break;
    case 14:
    case 31:
        CSVprnmsg(UniquacHeading);
        prnmsg(UniquacPair, at(para, i, j), at(para, j, i), at(parb, i, j), at(parb, j, i),
               at(parc, i, j), at(parc, j, i), at(pard, i, j), at(pard, j, i));
        break;
    case 15:
        prnmsg(MargulesHeading);
        CSVprnmsg(MargulesPair, at(para, i, j), at(para, j, i), at(parb, i, j));
        break;
    case 17:
        prnmsg(RegularPair, at(para, i, j), at(para, j, i));
        break;
    default:
        prnmsg(ModelLine, km[std::clamp<int>(modek, 0, 41)]);
        break;
    }
}

/// One liquid-liquid flash of the pair at T from the estimates e1, e2 (component 1's fraction in
/// each liquid); the new estimates and the split fraction.
void lle_pair_split(int c1, int c2, double T, double& e1, double& e2, double& split)
{
    std::vector<float> z(200, 0.0f), x1(200, 0.0f), x2(200, 0.0f);
    x1[std::size_t(c1)] = float(e1);
    x1[std::size_t(c2)] = float(1.0 - e1);
    x2[std::size_t(c1)] = float(e2);
    x2[std::size_t(c2)] = float(1.0 - e2);
    z[std::size_t(c1)] = float(0.5 * (e1 + e2));
    z[std::size_t(c2)] = float(1.0 - 0.5 * (e1 + e2));
    float s = 0.5f;
    lleflsh(z.data(), T, x1.data(), x2.data(), &s);
    const auto fraction = [&](const std::vector<float>& x) {
        const double t = double(x[std::size_t(c1)]) + x[std::size_t(c2)];
        return t > 0.0 ? x[std::size_t(c1)] / t : 0.0;
    };
    e1 = fraction(x1);
    e2 = fraction(x2);
    split = s;
}

} // namespace

short plot_tlle2()
{
    if (nc < 2)
        return 1;
    float v[Values];
    readInput(v);
    if (Do_SS_Form("TLLEIN", v, 0, 0, sizeof v) <= 0)
        return 1;
    tav::phase::writeFormValues(InputFile, v, Values);
    int N = int(v[4]);
    if (N < 2)
        N = 20;
    N = std::min(N, MaxTemperatures);
    const int c1 = int(v[0]) - 1, c2 = int(v[1]) - 1;
    if (c1 < 0 || c1 >= nc || c2 < 0 || c2 >= nc || c1 == c2) {
        prnmsg(BadComponents);
        return 0;
    }
    const double T1 = v[2], T2 = v[3];
    if (!(T1 > 0.0) || !(T2 > 0.0)) {
        prnmsg(BadTemperatures);
        return 0;
    }
    const double start1 = v[5] > 0.0f ? double(v[5]) : 0.005;
    const double start2 = v[6] > 0.0f ? double(v[6]) : 0.995;
    const int basis = std::clamp(int(v[7]), 0, 3);
    const bool mass = basis >= 2, percent = basis == 1 || basis == 3;

    const std::string n1 = tav::componentName(c1), n2 = tav::componentName(c2);
    prnmsg(PairTitle, n1.c_str(), n2.c_str());
    newline();
    printParameters(c1, c2);
    newline();
    char title[120];
    std::snprintf(title, sizeof title, "%s / %s LLE By %s", n1.c_str(), n2.c_str(),
                  km[std::clamp<int>(modek, 0, 41)]);
    char xLabel[100] = {}, yLabel[100] = {};
    std::snprintf(xLabel, sizeof xLabel, "%s",
                  tav::messageText(short(BasisHeading + basis), n1.c_str()).c_str());
    std::snprintf(yLabel, sizeof yLabel, "%s",
                  tav::messageText(TemperatureAxis, Get_Temperature_Str()).c_str());
    dspmsg("%s", title);
    newline();
    prnmsg(short(BasisHeading + basis), n1.c_str());
    CSVprnmsg(TableUnits, Get_Temperature_Str());
    newline();

    const double M1 = cmp[c1] ? double(cmp[c1]->mw) : 1.0, M2 = cmp[c2] ? double(cmp[c2]->mw) : 1.0;
    const auto convert = [&](double x) {
        double w = x;
        if (mass) {
            const double d = M1 * x + M2 * (1.0 - x);
            w = d > 0.0 ? M1 * x / d : 0.0;
        }
        return percent ? 100.0 * w : w;
    };
    std::vector<std::pair<float, float>> first, second;
    double e1 = start1, e2 = start2;
    for (int k = 0; k < N; ++k) {
        const double T = T1 + k * (T2 - T1) / (N - 1);
        double split = 0.5;
        lle_pair_split(c1, c2, T, e1, e2, split);
        if (std::fabs(e1 - e2) >= 0.01 && split > 0.0001 && split < 0.9999) {
            const double Tu = Get_Temperature(T), w1 = convert(e1), w2 = convert(e2);
            first.emplace_back(float(w1), float(Tu));
            second.emplace_back(float(w2), float(Tu));
            prnmsg(Row, Tu, w1, w2);
            newline();
        } else {
            e1 = start1;
            e2 = start2;
        }
    }
    if (first.empty()) {
        prnmsg(NoTwoLiquids);
        newline();
        return 0;
    }
    auto plot = std::make_unique<PLOT_WK>();
    std::memset(plot.get(), 0, sizeof(PLOT_WK));
    std::snprintf(plot->title, sizeof plot->title, "%.80s", title);
    std::snprintf(plot->x_label, sizeof plot->x_label, "%s", xLabel);
    std::snprintf(plot->y_label, sizeof plot->y_label, "%s", yLabel);
    std::snprintf(plot->legend[0], sizeof plot->legend[0], "%s",
                  tav::messageText(FirstLiquid).c_str());
    std::snprintf(plot->legend[1], sizeof plot->legend[1], "%s",
                  tav::messageText(SecondLiquid).c_str());
    plot->n_curves = 2;
    plot->n_points[0] = plot->n_points[1] = std::int32_t(first.size());
    plot->x_min = 0.0f;
    plot->x_max = percent ? 100.0f : 1.0f;
    plot->y_min = Get_Temperature(T1);
    plot->y_max = Get_Temperature(T2);
    std::vector<float> values;
    for (const auto& curve : {first, second})
        for (const auto& [x, y] : curve) {
            values.push_back(x);
            values.push_back(y);
        }
    (void)plotxy(plot.get(), values.data());
    return 0;
}

void TLLE2()
{
    autosave();
    Esc_Calc = 0;
    const int saved = Get_Rpt_Dest();
    Set_Rpt_Dest('S');
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    if (plot_tlle2() != 0)
        Set_Rpt_Dest('N');
    Close_Report();
    Set_Rpt_Dest(saved);
    Esc_Calc = 0;
}
