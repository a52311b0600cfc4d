// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's line sizing of a stream: the line record of the stream, the rating of a
/// water line against Darcy-Weisbach with the Colebrook friction factor (water at 80 F, 62.22
/// lb/ft3 and 0.860 cP, Perry's Table 2-305), the flows entered by the user, and the report.
#include "previous/legacycalc/thermo/LineSizing.h"

#include "engine/UpCalls.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "forms/FormRunner.h"
#include "previous/legacycalc/tests/LineReference.h"
#include "previous/legacycalc/tests/PipeJob.h"
#include "services/sizing/LineCorrelations.h"
#include "services/sizing/LineSizing.h"
#include "services/tests/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;
using tav::test::PipeJob;
namespace ref = tav::test::line;

constexpr double WaterMW = 18.015;

short g_picked = 0;
short pickLineStream(short* ids, short max)
{
    if (max < 1 || g_picked <= 0)
        return 0;
    ids[0] = g_picked;
    return 1;
}

class PreviousLineSizing : public testing::Test
{
protected:
    void SetUp() override
    {
        if (sbuff == nullptr)
            tav::allocateCurrentRecords();
        tav::headlessFormRunner().clear();
    }
    void TearDown() override { tav::headlessFormRunner().clear(); }

    /// Stream `id`: n lbmol/h of water at T [R], P [psia] and vapour fraction vf.
    void putStream(short id, double n, double T, double P, double vf)
    {
        SBUFFER s {};
        s.id = s.id_again = id;
        s.total_flow = float(n);
        s.comp_flow[0] = float(n);
        s.temperature = float(T);
        s.pressure = float(P);
        s.vapor_fraction = float(vf);
        std::snprintf(s.label, sizeof s.label, "WATER%d", int(id));
        Put_Stream_Rec(&s, id);
    }

    void putLine(short id, const LINE_REC& rec)
    {
        m_water.job().writeJobFile("$LN" + std::to_string(id),
                                   std::string(reinterpret_cast<const char*>(&rec), sizeof rec));
    }

    PipeJob m_water {{JobFixture::componentId("7732-18-5")}};
};

LINE_REC rating4in()
{
    LINE_REC rec {};
    rec.diameter = 4.0f;
    rec.schedule = 40.0f;
    rec.roughness = 0.00015f;
    rec.design = 3.0f; // rating
    return rec;
}

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

TEST_F(PreviousLineSizing, RatesAWaterLineAndWritesTheReport)
{
    putStream(1, 5000.0, 539.67, 100.0, 0.0);
    putLine(1, rating4in());
    float inside = 0.0f;
    const auto lines = tav::test::reportLines([&] { inside = vq4::line_calc(1); });
    EXPECT_NEAR(inside, 4.026f, 5e-4f);
    const auto& r = tav::line::lineResults();
    const double W = 5000.0 * WaterMW;
    const double drop = ref::darcyWeisbachDrop(W, 62.22, 0.860, 4.026, 100.0, 0.00015);
    EXPECT_NEAR(r.frictionDrop, drop, 0.03 * drop);
    EXPECT_NEAR(r.mixtureDensity, 62.22, 0.02 * 62.22);
    EXPECT_EQ(r.vapourRe, 0.0);
    const std::string text = joinedLines(lines);
    EXPECT_NE(text.find("Line sizing for stream 1  WATER1"), std::string::npos) << text;
    EXPECT_NE(text.find("Flow regime: single phase"), std::string::npos) << text;
    EXPECT_NE(text.find("Liquid"), std::string::npos) << text;
}

TEST_F(PreviousLineSizing, UserFlowsAVapourStreamAndRecordsThatSizeNothing)
{
    // 100 gal/min entered, liquid density left 0 (62.43): W = 100 60 / 7.48 x 62.43 lb/h.
    putStream(2, 1.0, 539.67, 100.0, 0.0);
    LINE_REC user = rating4in();
    user.source = 1.0f;
    user.liquidGpm = 100.0f;
    user.liquidViscosity = 1.0f;
    user.inletPressure = 100.0f;
    putLine(2, user);
    EXPECT_NEAR(vq4::line_calc(2), 4.026f, 5e-4f);
    const auto& r = tav::line::lineResults();
    EXPECT_NEAR(r.mixtureDensity, 62.43, 1e-3);
    const double W = 100.0 * 60.0 / 7.48 * 62.43;
    EXPECT_NEAR(r.velocity * 4.026 * 4.026 * 62.43 / 0.0509, W, 1e-3 * W);

    // Steam (vapour fraction 1) is sized as all vapour, without a flash.
    putStream(3, 100.0, 800.0, 50.0, 1.0);
    putLine(3, rating4in());
    EXPECT_GT(vq4::line_calc(3), 0.0f);
    EXPECT_GT(tav::line::lineResults().vapourRe, 0.0);
    EXPECT_EQ(tav::line::lineResults().liquidRe, 0.0);

    // Sizing to a target without a target, a missing record, an id below 1: nothing.
    LINE_REC toTarget = rating4in();
    toTarget.design = 1.0f;
    putLine(4, toTarget);
    putStream(4, 100.0, 539.67, 100.0, 0.0);
    EXPECT_EQ(vq4::line_calc(4), 0.0f);
    EXPECT_EQ(vq4::line_calc(5), 0.0f);
    EXPECT_EQ(vq4::line_calc(0), 0.0f);
    // A stream without flow is not sized.
    putStream(6, 0.0, 539.67, 100.0, 0.0);
    putLine(6, rating4in());
    EXPECT_EQ(vq4::line_calc(6), 0.0f);
}

TEST_F(PreviousLineSizing, ANewStreamsRecordIsCreatedWithItsDefaults)
{
    putStream(7, 5000.0, 539.67, 100.0, 0.0);
    // The form is left as it comes (its answer is not looked at): sizing option 1 is the sizing
    // to a gradient, which without a target sizes nothing yet.
    tav::HeadlessFormRunner::Step step;
    step.answer = 0;
    tav::headlessFormRunner().queue(step);
    EXPECT_EQ(vq4::line_size_stream(7), 0.0f);
    std::string bytes;
    ASSERT_TRUE(tav::readFile(m_water.job().jobFolder() + "$LN7", bytes));
    ASSERT_EQ(bytes.size(), sizeof(LINE_REC));
    LINE_REC rec {};
    std::memcpy(&rec, bytes.data(), sizeof rec);
    EXPECT_FLOAT_EQ(rec.roughness, 0.00015f);
    EXPECT_FLOAT_EQ(rec.design, 1.0f);
    EXPECT_EQ(rec.schedule, 0.0f);

    // The stream picker of the pipe tools sizes the stream picked; a cancelled pick does nothing.
    putStream(8, 5000.0, 539.67, 100.0, 0.0);
    pFcnSelStr = &pickLineStream;
    g_picked = 0;
    vq4::size_pipe();
    EXPECT_FALSE(tav::readFile(m_water.job().jobFolder() + "$LN8", bytes));
    g_picked = 8;
    tav::headlessFormRunner().queue(step);
    vq4::RellSizePipe();
    EXPECT_TRUE(tav::readFile(m_water.job().jobFolder() + "$LN8", bytes));
    pFcnSelStr = nullptr;
    g_picked = 0;
}

} // namespace
