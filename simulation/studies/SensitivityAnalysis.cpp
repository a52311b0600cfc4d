// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The management commands of a job's sensitivity analyses and the record editor.
#include "simulation/studies/SensitivityAnalysis.h"

#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/StudyState.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "forms/ItemPickers.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "simulation/studies/SensitivityRecord.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

/// The job's own name as an analysis name.
constexpr short JobNameRefused = 4072;
constexpr std::size_t MaxName = 20;
const char* const ListName = "Sens.lst";

// Owner: this module; the current analysis's name, empty when none was chosen.
std::string currentName;

std::string listPath()
{
    return Get_Job_File(ListName);
}

void invalidName(const std::string& name)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s invalid file name.", name.c_str());
    Disp_Error_String(text);
}

/// The start of new, load, copy, delete and rename: nothing is open, no stop is pending, the
/// job's stored network-solver Jacobian is stale.
void SA_Reset()
{
    Esc_Sens = 0;
    tav::fileUnlink(GetHbrdnFName());
    if (UseSingleMode != 0 && pUpdateTopologyFromFlowsheet)
        pUpdateTopologyFromFlowsheet();
}

/// A name of the job folder: no path, no "." or "..".
bool plainFileName(const std::string& name)
{
    return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

/// The name picked from the list; empty when nothing was picked.
std::string pickName()
{
    const char* chosen = Select_Item(ListName);
    return chosen ? std::string(chosen) : std::string();
}

/// The three files of an analysis: its record, its results and its plot settings.
std::string analysisFile(const std::string& name, int which)
{
    return which == 0 ? name : name + (which == 1 ? ".SA" : ".SAP");
}

bool fileExists(const std::string& path)
{
    return tav::fileAccess(path.c_str(), tav::AccessExists) == 0;
}

/// Copy (the list gains the target) or rename (the entry is replaced) an analysis picked from
/// the list, with its record, result and plot files; a missing source file is passed over.
void copyOrRename(bool rename)
{
    SA_Reset();
    const std::string from = pickName();
    if (from.empty())
        return;
    const std::string to = tav::enterStudyName(false, false);
    if (to.empty())
        return;
    Edit_List(listPath().c_str(), from.c_str(), to.c_str(), rename ? 3 : 1);
    for (int k = 0; k < 3; ++k) {
        if (!fileExists(analysisFile(from, k)))
            continue;
        if (rename)
            std::rename(analysisFile(from, k).c_str(), analysisFile(to, k).c_str());
        else
            (void)Copy_File(analysisFile(to, k).c_str(), analysisFile(from, k).c_str());
    }
}

} // namespace

namespace tav {

std::string enterStudyName(bool retry, bool refuseJob, bool* refused)
{
    for (;;) {
        char buffer[120] = {};
        if (Do_SS_Form("NewA", buffer, 0, 0, sizeof buffer) <= 0 || buffer[0] == '\0')
            return {};
        buffer[sizeof buffer - 1] = '\0';
        std::string name(buffer);
        if (name.size() > MaxName)
            name.resize(MaxName);
        if (refuseJob && strcasecmp(name.c_str(), infile) == 0) {
            Disp_Error_Message(JobNameRefused);
            if (refused)
                *refused = true;
            return {};
        }
        short notEmpty = 0;
        const short fd = plainFileName(name) ? open_binary(name.c_str(), &notEmpty) : short(-1);
        if (fd >= 0) {
            tav::fileClose(fd);
            tav::fileUnlink(name.c_str());
            return name;
        }
        invalidName(name);
        if (!retry)
            return {};
    }
}

} // namespace tav

bool SA_New_Analysis()
{
    SA_Reset();
    bool refused = false;
    const std::string name = tav::enterStudyName(true, true, &refused);
    if (name.empty())
        return false;
    Edit_List(listPath().c_str(), name.c_str(), "", 0);
    currentName = name;
    (void)SA_Open_Record(name.c_str());
    return true;
}

bool SA_Load_Analysis()
{
    SA_Reset();
    const std::string name = pickName();
    if (name.empty()) {
        Disp_Error_String("Sensitivity file not selected.");
        return false;
    }
    currentName = name;
    (void)SA_Open_Record(name.c_str());
    return true;
}

void SA_Copy_Analysis()
{
    copyOrRename(false);
}

void SA_Delete_Analysis()
{
    SA_Reset();
    const std::string name = pickName();
    if (name.empty())
        return;
    Edit_List(listPath().c_str(), name.c_str(), "", 2);
    for (int k = 0; k < 3; ++k)
        tav::fileUnlink(analysisFile(name, k).c_str());
}

void SA_Rename_Analysis()
{
    copyOrRename(true);
}

void SA_Edit()
{
    run_sens = 1;
    if (!sain)
        return;
    SA_IN& r = *sain;
    r.x_start = float(Get_Eng_Field(r.x_start, r.x_eu));
    r.x_end = float(Get_Eng_Field(r.x_end, r.x_eu));
    r.y_start = float(Get_Eng_Field(r.y_start, r.y_eu));
    r.y_end = float(Get_Eng_Field(r.y_end, r.y_eu));
    (void)Do_SS_Form("EDITSENS", sain, 0, 0, sizeof(SA_IN));
    r.x_start = float(Put_Eng_Field(r.x_start, r.x_eu));
    r.x_end = float(Put_Eng_Field(r.x_end, r.x_eu));
    r.y_start = float(Put_Eng_Field(r.y_start, r.y_eu));
    r.y_end = float(Put_Eng_Field(r.y_end, r.y_eu));
}

std::string SA_GetName()
{
    return currentName;
}
