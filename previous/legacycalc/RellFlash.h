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

/// Enthalpy (mode 0) or entropy flash at temperature t; p holds the start and receives the
/// pressure found.
unsigned HSTFlash(float* const feed,
                  double t,
                  double spec,
                  short mode,
                  double pstart,
                  float* const vap,
                  float* const liq,
                  float* vflow,
                  float* lflow,
                  float* p,
                  float* hv,
                  float* hl,
                  float* htot,
                  float* const k,
                  float* vfrac,
                  float* const species);
/// The same with the second liquid's flows in liq2; liq then holds the first liquid's.
unsigned LLVHSTFlash(float* const feed,
                     double t,
                     double spec,
                     short mode,
                     double pstart,
                     float* const vap,
                     float* const liq,
                     float* const liq2,
                     float* vflow,
                     float* lflow,
                     float* p,
                     float* hv,
                     float* hl,
                     float* htot,
                     float* const k,
                     float* vfrac,
                     float* const species);

/// Water dew point of the feed: mode 0 the temperature at pressure a1 from the temperature a2,
/// any other mode the pressure at temperature a1 from the pressure a2; t and p receive the dew
/// point, the other outputs are those of the temperature-pressure flash there.
unsigned DewPoint(float* const feed,
                  double x,
                  unsigned mode,
                  double a1,
                  double a2,
                  float* const vap,
                  float* const liq,
                  float* vflow,
                  float* lflow,
                  float* hv,
                  float* hl,
                  float* htot,
                  float* vfrac,
                  float* t,
                  float* p,
                  float* const k,
                  float* dh,
                  float* const species);

/// The temperature at which the holdup at pressure p fills the vessel (ft3).
unsigned VolPFlash(float* const feed,
                   double p,
                   double vessel,
                   short vfsearch,
                   double tguess,
                   double tol,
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
/// The pressure at which the holdup at temperature t fills the vessel.
unsigned VolTFlash(float* const feed,
                   double t,
                   double vessel,
                   short vfsearch,
                   double pguess,
                   double tol,
                   float* const vap,
                   float* const liq,
                   float* vflow,
                   float* lflow,
                   float* p,
                   float* hv,
                   float* hl,
                   float* htot,
                   float* const k,
                   float* vfrac,
                   float* const species);
/// The temperature (HVolFlash) or pressure (HVolFlashP) at which the holdup in the vessel has
/// the enthalpy hspec; t and p carry the estimates in and the result out.
unsigned HVolFlash(float* const feed,
                   double vessel,
                   double hspec,
                   double tguess,
                   double pguess,
                   double tol,
                   short vfsearch,
                   float* const vap,
                   float* const liq,
                   float* vflow,
                   float* lflow,
                   float* hv,
                   float* hl,
                   float* t,
                   float* p,
                   float* vfrac,
                   float* const k,
                   short* stop,
                   float* const species,
                   double pcap);
unsigned HVolFlashP(float* const feed,
                    double vessel,
                    double hspec,
                    double tguess,
                    double pguess,
                    double tol,
                    short vfsearch,
                    float* const vap,
                    float* const liq,
                    float* vflow,
                    float* lflow,
                    float* hv,
                    float* hl,
                    float* t,
                    float* p,
                    float* vfrac,
                    float* const k,
                    short* stop,
                    float* const species,
                    double pcap);
/// The temperature (VolPGetT, at pressure x) or pressure (VolPGetP, at temperature x) at which the
/// feed, all in the phase, fills the vessel, searched from start.
void VolPGetT(float* feed, double x, short phase, double vessel, double start, float* out);
void VolPGetP(float* feed, double x, short phase, double vessel, double start, float* out);
/// Volume of the phases at (t, p) and its relative error against the vessel.
void VError(float* vap, float* liq, double t, double p, double vessel, float* volume, float* err);
/// Volume of the liquid at (t, p).
void xLiqVol(float* liq, double t, double p, float* volume);
/// Final bookkeeping of a flashed unit's n outlets in the outlet slots.
void EndFlash(short n, double t, double p, double vfrac, double h);

/// Hands the option words that the flash and property routines read to them.
void passEngineOptions();
/// Copies the two liquids of the last liquid-liquid split into liq and liq2 (the engine's
/// component count of each); without a split liq keeps the routine's liquid and liq2 is empty.
void copyLiquids(float* liq, float* liq2);

/// Hands the engine's component list and option words to the flash and property routines and
/// builds their component data (the engine's component database load).
void loadComponentData();

} // namespace vq4
