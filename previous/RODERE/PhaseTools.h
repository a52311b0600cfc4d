// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The phase tools of a stream by the job's cubic equation of state: the traced bubble and dew
/// curves of its composition, and the phase state at its stored conditions written to the
/// warning log.
#pragma once

#include "basekit/NkObject.h"

#include <vector>

class NkVector;

namespace vq4 {

class EOSMixture;

/// A point of an envelope (K, bar); bubble points order by temperature, dew points by pressure.
class EnvelopePoint : public NkObject
{
public:
    EnvelopePoint(double temperature, double pressure, bool dew)
        : T(temperature)
        , P(pressure)
        , m_dew(dew)
    {}
    int Compare(const NkObject* other) const override;

    double T;
    double P;

private:
    bool m_dew;
};

/// Each traced curve stops at this many points.
inline constexpr int MaxEnvelopePoints = 1000;

/// The bubble curve from T1 and the dew curve from T2 (0: a fifth of the way from T1 to the
/// bubble curve's end) of the feed z up to the pseudo-critical point (Tcm, Pcm); the bubble
/// curve sorted by temperature, the dew curve in the order found, ending at the bubble curve's
/// end point.
void TracePhaseEnvelope(const EOSMixture& mixture,
                        const NkVector& z,
                        double T1,
                        double T2,
                        double Tcm,
                        double Pcm,
                        std::vector<EnvelopePoint>& bubble,
                        std::vector<EnvelopePoint>& dew);

/// Why a stream cannot be given an envelope or a phase state (written to the warning log): no
/// flow, a K-value model that is not a cubic equation of state, or a component without critical
/// temperature or pressure. 0 when none of these.
int RefuseEOSStream(const EOSMixture& mixture, double totalFlow);

/// Writes the phase state of the stream at its stored conditions to the warning log and shows
/// the log.
void CalcStreamProperties(unsigned streamRecID);

} // namespace vq4
