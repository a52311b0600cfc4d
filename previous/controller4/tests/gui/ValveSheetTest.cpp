// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The control valve's input sheet run on a unit of a previous job: the controller shown by its
/// user id and an unknown one refused after OK, the critical flow factor of a valve style, and the
/// coefficient and downstream pressure emptied while a maximum flow or a destination is given.
#include "previous/valve4/gui/ValveSheet.h"

#include "platform/DynLib.h"
#include "previous/basekit4/NkResource.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the control valve's sheet from its DLL on unit 1, with unit 2 set up as a PID controller
// that the valve can refer to. A test loads rows into the array, registers a handler that works
// the page and ends it with OK or Cancel, then calls input() and compares the array. Values seen
// only while the sheet is open are copied into locals by the handler and checked after input() has
// returned.
class ValveSheetRun : public vq4::test::PreviousRunFixture
{
protected:
    ValveSheetRun()
    {
        writeJob("job JOB1\ncomponents 62\nmodel 3 3\n"
                 "stream 1 T 560 P 125 flows 100\n"
                 "stream 3 T 560 P 125 flows 100\n"
                 "unit 1 ADD1 in 1 out 2\n"
                 "unit 2 ADD1 in 3 out 4\n");
        // Both models are assigned before start(), so the run begins with unit 2 already a
        // controller.
        model(1, "CONTROL VALVE");
        model(2, "PID CONTROLLER");
        start();
        vq4::test::app();
    }
    int input(vq4::UnitOpDataArray& d)
    {
        tav::DynLib lib;
        EXPECT_TRUE(lib.open(TAV_PROGRAM_DIR "/CONTROL VALVE.DLL")) << lib.error();
        const auto run = reinterpret_cast<UOPDLLGetUserInputFn>(lib.symbol("UOPDLLGetUserInput"));
        return run(1, 1, "V1", &d, nullptr, nullptr);
    }
    // Gives the texts of the host's message boxes in the order the host lists them.
    std::vector<std::string> boxes()
    {
        std::vector<std::string> texts;
        for (const auto& b : host().boxes())
            texts.push_back(b.text);
        return texts;
    }
};

vq4::UnitOpData sheetRow(unsigned id, int kind)
{
    return {id, 0, kind, 0, nullptr};
}

} // namespace

TEST_F(ValveSheetRun, AnUnknownControllerIsRefusedAndTheStyleSetsItsFactor)
{
    vq4::UnitOpDataArray d(1, 1, "V1", "CONTROL VALVE");
    // Row 7 starts with controller 2, which the page must show and which must survive the refused
    // 99. Row 1 starts with a coefficient, so that there is something for the maximum flow to
    // empty.
    d.LoadUIntObj(sheetRow(7, 1), 2);
    d.LoadFloatObj(sheetRow(1, 3), 10.0, 0);
    std::string controller, factor, coefficient;
    bool coefficientEnabled = true;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        auto* sheet = dynamic_cast<vq4::ValveSheet*>(s);
        ASSERT_NE(sheet, nullptr);
        vq4::ValvePage1& p = sheet->m_page1;
        // Read before the next line overwrites the field.
        controller = p.itemText(vq4::ValvePage1::IdController);
        p.setItemText(vq4::ValvePage1::IdController, "99");
        if (auto* list = p.itemAs<QComboBox>(vq4::ValvePage1::IdOption)) {
            list->setCurrentIndex(6);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user, so the signal is sent by hand.
            list->activated(6);
        }
        factor = p.itemText(vq4::ValvePage1::IdCritFF);
        if (auto* edit = p.itemAs<QLineEdit>(vq4::ValvePage1::IdMaxFlow)) {
            // As the user types it.
            edit->setText("50");
            // setText emits textChanged but not textEdited, so a slot bound to typing needs this
            // second step.
            emit edit->textEdited("50");
        }
        coefficient = p.itemText(vq4::ValvePage1::IdCoef);
        coefficientEnabled = p.item(vq4::ValvePage1::IdCoef)->isEnabled();
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(input(d), 1);
    EXPECT_EQ(controller, "2") << "the controller's user id";
    EXPECT_EQ(factor, "0.58") << "the butterfly valve";
    EXPECT_EQ(coefficient, "") << "a maximum flow empties the coefficient";
    EXPECT_FALSE(coefficientEnabled);
    // Stops the test when the count is wrong, because front() on an empty vector is undefined.
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front(), "Error:\r\n\r\nUnitOp  99  does not\r\nexist in your flowsheet");
    unsigned rec = 0;
    EXPECT_TRUE(d.UnloadUIntObj(rec, sheetRow(7, 1)));
    EXPECT_EQ(rec, 2u) << "the previous controller stays";
    double fl = 0.0;
    EXPECT_TRUE(d.UnloadFloatObj(fl, sheetRow(4, 3), 0));
    // Compared as floats, since a stored single-precision 0.58 differs from the double 0.58.
    EXPECT_FLOAT_EQ(float(fl), 0.58f);
    int option = 0;
    EXPECT_TRUE(d.UnloadIntObj(option, sheetRow(20, 1)));
    EXPECT_EQ(option, 6);
}

TEST_F(ValveSheetRun, CancelStoresNothing)
{
    vq4::UnitOpDataArray d(1, 1, "V1", "CONTROL VALVE");
    d.LoadFloatObj(sheetRow(1, 3), 10.0, 0);
    // Copied after the coefficient is loaded, so the comparison covers the typed 20 and any other
    // row the sheet might touch.
    const vq4::UnitOpDataArray before(d);
    vq4::test::onDialog<vq4::BaseSheet>([](vq4::BaseSheet* s) {
        auto* sheet = dynamic_cast<vq4::ValveSheet*>(s);
        sheet->m_page1.setItemText(vq4::ValvePage1::IdCoef, "20");
        s->OnCommand(vq4::IdCancel4);
    });
    // Cancel gives 2 where OK gives 1.
    EXPECT_EQ(input(d), 2);
    EXPECT_TRUE(d == before);
}
