// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Gibbs reactor and its element matrix in jobs written by tavjob: the atom file against the
/// components' formulas, the input check, and the steam reforming of methane at 1000 K and 1 bar
/// run by the program without a window ("VQ5 <job> /R") against the published example, against
/// the equilibrium reactor with the same reactions, with element balances and a declared solid
/// that cannot form.
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "forms/MsgWindow.h"
#include "platform/Files.h"
#include "services/checks/GibbsElements.h"
#include "services/checks/UnitChecks.h"
#include "services/network/UnitInvariants.h"
#include "testing/job/JobRun.h"
#include "unitops/tests/PublishedEquilibrium.h"
#include "unitops/tests/ReactorCheckCounts.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace gibbs_reactor_test {

using tav::test::JobRun;

// Component positions of the job (from 1).
constexpr int CH4 = 1, H2O = 2, CO = 3, CO2 = 4, H2 = 5, C2H6 = 6;
constexpr const char* Components = "components CH4 H2O CO CO2 H2 C2H6\nmodel SRK SRK\n";

/// The formulas of the components in the job's order: atoms of C, H and O.
struct Formula
{
    const char* name;
    short id; ///< system database id
    int C, H, O;
};
constexpr std::array<Formula, 6> Formulas = {{{"CH4", 2, 1, 4, 0},
                                              {"H2O", 62, 0, 2, 1},
                                              {"CO", 48, 1, 0, 1},
                                              {"CO2", 49, 1, 0, 2},
                                              {"H2", 1, 0, 2, 0},
                                              {"C2H6", 3, 2, 6, 0}}};

constexpr double KelvinToRankine = 1.8;
constexpr double BarInPsia = 14.503774;

std::string feed(int id, double ch4, double h2o)
{
    return "stream " + std::to_string(id) + " T " + std::to_string(1000.0 * KelvinToRankine) +
           " P " + std::to_string(BarInPsia) + " flows " + std::to_string(ch4) + " " +
           std::to_string(h2o) + " 0 0 0 0\n";
}

float flow(const SBUFFER& s, int position)
{
    return s.comp_flow[position - 1];
}

std::string readUnitFile(short unit, const char* kind)
{
    std::string text;
    if (std::FILE* f = KVDIRfopen(unit, kind, "r")) {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, f))
            text += buf;
        std::fclose(f);
    }
    return text;
}

using GibbsJob = JobRun;

TEST_F(GibbsJob, AtomFileHoldsTheFormulasAndTheCheckWantsThem)
{
    open(std::string(Components) + feed(1, 100, 150) + "unit 1 GIBS in 1 out 2 set 2=2\n");
    // The atom file as tavjob wrote it: 30 columns named on line 1, their element ids on line 2,
    // the atoms per molecule of each element's reference species on line 3 (H2, graphite, O2),
    // then a line per component: its database id and its atoms.
    std::istringstream in(readUnitFile(1, "GATM"));
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << "no GATM";
    std::istringstream names(line);
    int columns = 0;
    names >> columns;
    ASSERT_EQ(columns, 30);
    std::vector<std::string> name(30);
    for (auto& n : name)
        names >> n;
    std::getline(in, line);
    std::istringstream idLine(line);
    std::vector<int> ids(30);
    for (int& v : ids)
        idLine >> v;
    std::getline(in, line);
    std::istringstream divLine(line);
    std::vector<double> divisor(30);
    for (double& v : divisor)
        divLine >> v;
    std::map<std::string, int> column;
    for (int c = 0; c < 30; ++c)
        column[name[std::size_t(c)]] = c;
    ASSERT_EQ(column.count("C") + column.count("H") + column.count("O"), 3u) << line;
    // Atomic numbers and reference species.
    EXPECT_EQ(ids[std::size_t(column["H"])], 1);
    EXPECT_EQ(ids[std::size_t(column["C"])], 6);
    EXPECT_EQ(ids[std::size_t(column["O"])], 8);
    EXPECT_EQ(divisor[std::size_t(column["H"])], 2.0);
    EXPECT_EQ(divisor[std::size_t(column["C"])], 1.0);
    EXPECT_EQ(divisor[std::size_t(column["O"])], 2.0);
    // The three real elements come first; the others are placeholders X1.. with ids 1001..
    for (int c = 3; c < 30; ++c) {
        EXPECT_EQ(name[std::size_t(c)], "X" + std::to_string(c - 2));
        EXPECT_EQ(ids[std::size_t(c)], 1001 + c - 3);
    }
    int rows = 0;
    while (std::getline(in, line)) {
        std::istringstream row(line);
        int id = 0;
        row >> id;
        std::vector<double> atoms(30);
        for (double& v : atoms)
            row >> v;
        for (const Formula& f : Formulas)
            if (f.id == id) {
                ++rows;
                EXPECT_EQ(atoms[std::size_t(column["C"])], f.C) << f.name;
                EXPECT_EQ(atoms[std::size_t(column["H"])], f.H) << f.name;
                EXPECT_EQ(atoms[std::size_t(column["O"])], f.O) << f.name;
                double sum = 0.0;
                for (double v : atoms)
                    sum += v;
                EXPECT_EQ(sum, f.C + f.H + f.O) << f.name;
            }
    }
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(gibbs_atoms_complete(1), 0);

    // The check passes; with hydrogen's row emptied it reports the missing atoms (419).
    const auto check = [&] {
        EBUFFER e = unit(1);
        initMSGWIN("Data Check", 1);
        nerr = nwar = 0;
        ckunit(&e);
        std::string report = GetMsgCString();
        Rset_dcheck_MSGWIN();
        return report;
    };
    std::string report = check();
    EXPECT_EQ(nerr, 0) << report;
    std::string text = readUnitFile(1, "GATM");
    const std::string hydrogen = "\n   1 ";
    const auto at = text.find(hydrogen);
    ASSERT_NE(at, std::string::npos) << text;
    const auto end = text.find('\n', at + 1);
    std::string emptyRow = "\n   1 ";
    for (int c = 0; c < 30; ++c)
        emptyRow += " 0";
    text.replace(at, end - at, emptyRow);
    writeUnitFile(1, "GATM", text);
    EXPECT_EQ(gibbs_atoms_complete(1), 1);
    report = check();
    EXPECT_EQ(nerr, 1) << report;
    EXPECT_NE(report.find("has no element (atom) counts"), std::string::npos) << report;
}

TEST_F(GibbsJob, OxidantAdjustmentSettingsAreChecked)
{
    // Methane (stream 1) burnt with air (stream 3): the oxidant and fuel streams must be the
    // reactor's own, the oxygen ratio not negative, and a LOOP unit should follow to carry the
    // scaled oxidant round (a warning without one).
    struct Case
    {
        const char* set;
        const char* message; ///< the error reported, if any
        int warnings;
        const char* after = ""; ///< units after the reactor
    };
    const Case cases[] = {
        {" 75=3 76=1 77=1.1", nullptr, 1},
        {" 75=3 76=1 77=1.1", nullptr, 0, "unit 2 LOOP in 2 out 4 set 12=1 13=2\n"},
        // A stream of the job that is no inlet of the reactor (its outlet); one the job lacks is
        // refused by tavjob at its line.
        {" 75=2 76=1", "reactor 1: the oxidant stream (parameter 75) is no inlet of it", 1},
        {" 75=3 76=2", "reactor 1: the fuel stream (parameter 76) is no inlet of it", 1},
        {" 75=3 76=1 77=-1", "reactor 1: the oxygen ratio of the oxidant is negative", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        fresh();
        const int status = runProgram(std::string("components CH4 O2 CO2 H2O N2\nmodel SRK SRK\n") +
                                      "stream 1 T 536.67 P 14.696 flows 1 0 0 0 0\n"
                                      "stream 3 T 536.67 P 14.696 flows 0 2 0 0 7.52\n"
                                      "unit 1 GIBS in 1 3 out 2 set 2=1" +
                                      c.set + "\n" + c.after);
        if (c.message) {
            EXPECT_EQ(status, 4) << log;
            EXPECT_NE(log.find(c.message), std::string::npos) << c.message << "\n" << log;
        } else {
            EXPECT_NE(status, 4) << log;
        }
        const auto [errors, warnings] = tav::test::reactorCheckCounts(1);
        EXPECT_EQ(errors, c.message ? 1 : 0);
        EXPECT_EQ(warnings, c.warnings);
    }
}

TEST_F(GibbsJob, SteamReformingAt1000KAndOneBar)
{
    // Smith, Van Ness and Abbott, Introduction to Chemical Engineering Thermodynamics, 7th ed.,
    // Example 13.13: 2 mol CH4 and 3 mol H2O at 1000 K and 1 bar; with the Gibbs energies of
    // formation at 1000 K of CH4 19720, H2O -192420, CO -200240, CO2 -395790 J/mol the mole
    // fractions at equilibrium are CH4 0.0196, H2O 0.0980, CO 0.1743, CO2 0.0371, H2 0.6710.
    const std::array<double, 5> published = {0.0196, 0.0980, 0.1743, 0.0371, 0.6710};
    // The same reactions for the equilibrium reactor: reforming CH4 + H2O -> CO + 3 H2 and the
    // shift CO + H2O -> CO2 + H2, their K from the Gibbs energies of formation.
    const std::string reactions = "4 1 0 0 1 0 0 0 0\n1 -1 0\n2 -1 0\n3 1 0\n5 3 0\n"
                                  "4 3 0 0 1 0 0 0 0\n3 -1 0\n2 -1 0\n4 1 0\n5 1 0\n";
    const std::string iso = " set 2=2 ";
    const int status = runProgram(
        std::string(Components) + feed(1, 100, 150) + feed(3, 100, 150) + feed(5, 100, 150) +
            feed(7, 100, 150) +
            // Gibbs reactor at 1000 K; again with ethane declared a solid, which cannot form.
            "unit 1 GIBS in 1 out 2" + iso + "4=1800 3=1\n" + "unit 2 GIBS in 3 out 4" + iso +
            "4=1800 3=1 9=6\n" +
            // The equilibrium reactor: its reactions, and its Gibbs source.
            "unit 3 EREA in 5 out 6" + iso + "5=1800 3=0 7=1 8=2 9=2\n" + "unit 4 EREA in 7 out 8" +
            iso + "5=1800 3=3 7=1\n",
        {{3, "R", reactions}});
    EXPECT_EQ(status, 0) << log;
    for (short u = 1; u <= 4; ++u)
        EXPECT_EQ(unit(u).run_error, 0) << "unit " << u << "\n" << log;

    const auto fractions = [&](short id) {
        const SBUFFER s = stream(id);
        std::array<double, 5> y {};
        double total = 0.0;
        for (int p = CH4; p <= H2; ++p)
            total += flow(s, p);
        for (int p = CH4; p <= H2; ++p)
            y[std::size_t(p - 1)] = flow(s, p) / total;
        return y;
    };
    const auto gibbs = fractions(2);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(gibbs[k], published[k], 0.003 + 0.03 * published[k]) << Formulas[k].name;
    // The equilibrium reactor with the same reactions, and its Gibbs source.
    const auto equilibrium = fractions(6), source = fractions(8);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(equilibrium[k], published[k], 0.003 + 0.03 * published[k]) << Formulas[k].name;
        EXPECT_NEAR(equilibrium[k], gibbs[k], 0.004 + 0.02 * gibbs[k]) << Formulas[k].name;
        EXPECT_NEAR(source[k], gibbs[k], 1e-6) << Formulas[k].name;
    }
    // The element balances of C, H and O close to 1e-6.
    for (short out : {2, 4, 6, 8}) {
        const SBUFFER s = stream(out);
        double c = 0, h = 0, o = 0;
        for (int p = CH4; p <= C2H6; ++p) {
            const Formula& f = Formulas[std::size_t(p - 1)];
            c += f.C * flow(s, p);
            h += f.H * flow(s, p);
            o += f.O * flow(s, p);
        }
        EXPECT_NEAR(c, 100.0, 1e-6 * 100.0) << "stream " << out;
        EXPECT_NEAR(h, 4 * 100.0 + 2 * 150.0, 1e-6 * 700.0) << "stream " << out;
        EXPECT_NEAR(o, 150.0, 1e-6 * 150.0) << "stream " << out;
    }
    // The declared solid is dropped and changes nothing; the run's trace says so.
    const std::string trace = runTraced();
    EXPECT_NE(trace.find("No solid 6"), std::string::npos) << trace;
    EXPECT_EQ(flow(stream(4), C2H6), 0.0f);
    const auto withSolid = fractions(4);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_NEAR(withSolid[k], gibbs[k], 1e-3 * gibbs[k]) << Formulas[k].name;
    // Isothermal at 1000 K; the reforming takes heat: the duty is the enthalpy the streams gain.
    EXPECT_NEAR(stream(2).temperature, 1800.0, 0.01);
    const double duty = param(1, 5);
    EXPECT_GT(duty, 0.0);
    EXPECT_NEAR(duty, stream(2).enthalpy - stream(1).enthalpy, 1e-4 * duty);
}

TEST_F(GibbsJob, FormationDataOfTheDatabaseMeetPublishedTables)
{
    // The ideal-gas heats and Gibbs energies of formation at 298.15 K that the reactors' K and
    // heats of reaction come from, in the component records (Btu/lbmol), against the published
    // table of Smith, Van Ness and Abbott, Introduction to Chemical Engineering Thermodynamics,
    // 7th ed., Table C.4 [kJ/mol] (compiled from the TRC Thermodynamic Tables). The database's
    // values come from another compilation and differ by up to 0.36 kJ/mol (methanol's Gibbs
    // energy: K of its synthesis 9 % apart at 500 K); a unit or column error of the stored
    // values (a factor 2.326, 4.184 or 1000, or the two swapped) would be far outside 0.4.
    struct Published
    {
        const char* name;
        double hf, gf;
    };
    const Published published[] = {
        {"CO", -110.525, -137.169}, {"H2O", -241.818, -228.572}, {"CO2", -393.509, -394.359},
        {"NH3", -46.110, -16.450},  {"117", -200.660, -161.960}, {"CH4", -74.520, -50.460},
        {"C2H6", -83.820, -31.855}, {"C3H8", -104.680, -24.290}, {"6", -125.790, -16.570},
        {"5", -134.990, -21.440},
    };
    std::string job = "components";
    for (const Published& p : published)
        job += std::string(" ") + p.name;
    open(job + "\nmodel SRK SRK\nstream 1 T 900 P 100 flows 1 1 1 1 1 1 1 1 1 1\n");
    constexpr double KJPerMolPerBtuLbmol = 2.326e-3;
    ASSERT_EQ(nc, short(std::size(published)));
    for (short i = 0; i < nc; ++i) {
        SCOPED_TRACE(published[i].name);
        EXPECT_NEAR(cmp[i]->hf * KJPerMolPerBtuLbmol, published[i].hf, 0.4);
        EXPECT_NEAR(cmp[i]->gf * KJPerMolPerBtuLbmol, published[i].gf, 0.4);
    }
}

TEST_F(GibbsJob, ElementFileWithoutHeatCapacitiesMeetsThePublishedK)
{
    // A job of the older form: the atoms in the unit's "G" file and no "<job>.ZCP", so that the
    // heat capacities of the elements' reference species come from no data file. Hydrogen and
    // nitrogen, the reference species of their elements, are components: their standard Gibbs
    // energy of 0 at every temperature takes their elements' rows at their own heat capacities.
    // The shift from 100 CO and 100 H2O lbmol/h with 10 N2 at 1000 K and 1 bar then stands at the
    // published K (ln K = 0.379, SVA Tables C.1 and C.4; with the elements' rows at 0 the
    // reactor's was -1.42, K a sixth of it) and the atoms of the feed are kept.
    const std::string gas = " T 1800 P 14.503774 flows 100 100 0 0 10\n";
    const std::string atoms =
        "4\n1 2 2 2\n48 1 0 1 0\n62 0 2 1 0\n49 1 0 2 0\n1 0 2 0 0\n46 0 0 0 2\n";
    const int status = runProgram(
        "components CO H2O CO2 H2 N2\nmodel SRK SRK\nstream 1" + gas +
            "unit 1 GIBS in 1 out 2 set 2=2 3=1 4=1800\n",
        {{1, "G", atoms}}, [] {
            std::remove(
                tav::resolveCase(Get_Job_File((std::string(infile) + ".ZCP").c_str())).c_str());
        });
    EXPECT_EQ(status, 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const SBUFFER out = stream(2);
    const auto f = [&](int p) { return double(out.comp_flow[p - 1]); };
    using namespace tav::test;
    EXPECT_NEAR(std::log(f(3) * f(4) / (f(1) * f(2))),
                publishedLnK({{&SvaCO, -1}, {&SvaH2O, -1}, {&SvaCO2, 1}, {&SvaH2, 1}}, 1000.0),
                0.03);
    EXPECT_NEAR(f(1) + f(3), 100.0, 1e-4);
    EXPECT_NEAR(f(2) + f(4), 100.0, 1e-4);
    EXPECT_NEAR(f(1) + f(2) + 2 * f(3), 200.0, 1e-4);
    EXPECT_NEAR(f(5), 10.0, 1e-5);
}

// The Gibbs reactor's equilibria against the NIST-JANAF Thermochemical Tables (M. W. Chase, 4th
// ed., J. Phys. Chem. Ref. Data Monograph 9, 1998), their Gibbs energies of formation [kJ/mol]:
// H2O -192.590, -164.376, -135.528 and -77.163 at 1000, 1500, 2000 and 3000 K; CO -200.275,
// -243.740, -286.034, -367.816; CO2 -395.886, -396.288, -396.333, -395.461; CH4 19.492 and
// 74.918 at 1000 and 1500 K; standard pressure 1 bar. The shift CO + H2O = CO2 + H2 from 100 CO
// and 100 H2O lbmol/h, the reforming CH4 + H2O = CO + 3 H2 from 100 CH4 and 150 H2O (at 1500 K
// at 30 bar, where some methane stays), the dissociations of water and carbon dioxide at 3000 K
// from the pure gases at 1 atm: the outlet's quotient within 1 % of K, where the job's
// heat-capacity file put K of the shift and the reforming 3 to 5 % below the tables' from 800
// to 1800 K and of water's dissociation 7 % at 3000 K. The equilibrium reactor given the shift
// in its reaction file takes its K from the same formation data. The atoms of the feed are kept.
TEST_F(GibbsJob, EquilibriaMeetTheJanafTablesFrom1000To3000K)
{
    enum Kind
    {
        Shift,
        Reforming,
        WaterSplit,
        CarbonDioxideSplit
    };
    struct Case
    {
        Kind kind;
        double kelvin, bar, dfG[4]; ///< H2O, CO, CO2, CH4
    };
    const Case cases[] = {
        {Shift, 1000, 1.01325, {-192.590, -200.275, -395.886, 0}},
        {Shift, 1500, 1.01325, {-164.376, -243.740, -396.288, 0}},
        {Shift, 2000, 1.01325, {-135.528, -286.034, -396.333, 0}},
        {Reforming, 1000, 1.01325, {-192.590, -200.275, 0, 19.492}},
        {Reforming, 1500, 30.0, {-164.376, -243.740, 0, 74.918}},
        {WaterSplit, 3000, 1.01325, {-77.163, 0, 0, 0}},
        {CarbonDioxideSplit, 3000, 1.01325, {0, -367.816, -395.461, 0}},
    };
    // Components: CO H2O CO2 H2 CH4 O2.
    std::string job = "components CO H2O CO2 H2 CH4 O2\nmodel SRK SRK\n";
    int k = 0;
    for (const Case& c : cases) {
        ++k;
        const char* flows = c.kind == Shift        ? "100 100 0 0 0 0"
                            : c.kind == Reforming  ? "0 150 0 0 100 0"
                            : c.kind == WaterSplit ? "0 1 0 0 0 0"
                                                   : "0 0 1 0 0 0";
        const std::string TR = std::to_string(c.kelvin * KelvinToRankine),
                          P = std::to_string(c.bar * BarInPsia);
        job += "stream " + std::to_string(2 * k - 1) + " T " + TR + " P " + P + " flows " + flows +
               "\n";
        job += "unit " + std::to_string(k) + " GIBS in " + std::to_string(2 * k - 1) + " out " +
               std::to_string(2 * k) + " set 2=2 3=1 4=" + TR + " 6=" + P + "\n";
    }
    // The shift at 1500 K in the equilibrium reactor's reaction file, its K from the formation
    // data.
    const int erea = k + 1;
    job += "stream 31 T 2700 P 14.696 flows 100 100 0 0 0 0\n"
           "unit " +
           std::to_string(erea) + " EREA in 31 out 32 set 2=2 5=2700 3=0 7=1 8=2 9=1\n";
    const std::string shift = "4 1 0 0 1 0 0 0 0\n1 -1 0\n2 -1 0\n3 1 0\n4 1 0\n";
    ASSERT_EQ(runProgram(job, {{short(erea), "R", shift}}), 0) << log;
    constexpr double R = 8.314462618;
    const auto quotient = [&](short out, Kind kind, double bar) {
        const SBUFFER s = stream(out);
        double total = 0.0;
        for (int p = 0; p < 6; ++p)
            total += s.comp_flow[p];
        const auto y = [&](int p) { return double(s.comp_flow[p]) / total; };
        switch (kind) {
        case Shift:
            return std::log(y(2) * y(3) / (y(0) * y(1)));
        case Reforming:
            return std::log(y(0) * std::pow(y(3), 3) / (y(4) * y(1)) * bar * bar);
        case WaterSplit:
            return std::log(y(3) * std::sqrt(y(5) * bar) / y(1));
        case CarbonDioxideSplit:
            return std::log(y(0) * std::sqrt(y(5) * bar) / y(2));
        }
        return 0.0;
    };
    k = 0;
    for (const Case& c : cases) {
        ++k;
        SCOPED_TRACE(testing::Message() << "unit " << k << " at " << c.kelvin << " K");
        EXPECT_EQ(unit(short(k)).run_error, 0) << log;
        const double* g = c.dfG; // H2O, CO, CO2, CH4
        const double dG = c.kind == Shift        ? g[2] - g[1] - g[0]
                          : c.kind == Reforming  ? g[1] - g[3] - g[0]
                          : c.kind == WaterSplit ? -g[0]
                                                 : g[1] - g[2];
        const double lnK = -dG * 1000.0 / (R * c.kelvin);
        EXPECT_NEAR(quotient(short(2 * k), c.kind, c.bar), lnK, 0.01);
        // The atoms of C, H and O kept.
        const SBUFFER in = stream(short(2 * k - 1)), out = stream(short(2 * k));
        const auto atoms = [](const SBUFFER& s) {
            const float* f = s.comp_flow;
            return std::array<double, 3> {f[0] + f[2] + f[4], 2.0 * (f[1] + f[3]) + 4.0 * f[4],
                                          f[0] + f[1] + 2.0 * f[2] + 2.0 * f[5]};
        };
        for (int e = 0; e < 3; ++e)
            EXPECT_NEAR(atoms(out)[std::size_t(e)], atoms(in)[std::size_t(e)],
                        1e-5 * (atoms(in)[std::size_t(e)] + 1e-3));
    }
    EXPECT_EQ(unit(short(erea)).run_error, 0) << log;
    EXPECT_NEAR(quotient(32, Shift, 1.0), -(-396.288 + 243.740 + 164.376) * 1000.0 / (R * 1500.0),
                0.01);
}

TEST_F(GibbsJob, AdiabaticOutletsCarryTheFeedsEnthalpy)
{
    // Adiabatic: the outlet's enthalpy is the feed's. Hydrogen in stoichiometric air (20 H2,
    // 10 O2, 37.6 N2 lbmol/h at 1 atm) from 536.67 R, the enthalpy datum, where the feed's
    // enthalpy is near zero, and from 540 R: some 2e6 Btu/h are released and a warmer feed burns
    // hotter. Steam reforming of 100 CH4 with 100 H2O and 50 CO2 lbmol/h from 900 K at 5 bar, whose
    // stream enthalpies of 2e7 Btu/h are mostly heats of formation: the balance closes to well
    // below a tenth of a degree of the outlet (some 3000 Btu/h per R).
    const std::string air = "stream 1 T 536.67 P 14.696 flows 20 10 37.6 0 0 0 0\n"
                            "stream 3 T 540 P 14.696 flows 20 10 37.6 0 0 0 0\n";
    const int status =
        runProgram("components H2 O2 N2 H2O CH4 CO CO2\nmodel SRK SRK\n" + air +
                   "stream 5 T 1620 P 72.52 flows 0 0 0 100 100 0 50\n" +
                   "unit 1 GIBS in 1 out 2 set 2=1 3=1\n" + "unit 2 GIBS in 3 out 4 set 2=1 3=1\n" +
                   "unit 3 GIBS in 5 out 6 set 2=1 3=1\n");
    EXPECT_EQ(status, 0) << log;
    for (short u = 1; u <= 3; ++u) {
        const SBUFFER in = stream(short(2 * u - 1)), out = stream(short(2 * u));
        EXPECT_EQ(unit(u).run_error, 0) << "unit " << u << "\n" << log;
        EXPECT_NEAR(out.enthalpy, in.enthalpy, 2e-6 * std::fabs(in.enthalpy) + 20.0)
            << "unit " << u;
        EXPECT_NEAR(param(u, 4), out.temperature, 0.01) << "unit " << u;
    }
    const SBUFFER cold = stream(2), warm = stream(4);
    EXPECT_GT(cold.comp_flow[3], 19.0f);
    EXPECT_NEAR(2.0 * (cold.comp_flow[0] + cold.comp_flow[3]), 40.0, 1e-4);
    EXPECT_NEAR(2.0 * cold.comp_flow[1] + cold.comp_flow[3], 20.0, 1e-4);
    EXPECT_GT(cold.temperature, 4000.0f);
    // The 3.33 R more of the feed warm the products, whose heat capacity is the larger, by less.
    EXPECT_LT(cold.temperature, warm.temperature);
    EXPECT_LT(warm.temperature, cold.temperature + 3.33f);
}

} // namespace gibbs_reactor_test

namespace gibbs_reactor_test {

TEST_F(GibbsJob, AdiabaticFlameConvergesFromEveryStartEstimate)
{
    // Stoichiometric methane in air (1 CH4, 2 O2, 7.52 N2 lbmol/h at 536.67 R and 1 atm) burnt
    // adiabatically to equilibrium with CO and H2, whatever the start estimate of the outlet
    // temperature (parameter 4, in R; 0 starts from the feed's temperature). Close to the root
    // the residual carries the minimisation's tolerance; the loop must still end, on one answer.
    // By hand with the NIST-JANAF tables (their WebBook Shomate fits) for the enthalpies of the
    // ideal gases and the equilibria CO2 = CO + 1/2 O2 and H2O = H2 + 1/2 O2 at 1 atm (1.01325
    // bar): 2246.7 K, with 0.094 CO and 0.038 H2 per CH4; the system's own enthalpies (the
    // steam's by IF97's region 5 above 1073.15 K, its heat capacity 1.1 % below the tables' at
    // 2000 K) put it within 2.5 K of that.
    const double starts[] = {0.0, 1000.0, 3600.0, 4000.0, 4034.5, 4300.0};
    std::string units;
    std::string feeds;
    for (int k = 0; k < 6; ++k) {
        feeds +=
            "stream " + std::to_string(2 * k + 1) + " T 536.67 P 14.696 flows 1 2 7.52 0 0 0 0\n";
        units += "unit " + std::to_string(k + 1) + " GIBS in " + std::to_string(2 * k + 1) +
                 " out " + std::to_string(2 * k + 2) +
                 " set 2=1 3=1 4=" + std::to_string(starts[k]) + "\n";
    }
    const int status =
        runProgram("components CH4 O2 N2 H2O CO2 CO H2\nmodel SRK SRK\n" + feeds + units);
    EXPECT_EQ(status, 0) << log;
    const double first = stream(2).temperature / KelvinToRankine;
    EXPECT_NEAR(first, 2246.7, 2.5);
    for (short u = 1; u <= 6; ++u) {
        const SBUFFER out = stream(short(2 * u));
        EXPECT_EQ(unit(u).run_error, 0) << "start " << starts[u - 1] << "\n" << log;
        EXPECT_NEAR(out.temperature / KelvinToRankine, first, 0.05) << "start " << starts[u - 1];
        // The outlet is the one at the reactor's temperature and carries the feed's enthalpy.
        EXPECT_NEAR(param(u, 4), out.temperature, 0.01);
        EXPECT_NEAR(out.enthalpy, stream(short(2 * u - 1)).enthalpy, 20.0);
        EXPECT_NEAR(out.comp_flow[5], 0.094, 0.005); // CO
        EXPECT_NEAR(out.comp_flow[6], 0.038, 0.005); // H2
    }
}

TEST_F(GibbsJob, AdiabaticShiftBesideALargeInertKeepsItsHeatOfReaction)
{
    // 1 CO and 1 H2O lbmol/h beside N2 at 2000 R (1111 K) and 100 psia, adiabatic, in the Gibbs
    // reactor and in the equilibrium reactor's Gibbs source. Some half of the CO shifts, and the
    // heat it releases warms the whole stream. By the NIST-JANAF tables: the shift's heat at
    // 298.15 K, -393.51 + 110.53 + 241.83 = -41.15 kJ/mol; H(1000 K) - H(298.15 K) of CO2 33.397,
    // H2 20.680, CO 21.686 and H2O 26.000 kJ/mol give -34.76 kJ/mol at 1000 K, and the mean
    // change of heat capacity to 1111 K, 9.85 J/(mol K), -33.67 kJ/mol there; N2's heat
    // capacity at 1111 K is 33.10 J/(mol K). The rise is the extent times 33.67 kJ/mol over N2
    // times 33.10 J/(mol K) (the two moles of reactants add some 1e-5 of the heat capacity):
    // 0.009 R beside 1e5 lbmol/h, which the balance judged against the whole stream's
    // enthalpy lost whole, the outlet left at the feed's temperature. The equilibrium reactor's
    // built-in shift at 1260 R (700 K), by Newton's (8=2) and Broyden's (8=1) method: the same
    // tables give H(700 K) - H(298.15 K) of CO2 17.754, H2 11.426, CO 11.644 and H2O 14.190
    // kJ/mol, a heat of -37.80 kJ/mol, and N2's heat capacity 30.754 J/(mol K).
    struct Case
    {
        const char* unit;
        double nitrogen, T, heat, cp; // lbmol/h, R, J/mol, J/(mol K)
    };
    const Case cases[] = {{"GIBS in 1 out 2 set 2=1 3=1 6=100", 1e3, 2000, 33670, 33.10},
                          {"GIBS in 1 out 2 set 2=1 3=1 6=100", 1e5, 2000, 33670, 33.10},
                          {"EREA in 1 out 2 set 2=1 3=3 7=1 8=2", 1e5, 2000, 33670, 33.10},
                          {"EREA in 1 out 2 set 2=1 3=1 7=1 8=2", 1e5, 1260, 37800, 30.754},
                          {"EREA in 1 out 2 set 2=1 3=1 7=1 8=1", 1e5, 1260, 37800, 30.754}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " beside " + std::to_string(c.nitrogen));
        const int status = runProgram("components CO H2O CO2 H2 N2\nmodel PR PR\nstream 1 T " +
                                      std::to_string(c.T) + " P 100 flows 1 1 0 0 " +
                                      std::to_string(c.nitrogen) + "\nunit 1 " + c.unit + "\n");
        EXPECT_EQ(status, 0) << log;
        const SBUFFER in = stream(1), out = stream(2);
        const double extent = out.comp_flow[2];
        EXPECT_GT(extent, 0.4);
        EXPECT_LT(extent, 0.8);
        const double rise = extent * c.heat / (c.nitrogen * c.cp) * KelvinToRankine;
        EXPECT_NEAR(out.temperature - in.temperature, rise, 0.06 * rise + 2e-4);
        EXPECT_TRUE(tav::brokenInvariants(1).empty());
        // The same outlet at the feed's temperature, the heat of reaction dropped from the
        // books: its enthalpy is the feed's less the extent times the heat (1 J/mol is 0.429923
        // Btu/lbmol), which breaks the unit's energy balance by name.
        SBUFFER lost = out;
        lost.temperature = in.temperature;
        lost.enthalpy = float(double(in.enthalpy) - extent * c.heat * 0.429923);
        Put_Stream_Rec(&lost, 2);
        const std::vector<std::string> broken = tav::brokenInvariants(1);
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_NE(broken[0].find("energy balance"), std::string::npos) << broken[0];
        EXPECT_NE(broken[0].find("heat of formation its reactions make"), std::string::npos)
            << broken[0];
    }
}

TEST_F(GibbsJob, HydrogenFlameMeetsTheEquilibriumByHand)
{
    // 2 H2, 1 O2 and 3.76 N2 lbmol/h from 298.15 K and 1 atm, adiabatic: by hand with the NASA
    // polynomials (GRI-Mech 3.0 data) and the equilibrium H2O = H2 + 1/2 O2, 2427.7 K with 0.090
    // H2 and 0.045 O2 left (2519.4 K burnt to completion, without the dissociation); 2.5 K
    // hotter, 2430.2 K, with the steam's enthalpy above 1073.15 K by IF97's region 5.
    const int status = runProgram("components H2 O2 N2 H2O\nmodel SRK SRK\n"
                                  "stream 1 T 536.67 P 14.696 flows 2 1 3.76 0\n"
                                  "unit 1 GIBS in 1 out 2 set 2=1 3=1\n");
    EXPECT_EQ(status, 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    EXPECT_NEAR(stream(2).temperature / KelvinToRankine, 2430.2, 5.0);
    EXPECT_NEAR(stream(2).comp_flow[0], 0.090, 0.01);
    EXPECT_NEAR(stream(2).comp_flow[1], 0.045, 0.005);
}

// A reactor left at its default standard states (liquid, parameter 3 at 0) at 2000 R and 300
// psia, above the critical temperature of every component (the highest, water's, is 1165 R):
// the liquid's Gibbs energies come from vapour pressures extrapolated far past their ends, and
// the outlet they give is no equilibrium (its shift quotient CO2 H2 / (CO H2O) came out 657,
// the equilibrium constant near 1111 K is about 0.95): the unit fails, naming itself, its
// temperature and the highest critical temperature, its outlet not calculated. With vapour
// standard states (parameter 3 at 1) it says nothing of them.
TEST_F(GibbsJob, LiquidStandardStatesAboveEveryCriticalTemperatureFailTheUnit)
{
    const std::string job = std::string(Components) +
                            "stream 1 T 2000 P 300 flows 10 40 30 0 20 0\n"
                            "unit 1 GIBS in 1 out 2 set 2=2 4=2000";
    EXPECT_NE(runProgram(job + "\n"), 0) << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    for (const char* said : {"Error: unit 1: liquid standard states at 2000 R, above Tc (1165 R).",
                             "Error: unit 1: liquid standard states above every Tc; not "
                             "calculated."})
        EXPECT_NE(summary.find(said), std::string::npos) << said << "\n" << summary;
    EXPECT_TRUE(streamNotCalculated(stream(2)));
    // In an SI job in its units: 2000 R is 837.96 C, 1165 R is 374.1 C (to 4 digits, 374).
    fresh();
    EXPECT_NE(runProgram(std::string("units SI\n") + Components +
                         "stream 1 T 2000R P 300psia flows 10 40 30 0 20 0\n"
                         "unit 1 GIBS in 1 out 2 set 2=2 4=2000R\n"),
              0)
        << log;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find("Error: unit 1: liquid standard states at 838 C (2000 R), above Tc "
                           "(374 C (1165 R))."),
              std::string::npos)
        << summary;
    fresh();
    ASSERT_EQ(runProgram(job + " 3=1\n"), 0) << log;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    // The outlet at 2000 R (1111.11 K) lies past the upper ends of methane's and water's vapour
    // viscosity fits (1000 K and 1073.15 K in the component database) and of their vapour
    // thermal conductivity fits (600 K and 1073.15 K): those, and only those, are said, each
    // naming the stream first found there (the feed, at the outlet's temperature).
    EXPECT_EQ(summary,
              "* Warning: Methane: vapour viscosity at 1111.11 K, outside its range 90 to "
              "1000 K. Stream 1 lies there.\n* Warning: Water: vapour viscosity at 1111.11 K, "
              "outside its range 273.16 to 1073.15 K. Stream 1 lies there.\n* Warning: Methane: "
              "vapour thermal conductivity at 1111.11 K, outside its range 90.694 to 600 K. "
              "Stream 1 lies there.\n* Warning: Water: vapour thermal conductivity at 1111.11 K, "
              "outside its range 273.16 to 1073.15 K. Stream 1 lies there.\n");
}

// Esterification among liquids, ethanol + acetic acid = ethyl acetate + water, 10 lbmol/h of
// each reactant at 50 psia, with the liquid standard states (parameter 3 at 0) and an ideal
// liquid solution: the minimum is K_x = K. By hand from the NIST liquids at 298.15 K (dfH
// -277.6, -484.3, -479.3, -285.83 kJ/mol; dfG -174.8, -389.9, -332.7, -237.13 kJ/mol; Cp 112.3,
// 123.3, 170.7, 75.33 J/(mol K)): dG = -5.13 kJ/mol, K = 7.920, the conversion sqrt(K) / (1 +
// sqrt(K)) = 0.7378; at 353.15 K (dH -3.23 kJ/mol, dCp 10.43 J/(mol K)) dG = -5.530 kJ/mol, K =
// 6.576, conversion 0.7195. The published esterification constant of the liquid mixture is about
// 4 (x basis, 25 to 80 C), the rest of the gap being the mixture's activity coefficients, which
// the ideal solution of these standard states does not carry. The liquids' Gibbs energies built
// from the gases and vapour pressures had put K at 23 (83 % converted). Methyl acetate has no
// published liquid standard state held: the reactor names it and the size of its estimate.
TEST_F(GibbsJob, LiquidEsterificationMeetsTheLiquidsPublishedGibbsEnergies)
{
    struct Case
    {
        double TR, K, conversion;
    };
    for (const Case c : {Case {536.67, 7.920, 0.7378}, Case {635.67, 6.576, 0.7195}}) {
        fresh();
        const std::string T = std::to_string(c.TR);
        ASSERT_EQ(runProgram("components ethanol acetic_acid ethyl_acetate water\n"
                             "model NRTL LATE\n"
                             "stream 1 T " +
                             T +
                             " P 50 flows 10 10 0 0\n"
                             "unit 1 GIBS in 1 out 2 set 2=2 3=0 4=" +
                             T + " 6=50\n"),
                  0)
            << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        const double ester = flow(stream(2), 3), left = flow(stream(2), 1);
        EXPECT_NEAR(ester / 10.0, c.conversion, 0.002) << c.TR;
        EXPECT_NEAR(flow(stream(2), 2), left, 1e-3);
        EXPECT_NEAR(flow(stream(2), 4), ester, 1e-3);
        EXPECT_NEAR(ester * ester / (left * left), c.K, 0.02 * c.K) << c.TR;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_EQ(summary.find("published liquid standard state"), std::string::npos) << summary;
    }
    fresh();
    ASSERT_EQ(runProgram("components methanol acetic_acid methyl_acetate water\n"
                         "model NRTL LATE\n"
                         "stream 1 T 536.67 P 50 flows 10 10 0 0\n"
                         "unit 1 GIBS in 1 out 2 set 2=2 3=0 4=536.67 6=50\n"),
              0)
        << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find("Warning: Gibbs reactor 1: Methyl acetate has no published liquid "
                           "standard state: its liquid's Gibbs energy is estimated from its "
                           "vapour's, 3.1 kJ/mol below the gas's at 536.7 R by its vapour "
                           "pressure"),
              std::string::npos)
        << summary;
    for (const char* held : {"Methanol", "Acetic acid", "Water"})
        EXPECT_EQ(summary.find(std::string("Gibbs reactor 1: ") + held), std::string::npos)
            << held << "\n"
            << summary;
}

} // namespace gibbs_reactor_test
