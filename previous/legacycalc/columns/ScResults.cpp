// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Results of the previous simultaneous-correction column: the stage profile files "P", "F" and
/// "DER", the outlets, the condenser and reboiler duties, the reflux figures and the closure of
/// the component balances.
#include "engine/ColumnTables.h"
#include "engine/CompData.h"
#include "engine/props/MixtureMass.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "previous/legacycalc/columns/ScDriver.h"
#include "previous/legacycalc/columns/ScInitProfiles.h"
#include "previous/legacycalc/columns/ScReactionTerms.h"
#include "previous/legacycalc/columns/ScState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace vq4::scd {

namespace {

// The result belongs to the whole flow, not to one mole; the caller divides by the total where it
// needs a molar value. The flows are copied into a buffer of 200 because enthalpy takes a writable
// array.
float scdsPhaseEnthalpy(const std::vector<float>& z, double T, double P, short phase)
{
    std::vector<float> f(z);
    f.resize(200, 0.0f);
    float h = 0.0f;
    enthalpy(f.data(), T, P, phase, &h);
    return h;
}

// The row is a copy, so scaling an outlet does not change the stored profile.
std::vector<float> scdsRow(float* a, int j)
{
    return std::vector<float>(a + std::size_t(j) * std::size_t(nc),
                              a + std::size_t(j + 1) * std::size_t(nc));
}

/// Outlet k from component flows at T, P and vapour fraction; its enthalpy in that phase.
void scdsOutlet(int k, const std::vector<float>& z, double T, double P, float vf)
{
    // Outlets beyond the unit's connections are dropped silently, so callers may go on counting k
    // past nsout.
    if (k >= nsout || k >= NumSlots)
        return;
    float total = 0.0f;
    for (int i = 0; i < nc; ++i) {
        sout->comp[k][i] = z[std::size_t(i)];
        total += z[std::size_t(i)];
    }
    sout->flow[k] = total;
    sout->temp[k] = float(T);
    sout->pres[k] = float(P);
    sout->vfrac[k] = vf;
    sout->enth[k] = scdsPhaseEnthalpy(z, T, P, short(vf > 0.5f ? 1 : 0));
}

/// Writes a whole array as the unit's file of that kind.
void scdsWriteFile(short unit, const char* kind, const float* a, std::size_t count)
{
    // A file that cannot be opened is skipped without a message, and the results are still built.
    if (std::FILE* f = vq4::KVDIRfopen(unit, kind, "wb")) {
        std::fwrite(a, sizeof(float), count, f);
        tav::closeWrittenFile(f);
    }
}

void scdsWriteProfile(short unit)
{
    if (std::FILE* f = vq4::KVDIRfopen(unit, "P", "wb")) {
        // Each stage is one record of 3 + 2 nc floats: temperature, pressure, efficiency, the
        // vapour flows and the liquid flows. With 4 components that is 11 floats.
        // scdsReloadProfile reads this file back, so the layout must stay the same on both sides.
        std::vector<float> rec(std::size_t(3 + 2 * nc));
        for (int j = 0; j < nstage; ++j) {
            rec[0] = t[j];
            rec[1] = p[j];
            rec[2] = eff[j];
            for (int i = 0; i < nc; ++i) {
                rec[std::size_t(3 + i)] = at(fv, j, i);
                rec[std::size_t(3 + nc + i)] = at(fl, j, i);
            }
            std::fwrite(rec.data(), sizeof(float), rec.size(), f);
        }
        tav::closeWrittenFile(f);
    }
}

/// The enthalpy of the feeds entering stage j (the condenser's and reboiler's balances).
float scdsFeedHeat(int j)
{
    float h = 0.0f;
    // Feed k of the column is also inlet k of the unit, which is why the stage comes from scd and
    // the enthalpy from sinp.
    for (int k = 0; k < nfeed && k < NumSlots; ++k)
        if (scd->feed_stage[k] == j + 1)
            h += sinp->enth[k];
    return h;
}

} // namespace

// The order matters: files first, then top, bottom and side outlets, the duties, the decanter
// outlet as the remainder, and last the balance check, which may still clear converged after the
// profile is stored.
void colm_results(short unit, short* converged)
{
    const int n = nc, N = nstage, last = nstg1;
    const bool batch = batch_colm != 0 && dyna_scds == 0;
    // A batch column needs the molar liquid enthalpy of each stage; a stage without liquid keeps
    // its old value.
    if (batch)
        for (int j = 0; j < N; ++j)
            if (tfl[j] > 0.0f)
                hl[j] = scdsPhaseEnthalpy(scdsRow(fl, j), t[j], p[j], 0) / tfl[j];
    // The profile of an unconverged solve is kept only when the user asks for it.
    bool store = *converged != 0 || batch;
    // If the user declines, the files of an earlier solve stay as they are.
    if (!store) {
        Info_Beep();
        const std::string q =
            "Column " + std::to_string(unit) + " did not converge. Keep its profile ? [Y][N]";
        store = Ask_Continue(q.c_str()) == 'Y';
    }
    if (store) {
        // Traces are set to zero in the arrays themselves before writing; a later reload raises
        // them to 1e-20 again.
        if (nspecies <= 0)
            for (int q = 0; q < N * n; ++q) {
                if (fv[q] < 1e-20f)
                    fv[q] = 0.0f;
                if (fl[q] < 1e-20f)
                    fl[q] = 0.0f;
            }
        // Batch runs leave "P" alone but still write the reaction files.
        if (!batch)
            scdsWriteProfile(unit);
        if ((nrxl > 0 || nrxv > 0 || nerxn > 0) && Rate_Formx)
            scdsWriteFile(unit, "F", Rate_Formx, std::size_t(N) * std::size_t(n));
        if (nerxn > 0 && er_rate)
            scdsWriteFile(unit, "DER", er_rate, std::size_t(N) * std::size_t(nerxn));
    }

    // Top product.
    const float topVf = iextr ? 0.0f : (cond && totc) ? 0.0f : 1.0f;
    // The vapour row of the first stage is the top product even with a total condenser, where
    // topVf = 0 marks it as liquid.
    std::vector<float> top = scdsRow(fv, 0);
    if (ndec)
        for (int i = 0; i < n; ++i)
            top[std::size_t(i)] *= scd->dec_top_factor[i];
    else if (scds_trues && topVf > 0.0f)
        for (int i = 0; i < n; ++i) {
            // Ions and species of type 1 do not leave with a vapour product.
            const int s = comp_map[i];
            if (s >= 0 && ion_prop[s] && (ion_prop[s]->charge != 0.0f || ion_prop[s]->sptype == 1))
                top[std::size_t(i)] = 0.0f;
        }
    scdsOutlet(0, top, t[0], p[0], topVf);
    // Bottom product.
    const std::vector<float> bottom = scdsRow(fl, last);
    scdsOutlet(1, bottom, t[last], p[last], 0.0f);
    int k = 2;
    if (ndec > 0) {
        // The decanter outlet is entered with zero flow for now. The remainder below subtracts all
        // outlets, this one included, so a left-over value would falsify it.
        scdsOutlet(k, std::vector<float>(std::size_t(n), 0.0f), t[0], p[0], 0.0f);
        ++k;
    }
    const int decanterOutlet = ndec > 0 ? 2 : -1;
    // Side draws.
    if (batch) {
        // k advances with d even when a draw is skipped, so every draw keeps its own outlet
        // number.
        for (int d = 0; d < 5 && vq4::batch::acside && vq4::batch::boper; ++d, ++k) {
            const int s = vq4::batch::acside->stage[d];
            if (s <= 0 || s > N)
                continue;
            const bool vapour = vq4::batch::boper->sidePhase[d] >= 1;
            const float total = vapour ? tfv[s - 1] : tfl[s - 1];
            std::vector<float> z = scdsRow(vapour ? fv : fl, s - 1);
            // The amount drawn is given, and the stage supplies only the composition.
            const float drawn = vq4::batch::acside->lastDraw[d];
            for (float& x : z)
                x = total > 0.0f ? x / total * drawn : 0.0f;
            scdsOutlet(k, z, t[s - 1], p[s - 1], vapour ? 1.0f : 0.0f);
        }
    } else {
        for (int d = 0; d < nsidep; ++d, ++k) {
            const int s = scd->draw_stage[d] - 1;
            if (s < 0 || s >= N)
                continue;
            const bool vapour = scd->draw_phase[d] == 2;
            const float w = scd->draw_value[d];
            std::vector<float> row = scdsRow(vapour ? fv : fl, s);
            float total = vapour ? tfv[s] : tfl[s];
            // Below a decanter the condenser's liquid draw is taken from the returned part, so the
            // row is scaled by dec_split and the reflux serves as its total.
            if (!vapour && s == 0 && ndec > 0) {
                for (int i = 0; i < n; ++i)
                    row[std::size_t(i)] *= scd->dec_split[i];
                total = scd->reflux;
            }
            const int kind = scd->draw_kind[d];
            if (kind < 1 || kind > 3)
                continue;
            std::vector<float> z(static_cast<std::size_t>(n));
            // Kind 1 is a fraction of the stage flow, kind 2 a molar flow and kind 3 a mass flow
            // that is divided by the mean molar mass. A draw of 360 at a mass of 18 per mole
            // becomes 20 moles. The other kinds keep mw at 1.
            const float mw = kind == 3 ? fmass(row.data()) / std::max(total, 1e-30f) : 1.0f;
            for (int i = 0; i < n; ++i)
                z[std::size_t(i)] =
                    kind == 1 ? row[std::size_t(i)] * w : row[std::size_t(i)] / total * w / mw;
            // In an extractor the flows in fv are a second liquid, so their draws are marked as
            // liquid too.
            scdsOutlet(k, z, t[s], p[s], vapour && !iextr ? 1.0f : 0.0f);
        }
    }
    // Only outlets that have a connection take part in the balance check.
    const int built = std::min<int>(k, nsout);

    // Duties.
    float Qc = 0.0f, Qr = 0.0f;
    if (cond && N > 1) {
        float a = 1, b = 1;
        short heater = 0;
        stage_draw_factors(0, nullptr, &a, &b, &heater);
        // The duty is what leaves the stage less what enters it, with a and b adding the side
        // draws to the two flows. Leaving 300 and 200 against 900 arriving gives -400, so heat
        // removed is negative.
        Qc = a * scdsPhaseEnthalpy(scdsRow(fv, 0), t[0], p[0], short(totc ? 0 : 1)) +
             b * scdsPhaseEnthalpy(scdsRow(fl, 0), t[0], p[0], 0) - scdsFeedHeat(0) -
             scdsPhaseEnthalpy(scdsRow(fv, 1), t[1], p[1], 1);
        if (heater > 0)
            Qc -= scd->htr_duty[heater - 1];
    }
    if (rb && N > 1) {
        // With this specification the duty is an input, so it is passed on instead of being
        // computed.
        if (modeb == 2) {
            Qr = xbspe;
        } else {
            float a = 1, b = 1;
            short heater = 0;
            stage_draw_factors(short(last), nullptr, &a, &b, &heater);
            float above = 0.0f;
            // With two stages the reboiler's liquid comes directly from the condenser, and only
            // the part returned by the decanter reaches it.
            if (N == 2 && ndec > 0) {
                std::vector<float> back = scdsRow(fl, 0);
                for (int i = 0; i < n; ++i)
                    back[std::size_t(i)] *= scd->dec_split[i];
                stage_enthalpy(0, back.data(), t[0], p[0], 0, &above);
            } else {
                above = scdsPhaseEnthalpy(scdsRow(fl, last - 1), t[last - 1], p[last - 1], 0);
            }
            // The same balance at the bottom: leaving 500 and 300 against 600 from the stage above
            // gives 200 of heat supplied.
            Qr = a * scdsPhaseEnthalpy(scdsRow(fv, last), t[last], p[last], 1) +
                 b * scdsPhaseEnthalpy(bottom, t[last], p[last], 0) - scdsFeedHeat(last) - above;
            if (heater > 0)
                Qr -= scd->htr_duty[heater - 1];
        }
    }
    if (!batch) {
        uspec[38] = Qc;
        uspec[39] = Qr;
    }
    cond_q = Qc;
    rebl_q = Qr;

    // Decanter draw: what the feeds bring less what the other outlets take.
    if (ndec > 0 && decanterOutlet < nsout) {
        std::vector<float> z(static_cast<std::size_t>(n), 0.0f);
        for (int i = 0; i < n; ++i) {
            if (batch) {
                // In a batch column the decanter keeps the part of the condensate not returned.
                // With a total condenser the condensate is the sum of both rows.
                const float base = totc ? at(fv, 0, i) + at(fl, 0, i) : at(fl, 0, i);
                z[std::size_t(i)] = base * (1.0f - scd->dec_split[i]);
            } else {
                double in = 0.0, out = 0.0;
                for (int f = 0; f < nsin && f < NumSlots; ++f)
                    in += sinp->comp[f][i];
                for (int o = 0; o < nsout && o < NumSlots; ++o)
                    out += sout->comp[o][i];
                // A component with 10 in the feeds and 7 in the other outlets leaves 3 here; a
                // small negative remainder is cut to zero below.
                z[std::size_t(i)] = float(in - out);
            }
            z[std::size_t(i)] = std::max(z[std::size_t(i)], 0.0f);
        }
        scdsOutlet(decanterOutlet, z, t[0], p[0], 0.0f);
    }

    // Reflux figures.
    uspec[57] = 0.0f;
    // A reflux mass already set is kept; otherwise it is computed from the liquid of the first
    // stage.
    if (!(reflux_mass > 0.0f)) {
        std::vector<float> f = scdsRow(fl, 0);
        f.resize(200, 0.0f);
        reflux_mass = fmass(f.data());
    }
    if (!batch) {
        uspec[54] = scd->reflux;
        uspec[58] = reflux_mass;
        // The ratio is set only when there is a top product, so the division is defined; otherwise
        // it stays 0. It uses the top flow before the rescaling below.
        if (cond && nsout > 0 && sout->flow[0] > 0.0f)
            uspec[57] = scd->reflux / sout->flow[0];
    }

    // Closure of the component balances: the feeds and what the reactions form against the
    // outlets built.
    const bool kinetic = nrxl > 0 || nrxv > 0;
    // Kinetic reactions are excluded because F receives only what the extents in er_rate form.
    if (!kinetic && !batch && ::true_species == 0) {
        std::vector<double> F(static_cast<std::size_t>(n)), P(static_cast<std::size_t>(n), 0.0);
        for (int i = 0; i < n; ++i) {
            F[std::size_t(i)] = scd->feed_comp_total[i];
            if (nerxn > 0 && er_rate)
                for (int j = 0; j < N; ++j) {
                    double formed = 0.0;
                    rxn_extent_formation(short(j), short(i + 1), &formed);
                    F[std::size_t(i)] += formed;
                }
            for (int o = 0; o < built; ++o)
                P[std::size_t(i)] += sout->comp[o][i];
            const double Fi = F[std::size_t(i)];
            // A deviation above 3 % revokes convergence: 50 fed against 48 leaving is 4 % and
            // fails, 49 is 2 % and passes. Components at or below 0.0001 are ignored.
            if (Fi > 0.0001 && std::fabs(Fi - P[std::size_t(i)]) / Fi > 0.03)
                *converged = 0;
        }
        if (*converged != 0) {
            for (int i = 0; i < n; ++i) {
                const double Fi = F[std::size_t(i)], Pi = P[std::size_t(i)];
                if (!(Fi > 0.0001))
                    continue;
                // The remaining gap is closed by one factor per component over all outlets, 50 /
                // 49 = 1.0204 in the example above.
                const double r = Pi > 0.0 ? Fi / Pi : 1.0;
                for (int o = 0; o < built; ++o)
                    sout->comp[o][i] = float(sout->comp[o][i] * r);
            }
            // Totals and enthalpies of the rescaled outlets.
            for (int o = 0; o < built; ++o) {
                // The flows are copied first because scdsOutlet writes into the same sout row
                // while it reads z.
                const std::vector<float> z(sout->comp[o], sout->comp[o] + n);
                scdsOutlet(o, z, sout->temp[o], sout->pres[o], sout->vfrac[o]);
            }
        }
    }
    // The test also removes negative flows. The outlet totals are not summed again for these
    // amounts.
    for (int o = 0; o < nsout && o < NumSlots; ++o)
        for (int i = 0; i < n; ++i)
            if (sout->comp[o][i] < 1e-20f)
                sout->comp[o][i] = 0.0f;
    // A condensed top product below the pressure in uspec[104] is raised to it at the same
    // temperature, and its enthalpy is computed anew. A higher pressure is never lowered.
    if (nsout > 0 && cond && totc && sout->pres[0] < uspec[104]) {
        std::vector<float> z(sout->comp[0], sout->comp[0] + n);
        scdsOutlet(0, z, sout->temp[0], uspec[104], 0.0f);
    }
    // The bottom product is treated in the same way with uspec[105], whatever the condenser.
    if (nsout > 1 && sout->pres[1] < uspec[105]) {
        std::vector<float> z(sout->comp[1], sout->comp[1] + n);
        scdsOutlet(1, z, sout->temp[1], uspec[105], 0.0f);
    }
}

} // namespace vq4::scd
