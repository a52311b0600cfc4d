// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The analysis of the rate regression: its experiments, columns and segments, the prepared form,
/// the analysis file (current and old form, refused files) and the measured rate-file reader.
#include "previous/kineticfit4/RateAnalysis.h"

#include "platform/Archive.h"
#include "platform/CFile.h"
#include "platform/Host.h"
#include "previous/kineticfit4/RateAnalysisArchive.h"
#include "previous/kineticfit4/RateFileReader.h"
#include "previous/kineticfit4/RateFitTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace vq4;
namespace fs = std::filesystem;

class RateAnalysisFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rate regression's texts, as its entry joins them when the program loads it.
        vq4::JoinRateFitTexts();
        m_dir =
            fs::temp_directory_path() /
            ("kineticfit4-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        tav::headlessHost().clear();
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string file(const std::string& name) const { return (m_dir / name).string(); }
    std::string write(const std::string& name, const std::string& text) const
    {
        std::ofstream(file(name), std::ios::binary) << text;
        return file(name);
    }
    static std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& box : tav::headlessHost().boxes())
            texts.push_back(box.text);
        return texts;
    }
    static bool shown(const std::string& fragment)
    {
        for (const std::string& t : boxTexts())
            if (t.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    fs::path m_dir;
};

RawColumnObj* makeColumn(int kind,
                         int component,
                         const std::vector<int>& keys,
                         const std::vector<double>& values,
                         const std::string& rateFile = "a.csv")
{
    auto* column = new RawColumnObj;
    column->m_kind = kind;
    column->m_unitCategory = RateColumnUnitCategory(kind);
    column->m_component = component;
    auto* segment = new RawColSegmentObj(rateFile, static_cast<int>(keys.size()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        segment->m_keys[static_cast<int>(i)] = keys[i];
        segment->m_values[static_cast<int>(i)] = values[i];
    }
    column->m_segments.AddTail(segment);
    return column;
}

RawColumnObj* columnAt(const RawExperimentObj& e, int i)
{
    return static_cast<RawColumnObj*>(e.m_columns.GetAt(e.m_columns.FindIndex(i)));
}

RawColSegmentObj* segmentAt(const RawColumnObj& c, int i)
{
    return static_cast<RawColSegmentObj*>(c.m_segments.GetAt(c.m_segments.FindIndex(i)));
}

// A first-order decay C_A = 2 exp(-0.5 t) sampled at t = 0, 0.5, 1, ... (hours).
double decay(double t)
{
    return 2.0 * std::exp(-0.5 * t);
}

// ---- Data model ----

TEST_F(RateAnalysisFixture, ColumnKindsCarryTheirUnitCategories)
{
    const int expected[] = {0, 54, 18, 32, 22, 55, 16, 0, 0};
    for (int kind = 0; kind <= 8; ++kind)
        EXPECT_EQ(RateColumnUnitCategory(kind), expected[kind]) << kind;
    EXPECT_EQ(RateColumnUnitCategory(9), 0);
    EXPECT_EQ(RateColumnKindNameId(5), 32801u);
}

TEST_F(RateAnalysisFixture, MergingSegmentsSortsAndKeepsOneValuePerKey)
{
    RawColumnObj column;
    auto* a = new RawColSegmentObj("a", 3);
    auto* b = new RawColSegmentObj("b", 2);
    const int ak[] = {4, 0, 2};
    const double av[] = {40, 0, 20};
    for (int i = 0; i < 3; ++i) {
        a->m_keys[i] = ak[i];
        a->m_values[i] = av[i];
    }
    b->m_keys[0] = 2;
    b->m_values[0] = 99; // the same key as in the first segment: the first one met is kept
    b->m_keys[1] = 3;
    b->m_values[1] = 30;
    column.m_segments.AddTail(a);

    // One segment is copied as it stands, not sorted.
    NkIntVector keys;
    NkVector values;
    column.MergeSegments(keys, values);
    ASSERT_EQ(keys.GetSize(), 3);
    EXPECT_EQ(keys[0], 4);
    EXPECT_EQ(keys[1], 0);

    column.m_segments.AddTail(b);
    column.MergeSegments(keys, values);
    ASSERT_EQ(keys.GetSize(), 4);
    const int ek[] = {0, 2, 3, 4};
    const double ev[] = {0, 20, 30, 40};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(keys[i], ek[i]);
        EXPECT_DOUBLE_EQ(values[i], ev[i]);
    }
    EXPECT_EQ(column.GetPointCount(), 5);
    // The highest key is taken over the segments' last keys (2 and 3), the keys being ascending
    // in every segment the reader builds.
    EXPECT_EQ(column.GetHighestKey(), 3);
}

TEST_F(RateAnalysisFixture, SideBySideNeedsTheSameFirstColumnAndAppendRowsShiftsKeys)
{
    NkObList first;
    first.AddTail(makeColumn(1, 0, {0, 1, 2}, {0, 0.5, 1}));
    first.AddTail(makeColumn(5, 3, {0, 1, 2}, {decay(0), decay(0.5), decay(1)}));
    RawExperimentObj experiment(1, "run 1", first, "a.csv", -1, 0, -1, 0, -1, 0, 0, 0);
    EXPECT_TRUE(first.IsEmpty());
    ASSERT_EQ(experiment.m_columns.GetCount(), 2);

    // A second file at other times is refused and changes nothing.
    NkObList other;
    other.AddTail(makeColumn(1, 0, {0, 1, 2}, {0, 0.5, 1.5}, "b.csv"));
    other.AddTail(makeColumn(5, 4, {0, 1, 2}, {1, 1, 1}, "b.csv"));
    EXPECT_EQ(experiment.AddSideBySide(other, "b.csv"), 0);
    EXPECT_EQ(experiment.m_columns.GetCount(), 2);
    EXPECT_EQ(other.GetCount(), 2);
    other.Empty();

    // The same times: the time column is shared, the new value column joins.
    NkObList same;
    same.AddTail(makeColumn(1, 0, {0, 1, 2}, {0, 0.5, 1}, "b.csv"));
    same.AddTail(makeColumn(5, 4, {0, 1, 2}, {0, 0.1, 0.2}, "b.csv"));
    ASSERT_EQ(experiment.AddSideBySide(same, "b.csv"), 1);
    ASSERT_EQ(experiment.m_columns.GetCount(), 3);
    EXPECT_EQ(segmentAt(*columnAt(experiment, 0), 0)->m_rateFiles,
              (std::vector<std::string> {"a.csv", "b.csv"}));
    EXPECT_EQ(experiment.m_rateFiles, (std::vector<std::string> {"a.csv", "b.csv"}));

    // Rows that continue in time: a wrong column count is refused, the right one appended with
    // keys shifted past the highest key 2.
    NkObList two;
    two.AddTail(makeColumn(1, 0, {0}, {1.5}, "c.csv"));
    EXPECT_EQ(experiment.AppendRows(two, "c.csv"), 0);
    two.Empty();
    NkObList three;
    three.AddTail(makeColumn(1, 0, {0, 1}, {1.5, 2}, "c.csv"));
    three.AddTail(makeColumn(5, 3, {0, 1}, {decay(1.5), decay(2)}, "c.csv"));
    three.AddTail(makeColumn(5, 4, {0, 1}, {0.3, 0.4}, "c.csv"));
    ASSERT_EQ(experiment.AppendRows(three, "c.csv"), 1);
    EXPECT_EQ(experiment.GetHighestKey(), 4);
    EXPECT_EQ(segmentAt(*columnAt(experiment, 1), 1)->m_keys[0], 3);
    EXPECT_EQ(experiment.m_rateFiles.size(), 2u);

    // Dropping c.csv removes the appended segments; dropping b.csv then removes the column that
    // held only its data.
    EXPECT_EQ(experiment.DropRateFile("c.csv"), 1);
    EXPECT_EQ(experiment.GetHighestKey(), 2);
    EXPECT_EQ(experiment.DropRateFile("b.csv"), 1);
    EXPECT_EQ(experiment.m_columns.GetCount(), 2);
    EXPECT_EQ(experiment.DropRateFile("zzz.csv"), 0);
}

TEST_F(RateAnalysisFixture, CommonVariablesSelectionAndPreparedForm)
{
    RawRateRegObj analysis;
    NkObList c1;
    c1.AddTail(makeColumn(1, 0, {0, 1}, {0, 1}));
    c1.AddTail(makeColumn(2, 0, {0, 1}, {600, 600}));
    analysis.AppendExperiment(new RawExperimentObj(1, "", c1, "a", -1, 0, -1, 0, -1, 0, 0, 0));
    NkObList c2;
    c2.AddTail(makeColumn(1, 0, {0, 1}, {0, 1}));
    c2.AddTail(makeColumn(5, 3, {0, 1}, {2, 1}));
    c2.AddTail(makeColumn(2, 0, {0, 1}, {610, 610}));
    analysis.AppendExperiment(new RawExperimentObj(1, "hot", c2, "b", -1, 0, -1, 0, -1, 0, 0, 0));

    std::vector<std::string> names;
    ASSERT_EQ(analysis.GetExperimentNames(names), 2);
    EXPECT_EQ(names[0], " Experiment 1 ");
    EXPECT_EQ(names[1], "hot");

    // Only the second experiment has the component column: it is not offered.
    NkIntVector kinds;
    NkIntVector comps;
    ASSERT_EQ(analysis.GetCommonVariables(kinds, comps), 2);
    EXPECT_EQ(kinds[0], 1);
    EXPECT_EQ(kinds[1], 2);

    // With the first experiment out of use, the second alone decides.
    NkBOOLVector inUse(2, 1);
    inUse[0] = 0;
    analysis.SetExperimentsInUse(inUse);
    ASSERT_EQ(analysis.GetCommonVariables(kinds, comps), 3);
    EXPECT_EQ(kinds[1], 5);
    EXPECT_EQ(comps[1], 3);

    // Time independent, the component both independent and dependent.
    NkBOOLVector indep(3, 0);
    NkBOOLVector dep(3, 0);
    indep[0] = 1;
    indep[1] = 1;
    dep[1] = 1;
    analysis.SetVariableSelection(kinds, comps, indep, dep);
    ASSERT_EQ(analysis.m_indepKinds.GetSize(), 2);
    ASSERT_EQ(analysis.m_depKinds.GetSize(), 1);
    EXPECT_EQ(analysis.m_depComponents[0], 3);
    EXPECT_EQ(columnAt(*analysis.GetExperiment(0), 0)->m_independent, 0); // not in use

    RateRegObj prepared(analysis);
    ASSERT_EQ(prepared.m_experiments.GetSize(), 1);
    ExperimentObj* e = prepared.GetExperiment(0);
    EXPECT_EQ(e->m_name, "hot");
    ASSERT_EQ(e->m_columns.GetSize(), 2); // the time and the component column, once each
    EXPECT_EQ(e->GetColumn(1)->m_kind, 5);
    EXPECT_EQ(e->GetColumn(1)->m_dependent, 1);
    EXPECT_EQ(e->GetColumn(1)->m_independent, 1);

    inUse[1] = 0;
    analysis.SetExperimentsInUse(inUse);
    RateRegObj none(analysis);
    EXPECT_EQ(none.m_experiments.GetSize(), 0);
}

// ---- Analysis file ----

RawRateRegObj* sampleAnalysis(const std::string& path)
{
    auto* analysis = new RawRateRegObj;
    analysis->m_filePath = path;
    analysis->m_name = "First order A to B";
    NkObList columns;
    columns.AddTail(makeColumn(1, 0, {0, 1, 2}, {0, 0.5, 1}));
    columns.AddTail(makeColumn(5, 3, {0, 1, 2}, {decay(0), decay(0.5), decay(1)}));
    analysis->AppendExperiment(
        new RawExperimentObj(1, "600 R", columns, "a.csv", 0, 600.0, -1, 0, 2, 1.5, 0, 0));
    analysis->m_indepKinds = NkIntVector(1, 1);
    analysis->m_indepComponents = NkIntVector(1, 0);
    analysis->m_depKinds = NkIntVector(1, 5);
    analysis->m_depComponents = NkIntVector(1, 3);
    analysis->m_paramNames = NkIntVector(2, 0);
    analysis->m_paramNames[1] = 1;
    analysis->m_paramReactions = NkIntVector(2, 0);
    analysis->m_paramComponents = NkIntVector(2, -1);
    analysis->m_initialValues = NkVector(2, 1.0e6);
    analysis->m_lowerBounds = NkVector(2, 0.0);
    analysis->m_upperBounds = NkVector(2, 1.0e9);
    analysis->m_settings.LoadIntData(12, 3);
    analysis->m_settings.LoadFloatData(13, 2.5e-7);
    return analysis;
}

void expectSameAnalysis(const RawRateRegObj& a, const RawRateRegObj& b)
{
    EXPECT_EQ(a.m_name, b.m_name);
    ASSERT_EQ(a.GetExperimentCount(), b.GetExperimentCount());
    for (int i = 0; i < a.GetExperimentCount(); ++i) {
        const RawExperimentObj& ea = *a.GetExperiment(i);
        const RawExperimentObj& eb = *b.GetExperiment(i);
        EXPECT_EQ(ea.m_name, eb.m_name);
        EXPECT_EQ(ea.m_inUse, eb.m_inUse);
        EXPECT_EQ(ea.m_temperatureUnits, eb.m_temperatureUnits);
        EXPECT_EQ(ea.m_pressureUnits, eb.m_pressureUnits);
        EXPECT_DOUBLE_EQ(ea.m_temperature, eb.m_temperature);
        EXPECT_DOUBLE_EQ(ea.m_volume, eb.m_volume);
        EXPECT_EQ(ea.m_rateFiles, eb.m_rateFiles);
        ASSERT_EQ(ea.m_columns.GetCount(), eb.m_columns.GetCount());
        for (int c = 0; c < ea.m_columns.GetCount(); ++c) {
            const RawColumnObj& ca = *columnAt(ea, c);
            const RawColumnObj& cb = *columnAt(eb, c);
            EXPECT_EQ(ca.m_kind, cb.m_kind);
            EXPECT_EQ(ca.m_units, cb.m_units);
            EXPECT_EQ(ca.m_component, cb.m_component);
            EXPECT_EQ(ca.m_independent, cb.m_independent);
            EXPECT_EQ(ca.m_dependent, cb.m_dependent);
            ASSERT_EQ(ca.m_segments.GetCount(), cb.m_segments.GetCount());
            for (int s = 0; s < ca.m_segments.GetCount(); ++s) {
                EXPECT_TRUE(segmentAt(ca, s)->m_keys == segmentAt(cb, s)->m_keys);
                EXPECT_TRUE(segmentAt(ca, s)->m_values == segmentAt(cb, s)->m_values);
                EXPECT_EQ(segmentAt(ca, s)->m_rateFiles, segmentAt(cb, s)->m_rateFiles);
            }
        }
    }
    EXPECT_TRUE(a.m_indepKinds == b.m_indepKinds);
    EXPECT_TRUE(a.m_depComponents == b.m_depComponents);
    EXPECT_TRUE(a.m_paramNames == b.m_paramNames);
    EXPECT_TRUE(a.m_paramComponents == b.m_paramComponents);
    EXPECT_TRUE(a.m_initialValues == b.m_initialValues);
    EXPECT_TRUE(a.m_upperBounds == b.m_upperBounds);
    EXPECT_TRUE(a.m_settings == b.m_settings);
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(RateAnalysisFixture, CurrentFileStartsWithSignatureAndVersionAndReadsBackEqual)
{
    std::unique_ptr<RawRateRegObj> saved(sampleAnalysis(file("first.rrg")));
    ASSERT_EQ(saved->Save(), 1);
    const std::string bytes = readBytes(file("first.rrg"));
    // Length byte 9, the eight letters, 0x1A, then version 2 as a little-endian 16-bit number.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(bytes.substr(0, 12), std::string("\x09RateFile\x1A\x02\x00", 12));

    RawRateRegObj loaded;
    loaded.m_filePath = file("first.rrg");
    ASSERT_EQ(loaded.Load(), 1);
    expectSameAnalysis(*saved, loaded);
    // The "not constant" marker -1 of the pressure survives the file.
    EXPECT_EQ(loaded.GetExperiment(0)->m_pressureUnits, -1);
    int stored = 0;
    loaded.m_settings.UnloadIntData(stored, 12);
    EXPECT_EQ(stored, 3);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());

    // An empty path neither writes nor reads, and says nothing.
    RawRateRegObj noPath;
    EXPECT_EQ(noPath.Save(), 0);
    EXPECT_EQ(noPath.Load(), 0);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
}

// Writes the old single-experiment form: three rate files side by side, four columns (time and
// three concentrations of the closed form), one negative component id.
void writeVersion1(const std::string& path)
{
    using namespace vq4::ratefit;
    CFile out;
    ASSERT_TRUE(out.Open(path, CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&out, CArchive::store);
    ar << std::string("RateFile\x1A");
    ar << std::uint16_t(1);
    ar << std::uint16_t(3);
    for (const char* name : {"r1.csv", "r2.csv", "r3.csv"})
        ar << std::string(name);
    auto ints = [&ar](std::vector<int> v) {
        ar << std::int16_t(v.size());
        for (int x : v)
            ar << std::int16_t(x);
    };
    ints({1, 5, 5, 5});     // kinds
    ints({0, 2, 2, 2});     // units
    ints({0, 3, -4, 7});    // components
    ar << std::int16_t(2);  // dependent column
    ints({1, 0, 0, 0});     // independent flags
    ar << std::uint16_t(3); // rows
    ar << std::uint16_t(4); // columns
    for (int r = 0; r < 3; ++r) {
        const double t = 0.5 * r;
        for (double v : {t, decay(t), 1.0 + t, 3.0 * t})
            ar << v;
    }
    ints({0});
    ints({0});
    ints({-1});
    for (double v : {1.0e5, 0.0, 1.0e8}) {
        ar << std::int16_t(1);
        ar << v;
    }
    UnitOpDataArray settings;
    settings.Serialize(ar);
    ar.Close();
    out.Close();
}

TEST_F(RateAnalysisFixture, OldFileLoadsAsOneExperimentAndSavesAsCurrent)
{
    writeVersion1(file("old.rrg"));
    RawRateRegObj old;
    old.m_filePath = file("old.rrg");
    ASSERT_EQ(old.Load(), 1);
    ASSERT_EQ(old.GetExperimentCount(), 1);
    const RawExperimentObj& e = *old.GetExperiment(0);
    EXPECT_EQ(e.m_inUse, 1);
    EXPECT_EQ(e.m_temperatureUnits, -1);
    EXPECT_EQ(e.m_rateFiles, (std::vector<std::string> {"r1.csv", "r2.csv", "r3.csv"}));
    ASSERT_EQ(e.m_columns.GetCount(), 4);
    EXPECT_EQ(segmentAt(*columnAt(e, 0), 0)->m_rateFiles, e.m_rateFiles);
    for (int j = 1; j < 4; ++j)
        EXPECT_EQ(segmentAt(*columnAt(e, j), 0)->m_rateFiles,
                  std::vector<std::string> {e.m_rateFiles[static_cast<std::size_t>(j - 1)]});
    EXPECT_EQ(columnAt(e, 1)->m_component, 3);
    EXPECT_EQ(columnAt(e, 2)->m_component, 0); // negative id
    EXPECT_EQ(columnAt(e, 2)->m_dependent, 1);
    EXPECT_EQ(columnAt(e, 0)->m_independent, 1);
    EXPECT_EQ(columnAt(e, 1)->m_unitCategory, 55);
    EXPECT_EQ(columnAt(e, 0)->m_unitCategory, 54);
    const RawColSegmentObj& values = *segmentAt(*columnAt(e, 1), 0);
    ASSERT_EQ(values.m_keys.GetSize(), 3);
    EXPECT_EQ(values.m_keys[2], 2);
    EXPECT_NEAR(values.m_values[2], 2.0 * std::exp(-0.5), 1e-15);
    EXPECT_DOUBLE_EQ(old.m_upperBounds[0], 1.0e8);

    old.m_filePath = file("converted.rrg");
    ASSERT_EQ(old.Save(), 1);
    EXPECT_EQ(readBytes(file("converted.rrg")).substr(10, 2), std::string("\x02\x00", 2));
    RawRateRegObj again;
    again.m_filePath = file("converted.rrg");
    ASSERT_EQ(again.Load(), 1);
    expectSameAnalysis(old, again);
}

TEST_F(RateAnalysisFixture, RefusedFilesAreToldAndLeaveNothingLoaded)
{
    std::unique_ptr<RawRateRegObj> saved(sampleAnalysis(file("good.rrg")));
    ASSERT_EQ(saved->Save(), 1);
    std::string bytes = readBytes(file("good.rrg"));

    std::string v3 = bytes;
    v3[10] = '\x03';
    const std::string truncated = bytes.substr(0, bytes.size() - 20);
    struct Case
    {
        std::string name;
        std::string content;
        const char* message;
    };
    const Case cases[] = {
        {"v3.rrg", v3, "has an invalid version number"},
        {"short.rrg", truncated, "have been corrupted"},
        {"other.rrg", std::string("\x09RateFilE\x1A\x02\x00", 12) + bytes.substr(12),
         "has an invalid signature"},
        {"longer.rrg", std::string("\x0ARateFile\x1A!\x02\x00", 13), "has an invalid signature"},
    };
    for (const Case& c : cases) {
        tav::headlessHost().clear();
        RawRateRegObj probe;
        probe.m_filePath = write(c.name, c.content);
        EXPECT_EQ(probe.Load(), 0) << c.name;
        EXPECT_TRUE(shown(c.message)) << c.name;
        EXPECT_TRUE(shown(probe.m_filePath)) << c.name;
        if (std::string(c.message) != "have been corrupted") {
            EXPECT_EQ(probe.GetExperimentCount(), 0) << c.name;
        }
    }

    tav::headlessHost().clear();
    RawRateRegObj missing;
    missing.m_filePath = file("nowhere.rrg");
    EXPECT_EQ(missing.Load(), 0);
    EXPECT_TRUE(shown("Unable to locate"));

    tav::headlessHost().clear();
    RawRateRegObj unwritable = *saved;
    unwritable.m_filePath = file("no-such-folder/x.rrg");
    EXPECT_EQ(unwritable.Save(), 0);
    EXPECT_TRUE(shown("Unable to create"));
}

// ---- Rate file reader ----

TEST_F(RateAnalysisFixture, CommaFileWithHeadingAndEmptyFields)
{
    // t, C_A = 2 exp(-0.5 t), C_B = 2 - C_A; the heading takes no row; row 2 has no C_A.
    std::string text = "time,CA,CB\n";
    const double times[] = {0, 0.5, 1, 1.5};
    for (int i = 0; i < 4; ++i) {
        char line[128];
        if (i == 2)
            std::snprintf(line, sizeof line, "%g,,%.10f\n", times[i], 2 - decay(times[i]));
        else
            std::snprintf(line, sizeof line, "%g,%.10f,%.10f\n", times[i], decay(times[i]),
                          2 - decay(times[i]));
        text += line;
    }
    NkObList columns;
    ASSERT_EQ(ReadRateFile(columns, write("rates.csv", text)), 1);
    ASSERT_EQ(columns.GetCount(), 3);
    auto* time = static_cast<RawColumnObj*>(columns.GetHead());
    EXPECT_EQ(time->m_kind, 0);
    const RawColSegmentObj& t = *segmentAt(*time, 0);
    ASSERT_EQ(t.m_keys.GetSize(), 4);
    EXPECT_EQ(t.m_keys[3], 3);
    EXPECT_DOUBLE_EQ(t.m_values[1], 0.5);
    EXPECT_EQ(t.m_rateFiles, std::vector<std::string> {file("rates.csv")});
    const RawColSegmentObj& ca =
        *segmentAt(*static_cast<RawColumnObj*>(columns.GetAt(columns.FindIndex(1))), 0);
    ASSERT_EQ(ca.m_keys.GetSize(), 3);
    EXPECT_EQ(ca.m_keys[2], 3); // row 2 skipped
    EXPECT_NEAR(ca.m_values[2], 2.0 * std::exp(-0.75), 1e-9);
}

TEST_F(RateAnalysisFixture, LateColumnStartsWithZeroOneRowEarlier)
{
    std::string text;
    for (int r = 0; r < 7; ++r)
        text += std::to_string(r) + "\t" + (r >= 5 ? std::to_string(10 * r) : std::string()) + "\n";
    NkObList columns;
    ASSERT_EQ(ReadRateFile(columns, write("late.txt", text)), 1);
    ASSERT_EQ(columns.GetCount(), 2);
    const RawColSegmentObj& late = *segmentAt(*static_cast<RawColumnObj*>(columns.GetTail()), 0);
    ASSERT_EQ(late.m_keys.GetSize(), 3);
    EXPECT_EQ(late.m_keys[0], 4);
    EXPECT_DOUBLE_EQ(late.m_values[0], 0.0);
    EXPECT_EQ(late.m_keys[1], 5);
    EXPECT_DOUBLE_EQ(late.m_values[2], 60.0);
}

TEST_F(RateAnalysisFixture, FixedWidthColumnsAreFoundFromTheWholeFile)
{
    // Three fixed columns of ten characters; the second is blank on the middle row.
    const std::string text = "      Time        CA        CB\n"
                             "       0.0    2.0000    0.0000\n"
                             "       0.5              0.4424\n"
                             "       1.0    1.2131    0.7869\n";
    NkObList columns;
    ASSERT_EQ(ReadRateFile(columns, write("fixed.txt", text)), 1);
    ASSERT_EQ(columns.GetCount(), 3);
    const RawColSegmentObj& ca =
        *segmentAt(*static_cast<RawColumnObj*>(columns.GetAt(columns.FindIndex(1))), 0);
    ASSERT_EQ(ca.m_keys.GetSize(), 2);
    EXPECT_EQ(ca.m_keys[1], 2);
    EXPECT_DOUBLE_EQ(ca.m_values[1], 1.2131);
    const RawColSegmentObj& cb = *segmentAt(*static_cast<RawColumnObj*>(columns.GetTail()), 0);
    EXPECT_EQ(cb.m_keys.GetSize(), 3);
}

TEST_F(RateAnalysisFixture, BadRateFilesAreRefusedWithTheirMessage)
{
    struct Case
    {
        const char* name;
        std::string content;
        const char* message;
    };
    const Case cases[] = {
        {"semi.txt", "0;2.0\n0.5;1.55\n1;1.21\n", "Unable to determine the delimeter"},
        {"words.txt", "time CA\nnone here\n", "Unable to determine the delimeter"},
        {"shift.txt",
         "       0.0    2.0000    0.0000\n"
         "       0.5    1.5576    0.4424\n"
         "       1.0    1.2  0.7869\n", // the third value starts inside the second field
         "these column widths are not"},
    };
    for (const Case& c : cases) {
        tav::headlessHost().clear();
        NkObList columns;
        EXPECT_EQ(ReadRateFile(columns, write(c.name, c.content)), 0) << c.name;
        EXPECT_TRUE(shown(c.message)) << c.name;
        EXPECT_TRUE(shown(file(c.name))) << c.name;
        EXPECT_EQ(columns.GetCount(), 0) << c.name;
    }
}

} // namespace
