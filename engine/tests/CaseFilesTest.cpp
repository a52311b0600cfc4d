// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's file list, case and snapshot copies, the copy-stream list and single-file services.
#include "engine/casefiles.h"

#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/tests/EngineJobFixture.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

class CaseFiles : public tav::test::EngineJob
{
protected:
    /// A list of n entries of owner 1, sub-numbers 0 .. n-1.
    void writeListOf(int n)
    {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += "   1 " + std::to_string(i) + " H " + std::to_string(400 + i) + "\n";
        writeJobFile("JOB1.XDR", text);
    }
};

TEST_F(CaseFiles, FirstEntryCreatesTheListAndSecondFindsIt)
{
    char out[100];
    EXPECT_EQ(Check_File_List(7, 0, "INIT", out), 0);
    EXPECT_STREQ(out, "JOB1.400");
    EXPECT_EQ(jobFileBytes("JOB1.XDR"), "   7    0 INIT 400\n");
    EXPECT_EQ(Check_File_List(7, 0, "INIT", out), 1);
    EXPECT_STREQ(out, "JOB1.400");
    // Kinds differ by case.
    EXPECT_EQ(Check_File_List(7, 0, "Init", out), 0);
    EXPECT_STREQ(out, "JOB1.401");
    EXPECT_EQ(Check_Exsisting_File_List(8, 0, "INIT", out), 0);
}

struct NumberCase
{
    const char* name;
    int entries;
    const char* extension;
};

class FileNumbering : public CaseFiles, public testing::WithParamInterface<NumberCase>
{
};

TEST_P(FileNumbering, SkipsTheGapAndUsesLettersFromAThousand)
{
    writeListOf(GetParam().entries);
    char out[100];
    EXPECT_EQ(Check_File_List(99, 0, "NEW", out), 0);
    EXPECT_EQ(std::string(out), std::string("JOB1.") + GetParam().extension);
    const std::string list = jobFileBytes("JOB1.XDR");
    EXPECT_EQ(list.substr(list.size() - 4), std::string(GetParam().extension) + "\n");
}

INSTANTIATE_TEST_SUITE_P(Numbers,
                         FileNumbering,
                         testing::Values(NumberCase {"Entry580", 579, "979"},
                                         NumberCase {"Entry581", 580, "990"},
                                         NumberCase {"Entry591", 590, "A00"},
                                         NumberCase {"Entry691", 690, "B00"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CaseFiles, FullListHandsOutNoName)
{
    writeListOf(3200); // the next number would be 3610, past Z99
    char out[100] = "x";
    EXPECT_EQ(Check_File_List(99, 0, "NEW", out), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(KVDIRfopen(99, "NEW", "w"), nullptr);
}

TEST_F(CaseFiles, CopyOfAnOwnerWithoutEntryCreatesNothing)
{
    EXPECT_EQ(KVDIRfcopy(3, 4, "C"), 1);
    EXPECT_EQ(jobFileBytes("JOB1.XDR"), "");
    std::FILE* f = KVDIRfopen(3, "C", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("tower", f);
    std::fclose(f);
    EXPECT_EQ(KVDIRfcopy(3, 4, "C"), 0);
    EXPECT_EQ(jobFileBytes("JOB1.401"), "tower");
}

TEST_F(CaseFiles, RenameMovesEntriesToTheNewOwner)
{
    char out[100];
    Check_File_List(5, 0, "A", out);
    Check_File_List(6, 0, "B", out);
    Rename_Aux_File(5, 9);
    EXPECT_EQ(Check_Exsisting_File_List(9, 0, "A", out), 1);
    EXPECT_STREQ(out, "JOB1.400");
    EXPECT_EQ(Check_Exsisting_File_List(5, 0, "A", out), 0);
}

TEST_F(CaseFiles, CaseCopiesLeaveSnapshotListsAndSnapshotsLeaveDocuments)
{
    for (const char* ext : {"STR", "EQS", "SNC", "SNX", "VQX", "csv", "txt"})
        writeJobFile(std::string("JOB1.") + ext, ext);
    Copy_Case_Files((jobDir + "cases/CASE1").c_str(), (jobDir + "JOB1").c_str());
    EXPECT_TRUE(tav::fileExists(jobDir + "cases/CASE1.STR")); // folder created for the first copy
    EXPECT_TRUE(tav::fileExists(jobDir + "cases/CASE1.VQX"));
    EXPECT_FALSE(tav::fileExists(jobDir + "cases/CASE1.SNC"));
    EXPECT_FALSE(tav::fileExists(jobDir + "cases/CASE1.SNX"));
    // The user's files under the job's name (a table, notes) are not the case's: neither
    // copied nor written over where the user has one under the case's name.
    EXPECT_FALSE(tav::fileExists(jobDir + "cases/CASE1.CSV"));
    writeJobFile("CASE2.TXT", "the user's");
    Copy_Case_Files((jobDir + "CASE2").c_str(), (jobDir + "JOB1").c_str());
    EXPECT_EQ(jobFileBytes("CASE2.TXT"), "the user's");
    EXPECT_EQ(jobFileBytes("CASE2.STR"), "STR");

    DynaSnapShot((jobDir + "snap/S1").c_str(), (jobDir + "JOB1").c_str());
    EXPECT_EQ(tav::findFiles(jobDir + "snap", "*"),
              (std::vector<std::string> {"S1.EQS", "S1.STR"}));

    // Deleting a case removes the kinds of file the programs write for one; a file of another
    // kind under its name (the copied table, the user's notes) is not the case's and stays.
    writeJobFile("cases/CASE1.txt", "notes");
    writeJobFile("cases/CASE1.mine", "mine");
    Delete_Case_Files((jobDir + "cases/CASE1").c_str());
    EXPECT_EQ(tav::findFiles(jobDir + "cases", "*"),
              (std::vector<std::string> {"CASE1.mine", "CASE1.txt"}));
    EXPECT_EQ(jobFileBytes("cases/CASE1.txt"), "notes");
}

TEST_F(CaseFiles, SnapshotFilesAreRemovedWithTheirList)
{
    // A snapshot's marker names the case it was taken of, as taking the snapshot writes it.
    writeJobFile("S1.STR", "x");
    writeJobFile("S1.SNC", jobDir + "JOB1\n");
    writeJobFile("JOB1.STR", "keep");
    // Files that the list names but that are no snapshot of this case stay: one without a
    // marker, one whose marker names another case.
    writeJobFile("THESIS.doc", "mine");
    writeJobFile("OTHER.STR", "other");
    writeJobFile("OTHER.SNC", jobDir + "JOB2\n");
    writeJobFile("JOB1.SNX", jobDir + "S1.SNC\n" + jobDir + "JOB1.SNC\n" + jobDir + "THESIS.SNC\n" +
                                 jobDir + "OTHER.SNC\n");
    HasLastSnapShot = 1;
    RemoveSnapShotFiles();
    EXPECT_FALSE(tav::fileExists(jobDir + "S1.STR"));
    EXPECT_FALSE(tav::fileExists(jobDir + "S1.SNC"));
    EXPECT_EQ(jobFileBytes("JOB1.STR"), "keep"); // the job's own files are never removed
    EXPECT_EQ(jobFileBytes("THESIS.doc"), "mine");
    EXPECT_EQ(jobFileBytes("OTHER.STR"), "other");
    EXPECT_FALSE(tav::fileExists(jobDir + "JOB1.SNX"));
    EXPECT_EQ(HasLastSnapShot, 0);
}

TEST_F(CaseFiles, CopyOfAnEmptySourceReturnsTwoAndRemovesTheTarget)
{
    writeJobFile("empty", "");
    writeJobFile("target", "old");
    EXPECT_EQ(Copy_File((jobDir + "target").c_str(), (jobDir + "empty").c_str()), 2);
    EXPECT_FALSE(tav::fileExists(jobDir + "target"));
    EXPECT_EQ(Copy_File((jobDir + "t2").c_str(), (jobDir + "missing").c_str()), 1);
    writeJobFile("src", std::string(200000, 'q'));
    EXPECT_EQ(Copy_File((jobDir + "t3").c_str(), (jobDir + "src").c_str()), 0);
    EXPECT_EQ(jobFileBytes("t3"), std::string(200000, 'q'));
}

TEST_F(CaseFiles, CopyStreamListReplacesRemovesAndAppends)
{
    ASSERT_EQ(SaveCopyStreamInfo(4, "/other/JOBX.VQX", 12, 1, 0), 1);
    ASSERT_EQ(SaveCopyStreamInfo(5, "/other/JOBX.VQX", 13, 0, 1), 1);
    EXPECT_EQ(jobFileBytes("JOB1.XSC"),
              "4 12 1 \"/other/JOBX.VQX\" 0\n5 13 0 \"/other/JOBX.VQX\" 1\n");
    char source[300];
    short stream = 0, autoCopy = 0, ignore = 0;
    EXPECT_EQ(
        FindCopyStreamInfo((jobDir + "JOB1.VQX").c_str(), 5, source, &stream, &autoCopy, &ignore),
        1);
    EXPECT_STREQ(source, "/other/JOBX.VQX");
    EXPECT_EQ(stream, 13);
    EXPECT_EQ(ignore, 1);
    ASSERT_EQ(SaveCopyStreamInfo(4, "", 0, 0, 0), 1); // source 0 removes the line
    ASSERT_EQ(SaveCopyStreamInfo(6, "", 0, 0, 0), 1); // a new target is appended anyway
    EXPECT_EQ(jobFileBytes("JOB1.XSC"), "5 13 0 \"/other/JOBX.VQX\" 1\n6 0 0 \"\" 0\n");
    EXPECT_EQ(SaveCopyStreamInfo(0, "", 1, 0, 0), 0);
}

TEST_F(CaseFiles, FindFilePrefersTheJobFolderCopy)
{
    const std::string prog = home.makeDir("prog") + "/";
    const std::string work = home.makeDir("work") + "/";
    Set_Prog_Path(prog.c_str());
    Set_Work_Path(work.c_str());
    home.writeFile("prog/DATA.SF", "s");
    home.writeFile("work/DATA.UF", "w");
    char out[600];
    EXPECT_EQ(Find_File(out, "DATA"), 0);
    EXPECT_EQ(std::string(out), work + "DATA.UF");
    writeJobFile("DATA.UF", "j");
    EXPECT_EQ(Find_File(out, "DATA"), 0);
    EXPECT_EQ(std::string(out), jobDir + "DATA.UF");
    EXPECT_EQ(Find_File(out, "NONE"), -1);
    EXPECT_EQ(std::string(out), prog + "NONE.SF");
}

struct OldNameCase
{
    const char* name;
    const char* stem;
    short sub;
    const char* oldName;
};

class OldUnitFiles : public CaseFiles, public testing::WithParamInterface<OldNameCase>
{
};

TEST_P(OldUnitFiles, AreLookedForUnderTheirOldNames)
{
    char out[100];
    EXPECT_EQ(ConvertNonStdFiles(GetParam().stem, 12, GetParam().sub, out), 0);
    EXPECT_STREQ(out, GetParam().oldName);
    writeJobFile(GetParam().oldName, "old data");
    EXPECT_NE(ConvertNonStdFiles(GetParam().stem, 12, GetParam().sub, out), 0);
    EXPECT_STREQ(out, "JOB1.400");
    EXPECT_EQ(jobFileBytes("JOB1.400"), "old data");
    EXPECT_TRUE(tav::fileExists(jobDir + GetParam().oldName)); // the old file stays
}

INSTANTIATE_TEST_SUITE_P(Stems,
                         OldUnitFiles,
                         testing::Values(OldNameCase {"Hpf", "$DC", 0, "$DC12.HPF"},
                                         OldNameCase {"Bprf", "$BPRF", 0, "$BPRF12.0"},
                                         OldNameCase {"Sub", "$TRSZ", 3, "$TRSZ12.3"},
                                         OldNameCase {"Plain", "$TRSZ", 0, "$TRSZ12"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(CaseFiles, BatchReactorHistoryRecordsHoldOnlyTheJobsComponents)
{
    nc = 2;
    const int fd = ::open((jobDir + "hist").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    BREA_SAVE rec {};
    rec.head[0] = 42;
    rec.first[1] = 1.5f;
    rec.third[1] = 3.5f;
    rec.third[2] = 9.0f; // beyond nc: not stored
    Save_BREA_hist_rec(short(fd), 2, &rec);
    EXPECT_EQ(jobFileBytes("hist").size(), 2u * (664 + 12 * 2));
    BREA_SAVE back {};
    EXPECT_EQ(Read_BREA_hist_rec(short(fd), 2, &back), 0);
    EXPECT_EQ(+back.head[0], 42);
    EXPECT_EQ(+back.first[1], 1.5f);
    EXPECT_EQ(+back.third[1], 3.5f);
    EXPECT_EQ(+back.third[2], 0.0f);
    back.head[0] = 7;
    EXPECT_EQ(Read_BREA_hist_rec(short(fd), 3, &back), 1); // beyond the end: unchanged
    EXPECT_EQ(+back.head[0], 7);
    ::close(fd);
}

} // namespace

namespace {

// A damaged list (fields longer than the list ever writes) is refused with a message naming it;
// nothing is handed out past the damaged entry, no buffer is overrun and the list is not rewritten.
TEST_F(CaseFiles, OverlongListFieldsAreRefusedWithAMessage)
{
    const std::string good = "   3    0    C 400\n";
    const std::string longNumber = "   7    0 INIT " + std::string(400, '9') + "\n";
    const std::string longKind = "   7    0 " + std::string(400, 'K') + " 401\n";
    for (const std::string& bad : {longNumber, longKind}) {
        writeJobFile("JOB1.XDR", good + bad);
        tav::headlessHost().clear();
        EXPECT_EQ(KVDIRfopen(7, "INIT", "r"), nullptr);
        EXPECT_EQ(KVDIRopen(7, "INIT", O_RDONLY, 0), -1);
        EXPECT_EQ(removeFileKVDIR(CDIR_FILETYPE {}, 7, "INIT"), 0);
        EXPECT_EQ(KVDIRfcopy(3, 8, "C"), 1);
        Rename_Aux_File(3, 4);
        EXPECT_EQ(jobFileBytes("JOB1.XDR"), good + bad);
        const auto& boxes = tav::headlessHost().boxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_NE(boxes.front().text.find("JOB1.XDR"), std::string::npos) << boxes.front().text;
    }
}

TEST_F(CaseFiles, OverlongCopyStreamJobIsRefused)
{
    writeJobFile("JOB1.XSC", "5 13 0 \"" + std::string(400, 'j') + "\" 1\n");
    tav::headlessHost().clear();
    char source[MaxCopyStreamJob];
    short stream = 0, autoCopy = 0, ignore = 0;
    EXPECT_EQ(
        FindCopyStreamInfo((jobDir + "JOB1.VQX").c_str(), 5, source, &stream, &autoCopy, &ignore),
        0);
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_NE(tav::headlessHost().boxes()[0].text.find("JOB1.XSC"), std::string::npos);

    // A line longer than an input line is one line: its rest is not read as a further entry,
    // and rewriting the list keeps it whole.
    const std::string longLine = "4 13 0 \"" + std::string(492, 'j') + " 7 1 0 x\" 1\n";
    writeJobFile("JOB1.XSC", longLine + "6 2 1 \"/x/J.VQX\" 0\n");
    EXPECT_EQ(
        FindCopyStreamInfo((jobDir + "JOB1.VQX").c_str(), 7, source, &stream, &autoCopy, &ignore),
        0);
    EXPECT_EQ(
        FindCopyStreamInfo((jobDir + "JOB1.VQX").c_str(), 6, source, &stream, &autoCopy, &ignore),
        1);
    EXPECT_STREQ(source, "/x/J.VQX");
    ASSERT_EQ(SaveCopyStreamInfo(6, "/y/K.VQX", 3, 0, 0), 1);
    EXPECT_EQ(jobFileBytes("JOB1.XSC"), longLine + "6 3 0 \"/y/K.VQX\" 0\n");
}

} // namespace
