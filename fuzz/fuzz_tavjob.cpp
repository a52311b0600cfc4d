// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Job descriptions of tavjob: the input is a description, read into a job; a description that
/// cannot be read is refused with an error naming its line.
#include "fuzz/FuzzSupport.h"
#include "platform/Error.h"
#include "tools/tavjob/JobDescription.h"
#include "tools/tavjob/JobDrawing.h"

#include <cstdlib>

// Descriptions are only read here: a job is never written, so never drawn.
void tav::jobtool::drawJob(const JobDescription&, const std::string&)
{
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = [] { return tav::fuzz::folder("tavjob") + "job.txt"; }();
    tav::fuzz::writeInput(path, data, size);
    try {
        (void)tav::jobtool::readDescription(path);
    } catch (const tav::Error&) {
    }
    return 0;
}
