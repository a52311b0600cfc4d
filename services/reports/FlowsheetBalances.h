// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The opening sections of a report: the flowsheet topology, the stream connectivity and the
/// overall mass and energy balances of the flowsheet.
#pragma once

#include <string>
#include <vector>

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
/// `componentIn`, when given, receives the component flows in [lbmol/h] (nc values), so that a
/// caller can judge each component against its own flow (componentClosure).
double pr_mbal(short print, double* residues, std::vector<double>* componentIn = nullptr);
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

namespace tav {

/// The share of the total flow below which a component is judged against that share rather
/// than its own flow (componentClosure).
inline constexpr double ComponentShareOfTotal = 1e-4;

/// The component (or the element) whose flows in and out of a part of the flowsheet differ most
/// for its own flow, and that share.
struct ComponentClosure
{
    int component = -1; ///< its position (an element: its atomic number); -1 when nothing flows
    double in = 0.0, out = 0.0;
    double share = 0.0;   ///< |out - in| / the flow it is judged against
    bool element = false; ///< `component` is an element, `in` and `out` its atoms
};

/// Judges each component of the flows in and out [lbmol/h, by position] against its own flow,
/// so that a large component never hides a small one's loss: the share of a component is
/// |out - in| / max(in, out, ComponentShareOfTotal x the total in). The floor keeps a trace (below
/// a ten-thousandth of the throughput, where the single-precision flows and the flash's own
/// tolerance leave its last digits) from failing a loop whose every other flow has settled; a
/// component of 1/1000 of the total is still judged against its own flow. A flow tolerance
/// holds for every component when the share returned is within it.
ComponentClosure componentClosure(const std::vector<double>& in, const std::vector<double>& out);

/// Judges each element's atoms carried in and out by the component flows [lbmol/h, by position]
/// against its own atoms, as componentClosure judges components (the floor a ten-thousandth of
/// all the atoms): where a reaction makes and uses components, an element of a reactant is not
/// hidden beside a large inert of other elements. The worst element, by its atomic number.
ComponentClosure elementClosure(const std::vector<double>& in, const std::vector<double>& out);

/// What a closure names: the component's name, or "the atoms of C" for an element.
std::string closureName(const ComponentClosure& closure);

/// The share of its own flow within which each component of a converged loop closes: the flow
/// tolerance, and no tighter than the flashes' own tolerance (flash_tol, 1e-5), to which a
/// converged flash leaves each component's split between its phases: a loop run to the lowest
/// flow tolerance, 1e-6, closes its total mass there while its components move by some 1e-5
/// from pass to pass.
double componentTolerance();

/// Whether every unit of the list keeps each component it takes: it is of a type that passes on
/// all it takes by its outlet streams (everyUnitPassesOn) or a feedback controller (which
/// passes its inlet on). Only such units' components close by themselves; a reactor's close as
/// elements, which its own check judges.
bool everyUnitKeepsComponents(const std::vector<short>& units);

/// Whether every unit of the list keeps the atoms of each element it takes: it keeps each
/// component (everyUnitKeepsComponents), or the invariant table judges its type by each
/// component's balance or, a reactor, by each element's.
bool everyUnitKeepsElements(const std::vector<short>& units);

} // namespace tav
