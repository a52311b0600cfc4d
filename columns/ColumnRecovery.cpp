// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Target recovery of a failed distillation column.
#include "columns/ColumnRecovery.h"

#include "columns/Sqp.h"
#include "columns/crudetwr.h"
#include "columns/scdist.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/jobpaths.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/workset.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "services/internals/ColumnTargets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using tav::UnitType;

namespace {

/// Unit parameter positions of a column's targets and the values the recovery uses.
struct Positions
{
    int topMode, topValue, topFirst, topSecond;
    int bottomMode, bottomValue, bottomFirst, bottomSecond;
    int reload, distillate, reflux, boilupSwitch, refluxResult;
    std::array<int, 5> feeds; ///< the inlet slots whose parameter is positive are feeds
};

/// A column's positions: its targets and feed stages as the shared table gives them, and the
/// values the recovery uses.
Positions positionsOf(short type, int reload, int distillate, int reflux, int boilup, int result)
{
    const std::array<tav::TargetPositions, 2> t = tav::columnTargetPositions(type);
    return {t[0].mode,  t[0].value,           t[0].first, t[0].second, t[1].mode, t[1].value,
            t[1].first, t[1].second,          reload,     distillate,  reflux,    boilup,
            result,     tav::ColumnFeedStages};
}

const Positions TowerPositions = positionsOf(tav::unitCode(UnitType::Tower), 27, 42, 43, 8, 110);
/// The simultaneous-correction column: reload option 41, distillate and reflux estimates 26 and
/// 27, the reflux rate result 54; it has no boil-up switch (0: a bottoms rate with a relaxed
/// top).
const Positions ScdsPositions = positionsOf(tav::unitCode(UnitType::Scds), 41, 26, 27, 0, 54);

/// Target modes of the tower.
constexpr int RefluxRatioMode = 1; ///< top: reflux ratio
constexpr int BoilupRatioMode = 1; ///< bottom: boil-up ratio
constexpr int BottomRateMode = 4;  ///< bottom: bottoms molar rate

/// One run of the distillation tower or of the simultaneous-correction column.
void runTower()
{
    crudetwr(0);
}
void scdist_solve()
{
    scds_driver(0);
}

/// Tolerance, iteration limit and print level of the optimiser.
constexpr double Tolerance = 1e-8;
constexpr int IterationLimit = 200;
constexpr int PrintLevel = 3;
/// The optimum meets the targets when the sum of the squared deviations is below this.
constexpr double MetTolerance = 0.005;
/// The failed solution's reflux ratio above which the direct attempt is not made.
constexpr double HopelessReflux = 300.0;
/// Bounds of the ratios and of the bottoms rate (fractions of the feed).
constexpr double SmallestRatio = 0.01, LargestRatio = 1000.0;
constexpr double SmallestBottoms = 0.001, LargestBottoms = 0.999;

bool relaxedMode(int mode)
{
    return tav::relaxableTargetMode(mode);
}

/// One product target as given.
struct Target
{
    float mode = 0, value = 0, first = 0, second = 0;
};

class Recovery
{
public:
    Recovery(const Positions& p, void (*run)())
        : m_p(p)
        , m_run(run)
    {
        m_top = {uspec[p.topMode], uspec[p.topValue], uspec[p.topFirst], uspec[p.topSecond]};
        m_bottom = {uspec[p.bottomMode], uspec[p.bottomValue], uspec[p.bottomFirst],
                    uspec[p.bottomSecond]};
        m_reload = uspec[p.reload];
        m_topRelaxed = relaxedMode(int(m_top.mode));
        m_bottomRelaxed = relaxedMode(int(m_bottom.mode));
    }

    bool anyRelaxed() const { return m_topRelaxed || m_bottomRelaxed; }
    int variables() const { return int(m_topRelaxed) + int(m_bottomRelaxed); }

    /// The total feed and its component flows.
    void measureFeed()
    {
        const int n = std::clamp<int>(nc, 0, 200);
        m_feed.assign(std::size_t(n), 0.0);
        m_F = 0.0;
        for (std::size_t k = 0; k < m_p.feeds.size(); ++k) {
            if (!(uspec[m_p.feeds[k]] > 0.0f) || int(k) >= nsin)
                continue;
            for (int i = 0; i < n; ++i) {
                m_feed[std::size_t(i)] += sinp->comp[k][i];
                m_F += sinp->comp[k][i];
            }
        }
    }

    /// The starting values and the names of the variables.
    std::vector<double> start()
    {
        double D = uspec[m_p.distillate], L = uspec[m_p.reflux];
        if (m_top.mode == 0.0f)
            L = 0.001;
        const double B = D != 0.0 ? std::max(0.0, m_F - D) : 0.0;
        double R = 1.0, VB = 1.0;
        if (D > 0.0 && L > 0.0) {
            R = std::max(L / D, 0.1);
            VB = std::max((m_F + L) / (m_F - D) - 1.0, 0.1) + (m_top.mode == 0.0f ? 0.5 : 0.0);
        }
        std::vector<double> x;
        m_names.clear();
        if (m_topRelaxed) {
            x.push_back(R);
            m_names.emplace_back("Reflux Ratio");
            if (m_bottomRelaxed) {
                if (m_bottomAsBoilup()) {
                    x.push_back(VB);
                    m_names.emplace_back("V/B");
                } else {
                    x.push_back(B > 0.0 ? B : m_F / 2.0);
                    m_names.emplace_back("Bottom Rate");
                }
            }
        } else {
            x.push_back(VB);
            m_names.emplace_back("V/B");
        }
        return x;
    }

    /// Sets the relaxed targets from the variables, runs the column and returns the sum of the
    /// squared deviations of the given targets; c receives the bounds as constraints (>= 0).
    double spec_recovery_objective(const double* x, double* c)
    {
        int v = 0;
        if (m_topRelaxed) {
            uspec[m_p.topMode] = float(RefluxRatioMode);
            uspec[m_p.topValue] = float(std::max(x[v], SmallestRatio));
            ratioBounds(x[v], c + 2 * v);
            ++v;
        }
        if (m_bottomRelaxed) {
            if (m_topRelaxed && !m_bottomAsBoilup()) {
                uspec[m_p.bottomMode] = float(BottomRateMode);
                uspec[m_p.bottomValue] =
                    float(std::clamp(x[v], SmallestBottoms * m_F, LargestBottoms * m_F));
                c[2 * v] = x[v] - SmallestBottoms * m_F;
                c[2 * v + 1] = LargestBottoms * m_F - x[v];
            } else {
                uspec[m_p.bottomMode] = float(BoilupRatioMode);
                uspec[m_p.bottomValue] = float(std::max(x[v], SmallestRatio));
                ratioBounds(x[v], c + 2 * v);
            }
        }
        m_used.clear();
        if (m_topRelaxed)
            m_used.push_back(uspec[m_p.topValue]);
        if (m_bottomRelaxed)
            m_used.push_back(uspec[m_p.bottomValue]);
        runColumn();
        uspec[m_p.reload] = uspec[0] >= 0.0f ? 1.0f : 0.0f;
        const double top = deviation(m_top, 0), bottom = deviation(m_bottom, 1);
        return top * top + bottom * bottom;
    }

    /// The optimiser's evaluation: the objective, and its derivatives by differences.
    void spec_recovery_gradients(int n,
                                 int m,
                                 int request,
                                 const double* x,
                                 double& f,
                                 double* g,
                                 double* c,
                                 double* a,
                                 int lda,
                                 int& status,
                                 double* hdiag)
    {
        if (iesc() != 0 || Esc_Calc != 0) {
            status = -1;
            return;
        }
        if (request != 2)
            f = spec_recovery_objective(x, c);
        if (request == 1)
            return;
        std::vector<double> xp(x, x + n), cp(std::size_t(m), 0.0), cm(std::size_t(m), 0.0);
        for (int j = 0; j < n; ++j) {
            const double d = std::max(0.005 * std::fabs(x[j]), 0.000001);
            xp.assign(x, x + n);
            xp[std::size_t(j)] = x[j] + d;
            const double fp = spec_recovery_objective(xp.data(), cp.data());
            for (int i = 0; i < m; ++i)
                a[std::size_t(i) * std::size_t(lda) + std::size_t(j)] =
                    (cp[std::size_t(i)] - c[i]) / d;
            if (request == 3) {
                xp[std::size_t(j)] = x[j] - d;
                const double fm = spec_recovery_objective(xp.data(), cm.data());
                g[j] = (fp - fm) / (2.0 * d);
                hdiag[j] = (fp + fm - 2.0 * f) / (d * d);
            } else {
                g[j] = (fp - f) / d;
            }
        }
    }

    /// Puts the given targets back into the unit parameters.
    void restoreTargets()
    {
        uspec[m_p.topMode] = m_top.mode;
        uspec[m_p.topValue] = m_top.value;
        uspec[m_p.topFirst] = m_top.first;
        uspec[m_p.topSecond] = m_top.second;
        uspec[m_p.bottomMode] = m_bottom.mode;
        uspec[m_p.bottomValue] = m_bottom.value;
        uspec[m_p.bottomFirst] = m_bottom.first;
        uspec[m_p.bottomSecond] = m_bottom.second;
    }
    void restoreReload() { uspec[m_p.reload] = m_reload; }
    void setReload(float v) { uspec[m_p.reload] = v; }

    /// The column's own run.
    void runColumn() const { m_run(); }

    const std::vector<std::string>& names() const { return m_names; }

    /// What the run's warnings say of a column whose results are those of relaxed targets (the
    /// last run's): each given target with the value the column reached, and the variables used
    /// in their place (internal units).
    std::string relaxedSummary() const
    {
        const std::vector<double>& x = m_used;
        std::string text = "Warning: column " + std::to_string(int(uspec[1])) +
                           ": its targets are not met, the results are those of relaxed targets:";
        const auto number = [](double v) {
            char b[40];
            std::snprintf(b, sizeof b, "%.6g", v);
            return std::string(b);
        };
        const char* sides[2] = {"top", "bottom"};
        const Target* targets[2] = {&m_top, &m_bottom};
        for (int slot = 0; slot < 2; ++slot) {
            const Target& t = *targets[slot];
            if (!relaxedMode(int(t.mode)))
                continue;
            text += std::string(" the ") + sides[slot] + " target (mode " +
                    std::to_string(int(t.mode)) + ") relaxed, " + number(t.value) + " asked -> " +
                    number(reached(t, slot)) + " reached;";
        }
        text += " used in their place:";
        for (std::size_t j = 0; j < m_names.size() && j < x.size(); ++j)
            text += std::string(j ? "," : "") + " " + m_names[j] + " " + number(x[j]);
        return text + ".";
    }

    /// The value of a relaxed target that the column's last run reached.
    double reached(const Target& t, int slot) const
    {
        const double d = deviation(t, slot);
        switch (int(t.mode)) {
        case 6:
        case 7:
        case 9:
        case 12:
            // The deviation is the value reached less the target.
            return double(t.value) + d;
        default:
            // The deviation is 1 less the quotient of the value reached and the target.
            return double(t.value) * (1.0 - d);
        }
    }

private:
    bool m_bottomAsBoilup() const { return m_p.boilupSwitch > 0 && uspec[m_p.boilupSwitch] > 0.0f; }

    static void ratioBounds(double x, double* c)
    {
        c[0] = x - SmallestRatio;
        c[1] = LargestRatio - x;
    }

    /// The deviation term of a relaxed target on outlet slot `slot` (0 top, 1 bottom).
    double deviation(const Target& t, int slot) const
    {
        const int mode = int(t.mode);
        if (!relaxedMode(mode) || slot >= nsout)
            return 0.0;
        const double value = t.value;
        const double reached =
            tav::targetReached({mode, value, int(t.first), int(t.second)}, sout->comp[slot],
                               sout->flow[slot], sout->temp[slot], m_feed, m_F);
        const auto ratio = [](double a, double b) { return b != 0.0 ? a / b : 0.0; };
        switch (mode) {
        case 6:
        case 7:
        case 9:
        case 12:
            return reached - value;
        case 8:
            return 1.0 - ratio(sout->flow[slot], value * m_F);
        default:
            return 1.0 - ratio(reached, value);
        }
    }

    Positions m_p;
    void (*m_run)();
    Target m_top, m_bottom;
    float m_reload = 0;
    bool m_topRelaxed = false, m_bottomRelaxed = false;
    double m_F = 0;
    std::vector<double> m_feed;
    std::vector<std::string> m_names;
    std::vector<double> m_used; ///< the relaxed variables of the last run, as set
};

/// Writes the optimisation's summary to the report.
void report(const std::vector<std::string>& names,
            const std::vector<double>& initial,
            const std::vector<double>& final,
            double f0,
            double f,
            int iterations)
{
    DLL_dspmsg("\n");
    DLL_dspmsg("Regressed Variables:");
    DLL_dspmsg("\n\n");
    DLL_dspmsg("                               Initial Value    Final Value ");
    DLL_dspmsg("\n");
    for (std::size_t j = 0; j < names.size(); ++j) {
        DLL_dspmsg("%-20s X[%3d] =%15.6e  %15.6e", names[j].c_str(), int(j), initial[j], final[j]);
        DLL_dspmsg("\n");
    }
    DLL_dspmsg("\n");
    DLL_dspmsg("Objective Function             Initial Value    Final Value");
    DLL_dspmsg("\n");
    DLL_dspmsg("                             %15.6e  %15.6e", f0, f);
    DLL_dspmsg("\n");
    DLL_dspmsg("No. of SQP iterations = %d ", iterations);
    DLL_dspmsg("\n");
}

} // namespace

short column_spec_recovery(short type)
{
    if ((type != UnitType::Tower && type != UnitType::Scds) || !sinp || !sout)
        return 1;
    const short savedEsc = Esc_Calc;
    Esc_Calc = 0;
    const Positions& positions = type == UnitType::Tower ? TowerPositions : ScdsPositions;
    Recovery r(positions, type == UnitType::Tower ? runTower : scdist_solve);
    const auto finish = [&](std::FILE* log) {
        if (log)
            tav::closeWrittenFile(log);
        Esc_Calc = short(savedEsc != 0 || Esc_Calc != 0);
    };
    if (!r.anyRelaxed()) {
        finish(nullptr);
        return 1;
    }
    uspec[0] = 0.0f;
    r.measureFeed();
    std::FILE* log = tav::openFileToWrite(Get_Job_File("$VQXOPT.TXT"), "w");

    std::vector<double> x = r.start();
    const std::vector<double> initial = x;
    const int n = int(x.size()), m = 2 * n;
    std::vector<double> c(std::size_t(m), 0.0);

    // The direct attempt: one run at the starting values, then the given targets from its
    // profile.
    const bool direct = !(double(uspec[positions.refluxResult]) > HopelessReflux);
    if (direct) {
        (void)r.spec_recovery_objective(x.data(), c.data());
        if (uspec[0] >= 0.0f) {
            r.restoreTargets();
            uspec[0] = 0.0f;
            r.setReload(1.0f);
            r.runColumn();
            if (uspec[0] >= 0.0f) {
                r.restoreReload();
                finish(log);
                return 1;
            }
        }
        r.setReload(0.0f);
    }

    Esc_Calc = 0;
    const int lda = n + 1;
    std::vector<double> g(std::size_t(n), 0.0), a(std::size_t(m) * std::size_t(lda), 0.0),
        lambda(std::size_t(m), 0.0);
    double f = 0.0, f0 = 0.0;
    int status = 0, iterations = 0;
    const SqpEvaluation evaluation = [&r](int nn, int mm, int request, const double* xx, double& ff,
                                          double* gg, double* cc, double* aa, int ll, int& st,
                                          double* hd) {
        r.spec_recovery_gradients(nn, mm, request, xx, ff, gg, cc, aa, ll, st, hd);
    };
    sqp_solve(evaluation, n, m, 0, x.data(), f, g.data(), c.data(), a.data(), lda, lambda.data(),
              Tolerance, PrintLevel, log, IterationLimit, status, iterations, f0);
    report(r.names(), initial, x, f0, f, iterations);

    r.restoreTargets();
    r.restoreReload();
    if (uspec[0] < 0.0f) {
        finish(log);
        return 1;
    }
    if (std::fabs(f) < MetTolerance && direct) {
        uspec[0] = 0.0f;
        r.setReload(1.0f);
        r.runColumn();
        r.restoreReload();
        if (uspec[0] >= 0.0f) {
            finish(log);
            return 1;
        }
    }
    // The results stay those of the optimum's relaxed targets.
    Esc_Calc = 0;
    r.setReload(0.0f);
    (void)r.spec_recovery_objective(x.data(), c.data());
    r.restoreTargets();
    r.restoreReload();
    if (uspec[0] >= 0.0f) {
        prnmsg(RelaxedTargets);
        uspec[0] = float(RelaxedTargets);
        // The unit record keeps the given targets; the run's warnings name those used.
        tav::noteRunWarning(r.relaxedSummary());
    }
    finish(log);
    return 1;
}
