// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Results of the inside-out tower: the stage duties, the outlet slots and result parameters, the
/// tray profile "P" and flow restart "M" files, the stored profile read back for a restart, the
/// trace table, and the check of a solved profile against the rigorous models.
#include "columns/DynamicPressure.h"
#include "columns/TowerWork.h"
#include "columns/crudetwr.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/props/HeatingValue.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "services/network/ColumnAccounts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tav::tower {

namespace {

// Message numbers that towr_trace_profile hands to DLL_prnmsg; the distillate and reflux ratio
// lines are printed with a value, the two heading lines without one.
constexpr short ProfileHeading = 2182;
constexpr short ProfileColumns = 2183;
constexpr short DistillateLine = 2184;
constexpr short RefluxRatioLine = 2185;

/// Writes outlet slot `slot`; a product for a slot beyond the unit's outlets leaves into no
/// stream, and the column's accounts keep it.
void fillSlot(ColumnAccounts& accounts,
              int slot,
              const std::vector<double>& z,
              double T,
              double P,
              double vf,
              double hmol)
{
    // This is decided before anything is written, because the arrays below are indexed by slot.
    // The accounts get the component flows as they stand and the stream's whole enthalpy, molar
    // enthalpy times total flow.
    if (slot >= nsout || !sout) {
        double total = 0;
        for (double v : z)
            total += v;
        accounts.leave(z, hmol * total);
        return;
    }
    double total = 0;
    for (std::size_t i = 0; i < z.size(); ++i) {
        // Traces and small negative flows left by the solve become exact zeros. The total is
        // summed from the same cleaned values, so the stored flow agrees with the stored
        // components.
        const double v = z[i] < 1e-20 ? 0.0 : z[i];
        sout->comp[slot][i] = float(v);
        total += v;
    }
    sout->flow[slot] = float(total);
    sout->temp[slot] = float(T);
    sout->pres[slot] = float(P);
    sout->vfrac[slot] = float(vf);
    // The slot holds the enthalpy of the whole stream, not the molar one: 50 of flow at a molar
    // enthalpy of 2000 is stored as 100000.
    sout->enth[slot] = float(hmol * total);
}

} // namespace

// Heat the one-based stage needs to close its enthalpy balance: what leaves less what enters, so
// positive means heat must be added and negative that it is removed. Heater and stripper reboiler
// duties already stated are counted as entering, so for a stage with such a duty the result is
// only what remains. It reads the flows and enthalpies held in w, which must belong to the same
// solution.
double towr_stage_duty(const TOWR_WK& w, int stage)
{
    const int j = stage - 1, n = w.nstage;
    // The factors drv and drl multiply the stage's total vapour and liquid flows, so the product
    // covers everything of that phase which leaves the stage and not just the part passed to its
    // neighbour.
    double duty = w.drv[std::size_t(j)] * w.tfv[std::size_t(j)] * w.hv[std::size_t(j)] +
                  w.drl[std::size_t(j)] * w.tfl[std::size_t(j)] * w.hl[std::size_t(j)];
    // Arrays run over all stages of all sections in one sequence, so the next index can belong to
    // another section. A section's bottom gets no vapour from it, and a section's top gets no
    // liquid from the index before.
    if (j < n - 1 && !w.sectionBottom(j))
        duty -= w.tfv[std::size_t(j + 1)] * w.hv[std::size_t(j + 1)];
    if (j > 0 && !w.sectionTop(j))
        duty -= w.tfl[std::size_t(j - 1)] * w.hl[std::size_t(j - 1)];
    for (const Feed& f : w.feeds)
        if (f.fd_stage == stage)
            duty -= f.fd_flow * f.fd_enth;
    // Links carry streams between stages that are not neighbours. Here ix_to and ix_from are
    // zero-based, unlike the one-based stage numbers of feeds, heaters and strippers.
    for (const Link& l : w.links) {
        if (l.ix_to != j)
            continue;
        const auto s = std::size_t(l.ix_from);
        double flow = 0, h = 0;
        switch (l.ix_type) {
        case 1:
            flow = w.tfv[s];
            h = w.hv[s];
            break;
        case 2:
            // A stripper's feed is a fraction of the liquid of its draw stage and has that
            // liquid's enthalpy. With strp_fac 0.25 and a liquid flow of 120, the link brings 30.
            flow = w.strippers[std::size_t(l.ix_ref)].strp_fac * w.tfl[s];
            h = w.hl[s];
            break;
        default: {
            // A pumparound enters with its return enthalpy hret, so its cooling reaches this
            // balance through the stream. The field pa_duty is not read here, which lets
            // towr_final_duties compute it from this function.
            const Pumparound& p = w.pumps[std::size_t(l.ix_ref)];
            flow = p.pa_rate;
            h = p.hret;
            break;
        }
        }
        duty -= flow * h;
    }
    for (const Heater& h : w.heaters)
        if (h.hc_stage == stage)
            duty -= h.hc_duty;
    // Only a stated, positive duty counts as heat entering; a stripper without one adds no term.
    for (const Stripper& s : w.strippers)
        if (s.bottom == stage && s.reb_duty > 0.0)
            duty -= s.reb_duty;
    // Decanted water leaves the stage outside the drl factor, so its enthalpy is added to the
    // leaving side on its own.
    for (std::size_t k = 0; k < w.dec_stage.size(); ++k)
        if (w.dec_stage[k] == stage)
            duty += w.dec_rate[k] * w.dec_enth[k];
    return duty;
}

namespace {

/// Temperature at which the pumparound's stream has the molar enthalpy h: secant steps on the
/// job's enthalpy of the draw stage's phase, from the draw temperature.
double returnTemperature(const TOWR_WK& w, const Pumparound& p, double h)
{
    // The second starting point is 10 degrees colder. With a constant slope of 40 a degree, a draw
    // at 400 and a target 800 below the draw enthalpy, f0 is 800 and f1 is 400, and the first
    // secant step lands on 380, where the error is zero.
    double T0 = w.t[std::size_t(p.pa_draw - 1)], T1 = T0 - 10.0;
    double f0 = pumparoundReturnEnthalpy(w, p, T0) - h, f1 = pumparoundReturnEnthalpy(w, p, T1) - h;
    // The tolerance is relative to h but is never tighter than 1e-6 in absolute terms, so a target
    // enthalpy near zero can still be met. After 40 steps the last temperature is returned as it
    // is.
    for (int it = 0; it < 40 && std::fabs(f1) > 1e-6 * std::max(std::fabs(h), 1.0); ++it) {
        // Equal errors at both points give no slope, and the step below would divide by zero.
        if (f1 == f0)
            break;
        // One step moves at most 200 degrees, and the floor of 10 below keeps the enthalpy model
        // from being called at a zero or negative temperature.
        const double T2 = std::clamp(T1 - f1 * (T1 - T0) / (f1 - f0), T1 - 200.0, T1 + 200.0);
        T0 = T1;
        f0 = f1;
        T1 = std::max(T2, 10.0);
        f1 = pumparoundReturnEnthalpy(w, p, T1) - h;
    }
    return T1;
}

} // namespace

// Turns the solved flows and enthalpies into duties and pumparound return temperatures, then
// copies them to the result parameters. It runs ahead of towr_store_results, which reads qcond,
// rebl_q and the pumparound fields set here.
void towr_final_duties(TOWR_WK& w)
{
    // The condenser is stage 1 and should remove heat, so a positive balance sets a status. A
    // status already set is kept, so the first cause is the one reported; the reboiler check below
    // follows the same rule with the opposite sign.
    w.qcond = w.cond ? towr_stage_duty(w, 1) : 0.0;
    if (w.qcond > 0.0 && Dynamics == 0 && w.status == 0)
        w.status = CondenserNeedsHeat;
    // mainBottom gives a zero-based index while towr_stage_duty takes a one-based stage number,
    // hence the added 1.
    w.rebl_q = w.rb ? towr_stage_duty(w, w.mainBottom() + 1) : 0.0;
    if (w.rebl_q < 0.0 && w.status == 0)
        w.status = ReboilerRemovesHeat;
    for (Pumparound& p : w.pumps) {
        const bool vap = p.pa_phase == 2;
        const auto d = std::size_t(p.pa_draw - 1);
        const double hDraw = vap ? w.hv[d] : w.hl[d];
        // Without a heat target the return stage's balance gives the duty.
        if (p.pa_spmode2 == 0)
            p.pa_duty = towr_stage_duty(w, p.pa_ret);
        // In modes 0 and 1 the return temperature follows from the duty: a duty of -1,000,000 on a
        // rate of 500 lowers the molar enthalpy by 2000 from the draw, and the temperature is
        // sought for that value. A pumparound without flow reports its draw temperature. Other
        // modes keep the temperature they hold.
        if (p.pa_spmode2 == 0 || p.pa_spmode2 == 1)
            p.pa_tret =
                p.pa_rate > 0.0 ? returnTemperature(w, p, hDraw + p.pa_duty / p.pa_rate) : w.t[d];
    }
    // The two kinds of tower use different places in uspec. A tower that is not a crude tower
    // reports just the two end duties there; its pumparound results stay in w.
    if (!w.crude_sim) {
        uspec[40] = float(w.qcond);
        uspec[41] = float(w.rebl_q);
        return;
    }
    uspec[3] = w.totc ? 0.0f : 1.0f;
    uspec[4] = float(w.qcond);
    uspec[5] = float(w.rebl_q);
    // The caps keep each group inside its own range of uspec: nine heaters fill 6 to 14, and ten
    // pumparounds fill four runs of ten from 16 to 55. A heater with zero duty reports the duty
    // its stage balance asks for.
    for (std::size_t k = 0; k < w.heaters.size() && k < 9; ++k) {
        const Heater& h = w.heaters[k];
        uspec[6 + k] = float(h.hc_duty == 0.0 ? towr_stage_duty(w, h.hc_stage) : h.hc_duty);
    }
    for (std::size_t k = 0; k < w.pumps.size() && k < 10; ++k) {
        const Pumparound& p = w.pumps[k];
        uspec[16 + k] = float(p.pa_duty);
        uspec[26 + k] = float(p.pa_tret);
        uspec[36 + k] = float(p.pa_rate);
        uspec[46 + k] = float(p.pa_draw);
    }
}

// Writes the restart files, fills the outlet slots, builds and records the column's accounts, and
// sets the reflux and stripper results. The duties must be final before the call. The converged
// flag is only written to the flow restart file; the rest is stored either way.
void towr_store_results(TOWR_WK& w, bool converged)
{
    const int n = w.nstage, c = w.nc;
    // Tray profile: one record of T, P, 1 and the vapour and liquid flows a stage.
    if (std::FILE* f = KVDIRfopen(short(w.unitId), "P", "wb")) {
        // The record layout is shared with towr_read_profile: three leading values, then c vapour
        // flows, then c liquid flows. For 10 components that is 23 floats. A change here must be
        // made there as well, since the file has no header to tell the layouts apart.
        std::vector<float> rec(static_cast<std::size_t>(3 + 2 * c));
        for (int j = 0; j < n; ++j) {
            rec[0] = float(w.t[std::size_t(j)]);
            rec[1] = float(w.p[std::size_t(j)]);
            rec[2] = 1.0f;
            for (int i = 0; i < c; ++i) {
                const double v = w.at(w.fv, j, i), l = w.at(w.fl, j, i);
                rec[std::size_t(3 + i)] = float(v < 1e-20 ? 0.0 : v);
                rec[std::size_t(3 + c + i)] = float(l < 1e-20 ? 0.0 : l);
            }
            std::fwrite(rec.data(), sizeof(float), rec.size(), f);
        }
        tav::closeWrittenFile(f);
    }
    // Flow restart file.
    if (std::FILE* f = KVDIRfopen(short(w.unitId), "M", "w")) {
        // The three lines from here are the head that towr_read_profile skips by count. A further
        // head line would shift each rate it reads back.
        std::fprintf(f, "%3d%3d%3d%3d%3d%c\n", int(w.draws.size()), int(w.strippers.size()),
                     int(w.pumps.size()), int(w.heaters.size()), w.ndec(), w.totc ? 'T' : 'F');
        std::fprintf(f, "%1d %13.5e\n", converged ? 1 : 0, w.strb);
        std::fprintf(f, "%13.5e\n", w.cond_fac * w.tfl[0]);
        // Writes six values a line, so eight values give a line of six and one of two. An empty
        // group writes nothing, not even a blank line; the reader joins the lines and finds a
        // value by its position in the whole sequence.
        auto group = [&](const std::vector<double>& values) {
            for (std::size_t k = 0; k < values.size() && k < 100; ++k) {
                std::fprintf(f, " %12.4E", values[k]);
                if (k % 6 == 5 || k + 1 == values.size())
                    std::fprintf(f, "\n");
            }
        };
        std::vector<double> rates, liquids, pumps, duties;
        for (const SideDraw& d : w.draws)
            rates.push_back(d.sd_rate);
        for (const Stripper& st : w.strippers)
            liquids.push_back(st.st_liq);
        // All rates come first, then all duties, then all return temperatures. The reader relies
        // on the rates following the stripper liquids directly.
        for (const Pumparound& p : w.pumps)
            pumps.push_back(p.pa_rate);
        for (const Pumparound& p : w.pumps)
            pumps.push_back(p.pa_duty);
        for (const Pumparound& p : w.pumps)
            pumps.push_back(p.pa_tret);
        for (const Heater& h : w.heaters)
            duties.push_back(h.hc_duty == 0.0 ? towr_stage_duty(w, h.hc_stage) : h.hc_duty);
        group(rates);
        group(liquids);
        group(pumps);
        group(duties);
        group(w.dec_rate);
        group(w.dec_enth);
        tav::closeWrittenFile(f);
    }

    // Outlet slots: top product, bottom product, side draws. The column's accounts keep what it
    // is fed and draws without streams, and the heat it states.
    ColumnAccounts accounts;
    // Only steam feeds are entered here, each with its component flows and its total enthalpy.
    for (const Feed& f : w.feeds)
        if (f.steam)
            accounts.enter(f.fd_comp, f.fd_flow * f.fd_enth);
    if (w.cond)
        accounts.add("condenser", w.qcond);
    if (w.rb)
        accounts.add("reboiler", w.rebl_q);
    for (const Heater& h : w.heaters)
        accounts.add("heater", h.hc_duty == 0.0 ? towr_stage_duty(w, h.hc_stage) : h.hc_duty);
    for (const Pumparound& p : w.pumps)
        accounts.add("pumparound", p.pa_duty);
    for (const Stripper& st : w.strippers)
        if (st.reb_duty > 0.0)
            accounts.add("stripper reboiler", st.reb_duty);
    if (!w.p.empty()) {
        accounts.lowestPressure = *std::min_element(w.p.begin(), w.p.end());
        accounts.highestPressure = *std::max_element(w.p.begin(), w.p.end());
    }
    std::vector<double> z(static_cast<std::size_t>(c));
    if (w.totc) {
        // The distillate of a total condenser is a multiple of the reflux: with cond_fac 0.5 and a
        // reflux of 200 the product is 100. Its temperature comes from liquidTemperature instead
        // of the stage temperature.
        for (int i = 0; i < c; ++i)
            z[std::size_t(i)] = w.at(w.fl, 0, i) * w.cond_fac;
        fillSlot(accounts, 0, z, liquidTemperature(w, 0), w.p[0], 0.0, w.hl[0]);
    } else {
        // Without a total condenser the top product is the whole vapour of stage 1, whether or not
        // there is a condenser.
        for (int i = 0; i < c; ++i)
            z[std::size_t(i)] = w.at(w.fv, 0, i);
        fillSlot(accounts, 0, z, w.t[0], w.p[0], 1.0, w.hv[0]);
    }
    const int bottom = w.mainBottom();
    // The bottom product is the liquid flow of the main column's last stage. That need not be the
    // last stage of the arrays, as side stripper stages have places of their own.
    for (int i = 0; i < c; ++i)
        z[std::size_t(i)] = w.at(w.fl, bottom, i);
    fillSlot(accounts, 1, z, w.t[std::size_t(bottom)], w.p[std::size_t(bottom)], 0.0,
             w.hl[std::size_t(bottom)]);
    // Slots follow a fixed order: top, bottom, side draws, strippers, decants. With two draws and
    // one stripper, the draws take 2 and 3, the stripper 4 and the first decant 5.
    int slot = 2;
    for (const SideDraw& d : w.draws) {
        const int s = d.sd_stage - 1;
        // The factor sd_fac is the draw's ratio to the stage flow of its phase, so every component
        // is scaled alike and the draw has the stage's composition.
        for (int i = 0; i < c; ++i)
            z[std::size_t(i)] = (d.sd_phase == 2 ? w.at(w.fv, s, i) : w.at(w.fl, s, i)) * d.sd_fac;
        fillSlot(accounts, slot++, z, w.t[std::size_t(s)], w.p[std::size_t(s)],
                 d.sd_phase == 2 ? 1.0 : 0.0,
                 d.sd_phase == 2 ? w.hv[std::size_t(s)] : w.hl[std::size_t(s)]);
    }

    // Each side stripper's bottom liquid.
    for (const Stripper& st : w.strippers) {
        const int b = st.bottom - 1;
        for (int i = 0; i < c; ++i)
            z[std::size_t(i)] = w.at(w.fl, b, i);
        fillSlot(accounts, slot++, z, w.t[std::size_t(b)], w.p[std::size_t(b)], 0.0,
                 w.hl[std::size_t(b)]);
    }

    // The decanted water leaves through the next outlet, when the unit has one connected: liquid
    // water at the decant stage. A distillation tower draws it into no stream of its own: the
    // data check refuses one without the outlet, and its balance holds its printed streams only.
    for (std::size_t k = 0; k < w.dec_stage.size(); ++k) {
        const int s = w.dec_stage[k] - 1;
        if (!w.crude_sim && (slot >= nsout || !sout)) {
            // The slot is still counted, so each decant keeps its own number whether or not it is
            // written.
            ++slot;
            continue;
        }
        // z still holds the stream written before, so it must be cleared before the water flow
        // alone is set.
        std::fill(z.begin(), z.end(), 0.0);
        z[std::size_t(w.water)] = w.dec_rate[k];
        fillSlot(accounts, slot++, z, liquidTemperature(w, s), w.p[std::size_t(s)], 0.0,
                 w.dec_enth[k]);
    }

    // The stages solved at vapour-liquid equilibrium by the job's models, for the judgement of
    // the answer: none of a column with efficiencies, a tray's own interaction parameters or
    // decanted water (whose stage liquids are the dry ones), nor a total condenser.
    const bool equilibrium =
        w.eff_opt != 2 && !w.tbip && w.ndec() == 0 &&
        std::all_of(w.eff.begin(), w.eff.end(), [](double v) { return std::fabs(v - 1.0) < 1e-9; });
    if (equilibrium)
        for (int j = 0; j < n; ++j) {
            if (j == 0 && w.cond && w.totc)
                continue;
            accounts.addStage(
                j + 1, w.t[std::size_t(j)], w.p[std::size_t(j)], c,
                [&](int i) { return w.at(w.fl, j, i); }, [&](int i) { return w.at(w.fv, j, i); });
        }
    // Every stream entering a stage is judged against the stage's pressure: the feeds, the
    // stripping steam of the column and of its side strippers.
    for (const Feed& f : w.feeds)
        if (f.fd_flow > 0.0 && f.fd_stage >= 1 && f.fd_stage <= n)
            accounts.feeds.push_back({f.fd_pres, f.fd_stage, w.p[std::size_t(f.fd_stage - 1)]});
    // The accounts are moved away here and may not be used below. The pumps further down reach the
    // column's accounts through the unit number, so this record has to come first.
    recordColumnAccounts(short(w.unitId), std::move(accounts));

    // Reflux results.
    const int rr = w.crude_sim ? 180 : 110;
    // Cleared first, so that a column without a condenser shows zeros and not the reflux of an
    // earlier solve.
    uspec[rr] = uspec[rr + 1] = uspec[rr + 2] = 0.0f;
    if (w.cond) {
        // D is the distillate, liquid for a total condenser and vapour otherwise. A reflux of 200
        // with D at 100 gives a ratio of 2; without distillate the ratio is stored as 0.
        const double D = w.totc ? w.cond_fac * w.tfl[0] : w.tfv[0];
        uspec[rr] = D > 0.0 ? float(w.tfl[0] / D) : 0.0f;
        uspec[rr + 1] = float(w.tfl[0]);
        std::vector<float> l(200, 0.0f);
        for (int i = 0; i < c; ++i)
            l[std::size_t(i)] = float(w.at(w.fl, 0, i));
        // Molar reflux times its average molecular weight gives the mass flow.
        const double reflux_mass = avgmw(l.data(), w.tfl[0]) * w.tfl[0];
        uspec[rr + 2] = float(reflux_mass);
    }
    // All ten places are cleared before up to ten are filled, so a tower solved again with fewer
    // strippers leaves no old values.
    for (int k = 201; k <= 210; ++k)
        uspec[k] = 0.0f;
    for (std::size_t k = 0; k < w.strippers.size() && k < 10; ++k)
        uspec[201 + k] = float(w.strippers[k].st_liq);
    uspec[2] = float(n);

    // Product pressures above the stage pressures: the liquid product is pumped, the pump's
    // work among the column's accounts.
    const auto pumpProduct = [&](int k, double pressure, const char* name) {
        pumpColumnProduct(short(w.unitId), "tower " + std::to_string(w.unitId), k, pressure, name);
    };
    if (w.totc && uspec[104] > sout->pres[0] && nsout > 0)
        pumpProduct(0, uspec[104], "distillate pump");
    if (nsout > 1 && uspec[105] > sout->pres[1])
        pumpProduct(1, uspec[105], "bottoms pump");
    // The stage pressures of the trays or the packing at this solution, which the next solve
    // of the tower starts from.
    if (!w.crude_sim && Dynamics == 0 && uspec[194] > 1.0f)
        (void)GenerateColmPPFile(short(w.unitId));
}

// Stores the matrix as plain floats with no header. read_jacobian_file can only judge it by its
// size, so the element order and the float type must stay the same in both.
void towr_write_jacobian(const TOWR_WK& w)
{
    // Written anew: the matrix of the equations as they stand.
    std::FILE* f = KVDIRfopen(short(w.unitId), "H", "wb");
    if (!f)
        return;
    std::vector<float> J(w.hbrdn.begin(), w.hbrdn.end());
    std::fwrite(J.data(), sizeof(float), J.size(), f);
    tav::closeWrittenFile(f);
}

// Reads the stored matrix back as a starting point. The matrix in w is replaced only when the file
// passes every check; on false it is left untouched, and the equations in w.eqs must already be
// set up because their number gives the expected size.
bool read_jacobian_file(TOWR_WK& w)
{
    std::FILE* f = KVDIRfopen(short(w.unitId), "H", "rb");
    if (!f)
        return false;
    const std::size_t count = w.eqs.size() * w.eqs.size();
    // One value more than needed is asked for, so that a longer file shows up: for 50 equations
    // 2500 values are expected and 2501 requested, and only a file of exactly 2500 returns that
    // count.
    std::vector<float> J(count + 1);
    // A file of another size belongs to another equation set: not used.
    const bool ok = count > 0 && std::fread(J.data(), sizeof(float), count + 1, f) == count &&
                    std::all_of(J.begin(), J.begin() + std::ptrdiff_t(count),
                                [](float v) { return std::isfinite(v); });
    tav::closeWrittenFile(f);
    if (ok)
        w.hbrdn.assign(J.begin(), J.begin() + std::ptrdiff_t(count));
    return ok;
}

// Restores temperatures and flows from the tray profile, then derives from them the totals and the
// draw, stripper and pumparound factors that the solver works with. Pressures are not taken from
// the file; w keeps its own. A missing or unusable profile returns false, while missing flow rates
// merely fall back to the values in w.
bool towr_read_profile(TOWR_WK& w)
{
    std::FILE* f = KVDIRfopen(short(w.unitId), "P", "rb");
    if (!f)
        return false;
    const int c = w.nc, n = w.nstage;
    std::vector<float> rec(static_cast<std::size_t>(3 + 2 * c));
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    std::fseek(f, 0, SEEK_SET);
    // The size must match this column's stages and components exactly. With 30 stages and 10
    // components that is 30 records of 23 floats, 2760 bytes where a float has 4.
    bool ok = size == long(rec.size() * sizeof(float)) * n;
    for (int j = 0; ok && j < n; ++j) {
        // A temperature of zero or less also marks the file as unusable.
        ok = std::fread(rec.data(), sizeof(float), rec.size(), f) == rec.size() && rec[0] > 0.0f;
        if (!ok)
            break;
        w.t[std::size_t(j)] = rec[0];
        for (int i = 0; i < c; ++i) {
            w.at(w.fv, j, i) = rec[std::size_t(3 + i)];
            w.at(w.fl, j, i) = rec[std::size_t(3 + c + i)];
        }
    }
    tav::closeWrittenFile(f);
    if (!ok)
        return false;
    for (int j = 0; j < n; ++j) {
        double L = 0, V = 0;
        for (int i = 0; i < c; ++i) {
            L += w.at(w.fl, j, i);
            V += w.at(w.fv, j, i);
        }
        // The liquid total gets a tiny floor because it is a divisor for the condenser factor
        // below. The vapour total may be zero, and the places that divide by it apply their own
        // floor.
        w.tfl[std::size_t(j)] = std::max(L, 1e-20);
        w.tfv[std::size_t(j)] = V;
    }
    if (w.totc) {
        // The distillate starts from fdist, and a target of type 1 and mode 4 replaces it. A
        // distillate of 100 with a reflux of 200 gives a factor of 0.5, the inverse of the reflux
        // ratio; 0.5 also serves when no distillate is known.
        double D = w.fdist;
        for (const Target& s : w.targets)
            if (s.sp_type == 1 && s.sp_mode == 4)
                D = s.sp_val1;
        w.cond_fac = D > 0.0 ? D / w.tfl[0] : 0.5;
    }
    // Side-draw rates of the flow restart file: after its three head lines, six values a line.
    const std::vector<std::vector<double>> restart = unitFileNumbers(w.unitId, "M");
    std::vector<double> rates;
    // The lines are joined into one sequence, so the break after six values has no meaning when
    // reading. Positions then hold for a file written with the same numbers of draws, strippers
    // and pumparounds.
    for (std::size_t k = 3; k < restart.size(); ++k)
        rates.insert(rates.end(), restart[k].begin(), restart[k].end());
    for (std::size_t k = 0; k < w.draws.size(); ++k) {
        SideDraw& d = w.draws[k];
        // A positive stored rate wins, then a positive rate already in w, and last a tenth of
        // tfmol, so the draw always starts from some estimate.
        if (k < rates.size() && rates[k] > 0.0)
            d.sd_rate = rates[k];
        else if (d.sd_rate <= 0.0)
            d.sd_rate = 0.1 * w.tfmol;
        const double W = d.sd_phase == 2 ? w.tfv[std::size_t(d.sd_stage - 1)]
                                         : w.tfl[std::size_t(d.sd_stage - 1)];
        // The factor is the rate over the stage flow of the drawn phase: 30 drawn from 120 is
        // 0.25. The limits keep it positive and bounded even when the stage flow is nearly zero.
        d.sd_fac = std::clamp(d.sd_rate / std::max(W, 1e-20), 1e-6, 10.0);
    }
    // Then the strippers' liquid draws and the pumparounds' rates.
    std::size_t at = w.draws.size();
    // The cursor moves on for each stripper and pumparound even when the stored value is not used,
    // or the later ones would read a neighbour's rate. With two draws and one stripper, the
    // stripper reads position 2 and the first pumparound position 3.
    for (Stripper& st : w.strippers) {
        if (at < rates.size() && rates[at] > 0.0)
            st.st_liq = rates[at];
        ++at;
        st.strp_fac =
            std::clamp(st.st_liq / std::max(w.tfl[std::size_t(st.st_draw - 1)], 1e-20), 1e-6, 10.0);
    }
    for (Pumparound& p : w.pumps) {
        if (at < rates.size() && rates[at] > 0.0)
            p.pa_rate = rates[at];
        ++at;
        const double W =
            p.pa_phase == 2 ? w.tfv[std::size_t(p.pa_draw - 1)] : w.tfl[std::size_t(p.pa_draw - 1)];
        p.pa_fac = std::clamp(p.pa_rate / std::max(W, 1e-20), 1e-6, 10.0);
    }
    return true;
}

void towr_trace_equations(const TOWR_WK& w)
{
    // The residuals come in the order of w.eqs, so the same index pairs an equation with its
    // error.
    const std::vector<double> f = towr_residuals(w);
    DLL_dspmsg("\n  Equation set up and error are as follows:\n");
    DLL_dspmsg(" Type  Mode  Loc    Spec1    Spec2   I1     Error\n");
    for (std::size_t k = 0; k < w.eqs.size(); ++k) {
        const Equation& e = w.eqs[k];
        DLL_dspmsg(" %3d  %3d  %3d %10.3e %10.3e %3d  %11.4e\n", int(e.itypeq), int(e.modeq),
                   int(e.loceq), e.xeq, e.yeq, int(e.ieq), f[k]);
    }
}

void towr_trace_profile(const TOWR_WK& w)
{
    DLL_prnmsg(ProfileHeading);
    DLL_prnmsg(ProfileColumns);
    prn_newline();
    for (int j = 0; j < w.nstage; ++j)
        DLL_dspmsg(" %3d%11.3f%11.3f%11.3f%11.3f\n", j + 1, w.t[std::size_t(j)],
                   w.p[std::size_t(j)], w.tfv[std::size_t(j)], w.tfl[std::size_t(j)]);
    if (w.cond) {
        // The same distillate as in towr_store_results, so the printed reflux ratio agrees with
        // the stored one.
        const double D = w.totc ? w.cond_fac * w.tfl[0] : w.tfv[0];
        prn_newline();
        DLL_prnmsg(DistillateLine, D);
        if (D > 0.0) {
            prn_newline();
            DLL_prnmsg(RefluxRatioLine, w.tfl[0] / D);
        }
        prn_newline();
    }
}

// ---------------------------------------------------------------------------------------------
// The check of a solved profile.

ProfileResiduals checkProfile(const ProfileCheckInput& in)
{
    // Recomputes the K-values and enthalpies with the rigorous models and measures how far the
    // given profile is from satisfying each kind of stage equation. The largest error of each kind
    // is kept in r. The profile itself is not changed; compositions and totals are worked out in
    // local copies.
    ProfileResiduals r;
    const int n = in.nstage, c = in.nc;
    auto isTop = [&](int j) {
        // Without a list of section tops the column is a single section and only stage 1 is a top.
        // The lists hold one-based numbers, hence j + 1; isBottom works the same way.
        return in.secTop.empty()
                   ? j == 0
                   : std::find(in.secTop.begin(), in.secTop.end(), j + 1) != in.secTop.end();
    };
    auto isBottom = [&](int j) {
        return in.secBot.empty()
                   ? j == n - 1
                   : std::find(in.secBot.begin(), in.secBot.end(), j + 1) != in.secBot.end();
    };
    // A three-phase stage's K-values are those of its whole liquid split into two liquids.
    auto kvaluesOf = [&](int j, std::vector<float>& y, std::vector<float>& x, double T, double P,
                         std::vector<double>& K) {
        const bool three =
            (std::size_t(j) < in.threePhase.size() && in.threePhase[std::size_t(j)]) ||
            (j == 0 && !in.topBubbleLiquid.empty());
        // The flag i3pf is global and steers the K-value calculation. It is raised only for this
        // stage and put back at the end, so the caller's setting survives.
        const short keep = i3pf;
        if (three)
            i3pf = 1;
        column::tray_bip_stage(in.trayBips, j + 1);
        stage_kvalues(y, x, T, P, K);
        // A stage that is not split into two liquids has its K-values adjusted for a dry liquid
        // when the column decants water; -1 says that there is no such component.
        if (!three)
            stage_dry_kvalues(in.decant.empty() ? -1 : in.water, K);
        i3pf = keep;
    };
    // The vapour in equilibrium with the liquid x of stage j, by substitution from y (K the
    // K-values at y, x on entry; those at the vapour found on return).
    auto bubbleVapour = [&](int j, std::vector<float>& y, std::vector<float>& x, double T, double P,
                            std::vector<double>& K, int passes) {
        // Each pass normalises K x into a new vapour and then takes K at that vapour, so on return
        // y and K belong together. If the sum of K x is not positive, y becomes zero and nothing
        // is divided by it.
        for (int pass = 0; pass < passes; ++pass) {
            double s = 0;
            for (int i = 0; i < c; ++i)
                s += K[std::size_t(i)] * x[std::size_t(i)];
            for (int i = 0; i < c; ++i)
                y[std::size_t(i)] =
                    s > 0.0 ? float(K[std::size_t(i)] * x[std::size_t(i)] / s) : 0.0f;
            kvaluesOf(j, y, x, T, P, K);
        }
    };
    const int reboilerStage = in.secBot.empty() ? n - 1 : in.secBot.front() - 1;
    // The total feed scales the material errors and, with the mean latent heat, the enthalpy
    // errors. Without feed there is no scale, and the function returns before any division by F.
    double F = 0, Hfeed = 0;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < c; ++i)
            F += in.feed[std::size_t(j)][std::size_t(i)];
        Hfeed += in.feedEnthalpy[std::size_t(j)] + in.heat[std::size_t(j)];
    }
    if (F <= 0.0)
        return r;
    std::vector<double> L(static_cast<std::size_t>(n)), V(static_cast<std::size_t>(n)),
        hL(static_cast<std::size_t>(n)), hV(static_cast<std::size_t>(n));
    std::vector<std::vector<float>> xs(static_cast<std::size_t>(n), std::vector<float>(200, 0.0f)),
        ys = xs;
    double latent = 0;
    double worst = 0;
    // Errors of different kinds are compared after division by their own tolerance: an equilibrium
    // error at half its limit counts 0.5 and ranks below a material error at three times its
    // limit. On a tie the stage met first stays.
    auto note = [&](double scaled, int stage) {
        if (scaled > worst) {
            worst = scaled;
            r.worstStage = stage;
        }
    };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < c; ++i) {
            L[std::size_t(j)] += in.l[std::size_t(j)][std::size_t(i)];
            V[std::size_t(j)] += in.v[std::size_t(j)][std::size_t(i)];
        }
        auto& x = xs[std::size_t(j)];
        auto& y = ys[std::size_t(j)];
        for (int i = 0; i < c; ++i) {
            // An absent phase gets a zero composition, which avoids dividing by a zero flow.
            x[std::size_t(i)] =
                L[std::size_t(j)] > 0.0
                    ? float(in.l[std::size_t(j)][std::size_t(i)] / L[std::size_t(j)])
                    : 0.0f;
            y[std::size_t(i)] =
                V[std::size_t(j)] > 0.0
                    ? float(in.v[std::size_t(j)][std::size_t(i)] / V[std::size_t(j)])
                    : 0.0f;
        }
    }
    // An equilibrium stage, or one of a Murphree vapour efficiency measured against the vapour
    // from the stage below (on the last stage of a column without reboiler, against the vapour
    // that enters it from its feed, when given; the inside-out tower's section bottoms are
    // equilibrium stages).
    auto checkEfficiencyStage = [&](int j, const std::vector<float>& x, const std::vector<float>& y,
                                    const std::vector<double>& K) {
        // Only here can an efficiency below 1 apply on the last stage: its entering vapour comes
        // from the feed and takes the place of the vapour from a stage below.
        const bool fedBottom = j == n - 1 && !in.reboiler && !in.bottomVapour.empty();
        const double Estage = in.efficiency.empty() ? 1.0 : in.efficiency[std::size_t(j)];
        double E = Estage;
        double sumKx = 0;
        for (int i = 0; i < c; ++i) {
            // A component's own efficiency overrides that of the stage.
            if (!in.componentEfficiency.empty())
                E = in.componentEfficiency[std::size_t(j)][std::size_t(i)];
            const double kx = K[std::size_t(i)] * x[std::size_t(i)];
            sumKx += kx;
            double target = kx;
            // The leaving vapour lies between equilibrium and the vapour from below. With E 0.7, K
            // x 0.5 and 0.4 below, the target is 0.35 + 0.12 = 0.47.
            if (E != 1.0 && j + 1 < n && !isBottom(j))
                target = E * kx + (1.0 - E) * ys[std::size_t(j + 1)][std::size_t(i)];
            else if (E != 1.0 && fedBottom)
                target = E * kx + (1.0 - E) * in.bottomVapour[std::size_t(i)];
            if (V[std::size_t(j)] > 0.0) {
                const double d = std::fabs(y[std::size_t(i)] - target);
                r.equilibrium = std::max(r.equilibrium, d);
                note(d / EquilibriumTolerance, j + 1);
            }
        }
        bool equilibrium = Estage >= 1.0;
        for (int i = 0; i < c && !in.componentEfficiency.empty(); ++i)
            equilibrium =
                equilibrium && in.componentEfficiency[std::size_t(j)][std::size_t(i)] == 1.0;
        // The sum of K x is tested where the stage is at equilibrium or passes no vapour on. In
        // the second case no vapour composition was compared above, so the bubble point is the
        // only equilibrium test.
        if (equilibrium || V[std::size_t(j)] <= 0.0) {
            r.summation = std::max(r.summation, std::fabs(sumKx - 1.0));
            note(std::fabs(sumKx - 1.0) / EquilibriumTolerance, j + 1);
        }
    };
    // The whole condensate a subcooled decanter is fed, for the equilibrium of stage 1.
    std::vector<float> condensate;
    if (!in.topBubbleLiquid.empty()) {
        double sum = 0;
        for (int i = 0; i < c; ++i)
            sum += in.topBubbleLiquid[std::size_t(i)];
        // Normalised to mole fractions; the 200 places match the length of the other composition
        // vectors given to the models.
        condensate.assign(200, 0.0f);
        for (int i = 0; i < c && sum > 0.0; ++i)
            condensate[std::size_t(i)] = float(in.topBubbleLiquid[std::size_t(i)] / sum);
    }
    // The loop runs from the bottom up. For a stage without vapour bubbleVapour rewrites its entry
    // in ys, and the efficiency check of the stage above reads that entry, so the lower stage has
    // to be finished first.
    for (int j = n - 1; j >= 0; --j) {
        auto& xs_j = xs[std::size_t(j)];
        // Equilibrium on stage 1 uses the whole condensate when one is given, while the liquid
        // enthalpy below still uses xs_j, the liquid that leaves the stage.
        auto& x = j == 0 && !condensate.empty() ? condensate : xs_j;
        auto& y = ys[std::size_t(j)];
        const double T = in.T[std::size_t(j)], P = in.P[std::size_t(j)];
        std::vector<double> K;
        kvaluesOf(j, y, x, T, P, K);
        if (V[std::size_t(j)] <= 0.0) // no vapour passed on: the liquid must be at its bubble point
            bubbleVapour(j, y, x, T, P, K, 4);
        const bool rated =
            std::size_t(j) < in.rateVapour.size() && !in.rateVapour[std::size_t(j)].empty();
        const char single = std::size_t(j) < in.onePhase.size() ? in.onePhase[std::size_t(j)] : 0;
        if (single != 0) {
            // A stage left with one phase: that phase must be stable, a liquid with its bubble
            // point sum K x at most 1, a vapour with its dew point sum y / K at most 1.
            std::vector<float> ye = y, xe = x;
            std::vector<double> Ke = K;
            double sum = 0;
            // Value 1 means that only liquid is left, and any other nonzero value that only vapour
            // is. The trial phase is worked on in copies, so the compositions used for the
            // balances stay as they are.
            if (single == 1) {
                bubbleVapour(j, ye, xe, T, P, Ke, 6);
                for (int i = 0; i < c; ++i)
                    sum += Ke[std::size_t(i)] * x[std::size_t(i)];
            } else {
                // Each pass sums y / K at the current K-values, normalises the result into a trial
                // liquid and renews K from it. The floor of 1e-300 keeps a vanishing K from
                // causing a division by zero.
                for (int pass = 0; pass < 6; ++pass) {
                    sum = 0;
                    for (int i = 0; i < c; ++i)
                        sum += y[std::size_t(i)] / std::max(Ke[std::size_t(i)], 1e-300);
                    for (int i = 0; i < c; ++i)
                        xe[std::size_t(i)] =
                            float(y[std::size_t(i)] / std::max(Ke[std::size_t(i)], 1e-300) / sum);
                    kvaluesOf(j, ye, xe, T, P, Ke);
                }
            }
            // Only a sum above 1 is an error: 0.95 means that the phase is stable and counts as 0,
            // whereas 1.02 counts as 0.02.
            const double excess = std::max(sum - 1.0, 0.0);
            r.summation = std::max(r.summation, excess);
            note(excess / EquilibriumTolerance, j + 1);
        } else if (rated) {
            // A rate stage: the vapour leaving is the rate model's, and the liquid is at its
            // bubble point with its own equilibrium vapour (found by substitution from the
            // vapour leaving, which is not in equilibrium with it).
            std::vector<float> ye = y;
            std::vector<double> Ke = K;
            bubbleVapour(j, ye, x, T, P, Ke, 6);
            double sumKx = 0;
            for (int i = 0; i < c; ++i) {
                sumKx += Ke[std::size_t(i)] * x[std::size_t(i)];
                // The leaving vapour is compared with the rate model's vapour, not with K x, and
                // has its own tolerance. The bubble point of the liquid is tested separately after
                // the loop.
                const double d =
                    std::fabs(y[std::size_t(i)] - in.rateVapour[std::size_t(j)][std::size_t(i)]);
                r.rate = std::max(r.rate, d);
                note(d / RateTolerance, j + 1);
            }
            r.summation = std::max(r.summation, std::fabs(sumKx - 1.0));
            note(std::fabs(sumKx - 1.0) / EquilibriumTolerance, j + 1);
        } else {
            checkEfficiencyStage(j, x, y, K);
        }
        hV[std::size_t(j)] = col_enthalpy(y, T, P, 1);
        // A subcooled top liquid carries the enthalpy of its own temperature, although its
        // equilibrium was checked at the stage temperature.
        const double TL = j == 0 && in.topLiquidTemperature > 0.0 ? in.topLiquidTemperature : T;
        hL[std::size_t(j)] = col_enthalpy(xs_j, TL, P, 0);
        latent += std::fabs(hV[std::size_t(j)] - hL[std::size_t(j)]);
    }
    // The mean gap between vapour and liquid enthalpy, with a floor of 100 so that the scale
    // cannot collapse where the two phases are nearly alike. With a feed of 100 and a mean of
    // 30000 the scale is 3,000,000, and an imbalance of 3000 counts as 0.001.
    latent = std::max(latent / n, 100.0);
    const double eScale = F * latent;

    // The transfers: flows, component flows and molar enthalpies.
    std::vector<double> tFlow(in.transfers.size()), tEnth(in.transfers.size());
    std::vector<double> extraL(static_cast<std::size_t>(n), 0.0),
        extraV(static_cast<std::size_t>(n), 0.0);
    for (std::size_t k = 0; k < in.transfers.size(); ++k) {
        const auto& t = in.transfers[k];
        const auto f = std::size_t(t.from);
        tFlow[k] = t.share * (t.vapour ? V[f] : L[f]);
        double h = t.vapour ? hV[f] : hL[f];
        // A given return temperature takes precedence over the duty, and the enthalpy is then
        // taken at the pressure of the source stage. Otherwise the duty is spread over the flow,
        // which must be positive for the division.
        if (t.returnT > 0.0) {
            std::vector<float> z = t.vapour ? ys[f] : xs[f];
            h = col_enthalpy(z, t.returnT, in.P[f], t.vapour ? 1 : 0);
        } else if (tFlow[k] > 0.0) {
            h += t.duty / tFlow[k];
        }
        tEnth[k] = h;
        // Shares are added to what leaves the source stage, except for a transfer marked passedOn,
        // which adds nothing to the source's outflow.
        if (!t.passedOn)
            (t.vapour ? extraV : extraL)[f] += t.share;
    }

    double Hout = 0;
    for (int j = 0; j < n; ++j) {
        const double rl = in.liquidDraw.empty() ? 0.0 : in.liquidDraw[std::size_t(j)];
        const double rv = in.vapourDraw.empty() ? 0.0 : in.vapourDraw[std::size_t(j)];
        // The 1 stands for the flow passed to the next stage or out at a section's end; draws and
        // transfers come on top as ratios to it. A draw of 0.2 and a transfer share of 0.3 make
        // 1.5 times the liquid flow leave.
        double dl = 1.0 + rl + extraL[std::size_t(j)], dv = 1.0 + rv + extraV[std::size_t(j)];
        if (j == 0 && in.totalCondenser)
            dl += in.distillateRatio;
        for (int i = 0; i < c; ++i) {
            double res = in.feed[std::size_t(j)][std::size_t(i)] -
                         dl * in.l[std::size_t(j)][std::size_t(i)] -
                         dv * in.v[std::size_t(j)][std::size_t(i)];
            if (j > 0 && !isTop(j))
                res += in.l[std::size_t(j - 1)][std::size_t(i)];
            if (j < n - 1 && !isBottom(j))
                res += in.v[std::size_t(j + 1)][std::size_t(i)];
            // A transfer brings the source's component flows times its share, whatever section the
            // source lies in.
            for (const auto& t : in.transfers)
                if (t.to == j)
                    res += t.share * (t.vapour ? in.v : in.l)[std::size_t(t.from)][std::size_t(i)];
            if (i == in.water && !in.decant.empty())
                res -= in.decant[std::size_t(j)];
            // All stages are scaled by the total feed, not by their own flow, so a large internal
            // flow does not loosen the test.
            r.material = std::max(r.material, std::fabs(res) / F);
            note(std::fabs(res) / F / MaterialTolerance, j + 1);
        }
        // Condenser and reboiler duties are added to their own stages only, with positive meaning
        // heat put in. The decant's enthalpy is taken off further down as a finished total, not as
        // a molar value.
        double q = in.feedEnthalpy[std::size_t(j)] + in.heat[std::size_t(j)];
        if (j == 0 && in.condenser)
            q += in.qcond;
        if (j == reboilerStage && in.reboiler)
            q += in.qreb;
        double res = q - dl * L[std::size_t(j)] * hL[std::size_t(j)] -
                     dv * V[std::size_t(j)] * hV[std::size_t(j)];
        if (j > 0 && !isTop(j))
            res += L[std::size_t(j - 1)] * hL[std::size_t(j - 1)];
        if (j < n - 1 && !isBottom(j))
            res += V[std::size_t(j + 1)] * hV[std::size_t(j + 1)];
        for (std::size_t k = 0; k < in.transfers.size(); ++k) {
            const auto& t = in.transfers[k];
            if (t.to == j)
                res += tFlow[k] * tEnth[k];
            // Heat added to a stream on its way between stages enters the tower.
            if (t.to == j && t.from != j && !t.passedOn) {
                const double hSource = t.vapour ? hV[std::size_t(t.from)] : hL[std::size_t(t.from)];
                // For the overall balance only the change of enthalpy along the way counts, as the
                // stream itself stays in the tower. A cooled pumparound gives a negative amount
                // and so reduces the heat supplied.
                Hfeed += tFlow[k] * (tEnth[k] - hSource);
            }
        }
        const double hDecant = in.decantEnthalpy.empty() ? 0.0 : in.decantEnthalpy[std::size_t(j)];
        res -= hDecant;
        Hout += hDecant;
        r.enthalpy = std::max(r.enthalpy, std::fabs(res) / eScale);
        note(std::fabs(res) / eScale / EnthalpyTolerance, j + 1);
        // Products and draws leaving the tower: side draws, a total condenser's distillate, the
        // liquid of each section's bottom and the vapour of the main column's top.
        const double leaving = rl + (j == 0 && in.totalCondenser ? in.distillateRatio : 0.0);
        Hout += leaving * L[std::size_t(j)] * hL[std::size_t(j)] +
                rv * V[std::size_t(j)] * hV[std::size_t(j)];
        if (isBottom(j))
            Hout += L[std::size_t(j)] * hL[std::size_t(j)];
    }
    Hout += V[0] * hV[0];
    const double Qc = in.condenser ? in.qcond : 0.0, Qr = in.reboiler ? in.qreb : 0.0;
    // The overall balance is tested apart from the stages, since small stage errors of one sign
    // can add up. It belongs to no single stage and so does not affect worstStage.
    r.overallEnergy = std::fabs(Hfeed + Qc + Qr - Hout) / eScale;
    return r;
}

// Copies the profile into the accounts and lists the stages whose heat balance can be judged from
// it. The list is drawn from accounts.stages, so the equilibrium stages must be added before this
// call.
void recordStageHeat(const ProfileCheckInput& in, ColumnAccounts& accounts)
{
    const int n = in.nstage, c = in.nc;
    // A judged stage needs a neighbour on both sides, so fewer than three stages give nothing.
    // Profiles shorter than the stage count are refused before they are indexed.
    if (n < 3 || int(in.T.size()) < n || int(in.l.size()) < n || int(in.v.size()) < n)
        return;
    // A section's top takes no liquid from the stage above it, its bottom no vapour from below.
    auto sectionEnd = [&](int number) {
        return std::find(in.secTop.begin(), in.secTop.end(), number) != in.secTop.end() ||
               std::find(in.secBot.begin(), in.secBot.end(), number) != in.secBot.end();
    };
    auto at = [](const std::vector<double>& v, int j) {
        // Optional inputs may be empty; a missing entry counts as zero.
        return std::size_t(j) < v.size() ? v[std::size_t(j)] : 0.0;
    };
    accounts.profile.assign(std::size_t(n), {});
    for (int j = 0; j < n; ++j) {
        ColumnAccounts::StageHeat& s = accounts.profile[std::size_t(j)];
        s.t = in.T[std::size_t(j)];
        s.tl = j == 0 && in.topLiquidTemperature > 0.0 ? in.topLiquidTemperature : s.t;
        s.p = in.P[std::size_t(j)];
        s.l.assign(in.l[std::size_t(j)].begin(), in.l[std::size_t(j)].begin() + c);
        s.v.assign(in.v[std::size_t(j)].begin(), in.v[std::size_t(j)].begin() + c);
        s.enthalpyIn = at(in.feedEnthalpy, j) + at(in.heat, j);
        s.liquidDraw = at(in.liquidDraw, j);
        s.vapourDraw = at(in.vapourDraw, j);
    }
    // A stage beside one that is not a plain two-phase stage of the job's models is left out.
    auto plain = [&](int j) {
        const std::size_t u = std::size_t(j);
        if (u < in.threePhase.size() && in.threePhase[u])
            return false;
        if (u < in.onePhase.size() && in.onePhase[u])
            return false;
        if (u < in.rateVapour.size() && !in.rateVapour[u].empty())
            return false;
        if (u < in.decant.size() && in.decant[u] != 0.0)
            return false;
        // A stage at either end of a transfer has streams that its two neighbours do not account
        // for.
        for (const ProfileCheckInput::Transfer& t : in.transfers)
            if (t.from == j || t.to == j)
                return false;
        return true;
    };
    // The profile copied above stays in the accounts, but no stage is listed for the heat check
    // when trays have their own interaction parameters.
    if (in.trayBips)
        return;
    for (const ColumnAccounts::Stage& st : accounts.stages) {
        // The stage and both neighbours must be plain. A transfer into stage 5 therefore removes
        // stages 4, 5 and 6 from the list.
        const int j = st.number - 1;
        if (j >= 1 && j < n - 1 && !sectionEnd(st.number) && plain(j - 1) && plain(j) &&
            plain(j + 1))
            accounts.heatStages.push_back(st.number);
    }
}

// Each error may equal its tolerance and still pass. The overall energy error shares the limit of
// the stage enthalpies, and the summation error that of equilibrium.
bool profileHolds(const ProfileResiduals& r)
{
    return r.material <= MaterialTolerance && r.equilibrium <= EquilibriumTolerance &&
           r.summation <= EquilibriumTolerance && r.enthalpy <= EnthalpyTolerance &&
           r.overallEnergy <= EnthalpyTolerance && r.rate <= RateTolerance;
}

// Returns the one-based number of the first stage from the top whose vapour holds more water than
// its saturation limit times the margin, or 0 when there is none. On a hit, held and allowed get
// the water fraction found and the saturated one without the margin; otherwise both are zero.
int towr_water_above_saturation(const TOWR_WK& w, double& held, double& allowed)
{
    held = allowed = 0.0;
    if (w.water < 0 || w.water >= w.nc || w.ndec() == 0 || imms == 0)
        return 0;
    for (int j = 0; j < w.nstage; ++j) {
        // Stages that decant are passed over; the test is for water held on stages without a
        // decant.
        if (std::find(w.dec_stage.begin(), w.dec_stage.end(), j + 1) != w.dec_stage.end())
            continue;
        const double V = w.tfv[std::size_t(j)];
        // Stages with practically no vapour are skipped, since a water fraction taken from such a
        // flow would mean little or divide by zero.
        if (!(V > 1e-10))
            continue;
        const double yw = w.at(w.fv, j, w.water) / V;
        const double saturated = freeWaterGasWater(w.t[std::size_t(j)], w.p[std::size_t(j)]);
        // A saturation value that is not positive sets no limit, so the stage is passed over.
        if (saturated > 0.0 && yw > WaterSaturationMargin * saturated) {
            held = yw;
            allowed = saturated;
            return j + 1;
        }
    }
    return 0;
}

} // namespace tav::tower
