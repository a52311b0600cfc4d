// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Start-up and shut-down of the previous generation's job system: the tables of the current
/// work folder, job and case that several libraries hold. Every command that changes the current
/// work folder, job or case runs SystemShutdown, the change, then SystemStartup.
///
/// The job's symbol table, unit profile and tolerances are loaded and freed here; the libraries
/// above this one (the component database, the model tables, the other drawing tables and the
/// loaded flowsheet, the converters of older files, the usage record, the documents) fill their
/// steps when they load; a step that no library filled does nothing.
#pragma once

namespace vq4 {

/// The steps that other libraries fill, in the order they run.
enum class JobSystemStep
{
    // Start-up.
    ShowSplash, ///< the splash window (resource 141) created and painted
    StartUsage, ///< the usage-time record of the job opened
    LoadCOMPDB,
    LoadJobCompArray,
    LoadUopModelTable,
    LoadHModelTable,
    LoadKModelTable,
    ConvertSymbols,
    LoadJobIconTable,
    ConvertIcons,
    LoadJobUnitOpTable,
    LoadJobFGroupTable,
    ConvertFlowSheet,
    DestroySplash,
    // Shut-down.
    CloseAllDocuments,
    EmptyCurSAName,
    Close_Scr_Wndo,
    DestroyTavrinoCalculator,
    DeleteLoadedFSheet,
    DeleteJobPFDTable,
    DeleteJobFGroupTable,
    DeleteJobUnitOpTable,
    DeleteJobIconTable,
    DeleteKModelTable,
    DeleteHModelTable,
    DeleteUopModelTable,
    DeleteJobCompArray,
    DeleteCOMPDB,
    EmptySelComp,
    CloseUsage,
    Count
};

using JobSystemFn = void (*)();

/// Fills a step (null empties it); the function that was there before.
JobSystemFn SetJobSystemStep(JobSystemStep step, JobSystemFn fn);

/// Loads the current job's tables; with showLogo nonzero the splash window is shown while
/// loading unless the setting "ShowLogo" says "No".
void SystemStartup(int showLogo);
/// Closes every open document and frees the tables of the current job.
void SystemShutdown();

} // namespace vq4
