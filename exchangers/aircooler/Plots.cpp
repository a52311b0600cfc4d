// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/aircooler/Plots.h"

#include "engine/EngUnits.h"
#include "exchangers/aircooler/AirCoolerCase.h"
#include "exchangers/common/ExchangerUtilities.h"
#include "exchangers/common/HeatCurveReport.h"
#include "plots/PlotCalls.h"
#include "plots/PlotRecord.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tav::aircool {
namespace {

/// A zone profile: one curve per named value of the zones, x = 1 to n - 1.
struct Curve
{
    std::string name;
    std::function<double(const ACHX_ZONE&)> value;
};

void setField(char* field, const std::string& text)
{
    std::snprintf(field, 81, "%s", text.c_str());
}

std::string text(unsigned id)
{
    return tav::res::loadString(id);
}

/// "%s %d" of a string and the unit id.
std::string withUnit(unsigned id, short unitId)
{
    char buf[120];
    std::snprintf(buf, sizeof buf, "%s %d", text(id).c_str(), int(unitId));
    return buf;
}

/// "%s, (%s)" of a string and a unit name.
std::string withUnitName(unsigned id, const char* unit)
{
    char buf[120];
    std::snprintf(buf, sizeof buf, "%s, (%s)", text(id).c_str(), unit);
    return buf;
}

std::string zoneLabel(int n)
{
    char tail[20];
    std::snprintf(tail, sizeof tail, "%d)", n - 1);
    return text(25371) + tail;
}

int zonePlot(int n,
             const AirCase& c,
             const std::string& title,
             const std::string& yLabel,
             const std::vector<Curve>& curves)
{
    auto plot = std::make_unique<PLOT_WK>();
    std::memset(static_cast<void*>(plot.get()), 0, sizeof(PLOT_WK));
    setField(plot->title, title);
    setField(plot->x_label, zoneLabel(n));
    setField(plot->y_label, yLabel);
    const int zones = n - 1 > 0 ? n - 1 : 0;
    std::vector<float> values;
    for (std::size_t k = 0; k < curves.size(); ++k) {
        setField(plot->legend[k], curves[k].name);
        plot->n_points[k] = zones;
        for (int s = 0; s < zones; ++s) {
            values.push_back(float(s + 1));
            values.push_back(float(curves[k].value(c.rec.zones[s])));
        }
    }
    plot->n_curves = std::int16_t(curves.size());
    values.push_back(0.0f);
    plot_chart(3, plot.get(), values.data());
    return 0;
}

} // namespace

int PlotAirCoolerHeatCurve(int n, short unitId, const AirCase& c)
{
    // The tube side and the air side ("Shell Side") against the duty of the points.
    return PlotHeatCurves(0, n, unitId, &c.curve);
}

int PlotAreaProfile(int n, short unitId, const AirCase& c)
{
    return zonePlot(
        n, c, withUnit(25670, unitId), withUnitName(25671, Get_Area_Str()),
        {{text(25671), [](const ACHX_ZONE& z) { return double(Get_Area(z.zoneArea)); }}});
}

int PlotCoefficientProfile(int n, short unitId, const AirCase& c)
{
    auto htc = [](double v) { return double(Get_HTC(v)); };
    std::vector<Curve> curves = {
        {text(25665), [htc](const ACHX_ZONE& z) { return htc(z.zoneU); }},
        {text(25666), [htc](const ACHX_ZONE& z) { return htc(z.zoneTubeCoef); }},
        {text(25667), [htc](const ACHX_ZONE& z) { return htc(z.zoneAirCoef); }}};
    const double Rt = c.rec.general.tubeFouling, Ra = c.rec.general.airFouling;
    if (Rt > 1e-12)
        curves.push_back({text(25668), [htc, Rt](const ACHX_ZONE&) { return htc(1 / Rt); }});
    if (Ra > 1e-12)
        curves.push_back({text(25669), [htc, Ra](const ACHX_ZONE&) { return htc(1 / Ra); }});
    return zonePlot(n, c, withUnit(25663, unitId), withUnitName(25664, Get_HTC_Str()), curves);
}

int PlotTemperatureProfile(int n, short unitId, const AirCase& c)
{
    auto T = [](double v) { return double(Get_Temperature(v)); };
    return zonePlot(n, c, withUnit(25661, unitId), withUnitName(25662, Get_Temperature_Str()),
                    {{text(25765), [T](const ACHX_ZONE& z) { return T(z.zoneTubeTemp); }},
                     {text(25766), [T](const ACHX_ZONE& z) { return T(z.zoneWallTemp); }},
                     {text(25767), [T](const ACHX_ZONE& z) { return T(z.zoneAirWallTemp); }},
                     {text(25768), [T](const ACHX_ZONE& z) { return T(z.zoneAirTemp); }}});
}

int PlotLmtdProfile(int n, short unitId, const AirCase& c)
{
    (void)unitId;
    return zonePlot(
        n, c, text(25369), withUnitName(25372, Get_Temperature_Str()),
        {{"LMTD ", [](const ACHX_ZONE& z) { return double(Get_Delta_T(z.zoneLmtd)); }}});
}

int PlotHeatFluxProfile(int n, short unitId, const AirCase& c)
{
    (void)unitId;
    char yLabel[120];
    std::snprintf(yLabel, sizeof yLabel, "Heat Flux, (%s)", GetHeatFluxStr());
    return zonePlot(n, c, text(25377), yLabel,
                    {{"Heat Flux", [](const ACHX_ZONE& z) {
                          return double(GetHeatFlux(z.zoneU * z.zoneLmtd));
                      }}});
}

} // namespace tav::aircool
