// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Editing a job's units from the flowsheet: the unit editor (drawing synchronisation, the
/// defaults of a new unit, the form of each type, the input entered through the headless form
/// runner, the calculation mark), the flowsheet analysis that rebuilds the records from the
/// drawing, and renaming streams and units drawn on the flowsheet. The job is written by tavjob;
/// the drawing is a small stand-in behind the engine's up-calls, as the flowsheet window fills
/// them.
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/useradd/UserAddedBridge.h"
#include "forms/CMyServer.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "simulation/runcontrol/EditUop.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/TopoEdit.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

/// The drawing as the flowsheet window reports it: units in drawing order with their drawn type
/// and streams (+inlet, -outlet), and the drawn streams.
struct Drawing
{
    std::vector<std::pair<short, std::pair<short, std::vector<short>>>> units;
    std::vector<short> streams;
    bool noList = false;
};
Drawing g_drawing;

short drawnUnitIds(short* ids)
{
    if (g_drawing.noList)
        return -1;
    short n = 0;
    for (const auto& unit : g_drawing.units)
        ids[n++] = unit.first;
    return n;
}

short drawnStreamIds(short* ids)
{
    short n = 0;
    for (short s : g_drawing.streams)
        ids[n++] = s;
    return n;
}

void drawnStreamsOf(short unit, short* type, short* streams)
{
    *type = 0;
    for (const auto& [id, drawn] : g_drawing.units)
        if (id == unit) {
            *type = drawn.first;
            for (std::size_t i = 0; i < drawn.second.size(); ++i)
                streams[i] = drawn.second[i];
            return;
        }
}

EBUFFER unitRecord(short id)
{
    EBUFFER e {};
    Get_Unit_Rec(&e, id);
    return e;
}

SBUFFER streamRecord(short id)
{
    SBUFFER s {};
    Get_Stream_Rec(&s, id);
    return s;
}

bool hasUnit(short id)
{
    for (int k = 0; k < MaxRecords; ++k)
        if (unitids[k] == id && unitx[k])
            return true;
    return false;
}

bool hasStream(short id)
{
    for (int k = 0; k < MaxRecords; ++k)
        if (strids[k] == id && strx[k])
            return true;
    return false;
}

std::string baseName(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class FlowsheetEdit : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetJobPaths();
        Set_Prog_Path((tav::programDirectory() + "/").c_str());
        ctalkmsg_startup();
        tav::setHost(&m_host);
        m_folder = m_home.makeDir("jobs") + "/EDIT";
        const std::string description =
            m_home.writeFile("edit.txt", "job EDIT\n"
                                         "components 2 3 4 6\n"
                                         "model 3 3\n"
                                         "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                                         "unit 1 MIXE in 1 out 2 label MIX\n"
                                         "unit 2 FLAS in 2 out 3 4 label DRUM set 2=2 3=430 4=300\n"
                                         "unit 3 HTXR in 5 out 6 label COOLER set 3=400\n");
        ASSERT_TRUE(tav::test::tavjobWrote(
            tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", description, m_folder}, "/dev/null")))
            << "tavjob " << description << " " << m_folder;
        talk_infile((m_folder + "/EDIT").c_str());
        talk_startup();
        // The forms of the unit types, in the job folder: the first three parameters.
        for (const char* form : {"MIXE", "FLAS", "HTX1", "HTXR", "CONT", "CALC", "CALC3"})
            writeForm(form);
        pFcnGetFlowboardUopID = drawnUnitIds;
        pFcnGetFlowboardStrID = drawnStreamIds;
        pFcnGetFlowboardIOStr = drawnStreamsOf;
        g_drawing = {};
        g_drawing.units = {{1, {3, {1, -2}}}, {2, {4, {2, -3, -4}}}, {3, {7, {5, -6}}}};
        g_drawing.streams = {1, 2, 3, 4, 5, 6};
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        pFcnGetFlowboardUopID = nullptr;
        pFcnGetFlowboardStrID = nullptr;
        pFcnGetFlowboardIOStr = nullptr;
        UseSingleMode = 0;
        tav::headlessFormRunner().clear();
        talk_shutdown();
        tav::resetJobPaths();
        ctalkmsg_shutdown();
        tav::setHost(nullptr);
    }

    /// A form of three numbers over parameters 2, 3 and 4.
    void writeForm(const std::string& name) const
    {
        std::ofstream map(m_folder + "/" + name + ".map");
        map << name << "  Test form\nNames  No  Type   Quantity/kind  Kind/bias\nDIC 3\n"
            << "P2  1  FLOAT  DOUBLE 0\nP3  2  FLOAT  DOUBLE 0\nP4  3  FLOAT  DOUBLE 0\nWINDOW\n";
        std::ofstream doc(m_folder + "/" + name + ".my");
        doc << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<form caption=\"" << name << "\">\n"
            << "  <field label=\"P2\" name=\"P2\" valueId=\"6001\"/>\n"
            << "  <field label=\"P3\" name=\"P3\" valueId=\"6002\"/>\n"
            << "  <field label=\"P4\" name=\"P4\" valueId=\"6003\"/>\n"
            << "  <button type=\"ok\" text=\"OK\" name=\"OK\" answer=\"1\"/>\n"
            << "  <button type=\"cancel\" text=\"Cancel\" name=\"Cancel\" answer=\"0\"/>\n"
            << "</form>\n";
    }

    /// The forms the editor opened, by file name.
    static std::vector<std::string> formsShown()
    {
        std::vector<std::string> names;
        for (const std::string& path : tav::headlessFormRunner().shown())
            if (baseName(path).rfind("MSGWIN", 0) != 0)
                names.push_back(baseName(path));
        return names;
    }

    tav::test::TempHome m_home;
    tav::HeadlessHost m_host;
    std::string m_folder;
};

TEST_F(FlowsheetEdit, DrawnTypeChangeClearsTheUnitAndGivesTheNewTypesDefaults)
{
    UseSingleMode = 1;
    // Unit 1, a mixer in the records, is a controller on the drawing.
    EBUFFER mixer = unitRecord(1);
    mixer.params[1] = 5.0f;
    Put_Unit_Rec(&mixer, 1);
    g_drawing.units[0].second = {15, {1, -2}};
    Edit_Uop(1);
    const EBUFFER e = unitRecord(1);
    EXPECT_EQ(e.type, 15);
    EXPECT_EQ(std::string(e.type_code, 4), "CONT");
    EXPECT_FLOAT_EQ(e.params[0], 1.0f); // parameter 1 keeps the unit id
    EXPECT_FLOAT_EQ(e.params[1], 0.0f);
    EXPECT_FLOAT_EQ(e.params[23], 0.001f);
    EXPECT_FLOAT_EQ(e.params[24], 20.0f);
    EXPECT_FLOAT_EQ(e.params[6], 0.005f);
    EXPECT_EQ(e.streams[0], 1);
    EXPECT_EQ(e.streams[1], -2);
    EXPECT_EQ(formsShown(), (std::vector<std::string> {"CONT.my"}));
}

TEST_F(FlowsheetEdit, FlashConditionsEnteredInItsFormMarkItForCalculation)
{
    EBUFFER drum = unitRecord(2);
    drum.new_flag = 0;
    Put_Unit_Rec(&drum, 2);
    // Mode 2 (temperature and pressure), -20 F and 400 psia in the job's English units.
    tav::headlessFormRunner().queue({"FLAS", {{6001, "2"}, {6002, "-20"}, {6003, "400"}}, 1});
    Edit_Uop(2);
    EXPECT_EQ(formsShown(), (std::vector<std::string> {"FLAS.my"}));
    const EBUFFER e = unitRecord(2);
    EXPECT_FLOAT_EQ(e.params[1], 2.0f);
    EXPECT_NEAR(e.params[2], 439.67f, 0.01f); // -20 F = 459.67 - 20 R
    EXPECT_NEAR(e.params[3], 400.0f, 0.01f);
    EXPECT_EQ(e.new_flag, 1);

    // Cancelled: the record is stored as it was and keeps its mark.
    drum = unitRecord(2);
    drum.new_flag = 0;
    Put_Unit_Rec(&drum, 2);
    tav::headlessFormRunner().queue({"FLAS", {{6001, "7"}}, 0});
    Edit_Uop(2);
    EXPECT_EQ(unitRecord(2).new_flag, 0);
    EXPECT_FLOAT_EQ(unitRecord(2).params[1], 2.0f);
}

TEST_F(FlowsheetEdit, FormsByTypeAndConnections)
{
    // A one-inlet exchanger opens "HTX1", a two-sided one "HTXR".
    Edit_Uop(3);
    EBUFFER cooler = unitRecord(3);
    const short twoSided[] = {5, 7, -6, -8};
    std::memset(cooler.streams, 0, sizeof cooler.streams);
    std::memcpy(cooler.streams, twoSided, sizeof twoSided);
    Put_Unit_Rec(&cooler, 3);
    Edit_Uop(3);
    EXPECT_EQ(formsShown(), (std::vector<std::string> {"HTX1.my", "HTXR.my"}));

    // A user calculator opens its own form where its document is found, "CALC" otherwise.
    EBUFFER calc {};
    calc.type = 60;
    std::memcpy(calc.type_code, "CALC", 4);
    Put_Unit_Rec(&calc, 3);
    tav::deleteFile(m_folder + "/CALC3.my");
    tav::headlessFormRunner().clear();
    Edit_Uop(3);
    writeForm("CALC3");
    Edit_Uop(3);
    EXPECT_EQ(formsShown(), (std::vector<std::string> {"CALC.my", "CALC3.my"}));

    // A pipe without its method gets it from its flow model before the form opens.
    EBUFFER pipe {};
    pipe.type = 26;
    pipe.params[22] = 2.0f; // parameter 23
    pipe.params[10] = 1.0f; // not a new unit
    Put_Unit_Rec(&pipe, 7);
    writeForm("PIPE");
    Edit_Uop(7);
    EXPECT_FLOAT_EQ(unitRecord(7).params[233], 2.0f);

    // Types this build has no editor for open nothing; "Not Implemented" for 156 and 157.
    EBUFFER other {};
    other.type = 156;
    other.params[1] = 1.0f;
    Put_Unit_Rec(&other, 8);
    tav::headlessFormRunner().clear();
    Edit_Uop(8);
    EXPECT_TRUE(formsShown().empty());
    ASSERT_FALSE(m_host.boxes().empty());
    EXPECT_EQ(m_host.boxes().back().text, "Not Implemented");
}

TEST_F(FlowsheetEdit, UserAddedUnitFollowsItsHooks)
{
    auto& hooks = tav::sim::unitEditorHooks();
    EXPECT_EQ(::userAddedEntry(22), 0);
    EXPECT_EQ(::userAddedEntry(43), 3);
    EXPECT_EQ(::userAddedEntry(155), 98);
    EXPECT_EQ(::userAddedEntry(66), -1);
    EBUFFER user {};
    user.type = 43; // ADD4, entry 3
    user.params[1] = 1.0f;
    Put_Unit_Rec(&user, 9);
    writeForm("ADD4");
    int edits = 0, posts = 0;
    int answer = 0;
    hooks.userEdit[3] = [&](short id) {
        EXPECT_EQ(id, 9);
        ++edits;
        return answer;
    };
    hooks.userPostEdit[3] = [&](short) { ++posts; };
    Edit_Uop(9);
    EXPECT_TRUE(formsShown().empty());
    EXPECT_EQ(posts, 0);
    answer = 1;
    tav::headlessFormRunner().queue({"ADD4", {}, 1});
    Edit_Uop(9);
    EXPECT_EQ(formsShown(), (std::vector<std::string> {"ADD4.my"}));
    EXPECT_EQ(edits, 2);
    EXPECT_EQ(posts, 1);
    hooks.userEdit[3] = nullptr;
    hooks.userPostEdit[3] = nullptr;
}

TEST_F(FlowsheetEdit, AnalysisReportsDuplicatesAndChangesNothing)
{
    const EBUFFER before = unitRecord(3);
    g_drawing.units.push_back({3, {7, {7, -8}}});
    EXPECT_EQ(Topo_Edit(), 2);
    const EBUFFER after = unitRecord(3);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
    EXPECT_TRUE(hasStream(3));
    const std::string text = tav::formText(VarMsgText);
    EXPECT_NE(text.find("Duplicate equip IDs 3"), std::string::npos) << text;

    // A stream at three unit ends is reported at each of them.
    g_drawing.units.pop_back();
    g_drawing.units[2].second.second = {2, -6};
    EXPECT_EQ(Topo_Edit(), 3);

    // No flowsheet library: nothing to read, nothing removed.
    pFcnGetFlowboardUopID = nullptr;
    EXPECT_EQ(Topo_Edit(), -1);
    EXPECT_TRUE(hasUnit(3));
    pFcnGetFlowboardUopID = drawnUnitIds;
    g_drawing.noList = true;
    EXPECT_EQ(Topo_Edit(), -1);
    EXPECT_TRUE(hasUnit(3));
}

TEST_F(FlowsheetEdit, AnalysisRebuildsTheRecordsFromTheDrawing)
{
    // The drum is deleted from the drawing; the mixer is redrawn as a divider.
    g_drawing.units = {{1, {1, {1, -2}}}, {3, {7, {5, -6}}}};
    g_drawing.streams = {1, 2, 5, 6};
    EBUFFER cooler = unitRecord(3);
    cooler.new_flag = 0;
    Put_Unit_Rec(&cooler, 3);
    ASSERT_EQ(Topo_Edit(), 0);
    EXPECT_FALSE(hasUnit(2));
    EXPECT_FALSE(hasStream(3));
    EXPECT_FALSE(hasStream(4));
    EXPECT_EQ(unitRecord(1).type, 1);
    EXPECT_EQ(std::string(unitRecord(1).type_code, 4), "DIVI");
    EXPECT_EQ(unitRecord(3).new_flag, 1);
    EXPECT_FLOAT_EQ(unitRecord(3).params[2], 400.0f); // same type: parameters kept
    EXPECT_EQ(streamRecord(2).from_unit, 1);
    EXPECT_EQ(streamRecord(2).to_unit, 0); // its drum is gone
    EXPECT_EQ(streamRecord(5).to_unit, 3);
    EXPECT_EQ(nunit, 3);
    EXPECT_EQ(nstream, 6);

    // The drum drawn again (its deletion undone) gets its input back with its streams.
    g_drawing.units = {{1, {1, {1, -2}}}, {2, {4, {2, -3, -4}}}, {3, {7, {5, -6}}}};
    g_drawing.streams = {1, 2, 3, 4, 5, 6};
    ASSERT_EQ(Topo_Edit(), 0);
    EXPECT_FLOAT_EQ(unitRecord(2).params[2], 430.0f);
    EXPECT_FLOAT_EQ(unitRecord(2).params[3], 300.0f);
    EXPECT_TRUE(hasStream(3));
    EXPECT_EQ(streamRecord(2).to_unit, 2);
    EXPECT_EQ(streamRecord(3).from_unit, 2);

    // Without a change of the drawing the update does nothing.
    SetFlowsheetModifiedFlag(0);
    const CUT_STRS before = cuts;
    EXPECT_EQ(UpdateTopologyFromFlowsheet(), 0);
    EXPECT_EQ(std::memcmp(&before, &cuts, sizeof before), 0);
    SetFlowsheetModifiedFlag(1);
    EXPECT_EQ(UpdateTopologyFromFlowsheet(), 1);
    EXPECT_EQ(GetFlowsheetModifiedFlag(), 0);
}

TEST_F(FlowsheetEdit, RenamingStreamsAndUnits)
{
    const SBUFFER five = streamRecord(2);
    g_drawing.streams = {1, 3, 4, 5, 6, 9};
    EXPECT_EQ(Rename_Flowsheet_Stream(2, 12), 0);
    EXPECT_FALSE(hasStream(2));
    const SBUFFER twelve = streamRecord(12);
    EXPECT_EQ(twelve.id, 12);
    EXPECT_EQ(twelve.id_again, 12);
    EXPECT_EQ(twelve.from_unit, five.from_unit);
    EXPECT_EQ(Rename_Flowsheet_Stream(4, 4), 0);
    EXPECT_EQ(Rename_Flowsheet_Stream(-1, 4), 0);

    // The new id is drawn: Cancel keeps both, OK swaps them.
    const SBUFFER three = streamRecord(3);
    const SBUFFER four = streamRecord(4);
    m_host.queueAnswer(tav::IdCancel);
    EXPECT_EQ(Rename_Flowsheet_Stream(3, 4), 1);
    EXPECT_EQ(streamRecord(3).from_unit, three.from_unit);
    m_host.queueAnswer(tav::IdOk);
    EXPECT_EQ(Rename_Flowsheet_Stream(3, 4), 2);
    EXPECT_EQ(std::memcmp(streamRecord(4).comp_flow, three.comp_flow, sizeof three.comp_flow), 0);
    EXPECT_EQ(std::memcmp(streamRecord(3).comp_flow, four.comp_flow, sizeof four.comp_flow), 0);
    EXPECT_EQ(streamRecord(4).id_again, 4);
    EXPECT_NE(m_host.boxes().back().text.find("New ID = 4 is already used."), std::string::npos);

    // Units: the id goes into the record's three places.
    g_drawing.units.erase(g_drawing.units.begin());
    EXPECT_EQ(Rename_Flowsheet_Equip(1, 11), 0);
    const EBUFFER eleven = unitRecord(11);
    EXPECT_EQ(eleven.id, 11);
    EXPECT_EQ(eleven.id_again, 11);
    EXPECT_FLOAT_EQ(eleven.params[0], 11.0f);
    EXPECT_EQ(eleven.type, 3);
    EXPECT_FALSE(hasUnit(1));
    m_host.queueAnswer(tav::IdOk);
    EXPECT_EQ(Rename_Flowsheet_Equip(2, 3), 2);
    EXPECT_EQ(unitRecord(3).type, 4);
    EXPECT_EQ(unitRecord(2).type, 7);
}

} // namespace
