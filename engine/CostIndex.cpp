// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's cost-index table pointer.
#include "engine/CostIndex.h"

unsigned char* cindex = nullptr;
