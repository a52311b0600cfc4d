// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A component's ideal-gas and liquid heat capacities and its liquid-state heat of formation at
/// one temperature, by component id, on the job's loaded property data or on a property record
/// read from the database. Temperatures in R; results in Btu/(lbmol F) and Btu/lbmol.
#pragma once

class CompPPData;
class NkCOMPDBArray;
class Nkv;

namespace vq4 {

/// Ideal-gas heat capacity: the library equation (continued past the end of its fitted range as
/// the engine continues it), else the polynomial; 0 when the data are missing.
double CalcIGHC(unsigned compID, const double& T);
double CalcIGHC(const CompPPData* data, unsigned compID, const double& T);
double CalcIGHC(const NkCOMPDBArray* record, unsigned compID, const double& T);

/// Liquid heat capacity: the library equation, else the corresponding-states form over the
/// ideal-gas heat capacity.
double CalcLHC(unsigned compID, const double& T);
double CalcLHC(const CompPPData* data, unsigned compID, const double& T);
double CalcLHC(const NkCOMPDBArray* record, unsigned compID, const double& T);

/// Liquid-state heat of formation at T: with path set along the ideal gas (formation, ideal-gas
/// enthalpy change from 298.15 K, less the heat of vaporization at T), else along the liquid
/// (formation, less the heat of vaporization at 298.15 K, plus the liquid enthalpy change).
double CalcLHOF(unsigned compID, const double& T, int path);
double CalcLHOF(const CompPPData* data, unsigned compID, const double& T, int path);
double CalcLHOF(const NkCOMPDBArray* record, unsigned compID, const double& T, int path);

/// The library ideal-gas heat capacity of a record [J/(kmol K)] at TK [K] (TcK for the
/// equations that need it), continued past the end of the record's range.
double LibraryIdealGasCp(const Nkv* record, unsigned compID, double TK, double TcK);

} // namespace vq4
