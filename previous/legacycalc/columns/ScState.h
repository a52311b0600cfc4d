// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's simultaneous-correction column state: the scalars that describe the
/// column being solved, its per-stage and per-component work arrays, the feed and draw table
/// `SCDS_WK` reached through `scd`, and their reset, allocation and release. One column is solved
/// at a time; the arrays live only during one column calculation.
///
/// Units: R, psia, lbmol/h, Btu/h. Stages count from 1 at the top (condenser included); arrays
/// indexed by stage use stage - 1, two-dimensional arrays are stage-major (nc values a stage).
#pragma once

namespace vq4::scd {

inline constexpr int MaxFeeds = 20;
inline constexpr int MaxDraws = 20;
inline constexpr int MaxHeaters = 20;

/// The column's feed and draw table, filled from the unit's inlets and parameters before the
/// solve and only read by the column routines.
struct SCDS_WK
{
    short feed_stage[MaxFeeds];     ///< from 1
    float feed_flow[MaxFeeds];      ///< [lbmol/h]
    float feed_comp[MaxFeeds][200]; ///< [lbmol/h]
    float feed_vfrac[MaxFeeds];     ///< vapour fraction
    float feed_comp_total[200];     ///< every feed summed [lbmol/h]
    short draw_stage[MaxDraws];     ///< from 1
    short draw_kind[MaxDraws];      ///< 1 fraction of the stage's flow, 2 molar, 3 mass rate
    short draw_phase[MaxDraws];     ///< 2 vapour, else liquid
    float draw_value[MaxDraws];     ///< fraction, or flow [lbmol/h or lb/h]
    float dec_top_factor[200];      ///< decanter: share of stage 1's vapour that is top product
    float dec_split[200];           ///< decanter: share of stage 1's liquid returned as reflux
    float reflux;                   ///< reflux molar flow [lbmol/h]
    float htr_duty[MaxHeaters];     ///< duty of each heater or cooler by its index [Btu/h]
};

/// The table of the column being solved; null outside a column calculation.
extern SCDS_WK* scd;

// Scalars of the state (all reset to 0 by `scds_reset_state`). `nrx`, `nrxl` and `nrxv` count the
// column's reactions (all, liquid-phase and vapour-phase kinetic), taken from the engine's
// reaction tables when the column reads its reaction file; `nerxn` is the number of extents a
// stage carries: the column's equilibrium reactions, then the electrolyte reactions of a
// true-species column.
extern short nstage, nstg1, nsidep, nfeed, itemax, itrace, cond, totc, rb, ndec, irelod, iextr,
    modec, icspe, jcspe, modeb, ibspe, jbspe, llvd, ists, iends, ibrow, nc2, ic, ksize, isolv, nrxl,
    nrxv, nrx, nrxdis, nerxn, scds_trues, MT_SCDS, eff_opt, i3pf_col, k_act;
extern int ireclen;
/// Handle of the block store's scratch file, 0 when none.
extern int block_file;
/// The stage whose mass-transfer or hydraulic data is being computed, -1 when none.
extern short istg_mt;
/// Set while a batch column step is solved; set while a dynamic column step is.
extern short batch_colm, dyna_scds;
extern float xcspe, xbspe, fdist, freflx, tolout, tfmol, cond_q, rebl_q, reflux_mass, fconst;
/// Step of the continuation ramps, within [0.01, 1]; set by the driver, not by the reset.
extern float damp;

// Per-stage and per-component arrays.
extern float *p, *t, *eff, *effc, *fdec, *tfv, *tfl, *fv, *fl, *funx, *ac, *xkdv, *xkdl, *DhDvi,
    *DhDli, *hl, *hv, *fs_ion, *er_rate, *split_ratio, *dhdec_dl, *DcondDl, *DcondDv, *dp_stage;
/// The pivot block (ibrow x ibrow), the in-memory block store (nc2 x ibrow x ic), the right-hand
/// sides (ibrow x nstage) and the formation rates (nstage x nc, only with reactions).
extern float *bc, *blocks, *dc, *Rate_Formx;

/// Every scalar of the state to 0 and the current mass-transfer stage to -1.
void scds_reset_state();
/// Allocates every array for the current nstage, nc, ibrow, ic, nerxn and species count
/// (`fs_ion` only with species, `er_rate` only with nerxn > 0, `Rate_Formx` only with
/// reactions); zero-filled. The current mass-transfer stage to -1.
void scds_alloc_arrays();
/// Frees every array and clears its pointer; a second release frees nothing.
void scds_free_arrays();
/// out[i - 1] = (start + i) remainder n for i = 1 ... n, the remainder on 16-bit values.
void cycle_order(short start, short n, short* out);

/// Stage-major element (stage j from 0, component i from 0) of an nc-wide array.
float& at(float* a, int j, int i);

} // namespace vq4::scd
