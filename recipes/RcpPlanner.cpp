// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The schedule export into the planning application's project file.
#include "recipes/RcpPlanner.h"

#include "basekit/ProductDirs.h"
#include "engine/XmlFile.h"
#include "engine/launch.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "recipes/RcpParameters.h"
#include "recipes/RecipeTreeView.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <tinyxml.h>

namespace {

std::string plannerTime(std::time_t t)
{
    std::tm u {};
    gmtime_r(&t, &u);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &u);
    return text;
}

/// The planning application's program when it is installed ("" when not).
std::string plannerProgram()
{
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        const auto colon = rest.find(':');
        const std::string dir = rest.substr(0, colon);
        rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
        const std::string candidate = dir + "/planner";
        if (!dir.empty() && tav::fileAccess(candidate.c_str(), tav::AccessExecute) == 0)
            return candidate;
    }
    return {};
}

TiXmlElement* taskElement(const RcpPlannerTask& t, int id, std::time_t projectStart)
{
    auto* e = new TiXmlElement("task");
    const std::time_t start = t.dated ? t.start : projectStart;
    const std::time_t finish = t.dated ? t.finish : projectStart;
    e->SetAttribute("id", id);
    e->SetAttribute("name", t.name);
    e->SetAttribute("note", "");
    e->SetAttribute("work", std::to_string(long(finish - start)));
    e->SetAttribute("start", plannerTime(start));
    e->SetAttribute("end", plannerTime(finish));
    e->SetAttribute("work-start", plannerTime(start));
    e->SetAttribute("percent-complete", 0);
    e->SetAttribute("priority", 0);
    e->SetAttribute("type", "normal");
    e->SetAttribute("scheduling", "fixed-duration");
    if (t.dated) {
        // The task is tied to its start: it must start on the scheduled date.
        auto* c = new TiXmlElement("constraint");
        c->SetAttribute("type", "must-start-on");
        c->SetAttribute("time", plannerTime(start));
        e->LinkEndChild(c);
    }
    return e;
}

} // namespace

bool CRcpPlanningApp::OpenProject(const std::string& jobFile, const std::string& templateFile)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(jobFile, ec) && fs::exists(templateFile, ec)) {
        (void)tav::copyFile(templateFile, jobFile, true);
        fs::permissions(jobFile, fs::perms::owner_write, fs::perm_options::add, ec);
    }
    if (!fs::exists(jobFile, ec))
        return false;
    TiXmlDocument doc;
    if (!tav::loadXmlFile(doc, jobFile) || doc.RootElement() == nullptr ||
        std::string(doc.RootElement()->Value()) != "project")
        return false;
    File = jobFile;
    return true;
}

bool CRcpPlanningApp::ClearTasks()
{
    Tasks.clear();
    return true;
}

RcpPlannerTask& CRcpPlanningApp::AddTask(const std::string& name)
{
    RcpPlannerTask t;
    t.name = name;
    t.level = Tasks.empty() ? 1 : Tasks.back().level;
    Tasks.push_back(t);
    return Tasks.back();
}

void CRcpPlanningApp::OutlineIndent(RcpPlannerTask& task)
{
    // A task can stand at most one level below the task before it.
    const std::size_t at = std::size_t(&task - Tasks.data());
    const int limit = at == 0 ? 1 : Tasks[at - 1].level + 1;
    if (task.level < limit)
        ++task.level;
}

void CRcpPlanningApp::OutlineOutdent(RcpPlannerTask& task)
{
    if (task.level > 1)
        --task.level;
}

bool CRcpPlanningApp::Save()
{
    TiXmlDocument doc;
    if (!tav::loadXmlFile(doc, File) || doc.RootElement() == nullptr)
        return false;
    TiXmlElement* project = doc.RootElement();
    TiXmlElement* tasks = project->FirstChildElement("tasks");
    if (tasks == nullptr)
        tasks = project->LinkEndChild(new TiXmlElement("tasks"))->ToElement();
    tasks->Clear();
    // The allocations name the tasks that were replaced.
    if (TiXmlElement* allocations = project->FirstChildElement("allocations"))
        allocations->Clear();
    std::time_t first = 0;
    for (const RcpPlannerTask& t : Tasks)
        if (t.dated && (first == 0 || t.start < first))
            first = t.start;
    if (first == 0)
        first = EnsureScheduleBase();
    project->SetAttribute("project-start", plannerTime(first));
    // stack[k] is the last task written at outline level k; stack[0] the task list.
    std::vector<TiXmlElement*> stack {tasks};
    int id = 0;
    for (const RcpPlannerTask& t : Tasks) {
        const std::size_t level = std::min(stack.size(), std::size_t(std::max(1, t.level)));
        TiXmlNode* made = stack[level - 1]->LinkEndChild(taskElement(t, ++id, first));
        stack.resize(level);
        stack.push_back(made->ToElement());
    }
    return doc.SaveFile();
}

void ExportScheduleItem(CRcpTreeView& view, CRcpTreeItem item, CRcpPlanningApp& project, bool first)
{
    const int level = item.GetImage();
    const int outdent = view.ExportLevel - level;
    view.ExportLevel = level;
    const CRcpTreeNode* node = item.GetNode();
    CRcpScheduleParameters schedule;
    schedule.Database = view.Database;
    const bool stored = node != nullptr && schedule.LoadNode(*node);
    if (node != nullptr && (stored || level < 5)) {
        RcpPlannerTask& task = project.AddTask(node->RE_ID);
        if (stored) {
            task.dated = true;
            task.start = schedule.GetStartTime();
            task.finish = schedule.GetEndTime();
        }
        for (int k = 0; k < outdent; ++k)
            project.OutlineOutdent(task);
        if (first)
            project.OutlineIndent(task);
    }
    bool firstChild = true;
    for (CRcpTreeItem c = item.GetChild(); c; c = c.GetNextSibling()) {
        ExportScheduleItem(view, c, project, firstChild);
        firstChild = false;
    }
}

void ExportSchedule(CRcpTreeView& view, CRcpTreeItem item)
{
    if (!item)
        return;
    CRcpPlanningApp project;
    if (!project.OpenProject(GetJobPathPrefix() + "gantt.planner",
                             GetSystemPathPrefix() + "data/recipes/gantt.planner"))
        return;
    project.ClearTasks();
    view.ExportLevel = 2;
    ExportScheduleItem(view, item, project, false);
    if (!project.Save())
        return;
    const std::string program = plannerProgram();
    if (!program.empty())
        tav::launchProgram({program, project.File}, false);
}

void LoadMSProject()
{
    CRcpPlanningApp project;
    const std::string file = GetJobPathPrefix() + "ProjectExe1.planner";
    if (!project.OpenProject(file, GetSystemPathPrefix() + "data/recipes/gantt.planner"))
        return;
    project.ClearTasks();
    const std::time_t start = EnsureScheduleBase();
    const struct
    {
        const char* name;
        int minutes;
    } tasks[] = {{"Abc", 60}, {"Bcd", 90}, {"bcd", 30}};
    for (const auto& t : tasks) {
        RcpPlannerTask& task = project.AddTask(t.name);
        task.dated = true;
        task.start = start;
        task.finish = start + t.minutes * 60;
    }
    project.OutlineIndent(project.Tasks.back());
    project.Save();
}
