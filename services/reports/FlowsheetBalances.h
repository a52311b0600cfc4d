// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The opening sections of a report: the flowsheet topology, the stream connectivity and the
/// overall mass and energy balances of the flowsheet.
#pragma once

/// Prints every unit with its type code, label and connections (inlets positive, outlets negative).
void pr_topo();
/// Prints every stream with the unit it comes from and the unit it goes to, in three columns when
/// the job has more than five streams.
void pr_conn();
/// Overall mass balance over the streams that enter or leave the flowsheet (a stream marked as
/// flowing backwards counts on the other side). Prints it when print is non-zero. Returns
/// (mass in - mass out) / mass in, and residues[i] = (out_i - in_i) / total molar flow in for
/// every component (nc values); 0 and zero residues when nothing flows in; 0 at once, residues
/// untouched, in a dynamic run.
double pr_mbal(short print, double* residues);
/// The largest share of the mass fed by which a converged steady run's overall mass balance may
/// be open: the flow tolerance, and no less than 1 % (a recycle loop converges on the change of
/// its tear streams from pass to pass, to its tolerance, which leaves the balance open by some
/// times that). The one rule by which a run's verdict and its report judge the balance, so that
/// a run that ends converged never prints it open.
double massBalanceTolerance();
/// Whether an overall mass balance open by `open` (pr_mbal's (in - out) / in) is closed: within
/// massBalanceTolerance.
bool massBalanceClosed(double open);
/// Overall energy balance: not kept in this system; returns 0 and leaves its outputs alone.
double pr_ebal(short print, double* a, double* b, double* c, double* d, double* e, double* f);
