// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flash drum: all inlets mixed and flashed under one of eleven setting pairs, the vapour
/// and liquid placed on its outlets.
#pragma once

/// State of the mixed inlets after the flash of a flash mode.
struct MixedFlash
{
    float T = 0.0f;   ///< temperature
    float P = 0.0f;   ///< pressure
    float vf = 0.0f;  ///< vapour fraction
    float Ht = 0.0f;  ///< total enthalpy flow
    short status = 0; ///< the flash routine's status (0 in the water dew-point modes)
};

/// In automatic mode (`iauto` 1) carries the flows of a one-in, one-out unit and, in mode 0,
/// the pressure to its outlets; false when inlet 1 is then still not defined.
bool flashAutomaticCopies(int mode);

/// Mixes all inlets of the working set and flashes them by the flash unit's mode (0..10) with
/// the given conditions of parameters 3 and 4: vapour into outlet slot 1, liquid into outlet
/// slot 2, species into the last outlet slot, the duty into parameter 5, the K-values into K
/// (200 values). A condition not given takes the inlets' own, named in the run's warnings as
/// the input of `kind` (the unit's name: "Flash drum") and kept at the record's indices
/// `usedFirst` and `usedFirst + 1` (engine/layouts/FlashParams.h; 0 where the value was given).
/// The outlets' states are left to the caller.
MixedFlash flashMixedInlets(int mode, short start, float* K, const char* kind, int usedFirst);

/// Calculates the flash unit of the working set. Parameter 2 is the mode (0..10, any other value
/// counts as 0), parameters 3 and 4 its given conditions (0 or less: the default of the mode),
/// parameter 5 receives the duty and parameters 50 on the K-values. start is handed to the
/// vapour-fraction flashes. Returns the status of the flash routine (0 in the water dew-point
/// modes and when nothing is calculated).
short flash(short start);

/// Whose parameters the set values 3 and 4 of the next flash() calls came from, for the run's
/// notes of a value not given: another unit that flashes as a drum (the dynamic vessel) names
/// its own kind and parameter numbers. The kind null names the flash drum's own again.
void setFlashNoteSource(const char* kind, int from3, int from4);
