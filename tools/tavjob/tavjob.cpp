// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// tavjob: writes a job folder from a short text description of its components, models, feed
/// streams and unit operations.
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "engine/jobpaths.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "tools/tavjob/JobDescription.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const Usage =
    "usage: tavjob DESCRIPTION JOB-FOLDER\n"
    "\n"
    "Writes the job folder JOB-FOLDER from the text file DESCRIPTION, one statement a line\n"
    "('#' starts a comment):\n"
    "  job NAME                        the job name (letters, digits, '_', '-')\n"
    "  components ID ...               component ids of the system database\n"
    "  model K H                       K-value and enthalpy model codes\n"
    "  threephase [freewater]          the three-phase option: two liquids in the flashes, the\n"
    "                                  water in the model's liquids (or set aside as free water)\n"
    "  stream ID T t P p flows f ...   a feed: temperature (R, or with K, C, F), pressure\n"
    "                                  (psia, or with bar, kPa, atm), component flows [lbmol/h]\n"
    "  unit ID TYPE in S ... out S ... [label NAME] [set N=V ...]\n"
    "                                  a unit operation: type code (FLAS) or number, inlet and\n"
    "                                  outlet streams, parameters N = 2..250 in internal units\n"
    "  cut S ...                       the cut streams of the recycle loops\n"
    "  report [streams all|S ...] [units all|U ...] [bases B ...]\n"
    "                                  report settings: streams and units of the report and\n"
    "                                  composition bases of the stream table (1-4 mole, mass,\n"
    "                                  liquid and vapour volume flows, 5-8 the same as\n"
    "                                  fractions, 9-12 in percent)\n";

std::string folderPrefix(std::string path)
{
    if (path.empty() || path.back() != '/')
        path.push_back('/');
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(Usage, stderr);
        return 2;
    }
    tav::headlessHost().setEcho(
        [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    try {
        const auto job = tav::jobtool::readDescription(argv[1]);
        const std::string folder = tav::nativePath(argv[2]);
        Set_Prog_Path(folderPrefix(tav::programDirectory()).c_str());
        auto& env = tav::compdb::environmentOverrides();
        env.system = folderPrefix(tav::programDirectory());
        env.pool = folderPrefix(tav::tempDirectory());
        env.work = folderPrefix(tav::tempDirectory());
        env.job = folderPrefix(folder);
        env.caseCode.emplace(1, 'A');
        env.authority = 0;
        LoadCOMPDB();
        PPDataBase* db = GetCOMPDB();
        if (!db || !db->SystemPPExists()) {
            std::fprintf(stderr, "tavjob: the system component database is missing in %s\n",
                         tav::programDirectory().c_str());
            return 1;
        }
        tav::jobtool::writeJob(job, folder);
        DeleteCOMPDB();
        std::printf("tavjob: job %s written in %s\n", job.name.c_str(), folder.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavjob: %s\n", e.what());
        return 1;
    }
}
