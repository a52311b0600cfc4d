// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Liquid-liquid K-values of the three-phase option and the split of a liquid into its two
/// liquid phases.
#pragma once

/// Vapour-liquid-liquid K-values of the three-phase option for vapour y over liquid x at T [R]
/// and P [psia]; aux is passed through. Not part of this build yet: reported, K set to 1.
void llvkv(float* y, float* x, double T, double P, float* K, float* aux);

/// Splits the nc-component feed [lbmol] into two liquid phases at T and P: the light liquid into
/// liquid1, the heavy one into liquid2; a feed below 1e-8 in total gives two empty phases. Not
/// part of this build yet: reported (the run stops), the whole feed given as the light liquid.
void Split_Two_Liqs(float* feed,
                    double T,
                    double P,
                    double X,
                    float* liquid1,
                    float* liquid2,
                    float* out3,
                    float* out4);
