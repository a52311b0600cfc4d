// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The feedback controller's search models.
#include "previous/controller4/ControllerSearch.h"

#include "previous/controller4/ControllerData.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vq4 {

namespace {

/// The largest step at a value: the maximum change times |v| above 1, else the change itself.
double maxStepAt(double v, double m)
{
    // With m = 0.1 a value of 50 may move by 5, while 0.5 may move by 0.1, so a search starting at
    // or near zero still advances.
    return std::abs(v) > 1.0 ? std::abs(v) * m : m;
}

// A bound of 0 means none and passes through unconverted; were it converted, a unit class with an
// offset could turn it into a real limit. Two zero bounds stay equal, which bounded() reads as no
// limits.
double boundToBase(double value, int units)
{
    return units >= 0 && value != 0.0 ? GetBaseValue(value, units, -1) : value;
}

} // namespace

double
SearchModel::Step(SearchParams&, SearchPoint&, SearchPoint&, SearchPoint&, SearchPoint&) const
{
    return 0.0;
}

// Moves off the current point just far enough to measure a slope. The state it leaves makes
// TakeSearchStep pick NewtonStepModel on the next call.
double NewtonProbeModel::Step(
    SearchParams& p, SearchPoint& current, SearchPoint&, SearchPoint&, SearchPoint&) const
{
    const double ax = std::abs(current.x);
    // The step does not shrink below relStep for small values: with 0.01, a value of 200 is probed
    // at 202 and 0.5 at 0.51.
    const double d = ax > 1.0 ? ax * p.relStep : std::max(ax * p.relStep, p.relStep);
    p.state = SearchProbe;
    return current.x + d;
}

// Here previous is the base point and current the probe. With previous (10, 4) and current (10.1,
// 3.8), the step is 4 * -0.1 / 0.2 = -2, giving 12; a maxChange of 0.1 limits the step to -1,
// giving 11.
double NewtonStepModel::Step(
    SearchParams& p, SearchPoint& current, SearchPoint& previous, SearchPoint&, SearchPoint&) const
{
    const double m = p.maxChange;
    const double dx = previous.x - current.x;
    const double dy = previous.y - current.y;
    // Equal errors give no slope and would divide by zero, so the value moves up by half the
    // maximum change.
    double step = dy == 0.0 ? -0.5 * m : previous.y * dx / dy;
    const double limit = previous.x != 0.0 ? std::abs(previous.x * m) : std::abs(m);
    if (std::abs(step) > limit)
        step = limit * step / std::abs(step);
    double x = previous.x - step;
    if (p.bounded())
        x = std::clamp(x, std::min(p.lower, p.upper), std::max(p.lower, p.upper));
    p.state = SearchNewtonStep;
    return x;
}

double SecantBracketModel::Step(SearchParams& p,
                                SearchPoint& current,
                                SearchPoint& previous,
                                SearchPoint& a,
                                SearchPoint& b) const
{
    const double m = p.maxChange;
    // In the initial state previous holds no point of this search yet, so its sign must not be
    // compared.
    if (p.state != SearchInitial && current.y * previous.y < 0.0) {
        // A sign change: the bracket is the two points.
        const bool currentFirst = current.x < previous.x;
        a = currentFirst ? current : previous;
        b = currentFirst ? previous : current;
        p.lower = a.x;
        p.upper = b.x;
        p.state = SearchBracketed;
        // The chord through both ends gives the first estimate inside the bracket: (10, -2) and
        // (12, 2) lead to 11.
        return current.x - current.y * (b.x - a.x) / (b.y - a.y);
    }
    if (p.state == SearchInitial) {
        const double ax = std::abs(current.x);
        const double q = std::max(ax, 1.0);
        const double s = ax > 1.0 ? ax * m : std::abs(m);
        // A start practically on a bound can only move inward, so the direction is settled here
        // without exploring or using the sign flag.
        if (std::abs(ax - p.lower) / q < 0.01 * p.tolerance) {
            p.state = SearchUp;
            return p.lower + s;
        }
        if (std::abs(p.upper - ax) / q < 0.01 * p.tolerance) {
            p.state = SearchDown;
            return p.upper - s;
        }
    }
    double x = 0.0;
    switch (p.state) {
    case SearchInitial:
        if (p.signFlag == 0)
            p.state = SearchExploring;
        else if (current.y != 0.0)
            p.state = (current.y > 0.0) == (p.signFlag == 1) ? SearchUp : SearchDown;
        x = p.state == SearchDown ? current.x - maxStepAt(current.x, m)
                                  : current.x + maxStepAt(current.x, m);
        break;
    case SearchUp:
        x = current.x + maxStepAt(current.x, m);
        break;
    case SearchDown:
        x = current.x - maxStepAt(current.x, m);
        break;
    case SearchExploring:
        if (std::abs(current.y) < std::abs(previous.y)) {
            x = current.x + maxStepAt(current.x, m);
            p.state = SearchUp;
        } else if (std::abs(current.y) > std::abs(previous.y)) {
            x = previous.x - maxStepAt(previous.x, m);
            // TakeSearchStep copies current to previous afterwards, so this drops the worse point
            // and keeps the start as the reference. x must be computed before it.
            current = previous;
            p.state = SearchDown;
        } else {
            x = current.x + maxStepAt(current.x, m);
            current = previous;
        }
        break;
    default:
        x = 0.0;
        break;
    }
    if (p.bounded()) {
        if (x >= p.upper) {
            x = p.upper;
            p.state = SearchAtBound;
        } else if (x <= p.lower) {
            x = p.lower;
            p.state = SearchAtBound;
        }
    }
    return x;
}

double SecantFalsePositionModel::Step(SearchParams&,
                                      SearchPoint& current,
                                      SearchPoint& previous,
                                      SearchPoint& a,
                                      SearchPoint& b) const
{
    // The latest two points are ordered by x, then each replaces the bracket end whose error has
    // the same sign, so the ends keep opposite signs.
    const SearchPoint& lowP = current.x <= previous.x ? current : previous;
    const SearchPoint& highQ = current.x <= previous.x ? previous : current;
    if (lowP.y * a.y > 0.0)
        a = lowP;
    if (highQ.y * b.y > 0.0)
        b = highQ;
    double dx = current.x - previous.x, dy = current.y - previous.y;
    if (dy == 0.0) {
        dx = b.x - a.x;
        dy = b.y - a.y;
    }
    double x = current.x - current.y * dx / dy;
    // A secant step that leaves the bracket is replaced by its midpoint: for 10 to 12, a result of
    // 12.4 becomes 11.
    if (x > b.x || x < a.x)
        x = (a.x + b.x) / 2.0;
    return x;
}

int TakeSearchStep(ControllerData& r)
{
    SearchParams p;
    p.tolerance = r.tolerance;
    p.lower = boundToBase(r.minimum, r.adjust.units);
    p.upper = boundToBase(r.maximum, r.adjust.units);
    p.maxChange = r.maxChange / 100.0;
    // The probe has to stay below the maximum change: at 0.5 percent the limit is 0.005, so a
    // relStep of 0.01 is cut to 0.0045.
    p.relStep = p.maxChange > r.relStep ? r.relStep : 0.9 * p.maxChange;
    p.signFlag = r.signFlag;
    p.state = r.searchState();

    static const NewtonProbeModel probe;
    static const NewtonStepModel newton;
    static const SecantBracketModel bracket;
    static const SecantFalsePositionModel falsePosition;
    static const SearchModel none;
    const SearchModel* model = &none;
    if (r.model == 0)
        model = p.state == SearchProbe ? static_cast<const SearchModel*>(&newton) : &probe;
    else if (r.model == 1)
        model =
            p.state == SearchBracketed ? static_cast<const SearchModel*>(&falsePosition) : &bracket;
    const double x = model->Step(p, r.current, r.previous, r.a, r.b);
    // This follows Step because the bracket model may replace current. Only current.x is renewed
    // below; the caller has to put the error at the new value in current.y before the next call.
    r.previous = r.current;
    int code = SearchNewValue;
    if (x <= -1e10)
        code = SearchPastLower;
    else if (x >= 1e10)
        code = SearchPastUpper;
    else
        r.current.x = x;
    r.lowerBound() = p.lower;
    r.upperBound() = p.upper;
    r.searchState() = p.state;
    return code;
}

} // namespace vq4
