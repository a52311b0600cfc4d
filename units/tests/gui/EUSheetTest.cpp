// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The quantity conversion sheet, the quantity chooser and the converter's entry points, offscreen:
/// layout, seeding, applying a value, keys, the molecular weight and the value written back.
#include "engine/EngUnits.h"
#include "platform/Host.h"
#include "testing/ModalWatchdog.h"
#include "testing/TempHome.h"
#include "units/EUTable.h"
#include "units/VQ_EUTableEntry.h"
#include "units/VQ_EUUnit.h"
#include "units/gui/NkEUConverterDialog.h"
#include "units/gui/NkEUDialog.h"
#include "units/gui/NkEUEdit.h"
#include "units/gui/UnitkitConverter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "units_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
}

/// Types a new text into a field (replacing its text) without applying it.
void typeInto(QWidget* w, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(w);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

std::string textOf(const QWidget* w)
{
    const auto* edit = qobject_cast<const QLineEdit*>(w);
    return edit ? edit->text().toStdString() : std::string("<no field>");
}

/// Runs `step` once the next modal dialog is up; a watchdog ends any modal dialog left open so a
/// failing test cannot hang the binary.
void whenModal(std::function<void(QWidget*)> step)
{
    QTimer::singleShot(0, [step] { step(QApplication::activeModalWidget()); });
}

class EUSheet : public testing::Test
{
protected:
    void SetUp() override
    {
        app();
        InitEUTable();
        SetEUMolWeight(1.0);
        m_savedUx = Ux;
        tav::freshEngUnits(Ux);
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        Ux = m_savedUx;
        SetEUMolWeight(1.0);
        InitEUTable();
    }

    /// A sheet built and initialised like the converter does it, without running its loop.
    static std::unique_ptr<NkEUDialog> openSheet(int euID, const std::string& text, int writeBack)
    {
        auto sheet = std::make_unique<NkEUDialog>(FindEUTableEntry(euID), text, writeBack);
        sheet->createControls();
        sheet->OnInitDialog();
        return sheet;
    }

    static QWidget* field(const NkEUDialog& sheet, int option)
    {
        return sheet.GetDlgItem(NkEUDialog::IdFirstOption + option);
    }

    tav::test::TempHome m_home;
    ENGU m_savedUx {};
    tav::test::ModalWatchdog m_watchdog;
};

struct LayoutCase
{
    const char* name;
    int euID;
    int widthDU;
    int heightDU;
    int rightColumnFirst; // first option of the right column, -1 for one column
    bool molWeightRow;
};

class SheetLayout : public EUSheet, public testing::WithParamInterface<LayoutCase>
{
};

TEST_P(SheetLayout, ColumnsRowsAndButtons)
{
    const LayoutCase& c = GetParam();
    auto sheet = openSheet(c.euID, "", 1);
    const QRect expected = NkEUDialog::mapDialogRect(8, 16, c.widthDU, c.heightDU);
    EXPECT_EQ(sheet->size(), expected.size());
    EXPECT_EQ(sheet->GetDlgItem(NkEUDialog::IdMolWeight) != nullptr, c.molWeightRow);

    const int n = FindEUTableEntry(c.euID)->GetOptionCount();
    const int firstY = NkEUDialog::mapDialogRect(0, c.molWeightRow ? 17 : 4, 0, 0).y();
    const int rightX = NkEUDialog::mapDialogRect(175, 0, 0, 0).x();
    for (int i = 0; i < n; ++i) {
        const bool right = c.rightColumnFirst >= 0 && i >= c.rightColumnFirst;
        const int row = right ? i - c.rightColumnFirst : i;
        const QRect r = field(*sheet, i)->geometry();
        EXPECT_EQ(r.x() == rightX, right) << "option " << i;
        EXPECT_EQ(r.y(),
                  NkEUDialog::mapDialogRect(0, (c.molWeightRow ? 17 : 4) + 9 * row, 0, 0).y())
            << "option " << i;
    }
    EXPECT_EQ(field(*sheet, 0)->geometry().y(), firstY);
    // Both buttons sit on the bottom row, Cancel under the last column's fields.
    const QWidget* cancel = sheet->GetDlgItem(NkEUDialog::IdCancel);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->geometry().x(), field(*sheet, n - 1)->geometry().x());
    EXPECT_EQ(cancel->geometry().y(), NkEUDialog::mapDialogRect(0, c.heightDU - 32, 0, 0).y());
}

INSTANTIATE_TEST_SUITE_P(Quantities,
                         SheetLayout,
                         testing::Values(LayoutCase {"Viscosity9", 14, 128, 121, -1, false},
                                         LayoutCase {"SpecificHeat10", 38, 240, 102, 5, true},
                                         LayoutCase {"MolesMass6", 42, 240, 84, 3, true},
                                         LayoutCase {"Heat13", 33, 240, 103, 7, false},
                                         LayoutCase {"Time7", 40, 128, 103, -1, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(EUSheet, SeedsTheCurrentUnitAndShowsEveryOther)
{
    ASSERT_EQ(SetCurrentEUOption(2, 2), 1); // F
    auto sheet = openSheet(2, "", 1);
    EXPECT_EQ(sheet->windowTitle().toStdString(), "Temperature");
    // 100 F = 559.67 R = 559.67 / 1.8 K = 310.928 K = 37.7778 C.
    EXPECT_EQ(textOf(field(*sheet, 2)), "100");
    EXPECT_EQ(textOf(field(*sheet, 0)), "559.67");
    EXPECT_EQ(textOf(field(*sheet, 1)), "310.928");
    EXPECT_EQ(textOf(field(*sheet, 3)), "37.7778");
    EXPECT_DOUBLE_EQ(sheet->GetCurrentValue(), 100.0);
    EXPECT_EQ(sheet->focusWidget(), field(*sheet, 2));
    EXPECT_EQ(sheet->findChildren<QLabel*>().at(2)->text().toStdString(), "F");
    EXPECT_EQ(sheet->GetDlgItem(NkEUDialog::IdOK)->property("text").toString().toStdString(),
              "&OK");
    EXPECT_EQ(static_cast<NkEUEdit*>(field(*sheet, 0))->GetHelpContext(), 2019u);

    // A value typed in C and applied with Return shows in F, R and K; C keeps the typed text.
    typeInto(field(*sheet, 3), "0");
    pressKey(field(*sheet, 3), Qt::Key_Return);
    EXPECT_EQ(textOf(field(*sheet, 3)), "0");
    EXPECT_EQ(textOf(field(*sheet, 2)), "32");
    EXPECT_EQ(textOf(field(*sheet, 0)), "491.67");
    EXPECT_EQ(textOf(field(*sheet, 1)), "273.15");
    EXPECT_NEAR(sheet->GetCurrentValue(), 32.0, 1e-12);

    // Typed but not applied: nothing moves, and the last applied value stays the sheet's value.
    typeInto(field(*sheet, 0), "0");
    EXPECT_EQ(textOf(field(*sheet, 2)), "32");
    EXPECT_NEAR(sheet->GetCurrentValue(), 32.0, 1e-12);
    // Ctrl+Return applies like Return; Return on the same text again changes nothing.
    pressKey(field(*sheet, 0), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(textOf(field(*sheet, 2)), "-459.67");
    static_cast<QLineEdit*>(field(*sheet, 2))->setText("5");
    static_cast<NkEUEdit*>(field(*sheet, 2))->SetCellText("5");
    pressKey(field(*sheet, 2), Qt::Key_Return);
    EXPECT_EQ(textOf(field(*sheet, 3)), "-273.15");
}

TEST_F(EUSheet, ReturnOnAButtonDoesNothing)
{
    auto sheet = openSheet(23, "7", 1);
    QWidget* ok = sheet->GetDlgItem(NkEUDialog::IdOK);
    typeInto(field(*sheet, 1), "1");
    ok->setFocus();
    pressKey(ok, Qt::Key_Return);
    EXPECT_EQ(textOf(field(*sheet, 0)), "7");
    EXPECT_EQ(sheet->result(), 0);
}

TEST_F(EUSheet, ArrowKeysMoveThroughTheFieldsAndApply)
{
    // Without a molecular weight the fields wrap around.
    auto temp = openSheet(2, "", 0);
    EXPECT_EQ(temp->GetDlgItem(NkEUDialog::IdOK), nullptr);
    EXPECT_EQ(temp->GetDlgItem(NkEUDialog::IdCancel)->property("text").toString().toStdString(),
              "&Close");
    field(*temp, 3)->setFocus();
    pressKey(field(*temp, 3), Qt::Key_Down);
    EXPECT_EQ(temp->focusWidget(), field(*temp, 0));
    pressKey(field(*temp, 0), Qt::Key_Up);
    EXPECT_EQ(temp->focusWidget(), field(*temp, 3));
    typeInto(field(*temp, 3), "100");
    pressKey(field(*temp, 3), Qt::Key_Up); // leaving applies
    EXPECT_EQ(temp->focusWidget(), field(*temp, 2));
    EXPECT_EQ(textOf(field(*temp, 2)), "212");

    // With one, the "&MW" field closes the ring at both ends.
    auto flow = openSheet(42, "", 1);
    QWidget* mw = flow->GetDlgItem(NkEUDialog::IdMolWeight);
    ASSERT_NE(mw, nullptr);
    field(*flow, 5)->setFocus();
    pressKey(field(*flow, 5), Qt::Key_Down);
    EXPECT_EQ(flow->focusWidget(), mw);
    pressKey(mw, Qt::Key_Down);
    EXPECT_EQ(flow->focusWidget(), field(*flow, 0));
    pressKey(field(*flow, 0), Qt::Key_Up);
    EXPECT_EQ(flow->focusWidget(), mw);
    pressKey(mw, Qt::Key_Up);
    EXPECT_EQ(flow->focusWidget(), field(*flow, 5));
}

TEST_F(EUSheet, MolecularWeightFieldAppliesOnLeavingAndIsRestored)
{
    ASSERT_EQ(GetCurrentEUOption(42), 3); // lb
    {
        auto sheet = openSheet(42, "100", 1);
        QWidget* mw = sheet->GetDlgItem(NkEUDialog::IdMolWeight);
        EXPECT_EQ(textOf(mw), "1");
        EXPECT_EQ(sheet->findChildren<QLabel*>().at(0)->text().toStdString(), "&MW");
        typeInto(mw, "18.015");
        field(*sheet, 0)->setFocus(); // Tab out
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(mw, &out);
        EXPECT_EQ(GetEUMolWeight(), 18.015);
        // The 100 lb in the current unit's field stay; 100 / 18.015 lbmol = 5.55093 lbmol,
        // x 0.45359237 = 45.3592 kg.
        EXPECT_EQ(textOf(field(*sheet, 3)), "100");
        EXPECT_EQ(textOf(field(*sheet, 0)), "5.55093");
        EXPECT_EQ(textOf(field(*sheet, 4)), "45.3592");
        EXPECT_DOUBLE_EQ(sheet->GetCurrentValue(), 100.0);

        // A molecular weight of 0 is not taken: the fields are recomputed with the old one.
        typeInto(mw, "0");
        pressKey(mw, Qt::Key_Return);
        EXPECT_EQ(GetEUMolWeight(), 18.015);
        EXPECT_EQ(textOf(mw), "0");
        EXPECT_EQ(textOf(field(*sheet, 0)), "5.55093");

        // Tab out of an option field does not apply it.
        typeInto(field(*sheet, 0), "1");
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field(*sheet, 0), &leave);
        EXPECT_EQ(textOf(field(*sheet, 3)), "100");
    }
    EXPECT_EQ(GetEUMolWeight(), 1.0);
}

TEST_F(EUSheet, ScreenshotShowsOneValueInEveryUnit)
{
    Ux.pressure = 5; // kPa
    SyncEUOptionsFromEngine();
    auto sheet = openSheet(4, "101.325", 1);
    sheet->show();
    QApplication::processEvents();
    // 101.325 kPa is one atmosphere: 14.6959 psia, 1 atm, 0 psig, 1.01325 bar, 760 mmHg.
    EXPECT_EQ(textOf(field(*sheet, 0)), "14.6959");
    EXPECT_EQ(textOf(field(*sheet, 1)), "1");
    EXPECT_EQ(textOf(field(*sheet, 2)), "0");
    EXPECT_EQ(textOf(field(*sheet, 4)), "1.01325");
    EXPECT_EQ(textOf(field(*sheet, 3)), "760");
    const std::string path = std::string(TAV_PROGRAM_DIR) + "/unitkit_pressure_sheet.png";
    EXPECT_TRUE(sheet->grab().save(QString::fromStdString(path)));
    sheet->hide();
}

TEST_F(EUSheet, F6WritesTheConvertedValueBackIntoTheField)
{
    Ux.pressure = 2; // psig
    QLineEdit target;
    target.setText("50");
    std::string caption;
    std::string seeded;
    whenModal([&](QWidget* w) {
        auto* sheet = dynamic_cast<NkEUDialog*>(w);
        ASSERT_NE(sheet, nullptr);
        caption = sheet->windowTitle().toStdString();
        seeded = textOf(sheet->GetDlgItem(NkEUDialog::IdFirstOption + 2));
        // 2 bar = 2 / 0.068947573 psia = 29.00755 psia = 14.31161 psig.
        QWidget* bar = sheet->GetDlgItem(NkEUDialog::IdFirstOption + 4);
        typeInto(bar, "2");
        pressKey(bar, Qt::Key_Return);
        static_cast<QPushButton*>(sheet->GetDlgItem(NkEUDialog::IdOK))->click();
    });
    UnitkitConverter(4, "50", &target);
    EXPECT_EQ(caption, "Pressure");
    EXPECT_EQ(seeded, "50");
    EXPECT_EQ(target.text().toStdString(), "14.3116");
    EXPECT_EQ(target.selectedText(), target.text());
    EXPECT_EQ(GetCurrentEUOption(4), 2);
}

TEST_F(EUSheet, CancelOrNoTargetLeavesTheFieldAlone)
{
    QLineEdit target;
    target.setText("50");
    whenModal([](QWidget* w) {
        auto* sheet = dynamic_cast<NkEUDialog*>(w);
        ASSERT_NE(sheet, nullptr);
        typeInto(sheet->GetDlgItem(NkEUDialog::IdFirstOption + 1), "3");
        pressKey(sheet->GetDlgItem(NkEUDialog::IdFirstOption + 1), Qt::Key_Return);
        pressKey(sheet->GetDlgItem(NkEUDialog::IdFirstOption + 1), Qt::Key_Escape);
    });
    UnitkitConverter(2, "50", &target);
    EXPECT_EQ(target.text().toStdString(), "50");

    // A second sheet while one is up only beeps; an unknown quantity opens nothing.
    bool sawClose = false;
    whenModal([&](QWidget* w) {
        auto* sheet = dynamic_cast<NkEUDialog*>(w);
        ASSERT_NE(sheet, nullptr);
        sawClose = sheet->GetDlgItem(NkEUDialog::IdOK) == nullptr;
        tav::headlessHost().clear();
        UnitkitConverter(2, "1", nullptr);
        EXPECT_EQ(tav::headlessHost().log(), std::vector<std::string> {"beep"});
        static_cast<QPushButton*>(sheet->GetDlgItem(NkEUDialog::IdCancel))->click();
    });
    UnitkitConverter(2, "", nullptr);
    EXPECT_TRUE(sawClose);
    UnitkitConverter(99, "1", &target);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(EUSheet, ChooserListsQuantitiesAndOpensTheirSheet)
{
    Ux.flow = 4; // kg: the refresh on every call sets it
    std::vector<std::string> lines;
    bool sheetHadMolWeight = false;
    bool chooserStillOpen = false;
    QPoint moved(123, 77);
    whenModal([&](QWidget* w) {
        auto* chooser = dynamic_cast<NkEUConverterDialog*>(w);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->windowTitle().toStdString(), " Engineering Units Converter ");
        auto* list = chooser->itemAs<QListWidget>(NkEUConverterDialog::IdList);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            lines.push_back(list->item(i)->text().toStdString());
        // A second chooser while this one is up only beeps.
        tav::headlessHost().clear();
        UnitkitConverter();
        EXPECT_EQ(tav::headlessHost().log(), std::vector<std::string> {"beep"});

        whenModal([&](QWidget* s) {
            auto* sheet = dynamic_cast<NkEUDialog*>(s);
            ASSERT_NE(sheet, nullptr);
            sheetHadMolWeight = sheet->GetDlgItem(NkEUDialog::IdMolWeight) != nullptr;
            EXPECT_EQ(textOf(sheet->GetDlgItem(NkEUDialog::IdFirstOption + 4)), "100");
            sheet->close();
        });
        list->setCurrentRow(4);
        emit list->itemDoubleClicked(list->item(4));
        chooserStillOpen = QApplication::activeModalWidget() == chooser;
        chooser->move(moved);
        static_cast<QPushButton*>(chooser->item(NkEUConverterDialog::IdCancel))->click();
    });
    // The three-argument form with quantity 0 shows the chooser, whatever its other arguments.
    QLineEdit untouched;
    untouched.setText("7");
    UnitkitConverter(0, "anything", &untouched);
    EXPECT_EQ(untouched.text().toStdString(), "7");
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[0], "Temperature");
    EXPECT_EQ(lines[4], "Moles/Mass");
    EXPECT_EQ(lines[28], "RhoV2");
    EXPECT_TRUE(sheetHadMolWeight);
    EXPECT_TRUE(chooserStillOpen);
    EXPECT_EQ(GetCurrentEUOption(42), 4);

    // Opened again, the chooser is where it was left.
    QPoint reopened;
    whenModal([&](QWidget* w) {
        reopened = w->pos();
        w->close();
    });
    UnitkitConverter();
    EXPECT_EQ(reopened, moved);
}

} // namespace
