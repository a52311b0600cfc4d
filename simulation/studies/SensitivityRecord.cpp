// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The open sensitivity study's record and its file.
#include "simulation/studies/SensitivityRecord.h"

#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/StudyState.h"
#include "engine/casefiles.h"
#include "engine/jobreset.h"
#include "engine/utilities.h"
#include "platform/FileHandles.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Owner: this module; the open study's record file, -1 when none. Closed at job shut-down.
short studyFile = -1;

void closeStudy(bool write)
{
    if (studyFile >= 0) {
        if (write && sain)
            (void)write_rec(studyFile, 1, int(sizeof(SA_IN)), sain);
        tav::fileClose(studyFile);
        studyFile = -1;
    }
    dfree(sain);
    sain = nullptr;
    run_sens = 0;
}

[[maybe_unused]] const bool resetRegistered = [] {
    // A job that ends with a study open keeps the record as it was last written.
    tav::registerJobReset([] { closeStudy(false); });
    return true;
}();

} // namespace

bool SA_Open_Record(const char* name)
{
    closeStudy(true);
    sain = static_cast<SA_IN*>(dmalloc(sizeof(SA_IN)));
    const std::string file = name ? name : "";
    // The record lies in the job folder under the study's own name, never elsewhere.
    const bool plainName = !file.empty() && file.find_first_of("/\\") == std::string::npos &&
                           file != "." && file != "..";
    short notEmpty = 0;
    const short fd = plainName ? open_binary(file.c_str(), &notEmpty) : short(-1);
    if (fd < 0) {
        char text[160];
        std::snprintf(text, sizeof text, "%s invalid file name.", file.c_str());
        Disp_Error_String(text);
        return false;
    }
    studyFile = fd;
    if (notEmpty && sain && read_rec(fd, 1, int(sizeof(SA_IN)), sain) != 0)
        std::memset(sain, 0, sizeof(SA_IN));
    return true;
}

void SA_Close()
{
    closeStudy(true);
}
