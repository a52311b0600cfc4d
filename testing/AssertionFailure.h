// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A leaner expansion of the failure branch of GoogleTest's assertions (`EXPECT_*`, `ASSERT_*`,
/// `ADD_FAILURE`, `FAIL`, `SUCCEED`, `GTEST_SKIP`): the same report, made out of line.
///
/// GoogleTest's own branch constructs a testing::internal::AssertHelper (out of line, with a heap
/// block) and destroys it again at every assertion, with the clean-up code that its destructor
/// needs if the streamed message throws. AssertAt holds the same four values without a
/// destructor, and its assignment of the streamed message makes the AssertHelper and reports,
/// exactly as the original's assignment does. The shared precompiled header of the tests
/// includes this header after GoogleTest's.
#pragma once

#include <gtest/gtest.h>

namespace tav::test {

/// Where and how an assertion failed; assigning it the streamed message reports the failure.
class AssertAt
{
public:
    AssertAt(::testing::TestPartResult::Type type, const char* file, int line, const char* message)
        : m_type(type)
        , m_file(file)
        , m_line(line)
        , m_message(message)
    {}
    AssertAt(const AssertAt&) = delete;
    AssertAt& operator=(const AssertAt&) = delete;

    /// Reports the failure with @p message appended, as testing::internal::AssertHelper does.
    void operator=(const ::testing::Message& message) const;

private:
    ::testing::TestPartResult::Type m_type;
    const char* m_file;
    int m_line;
    const char* m_message;
};

} // namespace tav::test

// Adapted from GoogleTest's definition (gtest-message.h; Copyright 2005, Google Inc.,
// BSD-3-Clause, as the GoogleTest package the build uses) with the report above; @p message
// outlives the statement, as GoogleTest's callers of the macro ensure.
#undef GTEST_MESSAGE_AT_
#define GTEST_MESSAGE_AT_(file, line, message, result_type)                                        \
    ::tav::test::AssertAt(result_type, file, line, message) = ::testing::Message()
