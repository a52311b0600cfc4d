// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Lines of constant vapour fraction of a mixture traced by continuation with the job's cubic
/// equation of state in double precision: the unknowns are ln K of every component, ln T and
/// ln P; each point is solved by Newton's method on the equality of the fugacities, the material
/// balance and one unknown held at a set value, and the next point is predicted from the
/// sensitivity of the unknowns to that value. The unknown held is the one that changes fastest
/// along the line, so that the steps pass the cricondenbar, the cricondentherm and, on a ln K,
/// the critical point, where the line of vapour fraction beta goes on as the line of 1 - beta
/// (Michelsen, Fluid Phase Equilib. 4 (1980) 1; Michelsen and Mollerup, Thermodynamic Models,
/// chapter 12). Internal units: R, psia.
#pragma once

#include <functional>
#include <vector>

namespace tav::phase {

/// One point of a traced line: temperature, pressure and the compressibility factors of its
/// vapour-like and liquid-like phase.
struct EnvelopePoint
{
    double T = 0.0;
    double P = 0.0;
    double Zv = 0.0;
    double Zl = 0.0;
};

/// A traced line. `before` holds the points on the side where it starts (the bubble side of the
/// bubble line), `after` those past the critical point (for the bubble line the dew curve, in the
/// order traced, from the critical point down to the starting pressure).
struct EnvelopeLine
{
    std::vector<EnvelopePoint> before, after;
    bool critical = false; ///< the line passed (or, for a quality line, reached) the critical point
    double Tc = 0.0, Pc = 0.0;
    bool closed = false;  ///< the line ended where it should (see traceEnvelopeLine)
    bool stopped = false; ///< the user stopped it
    /// the line ended rising past 1e5 psia: under the model its pressure has no bound there
    bool unbounded = false;
    EnvelopePoint last; ///< the last point solved, where a line that did not close ends
};

/// Whether the job's K-value model is a cubic equation that the tracing evaluates.
bool envelopeTraceAvailable();

/// Traces the line of vapour fraction beta (0 bubble, 1 dew, else a quality line) of the
/// normalised feed z (nc values) from the starting pressure P0 (or, when T0 is above 0, from the
/// temperature T0) upward. A bubble or dew line goes through the critical point and ends when
/// its pressure falls below its starting pressure again (closed); a quality line ends at the
/// critical point (closed). stop is asked after every point; true ends the tracing (stopped).
/// followRoots: each phase keeps to its own branch of the cubic's roots, the one nearer its
/// compressibility factor at the last point, rather than taking the root of lower Gibbs energy
/// (the lines of asymmetric mixtures, along which a phase may be metastable).
EnvelopeLine traceEnvelopeLine(const float* z,
                               double beta,
                               double P0,
                               double T0,
                               const std::function<bool()>& stop,
                               bool followRoots = false);

} // namespace tav::phase
