// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Chemical-theory correction of the vapour for components that associate (dimers and higher
/// polymers of one molecule): the monomer balance of up to five associating components.
#pragma once

/// Solves the monomer balance of the job's association list `vassp` for the vapour y (component
/// flows or fractions, any total) at T [R] and P [psia]. Each fugacity coefficient of phi is
/// multiplied by the ratio of the monomer fraction to the apparent fraction of its component (the
/// non-associating components share one lumped entry); zcorr receives the compressibility-factor
/// correction 1/(1 + S/2), 1 when nothing is done. Non-convergence within the pass limit set by
/// `xdamp` prints message 619 and keeps the last values.
void vapass(float* y, double T, double P, float* phi, float* zcorr);

/// True when the job's vapour-association option is on and its list holds a component.
bool vapourAssociationActive();

namespace tav {

/// The association constants of component i (by position) that the job's set-up found for it in
/// the association data, whether or not the vapour-association option is on: its degree d (2 for
/// a dimer) and A, B of log10 K = B / T - A (T in K, K in mmHg^(1 - d)). A component of degree 0
/// does not associate.
void setSelfAssociation(short i, short degree, double a, double b);
/// Forgets every component's association constants.
void clearSelfAssociation();

/// The saturated vapour of an associating component at T [R] under its vapour pressure pv
/// [psia]: the enthalpy of its association [Btu per lbmol of the apparent component, below 0]
/// (the fraction of its molecules in polymers times the heat of forming one, d ln K / d(1/T) of
/// the constants, over its degree) and the partial pressure of its monomer [psia]. A component
/// that does not associate has none, and its monomer pressure is pv.
struct SaturatedAssociation
{
    double enthalpy = 0.0, monomerPressure = 0.0;
};
SaturatedAssociation saturatedAssociation(short i, double T, double pv);

} // namespace tav
