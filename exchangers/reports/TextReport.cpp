// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/reports/TextReport.h"

#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/recstore.h"
#include "exchangers/reports/ExchangerPlots.h"
#include "exchangers/reports/HeatCurveTables.h"
#include "exchangers/reports/ReboilerReports.h"
#include "exchangers/reports/ReportText.h"
#include "exchangers/reports/ResultSections.h"
#include "exchangers/reports/TemaSheet.h"
#include "exchangers/reports/ZoneReport.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "services/reports/PropertyTableCommands.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vqt {

namespace {

// The report options form's record: thirteen 16-bit section flags (slot k at FlagAt[k]), the
// destination as a 32-bit number, then the texts and the six design values of the report
// information in their order.
constexpr std::size_t FlagAt[ReportSlots] = {0, 2, 4, 6, 8, 24, 14, 10, 12, 16, 20, 22};
constexpr std::size_t FormUseExcel = 26, FormTexts = 30, FormDesign = 259, FormRemarks = 307;

// Engine message of the module's parts that this build does not have yet.
constexpr short NotAvailable = 4924;

/// One text field of the report information with its length.
struct TextField
{
    std::size_t at, size;
};
constexpr TextField HeaderTexts[] = {{reportinfo::headerText1, reportinfo::HeaderTextSize},
                                     {reportinfo::headerText2, reportinfo::HeaderTextSize},
                                     {reportinfo::headerText3, reportinfo::HeaderTextSize},
                                     {reportinfo::headerField1, reportinfo::FieldSize},
                                     {reportinfo::project, reportinfo::FieldSize},
                                     {reportinfo::headerField3, reportinfo::FieldSize},
                                     {reportinfo::headerField4, reportinfo::FieldSize},
                                     {reportinfo::exchangerService, reportinfo::FieldSize},
                                     {reportinfo::item, reportinfo::FieldSize},
                                     {reportinfo::tubeFluidName, reportinfo::FluidNameSize},
                                     {reportinfo::shellFluidName, reportinfo::FluidNameSize}};
constexpr TextField Remarks[] = {{reportinfo::remark1, reportinfo::RemarkSize},
                                 {reportinfo::remark2, reportinfo::RemarkSize}};

/// Copies the report information into the form record (toForm) or back.
void exchangeReportInfo(unsigned char* form, bool toForm)
{
    Blocks& b = blocks();
    unsigned char* info = b.streamNames.data();
    auto move = [toForm](unsigned char* formField, unsigned char* infoField, std::size_t n) {
        if (toForm)
            std::memcpy(formField, infoField, n);
        else
            std::memcpy(infoField, formField, n);
    };
    for (int k = 0; k < ReportSlots; ++k) {
        unsigned char* flag = b.results.data() + HX_RESULTS::reportFlags + k;
        if (toForm) {
            const std::int16_t v = static_cast<signed char>(*flag);
            std::memcpy(form + FlagAt[k], &v, 2);
        } else {
            *flag = form[FlagAt[k]];
        }
    }
    if (toForm) {
        const std::int32_t v = b.streamNames.i16(reportinfo::useExcel);
        std::memcpy(form + FormUseExcel, &v, 4);
    } else {
        std::int32_t v = 0;
        std::memcpy(&v, form + FormUseExcel, 4);
        b.streamNames.set<std::int16_t>(reportinfo::useExcel, std::int16_t(v));
    }
    std::size_t at = FormTexts;
    for (const TextField& f : HeaderTexts) {
        move(form + at, info + f.at, f.size);
        at += f.size;
    }
    for (int k = 0; k < 6; ++k)
        move(form + FormDesign + 8 * std::size_t(k),
             info + reportinfo::designValues + reportinfo::designValueStride * std::size_t(k), 8);
    at = FormRemarks;
    for (const TextField& f : Remarks) {
        move(form + at, info + f.at, f.size);
        at += f.size;
    }
    if (!toForm) {
        for (const TextField& f : HeaderTexts)
            info[f.at + f.size - 1] = 0;
        for (const TextField& f : Remarks)
            info[f.at + f.size - 1] = 0;
    }
}

/// Runs one section between the opening and the closing of a report in the viewer.
void inViewer(void (*section)())
{
    Open_WordPad_Report(nullptr, nullptr);
    section();
    Close_Report();
}

void notAvailable()
{
    prnmsg(NotAvailable);
}

bool reboilerCase()
{
    const Block& g = blocks().general;
    const int tube = g.i16(HX_GENERAL::tubeProcessType),
              shell = g.i16(HX_GENERAL::shellProcessType);
    return tube == 6 || shell == 4 || shell == 5;
}

/// The full report's slots.
void (*const SlotPrinters[ReportSlots])() = {
    PrintGeneralSection,  TemaSheetReport,       PrintHeatCurveTables,   PrintShellSideSection,
    PrintTubeSideSection, PrintGeometryGroup,    PrintZoneAnalysisEntry, PrintClearanceSection,
    PrintAreaSection,     PrintVibrationSection, ShowExchangerStreams,   WriteReboilerReport};

/// Whether the user may see the results: none at all stops with 25381; after the input has changed
/// the user confirms (OK) that the previous results are shown.
bool resultsConfirmed(unsigned question)
{
    const Block& r = blocks().results;
    const bool haveResults =
        r.f64(HX_RESULTS::duty) != 0.0 || r.f64(HX_RESULTS::effectiveArea) != 0.0;
    if (!haveResults) {
        BeepMsgBox(25381, tav::MbOk, 0, 0);
        return false;
    }
    const auto& flags = module().changeFlags;
    const bool changed = std::any_of(std::begin(flags), std::end(flags), [](int f) { return f; });
    return !changed || BeepMsgBox(question, tav::MbOkCancel, 0, 0) == tav::IdOk;
}

} // namespace

void ReportOptionsForm()
{
    std::vector<unsigned char> form(ReportFormSize, 0);
    exchangeReportInfo(form.data(), true);
    const bool pipe = blocks().misc.i16(HX_BUNDLE::doublePipe) == 1;
    const char* name = module().editFlag == 1 ? (pipe ? "ydrptses" : "yprptses")
                                              : (pipe ? "ydrptsel" : "yprptsel");
    Do_SS_Form(name, form.data(), 0, 0, form.size());
    exchangeReportInfo(form.data(), false);
}

void PrintFullReport()
{
    Open_WordPad_Report(nullptr, nullptr);
    Put_Rpt_PageNo();
    PrintReportHeader();
    Put_Rpt_FormFeed();
    const unsigned char* flags = blocks().results.data() + HX_RESULTS::reportFlags;
    for (int slot = 0; slot < ReportSlots; ++slot) {
        if (flags[slot] == 0)
            continue;
        Put_Rpt_PageNo();
        SlotPrinters[slot]();
        if (slot != 10)
            Put_Rpt_FormFeed();
    }
    Close_Report();
}

void PrintAllSections(bool doublePipe)
{
    Put_Rpt_FormFeed();
    const unsigned char* flags = blocks().results.data() + HX_RESULTS::reportFlags;
    for (int slot = 0; slot < ReportSlots; ++slot) {
        if (flags[slot] == 0)
            continue;
        // A double pipe has no clearances, vibration, stream or reboiler sections; its zone
        // analysis and area run on without a page break.
        if (doublePipe && (slot == 7 || slot == 9 || slot == 10 || slot == 11))
            continue;
        if (doublePipe ? slot != 6 : slot != 10)
            Put_Rpt_PageNo();
        SlotPrinters[slot]();
        if (!doublePipe || (slot != 6 && slot != 8))
            Put_Rpt_FormFeed();
    }
}

void ReportMenu()
{
    for (;;) {
        switch (doQuickMenu("HALDEN1.MSG", "BA01", "@BA00", 3, 25, -1, 0)) {
        case 1:
            continue;
        case 2:
            ReportOptionsForm();
            break;
        case 3:
            PrintFullReport();
            break;
        default:
            return;
        }
    }
}

void PrintReportHeader()
{
    const Blocks& b = blocks();
    ReportCatalogue catalogue;
    auto text = [](std::size_t at, std::size_t size) { return reportInfoText(at, size); };
    for (int i = 0; i < 3; ++i)
        rptBlank();
    rptLine("RT22");
    for (int i = 0; i < 3; ++i)
        rptBlank();
    using namespace reportinfo;
    const std::pair<const char*, std::string> lines[] = {
        {"RT40", text(headerText1, HeaderTextSize)},
        {"RT41", text(headerText2, HeaderTextSize)},
        {"RT42", text(headerText3, HeaderTextSize)},
        {"RT43", text(exchangerService, FieldSize)},
        {"RT44", text(headerField1, FieldSize)},
        {"RT45", text(project, FieldSize)},
        {"RT46", text(item, FieldSize)},
        {"RT49", text(headerField4, FieldSize)},
        {"RT04", text(headerField3, FieldSize)}};
    for (const auto& [key, value] : lines)
        rptLine(key, value.c_str());
    rptBlank();
    rptBlank();
    const std::string mode =
        resourceText(b.general.i16(HX_GENERAL::calcMode) == 0 ? 25696u : 25697u);
    rptLine("RG95", mode.c_str());
    rptLine("RT01", GetCaseCode().c_str());
    rptLine("RT03", module().unitID);
    EBUFFER unit {};
    Get_Unit_Rec(&unit, short(module().unitID));
    const std::string label(unit.label, strnlen(unit.label, sizeof unit.label));
    rptLine("RT48", label.c_str());
    rptBlank();
    rptBlank();
    rptLine("RT50", text(remark1, RemarkSize).c_str());
    rptLine("RT51", text(remark2, RemarkSize).c_str());
}

void PrintGeometryGroup()
{
    {
        ReportCatalogue catalogue;
        rptLine("RD09");
        rptLine("RD10");
    }
    if (blocks().misc.i16(HX_BUNDLE::doublePipe) != 0) {
        for (auto* section : {PrintAreaSection, PrintShellSideSection, PrintTubeSideSection,
                              PrintTubeSection, PrintResistanceSection})
            section();
        return;
    }
    for (auto* section : {PrintAreaSection, PrintShellSideSection, PrintTubeSideSection,
                          PrintClearanceSection, PrintBaffleSection, PrintShellSection,
                          PrintTubeSection, PrintResistanceSection, PrintPressureDropSection})
        section();
}

void PrintZoneAnalysisEntry()
{
    const Blocks& b = blocks();
    const HX_MODULE& m = module();
    // A side that changes phase makes the report apply, also when its process type was left
    // at 0 (no phase change) in the exchanger's data.
    const bool applicable = b.general.i16(HX_GENERAL::tubeProcessType) != 0 ||
                            b.general.i16(HX_GENERAL::shellProcessType) != 0 || m.tubePType >= 4 ||
                            m.shellPType >= 4 || m.printFlag == 1 ||
                            b.misc.i16(HX_BUNDLE::doublePipe) != 0;
    if (applicable) {
        PrintZoneReport();
        return;
    }
    if (m.moduleRunFlag == 1)
        return;
    BeepMsgBox(25657, tav::MbOk, 0, 0);
    rptLiteral("Zone-by-zone analysis is not applicable to sensible-sensible case.");
}

void FillExchangerStreamIds(std::int16_t ids[4])
{
    const Blocks& b = blocks();
    HX_MODULE& m = module();
    std::int16_t stream[4];
    for (int k = 0; k < 4; ++k)
        stream[k] = b.info.i16(info::streamID + 2 * std::size_t(k));
    const std::int16_t free = m.scratchBase;
    switch (m.unitType) {
    case OneSide:
        if (b.info.i16(info::processSide) == 1) {
            const std::int16_t set[4] = {free, std::int16_t(free + 1), stream[2], stream[3]};
            std::copy(set, set + 4, ids);
            Put_Stream_Rec(&m.streamCopies[0], ids[0]);
            Put_Stream_Rec(&m.streamCopies[1], ids[1]);
        } else {
            const std::int16_t set[4] = {stream[0], stream[1], free, std::int16_t(free + 1)};
            std::copy(set, set + 4, ids);
            Put_Stream_Rec(&m.streamCopies[2], ids[2]);
            Put_Stream_Rec(&m.streamCopies[3], ids[3]);
        }
        break;
    case TwoSide:
        std::copy(stream, stream + 4, ids);
        break;
    case TOWR:
    case CRUD:
    case SCDS:
        std::copy(stream, stream + 4, ids);
        for (int k = 0; k < 4; ++k)
            Put_Stream_Rec(&m.streamCopies[k], ids[k]);
        break;
    default:
        // A unit of another type has no streams of the module's to show.
        std::fill(ids, ids + 4, std::int16_t(0));
        break;
    }
}

void ShowExchangerStreams()
{
    std::int16_t ids[4] = {};
    FillExchangerStreamIds(ids);
    if (std::any_of(ids, ids + 4, [](std::int16_t id) { return id > 0; }))
        view_streams(4, ids);
}

void ExchangerResultsMenu()
{
    const bool pipe = blocks().misc.i16(HX_BUNDLE::doublePipe) == 1;
    for (;;) {
        const int item = doQuickMenu("HALDEN1.MSG", "AC01", pipe ? "@AC01" : "@AC00", 3, 25, -1, 0);
        void (*section)() = nullptr;
        switch (item) {
        case 1:
            section = PrintGeneralSection;
            break;
        case 2:
            section = PrintShellSideSection;
            break;
        case 3:
            section = PrintTubeSideSection;
            break;
        case 4:
            section = PrintBaffleSection;
            break;
        case 5:
            section = PrintClearanceSection;
            break;
        case 6:
            section = PrintAreaSection;
            break;
        case 7:
            section = PrintGeometryGroup;
            break;
        case 9:
            section = PrintZoneAnalysisEntry;
            break;
        case 12:
            section = ShowExchangerStreams;
            break;
        case 8:
            section = PrintHeatCurveTables;
            break;
        case 14:
            section = TemaSheetReport;
            break;
        case 10:
            section = PrintVibrationSection;
            break;
        case 11:
        case 15:
        case 16:
            notAvailable();
            continue;
        case 13:
            if (!reboilerCase())
                continue;
            section = WriteReboilerReport;
            break;
        default:
            return;
        }
        inViewer(section);
    }
}

void (*pWriteExcelReport)() = nullptr;

namespace {

// The report destination is the spreadsheet and the spreadsheet link is there to fill it.
bool toWorkbook()
{
    return pWriteExcelReport && blocks().streamNames.i16(reportinfo::useExcel) == 1;
}

} // namespace

bool ExchangerReportMenuItem(int choice)
{
    switch (choice) {
    case 6:
        if (resultsConfirmed(25382)) {
            if (toWorkbook())
                pWriteExcelReport();
            else
                ExchangerResultsMenu();
        }
        return true;
    case 8:
        if (resultsConfirmed(25772)) {
            if (toWorkbook())
                pWriteExcelReport();
            else
                PrintFullReport();
        }
        return true;
    case 7:
        if (resultsConfirmed(25771))
            ExchangerPlotMenu();
        return true;
    case 12:
        ReportOptionsForm();
        return true;
    default:
        return false;
    }
}

} // namespace vqt
