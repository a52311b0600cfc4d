// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/reports/ExchangerPlots.h"

#include "engine/EngUnits.h"
#include "exchangers/common/ExchangerUtilities.h"
#include "exchangers/common/HeatCurve.h"
#include "exchangers/common/HeatCurveReport.h"
#include "exchangers/reports/ReportText.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "forms/FormEntry.h"
#include "plots/PlotCalls.h"
#include "plots/PlotRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vqt {

namespace {

constexpr double Zero = 1e-12;

void setText(char (&field)[81], const std::string& text)
{
    copyText(field, text);
}

std::string withUnit(unsigned id, const char* unit)
{
    return resourceText(id) + ", (" + unit + ")";
}

std::string withExchanger(unsigned id)
{
    return resourceText(id) + " " + std::to_string(module().unitID);
}

int zoneCount()
{
    return std::max(0, std::min(cutPoints(), int(ZoneCount) + 1) - 1);
}

double zoneField(int z, std::size_t field)
{
    return blocks().zones.f64(ZoneSize * std::size_t(z) + field);
}

/// Heat flux and LMTD: the zones when a side changes phase or for a double pipe.
bool phaseChangeByCase()
{
    return module().tubePType > 3 || module().shellPType > 3 ||
           blocks().misc.i16(HX_BUNDLE::doublePipe) != 0;
}

/// Temperatures, coefficients and area: the zones when a side's process type is a phase change
/// or for a double pipe.
bool phaseChangeByType()
{
    const Blocks& b = blocks();
    return b.general.i16(HX_GENERAL::tubeProcessType) != 0 ||
           b.general.i16(HX_GENERAL::shellProcessType) != 0 ||
           b.misc.i16(HX_BUNDLE::doublePipe) != 0;
}

/// One zone profile curve: its name and the value of each zone.
struct Curve
{
    std::string name;
    std::function<double(int)> value;
};

void zonePlot(const std::string& title, const std::string& yTitle, const std::vector<Curve>& curves)
{
    const int n = zoneCount();
    auto plot = std::make_unique<PLOT_WK>();
    std::memset(static_cast<void*>(plot.get()), 0, sizeof(PLOT_WK));
    std::vector<float> values;
    for (const Curve& c : curves)
        for (int j = 0; j < n; ++j) {
            values.push_back(float(j + 1));
            values.push_back(float(c.value(j)));
        }
    if (values.empty())
        values.push_back(0.0f);
    setText(plot->title, title);
    char x[81];
    std::snprintf(x, sizeof x, "%s%d)", resourceText(25371).c_str(), n);
    setText(plot->x_label, x);
    setText(plot->y_label, yTitle);
    plot->n_curves = std::int16_t(curves.size());
    for (std::size_t k = 0; k < curves.size(); ++k) {
        setText(plot->legend[k], curves[k].name);
        plot->n_points[k] = n;
    }
    plot_chart(3, plot.get(), values.data());
}

} // namespace

void PlotHeatCurve()
{
    auto curve = std::make_unique<HEAT_CURVE>();
    unpackCurves(blocks().htCurve, *curve);
    PlotHeatCurves(0, std::clamp(cutPoints(), 0, int(ZoneCount)), short(module().unitID),
                   curve.get());
}

void PlotHeatFlux()
{
    const bool zones = phaseChangeByCase();
    const Blocks& b = blocks();
    const double total = b.results.f64(HX_RESULTS::requiredArea);
    const double load = b.htCurve.f64(curve::deltaH + 8 * std::size_t(zoneCount()));
    const double flux = total != 0.0 ? load / total : 0.0;
    const std::string name = resourceText(25377);
    zonePlot(name, withUnit(25377, GetHeatFluxStr()),
             {{name, [zones, flux](int z) {
                   return zones ? zoneField(z, HX_ZONES::zoneU) * zoneField(z, HX_ZONES::zoneMTD)
                                : flux;
               }}});
}

void PlotLmtdProfile()
{
    const bool zones = phaseChangeByCase();
    const double mtd = blocks().results.f64(HX_RESULTS::exchangerMTD);
    zonePlot(resourceText(25369), withUnit(25372, Get_Temperature_Str()),
             {{resourceText(25372), [zones, mtd](int z) {
                   return double(Get_Delta_T(zones ? zoneField(z, HX_ZONES::zoneMTD) : mtd));
               }}});
}

void PlotTemperatureProfile()
{
    const bool zones = phaseChangeByType();
    auto curve = [zones](unsigned name, std::size_t field) {
        return Curve {resourceText(name), [zones, field](int z) {
                          return double(Get_Temperature(zoneField(zones ? z : 1, field)));
                      }};
    };
    zonePlot(withExchanger(25661), withUnit(25662, Get_Temperature_Str()),
             {curve(25765, HX_ZONES::tubeMeanT), curve(25766, HX_ZONES::tubeWallT),
              curve(61450, HX_ZONES::metalT), curve(25767, HX_ZONES::shellWallT),
              curve(25768, HX_ZONES::shellMeanT)});
}

void PlotCoefficientProfile()
{
    const bool zones = phaseChangeByType();
    const Blocks& b = blocks();
    auto curve = [zones](unsigned name, std::size_t field, double whole) {
        return Curve {resourceText(name), [zones, field, whole](int z) {
                          return double(Get_HTC(zones ? zoneField(z, field) : whole));
                      }};
    };
    const Block& r = b.results;
    std::vector<Curve> curves = {curve(25665, HX_ZONES::zoneU, r.f64(HX_RESULTS::serviceU)),
                                 curve(25666, HX_ZONES::uTube, r.f64(HX_RESULTS::tubeFilmCoef)),
                                 curve(25667, HX_ZONES::uShell, r.f64(HX_RESULTS::shellFilmCoef))};
    const double tubeFouling = b.general.f64(HX_GENERAL::tubeFouling);
    const double shellFouling = b.general.f64(HX_GENERAL::shellFouling);
    if (tubeFouling > Zero)
        curves.push_back({resourceText(25668),
                          [tubeFouling](int) { return double(Get_HTC(1.0 / tubeFouling)); }});
    if (shellFouling > Zero)
        curves.push_back({resourceText(25669),
                          [shellFouling](int) { return double(Get_HTC(1.0 / shellFouling)); }});
    zonePlot(withExchanger(25663), withUnit(25664, Get_HTC_Str()), curves);
}

void PlotAreaProfile()
{
    const bool zones = phaseChangeByType();
    const double total = blocks().results.f64(HX_RESULTS::requiredArea);
    zonePlot(withExchanger(25670), withUnit(25671, Get_Area_Str()),
             {{"", [zones, total](int z) {
                   return double(Get_Area(zones ? zoneField(z, HX_ZONES::zoneArea) : total / 10.0));
               }}});
}

void ExchangerPlotMenu()
{
    void (*const plots[])() = {PlotHeatCurve,          PlotHeatFlux,           PlotLmtdProfile,
                               PlotTemperatureProfile, PlotCoefficientProfile, PlotAreaProfile};
    for (;;) {
        const int item = doQuickMenu("HALDEN1.MSG", "BF01", "@BF00", 3, 25, -1, 0);
        if (item < 1 || item > 6)
            return;
        plots[item - 1]();
    }
}

} // namespace vqt
