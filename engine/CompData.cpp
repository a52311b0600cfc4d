// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Definitions of the engine's component and species counts.
#include "engine/CompData.h"

short nc = 0;
short nspecies = 0;
