// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The time delay and the ramp.
#include "unitops/timedelay.h"

#include "compmgmt/reflsh.h"
#include "engine/CompData.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/eqpvars.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/workset.h"
#include "platform/FileHandles.h"
#include "platform/Host.h"
#include "services/checks/InputDomains.h"
#include "services/network/ComplexOptimizer.h"
#include "services/network/NetworkGraph.h"
#include "services/network/StreamUtilities.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr const char* RingFile = "DLAY";
/// "Error: the ramp asks its stream a value no stream has; not calculated."
constexpr short ValueNoStreamHas = 5491;
/// "Error: the ramp gives a unit a value outside its domain; not calculated."
constexpr short ValueOutsideDomain = 5496;

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

void passThrough()
{
    if (nsin < 1 || nsout < 1)
        return;
    scopy(1, 1, 1.0);
    sout->defined[0] = 1;
}

/// Outlet slot 1 takes the state of a stream record.
void outletFrom(const SBUFFER& s)
{
    for (int i = 0; i < components(); ++i)
        sout->comp[0][i] = s.comp_flow[i];
    sout->flow[0] = s.total_flow;
    sout->temp[0] = s.temperature;
    sout->pres[0] = s.pressure;
    sout->enth[0] = s.enthalpy;
    sout->vfrac[0] = s.vapor_fraction;
}

/// Inlet slot 1 takes the state of its stream record again.
void reloadInlet(const SBUFFER& s)
{
    for (int i = 0; i < components(); ++i)
        sinp->comp[0][i] = s.comp_flow[i];
    sinp->flow[0] = s.total_flow;
    sinp->temp[0] = s.temperature;
    sinp->pres[0] = s.pressure;
    sinp->enth[0] = s.enthalpy;
    sinp->vfrac[0] = s.vapor_fraction;
}

/// One entry of the delay's history: the inlet stream at a time of the run [min].
struct HistoryEntry
{
    double minutes = 0.0;
    SBUFFER stream {};
};
constexpr std::int64_t EntryBytes = std::int64_t(sizeof(HistoryEntry));

bool readEntry(short fd, int index, HistoryEntry& e)
{
    return tav::fileReadAt(fd, &e, sizeof e, EntryBytes * index) == EntryBytes;
}

void writeEntry(short fd, int index, const HistoryEntry& e)
{
    (void)tav::fileWriteAt(fd, &e, sizeof e, EntryBytes * index);
}

/// The stream a fraction w of the way from a to b: flows, temperature, pressure, enthalpy and
/// vapour fraction each linear in time between the two entries.
SBUFFER between(const SBUFFER& a, const SBUFFER& b, double w)
{
    if (w >= 1.0)
        return b;
    if (w <= 0.0)
        return a;
    auto mix = [w](float x, float y) { return float(double(x) + (double(y) - double(x)) * w); };
    SBUFFER s = b;
    for (int i = 0; i < components(); ++i)
        s.comp_flow[i] = mix(a.comp_flow[i], b.comp_flow[i]);
    s.total_flow = mix(a.total_flow, b.total_flow);
    s.temperature = mix(a.temperature, b.temperature);
    s.pressure = mix(a.pressure, b.pressure);
    s.enthalpy = mix(a.enthalpy, b.enthalpy);
    s.vapor_fraction = mix(a.vapor_fraction, b.vapor_fraction);
    return s;
}

/// The ramp's time table: the points whose value is not 0, sorted by time.
std::vector<std::pair<float, float>> timeTable()
{
    std::vector<std::pair<float, float>> points;
    for (int n = 11; n <= 30; ++n)
        if (uspec[n + 20] != 0.0f)
            points.emplace_back(uspec[n], uspec[n + 20]);
    for (int n = 51; n <= 211; n += 2)
        if (uspec[n + 1] != 0.0f)
            points.emplace_back(uspec[n], uspec[n + 1]);
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return points;
}

/// The time table's value at time t: linear between the two points around t, the first point's
/// value before the table and the last point's after it (a ramp holds where its table ends,
/// rather than running on along its last slope); of points at one time, the last given.
double tableValue(const std::vector<std::pair<float, float>>& points, double t)
{
    if (t <= points.front().first)
        return points.front().second;
    for (std::size_t k = 1; k < points.size(); ++k) {
        const double t0 = points[k - 1].first, t1 = points[k].first;
        if (t < t1) {
            const double v0 = points[k - 1].second, v1 = points[k].second;
            return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
        }
    }
    return points.back().second;
}

/// True when a stream can have the value of the ramp's variable (1 temperature, 2 pressure,
/// 3 vapour fraction, 4 enthalpy, 5 the molar flow, 6 the mass flow; the data check refuses
/// any other): a temperature and a pressure above 0, a
/// vapour fraction of 0 to 1, a flow not below 0 (a flow of 0 is kept as 1e-15).
bool streamCanHave(int variable, double value)
{
    if (!std::isfinite(value))
        return false;
    switch (variable) {
    case 1:
    case 2:
        return value > 0.0;
    case 3:
        return value >= 0.0 && value <= 1.0;
    case 4:
        return true;
    default:
        return value >= 0.0;
    }
}

/// Sets a stream's variable to the value and re-flashes or rescales it.
void applyToStream(short target, int variable, double value)
{
    SBUFFER s;
    if (Get_Stream_Rec(&s, target) != 0)
        return;
    if (variable <= 4) {
        float* field[] = {&s.temperature, &s.pressure, &s.vapor_fraction, &s.enthalpy};
        *field[variable - 1] = float(value);
        Put_Stream_Rec(&s, target);
        reflsh(target);
    } else {
        double old = s.total_flow;
        if (variable == 6)
            old = tav::net::streamMass(s);
        if (value < 1e-15)
            value = 1e-15;
        const double factor = std::max(value / (old + 1e-20), 1e-20);
        xscale(target, factor);
    }
    if (nsin >= 1 && sinp->id[0] == target && Get_Stream_Rec(&s, target) == 0)
        reloadInlet(s);
}

} // namespace

void dlay()
{
    const float delay = uspec[2];
    int count = int(uspec[3]);
    int first = int(uspec[4]);
    if (Dynamics == 0 || !(delay > 1e-10f)) {
        passThrough();
        return;
    }
    short notEmpty = 0;
    const short unit = short(uspec[1]);
    const short fd = open_KVDIR_binary(unit, RingFile, &notEmpty);
    if (fd < 0) {
        passThrough();
        return;
    }
    // The inlet calculated in a step is the state at the step's end; the time-zero call (a step
    // of no length, before the run's first step) keeps the inlet the run starts from.
    const bool timeZero = system_time <= 0.0f && !(system_time_step > 0.0);
    const double now = double(system_time) + (timeZero ? 0.0 : system_time_step);
    if (system_time <= 0.0f && IResetInitialState == 0) {
        // A run from time zero starts a new history, begun by the time-zero call.
        HistoryEntry zero;
        const bool begun = count == 1 && readEntry(fd, 0, zero) && zero.minutes <= 0.0;
        if (timeZero || !begun)
            count = first = 0;
    }
    count = std::max(count, 0);
    first = std::clamp(first, 0, std::max(count - 1, 0));
    // The trial calculations of an equation-based step read the history without storing their
    // inlet: the step's final calculation stores it, once.
    const bool trial = RunningDynaPress != 0 && DynaNoRecord != 0;
    HistoryEntry inlet;
    inlet.minutes = now;
    // An inlet no unit has calculated (the outlet of a unit before its first step) is no state
    // of the history.
    const bool haveInlet = !trial && nsin >= 1 && Get_Stream_Rec(&inlet.stream, sinp->id[0]) == 0 &&
                           !streamNotCalculated(inlet.stream);
    if (haveInlet) {
        // A step again at a time already kept (a step repeated) replaces its entry.
        HistoryEntry last;
        if (count > 0 && readEntry(fd, count - 1, last) && last.minutes >= now - 1e-9)
            --count;
        writeEntry(fd, count, inlet);
        ++count;
    }
    uspec[3] = float(count);
    if (timeZero || 0.9999 * delay > now) {
        // Until the delay has passed, the outlet is left as it is.
        uspec[4] = float(first);
        tav::fileClose(fd);
        return;
    }
    // The outlet is the inlet of one delay time earlier, between the two entries around it.
    // The times of the steps are single-precision sums (10/3 + 10/3 + 10/3 is 9.9999998): a
    // time within a hundred-thousandth of the run's time of an entry is that entry's.
    const double then = now - delay;
    const double slack = 1e-5 * std::max(1.0, now);
    HistoryEntry before, after;
    bool found = false;
    for (int k = first; k + 1 < count; ++k) {
        if (!readEntry(fd, k, before) || !readEntry(fd, k + 1, after))
            break;
        if (after.minutes >= then - slack) {
            first = k;
            found = true;
            break;
        }
    }
    if (!found && count >= 1 && readEntry(fd, count - 1, before)) {
        after = before;
        found = true;
    }
    if (!found) {
        uspec[4] = float(first);
        tav::fileClose(fd);
        passThrough();
        return;
    }
    if (before.minutes > then + slack) {
        // The history does not reach back a delay time (its inlet was not calculated then):
        // the outlet is left as it is, as while the delay has not passed.
        uspec[4] = float(first);
        tav::fileClose(fd);
        return;
    }
    const double span = after.minutes - before.minutes;
    const double w = span > 1e-12 ? std::clamp((then - before.minutes) / span, 0.0, 1.0) : 1.0;
    outletFrom(between(before.stream, after.stream, w));
    // Entries older than the one the outlet was read from are needed no more: once they are
    // most of the file, the rest moves to its start.
    if (first > 64 && first * 2 > count) {
        HistoryEntry e;
        int kept = 0;
        for (int k = first; k < count && readEntry(fd, k, e); ++k)
            writeEntry(fd, kept++, e);
        count = kept;
        first = 0;
        uspec[3] = float(count);
    }
    uspec[4] = float(first);
    tav::fileClose(fd);
    if (nsout >= 1)
        sout->defined[0] = 1;
}

void eramp()
{
    const short target = short(uspec[2]);
    const int variable = int(uspec[3]);
    const bool toUnit = uspec[5] == 0.0f;
    const int signal = int(uspec[6]);
    const bool allowed = toUnit ? variable > 1 : variable > 0;
    if (signal != 3 && target > 0 && allowed) {
        bool have = false;
        double value = 0.0;
        const bool dynamic = Dynamics != 0;
        if (signal == 1) {
            if (dynamic) {
                // One draw a step: a ramp inside a recycle loop is calculated again on each of
                // the step's passes, and each pass takes the number its first drew (parameter
                // 217 the end of the step drawn for, 218 the seed that draw started from).
                const float stepEnd = float(double(system_time) + system_time_step);
                short seed = short(uspec[216]);
                if (stepEnd > 0.0f && uspec[217] == stepEnd)
                    seed = short(uspec[218]);
                if (seed == 0)
                    seed = short(target + 1357);
                uspec[217] = stepEnd;
                uspec[218] = float(seed);
                short next = 0;
                double r = 0.0;
                randux(seed, &next, &r);
                uspec[216] = float(next);
                value = uspec[7] + (uspec[8] - uspec[7]) * r;
                have = true;
            }
        } else if (signal == 2) {
            if (dynamic && uspec[9] > 0.0f) {
                const double t = double(system_time) + system_time_step;
                value = std::sin((t - uspec[10]) * 6.283185307 / uspec[9]) * uspec[8] + uspec[7];
                have = true;
            }
        } else {
            const auto points = timeTable();
            if (!points.empty()) {
                // The value is the table's at the end of the step the ramp writes. The step's
                // end is a single-precision sum of the run's time and its step: a time within a
                // few of its last digits of a point of the table is that point's.
                double t = dynamic ? double(system_time) + double(system_time_step) : 0.0;
                const double slack =
                    8.0 * double(FLT_EPSILON) * std::max(std::fabs(t), double(system_time_step));
                for (const auto& point : points)
                    if (std::fabs(t - double(point.first)) <= slack)
                        t = point.first;
                value = tableValue(points, t);
                have = true;
            }
        }
        // A value its stream cannot have is no step of the ramp: the ramp fails by name and
        // leaves the stream as it was.
        if (have && !toUnit && !streamCanHave(variable, value)) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "Error: ramp %d asks stream %d for %.6g as its %s, which no stream has; "
                          "not calculated.",
                          int(uspec[1]), int(target), value,
                          variable == 1   ? "temperature [R]"
                          : variable == 2 ? "pressure [psia]"
                          : variable == 3 ? "vapour fraction"
                          : variable == 6 ? "mass flow [lb/h]"
                                          : "mole flow [lbmol/h]");
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
            uspec[0] = float(ValueNoStreamHas);
            return;
        }
        // A unit's parameter takes the ramp's value only where the parameter's domain holds it
        // (an outlet temperature of 1e-11 R is none the unit can give, nor one it is given), and
        // never the 0 that means "not given" there: a signal down to an outlet temperature of
        // 0 R would have the unit take its default (its inlet's) and print that as the ramp's.
        if (have && toUnit) {
            EBUFFER e;
            if (tav::findUnitRec(target, e) && variable <= 250) {
                e.params[variable - 1] = float(value);
                if (tav::checks::domainRefuses(e, variable) ||
                    (e.params[variable - 1] == 0.0f && tav::checks::zeroIsNotGiven(e, variable))) {
                    const std::string text =
                        "Error: ramp " + std::to_string(int(uspec[1])) + " gives " +
                        tav::checks::namedParameterValue(target, e.type, variable, value) +
                        ", outside the values it takes; not calculated.";
                    tav::host().printMessage(text);
                    tav::noteRunWarning(text);
                    uspec[0] = float(ValueOutsideDomain);
                    return;
                }
            }
        }
        if (have) {
            if (toUnit)
                PutEqpVarValue(target, short(variable), value);
            else
                applyToStream(target, variable, value);
        }
    }
    if (nsin >= 1)
        passThrough();
}
