// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Verification of flash answers with the cubic equation of state in double precision: the
/// tangent-plane stability test (Michelsen, Fluid Phase Equilib. 9 (1982) 1), the split converged
/// on the equality of the fugacities themselves, and phase boundaries (bubble and dew points) that
/// are solved, checked for a non-trivial incipient phase and a feed stable at the boundary, and,
/// when that fails, found again from a scan with the temperature-pressure flash. The flashes call
/// it after their own iterations, so that a converged status means a verified answer.
/// Internal units: R, psia.
#pragma once

namespace tav::flash {

/// Whether the job's K-value model allows the verification (see cubicCheckAvailable).
bool checkAvailable();

enum class TpCheck
{
    Single, ///< the feed is one stable phase
    Split,  ///< two phases of equal fugacities, Gibbs energy below the feed's
    Failed  ///< neither could be established
};

/// Verifies or corrects the temperature-pressure flash of the normalised feed z. v, x, y and K hold
/// the flash's estimate on entry; on Split they hold the verified split (K = y / x).
TpCheck checkTp(const float* z, double T, double P, double& v, float* x, float* y, float* K);

/// Finds the temperature (pressureUnknown false; fixed is P) or the pressure (pressureUnknown true;
/// fixed is T) at which the normalised feed z has the vapour fraction vf. X is the flash's own
/// answer on entry (trusted as a start only when converged is true) and the verified answer on
/// success; x, y and K receive the phase compositions and K-values there. Returns false when no
/// verified point was found.
bool checkBoundary(const float* z,
                   double vf,
                   bool pressureUnknown,
                   double fixed,
                   double& X,
                   bool converged,
                   float* x,
                   float* y,
                   float* K);

} // namespace tav::flash
