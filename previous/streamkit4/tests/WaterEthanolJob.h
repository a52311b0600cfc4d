// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job JOB1 whose component list holds water and ethanol, over the build tree's database: the
/// home of the stream history and user-value tests.
#pragma once

#include "basekit/FileNames.h"
#include "basekit/NkIntVector.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/jobdirs4/JobTolerances.h"

#include <string>

namespace vq4::test {

class WaterEthanolJob : public PreviousHome
{
protected:
    static constexpr unsigned Water = 62;
    static constexpr unsigned Ethanol = 134;

    WaterEthanolJob()
    {
        useProfile();
        useJob();
        vq4::DeleteJobTolerances();
        auto& env = tav::compdb::environmentOverrides();
        env = {};
        env.system = std::string(TAV_PROGRAM_DIR);
        env.pool = m_home.makeDir("pool");
        env.work = m_work;
        env.job = m_work + "/JOB1";
        env.caseCode = "JOB1";
        env.kModel = "";
        env.authority = 3;
        LoadCOMPDB();
        NkIntVector ids(2, 0);
        ids[0] = int(Water);
        ids[1] = int(Ethanol);
        ids.Store(m_work + "/JOB1/JOB1" + GetCompArrayExt());
        LoadJobCompArray();
    }
    ~WaterEthanolJob() override
    {
        DeleteJobCompArray();
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
        vq4::DeleteJobTolerances();
    }
};

} // namespace vq4::test
