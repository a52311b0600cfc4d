// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The accounts a column keeps besides its streams, and the judgement of its answer over them.
#include "services/network/ColumnAccounts.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/flash/FlashCheck.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/props/LiquidVolume.h"
#include "engine/runsummary.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/KValues.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "services/network/UnitInvariants.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace tav {

namespace {

/// A feed up to a tenth below the pressure of the column it enters is the pump a flowsheet
/// leaves out, which the column warns of (707) and solves at its own pressure; a column further
/// above its feeds is not the column drawn.
constexpr double ColumnFeedPressureTolerance = 0.1;
/// An equilibrium stage's sum of K x may differ from 1 by this much (a degree or two of a
/// stage's bubble point) before its profile is judged off equilibrium.
constexpr double ColumnStageBubbleTolerance = 0.03;
/// A stage within this many degrees [R] of its bubble point is at equilibrium (the profile is
/// stored in single precision and solved to its own tolerance).
constexpr double ColumnStageBubbleDegrees = 1.0;

/// A stage's energy balance closes within this share of the heat its flows carry as latent
/// heat (its solver meets a tenth of that over the feed's latent load).
constexpr double ColumnStageEnergyTolerance = 1e-3;

std::map<short, ColumnAccounts>& accountsByUnit()
{
    static std::map<short, ColumnAccounts> accounts;
    return accounts;
}

void addTo(std::vector<double>& to, const std::vector<double>& flows)
{
    if (to.size() < flows.size())
        to.resize(flows.size(), 0.0);
    for (std::size_t i = 0; i < flows.size(); ++i)
        to[i] += flows[i];
}

double at(const std::vector<double>& v, int i)
{
    return std::size_t(i) < v.size() ? v[std::size_t(i)] : 0.0;
}

/// The sum of K x of a stage's liquid x against the vapour y at temperature t [R] and the
/// stage's pressure by the job's models; `substituted` says whether the equation of state put a
/// fixed value or another model's K-values in place of its own (no root for a phase).
/// Whether the stage's liquid and vapour are one fluid beyond its critical point
/// (tav::flash::splitBeyondCritical); the words of why in `what`.
bool stageBeyondCritical(const ColumnAccounts::Stage& s, std::string& what)
{
    std::vector<float> xf(200, 0.0f), yf(200, 0.0f);
    const std::size_t n = std::min<std::size_t>(s.x.size(), 200);
    for (std::size_t i = 0; i < n; ++i) {
        xf[i] = float(s.x[i]);
        yf[i] = float(i < s.y.size() ? s.y[i] : 0.0);
    }
    return tav::flash::splitBeyondCritical(xf.data(), yf.data(), s.t, s.p, what);
}

double bubbleSum(const ColumnAccounts::Stage& s,
                 const std::vector<double>& y,
                 double t,
                 bool& substituted,
                 std::vector<double>* yNext = nullptr)
{
    std::vector<float> xf(200, 0.0f), yf(200, 0.0f), k(200, 1.0f), aux(200, 0.0f);
    const std::size_t n = std::min<std::size_t>(s.x.size(), 200);
    for (std::size_t i = 0; i < n; ++i) {
        xf[i] = float(s.x[i]);
        yf[i] = float(i < y.size() ? y[i] : s.x[i]);
    }
    const int before = cubicSubstitutionCount();
    MDL_KVL(yf.data(), xf.data(), t, s.p, k.data(), aux.data());
    substituted = cubicSubstitutionCount() != before;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        sum += double(k[i]) * double(xf[i]);
    if (yNext && sum > 0.0 && std::isfinite(sum)) {
        yNext->assign(n, 0.0);
        for (std::size_t i = 0; i < n; ++i)
            (*yNext)[i] = double(k[i]) * double(xf[i]) / sum;
    }
    return sum;
}

/// ln(sum K x) of the stage's liquid at t with the vapour in equilibrium with it (the vapour
/// settled by a few substitutions from `y`, which it updates); NaN where the equation of state
/// answers by a substitute or the vapour falls onto the liquid (the trivial root).
double bubbleResidual(const ColumnAccounts::Stage& s, std::vector<double>& y, double t)
{
    double sum = 0.0;
    bool substituted = false;
    for (int pass = 0; pass < 12; ++pass) {
        std::vector<double> next;
        sum = bubbleSum(s, y, t, substituted, &next);
        if (substituted || !(sum > 0.0) || !std::isfinite(sum) || next.empty())
            return std::nan("");
        double change = 0.0;
        for (std::size_t i = 0; i < next.size(); ++i)
            change = std::max(change, std::fabs(next[i] - y[i]));
        y = std::move(next);
        if (change < 1e-6)
            break;
    }
    double apart = 0.0;
    for (std::size_t i = 0; i < y.size() && i < s.x.size(); ++i)
        apart = std::max(apart, std::fabs(y[i] - s.x[i]));
    return apart < 1e-3 ? std::nan("") : std::log(sum);
}

/// The bubble temperature [R] of a stage's liquid at its pressure by the job's own equation of
/// state (no substituted root, not the trivial one), the one nearest the stage's temperature
/// within 150 R of it; 0 when there is none.
double bubbleTemperature(const ColumnAccounts::Stage& s)
{
    constexpr double Span = 150.0, Step = 2.0;
    double best = 0.0;
    for (const int side : {1, -1}) {
        std::vector<double> y = s.y;
        double tLast = s.t, fLast = bubbleResidual(s, y, s.t);
        for (double d = Step; d <= Span; d += Step) {
            const double t = s.t + side * d;
            if (t <= 10.0)
                break;
            std::vector<double> yTry = y;
            const double f = bubbleResidual(s, yTry, t);
            if (std::isfinite(f) && std::isfinite(fLast) && (f > 0.0) != (fLast > 0.0)) {
                // Bisection between the two temperatures of opposite signs.
                double lo = tLast, hi = t, flo = fLast;
                std::vector<double> yMid = yTry;
                for (int pass = 0; pass < 40 && std::fabs(hi - lo) > 1e-3; ++pass) {
                    const double mid = 0.5 * (lo + hi);
                    const double fm = bubbleResidual(s, yMid, mid);
                    if (!std::isfinite(fm))
                        break;
                    if ((fm > 0.0) == (flo > 0.0)) {
                        lo = mid;
                        flo = fm;
                    } else {
                        hi = mid;
                    }
                }
                const double found = 0.5 * (lo + hi);
                if (best == 0.0 || std::fabs(found - s.t) < std::fabs(best - s.t))
                    best = found;
                break;
            }
            if (std::isfinite(f))
                y = std::move(yTry);
            tLast = t;
            fLast = f;
        }
    }
    return best;
}

/// The enthalpy [Btu/h] of the component flows z in the phase (1 vapour, 0 liquid) at t and p
/// by the job's models; 0 for no flow.
double phaseEnthalpy(const std::vector<double>& z, double t, double p, short phase)
{
    std::vector<float> f(200, 0.0f);
    double total = 0.0;
    for (std::size_t i = 0; i < z.size() && i < f.size(); ++i) {
        f[i] = float(z[i]);
        total += z[i];
    }
    if (!(total > 0.0))
        return 0.0;
    float h = 0.0f;
    return enthalpy(f.data(), t, p, phase, &h);
}

double sumOf(const std::vector<double>& z)
{
    double s = 0.0;
    for (double v : z)
        s += v;
    return s;
}

/// The first stage of the accounts whose energy balance does not close, as the judgement's
/// text; empty when every one listed does.
std::string stageHeatBroken(const ColumnAccounts& a)
{
    const int n = int(a.profile.size());
    for (const int number : a.heatStages) {
        const int j = number - 1;
        if (j < 1 || j >= n - 1)
            continue;
        const ColumnAccounts::StageHeat &s = a.profile[std::size_t(j)],
                                        &above = a.profile[std::size_t(j - 1)],
                                        &below = a.profile[std::size_t(j + 1)];
        const double hl = phaseEnthalpy(s.l, s.tl, s.p, 0), hv = phaseEnthalpy(s.v, s.t, s.p, 1);
        const double in = s.enthalpyIn + phaseEnthalpy(above.l, above.tl, above.p, 0) +
                          phaseEnthalpy(below.v, below.t, below.p, 1);
        const double out = (1.0 + s.liquidDraw) * hl + (1.0 + s.vapourDraw) * hv;
        const double L = sumOf(s.l), V = sumOf(s.v);
        if (!(L > 0.0) || !(V > 0.0))
            continue;
        // The stage's own scale: every flow through it carrying its latent heat.
        const double latent = std::fabs(hv / V - hl / L);
        const double moved =
            (L * (1.0 + s.liquidDraw) + V * (1.0 + s.vapourDraw) + sumOf(above.l) + sumOf(below.v));
        const double allowed =
            ColumnStageEnergyTolerance * moved * latent + invariantTolerances().energyAbs;
        if (std::isfinite(in - out) && std::fabs(in - out) <= allowed)
            continue;
        // The two sides can agree to six digits on a stage of large enthalpies and still differ
        // by more than the stage allows: the difference itself is printed.
        return "stage energy balance: stage " + std::to_string(number) + " takes in " +
               jobUnitText(in, 6, 9) + " and gives out " + jobUnitText(out, 6, 9) + ", " +
               jobUnitText(in - out, 6, 4) + " more than it gives out, where it may differ by " +
               jobUnitText(allowed, 6, 4) + " (the liquid from stage " +
               std::to_string(number - 1) + ", the vapour from stage " +
               std::to_string(number + 1) +
               ", its feeds and heat against its own liquid, vapour and draws)";
    }
    return {};
}

} // namespace

void ColumnAccounts::leave(const std::vector<double>& flows, double enthalpy)
{
    addTo(leaves, flows);
    enthalpyOut += enthalpy;
}

void ColumnAccounts::enter(const std::vector<double>& flows, double enthalpy)
{
    addTo(enters, flows);
    enthalpyIn += enthalpy;
}

void ColumnAccounts::add(const char* name, double q)
{
    if (q == 0.0)
        return;
    heat += q;
    heatNames += (heatNames.empty() ? "" : ", ") + std::string(name) + " " + jobUnitText(q, 6, 6);
}

void ColumnAccounts::pump(const std::string& unit,
                          const char* name,
                          int outlet,
                          double from,
                          double pressure,
                          double work)
{
    pumped.push_back({outlet, pressure, from, work});
    add(name, work);
    noteRunWarning("Warning: " + unit + ": its " + name + " raises outlet " +
                   std::to_string(outlet + 1) + " from the stage's " + jobUnitText(from, 4, 6) +
                   " to the product pressure given, " + jobUnitText(pressure, 4, 6) +
                   ", its work " + jobUnitText(work, 6, 6) + " in the column's energy balance.");
}

void pumpColumnProduct(
    short unitId, const std::string& unit, int k, double pressure, const char* name)
{
    if (!sout || k >= nsout || !(pressure > sout->pres[k]))
        return;
    const double from = sout->pres[k], n = sout->flow[k], T = sout->temp[k];
    std::vector<float> x(200, 0.0f);
    if (n > 0.0)
        for (int i = 0; i < std::clamp<int>(nc, 0, 200); ++i)
            x[std::size_t(i)] = float(sout->comp[k][i] / n);
    // The reversible work: the integral of v dP along the liquid's isentrope.
    const double work = n > 0.0 ? n * liquidIsentropicWork(x, T, from, pressure) : 0.0;
    const double hOut = double(sout->enth[k]) + work;
    float Tout = float(T);
    if (n > 0.0)
        hsgett(sout->comp[k], pressure, 0, hOut, 0, T, &Tout);
    sout->pres[k] = float(pressure);
    sout->temp[k] = Tout;
    sout->enth[k] = float(hOut);
    sout->vfrac[k] = 0.0f;
    if (ColumnAccounts* recorded = amendColumnAccounts(unitId))
        recorded->pump(unit, name, k, from, pressure, work);
}

void recordColumnAccounts(short unit, ColumnAccounts accounts)
{
    accountsByUnit()[unit] = std::move(accounts);
}

void forgetColumnAccounts(short unit)
{
    accountsByUnit().erase(unit);
}

const ColumnAccounts* columnAccounts(short unit)
{
    const auto found = accountsByUnit().find(unit);
    return found == accountsByUnit().end() ? nullptr : &found->second;
}

ColumnAccounts* amendColumnAccounts(short unit)
{
    const auto found = accountsByUnit().find(unit);
    return found == accountsByUnit().end() ? nullptr : &found->second;
}

bool feedBelowStage(double feedPressure, double stagePressure)
{
    return feedPressure < stagePressure * (1.0 - ColumnFeedPressureTolerance) - 1e-4;
}

void judgeColumn(const EBUFFER& e,
                 const std::vector<std::pair<short, SBUFFER>>& in,
                 const std::vector<std::pair<short, SBUFFER>>& out,
                 bool energy,
                 bool pressure,
                 std::vector<std::string>& broken)
{
    // A column that recorded no accounts wrote its outlets by no solution of its own (a kept
    // estimate is reported by its own status): nothing to close them against. The previous
    // engine's columns keep no accounts of this engine.
    const ColumnAccounts* a = previousEngineRules() ? nullptr : columnAccounts(e.id);
    if (!a)
        return;
    const InvariantTolerances& tol = invariantTolerances();
    const double flowTolerance = std::max(tol.flow, double(ftol));
    const int n = std::clamp<int>(nc, 0, MaxComps);

    // Each component: what the streams and the column's own feeds bring and its reactions form
    // is what the streams and its own draws take away, judged against that component's flow
    // (a large flow of one component hides no loss of another); float storage sets the floor.
    double throughput = 0.0;
    for (const auto& s : in)
        throughput += std::max(0.0f, s.second.total_flow);
    for (int i = 0; i < n; ++i)
        throughput += std::max(0.0, at(a->enters, i));
    for (int i = 0; i < n; ++i) {
        double fed = at(a->enters, i) + at(a->formed, i), left = at(a->leaves, i);
        for (const auto& s : in)
            fed += s.second.comp_flow[i];
        for (const auto& s : out)
            left += s.second.comp_flow[i];
        if (std::fabs(fed - left) >
            flowTolerance * std::max(std::fabs(fed), std::fabs(left)) + 1e-6 * throughput + 1e-9) {
            std::string own;
            if (at(a->enters, i) != 0.0)
                own += ", its own feed " + jobUnitText(at(a->enters, i), 1, 6);
            if (at(a->formed, i) != 0.0)
                own += ", its reactions form " + jobUnitText(at(a->formed, i), 1, 6);
            if (at(a->leaves, i) != 0.0)
                own += ", its draws into no stream " + jobUnitText(at(a->leaves, i), 1, 6);
            broken.push_back("component balance: component " + std::to_string(i + 1) +
                             " enters at " + jobUnitText(fed, 1, 6) + " and leaves at " +
                             jobUnitText(left, 1, 6) + " over the column's streams" + own);
            break;
        }
    }

    // Each equilibrium stage's liquid boils at the stage's temperature and pressure by the job's
    // models: a profile whose stages lie off their bubble points solved some other equations.
    // A unit's own K-value model is not the job's.
    for (const ColumnAccounts::Stage& st : a->stages) {
        if (e.local_k_model > 0)
            break;
        // A stage whose liquid and vapour are one fluid beyond its critical point boils at no
        // temperature, whatever the K-values extrapolated there sum to.
        if (std::string beyond; !tav::flash::checkAvailable() && stageBeyondCritical(st, beyond)) {
            broken.push_back("stage equilibrium: stage " + std::to_string(st.number) + " (" +
                             jobUnitText(st.t, 2, 6) + " at " + jobUnitText(st.p, 4, 6) +
                             ") parts a fluid where no vapour and liquid coexist (" + beyond + ")");
            break;
        }
        bool substituted = false;
        const double sum = bubbleSum(st, st.y, st.t, substituted);
        const std::string substitute = substituted ? lastCubicSubstitution() : "";
        if (!substituted && std::isfinite(sum) &&
            std::fabs(sum - 1.0) <= ColumnStageBubbleTolerance)
            continue;
        const double tb = bubbleTemperature(st);
        if (tb > 0.0 && std::fabs(tb - st.t) <= ColumnStageBubbleDegrees)
            continue;
        std::string where;
        if (tb > st.t)
            where = jobUnitText(tb - st.t, 3, 3) + " below its bubble point";
        else if (tb > 0.0)
            where = jobUnitText(st.t - tb, 3, 3) + " above its bubble point";
        else
            where = "at no bubble point of its liquid";
        broken.push_back(
            "stage equilibrium: stage " + std::to_string(st.number) + " is " + where + " (" +
            jobUnitText(st.t, 2, 6) + " at " + jobUnitText(st.p, 4, 6) +
            (tb > 0.0 ? ", where its liquid boils at " + jobUnitText(tb, 2, 6) : std::string()) +
            (substituted ? "; the equation of state answers there by a substitute: " + substitute
                         : ", the sum of K x of its liquid " + std::to_string(sum)) +
            ")");
        break;
    }

    // The heat the column states is what its products carry beyond its feeds. Reactions
    // change the enthalpy by their heat, which the atoms' judgement owns.
    if (energy && !a->reacting) {
        double hIn = a->enthalpyIn, hOut = a->enthalpyOut;
        double scale = std::max({std::fabs(hIn), std::fabs(hOut), std::fabs(a->heat)});
        for (const auto& s : in) {
            hIn += s.second.enthalpy;
            scale = std::max(scale, std::fabs(double(s.second.enthalpy)));
        }
        for (const auto& s : out) {
            hOut += s.second.enthalpy;
            scale = std::max(scale, std::fabs(double(s.second.enthalpy)));
        }
        if (!std::isfinite(hOut - hIn - a->heat) ||
            std::fabs(hOut - hIn - a->heat) >
                tol.energy * scale + tol.energyAbs * (1.0 + throughput))
            broken.push_back(
                "energy balance: the products' enthalpy minus the feeds' is " +
                jobUnitText(hOut - hIn, 6, 6) + " where the column's heat is " +
                jobUnitText(a->heat, 6, 6) +
                (a->heatNames.empty() ? std::string(" (none added)") : " (" + a->heatNames + ")"));
    }

    // Each stage listed closes its own energy balance: a profile whose overall balance holds
    // may still solve other equations stage by stage. A unit's own models are not the job's.
    if (energy && !a->reacting && e.local_k_model <= 0 && e.local_h_model <= 0) {
        const std::string stage = stageHeatBroken(*a);
        if (!stage.empty())
            broken.push_back(stage);
    }

    // No machine in a column: its lowest stage is fed at or below the feed's pressure, and its
    // products leave no higher than that by its own span of stage pressures (the liquid's
    // head and the vapour's pressure drop).
    if (pressure)
        for (const ColumnAccounts::Fed& f : a->feeds)
            if (feedBelowStage(f.pressure, f.stagePressure)) {
                broken.push_back("pressure direction: a feed at " + jobUnitText(f.pressure, 4, 6) +
                                 " enters stage " + std::to_string(f.stage) + " at " +
                                 jobUnitText(f.stagePressure, 4, 6) +
                                 "; a column does not pump its feeds");
                break;
            }
    // The vapour of the stage below the top rises to the top one (the condenser, when the column
    // has one) by the pressure falling: the top stage lies no higher than it, as no machine of a
    // column lifts its vapour. (The stages after the top pair may be a side stripper's.)
    if (pressure)
        for (std::size_t j = 0; j + 1 < std::min<std::size_t>(a->profile.size(), 2); ++j) {
            const ColumnAccounts::StageHeat &above = a->profile[j], &below = a->profile[j + 1];
            double rising = 0.0;
            for (const double v : below.v)
                rising += v;
            if (rising > 1e-9 && above.p > below.p * (1.0 + 1e-4) + 1e-4) {
                broken.push_back("pressure direction: stage " + std::to_string(j + 1) + " at " +
                                 jobUnitText(above.p, 4, 6) + " lies above stage " +
                                 std::to_string(j + 2) + " at " + jobUnitText(below.p, 4, 6) +
                                 " below it, whose vapour rises to it; no machine of a column "
                                 "lifts its vapour");
                break;
            }
        }
    if (pressure) {
        double highest = 0.0;
        bool any = false;
        for (const auto& s : in)
            if (s.second.total_flow > 0.0f) {
                highest = any ? std::max(highest, double(s.second.pressure)) : s.second.pressure;
                any = true;
            }
        const double span = std::max(0.0, a->highestPressure - a->lowestPressure);
        if (any)
            for (std::size_t k = 0; k < out.size(); ++k) {
                const auto& s = out[k];
                const double p = s.second.pressure;
                // A product the column pumps is a liquid at the pressure it was pumped to, from
                // a stage of the column.
                const auto pumped = std::find_if(
                    a->pumped.begin(), a->pumped.end(),
                    [&](const ColumnAccounts::Pumped& u) { return u.outlet == int(k); });
                if (pumped != a->pumped.end()) {
                    if (s.second.vapor_fraction > 0.0f) {
                        broken.push_back("pressure direction: outlet stream " +
                                         std::to_string(s.first) + " is pumped to " +
                                         jobUnitText(pumped->pressure, 4, 6) +
                                         " with a vapour fraction of " +
                                         std::to_string(s.second.vapor_fraction) +
                                         "; a pump raises a liquid only");
                        break;
                    }
                    if (!(pumped->work > 0.0) && pumped->pressure > pumped->from) {
                        broken.push_back("energy balance: outlet stream " +
                                         std::to_string(s.first) + " is pumped from " +
                                         jobUnitText(pumped->from, 4, 6) + " to " +
                                         jobUnitText(pumped->pressure, 4, 6) + " with a work of " +
                                         jobUnitText(pumped->work, 6, 6) +
                                         "; a pump raising a liquid takes work");
                        break;
                    }
                    if (std::fabs(p - pumped->pressure) > 1e-4 * pumped->pressure + 1e-4 ||
                        pumped->from < a->lowestPressure - 1e-4 ||
                        pumped->from > a->highestPressure + 1e-4) {
                        broken.push_back("pressure direction: outlet stream " +
                                         std::to_string(s.first) + " leaves at " +
                                         jobUnitText(p, 4, 6) + ", where its pump gives " +
                                         jobUnitText(pumped->pressure, 4, 6) + " from " +
                                         jobUnitText(pumped->from, 4, 6));
                        break;
                    }
                    continue;
                }
                if (p > (highest + span) * (1.0 + ColumnFeedPressureTolerance) + 1e-4) {
                    broken.push_back(
                        "pressure direction: outlet stream " + std::to_string(s.first) +
                        " leaves at " + jobUnitText(p, 4, 6) + ", above its highest feed's " +
                        jobUnitText(highest, 4, 6) + " by more than the column's own stage " +
                        "pressures span (" + jobUnitText(a->lowestPressure, 4, 6) + " to " +
                        jobUnitText(a->highestPressure, 4, 6) +
                        "); the column has no machine to raise its feed");
                    break;
                }
            }
    }
}

} // namespace tav
