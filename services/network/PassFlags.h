// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Flags of the unit being calculated that the run control, the network services and the unit
/// operations share.
#pragma once

// Owner: the run control, which clears them around each unit calculation; a unit sets
// species_calculated when it has written its outlets' species itself and SkipCopyPSD when it has
// written their size distributions. Reset at job shut-down.
extern short SkipCopyPSD;        ///< the unit's outlet distributions are its own
extern short species_calculated; ///< the unit's outlet species are its own
extern short eqp_type;           ///< type of the unit being calculated, 0 outside a calculation
extern short batch_colm; ///< a batch column is being calculated (owner: component management)
extern short klp;        ///< current recycle iteration from 1, 0 outside a loop
