// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The judgement of an exchanger of several streams by its composite curves.
#include "services/network/CompositeCurves.h"

#include "engine/EngUnits.h"
#include "engine/flash/tpflash.h"
#include "engine/workset.h"
#include "services/network/UnitInvariants.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tav {

namespace {

/// The total enthalpy [Btu/h] of a stream's flows at T [R] and P [psia]; NaN where the flash
/// finds none.
double enthalpyAt(const SBUFFER& side, double T, double P)
{
    std::vector<float> feed(std::begin(side.comp_flow), std::end(side.comp_flow));
    std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), species(200, 0.0f);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    // The flash notes a failure in the status of the unit being calculated: none is. (An inlet
    // enthalpy of 0 would ask it for no enthalpies.)
    const float status = uspec[0];
    const short found = MDL_tpflash(feed.data(), 1.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl,
                                    &Ht, &vf, K.data(), &dH, species.data());
    uspec[0] = status;
    return found == 0 && std::isfinite(Ht) ? double(Ht) : std::numeric_limits<double>::quiet_NaN();
}

/// The heat [Btu/h] a stream has exchanged between its colder end and temperature T: what a
/// stream giving heat gives in cooling from T to its outlet, what one taking heat takes in
/// warming from its inlet to T. Its whole duty above its span, nothing below it.
double heatBelow(const ExchangerStream& s, bool gives, double T)
{
    const double Tin = s.in.temperature, Tout = s.out.temperature;
    const double whole = std::fabs(double(s.out.enthalpy) - double(s.in.enthalpy));
    const double lo = std::min(Tin, Tout), hi = std::max(Tin, Tout);
    if (T >= hi)
        return whole;
    if (T <= lo)
        return 0.0;
    const double f = (T - Tin) / (Tout - Tin);
    const double P = double(s.in.pressure) + (double(s.out.pressure) - double(s.in.pressure)) * f;
    const double H = enthalpyAt(s.in, T, P);
    if (!std::isfinite(H))
        return std::numeric_limits<double>::quiet_NaN();
    // A stream giving heat holds, at T, its outlet's enthalpy plus what it still gives below T.
    const double q = gives ? H - double(s.out.enthalpy) : H - double(s.in.enthalpy);
    return std::clamp(q, 0.0, whole);
}

double composite(const std::vector<ExchangerStream>& streams, bool gives, double T)
{
    double q = 0.0;
    for (const ExchangerStream& s : streams)
        q += heatBelow(s, gives, T);
    return q;
}

std::string idList(const std::vector<ExchangerStream>& streams)
{
    std::string text;
    for (std::size_t k = 0; k < streams.size(); ++k)
        text += (k == 0                    ? ""
                 : k + 1 == streams.size() ? " and "
                                           : ", ") +
                std::to_string(streams[k].id);
    return text;
}

} // namespace

void judgeCompositeCurves(const std::vector<ExchangerStream>& giving,
                          const std::vector<ExchangerStream>& taking,
                          std::vector<std::string>& broken)
{
    if (giving.empty() || taking.empty())
        return;
    const InvariantTolerances& tol = invariantTolerances();
    double Q = 0.0, flow = 0.0;
    std::vector<double> ends;
    for (const auto* set : {&giving, &taking})
        for (const ExchangerStream& s : *set) {
            ends.push_back(s.in.temperature);
            ends.push_back(s.out.temperature);
            flow += std::max(0.0f, s.in.total_flow);
        }
    for (const ExchangerStream& s : giving)
        Q += std::fabs(double(s.out.enthalpy) - double(s.in.enthalpy));
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    const double dT = tol.curveTemperature;
    const double eTol = tol.energy * Q + tol.energyAbs * (1.0 + flow);
    // At temperature T in counter-current the hot composite is at T where it has given what it
    // gives below T; the cold composite beside it is no hotter than T + dT where it has taken at
    // least that much by T + dT. The excess is how much the hot curve gives below T beyond it.
    const auto excess = [&](double T) {
        const double e = composite(giving, true, T) - composite(taking, false, T + dT);
        return std::isfinite(e) ? e : -std::numeric_limits<double>::infinity();
    };
    constexpr int Between = 8;
    double worstT = 0.0, worst = -std::numeric_limits<double>::infinity(), step = 0.0;
    for (std::size_t k = 0; k < ends.size(); ++k) {
        const double span = k + 1 < ends.size() ? ends[k + 1] - ends[k] : 0.0;
        // A stream that changes phase at one temperature steps its curve there: just above
        // each end as well as at it.
        for (int j = 0; j < (span > 0.0 ? Between : 1); ++j) {
            for (double T : {ends[k] + span * j / Between, ends[k] + span * j / Between + 1e-3}) {
                const double e = excess(T);
                if (e > worst) {
                    worst = e;
                    worstT = T;
                    step = std::max(span / Between, 1e-3);
                }
            }
        }
    }
    // Where the two come closest between the points: a golden-section search about the worst.
    constexpr double Golden = 0.6180339887498949;
    double a = worstT - step, b = worstT + step;
    double c = b - Golden * (b - a), d = a + Golden * (b - a), ec = excess(c), ed = excess(d);
    for (int k = 0; k < 24 && worst <= eTol; ++k) {
        if (ec > worst) {
            worst = ec;
            worstT = c;
        }
        if (ed > worst) {
            worst = ed;
            worstT = d;
        }
        if (ec > ed) {
            b = d;
            d = c;
            ed = ec;
            c = b - Golden * (b - a);
            ec = excess(c);
        } else {
            a = c;
            c = d;
            ec = ed;
            d = a + Golden * (b - a);
            ed = excess(d);
        }
    }
    if (!(worst > eTol))
        return;
    // The cold composite's temperature where it has taken what the hot one gives below worstT.
    const double q = composite(giving, true, worstT);
    double lo = worstT, hi = ends.back();
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi);
        (composite(taking, false, mid) < q ? lo : hi) = mid;
    }
    broken.push_back("heat direction: along the composite curves in counter-current, where "
                     "the streams giving heat (" +
                     idList(giving) + ") are at " + jobUnitText(worstT, 2, 6) + " with " +
                     jobUnitText(q, 6, 6) + " of their " + jobUnitText(Q, 6, 6) +
                     " still to give, the streams taking it (" + idList(taking) +
                     ") are already at " + jobUnitText(0.5 * (lo + hi), 2, 6) +
                     ", hotter than they");
}

double compositeMinimumApproach(const std::vector<ExchangerStream>& giving,
                                const std::vector<ExchangerStream>& taking)
{
    if (giving.empty() || taking.empty())
        return std::numeric_limits<double>::infinity();
    const auto span = [](const std::vector<ExchangerStream>& set, std::vector<double>& ends) {
        for (const ExchangerStream& s : set) {
            ends.push_back(s.in.temperature);
            ends.push_back(s.out.temperature);
        }
        std::sort(ends.begin(), ends.end());
        ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    };
    std::vector<double> hotEnds, coldEnds;
    span(giving, hotEnds);
    span(taking, coldEnds);
    // The temperature of a composite where it has exchanged q: the heat below T rises with T.
    const auto temperatureOf = [](const std::vector<ExchangerStream>& set, bool gives,
                                  const std::vector<double>& ends, double q) {
        double lo = ends.front(), hi = ends.back();
        for (int k = 0; k < 40; ++k) {
            const double mid = 0.5 * (lo + hi);
            const double at = composite(set, gives, mid);
            if (!std::isfinite(at))
                return std::numeric_limits<double>::quiet_NaN();
            (at < q ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    };
    constexpr int Between = 8;
    double smallest = std::numeric_limits<double>::infinity();
    const auto along = [&](const std::vector<double>& ends, bool hotSide) {
        for (std::size_t k = 0; k < ends.size(); ++k) {
            const double width = k + 1 < ends.size() ? ends[k + 1] - ends[k] : 0.0;
            for (int j = 0; j < (width > 0.0 ? Between : 1); ++j) {
                const double T = ends[k] + width * j / Between;
                const double q = composite(hotSide ? giving : taking, hotSide, T);
                const double other = hotSide ? temperatureOf(taking, false, coldEnds, q)
                                             : temperatureOf(giving, true, hotEnds, q);
                if (!std::isfinite(q) || !std::isfinite(other))
                    return false;
                smallest = std::min(smallest, hotSide ? T - other : other - T);
            }
        }
        return true;
    };
    if (!along(hotEnds, true) || !along(coldEnds, false))
        return std::numeric_limits<double>::quiet_NaN();
    return smallest;
}

} // namespace tav
