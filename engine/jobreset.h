// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The complete reset of the engine's shared state at job shut-down: every owner of engine globals
/// registers a reset function, and one call empties all of them, so a new job (or a test) starts
/// from the state of a freshly loaded library.
#pragma once

namespace tav {

/// A function that returns one owner's globals to their load-time state.
using JobResetFunction = void (*)();

/// Registers a reset function (once per owner; repeated registrations of the same function are
/// ignored). Reset functions run in the order of registration.
void registerJobReset(JobResetFunction reset);

/// Frees every record table, copy and working buffer of the engine and sets the engine's job
/// globals back to their load-time values. Writes no file: flushing is the caller's business.
void resetEngineJob();

} // namespace tav
