// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job for the ESD add-on's tests: written and loaded by the current engine, and seen by the
/// previous library as a run sees it (its component list and component records).
#pragma once

#include "basekit/FileNames.h"
#include "basekit/NkIntVector.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "compdb/PPDataBase.h"
#include "testing/job/JobFixture.h"

#include <string>
#include <vector>

namespace tav::test {

/// A loaded job of the components named (CAS numbers) with the K model given (36: ESD).
struct EsdJob
{
    JobFixture job;
    explicit EsdJob(const std::vector<std::string>& cas, short kModel = 36)
    {
        tav::test::JobSettings s;
        s.kModel = kModel;
        std::vector<short> ids;
        for (const std::string& c : cas)
            ids.push_back(JobFixture::componentId(c));
        job.writeJob(ids, s);
        job.load();
        // The previous library's view of the same job: its component list and records.
        LoadCOMPDB();
        NkIntVector list(int(ids.size()), 0);
        for (std::size_t i = 0; i < ids.size(); ++i)
            list[int(i)] = ids[i];
        list.Store(tav::compdb::jobPrefix() + tav::compdb::caseCode() + GetCompArrayExt());
        LoadJobCompArray();
    }
    ~EsdJob() { DeleteJobCompArray(); }
};

} // namespace tav::test
