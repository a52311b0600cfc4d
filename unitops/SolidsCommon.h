// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the solids-handling units share: the solids of the job and their size distributions in
/// the unit's working set, fluid and solid masses, particle densities, the split of the solids of
/// an inlet by a grade efficiency per solid and size class, the grade-efficiency printout and the
/// outlet state of a two-outlet separator.
///
/// A solid's distribution in a slot is a row of `npcut` values (engine/workset.h): fractions on
/// entry; a unit may fill an outlet's row with masses and turn it into fractions with
/// `normaliseOutlet`. Masses are lb/h, sizes microns (`psize`).
#pragma once

#include <string>
#include <vector>

namespace tav::solids {

/// Number of solids and of size classes of the job, within the working set's limits.
int solidCount();
int cutCount();

/// 0-based component position of solid j, or -1.
int position(int j);
/// Molecular weight of solid j (1 when it has none).
double molecularWeight(int j);
/// The 16-character name of solid j.
const char* name(int j);

/// The distribution row of solid j in inlet or outlet slot k (both 0-based).
float* inletRow(int k, int j);
float* outletRow(int k, int j);

/// Share of size class c in solid j's distribution of inlet slot k: the row's value over the
/// row's sum (negative values count as 0), so that a distribution that does not sum to 1 still
/// divides the whole solid; a row without any value puts the solid into the first class.
double inletShare(int k, int j, int c);

/// Share of size class c in solid j's distribution of all inlets together: each inlet's share
/// weighted by its mass of the solid; inlet slot `fallback`'s share when no inlet carries it.
double mixedInletShare(int j, int c, int fallback = 0);

/// Mass flow of solid j in the component flows.
double solidMass(const float* flows, int j);
/// The decimal a single-precision record holds, as the shortest number that reads back to it
/// (0.9999999 is held as 0.99999988, whose 1.2e-7 lets a fifth more through than the 1e-7 asked).
double asEntered(float value);
/// A share (a retained fraction, an efficiency) at x from a table of shares at the points xs,
/// by the table models' fit (quafit), each share read as entered (asEntered) and the fit taken
/// on the side of its nearer end: of the shares where it is below a half, else of their
/// complements to 1, so that a share a ten-millionth below 1 keeps its digits as one a
/// ten-millionth above 0 does.
double tableShare(double x, const std::vector<float>& xs, const std::vector<float>& shares);
/// Mass flow of all solids in the component flows.
double totalSolidMass(const float* flows);
/// The component flows with the solids set to 0 (200 values).
std::vector<float> fluidOf(const float* flows);
/// Density of solid j [lb/ft3]: its mass over its standard liquid volume in the flows, or
/// `fallback` when that volume is not above 0.
double particleDensity(const float* flows, int j, double fallback);

/// Grade efficiency of each solid (rows) in each size class (columns).
using GradeTable = std::vector<std::vector<double>>;

/// Splits each solid of inlet slot 0 by the grade efficiencies: outlet 1's row of solid j (slot
/// 1) receives the collected masses m_j x fraction x efficiency, outlet 0's row the rest (not
/// below 0). Returns the collected mass.
double splitByGrade(const GradeTable& grade);

/// Turns the mass rows of solid j in outlet slots 0 and 1 into fractions; returns the mass of
/// outlet 1 (slot 1). When one row is empty the other outlet's mass is solid j's whole mass in
/// inlet slot 0, so that the outlet without a distribution carries none of it.
double normaliseOutlets(int j, double* massOutlet0 = nullptr);

/// Solid j's flow to outlet slot 1 [lbmol/h] of `inletFlow` after its mass rows in outlet slots
/// 0 and 1 are turned into fractions (normaliseOutlets): the smaller outlet's flow is its row's
/// mass, the larger one the rest of the inlet in double precision, so that the outlets add up
/// to the inlet and a trace passing (or caught) keeps its digits instead of the round-off of a
/// single-precision difference.
double collectedFlow(int j, double inletFlow);

/// Outlet slots 0 and 1 of a split of inlet slot 0's flows: outlet 1 takes `toOutlet1` (lbmol/h
/// per component, within 0 and the inlet's), outlet 0 the rest, each difference taken in double
/// precision; total flows set.
void splitInletFlows(const std::vector<double>& toOutlet1);

/// Prints the grade efficiencies: per solid its name (message 1329), then each size class with
/// its efficiency (message 2211), then an empty line.
void printGradeEfficiencies(const GradeTable& grade);

/// The outlet flows of a separator whose outlet slot 1 takes the collected solids: the mass rows
/// of outlets 0 and 1 become fractions, outlet 1's solid flows are their collected flows
/// (collectedFlow), outlet 0 takes the rest of inlet slot 0 (splitInletFlows); total flows are
/// set.
void collectedSolidsToOutlet();

/// Outlet state of a separator of solids: both outlets at pressure P and one temperature at which
/// their enthalpies (each outlet flashed at that state, as the inlets' were) add up to the
/// inlets' (the search starts from `guess`); each outlet's vapour fraction is its flash's vapour
/// there as a share of the outlet's fluid, its solids left out (an empty outlet 1 is marked liquid,
/// an empty outlet 0 vapour when `gasOutlet`, else liquid). Outlets whose fluids are shares of one
/// fluid, which no such temperature balances (a liquid of one component boiling at P), take the
/// state of the whole flashed at P and the enthalpy, each with its share of the fluid's enthalpy
/// and vapour. Returns false when neither is found (the starting temperature is kept), or when an
/// outlet's flash at the state found did not converge (the outlets are then emptied, not
/// calculated).
bool adiabaticOutlets(double P, double inletEnthalpy, double guess, bool gasOutlet = true);

/// Every outlet slot emptied: no flows, enthalpy, state or distributions, so that a unit that
/// cannot calculate leaves no earlier answer in its outlets.
void emptyOutlets();

/// A pressure drop [psi] of the unit (named `kind`, such as "hydrocyclone") that takes all of
/// its inlet's pressure [psia] leaves its outlets no state: the unit fails by name (message 6197),
/// naming the drop, the inlet's pressure and `setBy`, the inputs that make the drop, its outlets
/// emptied. True when the unit must not go on.
bool failDropAboveInlet(const char* kind, double drop, double inletPressure, const char* setBy);

/// A unit of one inlet (named `kind`, such as "cyclone") connected to a further inlet: message
/// 4064 naming the unit and the further inlet's stream, status -4061 and the outlets emptied,
/// so that no material is lost without a word. True when the unit must not calculate.
bool refuseFurtherInlets(const char* kind);

/// A unit of two outlets (named `kind`) connected to another number: message 4068 naming the
/// unit and its count, status -4067 and the outlets it has emptied. True when the unit must not
/// calculate.
bool refuseOutletCount(const char* kind);

/// Inlet slot k holds no fluid of the phase a unit works on: no gas (`gas`: no fluid, or a
/// vapour fraction of 0) or no liquid (no fluid, or a vapour fraction of 1).
bool phaseMissing(int k, bool gas);

/// Inlet slot k holds no gas (`gas`) or no liquid for the unit to work on: message 4065 (gas)
/// or 4066 (liquid) naming the unit and the stream, status -4062 or -4063 and the outlets
/// emptied.
void refuseFeedWithoutFluid(const char* kind, int k, bool gas);

/// A unit that settles the solids of inlet slot 1 by their excess density over its fluid's
/// (`fluidDensity`, lb/ft3; a gas with `gas`) has no cut size where no solid the feed carries is
/// denser than that fluid: message 5828 naming the unit, the lightest solid's density and the
/// fluid's, status -5790 (liquid) or -5827 (gas) and the outlets emptied; true then.
bool refuseSolidsNoDenserThanFluid(const char* kind, double fluidDensity, bool gas);

/// Parameter n of a unit (named `kind`) not given (not above 0) takes `value`: its record keeps
/// the value used and the run's warnings name the parameter (`what`, its label) and the value.
/// The value the unit calculates with; `used` the value as the warning words it (empty: the
/// value).
double
defaultInput(const char* kind, int n, double value, const char* what, const std::string& used = {});

} // namespace tav::solids
