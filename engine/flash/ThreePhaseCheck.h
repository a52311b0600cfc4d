// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Verification of a vapour-liquid-liquid answer of the three-phase option: the fugacity of every
/// component equal in the vapour and in both liquids of the split kept in `p3f`, and the liquid
/// amounts matching the whole liquid. Internal units: R, psia.
#pragma once

namespace tav::flash {

/// Largest difference of ln f (fugacity) between two phases that a verified answer may show, for
/// components with a mole fraction of at least 1e-6 in both phases.
constexpr double ThreePhaseLnFugacityTolerance = 5e-3;
/// With free water set aside, the ln-fugacity gap of the components other than water between the
/// vapour and the hydrocarbon liquid within which an answer the substitution ran out on stands
/// (some 0.02 psi of a component near its vapour pressure at 200 psia).
constexpr double FreeWaterHydrocarbonLnFugacityTolerance = 1e-4;
/// With free water set aside and none standing, the ln-fugacity gap of the water between the
/// vapour and the hydrocarbon liquid holding it within which an answer stands.
constexpr double FreeWaterHeldWaterLnFugacityTolerance = 0.05;

/// Largest |ln f_i(a) - ln f_i(b)| over the components present (x >= 1e-6) in two phases of the
/// three-phase answer: vapour y (taken when v > 0) and the two liquids of `p3f` at T and P. With a
/// cubic equation of state (water in its liquids) the fugacities are evaluated in double
/// precision; otherwise the answer is held against the model's own relations y = K1 x1 = K2 x2
/// (activity models: equal activities in the liquids, y = K x for the vapour). Returns a negative
/// value when the answer cannot be evaluated.
double threePhaseFugacityGap(const float* y, double v, double T, double P);

/// With free water set aside (the job's free water), the largest |ln f_i(y) - ln f_i(x)| of the
/// components other than water between the vapour y (taken when v > 0) and the hydrocarbon liquid
/// of `p3f` (the less watery of its two, where it is there and mostly not water), by the equation
/// of state as the free-water K-values take them: the vapour with its water, the liquid without
/// its own. 0 where there is no such pair or no equation; negative where it cannot be evaluated.
/// A component near its vapour pressure beside water's (propane over free water at 100 F and 189
/// psia) crosses the whole of its condensation within 0.005 of ln f, the three phases' tolerance:
/// a substitution that ran out swinging there is no answer unless its hydrocarbons agree closely.
double freeWaterHydrocarbonGap(const float* y, double v, double T, double P);

/// With free water set aside, |ln f_w(y) - ln f_w(x)| of the water between the vapour y (taken
/// when v > 0) and the hydrocarbon liquid of `p3f` holding its water, by the equation of state
/// as the free-water split takes them; 0 where there is no such pair or no equation, negative
/// where it cannot be evaluated. Where no free water stands beside them the liquid holds the
/// water the equation gives it at the vapour's water fugacity, which the K-values' liquid
/// (the water of the solubility correlation) need not.
double freeWaterHeldWaterGap(const float* y, double v, double T, double P);

/// Whether the vapour y (mole fractions) of a three-phase answer is denser than the equation's
/// own critical point (by its volume over its covolume, as a single phase is named), that is a
/// liquid.
bool threePhaseVapourIsLiquid(const float* y, double T, double P);

/// Converges the split of the liquid x (mole fractions; no vapour) into the two liquids kept in
/// `p3f` on the double-precision cubic equation of state, from the split the flash's
/// single-precision loop left: successive substitution of K = x1 / x2 = phi2 / phi1 with the
/// liquid fraction by Rachford-Rice, until the fugacities agree to 1e-9 in ln f. False (p3f
/// untouched) without the cubic check, with one liquid, or when the split does not converge;
/// false with x kept as one liquid in `p3f` (keepOneLiquid) where it converges onto one
/// composition (within 1e-4) or onto two liquids whose split does not lower the Gibbs energy of
/// the one liquid (liquidSplitLowersGibbs), and where it loses a split from a start that does
/// not lower it either.
bool polishLiquidSplit(const float* x, double T, double P);

/// The three phases of the feed z at (T, P) by the double-precision cubic equation, water in its
/// liquids: successive substitution on the fugacities of a vapour, a hydrocarbon liquid and a
/// water liquid from Wilson's K-values and a nearly pure water liquid, the phase amounts by the
/// three-phase Rachford-Rice minimum. Where it settles with all three phases present, v, x (the
/// whole liquid), y, K and the split in `p3f` (the less watery liquid first) receive it; false
/// (nothing changed) otherwise.
bool settleThreePhases(const float* z, double T, double P, double& v, float* x, float* y, float* K);

/// A split of the three-phase option with vapour (0 < v < 1) one of whose liquids holds less than
/// 1e-3 of the liquid is a vapour-liquid answer: it is solved again by the two-phase check of the
/// equation of state (outside the option) from the flash's answer, and the split in `p3f` keeps
/// the one liquid. So is, with water in the feed, a split of two liquids whose fugacities do not
/// agree with the vapour's (a remnant of a liquid that has run out; the check started again from
/// each of its liquids beside the vapour where the whole liquid does not lead to an answer), where
/// the two-phase answer stands only because the check finds no third phase forming out of either
/// of its phases; the liquid kept is the one of the split nearer to its liquid. v, x, y and K
/// receive that answer. False (nothing changed) when the split stands as it is or the check does
/// not find a two-phase answer.
bool settleVanishingLiquid(
    const float* z, double T, double P, double& v, float* x, float* y, float* K);

/// An answer of the three-phase option that is one phase (all vapour, or one liquid without
/// vapour) for a feed z that the tangent-plane test of the equation of state shows unstable: the
/// split is found by the two-phase check (outside the option) from the feed's own test, and
/// stored as the option stores its answers: a vapour and its liquid (in the record's second block
/// when aqueous), or two liquids without vapour (the organic one first; x the feed). v, x, y and
/// K receive it. False (nothing changed) when the feed is stable, the test cannot be made or no
/// two-phase split is found (three phases: the option's own split stands or fails).
bool settleUnstableOnePhase(
    const float* z, double T, double P, double& v, float* x, float* y, float* K);

/// An answer of the three-phase option of a vapour v beside one liquid whose "vapour" y and
/// liquid x both lie on the liquid side of the equation's critical point (each named as a single
/// phase of its composition is, singlePhaseKind): the two liquids without vapour, stored as the
/// option stores them (the less watery first, x the feed z, y none, v 0). False (nothing changed)
/// where the answer has a vapour that is one, or two liquids already.
bool relabelLiquidVapour(const float* z, double T, double P, double& v, float* x, float* y);

/// An answer of the three-phase option of a vapour v beside two liquids one of which has the
/// vapour's own composition (each mole fraction within 1e-3): the trivial solution, one phase
/// counted twice (hydrogen sulfide beside water at 380 K and 30 MPa, above its critical
/// temperature: its one dense fluid printed part as vapour, part as a liquid). That phase's
/// amount is the two together, and it is named as a single phase of its composition is
/// (singlePhaseKind): a liquid beside the other liquid (stored as the option stores two liquids,
/// x the feed z, y none, v 0), or a vapour beside the other liquid as the only one (x that
/// liquid). False (nothing changed) where no liquid has the vapour's composition.
bool mergeVapourIntoItsLiquid(const float* z, double T, double P, double& v, float* x, float* y);

/// An all-vapour answer v of the three-phase option, stable by the tangent-plane test, whose
/// feed z lies on the liquid side of the equation's critical point (named as a single phase is,
/// singlePhaseKind: carbon dioxide compressed past its critical pressure): one liquid (in the
/// record's second block when aqueous, x the feed, y none, v 0). False (nothing changed) where
/// the vapour is one.
bool stableVapourIsLiquid(const float* z, double T, double P, double& v, float* x, float* y);

/// Whether the split kept in `p3f` holds a single liquid (its fraction 0 or 1, or two liquids of
/// one composition).
bool singleLiquidKept();

/// A vapour-fraction flash of the three-phase option whose answer has two liquids beside the
/// vapour fraction v: the temperature (temperatureFound, at pressure `other`) or the pressure (at
/// temperature `other`) X and the three phases solved together on the double-precision cubic
/// equation of state by Newton steps on ln K of both liquids against the vapour, the first
/// liquid's amount and ln X, from the flash's answer (X, the vapour y and the split in `p3f`).
/// This is where a binary's vapour fraction jumps at its three-phase temperature, and where the
/// flash's own search and single-precision split end short of equal fugacities. On success X, x
/// (the whole liquid), y, K = y/x and `p3f` receive the answer; false (nothing changed) without
/// the cubic check, without two liquids at the start or when the steps do not converge to two
/// distinct liquids with positive amounts.
bool settleThreePhaseVapourFraction(const float* z,
                                    double v,
                                    bool temperatureFound,
                                    double other,
                                    double& X,
                                    float* x,
                                    float* y,
                                    float* K);

/// Liquid-liquid stability of the liquid x (mole fractions) at T under the job's activity model:
/// the tangent-plane distance tm(W) = 1 + sum W_i (ln W_i + ln gamma_i(w) - ln x_i -
/// ln gamma_i(x) - 1) of trial liquids W (Michelsen, Fluid Phase Equilib. 9 (1982) 1, with the
/// activity coefficients in place of the fugacity coefficients), minimised by successive
/// substitution from each nearly pure component present. 1 stable (no trial below the plane),
/// 0 a second liquid lowers the Gibbs energy (trial, when given, receives its mole fractions),
/// -1 without an activity model.
int activityLiquidStability(const float* x, double T, float* trial = nullptr);

/// The vapour-liquid answer of an activity model under the three-phase option, for a feed z
/// whose three-phase search found no answer it could verify or one whose second liquid runs
/// out: y = K x with the model's two-phase K-values converged by successive substitution from
/// the flash's v, x and y, its liquid verified by the liquid-liquid stability test above. On
/// success v, x, y, K and `p3f` (the one liquid, in the second block when aqueous) receive it.
/// Returns 1 when it stands, 0 when its liquid would split into two (the answer has three phases
/// the search did not find; nothing changed), -1 when there is no such answer (nothing changed).
int settleActivityVapourLiquid(
    const float* z, double T, double P, double& v, float* x, float* y, float* K);

/// One liquid z (no vapour) of an activity model that the liquid-liquid stability test splits:
/// the two liquids of equal activities x1 gamma1 = x2 gamma2, converged by successive
/// substitution from z and the test's trial liquid, stored in `p3f` (the organic one first); x
/// receives z and y nothing. False (nothing changed) when z is stable, the split does not
/// converge to two distinct liquids or a vapour would form out of them at P.
bool settleActivityLiquids(const float* z, double T, double P, float* x, float* y);

/// How far below the one liquid's Gibbs energy (over RT, per mole, relative to 1 + |g|) a split
/// into two liquids must lie to stand: beyond the energies' rounding.
constexpr double SplitGibbsMargin = 1e-10;

/// Whether the two liquids kept in `p3f` lower the Gibbs energy of their one liquid (their
/// mixture by the split's fraction) at T [R] and P [psia], by the double-precision cubic
/// equation of state (each liquid on its root of lower Gibbs energy, their one liquid on its
/// liquid root): 1 they do (by more than
/// SplitGibbsMargin), 0 they do not (the liquid is one), -1 one liquid is kept or the equation
/// cannot be evaluated (no cubic check).
int liquidSplitLowersGibbs(double T, double P);

/// Keeps the liquid x (mole fractions) as one liquid in `p3f` (its fraction 1, both blocks x).
void keepOneLiquid(const float* x);

/// Whether the three-phase answer stands: its fugacity gap within the tolerance, the liquid of
/// the flash x (mole fractions) equal to the split's mixture within 1e-3 and, with two liquids
/// and the cubic check, their split lowering the Gibbs energy of their one liquid
/// (liquidSplitLowersGibbs).
bool threePhaseSplitVerified(const float* y, const float* x, double v, double T, double P);

/// How far the fractions of a trial vapour over liquids must sum beyond 1 for the vapour to form
/// (its tangent-plane distance below -1e-6).
constexpr double VapourTrialMargin = 1e-6;

/// The stability of the liquids x1 and x2 (mole fractions; x2 may be null for one liquid) at T
/// [R] and P [psia] against a vapour, by the job's cubic equation of state: the trial vapour W_i
/// = f_i / (phi_i(w) P) of the liquids' fugacities f_i (each from the liquid holding more of the
/// component), converged by successive substitution on the vapour root (Michelsen, Fluid Phase
/// Equilib. 9 (1982) 1). Returns sum W: above 1 (by VapourTrialMargin) a vapour forms out of the
/// liquids together (trial, when given, receives its mole fractions), as where the vapour
/// pressures of two immiscible liquids add up beyond P; 0 when the trial falls onto a liquid; -1
/// when the test cannot be made (no cubic equation). With `ownPureLiquids`, where one liquid
/// holds at least SteamWaterLiquid water, the liquids are taken as the immiscible pair of a
/// water liquid and a liquid holding no more water than a hydrocarbon liquid dissolves (its
/// water solubility, solwtr), each component below 0.95 of its critical temperature at its mole
/// fraction there times the equation's own pure liquid's fugacity: the sum is then that of the
/// equation's own vapour pressures, which their three-phase temperature must meet however far
/// the equation's vapour pressure of either lies from the steam tables or a correlation; an
/// equation that dissolves the liquids in each other far beyond that (the Soave equation's
/// aromatics and water without an interaction parameter) holds them apart above it.
double vapourTrialOverLiquids(const float* x1,
                              const float* x2,
                              double T,
                              double P,
                              float* trial,
                              bool ownPureLiquids = false);

/// The water mole fraction from which a liquid is a water liquid whose water the steam tables
/// describe (Raoult's law for the solvent of a dilute solution).
constexpr double SteamWaterLiquid = 0.9;

/// Two liquids without vapour kept in `p3f` for the feed z (v = 0) that a vapour forms out of
/// together (vapourTrialOverLiquids): the vapour-liquid split the two-phase check converges from
/// the trial vapour and either liquid, with no third phase forming out of it, is stored as
/// settleVanishingLiquid stores it (v, x, y, K and the one liquid in `p3f`). 1 when stored, 0
/// when the liquids stand (no vapour forms, one liquid, or the test cannot be made), -1 when a
/// vapour forms but no such split is found (no answer: three phases or none).
int settleVapourOverLiquids(
    const float* z, double T, double P, double& v, float* x, float* y, float* K);

} // namespace tav::flash
