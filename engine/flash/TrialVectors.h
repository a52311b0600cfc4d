// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The per-component arithmetic of the stability test's trial iterations, four components at a
/// time with 256-bit vectors where the processor has them and the same bits without them: the
/// exponential of an array, the mole numbers and shares of a trial and the sums of its step.
#pragma once

namespace tav::flash {

/// out[i] = exp(x[i]) for i < n, within about one unit in the last place of the exact value
/// (range reduction by ln 2 in two parts, a polynomial of degree 13 and the exponent's bits).
/// Arguments beyond +-708 (overflow, underflow to subnormal numbers or zero) and undefined ones
/// are left to std::exp. out may be x.
void expArray(int n, const double* x, double* out);

/// The mole numbers W = exp(ln W) of a trial of feed z (0 for a component absent from z) and
/// their sum, added in component order.
double trialMoleNumbers(int n, const double* z, const double* lnW, double* W);

/// The shares w = W / sw of the mole numbers W, sw their sum.
void trialShares(int n, const double* W, double sw, double* w);

/// The sums of one substitution step of a trial at shares w (mole numbers W, ln W) with the
/// fugacity coefficients lnphi, over the components present in the feed z (ln z in lz, its
/// tangent plane ln z + ln phi(z) in dz), each added in component order.
struct TrialStep
{
    double lead = 0.0; ///< sum w (ln W + ln phi(w) - d) over w > 0
    double beta = 0.0; ///< sum (W - z)(ln W - ln z)
    double r = 0.0;    ///< sum (ln W' - ln z)^2 of the new ln W'
    double dmax = 0.0; ///< the largest |ln W' - ln W|
};

/// The step itself: ln W' = dz - ln phi replaces ln W and delta = ln W' - ln W for the components
/// present; delta = 0 and ln W unchanged for the others.
TrialStep trialStep(int n,
                    const double* z,
                    const double* lz,
                    const double* dz,
                    const double* W,
                    const double* w,
                    const double* lnphi,
                    double* lnW,
                    double* delta);

} // namespace tav::flash
