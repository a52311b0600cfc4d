// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Gibbs reactor: the mixed inlets are brought to the composition of least Gibbs free energy
/// that keeps every element balance, at the outlet pressure and at a fixed temperature or one
/// found from the energy balance; and the minimisation kernel it rests on.
#pragma once

#include <array>
#include <vector>

/// Calculates the Gibbs reactor of the working set (`uspec`, `sinp`, `sout`).
void gibs();

namespace tav::gibbs {

/// Enthalpy integral of a heat-capacity polynomial (a..f in cal/(mol K), T in K) from 0 to T,
/// T in R: Btu/lbmol.
double gibs_h_integral(double T, const double* c);
/// The Gibbs-energy integral of the same polynomial at T in R, Btu/lbmol (in engine units by the
/// factor 1.8, 1.79886 under the previous engine's rules).
double gibs_g_integral(double T, const double* c);

/// The element rows and thermochemical constants of one calculation, when a caller supplies
/// them in place of the unit's own atom and heat-capacity files.
struct Thermochemistry
{
    /// 201 rows of 200: row r, component i at r * 200 + i, minus the moles of element r's
    /// reference species in one mole of i; row 200 holds 1 for the components of the table.
    std::vector<double> rows;
    std::vector<double> divisor;                  ///< 201: atoms in one reference species
    std::vector<std::array<double, 6>> elementCp; ///< 201: reference species' heat capacity
    std::vector<std::array<double, 6>> cp;        ///< per component
    std::vector<double> h0, g0; ///< per component: formation enthalpy and Gibbs constants
    std::vector<int> inerts;    ///< 0-based positions of the inert components
};

/// A set-up that fills the data; it returns 0, or the status the unit stops with.
using DataSetup = short (*)(Thermochemistry&);
/// The set-up the reactor takes under the previous engine's rules instead of its own files
/// (none: its own files).
void setPreviousDataSetup(DataSetup setup);

/// Outcome of one minimisation.
struct MinimiseResult
{
    short status = 0;       ///< 0, or -657 (not converged), -658 (singular), -659 (solids)
    int vanishingSolid = 0; ///< with solids: the first solid (1-based in the list) that vanishes
};

/// Minimises sum_i y_i (c_i + ln(y_i / ybar)) over the fluid species plus sum_k z_k c_k over the
/// pure condensed species `solids` (0-based species), keeping the element totals of n0 (atoms:
/// row e, species i at e * species + i). Amounts in y (mol) on return; pseudo-elements are added
/// when the solids outnumber the independent elements.
MinimiseResult gibs_minimize(const std::vector<double>& atoms,
                             int elements,
                             const std::vector<double>& n0,
                             const std::vector<double>& c,
                             const std::vector<int>& solids,
                             double floor,
                             int limit,
                             double tolerance,
                             std::vector<double>& y);

} // namespace tav::gibbs
