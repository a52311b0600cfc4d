// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Set-up of a crude or complex tower of the previous engine from the unit's set-up record "C"
/// (`CRUDE_IN`, 5594 bytes, read by position): the main column with its condenser and reboiler,
/// side strippers, pumparounds, side heaters and coolers, side draws, stripping steam, product
/// targets and decants.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "platform/Numbers.h"
#include "previous/legacycalc/ExitTavrino.h"
#include "previous/legacycalc/columns/ColumnWork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vq4::towr {

namespace {

constexpr short SetupRecordMissing = 147;
constexpr short CondenserBeyondFeeds = 698;
constexpr short ReboilerBeyondFeeds = 699;
constexpr short FeedBelowTopPressure = 707;
constexpr short NoFeedOnStage = 710;

// The record is read by copying bytes because most fields lie at offsets that are not multiples of
// four (10, 14, 18 and so on), where a direct typed access would be misaligned. The offset is not
// checked here, so the caller must keep offset plus size within the record.
short crudeShortAt(const CRUDE_IN& c, int offset)
{
    short v = 0;
    std::memcpy(&v, c.bytes + offset, sizeof v);
    return v;
}

float crudeFloatAt(const CRUDE_IN& c, int offset)
{
    float v = 0.0f;
    std::memcpy(&v, c.bytes + offset, sizeof v);
    // NaN and infinity become 0, which most of the set-up below reads as "not given", so a damaged
    // number cannot spread into the targets or the pressures.
    return std::isfinite(v) ? v : 0.0f;
}

/// A float of the record stored for an integer, truncated toward zero.
short crudeWholeAt(const CRUDE_IN& c, int offset)
{
    const float v = crudeFloatAt(c, offset);
    // The clamp comes before the cast because converting a float outside the range of short is
    // undefined. A stored 12.9 gives 12, -2.7 gives -2 and 40000 gives 32767.
    return short(std::clamp(v, -32768.0f, 32767.0f));
}

/// A count of the record that must fit its ten blocks and the work record: beyond that the
/// set-up record is not one this column can hold.
short crudeCountAt(const CRUDE_IN& c, int offset, short most)
{
    // The five counts at the head of the record are true 16-bit integers, unlike the later whole
    // numbers, which are stored as floats and go through crudeWholeAt.
    const short n = crudeShortAt(c, offset);
    if (n < 0 || n > most) {
        DLL_prnmsg(SetupRecordMissing, int(uspec[1]));
        errexit();
    }
    return n;
}

void addCrudeSteam(short stage, float flow, float temp, float pres)
{
    // nstm is both the count and the next free slot. Once the list is full, a further steam stream
    // is dropped without a message.
    if (nstm >= MaxSteams)
        return;
    twr->stm_stage[nstm] = stage;
    twr->stm_flow[nstm] = flow;
    twr->stm_temp[nstm] = temp;
    twr->stm_pres[nstm] = pres;
    ++nstm;
}

void addCrudeHeater(short stage, float duty)
{
    // This works as addCrudeSteam does: nreb is count and next slot, and a heater beyond
    // MaxHeaters is dropped silently. The order of the calls therefore decides the slot each
    // heater gets.
    if (nreb >= MaxHeaters)
        return;
    twr->htr_stage[nreb] = stage;
    twr->htr_duty[nreb] = duty;
    ++nreb;
}

/// Message n counted as an input error of the data check, naming the unit.
void countedInputError(short n, int unit)
{
    // Unlike crudeCountAt this does not call errexit, so the caller has to return by itself.
    DLL_prnmsg(n, unit);
    countOne(nerr);
}

} // namespace

void load_crude_towr()
{
    // addCrudeSteam appends at nstm, so the count must be zero before the first steam stream is
    // entered, or streams of an earlier unit would stay in front.
    nstm = 0;
    nsp = 0;
    // Entries 1 (the unit) and 2 (the stage count) lie outside the cleared range because they are
    // still read below. Entry 15 is filled again from the record if there is a reboiler.
    for (int k = 4; k <= 54; ++k)
        uspec[k] = 0.0f;
    const short unit = short(uspec[1]);
    // The record is read where the running engine keeps the unit's files.
    std::FILE* file = ::KVDIRfopen(unit, "C", "rb");
    if (!file) {
        countedInputError(SetupRecordMissing, unit);
        return;
    }
    CRUDE_IN rec {};
    // With an element size of 1 the result is a byte count, so a file even one byte short fails
    // the test below.
    const std::size_t got = std::fread(rec.bytes, 1, sizeof rec.bytes, file);
    std::fclose(file);
    if (got != sizeof rec.bytes) {
        // A record shorter than its layout is as good as none.
        countedInputError(SetupRecordMissing, unit);
        return;
    }

    // The stage count is set before the allocation, and the tower fields and the stage vectors t
    // and p are written only after it.
    nstage = tav::wholeOr<short>(uspec[2], 0);
    towr_alloc_arrays();
    // The limits keep each block loop inside its part of the record: strippers start at 330 (100
    // bytes each), pumparounds at 1330 (64), side heaters at 1970 (20), side draws at 2170 (88)
    // and property groups at 3046 (200). Ten property groups end at 5046, where the run options
    // begin.
    nstrip = crudeCountAt(rec, 0, MaxStrippers);
    npump = crudeCountAt(rec, 2, MaxPumparounds);
    nshc = crudeCountAt(rec, 4, MaxSideHeaters);
    nsidep = crudeCountAt(rec, 6, 10);
    const short groups = crudeCountAt(rec, 8, 10);
    // Section 0 is the main column. The side strippers become sections 1 and up, each starting
    // where the one before it ends.
    twr->sec_first[0] = 1;
    twr->sec_last[0] = crudeWholeAt(rec, 10);
    dptowr = crudeFloatAt(rec, 18);
    float ptop = crudeFloatAt(rec, 14);

    if (crudeFloatAt(rec, 22) > 1e-6f)
        addCrudeSteam(twr->sec_last[0], crudeFloatAt(rec, 22), crudeFloatAt(rec, 26),
                      crudeFloatAt(rec, 30));

    // Feeds: the inlets with a positive stage, numbered in inlet order.
    tfmol = 0.0f;
    nfeed = 0;
    std::fill(std::begin(twr->feed_comp_total), std::end(twr->feed_comp_total), 0.0f);
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    for (int i = 0; i < nsin && i < MaxFeeds; ++i) {
        const short stage = crudeWholeAt(rec, 34 + 4 * i);
        if (stage <= 0)
            continue;
        // Feed numbers are compact: if inlet 0 has stage 0 and inlet 1 has stage 5, inlet 1
        // becomes feed 0. Feed index k and inlet index i must therefore not be mixed.
        const int k = nfeed++;
        twr->feed_stage[k] = stage;
        // The floor of 1e-5 keeps the division for feed_enth below away from zero. The total tfmol
        // still takes the flow as it came.
        twr->feed_flow[k] = std::max(sinp->flow[i], 1e-5f);
        tfmol += sinp->flow[i];
        twr->feed_vfrac[k] = sinp->vfrac[i];
        twr->feed_temp[k] = sinp->temp[i];
        twr->feed_pres[k] = sinp->pres[i];
        // The inlet's enthalpy is a total and the feed's is per unit of flow: 5000 at a flow of
        // 200 gives 25.
        twr->feed_enth[k] = sinp->enth[i] / twr->feed_flow[k];
        for (int c = 0; c < comps; ++c) {
            twr->feed_comp[k][c] = sinp->comp[i][c];
            twr->feed_comp_total[c] += sinp->comp[i][c];
        }
    }
    // A top pressure that is absent or not positive falls back to the first feed's, so this has to
    // wait until the feeds are collected.
    if (ptop <= 0.0f)
        ptop = twr->feed_pres[0];
    fdmw = mweight(twr->feed_comp_total);
    xtot = fdmw * tfmol;
    bpsd(twr->feed_comp_total, &tbpsd);

    freflx = crudeFloatAt(rec, 86);
    // These are starting values only. A condenser target of mode 4 replaces fdist below, and one
    // of mode 3 replaces t[0].
    fdist = crudeFloatAt(rec, 82);
    if (crudeFloatAt(rec, 90) > 0.0f)
        t[0] = crudeFloatAt(rec, 90);

    // Condenser and its targets.
    if (crudeFloatAt(rec, 94) > 0.0f) {
        cond = 1;
        p[0] = crudeFloatAt(rec, 78) > 0.0f ? crudeFloatAt(rec, 78) : twr->feed_pres[0];
        const float type = crudeFloatAt(rec, 74);
        // Type 0 sets totc, type 1 sets nothing, type 2 sets totc and a decant on stage 1, and
        // type 3 sets the decant alone.
        totc = (type == 0.0f || type == 2.0f) ? 1 : 0;
        if (type >= 2.0f) {
            ndec = 1;
            twr->dec_stage[0] = 1;
        }
        // A fixed condenser temperature is kept only with totc. towr_stage_temps takes any tcond
        // above 1e-8 as fixed, so 0 leaves the temperature free.
        tcond = totc ? crudeFloatAt(rec, 206) : 0.0f;
        const short i1 = crudeWholeAt(rec, 194), i2 = crudeWholeAt(rec, 198);
        const float value2 = crudeFloatAt(rec, 202);
        for (short m = 1; m <= 24; ++m) {
            // Mode m sits at 94 + 4m, from 98 for mode 1 to 190 for mode 24, just before the two
            // stage numbers at 194 and 198. Those and value2 are shared by all the condenser
            // targets.
            const float v = crudeFloatAt(rec, 94 + 4 * m);
            if (std::fabs(v) < 1e-25f)
                continue;
            addSpec(1, m, 1, i1, i2, 0, v, value2);
            if (m == 4)
                fdist = v;
            if (m == 3)
                t[0] = v;
            short beyond = 0;
            check_spec_limit(m, v, i1, &beyond);
            if (beyond) {
                DLL_prnmsg(CondenserBeyondFeeds, int(unit));
                errexit();
            }
        }
    }

    // Pressures of the main column's ends.
    const int s = std::clamp<int>(twr->sec_last[0], 1, std::max<int>(nstage, 1));
    if (cond) {
        // With a condenser, stage 1 has its own pressure and ptop belongs to stage 2. For p[0] =
        // 14, ptop = 16 and dptowr = 5, dpcond is 2, p[1] is 16 and the bottom stage gets 21.
        // Without one, ptop is the pressure of stage 1.
        dpcond = ptop - p[0];
        p[1] = p[0] + dpcond;
        p[std::size_t(s - 1)] = p[1] + dptowr;
    } else {
        p[0] = ptop;
        p[std::size_t(s - 1)] = p[0] + dptowr;
    }
    // The factor 0.999 leaves room for rounding: at a top pressure of 100 an inlet at 99.95 passes
    // and one at 99.8 is marked. The code is only stored in uspec[0] and the set-up goes on.
    for (int i = 0; i < nsin && i < NumSlots; ++i)
        if (sinp->flow[i] > 0.0f && 0.999f * p[0] > sinp->pres[i])
            uspec[0] = float(FeedBelowTopPressure);

    // Reboiler and its targets.
    nreb = 0;
    if (crudeFloatAt(rec, 210) > 0.0f)
        t[std::size_t(s - 1)] = crudeFloatAt(rec, 210);
    if (crudeFloatAt(rec, 214) > 0.0f) {
        rb = 1;
        addCrudeHeater(short(s), 0.0f);
        uspec[15] = crudeFloatAt(rec, 310);
        const short i1 = crudeWholeAt(rec, 314), i2 = crudeWholeAt(rec, 318);
        const float value2 = crudeFloatAt(rec, 322);
        for (short m = 1; m <= 23; ++m) {
            // Mode m sits at 214 + 4m, up to 306 for mode 23. Only an exact zero means "not given"
            // here, while the condenser loop also skips values below 1e-25 in magnitude.
            const float v = crudeFloatAt(rec, 214 + 4 * m);
            if (v == 0.0f)
                continue;
            addSpec(2, m, 1, i1, i2, 0, v, value2);
            short beyond = 0;
            check_spec_limit(m, v, i1, &beyond);
            if (beyond == 1) {
                DLL_prnmsg(ReboilerBeyondFeeds, int(unit));
                errexit();
            }
        }
    }

    // Side strippers: sections of their own after the main column.
    for (int k = 0; k < nstrip; ++k) {
        const int b = 330 + 100 * k;
        // Strippers are stacked without gaps, so they must be handled in rising k. With a main
        // column ending at 30, strippers of 4 and 3 stages take 31 to 34 and 35 to 37.
        twr->sec_first[k + 1] = short(twr->sec_last[k] + 1);
        twr->sec_last[k + 1] = short(twr->sec_first[k + 1] + crudeWholeAt(rec, b) - 1);
        twr->strip_draw_stage[k] = crudeWholeAt(rec, b + 4);
        twr->strip_ret_stage[k] = crudeWholeAt(rec, b + 8);
        twr->strip_liq_flow[k] = crudeFloatAt(rec, b + 80);
        twr->strip_vap_flow[k] = crudeFloatAt(rec, b + 84);
        const int first = std::clamp<int>(twr->sec_first[k + 1], 1, std::max<int>(nstage, 1)) - 1;
        const int last = std::clamp<int>(twr->sec_last[k + 1], 1, std::max<int>(nstage, 1)) - 1;
        // Only the two end stages get values here. In a stripper of one stage both indices are the
        // same, and the bottom temperature and the pressure including the drop are what remain.
        t[std::size_t(first)] = crudeFloatAt(rec, b + 88);
        t[std::size_t(last)] = crudeFloatAt(rec, b + 92);
        p[std::size_t(first)] = crudeFloatAt(rec, b + 12);
        p[std::size_t(last)] = crudeFloatAt(rec, b + 12) + crudeFloatAt(rec, b + 16);
        if (crudeFloatAt(rec, b + 20) != 0.0f)
            addCrudeHeater(twr->sec_last[k + 1], crudeFloatAt(rec, b + 20));
        for (short m = 1; m <= 9; ++m) {
            // The first non-zero value among modes 1 to 9 (b + 24 to b + 56) becomes the
            // stripper's single target, and the break ignores the rest. It is only noted here and
            // joins the target list after the side draws.
            const float v = crudeFloatAt(rec, b + 20 + 4 * m);
            if (v == 0.0f)
                continue;
            twr->strip_spec_mode[k] = m;
            twr->strip_spec_val1[k] = v;
            twr->strip_spec_i1[k] = crudeWholeAt(rec, b + 60);
            twr->strip_spec_val2[k] = crudeFloatAt(rec, b + 64);
            break;
        }
        if (crudeFloatAt(rec, b + 68) >= 0.001f) {
            addCrudeSteam(twr->sec_last[k + 1], crudeFloatAt(rec, b + 68),
                          crudeFloatAt(rec, b + 72), crudeFloatAt(rec, b + 76));
            // Without a starting vapour flow in the record, the steam flow serves as the first
            // estimate.
            if (twr->strip_vap_flow[k] < 1e-5f)
                twr->strip_vap_flow[k] = crudeFloatAt(rec, b + 68);
        }
    }

    // Pumparounds: the first positive rate target in the order of modes 2, 3, 1, 4.
    for (int k = 0; k < npump; ++k) {
        const int b = 1330 + 64 * k;
        // The record's 0 or 1 becomes phase 1 or 2. towr_total_flows reads 1 as liquid and
        // anything else as vapour.
        twr->pa_phase[k] = short(crudeWholeAt(rec, b + 8) + 1);
        twr->pa_draw_stage[k] = crudeWholeAt(rec, b);
        twr->pa_ret_stage[k] = crudeWholeAt(rec, b + 4);
        static constexpr short ModeOrder[4] = {2, 3, 1, 4};
        for (int j = 0; j < 4; ++j) {
            // ModeOrder follows the layout: b + 12 holds mode 2, b + 16 mode 3, b + 20 mode 1 and
            // b + 24 mode 4. If both b + 12 and b + 20 are positive, mode 2 wins.
            const float v = crudeFloatAt(rec, b + 12 + 4 * j);
            if (v > 0.0f) {
                twr->pa_spec_mode[k] = ModeOrder[j];
                twr->pa_spec_val[k] = v;
                break;
            }
        }
        twr->pa_flow[k] = crudeFloatAt(rec, b + 56);
        const float duty = crudeFloatAt(rec, b + 36), tret = crudeFloatAt(rec, b + 40),
                    dT = crudeFloatAt(rec, b + 44);
        // One condition describes the return: the duty comes before the return temperature, and
        // that before the temperature change.
        if (duty != 0.0f) {
            twr->pa_ret_mode[k] = 1;
            twr->pa_duty[k] = twr->pa_ret_val[k] = duty;
        } else if (tret != 0.0f) {
            twr->pa_ret_mode[k] = 2;
            twr->pa_ret_temp[k] = twr->pa_ret_val[k] = tret;
        } else if (dT != 0.0f) {
            twr->pa_ret_mode[k] = 3;
            twr->pa_temp_change[k] = twr->pa_ret_val[k] = dT;
        }
        // Duty and return temperature given together fix the pumparound on their own, so a rate
        // target found above is replaced: the duty becomes the target of mode 5 and the
        // temperature the return value of mode 4.
        if (duty != 0.0f && tret != 0.0f) {
            twr->pa_ret_mode[k] = 4;
            twr->pa_spec_mode[k] = 5;
            twr->pa_spec_val[k] = twr->pa_duty[k] = duty;
            twr->pa_ret_val[k] = twr->pa_ret_temp[k] = tret;
        }
    }

    for (int k = 0; k < nshc; ++k) {
        twr->shc_stage[k] = crudeWholeAt(rec, 1970 + 20 * k);
        twr->shc_duty[k] = crudeFloatAt(rec, 1970 + 20 * k + 4);
    }

    // Side draws: every non-zero value is a target of its own.
    for (int k = 0; k < nsidep; ++k) {
        const int b = 2170 + 88 * k;
        twr->sd_stage[k] = crudeWholeAt(rec, b);
        twr->sd_phase[k] = short(crudeWholeAt(rec, b + 4) + 1);
        twr->sd_flow[k] = crudeFloatAt(rec, b + 80);
        for (short m = 1; m <= 16; ++m) {
            const float v = crudeFloatAt(rec, b + 4 + 4 * m);
            if (v == 0.0f)
                continue;
            // The tower fields keep only the last non-zero mode of the draw, while addSpec below
            // is called for each one. With modes 2 and 5 given, sd_spec_mode ends as 5 but two
            // targets are entered.
            twr->sd_spec_mode[k] = m;
            twr->sd_spec_i1[k] = crudeWholeAt(rec, b + 72);
            twr->sd_spec_val2[k] = crudeFloatAt(rec, b + 76);
            twr->sd_spec_val1[k] = v;
            if (m == 2)
                twr->sd_flow[k] = v;
            addSpec(3, m, short(k + 1), twr->sd_spec_i1[k], 0, twr->sd_phase[k], v,
                    twr->sd_spec_val2[k]);
        }
    }

    for (int k = 0; k < nstrip; ++k)
        if (twr->strip_spec_mode[k] > 0)
            addSpec(7, twr->strip_spec_mode[k], short(k + 1), twr->strip_spec_i1[k], 0, 0,
                    twr->strip_spec_val1[k], twr->strip_spec_val2[k]);
    for (int k = 0; k < npump; ++k)
        if (twr->pa_spec_mode[k] > 0)
            addSpec(6, twr->pa_spec_mode[k], short(k + 1), 0, 0, twr->pa_phase[k],
                    twr->pa_spec_val[k], 0.0f);

    // Product-property groups: positions 1..31 without 22..24, modes above 24 moved down by 3.
    for (int g = 0; g < groups; ++g) {
        const int b = 3046 + 200 * g;
        const short loc = crudeWholeAt(rec, b);
        if (loc <= 0)
            continue;
        const short i1 = crudeWholeAt(rec, b + 88), i2 = crudeWholeAt(rec, b + 92);
        const float value2 = crudeFloatAt(rec, b + 96);
        for (short j = 1; j <= 31; ++j) {
            // Positions 22 to 24 of the block (b + 88 to b + 96) hold i1, i2 and value2, read
            // above, and are not targets. Closing that gap turns position 25 into mode 22 and 31
            // into 28.
            if (j >= 22 && j <= 24)
                continue;
            float v = crudeFloatAt(rec, b + 4 * j);
            if (std::fabs(v) < 1e-7f)
                continue;
            short mode = j < 25 ? j : short(j - 3);
            if (mode == 18) {
                // A percentage of the standard liquid volume of the feed on the stage below.
                int feed = -1;
                // If several feeds enter the stage below, the first in feed order gives the
                // volume.
                for (int k = 0; k < nfeed; ++k)
                    if (twr->feed_stage[k] == loc + 1) {
                        feed = k;
                        break;
                    }
                if (feed < 0) {
                    DLL_prnmsg(NoFeedOnStage, int(unit));
                    errexit();
                }
                float vol = 0.0f;
                bpsd(twr->feed_comp[feed], &vol);
                // A value of 40 with a feed volume of 2500 becomes 1000, entered as an absolute
                // target of mode 8.
                v = v * vol * 0.01f;
                mode = 8;
            }
            addSpec(5, mode, loc, i1, i2, 0, v, value2);
        }
    }

    iquench = crudeWholeAt(rec, 5046);
    itemax = crudeWholeAt(rec, 5070);
    damp = crudeFloatAt(rec, 5066);
    tolout = crudeFloatAt(rec, 5054);
    if (tolout <= 0.0f)
        tolout = 5e-5f;

    for (int k = 0; k < 10; ++k) {
        const short stage = crudeWholeAt(rec, 5090 + 4 * k);
        // Empty entries are passed over, so the list stays compact behind a condenser decant
        // already in slot 0, and entries beyond MaxDecants are ignored.
        if (stage > 0 && !(stage == 1 && ndec == 1) && ndec < MaxDecants)
            twr->dec_stage[ndec++] = stage;
    }

    itrace = crudeWholeAt(rec, 5078);
    irelod = crudeWholeAt(rec, 5074);
    epsth = crudeFloatAt(rec, 5082);
    epstk = crudeFloatAt(rec, 5086);

    const int water = posit.p62;
    // This runs last because the bottom steam and the strippers' steam must all be in the list.
    // Each stream counts as pure water at its own temperature and pressure, and without water
    // among the components its enthalpy stays 0.
    for (int k = 0; k < nstm; ++k) {
        float z[MaxComponents] = {};
        float h = 0.0f;
        if (water >= 0 && water < comps) {
            z[water] = 1.0f;
            enthalpy(z, twr->stm_temp[k], twr->stm_pres[k], 1, &h);
        }
        twr->stm_enth[k] = h;
    }
    // This is the water entering a column with a decant, steam plus the water in the feeds: 50 of
    // steam and 3 in a feed give 53. Without a decant it stays 0.
    fwtdec = 0.0f;
    if (water >= 0 && water < comps && ndec > 0) {
        for (int k = 0; k < nstm; ++k)
            fwtdec += twr->stm_flow[k];
        for (int k = 0; k < nfeed; ++k)
            fwtdec += twr->feed_comp[k][water];
    }
}

} // namespace vq4::towr
