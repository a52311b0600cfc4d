// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte, other thermodynamic data and synonyms dialogs through their own controls on
/// a user copy of n-hexane: what OK stores, read back through the database (a choice as a 16-bit
/// item, a choice left at none absent, the name held to 16 characters), a molecular weight that
/// is not above zero refused, Cancel and a read-only component storing nothing, and a picture of
/// each dialog; the database selection boxes (enabled while their database exists, other bits of
/// the word kept); the pair parameters of two user components (kept by the higher id).
#include "basekit/Nkw.h"
#include "compdb/ClassBits.h"
#include "previous/compdbeditor4/DataCommands4.h"
#include "previous/compdbeditor4/DatabaseAccess4.h"
#include "previous/compdbeditor4/PairParameters4.h"
#include "previous/compdbeditor4/gui/BIPDlg4.h"
#include "previous/compdbeditor4/gui/DataDialogs4.h"
#include "previous/compdbeditor4/gui/DatabaseAccessDlg4.h"
#include "previous/compdbeditor4/gui/EditorFormWindow.h"
#include "previous/compdbeditor4/tests/EosConstantsFixture.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

namespace {

// Each test registers a handler with onDialog before the Edit call that opens the form. The
// handler has to end the dialog with OK or Cancel, and the locals it captures by reference are
// checked once the Edit call has returned.
class DataDialogsTest : public vq4::test::EosConstants
{
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is built, so this comes ahead of
        // everything that could open a form.
        vq4::test::app();
        EosConstants::SetUp();
        vq4::InstallEditorFormWindow();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        // EditorFormRunner hands out a reference to shared state, so it is reset here and the form
        // window does not stay installed for tests of other fixtures.
        vq4::EditorFormRunner() = nullptr;
        EosConstants::TearDown();
    }
    // Takes ownership of the loaded record. Calls before and after an edit give two separate
    // objects, so == compares what the database held at each moment.
    std::unique_ptr<NkCOMPDBArray> stored(unsigned id) const
    {
        return std::unique_ptr<NkCOMPDBArray>(GetCOMPDB()->LoadPPData(id));
    }
    tav::test::ModalWatchdog m_watchdog {30000};
};

QLineEdit* dataEdit(vq4::BaseDlg* d, int id)
{
    return d->itemAs<QLineEdit>(id);
}

// isHidden tells whether the button itself was hidden, whatever the state of its parent, which
// isVisible would mix in. A dialog without the button counts as not showing OK.
bool dataOkShown(vq4::BaseDlg* d)
{
    auto* ok = d->itemAs<QPushButton>(vq4::IdOK4);
    return ok && !ok->isHidden();
}

} // namespace

TEST_F(DataDialogsTest, ElectrolyteData)
{
    // No molecular weight: refused with 43622, the dialog stays; Cancel then stores nothing.
    std::unique_ptr<NkCOMPDBArray> before = stored(m_copy);
    // Both flags start at the failing value, so a handler that never runs fails the test.
    bool stayed = false, anyChecked = true;
    vq4::test::onDialog<vq4::ElecDataDlg>([&](vq4::ElecDataDlg* d) {
        anyChecked = false;
        // Walks the whole range of choice buttons; an id that yields no radio button is skipped.
        for (int id = 1298; id <= 1306; ++id)
            if (auto* r = d->itemAs<QRadioButton>(id))
                anyChecked = anyChecked || r->isChecked();
        dataEdit(d, 1143)->setText("");
        // The pointer turns null if OK destroys the dialog, so the visibility check below never
        // touches a deleted object.
        QPointer<vq4::ElecDataDlg> alive(d);
        d->OnCommand(vq4::IdOK4);
        QApplication::processEvents();
        stayed = alive && alive->isVisible();
        // The refused dialog is still open, and Cancel ends it so that EditPPElecData can return.
        if (alive)
            alive->OnCommand(vq4::IdCancel4);
    });
    // Emptied before the edit so that the last box read below belongs to this refusal; the
    // fallback answer replies to it.
    m_host.clear();
    m_host.setFallbackAnswer(tav::IdOk);
    vq4::EditPPElecData(m_copy);
    EXPECT_FALSE(anyChecked) << "a choice shown for a component without one";
    EXPECT_TRUE(stayed);
    ASSERT_FALSE(m_host.boxes().empty());
    EXPECT_NE(m_host.boxes().back().text.find("greater than zero"), std::string::npos);
    EXPECT_TRUE(*stored(m_copy) == *before);

    // The second button of choice 53, a constant and a longer name.
    std::string nameShown;
    vq4::test::onDialog<vq4::ElecDataDlg>([&](vq4::ElecDataDlg* d) {
        // The text has 19 characters and the field keeps 16, which drops "MED". It is read back
        // before OK, so the limit is shown to act in the field and not just on storing.
        dataEdit(d, 1296)->setText("HEXANE COPY RENAMED");
        nameShown = dataEdit(d, 1296)->text().toStdString();
        dataEdit(d, 1297)->setText("1.5");
        d->itemAs<QRadioButton>(1299)->setChecked(true);
        d->OnCommand(vq4::IdOK4);
    });
    vq4::EditPPElecData(m_copy);
    EXPECT_EQ(nameShown, "HEXANE COPY RENA");
    EXPECT_EQ(GetCOMPDB()->GetCompName(m_copy), "HEXANE COPY RENA");
    std::unique_ptr<NkCOMPDBArray> after = stored(m_copy);
    // The cast gives null for an item of another type, so this checks the stored type as well as
    // the value. The second button is stored as 1, counting from zero.
    const auto* choice = dynamic_cast<const Nkw*>(after->GetData(53, 1));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->GetValue(), 1);
    // Choice 52 was left without a checked button, and OK must not create an item for it.
    EXPECT_EQ(after->GetData(52, 1), nullptr);
    double constant = 0.0;
    ASSERT_EQ(after->UnloadFloatData(constant, 54), 1);
    EXPECT_NEAR(constant, 1.5, 1e-6);

    // Shown again: the stored choice checked.
    bool shownAgain = false;
    vq4::test::onDialog<vq4::ElecDataDlg>([&](vq4::ElecDataDlg* d) {
        shownAgain = d->itemAs<QRadioButton>(1299)->isChecked();
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPElecData(m_copy);
    EXPECT_TRUE(shownAgain);
}

TEST_F(DataDialogsTest, OtherDataAndSynonyms)
{
    vq4::test::onDialog<vq4::OtherTDepDataDlg>([](vq4::OtherTDepDataDlg* d) {
        dataEdit(d, 1339)->setText("15.8366");
        dataEdit(d, 1340)->setText("2697.55");
        dataEdit(d, 1341)->setText("-48.78");
        d->OnCommand(vq4::IdOK4);
    });
    vq4::EditPPOtherTDepData(m_copy);
    std::unique_ptr<NkCOMPDBArray> after = stored(m_copy);
    std::string avp[3];
    ASSERT_TRUE(after->UnloadAvpData(97, avp));
    // The numbers pass through storage and come back as text, so they are compared within a
    // tolerance that grows with their size: 1e-4 for 15.8, 1e-2 for 2697.
    EXPECT_NEAR(std::atof(avp[0].c_str()), 15.8366, 1e-4);
    EXPECT_NEAR(std::atof(avp[1].c_str()), 2697.55, 1e-2);
    EXPECT_NEAR(std::atof(avp[2].c_str()), -48.78, 1e-3);

    vq4::test::onDialog<vq4::SynonymsDlg>([](vq4::SynonymsDlg* d) {
        dataEdit(d, 1362)->setText("N-HEXANE COPY");
        // 60 characters against the 48 expected back; the 13 characters of the first synonym must
        // come back whole.
        dataEdit(d, 1363)->setText(QString(60, QLatin1Char('X')));
        d->OnCommand(vq4::IdOK4);
    });
    vq4::EditPPSynonyms(m_copy);
    // Synonyms are loaded as a record of their own, apart from the one stored() reads, and this
    // pointer owns it.
    std::unique_ptr<NkCOMPDBArray> synonyms(GetCOMPDB()->LoadPPSynonyms(m_copy));
    ASSERT_NE(synonyms, nullptr);
    std::string texts[8];
    synonyms->UnloadSynonyms(m_copy, texts);
    EXPECT_EQ(texts[0], "N-HEXANE COPY");
    EXPECT_EQ(texts[1], std::string(48, 'X'));
}

// A system component: every dialog without OK; nothing changes.
TEST_F(DataDialogsTest, ReadOnlyComponent)
{
    std::unique_ptr<NkCOMPDBArray> before = stored(m_hexane);
    const std::string name = GetCOMPDB()->GetCompName(m_hexane);
    int withOk = 0;
    // One handler serves all three dialogs through their base class. It sends the OK command even
    // though the button should be missing, so the comparison below also covers a command that
    // arrives without it.
    const auto look = [&withOk](vq4::BaseDlg* d) {
        withOk += dataOkShown(d) ? 1 : 0;
        d->OnCommand(vq4::IdOK4);
        // Only the address is compared here, so d is not touched if OK has already closed the
        // dialog.
        if (QApplication::activeModalWidget() == d)
            d->OnCommand(vq4::IdCancel4);
    };
    vq4::test::onDialog<vq4::ElecDataDlg>(look);
    vq4::EditPPElecData(m_hexane);
    vq4::test::onDialog<vq4::OtherTDepDataDlg>(look);
    vq4::EditPPOtherTDepData(m_hexane);
    vq4::test::onDialog<vq4::SynonymsDlg>(look);
    vq4::EditPPSynonyms(m_hexane);
    EXPECT_EQ(withOk, 0);
    EXPECT_TRUE(*stored(m_hexane) == *before);
    EXPECT_EQ(GetCOMPDB()->GetCompName(m_hexane), name);
}

// The database selection: the boxes show the word's bits; the pool box can change only while
// the pool database exists (the user database holds the test's components); OK writes the
// boxes' bits and keeps the others; Cancel writes nothing.
TEST_F(DataDialogsTest, DatabaseSelection)
{
    // The access word outlives the dialog, so it is put back at the end of the test.
    const unsigned saved = GetAccessCOMPDB();
    ASSERT_TRUE(GetCOMPDB()->UserPPExists());
    const bool pool = GetCOMPDB()->PoolPPExists() != 0;
    // Starts with the pool bit 0x20 set, the system and user boxes clear, and 0x100 as a bit that
    // OK has to keep.
    SetAccessCOMPDB(0x100 | 0x20);
    // Each flag starts as the opposite of what is expected, poolEnabled included, so an unset flag
    // cannot pass.
    bool poolShown = false, systemShown = true, poolEnabled = !pool, userEnabled = false,
         systemEnabled = false;
    vq4::test::onDialog<vq4::DatabaseAccessDlg>([&](vq4::DatabaseAccessDlg* d) {
        auto* system = d->itemAs<QCheckBox>(1402);
        auto* poolBox = d->itemAs<QCheckBox>(1403);
        auto* user = d->itemAs<QCheckBox>(1404);
        poolShown = poolBox->isChecked();
        systemShown = system->isChecked();
        poolEnabled = poolBox->isEnabled();
        userEnabled = user->isEnabled();
        systemEnabled = system->isEnabled();
        system->setChecked(true);
        user->setChecked(true);
        // setChecked also works on a disabled box, so the test asks first and changes only what a
        // user could.
        if (poolBox->isEnabled())
            poolBox->setChecked(false);
        d->OnCommand(vq4::IdOK4);
    });
    vq4::EditCOMPDBAccess();
    EXPECT_TRUE(poolShown);
    EXPECT_FALSE(systemShown);
    EXPECT_EQ(poolEnabled, pool);
    EXPECT_TRUE(userEnabled);
    EXPECT_TRUE(systemEnabled);
    // From 0x120, ticking system and user adds 0x40 and 0x08. With a pool database its bit is
    // cleared, giving 0x148; without one the box cannot change and the result is 0x168.
    EXPECT_EQ(GetAccessCOMPDB(), 0x100u | 0x40u | 0x08u | (pool ? 0u : 0x20u));

    const unsigned before = GetAccessCOMPDB();
    vq4::test::onDialog<vq4::DatabaseAccessDlg>([](vq4::DatabaseAccessDlg* d) {
        d->itemAs<QCheckBox>(1402)->setChecked(false);
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditCOMPDBAccess();
    EXPECT_EQ(GetAccessCOMPDB(), before);
    SetAccessCOMPDB(saved);
}

// Pair parameters: picked in either order, the record is the higher id's; the Wilson values
// typed are stored, the other models stay empty; Cancel stores nothing; the dialog reopens
// where it was left.
TEST_F(DataDialogsTest, PairParameters)
{
    const unsigned second = copyOfHexane("HEXANE TWO", nullptr);
    // The checks below rely on this order: the second copy must own the record as the higher id.
    ASSERT_GT(second, m_copy);
    auto picks = std::make_shared<std::deque<unsigned>>();
    // Answers each request for a component from the queue. With {m_copy, second, 0, 0} the first
    // two calls return 1 and the third returns 0, as if nothing was picked; an empty queue also
    // returns 0 and leaves id alone. The shared pointer keeps the queue alive as long as the
    // picker.
    vq4::EditorComponentPicker() = [picks](unsigned, int, unsigned, unsigned& id) {
        if (picks->empty())
            return 0;
        id = picks->front();
        picks->pop_front();
        return id ? 1 : 0;
    };
    // Loads the higher id's record and asks it for the pair with m_copy. ASSERT_NE needs a
    // function returning void, so the texts go out through the pointer.
    const auto pairTexts = [&](std::string* texts) {
        std::unique_ptr<NkCOMPDBArray> set = stored(second);
        ASSERT_NE(set, nullptr);
        set->UnloadCompBIPData(m_copy, texts);
    };
    *picks = {m_copy, second, 0, 0};
    std::string ownerShown, otherShown;
    vq4::test::onDialog<vq4::BIPDlg>([&](vq4::BIPDlg* d) {
        ownerShown = dataEdit(d, int(vq4::PairOwnerIdControl))->text().toStdString();
        otherShown = dataEdit(d, int(vq4::PairOtherIdControl))->text().toStdString();
        dataEdit(d, 1399)->setText("0.5");
        dataEdit(d, 1400)->setText("-0.2");
        // A position set on purpose, looked for when the dialog opens again.
        d->move(100, 80);
        d->OnCommand(vq4::IdOK4);
    });
    vq4::EditPPCompBIPData();
    // The owner shown is the higher id although it was picked second; the next round picks the
    // pair the other way round.
    EXPECT_EQ(ownerShown, std::to_string(second));
    EXPECT_EQ(otherShown, std::to_string(m_copy));
    std::string texts[26];
    pairTexts(texts);
    EXPECT_EQ(texts[11], "0.5"); // Wilson
    EXPECT_EQ(texts[12], "-0.2");
    EXPECT_EQ(texts[0], "");  // no NRTL record
    EXPECT_EQ(texts[14], ""); // no ESD record

    *picks = {second, m_copy, 0, 0};
    std::string wilsonShown;
    QPoint where;
    vq4::test::onDialog<vq4::BIPDlg>([&](vq4::BIPDlg* d) {
        wilsonShown = dataEdit(d, 1399)->text().toStdString();
        where = d->pos();
        dataEdit(d, 1399)->setText("9");
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPCompBIPData();
    // The value typed in the first round appears after the reversed pick, so both orders reach the
    // same record.
    EXPECT_EQ(wilsonShown, "0.5");
    EXPECT_EQ(where, QPoint(100, 80));
    pairTexts(texts);
    EXPECT_EQ(texts[11], "0.5");
    // TearDown of this fixture resets only the form runner, so a test that sets the picker clears
    // it itself.
    vq4::EditorComponentPicker() = nullptr;
}

TEST_F(DataDialogsTest, Pictures)
{
    int drawn = 0;
    // Builds a handler for one picture name. The name is kept as a pointer, which is fine for the
    // string literals passed here, and every handler adds to the same count.
    const auto picture = [&drawn](const char* name) {
        return [&drawn, name](vq4::BaseDlg* d) {
            drawn += vq4::test::savePicture(d, name) ? 1 : 0;
            d->OnCommand(vq4::IdCancel4);
        };
    };
    vq4::test::onDialog<vq4::ElecDataDlg>(picture("compdbeditor4-electrolyte"));
    vq4::EditPPElecData(m_copy);
    vq4::test::onDialog<vq4::OtherTDepDataDlg>(picture("compdbeditor4-other-data"));
    vq4::EditPPOtherTDepData(m_copy);
    vq4::test::onDialog<vq4::SynonymsDlg>(picture("compdbeditor4-synonyms"));
    vq4::EditPPSynonyms(m_copy);
    vq4::test::onDialog<vq4::DatabaseAccessDlg>([&drawn](vq4::DatabaseAccessDlg* d) {
        drawn += vq4::test::savePicture(d, "compdbeditor4-database-access") ? 1 : 0;
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditCOMPDBAccess();
    // The pair dialog needs two user components, so a second copy is made just for its picture.
    const unsigned second = copyOfHexane("HEXANE TWO", nullptr);
    auto picks =
        std::make_shared<std::deque<unsigned>>(std::deque<unsigned> {m_copy, second, 0, 0});
    vq4::EditorComponentPicker() = [picks](unsigned, int, unsigned, unsigned& id) {
        if (picks->empty())
            return 0;
        id = picks->front();
        picks->pop_front();
        return id ? 1 : 0;
    };
    vq4::test::onDialog<vq4::BIPDlg>(picture("compdbeditor4-pair-parameters"));
    vq4::EditPPCompBIPData();
    vq4::EditorComponentPicker() = nullptr;
    // One for each dialog opened above; a picture that was not saved, or a handler that did not
    // run, leaves the count short.
    EXPECT_EQ(drawn, 5);
}
