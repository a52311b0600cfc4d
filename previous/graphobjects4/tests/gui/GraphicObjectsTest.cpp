// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The graphic object commands through the assembly selection dialog, headless: the documents they
/// open, their titles, the preview switches and the deletions with their refusals.
#include "previous/graphobjects4/GraphicObjects.h"

#include "basekit/DocHelpers.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/flowshapes4/FlowSwitches.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/viewframe4/AssemblyDocs.h"
#include "previous/viewframe4/RunDoc.h"
#include "previous/viewframe4/gui/NkSelAssembly.h"
#include "previous/viewframe4/gui/ViewFrameWindows.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GraphicObjects : public PreviousFlowsheet
{
protected:
    GraphicObjects()
    {
        vq4::test::app();
        vq4::InstallViewFrameWindows();
        vq4::LoadJobSymbolTable();
        vq4::LoadJobIconTable();
        vq4::LoadJobUnitOpTable();
        vq4::LoadJobFGroupTable();
    }
    ~GraphicObjects() override { vq4::DeleteJobFGroupTable(); }

    static void addSymbol(const char* name, unsigned seqNo)
    {
        auto* shapes = new vq4::NkShapeList;
        shapes->AddShape(new vq4::NkRect(vq4::GetShapeVals(), CPoint(0, 0), 64, 32));
        vq4::GetSymbolTable()->AddAssembly(new vq4::NkAssembly(name, seqNo, shapes, 0));
    }

    /// Picks the row of that title in the next selection dialog, then OK (or Cancel for none).
    static void pick(const std::string& title, const char* picture = nullptr)
    {
        vq4::test::onDialog<vq4::NkSelAssembly>([title, picture](vq4::NkSelAssembly* d) {
            auto* list = d->itemAs<QListWidget>(vq4::NkSelAssembly::IdList);
            if (picture) {
                EXPECT_TRUE(vq4::test::savePicture(d, picture));
            }
            for (int row = 0; list && row < list->count(); ++row)
                if (list->item(row)->text().toStdString() == title) {
                    list->setCurrentRow(row);
                    d->OnCommand(998);
                    return;
                }
            d->OnCommand(999);
        });
    }

    template <class Doc>
    static std::unique_ptr<Doc> launched()
    {
        auto* doc = dynamic_cast<Doc*>(GetNewDocument());
        return std::unique_ptr<Doc>(doc);
    }
};

} // namespace

TEST_F(GraphicObjects, EditTitlesTheDocumentAndCopyMarksItModified)
{
    addSymbol("Valve", 1);
    addSymbol("Valve", 2);
    addSymbol("drum", 1);
    pick("Valve 2", "graphobjects4-select-symbol");
    vq4::EditSymbol();
    auto edited = launched<vq4::NkSymbolDoc>();
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->GetTitle(), "Edit Symbol:  Valve 2");
    EXPECT_EQ(edited->GetEditMode(), vq4::EDIT_CHANGE);
    EXPECT_EQ(edited->GetAssembly()->GetSeqNo(), 2u);

    std::string mixer;
    tav::test::previousUnitIcon("MIXER", 2, 1)->GetTitle(mixer);
    pick(mixer);
    vq4::CopyUnitOp();
    auto copy = launched<vq4::NkUnitOpDoc>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTitle(), "New UnitOp");
    EXPECT_TRUE(copy->IsModified());
    EXPECT_EQ(copy->GetEditMode(), vq4::EDIT_COPY);
    // Saving the copy adds it under its new name; the document then edits it.
    ASSERT_EQ(copy->SaveAssembly("MIXER2"), 1);
    EXPECT_TRUE(vq4::GetUnitOpTable()->FindAssembly("MIXER2", 1));
    EXPECT_EQ(copy->GetEditMode(), vq4::EDIT_CHANGE);

    vq4::NewIcon();
    auto fresh = launched<vq4::NkIconDoc>();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->GetTitle(), "New Icon");
    EXPECT_EQ(fresh->GetEditMode(), vq4::EDIT_NEW);
}

TEST_F(GraphicObjects, CancellingKeepsTheSwitchesAsTheyWere)
{
    writeRecycleJob();
    vq4::NkFGroupAssembly group(*vq4::GetLoadedFSheetAssembly());
    group.SetAssemblyName("GROUP");
    group.SetSeqNo(1);
    vq4::GetFGroupTable()->AddAssembly(new vq4::NkFGroupAssembly(group));
    const int streamIDs = vq4::SwitchStreamIDsOff();
    CObject* before = GetNewDocument();
    bool seenOff = false;
    vq4::test::onDialog<vq4::NkSelAssembly>([&seenOff](vq4::NkSelAssembly* d) {
        // While the preview shows a flow group its ids, labels and ports are hidden.
        seenOff =
            !vq4::GetUnitOpIDSwitch() && !vq4::GetInletSwitch() && !vq4::GetStreamLabelSwitch();
        EXPECT_TRUE(vq4::test::savePicture(d, "graphobjects4-select-fgroup"));
        d->OnCommand(999);
    });
    vq4::EditFGroup();
    EXPECT_TRUE(seenOff);
    EXPECT_EQ(GetNewDocument(), before); // nothing opened
    EXPECT_EQ(vq4::GetStreamIDSwitch(), 0);
    EXPECT_EQ(vq4::GetUnitOpIDSwitch(), 1);
    EXPECT_EQ(vq4::GetInletSwitch(), 1);
    EXPECT_EQ(vq4::GetStreamLabelSwitch(), 1);
    vq4::SetStreamIDSwitch(streamIDs);
}

TEST_F(GraphicObjects, AFlowGroupsIconGoesOnlyWithItsGroup)
{
    writeRecycleJob();
    auto* group = new vq4::NkFGroupAssembly(*vq4::GetLoadedFSheetAssembly());
    group->SetAssemblyName("GROUP");
    group->SetSeqNo(1);
    vq4::GetFGroupTable()->AddAssembly(group);
    host().clear();
    group->CreateFGroupUnitOp();
    ASSERT_TRUE(vq4::GetUnitOpTable()->FindAssembly("GROUP", 1));

    // Deleting the icon alone is refused after the confirmation.
    host().clear();
    host().queueAnswer(tav::IdYes);
    pick("GROUP");
    vq4::DeleteUnitOp();
    ASSERT_EQ(host().boxes().size(), 2u);
    EXPECT_EQ(host().boxes()[0].text,
              "Confirm your wish to DELETE\r\nthe --> UnitOp\r\nnamed --> GROUP");
    EXPECT_EQ(host().boxes()[1].text, "This unitOp represents a flowGroup named\r\nGROUP.  To "
                                      "delete this unitOp,\r\ndelete the corresponding flowGroup");
    EXPECT_TRUE(vq4::GetUnitOpTable()->FindAssembly("GROUP", 1));

    // No keeps the group; Yes deletes it with its icon.
    host().queueAnswer(tav::IdNo);
    pick("GROUP");
    vq4::DeleteFGroup();
    EXPECT_TRUE(vq4::GetFGroupTable()->FindAssembly("GROUP", 1));
    host().queueAnswer(tav::IdYes);
    pick("GROUP");
    vq4::DeleteFGroup();
    EXPECT_FALSE(vq4::GetFGroupTable()->FindAssembly("GROUP", 1));
    EXPECT_FALSE(vq4::GetUnitOpTable()->FindAssembly("GROUP", 1));

    // A group whose icon is gone is deleted all the same.
    vq4::GetFGroupTable()->AddAssembly(new vq4::NkFGroupAssembly(*vq4::GetLoadedFSheetAssembly()));
    const std::string name = vq4::GetLoadedFSheetAssembly()->GetAssemblyName();
    host().queueAnswer(tav::IdYes);
    pick(name);
    vq4::DeleteFGroup();
    EXPECT_FALSE(vq4::GetFGroupTable()->FindAssembly(name, 0));
}

TEST_F(GraphicObjects, TheRunDocumentTakesTheLoadedFlowsheet)
{
    writeRecycleJob();
    vq4::LoadCurJob();
    auto run = launched<vq4::NkRunDoc>();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->GetTitle(), "Simulate Flowsheet:  JOB1");
    EXPECT_EQ(run->GetFSheetAssembly()->GetStreamCount(), 4);
}
