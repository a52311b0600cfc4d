// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The DIERS relief record of the batch reactor: the engine's input vector of 60 reals built from
/// the unit's relief items and the state of the vessel, and the engine's relief run over it.
#pragma once

#include "basekit/NkObject.h"
#include "basekit/NkVector.h"

namespace vq4 {

class DyBatRxt;
class UnitOpDataArray;

class DiersRelief : public NkObject
{
public:
    /// chargeStream: the user number of the reactor's current-charge stream.
    explicit DiersRelief(int chargeStream);
    ~DiersRelief() override;

    /// Vv / (Vv + Vl); 0 when both are 0.
    void SetVoidFraction(double vapourVolume, double liquidVolume);
    /// (after - before) / time step / 6480: R per hour into K per second.
    void SetTempRiseRate(double before, double after, double timeStep);
    /// Fills the vector from the unit's items (defaults written back); 0, or 97 when no vent
    /// stream is given, 96 when it names no stream of the flowsheet (both reported).
    int BuildInput(UnitOpDataArray* data, const DyBatRxt& reactor);
    /// Runs the engine's relief calculation over the vector; 0. The engine leaves the relief
    /// flow in the vent stream's record.
    int RunRelief();

    int m_ChargeStream = 0;
    double m_TempRiseRate = 0.0;
    double m_VoidFraction = 0.0;
    NkVector m_Input;
};

/// The engine's relief calculation over a 60-element vector (in and out).
using DiersEngineFn = void (*)(NkVector& input);
/// Installs the engine's relief calculation (null: none is available).
void setDiersEngine(DiersEngineFn engine);

} // namespace vq4
