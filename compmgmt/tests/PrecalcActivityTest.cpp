// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pre-calculation loads the UNIFAC data of the job from the group files and the components'
/// group lists: ethanol and water through the files to the activity coefficients of the reference
/// table (testing/reference/activity/ethanol_water.tsv, original UNIFAC, 343.15 K).
#include "compmgmt/UnifacGroups.h"
#include "compmgmt/precalc.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PrecalcUnifac : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetThermoState();
        tav::resetJobComponents();
        tav::resetActivityData();
        const std::string prog = home.makeDir("prog") + "/";
        Set_Prog_Path(prog.c_str());
        Set_Work_Path((home.makeDir("work") + "/").c_str());
        Set_Pool_Path((home.makeDir("pool") + "/").c_str());
        talk_infile((home.makeDir("job") + "/CASE").c_str());
        // subgroup, main group, R, Q, weight (Hansen et al. 1991)
        home.writeFile("prog/$UFQR.DAT", "1 1 0.9011 0.848 15\n2 1 0.6744 0.54 14\n"
                                         "14 5 1.0 1.2 17\n16 7 0.92 1.4 18\n");
        // m, n, a(m,n), a(n,m), b.., c..
        home.writeFile("prog/$UNFV.DAT", "1 5 986.5 156.4 0 0 0 0\n1 7 1318.0 300.0 0 0 0 0\n"
                                         "5 7 353.5 -229.1 0 0 0 0\n");
        add(9001, {{1, 1}, {1, 2}, {1, 14}}); // ethanol: CH3, CH2, OH
        add(9002, {{1, 16}});                 // water: H2O
        modek = 5;
    }
    void TearDown() override
    {
        free_cpdata();
        nc = 0;
        modek = 0;
        tav::resetActivityData();
        tav::resetThermoState();
        tav::resetJobComponents();
    }

    void add(short id, std::initializer_list<std::pair<int, int>> groups)
    {
        const short p = nc;
        cmp[p] = static_cast<CP_RECORD*>(dmalloc(sizeof(CP_RECORD)));
        chc[p] = static_cast<CHEMC_RECORD*>(dmalloc(sizeof(CHEMC_RECORD)));
        chd[p] = static_cast<COMP_MISC*>(dmalloc(sizeof(COMP_MISC)));
        cmp[p]->tc = 900.0f;
        cmp[p]->pc = 900.0f;
        int k = 0;
        for (const auto& [count, group] : groups) {
            cmp[p]->groups[k][0] = count;
            cmp[p]->groups[k][1] = group;
            ++k;
        }
        cmp[p]->ngroups = k;
        idcom[p] = id;
        nc = static_cast<short>(p + 1);
    }

    tav::test::TempHome home;
};

TEST_F(PrecalcUnifac, GroupFilesGiveTheReferenceActivityCoefficients)
{
    load_unifac_groups();
    precalc();
    ASSERT_NE(ufc_ptr, nullptr);
    EXPECT_EQ(ufc_ptr->ncomp, 3); // the largest group list (ethanol)
    EXPECT_EQ(ufc_ptr->ngroup, 4);
    EXPECT_NEAR(ufc_ptr->r[0], 0.9011 + 0.6744 + 1.0, 1e-6);
    EXPECT_NEAR(ufc_ptr->q[1], 1.4, 1e-6);
    EXPECT_FLOAT_EQ(ufc_ptr->Mg[3], 18.0f);
    float x[2] = {0.5f, 0.5f}, gam[2] = {};
    actcal(x, 343.15 * 1.8, gam);
    // reference table, x1 = 0.5: 1.228477824, 1.487044736 (single-precision records: 3e-6)
    EXPECT_NEAR(gam[0], 1.228477824, 3e-6 * 1.23);
    EXPECT_NEAR(gam[1], 1.487044736, 3e-6 * 1.49);
}

TEST_F(PrecalcUnifac, NoActivityModelLoadsNoGroupData)
{
    modek = 10;
    precalc();
    EXPECT_EQ(ufc_ptr, nullptr);
    ASSERT_NE(para, nullptr); // the pair matrices exist for every job
}

} // namespace
