// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The travel of a record's fields to the dialog's members and back: formats that round,
/// empty texts for zeros, whole numbers and choices in float and 16-bit fields, the shifted
/// choice, check boxes, character fields, and a temperature typed as 0 in degrees F.
#include "previous/dlggen4/GenFields.h"

#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace {

using vq4::GenField;
using vq4::GenStore;
using vq4::GenTransfer;
using vq4::GenValue;

std::array<unsigned char, 16> floatRecord(unsigned at, float v)
{
    std::array<unsigned char, 16> r {};
    r.fill(0xA5);
    std::memcpy(r.data() + at, &v, 4);
    return r;
}

float floatAt(const std::array<unsigned char, 16>& r, unsigned at)
{
    float v;
    std::memcpy(&v, r.data() + at, 4);
    return v;
}

} // namespace

TEST(GenFields, TextsAreRoundedByTheirFormatAndZeroIsAnEmptyBox)
{
    struct Case
    {
        float stored;
        const char* format;
        const char* shown;
        float back;
    };
    const Case cases[] = {
        {2.718281f, "%12.4f", "2.7183", 2.7183f},
        {1.5f, "%12.4f", "1.5000", 1.5f},
        {7.6f, "%4.0f", "8", 8.0f},
        {2.6f, "%4.0f", "3", 3.0f}, // a stage number
        {12345.6f, "%12.0f", "12346", 12346.0f},
        {0.0f, "%12.4f", "", 0.0f},
        {1234567.0f, "%12.4g", "1.235e+06", 1.235e6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // The field at an odd-looking offset: records are packed.
        const GenField f {2, GenStore::Float, GenTransfer::Text, 100, c.format, 0};
        auto r = floatRecord(2, c.stored);
        GenValue v;
        vq4::LoadGenField(r.data(), f, v);
        EXPECT_EQ(v.text, c.shown);
        const auto before = r;
        vq4::StoreGenField(r.data(), f, v);
        EXPECT_EQ(floatAt(r, 2), c.back);
        // Only the field's four bytes were written.
        EXPECT_EQ(r[0], before[0]);
        EXPECT_EQ(r[1], before[1]);
        for (unsigned i = 6; i < r.size(); ++i)
            EXPECT_EQ(r[i], before[i]);
    }
    // A value the record does not hold (a failed unit's result) shows not calculated, and
    // left so goes back as not a number.
    {
        const GenField f {0, GenStore::Float, GenTransfer::Text, 100, "%12.4f", 0};
        auto r = floatRecord(0, std::numeric_limits<float>::quiet_NaN());
        GenValue v;
        vq4::LoadGenField(r.data(), f, v);
        EXPECT_EQ(v.text, "not calculated");
        r = floatRecord(0, 3.0f);
        vq4::StoreGenField(r.data(), f, v);
        EXPECT_TRUE(std::isnan(floatAt(r, 0)));
    }
    // Letters read as 0, a number followed by letters as the number.
    const GenField f {0, GenStore::Float, GenTransfer::Text, 100, "%12.4f", 0};
    auto r = floatRecord(0, 5);
    vq4::StoreGenField(r.data(), f, GenValue {"abc", -1});
    EXPECT_EQ(floatAt(r, 0), 0.0f);
    vq4::StoreGenField(r.data(), f, GenValue {"12xy", -1});
    EXPECT_EQ(floatAt(r, 0), 12.0f);
}

TEST(GenFields, ChoicesWholeNumbersChecksAndCharacters)
{
    // A choice from a float truncates toward zero and comes back whole; none stores -1.
    const GenField index {0, GenStore::Float, GenTransfer::Index, 1};
    auto r = floatRecord(0, 1.9f);
    GenValue v;
    vq4::LoadGenField(r.data(), index, v);
    EXPECT_EQ(v.choice, 1);
    vq4::StoreGenField(r.data(), index, GenValue {"", -1});
    EXPECT_EQ(floatAt(r, 0), -1.0f);

    // The record holds the index plus 1: values below 2 select the first item, none stores 0.
    const GenField plus1 {0, GenStore::Float, GenTransfer::IndexPlus1, 1};
    for (float stored : {0.0f, 0.5f, 1.0f, -3.0f}) {
        auto q = floatRecord(0, stored);
        vq4::LoadGenField(q.data(), plus1, v);
        EXPECT_EQ(v.choice, 0) << stored;
        vq4::StoreGenField(q.data(), plus1, v);
        EXPECT_EQ(floatAt(q, 0), 1.0f) << stored;
    }
    auto q = floatRecord(0, 3.7f);
    vq4::LoadGenField(q.data(), plus1, v);
    EXPECT_EQ(v.choice, 2);
    vq4::StoreGenField(q.data(), plus1, v);
    EXPECT_EQ(floatAt(q, 0), 3.0f);
    vq4::StoreGenField(q.data(), plus1, GenValue {"", -1});
    EXPECT_EQ(floatAt(q, 0), 0.0f);

    // 16-bit fields: zero-extended, the low 16 bits stored (-1 is 65535).
    unsigned char w[4] = {0xFF, 0xFF, 0x11, 0x22};
    const GenField i16 {0, GenStore::Int16, GenTransfer::Index, 1};
    vq4::LoadGenField(w, i16, v);
    EXPECT_EQ(v.choice, 65535);
    vq4::StoreGenField(w, i16, GenValue {"", 2});
    EXPECT_EQ(w[0], 2);
    EXPECT_EQ(w[1], 0);
    vq4::StoreGenField(w, i16, GenValue {"", -1});
    EXPECT_EQ(w[0], 0xFF);
    EXPECT_EQ(w[1], 0xFF);
    EXPECT_EQ(w[2], 0x11) << "the next field is not touched";
    const GenField count {0, GenStore::Int16, GenTransfer::IntText, 1, "%3d   "};
    std::uint16_t seven = 7;
    std::memcpy(w, &seven, 2);
    vq4::LoadGenField(w, count, v);
    EXPECT_EQ(v.text, "7   ") << "trailing blanks of the format stay";
    vq4::StoreGenField(w, count, GenValue {"12.9", -1});
    EXPECT_EQ(w[0], 12);

    // A check box: any non-zero value checks it; stored as 1.0 or 0.
    const GenField check {0, GenStore::Float, GenTransfer::Check, 1};
    auto c = floatRecord(0, -2.5f);
    vq4::LoadGenField(c.data(), check, v);
    EXPECT_EQ(v.choice, 1);
    vq4::StoreGenField(c.data(), check, v);
    EXPECT_EQ(floatAt(c, 0), 1.0f);

    // A character field of 10 bytes: trailing blanks dropped; a longer text cut, no zero byte.
    unsigned char s[12] = {'A', 'B', ' ', ' ', 0, 'x', 'x', 'x', 'x', 'x', '#', '#'};
    const GenField chars {
        0, GenStore::Chars, GenTransfer::String, 1, nullptr, 0, vq4::GenControl::Plain, 0, 0, 10};
    vq4::LoadGenField(s, chars, v);
    EXPECT_EQ(v.text, "AB");
    vq4::StoreGenField(s, chars, GenValue {"ABCDEFGHIJKL", -1});
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s), 12), "ABCDEFGHIJ##");
    vq4::LoadGenField(s, chars, v);
    EXPECT_EQ(v.text, "ABCDEFGHIJ");
    vq4::StoreGenField(s, chars, GenValue {"Q", -1});
    EXPECT_EQ(s[0], 'Q');
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(s[i], 0);
}

class GenFieldUnits : public PreviousHome
{
protected:
    void SetUp() override
    {
        useProfile();
        useJob();
        vq4::LoadJobEUProfile();
    }
    void TearDown() override { vq4::DeleteJobEUProfile(); }
};

TEST_F(GenFieldUnits, ZeroTypedInDegreesIsNotAnEmptyBox)
{
    // Temperature option 2 is F; the record holds R. 0 F = 459.67 R (NIST SP 811: T/R = t/F +
    // 459.67); 100 F = 559.67 R.
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, 2);
    ASSERT_STREQ(vq4::GetEUString(vq4::EUI_TEMPERATURE, -1), "F");
    const GenField t {0, GenStore::Float, GenTransfer::Text, 1, "%12.4f", vq4::EUI_TEMPERATURE};
    auto r = floatRecord(0, 559.67f);
    GenValue v;
    vq4::LoadGenField(r.data(), t, v);
    EXPECT_EQ(v.text, "100.0000");
    vq4::StoreGenField(r.data(), t, GenValue {"0", -1});
    EXPECT_NEAR(floatAt(r, 0), 459.67f, 1e-3);
    vq4::StoreGenField(r.data(), t, GenValue {"", -1});
    EXPECT_EQ(floatAt(r, 0), 0.0f);
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, 0);
}
