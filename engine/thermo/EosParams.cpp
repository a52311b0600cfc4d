// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's tables of ESD, SAFT and SPEAD parameter records.
#include "engine/thermo/EosParams.h"

ESD_PPD* EsdData[200] = {};
SAFT_PPD* SaftData[200] = {};
SPEAD_PPD* SpeadData[200] = {};
