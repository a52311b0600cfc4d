// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the operating system tells about the machine and the running thread: page size, processor
/// count, kernel release, the size of a disk, and the background priority of a thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

/// The memory page size in bytes; 0 or less when it is not known.
long memoryPageSize();

/// The number of processors online; 0 or less when it is not known.
long onlineProcessorCount();

/// The kernel's release ("6.1.0-13-amd64") and version texts; false when they cannot be read.
bool kernelRelease(std::string& release, std::string& version);

/// The size in bytes of the file system that holds path; false when it cannot be read.
bool diskSize(std::string_view path, std::uint64_t& bytes);

/// Puts the calling thread at the lowest priority of ordinary threads.
void lowerThreadPriority();

} // namespace tav
