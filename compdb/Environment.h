// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the component database asks of its surroundings: the folder prefixes of the system, pool,
/// work and job folders, the case code, the job's K-value model name and the user's authority.
/// Tests and the system-database generator may override each answer.
#pragma once

#include <optional>
#include <string>

namespace tav::compdb {

/// Folder prefixes, each ending in a separator.
std::string systemPrefix();
std::string poolPrefix();
std::string workPrefix();
std::string jobPrefix();
std::string vq3SystemPrefix();
/// Case code of the open job.
std::string caseCode();
/// The job's K-value model name.
std::string kModelName();
/// The user's authority level 0 to 7.
int userAuthority();

/// Overrides of the answers above (unset: ask the foundation library).
struct EnvironmentOverrides
{
    std::optional<std::string> system, pool, work, job, vq3System, caseCode, kModel;
    std::optional<int> authority;
};

/// The overrides in force; change them before LoadCOMPDB.
EnvironmentOverrides& environmentOverrides();

} // namespace tav::compdb
