// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's main settings file (".TLK"): the input is the file, read as a job opens it after the
/// defaults of a new job; a file that is read whole is written back by the job writer.
#include "engine/jobpaths.h"
#include "engine/workset.h"
#include "fuzz/FuzzSupport.h"
#include "services/JobDefaults.h"
#include "services/jobfiles/JobInput.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/JobWriter.h"
#include "simulation/runcontrol/JobStartup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string job = [] { return tav::fuzz::folder("tlk") + "F"; }();
    const tav::fuzz::InputScope scope;
    tav::fuzz::writeInput(job + ".TLK", data, size);
    talk_infile(job.c_str());
    tav::allocateCurrentRecords();
    deflt();
    jobin();
    if (!tav::jobRefused())
        jobsave();
    // Shut down without writing anything more.
    tav::setJobRefused(true);
    talk_shutdown();
    return 0;
}
