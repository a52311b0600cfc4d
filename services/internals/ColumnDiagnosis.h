// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Diagnosis of a failed column (crude column, inside-out tower, simultaneous-correction column,
/// extractor, batch column) from its last profile and its input: missing initial estimates,
/// product targets of kinds the column does not accept, trays without vapour or liquid, a
/// possible second liquid phase, near-critical trays and a few input values checked against fixed
/// limits.
#pragma once

namespace tav {

/// The findings of a diagnosis, one 16-bit flag each.
enum DiagnosisFinding
{
    MissingEstimates = 0, ///< an initial estimate is not above 0
    TargetKind = 1,       ///< 1 top, 2 bottom, 3 both not accepted
    DryTrays = 2,         ///< 1 a tray without vapour, 2 without liquid, 3 both
    ChemistryValue = 3,   ///< chemistry model: 1 the checked value above 0.95, 2 otherwise
    SecondLiquid = 4,     ///< a liquid may split in two phases
    ScdsCondenser = 5,    ///< simultaneous-correction column parameter 8 above 1
    NearCritical = 6,     ///< a tray liquid near its pseudo-critical pressure
    LimitValue = 7,       ///< the value checked against 300 exceeds it
    ChemistryColumn = 8,  ///< a column kind that runs with a chemistry model
    ExtractorOption = 9,  ///< extractor parameter 23 equal to 0
    NothingFound = 19,
    FindingCount = 20,
};

} // namespace tav

/// The Tools menu command: picks one column, a batch column's operation step, and prints the
/// diagnosis in a report of its own.
void DoColmDiagnosis();

/// Prints the diagnosis of column `id` (a batch column's operation step `step`) into the open
/// report and fills `findings` (20 flags, zeroed first).
void ColmDiagnosis(short id, short step, short* findings);
