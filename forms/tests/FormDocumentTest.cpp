// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Form documents whose bytes the parser is not to meet: text that is not UTF-8 and elements
/// nested past any form's depth are refused with the file and line before parsing.
#include "forms/FormDocument.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DocumentCase
{
    const char* name;
    std::string text;
    const char* error; // the message's end after the path, or null when the document reads
};

std::string nested(int levels)
{
    std::string text = "<form>";
    for (int i = 0; i < levels; ++i)
        text += "<row>";
    for (int i = 0; i < levels; ++i)
        text += "</row>";
    return text + "</form>";
}

class FormDocumentBytes : public testing::TestWithParam<DocumentCase>
{
};

TEST_P(FormDocumentBytes, RefusedBeforeParsingOrRead)
{
    tav::test::TempHome home;
    const std::string path = home.writeFile("D.my", GetParam().text);
    tav::FormDocument doc;
    std::string error;
    const bool read = tav::readFormDocument(path, doc, error);
    if (GetParam().error == nullptr) {
        EXPECT_TRUE(read) << error;
        return;
    }
    EXPECT_FALSE(read);
    EXPECT_EQ(error, path + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Documents,
    FormDocumentBytes,
    testing::Values(
        DocumentCase {"DeepNesting", nested(10000),
                      " line 1: elements are nested more than 100 levels deep"},
        DocumentCase {"NestingWithinTheLimit", nested(20), nullptr},
        // The parser ends a processing instruction at its first '>', not at "?>": the elements
        // after it count, or the parser would recurse 60000 levels deep.
        DocumentCase {"DeepNestingAfterAProcessingInstruction", "<?p >" + nested(60000),
                      " line 1: elements are nested more than 100 levels deep"},
        DocumentCase {"DeclarationBeforeTheForm", "<?xml version=\"1.0\"?>\n" + nested(20),
                      nullptr},
        DocumentCase {"SelfClosingAndCommentsDoNotNest",
                      "<form><!-- <row> <row> --><row/><label text=\"a>b\"/>\n<row></row></form>",
                      nullptr},
        DocumentCase {"TruncatedSequence", "<form>\n<label text=\"caf\xC3\"/></form>",
                      " line 2: the form document is not valid UTF-8 text"},
        DocumentCase {"SequenceCutAtTheEnd", "<form></form>\xE2\x82",
                      " line 1: the form document is not valid UTF-8 text"},
        DocumentCase {"OverlongEncoding", "<form>\xC0\xBC</form>",
                      " line 1: the form document is not valid UTF-8 text"},
        DocumentCase {"Surrogate", "<form>\xED\xA0\x80</form>",
                      " line 1: the form document is not valid UTF-8 text"},
        DocumentCase {"ValidAccents", "<form caption=\"D\xC3\xA9\" help=\"1\">\xE2\x82\xAC</form>",
                      nullptr}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
