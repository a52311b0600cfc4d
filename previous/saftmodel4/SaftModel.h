// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SAFT model of the K-value add-on over the host's component records: parameters read from
/// the records (segment number, volume and energy, association sites), interaction coefficients
/// of set 18, the phase evaluation of the engine's SAFT kernel and the K values. Inside: K, bar,
/// mol/cm3, cm3/mol.
#pragma once

#include "basekit/NkObject.h"
#include "engine/thermo/Saft.h"

#include <vector>

class NkVector;
class PPData;

/// One SAFT calculation over the components of a PPData list (built and destroyed per call).
class SaftModel : public NkObject
{
public:
    /// The model of every component of @p data (not owned), with the interaction tables filled.
    explicit SaftModel(PPData& data);

    /// 0 when every component has a segment number; else each such component's message, the
    /// two advice messages once, and status 86.
    int CheckParameters();

    /// ln phi of every component, Z and H^R/RT of the (normalised) composition z at T [K] and
    /// P [bar], on the liquid root when isLiquid. Sets the status to the phase's and returns it
    /// (21: an associating component would freeze; nothing computed).
    int EvaluatePhase(const NkVector& z,
                      double T,
                      double P,
                      bool isLiquid,
                      NkVector& lnPhi,
                      double& Z,
                      double& HR);

    /// K = phiL / phiV of the liquid x and vapour y at T [K] and P [bar]; all 1.0 when either
    /// evaluation ends with a status other than 0 and 10.
    void CalculateKValues(const NkVector& y, const NkVector& x, double T, double P, NkVector& K);

    int GetSize() const { return m_n; }
    int status = 0;
    /// The density [mol/cm3] of the last phase evaluated.
    double density = 0.0;

    /// kA (value 0) and kB (value 1) of the pairs, as read at construction.
    std::vector<double>& PairA() { return m_system.kA; }
    std::vector<double>& PairB() { return m_system.kB; }

private:
    void LoadParameters();

    PPData* m_data;
    int m_n;
    SaftSystem m_system;
    std::vector<double> m_z, m_lnPhi;
};
