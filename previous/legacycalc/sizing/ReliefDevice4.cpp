// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's relief-device helpers, on the current relief sizing's (the same
/// equations); the orifice lines go into the open report.
#include "previous/legacycalc/sizing/ReliefDevice4.h"

#include "previous/legacycalc/RellReportLines.h"
#include "services/sizing/ReliefFactors.h"

namespace vq4 {

double standard_orifice(double A)
{
    double chosen = A;
    rptEngineLines([&] { chosen = Standard_Orifice(A); });
    return chosen;
}

double inlet_line_dp(double W, double v, double f, double L, double D)
{
    return Inlet_Line_DeltaP(W, v, f, L, D);
}

double outlet_line_max_length(
    double W, double rho0, double f, double D, double P0, double omega, double Pa, double Pb)
{
    double Pe = 0.0;
    return Outlet_Max_Length(W, rho0, f, D, P0, omega, Pa, Pb, &Pe);
}

void reaction_forces(double D,
                     double W,
                     double Pb,
                     double xo,
                     double alpha,
                     double rhoV,
                     double rhoL,
                     double* separated,
                     double* homogeneous)
{
    Reaction_Force(D, W, Pb, xo, alpha, rhoV, rhoL, separated, homogeneous);
}

} // namespace vq4
