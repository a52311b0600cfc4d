// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Every unit's answer judged by the physics of its type, in jobs written by tavjob and run by
/// the program ("VQ5 /R"): the table of invariants has a line for every unit type, answers that
/// raise pressure without a machine, lower it through a compressor or pump, move heat from cold
/// to hot, run a pump on vapour or report an unconverged reactor fail by name with their outlets
/// not calculated and the job's feeds as given; a seeded generator of jobs of legal and extreme
/// inputs finds no run that exits 0 with an answer an outside judge refutes.
#include "services/network/UnitInvariants.h"

#include "engine/flash/tpflash.h"
#include "engine/records.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/unitlabels.h"
#include "engine/workset.h"
#include "platform/Error.h"
#include "testing/job/JobRun.h"
#include "unitops/tests/DynamicGeneratedCodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tav::test::JobRun;

/// "Error: the unit's answer breaks the physics of its type; not calculated."
constexpr short InvariantBroken = 5433;
/// "Error: the unit gave an outlet outside the models' range; not calculated."
constexpr short OutletBeyondModels = 5292;

TEST(UnitInvariantTable, EveryUnitTypeHasItsLine)
{
    const std::vector<tav::UnitInvariants>& table = tav::unitInvariantTable();
    ASSERT_EQ(table.size(), std::size_t(tav::MaxUnitType) + 1);
    for (int type = 1; type <= tav::MaxUnitType; ++type) {
        const tav::UnitInvariants& u = table[std::size_t(type)];
        EXPECT_EQ(u.code, std::string(neqname[type], 4)) << type;
        EXPECT_FALSE(u.note.empty()) << neqname[type];
    }
    // What the machines and the units without one are known to keep.
    const auto rule = [&](tav::UnitType t) -> const tav::UnitInvariants& {
        return table[std::size_t(tav::unitCode(t))];
    };
    EXPECT_EQ(rule(tav::UnitType::Compressor).pressure, tav::PressureRule::Raise);
    EXPECT_EQ(rule(tav::UnitType::Pump).pressure, tav::PressureRule::Raise);
    EXPECT_TRUE(rule(tav::UnitType::Pump).liquidInlet);
    EXPECT_TRUE(rule(tav::UnitType::Compressor).vapourInlet);
    EXPECT_EQ(rule(tav::UnitType::Expander).pressure, tav::PressureRule::Lower);
    for (tav::UnitType t : {tav::UnitType::Mixer, tav::UnitType::Valve, tav::UnitType::Divider,
                            tav::UnitType::HeatExchanger, tav::UnitType::ControlValve})
        EXPECT_EQ(rule(t).pressure, tav::PressureRule::NoRise) << neqname[tav::unitCode(t)];
    EXPECT_EQ(rule(tav::UnitType::HeatExchanger).heat, tav::HeatRule::Exchanger);
    for (tav::UnitType t : {tav::UnitType::Stoichio, tav::UnitType::GibsReactor,
                            tav::UnitType::Equilibrium, tav::UnitType::KineticReactor})
        EXPECT_EQ(rule(t).balance, tav::BalanceRule::Element) << neqname[tav::unitCode(t)];
    // The columns close over their own accounts, their energy and pressure judged with them.
    for (tav::UnitType t : {tav::UnitType::Tower, tav::UnitType::Scds, tav::UnitType::TowerPlus,
                            tav::UnitType::Extra, tav::UnitType::ShortcutColumn}) {
        EXPECT_EQ(rule(t).balance, tav::BalanceRule::Column) << neqname[tav::unitCode(t)];
        EXPECT_EQ(rule(t).energy, tav::EnergyRule::Column) << neqname[tav::unitCode(t)];
        EXPECT_EQ(rule(t).pressure, tav::PressureRule::Column) << neqname[tav::unitCode(t)];
    }
    // The crystallizer's streams close on its duty with the heat of its crystal.
    const tav::UnitInvariants& crys = rule(tav::UnitType::Crystallizer);
    EXPECT_EQ(crys.balance, tav::BalanceRule::Element);
    EXPECT_EQ(crys.energy, tav::EnergyRule::Crystal);
    EXPECT_EQ(crys.crystalDuty, 4);
    EXPECT_EQ(crys.crystalHeat, 9);
    EXPECT_EQ(crys.crystalReference, 10);
    EXPECT_EQ(crys.crystalEquation, 11);
}

TEST(UnitInvariantTable, LinesAreReadOrRefusedByName)
{
    const std::vector<tav::UnitInvariants> lines =
        tav::readUnitInvariants("# comment\nCOMP component duty:6 raise:6 - - - a compressor\n"
                                "REAC element duty:4+12 no-rise - - - a reactor\n"
                                "HTXR component - no-rise exchanger - 662,3565/15,16 an exchanger\n"
                                "TOWR column column column/104,105 - - - a tower\n",
                                "t.txt");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].balance, tav::BalanceRule::Column);
    EXPECT_EQ(lines[3].energy, tav::EnergyRule::Column);
    EXPECT_EQ(lines[3].pressure, tav::PressureRule::Column);
    EXPECT_EQ(lines[3].pressureUnlessGiven, (std::vector<int> {104, 105}));
    EXPECT_EQ(lines[0].workParameter, 6);
    ASSERT_EQ(lines[1].energyParameters.size(), 2u);
    EXPECT_EQ(lines[1].energyParameters[1].first, 12);
    EXPECT_EQ(lines[2].failingStatuses, (std::vector<short> {662, 3565}));
    EXPECT_EQ(lines[2].unlessGiven, (std::vector<int> {15, 16}));
    const struct
    {
        const char* text;
        const char* says;
    } wrong[] = {
        {"COMP component duty:6 raise:6 - - -\n", "t.txt, line 1: COMP: the line has no note"},
        {"COMP mass duty:6 raise:6 - - - x\n", "the balance is"},
        {"COMP component duty:1 raise:6 - - - x\n", "a duty is"},
        {"CRYS - crystal:4,9,10 no-rise - liquor - x\n", "\"crystal:D,H,R,E\""},
        {"CRYS - crystal:4,9,1,11 no-rise - liquor - x\n", "\"crystal:D,H,R,E\""},
        {"COMP component duty:6 up - - - x\n", "the pressure is"},
        {"VSCR component adiabatic no-rise - injected:0 - x\n", "\"injected:N\""},
        {"VSCR component adiabatic no-rise - injected - x\n", "\"injected:N\""},
        {"KREA element - no-rise - joined/4 - x\n", "\"joined/P=V\""},
        {"KREA element - no-rise - joined/4=5/2= - x\n", "names no value"},
        {"KREA element - no-rise - liquid/4=5 - x\n", "follows \"joined\""},
        {"DVSL component - - - joined@x - x\n", "\"joined@N\""},
        {"DVSL component - - - joined@1 - x\n", "\"joined@N\""},
        {"REAC element - no-rise - joined:x - x\n", "\"joined:N\""},
        {"REAC element - no-rise - joined:1 - x\n", "\"joined:N\""},
        {"DVSL component - - - joined/last - x\n", "\"joined/P=V/last\""},
        {"COMP component\n", "a line is the type's code"},
        {"HTXR component - no-rise exchanger - 662/x x\n", "\"x\" is not a parameter"},
        {"TOWR component column - - - - x\n",
         "a column's energy and pressure are judged with its balance \"column\""},
    };
    for (const auto& w : wrong) {
        try {
            (void)tav::readUnitInvariants(w.text, "t.txt");
            ADD_FAILURE() << w.text;
        } catch (const tav::Error& e) {
            EXPECT_NE(std::string(e.what()).find(w.says), std::string::npos) << e.what();
        }
    }
}

/// One answer a reader with a balance or a pressure gauge refutes: the job, the unit and the
/// invariant its failure names.
struct RefutedCase
{
    const char* name;
    const char* job;
    const char* invariant;
    /// The unit's own error when it fails by its own message; 0: the broken invariant's.
    short error = 0;
};

// Methane (2), ethane (3) and water (62).
const RefutedCase RefutedCases[] = {
    {"CompressorBelowItsInlet",
     "components 2\nmodel 3 3\nstream 1 T 100F P 100psia flows 100\n"
     "unit 1 COMP in 1 out 2 set 2=0 3=50psia 4=1 5=0.75\n",
     "pressure direction: outlet stream 2 leaves the machine at 50 psia below its inlet's 100"},
    {"CompressorRatioOneHalf",
     "components 2\nmodel 3 3\nstream 1 T 100F P 100psia flows 100\n"
     "unit 1 COMP in 1 out 2 set 2=2 4=1 5=0.75 12=0.5\n",
     "pressure direction"},
    {"CompressorSiBelowItsInlet",
     "components 2\nmodel 3 3\nstream 1 T 300K P 2MPa flows 100\n"
     "unit 1 COMP in 1 out 2 set 2=0 3=500kPa 4=1 5=0.75\n",
     "pressure direction"},
    {"MixerAboveItsFeeds",
     "components 2 3\nmodel 3 3\nstream 1 T 300K P 2MPa flows 50 0\n"
     "stream 2 T 300K P 2MPa flows 0 50\nunit 1 MIXE in 1 2 out 3 set 2=10MPa\n",
     "no machine to raise it"},
    {"MixerFarAboveItsFeeds",
     "components 2 3\nmodel 3 3\nstream 1 T 100F P 50psia flows 50 0\n"
     "stream 2 T 100F P 50psia flows 0 50\nunit 1 MIXE in 1 2 out 3 set 2=6000psia\n",
     "outlet stream 3 leaves at 6000 psia above its inlet's 50 psia"},
    {"ValveLifting",
     "components 2 3\nmodel 3 3\nstream 1 T 300K P 2MPa flows 50 50\n"
     "unit 1 VALV in 1 out 2 set 2=6MPa\n",
     "no machine to raise it"},

    {"ValveNegativeDrop",
     "components 2 3\nmodel 3 3\nstream 1 T 100F P 200psia flows 50 50\n"
     "unit 1 VALV in 1 out 2 set 5=-500psi\n",
     "outlet stream 2 leaves at 700 psia above its inlet's 200 psia"},
    // Water at 80 F and 14.7 psia "pumped" to 10 psia: the head it wrote (-10.88 ft) was a
    // trial that refused every later run; the run puts back what the record held.
    {"PumpBelowItsInlet",
     "components 62\nmodel 3 3\nsteamtables\nstream 1 T 80F P 14.7psia flows 100\n"
     "unit 1 PUMP in 1 out 2 set 2=10psia 4=0.7\n",
     "outlet stream 2 leaves the machine at 10 psia below its inlet's 14.7 psia"},
    {"PumpOnVapour",
     "components 2 3\nmodel 3 3\nstream 1 T 100F P 50psia flows 50 50\n"
     "unit 1 PUMP in 1 out 2 set 2=1000psia 4=0.7\n",
     "inlet phase: inlet stream 1 is vapour by a fraction of 1"},
    // n-pentane (34) and n-butane (6) at 300 K and 50 psia: a liquid, its bubble point near 24
    // psia, which a machine made for gas does not compress.
    {"CompressorOnLiquid",
     "components 34 6\nmodel 3 3\nstream 1 T 300K P 50psia flows 50 50\n"
     "unit 1 COMP in 1 out 2 set 2=0 3=200psia 5=0.75\n",
     "inlet phase: inlet stream 1 is all liquid (vapour fraction 0), where the unit compresses "
     "gas only"},
    {"ExchangerHotOutletBelowColdInlet",
     "components 2 62\nmodel 3 3\nstream 1 T 300F P 100psia flows 100 0\n"
     "stream 2 T 60.33F P 50psia flows 0 100\nunit 1 HTXR in 1 2 out 3 4 set 4=50F\n",
     "heat direction: stream 1 gives heat and leaves at 509.67 R, colder than stream 2"},
    {"ExchangerDutyBeyondTheColdInlet",
     "components 2 62\nmodel 3 3\nstream 1 T 300F P 100psia flows 100 0\n"
     "stream 2 T 60.33F P 50psia flows 0 100\nunit 1 HTXR in 1 2 out 3 4 set 9=500000\n",
     "heat direction: stream 1 gives heat"},
    // Steam at 400 F and 50 psia (10 lbmol/h, 180.15 lb/h) condensed to 250 F heats 100 lbmol/h
    // of water from 200 F: the ends keep their order (250 > 200, about 300 < 400), but inside
    // they cross. By the steam tables, h(400 F, 50 psia) 1235.0, hg(50 psia) 1174.1, hf(250 F)
    // 218.6 Btu/lb, saturation 281.0 F: the duty is (1235.0 - 218.6) x 180.15 = 183,100 Btu/h,
    // the water leaves near 200 + 183,100 / 1801.5 = 301.6 F, and where the steam starts to
    // condense, after 60.9 x 180.15 = 10,970 Btu/h, the water beside it in counter-current is
    // at 301.6 - 10,970 / 1801.5 = 295.5 F, 14.5 F hotter than the condensing steam.
    {"ExchangerCurvesThatCrossInside",
     "components 62\nmodel 3 3\nstream 1 T 400F P 50psia flows 10\n"
     "stream 2 T 200F P 100psia flows 100\nunit 1 HTXR in 1 2 out 3 4 set 4=250F\n",
     "heat direction: along the curves, where stream 1 has given"},
    // Steam at 300 F and 14.7 psia (10 lbmol/h, 180.15 lb/h) condensed to 205 F and water at
    // 300 F cooled to 120 F (10 lbmol/h) heat 72 lbmol/h (1297.1 lb/h) of water from 100 F. By
    // the steam tables, h(300 F, 14.7 psia) 1192.8, hg(212 F) 1150.5, hf 173.0 (205 F), 269.7
    // (300 F), 180.2 (212 F), 88.0 (120 F), 68.05 (100 F) Btu/lb: the duty is 1019.8 x 180.15 +
    // 181.7 x 180.15 = 216,450 Btu/h and the cold water leaves at h 234.9, near 266 F, below
    // both hot inlets, while both hot outlets stay above its inlet. Where the steam starts to
    // condense (212 F) the hot streams still have 977.5 x 180.15 + 92.2 x 180.15 = 192,707
    // Btu/h to give, and the cold water beside them has taken that at h 216.6, near 248 F: the
    // composite curves cross inside by some 36 F, which no pair of ends shows.
    {"ThreeStreamCompositeCurvesThatCrossInside",
     "components 62\nmodel 3 3\nstream 1 T 300F P 14.7psia flows 10\n"
     "stream 2 T 300F P 100psia flows 10\nstream 3 T 100F P 100psia flows 72\n"
     "unit 1 LNGH in 1 2 3 out 4 5 6 set 3=1 4=205F 6=1 7=120F 9=0\n",
     "heat direction: along the composite curves in counter-current, where the streams giving "
     "heat (1 and 2) are at 67"},
    // 2000 lbmol/h of methane (32,085 lb/h) in 20,000 ft of 4 in line from 500 psia at 80 F:
    // G = 32,085 / 3600 / 0.08727 ft2 = 102.1 lb/(ft2 s) turns sonic in isothermal flow at
    // P = G / sqrt(g M / (R T)) = 102.1 / 0.02489 s/ft = 4103 lbf/ft2 = 28.5 psia (g = 32.2,
    // R = 1545.3 ft lbf/(lbmol R), Z = 1 there), while the march ran on to 16.2 psia: no outlet
    // pressure passes the flow the stream carries.
    {"IsothermalGasLineChokedBeforeItsOutlet",
     "components 2\nmodel 3 3\nstream 1 T 80F P 500psia flows 2000\n"
     "unit 1 PIPE in 1 out 2 set 2=1 3=4 5=20000\n",
     "the line cannot pass the flow: 32084.9 lb/h turns sonic at 28.4", -5720},
    // A valve in mode 2 (outlet pressure from its flow) with no position given is closed: it
    // passes the stream's flow at no outlet pressure (it left the outlet at the inlet's, a drop
    // of 0, with a warning).
    {"ClosedControlValveGivenAFlow",
     "components 62\nmodel 3 3\nsteamtables\nstream 1 T 60F P 100psia flows 1000\n"
     "unit 1 CVAL in 1 out 2 set 2=50 3=50 4=1 6=50 20=2\n",
     "the valve cannot pass the flow it is given", 5480},
    // Given its flow (mode 0), a control valve to 800 psia from a 500 psia feed has no opening
    // that passes it: the flow would run back into the feed the user gave.
    {"ControlValveGivenItsFlowUphill",
     "components 2 3 4 62\nmodel 3 3\nstream 1 T 500 P 500 flows 80 13 3.5 3.5\n"
     "unit 1 CVAL in 1 out 2 set 2=574 3=10 4=1 5=0.98 6=800 11=60 20=0\n",
     "Control valve: outlet pressure above inlet", -3574},
    // A controller (unit 1) asked to bring 100 lbmol/h of water (1801.5 lb/h, cp near 1 Btu/lb-F)
    // from 80 F to 150 F with the heater's duty held to 60,000 Btu/h: at most
    // 80 + 60,000 / 1801.5 = 113.3 F is reachable, so its search ends held at that limit, which
    // it names as the cause (not the iteration limit it also ran into).
    {"ControllerTargetBeyondItsDutyLimit",
     "components 62\nmodel 3 3\nstream 1 T 80F P 1atm flows 100\n"
     "unit 2 HTXR in 1 out 2 set 9=50000\n"
     "unit 1 CONT in 2 out 3 set 2=2 3=9 4=2 5=1 6=60000 8=1 10=0 11=2 17=609.67 24=0.0001 25=8\n",
     "Controller: the target lies beyond the adjusted variable's limit", -5854},
    // No outside script or CAPE-OPEN unit operation runs here: the unit calculates nothing.
    {"ScriptUnit",
     "components 2\nmodel 3 3\nstream 1 T 100F P 100psia flows 100\nunit 1 VBOP in 1 out 2\n",
     "This unit type is not available in this build", -4900},
    {"CapeOpenUnit",
     "components 2\nmodel 3 3\nstream 1 T 100F P 100psia flows 100\nunit 1 CAPE in 1 out 2\n",
     "This unit type is not available in this build", -4900},
    // A divider that rebuilds its inlet from its outlets (mode 2) whose outlets were never given
    // has nothing to rebuild it from: the sum of nothing would write 0 over the 75 lbmol/h fed.
    {"DividerRebuildingItsFeedFromOutletsNeverGiven",
     "components 2 3 4 62\nmodel 3 3\nstream 1 T 600 P 300 flows 50 20 4 1\n"
     "unit 1 DIVI in 1 out 2 3 set 2=2 3=0.5\n",
     "back-calculation rebuilds the inlet from the outlets, but outlet stream 2 has no state",
     5611},
    // Water at 76.79 F heated by water at 335.04 F in two shells of two tube passes, U 189 and
    // 300 ft2 a shell: its search once ended at the pinch of counter-current flow, the cold
    // outlet at the hot inlet (335.04 F), 431,192 Btu/h printed with the correction factor's
    // stand-in of 0.5, where U A N F LMTD = 189 x 300 x 2 x 0.5 x 10.53 = 596,992 Btu/h. The
    // search now stays within what the shells reach. Two 1-2 shells in series reach at most
    // P = 0.906 at R = 0.547 (hot 335.04 to 207.1 F, cold 76.79 to 310.9 F, its propane boiling
    // over the free water near 201 F, 73 F below the hot side there): 389,582 Btu/h. U A over the
    // cold side's 1,664 Btu/h-F is an NTU of 68, which takes the shells to that limit within
    // rounding, a duty no finite area exceeds: by name, that duty the most the shells reach.
    {"ExchangerShellsRatedToThePinch",
     "components 2 3 4 62\nmodel 3 3\nstream 1 T 536.464 P 580.421 flows 0 0 1 88.4758\n"
     "stream 2 T 794.713 P 296.789 flows 0 0 0 167.673\n"
     "unit 1 HTXR in 1 2 out 3 4 set 15=188.998 16=300 17=2 19=2\n",
     "to the duty 389582 Btu/h, the most its shells reach at any area", 5612},
    // 615 psia less a drop of 1000 psi leaves no pressure: the valve printed its inlet's.
    {"ValveDropBeyondItsInlet",
     "components 2 3\nmodel 3 3\nstream 1 T 100F P 615psia flows 50 50\n"
     "unit 1 VALV in 1 out 2 set 5=1000psi\n",
     "the pressure drop asked is the inlet pressure or more", 4944},
    // 50 psia less a drop of 80 psi (a splitter, which printed a floor of 0.001 psia) or of the
    // whole 50 psi (a fired heater's coil, which printed 0 psia) leaves no absolute pressure.
    {"SplitterDropBeyondItsInlet",
     "components 2 3\nmodel 3 3\nstream 1 T 520 P 50 flows 50 50\n"
     "unit 1 CSEP in 1 out 2 3 set 7=0 9=80 50=0.5 51=0.5\n",
     "gave its outlet stream 2 a pressure of -30 psia", 5292},
    {"FiredHeaterDropOfItsWholeInlet",
     "components 2\nmodel 3 3\nstream 1 T 600 P 50 flows 100\n"
     "unit 1 FIRE in 1 out 2 set 3=50 4=900\n",
     "outlet state: outlet stream 2 carries"},
    // Propane and n-butane at 80 F boil at 144 and 37 psia: at 300 psia the feeds are liquids far
    // below their bubble points, and their enthalpy as a vapour (thermal mode 2) lies some
    // latent heat below the dew point; as a liquid (mode 1), methane and ethane gas at 100 F
    // and 300 psia, 250 F above methane's critical temperature, are no liquid.
    {"MixerVapourBelowItsDewPoint",
     "components 4 6\nmodel 3 3\nstream 1 T 80F P 300psia flows 50 0\n"
     "stream 2 T 80F P 300psia flows 0 50\nunit 1 MIXE in 1 2 out 3 set 2=300psia 9=2\n",
     "outlet phase: outlet stream 3 is printed all vapour at"},
    {"MixerLiquidAboveItsBubblePoint",
     "components 2 3\nmodel 3 3\nstream 1 T 100F P 300psia flows 50 0\n"
     "stream 2 T 100F P 300psia flows 0 50\nunit 1 MIXE in 1 2 out 3 set 2=300psia 9=1\n",
     "outlet phase: outlet stream 3 is printed all liquid at"},
    // Methane and propane at 150 C and propane at 20 C, 3 MPa, mixed all liquid (mode 1): their
    // enthalpy is that of a two-phase outlet at about 42 C, vapour by 0.87; no liquid holds it.
    // The mixer printed a liquid at -58.6 C whose own enthalpy is 17 % below the feeds'.
    {"MixerLiquidWithNoStateAtItsFeedsEnthalpy",
     "components 2 4\nmodel PR PR\nunits SI\nstream 1 T 150C P 3MPa flows kmol/h 50 30\n"
     "stream 2 T 20C P 3MPa flows kmol/h 0 50\nunit 1 MIXE in 1 2 out 3 set 9=1\n",
     "the forced phase has no state at the feed enthalpy", -5438},
    // A tower's total condenser set to 450 R at 400 psia, above its distillate's bubble point:
    // an outside Peng-Robinson bubble point of that distillate at 400 psia is -11.25 F (448.42
    // R), where the flash at 450 R finds 1.15 % of it vapour; it is printed all liquid.
    {"TowerCondenserAboveItsDistillatesBubblePoint",
     "components 2 3 4 6\nmodel 9 5\nstream 1 T 560 P 410 flows 5 25 40 30\n"
     "unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=400 13=5 14=5 15=0 16=1 17=2.5 20=450 21=4 "
     "22=70\n",
     "R above its bubble point of 448.4"},
    {"ExchangerApproachThatCrosses",
     "components 62\nmodel 3 3\nstream 1 T 86.09C P 100psia flows 100\n"
     "stream 2 T 85.86C P 50psia flows 100\nunit 1 HTXR in 1 2 out 3 4 set 8=10K\n",
     "heat direction"},
};

class Refuted : public JobRun, public testing::WithParamInterface<RefutedCase>
{
};

TEST_P(Refuted, FailsByNameWithItsOutletsNotCalculatedAndItsFeedsAsGiven)
{
    const RefutedCase& c = GetParam();
    std::vector<SBUFFER> feeds;
    EBUFFER written {};
    const int status = runProgram(c.job, {}, [&] {
        ASSERT_EQ(Get_Unit_Rec(&written, 1), 0);
        for (short id = 1; id <= 2; ++id) {
            SBUFFER s;
            if (Get_Stream_Rec(&s, id) == 0 && s.from_unit <= 0)
                feeds.push_back(s);
        }
    });
    EXPECT_EQ(status, 1) << log;
    EXPECT_EQ(+unit(1).run_error, c.error != 0 ? c.error : InvariantBroken) << log;
    if (c.error == 0)
        EXPECT_NE(log.find("Error: unit 1"), std::string::npos) << log;
    EXPECT_NE(log.find(c.invariant), std::string::npos) << log;
    EXPECT_EQ(log.find("Normal termination"), std::string::npos) << log;
    for (short out : unitOutlets(unit(1)))
        EXPECT_TRUE(streamNotCalculated(stream(out))) << "outlet " << out;
    // No failure writes into the streams the user gave.
    ASSERT_FALSE(feeds.empty());
    for (const SBUFFER& given : feeds) {
        const SBUFFER after = stream(given.id);
        EXPECT_EQ(std::memcmp(&given, &after, sizeof given), 0) << "feed " << given.id;
    }
    // The failed unit keeps no trial: its record holds what the job gave it, so the next run
    // passes its data check and fails by the same verdict.
    auto labels = std::make_unique<SS_LAB>();
    tav::readUnitLabels(1, unit(1).type, labels.get());
    const std::vector<bool> results = tav::resultParameters(*labels, written);
    for (std::size_t k = 2; k < results.size() && k <= 250; ++k)
        if (results[k])
            EXPECT_EQ(unit(1).params[k - 1], written.params[k - 1]) << "result parameter " << k;
    EXPECT_EQ(rerun(), 1) << log;
    EXPECT_NE(log.find(c.invariant), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Units,
                         Refuted,
                         testing::ValuesIn(RefutedCases),
                         [](const testing::TestParamInfo<RefutedCase>& i) { return i.param.name; });

TEST_F(JobRun, MachinesTheRightWayKeepTheirAnswers)
{
    // A compressor from 100 to 300 psia and an expander back to 100 psia keep their answers,
    // checked by their energy balances: the work is the outlet's enthalpy minus the inlet's.
    const int status = runProgram("components 2\nmodel 3 3\nstream 1 T 100F P 100psia flows 100\n"
                                  "unit 1 COMP in 1 out 2 set 2=0 3=300psia 4=1 5=0.75\n"
                                  "unit 2 EXPN in 2 out 3 set 2=0 3=100psia 4=1 5=0.8\n");
    ASSERT_EQ(status, 0) << log;
    const SBUFFER in = stream(1), up = stream(2), down = stream(3);
    EXPECT_NEAR(up.pressure, 300.0, 1e-3);
    EXPECT_NEAR(down.pressure, 100.0, 1e-3);
    EXPECT_GT(param(1, 6), 0.0);
    EXPECT_LT(param(2, 6), 0.0);
    EXPECT_NEAR(up.enthalpy - in.enthalpy, param(1, 6), 1e-3 * std::fabs(param(1, 6)));
    EXPECT_NEAR(down.enthalpy - up.enthalpy, param(2, 6), 1e-3 * std::fabs(param(2, 6)));
    // Isentropic methane (k = 1.31 near 100 F) from 559.67 R: T2s = 559.67 x 3^(0.31/1.31) =
    // 724.3 R; at 75 % the rise is 164.6 / 0.75 = 219.5 R, so some 779 R (a real gas: 3 %).
    EXPECT_NEAR(up.temperature, 779.0, 0.03 * 779.0);
}

// Liquid water at 100 psia, 10 lbmol/h (180.15 lb/h) from 300 F and 10 lbmol/h from 180 F both
// cooled to 150 F, heats 20 lbmol/h (360.3 lb/h) from 100 F. By the steam tables (h 269.7,
// 148.0, 118.0, 68.05 Btu/lb at 300, 180, 150, 100 F) the duty is 180.15 x (151.7 + 30.0) =
// 32,740 Btu/h and the cold water leaves at h 68.05 + 90.9 = 158.9, near 190.9 F: hotter than
// the second hot stream enters, yet the composite curves never meet (50 F apart at the cold end,
// 109 F at the hot end, 50 F where the 180 F stream joins), so the answer stands.
TEST_F(JobRun, ALiquidCooledKeepsItsAnswerWhereTheModelsEntropyDoesNotFollowItsEnthalpy)
{
    // Water/ethanol 60/40 under model 2 cooled from 640 R to 620 R at 40 psia, a liquid all
    // along: the entropy of a cooled liquid falls by about its duty over its mean temperature,
    // within the bound Q / 620 R. The model's own stream entropies fall by more than their
    // enthalpies give (dS differs from dH / T in one phase), so their balance would judge the
    // model: the second law is not judged there, and the answer stands, its duty the enthalpy
    // change.
    const int status = runProgram("components 62 134\nmodel 2 2\n"
                                  "stream 1 T 640 P 60 flows 60 40\n"
                                  "unit 1 FLAS in 1 out 2 3 set 2=2 3=620 4=40\n");
    ASSERT_EQ(status, 0) << log;
    const SBUFFER in = stream(1), liquid = stream(3);
    EXPECT_NEAR(liquid.temperature, 620.0, 1e-3);
    EXPECT_NEAR(liquid.enthalpy - in.enthalpy, param(1, 5), 1e-3 * std::fabs(param(1, 5)) + 1.0);
    EXPECT_LT(param(1, 5), 0.0);
}

TEST_F(JobRun, ThreeStreamsJudgedByTheirCompositeCurves)
{
    const int status =
        runProgram("components 62\nmodel 3 3\nstream 1 T 300F P 100psia flows 10\n"
                   "stream 2 T 180F P 100psia flows 10\nstream 3 T 100F P 100psia flows 20\n"
                   "unit 1 LNGH in 1 2 3 out 4 5 6 set 3=1 4=150F 6=1 7=150F 9=0\n");
    ASSERT_EQ(status, 0) << log;
    EXPECT_GE(unit(1).run_error, 0) << log;
    EXPECT_NEAR(stream(6).temperature, 190.9 + 459.67, 1.5) << log;
}

// A pressure node given 2 MPa over feeds at 1 and 1.2 MPa: no machine of the node raises them,
// as none of a mixer does. (The network's preparation marks its feeds with the pressure the
// node asks of them, so they are not compared byte for byte as the table's feeds are.)
TEST_F(JobRun, NodeAboveItsFeedsFailsByName)
{
    const int status = runProgram(
        "components propane n-pentane\nmodel 3 3\nunits SI\n"
        "stream 1 T 150C P 1MPa flows kmol/h 50 5\nstream 2 T 0C P 1.2MPa flows kmol/h 5 60\n"
        "unit 1 NODE in 1 2 out 3 set 2=1 3=2MPa 25=5 26=5 51=4\n");
    EXPECT_EQ(status, 1) << log;
    EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
    EXPECT_NE(log.find("outlet stream 3 leaves at 2000 kPa (290.075 psia) above its inlet's "
                       "1200 kPa"),
              std::string::npos)
        << log;
    EXPECT_TRUE(streamNotCalculated(stream(3)));
    EXPECT_NEAR(stream(1).pressure, 1.0e6 / 6894.757, 1e-3) << "the feed as given";
}

TEST_F(JobRun, VesselGivenItsDutyKeepsItsAnswerAndPrintsThatDuty)
{
    // A vessel that adds a given duty (parameter 4) to its feed at a temperature (mode 3) or a
    // pressure (mode 5) keeps its answer: the heat duty it prints (parameter 5) is the duty
    // given, and its outlets' enthalpy is its feed's plus that duty. (At 200 psia, 100,000
    // Btu/h take the gas below water's melting point, which fails by name: 80,000 leave it near
    // 52 F.)
    const struct
    {
        const char* mode;
        double duty; ///< Btu/h
    } cases[] = {{"2=3 3=500 4=-100000", -100000.0}, {"2=5 3=200 4=-80000", -80000.0}};
    for (const auto& c : cases) {
        const char* mode = c.mode;
        SCOPED_TRACE(mode);
        const int status = runProgram(std::string("components 2 3 4 62\nmodel 3 3\n"
                                                  "stream 1 T 600 P 300 flows 50 20 4 1\n"
                                                  "unit 1 VESL in 1 out 2 3 set 6=0 8=0.5 ") +
                                      mode + "\n");
        ASSERT_EQ(status, 0) << log;
        EXPECT_NEAR(param(1, 5), c.duty, 1e-3);
        const double added = stream(2).enthalpy + stream(3).enthalpy - stream(1).enthalpy;
        EXPECT_NEAR(added, c.duty, 20.0);
        if (mode[2] == '3')
            EXPECT_NEAR(stream(2).temperature, 500.0, 1e-3);
        else
            EXPECT_NEAR(stream(2).pressure, 200.0, 1e-3);
    }
}

/// A kept answer whose run says what the unit was given beyond its physics or what it replaced:
/// the job, a text of ErrSum.Txt and the numbers an outside reader checks.
struct SaidCase
{
    const char* name;
    const char* job;
    const char* said;
    std::function<void(JobRun&)> check = {};
};

class Said : public JobRun, public testing::WithParamInterface<SaidCase>
{
public:
    using JobRun::param;
    using JobRun::stream;
};

// Methane: ideal-gas cp about 9.1 Btu/(lbmol R) between 100 F and 300 F (8.5 and 9.7 at 300 and
// 400 K). Taken isentropically from 559.67 to 760 R, ln(P2/P1) = (9.1 / 1.986) ln(760 /
// 559.67) = 1.402, so 50 psia becomes 203 psia, and the work is 100 x 9.1 x 200.33 =
// 182,300 Btu/h; the real gas at these pressures is within a few per cent.
const SaidCase SaidCases[] = {
    {"DrumCompressingIsentropically",
     "components 2\nmodel 3 3\nstream 1 T 100F P 50psia flows 100\n"
     "unit 1 FLAS in 1 out 2 3 set 2=7 3=760\n",
     "no machine of the flowsheet raises it, the unit takes its feed there reversibly, and its "
     "duty (parameter 5, ",
     [](JobRun& r) {
         Said& s = static_cast<Said&>(r);
         EXPECT_NEAR(s.stream(2).pressure, 203.0, 0.05 * 203.0);
         EXPECT_NEAR(s.param(1, 5), 182300.0, 0.05 * 182300.0);
     }},
    // Feeds at 300 and 100 psia joined in a drum given 200 psia: the 100 psia feed is raised by
    // no machine, and the run says so as the mixer's and the node's do.
    {"DrumGivenAPressureAboveItsLowerFeed",
     "components 2 3 4 6\nmodel 3 3\nstream 1 T 100F P 300psia flows 30 25 25 20\n"
     "stream 2 T 60F P 100psia flows 10 10 10 10\n"
     "unit 1 FLAS in 1 2 out 3 4 set 2=1 3=0.5 4=200psia\n",
     "gives outlet stream 3 200 psia, above inlet stream 2's 100 psia, which joins it: no "
     "machine of the flowsheet raises that inlet"},
    // A fired heater joining feeds at 200 and 150 psia with a 5 psi drop leaves at 195 psia: the
    // 150 psia feed is raised 45 psi by no machine, and the run says so.
    {"FiredHeaterAboveItsLowerFeed",
     "components 2 3\nmodel 3 3\nstream 1 T 100F P 200psia flows 50 50\n"
     "stream 2 T 100F P 150psia flows 10 10\n"
     "unit 1 FIRE in 1 2 out 3 set 3=5 4=400F 5=900 6=0.75\n",
     "gives outlet stream 3 195 psia, above inlet stream 2's 150 psia, which joins it: no "
     "machine of the flowsheet raises that inlet"},
    // 0.3 and 0.1 are taken over their sum 0.4: 75 and 25 lbmol/h of the 100.
    {"DividerFractionsBelowOne",
     "components 2 3\nmodel 3 3\nstream 1 T 100F P 100psia flows 60 40\n"
     "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.3 4=0.1\n",
     "Warning: divider 1: the split fractions do not add up to 1.",
     [](JobRun& r) {
         Said& s = static_cast<Said&>(r);
         EXPECT_NEAR(s.stream(2).total_flow, 75.0, 1e-4);
         EXPECT_NEAR(s.stream(3).total_flow, 25.0, 1e-4);
         EXPECT_NEAR(s.param(1, 17), 0.75, 1e-6);
         EXPECT_NEAR(s.param(1, 18), 0.25, 1e-6);
         EXPECT_NEAR(s.param(1, 3), 0.3, 1e-6) << "the split asked is kept";
     }},
    // One fraction, 0.6, given for two outlets: scaled by 1/0.6, outlet 1 takes the whole 100
    // lbmol/h and outlet 2 none, and the run names the sum and the shares taken.
    {"DividerOneFractionOfTwo",
     "components 2 3\nmodel 3 3\nstream 1 T 100F P 100psia flows 60 40\n"
     "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.6\n",
     "Warning: divider 1: split fractions add up to 0.6, not 1: each is scaled by 1/0.6; outlet "
     "1 takes 1, outlet 2 takes 0 of the inlet.",
     [](JobRun& r) {
         Said& s = static_cast<Said&>(r);
         EXPECT_NEAR(s.stream(2).total_flow, 100.0, 1e-4);
         EXPECT_NEAR(s.stream(3).total_flow, 0.0, 1e-6);
         EXPECT_NEAR(s.param(1, 17), 1.0, 1e-6);
         EXPECT_NEAR(s.param(1, 3), 0.6, 1e-6) << "the split asked is kept";
     }},
    // Outlet flows (mode 1), the first 0: outlet 2 takes 15 of the 100, outlet 1 the other 85.
    {"DividerFlowsTheFirstZeroTakesTheRest",
     "components 2 3\nmodel 3 3\nstream 1 T 100F P 100psia flows 60 40\n"
     "unit 1 DIVI in 1 out 2 3 set 2=1 3=0 4=15\n",
     "",
     [](JobRun& r) {
         Said& s = static_cast<Said&>(r);
         EXPECT_NEAR(s.stream(2).total_flow, 85.0, 1e-4);
         EXPECT_NEAR(s.stream(3).total_flow, 15.0, 1e-4);
         EXPECT_NEAR(s.param(1, 17), 0.85, 1e-6);
     }},
    // A pressure node at 1.1 MPa between its feeds' 1 and 1.2 MPa joins the lower feed to it.
    {"NodeBetweenItsFeeds",
     "components propane n-pentane\nmodel 3 3\nunits SI\n"
     "stream 1 T 150C P 1MPa flows kmol/h 50 5\nstream 2 T 0C P 1.2MPa flows kmol/h 5 60\n"
     "unit 1 NODE in 1 2 out 3 set 2=1 3=1.1MPa 25=5 26=5 51=4\n",
     "above inlet stream 1's 1000 kPa (145.038 psia), which joins it: no machine of the flowsheet "
     "raises that inlet",
     [](JobRun& r) {
         Said& s = static_cast<Said&>(r);
         EXPECT_NEAR(s.stream(3).total_flow, 120.0 / 0.45359237, 1e-3);
         EXPECT_NEAR(s.stream(3).pressure, 1.1e6 / 6894.757, 1e-3);
     }},
    // A node scaling its inlet to the mole flow it is given (mode 0): the 80 + 20 lbmol/h the
    // user gave become 150, and the run names both.
    {"NodeScalingItsInletToAMoleFlow",
     "components methane ethane\nmodel PR PR\nstream 1 T 540 P 100 flows 80 20\n"
     "unit 1 NODE in 1 out 2 set 2=1 3=100 25=0 12=150 51=4\n",
     "Warning: node 1 (inlet flow mode 0): its inlet stream 1 is taken from 100 lbmol/h to 150 "
     "lbmol/h, the flow of parameter 12",
     [](JobRun& r) {
         Said& s = static_cast<Said&>(r);
         EXPECT_NEAR(s.stream(2).total_flow, 150.0, 1e-3);
     }},
    // By mass (mode 1) in SI: 40 kmol/h of methane (16.043) and 10 of ethane (30.07) weigh
    // 942.4 kg/h; taken to 500 kg/h they are 50 x 500 / 942.4 = 26.53 kmol/h.
    {"NodeScalingItsInletToAMassFlow",
     "components methane ethane\nmodel PR PR\nunits SI\n"
     "stream 1 T 20C P 1MPa flows kmol/h 40 10\n"
     "unit 1 NODE in 1 out 2 set 2=1 3=1MPa 25=1 12=500kg/h 51=4\n",
     "Warning: node 1 (inlet flow mode 1): its inlet stream 1 is taken from 50 kmol/h",
     [](JobRun& r) {
         Said& s = static_cast<Said&>(r);
         const double kmol = 50.0 * 500.0 / (40.0 * 16.043 + 10.0 * 30.07);
         EXPECT_NEAR(s.stream(2).total_flow * 0.45359237, kmol, 1e-3 * kmol);
     }},
    {"ControllerPassingItsInletThrough",
     "components 2 3\nmodel 3 3\nstream 1 T 100F P 100psia flows 60 40\n"
     "unit 1 CONT in 1 out 2 set 2=3\n",
     "",
     [](JobRun& r) {
         Said& s = static_cast<Said&>(r);
         EXPECT_NEAR(s.stream(2).total_flow, 100.0, 1e-4);
         EXPECT_NEAR(s.stream(2).temperature, 559.67, 1e-3);
     }},
    // Water, 100 lbmol/h (1801.5 lb/h, cp 0.999 Btu/(lb F)), from 80 F to the controller's
    // 150 F (609.67 R): the heater's duty 1801.5 x 0.999 x 70 = 126,000 Btu/h; the controller
    // prints the value it reached and its relative error, within its tolerance of 1e-4.
    {"ControllerReachingItsSetPoint",
     "components 62\nmodel 3 3\nstream 1 T 80F P 1atm flows 100\n"
     "unit 2 HTXR in 1 out 2 set 9=50000\n"
     "unit 1 CONT in 2 out 3 set 2=2 3=9 4=2 5=1 6=300000 8=1 10=0 11=2 17=609.67 24=0.0001 "
     "25=20\n",
     "",
     [](JobRun& r) {
         Said& s = static_cast<Said&>(r);
         EXPECT_NEAR(s.stream(2).temperature, 609.67, 609.67 * 1e-4);
         EXPECT_NEAR(s.param(1, 54), 609.67, 609.67 * 1e-4);
         EXPECT_LE(std::fabs(s.param(1, 55)), 1e-4);
         EXPECT_NEAR(s.param(2, 9), 126000.0, 0.01 * 126000.0);
     }},
};

TEST_P(Said, KeepsItsAnswerAndSaysWhatItWasGivenOrReplaced)
{
    const SaidCase& c = GetParam();
    ASSERT_EQ(runProgram(c.job), 0) << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find(c.said), std::string::npos) << summary;
    if (c.check)
        c.check(*this);
}

// A drum, vessel or mixer raising its gas's pressure with no machine: the run names the rise
// and fails by the second law, its outlets "not calculated". The ideal gas's entropy change at
// one temperature is -R ln(P2/P1) a mole (R = 1.98588 Btu/(lbmol R)); at constant enthalpy
// methane's temperature moves by under a degree over these pressures, and its departure from the
// ideal gas at 300 psia is some 0.12 Btu/(lbmol R), under 6 % of the change. Zero marks a case
// the ideal gas does not give (a found pressure, a gas far from ideal): its entropy must then
// be seen to fall.
struct RiseCase
{
    const char* name;
    std::string job;
    const char* said; ///< the pressure rise named in ErrSum.Txt
    double entropy;   ///< Btu/(h R), by hand
};

constexpr double GasR = 1.98588;
const std::string Methane100 = "components 2\nmodel 3 3\nstream 1 T 100F P 100psia flows 100\n";

const RiseCase RiseCases[] = {
    // Mode 5, no duty: 100 -> 300 psia.
    {"DrumAdiabaticAtAGivenPressure",
     Methane100 + "unit 1 FLAS in 1 out 2 3 set 2=5 3=300psia 4=0\n",
     "above its feeds' highest 100 psia: no machine of the flowsheet raises it, the pressure is "
     "the condition the unit is given",
     -100.0 * GasR* std::log(3.0)},
    // Mode 2 at the feed's temperature: the heat is nil for the ideal gas.
    {"DrumAtItsFeedTemperatureAndAGivenPressure",
     Methane100 + "unit 1 FLAS in 1 out 2 3 set 2=2 3=100F 4=300psia\n",
     "gives outlet stream 2 300 psia, above its feeds' highest 100 psia",
     -100.0 * GasR* std::log(3.0)},
    // Mode 3, no duty, 100 F -> 150 F: the pressure the enthalpy gives is far above the feed's.
    {"DrumFindingAPressureWithNoDuty",
     "components 2 3\nmodel 9 5\nstream 1 T 100F P 500psia flows 90 10\n"
     "unit 1 FLAS in 1 out 2 3 set 2=3 3=150F 4=0\n",
     "above its feeds' highest 500 psia: no machine of the flowsheet raises it, the unit finds "
     "that pressure from the conditions it is given (mode 3), and its duty holds no compression "
     "work.",
     0.0},
    // Methane and ethane at 50 psia given 1000 psia at 560 R: the heat taken out is far less
    // than the entropy the rise costs (the ideal gas's 100 R ln 20 = 595).
    {"DrumGivenAPressureAboveItsFeed",
     "components 2 3\nmodel 3 3\nstream 1 T 100F P 50psia flows 50 50\n"
     "unit 1 FLAS in 1 out 2 3 set 2=2 3=560 4=1000\n",
     "gives outlet stream 2 1000 psia, above its feeds' highest 50 psia: no machine of the "
     "flowsheet raises it, the pressure is the condition the unit is given",
     0.0},
    {"VesselGivenAPressureAboveItsFeed",
     "components 2 3\nmodel 3 3\nstream 1 T 100F P 300psia flows 50 50\n"
     "unit 1 VESL in 1 out 2 3 set 2=5 3=3000 4=0 6=0 8=0.5\n",
     "above its feeds' highest 300 psia: no machine of the flowsheet raises it", 0.0},
    {"VesselAdiabaticAtAGivenPressure",
     Methane100 + "unit 1 VESL in 1 out 2 3 set 2=5 3=300psia 4=0 6=0 8=0.5\n",
     "above its feeds' highest 100 psia: no machine of the flowsheet raises it",
     -100.0 * GasR* std::log(3.0)},
    // A dynamic vessel in a steady run is a drum at the pressure it is given: methane and ethane
    // from 60 to 500 psia, 50 R ln(500 / 60) = 210.5 (the real gas's some 4 % less).
    {"DynamicVesselAtSteadyStateGivenAPressure",
     "components 2 3\nmodel 3 3\nstream 1 T 560 P 60 flows 30 20\n"
     "unit 1 DVSL in 1 out 2 3 set 2=0 6=500 15=1 16=4 17=8 18=0 19=0 20=0.5 26=0 29=0\n",
     "holds its pressure (parameter 42) at 500 psia, above its feeds' highest 60 psia: no "
     "machine of the flowsheet raises it",
     -50.0 * GasR* std::log(500.0 / 60.0)},
    // 100 lbmol/h at 100 psia and 50 at 300 psia joined at 200 psia and one temperature.
    {"MixerBetweenItsFeeds",
     Methane100 +
         "stream 2 T 100F P 300psia flows 50\nunit 1 MIXE in 1 2 out 3 set 2=200psia 9=0\n",
     "gives outlet stream 3 200 psia, above inlet stream 1's 100 psia, which joins it",
     -GasR*(100.0 * std::log(2.0) + 50.0 * std::log(200.0 / 300.0))},
};

class RisingWithoutAMachine : public JobRun, public testing::WithParamInterface<RiseCase>
{
};

TEST_P(RisingWithoutAMachine, FailsByTheSecondLaw)
{
    const RiseCase& c = GetParam();
    EXPECT_EQ(runProgram(c.job), 1) << log;
    EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
    for (int s = c.job.find("MIXE") == std::string::npos ? 2 : 3; s <= 3; ++s)
        EXPECT_TRUE(streamNotCalculated(stream(s))) << "outlet " << s;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find(c.said), std::string::npos) << summary;
    const std::string key = "second law: the entropy of its streams changes by ";
    const std::size_t at = log.find(key);
    ASSERT_NE(at, std::string::npos) << log;
    const double change = std::atof(log.c_str() + at + key.size());
    if (c.entropy != 0.0)
        EXPECT_NEAR(change, c.entropy, 0.08 * std::fabs(c.entropy)) << log;
    else
        EXPECT_LT(change, -10.0) << log;
}

INSTANTIATE_TEST_SUITE_P(Units,
                         RisingWithoutAMachine,
                         testing::ValuesIn(RiseCases),
                         [](const testing::TestParamInfo<RiseCase>& i) { return i.param.name; });

// A drum or vessel given a heat duty that raises a two-phase feed's pressure at the feed's own
// temperature: 100 lbmol/h of methane, ethane, propane and n-butane (10/25/35/30) at 540 R and
// 100 psia, vapour by 0.98. At one temperature the entropy generated is dS - Q/T = -(1/T) times
// the integral of v dP, below zero for any rise, whatever heat the mode takes out; a tolerance of
// a share of that heat passed these runs with the rise named only. The generation of each, from
// the outlets' printed states by an independent Peng-Robinson calculation (the job's k_ij):
// 100 -> 245.31 psia -97.7, -> 244.69 psia -97.6, -> 108.66 psia -13.8, -> 403.36 psia -117.7,
// -> 300 psia -107.8 Btu/(h R). The same feed let down to or kept at 100 psia, heated or cooled,
// runs: each of those generates entropy (0 where nothing changes).
TEST_F(JobRun, TwoPhaseDrumRaisingItsPressureWithAHeatDutyFailsByTheSecondLaw)
{
    const std::string feed = "components methane ethane propane n-butane\nmodel PR PR\n"
                             "stream 1 T 540 P 100 flows 10 25 35 30\n";
    struct Case
    {
        const char* unit;
        double generated; ///< Btu/(h R), outside; 0 for a run that keeps its answer
    };
    const Case cases[] = {
        {"FLAS in 1 out 2 3 set 2=4 3=0.3 4=540", -97.7},
        {"FLAS in 1 out 2 3 set 2=3 3=540 4=-470000", -97.6},
        {"VESL in 1 out 2 3 set 2=4 3=0.3 4=540", -97.7},
        {"VESL in 1 out 2 3 set 2=3 3=540 4=-470000", -97.6},
        {"FLAS in 1 out 2 3 set 2=4 3=0.9 4=540", -13.8},
        {"FLAS in 1 out 2 3 set 2=4 3=0.05 4=540", -117.7},
        {"FLAS in 1 out 2 3 set 2=2 3=540 4=300", -107.8},
        {"FLAS in 1 out 2 3 set 2=2 3=540 4=90", 0.0},
        {"FLAS in 1 out 2 3 set 2=2 3=540 4=100", 0.0},
        {"FLAS in 1 out 2 3 set 2=5 3=80 4=-200000", 0.0},
        {"FLAS in 1 out 2 3 set 2=1 3=0.5 4=99", 0.0},
        {"VESL in 1 out 2 3 set 2=2 3=600 4=95", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const int exit = runProgram(feed + "unit 1 " + c.unit + "\n");
        if (c.generated == 0.0) {
            EXPECT_EQ(exit, 0) << log;
            EXPECT_EQ(+unit(1).run_error, 0) << log;
            continue;
        }
        EXPECT_EQ(exit, 1) << log;
        EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
        EXPECT_TRUE(streamNotCalculated(stream(2))) << log;
        EXPECT_TRUE(streamNotCalculated(stream(3))) << log;
        // The message's change and bound give the generation; its tolerance is far below it.
        const std::string key = "second law: the entropy of its streams changes by ";
        const std::size_t at = log.find(key);
        ASSERT_NE(at, std::string::npos) << log;
        const double change = std::atof(log.c_str() + at + key.size());
        const std::string bound = "changes it by at least ", judged = "(judged to ";
        const std::size_t b = log.find(bound, at), j = log.find(judged, at);
        ASSERT_NE(b, std::string::npos) << log;
        ASSERT_NE(j, std::string::npos) << log;
        const double least = std::atof(log.c_str() + b + bound.size());
        const double tolerance = std::atof(log.c_str() + j + judged.size());
        EXPECT_NEAR(change - least, c.generated, 0.03 * std::fabs(c.generated)) << log;
        EXPECT_LT(tolerance, 0.25 * std::fabs(c.generated)) << log;
    }
}

// A seeded sweep of drums and vessels on hydrocarbon feeds, most of them two-phase. Let down (modes
// 1, 2 and 5, heated or cooled), none breaks the second law. Given a pressure above the feed's at
// the feed's own temperature (mode 2), each fails by it: at one temperature the entropy generated
// is dS - Q/T = -(1/T) times the integral of v dP, below zero for any rise, and at least the
// outlet's volume times the rise over T, v falling along the isotherm (some tens of Btu/(h R)
// for a rise of a third on a tenth of vapour, some tenths on a liquid).
TEST_F(JobRun, SweptDrumsBreakTheSecondLawOnlyWhereThePressureRises)
{
    std::mt19937 random(203);
    const auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random);
    };
    const char* names[] = {"methane", "ethane", "propane", "n-butane", "n-pentane", "n-hexane"};
    for (int k = 0; k < 24; ++k) {
        const bool rising = k % 3 == 2;
        // Methane or ethane with a heavier pair.
        std::ostringstream job;
        job << "components " << names[k % 2] << " " << names[2 + k % 2] << " " << names[4 + k % 2]
            << "\nmodel " << (k % 4 < 2 ? "PR PR" : "SRK SRK") << "\n";
        const double T = uniform(520.0, 620.0), P = uniform(100.0, 300.0);
        job << "stream 1 T " << T << " P " << P << " flows " << uniform(20.0, 40.0) << " "
            << uniform(20.0, 40.0) << " " << uniform(20.0, 40.0) << "\n";
        job << "unit 1 " << (k % 2 ? "VESL" : "FLAS") << " in 1 out 2 3 set ";
        const double down = P * uniform(0.5, 0.98);
        if (rising)
            job << "2=2 3=" << T << " 4=" << P * uniform(1.3, 2.0);
        else if (k % 3 == 0)
            job << "2=2 3=" << T + uniform(-60.0, 80.0) << " 4=" << down;
        else if (k % 2)
            job << "2=1 3=" << uniform(0.1, 0.9) << " 4=" << down;
        else
            job << "2=5 3=" << down << " 4=" << uniform(-2e5, 2e5);
        job << "\n";
        SCOPED_TRACE(job.str());
        const int exit = runProgram(job.str());
        const std::string key = "second law: the entropy of its streams changes by ";
        const std::size_t at = log.find(key);
        if (!rising) {
            EXPECT_EQ(exit, 0) << log;
            EXPECT_EQ(at, std::string::npos) << log;
            continue;
        }
        EXPECT_EQ(exit, 1) << log;
        EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
        ASSERT_NE(at, std::string::npos) << log;
        const std::string bound = "changes it by at least ", judged = "(judged to ";
        const std::size_t b = log.find(bound, at), j = log.find(judged, at);
        ASSERT_NE(b, std::string::npos) << log;
        ASSERT_NE(j, std::string::npos) << log;
        const double generated =
            std::atof(log.c_str() + at + key.size()) - std::atof(log.c_str() + b + bound.size());
        EXPECT_LT(generated, -std::atof(log.c_str() + j + judged.size())) << log;
    }
}

// The entropy is judged to what the unit's own numbers resolve, the energy balance's tolerance
// over the coldest temperature: 1 Btu/h per lbmol/h and once, with the streams' round-off, (101
// + some 6) / 559.67 R = 0.19 Btu/(h R) for 100 lbmol/h of methane at 100 F, (101 + some 7) /
// 1500 R = 0.072 for n-decane vapour at 1500 R, never a share of the streams' own entropies,
// whose zero is the model's (n-decane's -139 Btu/(lbmol R) there had added 1e-5 of its 27,900
// Btu/(h R), 0.28, and hid a fall of 0.2). A pressure given above the feed's with no heat loses
// the ideal gas's n R ln(P2 / P1), by hand below; a loss inside the tolerance runs with the rise
// named in ErrSum.Txt (the unit and both pressures), one beyond it fails by name. Adiabatic
// (mode 5) and at the feed's own temperature (mode 2, whose real-gas heat is some 1 % of the
// loss times T): the same border. A throttle, a mixer and an adiabatic let-down of the same
// feeds gain entropy and run.
TEST_F(JobRun, RisesAroundTheEntropyToleranceRunNamedOrFailByName)
{
    const std::string decane = "components n-decane\nmodel PR PR\n"
                               "stream 1 T 1500 P 20psia flows 100\n";
    struct Case
    {
        const char* name;
        std::string job;
        double feedP, outletP; ///< psia; outletP 0: no rise
        double tolerance;      ///< Btu/(h R), by hand, of a failing case
    };
    const Case cases[] = {
        {"MethaneAdiabaticInside", Methane100 + "unit 1 FLAS in 1 out 2 3 set 2=5 3=100.02psia 4=0",
         100.0, 100.02, 0.0},
        {"MethaneAdiabaticInsideNearTheBorder",
         Methane100 + "unit 1 FLAS in 1 out 2 3 set 2=5 3=100.05psia 4=0", 100.0, 100.05, 0.0},
        {"MethaneAdiabaticOutside",
         Methane100 + "unit 1 FLAS in 1 out 2 3 set 2=5 3=100.15psia 4=0", 100.0, 100.15, 0.19},
        {"MethaneAdiabaticFarOutside",
         Methane100 + "unit 1 FLAS in 1 out 2 3 set 2=5 3=100.5psia 4=0", 100.0, 100.5, 0.19},
        {"MethaneIsothermalInside",
         Methane100 + "unit 1 FLAS in 1 out 2 3 set 2=2 3=100F 4=100.05psia", 100.0, 100.05, 0.0},
        {"MethaneIsothermalOutside",
         Methane100 + "unit 1 FLAS in 1 out 2 3 set 2=2 3=100F 4=100.15psia", 100.0, 100.15, 0.19},
        {"HotDecaneInside", decane + "unit 1 FLAS in 1 out 2 3 set 2=5 3=20.005psia 4=0", 20.0,
         20.005, 0.0},
        {"HotDecaneOutsideOnceHidden", decane + "unit 1 FLAS in 1 out 2 3 set 2=5 3=20.02psia 4=0",
         20.0, 20.02, 0.072},
        {"HotDecaneThrottled", decane + "unit 1 VALV in 1 out 2 set 5=5psi", 20.0, 0.0, 0.0},
        {"HotDecaneLetDownAdiabatically", decane + "unit 1 FLAS in 1 out 2 3 set 2=5 3=15psia 4=0",
         20.0, 0.0, 0.0},
        {"HotDecaneMixedWithCoolerDecane",
         decane + "stream 2 T 1400 P 20psia flows 50\nunit 1 MIXE in 1 2 out 3", 20.0, 0.0, 0.0},
        {"MethaneMixedWithItself",
         Methane100 + "stream 2 T 100F P 100psia flows 100\nunit 1 MIXE in 1 2 out 3", 100.0, 0.0,
         0.0},
    };
    const std::string key = "second law: the entropy of its streams changes by ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int exit = runProgram(c.job + "\n");
        const double lost = c.outletP > 0.0 ? 100.0 * GasR * std::log(c.outletP / c.feedP) : 0.0;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        if (c.outletP > 0.0) {
            char said[160];
            std::snprintf(said, sizeof said,
                          "Warning: unit 1 (FLAS) gives outlet stream 2 %g psia, above its feeds' "
                          "highest %g psia",
                          c.outletP, c.feedP);
            EXPECT_NE(summary.find(said), std::string::npos) << said << "\n" << summary;
        }
        if (c.tolerance == 0.0) {
            EXPECT_EQ(exit, 0) << log;
            EXPECT_EQ(+unit(1).run_error, 0) << log;
            EXPECT_EQ(log.find(key), std::string::npos) << log;
            if (c.outletP > 0.0)
                EXPECT_NEAR(stream(2).pressure, c.outletP, 1e-4);
            continue;
        }
        EXPECT_EQ(exit, 1) << log;
        EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
        EXPECT_TRUE(streamNotCalculated(stream(2))) << log;
        EXPECT_NE(log.find("Error: unit 1 (FLAS) breaks the invariant of its type: " + key),
                  std::string::npos)
            << log;
        const std::size_t at = log.find(key), judged = log.find("(judged to ", at);
        ASSERT_NE(at, std::string::npos) << log;
        ASSERT_NE(judged, std::string::npos) << log;
        EXPECT_NEAR(std::atof(log.c_str() + at + key.size()), -lost, 0.05 * lost) << log;
        EXPECT_NEAR(std::atof(log.c_str() + judged + 11), c.tolerance, 0.1 * c.tolerance) << log;
    }
}

// A component splitter is an ideal separator: methane and ethane, 50 lbmol/h each at 100 F and
// 100 psia, split whole into their own outlets lose their entropy of mixing, 100 R ln 2 = 137.6
// Btu/(h R) as ideal gases, with no work or heat to pay for it, and the run keeps its answer:
// its entropy is not judged. What does hold is: its duty (41) is its outlets' enthalpy less its
// feed's (the gases' small heat of mixing at 100 psia), each component leaves whole where it was
// sent, and an outlet pressure above the feed's (150 psia) fails by name, as it has no machine.
TEST_F(JobRun, ComponentSplitterUnmixesWithoutTheSecondLawAndKeepsWhatHolds)
{
    const std::string feed = "components 2 3\nmodel 3 3\nstream 1 T 100F P 100psia flows 50 50\n";
    ASSERT_EQ(runProgram(feed + "unit 1 CSEP in 1 out 2 3 set 7=0 50=1 51=0\n"), 0) << log;
    EXPECT_EQ(+unit(1).run_error, 0) << log;
    EXPECT_EQ(log.find("second law"), std::string::npos) << log;
    const SBUFFER in = stream(1), top = stream(2), bottom = stream(3);
    EXPECT_NEAR(+top.comp_flow[0], 50.0, 1e-4);
    EXPECT_NEAR(+top.comp_flow[1], 0.0, 1e-6);
    EXPECT_NEAR(+bottom.comp_flow[0], 0.0, 1e-6);
    EXPECT_NEAR(+bottom.comp_flow[1], 50.0, 1e-4);
    const double duty = double(top.enthalpy) + double(bottom.enthalpy) - double(in.enthalpy);
    EXPECT_NEAR(unit(1).params[40], duty, 1.0) << log;
    // A real gas's heat of mixing at 100 psia: some hundreds of Btu/h, no latent heat.
    EXPECT_LT(std::fabs(duty), 5000.0) << log;
    EXPECT_EQ(runProgram(feed + "unit 1 CSEP in 1 out 2 3 set 2=150psia 7=0 50=1 51=0\n"), 1)
        << log;
    EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
    EXPECT_NE(log.find("pressure direction: outlet stream 2 leaves at 150 psia above its inlet's "
                       "100 psia, and the unit has no machine to raise it"),
              std::string::npos)
        << log;
    // Its feeds join: methane at 300 psia and ethane at 100 psia leave at no more than 100 psia.
    // The outlet pressure not given is the lowest feed's, 100 psia, where it runs, as given
    // 100 psia; given 200 psia it lies between them and fails by name against the 100 psia feed.
    const std::string feeds = "components 2 3\nmodel 3 3\nstream 1 T 100F P 300psia flows 50 0\n"
                              "stream 2 T 100F P 100psia flows 0 50\n";
    for (const char* given : {"", "2=200psia ", "2=100psia "}) {
        SCOPED_TRACE(given);
        const bool runs = std::string(given) != "2=200psia ";
        EXPECT_EQ(
            runProgramFresh(feeds + "unit 1 CSEP in 1 2 out 3 4 set " + given + "7=0 50=1 51=0\n"),
            runs ? 0 : 1)
            << log;
        if (runs) {
            EXPECT_EQ(+unit(1).run_error, 0) << log;
            EXPECT_NEAR(stream(3).pressure, 100.0, 1e-4);
            continue;
        }
        EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
        EXPECT_TRUE(streamNotCalculated(stream(3))) << log;
        EXPECT_NE(log.find(std::string("second law: outlet stream 3 leaves at ") +
                           "200 psia, above inlet stream 2's 100 psia, which joins it, with no "
                           "machine"),
                  std::string::npos)
            << log;
    }
}

// Where the job's models give no entropy to judge by (a three-phase drum, K-values and
// enthalpies of two models), a drum with no heat that raises its one feed fails by the rise
// alone, as at one enthalpy dS = -(v/T) dP for any fluid: methane and ethane from 100 to 1000
// psia would lose 100 R ln 10 = 457 Btu/(h R) as an ideal gas. The rise is judged to 0.1 % of
// the feed's pressure (100 R ln 1.001 = 0.2 Btu/(h R), the entropy's tolerance of 100 lbmol/h):
// a rise to 100.05 psia runs with the rise named, one to 100.5 psia fails.
TEST_F(JobRun, DrumRaisingItsFeedWithNoHeatFailsWhereNoEntropyJudgesIt)
{
    struct Case
    {
        const char* name;
        const char* models;
        const char* unit;
        int exit;
    };
    const Case cases[] = {
        {"ThreePhaseDrum", "3 3", "unit 1 LLVF in 1 out 2 3 4 set 2=3 3=1000psia 5=0", 1},
        {"DrumOfTwoModels", "GS RK", "unit 1 FLAS in 1 out 2 3 set 2=5 3=1000psia 4=0", 1},
        {"DrumOfTwoModelsJustOutside", "GS RK", "unit 1 FLAS in 1 out 2 3 set 2=5 3=100.5psia 4=0",
         1},
        {"DrumOfTwoModelsJustInside", "GS RK", "unit 1 FLAS in 1 out 2 3 set 2=5 3=100.05psia 4=0",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runProgram(std::string("components 2 3\nmodel ") + c.models +
                             "\nstream 1 T 100F P 100psia flows 50 50\n" + c.unit + "\n"),
                  c.exit)
            << log;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_NE(summary.find("above its feeds' highest 100 psia: no machine of the flowsheet "
                               "raises it"),
                  std::string::npos)
            << summary;
        if (c.exit == 0) {
            EXPECT_EQ(+unit(1).run_error, 0) << log;
            EXPECT_NEAR(stream(2).pressure, 100.05, 1e-4);
            continue;
        }
        EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
        EXPECT_TRUE(streamNotCalculated(stream(2))) << log;
        EXPECT_NE(log.find("second law: outlet stream 2 leaves at "), std::string::npos) << log;
        EXPECT_NE(log.find(", above its feed's 100 psia, with no heat and no machine"),
                  std::string::npos)
            << log;
    }
}

// Where the K-values and the enthalpies are two models' (ideal K-values beside an equation's or
// the latent heats' enthalpies, the steam tables or not, free water by default or the three-phase
// option), a drum that finds its pressure above its feed's fails by name, heat or not, once the
// vapour it raises loses more of the ideal gas's entropy than its heat can pay. Nitrogen with 2 %
// water at 100 F and 10 psia: its water dew point (mode 9) lies at Psat / y = 0.95044 / 0.02 =
// 47.52 psia by the steam tables (IF97 at 310.928 K), where 100 lbmol/h of gas raised lose
// 100 R ln(47.52 / 10) = 309.5 Btu/(h R); the heat the drum takes pays 790 Btu/h / 559.67 R =
// 1.41 at most. Mode 3 with -500 Btu/h finds 33.53 psia: 240.3 Btu/(h R) lost, 0.89 paid. A
// liquid feed boiled at 19 psia raises no vapour (its heat makes it), and a feed above its dew
// point let down to it raises nothing: both run, the first with its rise said. Methane and
// ethane under Grayson-Streed's K-values and Redlich-Kwong's enthalpies, cooled by 500 Btu/h
// from 100 psia, fail alike.
TEST_F(JobRun, DrumOfTwoModelsRaisingItsVapourFailsByTheIdealGasEntropy)
{
    struct Case
    {
        const char* name;
        const char* models; ///< the model line and any option lines after it
        const char* feed;   ///< its components and its stream
        const char* unit;
        int exit;
        double pressure; ///< the outlet's, psia, by hand (0: not checked)
        double from;     ///< the feed's, psia
    };
    const char* dewPoint = "unit 1 FLAS in 1 out 2 3 label D set 2=9 3=100F\n";
    const char* cooled = "unit 1 FLAS in 1 out 2 3 label D set 2=3 3=100F 4=-500\n";
    const char* gasFeed = "components nitrogen water\nstream 1 T 100F P 10psia flows 98 2\n";
    const double dew = 0.95044 / 0.02;
    const Case cases[] = {
        {"IdealKPengRobinsonHSteamTables", "model VAP PR\nsteamtables\n", gasFeed, dewPoint, 1, dew,
         10.0},
        {"IdealKPengRobinsonH", "model VAP PR\n", gasFeed, dewPoint, 1, 0.0, 10.0},
        {"IdealKLatentHeatsSteamTables", "model VAP LATE\nsteamtables\n", gasFeed, dewPoint, 1, dew,
         10.0},
        {"IdealKSoaveHSteamTables", "model VAP SRK\nsteamtables\n", gasFeed, dewPoint, 1, dew,
         10.0},
        {"WilsonKPengRobinsonH", "model WILS PR\n", gasFeed, dewPoint, 1, 0.0, 10.0},
        {"IdealKThreePhaseFreeWater", "model VAP PR\nsteamtables\nthreephase freewater\n", gasFeed,
         dewPoint, 1, 0.0, 10.0},
        {"IdealKCooledMode3", "model VAP PR\nsteamtables\n", gasFeed, cooled, 1, 0.0, 10.0},
        {"GraysonStreedKRedlichKwongHCooledMode3", "model GS RK\n",
         "components 2 3\nstream 1 T 100F P 100psia flows 50 50\n", cooled, 1, 0.0, 100.0},
        {"BoiledLiquidRaisesNoVapour", "model VAP PR\nsteamtables\n",
         "components water benzene\nstream 1 T 100F P 14.696psia flows 50 50\n",
         "unit 1 FLAS in 1 out 2 3 4 label D set 2=4 3=0.3 4=170F\n", 0, 0.0, 14.696},
        {"LetDownToItsDewPoint", "model VAP PR\nsteamtables\n",
         "components nitrogen water\nstream 1 T 100F P 100psia flows 98 2\n", dewPoint, 0, dew,
         100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool boiled = std::string(c.feed).find("benzene") != std::string::npos;
        const std::string feed(c.feed);
        const std::size_t line = feed.find('\n') + 1;
        const int rc =
            runProgramFresh(feed.substr(0, line) + c.models + feed.substr(line) + c.unit);
        EXPECT_EQ(rc, c.exit) << log;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        if (c.exit == 0) {
            EXPECT_EQ(+unit(1).run_error, 0) << log;
            if (c.pressure > 0.0)
                EXPECT_NEAR(stream(2).pressure, c.pressure, 0.002 * c.pressure);
            if (boiled)
                EXPECT_NE(summary.find("above its feeds' highest 14.696 psia"), std::string::npos)
                    << summary;
            continue;
        }
        EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
        EXPECT_TRUE(streamNotCalculated(stream(2))) << log;
        const std::size_t at = log.find("second law: outlet stream 2 leaves at ");
        ASSERT_NE(at, std::string::npos) << log;
        // The entropy change less the heat's least share, where the message gives them, is
        // the ideal gas's of 100 lbmol/h raised from the feed's pressure to the one it names
        // (the latent heat of what condenses is what the heat taken at its temperature pays),
        // up to the enthalpy the real gas loses as it is raised.
        const std::size_t raised = log.find("lbmol/h of vapour it raises", at);
        if (raised == std::string::npos)
            continue;
        const double p2 = std::atof(log.c_str() + at + 38);
        if (c.pressure > 0.0)
            EXPECT_NEAR(p2, c.pressure, 0.002 * c.pressure);
        const std::size_t change = log.find("through a change of ", raised);
        const std::size_t least = log.find("changes it by at least ", raised);
        ASSERT_NE(change, std::string::npos) << log;
        ASSERT_NE(least, std::string::npos) << log;
        const double ideal = -100.0 * GasR * std::log(p2 / c.from);
        const double share = std::atof(log.c_str() + least + 23);
        const double margin = std::atof(log.c_str() + change + 20) - share;
        // A real gas's enthalpy falls as it is raised: the heat that leaves with it counts in
        // the drum's favour, by no more than the heat's whole share.
        EXPECT_GE(margin, ideal - 0.5) << log;
        EXPECT_LE(margin, ideal + std::fabs(share) + 0.5) << log;
    }
}

// A unit without a machine that takes vapour up to a higher pressure under K-values and
// enthalpies of two models is judged by its streams' ideal-gas entropy at each component's
// partial pressure, the latent heat of what condenses over its temperature, and the heat's
// bound; the one equation of state judges the same cases by its own entropy, alike. By hand
// (R = 1.98588 Btu/(lbmol R), 100 F = 559.67 R):
// - nitrogen 50 lbmol/h at 100 psia and 50 at 200 psia mixed to 150 psia: the first loses
//   50 R ln 1.5, the second gains 50 R ln(4/3): -11.70 Btu/(h R), no heat: fails;
// - nitrogen at 500 and 300 psia to 400 psia, above their molar geometric mean of 387.3 psia:
//   50 R (ln 1.25 + ln 0.75) = -6.41: fails; to 380 psia, below it: 50 R (ln(500/380) +
//   ln(300/380)) = +3.78: runs; just either side of it, to 385 psia 50 R (ln(500/385) +
//   ln(300/385)) = +1.18 runs, to 390 psia -1.38 fails. The real gas's departure from the
//   ideal is each enthalpy model's own, entropy beside enthalpy: Peng-Robinson's own entropy
//   (the PR PR rows) lies within 0.03 of the ideal gas here. The latent-heat model's nitrogen
//   at 500 psia, above its critical 492.3 psia, leaves its saturation path there: the mix cools
//   0.74 R by its enthalpy, and its own entropy falls 0.11 to 0.15 below the ideal gas's, within
//   the judge's 100 R ln 1.001 = 0.20 of it (a judge that took the cooling without the
//   departure's entropy put it 0.95 below);
// - hot nitrogen at 500 psia and 300 F with cold at 300 psia and 100 F to 440 psia: with cp
//   6.97 and the outlet near 659.67 R, 50 (6.97 (ln(659.67/759.67) + ln(659.67/559.67)) +
//   R (ln(500/440) + ln(300/440))) = -17.2: fails, the two models' judge within 0.1 of the
//   PR PR twin's own entropy (and of the hand value within its cp's 0.3);
// - nitrogen at 100 psia and methane at 200 psia to 150 psia, each at half of it: 50 R
//   (ln(100/75) + ln(200/75)) = +125.9: runs;
// - a drum or vessel that condenses half of 100 lbmol/h of propane at 100 F (mode 4) from
//   100 psia at the vapour pressure P2 it finds: the condensed half's entropy falls by its
//   latent heat over 559.67 R, which the heat it rejects there exactly pays, so what is left
//   is the gas's -100 R ln(P2 / 100), -127.4 at 189.9 psia; mode 3 given that heat alike;
// - nitrogen 100 lbmol/h heated in a drum (mode 2) from 100 F and 100 psia to 200 F and 300
//   psia, cp 6.97 Btu/(lbmol R): 100 (6.97 ln(659.67/559.67) - R ln 3) = -103.6 against its
//   heat of 69,700 Btu/h over 659.67 R, 105.7: -209.3, fails; to 1000 F and 120 psia,
//   cp 7.30: 100 (7.30 ln(1459.67/559.67) - R ln 1.2) = 663.6 against 657,000 / 1459.67 =
//   450.1: +213, runs (a gas raised by heat alone, at the hottest stream's temperature);
//   alike under Grayson-Streed with Redlich-Kwong and ideal K-values with Peng-Robinson.
TEST_F(JobRun, RiseWithoutAMachineUnderTwoModelsIsJudgedByTheIdealGasAndTheLatentHeat)
{
    struct Case
    {
        const char* name;
        const char* models; ///< the model line and any option lines after it
        const char* job;    ///< its components, streams and unit
        int exit;
        double margin;    ///< the entropy change less the heat's least share, by hand
        double tolerance; ///< of the margin [Btu/(h R)]; 0: not checked
    };
    const char* nitrogenMix = "components nitrogen\nstream 1 T 100F P 100psia flows 50\n"
                              "stream 2 T 100F P 200psia flows 50\n"
                              "unit 1 MIXE in 1 2 out 3 set 2=150psia\n";
    const char* highMix = "components nitrogen\nstream 1 T 100F P 500psia flows 50\n"
                          "stream 2 T 100F P 300psia flows 50\n";
    const char* twoGases = "components nitrogen methane\nstream 1 T 100F P 100psia flows 50 0\n"
                           "stream 2 T 100F P 200psia flows 0 50\n"
                           "unit 1 MIXE in 1 2 out 3 set 2=150psia\n";
    const char* propane = "components propane\nstream 1 T 100F P 100psia flows 100\n";
    const char* nitrogen = "components nitrogen\nstream 1 T 100F P 100psia flows 100\n";
    const std::string falls = std::string(highMix) + "unit 1 MIXE in 1 2 out 3 set 2=400psia\n";
    const std::string holds = std::string(highMix) + "unit 1 MIXE in 1 2 out 3 set 2=380psia\n";
    const std::string justBelow = std::string(highMix) + "unit 1 MIXE in 1 2 out 3 set 2=385psia\n";
    const std::string justAbove = std::string(highMix) + "unit 1 MIXE in 1 2 out 3 set 2=390psia\n";
    const double aboveMean = 50.0 * GasR * (std::log(1.25) + std::log(0.75));
    const double justAboveMean = 50.0 * GasR * (std::log(500.0 / 390.0) + std::log(300.0 / 390.0));
    // The judge's own tolerance, 100 lbmol/h of R ln 1.001.
    const double judged = 100.0 * GasR * std::log(1.001);
    const std::string drum4 =
        std::string(propane) + "unit 1 FLAS in 1 out 2 3 set 2=4 3=0.5 4=100F\n";
    const std::string vessel4 =
        std::string(propane) + "unit 1 VESL in 1 out 2 3 set 2=4 3=0.5 4=100F\n";
    const std::string drum3 =
        std::string(propane) + "unit 1 FLAS in 1 out 2 3 set 2=3 3=100F 4=-296000\n";
    const std::string heatedShort =
        std::string(nitrogen) + "unit 1 FLAS in 1 out 2 3 set 2=2 3=200F 4=300psia\n";
    const std::string heatedFar =
        std::string(nitrogen) + "unit 1 FLAS in 1 out 2 3 set 2=2 3=1000F 4=120psia\n";
    const double mixFalls = 50.0 * GasR * (std::log(200.0 / 150.0) - std::log(1.5));
    const double condensed = -100.0 * GasR * std::log(189.9 / 100.0);
    const double heated = 100.0 * (6.97 * std::log(659.67 / 559.67) - GasR * std::log(3.0)) -
                          100.0 * 6.97 * 100.0 / 659.67;
    const Case cases[] = {
        {"MixerLatentHeats", "model VAP LATE\n", nitrogenMix, 1, mixFalls, 0.1},
        {"MixerLatentHeatsSteamTables", "model VAP LATE\nsteamtables\n", nitrogenMix, 1, mixFalls,
         0.1},
        {"MixerIdealKPengRobinsonH", "model VAP PR\nsteamtables\n", nitrogenMix, 1, mixFalls, 0.1},
        {"MixerGraysonStreedRedlichKwong", "model GS RK\n", nitrogenMix, 1, mixFalls, 0.1},
        {"MixerPengRobinson", "model PR PR\n", nitrogenMix, 1, mixFalls, 0.1},
        {"MixerAboveTheMeanLatentHeats", "model VAP LATE\n", falls.c_str(), 1, aboveMean, judged},
        {"MixerAboveTheMeanGraysonStreedRedlichKwong", "model GS RK\n", falls.c_str(), 1, aboveMean,
         0.1},
        {"MixerAboveTheMeanIdealKPengRobinsonH", "model VAP PR\n", falls.c_str(), 1, aboveMean,
         0.1},
        {"MixerAboveTheMeanPengRobinson", "model PR PR\n", falls.c_str(), 1, aboveMean, 0.1},
        {"MixerJustAboveTheMeanLatentHeats", "model VAP LATE\n", justAbove.c_str(), 1,
         justAboveMean, judged},
        {"MixerJustAboveTheMeanGraysonStreedRedlichKwong", "model GS RK\n", justAbove.c_str(), 1,
         justAboveMean, 0.1},
        {"MixerJustAboveTheMeanIdealKSoaveH", "model VAP SRK\n", justAbove.c_str(), 1,
         justAboveMean, 0.1},
        {"MixerJustAboveTheMeanPengRobinson", "model PR PR\n", justAbove.c_str(), 1, justAboveMean,
         0.1},
        {"MixerJustBelowTheMeanLatentHeats", "model VAP LATE\n", justBelow.c_str(), 0, 0.0, 0.0},
        {"MixerJustBelowTheMeanGraysonStreedRedlichKwong", "model GS RK\n", justBelow.c_str(), 0,
         0.0, 0.0},
        {"MixerJustBelowTheMeanIdealKPengRobinsonH", "model VAP PR\n", justBelow.c_str(), 0, 0.0,
         0.0},
        {"MixerBelowTheMeanLatentHeats", "model VAP LATE\n", holds.c_str(), 0, 0.0, 0.0},
        {"MixerBelowTheMeanGraysonStreedRedlichKwong", "model GS RK\n", holds.c_str(), 0, 0.0, 0.0},
        {"MixerBelowTheMeanPengRobinson", "model PR PR\n", holds.c_str(), 0, 0.0, 0.0},
        {"TwoGasesMixedLatentHeats", "model VAP LATE\n", twoGases, 0, 0.0, 0.0},
        {"TwoGasesMixedGraysonStreedRedlichKwong", "model GS RK\n", twoGases, 0, 0.0, 0.0},
        {"TwoGasesMixedPengRobinson", "model PR PR\n", twoGases, 0, 0.0, 0.0},
        {"DrumCondensingLatentHeats", "model VAP LATE\n", drum4.c_str(), 1, condensed, 0.3},
        {"DrumCondensingLatentHeatsSteamTables", "model VAP LATE\nsteamtables\n", drum4.c_str(), 1,
         condensed, 0.3},
        {"DrumCondensingGraysonStreedRedlichKwong", "model GS RK\n", drum4.c_str(), 1, 0.0, 0.0},
        {"DrumCondensingPengRobinson", "model PR PR\n", drum4.c_str(), 1, 0.0, 0.0},
        {"VesselCondensingLatentHeats", "model VAP LATE\n", vessel4.c_str(), 1, condensed, 0.3},
        {"DrumGivenTheHeatLatentHeats", "model VAP LATE\n", drum3.c_str(), 1, condensed, 0.3},
        {"DrumHeatedShortLatentHeats", "model VAP LATE\n", heatedShort.c_str(), 1, heated, 2.0},
        {"DrumHeatedShortGraysonStreedRedlichKwong", "model GS RK\n", heatedShort.c_str(), 1,
         heated, 2.0},
        {"DrumHeatedShortIdealKPengRobinsonH", "model VAP PR\n", heatedShort.c_str(), 1, heated,
         2.0},
        {"DrumHeatedFarLatentHeats", "model VAP LATE\n", heatedFar.c_str(), 0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string job(c.job);
        const std::size_t line = job.find('\n') + 1;
        EXPECT_EQ(runProgramFresh(job.substr(0, line) + c.models + job.substr(line)), c.exit)
            << log;
        if (c.exit == 0) {
            EXPECT_EQ(+unit(1).run_error, 0) << log;
            continue;
        }
        EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
        for (short outlet : unitOutlets(unit(1)))
            EXPECT_TRUE(streamNotCalculated(stream(outlet))) << "outlet " << outlet;
        if (!(c.tolerance > 0.0))
            continue;
        const bool oneEquation = std::string(c.models).find("PR PR") != std::string::npos;
        double margin = 0.0;
        if (oneEquation) {
            // The equation's own entropy, no heat entering.
            const std::size_t at = log.find("second law: the entropy of its streams changes by ");
            ASSERT_NE(at, std::string::npos) << log;
            margin = std::atof(log.c_str() + at + 50);
        } else {
            const std::size_t at =
                log.find("lbmol/h of vapour it raises take its streams' entropy");
            ASSERT_NE(at, std::string::npos) << log;
            const std::size_t change = log.find("through a change of ", at);
            const std::size_t least = log.find("changes it by at least ", at);
            ASSERT_NE(change, std::string::npos) << log;
            ASSERT_NE(least, std::string::npos) << log;
            margin = std::atof(log.c_str() + change + 20) - std::atof(log.c_str() + least + 23);
            // The drum's pressure, by which the gas's part is checked, is the model's vapour
            // pressure of propane at 100 F.
            if (c.margin == condensed) {
                const std::size_t p = log.find("second law: outlet stream 2 leaves at ");
                ASSERT_NE(p, std::string::npos) << log;
                EXPECT_NEAR(std::atof(log.c_str() + p + 38), 189.9, 0.2) << log;
            }
        }
        EXPECT_NEAR(margin, c.margin, c.tolerance) << log;
    }

    // Hot and cold nitrogen mixed above their mean: the PR PR twin's own entropy is the
    // reference of the two models' judge, and is itself checked by hand.
    const std::string hotCold = "components nitrogen\n%sstream 1 T 300F P 500psia flows 50\n"
                                "stream 2 T 100F P 300psia flows 50\n"
                                "unit 1 MIXE in 1 2 out 3 set 2=440psia\n";
    const auto hotColdJob = [&](const std::string& models) {
        std::string job = hotCold;
        job.replace(job.find("%s"), 2, models);
        return job;
    };
    const double hotColdByHand =
        50.0 * (6.97 * (std::log(659.67 / 759.67) + std::log(659.67 / 559.67)) +
                GasR * (std::log(500.0 / 440.0) + std::log(300.0 / 440.0)));
    ASSERT_EQ(runProgramFresh(hotColdJob("model PR PR\n")), 1) << log;
    const std::size_t own = log.find("second law: the entropy of its streams changes by ");
    ASSERT_NE(own, std::string::npos) << log;
    const double twin = std::atof(log.c_str() + own + 50);
    EXPECT_NEAR(twin, hotColdByHand, 0.3) << log;
    for (const char* models : {"model VAP LATE\n", "model GS RK\n", "model VAP PR\n"}) {
        SCOPED_TRACE(models);
        EXPECT_EQ(runProgramFresh(hotColdJob(models)), 1) << log;
        EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
        const std::size_t at = log.find("lbmol/h of vapour it raises take its streams' entropy");
        ASSERT_NE(at, std::string::npos) << log;
        const std::size_t change = log.find("through a change of ", at);
        const std::size_t least = log.find("changes it by at least ", at);
        ASSERT_NE(change, std::string::npos) << log;
        ASSERT_NE(least, std::string::npos) << log;
        EXPECT_NEAR(std::atof(log.c_str() + change + 20) - std::atof(log.c_str() + least + 23),
                    twin, 0.1)
            << log;
    }
}

// In a job with three phases and free water the models give no entropy of the separate phases:
// a drum, vessel, three-phase drum or mixer without a machine that gives an outlet a pressure
// above the lowest feed joining it fails by the rise, heat or not, one feed or many. Each case's
// dry twin (methane alone, two phases) fails by the entropy its streams lose, against the ideal
// gas's -R ln(P2/P1) a mole at one temperature written by hand (and, with heat, the heat over
// the mean of 559.67 R and the 616 R that 50,000 Btu/h gives 100 lbmol/h of methane at a cp of
// 8.8 Btu/(lbmol R)); the wet job fails by name all the same.
TEST_F(JobRun, ThreePhaseJobsRaisingAFeedWithoutAMachineFail)
{
    struct Case
    {
        const char* name;
        bool twoFeeds;
        const char* unit;
        const char* twinUnit; ///< the dry twin's unit (a three-phase drum's is a flash drum)
        double entropy;       ///< the twin's, Btu/(h R), by hand
        double share;         ///< of it, the real gas's departure allowed
    };
    const double twoFeeds280 = -GasR * (100.0 * std::log(2.8) + 50.0 * std::log(280.0 / 300.0));
    const double heated300 = -100.0 * GasR * std::log(3.0) + 50000.0 / (0.5 * (559.67 + 616.5));
    const Case cases[] = {
        {"MixerBetweenItsFeeds", true, "unit 1 MIXE in 1 2 out 3 set 2=200psia", nullptr,
         -GasR * (100.0 * std::log(2.0) + 50.0 * std::log(200.0 / 300.0)), 0.08},
        {"DrumGivenAPressureBetweenItsFeeds", true,
         "unit 1 FLAS in 1 2 out 3 4 set 2=5 3=280psia 4=0", nullptr, twoFeeds280, 0.08},
        {"VesselGivenAPressureBetweenItsFeeds", true,
         "unit 1 VESL in 1 2 out 3 4 set 2=5 3=280psia 4=0 6=0 8=0.5", nullptr, twoFeeds280, 0.08},
        {"DrumHeatedAboveItsFeed", false, "unit 1 FLAS in 1 out 3 4 set 2=5 3=300psia 4=50000",
         nullptr, heated300, 0.15},
        {"ThreePhaseDrumHeatedAboveItsFeed", false,
         "unit 1 LLVF in 1 out 3 4 5 set 2=3 3=300psia 5=50000",
         "unit 1 FLAS in 1 out 3 4 set 2=5 3=300psia 4=50000", heated300, 0.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto job = [&](bool wet) {
            std::string text = std::string("components 2") + (wet ? " 62" : "") + "\nmodel 3 3\n" +
                               (wet ? "threephase freewater\n" : "") +
                               "stream 1 T 100F P 100psia flows 100" + (wet ? " 5" : "") + "\n";
            if (c.twoFeeds)
                text +=
                    std::string("stream 2 T 100F P 300psia flows 50") + (wet ? " 5" : "") + "\n";
            return text + (wet || !c.twinUnit ? c.unit : c.twinUnit) + "\n";
        };
        // The dry twin: its entropy falls as the ideal gas's does.
        EXPECT_EQ(runProgram(job(false)), 1) << log;
        const std::string key = "second law: the entropy of its streams changes by ";
        const std::size_t at = log.find(key);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_NEAR(std::atof(log.c_str() + at + key.size()), c.entropy,
                    c.share * std::fabs(c.entropy))
            << log;
        // The wet job: the rise itself.
        EXPECT_EQ(runProgram(job(true)), 1) << log;
        EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
        EXPECT_TRUE(streamNotCalculated(stream(3))) << log;
        EXPECT_NE(log.find("second law: outlet stream "), std::string::npos) << log;
        EXPECT_NE(log.find(", above inlet stream 1's 100 psia, which joins it, with no machine"),
                  std::string::npos)
            << log;
    }
}

// With free water the water liquid takes its enthalpy and its entropy from the steam tables,
// and each phase the three-phase flash finds at a stream's state has its own entropy: a wet mixer
// joining 100 lbmol/h of methane at 100 psia and 50 at 300 psia at 200 psia, each with 5 lbmol/h
// of water, fails by the rise and by the entropy its streams lose, that of its dry twin by hand
// (the ideal gas's -R (100 ln 2 + 50 ln(2/3)) = -97.4 Btu/(h R); the liquid water's barely moves
// with pressure, and the vapour holds some 1 % of water). Methane, n-hexane and water let down
// in a three-phase drum with no heat, throttled, mixed with a hotter feed, or cooled in the drum
// at its pressure gain entropy (or give it with their heat) and run.
TEST_F(JobRun, FreeWaterJobsAreJudgedByTheEntropyOfEachPhase)
{
    const std::string key = "second law: the entropy of its streams changes by ";
    ASSERT_EQ(runProgram("components 2 62\nmodel 3 3\nthreephase freewater\n"
                         "stream 1 T 100F P 100psia flows 100 5\n"
                         "stream 2 T 100F P 300psia flows 50 5\n"
                         "unit 1 MIXE in 1 2 out 3 set 2=200psia\n"),
              1)
        << log;
    EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
    const std::size_t at = log.find(key);
    ASSERT_NE(at, std::string::npos) << log;
    const double dry = -GasR * (100.0 * std::log(2.0) + 50.0 * std::log(200.0 / 300.0));
    EXPECT_NEAR(std::atof(log.c_str() + at + key.size()), dry, 0.05 * std::fabs(dry)) << log;
    const std::string feed = "components methane n-hexane water\nmodel 3 3\n"
                             "threephase freewater\nstream 1 T 560 P 300psia flows 30 30 40\n";
    for (const char* unit : {"unit 1 LLVF in 1 out 2 3 4 set 2=3 3=100psia 5=0",
                             "unit 1 VALV in 1 out 2 set 2=100psia",
                             "stream 2 T 600 P 300psia flows 10 0 20\nunit 1 MIXE in 1 2 out 3",
                             "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=540 4=300psia"}) {
        SCOPED_TRACE(unit);
        EXPECT_EQ(runProgram(feed + unit + "\n"), 0) << log;
        EXPECT_EQ(log.find("second law"), std::string::npos) << log;
    }
}

// Water in the model's own liquids (the three-phase option without free water) takes its
// enthalpy and entropy from the steam tables in either phase, the rest of each phase from the
// equation (Peng-Robinson). Outside values: at 212 F and 14.696 psia water's latent heat is 970.3
// Btu/lb and its entropy of evaporation 1.4446 Btu/(lb R) (steam tables), so hfg / T = sfg =
// 26.02 Btu/(lbmol R); along the isobar dS = dH / T. A vapour of n-hexane and water is one mixed
// gas: its entropy exceeds that of its hexane alone at the whole pressure and its water alone at
// its partial pressure by the hexane's entropy of mixing, -R n ln(y), the term the vapour once
// lacked (24.27 lbmol/h of hexane at y = 0.809: 10.2 Btu/(h R)). The binary boiled at its
// three-phase temperature (1 atm, near 602.8 R) from 5 % to 30 % vapour takes its heat at that
// one temperature, reversibly: its entropy rises by Q / T. Its two-phase twin (no three-phase
// option), heated from 100 F to 30 % vapour, fell short of Q over its hottest temperature and
// failed; both jobs now run, judged by their entropy.
TEST_F(JobRun, ModelsOwnWaterLiquidIsJudgedByItsEntropy)
{
    const double waterMw = 18.015, T212 = 671.67;
    ASSERT_EQ(runProgram("components 53 62\nmodel PR PR\nthreephase\n"
                         "stream 1 T 560 P 14.696 flows 50 50\n"
                         "unit 1 LLVF in 1 out 2 3 4 set 2=2 3=0.05 4=14.696\n"
                         "unit 2 MIXE in 2 3 4 out 5\n"
                         "unit 3 LLVF in 5 out 6 7 8 set 2=2 3=0.3 4=14.696\n"),
              0)
        << log;
    EXPECT_EQ(log.find("second law"), std::string::npos) << log;
    const auto S = [](const SBUFFER& s, double T, short phase) {
        std::vector<float> f(std::begin(s.comp_flow), std::end(s.comp_flow));
        float v = 0.0f;
        entropy(f.data(), T, s.pressure, phase, &v);
        return double(v);
    };
    const auto H = [](const SBUFFER& s, double T, short phase) {
        std::vector<float> f(std::begin(s.comp_flow), std::end(s.comp_flow));
        float h = 0.0f;
        return enthalpy(f.data(), T, s.pressure, phase, &h);
    };
    // Pure water at 1 atm.
    SBUFFER water {};
    water.comp_flow[1] = 1.0f;
    water.total_flow = 1.0f;
    water.pressure = 14.696f;
    EXPECT_NEAR((H(water, T212, 1) - H(water, T212, 0)) / T212, 970.3 * waterMw / T212, 0.02);
    EXPECT_NEAR(S(water, T212, 1) - S(water, T212, 0), 1.4446 * waterMw, 0.02);
    for (double T : {520.0, 600.0, 660.0})
        EXPECT_NEAR(S(water, T + 1.0, 0) - S(water, T - 1.0, 0),
                    (H(water, T + 1.0, 0) - H(water, T - 1.0, 0)) / T, 1e-4);
    // The three-phase drum's vapour: its entropy of mixing by hand.
    const SBUFFER vapour = stream(6);
    ASSERT_GT(vapour.total_flow, 29.9f);
    SBUFFER hexane = vapour, steam = vapour;
    hexane.comp_flow[1] = 0.0f;
    steam.comp_flow[0] = 0.0f;
    const double y = vapour.comp_flow[0] / vapour.total_flow;
    steam.pressure = float(vapour.pressure * (1.0 - y));
    EXPECT_NEAR(S(vapour, vapour.temperature, 1) - S(hexane, vapour.temperature, 1) -
                    S(steam, vapour.temperature, 1),
                -GasR * vapour.comp_flow[0] * std::log(y), 0.01);
    // Heat taken at the three-phase temperature: the entropy rises by Q / T.
    const SBUFFER v5 = stream(2), h5 = stream(3), w5 = stream(4), v30 = stream(6), h30 = stream(7),
                  w30 = stream(8);
    EXPECT_NEAR(v30.temperature, v5.temperature, 0.01);
    const double T3 = v5.temperature;
    const double q = double(v30.enthalpy) + h30.enthalpy + w30.enthalpy - v5.enthalpy -
                     h5.enthalpy - w5.enthalpy;
    const double dS =
        S(v30, T3, 1) + S(h30, T3, 0) + S(w30, T3, 0) - S(v5, T3, 1) - S(h5, T3, 0) - S(w5, T3, 0);
    EXPECT_GT(q, 3.0e5);
    EXPECT_NEAR(dS, q / T3, 0.005 * q / T3);
    // The two-phase twin heated from 100 F.
    EXPECT_EQ(runProgram("components 53 62\nmodel PR PR\nstream 1 T 560 P 14.696 flows 50 50\n"
                         "unit 1 FLAS in 1 out 2 3 set 2=1 3=0.3 4=14.696\n"),
              0)
        << log;
    EXPECT_EQ(log.find("second law"), std::string::npos) << log;
}

// A mixer forcing its outlet's phase in a free-water job: n-hexane and water liquids forced all
// vapour come out at some -300 F, where neither has a vapour pressure to speak of (n-hexane's
// triple point lies at 320 R, water's at 491.7 R); 96 % methane forced all liquid comes out
// near 175 F, 2.7 times methane's critical temperature of 343 R. Both fail by the outlet's
// phase, as their twins without three phases do; the same feeds left to their own phase run.
// The "vapour" at -300 F holds n-hexane at a partial pressure of 150 psia, far below n-hexane's
// triple point (177.8 K, 1.2 Pa, whose pressure bounds its solid's below it): the outlet check
// names the solid it would deposit before the phase judge sees it.
TEST_F(JobRun, FreeWaterMixerForcedIntoAPhaseItsStateHasNotFails)
{
    struct Case
    {
        const char* name;
        const char* feeds;
        const char* mode;
        const char* said; ///< empty where the run keeps its answer
        short error;      ///< the unit's failure
    };
    const Case cases[] = {
        {"LiquidsForcedVapour",
         "components n-hexane water\nmodel PR PR\n%sstream 1 T 540 P 300 flows 30 20\n"
         "stream 2 T 560 P 300 flows 20 30\n",
         "2", "outlet stream 3 a vapour whose N-hexane partial pressure", OutletBeyondModels},
        {"GasForcedLiquid",
         "components methane n-hexane water\nmodel PR PR\n%sstream 1 T 600 P 300 flows 50 1 1\n"
         "stream 2 T 620 P 300 flows 50 1 1\n",
         "1", "outlet phase: outlet stream 3 is printed all liquid", InvariantBroken},
        {"GasLeftToItsPhase",
         "components methane n-hexane water\nmodel PR PR\n%sstream 1 T 600 P 300 flows 50 1 1\n"
         "stream 2 T 620 P 300 flows 50 1 1\n",
         "0", "", 0},
    };
    for (const Case& c : cases)
        for (const char* option : {"threephase freewater\n", ""}) {
            SCOPED_TRACE(std::string(c.name) + (*option ? " wet" : " twin"));
            char text[512];
            std::snprintf(text, sizeof text, c.feeds, option);
            const int exit =
                runProgram(std::string(text) + "unit 1 MIXE in 1 2 out 3 set 9=" + c.mode + "\n");
            if (!*c.said) {
                EXPECT_EQ(exit, 0) << log;
                EXPECT_NEAR(stream(3).total_flow, 104.0, 1e-3);
                continue;
            }
            EXPECT_EQ(exit, 1) << log;
            EXPECT_EQ(+unit(1).run_error, c.error) << log;
            EXPECT_TRUE(streamNotCalculated(stream(3))) << log;
            EXPECT_NE(log.find(c.said), std::string::npos) << log;
        }
}

// The same forced phases judged against the free-water flash of the whole outlet, which a
// drum's outlets come from: 5 propane in 95 water at 250 F and 50 psia forced liquid (propane
// stands 44 F above its critical temperature of 206 F: some 30 lbmol/h of vapour); 5 methane
// in 95 water at 100 F and 500 psia forced liquid (water dissolves some 0.06 lbmol/h of it);
// 60 methane and 40 steam at 100 psia forced vapour, water's partial pressure 40 psia against
// its saturation pressure of 12.9 psia near 205 F. Propane in water at 100 F and 500 psia,
// above propane's vapour pressure of 189 psia there, is a liquid and runs forced liquid.
TEST_F(JobRun, FreeWaterMixerForcedPhaseJudgedByTheWholeOutletsFlash)
{
    struct Case
    {
        const char* name;
        const char* job;
        const char* said; ///< empty where the run keeps its answer
    };
    const Case cases[] = {
        {"PropaneAboveItsCriticalForcedLiquid",
         "components propane water\nmodel PR PR\nthreephase freewater\n"
         "stream 1 T 709.67 P 50 flows 5 0\nstream 2 T 709.67 P 50 flows 0 95\n"
         "unit 1 MIXE in 1 2 out 3 set 9=1\n",
         "outlet stream 3 is printed all liquid"},
        {"MethaneOverWaterForcedLiquid",
         "components methane water\nmodel PR PR\nthreephase freewater\n"
         "stream 1 T 559.67 P 500 flows 5 0\nstream 2 T 559.67 P 500 flows 0 95\n"
         "unit 1 MIXE in 1 2 out 3 set 9=1\n",
         "outlet stream 3 is printed all liquid"},
        {"SteamBelowItsSaturationForcedVapour",
         "components methane water\nmodel PR PR\nthreephase freewater\n"
         "stream 1 T 559.67 P 100 flows 60 0\nstream 2 T 859.67 P 100 flows 0 40\n"
         "unit 1 MIXE in 1 2 out 3 set 9=2\n",
         "outlet stream 3 is printed all vapour"},
        {"LiquidPropaneAndWaterForcedLiquid",
         "components propane water\nmodel PR PR\nthreephase freewater\n"
         "stream 1 T 559.67 P 500 flows 5 0\nstream 2 T 559.67 P 500 flows 0 95\n"
         "unit 1 MIXE in 1 2 out 3 set 9=1\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int exit = runProgram(c.job);
        if (!*c.said) {
            EXPECT_EQ(exit, 0) << log;
            EXPECT_NEAR(stream(3).total_flow, 100.0, 1e-3);
            EXPECT_LE(stream(3).vapor_fraction, 0.01f);
            continue;
        }
        EXPECT_EQ(exit, 1) << log;
        EXPECT_EQ(+unit(1).run_error, InvariantBroken) << log;
        EXPECT_TRUE(streamNotCalculated(stream(3))) << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
        EXPECT_NE(log.find("free-water flash of the whole outlet"), std::string::npos) << log;
    }
}

// A drum's isentropic mode letting 100 lbmol/h of methane down from 1000 to 100 psia books an
// expander's work as its duty: the run names it so, as it names a compression's.
TEST_F(JobRun, IsentropicDrumExpansionNamesItsDutyAsWork)
{
    EXPECT_EQ(runProgram("components methane\nmodel PR PR\nstream 1 T 560 P 1000 flows 100\n"
                         "unit 1 FLAS in 1 out 2 3 set 2=6 3=100\n"),
              0)
        << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find("lets its feed down from 1000 psia to outlet stream 2's 100 psia "
                           "reversibly: its duty (parameter 5, "),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("is that expansion's work, not heat."), std::string::npos) << summary;
    EXPECT_LT(unit(1).params[4], 0.0f) << log;
}

INSTANTIATE_TEST_SUITE_P(Units,
                         Said,
                         testing::ValuesIn(SaidCases),
                         [](const testing::TestParamInfo<SaidCase>& i) { return i.param.name; });

// ------------------------------------------------------------------------------------------
// The seeded generator: jobs of the stream units with legal and extreme inputs. Every run that
// exits 0 is judged by an outside reader's balances and gauges, written out here apart from
// the program's own judgement.

/// A generated job: its description and what its judged unit is.
struct GeneratedJob
{
    std::string text;
    std::string code;
    /// The unit whose answer is judged.
    short judged = 1;
    /// Files written into the test's home before tavjob reads the description, by name and
    /// text; "@HOME@" in the description stands for the home's path.
    std::vector<std::pair<std::string, std::string>> files = {};
    /// The description of a second job, SUB, written by tavjob beside the job before it.
    std::string subJob = {};
};

/// One of the ranges the generator draws from, its extremes included.
double draw(std::mt19937& rng, double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

/// Water, magnesium sulphate and its heptahydrate, Epsom salt [lb/lbmol]: the crystal binds one
/// MgSO4 and CrystalWater = 7 waters (the salts are the job's own components, SaltComponents).
constexpr double WaterMw = 18.01528, SaltMw = 120.366, CrystalWater = 7.0;
constexpr double CrystalMw = SaltMw + CrystalWater * WaterMw;
constexpr const char* SaltComponents =
    "usercomponent MgSO4 mw 120.366 tc 1500K pc 5MPa omega 0.5 vp 101 -20\n"
    "usercomponent MgSO4.7H2O mw 246.47296 tc 1500K pc 5MPa omega 0.5 vp 101 -20\n"
    "components water MgSO4 MgSO4.7H2O\nmodel SRK SRK\nsolids MgSO4.7H2O\n";

/// The unit types the generator builds jobs of.
const char* const GeneratedCodes[] = {
    "DIVI", "MIXE", "VALV", "HTXR", "PUMP", "COMP", "EXPN", "FLAS", "FIRE", "REAC", "GIBS", "CSEP",
    "LNGH", "PIPE", "SHOR", "LLVF", "KREA", "VESL", "CVAL", "PGEN", "CSBR", "SCDS", "CYCL", "BAGH",
    "ESPT", "SCRE", "CRSH", "FLTR", "CFUG", "HCYC", "VSCR", "TOWR", "EREA", "WASH", "DRYE", "CSED",
    "TPLS", "EXTR", "CRYS", "NODE", "PLMR", "SREF", "CONT", "LOOP", "CALC", "META", "ADD1", "AD99"};

/// The unit types the generator does not build, each with the reason.
const std::map<std::string, std::string> NotGenerated = {
    {"EXCL",
     "a spreadsheet unit's outlets come from a workbook's macros, which need the office "
     "suite: a seeded handful of drawn outlets runs with the office tests (WorkbookUnitRun)"},
    {"VBOP", "no outside script runs here: the unit fails by name, calculating nothing "
             "(ScriptUnit above)"},
    {"CAPE", "the CAPE-OPEN support here gives thermodynamic packages, no unit operation: the "
             "unit fails by name, calculating nothing (CapeOpenUnit above)"},
};

/// A user-added unit type (ADD1 to ADD9, AD10 to AD99) but ADD1 and AD99: the site's library
/// gives its equations through the entry of its slot, as for ADD1 and AD99, the only entries the
/// test library has; without an entry the unit keeps its outlets not calculated.
bool userAdded(const std::string& code)
{
    return code.size() == 4 && code.compare(0, 2, "AD") == 0 && std::isdigit(code[3]) != 0 &&
           code != "ADD1" && code != "AD99";
}

TEST(UnitInvariantTable, EveryUnitTypeIsGeneratedOrListedWithItsReason)
{
    const std::vector<tav::UnitInvariants>& table = tav::unitInvariantTable();
    for (std::size_t type = 1; type < table.size(); ++type) {
        const std::string& code = table[type].code;
        const bool generated = std::find(std::begin(GeneratedCodes), std::end(GeneratedCodes),
                                         code) != std::end(GeneratedCodes) ||
                               std::find(std::begin(tav::test::DynamicGeneratedCodes),
                                         std::end(tav::test::DynamicGeneratedCodes),
                                         code) != std::end(tav::test::DynamicGeneratedCodes);
        const bool listed = NotGenerated.count(code) != 0 || userAdded(code);
        EXPECT_TRUE(generated || listed) << code << " is neither generated nor listed";
        EXPECT_FALSE(generated && listed) << code << " is both generated and listed";
    }
}

/// The total flow [lbmol/h] the description gives stream 1.
double givenFlow(const std::string& text)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("stream 1 ", 0) != 0)
            continue;
        std::istringstream words(line.substr(line.find("flows") + 5));
        double total = 0;
        for (double f; words >> f;)
            total += f;
        return total;
    }
    return 0;
}

GeneratedJob generate(std::mt19937& rng, const std::vector<std::string>& only = {})
{
    const std::string code =
        only.empty()
            ? std::string(GeneratedCodes[std::uniform_int_distribution<int>(
                  0, int(std::size(GeneratedCodes)) - 1)(rng)])
            : only[std::size_t(std::uniform_int_distribution<int>(0, int(only.size()) - 1)(rng))];
    std::ostringstream d;
    d.precision(6);
    const double conversions[] = {0.0, 0.5, 1.0, 1.2, -0.1};
    const double ratios[] = {0.01, 0.5, 0.99, 1.0, 1.5, 10.0, 150.0};
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    if (code == "ADD1" || code == "AD99") {
        // A unit of the test library in the folder the settings name: add1 heats its inlet by
        // 10 R; ad99 writes its outlet as its parameters say (flows times 2, the first plus 3,
        // temperature plus 4, pressure times 5; 6 at 1 or 2 a value that is no number), which
        // draws outlets with flows, temperatures and pressures at and beyond their ends.
        GeneratedJob job;
        job.code = code;
        job.files = {
            {"registry/HKEY_CURRENT_USER.reg",
             "[Software\\Morvelle\\Tavrino\\TAVRINO 5\\User Added]\nFolders=s:" TAV_USRADD_TEST_DIR
             "\n\n"}};
        const double T = draw(rng, 300, 900);
        d << "components 2 3 4\nmodel 3 3\nstream 1 T " << T << " P " << draw(rng, 1, 1000)
          << " flows " << draw(rng, 0, 100) << " " << draw(rng, 0, 100) << " " << draw(rng, 0, 1)
          << "\nunit 1 " << code << " in 1 out 2";
        if (code == "AD99") {
            // One law at a time past its end (or none): flows scaled to nothing or below it, a
            // first flow taken below nothing, a temperature to 0 R or below, a pressure ratio
            // of 0 or below, values that are no number; the others legal, ratios above 100 too.
            const int extreme = pick(6);
            const auto one = [&](int law, std::initializer_list<double> legal,
                                 std::initializer_list<double> beyond) {
                const auto& from = extreme == law ? beyond : legal;
                return *(from.begin() + pick(int(from.size())));
            };
            d << " set 2=" << one(1, {1.0, 0.5, 2.0}, {0.0, 1e-9, -0.5})
              << " 3=" << one(2, {0.0, 5.0}, {-1e3}) << " 4=" << one(3, {0.0, 100.0}, {-T, -2000.0})
              << " 5=" << one(4, {1.0, 0.5, 150.0}, {0.0, -1.0})
              << " 6=" << one(5, {0.0}, {1.0, 2.0});
        }
        d << "\n";
        job.text = d.str();
        return job;
    }
    if (code == "CYCL" || code == "BAGH" || code == "ESPT" || code == "SCRE" || code == "CRSH" ||
        code == "FLTR" || code == "CFUG" || code == "HCYC" || code == "VSCR" || code == "CSED") {
        // Terephthalic acid carried by air (the gas separators) or by water (the slurry units),
        // in four size classes; dimensions and efficiencies at and beyond their ends.
        const bool gas = code == "CYCL" || code == "BAGH" || code == "ESPT" || code == "VSCR";
        d << "components nitrogen oxygen terephthalic_acid water\nmodel SRK SRK\n"
             "solids terephthalic_acid\nsizes 2 5 20 60\n";
        const double P = draw(rng, 14.7, 200);
        if (gas)
            d << "stream 1 T " << draw(rng, 500, 900) << " P " << P << " flows 79 21 "
              << draw(rng, 0, 2) << " 0\n";
        else
            d << "stream 1 T " << draw(rng, 500, 600) << " P " << P << " flows 0 0 "
              << draw(rng, 0, 5) << " " << draw(rng, 10, 1000) << "\n";
        d << "psd 1 terephthalic_acid 0.1 0.2 0.3 0.4\n";
        const double sizes[] = {0.0, 0.01, 2.0, 50.0};
        const double fractions[] = {0.0, 0.5, 0.9999, 1.0, 1.2};
        if (code == "CYCL")
            d << "unit 1 CYCL in 1 out 2 3 set 2=0 3=1 4=1 9=" << sizes[pick(4)]
              << " 10=" << 1 + pick(3) << "\n";
        else if (code == "BAGH")
            d << "unit 1 BAGH in 1 out 2 3 set 2=0 5=" << sizes[pick(4)] << "\n";
        else if (code == "ESPT")
            d << "unit 1 ESPT in 1 out 2 3 set 2=0 5=" << draw(rng, 0, 1e7) << " 6=10 7=10\n";
        else if (code == "SCRE")
            d << "unit 1 SCRE in 1 out 2 3 set 2=0 3=" << draw(rng, 0, 200) << " 4=0\n";
        else if (code == "CRSH")
            d << "unit 1 CRSH in 1 out 2 set 2=3 6=12.74 8=" << fractions[pick(5)] << " 9=1\n";
        else if (code == "FLTR")
            d << "unit 1 FLTR in 1 out 2 3 set 2=2 4=" << draw(rng, 0, 20)
              << " 8=" << fractions[pick(5)] << " 12=0.4\n";
        else if (code == "CSED")
            d << "unit 1 CSED in 1 out 2 3 set 3=" << sizes[pick(4)] << " 4=" << 6 * pick(2)
              << " 5=" << fractions[pick(5)] << " 6=" << draw(rng, 0, 1e5)
              << " 7=" << fractions[pick(5)] << "\n";
        else if (code == "HCYC")
            d << "unit 1 HCYC in 1 out 2 3 set 2=0 3=2 10=" << sizes[pick(4)] << " 11=" << pick(2)
              << " 17=" << fractions[pick(5)] << "\n";
        else if (code == "VSCR")
            d << "stream 2 T 540 P " << P << " flows 0 0 0 " << draw(rng, 0, 300)
              << "\nunit 1 VSCR in 1 2 out 3 4 set 2=0 4=" << sizes[pick(4)] << "\n";
        else
            d << "unit 1 CFUG in 1 out 2 3 set 2=0 9=1e10 12=" << fractions[pick(5)]
              << " 22=30 23=" << draw(rng, 1, 5000) << "\n";
        return {d.str(), code};
    }
    if (code == "TPLS") {
        // A crude tower as a deethaniser of 6 to 12 stages, its reflux ratio from far below its
        // minimum to far above it and its bottoms from none to more than its feed.
        const double reflux[] = {0.01, 0.5, 2.5, 20.0};
        const double bottoms[] = {0.0, 10.0, 70.0, 99.9, 100.0, 150.0};
        const int stages = 6 + pick(7);
        d << "components 2 3 4 6\nmodel 3 3\nstream 1 T " << draw(rng, 520, 620)
          << " P 410 flows 5 25 40 30\nunit 1 TPLS in 1 out 2 3\ncrude 1 column stages " << stages
          << " pressure 405 drop 5\ncrude 1 feed " << 2 + pick(stages - 2) << "\ncrude 1 condenser "
          << (pick(2) == 0 ? "partial" : "total") << " pressure 400 target 1 " << reflux[pick(4)]
          << "\ncrude 1 reboiler target 4 " << bottoms[pick(6)] << "\n";
        // A pumparound of a rate from a little to more liquid than the column holds, cooling
        // or heating.
        if (pick(2) == 0)
            d << "crude 1 pumparound draw 4 return 3 rate "
              << std::array<double, 3> {10.0, 40.0, 500.0}[std::size_t(pick(3))] << " duty "
              << std::array<double, 3> {-2e6, -2e5, 1e5}[std::size_t(pick(3))] << "\n";
        return {d.str(), code};
    }
    if (code == "EXTR") {
        // Ethanol taken from water by butyl acetate (NRTL): solvent from a trace to twice the
        // feed, some of it miscible water, on 2 to 8 stages, the column at or above the feeds'
        // pressure, the feed liquid or boiled (240 F at 1 atm).
        const double solvent[] = {0.01, 5.0, 40.0, 200.0};
        const int stages = 2 + pick(7);
        // The feeds at 1 atm or 100 psia, the column at, below or (judged) above them.
        const double Pf = pick(2) == 0 ? 14.7 : 100.0;
        d << "components 62 134 204\nmodel 10 3\nstream 1 T "
          << (pick(4) == 0 ? 700.0 : draw(rng, 520, 560)) << " P " << Pf << " flows "
          << draw(rng, 50, 100) << " " << draw(rng, 0, 20) << " 0\nstream 2 T "
          << draw(rng, 520, 560) << " P " << Pf << " flows "
          << (pick(2) == 0 ? 0.0 : draw(rng, 0, 40)) << " 0 " << solvent[pick(4)]
          << "\nunit 1 EXTR in 1 2 out 3 4 set 2=" << stages << " 3=1 4=" << stages
          << " 8=" << std::array<double, 3> {14.7, Pf, 100.0}[std::size_t(pick(3))] << " 9=0\n";
        return {d.str(), code};
    }
    if (code == "CRYS") {
        // Magnesium sulphate crystallised from water as its heptahydrate at a
        // temperature (type 0) or given its duty (type 1), its solubility a single value from
        // none to more than the whole liquor, its heat of crystallisation none, given off or
        // taken (Btu/lbmol).
        const double solubility[] = {0.0, 0.0225, 0.2, 0.9999, 1.0, 1.5};
        const double heat[] = {0.0, -6000.0, 3000.0};
        const int type = pick(2);
        d.precision(10);
        d << SaltComponents << "sizes 50 100 200\nstream 1 T " << draw(rng, 520, 660)
          << " P 14.696 flows " << draw(rng, 1, 200) << " " << draw(rng, 0, 10) << " "
          << draw(rng, 0, 2)
          << "\npsd 1 MgSO4.7H2O 0.2 0.5 0.3\nunit 1 CRYS in 1 out 2 3 set 2=" << type
          << (type == 0 ? " 3=" + std::to_string(draw(rng, 450, 700))
                        : " 3=600 4=" + std::to_string(draw(rng, -1e6, 1e6)))
          << " 7=0 11=-1 12=2 13=-" << CrystalWater << " 14=1 15=1 16=3 21=500 26=";
        const int drawn = pick(6);
        d << solubility[drawn] << " 9=" << heat[drawn % 3] << "\n";
        return {d.str(), code};
    }
    if (code == "NODE" && pick(2) == 0) {
        // A junction of two feeds at a node held below, between or above their pressures.
        const double Pa = draw(rng, 20, 500), Pb = draw(rng, 20, 500);
        const double Pn = std::array<double, 3> {0.5 * std::min(Pa, Pb), 0.5 * (Pa + Pb),
                                                 1.2 * std::max(Pa, Pb)}[std::size_t(pick(3))];
        d << "components propane n-pentane\nmodel 3 3\nstream 1 T " << draw(rng, 500, 800) << " P "
          << Pa << " flows " << draw(rng, 1, 100) << " " << draw(rng, 0, 10) << "\nstream 2 T "
          << draw(rng, 450, 700) << " P " << Pb << " flows " << draw(rng, 0, 10) << " "
          << draw(rng, 1, 100) << "\nunit 1 NODE in 1 2 out 3 set 2=1 3=" << Pn
          << " 25=5 26=5 51=4\n";
        return {d.str(), code};
    }
    if (code == "NODE") {
        // Water through a control valve, a free pressure node (unit 2), a second valve and a
        // node held at its pressure, the valves of any size and opening, the held pressure
        // below or above the feed's.
        const double P1 = draw(rng, 20, 500);
        d << "components 62\nmodel 3 3\nstream 1 T " << draw(rng, 500, 600) << " P " << P1
          << " flows 100\nunit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=" << draw(rng, 0.1, 50)
          << " 4=1 11=" << draw(rng, 1, 100) << " 20=1\nunit 2 NODE in 2 out 3 set 25=3 51=3\n"
          << "unit 3 CVAL in 3 out 4 set 3=10 5=0.98 2=" << draw(rng, 0.1, 50)
          << " 4=1 11=" << draw(rng, 1, 100) << " 20=1\nunit 4 NODE in 4 out 5 set 2=1 3="
          << P1 * std::array<double, 4> {0.05, 0.5, 0.99, 1.5}[std::size_t(pick(4))]
          << " 25=3 51=4\n";
        GeneratedJob job {d.str(), code};
        job.judged = 2;
        return job;
    }
    if (code == "SREF") {
        // A stream reference copying its inlet into another feed (stream 3) that a mixer
        // takes, by every value (mode 1) or by its flows reflashed at the target's state
        // (mode 2), scaled by a factor at and beyond its ends.
        const double factors[] = {0.0, 0.5, 1.0, 2.0, -1.0, 1e6};
        d << "components 2 3 4 62\nmodel 3 3\nstream 1 T " << draw(rng, 500, 700) << " P "
          << draw(rng, 15, 500) << " flows " << draw(rng, 1, 100) << " " << draw(rng, 0, 50)
          << " 0 " << draw(rng, 0, 5) << "\nstream 3 T " << draw(rng, 500, 700) << " P "
          << draw(rng, 15, 500)
          << " flows 10 0 0 0\nunit 1 SREF in 1 out 2 set 2=1 3=1 4=3 5=" << 1 + pick(2)
          << " 9=" << factors[pick(6)] << "\nunit 2 MIXE in 3 out 4\n";
        return {d.str(), code};
    }
    if (code == "CONT") {
        // A feedback controller (unit 2) adjusting a heater's duty (unit 1) until the heater's
        // outlet reaches a temperature from below its feed's to far above its boiling, with or
        // without limits on the duty, in few or many iterations.
        d << "components 62\nmodel 3 3\nstream 1 T 80F P 1atm flows " << draw(rng, 1, 200)
          << "\nunit 1 HTXR in 1 out 2 set 9=" << draw(rng, -1e5, 1e5)
          << "\nunit 2 CONT in 2 out 3 set 2=2 3=9 4=1 8=1 10=0 11=2 17=" << draw(rng, 480, 900)
          << " 24=0.0001 25=" << std::array<int, 3> {2, 20, 60}[std::size_t(pick(3))];
        if (pick(2) == 0)
            d << " 5=" << draw(rng, 1, 1e5) << " 6=" << draw(rng, 1e5, 1e7);
        d << "\n";
        GeneratedJob job {d.str(), code};
        job.judged = 2;
        return job;
    }
    if (code == "LOOP") {
        // A loop unit (unit 4) converging a recycle of a drum's liquid by its own tolerance
        // and limit, the recycled share from none to all of it.
        const double recycled[] = {0.0, 0.5, 0.7, 0.99, 1.0};
        const double r = recycled[pick(5)];
        d << "components 2 3 4 6\nmodel 3 3\nstream 1 T 250K P 30bar flows 40 30 20 10\n"
             "unit 1 MIXE in 1 6 out 2\nunit 2 FLAS in 2 out 3 4 set 2=2 3="
          << draw(rng, 380, 520) << " 4=300\nunit 3 DIVI in 4 out 5 6 set 2=0 3=" << 1.0 - r
          << " 4=" << r << "\nstream 7 T 250K P 30bar flows 1 1 1 1\n"
          << "unit 4 LOOP in 7 out 8 set 12=1 13=4 14=2 15=3 2="
          << std::array<double, 3> {1e-7, 1e-4, 0.05}[std::size_t(pick(3))]
          << " 11=" << std::array<int, 3> {1, 3, 300}[std::size_t(pick(3))] << "\n";
        GeneratedJob job {d.str(), code};
        job.judged = 4;
        return job;
    }
    if (code == "META") {
        // A sub-flowsheet taking its feed through a heater of the other job, SUB, of a duty of
        // either sign up to far beyond its feed's heat, and bringing the heater's outlet (its
        // stream 2) or a stream it does not have (3) back; the other job of the same component
        // or of one more.
        const double duty = std::array<double, 5> {-1e7, -1e5, 0.0, 1e5, 1e7}[std::size_t(pick(5))];
        GeneratedJob job;
        job.code = code;
        job.subJob = std::string("components ") + (pick(3) == 0 ? "2 62" : "62") +
                     "\nmodel 3 3\nstream 1 T 60F P 1atm flows 1\nunit 1 HTXR in 1 out 2 set 9=" +
                     std::to_string(duty * draw(rng, 0.1, 1.0)) + "\n";
        job.files = {{"link.txt", "@HOME@/jobs/SUB/SUB.vqx\n0\n\n\n1\n1 1\n1\n" +
                                      std::to_string(pick(4) == 0 ? 3 : 2) + " 2\n"}};
        d << "components 62\nmodel 3 3\nstream 1 T " << draw(rng, 500, 700) << " P "
          << draw(rng, 15, 500) << " flows " << draw(rng, 1, 200)
          << "\nunit 1 META in 1 out 2\nunitfile 1 META link.txt\n";
        job.text = d.str();
        return job;
    }
    if (code == "CALC") {
        // A calculator (unit 1) writing the duty of the heater it feeds (unit 2) from a
        // stream's temperature: (T - 500) times a factor of either sign.
        const double factors[] = {-1e4, -100.0, 0.0, 1000.0, 1e5};
        GeneratedJob job;
        job.code = code;
        job.files = {{"calc.txt", "Tavrino_Link calc {\nfloat t;\nfloat p[251];\n"
                                  "t = VQ_Get_Value(2, 3, 1, 0);\n"
                                  "VQ_Get_Equip_Parameters(2, p);\np[9] = (t - 500) * " +
                                      std::to_string(factors[pick(5)]) +
                                      ";\nVQ_Put_Equip_Parameters(2, p);\n}\n"}};
        d << "components 2 3 4 62\nmodel 3 3\nstream 1 T " << draw(rng, 500, 700) << " P "
          << draw(rng, 15, 500) << " flows " << draw(rng, 1, 100) << " " << draw(rng, 0, 50)
          << " 0 0\nstream 3 T " << draw(rng, 450, 800)
          << " P 100 flows 1 2 3 0\nunit 1 CALC in 3 out 4\nunit 2 HTXR in 1 out 2 set 9=1\n"
             "calculator 1 \"@HOME@/calc.txt\"\n";
        job.text = d.str();
        return job;
    }
    if (code == "DRYE") {
        // Air with a little water drying a wet solid to a final moisture and an outlet gas
        // moisture at and beyond their ends, with heat of either sign and a pressure drop of
        // either sign.
        const double ends[] = {0.0, 0.02, 0.05, 0.2, 1.0, -0.1};
        d << "components nitrogen oxygen terephthalic_acid water\nmodel SRK SRK\n"
             "solids terephthalic_acid\nsizes 10 50 200\nstream 1 T "
          << draw(rng, 540, 1000) << " P 14.696 flows 79 21 0 " << draw(rng, 0, 5)
          << "\nstream 4 T 540 P 14.696 flows 0 0 " << draw(rng, 1, 20) << " " << draw(rng, 0, 40)
          << "\npsd 4 terephthalic_acid 0.3 0.4 0.3\nunit 1 DRYE in 1 4 out 2 3 "
          << "set 2=" << pick(2) << " 3=" << ends[pick(6)] << " 4=" << ends[pick(6)]
          << (pick(2) == 0 ? "" : " 6=" + std::to_string(draw(rng, -1e5, 1e5)))
          << (pick(2) == 0 ? "" : " 7=" + std::to_string(draw(rng, -5, 5))) << "\n";
        return {d.str(), code};
    }
    if (code == "WASH") {
        // A cake of terephthalic acid in water with adipic acid washed by water: adiabatic (0),
        // at a temperature (1) or with a duty (2); cake liquid, efficiency and solids lost at
        // and beyond their ends, to an outlet pressure below or above the feeds'.
        const double ends[] = {0.0, 0.6, 1.0, 1.2, -0.1};
        const int mode = pick(3);
        d << "components water adipic_acid terephthalic_acid\nmodel SRK SRK\n"
             "solids terephthalic_acid\nsizes 50 100 200\nstream 1 T 540 P 50 flows "
          << draw(rng, 1, 200) << " " << draw(rng, 0, 2) << " " << draw(rng, 0, 2)
          << "\npsd 1 terephthalic_acid 0.2 0.5 0.3\nstream 4 T " << draw(rng, 500, 600)
          << " P 50 flows " << draw(rng, 0, 100)
          << " 0 0\nunit 1 WASH in 1 4 out 2 3 set 2=" << mode
          << " 3=" << std::array<double, 4> {0.0, 0.5, 50.0, -1.0}[std::size_t(pick(4))]
          << " 4=" << ends[pick(5)] << " 5=" << 50.0 * ratios[pick(7)];
        if (mode == 1)
            d << " 7=" << draw(rng, 450, 700);
        if (mode == 2)
            d << " 8=" << draw(rng, -1e5, 1e5);
        d << " 9=" << ends[pick(5)] << "\n";
        return {d.str(), code};
    }
    if (code == "EREA") {
        // The built-in water-gas shift (source 1), with methanation (2), adiabatic (1),
        // isothermal at any temperature (2) or with a duty of either sign (3): inside and outside
        // the range of its constants.
        const int mode = 1 + pick(3);
        d << "components CO H2O CO2 H2 CH4\nmodel SRK SRK\nstream 1 T " << draw(rng, 900, 1800)
          << " P " << draw(rng, 15, 500) << " flows " << draw(rng, 0, 20) << " " << draw(rng, 0, 20)
          << " " << draw(rng, 0, 5) << " " << draw(rng, 0, 5)
          << " 0\nunit 1 EREA in 1 out 2 set 2=" << mode << " 3=" << 1 + pick(2)
          << " 5=" << draw(rng, 300, 3000) << " 6=" << (mode == 3 ? draw(rng, -1e6, 1e6) : 0.0)
          << " 8=2\n";
        return {d.str(), code};
    }
    if (code == "TOWR") {
        // A deethaniser of 6 to 20 stages fed midway, its reflux ratio from far below its
        // minimum to far above it, a bottoms flow from none to more than its feed, a total or
        // partial condenser, its top at, below or far above the feed's 410 psia, and now and
        // then a liquid or vapour side draw of a trace to more than the stage passes, through
        // a third outlet.
        // Now and then on 40 to 80 stages, and its feed, bottoms and draw a thousandth or ten
        // thousand times as large.
        const double reflux[] = {0.01, 0.5, 2.5, 20.0};
        const double bottoms[] = {0.0, 10.0, 70.0, 99.9, 100.0, 150.0};
        const double top[] = {400.0, 400.0, 400.0, 150.0, 835.5};
        const int stages = pick(4) == 0 ? 40 + pick(41) : 6 + pick(15);
        const double f = std::array<double, 4> {1.0, 1.0, 1e-3, 1e4}[std::size_t(pick(4))];
        const bool side = pick(6) == 0;
        d << "components 2 3 4 6\nmodel 3 3\nstream 1 T " << draw(rng, 520, 620) << " P 410 "
          << "flows " << 5 * f << " " << 25 * f << " " << 40 * f << " " << 30 * f
          << "\nunit 1 TOWR in 1 out 2 3" << (side ? " 4" : "") << " set 2=" << stages
          << " 3=" << (stages + 1) / 2 << " 12=" << top[pick(5)] << " 13=5 14=5 15=" << pick(2)
          << " 16=1 17=" << reflux[pick(4)] << " 21=4 22=" << bottoms[pick(6)] * f;
        if (side)
            d << " 8=" << 2 + pick(std::max(1, stages - 2)) << " 28=" << (pick(2) == 0 ? -2 : 2)
              << " 32=" << std::array<double, 3> {0.5, 10.0, 150.0}[std::size_t(pick(3))] * f;
        // Now and then the bottoms pumped to a pressure of its own, below or above the feed's.
        if (pick(5) == 0)
            d << " 105=" << std::array<double, 3> {300.0, 450.0, 900.0}[std::size_t(pick(3))];
        d << "\n";
        return {d.str(), code};
    }
    if (code == "SCDS") {
        // An absorber: n-decane over propane gas, on a column pressure below or above its feeds'.
        const double P = draw(rng, 20, 400);
        d << "components propane n-decane\nmodel 3 3\nstream 1 T " << draw(rng, 500, 700) << " P "
          << P << " flows " << draw(rng, 0, 5) << " " << draw(rng, 1, 100) << "\nstream 2 T "
          << draw(rng, 500, 800) << " P " << P << " flows " << draw(rng, 1, 100) << " "
          << draw(rng, 0, 2) << "\nunit 1 SCDS in 1 2 out 3 4 set 2=" << 2 + pick(6)
          << " 3=1 4=" << 2 + pick(6) << " 10=0 13=0 24=0 25=0 34=" << P * ratios[pick(7)];
        // Now and then on rate-based stages: packing or trays, their correlations, flooding
        // method, passes, spacing and weir from their lists and documented defaults to beyond
        // them.
        if (pick(3) == 0)
            d << " 56=1 64=" << std::array<double, 3> {0.5, 4.0, 20.0}[std::size_t(pick(3))]
              << " 151=" << std::array<double, 3> {1.0, 16.0, 300.0}[std::size_t(pick(3))]
              << " 153=" << std::array<int, 4> {0, 0, 3, 7}[std::size_t(pick(4))]
              << " 154=25 155=190 159=0.74";
        else if (pick(2) == 0)
            d << " 56=2 64=" << std::array<double, 3> {1.0, 5.0, 20.0}[std::size_t(pick(3))]
              << " 61=" << std::array<int, 3> {0, 1, 3}[std::size_t(pick(3))]
              << " 65=" << std::array<double, 3> {0.0, 2.0, 3.0}[std::size_t(pick(3))]
              << " 162=" << std::array<int, 4> {0, 1, 2, 5}[std::size_t(pick(4))]
              << " 163=" << pick(3)
              << " 173=" << std::array<double, 3> {1.0, 2.0, 30.0}[std::size_t(pick(3))]
              << " 179=1";
        d << "\n";
        return {d.str(), code};
    }
    if (code == "REAC" || code == "GIBS") {
        // Methane burnt in air that holds too little or too much oxygen (CombustionAtoms). The
        // draws of the sample's other units stay as they were: what this draws beyond them
        // comes from a generator of its own, seeded by them: up to 1e5 lbmol/h of nitrogen,
        // water and carbon dioxide in the feed (a reverse conversion has products to turn
        // back), pressures at which water condenses; the stoichiometry balanced, or not (2 CH4
        // + 2 O2 -> CO2 + 2 H2O); every thermal mode, a duty of either sign given or left in a
        // mode that adds none.
        const double T = draw(rng, 500, 900), P = draw(rng, 15, 300), O2 = draw(rng, 0.2, 4),
                     N2 = draw(rng, 0, 8);
        const double x = conversions[std::uniform_int_distribution<int>(0, 4)(rng)];
        const int key = std::uniform_int_distribution<int>(1, 2)(rng);
        const int mode = std::uniform_int_distribution<int>(1, 2)(rng);
        std::mt19937 more(unsigned(T * 1e6));
        const auto pickMore = [&](int k) {
            return std::uniform_int_distribution<int>(0, k - 1)(more);
        };
        const double inerts[] = {1.0, 1.0, 1e3, 1e5};
        const double products = pickMore(2) == 0 ? 0.0 : draw(more, 0, 5);
        // From a third generator: a key that takes no part (the nitrogen, coefficient 0); a
        // Gibbs reactor held at up to 4000 R with nitric oxide among its components, past the
        // range of its heat-capacity polynomial (1800 R).
        std::mt19937 hot(unsigned(P * 1e6));
        const bool inertKey = code == "REAC" && std::uniform_int_distribution<int>(0, 5)(hot) == 0;
        const bool nitricOxide =
            code == "GIBS" && std::uniform_int_distribution<int>(0, 2)(hot) == 0;
        d << "components CH4 O2 CO2 H2O N2" << (nitricOxide ? " NO" : "")
          << "\nmodel SRK SRK\nstream 1 T " << T << " P " << (pickMore(3) == 0 ? 5.0 * P : P)
          << " flows 1 " << O2 << " " << products << " " << products << " "
          << N2 * inerts[pickMore(4)] << (nitricOxide ? " 0" : "") << "\n";
        // From a fourth: a key that is a product (the CO2, coefficient +1), a conversion too
        // small for the outlet's flows to show an unbalanced stoichiometry, a given heat of
        // reaction on the liquid basis (parameter 11) or the gas basis, near the heats of
        // formation (-345,000 Btu/lbmol of methane) or far from them.
        std::mt19937 fourth(unsigned(O2 * 1e6));
        const auto pickFourth = [&](int k) {
            return std::uniform_int_distribution<int>(0, k - 1)(fourth);
        };
        const bool productKey = code == "REAC" && pickFourth(6) == 0;
        const bool tiny = pickFourth(6) == 0;
        const int heat = pickFourth(6);
        const std::string given = heat == 0   ? " 7=-345000"
                                  : heat == 1 ? " 7=-345000 11=1"
                                  : heat == 2 ? " 7=-150000 11=1"
                                              : "";
        if (code == "REAC")
            d << "unit 1 REAC in 1 out 2 set 2=" << (pickMore(2) == 0 ? mode : pickMore(4))
              << " 4=" << draw(more, -1e5, 1e5) << " 5="
              << (productKey ? 3
                  : inertKey ? 5
                             : key)
              << " 6="
              << (pickMore(3) == 0 ? -1.0
                  : tiny           ? 1e-5
                                   : x)
              << given
              << (pickMore(4) == 0 ? " 50=-2 51=-2 52=1 53=2\n" : " 50=-1 51=-2 52=1 53=2\n");
        else if (nitricOxide)
            d << "unit 1 GIBS in 1 out 2 set 2=2 3=1 4="
              << std::array<double, 3> {1800.0, 2500.0, 4000.0}[std::size_t(
                     std::uniform_int_distribution<int>(0, 2)(hot))]
              << "\n";
        else
            d << "unit 1 GIBS in 1 out 2 set 2=" << mode << "\n";
        return {d.str(), code};
    }
    if (code == "KREA") {
        // n-Pentane to isopentane in n-heptane, a stirred tank (3=0) of any volume with rate
        // constants up to 1e30 1/h and as few as one Newton iteration (15=1), or a tube (2=2);
        // beyond the sample's draws (from a generator of its own): reacting in the liquid or the
        // vapour, isothermal, adiabatic or given a duty of either sign, at temperatures that
        // give one phase or two, the heptane up to 1e5 lbmol/h.
        const double rates[] = {1.5, 1000.0, 1e30};
        const double pentane = draw(rng, 0.5, 20);
        const int tank = std::uniform_int_distribution<int>(1, 2)(rng);
        const double volume = draw(rng, 1, 500);
        const bool once = std::uniform_int_distribution<int>(0, 1)(rng) == 0;
        const double rate = rates[std::uniform_int_distribution<int>(0, 2)(rng)];
        std::mt19937 more(unsigned(pentane * 1e6));
        const auto pickMore = [&](int k) {
            return std::uniform_int_distribution<int>(0, k - 1)(more);
        };
        const double heptane[] = {100.0, 100.0, 1e3, 1e5};
        // From a generator of its own: now and then a stoichiometry that makes two isopentanes
        // of one pentane (atoms made), beside up to 1e5 lbmol/h of heptane.
        std::mt19937 fifth(unsigned(volume * 1e6));
        const bool atomsMade = std::uniform_int_distribution<int>(0, 4)(fifth) == 0;
        const bool wider = pickMore(2) == 0;
        const int mode = wider ? 1 + pickMore(3) : 1;
        d << "components 58 34 35 125 124 129\nmodel SRK SRK\nstream 1 T "
          << (wider ? draw(more, 500, 760) : 536.67) << " P "
          << (wider ? draw(more, 15, 100) : 100.0) << " flows "
          << (wider ? heptane[pickMore(4)] : 100.0) << " " << pentane
          << " 0 0 0 0\nunit 1 KREA in 1 out 2 set 2=" << tank << " 3=" << (wider ? pickMore(2) : 0)
          << " 4=" << mode << " 9=" << volume
          << (mode == 3 ? " 8=" + std::to_string(draw(more, -1e5, 1e5)) : std::string())
          << (once ? " 15=1" : "") << "\nreaction 1 A " << rate
          << " E 0 nu 2=-1 3=" << (atomsMade ? 2 : 1) << "\n";
        return {d.str(), code};
    }
    // Methane, ethane, propane (2, 3, 4) and water (62): gas, liquid or wet feeds.
    const bool liquid = std::uniform_int_distribution<int>(0, 2)(rng) == 0;
    const double T1 = liquid ? draw(rng, 500.0, 560.0) : draw(rng, 450.0, 900.0);
    const double P1 = draw(rng, 15.0, 1000.0);
    d << "components 2 3 4 62\nmodel 3 3\n";
    if (liquid)
        d << "stream 1 T " << T1 << " P " << P1 << " flows 0 0 1 " << draw(rng, 10, 200) << "\n";
    else
        d << "stream 1 T " << T1 << " P " << P1 << " flows " << draw(rng, 1, 100) << " "
          << draw(rng, 0, 50) << " " << draw(rng, 0, 20) << " " << draw(rng, 0, 5) << "\n";
    // Pressure ratios below 1 and above 100, fractions at and beyond their ends.
    const double ratio = ratios[std::uniform_int_distribution<int>(0, 6)(rng)];
    const double Pout = std::min(P1 * ratio, 5000.0);
    const double fractions[] = {0.0, 0.3, 1.0, 1.2, -0.2};
    const double f = fractions[std::uniform_int_distribution<int>(0, 4)(rng)];
    if (code == "DIVI") {
        // Fractions, or mole (mode 1) and mass (mode 3) flows of outlet 1 up to twice the feed,
        // or flows in a unit of its own (mode 4: lbmol, kmol, lb or kg per hour), or the inlet
        // rebuilt from outlets that were never given (mode 2).
        const int mode = std::array<int, 5> {0, 1, 3, 4, 2}[std::size_t(pick(5))];
        const int flowUnit = std::array<int, 4> {0, 1, 3, 4}[std::size_t(pick(4))];
        // Outlet 1's flow in the unit asked, about as much as the feed or up to twice it.
        const double perLbmol[] = {1.0, 1.0 / 2.20462, 20.0, 20.0 / 2.20462};
        const bool massFlow = mode == 3 || (mode == 4 && flowUnit >= 3);
        if (mode == 0 || mode == 2)
            d << "unit 1 DIVI in 1 out 2 3 set 2=" << mode << " 3=" << f << "\n";
        else
            d << "unit 1 DIVI in 1 out 2 3 set 2=" << mode << " 3="
              << draw(rng, 0, 2) * givenFlow(d.str()) *
                     (mode == 4  ? perLbmol[flowUnit]
                      : massFlow ? 20.0
                                 : 1.0)
              << (mode == 4 ? " 16=" + std::to_string(flowUnit) : std::string()) << "\n";
    } else if (code == "MIXE") {
        // Each thermal mode (two-phase, forced liquid, forced vapour), at the lowest feed's
        // pressure or one given below, between or above the feeds'.
        d << "stream 2 T " << draw(rng, 450, 900) << " P " << draw(rng, 15, 1000)
          << " flows 10 5 1 0\nunit 1 MIXE in 1 2 out 3 set 2=" << (pick(3) == 0 ? 0.0 : Pout)
          << " 9=" << pick(3) << "\n";
    } else if (code == "VALV") {
        // An outlet pressure, or a drop from none to beyond the inlet's pressure.
        if (std::uniform_int_distribution<int>(0, 1)(rng) == 0)
            d << "unit 1 VALV in 1 out 2 set 2=" << Pout << (pick(5) == 0 ? " 6=1" : "") << "\n";
        else
            d << "unit 1 VALV in 1 out 2 set 5="
              << (pick(4) == 0 ? P1 * draw(rng, 1.0, 1.5) : P1 * (1.0 - ratio)) << "\n";
    } else if (code == "HTXR") {
        // A second stream colder or hotter, and outlet conditions, duties and approaches that
        // cross the other inlet.
        const double T2 = draw(rng, 450.0, 900.0);
        d << "stream 2 T " << T2 << " P " << draw(rng, 15, 500) << " flows 0 0 0 "
          << draw(rng, 10, 200) << "\n";
        switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
        case 4:
            // Rated by a coefficient and an area from small to far beyond what the streams
            // can exchange, in one or two shells of one or two tube passes.
            d << "unit 1 HTXR in 1 2 out 3 4 set 15=" << draw(rng, 5, 200)
              << " 16=" << std::array<double, 4> {10.0, 300.0, 5000.0, 1e5}[std::size_t(pick(4))]
              << " 17=" << 1 + pick(2) << " 19=" << 1 + pick(2) << "\n";
            break;
        case 5:
            // An outlet temperature in co-current flow, or with a pressure drop of either sign.
            d << "unit 1 HTXR in 1 2 out 3 4 set 4=" << draw(rng, 400, 950)
              << (pick(2) == 0 ? " 64=2" : " 2=" + std::to_string(draw(rng, -50, 50))) << "\n";
            break;
        case 0:
            d << "unit 1 HTXR in 1 2 out 3 4 set 4=" << draw(rng, 400, 950) << "\n";
            break;
        case 1:
            d << "unit 1 HTXR in 1 2 out 3 4 set 5=" << draw(rng, 400, 950) << "\n";
            break;
        case 2:
            d << "unit 1 HTXR in 1 2 out 3 4 set 9=" << draw(rng, -1e6, 1e6) << "\n";
            break;
        default:
            d << "unit 1 HTXR in 1 2 out 3 4 set 8=" << draw(rng, 0.5, 60) << "\n";
        }
    } else if (code == "PUMP") {
        d << "unit 1 PUMP in 1 out 2 set 2=" << Pout << " 4=" << draw(rng, 0.3, 1.0) << "\n";
    } else if (code == "COMP") {
        if (std::uniform_int_distribution<int>(0, 1)(rng) == 0)
            d << "unit 1 COMP in 1 out 2 set 2=0 3=" << Pout << " 4=1 5=" << draw(rng, 0.3, 1.0)
              << "\n";
        else
            d << "unit 1 COMP in 1 out 2 set 2=2 4=1 5=0.75 12=" << ratio << "\n";
    } else if (code == "EXPN") {
        d << "unit 1 EXPN in 1 out 2 set 2=0 3=" << Pout << " 4=1 5=" << draw(rng, 0.3, 1.0)
          << "\n";
    } else if (code == "FLAS") {
        // Every mode, its set values at the ends of their ranges: vapour fractions 0, 1 and
        // between, temperatures from cryogenic to hot, pressures below and far above the feed's,
        // duties of either sign.
        const int mode = pick(10);
        const double vf = std::array<double, 3> {0.0, 0.5, 1.0}[std::size_t(pick(3))];
        const double T = draw(rng, 300, 1000), duty = draw(rng, -1e6, 1e6);
        const std::array<std::string, 10> sets = {
            "",
            "3=" + std::to_string(vf) + " 4=" + std::to_string(Pout),
            "3=" + std::to_string(T) + " 4=" + std::to_string(Pout),
            "3=" + std::to_string(T) + " 4=" + std::to_string(duty),
            "3=" + std::to_string(vf) + " 4=" + std::to_string(T),
            "3=" + std::to_string(Pout) + " 4=" + std::to_string(duty),
            "3=" + std::to_string(Pout),
            "3=" + std::to_string(T),
            "3=" + std::to_string(Pout),
            "3=" + std::to_string(T)};
        d << "unit 1 FLAS in 1 out 2 3 set 2=" << mode << " " << sets[std::size_t(mode)] << "\n";
    } else if (code == "FIRE") {
        // A fired heater asked for an outlet colder or hotter than its inlet, with or without
        // a maximum duty that may bind.
        d << "unit 1 FIRE in 1 out 2 set 4=" << draw(rng, 300, 1500);
        if (pick(2) == 0)
            d << " 2=" << draw(rng, 1e3, 1e6);
        d << "\n";
    } else if (code == "CSEP") {
        // Split fractions of each component at and beyond their ends.
        d << "unit 1 CSEP in 1 out 2 3 set 2=" << Pout << " 7=0 50=" << f << " 51=" << f
          << " 52=" << f << " 53=" << f << "\n";
    } else if (code == "LNGH") {
        // Two streams, the second to an outlet temperature that may cross the first's inlet, the
        // first left free; or three or four, the water among them boiling or condensing
        // across the others (its saturation within their span), each but the first to an
        // outlet temperature or a vapour fraction of 0 or 1.
        const int n = pick(3) == 0 ? 2 : 3 + pick(2);
        std::string in = "1", out, set = "3=0";
        for (int k = 2; k <= n; ++k) {
            d << "stream " << k << " T " << draw(rng, 450, 900) << " P " << draw(rng, 15, 500)
              << (k == 3 ? " flows 0 0 0 " + std::to_string(draw(rng, 1, 20)) : " flows 20 5 1 0")
              << "\n";
            in += " " + std::to_string(k);
            if (k == 3 && pick(2) == 0)
                set += " " + std::to_string(3 * k) + "=2 " + std::to_string(3 * k + 1) + "=" +
                       std::to_string(pick(2));
            else
                set += " " + std::to_string(3 * k) + "=1 " + std::to_string(3 * k + 1) + "=" +
                       std::to_string(draw(rng, 400, 950));
        }
        for (int k = 1; k <= n; ++k)
            out += (k == 1 ? "" : " ") + std::to_string(n + k);
        d << "unit 1 LNGH in " << in << " out " << out << " set " << set << "\n";
    } else if (code == "PIPE") {
        // Adiabatic, isothermal or exchanging heat with surroundings colder or hotter than the
        // feed, through a coefficient from next to nothing to one that brings the outlet to the
        // surroundings' temperature, in one segment or several.
        // Level, or climbing or falling up to its whole length: the fluid pays or gains its
        // potential energy, which the second law takes as work.
        const double length = draw(rng, 10, 50000);
        d << "unit 1 PIPE in 1 out 2 set 2=2 3=" << draw(rng, 0.5, 12) << " 5=" << length;
        if (pick(2) == 0)
            d << " 7="
              << length * std::array<double, 4> {-1.0, -0.3, 0.3, 1.0}[std::size_t(pick(4))];
        const int thermal = pick(3);
        if (thermal == 1)
            d << " 23=1";
        if (thermal >= 1 && pick(2) == 0)
            d << " 44=" << draw(rng, 0.01, 50) << " 45=" << draw(rng, 300, 900)
              << " 106=" << std::array<int, 3> {1, 4, 20}[std::size_t(pick(3))];
        // Or the inlet pressure found for an outlet pressure given, from a tenth of the feed's
        // to above it.
        // Or sized by a design option: typical, at an allowed drop per 100 ft from a hundredth
        // of a psi to 100, two-phase vertical, or at a largest velocity from 1 to 300 ft/s.
        if (pick(4) == 0)
            d << " 9=4 22="
              << P1 * std::array<double, 4> {0.1, 0.9, 0.999, 1.2}[std::size_t(pick(4))];
        else if (pick(3) == 0) {
            const int option = std::array<int, 4> {1, 2, 3, 6}[std::size_t(pick(4))];
            const double value = std::array<double, 3> {0.01, 1.0, 100.0}[std::size_t(pick(3))];
            d << " 9=" << option;
            if (option == 2)
                d << " 10=" << value;
            if (option == 6)
                d << " 150=" << 3.0 * value;
            if (pick(2) == 0)
                d << " 4=40";
        }
        d << "\n";
    } else if (code == "SHOR") {
        // Key recoveries at and beyond their ends, or ethane from propane (with a trace of
        // methane and butane, no water) to recoveries a column gives, at a reflux ratio from
        // far below its minimum to far above it, given or as a multiple of the minimum, with
        // a total or a partial condenser.
        if (pick(3) == 0) {
            d << "unit 1 SHOR in 1 out 2 3 set 2=2 3=2 4="
              << conversions[std::uniform_int_distribution<int>(0, 4)(rng)]
              << " 5=3 6=0.05 7=0 9=1\n";
        } else {
            const double lightKey[] = {0.5, 0.9, 0.99, 0.999};
            const double heavyKey[] = {0.001, 0.05, 0.3};
            const std::string text = d.str();
            d.str("");
            d << text.substr(0, text.find("stream 1 ")) << "stream 1 T " << draw(rng, 450, 600)
              << " P " << draw(rng, 100, 400) << " flows " << draw(rng, 0, 5) << " "
              << draw(rng, 10, 60) << " " << draw(rng, 10, 60) << " 0\n";
            d << "unit 1 SHOR in 1 out 2 3 set 2="
              << std::array<int, 3> {0, 2, 3}[std::size_t(pick(3))]
              << " 3=2 4=" << lightKey[pick(4)] << " 5=3 6=" << heavyKey[pick(3)]
              << " 7=" << pick(2);
            if (pick(2) == 0)
                d << " 9=" << std::array<double, 4> {0.1, 1.0, 5.0, 50.0}[std::size_t(pick(4))];
            else
                d << " 8="
                  << std::array<double, 5> {-1.0, 0.8, 1.0, 1.2, 3.0}[std::size_t(pick(5))];
            // Its top at the feed's pressure or far above it.
            if (pick(3) == 0)
                d << " 15=" << draw(rng, 500, 900);
            d << "\n";
        }
    } else if (code == "VESL") {
        // A vessel at a temperature and a pressure below or above its feed's, or at a
        // pressure given a duty of either sign, its liquid split to its second outlet by a
        // fraction at and beyond its ends or by a mole flow from none to beyond its feed.
        if (pick(2) == 0)
            d << "unit 1 VESL in 1 out 2 3 set 2=2 3=" << draw(rng, 300, 1000) << " 4=" << Pout;
        else
            d << "unit 1 VESL in 1 out 2 3 set 2=5 3=" << Pout << " 4=" << draw(rng, -1e6, 1e6);
        if (pick(2) == 0)
            d << " 6=0" << (pick(4) == 0 ? std::string() : " 8=" + std::to_string(f)) << "\n";
        else
            d << " 6=1 8=" << draw(rng, 0, 1.5) * givenFlow(d.str()) << "\n";
    } else if (code == "CVAL") {
        // A control valve of any size, in each of its modes, to a downstream pressure below or
        // above its inlet's.
        d << "unit 1 CVAL in 1 out 2 set 2=" << draw(rng, 0.01, 2500)
          << " 3=" << (pick(2) == 0 ? 0.0 : 10.0) << " 4=1 5=" << (pick(2) == 0 ? 0.0 : 0.98)
          << " 6=" << Pout << " 11=" << draw(rng, 0, 120) << " 20=" << pick(3) << "\n";
    } else if (code == "PGEN") {
        d << "unit 1 PGEN in 1 out 2 set 2=2 3=" << draw(rng, 300, 900)
          << " 4=" << draw(rng, 300, 900) << " 5=" << draw(rng, 15, 2000)
          << " 6=" << draw(rng, 15, 2000) << " 7=" << 1 + pick(5) << "\n";
    } else if (code == "CSBR" || code == "PLMR") {
        d << "unit 1 " << code << " in 1 out 2\n";
    } else {
        d << "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=" << draw(rng, 300, 1000) << " 4=" << Pout
          << "\n";
    }
    return {d.str(), code};
}

/// What an outside reader refutes in the run's answer of unit 1: empty when nothing.
/// A stream at temperature T and its pressure as the job's models find it: its vapour fraction
/// (negative when the flash fails) and the entropy [Btu/(h R)] of its flows in the phases
/// printed (all vapour or all liquid as printed, else the flash's split).
struct Judged
{
    double vapour = -1.0, entropy = 0.0;
};
Judged judgedAt(const SBUFFER& s, double T)
{
    std::vector<float> f(std::begin(s.comp_flow), std::end(s.comp_flow)), V(200), L(200), K(200),
        species(200);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    const float status = uspec[0];
    const short st = MDL_tpflash(f.data(), 0.0, T, s.pressure, V.data(), L.data(), &Vt, &Lt, &Hv,
                                 &Hl, &Ht, &vf, K.data(), &dH, species.data());
    Judged j;
    if (st == 0 && Vt + Lt > 0.0f) {
        j.vapour = double(Vt) / (double(Vt) + double(Lt));
        float a = 0.0f, b = 0.0f;
        if (s.vapor_fraction >= 1.0f) {
            entropy(f.data(), T, s.pressure, 1, &a);
        } else if (s.vapor_fraction <= 0.0f) {
            entropy(f.data(), T, s.pressure, 0, &a);
        } else {
            if (Vt > 0.0f)
                entropy(V.data(), T, s.pressure, 1, &a);
            if (Lt > 0.0f)
                entropy(L.data(), T, s.pressure, 0, &b);
        }
        j.entropy = double(a) + double(b);
    }
    uspec[0] = status;
    return j;
}

/// What an outside reader of the second law refutes of a unit of the family without heat or
/// work (a divider, mixer, valve or control valve) or of a machine (a pump, compressor or
/// expander, its work carrying no entropy): the entropy of its streams falls; and of any unit
/// of these and the drums, an outlet printed in a phase its state has not, there and 2 R
/// beside it. A flash that does not converge leaves nothing judged; a pressure a mixer was
/// given above a feed's is judged as any answer.
std::string secondLawRefuted(const std::string& code,
                             const std::vector<SBUFFER>& in,
                             const std::vector<SBUFFER>& out,
                             const EBUFFER& u)
{
    // A pipe without heat (parameter 109 of 0) pays or gains its height as work, no heat.
    const bool noHeat = code == "DIVI" || code == "MIXE" || code == "VALV" || code == "CVAL" ||
                        code == "PUMP" || code == "COMP" || code == "EXPN" ||
                        (code == "PIPE" && u.params[108] == 0.0f);
    if (!noHeat && code != "FLAS" && code != "VESL")
        return "";
    const auto back = [](const SBUFFER& s) { return s.reverse_flow != 0; };
    if (std::any_of(in.begin(), in.end(), back) || std::any_of(out.begin(), out.end(), back))
        return "";
    std::ostringstream why;
    double sIn = 0, sOut = 0, tMin = 1e30, hMax = 0, flow = 0, vIn = 0, vOut = 0;
    for (const SBUFFER& s : in)
        if (s.total_flow > 0.0f) {
            const Judged j = judgedAt(s, s.temperature);
            if (j.vapour < 0.0)
                return "";
            sIn += j.entropy;
            vIn += s.vapor_fraction * s.total_flow;
            flow += s.total_flow;
            tMin = std::min(tMin, double(s.temperature));
            hMax = std::max(hMax, std::fabs(double(s.enthalpy)));
        }
    for (const SBUFFER& s : out)
        if (s.total_flow > 0.0f) {
            const Judged j = judgedAt(s, s.temperature);
            if (j.vapour < 0.0)
                return "";
            if (std::fabs(j.vapour - s.vapor_fraction) > 0.01) {
                const double a = judgedAt(s, s.temperature - 2.0).vapour;
                const double b = judgedAt(s, s.temperature + 2.0).vapour;
                if (a >= 0.0 && b >= 0.0 &&
                    (s.vapor_fraction < std::min({a, b, j.vapour}) - 0.01 ||
                     s.vapor_fraction > std::max({a, b, j.vapour}) + 0.01))
                    why << "outlet " << s.id << " printed at vapour fraction " << s.vapor_fraction
                        << " where " << j.vapour << " is its state at " << s.temperature << " R "
                        << s.pressure << " psia; ";
            }
            sOut += j.entropy;
            vOut += s.vapor_fraction * s.total_flow;
            tMin = std::min(tMin, double(s.temperature));
            hMax = std::max(hMax, std::fabs(double(s.enthalpy)));
        }
    if (!noHeat || flow <= 0.0)
        return why.str();
    // The work of a machine, the energy balance's tolerance and the models' own difference
    // between their enthalpy and entropy routes (5 % of the work and of 21 Btu/(lbmol R) a mole
    // of vapour made) over the coldest temperature.
    const double work = code == "PUMP"                     ? u.params[4]
                        : code == "COMP" || code == "EXPN" ? u.params[5]
                                                           : 0.0;
    const double tol = (2e-3 * std::max(hMax, std::fabs(work)) + 2.0 * (1.0 + flow) +
                        0.05 * (std::fabs(work) + 21.0 * std::fabs(vOut - vIn) * tMin)) /
                       tMin;
    if (sOut - sIn < -tol)
        why << "entropy falls from " << sIn << " to " << sOut << " Btu/(h R) (judged to " << tol
            << "); ";
    return why.str();
}

/// The work of the product pumps a column's run states in its warnings ("its bottoms pump raises
/// outlet 2 from the stage's 410 psia to the product pressure given, 900 psia, its work 11846.1
/// Btu/h"), summed; each work is judged against the reversible work of its liquid by hand, n v dP
/// with v from 0.5 to 6 ft3/lbmol (liquid ethane to hot hexane and the decane of the absorbers):
/// 144 / 778.17 Btu a psi ft3.
double
statedPumpWork(const std::string& warnings, const std::vector<SBUFFER>& out, std::string& why)
{
    double total = 0.0;
    const std::string key = "pump raises outlet ";
    for (std::size_t at = warnings.find(key); at != std::string::npos;
         at = warnings.find(key, at + 1)) {
        int outlet = 0;
        double from = 0, to = 0, work = 0;
        const std::size_t line = warnings.find('\n', at);
        const std::string text = warnings.substr(at, line == std::string::npos ? line : line - at);
        if (std::sscanf(text.c_str(),
                        "pump raises outlet %d from the stage's %lf psia to the product pressure "
                        "given, %lf psia, its work %lf Btu/h",
                        &outlet, &from, &to, &work) != 4 ||
            outlet < 1 || std::size_t(outlet) > out.size()) {
            why += "pump stated as \"" + text + "\"; ";
            continue;
        }
        const double n = out[std::size_t(outlet - 1)].total_flow, psiFt3 = 144.0 / 778.17;
        if (work < n * 0.5 * (to - from) * psiFt3 * 0.999 ||
            work > n * 6.0 * (to - from) * psiFt3 * 1.001)
            why += "pump work " + std::to_string(work) + " Btu/h for " + std::to_string(n) +
                   " lbmol/h of liquid from " + std::to_string(from) + " to " + std::to_string(to) +
                   " psia; ";
        total += work;
    }
    return total;
}

std::string refuted(const std::string& code,
                    std::vector<SBUFFER> in,
                    std::vector<SBUFFER> out,
                    const EBUFFER& u,
                    double pumpWork = 0.0)
{
    // A flow-scaling valve whose downstream pressure is above its inlet's passes its flow back:
    // its drawn outlet is then its inlet.
    const auto back = [](const SBUFFER& s) { return s.reverse_flow != 0; };
    if (!in.empty() && !out.empty() && std::all_of(in.begin(), in.end(), back) &&
        std::all_of(out.begin(), out.end(), back))
        std::swap(in, out);
    std::ostringstream why;
    // A unit that calculates nothing leaves its outlets not calculated.
    if (code == "CSBR" || code == "PLMR") {
        for (const SBUFFER& s : out)
            if (!streamNotCalculated(s))
                why << "outlet " << s.id << " calculated by a unit that calculates nothing; ";
        return why.str();
    }
    // A user-added unit's outlet is what its library writes, here the test library's law, and a
    // state: flows not below 0, temperature and pressure above 0.
    if (code == "ADD1" || code == "AD99") {
        const auto param = [&](int k) { return double(u.params[k - 1]); };
        const bool scaled = code == "AD99";
        const double f = scaled ? param(2) : 1.0, lift = scaled ? param(4) : 10.0;
        const double ratio = scaled ? param(5) : 1.0;
        for (int i = 0; i < nc; ++i) {
            const double c = in[0].comp_flow[i] * f + (i == 0 && scaled ? param(3) : 0.0);
            if (std::fabs(out[0].comp_flow[i] - c) > 1e-5 * std::fabs(c) + 1e-6)
                why << "component " << i + 1 << " leaves at " << out[0].comp_flow[i]
                    << " where the library writes " << c << "; ";
            if (!(out[0].comp_flow[i] >= 0))
                why << "component " << i + 1 << " flows " << out[0].comp_flow[i] << "; ";
        }
        const double T = in[0].temperature + lift, P = in[0].pressure * ratio;
        if (std::fabs(out[0].temperature - T) > 1e-5 * T + 1e-3 ||
            std::fabs(out[0].pressure - P) > 1e-5 * P + 1e-4)
            why << "outlet at " << out[0].temperature << " R " << out[0].pressure
                << " psia where the library writes " << T << " R " << P << " psia; ";
        if (!(out[0].temperature > 0) || !(out[0].pressure > 0) || !std::isfinite(out[0].enthalpy))
            why << "outlet at " << out[0].temperature << " R " << out[0].pressure << " psia "
                << out[0].enthalpy << " Btu/h; ";
        return why.str();
    }
    // The phase generator's outlets are points of its feed's envelope, not a balance; a
    // calculator's outlet is what its equations write, and these write none: it stays not
    // calculated.
    if (code == "PGEN" ||
        (code == "CALC" && std::all_of(out.begin(), out.end(),
                                       [](const SBUFFER& s) { return streamNotCalculated(s); })))
        return "";
    double hIn = 0, hOut = 0, flow = 0, pHigh = 0, pLow = 1e30, scale = 0;
    const std::size_t n = std::size_t(nc);
    std::vector<double> cIn(n, 0.0), cOut(n, 0.0);
    for (const SBUFFER& s : in) {
        hIn += s.enthalpy;
        flow += s.total_flow;
        scale = std::max(scale, std::fabs(double(s.enthalpy)));
        // A closed unit's trickle (a closed valve's 1e-9 lbmol/h) brings no pressure: its outlet
        // may stand at the pressure behind it.
        if (s.total_flow > 1e-9f) {
            pHigh = std::max(pHigh, double(s.pressure));
            pLow = std::min(pLow, double(s.pressure));
        }
        for (std::size_t i = 0; i < n; ++i)
            cIn[i] += s.comp_flow[i];
    }
    for (const SBUFFER& s : out) {
        hOut += s.enthalpy;
        scale = std::max(scale, std::fabs(double(s.enthalpy)));
        for (std::size_t i = 0; i < n; ++i) {
            cOut[i] += s.comp_flow[i];
            if (s.comp_flow[i] < -1e-3 * flow - 1e-6)
                why << "negative flow " << s.comp_flow[i] << " of component " << i + 1 << "; ";
        }
    }
    if (code == "KREA") {
        // An isomerisation: the moles, and pentane with isopentane, pass whole.
        double a = 0, b = 0;
        for (std::size_t i = 0; i < n; ++i) {
            a += cIn[i];
            b += cOut[i];
        }
        if (std::fabs(a - b) > 1e-3 * flow + 1e-6)
            why << "moles in " << a << " out " << b << "; ";
        // The pentanes by their own flow: up to 1e5 lbmol/h of heptane hides none of them.
        const double pentanes = n > 2 ? std::max(cIn[1] + cIn[2], cOut[1] + cOut[2]) : 0.0;
        if (n > 2 &&
            std::fabs(cIn[1] + cIn[2] - cOut[1] - cOut[2]) > 1e-3 * pentanes + 2e-7 * flow + 1e-6)
            why << "pentanes in " << cIn[1] + cIn[2] << " out " << cOut[1] + cOut[2] << "; ";
    } else if (code == "EREA") {
        // Carbon monoxide, water, carbon dioxide, hydrogen and methane: their C, H and O.
        const double atoms[5][3] = {{1, 0, 1}, {0, 2, 1}, {1, 0, 2}, {0, 2, 0}, {1, 4, 0}};
        for (std::size_t e = 0; e < 3; ++e) {
            double a = 0, b = 0, moved = 0, all = 0;
            for (std::size_t i = 0; i < 5 && i < n; ++i) {
                a += atoms[i][e] * cIn[i];
                b += atoms[i][e] * cOut[i];
                moved += atoms[i][e] * std::fabs(cOut[i] - cIn[i]);
                all += (atoms[i][0] + atoms[i][1] + atoms[i][2]) * cIn[i];
            }
            // Each element by the atoms of it that move and its own, not all the unit's.
            if (std::fabs(a - b) > 1e-3 * moved + 1e-5 * std::max(a, b) + 2e-7 * all + 1e-6)
                why << "element "
                    << "CHO"[e] << " in " << a << " out " << b << "; ";
        }
        // The shift alone at a given temperature: Kp = exp(4577.8 / T[K] - 4.33), the
        // equilibrium constant of CO + H2O = CO2 + H2 (Moe's fit, within a few per cent from
        // 600 to 1100 K); the real gas at these pressures moves it by less than 15 per cent.
        const double TK = out.empty() ? 0.0 : out[0].temperature / 1.8;
        if (u.params[1] == 2.0f && u.params[2] == 1.0f && TK > 600 && TK < 1100 && n >= 4 &&
            cOut[0] > 1e-3 && cOut[1] > 1e-3 && cOut[2] > 1e-3 && cOut[3] > 1e-3) {
            const double K = cOut[2] * cOut[3] / (cOut[0] * cOut[1]);
            const double Kp = std::exp(4577.8 / TK - 4.33);
            if (std::fabs(std::log(K / Kp)) > std::log(1.15))
                why << "shift equilibrium " << K << " at " << TK << " K, where " << Kp
                    << " holds; ";
        }
    } else if (code == "REAC" || code == "GIBS") {
        // Methane, oxygen, carbon dioxide, water, nitrogen and nitric oxide: their atoms of C,
        // H, O and N.
        const double atoms[6][4] = {{1, 4, 0, 0}, {0, 0, 2, 0}, {1, 0, 2, 0},
                                    {0, 2, 1, 0}, {0, 0, 0, 2}, {0, 0, 1, 1}};
        for (std::size_t e = 0; e < 4; ++e) {
            double a = 0, b = 0, moved = 0, all = 0;
            for (std::size_t i = 0; i < 6 && i < n; ++i) {
                a += atoms[i][e] * cIn[i];
                b += atoms[i][e] * cOut[i];
                moved += atoms[i][e] * std::fabs(cOut[i] - cIn[i]);
                all += (atoms[i][0] + atoms[i][1] + atoms[i][2] + atoms[i][3]) * cIn[i];
            }
            // Each element by the atoms of it that move and its own: 1e5 lbmol/h of nitrogen
            // hides no carbon.
            if (std::fabs(a - b) > 1e-3 * moved + 1e-5 * std::max(a, b) + 2e-7 * all + 1e-6)
                why << "element "
                    << "CHON"[e] << " in " << a << " out " << b << "; ";
        }
        // Nitric oxide at the equilibrium of N2 + O2 = 2 NO: its Gibbs energy of formation
        // 77.772, 71.425 and 65.060 kJ/mol at 1000, 1500 and 2000 K (JANAF Thermochemical
        // Tables, 4th ed.), linear between them to 0.3 kJ/mol, K to 15 %.
        if (code == "GIBS" && n == 6 && !out.empty() && cOut[1] > 1e-6 && cOut[4] > 1e-6 &&
            cOut[5] > 1e-7) {
            const double TK = out[0].temperature / 1.8;
            const double dG = TK <= 1500.0 ? 77.772 + (71.425 - 77.772) * (TK - 1000.0) / 500.0
                                           : 71.425 + (65.060 - 71.425) * (TK - 1500.0) / 500.0;
            const double K = std::exp(-2.0 * dG * 1000.0 / (8.314462618 * TK));
            const double Q = cOut[5] * cOut[5] / (cOut[1] * cOut[4]);
            if (TK >= 1000.0 && TK <= 2000.0 && std::fabs(std::log(Q / K)) > std::log(1.15))
                why << "nitric oxide equilibrium " << Q << " at " << TK << " K, where " << K
                    << " holds; ";
        }
        // The reactor temperature printed (parameter 3) is the outlet's.
        if (code == "REAC" && !out.empty() &&
            std::fabs(double(u.params[2]) - double(out[0].temperature)) > 0.05)
            why << "reactor temperature " << u.params[2] << " R printed, the outlet at "
                << out[0].temperature << " R; ";
        // The stoichiometric reactor's key (methane 1 or oxygen 2, a reactant of coefficient
        // -1 or -2) converted by what it printed (parameter 13), in either direction.
        if (code == "REAC" && n >= 2) {
            const std::size_t key = std::size_t(u.params[4]) - 1;
            if (key < 2 && cIn[key] > 1e-6) {
                const double reached = (cIn[key] - cOut[key]) / cIn[key];
                if (std::fabs(reached - u.params[12]) > 1e-4 + 1e-5 * flow / cIn[key])
                    why << "conversion " << reached << " where " << u.params[12] << " is printed; ";
            }
        }
    } else if (code == "CRYS" && n == 3) {
        // The crystal binds its waters and its salt: the mass, the salt (dissolved and bound)
        // and the water (free and bound) pass whole.
        const double mw[] = {WaterMw, SaltMw, CrystalMw};
        const double bound[3][2] = {{1, 0}, {0, 1}, {CrystalWater, 1}};
        double m[2] = {0, 0}, w[2] = {0, 0}, a[2] = {0, 0};
        for (std::size_t i = 0; i < 3; ++i) {
            m[0] += mw[i] * cIn[i];
            m[1] += mw[i] * cOut[i];
            w[0] += bound[i][0] * cIn[i];
            w[1] += bound[i][0] * cOut[i];
            a[0] += bound[i][1] * cIn[i];
            a[1] += bound[i][1] * cOut[i];
        }
        if (std::fabs(m[0] - m[1]) > 1e-4 * m[0] + 1e-6)
            why << "mass in " << m[0] << " out " << m[1] << "; ";
        if (std::fabs(w[0] - w[1]) > 1e-4 * flow + 1e-6)
            why << "water in " << w[0] << " out " << w[1] << "; ";
        if (std::fabs(a[0] - a[1]) > 1e-4 * flow + 1e-6)
            why << "acid in " << a[0] << " out " << a[1] << "; ";
        // The mother liquor holds the solubility (parameter 26, mass fraction of acid in the
        // crystal-free liquor) while crystal is left, and no more when all of it dissolved.
        double water = 0, acid = 0, crystal = 0;
        for (const SBUFFER& s : out) {
            water += s.comp_flow[0] * WaterMw;
            acid += s.comp_flow[1] * SaltMw;
            crystal += s.comp_flow[2];
        }
        const double x = water + acid > 0 ? acid / (water + acid) : 0.0, sat = u.params[25];
        // (to 1e-4 of the liquor's mass where the solubility is none: its search converges
        // the crystal's flow, not the traces it leaves dissolved)
        const double trace = sat > 0.0 ? 2e-5 : 1e-4;
        if (sat < 1.0 && ((crystal > 1e-6 && std::fabs(x - sat) > 2e-4 * sat + trace) ||
                          x > sat * (1 + 2e-4) + trace))
            why << "liquor at " << x << " where the solubility is " << sat << "; ";
        if (u.params[1] == 0.0f && !out.empty() &&
            std::fabs(out.back().temperature - u.params[2]) > 0.05)
            why << "liquor at " << out.back().temperature << " R where " << u.params[2]
                << " was asked; ";
    } else {
        for (std::size_t i = 0; i < n; ++i)
            if (std::fabs(cIn[i] - cOut[i]) > 1e-3 * flow + 1e-6)
                why << "component " << i + 1 << " in " << cIn[i] << " out " << cOut[i] << "; ";
    }
    const double eTol = 2e-3 * scale + 2.0 * (1.0 + flow);
    const auto param = [&](int k) { return double(u.params[k - 1]); };
    if ((code == "DIVI" || code == "MIXE" || code == "VALV" || code == "HTXR" || code == "LNGH" ||
         code == "CVAL" || code == "EXTR" || code == "NODE" || code == "SREF" || code == "CONT" ||
         code == "LOOP" || code == "CALC") &&
        std::fabs(hOut - hIn) > eTol)
        why << "enthalpy in " << hIn << " out " << hOut << "; ";
    if ((code == "PUMP" || code == "COMP" || code == "EXPN") &&
        std::fabs(hOut - hIn - param(code == "PUMP" ? 5 : 6)) > eTol)
        why << "work " << param(code == "PUMP" ? 5 : 6) << " against " << hOut - hIn << "; ";
    // A crude tower's condenser (4), reboiler (5) and pumparound (16) duties are its heat.
    if (code == "TPLS") {
        const double pumped = u.params[35] > 0.0f ? param(16) : 0.0;
        if (std::fabs(hOut - hIn - param(4) - param(5) - pumped) > eTol)
            why << "condenser " << param(4) << ", reboiler " << param(5) << " and pumparound "
                << pumped << " against " << hOut - hIn << "; ";
    }
    // A tower's (40, 41) and an absorber's (38, 39) condenser and reboiler are their heat, with
    // the work of the product pumps the run states; no column's product leaves above its
    // highest feed by more than a tenth of it and the column's own pressure drops (tower 13
    // and 14, column 24 and 25, shortcut 21, crude 5).
    if ((code == "TOWR" || code == "SCDS") &&
        std::fabs(hOut - hIn - param(code == "TOWR" ? 40 : 38) - param(code == "TOWR" ? 41 : 39) -
                  pumpWork) > eTol)
        why << "condenser and reboiler " << param(code == "TOWR" ? 40 : 38) << " + "
            << param(code == "TOWR" ? 41 : 39) << " and pump work " << pumpWork << " against "
            << hOut - hIn << "; ";
    if (code == "TOWR" || code == "SCDS" || code == "SHOR" || code == "TPLS" || code == "EXTR") {
        const double drops = code == "TOWR"   ? param(13) + param(14)
                             : code == "SCDS" ? param(24) + param(25)
                             : code == "SHOR" ? std::fabs(param(21))
                             : code == "TPLS" ? 5.0
                                              : std::fabs(param(9));
        // A tower's bottoms pumped to its product pressure (105) leaves there, a liquid.
        const auto pumped = [&](std::size_t k) {
            return code == "TOWR" && k == 1 && param(105) > 0.0 &&
                   std::fabs(out[k].pressure - param(105)) <= 1e-4 * param(105) &&
                   out[k].vapor_fraction == 0.0f;
        };
        for (std::size_t k = 0; k < out.size(); ++k)
            if (const SBUFFER& s = out[k]; !pumped(k) && s.pressure > 1.1 * (pHigh + drops) + 1e-3)
                why << "product at " << s.pressure << " psia above the feed's " << pHigh
                    << " with drops of " << drops << "; ";
    }
    if (code == "FIRE" && std::fabs(hOut - hIn - param(7)) > eTol)
        why << "absorbed duty " << param(7) << " against " << hOut - hIn << "; ";
    // Its outlet at the temperature asked (parameter 4), or where its maximum duty (2) binds,
    // at the one it reached (9), which the report prints, with that duty.
    if (code == "FIRE" && !out.empty()) {
        const bool limited = param(9) > 0.0;
        const double T = limited ? param(9) : param(4);
        if (std::fabs(out[0].temperature - T) > 0.05)
            why << "outlet at " << out[0].temperature << " R where " << T << " is printed; ";
        if (limited && std::fabs(hOut - hIn - param(2)) > eTol)
            why << "maximum duty " << param(2) << " against " << hOut - hIn << "; ";
        if (!limited && param(2) > 0.0 && hOut - hIn > param(2) + eTol)
            why << "duty " << hOut - hIn << " beyond its maximum " << param(2) << "; ";
    }
    // A divider asked for the mole (mode 1) or mass (mode 3) flow of outlet 1, or for it in
    // lbmol/h, kmol/h (2.20462 lbmol), lb/h or kg/h (2.20462 lb) (mode 4, its unit in
    // parameter 16), gives it.
    const bool byUnit = param(2) == 4.0 && (param(16) == 0.0 || param(16) == 1.0 ||
                                            param(16) == 3.0 || param(16) == 4.0);
    // An outlet flow of 0 takes the rest: then outlet 1 is not judged by its value.
    if (code == "DIVI" && (param(2) == 1.0 || param(2) == 3.0 || byUnit) && !out.empty() &&
        param(3) != 0.0) {
        const double mw[] = {16.043, 30.07, 44.097, 18.015};
        const bool mass = param(2) == 3.0 || (byUnit && param(16) >= 3.0);
        const double per = byUnit && (param(16) == 1.0 || param(16) == 4.0) ? 2.20462 : 1.0;
        double got = 0;
        for (std::size_t i = 0; i < n && i < 4; ++i)
            got += out[0].comp_flow[i] * (mass ? mw[i] : 1.0) / per;
        if (std::fabs(got - param(3)) > 1e-3 * std::max(got, double(param(3))) + 1e-6)
            why << "outlet 1 carries " << got << " where " << param(3) << " was asked; ";
    }
    // The tower's bottoms flow (parameter 22, lbmol/h) is the one it was asked for.
    if (code == "TOWR" && out.size() == 2 &&
        std::fabs(out[1].total_flow - param(22)) > 1e-3 * flow + 1e-6)
        why << "bottoms " << out[1].total_flow << " where " << param(22) << " was asked; ";
    // A shortcut column designed (modes 0, 2, 3) sends the key recoveries asked (parameters 4
    // and 6, light key 3 and heavy key 5) to its distillate, above its minimum reflux with no
    // fewer stages than its minimum, and its condenser (13) and reboiler (14) are its heat.
    if (code == "SHOR" && param(2) != 1.0 && out.size() == 2) {
        for (const int key : {3, 5}) {
            const std::size_t i = std::size_t(param(key)) - 1;
            const double got = i < n && cIn[i] > 0 ? out[0].comp_flow[i] / cIn[i] : 0.0;
            if (i < n && cIn[i] > 0 && std::fabs(got - param(key + 1)) > 1e-3)
                why << "recovery of component " << i + 1 << " " << got << " where "
                    << param(key + 1) << " was asked; ";
        }
        if (!(param(17) > param(16)))
            why << "reflux ratio " << param(17) << " not above its minimum " << param(16) << "; ";
        if (!(param(10) >= param(11)))
            why << param(10) << " stages, fewer than the minimum " << param(11) << "; ";
        if (std::fabs(hOut - hIn - param(13) - param(14)) > eTol)
            why << "condenser " << param(13) << " and reboiler " << param(14) << " against "
                << hOut - hIn << "; ";
    }
    if ((code == "FLAS" || code == "VESL" || code == "GIBS") &&
        std::fabs(hOut - hIn - param(5)) > eTol)
        why << "duty " << param(5) << " against " << hOut - hIn << "; ";
    // A washer adiabatic (mode 0) or given its duty (mode 2, parameter 8).
    if (code == "WASH" && (param(2) == 0.0 || param(2) == 2.0) &&
        std::fabs(hOut - hIn - (param(2) == 2.0 ? param(8) : 0.0)) > eTol)
        why << "washer's heat " << (param(2) == 2.0 ? param(8) : 0.0) << " against " << hOut - hIn
            << "; ";
    if (code == "EREA" && std::fabs(hOut - hIn - param(6)) > eTol)
        why << "duty " << param(6) << " against " << hOut - hIn << "; ";
    // The built-in constants lie within 7 % of the formation data's from 550 to 800 K alone
    // (EquilibriumReactorTest): an outlet they gave is at a temperature within it.
    if (code == "EREA" && !out.empty() &&
        (out[0].temperature < 990.0 - 0.01 || out[0].temperature > 1440.0 + 0.01))
        why << "built-in constants used at " << out[0].temperature << " R; ";
    // Rates declared in the liquid (parameter 3 at 0) take a liquid that is there.
    if (code == "KREA" && param(3) == 0.0 && !out.empty() && out[0].vapor_fraction >= 0.9999f)
        why << "reaction declared in the liquid, outlet all vapour; ";
    // The stoichiometric (4) and kinetic (8) reactors' duties, and the heat their given heats
    // of reaction add beyond their components' formation (12, 40); a stoichiometric mode but 2
    // and 3 adds none.
    if (code == "REAC" && std::fabs(hOut - hIn - param(4) - param(12)) > eTol)
        why << "duty " << param(4) << " and " << param(12) << " against " << hOut - hIn << "; ";
    if (code == "REAC" && param(2) != 2.0 && param(2) != 3.0 && param(4) != 0.0)
        why << "duty " << param(4) << " printed in mode " << param(2) << ", which adds none; ";
    // A pipe's outlet takes the heat it prints (109) less the work done on its fluid (107): the
    // potential energy it gains, which climbs with the line and falls with it, and the kinetic
    // energy an adiabatic gas gains as it expands, never negative where its pressure falls. So
    // a rising line's work is positive and a level line's not negative.
    if (code == "PIPE") {
        if (std::fabs(hOut - hIn - param(109) + param(107)) > eTol)
            why << "heat " << param(109) << " and lift " << param(107) << " against " << hOut - hIn
                << "; ";
        if ((param(7) > 0.0 && param(107) < 0.0) || (param(7) == 0.0 && param(107) < -eTol))
            why << "lift " << param(107) << " for an elevation change of " << param(7) << "; ";
    }
    if (code == "KREA" && std::fabs(hOut - hIn - param(8) - param(40)) > eTol)
        why << "duty " << param(8) << " and " << param(40) << " against " << hOut - hIn << "; ";
    // Units whose outlet pressure is given to them, or set by their own pressure profile.
    const bool ownPressure = code == "PUMP" || code == "COMP" || code == "FLAS" || code == "LLVF" ||
                             code == "PIPE" || code == "SHOR" || code == "VESL" || code == "SCDS" ||
                             code == "TOWR" || code == "TPLS" || code == "EXTR";
    for (const SBUFFER& s : out) {
        if ((code == "PUMP" || code == "COMP") && pLow < 1e29 &&
            s.pressure < pLow * (1 - 1e-5) - 1e-3)
            why << "machine lowers to " << s.pressure << "; ";
        if (!ownPressure && pHigh > 0.0 && s.pressure > pHigh * (1 + 1e-5) + 1e-3)
            why << "rises to " << s.pressure << " from " << pHigh << "; ";
    }
    if ((code == "PUMP" || code == "COMP") && param(code == "PUMP" ? 5 : 6) < -eTol)
        why << "negative work; ";
    if (code == "EXPN" && param(6) > eTol)
        why << "expander takes work; ";
    if (code == "PUMP" && in[0].vapor_fraction > 1e-4)
        why << "pump on vapour fraction " << in[0].vapor_fraction << "; ";
    // Rated by a given U (15) and area per shell (16) in shells (17, 0 one), its duty (21) is
    // U A N F LMTD of its printed correction factor (23) and LMTD (22), but where a single
    // pass reaches the approach of its ends (the cross flag, 33), as much as the area can.
    if (code == "HTXR" && param(15) > 0 && param(16) > 0 && !(param(33) == 1.0 && param(19) <= 1)) {
        const double rated =
            param(15) * param(16) * std::max(1.0, param(17)) * param(23) * param(22);
        if (std::fabs(std::fabs(param(21)) - rated) > 0.01 * rated + eTol)
            why << "duty " << param(21) << " where U A N F LMTD gives " << rated << "; ";
    }
    // Of any number of streams, none that gives heat leaves colder than the coldest that takes
    // it enters, none that takes it leaves hotter than the hottest that gives it enters (a
    // stream may leave beyond another's inlet where a third heats or cools it).
    if (code == "LNGH" && in.size() > 2 && in.size() == out.size()) {
        double hottest = -1e30, coldest = 1e30;
        for (std::size_t k = 0; k < in.size(); ++k) {
            if (out[k].enthalpy < in[k].enthalpy - eTol)
                hottest = std::max(hottest, double(in[k].temperature));
            if (out[k].enthalpy > in[k].enthalpy + eTol)
                coldest = std::min(coldest, double(in[k].temperature));
        }
        for (std::size_t k = 0; k < in.size(); ++k)
            if ((out[k].enthalpy < in[k].enthalpy - eTol && coldest < 1e30 &&
                 out[k].temperature < coldest - 0.1) ||
                (out[k].enthalpy > in[k].enthalpy + eTol && hottest > -1e30 &&
                 out[k].temperature > hottest + 0.1))
                why << "stream " << k + 1 << " leaves beyond the other side's inlets; ";
    }
    if ((code == "HTXR" || code == "LNGH") && in.size() == 2 && out.size() == 2) {
        const std::size_t hot = out[0].enthalpy < in[0].enthalpy ? 0 : 1, cold = 1 - hot;
        if (out[hot].temperature < in[cold].temperature - 0.1)
            why << "hot side leaves at " << out[hot].temperature << " below the cold inlet "
                << in[cold].temperature << "; ";
        if (out[cold].temperature > in[hot].temperature + 0.1)
            why << "cold side leaves at " << out[cold].temperature << " above the hot inlet "
                << in[hot].temperature << "; ";
    }
    return why.str();
}

/// The value set for parameter k of unit `id` in the description ("unit ID ... k=VALUE"), or
/// of a numbered statement ("target 4 VALUE" as key "target 4"); NaN when not given.
double setting(const std::string& text, const std::string& line, const std::string& key)
{
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) {
        if (l.rfind(line, 0) != 0)
            continue;
        const std::size_t at = l.find(" " + key + (key.find(' ') == std::string::npos ? "=" : " "));
        if (at != std::string::npos)
            return std::strtod(l.c_str() + at + key.size() + 2, nullptr);
    }
    return std::nan("");
}

SBUFFER streamRecord(short id)
{
    SBUFFER s;
    Get_Stream_Rec(&s, id);
    return s;
}

/// An outside reader's check of every generated job: no calculated outlet holds a liquid that
/// would be solid, one that is at least 99.9 % one component (so counted even were all its
/// vapour that component; the solids the job names apart) more than 3 K below that component's
/// melting point.
std::string frozenOutlets(const std::string& text, const std::vector<SBUFFER>& out)
{
    // The job's components in order, and the names its "solids" line gives.
    const auto words = [&](const std::string& key) {
        std::vector<std::string> w;
        const std::size_t at = text.find(key);
        if (at == std::string::npos || (at > 0 && text[at - 1] != '\n'))
            return w;
        std::istringstream line(
            text.substr(at + key.size(), text.find('\n', at) - at - key.size()));
        for (std::string x; line >> x;)
            w.push_back(x);
        return w;
    };
    const std::vector<std::string> components = words("components "), solids = words("solids ");
    const auto solid = [&](int i) {
        return std::size_t(i) < components.size() &&
               std::find(solids.begin(), solids.end(), components[std::size_t(i)]) != solids.end();
    };
    std::ostringstream why;
    for (const SBUFFER& s : out) {
        if (streamNotCalculated(s) || !(s.vapor_fraction < 0.9999f))
            continue;
        double fluid = 0.0;
        for (int i = 0; i < nc; ++i)
            fluid += solid(i) ? 0.0 : double(s.comp_flow[i]);
        const double vapour = std::max(0.0, double(s.vapor_fraction)) * s.total_flow;
        for (int i = 0; i < nc && fluid > vapour; ++i) {
            const double least = (s.comp_flow[i] - vapour) / (fluid - vapour);
            if (!solid(i) && chd[i] && chd[i]->tm > 0.0f && least >= 0.999 &&
                s.temperature < chd[i]->tm - 3.0 * 1.8)
                why << "outlet " << s.id << " a liquid of component " << i + 1 << " at "
                    << s.temperature << " R, below its melting point " << chd[i]->tm << " R; ";
        }
    }
    return why.str();
}

/// What an outside reader refutes in the units around the judged one: the target a tower, a
/// controller or a calculator was given and the streams a reference or a loop makes.
std::string refutedAround(const GeneratedJob& job)
{
    std::ostringstream why;
    const std::string& t = job.text;
    const auto param = [](short unit, int k) {
        EBUFFER e;
        Get_Unit_Rec(&e, unit);
        return double(e.params[k - 1]);
    };
    const auto near = [](double a, double b, double rel, double abs) {
        return std::fabs(a - b) <= rel * std::max(std::fabs(a), std::fabs(b)) + abs;
    };
    if (job.code == "TPLS") {
        // The bottoms (target 4) and the reflux ratio (target 1, kept in parameter 180).
        const double bottoms = setting(t, "crude 1 reboiler", "target 4");
        const double reflux = setting(t, "crude 1 condenser", "target 1");
        if (!near(streamRecord(3).total_flow, bottoms, 1e-4, 1e-3))
            why << "bottoms " << streamRecord(3).total_flow << " where " << bottoms
                << " was asked; ";
        if (!near(param(1, 180), reflux, 1e-3, 1e-6))
            why << "reflux ratio " << param(1, 180) << " where " << reflux << " was asked; ";
        // The pumparound's rate (parameter 36) and duty (16) are those given.
        const double rate = setting(t, "crude 1 pumparound", "rate");
        if (!std::isnan(rate) &&
            (!near(param(1, 36), rate, 1e-4, 1e-4) ||
             !near(param(1, 16), setting(t, "crude 1 pumparound", "duty"), 1e-4, 1.0)))
            why << "pumparound at " << param(1, 36) << " lbmol/h and " << param(1, 16)
                << " Btu/h where " << rate << " was asked; ";
    } else if (job.code == "SREF") {
        // Stream 3 takes the flows of stream 1 times the factor (0 counts as 1), in mode 1 its
        // temperature, pressure and enthalpy too; the mixer passes it on.
        const double f0 = setting(t, "unit 1 ", "9"), f = f0 == 0.0 ? 1.0 : f0;
        const SBUFFER a = streamRecord(1), b = streamRecord(3), c = streamRecord(4);
        for (int i = 0; i < nc; ++i) {
            if (!near(b.comp_flow[i], f * a.comp_flow[i], 1e-5, 1e-6))
                why << "copy holds " << b.comp_flow[i] << " of component " << i + 1 << " where "
                    << f * a.comp_flow[i] << " is its source's times " << f << "; ";
            if (!near(c.comp_flow[i], b.comp_flow[i], 1e-4, 1e-6))
                why << "mixer passes " << c.comp_flow[i] << " of " << b.comp_flow[i] << "; ";
        }
        if (setting(t, "unit 1 ", "5") == 1.0 && (!near(b.temperature, a.temperature, 1e-6, 1e-3) ||
                                                  !near(b.pressure, a.pressure, 1e-6, 1e-4) ||
                                                  !near(b.enthalpy, f * a.enthalpy, 1e-5, 1e-3)))
            why << "copy at " << b.temperature << " R " << b.pressure << " psia " << b.enthalpy
                << " Btu/h from " << a.temperature << " " << a.pressure << " " << a.enthalpy
                << "; ";
    } else if (job.code == "CONT") {
        // The heater's outlet reaches the controller's target, with the duty it balances.
        const double target = setting(t, "unit 2 ", "17");
        const SBUFFER in = streamRecord(1), out = streamRecord(2);
        if (std::fabs(out.temperature - target) > 0.5)
            why << "heater's outlet at " << out.temperature
                << " R where the controller's target is " << target << "; ";
        if (!near(out.enthalpy - in.enthalpy, param(1, 9), 1e-3, 2.0 * (1 + in.total_flow)))
            why << "heater's duty " << param(1, 9) << " against " << out.enthalpy - in.enthalpy
                << "; ";
    } else if (job.code == "LOOP") {
        // The converged recycle: what the feed brings leaves as vapour (3) and product (5),
        // to the loop's tolerance of what circulates.
        const SBUFFER feed = streamRecord(1), vapour = streamRecord(3), product = streamRecord(5),
                      back = streamRecord(6);
        const double tol = 2e-3 * (feed.total_flow + back.total_flow);
        for (int i = 0; i < nc; ++i)
            if (std::fabs(feed.comp_flow[i] - vapour.comp_flow[i] - product.comp_flow[i]) > tol)
                why << "component " << i + 1 << " fed " << feed.comp_flow[i] << ", leaving "
                    << vapour.comp_flow[i] + product.comp_flow[i] << "; ";
    } else if (job.code == "CALC") {
        // The heater took the duty the calculator wrote, (T3 - 500) x factor, and balances it.
        const std::string& file = job.files.front().second;
        const double k = std::strtod(file.c_str() + file.find("* ") + 2, nullptr);
        const double duty = (streamRecord(3).temperature - 500.0) * k;
        const SBUFFER in = streamRecord(1), out = streamRecord(2);
        if (!near(param(2, 9), duty, 1e-5, 1.0))
            why << "heater's duty " << param(2, 9) << " where the calculator wrote " << duty
                << "; ";
        if (!near(out.enthalpy - in.enthalpy, param(2, 9), 1e-3, 2.0 * (1 + in.total_flow)))
            why << "heater's duty " << param(2, 9) << " against " << out.enthalpy - in.enthalpy
                << "; ";
    } else if (job.code == "META") {
        // The other job's heater: what comes back carries the feed heated by its duty.
        const std::size_t at = job.subJob.find("9=");
        const double duty = std::strtod(job.subJob.c_str() + at + 2, nullptr);
        const SBUFFER in = streamRecord(1), out = streamRecord(2);
        if (!near(out.enthalpy - in.enthalpy, duty, 1e-3, 2.0 * (1 + in.total_flow)))
            why << "the other job's heater of " << duty << " Btu/h, where the sub-flowsheet's "
                << "outlet takes " << out.enthalpy - in.enthalpy << "; ";
        if (!near(out.pressure, in.pressure, 1e-5, 1e-4))
            why << "outlet at " << out.pressure << " psia from a heater fed at " << in.pressure
                << "; ";
    } else if (job.code == "NODE" && t.find("unit 4 NODE") == std::string::npos) {
        // A junction: what its feeds bring leaves at the node's pressure, which no machine
        // raises above the higher feed's.
        const SBUFFER a = streamRecord(1), b = streamRecord(2), out = streamRecord(3);
        const double Pn = setting(t, "unit 1 ", "3");
        if (!near(out.total_flow, a.total_flow + b.total_flow, 1e-5, 1e-4))
            why << "junction outlet " << out.total_flow << " of feeds "
                << a.total_flow + b.total_flow << "; ";
        if (!near(out.enthalpy, a.enthalpy + b.enthalpy, 1e-4, 1.0 + out.total_flow))
            why << "junction outlet enthalpy " << out.enthalpy << " of feeds' "
                << a.enthalpy + b.enthalpy << "; ";
        if (!near(out.pressure, Pn, 1e-5, 1e-4) ||
            out.pressure > std::max(a.pressure, b.pressure) * (1.0 + 1e-5) + 1e-4)
            why << "junction outlet at " << out.pressure << " psia, the node given " << Pn
                << ", feeds at " << a.pressure << " and " << b.pressure << "; ";
    } else if (job.code == "NODE") {
        // One liquid through two linear valves (flow 500 Cv f sqrt(G dP), f = opening):
        // (f1 Cv1)^2 (P1 - P) = (f2 Cv2)^2 (P - P2) puts the free node at
        // P = (a P1 + b P2) / (a + b), whatever the density.
        const double a = std::pow(setting(t, "unit 1 ", "2") * setting(t, "unit 1 ", "11"), 2);
        const double b = std::pow(setting(t, "unit 3 ", "2") * setting(t, "unit 3 ", "11"), 2);
        const double P1 = streamRecord(1).pressure, P2 = setting(t, "unit 4 ", "3");
        const double P = (a * P1 + b * P2) / (a + b);
        // Away from choking: a liquid valve chokes once its drop reaches FL^2 (P - FF Pv), here
        // FL = 0.98 (parameter 5) and water below 140 F has a vapour pressure under 2.9 psia,
        // so below an outlet of 0.04 P + 2.9 psia the flow no longer grows with the drop.
        const auto free = [](double in, double out) { return out > 0.05 * in + 3.0; };
        const SBUFFER node = streamRecord(3);
        if (node.vapor_fraction == 0.0f && streamRecord(4).vapor_fraction == 0.0f &&
            free(std::max(P1, P), std::min(P1, P)) && free(std::max(P, P2), std::min(P, P2)) &&
            std::fabs(node.pressure - P) > 5e-3 * std::fabs(P1 - P2) + 0.05)
            why << "free node at " << node.pressure << " psia where the valves put it at " << P
                << "; ";
    }
    return why.str();
}

class Generated : public JobRun
{
protected:
    /// Writes the generated job with tavjob and runs it with the program in `dir`, a home of its
    /// own (its settings, its files, its job folder "jobs/HEAT"), touching nothing of the test's
    /// process, so that jobs in homes apart run side by side. -1 when tavjob refuses the
    /// description (an input outside its domain), else the program's exit status; the program's
    /// output in `out`.
    static int writeAndRun(const GeneratedJob& job, const std::string& dir, std::string& out)
    {
        namespace fs = std::filesystem;
        const auto write = [&](const std::string& name, const std::string& text) {
            const std::string file = dir + "/" + name;
            fs::create_directories(fs::path(file).parent_path());
            std::ofstream(file, std::ios::binary) << text;
            return file;
        };
        fs::remove_all(dir + "/jobs");
        fs::create_directories(dir + "/jobs");
        write("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const auto homed = [&](std::string text) {
            for (std::size_t at; (at = text.find("@HOME@")) != std::string::npos;)
                text.replace(at, 6, dir);
            return text;
        };
        for (const auto& [name, text] : job.files)
            write(name, homed(text));
        if (!job.subJob.empty() &&
            tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob",
                                  write("sub.txt", "job SUB\n" + job.subJob), dir + "/jobs/SUB"},
                                 "/dev/null", dir) != 0)
            return -1;
        const std::string file = write("heat.txt", "job HEAT\n" + homed(job.text));
        if (tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, dir + "/jobs/HEAT"}, "/dev/null",
                                 dir) != 0)
            return -1;
        const int raw = tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", dir + "/jobs/HEAT"},
                                             dir + "/vq5.log", dir);
        tav::readFile(dir + "/vq5.log", out);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    /// Opens the job that writeAndRun ran in `dir` after its run, as `rerun` does.
    void openRun(const std::string& dir)
    {
        closeRun();
        talk_infile((dir + "/jobs/HEAT/HEAT").c_str());
        talk_startup();
        dbase(0, -1);
        open_ = true;
    }
    void closeRun()
    {
        if (open_)
            talk_shutdown();
        open_ = false;
    }
    std::vector<SBUFFER> streamsOf(const std::vector<short>& ids)
    {
        std::vector<SBUFFER> out;
        for (short id : ids)
            out.push_back(stream(id));
        return out;
    }
};

TEST_F(Generated, JobsThatEndNormallyKeepTheirPhysics)
{
    // A fixed sample for every run of the suite; scripts/invariant-sweep runs longer ones with
    // its own seed and count (TAV_INVARIANT_SEED, TAV_INVARIANT_COUNT).
    const char* seedText = std::getenv("TAV_INVARIANT_SEED");
    const char* countText = std::getenv("TAV_INVARIANT_COUNT");
    const unsigned seed = seedText ? unsigned(std::strtoul(seedText, nullptr, 10)) : 193u;
    const int count = countText ? std::atoi(countText) : 400;
    // TAV_INVARIANT_CODES (say "TOWR,SCDS"): the unit types a sweep draws, all when not given.
    std::vector<std::string> only;
    if (const char* codes = std::getenv("TAV_INVARIANT_CODES")) {
        std::istringstream list(codes);
        for (std::string code; std::getline(list, code, ',');)
            if (!code.empty())
                only.push_back(code);
    }
    std::mt19937 rng(seed);
    std::vector<GeneratedJob> jobs;
    for (int k = 0; k < count; ++k)
        jobs.push_back(generate(rng, only));
    // The jobs are written and run two at a time, each in a home of its own, while the test
    // judges the one before them: the programs' start-up and run are most of the test's time.
    struct Run
    {
        int status = -1;
        std::string out;
    };
    constexpr std::size_t Homes = 2;
    std::vector<std::string> homes;
    for (std::size_t h = 0; h < Homes; ++h)
        homes.push_back(home.makeDir("run" + std::to_string(h)));
    std::vector<std::future<Run>> runs(jobs.size());
    const auto start = [&](std::size_t k) {
        runs[k] = std::async(std::launch::async, [&jobs, &homes, k] {
            Run r;
            r.status = writeAndRun(jobs[k], homes[k % Homes], r.out);
            return r;
        });
    };
    for (std::size_t k = 0; k < std::min(Homes, jobs.size()); ++k)
        start(k);
    std::string failures;
    int kept = 0, refused = 0;
    std::map<std::string, std::pair<int, int>> byType; // kept, refused or failed
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        const GeneratedJob& job = jobs[k];
        Run r = runs[k].get();
        const std::string& dir = homes[k % Homes];
        log = std::move(r.out);
        // No report, CSV or side file of a run prints a number that is not finite.
        if (r.status >= 0)
            EXPECT_EQ(tav::test::nonFiniteInFolder(dir + "/jobs/HEAT"), "") << "job " << k;
        // The home is free for the job after the next once this one's records are read (the
        // judge reads them through the open job) and the job is closed.
        const auto next = [&] {
            closeRun();
            if (k + Homes < jobs.size())
                start(k + Homes);
        };
        const int status = r.status;
        if (status != 0) {
            // scripts/invariant-sweep with TAV_INVARIANT_VERBOSE=1: the refusals and failures,
            // each with the line that says why.
            if (std::getenv("TAV_INVARIANT_VERBOSE")) {
                const std::size_t at = log.find("Error:");
                std::printf("refused %s (%d):\n%s%s\n", job.code.c_str(), status, job.text.c_str(),
                            at == std::string::npos ? "" : log.substr(at, 400).c_str());
            }
            next();
            ++refused;
            ++byType[job.code].second;
            continue;
        }
        ++kept;
        ++byType[job.code].first;
        openRun(dir);
        const EBUFFER u = unit(job.judged);
        std::string why;
        std::string warnings;
        tav::readFile(dir + "/jobs/HEAT/ErrSum.Txt", warnings);
        const double pumpWork = statedPumpWork(warnings, streamsOf(unitOutlets(u)), why);
        why += refuted(job.code, streamsOf(unitInlets(u)), streamsOf(unitOutlets(u)), u, pumpWork) +
               secondLawRefuted(job.code, streamsOf(unitInlets(u)), streamsOf(unitOutlets(u)), u) +
               refutedAround(job) + frozenOutlets(job.text, streamsOf(unitOutlets(u)));
        // The feed the description gives is the feed the job keeps, but for a control valve
        // that scales its feed to the flow its opening passes (mode 1), a closed valve (which
        // says so) and a dryer that scales its gas to the outlet moisture asked (mode 0): that
        // flow is their answer.
        const double given = givenFlow(job.text), kept = stream(1).total_flow;
        const bool scalesFeed =
            ((job.code == "CVAL" || job.code == "NODE") &&
             job.text.find(" 20=1") != std::string::npos) ||
            (job.code == "VALV" && job.text.find(" 6=1") != std::string::npos) ||
            (job.code == "DRYE" && job.text.find("set 2=0") != std::string::npos);
        if (!scalesFeed && std::fabs(kept - given) > 1e-5 * given + 1e-6)
            why += "feed 1 given " + std::to_string(given) + " lbmol/h, kept " +
                   std::to_string(kept) + "; ";
        next();
        if (!why.empty())
            failures +=
                "job " + std::to_string(k) + " (" + job.code + "): " + why + "\n" + job.text + "\n";
    }
    EXPECT_EQ(failures, "") << "seed " << seed;
    std::printf("seed %u: %d jobs, %d kept, %d refused or failed\n", seed, count, kept, refused);
    for (const auto& [code, counts] : byType)
        std::printf("  %s: %d kept, %d refused or failed\n", code.c_str(), counts.first,
                    counts.second);
    // The sample holds answers the program keeps, not only refusals.
    if (!countText)
        EXPECT_GT(kept, count / 4) << "seed " << seed;
}

} // namespace
