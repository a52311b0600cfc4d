// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exit statuses of tavjob that the tests read (docs/jobs.md lists them all).
#pragma once

#include <sys/wait.h>

namespace tav::test {

/// tavjob wrote the job, and its run's data check refuses it: the run then exits with the data
/// check's refusal (4) too.
constexpr int WrittenButRunRefuses = 4;

/// Whether tavjob's wait status (std::system's, runWaited's) says it wrote the job: without a
/// word, or saying that its run would refuse it (a job its test completes, or runs to see the
/// refusal).
inline bool tavjobWrote(int raw)
{
    return raw == 0 || (WIFEXITED(raw) && WEXITSTATUS(raw) == WrittenButRunRefuses);
}

} // namespace tav::test
