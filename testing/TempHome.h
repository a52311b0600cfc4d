// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Test fixture helpers: a private home root (registry hives, Windows directory) and a scratch
/// folder per test, with the headless host cleared, so every test starts from a clean state.
#pragma once

#include <string>

namespace tav::test {

/// Makes a fresh temporary folder, points the home root at it, forgets cached registry hives and
/// clears the headless host. Restores the previous state and removes the folder when destroyed.
class TempHome
{
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    /// The folder (no trailing separator).
    const std::string& path() const { return m_path; }

    /// A new empty subfolder of it.
    std::string makeDir(const std::string& name) const;

    /// Writes a file under it (name relative to the folder) and returns its full path.
    std::string writeFile(const std::string& name, const std::string& contents) const;

private:
    std::string m_path;
    std::string m_previousCwd;
};

} // namespace tav::test
