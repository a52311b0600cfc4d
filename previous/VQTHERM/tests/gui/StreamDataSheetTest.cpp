// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream data sheet run on a stream data record: its four pages and their values, Cancel
/// leaving every byte, OK with untouched fields storing the values back to the display's
/// rounding, a full 16-character name kept whole, and the bytes of other owners untouched.
#include "previous/VQTHERM/gui/StreamDataSheet.h"

#include "previous/VQTHERM/WorkRecords.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

using namespace vq4::hx;

double at(const StreamDataRecord& r, std::size_t offset)
{
    double v = 0;
    std::memcpy(&v, r.bytes + offset, sizeof v);
    return v;
}

void put(StreamDataRecord& r, std::size_t offset, double v)
{
    std::memcpy(r.bytes + offset, &v, sizeof v);
}

tav::res::ResourceDialog* sdPage(vq4::BaseSheet* s, int i)
{
    return dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(i));
}

class StreamDataSheetTest : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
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
    /// Kern's Example 7.3 streams: kerosene in the shell, crude oil in the tubes (R, psia,
    /// lb/h), with a marker in bytes the sheet does not own.
    static StreamDataRecord kern()
    {
        StreamDataRecord r;
        for (unsigned char& b : r.bytes)
            b = 0;
        put(r, 8, 5.1e6);
        std::memcpy(r.bytes + 16, "KEROSENE", 8);
        std::memcpy(r.bytes + 424, "ABCDEFGHIJKLMNOP", 16); // full: no terminating zero
        put(r, 40, 849.67);
        put(r, 48, 659.67);
        put(r, 56, 50.0);
        put(r, 64, 45.0);
        put(r, 80, 43800.0);
        put(r, 88, 43800.0);
        put(r, 352, 0.40);
        put(r, 384, 45.625);
        put(r, 416, 1.36);
        put(r, 408 + 40, 559.67);
        put(r, 408 + 48, 629.67);
        put(r, 408 + 80, 149000.0);
        put(r, 408 + 88, 149000.0);
        put(r, 408 + 336, 0.49);
        put(r, 0, 7.0);      // the owner's own bytes
        put(r, 208, 3.0);    // between the surface tensions and the critical pressures
        r.bytes[440] = 0x5a; // after the tube name
        return r;
    }
    tav::test::ModalWatchdog m_watchdog;
};

TEST_F(StreamDataSheetTest, CancelLeavesEveryByte)
{
    StreamDataRecord r = kern();
    const StreamDataRecord before = r;
    std::string title;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        sdPage(s, 0)->itemAs<QLineEdit>(12792)->setText("1");
        s->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(EditStreamData(&r, 0, 2), 0);
    EXPECT_EQ(std::memcmp(before.bytes, r.bytes, StreamDataRecordBytes), 0);
}

TEST_F(StreamDataSheetTest, OkStoresTheValuesBackAndKeepsAFullName)
{
    StreamDataRecord r = kern();
    const StreamDataRecord before = r;
    std::string shellName, tubeName, tubeFirst;
    bool tubeHasHeatLoad = true;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        shellName = sdPage(s, 0)->itemAs<QLineEdit>(12790)->text().toStdString();
        // Every page is built when it is shown.
        for (int i = 1; i < 4; ++i) {
            s->SetActivePage(i);
            QApplication::processEvents();
        }
        tubeName = sdPage(s, 2)->itemAs<QLineEdit>(12840)->text().toStdString();
        tubeHasHeatLoad = sdPage(s, 2)->item(12859) != nullptr;
        tubeFirst = sdPage(s, 2)->itemAs<QLineEdit>(12841)->text().toStdString();
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(EditStreamData(&r, 0, 2), 1);
    EXPECT_EQ(shellName, "KEROSENE");
    EXPECT_EQ(tubeName, "ABCDEFGHIJKLMNOP");
    EXPECT_FALSE(tubeHasHeatLoad);
    EXPECT_FALSE(tubeFirst.empty());
    // The values come back to the seven digits they were shown with.
    for (std::size_t offset :
         {std::size_t(8), std::size_t(40), std::size_t(48), std::size_t(56), std::size_t(80),
          std::size_t(352), std::size_t(384), std::size_t(416), std::size_t(448), std::size_t(456),
          std::size_t(488), std::size_t(744)}) {
        const double v = at(before, offset);
        EXPECT_NEAR(at(r, offset), v, 1e-6 * std::fabs(v) + 1e-9) << offset;
    }
    EXPECT_EQ(std::memcmp(r.bytes + 424, "ABCDEFGHIJKLMNOP", 16), 0);
    // Bytes of other owners stay.
    EXPECT_EQ(at(r, 0), 7.0);
    EXPECT_EQ(at(r, 208), 3.0);
    EXPECT_EQ(r.bytes[440], 0x5a);
}

} // namespace
