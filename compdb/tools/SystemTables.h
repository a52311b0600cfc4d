// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reads the public source tables of the system database and turns each component's data into the
/// database's units and correlation forms, ready to be stored as property records.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tav::sysdb {

/// One correlation in a stored form: DIPPR equation 100 to 107 with T in K, its range and the
/// values at the ends of the range.
struct DipprSet
{
    unsigned eq = 0;
    double tMin = 0.0, vMin = 0.0, tMax = 0.0, vMax = 0.0;
    double c[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    /// Largest relative deviation from the source correlation when this set is a refit of another
    /// form, 0 when the coefficients were taken over unchanged.
    double fitError = 0.0;
};

/// A component as the system database stores it; scalar values keyed by data id, already in the
/// database's units (R, psia, ft3/lbmol, Btu/lbmol).
struct SystemComponent
{
    unsigned id = 0;
    std::string name;
    std::string cas;
    std::string formula;
    std::vector<std::string> synonyms;
    unsigned classNo = 0;
    std::map<unsigned, double> scalars; ///< data id -> value
    std::map<unsigned, DipprSet> dippr; ///< data id 65..77 -> correlation
    std::vector<double> antoine;        ///< data id 97: A, B, C of ln P[psia] = A - B/(T[R] + C)
    std::vector<double> ighc;           ///< data id 98: Cp [Btu/(lbmol R)] polynomial in T [K]
    std::vector<std::pair<int, int>> unifac; ///< original UNIFAC subgroup, count
    /// Element pairs (atomic number, count) stored as data id 64; empty: the extra items give
    /// them (components by CAS number).
    std::vector<std::pair<int, int>> elements;
};

/// One UNIFAC subgroup: id, name, main group and the parameters R and Q.
struct SubGroup
{
    unsigned id = 0;
    std::string name;
    unsigned mainGroup = 0;
    double r = 0.0, q = 0.0;
};

/// A UNIFAC table set: main-group names, subgroups and the interaction parameters a, b, c of
/// each ordered main-group pair (m, n).
struct UnifacSet
{
    std::map<unsigned, std::string> mainGroups;
    std::vector<SubGroup> subGroups;
    std::map<std::pair<unsigned, unsigned>, std::vector<double>> interactions;
};

/// One row of a source table: its fields by column name, with the file and line it came from.
class TableRow : public std::map<std::string, std::string>
{
public:
    std::string file;
    int line = 0;
    /// The field of a column; throws tav::Error naming the file, the line and the column when the
    /// table has no such column.
    const std::string& at(const std::string& column) const;
};
/// Reads a tab-separated table with a heading line; throws tav::Error naming the file and line
/// when a row has more or fewer fields than the heading (naming the first column without one).
std::vector<TableRow> readTable(const std::string& path);

/// Reads components.tsv and component_ids.tsv from the folder and converts every component.
/// Throws tav::Error when a component has no id, or an id is given twice.
std::vector<SystemComponent> readComponents(const std::string& folder);

/// Reads electrolyte_records.tsv of the folder: the electrolyte species (ions, dissolved molecules
/// and salts) with their charge, molecular weight, formation properties and heat capacity, in the
/// units of the species records (heat and Gibbs energy of formation x 1.8 of cal/mol, heat capacity
/// in cal/(mol K)), and their element pairs. Throws tav::Error naming the file and line for an id
/// outside 1001..5000, a repeated id, a value that is not a number or an unknown element.
std::vector<SystemComponent> readSpecies(const std::string& folder);

/// Reads a UNIFAC set (maingroups, subgroups, interaction tables of one family) from the folder.
UnifacSet readUnifac(const std::string& maingroups,
                     const std::string& subgroups,
                     const std::string& interactions);

/// Least-squares fit of y = sum c_k f_k(x) over the sample points; the coefficients are returned.
std::vector<double> fitLinear(const std::vector<std::vector<double>>& basis,
                              const std::vector<double>& y);

} // namespace tav::sysdb
