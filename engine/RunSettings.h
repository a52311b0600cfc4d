// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run-control, convergence, dynamic-run and window flags of the job that no other engine
/// header holds. The job start-up sets every one of them to its default (`deflt`) before the job's
/// input is read; the job's input and records may then overwrite them.
#pragma once

#include <cstdint>

// Owner: the run control (job start-up). The values after loading the library are the job-start
// defaults; the job shut-down (tav::resetEngineJob) restores them.

// Convergence of the flowsheet.
extern float wegl;           ///< lower bound of the Wegstein acceleration factor (-5)
extern float wegu;           ///< upper bound of the Wegstein acceleration factor (0)
extern float alpha;          ///< damping of the recycle iteration (0.7)
extern std::int32_t loopmax; ///< most passes of a recycle loop (40)

// Liquid-property options.
extern short moded;       ///< liquid density method: 0..4 (3 the library equation)
extern short lvis_pcorr;  ///< non-zero: liquid viscosities are corrected for pressure (1)
extern short lvis_model;  ///< component liquid viscosity method (0 the library equation)
extern short has_polymer; ///< 1: the liquid viscosity mixes by mass fraction
extern short StdLElec;    ///< 1: an electrolyte stream's standard volume comes from its density

// Run counts and flags.
extern short count_run;          ///< runs made since the job was opened
extern short ireflash;           ///< re-flash of the feed streams before a run
extern short ReflashAll;         ///< re-flash every stream before a run
extern int nstr_rec;             ///< number of stream records in the history
extern int nuop_rec;             ///< number of unit records in the history
extern short nbipset;            ///< number of interaction-parameter sets (1)
extern short DataBoxRun;         ///< data boxes are refreshed after a run (1)
extern short DataBoxRecy;        ///< data boxes are refreshed after each recycle pass
extern short RerunFlag;          ///< set while a run is repeated
extern short PSDOrder;           ///< order of the size cuts of the size distributions
extern short RecyclePlot;        ///< plot of the recycle convergence
extern short HwtrP;              ///< water-pressure option of the heat balances
extern short debug_file;         ///< trace of the run into a file
extern short IResetInitialState; ///< set while a dynamic run returns to its initial state
extern short OGOpen;             ///< set while the operator graphics are open
extern short CheckFlow;          ///< flow checks of the dynamic run
extern short EquationBase;       ///< equation-based solution of the flowsheet
extern short MainStages;         ///< main stages of a column solution
/// Equation-based dynamic steps of the run's last call that had no network variables to solve:
/// each unit calculated once on the state the step began with (explicit, first order).
extern short EquationStepsExplicit;

// Dynamic and batch runs.
extern float overall_time;         ///< time of the dynamic run over all its segments [min]
extern float BatcStartTime;        ///< start time of a batch run [min]
extern short OTSTimerON;           ///< real-time timer of operator training running
extern short RunningDynaPressInit; ///< pressure initialisation of the dynamic run under way
extern short RunningDynaPress;     ///< pressure-driven dynamic run under way
extern short RunDIERSSim;          ///< relief-system simulation under way
extern short Esc_DIERS;            ///< stop request of the relief-system simulation
extern short InitializingFlows;    ///< flows are initialised at the start of a dynamic run (1)
extern double ShutOffMassFlow; ///< rated mass flow that marks a shut-off flow scaler (1.23e-8 lb/h)
extern short DelayPIDC;        ///< controllers hold their outputs during this calculation
extern short TakeSnapShotBeforeRun; ///< snapshot of the job before a steady run (1)
extern float LightEndCutPt;         ///< light-end cut point of the reports
extern short IPerformMonitor;       ///< performance monitor of the run

// The flowsheet window.
extern short SimMoveScale;    ///< scale of the moving flowsheet pictures (1)
extern short ShowErrorColor;  ///< units with errors are drawn in the error colour (1)
extern short CutStreamsInRed; ///< cut streams are drawn red (1)
extern char RecipeName[80];   ///< name of the batch recipe in use

namespace tav {

/// Sets every flag of this header to its job-start default.
void resetRunSettings();

} // namespace tav
