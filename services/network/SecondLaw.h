// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The second law and the phases of a unit's streams, judged by the job's own models after the
/// unit calculates: its streams' entropy, where no heat or work enters, never falls; where heat
/// enters or leaves, it changes by no less than that heat over the temperature it crosses at; an
/// outlet is the phase its state is; and a pressure a unit without a machine gives its outlets
/// above its feeds' is said in the run's warnings.
#pragma once

#include "engine/records.h"
#include "services/network/UnitInvariants.h"

#include <string>
#include <vector>

namespace tav {

/// Adds to `broken` what the unit's answer breaks of the second law and of its outlets' phases
/// (one text each), by the table's line of its type: a unit without heat or work (adiabatic), a
/// machine (its duty its work) and an isentropic flash keep or raise their streams' entropy; a
/// unit given a heat duty Q changes it by at least Q over its hottest stream's temperature (Q
/// above 0) or its coldest (Q below 0). Notes among the run's warnings an outlet pressure above
/// the feeds' that a unit without a machine was given, or above the lowest of inlets that join
/// (the table's "joined"): its entropy is then not judged, and where the job's models give no
/// entropy to set side by side, the vapour it raises is judged by the ideal gas's
/// -R ln(P2/P1) a mole against what its heat can pay. Not judged: electrolyte jobs, a
/// CAPE-OPEN package, a unit's own models, streams carrying solids, a reactor's (element)
/// balance, a separation by fractions given ("unmixes"). Each stream of a three-phase job (the
/// option or the drum, with free water or water in the model's liquids) carries the entropy of
/// each phase its flash finds at its state (water's by the steam tables), judged where that
/// flash converges on the printed vapour fraction (a vapour it does not find so, by its phase
/// judged apart, the vapour's).
/// `phasesOnly`: the outlets' phases alone, with no warnings noted (a step of a dynamic run,
/// whose streams' entropy the holdups and the step's changes leave unbalanced).
void judgeSecondLaw(const UnitInvariants& rule,
                    const EBUFFER& e,
                    const std::vector<SBUFFER>& in,
                    const std::vector<SBUFFER>& out,
                    std::vector<std::string>& broken,
                    bool phasesOnly = false);

/// Adds to `broken` each outlet whose printed enthalpy is not the enthalpy of its printed state:
/// the job's models give its flows at its printed temperature and pressure, in its printed phase
/// (a split as the flash there finds it), an enthalpy that differs from the stored one by more
/// than the energy tolerance and by more than its own heat capacity over 5 R. A unit whose
/// search of its outlet's temperature stopped short (a phase forced where the enthalpy asks for
/// another) prints a state its enthalpy is not. Not judged, as by judgeSecondLaw: electrolyte
/// jobs, a CAPE-OPEN package, a unit's own models, the three-phase option and drum, streams
/// carrying solids, the previous engine's rules.
void judgeOutletEnthalpies(const EBUFFER& e,
                           const std::vector<SBUFFER>& out,
                           std::vector<std::string>& broken);

/// Adds to `broken` each outlet printed in a phase its state is not: a "liquid" above its bubble
/// point or a "vapour" below its dew point at its printed temperature and pressure by the job's
/// models (the rule judgeSecondLaw applies to every outlet, for units whose outlets it does not
/// judge: a column's products, each one flashed at the state it is printed in). Not judged, as
/// by judgeSecondLaw: electrolyte jobs, a CAPE-OPEN package, a unit's own models, the
/// three-phase option and drum, streams carrying solids. A product printed one phase is judged
/// against its own bubble or dew point, to half a degree.
void judgeOutletPhases(const EBUFFER& e,
                       const std::vector<SBUFFER>& out,
                       std::vector<std::string>& broken);

/// Judges a liquid machine's work against the reversible bound: a pump (a liquid-only unit that
/// raises the pressure with an efficiency) whose ideal work (work times efficiency) lies outside
/// the integral of v dP of its liquid by the job's liquid volume, between its outlet's and its
/// inlet's volumes times the rise (3 % allowed), or whose lossless outlet is lighter than its
/// inlet, breaks it: its volume and the job's enthalpy model disagree. Not judged: electrolyte
/// jobs, a CAPE-OPEN package, a unit's own enthalpy model, a stream with vapour or solids.
void judgeReversibleWork(const UnitInvariants& rule,
                         const EBUFFER& e,
                         const std::vector<SBUFFER>& in,
                         const std::vector<SBUFFER>& out,
                         std::vector<std::string>& broken);

} // namespace tav
