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

#include <string>

namespace tav::flash {

/// Whether the job's K-value model allows the verification (see cubicCheckAvailable); with a
/// feed z, also with free water on when the feed holds no water (the equation of state then
/// describes every phase).
bool checkAvailable(const float* z = nullptr);

enum class TpCheck
{
    Single, ///< the feed is one stable phase
    Split,  ///< two phases of equal fugacities, Gibbs energy below the feed's
    Failed  ///< neither could be established
};

/// Verifies or corrects the temperature-pressure flash of the normalised feed z. v, x, y and K hold
/// the flash's estimate on entry; on Split they hold the verified split (K = y / x). kind
/// (optional) receives on Single what singlePhaseKind gives for z, from the same evaluation.
TpCheck checkTp(const float* z,
                double T,
                double P,
                double& v,
                float* x,
                float* y,
                float* K,
                int* kind = nullptr);

/// The split of the normalised feed z at (T, P) finished in double precision from the K-values K
/// of a substitution still on its way (v its vapour fraction, inside (0, 1)): by Newton steps on
/// the fugacities, or for a large mixture (where the factorisation costs more) by substitution
/// with extrapolation. True, with v, x, y and K the split, when it converges to a split of lower
/// Gibbs energy than the feed's, no third phase forming, as checkTp accepts a converged loop's
/// answer; false, with nothing changed, otherwise (the substitution then goes on). early: K-values
/// a step short of the substitution's usual limit, taken where it converges fast: only steps that
/// converge at once are tried (a few Newton steps, each cutting the residual tenfold, or for a
/// large mixture a few dozen substitution steps), so that a try that fails costs little.
bool finishTp(const float* z,
              double T,
              double P,
              double& v,
              float* x,
              float* y,
              float* K,
              bool early = false);

/// The split of the normalised feed z with K-values K (v its vapour fraction, inside (0, 1)), those
/// of a verified split at a state a short way from (T, P) (a search's slope step), converged at
/// (T, P) by at most `steps` Newton steps on the fugacities to a residual of ln K below tol: the
/// split of the flash there, for the slope of a search, without the flash's stability and phase
/// checks. True, with v, x, y and K the split, when the steps converge inside the two-phase region
/// with the phases' names kept; false, with nothing changed, otherwise (the search then flashes).
bool stepSplit(const float* z,
               double T,
               double P,
               int steps,
               double& v,
               float* x,
               float* y,
               float* K,
               double tol);

/// Whether a temperature-pressure answer for the feed z is checked as a free-water split: free
/// water on, water in the feed beside other components, and the equation of state available
/// for the vapour and the hydrocarbon liquid.
bool freeWaterCheckApplies(const float* z);

/// With free water on: the split of the feed z at (T, P) into a vapour and a water-free
/// hydrocarbon liquid, both of the equation of state, beside free water whose fugacity is pure
/// liquid water's (water condenses where its fugacity in the vapour would exceed that), converged
/// in double precision and checked by the tangent-plane test (no hydrocarbon liquid out of the
/// vapour, no vapour out of the liquids). Split: v, y and x (hydrocarbon liquid and free water
/// together) and K = y / x hold the answer; Single: v is 1 (all vapour) or 0 (all liquid).
TpCheck checkFreeWaterTp(const float* z,
                         double T,
                         double P,
                         double& v,
                         float* x,
                         float* y,
                         float* K,
                         double* freeWater = nullptr);

/// With free water on: the feed z at (T, P), mostly water, as the free water holding the rest
/// dissolved, where the split of checkFreeWaterTp finds no answer: the water-rich "vapour" that
/// split leaves beside pure free water at a liquid's density is that water itself, and the rest
/// of the feed, no liquid of its own, goes in it (0.2 % argon in water at 700 F and 6000 psia).
/// It stands where the equation of state, its water one component as every other's, finds the
/// feed one phase by its tangent-plane test, at a temperature where water is liquid, a gas-like
/// phase holding no more water than beside pure water. True with v that phase (0 liquid, 1
/// vapour, named by its density as a single phase is).
bool waterHoldsTheRest(const float* z, double T, double P, double& v);

/// With free water on: whether the free-water flash of z at (T, P) finds a hydrocarbon liquid (its
/// components other than water more than 0.5 % of the feed), or no vapour at all, so that (T, P)
/// lies past the dew point of that liquid.
bool freeWaterLiquidPast(const float* z, double T, double P);

/// With free water on: the temperature (pressureUnknown false, at pressure `fixed`) or the
/// pressure (true, at temperature `fixed`) at which the free-water split of checkFreeWaterTp has
/// the vapour fraction vf (inside (0, 1), the whole feed counted), searched from X outward along
/// the axis and narrowed between splits. True with X, and x, y and K the split there; false when
/// no such split is found. With vf 1, the dew point: the bound past which the split holds no
/// liquid, y the feed and x the incipient liquid (the hydrocarbon liquid with the water the
/// equation gives it, or the free water). With vf 0, the bubble point: the bound past which the
/// split holds a vapour, X on its liquid side, x the feed and y the incipient vapour; a vapour
/// fraction that jumps there is a bubble point only beside free water (the three phases' point).
/// With free water on: whether the bubble point of z at (T, P) found on the K-values bounds the
/// free-water split of checkFreeWaterTp: no vapour a ten-thousandth of ln P above it (or of ln T
/// below it, pressureUnknown false), a vapour as far on the other side; up to the water
/// solubility correlation's top (WaterSolubilityTop) beside free water only the vapour past it
/// is asked for (where the split can be judged there). liquidSide, where not null, tells
/// whether the first of these holds above the top, where the K-values' point then stands when
/// the split's own is not found; below the top it is false.
bool freeWaterBubbleStands(
    const float* z, double T, double P, bool pressureUnknown, bool* liquidSide = nullptr);

bool freeWaterFraction(const float* z,
                       double vf,
                       bool pressureUnknown,
                       double fixed,
                       double& X,
                       float* x,
                       float* y,
                       float* K);

/// The tangent-plane test of the feed z as one phase at (T, P) by the equation of state, made with
/// the three-phase option set aside (under free water the equation's own water liquid among the
/// trials): 1 stable, 0 a phase splits off, -1 the test cannot be made (a model other than a
/// cubic equation).
int feedStableOnePhase(const float* z, double T, double P);

/// The phase of the feed z as one phase at (T, P) by the equation of state: 1 vapour-like, 0
/// liquid-like; above the feed's pseudo-critical temperature (volume-fraction average) and below
/// the vapour-pressure curve carried past it a gas, elsewhere by its molar volume over its
/// covolume (a liquid when denser than the equation's critical point, v / b below Z_c / B_c);
/// -1 when the equation of state is not available.
int singlePhaseKind(const float* z, double T, double P);

/// The phase of one component z (a single component present) at (T, P), at a reduced temperature
/// from 0.9 up to its critical point, by its own saturation on the equation of state: 1 vapour at
/// or below the equation's vapour pressure, 0 liquid above it, whatever its volume (n-butane at 466
/// psia is a liquid up to 286.7 F under Peng-Robinson, though near its critical point its volume
/// would name it a vapour from 276.6 F); -1 for a mixture, below 0.9 or at or above the critical
/// temperature, where no saturation is found, or on the saturation itself (within 1e-5 of the
/// vapour pressure): the caller then names the phase by its other rules.
int saturationKind(const float* z, double T, double P);

/// Whether the phase y (of two components or more) at (T, P) is a liquid by the equation of
/// state: its root of lower Gibbs energy denser than the equation's critical point, as a single
/// phase is named. Its enthalpy is then the liquid root's. False where the equation of state is
/// not available.
bool onLiquidRoot(const float* y, double T, double P);

/// Whether the vapour y of a vapour-liquid split at (T, P) is a liquid printed in the vapour's
/// place (the lighter of two liquids): on the equation of state's liquid root (onLiquidRoot) and
/// named a liquid as a single phase of its composition is (singlePhaseKind: not a dense gas above
/// its pseudo-critical temperature, as methane over water at 20 MPa is).
bool liquidInTheVapoursPlace(const float* y, double T, double P);

/// With free water set aside (the equation of state describing the vapour and any hydrocarbon
/// liquid): whether the vapour y, water and all, at (T, P) is stable against every liquid free of
/// water by the tangent-plane test, so that the only liquid it stands over is the free water. False
/// also when the test cannot be made.
bool vapourStableOverFreeWater(const float* y, double T, double P);

/// With free water set aside: whether the split into the vapour y over the liquid x at (T, P)
/// stands without the K-values of a hydrocarbon liquid, that is, whether the liquid is the free
/// water (at least 99 % water; the rest traces dissolved at the model's K-values) and the vapour is
/// stable against every water-free liquid (vapourStableOverFreeWater). Then no hydrocarbon liquid
/// forms, and K-values the model had to substitute for the would-be hydrocarbon liquid settle
/// only those traces. False for jobs without free water.
bool freeWaterSplitVerified(const float* x, const float* y, double T, double P);

/// Notes, when a flash starts, the engine's stop flag and the number of reports of property
/// routines that could give no sound result; stopped() tells whether one stopped the calculation
/// since, so that the flash's outputs lack what it should have given and are no answer.
class StopCheck
{
public:
    StopCheck();
    bool stopped() const;

private:
    short m_flag;
    int m_reports;
};

/// Rachford-Rice solution v of sum z (K - 1) / (1 + v (K - 1)) = 0 (z normalised, n at most
/// 200), allowing fractions outside [0, 1] (negative flash) within the bracket of the K-values; v
/// on entry is the start when inside the bracket. Returns false when every K lies on one side of 1
/// (v is then set to 2 or -1).
bool rachfordRiceK(int n, const double* z, const double* K, double& v);

/// The normalised phases x = z / (1 + v (K - 1)) and y = K x of the split at v.
void phasesK(int n, const double* z, const double* K, double v, double* x, double* y);

/// The lower end [R] of the vapour pressure row of the main component of the fractions z (its
/// largest): its correlation's lower end, or its melting point where it melts below that; at or
/// below its triple point (benzene's correlation runs to 489.7 R, 12 R below its melting point);
/// 0 when it has none. A bubble or dew point below it is a root of the equations in a solid's
/// domain, no answer (carbon dioxide with a trace of methane has a trace bubble point root 80 K
/// below the triple point).
double mainTriplePoint(const float* z);
double mainTriplePoint(const double* z);
/// The melting point [R] of the main component of z by the row of its liquid phase (its triple
/// point), else mainTriplePoint: no liquid of it exists below.
double mainMeltingPoint(const float* z);
double mainMeltingPoint(const double* z);

/// Finds the temperature (pressureUnknown false; fixed is P) or the pressure (pressureUnknown true;
/// fixed is T) at which the normalised feed z has the vapour fraction vf. X is the flash's own
/// answer on entry (trusted as a start only when converged is true) and the verified answer on
/// success; x, y and K receive the phase compositions and K-values there. Returns false when no
/// verified point was found.
/// A vapour fraction within 1e-5 of 0 or 1 is found beside the bubble or dew point: closer to
/// it than the searches resolve, a split of its own has no phase to lose on one side.
bool checkBoundary(const float* z,
                   double vf,
                   bool pressureUnknown,
                   double fixed,
                   double& X,
                   bool converged,
                   float* x,
                   float* y,
                   float* K);

/// Whether a split into the liquid x and the vapour y at T [R] and P [psia] lies beyond the
/// critical point of the one fluid both phases are: each holds at least 99 % of one and the same
/// component, and P or T exceeds that component's critical constant by more than the others can
/// move the fluid's critical point (30 times their mole fraction in the phase poorer in them,
/// several times the shift of the steepest critical loci of hydrocarbon pairs at their dilute
/// end). Such
/// a split cannot exist: a model's K-values extrapolated past the critical point still part it.
/// On true `what` receives the words of the fault ("99.9 % n-hexadecane ... above its critical
/// pressure 1.4 MPa").
bool splitBeyondCritical(const float* x, const float* y, double T, double P, std::string& what);

/// The K-values of a one-phase state (the normalised composition z, a vapour or a liquid, at T
/// [R] and P [psia]): the fugacity coefficients of the phase present over those of its incipient
/// other phase, whose composition they give (y = K x over its sum for a liquid, x = y / K for a
/// vapour), at the same T and P. By the double-precision equation of state where it describes
/// the job, the incipient phase on its own root (the largest for a vapour, the smallest for a
/// liquid); by the job's K-value model elsewhere. False, K untouched, where none can be found:
/// the incipient phase has no root of its own kind there (the vapour of a liquid far above its
/// vapour pressure), is the phase present itself, its composition does not settle, or the model
/// substituted K-values for a phase it could not describe.
bool onePhaseKValues(const float* z, bool vapour, double T, double P, float* K);

} // namespace tav::flash
