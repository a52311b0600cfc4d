// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's inside-out column state: the work record `TOWR_WK` reached through
/// `twr`, the column counters, switches and scalars beside it, the per-stage and equation arrays,
/// and their reset, allocation and release. One column is solved at a time; the set-up routines
/// fill the state from the unit's set-up record "C" (a crude or complex tower) or from its unit
/// parameters (a plain column), and every column routine reads and updates it.
///
/// Units: R, psia, lbmol/h, lb/h, Btu/lbmol, Btu/h, barrels per day (standard liquid volume).
/// Stages count from 1 over the whole column system (the main column, then each side stripper's
/// stages); arrays indexed by stage use the index stage - 1.
#pragma once

#include "columns/TrayBips.h"

#include <optional>
#include <vector>

namespace vq4::towr {

/// Capacities of the work record: inputs beyond them do not fit and are refused by the set-up.
inline constexpr int MaxSections = 11; ///< the main column and up to 10 side strippers
inline constexpr int MaxStrippers = 10;
inline constexpr int MaxPumparounds = 10;
inline constexpr int MaxSideHeaters = 10;
inline constexpr int MaxSideDraws = 100;
inline constexpr int MaxSpecs = 140;
inline constexpr int MaxSteams = 11;
inline constexpr int MaxHeaters = 11;
inline constexpr int MaxFeeds = 10;
inline constexpr int MaxLinks = 48;
inline constexpr int MaxDecants = 20;
inline constexpr int MaxComponents = 200;
/// Extra entries of every per-stage array beyond `nstage`.
inline constexpr int StageSlack = 30;

/// The work record of the inside-out column, fields in their stored order.
struct TOWR_WK
{
    short htr_stage[11];   ///< stage of each listed heater (reboiler); count `nreb`
    float htr_duty[11];    ///< its duty [Btu/h] (0 for the main reboiler)
    float strip_ratio[10]; ///< stripper liquid draw / liquid its draw stage passes on
    float pa_ratio[10];    ///< pumparound flow / internal flow of its phase
    float sd_ratio[100];   ///< side draw / internal flow of its phase
    float dist_ratio;      ///< total condenser: distillate / reflux
    short spec_kind[140];  ///< 1 condenser, 2 reboiler, 3 side draw, 5 product, 6 pumparound,
                           ///< 7 side stripper; count `nsp`
    short spec_loc[140];   ///< 1-based item (always 1 for condenser and reboiler; kind 5 stage)
    short spec_mode[140];  ///< mode within its kind
    short spec_i1[140];    ///< first component (1-based) of the range
    short spec_i2[140];    ///< last component, or the second of a ratio
    short spec_phase[140]; ///< 1 liquid, 2 vapour
    float spec_val1[140];  ///< value given
    float spec_val2[140];  ///< second value (percent distilled of the TBP and D86 modes)
    short strip_draw_stage[10]; ///< count `nstrip`
    short strip_ret_stage[10];  ///< stage its overhead vapour returns to
    short strip_spec_mode[10];  ///< 0 when none
    short strip_spec_i1[10];    ///< integer argument of its target
    float strip_liq_flow[10];   ///< liquid drawn from the main column [lbmol/h]
    float strip_vap_flow[10];   ///< vapour returned from its top stage [lbmol/h]
    float strip_spec_val1[10];  ///< target value
    float strip_spec_val2[10];  ///< second target value
    short pa_draw_stage[10];    ///< count `npump`
    short pa_ret_stage[10];     ///< return stage
    short pa_spec_mode[10];     ///< 1..4, 5 the duty when duty and return temperature are given
    short pa_ret_mode[10];      ///< 1 duty, 2 return T, 3 T change, 4 duty and return T, 0 none
    short pa_phase[10];         ///< 1 liquid, 2 vapour
    float pa_flow[10];          ///< [lbmol/h]
    float pa_spec_val[10];      ///< value of its target
    float pa_ret_val[10];       ///< value of the return condition (mode 4: the return T)
    float pa_duty[10];          ///< [Btu/h]
    float pa_ret_temp[10];      ///< [R]
    float pa_temp_change[10];   ///< return T = draw-stage T + this
    short shc_stage[10];        ///< count `nshc`
    float shc_duty[10];         ///< [Btu/h], positive heats
    short sd_stage[100];        ///< count `nsidep`
    short sd_spec_mode[100];    ///< mode 2 is a flow
    short sd_spec_i1[100];      ///< integer argument of its target
    short sd_phase[100];        ///< 1 liquid, 2 vapour
    float sd_flow[100];         ///< [lbmol/h]
    float sd_spec_val1[100];    ///< target value
    float sd_spec_val2[100];    ///< second target value
    short stm_stage[11];        ///< count `nstm`
    float stm_flow[11];         ///< [lbmol/h]
    float stm_temp[11];         ///< [R]
    float stm_pres[11];         ///< [psia]
    float stm_enth[11];         ///< molar enthalpy at its T and P [Btu/lbmol]
    short sec_first[11];        ///< first stage of each section
    short sec_last[11];         ///< last stage of each section
    short feed_stage[10];       ///< count `nfeed`
    short ic_to_stage[48];      ///< count `nintx`
    short ic_from_stage[48];    ///< stage the interconnection leaves
    short ic_type[48];          ///< 1 stripper vapour, 2 stripper liquid, 3 liquid, 4 vapour PA
    short ic_item[48];          ///< 1-based stripper or pumparound
    float ic_flow[48];          ///< [lbmol/h]
    float ic_enth[48];          ///< molar enthalpy value of the energy balances
    short dec_stage[20];        ///< count `ndec`
    float dec_water[20];        ///< water decanted [lbmol/h]
    float dec_wenth[20];        ///< its molar enthalpy at the stage's T and P
    short tspec_stage[10];      ///< stages with a product temperature target; count `ntspec`
    short free_eq_stage[40];    ///< stages whose energy balance gives way to a target
    float feed_comp_total[200]; ///< total feed of each component [lbmol/h]
    float feed_flow[10];        ///< total flow of each feed
    float feed_comp[10][200];   ///< component flows of each feed
    float feed_temp[10];        ///< [R]
    float feed_pres[10];        ///< [psia]
    float feed_vfrac[10];       ///< vapour fraction
    float feed_enth[10];        ///< stream enthalpy / `feed_flow` [Btu/lbmol]
};

/// The record of the column being solved; null outside a column calculation.
extern TOWR_WK* twr;

// Counters and switches.
extern short nstage, nstrip, npump, nshc, nsidep, nreb, nfeed, icrude, itemax, itrace, nvars, neqns,
    nsp, cond, totc, rb, iwck, iquench, iarbr, nstm, nintx, ndec, ntspec, irelod, irsb;

// Scalars.
extern float damp, epsth, epstk, dpcond, dptowr, subc, fdist, freflx, fwtdec, tolout, tfmol, xtot,
    tbpsd, fdmw, tbase, hfac, tcond, strb;

// Per-stage arrays (`nstage` + 30 entries; `fv`, `fl`, `aph` `nc` per stage, stage-major).
extern std::vector<float> t, p, told, tfv, tfl, fv, fl, aph, hv, hl, xvs, xls, strip, drv, drl, ak,
    bk, ch, dh, eh, fh, ac, bc, cc, f;
/// Off-band entries of the component balance with their row pointers and column lists.
extern std::vector<float> le, ue, une;
extern std::vector<short> lecol, uecol, unecol, lerow, uerow;
/// Equation arrays, one entry per outside equation; variable arrays, one per variable.
extern std::vector<short> itypeq, loceq, modeq, ieq, jeq, ipheq, id86, itypev, locvar;
extern std::vector<float> xeq, yeq;
/// The stored inverse Jacobian of the outside loop (`neqns` x `neqns`).
extern std::vector<float> hbrdn;
/// Local activity model of the per-component K model: `nstage` x `nc` each.
extern std::vector<float> ar, br;
/// Species flows per stage, only in a job with species.
extern std::vector<float> fs_ion;

/// Resets the counters and switches to 0, `itemax` to 20, `damp` to 1, `epsth` to 0.01,
/// `epstk` to 0.001, `tolout` to 5e-5 and the other scalars to 0.
void towr_reset_globals();

/// Sizes the per-stage, off-band and equation arrays for the current `nstage` and `nc`,
/// zero-filled.
void towr_alloc_arrays();

/// A new, zero-filled record in `twr`.
void towr_new_record();

/// Releases the record and every array of the column: the end of a column calculation.
void towr_free();

/// 1 when a target of that mode asks for more than the feeds supply: mode 4 above `tfmol`,
/// mode 5 above the component's total feed (i1 from 1), mode 10 above `tbpsd`, mode 11 above
/// `xtot`; else 0.
void check_spec_limit(short mode, float value, short i1, short* flag);

/// Adds a target to the record (kind, mode, location, components, phase, values); the
/// capacity of 140 targets is a hard limit (message 698 and the fatal exit beyond it).
void addSpec(
    short kind, short mode, short loc, short i1, short i2, short phase, float value1, float value2);

/// Crude or complex tower: fills the record from the unit's set-up record "C".
void load_crude_towr();

/// Plain distillation column: fills the record from the unit parameters `uspec`.
void load_simple_towr();

/// The first total vapour and liquid flows of the main column (`tfv`, `tfl`), its side-draw
/// totals (`xvs`, `xls`) and, for a total condenser, `dist_ratio`: stage increments of the feeds
/// (several on one stage add up; a heater on the stage raises a feed's vapour fraction by 0.5, a
/// cooler lowers it by 0.2), steam, side draws, pumparounds and side strippers, marched down from
/// the top with the reflux `freflx` and distillate `fdist` (raised by the repairs of a vanishing
/// flow). Flows already above 1e-5 are kept: a re-loaded profile is only completed.
void towr_initial_flows();

/// Completes the options: `icrude` when there are pumparounds or strippers, the tolerances
/// `epsth` 0.01 and `epstk` 0.001 and `itemax` 50 where not given, `damp` 0.5 for the K models
/// 12 and 13, a quench or a chemistry job (else 1) where not given; then the distillate,
/// reflux and end temperatures where the input gave none, by the tower's default estimates.
void towr_check_defaults();

/// The starting profiles: the previous solution (`irelod` 1: the unit's files "P", "M" and,
/// with `irsb`, "H"), the stage estimates of "E" (`irelod` 2 to 5: temperatures, then vapour
/// flows, liquid flows and pressures), the first flows, the second stage's temperature from
/// the reflux ratio, gaps filled by linear interpolation, the strippers from their draw stages
/// and the decanters' water. A "P" of another size (message 833) disables every reload; an
/// unreadable stage record is fatal (708); a short "H" gives message 709 and a new Jacobian.
void towr_initial_profiles();

/// Adds a coefficient of the component balance to row r at column q: to `bc`, `cc` or `ac` on
/// and beside the diagonal, else to the off-band list right (`ue`, `uecol`) or left (`le`,
/// `lecol`) of the band, advancing its counter.
void place_balance_coef(float coef, int r, int q, short* nue, short* nle);

/// Solves the component balance of n rows in place over `ac`, `bc`, `cc` and `f`: sparse 1 by
/// elimination with the off-band entries, else along the band with every lower entry -1. A
/// pivot below 1e-15 is fatal (message 1788).
void band_sparse_solve(short sparse, short n);

/// The component flows `fl` and `fv` of every stage from the stripping factors `strip`, the
/// relative volatilities `aph` and the draw fractions `drl`, `drv`: one balance per component
/// (the water of a column with decants last, its decant rows at its solubility), with the
/// interconnections off the band when `icrude` is set.
void towr_comp_balances();

/// The local activity term a + b x of each component of a stage (limited to [-5, 5]); zeros
/// without the per-component K model.
void activity_local_eval(int stage, float* out);

/// The component balances, with the per-component K model re-fitting the relative volatilities
/// from the compositions until they settle (at most 50 passes); `aph` is restored afterwards.
void towr_kb_refit_loop();

/// Total flows of every stage, the side draws, stripper, pumparound and interconnection flows,
/// the side-stream totals and the decanted water. failed 1 when a stage has lost its flows
/// (message 702 with the stage; a total condenser's liquid fails silently).
void towr_total_flows(short* failed);

/// Stage temperatures from the bubble-point sums by the local K model ln Kb = ak - bk / T,
/// limited to [3, 3500] R, a jump of more than 200 R from `told` halved; a total condenser's
/// fixed temperature `tcond` (1879 when above the computed one) and subcooling `subc`.
void towr_stage_temps();

/// The outside-loop vector: ln of each variable's quantity (kind 1 the stage's stripping
/// factor over the base `strb`, 2 a side-draw ratio, 3 a pumparound ratio, 4 a stripper ratio,
/// 5 the distillate ratio), at least ln 1e-10.
extern std::vector<float> xin;
void towr_vars_to_x();

/// Stores e^x into the quantity of outside variable i (kind 1: times `strb`).
void put_twr_var(short i, float x);

/// One evaluation of the column for the outside vector x (stored 1: the tower quantities as
/// they stand): draw fractions, component balances, total flows (failed: objective 100000),
/// temperatures, enthalpies and the n residuals; objective = the mean |residual| (a hundredth
/// for the equations marked in `id86`).
void towr_objective(short stored, short n, const float* x, float* residuals, float* objective);

/// The residual of one target equation with the stripping factors rescaled from the old base to
/// the new one (1000 when the total flows fail): the condenser, reboiler, side-draw, product,
/// pumparound and stripper targets; a stage energy balance leaves the residual as it is.
void towr_equation_residual(
    short equation, double oldBase, double newBase, const float* savedFactors, float* residual);

/// `drv` and `drl` of every stage: 1 plus the ratios of the side draws, pumparounds and
/// strippers drawn from it, and the distillate ratio on stage 1 of a total condenser.
void draw_ratios_reset();

/// a / b - 1 when b is not 0, else a - b.
float rel_error(float a, float b);

/// 1 when outside equation i carries a stage energy balance (type 4, or a condenser or
/// reboiler target of mode 2).
short is_energy_eq(int i);

/// Residual of side-draw equation i (loc: the 1-based side draw) by its mode: 1 the draw's
/// fraction of the stage flow, 2 its flow, 3 a component's flow, 4 its mole fraction (x 0.1), 5
/// the standard liquid volume, 6 the mass flow, 7 a mass fraction (x 0.1), 8 and 9 the TBP and
/// D86 temperatures at the second value's percent; other modes 0.
void sidedraw_spec_residual(int i, short mode, short loc, float* out);

/// Residual of condenser equation i by its mode: 1 the reflux ratio, 2 the condenser duty as
/// the energy balance of stage 1 (the value being its heat input), 3 the top temperature, 4 the
/// top product flow, 5 the flow and 6 the mole fraction (x 0.1) of components `ieq`..`jeq`, 7
/// the recovery of component `ieq`, 8 the top product over the total feed, 9 the ratio of
/// component `ieq` to `jeq` (x 0.1), 10 the standard liquid volume, 11 the mass flow, 12 the
/// mass fraction (x 0.1), 13 and 14 the TBP and D86 temperatures at the second value's percent,
/// 15 the molecular weight, 16 the API gravity, 17 the liquid volume fraction at 60 F (x 0.1),
/// 18 the reflux flow, 19 the reflux mass flow; other modes 0. With a total condenser the top
/// product is `dist_ratio` times the liquid of stage 1 (and the flow below 1e-4 of `tfmol`, the
/// recovery and the feed fraction are plain differences), else the vapour leaving stage 1.
void cond_spec_residual(int i, short mode, float* out);

/// Residual of reboiler equation i on the stage of heater loc (1-based), the product being the
/// liquid leaving that stage: 1 the boil-up ratio, 2 the duty as the stage's energy balance with
/// the liquid from above, 3 the temperature, 4 the product flow, 7 the recovery of `ieq` (plain
/// difference), 8 the product over the total feed, 18 and 19 the boil-up and its mass flow, the
/// other modes up to 17 as the condenser's on the product.
void reb_spec_residual(int i, short mode, short loc, float* out);

/// Residual of a product target on stage loc (1-based) by its mode: 1 temperature, 2 liquid
/// flow, 3 a component's liquid flow, 4 its mole fraction (x 0.1), 5 vapour flow, 6 and 7 the
/// same in the vapour, 8 the liquid's standard volume, 9 its mass flow, 10 a mass fraction
/// (x 0.1), 11 and 12 its TBP and D86 points, 13 its molecular weight, 14 its API gravity, 15
/// V / L, 16 and 17 the vapour's TBP and D86 points, 19 and 20 the true vapour pressure (vapour,
/// liquid), 21 the liquid's TBP at 10 mmHg (x 0.05), 22 and 23 the flash point, 24 and 25 the
/// pour point, 26 the liquid's D1160 point (x 0.05), 27 and 28 the Reid vapour pressure.
void prod_spec_residual(int i, short mode, short loc, float* out);

/// Residual of the target of pumparound loc (1-based): 1 its ratio to the phase flow of the draw
/// stage, 2 its flow, 3 its standard liquid volume, 4 its mass flow, 5 its duty.
void pa_spec_residual(int i, short mode, short loc, float* out);

/// Residual of the target of side stripper loc (1-based) on its bottom product, the liquid
/// leaving the last stage of its section: 1 the product flow, 2 a component's flow, 3 its mole
/// fraction (x 0.1), 4 the liquid drawn to the stripper, 5 that draw over the liquid of its draw
/// stage (always relative), 6 the standard liquid volume, 7 the mass flow, 8 and 9 the TBP and
/// D86 points.
void strip_spec_residual(int i, short mode, short loc, float* out);

/// Residuals of the first count outside equations: stage energy balances (type 4, mode 4 the
/// stage alone, 3 with the liquid from above, 2 with both neighbours, 1 with the vapour from
/// below; times `hfac`) and the targets of types 1 (condenser), 2 (reboiler), 3 (side draw),
/// 5 (stage product), 6 (pumparound) and 7 (side stripper), then the enthalpy brought to the stages
/// whose equation is an energy balance by decanted water, feeds, steam and interconnections.
/// Other types leave their residual as it is.
void towr_residuals(short count, float* values);

/// Per stage: V / L before and after the first models (a one-time correction of Kb) and the
/// base K-value Kb of the local model.
extern std::vector<float> vl, vl1, stgkb;

/// Rigorous K-values of a stage for vapour flows y and liquid flows x, with the interaction
/// parameters of the stage's range in `tbip` (other stages the job's set; not for the K model
/// 100 of the first models) (an empty vapour takes
/// y = alpha x with the first stage's alpha for the call); message 712 for a K of 1e15; the dry
/// K-values when water is immiscible and the K model keeps no water of its own.
void towr_stage_kvalues(short stage, float* y, float* x, double T, double P, float* K);

/// The column's stage ranges of interaction-parameter sets (the unit's job file "$BTRAY" with
/// its unit number, 30 bytes), absent without the file; read by `towr_run` and put back to the
/// job's set when the column ends.
extern std::optional<tav::column::TrayBipSets> tbip;

/// ln Kb of a stage: the liquid-weighted mean of ln K less the local activity correction, or
/// the vapour-weighted mean without a liquid; neither is fatal (711).
void kb_weighted_lnk(short stage,
                     float* y,
                     float* x,
                     double T,
                     double P,
                     float* K,
                     float* lnkb,
                     const float* correction);

/// Kb of every stage from its model (with the one-time V / L correction unless first or a
/// re-load), the stripping factors Kb V / L, the draw fractions, the base stripping factor
/// (kept with `irsb`), the strippers', pumparounds' and side draws' ratios and a total
/// condenser's distillate ratio; a stage without liquid is fatal (701).
void stripping_factors_update(short first);

/// The first models from the feed: every stage at the feed's composition, relative volatilities
/// by the K model 100, the stripping factors, the component balances and the total flows (706
/// and the fatal exit when they fail).
void towr_initial_models();

/// The enthalpy values of the energy balances: per stage the rigorous molar enthalpy of its
/// vapour and liquid at its temperature and pressure less the local model
/// (C + D (T - `tbase`)) MW (`hv` is left alone on a total condenser); the decanted water's
/// molar enthalpy; each interconnection's molar enthalpy (a pumparound returned at a given
/// temperature flashed when a liquid comes back hotter or a vapour colder, its duty following).
void towr_stage_enthalpies();

/// Condenser duty of the last result step, and the condenser and reboiler duties kept from it.
extern float qcond, cond_q, rebl_q;

/// The heat [Btu/h] that closes the energy balance of the stage (from 1) with the current flows
/// and enthalpy values: its outflows less the flows from its neighbours in its section (the
/// first stage of a section takes the vapour from below only, its last the liquid from above),
/// feeds, steam, interconnections and side heaters, plus the water decanted.
void stage_heat_duty(short stage, float* duty);

/// The results of the column: condenser and reboiler duties, pumparound duties and return
/// temperatures (by the single-phase inversion for a cooled liquid or heated vapour, else by
/// the enthalpy flash), side-heater duties, and the result entries of `uspec` (crude 1: the set-up
/// record's layout; else 40 and 41 the condenser and reboiler duties).
void towr_store_results(short crude);

/// The column set-up: resets the globals, allocates `twr`, loads it (crude 1: from the set-up
/// record, else from the unit parameters), sets `tbase` to the flow-weighted mean feed
/// temperature, clears the decants of a job without water, sets `irsb` and `irelod` when the
/// unit is recalculated within a recycle loop, completes the options, builds the equation and
/// variable lists (`nvars` -1 when the targets do not fit the free equations), sizes `hbrdn`,
/// sets up the interconnections and builds the starting profiles.
void towr_setup(short crude);

/// The equations of the outside loop: an energy balance per stage (mode 1 a section's top, 3
/// its bottom, 4 a one-stage section, 2 the others; heat given to the stage its value), the
/// targets first in the places of the balances whose heat is free (condenser, reboiler, side
/// heaters without duty, pumparound returns without a return condition), the others after the
/// stages; `id86` for the distillation-curve targets. False when the targets leave a free
/// balance without one or do not fit.
bool towr_build_equations();

/// The variables: a stripping factor per stage (the distillate ratio in the place of a total
/// condenser's), a ratio per side draw, pumparound and side stripper. False when they do not
/// fit the arrays.
bool towr_build_variables();

/// The interconnections, in the order of the stage they enter: a pumparound's return (3 liquid,
/// 4 vapour), a stripper's vapour to its return stage (1) and the liquid drawn to its top (2).
void towr_build_interconnections();

/// The outside loop: local models fitted at the starting profile, the equations solved on them,
/// the models fitted again at the profile reached, until the equations hold within `tolout`
/// and the models agree with the rigorous K-values on every stage; 1 when converged, the outside
/// iterations taken in iterations.
short towr_outside_loop(short* iterations);

/// The calculation of the inside-out column (crude 1: a tower set up from its record "C", else
/// a plain column from its unit parameters): set-up, outside loop, results, outlets and the
/// profile files "P" and "M" that a rerun reloads. A column that does not converge keeps its
/// outlets and files and leaves message 1868 in `uspec`[0].
void towr_run(short crude);

} // namespace vq4::towr
