// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The converters' steps of the job-system start-up, filled when this library loads.
#include "previous/flowshapes4/oldfiles/FlowSheetConverter.h"
#include "previous/flowshapes4/oldfiles/OldLibraries.h"
#include "previous/jobdirs4/JobSystem.h"

namespace vq4 {

namespace {

const bool s_filled = [] {
    SetJobSystemStep(JobSystemStep::ConvertSymbols, ConvertSymbols);
    SetJobSystemStep(JobSystemStep::ConvertIcons, ConvertIcons);
    SetJobSystemStep(JobSystemStep::ConvertFlowSheet, ConvertFlowSheet);
    return true;
}();

} // namespace

} // namespace vq4
