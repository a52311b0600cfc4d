// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plot values of a study's results.
#include "previous/paramstudy4/SAPlotValues.h"

#include "basekit/NkObArray.h"
#include "basekit/NkVector.h"
#include "previous/paramstudy4/SAObject.h"
#include "previous/paramstudy4/StudyTexts.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/unitkit4/EUConvert4.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace vq4 {

namespace {

/// One plotted variable: its column in a point and its definition.
struct SAPlotSeries
{
    // Columns of a result vector: 0 is the run number, 1 the independent variable, 2 the parameter
    // value, and 3 to 12 the ten dependent variables.
    int column;
    // Points into the study passed to MakeSAPlotVals and is not owned, so the study has to outlive
    // the series.
    const SAVarInfo* var;
};

/// Two parameter values are the same when they differ by less than this (2 to the power -52).
constexpr double SaParamTolerance = 2.220446049250313e-16;

// A factor of 0 is taken as 1, so that it does not flatten the curve to zero.
double saScaleOf(const SAVarInfo& v)
{
    return v.scale == 0.0 ? 1.0 : v.scale;
}

/// Types 2, 3, 4 and 15 are flows of one family: they share a unit when their options agree.
bool saFlowType(int type)
{
    return type == 2 || type == 3 || type == 4 || type == 15;
}

/// The legend text of a parameter value by the user's legend format: the text around one field
/// format that is checked before use (a format of any other shape would read arguments that are
/// not there), else the value as "%g".
std::string saLegendText(const std::string& format, double value)
{
    // Example: in "P = %5.1f psia" the field starts at 4 and ends at 8, which gives the field
    // "%5.1f" and the rest " psia".
    const std::size_t at = format.find('%');
    if (at != std::string::npos) {
        std::size_t end = at + 1;
        // Skips flags, width, precision and length letters and stops at the conversion letter. A
        // format that ends before such a letter falls through to "%g".
        while (end < format.size() &&
               std::string("-+ #0123456789.hlL").find(format[end]) != std::string::npos)
            ++end;
        if (end < format.size()) {
            const std::string field = format.substr(at, end - at + 1);
            const std::string rest = format.substr(end + 1);
            std::string text;
            if (IsReportFieldSpec(field) && rest.find('%') == std::string::npos &&
                FormatReportField(text, field, value))
                return format.substr(0, at) + text + rest;
        }
    }
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string saUnitSuffix(int type, int option)
{
    return std::string(" [") + GetEUString(type, option) + "]";
}

} // namespace

SAObject* GetLastSAHead(const NkObArray& results, int& points)
{
    // Later studies replace earlier ones, but the points are counted over the whole array, not
    // only after the last study. The pointer returned still belongs to the array, and is null when
    // it holds no study.
    SAObject* head = nullptr;
    points = 0;
    for (int i = 0; i < results.GetSize(); ++i) {
        if (auto* h = dynamic_cast<SAObject*>(results.GetAt(i)))
            head = h;
        else if (dynamic_cast<NkVector*>(results.GetAt(i)))
            ++points;
    }
    return head;
}

// Returns a newly allocated object, or null when the setup selects no usable Y series or no X
// variable. Results rows are read by column number, the study supplies labels, units and factors,
// and an empty X label in the setup is filled in for the caller.
PlotVals* MakeSAPlotVals(const NkObArray& results, const SAObject& head, SAPlotSetup& setup)
{
    // The series of the Y axis, then the X variable.
    std::vector<SAPlotSeries> ys;
    SAPlotSeries x {-1, nullptr};
    int xDepNumber = 0;
    // Without a parameter there can be several Y series. Check 3, for example, is depVar[2] in
    // column 5; a checked variable that is not in use is skipped.
    if (!setup.parameter) {
        if (setup.yChecks[0])
            ys.push_back({1, &head.indepVar});
        for (int j = 1; j <= 10; ++j)
            if (setup.yChecks[j] && head.depVar[j - 1].objType != 0)
                ys.push_back({j + 2, &head.depVar[j - 1]});
        if (setup.xChoice == 0) {
            x = {0, &head.seqNoVar};
        } else if (setup.xChoice == 1) {
            x = {1, &head.indepVar};
        } else if (setup.xChoice >= 2 && setup.xChoice <= 11) {
            // Choice 0 is the run number here, so the dependent variables start at 2: choice 4 is
            // column 5, depVar[2], and is numbered 3 in the default label.
            x = {setup.xChoice + 1, &head.depVar[setup.xChoice - 2]};
            xDepNumber = setup.xChoice - 1;
        }
    } else {
        // With a parameter there is a single Y series, and the choices lack the run number, so the
        // offsets differ from those above: choice 3 is column 5, depVar[2], on either axis.
        if (setup.yChoice == 0)
            ys.push_back({1, &head.indepVar});
        else if (setup.yChoice >= 1 && setup.yChoice <= 10)
            ys.push_back({setup.yChoice + 2, &head.depVar[setup.yChoice - 1]});
        if (setup.xChoice == 0) {
            x = {1, &head.indepVar};
        } else if (setup.xChoice >= 1 && setup.xChoice <= 10) {
            x = {setup.xChoice + 2, &head.depVar[setup.xChoice - 1]};
            xDepNumber = setup.xChoice;
        }
    }
    // This test comes before the first allocation, so nothing has to be released.
    if (ys.empty() || !x.var)
        return nullptr;

    // The default goes back into the setup without the unit; the unit is added only to the plot's
    // own label, so a repeated call with the same setup does not append it twice.
    if (setup.xLabel.empty())
        setup.xLabel = x.var->label;
    if (setup.xLabel.empty())
        setup.xLabel = x.column == 0   ? saString(SaRunNumber)
                       : x.column == 1 ? saString(SaIndepVarText)
                                       : saFormat(SaDepVarNumber, unsigned(xDepNumber));

    auto* values = new PlotVals(new NkObArray);
    values->title = setup.title;
    values->subtitle = setup.subtitle;
    values->xLabel = setup.xLabel;
    if (x.var->euType != 0)
        values->xLabel += saUnitSuffix(x.var->euType, x.var->euOpt);
    values->yLabel = setup.yLabel;
    values->plotKind = 0;

    // A common unit of the Y series.
    const int type = ys.front().var->euType, option = ys.front().var->euOpt;
    // Each series is compared with the first. Types 2 and 15 with equal options share a unit;
    // types 2 and 5, or two different options, do not.
    bool common = true;
    for (std::size_t i = 1; i < ys.size() && common; ++i) {
        const SAVarInfo& v = *ys[i].var;
        common =
            v.euOpt == option && (v.euType == type || (saFlowType(v.euType) && saFlowType(type)));
    }
    // A single series names the axis itself. This must precede the general text below, which would
    // otherwise fill the empty label first.
    if (ys.size() == 1 && values->yLabel.empty())
        values->yLabel = ys.front().var->label;
    // Series without a common unit leave the Y label as the user gave it, with no unit. A single
    // series always counts as common, since the loop above does not run.
    if (common) {
        if (values->yLabel.empty())
            values->yLabel = saString(SaDepVarsText);
        if (type != 0)
            values->yLabel += saUnitSuffix(type, option);
    }

    int points = 0;
    // Only the count is wanted here, as the caller supplies the study. It sizes the curves, so it
    // must equal the number of rows collected below.
    GetLastSAHead(results, points);
    std::vector<const NkVector*> rows;
    for (int i = 0; i < results.GetSize(); ++i)
        if (auto* p = dynamic_cast<const NkVector*>(results.GetAt(i)))
            rows.push_back(p);
    // A vector shorter than the column asked for gives 0 instead of a read past its end.
    auto column = [](const NkVector& p, int c) { return c < p.GetSize() ? p[c] : 0.0; };
    const double xScale = saScaleOf(*x.var);

    if (!setup.parameter) {
        for (const SAPlotSeries& s : ys) {
            auto* curve = new PlotSet(unsigned(points));
            curve->name = s.var->label;
            const double yScale = saScaleOf(*s.var);
            for (std::size_t i = 0; i < rows.size(); ++i) {
                curve->x[int(i)] = column(*rows[i], x.column) * xScale;
                curve->y[int(i)] = column(*rows[i], s.column) * yScale;
            }
            values->sets->Add(curve);
        }
        return values;
    }

    // One curve per distinct parameter value, in order of first appearance.
    std::vector<double> params;
    std::vector<int> counts;
    auto indexOf = [&](double v) {
        // The tolerance is absolute: from 1 upwards neighbouring doubles lie at least that far
        // apart, so only equal values match there.
        for (std::size_t k = 0; k < params.size(); ++k)
            if (std::fabs(params[k] - v) < SaParamTolerance)
                return int(k);
        return -1;
    };
    // A first pass counts the points, because a curve gets its size when it is created. Parameter
    // values 5, 5, 10, 5 give params 5 and 10 with counts 3 and 1.
    for (const NkVector* p : rows) {
        const double v = column(*p, 2);
        const int k = indexOf(v);
        if (k < 0) {
            params.push_back(v);
            counts.push_back(1);
        } else {
            ++counts[std::size_t(k)];
        }
    }
    std::vector<PlotSet*> curves;
    for (std::size_t k = 0; k < params.size(); ++k) {
        auto* curve = new PlotSet(unsigned(counts[k]));
        curve->name = saLegendText(setup.legendFormat, params[k]);
        curves.push_back(curve);
        values->sets->Add(curve);
    }
    // The next free place in each curve. With the values 5, 5, 10, 5 the fourth row goes to curve
    // 0 at place 2, so points keep the order of the results.
    std::vector<int> next(params.size(), 0);
    const SAPlotSeries& y = ys.front();
    const double yScale = saScaleOf(*y.var);
    for (const NkVector* p : rows) {
        // Relies on the first pass having entered this value, so both passes must read the same
        // column with the same test.
        const std::size_t k = std::size_t(indexOf(column(*p, 2)));
        const int at = next[k]++;
        curves[k]->x[at] = column(*p, x.column) * xScale;
        curves[k]->y[at] = column(*p, y.column) * yScale;
    }
    return values;
}

} // namespace vq4
