// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The memory status bar program: it creates its window at start and shows it.
#pragma once

namespace vq4 {

class MemoryApp
{
public:
    /// Runs the program; its exit status.
    static int Run(int argc, char** argv);
};

} // namespace vq4
