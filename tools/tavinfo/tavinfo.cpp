// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Command-line look at an installation and a job folder with the libraries built so far.
#include "basekit/DateVals.h"
#include "basekit/FileNames.h"
#include "platform/Files.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    std::string today;
    GetSystemDate(today);
    std::string now;
    GetSystemTime(now);
    std::printf("Tavrino 5 - %s %s\n", today.c_str(), now.c_str());
    std::printf("Program folder: %s\n", tav::programDirectory().c_str());
    std::printf("System database files: %s%s, %s%s\n", GetPPData(), GetSystemExt(), GetPPAccess(),
                GetSystemExt());
    if (argc > 1) {
        const std::string job = tav::nativePath(argv[1]);
        if (!tav::directoryExists(job)) {
            std::fprintf(stderr, "tavinfo: job folder %s does not exist\n", job.c_str());
            return 1;
        }
        std::printf("Job folder %s:\n", job.c_str());
        for (const auto& name : tav::findFiles(job, GetWildCardFileSpec()))
            std::printf("  %-24s %10lld bytes\n", name.c_str(),
                        static_cast<long long>(tav::fileSize(job + "/" + name)));
    }
    return 0;
}
