// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pressure-enthalpy flash entry while the flash algorithms are not part of the build: it
/// reports the flash as not available instead of making up a state. Defined weak, so that the
/// flash library's own entry takes its place at link time.
#include "engine/flash/EnthalpyFlash.h"

#include "engine/thermo/ModelAvailability.h"

__attribute__((weak)) short MDL_hspflash(float*,
                                         double,
                                         double,
                                         short,
                                         double,
                                         float*,
                                         float*,
                                         float*,
                                         float*,
                                         float*,
                                         float*,
                                         float*,
                                         float*,
                                         float*,
                                         float*,
                                         float*)
{
    tav::reportModelUnavailable("Pressure-enthalpy flash (MDL_hspflash)");
    return FlashNotAvailable;
}
