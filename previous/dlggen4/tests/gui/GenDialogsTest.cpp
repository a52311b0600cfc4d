// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The generated record dialogs opened as the previous engine opens them, through its keyword
/// forms, offscreen: the record back byte for byte after OK without a change (but the values
/// the formats round), the values shown in the user's units (US and SI, converted here by the
/// NIST SP 811 factors), Cancel, Escape and Close, the view mode, the zeroed test record, the
/// unknown keyword, and a picture of every page.
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dlggen4/gui/DSRP.h"
#include "previous/dlggen4/gui/FLAS.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/legacycalc/SpreadsheetForms.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// NIST SP 811 factors.
constexpr double FtToM = 0.3048;
constexpr double LbToKg = 0.45359237;
constexpr double Ft3ToM3 = FtToM * FtToM * FtToM;

using Record = std::vector<unsigned char>;

void putFloat(Record& r, unsigned at, float v)
{
    std::memcpy(r.data() + at, &v, 4);
}

float getFloat(const Record& r, unsigned at)
{
    float v;
    std::memcpy(&v, r.data() + at, 4);
    return v;
}

/// The option of a quantity whose unit reads that label; -1 when none does.
int optionLabelled(int quantity, const char* label)
{
    for (int option = 0; option < 40; ++option) {
        const char* s = vq4::GetEUString(quantity, option);
        if (s && std::string(s) == label)
            return option;
    }
    return -1;
}

std::string editText(QWidget* page, int id)
{
    auto* form = dynamic_cast<tav::res::ResourceDialog*>(page);
    auto* e = form ? form->itemAs<QLineEdit>(id) : nullptr;
    return e ? e->text().toStdString() : "<no edit>";
}

std::string labelText(QWidget* page, int id)
{
    auto* form = dynamic_cast<tav::res::ResourceDialog*>(page);
    return form ? form->itemText(id) : "<no form>";
}

class GenDialogs : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallGenDialogs();
        useProfile();
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        vq4::DeleteJobEUProfile();
    }

    /// Opens the keyword's form on the record, runs the step on the sheet once it is up.
    int openSheet(const char* key,
                  Record& r,
                  int id,
                  int readOnly,
                  vq4::test::DialogStep<vq4::BaseSheet> step)
    {
        vq4::test::onDialog<vq4::BaseSheet>(step);
        return vq4::Do_SS_Form(key, r.data(), id, readOnly);
    }

    tav::test::ModalWatchdog m_watchdog;
};

/// A flash record with a value in every field, each exact at its format in US units.
Record flashRecord()
{
    Record r(80, 0);
    const float v[20] = {2,     373.15f, 14.7f, 125000, 1, 6.5f, 20,    0.0625f, 0.5f, 3,
                         0.25f, 4,       490,   1500,   7, 9876, 24690, 2.5f,    1,    663.5f};
    for (unsigned i = 0; i < 20; ++i)
        putFloat(r, 4 * i, v[i]);
    return r;
}

} // namespace

TEST_F(GenDialogs, TheFlashSheetGivesItsRecordBackAndShowsTheUserUnits)
{
    struct UnitSet
    {
        const char* name;
        const char* length;
        const char* diameter;
        const char* density;
        const char* volume;
        double lengthFactor, diameterFactor, densityFactor, volumeFactor;
    };
    const UnitSet sets[] = {
        // The unit library keeps diameters (thicknesses) in inches: 1 in = 25.4 mm.
        {"US", "ft", "in", "lb/ft3", "ft3", 1, 1, 1, 1},
        {"SI", "m", "mm", "kg/m3", "m3", FtToM, 25.4, LbToKg / Ft3ToM3, Ft3ToM3},
    };
    for (const UnitSet& u : sets) {
        SCOPED_TRACE(u.name);
        const int length = optionLabelled(vq4::EUI_LENGTH, u.length);
        const int diameter = optionLabelled(vq4::EUI_DIAMETER, u.diameter);
        const int density = optionLabelled(vq4::EUI_LIQ_DEN, u.density);
        const int volume = optionLabelled(vq4::EUI_LIQ_VOL, u.volume);
        ASSERT_GE(length, 0);
        ASSERT_GE(diameter, 0);
        ASSERT_GE(density, 0);
        ASSERT_GE(volume, 0);
        vq4::SetCurEUOpt(vq4::EUI_LENGTH, length);
        vq4::SetCurEUOpt(vq4::EUI_DIAMETER, diameter);
        vq4::SetCurEUOpt(vq4::EUI_LIQ_DEN, density);
        vq4::SetCurEUOpt(vq4::EUI_LIQ_VOL, volume);

        Record r = flashRecord();
        const Record before = r;
        std::string title, diameterText, thickText, densityText, volumeText, modeText;
        std::string diameterUnit, thickUnit, param1, cost;
        int tabs = 0;
        const int result = openSheet("FLAS", r, 5, 0, [&](vq4::BaseSheet* s) {
            title = s->windowTitle().toStdString();
            tabs = s->GetPageCount();
            QWidget* p1 = s->GetPage(0);
            QWidget* p2 = s->GetPage(1);
            param1 = editText(p1, 7571);
            if (auto* mode = dynamic_cast<tav::res::ResourceDialog*>(p1)->itemAs<QComboBox>(7570))
                modeText = mode->currentText().toStdString();
            diameterText = editText(p2, 7582);
            thickText = editText(p2, 7584);
            densityText = editText(p2, 7589);
            volumeText = editText(p2, 7593);
            cost = editText(p2, 7594);
            diameterUnit = labelText(p2, 42001 + vq4::EUI_LENGTH);
            thickUnit = labelText(p2, 42001 + vq4::EUI_DIAMETER);
            s->SetActivePage(1);
            EXPECT_TRUE(
                vq4::test::savePicture(s, (std::string("dlggen4_FLAS_page2_") + u.name).c_str()));
            s->SetActivePage(0);
            EXPECT_TRUE(
                vq4::test::savePicture(s, (std::string("dlggen4_FLAS_page1_") + u.name).c_str()));
            s->OnCommand(vq4::IdOK4);
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(tabs, 2);
        EXPECT_NE(title.find(" Multipurpose Flash (FLAS)"), std::string::npos) << title;
        EXPECT_NE(title.find('5'), std::string::npos) << title;
        EXPECT_EQ(modeText, "2    Specify   T(Par1) & P(Par2); calculate V/F & Heat");
        EXPECT_EQ(param1, "373.15") << "no unit: shown as stored, %14.6g";
        char want[64];
        std::snprintf(want, sizeof want, "%.4f", 6.5 * u.lengthFactor);
        EXPECT_EQ(diameterText, want);
        std::snprintf(want, sizeof want, "%.4f", 0.0625 * u.diameterFactor);
        EXPECT_EQ(thickText, want);
        std::snprintf(want, sizeof want, "%.4f", 490 * u.densityFactor);
        EXPECT_EQ(densityText, want);
        std::snprintf(want, sizeof want, "%.4f", 663.5 * u.volumeFactor);
        EXPECT_EQ(volumeText, want);
        EXPECT_EQ(cost, "9876");
        EXPECT_EQ(diameterUnit, u.length);
        EXPECT_EQ(thickUnit, u.diameter);
        if (std::string(u.name) == "US") {
            // Every value is exact at its format: the record comes back byte for byte.
            EXPECT_EQ(r, before);
        } else {
            // Back from SI texts each value is the one its four decimals hold, converted back.
            for (unsigned at : {20u, 24u, 28u, 32u, 40u, 48u, 76u})
                EXPECT_NEAR(getFloat(r, at), getFloat(before, at),
                            std::abs(getFloat(before, at)) * 2e-4 + 1e-4)
                    << "byte " << at;
            for (unsigned at : {0u, 4u, 8u, 16u, 36u, 44u, 56u, 60u, 64u, 68u, 72u})
                EXPECT_EQ(getFloat(r, at), getFloat(before, at)) << "byte " << at;
        }
    }
}

TEST_F(GenDialogs, FormatsRoundWhatOkWritesBackAndListsOutOfRangeSelectNothing)
{
    Record r(80, 0);
    putFloat(r, 0, 11);         // no such mode: nothing chosen, -1 after OK
    putFloat(r, 4, 2.718281f);  // "%14.6g" keeps six digits: 2.71828
    putFloat(r, 60, 12345.6f);  // "%12.0f": 12346
    putFloat(r, 68, 2.718281f); // "%12.4f": 2.7183
    putFloat(r, 16, 1.9f);      // a choice truncated: index 1, stored 1.0
    std::string mode = "?";
    EXPECT_EQ(openSheet("FLAS", r, 1, 0,
                        [&](vq4::BaseSheet* s) {
                            auto* p1 = dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(0));
                            mode = p1->itemAs<QComboBox>(7570)->currentText().toStdString();
                            s->OnCommand(vq4::IdOK4);
                        }),
              1);
    EXPECT_EQ(mode, "");
    EXPECT_EQ(getFloat(r, 0), -1.0f);
    EXPECT_EQ(getFloat(r, 4), 2.71828f);
    EXPECT_EQ(getFloat(r, 60), 12346.0f);
    EXPECT_EQ(getFloat(r, 68), 2.7183f);
    EXPECT_EQ(getFloat(r, 16), 1.0f);
    // The drying-process mode, the last item, stays.
    putFloat(r, 0, 10);
    EXPECT_EQ(openSheet("FLAS", r, 1, 0, [](vq4::BaseSheet* s) { s->OnCommand(vq4::IdOK4); }), 1);
    EXPECT_EQ(getFloat(r, 0), 10.0f);
}

TEST_F(GenDialogs, CancelEscapeCloseAndViewModeLeaveEveryByte)
{
    SetSysInt("Options", "AllowEsc", 1);
    const Record before = flashRecord();
    struct Case
    {
        const char* name;
        int readOnly;
        void (*step)(vq4::BaseSheet*);
    };
    const Case cases[] = {
        {"cancel", 0,
         [](vq4::BaseSheet* s) {
             // An edit first: Cancel must still leave the record as it was.
             auto* p2 = dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(1));
             p2->itemAs<QLineEdit>(7582)->setText("99");
             s->OnCommand(vq4::IdCancel4);
         }},
        {"escape", 0,
         [](vq4::BaseSheet* s) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(s, &esc);
             QApplication::processEvents();
             if (QApplication::activeModalWidget() == s)
                 s->OnCommand(vq4::IdCancel4);
         }},
        {"close", 0, [](vq4::BaseSheet* s) { s->close(); }},
        {"view", 1,
         [](vq4::BaseSheet* s) {
             EXPECT_TRUE(s->okButton() == nullptr || s->okButton()->isHidden())
                 << "no OK in view mode";
             ASSERT_NE(s->cancelButton(), nullptr);
             EXPECT_EQ(s->cancelButton()->text().toStdString(), "&Close");
             auto* p2 = dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(1));
             EXPECT_TRUE(p2->itemAs<QLineEdit>(7582)->isReadOnly());
             s->OnCommand(vq4::IdCancel4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record r = before;
        EXPECT_EQ(openSheet("FLAS", r, 3, c.readOnly, c.step), 0);
        EXPECT_EQ(r, before);
    }
}

TEST_F(GenDialogs, TheTestEntryOpensOnAZeroedRecordAndUnknownKeysAreRefused)
{
    std::vector<std::string> firsts;
    std::string title;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        title = s->windowTitle().toStdString();
        for (int p = 0; p < s->GetPageCount(); ++p) {
            auto* page = dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(p));
            for (QComboBox* c : page->findChildren<QComboBox*>())
                firsts.push_back(c->currentText().toStdString());
            for (QLineEdit* e : page->findChildren<QLineEdit*>())
                EXPECT_TRUE(e->text().isEmpty()) << e->text().toStdString();
        }
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoFLASTest(), 1);
    EXPECT_NE(title.find("123"), std::string::npos) << title;
    for (const char* item : {"0    Use inlet T(Par1) & P(Par2); calculate V/F & Heat", "Off",
                             "Horizontal pressure vessel", "Ellipsoidal", "Carbon steel"})
        EXPECT_NE(std::find(firsts.begin(), firsts.end(), item), firsts.end()) << item;

    // A zeroed record comes back as zeros.
    Record zero(80, 0);
    EXPECT_EQ(openSheet("FLAS", zero, 1, 0, [](vq4::BaseSheet* s) { s->OnCommand(vq4::IdOK4); }),
              1);
    EXPECT_EQ(zero, Record(80, 0));

    // An unknown keyword: the engine's message, result 0, nothing written.
    Record r = flashRecord();
    EXPECT_EQ(vq4::Do_SS_Form("FLASH", r.data(), 1, 0), 0);
    ASSERT_FALSE(host().boxes().empty());
    EXPECT_EQ(host().boxes().back().text, "Missing DoSSForm Name: FLASH");
    EXPECT_EQ(r, flashRecord());
}

TEST_F(GenDialogs, TheDistillationReportOptionsDialog)
{
    // Flags of any non-zero value are checked and come back as 1; a list value with no item
    // shows nothing and comes back as 65535 (no selection in 16 bits).
    Record r = {0xFF, 0, 7, 1, 9, 0};
    std::string title;
    std::vector<bool> checked;
    std::string list = "?";
    vq4::test::onDialog<vq4::DSRPDlg>([&](vq4::DSRPDlg* d) {
        title = d->windowTitle().toStdString();
        for (int id = 6960; id <= 6963; ++id)
            checked.push_back(d->itemAs<QAbstractButton>(id)->isChecked());
        list = d->itemAs<QComboBox>(6964)->currentText().toStdString();
        EXPECT_TRUE(vq4::test::savePicture(d, "dlggen4_DSRP"));
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(vq4::Do_SS_Form("DSRP", r.data(), 0, 0), 1);
    EXPECT_EQ(title, " Distillation Options ") << "unit 0 keeps the template's caption";
    EXPECT_EQ(checked, (std::vector<bool> {true, false, true, true}));
    EXPECT_EQ(list, "");
    EXPECT_EQ(r, (Record {1, 0, 1, 1, 0xFF, 0xFF}));

    // Mole fraction (3) is shown and kept; the test entry titles the dialog for unit 123.
    Record m = {0, 0, 0, 0, 3, 0};
    vq4::test::onDialog<vq4::DSRPDlg>([&](vq4::DSRPDlg* d) {
        list = d->itemAs<QComboBox>(6964)->currentText().toStdString();
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(vq4::Do_SS_Form("DSRP", m.data(), 0, 0), 1);
    EXPECT_EQ(list, "Mole fraction");
    EXPECT_EQ(m, (Record {0, 0, 0, 0, 3, 0}));
    vq4::test::onDialog<vq4::DSRPDlg>([&](vq4::DSRPDlg* d) {
        title = d->windowTitle().toStdString();
        list = d->itemAs<QComboBox>(6964)->currentText().toStdString();
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoDSRPTest(), 1);
    EXPECT_EQ(title, "Unit: 123 -  Distillation Options ");
    EXPECT_EQ(list, "No tray compositions");

    // View mode: no OK, Close instead of Cancel, result 0 and every byte kept.
    Record v = {1, 1, 0, 0, 2, 0};
    const Record before = v;
    bool okHidden = false;
    std::string close;
    vq4::test::onDialog<vq4::DSRPDlg>([&](vq4::DSRPDlg* d) {
        okHidden = d->item(vq4::IdOK4) == nullptr || d->item(vq4::IdOK4)->isHidden();
        close = d->itemText(vq4::IdCancel4);
        d->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(vq4::Do_SS_Form("DSRP", v.data(), 4, 1), 0);
    EXPECT_TRUE(okHidden);
    EXPECT_EQ(close, "&Close");
    EXPECT_EQ(v, before);
}
