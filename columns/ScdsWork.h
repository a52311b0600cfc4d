// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The work state of the simultaneous-correction column (unit type 21) being calculated: counts
/// and switches, feeds and side draws, the stage profile that the Newton iteration corrects, the
/// scaling of its equations, and the routines that set it up, evaluate one stage's equations and
/// their derivatives, solve the block-tridiagonal Newton system and write the results back.
///
/// Each stage j (0 at the top: the condenser when there is one) has 2 nc + 1 + nerx variables in
/// this order: the vapour component flows v(j, i), the temperature T(j), the liquid component
/// flows l(j, i), the extents of the equilibrium reactions e(j, r); and as many equations: row 0
/// the energy balance (or the condenser's or reboiler's target), rows 1 + i the component
/// balances (with the stage's reaction source), rows nc + 1 + i the equilibrium relations, rows
/// 2 nc + 1 + r the relations of the equilibrium reactions.
#pragma once

#include "columns/RateBased.h"
#include "columns/TrayBips.h"

#include <optional>
#include <string>
#include <vector>

namespace tav::column {
struct BlockStorage;
}

namespace tav::scds {

/// One feed of the column.
struct Feed
{
    int stage = 1; ///< 1-based
    double flow = 0, temp = 0, pres = 0, vf = 0;
    double enth = 0; ///< enthalpy flow [Btu/h]
    std::vector<double> comp;
    /// What a dynamic column's stage holds at the step's start, fed to it again: no flow that
    /// enters the stage from outside.
    bool held = false;
};

/// One side draw: kind 1 a ratio to the stage's flow of the phase passed on, 2 a molar flow,
/// 3 a mass flow; phase 1 liquid, 2 vapour.
struct Draw
{
    int stage = 1, kind = 1, phase = 1;
    double target = 0; ///< target value after the conversions of the set-up
    double rate = 0;   ///< molar draw rate in use (of a molar or mass draw: with `held`)
    /// A molar amount drawn beside the draw's own part (less when negative); in a column of a
    /// dynamic run the liquid or vapour its stage keeps over the step, or the part of a user's
    /// draw that a delayed tray's draw carries; 0 in a steady column.
    double held = 0;
    int valueParam = 0;     ///< the unit parameter of its target value
    double valueFactor = 1; ///< target = the parameter's value x this factor
};

/// The properties of one stage at the current profile: K-values and their temperature
/// derivatives, molar enthalpies of the vapour and liquid leaving it with their temperature
/// derivatives and the partial molar enthalpies (derivatives of the enthalpy flows by each
/// component flow).
struct StageProps
{
    std::vector<double> K, dKdT;
    /// d K(i) / d x(k) at k * nc + i, when the composition derivatives are evaluated.
    std::vector<double> xkdl;
    /// d K(i) / d y(k) at k * nc + i: the extractor's K-values by the rising liquid.
    std::vector<double> xkdv;
    double hV = 0, hL = 0, dhVdT = 0, dhLdT = 0;
    std::vector<double> DhDvi, DhDli; ///< partial molar enthalpies of the vapour and the liquid

    // The condenser's decanter (stage 0 only): the share of each component's condensed liquid
    // that returns as reflux (empty without a decanter: all of it), the two liquids it forms,
    // and the reflux's molar enthalpy with its temperature derivative and partial enthalpies.
    std::vector<double> refluxFraction;
    bool twoLiquids = false;
    std::vector<double> light, heavy;  ///< component flows of the light and the heavy liquid
    std::vector<float> lightFractions; ///< mole fractions of the light liquid
    double hR = 0, dhRdT = 0;
    std::vector<double> hRbar;
    /// A side draw from the decanter (partial condenser): its component flows, taken from what
    /// would return as reflux and of the reflux's composition (empty without one).
    std::vector<double> refluxDraw;
    /// With a total condenser and a side draw from its decanter: the share of each component's
    /// liquid distillate that the decanter passes on as top product (the reflux's share before
    /// the draw).
    std::vector<double> topFraction;
    /// The decanter's product at the split: its component flows and their total (empty and 0
    /// without a decanter).
    std::vector<double> fdec;
    double tfdec = 0;
};

/// The whole state of one calculation of the column.
struct SCDS_WK
{
    int unitId = 0;
    /// The liquid-liquid extractor (unit type 27): the rising liquid takes the place of the
    /// vapour (its flows are the "vapour" flows), no condenser, reboiler or targets; `isolv`
    /// is its solvent component (1-based, 0 none given).
    bool iextr = false;
    int isolv = 0;
    int nstage = 0, nc = 0;
    bool cond = false, totc = false, rb = false;
    int modec = 0, icspe = 0, jcspe = 0, modeb = 0, ibspe = 0, jbspe = 0;
    double xcspe = 0, xbspe = 0;
    double subc = 0, tcond = 0;
    /// A decanter on the condenser, and the parts of its light and heavy liquid drawn off as
    /// decanter product (the rest returns as reflux).
    bool ndec = false;
    double decanter_return_fraction1 = 0, decanter_return_fraction2 = 1;
    /// The first side draw is a liquid draw from the condenser's decanter: it takes its share of
    /// the reflux the decanter returns, and the stage's own balance does not see it.
    bool decanterDraw = false;
    /// The column's own three-phase stages: the stages `ists` to `iends` (1-based) take the
    /// vapour-liquid-liquid K-values of their whole liquid.
    bool llvd = false;
    int ists = 0, iends = 0;
    double fdist = 0, freflx = 0;
    double tfmol = 0, act_tfmol = 0, feedMass = 0;
    /// A dynamic column started from its initial charge: it may run without a feed.
    bool chargeOnly = false;
    std::vector<double> feedComp; ///< total feed of each component
    std::vector<Feed> feeds;
    std::vector<Draw> draws;
    int itemax = 50, itrace = 0, irelod = 0, eff_opt = 0;
    /// The tau option of the rate-based stages: the set-up of every run sets it to 1.
    int Tau_opt = 0;
    double tolout = 0, damp = 1, dtmax = 20;
    /// The interaction-parameter sets of stage ranges the stages' K-values take (none: the set
    /// in force on every stage).
    std::optional<column::TrayBipSets> tbip;
    double hfac = 1, fconst = 1; ///< scales of the energy and equilibrium rows
    bool derivativesOfX = false; ///< K-value derivatives by the liquid composition in use
    bool derivativesOfY = false; ///< K-value derivatives by the vapour composition in use
    /// The condenser's Newton row is that of the reflux ratio the profile has, in place of its
    /// target or energy balance (see `split_free_target`).
    bool refluxRow = false;
    /// The Newton system eliminated with the condenser's target row as it stands.
    bool plainBlocks = false;
    /// The column is solved again from another start when this solve fails: a stage that loses
    /// its vapour or liquid ends this solve only, without the messages that end the run.
    bool retryFollows = false;
    /// The solve only refines a profile already converged, which its caller keeps when it
    /// fails: a solve that runs out of iterations says nothing.
    bool refining = false;
    /// The stage (1-based) that lost its vapour or liquid (`lostVapour`), or both (`lostAll`),
    /// ending a solve; 0 none.
    int lostStage = 0;
    bool lostVapour = false, lostAll = false;
    double StgU = 0, StgA = 0, ambientT = 519.67;
    /// The vanishing-phase option (unit parameter 121, steady columns): a stage whose vapour or
    /// liquid vanishes keeps a trace of it, its equilibrium relations weighted by the product
    /// of its vapour and liquid flows so that they hold as either goes to zero.
    bool phase_state_option = false;
    /// Each stage's phase state under the option: 0 not classified, 1 vapour vanishing, 2
    /// liquid vanishing, 3 two phases, 4 a plain equilibrium stage (its one-phase answer failed
    /// its own flash; it stays so for the rest of the calculation).
    std::vector<short> stage_phase_state;
    /// Set while a target adjustment solves the column at a trial target: the smallest Newton
    /// step is 0.9, so that the steps are taken whole (a halving would go below it).
    int tray_spec_flag = 0;

    // Stage profile, 0 at the top; component arrays stage-major (nc values a stage).
    std::vector<double> t, p, eff, effc, fv, fl, tfv, tfl;
    double cond_q = 0, rebl_q = 0; ///< condenser and reboiler duties [Btu/h]
    int iterations = 0;

    // Reactions on the stages (read from the unit's reaction file into the engine's tables).
    bool reactions = false;
    /// In a job of true electrolyte species the liquid's ions and molecules are the stage's own
    /// components, and the job's electrolyte reactions hold on every stage: their extents are
    /// the last `nelec` of the stage's extents.
    bool electrolytes = false;
    int nelec = 0;
    int nerx = 0;                   ///< equilibrium and fixed-conversion reactions: extents a stage
    std::vector<double> er_rate;    ///< nerx values a stage [lbmol/h]
    std::vector<double> Rate_Formx; ///< formation rate of each component on each stage [lbmol/h]
    double volumeScale = 1.0;       ///< factor on the kinetic reaction volumes (continuation)
    double error = 0;
    short status = 0;

    /// Stage blocks of the Newton elimination kept in memory (0: all of them); the others are
    /// paged through the scratch file of this descriptor, `blocksInMemory` blocks a record.
    int blocksInMemory = 0;
    int scratch = 0;

    // Rate-based stages (unit parameter 56 above 0): the rate model's data and, while
    // `MT_Model` is set, the stage rows of the rated stages take the vapour the model predicts.
    RateColumn rateData;
    bool MT_Model = false;
    std::vector<double> feed_vapour_flows; ///< vapour of the feeds on each stage, nc values a stage
    std::vector<double> feed_vapour_enthalpy; ///< enthalpy [Btu/h] of that vapour, one a stage
    /// The flows, feeds and draws of the work are rates times this: in a dynamic column's step
    /// amounts per step of this many hours. The rate model takes rates.
    double flowScale = 1.0;
    /// The reference component (0-based) each rated stage keeps during a solve; -1 or none:
    /// the rate model chooses it at each evaluation.
    std::vector<short> rateReference;
    /// The rated stages were last solved by the rate model's rows (the simultaneous mode), not
    /// by efficiencies: a further solve of the profile solves those rows.
    bool rateRows = false;
    /// The rated stages were last solved by the rate model (its rows, from its efficiency loop
    /// or not) to convergence: the profile's check tests the model's vapour on them.
    bool rateSolved = false;

    int ibrow() const { return 2 * nc + 1 + nerx; }
    /// The bottom stage (0-based; the reboiler when there is one).
    int nstg1() const { return nstage - 1; }
    int nfeed() const { return int(feeds.size()); }
    /// Whether the stages have reaction sources or reaction relations.
    bool reacting() const { return reactions || nelec > 0; }
    double& v(int j, int i) { return fv[std::size_t(j * nc + i)]; }
    double& l(int j, int i) { return fl[std::size_t(j * nc + i)]; }
    double v(int j, int i) const { return fv[std::size_t(j * nc + i)]; }
    double l(int j, int i) const { return fl[std::size_t(j * nc + i)]; }
    /// Murphree efficiency of component i on stage j (1 on the condenser and the reboiler).
    double efficiency(int j, int i) const;
    void totals();
};

/// Reaction source R (nc values, lbmol/h formed) and equilibrium-reaction rows G (nerx values)
/// of stage j for the stage variables v, T, l and extents e given (the other stages as in w).
void stage_reactions(const SCDS_WK& w,
                     int j,
                     const double* v,
                     double T,
                     const double* l,
                     const double* e,
                     std::vector<double>& R,
                     std::vector<double>& G);
/// Takes the reaction tables read for the unit into the work state: extents, sources and the
/// starting flows of the reacting components; false when the file could not be read.
bool scds_read_tray_reactions(SCDS_WK& w);
/// Reacting components the feed does not bring start with a small share of every stage's
/// flows, so that the equilibrium relations (in logarithms of their fractions) can be formed.
void scds_seed_reacting_components(SCDS_WK& w);
/// Adds the job's electrolyte reactions to the stages' extents of a true-species column.
void scds_electrolyte_setup(SCDS_WK& w);
/// Whether component i cannot leave in the vapour of a true-species column: an ion or a solid.
bool electrolyte_nonvolatile(int i);
/// Stores every stage's reaction source at the present profile in w.rate.
void scds_store_reaction_rates(SCDS_WK& w);
/// Largest equilibrium-reaction row of the profile (0 without such reactions).
double scds_reaction_error(const SCDS_WK& w);
/// The solve with the kinetic reaction volumes stepped up by decades; 1 converged.
int reaction_continuation_solve(SCDS_WK& w);

/// The column's utility record (the unit's file "INIT", zero-filled when it is missing or short).
std::vector<unsigned char> read_utility_record(int unit);
/// After the solve: the flow of the utility of the condenser (side 0) or reboiler (side 1) that
/// carries the column's duty through the side's U and area, its outlet state, and its streams.
void colm_utility_flow(const SCDS_WK& w, const std::vector<unsigned char>& init, int side);
/// The utility outlet temperature t2out at which the counter-current log-mean difference is the
/// required one, searched from start (when above 0) within [lower - 30, upper + 30]; 0 solved.
short colm_t2out_lmtd(double t1in,
                      double t2in,
                      double t1out,
                      double required,
                      double upper,
                      double lower,
                      double start,
                      double& t2out);

/// Messages and codes of the column.
inline constexpr short NotConverged = 1869;
inline constexpr short StageEmpty = 3423;
inline constexpr short SingularBalance = 719;
inline constexpr short StageWithoutPhase = 718;
inline constexpr short SingularStageBlock = 720;
inline constexpr short NoVapour = 714;
inline constexpr short NoLiquid = 701;

/// Every count, setting and array of the column back to its value before a set-up.
void reset_column_state(SCDS_WK& w);
/// The stage arrays of `nstage` stages and `nc` components (temperatures, pressures,
/// efficiencies, the vapour and liquid totals and component flows) and the feed's component
/// totals, zero-filled; the steady, dynamic and batch columns alike.
void alloc_column_arrays(SCDS_WK& w);
/// Releases what a calculation of the column holds beyond its work record: the scratch file
/// of the stage blocks paged out of memory (`storage`, when there is one) and the engine's
/// reaction tables of a reactive column.
void free_column_arrays(column::BlockStorage& storage);
/// Set-up from the unit parameters and inlet slots; false (status set, `why` told) when the
/// input gives no column.
bool scds_setup(SCDS_WK& w, std::string& why, bool extractor = false);
/// The unit's name in messages: "SCDS" or "EXTR".
inline const char* unit_code(const SCDS_WK& w)
{
    return w.iextr ? "EXTR" : "SCDS";
}
/// Starting profile: pressures, temperatures, efficiencies, scales, the stored or estimated
/// profile and the component flows from a few component-balance passes.
bool scds_initialise(SCDS_WK& w);
/// The starting profile's temperatures moved to the stages' bubble points (a partial
/// condenser's to its dew point), the component flows estimated again on them.
bool scds_bubble_point_start(SCDS_WK& w);
/// One pass of the component balances on the present temperatures and total flows.
bool estimate_stage_flows(SCDS_WK& w, int pass);
/// Solves b x = d for the tridiagonal system whose lower diagonal is -1; false when singular.
bool solve_tridiagonal(int n,
                       std::vector<double>& b,
                       std::vector<double> c,
                       std::vector<double>& d);

/// The decanter split of the condenser's liquid at its present profile into s (the condenser
/// stage's properties): whether two liquids form, each liquid's flows, the reflux shares and
/// the decanter's product.
void decanter_split(const SCDS_WK& w, StageProps& s, const std::vector<float>* vapour = nullptr);
/// The fraction of the decanter's light (liquid 1) or heavy (liquid 2) liquid drawn off as
/// decanter product; the rest returns as reflux (a side draw from the decanter takes its share
/// of that reflux after).
double decanter_draw_fraction(const SCDS_WK& w, int liquid);
/// Whether stage j (0 at the top) is one of the column's own three-phase stages.
bool three_phase_stage(const SCDS_WK& w, int j);
/// Reflux flow of component i (the condenser's liquid less what the decanter draws off).
double reflux_flow(const SCDS_WK& w, const StageProps& s0, int i);
/// Top product flow of component i (a total condenser's liquid distillate is decanted too).
double top_product_flow(const SCDS_WK& w, const StageProps& s0, int i);
/// Decanter product flow of component i.
double decanter_product_flow(const SCDS_WK& w, const StageProps& s0, int i);

/// The extractor's distribution coefficients y(i) / x(i) between the rising liquid y and the
/// descending liquid x (mole fractions, 200 entries), at T and P.
std::vector<double> liquidK(std::vector<float>& y, std::vector<float>& x, double T, double P);

/// The draw factor of side draw d: its stage's phase leaving totals factor x the flow passed on.
double side_draw_factor(const SCDS_WK& w, const Draw& d);
/// Draw factors of stage j: the phase leaving totals factor x the flow passed on.
void scds_stage_draws(const SCDS_WK& w, int j, double& pv, double& ql);
/// Properties of stage j at its present profile (with derivatives when asked).
void stage_properties(const SCDS_WK& w, int j, bool derivatives, StageProps& s);
/// The equations of stage j as residuals F (ibrow values; the Newton step solves J d = -F)
/// from the properties of stages j - 1, j and j + 1; returns the stage error (sum of squares).
double scds_stage_residuals(const SCDS_WK& w,
                            int j,
                            const std::vector<StageProps>& props,
                            std::vector<double>& F);
/// The derivatives of stage j's equations by the variables of stages j - 1 (A), j (B) and j + 1
/// (C), each ibrow x ibrow, row-major.
void scds_stage_jacobian(const SCDS_WK& w,
                         int j,
                         const std::vector<StageProps>& props,
                         std::vector<double>& A,
                         std::vector<double>& B,
                         std::vector<double>& C);
/// Whether the condenser's target leaves a total condenser's liquid free to split between reflux
/// and distillate: its temperature, a fraction of the top product or its duty. The condenser's
/// own block of the Newton system is then singular (every row holds along that split), and the
/// Newton step is solved with the reflux ratio as one more unknown and the target as one more
/// row.
bool split_free_target(const SCDS_WK& w);
/// Properties of every stage and the total error of the profile.
double scds_total_error(const SCDS_WK& w, std::vector<StageProps>& props, bool derivatives);

/// The vapour fraction of a feed of mole fractions z with the K-values K (nc each), by Newton
/// steps on the Rachford-Rice function; within [0, 1].
double rr_vapor_fraction(const std::vector<double>& z, const std::vector<double>& K);
/// Under the vanishing-phase option, the phase state of stage j from a flash of its overall
/// composition with its K-values (in s), and the weight of its equilibrium rows: 1 for a stage
/// whose rows are not weighted, else V L / fconst^2 - 1e-10, with its derivatives by any of the
/// stage's vapour (dwdv) and liquid (dwdl) component flows.
void classify_stage_phase(SCDS_WK& w, int j, const StageProps& s);
double phase_state_weight(const SCDS_WK& w, int j, double* dwdv = nullptr, double* dwdl = nullptr);

/// After a solve under the vanishing-phase option: every stage whose vapour fraction is below
/// 0.01 or above 0.99 (not the condenser of a total condenser) is flashed at its overall
/// composition with its K-values; a stage whose flash differs from its answer by more than
/// 0.001 in vapour fraction becomes a plain equilibrium stage (state 4). The number of such
/// stages.
int recheck_one_phase_stages(SCDS_WK& w);

/// The messages and status of the stage `lostStage` that lost its flows; the run ends.
void scds_report_lost_stage(SCDS_WK& w);
/// The Newton iteration: 1 converged, 0 not (status, messages).
int scds_newton(SCDS_WK& w);
/// The solve with its efficiency ramp, or the rate-based solve (unit parameter 56); 1 converged.
int Scds_Solve_Once(SCDS_WK& w);
/// The rate-based solve (unit parameter 56 = 1 packed, 2 trays): the efficiency loop around
/// Newton solves, or the Newton solve with the rate model in the stage rows; 1 converged.
int mt_column_solve(SCDS_WK& w);
/// The vapour composition the rate model gives each rated stage of a profile solved by the
/// rate model (its rows or its efficiency loop), from the flows solved around the stage (empty
/// for the other stages, and for every stage of a column without rate-based stages).
std::vector<std::vector<double>> mt_profile_prediction(const SCDS_WK& w);
/// Writes the rate model's equations on each rated stage of the profile as it stands (the
/// largest |y - the model's vapour| with its component, and the bubble-point sum of K x less 1)
/// into the unit's file "RR" for the column's report; none after a rate-based solve that did
/// not converge. Nothing for a column without rate-based stages.
void mt_write_residuals(const SCDS_WK& w);
/// The Newton solve of a profile solved by the rate model's rows, again with those rows (at the
/// work's tolerance); the efficiencies of the solution as after `mt_column_solve`. 1 converged.
int mt_rows_solve(SCDS_WK& w);
/// Whether stage j is rated by the rate model (neither condenser nor reboiler).
bool mt_rated_stage(const SCDS_WK& w, int j);
/// The rate model of stage j at the present profile: Emv and yout (nc each).
void mt_stage_rate(const SCDS_WK& w, int j, double* Emv, double* yout);
/// The rate-based rows of stage j at the stage variables given: for every component but the
/// rate model's reference component the vapour leaving at the composition y* the model predicts
/// from those variables, then the liquid at its bubble point (`fixedPrediction`: y* given;
/// `prediction` receives it).
std::vector<double> mt_rows(const SCDS_WK& w,
                            int j,
                            const double* v,
                            const double* vBelow,
                            double T,
                            const double* l,
                            const std::vector<double>* fixedPrediction = nullptr,
                            std::vector<double>* prediction = nullptr);
/// The difference derivatives of stage j's rate-based rows into its own block B and the block
/// C of the stage below (ibrow x ibrow, row-major).
void mt_row_derivatives(const SCDS_WK& w,
                        int j,
                        std::vector<double>& A,
                        std::vector<double>& B,
                        std::vector<double>& C);
/// The solve with its efficiency ramp, or with the target adjustment (unit parameters 114 to
/// 120) when asked: one of the column's targets varied until a stage or product property meets
/// its value; 1 converged.
int Scds_Solve(SCDS_WK& w);
/// The target adjustment of unit parameters 114 to 120: the target named by parameter 114 is
/// varied by secant steps, each a solve with the efficiency ramp, until the stage or product
/// property of parameters 115 to 119 meets the value of parameter 120; 1 converged.
int Scds_Adjust_Spec(SCDS_WK& w);
/// Puts the condenser's duty target (`which` 1) as the amount of the reflux the profile has
/// (mode 14), or the reboiler's (`which` 2) as its boil-up (mode 13): a flow that the column's
/// rows resolve where a duty's small change is below the solve's tolerance.
void scds_duty_as_flow(SCDS_WK& w, int which);
/// The profile trace table.
void print_column_profile(const SCDS_WK& w);
/// Outlets, duties, result parameters and the tray profile "P"; clears `converged` when a
/// component's outlets miss its feed by more than 3 %.
void colm_writeback(SCDS_WK& w, bool& converged);
/// Most solutions of a column whose stage pressures follow its hydraulics.
inline constexpr int PressurePasses = 20;
/// A column with the pressure-profile option 2 and up, solved and written back once: its stage
/// pressures are taken from the hydraulics' file the write-back left ("PP") and the column is
/// solved and written back again, until the pressures settle (at most `PressurePasses`
/// solutions in all); converged is cleared when a solution fails.
void solve_with_pressure_update(SCDS_WK& w, bool& converged);

} // namespace tav::scds
