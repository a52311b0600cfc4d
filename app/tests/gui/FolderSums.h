// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sha256 of every file under a folder, for tests that hold a folder's files byte for byte
/// against their states before and after a program's work.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace tav::test {

/// Whether the lock files of the programs that hold the folder's jobs are summed too.
enum class Locks
{
    Summed,
    Aside,
};

/// The sha256 of every file under the folder (hidden ones and subfolders among them; with
/// `Locks::Aside`, the locks of the programs that hold its jobs aside), by its path relative
/// to the folder.
inline std::map<std::string, std::string> folderSums(const std::string& folder,
                                                     Locks locks = Locks::Summed)
{
    std::map<std::string, std::string> sums;
    const std::string command = "cd '" + folder + "' && find . -type f " +
                                (locks == Locks::Aside ? "! -name '*.lock' " : "") +
                                "-print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum";
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe == nullptr)
        return sums;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0) << folder;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.size() > 68 && line.compare(64, 4, "  ./") == 0)
            sums[line.substr(68)] = line.substr(0, 64);
    return sums;
}

} // namespace tav::test
