// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch column's live chart and history chart.
#include "services/batch/BatchColumnPlots.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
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
#include "services/batch/BatchHistory.h"
#include "services/batch/BatchRecords.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

tav::batch::HistorySteps& chartHistorySteps()
{
    static tav::batch::HistorySteps steps;
    return steps;
}

/// Step n of the column by the steps in use.
bool chartHistoryStep(short unit, int n, tav::batch::HistoryStep& out)
{
    out = {};
    if (chartHistorySteps().step)
        return chartHistorySteps().step(unit, n, out);
    B_OPER rec;
    const bool found = tav::batch::readStepRecord(unit, n, rec);
    out.elapsed = rec.elapsed;
    out.divisor = rec.lastStep;
    out.charge = rec.chargeTotal;
    return found;
}

short chartOpenHistory(short unit, int n)
{
    return chartHistorySteps().open ? chartHistorySteps().open(unit, n)
                                    : read_batch_history(unit, short(n));
}

constexpr std::size_t SetupBytes = 52;
/// The history chart's value array holds at most this many floats.
constexpr std::size_t MaxHistoryFloats = 99998;
constexpr short OtherComponentCount = 1805;

struct PlotSetup
{
    std::int16_t w[26] = {};
};

/// Reads the set-up record `key`; a new file or a short record gives the defaults: zero with
/// source 3 and, when `listComponents`, components 1 to min(nc, 20); `sourceOnShort` applies
/// source 3 to a short record only (the history chart's new file stays all zero).
PlotSetup readSetup(short unit, const char* key, bool listComponents, bool newGetsDefaults)
{
    PlotSetup s;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, key, &notEmpty);
    const bool read =
        fd >= 0 && notEmpty && tav::fileReadAt(fd, s.w, SetupBytes, 0) == std::int64_t(SetupBytes);
    if (!read) {
        s = PlotSetup {};
        if (notEmpty || newGetsDefaults) {
            s.w[2] = 3;
            if (listComponents)
                for (int i = 0; i < std::min<int>(nc, 20); ++i)
                    s.w[6 + i] = std::int16_t(i + 1);
        }
    }
    if (fd >= 0)
        tav::fileClose(fd);
    return s;
}

void writeSetup(short unit, const char* key, const PlotSetup& s)
{
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, key, &notEmpty);
    if (fd < 0 || tav::fileWriteAt(fd, s.w, SetupBytes, 0) != std::int64_t(SetupBytes))
        Disp_Error_String(
            ("The chart set-up " + std::string(key) + " of the batch column cannot be written.")
                .c_str());
    if (fd >= 0)
        tav::fileClose(fd);
}

void copyInto(char* to, const std::string& text, std::size_t size)
{
    std::strncpy(to, text.c_str(), size - 1);
    to[size - 1] = '\0';
}

bool rateSource(short source)
{
    return source == 3 || source == 5 || source == 6;
}

/// The component numbers of the list that name components.
std::vector<short> validComponents(const std::int16_t* comps)
{
    std::vector<short> out;
    for (int j = 0; j < 20; ++j)
        if (comps[j] >= 1 && comps[j] <= nc)
            out.push_back(comps[j]);
    return out;
}

/// Titles, labels and legends of the chart; `allSteps` gives the history chart's titles of all
/// steps. The curves' count is set; their point counts are left to the caller.
std::unique_ptr<PLOT_WK> chartRecord(short unit,
                                     short step,
                                     short variable,
                                     short source,
                                     short stage,
                                     const std::vector<short>& comps,
                                     bool allSteps)
{
    auto plot = std::make_unique<PLOT_WK>();
    std::memset(plot.get(), 0, sizeof *plot);
    const bool rate = rateSource(source);
    auto sourceTitle = [&] {
        if (allSteps)
            return source == 0 ? tav::messageText(1919, unit)
                               : tav::messageText(short(1920 + source), unit);
        return source == 6 ? tav::messageText(1831, unit, step, stage)
                           : tav::messageText(short(1825 + source), unit, step);
    };
    std::string title, y;
    std::vector<std::string> legends;
    if (variable <= 5 || variable > 12) {
        title = sourceTitle();
        if (variable <= 2)
            y = tav::messageText(short(1832 + variable));
        else if (variable == 3)
            y = rate ? Get_Mole_Rate_Str() : Get_Mole_Str();
        else if (variable == 4)
            y = rate ? Get_Mass_Rate_Str() : Get_Mass_Str();
        else
            y = rate ? Get_Std_Liq_Vol_Rate_Str() : Get_Liq_Vol_Str();
        for (short c : comps)
            legends.push_back(tav::componentName(c - 1));
    } else if (variable <= 8) {
        title = tav::messageText(short(1814 + variable), unit);
        legends.push_back(tav::messageText(short(1830 + variable)));
        y = variable == 6 ? tav::messageText(1824) : std::string(Get_Heat_Rate_Str());
    } else if (variable == 9 || variable == 10) {
        title =
            stage > 0 ? tav::messageText(variable == 9 ? 1823 : 2137, unit, stage) : sourceTitle();
        legends.push_back(tav::messageText(variable == 9 ? 1835 : 2138));
        y = variable == 9 ? Get_Temperature_Str() : Get_Pressure_Str();
    } else {
        title = allSteps ? tav::messageText(variable == 11 ? 3375 : 3376, unit)
                         : tav::messageText(variable == 11 ? 3373 : 3374, unit, step);
        legends.push_back(tav::messageText(variable == 11 ? 3031 : 3032));
        y = variable == 11 ? Get_Mole_Rate_Str() : Get_Mass_Rate_Str();
    }
    copyInto(plot->title, title, sizeof plot->title);
    copyInto(plot->y_label, y, sizeof plot->y_label);
    copyInto(plot->x_label, tav::messageText(3428, Get_Time_Str()), sizeof plot->x_label);
    for (std::size_t c = 0; c < legends.size() && c < 300; ++c)
        copyInto(plot->legend[c], legends[c], sizeof plot->legend[c]);
    plot->n_curves = std::int16_t(legends.size());
    return plot;
}

/// The value of component c (from 1) of a record's amounts `a` (already per time for rate
/// sources) under variable 0 to 5, in the user's units.
double componentValue(short variable, short c, const float* a, bool rate)
{
    const int i = c - 1;
    double total = 0, mass = 0;
    for (int k = 0; k < nc; ++k) {
        total += a[k];
        mass += double(a[k]) * cmp[k]->mw;
    }
    switch (variable) {
    case 0:
        return total > 0 ? a[i] / total : 0.0;
    case 1:
        return mass > 0 ? a[i] * cmp[i]->mw / mass : 0.0;
    case 2: {
        double b = 0;
        for (int k = 0; k < nc; ++k)
            b += double(bpi(short(k))) * a[k];
        return b > 0 ? bpi(short(i)) * a[i] / b : 0.0;
    }
    case 3:
        return rate ? Get_Mass_Rate(a[i]) : Get_Mass(a[i]);
    case 4: {
        const double m = a[i] * cmp[i]->mw;
        return rate ? Get_Mass_Rate(m) : Get_Mass(m);
    }
    default: {
        const double v = bpi(short(i)) * a[i] * bpiConv;
        return rate ? Get_Liq_Vol_Rate(v) : Get_Liq_Vol(v);
    }
    }
}

/// The step-value (source 0) variables 6, 7, 8, 11 and 12 of a header record's ten values.
double stepValue(short variable, const float* ten, bool perTime)
{
    switch (variable) {
    case 6:
        return ten[1];
    case 7:
        return perTime ? Get_Heat_Rate(ten[2]) : 0.0;
    case 8:
        return perTime ? Get_Heat_Rate(ten[3]) : 0.0;
    case 11:
        return perTime ? Get_Mass_Rate(ten[5]) : 0.0;
    default:
        return perTime ? Get_Mass_Rate(ten[6]) : 0.0;
    }
}

bool stepVariable(short variable)
{
    return (variable >= 6 && variable <= 8) || variable == 11 || variable == 12;
}

} // namespace

short Open_Batch_Plot(short unit)
{
    PlotSetup s = readSetup(unit, "$DPL", true, true);
    writeSetup(unit, "$DPL", s);
    const short step = boper ? boper->step : short(1);
    const short variable = s.w[1];
    const short source = variable >= 6 && variable <= 8 ? short(0) : s.w[2];
    const std::vector<short> comps = validComponents(s.w + 6);
    auto plot = chartRecord(unit, step, variable, source, source == 6 ? s.w[3] : short(0),
                            variable <= 5 || variable > 12 ? comps : std::vector<short> {1}, false);
    if (plot->n_curves < 1)
        return 1;
    return Open_plotxy(plot.get(), unit, 0, step);
}

void Write_Batch_XY_Plot(double time,
                         double lv,
                         double qc,
                         double qr,
                         double d5,
                         double d6,
                         const tav::batch::ColumnProfile& profile)
{
    const short unit = short(uspec[1]);
    const PlotSetup s = readSetup(unit, "$DPL", false, false);
    const short variable = s.w[1];
    const short source = variable >= 6 && variable <= 8 ? short(0) : s.w[2];
    const short step = boper ? boper->step : short(1);
    double d = boper ? (boper->lastStep > 0 ? boper->lastStep : boper->timeStep) : 0.0;
    if (source == 1 || source == 2 || source == 4 || (source == 6 && step == 1 && time == 0) ||
        !(d > 0))
        d = 1.0;
    const bool second = bfig && bfig->param(8) > 1;
    const std::vector<short> comps = validComponents(s.w + 6);
    const bool perComponent = variable <= 5 || variable > 12;
    const std::size_t curves = perComponent ? comps.size() : 1;
    std::vector<float> pairs(2 * std::max<std::size_t>(curves, 1), 0.0f);
    const float x = Get_Time(time + BatcStartTime / 60.0);

    // The record of the source, as the history records it; sources 4 and 5 of a column without
    // a second distillate are zero.
    tav::batch::HistoryRecord rec;
    rec.values.assign(200, 0.0f);
    for (const tav::batch::HistoryRecord& r :
         tav::batch::historyRecords(lv, qc, qr, d5, d6, profile, second)) {
        if (r.kind != source)
            continue;
        if (source == 6 && (r.number != s.w[3] || (r.phase != 0) != (s.w[4] != 0)))
            continue;
        rec = r;
        break;
    }
    if (source == 6 && rec.kind != 6 && s.w[3] >= 1 && s.w[3] <= profile.nstage) {
        // A stage that the step does not record: its phase taken from the profile.
        const int st = s.w[3] - 1;
        const bool vap = s.w[4] != 0;
        for (int i = 0; i < profile.nc && i < 200; ++i)
            rec.values[std::size_t(i)] = float(vap ? profile.fv[std::size_t(st * profile.nc + i)]
                                                   : profile.fl[std::size_t(st * profile.nc + i)]);
        rec.ten[1] = float(profile.t[std::size_t(st)]);
        rec.ten[2] = float(profile.p[std::size_t(st)]);
    }
    for (float& v : rec.values)
        v = float(v / d);

    if (source == 0 && stepVariable(variable)) {
        pairs[0] = x;
        pairs[1] = float(stepValue(variable, rec.ten, true));
    } else if (variable == 9 || variable == 10) {
        pairs[0] = x;
        pairs[1] = variable == 9 ? Get_Temperature(rec.ten[1]) : Get_Pressure(rec.ten[2]);
    } else if (variable <= 5) {
        for (std::size_t c = 0; c < comps.size(); ++c) {
            pairs[2 * c] = x;
            pairs[2 * c + 1] =
                float(componentValue(variable, comps[c], rec.values.data(), rateSource(source)));
        }
    }
    Write_XY_Plot(pairs.data(), unit, 0, step);
}

void Close_Batch_Plot(short /*unit*/)
{
    Close_XY_Plot(0);
}

void plot_batch_column_history(short unit)
{
    PlotSetup s = readSetup(unit, "$PHIST", true, false);
    const int answer = Do_SS_Form("PHIST", s.w, unit, 0, SetupBytes);
    writeSetup(unit, "$PHIST", s);
    if (answer > 0)
        Plot_Batch_Column_History(unit, s.w[0], s.w[1], s.w[2], s.w + 6, s.w[3], s.w[4], s.w[5]);
}

void Plot_Batch_Column_History(short unit,
                               short step,
                               short variable,
                               short source,
                               const std::int16_t* comps,
                               short stage,
                               short phase,
                               short xAxis)
{
    if (variable >= 6 && variable <= 8)
        source = 0;
    if (source != 6)
        stage = 0;
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    tav::batch::HistoryStep first;
    if (!chartHistoryStep(unit, 1, first))
        return;
    Display_One_Line_Message(tav::messageText(ReadingHistory).c_str());
    const std::vector<short> listed = validComponents(comps);
    const bool perComponent = variable <= 5 || variable > 12;
    const std::vector<short> curves = perComponent ? listed : std::vector<short> {1};
    auto plot = chartRecord(unit, step, variable, source, stage, curves, step <= 0);
    if (xAxis != 0)
        copyInto(plot->x_label, tav::messageText(1818), sizeof plot->x_label);
    std::vector<float> values;
    for (std::size_t c = 0; c < curves.size() && c < 300; ++c) {
        const std::size_t before = values.size();
        Get_Batch_Hist_Points(unit, step, variable, source, curves[c], stage, phase, xAxis,
                              first.charge, values);
        plot->n_points[c] = std::int32_t((values.size() - before) / 2);
    }
    if (plot->n_curves > 0)
        (void)plotxy(plot.get(), values.data());
}

void Get_Batch_Hist_Points(short unit,
                           short step,
                           short variable,
                           short source,
                           short comp,
                           short stage,
                           short phase,
                           short xAxis,
                           double charge,
                           std::vector<float>& values)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    const int firstStep = step > 0 ? step : 1;
    const int lastStep = step > 0 ? step : int(e.params[tav::batc::NumberOfOperatingSteps]);
    double offset = 0;
    const bool perComponent = variable <= 5 || variable > 12;
    std::vector<float> amounts(std::size_t(std::max<int>(nc, 1)));
    for (int s = firstStep; s <= lastStep; ++s) {
        if (s > 1) {
            tav::batch::HistoryStep before;
            (void)chartHistoryStep(unit, s - 1, before);
            offset += before.elapsed;
            if (step > 0)
                offset = 0;
        }
        tav::batch::HistoryStep rec;
        (void)chartHistoryStep(unit, s, rec);
        const double d = rec.divisor;
        const short fd = chartOpenHistory(unit, s);
        if (fd < 0)
            return;
        float time = 0, ten[10] = {};
        short kind = 0, number = 0, ph = 0;
        if (get_batch_record(fd, 0, &time, &kind, &number, &ph, ten, amounts.data()) != 0 ||
            int(ten[0]) != nc) {
            prnmsg(OtherComponentCount, int(unit));
            newline();
            tav::fileClose(fd);
            return;
        }
        double fraction = 0;
        for (long r = 0;; ++r) {
            if (get_batch_record(fd, r, &time, &kind, &number, &ph, ten, amounts.data()) != 0)
                break;
            double q = d;
            if (source == 1 || source == 2 || source == 4 || (source == 6 && s == 1 && time == 0) ||
                !(d > 0))
                q = 1.0;
            for (float& a : amounts)
                a = float(a / q);
            if (kind == 0)
                fraction = charge > 0 ? std::max(charge - ten[4], 0.0) / charge : 0.0;
            bool add = false;
            double y = 0;
            if (kind == 0 && source == 0 && stepVariable(variable)) {
                y = stepValue(variable, ten, d > 0);
                add = true;
            } else if (kind == source) {
                const bool atStage = source != 6 || number == stage;
                if ((variable == 9 || variable == 10) && atStage) {
                    y = variable == 9 ? Get_Temperature(ten[1]) : Get_Pressure(ten[2]);
                    add = true;
                } else if (perComponent && variable <= 5 && atStage &&
                           (source != 6 || (ph != 0) == (phase != 0))) {
                    y = componentValue(variable, comp, amounts.data(), rateSource(source));
                    add = true;
                }
            }
            if (add && values.size() + 2 <= MaxHistoryFloats) {
                values.push_back(xAxis != 0 ? float(fraction) : Get_Time(offset + time));
                values.push_back(float(y));
            }
        }
        tav::fileClose(fd);
    }
}

tav::batch::HistoryStepsInUse::HistoryStepsInUse(HistorySteps steps)
    : m_saved(std::move(chartHistorySteps()))
{
    chartHistorySteps() = std::move(steps);
}

tav::batch::HistoryStepsInUse::~HistoryStepsInUse()
{
    chartHistorySteps() = std::move(m_saved);
}
