// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pieces of the flowsheet's data boxes that need no job: the TP box line formats from the
/// TPBOX form record and the texts they give, the TP box settings' older records, the table
/// layout of a data box (columns, blank cells, the inner lines of the table styles) and the
/// box font's height.
#include "basekit/DI_Gdi.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_LineComp.h"
#include "flowsheet/DI_TextComp.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/TPBoxSettings.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> formatsOf(TPBoxFormSettings form, bool idLine)
{
    form.words[16] = idLine ? 1 : 0;
    return form.LineFormats();
}

std::vector<std::string> textsOf(DI_Composite* box)
{
    std::vector<std::string> texts;
    for (POSITION pos = box->GetHeadPosition(); pos;)
        if (auto* t = dynamic_cast<DI_TextComp*>(box->GetNext(pos)))
            texts.push_back(t->GetText());
    return texts;
}

int linesOf(DI_Composite* box)
{
    int n = 0;
    for (POSITION pos = box->GetHeadPosition(); pos;)
        n += dynamic_cast<DI_LineComp*>(box->GetNext(pos)) ? 1 : 0;
    return n;
}

/// A document gives the shared drawing defaults the tables are made with.
class DataBoxTable : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(document.OnNewDocument()); }
    DI_Document document;
};

} // namespace

TEST(TPBoxLines, TheFormsDefaultsWithTheIdLineGiveIdTemperaturePressureAndMassFlow)
{
    const TPBoxFormSettings form;
    EXPECT_EQ(formatsOf(form, true),
              (std::vector<std::string> {" ID %s%d", " T %.2f ", " P %.2f ", " W %.2f "}));
    // Ids below 100 get two spaces before them, 1 to 9 three, ids of 10000 and more no line.
    const CTPBoxSettings twelve(12, formatsOf(form, true), 0);
    std::string text;
    twelve.GetLineText(text, 0);
    EXPECT_EQ(text, " ID   12");
    const CTPBoxSettings seven(7, formatsOf(form, true), 0);
    seven.GetLineText(text, 0);
    EXPECT_EQ(text, " ID    7");
    const CTPBoxSettings large(12345, formatsOf(form, true), 0);
    large.GetLineText(text, 0);
    EXPECT_EQ(text, "");
    // An index outside the formats leaves the text as it was.
    text = "kept";
    twelve.GetLineText(text, 9);
    EXPECT_EQ(text, "kept");
}

TEST(TPBoxLines, FormatsByPropertyNumberFormatDecimalsAndUnits)
{
    TPBoxFormSettings form;
    form.words = {0, 1, 2, 5, 0, 1, 2, 0, 0, 3, 1, 2, 2, 0, 6, 1, 0};
    EXPECT_EQ(formatsOf(form, false),
              (std::vector<std::string> {" T %.3e %s", " P %.1g %s", " v %.2f %s"}));
    // A vapour fraction line has a format but no text: the box gets no row for it.
    const CTPBoxSettings box(3, formatsOf(form, false), 1);
    std::string text = "before";
    box.GetLineText(text, 2);
    EXPECT_EQ(text, "");
    EXPECT_EQ(box.LineTexts().size(), 2u);
    // With all four properties 0 there is nothing to show.
    form.words = TPBoxFormSettings().words;
    form.words[1] = form.words[2] = form.words[3] = form.words[4] = 0;
    EXPECT_TRUE(formatsOf(form, false).empty());
}

TEST(TPBoxSettingsRecord, StoredAndReadBackAndAnOlderRecordGetsTheDefaults)
{
    const CTPBoxSettings made(9, {" ID %s%d", " T %.2f "}, 1);
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        ar.WriteObject(&made);
        ar.Close();
    }
    {
        CArchive ar(bytes, CArchive::load);
        std::unique_ptr<CTPBoxSettings> back(
            static_cast<CTPBoxSettings*>(ar.ReadObject(TAV_RUNTIME_CLASS(CTPBoxSettings))));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->GetStreamId(), 9);
        EXPECT_EQ(back->GetFormats(), made.GetFormats());
        EXPECT_EQ(back->GetTableStyle(), 4);
        EXPECT_EQ(back->GetUnitsFlag(), 1);
        EXPECT_EQ(back->GetVisible(), 1);
    }
    // Schema 1: the id, the count and the formats only; schema 2 adds the table style.
    for (int schema : {1, 2}) {
        std::vector<std::uint8_t> old;
        {
            CArchive ar(old, CArchive::store);
            ar << std::int16_t(5) << std::int32_t(1) << std::string(" P %.1f ");
            if (schema == 2)
                ar << std::int32_t(3);
            ar.Close();
        }
        CArchive ar(old, CArchive::load);
        CTPBoxSettings record;
        record.Load(ar, schema);
        EXPECT_EQ(record.GetStreamId(), 5);
        EXPECT_EQ(record.GetFormats(), (std::vector<std::string> {" P %.1f "}));
        EXPECT_EQ(record.GetTableStyle(), schema == 2 ? 3 : 4);
        EXPECT_EQ(record.GetUnitsFlag(), 0);
        EXPECT_EQ(record.GetVisible(), 1);
    }
}

TEST_F(DataBoxTable, CellsAreTheTextUpToEachCommaAndMissingCellsABlank)
{
    CFont* font = CLoggerDoc::DataBoxFont(6, 0, false);
    std::unique_ptr<DI_Composite> box(CLoggerDoc::DrawTable({"a,b,", "c,"}, font, 1));
    EXPECT_EQ(textsOf(box.get()), (std::vector<std::string> {"a", "b", "c", " "}));
    EXPECT_EQ(linesOf(box.get()), 0);
    // The text after a line's last comma is dropped; a line without commas is one cell.
    box.reset(CLoggerDoc::DrawTable({"x,y,z", "whole line"}, font, 1));
    EXPECT_EQ(textsOf(box.get()), (std::vector<std::string> {"x", "y", "whole line", " "}));
}

TEST_F(DataBoxTable, InnerLinesOfTheTableStyles)
{
    CFont* font = CLoggerDoc::DataBoxFont(6, 0, false);
    const std::vector<std::string> lines = {"Stream No.,1,", "Overall,2,", "Stream No.,3,"};
    struct Case
    {
        int style, lines;
    };
    // Style 2: under "Overall" and under the second "Stream No." row; 3: between the three
    // rows; 5: between the two columns; 6: both; 1 and 4: none.
    for (const Case c :
         {Case {1, 0}, Case {2, 2}, Case {3, 2}, Case {4, 0}, Case {5, 1}, Case {6, 3}}) {
        std::unique_ptr<DI_Composite> box(CLoggerDoc::DrawTable(lines, font, c.style));
        EXPECT_EQ(linesOf(box.get()), c.lines) << "style " << c.style;
    }
}

TEST_F(DataBoxTable, TheBoxFontsHeightFollowsItsSize)
{
    for (const auto& [size, height] : {std::pair {8, -13}, std::pair {7, -11}, std::pair {5, -8}}) {
        LOGFONT lf;
        ASSERT_TRUE(CLoggerDoc::DataBoxFont(size, 3, true)->GetLogFont(&lf));
        EXPECT_EQ(lf.lfHeight, height) << "size " << size;
        EXPECT_EQ(lf.lfWeight, 700);
        EXPECT_EQ(lf.lfItalic, 1);
        EXPECT_EQ(std::string(lf.lfFaceName), "Courier New");
    }
}
