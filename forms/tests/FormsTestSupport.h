// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shared fixture of the form layer's tests: a job with its parent, work, pool and program
/// folders in a private home, the engine's form flags cleared, and the headless form runner.
#pragma once

#include "forms/FormRunner.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tav::test {

class FormJobTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes a file into one of the folders ("job", "parent", "work", "pool", "prog").
    std::string
    put(const std::string& folder, const std::string& name, const std::string& text) const;
    /// The texts of the message boxes shown so far.
    std::vector<std::string> boxes() const;

    TempHome home;
    std::string jobDir, parentDir, workDir, poolDir, progDir;
};

/// A runner that notes the answer preset and the current folder when a form opens, then
/// leaves a scripted answer (or nothing) and optional variable settings.
class CaptureRunner : public FormRunner
{
public:
    bool gotoModal(const std::string& path, int runLoop) override;
    bool gotoModeless(const std::string& path, int runLoop) override
    {
        return gotoModal(path, runLoop);
    }
    std::optional<long> answer;
    std::vector<std::pair<int, double>> doubles;
    long presetSeen = 0;
    std::string folderSeen;
    std::string pathSeen;
    int runs = 0;
};

} // namespace tav::test
