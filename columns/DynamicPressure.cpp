// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic columns' pressure profile at the start of a step and the top-pressure iteration.
#include "columns/DynamicPressure.h"

#include "engine/EngineMessages.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/props/Distillation.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "services/internals/ColumnTrayHydraulics.h"
#include "services/internals/PackColumnHydraulics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using tav::UnitType;

namespace {

/// Profile option that takes the shape of the unit's profile file.
constexpr int ProfileFromFile = 5;
/// Most iterations of the top pressure.
constexpr int MaxIterations = 30;
/// Relative move of the top pressure for the slope.
constexpr double SlopeMove = 0.001;
/// Largest Newton step, relative to the top pressure at the start of the iteration.
constexpr double MaxStep = 0.05;
/// Smallest step fraction of the step halving.
constexpr double MinFraction = 0.05;

/// Fills the zero entries of p between the given ones over the stage index.
void interpolate(std::vector<double>& p)
{
    if (p.size() < 2)
        return;
    std::vector<float> f(p.begin(), p.end());
    linx(f.data(), short(std::min<std::size_t>(f.size(), 500)));
    std::copy(f.begin(), f.end(), p.begin());
}

/// The drops and the option of the unit type: {option, first drop, second drop}.
struct ProfileInput
{
    int option = 0;
    double first = 0.0, second = 0.0;
};

ProfileInput profileInput(short unit_type)
{
    if (unit_type == ScdsColumnType)
        return {int(uspec[41]), uspec[24], uspec[25]};
    if (unit_type == TowerType)
        return {int(uspec[27]), uspec[13], uspec[14]};
    return {};
}

/// The profile file's pressures moved to the top pressure; false when it cannot be opened.
bool profileFromFile(short id, double top, std::vector<double>& p)
{
    std::FILE* f = KVDIRfopen(id, "E", "r");
    if (!f)
        return false;
    const int n = int(p.size());
    double offset = 0.0;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        int stage = 0;
        float T = 0, V = 0, L = 0, P = 0;
        if (std::sscanf(line, "%d %f %f %f %f", &stage, &T, &V, &L, &P) < 1)
            continue;
        if (stage < 1 || stage > n)
            continue;
        if (stage == 1)
            offset = top - P;
        p[std::size_t(stage - 1)] = P + offset;
    }
    tav::closeWrittenFile(f);
    return true;
}

void shift(std::vector<double>& p, const std::vector<double>& base, double d)
{
    for (std::size_t j = 0; j < p.size(); ++j)
        p[j] = base[j] + d;
}

} // namespace

void build_initial_pressure_profile(
    short unit_type, double top_pressure, short id, short cond, std::vector<double>& p)
{
    if (top_pressure <= 0.0 || p.empty())
        return;
    const std::size_t last = p.size() - 1;
    std::fill(p.begin(), p.end(), 0.0);
    const ProfileInput in = profileInput(unit_type);
    const bool fromFile = in.option == ProfileFromFile && profileFromFile(id, top_pressure, p);
    if (!fromFile) {
        p[0] = top_pressure;
        if (last >= 1) {
            // The file option without its file falls back to the drops of a column with a
            // condenser.
            if (cond || in.option == ProfileFromFile) {
                p[1] = p[0] + in.first;
                if (last > 1)
                    p[last] = p[1] + in.second;
            } else
                p[last] = p[0] + in.second;
        }
    }
    interpolate(p);
    short settled = 0;
    if (uspec[194] > 0.0f && UpdateColumnPressureProfile(id, top_pressure, &settled, p))
        interpolate(p);
}

short UpdateColumnPressureProfile(short id,
                                  double top_pressure,
                                  short* settled,
                                  std::vector<double>& p)
{
    *settled = 0;
    std::FILE* f = KVDIRfopen(id, "PP", "r");
    if (!f)
        return 0;
    std::vector<std::pair<int, double>> given;
    double offset = 0.0;
    int stage = 0;
    float P = 0.0f;
    while (std::fscanf(f, "%d %e", &stage, &P) == 2) {
        if (stage < 1 || stage > int(p.size()) || !(P > 0.0f))
            continue;
        if (stage == 1)
            offset = top_pressure - P;
        given.emplace_back(stage - 1, P);
    }
    tav::closeWrittenFile(f);
    if (given.empty())
        return 0;
    double change = 0.0;
    // Every stage pressure but the top one is cleared; the top stays unless the file lists it.
    std::vector<double> next(p.size(), 0.0);
    next[0] = p[0];
    for (auto [j, pressure] : given) {
        next[std::size_t(j)] = pressure + offset;
        const double old = p[std::size_t(j)];
        change += old > 0.0 ? std::abs(next[std::size_t(j)] - old) / old : 1.0;
    }
    *settled = change / double(given.size()) < 0.1 * ptol ? 1 : 0;
    p = next;
    return 1;
}

TopSweep dcolm_iterate_top_pressure(const TopPressureIteration& how, std::vector<double>& p)
{
    TopSweep accepted;
    if (p.empty() || !how.sweep)
        return accepted;
    if (how.network) {
        const int topParam = how.unit_type == ScdsColumnType ? 34
                             : how.unit_type == TowerType    ? 12
                                                             : 59;
        const std::vector<double> base = p;
        shift(p, base, double(uspec[topParam]) - base[0]);
        accepted = how.sweep(p);
        const double value = how.total_condenser        ? 10.0 * accepted.r
                             : how.top_vapour_mass_rate ? how.top_vapour_mass_rate()
                                                        : 0.0;
        uspec[how.unit_type == ScdsColumnType ? 195 : 197] = float(value);
        return accepted;
    }
    if (how.startup)
        DLL_dspmsg("Enter Pstart\n");
    const double pInitial = p[0];
    const double startTol = (how.startup ? 0.01 : 0.1) * ptol;
    double lastQr = 0.0;
    const auto evaluate = [&](const std::vector<double>& at) {
        const TopSweep s = how.sweep(at);
        lastQr = s.Qr;
        return s;
    };
    int k = 0;
    for (; k < MaxIterations; ++k) {
        if (k == 0) {
            accepted = evaluate(p);
            if (!how.iterate)
                break;
        }
        if (how.startup)
            DLL_dspmsg("iter = %d P_top = %g  err = %g\n", k, p[0], accepted.r);
        if (std::abs(accepted.r) < startTol)
            break;
        const std::vector<double> base = p;
        const double dP = (how.startup ? SlopeMove : -SlopeMove) * base[0];
        shift(p, base, dP);
        const double slope = (evaluate(p).r - accepted.r) / dP;
        if (slope == 0.0) {
            // The residual does not depend on the pressure: the profile stays where it was.
            DLL_dspmsg("Error pslope\n");
            p = base;
            break;
        }
        const double bound = MaxStep * base[0];
        const double d = std::clamp(-accepted.r / slope, -bound, bound);
        bool converged = false;
        for (double alpha = 1.0;; alpha *= 0.5) {
            shift(p, base, alpha * d);
            const TopSweep trial = evaluate(p);
            if (how.startup)
                DLL_dspmsg("iter = %d P_top = %g  err_new = %g\n", k, p[0], trial.r);
            if (std::abs(d) / p[0] < 0.1 * ptol && std::abs(trial.r) < 0.001) {
                accepted = trial;
                converged = true;
                break;
            }
            if ((std::abs(trial.r) <= std::abs(accepted.r) && std::abs(trial.r - 1.0) >= 1e-6) ||
                alpha <= MinFraction) {
                accepted = trial;
                break;
            }
        }
        if (converged)
            break;
    }
    DLL_dspmsg("Iter = %d P_initial = %g, P_final = %g err = %g\n", k, pInitial, p[0], accepted.r);
    accepted.Qr = lastQr;
    return accepted;
}

short GenerateColmPPFile(short unit)
{
    EBUFFER e;
    if (unit < 1 || Get_Unit_Rec(&e, unit) != 0)
        return 1;
    const int n = int(e.params[tav::ColumnNumberOfStages]);
    const float option = e.params[tav::ColumnPressureProfileOption];
    if (!(option > 1.0f) || n < 1)
        return 1;
    std::vector<float> holdup(std::size_t(n), 0.0f), pressure(std::size_t(n), 0.0f),
        flood(std::size_t(n), 0.0f);
    const short status =
        option == 2.0f ? TrayColumnHydraulics(unit, holdup.data(), pressure.data(), flood.data())
                       : PackColumnHydraulics(unit, holdup.data(), pressure.data(), flood.data());
    if (status != 0)
        return status;
    std::vector<short> stages(static_cast<std::size_t>(n), 0);
    for (int k = 0; k < n; ++k)
        stages[std::size_t(k)] = short(k + 1);
    return CreateColumnPressureProfile(unit, short(n), stages.data(), pressure.data());
}
