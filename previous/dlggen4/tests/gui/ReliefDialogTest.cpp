// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The relief device sheet opened as the previous engine opens it, through its keyword form,
/// offscreen: the printout texts cut of their trailing blanks and stored with zero bytes, a full
/// field kept whole, the texts written back when their page was never shown, a heat model out of
/// the list stored as -1, and the record otherwise back byte for byte; the two vessel sizing
/// dialogs on one record, each leaving the other's fields, and a joint efficiency out of its
/// range refused; the valve, line sizing and orifice sizing dialogs: an empty valve record, a
/// switch and taps out of their lists, a schedule rounded to its whole number; the control
/// valve, control valve sizing, depressuring and bulk-property dialogs: their 1-based and
/// 0-based choices, the packed seat, the check box and the rounded identifiers; the tray sizing
/// choice and the sieve, valve and bubble-cap tray section sheets; the packed sections and one
/// packed section of each correlation, the two-section packing geometry.
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dlggen4/gui/BCAP.h"
#include "previous/dlggen4/gui/BULK.h"
#include "previous/dlggen4/gui/CONTV.h"
#include "previous/dlggen4/gui/CVAL.h"
#include "previous/dlggen4/gui/DEPR.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/dlggen4/gui/LINE.h"
#include "previous/dlggen4/gui/MPACK.h"
#include "previous/dlggen4/gui/MTPACK.h"
#include "previous/dlggen4/gui/ORIFICE.h"
#include "previous/dlggen4/gui/PACK.h"
#include "previous/dlggen4/gui/PKSEC.h"
#include "previous/dlggen4/gui/RVAL.h"
#include "previous/dlggen4/gui/SIEVE.h"
#include "previous/dlggen4/gui/TRSZ.h"
#include "previous/dlggen4/gui/VALV.h"
#include "previous/dlggen4/gui/VESSEL.h"
#include "previous/dlggen4/gui/VTRAY.h"
#include "previous/legacycalc/SpreadsheetForms.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using RvRecord = std::vector<unsigned char>;

void rvPut(RvRecord& r, unsigned at, float v)
{
    std::memcpy(r.data() + at, &v, 4);
}

float rvGet(const RvRecord& r, unsigned at)
{
    float v;
    std::memcpy(&v, r.data() + at, 4);
    return v;
}

class ReliefDialog : public PreviousHome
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
    static int open(RvRecord& r, vq4::test::DialogStep<vq4::BaseSheet> step)
    {
        vq4::test::onDialog<vq4::BaseSheet>(step);
        return vq4::Do_SS_Form("RVAL", r.data(), 0, 0);
    }
    tav::test::ModalWatchdog m_watchdog;
};

TEST_F(ReliefDialog, TextsAreCutOfTrailingBlanksAndTheRestComesBackWhole)
{
    RvRecord r(620, 0);
    rvPut(r, 0, 3);    // stream 3
    rvPut(r, 4, 1);    // design of a pressure vessel
    rvPut(r, 56, 150); // set pressure, psia
    rvPut(r, 64, 14.696f);
    rvPut(r, 68, 5);                                                   // a given vent flow rate
    rvPut(r, 72, 50000);                                               // lb/h
    rvPut(r, 160, 10);                                                 // % max drop of the outlet
    std::memcpy(r.data() + 240, "ABC   ", 6);                          // blanks, then zeros
    std::memcpy(r.data() + 270, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd", 30); // full, no zero byte
    std::memcpy(r.data() + 480, "First remark", 12);
    const RvRecord before = r;
    std::string title, model, project;
    EXPECT_EQ(open(r,
                   [&](vq4::BaseSheet* s) {
                       title = s->windowTitle().toStdString();
                       auto* p1 = dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(0));
                       model = p1->itemAs<QComboBox>(10269)->currentText().toStdString();
                       s->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_NE(title.find(" DIERS for Relief Device Sizing "), std::string::npos) << title;
    EXPECT_EQ(model, "5 Specify vent flow rate");
    // Page 3 was never shown: its texts are written back, the first without its blanks.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data() + 240), 3), "ABC");
    for (unsigned k = 243; k < 270; ++k)
        EXPECT_EQ(r[k], 0) << k;
    EXPECT_EQ(std::memcmp(r.data() + 270, before.data() + 270, 30), 0);
    EXPECT_EQ(std::memcmp(r.data() + 480, before.data() + 480, 70), 0);
    // Every other byte as it was: the values are exact at their formats.
    RvRecord expected = before;
    std::memset(expected.data() + 243, 0, 3);
    EXPECT_EQ(r, expected);
}

TEST_F(ReliefDialog, HeatModelOutOfTheListIsStoredAsNone)
{
    RvRecord r(620, 0);
    rvPut(r, 68, 7);
    std::string model = "?";
    EXPECT_EQ(open(r,
                   [&](vq4::BaseSheet* s) {
                       auto* p1 = dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(0));
                       model = p1->itemAs<QComboBox>(10269)->currentText().toStdString();
                       s->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_EQ(model, "");
    EXPECT_EQ(rvGet(r, 68), -1.0f);
    // The test entry opens on a zeroed record of 620 bytes.
    vq4::test::onDialog<vq4::BaseSheet>([](vq4::BaseSheet* s) { s->OnCommand(vq4::IdOK4); });
    EXPECT_EQ(DoRVALTest(), 1);
}

/// A vessel sizing record with a value in every field, each exact at "%12.4f" in the profile's
/// units (the corrosion allowance and the flange, in inches, shown in ft).
RvRecord vesselRecord()
{
    RvRecord r(88, 0);
    const unsigned short horizontal = 1, head = 2;
    std::memcpy(r.data(), &horizontal, 2);
    std::memcpy(r.data() + 66, &head, 2);
    const std::pair<unsigned, float> values[] = {
        {2, 0.25f},  {6, 7.5f},  {10, 5.0f}, {14, 3.5f},  {34, 150.0f}, {38, 15000.0f},
        {42, 0.85f}, {46, 0.9f}, {50, 1.2f}, {54, 10.0f}, {58, 489.0f}, {62, 6.0f},
        {72, 0.25f}, {76, 1.5f}, {80, 4.0f}, {84, 1.5f}};
    for (const auto& [at, v] : values)
        rvPut(r, at, v);
    return r;
}

int rvOpenDialog(const char* key, RvRecord& r, vq4::test::DialogStep<vq4::GenDlg> step)
{
    vq4::test::onDialog<vq4::GenDlg>(step);
    return vq4::Do_SS_Form(key, r.data(), 0, 0);
}

TEST_F(ReliefDialog, VesselDialogsShareTheRecordAndKeepEachOthersFields)
{
    vq4::SetCurEUOpt(vq4::EUI_PRESSURE, 0);
    RvRecord r = vesselRecord();
    const RvRecord before = r;
    std::string title, head;
    bool horizontal = false;
    EXPECT_EQ(rvOpenDialog("VESSEL", r,
                           [&](vq4::GenDlg* d) {
                               title = d->windowTitle().toStdString();
                               head = d->itemAs<QComboBox>(11599)->currentText().toStdString();
                               horizontal = d->itemAs<QAbstractButton>(11591)->isChecked();
                               d->OnCommand(vq4::IdOK4);
                           }),
              1);
    EXPECT_NE(title.find(" Vessel Sizing "), std::string::npos) << title;
    EXPECT_EQ(head, "Torispherical");
    EXPECT_TRUE(horizontal);
    EXPECT_EQ(r, before) << "every value exact at its format";
    // HORVES: a new L/D; the type, the design data and the minimum diameter stay.
    EXPECT_EQ(rvOpenDialog("HORVES", r,
                           [&](vq4::GenDlg* d) {
                               d->itemAs<QLineEdit>(7761)->setText("3.5");
                               d->OnCommand(vq4::IdOK4);
                           }),
              1);
    EXPECT_EQ(rvGet(r, 80), 3.5f);
    RvRecord expected = before;
    rvPut(expected, 80, 3.5f);
    EXPECT_EQ(r, expected);
}

TEST_F(ReliefDialog, AJointEfficiencyOutOfItsRangeKeepsTheDialogOpen)
{
    RvRecord r = vesselRecord();
    const RvRecord before = r;
    bool stayed = false;
    EXPECT_EQ(rvOpenDialog("VESSEL", r,
                           [&](vq4::GenDlg* d) {
                               d->itemAs<QLineEdit>(11595)->setText("1.0001");
                               d->OnCommand(vq4::IdOK4);
                               QApplication::processEvents();
                               stayed = QApplication::activeModalWidget() == d;
                               d->OnCommand(vq4::IdCancel4);
                           }),
              0);
    EXPECT_TRUE(stayed);
    ASSERT_FALSE(host().boxes().empty());
    EXPECT_EQ(host().boxes().back().text, "Please specify a value in the range 1e-05 to 1");
    EXPECT_EQ(r, before);
    // 1 itself is inside.
    EXPECT_EQ(rvOpenDialog("VESSEL", r,
                           [&](vq4::GenDlg* d) {
                               d->itemAs<QLineEdit>(11595)->setText("1");
                               d->OnCommand(vq4::IdOK4);
                           }),
              1);
    EXPECT_EQ(rvGet(r, 42), 1.0f);
}

TEST_F(ReliefDialog, ValveLineAndOrificeDialogs)
{
    // An empty valve record: four empty edits, the switch on; OK stores 0 in all five fields.
    RvRecord v(20, 0);
    std::string edits, onOff;
    EXPECT_EQ(rvOpenDialog("VALV", v,
                           [&](vq4::GenDlg* d) {
                               for (int id : {11520, 11521, 11522, 11523})
                                   edits += d->itemAs<QLineEdit>(id)->text().toStdString();
                               onOff = d->itemAs<QComboBox>(11524)->currentText().toStdString();
                               d->OnCommand(vq4::IdOK4);
                           }),
              1);
    EXPECT_EQ(edits, "");
    EXPECT_EQ(onOff, "0 On");
    EXPECT_EQ(v, RvRecord(20, 0));
    // A switch of 2 selects nothing: -1 after OK.
    rvPut(v, 16, 2);
    EXPECT_EQ(rvOpenDialog("VALV", v, [](vq4::GenDlg* d) { d->OnCommand(vq4::IdOK4); }), 1);
    EXPECT_EQ(rvGet(v, 16), -1.0f);

    // A schedule of 40.6 shows 41 and is stored so.
    RvRecord line(44, 0);
    rvPut(line, 16, 40.6f);
    std::string schedule;
    EXPECT_EQ(rvOpenDialog("LINE", line,
                           [&](vq4::GenDlg* d) {
                               schedule = d->itemAs<QLineEdit>(8150)->text().toStdString();
                               d->OnCommand(vq4::IdOK4);
                           }),
              1);
    EXPECT_NE(schedule.find("41"), std::string::npos) << schedule;
    EXPECT_EQ(rvGet(line, 16), 41.0f);

    // Taps of 7: no radio checked, 65535 after OK; the packed float at byte 2 is read there.
    RvRecord o(14, 0);
    const unsigned short taps = 7;
    std::memcpy(o.data(), &taps, 2);
    rvPut(o, 10, 0.0000096f);
    bool anyChecked = true;
    EXPECT_EQ(rvOpenDialog("ORIFICE", o,
                           [&](vq4::GenDlg* d) {
                               anyChecked = false;
                               for (int id = 8560; id <= 8563; ++id)
                                   anyChecked =
                                       anyChecked || d->itemAs<QAbstractButton>(id)->isChecked();
                               d->OnCommand(vq4::IdOK4);
                           }),
              1);
    EXPECT_FALSE(anyChecked);
    unsigned short stored = 0;
    std::memcpy(&stored, o.data(), 2);
    EXPECT_EQ(stored, 65535);
    EXPECT_EQ(rvGet(o, 10), 0.0000096f) << "\"%12.8f\" holds it";
}

int rvOpenNumbered(const char* key, RvRecord& r, int id, vq4::test::DialogStep<vq4::GenDlg> step)
{
    vq4::test::onDialog<vq4::GenDlg>(step);
    return vq4::Do_SS_Form(key, r.data(), id, 0);
}

TEST_F(ReliefDialog, ControlValveDepressuringAndBulkDialogs)
{
    // A zeroed bulk record: the first button of each numbered group, the first item of each
    // 1-based list, "Blend"; OK stores 1.0 at 0, 4, 12, 24 and 28 and 0 everywhere else.
    RvRecord bulk(40, 0);
    std::string title;
    EXPECT_EQ(rvOpenNumbered("BULK", bulk, 5,
                             [&](vq4::GenDlg* d) {
                                 title = d->windowTitle().toStdString();
                                 d->OnCommand(vq4::IdOK4);
                             }),
              1);
    EXPECT_NE(title.find("Stream 5: Bulk Properties"), std::string::npos) << title;
    RvRecord expected(40, 0);
    for (unsigned at : {0u, 4u, 12u, 24u, 28u})
        rvPut(expected, at, 1.0f);
    EXPECT_EQ(bulk, expected);
    // A gravity type of 8 and a total flow unit of 9 select nothing and store 0; a blend value
    // of 2 selects nothing and stores -1.
    rvPut(bulk, 4, 8);
    rvPut(bulk, 12, 9);
    rvPut(bulk, 36, 2);
    EXPECT_EQ(rvOpenNumbered("BULK", bulk, 5, [](vq4::GenDlg* d) { d->OnCommand(vq4::IdOK4); }), 1);
    EXPECT_EQ(rvGet(bulk, 4), 0.0f);
    EXPECT_EQ(rvGet(bulk, 12), 0.0f);
    EXPECT_EQ(rvGet(bulk, 36), -1.0f);

    // A zeroed control valve sizing record: single seat, stored as 1 in the packed int16.
    RvRecord contv(18, 0);
    bool single = false;
    EXPECT_EQ(rvOpenNumbered("CONTV", contv, 3,
                             [&](vq4::GenDlg* d) {
                                 single = d->itemAs<QAbstractButton>(6603)->isChecked();
                                 d->OnCommand(vq4::IdOK4);
                             }),
              1);
    EXPECT_TRUE(single);
    unsigned short seat = 0;
    std::memcpy(&seat, contv.data() + 12, 2);
    EXPECT_EQ(seat, 1);

    // The control valve: a valve type of 2 selects nothing (-1 after OK); a controller
    // identifier of 3.6 comes back as 4; the bytes it does not show stay.
    RvRecord cval(112, 0);
    rvPut(cval, 8, 2);
    rvPut(cval, 32, 3.6f);
    rvPut(cval, 28, 9.5f);
    rvPut(cval, 64, 7.25f);
    rvPut(cval, 100, 1.5f);
    EXPECT_EQ(rvOpenNumbered("CVAL", cval, 2, [](vq4::GenDlg* d) { d->OnCommand(vq4::IdOK4); }), 1);
    EXPECT_EQ(rvGet(cval, 8), -1.0f);
    EXPECT_EQ(rvGet(cval, 32), 4.0f);
    EXPECT_EQ(rvGet(cval, 28), 9.5f);
    EXPECT_EQ(rvGet(cval, 64), 7.25f);
    EXPECT_EQ(rvGet(cval, 100), 1.5f);

    // The depressuring record: the check box checked for 0.5 and stored as 1; a charge unit of
    // 3 selects nothing (-1); the bytes it does not show stay.
    RvRecord depr(120, 0);
    rvPut(depr, 104, 0.5f);
    rvPut(depr, 8, 3);
    rvPut(depr, 12, 4.5f);
    rvPut(depr, 100, 2.5f);
    bool checked = false;
    EXPECT_EQ(rvOpenNumbered("DEPR", depr, 1,
                             [&](vq4::GenDlg* d) {
                                 checked = d->itemAs<QAbstractButton>(6878)->isChecked();
                                 d->OnCommand(vq4::IdOK4);
                             }),
              1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(rvGet(depr, 104), 1.0f);
    EXPECT_EQ(rvGet(depr, 8), -1.0f);
    EXPECT_EQ(rvGet(depr, 12), 4.5f);
    EXPECT_EQ(rvGet(depr, 100), 2.5f);
}

TEST_F(ReliefDialog, TraySizingChoiceAndSieveSection)
{
    // The choice: sieve trays, three sections, back as they were; eleven sections refused.
    RvRecord t(4, 0);
    const unsigned short sieve = 1, three = 3;
    std::memcpy(t.data(), &sieve, 2);
    std::memcpy(t.data() + 2, &three, 2);
    const RvRecord before = t;
    bool sieveChecked = false;
    EXPECT_EQ(rvOpenNumbered("TRSZ", t, 1,
                             [&](vq4::GenDlg* d) {
                                 sieveChecked = d->itemAs<QAbstractButton>(11461)->isChecked();
                                 d->OnCommand(vq4::IdOK4);
                             }),
              1);
    EXPECT_TRUE(sieveChecked);
    EXPECT_EQ(t, before);
    bool stayed = false;
    EXPECT_EQ(rvOpenNumbered("TRSZ", t, 1,
                             [&](vq4::GenDlg* d) {
                                 d->itemAs<QLineEdit>(11463)->setText("11");
                                 d->OnCommand(vq4::IdOK4);
                                 QApplication::processEvents();
                                 stayed = QApplication::activeModalWidget() == d;
                                 d->OnCommand(vq4::IdCancel4);
                             }),
              0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(t, before);

    // A zeroed sieve section: triangular pitch and no splash baffle; OK stores the hole
    // pattern as 1 and leaves every other byte 0. The caption carries the section number.
    RvRecord r(96, 0);
    std::string title, pattern, splash;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        title = s->windowTitle().toStdString();
        auto* p1 = dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(0));
        pattern = p1->itemAs<QComboBox>(10761)->currentText().toStdString();
        splash = p1->itemAs<QComboBox>(10759)->currentText().toStdString();
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(vq4::Do_SS_Form("SIEVE", r.data(), 2, 0), 1);
    EXPECT_NE(title.find(" Section 2: Sieve Tray "), std::string::npos) << title;
    EXPECT_EQ(pattern, "Triangular pitch");
    EXPECT_EQ(splash, "No Splash baffle");
    RvRecord expected(96, 0);
    expected[16] = 1;
    EXPECT_EQ(r, expected);
}

/// Runs the keyword's sheet on the record with the step; its result.
int rvOpenSheet(const char* key, RvRecord& r, int id, vq4::test::DialogStep<vq4::BaseSheet> step)
{
    vq4::test::onDialog<vq4::BaseSheet>(step);
    return vq4::Do_SS_Form(key, r.data(), id, 0);
}

TEST_F(ReliefDialog, ValveAndBubbleCapSections)
{
    // Zero-filled records: OK stores 0 everywhere but the 1-based choices (valve type and
    // material, cap pattern), which become 1; the unused bytes keep their contents.
    RvRecord vt(92, 0);
    vt[22] = 0x5a;
    std::string title;
    EXPECT_EQ(rvOpenSheet("VTRAY", vt, 4,
                          [&](vq4::BaseSheet* s) {
                              title = s->windowTitle().toStdString();
                              s->OnCommand(vq4::IdOK4);
                          }),
              1);
    EXPECT_NE(title.find(" Section 4: Valve Tray "), std::string::npos) << title;
    RvRecord expected(92, 0);
    expected[22] = 0x5a;
    expected[46] = 1;
    expected[48] = 1;
    EXPECT_EQ(vt, expected);
    // A valve material of 10 is beyond the list: no selection, 0 after OK.
    vt[48] = 10;
    EXPECT_EQ(rvOpenSheet("VTRAY", vt, 4, [](vq4::BaseSheet* s) { s->OnCommand(vq4::IdOK4); }), 1);
    EXPECT_EQ(vt[48], 0);

    RvRecord bc(126, 0);
    bc[92] = 0x33;
    EXPECT_EQ(rvOpenSheet("BCAP", bc, 1, [](vq4::BaseSheet* s) { s->OnCommand(vq4::IdOK4); }), 1);
    RvRecord capExpected(126, 0);
    capExpected[92] = 0x33;
    capExpected[16] = 1;
    EXPECT_EQ(bc, capExpected);
    // Six passes are refused; the record stays as it was.
    const RvRecord before = bc;
    bool stayed = false;
    EXPECT_EQ(rvOpenSheet("BCAP", bc, 1,
                          [&](vq4::BaseSheet* s) {
                              auto* p1 = dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(0));
                              p1->itemAs<QLineEdit>(5326)->setText("6");
                              s->OnCommand(vq4::IdOK4);
                              QApplication::processEvents();
                              stayed = QApplication::activeModalWidget() == s;
                              s->OnCommand(vq4::IdCancel4);
                          }),
              0);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(bc, before);
}

TEST_F(ReliefDialog, PackedSections)
{
    // Two sections on the Mackowiak correlation, back as they were.
    RvRecord k(4, 0);
    const unsigned short two = 2, mackowiak = 1;
    std::memcpy(k.data(), &two, 2);
    std::memcpy(k.data() + 2, &mackowiak, 2);
    const RvRecord before = k;
    bool checked = false;
    EXPECT_EQ(rvOpenNumbered("PKSEC", k, 1,
                             [&](vq4::GenDlg* d) {
                                 checked = d->itemAs<QAbstractButton>(8822)->isChecked();
                                 d->OnCommand(vq4::IdOK4);
                             }),
              1);
    EXPECT_TRUE(checked);
    EXPECT_EQ(k, before);

    // A packed section: a packing factor of 26 and the sizing mode, the stages and the
    // allowable stress back as they were; the caption carries the section number.
    RvRecord r(46, 0);
    const unsigned short first = 2, last = 5, mode = 1;
    std::memcpy(r.data(), &first, 2);
    std::memcpy(r.data() + 2, &last, 2);
    std::memcpy(r.data() + 8, &mode, 2);
    rvPut(r, 4, 26.0f);
    rvPut(r, 18, 4.5f);
    rvPut(r, 38, 13700.0f);
    const RvRecord section = r;
    std::string title, modeText;
    EXPECT_EQ(rvOpenSheet("PACK", r, 3,
                          [&](vq4::BaseSheet* s) {
                              title = s->windowTitle().toStdString();
                              auto* p1 = dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(0));
                              modeText = p1->itemAs<QComboBox>(8573)->currentText().toStdString();
                              s->OnCommand(vq4::IdOK4);
                          }),
              1);
    EXPECT_NE(title.find(" Section 3: Packed Tower "), std::string::npos) << title;
    EXPECT_EQ(modeText, "1 Specify tower diameter and calculate P drop.");
    EXPECT_EQ(r, section);
}

TEST_F(ReliefDialog, PackingConstantSection)
{
    // Packing 96 of the list; the eight bytes the sheet does not show stay; OK gives the record
    // back.
    RvRecord r(74, 0);
    const unsigned short packing = 96, structured = 1;
    std::memcpy(r.data() + 6, &structured, 2);
    std::memcpy(r.data() + 8, &packing, 2);
    for (unsigned at = 10; at < 18; ++at)
        r[at] = 0x44;
    rvPut(r, 54, 80.0f);
    const RvRecord before = r;
    std::string packingText, first, count;
    EXPECT_EQ(rvOpenSheet("MPACK", r, 1,
                          [&](vq4::BaseSheet* s) {
                              auto* p1 = dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(0));
                              auto* list = p1->itemAs<QComboBox>(8364);
                              packingText = list->currentText().toStdString();
                              first = list->itemText(0).toStdString();
                              count = std::to_string(list->count());
                              s->OnCommand(vq4::IdOK4);
                          }),
              1);
    EXPECT_EQ(packingText, "Mellapak 250Y          M");
    EXPECT_EQ(first, "User specified packing parameters");
    EXPECT_EQ(count, "109");
    EXPECT_EQ(r, before);
}

TEST_F(ReliefDialog, TwoSectionPackingGeometry)
{
    // The first stage of section 2 at 12.6 comes back as 13; a packing type of 3 selects
    // nothing (-1); the bytes from 52 on are never touched. Its OK is the standard button 1.
    RvRecord r(60, 0);
    rvPut(r, 8, 12.6f);
    rvPut(r, 20, 3);
    rvPut(r, 28, 250.0f);
    rvPut(r, 52, 7.5f);
    rvPut(r, 56, -2.0f);
    std::string stage;
    EXPECT_EQ(rvOpenNumbered("MTPACK", r, 1,
                             [&](vq4::GenDlg* d) {
                                 stage = d->itemAs<QLineEdit>(11672)->text().toStdString();
                                 d->OnCommand(1);
                             }),
              1);
    EXPECT_NE(stage.find("13"), std::string::npos) << stage;
    EXPECT_EQ(rvGet(r, 8), 13.0f);
    EXPECT_EQ(rvGet(r, 20), -1.0f);
    EXPECT_EQ(rvGet(r, 28), 250.0f);
    EXPECT_EQ(rvGet(r, 52), 7.5f);
    EXPECT_EQ(rvGet(r, 56), -2.0f);
}

TEST_F(ReliefDialog, AProjectNameOfFortyCharactersIsTakenAndThirtyStored)
{
    RvRecord r(620, 0);
    const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
    int limit = 0;
    EXPECT_EQ(open(r,
                   [&](vq4::BaseSheet* s) {
                       s->SetActivePage(2);
                       auto* p3 = dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(2));
                       auto* name = p3 ? p3->itemAs<QLineEdit>(10311) : nullptr;
                       if (name) {
                           limit = name->maxLength();
                           name->setText(QString::fromStdString(forty));
                       }
                       s->OnCommand(vq4::IdOK4);
                   }),
              1);
    EXPECT_EQ(limit, 84);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data() + 270), 30), forty.substr(0, 30));
    EXPECT_EQ(r[300], 0) << "the next field is not touched by the overflow";
}

} // namespace
