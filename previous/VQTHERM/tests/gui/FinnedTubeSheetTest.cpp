// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The finned-tube characteristics sheet over the FinnedTube record: a 19 fins-per-inch low-fin
/// tube of 0.75 in (0.625 in root, 0.495 in inside), its lists, a full 32-character name, an
/// empty field for a zero value, no list selection, and Cancel.
#include "previous/VQTHERM/gui/FinnedTubeSheet.h"

#include "previous/VQTHERM/WorkRecords.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

// Drives the finned-tube sheet through its own controls and checks what OK and Cancel leave in the
// record. The fixture selects inches for diameters and fills the shared FinnedTube record before
// each test, so typed texts and stored values are the same numbers. A test queues its handler with
// onDialog first and then calls EditFinnedTube, which shows the sheet to that handler. The handler
// copies the controls into locals, and the expectations read them once the call has returned 1 for
// OK or 0 for Cancel.
int inchOption()
{
    for (int option = 0; option < 40; ++option) {
        const char* s = vq4::GetEUString(vq4::EUI_DIAMETER, option);
        if (s && std::string(s) == "in")
            return option;
    }
    return -1;
}

// The dynamic cast gives null for a page of another class instead of a wrongly typed pointer.
tav::res::ResourceDialog* finPage(vq4::BaseSheet* s, int i)
{
    return dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(i));
}

class FinnedTubeSheetTest : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        useProfile();
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
        vq4::SetCurEUOpt(vq4::EUI_DIAMETER, inchOption());
        AllocateWorkRecords();
        Record& f = records().FinnedTube;
        // Copies the ten characters without a terminating zero, so reading back exactly "LOW FIN
        // 19" depends on the bytes after them being blank in the newly allocated record.
        std::memcpy(f.data(), "LOW FIN 19", 10);
        f.set<i16>(fins::FIN_TUB_TYPE, 5);  // Radial Low
        f.set<i16>(fins::FIN_MATERIAL, 26); // Copper
        f.set<double>(fins::FIN_NUMBERS_PER_INCH, 19.0);
        f.set<double>(fins::FIN_OUT_DIAM, 0.75);
        f.set<double>(fins::FIN_ROOT_DIAM, 0.625);
        f.set<double>(fins::FIN_IN_DIAM, 0.495);
        f.set<double>(fins::FIN_AREA_RATIO_IO, 3.5);
        f.set<double>(fins::FIN_EFFICIENT, 0.9);
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        FreeWorkRecords();
        vq4::DeleteJobEUProfile();
    }
    tav::test::ModalWatchdog m_watchdog;
};

TEST_F(FinnedTubeSheetTest, ShowsAndStoresTheRecord)
{
    std::string name, outer, root, height, caption;
    // -9 is neither a list index nor the -1 of an empty selection, so a handler that never ran
    // cannot satisfy the checks on 5 and 26.
    int type = -9, material = -9;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        caption = s->windowTitle().toStdString();
        auto* p1 = finPage(s, 0);
        name = p1->itemAs<QLineEdit>(12750)->text().toStdString();
        type = p1->itemAs<QComboBox>(12751)->currentIndex();
        material = p1->itemAs<QComboBox>(12752)->currentIndex();
        outer = p1->itemAs<QLineEdit>(12754)->text().trimmed().toStdString();
        root = p1->itemAs<QLineEdit>(12755)->text().trimmed().toStdString();
        height = p1->itemAs<QLineEdit>(12760)->text().toStdString();
        // A full 32-character name, no tube type, a fin height of 0.0625 in.
        p1->itemAs<QLineEdit>(12750)->setText("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
        // -1 clears the selection; it has to reach the record as -1, distinct from the first list
        // entry, 0.
        p1->itemAs<QComboBox>(12751)->setCurrentIndex(-1);
        p1->itemAs<QLineEdit>(12760)->setText("0.0625");
        // This field held the 0.495 in inside diameter, so the 0 expected later can only come from
        // storing the emptied text.
        p1->itemAs<QLineEdit>(12756)->setText("");
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(EditFinnedTube(records().FinnedTube.data(), 0, 2), 1);
    EXPECT_NE(caption.find("Finned Tube Charactistic"), std::string::npos) << caption;
    EXPECT_EQ(name, "LOW FIN 19");
    EXPECT_EQ(type, 5);
    EXPECT_EQ(material, 26);
    EXPECT_EQ(outer, "0.75");
    EXPECT_EQ(root, "0.625");
    EXPECT_TRUE(QString::fromStdString(height).trimmed().isEmpty()) << "a zero shows empty";
    const Record& f = records().FinnedTube;
    EXPECT_EQ(std::memcmp(f.data(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 32), 0);
    EXPECT_EQ(f.i16(fins::FIN_TUB_TYPE), -1);
    // From here on, the fields the handler left alone are checked too: OK writes the sheet back,
    // and a value lost between record and control would show up here.
    EXPECT_EQ(f.i16(fins::FIN_MATERIAL), 26);
    EXPECT_DOUBLE_EQ(f.f64(fins::FIN_HIGHTH), 0.0625);
    EXPECT_EQ(f.f64(fins::FIN_IN_DIAM), 0.0) << "an empty field stores 0";
    EXPECT_DOUBLE_EQ(f.f64(fins::FIN_NUMBERS_PER_INCH), 19.0);
    EXPECT_DOUBLE_EQ(f.f64(fins::FIN_OUT_DIAM), 0.75);
    EXPECT_DOUBLE_EQ(f.f64(fins::FIN_AREA_RATIO_IO), 3.5);
    EXPECT_DOUBLE_EQ(f.f64(fins::FIN_EFFICIENT), 0.9);
}

TEST_F(FinnedTubeSheetTest, CancelLeavesTheRecord)
{
    // Held by value rather than by reference, because the comparison below needs the state from
    // before the dialog ran.
    const Record before = records().FinnedTube;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        finPage(s, 0)->itemAs<QLineEdit>(12754)->setText("2");
        s->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(EditFinnedTube(records().FinnedTube.data(), 0, 2), 0);
    // Compares the whole record, so a change to any field fails the test, not just one to the
    // outer diameter typed as 2.
    EXPECT_EQ(std::memcmp(before.data(), records().FinnedTube.data(), FinnedTubeBytes), 0);
}

} // namespace
