// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's interaction-parameter regression through its run-view command on a
/// previous job started as a user starts it: NRTL fitted to the measured isobaric vapour-liquid
/// equilibrium of ethanol and water at 760 mmHg; a K-value model without interaction
/// parameters; the objectives' composition rule.
#include "previous/legacycalc/tools/BipRegression.h"

#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "forms/FormRunner.h"
#include "platform/Host.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "services/thermo/QuickSheet.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using tav::test::JobFixture;

/// Isobaric vapour-liquid equilibrium of ethanol (1) and water (2) at 760 mmHg measured by Carey
/// and Lewis (Ind. Eng. Chem. 24, 882, 1932), as tabulated in Perry's Chemical Engineers'
/// Handbook: ethanol mole fraction in the liquid and the vapour, temperature in C.
struct CareyLewisRow
{
    double x, y, t;
};
constexpr CareyLewisRow CareyLewis760[] = {
    {0.0190, 0.1700, 95.5},  {0.0721, 0.3891, 89.0},  {0.0966, 0.4375, 86.7},
    {0.1238, 0.4704, 85.3},  {0.1661, 0.5089, 84.1},  {0.2337, 0.5445, 82.7},
    {0.2608, 0.5580, 82.3},  {0.3273, 0.5826, 81.5},  {0.3965, 0.6122, 80.7},
    {0.5079, 0.6564, 79.8},  {0.5198, 0.6599, 79.7},  {0.5732, 0.6841, 79.3},
    {0.6763, 0.7385, 78.74}, {0.7472, 0.7815, 78.41}, {0.8943, 0.8943, 78.15}};

/// The scatter of the smoothed table against itself and the engine's pure-component boiling
/// points (its ethanol boils 0.37 K above the published 78.29 C): bubble temperatures within
/// 0.6 K.
constexpr double BubbleScatterK = 0.6;

class PreviousBipRegression : public vq4::test::PreviousRunFixture
{
protected:
    PreviousBipRegression()
    {
        tav::headlessFormRunner().clear();
        std::memcpy(m_savedProgramPath, prog_path, sizeof prog_path);
        std::snprintf(prog_path, sizeof prog_path, "%s/", TAV_PROGRAM_DIR);
    }
    ~PreviousBipRegression() override
    {
        tav::setQuickSheetEditor({});
        tav::headlessFormRunner().clear();
        std::memcpy(prog_path, m_savedProgramPath, sizeof prog_path);
    }
    char m_savedProgramPath[sizeof prog_path] = {};

    void load(int kModel)
    {
        m_ethanol = JobFixture::componentId("64-17-5");
        m_water = JobFixture::componentId("7732-18-5");
        ASSERT_GT(m_ethanol, 0);
        ASSERT_GT(m_water, 0);
        writeJob("job JOB1\ncomponents " + std::to_string(m_ethanol) + " " +
                 std::to_string(m_water) + "\nmodel " + std::to_string(kModel) +
                 " 3\nstream 1 T 540 P 14.696 flows 50 50\nunit 1 MIXE in 1 out 2\n");
        start();
        vq4::SetModeK(kModel);
        vq4::ReloadRellCOMPDB();
    }

    static void
    queue(const char* form, std::vector<std::pair<int, std::string>> values, long answer = 1)
    {
        tav::HeadlessFormRunner::Step s;
        s.form = form;
        s.values = std::move(values);
        s.answer = answer;
        tav::headlessFormRunner().queue(s);
    }

    /// The engine's bubble temperature [C] of ethanol fraction x at 760 mmHg.
    static double bubbleC(double x)
    {
        std::vector<float> feed(200), vap(200), liq(200), k(200), species(200);
        feed[0] = float(100.0 * x);
        feed[1] = float(100.0 * (1.0 - x));
        float vflow = 0, lflow = 0, t = 0, hv = 0, hl = 0, htot = 0, dh = 0;
        const unsigned status =
            vq4::VPFlash(feed.data(), 0.0, 14.69595, 0.0, 640.0, 0, vap.data(), liq.data(), &vflow,
                         &lflow, &t, &hv, &hl, &htot, k.data(), &dh, species.data());
        EXPECT_EQ(status, 0u) << x;
        return double(t) / 1.8 - 273.15;
    }

    short m_ethanol = 0, m_water = 0;
};

// The job starts with ethanol-water NRTL parameters of 0 (an ideal liquid, whose bubble points
// miss the data by several K); NRTL fitted to the Carey-Lewis points (alpha 0.3 held) through
// the command, saved and reloaded, meets every measured bubble temperature within the data's
// scatter; the job's component list is the same afterwards.
TEST_F(PreviousBipRegression, NrtlFittedToCareyLewisEthanolWaterMeetsTheBubbleTemperatures)
{
    load(10);
    char name[64] = {};
    Get_Bip_FName(name);
    {
        std::FILE* f = std::fopen(name, "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "%d %d 0 0 0.3 0.3\n", int(m_ethanol), int(m_water));
        std::fclose(f);
    }
    vq4::ReloadRellCOMPDB();
    EXPECT_GT(std::fabs(bubbleC(0.0966) - 86.7), 3.0) << "the start is an ideal liquid";
    const std::vector<short> ids(vq4::get_idcom(), vq4::get_idcom() + vq4::get_nc());

    queue("BIPRGSOPT", {{7001, "2"}, {7002, "0"}, {7003, "0"}});
    queue("COMPICK", {{8552, std::to_string(m_ethanol) + "  component\r\n" +
                                 std::to_string(m_water) + "  component\r\n"}});
    queue("RPARA", {{6001, "3000"}, {6002, "1e-07"}, {6003, "1e-11"}, {6004, "0"}, {6005, "0"}});
    queue("BIPSET", {{7001, "1"}});
    tav::setQuickSheetEditor([](tav::QuickSheet& s) {
        if (s.name == "RNRTL2") {
            s.at(0, 0) = 0.0f;
            s.at(1, 0) = 0.0f;
            s.at(2, 0) = s.at(2, 1) = s.at(2, 2) = 0.3f;
            return true;
        }
        EXPECT_EQ(s.name, "R2C2");
        for (std::size_t r = 0; r < std::size(CareyLewis760); ++r) {
            const CareyLewisRow& p = CareyLewis760[r];
            s.at(int(r), 0) = 1.0f;
            s.at(int(r), 1) = float((p.t + 273.15) * 1.8);
            s.at(int(r), 2) = 14.69595f;
            s.at(int(r), 3) = float(p.x);
            s.at(int(r), 4) = float(p.y);
        }
        return true;
    });
    tav::headlessHost().queueAnswer(tav::IdYes);
    vq4::RellBIPRegression();
    tav::setQuickSheetEditor({});
    tav::headlessFormRunner().clear();

    EXPECT_EQ(std::vector<short>(vq4::get_idcom(), vq4::get_idcom() + vq4::get_nc()), ids);
    vq4::ReloadRellCOMPDB();
    for (const CareyLewisRow& p : CareyLewis760)
        EXPECT_NEAR(bubbleC(p.x), p.t, BubbleScatterK) << "x = " << p.x;
}

// A K-value model without interaction parameters (ideal, model 1) is refused with message 1727
// and nothing is asked.
TEST_F(PreviousBipRegression, AModelWithoutInteractionParametersIsRefused)
{
    load(1);
    ::modek = 1;
    tav::headlessFormRunner().clear();
    const std::size_t boxes = tav::headlessHost().boxes().size();
    queue("BIPRGSOPT", {{7001, "2"}});
    vq4::bip_regression_command();
    const auto& shown = tav::headlessHost().boxes();
    ASSERT_EQ(shown.size(), boxes + 1);
    EXPECT_NE(shown.back().text.find("no interaction parameters"), std::string::npos);
    EXPECT_TRUE(tav::headlessFormRunner().shown().empty()) << "no form was shown";
    tav::headlessFormRunner().clear();
    for (short m : {3, 4, 7, 10, 24, 33})
        EXPECT_TRUE(vq4::isPreviousRegressableModel(m)) << m;
    for (short m : {0, 1, 2, 5, 6, 32})
        EXPECT_FALSE(vq4::isPreviousRegressableModel(m)) << m;
}

} // namespace
