// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input of the crude column (unit type 12): its own record `CRUDE_IN` in the unit's file
/// "C" (column, condenser, reboiler, side strippers, pumparounds, side exchangers, side products,
/// stage targets, convergence data, initial estimates) edited section by section, the
/// estimates written to the unit's file "E", and the input printout of the report.
#pragma once

#include "engine/records.h"

/// Prints the crude column input of unit `id` into the open report; nothing for other types.
void print_crude_input(short unused, short id);
