// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input checks of the valve, the pump, the compressor and expander and the pipe, with the
/// checks of the pumps' and compressors' performance-curve files, and the printout of a
/// compressor's curves. Curve files are read through the job's file list without creating one.
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "services/checks/CheckParams.h"
#include "services/checks/UnitChecks.h"
#include "services/network/FeltPressures.h"
#include "services/network/NetworkGraph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using tav::checks::error;
using tav::checks::ip;
using tav::checks::p;
using tav::checks::parameterError;
using tav::checks::parameterWarning;
using tav::checks::unitId;
using tav::checks::warning;

namespace {

constexpr std::size_t SpeedTableFloats = 630;
constexpr std::size_t MaxCurvePoints = 50;
/// A pipe whose elevation change is larger than its length.
constexpr short RiseAboveLength = 5635;
/// A pipe given an elevation change that its angle (elevation input 2) would replace.
constexpr short RiseBesideAngle = 6196;

/// The nine messages of a curve table: file missing, negative flow, flow order, too few points,
/// speed order, speed, first value not positive, first value above 1, second value not positive.
using TableMessages = std::array<short, 9>;

/// The first outlet of the unit's stored record.
short firstOutlet()
{
    EBUFFER e;
    return tav::findUnitRec(unitId(), e) ? tav::net::firstOutlet(e) : short(0);
}

/// The multi-speed table of the unit: true when the file held all 630 floats.
bool readSpeedTable(short unit, const char* kind, std::array<float, SpeedTableFloats>& table)
{
    return tav::net::readUnitFile(unit, kind, table.data(), sizeof table) == sizeof table;
}

void checkSpeedTable(const char* kind, int curves, const TableMessages& m)
{
    std::array<float, SpeedTableFloats> t {};
    if (!readSpeedTable(unitId(), kind, t))
        error(m[0]);
    int points = 0;
    float previous = 0.0f;
    for (int i = 0; i < 20; ++i) {
        const float q = t[std::size_t(i)];
        if (q == 0.0f)
            continue;
        if (q < 0.0f)
            error(m[1]);
        if (points > 0 && q < previous)
            error(m[2]);
        previous = q;
        ++points;
    }
    if (points < 2)
        error(m[3]);
    curves = std::min(curves, 10);
    for (int c = 1; c < curves; ++c)
        if (t[std::size_t(20 + c)] < t[std::size_t(19 + c)])
            error(m[4]);
    for (int c = 0; c < curves; ++c) {
        if (!(t[std::size_t(20 + c)] > 0.0f))
            error(m[5]);
        for (int i = 0; i < points; ++i) {
            const float first = t[std::size_t(30 + 20 * c + i)];
            const float second = t[std::size_t(230 + 20 * c + i)];
            if (!(first > 0.0f))
                error(m[6]);
            if (first > 1.0f)
                error(m[7]);
            if (!(second > 0.0f))
                error(m[8]);
        }
    }
}

struct CurvePoint
{
    float flow, first, second;
};

/// The kept points of a single-curve file, and its path; false when the file cannot be read.
bool readSingleCurve(
    short unit, const char* kind, bool compressor, std::vector<CurvePoint>& out, std::string& path)
{
    char name[200] = {};
    if (!Check_Exsisting_File_List(unit, 0, kind, name))
        return false;
    path = tav::resolveCase(Get_Job_File(name));
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (out.size() < MaxCurvePoints && std::getline(in, line)) {
        std::istringstream fields(line);
        CurvePoint c {};
        if (!(fields >> c.flow >> c.first >> c.second))
            continue;
        const bool keep =
            compressor ? c.flow > 0.0f && c.first > 0.0f && c.second != 0.0f : c.flow > 0.0f;
        if (keep)
            out.push_back(c);
    }
    return true;
}

/// The single-curve rule with the messages file missing, flow order, too few points, first value
/// not positive, first value above 1, second value not positive.
/// Error n of the unit being checked followed by the curve file that holds the fault, which is
/// where the user mends it ("Error: pump 1: a curve head is not positive. Curve file:
/// /job/X.400.").
void curveFileError(short n, const std::string& file)
{
    std::string text = tav::messageText(n, int(unitId()));
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    dspmsg("%s %s.", text.c_str(), file.c_str());
    newline();
    countOne(nerr);
}

void checkSingleCurve(const char* kind, bool compressor, const std::array<short, 6>& m)
{
    std::vector<CurvePoint> points;
    std::string path;
    if (!readSingleCurve(unitId(), kind, compressor, points, path)) {
        // No entry of the job's file list holds the unit's curve: the file the user mends is
        // that list, which the job description's curve statements fill.
        const std::string list =
            tav::resolveCase(Get_Job_File((std::string(infile) + ".XDR").c_str()));
        curveFileError(m[0], path.empty() ? "The job's file list " + list +
                                                " names no curve file of the unit; \"curve " +
                                                std::to_string(unitId()) +
                                                (compressor ? " compressor" : " pump") +
                                                " Q E H\" statements write one"
                                          : "Curve file " + path + " cannot be read");
        return;
    }
    const std::string file = "Curve file: " + path;
    if (points.size() < 2)
        curveFileError(m[2], file);
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i].flow < points[i - 1].flow) {
            curveFileError(m[1], file);
            break;
        }
    bool said[3] = {};
    for (const CurvePoint& c : points) {
        const bool faults[3] = {!(c.first > 0.0f), c.first > 1.0f, !(c.second > 0.0f)};
        for (int k = 0; k < 3; ++k)
            if (faults[k] && !said[k]) {
                curveFileError(m[3 + k], file);
                said[k] = true;
            }
    }
}

} // namespace

void ckvalv()
{
    geteqp(unitId());
    if (iauto == 1)
        return;
    int given = 0;
    for (int n = 2; n <= 5; ++n)
        given += std::fabs(p(n)) > 1e-10f;
    if (given > 1)
        warning(299);
    if (p(2) == 0.0f && p(3) == 0.0f && p(4) == 0.0f && p(5) == 0.0f) {
        const short out = firstOutlet();
        const float felt = out > 0 ? tav::net::feltPressure(out, true) : 0.0f;
        if (!(felt > 0.0f) && in_dcheck == 1)
            warning(297);
    }
    if (p(2) < 0.0f)
        parameterError(298, 2);
}

void ckpump()
{
    const short mode = ip(24), curves = ip(29);
    if (p(2) < 0.0f)
        parameterError(324, 2);
    if (p(2) == 0.0f && p(3) == 0.0f) {
        const short out = firstOutlet();
        if ((out > 0 ? GetDownStreamNode(out) : short(0)) <= 0 && mode == 0)
            warning(327);
    }
    if (mode == 1) {
        if (p(25) <= 0.0f)
            parameterError(3415, 25);
        if (p(26) < 0.0f)
            parameterWarning(3416, 26);
    }
    if (mode == 2 && curves > 1) {
        if (p(30) <= 0.0f)
            parameterError(3496, 30);
        checkSpeedTable("PUMPM", curves, {3497, 3498, 3499, 3500, 3501, 3502, 3503, 3504, 3505});
    } else if (mode == 2) {
        checkSingleCurve("PUMP1", false, {3497, 3499, 3500, 3503, 3504, 3505});
    }
}

void ckcomp()
{
    const short mode = ip(2), curves = ip(25);
    if (tav::checks::outsideTablesUnnamed(2))
        error(376);
    if (mode == 2 && p(12) <= 0.0f)
        parameterError(380, 12);
    if (mode == 5 && curves > 1) {
        if (p(26) <= 0.0f)
            parameterError(381, 26);
        checkSpeedTable("MP", curves, {2899, 2895, 2900, 2898, 2902, 2894, 2896, 2901, 2897});
    } else if (mode == 5) {
        checkSingleCurve("O", true, {2899, 2900, 2898, 2896, 2901, 2897});
    }
}

void ckpipe()
{
    const short c = ip(9);
    if (tav::checks::outsideTablesUnnamed(2))
        parameterError(404, 2);
    // A length not given is 100 ft, which the unit names; only a negative one is refused.
    if (p(5) < 0.0f)
        parameterError(3537, 5);
    // A steady line of two phases given one segment is marched in as many steps as its drop
    // needs (it is refined until the drop settles); a dynamic run marches the segments given.
    if (p(5) > 300.0f && ip(106) < 2 && (ip(2) == 3 || ip(2) == 6) && Dynamics != 0)
        warning(3706);
    // A line cannot rise or fall more than its length (a sine above 1); with the angle given
    // (parameter 234 = 2) the rise is the run's own, from the angle and the length.
    const float length = p(5) > 0.0f ? p(5) : 100.0f;
    if (std::fabs(p(7)) > length && p(234) != 2.0f)
        parameterError(RiseAboveLength, 7);
    // With the angle given (234 = 2) the rise is the angle's over the length: a rise given
    // beside it that the angle does not give would be replaced without a word. A line run before
    // holds the rise its angle gave, which passes.
    if (p(234) == 2.0f && p(7) != 0.0f) {
        const double rise = std::sin(double(p(208)) * 3.14159265358979 / 180.0) * length;
        if (std::fabs(rise - p(7)) > 1e-4 * std::max(std::fabs(double(p(7))), 1e-3 * length))
            parameterError(RiseBesideAngle, 7);
    }
    if ((p(103) > 0.0f || p(104) > 0.0f) && (p(50) < 0.0f || p(50) > 1.0f))
        error(4024);
    if (c == 5 && in_dcheck == 1) {
        const short out = firstOutlet();
        SBUFFER s;
        // The outlet's pressure is its stream's, a pressure the flowsheet holds it at, or
        // parameter 22's, as option 4 takes it.
        if (!(tav::net::feltPressure(out, true) > 0.0f) && iauto != 1 && !(p(22) > 0.0f) &&
            (!tav::findStreamRec(out, s) || !(s.pressure > 0.0f)))
            error(3402);
    }
    if (p(23) != 2.0f)
        return;
    if (p(45) < 0.0f)
        parameterError(4108, 45);
    if (p(44) > 0.0f)
        return;
    if (p(177) <= 0.0f)
        parameterError(4109, 177);
    if (p(176) == 2.0f) {
        if (p(209) <= 0.0f)
            parameterError(4110, 209);
        if (p(206) <= 0.0f)
            parameterError(4111, 206);
    }
    if (p(176) == 3.0f) {
        if (p(206) <= 0.0f)
            parameterError(4111, 206);
        if (p(204) <= 0.0f)
            parameterError(4112, 204);
        if (p(205) <= 0.0f)
            parameterError(4113, 205);
        if (p(203) <= 0.0f)
            parameterError(4114, 203);
        if (p(210) <= 0.0f)
            parameterError(4115, 210);
    }
}

void pr_comp_curves(short unit)
{
    EBUFFER e;
    if (!tav::findUnitRec(unit, e))
        return;
    geteqp(unit);
    const short mode = tav::net::iparam(e, 2), curves = tav::net::iparam(e, 25);
    if (mode != 5)
        return;
    auto heading = [] {
        prnmsg(2905);
        prnmsg(2906, Get_Act_Vap_Vol_Rate_Str(), Get_Length_Str());
    };
    auto point = [](float q, float first, float second) {
        prnmsg(2907, double(Get_Vap_Vol_Rate(q)), double(first), double(Get_Length(second)));
    };
    if (curves > 1) {
        std::array<float, SpeedTableFloats> t {};
        if (!readSpeedTable(unit, "MP", t))
            return;
        prnmsg(2903, int(unit));
        for (int c = 0; c < std::min<int>(curves, 10); ++c) {
            newline();
            CSVprnmsg(2904, double(t[std::size_t(20 + c)]));
            newline();
            heading();
            for (int i = 0; i < 20; ++i)
                if (t[std::size_t(i)] > 0.0f)
                    point(t[std::size_t(i)], t[std::size_t(30 + 20 * c + i)],
                          t[std::size_t(230 + 20 * c + i)]);
        }
        return;
    }
    std::vector<CurvePoint> points;
    std::string path;
    if (!readSingleCurve(unit, "O", true, points, path))
        return;
    prnmsg(2903, int(unit));
    newline();
    heading();
    for (const CurvePoint& c : points)
        point(c.flow, c.first, c.second);
}
