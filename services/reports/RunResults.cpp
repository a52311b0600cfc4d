// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The files that a run leaves in its job folder as its results.
#include "services/reports/RunResults.h"

#include "platform/JobChange.h"
#include "platform/Strings.h"

namespace tav::report {

const std::vector<std::string>& sectionFiles()
{
    return tav::reportSectionFiles();
}

bool isRunResult(const std::string& fileName, const std::string& job)
{
    return tav::isRunResultName(fileName, job);
}

bool isLeftByRuns(const std::string& fileName, const std::string& job)
{
    if (!job.empty() && tav::isJobFileName(fileName, job))
        return true;
    return isRunResult(fileName, job);
}

} // namespace tav::report
