// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's relief-device command: the job-wide relief record "$RVALV.INP" (620
/// bytes, form "RVAL") edited and handed to the DIERS sizing, which sizes or rates the relief
/// valve, rupture disk or emergency vent of one vessel and writes its results into bytes 80-95
/// of the record. The flow models of the vessel coupling and the vent are the current relief
/// sizing's, run on the previous engine's rules (isenthalpic expansion, the latent heat of the
/// liquid, C0 1.2, its disengagement rules). Units psia, R, ft, ft2, lb/h, Btu/h.
#pragma once

#include "services/sizing/ReliefArea.h"
#include "services/sizing/ReliefTwoPhase.h"

namespace vq4 {

/// The command body: opens or creates "$RVALV.INP", reads it (a new or short file gives the
/// defaults), runs the "RVAL" form; a cancelled form ends the command with nothing written. On
/// OK the record is written back, the header printed when it names a stream, and the record
/// sized by diers_relief.
void relief_device_sizing();

/// Sizes or rates the device of the 620-byte record (155 floats) into the open report: stops at
/// once when the stream named holds no flow. Bytes 80-95 receive the vent inlet's vapour mass
/// fraction, the device's all-vapour flow [lb/h], the throat pressure [psia] and the relief rate
/// [lb/h]; an outlet stream named in the record takes the relieved mixture.
void diers_relief(float* record);
/// The export of the same: the record's floats in, the same floats back with the results.
void Diers(float* record);

/// The area the case needs and the vent state at that area (vapour, liquid, runaway, given vent
/// rate or heat load), on the previous rules.
ReliefAreaResult diers_required_area(const ReliefCase& c);
/// The flux through area A with the vessel's coupling: the vent inlet quality solved from the
/// drift flux, starting from xGuess when it is above 0.
ReliefAreaResult diers_vent_flux(const ReliefCase& c, double A, double xGuess);
/// The two-phase flux of the case's vent flow model (0 omega, 1 homogeneous equilibrium, 2
/// non-equilibrium) at the vent inlet quality x; the throat pressure and the choked flux through
/// the pointers. Negative when the inlet holds nothing.
double vent_flow_flux(const ReliefCase& c, double x, double* throat, double* Gc);
/// omega from an isenthalpic flash of the inlet of quality x at 0.7 P0; v0 [ft3/lb] the inlet's
/// specific volume.
double omega_parameter(const ReliefCase& c, double x, double* v0);
/// The homogeneous (model 1) or non-equilibrium (model 2) flux on the fitted quality and phase
/// volumes.
double hem_flux(const ReliefCase& c, double x, double* throat, double* Gc);
/// The quality and phase volumes fitted through P0, 0.85 P0 and 0.7 P0 by isenthalpic flashes;
/// false when the inlet is empty.
bool hem_volume_fits(const ReliefCase& c, double x, double* v0, tav::sizing::PhaseFit& fit);
/// The area of a vessel venting homogeneously at its bubble point (relief valves and the
/// homogeneous vessel model).
double homogeneous_vessel_area(const ReliefCase& c);
/// The vent area of a tempered runaway reaction.
double runaway_vent_area(const ReliefCase& c);
/// The area at which a bubbly or churn-turbulent vessel's swell disengages, on the previous
/// engine's surface and disengagement voids.
double partial_disengagement_area(const ReliefCase& c);

} // namespace vq4
