// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's inside-out column set-up: a crude tower loaded from its set-up record
/// "C" written by position, a plain column from its unit parameters, and the input the set-up
/// refuses (no record, targets beyond the feeds). Totals are checked against sums worked out
/// here from the inlets and the molecular weights of propane, n-butane and water.
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/workset.h"
#include "platform/UserException.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/tests/PipeJob.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace column_setup_test {

namespace tw = vq4::towr;
using tav::test::JobFixture;

/// Molecular weights of propane, n-butane and water (CRC Handbook).
constexpr double MwPropane = 44.097, MwButane = 58.123, MwWater = 18.015;

class PreviousColumnSetup : public testing::Test
{
protected:
    PreviousColumnSetup()
        : m_job({JobFixture::componentId("74-98-6"), JobFixture::componentId("106-97-8"),
                 JobFixture::componentId("7732-18-5")})
    {
        (void)removeFileKVDIR(CDIR_NONE, Unit, "C");
        uspec[1] = float(Unit);
        nsin = 3;
        // Inlet 1: 10 propane, 20 butane at 600 R, 120 psia; inlet 2: 5 water (steam) at
        // 800 R, 150 psia; inlet 3: 30 butane at 650 R, 130 psia.
        setInlet(0, {10, 20, 0}, 600, 120, 0.2f, -1000.0f);
        setInlet(1, {0, 0, 5}, 800, 150, 1.0f, -500.0f);
        setInlet(2, {0, 30, 0}, 650, 130, 0.0f, -3000.0f);
        nerr = 0;
    }
    ~PreviousColumnSetup() override { tw::towr_free(); }

    static void setInlet(int i, std::vector<float> z, float T, float P, float vf, float H)
    {
        float total = 0;
        for (std::size_t c = 0; c < z.size(); ++c) {
            sinp->comp[i][c] = z[c];
            total += z[c];
        }
        sinp->flow[i] = total;
        sinp->temp[i] = T;
        sinp->pres[i] = P;
        sinp->vfrac[i] = vf;
        sinp->enth[i] = H;
    }
    void put(int offset, float v) { std::memcpy(m_rec.bytes + offset, &v, sizeof v); }
    void putCount(int offset, short v) { std::memcpy(m_rec.bytes + offset, &v, sizeof v); }
    void writeRecord()
    {
        std::FILE* f = ::KVDIRfopen(Unit, "C", "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(m_rec.bytes, 1, sizeof m_rec.bytes, f), sizeof m_rec.bytes);
        std::fclose(f);
    }
    static std::string recordBytes()
    {
        std::string bytes;
        if (std::FILE* f = ::KVDIRfopen(Unit, "C", "rb")) {
            for (int c; (c = std::fgetc(f)) != EOF;)
                bytes += char(c);
            std::fclose(f);
        }
        return bytes;
    }
    /// A main column of 10 stages (condenser type 2, a reflux-ratio target) with one side
    /// stripper of 3 stages, one pumparound, one side draw, the first and third inlets on
    /// stages 5 and 8 and the second (steam) on none.
    void complexTower()
    {
        m_rec = CRUDE_IN {};
        putCount(0, 1); // strippers
        putCount(2, 1); // pumparounds
        putCount(4, 1); // heaters and coolers
        putCount(6, 1); // side draws
        putCount(8, 1); // product groups
        put(10, 10.0f);
        put(14, 0.0f); // top pressure: the first feed's
        put(18, 5.0f);
        put(22, 2.0f); // main steam
        put(26, 760.0f);
        put(30, 60.0f);
        put(34, 5.0f);
        put(38, 0.0f);
        put(42, 8.0f);
        put(74, 2.0f); // total condenser decanting water
        put(78, 100.0f);
        put(94, 1.0f);  // condenser present
        put(98, 3.0f);  // mode 1: reflux ratio 3
        put(214, 1.0f); // reboiler present
        put(218, 2.0f); // mode 1 value
        const int s = 330;
        put(s, 3.0f);
        put(s + 4, 4.0f);
        put(s + 8, 3.0f);
        put(s + 12, 118.0f);
        put(s + 16, 1.5f);
        put(s + 20 + 4 * 2, 6.0f); // mode 2 target
        put(s + 68, 0.001f);       // steam on the stripper's bottom: exactly the threshold
        put(s + 72, 700.0f);
        put(s + 76, 50.0f);
        const int a = 1330;
        put(a, 6.0f);
        put(a + 4, 4.0f);
        put(a + 16, 40.0f); // mode 3 value
        put(a + 36, -2.0e5f);
        put(a + 40, 560.0f);
        put(a + 56, 35.0f);
        put(1970, 7.0f);
        put(1974, 1.0e4f);
        const int d = 2170;
        put(d, 3.0f);
        put(d + 8 + 4 * 1, 4.5f); // mode 2: flow 4.5
        put(d + 8 + 4 * 6, 0.9f); // mode 7
        put(d + 72, 2.0f);
        const int g = 3046;
        put(g, 2.0f);
        put(g + 4, 650.0f);  // mode 1
        put(g + 100, 12.0f); // position 25: mode 22
        put(5054, 0.0f);     // tolerance: the default
        put(5066, 0.7f);
        put(5070, 30.0f);
        put(5090, 1.0f); // stage 1 again: not a second decant
        put(5094, 7.0f);
        uspec[2] = 13.0f;
    }

    static constexpr short Unit = 3;
    tav::test::PipeJob m_job;
    CRUDE_IN m_rec {};
};

TEST_F(PreviousColumnSetup, CrudeTowerTakesItsRecordByPosition)
{
    complexTower();
    writeRecord();
    tw::towr_setup(1);
    const tw::TOWR_WK& w = *tw::twr;

    // Feeds in inlet order among the inlets with a stage: inlets 1 and 3.
    ASSERT_EQ(nerr, 0);
    ASSERT_EQ(recordBytes().size(), sizeof(CRUDE_IN));
    ASSERT_EQ(tw::nfeed, 2);
    EXPECT_EQ(w.feed_stage[0], 5);
    EXPECT_EQ(w.feed_stage[1], 8);
    EXPECT_FLOAT_EQ(tw::tfmol, 60.0f);
    EXPECT_FLOAT_EQ(w.feed_comp_total[1], 50.0f);
    EXPECT_FLOAT_EQ(w.feed_enth[1], -100.0f); // -3000 Btu/h over 30 lbmol/h
    const double mass = 10 * MwPropane + 50 * MwButane;
    EXPECT_NEAR(tw::xtot, mass, 1e-3 * mass);
    EXPECT_NEAR(tw::fdmw, mass / 60.0, 1e-3 * mass / 60.0);
    // tbase: (600 x 30 + 650 x 30) / 60.
    EXPECT_NEAR(tw::tbase, 625.0, 1e-3);

    // Sections, pressures: top pressure 0 takes the first feed's 120 psia.
    EXPECT_EQ(w.sec_last[0], 10);
    EXPECT_EQ(w.sec_first[1], 11);
    EXPECT_EQ(w.sec_last[1], 13);
    EXPECT_EQ(tw::cond, 1);
    EXPECT_EQ(tw::totc, 1);
    EXPECT_FLOAT_EQ(tw::p[0], 100.0f);
    EXPECT_FLOAT_EQ(tw::dpcond, 20.0f);
    EXPECT_FLOAT_EQ(tw::p[1], 120.0f);
    EXPECT_FLOAT_EQ(tw::p[9], 125.0f);
    EXPECT_FLOAT_EQ(tw::p[10], 118.0f);
    EXPECT_FLOAT_EQ(tw::p[12], 119.5f);
    EXPECT_EQ(uspec[0], 0.0f); // no feed below the top pressure

    // Decants: condenser type 2 gives stage 1, the list's 1 is not added twice, then 7.
    ASSERT_EQ(tw::ndec, 2);
    EXPECT_EQ(w.dec_stage[0], 1);
    EXPECT_EQ(w.dec_stage[1], 7);

    // Steam: the main steam on stage 10 and the stripper's 0.001 on stage 13.
    ASSERT_EQ(tw::nstm, 2);
    EXPECT_EQ(w.stm_stage[0], 10);
    EXPECT_EQ(w.stm_stage[1], 13);
    EXPECT_FLOAT_EQ(w.strip_vap_flow[0], 0.001f);
    // Water for the decants: both steams and the feeds' water (none).
    EXPECT_NEAR(tw::fwtdec, 2.001, 1e-6);
    EXPECT_NE(w.stm_enth[0], 0.0f);

    // Pumparound with duty and return temperature: return mode 4, the duty its target.
    EXPECT_EQ(w.pa_phase[0], 1);
    EXPECT_EQ(w.pa_ret_mode[0], 4);
    EXPECT_EQ(w.pa_spec_mode[0], 5);
    EXPECT_FLOAT_EQ(w.pa_spec_val[0], -2.0e5f);
    EXPECT_FLOAT_EQ(w.pa_ret_val[0], 560.0f);
    EXPECT_FLOAT_EQ(w.pa_flow[0], 35.0f);

    // Targets in their order: condenser, reboiler, the side draw's two, the stripper's, the
    // pumparound's, the product group's two.
    struct Expected
    {
        short kind, mode, loc;
        float value;
    };
    const Expected targets[] = {{1, 1, 1, 3.0f},   {2, 1, 1, 2.0f},  {3, 2, 1, 4.5f},
                                {3, 7, 1, 0.9f},   {7, 2, 1, 6.0f},  {6, 5, 1, -2.0e5f},
                                {5, 1, 2, 650.0f}, {5, 22, 2, 12.0f}};
    ASSERT_EQ(tw::nsp, short(std::size(targets)));
    for (int k = 0; k < tw::nsp; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(w.spec_kind[k], targets[k].kind);
        EXPECT_EQ(w.spec_mode[k], targets[k].mode);
        EXPECT_EQ(w.spec_loc[k], targets[k].loc);
        EXPECT_FLOAT_EQ(w.spec_val1[k], targets[k].value);
    }
    EXPECT_EQ(w.sd_spec_mode[0], 7); // the side draw keeps its last
    EXPECT_FLOAT_EQ(w.sd_flow[0], 4.5f);
    EXPECT_EQ(w.spec_i1[2], 2);
    EXPECT_EQ(tw::nreb, 1);
    EXPECT_EQ(w.htr_stage[0], 10);
    EXPECT_EQ(tw::nshc, 1);
    EXPECT_EQ(w.shc_stage[0], 7);
    EXPECT_FLOAT_EQ(tw::tolout, 5e-5f);
    EXPECT_FLOAT_EQ(tw::damp, 0.7f);
    EXPECT_EQ(tw::itemax, 30);
}

TEST_F(PreviousColumnSetup, CrudeTowerEdges)
{
    // Without the condenser-present flag: no condenser, stage 1 at the top pressure.
    complexTower();
    put(94, 0.0f);
    put(14, 90.0f);
    put(330 + 68, 0.0009f); // below the stripper's steam threshold
    writeRecord();
    tw::towr_setup(1);
    EXPECT_EQ(tw::cond, 0);
    EXPECT_FLOAT_EQ(tw::p[0], 90.0f);
    EXPECT_FLOAT_EQ(tw::p[9], 95.0f);
    EXPECT_EQ(tw::nstm, 1);
    EXPECT_EQ(tw::twr->spec_kind[0], 2);
    // The decant list alone: 1 is taken when no condenser decants.
    ASSERT_EQ(tw::ndec, 2);
    EXPECT_EQ(tw::twr->dec_stage[0], 1);
}

TEST_F(PreviousColumnSetup, BadRecordsAreRefusedAndNothingIsLost)
{
    // No "C" record: message 147, an input error; the record stays as the reset left it.
    tw::towr_setup(1);
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(tw::nfeed, 0);
    EXPECT_EQ(tw::nsp, 0);
    EXPECT_EQ(tw::cond, 0);

    // A distillate above the whole feed (60 lbmol/h): the fatal exit, the record unchanged.
    complexTower();
    put(94 + 4 * 4, 61.0f);
    writeRecord();
    const std::string before = recordBytes();
    EXPECT_THROW(tw::towr_setup(1), CUserException);
    EXPECT_EQ(recordBytes(), before);

    // A reboiler component flow above that component's feed (10 propane).
    complexTower();
    put(218 + 4 * 4, 10.5f);
    put(314, 1.0f);
    writeRecord();
    EXPECT_THROW(tw::towr_setup(1), CUserException);
    put(218 + 4 * 4, 9.5f);
    writeRecord();
    EXPECT_NO_THROW(tw::towr_setup(1));
}

class PreviousPlainColumn : public PreviousColumnSetup
{
protected:
    void plainColumn()
    {
        std::fill(uspec + 2, uspec + 251, 0.0f);
        uspec[2] = 12;
        uspec[3] = 0;  // no inlet on this entry
        uspec[4] = 6;  // inlet 1
        uspec[5] = 20; // inlet 2 (steam), lowered to 12
        uspec[6] = 4;  // inlet 3
        uspec[8] = 3;  // side draw: liquid, flow target
        uspec[28] = -2;
        uspec[32] = 4;
        uspec[9] = 9;     // side draw without target
        uspec[56] = 7.0f; // its flow estimate
        uspec[12] = 100;
        uspec[13] = 2;
        uspec[14] = 6;
        uspec[15] = 0;
        uspec[16] = -1; // condenser without target
        uspec[21] = 5;  // reboiler target, mode 5: a component flow
        uspec[22] = 19.0f;
        uspec[23] = 2;
        uspec[25] = 0.8f;
        uspec[26] = 25;
        uspec[45] = 0.01f;
        uspec[48] = 560;
        uspec[49] = 700;
        uspec[55] = 600;
    }
};

TEST_F(PreviousPlainColumn, PlainColumnTakesItsUnitParameters)
{
    plainColumn();
    sinp->flow[1] = 0.0f; // the second inlet carries only heat
    tw::towr_setup(0);
    const tw::TOWR_WK& w = *tw::twr;
    EXPECT_EQ(uspec[5], 12.0f); // lowered and kept
    ASSERT_EQ(tw::nfeed, 2);
    EXPECT_EQ(w.feed_stage[0], 6);
    EXPECT_EQ(w.feed_stage[1], 4);
    EXPECT_FLOAT_EQ(tw::tfmol, 60.0f);
    ASSERT_EQ(tw::nshc, 1);
    EXPECT_EQ(w.shc_stage[0], 12);
    EXPECT_FLOAT_EQ(w.shc_duty[0], -500.0f);
    EXPECT_EQ(tw::cond, 1);
    EXPECT_EQ(tw::totc, 1);
    EXPECT_FLOAT_EQ(tw::p[1], 102.0f);
    EXPECT_FLOAT_EQ(tw::p[11], 108.0f);
    EXPECT_FLOAT_EQ(tw::t[0], 560.0f);
    EXPECT_FLOAT_EQ(tw::t[1], 600.0f);
    EXPECT_FLOAT_EQ(tw::t[11], 700.0f);
    ASSERT_EQ(tw::nsidep, 2);
    EXPECT_EQ(w.sd_phase[0], 1);
    EXPECT_FLOAT_EQ(w.sd_flow[0], 4.0f);
    EXPECT_EQ(w.sd_spec_mode[1], 0);
    EXPECT_FLOAT_EQ(w.sd_flow[1], 7.0f);
    // Targets: the reboiler's, then the side draw's; the condenser has none.
    ASSERT_EQ(tw::nsp, 2);
    EXPECT_EQ(w.spec_kind[0], 2);
    EXPECT_EQ(w.spec_mode[0], 5);
    EXPECT_EQ(w.spec_kind[1], 3);
    EXPECT_EQ(w.spec_loc[1], 1);
    EXPECT_FLOAT_EQ(tw::tolout, 5e-5f); // 0.01 is beyond the range
    EXPECT_FLOAT_EQ(tw::damp, 0.8f);
    const double mass = 10 * MwPropane + 50 * MwButane;
    EXPECT_NEAR(tw::xtot, mass, 1e-3 * mass);
    EXPECT_NEAR(tw::tbase, 625.0, 1e-3);

    plainColumn();
    uspec[45] = 0.005f;
    tw::towr_setup(0);
    EXPECT_FLOAT_EQ(tw::tolout, 0.005f);
    // With the steam inlet flowing it is the second feed and its water the decants' (type 2).
    uspec[15] = 2;
    sinp->flow[1] = 5.0f;
    tw::towr_setup(0);
    EXPECT_EQ(tw::nfeed, 3);
    EXPECT_EQ(tw::ndec, 1);
    EXPECT_FLOAT_EQ(tw::fwtdec, 5.0f);
    EXPECT_NEAR(tw::xtot, mass + 5 * MwWater, 1e-3 * mass);
}

TEST_F(PreviousPlainColumn, TargetsBeyondTheFeedsEndTheRun)
{
    struct Case
    {
        int index;
        float value;
    };
    // The reboiler's butane above its 50 lbmol/h fed; a side-draw flow above the 65 fed (the
    // three inlets); a distillate above it (condenser mode 4).
    for (const Case c : {Case {22, 51.0f}, Case {32, 66.0f}}) {
        plainColumn();
        uspec[23] = 2;
        uspec[c.index] = c.value;
        SCOPED_TRACE(c.index);
        EXPECT_THROW(tw::towr_setup(0), CUserException);
    }
    plainColumn();
    uspec[16] = 4;
    uspec[17] = 65.5f;
    EXPECT_THROW(tw::towr_setup(0), CUserException);
    plainColumn();
    uspec[16] = 4;
    uspec[17] = 64.5f;
    EXPECT_NO_THROW(tw::towr_setup(0));
    EXPECT_FLOAT_EQ(tw::fdist, 64.5f);
}

} // namespace column_setup_test
