// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Definitions of the engine's component tables.
#include "engine/CompData.h"

short nc = 0;
short nspecies = 0;
CP_RECORD* cmp[MaxComponents] = {};
