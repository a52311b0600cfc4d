// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Test fixture for the engine's record functions: a private home, a job folder that is the
/// current directory, and the engine's job state reset before and after each test.
#pragma once

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace tav::test {

class EngineJob : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// The whole bytes of a file of the job folder ("" when missing).
    std::string jobFileBytes(const std::string& name) const;

    /// Writes a file of the job folder.
    void writeJobFile(const std::string& name, const std::string& bytes) const;

    TempHome home;
    std::string jobDir; ///< the job folder, ending in '/'
};

} // namespace tav::test
