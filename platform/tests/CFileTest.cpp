// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Binary files: open modes, sharing and the causes of failures.
#include "platform/CFile.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

TEST(CFile, OpenFailuresCarryTheirCause)
{
    tav::test::TempHome home;
    CFile file;
    CFileException error(0, 0, "");
    EXPECT_FALSE(file.Open(home.path() + "/missing.dat", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(file.Open(home.path() + "/no/such/dir/x.dat", CFile::modeCreate, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_THROW(file.GetLength(), CFileException);
    char c = 0;
    EXPECT_THROW(file.Read(&c, 1), CFileException);
}

TEST(CFile, SecondWriterWithDenyWriteIsASharingViolation)
{
    tav::test::TempHome home;
    const std::string path = home.writeFile("held.dat", "keep");
    CFile first;
    ASSERT_TRUE(first.Open(path, CFile::modeWrite | CFile::shareDenyWrite));
    CFile second;
    CFileException error(0, 0, "");
    EXPECT_FALSE(second.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite,
                             &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    first.Close();
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path, status));
    EXPECT_EQ(status.m_size, 4u) << "a refused create must not truncate";
}

TEST(CFile, StatusReadOnlyAndTimesRoundTrip)
{
    tav::test::TempHome home;
    const std::string path = home.writeFile("s.dat", "abc");
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path, status));
    EXPECT_EQ(status.m_size, 3u);
    EXPECT_EQ(status.m_attribute & CFile::readOnly, 0);
    status.m_mtime = 1000000000;
    status.m_attribute |= CFile::readOnly;
    CFile::SetStatus(path, status);
    CFileStatus again;
    ASSERT_TRUE(CFile::GetStatus(path, again));
    EXPECT_EQ(again.m_mtime, 1000000000);
    EXPECT_NE(again.m_attribute & CFile::readOnly, 0);
    EXPECT_THROW(CFile::Remove(home.path() + "/none"), CFileException);
}

TEST(CFile, ANameInAnotherCaseOpensTheFileThatExists)
{
    tav::test::TempHome home;
    const std::string path = home.writeFile("Job/Record.SR", "abc");
    const std::string other = home.path() + "/JOB/RECORD.sr";
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(other, status));
    EXPECT_EQ(status.m_size, 3u);
    {
        CFile file;
        ASSERT_TRUE(file.Open(other, CFile::modeRead));
        char bytes[4] = {};
        EXPECT_EQ(file.Read(bytes, 3), 3u);
        EXPECT_STREQ(bytes, "abc");
    }
    {
        // Made where it may be made: the existing file of the other case is written, and no
        // second file appears beside it.
        CFile file;
        ASSERT_TRUE(file.Open(other, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
        file.Seek(0, CFile::end);
        file.Write("d", 1);
    }
    ASSERT_TRUE(CFile::GetStatus(path, status));
    EXPECT_EQ(status.m_size, 4u);
    EXPECT_FALSE(CFile::GetStatus(home.path() + "/Job/missing.SR", status));
    CFile missing;
    CFileException error(0, 0, "");
    EXPECT_FALSE(missing.Open(home.path() + "/JOB/missing.sr", CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(missing.Open(path + "/inner", CFile::modeRead, &error));
    EXPECT_NE(error.m_cause, CFileException::none);
}
