// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pressure-enthalpy flash as the engine's record services call it.
#pragma once

/// Status of a flash that this build cannot make (the model is reported as not available and no
/// output was written).
inline constexpr short FlashNotAvailable = -1;

/// Pressure-enthalpy flash of the component flows feed at P [psia] with total enthalpy spec [Btu/h]
/// (mode 0), starting at Tstart [degR]. Outputs: vapour and liquid flows V and L, their totals Vt
/// and Lt, the temperature T, the vapour, liquid and total enthalpies Hv, Hl, Ht, the K-values K,
/// the vapour fraction vf; species are the true-species amounts.
/// @return 0 found, 1 not found within the limits, FlashNotAvailable when no flash is available
short MDL_hspflash(float* feed,
                   double P,
                   double spec,
                   short mode,
                   double Tstart,
                   float* V,
                   float* L,
                   float* Vt,
                   float* Lt,
                   float* T,
                   float* Hv,
                   float* Hl,
                   float* Ht,
                   float* K,
                   float* vf,
                   float* species);
