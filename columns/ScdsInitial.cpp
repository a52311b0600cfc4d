// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The starting profile of the simultaneous-correction column: pressures, temperatures and
/// efficiencies from the unit parameters, the scales of the energy and equilibrium equations,
/// the stored profile (reload option 1) or the estimate file and a flow profile from the feeds,
/// the efficiency files, the tolerance, and the component flows from passes of component
/// balances on the present temperatures and total flows.
#include "columns/DynamicPressure.h"
#include "columns/ScdsWork.h"
#include "columns/TowerWork.h"
#include "columns/crudetwr.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/vpflash.h"
#include "engine/jobstate.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "services/network/PassFlags.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace tav::scds {

namespace {

double param(int k)
{
    return uspec[k];
}

/// The stored profile "P" of the unit: per stage T, P, efficiency, vapour and liquid flows.
/// False (nothing changed) when it is missing, of another size, or has a dry or empty stage.
bool Reload_Column_Profile(SCDS_WK& w)
{
    std::FILE* f = KVDIRfopen(short(w.unitId), "P", "rb");
    if (f == nullptr)
        return false;
    const int n = w.nstage, c = w.nc;
    std::vector<float> rec(std::size_t(3 + 2 * c));
    std::vector<float> all;
    for (int j = 0; j < n; ++j) {
        if (std::fread(rec.data(), sizeof(float), rec.size(), f) != rec.size()) {
            std::fclose(f);
            return false;
        }
        all.insert(all.end(), rec.begin(), rec.end());
    }
    const bool longer = std::fread(rec.data(), sizeof(float), 1, f) == 1;
    std::fclose(f);
    if (longer)
        return false;
    SCDS_WK r = w;
    for (int j = 0; j < n; ++j) {
        const float* s = all.data() + std::size_t(j) * rec.size();
        r.t[std::size_t(j)] = s[0];
        for (int i = 0; i < c; ++i) {
            r.v(j, i) = std::max(double(s[3 + i]), 1e-20);
            r.l(j, i) = std::max(double(s[3 + c + i]), 1e-20);
        }
    }
    r.totals();
    for (int j = 0; j < n; ++j) {
        const double V = r.tfv[std::size_t(j)], L = r.tfl[std::size_t(j)];
        if (!(r.t[std::size_t(j)] > 0.0) || V + L <= 1e-20)
            return false;
        const double vf = V / (V + L);
        if (vf > 0.99999 || vf < 1e-12)
            return false;
    }
    // The stored pressures stand only when they are the present ones.
    w.t = r.t;
    w.fv = r.fv;
    w.fl = r.fl;
    w.totals();
    return true;
}

/// Total vapour and liquid flows from the feeds, the side draws, the distillate and the reflux
/// with constant molar overflow, stage by stage from the top.
void scd_flow_profile(SCDS_WK& w)
{
    const int n = w.nstage;
    std::vector<double> feedL(std::size_t(n), 0.0), feedV(std::size_t(n), 0.0),
        drawL(std::size_t(n), 0.0), drawV(std::size_t(n), 0.0);
    for (const Feed& f : w.feeds) {
        const double vf = std::clamp(f.vf, 0.0, 1.0);
        feedV[std::size_t(f.stage - 1)] += vf * f.flow;
        feedL[std::size_t(f.stage - 1)] += (1.0 - vf) * f.flow;
    }
    double drawn = 0;
    for (const Draw& d : w.draws) {
        (d.phase == 2 ? drawV : drawL)[std::size_t(d.stage - 1)] += d.rate;
        drawn += d.rate;
    }
    const double floor = 1e-3 * w.tfmol;
    std::vector<double>& V = w.tfv;
    std::vector<double>& L = w.tfl;
    if (w.cond) {
        V[0] = w.fdist;
        L[0] = w.freflx;
    } else {
        V[0] = w.fdist;
        L[0] = feedL[0];
    }
    // A draw from the decanter leaves from the condensed liquid before the reflux returns.
    if (w.decanterDraw)
        L[0] += drawL[0];
    double vapourUp = V[0] + (w.cond ? L[0] : L[0] - feedL[0]) - feedV[0] + drawV[0];
    for (int j = 1; j < n; ++j) {
        L[std::size_t(j)] = L[std::size_t(j - 1)] + feedL[std::size_t(j)] - drawL[std::size_t(j)];
        if (j == 1 && w.decanterDraw)
            L[1] -= drawL[0];
        V[std::size_t(j)] = vapourUp;
        vapourUp = vapourUp - feedV[std::size_t(j)] + drawV[std::size_t(j)];
    }
    // The bottom stage passes on what is left of the feed.
    const double bottoms = w.tfmol - w.fdist - drawn;
    if (w.rb && bottoms > 0.0)
        L[std::size_t(n - 1)] = bottoms;
    for (int j = 0; j < n; ++j) {
        V[std::size_t(j)] = std::max(V[std::size_t(j)], floor);
        L[std::size_t(j)] = std::max(L[std::size_t(j)], floor);
    }
}

std::vector<float> fractions(const SCDS_WK& w, const std::vector<double>& a, int j)
{
    std::vector<float> z(200, 0.0f);
    double s = 0;
    for (int i = 0; i < w.nc; ++i)
        s += a[std::size_t(j * w.nc + i)];
    for (int i = 0; i < w.nc; ++i)
        z[std::size_t(i)] = s > 0.0 ? float(a[std::size_t(j * w.nc + i)] / s) : 0.0f;
    return z;
}

} // namespace

bool solve_tridiagonal(int n, std::vector<double>& b, std::vector<double> c, std::vector<double>& d)
{
    if (n < 1 || std::fabs(b[0]) < 1e-15)
        return false;
    if (n == 1) {
        d[0] = std::max(d[0] / b[0], 0.0);
        return true;
    }
    c[0] /= b[0];
    d[0] /= b[0];
    for (int i = 1; i < n - 1; ++i) {
        const std::size_t k = std::size_t(i);
        b[k] += c[k - 1];
        if (std::fabs(b[k]) < 1e-15)
            return false;
        d[k] = (d[k] + d[k - 1]) / b[k];
        c[k] /= b[k];
    }
    const std::size_t last = std::size_t(n - 1);
    const double bl = b[last] + c[last - 1];
    if (std::fabs(bl) < 1e-15)
        return false;
    d[last] = std::max((d[last] + d[last - 1]) / bl, 0.0);
    for (int i = n - 2; i >= 0; --i)
        d[std::size_t(i)] -= c[std::size_t(i)] * d[std::size_t(i + 1)];
    return true;
}

double side_draw_factor(const SCDS_WK& w, const Draw& d)
{
    const int j = d.stage - 1;
    const bool vapour = d.phase == 2;
    const double flow = vapour ? w.tfv[std::size_t(j)] : w.tfl[std::size_t(j)];
    double f = 1.0;
    if (d.kind == 1) {
        f = d.target + 1.0;
    } else if (d.kind == 3) {
        // A mass rate over the mass flow of the phase passed on.
        double mass = 0;
        for (int i = 0; i < w.nc; ++i)
            mass += (vapour ? w.v(j, i) : w.l(j, i)) * (cmp[i] ? double(cmp[i]->mw) : 0.0);
        if (mass > 0.0)
            f = d.target / mass + 1.0;
    } else if (flow > 0.0) {
        f = d.rate / flow + 1.0;
    }
    // A fixed amount beside a ratio or mass draw (a molar draw's rate carries its own).
    if (d.kind != 2 && d.held != 0.0 && flow > 0.0)
        f += d.held / flow;
    return f;
}

void scds_stage_draws(const SCDS_WK& w, int j, double& pv, double& ql)
{
    pv = ql = 1.0;
    for (const Draw& d : w.draws) {
        if (d.stage != j + 1 || (w.decanterDraw && &d == &w.draws.front()))
            continue;
        (d.phase == 2 ? pv : ql) = side_draw_factor(w, d);
    }
}

namespace {

/// The extractor's first estimate: the liquid-liquid split of its whole feed at the top
/// temperature, started from its solvent (the rising liquid) and its feed (the descending one)
/// in the shares of their flows;
/// every stage takes the two liquids' compositions at its total flows. A split that does not
/// form two liquids starts each stage from most of the feed descending and most of the solvent
/// rising.
void extractorFirstEstimate(SCDS_WK& w)
{
    const int n = w.nstage, c = w.nc;
    // The descending liquid is the first feed above the bottom stage, the rising one the first
    // feed on it (in inlet order when neither is there).
    const Feed* down = nullptr;
    const Feed* up = nullptr;
    for (const Feed& f : w.feeds) {
        if (f.stage == n && !up)
            up = &f;
        else if (f.stage != n && !down)
            down = &f;
    }
    const Feed& f1 = down ? *down : w.feeds[0];
    const Feed& f2 = up ? *up : w.feeds[1];
    std::vector<float> z(200, 0.0f), x1(200, 0.0f), x2(200, 0.0f);
    for (int i = 0; i < c; ++i) {
        z[std::size_t(i)] = float(w.feedComp[std::size_t(i)] / w.tfmol);
        x1[std::size_t(i)] = float(f1.comp[std::size_t(i)] / std::max(f1.flow, 1e-20));
        x2[std::size_t(i)] = float(f2.comp[std::size_t(i)] / std::max(f2.flow, 1e-20));
    }
    // The split starts at the solvent's share of the feed (a start at 0 stays there).
    float split = float(f2.flow / w.tfmol);
    lleflsh(z.data(), w.t[0], x2.data(), x1.data(), &split);
    const bool twoLiquids = split >= 0.001f && split <= 0.999f;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < c; ++i) {
            const std::size_t k = std::size_t(i);
            if (twoLiquids) {
                w.v(j, i) = w.tfv[std::size_t(j)] * x2[k];
                w.l(j, i) = w.tfl[std::size_t(j)] * x1[k];
            } else {
                w.v(j, i) = 0.75 * f2.comp[k] + 0.01 * f1.comp[k];
                w.l(j, i) = 0.99 * f1.comp[k] + 0.25 * f2.comp[k];
            }
        }
}

} // namespace

bool estimate_stage_flows(SCDS_WK& w, int pass)
{
    const int n = w.nstage, c = w.nc;
    if (w.iextr && pass == 1) {
        extractorFirstEstimate(w);
        for (double& x : w.fv)
            x = std::max(x, 1e-15);
        for (double& x : w.fl)
            x = std::max(x, 1e-15);
        w.totals();
        return true;
    }
    std::vector<double> K(std::size_t(n * c), 1.0), S(std::size_t(n), 0.0),
        pv(static_cast<std::size_t>(n)), ql(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) {
        std::vector<float> k(200, 1.0f);
        const double T = w.t[std::size_t(j)], P = w.p[std::size_t(j)];
        if (pass == 1) {
            kideal(T, P, k.data());
        } else {
            std::vector<float> y = fractions(w, w.fv, j), x = fractions(w, w.fl, j), aux(200);
            column::tray_bip_stage(w.tbip, j + 1);
            if (w.iextr) {
                const std::vector<double> dist = liquidK(y, x, T, P);
                for (int i = 0; i < c; ++i)
                    k[std::size_t(i)] = float(dist[std::size_t(i)]);
            } else if (three_phase_stage(w, j)) {
                llvkv(y.data(), x.data(), T, P, k.data(), aux.data());
            } else {
                MDL_KVL(y.data(), x.data(), T, P, k.data(), aux.data());
            }
        }
        for (int i = 0; i < c; ++i)
            K[std::size_t(j * c + i)] =
                (j == 0 && w.totc) ? 1.0 : std::clamp<double>(k[std::size_t(i)], 1e-12, 1e12);
        S[std::size_t(j)] = w.tfv[std::size_t(j)] / std::max(w.tfl[std::size_t(j)], 1e-20);
        scds_stage_draws(w, j, pv[std::size_t(j)], ql[std::size_t(j)]);
    }
    bool ok = true;
    for (int i = 0; i < c; ++i) {
        std::vector<double> b(static_cast<std::size_t>(n)), cu(std::size_t(n), 0.0),
            d(std::size_t(n), 0.0);
        for (int j = 0; j < n; ++j) {
            const std::size_t s = std::size_t(j);
            const double ks = K[std::size_t(j * c + i)] * S[s];
            b[s] = ql[s] + pv[s] * ks;
            if (j < n - 1)
                cu[s] = -K[std::size_t((j + 1) * c + i)] * S[s + 1];
        }
        for (const Feed& f : w.feeds)
            d[std::size_t(f.stage - 1)] = f.comp[std::size_t(i)];
        if (!solve_tridiagonal(n, b, cu, d)) {
            DLL_prnmsg(SingularBalance);
            uspec[0] = -float(SingularBalance);
            Esc_Calc = 1;
            ok = false;
            continue;
        }
        for (int j = 0; j < n; ++j) {
            const double lj = std::max(d[std::size_t(j)], 0.0);
            w.l(j, i) = lj;
            w.v(j, i) = K[std::size_t(j * c + i)] * S[std::size_t(j)] * lj;
        }
    }
    // With the electrolyte equilibria (in logarithms of the species' amounts) no species starts
    // far below the stage's flows.
    const double floor = w.nelec > 0 ? w.tfmol * 1e-6 : 1e-15;
    for (double& x : w.fv)
        x = std::max(x, 1e-15);
    for (double& x : w.fl)
        x = std::max(x, floor);
    // The component flows keep the total flow profiles.
    for (int j = 0; j < n; ++j) {
        double V = 0, L = 0;
        for (int i = 0; i < c; ++i) {
            V += w.v(j, i);
            L += w.l(j, i);
        }
        if (V <= 0.0 || L <= 0.0)
            DLL_prnmsg(StageWithoutPhase, j + 1);
        for (int i = 0; i < c; ++i) {
            if (V > 0.0)
                w.v(j, i) *= w.tfv[std::size_t(j)] / V;
            if (L > 0.0)
                w.l(j, i) *= w.tfl[std::size_t(j)] / L;
        }
    }
    return ok;
}

namespace {

/// The end temperatures a steady column starts from where none is given: the feed's mean
/// temperature less and plus 20 R; but a distillation column (condenser and reboiler) whose
/// bottom pressure is more than twice its top's starts from the total feed's bubble point at
/// the top pressure and its dew point at the bottom pressure, between which its stages lie. Such
/// a pressure range puts the lowest stages hundreds of degrees above the feed; a start about
/// the feed's temperature leaves them there to the Newton steps, which near a component's
/// critical point stall or fail. Where either point is not found, or they do not span the feed,
/// the start about the feed's temperature stands.
std::pair<double, double> feedBoilingEnds(const SCDS_WK& w, double Tf)
{
    const std::pair<double, double> plain {Tf - 20.0, Tf + 20.0};
    if (Dynamics != 0 || w.electrolytes || w.reacting() || !w.cond || !w.rb || w.nstage < 3 ||
        !(w.tfmol > 0.0) || int(w.feedComp.size()) < w.nc ||
        !(w.p[std::size_t(w.nstage - 1)] > 2.0 * w.p[0]))
        return plain;
    std::vector<float> z(200, 0.0f);
    for (int i = 0; i < w.nc; ++i)
        z[std::size_t(i)] = float(w.feedComp[std::size_t(i)] / w.tfmol);
    const std::size_t last = std::size_t(w.nstage - 1);
    // The estimate's flashes leave no status of their own on the column. A flash that ends
    // short of its tolerance still places an end well enough for a start; one that finds
    // nothing leaves no dew point above the bubble point.
    const float held = uspec[0];
    short status = 0;
    const double top = Get_Bubble_T(z.data(), w.p[0], Tf, &status);
    double bottom = 0;
    if (top > 0.0 && std::isfinite(top))
        bottom = Get_Dew_T(z.data(), w.p[last], Tf, &status);
    uspec[0] = held;
    if (!(top > 0.0) || !(bottom > top) || !std::isfinite(bottom))
        return plain;
    return {top, bottom};
}

} // namespace

bool scds_initialise(SCDS_WK& w)
{
    const int n = w.nstage, last = n - 1;
    w.dtmax = 20.0;
    double Tf = 0;
    for (const Feed& f : w.feeds)
        Tf += f.temp * f.flow;
    Tf /= w.tfmol;
    if (w.iextr) {
        // The extractor: its top pressure and drop, the end temperatures those of its feed and
        // its solvent, the end efficiencies.
        std::fill(w.p.begin(), w.p.end(), 0.0);
        w.p[0] = param(8) > 0.0f ? double(param(8)) : w.feeds[0].pres;
        w.p[std::size_t(last)] = w.p[0] + param(9);
        std::fill(w.t.begin(), w.t.end(), 0.0);
        w.t[0] = w.feeds[0].temp > 0.0 ? w.feeds[0].temp : Tf;
        w.t[std::size_t(last)] = w.feeds[1].temp > 0.0 ? w.feeds[1].temp : Tf;
        std::fill(w.eff.begin(), w.eff.end(), 0.0);
        w.eff[0] = param(18);
        w.eff[std::size_t(last)] = param(19);
    } else {
        // Pressures: the top, below the condenser, the bottom; the rest on a line.
        const double ptop = param(34) > 0.0f ? double(param(34)) : w.feeds[0].pres;
        std::fill(w.p.begin(), w.p.end(), 0.0);
        w.p[0] = ptop;
        if (w.cond) {
            w.p[1] = w.p[0] + param(24);
            w.p[std::size_t(last)] = w.p[1] + param(25);
            if (n == 2)
                w.p[1] = w.p[0] + param(24) + param(25);
        } else {
            w.p[std::size_t(last)] = w.p[0] + param(25);
        }
        std::fill(w.t.begin(), w.t.end(), 0.0);
        const auto [boils, condenses] = feedBoilingEnds(w, Tf);
        w.t[0] = param(28) > 0.0f ? double(param(28)) : boils;
        w.t[std::size_t(last)] = param(29) > 0.0f ? double(param(29)) : condenses;
        if (param(30) > 0.0f)
            w.t[1] = param(30);
        if (n > 2 && param(31) > 0.0f)
            w.t[std::size_t(n - 2)] = param(31);
        if (param(28) > 5.0f && param(29) > 5.0f)
            w.dtmax = std::clamp(std::fabs(double(param(29) - param(28))) / n * 10.0, 5.0, 20.0);

        // Efficiencies: the top and bottom tray ones, the rest on a line.
        const double top = param(32);
        const double bottom = param(33) == 0.0f && top > 0.0 ? top : double(param(33));
        std::fill(w.eff.begin(), w.eff.end(), 0.0);
        if (w.cond) {
            w.eff[0] = 1.0;
            w.eff[1] = top;
        } else {
            w.eff[0] = top;
        }
        if (w.rb) {
            w.eff[std::size_t(last)] = 1.0;
            if (n > 2)
                w.eff[std::size_t(n - 2)] = bottom;
        } else {
            w.eff[std::size_t(last)] = bottom;
        }
    }
    if (w.eff[0] == 0.0)
        w.eff[0] = 1.0;
    if (w.eff[std::size_t(last)] == 0.0)
        w.eff[std::size_t(last)] = 1.0;

    // A column inside a recycle loop starts again from its stored profile.
    if (klp > 1 && tower::inSequence(w.unitId))
        w.irelod = 1;

    // Scale of the energy balances.
    double hsum = 0;
    for (const Feed& f : w.feeds)
        hsum += f.enth;
    const double cscale =
        std::clamp(std::fabs(hsum) / w.tfmol * double(w.nc) * double(w.nc), 1e7, 1e9);
    w.hfac = 1.0 / cscale;

    // The stored profile, the estimate file, or the flow estimate.
    if (w.irelod == 1 && !Reload_Column_Profile(w))
        w.irelod = 0;
    if (w.irelod != 1) {
        tower::TOWR_WK est;
        est.unitId = w.unitId;
        est.nstage = n;
        est.nc = w.nc;
        est.irelod = w.irelod;
        est.p = w.p;
        tower::towr_read_estimates(est);
        // The file's pressures replace those of the stages it lists; the top pressure and the
        // drops hold elsewhere, the stages between are filled in below.
        for (int j = 0; j < n; ++j)
            if (est.estP[std::size_t(j)] > 0.0)
                w.p[std::size_t(j)] = est.estP[std::size_t(j)];
        for (int j = 0; j < n; ++j)
            if (est.estT[std::size_t(j)] > 0.0)
                w.t[std::size_t(j)] = est.estT[std::size_t(j)];
        scd_flow_profile(w);
        for (int j = 0; j < n; ++j) {
            if (est.estV[std::size_t(j)] > 0.0)
                w.tfv[std::size_t(j)] = est.estV[std::size_t(j)];
            if (est.estL[std::size_t(j)] > 0.0)
                w.tfl[std::size_t(j)] = est.estL[std::size_t(j)];
        }
    }
    tower::completeProfile(w.t);
    // With a pressure-profile option the unit's file "PP" gives the stage pressures (shifted
    // to the top pressure when it lists the top stage); the stages it leaves out are filled in.
    const float pressure_update_option = param(194);
    if (!w.iextr && pressure_update_option > 0.0f) {
        short settled = 0;
        (void)UpdateColumnPressureProfile(short(w.unitId), w.p[0], &settled, w.p);
    }
    tower::completeProfile(w.p);
    tower::completeProfile(w.eff);
    {
        tower::TOWR_WK e;
        e.unitId = w.unitId;
        e.nstage = n;
        e.nc = w.nc;
        e.cond = w.cond;
        e.rb = w.rb;
        e.eff_opt = w.eff_opt;
        e.eff = w.eff;
        tower::towr_read_efficiencies(e);
        w.eff = e.eff;
        w.effc = e.effc;
    }
    w.fconst = w.tfmol / w.nc;

    // Tolerance from the flows and the components present.
    if (w.tolout <= 0.0) {
        int k = 0;
        for (int i = 0; i < w.nc; ++i)
            if (w.feedComp[std::size_t(i)] / (w.tfmol + 1e-20) > ftol)
                ++k;
        if (k == 0)
            k = w.nc;
        const double E = std::max(w.tfv[1] + w.tfl[0] + w.tfmol / 3.0, 1e-20);
        w.tolout = (2.0 * E) * (2.0 * E) * (2.0 * k + 1.0) * n * 1e-12;
        if (iauto == 2)
            w.tolout *= 0.01;
    }
    uspec[238] = float(w.tolout);
    if (w.itrace >= 0) {
        DLL_dspmsg(" Max. no of iterations = %d\n", w.itemax);
        DLL_dspmsg(" Converge tolerance    = %12.4e\n", w.tolout);
    }
    // The extractor starts from its liquid-liquid split alone.
    if (w.irelod != 1)
        for (int pass = 1; pass <= (w.iextr || w.electrolytes ? 1 : 4); ++pass)
            if (!estimate_stage_flows(w, pass))
                return false;
    w.totals();
    return true;
}

bool scds_bubble_point_start(SCDS_WK& w)
{
    // A few rounds of stage temperatures at the bubble points of their liquids (a partial
    // condenser's at the dew point of its vapour) and of component flows on them.
    for (int round = 0; round < 4; ++round) {
        for (int j = 0; j < w.nstage; ++j) {
            const std::size_t u = std::size_t(j);
            column::tray_bip_stage(w.tbip, j + 1);
            double T = 0;
            if (j == 0 && w.cond && !w.totc) {
                std::vector<float> y = fractions(w, w.fv, j);
                short status = 0;
                T = Get_Dew_T(y.data(), w.p[u], w.t[u], &status);
                if (status != 0)
                    T = 0;
            } else {
                std::vector<float> x = fractions(w, w.fl, j);
                T = Get_Bubble_T(x.data(), w.p[u], w.t[u]);
            }
            if (T > 0.0 && std::isfinite(T))
                w.t[u] = T;
        }
        for (int pass = 2; pass <= 4; ++pass)
            if (!estimate_stage_flows(w, pass))
                return false;
    }
    w.totals();
    return true;
}

} // namespace tav::scds
