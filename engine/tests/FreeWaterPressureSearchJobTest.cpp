// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pressure searches of drums to a vapour fraction at a temperature (FLAS mode 4) over free
/// water ("threephase freewater"), and the data check's word on a solid salt held undissolved
/// beside water, as a user's run has them: jobs written by tavjob, run with "VQ5 <job> /R".
#include "engine/records.h"
#include "engine/tests/ProgramJobRun.h"

#include <sstream>
#include <string>

namespace free_water_pressure_search {

class FreeWaterPressureSearchRun : public tav::test::ProgramJobRun
{
protected:
    /// Writes and runs one drum; the run's exit status.
    int runDrum(const std::string& name, const std::string& body)
    {
        writeJob(name, "job " + name + "\n" + body);
        return run();
    }

    /// How often `text` occurs in `in`.
    static int count(const std::string& in, const std::string& text)
    {
        int n = 0;
        for (std::size_t at = in.find(text); at != std::string::npos; at = in.find(text, at + 1))
            ++n;
        return n;
    }
};

// Propane over its free water at 100 F (50/50 lbmol/h). Water's vapour pressure there is
// 0.9503 psia (steam tables), propane's 188.7 psia (published saturation table): the vapour
// fraction jumps where the two add up, 189.65 psia, from the plateau's top (all the propane
// vapour with its water, some 0.5025) to its foot. Above the top the free water evaporates into
// the propane at its vapour pressure: vapour fraction 0.7 holds 20 lbmol/h of water beside the
// 50 of propane, y = 20/70, at P = 0.9503 x 70 / 20 = 3.326 psia. On the plateau (0.5, 0.3) the
// drum answers at the jump, within 1 psi (the equation's propane 0.3 psi above the table's),
// its liquids holding the propane the vapour leaves: at 0.3, 30 lbmol/h of vapour of water
// mole fraction 0.9503 / 189.65 leave 50 - 30 x (1 - 0.00501) = 20.15 lbmol/h. The search once
// failed there, and once printed the propane condensing at 188.70 psia, a psi below where the
// vapour holds it at its liquid's fugacity.
TEST_F(FreeWaterPressureSearchRun, PropaneOverFreeWaterByPressure)
{
    struct Case
    {
        double vf;
        double P;         ///< psia, by the hand calculation above
        double tolerance; ///< psia
    };
    const Case cases[] = {
        {0.7, 0.9503 * 70.0 / 20.0, 0.02 * 3.326},
        {0.5, 188.7 + 0.9503, 1.0},
        {0.3, 188.7 + 0.9503, 1.0},
    };
    int k = 0;
    for (const Case& c : cases) {
        std::ostringstream body;
        body << "components water propane\nmodel PR PR\nthreephase freewater\n"
                "stream 1 T 100F P 300psia flows lbmol/h 50 50\n"
                "unit 1 FLAS in 1 out 2 3 4 set 2=4 3="
             << c.vf << " 4=100F\n";
        ASSERT_EQ(runDrum("FWPS" + std::to_string(k++), body.str()), 0) << c.vf << "\n" << log;
        const auto s = streams();
        EXPECT_NEAR(s.at(2).pressure, c.P, c.tolerance) << c.vf;
        const double total = s.at(2).total_flow + s.at(3).total_flow + s.at(4).total_flow;
        EXPECT_NEAR(total, 100.0, 1e-3) << c.vf;
        EXPECT_NEAR(s.at(2).total_flow / total, c.vf, 1e-3) << c.vf;
        EXPECT_NEAR(s.at(2).temperature, 559.67, 0.01) << c.vf; // 100 F
        if (c.vf == 0.3)
            EXPECT_NEAR(s.at(3).comp_flow[1] + s.at(4).comp_flow[1], 20.15, 0.05);
    }
}

// A hydrocarbon alone over its free water at 100 F (50/50 lbmol/h) condenses only where its
// fugacity in the vapour saturated with water reaches its liquid's: at one pressure, the
// three-phase point, below which the drum is the vapour over the free water and above which it
// is the liquid hydrocarbon beside it. By hand, Peng-Robinson (Tc/Pc/omega 369.83 K/42.48
// bar/0.152 for propane, 425.12 K/37.96 bar/0.199 for n-butane, 647.14 K/220.64 bar/0.344 for
// water, k_ij 0.48 for each with water), the free water at its steam-table vapour pressure
// (0.9503 psia) with its Poynting factor (18.15 cm3/mol): the pure hydrocarbon's vapour pressure
// 188.99 and 51.59 psia, the three-phase point 190.00 and 52.57 psia, the vapour's water there
// 0.00483 and 0.0176 (the liquid's 0.0010 and 0.0009; taken dry it would form 0.25 and 0.05
// psi higher). By the published tables the point lies at 188.7 + 0.95 = 189.65 and 51.6 + 0.95
// = 52.55 psia. Under the three-phase option the drum had printed a propane liquid beside the
// vapour all the way from 188.7 psia to the point, a substitution swinging between the two
// accepted as an answer. Each drum is checked 0.35 psi (and, for propane, 1.2 psi) short of the
// point and 0.35 psi past it, with and without the three-phase option.
TEST_F(FreeWaterPressureSearchRun, AHydrocarbonAloneCondensesOnlyPastItsThreePhasePoint)
{
    struct Case
    {
        const char* name;
        double point; ///< psia, by hand
        double water; ///< the vapour's water fraction there, by hand
    };
    const Case cases[] = {{"propane", 190.00, 0.00483}, {"n-butane", 52.57, 0.0176}};
    int k = 0;
    for (const Case& c : cases) {
        for (const char* option : {"", "threephase freewater\n"}) {
            for (const double dP : {-1.2, -0.35, 0.35}) {
                if (dP < -1.0 && std::string(c.name) != "propane")
                    continue;
                const double P = c.point + dP;
                std::ostringstream body, where;
                where << c.name << " at " << P << " psia " << option;
                body << "components water " << c.name << "\nmodel PR PR\n"
                     << option << "stream 1 T 100F P " << P
                     << "psia flows lbmol/h 50 50\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=100F 4="
                     << P << "psia\n";
                ASSERT_EQ(runDrum("FWTP" + std::to_string(k++), body.str()), 0)
                    << where.str() << "\n"
                    << log;
                const auto s = streams();
                const SBUFFER& vapour = s.at(2);
                const SBUFFER& liquid = s.at(3);
                if (dP < 0.0) {
                    // All the hydrocarbon in the vapour, which holds the water of the point
                    // (its fraction rises as 1 / P, by under 1 % here).
                    EXPECT_LT(liquid.total_flow, 1e-4f) << where.str();
                    ASSERT_GT(vapour.total_flow, 50.0f) << where.str();
                    EXPECT_NEAR(vapour.comp_flow[1], 50.0, 0.02) << where.str();
                    EXPECT_NEAR(vapour.comp_flow[0] / vapour.total_flow, c.water, 0.02 * c.water)
                        << where.str();
                } else {
                    EXPECT_LT(vapour.total_flow, 1e-4f) << where.str();
                    EXPECT_NEAR(liquid.comp_flow[1], 50.0, 0.02) << where.str();
                }
            }
        }
    }
}

// Carbon dioxide over its free water at 60 F (50/50 lbmol/h) the same way, its liquid holding
// the water the equation gives it (0.46 %): by hand (the equation and water as above; carbon
// dioxide 304.12 K, 73.74 bar, 0.225, k_ij 0.0952) its vapour pressure is 748.78 psia and the
// three-phase point 742.70 psia (750.24 with the liquid taken dry). Under the three-phase option
// the drum had printed a liquid beside the vapour from 740 psia up; the free-water flash had
// kept the vapour to the dry liquid's point. A drum 7.7 psi short of the point is the vapour over
// the free water, one 4.3 psi and one 9.3 psi past it the liquid beside it.
TEST_F(FreeWaterPressureSearchRun, CarbonDioxideCondensesAtItsWetLiquidsThreePhasePoint)
{
    int k = 0;
    for (const char* option : {"", "threephase freewater\n"}) {
        for (const double P : {735.0, 747.0, 752.0}) {
            std::ostringstream body, where;
            where << "carbon dioxide at " << P << " psia " << option;
            body << "components water co2\nmodel PR PR\n"
                 << option << "stream 1 T 60F P " << P
                 << "psia flows lbmol/h 50 50\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=60F 4=" << P
                 << "psia\n";
            ASSERT_EQ(runDrum("FWCO" + std::to_string(k++), body.str()), 0) << where.str() << "\n"
                                                                            << log;
            const auto s = streams();
            if (P < 742.70) {
                EXPECT_LT(s.at(3).total_flow, 1e-4f) << where.str();
                EXPECT_GT(s.at(2).comp_flow[1], 47.0f) << where.str();
            } else {
                EXPECT_LT(s.at(2).total_flow, 1e-4f) << where.str();
                EXPECT_GT(s.at(3).comp_flow[1], 47.0f) << where.str();
            }
        }
    }
}

// A salt listed among the job's solids is set aside undissolved: in 100 lbmol/h of water
// 10 lbmol/h of NaCl(s) (584 lb in 1802 lb, more than the 26.4 wt % water dissolves at
// 100 C) boils beside the water at pure water's 212 F, where its saturated brine boils at
// 227.7 F (published). The data check says so once, naming the salt and the option that models
// the brine; a job without water has no word of it.
TEST_F(FreeWaterPressureSearchRun, SaltHeldUndissolvedIsNamed)
{
    const std::string drum = "stream 1 T 60F P 14.696psia flows lbmol/h 100 10\n"
                             "unit 1 FLAS in 1 out 2 3 set 2=1 3=0.5 4=14.696psia\n";
    ASSERT_EQ(runDrum("FWSALT1", "components water NaCl(s)\nsolids NaCl(s)\nsteamtables\n" + drum),
              0)
        << log;
    std::string sum;
    tav::readFile(folder + "/ErrSum.Txt", sum);
    EXPECT_EQ(count(sum, "NaCl(s) is held undissolved in the job's water"), 1) << sum;
    EXPECT_NE(sum.find("boiling-point elevation and heat of solution are not modelled"),
              std::string::npos)
        << sum;
    EXPECT_NE(sum.find("`species Na+ Cl-`"), std::string::npos) << sum;
    // Pure water's boiling point at 1 atm, the value the warning qualifies (steam tables).
    EXPECT_NEAR(streams().at(2).temperature, 671.67, 0.1); // 212 F [R]

    ASSERT_EQ(runDrum("FWSALT2", "components propane NaCl(s)\nsolids NaCl(s)\n" +
                                     std::string("stream 1 T 60F P 14.696psia flows lbmol/h "
                                                 "100 10\nunit 1 FLAS in 1 out 2 3 set 2=2 "
                                                 "3=60F 4=14.696psia\n")),
              0)
        << log;
    EXPECT_EQ(log.find("held undissolved"), std::string::npos) << log;
}

} // namespace free_water_pressure_search
