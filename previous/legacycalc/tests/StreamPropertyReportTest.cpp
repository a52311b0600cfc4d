// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's stream property report of a run job against the program's property
/// table of the same flowsheet and hand-calculated values; its blocks on an 80-column page; the
/// flowsheet data file of the stream properties and the data-box values of the flow diagram.
#include "previous/legacycalc/StreamPropertyReport.h"

#include "basekit/NkObArray.h"
#include "basekit/NkRptDoc.h"
#include "basekit/NkVector.h"
#include "basekit/ProductDirs.h"
#include "compmgmt/StreamPropTable.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "previous/dialogkit4/StreamDataBox4.h"
#include "previous/legacycalc/OutputSettings.h"
#include "previous/legacycalc/PfdDataBoxes.h"
#include "previous/legacycalc/RellReportLines.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/reportkit4/PageVals.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

/// Six feeds, each through a valve: twelve streams.
std::string twelveStreamJob()
{
    std::ostringstream job;
    job << "job JOB1\ncomponents 2 4 6\nmodel 3 3\n";
    for (int k = 1; k <= 6; ++k)
        job << "stream " << k << " T " << 500 + 10 * k << " P 400 flows 60 25 15\n";
    for (int k = 1; k <= 6; ++k)
        job << "unit " << k << " VALV in " << k << " out " << k + 6 << " set 5=50\n";
    return job.str();
}

/// The ideal-gas volume of one lbmol at 60 F and 1 atm [ft3]: R T / P with R = 10.7316
/// psia ft3/(lbmol R), T = 519.67 R, P = 14.696 psia.
constexpr double ScfPerLbmol = 10.7316 * 519.67 / 14.696; // 379.48

/// The numbers of a line after its 20-character label; none when anything else stands there.
std::vector<double> cells(const std::string& line)
{
    std::vector<double> values;
    if (line.size() <= 20)
        return values;
    std::istringstream in(line.substr(20));
    for (std::string token; in >> token;) {
        char* end = nullptr;
        const double v = std::strtod(token.c_str(), &end);
        if (!end || *end != '\0')
            return {};
        values.push_back(v);
    }
    return values;
}

/// The rows of numbers of a table, in order.
std::vector<std::vector<double>> numberRows(const std::vector<std::string>& lines)
{
    std::vector<std::vector<double>> rows;
    for (const std::string& l : lines)
        if (std::vector<double> c = cells(l); !c.empty())
            rows.push_back(c);
    return rows;
}

/// The cells of the first line whose label starts with the text, from line `from` on.
std::vector<double>
rowOf(const std::vector<std::string>& lines, const std::string& label, std::size_t from = 0)
{
    for (std::size_t k = from; k < lines.size(); ++k)
        if (lines[k].rfind(label, 0) == 0) {
            std::vector<double> c = cells(lines[k]);
            if (c.empty() && k + 1 < lines.size())
                c = cells(lines[k + 1]); // a long label stands on a line of its own
            return c;
        }
    return {};
}

class StreamPropertyReport : public vq4::test::PreviousRunFixture
{
protected:
    StreamPropertyReport()
    {
        vq4::ResetPageVals();
        vq4::NkPageVals vals;
        vq4::GetReportPageVals(vals, -1);
        vals.columns = 80;
        vals.rows = 60;
        vq4::SetReportPageVals(vals);
        vq4::outputSettings() = vq4::defaultOutputSettings();
    }
    ~StreamPropertyReport() override
    {
        while (vq4::reportLevel() > 0)
            vq4::Close_Report(0);
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
        vq4::ResetPageVals();
        vq4::outputSettings() = vq4::defaultOutputSettings();
    }

    /// The lines a printout writes into a report.
    static std::vector<std::string> reportLines(const std::function<void()>& printout)
    {
        vq4::Open_Report(nullptr, 0);
        printout();
        vq4::Put_Rpt_CRLF();
        std::vector<std::string> lines = *vq4::currentReport()->GetRptArray();
        vq4::Close_Report(0);
        return lines;
    }

    static std::vector<std::string> fileLines(const std::string& path)
    {
        std::vector<std::string> lines;
        std::ifstream in(path);
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    }
};

} // namespace

TEST_F(StreamPropertyReport, TheRecycleJobsReportEqualsTheProgramsTableOfTheSameFlowsheet)
{
    writeJob(vq4::test::RecycleDrumJob);
    ASSERT_EQ(run(), vq4::RunDone);
    const short ids[] = {1, 2, 3, 4, 5, 6, 7};
    const std::vector<std::string> ours = reportLines([&] { vq4::prn_stream_props(ids, 7, 4); });

    // The same description written by tavjob and run by the program: its property table of the
    // stream records it stored, by the program's own table command.
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.size(), 7u);
    for (auto [id, s] : twin)
        ::Put_Stream_Rec(&s, id);
    const unsigned char* const saved = stream_report_settings;
    stream_report_settings = reinterpret_cast<const unsigned char*>(&vq4::outputSettings());
    short list[] = {1, 2, 3, 4, 5, 6, 7};
    const std::vector<std::string> theirs = vq4::engineLines([&] { proptab(list, 7, 4); });
    stream_report_settings = saved;

    auto a = numberRows(ours), b = numberRows(theirs);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 40u);
    // The previous engine's own calculator takes the standard liquid volume to a gravity with
    // water at 62.371 lb/ft3 (its factors 0.233957 and 0.0685295), 0.08 % from this engine's;
    // the API rows, which magnify that by 141.5 / SG / API, are compared as the gravities they
    // stand for (SG = 141.5 / (API + 131.5)).
    std::vector<bool> api;
    for (const std::string& l : ours)
        if (!cells(l).empty())
            api.push_back(l.rfind("Degree API", 0) == 0);
    ASSERT_EQ(api.size(), a.size());
    ASSERT_NE(std::count(api.begin(), api.end(), true), 0);
    for (std::size_t r = 0; r < a.size(); ++r) {
        ASSERT_EQ(a[r].size(), b[r].size()) << "row " << r;
        for (std::size_t c = 0; c < a[r].size(); ++c) {
            if (api[r]) {
                a[r][c] = 141.5 / (a[r][c] + 131.5);
                b[r][c] = 141.5 / (b[r][c] + 131.5);
            }
            EXPECT_NEAR(a[r][c], b[r][c], 1e-3 * std::fabs(b[r][c]) + 1e-3)
                << "row " << r << " column " << c;
        }
    }

    // By hand, the feed: 100 lbmol/h of molecular weight (60 x 16.043 + 25 x 44.097 +
    // 15 x 58.123) / 100 = 29.3685, 29.3685 / 28.9625 = 1.0140 to air, at 560 R = 100.33 F,
    // 400 psia, and 100 x 379.48 scf/h at 60 F and 1 atm.
    EXPECT_NEAR(rowOf(ours, "Molar flow").at(0), 100.0, 1e-3);
    EXPECT_NEAR(rowOf(ours, "Mass flow").at(0), 2936.85, 0.5);
    EXPECT_NEAR(rowOf(ours, "Average mol wt").at(0), 29.3685, 5e-3);
    EXPECT_NEAR(rowOf(ours, "Std. sp. gr. air").at(0), 1.014, 1.5e-3);
    EXPECT_NEAR(rowOf(ours, "Temperature").at(0), 100.33, 1e-3);
    EXPECT_NEAR(rowOf(ours, "Pressure").at(0), 400.0, 1e-3);
    EXPECT_NEAR(rowOf(ours, "Std. vapor volume at 60 F").at(0), 100.0 * ScfPerLbmol, 5.0);
    // The divider's halves (streams 6 and 7 of stream 5, the second block), and the drum's
    // vapour (stream 4) without liquid cells.
    std::size_t second = 0;
    for (std::size_t k = 0; k < ours.size(); ++k)
        if (ours[k].rfind("Stream ID", 0) == 0 && !cells(ours[k]).empty() &&
            cells(ours[k])[0] == 5.0)
            second = k;
    ASSERT_GT(second, 0u);
    const std::vector<double> block2 = rowOf(ours, "Molar flow", second);
    ASSERT_EQ(block2.size(), 3u);
    EXPECT_NEAR(block2[1], 0.5 * block2[0], 1e-4 * block2[0]);
    EXPECT_NEAR(block2[2], block2[1], 1e-4 * block2[0]);
    const auto liquid = std::find(ours.begin(), ours.end(), "Liquid only");
    ASSERT_NE(liquid, ours.end());
    EXPECT_EQ(cells(*(liquid + 1)).size(), 3u) << "stream 4 is all vapour: a blank cell";
}

TEST_F(StreamPropertyReport, TwelveStreamsOnEightyColumnsInBlocksOfFour)
{
    writeJob(twelveStreamJob());
    ASSERT_EQ(run(), vq4::RunDone);
    std::vector<short> ids;
    for (short k = 1; k <= 12; ++k)
        ids.push_back(k);
    ASSERT_EQ(vq4::Get_Rpt_Cols(), 80);
    const std::vector<std::string> lines =
        reportLines([&] { vq4::prn_stream_props(ids.data(), 12, 4); });
    std::vector<std::vector<double>> heads;
    int pages = 0;
    for (const std::string& l : lines) {
        if (l == vq4::RptPageBreak)
            ++pages;
        if (l.rfind("Stream ID", 0) == 0)
            heads.push_back(cells(l));
    }
    ASSERT_EQ(heads.size(), 3u);
    EXPECT_EQ(heads[0], (std::vector<double> {1, 2, 3, 4}));
    EXPECT_EQ(heads[1], (std::vector<double> {5, 6, 7, 8}));
    EXPECT_EQ(heads[2], (std::vector<double> {9, 10, 11, 12}));
    EXPECT_EQ(pages, 2) << "a page per block";
    for (const std::string& l : lines)
        EXPECT_LE(l.size(), 80u) << l;
    // A valve keeps the enthalpy and drops the pressure to 400 - 50 psia.
    const std::vector<double> p = rowOf(lines, "Pressure", 40);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_NEAR(p[2], 350.0, 1e-3);
    EXPECT_EQ(vq4::flowsheetDataMode(), false);
}

TEST_F(StreamPropertyReport, TheDataBoxReadsTheEnginesPrintoutInTheUsersUnits)
{
    writeJob(vq4::test::RecycleDrumJob);
    ASSERT_EQ(run(), vq4::RunDone);
    // The flowsheet data file: the data box's labels and internal units.
    unsigned char groups[90] = {};
    groups[2] = groups[17] = 0xFF;
    const short ids[] = {1, 4};
    const std::string file = GetJobPathPrefix() + "PROPS.TXT";
    EXPECT_GT(vq4::pfd_stream_properties(2, ids, file, groups), 3);
    const std::vector<std::string> data = fileLines(file);
    EXPECT_NEAR(rowOf(data, "Temp").at(0), 560.0, 1e-3) << "R, the engine's unit";
    EXPECT_NEAR(rowOf(data, "Std vap 60F").at(0), 100.0 * ScfPerLbmol, 5.0);
    EXPECT_EQ(vq4::outputSettings().compositionOption,
              vq4::defaultOutputSettings().compositionOption);
    EXPECT_FALSE(vq4::flowsheetDataMode());

    // The data box: standard vapour volume in m3/h (option 3), taken at 60 F instead of 0 C,
    // temperature in the profile's unit, enthalpy from the stream's own data.
    const int savedOption = vq4::SetCurEUOpt(vq4::EUI_VAP_VOL_RATE, 3);
    NkObArray results, streams, entries;
    for (short id : ids)
        streams.Add(new vq4::StreamID(vq4::FindStreamByUserID(unsigned(id))));
    const struct
    {
        int index;
        unsigned kind;
    } wanted[] = {{17, unsigned(vq4::EUI_VAP_VOL_RATE)},
                  {2, unsigned(vq4::EUI_TEMPERATURE)},
                  {6, unsigned(vq4::EUI_HEAT_RATE)}};
    for (const auto& w : wanted) {
        auto* e = new vq4::SDBObject;
        e->entryType = vq4::SDBObject::StreamProperty;
        e->propIndex = w.index;
        e->euKind = w.kind;
        entries.Add(e);
    }
    vq4::PFDStreamProps(results, streams, entries); // the arrays own their entries
    vq4::SetCurEUOpt(vq4::EUI_VAP_VOL_RATE, savedOption);
    ASSERT_EQ(results.GetSize(), 91);
    auto* vap = dynamic_cast<NkVector*>(results.GetAt(17));
    auto* temp = dynamic_cast<NkVector*>(results.GetAt(2));
    auto* enth = dynamic_cast<NkVector*>(results.GetAt(6));
    ASSERT_TRUE(vap && temp && enth);
    // 37948 scf/h x 0.0283168 m3/ft3 x 519.67 / 491.67.
    EXPECT_NEAR(vap->ArrayPtr()[0], 100.0 * ScfPerLbmol * 0.0283168466 * 519.67 / 491.67, 1.0);
    EXPECT_NEAR(temp->ArrayPtr()[0], vq4::GetUserValue(560.0, vq4::EUI_TEMPERATURE, -1), 1e-3);
    EXPECT_NEAR(temp->ArrayPtr()[1], vq4::GetUserValue(460.0, vq4::EUI_TEMPERATURE, -1), 1e-3);
    EXPECT_NE(enth->ArrayPtr()[0], 0.0);
    EXPECT_EQ(results.GetAt(0), nullptr) << "a property not asked for";
    EXPECT_FALSE(tav::fileExists(GetJobPathPrefix() + "SDBPROPS.TMP")) << "the scratch file";
    EXPECT_TRUE(host().boxes().empty());
}

TEST_F(StreamPropertyReport, AMalformedLineOfTheScratchFileIsNamedAndSkipped)
{
    writeJob(vq4::test::RecycleDrumJob);
    ASSERT_EQ(run(), vq4::RunDone);
    // A stream name with a line break splits the name line of the printout.
    vq4::STREAM_REC s = stream(4);
    std::memcpy(s.label, "TOP\nGARBAGE", 11);
    vq4::Put_Stream_Rec(&s, 4);
    NkObArray results, streams, entries;
    for (short id : {1, 4})
        streams.Add(new vq4::StreamID(vq4::FindStreamByUserID(unsigned(id))));
    auto* e = new vq4::SDBObject;
    e->entryType = vq4::SDBObject::StreamProperty;
    e->propIndex = 3;
    e->euKind = unsigned(vq4::EUI_PRESSURE);
    entries.Add(e);
    vq4::PFDStreamProps(results, streams, entries);
    EXPECT_TRUE(shown("Unrecognised line encountered in"));
    EXPECT_TRUE(shown("GARBAGE")) << "the line is named";
    auto* p = dynamic_cast<NkVector*>(results.GetAt(3));
    ASSERT_NE(p, nullptr) << "the lines after it are read";
    EXPECT_NEAR(p->ArrayPtr()[1], vq4::GetUserValue(200.0, vq4::EUI_PRESSURE, -1), 1e-3);
}

TEST_F(StreamPropertyReport, TheUnitAndCompositionDataFilesOfTheDiagram)
{
    writeJob(vq4::test::RecycleDrumJob);
    ASSERT_EQ(run(), vq4::RunDone);
    Set_Prog_Path(TAV_PROGRAM_DIR "/");
    // Counter 0: the first number without a file; a given counter names its file.
    const std::string prefix = GetJobPathPrefix();
    std::ofstream(prefix + "UNIT0001.DBD") << "kept\n";
    std::string name;
    unsigned counter = 0;
    const unsigned lines = vq4::PFDUnitOpProps(name, counter, 3);
    EXPECT_EQ(counter, 2u);
    EXPECT_EQ(name, prefix + "UNIT0002.DBD");
    const std::vector<std::string> unit = fileLines(name);
    EXPECT_EQ(lines, unsigned(unit.size()));
    // The drum's second set value, 200 psia, in its parameter table.
    EXPECT_TRUE(std::any_of(unit.begin(), unit.end(), [](const std::string& l) {
        return l.find("200.0000") != std::string::npos;
    }));
    EXPECT_EQ(fileLines(prefix + "UNIT0001.DBD"), (std::vector<std::string> {"kept"}));
    counter = 7;
    (void)vq4::PFDUnitOpProps(name, counter, 1);
    EXPECT_EQ(name, prefix + "UNIT0007.DBD");
    EXPECT_TRUE(tav::fileExists(name));

    // The compositions of two streams in mole fractions (basis 5): the feed's 0.6 methane.
    const short ids[] = {1, 6};
    const std::string file = prefix + "COMPS.TXT";
    const int written = vq4::pfd_stream_composition(2, ids, 5, file);
    const std::vector<std::string> comps = fileLines(file);
    EXPECT_EQ(written, int(comps.size()));
    const auto methane = std::find_if(comps.begin(), comps.end(), [](const std::string& l) {
        return l.find("Methane") != std::string::npos;
    });
    ASSERT_NE(methane, comps.end());
    EXPECT_NE(methane->find("0.6000"), std::string::npos) << *methane;
}

TEST_F(StreamPropertyReport, TheReportWriterPrintsTheseSections)
{
    writeJob(vq4::test::RecycleDrumJob);
    ASSERT_EQ(run(), vq4::RunDone);
    vq4::print_output_report();
    NkRptDoc* doc = FindNkRptDoc("");
    ASSERT_NE(doc, nullptr);
    const std::vector<std::string> lines = *doc->GetRptArray();
    const auto has = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(has(" FLOWSHEET TOPOLOGY"));
    EXPECT_TRUE(has(" Cut streams:"));
    EXPECT_TRUE(has(" THERMODYNAMIC MODELS"));
    EXPECT_TRUE(has(" FLASH DRUM RESULTS"));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Stream ID", 0) == 0; }));
}
