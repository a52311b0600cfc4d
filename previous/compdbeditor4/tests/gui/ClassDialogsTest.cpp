// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The class forms through their own controls: the component form on a user copy of n-hexane
/// (its classes checked, no invert button, clear all and OK stored in the access record with
/// bits past the sixteen classes kept, Cancel and a read-only component storing nothing), the
/// restriction form (invert, the pickers' restriction replaced), the placement both share; the
/// formulae dialog (symbols in the element table's case as typed, 24 characters, what OK
/// stores); and a picture of each.
#include "compdb/ClassBits.h"
#include "compdb/NkPAccessRec.h"
#include "previous/compdbeditor4/ClassesFormulae4.h"
#include "previous/compdbeditor4/gui/ClassDialogs4.h"
#include "previous/compdbeditor4/gui/EditorFormWindow.h"
#include "previous/compdbeditor4/gui/FormulaDlg4.h"
#include "previous/compdbeditor4/tests/EosConstantsFixture.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ClassDialogsTest : public vq4::test::EosConstants
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        EosConstants::SetUp();
        vq4::InstallEditorFormWindow();
        GetClassBits(m_restriction, 4);
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        SetClassBits(m_restriction, 4);
        vq4::EditorFormRunner() = nullptr;
        vq4::EditorComponentPicker() = nullptr;
        vq4::EditorItemPicker() = nullptr;
        EosConstants::TearDown();
    }
    NkPAccessRec* record(unsigned id) const
    {
        return GetCOMPDB()->GetPPFilePtr(id)->GetPPAccessRec(id);
    }
    unsigned char m_restriction[4] = {};
    tav::test::ModalWatchdog m_watchdog {30000};
};

bool visible(vq4::BaseDlg* d, int id)
{
    QWidget* w = d->item(id);
    return w && !w->isHidden();
}

void typeKeys(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

std::string storedFormula(unsigned id, int k)
{
    std::unique_ptr<NkCOMPDBArray> set(GetCOMPDB()->LoadPPFormulae(id));
    if (!set)
        return "<none>";
    std::string texts[4];
    set->UnloadFormulae(id, texts);
    return texts[k];
}

} // namespace

// The rules of the component form: which buttons it shows, what the checks start as, what
// each button does, what OK and Cancel store.
TEST_F(ClassDialogsTest, ComponentClasses)
{
    NkPAccessRec* rec = record(m_copy);
    ASSERT_NE(rec, nullptr);
    for (int i = 0; i < 32; ++i)
        rec->SetClassBit(i, i == 8 || i == 20); // hydrocarbon, and a bit past the classes
    GetCOMPDB()->StorePPAccessArray(m_copy);

    // Cancel after clearing: nothing changes.
    vq4::test::onDialog<vq4::CompClassDlg>([](vq4::CompClassDlg* d) {
        d->OnCommand(1162);
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPClassesData(m_copy);
    EXPECT_TRUE(record(m_copy)->GetClassBit(8));

    int entries = 0;
    std::string checked, caption;
    bool invertShown = true, noteShown = true, clearShown = false, okShown = false;
    vq4::test::onDialog<vq4::CompClassDlg>([&](vq4::CompClassDlg* d) {
        caption = d->windowTitle().toStdString();
        entries = d->list().GetCount();
        for (int i = 0; i < entries; ++i)
            if (d->list().GetCheck(i))
                checked += d->list().item(i)->text().toStdString() + ";";
        invertShown = visible(d, 1633);
        noteShown = visible(d, 1163);
        clearShown = visible(d, 1162);
        okShown = visible(d, vq4::IdOK4);
        d->OnCommand(1162); // clear all
        EXPECT_FALSE(d->list().GetCheck(8));
        d->list().SetCheck(1, true); // alcohol
        d->OnCommand(vq4::IdOK4);
    });
    vq4::EditPPClassesData(m_copy);
    EXPECT_NE(caption.find(std::to_string(m_copy) + " - HEXANE COPY"), std::string::npos)
        << caption;
    EXPECT_EQ(entries, 16);
    EXPECT_EQ(checked, "HydroCarbon;");
    EXPECT_FALSE(invertShown);
    EXPECT_FALSE(noteShown);
    EXPECT_TRUE(clearShown);
    EXPECT_TRUE(okShown);
    rec = record(m_copy);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(rec->GetClassBit(i), i == 1) << "class " << i;
    EXPECT_TRUE(rec->GetClassBit(20));
    EXPECT_EQ(GetCOMPDB()->IsHydrocarbon(m_copy), 0);

    // The system's n-hexane: shown, without OK, its checks not to be changed.
    const NkPAccessRec before = *record(m_hexane);
    bool systemOk = true, systemClear = true;
    vq4::test::onDialog<vq4::CompClassDlg>([&](vq4::CompClassDlg* d) {
        systemOk = visible(d, vq4::IdOK4);
        QWidget* clear = d->item(1162);
        systemClear = clear && clear->isEnabled();
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPClassesData(m_hexane);
    EXPECT_FALSE(systemOk);
    EXPECT_FALSE(systemClear);
    for (int b = 0; b < 4; ++b)
        EXPECT_EQ(record(m_hexane)->m_classBits[b], before.m_classBits[b]);
}

// The restriction form: its caption, the invert button; OK replaces the pickers' restriction
// (bits past the classes kept), Cancel keeps it. Both forms open where either was left.
TEST_F(ClassDialogsTest, RestrictionAndSharedPlacement)
{
    const unsigned char start[4] = {0x02, 0x00, 0x10, 0x00}; // alcohol; bit 20
    SetClassBits(start, 4);
    std::string caption;
    bool invertShown = false;
    vq4::test::onDialog<vq4::DBClassDlg>([&](vq4::DBClassDlg* d) {
        caption = d->windowTitle().toStdString();
        invertShown = visible(d, 1633);
        d->OnCommand(1633); // every class but alcohol
        d->move(120, 90);
        d->OnCommand(vq4::IdOK4);
    });
    vq4::EditPPClassAccess();
    EXPECT_EQ(caption, "Restrict Database Selection To");
    EXPECT_TRUE(invertShown);
    unsigned char bits[4] = {};
    GetClassBits(bits, 4);
    EXPECT_EQ(bits[0], 0xFD);
    EXPECT_EQ(bits[1], 0xFF);
    EXPECT_EQ(bits[2], 0x10);

    vq4::test::onDialog<vq4::DBClassDlg>([](vq4::DBClassDlg* d) {
        d->OnCommand(1162);
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPClassAccess();
    GetClassBits(bits, 4);
    EXPECT_EQ(bits[0], 0xFD);

    QPoint where;
    vq4::test::onDialog<vq4::CompClassDlg>([&](vq4::CompClassDlg* d) {
        where = d->pos();
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPClassesData(m_copy);
    EXPECT_EQ(where, QPoint(120, 90));
}

// Typed in lower case, a formula is shown and stored in the table's case; its weight,
// 6 x 12.011 + 14 x 1.008 = 86.178, is within 0.0001 of n-hexane's 86.1754 relative (3e-5): no
// question. A fifth character past 24 is not taken; Cancel and a read-only component store
// nothing.
TEST_F(ClassDialogsTest, FormulaeTypedAndStored)
{
    const std::string before = storedFormula(m_copy, 0);
    vq4::test::onDialog<vq4::PPFormulaDlg>([](vq4::PPFormulaDlg* d) {
        d->itemAs<QLineEdit>(1358)->setText("CH4");
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPFormulae(m_copy);
    EXPECT_EQ(storedFormula(m_copy, 0), before);

    std::string shown, shownLong, caption;
    vq4::test::onDialog<vq4::PPFormulaDlg>([&](vq4::PPFormulaDlg* d) {
        caption = d->windowTitle().toStdString();
        auto* first = d->itemAs<QLineEdit>(1358);
        first->clear();
        typeKeys(first, "c6h14");
        shown = first->text().toStdString();
        auto* fourth = d->itemAs<QLineEdit>(1361);
        fourth->clear();
        typeKeys(fourth, "CH3CH2CH2CH2CH2CH3CH2CH3H"); // 25 characters
        shownLong = fourth->text().toStdString();
        fourth->setText("CH3CH2CH2CH2CH2CH3");
        d->itemAs<QLineEdit>(1359)->clear();
        d->itemAs<QLineEdit>(1360)->clear();
        d->OnCommand(vq4::IdOK4);
    });
    m_host.clear();
    m_host.setFallbackAnswer(tav::IdYes);
    vq4::EditPPFormulae(m_copy);
    EXPECT_NE(caption.find(std::to_string(m_copy) + " - HEXANE COPY"), std::string::npos)
        << caption;
    EXPECT_EQ(shown, "C6H14");
    EXPECT_EQ(shownLong.size(), 24u) << shownLong;
    EXPECT_EQ(storedFormula(m_copy, 0), "C6H14");
    // The records follow one another: formula 4 is the second record now.
    EXPECT_EQ(storedFormula(m_copy, 1), "CH3CH2CH2CH2CH2CH3");
    EXPECT_EQ(storedFormula(m_copy, 2), "");
    EXPECT_TRUE(m_host.boxes().empty());

    const std::string system = storedFormula(m_hexane, 0);
    bool okShown = true;
    vq4::test::onDialog<vq4::PPFormulaDlg>([&](vq4::PPFormulaDlg* d) {
        okShown = visible(d, vq4::IdOK4);
        d->OnCommand(vq4::IdOK4);
    });
    vq4::EditPPFormulae(m_hexane);
    EXPECT_FALSE(okShown);
    EXPECT_EQ(storedFormula(m_hexane, 0), system);
}

TEST_F(ClassDialogsTest, Pictures)
{
    bool component = false, restriction = false;
    vq4::test::onDialog<vq4::CompClassDlg>([&](vq4::CompClassDlg* d) {
        component = vq4::test::savePicture(d, "compdbeditor4-component-classes");
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPClassesData(m_copy);
    vq4::test::onDialog<vq4::DBClassDlg>([&](vq4::DBClassDlg* d) {
        restriction = vq4::test::savePicture(d, "compdbeditor4-class-restriction");
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPClassAccess();
    bool formulae = false;
    vq4::test::onDialog<vq4::PPFormulaDlg>([&](vq4::PPFormulaDlg* d) {
        formulae = vq4::test::savePicture(d, "compdbeditor4-formulae");
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPFormulae(m_copy);
    EXPECT_TRUE(component);
    EXPECT_TRUE(restriction);
    EXPECT_TRUE(formulae);
}
