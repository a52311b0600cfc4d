// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Line sizing command and report.
#include "services/sizing/LineSizing.h"

#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/TransportProps.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/unitlabels.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "services/sizing/LineCorrelations.h"
#include "services/sizing/SizingFrame.h"
#include "services/sizing/SizingInputs.h"
#include "services/sizing/StreamPhases.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace tav::line;

/// The inside diameter of the first column of the last report.
double g_reportedDiameter = 0.0;

struct Column
{
    bool computed = false;
    double inside = 0, nominal = 0, gradient = 0, velocity = 0;
    double vRe = 0, lRe = 0, vF = 0, lF = 0, vGrad = 0, lGrad = 0;
    short pattern = 0;
};

Column columnOf(const LineOutput& out)
{
    const LineResults& r = lineResults();
    Column c;
    c.computed = true;
    c.inside = out.insideDiameter;
    c.nominal = out.nominalSize;
    c.gradient = out.gradient;
    c.velocity = r.velocity;
    c.vRe = r.vapourRe;
    c.lRe = r.liquidRe;
    c.vF = r.vapourF;
    c.lF = r.liquidF;
    c.vGrad = r.vapourGradient;
    c.lGrad = r.liquidGradient;
    c.pattern = r.pattern;
    return c;
}

void line(const std::string& text)
{
    DLL_dspmsg("%s", text.c_str());
    prn_newline();
}

std::string cell(const char* format, double v)
{
    char b[64];
    std::snprintf(b, sizeof b, format, v);
    return b;
}

std::string label(short n, const char* unit = nullptr)
{
    return unit ? tav::messageText(n, unit) : tav::messageText(n);
}

std::string padded(const std::string& s, int width, bool left = true)
{
    char b[200];
    std::snprintf(b, sizeof b, left ? "%-*s" : "%*s", width, s.c_str());
    return b;
}

} // namespace

double tav::sizing::reportedLineDiameter()
{
    return g_reportedDiameter;
}

namespace {
/// A refusal's text with what it leaves: "...; the line is not sized."
std::string notSized(std::string text)
{
    while (!text.empty() && (text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return text + "; the line is not sized.";
}

/// The inside diameter of the last size that was calculated.
double lastInsideOf(const Column (&cols)[3])
{
    double inside = cols[0].inside;
    for (const Column& c : cols)
        if (c.computed)
            inside = c.inside;
    return inside;
}

/// Sizes the line of stream id and reports it (see line_sizing_report).
float sizeLine(short id)
{
    g_reportedDiameter = 0.0;
    if (id < 1)
        return 0.0f;
    lineState() = {};
    lineState().frictionForm = 1;
    LINE_REC rec {};
    short existed = 0;
    const short fd = open_KVDIR_binary(id, "$LN", &existed);
    if (fd < 0)
        return 0.0f;
    const bool whole =
        existed == 1 && tav::fileReadAt(fd, &rec, sizeof rec, 0) == std::int64_t(sizeof rec);
    tav::fileClose(fd);
    if (!whole) {
        if (existed != 1)
            (void)removeFileKVDIR(CDIR_FILETYPE(7), id, "$LN");
        return 0.0f;
    }
    // A negative length, size or property describes no line: refused by name before anything
    // is sized (0 takes the default where the record has one).
    using tav::sizing::InputDomain;
    if (tav::sizing::refuseSizingInputs(
            "line sizing", id,
            {{"the line length", rec.length, InputDomain::NotNegative, "ft"},
             {"the roughness", rec.roughness, InputDomain::NotNegative, "ft"},
             {"the diameter", rec.diameter, InputDomain::NotNegative, "in"},
             {"the Hazen-Williams C", rec.hazenWilliams, InputDomain::NotNegative},
             {"the allowed pressure drop", rec.allowance, InputDomain::NotNegative, "psi/100 ft"},
             {"the maximum velocity", rec.maxVelocity, InputDomain::NotNegative, "ft/s"}}))
        return 0.0f;
    if (int(rec.source) == 1 &&
        tav::sizing::refuseSizingInputs(
            "line sizing", id,
            {{"the inlet pressure", rec.inletPressure, InputDomain::NotNegative, "psia"},
             {"the vapour flow", rec.vapourMass, InputDomain::NotNegative, "lb/h"},
             {"the liquid flow", rec.liquidMass, InputDomain::NotNegative, "lb/h"},
             {"the vapour density", rec.vapourDensity, InputDomain::NotNegative, "lb/ft3"},
             {"the liquid density", rec.liquidDensity, InputDomain::NotNegative, "lb/ft3"},
             {"the vapour viscosity", rec.vapourViscosity, InputDomain::NotNegative, "cP"},
             {"the liquid viscosity", rec.liquidViscosity, InputDomain::NotNegative, "cP"},
             {"the surface tension", rec.surfaceTension, InputDomain::NotNegative, "dyn/cm"},
             {"the liquid volume flow", rec.liquidGpm, InputDomain::NotNegative, "gpm"}}))
        return 0.0f;
    const int method = int(rec.method) == 1 ? 6 : 3;
    int option = int(rec.design) + 1;
    if (int(rec.design) == 2)
        option = 6;
    if (option == 4 || option == 5)
        option = 0;
    const double schedule = rec.schedule;
    const double L = rec.length > 0.0f ? rec.length : 100.0;
    const double eps = rec.roughness > 0.0f ? rec.roughness : 0.00015;
    if (option == 2 && !(rec.allowance > 0.0f)) {
        prnmsg(3488, int(id));
        tav::sizing::noteSizingRefusal(notSized(tav::messageText(3488, int(id))));
        return 0.0f;
    }
    if (option == 6 && !(rec.maxVelocity > 0.0f)) {
        prnmsg(3489, int(id));
        tav::sizing::noteSizingRefusal(notSized(tav::messageText(3489, int(id))));
        return 0.0f;
    }
    LoadSchTable();
    SBUFFER s {};
    if (Get_Stream_Rec(&s, id) != 0) {
        FreeSchTable();
        return 0.0f;
    }
    tav::sizing::ThermoBracket therm(s.from_unit);
    LineInput in;
    if (int(rec.source) == 1) {
        in.Wv = rec.vapourMass;
        in.Wl = rec.liquidMass;
        in.rhov = rec.vapourDensity;
        in.rhol = rec.liquidDensity > 0.0f ? rec.liquidDensity : 62.43;
        in.muv = rec.vapourViscosity;
        in.mul = rec.liquidViscosity;
        in.sigma = rec.surfaceTension;
        in.gpm = rec.liquidGpm;
        in.P1 = rec.inletPressure;
        if (in.Wl > 0.0 && !(in.gpm > 0.0))
            in.gpm = in.Wl / 60.0 * 7.48 / in.rhol;
        if (!(in.Wl > 0.0))
            in.Wl = in.rhol * in.gpm * 60.0 / 7.48;
    } else {
        const double T = s.temperature, P = s.pressure;
        if (!(fmass(s.comp_flow) > 1e-10) || !(T > 0.0) || !(P > 0.0)) {
            // Nothing to size the line for: said, not left as a blank section.
            const std::string why =
                "Error: stream " + std::to_string(id) + ": line sizing: the stream " +
                (!(T > 0.0) || !(P > 0.0) ? "is not calculated" : "carries no flow") +
                "; the line is not sized.";
            dspmsg("%s", why.c_str());
            newline();
            tav::sizing::noteSizingRefusal(why);
            therm.restore();
            FreeSchTable();
            return 0.0f;
        }
        in.P1 = P;
        tav::sizing::StreamPhases ph = tav::sizing::streamPhases(s, T, P);
        if (!ph.flashed) {
            tav::sizing::reportSizingFlashFailed(id, "phases");
            therm.restore();
            FreeSchTable();
            return 0.0f;
        }
        double vMoles = 0, lMoles = 0;
        for (int i = 0; i < std::clamp<int>(nc, 0, 200); ++i) {
            vMoles += ph.vapour[std::size_t(i)];
            lMoles += ph.liquid[std::size_t(i)];
        }
        if (vMoles > 1e-10) {
            auto y = tav::sizing::fractionsOf(ph.vapour.data());
            in.Wv = ph.vapourMass;
            in.rhov = ph.vapourDensity;
            in.muv = gvisco(y.data(), T, P);
        }
        if (lMoles > 1e-10) {
            auto x = tav::sizing::fractionsOf(ph.liquid.data());
            in.Wl = ph.liquidMass;
            float Z = 0;
            densl(x.data(), T, P, &Z);
            in.rhol = Z > 0.0f ? ph.liquidMolecularWeight * P / (10.73 * Z * T) : ph.liquidDensity;
            in.gpm = in.rhol > 0.0 ? in.Wl / in.rhol * 7.480519954 / 60.0 : 0.0;
            in.mul = lvisco(x.data(), T, P);
            in.sigma = surften(x.data(), T, P);
        }
    }
    in.method = method;
    in.option = option;
    in.schedule = schedule;
    in.L = L;
    in.eps = eps;
    in.dz = rec.elevation;
    in.C = rec.hazenWilliams;
    in.diameter = rec.diameter;
    in.allowance = rec.allowance;
    in.maxVelocity = rec.maxVelocity;

    const ScheduleTable& t = scheduleTable();
    const bool table = t.loaded && !t.pnsize.empty();
    const double first = table ? t.pnsize.front() : 0.0, last = table ? t.pnsize.back() : 0.0;
    const double lo = first - 0.01, hi = last + 0.01;
    Column cols[3];
    const LineOutput o1 = pipe_dp_calc(in);
    cols[0] = columnOf(o1);
    g_reportedDiameter = o1.insideDiameter;
    const double mixture = lineResults().mixtureDensity;
    double N2 = 0.0, N3 = 0.0;
    if (option != 0 && table && schedule > 0.0) {
        if (o1.nominalSize < last - 0.1 && o1.found) {
            double id2 = 0;
            next_sch_size(schedule, o1.insideDiameter + 0.01, id2, N2);
            LineInput c2 = in;
            c2.option = 0;
            c2.diameter = id2;
            cols[1] = columnOf(pipe_dp_calc(c2));
            cols[1].nominal = N2;
        }
        if (o1.nominalSize > first + 0.1) {
            if (o1.found && std::fabs(o1.nominalSize - last) >= 0.1) {
                for (std::size_t k = 2; k < t.pnsize.size(); ++k)
                    if (sch_inside_diameter(schedule, t.pnsize[k]) > o1.insideDiameter + 0.01) {
                        N3 = t.pnsize[k - 2];
                        break;
                    }
            } else if (o1.found) {
                N3 = t.pnsize[t.pnsize.size() - 2];
            } else {
                N3 = o1.nominalSize < last ? last : o1.nominalSize;
            }
            if (N3 > 0.0) {
                LineInput c3 = in;
                c3.option = 0;
                c3.diameter = sch_inside_diameter(schedule, N3);
                cols[2] = columnOf(pipe_dp_calc(c3));
                cols[2].nominal = N3;
            }
        }
    }

    const bool baker = method == 3;
    auto shown = [&](int c) {
        if (c == 0)
            return true;
        const double n = c == 1 ? N2 : N3;
        return schedule > 0.0 && cols[c].computed && lo < n && n < hi;
    };
    // A size shown in a schedule the table does not list for it rests on an inside diameter
    // interpolated between its listed schedules: the run's warnings and the report name it.
    std::vector<std::string> interpolated;
    for (int c = 0; c < 3; ++c)
        if (shown(c) && cols[c].computed && schedule > 0.0)
            if (const std::string used = schedule_interpolated_text(schedule, cols[c].nominal);
                !used.empty()) {
                const std::string text = "Warning: stream " + std::to_string(id) +
                                         ": line sizing (" + label(short(4150 + c)) + "): " + used;
                if (std::find(interpolated.begin(), interpolated.end(), text) == interpolated.end())
                    interpolated.push_back(text);
            }
    for (const std::string& text : interpolated)
        tav::noteRunWarning(text);
    // The spreadsheet's table: a row per size the report shows, with the line's data.
    if (tav::CsvTableBuilder* values = tav::csvValueTable()) {
        const std::string overall = label(1360), vapour = label(1379), liquid = label(1386);
        const auto number = [](double v, int decimals) { return tav::csvNumber(v, decimals); };
        for (int c = 0; c < 3; ++c) {
            if (!shown(c))
                continue;
            const Column& col = cols[c];
            values->record(tav::csvColumnName(label(1437)));
            values->set("Stream", std::to_string(id));
            values->set("Name", tav::csvColumnName(std::string(s.label, strnlen(s.label, 12))));
            values->set("Size", label(short(4150 + c)));
            // A line sized on a loop's last pass that did not converge says so.
            values->set("Status", tav::streamVerdict(s));
            const auto put = [&](const std::string& block, const std::string& name,
                                 const std::string& value) {
                values->set(block + ": " + tav::csvColumnName(name), value);
            };
            put(overall, label(1362, Get_Mass_Rate_Str()), number(Get_Mass_Rate(in.Wv + in.Wl), 4));
            put(overall, label(1374, in.Wv > 0.0 ? Get_Vap_Den_Str() : Get_Liq_Den_Str()),
                number(in.Wv > 0.0 ? Get_Vap_Den(mixture) : Get_Liq_Den(mixture), 4));
            if (in.Wv > 0.0) {
                put(vapour, label(1362, Get_Mass_Rate_Str()), number(Get_Mass_Rate(in.Wv), 4));
                put(vapour, label(1374, Get_Vap_Den_Str()), number(Get_Vap_Den(in.rhov), 4));
                put(vapour, label(1384, "cP"), number(in.muv, 6));
            }
            if (in.Wl > 0.0) {
                put(liquid, label(1362, Get_Mass_Rate_Str()), number(Get_Mass_Rate(in.Wl), 4));
                put(liquid, label(1374, Get_Liq_Den_Str()), number(Get_Liq_Den(in.rhol), 4));
                put(liquid, label(1384, "cP"), number(in.mul, 6));
            }
            if (schedule > 0.0)
                values->set(label(4128), number(schedule, 0));
            values->set(label(4129), label(short((baker ? 4141 : 4130) + col.pattern)));
            values->set(tav::csvColumnName(label(4135, Get_Diameter_Str())),
                        number(Get_Diameter(col.inside), 6));
            if (c > 0 || o1.found || schedule <= 0.0)
                values->set(tav::csvColumnName(label(4136, Get_Diameter_Str())),
                            number(Get_Diameter(col.nominal), 6));
            put(overall, label(4137), number(col.gradient, 4));
            put(overall, label(4138, Get_Velocity_Str()), number(Get_Velocity(col.velocity), 4));
            if (in.Wv > 0.0) {
                put(vapour, label(4139), number(col.vRe, 1));
                put(vapour, label(4140), number(col.vF, 4));
                put(vapour, label(4137), number(col.vGrad, 4));
            }
            if (in.Wl > 0.0) {
                put(liquid, label(4139), number(col.lRe, 1));
                put(liquid, label(4140), number(col.lF, 4));
                put(liquid, label(4137), number(col.lGrad, 4));
            }
        }
        therm.restore();
        FreeSchTable();
        return float(lastInsideOf(cols));
    }

    // The report.
    newline();
    char name[13] = {};
    std::memcpy(name, s.label, 12);
    prnmsg(1430, int(id), name);
    newline();
    prnmsg(1431);
    newline();
    prnmsg(1360);
    newline();
    line(label(1362, Get_Mass_Rate_Str()) + "  " +
         cell("%.6g", double(Get_Mass_Rate(in.Wv + in.Wl))));
    line(label(1374, in.Wv > 0.0 ? Get_Vap_Den_Str() : Get_Liq_Den_Str()) + "  " +
         cell("%.6g", double(in.Wv > 0.0 ? Get_Vap_Den(mixture) : Get_Liq_Den(mixture))));
    if (in.Wv > 0.0) {
        line(label(1379));
        line(label(1362, Get_Mass_Rate_Str()) + "  " + cell("%.6g", double(Get_Mass_Rate(in.Wv))));
        line(label(1374, Get_Vap_Den_Str()) + "  " + cell("%.6g", double(Get_Vap_Den(in.rhov))));
        line(label(1384, "cP") + "  " + cell("%.6g", in.muv));
    }
    if (in.Wl > 0.0) {
        line(label(1386));
        line(label(1362, Get_Mass_Rate_Str()) + "  " + cell("%.6g", double(Get_Mass_Rate(in.Wl))));
        line(label(1374, Get_Liq_Den_Str()) + "  " + cell("%.6g", double(Get_Liq_Den(in.rhol))));
        line(label(1384, "cP") + "  " + cell("%.6g", in.mul));
    }
    line(label(1437));
    std::string head = std::string(21, ' ') + padded(label(4150), 15, false);
    if (schedule > 0.0)
        head += padded(label(4151), 15, false) + padded(label(4152), 15, false);
    line(head);
    std::string sch = padded(label(4128), 21, false);
    for (int c = 0; c < 3; ++c)
        sch += schedule > 0.0 ? cell("%15.0f", schedule) : std::string(15, ' ');
    line(sch);
    std::string pat = padded(label(4129), 21, false);
    for (int c = 0; c < (schedule > 0.0 ? 3 : 1); ++c)
        pat += padded(label(short((baker ? 4141 : 4130) + cols[c].pattern)), 15, false);
    line(pat);
    auto row = [&](const std::string& lab, const char* format, auto value) {
        std::string r = padded(lab, 21);
        for (int c = 0; c < 3; ++c) {
            if (shown(c))
                r += cell(format, value(cols[c]));
            else if (c == 1)
                r += std::string(15, ' ');
        }
        line(r);
    };
    row(label(4135, Get_Diameter_Str()), "%15.4f",
        [](const Column& c) { return double(Get_Diameter(c.inside)); });
    {
        std::string r = padded(label(4136, Get_Diameter_Str()), 21);
        r += o1.found || schedule <= 0.0 ? cell("%15.4f", double(Get_Diameter(cols[0].nominal)))
                                         : std::string(15, ' ');
        for (int c = 1; c < 3; ++c)
            if (shown(c))
                r += cell("%15.4f", double(Get_Diameter(cols[c].nominal)));
            else if (c == 1)
                r += std::string(15, ' ');
        line(r);
    }
    line(label(1360));
    row(label(4137), "%15.4f", [](const Column& c) { return c.gradient; });
    row(label(4138, Get_Velocity_Str()), "%15.4f",
        [](const Column& c) { return double(Get_Velocity(c.velocity)); });
    if (in.Wv > 0.0) {
        line(label(1379));
        row(label(4139), "%15.1f", [](const Column& c) { return c.vRe; });
        row(label(4140), "%15.4f", [](const Column& c) { return c.vF; });
        row(label(4137), "%15.4f", [](const Column& c) { return c.vGrad; });
    }
    if (in.Wl > 0.0) {
        line(label(1386));
        row(label(4139), "%15.1f", [](const Column& c) { return c.lRe; });
        row(label(4140), "%15.4f", [](const Column& c) { return c.lF; });
        row(label(4137), "%15.4f", [](const Column& c) { return c.lGrad; });
    }
    for (const std::string& text : interpolated) {
        dspmsg(" %s", text.c_str());
        newline();
    }
    therm.restore();
    FreeSchTable();
    return float(lastInsideOf(cols));
}

} // namespace

float line_sizing_report(short id)
{
    // A line that is refused or not sized is a row of the spreadsheet's table too, with the
    // message the run lists.
    tav::sizing::forgetSizingRefusal();
    const float inside = sizeLine(id);
    tav::CsvTableBuilder* values = tav::csvValueTable();
    if (values && !tav::sizing::lastSizingRefusal().empty()) {
        values->record(tav::csvColumnName(label(1437)));
        values->set("Stream", std::to_string(id));
        values->set("Status", tav::NotCalculatedText);
        values->set("Message", tav::csvColumnName(tav::sizing::lastSizingRefusal()));
    }
    return inside;
}

float line_sizing_streams(short* ids, int count)
{
    if (count < 1 || ids == nullptr)
        return 0.0f;
    LINE_REC rec {};
    if (!tav::sizing::readSizingRecord(ids[0], "$LN", &rec, sizeof rec)) {
        rec = {};
        rec.roughness = 0.00015f;
        rec.design = 1.0f;
    }
    const int answer = Do_SS_Form("LINE", &rec, ids[0], 0, sizeof rec);
    for (int k = 0; k < count; ++k) {
        short existed = 0;
        const short fd = open_KVDIR_binary(ids[k], "$LN", &existed);
        if (fd < 0)
            continue;
        (void)!tav::fileWriteAt(fd, &rec, sizeof rec, 0);
        tav::fileClose(fd);
    }
    if (answer <= 0)
        return 0.0f;
    for (int k = 0; k < count; ++k)
        (void)line_sizing_report(ids[k]);
    return 1.0f;
}

void line_sizing()
{
    // The stored selection (104 bytes) and one slot more that the form's record ends with.
    LINE_SELECTION selection = {};
    short existed = 0;
    const short fd = open_binary(Get_Job_File("$LNMS"), &existed);
    if (fd >= 0 && tav::fileReadAt(fd, selection, 104, 0) != 104)
        std::fill(std::begin(selection), std::end(selection), std::int16_t(0));
    selection[52] = 0;
    (void)Do_SS_Form("SELS", selection, 0, 0, sizeof selection);
    std::vector<short> list;
    for (int k = 1; k <= 50; ++k)
        if (selection[k] >= 1 && selection[k] <= nstream)
            list.push_back(selection[k]);
    if (selection[51] != 0 && selection[0] == 0) {
        Repaint_Wndo();
        char title[100] = {};
        Get_Stri(1591, title);
        for (int k = 1; k <= 50; ++k)
            selection[k] = 0;
        const int n = Sel_Stream_Ids(&selection[1], 50, title);
        list.assign(selection + 1, selection + 1 + std::clamp(n, 0, 50));
    }
    if (selection[0] != 0)
        list = tav::allStreamIds();
    if (fd >= 0) {
        (void)!tav::fileWriteAt(fd, selection, 104, 0);
        tav::fileClose(fd);
    }
    if (!list.empty() && list.size() <= 32000)
        (void)line_sizing_streams(list.data(), int(list.size()));
}
