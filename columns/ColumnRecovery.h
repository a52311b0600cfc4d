// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Target recovery of a distillation column that failed with product targets it could not meet:
/// the column is solved again with its two product targets replaced by a reflux ratio and a
/// bottoms rate or boil-up ratio, whose values the SQP optimiser chooses so that the given
/// targets are met as closely as possible; when the optimum meets them, the column is solved
/// once more with its own targets from the optimum's profile.
#pragma once

/// Status of a column whose results are those of the relaxed targets.
inline constexpr short RelaxedTargets = 4366;

/// Runs the recovery for the column of the working set (20: the distillation tower, 21: the
/// simultaneous-correction column; other types are left as they are). Returns 1. The outlets,
/// results and status (unit parameter 0) are those of the last column run: its own targets met
/// (status 0 or a warning), the relaxed targets (status 4366, message 4366), or the column's own
/// failure when even the relaxed runs fail. The given targets are always back in the unit
/// parameters. The optimiser's log goes to the job file "$VQXOPT.TXT".
short column_spec_recovery(short type);
/// The simultaneous-correction column's retry after a failed solve: the same recovery.
inline short spec_retry_solve(short type)
{
    return column_spec_recovery(type);
}
