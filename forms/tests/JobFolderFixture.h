// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Test fixture of the form dialog layer: a private home, a job folder "JOB1" with an empty record
/// store, the program, work and pool folders under the home, and the headless host cleared.
#pragma once

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace tav::test {

class JobFolder : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// The whole bytes of a file ("" when missing).
    static std::string fileBytes(const std::string& path);

    /// Writes a file with the given bytes.
    static void writeBytes(const std::string& path, const std::string& bytes);

    TempHome home;
    std::string jobDir;  ///< the job folder, ending in '/'
    std::string progDir; ///< the program folder, ending in '/'
    std::string workDir; ///< the work folder, ending in '/'
    std::string poolDir; ///< the pool folder, ending in '/'
};

} // namespace tav::test
