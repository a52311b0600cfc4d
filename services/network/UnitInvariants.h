// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The judgement of each unit's answer by the physics of its type: its balances, the direction
/// its pressure and heat may take, the phase it is made for and the statuses that mean its answer
/// is not the one asked. The invariants of every unit type are a table of the program's data
/// ("data/checks/invariants.txt"); a unit that breaks one fails, its outlets not calculated.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct EBUFFER;

namespace tav {

/// How a unit type's outlets relate to its inlets in what they carry.
enum class BalanceRule
{
    None,      ///< not judged (the table's note says why)
    Component, ///< every component's flow in is its flow out
    Element,   ///< every element's atoms in are its atoms out, and the mass (a reactor)
    Signs,     ///< no outlet carries a negative flow of a component; the balance not judged
    Column,    ///< every component over the streams and the column's own accounts
};

/// How the enthalpy of a unit type's outlets relates to its inlets'.
enum class EnergyRule
{
    None,      ///< not judged
    Adiabatic, ///< the outlets' enthalpy is the inlets'
    Duty,      ///< outlets minus inlets is the duty or work in `energyParameters`
    Column,    ///< outlets minus inlets, with the column's own accounts, is the heat it states
    /// Outlets minus inlets is the duty with the heat a crystal's forming brings beyond the
    /// given heat of crystallisation (`crystal*` parameters): what the components' enthalpies
    /// give the change of composition at the reference temperature, less the crystal formed
    /// (read from the streams) times the heat given.
    Crystal,
};

/// The direction a unit type's outlet pressures may take from its inlets'.
enum class PressureRule
{
    None,   ///< not judged
    NoRise, ///< no machine: no outlet above the highest inlet
    Raise,  ///< a compressing machine: no outlet below the lowest inlet, its work not negative
    Lower,  ///< an expanding machine: no outlet above the highest inlet, its work not positive
    Column, ///< no machine: no outlet above the highest feed by more than the stages' own span
};

/// The direction heat may take between a unit type's streams.
enum class HeatRule
{
    None,      ///< not judged
    Exchanger, ///< inlet k leaves by outlet k; no stream leaves hotter than the hottest inlet of
               ///< the streams it takes heat from, nor colder than the coldest it gives heat to
};

/// One unit type's line of the table.
struct UnitInvariants
{
    std::string code; ///< the type's four-letter code
    BalanceRule balance = BalanceRule::None;
    EnergyRule energy = EnergyRule::None;
    /// The parameters whose sum is the outlets' enthalpy minus the inlets' (Duty), each with
    /// its sign (-1 where the parameter holds inlets minus outlets).
    std::vector<std::pair<int, double>> energyParameters;
    /// Those of `energyParameters` that are work done on the streams, not heat (written "wN"):
    /// they close the energy but carry no entropy (a pipe's potential energy).
    std::vector<int> energyWorkParameters;
    /// Above 0: the energy is not judged while this parameter holds one of `energyUnlessValues`
    /// (a mode whose heat goes to a stream the rule does not separate).
    int energyUnlessParameter = 0;
    std::vector<double> energyUnlessValues;
    /// Crystal: the duty, the heat of crystallisation per mole of crystal, the reference
    /// temperature (not above 0: the outlets') and the first of four pairs of the crystallisation
    /// equation (coefficient, component), whose last pair names the crystal.
    int crystalDuty = 0, crystalHeat = 0, crystalReference = 0, crystalEquation = 0;
    PressureRule pressure = PressureRule::None;
    int workParameter = 0;                ///< the machine's work (Raise, Lower)
    std::vector<int> pressureUnlessGiven; ///< the pressure is not judged when one is given
    HeatRule heat = HeatRule::None;
    bool liquidInlet = false; ///< made for liquid only (a pump)
    bool vapourInlet = false; ///< made for gas only (a compressor)
    bool unmixes = false;     ///< separates components by fractions given: its entropy not judged
    /// Above 0: the machine's efficiency (not above 0: 1; above 1.1: a per cent): its streams'
    /// entropy rises by no more than its work's losses bring over the coldest stream's
    /// temperature.
    int efficiencyParameter = 0;
    bool joinedInlets = false; ///< its inlets join: no outlet above the lowest (a mixer)
    /// The inlets do not join while each of these parameters (1-based) holds one of its values
    /// (a plug-flow reactor's coolant mode, whose second inlet keeps its own side); none: always.
    std::vector<std::pair<int, std::vector<double>>> joinedUnless;
    /// While joinedUnless holds, only the last inlet and the last outlet (a jacket's utility) are
    /// set aside, rather than the join not being judged.
    bool joinedUnlessLastOnly = false;
    /// Above 0: the unit's pressure is this parameter (1-based), judged against the feeds in
    /// place of its outlets' (a vessel's liquid outlet below it gains its static head).
    int joinedPressureParameter = 0;
    /// The parameter (1-based) of the outlet pressure the unit is given, where not given (not
    /// above 0) its lowest flowing feed's taken, less any drop; 0: it has none and always takes
    /// that; -1: the table does not say.
    int joinedGivenPressure = -1;
    /// Above 0: the inlet (1-based) of a liquid the unit takes in at its outlets' pressure (a
    /// venturi scrubber's throat): that inlet below an outlet is said, as no pump raises it.
    int liquidTakenIn = 0;
    /// Its liquid outlets carry its crystals beside their liquid (a crystallizer): an outlet
    /// printed all liquid is judged against its bubble point with its solids set apart.
    bool liquor = false;
    /// It holds material or gives what it took earlier (a vessel, a delay): at a step of a
    /// dynamic run its outlets follow its contents, not its inlets, so it is not judged there.
    bool holdup = false;
    std::vector<short> failingStatuses; ///< statuses meaning the answer is not the one asked
    std::vector<int> unlessGiven;       ///< ... unless these parameters are all given (above 0)
    std::string note;                   ///< what the line rests on
};

/// Whether the unit's last inlet and last outlet keep their own side (a jacket's utility: the
/// table's "joined/P=V/last" while its conditions hold, the unit's record e): its balances are
/// then judged side by side, the utility's heat the unit's duty, which stays inside the unit.
bool keepsUtilitySide(const UnitInvariants& rule, const EBUFFER& e);

/// The stated tolerances of the judgement.
struct InvariantTolerances
{
    double flow = 1e-4; ///< of the unit's throughput, per component; of the atoms (the mass)
                        ///< a reaction moves between components, per element and mass; the run's
                        ///< flash tolerance `ftol` where larger (the units and the recycle loops
                        ///< converge their flows to it)
    /// Of what the unit moves (its duty or work, or its streams' change of enthalpy where
    /// larger) in its energy balance and its second law, never of the streams' own enthalpies,
    /// whose zero is arbitrary (the heats of formation make them millions where the unit moves
    /// thousands).
    double energy = 1e-3;
    /// Of each stream's own enthalpy: the round-off of the models' single-precision sums and of
    /// the stored value (some eight of its last digits).
    double enthalpyPrecision = 1e-6;
    double energyAbs = 1.0;    ///< Btu/h, and per lbmol/h of throughput: 0.05 R at 20 Btu/(lbmol R)
    double pressure = 1e-5;    ///< of the inlet pressure, and 1e-4 psia
    double temperature = 0.05; ///< R, at the inlets and outlets
    double curveTemperature = 0.5; ///< R, along the heat curves (flashes at ten points)
    double vapour = 1e-4;          ///< vapour fraction at a liquid-only inlet
};

const InvariantTolerances& invariantTolerances();

/// What a stream's own enthalpy [Btu/h] may be off the one its unit used: `enthalpyPrecision`
/// of it, its round-off; a cut stream of the run's recycle loops the flash tolerance `ftol` of
/// it, the loop converging its flows (and the enthalpy they carry) to that share of their own,
/// while the unit it feeds took it at the start of the last pass.
double enthalpyRoundOff(short stream, double enthalpy);

/// The tolerance [Btu/h] of a unit's energy closure: `energy` of what it moves (`moved`: its
/// duty or work, or its streams' change of enthalpy), its streams' `enthalpyRoundOff` summed
/// (`roundOff`) and `energyAbs` for each lbmol/h through it (`flow`) and once: a unit of tiny
/// duty keeps its round-off, a unit of large stream enthalpies no share of them.
double energyTolerance(double moved, double roundOff, double flow);

/// The table of every unit type, by type code 1 to `MaxUnitType` (index 0 empty); read once from
/// the program folder. Throws tav::Error naming the file and line when it cannot be read or a
/// line is wrong, and naming the type when a type has no line or two.
const std::vector<UnitInvariants>& unitInvariantTable();

/// Reads a table from its text (`where` names it in errors); the lines of the types present.
std::vector<UnitInvariants> readUnitInvariants(const std::string& text, const std::string& where);

/// What the unit's answer breaks ("pressure direction: outlet 2 at 50 psia above ..."), one text
/// an invariant broken; empty when it keeps them all or is not judged (not calculated, or
/// failed by its own error). `atOneTime`: only what holds at each step of a dynamic run, whose
/// holdups and changes leave balances open over a step: the outlets' state, the statuses that
/// fail the answer, the inlets' and outlets' phases, the direction of pressure and of heat and
/// a machine's work sign; a unit that holds material (the table's "holdup") is not judged.
std::vector<std::string> brokenInvariants(short unit, bool atOneTime = false);

/// The outlet stream that unit `unit`, ended without an error of its own and fed some flow by
/// feeds all calculated, left not calculated; 0 when none (a unit fed nothing is bypassed, one
/// fed a stream not calculated is answered for upstream). A column (the table's column balance)
/// calculates every outlet it is given, its products, draws and decanted water, unless it is set
/// up for a dynamic run whose recipe transfers by one; any other unit at least one of its outlets
/// (it may leave one its mode does not use, a side draw not asked for, as it is), but for a batch
/// reactor, whose vent may be idle, and a calculator, which may give none. The judgement of a
/// steady answer: the invariants judge a column by it after its calculation, the run's verdict
/// the other units at its end.
short outletLeftNotCalculated(short unit);

/// The words that name what outletLeftNotCalculated found, wherever it is judged: "unit 3 left
/// its outlet stream 5 not calculated, naming no cause" (engine message 5898, its "Error: " and
/// leading blanks left off).
std::string outletLeftNotCalculatedText(short unit, short outlet);

/// After the units calculated (all units when empty): each unit whose answer breaks an invariant
/// of its type fails with status 5433 (its own status kept where it has one, the unit then counted
/// as not calculated), a message naming the unit, the invariant and both values, and its outlets
/// and those of the units downstream not calculated. Returns the messages, one a failed unit.
/// `atOneTime`: judged as at a step of a dynamic run (brokenInvariants).
std::vector<std::string> judgeUnitInvariants(const std::vector<short>& units,
                                             bool atOneTime = false);

} // namespace tav
