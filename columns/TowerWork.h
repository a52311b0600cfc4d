// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The work state of the inside-out tower being calculated: counts and switches, the stage
/// profile, the local K-value and enthalpy models, the target table, the equation and variable
/// tables of the inside loop, and the set-up of a distillation tower (unit type 20) from its unit
/// parameters and inlet slots.
#pragma once

#include "columns/TrayBips.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace tav::tower {

/// One feed of the tower.
struct Feed
{
    int fd_stage = 1; ///< 1-based
    double fd_flow = 0, fd_temp = 0, fd_pres = 0, fd_vf = 0,
           fd_enth = 0;          ///< enth: molar enthalpy [Btu/lbmol]
    std::vector<double> fd_comp; ///< component flows
    bool steam = false;          ///< stripping steam (not part of the feed the targets refer to)
};

/// A pumparound: liquid (or vapour) drawn from one stage and returned to another, cooled (or
/// heated) on the way. The first target fixes its rate (kinds 1 draw ratio, 2 rate, 3 standard
/// liquid volume, 4 mass flow, 5 duty); the second its heat: 1 the duty, 2 the return
/// temperature, 3 the return temperature as a change from the draw temperature, 4 the return
/// temperature with the duty as first target. Without a second target its return stage's
/// balance gives way to another target and the duty follows from that stage's balance.
struct Pumparound
{
    int pa_draw = 1, pa_ret = 1; ///< 1-based stages
    int pa_phase = 1;            ///< 1 liquid, 2 vapour
    int pa_spmode1 = 0, pa_spmode2 = 0;
    double pa_spval1 = 0, pa_spval2 = 0;
    double pa_rate = 0;  ///< rate [lbmol/h]
    double pa_fac = 0.1; ///< draw factor: rate / flow the draw stage passes on
    double pa_duty = 0;  ///< heat added on the way [Btu/h]
    double pa_tret = 0;  ///< return temperature [R]
    double hret = 0;     ///< molar enthalpy of the returned stream [Btu/lbmol]
    double hcorr = 0;    ///< rigorous minus local-model enthalpy at the return temperature
};

/// A side stripper: a section of its own fed with liquid drawn from a main-column stage, whose
/// top vapour returns to the main column and whose bottom liquid is a product.
struct Stripper
{
    int top = 0, bottom = 0;            ///< 1-based stages of its section
    int st_draw = 1, st_ret = 1;        ///< main-column draw and vapour return stages
    int st_spmode = 0, st_spi1 = 0;     ///< target kind and component
    double st_spval = 0, st_spval2 = 0; ///< target values
    double st_liq = 0, st_vap = 0;      ///< liquid drawn and vapour returned [lbmol/h]
    double strp_fac = 0.1; ///< draw factor: liquid drawn / liquid the draw stage passes on
    double reb_duty = 0;   ///< fixed duty of a reboiler on its bottom stage [Btu/h]
};

/// A stream joining two stages other than the flows between neighbours of a section.
struct Link
{
    int ix_to = 0, ix_from = 0; ///< 0-based receiving and source stages
    int ix_type = 0;            ///< 1 stripper vapour, 2 stripper liquid, 3 and 4 pumparound
    int ix_ref = 0;             ///< 0-based stripper or pumparound
};

/// One side draw.
struct SideDraw
{
    int sd_stage = 0;     ///< 1-based
    int sd_phase = 1;     ///< 1 liquid, 2 vapour
    int sd_spmode = 0;    ///< target kind (0 none: the rate is held)
    int sd_comp = 0;      ///< component of the target (1-based)
    double sd_rate = 0;   ///< draw flow
    double sd_spval = 0;  ///< target value
    double sd_fac = 0.05; ///< draw factor: draw / flow the stage passes on
};

/// A heater or cooler (heat stream) on a stage.
struct Heater
{
    int hc_stage = 1;
    double hc_duty = 0; ///< heat added [Btu/h]
};

/// One entry of the target table.
struct Target
{
    short sp_type = 0; ///< 1 condenser, 2 reboiler, 3 side draw, 5 stage, 6 pumparound, 7 stripper
    short sp_loc = 1;  ///< side-draw number or stage number
    short sp_mode = 0;
    short sp_i1 = 0, sp_i2 = 0; ///< 1-based components of a range
    short sp_phase = 0;
    double sp_val1 = 0, sp_val2 = 0;
};

/// One equation of the inside loop: a stage enthalpy balance (type 4) or a target.
struct Equation
{
    short itypeq = 4, modeq = 2, loceq = 1, ieq = 0, jeq = 0, ipheq = 0;
    double xeq = 0, yeq = 0; ///< target values; for type 4 the fixed heat added to the stage
    bool id86 = false;
};

/// One iteration variable: kind 1 the stripping factor of a stage, 2 the factor of a side draw, 3
/// of a pumparound, 4 of a side stripper's liquid draw, 5 the distillate-to-reflux ratio of a
/// total condenser.
struct Variable
{
    short itypev = 1;
    short locvar = 1;
};

/// The whole state of one tower calculation.
struct TOWR_WK
{
    int unitId = 0;
    int nstage = 0;
    bool crude_sim = false; ///< the crude tower (unit type 12)
    int mainStages = 0;     ///< stages of the main column; the side strippers' stages follow
    /// First and last stage (1-based) of each section: the main column, then each stripper.
    std::vector<int> sec_top, sec_bot;
    std::vector<Pumparound> pumps;
    std::vector<Stripper> strippers;
    std::vector<Link> links;
    int nc = 0;
    bool cond = false, totc = false, rb = false;
    int irelod = 0;
    int itemax = 50;
    int itrace = 0;
    double damp = 1.0;      ///< the unit's damping: scales the inside loop's largest step
    double refitDamp = 1.0; ///< share of a refit of the relative volatilities taken at once
    double tolout = 5e-5;
    /// The steady tower's input gave its tolerance (not the default): the local models must then
    /// match the rigorous ones within it, not only within the outside loop's own limit.
    bool toleranceGiven = false;
    double epsth = 0.01, epstk = 0.001;
    int eff_opt = 0;
    /// The interaction-parameter sets of stage ranges the stages' K-values take (none: the set
    /// in force on every stage).
    std::optional<column::TrayBipSets> tbip;

    std::vector<Feed> feeds;
    std::vector<SideDraw> draws;
    std::vector<Heater> heaters;
    std::vector<Target> targets;
    std::vector<double> feed_comp_tot;
    double tfmol = 0, fdmw = 0, xtot = 0;
    double tbpsd = 0; ///< standard liquid volume of the feed [barrels per day]
    double fdist = 0, freflx = 0, tcond = 0;

    // Stage profile (index 0 = stage 1).
    std::vector<double> t, p, told, tfl, tfv, hl, hv, strip, drl, drv, eff;
    std::vector<double> fl, fv; ///< component flows passed on, nstage rows of nc
    std::vector<double> effc;   ///< component efficiencies (option 2), nstage rows of nc
    /// Stage estimates of the estimate file (0 where none is given): temperature, vapour and
    /// liquid flows.
    std::vector<double> estT, estV, estL;
    /// The stage pressures the estimates file gives (0 where it gives none).
    std::vector<double> estP;
    double cond_fac = 0; ///< distillate / reflux of a total condenser
    /// Free-water decants: the water component (-1 when the job has none), the decant stages
    /// (1-based), the water decanted on each and its molar enthalpy [Btu/lbmol], the water fed.
    int water = -1;
    std::vector<int> dec_stage;
    std::vector<double> dec_rate, dec_enth;
    double fwtdec = 0;
    /// Set once the inside loop is close to its solution: a decant stage whose liquid is not
    /// saturated with water and that decants nothing then keeps its own water balance.
    bool iwck = false;
    /// Range of stage temperatures a solution can have: around the saturation temperatures of the
    /// lightest component at the top pressure and the heaviest at the bottom pressure.
    double tLow = 10.0, tHigh = 5000.0;
    int boundHits = 0; ///< stages whose local-model temperature fell outside that range

    // Local models: ln Kb = ak + bk (1/T - 1/tk), alpha = K / Kb; h = h0 + dhdT (T - th).
    std::vector<double> ak, bk, tk, alpha;
    /// Activity correction (parameter 46): d ln K_i / d x_k at the fit (nstage x nc x nc) and the
    /// liquid fractions there; the relative volatilities in use follow the liquid.
    bool iarbr = false;
    std::vector<double> dlnK, kx0, alphaUse;
    std::vector<double> hv0, hvT, hl0, hlT, th;
    /// Compositions at the enthalpy fit and the partial molar enthalpies there, nstage rows of nc:
    /// the local enthalpies follow composition changes to first order.
    std::vector<double> y0, x0, hvBar, hlBar;
    bool compositionTerms = false; ///< set once the first inside loop has given a real profile
    double hfac = 1.0;             ///< energy scale of the balances: 1 / (feed x latent heat)

    /// The base stripping factor: the mean of the stages' stripping factors, as the iteration
    /// on one common factor before the first inside loop (`adjust_base_strip`) leaves them.
    double strb = 0;

    std::vector<Equation> eqs;
    std::vector<Variable> vars;
    /// Jacobian of the inside loop, equation i and variable j at i * n + j.
    std::vector<double> hbrdn;
    /// `hbrdn` holds the stored Jacobian of the last pass: the first inside loop tries its step.
    bool irsb = false;
    /// The first outside iteration holds the reflux ratio of the start in place of a fraction
    /// target of a total condenser's distillate (`topFractionHeld`).
    bool holdTopFraction = false;
    /// The outside loop stopped on an inside loop that diverges: its error at the first of the
    /// failed inside loops that rose one after the other, at the last, and their count.
    struct Divergence
    {
        double from = 0, to = 0;
        int loops = 0;
    } diverged;
    /// The arithmetic its inside loops did in this solve (operations, counted by the size of
    /// each difference Jacobian and dense solve), against `InsideWorkBudget`.
    double insideWork = 0;

    double qcond = 0, rebl_q = 0;
    short status = 0;

    /// True when stage j (0-based) is the top or the bottom stage of a section.
    bool sectionTop(int j) const
    {
        return sec_top.empty() ? j == 0
                               : std::find(sec_top.begin(), sec_top.end(), j + 1) != sec_top.end();
    }
    bool sectionBottom(int j) const
    {
        return sec_bot.empty() ? j == nstage - 1
                               : std::find(sec_bot.begin(), sec_bot.end(), j + 1) != sec_bot.end();
    }
    /// Counts of the feeds, the water decant stages, the inside loop's equations and the streams
    /// joining stages other than neighbours.
    int nfeed() const { return int(feeds.size()); }
    int ndec() const { return int(dec_stage.size()); }
    int neqns() const { return int(eqs.size()); }
    int nintx() const { return int(links.size()); }
    /// True when the tower has pumparounds or side strippers.
    bool icrude() const { return !pumps.empty() || !strippers.empty(); }
    /// The main column's bottom stage (0-based).
    int mainBottom() const { return (mainStages > 0 ? mainStages : nstage) - 1; }
    /// The mean of the stages' stripping factors (0 without stages).
    double meanStrip() const
    {
        double s = 0;
        for (double v : strip)
            s += v;
        return strip.empty() ? 0.0 : s / double(strip.size());
    }

    double& at(std::vector<double>& a, int stage, int i) { return a[std::size_t(stage * nc + i)]; }
    double at(const std::vector<double>& a, int stage, int i) const
    {
        return a[std::size_t(stage * nc + i)];
    }
};

/// Messages and codes of the tower.
inline constexpr short NotSolved = 1868;
/// A product target the column's feeds cannot give (a product above the feed, say).
inline constexpr short TargetNotGiven = 1802;
/// "Error: Tower %d: <its target ...>: the target is not met."
inline constexpr short TargetBeyondConversion = 5819;
/// The status of a tower failed so: "Error: a target its curve conversion cannot give; ...".
inline constexpr short TargetNotConverted = 5823;
/// The status of a tower failed so: "Error: a stage's vapour holds water beyond saturation; ...".
inline constexpr short WaterAboveSaturation = 5804;
/// A vapour may hold this multiple of the water a gas holds over free water at its stage before
/// the stage is judged to form free water: room for the difference between the job's K-values
/// and the free-water correlation, far below the multiples a tower that passes its water up as
/// vapour reaches.
inline constexpr double WaterSaturationMargin = 1.2;
inline constexpr short CrudeInputMissing = 147;
inline constexpr short NoFeedBelowGroup = 710;
inline constexpr short OutsideLoopNotConverged = 1966;
inline constexpr short CondenserTargetTooLarge = 698;
inline constexpr short ReboilerTargetTooLarge = 699;
inline constexpr short DrawTargetTooLarge = 700;
inline constexpr short FeedBelowTopPressure = 707;
inline constexpr short TargetNotAvailable = 715;
inline constexpr short CondenserNeedsHeat = 3707;
inline constexpr short ReboilerRemovesHeat = 3708;
inline constexpr short InsideLoopDiverges = 5641;
inline constexpr short InsideWorkExceeded = 5730;
/// The arithmetic a tower's inside loops may do in one solve (some 30 s on a present core): the
/// difference Jacobians and dense solves grow with the cube of the tower's size, and a tower of
/// a thousand stages that has not converged within it is stopped by name rather than left
/// running for many minutes. A tower of 100 stages would need hundreds of thousands of inside
/// iterations to reach it.
inline constexpr double InsideWorkBudget = 1.2e11;

/// Sizes every stage, component and feed array of the work state for `nstage` and `nc`,
/// zero-filled (draw factors and efficiencies 1, relative volatilities 1).
void towr_alloc_work(TOWR_WK& w);
/// Fills the work state of a distillation tower from `uspec` and the inlet slots. Returns false
/// (with a message printed and `why` set) when the input cannot give a tower.
bool towr_setup_distillation(TOWR_WK& w, std::string& why);
/// Fills the work state of a crude tower from its input record "C", `uspec` and the inlet
/// slots. Returns false (status and `why` set) when the record is missing (147) or the input
/// gives no tower.
bool crude_towr_setup(TOWR_WK& w, std::string& why);
/// The distillation tower's stage efficiencies from its parameters 106 to 108: the top and the
/// bottom value (1 on a condenser and a reboiler), straight lines between them.
void towr_setup_efficiencies(TOWR_WK& w);
/// The crude tower's stage efficiencies from its parameters 214 to 236.
void crude_towr_efficiencies(TOWR_WK& w);
/// The streams that join stages other than neighbours of a section (stripper liquid and vapour,
/// pumparounds).
void towr_build_interconnections(TOWR_WK& w);
/// Defaults and the stage efficiencies.
void towr_apply_defaults(TOWR_WK& w);
/// False (status 715 and `why` set) when a target's mode is not one the tower can evaluate.
bool towr_targets_available(TOWR_WK& w, std::string& why);
/// True when a rate target exceeds what the feed can give.
bool towr_check_spec_bound(const TOWR_WK& w, int mode, double value, int index);

/// Stage estimates from the unit's estimate file "E" (reload options 2 to 5: temperatures, then
/// vapour flows, liquid flows and pressures as the option rises); pressures are completed over the
/// stages at once, the rest is used by the initial profile.
void towr_read_estimates(TOWR_WK& w);
/// Efficiencies from the unit's files "OEFF" (option 1, by stage) or "EFF" (option 2, by stage
/// and component), completed over the stages; 1 at the condenser and the reboiler.
void towr_read_efficiencies(TOWR_WK& w);
/// The march of a first flow profile down a column of n stages from the increments that its
/// items give each stage (dV[s] to the vapour below the stage s counted from 1, dL[s - 1] to its
/// liquid): the vapour from the top (with a condenser the reflux R, the distillate D of a total
/// one and topExtra join the vapour of stage 2, a feed on stage 1 leaves it), then the liquid;
/// a flow that falls below 1 % of D raises R by 30 % and the increments above it, at most four
/// times. The previous engine's rules keep flows already above 1e-5, leave the top liquid as it
/// is on a repair and give a two-stage total-condenser column its vapour from the top liquid.
struct FlowMarch
{
    int n = 0;
    bool cond = false, totc = false, rb = false;
    double D = 0, R = 0; ///< R: the reflux, raised by the repairs
    double topExtra = 0, firstFeedOnTop = 0;
    bool previousRules = false;
};
void march_initial_flows(FlowMarch& m,
                         std::vector<double>& dV,
                         std::vector<double>& dL,
                         std::vector<double>& V,
                         std::vector<double>& L);
/// The increments of a feed of that flow and vapour fraction on a stage of an n-stage column:
/// -0.7 of its vapour to the vapour below it (none on the last stage), its liquid to the stage's
/// liquid; addUp: several feeds of one stage add up (else the last one counts).
void add_feed_increment(std::vector<double>& dV,
                        std::vector<double>& dL,
                        int n,
                        int stage,
                        double flow,
                        double vf,
                        bool addUp);
/// The first vapour and liquid flow profile from the feeds (with their vapour fractions), the side
/// draws, the distillate D and the reflux R, stage by stage from the top.
void towr_initial_flows(TOWR_WK& w, double D, double R);
/// The same for a crude tower: its main column from the condenser's distillate D and reflux R,
/// the stripping steam, the feeds' vapour and the strippers' vapour; its strippers and
/// pumparounds from their estimates.
void crude_initial_flows(TOWR_WK& w, double D, double R);
/// True when the unit is listed in the run's calculation sequence.
bool inSequence(int unit);
/// The shortcut estimates of the column in work (unit parameter 1) into its parameters of the
/// distillate, reflux, top and bottom temperature, unless a recycle loop has passed it before;
/// false when none were stored.
bool storeShortcutEstimates(int distillate, int reflux, int ttop, int tbot);
/// Murphree efficiency of component i on stage j.
double stageEfficiency(const TOWR_WK& w, int j, int i);
/// The numbers of each line of a text file of the unit (fields separated by blanks, commas, tabs
/// or equal signs); no lines when the file cannot be opened.
std::vector<std::vector<double>> unitFileNumbers(int unit, const char* kind);
/// Completes a profile: entries of 0 between given ones on straight lines, the ends from the
/// nearest given entry; a profile without any given entry is left as it is.
void completeProfile(std::vector<double>& values);

/// The equation table and the iteration variables.
void towr_build_equations(TOWR_WK& w);
void towr_build_variables(TOWR_WK& w);

/// The job's K-values for the vapour and liquid fractions y and x at T and P.
void stage_kvalues(
    std::vector<float>& y, std::vector<float>& x, double T, double P, std::vector<double>& K);
/// The same for stage j (0-based) of the tower, with the interaction-parameter set of its
/// stage range in force.
void stage_kvalues(const TOWR_WK& w,
                   int j,
                   std::vector<float>& y,
                   std::vector<float>& x,
                   double T,
                   double P,
                   std::vector<double>& K);
/// With immiscible water, replaces the K-values of the last K-value call by the dry ones (water's
/// K over its solubility, no free-water correction) on every stage; water
/// is the water component (-1 when the job has none).
void stage_dry_kvalues(int water, std::vector<double>& K);
/// The job's molar enthalpy of the fractions z in the phase (1 vapour, 0 liquid).
double col_enthalpy(std::vector<float>& z, double T, double P, short phase);

/// Temperature of the liquid leaving stage j: a total condenser with a given temperature subcools
/// its reflux and distillate to it; every other stage's liquid leaves at the stage temperature.
double liquidTemperature(const TOWR_WK& w, int j);

/// Rigorous K-values and molar enthalpies of a stage at its current profile.
void rigorousStage(const TOWR_WK& w, int stage, std::vector<double>& K, double& hV, double& hL);

/// Local models fitted to the rigorous ones at the current profile.
void fit_kb_model(TOWR_WK& w);
/// Refit of the local K-value model of stage j at the profile of the last inside loop (once the
/// profile is real, the relative volatilities move by the refit damping).
void refit_kb_stage(TOWR_WK& w, int j);
void fit_enthalpy_model(TOWR_WK& w);
/// The job's molar enthalpy of a pumparound's stream (the draw stage's phase) at the return
/// temperature Tr and the draw stage's pressure.
double pumparoundReturnEnthalpy(const TOWR_WK& w, const Pumparound& p, double Tr);
/// Vapour and liquid molar enthalpies of stage j at temperature T and the stage's present
/// compositions by the local enthalpy model.
void localEnthalpies(const TOWR_WK& w, int j, double T, double& hv, double& hl);
/// Errors of the local models at the current profile, averaged over the stages: the largest
/// |ln K| error of each stage, and the largest enthalpy error of each stage over the latent heat;
/// the largest of them over the stages in kMax and hMax, when given.
void modelErrors(
    const TOWR_WK& w, double& kErr, double& hErr, double* kMax = nullptr, double* hMax = nullptr);

/// The range of stage temperatures (`tLow`, `tHigh`) from the feed's components.
void towr_temperature_bounds(TOWR_WK& w);
/// Stages whose temperature lies at the range's ends (where the local model no longer holds)
/// are put at the bubble point of their liquid; returns how many.
int towr_repair_temperatures(TOWR_WK& w);
/// The estimates the first profile is built on where the input gives none: the distillate D
/// and reflux R, the top and bottom temperatures.
struct DefaultEstimates
{
    double D = 0, R = 0, Ttop = 0, Tbot = 0;
};
/// The default estimates: from the column's flow estimation, the targets on its products, the
/// feed's bubble and dew points, or the first feed's temperature 30 R either side.
DefaultEstimates towr_default_estimates(const TOWR_WK& w);
/// Initial profile and stripping factors.
bool init_compositions(TOWR_WK& w);
/// Stage temperatures at the bubble points of the stage liquids, with the compositions of a
/// component balance on the rigorous K-values at the present total flows; up to `passes` passes.
void bubble_point_profile(TOWR_WK& w, int passes);

/// Scales all stripping factors by one factor so that one target (a product rate or purity, a
/// bottom-stage target or a side draw) is roughly met before the first inside loop.
void adjust_base_strip(TOWR_WK& w);

/// The inside loop on the local models. Returns false when the iteration failed to reduce its
/// error (singular or stalled); err is the final root-mean-square residual.
bool towr_inside_loop(TOWR_WK& w, double tol, double& err);

/// The iteration variables of the present state: logarithms of the stripping factors, draw
/// factors and the distillate ratio.
std::vector<double> init_inside_vars(const TOWR_WK& w);
/// Writes the variables x into the state and evaluates every equation there.
std::vector<double> inside_loop_eval(TOWR_WK& w, const std::vector<double>& x);
/// Difference Jacobian at x (residuals f0 there) into `hbrdn`; false when not finite.
bool inside_jacobian(TOWR_WK& w, const std::vector<double>& x, const std::vector<double>& f0);
/// Broyden's rank-one update of the Jacobian in `hbrdn` after the step dx changed the residuals
/// by df.
void broyden_update(TOWR_WK& w, const std::vector<double>& dx, const std::vector<double>& df);
/// The step d from the residuals f with the Jacobian in `hbrdn`: Newton's for mu 0, else
/// Levenberg-Marquardt's with that weight. False when the system is singular.
bool inside_step(const TOWR_WK& w, const std::vector<double>& f, double mu, std::vector<double>& d);

/// The water decanted on each decant stage (what enters the stage and does not leave it with
/// its liquid and vapour) and its molar enthalpy, liquid water at the stage.
void decant_flows(TOWR_WK& w);

/// Pumparound rates, return enthalpies and duties at the present stage flows and temperatures.
void pumparound_returns(TOWR_WK& w);

/// Residuals of every equation at the current state.
std::vector<double> towr_residuals(const TOWR_WK& w);
/// The first target of the tower's present state whose D86 temperature lies beyond the range of
/// the job's D86-TBP conversion, named with its stream, percent, value and the range (empty
/// when none is): such a target is not met.
std::string towr_conversion_beyond(const TOWR_WK& w);
/// The first stage (1-based, 0 when none) of a tower that decants free water (the job's water
/// immiscible) whose vapour holds
/// more water than a gas over free water at the stage's temperature and pressure (beyond
/// `WaterSaturationMargin`), with the water fractions in `held` and `allowed`: free water forms
/// there, which the tower decants only on its decant stages. Decant stages are not judged.
int towr_water_above_saturation(const TOWR_WK& w, double& held, double& allowed);
/// Set-up of a distillation tower from its unit parameters (of a crude tower from its input
/// record), defaults, equations and variables, and the restart decision, its stages taking the
/// sets of their ranges (`tbip`); false (status and `why` set) when the input gives no tower.
bool towr_init(TOWR_WK& w,
               std::string& why,
               bool crude = false,
               const std::optional<column::TrayBipSets>& trayBips = std::nullopt);
/// The equation and variable tables and the temperature range of a prepared tower; with the
/// Jacobian flag the inside loop's matrix is allocated. Returns 0.
int towr_init_equations(TOWR_WK& w, bool jacobian);
/// Refits the local K-value and enthalpy models at the present profile (stages found at the end
/// of the temperature range first put at their bubble points).
void update_local_models(TOWR_WK& w);
/// The outside loop for callers that prepare and release the work state themselves (the dynamic
/// tower, batch and dynamic columns): starting profile and models, the iterations, the duties and
/// the results; status -1966 (in the work state and `uspec[0]`) when it does not converge. With
/// `profileLoaded` the caller has put the starting profile (temperatures, flows, draw factors
/// and the distillate ratio) into the work state; the local models are fitted to it.
void towr_outside_loop(TOWR_WK& w, bool profileLoaded = false);
/// The steady driver: set-up, solution, check and results of a distillation tower.
void towr_solve(bool crude = false);

/// Stage duty that closes the enthalpy balance of a stage at the current profile, with the
/// profile's enthalpies.
double towr_stage_duty(const TOWR_WK& w, int stage);

/// Results into the outlet slots, the unit parameters and the unit's job files.
void towr_final_duties(TOWR_WK& w);
void towr_store_results(TOWR_WK& w, bool converged);
void towr_trace_profile(const TOWR_WK& w);
/// The equation table with the present residuals (trace level 3).
void towr_trace_equations(const TOWR_WK& w);
/// The inside loop's Jacobian as the unit's file "H" (the equations' count squared, floats, row
/// by row), kept for the next pass of a recycle loop that holds the tower.
void towr_write_jacobian(const TOWR_WK& w);
/// Reads that file into `hbrdn`; false when absent, of another size or not finite.
bool read_jacobian_file(TOWR_WK& w);
/// Reads the stored tray profile (reload option 1); false when absent or of the wrong size.
bool towr_read_profile(TOWR_WK& w);

} // namespace tav::tower
