// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pressure profile of the dynamic columns: the profile a time step starts from (the top
/// pressure and the pressure drops of the unit, or the shape of the unit's profile file "E"
/// moved to the top pressure), and the top-pressure iteration that shifts the whole profile
/// until the top of the column agrees with what surrounds it (the condenser duty available, or
/// the vapour the downstream flow scaler takes). Pressures psia.
#pragma once

#include "engine/UnitType.h"

#include <functional>
#include <vector>

/// Unit types of the columns that run dynamically.
inline constexpr short ScdsColumnType = tav::unitCode(tav::UnitType::Scds),
                       TowerType = tav::unitCode(tav::UnitType::Tower),
                       CrudeTowerType = tav::unitCode(tav::UnitType::TowerPlus);

/// The stage pressures (stage 0 at the top) at the start of a step from the top pressure:
/// option 5 (unit parameter 41 for type 21, 27 for type 20) takes the unit's profile file "E"
/// (stage, temperature, vapour, liquid, pressure a line) moved so that stage 1 has the top
/// pressure; otherwise, or when the file cannot be opened, the first drop (24 / 13) below the
/// top stage of a column with a condenser and the second drop (25 / 14) down to the bottom,
/// measured from stage 2 with a condenser and from the top without. The crude tower is flat.
/// Entries between given ones are interpolated over the stages; with unit parameter 194 set
/// the unit's pressure-profile file "PP" corrects the profile. Nothing happens when the top
/// pressure is not positive. Works on the unit parameters `uspec`; id is the unit id.
void build_initial_pressure_profile(
    short unit_type, double top_pressure, short id, short cond, std::vector<double>& p);

/// Reads the unit's pressure-profile file "PP" (lines "stage pressure", 1-based stages): when
/// it has lines, the listed stages of p take their pressures shifted so that stage 1 has the
/// top pressure, the top keeps its pressure when the file does not list it, and the other
/// stages are 0 (for the caller's interpolation); returns 1 then, else 0.
/// settled: 1 when the mean relative change of the listed stages is below 0.1 x `ptol`.
short UpdateColumnPressureProfile(short id,
                                  double top_pressure,
                                  short* settled,
                                  std::vector<double>& p);

/// The column's stage pressures from its hydraulics at the stored solution: the top pressure and
/// the drops of the trays (pressure-profile option 2, parameter 194) or of the packing (above 2),
/// written as the unit's "PP" file. Returns 0 when the file was written, 1 when the option is 1
/// or less (nothing is written), else the status of the hydraulics or of the file's writer.
short GenerateColmPPFile(short unit);

/// Outcome of one stage sweep at a trial profile.
struct TopSweep
{
    double r = 0.0;  ///< residual of the top: 1 - duty needed / duty available, or the vapour
                     ///< mismatch
    double Qc = 0.0; ///< condenser duty of the sweep [Btu/h]
    double Qr = 0.0; ///< reboiler duty of the sweep [Btu/h]
};

/// How the iteration runs.
struct TopPressureIteration
{
    short unit_type = TowerType;
    bool startup = false; ///< the start-up model's variant (its trace, tolerance and slope)
    bool iterate = true;  ///< the top-pressure option in force asks for the iteration
    bool network = false; ///< the pressure-flow network sets the top pressure
    short total_condenser = 0;
    /// The stage sweep at the profile p; it starts from the state at the start of the step.
    std::function<TopSweep(const std::vector<double>& p)> sweep;
    /// Mass of the top vapour of the step divided by the step (lb/h), for the network.
    std::function<double()> top_vapour_mass_rate;
};

/// Shifts the whole profile p until the residual of the stage sweep vanishes: a Newton method
/// on the top pressure with a slope from a 0.1 % move, steps bounded to 5 % of the top pressure
/// and halved while they do not reduce the residual, at most 30 iterations. In network mode the
/// top pressure comes from the unit parameter (34 for type 21, 12 for type 20, 59 for type 12),
/// one sweep runs and its outcome goes to the network (parameter 195 for type 21, 197 else).
/// Returns the condenser and reboiler duty of the last accepted sweep; p holds the last profile.
TopSweep dcolm_iterate_top_pressure(const TopPressureIteration& how, std::vector<double>& p);
/// The same iteration in the start-up model's variant (its trace, tolerance and slope).
inline TopSweep startup_iterate_top_pressure(TopPressureIteration how, std::vector<double>& p)
{
    how.startup = true;
    return dcolm_iterate_top_pressure(how, p);
}
