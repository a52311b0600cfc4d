// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stored results of a batch column (unit type 50) shown and printed: step by step the
/// charge, the accumulators, the pot and the side draws as stream tables, the history of every
/// step (its recorded streams between the step values of each recording time) and the stage
/// holdups each step leaves. Each result is printed as a temporary stream record (ids from the
/// job's largest stream id + 100) whose name is cleared after printing.
#pragma once

/// Every step of the column: message 1800, then `View_Batch_Step` of each step. The print
/// options are the stream printer's composition basis, mark and mass flag.
void View_Batch_Column(short unit, short basis, short mark, short massFlag);
/// One step's charge, accumulators, pot and side draws (the records in `boper`, `accum`,
/// `acside`; `sides` side draws).
void View_Batch_Step(short step, short basis, short mark, short massFlag, int sides);
/// The history of every step, one stream table per recording time.
void Print_Batch_History(short unit, short basis, short mark, short massFlag);
/// The component holdups of every stage of every step from the step's stage profile.
void Print_Batch_Holdups(short unit);
/// Reads each stream record back and clears its name.
void Clear_Temp_Streams(short count, const short* ids);
/// The operation steps of batch column `unit` in the equipment results: message 1798, then the
/// step table (50 steps a block into a workbook, 4 otherwise). Nothing for another unit type.
void Print_Batch_Operation(short unit);
/// The table of the column's operation steps, one column a step and `perBlock` steps a block:
/// the rows of the step form's labels, the end pressure and fixed stage temperature rows and,
/// for a column with side draws or side heaters, the rows of each side draw.
void Print_Batch_Steps(short unit, short perBlock);
