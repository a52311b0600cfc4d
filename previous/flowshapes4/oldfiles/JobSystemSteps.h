// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet object model's steps of the job-system start-up and shut-down.
#pragma once

namespace vq4 {

/// Gives the job system its steps of the flowsheet object model: the unit-operation model table,
/// the icon, unit-operation, flow-group and process-flow-diagram tables, the loaded flowsheet,
/// and the converters of older files in their places between the loaders. The programs call it
/// at start-up; safe to call any number of times.
void InstallFlowJobSystemSteps();

} // namespace vq4
