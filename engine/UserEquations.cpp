// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The user correlation equations: not part of this build yet, so a call is reported as an
/// unavailable routine instead of returning a made-up value silently.
#include "engine/UserEquations.h"

#include "engine/thermo/ModelAvailability.h"

#include <string>

double User_Equations(short eq, double, double, double, double, double, double, double)
{
    tav::reportModelUnavailable("user correlation equation " + std::to_string(eq));
    return 0.0;
}
