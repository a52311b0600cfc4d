// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's own flash workers. Under the previous engine's rules this engine's
/// workers (`old_MDL_tpflash`, `old_MDL_vpflash`, `old_vtflash`, `old_MDL_hspflash`, and so every
/// entry that reaches them) hand the flash to these, so that every shared routine flashes as the
/// previous engine does. The previous engine sets them; a null worker leaves this engine's.
#pragma once

namespace tav {

struct FlashWorkers
{
    short (*tp)(float* feed,
                double Hin,
                double T,
                double P,
                float* V,
                float* L,
                float* Vt,
                float* Lt,
                float* Hv,
                float* Hl,
                float* Ht,
                float* vf,
                float* K,
                float* dH,
                float* species) = nullptr;
    short (*vp)(float* feed,
                double vf,
                double P,
                double Hin,
                double Tguess,
                short warm,
                float* V,
                float* L,
                float* Vt,
                float* Lt,
                float* T,
                float* Hv,
                float* Hl,
                float* Ht,
                float* K,
                float* dH,
                float* species) = nullptr;
    short (*vt)(float* feed,
                double vf,
                double T,
                double Hin,
                double Pguess,
                short warm,
                float* V,
                float* L,
                float* Vt,
                float* Lt,
                float* P,
                float* Hv,
                float* Hl,
                float* Ht,
                float* K,
                float* dH,
                float* species) = nullptr;
    short (*hsp)(float* feed,
                 double P,
                 double target,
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
                 float* species) = nullptr;
};

/// The workers the previous engine has set.
FlashWorkers& previousFlashWorkers();
/// The previous engine's workers while its rules hold; null otherwise.
const FlashWorkers* activeFlashWorkers();

} // namespace tav

// The steps of the temperature-pressure flash's outer iteration, shared with the previous
// engine's worker.
namespace tav::flash {

/// The convergence tests of the iteration, in their order (counter: the iteration, f the
/// Rachford-Rice residual, dv the last step of the vapour fraction).
bool tpConverged(int counter, double f, double dv);
/// The weighted relative change of the K-values of a step over the components of the liquid x.
double tpKChange(const float* x, const float* K, const float* Kold);
/// One damped Newton step of the vapour fraction with the bound flags and the step halving; v,
/// dv, y and x become those of the accepted point. Returns the residual there.
double tpNewtonStep(int counter,
                    double damp,
                    double f,
                    double df,
                    double& v,
                    double& dv,
                    bool& upper,
                    bool& lower,
                    float* K,
                    float* z,
                    float* y,
                    float* x);
/// The vapour fraction at a bound after the iteration made 0 or 1.
void tpCleanBounds(double& v, bool upper, bool lower);
/// The trivial-solution test and the compressibility checks of the phases of the result.
void tpPhaseTests(double& v, float* K, float* y, float* x, float* z, double T, double P);

} // namespace tav::flash
