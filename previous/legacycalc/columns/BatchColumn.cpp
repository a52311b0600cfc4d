// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Routines of the previous batch column around its time increments.
#include "previous/legacycalc/columns/BatchColumn.h"

#include "engine/CompData.h"
#include "engine/flash/hspflash.h"
#include "engine/jobpaths.h"
#include "engine/props/MixtureMass.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "previous/legacycalc/columns/ColumnWork.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace vq4::batch {

namespace {

// These routines serve one time increment of the batch column through shared state: the step
// record and receivers in the batch records, the stage arrays in towr, and the outlet slots in
// sout. The step record is first turned into column targets, with rates scaled to amounts over dt.
// Outlet amounts are then added to the receivers, whose temperatures are solved again from the
// accumulated enthalpy. Conversion to rates must come after that booking, because it divides the
// outlets and shifts them in place. The end profile goes to a job file named by unit and step,
// from which the stage arrays can be refilled.
std::string batchProfileName(short unit, short step)
{
    char name[64];
    std::snprintf(name, sizeof name, "$BPRF%d.%d", int(unit), int(step));
    return Get_Job_File(name);
}

// Clamped so that a stage index below this count stays inside the 200 entries of HOLDUP::h.
int batchStages()
{
    return std::clamp<int>(int(bfig->param(2)), 0, 200);
}

// Stage flows lie in one flat array, nc floats a stage: with nc = 4, stage 2 (from 0) starts at
// element 8.
float* batchRow(std::vector<float>& a, int j)
{
    return a.data() + std::size_t(j) * std::size_t(nc);
}

} // namespace

// Restarts nsp at 0 and fills the targets in order. A kind1 outside 0 to 4 adds no first target,
// so the second one then takes slot 0 and nsp ends at 1 instead of 2.
void batch_step_targets(double dt)
{
    using namespace towr;
    static constexpr short FirstModes[] = {1, 2, 3, 6, 12};
    static constexpr short SecondModes[] = {4, 11, 10, 2, 18, 19};
    nsp = 0;
    const int k1 = boper->kind1;
    const short mode1 = k1 >= 0 && k1 <= 4 ? FirstModes[k1] : 0;
    float v1 = boper->value1;
    // Mode 2 takes an amount for the whole increment: a value1 of -50000 per hour with dt = 0.1
    // becomes -5000.
    if (mode1 == 2)
        v1 = float(v1 * dt);
    // Keeps the mode 1 target strictly positive when the record holds zero or less.
    if (mode1 == 1 && !(v1 > 0.0f))
        v1 = 0.00001f;
    if (mode1 > 0) {
        twr->spec_kind[nsp] = 1;
        twr->spec_loc[nsp] = 1;
        twr->spec_mode[nsp] = mode1;
        twr->spec_val1[nsp] = v1;
        ++nsp;
    }
    const int k2 = boper->kind2;
    const short mode2 = k2 >= 0 && k2 <= 5 ? SecondModes[k2] : 0;
    // Every second target is a rate, so it is scaled by dt whatever its kind; only kind 2 needs
    // the further division below.
    float v2 = float(boper->value2 * dt);
    if (k2 == 2)
        v2 = float(v2 / 0.233957);
    twr->spec_kind[nsp] = short(k2 <= 2 ? 1 : 2);
    twr->spec_loc[nsp] = 1;
    twr->spec_mode[nsp] = mode2;
    twr->spec_val1[nsp] = v2;
    twr->spec_i1[nsp] = boper->comp1;
    twr->spec_i2[nsp] = boper->comp2;
    ++nsp;
}

// The last stage, the pot, has no holdup here and gives 0, as does a stage without a positive
// entry.
float batch_stage_holdup(short i)
{
    using namespace towr;
    if (i + 1 >= batchStages() || !(bhold->h[i] > 0.0f))
        return 0.0f;
    // With no liquid on the stage there is no composition to convert with, so the entry is
    // returned as it stands, whatever its basis.
    if (!(tfl[std::size_t(i)] > 0.0f))
        return bhold->h[i];
    // The copy is padded with zeros to 200 entries, so the property routines get a full-length
    // component array rather than a row that runs on into the next stage.
    std::vector<float> x(batchRow(fl, i), batchRow(fl, i) + nc);
    x.resize(200, 0.0f);
    // Total mass over total moles gives the mean molar mass. A volume of 10 at density 50 and
    // molar mass 100 is then 10 * 50 / 100 = 5 lbmol.
    const float mw = fmass(x.data()) / tfl[std::size_t(i)];
    if (!(mw > 0.0f))
        return 0.0f;
    switch (bhold->basis) {
    case 0: {
        float rho = 0.0f;
        ldense(x.data(), t[std::size_t(i)], p[std::size_t(i)], &rho);
        return bhold->h[i] * rho / mw;
    }
    case 1:
        return bhold->h[i];
    case 2:
        return bhold->h[i] / mw;
    default:
        return 0.0f;
    }
}

void batch_profile_save(short unit, short step)
{
    using namespace towr;
    const std::string path = batchProfileName(unit, step);
    std::remove(path.c_str());
    const int fd =
        tav::fileOpen(path.c_str(), tav::OpenReadWrite | tav::OpenCreate | tav::OpenTruncate, 0600);
    if (fd < 0) {
        dspmsg(" Error open files\n");
        return;
    }
    const int N = batchStages();
    // Trays are numbered from 1 in the file. The constant 1.0 fills the field that the reload
    // reads into e and does not use.
    for (int j = 0; j < N && std::size_t(j) < t.size(); ++j)
        puttray(short(fd), nc, short(j + 1), t[std::size_t(j)], p[std::size_t(j)], 1.0,
                batchRow(fv, j), batchRow(fl, j));
    tav::fileClose(fd);
}

short batch_profile_reload(short unit, short step)
{
    using namespace towr;
    const int fd = tav::fileOpen(batchProfileName(unit, step).c_str(), tav::OpenReadOnly);
    if (fd < 0) {
        prnmsg(812, int(unit));
        return 1;
    }
    const int N = batchStages();
    // Checked before the loop, so a file that is too short leaves the stage arrays untouched.
    if (check_prof_size(short(fd), nc, short(N)) != 0) {
        tav::fileClose(fd);
        return 1;
    }
    for (int j = 0; j < N; ++j) {
        float T = 0, P = 0, e = 0;
        gettray(short(fd), nc, short(j + 1), &T, &P, &e, batchRow(fv, j), batchRow(fl, j));
        const std::size_t s = std::size_t(j);
        t[s] = T;
        p[s] = P;
        // The tray record holds component flows but no totals, so both totals are summed again
        // here.
        tfv[s] = tfl[s] = 0.0f;
        for (int i = 0; i < nc; ++i) {
            tfv[s] += batchRow(fv, j)[i];
            tfl[s] += batchRow(fl, j)[i];
        }
        std::vector<float> x(batchRow(fl, j), batchRow(fl, j) + nc);
        x.resize(200, 0.0f);
        float h = 0.0f;
        enthalpy(x.data(), T, P, 0, &h);
        // enthalpy gives the value for the whole stage flow while hl is per mole; a dry stage gets
        // 0 instead of a division by zero.
        hl[s] = tfl[s] > 0.0f ? h / tfl[s] : 0.0f;
    }
    tav::fileClose(fd);
    return 0;
}

// The receiver array is laid out in blocks of 205 floats: 200 component amounts, then total,
// temperature, pressure, enthalpy and vapour fraction. Blocks start at 0 (first receiver), 205
// (latest distillate), 410 (pot), 615 (second receiver) and 820 (its latest increment). Receiver
// amounts and enthalpies accumulate; the other blocks are overwritten on each call.
void batch_product_transfer(short receivers, short sides)
{
    float* acc = accum->v;
    const int n = nc;
    // The first receiver takes the distillate (outlet 0).
    for (int i = 0; i < n; ++i)
        acc[i] += sout->comp[0][i];
    acc[203] += sout->enth[0];
    acc[200] = 0.0f;
    for (int i = 0; i < n; ++i)
        acc[200] += acc[i];
    acc[202] = sout->pres[0];
    acc[204] = sout->vfrac[0];
    // Mixing adds enthalpy, not temperature, so the temperature is solved from the accumulated
    // enthalpy at the given pressure and phase, starting from the estimate passed in.
    const auto temperature = [n](float* amounts, float H, float P, short phase, float start) {
        std::vector<float> z(amounts, amounts + n);
        z.resize(200, 0.0f);
        float T = start;
        hsgett(z.data(), P, phase, H, 0, start, &T);
        return T;
    };
    // The receiver's last temperature is the starting estimate; after a clear it is 0 and the
    // outlet temperature is used instead.
    acc[201] = temperature(acc, acc[203], acc[202], short(acc[204]),
                           acc[201] > 0.0f ? acc[201] : sout->temp[0]);
    // Side draws start at outlet 2, or at outlet 3 when a second receiver occupies outlet 2.
    int first = 2;
    if (receivers >= 2) {
        for (int i = 0; i < n; ++i) {
            acc[615 + i] += sout->comp[2][i];
            acc[820 + i] = sout->comp[2][i];
        }
        acc[818] += sout->enth[2];
        acc[1023] = sout->enth[2];
        acc[815] = acc[1020] = 0.0f;
        for (int i = 0; i < n; ++i) {
            acc[815] += acc[615 + i];
            acc[1020] += acc[820 + i];
        }
        acc[817] = acc[1022] = sout->pres[0];
        acc[1021] = sout->temp[0];
        if (acc[815] > 0.0f)
            acc[816] = temperature(acc + 615, acc[818], acc[817], 0,
                                   acc[816] > 0.0f ? acc[816] : sout->temp[2]);
        first = 3;
    }
    for (int d = 0; d < sides && d < 5; ++d) {
        const int j = first + d;
        if (j >= NumSlots)
            break;
        acside->pres[d] = sout->pres[j];
        acside->temp[d] = sout->temp[j];
        acside->enth[d] += sout->enth[j];
        acside->total[d] = 0.0f;
        for (int i = 0; i < n; ++i) {
            acside->comp[d][i] += sout->comp[j][i];
            acside->total[d] += acside->comp[d][i];
        }
        acside->lastDraw[d] = sout->flow[j];
        const short vapour = boper->sidePhase[d] > 0 ? 1 : 0;
        acside->vf[d] = vapour ? 1.0f : 0.0f;
        acside->temp[d] =
            temperature(acside->comp[d], acside->enth[d], acside->pres[d], vapour, sout->temp[j]);
    }
    // The pot (outlet 1) and the instantaneous distillate (outlet 0).
    for (int i = 0; i < n; ++i) {
        acc[410 + i] = sout->comp[1][i];
        acc[205 + i] = sout->comp[0][i];
    }
    acc[610] = sout->flow[1];
    acc[611] = sout->temp[1];
    acc[612] = sout->pres[1];
    acc[613] = sout->enth[1];
    acc[614] = sout->vfrac[1];
    acc[405] = sout->flow[0];
    acc[406] = sout->temp[0];
    acc[407] = sout->pres[0];
    acc[408] = sout->enth[0];
    acc[409] = sout->vfrac[0];
}

// Call it once boper holds the new step, since it compares that record with the previous one. The
// ranges cleared are the accumulating blocks, 0 to 204 and 615 to 819; a receiver whose unit stays
// the same keeps its contents across the step.
void batch_clear_changed_receivers(const B_OPER& previous, short sides)
{
    if (previous.receiver1 != boper->receiver1)
        std::fill(accum->v, accum->v + 205, 0.0f);
    if (previous.receiver2 != boper->receiver2)
        std::fill(accum->v + 615, accum->v + 820, 0.0f);
    for (int d = 0; d < sides && d < 5; ++d)
        if (previous.sideReceiver[d] != boper->sideReceiver[d]) {
            std::fill(acside->comp[d], acside->comp[d] + 200, 0.0f);
            acside->total[d] = acside->enth[d] = acside->temp[d] = acside->pres[d] = acside->vf[d] =
                0.0f;
        }
}

// Amounts become hourly rates: 2 lbmol over a dtUsed of 0.05 h gives 40 lbmol/h. Without a
// positive dtUsed nothing is divided or moved. A second call would divide and shift again.
void batch_increment_rates()
{
    const float f = boper->dtUsed;
    if (!(f > 0.0f))
        return;
    const int n = nc;
    for (int i = 0; i < n; ++i)
        sout->comp[0][i] /= f;
    sout->flow[0] /= f;
    sout->enth[0] /= f;
    // Ascending order matters, as each slot is read before the next pass overwrites it. Outlet 2
    // replaces the pot in slot 1; the pot's values remain in the receiver array from 410 on.
    // Temperature, pressure and vapour fraction are moved but not divided.
    for (int j = 1; j < nsout && j < 12; ++j) {
        for (int i = 0; i < n; ++i)
            sout->comp[j][i] = sout->comp[j + 1][i] / f;
        sout->flow[j] = sout->flow[j + 1] / f;
        sout->enth[j] = sout->enth[j + 1] / f;
        sout->temp[j] = sout->temp[j + 1];
        sout->pres[j] = sout->pres[j + 1];
        sout->vfrac[j] = sout->vfrac[j + 1];
    }
}

} // namespace vq4::batch
