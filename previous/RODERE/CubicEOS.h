// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The thermo library's own cubic equations of state (SRK, API SRK, Peng-Robinson by the job's
/// K-value model) over one stream's components: pure and mixture parameters, the compressibility
/// root of a phase, fugacities, Wilson K-values, the feed split at fixed K, the pseudo-critical
/// point, and the bubble, dew and vapour-fraction solvers. Temperatures in K, pressures in bar.
#pragma once

#include "basekit/NkObject.h"
#include "basekit/NkVector.h"

#include <utility>
#include <vector>

namespace vq4 {

class StreamState;

/// Gas constant, bar m3/(mol K).
inline constexpr double EOSGasConstant = 8.31451e-5;

using EOSPair = std::pair<double, double>;

/// The equation of the job's K-value model: 1 SRK, 2 Peng-Robinson, 3 API SRK, 0 none.
int CurrentEOS();
/// Omega_a, Omega_b and m0, m1, m2 of the job's model; nothing written for another model.
void GetEOSConstants(double& omegaA, double& omegaB, double m[3]);
/// c[0] = c2, c[1] = c1, c[2] = c0 of Z^3 + c2 Z^2 + c1 Z + c0; nothing for another model.
void GetZCubicCoefficients(double A, double B, double c[3]);
/// The default interaction parameter of hydrogen (component id 1) with a partner of critical
/// temperature TcK.
double DefaultKijForComponentOne(double TcK);

struct EOSComponent
{
    unsigned compID = 0;
    double TcK = 0;
    double PcBar = 0;
    double VcFt3LbMol = 0;
    double W = 0;
    double TbK = 0;
};

class EOSMixture : public NkObject
{
public:
    EOSMixture(unsigned streamRecID, unsigned count);
    ~EOSMixture() override;

    void LoadFromStream(const StreamState& state);

    // The model layer.
    void CalcPureEOSParameters(double T, std::vector<EOSPair>& ab) const;
    EOSPair MixEOSParameters(const NkVector& x, const std::vector<EOSPair>& ab) const;
    static void CalcEOSDimensionless(double T, double P, double a, double b, double& A, double& B);
    /// The root of the phase (0 liquid, 1 vapour); complexRealPart is written only when the
    /// cubic has one real root.
    static double SolveZCubic(
        int vaporRoot, double T, double P, const double c[3], double b, double& complexRealPart);
    void CalcFugacityTerms(const NkVector& x,
                           const std::vector<EOSPair>& ab,
                           double a,
                           double b,
                           std::vector<EOSPair>& terms) const;

    // The working set's operations.
    void CalcFugacities(const NkVector& x,
                        double T,
                        double P,
                        int phase,
                        NkVector& f,
                        double& Z,
                        double& complexRealPart) const;
    void EstimateWilsonK(double T, double& P, NkVector& K) const;
    double SolveRachfordRice(const NkVector& K, const NkVector& z, NkVector& x, NkVector& y) const;
    void CalcPseudoCritical(NkVector z, EOSComponent& critical);

    // Saturation and two-phase solvers: K in and out; failed set to 1 when the answer is not a
    // converged, non-trivial saturation point.
    double
    CalcBubblePressure(double T, double P0, const NkVector& z, NkVector& K, int& failed) const;
    double CalcDewPressure(double T, double P0, const NkVector& z, NkVector& K, int& failed) const;
    double
    CalcBubbleTemperature(double T0, double P, const NkVector& z, NkVector& K, int& failed) const;
    double
    CalcDewTemperature(double T0, double P, const NkVector& z, NkVector& K, int& failed) const;
    double CalcPressureAtVaporFraction(double T,
                                       double V,
                                       double P0,
                                       const NkVector& z,
                                       NkVector& K,
                                       NkVector& x,
                                       NkVector& y,
                                       int* failed = nullptr) const;
    double CalcTemperatureAtVaporFraction(double T0,
                                          double V,
                                          double P,
                                          const NkVector& z,
                                          NkVector& K,
                                          NkVector& x,
                                          NkVector& y,
                                          int* failed = nullptr) const;

    unsigned count;
    unsigned streamRecID;
    std::vector<NkVector> kij;
    std::vector<EOSComponent> components;

private:
    /// Fugacities with the root's genuineness: false when the phase took the real part of a
    /// complex pair.
    bool fugacities(const NkVector& x, double T, double P, int phase, NkVector& f) const;
    /// The bubble (dew) pressure of the feed z as the liquid (vapour).
    double saturationPressure(
        double T, double P0, const NkVector& z, NkVector& K, int& failed, bool dew) const;
    /// The bubble (dew) temperature of the feed z as the liquid (vapour).
    double saturationTemperature(
        double T0, double P, const NkVector& z, NkVector& K, int& failed, bool dew) const;
};

} // namespace vq4
