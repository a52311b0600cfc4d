// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's flash and solver settings.
#include "engine/flash/FlashSettings.h"

#include "engine/jobreset.h"

float flash_tol = 1e-5f;
float xdamp = 1.0f;
float ttol = 0.001f;
float htol = 0.001f;
float vtol = 0.001f;
float ptol = 0.001f;
float ftol = 0.001f;
short debug_key = 0;

void ResetFlashSettings()
{
    flash_tol = 1e-5f;
    xdamp = 1.0f;
    ttol = 0.001f;
    htol = 0.001f;
    vtol = 0.001f;
    ptol = 0.001f;
    ftol = 0.001f;
    debug_key = 0;
}

namespace {
// The job shut-down returns these values to their defaults.
const bool s_ResetFlashSettingsRegistered = (tav::registerJobReset(&ResetFlashSettings), true);
} // namespace
