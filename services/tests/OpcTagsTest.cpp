// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The OPC link on a job written by tavjob, run by "VQ5 /R" and opened as the program opens it:
/// the stream-property labels of StrPar.sf, the namespace (a three-component stream with labels
/// 1 to 65 has 144 tags; parameter tags numbered from the label positions), the parts of a tag
/// name, and the operator-training puts with their queue during a run.
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/eqpvars.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/unitlabels.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/opc/OpcLabels.h"
#include "services/opc/OpcNamespace.h"
#include "services/opc/OpcRefresh.h"
#include "services/opc/OpcServer.h"
#include "services/opc/OtsVariables.h"
#include "services/tests/RunJobSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace opc_tags_test {

constexpr const char* ThreeComponents = "job OPC3\ncomponents 2 3 4\nmodel 3 3\n"
                                        "stream 1 T 300K P 10bar flows 10 20 30\n"
                                        "unit 1 HTXR in 1 out 2 label HEATER set 4=600\n";

class OpcTags : public testing::Test
{
protected:
    void SetUp() override
    {
        const std::string file = session.home.writeFile("opc3.txt", ThreeComponents);
        ASSERT_TRUE(session.run(file, "OPC3"));
        for (std::string& label : StreamLabel)
            label.clear();
        FillStreamLabel();
        OPCServer = 1;
        g_spSlikSvr = std::make_shared<tav::opc::SimulationServer>();
        tav::headlessHost().clear();
    }
    void TearDown() override
    {
        FreeProcessAllPendingVariables();
        if (while_run_sim())
            tav::freeSlotBuffers();
        g_spSlikSvr.reset();
        OPCServer = 0;
        UnitOpLabel = nullptr;
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> n;
        for (const auto& tag : g_spSlikSvr->tags.tags())
            n.push_back(tag->name());
        return n;
    }
    static bool same(const SBUFFER& a, const SBUFFER& b)
    {
        return std::memcmp(&a, &b, sizeof(SBUFFER)) == 0;
    }
    SBUFFER stream(short id) const
    {
        SBUFFER s {};
        Get_Stream_Rec(&s, id);
        return s;
    }

    tav::test::RunJobSession session;
};

TEST_F(OpcTags, StreamLabelsFromTheProgramFoldersFile)
{
    // The shipped file labels the property codes 1 to 65, entry 0 is "ID".
    EXPECT_EQ(StreamLabel[0], "ID");
    EXPECT_EQ(StreamLabel[1], "Temperature");
    EXPECT_FALSE(StreamLabel[65].empty());
    EXPECT_TRUE(StreamLabel[66].empty());

    const std::string folder = session.home.makeDir("prog");
    session.home.writeFile("prog/StrPar.sf", "3 Mole. vapor fraction\n"
                                             "7 first\n7   second\n"
                                             "120 beyond the table\n-4 negative\n"
                                             "\n"
                                             "label without a code\n");
    for (std::string& label : StreamLabel)
        label.clear();
    Set_Prog_Path((folder + "/").c_str());
    FillStreamLabel();
    EXPECT_EQ(StreamLabel[3], "Mole  vapor fraction"); // the full stop is a blank
    EXPECT_EQ(StreamLabel[7], "second");               // the later line wins, leading blanks go
    EXPECT_EQ(StreamLabel[0], "ID");                   // from the line without a number
    EXPECT_EQ(std::count_if(std::begin(StreamLabel), std::end(StreamLabel),
                            [](const std::string& l) { return !l.empty(); }),
              3);
    // Without the file the table keeps what it held, and nothing is said.
    Set_Prog_Path((session.home.makeDir("empty") + "/").c_str());
    FillStreamLabel();
    EXPECT_EQ(StreamLabel[7], "second");
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
    Set_Prog_Path((tav::programDirectory() + "/").c_str());
}

TEST_F(OpcTags, NamespaceOfAThreeComponentJob)
{
    // With the server off nothing is touched.
    OPCServer = 0;
    g_spSlikSvr->tags.add("kept", tav::opc::Readable, 1.0, 192, 0);
    EXPECT_EQ(OPCSetupNamespace(), 0);
    EXPECT_EQ(names(), std::vector<std::string> {"kept"});
    OPCServer = 1;

    // The heater's label record: entries at the positions 1 and 700 and one at 0, a label with
    // full stops, two labels at one position.
    auto labels = std::make_unique<SS_LAB[]>(UnitOpLabelTypes);
    std::memset(labels.get(), 0, sizeof(SS_LAB) * UnitOpLabelTypes);
    EBUFFER heater {};
    Get_Unit_Rec(&heater, 1);
    ASSERT_GT(heater.type, 0);
    ASSERT_LT(heater.type, UnitOpLabelTypes);
    SS_LAB& lab = labels[heater.type];
    const auto entry = [&lab](int k, const char* text, short position, short eng) {
        std::snprintf(lab.label[k], 30, "%s", text);
        lab.index[k] = position;
        lab.eng_code[k] = eng;
    };
    entry(0, "Unit id", 0, 0);
    entry(1, "Far. param.", 700, 0);
    entry(2, "Outlet T", 3, 2);
    entry(3, "Duty", 1, 6);
    entry(4, "Second at 3", 3, 0);
    UnitOpLabel = labels.get();

    EXPECT_EQ(OPCSetupNamespace(), 0);
    const std::vector<std::string> n = names();
    const auto count = [&n](const std::string& prefix) {
        return std::count_if(n.begin(), n.end(),
                             [&prefix](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    };
    // 10 value and unit tags, 3 components and their unit tag, 65 labelled properties in pairs.
    EXPECT_EQ(count("Streams.Stream 1."), 144);
    EXPECT_EQ(count("Streams.Stream 2."), 144);
    EXPECT_EQ(count("TAVRINO."), 19);
    // The unit's branch: label, id, type, then the parameters by position (number = position + 1).
    const std::vector<std::string> unit(n.begin() + 16 + 2 * 144, n.begin() + 16 + 2 * 144 + 11);
    const std::vector<std::string> expectedUnit {"UnitOperations.Unit 1.Label",
                                                 "UnitOperations.Unit 1.ID",
                                                 "UnitOperations.Unit 1.Type",
                                                 "UnitOperations.Unit 1.2 Duty.Value",
                                                 "UnitOperations.Unit 1.2 Duty.Units",
                                                 "UnitOperations.Unit 1.4 Outlet T.Value",
                                                 "UnitOperations.Unit 1.4 Outlet T.Units",
                                                 "UnitOperations.Unit 1.4 Second at 3.Value",
                                                 "UnitOperations.Unit 1.4 Second at 3.Units",
                                                 "UnitOperations.Unit 1.701 Far param.Value",
                                                 "UnitOperations.Unit 1.701 Far param.Units"};
    EXPECT_EQ(unit, expectedUnit);
    ASSERT_EQ(n.size(), 16u + 2 * 144 + 11 + 3);
    tav::opc::Tag* tag = nullptr;
    ASSERT_EQ(g_spSlikSvr->tags.item("TAVRINO.TagsTotal", &tag), 0);
    EXPECT_EQ(std::get<std::int32_t>(tag->value()), std::int32_t(n.size() - 1));
    ASSERT_EQ(g_spSlikSvr->tags.item("UnitOperations.Unit 1.4 Outlet T.Units", &tag), 0);
    EXPECT_EQ(std::get<std::string>(tag->value()), Get_Temperature_Str());
    // The heater's outlet temperature: 600 R in the user's temperature unit.
    ASSERT_EQ(g_spSlikSvr->tags.item("UnitOperations.Unit 1.4 Outlet T.Value", &tag), 0);
    EXPECT_NEAR(std::get<double>(tag->value()), Get_Temperature(600.0), 1e-3);
    // The component tags carry the component's 16-character name.
    const std::string propane(cmp[2]->name, strnlen(cmp[2]->name, 16));
    ASSERT_EQ(g_spSlikSvr->tags.item("Streams.Stream 1.Component.3 " + propane, &tag), 0);

    // A write to the parameter sets it in user units; the unit tag and a component tag do not
    // change anything.
    tav::opc::TagValue v = Get_Temperature(650.0);
    ASSERT_EQ(g_spSlikSvr->tags.item("UnitOperations.Unit 1.4 Outlet T.Value", &tag), 0);
    OPCWriteHandler(tag, v);
    Get_Unit_Rec(&heater, 1);
    EXPECT_NEAR(heater.params[3], 650.0, 1e-3);
    const SBUFFER before = stream(1);
    for (const char* name : {"Streams.Stream 1.Temperature Units",
                             "Streams.Stream 1.Properties.1 Temperature.Units"}) {
        ASSERT_EQ(g_spSlikSvr->tags.item(name, &tag), 0) << name;
        tav::opc::TagValue w = 1.0;
        OPCWriteHandler(tag, w);
    }
    EXPECT_TRUE(same(before, stream(1)));
}

TEST(OpcTagNames, PartsOfTheNamesOfTheNamespace)
{
    struct Case
    {
        const char* name;
        const char* root;
        const char* item;
        const char* group;
        const char* leaf;
        short id;
    };
    const Case cases[] = {
        {"TAVRINO.RunSteadyState", "TAVRINO", "", "TAVRINO", "RunSteadyState", 0},
        {"Streams.Stream 12.Temperature Value", "Streams", "Stream 12", "Temperature Value",
         "Streams", 12},
        {"Streams.Stream 12.Properties.6 Total mass rate.Value", "Streams", "Stream 12",
         "Properties", "6 Total mass rate", 12},
        {"UnitOperations.Unit 5.13 Outlet T.Value", "UnitOperations", "Unit 5", "13 Outlet T",
         "Value", 5},
        {"UnitOperations.Unit 5.Label", "UnitOperations", "Unit 5", "Label", "UnitOperations", 5},
    };
    for (const Case& c : cases) {
        const tav::opc::TagName n = tav::opc::parseTagName(c.name);
        EXPECT_EQ(n.root, c.root) << c.name;
        EXPECT_EQ(n.item, c.item) << c.name;
        EXPECT_EQ(n.group, c.group) << c.name;
        EXPECT_EQ(n.leaf, c.leaf) << c.name;
        EXPECT_EQ(n.id, c.id) << c.name;
    }
}

TEST_F(OpcTags, PutsAtOnceAndQueuedDuringARun)
{
    // No run: applied at once (350 in the user's temperature unit, then a flash).
    EXPECT_EQ(OTSPutStreamVarValueInUserUnit(1, 1, 350.0), 0);
    EXPECT_NEAR(stream(1).temperature, Put_Temperature(350.0), 1e-3);
    EXPECT_EQ(nPendingVariables, 0);

    // During a run: queued, nothing changes until the flush; the later put wins.
    tav::allocateSlotBuffers();
    uspec[1] = 0;
    const SBUFFER before = stream(1);
    EXPECT_EQ(OTSPutStreamVarValue(1, 1, 600.0), 0);
    EXPECT_EQ(OTSPutStreamVarValue(1, 1, 610.0), 0);
    EXPECT_EQ(OTSPutStreamVarValue(1, 2, 200.0), 0);
    EXPECT_EQ(nPendingVariables, 3);
    EXPECT_TRUE(same(before, stream(1)));
    OTSProcessAllPendingVariables();
    EXPECT_EQ(nPendingVariables, 0);
    EXPECT_NEAR(stream(1).temperature, 610.0, 1e-3);
    EXPECT_NEAR(stream(1).pressure, 200.0, 1e-3);

    // 2000 wait; the 2001st says so and is applied at once; the discard changes nothing.
    for (int k = 0; k < MaxPendingVariables; ++k)
        ASSERT_EQ(OTSPutStreamVarValue(1, 1, 500.0 + k * 0.01), 0);
    EXPECT_EQ(nPendingVariables, MaxPendingVariables);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
    EXPECT_EQ(OTSPutStreamVarValue(1, 1, 700.0), 0);
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_EQ(tav::headlessHost().boxes()[0].text, "Too many variables in OTSPutStreamVarValue");
    EXPECT_NEAR(stream(1).temperature, 700.0, 1e-3);
    EXPECT_EQ(nPendingVariables, MaxPendingVariables);
    EXPECT_EQ(OTSPutEqpVarValueInUserUnit(1, 4, 1.0), 0);
    EXPECT_EQ(tav::headlessHost().boxes().back().text,
              "Too many variables in OTSPutEqpVarValueInUserUnit");
    FreeProcessAllPendingVariables();
    EXPECT_EQ(nPendingVariables, 0);
    EXPECT_NEAR(stream(1).temperature, 700.0, 1e-3);
    tav::freeSlotBuffers();
}

// A unit's value put during a run waits for the end of the time step, and is judged as it is
// put, as one put between runs is: a value the parameter's domain refuses (the heater's outlet
// temperature below absolute zero, given in R or in the job's F; half a shell; zones for a
// unit of one inlet) is refused by name, nothing queued and the record as it was; a sound one
// waits and is taken at the flush.
TEST_F(OpcTags, AUnitValuePutDuringARunIsJudgedBeforeItIsQueued)
{
    tav::allocateSlotBuffers();
    uspec[1] = 0;
    EBUFFER before {};
    ASSERT_EQ(Get_Unit_Rec(&before, 1), 0);
    const struct
    {
        short variable;
        double value;
        bool userUnit;
        const char* said;
    } refused[] = {
        {4, -50.0, false, "parameter 4 "},
        {4, -500.0, true, "parameter 4 "}, // -500 F is -40.33 R
        {17, 2.5, false, "parameter 17 "},
        {20, 5.0, false, "parameter 20 "},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::to_string(c.variable) + "=" + std::to_string(c.value));
        tav::headlessHost().clear();
        EXPECT_EQ(c.userUnit ? OTSPutEqpVarValueInUserUnit(1, c.variable, c.value)
                             : OTSPutEqpVarValue(1, c.variable, c.value),
                  1);
        EXPECT_EQ(nPendingVariables, 0);
        ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
        const std::string& said = tav::headlessHost().boxes()[0].text;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_NE(said.find("the unit keeps its value"), std::string::npos) << said;
        EBUFFER now {};
        ASSERT_EQ(Get_Unit_Rec(&now, 1), 0);
        EXPECT_EQ(std::memcmp(now.params, before.params, sizeof now.params), 0);
    }
    tav::headlessHost().clear();
    EXPECT_EQ(OTSPutEqpVarValue(1, 4, 620.0), 0);
    EXPECT_EQ(nPendingVariables, 1);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
    EXPECT_EQ(GetEqpVarValue(1, 4), before.params[3]);
    OTSProcessAllPendingVariables();
    EXPECT_EQ(GetEqpVarValue(1, 4), 620.0);
    tav::freeSlotBuffers();
}

TEST_F(OpcTags, StreamPutsScaleAndSetComponents)
{
    // Total mass flow: the mass of 10, 20, 30 lbmol/h of methane, ethane and propane, by their
    // molecular weights; half of it halves every component flow.
    SBUFFER s = stream(1);
    double mass = 0;
    for (int k = 0; k < 3; ++k)
        mass += double(s.comp_flow[k]) * cmp[k]->mw;
    EXPECT_EQ(PutStreamVarValue(1, 6, mass / 2), 0);
    const SBUFFER half = stream(1);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(half.comp_flow[k], s.comp_flow[k] / 2, 1e-4 * s.comp_flow[k]) << k;
    EXPECT_EQ(+half.reverse_flow, 0);
    // A negative total scales by its magnitude and marks the flow as negative.
    EXPECT_EQ(PutStreamVarValue(1, 5, -30.0), 0);
    EXPECT_NEAR(stream(1).total_flow, 30.0, 1e-4);
    EXPECT_EQ(+stream(1).reverse_flow, 1);
    // Code -3: the mole flow of the third component; the total follows.
    EXPECT_EQ(PutStreamVarValue(1, -3, 40.0), 0);
    s = stream(1);
    EXPECT_NEAR(s.comp_flow[2], 40.0, 1e-4);
    EXPECT_NEAR(s.total_flow, s.comp_flow[0] + s.comp_flow[1] + 40.0, 1e-3);
    // Refused: a code the user-unit put does not know, a stream id below 1, a component the job
    // does not have.
    const SBUFFER kept = stream(1);
    EXPECT_EQ(PutStreamVarValueInUserUnit(1, 12, 5.0), 1);
    EXPECT_EQ(PutStreamVarValue(0, 1, 500.0), 1);
    EXPECT_EQ(PutStreamVarValue(1, -5, 1.0), 1);
    EXPECT_TRUE(same(kept, stream(1)));
    // Code 12 in internal units scales to a total mole flow of the value.
    EXPECT_EQ(PutStreamVarValue(1, 12, 12.0), 0);
    EXPECT_NEAR(stream(1).total_flow, 12.0, 1e-4);
}

} // namespace opc_tags_test
