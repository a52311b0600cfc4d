// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The current study, the study file of the case and the results file of a study.
#include "basekit/FileNames.h"
#include "basekit/NkObArray.h"
#include "basekit/ProductDirs.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/paramstudy4/SAObject.h"
#include "previous/paramstudy4/SensitivityStudy.h"

#include <memory>

namespace vq4 {

namespace {

/// The current study's name: lives as long as the library; the job directories empty it when
/// the job changes, deleting the current study empties it, a rename of it follows it.
std::string& curSAName()
{
    static std::string name;
    return name;
}

/// The job system's shut-down, run whenever the current job changes, forgets the study.
const bool studyNameStepFilled =
    (SetJobSystemStep(JobSystemStep::EmptyCurSAName, &EmptyCurSAName), true);

} // namespace

const std::string& GetCurSAName()
{
    return curSAName();
}

void SetCurSAName(const std::string& name)
{
    curSAName() = name;
}

void EmptyCurSAName()
{
    curSAName().clear();
}

int CurSANameIsEmpty()
{
    return curSAName().empty() ? 1 : 0;
}

std::string GetSADataPath()
{
    return GetJobPathPrefix() + GetCaseCode() + GetSADataExt();
}

void LoadSAObjects(NkObArray& studies)
{
    studies.Empty();
    studies.Load(GetSADataPath());
    // Only studies count: anything else in the file is dropped with it when the file is stored.
    for (int i = studies.GetSize() - 1; i >= 0; --i)
        if (!dynamic_cast<SAObject*>(studies.GetAt(i)))
            studies.DeleteAt(i);
}

int StoreSAObjects(NkObArray& studies)
{
    return studies.Store(GetSADataPath());
}

SAObject* LoadCurSAObject()
{
    NkObArray studies;
    LoadSAObjects(studies);
    for (int i = 0; i < studies.GetSize(); ++i) {
        auto* study = static_cast<SAObject*>(studies.GetAt(i));
        if (study->name == GetCurSAName())
            return new SAObject(*study);
    }
    return nullptr;
}

int StoreSAObject(const SAObject* study)
{
    if (!study)
        return 0;
    NkObArray studies;
    LoadSAObjects(studies);
    bool replaced = false;
    for (int i = 0; i < studies.GetSize() && !replaced; ++i) {
        auto* stored = static_cast<SAObject*>(studies.GetAt(i));
        if (stored->name == study->name) {
            *stored = *study;
            replaced = true;
        }
    }
    if (!replaced)
        studies.Add(new SAObject(*study));
    StoreSAObjects(studies);
    return 1;
}

std::string GetSAResultsBaseName(const SAObject& study)
{
    return study.resultsName.empty() ? GetCaseCode() : study.resultsName;
}

std::string GetSAResultsPath(const SAObject& study)
{
    return GetJobPathPrefix() + GetSAResultsBaseName(study) + GetSAResultsExt();
}

int AppendSAResults(const std::string& path, const NkObject& element)
{
    NkObArray results;
    results.Load(path);
    results.Add(element.Clone());
    return results.Store(path);
}

} // namespace vq4
