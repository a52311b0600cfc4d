// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream property plot.
#include "services/reports/StreamPropertyPlot.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/idnames.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/TransportProps.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "plots/PlotCalls.h"
#include "services/reports/UnitVerdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr short Titles = 1610; ///< + property number 1..10
constexpr short PickPrompt = 1622;
constexpr short TemperatureAxis = 1631;
constexpr short StreamLine = 1632;
constexpr short ColumnHeads = 1633;
constexpr short TitleLine = 1634;
constexpr short Row = 1635;
constexpr short RowNotCalculated = 5348;
constexpr short PointsNotCalculated = 5349;

/// The value array holds 1000 points: longer tables are cut to that.
constexpr int MaxPoints = 1000;
constexpr double AtmosphereP = 14.696;
constexpr short VapourPressureModel = 8;

const char* unitOf(int property)
{
    switch (property) {
    case 1:
        return Get_Pressure_Str();
    case 2:
        return Get_Vap_Den_Str();
    case 3:
        return Get_Liq_Den_Str();
    case 4:
    case 5:
        return Get_Visc_Str();
    case 6:
    case 7:
        return Get_TC_Str();
    case 8:
        return Get_SurfTen_Str();
    default:
        return Get_Mass_Cp_Str();
    }
}

/// The property at T and P in the user's unit (all but the bubble-point pressure).
double property(int number, float* x, double T, double P, double mw)
{
    float rho = 0.0f;
    switch (number) {
    case 2:
        vdense(x, T, P, &rho);
        return Get_Vap_Den(rho);
    case 3:
        ldense(x, T, P, &rho);
        return Get_Liq_Den(rho);
    case 4:
        return Get_Visc(gvisco(x, T, P));
    case 5:
        return Get_Visc(lvisco(x, T, P));
    case 6:
        return Get_TC(vthc(x, T, P));
    case 7:
        return Get_TC(lthc(x, T, P));
    case 8:
        return Get_SurfTen(surften(x, T, P));
    case 9:
        return Get_Mass_Cp(cp(x, T, P, 0), mw);
    default:
        return Get_Mass_Cp(cp(x, T, P, 1), mw);
    }
}

/// Bubble-point pressure at T with the estimate P (a converged answer becomes the next
/// estimate); false when the flash did not converge to a pressure above 0.
bool bubblePressure(float* x, double T, double& estimate, bool warm, double& P)
{
    std::vector<float> V(200), L(200), K(200), species(fs_ions, fs_ions + 200);
    float Vt = 0, Lt = 0, Pb = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
    const short status = vtflash(x, 0.0, T, 0.0, estimate, warm ? 1 : 0, V.data(), L.data(), &Vt,
                                 &Lt, &Pb, &Hv, &Hl, &Ht, K.data(), &dH, species.data());
    P = Pb;
    if (status != 0 || !std::isfinite(Pb) || !(Pb > 0.0f))
        return false;
    estimate = Pb;
    return true;
}

} // namespace

void plot_properties_curve(short id)
{
    // A stream the last run did not calculate has no composition of that run: the command says
    // so and why before its form asks for a range.
    if (id <= 0 || tav::refuseNotCalculatedStream(id, "Property plot"))
        return;
    float v[10] = {};
    (void)Do_SS_Form("PPRO", v, id, 0, sizeof v);
    SBUFFER s {};
    if (Get_Stream_Rec(&s, id) != 0 || !(s.total_flow > 0.0f))
        return;
    double T1 = v[1], T2 = v[2];
    if (!(T1 > 0.0) && !(T2 > 0.0))
        return;
    // A temperature of exactly 0 is 0 degrees of the user's scale.
    if (T1 == 0.0)
        T1 = Put_Temperature(1e-8);
    if (T2 == 0.0)
        T2 = Put_Temperature(1e-8);
    const int number = std::clamp(int(v[0]), 0, 9) + 1;
    int n = int(v[3]);
    if (n < 2)
        n = 20;
    n = std::min(n, MaxPoints);
    const double step = (T2 - T1) / (n - 1);
    double P = s.pressure > 0.0f ? double(s.pressure) : AtmosphereP;
    std::vector<float> x(s.comp_flow, s.comp_flow + 200);
    const double mw = mweight(x.data());

    double estimate = P;
    if (number == 1) {
        std::vector<float> z = x;
        const double total = std::max(double(s.total_flow), 1e-30);
        for (int i = 0; i < nc; ++i)
            z[std::size_t(i)] = float(z[std::size_t(i)] / total);
        float Tc = 0, Pc = 0, w = 0;
        critical(z.data(), &Tc, &Pc, &w);
        estimate = std::min(P, 0.7 * double(Pc));
        const short model = modek;
        modek = VapourPressureModel;
        double first = 0.0;
        (void)bubblePressure(x.data(), T1, estimate, false, first);
        modek = model;
    }

    const std::string title = tav::messageText(short(Titles + number));
    char xLabel[100] = {};
    std::snprintf(xLabel, sizeof xLabel, "%s",
                  tav::messageText(TemperatureAxis, Get_Temperature_Str()).c_str());
    const char* yLabel = unitOf(number);
    prnmsg(StreamLine, int(id), double(Get_Pressure(P)), Get_Pressure_Str());
    newline();
    prnmsg(TitleLine, title.c_str());
    prnmsg(ColumnHeads, xLabel, yLabel);

    std::vector<float> values;
    values.reserve(std::size_t(2 * n));
    int missing = 0;
    for (int i = 1; i <= n; ++i) {
        const double T = std::min(T1 + (i - 1) * step, T2);
        const double Tu = Get_Temperature(T);
        double y = 0.0;
        if (number == 1) {
            double Pb = 0.0;
            // A temperature without a converged bubble point has no point on the curve.
            if (!bubblePressure(x.data(), T, estimate, false, Pb)) {
                prnmsg(RowNotCalculated, Tu);
                ++missing;
                continue;
            }
            y = Get_Pressure(Pb);
        } else {
            y = property(number, x.data(), T, P, mw);
        }
        values.push_back(float(Tu));
        values.push_back(float(y));
        prnmsg(Row, Tu, y);
    }
    if (missing > 0) {
        newline();
        prnmsg(PointsNotCalculated, int(id), missing);
    }
    n -= missing;
    if (n <= 0) {
        newline();
        return;
    }

    auto plot = std::make_unique<PLOT_WK>();
    std::memset(plot.get(), 0, sizeof(PLOT_WK));
    std::snprintf(plot->title, sizeof plot->title, "%s", title.c_str());
    std::snprintf(plot->x_label, sizeof plot->x_label, "%s", xLabel);
    std::snprintf(plot->y_label, sizeof plot->y_label, "%s", yLabel);
    char name[40] = {};
    Get_Streami_Name(id, name);
    std::snprintf(plot->legend[0], sizeof plot->legend[0], "%s", name);
    plot->n_curves = 1;
    plot->n_points[0] = n;
    if (number >= 9) {
        const float first = values[1], last = values[values.size() - 1];
        plot->y_min = std::min(0.2f * (first + last), first);
        plot->y_max = first + last;
    }
    (void)plotxy(plot.get(), values.data());
    newline();
}

void plot_properties()
{
    short id = 0;
    char prompt[100] = {};
    Get_Stri(PickPrompt, prompt);
    if (Sel_Stream_Ids(&id, 1, prompt) <= 0 || id <= 0)
        return;
    const int saved = Get_Rpt_Dest();
    Set_Rpt_Dest('S');
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    plot_properties_curve(id);
    Close_Report();
    Set_Rpt_Dest(saved);
}
