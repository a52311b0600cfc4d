// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// New components of the previous database: the creation command with its choice of method,
/// the store under an id the user confirms, the copy command, the estimation of a petroleum
/// pseudo-component from its boiling point and gravity, and the small correlations the
/// estimations share (temperatures in R, pressures in psia).
#pragma once

#include <string>

class NkCOMPDBArray;
class NkPAccessRec;

namespace vq4 {

/// Controls of the forms of this file that their templates do not fix: the id edit of the id
/// form.
inline constexpr unsigned NewCompIdControl = 1000;
/// The method form (template 252): control 1406 holds the choice, "0" groups, "1" boiling
/// point, "" none.
inline constexpr unsigned NewCompMethodControl = 1406;

/// Creates a new component; its id, or 0 when nothing was stored.
unsigned CreateNewComponent();
/// Stores a property set in base units (property 1 required) as a new component under an id
/// the user confirms in the id form (43033); with a template its class bits, formulae and
/// synonyms go to the new component. The id, or 0 when the user cancelled.
unsigned
StoreNewCompPPBaseUnits(NkCOMPDBArray* data, const std::string& name, const NkPAccessRec* templ);
/// The copy command: a component picked (43016) stored again under a new id with a copy marker
/// (item 255, the source id); the copy becomes the selected component.
void CopyComp();

/// The boiling-point path: form 254, then the petroleum-fraction estimate. 1 when the set and
/// the name are filled, else the cancelled form's result.
int NewCompFromBoilingPoint(NkCOMPDBArray* data, std::string& name);

/// The group-contribution path: the UNIFAC groups (43480), form 255, then the estimate. 1 when
/// the set and the name are filled; 3 without group factors ("YNREGCF") or with a molecular
/// weight of 0 from the groups; else the cancelled group editor's result.
int NewCompFromGroups(NkCOMPDBArray* data, std::string& name);

/// The estimate proper after the form: the set holds the name's data with property 9 in R;
/// the molecular-weight method 0-3 (average with heavy-end adjustments, new API, old API,
/// Kesler-Lee) and the critical-property method 0-2 (Cavett, Riazi-Daubert, Kesler-Lee).
void EstimateFromBoilingPoint(NkCOMPDBArray& data, int mwMethod, int criticalMethod);

double CalcEdmisterOmega(double tb, double tc, double pc);
double CalcKeslerLeeOmega(double tb, double tc, double pc, double k);
double CalcLiqVolConstant(double tc, double mw, double sg);
/// (cal/cm3)^0.5, at most 20.
double CalcSolParFromTb(double tb, double tc, double mw, double sg);
double CalcWatsonK(double tb, double sg);
/// (cal/cm3)^0.5 from the standard heat of vaporization (Btu/lbmol) and the liquid molar volume
/// (ft3/lbmol).
double CalcSolParFromSHV(double shv, double v);

} // namespace vq4
