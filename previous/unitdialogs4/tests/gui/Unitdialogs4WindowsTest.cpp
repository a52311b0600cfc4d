// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's unit-profile commands and unit dialogs on the offscreen display,
/// run on a job of the previous generation with profiles stored at chosen levels, each dialog
/// driven by its commands and saved as a picture that must not be blank.
#include "basekit/NkObArray.h"
#include "basekit/NkVQDirArray.h"
#include "basekit/ProductDirs.h"
#include "platform/Files.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/gui/PostedMessage4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/unitdialogs4/ProfileLists4.h"
#include "previous/unitdialogs4/gui/UnitDialogs4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"
#include "units/gui/NkEUDialog.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using vq4::test::app;
using vq4::test::onDialog;
using vq4::test::savePicture;
using vq4::test::View;

namespace {

/// The messages a window received.
std::vector<unsigned> received(const View& window)
{
    // Keeps the message numbers in the order the window stored them, so a test compares order as
    // well as content; the second half of each pair is dropped.
    std::vector<unsigned> out;
    for (const auto& m : window.messages)
        out.push_back(m.first);
    return out;
}

// One string per row, tab included: a profile with a level mark reads "MINE\t<W>", a system
// profile just "SI".
std::vector<std::string> lines(const QListWidget* list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(list->item(i)->text().toStdString());
    return out;
}

// Lets a test compare a table file before and after a command, byte for byte; the result of the
// read itself is not checked.
std::string bytesOf(const std::string& path)
{
    std::string bytes;
    tav::readFile(path, bytes);
    return bytes;
}

// The fixture gives each test its own job, work and system folders, and drives modal dialogs
// through handlers queued before the command that opens them. The job's profile is reached through
// free functions rather than held here, so it has to be dropped between tests.
class PreviousUnitDialogs : public PreviousHome
{
protected:
    void SetUp() override
    {
        // Comes first because Qt widgets need the application object to exist before they are
        // built.
        app();
        useProfile();
        useJob();
        useSystemFolder();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        // The job profile is shared state: without this the next test would start with the units
        // this one left behind.
        vq4::DeleteJobEUProfile();
    }

    /// The table file of a level.
    static std::string levelFile(int level)
    {
        // Asks the product's own directory list for the path, so that the tests write where the
        // commands read. A level that the list does not hold gives an empty path.
        const NkVQDirArray levels(vq4::GetEUPFileName(), nullptr, GetJobPathPrefix(),
                                  GetWorkPathPrefix(), vq4::GetPoolPathPrefix(),
                                  vq4::GetSystemPathPrefix());
        for (int i = 0; i < levels.GetSize(); ++i)
            if (levels.GetDir(i)->level == level)
                return levels.GetDir(i)->path;
        return std::string();
    }

    /// Stores profiles (name, pressure option) at a level.
    static void storeLevel(int level, const std::vector<std::pair<std::string, int>>& profiles)
    {
        NkObArray table;
        for (const auto& [name, pressure] : profiles) {
            // Just the pressure option is set, so a profile stored here has no item for the other
            // quantities; the tests that count change messages rely on that.
            auto* p = new vq4::NkEUProfile(name, nullptr);
            p->SetCurOpt(vq4::EUI_PRESSURE, pressure);
            table.Add(p);
        }
        // A fatal assertion leaves this helper alone, not the calling test, which goes on after a
        // failed store.
        ASSERT_EQ(table.Store(levelFile(level)), 1);
    }

    std::string lastBox() const
    {
        // The empty case is answered separately because back() on an empty vector is undefined; a
        // test that expected a box then fails on the text instead of crashing.
        const auto& boxes = tav::headlessHost().boxes();
        return boxes.empty() ? std::string() : boxes.back().text;
    }

    tav::test::ModalWatchdog m_watchdog;
};

} // namespace

TEST(PreviousProfileLists, QuantitiesLinesAndChangedUnits)
{
    EXPECT_EQ(vq4::ProfileEditQuantities().size(), 31u);
    // Asserted rather than expected, since front() and back() below need a list that is not empty.
    ASSERT_EQ(vq4::ConverterMenuQuantities().size(), 29u);
    EXPECT_EQ(vq4::ConverterMenuQuantities().front(), 18);
    EXPECT_EQ(vq4::ConverterMenuQuantities().back(), 56);

    vq4::NkEUProfile work("Plant", nullptr);
    // The mark follows the authority: 3 gives <W>, 1 gives <c>, and 6, the system level, gives the
    // bare name without a tab.
    work.SetAuthority(3);
    EXPECT_EQ(vq4::ProfileListLine(work), "Plant\t<W>");
    work.SetAuthority(1);
    EXPECT_EQ(vq4::ProfileListLine(work), "Plant\t<c>");
    work.SetAuthority(6);
    EXPECT_EQ(vq4::ProfileListLine(work), "Plant");

    // Only the pressure differs: 42001 + 20. An item the previous profile lacks counts as changed,
    // one that only the previous profile has does not.
    vq4::NkEUProfile before("A", nullptr);
    // The temperature is equal in both profiles, the pressure goes from 0 to 3, and the length
    // exists here alone, which covers the equal, changed and dropped cases in one comparison.
    before.SetCurOpt(vq4::EUI_TEMPERATURE, 1);
    before.SetCurOpt(vq4::EUI_PRESSURE, 0);
    before.SetCurOpt(vq4::EUI_LENGTH, 2);
    vq4::NkEUProfile after("B", nullptr);
    after.SetCurOpt(vq4::EUI_TEMPERATURE, 1);
    after.SetCurOpt(vq4::EUI_PRESSURE, 3);
    EXPECT_EQ(vq4::ChangedQuantityMessages(after, before), (std::vector<unsigned> {42021}));
    // The time is quantity 5, so its message is 42001 + 5 = 42006. It is expected ahead of the
    // pressure's 42021 although it was set later.
    after.SetCurOpt(vq4::EUI_TIME, 1);
    EXPECT_EQ(vq4::ChangedQuantityMessages(after, before), (std::vector<unsigned> {42006, 42021}));
}

TEST_F(PreviousUnitDialogs, EditingNeedsAnEditableProfile)
{
    // Authority 3 with profiles only at the pool (4, 5) and system (6) levels.
    storeLevel(4, {{"POOLUSER", 1}});
    // Together with the pool user's level this leaves profiles in the list but none that authority
    // 3 may change, so the refusal is about rights and not about an empty table.
    storeLevel(5, {{"POOL", 2}});
    storeLevel(6, {{"SI", 9}});
    // The host keeps its boxes in a growing list, so the test counts from here: one more box for
    // each refused command. No dialog handler is queued, as none is to open.
    const size_t before = tav::headlessHost().boxes().size();
    vq4::EditEUP();
    EXPECT_EQ(tav::headlessHost().boxes().size(), before + 1);
    EXPECT_EQ(lastBox(), "No available Engineering Unit Profiles for this operation");
    vq4::DeleteEUP();
    EXPECT_EQ(tav::headlessHost().boxes().size(), before + 2);
    EXPECT_EQ(lastBox(), "No available Engineering Unit Profiles for this operation");
}

TEST_F(PreviousUnitDialogs, CopyOfASystemProfileLandsInTheUsersFile)
{
    storeLevel(4, {{"POOLUSER", 1}});
    storeLevel(6, {{"SI", 9}});
    // Taken before the command, to prove afterwards that copying a system profile leaves the
    // system's file untouched.
    const std::string system = bytesOf(levelFile(6));
    const std::string user = levelFile(3);
    ASSERT_EQ(user, m_work + "/NkEUP.UF");
    // The user's file must not exist yet, so that the check after the command shows that the copy
    // created it.
    ASSERT_FALSE(tav::fileExists(user));

    // The handler is queued before CopyEUP because that call blocks in the modal dialog. The
    // handler for the second dialog is queued inside the first, before the 998 that lets the
    // command go on to it.
    onDialog<vq4::ProfileSelectDialog>([](vq4::ProfileSelectDialog* select) {
        auto* list = select->itemAs<QListWidget>(vq4::ProfileSelectDialog::IdList);
        EXPECT_EQ(select->windowTitle().toStdString(), "Create New Profile from ...");
        EXPECT_EQ(lines(list), (std::vector<std::string> {"POOLUSER\t<M>", "SI"}));
        EXPECT_TRUE(savePicture(select, "unitdialogs4-select"));
        // Row 1 is SI, the system's profile, which authority 3 may copy but not change.
        list->setCurrentRow(1);
        onDialog<vq4::ProfileEditDialog>([](vq4::ProfileEditDialog* edit) {
            EXPECT_EQ(edit->windowTitle().toStdString(), "Edit New Units Profile");
            EXPECT_EQ(edit->itemText(vq4::ProfileEditDialog::IdName), "SI");
            auto* quantities = edit->itemAs<QListWidget>(vq4::ProfileEditDialog::IdList);
            EXPECT_EQ(quantities->count(), 31);
            EXPECT_TRUE(savePicture(edit, "unitdialogs4-edit"));
            // The new name tells the copy from its source: both SI and MINE are looked up
            // afterwards.
            edit->setItemText(vq4::ProfileEditDialog::IdName, "MINE");
            edit->OnCommand(998);
        });
        select->OnCommand(998);
    });
    vq4::CopyEUP();

    EXPECT_TRUE(tav::fileExists(user));
    EXPECT_EQ(bytesOf(levelFile(6)), system);
    // A table built after the command, so the profiles come from what was stored. MINE must have
    // authority 3 and still carry SI's pressure option 9.
    vq4::NkEUPTable table;
    const vq4::NkEUProfile* mine = table.FindEUProfile("MINE");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->GetAuthority(), 3);
    EXPECT_EQ(mine->GetCurOpt(vq4::EUI_PRESSURE), 9);
    ASSERT_NE(table.FindEUProfile("SI"), nullptr);
    EXPECT_EQ(table.FindEUProfile("SI")->GetAuthority(), 6);
}

TEST_F(PreviousUnitDialogs, EditingThePressureOfTheJobPostsOneMessage)
{
    vq4::LoadJobEUProfile();
    // Sets a known start: option 0 makes the row read "psia", and choosing option 3 later is a
    // real change.
    vq4::SetCurEUOpt(vq4::EUI_PRESSURE, 0);
    View window;
    onDialog<vq4::ProfileEditDialog>([](vq4::ProfileEditDialog* edit) {
        EXPECT_EQ(edit->windowTitle().toStdString(), "Current Engineering Units Profile");
        auto* list = edit->itemAs<QListWidget>(vq4::ProfileEditDialog::IdList);
        ASSERT_EQ(list->item(1)->text().toStdString(), "Pressure\tpsia");
        // Queued before the double-click, since the options dialog opens inside the emitted signal
        // and blocks there.
        onDialog<vq4::NkEUOpts>([](vq4::NkEUOpts* options) {
            auto* labels = options->itemAs<QListWidget>(vq4::NkEUOpts::IdList);
            EXPECT_EQ(options->windowTitle().toStdString(), "Pressure");
            ASSERT_EQ(labels->count(), 15);
            EXPECT_EQ(labels->item(0)->text().toStdString(), "psia");
            EXPECT_EQ(labels->item(14)->text().toStdString(), "mbar");
            EXPECT_EQ(labels->currentRow(), 0); // the job's option
            EXPECT_TRUE(savePicture(options, "unitdialogs4-options"));
            labels->setCurrentRow(3);
            options->OnCommand(998);
        });
        list->setCurrentRow(1);
        // The signal returns after the options dialog has closed, so the next lines already see
        // the rewritten row and the kept selection.
        emit list->itemDoubleClicked(list->item(1));
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(list->item(1)->text().toStdString(),
                  "Pressure\t" + std::string(vq4::GetEUTableEntry(vq4::EUI_PRESSURE)->labelOf(3)));
        edit->OnCommand(998);
    });
    vq4::EditCurrentEU(&window);
    // The change messages are posted, not sent, so the window has none of them until the event
    // loop runs.
    QApplication::processEvents();
    EXPECT_EQ(received(window), (std::vector<unsigned> {42021}));
    EXPECT_EQ(vq4::GetCurEUOpt(vq4::EUI_PRESSURE), 3);
    // Stored: the job's profile read again has the new pressure unit.
    vq4::DeleteJobEUProfile();
    vq4::LoadJobEUProfile();
    EXPECT_EQ(vq4::GetCurEUOpt(vq4::EUI_PRESSURE), 3);

    // Cancel changes nothing and posts nothing.
    window.messages.clear();
    onDialog<vq4::ProfileEditDialog>([](vq4::ProfileEditDialog* edit) { edit->OnCommand(999); });
    vq4::EditCurrentEU(&window);
    QApplication::processEvents();
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(PreviousUnitDialogs, ConverterMenuOpensRhoV2At100)
{
    vq4::LoadJobEUProfile();
    onDialog<vq4::ConverterMenuDialog>([](vq4::ConverterMenuDialog* menu) {
        auto* list = menu->itemAs<QListWidget>(vq4::ConverterMenuDialog::IdList);
        ASSERT_EQ(list->count(), 29);
        EXPECT_EQ(list->item(0)->text().toStdString(), "Temperature");
        EXPECT_EQ(list->item(28)->text().toStdString(), "RhoV2");
        EXPECT_TRUE(savePicture(menu, "unitdialogs4-convertermenu"));
        onDialog<NkEUDialog>([](NkEUDialog* sheet) {
            EXPECT_EQ(sheet->windowTitle().toStdString(), "RhoV2");
            // The quantity has two options, 0 and 1, so 1 - current is the other one. The test
            // thus holds whichever unit the job starts with.
            const int current = vq4::GetCurEUOpt(vq4::EUI_RHO_V2);
            auto* seeded =
                qobject_cast<QLineEdit*>(sheet->GetDlgItem(NkEUDialog::IdFirstOption + current));
            ASSERT_NE(seeded, nullptr);
            EXPECT_EQ(seeded->text().toStdString(), "100");
            // 100 lb/ft-sec2 is 100 x 0.45359237 / 0.3048 = 148.816 kg/m-sec2.
            auto* other = qobject_cast<QLineEdit*>(
                sheet->GetDlgItem(NkEUDialog::IdFirstOption + 1 - current));
            ASSERT_NE(other, nullptr);
            // With option 0 seeded the other field shows 100 x 1.488163944 = 148.816; with option
            // 1 seeded it shows 100 / 1.488163944 = 67.197.
            EXPECT_NEAR(other->text().toDouble(), current == 0 ? 148.816 : 67.197, 0.001);
            EXPECT_EQ(sheet->GetDlgItem(NkEUDialog::IdFirstOption + 2), nullptr); // two units
            EXPECT_TRUE(savePicture(sheet, "unitdialogs4-converter"));
            sheet->EndDialog(2);
        });
        list->setCurrentRow(28);
        emit list->itemDoubleClicked(list->item(28));
        menu->EndDialog(2);
    });
    vq4::UnitkitConverter();
}

TEST_F(PreviousUnitDialogs, StreamUnitsAndTheReportFlowUnit)
{
    vq4::LoadJobEUProfile();
    // Component flow in kg (option 4), stream time in h (option 0).
    vq4::SetCurEUOpt(vq4::EUI_COMPONENT_FLOW, 4);
    // Component flow option 4 is an amount, so the total flow follows it: that is why the third
    // row also reads "kg/h" whatever total-flow option the job holds.
    vq4::SetCurEUOpt(vq4::EUI_STREAM_TIME, 0);
    onDialog<vq4::StreamUnitsDialog>([this](vq4::StreamUnitsDialog* dlg) {
        auto* list = dlg->itemAs<QListWidget>(vq4::StreamUnitsDialog::IdList);
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text().toStdString(), "Stream Time Units\th");
        EXPECT_EQ(list->item(1)->text().toStdString(), "Component Flow\tkg/h");
        EXPECT_EQ(list->item(2)->text().toStdString(), "Total Flow\tkg/h");
        EXPECT_TRUE(savePicture(dlg, "unitdialogs4-streamunits"));
        // Total flow while the component flow is extensive: message 42934, nothing opens.
        list->setCurrentRow(2);
        emit list->itemDoubleClicked(list->item(2));
        // rfind with position 0 returns 0 just when the text begins with the words, so this is a
        // test of the beginning of the message.
        EXPECT_EQ(lastBox().rfind("You must change your Component Flow", 0), 0u);
        // The stream time in min changes the flow labels at once.
        onDialog<vq4::NkEUOpts>([](vq4::NkEUOpts* options) {
            options->itemAs<QListWidget>(vq4::NkEUOpts::IdList)->setCurrentRow(1);
            options->OnCommand(998);
        });
        list->setCurrentRow(0);
        emit list->itemDoubleClicked(list->item(0));
        EXPECT_EQ(list->item(0)->text().toStdString(), "Stream Time Units\tmin");
        EXPECT_EQ(list->item(1)->text().toStdString(), "Component Flow\tkg/min");
        dlg->OnCommand(999);
    });
    vq4::EditStreamEU();
    // Cancel: the job's stream time is back at h.
    EXPECT_EQ(vq4::GetCurEUOpt(vq4::EUI_STREAM_TIME), 0);

    onDialog<vq4::NkEUOpts>([](vq4::NkEUOpts* options) {
        auto* list = options->itemAs<QListWidget>(vq4::NkEUOpts::IdList);
        ASSERT_EQ(list->count(), 20);
        EXPECT_EQ(list->item(0)->text().toStdString(), "lbmol/h");
        EXPECT_EQ(list->item(19)->text().toStdString(), "std vapor vol ppm");
        // Row 13 is "mass %". The first six options carry the stream time, as in "lbmol/h", while
        // the fractions, percents and ppm have none.
        list->setCurrentRow(13);
        options->OnCommand(998);
    });
    vq4::EditViewFlowUnits();
    EXPECT_EQ(vq4::GetCurEUOpt(vq4::EUI_REPORT_FLOW), 13);
}

TEST_F(PreviousUnitDialogs, DeleteChooseAndResetProfiles)
{
    storeLevel(3, {{"MINE", 4}});
    storeLevel(6, {{"SI", 9}, {"US", 0}});
    vq4::LoadJobEUProfile();

    // No to the delete question deletes nothing; Yes deletes.
    for (const tav::MsgAnswer answer : {tav::IdNo, tav::IdYes}) {
        onDialog<vq4::ProfileSelectDialog>([](vq4::ProfileSelectDialog* select) {
            auto* list = select->itemAs<QListWidget>(vq4::ProfileSelectDialog::IdList);
            // SI and US are stored too but are not offered, because authority 3 may not delete the
            // system's profiles.
            EXPECT_EQ(lines(list), (std::vector<std::string> {"MINE\t<W>"}));
            select->OnCommand(998);
        });
        // The answer has to wait in the host before the command runs, since the question is asked
        // inside DeleteEUP.
        host().queueAnswer(answer);
        vq4::DeleteEUP();
        EXPECT_EQ(lastBox(), "Confirm your wish to DELETE\r\nthe --> Engineering Units "
                             "Profile\r\nnamed --> MINE");
        vq4::NkEUPTable table;
        // One line covers both rounds: after No the profile must still be found, after Yes it must
        // be gone.
        EXPECT_EQ(table.FindEUProfile("MINE") != nullptr, answer == tav::IdNo);
    }

    // A default name that no profile has preselects the first line.
    vq4::SetDefEUPName("NONE");
    onDialog<vq4::ProfileSelectDialog>([](vq4::ProfileSelectDialog* select) {
        auto* list = select->itemAs<QListWidget>(vq4::ProfileSelectDialog::IdList);
        EXPECT_EQ(list->currentRow(), 0);
        list->setCurrentRow(1);
        select->OnCommand(998);
    });
    vq4::NewJobEUP();
    EXPECT_EQ(vq4::GetDefEUPName(), "US");

    // Reset to SI: the job's pressure takes SI's option 9 and the window hears of it.
    View window;
    // Option 0 differs from SI's 9, so the reset has a change to report. The stored SI has no
    // other items, and items that just the old profile holds are not reported, hence the single
    // message.
    vq4::SetCurEUOpt(vq4::EUI_PRESSURE, 0);
    onDialog<vq4::ProfileSelectDialog>([](vq4::ProfileSelectDialog* select) {
        auto* list = select->itemAs<QListWidget>(vq4::ProfileSelectDialog::IdList);
        list->setCurrentRow(0);
        select->OnCommand(998);
    });
    vq4::ResetEUP(&window);
    QApplication::processEvents();
    EXPECT_EQ(vq4::GetCurEUOpt(vq4::EUI_PRESSURE), 9);
    EXPECT_EQ(vq4::GetEUProfile()->GetProfileName(), "SI");
    EXPECT_EQ(received(window), (std::vector<unsigned> {42021}));

    // A combo bound to a name no profile has selects nothing and then empties the name.
    std::string bound = "NONE";
    vq4::EUProfileComboBox combo(bound);
    combo.InitContents();
    EXPECT_EQ(combo.count(), 2);
    combo.SetCurSel(0);
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(bound, "");
    bound = "US";
    combo.SetCurSel(0);
    // The argument 0 above is ignored: the text "US" finds row 1, after SI in row 0.
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(bound, "US");
}
