// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's exported flashes: each passes its arguments unchanged to the engine's
/// flash routine under the previous engine's rules and returns the routine's status; the
/// liquid-liquid-vapour variants also return the two liquids of a liquid-liquid split.
#pragma once

namespace vq4 {

unsigned TPFlash(float* const feed,
                 double hin,
                 double t,
                 double p,
                 float* const vap,
                 float* const liq,
                 float* vflow,
                 float* lflow,
                 float* hv,
                 float* hl,
                 float* htot,
                 float* vfrac,
                 float* const k,
                 float* dh,
                 float* const species);
unsigned MDL_TPFlash(float* const feed,
                     double hin,
                     double t,
                     double p,
                     float* const vap,
                     float* const liq,
                     float* vflow,
                     float* lflow,
                     float* hv,
                     float* hl,
                     float* htot,
                     float* vfrac,
                     float* const k,
                     float* dh,
                     float* const species);
/// The same with the second liquid's flows in liq2; liq then holds the first liquid's.
unsigned LLVTPFlash(float* const feed,
                    double hin,
                    double t,
                    double p,
                    float* const vap,
                    float* const liq,
                    float* const liq2,
                    float* vflow,
                    float* lflow,
                    float* hv,
                    float* hl,
                    float* htot,
                    float* vfrac,
                    float* const k,
                    float* dh,
                    float* const species);

/// Enthalpy (mode 0) or entropy flash at pressure p; t holds the start and receives the result.
unsigned HSPFlash(float* const feed,
                  double p,
                  double spec,
                  short mode,
                  double tstart,
                  float* const vap,
                  float* const liq,
                  float* vflow,
                  float* lflow,
                  float* t,
                  float* hv,
                  float* hl,
                  float* htot,
                  float* const k,
                  float* vfrac,
                  float* const species);
unsigned MDL_HSPFlash(float* const feed,
                      double p,
                      double spec,
                      short mode,
                      double tstart,
                      float* const vap,
                      float* const liq,
                      float* vflow,
                      float* lflow,
                      float* t,
                      float* hv,
                      float* hl,
                      float* htot,
                      float* const k,
                      float* vfrac,
                      float* const species);

/// Flash at vapour fraction vf and pressure p; t receives the temperature.
unsigned VPFlash(float* const feed,
                 double vf,
                 double p,
                 double hin,
                 double tguess,
                 short warm,
                 float* const vap,
                 float* const liq,
                 float* vflow,
                 float* lflow,
                 float* t,
                 float* hv,
                 float* hl,
                 float* htot,
                 float* const k,
                 float* dh,
                 float* const species);
unsigned MDL_VPFlash(float* const feed,
                     double vf,
                     double p,
                     double hin,
                     double tguess,
                     short warm,
                     float* const vap,
                     float* const liq,
                     float* vflow,
                     float* lflow,
                     float* t,
                     float* hv,
                     float* hl,
                     float* htot,
                     float* const k,
                     float* dh,
                     float* const species);
/// Flash at vapour fraction vf and temperature t; p receives the pressure.
unsigned VTFlash(float* const feed,
                 double vf,
                 double t,
                 double hin,
                 double pguess,
                 short warm,
                 float* const vap,
                 float* const liq,
                 float* vflow,
                 float* lflow,
                 float* p,
                 float* hv,
                 float* hl,
                 float* htot,
                 float* const k,
                 float* dh,
                 float* const species);

/// Hands the option words that the flash and property routines read to them.
void passEngineOptions();
/// Copies the two liquids of the last liquid-liquid split into liq and liq2 (the engine's
/// component count of each); without a split liq keeps the routine's liquid and liq2 is empty.
void copyLiquids(float* liq, float* liq2);

/// Hands the engine's component list and option words to the flash and property routines and
/// builds their component data (the engine's component database load).
void loadComponentData();

} // namespace vq4
