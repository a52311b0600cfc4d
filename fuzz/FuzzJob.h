// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shared set-up of the fuzz targets whose readers work in a job: the job folder of the program's
/// job paths, and the folders of the component databases.
#pragma once

#include "basekit/ProductDirs.h"
#include "compdb/Environment.h"
#include "fuzz/FuzzSupport.h"

#include <string>

namespace tav::fuzz {

/// The job folder "JOB1" below the home folder, made the work and job folder of the job paths
/// (once; ends in '/').
inline const std::string& jobFolder()
{
    static const std::string job = [] {
        const std::string made = folder("JOB1");
        SetWorkAndJobPathPrefix(made, made);
        return made;
    }();
    return job;
}

/// The component databases' folders (system, pool, work and job; none holds a database until a
/// reader writes one) and the case code, at the user's full authority.
inline void useDatabaseFolders(const std::string& system,
                               const std::string& pool,
                               const std::string& work,
                               const std::string& job,
                               const std::string& caseCode)
{
    auto& env = tav::compdb::environmentOverrides();
    env = {};
    env.system = system;
    env.pool = pool;
    env.work = work;
    env.job = job;
    env.caseCode = caseCode;
    env.kModel = "";
    env.authority = 3;
}

} // namespace tav::fuzz
