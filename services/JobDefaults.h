// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's defaults at job start: tolerances, model codes, counts, run and window flags and
/// the job's mixing-rule settings, set before the job's input is read (which may overwrite them).
#pragma once

/// Resets the shared simulation state to the defaults a new or incomplete job runs with; the
/// job's mixing-rule settings become the program's standard settings, the first entry of each
/// setting name, each with an empty source.
void deflt();
