// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger module's report workbook.
#include "spreadsheet/ExchangerWorkbook.h"

#include "basekit/ProductDirs.h"
#include "basekit/StringFuncs.h"
#include "engine/EngUnits.h"
#include "engine/utilities.h"
#include "exchangers/reports/ReportData.h"
#include "exchangers/reports/ReportText.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "platform/Files.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/JobRelativePaths.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

using tav::xls::Variant;

/// What every sheet writer shows in its header.
struct HX_XLS_INFO
{
    std::int32_t unitId = 0;
    std::string versionText;
    std::string jobPath;
    std::string reportDate;
};

// The template's extension: the templates are Office Open XML workbooks.
constexpr const char* kTemplateExt = ".xlsx";

Variant text(const char* s, std::size_t size)
{
    return Variant::ofText(std::string(s, strnlen(s, size)));
}
template <std::size_t N>
Variant text(const char (&s)[N])
{
    return text(s, N);
}
Variant integer(long v)
{
    return Variant::ofLong(v);
}
// A value of the module's internal units through the range limiter into the user's unit.
Variant converted(float (*unit)(double), double v)
{
    return Variant::ofDouble(unit(vqt::lim(v)));
}
Variant label(const char* (*unitText)())
{
    return Variant::ofText(unitText());
}

void writeSummarySheet(NkExcelWorkSheet& s, const vqt::HX_RPT_GENERAL& r, const HX_XLS_INFO& info)
{
    using tav::xls::SetXlsCell;
    SetXlsCell(s, "C", 1, Variant::ofText(info.versionText));
    SetXlsCell(s, "E", 1, Variant::ofDouble(info.unitId));
    SetXlsCell(s, "F", 1, Variant::ofText(info.jobPath));
    SetXlsCell(s, "K", 1, Variant::ofText(info.reportDate));

    SetXlsCell(s, "F", 5, text(r.designCodeText));
    SetXlsCell(s, "E", 6, text(r.exchangerKindText));
    SetXlsCell(s, "F", 6, text(r.temaTypeText));
    SetXlsCell(s, "E", 7, label(Get_Diameter_Str));
    SetXlsCell(s, "F", 7, converted(Get_Diameter, r.shellDiameter));
    SetXlsCell(s, "F", 8, integer(r.shellsInSeries));
    SetXlsCell(s, "F", 9, integer(r.shellsInParallel));
    SetXlsCell(s, "F", 10, integer(r.numberOfTubes));
    SetXlsCell(s, "E", 11, label(Get_Length_Str));
    SetXlsCell(s, "F", 11, converted(Get_Length, r.tubeLength));
    SetXlsCell(s, "E", 12, label(Get_Diameter_Str));
    SetXlsCell(s, "F", 12, converted(Get_Diameter, r.tubeInDiameter));
    SetXlsCell(s, "E", 13, label(Get_Diameter_Str));
    SetXlsCell(s, "F", 13, converted(Get_Diameter, r.tubeOutDiameter));
    SetXlsCell(s, "F", 14, text(r.tubeLayoutText));
    SetXlsCell(s, "E", 15, label(Get_Diameter_Str));
    SetXlsCell(s, "F", 15, converted(Get_Diameter, r.tubePitch));
    SetXlsCell(s, "F", 16, integer(r.tubePasses));
    SetXlsCell(s, "F", 17, integer(r.baffleCount));
    SetXlsCell(s, "E", 18, label(Get_Diameter_Str));
    SetXlsCell(s, "F", 18, converted(Get_Diameter, r.centerBaffleSpacing));
    SetXlsCell(s, "F", 19, Variant::ofDouble(r.baffleCut));
    SetXlsCell(s, "F", 20, text(r.baffleTypeText));
    SetXlsCell(s, "E", 24, label(Get_Delta_P_Str));
    SetXlsCell(s, "F", 24, converted(Get_Delta_P, r.shellPressureDrop));
    SetXlsCell(s, "E", 25, label(Get_Delta_P_Str));
    SetXlsCell(s, "F", 25, converted(Get_Delta_P, r.tubePressureDrop));
    SetXlsCell(s, "E", 26, label(Get_Velocity_Str));
    SetXlsCell(s, "F", 26, converted(Get_Velocity, r.shellVelocity));
    SetXlsCell(s, "E", 27, label(Get_Velocity_Str));
    SetXlsCell(s, "F", 27, converted(Get_Velocity, r.tubeVelocity));

    SetXlsCell(s, "J", 5, label(Get_Area_Str));
    SetXlsCell(s, "K", 5, converted(Get_Area, r.area));
    SetXlsCell(s, "J", 6, label(Get_Area_Str));
    SetXlsCell(s, "K", 6, converted(Get_Area, r.areaRequired));
    SetXlsCell(s, "K", 7, Variant::ofDouble(r.excessAreaPercent));
    SetXlsCell(s, "J", 8, label(Get_Temperature_Str));
    SetXlsCell(s, "K", 8, converted(Get_Delta_T, r.correctedMtd));
    const struct
    {
        int row;
        const char* (*unitText)();
        float (*unit)(double);
        double value;
    } right[] = {
        {9, Get_HTC_Str, Get_HTC, r.calculatedCoefficient},
        {10, Get_HTC_Str, Get_HTC, r.serviceCoefficient},
        {11, Get_Heat_Rate_Str, Get_Heat_Rate, r.calculatedDuty},
        {12, Get_Heat_Rate_Str, Get_Heat_Rate, r.duty},
        {13, Get_HTC_Str, Get_HTC, r.shellFilmCoefficient},
        {14, Get_HTC_Str, Get_HTC, r.tubeFilmCoefficient},
        {15, Get_FoulF_Str, Get_FoulF, r.shellFouling},
        {16, Get_FoulF_Str, Get_FoulF, r.tubeFouling},
        {17, Get_FoulF_Str, Get_FoulF, r.wallResistance},
        {18, Get_FoulF_Str, Get_FoulF, r.finResistance},
    };
    for (const auto& c : right) {
        SetXlsCell(s, "J", c.row, label(c.unitText));
        SetXlsCell(s, "K", c.row, converted(c.unit, c.value));
    }
    SetXlsCell(s, "K", 22, text(r.kValueModelText));
    SetXlsCell(s, "K", 23, text(r.enthalpyModelText));
    SetXlsCell(s, "K", 24, text(r.densityModelText));
    SetXlsCell(s, "K", 25, integer(r.componentCount));
    SetXlsCell(s, "K", 26, text(r.calcModeText));
    SetXlsCell(s, "B", 29, text(r.turbulatorNote1));
}

// Heating-curve points of both sides: the shell side on page 1 (rows 6 on), the tube side on
// page 2 (rows 44 on), units in rows 5 and 43; each page's header in its first row.
void writeHeatCurveSheet(NkExcelWorkSheet& s, int n, const HX_XLS_INFO& info)
{
    using tav::xls::SetXlsCell;
    namespace curve = vqt::curve;
    constexpr int Temperature = 2, HeatRate = 6, HeatCapacity = 27, LatentHeat = 36;
    for (int row : {1, 39}) {
        SetXlsCell(s, "D", row, Variant::ofText(info.versionText));
        SetXlsCell(s, "F", row, Variant::ofDouble(info.unitId));
        SetXlsCell(s, "I", row, Variant::ofText(info.jobPath));
        SetXlsCell(s, "R", row, Variant::ofText(info.reportDate));
    }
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
        {"C", Of::Point, curve::p, Get_Delta_P, Get_Delta_P_Str},
        {"D", Of::Point, curve::t, [](double v) { return Get_Eng_Field(v, Temperature); },
         Get_Temperature_Str},
        {"E", Of::HeatLoad, 0, [](double v) { return Get_Eng_Field(v, HeatRate); },
         Get_Heat_Rate_Str},
        {"F", Of::VapourMass, 0, Get_Mass_Rate, Get_Mass_Rate_Str},
        {"G", Of::LiquidMass, 0, Get_Mass_Rate, Get_Mass_Rate_Str},
        {"H", Of::Point, curve::latentHeat, [](double v) { return Get_Eng_Field(v, LatentHeat); },
         [] { return Get_Eng_Str(LatentHeat); }},
        {"I", Of::Point, curve::surfTension, Get_SurfTen, Get_SurfTen_Str},
        {"J", Of::Point, curve::pCrit, Get_Pressure, Get_Pressure_Str},
        {"K", Of::Point, curve::cpVap, [](double v) { return Get_Eng_Field(v, HeatCapacity); },
         [] { return Get_Eng_Str(HeatCapacity); }},
        {"L", Of::Point, curve::viscVap, Get_Visc, Get_Visc_Str},
        {"M", Of::Point, curve::condVap, Get_TC, Get_TC_Str},
        {"N", Of::Point, curve::rhoVap, Get_Liq_Den, Get_Liq_Den_Str},
        {"O", Of::Point, curve::cpLiq, [](double v) { return Get_Eng_Field(v, HeatCapacity); },
         [] { return Get_Eng_Str(HeatCapacity); }},
        {"P", Of::Point, curve::viscLiq, Get_Visc, Get_Visc_Str},
        {"Q", Of::Point, curve::condLiq, Get_TC, Get_TC_Str},
        {"R", Of::Point, curve::rhoLiq, Get_Liq_Den, Get_Liq_Den_Str},
    };
    for (int row : {5, 43})
        for (const auto& c : columns)
            SetXlsCell(s, c.column, row, Variant::ofText(c.unitText()));
    const vqt::Block& b = vqt::blocks().curves;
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
                    v = at(curve::vapFlow) * at(curve::mwVap);
                    break;
                case Of::LiquidMass:
                    v = at(curve::liqFlow) * at(curve::mwLiq);
                    break;
                }
                SetXlsCell(s, c.column, side.firstRow + k,
                           Variant::ofDouble(double(float(c.unit(vqt::lim(v))))));
            }
        }
}

// The sheets in their order, each when the exchanger has it: bound to the template's sheet of
// that name or to one added under it, then filled by its writer where one is built.
void writeSheets(NkExcelWorkBook& book, const HX_XLS_INFO& info)
{
    const vqt::Blocks& b = vqt::blocks();
    const int tubeProcess = b.general.i16(vqt::general::tubeProcess);
    const int shellProcess = b.general.i16(vqt::general::shellProcess);
    const bool pipe = b.misc.i16(vqt::misc::doublePipe) != 0;
    const bool rodBaffles = b.baffles.i16(vqt::baffle::type) == 5;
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
             writeSummarySheet(s, *general, info);
         }},
        {"Details", true, nullptr},
        {"Heating Curve", true,
         [&](NkExcelWorkSheet& s) { writeHeatCurveSheet(s, vqt::cutPoints(), info); }},
        {"Zone Analysis", shellProcess != 0 || tubeProcess != 0 || pipe, nullptr},
        {"Vibration Analysis", !pipe && !rodBaffles, nullptr},
        {"Stream", true, nullptr},
        {"Thermosyphon", thermosyphon, nullptr},
        {"Kettle", shellProcess == 4, nullptr},
        {"TEMA", true, nullptr},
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
        struct stat st
        {
        };
        if (::stat(jobCopy.c_str(), &st) == 0)
            ::chmod(jobCopy.c_str(), st.st_mode | S_IWUSR);
    }
    return jobCopy;
}

} // namespace

namespace tav::xls {

std::string ExchangerTemplateName()
{
    const vqt::Blocks& b = vqt::blocks();
    const int tubeProcess = b.general.i16(vqt::general::tubeProcess);
    const int shellProcess = b.general.i16(vqt::general::shellProcess);
    if (b.misc.i16(vqt::misc::doublePipe) == 1)
        return "VQT_ShellAndTubeDDReport";
    if (tubeProcess == 6 || shellProcess == 5)
        return "VQT_ShellAndTubeTsyReport";
    if (shellProcess == 4)
        return "VQT_ShellAndTubeKtlReport";
    if (shellProcess == 0 && tubeProcess == 0)
        return "VQT_ShellAndTubeSSReport";
    return "VQT_ShellAndTubeReport";
}

void SetXlsCell(NkExcelWorkSheet& sheet, const char* column, int row, const Variant& value)
{
    if (!sheet.m_sheet.HasOLELink())
        return;
    Variant v = value;
    if (v.type == VarType::Double && v.number > -1e-12 && v.number < 1e-12)
        v = Variant::ofText("");
    NkRange range;
    range.AttachDispatch(sheet.m_sheet.GetCell(column + std::to_string(unsigned(row))));
    if (!range.HasOLELink())
        return;
    range.SetValue(v);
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
