// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The foundation library's file: opening with its exists snapshot, reading and writing lines,
/// copying, comparing and the directory helpers.
#include "basekit/NkFile.h"

#include "BaseHome.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class NkFileTest : public BaseHome
{
protected:
    std::string read(const std::string& path)
    {
        std::string contents;
        tav::readFile(path, contents);
        return contents;
    }
};

} // namespace

TEST_F(NkFileTest, MissingFileGivesClearResultsAndCreatesNothing)
{
    const std::string path = m_home.path() + "/missing.txt";
    NkFile file(path);
    EXPECT_EQ(file.Exists(), 0);
    EXPECT_EQ(file.IsEmpty(), 1);
    EXPECT_EQ(file.Open(CFile::modeRead), 0);
    std::string text = "unchanged";
    EXPECT_EQ(file.GetOpenProblem(text), 0) << "an open refused by the snapshot is no problem";
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(file.GetLineCount(), -1);
    std::vector<std::string> lines;
    EXPECT_EQ(file.InitStringArray(&lines), -1);
    EXPECT_EQ(NkFile::DeleteFileA(path), 0);
    EXPECT_EQ(NkFile::RenameFile(path + ".new", path), 0);
    EXPECT_EQ(NkFile::CopyFileA(m_home.path() + "/copy.txt", path, 0), 0);
    EXPECT_EQ(NkFile::CompareFiles(path, path), 0);
    EXPECT_FALSE(tav::fileExists(path));
    EXPECT_FALSE(tav::fileExists(m_home.path() + "/copy.txt"));
    EXPECT_THROW(file.GetLength(), CFileException);
}

TEST_F(NkFileTest, SnapshotOfExistenceAndCreate)
{
    const std::string path = m_home.path() + "/later.txt";
    NkFile file(path);
    m_home.writeFile("later.txt", "x");
    EXPECT_EQ(file.Open(CFile::modeRead), 0) << "the exists flag is a snapshot";
    EXPECT_EQ(file.Open(CFile::modeCreate), 1);
    EXPECT_EQ(file.GetOpenFlags(),
              CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite);
    EXPECT_EQ(file.Exists(), 1);
    file.Close();
    EXPECT_EQ(file.IsOpen(), 0);
    EXPECT_EQ(file.IsEmpty(), 1);
}

TEST_F(NkFileTest, UnreadableFileReportsTheCauseAsAWarning)
{
    // A folder in place of the file cannot be opened as a file, even by a privileged user.
    const std::string dir = m_home.makeDir("folder.txt");
    NkFile file(dir);
    EXPECT_EQ(file.Exists(), 1);
    EXPECT_EQ(file.Open(CFile::modeRead), 0);
    std::string text;
    EXPECT_EQ(file.GetOpenProblem(text), 1);
    EXPECT_EQ(text, "File " + dir + " is READ ONLY");
    EXPECT_EQ(file.IsOpen(), 0);
    EXPECT_EQ(file.GetLineCount(), 0) << "a file that cannot be read has no lines";
}

TEST_F(NkFileTest, SecondWriterIsToldTheFileIsInUse)
{
    const std::string path = m_home.writeFile("held.txt", "data");
    NkFile first(path);
    ASSERT_EQ(first.Open(CFile::modeWrite), 1);
    NkFile second(path);
    EXPECT_EQ(second.Open(CFile::modeWrite), 0);
    std::string text;
    ASSERT_EQ(second.GetOpenProblem(text), 1);
    EXPECT_EQ(text, "File " + path + " is already in use");
}

// Files written on Linux end their lines in LF alone; CR LF, LF and a lone CR read alike.
TEST_F(NkFileTest, LfCrLfAndCrLineEndsReadAlike)
{
    for (const char* text : {"a\n\nbc\n", "a\r\n\r\nbc\r\n", "a\r\rbc", "a\n\r\nbc"}) {
        NkFile file(m_home.writeFile("ends.txt", text));
        ASSERT_EQ(file.Open(CFile::modeRead), 1);
        std::string line;
        EXPECT_EQ(file.ReadLine(line), 1) << text;
        EXPECT_EQ(line, "a");
        EXPECT_EQ(file.ReadLine(line), 0) << text;
        EXPECT_EQ(file.ReadLine(line), 2) << text;
        EXPECT_EQ(line, "bc");
        EXPECT_EQ(file.ReadLine(line), -1) << text;
        file.Close();
        EXPECT_EQ(file.GetLineCount(), 3) << text;
    }
}

TEST_F(NkFileTest, LinesAreWrittenWithCrLfAndReadBack)
{
    const std::string path = m_home.path() + "/lines.txt";
    {
        NkFile file(path);
        ASSERT_EQ(file.Open(CFile::modeCreate), 1);
        EXPECT_EQ(file.WriteLine(std::string("ab")), 1);
        EXPECT_EQ(file.WriteLine(), 1);
        EXPECT_EQ(file.WritefLine("%d-%s", 7, "c"), 1);
        EXPECT_EQ(file.WriteFormFeed(), 1);
        EXPECT_EQ(file.Writef("%s", std::string(6000, 'z').c_str()), 1);
        EXPECT_EQ(file.WriteEndOfFile(), 1);
        EXPECT_EQ(file.IsWriteOK(), 1);
    }
    const std::string expected =
        "ab\r\n\r\n7-c\r\n\f" + std::string(6000, 'z') + std::string("\x1a");
    EXPECT_EQ(read(path), expected);

    NkFile file(path);
    ASSERT_EQ(file.Open(CFile::modeRead), 1);
    std::string line;
    EXPECT_EQ(file.ReadLine(line), 2);
    EXPECT_EQ(line, "ab");
    EXPECT_EQ(file.ReadLine(line), 0);
    EXPECT_EQ(file.ReadLine(line), 3);
    // An over-long line comes back in pieces of 2000; the end-of-file mark never appears.
    EXPECT_EQ(file.ReadLine(line), 2000);
    EXPECT_EQ(line[0], '\f');
    EXPECT_EQ(file.ReadLine(line), 2000);
    EXPECT_EQ(file.ReadLine(line), 2000);
    EXPECT_EQ(file.ReadLine(line), 1);
    EXPECT_EQ(line, "z");
    EXPECT_EQ(file.ReadLine(line), -1);
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(file.GetLineCount(), 7);
    EXPECT_EQ(file.IsOpen(), 1) << "counting lines leaves the file open where it was";
}

TEST_F(NkFileTest, InitStringArrayMarksPageBreaksAndExpandsTabs)
{
    const std::string path = m_home.writeFile("report.txt", "one\r\n\f\r\na\tb\r\n\fnext\r\n");
    NkFile file(path);
    std::vector<std::string> lines = {"old"};
    EXPECT_EQ(file.InitStringArray(&lines), 5);
    EXPECT_EQ(lines, (std::vector<std::string> {"one", "\x01", "a       b", "\x01", "next"}));
}

TEST_F(NkFileTest, CopyKeepsTimesAndRemovesOnlyWhatItCreated)
{
    const std::string source = m_home.writeFile("src.txt", "hello");
    const std::string target = m_home.path() + "/dst.txt";
    ASSERT_EQ(NkFile::CopyFileA(target, source, 0), 1);
    EXPECT_EQ(read(target), "hello");
    EXPECT_EQ(NkFile::CompareFiles(source, target), 1);
    ASSERT_EQ(NkFile::CopyFileA(target, source, 1), 1);
    EXPECT_EQ(read(target), "hellohello");

    // Copying an empty source succeeds without writing.
    const std::string empty = m_home.writeFile("empty.txt", "");
    EXPECT_EQ(NkFile::CopyFileA(target, empty, 0), 1);
    EXPECT_EQ(read(target), "hellohello");

    // A missing source leaves an existing destination alone.
    EXPECT_EQ(NkFile::CopyFileA(target, m_home.path() + "/none.txt", 0), 0);
    EXPECT_EQ(read(target), "hellohello");

    // Same size and time count as equal without reading contents.
    const std::string other = m_home.writeFile("other.txt", "HELLO");
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(source, status));
    ASSERT_EQ(NkFile::SetStatus(other, status), 1);
    EXPECT_EQ(NkFile::CompareFiles(source, other), 1);

    EXPECT_EQ(NkFile::RenameFile(m_home.path() + "/moved.txt", other), 1);
    EXPECT_EQ(NkFile::DeleteFileA(m_home.path() + "/moved.txt"), 1);
}

TEST_F(NkFileTest, DirectoryHelpers)
{
    EXPECT_EQ(DirExists(""), 0);
    EXPECT_EQ(DirExists(m_home.path()), 1);
    EXPECT_EQ(DirExists(m_home.path() + "/"), 1);
    EXPECT_EQ(DirExists(m_home.writeFile("plain.txt", "x")), 0);
    const std::string deep = m_home.path() + "\\a\\b/c";
    EXPECT_EQ(MakeParentDirectories(deep), 1);
    EXPECT_TRUE(tav::directoryExists(m_home.path() + "/a/b/c"));
    EXPECT_EQ(MakeParentDirectories("nofolder"), 1);
    EXPECT_FALSE(tav::directoryExists("nofolder"));
    // A file in the way stops the walk with a message.
    EXPECT_EQ(MakeParentDirectories(m_home.path() + "/plain.txt/sub"), 0);
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    EXPECT_NE(tav::headlessHost().boxes().back().text.find("Attempting to create JOB folder"),
              std::string::npos);
}
