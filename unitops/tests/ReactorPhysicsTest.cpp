// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reactors judged by their physics through jobs written by tavjob and run by "VQ5 /R": a
/// reaction that makes or loses atoms fails by the element it does not keep, however large an
/// inert beside it; a kinetic reactor whose outlets' enthalpy is not its duty fails by its
/// energy, one whose liquid does not exist fails by name, and a failed reactor prints no trial;
/// an equilibrium reactor's built-in constants are used within their range alone; an adiabatic
/// stirred tank reaches its steady state past ignition; what the report prints of a reaction
/// cut back is what it reached, in either direction, and a conversion is of a reactant; a given
/// heat of reaction off its heats of formation is said on either basis; a heat-capacity range is
/// judged for the components a reactor carries; a batch reactor's summary names the mode it ran
/// and an integration step too long for its rates fails by name; every reactor held at its
/// feed's temperature beside a large inert adds its trace reaction's heat, and an equilibrium
/// conversion cut back is said with the one asked and the one used.
#include "engine/records.h"
#include "platform/Files.h"
#include "testing/CsvTableReader.h"
#include "testing/job/JobRun.h"
#include "unitops/tests/PublishedEquilibrium.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using tav::test::JobRun;
using ReactorReport = JobRun;

/// "Error: the unit's answer breaks the physics of its type; not calculated."
constexpr short ReactorInvariantBroken = 5433;

/// A reactor's answer that no outside reader accepts: the job and what its failure says.
struct FailedReactor
{
    const char* name;
    const char* job;
    const char* says;
    /// The equilibrium reactions of unit 1 (its file "R"), where it has them.
    const char* equilibria = nullptr;
    /// The unit's status: a broken invariant, or the failure of its own.
    short status = ReactorInvariantBroken;
};

/// "Error: reactor %d: its key component is not in its feed; not calculated.", stored as a
/// failure (negative).
constexpr short KeyNotFed = -5527;
/// "Error: unit %d: a Gibbs outlet with a liquid phase; not calculated.", as a failure.
constexpr short GibbsOutletCondensed = -5528;
/// "Error: reactor %d: a reactant is not in its feed; nothing reacts.", as a failure.
constexpr short ReactantNotFed = -5534;
/// "Error: unit %d: liquid standard states hold a gas above Tc: not run.", as a failure.
constexpr short GasInLiquidStates = -5533;
/// "Error: batch reactor %d: its integration is unstable; not calculated.", as a failure.
constexpr short BatchUnstable = -5621;

// The atoms counted from the formulas: CH4 (C 1, H 4), O2 (O 2), CO2 (C 1, O 2), H2O (H 2, O 1),
// CO (C 1, O 1), N2 (N 2), H2 (H 2).
const FailedReactor FailedReactors[] = {
    // Half the methane of a feed of oxygen and nitrogen alone, isothermal and adiabatic: a
    // conversion is a fraction of the key's feed, of none no extent; the outlet was the feed
    // under a conversion of 0.5, rc 0 and no word.
    {"KeyComponentNotInTheFeed",
     "components CH4 O2 N2 CO2 H2O CO H2\nmodel PR PR\n"
     "stream 1 T 1459.67 P 14.7 flows 0 30 100 0 0 0 0\n"
     "unit 1 REAC in 1 out 2 set 2=2 3=1459.67 5=1 6=0.5 50=-1 51=-2 53=1 54=2\n",
     "Error: reactor 1: its key component 1 (Methane) is not in its feed: a conversion 0.5 of it "
     "is not defined; not calculated.",
     nullptr, KeyNotFed},
    // CO + 3 H2 to methane and water at 350 K and 1 atm, vapour standard states: the water
    // condenses (vapour fraction 0.85), and the minimisation of one gas puts the traces of CO2
    // and H2 at 0.0034 and 0.0135 against 0.00271 and 0.0108 at the vapour's equilibrium.
    {"GibbsOutletWithACondensedPhase",
     "components CH4 O2 N2 CO2 H2O CO H2\nmodel PR PR\n"
     "stream 1 T 630 P 14.7 flows 0 0 0 0 0 10 30\n"
     "unit 1 GIBS in 1 out 2 set 2=2 3=1 4=630 6=14.7\n",
     "Error: Gibbs reactor 1: its outlet at 630 R and 14.7 psia holds a liquid (vapour fraction",
     nullptr, GibbsOutletCondensed},
    // CH4 + 2 O2 -> CO2 + 2 H2O, half the methane, of a feed without oxygen: cut back to none,
    // nothing reacts, which is no conversion reached (it printed nothing under rc 0).
    {"ReactantNotInTheFeed",
     "components CH4 O2 N2 CO2 H2O CO H2\nmodel SRK SRK\n"
     "stream 1 T 536.67 P 14.7 flows 10 0 100 0 0 0 0\n"
     "unit 1 REAC in 1 out 2 set 2=1 5=1 6=0.5 50=-1 51=-2 53=1 54=2\n",
     "Error: reactor 1: component 2 (Oxygen), which its reaction uses, is not in its feed: the "
     "conversion 0.5 of its key component 1 reaches 0, nothing reacts; not calculated.",
     nullptr, ReactantNotFed},
    // CO + 3 H2 to methane and water at 350 K and 300 psia on liquid standard states: methane,
    // CO and H2 are gases there (above their critical temperatures), whose ln(y P / P0) the one
    // liquid solution does not carry: CO2 and H2 came out 24 times the two-phase minimum, the
    // one-gas minimum at 1 bar.
    {"GibbsLiquidStandardStatesHoldingAGas",
     "components CH4 O2 N2 CO2 H2O CO H2\nmodel SRK SRK\n"
     "stream 1 T 860 P 300 flows 0 0 0 0 0 10 30\n"
     "unit 1 GIBS in 1 out 2 set 2=2 3=0 4=630\n",
     "Error: Gibbs reactor 1: its liquid standard states at 630 R hold component 1 (Methane) "
     "above its critical temperature",
     nullptr, GasInLiquidStates},
    {"KeyComponentNotInTheFeedAdiabatic",
     "components CH4 O2 N2 CO2 H2O CO H2\nmodel PR PR\n"
     "stream 1 T 1459.67 P 14.7 flows 0 30 100 0 5 0 0\n"
     "unit 1 REAC in 1 out 2 set 2=1 5=1 6=1 50=-1 51=-2 53=1 54=2\n",
     "its key component 1 (Methane) is not in its feed", nullptr, KeyNotFed},
    // 2 CH4 + 2 O2 -> CO2 + 2 H2O, all 10 lbmol/h of methane converted (extent 5): 40 lbmol/h of
    // H atoms enter, the 10 of water carry 20 out; the 100,000 lbmol/h of nitrogen beside it
    // (200,000 of N atoms, 2.8e6 lb/h) hide nothing.
    {"UnbalancedCombustionBesideALargeInert",
     "components CH4 O2 CO2 H2O N2\nmodel SRK SRK\nstream 1 T 800 P 50 flows 10 20 0 0 100000\n"
     "unit 1 REAC in 1 out 2 set 2=1 5=1 6=1 50=-2 51=-2 52=1 53=2\n",
     "Error: reactor 1: its reaction does not keep its atoms: element balance: H (1) enters at "
     "40 lbmol/h of its atoms and leaves at 20 lbmol/h"},
    // CO -> N2, adiabatic: the 10 lbmol/h of C atoms leave as none; named by the element, not by
    // the flash of the energy it would give.
    {"CarbonMonoxideTurnedIntoNitrogen",
     "components CO N2\nmodel SRK SRK\nstream 1 T 800 P 50 flows 10 10\n"
     "unit 1 REAC in 1 out 2 set 2=1 5=1 6=1 50=-1 51=1\n",
     "element balance: C (6) enters at 10 lbmol/h of its atoms and leaves at 0 lbmol/h"},
    // The same with a given duty, in an SI job: the atoms in the job's flow unit (10 lbmol/h is
    // 4.53592 kmol/h), the internal value beside.
    {"CarbonMonoxideTurnedIntoNitrogenSi",
     "units SI\ncomponents CO N2\nmodel SRK SRK\nstream 1 T 444.44K P 344.74kPa flows 10 10\n"
     "unit 1 REAC in 1 out 2 set 2=3 4=10kW 5=1 6=1 50=-1 51=1\n",
     "element balance: C (6) enters at 4.53592 kmol/h (10 lbmol/h) of its atoms and leaves at "
     "0 kmol/h (0 lbmol/h)"},
    // CO + H2O -> CO2 + H2 in a stirred tank, a rate so fast that the 50 lbmol/h of water run
    // out beside 100,000 lbmol/h of CO: 100 lbmol/h of H atoms enter (water's alone), and
    // whatever the tank reports, no more may leave.
    {"KineticTankRunningOutOfWaterBesideALargeReactant",
     "components CO H2O CO2 H2\nmodel SRK SRK\nstream 1 T 900 P 100 flows 100000 50 0 0\n"
     "unit 1 KREA in 1 out 2 set 2=1 3=1 4=1 9=100\n"
     "reaction 1 A 1e30 E 0 nu 1=-1 2=-1 3=1 4=1\n",
     "element balance: H (1) enters at 100 lbmol/h of its atoms and leaves at"},
    // CO + H2O -> CO2 + 2 H2 (a mistyped shift: 2 H atoms used a mole of reaction, 4 made)
    // beside 100,000 lbmol/h of an inert holding no H, in a stirred tank, a tube and beside
    // argon: at an extent of 0.01 lbmol/h the 0.02 lbmol/h of H made lay under a tolerance taken
    // from all the atoms through the unit (200,000 of N), and the run ended rc 0 under the data
    // check's warning alone, while without the inert it failed by the element.
    {"KineticTankUnbalancedShiftBesideALargeInert",
     "components CO H2O CO2 H2 N2\nmodel PR PR\nstream 1 T 1160 P 100 flows 100 100 0 0 100000\n"
     "unit 1 KREA in 1 out 2 set 2=1 3=1 4=1 5=100 7=1160 9=100 13=1\n"
     "reaction 1 A 0.01 E 0 nu 1=-1 2=-1 3=1 4=2\n",
     "Error: kinetic reactor 1: reaction 1 uses 2 atoms of H a mole of reaction and makes 4: its "
     "stoichiometry does not keep its atoms; not calculated."},
    {"KineticTubeUnbalancedShiftBesideALargeInert",
     "components CO H2O CO2 H2 N2\nmodel PR PR\nstream 1 T 1160 P 100 flows 100 100 0 0 100000\n"
     "unit 1 KREA in 1 out 2 set 2=2 3=1 4=1 5=100 7=1160 9=100 12=1 13=1\n"
     "reaction 1 A 0.01 E 0 nu 1=-1 2=-1 3=1 4=2\n",
     "reaction 1 uses 2 atoms of H a mole of reaction and makes 4"},
    {"KineticTankUnbalancedShiftBesideArgon",
     "components CO H2O CO2 H2 argon\nmodel PR PR\nstream 1 T 1160 P 100 flows 100 100 0 0 100000\n"
     "unit 1 KREA in 1 out 2 set 2=1 3=1 4=1 5=100 7=1160 9=100 13=1\n"
     "reaction 1 A 0.01 E 0 nu 1=-1 2=-1 3=1 4=2\n",
     "reaction 1 uses 2 atoms of H a mole of reaction and makes 4"},
    // The same stoichiometric reactor balanced but for an inert: 2 CH4 + 2 O2 -> CO2 + 2 H2O at
    // a conversion of 0.001 of 10 lbmol/h (an extent of 0.005): 0.02 lbmol/h of H atoms lost of
    // 40, beside 100,000 lbmol/h of nitrogen.
    {"SmallExtentOfAnUnbalancedCombustionBesideALargeInert",
     "components CH4 O2 CO2 H2O N2\nmodel SRK SRK\nstream 1 T 800 P 50 flows 10 20 0 0 100000\n"
     "unit 1 REAC in 1 out 2 set 2=1 5=1 6=0.001 50=-2 51=-2 52=1 53=2\n",
     "Error: reactor 1: its reaction does not keep its atoms: element balance: H (1) enters at "
     "40 lbmol/h of its atoms and leaves at 39.98 lbmol/h"},
    // At a conversion of 1e-5 (an extent of 5e-5) the 1e-4 lbmol/h of H lost lies within what
    // the outlet's flows hold of 40: the coefficients themselves are judged, 8 H atoms used a
    // mole of reaction (2 CH4) and 4 made (2 H2O).
    {"TinyExtentOfAnUnbalancedCombustionBesideALargeInert",
     "components CH4 O2 CO2 H2O N2\nmodel SRK SRK\nstream 1 T 800 P 50 flows 10 20 0 0 100000\n"
     "unit 1 REAC in 1 out 2 set 2=1 5=1 6=1e-5 50=-2 51=-2 52=1 53=2\n",
     "Error: reactor 1: its reaction uses 8 atoms of H a mole of reaction and makes 4: its "
     "stoichiometry does not keep its atoms; not calculated."},
    // n-Butane -> isobutane at 1e4 /h, integrated by the fixed step (parameter 49 = 1) in 5
    // steps of 0.4 h: k dt = 4000, far past the step's bound of stability (2.8 for the fourth
    // order), so the contents' mass (100 lbmol of butane, 5812.2 lb) runs away; it was named
    // "the reactor's outlet mass differs from its inlet mass".
    {"BatchReactorFixedStepUnstableForItsRates",
     "components n-butane isobutane\nmodel PR PR\ncharge 1 T 536.67 P 200 flows 100 0\n"
     "stream 2 T 536.67 P 200 flows 0 0\n"
     "unit 1 BREA out 2 set 2=2 3=0 4=1 5=200 6=5 7=536.67 20=1 49=1 63=2\n"
     "reaction 1 A 1e4 E 0 nu 1=-1 2=1\n",
     "Error: batch reactor 1: its fixed-step integration (parameter 49 = 1) is unstable at steps "
     "of 0.4 h for its rates: the contents' mass goes from 5812.2",
     nullptr, BatchUnstable},
    // CO = N2 as an equilibrium reaction of the reactor's file, isothermal: named by the element
    // before it solves anything.
    {"EquilibriumReactionTurningCarbonMonoxideIntoNitrogen",
     "components CO N2\nmodel SRK SRK\nstream 1 T 900 P 50 flows 10 10\n"
     "unit 1 EREA in 1 out 2 set 2=2 3=0 5=900 7=1 8=2 9=1\n",
     "Error: equilibrium reactor 1: reaction 1 uses 1 atoms of C a mole of reaction and makes 0: "
     "its stoichiometry does not keep its atoms",
     "2 1 0 0 1 0 0 0 0\n1 -1 0\n2 1 0\n"},
    // The built-in shift (source 1) held at 1000 K (1800 R): its K lies 12 % below the one of
    // the formation data there (EquilibriumReactorTest); outside 550 to 800 K it is no answer.
    {"BuiltInShiftAboveTheRangeOfItsConstants",
     "components CO H2O CO2 H2 CH4 N2\nmodel SRK SRK\n"
     "stream 1 T 1800 P 20 flows 100 200 0 0 0 300\n"
     "unit 1 EREA in 1 out 2 set 2=2 3=1 5=1800 7=1 8=2\n",
     "Error: equilibrium reactor 1: the built-in water-gas shift correlation (ln K = -4.35369 + "
     "4593.16/T) at 1800 R, outside its range 990 R to 1440 R; the Gibbs source (3) or a reaction "
     "file takes other temperatures; not calculated."},
    // The same at 3000 R, its solve cut to one iteration (parameter 26): it reaches no
    // equilibrium, and the cause named is the range of the constants it was asked to use
    // there, not "the equilibrium reactor did not converge".
    {"BuiltInShiftNotConvergedOutsideTheRangeOfItsConstants",
     "components CO H2O CO2 H2 CH4 N2\nmodel SRK SRK\n"
     "stream 1 T 1800 P 20 flows 100 200 0 0 0 300\n"
     "unit 1 EREA in 1 out 2 set 2=2 3=1 5=3000 7=1 8=2 26=1\n",
     "Error: equilibrium reactor 1: its solve reached no equilibrium: the built-in water-gas "
     "shift correlation (ln K = -4.35369 + 4593.16/T) at 3000 R, outside its range 990 R to "
     "1440 R; the Gibbs source (3) or a reaction file takes other temperatures; not calculated."},
    // Shift and methanation (source 2) adiabatic from 1000 F: the outlet reached is hotter
    // still, beyond 800 K, where the constants are judged.
    {"BuiltInMethanationAdiabaticReachingBeyondTheRange",
     "units SI\ncomponents CO H2O CO2 H2 CH4 N2\nmodel SRK SRK\n"
     "stream 1 T 537.78C P 3000kPa flows kmol/h 10 5 5 100 20 20\n"
     "unit 1 EREA in 1 out 2 set 2=1 3=2 7=1 8=2\n",
     "the built-in water-gas shift and methanation correlations"},
    // n-Butane (Tc 765 R) with nitrogen at 700 F and 50 psia, its reaction declared in the
    // liquid (parameter 3 at 0): the outlet is all vapour, so there is no liquid whose volume
    // the rates take.
    {"KineticTankDeclaredLiquidWhereNoLiquidExists",
     "components n-butane isobutane nitrogen\nmodel SRK SRK\n"
     "stream 1 T 1159.67 P 50 flows 10 0 40\n"
     "unit 1 KREA in 1 out 2 set 2=1 3=0 4=1 5=50 7=1159.67 9=100\n"
     "reaction 1 A 50 E 0 nu 1=-1 2=1\n",
     "Error: kinetic reactor 1: its reaction is declared in the liquid, but no liquid phase "
     "exists at 1160 R and 50 psia; not calculated."},
    // Two phases with the liquid reacting (parameter 3 at 2) for 100 lbmol/h each of CO and
    // water in 1e4 of nitrogen at 900 F and 20 psia, all vapour (1 % water, dew point near 60
    // F): no liquid holds the rates, and the tank that reacted nothing had ended rc 0.
    {"KineticTankLiquidOfTwoPhasesWhereNoLiquidExists",
     "components methane carbon_dioxide water nitrogen carbon_monoxide hydrogen\nmodel PR PR\n"
     "stream 1 T 900F P 20 flows lbmol/h 0 0 100 10000 100 0\n"
     "unit 1 KREA in 1 out 2 set 2=1 3=2 4=1 7=900F 9=100\n"
     "reaction 1 A 1e9 E 0 nu 5=-1 3=-1 2=1 6=1 order 5=1 3=0\n",
     "Error: kinetic reactor 1: its reaction is declared in the liquid of a flash of the "
     "reacting mixture, but no liquid phase exists at 1360 R and 20 psia; not calculated."},
    // n-Pentane at 80 F and 100 psia (its bubble pressure some 10 psia), its reaction declared
    // in the vapour (parameter 3 at 1): the outlet is all liquid, so there is no vapour whose
    // concentrations the rates take.
    {"KineticTankDeclaredVapourWhereNoVapourExists",
     "components n-pentane isopentane\nmodel SRK SRK\n"
     "stream 1 T 540 P 100 flows 10 0\n"
     "unit 1 KREA in 1 out 2 set 2=1 3=1 4=1 5=100 7=540 9=10\n"
     "reaction 1 A 2 E 0 nu 1=-1 2=1\n",
     "Error: kinetic reactor 1: its reaction is declared in the vapour, but no vapour phase "
     "exists at 540 R and 100 psia; not calculated."},
    // Ethanol + acetic acid = ethyl acetate + water at 400 F and 15 psia, where all four are
    // vapour (ethanol boils at 173 F, acetic acid at 244 F at 1 atm), declared in the liquid: the
    // equilibrium of the liquid's activities (7.0 lbmol/h of ester) was printed for the vapour
    // outlet under a warning, where the vapour's gives 8.2; the liquid of a flash of the
    // mixture (phase 2), none, failed as "the outlet mass differs" or "did not converge".
    {"EquilibriumReactionDeclaredLiquidWhereNoLiquidExists",
     "components ethanol acetic_acid ethyl_acetate water\nmodel NRTL LATE\n"
     "stream 1 T 536.67 P 50 flows 10 10 0 0\n"
     "unit 1 EREA in 1 out 2 set 2=2 3=0 4=35 5=860 7=0 8=2 9=1\n",
     "Error: equilibrium reactor 1: its reaction is declared in the liquid, but no liquid phase "
     "exists at 860 R and 15 psia; not calculated.",
     "4 1 0 0 0 0 0 0 0\n1 -1 0\n2 -1 0\n3 1 0\n4 1 0\n"},
    {"EquilibriumReactionInTheFlashLiquidWhereNoLiquidExists",
     "components ethanol acetic_acid ethyl_acetate water\nmodel NRTL LATE\n"
     "stream 1 T 536.67 P 50 flows 10 10 0 0\n"
     "unit 1 EREA in 1 out 2 set 2=2 3=0 4=35 5=860 7=2 8=1 9=1\n",
     "Error: equilibrium reactor 1: its reaction is declared in the liquid of a flash of the "
     "reacting mixture, but no liquid phase exists at 860 R and 15 psia; not calculated.",
     "4 1 0 0 0 0 0 0 0\n1 -1 0\n2 -1 0\n3 1 0\n4 1 0\n"},
    // The Gibbs source (3) asked for the liquid of a flash (phase 2) of 100 lbmol/h each of CO
    // and water in 1e4 of nitrogen at 900 F and 20 psia: 1 % water, whose dew point there is
    // near 60 F, so the mixture is all vapour. Its minimum is of the vapour (CO 100 -> 27.5),
    // printed without a word; there is no liquid to react.
    {"GibbsSourceInTheFlashLiquidWhereNoLiquidExists",
     "components methane carbon_dioxide water nitrogen carbon_monoxide hydrogen\nmodel PR PR\n"
     "stream 1 T 900F P 20 flows lbmol/h 0 0 100 1e4 100 0\n"
     "unit 1 EREA in 1 out 2 set 2=2 3=3 5=900F 7=2 8=2\n",
     "Error: equilibrium reactor 1: its reaction is declared in the liquid of a flash of the "
     "reacting mixture, but no liquid phase exists at 1360 R and 20 psia; not calculated."},
    // The same at 77 F and 50 psia, all liquid, declared in the vapour.
    {"EquilibriumReactionDeclaredVapourWhereNoVapourExists",
     "components ethanol acetic_acid ethyl_acetate water\nmodel NRTL LATE\n"
     "stream 1 T 536.67 P 50 flows 10 10 0 0\n"
     "unit 1 EREA in 1 out 2 set 2=2 3=0 5=536.67 7=1 8=2 9=1\n",
     "Error: equilibrium reactor 1: its reaction is declared in the vapour, but no vapour phase "
     "exists at 536.7 R and 50 psia; not calculated.",
     "4 1 0 0 0 0 0 0 0\n1 -1 0\n2 -1 0\n3 1 0\n4 1 0\n"},
    // A plug-flow tube given -500,000 Btu/h (mode 3) for an isomerisation in the vapour whose
    // heat of reaction is a few thousand Btu/h: the duty cools the outlet to all liquid, where
    // the vapour's rates (and the energy their outlet carried, 2 MMBtu/h short) are none.
    {"KineticTubeCooledToAllLiquidWithItsReactionInTheVapour",
     "components n-pentane isopentane n-heptane\nmodel SRK SRK\n"
     "stream 1 T 600 P 30 flows 100 0 50\n"
     "unit 1 KREA in 1 out 2 set 2=2 3=1 4=3 8=-5e5 9=100 10=10 11=1 12=1\n"
     "reaction 1 A 10 E 0 nu 1=-1 2=1\n",
     "its reaction is declared in the vapour, but no vapour phase exists at"},
};

class FailedReactorRun : public JobRun, public testing::WithParamInterface<FailedReactor>
{
};

TEST_P(FailedReactorRun, FailsByTheBalanceItBreaksWithItsOutletsNotCalculated)
{
    const FailedReactor& c = GetParam();
    std::vector<UnitFile> files;
    if (c.equilibria)
        files.push_back({1, "R", c.equilibria});
    EXPECT_EQ(runProgram(c.job, files), 1) << log;
    EXPECT_EQ(+unit(1).run_error, c.status) << log;
    EXPECT_NE(log.find(c.says), std::string::npos) << log;
    EXPECT_EQ(log.find("outlet flash did not converge"), std::string::npos) << log;
    EXPECT_EQ(log.find("Normal termination"), std::string::npos) << log;
    EXPECT_TRUE(streamNotCalculated(stream(2)));
    // No trial of the failed unit is printed: its heat of reaction is not calculated.
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
    for (std::size_t at = report.find("\nHeat of reaction"); at != std::string::npos;
         at = report.find("\nHeat of reaction", at + 1)) {
        const std::string line = report.substr(at + 1, report.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find("not calculated"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Reactors,
                         FailedReactorRun,
                         testing::ValuesIn(FailedReactors),
                         [](const testing::TestParamInfo<FailedReactor>& i) {
                             return i.param.name;
                         });

/// The number after `label` in the report (the first column of its row).
double reportNumberAfter(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return 1e30;
    return std::strtod(report.c_str() + at + label.size(), nullptr);
}

TEST_F(ReactorReport, StoichiometricConversionCutBackPrintsWhatItReachedEitherWay)
{
    // C2H6 = C2H4 + H2 with ethane the key, run back (conversion -1) from 20 lbmol/h each of
    // ethylene and hydrogen and 95.07 of ethane: the extent asked, -95.07, would take the
    // ethylene to -75.07; it stops at -20, where ethylene and hydrogen run out, the ethane rising
    // to 115.07: a conversion of -20 / 95.07 = -0.21037. C2H4 + H2 = C2H6 forward (conversion 1,
    // ethylene the key) from 20 C2H4 and 5 H2: the hydrogen runs out at extent 5, 5 / 20 = 0.25
    // of the ethylene.
    struct Case
    {
        const char* name;
        const char* flows;
        const char* set;
        double reached, ethane;
    };
    const Case cases[] = {
        {"Reverse", "20 20 95.07", "5=3 6=-1 50=1 51=1 52=-1", -20.0 / 95.07, 115.07},
        {"Forward", "20 5 0", "5=1 6=1 50=-1 51=-1 52=1", 0.25, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        ASSERT_EQ(runProgram(std::string("components C2H4 H2 C2H6\nmodel SRK SRK\nstream 1 T 800 "
                                         "P 50 flows ") +
                             c.flows + "\nunit 1 REAC in 1 out 2 set 2=2 " + c.set + "\n"),
                  0)
            << log;
        EXPECT_NEAR(stream(2).comp_flow[2], c.ethane, 1e-3);
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        EXPECT_NEAR(reportNumberAfter(report, "Conversion of the key"), c.reached, 1e-4) << report;
        EXPECT_NE(summary.find("is cut back to"), std::string::npos) << summary;
    }
}

TEST_F(ReactorReport, StoichiometricReactorCooledBelowItsProductsFreezingFailsByName)
{
    // Methane burnt in air and 300 kW taken out: the outlet would end near 78 K, where the
    // water it makes (2 kmol/h, an eighth of the outlet) is ice: even an ideal solution holds
    // that share of it only down to 273.15 / (1 - R ln(1/8) / 22.0) = 153 K, and water barely
    // dissolves in liquid air, so that it stands in the liquid at its pure liquid's fugacity
    // (activity 1) and freezes at its melting point, less the judgement's 0.05 K: 273.10 K. No
    // liquid is printed there.
    EXPECT_EQ(runProgram("components methane oxygen nitrogen \"carbon dioxide\" water\n"
                         "model SRK SRK\nstream 1 T 25C P 1atm flows kmol/h 1 3 12 0 0\n"
                         "units SI\n"
                         "unit 1 REAC in 1 out 2 set 2=3 4=-300kW 5=1 6=1 50=-1 51=-2 52=0 "
                         "53=1 54=2\n"),
              1)
        << log;
    const std::size_t at = log.find("a liquid of 0.125 mole fraction Water");
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.find("it would be solid", at), std::string::npos) << log;
    const std::size_t below = log.find("below ", at);
    ASSERT_NE(below, std::string::npos) << log;
    EXPECT_NEAR(std::stod(log.substr(below + 6)) + 273.15, 273.10, 0.003) << log;
    EXPECT_TRUE(streamNotCalculated(stream(2))) << log;
}

TEST_F(ReactorReport, CryogenicOutletOfNitrogenBesideATraceOfWaterIsNoLiquid)
{
    // 100,000 lbmol/h of nitrogen with 5 of hydrogen, 2.5 of oxygen and 5 of water (made by
    // H2 + 0.5 O2 -> H2O in the reactor) at 140 R (77.78 K) and 15 psia: nitrogen boils there
    // at 15.19 psia (NIST: 1.047 bar at 77.78 K; its normal boiling point is 77.36 K), so the
    // nitrogen is a vapour and only the water condenses, as ice. The free-water check had put
    // the whole outlet in the liquid (vapour fraction 0, 240 MMBtu/h of nitrogen condensed in
    // the duty) under rc 0; the drum and the reactor now fail by the water's freezing, and
    // without the water the drum's outlet is all vapour.
    struct Case
    {
        const char* name;
        const char* job;
        short outlet; ///< the outlet that holds the water
    };
    const Case cases[] = {
        {"Drum",
         "stream 1 T 200F P 15psia flows 5 2.5 5 100000\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=140 4=15\n",
         3},
        {"StoichiometricReactor",
         "stream 1 T 200F P 15psia flows 10 5 0 100000\n"
         "unit 1 REAC in 1 out 2 set 2=2 3=140 5=1 6=0.5 50=-1 51=-0.5 52=1 53=0\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        EXPECT_EQ(runProgram(std::string("components hydrogen oxygen water nitrogen\n"
                                         "model PR PR\n") +
                             c.job),
                  1)
            << log;
        EXPECT_NE(log.find("a liquid of Water at 140 R, below its melting point"),
                  std::string::npos)
            << log;
        EXPECT_TRUE(streamNotCalculated(stream(c.outlet))) << log;
    }
    fresh();
    ASSERT_EQ(runProgram("components hydrogen oxygen nitrogen\nmodel PR PR\n"
                         "stream 1 T 200F P 15psia flows 5 2.5 100000\n"
                         "unit 1 FLAS in 1 out 2 3 set 2=2 3=140 4=15\n"),
              0)
        << log;
    EXPECT_NEAR(stream(2).total_flow, 100007.5, 0.1);
    EXPECT_NEAR(stream(2).vapor_fraction, 1.0, 1e-4);
}

TEST_F(ReactorReport, StoichiometricReactorOfThermalModeZeroPrintsNoDutyItDidNotAdd)
{
    // Mode 0 adds no heat, as mode 1: a duty of 100,000 Btu/h left in parameter 4 is neither
    // added nor printed. H2 + 0.5 O2 -> H2O, half the hydrogen converted; the outlets' enthalpy
    // is the inlets' (the heat of reaction from the heats of formation, so parameter 12 is 0).
    ASSERT_EQ(runProgram("components H2 O2 H2O N2\nmodel SRK SRK\n"
                         "stream 1 T 800 P 50 flows 10 10 0 50\n"
                         "unit 1 REAC in 1 out 2 set 2=0 4=1e5 5=1 6=0.5 50=-1 51=-0.5 52=1\n"),
              0)
        << log;
    EXPECT_EQ(param(1, 4), 0.0);
    EXPECT_NEAR(stream(2).enthalpy, stream(1).enthalpy,
                1e-3 * std::fabs(double(stream(1).enthalpy)) + 70.0);
    EXPECT_NEAR(stream(2).comp_flow[2], 5.0, 1e-4);
}

TEST_F(ReactorReport, StoichiometricReactorWhoseKeyDoesNotReactIsRefusedByName)
{
    // CO + H2O -> CO2 + H2 with the key the nitrogen beside it (coefficient 0), in each thermal
    // mode and in an SI job: the conversion of a component that takes no part gives the reaction
    // no extent, so nothing is run (before, it printed no conversion and a temperature no outlet
    // had).
    const char* sets[] = {"2=1 5=5 6=0.5", "2=2 3=1500 5=5 6=0.5", "2=3 4=-1e5 5=5 6=-0.3"};
    for (const char* set : sets) {
        for (const char* units : {"", "units SI\n"}) {
            SCOPED_TRACE(std::string(set) + " " + units);
            fresh();
            EXPECT_EQ(runProgram(std::string(units) +
                                 "components CO H2O CO2 H2 N2\nmodel SRK SRK\n"
                                 "stream 1 T 1200 P 300 flows 10 20 0 5 30\n"
                                 "unit 1 REAC in 1 out 2 set 50=-1 51=-1 52=1 53=1 " +
                                 set + "\n"),
                      4)
                << log;
            EXPECT_NE(log.find("parameter 5 \"Key component\" is 5: the key component's "
                               "coefficient is 0 (it does not react)."),
                      std::string::npos)
                << log;
        }
    }
}

TEST_F(ReactorReport, StoichiometricReactorWhoseKeyIsAProductIsRefusedByName)
{
    // CH4 + 2 O2 -> CO2 + 2 H2O with the key CO2 (coefficient +1) at a conversion of 0.5: the
    // CO2 rose from 10 to 15 lbmol/h, a conversion reached of (10 - 15) / 10 = -0.5, printed as
    // 0.5000 under rc 0. CO + H2O -> CO2 + H2 keyed on CO2 likewise ("cut back to 0.1" while the
    // CO2 rose 100 -> 110). A conversion is of a reactant.
    const char* jobs[] = {
        "stream 1 T 600 P 30 flows 10 50 10 0 100 0 0\n"
        "unit 1 REAC in 1 out 2 set 2=2 3=1060 5=3 6=0.5 50=-1 51=-2 52=1 53=2\n",
        "stream 1 T 800 P 100 flows 0 0 100 20 0 10 100\n"
        "unit 1 REAC in 1 out 2 set 2=2 3=1260 5=3 6=0.5 55=-1 53=-1 52=1 56=1\n",
    };
    for (const char* job : jobs) {
        SCOPED_TRACE(job);
        fresh();
        EXPECT_EQ(
            runProgram(std::string("components CH4 O2 CO2 H2O N2 CO H2\nmodel PR PR\n") + job), 4)
            << log;
        EXPECT_NE(log.find("parameter 5 \"Key component\" is 3: the key component is a product; "
                           "a conversion is of a reactant."),
                  std::string::npos)
            << log;
    }
}

TEST_F(ReactorReport, StoichiometricHeatOfReactionOffItsFormationIsSaidOnEitherBasis)
{
    // CO + H2O -> CO2 + H2, half the CO, adiabatic from 800 F. The heats of formation give the
    // gas-basis heat: -393.52 - (-110.53 - 241.83) = -41.16 kJ/mol = -17,696 Btu/lbmol (NIST).
    // Given on the liquid basis (parameter 11), -17,698 Btu/lbmol stands water's latent heat
    // (44.0 kJ/mol at 298 K, 18,900 Btu/lbmol) and more away from the gas basis the balance
    // takes: the outlet went to 1578.8 F where the heats of formation give 1193.1 F, unsaid. The
    // same 5 % judgement speaks on both bases, and is silent for the gas-basis value given as
    // such.
    struct Case
    {
        const char* set;
        bool warned;
    };
    const Case cases[] = {{"7=-17698 11=1", true}, {"7=-100000", true}, {"7=-17698", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        fresh();
        ASSERT_EQ(runProgram(std::string("components CO2 H2O CO H2\nmodel PR PR\n"
                                         "stream 1 T 1259.67 P 100 flows 0 50 40 0\n"
                                         "unit 1 REAC in 1 out 2 set 2=1 5=3 6=0.5 50=1 51=-1 "
                                         "52=-1 53=1 ") +
                             c.set + "\n"),
                  0)
            << log;
        std::string summary;
        (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        EXPECT_EQ(summary.find("given heat of reaction over 5 pct. off the heats of formation") !=
                      std::string::npos,
                  c.warned)
            << summary;
    }
}

// Ethane -> ethylene + H2 reversed (a conversion of -0.5 of 2 lbmol/h of ethane: an extent of
// -1 lbmol/h) at 900 F and 30 psia beside 100,000 lbmol/h of nitrogen, given 70,000 Btu/lbmol
// measured in the liquid. Moved to the ideal-gas basis of the heats of formation at 77 F by each
// component's ideal gas less its liquid: ethylene (Tc 282.3 K) and hydrogen (33.2 K) are above
// their critical temperatures there, with no liquid and no heat of vaporisation; ethane (Tc
// 305.3 K) boils at 41.87 bar (607 psia, NIST) at 77 F, so its liquid is the one at that
// pressure, not the stretched liquid at 30 psia (900 Btu/lbmol below it), nor the correlation's
// heat above Tc. The job's own ethane at 77 F: a gas at 0.001 psia less a liquid at 620 psia.
// The consistency printed is the extent times the heats of formation's heat less the gas-basis
// heat used; from NIST's heats of formation of the gases (ethane -83.8, ethylene 52.4 kJ/mol)
// that heat is 136.2 kJ/mol = 58,555 Btu/lbmol.
TEST_F(ReactorReport, LiquidBasisHeatWithSupercriticalComponentsTakesNoLatentHeatAboveTc)
{
    ASSERT_EQ(runProgram("components ethane ethylene hydrogen nitrogen\nmodel PR PR\n"
                         "stream 1 T 900F P 30psia flows 2 10 10 100000\n"
                         "unit 1 REAC in 1 out 2 set 2=2 3=900F 5=1 6=-0.5 7=70000 11=1 50=-1 "
                         "51=1 52=1 53=0\n"
                         "stream 3 T 77F P 0.001psia flows 1 0 0 0\n"
                         "unit 2 DIVI in 3 out 4 set 2=1\n"
                         "stream 5 T 77F P 620psia flows 1 0 0 0\n"
                         "unit 3 DIVI in 5 out 6 set 2=1\n"),
              0)
        << log;
    const double extent = stream(2).comp_flow[1] - stream(1).comp_flow[1];
    ASSERT_NEAR(extent, -1.0, 1e-3);
    ASSERT_NEAR(stream(6).vapor_fraction, 0.0, 1e-6);
    const double latentEthane = double(stream(4).enthalpy) - double(stream(6).enthalpy);
    const double gasBasis = 70000.0 - latentEthane; // ethylene and hydrogen: 0
    const double formation = 58555.0;
    const double consistency = param(1, 12);
    EXPECT_NEAR(consistency, extent * (formation - gasBasis),
                0.015 * std::fabs(formation - gasBasis))
        << "latent heat of ethane by the job's streams " << latentEthane;
    // The duty and that term close the outlets' less the inlets' enthalpy (to the round-off of
    // single-precision enthalpies of 587 MMBtu/h).
    EXPECT_NEAR(param(1, 4) + consistency, double(stream(2).enthalpy) - double(stream(1).enthalpy),
                3e-7 * std::fabs(double(stream(1).enthalpy)) + 50.0);
}

// Ethanol + acetic acid -> ethyl acetate + water among liquids at 77 F, 14.7 psia, 60 % of the
// ethanol (an extent of 6 lbmol/h). The esterification is mildly exothermic in the liquid (the
// NIST liquids' heats of formation, -479.3 - 285.83 + 277.0 + 484.3 = -3.8 kJ/mol), while on the
// ideal-gas basis acetic acid's vapour-to-monomer heat (its liquid to monomer gas 51.6 kJ/mol,
// against 23.7 kJ/mol to its associated vapour) makes it -18 kJ/mol. By hand: at the same
// temperature, outlets and inlets all liquid, the duty of the run with the job's own heat is the
// change of the streams' enthalpy, and that change over the extent is the job's own liquid heat.
// Given back on the liquid basis it must give that duty again (the acetic acid's associated
// vapour heat had put it at +0.056 MMBtu/h where the change is -0.0145), warm the adiabatic
// outlet (it had cooled to -22 F), and an adiabatic tank's outlet keeps its feed's enthalpy.
TEST_F(ReactorReport, LiquidBasisHeatOfReactionGivesTheDutyOfTheJobsOwnLiquidHeat)
{
    const std::string head = "components ethanol acetic_acid ethyl_acetate water\nmodel NRTL LATE\n"
                             "stream 1 T 536.67 P 14.7 flows 10 10 0 0\n";
    const std::string nu = "50=-1 51=-1 52=1 53=1\n";
    ASSERT_EQ(runProgram(head + "unit 1 REAC in 1 out 2 set 2=2 3=536.67 5=1 6=0.6 " + nu), 0)
        << log;
    const double ownDuty = param(1, 4);
    const double change = stream(2).enthalpy - stream(1).enthalpy;
    ASSERT_NEAR(ownDuty, change, 1e-4 * std::fabs(double(stream(1).enthalpy)));
    ASSERT_LT(ownDuty, 0.0);
    const double liquidHeat = change / 6.0; // Btu/lbmol of ethanol
    char given[80];
    std::snprintf(given, sizeof given, "7=%.2f 11=1 ", liquidHeat);
    // Isothermal: the duty of the run without a given heat.
    fresh();
    ASSERT_EQ(runProgram(head + "unit 1 REAC in 1 out 2 set 2=2 3=536.67 5=1 6=0.6 " + given + nu),
              0)
        << log;
    EXPECT_NEAR(param(1, 4), ownDuty, 0.02 * std::fabs(ownDuty));
    // Adiabatic: warmer than the feed, at the feed's enthalpy.
    fresh();
    ASSERT_EQ(runProgram(head + "unit 1 REAC in 1 out 2 set 2=1 5=1 6=0.6 " + given + nu), 0)
        << log;
    EXPECT_GT(stream(2).temperature, 536.67 + 5.0);
    EXPECT_NEAR(stream(2).enthalpy, stream(1).enthalpy,
                1e-4 * std::fabs(double(stream(1).enthalpy)));
    std::string summary;
    (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
    EXPECT_EQ(summary.find("over 5 pct. off"), std::string::npos) << summary;
    // The kinetic tank with the same heat: isothermal at the duty of the one without it,
    // adiabatic at its feed's enthalpy and warmer.
    const std::string tank = "unit 1 KREA in 1 out 2 set 2=1 3=0 4=%d 5=14.7 7=536.67 9=20 20=1\n"
                             "reaction 1 A 0.1 E 0 %s nu 1=-1 2=-1 3=1 4=1\n";
    std::snprintf(given, sizeof given, "dH %.2f liquid", liquidHeat);
    double duties[2] = {0.0, 0.0};
    for (int k = 0; k < 2; ++k) {
        char text[240];
        std::snprintf(text, sizeof text, tank.c_str(), 1, k == 0 ? "" : given);
        fresh();
        ASSERT_EQ(runProgram(head + text), 0) << log;
        duties[k] = param(1, 8);
    }
    EXPECT_LT(duties[0], 0.0);
    EXPECT_NEAR(duties[1], duties[0], 0.02 * std::fabs(duties[0]));
    char text[240];
    std::snprintf(text, sizeof text, tank.c_str(), 2, given);
    fresh();
    ASSERT_EQ(runProgram(head + text), 0) << log;
    EXPECT_GT(stream(2).temperature, 536.67 + 0.5);
    EXPECT_NEAR(stream(2).enthalpy, stream(1).enthalpy,
                1e-4 * std::fabs(double(stream(1).enthalpy)));
}

// CO + H2O -> CO2 + H2 in a stirred tank of 100 ft3, 20 lbmol/h each of CO and water in 100,000
// of nitrogen at 900 F and 20 psia, the rate A C_CO C_H2O (lbmol, ft3, h). By hand, as an ideal
// gas of constant moles: Q = 100,040 x 10.7316 x 1359.67 / 20 = 7.2987e7 ft3/h, and the tank's
// balance F0 - F = A V F^2 / Q^2 gives F = (sqrt(1 + 4 a F0) - 1) / (2 a), a = A V / Q^2. A rate
// that barely moves the traces (A = 5) had failed its own H balance by 0.07 of 40 lbmol/h, the
// solve's iterations cut before each trace closed on its own flow.
TEST_F(ReactorReport, KineticTankBesideALargeInertMeetsItsClosedForm)
{
    const double Q = 100040.0 * 10.7316 * 1359.67 / 20.0;
    for (const double A : {5.0, 5e11, 5e12}) {
        SCOPED_TRACE(A);
        fresh();
        char job[600];
        std::snprintf(job, sizeof job,
                      "components methane carbon_dioxide water nitrogen carbon_monoxide "
                      "hydrogen\nmodel PR PR\n"
                      "stream 1 T 900F P 20 flows lbmol/h 0 0 20 1e5 20 0\n"
                      "unit 1 KREA in 1 out 2 set 2=1 3=1 4=1 7=900F 9=100\n"
                      "reaction 1 A %g E 0 nu 5=-1 3=-1 2=1 6=1 order 5=1 3=0\n",
                      A);
        ASSERT_EQ(runProgram(job), 0) << log;
        const double a = A * 100.0 / (Q * Q);
        const double F =
            a * 20.0 < 1e-6 ? 20.0 - a * 400.0 : (std::sqrt(1.0 + 80.0 * a) - 1.0) / (2.0 * a);
        const SBUFFER out = stream(2);
        EXPECT_NEAR(out.comp_flow[4], F, 0.005 * (20.0 - F) + 1e-4) << "CO";
        EXPECT_NEAR(out.comp_flow[2] + out.comp_flow[5], 20.0, 1e-4) << "H atoms / 2";
        EXPECT_NEAR(out.comp_flow[1] + out.comp_flow[4], 20.0, 1e-4) << "C atoms";
    }
}

// Stirred tanks beside 100,000 lbmol/h of an inert, adiabatic and given a duty, their traces
// reacting. By hand:
// - ethylene + hydrogen -> ethane, 10 lbmol/h each in nitrogen at 600 F and 50 psia, the rate
//   A p_C2H4 p_H2 (psia, A = 1, E = 0) in 1000 ft3: the extent x = c (10 - x)^2 with
//   c = 1000 (50 / 100,020)^2, x = 0.024866 whatever the temperature (no activation energy, and
//   the partial pressures are the moles' shares of the pressure); the outlets' enthalpy is the
//   feed's plus the duty;
// - n-butane -> isobutane, 10 lbmol/h in 100,000 of liquid n-hexane at 100 F and 200 psia, the
//   rate A C (A = 2 /h, E = 0) in 100,000 ft3, adiabatic with -20,000 Btu/lbmol: the hexane takes
//   86.18 / 0.6434 g/cm3 (its density at 100 F) = 2.145 ft3/lbmol, t = 0.4662 h, conversion
//   At / (1 + At) = 0.4825, and its 47.5 Btu/(lbmol F) (NIST, 199 J/(mol K)) warm by
//   20,000 x 4.825 / 4.75e6 = 0.0203 F.
// Their hydrogen had failed its balance by 0.06 of 60 lbmol/h of atoms and the liquid tank had
// not converged: the energy balance was asked to close below what the single-precision
// enthalpies of the whole throughput resolve, so the iterations that close each trace on its own
// flow were dropped.
TEST_F(ReactorReport, KineticTankOfTracesBesideALargeInertConvergesInEveryThermalMode)
{
    const char* gas = "components ethylene hydrogen ethane nitrogen\nmodel PR PR\n"
                      "stream 1 T 600F P 50psia flows 10 10 0 100000\n"
                      "reaction 1 A 1 E 0 nu 1=-1 2=-1 3=1\n"
                      "unit 1 KREA in 1 out 2 set 2=1 3=1 5=50 9=1000 13=1 ";
    const double c = 1000.0 * std::pow(50.0 / 100020.0, 2.0);
    const double x =
        ((20.0 * c + 1.0) - std::sqrt(std::pow(20.0 * c + 1.0, 2.0) - 400.0 * c * c)) / (2.0 * c);
    struct Case
    {
        std::string job;
        double duty;
    };
    for (const Case& k : {Case {std::string(gas) + "4=2\n", 0.0},
                          Case {std::string(gas) + "4=3 8=-100000\n", -1e5}}) {
        SCOPED_TRACE(k.job);
        fresh();
        ASSERT_EQ(runProgram(k.job), 0) << log;
        const SBUFFER in = stream(1), out = stream(2);
        EXPECT_NEAR(out.comp_flow[2], x, 2e-5) << log;
        EXPECT_NEAR(4.0 * out.comp_flow[0] + 2.0 * out.comp_flow[1] + 6.0 * out.comp_flow[2], 60.0,
                    1e-4)
            << "H atoms";
        EXPECT_NEAR(double(out.enthalpy) - double(in.enthalpy), k.duty, 300.0);
    }
    fresh();
    ASSERT_EQ(runProgram("components n-butane isobutane n-hexane\nmodel PR PR\n"
                         "stream 1 T 100F P 200psia flows 10 0 100000\n"
                         "unit 1 KREA in 1 out 2 set 2=1 3=0 4=2 5=200 9=100000 13=0\n"
                         "reaction 1 A 2 E 0 dH -20000 nu 1=-1 2=1\n"),
              0)
        << log;
    const SBUFFER in = stream(1), out = stream(2);
    EXPECT_NEAR(out.comp_flow[1], 10.0 * 0.4825, 0.01 * 4.825) << log;
    EXPECT_NEAR(out.comp_flow[0] + out.comp_flow[1], 10.0, 1e-4) << "C4 kept";
    EXPECT_NEAR(out.temperature - in.temperature, 0.0203, 0.002);
}

// A plug-flow reactor by residence time (type 3): 10 lbmol/h of n-butane in 90 of nitrogen at
// 300 F, 50 psia for 0.01 h. By hand, as an ideal gas: 100 x 10.7316 x 760 / 50 = 16,312 ft3/h,
// passed through 163.1 ft3 in 0.01 h. A volume or tubes given beside the time are replaced by
// that volume, and said; the tube of 100 ft3 had been printed under the time's conversion.
TEST_F(ReactorReport, PlugFlowByResidenceTimePrintsTheVolumeItsTimeTakes)
{
    struct Case
    {
        const char* set;
        bool said;
    };
    const Case cases[] = {{"10=100 11=1.1284 12=1", true}, {"9=100", true}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        fresh();
        ASSERT_EQ(runProgram(std::string("components n-butane isobutane nitrogen\nmodel SRK SRK\n"
                                         "stream 1 T 759.67 P 50 flows 10 0 90\n"
                                         "unit 1 KREA in 1 out 2 set 2=3 3=1 4=1 5=50 7=760 "
                                         "35=0.01 20=1 ") +
                             c.set + "\nreaction 1 A 10 E 0 nu 1=-1 2=1\n"),
                  0)
            << log;
        EXPECT_NEAR(param(1, 9), 163.1, 0.01 * 163.1);
        std::string summary;
        (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        EXPECT_EQ(summary.find("residence time 0.01 h (parameter 35)") != std::string::npos, c.said)
            << summary;
    }
}

// The built-in water-gas shift is a gas reaction: a liquid reaction phase asked (parameter 7 at
// 0) is replaced by the vapour, which the report prints and ErrSum.Txt names; asked as vapour,
// nothing is said.
TEST_F(ReactorReport, BuiltInShiftAskedAsLiquidPrintsTheVapourItTakesAndSaysSo)
{
    for (const int phase : {0, 1}) {
        SCOPED_TRACE(phase);
        fresh();
        ASSERT_EQ(runProgram("components carbon_monoxide water carbon_dioxide hydrogen nitrogen\n"
                             "model SRK SRK\nstream 1 T 1159.67 P 300 flows 100 150 10 20 5000\n"
                             "unit 1 EREA in 1 out 2 set 2=2 3=1 5=1200 8=2 7=" +
                             std::to_string(phase) + "\n"),
                  0)
            << log;
        EXPECT_EQ(param(1, 7), 1.0);
        std::string summary;
        (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        EXPECT_EQ(summary.find("the reaction phase 0, is not taken by the built-in") !=
                      std::string::npos,
                  phase == 0)
            << summary;
    }
}

TEST_F(ReactorReport, HeatCapacityRangeIsJudgedForTheComponentsAReactorCarries)
{
    // Methane and water in 100,000 lbmol/h of nitrogen at 2700 R (1500 K), a Gibbs and an
    // equilibrium reactor: argon, a component of the job neither fed nor formable (no Ar atoms
    // enter), is past its heat capacity's range (1000 K) there, but takes no part; its warning
    // set the unit's status to a warning. Fed, it is named.
    struct Case
    {
        const char* unit;
        const char* argon;
        bool named;
    };
    const Case cases[] = {
        {"GIBS in 1 out 2 set 2=2 3=1 4=2700 6=30", "0", false},
        {"EREA in 1 out 2 set 2=2 3=3 5=2700 7=1 8=2", "0", false},
        {"GIBS in 1 out 2 set 2=2 3=1 4=2700 6=30", "10", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " argon " + c.argon);
        fresh();
        ASSERT_EQ(runProgram(std::string("components CH4 O2 CO2 H2O N2 CO H2 Ar\nmodel PR PR\n"
                                         "stream 1 T 1759.67 P 30 flows 1 0 0 3 100000 0 0 ") +
                             c.argon + "\nunit 1 " + c.unit + "\n"),
                  0)
            << log;
        EXPECT_EQ(log.find("Argon at 1500 K: past its ideal-gas heat capacity's range") !=
                      std::string::npos,
                  c.named)
            << log;
    }
}

// CO + H2O -> CO2 + H2 from 40 lbmol/h of CO and 50 of water at 800 F and 100 psia, given a
// heat of reaction of -10,000 Btu/lbmol where the heats of formation give -17,696 (-393.52 -
// (-110.53 - 241.83) = -41.16 kJ/mol, NIST): an outside reader adds up what the report prints
// (UOPS.CSV, STREAMS.CSV) and closes the books, the outlets' less the inlets' enthalpy being the
// duty and the heat-of-reaction consistency, isothermal, adiabatic or at a given duty, in the
// stoichiometric reactor, the stirred tank and the tube, on the gas and the liquid basis. On the
// gas basis the consistency is the extent (the CO2 made) times -17,696 less the given heat:
// 7,696 Btu/lbmol more released than given. The kinetic reactors printed no such term, their
// duty 0.067 MMBtu/h off the outlets' enthalpy.
TEST_F(ReactorReport, GivenHeatOfReactionClosesThePrintedEnergyBalanceInEveryReactor)
{
    struct Case
    {
        const char* unit;
        const char* reaction;
        bool gasBasis;
    };
    const char* const shift = "nu 1=1 2=-1 3=-1 4=1\n";
    const Case cases[] = {
        {"REAC in 1 out 2 set 2=2 5=3 6=0.5 50=1 51=-1 52=-1 53=1 7=-10000", nullptr, true},
        {"REAC in 1 out 2 set 2=1 5=3 6=0.5 50=1 51=-1 52=-1 53=1 7=-10000 11=1", nullptr, false},
        {"REAC in 1 out 2 set 2=3 4=-1e5 5=3 6=0.5 50=1 51=-1 52=-1 53=1 7=-10000", nullptr, true},
        {"KREA in 1 out 2 set 2=1 3=1 4=1 5=100 9=100", "dH -10000", true},
        {"KREA in 1 out 2 set 2=1 3=1 4=2 5=100 9=100", "dH -10000 liquid", false},
        {"KREA in 1 out 2 set 2=2 3=1 4=2 5=100 9=100 10=10 11=3.5682 12=1", "dH -10000", true},
        {"KREA in 1 out 2 set 2=2 3=1 4=1 5=100 9=100 10=10 11=3.5682 12=1", "dH -10000 liquid",
         false},
        {"KREA in 1 out 2 set 2=2 3=1 4=3 5=100 8=-1e5 9=100 10=10 11=3.5682 12=1", "dH -10000",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + (c.reaction ? c.reaction : ""));
        fresh();
        std::string job = std::string("components CO2 H2O CO H2\nmodel PR PR\n"
                                      "stream 1 T 1259.67 P 100 flows 0 50 40 0\nunit 1 ") +
                          c.unit + "\n";
        if (c.reaction)
            job += std::string("reaction 1 A 1e4 E 0 ") + c.reaction + " " + shift;
        ASSERT_EQ(runProgram(job), 0) << log;
        const auto units = tav::test::CsvTableReader::read(home.path() + "/jobs/HEAT/UOPS.CSV");
        const auto streams =
            tav::test::CsvTableReader::read(home.path() + "/jobs/HEAT/STREAMS.CSV");
        const auto printed = [&](const std::string& column) {
            const std::string cell = units.cell("Equipment No.", "1", column);
            return cell.empty() ? 0.0 : std::atof(cell.c_str());
        };
        const auto enthalpy = [&](const char* id) {
            const std::string cell = streams.cell("Stream ID", id, "Overall: Enthalpy MMBtu/h");
            EXPECT_FALSE(cell.empty()) << id;
            return std::atof(cell.c_str());
        };
        const double duty = printed("Heat duty MMBtu/h");
        const double consistency = printed("Heat-of-reaction consistency MMBtu/h");
        const double change = enthalpy("2") - enthalpy("1");
        // Three printed cells rounded to 1e-4 MMBtu/h.
        EXPECT_NEAR(change, duty + consistency, 2e-4)
            << "duty " << duty << ", consistency " << consistency;
        const double extent = stream(2).comp_flow[0];
        ASSERT_GT(extent, 1.0);
        if (c.gasBasis)
            EXPECT_NEAR(consistency, extent * (-17696.0 + 10000.0) * 1e-6,
                        0.02 * extent * 7696.0 * 1e-6);
        else
            EXPECT_GT(std::fabs(consistency), 0.01);
    }
}

// Liquid n-butane -> isobutane for 1 h at 1 /h (63.21 % of 100 lbmol, 1 - exp(-1)), given
// -5,000 Btu/lbmol: the contents' enthalpy (their stream, parameter 63) is the charge's (the
// contents of the batch without its reaction) with the heat added and the heat-of-reaction
// consistency the report prints, isothermal and adiabatic; and that consistency is the extent
// times the job's own heat on the given heat's basis (the ideal gas, or with the liquid flag the
// liquid: the run without a given heat) less the given one.
TEST_F(ReactorReport, BatchReactorPrintsTheHeatItsGivenHeatOfReactionAdds)
{
    const auto run = [&](const char* mode, const char* heat, const char* reactions) {
        fresh();
        EXPECT_EQ(runProgram(std::string("components n-butane isobutane\nmodel PR PR\n"
                                         "charge 1 T 536.67 P 200 flows 100 0\n"
                                         "stream 2 T 536.67 P 200 flows 0 0\n"
                                         "unit 1 BREA out 2 set 2=1 3=0 5=200 6=5 7=536.67 63=2 ") +
                             mode + " 20=" + reactions + "\nreaction 1 A 1 E 0 " + heat +
                             " nu 1=-1 2=1\n"),
                  0)
            << log;
        return stream(2).enthalpy;
    };
    const double charge = run("4=2", "", "0");
    const double extent = 100.0 * (1.0 - std::exp(-1.0));
    (void)run("4=1", "", "1");
    EXPECT_NEAR(stream(2).comp_flow[1], extent, 0.05);
    // Btu/lbmol, the job's liquid heat: held at the reference temperature, the heat added is
    // the contents' liquid enthalpy there less the charge's.
    const double ownLiquid = param(1, 14) / extent;
    EXPECT_NEAR(param(1, 109), 0.0, 1.0);
    // The ideal-gas heat of n-butane -> isobutane from the heats of formation at 298.15 K,
    // -125.79 and -134.99 kJ/mol (API/TRC tables): -9.20 kJ/mol, -3,955 Btu/lbmol. A heat
    // given without the liquid flag is on that basis, one with it on the liquid's.
    const double ownGas = (-134.99 + 125.79) * 429.923;
    const struct
    {
        const char* heat;
        double own;
    } heats[] = {{"dH -5000", ownGas}, {"dH -5000 liquid", ownLiquid}};
    for (const auto& [heat, own] : heats)
        for (const char* mode : {"4=1", "4=2"}) {
            SCOPED_TRACE(std::string(mode) + " " + heat);
            const double contents = run(mode, heat, "1");
            const double added = param(1, 14), consistency = param(1, 109);
            EXPECT_NEAR(contents - charge, added + consistency, 1e-4 * std::fabs(charge));
            EXPECT_NEAR(consistency, extent * (own + 5000.0),
                        0.01 * std::fabs(extent * (own + 5000.0)));
            std::string report;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
            EXPECT_NE(report.find("Heat-of-reaction consistency"), std::string::npos) << report;
        }
}

// Adiabatic liquid n-butane -> isobutane in n-hexane (50 + 50 lbmol at 100 F and 200 psia, 2 h
// at 0.5 /h): a heat given without the liquid flag is on the ideal-gas basis, so the heats of
// formation's own -3,955 Btu/lbmol (-134.99 + 125.79 kJ/mol, API/TRC) given as such reaches the
// temperature of the run given none, with no heat beyond formation (taken as a liquid heat it
// ran 5.7 F hotter and printed 0.024 MMBtu). The same -20,000 given on the liquid basis
// releases more on the gas basis by the latent heats at 77 F, 21.0 of n-butane less 19.3 kJ/mol
// of isobutane: about 730 Btu per lbmol of isobutane made (20 % allowed for the model's own).
TEST_F(ReactorReport, BatchReactorTakesAGivenHeatOnItsOwnBasis)
{
    struct Result
    {
        double T, heat, beyond, extent;
    };
    const auto run = [&](const std::string& heat) {
        fresh();
        EXPECT_EQ(runProgram("components n-butane isobutane n-hexane\nmodel PR PR\n"
                             "stream 2 T 100F P 200psia flows 0 0 0\n"
                             "unit 1 BREA out 2 set 2=2 3=0 4=2 20=1 63=2\n"
                             "charge 1 T 100F P 200psia flows 50 0 50\n"
                             "reaction 1 A 0.5 E 0 " +
                             heat + " nu 1=-1 2=1\n"),
                  0)
            << log;
        return Result {param(1, 13), param(1, 15), param(1, 109), stream(2).comp_flow[1]};
    };
    const Result none = run(""), own = run("dH -3955.3");
    EXPECT_NEAR(none.extent, 50.0 * (1.0 - std::exp(-1.0)), 0.05);
    EXPECT_NEAR(own.T, none.T, 0.05) << "R";
    EXPECT_NEAR(own.beyond, 0.0, 1e-3 * std::fabs(own.heat));
    EXPECT_NEAR(own.heat, none.heat, 1e-3 * std::fabs(none.heat));
    const Result gas = run("dH -20000"), liquid = run("dH -20000 liquid");
    EXPECT_NEAR(gas.heat, -20000.0 * gas.extent, 2e-3 * 20000.0 * gas.extent);
    EXPECT_NEAR(gas.beyond, gas.extent * (-3955.3 + 20000.0), 0.01 * gas.extent * 16045.0);
    const double latent = (liquid.heat - gas.heat) / liquid.extent;
    EXPECT_NEAR(latent, -(21.0 - 19.3) * 429.923, 0.2 * 1.7 * 429.923);
    EXPECT_GT(liquid.T, gas.T + 1.0) << "the liquid-basis heat releases more";
}

TEST_F(ReactorReport, EquilibriumReactorGivenAHeatOfReactionBeyondFormationClosesItsEnergy)
{
    // CO + H2O -> CO2 + H2 at a fractional conversion of 0.5 of 10 lbmol/h of CO (extent 5),
    // isothermal at 740 F: once with the heat of reaction of the heats of formation (-110.53,
    // -241.82, -393.51 and 0 kJ/mol, Smith, Van Ness and Abbott, Table C.4: -41.16 kJ/mol,
    // -17,696 Btu/lbmol), once given -10,000 Btu/lbmol. The given heat releases 7,696 Btu/lbmol
    // less, so the duty that holds the temperature is 5 x 7,696 = 38,480 Btu/h larger; the
    // outlets' enthalpy (the job's heats of formation) moves by the duty and by the heat check
    // (parameter 35) together, which the energy rule of the type judges.
    auto run = [&](const char* heat) {
        fresh();
        const std::string reaction = std::string("4 1 ") + heat +
                                     " 0 0 0 0 0.5 0\n1 -1 0\n"
                                     "2 -1 0\n3 1 0\n4 1 0\n";
        EXPECT_EQ(runProgram("components CO H2O CO2 H2 N2\nmodel SRK SRK\n"
                             "stream 1 T 1200 P 100 flows 10 20 0 5 30\n"
                             "unit 1 EREA in 1 out 2 set 2=2 3=0 5=1200 7=1 8=0 9=1\n",
                             {{1, "R", reaction}}),
                  0)
            << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        EXPECT_NEAR(stream(2).comp_flow[2], 5.0, 1e-4);
        return std::pair(param(1, 6), param(1, 35));
    };
    const auto [formation, none] = run("0");
    EXPECT_NEAR(none, 0.0, 50.0) << "no heat given beyond formation";
    const auto [given, check] = run("-10000");
    EXPECT_NEAR(given - formation, 38480.0, 0.01 * 38480.0);
    EXPECT_NEAR(check, -38480.0, 0.01 * 38480.0);
    // Beside 100,000 lbmol/h of CO2 (-169,300 Btu/lbmol, 1.7e10 Btu/h of formation enthalpy)
    // the same 38,480 Btu/h is printed: a threshold of 1e-4 of the feed's formation enthalpy
    // (1.7 MMBtu/h) had written 0 while the duty carried it. The formation enthalpies are held
    // in single precision: at 1.7e10 Btu/h each is good to some 2,000 Btu/h.
    fresh();
    ASSERT_EQ(runProgram("components CO H2O CO2 H2 N2\nmodel SRK SRK\n"
                         "stream 1 T 1200 P 100 flows 10 20 100000 5 30\n"
                         "unit 1 EREA in 1 out 2 set 2=2 3=0 5=1200 7=1 8=0 9=1\n",
                         {{1, "R", "4 1 -10000 0 0 0 0 0.5 0\n1 -1 0\n2 -1 0\n3 1 0\n4 1 0\n"}}),
              0)
        << log;
    EXPECT_NEAR(param(1, 35), -38480.0, 4000.0);
}

TEST_F(ReactorReport, GibbsReactorWithNitricOxideRightInItsRangeAndRefusedPastIt)
{
    // Air (79 N2, 21 O2) at 1 atm: N2 + O2 = 2 NO with the Gibbs energy of formation of NO at
    // 1000 K, 77.772 kJ/mol (JANAF Thermochemical Tables, 4th ed.): K = exp(-2 x 77772 /
    // (8.314462618 x 1000)) = 7.44e-9, and the NO made, x = sqrt(K (79 - x/2) (21 - x/2)) =
    // 0.00351 lbmol/h. The equilibrium reactor's Gibbs source (3) at 1667 K (3000 R), where the
    // tables give 69.30 kJ/mol: K = exp(-2 x 69300 / (8.314462618 x 1666.67)) = 4.50e-5, x =
    // 0.274 (a polynomial fitted to 1000 K put K 15 % high there, 5.6 times at 2222 K). Past
    // the end of the tables, 6000 K, no standard Gibbs energy is known: the reactor fails by
    // name, its outlet not calculated, in the job's units.
    const auto made = [](double dfG, double TK) {
        const double K = std::exp(-2.0 * dfG / (8.314462618 * TK));
        double x = 0.0;
        for (int k = 0; k < 50; ++k)
            x = std::sqrt(K * (79.0 - x / 2) * (21.0 - x / 2));
        return x;
    };
    const std::string job = "components N2 O2 NO\nmodel SRK SRK\nstream 1 T 1800 P 14.7 flows "
                            "79 21 0\nunit 1 GIBS in 1 out 2 set 2=2 3=1 6=14.7 4=";
    ASSERT_EQ(runProgram(job + "1800\n"), 0) << log;
    EXPECT_NEAR(stream(2).comp_flow[2], made(77772.0, 1000.0), 0.01 * made(77772.0, 1000.0));
    fresh();
    ASSERT_EQ(runProgram("components N2 O2 NO\nmodel SRK SRK\nstream 1 T 3000 P 14.7 flows 79 21 "
                         "0\nunit 1 EREA in 1 out 2 set 2=2 3=3 5=3000 7=1\n"),
              0)
        << log;
    EXPECT_NEAR(stream(2).comp_flow[2], made(69300.0, 3000.0 / 1.8),
                0.01 * made(69300.0, 3000.0 / 1.8));
    fresh();
    EXPECT_EQ(runProgram("units SI\n" + job + "11700\n"), 1) << log;
    EXPECT_NE(log.find("lies past the end of its ideal-gas heat capacity's range, 5727 C "
                       "(1.08e+04 R): its standard Gibbs energy there is not known; not "
                       "calculated."),
              std::string::npos)
        << log;
    EXPECT_TRUE(streamNotCalculated(stream(2)));
}

TEST_F(ReactorReport, AdiabaticStirredTankInItsIgnitionRegionReachesItsSteadyState)
{
    // CO + 0.5 O2 -> CO2 in 2000 ft3, first order in CO and of the order 0.5 in O2 (an order of
    // 0 takes the reactant's coefficient), k = 2e8 exp(-20000 / (1.98588 T)) (lbmol/ft3)^-0.5/h,
    // fed at 1259.67 R and 50 psia with 2000 lbmol/h of nitrogen: the steady state of the
    // balances by hand, ideal gas, the published heats (Smith, Van Ness and Abbott, Tables C.1
    // and C.4). At T the CO converted x solves x = V k C_CO C_O2^0.5, C = n P / (N 10.7316 T)
    // with N = 2160 - x/2; the outlet's enthalpy equals the feed's at a single T, scanned and
    // bisected.
    using namespace tav::test;
    const double V = 2000.0, P = 50.0, Tin = 1259.67;
    const auto converted = [&](double T) {
        const double k = 2e8 * std::exp(-20000.0 / (1.98588 * T));
        double lo = 0.0, hi = 100.0;
        for (int i = 0; i < 100; ++i) {
            const double x = 0.5 * (lo + hi), c = P / ((2160.0 - x / 2) * 10.7316 * T);
            (x < V * k * (100.0 - x) * c * std::sqrt((60.0 - x / 2) * c) ? lo : hi) = x;
        }
        return 0.5 * (lo + hi);
    };
    const auto enthalpy = [](double co, double o2, double co2, double T) {
        const double K = T / 1.8;
        return co * publishedEnthalpy(SvaCO, K) + o2 * publishedEnthalpy(SvaO2, K) +
               co2 * publishedEnthalpy(SvaCO2, K) + 2000.0 * publishedEnthalpy(SvaN2, K);
    };
    const double feedH = enthalpy(100.0, 60.0, 0.0, Tin);
    const auto excess = [&](double T) {
        const double x = converted(T);
        return enthalpy(100.0 - x, 60.0 - x / 2, x, T) - feedH;
    };
    int roots = 0;
    double a = 0.0;
    for (double T = 1000.0; T < 4000.0; T += 5.0)
        if ((excess(T) > 0.0) != (excess(T + 5.0) > 0.0)) {
            ++roots;
            a = T;
        }
    ASSERT_EQ(roots, 1);
    double b = a + 5.0;
    for (int i = 0; i < 60; ++i)
        ((excess(0.5 * (a + b)) > 0.0) == (excess(b) > 0.0) ? b : a) = 0.5 * (a + b);
    const double T = 0.5 * (a + b), x = converted(T);
    // The NIST-form heat capacities give 90.93 % at 1467.5 F; these 1474 F: the two sets of
    // heat capacities differ by about 1 % of the 674 R rise, the tolerance of the temperatures.
    EXPECT_NEAR(T - 459.67, 1467.5, 8.0);
    EXPECT_NEAR(x, 90.93, 0.2);

    ASSERT_EQ(runProgram("components \"carbon monoxide\" oxygen \"carbon dioxide\" nitrogen\n"
                         "model SRK SRK\nstream 1 T 1259.67 P 50 flows 100 60 0 2000\n"
                         "unit 1 KREA in 1 out 2 set 2=1 3=1 4=2 5=50 9=2000\n"
                         "reaction 1 A 2e8 E 20000 nu 1=-1 2=-0.5 3=1 order 1=1 2=0\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    EXPECT_NEAR(stream(2).temperature, T, 8.0);
    EXPECT_NEAR(stream(2).comp_flow[0], 100.0 - x, 0.1);
    EXPECT_NEAR(stream(2).comp_flow[2], x, 0.1);
    EXPECT_NEAR(stream(2).enthalpy, stream(1).enthalpy, 1e-3 * std::fabs(stream(1).enthalpy));
}

TEST_F(ReactorReport, BatchReactorSummaryPrintsTheThermalModeItRan)
{
    // Liquid n-butane -> isobutane for 2 h beside n-hexane, adiabatic (mode 2) and given
    // -10,000 Btu/h (mode 3): the summary names the mode each ran, never the isothermal one.
    struct Case
    {
        const char* set;
        std::vector<const char*> printed;
    };
    const Case cases[] = {
        {"4=2", {" Operation: adiabatic", " Heat transfer: none"}},
        {"4=3 8=-10000", {" Operation: heat duty given"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        fresh();
        ASSERT_EQ(runProgram(std::string("components n-butane isobutane n-hexane\nmodel SRK SRK\n"
                                         "unit 1 BREA out 2 set 2=2 5=200 6=40 7=559.67 63=2 "
                                         "49=1 ") +
                             c.set +
                             "\ncharge 1 T 559.67 P 200 flows 10 0 5\n"
                             "reaction 1 A 0.5 E 0 nu 1=-1 2=1\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
        for (const char* line : c.printed)
            EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
        EXPECT_EQ(report.find("Operation: isothermal"), std::string::npos) << report;
        // The contents table: the inert n-hexane charged and left whole, the butanes' sum kept.
        EXPECT_NE(report.find(" Contents, lbmol            Charged   At the end\n"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find(" N-hexane                    5.0000       5.0000\n"),
                  std::string::npos)
            << report;
        // The contents stream (parameter 63, the unit's outlet 2, which no product fills) holds
        // the final contents: first order at 0.5 /h for 2 h (E 0, any temperature) leaves
        // 10 exp(-1) = 3.6788 lbmol of n-butane; it was left "not calculated" under a run that
        // said it completed.
        const SBUFFER contents = stream(2);
        EXPECT_FALSE(streamNotCalculated(contents));
        EXPECT_NEAR(contents.comp_flow[0], 10.0 * std::exp(-1.0), 2e-3);
        EXPECT_NEAR(contents.comp_flow[1], 10.0 - 10.0 * std::exp(-1.0), 2e-3);
        EXPECT_NEAR(contents.comp_flow[2], 5.0, 1e-5);
        EXPECT_NEAR(contents.total_flow, 15.0, 1e-4);
    }
}

TEST_F(ReactorReport, BatchReactorContentsCloseAgainstTheirChargeAndTheHeatAdded)
{
    // Liquid n-butane -> isobutane beside n-hexane for 2 h, the job's own heats of reaction:
    // given -10,000 Btu/h (mode 3), the contents end 20,000 Btu below the charge (the same
    // amounts as a stream at the charge's state, beside the reactor); adiabatic (mode 2), at the
    // charge's enthalpy. The atoms of each element are the charge's: C 4 x 10 + 6 x 5 = 70, and
    // the 10 lbmol of butanes stay 10.
    struct Case
    {
        const char* set;
        double heat;
    };
    const Case cases[] = {{"4=3 8=-10000", -20000.0}, {"4=2", 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        fresh();
        ASSERT_EQ(runProgram(std::string("components n-butane isobutane n-hexane\nmodel SRK SRK\n"
                                         "unit 1 BREA out 2 set 2=2 5=200 6=40 7=559.67 63=2 "
                                         "49=1 ") +
                             c.set +
                             "\ncharge 1 T 559.67 P 200 flows 10 0 5\n"
                             "reaction 1 A 0.5 E 0 nu 1=-1 2=1\n"
                             "stream 3 T 559.67 P 200 flows 10 0 5\n"
                             "unit 2 DIVI in 3 out 4 set 2=1\n"),
                  0)
            << log;
        const SBUFFER contents = stream(2), charge = stream(4);
        EXPECT_NEAR(contents.enthalpy - charge.enthalpy, c.heat,
                    50.0 + 1e-5 * std::fabs(double(charge.enthalpy)));
        EXPECT_NEAR(4.0 * (contents.comp_flow[0] + contents.comp_flow[1]) +
                        6.0 * contents.comp_flow[2],
                    70.0, 1e-3);
    }
}

TEST_F(ReactorReport, IsothermalBatchAwayFromItsChargeTemperatureAddsTheHeatThatBringsItThere)
{
    // 10 lbmol of liquid n-butane charged at 100 F and 300 psia, held at 600 R (140.33 F) for
    // 2 h, without a reaction and with n-butane -> isobutane at 0.5 /h. The heat added is the
    // whole heat: the contents' enthalpy at the end less the charge's (the same amounts as a
    // stream at the charge's state, beside the reactor), warming included. By hand, without the
    // reaction: 10 lbmol x 34.6 Btu/(lbmol F) (NIST liquid n-butane, 141 J/(mol K) at 298 K,
    // about 149 at 330 K) x 40.33 F = 13,950 Btu. The heat to warm the charge was left out: the
    // run printed 0 and -0.0205 MMBtu (the reaction's heat alone) under "Normal termination".
    struct Case
    {
        const char* reactions;
        double warming; ///< by hand [Btu], where the heat added is the warming alone
    };
    const Case cases[] = {{"", 13950.0}, {"reaction 1 A 0.5 E 0 nu 1=-1 2=1\n", 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reactions);
        fresh();
        ASSERT_EQ(runProgram(std::string("components n-butane isobutane\nmodel PR PR\n"
                                         "charge 1 T 559.67 P 300 flows 10 0\n"
                                         "unit 1 BREA out 2 set 2=2 4=1 7=600 63=2\n") +
                             c.reactions +
                             "stream 3 T 559.67 P 300 flows 10 0\n"
                             "unit 2 DIVI in 3 out 4 set 2=1\n"),
                  0)
            << log;
        const SBUFFER contents = stream(2), charge = stream(4);
        EXPECT_NEAR(contents.temperature, 600.0, 0.01);
        const double added = param(1, 14);
        EXPECT_NEAR(added, double(contents.enthalpy) - double(charge.enthalpy),
                    5.0 + 1e-5 * std::fabs(double(charge.enthalpy)));
        if (c.warming > 0.0)
            EXPECT_NEAR(added, c.warming, 0.08 * c.warming);
        else // 6.32 lbmol isomerised (1 - exp(-1)) of an exothermic reaction, the warming beside
            EXPECT_NEAR(contents.comp_flow[1], 10.0 * (1.0 - std::exp(-1.0)), 2e-3);
    }
}

// The equilibrium reactor's liquid reaction (parameter 7 at 0) with its constant from the
// formation data (A and B of the file 0): ethanol + acetic acid = ethyl acetate + water at
// 298.15 K on mole fractions. By hand from the NIST liquids' Gibbs energies of formation
// (-174.8, -389.9, -332.7, -237.13 kJ/mol): dG = -5.13 kJ/mol, K = 7.920, the equimolar feed
// converted sqrt(K) / (1 + sqrt(K)) = 0.7378 (the published constant of the mixture, about 4,
// carries its activity coefficients as well). The liquids estimated from the gases and their
// vapour pressures had put K near 23.
TEST_F(ReactorReport, LiquidEquilibriumReactionTakesTheLiquidsGibbsEnergies)
{
    ASSERT_EQ(runProgram("components ethanol acetic_acid ethyl_acetate water\nmodel NRTL LATE\n"
                         "stream 1 T 536.67 P 50 flows 10 10 0 0\n"
                         "unit 1 EREA in 1 out 2 set 2=2 3=0 5=536.67 7=0 8=2 9=1\n",
                         {{1, "R", "4 1 0 0 0 0 0 0 0\n1 -1 0\n2 -1 0\n3 1 0\n4 1 0\n"}}),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const double ester = stream(2).comp_flow[2], left = stream(2).comp_flow[0];
    EXPECT_NEAR(ester / 10.0, 0.7378, 0.002) << log;
    EXPECT_NEAR(ester * ester / (left * left), 7.920, 0.02 * 7.920);
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_EQ(summary.find("published liquid standard state"), std::string::npos) << summary;
    // Methyl acetate has none held: the reactor names it and the size of its estimate.
    fresh();
    ASSERT_EQ(runProgram("components methanol acetic_acid methyl_acetate water\nmodel NRTL LATE\n"
                         "stream 1 T 536.67 P 50 flows 10 10 0 0\n"
                         "unit 1 EREA in 1 out 2 set 2=2 3=0 5=536.67 7=0 8=2 9=1\n",
                         {{1, "R", "4 1 0 0 0 0 0 0 0\n1 -1 0\n2 -1 0\n3 1 0\n4 1 0\n"}}),
              0)
        << log;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find("Warning: equilibrium reactor 1: Methyl acetate has no published "
                           "liquid standard state: its liquid's Gibbs energy is estimated from "
                           "its vapour's, 3.1 kJ/mol below the gas's at 298.15 K"),
              std::string::npos)
        << summary;
    for (const char* held : {"Methanol", "Acetic acid", "Water"})
        EXPECT_EQ(summary.find(std::string("reactor 1: ") + held), std::string::npos) << held;
}

// The same liquid through the equilibrium reactor's Gibbs source (parameter 3 at 3) with liquid
// standard states (parameter 7 at 0), 1 lbmol/h each of acid and ethanol at 77 F and 15 psia, one
// outlet (its phases mixed in one stream) and two (vapour and liquid): the minimum is the
// equilibrium by hand above, 0.7378 of each converted, the outlet all liquid. One outlet was
// taken as all vapour and failed as "no liquid phase exists".
TEST_F(ReactorReport, GibbsSourceOfTheLiquidMinimisesAnAllLiquidFeed)
{
    for (const char* outlets : {"2", "2 3"}) {
        SCOPED_TRACE(outlets);
        fresh();
        ASSERT_EQ(runProgram(std::string("components acetic_acid ethanol ethyl_acetate water\n"
                                         "model PR PR\nstream 1 T 536.67 P 15 flows 1 1 0 0\n"
                                         "unit 1 EREA in 1 out ") +
                             outlets + " set 2=2 3=3 5=536.67 7=0 8=2\n"),
                  0)
            << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        const SBUFFER out = stream(std::string(outlets) == "2" ? 2 : 3);
        EXPECT_NEAR(out.comp_flow[2], 0.7378, 0.002) << log;
        EXPECT_NEAR(out.comp_flow[3], 0.7378, 0.002);
        EXPECT_NEAR(out.vapor_fraction, 0.0, 1e-6);
        // Carbon: acid and ethanol 2 atoms, the ester 4.
        EXPECT_NEAR(2.0 * (out.comp_flow[0] + out.comp_flow[1]) + 4.0 * out.comp_flow[2], 4.0,
                    1e-4);
        // Held at 77 F, the duty is what the outlets' enthalpy gained.
        double outlet = out.enthalpy;
        if (std::string(outlets) != "2")
            outlet += stream(2).enthalpy;
        EXPECT_NEAR(param(1, 6), outlet - double(stream(1).enthalpy), 1.0);
    }
}

// The water-gas shift of traces beside 100,000 lbmol/h of nitrogen at 1000 K and 100 psia: 0.01
// lbmol/h of CO and 0.02 of water, through the Gibbs reactor and the equilibrium reactor's Gibbs
// source. By hand from the JANAF Gibbs energies of formation at 1000 K (CO2 -395.886, CO
// -200.275, H2O -192.590 kJ/mol): dG = -3.021 kJ/mol, K = 1.4381, and at constant moles
// x^2 = K (0.01 - x) (0.02 - x) gives x = 0.0071914 lbmol/h of CO2 and of H2. The floor each
// species started from, a share of the feed's total and so more than the traces themselves,
// had moved their carbon and hydrogen by 1 % and failed the units by the element.
TEST_F(ReactorReport, GibbsMinimumOfTracesBesideALargeInertKeepsTheirAtoms)
{
    const double K = std::exp(3.021e3 / (8.314462618 * 1000.0));
    const double x =
        (K * 0.03 - std::sqrt(K * K * 9e-4 - 4.0 * (K - 1.0) * K * 2e-4)) / (2.0 * (K - 1.0));
    ASSERT_NEAR(x, 0.0071914, 1e-6);
    for (const char* unit : {"GIBS in 1 out 2 set 2=2 3=1 4=1800", "EREA in 1 out 2 set 2=2 3=3 "
                                                                   "5=1800 7=1 8=2"}) {
        SCOPED_TRACE(unit);
        fresh();
        ASSERT_EQ(runProgram(std::string("components methane oxygen carbon_dioxide water nitrogen "
                                         "carbon_monoxide hydrogen\nmodel PR PR\n"
                                         "stream 1 T 1000F P 100 flows 0 0 0 0.02 100000 0.01 0\n"
                                         "unit 1 ") +
                             unit + "\n"),
                  0)
            << log;
        const SBUFFER out = stream(2);
        EXPECT_NEAR(out.comp_flow[2], x, 0.005 * x) << log;
        EXPECT_NEAR(out.comp_flow[6], x, 0.005 * x);
        EXPECT_NEAR(out.comp_flow[0] + out.comp_flow[2] + out.comp_flow[5], 0.01, 1e-6) << "C";
        EXPECT_NEAR(4.0 * out.comp_flow[0] + 2.0 * (out.comp_flow[3] + out.comp_flow[6]), 0.04,
                    4e-6)
            << "H";
    }
}

TEST_F(ReactorReport, ColumnReactionThatMakesAtomsFailsTheColumnByTheElement)
{
    // CO -> N2 on the trays of a column (its stage reactions, the file "W"), beside the
    // isomerisation of n-pentane: mass kept to 1e-4 (28.010 and 28.013 lb/lbmol), which the
    // data check lets pass, but 1 C atom a mole of reaction used and none made. The column fails
    // by the element before it solves anything.
    const std::string file = home.writeFile(
        "w.txt", "2 0 0 0 0 0 0 1 0\n2\n1 10\n10 10\n6\n1 1 2\n2 1\n3 1\n8 1\n9 1\n10 1 2\n"
                 "-2.5 1000 0 0 1 1 0 0\n2\n1 -1 0 0 0 0\n2 1 0 0 0 0\n"
                 "9 2000 0 0 0 0\n2\n4 -1 1 0 0 0\n3 1 0 0 0 0\n");
    EXPECT_EQ(runProgram("components CO N2 35 34\nmodel 3 3\nstream 1 T 640 P 110 flows 0 50 0 50\n"
                         "unit 2 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2 13=4 14=50 24=5 "
                         "25=5 34=100 52=1\nunitfile 2 W " +
                         file + "\n"),
              1)
        << log;
    EXPECT_NE(log.find("Error: column 2: reaction 1 uses 1 atoms of C a mole of reaction and "
                       "makes 0: its stoichiometry does not keep its atoms; not calculated."),
              std::string::npos)
        << log;
    EXPECT_TRUE(streamNotCalculated(stream(2)));
}

} // namespace

// CO + H2O -> CO2 + H2 at 700 K (1259.67 R) and 100 psia beside 1,000,000 lbmol/h of nitrogen,
// every reactor held at its feed's temperature: the duty is the extent (the CO2 made) times the
// heat of reaction at 700 K. By hand from NIST heats of formation (CO2 -393.52, CO -110.53,
// H2O(g) -241.83 kJ/mol: -41.16 kJ/mol at 298.15 K) and the JANAF enthalpies above 298.15 K at
// 700 K (CO2 17.754, H2 11.749, CO 11.644, H2O 14.190 kJ/mol): -41.16 + 3.669 = -37.49 kJ/mol,
// -16,118 Btu/lbmol. The nitrogen's 5e9 Btu/h rounded the duty taken as the outlet's less the
// inlet's enthalpy to 512 Btu/h steps, of either sign, against some -800 Btu/h.
TEST_F(ReactorReport, IsothermalDutyBesideALargeInertIsTheTraceReactionsHeat)
{
    const double heat = -37.49 * 429.923; // Btu/lbmol
    const char* const units[] = {
        "REAC in 1 out 2 set 2=2 3=1259.67 5=1 6=0.5 50=-1 51=-1 52=1 53=1",
        "KREA in 1 out 2 set 2=1 3=1 4=1 7=1259.67 9=100000",
        "KREA in 1 out 2 set 2=2 3=1 4=1 7=1259.67 9=100000 10=100 11=35.682 12=1",
        "EREA in 1 out 2 set 2=2 3=1 5=1259.67 7=1 8=2",
        "GIBS in 1 out 2 set 2=2 3=1 4=1259.67",
    };
    for (const char* unit : units) {
        SCOPED_TRACE(unit);
        fresh();
        ASSERT_EQ(
            runProgram(std::string("components carbon_monoxide water carbon_dioxide hydrogen "
                                   "nitrogen\nmodel PR PR\n"
                                   "stream 1 T 1259.67 P 100 flows 0.1 1 0 0 1000000\n"
                                   "unit 1 ") +
                       unit + "\n" +
                       (unit[0] == 'K' ? "reaction 1 A 6e10 E 0 nu 1=-1 2=-1 3=1 4=1\n" : "")),
            0)
            << log;
        const auto units = tav::test::CsvTableReader::read(home.path() + "/jobs/HEAT/UOPS.CSV");
        const std::string cell = units.cell("Equipment No.", "1", "Heat duty MMBtu/h");
        ASSERT_FALSE(cell.empty()) << log;
        const double extent = stream(2).comp_flow[2];
        ASSERT_GT(extent, 0.01);
        ASSERT_LT(extent, 0.1);
        const double expected = extent * heat;
        EXPECT_NEAR(std::atof(cell.c_str()) * 1e6, expected, 0.01 * std::fabs(expected))
            << "extent " << extent << ", duty " << cell;
    }
}

// Liquid cyclohexane -> methylcyclopentane, first order at 0.5 /h for 2 h, isothermal at its
// charge's 560 R and 50 psia, beside 100 and 100,000 lbmol of n-heptane: 0.6321 of the 1 lbmol
// charged reacts (1 - exp(-1)) and the heat input rate at the end is 0.5 exp(-1) lbmol/h times
// the heat of reaction. From the NIST liquid heats of formation (cyclohexane -156.4,
// methylcyclopentane -137.9 kJ/mol) that heat is +18.5 kJ/mol, 7,954 Btu/lbmol, to their
// uncertainty of some 1 kJ/mol: judged to 5 %, and to 1 % between the two dilutions, whose
// heptane only dilutes the reaction. Beside the large one the heat input rate was -12.9 Btu/h,
// the rounding of two totals of -9.5e9 Btu.
TEST_F(ReactorReport, IsothermalBatchBesideALargeInertAddsTheTraceReactionsHeat)
{
    const double heat = 18.5 * 429.923, reacted = 1.0 - std::exp(-1.0);
    double perLbmol[2] = {0.0, 0.0};
    int k = 0;
    for (const char* heptane : {"100", "100000"}) {
        SCOPED_TRACE(heptane);
        fresh();
        ASSERT_EQ(runProgram(std::string("components cyclohexane methylcyclopentane n-heptane\n"
                                         "model PR PR\n"
                                         "unit 1 BREA out 2 set 2=2 4=1 7=560 63=2 6=200\n"
                                         "charge 1 T 560 P 50 flows 1 0 ") +
                             heptane + "\nreaction 1 A 0.5 E 0 nu 1=-1 2=1\n"),
                  0)
            << log;
        const auto units = tav::test::CsvTableReader::read(home.path() + "/jobs/HEAT/UOPS.CSV");
        const auto printed = [&](const char* column) {
            const std::string cell = units.cell("Equipment No.", "1", column);
            EXPECT_FALSE(cell.empty()) << column;
            return std::atof(cell.c_str()) * 1e6;
        };
        EXPECT_NEAR(stream(2).comp_flow[1], reacted, 1e-3 * reacted);
        const double rate = printed("Heat input rate MMBtu/h");
        const double added = printed("Heat added MMBtu");
        EXPECT_NEAR(rate, 0.5 * std::exp(-1.0) * heat, 0.05 * 0.5 * std::exp(-1.0) * heat);
        EXPECT_NEAR(added, reacted * heat, 0.05 * reacted * heat);
        perLbmol[k++] = rate / (0.5 * std::exp(-1.0));
    }
    EXPECT_NEAR(perLbmol[1], perLbmol[0], 0.01 * std::fabs(perLbmol[0]));
}

// The built-in shift given a fractional conversion of 1 of its 10 lbmol/h of CO with 4 of water:
// the water runs out at 4 lbmol/h of CO converted, a conversion of 0.4, the CO2 made 4. The run's
// warnings named neither the conversion asked nor the one used.
TEST_F(ReactorReport, EquilibriumConversionCutBackNamesWhatWasAskedAndWhatWasUsed)
{
    ASSERT_EQ(runProgram("components carbon_monoxide water carbon_dioxide hydrogen nitrogen\n"
                         "model PR PR\nstream 1 T 1200 P 100 flows 10 4 0 0 100\n"
                         "unit 1 EREA in 1 out 2 set 2=2 3=1 5=1200 7=1 8=0 12=1\n"),
              0)
        << log;
    EXPECT_NEAR(stream(2).comp_flow[2], 4.0, 1e-3);
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("the conversion 1 of reaction 1 is cut back to 0.4, where component 2 "
                           "(Water) runs out; 0.4 used."),
              std::string::npos)
        << summary;
}

// A heat capacity used past its range (the butanes' and pentanes' 1000 K) is said at the state
// the reactor reached, its outlet's temperature in K (F + 459.67 over 1.8), not at the first
// trial past the range on the way there: an adiabatic stirred tank that ignites (1553 F,
// 1118 K, said at 1005 K) and a batch heated by 2 MMBtu/h past boiling (2954 F, 1897 K, said at
// 1011 K).
TEST_F(ReactorReport, HeatCapacityPastItsRangeIsSaidAtTheStateReached)
{
    struct Case
    {
        const char* job;
        const char* component;
    };
    const Case cases[] = {
        {"components n-butane isobutane nitrogen\nmodel PR PR\n"
         "stream 1 T 1159.67 P 100 flows 100 0 100\n"
         "unit 1 KREA in 1 out 2 set 2=1 3=1 4=2 9=100\n"
         "reaction 1 A 1e12 E 50000 dH -50000 nu 1=-1 2=1\n",
         "N-butane"},
        {"components n-pentane isopentane\nmodel PR PR\n"
         "unit 1 BREA out 2 set 2=1 3=0 4=3 8=2000000 63=2 6=100\n"
         "charge 1 T 560 P 50 flows 10 0\nreaction 1 A 0.1 E 0 nu 1=-1 2=1\n",
         "N-pentane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        fresh();
        ASSERT_EQ(runProgram(c.job), 0) << log;
        const auto streams =
            tav::test::CsvTableReader::read(home.path() + "/jobs/HEAT/STREAMS.CSV");
        const std::string cell = streams.cell("Stream ID", "2", "Overall: Temperature F");
        ASSERT_FALSE(cell.empty());
        const double kelvin = (std::atof(cell.c_str()) + 459.67) / 1.8;
        ASSERT_GT(kelvin, 1050.0);
        char said[120];
        std::snprintf(said, sizeof said, "%s at %.0f K: past its ideal-gas heat capacity's range",
                      c.component, kelvin);
        EXPECT_NE(log.find(said), std::string::npos) << said << "\n" << log;
    }
}
