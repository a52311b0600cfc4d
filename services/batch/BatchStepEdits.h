// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Inserting, deleting and copying the operation steps of a batch column (unit type 50): the
/// records of the unit's step file "B" moved one place, and the number of steps (parameter 3)
/// kept in step in the unit record and in the work record `bfig` while it is allocated.
#pragma once

/// Inserts a new step (the created defaults) at position k (cut to the number of steps + 1);
/// the steps from k on move one place up. Nothing for k not above 0.
void Insert_Batch_Step(short unit, short k);
/// Removes step k; the steps after it move one place down. Nothing for k outside 1 to N.
void Delete_Batch_Step(short unit, short k);
/// Copies step `from` onto step `to`; message 3457 and nothing written when either lies outside
/// 1 to the number of steps.
void Copy_Batch_Step(short unit, short from, short to);
