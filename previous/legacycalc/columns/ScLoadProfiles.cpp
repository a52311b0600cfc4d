// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Starting profiles and stage efficiencies of the previous simultaneous-correction column.
#include "previous/legacycalc/columns/ScLoadProfiles.h"

#include "engine/CompData.h"
#include "engine/MessageFile.h"
#include "engine/jobstate.h"
#include "engine/props/Distillation.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/columns/ScState.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vq4::scd {

namespace {

short scdsUnit()
{
    return short(uspec[1]);
}

/// Splits the first comma-separated field off the line into field.
void scdsSplitField(char* line, char* field)
{
    // "5,0.8" leaves "5" in field and "0.8" in line. Without a comma the whole line becomes the
    // field and line ends up empty, so a further call yields an empty field. field must be as
    // large as line.
    char* comma = std::strchr(line, ',');
    if (!comma) {
        std::strcpy(field, line);
        line[0] = '\0';
        return;
    }
    const std::size_t n = std::size_t(comma - line);
    std::memcpy(field, line, n);
    field[n] = '\0';
    // Source and target overlap, which memmove allows; the extra byte carries the terminator.
    std::memmove(line, comma + 1, std::strlen(comma + 1) + 1);
}

/// Reads the stored profile; false (irelod lowered by the caller) when it cannot serve.
bool scdsReloadProfile()
{
    const int fd = vq4::KVDIRopen(scdsUnit(), "P", tav::OpenReadOnly, 0);
    if (fd < 0)
        return false;
    const int n = nc;
    std::vector<float> v(static_cast<std::size_t>(n)), l(static_cast<std::size_t>(n));
    float T = 0, P = 0, e = 0;
    // The size and the first stage are checked using local buffers, so a rejected file leaves the
    // column's arrays untouched and the caller can still fall back to the flow guess.
    if (check_prof_size(short(fd), short(n), nstage) != 0 ||
        gettray(short(fd), short(n), 1, &T, &P, &e, v.data(), l.data()) != 0) {
        tav::fileClose(fd);
        return false;
    }
    double sv = 0, sl = 0;
    for (int i = 0; i < n; ++i) {
        sv += v[std::size_t(i)];
        sl += l[std::size_t(i)];
    }
    // A profile whose top stage is empty in either phase is refused.
    if (sv < 1e-20 || sl < 1e-20) {
        tav::fileClose(fd);
        return false;
    }
    const float topP = P;
    float botP = 0;
    gettray(short(fd), short(n), nstage, &T, &botP, &e, v.data(), l.data());
    // Stored pressures are taken only if both column ends agree with the present ones within 0.01.
    // Otherwise the user has changed the pressures and the present p stays, while temperatures and
    // flows are still loaded.
    const bool keepPressure = std::fabs(p[0] - topP) < 0.01f && std::fabs(p[nstg1] - botP) < 0.01f;
    for (int j = 0; j < nstage; ++j) {
        float* fvj = fv + std::size_t(j) * std::size_t(n);
        float* flj = fl + std::size_t(j) * std::size_t(n);
        // Stages are now read straight into the column's arrays. A failure at this point may leave
        // them half replaced, so it ends the program instead of returning to the guess. The stored
        // efficiency is read into e and dropped.
        if (gettray(short(fd), short(n), short(j + 1), &T, &P, &e, fvj, flj) != 0) {
            prnmsg(708);
            tav::fileClose(fd);
            errexit();
            return false;
        }
        t[j] = T;
        if (keepPressure)
            p[j] = P;
        tfv[j] = tfl[j] = 0;
        for (int i = 0; i < n; ++i) {
            // The floors come before the summing, so tfv and tfl match the component rows exactly.
            fvj[i] = std::max(fvj[i], 1e-20f);
            flj[i] = std::max(flj[i], 1e-20f);
            tfv[j] += fvj[i];
            tfl[j] += flj[i];
        }
    }
    // When the stored top vapour is practically nil, it is rebuilt from the balance around the top
    // stage: 100 rising from the second stage less 60 of liquid leaves 40.
    if (tfv[0] < 1e-10f && nstage > 1) {
        tfv[0] = 0;
        for (int i = 0; i < n; ++i) {
            at(fv, 0, i) = at(fv, 1, i) - at(fl, 0, i);
            tfv[0] += at(fv, 0, i);
        }
    }
    tav::fileClose(fd);
    if (nerxn > 0 && er_rate) {
        const int dfd = vq4::KVDIRopen(scdsUnit(), "DER", tav::OpenReadOnly, 0);
        if (dfd >= 0) {
            const std::size_t bytes = std::size_t(nerxn) * std::size_t(nstage) * 4;
            // A file of the wrong length gives zero extents instead of a partly filled table. A
            // missing file leaves er_rate as it was, and the profile still counts as loaded.
            if (tav::fileRead(dfd, er_rate, bytes) != std::int64_t(bytes))
                std::memset(er_rate, 0, bytes);
            tav::fileClose(dfd);
        }
    }
    return true;
}

// Each line holds stage, temperature, vapour, liquid and pressure, and irelod sets how many are
// used: 2 takes the temperature, 3 adds vapour, 4 liquid and 5 pressure. At irelod 4 the line
// "3,650,0,120,50" sets t[2] = 650 and tfl[2] = 120; the zero counts as not given and the pressure
// is ignored.
void scdsReadEstimates()
{
    std::FILE* f = vq4::KVDIRfopen(scdsUnit(), "E", "r");
    if (!f)
        return;
    char line[MaxInputLine + 1], field[MaxInputLine + 1];
    while (fgetline(f, line) > 0) {
        float v[4] = {0, 0, 0, 0};
        scdsSplitField(line, field);
        const int stage = std::atoi(field);
        frform(line, v, 4);
        if (stage < 1 || stage > nstage)
            continue;
        const int s = stage - 1;
        if (v[0] > zero && irelod > 1)
            t[s] = v[0];
        if (v[1] > zero && irelod > 2)
            tfv[s] = v[1];
        if (v[2] > zero && irelod > 3)
            tfl[s] = v[2];
        if (v[3] > zero && irelod == 5)
            p[s] = v[3];
    }
    std::fclose(f);
}

// The interpolation needs a value at both ends, so an end without one becomes 1.
void scdsEndsToOne(float* a, int stride)
{
    if (a[0] <= zero)
        a[0] = 1.0f;
    if (a[std::size_t(nstg1) * std::size_t(stride)] <= zero)
        a[std::size_t(nstg1) * std::size_t(stride)] = 1.0f;
}

void scdsReadEfficiencies()
{
    const int n = nc;
    if (eff_opt == 2) {
        std::FILE* f = vq4::KVDIRfopen(scdsUnit(), "EFF", "r");
        if (!f)
            return;
        char line[MaxInputLine + 1];
        while (fgetline(f, line) > 0) {
            short stage = 0, comp = 0;
            float value = 0;
            // Lines without three readable numbers, with an unknown component or with a stage
            // outside the column are passed over.
            if (std::sscanf(line, "%hd %hd %e", &stage, &comp, &value) != 3)
                continue;
            const short k = member(comp, idcom, n);
            if (stage >= 1 && stage <= nstage && k >= 0)
                at(effc, stage - 1, k) = value;
        }
        std::fclose(f);
        // effc keeps the components of a stage side by side, so each component's values are
        // gathered into one contiguous column for linx.
        std::vector<float> column(static_cast<std::size_t>(nstage));
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < nstage; ++j)
                column[std::size_t(j)] = at(effc, j, i);
            scdsEndsToOne(column.data(), 1);
            linx(column.data(), nstage);
            // The condenser and reboiler are set to 1 after the interpolation, so an end value
            // from the file still shapes the stages next to it.
            if (cond)
                column[0] = 1.0f;
            if (rb)
                column[std::size_t(nstg1)] = 1.0f;
            for (int j = 0; j < nstage; ++j)
                at(effc, j, i) = column[std::size_t(j)];
        }
    } else if (eff_opt == 1) {
        std::FILE* f = vq4::KVDIRfopen(scdsUnit(), "OEFF", "r");
        if (!f)
            return;
        // Old values are cleared so that stages the file does not name count as gaps. With 0.6 on
        // stage 3 of 5 alone, the result is 1, 0.8, 0.6, 0.8, 1.
        std::fill(eff, eff + nstage, 0.0f);
        char line[MaxInputLine + 1], field[MaxInputLine + 1];
        while (fgetline(f, line) > 0) {
            scdsSplitField(line, field);
            const int stage = std::atoi(field);
            scdsSplitField(line, field);
            if (stage >= 1 && stage <= nstage)
                eff[stage - 1] = float(std::atof(field));
        }
        std::fclose(f);
        scdsEndsToOne(eff, 1);
        linx(eff, nstage);
        if (cond)
            eff[0] = 1.0f;
        if (rb)
            eff[nstg1] = 1.0f;
    }
}

} // namespace

// dV[j] and dL[j] are the changes of vapour and liquid from stage j-1 to stage j, counted from 0.
// Both flows are summed downwards from the top, and flows above 1e-5 are taken as given.
void scds_flow_guess()
{
    const int N = nstage, last = nstg1;
    std::vector<float> dV(std::size_t(N), 0.0f), dL(std::size_t(N), 0.0f);
    if (tfv[0] < 1e-5f)
        tfv[0] = fdist;
    for (int k = 0; k < nfeed && k < MaxFeeds; ++k) {
        const int s = scd->feed_stage[k];
        const float F = scd->feed_flow[k], phi = scd->feed_vfrac[k];
        // Feed vapour rises, so the vapour flow drops just below the feed stage, while feed liquid
        // joins the liquid leaving that stage. A feed of 100 with vapour fraction 0.3 on stage 4
        // gives dV[4] = -30 and dL[3] = 70.
        if (s >= 1 && s <= last)
            dV[std::size_t(s)] = -phi * F;
        if (s >= 1 && s <= N)
            dL[std::size_t(s - 1)] = (1 - phi) * F;
    }
    for (int k = 0; k < nsidep && k < MaxDraws; ++k) {
        const int s = scd->draw_stage[k];
        const float D = scd->draw_value[k];
        // Vapour drawn off, like any draw from the first stage, has to be supplied by more vapour
        // from the stage below.
        if (scd->draw_phase[k] == 2 || s == 1) {
            if (s >= 1 && s <= last)
                dV[std::size_t(s)] += D;
        } else if (s >= 1 && s <= N) {
            dL[std::size_t(s - 1)] -= D;
        }
    }
    int retries = 0;
    for (int j = 1; j <= last - 1; ++j) {
        if (tfv[j] > 1e-5f)
            continue;
        tfv[j] = tfv[j - 1] + dV[std::size_t(j)];
        // The vapour into a condenser carries the reflux as well as the distillate, less a first
        // feed that enters the condenser itself.
        if (j == 1 && cond) {
            tfv[j] += freflx;
            if (nfeed > 0 && scd->feed_stage[0] == 1)
                tfv[j] -= scd->feed_flow[0];
        }
        // A flow below 1 % of the distillate means the guess is too lean. The reflux rises by 30
        // %, the decreases shrink by a fifth and empty steps gain 5 % of the distillate. Four
        // retries bring a reflux of 100 to about 286; after that the low flow is accepted.
        if (tfv[j] < 0.01f * fdist && retries < 4) {
            freflx *= 1.3f;
            for (int m = 1; m <= j; ++m) {
                float& d = dV[std::size_t(m)];
                if (d == zero)
                    d = 0.05f * fdist;
                else if (d < 1e-5f)
                    d *= 0.8f;
                // The flows are cleared so that the test at the head of the loop lets them be
                // computed again.
                tfv[m] = zero;
            }
            ++retries;
            j = 0; // the pass starts again at stage 1
        }
    }
    if (tfv[last] < 1e-5f && last >= 1)
        tfv[last] = tfv[last - 1];
    for (int j = 1; j < N; ++j)
        if (tfv[j] < zero)
            tfv[j] = zero;
    // The liquid starts after the vapour pass because that pass may have raised freflx.
    if (tfl[0] < 1e-5f)
        tfl[0] = cond ? freflx : dL[0];
    retries = 0;
    for (int j = 1; j <= last - 1; ++j) {
        if (tfl[j] > 1e-5f)
            continue;
        tfl[j] = tfl[j - 1] + dL[std::size_t(j)];
        if (tfl[j] < 0.01f * fdist && retries < 4) {
            freflx *= 1.3f;
            for (int m = 1; m <= j; ++m) {
                float& d = dL[std::size_t(m)];
                // Here increases also grow by a tenth, since more liquid added on the way down
                // lifts the flow too.
                if (d == zero)
                    d = 0.05f * fdist;
                else if (d >= 1e-5f)
                    d *= 1.1f;
                else
                    d *= 0.8f;
                tfl[m] = zero;
            }
            ++retries;
            j = 0;
        }
    }
    if (last >= 1) {
        // The bottom liquid is always computed from the stage above, even if a value was given.
        // With a reboiler the vapour boiled off is taken away: 180 arriving less 120 of vapour
        // leaves 60.
        tfl[last] = tfl[last - 1] + dL[std::size_t(last)];
        if (rb)
            tfl[last] -= tfv[last];
    }
    for (int j = 1; j < N; ++j)
        if (tfl[j] < zero)
            tfl[j] = zero;
}

void scds_load_profiles()
{
    // Batch and dynamic runs with irelod 1 skip both the file and the flow guess, so they go on
    // from the arrays as they stand.
    if (irelod == 1 && batch_colm == 0 && dyna_scds == 0 && !scdsReloadProfile())
        irelod = 0;
    // The estimates must come before the flow guess, which fills only the flows they leave empty.
    if (irelod > 1)
        scdsReadEstimates();
    if (irelod != 1)
        scds_flow_guess();
    // Interpolation runs after the guess, so it closes only the gaps that are still left.
    for (float* a : {t, p, eff, tfv, tfl})
        linx(a, nstage);
    scdsReadEfficiencies();
}

} // namespace vq4::scd
