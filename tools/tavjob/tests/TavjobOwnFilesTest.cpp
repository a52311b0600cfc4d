// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// tavjob writes and removes only the files it wrote: a folder it did not mark that holds files
/// under the job's names is refused by them, the description is never written over, a file of
/// the user's that the job's writing would replace is refused, the files of the job's kinds that
/// the window or a run made after tavjob wrote the job are kept with the histories, and its mark
/// reads back whatever the folder's path holds. Every case compares every file of the folder,
/// byte for byte, before and after.
#include "platform/Files.h"
#include "services/jobfiles/DescribedUnits.h"
#include "testing/TempHome.h"
#include "tools/tavjob/tests/JobRunFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ownfiles {

namespace fs = std::filesystem;
using tav::test::runIn;

/// Every file under the folder (its subfolders and hidden files among them) with its bytes.
std::map<std::string, std::string> treeOf(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file())
            continue;
        std::string bytes;
        EXPECT_TRUE(tav::readFile(entry.path().string(), bytes)) << entry.path();
        files[fs::relative(entry.path(), folder).string()] = bytes;
    }
    return files;
}

std::string textOf(const std::string& path)
{
    std::string bytes;
    tav::readFile(path, bytes);
    return bytes;
}

const std::string Description = "job FT\ncomponents methane ethane\nmodel 3 3\n"
                                "stream 1 T 300K P 30bar flows 1 1\n"
                                "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n";

std::string edited(std::string text)
{
    text.replace(text.find("flows 1 1"), 9, "flows 1 2");
    return text;
}

void copyFolder(const std::string& from, const std::string& to)
{
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// A folder tavjob did not mark holding any file under the job's names (in any case of its
// letters) is refused by those names, every file of it kept; a new folder, or one with only
// the user's other files, is written and runs.
TEST(TavjobOwnFiles, AnUnmarkedFolderWithTheJobsFilesIsRefusedByName)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/ft.txt", Description);
    home.writeFile("work/other.txt", edited(Description));
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob other.txt OTHER", out), 0) << out;
    const std::string other = work + "/OTHER";
    // A whole job without its settings file and tavjob's mark (copied from elsewhere).
    const std::string whole = work + "/WHOLE";
    copyFolder(other, whole);
    fs::remove(whole + "/.tavjob");
    fs::remove(whole + "/FT.TLK");
    const char* const notWritten = "that tavjob did not write";
    const char* const otherCase = "but for the case of their letters";
    struct Case
    {
        const char* file;  ///< the file planted under the job's names (none: the whole job)
        const char* named; ///< the name the refusal gives
        const char* why;
    };
    const Case cases[] = {
        {"FT.vqx", "FT.vqx", notWritten},
        {"FT.STR", "FT.STR", notWritten},
        {"FT.EQS", "FT.EQS", notWritten},
        {"FT.SCH", "FT.SCH", notWritten},
        {"FT_Last.STR", "FT_Last.STR", notWritten},
        {"FT.ZOP", "FT.ZOP", notWritten},
        {"FT.doc", "FT.doc", notWritten},
        {"ft.str", "ft.str", otherCase},
        {nullptr, "FT.vqx", notWritten},
    };
    for (const Case& c : cases) {
        const std::string folder = work + "/PLANTED";
        if (c.file) {
            fs::remove_all(folder);
            fs::create_directories(folder);
            fs::copy_file(other + "/FT.STR", folder + "/" + c.file);
        } else {
            copyFolder(whole, folder);
        }
        const auto before = treeOf(folder);
        EXPECT_EQ(runIn(home, work, "tavjob ft.txt PLANTED", out), 1) << out;
        EXPECT_NE(out.find(c.named), std::string::npos) << out;
        EXPECT_NE(out.find(c.why), std::string::npos) << out;
        EXPECT_EQ(treeOf(folder), before) << (c.file ? c.file : "whole job");
    }
    // The description kept under the drawing's name, in a folder tavjob did not mark and in
    // one it marked (the mark lists the drawing it wrote there): refused, never written over.
    for (const bool marked : {false, true}) {
        const std::string folder = work + "/DS";
        fs::remove_all(folder);
        if (marked)
            ASSERT_EQ(runIn(home, work, "tavjob ft.txt DS", out), 0) << out;
        fs::create_directories(folder);
        home.writeFile("work/DS/FT.vqx", Description);
        const auto before = treeOf(folder);
        EXPECT_EQ(runIn(home, work, "tavjob DS/FT.vqx DS", out), 1) << out;
        EXPECT_NE(out.find("the description is the file FT.vqx"), std::string::npos) << out;
        EXPECT_EQ(treeOf(folder), before) << marked;
    }
    // Only the user's other files (and a model's data file the job reads): written, they stay
    // byte for byte, and the job runs.
    const std::string folder = work + "/MINE";
    fs::create_directories(folder);
    const std::map<std::string, std::string> mine = {{"notes.md", "# notes\n"},
                                                     {"ft.txt", Description},
                                                     {"FT.txt", "the user's\n"},
                                                     {"FT.300", "62 153 0 1 1 1\n"}};
    for (const auto& [name, bytes] : mine)
        home.writeFile("work/MINE/" + name, bytes);
    ASSERT_EQ(runIn(home, work, "tavjob ft.txt MINE", out), 0) << out;
    ASSERT_EQ(runIn(home, work, "VQ5 /R MINE", out), 0) << out;
    for (const auto& [name, bytes] : mine)
        EXPECT_EQ(textOf(folder + "/" + name), bytes) << name;
}

// A rewrite keeps, beside the histories, the files of the job's kinds that tavjob did not
// write and no run writes again; the results the runs write again go. A file of the user's
// that the new job would write over (the job's own k_ij file) is refused, the folder put back.
TEST(TavjobOwnFiles, ARewriteKeepsWhatTavjobDidNotWriteAndReplacesNoUsersFile)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    // With a calculator, whose equation file (of a kind of its own) tavjob writes again.
    const std::string calculated = Description + "unit 2 CALC in 2 out 4\ncalculator 2 eq.txt\n";
    home.writeFile("work/eq.txt", "Tavrino_Link eq {\nfloat x;\nx = 1;\n}\n");
    home.writeFile("work/ft.txt", calculated);
    home.writeFile("work/ft2.txt", edited(calculated));
    home.writeFile("work/kij.txt", calculated + "kij methane ethane 0.03\n");
    std::string out;
    // A calculator's equation file of the user's in a folder tavjob did not mark is refused.
    home.writeFile("work/J/CALC2.TXT", "the user's\n");
    EXPECT_EQ(runIn(home, work, "tavjob ft.txt J", out), 1) << out;
    EXPECT_NE(out.find("would replace CALC2.TXT, which tavjob did not write"), std::string::npos)
        << out;
    EXPECT_EQ(textOf(work + "/J/CALC2.TXT"), "the user's\n");
    fs::remove(work + "/J/CALC2.TXT");
    ASSERT_EQ(runIn(home, work, "tavjob ft.txt J", out), 0) << out;
    ASSERT_EQ(runIn(home, work, "VQ5 /R J", out), 0) << out;
    const std::string folder = work + "/J";
    ASSERT_TRUE(tav::fileExists(folder + "/FT.doc") && tav::fileExists(folder + "/FT_Last.STR"));
    const std::vector<std::string> made = {"FT.ZOP", "FT.ZDC", "FT.ELE",
                                           "FT.REC", "FT.UF",  "FT.SNC"};
    for (const std::string& name : made)
        home.writeFile("work/J/" + name, "made in the window: " + name + "\n");
    home.writeFile("work/J/notes.md", "notes\n");
    home.writeFile("work/J/$SRK.UF", " 1 2 0.5 0.5 0 0 0 0\n");

    // The user's own k_ij file would be replaced: refused by name, every file as it was.
    const auto before = treeOf(folder);
    EXPECT_EQ(runIn(home, work, "tavjob kij.txt J", out), 1) << out;
    EXPECT_NE(out.find("would replace $SRK.UF, which tavjob did not write"), std::string::npos)
        << out;
    EXPECT_EQ(treeOf(folder), before);

    fs::remove(folder + "/$SRK.UF");
    ASSERT_EQ(runIn(home, work, "tavjob ft2.txt J", out), 0) << out;
    EXPECT_NE(out.find("are kept in " + folder + "/FT_history"), std::string::npos) << out;
    const auto after = treeOf(folder);
    for (const std::string& name : made) {
        EXPECT_EQ(after.count(name), 0u) << name;
        EXPECT_EQ(textOf(folder + "/FT_history/" + name), "made in the window: " + name + "\n")
            << name;
        EXPECT_NE(out.find(name), std::string::npos) << out;
    }
    for (const std::string& name : {"FT.doc", "FT_Last.STR", "ErrSum.Txt", "FT.STR"})
        EXPECT_EQ(after.count("FT_history/" + std::string(name)), 0u) << name;
    EXPECT_FALSE(tav::fileExists(folder + "/FT.doc"));
    EXPECT_EQ(textOf(folder + "/notes.md"), "notes\n");
    // The new job is the one written: it runs, its feed's ethane flow the edited 2 lbmol/h.
    ASSERT_EQ(runIn(home, work, "VQ5 /R J", out), 0) << out;
    EXPECT_NEAR(tav::test::readJob(folder, "FT").streams.at(1).comp_flow[1], 2.0, 1e-5);
}

// The mark of a folder whose path (or the description's) holds newlines and other control
// characters reads back: the job is rewritten and run again, and a path spelling "file OTHER.STR"
// never makes the mark name the user's file. A mark an earlier tavjob wrote (its lines as they
// stand) is still read.
TEST(TavjobOwnFiles, AMarkReadsBackWhateverItsPathsHold)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string odd = "NL/a\nfile OTHER.STR\n\tb\x01c";
    home.makeDir("work/" + odd);
    home.writeFile("work/" + odd + "/ft.txt", Description);
    home.writeFile("work/" + odd + "/ft2.txt", edited(Description));
    std::string out;
    // The paths reach the programs as the shell passes them on, whatever they hold.
    const auto run = [&](const std::string& program, const std::string& description,
                         const std::string& jobFolder) {
        ::setenv("TAV_TEST_DESCRIPTION", description.c_str(), 1);
        ::setenv("TAV_TEST_JOB_FOLDER", jobFolder.c_str(), 1);
        return runIn(home, work,
                     program + (description.empty() ? "" : " \"$TAV_TEST_DESCRIPTION\"") +
                         " \"$TAV_TEST_JOB_FOLDER\"",
                     out);
    };
    for (const std::string& jobFolder : {odd + "/FT", std::string("PLAIN")}) {
        const std::string folder = work + "/" + jobFolder;
        fs::create_directories(folder);
        home.writeFile("work/" + jobFolder + "/OTHER.STR", "another job's\n");
        for (const char* text : {"ft.txt", "ft2.txt"}) {
            ASSERT_EQ(run("tavjob", odd + "/" + text, jobFolder), 0) << out;
            ASSERT_EQ(run("VQ5 /R", "", jobFolder), 0) << out;
            EXPECT_EQ(textOf(folder + "/OTHER.STR"), "another job's\n") << jobFolder;
        }
        EXPECT_NEAR(tav::test::readJob(folder, "FT").streams.at(1).comp_flow[1], 2.0, 1e-5);
    }
    // A mark as an earlier tavjob wrote it (without escapes) is still read: the files it lists
    // are replaced as tavjob's, none kept aside as another's.
    const std::string folder = work + "/OLD";
    home.writeFile("work/ft.txt", Description);
    home.writeFile("work/ft2.txt", edited(Description));
    ASSERT_EQ(runIn(home, work, "tavjob ft.txt OLD", out), 0) << out;
    std::string text;
    ASSERT_TRUE(tav::readJobFolderMark(folder + "/", text));
    const std::size_t at = text.find("text escaped\n");
    ASSERT_NE(at, std::string::npos) << text;
    ASSERT_TRUE(tav::writeJobFolderMark(folder + "/", text.erase(at, 13)));
    ASSERT_EQ(runIn(home, work, "tavjob ft2.txt OLD", out), 0) << out;
    EXPECT_NEAR(tav::test::readJob(folder, "FT").streams.at(1).comp_flow[1], 2.0, 1e-5);
    EXPECT_FALSE(fs::exists(folder + "/FT_history"));
}

} // namespace ownfiles
