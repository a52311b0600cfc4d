// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The case's talk file written and read back, older versions converted, short files.
#include "previous/legacycalc/TalkFile.h"

#include "previous/basekit4/tests/PreviousHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

// Checks the settings both as raw text and as values: a test writes them with writeTalkFile() or
// puts hand-made bytes in the home folder, then looks at the lines or at what readTalkFile()
// returns. The third argument of readTalkFile() is a folder that can receive files split off from
// an older talk file. The last test takes the job-level route instead, where read_talk() has to
// come first and putpsd() and getpsd() work on the shared settings and particle-size buffer rather
// than on arguments.
class CaseTalkFile : public PreviousHome
{
protected:
    std::string path(const char* name) const { return m_home.path() + "/" + name; }

    // Splits at the line feed and drops it, so a carriage return stays at the end of each line;
    // the expectations on a written talk file therefore end in "\r", while those on POLYK do not.
    // A final line feed adds no empty last line.
    static std::vector<std::string> lines(const std::string& text)
    {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    /// A file of an older version with five components, the given models and solids.
    static std::string olderFile(int version, int kModel, int hModel, const std::string& extra)
    {
        std::ostringstream f;
        // The version is the eighth of the 15 header numbers, the one found in header[7] after
        // reading, padded to four characters: 318 becomes " 318". A version of more than four
        // digits would make the pad length wrap around. The two empty lines after the recycle line
        // stand for the empty sequence and kept lists, and extra goes between the damping line and
        // the polymer line. The solids line begins with its count, 2, followed by the entries 3
        // and 5.
        f << "OLD TITLE\r\n"
          << "   5   3   2   0   0   1\r\n"
          << "   0  11   0  22   0   0   0" << std::string(4 - std::to_string(version).size(), ' ')
          << version << "   0   0   0   0   0   0   0\r\n"
          << "   1METHANE\r\n   2ETHANE\r\n  62WATER\r\n 134ETHANOL\r\n   4PROPANE\r\n"
          << std::string("   ") << kModel << "   " << hModel
          << "   0   0   0   0   0   0   0   0   0   0   0\r\n"
          << "  30   1   3   0   0\r\n"
          << "\r\n\r\n"
          << "   0   0   0   0   0   0   0   0   0   0\r\n"
          << "  1.0000e-03   1.0000e-03   1.0000e-03   1.0000e-03   1.0000e-03\r\n"
          << "    -5.00000      0.00000      0.70000      1.00000\r\n"
          << extra << "     0.00000      0.00000      0.00000\r\n"
          << "   2    3    5    0    0    0\r\n"
          << "   0   0\r\n";
        return f.str();
    }
};

} // namespace

// The fields get values that differ from their neighbours where possible, so that a value read
// from the wrong column or line shows up as a mismatch.
TEST_F(CaseTalkFile, ReadsBackAsWrittenButTheTitleAndTheGlobalCodes)
{
    vq4::TalkSettings s;
    s.title = "MY CASE";
    s.streamCount = 4;
    s.unitCount = 3;
    s.flagA = 1;
    s.sequenceMode = 1;
    for (int i = 0; i < 15; ++i)
        s.header[std::size_t(i)] = short(i + 1);
    s.components = {62, 134, 2};
    for (int i = 0; i < 13; ++i)
        s.models[std::size_t(i)] = short(20 + i);
    // Competes with models[0], which is 20: a global model other than 0 is written in its place,
    // so the models line starts with 5 and the 20 is lost.
    s.globalKModel = 5;
    s.maxRecycle = 25;
    s.recycleMethod = 2;
    s.speedUp = 6;
    // 23 entries are more than one line of 20 holds, so writing and reading must both handle the
    // continuation line.
    for (short i = 1; i <= 23; ++i)
        s.sequence.push_back(i);
    s.tears = {4, 9, 0, 0, 0, 0, 0, 0, 0, 0};
    s.tolerances = {0.002f, 0.003f, 0.004f, 0.005f, 0.006f};
    s.wegsteinLower = -4.5f;
    s.wegsteinUpper = 0.25f;
    s.eigenDamping = 0.5f;
    s.flashDamping = 0.75f;
    s.polymer = {3.0f, 1.5f, 2.5f};
    s.solids = {1001, 1002, 1003, 1004, 1005, 1006, 1007};
    s.kept2 = {8, 9};
    s.bipSetCount = 3;
    s.bipSet = 2;
    s.transport = {1, 2, 3, 4, 5, 6, 7, 8};
    s.flashTolerance = 1.5e-5f;
    s.trace = 1;
    s.electrolyteModel = 2;
    s.flashAlgorithm = 3;
    s.heatOfMixing = 1;
    s.henry = {46, 49};
    s.keptWord = 7;
    s.keptFloats = {1.25f, -2.5f, 3e4f};
    s.kept3 = {5, 6};
    s.kept4 = 11;
    s.heatOfSolution = 1;
    s.species = {3001, 3002, 3003};
    // Two names for three components: the third, id 2, has none, which tests the case of a names
    // list that is too short.
    ASSERT_TRUE(vq4::writeTalkFile(path("A.TLK"), s, {"WATER", "ETHANOL"}));

    std::string text;
    ASSERT_TRUE(tav::readFile(path("A.TLK"), text));
    const std::vector<std::string> l = lines(text);
    // The title "MY CASE" does not reach the file; 80 blanks take its place, and reading gives
    // those blanks back untrimmed.
    EXPECT_EQ(l[0], std::string(80, ' ') + "\r");
    EXPECT_EQ(l[1], "   3   4   3   1   0   1\r");
    // The eighth number was set to 8 but comes out as 340: the writer puts the current file
    // version there whatever the settings hold.
    EXPECT_EQ(l[2], "   1   2   3   4   5   6   7 340   9  10  11  12  13  14  15\r");
    EXPECT_EQ(l[3], "  62WATER\r");
    EXPECT_EQ(l[5], "   2\r") << "a missing name is written empty";
    EXPECT_EQ(l[6].substr(0, 8), "   5  21") << "the global K-value model";
    EXPECT_EQ(l[7], "  25   2   6   0  23\r");
    // 20 ids of four characters make 80, plus the carriage return that lines() leaves on.
    EXPECT_EQ(l[8].size(), 81u) << "20 ids a line";
    EXPECT_EQ(l[9], "  21  22  23\r");
    EXPECT_EQ(l[10], "\r") << "the empty kept list";

    vq4::TalkSettings back;
    ASSERT_TRUE(vq4::readTalkFile(path("A.TLK"), back, m_home.path()));
    EXPECT_EQ(back.title, std::string(80, ' '));
    EXPECT_EQ(back.models[0], 5);
    EXPECT_EQ(back.globalKModel, 0) << "not in the file";
    EXPECT_EQ(back.header[7], 340);
    // Everything else as it was.
    vq4::TalkSettings expected = s;
    // The four fields that do not survive the round trip are replaced here; the comparisons below
    // can then use one expected object for the rest.
    expected.title = back.title;
    expected.models[0] = 5;
    expected.globalKModel = 0;
    expected.header[7] = 340;
    EXPECT_EQ(back.streamCount, expected.streamCount);
    EXPECT_EQ(back.unitCount, expected.unitCount);
    EXPECT_EQ(back.flagA, expected.flagA);
    EXPECT_EQ(back.sequenceMode, expected.sequenceMode);
    EXPECT_EQ(back.header, expected.header);
    EXPECT_EQ(back.components, expected.components);
    EXPECT_EQ(back.models, expected.models);
    EXPECT_EQ(back.maxRecycle, 25);
    EXPECT_EQ(back.recycleMethod, 2);
    EXPECT_EQ(back.speedUp, 6);
    EXPECT_EQ(back.sequence, expected.sequence);
    EXPECT_TRUE(back.kept.empty());
    EXPECT_EQ(back.tears, expected.tears);
    // Counts the tear streams in use, 4 and 9, not the ten places of the array.
    EXPECT_EQ(back.tearCount(), 2);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(back.tolerances[i], expected.tolerances[i]) << i;
    EXPECT_FLOAT_EQ(back.wegsteinLower, -4.5f);
    EXPECT_FLOAT_EQ(back.wegsteinUpper, 0.25f);
    EXPECT_FLOAT_EQ(back.eigenDamping, 0.5f);
    EXPECT_FLOAT_EQ(back.flashDamping, 0.75f);
    // Exact comparison works here because 3.0, 1.5 and 2.5 have exact binary values; tolerances
    // such as 0.002 do not, hence EXPECT_FLOAT_EQ for them.
    EXPECT_EQ(back.polymer, expected.polymer);
    EXPECT_EQ(back.solids, expected.solids);
    EXPECT_EQ(back.kept2, expected.kept2);
    EXPECT_EQ(back.bipSetCount, 3);
    EXPECT_EQ(back.bipSet, 2);
    EXPECT_EQ(back.transport, expected.transport);
    EXPECT_FLOAT_EQ(back.flashTolerance, 1.5e-5f);
    EXPECT_EQ(back.trace, 1);
    EXPECT_EQ(back.electrolyteModel, 2);
    EXPECT_EQ(back.flashAlgorithm, 3);
    EXPECT_EQ(back.heatOfMixing, 1);
    EXPECT_EQ(back.henry, expected.henry);
    EXPECT_EQ(back.keptWord, 7);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(back.keptFloats[i], expected.keptFloats[i]) << i;
    EXPECT_EQ(back.kept3, expected.kept3);
    EXPECT_EQ(back.kept4, 11);
    EXPECT_EQ(back.heatOfSolution, 1);
    EXPECT_EQ(back.species, expected.species);

    // The global interaction-parameter set is written in place of the set.
    s.globalBipSet = 4;
    // bipSet is still 2 in these settings, so reading back 4 shows that the global set won.
    vq4::writeTalkFile(path("B.TLK"), s, {});
    vq4::TalkSettings global;
    vq4::readTalkFile(path("B.TLK"), global, m_home.path());
    EXPECT_EQ(global.bipSet, 4);
}

TEST_F(CaseTalkFile, OlderVersionsAreConverted)
{
    // Version 318: the solids are positions 3 and 5 of the component list.
    m_home.writeFile("V318.TLK", olderFile(318, 3, 3, ""));
    vq4::TalkSettings s;
    ASSERT_TRUE(vq4::readTalkFile(path("V318.TLK"), s, m_home.path()));
    EXPECT_EQ(s.title, "OLD TITLE");
    EXPECT_EQ(s.components, (std::vector<short> {1, 2, 62, 134, 4}));
    // Entries 3 and 5 count from 1 in the component list 1, 2, 62, 134, 4, which gives the ids 62
    // and 4.
    EXPECT_EQ(s.solids, (std::vector<short> {62, 4}));
    EXPECT_EQ(s.maxRecycle, 30);
    EXPECT_EQ(s.speedUp, 3) << "only 1 or less becomes 4";

    // Version 319 keeps them as ids.
    m_home.writeFile("V319.TLK", olderFile(319, 3, 3, ""));
    // The same bytes as before but for the version number, so the different solids come from the
    // version alone: 3 and 5 are now taken as they stand.
    vq4::TalkSettings ids;
    vq4::readTalkFile(path("V319.TLK"), ids, m_home.path());
    EXPECT_EQ(ids.solids, (std::vector<short> {3, 5}));

    // Version 250 with the polynomial K-value model: "POLYK" with one line per component.
    std::string poly = "   4   0   0\r\n";
    for (int i = 0; i < 5; ++i) // K: 1..5 per component, liquid and vapour H after them
        poly += " 1.0 2.0 3.0 4.0 " + std::to_string(i + 1) + ".5\r\n";
    for (int i = 0; i < 10; ++i)
        poly += " 0 0 0 0 0\r\n";
    // The extra block is one line of counts, five K-value lines and ten enthalpy lines. The reader
    // must pass over all 16, even though enthalpy model 3 makes no use of the last ten; stopping
    // early would take the polymer and solids lines from the wrong place.
    m_home.writeFile("V250.TLK", olderFile(250, 1, 3, poly));
    const std::string folder = m_home.makeDir("case");
    vq4::TalkSettings old;
    ASSERT_TRUE(vq4::readTalkFile(path("V250.TLK"), old, folder));
    std::string polyk;
    ASSERT_TRUE(tav::readFile(folder + "/POLYK", polyk));
    const std::vector<std::string> l = lines(polyk);
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0], "4 11 0.000000");
    EXPECT_EQ(l[1], "1 1.000000e+00 2.000000e+00 3.000000e+00 4.000000e+00 1.500000e+00");
    // The fifth component has id 4, and rows are labelled by id, not by position; its last
    // coefficient is 4 + 1 followed by ".5", so 5.5.
    EXPECT_EQ(l[5], "4 1.000000e+00 2.000000e+00 3.000000e+00 4.000000e+00 5.500000e+00");
    EXPECT_FALSE(tav::fileExists(folder + "/POLYHL")) << "the enthalpy model is not 1";
    EXPECT_EQ(old.solids, (std::vector<short> {62, 4})) << "the polymer line after the data";

    // Version 250 with K-value model 14 gets 31.
    m_home.writeFile("V250B.TLK", olderFile(250, 14, 3, ""));
    vq4::TalkSettings k14;
    vq4::readTalkFile(path("V250B.TLK"), k14, folder);
    EXPECT_EQ(k14.models[0], 31);
}

TEST_F(CaseTalkFile, AFileCutShortLeavesTheRestAtTheirDefaults)
{
    vq4::TalkSettings full;
    // One component makes the models line the fifth: title, counts, header, component, models. The
    // values set for later lines differ from the defaults, so any that leaked through would be
    // noticed.
    full.components = {62};
    full.models[0] = 9;
    full.maxRecycle = 12;
    full.speedUp = 6;
    full.tolerances = {0.01f, 0.01f, 0.01f, 0.01f, 0.01f};
    full.flashTolerance = 1e-4f;
    ASSERT_TRUE(vq4::writeTalkFile(path("FULL.TLK"), full, {"WATER"}));
    std::string text;
    tav::readFile(path("FULL.TLK"), text);
    std::string cut;
    std::size_t at = 0;
    // Steps past five line feeds, so the cut falls right after a complete line. The text must have
    // at least five: a failed find() gives npos, and adding 1 would wrap to 0 and start again from
    // the top.
    for (int i = 0; i < 5; ++i)
        at = text.find('\n', at) + 1;
    m_home.writeFile("CUT.TLK", text.substr(0, at));

    vq4::TalkSettings s;
    // A short file still counts as read and returns true; false is kept for a file that is not
    // there.
    ASSERT_TRUE(vq4::readTalkFile(path("CUT.TLK"), s, m_home.path()));
    const vq4::TalkSettings defaults;
    EXPECT_EQ(s.components, std::vector<short> {62});
    EXPECT_EQ(s.models[0], 9) << "line 5 is read";
    EXPECT_EQ(s.maxRecycle, 40);
    EXPECT_EQ(s.speedUp, 4);
    EXPECT_EQ(s.tolerances, defaults.tolerances);
    EXPECT_EQ(s.flashTolerance, defaults.flashTolerance);
    EXPECT_FLOAT_EQ(s.eigenDamping, 0.7f);
    EXPECT_FLOAT_EQ(s.wegsteinLower, -5.0f);

    // No file: nothing read, nothing changed.
    vq4::TalkSettings none;
    none.maxRecycle = 7;
    EXPECT_FALSE(vq4::readTalkFile(path("NONE.TLK"), none, m_home.path()));
    EXPECT_EQ(none.maxRecycle, 7);
}

TEST_F(CaseTalkFile, ParticleSizesLieInTheirRecords)
{
    useJob();
    vq4::read_talk(); // opens the particle-size file; no talk file: the defaults
    EXPECT_EQ(vq4::psdIntervals(), 0);
    const std::string job = m_work + "/JOB1/JOB1";
    std::string bytes;
    ASSERT_TRUE(tav::readFile(job + ".PSD", bytes));
    // A record is 50 floats of 4 bytes, 200 bytes, so two records make 400.
    EXPECT_EQ(bytes.size(), 400u) << "records 1 and 2 written";

    // Set after read_talk(), which has just put the defaults in place. putpsd() takes a stream
    // number alone, so the solids and their sizes have to come from this shared state.
    vq4::talkSettings().solids = {1001, 1002, 1003, 1004, 1005, 1006, 1007};
    vq4::PsdBuffer& buffer = vq4::psdBuffer();
    // Blocks are used from 1, one per solid, and each value tells its origin: 100 * solid + size
    // index, so 301 is solid 3, index 1.
    for (std::size_t b = 1; b <= 7; ++b)
        for (std::size_t i = 0; i < 50; ++i)
            buffer[b][i] = float(100 * b + i);
    EXPECT_EQ(vq4::putpsd(2), 0);
    // Stream numbers start at 1; 0 here and -1 for getpsd() below are refused with 1.
    EXPECT_EQ(vq4::putpsd(0), 1);
    ASSERT_TRUE(tav::readFile(job + ".PSD", bytes));
    float value = 0;
    // Records count from 1, so record 10 starts at byte 9 * 200 = 1800, and the 4 more skip the
    // first size.
    std::memcpy(&value, bytes.data() + 9 * 200 + 4, 4); // record 10, second size
    EXPECT_EQ(value, 301.0f) << "stream 2's solid 3";
    ASSERT_TRUE(tav::readFile(job + "._07", bytes));
    ASSERT_EQ(bytes.size(), 400u);
    std::memcpy(&value, bytes.data() + 200, 4); // record 2
    EXPECT_EQ(value, 700.0f) << "solid 7 of stream 2 in its own file";

    // Overwrites the buffer with a value that was never stored, so the sizes found after getpsd()
    // must have come from the files.
    for (std::size_t b = 1; b <= 7; ++b)
        buffer[b].fill(-1.0f);
    EXPECT_EQ(vq4::getpsd(2), 0);
    EXPECT_EQ(buffer[3][1], 301.0f);
    EXPECT_EQ(buffer[7][49], 749.0f);
    EXPECT_NE(vq4::getpsd(3), 0) << "stream 3 was never written";
    // This block held 100 from stream 2 just before, so the zero shows that a failed read does not
    // leave the previous stream's sizes behind.
    EXPECT_EQ(buffer[1][0], 0.0f) << "a record not read whole leaves its block zero";
    EXPECT_EQ(vq4::getpsd(-1), 1);
    vq4::write_talk();
    EXPECT_TRUE(tav::fileExists(job + ".TLK"));
}
