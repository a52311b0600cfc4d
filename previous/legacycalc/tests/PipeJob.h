// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job for the tests of the previous engine's pipe, line sizing and petroleum curves: written
/// and loaded as the program does, its components and models then loaded into the previous
/// engine as its start-up does, with the working set of one unit of one inlet and one outlet.
#pragma once

#include "engine/jobstate.h"
#include "engine/workset.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunControl.h"
#include "testing/job/JobFixture.h"

#include <algorithm>
#include <vector>

namespace tav::test {

class PipeJob
{
public:
    explicit PipeJob(const std::vector<short>& ids, short kModel = 3, short hModel = 3)
    {
        m_job.writeJob(ids, {});
        m_job.load();
        vq4::ReinitializeRellsGlobals();
        vq4::set_nc(short(ids.size()));
        std::copy(ids.begin(), ids.end(), vq4::get_idcom());
        vq4::SetModeK(kModel);
        vq4::SetModeH(hModel);
        vq4::ReloadRellCOMPDB();
        tav::allocateSlotBuffers();
        std::fill(uspec, uspec + 251, 0.0f);
        nsin = nsout = 1;
        iauto = 0;
        sinp->id[0] = 1;
        sout->id[0] = 2;
    }
    ~PipeJob() { tav::freeSlotBuffers(); }
    PipeJob(const PipeJob&) = delete;
    PipeJob& operator=(const PipeJob&) = delete;

    JobFixture& job() { return m_job; }

private:
    JobFixture m_job;
};

} // namespace tav::test
