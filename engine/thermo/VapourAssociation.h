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
