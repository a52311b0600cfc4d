// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shared graphic catalogue: pooling by key, and the archive references of pens, brushes,
/// fonts, colours, transformers and strings, current and 16-bit.
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Document.h"
#include "platform/Archive.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class Catalog : public testing::Test
{
protected:
    void TearDown() override
    {
        DI_Document::SetDocType(0);
        DI_Document::SetOldFile(0);
        DI_Document::SetCompVersion(0);
    }
    DI_Catalog catalog;
};

LOGFONT arial()
{
    LOGFONT lf;
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Arial");
    return lf;
}

TEST_F(Catalog, PoolsByStyleWidthAndHatch)
{
    EXPECT_EQ(catalog.GetPen(PS_DASH, 1), catalog.GetPen(PS_DASH, 1));
    EXPECT_NE(catalog.GetPen(PS_DASH, 1), catalog.GetPen(PS_DASH, 2));
    EXPECT_EQ(catalog.GetBrush(BS_SOLID, 3), catalog.GetBrush(BS_SOLID, 5));
    EXPECT_NE(catalog.GetBrush(BS_HATCHED, 3), catalog.GetBrush(BS_HATCHED, 5));
    DI_ColorEntry* red = catalog.GetColor(511, 0, 0); // 511 mod 256 = 255
    EXPECT_EQ(*red, RGB(255, 0, 0));
    EXPECT_EQ(red, catalog.GetColor(255, 0, 0));
    LOGFONT a = arial(), b = arial();
    b.lfOrientation = 900;
    EXPECT_EQ(catalog.GetFont(&a), catalog.GetFont(&b));
    std::strcpy(b.lfFaceName, "ARIAL");
    EXPECT_NE(catalog.GetFont(&a), catalog.GetFont(&b));
    EXPECT_EQ(catalog.GetFont(static_cast<const LOGFONT*>(nullptr)), nullptr);
}

TEST_F(Catalog, ComponentIds)
{
    auto* a = reinterpret_cast<DI_Component*>(0x1000);
    auto* b = reinterpret_cast<DI_Component*>(0x2000);
    catalog.RegisterComponent(a, 7);
    catalog.RegisterComponent(b, 9);
    EXPECT_EQ(catalog.FindComponent(9), b);
    EXPECT_EQ(catalog.LookupID(a), 7);
    catalog.UnregisterID(7);
    EXPECT_EQ(catalog.LookupID(a), 0);
    catalog.UnregisterComponent(b);
    EXPECT_EQ(catalog.FindComponent(9), nullptr);
}

TEST_F(Catalog, ReferencesArchiveAndReadBackShared)
{
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        CPen redThick(PS_DOT, 2, RGB(255, 0, 0));
        LOGPEN lp;
        redThick.GetLogPen(&lp);
        lp.lopnWidth.y = 3;
        redThick.CreatePenIndirect(lp);
        catalog.WritePen(&redThick, ar);
        catalog.WriteBrush(catalog.GetBrush(BS_HATCHED, 4), ar);
        LOGFONT lf = arial();
        catalog.WriteFont(catalog.GetFont(&lf), ar);
        catalog.WriteColor(catalog.GetColor(1, 2, 3), ar);
        DI_Transformer t(1, 2, 3, 4, 5, 6);
        catalog.WriteTransformer(&t, ar);
        catalog.WriteString("", ar);
        catalog.WriteString("pump", ar);
        catalog.WritePen(nullptr, ar);
        catalog.WriteTransformer(nullptr, ar);
        catalog.WriteString(nullptr, ar);
        ar.Close();
    }
    // pen 1+4+4+4+4, brush 1+4+4+4, font 1+20+8+32, colour 1+4, transformer 1+24,
    // strings 1+2 and 1+2+4, three nulls 1 each.
    EXPECT_EQ(bytes.size(), 17u + 13u + 61u + 5u + 25u + 3u + 7u + 3u);
    DI_Catalog other;
    CArchive ar(bytes, CArchive::load);
    EXPECT_EQ(other.ReadPen(ar), other.GetPen(PS_DOT, 2)); // the pooled black pen
    LOGPEN lp;
    other.GetPen(PS_DOT, 2)->GetLogPen(&lp);
    EXPECT_EQ(lp.lopnColor, 0u);
    EXPECT_EQ(other.ReadBrush(ar), other.GetBrush(BS_HATCHED, 4));
    LOGFONT lf = arial();
    EXPECT_EQ(other.ReadFont(ar), other.GetFont(&lf));
    EXPECT_EQ(other.ReadColor(ar), other.GetColor(1, 2, 3));
    std::unique_ptr<DI_Transformer> t(other.ReadTransformer(ar));
    ASSERT_TRUE(t);
    EXPECT_TRUE(*t == DI_Transformer(1, 2, 3, 4, 5, 6));
    std::unique_ptr<char[]> empty(other.ReadString(ar));
    ASSERT_TRUE(empty);
    EXPECT_STREQ(empty.get(), "");
    std::unique_ptr<char[]> pump(other.ReadString(ar));
    EXPECT_STREQ(pump.get(), "pump");
    EXPECT_EQ(other.ReadPen(ar), nullptr);
    EXPECT_EQ(other.ReadTransformer(ar), nullptr);
    EXPECT_EQ(other.ReadString(ar), nullptr);
    EXPECT_EQ(ar.bytesLeft(), 0u);
}

TEST_F(Catalog, SixteenBitFontAndLongStringLengths)
{
    // A 16-bit document: height word 0xFFF3 is -13, width word 0xFFFF stays 65535.
    std::vector<std::uint8_t> bytes = {1, 0xF3, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x90, 0x01};
    bytes.insert(bytes.end(), 8, 0);
    const char face[32] = "Arial";
    bytes.insert(bytes.end(), face, face + 32);
    DI_Document::SetDocType(2);
    {
        CArchive ar(bytes, CArchive::load);
        CFont* font = catalog.ReadFont(ar);
        ASSERT_NE(font, nullptr);
        LOGFONT lf;
        font->GetLogFont(&lf);
        EXPECT_EQ(lf.lfHeight, -13);
        EXPECT_EQ(lf.lfWidth, 65535);
        EXPECT_EQ(lf.lfWeight, 400);
        EXPECT_STREQ(lf.lfFaceName, "Arial");
    }
    // With component version 3 a string length takes 4 bytes.
    DI_Document::SetDocType(5);
    DI_Document::SetCompVersion(3);
    std::vector<std::uint8_t> text = {1, 2, 0, 0, 0, 'o', 'k'};
    CArchive ar(text, CArchive::load);
    std::unique_ptr<char[]> s(catalog.ReadString(ar));
    EXPECT_STREQ(s.get(), "ok");
}

TEST_F(Catalog, TruncatedReferencesRaiseTheArchiveError)
{
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        catalog.WriteString("a text that the archive cuts short", ar);
        ar.Close();
    }
    for (std::size_t n = 1; n < bytes.size(); ++n) {
        std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<long>(n));
        CArchive ar(part, CArchive::load);
        EXPECT_THROW(delete[] catalog.ReadString(ar), CArchiveException) << n;
    }
    // A text longer than a 16-bit length is refused rather than cut.
    const std::string longText(70000, 'x');
    std::vector<std::uint8_t> out;
    CArchive ar(out, CArchive::store);
    EXPECT_THROW(catalog.WriteString(longText.c_str(), ar), tav::Error);
}

} // namespace
