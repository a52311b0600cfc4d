// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Record store: get-or-create, put, flush and reload of the job's record files, the record tests
/// of the three files, damaged files, full tables and the unit topology.
#include "engine/CompData.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/tests/EngineJobFixture.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using tav::test::EngineJob;

std::string bytesOf(const void* p, std::size_t n)
{
    return std::string(static_cast<const char*>(p), n);
}

template <class Rec>
std::string fileOf(const std::initializer_list<Rec>& recs)
{
    std::string bytes;
    for (const Rec& r : recs)
        bytes += bytesOf(&r, sizeof r);
    return bytes;
}

SBUFFER streamRecord(short id, float flow)
{
    SBUFFER s {};
    s.id = s.id_again = id;
    s.total_flow = flow;
    s.comp_flow[0] = flow;
    return s;
}

int boxesWith(const std::string& text)
{
    int n = 0;
    for (const auto& b : tav::headlessHost().boxes())
        if (b.text.find(text) != std::string::npos)
            ++n;
    return n;
}

class RecordStore : public EngineJob
{
};

TEST_F(RecordStore, GetCreatesNewRecordsWithTheirDefaults)
{
    SBUFFER s;
    std::memset(&s, 0x5A, sizeof s);
    EXPECT_EQ(Get_Stream_Rec(&s, 12), 0);
    SBUFFER expected {};
    expected.id = expected.id_again = 12;
    expected.comp_flow_basis = expected.total_flow_basis = -1;
    EXPECT_EQ(bytesOf(&s, sizeof s), bytesOf(&expected, sizeof expected));

    EBUFFER e;
    EXPECT_EQ(Get_Unit_Rec(&e, 7), 0);
    EXPECT_EQ(+e.id, 7);
    EXPECT_EQ(+e.id_again, 7);
    EXPECT_EQ(+e.params[0], 7.0f);
    EXPECT_EQ(+e.type, 0);

    // Id 0 is refused and leaves the buffer untouched.
    std::memset(&s, 0x11, sizeof s);
    EXPECT_EQ(Get_Stream_Rec(&s, 0), 1);
    EXPECT_EQ(static_cast<unsigned char>(reinterpret_cast<char*>(&s)[100]), 0x11);
}

TEST_F(RecordStore, RoundTripOfTheJobFolderIsByteForByte)
{
    nspecies = 2;
    SBUFFER s;
    Get_Stream_Rec(&s, 3);
    s.total_flow = 10.0f;
    s.comp_flow[0] = 4.0f;
    s.comp_flow[1] = 6.0f;
    s.temperature = 560.0f;
    s.aux_852 = 1.25f;
    tav::setRecordLabel(s.label, "FEED-3");
    Put_Stream_Rec(&s, 3);

    const short conns[14] = {3, -4};
    ASSERT_EQ(Install_UOP(1, 4, conns), 0);
    EBUFFER e;
    Get_Unit_Rec(&e, 1);
    e.params[5] = 123.5f;
    tav::setRecordLabel(e.label, "FLASHDRUM-01");
    Put_Unit_Rec(&e, 1);

    ELEB sp;
    Get_Species_Rec(&sp, 3);
    sp.species_flow[1] = 2.5f;
    Put_Species_Rec(&sp, 3);

    Flush_All_Recs();
    const std::string str = jobFileBytes("JOB1.STR");
    const std::string eqs = jobFileBytes("JOB1.EQS");
    const std::string spe = jobFileBytes("JOB1.SPE");
    ASSERT_EQ(str.size(), 2 * sizeof(SBUFFER)); // stream 3 and the connected outlet 4
    ASSERT_EQ(eqs.size(), sizeof(EBUFFER));
    ASSERT_EQ(spe.size(), sizeof(ELEB));

    SBUFFER before3, before4;
    Get_Stream_Rec(&before3, 3);
    Get_Stream_Rec(&before4, 4);
    Get_Unit_Rec(&e, 1);
    const EBUFFER beforeUnit = e;

    tav::resetEngineJob();
    nc = 3;
    nspecies = 2;
    Load_All_Recs();
    SBUFFER after;
    Get_Stream_Rec(&after, 3);
    EXPECT_EQ(bytesOf(&after, sizeof after), bytesOf(&before3, sizeof before3));
    Get_Stream_Rec(&after, 4);
    EXPECT_EQ(bytesOf(&after, sizeof after), bytesOf(&before4, sizeof before4));
    EXPECT_EQ(+after.from_unit, 1);
    Get_Unit_Rec(&e, 1);
    EXPECT_EQ(bytesOf(&e, sizeof e), bytesOf(&beforeUnit, sizeof beforeUnit));
    EXPECT_EQ(std::string(e.type_code, 4), "FLAS");
    EXPECT_EQ(tav::recordLabel(e.label), "FLASHDRUM-01");
    Get_Species_Rec(&sp, 3);
    EXPECT_EQ(+sp.species_flow[1], 2.5f);

    // A second flush writes the same bytes.
    Flush_All_Recs();
    EXPECT_EQ(jobFileBytes("JOB1.STR"), str);
    EXPECT_EQ(jobFileBytes("JOB1.EQS"), eqs);
    EXPECT_EQ(jobFileBytes("JOB1.SPE"), spe);
}

TEST_F(RecordStore, FlushKeepsOnlyQualifyingRecords)
{
    nspecies = 2;
    SBUFFER s;
    Get_Stream_Rec(&s, 1); // empty, unconnected: dropped
    Get_Stream_Rec(&s, 2);
    s.enthalpy = -5.0f; // enthalpy alone qualifies
    Put_Stream_Rec(&s, 2);
    Get_Stream_Rec(&s, 3);
    s.to_unit = 9; // a connection alone qualifies
    Put_Stream_Rec(&s, 3);
    ELEB sp;
    Get_Species_Rec(&sp, 5);
    sp.species_flow[2] = 7.0f; // beyond nspecies: does not count
    Put_Species_Rec(&sp, 5);
    Get_Species_Rec(&sp, 6);
    sp.species_flow[0] = 1.0f;
    Put_Species_Rec(&sp, 6);
    EBUFFER e;
    Get_Unit_Rec(&e, 8); // type 0, never installed: kept although a put would be refused

    Flush_All_Recs();
    const std::string str = jobFileBytes("JOB1.STR");
    ASSERT_EQ(str.size(), 2 * sizeof(SBUFFER));
    SBUFFER first;
    std::memcpy(&first, str.data(), sizeof first);
    EXPECT_EQ(+first.id, 2);
    const std::string spe = jobFileBytes("JOB1.SPE");
    ASSERT_EQ(spe.size(), sizeof(ELEB));
    EXPECT_EQ(reinterpret_cast<const ELEB*>(spe.data())->id, 6);
    EXPECT_EQ(jobFileBytes("JOB1.EQS").size(), sizeof(EBUFFER));
}

TEST_F(RecordStore, PutOfAnUninstalledUnitIsRefused)
{
    EBUFFER e {};
    e.params[3] = 9.0f;
    Put_Unit_Rec(&e, 4);
    EBUFFER got;
    Get_Unit_Rec(&got, 4);
    EXPECT_EQ(+got.params[3], 0.0f);
}

TEST_F(RecordStore, DuplicateIdsInFilesStreamsFirstWinsSpeciesAllLoad)
{
    writeJobFile("JOB1.STR", fileOf({streamRecord(5, 1.0f), streamRecord(5, 2.0f)}));
    ELEB a {}, b {};
    a.id = b.id = 5;
    a.species_flow[0] = 1.0f;
    b.species_flow[0] = 2.0f;
    writeJobFile("JOB1.SPE", fileOf({a, b}));
    Load_All_Recs();
    SBUFFER s;
    Get_Stream_Rec(&s, 5);
    EXPECT_EQ(+s.total_flow, 1.0f);
    EXPECT_EQ(speids[0], 5);
    EXPECT_EQ(speids[1], 5);
    ELEB got;
    Get_Species_Rec(&got, 5);
    EXPECT_EQ(+got.species_flow[0], 1.0f);
}

struct DamagedCase
{
    const char* name;
    std::size_t extraBytes;
};

class DamagedRecordFile : public EngineJob, public testing::WithParamInterface<DamagedCase>
{
};

TEST_P(DamagedRecordFile, LoadsWholeRecordsNamesTheFileAndChangesNothing)
{
    std::string bytes = fileOf({streamRecord(1, 1.0f), streamRecord(2, 2.0f)});
    bytes += std::string(GetParam().extraBytes, '\x7F');
    writeJobFile("JOB1.STR", bytes);

    Load_Stream_Data(infile);

    EXPECT_EQ(strids[0], 1);
    EXPECT_EQ(strids[1], 2);
    EXPECT_EQ(strids[2], 0);
    EXPECT_EQ(boxesWith(jobDir + "JOB1.STR"), 1);
    EXPECT_EQ(boxesWith("is damaged"), 1);
    // The file as found stays in the job folder, and a copy keeps the damaged bytes after the
    // next flush rewrites the file.
    EXPECT_EQ(jobFileBytes("JOB1.STR"), bytes);
    EXPECT_EQ(jobFileBytes("JOB1.STR.damaged"), bytes);
}

INSTANTIATE_TEST_SUITE_P(Tails,
                         DamagedRecordFile,
                         testing::Values(DamagedCase {"OneByte", 1},
                                         DamagedCase {"AlmostARecord", sizeof(SBUFFER) - 1},
                                         DamagedCase {"Half", 479}),
                         [](const auto& i) { return std::string(i.param.name); });

/// Runs fn with only `spare` file descriptors left, so that the files it opens beyond them cannot
/// be opened (also where permission bits would not stop the user running the tests).
template <class F>
void withFreeDescriptors(int spare, F fn)
{
    rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    const int lowest = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(lowest, 0);
    ::close(lowest);
    rlimit low = old;
    low.rlim_cur = rlim_t(lowest + spare);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    fn();
    ::setrlimit(RLIMIT_NOFILE, &old);
}

// A record file that cannot be read leaves its table empty; the next flush must not write the
// empty table over it. The user is told at the load and at the first refused flush.
TEST_F(RecordStore, UnreadableFilesAreNeverFlushedOver)
{
    EBUFFER unit {};
    unit.id = 1;
    unit.type = 4;
    ELEB sp {};
    sp.id = 2;
    sp.species_flow[0] = 1.0f;
    const std::string files[][2] = {{"JOB1.STR", fileOf({streamRecord(1, 1.0f)})},
                                    {"JOB1.EQS", fileOf({unit})},
                                    {"JOB1.SPE", fileOf({sp})}};
    for (const auto& f : files)
        writeJobFile(f[0], f[1]);
    withFreeDescriptors(0, [] { Load_All_Recs(); });
    for (const auto& f : files)
        EXPECT_EQ(boxesWith(jobDir + f[0] + " cannot be read"), 1) << f[0];
    EXPECT_EQ(strids[0], 0);

    Flush_All_Recs();
    Flush_All_Recs();
    for (const auto& f : files) {
        EXPECT_EQ(jobFileBytes(f[0]), f[1]) << f[0];
        EXPECT_EQ(boxesWith(jobDir + f[0] + " was not read whole"), 1) << f[0];
    }

    // Once the files load again, flushes write them.
    Load_All_Recs();
    SBUFFER second = streamRecord(2, 2.0f);
    Put_Stream_Rec(&second, 2);
    Flush_Stream_Recs();
    EXPECT_EQ(jobFileBytes("JOB1.STR").size(), 2 * sizeof(SBUFFER));
}

// A second damaged load keeps the first copy and makes another; a copy that cannot be made is not
// reported as kept, and the file is then not flushed over.
TEST_F(RecordStore, DamagedCopiesNeverOverwriteEachOtherAndAFailedCopyKeepsTheFile)
{
    const std::string bytes = fileOf({streamRecord(1, 1.0f)}) + "tail";
    writeJobFile("JOB1.STR", bytes);
    writeJobFile("JOB1.STR.damaged", "an earlier copy");
    Load_Stream_Data(infile);
    EXPECT_EQ(jobFileBytes("JOB1.STR.damaged"), "an earlier copy");
    EXPECT_EQ(jobFileBytes("JOB1.STR.damaged.2"), bytes);
    EXPECT_EQ(boxesWith("kept as " + jobDir + "JOB1.STR.damaged.2."), 1);
    Flush_Stream_Recs(); // the copy keeps the tail: the file is rewritten from the records
    EXPECT_EQ(jobFileBytes("JOB1.STR"), fileOf({streamRecord(1, 1.0f)}));

    // One descriptor left: the file can be read, but no copy can be made.
    tav::headlessHost().clear();
    writeJobFile("JOB1.STR", bytes);
    withFreeDescriptors(1, [] { Load_Stream_Data(infile); });
    EXPECT_EQ(boxesWith("kept as"), 0);
    EXPECT_EQ(boxesWith("no copy of the file as found could be made"), 1);
    EXPECT_FALSE(tav::fileExists(jobDir + "JOB1.STR.damaged.3"));
    Flush_Stream_Recs();
    EXPECT_EQ(jobFileBytes("JOB1.STR"), bytes);
    EXPECT_EQ(boxesWith("was not read whole"), 1);
}

// A record file the user marked read-only stays as it is, in a folder that is writable.
TEST_F(RecordStore, ReadOnlyFileIsNotReplaced)
{
    const std::string bytes = fileOf({streamRecord(1, 1.0f)});
    writeJobFile("JOB1.STR", bytes);
    const std::string path = jobDir + "JOB1.STR";
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    Load_Stream_Data(infile);
    SBUFFER second = streamRecord(2, 2.0f);
    Put_Stream_Rec(&second, 2);
    Flush_Stream_Recs();
    EXPECT_EQ(jobFileBytes("JOB1.STR"), bytes);
    EXPECT_EQ(boxesWith(path + " is read-only"), 1);
    struct stat st
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

TEST_F(RecordStore, WholeFilesLoadWithoutAnyMessage)
{
    writeJobFile("JOB1.STR", fileOf({streamRecord(1, 1.0f)}));
    Load_Stream_Data(infile);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
    EXPECT_FALSE(tav::fileExists(jobDir + "JOB1.STR.damaged"));
}

TEST_F(RecordStore, FullTableIsAnErrorOfGetAndPut)
{
    // Fill the stream table to its 32000 records through the loader.
    std::string bytes;
    bytes.reserve(std::size_t(MaxRecords) * sizeof(SBUFFER));
    for (int id = 1; id <= MaxRecords; ++id) {
        const SBUFFER s = streamRecord(short(id), 1.0f);
        bytes += bytesOf(&s, sizeof s);
    }
    const SBUFFER extra = streamRecord(32001, 1.0f);
    bytes += bytesOf(&extra, sizeof extra); // beyond the table: ignored
    writeJobFile("JOB1.STR", bytes);
    Load_Stream_Data(infile);
    EXPECT_EQ(strids[MaxRecords - 1], MaxRecords);

    SBUFFER buf;
    std::memset(&buf, 0x33, sizeof buf);
    EXPECT_EQ(Get_Stream_Rec(&buf, 32001), 0);
    EXPECT_EQ(boxesWith("Error Get_Stream_Rec"), 1);
    EXPECT_EQ(static_cast<unsigned char>(reinterpret_cast<char*>(&buf)[0]), 0x33);

    SBUFFER put = streamRecord(32002, 5.0f);
    Put_Stream_Rec(&put, 32002);
    EXPECT_EQ(boxesWith("Error Put_Stream_Rec"), 1);

    // A known id still works in a full table.
    EXPECT_EQ(Get_Stream_Rec(&buf, 17), 0);
    EXPECT_EQ(+buf.id, 17);
}

TEST_F(RecordStore, FullSpeciesAndUnitTablesAreReportedByName)
{
    for (int id = 1; id <= MaxRecords; ++id) {
        ELEB e {};
        Put_Species_Rec(&e, short(id));
    }
    ELEB e {};
    Get_Species_Rec(&e, 32001);
    Put_Species_Rec(&e, 32002);
    EXPECT_EQ(boxesWith("Error Get_Species_Rec"), 1);
    EXPECT_EQ(boxesWith("Error Put_Species_Rec"), 1);
}

TEST_F(RecordStore, InstallAndDeleteKeepTheConnections)
{
    const short conns[14] = {5, -6, 0, 7};
    ASSERT_EQ(Install_UOP(2, 3, conns), 0);
    SBUFFER s;
    Get_Stream_Rec(&s, 5);
    EXPECT_EQ(+s.to_unit, 2);
    Get_Stream_Rec(&s, 6);
    EXPECT_EQ(+s.from_unit, 2);
    Get_Stream_Rec(&s, 7);
    EXPECT_EQ(+s.to_unit, 2);
    EXPECT_EQ(nunit, 2);
    EXPECT_EQ(nstream, 7);

    tav::allocateCurrentRecords();
    EXPECT_EQ(nins(2), 2); // all 14 entries are counted, past the 0
    EXPECT_EQ(nouts(2), 1);

    short ids[MaxRecords];
    EXPECT_EQ(GetFeedStreamIDs(ids), 2);
    EXPECT_EQ(ids[0], 5);
    EXPECT_EQ(ids[1], 7);
    EXPECT_EQ(GetProductStreamIDs(ids), 1);

    Delete_UOP(2);
    Get_Stream_Rec(&s, 6);
    EXPECT_EQ(+s.from_unit, 0);
    EXPECT_EQ(Count_Equipment(), 0);
    EXPECT_EQ(nunit, 0);
    EXPECT_EQ(nstream, 0);
}

TEST_F(RecordStore, StreamAndSpeciesAccessRefusesIdZero)
{
    SBUFFER s {};
    ELEB e {};
    s.total_flow = 3.0f;
    EXPECT_EQ(Get_StrSpecies_Rec(&s, &e, 0), 2);
    EXPECT_EQ(+s.total_flow, 3.0f);
    EXPECT_EQ(Put_StrSpecies_Rec(&s, &e, 0), 2);
    EXPECT_EQ(strids[0], 0);
}

TEST_F(RecordStore, NegativeIdsTakeNoSlot)
{
    SBUFFER s = streamRecord(1, 1.0f);
    EXPECT_EQ(Get_Stream_Rec(&s, -5), 1);
    Put_Stream_Rec(&s, -5);
    EXPECT_EQ(strids[0], 0);
}

TEST_F(RecordStore, FlushWithoutAJobCodeWritesNothing)
{
    infile[0] = '\0';
    SBUFFER s = streamRecord(1, 1.0f);
    Put_Stream_Rec(&s, 1);
    Flush_All_Recs();
    EXPECT_TRUE(tav::findFiles(jobDir, "*").empty());
}

TEST_F(RecordStore, SpeciesRecordFollowsTheStreamGet)
{
    nspecies = 1;
    tav::allocateCurrentRecords();
    SBUFFER s;
    Get_Stream_Rec(&s, 9);
    EXPECT_EQ(+spbuff->id, 9);
    EXPECT_EQ(speids[0], 9);
}

} // namespace
