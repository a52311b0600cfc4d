// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Fixed file names, extensions and texts.
#include "basekit/FileNames.h"

#include <gtest/gtest.h>

#include <cstring>

// The comparisons are exact, including case and blanks, so a change that only tidies a spelling
// fails here.
TEST(FileNames, SpellingsThatOtherFilesDependOn)
{
    EXPECT_STREQ(GetTVRNJobCFGFile(), "TVRNJOB.CFG");
    EXPECT_STREQ(GetSTRExt(), ".STR");
    EXPECT_STREQ(GetSpeRecExt(), ".ISR");
    EXPECT_STREQ(GetStrTime0IndexExt(), ".SI0");
    EXPECT_STREQ(GetPPSortedSynonymIndex(), "NKPSSNDX");
    EXPECT_STREQ(GetModifiedUnifacBIPSubIndex(), "NKMSUBI");
    // A printf format: unit 7 gives UNIT0007.DBD.
    EXPECT_STREQ(GetUDBPropsFileFormat(), "UNIT%04u.DBD");
    EXPECT_STREQ(GetDummyExt(), ".$_$");
    EXPECT_STREQ(GetBaseCaseString(), "$BASECASE$");
    EXPECT_STREQ(GetTowerModelName(), "INSIDEOUT COLUMN");
    EXPECT_STREQ(GetPengRobinsonString(), "Peng-Robinson");
    EXPECT_STREQ(GetVQThermDLLName(), "VQTherm.DLL");
    EXPECT_STREQ(GetCEditClassName(), "Edit");
}

TEST(FileNames, SeparatorsAndSuffix)
{
    EXPECT_STREQ(GetTitleSeparator(), ":  ");
    EXPECT_STREQ(GetStringSeparator(), " - ");
    EXPECT_STREQ(GetCRLFString(), "\r\n");
    EXPECT_STREQ(GetTruncateSuffix(), " ...");
    // The length is kept apart from the text, so both must change together; here it is 4, a blank
    // and three dots.
    EXPECT_EQ(static_cast<int>(std::strlen(GetTruncateSuffix())), GetTruncateSuffixLength());
}

TEST(FileNames, RateFileSignatureIsNineBytes)
{
    const char* sig = GetRateFileSignature();
    // Stops the test on a wrong length, because the lines below read bytes up to index 8.
    ASSERT_EQ(std::strlen(sig), 9u);
    EXPECT_EQ(std::memcmp(sig, "RateFile", 8), 0);
    EXPECT_EQ(static_cast<unsigned char>(sig[8]), 0x1A);
}

TEST(FileNames, SamePointerEveryCall)
{
    // On plain character pointers this compares addresses, not texts, so a getter may not build a
    // new buffer for each call.
    EXPECT_EQ(GetSystemExt(), GetSystemExt());
    EXPECT_EQ(GetRateFileSignature(), GetRateFileSignature());
}
