// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The controller's input sheet on the feedback controller of a previous job: the mode's tabs,
/// the loop filled from the flowsheet's topology (and nothing without a target), a unit's
/// variable typed 1-based, and the settings saved in both layouts after OK.
#include "previous/controller4/gui/ControllerSheet.h"

#include "platform/DynLib.h"
#include "previous/basekit4/NkResource.h"
#include "previous/controller4/ControllerData.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <QAbstractButton>
#include <QComboBox>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Drives the controller's input sheet without a user, on a small job of a mixer, a flash and a
// feedback controller as unit 3. Each test loads the unit's data, queues with onDialog a callback
// that works on the sheet, then calls input(), which has the plug-in open it; the callback must
// therefore be set first. The callback ends with IdOK4, and the edits land in the array the test
// handed over, where LoadControllerData reads them back. What the sheet shows while open is copied
// into the test's locals and checked afterwards.
class ControllerSheetRun : public vq4::test::PreviousRunFixture
{
protected:
    ControllerSheetRun()
    {
        // The feedback controller of the methane feed and the flash's vapour fraction.
        writeJob("job JOB1\ncomponents 2 6\nmodel 3 3\n"
                 "stream 1 T 560 P 200 flows 20 0\n"
                 "stream 2 T 560 P 200 flows 0 80\n"
                 "unit 1 MIXE in 1 2 out 3 set 2=200\n"
                 "unit 2 FLAS in 3 out 4 set 2=2 3=560 4=200\n"
                 "unit 3 CONT in 4 out 5 set 2=2 3=5 4=0 26=1 8=3 10=0 11=4 17=0.5 24=0.0001\n");
        vq4::GetUopModelTable()->AddModel(
            new vq4::NkModel(std::string(TAV_PROGRAM_DIR) + "/CONTROLLER.DLL", "CONTROLLER"));
        model(3, "CONTROLLER");
        start();
        // Qt needs its application object before the first widget is built, so this comes before a
        // test can open the sheet.
        vq4::test::app();
    }
    // FindUnitOpByUserID turns the id written in the job, 3, into the one LoadData takes. The
    // caller owns the array.
    std::unique_ptr<vq4::UnitOpDataArray> data()
    {
        vq4::UnitOpInput units(0);
        return std::unique_ptr<vq4::UnitOpDataArray>(units.LoadData(vq4::FindUnitOpByUserID(3)));
    }
    // Calls the plug-in through its exported UOPDLLGetUserInput and hands back its result, 1 after
    // OK. The sheet works on d itself, so the caller reads the outcome from the same array.
    int input(vq4::UnitOpDataArray& d)
    {
        tav::DynLib lib;
        EXPECT_TRUE(lib.open(TAV_PROGRAM_DIR "/CONTROLLER.DLL")) << lib.error();
        const auto run = reinterpret_cast<UOPDLLGetUserInputFn>(lib.symbol("UOPDLLGetUserInput"));
        return run(3, 3, "C3", &d, nullptr, nullptr);
    }
};

} // namespace

TEST_F(ControllerSheetRun, TheLoopIsFilledFromTheTopologyAndOkSavesBothLayouts)
{
    auto d = data();
    ASSERT_NE(d, nullptr);
    std::vector<std::string> loop;
    // Each flag starts at the opposite of what is expected, so the checks fail if the callback
    // never runs.
    bool feedbackTabs = false, feedForwardTab = true, fillEnabled = false;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        auto* sheet = dynamic_cast<vq4::ControllerSheet*>(s);
        ASSERT_NE(sheet, nullptr);
        feedbackTabs = sheet->tabCtrl().IsTabEnabled(2) && sheet->tabCtrl().IsTabEnabled(4);
        feedForwardTab = sheet->tabCtrl().IsTabEnabled(1);
        // Read before the fill, while the loop fields are still empty; the command on the next
        // line changes that.
        fillEnabled = sheet->m_loop.item(vq4::FBLoopIDsPage::IdAutoFill)->isEnabled();
        sheet->m_loop.OnCommand(vq4::FBLoopIDsPage::IdAutoFill);
        // Three fields for a loop of two units: the third must stay empty, which shows that the
        // fill stops at the flash.
        for (int i = 0; i < 3; ++i)
            loop.push_back(sheet->m_loop.itemText(vq4::FBLoopIDsPage::IdFirstLoop + i));
        sheet->m_fb2.setItemText(vq4::FBPage2::IdIterations, "12");
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(input(*d), 1);
    EXPECT_TRUE(feedbackTabs) << "a feedback controller";
    EXPECT_FALSE(feedForwardTab);
    EXPECT_TRUE(fillEnabled) << "all loop fields empty";
    // The stored sequence from the adjusted feed's mixer to the flash before the controller.
    EXPECT_EQ(loop, (std::vector<std::string> {"1", "2", ""}));
    vq4::ControllerData r;
    vq4::LoadControllerData(r, *d);
    EXPECT_EQ(r.mode, 2);
    EXPECT_EQ(r.iterations, 12u);
    EXPECT_EQ(r.adjust.recID, 1u);
    EXPECT_EQ(r.adjust.variable, 65006u);
    EXPECT_EQ(r.loopUser[0], 1u);
    EXPECT_EQ(r.loopUser[1], 2u);
    EXPECT_NE(d->GetData(123, 1), nullptr) << "the current layout";
    // The sheet's one iteration count is kept twice: as an unsigned 12 in the record and as the
    // float 12.0 in item 24. A small whole number is exact as a float, so the check needs no
    // tolerance.
    double legacy = 0.0;
    EXPECT_TRUE(d->UnloadFloatData(legacy, 24)) << "and the legacy one";
    EXPECT_EQ(legacy, 12.0);
}

TEST_F(ControllerSheetRun, FeedForwardDisablesTheFeedbackTabsAndNoTargetUnitFillsNothing)
{
    auto d = data();
    bool afterMode = true;
    std::string first;
    int variable = -1;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        auto* sheet = dynamic_cast<vq4::ControllerSheet*>(s);
        // A target without its unit: Auto Fill fills nothing.
        sheet->m_fb2.itemAs<QAbstractButton>(vq4::FBPage2::IdStream + 1)->click();
        sheet->m_loop.OnCommand(vq4::FBLoopIDsPage::IdAutoFill);
        first = sheet->m_loop.itemText(vq4::FBLoopIDsPage::IdFirstLoop);
        // The mode buttons are numbered from IdOff, so IdOff + 1 picks mode 1, the value r.mode
        // holds after OK.
        sheet->m_mode.itemAs<QAbstractButton>(vq4::ModePage::IdOff + 1)->click();
        // Read straight after the click and before OK, so the tabs must follow the mode button
        // itself. One tab still enabled is enough to make this true and fail the test.
        afterMode = sheet->tabCtrl().IsTabEnabled(2) || sheet->tabCtrl().IsTabEnabled(3) ||
                    sheet->tabCtrl().IsTabEnabled(4);
        // The set object: the flash, a unit without a list, its variable typed 1-based.
        vq4::ObjectsPage& ff = sheet->m_ff;
        ff.itemAs<QAbstractButton>(12004)->click();
        ff.setItemText(12007, "2");
        ff.itemAs<QAbstractButton>(12004)->click();
        ff.setItemText(12011, "1");
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(input(*d), 1);
    EXPECT_EQ(first, "") << "a target without its unit, no loop";
    EXPECT_FALSE(afterMode) << "feed-forward disables the three feedback tabs at once";
    vq4::ControllerData r;
    vq4::LoadControllerData(r, *d);
    EXPECT_EQ(r.mode, 1);
    EXPECT_EQ(r.set.kind, 1);
    EXPECT_EQ(r.set.recID, 2u);
    variable = int(r.set.variable);
    EXPECT_EQ(variable, 0) << "a typed 1 is variable 0";
}
