// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PID controller's input sheet on a unit of a previous job: the measured stream's variable
/// gives the set point its unit, a stream without a variable keeps no set point, the five save
/// flags are stored set whatever the boxes show, and a stream that is not there is told.
#include "previous/pidcontrol4/gui/PIDSheet.h"

#include "platform/DynLib.h"
#include "previous/basekit4/NkResource.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/streamkit4/gui/StreamIDComboBoxes.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <QAbstractButton>
#include <QComboBox>

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives the sheet through the unit's DLL. The fixture writes a small job, makes unit 1 a PID
// controller and starts the run; each test then registers a handler for the dialog and calls
// input(). The handler fills the page and presses OK while input() is still running, and the test
// afterwards reads the rows left in the UnitOpDataArray. So the handler must be registered before
// input(), and the locals it captures must outlive that call.
class PIDSheetRun : public vq4::test::PreviousRunFixture
{
protected:
    PIDSheetRun()
    {
        // Streams 1 and 3 are defined here and 7 is not: the first test measures stream 3, the
        // second relies on 7 being absent.
        writeJob("job JOB1\ncomponents 62\nmodel 3 3\n"
                 "stream 1 T 560 P 125 flows 100\n"
                 "stream 3 T 560 P 125 flows 100\n"
                 "unit 1 ADD1 in 1 out 2\n");
        model(1, "PID CONTROLLER");
        start();
        vq4::test::app();
    }
    // The entry point works on the caller's array through the pointer, so the tests read their
    // results from d; the return value is 1 when the sheet was closed with OK.
    int input(vq4::UnitOpDataArray& d)
    {
        tav::DynLib lib;
        EXPECT_TRUE(lib.open(TAV_PROGRAM_DIR "/PID CONTROLLER.DLL")) << lib.error();
        const auto run = reinterpret_cast<UOPDLLGetUserInputFn>(lib.symbol("UOPDLLGetUserInput"));
        return run(1, 1, "PID1", &d, nullptr, nullptr);
    }
};

// The tests pass kind 1 for integer rows and kind 3 for the float row.
vq4::UnitOpData pidSheetRow(unsigned id, int kind, int units = 0)
{
    return {id, 0, kind, units, nullptr};
}

} // namespace

TEST_F(PIDSheetRun, TheMeasuredVariableGivesTheSetPointItsUnit)
{
    vq4::UnitOpDataArray d(1, 1, "PID1", "PID CONTROLLER");
    const std::string typed = "100";
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        auto* sheet = dynamic_cast<vq4::PIDSheet*>(s);
        ASSERT_NE(sheet, nullptr);
        vq4::PIDCPage1& p = sheet->m_page1;
        p.setItemText(vq4::PIDCPage1::IdStreamID, "3");
        if (auto* list = p.itemAs<vq4::StreamDataIDComboBox>(vq4::PIDCPage1::IdStreamVar))
            list->OnSetCurSel(65002, 0); // temperature
        p.setItemText(vq4::PIDCPage1::IdSetPoint, typed);
        p.itemAs<QAbstractButton>(vq4::PIDCPage1::IdSwitch)->click();
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(input(d), 1);
    unsigned rec = 0, variable = 0;
    EXPECT_TRUE(d.UnloadUIntObj(rec, pidSheetRow(15, 1)));
    EXPECT_EQ(rec, 3u);
    EXPECT_TRUE(d.UnloadUIntObj(variable, pidSheetRow(16, 1)));
    EXPECT_EQ(variable, 65002u);
    int units = 0;
    EXPECT_TRUE(d.UnloadIntObj(units, pidSheetRow(17, 1)));
    EXPECT_EQ(units, int(vq4::EUI_TEMPERATURE));
    double setPoint = 0.0;
    EXPECT_TRUE(d.UnloadFloatObj(setPoint, pidSheetRow(11, 3), 0));
    // The tolerance allows for the rounding to float: between 512 and 1024 neighbouring floats lie
    // about 6e-5 apart, so the error there stays below 1e-4.
    EXPECT_NEAR(setPoint, vq4::GetBaseValue(100.0, vq4::EUI_TEMPERATURE, -1), 1e-4)
        << "100 in the user's temperature unit, kept in single precision";
    EXPECT_NE(d.GetData(1, 1), nullptr) << "switched on";
    for (unsigned f = 37; f <= 41; ++f)
        EXPECT_NE(d.GetData(f, 1), nullptr) << "save flag " << f << " set, though unchecked";
}

TEST_F(PIDSheetRun, NoVariableKeepsNoSetPointAndAMissingStreamIsTold)
{
    vq4::UnitOpDataArray d(1, 1, "PID1", "PID CONTROLLER");
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        auto* sheet = dynamic_cast<vq4::PIDSheet*>(s);
        sheet->m_page1.setItemText(vq4::PIDCPage1::IdStreamID, "7");
        sheet->m_page1.setItemText(vq4::PIDCPage1::IdSetPoint, "100");
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(input(d), 1);
    bool told = false;
    // Looks through all the boxes, so a further message would not fail the test.
    for (const auto& b : host().boxes())
        told = told || b.text == "Unable to locate stream\n7 in your flowSheet";
    EXPECT_TRUE(told);
    int units = 0;
    EXPECT_TRUE(d.UnloadIntObj(units, pidSheetRow(17, 1)));
    EXPECT_EQ(units, -1) << "no variable chosen";
    EXPECT_EQ(d.GetData(11, 1), nullptr) << "the set point typed is not stored";
    // Starts at 9 so that the 0 expected below must have been written by the call; the return
    // value is not looked at.
    unsigned rec = 9;
    d.UnloadUIntObj(rec, pidSheetRow(15, 1));
    EXPECT_EQ(rec, 0u);
}
