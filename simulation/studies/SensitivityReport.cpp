// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The report and the plot of a sensitivity analysis's result file "%s.SA", and the help text of
/// the user XY-file plot command.
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "forms/ServerLoad.h"
#include "platform/FileHandles.h"
#include "platform/Host.h"
#include "plots/PlotCalls.h"
#include "simulation/studies/SensitivityAnalysis.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr short YValueLine = 4102;
constexpr short GroupLabels = 4103;
constexpr short GroupUnits = 4104;
constexpr short PlotTitleLine = 4105;
constexpr short PlotYAxisLine = 4106;
constexpr short PlotCurveLine = 4107;
constexpr short FirstXYFileHelp = 3329;
constexpr short LastXYFileHelp = 3357;
constexpr int LabelWidth = 17;

#pragma pack(push, 1)
/// The plot settings "%s.SAP" (88 bytes).
struct SA_PLOT_SET
{
    std::int16_t select[13]; ///< 0: the X variable; k: dependent k; non-zero: plotted
    std::int16_t xAxis;      ///< 0: the X variable; k: dependent k
    char title[30];
    char yText[30];
};
#pragma pack(pop)
static_assert(sizeof(SA_PLOT_SET) == 88);

/// One variable named in the result file's header.
struct Named
{
    short eu = 0;
    std::string label; ///< the line with its class blanked out, 17 characters at most
};

/// The result file's header.
struct Header
{
    short xSteps = 0, ySteps = 0, nDep = 0;
    Named x, y;
    std::vector<Named> deps;
};

/// One line of the file; false at its end.
bool readLine(std::FILE* f, char* line)
{
    fgetline(f, line);
    return !(std::feof(f) && line[0] == '\0');
}

Named readNamed(std::FILE* f)
{
    char line[MaxInputLine + 2] = {};
    readLine(f, line);
    Named n;
    n.eu = short(std::atoi(line));
    // The class is blanked out, so the label keeps the blanks where it stood.
    char* p = line;
    while (*p == ' ' || *p == '\t')
        *p++ = ' ';
    while (*p && *p != ' ' && *p != '\t')
        *p++ = ' ';
    n.label.assign(line, std::min<std::size_t>(std::strlen(line), LabelWidth));
    return n;
}

bool readHeader(std::FILE* f, Header& h)
{
    char line[MaxInputLine + 2] = {};
    if (!readLine(f, line) || std::sscanf(line, "%hd %hd %hd", &h.xSteps, &h.ySteps, &h.nDep) != 3)
        return false;
    h.nDep = std::clamp<short>(h.nDep, 0, 12);
    h.x = readNamed(f);
    h.y = readNamed(f);
    for (int k = 0; k < h.nDep; ++k)
        h.deps.push_back(readNamed(f));
    return true;
}

/// One point of a block: X and the dependents, in internal units.
struct Point
{
    double x = 0;
    std::vector<double> d;
};

/// Reads a block: its Y line (parsed when `withY`) and up to N points; false at the file's end
/// before the block is complete (what was read is kept).
bool readBlock(std::FILE* f, const Header& h, bool withY, double& y, std::vector<Point>& points)
{
    char line[MaxInputLine + 2] = {};
    points.clear();
    if (!readLine(f, line))
        return false;
    y = withY ? std::strtod(line, nullptr) : 0.0;
    for (int s = 0; s <= h.xSteps; ++s) {
        if (!readLine(f, line))
            return false;
        char* p = line;
        (void)std::strtol(p, &p, 10);
        Point pt;
        pt.x = std::strtod(p, &p);
        for (int k = 0; k < h.nDep; ++k)
            pt.d.push_back(std::strtod(p, &p));
        points.push_back(std::move(pt));
    }
    return true;
}

std::string resultFile()
{
    return SA_GetName() + ".SA";
}

void header(void*)
{
    newpage_header();
}

void openReport()
{
    Open_Report(&header, nullptr);
}

std::string axisText(const std::string& label, short eu)
{
    char text[81];
    std::snprintf(text, sizeof text, "%-s  %-s", label.c_str(), Get_Eng_Str(eu));
    return text;
}

} // namespace

void SA_Report()
{
    run_sens = 1;
    std::FILE* f = std::fopen(resultFile().c_str(), "r");
    if (!f) {
        Disp_Error_String("No data file found.");
        return;
    }
    openReport();
    newline();
    dspmsg("Sensitivity Analysis Report");
    newline();
    newline();
    Header h;
    bool complete = readHeader(f, h);
    for (int i = 0; complete && i <= h.ySteps; ++i) {
        double y = 0;
        std::vector<Point> points;
        complete = readBlock(f, h, h.ySteps > 0, y, points);
        if (!complete)
            break;
        if (h.ySteps > 0) {
            CSVprnmsg(YValueLine, h.y.label.c_str(), Get_Eng_Field(y, h.y.eu), Get_Eng_Str(h.y.eu));
            newline();
        }
        for (int first = 0; first < h.nDep; first += 3) {
            const int last = std::min<int>(first + 3, h.nDep);
            CSVprnmsg(GroupLabels, h.x.label.c_str());
            for (int k = first; k < last; ++k)
                dspmsg(" %-17s", h.deps[std::size_t(k)].label.c_str());
            newline();
            CSVprnmsg(GroupUnits, Get_Eng_Str(h.x.eu));
            for (int k = first; k < last; ++k)
                dspmsg(" %-17s", Get_Eng_Str(h.deps[std::size_t(k)].eu));
            newline();
            for (std::size_t s = 0; s < points.size(); ++s) {
                dspmsg("%-3d   ", int(s));
                dspmsg("%-17.6g", Get_Eng_Field(points[s].x, h.x.eu));
                for (int k = first; k < last; ++k)
                    dspmsg(" %-17.6g",
                           Get_Eng_Field(points[s].d[std::size_t(k)], h.deps[std::size_t(k)].eu));
                newline();
            }
            newline();
        }
    }
    if (complete)
        (void)Show_File("ErrSum.Txt");
    std::fclose(f);
    Close_Report();
}

void SA_Plot()
{
    run_sens = 1;
    std::FILE* f = std::fopen(resultFile().c_str(), "r");
    if (!f) {
        tav::host().messageBox("No data file found.", "TAVRINO 5", tav::MbOk);
        return;
    }
    Header h;
    if (!readHeader(f, h)) {
        std::fclose(f);
        return;
    }
    for (int k = 1; k <= 13; ++k)
        Load_String_To_Server(k, "");
    Load_String_To_Server(1, h.x.label.c_str());
    for (int k = 0; k < h.nDep; ++k)
        Load_String_To_Server(k + 2, h.deps[std::size_t(k)].label.c_str());

    SA_PLOT_SET set {};
    const std::string settings = SA_GetName() + ".SAP";
    short notEmpty = 0;
    const short fd = open_binary(settings.c_str(), &notEmpty);
    if (fd < 0 || !notEmpty || read_rec(fd, 1, sizeof set, &set) != 0) {
        std::memset(&set, 0, sizeof set);
        std::snprintf(set.title, sizeof set.title, "Sensitivity Analysis");
        set.select[1] = 1;
    }
    const int answer = Do_SS_Form("SAPLOT", &set, 0, 0, sizeof set);
    for (int k = h.nDep + 1; k < 13; ++k)
        set.select[k] = 0;
    if (fd >= 0) {
        (void)write_rec(fd, 1, sizeof set, &set);
        tav::fileClose(fd);
    }
    std::vector<int> chosen;
    for (int k = 0; k < 13; ++k)
        if (set.select[k] != 0)
            chosen.push_back(k);
    if (answer <= 0 || chosen.empty()) {
        std::fclose(f);
        return;
    }
    const int e1 = chosen.front();
    const bool parameter = h.ySteps > 0;
    if (parameter && chosen.size() > 1) {
        Disp_Error_String("Only one selection is allowed for parameter plot.");
        chosen.resize(1);
    }
    const int xAxis = std::clamp<int>(set.xAxis, 0, h.nDep);
    auto label = [&](int e) { return e == 0 ? h.x : h.deps[std::size_t(e - 1)]; };

    auto plot = std::make_unique<PLOT_WK>();
    std::memset(plot.get(), 0, sizeof(PLOT_WK));
    std::snprintf(plot->title, sizeof plot->title, "%.30s", set.title);
    const Named xNamed = label(xAxis);
    std::snprintf(plot->x_label, sizeof plot->x_label, "%s",
                  axisText(xNamed.label, xNamed.eu).c_str());
    const std::string yAxis =
        e1 == 0
            ? axisText(h.x.label, h.x.eu)
            : axisText(std::string(set.yText, strnlen(set.yText, sizeof set.yText)), label(e1).eu);
    std::snprintf(plot->y_label, sizeof plot->y_label, "%s", yAxis.c_str());
    const int curves =
        std::min<int>(parameter ? h.ySteps + 1 : int(chosen.size()), tav::plots::MaxCurves);
    plot->n_curves = short(curves);
    for (int c = 0; c < curves; ++c) {
        plot->n_points[c] = h.xSteps + 1;
        if (!parameter)
            std::snprintf(plot->legend[c], sizeof plot->legend[c], "%s",
                          label(chosen[std::size_t(c)]).label.c_str());
    }
    // The pairs, curve after curve; each curve's points in user units.
    std::vector<float> pairs;
    std::vector<std::vector<std::pair<double, double>>> listing {std::size_t(curves)};
    auto value = [&](const Point& p, int e) {
        return e == 0 ? Get_Eng_Field(p.x, h.x.eu)
                      : Get_Eng_Field(p.d[std::size_t(e - 1)], h.deps[std::size_t(e - 1)].eu);
    };
    for (int b = 0; b < curves; ++b) {
        double y = 0;
        std::vector<Point> points;
        const bool whole = readBlock(f, h, parameter, y, points);
        if (parameter)
            std::snprintf(plot->legend[b], sizeof plot->legend[b], "%-s = %g", h.y.label.c_str(),
                          Get_Eng_Field(y, h.y.eu));
        const int nCurves = parameter ? 1 : curves;
        for (int c = 0; c < nCurves; ++c) {
            const int e = parameter ? e1 : chosen[std::size_t(c)];
            auto& list = listing[std::size_t(parameter ? b : c)];
            for (const Point& p : points) {
                const double x = value(p, xAxis);
                const double v = value(p, e);
                pairs.push_back(float(x));
                pairs.push_back(float(v));
                list.emplace_back(x, v);
            }
            plot->n_points[parameter ? b : c] = std::int32_t(points.size());
        }
        if (!parameter || !whole)
            break;
    }
    std::fclose(f);
    (void)plotxy(plot.get(), pairs.data());

    openReport();
    newline();
    CSVprnmsg(PlotTitleLine, plot->title);
    newline();
    CSVprnmsg(PlotYAxisLine, plot->y_label);
    newline();
    for (int c = 0; c < curves; ++c) {
        newline();
        CSVprnmsg(PlotCurveLine, c + 1);
        newline();
        dspmsg("%-17s ", plot->x_label);
        dspmsg("%-17s", plot->legend[c]);
        newline();
        for (const auto& [x, v] : listing[std::size_t(c)]) {
            dspmsg("%-17.6g ", x);
            dspmsg("%-17.6g", v);
            newline();
        }
    }
    Close_Report();
}

void PlotXYFileMessage()
{
    initMSGWIN(" Plot XY File ", 1);
    msg_wndo = 1;
    for (short n = FirstXYFileHelp; n <= LastXYFileHelp; ++n) {
        prnmsg(n);
        newline();
    }
    msg_wndo = 0;
    showMSGWIN();
}
