// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's electrolyte flash: its entry `E_Flash`, which prepares the working state
/// of the flash (feed, absent species, species estimates, the all-liquid case and the starting
/// temperature, pressure and split) and its solver driver `E_Flashx`, which packs the unknown
/// vector with its bounds and step scales and runs the Broyden solver on the residual functions
/// `Elec_Flash_Funv` (Pitzer activities) or `Elec_FNRTL_Funv` (electrolyte NRTL). An answer is
/// used only when the engine's independent check of an electrolyte split holds (balances,
/// reactions, phase equilibria, the mode's condition); otherwise, and for the cases this driver
/// does not solve (true-species streams, the aqueous dew point of mode 7), the flash is the
/// engine's own electrolyte flash. Internal units: R, psia, lbmol/h, Btu/h.
#pragma once

#include <vector>

namespace vq4 {

/// The electrolyte flash by mode (the arguments of the engine's electrolyte flash): 1 vapour
/// fraction a at pressure b, starting at *T; 2 temperature a and pressure b; 4 vapour fraction a
/// at temperature b, starting at *P; 5 enthalpy Hin at pressure a, starting temperature b; 6
/// entropy Hin at pressure a, starting temperature b; 7 the aqueous dew point at pressure b. The
/// feed is not changed; species receives the liquid's true species. 0 only when the split holds
/// its checks; 1 failed.
short E_Flash(short mode,
              float* feed,
              double Hin,
              double a,
              double b,
              float* T,
              float* P,
              float* V,
              float* L,
              float* Vt,
              float* Lt,
              float* Hv,
              float* Hl,
              float* Ht,
              float* vf,
              float* K,
              float* dH,
              float* species);

/// The simultaneous solve of the electrolyte flash from the working state that E_Flash left:
/// the same arguments, *T and *P holding the start of the temperature and pressure, V and L the
/// starting split, species the starting species. Sets the flash's mode and targets, packs the
/// unknowns and runs the Broyden solver on the mode's residual function; on convergence writes
/// the products (the engine's product-stream routine) and posts the species' activities. 0
/// converged, 1 not.
short E_Flashx(short mode,
               float* feed,
               double Hin,
               double a,
               double b,
               float* T,
               float* P,
               float* V,
               float* L,
               float* Vt,
               float* Lt,
               float* Hv,
               float* Hl,
               float* Ht,
               float* vf,
               float* K,
               float* dH,
               float* species);

/// The unknowns of the last solve whose answer E_Flash returned (empty when its last answer did
/// not come from the simultaneous solve).
const std::vector<double>& eflash_solution();

} // namespace vq4
