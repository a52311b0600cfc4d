// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The keyword forms of the previous engine: the table of keywords and dialog entries, the
/// access mode and result of a dialog, the unknown and the unbound keyword; the items of a
/// quick menu; the unit-type codes in the user's units against conversions worked by hand.
#include "previous/legacycalc/SpreadsheetForms.h"

#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/legacycalc/EngFields4.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct DialogCall
{
    void* record = nullptr;
    int id = 0;
    unsigned mode = 99;
    int calls = 0;
    int answer = 1;
};
// File-wide because the dialog is bound as a plain function, which can carry no state of its own.
DialogCall s_call;

// Stands in for a generated dialog: it notes its arguments and changes the record only when it is
// about to confirm with 1.
int recordingDialog(void* record, int id, unsigned mode)
{
    s_call.record = record;
    s_call.id = id;
    s_call.mode = mode;
    ++s_call.calls;
    // Seven bytes are the six letters and the terminating zero, so a record passed here needs at
    // least that much room.
    if (s_call.answer == 1)
        std::memcpy(record, "EDITED", 7);
    return s_call.answer;
}

// Bindings and the call record live outside the fixture, so each test starts with a blank record
// and ends with every table entry unbound. Otherwise a dialog bound in one test would still answer
// in the next.
class SpreadsheetForms : public PreviousHome
{
protected:
    SpreadsheetForms() { s_call = {}; }
    ~SpreadsheetForms() override
    {
        for (const auto& e : vq4::ssFormTable())
            vq4::SetSSFormDialog(e.entry, nullptr);
    }
};

} // namespace

TEST_F(SpreadsheetForms, TheTableHoldsEveryKeywordWithItsDialogEntry)
{
    const auto& t = vq4::ssFormTable();
    // An exact count: adding or removing a keyword means changing this number too.
    ASSERT_EQ(t.size(), 167u);
    EXPECT_STREQ(t.front().keyword, "ACFEED1");
    EXPECT_STREQ(t.back().keyword, "WASH");
    // The RGP group stands in text order: RGP1, RGP10, RGP11, RGP2 ...
    int rgp1 = -1;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (std::strcmp(t[i].keyword, "RGP1") == 0)
            rgp1 = int(i);
    // Stops here if RGP1 is absent: -1 cast to size_t plus 1 wraps to 0, and the next check would
    // read the table's first row.
    ASSERT_GE(rgp1, 0);
    EXPECT_STREQ(t[std::size_t(rgp1) + 1].keyword, "RGP10");
    EXPECT_STREQ(t[std::size_t(rgp1) + 3].keyword, "RGP2");
    for (const auto& e : t) {
        const std::string k = e.keyword;
        // Two entries are spelled in mixed case; the others are built from the keyword, so WASH
        // gives DoWASHDlg.
        const std::string expected = k == "MTTRAY"   ? "DoMTTrayDlg"
                                     : k == "MTPACK" ? "DoMTPackDlg"
                                                     : "Do" + k + "Dlg";
        EXPECT_EQ(e.entry, expected);
    }
    EXPECT_TRUE(vq4::SetSSFormDialog("DoFLASDlg", recordingDialog));
    EXPECT_FALSE(vq4::SetSSFormDialog("DoMTTRAYDlg", recordingDialog)) << "no such entry";
}

TEST_F(SpreadsheetForms, TheDialogGetsTheRecordIdAndAccessModeAndOnlyOneConfirms)
{
    ASSERT_TRUE(vq4::SetSSFormDialog("DoMTTrayDlg", recordingDialog));
    char record[52] = "ORIGINAL";
    // The last argument is the read-only flag: 0 reaches the dialog as mode 2, 1 as mode 0.
    EXPECT_EQ(vq4::Do_SS_Form("MTTRAY", record, 7, 0), 1);
    EXPECT_EQ(s_call.record, record);
    EXPECT_EQ(s_call.id, 7);
    EXPECT_EQ(s_call.mode, 2u) << "editable";
    EXPECT_STREQ(record, "EDITED");
    EXPECT_EQ(vq4::Do_SS_Form("MTTRAY", record, 7, 1), 1);
    EXPECT_EQ(s_call.mode, 0u) << "read-only";
    // Only 1 counts as confirmed; 2 and -1 come back as 0 rather than being passed through.
    for (const int answer : {0, 2, -1}) {
        s_call.answer = answer;
        EXPECT_EQ(vq4::Do_SS_Form("MTTRAY", record, 7, 0), 0) << answer;
    }
    // One editable call, one read-only call and three refused answers.
    EXPECT_EQ(s_call.calls, 5);
    EXPECT_TRUE(host().boxes().empty());
}

TEST_F(SpreadsheetForms, AnUnknownOrUnboundKeywordIsShownAndEditsNothing)
{
    // Bound so that the zero call count below proves the near misses "mttray" and "MTTRA" did not
    // reach this dialog.
    ASSERT_TRUE(vq4::SetSSFormDialog("DoMTTrayDlg", recordingDialog));
    char record[8] = "KEPT";
    // Keywords are compared exactly: the lower-case name is unknown.
    EXPECT_EQ(vq4::Do_SS_Form("mttray", record, 1, 0), 0);
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_EQ(host().boxes()[0].text, "Missing DoSSForm Name: mttray");
    // The mask keeps the icon bits of the message box style and ignores the button bits below
    // them.
    EXPECT_EQ(host().boxes()[0].style & 0xF0u, 0x30u) << "the exclamation icon";
    EXPECT_EQ(vq4::Do_SS_Form("MTTRA", record, 1, 0), 0) << "no prefix match";
    EXPECT_EQ(host().boxes().back().text, "Missing DoSSForm Name: MTTRA");
    // A keyword of the table whose generated dialog is not there.
    EXPECT_EQ(vq4::Do_SS_Form("PHIST", record, 1, 0), 0);
    EXPECT_NE(host().boxes().back().text.find("DoPHISTDlg"), std::string::npos);
    EXPECT_NE(host().boxes().back().text.find("not available"), std::string::npos);
    EXPECT_EQ(s_call.calls, 0);
    EXPECT_STREQ(record, "KEPT");
}

TEST_F(SpreadsheetForms, AQuickMenuRunsFromItsFirstKeyToTheFirstMissingNumber)
{
    // BD03 is left out on purpose: a run from BD01 ends there, and BD04 appears only when the run
    // starts at it.
    const std::string rell = "BD00 Edit which part?\r\nBD01 First choice\r\nBD02 Second\r\n"
                             "XX01 Other menu\r\nBD04 Never shown\r\n";
    const std::vector<std::string> two = {"First choice", "Second"};
    // The leading @ of a key is optional.
    EXPECT_EQ(vq4::quickMenuItems(rell, "@BD01"), two);
    EXPECT_EQ(vq4::quickMenuItems(rell, "BD01"), two);
    EXPECT_EQ(vq4::quickMenuItems(rell, "BD04"), std::vector<std::string> {"Never shown"});
    EXPECT_TRUE(vq4::quickMenuItems(rell, "BD05").empty());
    // Numbers above 99 take three digits; items must stand in ascending order.
    const std::string long_ = "QM99 Ninety-nine\nQM100 One hundred\nQM101 Last";
    EXPECT_EQ(vq4::quickMenuItems(long_, "QM99"),
              (std::vector<std::string> {"Ninety-nine", "One hundred", "Last"}));
    // The run starts at BD02 and finds no BD03, so it holds one item; BD01 further down is not
    // picked up.
    EXPECT_TRUE(vq4::quickMenuItems("BD02 b\nBD01 a\n", "BD02").size() == 1u);
}

class EngFields4 : public PreviousHome
{
protected:
    EngFields4()
    {
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
    }
    ~EngFields4() override { vq4::DeleteJobEUProfile(); }
};

TEST_F(EngFields4, CodesConvertToTheUsersUnitsAndLabelThem)
{
    ASSERT_NE(vq4::GetEUProfile(), nullptr);
    // The options are looked up by label, so the test does not depend on their numbers; -1 means
    // not found and stops the test before it is used.
    int celsius = -1, bar = -1;
    for (int o = 0; o < 20; ++o) {
        if (std::string(vq4::GetTemperatureStr(o)) == "C")
            celsius = o;
        if (std::string(vq4::GetPressureStr(o)) == "bar")
            bar = o;
    }
    ASSERT_GE(celsius, 0);
    ASSERT_GE(bar, 0);
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, celsius);
    vq4::SetCurEUOpt(vq4::EUI_PRESSURE, bar);
    // 671.67 R is 100 C; a difference of 18 R is 10 C; 14.503774 psia is 1 bar (1 psi =
    // 6894.757 Pa).
    EXPECT_NEAR(vq4::Get_Eng_Field(671.67, 2), 100.0, 1e-9);
    // A difference takes the scale without the offset: 18 / 1.8 = 10, where code 2 would also
    // subtract 273.15.
    EXPECT_NEAR(vq4::Get_Eng_Field(18.0, 3), 10.0, 1e-9);
    EXPECT_NEAR(vq4::Get_Eng_Field(14.503774, 4), 1.0, 1e-6);
    EXPECT_STREQ(vq4::Get_Eng_Str(2), "C");
    EXPECT_STREQ(vq4::Get_Eng_Str(3), "C");
    EXPECT_STREQ(vq4::Get_Eng_Str(4), "bar");
    // Codes 31 and 32: one conversion, two labels.
    EXPECT_EQ(vq4::Get_Eng_Field(3.5, 31), vq4::Get_Eng_Field(3.5, 32));
    EXPECT_STREQ(vq4::Get_Eng_Str(31), vq4::Get_Mole_Str());
    EXPECT_STREQ(vq4::Get_Eng_Str(32), vq4::Get_Mass_Str());
    // Outside 1 to 42: unchanged and "Bad Units".
    for (const int code : {0, 43, -1}) {
        // Compared exactly, since an unknown code must hand back the very same number.
        EXPECT_EQ(vq4::Get_Eng_Field(671.67, code), 671.67) << code;
        EXPECT_STREQ(vq4::Get_Eng_Str(code), "Bad Units") << code;
    }
    // 42 is the last valid code, next to the refused 43 above.
    EXPECT_STRNE(vq4::Get_Eng_Str(42), "Bad Units");
}
