// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Start and shut-down of the engine for one job, and process snapshots of the job's files.
#pragma once

/// Allocates the current stream, unit and species records and loads the job's record files.
void talk_startup();

/// Flushes the job's record files and returns the engine to a clean state: every record table,
/// copy and working buffer is freed and the engine's job globals are reset. Deletes the last
/// quick-view report file of the job.
void talk_shutdown();

/// Frees the memory copy of the records when a job is cleared.
void ClearJobName();

/// Copies the job's files to a snapshot base path, writes base + ".SNC" holding the job code and
/// lists the base path in the job's ".SNX".
void TakeProcessSnapShot(const char* base);

/// Copies a snapshot's files back over the job's and reloads the record files.
void LoadProcessSnapShot(const char* base);
