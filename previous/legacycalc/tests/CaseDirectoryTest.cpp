// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The case directory: extensions handed out, entries found, freed and reused, old directories
/// converted, damaged ones rebuilt, and the conversion of its files into a current job's names.
#include "previous/legacycalc/CaseDirectory.h"

#include "basekit/BaseStrings.h"
#include "basekit/ProductDirs.h"
#include "platform/Files.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

namespace {

/// A drawn unit: its record id and user id.
struct Unit
{
    unsigned rec;
    int user;
};

// The hooks are lambdas without captures, so they can't reach the fixture's members; this
// function-local static is the state they share with the tests. It outlives each test, which is
// why the fixture's destructor empties it.
std::map<unsigned, Unit>& drawn()
{
    static std::map<unsigned, Unit> units;
    return units;
}

// The result is a handle, not a real unit: it points to a Unit, so its members must not be read as
// an NkUnitOp's. unitOf() turns it back. A std::map keeps its elements in place while others are
// added, so a handle stays valid until its entry is erased.
vq4::NkUnitOp* asUnit(const Unit& u)
{
    return reinterpret_cast<vq4::NkUnitOp*>(const_cast<Unit*>(&u));
}

const Unit* unitOf(const vq4::NkUnitOp* u)
{
    return reinterpret_cast<const Unit*>(u);
}

// A file that can't be opened gives an empty string, just as an empty file does, so a comparison
// with "" doesn't prove that the file exists.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class CaseDirectory : public PreviousHome
{
protected:
    CaseDirectory()
    {
        useJob();
        m_job = m_work + "/JOB1/";
        m_savedHooks = vq4::unitOpObjectHooks();
        vq4::UnitOpObjectHooks h;
        h.recID = [](const vq4::NkUnitOp* u) { return unitOf(u)->rec; };
        h.userID = [](const vq4::NkUnitOp* u) { return unitOf(u)->user; };
        h.findByRecID = [](unsigned rec) -> vq4::NkUnitOp* {
            auto it = drawn().find(rec);
            return it == drawn().end() ? nullptr : asUnit(it->second);
        };
        h.findByUserID = [](unsigned user) -> vq4::NkUnitOp* {
            // A linear search in order of record id: were two units to share a user id, the one
            // with the lower record id would be found.
            for (const auto& [rec, u] : drawn())
                if (u.user == int(user))
                    return asUnit(u);
            return nullptr;
        };
        vq4::setUnitOpObjectHooks(h);
    }
    ~CaseDirectory() override
    {
        // The directory is closed while this fixture's hooks and units are still in place; the
        // hooks found at the start go back afterwards, so later tests in the process see them
        // unchanged.
        vq4::closeCDIR();
        vq4::setUnitOpObjectHooks(m_savedHooks);
        drawn().clear();
    }

    /// The extension the key's file was opened under.
    std::string openFor(short unit, const char* key)
    {
        // Mode "w" empties a file that already exists, so calling this for a registered key
        // discards what its file held.
        std::FILE* f = vq4::KVDIRfopen(unit, key, "w");
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // can't be used in a function that returns a string.
        EXPECT_NE(f, nullptr) << key;
        if (f)
            std::fclose(f);
        const std::string name = vq4::GetLastOpenedKVDIRFileName();
        // "JOB1.aab" gives "aab". Without a dot, npos + 1 wraps to 0 and the whole name comes
        // back, which fails the caller's comparison.
        return name.substr(name.find('.') + 1);
    }

    // Read from the disk at each call, so the tests check what has been written out. The file must
    // already hold a whole header, as the copy takes its full size without looking at the length.
    vq4::CDIR_HEADER header() const
    {
        vq4::CDIR_HEADER h {};
        std::memcpy(&h, readAll(m_job + "JOB1.$DR").data(), sizeof h);
        return h;
    }

    int failureBoxes(const char* text) const
    {
        int n = 0;
        for (const auto& b : tav::headlessHost().boxes())
            n += b.text == text ? 1 : 0;
        return n;
    }

    std::string m_job;
    vq4::UnitOpObjectHooks m_savedHooks;
};

} // namespace

TEST_F(CaseDirectory, HandsOutExtensionsInOrderPassingFilesThatExist)
{
    EXPECT_EQ(openFor(0, "P"), "aab") << "aaa is reserved";
    EXPECT_EQ(openFor(0, "B"), "aac");
    m_home.writeFile("work/JOB1/JOB1.aad", "someone else's");
    // An entry is identified by unit and key together, so unit 3's "P" is not unit 0's. The next
    // extension would be aad, but a file has that name, so aae is taken.
    EXPECT_EQ(openFor(3, "P"), "aae");
    EXPECT_EQ(readAll(m_job + "JOB1.aad"), "someone else's");
    EXPECT_EQ(openFor(0, "P"), "aab") << "a registered key opens its own file";
    // The three are P and B of unit 0 and P of unit 3; neither the foreign aad nor the second
    // opening of P adds to the count.
    EXPECT_EQ(header().fileCount, 3);
    EXPECT_STREQ(header().nextExt, "aaf");
    EXPECT_EQ(header().version, 4);

    // Not registered, opened for reading: nothing and no entry.
    EXPECT_EQ(vq4::KVDIRfopen(0, "Q", "r"), nullptr);
    EXPECT_EQ(vq4::KVDIRopen(0, "Q", O_RDONLY, 0), -1);
    EXPECT_EQ(vq4::findRecCDIR(8, 0, "Q"), -1);
    EXPECT_EQ(header().fileCount, 3);
    // With O_CREAT the same missing key is registered, and it takes aaf, the extension the header
    // held as next.
    const int fd = vq4::KVDIRopen(9, "Q", O_RDWR | O_CREAT, 0600);
    EXPECT_GE(fd, 0);
    ::close(fd);
    EXPECT_STREQ(vq4::GetLastOpenedKVDIRFileName(), "JOB1.aaf");

    // The alphabet's wrap: aa$ is followed by aba; the first letter never changes.
    char ext[4] = "aa$";
    EXPECT_EQ(vq4::nextExtCDIR(ext), 0);
    EXPECT_STREQ(ext, "aba");
    // With the first letter fixed, nothing can follow a$$, so the call reports an error.
    char last[4] = "a$$";
    EXPECT_EQ(vq4::nextExtCDIR(last), -3);
}

TEST_F(CaseDirectory, AFreedSlotIsReusedWithItsExtension)
{
    openFor(0, "P");
    openFor(0, "B");
    openFor(0, "C");
    ASSERT_TRUE(tav::fileExists(m_job + "JOB1.aac"));
    EXPECT_EQ(vq4::removeRecCDIR(7, 0, "B"), 0);
    EXPECT_FALSE(tav::fileExists(m_job + "JOB1.aac")) << "its file is deleted";
    EXPECT_EQ(header().fileCount, 2);
    EXPECT_EQ(vq4::removeRecCDIR(7, 0, "B"), -1);
    EXPECT_EQ(openFor(0, "NEW"), "aac");
    // Slots count from 0: P holds 0, NEW has taken B's 1, and C holds 2.
    EXPECT_EQ(vq4::findRecCDIR(7, 0, "NEW"), 1);
    EXPECT_EQ(header().fileCount, 3);
    EXPECT_STREQ(header().nextExt, "aae") << "no new extension was used";
    EXPECT_EQ(vq4::addRecCDIR(7, 0, "NEW", nullptr), -2);
    EXPECT_EQ(vq4::addRecCDIR(8, 0, "X", nullptr), -1);
}

TEST_F(CaseDirectory, AnEmptyDirectoryFileIsMadeAnew)
{
    m_home.writeFile("work/JOB1/JOB1.$DR", "");
    ASSERT_EQ(vq4::initCDIR(), 1);
    // The header alone takes 16 bytes; entries would follow it.
    EXPECT_EQ(readAll(m_job + "JOB1.$DR").size(), 16u);
    EXPECT_STREQ(header().baseName, "JOB1");
    EXPECT_STREQ(header().nextExt, "aab");
    EXPECT_EQ(header().version, 4);
    EXPECT_EQ(openFor(0, "P"), "aab");
}

TEST_F(CaseDirectory, AnOldDirectoryOfUserIdsGetsRecordIds)
{
    // Record ids and user ids differ on purpose, so an entry left unconverted can't pass for a
    // converted one.
    drawn()[11] = {11, 3};
    drawn()[12] = {12, 7};
    openFor(3, "P");
    openFor(7, "P");
    openFor(0, "G");
    vq4::closeCDIR();
    // Write it back as the old form: user ids and version 0.
    std::string bytes = readAll(m_job + "JOB1.$DR");
    // The header's last byte is the version. Entries of 56 bytes follow, each with its unit id in
    // two bytes at offset 2, so entry 1 has its id at 16 + 56 + 2 = 74.
    bytes[15] = 0;
    auto setUnit = [&](int i, std::uint16_t id) { std::memcpy(&bytes[16 + 56 * i + 2], &id, 2); };
    setUnit(0, 3);
    setUnit(1, 7);
    m_home.writeFile("work/JOB1/JOB1.$DR", bytes);
    ASSERT_EQ(vq4::initCDIR(), 1);
    EXPECT_EQ(header().version, 4);
    const std::string converted = readAll(m_job + "JOB1.$DR");
    std::uint16_t ids[3];
    for (int i = 0; i < 3; ++i)
        std::memcpy(&ids[i], &converted[16 + 56 * i + 2], 2);
    EXPECT_EQ(ids[0], 11);
    EXPECT_EQ(ids[1], 12);
    // The entry of unit 0 belongs to no drawn unit and keeps its 0.
    EXPECT_EQ(ids[2], 0);
    EXPECT_EQ(vq4::findRecCDIR(7, 7, "P"), 1) << "found by the user id through the flowsheet";
}

TEST_F(CaseDirectory, ADamagedHeaderIsShownKeptAsItWasAndRebuiltWithNothingLost)
{
    openFor(0, "P");
    openFor(0, "B");
    openFor(0, "C");
    vq4::removeRecCDIR(7, 0, "C");
    vq4::closeCDIR();
    // This file takes the extension of C's freed slot, so that slot and a file on the disk both
    // claim aad when the rebuild runs.
    m_home.writeFile("work/JOB1/JOB1.aad", "unregistered");
    std::string bytes = readAll(m_job + "JOB1.$DR");
    // The whole header is overwritten but the entries behind it stay intact, which leaves the
    // rebuild something to work from.
    std::memset(&bytes[0], 0x7f, 16);
    m_home.writeFile("work/JOB1/JOB1.$DR", bytes);
    EXPECT_EQ(vq4::caseDirectoryFault(m_job + "JOB1.$DR"),
              "the case directory's header is damaged");
    tav::headlessHost().clear();
    ASSERT_EQ(vq4::initCDIR(), 1);
    EXPECT_EQ(failureBoxes("readHeaderCDIR function failed with error code 9020"), 1);
    EXPECT_EQ(readAll(m_job + "JOB1.$DR.BAD"), bytes) << "the damaged file is kept as it was";
    EXPECT_EQ(vq4::caseDirectoryFault(m_job + "JOB1.$DR"), "") << "the rebuilt one is sound";
    EXPECT_EQ(header().fileCount, 2);
    EXPECT_STREQ(header().baseName, "JOB1");
    EXPECT_EQ(header().version, 4);
    EXPECT_STREQ(header().nextExt, "aae") << "past every entry's and every file's extension";
    EXPECT_EQ(openFor(0, "P"), "aab");
    EXPECT_EQ(openFor(0, "B"), "aac");
    // A freed slot gives out its extension even though a file of that name exists, whereas a new
    // extension passes such files by.
    EXPECT_EQ(openFor(0, "D"), "aad") << "the freed slot, as before";
    EXPECT_EQ(openFor(0, "E"), "aae");
    EXPECT_EQ(readAll(m_job + "JOB1.aad"), "") << "the freed slot's own file, opened for writing";
}

TEST_F(CaseDirectory, TheTargetListNumbersFilesAsTheCurrentJobsListDoes)
{
    const std::string target = m_home.makeDir("target") + "/";
    tav::createDirectory(target + "JOB1");
    auto listWith = [&](int lines) {
        std::string text;
        for (int i = 0; i < lines; ++i)
            text += tav::format("%4d %4d %4s %03d\n", i, 0, "K", 400 + i);
        m_home.writeFile("target/JOB1/JOB1.XDR", text);
    };
    // The row count sets the name: 400 + 579 = 979, then 980 to 989 are skipped, so 580 rows give
    // 990. After 999 come a letter and two digits, a hundred names to a letter: 691 is 101 rows
    // past A00, hence B01.
    const struct
    {
        int lines;
        const char* name;
    } cases[] = {{0, "JOB1.400"},   {579, "JOB1.979"}, {580, "JOB1.990"},
                 {589, "JOB1.999"}, {590, "JOB1.A00"}, {691, "JOB1.B01"}};
    for (const auto& c : cases) {
        listWith(c.lines);
        // The key has to be a writable array, since the call may shorten it in place, as it does
        // with HXPROF below.
        char key[] = "NEWKEY";
        char out[100] = "";
        // 0 means the key was added to the list, 1 that it was already there; both give the same
        // file name.
        EXPECT_EQ(vq4::Check_Target_File_List(5, 0, key, target.c_str(), out), 0) << c.lines;
        EXPECT_STREQ(out, c.name) << c.lines;
        key[0] = 'N';
        EXPECT_EQ(vq4::Check_Target_File_List(5, 0, key, target.c_str(), out), 1) << c.lines;
        EXPECT_STREQ(out, c.name) << c.lines;
    }
    listWith(0);
    char hx[] = "HXPROF";
    char out[100] = "";
    vq4::Check_Target_File_List(2, 0, hx, target.c_str(), out);
    EXPECT_STREQ(hx, "HX");
    char blank[] = "";
    tav::headlessHost().clear();
    vq4::Check_Target_File_List(2, 0, blank, target.c_str(), out);
    EXPECT_STREQ(out, "JOB1.401");
    EXPECT_TRUE(shown("Keys blank"));
    // The blank key still gets a row and a number, listed as NULL.
    EXPECT_EQ(readAll(target + "JOB1/JOB1.XDR"), "   2    0   HX 400\n   2    0 NULL 401\n");
}

TEST_F(CaseDirectory, ConvertsRegisteredFilesIntoTheTargetsNames)
{
    drawn()[11] = {11, 5};
    const std::string target = m_home.makeDir("target") + "/";
    tav::createDirectory(target + "JOB1");
    auto write = [&](short unit, const char* key, const char* text) {
        std::FILE* f = vq4::KVDIRfopen(unit, key, "w");
        // Inside a lambda a failed ASSERT leaves the lambda and not the test, which goes on to its
        // next statement.
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    };
    write(5, "P", "profile of unit 5");
    write(0, "A B", "a key with a blank");
    write(0, "GLOB", "the case's own");
    m_home.writeFile("work/JOB1/JOB1.TLK", "talk\n");
    // What the importer's copy of the old job left in the target.
    for (const char* name : {"JOB1.aab", "JOB1.aac", "JOB1.aad", "JOB1.UA", "JOB1.CA", "JOB1.$DR",
                             "JOB1.SI", "JOB1.STR"})
        m_home.writeFile(std::string("target/JOB1/") + name, "old");

    EXPECT_EQ(vq4::ConvertFileNamesCDIR(target.c_str()), 0);
    // Unit 5 is listed by its user id, not its record id 11. The key with a blank gets no row and
    // uses up no number, so GLOB follows directly with 401.
    EXPECT_EQ(readAll(target + "JOB1/JOB1.XDR"), "   5    0    P 400\n   0    0 GLOB 401\n");
    EXPECT_EQ(readAll(target + "JOB1/JOB1.400"), "profile of unit 5");
    EXPECT_EQ(readAll(target + "JOB1/JOB1.401"), "the case's own");
    // The talk file has no directory entry, yet it is copied under its own name.
    EXPECT_EQ(readAll(target + "JOB1/JOB1.TLK"), "talk\n");
    for (const char* gone :
         {"JOB1.aab", "JOB1.aac", "JOB1.aad", "JOB1.UA", "JOB1.CA", "JOB1.$DR", "JOB1.SI"})
        EXPECT_FALSE(tav::fileExists(target + "JOB1/" + gone)) << gone;
    EXPECT_EQ(readAll(target + "JOB1/JOB1.STR"), "old") << "not an old-style case file";
    EXPECT_EQ(readAll(m_job + "JOB1.aac"), "a key with a blank") << "the source is kept";

    // A second conversion lists nothing new and copies nothing again.
    m_home.writeFile("target/JOB1/JOB1.400", "changed in the new job");
    vq4::ConvertFileNamesCDIR(target.c_str());
    EXPECT_EQ(readAll(target + "JOB1/JOB1.XDR"), "   5    0    P 400\n   0    0 GLOB 401\n");
    EXPECT_EQ(readAll(target + "JOB1/JOB1.400"), "changed in the new job");
}

TEST_F(CaseDirectory, ABinaryFileOfAUnitIsMadeOnceAndFoundAgain)
{
    // Starts as neither 0 nor 1, so the check below shows that the call really sets it.
    short existed = 7;
    int fd = vq4::open_dir_binary(4, "HIST", &existed);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(existed, 0);
    EXPECT_EQ(::write(fd, "abc", 3), 3);
    ::close(fd);
    fd = vq4::open_dir_binary(4, "HIST", &existed);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(existed, 1);
    // Zero-filled and one byte longer than the read, so the text stays terminated.
    char back[4] = "";
    EXPECT_EQ(::read(fd, back, 3), 3);
    ::close(fd);
    EXPECT_STREQ(back, "abc") << "opened again, not emptied";
    EXPECT_EQ(vq4::findRecCDIR(7, 4, "HIST"), 0);
}
