// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Vapour-fraction flashes: the temperature (at given pressure) or the pressure (at given
/// temperature) at which a feed splits into a given vapour fraction; bubble and dew points and the
/// latent heats of relief sizing. Internal units: R, psia, lbmol/h, Btu/h; latent heats Btu/lb.
#pragma once

// Owner: the flashes; the compressibility factors of the last phase check. Reset at job shut-down.
extern float zv; ///< vapour compressibility factor of the last phase check
extern float zl; ///< liquid compressibility factor of the last phase check

/// Where a vapour-fraction flash searched within an enthalpy flash came to a temperature below
/// the triple point of its main component (no liquid and vapour of it coexist there: its
/// liquid would be solid, and the state the enthalpy asks holds that solid): the component
/// (0-based), the temperature [R] and pressure [psia] it came to, the triple point [R] and the
/// unit being calculated, with `met` set.
struct FlashBelowTriplePoint
{
    bool met = false;
    int component = -1;
    double T = 0.0, P = 0.0, triple = 0.0;
    int unit = 0;
};
/// The last such flash's since the last enthalpy flash began, cleared by the call (a unit whose
/// outlet flash failed names it once).
FlashBelowTriplePoint takeFlashBelowTriplePoint();
/// Forgets it: each enthalpy flash starts without one.
void forgetFlashBelowTriplePoint();

/// Whether the equation of state may split a liquid of the feed in two where the two-phase
/// flashes keep one (water kept in the cubic equation's liquids, no three-phase option): such a
/// feed may hold a vapour beside both liquids, which the flashes find with the three-phase
/// option set for them alone.
bool liquidsMaySplit(const float* feed);

/// Temperature-unknown flash at vapour fraction vf and pressure P. Status 0 converged, 1 not
/// converged or a compressibility check failed, 2 the two phases are one.
short MDL_vpflash(float* feed,
                  double vf,
                  double P,
                  double Hin,
                  double Tguess,
                  short warm,
                  float* V,
                  float* L,
                  float* Vt,
                  float* Lt,
                  float* T,
                  float* Hv,
                  float* Hl,
                  float* Ht,
                  float* K,
                  float* dH,
                  float* species);
short vpflash(float* feed,
              double vf,
              double P,
              double Hin,
              double Tguess,
              short warm,
              float* V,
              float* L,
              float* Vt,
              float* Lt,
              float* T,
              float* Hv,
              float* Hl,
              float* Ht,
              float* K,
              float* dH,
              float* species);
short old_MDL_vpflash(float* feed,
                      double vf,
                      double P,
                      double Hin,
                      double Tguess,
                      short warm,
                      float* V,
                      float* L,
                      float* Vt,
                      float* Lt,
                      float* T,
                      float* Hv,
                      float* Hl,
                      float* Ht,
                      float* K,
                      float* dH,
                      float* species);

/// Pressure-unknown flash at vapour fraction vf and temperature T. Status 0 or 1.
short vtflash(float* feed,
              double vf,
              double T,
              double Hin,
              double Pguess,
              short warm,
              float* V,
              float* L,
              float* Vt,
              float* Lt,
              float* P,
              float* Hv,
              float* Hl,
              float* Ht,
              float* K,
              float* dH,
              float* species);
short old_vtflash(float* feed,
                  double vf,
                  double T,
                  double Hin,
                  double Pguess,
                  short warm,
                  float* V,
                  float* L,
                  float* Vt,
                  float* Lt,
                  float* P,
                  float* Hv,
                  float* Hl,
                  float* Ht,
                  float* K,
                  float* dH,
                  float* species);

/// Starting K-values and phase compositions of a vapour-fraction flash.
void vpstart(float* z,
             double vf,
             double T,
             double P,
             short warm,
             float* y,
             float* x,
             float* K,
             float* species);

/// Rachford-Rice residual at (T, P) after bringing the K-values up to date; dK the K change.
void vpfrac(float* z,
            double vf,
            double T,
            double P,
            float* y,
            float* x,
            float* K,
            double* F,
            double* dK,
            float* species);

/// The bubble temperature of the feed at P; status (when given) receives the flash's status.
float Get_Bubble_T(float* feed, double P, double Tguess, short* status = nullptr);
float Get_Dew_T(float* feed, double P, double Tguess, short* status);
float Get_Bubble_P(float* feed, double T, double Pguess);
float Get_Dew_P(float* feed, double T, double Pguess, short* status);

/// Latent heat [Btu/lb] at the start of the vaporisation of a liquid at P; mw of the vapour formed.
float GetInstHvap(float* feed, double T, double P, float* mw);
/// Smallest latent heat [Btu/lb] met while the liquid is vaporised at P in ten steps.
float GetMinHvap(float* feed, double T, double P, float* mw);
