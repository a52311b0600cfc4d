// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet document keeping the job's records in step with edits of its drawing: a job
/// written by tavjob (mixer 1 and flash drum 2) opened through the document; a deleted unit
/// takes its ID box and label along and loses its record at the next analysis, and undo brings
/// back all of them; a new stream gets its id and ID box; moves in simulation mode are refused;
/// a double-click on a unit or its ID box opens the unit's form.
#include "basekit/ProductDirs.h"
#include "compdb/PPDataBase.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_ConnectAct.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_TextComp.h"
#include "flowsheet/DiagramViewLink.h"
#include "flowsheet/FlowsheetIdCommands.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/LoggerDoc.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/jobfiles/JobSettings.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/TopoEdit.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <tinyxml.h>

namespace {

class TestView : public tav::DiagramViewLink
{
public:
    void logicalToDevice(CRect&) const override {}
    void invalidateDeviceRect(const CRect&) override {}
    void invalidateAll() override {}
    void onDocumentUpdate(const CObject*) override {}
    void onDiagramResized() override {}
};

int userId(const DI_Component* c)
{
    const auto* data = c ? dynamic_cast<const ZK_UserData*>(c->GetUserData()) : nullptr;
    return data ? data->GetId() : 0;
}

bool hasUnitRecord(short id)
{
    for (int k = 0; k < MaxRecords; ++k)
        if (unitids[k] == id && unitx[k])
            return true;
    return false;
}

class FlowsheetActions : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::setHost(&host);
        // The program folder holds the ID box symbols (other tests may have moved it).
        tav::setProgramDirectory(TAV_PROGRAM_DIR);
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
        if (!flowsheet_doc)
            flowsheet_doc = new TiXmlDocument;
        flowsheet_doc->Clear();
        flowsheet_doc->LinkEndChild(new TiXmlElement("TAVRINO"));
        tav::FlowsheetFrameLink link;
        link.activeFlowsheetView = [this]() -> tav::DiagramViewLink* { return &view; };
        tav::setFlowsheetFrameLink(link);
        tav::ClearReservedStreamIDs();
        tav::ClearReservedUnitOpIDs();
        InitVQXDLLFcnPtrs();
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string text =
            home.writeFile("job.txt", "job PLANT\ncomponents 2 3 4 6\nmodel 3 3\n"
                                      "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                                      "unit 1 MIXE in 1 out 2 label MIX\n"
                                      "unit 2 FLAS in 2 out 3 4 label DRUM set 2=2 3=430 4=300\n");
        folder = home.path() + "/PLANT";
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + text + "\" \"" +
                                    folder + "\" > /dev/null 2>&1";
        ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << command;
        SetSystemAndPoolPathPrefix(TAV_PROGRAM_DIR "/", home.path() + "/");
        ASSERT_TRUE(doc.OnOpenDocument(folder + "/PLANT.vqx"));
        doc.AddView(&view);
        doc.OnFileOpen();
        ASSERT_STREQ(infile, "PLANT");
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        tav::headlessFormRunner().clear();
        doc.OnCloseDocument();
        doc.RemoveView(&view);
        talk_shutdown();
        DeleteCOMPDB();
        tav::setFlowsheetFrameLink({});
        tav::setHost(nullptr);
        SimMoveScale = 1;
    }

    /// The unit symbol with that id.
    DI_SymbolComp* unit(int id)
    {
        const std::unique_ptr<DI_Selection> children(doc.GetComponent()->GetChildren());
        for (POSITION pos = children->GetHeadPosition(); pos;) {
            auto* symbol = dynamic_cast<DI_SymbolComp*>(children->At(pos));
            if (symbol && userId(symbol) == id &&
                symbol->GetName().find("_id") == std::string::npos)
                return symbol;
        }
        return nullptr;
    }
    bool inDrawing(DI_Component* c)
    {
        const std::unique_ptr<DI_Selection> children(doc.GetComponent()->GetChildren());
        return c && children->Includes(c);
    }

    tav::test::TempHome home;
    tav::HeadlessHost host;
    TestView view;
    CLoggerDoc doc;
    std::string folder;
};

TEST_F(FlowsheetActions, DeletedUnitLosesDecorationsAndRecordAndUndoBringsAllBack)
{
    DI_SymbolComp* drum = unit(2);
    ASSERT_NE(drum, nullptr);
    DI_SymbolComp* idBox = doc.FindIDComp(drum);
    DI_SymbolComp* label = doc.FindLabelComp(drum);
    ASSERT_NE(idBox, nullptr);
    ASSERT_NE(label, nullptr);
    SetFlowsheetModifiedFlag(0);

    doc.ActionHandler(new DI_DeleteAct(&view, new DI_CompList(drum)));
    EXPECT_FALSE(inDrawing(drum));
    EXPECT_FALSE(inDrawing(idBox));
    EXPECT_FALSE(inDrawing(label));
    EXPECT_EQ(GetDelUopID(), 2);
    EXPECT_EQ(UpdateTopologyFromFlowsheet(), 1);
    EXPECT_FALSE(hasUnitRecord(2));
    SBUFFER into {};
    Get_Stream_Rec(&into, 2);
    EXPECT_EQ(into.to_unit, 0); // detached
    EXPECT_EQ(into.from_unit, 1);

    doc.ActionHandler(new DI_UndoAct(&view));
    EXPECT_TRUE(inDrawing(drum));
    EXPECT_TRUE(inDrawing(idBox));
    EXPECT_TRUE(inDrawing(label));
    EXPECT_EQ(UpdateTopologyFromFlowsheet(), 1);
    ASSERT_TRUE(hasUnitRecord(2));
    EBUFFER e {};
    Get_Unit_Rec(&e, 2);
    EXPECT_EQ(e.type, 4);
    EXPECT_FLOAT_EQ(e.params[2], 430.0f);
    Get_Stream_Rec(&into, 2);
    EXPECT_EQ(into.to_unit, 2);
}

TEST_F(FlowsheetActions, NewStreamGetsTheSmallestFreeIdAndItsIdBox)
{
    auto* connect = new DI_ConnectLinkAct(&view, unit(1), unit(2), "OUT", "IN");
    DI_LinkComp* link = connect->GetLink();
    ASSERT_NE(link, nullptr);
    doc.ActionHandler(connect);
    EXPECT_TRUE(inDrawing(link));
    EXPECT_EQ(userId(link), 5); // streams 1 to 4 are taken
    EXPECT_NE(doc.FindIDComp(link), nullptr);
    EXPECT_EQ(GetFlowsheetModifiedFlag(), 1);
}

TEST_F(FlowsheetActions, MovesInSimulationModeNeedTheSwitch)
{
    DI_SymbolComp* drum = unit(2);
    doc.SetSimulationMode(1);
    SimMoveScale = 0;
    const CRect before = drum->GetBoundingRect();
    doc.ActionHandler(new DI_MoveAct(new DI_CompList(drum), 40, 0));
    EXPECT_EQ(drum->GetBoundingRect(), before);
    SimMoveScale = 1;
    DI_SymbolComp* idBox = doc.FindIDComp(drum);
    const CRect boxBefore = idBox->GetBoundingRect();
    doc.ActionHandler(new DI_MoveAct(new DI_CompList(drum), 40, 0));
    EXPECT_EQ(drum->GetBoundingRect().left, before.left + 40);
    EXPECT_EQ(idBox->GetBoundingRect().left, boxBefore.left + 40); // the ID box goes along
}

TEST_F(FlowsheetActions, DoubleClickOnAUnitOrItsIdBoxOpensItsForm)
{
    std::ofstream(folder + "/FLAS.map")
        << "FLAS  Flash\nNames  No  Type   Quantity/kind  Kind/bias\nDIC 1\n"
           "P2  1  FLOAT  DOUBLE 0\nWINDOW\n";
    std::ofstream(folder + "/FLAS.my")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<form caption=\"Flash\">\n"
           "  <field label=\"Mode\" name=\"P2\" valueId=\"6001\"/>\n"
           "  <button type=\"ok\" text=\"OK\" name=\"OK\" answer=\"1\"/>\n</form>\n";
    DI_SymbolComp* drum = unit(2);
    doc.SetSimulationMode(0);
    UseSingleMode = 0;
    EXPECT_EQ(doc.ProcessDbl(nullptr, drum, CPoint(), 0), 1);
    EXPECT_TRUE(tav::headlessFormRunner().shown().empty());
    doc.SetSimulationMode(1);
    doc.ProcessDbl(nullptr, drum, CPoint(), 0);
    doc.ProcessDbl(nullptr, doc.FindIDComp(drum), CPoint(), 0);
    ASSERT_EQ(tav::headlessFormRunner().shown().size(), 2u);
    for (const std::string& shown : tav::headlessFormRunner().shown())
        EXPECT_NE(shown.find("FLAS.my"), std::string::npos) << shown;
}

/// Selects the components in the view.
void select(TestView& view, std::initializer_list<DI_Component*> components)
{
    if (!view.GetSelection())
        view.SetSelection(new DI_Selection(&view));
    view.GetSelection()->RemoveAll();
    for (DI_Component* c : components)
        view.GetSelection()->AddTail(c);
}

std::string boxText(CLoggerDoc& doc, DI_Component* owner)
{
    DI_SymbolComp* box = doc.FindIDComp(owner);
    return box ? box->GetIDString() : std::string("(none)");
}

TEST_F(FlowsheetActions, RenamingIdsUpdatesDrawingRecordsAndBoxes)
{
    DI_SymbolComp* drum = unit(2);
    select(view, {drum});
    tav::headlessFormRunner().queue({"NEWUID", {{7001, "7"}}, 1});
    tav::FlowsheetEditId(doc, view);
    EXPECT_EQ(userId(drum), 7);
    EXPECT_EQ(boxText(doc, drum), "7");
    EXPECT_TRUE(hasUnitRecord(7));
    EXPECT_FALSE(hasUnitRecord(2));
    EBUFFER e {};
    Get_Unit_Rec(&e, 7);
    EXPECT_EQ(e.type, 4);
    EXPECT_FLOAT_EQ(e.params[0], 7.0f);
    EXPECT_FLOAT_EQ(e.params[2], 430.0f);

    // Stream 3 to 4, which is drawn: OK switches them, boxes and cut list included.
    DI_LinkComp* three = nullptr;
    DI_LinkComp* four = nullptr;
    const std::unique_ptr<DI_Selection> children(doc.GetComponent()->GetChildren());
    for (POSITION pos = children->GetHeadPosition(); pos;)
        if (auto* link = dynamic_cast<DI_LinkComp*>(children->At(pos)))
            (userId(link) == 3 ? three : userId(link) == 4 ? four : link) = link;
    ASSERT_NE(three, nullptr);
    ASSERT_NE(four, nullptr);
    doc.ResetCutStream();
    doc.AddToCutStream(std::uint16_t(3));
    SBUFFER before3 {};
    Get_Stream_Rec(&before3, 3);
    select(view, {three});
    host.queueAnswer(tav::IdOk);
    tav::headlessFormRunner().queue({"NEWSID", {{7001, "4"}}, 1});
    tav::FlowsheetEditId(doc, view);
    EXPECT_EQ(userId(three), 4);
    EXPECT_EQ(userId(four), 3);
    EXPECT_EQ(boxText(doc, three), "4");
    EXPECT_EQ(boxText(doc, four), "3");
    EXPECT_EQ(doc.CutStreams(), (std::vector<std::uint16_t> {4}));
    SBUFFER after4 {};
    Get_Stream_Rec(&after4, 4);
    EXPECT_EQ(std::memcmp(after4.comp_flow, before3.comp_flow, sizeof after4.comp_flow), 0);

    // Nothing to rename: the message.
    select(view, {doc.FindIDComp(drum)});
    tav::FlowsheetEditId(doc, view);
    EXPECT_EQ(host.boxes().back().text, "Please select stream or unit ops. (Not the ID block).");
}

TEST_F(FlowsheetActions, EditedNameGoesOnTheLabelAndIntoTheRecord)
{
    DI_SymbolComp* drum = unit(2);
    select(view, {drum});
    tav::headlessFormRunner().queue({"NEWULBL", {{8001, "HIGH PRESSURE DRUM"}}, 1});
    tav::FlowsheetEditName(doc, view);
    DI_SymbolComp* label = doc.FindLabelComp(drum);
    ASSERT_NE(label, nullptr);
    std::string shown;
    const std::unique_ptr<DI_Selection> parts(label->GetChildren());
    for (POSITION pos = parts->GetHeadPosition(); pos;)
        if (auto* text = dynamic_cast<DI_TextComp*>(parts->At(pos)))
            shown = text->GetText();
    EXPECT_EQ(shown, "HIGH PRESSUR");
    EBUFFER e {};
    Get_Unit_Rec(&e, 2);
    EXPECT_EQ(std::string(e.label, 12), "HIGH PRESSUR");

    // Show ID hides the box of the selection, and shows it again.
    select(view, {drum});
    EXPECT_EQ(tav::FlowsheetShowIdCheck(doc, view), 1);
    tav::FlowsheetShowId(doc, view);
    EXPECT_NE(doc.FindIDComp(drum)->GetHiddenFlag(), 0);
    EXPECT_EQ(tav::FlowsheetShowIdCheck(doc, view), 0);
    tav::FlowsheetShowId(doc, view);
    EXPECT_EQ(doc.FindIDComp(drum)->GetHiddenFlag(), 0);
}

} // namespace
