// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Profile input of the inside-out tower: the user's stage estimate file and the stage and
/// component efficiency files of the unit.
#include "columns/TowerWork.h"
#include "engine/casefiles.h"
#include "engine/props/Distillation.h"
#include "engine/thermo/JobComponents.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace tav::tower {

namespace {

/// The numbers of one line, its fields separated by blanks, commas, tabs or equal signs; a field
/// that is not a number ends the line.
std::vector<double> numbers(const std::string& line)
{
    std::vector<double> out;
    std::size_t at = 0;
    const auto separator = [](char c) {
        return c == ' ' || c == ',' || c == '\t' || c == '=' || c == '\r' || c == '\n';
    };
    while (at < line.size()) {
        while (at < line.size() && separator(line[at]))
            ++at;
        std::size_t end = at;
        while (end < line.size() && !separator(line[end]))
            ++end;
        if (end == at)
            break;
        double v = 0;
        const auto [ptr, ec] = std::from_chars(line.data() + at, line.data() + end, v);
        if (ec != std::errc() || ptr != line.data() + end)
            break;
        out.push_back(v);
        at = end;
    }
    return out;
}

/// The lines of a text file of the unit; empty when it cannot be opened.
std::vector<std::string> unitFileLines(int unit, const char* kind)
{
    std::vector<std::string> lines;
    std::FILE* f = KVDIRfopen(short(unit), kind, "r");
    if (!f)
        return lines;
    std::string line;
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(char(c));
        }
    }
    if (!line.empty())
        lines.push_back(line);
    std::fclose(f);
    return lines;
}

/// An efficiency column: unset ends 1, the rest on straight lines, 1 at the condenser and the
/// reboiler.
void completeEfficiencies(const TOWR_WK& w, std::vector<double>& e)
{
    if (e.front() <= 0.0)
        e.front() = 1.0;
    if (e.back() <= 0.0)
        e.back() = 1.0;
    completeProfile(e);
    if (w.cond)
        e.front() = 1.0;
    if (w.rb)
        e.back() = 1.0;
}

} // namespace

std::vector<std::vector<double>> unitFileNumbers(int unit, const char* kind)
{
    std::vector<std::vector<double>> out;
    for (const std::string& line : unitFileLines(unit, kind))
        out.push_back(numbers(line));
    return out;
}

void completeProfile(std::vector<double>& values)
{
    const std::size_t n = values.size();
    if (n < 2 || n > 500)
        return;
    std::vector<float> v(values.begin(), values.end());
    if (std::all_of(v.begin(), v.end(), [](float x) { return x == 0.0f; }))
        return;
    linx(v.data(), short(n));
    for (std::size_t k = 0; k < n; ++k)
        if (values[k] == 0.0)
            values[k] = v[k];
}

void towr_read_estimates(TOWR_WK& w)
{
    const int n = w.nstage;
    w.estT.assign(std::size_t(n), 0.0);
    w.estV.assign(std::size_t(n), 0.0);
    w.estL.assign(std::size_t(n), 0.0);
    w.estP.assign(std::size_t(n), 0.0);
    if (w.irelod < 2 || w.irelod > 5)
        return;
    std::vector<double> P(std::size_t(n), 0.0);
    for (const std::vector<double>& v : unitFileNumbers(w.unitId, "E")) {
        if (v.empty())
            continue;
        const int stage = int(v[0]);
        if (stage < 1 || stage > n || double(stage) != v[0])
            continue;
        const std::size_t j = std::size_t(stage - 1);
        if (v.size() > 1 && v[1] > 0.0)
            w.estT[j] = v[1];
        if (w.irelod >= 3 && v.size() > 2 && v[2] > 0.0)
            w.estV[j] = v[2];
        if (w.irelod >= 4 && v.size() > 3 && v[3] > 0.0)
            w.estL[j] = v[3];
        if (w.irelod >= 5 && v.size() > 4 && v[4] > 0.0)
            P[j] = v[4];
    }
    w.estP = P;
    if (std::any_of(P.begin(), P.end(), [](double x) { return x > 0.0; })) {
        completeProfile(P);
        w.p = P;
    }
}

void towr_read_efficiencies(TOWR_WK& w)
{
    const int n = w.nstage, c = w.nc;
    if (w.eff_opt == 1) {
        const std::vector<std::vector<double>> lines = unitFileNumbers(w.unitId, "OEFF");
        if (lines.empty())
            return;
        std::vector<double> e(std::size_t(n), 0.0);
        for (const std::vector<double>& v : lines) {
            if (v.size() < 2 || v[0] < 1 || v[0] > n || double(int(v[0])) != v[0])
                continue;
            e[std::size_t(int(v[0]) - 1)] = v[1];
        }
        completeEfficiencies(w, e);
        w.eff = e;
    } else if (w.eff_opt == 2) {
        std::vector<std::vector<double>> columns(std::size_t(c),
                                                 std::vector<double>(std::size_t(n), 0.0));
        for (const std::vector<double>& v : unitFileNumbers(w.unitId, "EFF")) {
            if (v.size() < 3 || v[0] < 1 || v[0] > n)
                continue;
            const int stage = int(v[0]), id = int(v[1]);
            for (int i = 0; i < c; ++i)
                if (idcom[i] == id && id != 0)
                    columns[std::size_t(i)][std::size_t(stage - 1)] = v[2];
        }
        w.effc.assign(std::size_t(n * c), 1.0);
        for (int i = 0; i < c; ++i) {
            completeEfficiencies(w, columns[std::size_t(i)]);
            for (int j = 0; j < n; ++j)
                w.at(w.effc, j, i) = columns[std::size_t(i)][std::size_t(j)];
        }
    }
}

void add_feed_increment(std::vector<double>& dV,
                        std::vector<double>& dL,
                        int n,
                        int stage,
                        double flow,
                        double vf,
                        bool addUp)
{
    if (stage < 1 || stage > n)
        return;
    const double vapour = -0.7 * vf * flow, liquid = (1.0 - vf) * flow;
    if (stage < n)
        dV[std::size_t(stage)] = addUp ? dV[std::size_t(stage)] + vapour : vapour;
    dL[std::size_t(stage - 1)] = addUp ? dL[std::size_t(stage - 1)] + liquid : liquid;
}

void march_initial_flows(FlowMarch& m,
                         std::vector<double>& dV,
                         std::vector<double>& dL,
                         std::vector<double>& V,
                         std::vector<double>& L)
{
    const int n = m.n;
    const double D = m.D;
    // Under the previous rules a flow already above 1e-5 (a re-loaded profile) is kept.
    const auto given = [&](double x) { return m.previousRules && x > 1e-5; };
    if (!given(V[0]))
        V[0] = m.totc ? 0.0 : D;
    // Vapour from the top down; a vapour that vanishes raises the reflux and restarts.
    const int vapourEnd = m.previousRules && n - 1 <= 1 ? 2 : n - 1;
    for (int restart = 0, j = 1; j < vapourEnd && j < int(V.size()); ++j) {
        if (given(V[std::size_t(j)]))
            continue;
        V[std::size_t(j)] = V[std::size_t(j - 1)] + dV[std::size_t(j)];
        if (j == 1 && m.cond)
            V[1] += m.R + (m.totc ? D : 0.0) + m.topExtra - m.firstFeedOnTop;
        if (V[std::size_t(j)] < 0.01 * D && restart < 4) {
            ++restart;
            m.R *= 1.3;
            for (int k = 1; k <= j; ++k) {
                double& d = dV[std::size_t(k)];
                d = d == 0.0 ? 0.05 * D : (d < 1e-5 ? 0.8 * d : d);
                V[std::size_t(k)] = 0.0;
            }
            j = 0;
        }
    }
    if (n > 1 && !given(V[std::size_t(n - 1)]))
        V[std::size_t(n - 1)] = V[std::size_t(n - 2)];
    for (int j = 1; j < n; ++j)
        V[std::size_t(j)] = std::max(V[std::size_t(j)], 0.0);
    if (!m.previousRules && m.totc && n == 2 && V[1] <= 0.0)
        V[1] = 1.2 * m.R;
    // Liquid from the top down, the same way.
    if (!given(L[0]))
        L[0] = m.cond ? m.R : dL[0];
    for (int restart = 0, j = 1; j < n - 1; ++j) {
        if (given(L[std::size_t(j)]))
            continue;
        L[std::size_t(j)] = L[std::size_t(j - 1)] + dL[std::size_t(j)];
        if (L[std::size_t(j)] < 0.01 * D && restart < 4) {
            ++restart;
            m.R *= 1.3;
            if (!m.previousRules)
                L[0] = m.cond ? m.R : dL[0];
            for (int k = 1; k <= j; ++k) {
                double& d = dL[std::size_t(k)];
                d = d == 0.0 ? 0.05 * D : (d < 1e-5 ? 0.8 * d : 1.1 * d);
                L[std::size_t(k)] = 0.0;
            }
            j = 0;
        }
    }
    if (n > 1)
        L[std::size_t(n - 1)] =
            L[std::size_t(n - 2)] + dL[std::size_t(n - 1)] - (m.rb ? V[std::size_t(n - 1)] : 0.0);
    for (int j = 1; j < n; ++j)
        if (L[std::size_t(j)] < 0.0)
            L[std::size_t(j)] = V[std::size_t(j)] / 12.0;
    if (m.previousRules && m.totc && n == 2 && V[1] <= 0.0)
        V[1] = 1.2 * L[0];
}

void towr_initial_flows(TOWR_WK& w, double D, double R)
{
    const int n = w.nstage;
    // Increments by 0-based stage: dV[s] belongs to the stage below an item on stage s (1-based),
    // dL[s - 1] to its own stage.
    std::vector<double> dV(std::size_t(n + 1), 0.0), dL(std::size_t(n + 1), 0.0);
    for (const Feed& f : w.feeds) {
        double v = std::clamp(f.fd_vf, 0.0, 1.0);
        for (const Heater& h : w.heaters)
            if (h.hc_stage == f.fd_stage)
                v = h.hc_duty >= 0.0 ? std::min(v + 0.5, 1.0) : std::max(v - 0.2, 0.0);
        add_feed_increment(dV, dL, n, f.fd_stage, f.fd_flow, v, false);
    }
    for (const SideDraw& d : w.draws) {
        const double rate = d.sd_rate > 0.0 ? d.sd_rate : 0.1 * w.tfmol;
        if (d.sd_phase == 2 || d.sd_stage == 1) {
            if (d.sd_stage < n)
                dV[std::size_t(d.sd_stage)] += rate;
        } else {
            dL[std::size_t(d.sd_stage - 1)] -= rate;
        }
    }
    std::fill(w.tfv.begin(), w.tfv.end(), 0.0);
    std::fill(w.tfl.begin(), w.tfl.end(), 0.0);
    FlowMarch m;
    m.n = n;
    m.cond = w.cond;
    m.totc = w.totc;
    m.rb = w.rb;
    m.D = D;
    m.R = R;
    m.firstFeedOnTop = w.feeds.front().fd_stage == 1 ? w.feeds.front().fd_flow : 0.0;
    march_initial_flows(m, dV, dL, w.tfv, w.tfl);
}

double stageEfficiency(const TOWR_WK& w, int j, int i)
{
    return w.effc.empty() ? w.eff[std::size_t(j)] : w.at(w.effc, j, i);
}

} // namespace tav::tower

namespace tav::tower {

void crude_initial_flows(TOWR_WK& w, double D, double R)
{
    const int M = w.mainBottom() + 1;
    std::vector<double>& V = w.tfv;
    std::vector<double>& L = w.tfl;
    std::fill(V.begin(), V.end(), 0.0);
    std::fill(L.begin(), L.end(), 0.0);
    const double small = 1e-3 * w.tfmol;
    // Vapour rising from the bottom: the main stripping steam, joined at each feed stage by the
    // feed's vapour and at each stripper's return stage by its vapour.
    double steamBottom = 0;
    for (const Feed& f : w.feeds)
        if (f.steam && f.fd_stage == M)
            steamBottom += f.fd_flow;
    std::vector<double> stripperSteam(w.strippers.size(), 0.0);
    for (std::size_t k = 0; k < w.strippers.size(); ++k) {
        for (const Feed& f : w.feeds)
            if (f.steam && f.fd_stage == w.strippers[k].bottom)
                stripperSteam[k] += f.fd_flow;
        if (!(w.strippers[k].st_vap > 0.0))
            w.strippers[k].st_vap = std::max(stripperSteam[k], small);
    }
    const int firstFeed = w.feeds.front().fd_stage;
    // Above the feed the vapour carries the reflux and the distillate; below it the boil-up of
    // a reboiler (that less the feed's vapour) or the stripping steam.
    const double above = (w.cond ? R + D : D) + w.fwtdec;
    double feedVapour = 0;
    for (const Feed& f : w.feeds)
        if (!f.steam)
            feedVapour += std::clamp(f.fd_vf, 0.0, 1.0) * f.fd_flow;
    const double below = w.rb ? std::max(above - feedVapour, small) : std::max(steamBottom, small);
    for (int j = M - 1; j >= 0; --j) {
        if (j == 0 && w.totc) {
            V[0] = 0.0;
            break;
        }
        double v = below;
        if (j + 1 < firstFeed) {
            v = std::max(above, small);
        } else {
            for (const Feed& f : w.feeds)
                if (!f.steam && f.fd_stage - 1 >= j)
                    v += std::clamp(f.fd_vf, 0.0, 1.0) * f.fd_flow;
            for (const Stripper& s : w.strippers)
                if (s.st_ret - 1 >= j)
                    v += s.st_vap;
        }
        V[std::size_t(j)] = v;
    }
    if (w.cond && !w.totc)
        V[0] = D;
    // Liquid from the stage balances, top down.
    for (int j = 0; j < M; ++j) {
        double in =
            (j > 0 ? L[std::size_t(j - 1)] : 0.0) + (j + 1 < M ? V[std::size_t(j + 1)] : 0.0);
        for (const Feed& f : w.feeds)
            if (f.fd_stage - 1 == j)
                in += f.fd_flow;
        for (const Stripper& s : w.strippers) {
            if (s.st_ret - 1 == j)
                in += s.st_vap;
            if (s.st_draw - 1 == j)
                in -= s.st_liq;
        }
        for (const SideDraw& d : w.draws)
            if (d.sd_stage - 1 == j)
                in -= d.sd_rate > 0.0 ? d.sd_rate : 0.0;
        double out = V[std::size_t(j)];
        if (j == 0 && w.totc)
            out += D;
        if (j == 0 && w.cond)
            L[0] = R;
        else
            L[std::size_t(j)] = std::max(in - out, small);
    }
    // Pumparounds circulate liquid between their stages.
    for (const Pumparound& p : w.pumps) {
        const double rate = p.pa_rate > 0.0 ? p.pa_rate : 0.2 * w.tfmol;
        for (int j = std::min(p.pa_ret, p.pa_draw) - 1; j < std::max(p.pa_ret, p.pa_draw) - 1; ++j)
            L[std::size_t(j)] += rate;
    }
    // Side strippers: the liquid drawn less the vapour returned plus the steam.
    for (std::size_t k = 0; k < w.strippers.size(); ++k) {
        Stripper& s = w.strippers[k];
        if (!(s.st_liq > 0.0))
            s.st_liq = 0.1 * w.tfmol;
        for (int j = s.top - 1; j < s.bottom; ++j) {
            L[std::size_t(j)] = std::max(s.st_liq + stripperSteam[k] - s.st_vap, small);
            V[std::size_t(j)] = j == s.top - 1 ? s.st_vap : std::max(stripperSteam[k], small);
        }
    }
}

} // namespace tav::tower
