// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The model expert on new jobs through the component list command, scripted as a user goes
/// through its forms, with the models its rules give; and a change of the component list that
/// removes the middle of three components: each stream keeps its other flows by id, its total
/// drops by the removed flow and it is re-flashed; during a dynamic run nothing changes.
#include "services/thermo/ModelExpert.h"

#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/thermo/ComponentListSelection.h"
#include "simulation/runcontrol/JobStartup.h"
#include "testing/TempHome.h"
#include "testing/job/JobFixture.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

extern short Dynamics;
extern float system_time;

namespace {

using tav::test::JobFixture;

std::string chosenList(const std::vector<short>& ids)
{
    std::string text;
    for (short id : ids)
        text += std::to_string(id) + "  component\r\n";
    return text;
}

void queueForm(const char* form, std::vector<std::pair<int, std::string>> values, long answer)
{
    tav::HeadlessFormRunner::Step s;
    s.form = form;
    s.values = std::move(values);
    s.answer = answer;
    tav::headlessFormRunner().queue(s);
}

struct ExpertCase
{
    const char* what;
    std::vector<short> ids;
    bool programFiles;          ///< false: no interaction-parameter files (no databank coverage)
    tav::MsgAnswer electrolyte; ///< answer to the electrolyte question (IdOk: not asked)
    short k, h;                 ///< the models the rules give (k 0: not checked)
    bool species;               ///< the electrolyte package builds the species
    std::vector<std::pair<int, std::string>> typed = {}; ///< values typed into "KHEXP"
    short ncorExpected = 1;                              ///< the ideal-vapour switch afterwards
};

TEST(ModelExpert, ProposesTheModelsForANewJobsComponents)
{
    // Ids: methane 2, ethane 3, propane 4, ethanol 134, water 62, ammonia 63, carbon dioxide 49,
    // sulfur dioxide 51.
    const ExpertCase cases[] = {
        // No non-ideal component, default lowest temperature 493.47 R >= 360 R: SRK, SRK.
        {"light hydrocarbons", {2, 3, 4}, true, tav::IdOk, 3, 3, false},
        // Non-ideal (alcohol and water groups), highest pressure 150 psia: databank coverage of
        // NRTL 1 (the ethanol-water pair of the program's NRTL file) over the threshold 0.5, ties
        // to NRTL: NRTL with latent-heat enthalpies.
        {"ethanol-water with coverage", {134, 62}, true, tav::IdOk, 10, 7, false},
        // No interaction-parameter files: every coverage 0: UNIFAC with latent heats.
        {"ethanol-water without coverage", {134, 62}, false, tav::IdOk, 5, 7, false},
        // Water, ammonia, carbon dioxide: the sour-water models.
        {"sour water", {62, 63, 49}, true, tav::IdOk, 13, 3, false},
        // Sulfur dioxide too: not the sour-water model; the electrolyte package is proposed and
        // accepted: electrolyte NRTL (code 10) over the species of the species map.
        {"sour water with SO2, electrolytes", {62, 63, 49, 51}, true, tav::IdYes, 10, 0, true},
        // Refused: not the sour-water model, no species.
        {"sour water with SO2, no electrolytes", {62, 63, 49, 51}, true, tav::IdNo, 0, 0, false},
        // One component: the vapour-pressure K-values; methane is not non-ideal: SRK enthalpies.
        {"methane alone", {2}, true, tav::IdOk, 8, 3, false},
        // Ethanol and water up to 200 psia: non-ideal at high pressure, PSRK with MIXH.
        {"ethanol-water at 200 psia", {134, 62}, true, tav::IdOk, 29, 12, false, {{6004, "200"}}},
        // No coverage and a highest pressure of 151 psia: UNIFAC with the vapour's
        // non-ideality kept (ncor 0).
        {"ethanol-water without coverage at 151 psia",
         {134, 62},
         false,
         tav::IdOk,
         5,
         7,
         false,
         {{6004, "151"}},
         0},
        // Water (position 1) excluded: no water rule and no electrolyte question.
        {"sour water with SO2, water excluded",
         {62, 63, 49, 51},
         true,
         tav::IdOk,
         0,
         0,
         false,
         {{6006, "1"}}},
    };
    for (const ExpertCase& c : cases) {
        SCOPED_TRACE(c.what);
        JobFixture job(c.programFiles);
        if (!c.programFiles)
            // The program folder without the interaction-parameter files still has its forms.
            for (const char* f : {"COMPSEL.my", "KHEXP.my", "KHEXP.map", "KVAL.my", "KVAL.map"}) {
                std::string text;
                ASSERT_TRUE(tav::readFile(std::string(TAV_PROGRAM_DIR "/") + f, text)) << f;
                job.writeProgramFile(f, text);
            }
        job.writeJob({}, {3});
        job.load();
        tav::allocateCurrentRecords();
        ASSERT_EQ(nc, 0);
        auto& host = tav::headlessHost();
        host.clear();
        tav::headlessFormRunner().clear();
        queueForm("COMPSEL", {{8552, chosenList(c.ids)}}, 1);
        queueForm("KHEXP", c.typed, 1);
        if (c.electrolyte != tav::IdOk)
            host.queueAnswer(c.electrolyte);
        Select_Comp_List();
        ASSERT_EQ(nc, short(c.ids.size()));
        bool asked = false;
        for (const auto& b : host.boxes())
            asked = asked || b.text.find("electrolyte package") != std::string::npos;
        EXPECT_EQ(asked, c.electrolyte != tav::IdOk);
        if (c.k != 0) {
            EXPECT_EQ(modek, c.k);
        }
        if (c.h != 0) {
            EXPECT_EQ(modeh, c.h);
        }
        if (c.electrolyte == tav::IdNo || !c.typed.empty()) {
            EXPECT_NE(modek, 13);
        }
        EXPECT_EQ(ncor, c.ncorExpected);
        EXPECT_EQ(nspecies > 0, c.species);
        if (c.species) {
            EXPECT_GE(CompPosition(1025, id_species, nspecies), 0); // HSO3- of sulfur dioxide
        }
        tav::headlessFormRunner().clear();
    }
}

// A petroleum pseudo-component (ids 5001 to 6000) among the job's components: the expert proposes
// Grayson-Streed (2) with Lee-Kesler enthalpies (6) when the highest pressure of the application
// reaches 1 atm (14.696 psia), ESSO (11) with Lee-Kesler below it, and sets the free-water switch
// either way. The job is written by the job tool with a pseudo-component of normal boiling point
// 300 F and specific gravity 0.75 next to n-hexane and water (its feed holds no water yet).
TEST(ModelExpert, PseudoComponentJobsGetTheirModelsByTheHighestPressure)
{
    tav::test::TempHome home;
    const std::string text = home.writeFile("PSEUDO.txt", "job PSEUDO\n"
                                                          "components n-hexane water\n"
                                                          "pseudo CUT1 nbp 759.67 sg 0.75\n"
                                                          "model SRK SRK\n"
                                                          "stream 1 T 100F P 20psia flows 1 0 1\n"
                                                          "unit 1 MIXE in 1 out 2\n");
    const std::string folder = home.makeDir("jobs") + "/PSEUDO";
    const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + text + "\" \"" + folder +
                                "\" > /dev/null 2>&1";
    ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << command;
    const struct
    {
        const char* pMax; ///< typed into the form, psia
        short k, h;
    } cases[] = {{"10", 11, 6}, {"14.696", 2, 6}, {"150", 2, 6}};
    JobFixture fixture; // program folder, message file and database of the build
    talk_shutdown();
    talk_infile((folder + "/PSEUDO").c_str());
    talk_startup();
    ASSERT_EQ(nc, 3);
    EXPECT_EQ(idcom[2], 5001);
    dbase(0, -1); // the component data, as the program loads it for the open job
    ASSERT_NE(cmp[2], nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pMax);
        modek = 3;
        modeh = 3;
        imms = 0;
        tav::headlessHost().clear();
        tav::headlessFormRunner().clear();
        queueForm("KHEXP", {{6004, c.pMax}}, 1);
        queueForm("KVAL", {}, 0);
        KH_expert(1);
        EXPECT_EQ(modek, c.k);
        EXPECT_EQ(modeh, c.h);
        EXPECT_EQ(imms, 1);
        // The proposal is told with the information icon, not the error icon.
        bool told = false;
        for (const auto& box : tav::headlessHost().boxes())
            if (box.text.rfind("Selected K = ", 0) == 0) {
                told = true;
                EXPECT_EQ(box.style & tav::MbIconMask, unsigned(tav::MbIconInformation))
                    << box.text;
            }
        EXPECT_TRUE(told);
        EXPECT_EQ(nspecies, 0);
    }
    tav::headlessFormRunner().clear();
    talk_shutdown();
}

class ComponentListChange : public testing::Test
{
protected:
    void SetUp() override
    {
        job.writeJob({2, 3, 4}, {3}); // methane, ethane, propane; SRK
        job.load();
        tav::allocateCurrentRecords();
        const short conns[14] = {1, -2}; // a mixer from stream 1 to stream 2
        ASSERT_EQ(Install_UOP(1, 3, conns), 0);
        stream(1, {40.0f, 30.0f, 20.0f}, 300.0f, 400.0f);
        stream(2, {5.0f, 10.0f, 15.0f}, 520.0f, 100.0f);
        tav::headlessHost().clear();
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        Dynamics = 0;
        system_time = 0.0f;
        tav::headlessFormRunner().clear();
    }
    static void stream(short id, std::vector<float> flows, float T, float P)
    {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        float total = 0.0f;
        for (std::size_t i = 0; i < flows.size(); ++i) {
            s.comp_flow[i] = flows[i];
            total += flows[i];
        }
        s.total_flow = total;
        s.temperature = T;
        s.pressure = P;
        s.temp_given = 1;
        s.pres_given = 1;
        s.origin = 1;
        Put_Stream_Rec(&s, id);
    }
    static SBUFFER read(short id)
    {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        return s;
    }
    JobFixture job;
};

TEST_F(ComponentListChange, RemovingTheMiddleComponentKeepsTheOthersByIdAndReflashes)
{
    queueForm("COMPSEL", {{8552, chosenList({2, 4})}}, 1);
    Select_Comp_List();
    ASSERT_EQ(nc, 2);
    EXPECT_EQ(idcom[0], 2);
    EXPECT_EQ(idcom[1], 4);
    const struct
    {
        short id;
        float methane, propane, T, P;
    } expected[] = {{1, 40.0f, 20.0f, 300.0f, 400.0f}, {2, 5.0f, 15.0f, 520.0f, 100.0f}};
    for (const auto& e : expected) {
        const SBUFFER s = read(e.id);
        EXPECT_FLOAT_EQ(s.comp_flow[0], e.methane) << e.id;
        EXPECT_FLOAT_EQ(s.comp_flow[1], e.propane) << e.id;
        EXPECT_FLOAT_EQ(s.comp_flow[2], 0.0f) << e.id;
        // The total drops by the ethane flow: 90 - 30 and 30 - 10.
        EXPECT_FLOAT_EQ(s.total_flow, e.methane + e.propane) << e.id;
        EXPECT_EQ(s.flashed, 1) << e.id;
        // Re-flashed at its given temperature and pressure: the flash of the test agrees.
        const auto f = job.tp({e.methane, e.propane}, e.T, e.P);
        ASSERT_EQ(f.status, 0);
        EXPECT_NEAR(s.vapor_fraction, f.vf, 1e-4) << e.id;
    }
}

// The same components in another order count as a change: the flows follow their ids, the
// streams are re-flashed, the units are marked for calculation and the snapshots go. The same
// list in the same order touches nothing.
TEST_F(ComponentListChange, ReorderingIsAChangeAndTheSameListIsNot)
{
    const std::string snapshots = job.writeJobFile("CASE.SNX", "");
    const auto unitFlag = [] {
        EBUFFER e;
        Get_Unit_Rec(&e, 1);
        return e.new_flag;
    };
    EBUFFER unit;
    Get_Unit_Rec(&unit, 1);
    unit.new_flag = 0;
    Put_Unit_Rec(&unit, 1);

    queueForm("COMPSEL", {{8552, chosenList({2, 3, 4})}}, 1);
    Select_Comp_List();
    EXPECT_EQ(read(1).flashed, 0);
    EXPECT_EQ(unitFlag(), 0);
    EXPECT_TRUE(tav::fileExists(snapshots));

    queueForm("COMPSEL", {{8552, chosenList({4, 2, 3})}}, 1);
    Select_Comp_List();
    ASSERT_EQ(nc, 3);
    const SBUFFER s = read(1);
    EXPECT_FLOAT_EQ(s.comp_flow[0], 20.0f); // propane
    EXPECT_FLOAT_EQ(s.comp_flow[1], 40.0f); // methane
    EXPECT_FLOAT_EQ(s.comp_flow[2], 30.0f); // ethane
    EXPECT_FLOAT_EQ(s.total_flow, 90.0f);
    EXPECT_EQ(s.flashed, 1);
    EXPECT_EQ(unitFlag(), 1);
    EXPECT_FALSE(tav::fileExists(snapshots));
}

TEST_F(ComponentListChange, DuringADynamicRunNothingChanges)
{
    Dynamics = 1;
    system_time = 2.0f;
    queueForm("COMPSEL", {{8552, chosenList({2, 4})}}, 1);
    Select_Comp_List();
    EXPECT_EQ(nc, 3);
    EXPECT_FLOAT_EQ(read(1).comp_flow[1], 30.0f);
    bool refused = false;
    for (const auto& b : tav::headlessHost().boxes())
        refused = refused || b.text.find("dynamic run") != std::string::npos;
    EXPECT_TRUE(refused);
}

} // namespace
