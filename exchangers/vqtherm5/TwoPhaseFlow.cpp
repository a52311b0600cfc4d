// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/TwoPhaseFlow.h"

#include "exchangers/common/TubeTwoPhase.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"

#include <cmath>

namespace {

struct Settings
{
    int friction, voidModel, gradient;
    double roughness;
};

Settings settings()
{
    const vqt::Blocks& b = vqt::blocks();
    return {b.general.i16(vqt::HX_GENERAL::tubeFrictionMethod),
            b.general.i16(vqt::HX_GENERAL::voidFractID), b.general.i16(vqt::HX_GENERAL::grad2PseID),
            b.tube.f64(vqt::HX_TUBES::pipeRoughness)};
}

} // namespace

double VoidFraction(
    double G, double D, double x, double rhoL, double rhoG, double muL, double muG, double sigma)
{
    const Settings s = settings();
    return VoidFraction(s.friction, s.voidModel, G, D, x, rhoL, rhoG, muL, muG, s.roughness, sigma);
}

double TwoPhaseFrictionGradient(double G,
                                double x,
                                double D,
                                double muL,
                                double muG,
                                double rhoL,
                                double rhoG,
                                double sigma,
                                double* reTP,
                                double* phi2)
{
    const Settings s = settings();
    return hxcTubeFrictionPressureGradients(0, s.gradient, G, x, D, s.roughness, muL, muG, rhoL,
                                            rhoG, sigma, reTP, phi2);
}

double AccelerationPressureGradient(double L,
                                    double alpha1,
                                    double alpha2,
                                    double rhoL1,
                                    double rhoL2,
                                    double rhoG1,
                                    double rhoG2,
                                    double x1,
                                    double x2,
                                    double G)
{
    auto volume = [](double alpha, double rhoL, double rhoG, double x) {
        const bool liquid = std::fabs(1.0 - x) > 1e-12 && std::fabs(1.0 - alpha) > 1e-12;
        if (liquid && alpha > 1e-12)
            return (1.0 - x) * (1.0 - x) / ((1.0 - alpha) * rhoL) + x * x / (alpha * rhoG);
        if (liquid)
            return (1.0 - x) * (1.0 - x) / rhoL;
        return x * x / (alpha * rhoG);
    };
    double m = G * G * (volume(alpha2, rhoL2, rhoG2, x2) - volume(alpha1, rhoL1, rhoG1, x1)) / L;
    if (std::isnan(m))
        m = 0.0;
    return std::fabs(alpha2 - alpha1) >= 1e-4 ? -m : 0.0;
}
