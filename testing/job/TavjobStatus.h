// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exit statuses of tavjob that the tests read (docs/jobs.md lists them all).
#pragma once

namespace tav::test {

/// tavjob wrote the job, and its run's data check refuses it: the run then exits with the data
/// check's refusal (4) too.
constexpr int WrittenButRunRefuses = 4;

} // namespace tav::test
