// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Liquid molar volumes of components and liquid compressibility factors of mixtures. The method
/// follows the job's liquid density option `moded`; the mixing of component volumes follows the
/// job's "liquid density mixing rule" setting. T in R, P in psia, volumes in ft3/lbmol.
#pragma once

#include <vector>

struct MiscSettingEntry;

/// Liquid compressibility factor Z = P V / (10.73 T) of the mole fractions x; electrolyte jobs
/// take the electrolyte liquid density.
void densl(float* x, double T, double P, float* Z);
/// The non-electrolyte factor of densl; x may be any non-negative amounts. Z is left as the
/// caller set it when the amounts total nothing. At and above the liquid's pseudo-critical
/// temperature (supercriticalLiquid) it is the equation of state's dense root, and just below it
/// the correlations' volume blended into that root by denseRootShare.
void denslz(float* x, double T, double P, float* Z);
/// The compressibility factor P v / (10.73 T) of a liquid of molecular weight mw [lb/lbmol] and
/// density rho [lb/ft3] at T [R] and P [psia]: the one a report prints beside that density (the
/// equation of state's liquid root is another state: compressed water at 100 MPa has 0.837
/// against its density's 0.691); `root` where the density is not known.
float liquidZOfDensity(double mw, double rho, double T, double P, float root);
/// How the liquid volume of a liquid of these amounts at T [R] and P [psia] follows the
/// equation of state's dense root as it hands over to it, towards the liquid's pseudo-critical
/// temperature: `factor` (1 or more) is the ratio of the larger to the smaller of the two
/// volumes' changes with temperature (ln v over 1 % of T), 1000 where the liquid grows denser as
/// it warms, at least 1 / 0.2 where the hand-over holds the liquid's share of the equation's
/// expansion at its floor of 0.2 (the volume then closes the gap in a step); 1 outside the
/// hand-over (below 0.70 of the pseudo-critical temperature, at and
/// above it, a liquid holding water, an electrolyte job) and where the equation gives no
/// expanding root. `density` [kg/m3] is the liquid's at the state (0 where not judged).
struct LiquidExpansionJudgement
{
    double factor = 1.0;
    double density = 0.0;
};
LiquidExpansionJudgement liquidExpansionJudgement(const float* flows, double T, double P);
/// How the liquid volume of a liquid holding a gas dissolved above the gas's critical
/// temperature compares with the equation of state's account of that gas: the liquid without
/// its supercritical components (the solvent) is taken by the liquid volume model, and the gas
/// added to it as the equation of state adds it, `estimate` = V(solvent) Ve(liquid) /
/// Ve(solvent), the ratio of the equation's dense roots carrying the dissolved gas's partial
/// molar volume. `deviation` is V(liquid) / estimate - 1 (above 0 where the model's liquid is the
/// lighter), `density` and `estimatedDensity` [kg/m3] the two densities, `gas` the mole fraction
/// of the supercritical components. All 0 where not judged: a liquid whose solvent and gas are
/// each mostly hydrocarbons (the data the corresponding-states volume was fitted to), no
/// supercritical component, no
/// solvent, a solvent at or above 0.97 of its pseudo-critical temperature or below its vapour
/// pressure (no liquid of its own to add the gas to), a liquid holding water, an electrolyte
/// job, a dense root the equation does not give.
struct DissolvedGasJudgement
{
    double deviation = 0.0;
    double density = 0.0;
    double estimatedDensity = 0.0;
    double gas = 0.0;
};
DissolvedGasJudgement dissolvedGasJudgement(const float* flows, double T, double P);
/// The pressure [psia] from which the liquid of mole fractions x (nc of them) at T [R] is
/// compressed by its volume model: the molar mean of its components' vapour pressures (a light
/// gas's carried past its critical point), where the correlations give its saturated volume,
/// or Wilson's estimate of its bubble pressure where that is higher (smoothMax of the two over a
/// tenth of their sum, so that the base's change with temperature has no step where they cross).
double liquidCompressionBase(const float* x, double T);
/// The larger of a and b, passing over from one to the other by a parabola where they lie
/// within `width` of each other: continuous with its first derivatives, and no more than
/// width / 4 above the larger.
double smoothMax(double a, double b, double width);
/// The share (0 to 1) of a compressed liquid's change of enthalpy and entropy with pressure that
/// its volume model gives (the rest the equation of state's) for the mole fractions x at T [R]:
/// 1 below 0.70 of the pseudo-critical temperature, falling smoothly to 0 at 0.80, where the
/// volume's expansion with temperature at high pressure no longer follows the liquid's; its
/// change with temperature [1/R] into `slope`.
double volumePressureTermShare(const float* x, double T, double* slope);
/// That share's band in reduced (pseudo-critical) temperature: from 0.70, 0.10 wide.
constexpr double PressureTermBandFrom = 0.70, PressureTermBandWidth = 0.10;
/// The molar mean critical temperature [R] of the amounts x (nc of them), the pseudo-critical
/// temperature the liquid volume's and the pressure term's hand-overs are placed by; 0 without
/// one.
double liquidPseudoCriticalT(const float* x);
/// Whether T [R] is at or above the molar mean critical temperature of the amounts x (nc of
/// them), where the liquid volume correlations hold no more.
bool supercriticalLiquid(const float* x, double T);
/// The share (0 to 1) of the equation of state's dense root in the liquid volume of the amounts
/// x at T [R]: 0 below the last few hundredths of reduced temperature before the correlations'
/// end (the molar mean critical temperature), rising smoothly to 1 at it and beyond.
double denseRootShare(const float* x, double T);
/// While one is open on this thread, a liquid's volume is that of a holdup of fixed volume (a
/// closed vessel's, by its volume flash): from 0.80 of its pseudo-critical temperature it hands
/// over smoothly to the equation of state's dense root, whole from 0.88 on, so that the pressure
/// its volume sets and the equation of state's enthalpy there are one state. Liquids with water
/// keep their own volume.
class FixedVolumeLiquid
{
public:
    FixedVolumeLiquid();
    ~FixedVolumeLiquid();
    FixedVolumeLiquid(const FixedVolumeLiquid&) = delete;
    FixedVolumeLiquid& operator=(const FixedVolumeLiquid&) = delete;
};
/// While one is open on this thread, the liquid volumes (denslz) asked for keep what does not
/// change with the temperature from one call to the next, as one call keeps it across the
/// temperatures it asks for itself: a caller that asks for one liquid's volume at a few
/// temperatures of each pressure forms it once per pressure. The volumes are the same to the
/// last bit; a call under other FixedVolumeLiquid, HeldTemperatureLiquid or OneStateLiquid
/// scopes than the ones open as this one was opened keeps its own.
class SharedLiquidVolumes
{
public:
    SharedLiquidVolumes();
    ~SharedLiquidVolumes();
    SharedLiquidVolumes(const SharedLiquidVolumes&) = delete;
    SharedLiquidVolumes& operator=(const SharedLiquidVolumes&) = delete;

private:
    void* scope_; ///< the memos' scope, open for this one's life
};
/// While one is open on this thread, the holdup of fixed volume is held at a given temperature
/// (a closed vessel's thermal mode 3): its liquid keeps a stream's volume, the correlations'
/// compressed by their Tait form, at every temperature (a FixedVolumeLiquid scope open or not).
/// Its pressure is then set by that liquid's own compressibility (liquid propane at 80 F within
/// 0.5 % of its measured density up to 2000 psia), where the dense root's hand-over would set it
/// by an equation of state whose liquid is 2 to 6 % too dense there (a full vessel's pressure
/// some 40 % low). The hand-over is there for a holdup whose temperature answers its heat; one
/// held at its temperature asks no heat capacity of its liquid.
class HeldTemperatureLiquid
{
public:
    HeldTemperatureLiquid();
    ~HeldTemperatureLiquid();
    HeldTemperatureLiquid(const HeldTemperatureLiquid&) = delete;
    HeldTemperatureLiquid& operator=(const HeldTemperatureLiquid&) = delete;
};
/// While one is open on this thread, the liquid of a closed vessel's holdup (found by its volume
/// flash, whether heated at a duty or held at its temperature) is one state: its volume is a
/// stream's (the correlations, compressed by their Tait form, FixedVolumeLiquid's hand-over off)
/// and its enthalpy and entropy are those of the Gibbs energy that volume gives it
/// (oneStateLiquidShift), so that a holdup heated at a duty ends where one held at that
/// temperature takes the same heat.
class OneStateLiquid
{
public:
    OneStateLiquid();
    ~OneStateLiquid();
    OneStateLiquid(const OneStateLiquid&) = delete;
    OneStateLiquid& operator=(const OneStateLiquid&) = delete;
};
/// The enthalpy dH [Btu/lbmol] and entropy dS [Btu/lbmol-R] to add to the equation of state's
/// own (no pressure term of its own) for the liquid of mole fractions xn (nc of them) at T [R]
/// and P [psia] in a OneStateLiquid scope: its Gibbs energy is the equation's plus
///   d(T, P) = integral from P0(T) to P of (v - v_eos) dp,
/// v the liquid's volume (densl), v_eos the equation's liquid root and P0 liquidCompressionBase,
/// so that dG/dP is v itself; then dH = d - T dd/dT and dS = -dd/dT (a saturated liquid, P at
/// P0, takes T (v - v_eos) dP0/dT, the heat the smaller volume takes out of its vaporization).
/// The phases' equilibrium is the equation's: d is nought at P0 and small about it. `on` false
/// outside such a scope, at and above the pseudo-critical temperature (where v is the
/// equation's root), for a liquid holding water, an electrolyte job or where the volumes are
/// not given.
struct LiquidGibbsShift
{
    bool on = false;
    double dH = 0.0;
    double dS = 0.0;
};
LiquidGibbsShift oneStateLiquidShift(const float* xn, double T, double P);
/// Whether a OneStateLiquid scope is open on this thread.
bool oneStateLiquidOpen();
/// The share (0 to 1) of the equation of state's dense root in the volume of the liquid of a
/// holdup of fixed volume (a FixedVolumeLiquid scope open) of mole fractions x (nc of them) at
/// T [R]: 0 outside such a scope, within a HeldTemperatureLiquid or OneStateLiquid scope, with
/// water in the liquid
/// (its own compression) and below 0.80 of the pseudo-critical temperature, rising smoothly to 1
/// at 0.88.
double fixedVolumeShare(const float* x, double T);
/// Liquid molar volume of component i (position from 0).
void getv(double T, double P, short i, float* v);
/// The generalized liquid density factor C(Tr, Pr); Tr above 1 is taken as 1.
void dcorr(double Tr, double Pr, float* C);
/// Molar volume of component i from its library liquid density equation.
float vdippr(short i, double T);
/// getv of every component into v[0..nc-1]; nothing when v is null.
void getv_all(short n, double T, double P, float* v);
/// Mixture molar volume of the amounts by the job's liquid density mixing rule; 0 when no rule
/// applies.
double dens_mixrule(short n, const float* amounts, double T, double P, const float* v);
/// dens_mixrule with the components near or above their critical temperatures taken by the
/// corresponding-states volume of the mixture (COSTALD), which runs on continuously across the
/// components' critical temperatures; dens_mixrule's volume itself when every component lies
/// below 0.85 of its critical temperature or lacks critical constants.
double dens_nearcritical(short n, const float* amounts, double T, double P, const float* v);
/// The same with the mole-fraction mean of the component volumes v in place of the job's rule.
double molefrac_nearcritical(short n, const float* amounts, double T, double P, const float* v);
/// The weights (0 to 1, into w[0..n-1]) with which the components of the amounts at T [R] are
/// taken by the corresponding-states volume of their mixture, for being nearer their critical
/// temperatures than the mixture as a whole; false when all are 0 (every component below 0.85 of
/// its critical temperature, a single component). `own` (when given) receives each component's
/// weight by its own reduced temperature alone.
bool nearCriticalShares(short n,
                        const float* amounts,
                        double T,
                        std::vector<double>& w,
                        std::vector<double>* own = nullptr);
/// The built-in rule named by the entry: "molefrac_specific_molar_volume", else 0.
double dens_molefrac(const MiscSettingEntry& rule,
                     short n,
                     const float* amounts,
                     double T,
                     double P,
                     const float* v);
/// The rule of the user-added library named by the entry's export name; 0 when it has none.
double dens_usradd(const MiscSettingEntry& rule,
                   short n,
                   const float* amounts,
                   double T,
                   double P,
                   const float* v);
/// The ideal (isentropic) work [Btu/lbmol] of raising the liquid of mole fractions x (nc of them,
/// 200 entries) from (T1 [R], p1 [psia]) to p2: the integral of v dP along its isentrope, its
/// temperature carried along by (dT/dP)_s = T v alpha / Cp from the job's liquid volume and
/// enthalpy. Negative when p2 lies below p1.
double liquidIsentropicWork(std::vector<float>& x, double T1, double p1, double p2);
