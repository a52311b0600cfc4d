// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Printouts of the recorded stream and unit-operation histories.
#include "services/HistoryPrintouts.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/dispconv.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/props/StreamProperty.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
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

constexpr short StreamScalars = 20;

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
        showText(tav::messageText(2508, int(id)));
        return;
    }
    if (N != nstr_rec) {
        tav::fileClose(fd);
        showText(tav::messageText(2418, int(id)));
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
                if (get_stream_hist(short(fd), nc, r - 1, StreamScalars, &x, scalars, flows) != 0)
                    break;
                std::string row = tav::historyTimeText(double(timeOf(x)));
                for (std::size_t c = first; c < last; ++c)
                    row +=
                        tav::historyAmountText(tav::historyComponentValue(basis, comps[c], flows));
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
            if (get_stream_hist(short(fd), nc, r - 1, StreamScalars, &x, scalars, flows) != 0)
                break;
            std::string row = tav::historyTimeText(double(timeOf(x)));
            for (std::size_t p = first; p < last; ++p)
                row += tav::historyValueText(
                    tav::historyPropertyValue(props[p], scalars, flows, false));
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
        showText(tav::messageText(2616, int(id)));
        return;
    }
    EBUFFER unit {};
    Get_Unit_Rec(&unit, id);
    const short m = Get_UopHist_VarCount(unit.type);
    const int N = int(fileLength(fd) / (4L + 4L * m));
    if (N < 1 || m < v) {
        tav::fileClose(fd);
        showText(tav::messageText(2616, int(id)));
        return;
    }
    std::snprintf(subtitle, sizeof subtitle, "%s", tav::messageText(2632).c_str());
    newpage();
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
    newline();
    prnmsg(2624, int(id));
    newline();
    prnmsg(2620, label.c_str());
    prnmsg(2621, tav::messageText(short(2394 + std::clamp<short>(timeUnit, 0, 3))).c_str(),
           code > 0 ? Get_Eng_Str(code) : "");
    const bool timeAxis = Dynamics != 0;
    for (int r : tav::visitedRecords(N, frequency)) {
        float x = 0.0f, stored[250] = {};
        if (get_uop_hist(short(fd), r - 1, m, &x, stored) != 0)
            break;
        const double t = timeAxis ? show_time(x, timeUnit) : x;
        double y = 0.0;
        if (code > 0) {
            y = Get_Eng_Field(stored[v - 1], code);
        } else {
            EBUFFER shown = unit;
            std::memcpy(shown.params, stored, sizeof shown.params);
            unload_unit(&shown);
            y = shown.params[v - 1];
        }
        const double a = std::fabs(y);
        prnmsg(a > 0.0001 && a < 1000000.0 ? short(2622) : short(2623), t, y);
    }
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
            showText(tav::messageText(2508, int(id)));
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
            prnmsg(2616, int(id));
            newline();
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
