// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tray dead time of the dynamic columns: the liquid leaving a tray reaches the tray below only
/// after a whole number of time steps. Each stage keeps a ring of the flows it let go in the
/// last n steps, one tray record per slot, in its file "Delay/C<unit>T<stage>.DH" of the job
/// folder; the ring sizes and positions of the column are kept between steps (and across a
/// stopped and resumed run) in the unit's text file "DCDT". Rates lbmol/h, enthalpies Btu/lbmol,
/// dead times and time steps in minutes.
#pragma once

#include <vector>

// Owner: the dynamic column of the step in work. The flag and the dead times are set at every
// step from the column's tray dead time; the ring sizes and positions are read when the step
// loads the column state and written when it saves it. Reset at job shut-down.
extern short dead_time_on;                     ///< the tray dead time is at least one step
extern std::vector<double> stage_dead_time;    ///< dead time of each stage [min]
extern std::vector<short> dead_time_ring_size; ///< slots written, 0 while the ring is not filled
extern std::vector<short> dead_time_ring_pos;  ///< slot of the oldest record (0-based)

/// One slot of a ring: the flows leaving a stage in one step.
struct TraySlot
{
    float T = 0.0f;        ///< stage temperature [R]
    float hv = 0.0f;       ///< vapour molar enthalpy (0 without vapour)
    float hl = 0.0f;       ///< liquid molar enthalpy (0 without liquid)
    std::vector<float> fv; ///< vapour component rates (nc)
    std::vector<float> fl; ///< liquid component rates (nc)
};

/// Sizes the dead-time arrays to n stages, all rings unfilled; with the column work arrays.
void allocate_dead_time(short n);

/// Sets the flag and every stage's dead time from the column's tray dead time (minutes): on when
/// (dead time + 0.0001) / `system_time_step` truncates to at least 1, otherwise off.
void set_tray_dead_time(double tray_dead_time);

/// Slots of the ring of a stage (0-based): (dead time + 0.0001) / step, truncated, at least 1.
short dead_time_slots(short stage);

/// The flows of a stage in work as one slot: component amounts leaving in the step (vapour fv,
/// liquid fl, nc each) over the step length in hours give the rates; the molar enthalpies are
/// those of each phase at the stage temperature T and pressure P.
TraySlot make_tray_slot(const float* fv, const float* fl, double T, double P, double step_hours);

/// Pushes the leaving flows of a stage (0-based) into its ring: a ring not yet filled takes
/// them in every slot. 0 on success; 1 with "Error WriteTrayDeadTimeFile()" when the ring file
/// cannot be written.
short WriteTrayDeadTimeFile(short id, short stage, const TraySlot& leaving);

/// The oldest slot of a stage's ring, written n steps ago: liquid rates and molar enthalpy,
/// vapour rates and molar enthalpy (nc rates each). All zero and 0 returned when the ring has
/// no file; 1 with "Error ReadTrayDeadTimeFile()" when a slot cannot be read.
short ReadTrayDeadTimeFile(short id, short stage, float* fl, float* hl, float* fv, float* hv);

/// With the dead time on, fills every ring not yet filled with the stage's current flows
/// (`leaving`, one slot per stage).
void InitTrayDeadTimeFiles(short id, const std::vector<TraySlot>& leaving);

/// With the dead time on, creates the folder "Delay" of the job folder when it is missing.
void MakeDelayFolder();
/// Primes the ring of every stage that has none with what the stage passes on in the profile: the
/// vapour `fv` and liquid `fl` leaving each stage (component amounts over the step of dt hours,
/// stage-major with nc components) at its temperature t and pressure p. id is the unit id.
void dcol_deadtime_start(short id,
                         int nc,
                         const std::vector<double>& fl,
                         const std::vector<double>& fv,
                         const std::vector<double>& t,
                         const std::vector<double>& p,
                         double dt);

/// Ring sizes and positions from the unit's file "DCDT" (one line "stage size position" per
/// stage, 1-based stages) once the run has advanced or while it returns to its initial state;
/// at time zero every ring starts unfilled, and so does a ring whose file is missing.
void read_dead_time_positions(short id);
/// Writes the ring sizes and positions to the unit's file "DCDT".
void write_dead_time_positions(short id);

/// The stage state that the dead-time operations work on (stage-major component arrays of nc
/// per stage, amounts per step). Stage 0 is the top stage; `main_stages` is the index + 1 of
/// the bottom stage of the main column.
struct DeadTimeStages
{
    short nstage = 0;
    short main_stages = 0;
    short cond = 0;                     ///< the column has a condenser (stage 0)
    double dtime = 0.0;                 ///< the time step [h]
    float* fl = nullptr;                ///< liquid leaving each stage in the step
    float* tfl = nullptr;               ///< its total
    const float* mole_holdup = nullptr; ///< liquid held on each stage [lbmol]
    float* bfc = nullptr;               ///< liquid entering each stage as holdup feed (components)
    float* bff = nullptr;               ///< its total
    float* bfh = nullptr;               ///< its molar enthalpy
};

/// Relative size of the residual flow a tray keeps letting go directly while its real outflow
/// goes through the ring: (outflow + holdup) / ResidualFlowDivisor.
inline constexpr double ResidualFlowDivisor = 100000.0;

/// With the dead time on, the delayed liquid of the stage above reaches stage j (from 1, from 2
/// with a condenser, up to the last stage) as holdup feed: the oldest slot of the source's ring
/// less the part already carried by its residual flow, its enthalpy mixed in.
void colm_liquid_deadtime(short id, short j, DeadTimeStages& stages);

/// With the dead time on, the liquid leaving each tray (not the condenser, not the bottom of the
/// main column) shrinks to its residual flow; the real outflow reaches the next tray through the
/// ring.
void colm_deadtime_flows(DeadTimeStages& stages);
