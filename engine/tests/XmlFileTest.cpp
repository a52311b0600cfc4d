// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The checked XML reader: by path, from an open file and from a text read already.
#include "engine/XmlFile.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Ends inside an attribute of two-byte UTF-8 lead bytes: the parser once stepped past the end of
// its buffer over such a sequence.
const std::string CutSequence = "<list a=\"x\xde\xde\xde\xde\xca\xca\xde\xde\xde";
const std::string Whole = "<list>\r\n<ion id=\"7\" sigma=\"2.5\">Na+</ion>\r\n</list>\r\n";

int idOf(const TiXmlDocument& document)
{
    int id = 0;
    const TiXmlElement* root = document.RootElement();
    const TiXmlElement* ion = root ? root->FirstChildElement("ion") : nullptr;
    return ion && ion->QueryIntAttribute("id", &id) == TIXML_SUCCESS ? id : -1;
}

TEST(XmlFile, EveryEntryReadsAWholeDocumentAndRefusesACutSequence)
{
    const tav::test::TempHome home;
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut sequence" : "whole");
        const std::string text = cut ? CutSequence : Whole;
        const std::string path = home.writeFile("side.xml", text);

        TiXmlDocument byPath;
        EXPECT_EQ(tav::loadXmlFile(byPath, path), !cut);

        TiXmlDocument byFile;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(tav::loadXmlFile(byFile, f), !cut);
        std::fclose(f);

        TiXmlDocument byText;
        EXPECT_EQ(tav::parseXmlText(byText, text, TIXML_ENCODING_UTF8), !cut);
        if (!cut) {
            EXPECT_EQ(idOf(byPath), 7);
            EXPECT_EQ(idOf(byFile), 7);
            EXPECT_EQ(idOf(byText), 7);
        }
    }
    TiXmlDocument missing;
    EXPECT_FALSE(tav::loadXmlFile(missing, home.path() + "/none.xml"));
    EXPECT_EQ(missing.ErrorId(), TiXmlBase::TIXML_ERROR_OPENING_FILE);
}

} // namespace
