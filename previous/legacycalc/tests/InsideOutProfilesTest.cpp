// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Option defaults and starting profiles of the previous engine's inside-out column: a 6-stage
/// propane and n-butane column with a total condenser (distillate 40, reflux 80 lbmol/h) and a
/// reboiler, its previous solution and estimates written as the unit's files, the temperatures
/// checked against the interpolation worked out by hand.
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/workset.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/tests/PipeJob.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace inside_out_profiles_test {

namespace tw = vq4::towr;
using tav::test::JobFixture;

class PreviousStartingProfiles : public testing::Test
{
protected:
    PreviousStartingProfiles()
        : m_job({JobFixture::componentId("74-98-6"), JobFixture::componentId("106-97-8")})
    {
        uspec[1] = float(Unit);
        for (const char* kind : {"P", "M", "E", "H"})
            (void)removeFileKVDIR(CDIR_NONE, Unit, kind);
        tw::towr_reset_globals();
        tw::towr_new_record();
        tw::nstage = 6;
        tw::towr_alloc_arrays();
        tw::twr->sec_first[0] = 1;
        tw::twr->sec_last[0] = 6;
        tw::cond = tw::totc = tw::rb = 1;
        tw::fdist = 40.0f;
        tw::freflx = 80.0f;
        tw::nfeed = 1;
        tw::twr->feed_stage[0] = 3;
        tw::twr->feed_flow[0] = 100.0f;
        tw::twr->feed_comp[0][0] = tw::twr->feed_comp_total[0] = 40.0f;
        tw::twr->feed_comp[0][1] = tw::twr->feed_comp_total[1] = 60.0f;
        tw::twr->feed_temp[0] = 620.0f;
        tw::tfmol = 100.0f;
        tw::t[0] = 560.0f;
        tw::t[5] = 760.0f;
        tw::p[0] = 100.0f;
        tw::p[5] = 105.0f;
    }
    ~PreviousStartingProfiles() override { tw::towr_free(); }

    static void writeText(const char* kind, const std::string& text)
    {
        std::FILE* f = ::KVDIRfopen(Unit, kind, "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    /// A stored profile of n stages: T = 500 + 10 s, P from p1 to pn, vapour flows (s, 2 s),
    /// liquid flows (3 s, 4 s).
    static void writeProfile(int n, float p1, float pn)
    {
        std::FILE* f = ::KVDIRfopen(Unit, "P", "wb");
        ASSERT_NE(f, nullptr);
        for (int s = 1; s <= n; ++s) {
            const float T = 500.0f + 10.0f * float(s);
            const float P = p1 + (pn - p1) * float(s - 1) / float(n - 1);
            const float rec[7] = {
                T, P, 1.0f, float(s), 2.0f * float(s), 3.0f * float(s), 4.0f * float(s)};
            std::fwrite(rec, sizeof(float), 7, f);
        }
        std::fclose(f);
    }

    static constexpr short Unit = 4;
    tav::test::PipeJob m_job;
};

TEST_F(PreviousStartingProfiles, DefaultsCompleteTheOptions)
{
    tw::itemax = 0;
    tw::epsth = 0.0f;
    tw::epstk = 0.0f;
    tw::damp = 0.0f;
    tw::npump = 1;
    const short savedChem = ichem;
    ichem = 1;
    tw::towr_check_defaults();
    ichem = savedChem;
    EXPECT_EQ(tw::itemax, 50);
    EXPECT_FLOAT_EQ(tw::epsth, 0.01f);
    EXPECT_FLOAT_EQ(tw::epstk, 0.001f);
    EXPECT_FLOAT_EQ(tw::damp, 0.5f);
    EXPECT_EQ(tw::icrude, 1);
    // The given estimates stand.
    EXPECT_FLOAT_EQ(tw::fdist, 40.0f);
    EXPECT_FLOAT_EQ(tw::freflx, 80.0f);
    EXPECT_FLOAT_EQ(tw::t[0], 560.0f);
    EXPECT_FLOAT_EQ(tw::t[5], 760.0f);

    tw::damp = 0.0f;
    tw::npump = 0;
    tw::towr_check_defaults();
    EXPECT_FLOAT_EQ(tw::damp, 1.0f);
    EXPECT_EQ(tw::icrude, 0);
}

TEST_F(PreviousStartingProfiles, NewProfileFromTheRefluxRatioAndEstimates)
{
    // Reflux ratio 80 / 40 = 2 > 0.5: t2 = 560 + 0.3 (760 - 560) = 620; the rest by linear
    // interpolation: 655, 690, 725.
    tw::towr_initial_profiles();
    const float T[] = {560, 620, 655, 690, 725, 760};
    for (int j = 0; j < 6; ++j)
        EXPECT_NEAR(tw::t[std::size_t(j)], T[j], 1e-3) << j + 1;
    EXPECT_NEAR(tw::p[2], 102.0, 1e-4); // 100 + 5 x 2 / 5
    // The flows of the first march: 120 of vapour above the feed, 80 then 180 of liquid.
    EXPECT_NEAR(tw::tfv[1], 120.0, 1e-4);
    EXPECT_NEAR(tw::tfl[3], 180.0, 1e-4);

    // Estimates at level 3: stage 4's temperature and vapour flow, not its liquid flow or
    // pressure; stages 0 and 7 are not stages of the column.
    tw::t[1] = tw::t[2] = tw::t[3] = tw::t[4] = 0.0f;
    tw::tfv.assign(tw::tfv.size(), 0.0f);
    tw::tfl.assign(tw::tfl.size(), 0.0f);
    tw::p[2] = 0.0f;
    tw::irelod = 3;
    writeText("E", "4, 650, 90, 70, 120\n0, 500, 1, 1, 1\n7, 500, 1, 1, 1\n");
    tw::towr_initial_profiles();
    // t2 = 620 as before; t3 = (620 + 650) / 2; t5 = (650 + 760) / 2.
    const float Te[] = {560, 620, 635, 650, 705, 760};
    for (int j = 0; j < 6; ++j)
        EXPECT_NEAR(tw::t[std::size_t(j)], Te[j], 1e-3) << j + 1;
    EXPECT_NEAR(tw::tfv[3], 90.0, 1e-4);
    EXPECT_NEAR(tw::tfl[3], 180.0, 1e-4);
    EXPECT_NEAR(tw::p[3], 103.0, 1e-4);
}

TEST_F(PreviousStartingProfiles, PreviousSolutionIsReloaded)
{
    // Ends 0.02 psi off the current pressures: temperatures and flows come back, the current
    // pressures stay.
    writeProfile(6, 100.02f, 105.02f);
    writeText("M", "figures\nbase, 1.25\n7.5\n");
    tw::irelod = 1;
    tw::towr_initial_profiles();
    EXPECT_EQ(tw::irelod, 1);
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE(s);
        const std::size_t j = std::size_t(s - 1);
        EXPECT_FLOAT_EQ(tw::t[j], 500.0f + 10.0f * float(s));
        EXPECT_FLOAT_EQ(tw::tfv[j], 3.0f * float(s));
        EXPECT_FLOAT_EQ(tw::tfl[j], 7.0f * float(s));
        EXPECT_FLOAT_EQ(tw::fl[j * 2 + 1], 4.0f * float(s));
    }
    EXPECT_FLOAT_EQ(tw::p[0], 100.0f);
    EXPECT_FLOAT_EQ(tw::p[5], 105.0f);
    EXPECT_FLOAT_EQ(tw::strb, 1.25f);
    EXPECT_FLOAT_EQ(tw::xls[0], 7.5f);
    // The condenser's reflux (3 propane, 4 butane) at its bubble point: propane the lighter.
    EXPECT_GT(tw::aph[0], tw::aph[1]);
    EXPECT_GT(tw::aph[1], 0.0f);

    // Within 0.01 psi the stored pressures are taken.
    writeProfile(6, 100.005f, 105.005f);
    tw::towr_initial_profiles();
    EXPECT_FLOAT_EQ(tw::p[0], 100.005f);
}

TEST_F(PreviousStartingProfiles, AProfileOfAnotherSizeIsNotReloaded)
{
    // Five stages stored for a 6-stage column: message 833, no reload of any file.
    writeProfile(5, 100.0f, 105.0f);
    writeText("M", "figures\nbase, 1.25\n7.5\n");
    tw::irelod = 1;
    tw::towr_initial_profiles();
    EXPECT_EQ(tw::irelod, 0);
    EXPECT_FLOAT_EQ(tw::strb, 0.0f);
    EXPECT_NEAR(tw::t[1], 620.0, 1e-3); // a new profile
    EXPECT_NEAR(tw::tfv[1], 120.0, 1e-4);

    // No "P" at all: the reload is switched off, the figures are still read.
    (void)removeFileKVDIR(CDIR_NONE, Unit, "P");
    tw::irelod = 1;
    tw::towr_initial_profiles();
    EXPECT_EQ(tw::irelod, 0);
    EXPECT_FLOAT_EQ(tw::strb, 1.25f);
}

} // namespace inside_out_profiles_test
