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
/// Over free water under a model whose K-values set the water apart (kwet's rule) and no
/// equation of state converges the split, the answer where the vapour takes up every component
/// but water: the vapour holds water at its content over free water (yw), so D / (1 - yw) of
/// the feed with D its other components, and the rest of the water is free water. It is the
/// answer where no hydrocarbon liquid can form out of that vapour, the sum of y / K of its
/// other components (K those of the water-free liquid, at the incipient liquid's composition)
/// below 1 - xs, the share of that liquid its dissolved water xs leaves them: the equilibrium of
/// a hydrocarbon liquid with the vapour has that sum at 1 - xs. As the hydrocarbon liquid
/// vanishes its K-values over the whole liquid grow as one over its share of it, and the
/// substitution ends short of that answer, a liquid that cannot exist printed beside too little
/// vapour (toluene and water 30/70 at 90 C and 17.8 psia: 66 lbmol/h of vapour for 70.4). v, x,
/// y and K become that answer; false (nothing changed) where it does not apply or a hydrocarbon
/// liquid forms.
bool vapourOverFreeWaterOnly(
    const float* z, double T, double P, double& v, float* x, float* y, float* K);
/// The same answer of a vapour fraction vf given: the pressure (pressureSought, at the
/// temperature fixed) or the temperature (at the pressure fixed) X where the vapour that takes
/// up every component but water over the free water is vf of the feed, and holds no hydrocarbon
/// liquid there; x, y and K become its phases. False (nothing changed) where there is none.
bool vapourFractionOverFreeWaterOnly(const float* z,
                                     double vf,
                                     bool pressureSought,
                                     double fixed,
                                     double& X,
                                     float* x,
                                     float* y,
                                     float* K);

} // namespace tav::flash
