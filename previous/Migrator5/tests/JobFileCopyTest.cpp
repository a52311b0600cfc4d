// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The old job's files and the user files copied into the converted job's folder.
#include "previous/Migrator5/JobFileCopy.h"

#include "platform/Files.h"
#include "platform/Host.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

namespace {

// Gives a marker instead of an empty string when the read fails, so a missing file and an empty
// file fail a comparison differently.
std::string contents(const std::string& path)
{
    std::string text;
    return tav::readFile(path, text) ? text : "(missing)";
}

class JobFileCopy : public testing::Test
{
protected:
    // The host and its recorded boxes are shared by the tests of a run. Without the clear, a box
    // left by an earlier test would upset the box counts below.
    JobFileCopy() { tav::headlessHost().clear(); }
    tav::test::TempHome home;
};

TEST(SplitFileName, ExtensionFromTheLastPointOfTheName)
{
    // Both start non-empty so that an untouched output can be told from one set to empty.
    std::string base = "b", ext = "e";
    SplitFileName(base, ext, "");
    EXPECT_EQ(base + ext, "be") << "an empty name changes nothing";
    SplitFileName(base, ext, "CASE1.STR");
    EXPECT_EQ(base, "CASE1");
    EXPECT_EQ(ext, ".STR");
    // The only point stands in the folder part, so the whole path is the base. A bare search for
    // the last point would split it into a and .b/JOB1. The extension must also lose the .STR of
    // the call before.
    SplitFileName(base, ext, "a.b/JOB1");
    EXPECT_EQ(base, "a.b/JOB1");
    EXPECT_EQ(ext, "");
    SplitFileName(base, ext, "x.tar.gz");
    EXPECT_EQ(base, "x.tar");
    EXPECT_EQ(ext, ".gz");
}

// Both cases of the job: CASE1.STR arrives as Case1.STR (as the list spells it) over an older
// Case1.STR; README.TXT already in the destination keeps its text; a file of no case keeps its
// name.
TEST_F(JobFileCopy, CaseFilesTakeTheListsNamesAndOtherFilesAreNotReplaced)
{
    const std::string work = home.makeDir("work");
    home.writeFile("work/JOB1/CASE1.STR", "new case 1");
    home.writeFile("work/JOB1/JOB1.STR", "base case");
    home.writeFile("work/JOB1/README.TXT", "old readme");
    home.writeFile("work/JOB1/NOTES", "no extension");
    home.makeDir("target/JOB1");
    home.writeFile("target/JOB1/Case1.STR", "stale case 1");
    home.writeFile("target/JOB1/README.TXT", "user's readme");
    std::string oldWork = work, target = home.path() + "/target", job = "JOB1";
    std::vector<std::string> cases {"JOB1", "Case1"};
    // The result is 1 although README.TXT was not copied: keeping a file that is already there
    // does not count as a failure.
    ASSERT_EQ(CopyVQ4AllCaseFilesToVQ5Dir(oldWork, target, job, cases), 1);
    EXPECT_EQ(contents(target + "/JOB1/Case1.STR"), "new case 1");
    EXPECT_EQ(contents(target + "/JOB1/JOB1.STR"), "base case");
    EXPECT_EQ(contents(target + "/JOB1/README.TXT"), "user's readme");
    EXPECT_EQ(contents(target + "/JOB1/NOTES"), "no extension");
    EXPECT_FALSE(tav::fileExists(target + "/JOB1/CASE1.STR.bak"));
}

TEST_F(JobFileCopy, OneCaseIsRenamedAndAMissingOldFolderCopiesNothing)
{
    home.writeFile("work/JOB1/JOB1.TLK", "talk");
    home.writeFile("work/JOB1/JOB1.WFS", "drawing");
    std::string source = home.path() + "/work/JOB1", destination = home.path() + "/a/b/c/JOB1";
    // The old case is in lower case while the files are named JOB1, so the rename to CASE2 happens
    // only if the names are compared without regard to case.
    std::string job = "JOB1", folder = "JOB1", oldCase = "job1", newCase = "CASE2";
    ASSERT_EQ(CopyVQ4JobFilesToVQ5Dir(source, destination, job, folder, oldCase, newCase), 1);
    EXPECT_EQ(contents(home.path() + "/a/b/c/JOB1/CASE2.TLK"), "talk")
        << "the levels of the destination are made in turn";
    EXPECT_EQ(contents(home.path() + "/a/b/c/JOB1/CASE2.WFS"), "drawing");

    std::string missing = home.path() + "/work/NOJOB", empty = home.path() + "/out/NOJOB";
    // The destination is made even though the source folder does not exist, so a result of 0 does
    // not mean that nothing changed on disk.
    EXPECT_EQ(CopyVQ4JobFilesToVQ5Dir(missing, empty, job, folder, oldCase, newCase), 0);
    EXPECT_TRUE(tav::directoryExists(empty));
    EXPECT_TRUE(tav::findFiles(empty, "*").empty());
    EXPECT_TRUE(tav::headlessHost().boxes().empty()) << "nothing found is not reported";
}

TEST_F(JobFileCopy, AnUnmakeableDestinationIsReportedAndCopiesNothing)
{
    home.writeFile("work/JOB1/JOB1.TLK", "talk");
    // A plain file in the place of the parent folder makes creating JOB1 below it fail.
    home.writeFile("blocked", "a file where a folder should be");
    std::string source = home.path() + "/work/JOB1", destination = home.path() + "/blocked/JOB1";
    std::string job = "JOB1", folder = "JOB1", oldCase = "JOB1", newCase = "JOB1";
    // A missing source gives 0 as well; only the message box tells the two outcomes apart.
    EXPECT_EQ(CopyVQ4JobFilesToVQ5Dir(source, destination, job, folder, oldCase, newCase), 0);
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_EQ(tav::headlessHost().boxes()[0].text,
              "Unable to create\r\nthe new Job Folder:\r\n--> " + destination);
    // The 1 means that nothing failed, not that a folder of that name exists.
    EXPECT_EQ(CreateDirectoryPath("plain"), 1) << "a name without a separator makes nothing";
}

TEST_F(JobFileCopy, UserFilesAreCopiedOnlyWhereMissing)
{
    ASSERT_EQ(UserFileTable().size(), 22u);
    EXPECT_EQ(UserFileTable().front(), "NkEUP.UF");
    EXPECT_EQ(UserFileTable().back(), "HANDYDEF.UF");
    home.writeFile("work/NkEUP.UF", "old profiles");
    home.writeFile("work/NkMODEL.UF", "old models");
    // Shares the .UF extension but is not in the table, which shows that files are chosen by name
    // and not by pattern.
    home.writeFile("work/OTHER.UF", "not a user file");
    home.writeFile("dest/NkEUP.UF", "kept profiles");
    // Only two of the 22 listed files exist in the source; the absent ones must not keep
    // NkMODEL.UF from being copied.
    ExportVQ4UserFiles(home.path() + "/work/", home.path() + "/dest/");
    EXPECT_EQ(contents(home.path() + "/dest/NkEUP.UF"), "kept profiles");
    EXPECT_EQ(contents(home.path() + "/dest/NkMODEL.UF"), "old models");
    EXPECT_FALSE(tav::fileExists(home.path() + "/dest/OTHER.UF"));
}

} // namespace
