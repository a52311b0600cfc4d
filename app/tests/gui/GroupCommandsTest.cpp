// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The group, layer and cut-stream commands of the flowsheet window on the offscreen platform,
/// on the example job: the default names of new groups; a unit-operation group made from the
/// Run menu, edited in the ID-entry dialog and run from its own menu item, its units calculated
/// in the group's order as the run's trace shows; a cancelled edit keeps the members and moves
/// the group to the end; a deletion asks first; layers hide and show their components; the cut
/// streams chosen from the Run menu are those the next run cuts.
#include "flowsheet/GroupCommands.h"

#include "app/tests/gui/MainWindowJob.h"
#include "engine/MessageFile.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/utilities.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/FlowsheetIdCommands.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/gui/CIDEntryDlg.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_View.h"
#include "platform/Files.h"
#include "services/network/CalcOrder.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace group_commands_test {

TEST(GroupNames, DefaultNameOfANewGroup)
{
    struct Case
    {
        std::vector<std::string> names;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "Group 1"},
        {{"Group 2", "Group 3"}, "Group 4"},
        {{"Group 3", "Group 2"}, "Group 4"},
        {{"group 2"}, "Group 1"}, // names are compared ignoring case
        {{"Group 1"}, "Group 2"},
        {{"Group 1", "Group 3"}, "Group 2"},
        {{"Mine", "Group 2"}, "Group 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tav::DefaultGroupName(c.names), c.expected) << c.names.size();
}

class GroupCommands : public tav::test::MainWindowJob
{
protected:
    GroupCommands()
        : MainWindowJob("LIGHTENDS", tav::test::exampleJobText())
    {}
    CLoggerDoc* job() { return session->frame->JobDocuments().front(); }
    DI_View* view() { return session->frame->FrameOf(job())->GetActiveView(); }

    /// Runs a command while the ID-entry dialog, when it opens, gets `typed` and OK (an empty
    /// text: Cancel). The dialogs' titles.
    std::vector<std::string> answering(unsigned id, const std::string& typed)
    {
        std::vector<std::string> titles;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* d = dynamic_cast<CIDEntryDlg*>(w); d && w->isVisible()) {
                    titles.push_back(d->windowTitle().toStdString());
                    if (typed.empty()) {
                        d->GetCancelButton()->click();
                        return;
                    }
                    d->GetEdit()->setPlainText(QString::fromStdString(typed));
                    d->GetOkButton()->click();
                    return;
                }
        });
        poll.start();
        EXPECT_TRUE(session->frame->IsCommandEnabled(id)) << id;
        EXPECT_TRUE(session->frame->OnCommand(id));
        poll.stop();
        QApplication::processEvents();
        return titles;
    }
    /// The texts and ids of the items the Run menu lists in front of a marker.
    std::vector<std::pair<std::string, unsigned>> listed(unsigned marker)
    {
        QAction* end = session->frame->FindMenuCommand(marker);
        EXPECT_NE(end, nullptr) << marker;
        if (!end)
            return {};
        // The frame fills the lists as the menu opens.
        for (QAction* top : session->frame->menuBar()->actions())
            if (top->menu())
                Q_EMIT top->menu()->aboutToShow();
        std::vector<std::pair<std::string, unsigned>> out;
        auto* menu = qobject_cast<QMenu*>(end->parent());
        for (QAction* a : menu->actions()) {
            const unsigned id = a->data().toUInt();
            if (!a->menu() && id + tav::GroupBlockSize > marker && id < marker)
                out.emplace_back(a->text().toStdString(), id);
        }
        EXPECT_FALSE(end->isVisible()) << "the marker itself is not shown";
        return out;
    }
    std::string traceOfRun(unsigned id)
    {
        debug_file = 1;
        IPerformMonitor = 1;
        no_breaks = 1; // the trace stays in the job folder, no viewer
        tav::headlessFormRunner().queue({"", {}, 1});
        EXPECT_TRUE(session->frame->OnCommand(id));
        QApplication::processEvents();
        tav::headlessFormRunner().clear();
        debug_file = 0;
        IPerformMonitor = 0;
        no_breaks = 0;
        std::string trace;
        tav::readFile(Get_Job_File("RunInfo.doc"), trace);
        return trace;
    }
    /// The units the trace names as calculated, in order.
    static std::vector<int> calculated(const std::string& trace)
    {
        std::vector<int> units;
        for (std::size_t at = trace.find("Calc. unit"); at != std::string::npos;
             at = trace.find("Calc. unit", at + 1))
            units.push_back(std::atoi(trace.c_str() + at + 10));
        return units;
    }
};

TEST_F(GroupCommands, AUnitGroupRunsItsUnitsInTheStoredOrder)
{
    // A run of the whole job first, so that every stream has its state.
    tav::headlessFormRunner().queue({"", {}, 1});
    ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
    tav::headlessFormRunner().clear();

    // Made from the Run menu: the name form confirmed with the name it proposes, then the
    // members typed into the dialog.
    tav::headlessFormRunner().queue({"nameSG", {}, 1});
    EXPECT_EQ(answering(tav::NewUnitGroupRunCommand, "4\n3\n2\n"),
              (std::vector<std::string> {"Edit UnitOp Sequence Group 'Group 1'"}));
    ASSERT_EQ(job()->GetNumUnitopGroups(), 1u);
    short ids[10] = {};
    ASSERT_EQ(job()->GetUnitopGroup(0, ids), 3u);
    EXPECT_EQ((std::vector<short>(ids, ids + 3)), (std::vector<short> {4, 3, 2}));
    EXPECT_TRUE(job()->IsModified());
    // Its items in the Run menu and in the Results menu's UnitOps.
    const std::vector<std::pair<std::string, unsigned>> run {{"Group 1", tav::RunUnitGroupBase}};
    EXPECT_EQ(listed(tav::RunUnitGroupBase + 49), run);
    EXPECT_EQ(
        listed(tav::ResultsUnitGroupBase + 49),
        (std::vector<std::pair<std::string, unsigned>> {{"Group 1", tav::ResultsUnitGroupBase}}));

    // Run: its units are calculated in the group's order, and they are the selection.
    const std::string trace = traceOfRun(tav::RunUnitGroupBase);
    EXPECT_EQ(calculated(trace), (std::vector<int> {4, 3, 2})) << trace;
    EXPECT_EQ(view()->GetSelection()->GetCount(), 3);

    // A second group: its default name, members from the selection (units 1 and 5).
    auto* chosen = new DI_Selection(view());
    for (int unit : {1, 5})
        chosen->AddTail(tav::FlowsheetFindComponent(*job(), unit, false));
    view()->SetSelection(chosen);
    tav::headlessFormRunner().queue({"nameSG", {}, 1});
    EXPECT_EQ(answering(tav::NewUnitGroupSpecCommand, "1\n5\n"),
              (std::vector<std::string> {"Edit UnitOp Sequence Group 'Group 2'"}));
    // Edited and cancelled: the members stay, the group moves to the end of the list.
    EXPECT_EQ(answering(tav::EditUnitGroupResultsBase + 0, ""),
              (std::vector<std::string> {"Edit UnitOp Sequence Group 'Group 1'"}));
    ASSERT_EQ(job()->GetNumUnitopGroups(), 2u);
    EXPECT_EQ(job()->GetUnitopGroupName(0), "Group 2");
    EXPECT_EQ(job()->GetUnitopGroupName(1), "Group 1");
    ASSERT_EQ(job()->GetUnitopGroup(1, ids), 3u);
    EXPECT_EQ((std::vector<short>(ids, ids + 3)), (std::vector<short> {4, 3, 2}));

    // Deleted from the Results menu's list after the question; No keeps the group.
    boxes.clear();
    ASSERT_TRUE(session->frame->OnCommand(tav::DeleteUnitGroupResultsBase + 1));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Do you wish to delete the 'Group 1' group?");
    EXPECT_EQ(job()->GetNumUnitopGroups(), 1u) << "the default answer is Yes";
    EXPECT_EQ(job()->GetUnitopGroupName(0), "Group 2");
}

TEST_F(GroupCommands, LayersHideAndShowTheirComponents)
{
    tav::headlessFormRunner().queue({"nameL", {}, 1});
    ASSERT_TRUE(session->frame->OnCommand(tav::NewLayerCommand));
    ASSERT_EQ(job()->GetNumLayers(), 1u);
    EXPECT_EQ(job()->GetLayerName(0), "Layer 1");
    DI_Component* drum = tav::FlowsheetFindComponent(*job(), 3, false);
    ASSERT_NE(drum, nullptr);
    auto* chosen = new DI_Selection(view());
    chosen->AddTail(drum);
    view()->SetSelection(chosen);
    ASSERT_TRUE(session->frame->OnCommand(tav::AddToLayerBase + 0));
    // The Layers menu lists the layer with its check mark.
    QAction* end = session->frame->FindMenuCommand(tav::LayerToggleBase + 49);
    ASSERT_NE(end, nullptr);
    Q_EMIT qobject_cast<QMenu*>(end->parent())->aboutToShow();
    QAction* layer = session->frame->FindMenuCommand(tav::LayerToggleBase);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->text(), "Layer 1");
    EXPECT_TRUE(layer->isChecked());
    ASSERT_TRUE(session->frame->OnCommand(tav::LayerToggleBase));
    EXPECT_FALSE(job()->GetLayerVisiblity(0u));
    EXPECT_FALSE(drum->GetHiddenFlag() == 0);
    ASSERT_TRUE(session->frame->OnCommand(tav::LayerToggleBase));
    EXPECT_TRUE(drum->GetHiddenFlag() == 0);
    // Removed from all layers, the drum is in none; deleting the layer asks nothing.
    ASSERT_TRUE(session->frame->OnCommand(tav::RemoveFromAllLayersCommand));
    EXPECT_TRUE(job()->Layers()[0].m_Ids.empty());
    boxes.clear();
    ASSERT_TRUE(session->frame->OnCommand(tav::DeleteLayerBase));
    EXPECT_EQ(job()->GetNumLayers(), 0u);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GroupCommands, CutStreamsChosenFromTheMenuAreTheNextRunsCuts)
{
    // The recycle loop mixer - cooler - drum - splitter is cut at 7 by the job; the user cuts it
    // at 3 instead, typed into the stream dialog.
    std::vector<short> cuts;
    const auto currentCuts = [&] {
        short* ids = nullptr;
        short n = 0;
        Get_Cut_Stream_IDs(&ids, &n);
        std::vector<short> out(ids, ids + (ids ? n : 0));
        dfree(ids);
        return out;
    };
    EXPECT_EQ(currentCuts(), (std::vector<short> {7}));
    // The job's cut stream is the user's: the form asks whether to keep it; 1 picks new ones.
    ASSERT_EQ(job()->CutStreams(), (std::vector<std::uint16_t> {7}));
    tav::headlessFormRunner().queue({"CUTSTREAM", {{7001, "1"}}, 1});
    EXPECT_EQ(answering(tav::SelectCutStreamsCommand, "3\n"),
              (std::vector<std::string> {"Select streams"}));
    EXPECT_EQ(job()->CutStreams(), (std::vector<std::uint16_t> {3}));
    EXPECT_EQ(currentCuts(), (std::vector<short> {3}));
    const std::string trace = traceOfRun(tav::RunAllCommand);
    // The loop is calculated from the cut at 3: the drum first.
    const std::vector<int> order = calculated(trace);
    ASSERT_FALSE(order.empty()) << trace;
    EXPECT_EQ(order.front(), 3) << trace;
    EXPECT_EQ(currentCuts(), (std::vector<short> {3}));
    // Reset: the system's own choice again, and the user's cut streams are forgotten.
    ASSERT_TRUE(session->frame->OnCommand(tav::ResetCutStreamsCommand));
    EXPECT_TRUE(job()->CutStreams().empty());
    EXPECT_EQ(currentCuts().size(), 1u);
}

} // namespace group_commands_test
