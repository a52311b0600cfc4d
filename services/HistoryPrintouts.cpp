// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Printouts of the recorded stream and unit-operation histories.
#include "services/HistoryPrintouts.h"

#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/dispconv.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/props/StreamProperty.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "services/HistoryPlots.h"
#include "services/RecordSetup.h"
#include "services/StreamHistoryRecords.h"
#include "services/batch/DcolmHistory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tav {

int historyComponentsPerBlock(int columns)
{
    return std::clamp((columns - 10) / 21, 1, 6);
}

int historyPropertiesPerBlock(int columns)
{
    return std::clamp((columns - 20) / 15, 1, 6);
}

} // namespace tav

namespace {

/// A history table's cell of a step in which the stream was not calculated: as wide as an
/// amount's and a property's.
const std::string NotCalculatedAmount = " not calculated     ";
const std::string NotCalculatedValue = " not calculated";

} // namespace

namespace {

constexpr short StreamScalars = 20;
/// The abscissa of a recycle loop's records in the spreadsheet's tables.
constexpr const char* PassesCompleted = "Passes completed";

void showText(const std::string& text)
{
    Disp_Error_String(text.c_str());
}

long fileLength(int fd)
{
    return fd >= 0 && tav::fileLength(fd) >= 0 ? long(tav::fileLength(fd)) : 0;
}

/// Reads an option record of the job folder (zeros when missing or short); with showForm runs
/// its form and writes it back. False when the form was cancelled.
template <class Options>
bool printOptions(
    const char* file, const char* form, Options& o, std::int16_t& frequency, short showForm)
{
    std::memset(&o, 0, sizeof o);
    short notEmpty = 0;
    const short fd = open_binary(Get_Job_File(file), &notEmpty);
    if (fd >= 0 && tav::fileReadAt(fd, &o, sizeof o, 0) != std::int64_t(sizeof o))
        std::memset(&o, 0, sizeof o);
    bool confirmed = true;
    if (showForm != 0) {
        frequency = std::max<std::int16_t>(frequency, 1);
        confirmed = Do_SS_Form(form, &o, 0, 0, sizeof o) > 0;
        frequency = std::max<std::int16_t>(frequency, 1);
        if (fd >= 0)
            (void)tav::fileWriteAt(fd, &o, sizeof o, 0);
    }
    if (fd >= 0)
        tav::fileClose(fd);
    frequency = std::max<std::int16_t>(frequency, 1);
    return confirmed;
}

std::string padded(const std::string& text, std::size_t width)
{
    std::string s = text;
    if (s.size() < width)
        s.append(width - s.size(), ' ');
    return s;
}

std::string componentName(short i)
{
    return i >= 0 && i < nc && cmp[i] ? std::string(cmp[i]->name, strnlen(cmp[i]->name, 16))
                                      : std::string();
}

template <class... Args>
std::string format(const char* pattern, Args... args)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

void line(const std::string& text)
{
    tav::printHistoryLine(text);
}

/// The name of a history's abscissa in the spreadsheet's table: the time in the unit the options
/// choose where the records are a dynamic run's or a batch column's, else the recycle loop's
/// passes completed (a loop records its streams as each pass starts).
std::string abscissaName(short timeUnit)
{
    bool timed = Dynamics != 0;
    short* ids = nullptr;
    short n = 0;
    Get_All_Unit_Ids(&ids, &n);
    for (short k = 0; k < n && !timed; ++k) {
        EBUFFER e {};
        timed = Get_Unit_Rec(&e, ids[k]) == 0 && e.type == tav::UnitType::BatchColumn;
    }
    dfree(ids);
    return timed ? tav::csvColumnName(
                       tav::messageText(short(2313 + std::clamp<short>(timeUnit, 0, 3))))
                 : std::string(PassesCompleted);
}

} // namespace

void tav::printHistoryLine(const std::string& text)
{
    dspmsg("%s", text.c_str());
    newline();
}

std::string tav::historyTimeText(double time)
{
    return format("%9.4f", time);
}

std::string tav::historyAmountText(double value)
{
    const double a = std::fabs(value);
    return value == 0.0 || (a >= 0.001 && a <= 1000000.0) ? format(" %14.5f     ", value)
                                                          : format(" %14.5e     ", value);
}

std::string tav::historyValueText(double value)
{
    const double a = std::fabs(value);
    return value == 0.0 || (a >= 0.000001 && a <= 1000000.0) ? format(" %14.4f", value)
                                                             : format(" %14.5e", value);
}

void tav::printHistoryHeadings(const std::string& timeLabel,
                               const std::vector<std::pair<std::string, std::string>>& columns,
                               std::size_t width)
{
    std::string names = padded(tav::messageText(2280), 9);
    std::string units = padded(timeLabel, 9);
    for (const auto& [name, unit] : columns) {
        names += " " + padded(name, width);
        units += " " + padded(unit, width);
    }
    line(names);
    line(units);
}

namespace {

/// A stream (unit) the options choose that the run did not record: the spreadsheet's table has
/// its row "not calculated" with the message, which the user is also shown when `show`.
void notRecorded(const char* key, short id, const std::string& message, bool show = true)
{
    if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
        table->record(tav::csvColumnName(tav::messageText(key[0] == 'S' ? 2631 : 2632)));
        table->set(key, std::to_string(id));
        table->set("Status", "not calculated");
        table->set("Message", tav::csvColumnName(message));
    }
    if (show)
        showText(message);
}

/// The stream's history as rows of the spreadsheet's table: a row per record the options visit,
/// with its time (or pass), the chosen components' values on each chosen basis and the chosen
/// properties, a column each.
void streamHistoryRows(short id, int fd, int N, StreamPrintOptions& o, tav::CsvTableBuilder& table)
{
    const std::string x = abscissaName(o.timeUnit());
    const bool timed = x != PassesCompleted;
    std::vector<short> comps;
    for (int j = 0; j < 20; ++j)
        if (o.component(j) >= 1 && o.component(j) <= nc)
            comps.push_back(short(o.component(j) - 1));
    std::vector<std::pair<short, std::string>> props;
    for (short k = 1; k <= 55; ++k)
        if (o.property(k) != 0) {
            char unit[81] = "";
            Get_Stream_Prop_Str(k, unit);
            props.emplace_back(k,
                               tav::csvColumnName(tav::messageText(short(2447 + k)) + " " + unit));
        }
    const std::string title = tav::csvColumnName(tav::messageText(2631));
    for (int r : tav::visitedRecords(N, o.frequency())) {
        float at = 0.0f, scalars[StreamScalars] = {}, flows[200] = {};
        if (get_stream_hist(short(fd), nc, r - 1, StreamScalars, &at, scalars, flows) != 0 ||
            (timed && !tav::historyTimeReached(at)))
            break;
        table.record(title);
        table.set("Stream", std::to_string(id));
        table.set(
            x, tav::csvNumber(timed ? double(show_time(at, o.timeUnit())) : double(at) - 1.0, 6));
        if (!tav::historyStreamCalculated(scalars)) {
            table.set("Status", "not calculated");
            continue;
        }
        double total = 0.0;
        for (int k = 0; k < nc && k < 200; ++k)
            total += flows[k];
        for (short basis = 1; basis <= 6; ++basis) {
            // A stream without flow has no composition: its fractions stay empty.
            if (o.table(basis) == 0 || (basis <= 3 && !(total > 0.0)))
                continue;
            const std::string label = basis <= 3   ? tav::messageText(short(2309 + basis))
                                      : basis == 4 ? std::string(Get_Mole_Rate_Str())
                                      : basis == 5 ? std::string(Get_Mass_Rate_Str())
                                                   : std::string(Get_Std_Liq_Vol_Rate_Str());
            for (short c : comps)
                table.set(tav::csvColumnName(componentName(c) + ": " + label),
                          tav::csvNumber(tav::historyComponentValue(basis, c, flows), 6));
        }
        for (const auto& [k, name] : props)
            table.set(name, tav::csvNumber(tav::historyPropertyValue(k, scalars, flows, false), 6));
    }
}

/// One stream's history tables.
void printStream(short id, StreamPrintOptions& o, int columns)
{
    short notEmpty = 0;
    const int fd = open_KVDIR_binary(id, "$STRH", &notEmpty);
    if (fd < 0)
        return;
    const long length = 84 + 4L * nc;
    const int N = int(fileLength(fd) / length);
    if (N < 1) {
        tav::fileClose(fd);
        notRecorded("Stream", id, tav::messageText(2508, int(id)));
        return;
    }
    if (N != nstr_rec) {
        tav::fileClose(fd);
        notRecorded("Stream", id, tav::messageText(2418, int(id)));
        return;
    }
    if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
        streamHistoryRows(id, fd, N, o, *table);
        tav::fileClose(fd);
        return;
    }
    std::snprintf(subtitle, sizeof subtitle, "%s", tav::messageText(2631).c_str());
    newpage();
    prnmsg(2625, int(id));
    newline();

    const std::vector<int> records = tav::visitedRecords(N, o.frequency());
    const std::string timeLabel =
        tav::messageText(short(2313 + std::clamp<short>(o.timeUnit(), 0, 3)));
    auto timeOf = [&](float x) { return show_time(x, o.timeUnit()); };

    // Composition tables.
    std::vector<short> comps;
    for (int j = 0; j < 20; ++j)
        if (o.component(j) >= 1 && o.component(j) <= nc)
            comps.push_back(short(o.component(j) - 1));
    const int perBlock = tav::historyComponentsPerBlock(columns);
    for (short basis = 1; basis <= 6; ++basis) {
        if (o.table(basis) == 0)
            continue;
        if (basis <= 3)
            prnmsg(short(2625 + basis), int(id));
        else
            prnmsg(2629, int(id),
                   basis == 4   ? Get_Mole_Rate_Str()
                   : basis == 5 ? Get_Mass_Rate_Str()
                                : Get_Std_Liq_Vol_Rate_Str());
        newline();
        if (comps.empty())
            break;
        const std::string label = basis <= 3   ? tav::messageText(short(2309 + basis))
                                  : basis == 4 ? std::string(Get_Mole_Rate_Str())
                                  : basis == 5 ? std::string(Get_Mass_Rate_Str())
                                               : std::string(Get_Std_Liq_Vol_Rate_Str());
        for (std::size_t first = 0; first < comps.size(); first += std::size_t(perBlock)) {
            const std::size_t last = std::min(comps.size(), first + std::size_t(perBlock));
            std::vector<std::pair<std::string, std::string>> heads;
            for (std::size_t c = first; c < last; ++c)
                heads.emplace_back(componentName(comps[c]), label);
            tav::printHistoryHeadings(timeLabel, heads, 20);
            for (int r : records) {
                float x = 0.0f, scalars[StreamScalars] = {}, flows[200] = {};
                if (get_stream_hist(short(fd), nc, r - 1, StreamScalars, &x, scalars, flows) != 0 ||
                    !tav::historyTimeReached(x))
                    break;
                std::string row = tav::historyTimeText(double(timeOf(x)));
                for (std::size_t c = first; c < last; ++c)
                    row += tav::historyStreamCalculated(scalars)
                               ? tav::historyAmountText(
                                     tav::historyComponentValue(basis, comps[c], flows))
                               : NotCalculatedAmount;
                line(row);
            }
            newline();
        }
    }

    // Property tables.
    std::vector<short> props;
    for (short k = 1; k <= 55; ++k)
        if (o.property(k) != 0)
            props.push_back(k);
    const int perProps = tav::historyPropertiesPerBlock(columns);
    for (std::size_t first = 0; first < props.size(); first += std::size_t(perProps)) {
        const std::size_t last = std::min(props.size(), first + std::size_t(perProps));
        std::vector<std::pair<std::string, std::string>> heads;
        for (std::size_t p = first; p < last; ++p) {
            char unit[81] = "";
            Get_Stream_Prop_Str(props[p], unit);
            heads.emplace_back(tav::messageText(short(2447 + props[p])), unit);
        }
        tav::printHistoryHeadings(timeLabel, heads, 14);
        for (int r : records) {
            float x = 0.0f, scalars[StreamScalars] = {}, flows[200] = {};
            if (get_stream_hist(short(fd), nc, r - 1, StreamScalars, &x, scalars, flows) != 0 ||
                !tav::historyTimeReached(x))
                break;
            std::string row = tav::historyTimeText(double(timeOf(x)));
            for (std::size_t p = first; p < last; ++p)
                row += tav::historyStreamCalculated(scalars)
                           ? tav::historyValueText(
                                 tav::historyPropertyValue(props[p], scalars, flows, false))
                           : NotCalculatedValue;
            line(row);
        }
        newline();
    }
    tav::fileClose(fd);
}

/// One unit variable's history table.
void printUnitVariable(short id, short v, short timeUnit, short frequency)
{
    if (v < 2 || v > 250) {
        showText(tav::messageText(2618, int(v)));
        return;
    }
    short notEmpty = 0;
    const int fd = open_KVDIR_binary(id, "$UOPH", &notEmpty);
    if (fd < 0)
        return;
    if (fileLength(fd) == 0) {
        tav::fileClose(fd);
        removeFileKVDIR(CDIR_NONE, id, "$UOPH");
        notRecorded("Unit", id, tav::messageText(2616, int(id)));
        return;
    }
    EBUFFER unit {};
    Get_Unit_Rec(&unit, id);
    const short m = Get_UopHist_VarCount(unit.type);
    const int N = int(fileLength(fd) / (4L + 4L * m));
    if (N < 1 || m < v) {
        tav::fileClose(fd);
        notRecorded("Unit", id, tav::messageText(2616, int(id)));
        return;
    }
    auto labels = std::make_unique<SS_LAB>();
    std::memset(labels.get(), 0, sizeof(SS_LAB));
    for (short& index : labels->index)
        index = -1;
    ReadSSD_ID = id;
    readssd(unit.type, labels.get());
    ReadSSD_ID = 0;
    int entry = -1;
    for (int i = 0; i < NumLabels && entry < 0; ++i)
        if (labels->index[i] == v - 1)
            entry = i;
    const std::string label =
        entry < 0 ? std::string()
                  : std::string(labels->label[entry], strnlen(labels->label[entry], 30));
    const int code = entry < 0 ? 0 : labels->eng_code[entry];
    tav::CsvTableBuilder* const table = tav::csvValueTable();
    const std::string abscissa = table ? abscissaName(timeUnit) : std::string();
    const std::string unitText = code > 0 ? Get_Eng_Str(code) : "";
    if (!table) {
        std::snprintf(subtitle, sizeof subtitle, "%s", tav::messageText(2632).c_str());
        newpage();
        newline();
        prnmsg(2624, int(id));
        newline();
        prnmsg(2620, label.c_str());
        prnmsg(2621, tav::messageText(short(2394 + std::clamp<short>(timeUnit, 0, 3))).c_str(),
               unitText.c_str());
    }
    const bool timeAxis = Dynamics != 0;
    // A dynamic run records its units at time zero as it starts, before their first
    // calculation: a result that no calculation has set by then (a vessel's volume, still 0)
    // is not one yet. One that the start gives (the charge's pressure) stands.
    const bool result = tav::resultParameters(*labels, unit)[std::size_t(v)];
    // A row per record: the unit, its variable by its label and unit, the time (or pass).
    const auto row = [&](float x) {
        table->record(tav::csvColumnName(tav::messageText(2632)));
        table->set("Unit", std::to_string(id));
        table->set("Parameter", std::to_string(v));
        table->set("Variable", tav::csvColumnName(label));
        table->set("Variable unit", tav::csvColumnName(unitText));
        table->set(abscissa,
                   tav::csvNumber(abscissa == PassesCompleted ? double(x) - 1.0
                                                              : double(show_time(x, timeUnit)),
                                  6));
    };
    for (int r : tav::visitedRecords(N, frequency)) {
        float x = 0.0f, stored[250] = {};
        if (get_uop_hist(short(fd), r - 1, m, &x, stored) != 0 ||
            (timeAxis && !tav::historyTimeReached(x)))
            break;
        const double t = timeAxis ? show_time(x, timeUnit) : x;
        // A record of a unit that held no answer keeps its results as not-a-number.
        if ((timeAxis && result && r == 1 && x <= 0.0f && stored[v - 1] == 0.0f) ||
            std::isnan(stored[v - 1])) {
            if (table) {
                row(x);
                table->set("Status", "not calculated");
            } else {
                prn_newline();
                DLL_dspmsg(" %12.4f %14s", t, "not calculated");
            }
            continue;
        }
        double y = 0.0;
        if (code > 0) {
            y = Get_Eng_Field(stored[v - 1], code);
        } else {
            EBUFFER shown = unit;
            std::memcpy(shown.params, stored, sizeof shown.params);
            unload_unit(&shown);
            y = shown.params[v - 1];
        }
        if (table) {
            row(x);
            table->set("Value", tav::csvNumber(y, 6));
            continue;
        }
        const double a = std::fabs(y);
        prnmsg(a > 0.0001 && a < 1000000.0 ? short(2622) : short(2623), t, y);
    }
    if (!table)
        newline();
    tav::fileClose(fd);
}

bool listed(const std::int16_t* ids, int count, short id)
{
    count = std::clamp(count, 0, 50);
    return std::find(ids, ids + count, id) != ids + count;
}

/// Opens a report of its own around a printout.
template <class Print>
void ownReport(Print&& print)
{
    const int saved = Get_Rpt_Dest();
    Set_Rpt_Dest(83);
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    print();
    Close_Report();
    subtitle[0] = '\0';
    Set_Rpt_Dest(saved);
}

} // namespace

void tav::printStreamHistories(short showForm, int columns)
{
    StreamPrintOptions o;
    if (!printOptions("$DPRSTR", "SPRHIST", o, o.v[0], showForm))
        return;
    RECORD_SU setup {};
    ReadRecordSUFile(setup);
    for (int i = 0; i < 20; ++i) {
        const short id = o.stream(i);
        if (id <= 0)
            continue;
        if (!listed(setup.streams, setup.nstreams, id))
            notRecorded("Stream", id, tav::messageText(2508, int(id)));
        else
            printStream(id, o, columns);
    }
}

void Print_Stream_Histories(short showForm)
{
    tav::printStreamHistories(showForm, Get_Rpt_Cols());
}

void Print_Uop_Histories(short showForm)
{
    UnitPrintOptions o;
    if (!printOptions("$DPREQP", "EQPRHIST", o, o.frequency, showForm))
        return;
    RECORD_SU setup {};
    ReadRecordSUFile(setup);
    for (int i = 0; i < 20; ++i) {
        const short id = o.units[i];
        const short v = o.variables[i];
        if (id <= 0 || v < 2 || v > 250)
            continue;
        if (!listed(setup.units, setup.nunits, id)) {
            if (tav::csvValueTable()) {
                notRecorded("Unit", id, tav::messageText(2616, int(id)), false);
            } else {
                prnmsg(2616, int(id));
                newline();
            }
            continue;
        }
        printUnitVariable(id, v, o.timeUnit, o.frequency);
    }
}

void Test_Print_Stream_History(short showForm)
{
    ownReport([showForm] { Print_Stream_Histories(showForm); });
}

void Test_Print_Equip_History(short showForm)
{
    ownReport([showForm] { Print_Uop_Histories(showForm); });
}

void Test_Print_Dcolm_History(short showForm)
{
    ownReport([showForm] { Print_Dcolm_History(showForm); });
}

void Edit_Stream_Print_Options()
{
    StreamPrintOptions o;
    (void)printOptions("$DPRSTR", "SPRHIST", o, o.v[0], 1);
}

void Edit_Uop_Print_Options()
{
    UnitPrintOptions o;
    (void)printOptions("$DPREQP", "EQPRHIST", o, o.frequency, 1);
}
