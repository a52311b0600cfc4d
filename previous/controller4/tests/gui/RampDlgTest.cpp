// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ramp controller's input dialog on a unit of a previous job: a unit without a list of
/// variables takes its number typed 1-based and a unit class from the list of classes, a
/// schedule is stored in the run's time unit, and a stream that is not in the flowsheet is
/// refused with its message.
#include "previous/rampcontrol4/gui/RampDlg.h"

#include "platform/DynLib.h"
#include "previous/basekit4/NkResource.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <QAbstractButton>
#include <QComboBox>

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the ramp dialog from the controller's DLL against a small job with a flash as unit 4. Each
// test registers a handler that clicks, types and presses OK while input() is running, then checks
// the rows the dialog left in the array and, for the refused stream, the message boxes the host
// recorded. The handler has to be registered before input() is called.
class RampDialog : public vq4::test::PreviousRunFixture
{
protected:
    RampDialog()
    {
        // Unit 4 is the flash whose number the first test types; streams 1 and 3 are defined, 7 is
        // not.
        writeJob("job JOB1\ncomponents 62\nmodel 3 3\n"
                 "stream 1 T 560 P 125 flows 100\n"
                 "stream 3 T 560 P 125 flows 100\n"
                 "unit 1 ADD1 in 1 out 2\n"
                 "unit 4 FLAS in 3 out 4 set 2=2 3=560 4=125\n");
        model(1, "RAMP CONTROLLER");
        start();
        vq4::test::app();
    }
    int input(vq4::UnitOpDataArray& d)
    {
        tav::DynLib lib;
        EXPECT_TRUE(lib.open(TAV_PROGRAM_DIR "/RAMP CONTROLLER.DLL")) << lib.error();
        const auto run = reinterpret_cast<UOPDLLGetUserInputFn>(lib.symbol("UOPDLLGetUserInput"));
        return run(1, 1, "R1", &d, nullptr, nullptr);
    }
};

// Kind 1 goes with the integer rows and 3 with the float row; units matters to the schedule's
// time, which is read with class 54.
vq4::UnitOpData rampRow(unsigned id, int kind, int units = 0)
{
    return {id, 0, kind, units, nullptr};
}

} // namespace

TEST_F(RampDialog, AUnitWithoutAListTakesItsNumberTyped)
{
    vq4::UnitOpDataArray d(1, 1, "R1", "RAMP CONTROLLER");
    // Both start at the opposite of the expected value, so a handler that never ran would fail the
    // test.
    bool numberShown = false, listShown = true;
    vq4::test::onDialog<vq4::rampcontrol4Dlg>([&](vq4::rampcontrol4Dlg* dlg) {
        dlg->itemAs<QAbstractButton>(vq4::rampcontrol4Dlg::IdUnitOp)->click();
        dlg->setItemText(vq4::rampcontrol4Dlg::IdUnitID, "4");
        dlg->itemAs<QAbstractButton>(vq4::rampcontrol4Dlg::IdUnitOp)
            ->click(); // lays the unit out again
        // isVisibleTo asks whether the item would show if the dialog did, so the answer does not
        // depend on the dialog itself being on screen.
        numberShown = dlg->item(vq4::rampcontrol4Dlg::IdUnitVarNumber)->isVisibleTo(dlg);
        listShown = dlg->item(vq4::rampcontrol4Dlg::IdUnitVar)->isVisibleTo(dlg);
        dlg->setItemText(vq4::rampcontrol4Dlg::IdUnitVarNumber, "3");
        // The list is in the order of the unit classes: the index chosen here is the value read
        // back from row 4.
        dlg->itemAs<QComboBox>(vq4::rampcontrol4Dlg::IdUnitUnits)
            ->setCurrentIndex(vq4::EUI_PRESSURE);
        dlg->setItemText(vq4::rampcontrol4Dlg::IdFirstTime, "1");
        dlg->setItemText(vq4::rampcontrol4Dlg::IdFirstTime + 1, "10");
        // 998 is the OK command.
        dlg->OnCommand(998);
    });
    EXPECT_EQ(input(d), 1);
    EXPECT_TRUE(numberShown) << "no list of the flash's variables: the number edit";
    EXPECT_FALSE(listShown);
    int mode = 0, units = 0;
    unsigned rec = 0, variable = 0;
    EXPECT_TRUE(d.UnloadIntObj(mode, rampRow(1, 1)));
    EXPECT_EQ(mode, 2);
    EXPECT_TRUE(d.UnloadUIntObj(rec, rampRow(2, 1)));
    EXPECT_EQ(rec, 4u);
    EXPECT_TRUE(d.UnloadUIntObj(variable, rampRow(3, 1)));
    // The edit counts from 1 and the row from 0, so a typed 3 is stored as 2.
    EXPECT_EQ(variable, 2u) << "a typed 3 is the third parameter";
    EXPECT_TRUE(d.UnloadIntObj(units, rampRow(4, 1)));
    EXPECT_EQ(units, int(vq4::EUI_PRESSURE));
    double time = 0.0;
    EXPECT_TRUE(d.UnloadFloatObj(time, rampRow(5, 3, 54), 0));
    EXPECT_NEAR(time, vq4::GetBaseValue(1.0, 54, -1), 1e-9) << "1 of the user's time unit";
}

TEST_F(RampDialog, AStreamThatIsNotThereIsRefused)
{
    vq4::UnitOpDataArray d(1, 1, "R1", "RAMP CONTROLLER");
    vq4::test::onDialog<vq4::rampcontrol4Dlg>([&](vq4::rampcontrol4Dlg* dlg) {
        dlg->itemAs<QAbstractButton>(vq4::rampcontrol4Dlg::IdStream)->click();
        dlg->setItemText(vq4::rampcontrol4Dlg::IdStreamID, "7");
        dlg->OnCommand(998);
    });
    // The result is still 1: the refusal shows in the message and in the stream row, not in the
    // return value.
    EXPECT_EQ(input(d), 1);
    bool told = false;
    for (const auto& b : host().boxes())
        told = told || b.text == "Error:\r\n\r\nStream  7  does not\r\nexist in your flowsheet";
    EXPECT_TRUE(told);
    // Starts at 5, so the 0 checked below must come from the call.
    unsigned rec = 5;
    d.UnloadUIntObj(rec, rampRow(2, 1));
    EXPECT_EQ(rec, 0u) << "no stream";
}
