// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialogs of the current generation's resource library offscreen: package choice and view,
/// the embedded-flowsheet dialog with its side file, the steps of a run and the snapshot message.
#include "platform/Host.h"
#include "resources/gui/CMetaDlg.h"
#include "resources/gui/CapeOpenDlgs.h"
#include "testing/TempHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "resources_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

template <class Dialog>
void whenShown(std::function<void(Dialog&)> act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

void press(tav::res::ResourceDialog& d, int id)
{
    auto* button = d.itemAs<QPushButton>(id);
    ASSERT_NE(button, nullptr);
    button->setFocus();
    button->click();
}

void type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        const int key = c == QChar(8) ? int(Qt::Key_Backspace) : c.toUpper().unicode();
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

QStringList rows(QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

class VqxDialogs : public testing::Test
{
protected:
    void SetUp() override { app(); }
    tav::test::TempHome home;
};

TEST_F(VqxDialogs, PackageChoiceShowsSortedAndSelectsFirst)
{
    selCOThmPPDlg dialog;
    dialog.m_packages = {"B-pack", "A-pack"};
    QStringList shown;
    whenShown<selCOThmPPDlg>([&](selCOThmPPDlg& d) {
        EXPECT_EQ(d.itemText(1040), "Available Thermodynamic and Property Package");
        shown = rows(d.itemAs<QListWidget>(1038));
        press(d, 1);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(shown, (QStringList {"A-pack", "B-pack"}));
    EXPECT_EQ(dialog.m_selection, "A-pack");

    selCOThmPPDlg none;
    whenShown<selCOThmPPDlg>([](selCOThmPPDlg& d) { press(d, 1); });
    EXPECT_EQ(none.DoModal(), 1);
    EXPECT_EQ(none.m_selection, "");
}

TEST_F(VqxDialogs, PackageViewKeepsComponentOrder)
{
    coPackageDlg dialog;
    dialog.m_name = "TAVRINO_CO_Thermo";
    dialog.m_compNames = {"WATER", "METHANE"};
    dialog.m_formulae = {"H2O", "CH4"};
    dialog.m_properties = {"viscosity", "enthalpy"};
    dialog.m_phases = {"Vapor", "Liquid"};
    dialog.m_about = "about";
    whenShown<coPackageDlg>([](coPackageDlg& d) {
        EXPECT_EQ(d.itemText(61451), "TAVRINO_CO_Thermo");
        EXPECT_EQ(d.itemText(61453), "about");
        EXPECT_EQ(rows(d.itemAs<QListWidget>(61462)), (QStringList {"WATER", "METHANE"}));
        EXPECT_EQ(rows(d.itemAs<QListWidget>(61460)), (QStringList {"H2O", "CH4"}));
        EXPECT_EQ(d.itemAs<QListWidget>(61461)->count(), 0); // no CAS numbers given
        EXPECT_EQ(rows(d.itemAs<QListWidget>(61456)), (QStringList {"enthalpy", "viscosity"}));
        EXPECT_EQ(rows(d.itemAs<QListWidget>(1048)), (QStringList {"Liquid", "Vapor"}));
        EXPECT_TRUE(d.itemAs<QLineEdit>(61451)->isReadOnly());
        press(d, 1);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
}

TEST_F(VqxDialogs, StreamMapOrderAndSideFile)
{
    EXPECT_EQ(CMetaDlg::SideFilePath("C:\\jobs\\plant.vqx"), "C:\\jobs\\plant.xml");
    const auto& ids = CMetaDlg::StreamControlIds();
    EXPECT_EQ(ids[0], 2145);  // inlet row 1, current job
    EXPECT_EQ(ids[1], 2165);  // inlet row 10
    EXPECT_EQ(ids[5], 2149);  // inlet row 2
    EXPECT_EQ(ids[16], 2195); // outlet current job: row 13 before row 12
    EXPECT_EQ(ids[17], 2193);
    EXPECT_EQ(ids[26], 2146); // inlet row 1, child job
    EXPECT_EQ(ids[39], 2148); // outlet row 1, child job
    EXPECT_EQ(ids[51], 2188); // outlet row 9, child job
    // A row's two members, in the order of its fields.
    EXPECT_EQ(CMetaDlg::RowMembers(false, 2), (std::array<int, 2> {5, 31}));
    EXPECT_EQ(CMetaDlg::RowMembers(true, 12), (std::array<int, 2> {42, 17}));
    EXPECT_EQ(CMetaDlg::RowMembers(true, 13), (std::array<int, 2> {43, 16}));
}

TEST_F(VqxDialogs, MetaDialogFindsCalculationSequences)
{
    const std::string job = home.path() + "/plant.vqx";
    home.writeFile("plant.xml", "<Job><Document><UnitopGroups>"
                                "<UnitopGroup Name=\"Legacy Calculation Sequence\"/>"
                                "<UnitopGroup Name=\"Reactor loop\"/>"
                                "<UnitopGroup Name=\"Cooling\"/>"
                                "</UnitopGroups></Document></Job>");
    home.writeFile("flat.xml", "<Job><Document/></Job>");

    CMetaDlg dialog;
    dialog.m_jobPath = job;
    dialog.m_streams[0] = 7;
    dialog.m_streams[1] = 12;
    dialog.m_runGroup = 1;
    dialog.m_group = "Reactor loop";
    whenShown<CMetaDlg>([&](CMetaDlg& d) {
        auto* combo = d.itemAs<QComboBox>(1069);
        EXPECT_FALSE(combo->isHidden());
        EXPECT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->currentText(), "Reactor loop");
        EXPECT_TRUE(d.item(2198)->isEnabled());
        EXPECT_EQ(d.itemText(2145), "7");
        EXPECT_EQ(d.itemText(2165), "12");
        EXPECT_EQ(d.itemText(2146), "0");

        // A stream field takes digits and Backspace only.
        auto* edit = d.itemAs<QLineEdit>(2146);
        edit->clear();
        type(edit, "a-4x2\b5");
        EXPECT_EQ(edit->text(), "45");
        d.itemAs<QLineEdit>(2147)->clear(); // an empty field is no stream

        // Enter in a field moves on; only the OK button itself ends the dialog.
        edit->setFocus();
        d.itemAs<QPushButton>(998)->click();
        EXPECT_TRUE(d.isVisible());

        // Choosing a group copies it into the name; unticking disables the name.
        combo->setCurrentIndex(combo->findText("Cooling"));
        emit combo->activated(combo->currentIndex());
        EXPECT_EQ(d.itemText(2198), "Cooling");
        d.itemAs<QCheckBox>(1066)->click();
        EXPECT_FALSE(d.item(2198)->isEnabled());

        // Another job without groups hides the combo when the path field is left.
        auto* path = d.itemAs<QLineEdit>(2143);
        path->setText(QString::fromStdString(home.path() + "/flat.vqx"));
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(path, &out);
        EXPECT_TRUE(combo->isHidden());
        EXPECT_EQ(d.itemText(2198), "Cooling"); // the side file exists: the name stays
        path->setText(QString::fromStdString(home.path() + "/none.vqx"));
        QApplication::sendEvent(path, &out);
        EXPECT_EQ(d.itemText(2198), ""); // no side file: the name is emptied
        path->setText(QString::fromStdString(job));
        d.setItemText(2198, "Cooling");
        press(d, 998);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.m_streams[26], 45);
    EXPECT_EQ(dialog.m_streams[13], 0);
    EXPECT_EQ(dialog.m_runGroup, 0);
    EXPECT_EQ(dialog.m_group, "Cooling");
    EXPECT_EQ(dialog.m_jobPath, job);
}

TEST_F(VqxDialogs, MetaDialogCancelKeepsMembers)
{
    CMetaDlg dialog;
    dialog.m_streams[3] = 9;
    whenShown<CMetaDlg>([](CMetaDlg& d) {
        d.itemAs<QLineEdit>(CMetaDlg::StreamControlIds()[3])->setText("44");
        EXPECT_TRUE(d.itemAs<QComboBox>(1069)->isHidden()); // no job: no groups
        EXPECT_FALSE(d.item(2198)->isEnabled());
        press(d, 2);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(dialog.m_streams[3], 9);
}

TEST_F(VqxDialogs, RunStepsStoresOnlyOnOk)
{
    short count = 5;
    whenShown<RStepsDlg>([](RStepsDlg& d) {
        EXPECT_EQ(d.itemText(1011), "5");
        d.setItemText(1011, "20");
        press(d, 1);
    });
    EXPECT_EQ(RSteps(&count), 1);
    EXPECT_EQ(count, 20);

    whenShown<RStepsDlg>([](RStepsDlg& d) {
        d.setItemText(1011, "30");
        press(d, 2);
    });
    EXPECT_EQ(RSteps(&count), 0);
    EXPECT_EQ(count, 20);

    // A value outside 1 to 10000 is reported and keeps the dialog open.
    bool stayed = false;
    whenShown<RStepsDlg>([&](RStepsDlg& d) {
        d.setItemText(1011, "0");
        press(d, 1);
        stayed = d.isVisible();
        press(d, 2);
    });
    EXPECT_EQ(RSteps(&count), 0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(tav::headlessHost().boxes().back().text,
              "Please enter an integer between 1 and 10000.");
}

TEST_F(VqxDialogs, SnapShotMessage)
{
    SnapShotMsgDlg dialog;
    EXPECT_EQ(dialog.m_message.substr(0, 62),
              "Taking a snap shot is a quick way to save the current process ");
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Snap Shot Messages");
    whenShown<SnapShotMsgDlg>([](SnapShotMsgDlg& d) {
        EXPECT_TRUE(d.itemAs<QPlainTextEdit>(1023)->isReadOnly());
        EXPECT_TRUE(d.itemAs<QPlainTextEdit>(1023)->toPlainText().contains("topology"));
        EXPECT_EQ(d.itemText(1022), "Do not show this message again.");
        d.itemAs<QCheckBox>(1022)->setChecked(true);
        press(d, 1);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.m_dontShowAgain, 1);
}

} // namespace
