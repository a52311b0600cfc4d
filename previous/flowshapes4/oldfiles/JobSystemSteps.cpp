// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet object model's steps of the job-system start-up and shut-down, filled by the
/// library's start-up install: the unit-operation model table, the icon, unit-operation, flow-group
/// and process-flow-diagram tables, the loaded flowsheet, and the converters of older files in
/// their places between the loaders.
#include "previous/flowshapes4/oldfiles/JobSystemSteps.h"

#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/oldfiles/FlowSheetConverter.h"
#include "previous/flowshapes4/oldfiles/OldLibraries.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/unitopbase4/UnitOpDLL.h"

namespace vq4 {

void InstallFlowJobSystemSteps()
{
    using S = JobSystemStep;
    SetJobSystemStep(S::LoadUopModelTable, LoadUopModelTable);
    SetJobSystemStep(S::ConvertSymbols, ConvertSymbols);
    SetJobSystemStep(S::LoadJobIconTable, LoadJobIconTable);
    SetJobSystemStep(S::ConvertIcons, ConvertIcons);
    SetJobSystemStep(S::LoadJobUnitOpTable, LoadJobUnitOpTable);
    SetJobSystemStep(S::LoadJobFGroupTable, LoadJobFGroupTable);
    SetJobSystemStep(S::ConvertFlowSheet, ConvertFlowSheet);
    SetJobSystemStep(S::DeleteLoadedFSheet, DeleteLoadedFSheet);
    SetJobSystemStep(S::DeleteJobPFDTable, DeleteJobPFDTable);
    SetJobSystemStep(S::DeleteJobFGroupTable, DeleteJobFGroupTable);
    SetJobSystemStep(S::DeleteJobUnitOpTable, DeleteJobUnitOpTable);
    SetJobSystemStep(S::DeleteJobIconTable, DeleteJobIconTable);
    SetJobSystemStep(S::DeleteUopModelTable, DeleteUopModelTable);
}

} // namespace vq4
