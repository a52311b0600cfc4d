// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger module's report workbook.
#include "spreadsheet/ExchangerWorkbook.h"

#include "basekit/ProductDirs.h"
#include "basekit/StringFuncs.h"
#include "engine/EngUnits.h"
#include "engine/utilities.h"
#include "exchangers/common/ExchangerUtilities.h"
#include "exchangers/reports/ReboilerReports.h"
#include "exchangers/reports/ReportData.h"
#include "exchangers/reports/ReportText.h"
#include "exchangers/reports/TemaSheet.h"
#include "exchangers/reports/TextReport.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/ExchangerSheets.h"
#include "spreadsheet/JobRelativePaths.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using tav::xls::HX_XLS_INFO;
using tav::xls::SheetCells;
using tav::xls::UnitFn;
using tav::xls::UnitTextFn;
using tav::xls::Variant;

// The template's extension: the templates are Office Open XML workbooks.
constexpr const char* kTemplateExt = ".xlsx";

void WriteSummarySheet(NkExcelWorkSheet& sheet,
                       const vqt::HX_RPT_GENERAL& r,
                       const HX_XLS_INFO& info)
{
    SheetCells c(sheet);
    c.header(info, 1, "C", "E", "F", "K");
    c.text("F", 5, r.designCodeText);
    c.text("E", 6, r.exchangerKindText);
    c.text("F", 6, r.temaTypeText);
    c.measured("E", "F", 7, Get_Diameter, Get_Diameter_Str, r.shellDiameter);
    c.integer("F", 8, r.shellsInSeries);
    c.integer("F", 9, r.shellsInParallel);
    c.integer("F", 10, r.numberOfTubes);
    c.measured("E", "F", 11, Get_Length, Get_Length_Str, r.tubeLength);
    c.measured("E", "F", 12, Get_Diameter, Get_Diameter_Str, r.tubeInDiameter);
    c.measured("E", "F", 13, Get_Diameter, Get_Diameter_Str, r.tubeOutDiameter);
    c.text("F", 14, r.tubeLayoutText);
    c.measured("E", "F", 15, Get_Diameter, Get_Diameter_Str, r.tubePitch);
    c.integer("F", 16, r.tubePasses);
    c.integer("F", 17, r.baffleCount);
    c.measured("E", "F", 18, Get_Diameter, Get_Diameter_Str, r.centerBaffleSpacing);
    c.plain("F", 19, r.baffleCut);
    c.text("F", 20, r.baffleTypeText);
    c.measured("E", "F", 24, Get_Delta_P, Get_Delta_P_Str, r.shellPressureDrop);
    c.measured("E", "F", 25, Get_Delta_P, Get_Delta_P_Str, r.tubePressureDrop);
    c.measured("E", "F", 26, Get_Velocity, Get_Velocity_Str, r.shellVelocity);
    c.measured("E", "F", 27, Get_Velocity, Get_Velocity_Str, r.tubeVelocity);

    c.measured("J", "K", 5, Get_Area, Get_Area_Str, r.area);
    c.measured("J", "K", 6, Get_Area, Get_Area_Str, r.areaRequired);
    c.plain("K", 7, r.excessAreaPercent);
    c.measured("J", "K", 8, Get_Delta_T, Get_Temperature_Str, r.correctedMtd);
    c.measured("J", "K", 9, Get_HTC, Get_HTC_Str, r.calculatedCoefficient);
    c.measured("J", "K", 10, Get_HTC, Get_HTC_Str, r.serviceCoefficient);
    c.measured("J", "K", 11, Get_Heat_Rate, Get_Heat_Rate_Str, r.calculatedDuty);
    c.measured("J", "K", 12, Get_Heat_Rate, Get_Heat_Rate_Str, r.duty);
    c.measured("J", "K", 13, Get_HTC, Get_HTC_Str, r.shellFilmCoefficient);
    c.measured("J", "K", 14, Get_HTC, Get_HTC_Str, r.tubeFilmCoefficient);
    c.measured("J", "K", 15, Get_FoulF, Get_FoulF_Str, r.shellFouling);
    c.measured("J", "K", 16, Get_FoulF, Get_FoulF_Str, r.tubeFouling);
    c.measured("J", "K", 17, Get_FoulF, Get_FoulF_Str, r.wallResistance);
    c.measured("J", "K", 18, Get_FoulF, Get_FoulF_Str, r.finResistance);
    c.text("K", 22, r.kValueModelText);
    c.text("K", 23, r.enthalpyModelText);
    c.text("K", 24, r.densityModelText);
    c.integer("K", 25, r.componentCount);
    c.text("K", 26, r.calcModeText);
    c.text("B", 29, r.turbulatorNote1);
}

/// The records of the Details sheet, filled by their builders.
struct DetailRecords
{
    vqt::HX_RPT_AREA area {};
    vqt::HX_RPT_SHELLSIDE shell {};
    vqt::HX_RPT_TUBESIDE tube {};
    vqt::HX_RPT_RESISTANCE resistance {};
    vqt::HX_RPT_PRESSUREDROP dp {};
    vqt::HX_RPT_SHELL shellGeometry {};
    vqt::HX_RPT_TUBES tubes {};
    vqt::HX_RPT_BAFFLES baffles {};
    vqt::HX_RPT_CLEARANCE clearance {};

    DetailRecords()
    {
        vqt::FillXlsSectionRD30(&area);
        vqt::FillXlsSectionRD43(&shell);
        vqt::FillXlsSectionRD57(&tube);
        vqt::FillXlsSectionRD08(&resistance);
        vqt::FillXlsSectionRD73(&dp);
        vqt::FillXlsSectionRD06(&shellGeometry);
        vqt::FillXlsSectionRD07(&tubes);
        vqt::FillXlsSectionRC00(&baffles);
        vqt::FillXlsSectionRD65(&clearance);
    }
};

// The rows of the area, the coefficients and the duty that both layouts share (rows 5 to 13).
void writeAreaRows(SheetCells& c, const vqt::HX_RPT_AREA& a)
{
    c.measured("E", "F", 5, Get_Area, Get_Area_Str, a.areaReported);
    c.measured("E", "F", 6, Get_Area, Get_Area_Str, a.areaRequired);
    c.measured("E", "F", 7, Get_Area, Get_Area_Str, a.area);
    c.measured("E", "F", 8, Get_Area, Get_Area_Str, a.areaPerShell);
    c.plain("F", 9, a.excessAreaPercent);
    c.measured("E", "F", 10, Get_HTC, Get_HTC_Str, a.calculatedCoefficient);
    c.measured("E", "F", 11, Get_HTC, Get_HTC_Str, a.serviceCoefficient);
    c.measured("E", "F", 12, Get_Heat_Rate, Get_Heat_Rate_Str, a.duty);
    c.measured("E", "F", 13, Get_Delta_T, Get_Temperature_Str, a.logMeanTd);
}

// A side's nozzles from `row`: the inlet's diameter and pressure drop, then the outlet's.
template <class Side>
void writeNozzleRows(SheetCells& c, int row, const Side& side)
{
    c.measured("E", "F", row, Get_Diameter, Get_Diameter_Str, side.inletNozzleId);
    c.measured("E", "F", row + 1, Get_Delta_P, Get_Delta_P_Str, side.inletNozzlePressureDrop);
    c.measured("E", "F", row + 2, Get_Diameter, Get_Diameter_Str, side.outletNozzleId);
    c.measured("E", "F", row + 3, Get_Delta_P, Get_Delta_P_Str, side.outletNozzlePressureDrop);
}

// A side's film coefficient, Reynolds number, allowed and calculated pressure drops from `row`.
template <class Side>
void writeFilmRows(SheetCells& c, int row, const Side& side)
{
    c.measured("E", "F", row, Get_HTC, Get_HTC_Str, side.filmCoefficient);
    c.plain("F", row + 1, side.reynolds);
    c.measured("E", "F", row + 2, Get_Delta_P, Get_Delta_P_Str, side.allowedPressureDrop);
    c.measured("E", "F", row + 3, Get_Delta_P, Get_Delta_P_Str, side.pressureDrop);
}

// The tube data from `row` in columns J and K.
void writeTubeRows(SheetCells& c, int row, const vqt::HX_RPT_TUBES& t)
{
    c.limited("K", row, t.numberOfTubes);
    c.measured("J", "K", row + 1, Get_Length, Get_Length_Str, t.tubeLength);
    c.measured("J", "K", row + 2, Get_Diameter, Get_Diameter_Str, t.tubeOutDiameter);
    c.measured("J", "K", row + 3, Get_Diameter, Get_Diameter_Str, t.tubeInDiameter);
    c.measured("J", "K", row + 4, Get_Diameter, Get_Diameter_Str, t.tubeWallThickness);
    c.text("K", row + 5, t.tubeLayoutText);
    c.measured("J", "K", row + 6, Get_Diameter, Get_Diameter_Str, t.tubePitch);
    c.integer("K", row + 7, t.tubePasses);
    c.text("K", row + 8, t.tubeTypeText);
    c.measured("J", "K", row + 9, Get_Area, Get_Area_Str, t.flowArea);
    c.plain("K", row + 10, t.finValue);
    c.measured("J", "K", row + 11, Get_Diameter, Get_Diameter_Str,
               t.pipeRoughness * t.tubeInDiameter);
}

// The thermal resistances from `row`: the unit labels in `labelColumn`, values in `column`.
void writeResistanceRows(SheetCells& c,
                         const char* labelColumn,
                         const char* column,
                         int row,
                         const vqt::HX_RPT_RESISTANCE& r)
{
    const double values[] = {r.shellFilmResistance, r.shellFouling, r.wallResistance, r.tubeFouling,
                             r.tubeFilmResistance};
    for (double v : values)
        c.measured(labelColumn, column, row++, Get_FoulF, Get_FoulF_Str, v);
    c.limited(column, row, r.diameterRatio);
}

void WriteDetailsSheet(NkExcelWorkSheet& sheet,
                       const DetailRecords& d,
                       int doublePipe,
                       const HX_XLS_INFO& info)
{
    SheetCells c(sheet);
    c.header(info, 1, "C", "E", "F", "K");
    if (doublePipe == 1) {
        writeAreaRows(c, d.area);
        c.measured("E", "F", 17, Get_Velocity, Get_Velocity_Str, d.shell.velocity1);
        writeFilmRows(c, 18, d.shell);
        c.text("D", 22, d.shell.inletNozzleCountText);
        c.text("D", 24, d.shell.outletNozzleCountText);
        writeNozzleRows(c, 22, d.shell);
        writeFilmRows(c, 29, d.tube);
        writeNozzleRows(c, 33, d.tube);
        c.measured("E", "F", 37, Get_Velocity, Get_Velocity_Str, d.tube.velocity);
        writeTubeRows(c, 5, d.tubes);
        writeResistanceRows(c, "J", "K", 19, d.resistance);
        return;
    }
    if (doublePipe != 0)
        return;
    writeAreaRows(c, d.area);
    c.plain("F", 14, d.area.mtdCorrectionFactor);
    c.measured("E", "F", 15, Get_Delta_T, Get_Temperature_Str, d.area.correctedMtd);
    c.measured("E", "F", 19, Get_Velocity, Get_Velocity_Str, d.shell.velocity1);
    c.measured("E", "F", 20, Get_Velocity, Get_Velocity_Str, d.shell.velocity2);
    c.measured("E", "F", 21, Get_Velocity, Get_Velocity_Str, d.shell.velocity3);
    writeFilmRows(c, 22, d.shell);
    c.text("D", 26, d.shell.inletNozzleCountText);
    c.text("D", 28, d.shell.outletNozzleCountText);
    writeNozzleRows(c, 26, d.shell);
    c.measured("E", "F", 30, Get_Temperature, Get_Temperature_Str, d.shell.wallTemperature);
    c.text("E", 31, vqt::RhoV2UnitText());
    c.plain("F", 31, Get_RhoV2(vqt::lim(d.shell.rhoV2)));
    c.measured("E", "F", 32, Get_Delta_P, Get_Delta_P_Str, d.shell.rhoV2PressureLimit);
    const double fractions[] = {d.shell.streamFraction1Percent, d.shell.streamFraction2Percent,
                                d.shell.streamFraction3Percent, d.shell.streamFraction4Percent,
                                d.shell.streamFraction5Percent};
    for (int k = 0; k < 5; ++k)
        c.plain("F", 36 + k, fractions[k]);
    c.measured("E", "F", 41, Get_Velocity, Get_Velocity_Str, d.shell.velocity4);
    c.measured("E", "F", 42, Get_Velocity, Get_Velocity_Str, d.shell.velocity5);
    writeFilmRows(c, 46, d.tube);
    writeNozzleRows(c, 50, d.tube);
    c.measured("E", "F", 54, Get_Diameter, Get_Diameter_Str, d.tube.alwaysZero);
    c.measured("E", "F", 55, Get_Temperature, Get_Temperature_Str, d.tube.wallTemperature);
    c.measured("E", "F", 56, Get_Velocity, Get_Velocity_Str, d.tube.velocity);
    c.measured("E", "F", 57, Get_Velocity, Get_Velocity_Str, d.area.floodingLimit);
    c.measured("E", "F", 58, Get_Velocity, Get_Velocity_Str, d.area.floodingVelocity);
    c.text("F", 59, d.area.floodingVerdict);
    c.measured("E", "F", 60, Get_Temperature, Get_Temperature_Str, d.tube.wallTemperature2);
    writeResistanceRows(c, "E", "F", 63, d.resistance);

    const struct
    {
        int row;
        double value;
    } drops[] = {
        {5, d.dp.shellInletNozzlePressureDrop},
        {6, d.dp.pressureDropPart536},
        {7, d.dp.pressureDropPart56},
        {8, d.dp.shellOutletNozzlePressureDrop},
        {9, d.dp.shellPressureDrop},
        {10, d.dp.pressureDropPart464},
        {11, d.dp.pressureDropPart472},
        {12, d.dp.shellPressureDropTotal},
        {16, d.dp.tubeInletNozzlePressureDrop},
        {17, d.dp.pressureDropPart520},
        {18, d.dp.pressureDropPart80},
        {19, d.dp.pressureDropPart512},
        {20, d.dp.pressureDropPart544},
        {21, d.dp.tubeOutletNozzlePressureDrop},
        {22, d.dp.tubePressureDrop},
        {23, d.dp.pressureDropPart480},
        {24, d.dp.pressureDropPart488},
        {25, d.dp.tubePressureDropTotal},
    };
    for (const auto& drop : drops)
        c.measured("J", "K", drop.row, Get_Delta_P, Get_Delta_P_Str, drop.value);
    const vqt::HX_RPT_SHELL& sh = d.shellGeometry;
    c.measured("J", "K", 29, Get_Diameter, Get_Diameter_Str, sh.shellOutDiameter);
    c.measured("J", "K", 30, Get_Diameter, Get_Diameter_Str, sh.shellInDiameter);
    c.measured("J", "K", 31, Get_Diameter, Get_Diameter_Str, sh.shellInDiameter);
    c.text("K", 32, sh.temaTypeText);
    c.text("K", 33, sh.impingementText);
    c.text("K", 34, sh.orientationText);
    c.integer("K", 35, sh.shellsInSeries);
    c.integer("K", 36, sh.shellsInParallel);
    // The heat flux is kept and shown in Btu/ft2-hr whatever the user's units.
    c.text("J", 37, "Btu/ft2-hr");
    c.limited("K", 37, sh.maxHeatFlux);
    c.integer("K", 38, sh.sealingStripPairs);
    writeTubeRows(c, 42, d.tubes);
    const vqt::HX_RPT_BAFFLES& b = d.baffles;
    c.integer("K", 56, b.baffleCount);
    c.text("K", 57, b.baffleTypeText);
    c.measured("J", "K", 58, Get_Diameter, Get_Diameter_Str, b.inletBaffleSpacing);
    c.measured("J", "K", 59, Get_Diameter, Get_Diameter_Str, b.centerBaffleSpacing);
    c.measured("J", "K", 60, Get_Diameter, Get_Diameter_Str, b.outletBaffleSpacing);
    c.plain("K", 61, b.baffleCut);
    c.measured("J", "K", 62, Get_Diameter, Get_Diameter_Str, b.baffleOverlap);
    c.text("K", 63, b.cutPositionText);
    c.text("K", 64, b.cutBaseText);
    c.integer("K", 65, b.intermediateBaffles);
    c.measured("J", "K", 66, Get_Diameter, Get_Diameter_Str, b.baffleThickness);
    const vqt::HX_RPT_CLEARANCE& cl = d.clearance;
    const double clearances[] = {
        cl.baffleToShellID,           cl.tubeToBaffleHole, cl.topNozzleSpaceToBundle,
        cl.bottomNozzleSpaceToBundle, cl.outerTubeLimit,   cl.shellIDToOTLClearance,
        cl.verticalPassPartitionWidth};
    for (int k = 0; k < 7; ++k)
        c.measured("J", "K", 70 + k, Get_Diameter, Get_Diameter_Str, clearances[k]);
}

float massCp(double v)
{
    return Get_Mass_Cp(v, 0.0);
}
float latentHeat(double v)
{
    return float(Get_Eng_Field(v, 36));
}
const char* latentHeatText()
{
    return Get_Eng_Str(36);
}

// The TEMA data sheet: identification from the report information, the record's values in
// their fixed cells, then the shell-and-tube or double-pipe part.
void WriteTemaWorksheet(NkExcelWorkSheet& sheet,
                        const vqt::HX_TEMA_SHEET& r,
                        int doublePipe,
                        const vqt::Block& reportInfo,
                        const HX_XLS_INFO& xlsInfo)
{
    namespace ri = vqt::reportinfo;
    SheetCells c(sheet);
    c.header(xlsInfo, 1, "D", "I", "M", "S");
    auto infoText = [&](const char* column, int row, std::size_t at, std::size_t size) {
        c.text(column, row, vqt::reportInfoText(reportInfo, at, size).c_str());
    };
    infoText("E", 6, ri::headerText1, ri::HeaderTextSize);
    infoText("E", 7, ri::headerText2, ri::HeaderTextSize);
    infoText("E", 8, ri::headerText3, ri::HeaderTextSize);
    infoText("P", 6, ri::headerField1, ri::FieldSize);
    infoText("P", 7, ri::project, ri::FieldSize);
    infoText("O", 8, ri::headerField3, ri::FieldSize);
    infoText("R", 8, ri::headerField4, ri::FieldSize);
    infoText("O", 9, ri::item, ri::FieldSize);
    auto number = [&](const char* column, int row, UnitFn unit, double v) {
        c.plain(column, row, unit(vqt::lim(v)));
    };
    auto label = [&](const char* column, int row, UnitTextFn unitText) {
        c.text(column, row, unitText());
    };
    number("D", 10, Get_Diameter, r.shellInsideDiameter);
    number("F", 10, Get_Length, r.tubeLength);
    c.text("K", 10, r.temaType);
    c.text("M", 10, r.exchangerPosition);
    c.integer("P", 10, r.shellsInParallel);
    c.integer("R", 10, r.shellsInSeries);
    number("F", 11, Get_Area, r.grossAreaPerUnit);
    number("H", 11, Get_Area, r.effectiveAreaPerUnit);
    label("I", 11, Get_Area_Str);
    c.plain("K", 11, r.shellsPerUnit);
    number("N", 11, Get_Area, r.grossAreaPerShell);
    number("P", 11, Get_Area, r.effectiveAreaPerShell);
    label("S", 11, Get_Area_Str);
    c.text("M", 14, r.shellFluidName);
    c.text("Q", 14, r.tubeFluidName);
    c.text("M", 15, r.shellProcessText);
    c.text("Q", 15, r.tubeProcessText);
    label("K", 16, Get_Mass_Rate_Str);
    number("M", 16, Get_Mass_Rate, r.shellTotalFlow);
    number("Q", 16, Get_Mass_Rate, r.tubeTotalFlow);
    // Rows of four: shell in and out, tube in and out.
    auto four = [&](int row, UnitFn unit, UnitTextFn unitText, double si, double so, double ti,
                    double to) {
        label("K", row, unitText);
        number("L", row, unit, si);
        number("N", row, unit, so);
        number("P", row, unit, ti);
        number("R", row, unit, to);
    };
    four(17, Get_Mass_Rate, Get_Mass_Rate_Str, r.shellVaporIn, r.shellVaporOut, r.tubeVaporIn,
         r.tubeVaporOut);
    four(18, Get_Mass_Rate, Get_Mass_Rate_Str, r.shellLiquidIn, r.shellLiquidOut, r.tubeLiquidIn,
         r.tubeLiquidOut);
    four(19, Get_Mass_Rate, Get_Mass_Rate_Str, r.shellSteamIn, r.shellSteamOut, r.tubeSteamIn,
         r.tubeSteamOut);
    four(20, Get_Mass_Rate, Get_Mass_Rate_Str, r.shellWaterIn, r.shellWaterOut, r.tubeWaterIn,
         r.tubeWaterOut);
    label("K", 21, Get_Mass_Rate_Str);
    number("M", 21, Get_Mass_Rate, r.shellNoncondensable);
    number("Q", 21, Get_Mass_Rate, r.tubeNoncondensable);
    four(22, Get_Temperature, Get_Temperature_Str, r.shellTemperatureIn, r.shellTemperatureOut,
         r.tubeTemperatureIn, r.tubeTemperatureOut);
    // Rows of eight: vapour and liquid at the shell inlet, shell outlet, tube inlet, tube outlet.
    const vqt::HX_TEMA_PROPS* const ends[] = {&r.shellInletProps, &r.shellOutletProps,
                                              &r.tubeInletProps, &r.tubeOutletProps};
    auto eight = [&](int row, UnitFn unit, UnitTextFn unitText, double vqt::HX_TEMA_PROPS::*vapour,
                     double vqt::HX_TEMA_PROPS::*liquid) {
        label("K", row, unitText);
        const char* const columns[] = {"L", "M", "N", "O", "P", "Q", "R", "S"};
        for (int k = 0; k < 4; ++k) {
            number(columns[2 * k], row, unit, ends[k]->*vapour);
            number(columns[2 * k + 1], row, unit, ends[k]->*liquid);
        }
    };
    using P = vqt::HX_TEMA_PROPS;
    eight(23, Get_Liq_Den, Get_Liq_Den_Str, &P::vaporDensity, &P::liquidDensity);
    eight(24, Get_Visc, Get_Visc_Str, &P::vaporViscosity, &P::liquidViscosity);
    c.plain("L", 25, r.shellVaporMolWtIn);
    c.plain("N", 25, r.shellVaporMolWtOut);
    c.plain("P", 25, r.tubeVaporMolWtIn);
    c.plain("R", 25, r.tubeVaporMolWtOut);
    eight(27, massCp, Get_Mass_Cp_Str, &P::vaporHeatCapacity, &P::liquidHeatCapacity);
    eight(28, Get_TC, Get_TC_Str, &P::vaporConductivity, &P::liquidConductivity);
    // Rows of two: shell side in M, tube side in Q.
    auto two = [&](int row, UnitFn unit, UnitTextFn unitText, double shell, double tube) {
        label("K", row, unitText);
        number("M", row, unit, shell);
        number("Q", row, unit, tube);
    };
    two(29, latentHeat, latentHeatText, r.shellLatentHeat, r.tubeLatentHeat);
    two(30, Get_Pressure, Get_Pressure_Str, r.shellPressureIn, r.tubePressureIn);
    two(31, Get_Velocity, Get_Velocity_Str, r.shellVelocity, r.tubeVelocity);
    four(32, Get_Delta_P, Get_Delta_P_Str, r.shellAllowedPressureDrop, r.shellPressureDrop,
         r.tubeAllowedPressureDrop, r.tubePressureDrop);
    two(33, Get_FoulF, Get_FoulF_Str, r.shellFouling, r.tubeFouling);
    number("H", 34, Get_Heat_Rate, r.heatExchanged);
    label("L", 34, Get_Heat_Rate_Str);
    number("Q", 34, Get_Delta_T, r.correctedMtd);
    label("S", 34, Get_Temperature_Str);
    number("I", 35, Get_HTC, r.serviceCoefficient);
    number("M", 35, Get_HTC, r.calculatedCoefficient);
    number("P", 35, Get_HTC, r.cleanCoefficient);
    label("S", 35, Get_HTC_Str);
    label("F", 38, Get_Pressure_Str);
    number("I", 38, Get_Pressure, r.shellDesignPressure);
    number("K", 38, Get_Pressure, r.shellTestPressure);
    number("M", 38, Get_Pressure, r.tubeDesignPressure);
    number("O", 38, Get_Pressure, r.tubeTestPressure);
    label("F", 39, Get_Temperature_Str);
    number("I", 39, Get_Temperature, r.shellDesignTemperature);
    number("K", 39, Get_Temperature, r.shellTemperatureSpare);
    number("M", 39, Get_Temperature, r.tubeDesignTemperature);
    number("O", 39, Get_Temperature, r.tubeTemperatureSpare);
    c.plain("K", 40, r.shellPasses);
    c.plain("N", 40, r.tubePasses);
    const struct
    {
        int row;
        double shell, tube;
    } diameters[] = {{41, r.shellCorrosionAllowance, r.tubeCorrosionAllowance},
                     {42, r.shellInletNozzleID, r.tubeInletNozzleID},
                     {43, r.shellOutletNozzleID, r.tubeOutletNozzleID}};
    for (const auto& d : diameters) {
        label("H", d.row, Get_Diameter_Str);
        number("K", d.row, Get_Diameter, d.shell);
        number("N", d.row, Get_Diameter, d.tube);
    }
    c.plain("D", 45, r.numberOfTubes);
    number("F", 45, Get_Diameter, r.tubeOutDiameter);
    label("G", 45, Get_Diameter_Str);
    number("J", 45, Get_Diameter, r.tubeWallThickness);
    label("K", 45, Get_Diameter_Str);
    number("M", 45, Get_Length, r.tubeLength2);
    label("N", 45, Get_Length_Str);
    number("P", 45, Get_Diameter, r.tubePitch);
    label("Q", 45, Get_Diameter_Str);
    c.text("S", 45, r.tubeLayoutText);
    c.text("F", 46, r.tubeType);
    c.text("N", 46, r.tubeMaterial);
    c.text("F", 47, r.shellMaterial);
    number("H", 47, Get_Diameter, r.shellInsideDiameter2);
    number("K", 47, Get_Diameter, r.shellOutsideDiameter);
    label("L", 47, Get_Diameter_Str);
    if (doublePipe == 0) {
        c.text("F", 48, r.channelMaterial);
        c.text("F", 49, r.tubesheetMaterial);
        c.text("P", 50, r.impingementText);
        c.text("F", 51, r.baffleMaterial);
        c.text("K", 51, r.baffleTypeText);
        c.text("M", 51, r.baffleCutBaseText);
        c.plain("N", 51, r.baffleCut);
        number("P", 51, Get_Diameter, r.centerBaffleSpacing);
        number("R", 51, Get_Diameter, r.inletBaffleSpacing);
        label("S", 51, Get_Diameter_Str);
        number("F", 56, Get_RhoV2, r.rhoV2);
        number("M", 56, Get_RhoV2, r.rhoV2Spare1);
        number("Q", 56, Get_RhoV2, r.rhoV2Spare2);
        c.text("P", 59, r.designCodeText);
        c.text("F", 61, r.remark1);
        c.text("F", 62, r.remark2);
    } else if (doublePipe == 1) {
        c.text("E", 48, r.finMaterial);
        c.plain("I", 48, r.finsPerInch);
        number("O", 48, Get_Length, r.hairpinLength);
        label("Q", 48, Get_Length_Str);
        number("F", 49, Get_RhoV2, r.rhoV2);
        c.text("F", 51, r.finDesignation);
        c.text("F", 52, r.remark1);
        c.text("F", 53, r.remark2);
    }
}

// The vibration check of the inlet, centre and outlet spans: values in F, H, J, marks in G, I,
// K, unit labels in E.
void WriteVibrationSheet(NkExcelWorkSheet& sheet,
                         const vqt::HX_RPT_VIBRATION& v,
                         const HX_XLS_INFO& info)
{
    using Column = vqt::HX_RPT_VIBRATION_COLUMN;
    SheetCells c(sheet);
    c.header(info, 1, "B", "D", "F", "J");
    const char* const values[] = {"F", "H", "J"};
    const char* const marks[] = {"G", "I", "K"};
    auto converted = [&](int row, UnitFn unit, UnitTextFn unitText, double Column::*field) {
        c.text("E", row, unitText());
        for (int k = 0; k < 3; ++k)
            c.plain(values[k], row, unit(vqt::lim(v.column[k].*field)));
    };
    auto stored = [&](int row, double Column::*field, char(Column::*mark)[2] = nullptr) {
        for (int k = 0; k < 3; ++k) {
            c.plain(values[k], row, v.column[k].*field);
            if (mark)
                c.text(marks[k], row, v.column[k].*mark);
        }
    };
    converted(5, Get_Diameter, Get_Diameter_Str, &Column::unsupportedSpan);
    converted(6, Get_Velocity, Get_Velocity_Str, &Column::crossflowVelocity);
    converted(7, Get_Velocity, Get_Velocity_Str, &Column::criticalVelocity);
    stored(8, &Column::naturalFrequency);
    stored(9, &Column::acousticFrequency);
    stored(10, &Column::vortexFrequency);
    stored(11, &Column::buffetingFrequency);
    converted(12, Get_Velocity, Get_Velocity_Str, &Column::acousticVelocity1);
    converted(13, Get_Velocity, Get_Velocity_Str, &Column::acousticVelocity2);
    stored(14, &Column::chenNumber);
    stored(15, &Column::velocityRatio, &Column::instabilityMark);
    stored(16, &Column::vortexNaturalRatio, &Column::vortexNaturalMark);
    stored(17, &Column::buffetingNaturalRatio, &Column::buffetingNaturalMark);
    converted(18, Get_Diameter, Get_Diameter_Str, &Column::vortexAmplitude);
    converted(19, Get_Diameter, Get_Diameter_Str, &Column::buffetingAmplitude);
    for (int k = 0; k < 3; ++k) {
        c.text(marks[k], 18, v.column[k].vortexAmplitudeMark);
        c.text(marks[k], 19, v.column[k].buffetingAmplitudeMark);
    }
    stored(20, &Column::vortexAcousticRatio, &Column::vortexAcousticMark);
    stored(21, &Column::buffetingAcousticRatio, &Column::buffetingAcousticMark);
    stored(22, &Column::acousticCheck1, &Column::acousticMark1);
    stored(23, &Column::acousticCheck2, &Column::acousticMark2);
    stored(24, &Column::acousticCheck3, &Column::acousticMark3);
    for (int k = 0; k < 3; ++k)
        c.text(values[k], 25, v.column[k].vibrationVerdict);
}

// The TEMA type of a reboiler, from the default kind when none of the exchanger's codes is known.
std::string reboilerTemaType(const char* fallback)
{
    char tema[4] = {};
    std::strncpy(tema, fallback, 3);
    vqt::TemaTypeString(tema);
    return std::string(tema, strnlen(tema, sizeof tema));
}

// A line's length, diameter and wall from `row` in column F (labels in E).
void writeLineRows(SheetCells& c, int row, double length, double diameter, double wall)
{
    c.measured("E", "F", row, Get_Length, Get_Length_Str, length);
    c.measured("E", "F", row + 1, Get_Diameter, Get_Diameter_Str, diameter);
    c.measured("E", "F", row + 2, Get_Diameter, Get_Diameter_Str, wall);
}

// The circuit's vapour and liquid rates, inlet velocity and the head it needs from `row` in
// column K (labels in J).
void writeCircuitRows(SheetCells& c, int row, double requiredHead)
{
    const vqt::Blocks& b = vqt::blocks();
    c.measured("J", "K", row, Get_Mass_Rate, Get_Mass_Rate_Str,
               b.results.f64(vqt::HX_RESULTS::outletVaporRate));
    c.measured("J", "K", row + 1, Get_Mass_Rate, Get_Mass_Rate_Str,
               b.results.f64(vqt::HX_RESULTS::outletLiquidRate));
    c.measured("J", "K", row + 2, Get_Velocity, Get_Velocity_Str,
               b.circuit.f64(vqt::HX_CIRCUIT_LOSSES::circulationVelocity));
    c.measured("J", "K", row + 3, Get_Length, Get_Length_Str, requiredHead);
}

// Four counts (int32, as stored) from `row` in column F.
void writeCountRows(SheetCells& c, int row, const vqt::Block& block, const std::size_t (&at)[4])
{
    for (int i = 0; i < 4; ++i)
        c.integer("F", row + i, block.get<std::int32_t>(at[i]));
}

// The kettle's circuit: input data in column F (labels in E), results in K (labels in J).
void WriteKettleSheet(NkExcelWorkSheet& sheet, const HX_XLS_INFO& info)
{
    namespace HX_REBOILER = vqt::HX_REBOILER;
    const vqt::Blocks& b = vqt::blocks();
    const vqt::Block& k = b.kettle;
    const vqt::Block& cl = b.circuit;
    SheetCells c(sheet);
    c.header(info, 1, "C", "E", "F", "K");
    c.text("F", 5, reboilerTemaType("AKU").c_str());
    c.measured("E", "F", 6, Get_Length, Get_Length_Str, k.f64(vqt::KettleOutletHeight));
    c.measured("E", "F", 10, Get_Diameter, Get_Diameter_Str,
               b.tube.f64(vqt::HX_TUBES::bundleDiameter));
    c.measured("E", "F", 11, Get_Length, Get_Length_Str, k.f64(HX_REBOILER::kettleBundleLength));
    c.measured("E", "F", 12, Get_Diameter, Get_Diameter_Str, k.f64(HX_REBOILER::kettleWeirHeight));
    c.measured("E", "F", 13, Get_Diameter, Get_Diameter_Str,
               b.clearance.f64(vqt::HX_CLEARANCE::channelID));
    writeCountRows(c, 14, k,
                   {HX_REBOILER::inletNozzleCount, HX_REBOILER::outletNozzleCount,
                    HX_REBOILER::inletElbowCount, HX_REBOILER::outletElbowCount});
    writeLineRows(c, 18, k.f64(HX_REBOILER::kettleInletPipeLength),
                  k.f64(HX_REBOILER::kettleInletPipeDiameter),
                  k.f64(HX_REBOILER::kettleInletPipeThickness));
    writeLineRows(c, 21, k.f64(HX_REBOILER::kettleOutletPipeLength),
                  k.f64(HX_REBOILER::kettleOutletPipeDiameter),
                  k.f64(HX_REBOILER::kettleOutletPipeThickness));
    const double drops[] = {
        k.f64(HX_REBOILER::kettleInletPipeDP),      k.f64(HX_REBOILER::kettleInletElbowsDP),
        cl.f64(vqt::HX_CIRCUIT_LOSSES::entranceDP), k.f64(HX_REBOILER::kettleOutletPipeDP),
        k.f64(HX_REBOILER::kettleOutletElbowsDP),   cl.f64(vqt::HX_CIRCUIT_LOSSES::exitDP),
        b.results.f64(vqt::HX_RESULTS::shellDP),    k.f64(HX_REBOILER::kettleLoopDP)};
    for (int i = 0; i < 8; ++i)
        c.measured("J", "K", 5 + i, Get_Delta_P, Get_Delta_P_Str, drops[i]);
    writeCircuitRows(c, 16, k.f64(HX_REBOILER::kettleMinimumHead));
}

// The thermosyphon's circuit: input data in column F (labels in E), results in K (labels in J).
void WriteThermosyphonSheet(NkExcelWorkSheet& sheet, int reboilerType, const HX_XLS_INFO& info)
{
    namespace HX_THERMOSYPHON = vqt::HX_THERMOSYPHON;
    const vqt::Blocks& b = vqt::blocks();
    const vqt::Block& s = b.thermosyphon;
    const vqt::Block& cl = b.circuit;
    SheetCells c(sheet);
    c.header(info, 1, "C", "E", "F", "K");
    const std::string orientation = reboilerType == 2   ? vqt::resourceText(25325)
                                    : reboilerType == 3 ? vqt::resourceText(25326)
                                                        : std::string();
    c.text("F", 5, orientation.c_str());
    c.text("F", 6, reboilerTemaType("AEL").c_str());
    c.text("F", 7, s.get<std::int32_t>(HX_THERMOSYPHON::solveCirculation) != 0 ? "YES" : "NO");
    c.measured("E", "F", 8, Get_Length, Get_Length_Str, s.f64(HX_THERMOSYPHON::inletStaticHead));
    writeCountRows(c, 12, s,
                   {HX_THERMOSYPHON::inletNozzleCount, HX_THERMOSYPHON::outletNozzleCount,
                    HX_THERMOSYPHON::inletElbowCount, HX_THERMOSYPHON::outletElbowCount});
    writeLineRows(c, 16, s.f64(HX_THERMOSYPHON::inletPipeLength),
                  s.f64(HX_THERMOSYPHON::inletPipeDiameter),
                  s.f64(HX_THERMOSYPHON::inletPipeThickness));
    c.measured("E", "F", 19, Get_Length, Get_Length_Str, s.f64(HX_THERMOSYPHON::outletElevation));
    writeLineRows(c, 20, s.f64(HX_THERMOSYPHON::outletPipeLength),
                  s.f64(HX_THERMOSYPHON::outletPipeDiameter),
                  s.f64(HX_THERMOSYPHON::outletPipeThickness));
    const double drops[] = {
        s.f64(HX_THERMOSYPHON::inletLine),          s.f64(HX_THERMOSYPHON::inletElbowsDP),
        cl.f64(vqt::HX_CIRCUIT_LOSSES::entranceDP), s.f64(HX_THERMOSYPHON::returnLine),
        s.f64(HX_THERMOSYPHON::outletElbowsDP),     cl.f64(vqt::HX_CIRCUIT_LOSSES::exitDP)};
    for (int i = 0; i < 6; ++i)
        c.measured("J", "K", 5 + i, Get_Delta_P, Get_Delta_P_Str, drops[i]);
    // The boiling side's pressure drop is written converted as it stands.
    const double boiling = reboilerType == 2   ? b.results.f64(vqt::HX_RESULTS::shellDP)
                           : reboilerType == 3 ? b.results.f64(vqt::HX_RESULTS::tubeDP)
                                               : 0.0;
    c.text("J", 11, Get_Delta_P_Str());
    c.plain("K", 11, Get_Delta_P(boiling));
    c.measured("J", "K", 12, Get_Delta_P, Get_Delta_P_Str, s.f64(HX_THERMOSYPHON::loopDP));
    c.limited("K", 16, s.f64(HX_THERMOSYPHON::outletMassVaporFraction));
    writeCircuitRows(c, 17, s.f64(HX_THERMOSYPHON::minimumStaticHead));
}

// Heating-curve points of both sides: the shell side on page 1 (rows 6 on), the tube side on
// page 2 (rows 44 on), units in rows 5 and 43; each page's header in its first row.
void WriteHeatCurveSheet(NkExcelWorkSheet& s, int n, const HX_XLS_INFO& info)
{
    namespace curve = vqt::curve;
    namespace HX_CURVE_POINT = vqt::HX_CURVE_POINT;
    constexpr int Temperature = 2, HeatRate = 6, HeatCapacity = 27, LatentHeat = 36;
    SheetCells cells(s);
    for (int row : {1, 39})
        cells.header(info, row, "D", "F", "I", "R");
    enum class Of
    {
        Point,
        HeatLoad,
        VapourMass,
        LiquidMass
    };
    const struct
    {
        const char* column;
        Of of;
        std::size_t field;
        std::function<double(double)> unit;
        std::function<const char*()> unitText;
    } columns[] = {
        {"C", Of::Point, HX_CURVE_POINT::pres, Get_Delta_P, Get_Delta_P_Str},
        {"D", Of::Point, HX_CURVE_POINT::temp,
         [](double v) { return Get_Eng_Field(v, Temperature); }, Get_Temperature_Str},
        {"E", Of::HeatLoad, 0, [](double v) { return Get_Eng_Field(v, HeatRate); },
         Get_Heat_Rate_Str},
        {"F", Of::VapourMass, 0, Get_Mass_Rate, Get_Mass_Rate_Str},
        {"G", Of::LiquidMass, 0, Get_Mass_Rate, Get_Mass_Rate_Str},
        {"H", Of::Point, HX_CURVE_POINT::latentHeat,
         [](double v) { return Get_Eng_Field(v, LatentHeat); },
         [] { return Get_Eng_Str(LatentHeat); }},
        {"I", Of::Point, HX_CURVE_POINT::surfTension, Get_SurfTen, Get_SurfTen_Str},
        {"J", Of::Point, HX_CURVE_POINT::critP, Get_Pressure, Get_Pressure_Str},
        {"K", Of::Point, HX_CURVE_POINT::vapCp,
         [](double v) { return Get_Eng_Field(v, HeatCapacity); },
         [] { return Get_Eng_Str(HeatCapacity); }},
        {"L", Of::Point, HX_CURVE_POINT::vapVisc, Get_Visc, Get_Visc_Str},
        {"M", Of::Point, HX_CURVE_POINT::vapCond, Get_TC, Get_TC_Str},
        {"N", Of::Point, HX_CURVE_POINT::vapDens, Get_Liq_Den, Get_Liq_Den_Str},
        {"O", Of::Point, HX_CURVE_POINT::liqCp,
         [](double v) { return Get_Eng_Field(v, HeatCapacity); },
         [] { return Get_Eng_Str(HeatCapacity); }},
        {"P", Of::Point, HX_CURVE_POINT::liqVisc, Get_Visc, Get_Visc_Str},
        {"Q", Of::Point, HX_CURVE_POINT::liqCond, Get_TC, Get_TC_Str},
        {"R", Of::Point, HX_CURVE_POINT::liqDens, Get_Liq_Den, Get_Liq_Den_Str},
    };
    for (int row : {5, 43})
        for (const auto& c : columns)
            cells.text(c.column, row, c.unitText());
    const vqt::Block& b = vqt::blocks().htCurve;
    const struct
    {
        std::size_t points;
        int firstRow;
    } sides[] = {{curve::shellPoints, 6}, {curve::tubePoints, 44}};
    for (const auto& side : sides)
        for (int k = 0; k < std::min(n, int(vqt::ZoneCount)); ++k) {
            auto at = [&](std::size_t field) {
                return b.f64(side.points + curve::pointSize * std::size_t(k) + field);
            };
            for (const auto& c : columns) {
                double v = 0;
                switch (c.of) {
                case Of::Point:
                    v = at(c.field);
                    break;
                case Of::HeatLoad:
                    v = b.f64(curve::deltaH + 8 * std::size_t(k));
                    break;
                case Of::VapourMass:
                    v = at(HX_CURVE_POINT::vapFlow) * at(HX_CURVE_POINT::vapMW);
                    break;
                case Of::LiquidMass:
                    v = at(HX_CURVE_POINT::liqFlow) * at(HX_CURVE_POINT::liqMW);
                    break;
                }
                cells.plain(c.column, side.firstRow + k, double(float(c.unit(vqt::lim(v)))));
            }
        }
}

// The sheets in their order, each when the exchanger has it: bound to the template's sheet of
// that name or to one added under it, then filled by its writer where one is built.
void writeSheets(NkExcelWorkBook& book, const HX_XLS_INFO& info)
{
    const vqt::Blocks& b = vqt::blocks();
    const int tubeProcess = b.general.i16(vqt::HX_GENERAL::tubeProcessType);
    const int shellProcess = b.general.i16(vqt::HX_GENERAL::shellProcessType);
    const bool pipe = b.misc.i16(vqt::HX_BUNDLE::doublePipe) != 0;
    const bool rodBaffles = b.baffles.i16(vqt::HX_BAFFLES::baffleType) == 5;
    const bool thermosyphon = tubeProcess == 6 || shellProcess == 5;
    const struct
    {
        const char* name;
        bool written;
        std::function<void(NkExcelWorkSheet&)> writer;
    } sheets[] = {
        {"Summary", true,
         [&](NkExcelWorkSheet& s) {
             auto general = std::make_unique<vqt::HX_RPT_GENERAL>();
             std::memset(general.get(), 0, sizeof *general);
             vqt::FillXlsSectionRG58(general.get());
             WriteSummarySheet(s, *general, info);
         }},
        {"Details", true,
         [&](NkExcelWorkSheet& s) {
             auto records = std::make_unique<DetailRecords>();
             WriteDetailsSheet(s, *records, b.misc.i16(vqt::HX_BUNDLE::doublePipe), info);
         }},
        {"Heating Curve", true,
         [&](NkExcelWorkSheet& s) { WriteHeatCurveSheet(s, vqt::cutPoints(), info); }},
        {"Zone Analysis", shellProcess != 0 || tubeProcess != 0 || pipe,
         [&](NkExcelWorkSheet& s) { tav::xls::WriteZoneAnalysisSheet(s, vqt::cutPoints(), info); }},
        {"Vibration Analysis", !pipe && !rodBaffles,
         [&](NkExcelWorkSheet& s) {
             auto record = std::make_unique<vqt::HX_RPT_VIBRATION>();
             std::memset(record.get(), 0, sizeof *record);
             vqt::FillXlsSectionRA10(record.get());
             WriteVibrationSheet(s, *record, info);
         }},
        {"Stream", true,
         [&](NkExcelWorkSheet& s) {
             std::int16_t ids[4] = {};
             vqt::FillExchangerStreamIds(ids);
             tav::xls::WriteStreamSheet(s, 4, ids, info);
         }},
        {"Thermosyphon", thermosyphon,
         [&](NkExcelWorkSheet& s) {
             WriteThermosyphonSheet(s, b.info.i16(vqt::info::reboilerType), info);
         }},
        {"Kettle", shellProcess == 4, [&](NkExcelWorkSheet& s) { WriteKettleSheet(s, info); }},
        {"TEMA", true,
         [&](NkExcelWorkSheet& s) {
             auto record = std::make_unique<vqt::HX_TEMA_SHEET>();
             std::memset(record.get(), 0, sizeof *record);
             vqt::FillTemaSheetRecord(record.get());
             WriteTemaWorksheet(s, *record, b.misc.i16(vqt::HX_BUNDLE::doublePipe), b.streamNames,
                                info);
         }},
    };
    for (const auto& sheet : sheets) {
        if (!sheet.written)
            continue;
        NkExcelWorkSheet bound(sheet.name);
        if (!book.FindWorkSheet(bound))
            book.CreateWorkSheet(bound);
        if (sheet.writer)
            sheet.writer(bound);
        bound.m_sheet.ReleaseDispatch();
    }
}

// The job copy of the template: a copy still found there (open in the office from an earlier
// export) is used as it is; else the program folder's template is copied, made writable.
std::string refreshJobCopy(const std::string& name)
{
    const std::string jobCopy = tav::xls::jobPathPrefix() + name + kTemplateExt;
    const std::string programCopy = GetSystemPathPrefix() + name + kTemplateExt;
    std::error_code ignored;
    std::filesystem::remove(jobCopy, ignored);
    if (!tav::fileExists(jobCopy) && tav::fileExists(programCopy) &&
        tav::copyFile(programCopy, jobCopy, false)) {
        tav::FileStatus st;
        if (tav::fileStatus(jobCopy.c_str(), st))
            tav::filePermit(jobCopy.c_str(), st.permissions | tav::PermOwnerWrite);
    }
    return jobCopy;
}

} // namespace

namespace tav::xls {

SheetCells::~SheetCells() noexcept(false)
{
    if (m_cells.empty() || !m_sheet.m_sheet.HasOLELink())
        return;
    if (std::uncaught_exceptions() == m_exceptions) {
        m_sheet.m_sheet.SetCellValues(std::move(m_cells));
        return;
    }
    try {
        m_sheet.m_sheet.SetCellValues(std::move(m_cells));
    } catch (const std::exception&) {
        // The exception under way is the one the writer's caller gets.
    }
}

void SheetCells::put(const char* column, int row, const Variant& value)
{
    NkCellValue cell;
    if (reportCell(column, row, value, cell))
        m_cells.push_back(std::move(cell));
}

void SheetCells::limited(const char* column, int row, double value)
{
    put(column, row, Variant::ofDouble(vqt::lim(value)));
}

void SheetCells::measured(const char* labelColumn,
                          const char* column,
                          int row,
                          UnitFn unit,
                          UnitTextFn unitText,
                          double value)
{
    put(labelColumn, row, Variant::ofText(unitText()));
    put(column, row, Variant::ofDouble(unit(vqt::lim(value))));
}

std::string ExchangerTemplateName()
{
    const vqt::Blocks& b = vqt::blocks();
    const int tubeProcess = b.general.i16(vqt::HX_GENERAL::tubeProcessType);
    const int shellProcess = b.general.i16(vqt::HX_GENERAL::shellProcessType);
    if (b.misc.i16(vqt::HX_BUNDLE::doublePipe) == 1)
        return "VQT_ShellAndTubeDDReport";
    if (tubeProcess == 6 || shellProcess == 5)
        return "VQT_ShellAndTubeTsyReport";
    if (shellProcess == 4)
        return "VQT_ShellAndTubeKtlReport";
    if (shellProcess == 0 && tubeProcess == 0)
        return "VQT_ShellAndTubeSSReport";
    return "VQT_ShellAndTubeReport";
}

bool reportCell(const char* column, int row, const Variant& value, NkCellValue& cell)
{
    int index = 0;
    for (const char* c = column; *c; ++c) {
        if (*c < 'A' || *c > 'Z')
            return false;
        index = index * 26 + (*c - 'A' + 1);
    }
    cell.column = index - 1;
    cell.row = row - 1;
    cell.value = value;
    if (value.type == VarType::Double && value.number > -1e-12 && value.number < 1e-12)
        cell.value = Variant::ofText("");
    return true;
}

void SetXlsCell(NkExcelWorkSheet& sheet, const char* column, int row, const Variant& value)
{
    if (!sheet.m_sheet.HasOLELink())
        return;
    // The cell by its position, straight from the sheet.
    NkCellValue cell;
    if (reportCell(column, row, value, cell))
        sheet.m_sheet.SetCellValue(cell.column, cell.row, cell.value);
}

} // namespace tav::xls

void WriteExcelReport()
{
    const std::string path = refreshJobCopy(tav::xls::ExchangerTemplateName());
    HX_XLS_INFO info;
    info.unitId = vqt::module().unitID;
    info.versionText = "5.6.4";
    info.jobPath = tav::xls::jobPathPrefix();
    info.reportDate = Get_Cur_Date_Str();

    if (!AttachExcel())
        return;
    NkExcel& excel = NkExcel::GetExcel();
    excel.SetInteractive(false);
    NkExcelWorkBook book(path);
    std::string found;
    if ((excel.HasOLELink() || excel.InitOLELink()) && FindTavrinoFile(found, path)) {
        book.m_path = found;
        if (excel.FindWorkBook(book) || excel.LoadWorkBook(book)) {
            book.m_book.ShowWindows();
            writeSheets(book, info);
            book.m_book.Save();
        }
    }
    book.m_book.ReleaseDispatch();
    excel.SetInteractive(true);
    DetachExcel();
}
