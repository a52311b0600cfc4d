// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The failure of a unit whose outlet flash did not converge: the flash's last trial is no
/// outlet state, so the unit fails by name and leaves no outlet calculated.
#pragma once

#include <string>
#include <vector>

namespace tav::uop {

/// The unit's status and message when a flash whose values would become its outlets did not
/// converge: "Error: unit %d: its outlet flash did not converge; not calculated."
inline constexpr short OutletFlashNotConverged = 5350;

/// Fails the unit being calculated (the working set's `uspec`, `sout`): message 5350 naming it,
/// its status set to that failure, and every outlet slot cleared to "not calculated"
/// (clearOutletSlots), so that no unconverged state leaves the unit; in a steady run an outlet
/// whose pressure lies outside the models' range is left to the outlet check, which names the
/// input that gives that pressure and clears the unit's outlets. The caller writes nothing into
/// the outlets afterwards.
void failUnconvergedOutlets();

/// Acts on the status of the flash whose phases become the outlets of the unit being calculated
/// (0: converged). True when it converged; otherwise fails the unit (failUnconvergedOutlets)
/// and returns false: the caller writes no result from that flash.
bool outletFlashConverged(short status);

/// True when the unit being calculated failed because its outlet flash did not converge, or
/// because its reaction does not keep its atoms (failUnkeptAtoms): its outlets are not
/// calculated, so a check of their balances has nothing to check.
bool outletFlashFailed();

/// Clears every outlet slot of the unit being calculated to "not calculated": no flows, a
/// temperature and pressure of 0, not flashed.
void clearOutletSlots();

/// Fails the unit being calculated when the reaction that takes its feed's component flows `in`
/// to `out` [lbmol/h] does not keep the atoms of an element or the mass (tav::reactionImbalance,
/// judged as the unit invariants judge the outlets): "Error: <reactor> <id>: <why>: element
/// balance: ...; not calculated." (`why` "its reaction does not keep its atoms" where the
/// coefficients are the cause), the unit's status that of a broken invariant and its outlets not
/// calculated. True when it failed the unit: the caller flashes nothing and writes no outlet.
bool failUnkeptAtoms(const char* reactor,
                     const char* why,
                     const std::vector<float>& in,
                     const std::vector<float>& out);

/// Fails the unit being calculated by name: the text (an "Error: ...; not calculated." sentence)
/// in the message window and the run's summary, the unit's status `status` (a message number,
/// stored as a failure) and its outlets not calculated (clearOutletSlots). The caller writes no
/// outlet afterwards.
void failUnit(const std::string& text, short status);

/// A unit (named `unit`, such as "filter 3 (calculation 2)") that scales its inlet slot k from
/// the flow `given` to the flow `used` [lbmol/h] that it takes (`why`: "the flow its area filters
/// at the pressure drop") cannot where that inlet is another unit's outlet: that unit keeps the
/// flow it gives the stream, and the stream scaled would break its balance. The unit then fails
/// by name (message 6299), naming the stream, the unit it leaves and both flows, its outlets
/// emptied; true then. False (nothing done) for a feed of the flowsheet, or flows within 1 part
/// in 10,000 of each other, which changes nothing.
bool refuseScalingAnOutlet(
    const std::string& unit, int k, double given, double used, const std::string& why);

/// Judges the water liquid of the three-phase split just written into the outlets of the unit
/// being calculated (at T [R] and P [psia]): where a component of the vapour whose Henry's
/// constant in water is known (its own, else the tabulated gases' and light hydrocarbons') lies
/// in the water liquid more than a factor of 100 from Henry's law, below 100 C, the unit fails
/// by name (message 5871, failUnit). True when it failed the unit. Otherwise a liquid hydrocarbon
/// of the other liquid that the water liquid (or the free water of the immiscible-water option)
/// holds more than a factor of 100 from its published solubility (times its share of that
/// liquid) is warned of by name, with the outlet, the answer kept; and a component the free water
/// holds on UNIFAC groups without parameters against water's is warned of by name, with the
/// outlet and the groups.
bool failWaterLiquidOffSolubility(double T, double P);

/// Notes in `failed` whether the flash of the status (0: converged) did not converge; true when
/// it converged. For units that finish their calculation before judging it.
inline bool noteOutletFlash(short status, bool& failed)
{
    if (status != 0)
        failed = true;
    return status == 0;
}

/// A reactor whose reaction is declared in one phase (`liquidDeclared`: the liquid, else the
/// vapour) and whose outlet flash at vapour fraction `vf` holds none of that phase: its rates or
/// its equilibrium are those of a phase that is not there, which the run's summary and the
/// unit's row say ("Warning: <reactor> <id>: its reaction is declared in the liquid, but its
/// outlet is all vapour."). The outlet of two phases has its own message. True when said.
bool noteDeclaredPhaseAbsent(const char* reactor, int id, bool liquidDeclared, double vf);

/// Whether a reactor whose reaction is declared in one phase (`liquidDeclared`: the liquid, else
/// the vapour; `ofFlash`: that phase of a flash of the reacting mixture) has none of it at its
/// state, by the vapour fraction `vf` of its outlet: its rates or its equilibrium would be those
/// of a phase that is not there, which is no answer. When so, the unit fails by name ("Error:
/// <reactor> <id>: its reaction is declared in the liquid, but no liquid phase exists at T and
/// P; not calculated."), the run's summary says it and its outlets are cleared; the caller sets
/// its status. The one rule of every reactor that reads a reaction phase.
bool failDeclaredPhaseAbsent(
    const char* reactor, int id, bool liquidDeclared, bool ofFlash, double vf, double T, double P);

/// More than one outlet condition given to a unit: the condition `used` ("outlet pressure
/// (parameter 2)") sets the outlet, pressure pOut [psia]; the run warns, naming it and the
/// conditions `unused` (the others, comma-joined), with `reached` after ("; the pressure rise
/// used is 150 psi") so that the value the unit writes back is the one the warning names.
/// `unit` is the unit's label with its number ("Pump 1"). The one rule of every unit given an
/// outlet pressure beside a drop, a rise or a ratio.
void warnOutletConditions(const std::string& unit,
                          const std::string& used,
                          double pOut,
                          const std::string& unused,
                          const std::string& reached = {});

/// The lowest pressure [psia] of the unit's first `inlets` inlets (0: all of them) that carry
/// flow at a pressure above 0, inlet 1's where none does: the pressure at which feeds that join
/// in one space meet, as no machine raises the lower of them.
double lowestFlowingFeedPressure(int inlets = 0);

/// An outlet pressure not given (parameter `n` of `unit`, "Stoichiometric reactor 1") that the
/// unit takes from its lowest flowing feed, `pOut` [psia] with any drop: where the flowing feeds
/// among its first `inlets` (0: all) come at different pressures, so that the default chose
/// among them, the run's warnings of this pass name the value used ("...: parameter 8, the
/// outlet pressure, not given; 30 psia used, its lowest flowing feed's."), `drop` after it
/// (" less the drop (parameter 7)"). A unit whose feeds share one pressure leaves at it unsaid.
void noteFeedPressureUsed(
    const std::string& unit, int n, double pOut, const std::string& drop = {}, int inlets = 0);

} // namespace tav::uop
