// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's line sizing of a stream in a previous job run as a user runs it: the
/// line record of the stream in the case's job folder, the rating of a water line against
/// Darcy-Weisbach with the Colebrook friction factor worked by hand (water at 80 F, 62.22 lb/ft3
/// and 0.860 cP, Perry's Chemical Engineers' Handbook, 7th ed., Table 2-305), the flows entered
/// by the user, the records that size nothing, and the line-sizing report of the pipe tools'
/// command.
#include "previous/legacycalc/thermo/LineSizing.h"

#include "basekit/NkRptDoc.h"
#include "basekit/ProductDirs.h"
#include "engine/UpCalls.h"
#include "engine/records.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "services/sizing/LineCorrelations.h"
#include "services/sizing/LineSizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

short g_picked = 0;
short pickLineStream(short* ids, short max)
{
    if (max < 1 || g_picked <= 0)
        return 0;
    ids[0] = g_picked;
    return 1;
}

// Water, 1000 lbmol/h (18,015 lb/h) at 80 F (539.67 R) and 100 psia, fed to a mixer (stream 2
// leaves it); steam, 100 lbmol/h at 800 R and 50 psia (superheated: water boils at 741 R
// there), fed to a second mixer (stream 4 leaves it).
const char* const WaterAndSteam = "job JOB1\ncomponents 62\nmodel 3 3\n"
                                  "stream 1 T 539.67 P 100 flows 1000\n"
                                  "stream 3 T 800 P 50 flows 100\n"
                                  "unit 1 MIXE in 1 out 2\n"
                                  "unit 2 MIXE in 3 out 4\n";

class PreviousLineSizing : public vq4::test::PreviousRunFixture
{
protected:
    PreviousLineSizing()
    {
        tav::headlessFormRunner().clear();
        writeJob(WaterAndSteam);
        EXPECT_EQ(run(), vq4::RunDone);
    }
    ~PreviousLineSizing() override
    {
        tav::headlessFormRunner().clear();
        pFcnSelStr = nullptr;
        g_picked = 0;
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
    }

    static std::string lineFile(short id)
    {
        return GetJobPathPrefix() + "$LN" + std::to_string(id);
    }
    static void putLine(short id, const LINE_REC& rec)
    {
        ASSERT_TRUE(tav::writeFileAtomic(
            lineFile(id), std::string(reinterpret_cast<const char*>(&rec), sizeof rec)));
    }

    /// The pipe tools' command on the stream picked, its form left as it comes; the lines of the
    /// report it shows, empty when it shows none.
    static std::vector<std::string> sizePicked(short id)
    {
        g_picked = id;
        pFcnSelStr = &pickLineStream;
        tav::HeadlessFormRunner::Step step;
        step.answer = 0;
        tav::headlessFormRunner().queue(step);
        vq4::RellSizePipe();
        NkRptDoc* doc = FindNkRptDoc("BROWSING:  Pipe Sizing");
        if (doc == nullptr)
            return {};
        std::vector<std::string> lines = *doc->GetRptArray();
        delete doc;
        return lines;
    }
};

/// 2 in schedule 40 rated (sizing option 3), roughness 0.00015 ft, 100 ft.
LINE_REC rating2in()
{
    LINE_REC rec {};
    rec.diameter = 2.0f;
    rec.schedule = 40.0f;
    rec.roughness = 0.00015f;
    rec.length = 100.0f;
    rec.design = 3.0f;
    return rec;
}

/// The numbers of the report line that follows the line holding the heading.
std::vector<double> numbersAfter(const std::vector<std::string>& lines, const std::string& heading)
{
    std::vector<double> values;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].find(heading) != std::string::npos) {
            std::istringstream in(lines[i + 1]);
            for (double v = 0; in >> v;)
                values.push_back(v);
            break;
        }
    return values;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

TEST_F(PreviousLineSizing, RatesAWaterLineAndShowsTheReport)
{
    // Darcy-Weisbach by hand for 18,015 lb/h of water in the 2.067 in bore of 2 in schedule 40
    // (flow area 0.023303 ft2): v = 18015 / 3600 / 62.22 / 0.023303 = 3.451 ft/s;
    // Re = 62.22 x 3.451 x 0.17225 / (0.860 x 6.7197e-4) = 64,008; Colebrook with e/D =
    // 0.00015 / 0.17225 gives f = 0.02288; the drop over 100 ft is
    // f (L / D) rho v^2 / (2 gc) / 144 = 0.02288 x 580.55 x 62.22 x 11.91 / 64.35 / 144 = 1.062
    // psi.
    constexpr double HandDrop = 1.062, HandVelocity = 3.451;
    putLine(2, rating2in());
    const std::vector<std::string> lines = sizePicked(2);
    ASSERT_FALSE(lines.empty()) << "the command shows its report";
    const std::string text = joined(lines);
    EXPECT_NE(text.find("Line sizing for stream 2"), std::string::npos) << text;
    EXPECT_NE(text.find("Flow regime: single phase"), std::string::npos) << text;
    // Inside and nominal diameter, schedule, psi/100 ft and velocity, in the case's units (feet
    // and ft/s).
    EXPECT_NE(text.find("Inside diam. (ft)  Nominal (ft)"), std::string::npos) << text;
    const std::vector<double> sizes = numbersAfter(lines, "Inside diam.");
    ASSERT_EQ(sizes.size(), 5u) << text;
    EXPECT_NEAR(sizes[0], 2.067 / 12.0, 1e-4);
    EXPECT_NEAR(sizes[1], 2.0 / 12.0, 1e-4);
    EXPECT_EQ(sizes[2], 40.0);
    // The engine's own water density and viscosity lie within a few per cent of Perry's.
    EXPECT_NEAR(sizes[3], HandDrop, 0.03 * HandDrop) << text;
    EXPECT_NEAR(sizes[4], HandVelocity, 0.01 * HandVelocity) << text;
    const auto& r = tav::line::lineResults();
    EXPECT_NEAR(r.frictionDrop, HandDrop, 0.03 * HandDrop);
    EXPECT_NEAR(r.mixtureDensity, 62.22, 0.02 * 62.22);
    EXPECT_EQ(r.vapourRe, 0.0) << "all liquid";
    // The liquid's Reynolds number of the gradients block, against the hand value.
    EXPECT_NEAR(r.liquidRe, 64008.0, 0.05 * 64008.0);
    // The thermodynamic set of the stream's source unit is given back to the case.
    EXPECT_EQ(vq4::GetModeK(), 3);
    EXPECT_EQ(vq4::GetModeH(), 3);
}

TEST_F(PreviousLineSizing, UserFlowsAVapourStreamAndRecordsThatSizeNothing)
{
    // 100 gal/min entered, liquid density left 0 (62.43): W = 100 x 60 / 7.48 x 62.43 lb/h,
    // 0.2228 ft3/s, 9.56 ft/s in the 2.067 in bore.
    LINE_REC user = rating2in();
    user.source = 1.0f;
    user.liquidGpm = 100.0f;
    user.liquidViscosity = 1.0f;
    user.inletPressure = 100.0f;
    putLine(1, user);
    EXPECT_NEAR(vq4::line_calc(1), 2.067f, 1e-3f);
    const auto& r = tav::line::lineResults();
    EXPECT_NEAR(r.mixtureDensity, 62.43, 1e-3);
    const double W = 100.0 * 60.0 / 7.48 * 62.43;
    const double area = 3.14159265 * std::pow(2.067 / 12.0, 2) / 4.0;
    EXPECT_NEAR(r.velocity, W / 3600.0 / 62.43 / area, 1e-3 * r.velocity);

    // Steam (vapour fraction 1) is sized as all vapour, without a flash: its density is the
    // ideal gas's within its compressibility, P MW / (R T) = 50 x 18.015 / (10.73 x 800).
    ASSERT_EQ(stream(4).vapor_fraction, 1.0f);
    putLine(4, rating2in());
    EXPECT_NEAR(vq4::line_calc(4), 2.067f, 1e-3f);
    EXPECT_GT(tav::line::lineResults().vapourRe, 0.0);
    EXPECT_EQ(tav::line::lineResults().liquidRe, 0.0);
    const double ideal = 50.0 * 18.015 / (10.73 * 800.0);
    EXPECT_NEAR(tav::line::lineResults().mixtureDensity, ideal, 0.05 * ideal);

    // Sizing to a gradient (option 1) without a target, a missing record, an id below 1: nothing.
    LINE_REC toTarget = rating2in();
    toTarget.design = 1.0f;
    putLine(3, toTarget);
    EXPECT_EQ(vq4::line_calc(3), 0.0f);
    EXPECT_EQ(vq4::line_calc(5), 0.0f);
    EXPECT_EQ(vq4::line_calc(0), 0.0f);
    // A stream without flow is not sized and writes no report.
    SBUFFER empty = stream(2);
    empty.total_flow = 0.0f;
    std::fill(std::begin(empty.comp_flow), std::end(empty.comp_flow), 0.0f);
    vq4::Put_Stream_Rec(&empty, 2);
    putLine(2, rating2in());
    EXPECT_TRUE(sizePicked(2).empty());
}

TEST_F(PreviousLineSizing, ANewStreamsRecordIsCreatedWithItsDefaults)
{
    // The form is left as it comes (its answer is not looked at): sizing option 1 is the sizing
    // to a gradient, which without a target sizes nothing yet.
    EXPECT_TRUE(sizePicked(2).empty());
    std::string bytes;
    ASSERT_TRUE(tav::readFile(lineFile(2), bytes)) << "written in the case's job folder";
    ASSERT_EQ(bytes.size(), sizeof(LINE_REC));
    LINE_REC rec {};
    std::memcpy(&rec, bytes.data(), sizeof rec);
    EXPECT_FLOAT_EQ(rec.roughness, 0.00015f);
    EXPECT_FLOAT_EQ(rec.design, 1.0f);
    EXPECT_EQ(rec.schedule, 0.0f);
    EXPECT_EQ(rec.length, 0.0f) << "the 100 ft default is not written back";

    // A cancelled pick does nothing.
    g_picked = 0;
    pFcnSelStr = &pickLineStream;
    vq4::size_pipe();
    EXPECT_FALSE(tav::readFile(lineFile(4), bytes));
}

} // namespace
