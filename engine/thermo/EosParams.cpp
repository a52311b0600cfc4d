// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's tables of ESD and SAFT parameter records.
#include "engine/thermo/EosParams.h"

ESD_PPD* EsdData[200] = {};
SAFT_PPD* SaftData[200] = {};
