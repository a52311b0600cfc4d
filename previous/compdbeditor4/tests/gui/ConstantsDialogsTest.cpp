// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The constants sheet, the minimum-data dialog and the library correlation sheet driven through
/// their own controls on a user copy of n-hexane: a table of what each edit accepts and what OK
/// stores (read back through the database), Cancel and read-only components storing nothing,
/// the temperatures of the correlation sheet in K, and a picture of every dialog and page.
#include "basekit/Nkw.h"
#include "previous/compdbeditor4/ConstantsEditor.h"
#include "previous/compdbeditor4/DataCommands4.h"
#include "previous/compdbeditor4/gui/ConstantsSheet4.h"
#include "previous/compdbeditor4/gui/DipprSheet4.h"
#include "previous/compdbeditor4/gui/EditorFormWindow.h"
#include "previous/compdbeditor4/tests/EosConstantsFixture.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

class ConstantsDialogsTest : public vq4::test::EosConstants
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        EosConstants::SetUp();
        vq4::InstallEditorFormWindow();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        vq4::EditorFormRunner() = nullptr;
        vq4::EditorComponentPicker() = nullptr;
        vq4::EditorItemPicker() = nullptr;
        EosConstants::TearDown();
    }
    std::unique_ptr<NkCOMPDBArray> stored(unsigned id) const
    {
        return std::unique_ptr<NkCOMPDBArray>(GetCOMPDB()->LoadPPData(id));
    }
    tav::test::ModalWatchdog m_watchdog {30000};
};

QLineEdit* lineEdit(QWidget* d, unsigned id)
{
    auto* r = dynamic_cast<tav::res::ResourceDialog*>(d);
    return r ? r->itemAs<QLineEdit>(int(id)) : nullptr;
}

/// Presses OK; true when the dialog closed, else (the text refused) Cancel closes it.
template <class Window>
bool pressOk(Window* d)
{
    QPointer<Window> alive(d);
    d->OnCommand(vq4::IdOK4);
    QApplication::processEvents();
    const bool closed = !alive || !alive->isVisible();
    if (!closed)
        alive->OnCommand(vq4::IdCancel4);
    return closed;
}

bool okShown(vq4::BaseDlg* d)
{
    auto* ok = d->itemAs<QPushButton>(vq4::IdOK4);
    return ok && !ok->isHidden();
}

bool okShown(vq4::BaseSheet* s)
{
    return s->okButton() && !s->okButton()->isHidden();
}

int fahrenheitOption()
{
    for (int option = 0; option < 40; ++option) {
        const char* s = vq4::GetEUString(vq4::EUI_TEMPERATURE, option);
        if (s && std::strcmp(s, "F") == 0)
            return option;
    }
    return -1;
}

} // namespace

// What the edits accept and what OK stores. Temperatures are typed in F (the job's unit) and
// stored in R: 100 F = 559.67 R. The acentric factor may be negative on the sheet but not in the
// minimum-data form; an empty or zero molecular weight leaves neither.
TEST_F(ConstantsDialogsTest, EditRulesAndWhatOkStores)
{
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, fahrenheitOption());
    struct Case
    {
        const char* what;
        bool sheet;
        int page;
        unsigned control;
        const char* text;
        bool accepted;
        unsigned property; ///< read back when accepted
        double value;      ///< its stored value; negative -1e30 for "absent"
        const char* refusal;
    };
    const double absent = -1e30;
    const Case cases[] = {
        {"negative acentric factor in the minimum data", false, 0, 1154, "-0.2", false, 0, 0,
         "3.40282e+38"},
        {"empty molecular weight in the minimum data", false, 0, 1143, "", false, 0, 0,
         "greater than zero"},
        {"zero molecular weight on the sheet", true, 0, 1143, "0", false, 0, 0,
         "greater than zero"},
        {"critical temperature cleared", true, 0, 1144, "", true, 2, absent, ""},
        {"critical temperature in F", false, 0, 1144, "100", true, 2, 559.67, ""},
        {"critical temperature past 10000 R", true, 0, 1144, "10000", false, 0, 0, "range"},
        {"specific gravity typed", false, 0, 1156, "0.7", true, 41, 0.7, ""},
        {"ESD site count", true, 2, 1842, "3", true, 184, 3, ""},
        {"SAFT energy in F", true, 2, 1850, "-200", true, 193, 259.67, ""},
        {"further constant negative", true, 3, 1787, "-1", false, 0, 0, "range"},
        {"further constant 207", true, 3, 1787, "2.5", true, 207, 2.5, ""},
        // Last: the minimum-data form would refuse the stored negative value from now on.
        {"negative acentric factor on the sheet", true, 0, 1154, "-0.2", true, 16, -0.2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_host.clear();
        m_host.setFallbackAnswer(tav::IdOk);
        std::unique_ptr<NkCOMPDBArray> before = stored(m_copy);
        bool closed = false;
        if (c.sheet) {
            vq4::test::onDialog<vq4::PPConstantsSheet>([&](vq4::PPConstantsSheet* s) {
                s->SetActivePage(c.page);
                QApplication::processEvents();
                QLineEdit* e = lineEdit(s->GetPage(c.page), c.control);
                ASSERT_NE(e, nullptr);
                e->setText(c.text);
                closed = pressOk(s);
            });
            vq4::EditPPConstants(m_copy);
        } else {
            vq4::test::onDialog<vq4::MinDataDlg>([&](vq4::MinDataDlg* d) {
                QLineEdit* e = lineEdit(d, c.control);
                ASSERT_NE(e, nullptr);
                e->setText(c.text);
                closed = pressOk(d);
            });
            vq4::EditPPMinimumData(m_copy);
        }
        EXPECT_EQ(closed, c.accepted);
        std::unique_ptr<NkCOMPDBArray> after = stored(m_copy);
        ASSERT_NE(after, nullptr);
        if (!c.accepted) {
            EXPECT_TRUE(*after == *before) << "a refused form stored its texts";
            bool told = false;
            for (const auto& box : m_host.boxes())
                told = told || box.text.find(c.refusal) != std::string::npos;
            EXPECT_TRUE(told) << "no message naming " << c.refusal;
            continue;
        }
        const NkData* item = after->GetData(c.property, 1);
        if (c.value == absent) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        if (c.property == 184) {
            const auto* word = dynamic_cast<const Nkw*>(item);
            ASSERT_NE(word, nullptr) << "a site count stored as a float";
            EXPECT_EQ(word->GetValue(), 3);
            continue;
        }
        double value = 0.0;
        ASSERT_EQ(after->UnloadFloatData(value, c.property), 1);
        EXPECT_NEAR(value, c.value, 1e-4 * (1.0 + std::abs(c.value)));
    }
}

// Cancel stores nothing whatever was typed; a system component (read-only) opens without OK
// on every form, its pages read-only.
TEST_F(ConstantsDialogsTest, CancelAndReadOnlyStoreNothing)
{
    std::unique_ptr<NkCOMPDBArray> before = stored(m_copy);
    vq4::test::onDialog<vq4::MinDataDlg>([](vq4::MinDataDlg* d) {
        lineEdit(d, 1143)->setText("12");
        lineEdit(d, 1342)->setText("1");
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPMinimumData(m_copy);
    vq4::test::onDialog<vq4::DipprDataSheetWindow>([](vq4::DipprDataSheetWindow* s) {
        lineEdit(s->GetPage(0), 1191)->setText("9");
        s->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPDipprData(m_copy);
    EXPECT_TRUE(*stored(m_copy) == *before);

    std::unique_ptr<NkCOMPDBArray> system = stored(m_hexane);
    bool sheetOk = true, minOk = true, dipprOk = true, pageEditable = true;
    vq4::test::onDialog<vq4::PPConstantsSheet>([&](vq4::PPConstantsSheet* s) {
        sheetOk = okShown(s);
        QLineEdit* e = lineEdit(s->GetPage(0), 1143);
        pageEditable = e && !e->isReadOnly();
        s->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPConstants(m_hexane);
    vq4::test::onDialog<vq4::MinDataDlg>([&](vq4::MinDataDlg* d) {
        minOk = okShown(d);
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPMinimumData(m_hexane);
    vq4::test::onDialog<vq4::DipprDataSheetWindow>([&](vq4::DipprDataSheetWindow* s) {
        dipprOk = okShown(s);
        s->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPDipprData(m_hexane);
    EXPECT_FALSE(sheetOk);
    EXPECT_FALSE(minOk);
    EXPECT_FALSE(dipprOk);
    EXPECT_FALSE(pageEditable);
    EXPECT_TRUE(*stored(m_hexane) == *system);
}

// The correlation sheet: five pages of the correlations in their groups; the stored vapour
// pressure's lowest temperature shown in K to a user of F, and a coefficient typed over stored
// with OK; a set without its equation number shows the density page's default.
TEST_F(ConstantsDialogsTest, CorrelationSheetInKelvin)
{
    const int fahrenheit = fahrenheitOption();
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, fahrenheit);
    std::string stored67[10];
    ASSERT_TRUE(stored(m_copy)->UnloadDipprData(67, stored67));
    int pages = 0;
    std::string tminShown, eqShown;
    vq4::test::onDialog<vq4::DipprDataSheetWindow>([&](vq4::DipprDataSheetWindow* s) {
        pages = s->GetPageCount();
        s->SetActivePage(1);
        QApplication::processEvents();
        tminShown = lineEdit(s->GetPage(1), 1196)->text().trimmed().toStdString();
        eqShown = lineEdit(s->GetPage(1), 1200)->text().trimmed().toStdString();
        lineEdit(s->GetPage(1), 1202)->setText("-1234.5");
        s->OnCommand(vq4::IdOK4);
    });
    vq4::EditPPDipprData(m_copy);
    EXPECT_EQ(pages, 5);
    EXPECT_EQ(vq4::GetCurEUOpt(vq4::EUI_TEMPERATURE), fahrenheit);
    // Stored in K: shown as stored, not converted to F.
    EXPECT_NEAR(std::atof(tminShown.c_str()), std::atof(stored67[1].c_str()), 1e-3);
    EXPECT_EQ(std::atoi(eqShown.c_str()), std::atoi(stored67[0].c_str()));
    std::string after67[10];
    ASSERT_TRUE(stored(m_copy)->UnloadDipprData(67, after67));
    // Every other set is stored as it was, on the pages shown or not.
    std::unique_ptr<NkCOMPDBArray> beforeSets = stored(m_hexane), afterSets = stored(m_copy);
    for (unsigned property = 65; property <= 77; ++property) {
        if (property == 67 || property == 72)
            continue;
        std::string b[10], a[10];
        const bool had = beforeSets->UnloadDipprData(property, b);
        EXPECT_EQ(afterSets->UnloadDipprData(property, a), had) << property;
        for (int k = 0; had && k < 10; ++k)
            EXPECT_NEAR(std::atof(a[k].c_str()), std::atof(b[k].c_str()),
                        1e-5 * (1.0 + std::abs(std::atof(b[k].c_str()))))
                << property << " text " << k;
    }
    EXPECT_NEAR(std::atof(after67[6].c_str()), -1234.5, 1e-3);
    EXPECT_NEAR(std::atof(after67[1].c_str()), std::atof(stored67[1].c_str()), 1e-3);

    // The density page's defaults on a page whose texts are empty.
    vq4::DipprDensityPage page;
    page.SetAccessMode(2);
    page.m_groups[0].texts[5] = "";
    page.m_groups[1].texts[5] = "0";
    page.CreatePage();
    EXPECT_EQ(lineEdit(&page, 1190)->text().trimmed().toStdString(), "105");
    EXPECT_EQ(lineEdit(&page, 1180)->text().trimmed().toStdString(), "100");
}

// A picture of the minimum-data dialog, of each constants page and of each correlation page.
TEST_F(ConstantsDialogsTest, Pictures)
{
    bool drawn = false;
    vq4::test::onDialog<vq4::MinDataDlg>([&](vq4::MinDataDlg* d) {
        drawn = vq4::test::savePicture(d, "compdbeditor4-min-data");
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPMinimumData(m_copy);
    EXPECT_TRUE(drawn);
    int sheetPictures = 0;
    vq4::test::onDialog<vq4::PPConstantsSheet>([&](vq4::PPConstantsSheet* s) {
        for (int p = 0; p < 4; ++p) {
            s->SetActivePage(p);
            const std::string name = "compdbeditor4-constants-" + std::to_string(p + 1);
            sheetPictures += vq4::test::savePicture(s, name.c_str()) ? 1 : 0;
        }
        s->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPConstants(m_copy);
    EXPECT_EQ(sheetPictures, 4);
    int dipprPictures = 0;
    vq4::test::onDialog<vq4::DipprDataSheetWindow>([&](vq4::DipprDataSheetWindow* s) {
        for (int p = 0; p < 5; ++p) {
            s->SetActivePage(p);
            const std::string name = "compdbeditor4-dippr-" + std::to_string(p + 1);
            dipprPictures += vq4::test::savePicture(s, name.c_str()) ? 1 : 0;
        }
        s->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPDipprData(m_copy);
    EXPECT_EQ(dipprPictures, 5);
}
