// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Running a data-entry form by name over the caller's record.
#include "forms/DoSSForm.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/runsummary.h"
#include "engine/workset.h"
#include "forms/CMyServer.h"
#include "forms/FormDocument.h"
#include "forms/FormRunner.h"
#include "forms/ServerLoad.h"
#include "forms/VariableMap.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int MaxFormName = 67;

void message(const std::string& text)
{
    tav::host().messageBox(text, "TAVRINO", tav::MbOk);
}

std::FILE* openText(const std::string& path)
{
    return std::fopen(tav::resolveCase(tav::nativePath(path)).c_str(), "r");
}

/// The folders searched for a map, in order, with the call that makes each current.
struct SearchDir
{
    const char* folder;
    char* (*file)(const char*);
    void (*enter)();
    bool poolOrProgram;
};

/// Quantities whose one internal unit goes to variables 8571 to 8600, in order.
constexpr int FactorQuantities[30] = {23, 11, 13, 27, 28, 8,  29, 9,  24, 2,  4, 1, 16, 6,  31,
                                      32, 33, 34, 36, 37, 12, 17, 18, 14, 15, 7, 3, 5,  22, 30};

void loadContext(int index)
{
    tav::setFormLong(VarIndex, index);
    SetSSCompNames();
    for (int q = 1; q <= 38; ++q)
        tav::setFormText(8500 + q, Get_Eng_Str(q));
    tav::setFormText(8539, Get_Eng_Str(40));
    tav::setFormText(8540, Get_Eng_Str(41));
    tav::setFormLong(8616, iauto);
    tav::setFormLong(8617, nspecies);
    tav::setFormLong(8619, Dynamics);
    tav::setFormLong(8718, modek);
    tav::setFormLong(8719, modeh);
    tav::setFormText(8559, prog_path);
    tav::setFormText(8560, parent_path);
    tav::setFormText(8561, job_path);
    tav::setFormText(8566, poolfile_path);
    tav::setFormText(8567, localCompUF != 0 ? job_path : workfile_path);
    tav::setFormText(8563, "C:\\Spead\\");
    for (int i = 0; i < 30; ++i)
        tav::setFormDouble(8571 + i, Get_Eng_Field(1.0, FactorQuantities[i]));
}

SSFormRoute s_formRoute = nullptr;

} // namespace

namespace {
std::string& currentFormNote()
{
    static std::string note;
    return note;
}
} // namespace

namespace {
bool& currentNoResults()
{
    static bool none = false;
    return none;
}
} // namespace

tav::FormNote::FormNote(std::string text, bool noResults)
    : m_previous(std::exchange(currentFormNote(), std::move(text)))
    , m_previousNoResults(std::exchange(currentNoResults(), noResults))
{}

tav::FormNote::~FormNote()
{
    currentFormNote() = std::move(m_previous);
    currentNoResults() = m_previousNoResults;
}

const std::string& tav::formNote()
{
    return currentFormNote();
}

bool tav::formShowsNoResults()
{
    return currentNoResults();
}

namespace {
int s_unitFormEdits = 0;
} // namespace

void tav::noteUnitFormEdit()
{
    ++s_unitFormEdits;
}

int tav::unitFormEdits()
{
    return s_unitFormEdits;
}

std::map<int, std::string> tav::formFieldLabels(const std::string& name)
{
    std::map<int, std::string> labels;
    const std::string document = name + ".my";
    const std::pair<const char*, char* (*)(const char*)> folders[] = {
        {job_path, Get_Job_File},
        {parent_path, Get_Parent_File},
        {workfile_path, Get_Work_File},
        {poolfile_path, Get_Pool_File},
        {prog_path, Get_Prog_File}};
    for (const auto& [folder, file] : folders) {
        if (folder[0] == '\0')
            continue;
        const std::string path = file(document.c_str());
        tav::FormDocument doc;
        std::string error;
        if (!tav::fileExists(path) || !tav::readFormDocument(path, doc, error))
            continue;
        std::vector<const tav::FormItem*> items;
        for (const tav::FormItem& item : doc.items)
            items.push_back(&item);
        while (!items.empty()) {
            const tav::FormItem* item = items.back();
            items.pop_back();
            for (const tav::FormItem& child : item->children)
                items.push_back(&child);
            if (item->tag == "field" && item->intAttr("valueId") != 0)
                labels[item->intAttr("valueId")] = item->attr("label");
        }
        break;
    }
    return labels;
}

SSFormRoute SetSSFormRoute(SSFormRoute route)
{
    const SSFormRoute before = s_formRoute;
    s_formRoute = route;
    return before;
}

int Do_SS_Form(const char* name, void* record, int index, int protect, std::size_t recordSize)
{
    if (while_run_sim() != 0) {
        message("Editing not allowed during the run time.");
        return 0;
    }
    if (name == nullptr || name[0] == '\0')
        return 0;
    if (std::strlen(name) > MaxFormName) {
        message(std::string(name) + ": form names longer than 67 characters are not supported.");
        return 0;
    }
    if (int answer = 0;
        s_formRoute && s_formRoute(name, record, index, protect, recordSize, answer))
        return answer;

    Unlock_Menu();
    Cancel_SS_Data();
    // The form is searched for in the engine's folders and entered where it was found. Afterwards
    // the job folder is current again; a caller without a job folder of this engine (the previous
    // engine keeps its own and works in the folder current when it called) gets that folder back,
    // so that its job files opened by bare name are found.
    const std::string caller = tav::currentDirectory();
    const auto backToJob = [&caller] {
        if (job_path[0] != '\0')
            GoToJobDir();
        else
            tav::setCurrentDirectory(caller);
    };
    const std::string form = std::string(name) + ".my";
    const std::string map = std::string(name) + ".map";

    // An explicit folder opens the map there only; a bare name is searched for.
    std::FILE* mapFile = nullptr;
    bool inPoolOrProgram = false;
    const auto slash = map.find_last_of("\\/");
    if (slash != std::string::npos) {
        mapFile = openText(map);
        if (mapFile == nullptr) {
            message(map + " not found.");
            return 0;
        }
        tav::setCurrentDirectory(tav::resolveCase(tav::nativePath(map.substr(0, slash))));
    } else {
        const SearchDir dirs[] = {{job_path, Get_Job_File, GoToJobDir, false},
                                  {parent_path, Get_Parent_File, GoToParentDir, false},
                                  {workfile_path, Get_Work_File, GoToWorkDir, false},
                                  {poolfile_path, Get_Pool_File, GoToPoolDir, true},
                                  {prog_path, Get_Prog_File, GoToProgDir, true}};
        for (const auto& dir : dirs) {
            // A folder that is not set would make the name relative to whatever is current.
            if (dir.folder[0] == '\0')
                continue;
            mapFile = openText(dir.file(map.c_str()));
            if (mapFile != nullptr) {
                dir.enter();
                inPoolOrProgram = dir.poolOrProgram;
                break;
            }
        }
        if (mapFile == nullptr) {
            backToJob();
            message(map + " not found.");
            return 0;
        }
    }
    if (VQLang > 0 && inPoolOrProgram && tav::fileExists(Get_Lang_File(form.c_str())))
        GoToLangDir();

    for (int id = 7251; id <= 7280; ++id)
        tav::setFormLong(id, 0);
    UseLocaleNumSettings();
    tav::loadVariableMap(mapFile, map, record, recordSize);
    std::fclose(mapFile);
    loadContext(index);

    tav::setFormLong(VarAnswer, 1);
    Display_One_Line_Message(form.c_str());
    const bool dynaEdit = RunOneStep != 0 || AllowDynaEdit != 0;
    if (protect == 2)
        tav::setFormLong(VarAnswer, -200);
    else if (dynaEdit)
        tav::setFormLong(VarAnswer, 1);
    else if (protect != 0)
        tav::setFormLong(VarAnswer, Get_Dynamic_Time() > 0.0f ? -100 : -200);

    const short browse = BrowseFlowsheetInfo;
    BrowseFlowsheetInfo = 0;
    tav::formRunner().gotoModal(form, 1);
    TraceFunctionCall("Ret from GoToModal");
    if (pHideFlowsheetToolTip != nullptr)
        pHideFlowsheetToolTip();
    BrowseFlowsheetInfo = browse;
    backToJob();

    long answer = tav::formLong(VarAnswer);
    if (!dynaEdit && protect != 0 && answer != 0) {
        if (Get_Dynamic_Time() > 0.0f)
            message("For dynamic simulation you must reset to initial state to edit data.");
        answer = 0;
    }
    // A map that does not describe the record writes nothing back, so the form changed nothing.
    if (answer > 0 && tav::formMapFaulty())
        answer = 0;
    if (answer > 0)
        Save_SS_Data();
    else
        Cancel_SS_Data();
    TraceFunctionCall("Ret from DoSSForm");
    ResetLocaleNumSettings();
    return static_cast<int>(answer);
}
