// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The files that a run leaves in its job folder as its results.
#include "services/reports/RunResults.h"

#include "platform/JobChange.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>

namespace tav::report {

namespace {

/// The extensions of the report's destinations: text, print file, spreadsheet, spreadsheet text.
const char* const ReportExtensions[] = {".doc", ".prn", ".csv", ".xcl"};

} // namespace

const std::vector<std::string>& sectionFiles()
{
    static const std::vector<std::string> names = {
        "TOPOLOGY.CSV",  "CONVERGE.CSV", "ZUREZ.CSV",    "UOPS.CSV",       "COSTS.CSV",
        "STREAMS.CSV",   "PSD.CSV",      "DCURVES.CSV",  "VQBATCH.CSV",    "VQREACS.CSV",
        "DVSL.CSV",      "TRAYS.CSV",    "HCURVES.CSV",  "HOLDUPS.CSV",    "LINESIZE.CSV",
        "BATCHHIST.CSV", "BREAHIST.CSV", "DVSLHIST.CSV", "STREAMHIST.CSV", "UOPHIST.CSV"};
    return names;
}

bool isRunResult(const std::string& fileName, const std::string& job)
{
    if (tav::iequals(fileName, "ErrSum.Txt"))
        return true;
    const auto& sections = sectionFiles();
    if (std::any_of(sections.begin(), sections.end(),
                    [&](const std::string& s) { return tav::iequals(s, fileName); }))
        return true;
    // A stand-in of the job's report, written when the report's own name could not be opened:
    // the job's name, digits and "x", then the report's extension ("JOB3x.doc").
    if (job.empty() || fileName.size() <= job.size() ||
        !tav::iequals(fileName.substr(0, job.size()), job))
        return false;
    std::size_t at = job.size();
    const std::size_t digits = at;
    while (at < fileName.size() && std::isdigit(static_cast<unsigned char>(fileName[at])))
        ++at;
    if (at == digits || at >= fileName.size() || (fileName[at] != 'x' && fileName[at] != 'X'))
        return false;
    const std::string extension = fileName.substr(at + 1);
    return std::any_of(std::begin(ReportExtensions), std::end(ReportExtensions),
                       [&](const char* e) { return tav::iequals(extension, e); });
}

bool isLeftByRuns(const std::string& fileName, const std::string& job)
{
    if (!job.empty() && tav::isJobFileName(fileName, job))
        return true;
    return isRunResult(fileName, job);
}

} // namespace tav::report
