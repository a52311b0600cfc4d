// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The economics command driven without a display in a job written by tavjob: its menu and data
/// form answered by the headless form runner, the report of the calculation read back, and the
/// job's $ECDATA file. The project is -1000 then ten years of 200 (no tax), whose rate of return
/// is 15.10 % (solved by bisection in the evaluation's own tests) and whose payback lies between
/// years 5 and 6.
#include "engine/jobpaths.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "services/sizing/Economics.h"
#include "services/tests/ReportTestSupport.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using tav::test::JobRun;

void answer(const char* form, long choice, std::vector<std::pair<int, std::string>> values = {})
{
    tav::HeadlessFormRunner::Step step;
    step.form = form;
    step.values = std::move(values);
    step.answer = choice;
    tav::headlessFormRunner().queue(step);
}

std::string ecdataPath()
{
    return std::string(job_path) + "$ECDATA";
}

EconomicsRecord readEcdata()
{
    EconomicsRecord r {};
    std::ifstream in(ecdataPath(), std::ios::binary);
    in.read(reinterpret_cast<char*>(&r), sizeof r);
    return r;
}

class EconomicsCommand : public JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
    }
};

const char* const Job = "components water\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n";

// No $ECDATA: leaving the menu at once writes the 728 bytes of the defaults.
TEST_F(EconomicsCommand, MissingDataFileGetsTheDefaults)
{
    open(Job);
    std::filesystem::remove(ecdataPath());
    answer("@EN00", 0);
    VQ_Economics();
    ASSERT_EQ(std::filesystem::file_size(ecdataPath()), 728u);
    const EconomicsRecord r = readEcdata();
    EXPECT_EQ(r.life, 10.0f);
    EXPECT_EQ(r.paymentsPerYear, 12.0f);
    EXPECT_EQ(r.interestRate, 10.0f);
    EXPECT_EQ(r.taxRate, 50.0f);
    EXPECT_EQ(r.discountRate, 5.0f);
    EXPECT_EQ(r.investment, 0.0f);
}

// The data form, the calculation and the menu left: the report holds the rate of return and the
// payback pair; the file keeps the values typed. With the revenue table off its form is not shown.
TEST_F(EconomicsCommand, DataFormCalculationAndTheFileKept)
{
    open(Job);
    std::filesystem::remove(ecdataPath());
    answer("@EN00", 1);
    answer("ECDATA", 1, {{6011, "1000"}, {6001, "200"}, {6009, "0"}});
    answer("@EN00", 2); // the revenue table is off: nothing
    answer("@EN00", 4);
    answer("@EN00", 0);
    VQ_Economics();
    const std::vector<std::string> shown = tav::headlessFormRunner().shown();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[1], "ECDATA.my");
    for (const std::string& form : shown)
        EXPECT_EQ(form.find("REVENUE"), std::string::npos) << "the revenue table is off";
    const std::string report = tav::test::newestJobReport();
    const auto at = report.find("Rate of return, percent");
    ASSERT_NE(at, std::string::npos) << report;
    EXPECT_NEAR(std::stod(report.substr(at + 23)), 15.10, 0.01) << report;
    EXPECT_NE(report.find("Payback period between years 5 and 6"), std::string::npos) << report;
    EXPECT_EQ(report.find("did not converge"), std::string::npos);
    const EconomicsRecord r = readEcdata();
    EXPECT_EQ(r.investment, 1000.0f);
    EXPECT_EQ(r.revenue, 200.0f);
    EXPECT_EQ(r.taxRate, 0.0f);
}

// A life of 0: the report says so and holds nothing else.
TEST_F(EconomicsCommand, LifeZeroIsReported)
{
    open(Job);
    std::filesystem::remove(ecdataPath());
    answer("@EN00", 1);
    answer("ECDATA", 1, {{6004, "0"}});
    answer("@EN00", 4);
    answer("@EN00", 0);
    VQ_Economics();
    const std::string report = tav::test::newestJobReport();
    EXPECT_NE(report.find("project life must be at least 1 year"), std::string::npos) << report;
    EXPECT_EQ(report.find("Rate of return"), std::string::npos);
}

} // namespace
