// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's relief-device helpers: the next larger standard orifice, the inlet
/// line's frictional loss, the longest outlet line within the allowed back pressure and the
/// discharge's reaction forces. Units psia, ft, ft2, lb/h, lb/ft3; forces lbf.
#pragma once

namespace vq4 {

/// The first orifice of the message file's table (message 2715 names its first and last
/// messages) whose area exceeds A [ft2], printed into the open report (messages 2716, 2717);
/// A itself when none is larger.
double standard_orifice(double A);
/// Frictional loss [psi] of the inlet line: rate W, specific volume v [ft3/lb], Fanning factor
/// f, length L and diameter D.
double inlet_line_dp(double W, double v, double f, double L, double D);
/// The longest outlet line [ft] of diameter D for the omega fluid of density rho0 relieved at
/// P0 whose back pressure stays within Pa; 0 when Pa is not above the exit pressure.
double outlet_line_max_length(
    double W, double rho0, double f, double D, double P0, double omega, double Pa, double Pb);
/// Reaction forces of the discharge of diameter D at back pressure Pb: separated-phase and
/// homogeneous forms, for the outlet quality xo and void fraction alpha.
void reaction_forces(double D,
                     double W,
                     double Pb,
                     double xo,
                     double alpha,
                     double rhoV,
                     double rhoL,
                     double* separated,
                     double* homogeneous);

} // namespace vq4
