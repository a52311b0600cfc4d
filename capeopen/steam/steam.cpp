// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The entry functions of the steam-table library: each clears the error state and the volume
/// cache, converts the temperature from R to F and calls the property evaluator or the
/// saturation line.
#include "capeopen/steam/steam.h"

#include "capeopen/steam/steam1.h"

using namespace tav::steam;

namespace {

double property(double p, double t, double x, int prop)
{
    clearState();
    return shvptx(p, t - 459.67, x, prop);
}

} // namespace

extern "C" {

void ASME_HSteam(double p, double t, double* h)
{
    *h = property(p, t, 100.0, Enthalpy);
}

void ASME_HWater(double p, double t, double* h)
{
    *h = property(p, t, 0.0, Enthalpy);
}

void ASME_SSteam(double p, double t, double* s)
{
    *s = property(p, t, 100.0, Entropy);
}

void ASME_SWater(double p, double t, double* s)
{
    *s = property(p, t, 0.0, Entropy);
}

double ASME_H2OVP(double t)
{
    clearState();
    return psl(t - 459.67, nullptr);
}

int ASME_ErrorCode()
{
    return state().error;
}

const char* ASME_ErrorText()
{
    return state().text.c_str();
}
}
