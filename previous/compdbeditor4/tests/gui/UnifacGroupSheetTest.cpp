// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The UNIFAC subgroup count sheet through its own controls on a user copy of n-hexane: nine
/// pages (the user groups' page last), the stored counts shown (2 CH3 of subgroup 1, 4 CH2 of
/// subgroup 2), a count typed over stored with OK and read back through the database, Cancel
/// storing nothing; a picture of the first and the last page.
#include "basekit/NkIntVector.h"
#include "basekit/NkUnifac.h"
#include "basekit/Nkv.h"
#include "previous/compdbeditor4/DataCommands4.h"
#include "previous/compdbeditor4/UnifacGroups4.h"
#include "previous/compdbeditor4/gui/EditorFormWindow.h"
#include "previous/compdbeditor4/gui/UnifacGroupSheet4.h"
#include "previous/compdbeditor4/tests/EosConstantsFixture.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class UnifacGroupSheetTest : public vq4::test::EosConstants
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
        EosConstants::TearDown();
    }
    /// The stored count of a subgroup (0 when it has none).
    int storedCount(int subgroup) const
    {
        std::unique_ptr<NkCOMPDBArray> set(GetCOMPDB()->LoadPPData(m_copy));
        const auto* stored = set ? dynamic_cast<const Nkv*>(set->GetData(DidUnifac, 1)) : nullptr;
        if (!stored)
            return -1;
        NkUnifac groups;
        static_cast<Nkv&>(groups) = *stored;
        std::vector<std::string> names;
        NkIntVector counts;
        groups.Unload(names, counts, 1);
        int n = 0;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (std::atoi(names[i].c_str()) == subgroup && names[i].find('R') == std::string::npos)
                n += counts[int(i)];
        return n;
    }
    tav::test::ModalWatchdog m_watchdog {30000};
};

/// The page and control of a count slot.
const vq4::UnifacGroupControl* slotControl(int slot)
{
    for (const vq4::UnifacGroupControl& c : vq4::UnifacGroupControls())
        if (c.slot == slot)
            return &c;
    return nullptr;
}

} // namespace

TEST_F(UnifacGroupSheetTest, CountsShownAndStored)
{
    ASSERT_EQ(storedCount(1), 2);
    ASSERT_EQ(storedCount(2), 4);
    const vq4::UnifacGroupControl* ch3 = slotControl(1);
    const vq4::UnifacGroupControl* ch2 = slotControl(2);
    ASSERT_TRUE(ch3 && ch2);
    const auto countEdit = [](vq4::BaseSheet* s, const vq4::UnifacGroupControl* c) {
        return s->GetPage(c->page)->itemAs<QLineEdit>(int(c->control));
    };

    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        countEdit(s, ch2)->setText("9");
        s->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPComponentUNIFACGroups(m_copy);
    EXPECT_EQ(storedCount(2), 4);

    int pages = 0;
    std::string ch3Shown, ch2Shown;
    bool first = false, last = false;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        pages = s->GetPageCount();
        ch3Shown = countEdit(s, ch3)->text().trimmed().toStdString();
        ch2Shown = countEdit(s, ch2)->text().trimmed().toStdString();
        first = vq4::test::savePicture(s, "compdbeditor4-unifac-groups-1");
        s->SetActivePage(pages - 1);
        last = vq4::test::savePicture(s, "compdbeditor4-unifac-groups-9");
        countEdit(s, ch2)->setText("5");
        s->OnCommand(vq4::IdOK4);
    });
    vq4::EditPPComponentUNIFACGroups(m_copy);
    EXPECT_EQ(pages, 9);
    EXPECT_EQ(ch3Shown, "2");
    EXPECT_EQ(ch2Shown, "4");
    EXPECT_TRUE(first);
    EXPECT_TRUE(last);
    EXPECT_EQ(storedCount(1), 2);
    EXPECT_EQ(storedCount(2), 5);
}
