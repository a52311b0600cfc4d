// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The work a batch or dynamic column needs before it is solved: the time-step work arrays of
/// the stages, the storage of the Newton model's stage blocks (in memory, or partly in the
/// scratch file "00dist.tmp" for large columns), and the configuration records of a dynamic
/// column loaded from its unit parameters and its files ("$BFG", "B", "INIT", the holdup profile
/// "$DC"). Stage indexes run from 0 (top) to nstage - 1.
#pragma once

#include <string>
#include <vector>

namespace tav::tower {
struct TOWR_WK;
}

namespace tav::column {

/// The time-step work arrays of a batch or dynamic column step.
struct StageArrays
{
    int nc = 0, nstage = 0;
    std::vector<double> bfc;    ///< component amounts held on each stage at the step's start
    std::vector<double> bff;    ///< their total per stage
    std::vector<double> bfh;    ///< their molar enthalpy per stage
    std::vector<double> exdraw; ///< amount drawn by each side product in the step (2 x nstage)
    std::vector<double> xldraw, xvdraw; ///< liquid and vapour drawn per stage
    std::vector<double> scomp;          ///< component amounts drawn per stage
    std::vector<double> mole_holdup, vol_holdup, mass_holdup, vap_mole_holdup, VV_holdup;
    std::vector<double> vbfc; ///< vapour held at the step's start: component amounts per stage
    std::vector<double> vbff, vbfh;

    /// Component amount of component i held on stage s.
    double& held(int s, int i) { return bfc[std::size_t(s * nc + i)]; }
};

/// Sizes the fifteen arrays for nc components and nstage stages, zero-filled.
void batch_alloc_stage_arrays(StageArrays& a, int nc, int nstage);
/// Releases them.
void batch_free_stage_arrays(StageArrays& a);

/// Storage of the Newton model's stage blocks.
struct BlockStorage
{
    int ibrow = 0;   ///< equations per stage
    int nc2 = 0;     ///< nc + 2
    int ksize = 0;   ///< floats of one stage block: ibrow x nc2
    int ic = 0;      ///< stage blocks kept in memory
    int ireclen = 0; ///< byte length of one scratch-file record (ksize x 4 x ic)
    int scratch = 0; ///< descriptor of the scratch file; 0 when there is none
};

/// The block storage for a column of nc components, nstage stages and `nerxn` reaction
/// equations per stage. A column too large for the in-memory budget of 32000 floats (or two
/// blocks) pages its blocks through "00dist.tmp" of the job folder. When that file cannot be
/// created the unit's status becomes -716 and the run is stopped (`Esc_Calc`); a batch column
/// also prints message 716.
BlockStorage column_block_storage(int nc, int nstage, int nerxn, bool batch);
/// Closes and removes the scratch file of the storage, when there is one.
void column_release_block_storage(BlockStorage& s);

/// Work of a batch column step: the block storage from the batch parameters (`bfig`: stages =
/// parameter 2) and the time-step work arrays.
BlockStorage batch_scds_alloc(StageArrays& a, int nc);

/// Reads record 1 of the unit's initial-state file ("INIT") into `dcinit`. When it cannot be
/// read the unit's status becomes -2840 and the run is stopped (`Esc_Calc`); false then.
bool dcolm_read_init(short unit);
/// Writes `dcinit` back as record 1 of the unit's "INIT"; false when it cannot be written.
bool dcolm_write_init(short unit);
/// Work of a dynamic simultaneous-correction column: unit id and stages from `uspec` (1 and 2),
/// the block storage (with `nerxn` reaction equations per stage), then the initial-state record.
BlockStorage dyna_scds_alloc(StageArrays& a, int nc, int nerxn);
/// Work of a dynamic inside-out tower: stages from `uspec` (2), the tower work, then the
/// initial-state record.
void dyna_towr_alloc(tower::TOWR_WK& w);

/// One side product of a dynamic column's configuration.
struct SideProduct
{
    int stage = 0;    ///< 1-based
    int phase = 0;    ///< 0 liquid, 1 vapour
    int kind = 0;     ///< 0 mole rate, 1 mass rate, 3 fraction of the phase flow
    double rate = 0;  ///< the rate parameter as entered
    double value = 0; ///< the value the Newton model draws by (rate or fraction)
};

/// The holdup figures of a dynamic column (after `dcolm_alloc_records` and `dcolm_read_init`):
/// `bfig` from the unit's "$BFG" (zeros when missing or short; its holdups cleared when the
/// initial-state record gives no holdup source), and the stage holdups `bhold` from it: the
/// condenser on stage 1, the tray holdup on the others, the reboiler's on its stage (index
/// `reboilerStage`, the last stage when negative) when the column has one, the stages between
/// the first and the last replaced by the unit's holdup profile "$DC" (up to 20 lines of stage
/// and holdup, straight lines between them) when the figures ask for it.
void dcolm_read_holdups(int nstage, bool reboiler, int reboilerStage = -1);
/// At the end of a start-up from a charge the reboiler (stage `nstage`) keeps the holdup it has
/// reached as its holdup figure, in the figures' holdup unit (0 volume, 1 moles, 2 mass): in
/// `bhold`, in the figures of "$BFG" and, when the figures take a stage holdup profile, in the
/// profile's line of the last stage in "$DC" (its other lines inside the column kept as they
/// are). The files are left alone while the run records nothing.
void SaveReblHoldupFigure(int nstage, double moles, double volume, double mass);
/// The configuration records of a dynamic simultaneous-correction column (after
/// `dcolm_alloc_records` and `dcolm_read_init`): `bfig` from the unit's "$BFG" (zeros when
/// missing or short), the stage holdups `bhold` from it and the profile file "$DC", the
/// operation-step record `boper` from "B" (zeros when missing), and the side products of the
/// unit parameters (16 to 23, codes 106 to 109, values 110 to 113; for an extraction column 10
/// to 17), written into `boper` and `acside`. `tfmol` is the column's feed for the step (the
/// default side-product value is 0.2 of it).
std::vector<SideProduct> dyna_scds_setup(int nstage, double tfmol, bool extraction);

} // namespace tav::column
