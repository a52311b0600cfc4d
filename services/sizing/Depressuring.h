// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The vessel depressuring command: a closed vessel of fixed volume holding the contents of a
/// chosen stream vents vapour through a relief device while heat (a fire, say) enters it. Step
/// by step in time the vented vapour leaves, the heat comes in and the contents are flashed at
/// the vessel's volume; one report line per step, and charts of the pressure (with the relief
/// set pressure) and of the temperature against time. Each printed step is integrated in
/// explicit inner steps, halved until halving once more moves its end pressure and temperature
/// by less than 0.02 % (2e-4 of their values). The data are the job's text file "DEPRS"
/// (31 values), edited in the form "DEPR". Internal units lbmol, lb, ft3, psia, R, Btu, hours.
#pragma once

#include <array>
#include <cstddef>

namespace tav::sizing {

/// The 31 depressuring fields (field k at index k - 1).
using DepressuringData = std::array<float, 31>;

/// The fields before the file is read: zeros, then the time step 0.001 h tolerance, 0.01 h
/// step, Kd 0.975, Kb 1 and, for a job without the file, the internal-energy balance.
DepressuringData depressuringDefaults(bool fileExists);
/// Reads "DEPRS" of the job folder over the defaults (stopping at the first value that fails);
/// writes it back with all fields.
DepressuringData readDepressuringData();
void writeDepressuringData(const DepressuringData& data);

/// The vapour flow [lb/h] of a relief valve nozzle of area A [in2]: critical (Kb) or, with a back
/// pressure above the critical flow pressure, subcritical (F2).
double nozzleVapourFlow(
    double k, double A, double Kd, double Kb, double P, double Pb, double T, double Z, double Mw);

} // namespace tav::sizing

/// Relief flow of device kinds 0 to 3 in the user's units: 0 coefficient x sqrt(P rho), 1 the
/// same over the pressure drop, 2 a fixed flow, 3 a control valve of Cv and Cf; a mass flow in
/// the user's unit (0 for other kinds).
void relief_device_flow(short kind,
                        double coefficient,
                        double Pb,
                        double Cv,
                        double Cf,
                        double P,
                        double rho,
                        double Gf,
                        double Z,
                        float* result);
/// Heat input kinds 0 to 4 (constant and ramped, two fire rules by wetted area, each also
/// scaled by the liquid level) in the user's heat-rate unit.
void depressuring_heat_input(short kind,
                             const float* fields16to21,
                             double hours,
                             double T,
                             double areaFactor,
                             double liquidVolume,
                             double initialLiquidVolume,
                             float* result);
/// How a caller wants the run done: by the enthalpy balance whatever field 31 holds, and with at
/// most that many recorded (time, value) points per curve (0: no limit; the run goes on beyond
/// the limit without recording).
struct DepressuringOptions
{
    bool enthalpyBalance = false;
    std::size_t maxPoints = 0;
};
/// The calculation for a stream: 0 when its report is to be shown.
short depressuring_calc(short id);
short depressuring_calc(short id, const DepressuringOptions& options);
/// The menu command: picks a stream and runs the calculation into a report on screen.
void depressuring_unit();
