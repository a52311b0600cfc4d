// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The atoms and mass a reacting unit keeps: each element judged against its own atoms, so that
/// a large flow of an inert or of other elements never hides a loss of one element.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tav {

/// The chemical symbol of element number z ("C" for 6); "element z" beyond the table.
std::string elementSymbol(int z);

/// The atoms of each element [lbmol/h of atoms, by atomic number] that the component flows
/// [lbmol/h, by position] carry; a component without a formula carries none.
std::map<int, double> elementFlows(const std::vector<double>& flows);

/// An element (or the mass) that a reaction does not keep: what enters and what leaves.
struct Imbalance
{
    int element = 0; ///< its atomic number; 0: the mass
    double in = 0.0, out = 0.0;
};

/// The first element, then the mass, that a reaction taking the component flows `in` to `out`
/// does not keep, judged as reactionImbalance says; none when it keeps them all.
std::optional<Imbalance>
unkeptByReaction(const std::vector<double>& in, const std::vector<double>& out, double tolerance);

/// What a reaction that takes the component flows `in` to `out` [lbmol/h, by component
/// position] does not keep, as "element balance: C (6) enters at 10 lbmol/h of atoms and leaves
/// at 7.5 lbmol/h" or "mass balance: ..."; empty when it keeps them all. Each element is judged
/// against the atoms of it that the reaction moves between components (the extent times its
/// atoms in the coefficients), by the fraction `tolerance`, and against the precision its own
/// flow and all the atoms' flows are held to; the mass likewise, against the mass the reaction
/// moves. A component without a formula counts for the mass alone.
std::string
reactionImbalance(const std::vector<double>& in, const std::vector<double>& out, double tolerance);

/// What a reaction of the coefficients `nu` (by component position, negative for reactants, a
/// mole of reaction) does not keep: "uses 1 atoms of C a mole of reaction and makes 0" for the
/// first element it makes or loses (beyond 1e-4 of the atoms of it that the reaction moves);
/// empty when it keeps every element. The mass is the caller's to judge.
std::string stoichiometryImbalance(const std::vector<double>& nu);

} // namespace tav
