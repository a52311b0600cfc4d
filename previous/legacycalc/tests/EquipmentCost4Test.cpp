// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's equipment-cost command on a previous job run as a user runs it: a flash
/// drum sized by the previous vessel command and priced by the command's menu against the
/// process-vessel correlation of Turton et al., Analysis, Synthesis and Design of Chemical
/// Processes, 4th ed., Appendix A (Table A.1, vertical vessel: log10 Cp0 = 3.4974 + 0.4485
/// log10 V + 0.1074 (log10 V)^2, V in m3, at CEPCI 397; Table A.4: CBM = Cp0 (2.25 + 1.82 FM
/// FP)), worked out here; a mixer, which has no cost file, gets message 2732 and is unchanged.
#include "previous/legacycalc/sizing/EquipmentCost4.h"

#include "basekit/NkRptDoc.h"
#include "basekit/ProductDirs.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

short g_ecPicked = 0;
short ecPick(short* ids, short max)
{
    if (max < 1 || g_ecPicked <= 0)
        return 0;
    ids[0] = g_ecPicked;
    return 1;
}

/// The number after a label in a text, or NaN.
double ecNumberAfter(const std::string& text, const std::string& label)
{
    const auto at = text.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(text.substr(at + label.size()));
}

class PreviousEquipmentCost : public vq4::test::PreviousRunFixture
{
protected:
    PreviousEquipmentCost()
    {
        tav::headlessFormRunner().clear();
        std::memcpy(m_savedProgramPath, prog_path, sizeof prog_path);
        std::snprintf(prog_path, sizeof prog_path, "%s/", TAV_PROGRAM_DIR);
        writeJob("job JOB1\ncomponents 2 4 6\nmodel 3 3\n"
                 "stream 1 T 560 P 400 flows 60 25 15\n"
                 "unit 1 FLAS in 1 out 2 3 set 2=2 3=460 4=200\n"
                 "unit 2 MIXE in 3 out 4\n");
        EXPECT_EQ(run(), vq4::RunDone);
        pFcnSelUop = &ecPick;
    }
    ~PreviousEquipmentCost() override
    {
        tav::headlessFormRunner().clear();
        pFcnSelUop = nullptr;
        g_ecPicked = 0;
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
        std::memcpy(prog_path, m_savedProgramPath, sizeof prog_path);
    }
    char m_savedProgramPath[sizeof prog_path] = {};

    static void queue(const char* form, long answer)
    {
        tav::HeadlessFormRunner::Step step;
        step.form = form;
        step.answer = answer;
        tav::headlessFormRunner().queue(step);
    }
    /// Every report's text, the reports closed.
    static std::string reports()
    {
        std::string text;
        while (NkRptDoc* d = FindNkRptDoc("")) {
            for (const auto& l : *d->GetRptArray())
                text += l + "\n";
            delete d;
        }
        return text;
    }
    /// The command's menu: cost the unit, then leave.
    static std::string costThroughMenu(short id)
    {
        g_ecPicked = id;
        queue("@CS00", 2);
        queue("@CS00", 0);
        vq4::RellCalcEquipCost();
        return reports();
    }
};

TEST_F(PreviousEquipmentCost, SizedDrumIsItsTurtonCorrelation)
{
    // The drum sized by the previous vessel command, its forms left as they come.
    g_ecPicked = 1;
    queue("", 0);
    queue("", 0);
    vq4::RellSizeVessel();
    (void)reports();
    const vq4::UNIT_REC u = unit(1);
    ASSERT_EQ(u.params[5], 1.0f) << "vertical";
    const double D = u.params[6] * 0.3048, L = u.params[7] * 0.3048, t = u.params[8] * 0.0254;
    ASSERT_GT(D, 0.0);
    const std::string text = costThroughMenu(1);
    ASSERT_NE(text.find("Equipment cost of unit 1 (FLAS)"), std::string::npos) << text;
    const double V = 3.14159265 * D * D * L / 4.0, x = std::log10(V);
    const double cp0 = std::pow(10.0, 3.4974 + 0.4485 * x + 0.1074 * x * x);
    const double fp = std::max(1.0, t / 0.0063);
    EXPECT_NEAR(ecNumberAfter(text, "volume "), V, 0.001) << text;
    EXPECT_NEAR(ecNumberAfter(text, "Pressure factor "), fp, 0.001) << text;
    // Brought to the shipped current index (CEPCI 816.0 of 2022) by the ratio of the indexes.
    EXPECT_NEAR(ecNumberAfter(text, "Purchased cost, index 397.0: "), cp0, 1.0) << text;
    EXPECT_NEAR(ecNumberAfter(text, "Purchased cost, index 816.0: "), cp0 * 816.0 / 397.0, 1.0);
    EXPECT_NEAR(ecNumberAfter(text, "Bare-module cost, index 816.0: "),
                cp0 * (2.25 + 1.82 * fp) * 816.0 / 397.0, 1.0)
        << text;
    const vq4::UNIT_REC after = unit(1);
    EXPECT_EQ(std::memcmp(u.params, after.params, sizeof u.params), 0) << "costing changes nothing";
}

TEST_F(PreviousEquipmentCost, NoCostFileAndNothingPicked)
{
    const vq4::UNIT_REC before = unit(2);
    const std::string text = costThroughMenu(2);
    EXPECT_NE(text.find("Equipment cost of unit 2 (MIXE)"), std::string::npos) << text;
    EXPECT_NE(text.find("No cost script for this unit type"), std::string::npos) << text;
    const vq4::UNIT_REC after = unit(2);
    EXPECT_EQ(std::memcmp(before.params, after.params, sizeof before.params), 0);
    // An unsized drum says so; nothing picked, nothing costed.
    EXPECT_NE(costThroughMenu(1).find("The flash drum is not sized"), std::string::npos);
    EXPECT_EQ(costThroughMenu(0).find("Equipment cost"), std::string::npos);
}

TEST_F(PreviousEquipmentCost, IndexEditingWritesThePreviousJobsFiles)
{
    // The menu's first choice, its form confirmed as shown: the current indexes (132 bytes) and
    // the index table go into the previous job's folder, under its job code.
    queue("@CS00", 1);
    queue("CEINDEX", 1);
    queue("@CS00", 0);
    vq4::RellCalcEquipCost();
    std::string cdx, idx;
    ASSERT_TRUE(tav::readFile(GetJobPathPrefix() + GetJobCode() + ".cdx", cdx))
        << GetJobPathPrefix() << GetJobCode();
    EXPECT_EQ(cdx.size(), 132u);
    ASSERT_TRUE(tav::readFile(GetJobPathPrefix() + GetJobCode() + ".idx", idx));
    EXPECT_NE(idx.find("816"), std::string::npos) << idx;
    EXPECT_EQ(job_path[0], '\0') << "the engine's job folder is left as it was";
}

} // namespace
