// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tests' own expansion of GoogleTest's macros (registration and the failure branch of the
/// assertions, made out of line for every test binary): a failed assertion is reported as a
/// failure, fatal or not as its kind says, with its text, its streamed message, its file and its
/// line; a test runs with its fixture under its own name.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AssertionReport, EveryKindOfAssertionReportsItsFailure)
{
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(1, 2) << "streamed text", "streamed text");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(1, 2), "Expected equality of these values");
    EXPECT_NONFATAL_FAILURE(EXPECT_NE(2, 2), "Expected: (2) != (2)");
    EXPECT_NONFATAL_FAILURE(EXPECT_LT(3, 2), "Expected: (3) < (2)");
    EXPECT_NONFATAL_FAILURE(EXPECT_NEAR(1.0, 1.1, 0.01), "The difference between");
    EXPECT_NONFATAL_FAILURE(EXPECT_DOUBLE_EQ(1.0, 1.5), "Expected equality of these values");
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(1 > 2), "Value of: 1 > 2");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(2 > 1), "Value of: 2 > 1");
    EXPECT_NONFATAL_FAILURE(EXPECT_STREQ("a", "b"), "Expected equality of these values");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(std::string("left"), "right"), "left");
    EXPECT_NONFATAL_FAILURE(ADD_FAILURE() << "added", "added");
    EXPECT_NONFATAL_FAILURE(EXPECT_THROW((void)0, int), "throws nothing");
    EXPECT_FATAL_FAILURE(ASSERT_EQ(1, 2) << "stops the test", "stops the test");
    EXPECT_FATAL_FAILURE(ASSERT_TRUE(false), "Value of: false");
    EXPECT_FATAL_FAILURE(FAIL() << "failed", "failed");
}

TEST(AssertionReport, AFailureNamesItsFileLineAndMessage)
{
    ::testing::TestPartResultArray results;
    int line = 0;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        EXPECT_EQ(3, 1 + 2) << "passes";
        SUCCEED() << "a success is no failure";
        line = __LINE__ + 1;
        EXPECT_EQ(2, 1 + 2) << "the sum";
    }
    // A passing comparison reports nothing; SUCCEED reports a success, as GoogleTest's does.
    ASSERT_EQ(results.size(), 2);
    EXPECT_TRUE(results.GetTestPartResult(0).passed());
    EXPECT_STREQ(results.GetTestPartResult(0).message(), "Succeeded\na success is no failure");
    const ::testing::TestPartResult& failure = results.GetTestPartResult(1);
    EXPECT_TRUE(failure.nonfatally_failed());
    EXPECT_STREQ(failure.file_name(), __FILE__);
    EXPECT_EQ(failure.line_number(), line);
    const std::string message = failure.message();
    EXPECT_NE(message.find("1 + 2"), std::string::npos) << message;
    EXPECT_NE(message.find("Which is: 3"), std::string::npos) << message;
    EXPECT_NE(message.find("the sum"), std::string::npos) << message;
}

class AssertionReportFixture : public ::testing::Test
{
protected:
    void SetUp() override { m_setUp = true; }

    bool m_setUp = false;
};

constexpr int fixtureTestLine = __LINE__ + 1;
TEST_F(AssertionReportFixture, RunsAfterItsSetUpUnderItsOwnNameAndPlace)
{
    EXPECT_TRUE(m_setUp);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->test_suite_name(), "AssertionReportFixture");
    EXPECT_STREQ(info->name(), "RunsAfterItsSetUpUnderItsOwnNameAndPlace");
    EXPECT_STREQ(info->file(), __FILE__);
    EXPECT_EQ(info->line(), fixtureTestLine);
}

} // namespace
