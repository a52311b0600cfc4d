// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The working set of a unit filled from the record store and written back.
#include "services/network/NetworkServices.h"

#include "engine/CompData.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/workset.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

class WorkingSetTransfer : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetEngineJob();
        nc = 3;
        nspecies = 1;
        tav::allocateSlotBuffers();
        // Mixer 10: inlets 1 and 2, outlet 3.
        const short conns[14] = {1, 2, -3};
        ASSERT_EQ(Install_UOP(10, 3, conns), 0);
        feed(1, 600.0f, {2.0f, 1e-31f, 0.0f});
        feed(2, 650.0f, {0.0f, 3.0f, 0.0f});
        ELEB sp {};
        sp.species_flow[0] = 4.0f;
        Put_Species_Rec(&sp, 2);
        EBUFFER e;
        Get_Unit_Rec(&e, 10);
        e.params[4] = 55.0f; // parameter 5
        Put_Unit_Rec(&e, 10);
    }
    void TearDown() override { tav::resetEngineJob(); }

    static void feed(short id, float t, std::initializer_list<float> flows)
    {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        int i = 0;
        s.total_flow = 0.0f;
        for (float f : flows) {
            s.comp_flow[i++] = f;
            s.total_flow += f;
        }
        s.temperature = t;
        s.pressure = 100.0f;
        s.enthalpy = 1000.0f;
        s.temp_given = s.pres_given = 1;
        s.reverse_flow = 0;
        s.flow_set_by = 7;
        Put_Stream_Rec(&s, id);
    }

    tav::test::TempHome home;
};

TEST_F(WorkingSetTransfer, DownloadFillsSlotsInConnectionOrder)
{
    short notready = -1;
    download(10, &notready);
    EXPECT_EQ(notready, 0);
    ASSERT_EQ(nsin, 2);
    ASSERT_EQ(nsout, 1);
    EXPECT_EQ(sinp->id[0], 1);
    EXPECT_EQ(sinp->id[1], 2);
    EXPECT_EQ(sout->id[0], 3);
    EXPECT_EQ(sinp->temp[1], 650.0f);
    EXPECT_EQ(sinp->temp_spec[0], 1);
    EXPECT_EQ(sinp->comp[0][0], 2.0f);
    EXPECT_EQ(sinp->comp[0][1], 0.0f); // stored below the floor of 1e-30: read as 0
    EXPECT_EQ(einp->flow[1][0], 4.0f);
    EXPECT_EQ(sdir->fix_in[0], 7);
    EXPECT_EQ(uspec[0], 0.0f);
    EXPECT_EQ(uspec[1], 10.0f); // parameter 1 is the unit id
    EXPECT_EQ(uspec[5], 55.0f);
}

TEST_F(WorkingSetTransfer, UploadWritesBackWithTheComponentFlowFloor)
{
    short notready = 0;
    download(10, &notready);
    // The mixer's calculation: the outlet takes the sum, with traces below the floor.
    sout->comp[0][0] = 2.0f;
    sout->comp[0][1] = 3.0f;
    sout->comp[0][2] = 5e-31f;
    sout->flow[0] = 5.0f;
    sout->temp[0] = 630.0f;
    sout->pres[0] = 100.0f;
    sout->enth[0] = 2000.0f;
    sout->defined[0] = 1;
    sinp->comp[1][2] = -1e-12f; // a negative trace on an inlet
    uspec[0] = -12.0f;          // a warning of the calculation
    uspec[5] = 56.0f;
    upload(10);

    SBUFFER s;
    Get_Stream_Rec(&s, 3);
    EXPECT_EQ(float(s.total_flow), 5.0f);
    EXPECT_EQ(float(s.comp_flow[1]), 3.0f);
    EXPECT_EQ(float(s.comp_flow[2]), 0.0f);
    EXPECT_EQ(float(s.temperature), 630.0f);
    EXPECT_EQ(s.flashed, 1);
    EXPECT_EQ(s.from_unit, 10);
    Get_Stream_Rec(&s, 2);
    EXPECT_EQ(float(s.comp_flow[2]), 0.0f);
    EBUFFER e;
    Get_Unit_Rec(&e, 10);
    EXPECT_EQ(e.params[4], 56.0f);
    EXPECT_EQ(e.run_error, -12);
    EXPECT_EQ(e.new_flag, 0);
}

TEST_F(WorkingSetTransfer, InletWithFlowButNoStateIsNotReady)
{
    SBUFFER s;
    Get_Stream_Rec(&s, 2);
    s.enthalpy = 0.0f;
    Put_Stream_Rec(&s, 2);
    short notready = 0;
    download(10, &notready);
    EXPECT_EQ(notready, 1);
}

} // namespace

namespace {

TEST_F(WorkingSetTransfer, OutletOutOfChargeBalanceIsAWarning)
{
    // Component 1 is a cation (+1) of a true-species job; an outlet carrying only it is charged.
    ION_DATA cation {};
    cation.charge = 1.0f;
    true_species = 1;
    comp_map[0] = 0;
    comp_map[1] = comp_map[2] = -1;
    ion_prop[0] = &cation;
    short notready = 0;
    download(10, &notready);
    sout->comp[0][0] = 2.0f;
    sout->flow[0] = 2.0f;
    sout->temp[0] = 600.0f;
    sout->pres[0] = 100.0f;
    sout->enth[0] = 1.0f;
    upload(10);
    EBUFFER e;
    Get_Unit_Rec(&e, 10);
    EXPECT_EQ(+e.run_error, 4193);

    // A status the calculation set is kept.
    download(10, &notready);
    sout->comp[0][0] = 2.0f;
    sout->flow[0] = 2.0f;
    uspec[0] = -616.0f;
    upload(10);
    Get_Unit_Rec(&e, 10);
    EXPECT_EQ(+e.run_error, -616);
    ion_prop[0] = nullptr;
    true_species = 0;
}

} // namespace
