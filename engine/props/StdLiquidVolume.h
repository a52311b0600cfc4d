// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Standard liquid volumes (barrels per day of liquid at 60 F) of components and of component
/// flow vectors; callers that want ft3/h multiply by bpiConv.
#pragma once

/// Barrels per day per lbmol/h of component i (position from 0): MW x 0.068472345 / SG, or the
/// corresponding-states estimate when the record has no specific gravity.
float bpi(short i);

/// Standard liquid volume of the nc component flows: stores the plain sum of bpi(i) x flows(i) in
/// *vol and returns the volume in barrels per day.
float bpsd(float* flows, float* vol);
