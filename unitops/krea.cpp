// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The kinetic reactor: set-up of the reaction tables from the unit's reaction file, the
/// stirred tank and the results shared with the plug-flow tube.
#include "unitops/krea.h"

#include "engine/ColumnTables.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/matinv.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/formstate.h"
#include "engine/jobstate.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/useradd/UserAddedBridge.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "services/checks/ReactorChecks.h"
#include "services/checks/UserRxnRateList.h"
#include "services/network/EndFlash.h"
#include "services/network/ReactionBalance.h"
#include "spreadsheet/UserRates.h"
#include "unitops/KineticRates.h"
#include "unitops/OutletFlash.h"
#include "unitops/ReactorHeat.h"
#include "unitops/reactor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace {

using namespace tav::kinetic;

// Parameter positions of the unit.
constexpr int krea_unit_id = 1, krea_reactor_type = 2, krea_reacting_phase = 3,
              krea_thermal_mode = 4, krea_pressure = 5, krea_pressure_drop = 6,
              krea_temperature = 7, krea_duty = 8, krea_volume = 9, krea_conc_basis = 13,
              krea_size_for_conversion = 14, krea_iteration_limit = 15, krea_tolerance = 17,
              krea_target_conversion = 18, krea_key_component = 19, krea_reaction_count = 20,
              krea_mole_unit = 21, krea_energy_unit = 22, krea_volume_unit = 23,
              krea_time_unit = 24, krea_rate_source = 29, krea_reference_t = 32,
              krea_heat_of_reaction = 33, krea_spare_result = 36, krea_mass_unit = 38,
              krea_converged = 39, krea_hr_consistency = 40, krea_hr_liquid_basis = 41,
              krea_pp_unit = 42, krea_holdup_empty_fraction = 43, krea_dynamic_holdup = 44,
              krea_phase_fills_reactor = 45;

constexpr short ReactionFileMissing = 668;
/// The stirred tank's balances after its converged iteration (see StirredTank::solve).
constexpr double PolishedTolerance = 1e-6;
/// Iterations allowed to close each component's balance on its own flow.
constexpr int PolishingIterations = 200;
constexpr short NotConverged = 674;
constexpr short NewtonLine = 2208;
constexpr short TwoPhases = 1946;
constexpr short RateSourceFailed = 4025;
/// "Error: the unit's answer breaks the physics of its type; not calculated."
constexpr short PhaseNotThere = 5433;
/// A reaction whose coefficients make or lose atoms (the same failure of the unit's physics).
constexpr short KineticAtomsNotKept = 5433;

tav::kinetic::StirredTankSolver previousTank = nullptr;

short whole(float v)
{
    return short(std::clamp(v, -32768.0f, 32767.0f));
}

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

/// Stops the unit at its set-up with the status of a reaction file that cannot be used.
void failSetUp(short unit, const std::string& why, short status = ReactionFileMissing)
{
    Disp_Error_String(("Kinetic reactor " + std::to_string(unit) + ": " + why).c_str());
    uspec[0] = -float(status);
    Esc_Calc = 1;
}

/// Reads the reactions of the unit's reaction file into the tables; false (with the unit
/// failed) when a line cannot be read.
bool readReactions(std::FILE* f, short unit, double energyFactor, short thermalMode)
{
    const int n = components();
    char line[MaxInputLine + 1];
    KREA_DATA& t = table();
    State& s = state();
    auto bad = [&](int r, const char* what) {
        failSetUp(unit, "reaction " + std::to_string(r + 1) + " of the reaction file: " + what);
        return false;
    };
    for (int r = 0; r < nrx; ++r) {
        float v[5] = {};
        short liquid = 0, type = 0;
        if (fgetline(f, line) < 0 || std::sscanf(line, "%e %e %e %e %e %hd %hd", &v[0], &v[1],
                                                 &v[2], &v[3], &v[4], &liquid, &type) < 5)
            return bad(r, "the rate line is missing or not numbers");
        t.kfreq[r] = v[0];
        t.kact[r] = v[1];
        t.kexp[r] = v[2];
        t.kaux[r] = v[3];
        t.kdhr[r] = v[4];
        t.liquidBasis[r] = liquid;
        s.rateType[std::size_t(r)] = type;
        short lines = 0;
        if (fgetline(f, line) < 0 || std::sscanf(line, "%hd", &lines) != 1 || lines < 0)
            return bad(r, "the count of component lines is missing");
        for (int k = 0; k < lines; ++k) {
            short c = 0;
            float w[5] = {};
            if (fgetline(f, line) < 0 ||
                std::sscanf(line, "%hd %e %e %e %e %e", &c, &w[0], &w[1], &w[2], &w[3], &w[4]) != 6)
                return bad(r, "a component line is missing or not six numbers");
            if (c < 1 || c > n)
                continue;
            const int at = r * nc + (c - 1);
            xsto[at] = w[0];
            rexp[at] = w[1];
            ad_fac[at] = w[2];
            ad_E[at] = float(w[3] * energyFactor);
            ad_exp[at] = w[4];
        }
    }
    if (thermalMode == 4) {
        short points = 0;
        if (fgetline(f, line) < 0 || std::sscanf(line, "%hd", &points) != 1 || points < 2 ||
            points > 20) {
            failSetUp(unit, "the temperature profile needs 2 to 20 points");
            return false;
        }
        for (int p = 0; p < points; ++p)
            if (fgetline(f, line) < 0 ||
                std::sscanf(line, "%e %e", &t.tprof_x[p], &t.tprof_t[p]) != 2) {
                failSetUp(unit, "a point of the temperature profile is missing");
                return false;
            }
        const float last = t.tprof_x[points - 1];
        if (!(last > 0.0f)) {
            failSetUp(unit, "the last position of the temperature profile is not above 0");
            return false;
        }
        for (int p = 0; p < points; ++p)
            t.tprof_x[p] /= last;
        for (int p = points; p < 20; ++p)
            t.tprof_x[p] = 0.0f;
    }
    return true;
}

/// The outlet composition: the feed with the reacting components' flows replaced.
std::vector<float> outletOf(const Feed& feed, const std::vector<double>& reacting)
{
    std::vector<float> W = feed.flows;
    for (int m = 0; m < ncr; ++m)
        W[std::size_t(table().rcomp[m] - 1)] = float(reacting[std::size_t(m)]);
    return W;
}

double idealH(std::vector<float>& f, double T)
{
    float h = 0.0f;
    Ideal_H(f.data(), T, &h);
    return h;
}

/// The stirred tank of the working set for the combined feed.
class StirredTank
{
public:
    explicit StirredTank(const Feed& feed)
        : m_feed(feed)
    {}
    void solve();

private:
    std::vector<double> residuals(const std::vector<double>& x, double* Tused = nullptr);
    static double norm(const std::vector<double>& r)
    {
        double s = 0.0;
        for (double v : r)
            s += std::fabs(v);
        return s;
    }
    bool newton(std::vector<double>& x);
    bool searchTemperature(std::vector<double>& x);

    const Feed& m_feed;
    short m_mode = 1;
    bool m_size = false;
    int m_tIndex = -1, m_vIndex = -1;
    double m_T = 0.0, m_P = 0.0, m_V = 10.0, m_Q = 0.0, m_target = 0.0, m_tol = 1e-4;
    int m_key = 0, m_limit = 20;
    /// The balances relative to each component's own flow in or its formation (down to 1e-9 of
    /// the feed) rather than to the feed's total.
    bool m_eachOwn = false;
    /// The status of the energy balance's flash in the last residuals (0: converged).
    short m_flashStatus = 0;
    /// What the single-precision enthalpies of the last residuals' energy balance resolve
    /// [MMBtu/h]: beside a large inert more than the tolerance, which the energy residual then
    /// cannot reach.
    double m_energyResolution = 0.0;
};

std::vector<double> StirredTank::residuals(const std::vector<double>& x, double* Tused)
{
    State& s = state();
    const int n = int(x.size());
    std::vector<double> F(static_cast<std::size_t>(ncr));
    for (int m = 0; m < ncr; ++m)
        F[std::size_t(m)] = std::exp(x[std::size_t(m)]);
    std::vector<float> W = outletOf(m_feed, F);
    double T = m_T;
    if (m_tIndex >= 0) {
        if (s.krea_vf_mode)
            s.krea_vf = std::clamp(x[std::size_t(m_tIndex)], 0.0, 1.0);
        else
            T = x[std::size_t(m_tIndex)];
    }
    const double V = m_vIndex >= 0 ? x[std::size_t(m_vIndex)] : m_V;
    std::vector<double> R;
    double q = 0.0;
    const bool ok = krea_rates(W, &T, m_P, R, q);
    std::vector<double> r(std::size_t(n), 0.0);
    for (int m = 0; m < ncr; ++m) {
        const int j = table().rcomp[m] - 1;
        if (ok)
            r[std::size_t(m)] =
                (m_feed.flows[std::size_t(j)] - F[std::size_t(m)] + V * R[std::size_t(j)]) /
                (m_eachOwn
                     ? std::max({double(m_feed.flows[std::size_t(j)]),
                                 V * std::max(R[std::size_t(j)], 0.0), 1e-9 * m_feed.total + 1e-30})
                     : std::max(m_feed.total, 1e-30));
    }
    if (m_tIndex >= 0) {
        double Hout = 0.0;
        std::vector<float> Vf(200, 0.0f), Lf(200, 0.0f), K(200, 0.0f), sp(200, 0.0f);
        float Vt = 0.0f, Lt = 0.0f, Hv = 0.0f, Hl = 0.0f, Ht = 0.0f, vf = 0.0f, dH = 0.0f;
        // Kept for the solution's own residuals, whose temperature is the outlet's.
        m_flashStatus = 0;
        if (s.krea_vf_mode) {
            float t = float(T);
            m_flashStatus = MDL_vpflash(W.data(), s.krea_vf, m_P, 1.0, T, 0, Vf.data(), Lf.data(),
                                        &Vt, &Lt, &t, &Hv, &Hl, &Ht, K.data(), &dH, sp.data());
            T = t;
            Hout = Ht;
        } else if (s.krea_phase >= 2) {
            m_flashStatus = MDL_tpflash(W.data(), 1.0, T, m_P, Vf.data(), Lf.data(), &Vt, &Lt, &Hv,
                                        &Hl, &Ht, &vf, K.data(), &dH, sp.data());
            Hout = Ht;
        } else {
            float h = 0.0f;
            Hout = enthalpy(W.data(), T, m_P, s.krea_phase == 1 ? 1 : 0, &h);
        }
        const double HigOut = idealH(W, s.krea_Tref);
        m_energyResolution =
            4.0 * std::ldexp(1.0, -24) *
            (std::fabs(m_feed.H) + std::fabs(Hout) + std::fabs(HigOut) + std::fabs(s.feedHig)) *
            1e-6;
        r[std::size_t(m_tIndex)] =
            (m_feed.H - Hout + HigOut - s.feedHig + (m_mode == 3 ? m_Q : 0.0)) * 1e-6 - q * V;
    }
    if (m_vIndex >= 0) {
        const double F0 = m_feed.flows[std::size_t(m_key - 1)];
        r[std::size_t(m_vIndex)] =
            F0 > 0.0 ? (F0 - W[std::size_t(m_key - 1)]) / F0 - m_target : -m_target;
    }
    if (Tused)
        *Tused = T;
    return r;
}

bool StirredTank::newton(std::vector<double>& x)
{
    const int n = int(x.size());
    const bool retry = state().krea_vf_mode;
    for (int k = 1; k <= m_limit; ++k) {
        const std::vector<double> r = residuals(x);
        const double e = norm(r);
        if (iauto != 2)
            prnmsg(NewtonLine, k, e);
        if (e < m_tol)
            return true;
        if (n == 0)
            return true;
        std::vector<double> J(static_cast<std::size_t>(n * n));
        for (int i = 0; i < n; ++i) {
            const double h = std::max(0.005 * std::fabs(x[std::size_t(i)]), 0.001);
            std::vector<double> xp = x;
            xp[std::size_t(i)] += h;
            const std::vector<double> rp = residuals(xp);
            for (int row = 0; row < n; ++row)
                J[std::size_t(row * n + i)] = (rp[std::size_t(row)] - r[std::size_t(row)]) / h;
        }
        double flag = 0.0;
        std::vector<short> pc(static_cast<std::size_t>(n)), pr(static_cast<std::size_t>(n));
        dminv(J.data(), short(n), &flag, pc.data(), pr.data());
        if (flag == 0.0)
            return false;
        std::vector<double> d(std::size_t(n), 0.0);
        for (int row = 0; row < n; ++row) {
            double v = 0.0;
            for (int c = 0; c < n; ++c)
                v -= J[std::size_t(row * n + c)] * r[std::size_t(c)];
            if (row < ncr)
                v = std::clamp(v, -2.0, 2.0);
            else if (row == m_tIndex)
                v = retry ? std::clamp(v, -0.1, 0.1) : std::clamp(v, -30.0, 30.0);
            d[std::size_t(row)] = v;
        }
        for (double lambda = 1.0; lambda >= 0.1; lambda *= 0.5) {
            std::vector<double> trial = x;
            for (int i = 0; i < n; ++i) {
                trial[std::size_t(i)] += lambda * d[std::size_t(i)];
                if (i < ncr)
                    trial[std::size_t(i)] = std::clamp(trial[std::size_t(i)], -50.0, 50.0);
                if (i == m_vIndex)
                    trial[std::size_t(i)] = std::max(trial[std::size_t(i)], 1e-5);
            }
            if (norm(residuals(trial)) < e || lambda < 0.2) {
                x = trial;
                break;
            }
        }
    }
    // The energy balance closed as far as its enthalpies resolve it, beside a large inert short
    // of the tolerance: the material balances, each on its own flow, are not held back by the
    // round-off of the whole throughput's enthalpy.
    if (m_tIndex < 0 || state().krea_vf_mode || !(m_energyResolution > m_tol))
        return false;
    const std::vector<double> r = residuals(x);
    double judged = norm(r);
    judged += std::fabs(r[std::size_t(m_tIndex)]) * (m_tol / m_energyResolution - 1.0);
    return judged < m_tol;
}

/// The tank's temperature found where Newton on all its balances fails (an ignition its steps
/// overshoot): at each temperature of a scan the material balances alone are solved, each
/// from the flows of the last, and the energy balance's residual is followed; a single change
/// of its sign is bisected and the whole set closed by Newton from there. Several changes are
/// several steady states, none of which is taken. True with x the solution.
bool StirredTank::searchTemperature(std::vector<double>& x)
{
    if (m_tIndex < 0 || m_vIndex >= 0 || state().krea_vf_mode || state().holdup)
        return false;
    const int tIndex = m_tIndex;
    const double given = m_T;
    const int shown = iauto;
    iauto = 2; // the scan's iterations are not the solution's: no Newton lines
    std::vector<double> flows(x.begin(), x.begin() + tIndex);
    // The energy residual at T with the material balances closed there (flows in and out).
    const auto energyAt = [&](double T, std::vector<double>& y, bool& ok) {
        m_tIndex = -1;
        m_T = T;
        ok = newton(y);
        m_tIndex = tIndex;
        std::vector<double> full = y;
        full.push_back(T);
        return residuals(full)[std::size_t(tIndex)];
    };
    constexpr double Step = 10.0, Span = 3000.0; // R
    const double start = std::max(100.0, double(sinp->temp[0]) - Span / 3.0);
    std::vector<double> y = flows, lowFlows;
    bool ok = false;
    double lo = 0.0, gLo = 0.0, prevT = 0.0, prevG = 0.0;
    std::vector<double> prevFlows;
    int changes = 0;
    for (double T = start; T <= start + Span; T += Step) {
        const double g = energyAt(T, y, ok);
        if (!ok || !std::isfinite(g)) {
            prevFlows.clear();
            continue;
        }
        if (!prevFlows.empty() && (g > 0.0) != (prevG > 0.0)) {
            ++changes;
            lo = prevT;
            gLo = prevG;
            lowFlows = prevFlows;
        }
        prevT = T;
        prevG = g;
        prevFlows = y;
    }
    bool found = false;
    if (changes == 1) {
        double a = lo, b = lo + Step;
        y = lowFlows;
        for (int k = 0; k < 40; ++k) {
            const double mid = 0.5 * (a + b);
            std::vector<double> trial = y;
            const double g = energyAt(mid, trial, ok);
            if (!ok)
                break;
            if ((g > 0.0) == (gLo > 0.0)) {
                a = mid;
                y = trial;
            } else {
                b = mid;
            }
        }
        x = y;
        x.push_back(0.5 * (a + b));
        found = ok && newton(x);
    }
    m_T = given;
    m_tIndex = tIndex;
    iauto = shown;
    return found;
}

void StirredTank::solve()
{
    State& s = state();
    const short unit = s.unit;
    m_V = uspec[krea_volume] > 0.0f ? double(uspec[krea_volume]) : 10.0;
    m_key = whole(uspec[krea_key_component]);
    m_target = uspec[krea_target_conversion];
    m_mode = whole(uspec[krea_thermal_mode]);
    m_size = whole(uspec[krea_size_for_conversion]) == 1;
    m_T = uspec[krea_temperature] > 0.0f ? double(uspec[krea_temperature]) : double(sinp->temp[0]);
    m_Q = uspec[krea_duty];
    // The reactor's inlet pressure (given, or its lowest flowing feed's) less its drop.
    m_P = s.krea_Pin - double(uspec[krea_pressure_drop]);
    m_limit = whole(uspec[krea_iteration_limit]) >= 1 ? whole(uspec[krea_iteration_limit]) : 20;
    m_tol = uspec[krea_tolerance] > 0.0f ? double(uspec[krea_tolerance]) : 1e-4;
    if (m_size && (m_key < 1 || m_key > components())) {
        Disp_Error_String(("Kinetic reactor " + std::to_string(unit) +
                           ": the key component of the sizing is not a component of the job")
                              .c_str());
        uspec[0] = -float(ReactionFileMissing);
        return;
    }

    // Dynamic hold-up of the content.
    if (nsout == 1 && !m_size && Dynamics != 0 && whole(uspec[krea_dynamic_holdup]) == 1) {
        s.holdup = true;
        if (sout->flow[0] == 0.0f)
            uspec[krea_holdup_empty_fraction] = 1.0f;
        BackupSout(unit);
    }

    // Starting flows: the previous converged solution, else the feed.
    const bool previous = (sout->flow[0] > 1e-5f || (nsout > 1 && sout->flow[1] > 1e-5f)) &&
                          uspec[krea_converged] == 0.0f;
    std::vector<double> x;
    for (int m = 0; m < ncr; ++m) {
        const int j = table().rcomp[m] - 1;
        double F = 0.0;
        if (previous) {
            for (int k = 0; k < std::min<int>(nsout, NumSlots); ++k)
                F += sout->comp[k][j];
        } else {
            F = std::max(double(m_feed.flows[std::size_t(j)]), 0.001 * double(sinp->flow[0]));
        }
        x.push_back(std::log(F + 1e-25));
    }
    if (m_mode == 2 || m_mode == 3) {
        m_tIndex = int(x.size());
        x.push_back(m_T);
    }
    if (m_size) {
        m_vIndex = int(x.size());
        x.push_back(m_V);
    }

    const std::vector<double> start = x;
    bool converged = newton(x);
    if (!converged && !tav::previousEngineRules()) {
        std::vector<double> searched = start;
        converged = searchTemperature(searched);
        if (converged)
            x = searched;
    }
    if (!converged && s.krea_phase >= 2 && m_tIndex >= 0) {
        uspec[0] = 0.0f;
        s.krea_vf_mode = true;
        x[std::size_t(m_tIndex)] = s.krea_phase == 2 ? 0.01 : 0.99;
        converged = newton(x);
    }
    if (converged && m_tol > PolishedTolerance) {
        // The tolerance bounds the balances of the outlet's components (relative to the feed)
        // and its energy (MMBtu/h): a few more iterations close them to round-off of the
        // single-precision flows and enthalpies, as the tube's integration does.
        const std::vector<double> kept = x;
        const double tol = m_tol;
        m_tol = PolishedTolerance;
        if (!newton(x))
            x = kept;
        m_tol = tol;
    }
    if (converged) {
        // The balances relative to the feed's total pass a trace's flow whatever it is (the
        // trace of a reactant fed reacting as far as it likes, a reactant absent from the feed
        // made from nothing): a few more iterations close each on its own flow.
        // Beside a large inert the traces' balances start far from their own round-off (a
        // thousandth of a reactant's flow where the feed's total was judged): the iterations
        // that close them are not the solve's own, so the iteration limit does not cut them.
        const std::vector<double> kept = x;
        const double tol = m_tol;
        const int limit = m_limit;
        m_tol = std::min(m_tol, PolishedTolerance);
        m_limit = std::max(m_limit, PolishingIterations);
        m_eachOwn = true;
        if (!newton(x))
            x = kept;
        m_eachOwn = false;
        m_tol = tol;
        m_limit = limit;
    }
    double T = m_T;
    (void)residuals(x, &T);
    const short energyFlash = m_flashStatus;
    if (!converged) {
        prnmsg(NotConverged, int(unit));
        uspec[0] = float(NotConverged);
        uspec[krea_converged] = -float(NotConverged);
    } else {
        uspec[krea_converged] = 0.0f;
    }
    const double V = m_vIndex >= 0 ? x[std::size_t(m_vIndex)] : m_V;
    if (m_vIndex >= 0)
        uspec[krea_volume] = float(V);

    // The heat of reaction at the outlet.
    std::vector<double> F(static_cast<std::size_t>(ncr));
    for (int m = 0; m < ncr; ++m)
        F[std::size_t(m)] = std::exp(x[std::size_t(m)]);
    std::vector<float> out = outletOf(m_feed, F);
    std::vector<double> R;
    double q = 0.0;
    double Tq = T;
    (void)krea_rates(out, &Tq, m_P, R, q);
    // The outlet's temperature and its heat of reaction rest on these flashes.
    if (!tav::uop::outletFlashConverged(energyFlash != 0 ? energyFlash : s.phaseFlashStatus))
        return;
    krea_results(m_feed, out, T, m_P, q * V * 1e6, nsout);

    if (s.holdup) {
        const float volume = float(V);
        float filled = 1.0f - uspec[krea_holdup_empty_fraction];
        ProcessHoldups(unit, &volume, &filled);
        uspec[krea_holdup_empty_fraction] = std::max(0.0f, 1.0f - filled);
    }
}

} // namespace

namespace tav::kinetic {

void setPreviousStirredTank(StirredTankSolver solver)
{
    previousTank = solver;
}

void krea_results(
    const Feed& feed, std::vector<float>& out, double T, double P, double Qr, short finishSlots)
{
    State& s = state();
    const short mode = whole(uspec[krea_thermal_mode]);
    std::vector<float> K(200, 0.0f), species(200, 0.0f);
    float Ht = 0.0f, vf = 0.0f, dH = 0.0f;
    double total = 0.0;
    for (int j = 0; j < components(); ++j)
        total += out[std::size_t(j)];
    double Hout = 0.0, HigOut = 0.0;
    // An outlet that does not keep the feed's atoms (rates whose coefficients make or lose
    // them, or a solution that ran a reactant below nothing) is none to flash: the reactor
    // fails by the element it does not keep. A reactor that holds up its content (a dynamic
    // run's) keeps its atoms with its hold-up, and one whose solution failed before (a tank not
    // converged, rates not had) is judged by its own status.
    if (!tav::previousEngineRules() && Dynamics == 0 && !s.holdup && uspec[0] == 0.0f &&
        s.rateFailures == 0 &&
        tav::uop::failUnkeptAtoms("kinetic reactor", "its outlet does not keep its feed's atoms",
                                  feed.flows, out))
        return;
    if (total > 1e-10) {
        // A non-zero enthalpy asks the flash for the phase enthalpies.
        const short status = MDL_tpflash(out.data(), 1.0, T, P, sout->comp[0], sout->comp[1],
                                         &sout->flow[0], &sout->flow[1], &sout->enth[0],
                                         &sout->enth[1], &Ht, &vf, K.data(), &dH, species.data());
        if (!tav::uop::outletFlashConverged(status))
            return;
        Hout = Ht;
        HigOut = idealH(out, s.krea_Tref);
        // Rates declared in one phase are rates per volume of that phase: where the outlet at
        // the reactor's state has none of it (a liquid feed above its critical temperature, a
        // vapour one below its bubble point) there is no such volume, and the conversion of one
        // made up is no answer. The same of the reacting phase of two (parameter 3 at 2, the
        // liquid, or 3, the vapour): an all-vapour outlet has no liquid to react.
        const bool liquidReacts = s.krea_phase == 0 || s.krea_phase == 2;
        const bool noLiquid = liquidReacts && vf >= 0.9999f;
        const bool noVapour = (s.krea_phase == 1 || s.krea_phase == 3) && vf <= 1e-4f;
        if ((noLiquid || noVapour) && !tav::previousEngineRules() && Dynamics == 0 &&
            tav::uop::failDeclaredPhaseAbsent("kinetic reactor", s.unit, noLiquid,
                                              s.krea_phase >= 2, vf, T, P)) {
            uspec[0] = float(PhaseNotThere);
            return;
        }
    }
    // Rates that could not be had (message 4025) were taken as 0 where they failed: the outlet
    // solves other rates than the ones asked for, so the reactor fails (its outlets not
    // calculated) rather than warn; a failure found before it stays the unit's status.
    if (s.rateFailures > 0 && !(uspec[0] < 0.0f))
        uspec[0] = -float(RateSourceFailed);
    if (s.krea_phase < 2 && vf > 1e-4f && vf < 0.9999f && uspec[0] == 0.0f)
        uspec[0] = float(TwoPhases);
    if (s.krea_phase < 2 && total > 1e-10)
        (void)tav::uop::noteDeclaredPhaseAbsent("kinetic reactor", s.unit, s.krea_phase == 0, vf);
    uspec[krea_heat_of_reaction] = float(Qr);
    if (mode == 2)
        uspec[krea_duty] = 0.0f;
    else if (mode != 3)
        // The outlets less the inlets by the change of the amounts: beside a large inert the
        // rounding of the two totals is more than a trace reaction's heat.
        uspec[krea_duty] = tav::previousEngineRules() || feed.inlets < 1
                               ? float(Hout - (feed.H + HigOut - s.feedHig - Qr))
                               : float(tav::uop::outletsLessInlets(feed.flows, out, T, P, vf, Hout,
                                                                   feed.H, feed.inlets) -
                                       (HigOut - s.feedHig - Qr));
    if (tav::previousEngineRules()) {
        // The previous engine's reactor keeps no consistency results.
        endflash(finishSlots, T, P, vf, Hout);
        return;
    }
    // The heat a given heat of reaction adds beyond the components' heats of formation: a term
    // of the energy balance the report prints beside the duty, whatever its size (a threshold on
    // the feed's formation enthalpy hid a given heat's share beside a large flow). Without a
    // given heat (and rates whose heat is the built-in laws') a value within 1e-4 of the feed's
    // formation enthalpy is the round-off of the solution and its enthalpies.
    double D = HigOut - s.feedHig - Qr;
    if (!s.givenHeats && s.rateSource == 0 && s.feedHig != 0.0 && std::fabs(D / s.feedHig) < 1e-4)
        D = 0.0;
    uspec[krea_hr_consistency] = float(D);
    if ((s.krea_phase == 0 || s.krea_phase == 2) && total > 1e-10) {
        std::vector<float> f = feed.flows;
        // The job's own heats of vaporisation, the ones a given liquid heat was moved by.
        const double shift = modelLatentHeats(out.data(), s.krea_Tref, P) -
                             modelLatentHeats(f.data(), s.krea_Tref, P);
        uspec[krea_hr_liquid_basis] = float(Qr - shift);
    } else {
        uspec[krea_hr_liquid_basis] = 0.0f;
    }
    endflash(finishSlots, T, P, vf, Hout);
}

} // namespace tav::kinetic

void krea()
{
    if (!sinp || !sout || nsin < 1 || nsout < 1)
        return;
    State& s = state();
    s = State();
    const short unit = whole(uspec[krea_unit_id]);
    s.unit = unit;
    s.concBasis = whole(uspec[krea_conc_basis]);
    s.massBasis = s.concBasis == 2 ? 1 : 0;
    s.massUnit = whole(uspec[krea_mass_unit]);
    s.ppUnit = whole(uspec[krea_pp_unit]);
    s.fillsReactor = whole(uspec[krea_phase_fills_reactor]);
    // The previous engine's reactor has molar concentrations (or partial pressures), the
    // built-in rate laws alone and none of the later parameters, which its jobs may use for
    // other data: they are neither read nor written.
    const bool previous = tav::previousEngineRules();
    if (previous) {
        s.massBasis = 0;
        s.massUnit = 0;
        s.fillsReactor = 0;
        // Partial pressures in the case's pressure unit: parameter 42 is not the previous
        // engine's.
        s.ppUnit = 0;
    }
    jmu = whole(uspec[krea_mole_unit]);
    jau = whole(uspec[krea_energy_unit]);
    jvu = whole(uspec[krea_volume_unit]);
    jtm = whole(uspec[krea_time_unit]);
    if (s.massBasis)
        jmu = s.massUnit == 3 ? 2 : s.massUnit;
    if (uspec[krea_thermal_mode] <= 0.0f)
        uspec[krea_thermal_mode] = 1.0f;
    if (uspec[krea_reactor_type] < 1.0f)
        uspec[krea_reactor_type] = 1.0f;
    const short thermalMode = whole(uspec[krea_thermal_mode]);
    const short type = whole(uspec[krea_reactor_type]);
    const int requested = whole(uspec[krea_reaction_count]);

    {
        KineticTables tables;
        std::FILE* f = KVDIRfopen(unit, "U", "r");
        if (!f && tav::previousEngineRules()) {
            // The previous engine calculates nothing without its kinetic data file and goes on
            // with the run.
            Disp_Error_Message(ReactionFileMissing);
            uspec[0] = float(ReactionFileMissing);
            return;
        }
        if (!f && requested >= 1) {
            failSetUp(unit, "its reaction data file cannot be opened");
        } else if (requested > MaxColumnReactions) {
            if (f)
                std::fclose(f);
            failSetUp(unit, "it has more than 300 reactions");
        } else {
            char line[MaxInputLine + 1];
            if (f)
                (void)fgetline(f, line);
            nrx = short(std::max(0, f ? requested : 0));
            s.rateSource = previous ? short(0) : whole(uspec[krea_rate_source]);
            if (!previous)
                uspec[krea_spare_result] = 0.0f;
            const double energyFactor = double(htobtu(1.0, jau)) / double(pmol(1.0, jmu, 10.0));
            bool ok = tables.allocate(nrx);
            if (!ok)
                failSetUp(unit, "no memory for its reaction tables");
            s.krea_Tref = uspec[krea_reference_t] > 0.0f ? double(uspec[krea_reference_t]) : 536.67;
            if (ok && f)
                ok = readReactions(f, unit, energyFactor, thermalMode);
            if (f)
                std::fclose(f);
            // A reaction makes what it uses, atom for atom: one whose coefficients make or lose
            // atoms fails the reactor by the element, whatever else the feed carries and however
            // little it reacts (a small extent beside a large flow of the same element would
            // hide it from the outlet's balance).
            for (int r = 0; ok && !previous && r < nrx; ++r) {
                std::vector<double> nu(std::size_t(components()), 0.0);
                for (int c = 0; c < components(); ++c)
                    nu[std::size_t(c)] = double(xsto[r * nc + c]);
                const std::string unkept = tav::stoichiometryImbalance(nu);
                if (unkept.empty())
                    continue;
                const std::string text = "Error: kinetic reactor " + std::to_string(unit) +
                                         ": reaction " + std::to_string(r + 1) + " " + unkept +
                                         ": its stoichiometry does not keep its atoms; not "
                                         "calculated.";
                tav::host().printMessage(text);
                tav::noteRunWarning(text);
                uspec[0] = float(KineticAtomsNotKept);
                tav::uop::clearOutletSlots();
                Esc_Calc = 1;
                ok = false;
            }
            if (ok)
                if (const int r = bindUserFunctions(unit); r > 0) {
                    failSetUp(unit, "reaction " + std::to_string(r) +
                                        " has no rate function of the user-added library");
                    ok = false;
                }
            if (ok) {
                heatsOfReaction(energyFactor, false);
                buildReactingList();
                // The feeds join in the reactor (a tube's coolant, its second inlet in thermal
                // mode 5, keeps its own side): given no pressure it takes the lowest of those
                // that carry flow, which the run names, as no machine raises a lower feed.
                const bool coolantStream =
                    (type == 2 || type == 3) && nsin == 2 && thermalMode == 5;
                const int inlets = coolantStream ? 1 : std::min<int>(nsin, NumSlots);
                s.krea_Pin = uspec[krea_pressure] > 0.0f
                                 ? double(uspec[krea_pressure])
                                 : tav::uop::lowestFlowingFeedPressure(inlets);
                if (!(uspec[krea_pressure] > 0.0f))
                    tav::uop::noteFeedPressureUsed("Kinetic reactor " + std::to_string(unit),
                                                   krea_pressure, s.krea_Pin, {}, inlets);
                s.krea_P = s.krea_Pin;
                s.krea_T = uspec[krea_temperature] > 0.0f ? double(uspec[krea_temperature])
                                                          : double(sinp->temp[0]);
                s.krea_phase = whole(uspec[krea_reacting_phase]);

                Feed feed;
                feed.flows.assign(200, 0.0f);
                feed.inlets = inlets;
                for (int k = 0; k < inlets; ++k) {
                    feed.H += sinp->enth[k];
                    for (int j = 0; j < components(); ++j)
                        feed.flows[std::size_t(j)] += sinp->comp[k][j];
                }
                for (int j = 0; j < components(); ++j)
                    feed.total += feed.flows[std::size_t(j)];
                s.krea_feed_total = feed.total;
                s.krea_hin = feed.H;
                s.feedHig = idealH(feed.flows, s.krea_Tref);

                try {
                    const bool sized = whole(uspec[krea_size_for_conversion]) == 1;
                    bool tankFailed = false;
                    if (type == 1 || (type == 2 && sized && uspec[krea_volume] <= 0.0f)) {
                        if (tav::previousEngineRules() && previousTank)
                            previousTank(feed);
                        else
                            StirredTank(feed).solve();
                        // A tank whose outlet flash did not converge gives the tube no volume
                        // to start from: the unit keeps that failure.
                        tankFailed = type == 2 && tav::uop::outletFlashFailed();
                        if (type == 2 && !tankFailed) {
                            uspec[krea_volume] /= 3.0f;
                            uspec[0] = 0.0f;
                            if (!previous)
                                uspec[krea_converged] = 0.0f;
                        }
                    }
                    if ((type == 2 && !tankFailed) || type == 3)
                        krea_pfr(feed);
                } catch (const std::exception& e) {
                    Disp_Error_String(e.what());
                    Esc_Calc = 1;
                }
                // The outlets of a failed flash are cleared: they give the record no temperature.
                if (thermalMode >= 2 && !tav::uop::outletFlashFailed())
                    uspec[krea_temperature] = sout->temp[0];
            }
        }
    }

    // The mass balance over the reactor, and the components it ran out of.
    // A reactor that failed (not converged, not sized) keeps its own status: the mass balance
    // of an unfinished solution is its consequence, not its cause.
    const float failed = uspec[0] != float(TwoPhases) ? uspec[0] : 0.0f;
    // Outlets not calculated have no balance to check.
    if (Dynamics == 0 && uspec[0] != -float(ReactionFileMissing) &&
        !tav::uop::outletFlashFailed() && uspec[0] != -float(RateSourceFailed) &&
        chk_reac_masbal() != 0) {
        if (failed != 0.0f)
            uspec[0] = failed;
        double total = 0.0;
        std::vector<double> feed(std::size_t(components()), 0.0);
        for (int k = 0; k < std::min<int>(nsin, NumSlots); ++k)
            for (int j = 0; j < components(); ++j)
                feed[std::size_t(j)] += sinp->comp[k][j];
        for (double v : feed)
            total += v;
        for (int j = 0; j < components(); ++j)
            if (feed[std::size_t(j)] > 1e-6 * total && sout->comp[0][j] < 1e-10f) {
                char name[64] = {};
                Get_Compi_Name(short(j), name);
                char text[256];
                std::snprintf(text, sizeof text,
                              "Comp %s flow rate is negative.\nPlease check the kinetics for all "
                              "reactions which use this component as reactant.",
                              name);
                Ignore_Msg = 0;
                Disp_Error_String(text);
                Esc_Calc = 1;
            }
    }
    if (!previous)
        uspec[krea_spare_result] = 0.0f;
    // The rate workbook stays open through the reactor's calculation and closes at its end.
    if (s.rateSource == 1)
        UserFunClose(unit);
    s.rateType.clear();
    s.userFunction.clear();
}
