// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The output report settings of a case: the 488-byte "OUTPUT.SET" with its defaults and checks,
/// the number formats, the stream columns per page and the order and choice of the report's
/// sections by the settings and the destination.
#include "previous/legacycalc/OutputSettings.h"

#include "basekit/NkRptDoc.h"
#include "basekit/ProductDirs.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/RunControl.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <fstream>

namespace {

class OutputSettings : public PreviousHome
{
protected:
    OutputSettings()
    {
        useProfile();
        useJob();
        vq4::caseSteps() = {};
        vq4::outputSections() = {};
        // The form documents of the program folder.
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
    }
    ~OutputSettings() override
    {
        tav::resetJobPaths();
        vq4::caseSteps() = {};
        vq4::outputSections() = {};
        vq4::outputSettings() = vq4::defaultOutputSettings();
        vq4::buildNumberFormats(vq4::defaultOutputSettings());
        vq4::Set_Rpt_Dest('S');
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
    }
    static std::string file() { return GetJobPathPrefix() + "OUTPUT.SET"; }
};

TEST_F(OutputSettings, TheRecordIsReadCheckedAndWrittenWhole)
{
    static_assert(offsetof(vq4::OUTPUT_SET, printProps) == 212);
    static_assert(offsetof(vq4::OUTPUT_SET, compositionOption) == 236);
    static_assert(offsetof(vq4::OUTPUT_SET, excludeTopology) == 256);
    static_assert(offsetof(vq4::OUTPUT_SET, crude) == 279);
    static_assert(offsetof(vq4::OUTPUT_SET, bases) == 304);
    static_assert(offsetof(vq4::OUTPUT_SET, flowDigits) == 326);
    static_assert(offsetof(vq4::OUTPUT_SET, batch) == 334);

    // Missing: the defaults, and nothing added to the case's folder (a look at a case writes
    // nothing into it; the file is written when the user sets the report).
    vq4::read_output_settings(true);
    EXPECT_FALSE(tav::fileExists(file()));
    const vq4::OUTPUT_SET d = vq4::outputSettings();
    const auto* bytes = reinterpret_cast<const unsigned char*>(&d);
    std::vector<int> on;
    for (int k = 214; k < 304; ++k)
        if (bytes[k])
            on.push_back(k);
    const std::vector<int> expected = {214, 215, 216, 217, 218, 220, 222, 223, 224, 225,
                                       226, 227, 228, 229, 230, 231, 239, 240, 243, 244,
                                       245, 246, 247, 248, 251, 252, 253, 259, 260, 263,
                                       264, 265, 266, 267, 268, 269, 270, 271, 272};
    EXPECT_EQ(on, expected);
    EXPECT_EQ(d.allStreams, 1);
    EXPECT_EQ(d.allUnits, 1);
    EXPECT_EQ(d.bases[0], 1);
    EXPECT_EQ(d.trayProfile, 1);
    EXPECT_EQ(d.flowDigits, 4);
    EXPECT_EQ(d.fractionDigits, 6);
    EXPECT_EQ(vq4::flowRateFormat(), " %#12.4f ");
    EXPECT_EQ(vq4::fractionFormat(), " %#12.6f ");

    // Written whole and read back with its reserved bytes; the formats follow the record.
    vq4::OUTPUT_SET& s = vq4::outputSettings();
    s.flowDigits = 3;
    s.flowFormat = 1;
    s.fractionDigits = 10;
    s.fractionFormat = 2;
    s.reserved352[5] = 42;
    ASSERT_TRUE(vq4::write_output_settings());
    std::string stored;
    ASSERT_TRUE(tav::readFile(file(), stored));
    EXPECT_EQ(stored.size(), 488u);
    vq4::outputSettings() = vq4::defaultOutputSettings();
    vq4::read_output_settings(true);
    EXPECT_EQ(vq4::outputSettings().reserved352[5], 42);
    EXPECT_EQ(vq4::flowRateFormat(), " %#12.3E ");
    EXPECT_EQ(vq4::fractionFormat(), " %#12.10G ");

    // An out-of-range field or a short file: the defaults, without a message.
    const struct
    {
        std::size_t offset;
        short value;
    } bad[] = {{326, 11}, {328, 3}, {330, -1}, {332, 5}};
    for (const auto& b : bad) {
        std::string broken = stored;
        std::memcpy(broken.data() + b.offset, &b.value, 2);
        ASSERT_TRUE(tav::writeFileAtomic(file(), broken));
        vq4::read_output_settings(true);
        EXPECT_EQ(vq4::outputSettings().flowDigits, 4) << b.offset;
        EXPECT_EQ(vq4::outputSettings().reserved352[5], 0) << b.offset;
    }
    ASSERT_TRUE(tav::writeFileAtomic(file(), stored.substr(0, 487)));
    vq4::read_output_settings(true);
    EXPECT_EQ(vq4::outputSettings().flowDigits, 4);
    EXPECT_TRUE(host().boxes().empty());
}

TEST_F(OutputSettings, TheMenuEditsTheRecordAndWritesItBack)
{
    vq4::read_output_settings(true);
    vq4::outputSettings().batch[0] = 1;
    vq4::outputSettings().liquid[0] = 1;
    ASSERT_TRUE(vq4::write_output_settings());
    tav::headlessFormRunner().clear();
    // Number formats, then the sections left out, then leave.
    tav::headlessFormRunner().queue({"@RE00", {}, 8});
    tav::headlessFormRunner().queue(
        {"FORM", {{7001, "2"}, {7002, "1"}, {7003, "3"}, {7004, "2"}, {7005, "3"}}, 1});
    tav::headlessFormRunner().queue({"@RE00", {}, 9});
    tav::headlessFormRunner().queue({"RP1", {{7001, "1"}, {7004, "0"}}, 1});
    tav::headlessFormRunner().queue({"@RE00", {}, 10});
    vq4::runSettings().trace = 3;
    EXPECT_EQ(vq4::RellOutputReports(), 0);
    EXPECT_EQ(tav::headlessFormRunner().shown().size(), 5u);
    EXPECT_EQ(vq4::runSettings().trace, 3) << "the trace flag is put back";
    EXPECT_EQ(vq4::flowRateFormat(), " %#12.2E ");
    EXPECT_EQ(vq4::fractionFormat(), " %#12.3G ");
    vq4::outputSettings() = vq4::defaultOutputSettings();
    vq4::read_output_settings(false);
    const vq4::OUTPUT_SET& s = vq4::outputSettings();
    EXPECT_EQ(s.flowDigits, 2);
    EXPECT_EQ(s.fractionFormat, 2);
    EXPECT_EQ(s.batch[0], 1) << "the form's fifth field is not stored over the batch switches";
    EXPECT_EQ(s.batch[1], 0);
    EXPECT_NE(s.excludeTopology, 0);
    EXPECT_EQ(s.excludeConvergence, 0);
    EXPECT_EQ(s.liquid[0], 1) << "the form's fourth switch is not stored over byte 259";
    tav::headlessFormRunner().clear();
}

TEST_F(OutputSettings, StreamColumnsFitTheReportWidth)
{
    const struct
    {
        int width, columns;
    } cases[] = {{80, 4}, {200, 6}, {30, 1}, {0, 1}, {110, 6}, {109, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(vq4::streamColumns(c.width), c.columns) << c.width;
}

TEST_F(OutputSettings, TheReportPrintsItsSectionsInOrderForTheDestination)
{
    // Unit 1 a column, unit 2 a batch column of three operation steps, unit 3 an extractor.
    vq4::caseSteps().readUnit = [](short id, EBUFFER* unit) -> short {
        *unit = EBUFFER {};
        unit->id = id;
        unit->type = id == 1 ? 20 : id == 2 ? 50 : 27;
        unit->params[2] = 3.0f;
        return 0;
    };
    vq4::set_nunit(3);
    std::ofstream(GetJobPathPrefix() + "$TRSZ1") << " 1 2\n";
    std::ofstream(GetJobPathPrefix() + "$PKSEC1") << " 2 1\n";
    std::vector<std::string> log;
    auto& out = vq4::outputSections();
    const auto note = [&](const std::string& what) { log.push_back(what); };
    out.topology = [&] { note("topology"); };
    out.convergence = [&] { note("convergence"); };
    out.thermodynamics = [&] { note("thermo"); };
    out.recycleSummary = [&] { note("recycle"); };
    out.unitReports = [&](const std::vector<short>& u) {
        note("units " + std::to_string(u.size()));
    };
    out.streamProperties = [&](const std::vector<short>& s, int c) {
        note("props " + std::to_string(s.size()) + " " + std::to_string(c));
    };
    out.composition = [&](const std::vector<short>&, int b, bool m) {
        note("comp " + std::to_string(b) + (m ? " mass" : ""));
    };
    out.massBasis = [&](const std::vector<short>&) { note("mass basis"); };
    out.particleSizes = [&](const std::vector<short>&) { note("psd"); };
    out.assayInput = [&] { note("assay"); };
    out.distillationCurves = [&](const std::vector<short>&) { note("curves"); };
    out.batchOperation = [&](short u, int b) {
        note("batch " + std::to_string(u) + " " + std::to_string(b));
    };
    out.trayProfile = [&](short u, int step, bool m) {
        note("profile " + std::to_string(u) + "/" + std::to_string(step) + (m ? " mass" : ""));
    };
    out.traySizing = [&](short u, int kind) {
        note("trays " + std::to_string(u) + " " + std::to_string(kind));
    };
    out.packedSizing = [&](short u, int kind) {
        note("packing " + std::to_string(u) + " " + std::to_string(kind));
    };
    out.batchHoldups = [&](short u) { note("holdups " + std::to_string(u)); };

    vq4::OUTPUT_SET& s = vq4::outputSettings();
    s = vq4::defaultOutputSettings();
    s.allStreams = 0;
    s.streams[0] = 1;
    s.streams[3] = 2;
    s.allUnits = 0;
    s.units[0] = 1;
    s.units[1] = 2;
    s.units[2] = 3;
    s.units[3] = 9; // beyond the unit count
    s.bases[1] = 1; // mass flow rate too
    s.solids[9] = 1;
    s.crude[14] = 1;
    s.batch[0] = 1;
    s.batch[2] = 1;
    s.traySizing = 1;
    s.packedSizing = 1;

    const std::vector<std::string> shared = {"units 3", "props 2 4", "mass basis", "comp 1",
                                             "comp 2 mass"};
    // To the screen: every section.
    vq4::print_output_report();
    // No drawn flowsheet here, so no batch column on it: the recycle summary is printed.
    std::vector<std::string> screen = {"topology", "convergence", "thermo", "recycle"};
    screen.insert(screen.end(), shared.begin(), shared.end());
    screen.insert(screen.end(),
                  {"psd", "assay", "curves", "batch 2 1", "batch 2 2", "profile 1/0",
                   "profile 1/0 mass", "trays 1 1", "packing 1 1", "profile 2/1",
                   "profile 2/1 mass", "profile 2/2", "profile 2/2 mass", "profile 2/3",
                   "profile 2/3 mass", "profile 3/0", "profile 3/0 mass", "holdups 2"});
    EXPECT_EQ(log, screen);

    // An export leaves out the case's first page, the particle sizes, the assay and curve
    // reports and the sizing; the unit, stream, tray profile and batch sections stay.
    log.clear();
    vq4::Set_Rpt_Dest('E');
    vq4::print_output_report();
    std::vector<std::string> exported = shared;
    exported.insert(exported.end(),
                    {"batch 2 1", "batch 2 2", "profile 1/0", "profile 1/0 mass", "profile 2/1",
                     "profile 2/1 mass", "profile 2/2", "profile 2/2 mass", "profile 2/3",
                     "profile 2/3 mass", "profile 3/0", "profile 3/0 mass", "holdups 2"});
    EXPECT_EQ(log, exported);

    // Excluding topology, convergence and thermodynamics skips the first page.
    log.clear();
    vq4::Set_Rpt_Dest('S');
    s.excludeTopology = s.excludeConvergence = s.excludeThermo = 1;
    vq4::print_output_report();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "units 3");
}

} // namespace
