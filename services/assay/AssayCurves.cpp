// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The seven distillation curves of streams as a report table and as a plot.
#include "services/assay/AssayCurves.h"

#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/RunSettings.h"
#include "engine/UpCalls.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/props/Distillation.h"
#include "engine/props/ModelRanges.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/JobComponents.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "plots/PlotCalls.h"
#include "plots/PlotRecord.h"
#include "services/assay/CurveConversions.h"
#include "services/jobfiles/ReportSettings.h"
#include "services/thermo/PetroleumCurves.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double Rankine = 459.67;
constexpr short WaterId = 62;

// Numbered texts of the message file.
constexpr short PageHeading = 1424;  ///< "Percent" and the stream ids after it
constexpr short PageSubtitle = 1429; ///< subtitle with the temperature unit
constexpr short AxisTemperature = 1631;
constexpr short PickStreams = 1636;
constexpr short CurveName = 1638; ///< 1638 the x axis, 1638 + curve the curve titles
constexpr short Lot123Units = 1324;
constexpr short D1160Atmospheric = 1880;
constexpr short D1160AtmosphericLot = 1881;
constexpr short CrackedTitle = 1882;
constexpr short D2887Title = 4257;
constexpr short D2887Axis = 4258;
constexpr short UnitLine = 806;

/// The percents shown: the standard percents with the initial point shown as 0.
constexpr float ShownPercent[13] = {0, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 100};

std::string withUnit(short n)
{
    char out[160];
    std::snprintf(out, sizeof out, "%s", tav::messageText(n, Get_Temperature_Str()).c_str());
    return out;
}

/// A curve's title with the pressure it is defined at (760 or 10 mmHg) in the job's pressure
/// unit, when that is not the English sets' psia, in which the curves keep their conventional
/// names.
std::string inJobPressure(std::string title)
{
    const std::string unit = Get_Pressure_Str();
    if (unit.rfind("psi", 0) == 0)
        return title;
    constexpr double AtmospherePsia = 14.695949;
    const std::pair<const char*, double> pressures[] = {{"760 mmHg", AtmospherePsia},
                                                        {"10 mmHg", AtmospherePsia * 10.0 / 760.0}};
    for (const auto& [name, psia] : pressures) {
        const auto at = title.find(name);
        if (at == std::string::npos)
            continue;
        char value[48];
        std::snprintf(value, sizeof value, "%.6g %s", double(Get_Pressure(psia)), unit.c_str());
        title.replace(at, std::strlen(name), value);
    }
    return title;
}

/// Prints a curve title (a numbered text) with its pressure in the job's unit.
void curveTitle(short number)
{
    const std::string title = tav::messageText(number);
    const std::string shown = inJobPressure(title);
    if (shown == title) {
        prnmsg(number);
        return;
    }
    prn_newline();
    dspmsg("%s", shown.c_str());
}

/// The message of curve c's title (1 to 7).
short curveTitleNumber(int c)
{
    const short offset = lot123 != 0 ? 513 : 0;
    static const short first[7] = {805, 807, 808, 809, 0, 810, 0};
    if (c == 7)
        return D2887Title;
    if (c == 5)
        return lot123 != 0 ? D1160AtmosphericLot : D1160Atmospheric;
    return short(first[c - 1] + offset);
}

/// Prints the heading of curve c (1 to 7).
void curveHeading(int c)
{
    const short offset = lot123 != 0 ? 513 : 0;
    if (c == 7) {
        newline();
        prnmsg(D2887Title);
        newline();
        prnmsg(D2887Axis);
        newline();
        return;
    }
    curveTitle(curveTitleNumber(c));
    // The underline is the text report's; a CSV table has its names under the title instead.
    if (excel == 0)
        prnmsg(short(UnitLine + offset));
    newline();
}

} // namespace

namespace tav {

bool assayCurveStream(const SBUFFER& s)
{
    if (!(s.total_flow > 0.0f))
        return false;
    const short nc = No_Of_Components();
    const short water = CompPosition(WaterId, idcom, nc);
    return water < 0 || s.comp_flow[water] <= 0.995f * s.total_flow;
}

bool assayStreamCurves(const SBUFFER& stream, float curves[AssayCurveTypes][13])
{
    for (int c = 0; c < AssayCurveTypes; ++c)
        std::fill(curves[c], curves[c] + 13, 0.0f);
    if (!assayCurveStream(stream))
        return false;
    auto flows = std::make_unique<float[]>(200);
    std::copy(stream.comp_flow, stream.comp_flow + 200, flows.get());
    float work = 0.0f, t = 0.0f;
    calc_d86cr(flows.get(), 90.0, &work);
    t1160(flows.get(), 90.0, &t);
    // A stream that gives no TBP curve shows zeros, never the tables of the stream before it.
    if (tbp13[0] == 0.0f)
        return false;
    // The simulated distillation is the components' boiling points by weight percent.
    float simulated[13] = {};
    d2887(flows.get(), simulated);
    for (int i = 0; i < 13; ++i) {
        float atm = 0.0f;
        maxwell(10.0, astmtn[i] + Rankine, &atm);
        curves[0][i] = float(tbp13[i] + Rankine);
        curves[1][i] = float(astm13[i] + Rankine);
        curves[2][i] = float(tbp10[i] + Rankine);
        curves[3][i] = float(astmtn[i] + Rankine);
        curves[4][i] = atm;
        curves[5][i] = float(d86cr[i] + Rankine);
        curves[6][i] = simulated[i];
    }
    // The D86 curve is the TBP curve's conversion: a point beyond the conversion's range is
    // named, once a run, through the models' range table.
    tav::warnD86Conversion("stream " + std::to_string(stream.id) + ", its ASTM D86 curve",
                           curves[1], 13, new_api);
    // So is a D1160 (at 10 mmHg) or D2887 curve beyond its test's scope.
    tav::warnDistillationTest("stream " + std::to_string(stream.id) + ", its ASTM D1160 curve",
                              curves[3], 13, 2);
    tav::warnDistillationTest("stream " + std::to_string(stream.id) + ", its ASTM D2887 curve",
                              curves[6], 13, 7);
    return true;
}

int buildAssayPlot(const short* ids, short count, short curve, PLOT_WK& plot, float* values)
{
    std::memset(&plot, 0, sizeof plot);
    if (curve < 1 || curve > AssayCurveTypes || ids == nullptr)
        return 0;
    int n = 0;
    for (int k = 0; k < count && n < AssayCurveStreams; ++k) {
        SBUFFER s;
        float curves[AssayCurveTypes][13];
        if (!findStreamRec(ids[k], s) || !assayStreamCurves(s, curves))
            continue;
        char name[13] = {};
        Get_Streami_Name(ids[k], name);
        std::snprintf(plot.legend[n], sizeof plot.legend[n], "%s", name);
        plot.n_points[n] = 13;
        for (int i = 0; i < 13; ++i) {
            values[(n * 13 + i) * 2] = ShownPercent[i];
            values[(n * 13 + i) * 2 + 1] = Get_Temperature(curves[curve - 1][i]);
        }
        ++n;
    }
    const short title = curve == 6   ? CrackedTitle
                        : curve == 7 ? D2887Title
                                     : short(CurveName + curve);
    std::snprintf(plot.title, sizeof plot.title, "%s",
                  inJobPressure(tav::messageText(title)).c_str());
    std::snprintf(plot.x_label, sizeof plot.x_label, "%s",
                  tav::messageText(curve == 7 ? D2887Axis : CurveName).c_str());
    std::snprintf(plot.y_label, sizeof plot.y_label, "%s", withUnit(AxisTemperature).c_str());
    plot.n_curves = short(n);
    return n;
}

} // namespace tav

void print_assay_curve_page(const SBUFFER* streams, short count, short curve)
{
    if (streams == nullptr || count <= 0)
        return;
    std::vector<std::array<std::array<float, 13>, AssayCurveTypes>> curves(
        static_cast<size_t>(count));
    for (int s = 0; s < count; ++s) {
        float c[AssayCurveTypes][13];
        tav::assayStreamCurves(streams[s], c);
        for (int k = 0; k < AssayCurveTypes; ++k)
            std::copy(c[k], c[k] + 13, curves[size_t(s)][size_t(k)].begin());
    }
    const int from = curve == 0 ? 1 : curve, to = curve == 0 ? AssayCurveTypes : curve;
    // The spreadsheet's table: a row per curve and percent, a column per stream's temperature.
    if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
        for (int c = from; c <= to; ++c) {
            const std::string title =
                tav::csvColumnName(inJobPressure(tav::messageText(curveTitleNumber(c))));
            for (int i = 0; i < 13; ++i) {
                table->record(title);
                table->set("Percent", tav::csvNumber(ShownPercent[i], 0));
                for (int s = 0; s < count; ++s)
                    table->set(
                        "Stream " + std::to_string(streams[s].id) + " " + Get_Temperature_Str(),
                        tav::csvNumber(Get_Temperature(curves[size_t(s)][size_t(c - 1)][size_t(i)]),
                                       1));
            }
        }
        return;
    }
    std::string head = tav::messageText(PageHeading);
    for (int s = 0; s < count; ++s) {
        char id[20];
        std::snprintf(id, sizeof id, "%13d", int(streams[s].id));
        head += id;
    }
    // A CSV table names its columns under each curve's title: the percent, then each stream's
    // temperature in the job's unit.
    const auto names = [&] {
        dspmsg("%s", "Percent");
        for (int s = 0; s < count; ++s)
            dspmsg("Stream %d %s", int(streams[s].id), Get_Temperature_Str());
        newline();
    };
    if (excel == 0) {
        dspmsg("%s", head.c_str());
        newline();
    }
    for (int c = from; c <= to; ++c) {
        curveHeading(c);
        if (excel != 0)
            names();
        for (int i = 0; i < 13; ++i) {
            char cell[40];
            std::snprintf(cell, sizeof cell, " %5.0f     ", double(ShownPercent[i]));
            std::string line = cell;
            for (int s = 0; s < count; ++s) {
                const float t = curves[size_t(s)][size_t(c - 1)][size_t(i)];
                std::snprintf(cell, sizeof cell, " %12.1f", double(Get_Temperature(t)));
                line += cell;
            }
            dspmsg("%s", line.c_str());
            newline();
        }
        if (curve == 0 && (c == 3 || c == 6))
            newpage();
    }
}

void report_assay_curves(short count, const short* ids, short curve, short per_page)
{
    if (ids == nullptr || count <= 0)
        return;
    int perPage = per_page;
    if (excel != 0) {
        perPage = rep != nullptr ? tav::report::get(*rep, tav::report::SheetColumns) : 0;
        if (perPage <= 0)
            perPage = 250;
    }
    perPage = std::clamp(perPage, 1, std::min(int(AssayCurveStreams), int(count)));
    std::snprintf(subtitle, sizeof subtitle, "%s", withUnit(PageSubtitle).c_str());
    newpage();
    if (excel != 0 && !tav::csvValueTable()) {
        dspmsg("%s", subtitle);
        newline();
    }
    if (lot123 != 0 && !tav::csvValueTable())
        prnmsg(Lot123Units, Get_Temperature_Str());
    std::vector<SBUFFER> page;
    for (int k = 0; k < count; ++k) {
        SBUFFER s;
        if (ids[k] <= 0 || !tav::findStreamRec(ids[k], s) || !(s.total_flow > 0.0f))
            continue;
        page.push_back(s);
        if (int(page.size()) == perPage) {
            print_assay_curve_page(page.data(), short(page.size()), curve);
            page.clear();
            if (k + 1 < count)
                newpage();
        }
    }
    if (!page.empty())
        print_assay_curve_page(page.data(), short(page.size()), curve);
}

void view_assay()
{
    char prompt[120] = {};
    Get_Stri(PickStreams, prompt);
    short ids[AssayCurveStreams + 1] = {};
    const int n = Sel_Stream_Ids(ids, AssayCurveStreams, prompt);
    if (n > 0)
        report_assay_curves(short(std::min(n, AssayCurveStreams)), ids, 0, 4);
}

void plot_assay_streams(const short* ids, short count, short curve)
{
    if (curve < 1)
        return;
    auto plot = std::make_unique<PLOT_WK>();
    std::vector<float> values(size_t(AssayCurveStreams) * 13 * 2, 0.0f);
    if (tav::buildAssayPlot(ids, count, curve, *plot, values.data()) > 0)
        plotxy(plot.get(), values.data());
}

short tav::askAssayCurveType()
{
    // The form's record: the curve number (starting at 1 each time) and the light-end cut point,
    // packed as the form's map lays them out.
    std::int16_t curve = 1;
    float lightEnd = LightEndCutPt;
    unsigned char record[sizeof curve + sizeof lightEnd];
    std::memcpy(record, &curve, sizeof curve);
    std::memcpy(record + sizeof curve, &lightEnd, sizeof lightEnd);
    (void)Do_SS_Form("PASSAY", record, 0, 0, sizeof record);
    std::memcpy(&curve, record, sizeof curve);
    std::memcpy(&lightEnd, record + sizeof curve, sizeof lightEnd);
    LightEndCutPt = lightEnd;
    return curve;
}

void plot_assay_curves()
{
    const short curve = tav::askAssayCurveType();
    Repaint_Wndo();
    char prompt[120] = {};
    Get_Stri(PickStreams, prompt);
    short ids[AssayCurveStreams + 1] = {};
    const int n = Sel_Stream_Ids(ids, AssayCurveStreams, prompt);
    if (n < 1)
        return;
    const int destination = Get_Rpt_Dest();
    Set_Rpt_Dest(83);
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    plot_assay_streams(ids, short(std::min(n, AssayCurveStreams)), curve);
    Close_Report();
    Set_Rpt_Dest(destination);
}
