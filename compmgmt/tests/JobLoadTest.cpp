// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job component data load: jobs whose components lack data get the load's messages and
/// still load; the heating values of the components; the data files of special models; the
/// built-in interaction parameters of light gases.
#include "compdb/dbase/ComponentAccess.h"
#include "compdb/ppx/ppxfiles.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/SimState.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

using tav::test::JobFixture;

bool hasMessage(const JobFixture& job, const std::string& part)
{
    const auto& m = job.messages();
    return std::any_of(m.begin(), m.end(),
                       [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

/// A user component with a name and nothing else.
short bareUserComponent()
{
    CP_RECORD cp {};
    CHEMC_RECORD ch {};
    COMP_MISC mi {};
    ION_DATA io {};
    std::memcpy(cp.name, "Unknown", 7);
    mi.classno = 9;
    Prepare_COMPDB();
    const short id = Write_PP_Data(&cp, &ch, &mi, &io, 0);
    CloseOut_COMPDB();
    return id;
}

TEST(JobLoad, ComponentsWithoutDataGetMessagesAndTheJobStillLoads)
{
    // UNIFAC with components of which none has groups (nitrogen, hydrogen) and a component
    // without any constants: the model falls back to VAP, the constants are filled with the
    // defaults, and each is said in the message window.
    JobFixture job;
    const short bare = bareUserComponent();
    ASSERT_GT(bare, 0);
    job.writeJob({JobFixture::componentId("Nitrogen"), JobFixture::componentId("Hydrogen"), bare},
                 {5});
    job.load();
    EXPECT_EQ(nc, 3);
    EXPECT_EQ(modek, 8);
    EXPECT_TRUE(hasMessage(job, "No component has UNIFAC groups"));
    EXPECT_TRUE(hasMessage(job, "component " + std::to_string(bare) + " has no critical"));
    EXPECT_TRUE(hasMessage(job, "component " + std::to_string(bare) + " has no molecular"));
    ASSERT_NE(cmp[2], nullptr);
    EXPECT_FLOAT_EQ(cmp[2]->tc, 5000.0f);
    EXPECT_FLOAT_EQ(cmp[2]->pc, 100.112f);
    EXPECT_FLOAT_EQ(cmp[2]->omega, 1.5f);
    EXPECT_FLOAT_EQ(cmp[2]->mw, 1.0f);
    // The job works: nitrogen and hydrogen at 300 K and 10 bar are a vapour.
    const auto o = job.tp({50.0f, 50.0f, 0.0f}, 300.0 * 1.8, 145.04);
    EXPECT_EQ(o.status, 0);
    EXPECT_NEAR(o.vf, 1.0, 1e-6);
}

TEST(JobLoad, ASpeciesListWithoutTheElectrolyteFileIsNotUsed)
{
    // Without the job's electrolyte file (reactions, Henry components) the job is calculated
    // without electrolytes.
    JobFixture job;
    job.writeJob({JobFixture::componentId("Water"), JobFixture::componentId("Hydrogen chloride")},
                 {3});
    job.writeJobFile("CASE.SL", "62\n104\n");
    job.load();
    EXPECT_EQ(nc, 2);
    EXPECT_EQ(nspecies, 0);
    EXPECT_EQ(tav::unavailableModelCount(), 0);
}

TEST(JobLoad, HeatingValuesOfHydrocarbons)
{
    // Published higher and lower heating values at 25 C [MJ/kg] (Engineering ToolBox, "Fuels -
    // Higher and Lower Calorific Values"): methane 55.50 / 50.00, ethane 51.90 / 47.51, propane
    // 50.35 / 46.35. 1 Btu/lb = 2.326 kJ/kg. The job's values follow from the element lists
    // and heats of formation of the system records.
    JobFixture job;
    job.writeJob({JobFixture::componentId("Methane"), JobFixture::componentId("Ethane"),
                  JobFixture::componentId("Propane"), JobFixture::componentId("Water"),
                  JobFixture::componentId("Carbon dioxide")},
                 {3});
    job.load();
    const double hhv[3] = {55.50, 51.90, 50.35}, lhv[3] = {50.00, 47.51, 46.35};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(chd[i]->hvalue1 * 2.326e-3, lhv[i], 0.005 * lhv[i]) << i;
        EXPECT_NEAR(chd[i]->hvalue2 * 2.326e-3, hhv[i], 0.005 * hhv[i]) << i;
    }
    EXPECT_FLOAT_EQ(chd[3]->hvalue2, 0.0f); // water has no gross heating value
    EXPECT_FLOAT_EQ(chd[4]->hvalue1, 0.0f); // nor carbon dioxide any
}

TEST(JobLoad, PetroleumHeatingValueCorrelation)
{
    // At API 10 the table's sulfur (1.80 %) and inerts (0.95 %) are the assumed contents: the
    // corrections vanish. G0 = 17672 + 666 - 31.6 - 1.4 = 18305, N0 = 16796 + 545 - 21.7 - 1.9.
    float gross = 0.0f, net = 0.0f;
    Hval_Petro(10.0, 0.0, 1.80, 0.95, &gross, &net);
    EXPECT_NEAR(gross, 18305.0, 0.5);
    EXPECT_NEAR(net, 17317.4, 0.5);
}

TEST(JobLoad, PrsvFileGivesKappa1AndConstants)
{
    // "PRSV" in the job folder (".UF" copy): a heading, then id, Tc [R], Pc [psia], omega, kappa1;
    // Tc 0 keeps the database value.
    JobFixture job;
    const short methane = JobFixture::componentId("Methane");
    const short hexane = JobFixture::componentId("N-hexane");
    job.writeJobFile("PRSV.UF", "ID TC PC OMEGA KAPPA1\n" + std::to_string(methane) +
                                    " 0 0 0 -0.00159\n" + std::to_string(hexane) +
                                    " 914.0 440.0 0.3 0.05104\n");
    job.writeJob({methane, hexane}, {39});
    job.load();
    EXPECT_FLOAT_EQ(cmp[0]->p608, -0.00159f);
    EXPECT_NEAR(cmp[0]->tc, 190.56 * 1.8, 0.01);
    EXPECT_FLOAT_EQ(cmp[1]->p608, 0.05104f);
    EXPECT_FLOAT_EQ(cmp[1]->tc, 914.0f);
    EXPECT_FLOAT_EQ(cmp[1]->omega, 0.3f);
    EXPECT_NEAR(srk_ptr->sqrt_tc[1], std::sqrt(914.0), 1e-4);
}

TEST(JobLoad, HrnmConstantsFromTheJobFileAndDefaults)
{
    JobFixture job;
    const short water = JobFixture::componentId("Water");
    const short ethanol = JobFixture::componentId("Ethanol");
    const short methanol = JobFixture::componentId("Methanol");
    const short acetone = JobFixture::componentId("Acetone");
    job.writeJobFile("$HRNM", std::to_string(acetone) + " 0.7\n");
    job.writeJob({water, ethanol, methanol, acetone}, {28});
    job.load();
    ASSERT_NE(HRNM_Cx, nullptr);
    EXPECT_FLOAT_EQ(HRNM_Cx[0], 2.0f);
    EXPECT_FLOAT_EQ(HRNM_Cx[1], 1.0f); // component 134
    EXPECT_FLOAT_EQ(HRNM_Cx[2], 1.1f);
    EXPECT_FLOAT_EQ(HRNM_Cx[3], 0.7f);
}

TEST(JobLoad, LightGasDefaultsWithoutProgramParameters)
{
    // Peng-Robinson without interaction files: carbon dioxide against components heavier than
    // 70 gets 0.114, nitrogen against those heavier than 80 gets 0.11, methane against liquids
    // of SG above 0.6 gets (SG - 0.6) 0.13333 + 0.02; the same job under SRK keeps 0.
    for (const short model : {short {9}, short {3}}) {
        JobFixture job(false);
        job.writeJob({JobFixture::componentId("Carbon dioxide"),
                      JobFixture::componentId("Nitrogen"), JobFixture::componentId("Methane"),
                      JobFixture::componentId("N-hexane")},
                     {model});
        job.load();
        const bool pr = model == 9;
        EXPECT_FLOAT_EQ(bipA_ptr[0 * 4 + 3], pr ? 0.114f : 0.0f);
        EXPECT_FLOAT_EQ(bipA_ptr[3 * 4 + 0], pr ? 0.114f : 0.0f);
        EXPECT_FLOAT_EQ(bipA_ptr[1 * 4 + 3], pr ? 0.11f : 0.0f);
        const double sg = cmp[3]->sg; // n-hexane, 0.66
        EXPECT_NEAR(sg, 0.664, 0.01);
        EXPECT_NEAR(bipA_ptr[2 * 4 + 3], pr ? (sg - 0.6) * 0.13333 + 0.02 : 0.0, 1e-6);
        // Carbon dioxide is a liquid of SG above 0.6 at 60 F as well.
        const double sgCo2 = cmp[0]->sg;
        EXPECT_GT(sgCo2, 0.6);
        EXPECT_NEAR(bipA_ptr[0 * 4 + 2], pr ? (sgCo2 - 0.6) * 0.13333 + 0.02 : 0.0, 1e-6);
    }
}

TEST(JobLoad, HydrogenInteractionDefaults)
{
    // SRK: the fixed value -0.009 against methane; against n-hexane (Tc 507.6 K) the correlation
    // x = (507.6 - 50) / (1000 - 507.6) = 0.92934, k = 0.0067 + 0.63375 x^3 / (1 + x^3).
    JobFixture job(false);
    job.writeJob({JobFixture::componentId("Hydrogen"), JobFixture::componentId("Methane"),
                  JobFixture::componentId("N-hexane")},
                 {3});
    job.load();
    EXPECT_FLOAT_EQ(bipA_ptr[0 * 3 + 1], -0.009f);
    const double tc = cmp[2]->tc / 1.8;
    EXPECT_NEAR(tc, 507.6, 0.1);
    const double x = (tc - 50.0) / (1000.0 - tc), x3 = x * x * x;
    EXPECT_NEAR(bipA_ptr[0 * 3 + 2], 0.0067 + 0.63375 * x3 / (1.0 + x3), 1e-6);
    EXPECT_NEAR(bipA_ptr[2 * 3 + 0], 0.0067 + 0.63375 * x3 / (1.0 + x3), 1e-6);
}

} // namespace

namespace {

TEST(JobLoad, ModelReloadKeepsEditedRecordsAndFullReloadReadsThemAgain)
{
    JobFixture job;
    job.writeJob({JobFixture::componentId("Methane"), JobFixture::componentId("Ethane")}, {3});
    job.load();
    const float tc = cmp[0]->tc;
    cmp[0]->tc = 400.0f;
    modek = 9; // the job's model changes: only what depends on it is rebuilt
    dbase(1, -1);
    EXPECT_FLOAT_EQ(cmp[0]->tc, 400.0f);
    EXPECT_NEAR(srk_ptr->covol[0], 0.077796 * 10.731 * 400.0 / cmp[0]->pc, 1e-6);
    dbase(0, -1);
    EXPECT_FLOAT_EQ(cmp[0]->tc, tc);
}

TEST(JobLoad, OneComponentHasAllZeroInteractionMatrices)
{
    JobFixture job;
    job.writeJob({JobFixture::componentId("Methane")}, {9});
    job.load();
    ASSERT_NE(bipA_ptr, nullptr);
    EXPECT_FLOAT_EQ(bipA_ptr[0], 0.0f);
    EXPECT_EQ(TbipSRKPR, 0);
}

} // namespace

namespace {

short placeholderSolid()
{
    // The placeholder critical constants of solids, no melting point, no heat-capacity data.
    CP_RECORD cp {};
    CHEMC_RECORD ch {};
    COMP_MISC mi {};
    ION_DATA io {};
    std::memcpy(cp.name, "Ash", 3);
    cp.mw = 60.0f;
    cp.tc = 2500.11f;
    cp.pc = 100.112f;
    mi.classno = 9;
    Prepare_COMPDB();
    const short id = Write_PP_Data(&cp, &ch, &mi, &io, 0);
    CloseOut_COMPDB();
    return id;
}

TEST(JobLoad, SolidPlaceholdersAreReportedUnlessDeclaredSolid)
{
    const short water = JobFixture::componentId("Water");
    {
        JobFixture job;
        const short ash = placeholderSolid();
        job.writeJob({water, ash}, {3});
        job.load();
        EXPECT_TRUE(hasMessage(job, "component " + std::to_string(ash) +
                                        " has the solid "
                                        "placeholder Tc"));
        EXPECT_TRUE(hasMessage(job, "component " + std::to_string(ash) +
                                        " has the solid "
                                        "placeholder Pc"));
    }
    {
        // Declared a solid (with a stale solid id that has left the component list): no
        // placeholder messages, but the solid lacks heat-capacity data.
        JobFixture job;
        const short ash = placeholderSolid();
        job.writeJob({water, ash}, {3});
        solid_ID[0] = 9876;
        solid_ID[1] = ash;
        nsolid = 2;
        job.load();
        EXPECT_EQ(nsolid, 1);
        EXPECT_EQ(solid_ID[0], ash);
        EXPECT_EQ(isolid[0], 2);
        EXPECT_FALSE(hasMessage(job, "placeholder"));
        EXPECT_TRUE(hasMessage(job, "neither solid nor liquid heat-capacity"));
    }
}

} // namespace
