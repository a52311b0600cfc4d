// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Hand-overs of flashes to the CAPE-OPEN property package and to the electrolyte flash. Neither is
/// part of this build: a job that needs them gets the model reported as not available, which stops
/// the calculation, and the flash reports failure.
#include "engine/flash/handovers.h"

#include "engine/thermo/ModelAvailability.h"

short CO_tpflash(void*,
                 void*,
                 float*,
                 double,
                 double,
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
    tav::reportModelUnavailable("flash by a CAPE-OPEN property package");
    return 1;
}

short CO_vpflash(void*,
                 void*,
                 float*,
                 double,
                 double,
                 double,
                 double,
                 short,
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
    tav::reportModelUnavailable("flash by a CAPE-OPEN property package");
    return 1;
}

short CO_vtflash(void*,
                 void*,
                 float*,
                 double,
                 double,
                 double,
                 double,
                 short,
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
    tav::reportModelUnavailable("flash by a CAPE-OPEN property package");
    return 1;
}

short CO_hspflash(void*,
                  void*,
                  float*,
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
    tav::reportModelUnavailable("flash by a CAPE-OPEN property package");
    return 1;
}

short CO_hstflash(void*,
                  void*,
                  float*,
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
    tav::reportModelUnavailable("flash by a CAPE-OPEN property package");
    return 1;
}

short E_Flash(short,
              float*,
              double,
              double,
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
              float*,
              float*,
              float*)
{
    tav::reportModelUnavailable("electrolyte flash");
    return 1;
}
