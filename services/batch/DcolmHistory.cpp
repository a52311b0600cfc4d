// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic column's history chart and printout.
#include "services/batch/DcolmHistory.h"

#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/dispconv.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "plots/PlotCalls.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/DcolmFiles.h"
#include "services/network/ComplexOptimizer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr short TooManyPoints = 3566;
constexpr short NoPoints = 2768;
constexpr int ChartBytes = 100;
constexpr int PrintBytes = 184;

std::int16_t selectionWord(const unsigned char* b, int offset)
{
    std::int16_t v;
    std::memcpy(&v, b + offset, sizeof v);
    return v;
}

float selectionFloat(const unsigned char* b, int offset)
{
    float v;
    std::memcpy(&v, b + offset, sizeof v);
    return v;
}

/// The history file of the unit for reading; -1 when there is none.
int openHistory(short unit)
{
    char name[200] = {};
    if (!Check_Exsisting_File_List(unit, 0, "$DCHIS", name) || name[0] == '\0')
        return -1;
    return tav::fileOpen(Get_Job_File(name), tav::OpenReadOnly);
}

bool componentRateCode(short code)
{
    return code >= 3 && code <= 5;
}

/// Component value of code 0-5 of the flows.
double historyShare(short code, int i, const std::vector<float>& f)
{
    double total = 0, mass = 0, vol = 0;
    for (int k = 0; k < nc; ++k) {
        total += f[std::size_t(k)];
        mass += double(f[std::size_t(k)]) * cmp[k]->mw;
        vol += double(f[std::size_t(k)]) * bpi(short(k));
    }
    const double a = f[std::size_t(i)];
    switch (code) {
    case 0:
        return total > 0 ? a / total : 0.0;
    case 1:
        return mass > 0 ? a * cmp[i]->mw / mass : 0.0;
    case 2:
        return vol > 0 ? a * bpi(short(i)) / vol : 0.0;
    case 3:
        return Get_Mole_Rate(a);
    case 4:
        return Get_Mass_Rate(a * cmp[i]->mw);
    default:
        return Get_Liq_Vol_Rate(a * bpi(short(i)) * bpiConv);
    }
}

/// The value of a scalar code (6-22) of a record of its location.
double historyScalar(short code, const tav::dcolm::HistoryRecord& r)
{
    const float* x = r.x;
    const int kind = r.kind;
    switch (code) {
    case 6:
        return Get_Temperature(kind == 0 ? x[7] : kind == 1 ? x[3] : x[1]);
    case 7:
        return Get_Pressure(kind == 0 ? x[8] : kind == 1 ? x[4] : x[2]);
    case 8:
        return Get_Mass(x[5]);
    case 9:
        return Get_Liq_Vol(x[6]);
    case 10:
        return Get_Mass(x[7]);
    case 11:
        return x[1];
    case 12:
        return Get_Heat_Rate(x[2]);
    case 13:
        return Get_Mole_Rate(x[3]);
    case 14:
        return Get_Mass_Rate(x[4]);
    case 15:
        return Get_Mole_Rate(x[5]);
    case 16:
        return Get_Mass_Rate(x[6]);
    case 17:
        return Get_Heat_Rate(x[0]);
    case 18:
        return Get_Mole_Rate(x[1]);
    case 19:
        return Get_Mass_Rate(x[2]);
    case 20:
        return Get_Mole_Rate(x[0]);
    case 21: {
        double m = 0;
        for (int k = 0; k < nc; ++k)
            m += double(r.comp[std::size_t(k)]) * cmp[k]->mw;
        return Get_Mass_Rate(m);
    }
    default: {
        double v = 0;
        for (int k = 0; k < nc; ++k)
            v += double(r.comp[std::size_t(k)]) * bpi(short(k));
        return Get_Liq_Vol_Rate(v * bpiConv);
    }
    }
}

std::string curveName(short code, short phase)
{
    if (code >= 11 && code <= 19)
        return tav::messageText(short(3018 + code));
    if (code == 6)
        return tav::messageText(1835);
    if (code == 7)
        return tav::messageText(2138);
    if (code >= 8 && code <= 10)
        return tav::messageText(short(2844 + code - 8));
    return tav::messageText(short(3046 + (phase != 0 ? 1 : 0)));
}

std::string quantityUnit(short code)
{
    if (code <= 2)
        return tav::messageText(short(2310 + code));
    switch (code) {
    case 3:
    case 13:
    case 15:
    case 18:
    case 20:
        return Get_Mole_Rate_Str();
    case 4:
    case 14:
    case 16:
    case 19:
    case 21:
        return Get_Mass_Rate_Str();
    case 5:
    case 22:
        return Get_Std_Liq_Vol_Rate_Str();
    case 6:
        return Get_Temperature_Str();
    case 7:
        return Get_Pressure_Str();
    case 8:
        return Get_Mole_Str();
    case 9:
        return Get_Liq_Vol_Str();
    case 10:
        return Get_Mass_Str();
    case 12:
    case 17:
        return Get_Heat_Rate_Str();
    default:
        return "";
    }
}

std::string paddedText(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

/// The header of the tables of a location.
void printLocationTitle(short unit, short location, short stage, short phase)
{
    if (location == 2)
        prnmsg(phase != 0 ? 2767 : 2765, int(unit), int(stage));
    else
        prnmsg(location == 0 ? 3041 : 3042, int(unit));
    newline();
}

void copyChartText(char* to, const std::string& text, std::size_t size)
{
    std::strncpy(to, text.c_str(), size - 1);
    to[size - 1] = '\0';
}

} // namespace

short tav::dcolm::forcedLocation(short code, short location)
{
    if (code >= 11 && code <= 16)
        return 0;
    if (code >= 17 && code <= 19)
        return 1;
    if ((code >= 8 && code <= 10) || (code >= 20 && code <= 22))
        return 2;
    return location;
}

long tav::dcolm::readHistoryCurve(short unit,
                                  short code,
                                  short location,
                                  short component,
                                  short stage,
                                  short phase,
                                  short timeUnit,
                                  std::vector<float>& buffer,
                                  long interval)
{
    location = forcedLocation(code, location);
    const int fd = openHistory(unit);
    if (fd < 0)
        return 0;
    if (!historyMatchesComponents(fd, nc)) {
        prnmsg(1805, int(unit));
        newline();
        tav::fileClose(fd);
        return 0;
    }
    const bool phased = code <= 5 || code >= 20;
    std::vector<float> kept;
    bool dropped = false;
    HistoryRecord r;
    for (long n = 0; getHistoryRecord(fd, n, r, nc); ++n) {
        if (r.kind != location)
            continue;
        if (location == 2 && (r.stage != stage || (phased && (r.phase != 0) != (phase != 0))))
            continue;
        const double y =
            code <= 5 ? historyShare(code, component - 1, r.comp) : historyScalar(code, r);
        if (long(kept.size()) >= MaxHistoryFloats - 2) {
            dropped = true;
            continue;
        }
        kept.push_back(show_time(r.time, timeUnit));
        kept.push_back(float(y));
    }
    tav::fileClose(fd);
    const long pairs = long(kept.size() / 2);
    const long every = std::max<long>(interval, 1);
    long added = 0;
    for (long k = 0; k < pairs; ++k) {
        if (k != 0 && k != pairs - 1 && k % every != 0)
            continue;
        if (long(buffer.size()) + 2 > MaxHistoryFloats) {
            dropped = true;
            break;
        }
        buffer.push_back(kept[std::size_t(2 * k)]);
        buffer.push_back(kept[std::size_t(2 * k + 1)]);
        ++added;
    }
    if (dropped) {
        prnmsg(TooManyPoints);
        newline();
    }
    return added;
}

namespace {

/// The chart of a selection record: its titles, labels, legends and curves.
struct DcolmChart
{
    std::unique_ptr<PLOT_WK> plot;
    std::vector<short> curves; ///< component numbers (codes 0-5), else {1}
    short code = 0, location = 0, stage = 0, phase = 0, timeUnit = 0;
};

DcolmChart dcolmChart(short unit, const unsigned char* s)
{
    DcolmChart c;
    Display_One_Line_Message(tav::messageText(ReadingHistory).c_str());
    c.code = selectionWord(s, 2);
    c.location = tav::dcolm::forcedLocation(c.code, selectionWord(s, 4));
    c.stage = selectionWord(s, 6);
    c.phase = selectionWord(s, 8);
    c.timeUnit = selectionWord(s, 10);
    const short code = c.code, location = c.location, stage = c.stage, phase = c.phase;
    c.plot = std::make_unique<PLOT_WK>();
    PLOT_WK& plot = *c.plot;
    std::memset(&plot, 0, sizeof plot);
    copyChartText(plot.x_label, tav::messageText(short(2313 + c.timeUnit)), sizeof plot.x_label);
    std::string title;
    if (code <= 5) {
        for (int j = 0; j < 20; ++j) {
            const short k = selectionWord(s, 20 + 2 * j);
            if (k >= 1 && k <= nc)
                c.curves.push_back(k);
        }
        title = location == 2 ? tav::messageText(phase != 0 ? 2767 : 2765, unit, stage)
                              : tav::messageText(location == 0 ? 3041 : 3042, unit);
    } else {
        c.curves = {1};
        if (code >= 11 && code <= 19)
            title = tav::messageText(short(3006 + code), unit);
        else if (code == 6 || code == 7)
            title = location == 2
                        ? tav::messageText(code == 6 ? 2763 : 2764, unit, stage)
                        : tav::messageText(short((code == 6 ? 3013 : 3015) + location), unit);
        else if (code <= 10)
            title = tav::messageText(short(2841 + code - 8), unit, stage);
        else
            title = tav::messageText(short((code == 20   ? 3044
                                            : code == 21 ? 3048
                                                         : 3050) +
                                           phase),
                                     unit, stage);
    }
    copyChartText(plot.title, title, sizeof plot.title);
    copyChartText(plot.y_label, code == 11 ? tav::messageText(3029) : quantityUnit(code),
                  sizeof plot.y_label);
    plot.y_min = selectionFloat(s, 12);
    plot.y_max = selectionFloat(s, 16);
    for (std::size_t k = 0; k < c.curves.size() && k < 300; ++k)
        copyChartText(plot.legend[k],
                      code <= 5 ? tav::componentName(c.curves[k] - 1) : curveName(code, phase),
                      sizeof plot.legend[k]);
    plot.n_curves = std::int16_t(std::min<std::size_t>(c.curves.size(), 300));
    return c;
}

/// The chart selection record of the unit (zeros when missing or short).
void readChartSelection(short unit, unsigned char* s)
{
    std::memset(s, 0, ChartBytes);
    char name[200] = {};
    if (!Check_Exsisting_File_List(unit, 0, "$PHIST", name) || name[0] == '\0')
        return;
    if (std::FILE* f = std::fopen(Get_Job_File(name), "rb")) {
        if (std::fread(s, 1, ChartBytes, f) != std::size_t(ChartBytes))
            std::memset(s, 0, ChartBytes);
        std::fclose(f);
    }
}

} // namespace

void Plot_DCOLM_History(short unit, const unsigned char* s)
{
    DcolmChart c = dcolmChart(unit, s);
    const long every = std::max<long>(selectionWord(s, 0), 1);
    std::vector<float> values;
    for (std::size_t k = 0; k < c.curves.size() && k < 300; ++k)
        c.plot->n_points[k] = std::int32_t(tav::dcolm::readHistoryCurve(
            unit, c.code, c.location, c.curves[k], c.stage, c.phase, c.timeUnit, values, every));
    if (values.empty()) {
        Disp_Error_String(tav::messageText(NoPoints).c_str());
        return;
    }
    (void)plotxy(c.plot.get(), values.data());
}

short Open_DD_Plot(short unit)
{
    // A rate regression recalculates the column many times over: no chart for it.
    if (while_rate_regress != 0 || IsPlotDocumentOpen(unit, 0, 0) != 0)
        return 0;
    unsigned char s[ChartBytes];
    readChartSelection(unit, s);
    const DcolmChart c = dcolmChart(unit, s);
    if (c.plot->n_curves < 1)
        return 1;
    return Open_plotxy(c.plot.get(), unit, 0, 0);
}

void Write_DD_XY_Plot(short unit, const std::vector<tav::dcolm::HistoryRecord>& records)
{
    if (while_rate_regress != 0 || DynaNoRecord != 0 || records.empty())
        return;
    unsigned char s[ChartBytes];
    readChartSelection(unit, s);
    const DcolmChart c = dcolmChart(unit, s);
    if (c.plot->n_curves < 1)
        return;
    const bool phased = c.code <= 5 || c.code >= 20;
    for (const tav::dcolm::HistoryRecord& r : records) {
        if (r.kind != c.location)
            continue;
        if (c.location == 2 && (r.stage != c.stage || (phased && (r.phase != 0) != (c.phase != 0))))
            continue;
        const float x = show_time(r.time, c.timeUnit);
        std::vector<float> pairs;
        for (short k : c.curves) {
            pairs.push_back(x);
            pairs.push_back(float(c.code <= 5 ? historyShare(c.code, k - 1, r.comp)
                                              : historyScalar(c.code, r)));
        }
        Write_XY_Plot(pairs.data(), unit, 0, 0);
        return;
    }
}

void Close_DD_Plot(short /*unit*/)
{
    if (while_rate_regress != 0)
        return;
    Close_XY_Plot(0);
}

void plot_dcolm_history()
{
    short types[3] = {tav::unitCode(tav::UnitType::Scds), tav::unitCode(tav::UnitType::Tower),
                      tav::unitCode(tav::UnitType::TowerPlus)};
    short ids[1] = {0};
    char prompt[100];
    std::snprintf(prompt, sizeof prompt, "%s", tav::messageText(1590).c_str());
    if (Sel_Unit_Ids(ids, 1, 3, types, prompt) < 1 || ids[0] <= 0)
        return;
    EBUFFER e {};
    if (Get_Unit_Rec(&e, ids[0]) != 0 || (!tav::isColumn(e.type)))
        return;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(ids[0], "$PHIST", &notEmpty);
    unsigned char s[ChartBytes] = {};
    if (fd < 0 || tav::fileReadAt(fd, s, ChartBytes, 0) != ChartBytes) {
        std::memset(s, 0, ChartBytes);
        if (!notEmpty) {
            const std::int16_t one = 1;
            std::memcpy(s, &one, 2);
        }
        for (int i = 0; i < std::min<int>(nc, 20); ++i) {
            const std::int16_t c = std::int16_t(i + 1);
            std::memcpy(s + 20 + 2 * i, &c, 2);
        }
    }
    const bool confirmed = Do_SS_Form("PL_DCOLM", s, ids[0], 0, ChartBytes) > 0;
    const bool running = (RunOneStep != 0 || AllowDynaEdit != 0) && system_time > 0.0f;
    if (!running && fd >= 0 && tav::fileWriteAt(fd, s, ChartBytes, 0) != ChartBytes)
        Disp_Error_String("The chart selection of the column cannot be written.");
    if (fd >= 0)
        tav::fileClose(fd);
    if (confirmed)
        Plot_DCOLM_History(ids[0], s);
}

void Print_DCOLM_Tables(short unit, const unsigned char* s)
{
    tav::dcolm::printHistoryTables(unit, s, Get_Rpt_Cols());
}

void tav::dcolm::printHistoryTables(short unit, const unsigned char* s, int width)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    const int stages = int(e.params[tav::ColumnNumberOfStages]);
    const long every = std::max<long>(selectionWord(s, 0), 1);
    const short timeUnit = selectionWord(s, 102);
    auto selected = [&](short code) { return selectionWord(s, 2 + 2 * code) != 0; };
    std::vector<short> comps;
    for (int j = 0; j < 20; ++j) {
        const short c = selectionWord(s, 104 + 2 * j);
        if (c >= 1 && c <= nc)
            comps.push_back(c);
    }
    struct Location
    {
        short location, stage, phase;
    };
    std::vector<Location> places;
    bool top = selectionWord(s, 62) != 0, bottom = selectionWord(s, 64) != 0;
    for (short code = 11; code <= 16; ++code)
        top = top || selected(code);
    for (short code = 17; code <= 19; ++code)
        bottom = bottom || selected(code);
    if (top)
        places.push_back({0, 0, 0});
    if (bottom)
        places.push_back({1, 0, 0});
    for (int k = 0; k < 5; ++k) {
        const short st = selectionWord(s, 82 + 2 * k);
        if (st >= 1 && st <= stages)
            places.push_back({2, st, selectionWord(s, 92 + 2 * k)});
    }
    const int compColumns = std::clamp((width - 10) / 21, 1, 6);
    const int scalarColumns = std::clamp((width - 20) / 15, 1, 6);
    auto printTable = [&](const std::vector<std::vector<float>>& curves,
                          const std::vector<std::string>& names,
                          const std::vector<std::string>& units, int columns, bool composition) {
        for (std::size_t from = 0; from < curves.size(); from += std::size_t(columns)) {
            const std::size_t to = std::min(curves.size(), from + std::size_t(columns));
            std::string head = composition ? tav::messageText(2280) : std::string();
            head = paddedText(head, 9);
            std::string unitLine = paddedText(tav::messageText(short(2313 + timeUnit)), 9);
            for (std::size_t c = from; c < to; ++c) {
                head += " " + paddedText(names[c], composition ? 20 : 14);
                unitLine += " " + paddedText(units[c], composition ? 20 : 14);
            }
            dspmsg("%s", head.c_str());
            newline();
            dspmsg("%s", unitLine.c_str());
            newline();
            const std::size_t rows = curves[from].size() / 2;
            for (std::size_t r = 0; r < rows; ++r) {
                dspmsg("%9.4f", double(curves[from][2 * r]));
                for (std::size_t c = from; c < to; ++c) {
                    const double v = r < curves[c].size() / 2 ? curves[c][2 * r + 1] : 0.0;
                    const double a = std::fabs(v);
                    if (composition)
                        dspmsg(v == 0 || (a >= 0.001 && a <= 1e6) ? " %14.5f     " : " %14.5e     ",
                               v);
                    else
                        dspmsg(v == 0 || (a >= 1e-6 && a <= 1e6) ? " %14.4f" : " %14.5e", v);
                }
                newline();
            }
            newline();
        }
    };
    // Compositions.
    for (const Location& p : places)
        for (short code = 0; code <= 5; ++code) {
            if (!selected(code) || comps.empty())
                continue;
            newline();
            printLocationTitle(unit, p.location, p.stage, p.phase);
            std::vector<std::vector<float>> curves;
            std::vector<std::string> names, units;
            bool any = false;
            for (short c : comps) {
                std::vector<float> v;
                any = tav::dcolm::readHistoryCurve(unit, code, p.location, c, p.stage, p.phase,
                                                   timeUnit, v, every) > 0 ||
                      any;
                curves.push_back(std::move(v));
                names.push_back(tav::componentName(c - 1));
                units.push_back(componentRateCode(code) ? quantityUnit(code)
                                                        : tav::messageText(short(2310 + code)));
            }
            if (!any) {
                prnmsg(NoPoints);
                newline();
                continue;
            }
            printTable(curves, names, units, compColumns, true);
        }
    // Scalars.
    for (const Location& p : places) {
        std::vector<short> codes;
        for (short code = 6; code <= 22; ++code) {
            if (!selected(code))
                continue;
            const bool fits = p.location == 0   ? (code <= 7 || (code >= 11 && code <= 16))
                              : p.location == 1 ? (code <= 7 || (code >= 17 && code <= 19))
                                                : (code <= 10 || code >= 20);
            if (fits)
                codes.push_back(code);
        }
        if (codes.empty())
            continue;
        newline();
        printLocationTitle(unit, p.location, p.stage, p.phase);
        std::vector<std::vector<float>> curves;
        std::vector<std::string> names, units;
        for (short code : codes) {
            std::vector<float> v;
            (void)tav::dcolm::readHistoryCurve(unit, code, p.location, 1, p.stage, p.phase,
                                               timeUnit, v, every);
            curves.push_back(std::move(v));
            names.push_back(curveName(code, p.phase));
            units.push_back(quantityUnit(code));
        }
        printTable(curves, names, units, scalarColumns, false);
    }
}

void Print_Dcolm_History(short showForm)
{
    short types[3] = {tav::unitCode(tav::UnitType::Scds), tav::unitCode(tav::UnitType::Tower),
                      tav::unitCode(tav::UnitType::TowerPlus)};
    short ids[1] = {0};
    char prompt[100];
    std::snprintf(prompt, sizeof prompt, "%s", tav::messageText(1590).c_str());
    if (Sel_Unit_Ids(ids, 1, 3, types, prompt) < 1 || ids[0] <= 0)
        return;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(ids[0], "$DPRINT", &notEmpty);
    unsigned char s[PrintBytes] = {};
    if (fd < 0 || tav::fileReadAt(fd, s, PrintBytes, 0) != PrintBytes)
        std::memset(s, 0, PrintBytes);
    if (showForm != 0) {
        (void)Do_SS_Form("PR_DCOLM", s, ids[0], 0, PrintBytes);
        if (fd >= 0 && tav::fileWriteAt(fd, s, PrintBytes, 0) != PrintBytes)
            Disp_Error_String("The printout selection of the column cannot be written.");
    }
    if (fd >= 0)
        tav::fileClose(fd);
    std::snprintf(subtitle, sizeof subtitle, "%s", tav::messageText(3066).c_str());
    newpage();
    Display_One_Line_Message(tav::messageText(ReadingHistory).c_str());
    Print_DCOLM_Tables(ids[0], s);
}

void Print_DCOLM_Holdups(short unit)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    tav::CsvTableBuilder* const table = tav::csvValueTable();
    const std::string title = tav::csvColumnName(tav::messageText(3060));
    if (!table) {
        std::snprintf(subtitle, sizeof subtitle, "%s", tav::messageText(3060).c_str());
        newpage();
        prnmsg(3061, int(unit));
        newline();
    }
    char name[200] = {};
    int fd = -1;
    if (Check_Exsisting_File_List(unit, 0, "P", name) && name[0] != '\0')
        fd = tav::fileOpen(Get_Job_File(name), tav::OpenReadOnly);
    if (fd < 0) {
        if (table) {
            table->record(title);
            table->set("Unit", std::to_string(unit));
            table->set("Status", "not calculated");
            table->set("Message", tav::csvColumnName(tav::messageText(812, int(unit))));
            return;
        }
        prnmsg(812, int(unit));
        newline();
        return;
    }
    const int stages = int(e.params[tav::ColumnNumberOfStages]);
    if (stages < 1 || check_prof_size(short(fd), nc, short(stages)) != 0) {
        tav::fileClose(fd);
        return;
    }
    std::vector<tav::dcolm::StageHoldup> held;
    if (std::FILE* f = KVDIRfopen(unit, "AH", "r")) {
        held = tav::dcolm::readStageHoldups(f, stages);
        std::fclose(f);
    }
    std::vector<float> v(std::size_t(std::max<int>(nc, 1))), l(v.size());
    for (int s = 1; s <= stages; ++s) {
        float T = 0, P = 0, E = 0;
        gettray(short(fd), nc, short(s), &T, &P, &E, v.data(), l.data());
        double liquidMoles = 0, vapourMoles = 0;
        for (const tav::dcolm::StageHoldup& h : held)
            if (h.stage == s) {
                liquidMoles = h.liquidMoles;
                vapourMoles = h.vapourMoles;
            }
        double tl = 0, tv = 0;
        for (int i = 0; i < nc; ++i) {
            tl += l[std::size_t(i)];
            tv += v[std::size_t(i)];
        }
        if (table) {
            // The spreadsheet's table: a row per phase and component of the stage, and each
            // phase's total.
            const std::string moles = std::string("Amount ") + Get_Mole_Str(),
                              mass = std::string("Mass ") + Get_Mass_Str();
            const auto row = [&](const char* phase, const std::string& component, double amount,
                                 double m) {
                table->record(title);
                table->set("Unit", std::to_string(unit));
                table->set("Stage", std::to_string(s));
                table->set("Phase", phase);
                table->set("Component", component);
                table->set(moles, tav::csvNumber(Get_Mass(amount), 6));
                table->set(mass, tav::csvNumber(Get_Mass(m), 6));
            };
            const std::pair<const char*, std::pair<const std::vector<float>*, double>> phases[] = {
                {"Liquid", {&l, tl > 0 ? liquidMoles / tl : 0.0}},
                {"Vapour", {&v, tv > 0 ? vapourMoles / tv : 0.0}}};
            for (const auto& [phase, flows] : phases) {
                double n = 0, m = 0;
                for (int i = 0; i < nc; ++i) {
                    // Each component's share of the phase's flow times the phase's holdup.
                    const double h = (*flows.first)[std::size_t(i)] * flows.second;
                    row(phase, tav::csvColumnName(tav::componentName(i)), h, h * cmp[i]->mw);
                    n += h;
                    m += h * cmp[i]->mw;
                }
                row(phase, "Total", n, m);
            }
            continue;
        }
        prnmsg(3062, s);
        newline();
        CSVprnmsg(3063, Get_Mole_Str(), Get_Mass_Str(), Get_Mole_Str(), Get_Mass_Str());
        newline();
        double sum[4] = {};
        for (int i = 0; i < nc; ++i) {
            // Each component's share of the phase's flow times the phase's mole holdup.
            const double hl = tl > 0 ? l[std::size_t(i)] / tl * liquidMoles : 0.0;
            const double hv = tv > 0 ? v[std::size_t(i)] / tv * vapourMoles : 0.0;
            const double row[4] = {hl, hl * cmp[i]->mw, hv, hv * cmp[i]->mw};
            for (int k = 0; k < 4; ++k)
                sum[k] += row[k];
            CSVprnmsg(3064, tav::componentName(i).c_str(), Get_Mass(row[0]), Get_Mass(row[1]),
                      Get_Mass(row[2]), Get_Mass(row[3]));
            newline();
        }
        CSVprnmsg(3065, Get_Mass(sum[0]), Get_Mass(sum[1]), Get_Mass(sum[2]), Get_Mass(sum[3]));
        newline();
        newline();
    }
    tav::fileClose(fd);
}
