// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The calculator unit and the phase generator in jobs written by tavjob and run by the program
/// without a window ("VQ5 <job> /R"): the calculator's equation file sets a heater's duty from a
/// stream's temperature; the phase generator's table is held against flashes made here at the
/// same points through the flash entry.
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/thermo/Enthalpy.h"
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace calculator_units_test {

using tav::test::JobRun;
using CalculatorJob = JobRun;

constexpr const char* Components = "components methane propane n-butane\nmodel SRK SRK\n";

// The heater's duty parameter.
constexpr int HeaterDuty = 9;

// Unit 1, the calculator, reads stream 3's temperature T [R] and sets the duty of heater 2 to
// (T - 500) x 1000 Btu/h: with stream 3 at 620 R, 120000 Btu/h. The heater's own value of 1 Btu/h
// is replaced before the heater runs.
constexpr const char* CalculatorFile = "Tavrino_Link calc {\n"
                                       "float t;\n"
                                       "float p[251];\n"
                                       "t = VQ_Get_Value(2, 3, 1, 0);\n"
                                       "VQ_Get_Equip_Parameters(2, p);\n"
                                       "p[9] = (t - 500) * 1000;\n"
                                       "VQ_Put_Equip_Parameters(2, p);\n"
                                       "}\n";

TEST_F(CalculatorJob, EquationFileSetsTheNextUnitAndWithoutItTheUnitIsAPipe)
{
    const std::string file = home.writeFile("calc.txt", CalculatorFile);
    const std::string job = std::string(Components) +
                            "stream 1 T 560 P 300 flows 2 60 38\n"
                            "stream 3 T 620 P 200 flows 1 2 3\n"
                            "stream 5 T 600 P 100 flows 3 2 1\n"
                            "unit 1 CALC in 3 out 4\n"
                            "unit 2 HTXR in 1 out 2 set 9=1\n"
                            // Unit 7 has no equation file: a pipe.
                            "unit 7 CALC in 5 out 6\n"
                            "calculator 1 \"" +
                            file + "\"\n";
    ASSERT_EQ(runProgram(job), 0) << log;
    EXPECT_TRUE(tav::fileExists(Get_Job_File("CALC1.TXT"))) << "tavjob copied the file";
    EXPECT_FALSE(tav::fileExists(Get_Job_File("CALC7.TXT")));

    EXPECT_FLOAT_EQ(float(param(2, HeaterDuty)), 120000.0f);
    const SBUFFER in = stream(1), out = stream(2);
    EXPECT_NEAR(out.enthalpy - in.enthalpy, 120000.0, 1.0) << "the heater ran with that duty";
    EXPECT_GT(out.temperature, in.temperature);

    const SBUFFER s5 = stream(5), s6 = stream(6);
    EXPECT_EQ(s6.total_flow, s5.total_flow);
    EXPECT_EQ(s6.temperature, s5.temperature);
    EXPECT_EQ(s6.pressure, s5.pressure);
    EXPECT_EQ(s6.enthalpy, s5.enthalpy);
    EXPECT_EQ(s6.vapor_fraction, s5.vapor_fraction);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(s6.comp_flow[i], s5.comp_flow[i]);
    EXPECT_EQ(unit(7).run_error, 0);
}

// ---- The phase generator ----

struct TableLine
{
    char flag = ' ';
    double values[9] = {}; ///< T, P, vapour, liquid, their enthalpies, total, Z vapour, Z liquid
};

std::vector<TableLine> readTable(short id)
{
    std::vector<TableLine> lines;
    std::FILE* f = KVDIRfopen(id, "V", "r");
    if (!f)
        return lines;
    char buffer[400];
    while (std::fgets(buffer, sizeof buffer, f)) {
        TableLine l;
        l.flag = buffer[1];
        std::istringstream in(buffer + 2);
        for (double& v : l.values)
            in >> v;
        lines.push_back(l);
    }
    std::fclose(f);
    return lines;
}

/// What the flash at T, P gives for the line, computed here: T, P, phase flows and enthalpies,
/// total enthalpy and the phases' compressibility factors.
std::array<double, 9> flashedLine(const SBUFFER& s, double T, double P)
{
    std::array<float, 200> z {}, V {}, L {}, K {}, species {};
    for (int i = 0; i < 3; ++i)
        z[std::size_t(i)] = s.comp_flow[i];
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0, zV = 0, zL = 0;
    short err = 0;
    (void)MDL_tpflash(z.data(), s.enthalpy, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf,
                      K.data(), &dH, species.data());
    zfactor(V.data(), T, P, 1, &zV, &err);
    zfactor(L.data(), T, P, 0, &zL, &err);
    return {T, P, Vt, Lt, Hv, Hl, Hv + Hl, zV, zL};
}

struct PhaseCase
{
    const char* what;
    const char* set;
    std::vector<std::pair<double, double>> points; ///< T, P of each line, worked out by hand
};

// Mode 2 (temperature and pressure): 5 points from 540 R, 300 psia to 660 R, 100 psia in steps
// of 30 R and -50 psi; N = 1 gives the two end points; equal ends give N equal points.
const PhaseCase PhaseCases[] = {
    {"five points along a line",
     "2=2 3=540 4=660 5=300 6=100 7=5",
     {{540, 300}, {570, 250}, {600, 200}, {630, 150}, {660, 100}}},
    {"one point asked: the two ends", "2=2 3=560 4=620 5=200 6=150 7=1", {{560, 200}, {620, 150}}},
    {"equal ends", "2=2 3=600 4=600 5=150 6=150 7=3", {{600, 150}, {600, 150}, {600, 150}}},
};

TEST_F(CalculatorJob, PhaseGeneratorTableEqualsFlashesAtItsPoints)
{
    std::string job = Components;
    for (std::size_t k = 0; k < std::size(PhaseCases); ++k) {
        const int u = int(k) + 1, in = 10 * u;
        job += "stream " + std::to_string(in) + " T 560 P 300 flows 2 60 38\n";
        job += "unit " + std::to_string(u) + " PGEN in " + std::to_string(in) + " out " +
               std::to_string(in + 1) + " set " + PhaseCases[k].set + "\n";
    }
    ASSERT_EQ(runProgram(job), 0) << log;
    for (std::size_t k = 0; k < std::size(PhaseCases); ++k) {
        const PhaseCase& c = PhaseCases[k];
        SCOPED_TRACE(c.what);
        const short u = short(k + 1), in = short(10 * u);
        const std::vector<TableLine> table = readTable(u);
        ASSERT_EQ(table.size(), c.points.size());
        const SBUFFER feed = stream(in);
        for (std::size_t i = 0; i < table.size(); ++i) {
            SCOPED_TRACE("line " + std::to_string(i + 1));
            const auto [T, P] = c.points[i];
            const std::array<double, 9> want = flashedLine(feed, T, P);
            EXPECT_EQ(table[i].flag, ' ');
            EXPECT_NEAR(table[i].values[0], T, 0.05);
            EXPECT_NEAR(table[i].values[1], P, 0.005);
            // Printed with three significant digits.
            for (int v = 2; v < 9; ++v)
                EXPECT_NEAR(table[i].values[v], want[std::size_t(v)],
                            6e-3 * std::fabs(want[std::size_t(v)]) + 1e-9)
                    << "column " << v + 1;
            EXPECT_NEAR(table[i].values[2] + table[i].values[3], 100.0, 1.0);
        }
        // The stream passes; the parameters are those given.
        const SBUFFER out = stream(short(in + 1));
        EXPECT_EQ(out.total_flow, feed.total_flow);
        EXPECT_EQ(out.temperature, feed.temperature);
        EXPECT_EQ(out.enthalpy, feed.enthalpy);
        EXPECT_EQ(param(u, 3), c.points.front().first);
        EXPECT_EQ(param(u, 4), c.points.back().first);
        EXPECT_EQ(param(u, 5), c.points.front().second);
        EXPECT_EQ(unit(u).run_error, 0);
    }
}

// The table file cannot be written (a folder stands at its name): the error is shown and the
// run stops before the next unit.
TEST_F(CalculatorJob, PhaseGeneratorFileNotWritableStopsTheRun)
{
    open(std::string(Components) + "stream 1 T 560 P 300 flows 2 60 38\n"
                                   "unit 1 PGEN in 1 out 2 set 2=2 3=540 4=600 5=300 6=200 7=3\n"
                                   "unit 2 MIXE in 2 out 3\n");
    char name[200] = {};
    Check_File_List(1, 0, "V", name);
    ASSERT_NE(name[0], '\0');
    ASSERT_TRUE(tav::createDirectory(Get_Job_File(name)));
    run();
    bool shown = false;
    for (const auto& box : tav::headlessHost().boxes())
        shown = shown || box.text.find("Error open PGEN output file") != std::string::npos;
    EXPECT_TRUE(shown);
    EXPECT_EQ(stream(3).total_flow, 0.0f) << "the mixer after it was not calculated";
    Esc_Calc = 0;
}

} // namespace calculator_units_test
