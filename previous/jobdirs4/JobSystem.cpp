// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job system's start-up and shut-down protocol.
#include "previous/jobdirs4/JobSystem.h"

#include "basekit/JobConfig.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/SystemInfo4.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/unitkit4/EUProfile4.h"

#include <array>

namespace vq4 {

namespace {

std::array<JobSystemFn, static_cast<std::size_t>(JobSystemStep::Count)>& steps()
{
    static std::array<JobSystemFn, static_cast<std::size_t>(JobSystemStep::Count)> table {};
    return table;
}

void run(JobSystemStep step)
{
    if (const JobSystemFn fn = steps()[static_cast<std::size_t>(step)])
        fn();
}

} // namespace

JobSystemFn SetJobSystemStep(JobSystemStep step, JobSystemFn fn)
{
    JobSystemFn& slot = steps()[static_cast<std::size_t>(step)];
    const JobSystemFn before = slot;
    slot = fn;
    return before;
}

void SystemStartup(int showLogo)
{
    const bool splash = showLogo != 0 && !GetSysNo("ShowLogo");
    if (splash)
        run(JobSystemStep::ShowSplash);
    ResetJobCFGValues();
    CheckPentium();
    InitFPU();
    // What the start-up reads of the job's settings (its case, the component database's model
    // names) is read from the job's own settings, those of this generation: opening an old job
    // leaves no settings file of another generation in it.
    const tav::JobSettingsScope scope(GetVQ4JobSettings());
    run(JobSystemStep::StartUsage);
    run(JobSystemStep::LoadCOMPDB);
    LoadJobEUProfile();
    run(JobSystemStep::LoadJobCompArray);
    run(JobSystemStep::LoadUopModelTable);
    run(JobSystemStep::LoadHModelTable);
    run(JobSystemStep::LoadKModelTable);
    run(JobSystemStep::ConvertSymbols);
    LoadJobSymbolTable();
    run(JobSystemStep::LoadJobIconTable);
    run(JobSystemStep::ConvertIcons);
    run(JobSystemStep::LoadJobUnitOpTable);
    run(JobSystemStep::LoadJobFGroupTable);
    run(JobSystemStep::ConvertFlowSheet);
    if (splash)
        run(JobSystemStep::DestroySplash);
}

void SystemShutdown()
{
    run(JobSystemStep::CloseAllDocuments);
    run(JobSystemStep::EmptyCurSAName);
    run(JobSystemStep::Close_Scr_Wndo);
    run(JobSystemStep::DestroyTavrinoCalculator);
    DeleteJobTolerances();
    run(JobSystemStep::DeleteLoadedFSheet);
    run(JobSystemStep::DeleteJobPFDTable);
    run(JobSystemStep::DeleteJobFGroupTable);
    run(JobSystemStep::DeleteJobUnitOpTable);
    run(JobSystemStep::DeleteJobIconTable);
    DeleteJobSymbolTable();
    run(JobSystemStep::DeleteKModelTable);
    run(JobSystemStep::DeleteHModelTable);
    run(JobSystemStep::DeleteUopModelTable);
    run(JobSystemStep::DeleteJobCompArray);
    DeleteJobEUProfile();
    run(JobSystemStep::DeleteCOMPDB);
    run(JobSystemStep::EmptySelComp);
    run(JobSystemStep::CloseUsage);
    ResetFPU();
}

} // namespace vq4
