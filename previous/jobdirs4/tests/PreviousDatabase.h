// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Test fixture helper: the build tree's component database opened for a previous job of a work
/// folder under the test's private home, and closed again.
#pragma once

#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "testing/TempHome.h"

#include <string>

namespace vq4::test {

/// Opens the database for job (its folder in work, its base case) at the user's level; the
/// destructor frees the job's component lists and the database.
class PreviousDatabase
{
public:
    PreviousDatabase(const tav::test::TempHome& home,
                     const std::string& work,
                     const std::string& job)
    {
        auto& env = tav::compdb::environmentOverrides();
        env = {};
        env.system = std::string(TAV_PROGRAM_DIR);
        env.pool = home.makeDir("pool");
        env.work = work;
        env.job = work + "/" + job;
        env.caseCode = job;
        env.kModel = "";
        env.authority = 3;
        LoadCOMPDB();
    }
    ~PreviousDatabase()
    {
        DeleteJobCompArray();
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
    }
    PreviousDatabase(const PreviousDatabase&) = delete;
    PreviousDatabase& operator=(const PreviousDatabase&) = delete;
};

} // namespace vq4::test
