// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The transport-property options through form "LDENS": the mass-fraction viscosity rule chosen
/// gives the stream property calculator that rule's liquid viscosity (ln mu = sum w_i ln mu_i of
/// the component viscosities, evaluated here) and marks the flowsheet document changed; a
/// confirmation without a changed rule does not. The solid components through form "SOLID".
#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/WindowMessageNames.h"
#include "engine/jobpaths.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/MixingRuleSetting.h"
#include "engine/props/StreamProperty.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ThermoGlobals.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/WindowMessages.h"
#include "services/JobDefaults.h"
#include "services/jobfiles/JobWriter.h"
#include "services/tests/ToolJob.h"
#include "services/thermo/TransportPropertyOptions.h"
#include "simulation/runcontrol/JobStartup.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;

/// Counts the flowsheet-document-changed messages sent to the main window into `dirty`.
void countDirtyMessages(int& dirty)
{
    tav::setMessageHandler([&dirty](unsigned message, long, long) {
        if (message == UWM_SETFLOWSHEETDOC_DIRTY)
            ++dirty;
        return 0L;
    });
}

void queueLdens(std::vector<std::pair<int, std::string>> values)
{
    tav::HeadlessFormRunner::Step s;
    s.form = "LDENS";
    s.values = std::move(values);
    s.answer = 1;
    tav::headlessFormRunner().queue(s);
}

TEST(TransportOptions, TheMassFractionViscosityRuleReachesTheStreamProperties)
{
    JobFixture job;
    job.writeJob({JobFixture::componentId("110-54-3"), JobFixture::componentId("124-18-5")},
                 {3}); // n-hexane, n-decane
    std_default_settings.ClearSettings();
    ASSERT_TRUE(std_default_settings.LoadSettings(TAV_PROGRAM_DIR "/miscstandardsettings.xml"));
    deflt();
    job.load();
    int dirty = 0;
    countDirtyMessages(dirty);
    tav::headlessFormRunner().clear();

    // Confirmed unchanged: no rule changes, no message.
    queueLdens({});
    misc_tp_option();
    EXPECT_EQ(dirty, 0);
    const auto& labels = vsLiqViscosityMixSettings;
    int mass = -1;
    for (std::size_t k = 0; k < labels.size(); ++k)
        if (labels[k] == "Log average by mass fraction")
            mass = int(k);
    ASSERT_GE(mass, 0);

    queueLdens({{7011, std::to_string(mass)}});
    misc_tp_option();
    EXPECT_EQ(dirty, 1);
    const MiscSettingEntry* rule = mixingRuleSetting("liquid viscosity mixing rule");
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->value, "log average by mass fraction");

    // 30 / 70 lbmol of n-hexane and n-decane as a liquid at 540 R and 50 psia.
    std::vector<float> flows {30.0f, 70.0f};
    const double T = 540.0, P = 50.0;
    double mu[2] = {};
    std::vector<float> x {0.3f, 0.7f};
    ASSERT_EQ(lvispure(2, x.data(), T, P, mu), 0);
    const double m0 = 0.3 * cmp[0]->mw, m1 = 0.7 * cmp[1]->mw;
    const double expected = std::exp((m0 * std::log(mu[0]) + m1 * std::log(mu[1])) / (m0 + m1));
    EXPECT_NEAR(lvisco(flows.data(), T, P), expected, 1e-4 * expected);
    EXPECT_NEAR(Get_Stream_Property(flows.data(), T, P, 0.0, 0.0, 52), expected, 1e-4 * expected);
    tav::setMessageHandler({});
    tav::headlessFormRunner().clear();
    std_default_settings.ClearSettings();
}

/// The liquid viscosity of the first stream in the report's stream property table, cP.
double reportedLiquidViscosity(const std::string& report)
{
    const auto liquid = report.find("Liquid only");
    const auto at = report.find("Viscosity cP", liquid == std::string::npos ? 0 : liquid);
    if (liquid == std::string::npos || at == std::string::npos)
        return -1.0;
    return std::atof(report.c_str() + at + std::string("Viscosity cP").size());
}

// The rule chosen in "LDENS" of a job written by the job tool is saved with the job and gives the
// run's stream table that rule's liquid viscosity: 30 / 70 lbmol/h of n-hexane and n-decane as a
// liquid at 300 K and 50 psia, ln mu = sum w_i ln mu_i with the mass fractions of the feed and
// the component viscosities of the program's correlations, evaluated here; the mole-fraction rule
// that the job had before gives a value 10 % lower.
TEST(TransportOptions, TheChosenRuleGivesTheRunsStreamTableItsViscosity)
{
    tav::test::TempHome home;
    const std::string job = tav::test::writeToolJob(home, "VISC",
                                                    "job VISC\n"
                                                    "components n-hexane n-decane\n"
                                                    "model SRK SRK\n"
                                                    "stream 1 T 300K P 50psia flows 30 70\n"
                                                    "unit 1 MIXE in 1 out 2\n");
    double massRule = 0.0, moleRule = 0.0;
    {
        JobFixture fixture; // program folder, message file and database of the build
        talk_shutdown();
        talk_infile(job.c_str());
        talk_startup();
        ASSERT_EQ(nc, 2);
        dbase(0, -1);
        std_default_settings.ClearSettings();
        ASSERT_TRUE(std_default_settings.LoadSettings(TAV_PROGRAM_DIR "/miscstandardsettings.xml"));
        int dirty = 0;
        countDirtyMessages(dirty);
        tav::headlessFormRunner().clear();
        queueLdens({});
        misc_tp_option(); // fills the rule labels
        int mass = -1;
        for (std::size_t k = 0; k < vsLiqViscosityMixSettings.size(); ++k)
            if (vsLiqViscosityMixSettings[k] == "Log average by mass fraction")
                mass = int(k);
        ASSERT_GE(mass, 0);
        queueLdens({{7011, std::to_string(mass)}});
        misc_tp_option();
        tav::setMessageHandler({});
        tav::headlessFormRunner().clear();
        EXPECT_EQ(dirty, 1);
        autosave();

        const double T = 300.0 * 1.8, P = 50.0;
        std::vector<float> x {0.3f, 0.7f};
        double mu[2] = {};
        ASSERT_EQ(lvispure(2, x.data(), T, P, mu), 0);
        const double m0 = 30.0 * cmp[0]->mw, m1 = 70.0 * cmp[1]->mw;
        massRule = std::exp((m0 * std::log(mu[0]) + m1 * std::log(mu[1])) / (m0 + m1));
        moleRule = std::exp(0.3 * std::log(mu[0]) + 0.7 * std::log(mu[1]));
        talk_shutdown();
        std_default_settings.ClearSettings();
    }
    ASSERT_GT(massRule, 1.05 * moleRule);
    std::string log;
    ASSERT_EQ(tav::test::runToolJob(home, job, log), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(job + ".doc", report)) << log;
    // The table prints four decimals.
    EXPECT_NEAR(reportedLiquidViscosity(report), massRule, 1e-4 + 1e-4 * massRule) << report;
}

TEST(TransportOptions, SolidsArePickedOnceEach)
{
    JobFixture job;
    job.writeJob({2, 3, 4}, {3});
    job.load();
    tav::HeadlessFormRunner::Step s;
    s.form = "SOLID";
    s.values = {{7001, "3"}, {7002, "3"}, {7003, "9"}, {7021, "1"}};
    s.answer = 1;
    tav::headlessFormRunner().clear();
    tav::headlessFormRunner().queue(s);
    define_solid();
    EXPECT_EQ(nsolid, 1);
    EXPECT_EQ(isolid[0], 3);
    EXPECT_EQ(solid_ID[0], 4);
    EXPECT_EQ(isolid[1], 0);
    tav::headlessFormRunner().clear();
}

} // namespace
