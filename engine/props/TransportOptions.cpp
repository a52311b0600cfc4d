// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's choices of transport-property methods.
#include "engine/props/TransportOptions.h"

#include "engine/jobreset.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"

#include <string>

short gvis_model = 0;
short dean_stiel = 1;
short lthc_model = 0;
short vthc_model = 0;
short vthc_pcorr = 2;
short surf_model = 0;

namespace {

const bool s_resetRegistered = [] {
    tav::registerJobReset([] {
        gvis_model = 0;
        dean_stiel = 1;
        lthc_model = 0;
        vthc_model = 0;
        vthc_pcorr = 2;
        surf_model = 0;
    });
    return true;
}();

} // namespace

bool routedToCapeOpenPackage(CapeOpenPropertySwitch which, const char* what)
{
    if (COPPOption[which] == 0)
        return false;
    tav::reportModelUnavailable(std::string(what) + " of the CAPE-OPEN property package");
    return true;
}
