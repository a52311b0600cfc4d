// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/reports/HeatCurveTables.h"

#include "engine/EngUnits.h"
#include "engine/ReportWriter.h"
#include "exchangers/reports/ReportText.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"

#include <algorithm>

namespace vqt {

namespace {

// Engineering-quantity codes of the converter.
constexpr int Temperature = 2, Pressure = 4, HeatRate = 6, LiquidDensity = 13, Viscosity = 14,
              SurfaceTension = 15, MassRate = 16, VapourDensity = 22, HeatCapacity = 27,
              Conductivity = 28, LatentHeat = 36;

double eng(double v, int code)
{
    return Get_Eng_Field(lim(v), code);
}

/// The two tables of one side's points (from `points`, the first point record's offset).
void sideTables(std::size_t points, int n)
{
    const Block& c = blocks().htCurve;
    auto at = [&c, points](int i, std::size_t field) {
        return c.f64(points + curve::pointSize * std::size_t(i) + field);
    };
    for (int i = 0; i < n; ++i)
        rptLine("RH27", i + 1, eng(at(i, HX_CURVE_POINT::pres), Pressure),
                eng(at(i, HX_CURVE_POINT::temp), Temperature),
                eng(c.f64(curve::deltaH + 8 * std::size_t(i)), HeatRate),
                eng(at(i, HX_CURVE_POINT::vapFlow) * at(i, HX_CURVE_POINT::vapMW), MassRate),
                eng(at(i, HX_CURVE_POINT::liqFlow) * at(i, HX_CURVE_POINT::liqMW), MassRate),
                eng(at(i, HX_CURVE_POINT::latentHeat), LatentHeat),
                eng(at(i, HX_CURVE_POINT::surfTension), SurfaceTension),
                eng(at(i, HX_CURVE_POINT::critP), Pressure));
    rptLine("RH24");
    rptLine("RH25");
    rptLine("RH26");
    for (int i = 0; i < n; ++i)
        rptLine("RH27", i + 1, eng(at(i, HX_CURVE_POINT::vapCp), HeatCapacity),
                eng(at(i, HX_CURVE_POINT::vapVisc), Viscosity),
                eng(at(i, HX_CURVE_POINT::vapCond), Conductivity),
                eng(at(i, HX_CURVE_POINT::vapDens), VapourDensity),
                eng(at(i, HX_CURVE_POINT::liqCp), HeatCapacity),
                eng(at(i, HX_CURVE_POINT::liqVisc), Viscosity),
                eng(at(i, HX_CURVE_POINT::liqCond), Conductivity),
                eng(at(i, HX_CURVE_POINT::liqDens), LiquidDensity));
    rptBlank();
    rptLine("RV00");
    const int codes[] = {Pressure,     Temperature, HeatRate,       MassRate,
                         MassRate,     LatentHeat,  SurfaceTension, Pressure,
                         HeatCapacity, Viscosity,   Conductivity,   VapourDensity,
                         HeatCapacity, Viscosity,   Conductivity,   LiquidDensity};
    for (int k = 0; k < 16; ++k) {
        char key[8] = "RV00";
        key[2] = char('0' + (k + 1) / 10);
        key[3] = char('0' + (k + 1) % 10);
        rptLine(key, codes[k] == MassRate ? Get_Mass_Rate_Str() : Get_Eng_Str(codes[k]));
    }
}

} // namespace

void PrintHeatCurveTables()
{
    const int n = std::clamp(cutPoints(), 0, int(ZoneCount));
    ReportCatalogue catalogue;
    for (const char* key : {"RH20", "RH21", "RH22", "RH23", "RH26"})
        rptLine(key);
    sideTables(curve::tubePoints, n);
    Put_Rpt_FormFeed();
    Put_Rpt_PageNo();
    for (const char* key : {"RH28", "RH21", "RH22", "RH23", "RH26"})
        rptLine(key);
    sideTables(curve::shellPoints, n);
    rptBlank();
}

} // namespace vqt
