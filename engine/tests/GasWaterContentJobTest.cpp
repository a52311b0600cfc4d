// SPDX-License-Identifier: GPL-3.0-or-later
// The water a gas holds over liquid water under the Peng-Robinson model, run as a user's job is
// ("tavjob" then "VQ5 <job> /R"), against published water contents; and a brine beside its
// crystals as a feed.
#include "engine/tests/ProgramJobRun.h"
#include "platform/Files.h"

#include <cstdlib>
#include <string>

namespace {

// Published water contents of methane over liquid water: the McKetta-Wehe chart (GPSA
// Engineering Data Book, Fig. 20-4) as Bukacek fitted it (Institute of Gas Technology Research
// Bulletin 8, 1955), W = 47484 pw / P + B lb/MMscf, log10 B = 6.69449 - 3083.87 / (T + 459.6),
// T in F, P in psia; 47484 lb/MMscf is a water mole fraction of 1. Steam tables: pw = 0.9504
// psia at 100 F, 3.722 psia at 150 F. 100 F: B = 15.27, W = 105.5 (500 psia), 60.4 (1000),
// 37.8 (2000) lb/MMscf; 150 F: B = 43.27, W = 220.0 (1000 psia).
//
// Nitrogen, by hand from its second virial coefficients (nitrogen's own about -3 cm3/mol at
// 95 F, Dymond and Smith's compilation; the nitrogen/water cross coefficient about -33 cm3/mol,
// within the published -28 to -40 near 300 K): y_w = E pw / P with ln E = v_L (P - pw) / RT -
// (2 B12 - B22) P / RT + B_ww pw / RT. At 95 F (308.15 K) and 1000 psia, P / RT = 2691 mol/m3,
// v_L = 18.06 cm3/mol: ln E = 0.0486 + 0.1698 - 0.0022, E = 1.241 (the published enhancement
// factors of water in nitrogen near 70 bar, 1.2 to 1.4); pw = 0.8156 psia, y_w = 1.012e-3. At
// 77 F (298.15 K): P / RT = 2781 mol/m3, B22 = -4.5, B12 = -37: ln E = 0.0502 + 0.1933 -
// 0.0015, E = 1.274, pw = 0.4598 psia, y_w = 5.86e-4.
struct Saturated
{
    const char* gas;
    double tF, pPsia;
    double yWater; ///< published or hand-calculated water mole fraction of the gas
};
constexpr Saturated Cases[] = {
    {"methane", 100.0, 500.0, 105.5 / 47484.0}, {"methane", 100.0, 1000.0, 60.4 / 47484.0},
    {"methane", 100.0, 2000.0, 37.8 / 47484.0}, {"methane", 150.0, 1000.0, 220.0 / 47484.0},
    {"nitrogen", 95.0, 1000.0, 1.012e-3},       {"nitrogen", 77.0, 1000.0, 5.86e-4},
};

class GasWaterContentJob : public tav::test::ProgramJobRun
{
};

// Each gas saturated over an excess of water (5 of 100 lbmol/h) in a drum at its temperature and
// pressure; the drum's vapour holds the gas's water content. Then the water dew point of
// nitrogen with 0.1 % water at 1000 psia (mode 8): where y_w = 1.0e-3 by the hand calculation
// above, at 94.5 F (pw 0.803 psia, E 1.24); it had been found at 78.6 F, where by the same
// calculation nitrogen holds only 6.2e-4.
TEST_F(GasWaterContentJob, SaturatedGasesHoldThePublishedWater)
{
    std::string description = "job WETGAS\ncomponents water methane nitrogen\nmodel PR PR\n";
    int id = 0;
    for (const Saturated& c : Cases) {
        ++id;
        const bool methane = std::string(c.gas) == "methane";
        description += "stream " + std::to_string(id) + " T " + std::to_string(c.tF) + "F P " +
                       std::to_string(c.pPsia) + "psia flows lbmol/h 5 " +
                       (methane ? "95 0\n" : "0 95\n");
        description += "unit " + std::to_string(id) + " FLAS in " + std::to_string(id) + " out " +
                       std::to_string(100 + id) + " " + std::to_string(200 + id) +
                       " set 2=2 3=" + std::to_string(c.tF) + "F 4=" + std::to_string(c.pPsia) +
                       "psia\n";
    }
    description += "stream 50 T 200F P 1000psia flows lbmol/h 0.1 0 99.9\n"
                   "unit 50 FLAS in 50 out 51 52 set 2=8 3=1000psia\n";
    writeJob("WETGAS", description);
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();
    id = 0;
    for (const Saturated& c : Cases) {
        ++id;
        const SBUFFER& vapour = records.at(short(100 + id));
        ASSERT_GT(vapour.total_flow, 90.0f) << c.gas << " " << c.tF << " F " << c.pPsia;
        const double yWater = vapour.comp_flow[0] / vapour.total_flow;
        EXPECT_NEAR(yWater / c.yWater, 1.0, 0.10)
            << c.gas << " at " << c.tF << " F and " << c.pPsia << " psia: y_w " << yWater;
    }
    const SBUFFER& dew = records.at(51);
    EXPECT_NEAR(dew.temperature - 459.67, 94.5, 3.0);
    EXPECT_NEAR(dew.vapor_fraction, 1.0, 1e-4);
}

// Brine (1000 kg/h of water, 400 of a dissolved salt of the job's own) beside 50 kg/h of its
// crystals, NaCl(s), at 20 C and 2 bar. Not declared a solid, the crystal has no critical
// constants of its own and the flash finds no state of it as a fluid: tavjob refuses the feed,
// naming the component and the remedy. Declared a solid, it is set aside beside the liquid: the
// feed is a liquid with its crystals, and a valve to 1 bar passes it on as one (vapour fraction 0,
// 1450 kg/h, 0.856 kmol/h of crystals) at nearly its temperature (a liquid throttled by 1 bar
// warms by v dP / cp, about 0.02 K).
TEST_F(GasWaterContentJob, BrineBesideItsCrystalsIsALiquidWithASolid)
{
    const std::string head = "job SLURRY\n"
                             "usercomponent NaClaq mw 58.44 tc 3400K pc 26MPa omega 0.5 "
                             "vp 101 1 -30000\n"
                             "components water NaClaq NaCl(s)\n";
    const std::string rest = "model PR PR\nunits SI\n"
                             "stream 1 T 20C P 2bar flows kg/h 1000 400 50\n"
                             "unit 1 VALV in 1 out 2 set 2=1bar\n";
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    const std::string text = home.writeFile("refused.txt", head + rest);
    const std::string refused = home.makeDir("jobs") + "/REFUSED";
    const int status = std::system((env() + "\"" + program + "/tavjob\" \"" + text + "\" \"" +
                                    refused + "\" > \"" + home.path() + "/refused.log\" 2>&1")
                                       .c_str());
    std::string said;
    tav::readFile(home.path() + "/refused.log", said);
    EXPECT_NE(status, 0) << said;
    EXPECT_NE(said.find("feed stream 1 cannot be flashed: it holds NaCl(s) (component 1023)"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("\"solids\""), std::string::npos) << said;

    writeJob("SLURRY", head + "solids NaCl(s)\n" + rest);
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();
    const SBUFFER& in = records.at(1);
    const SBUFFER& out = records.at(2);
    EXPECT_EQ(out.vapor_fraction, 0.0f);
    EXPECT_NEAR(out.comp_flow[2] * 0.45359237, 50.0 / 58.4398, 1e-4); // kmol/h of crystals
    EXPECT_NEAR(out.total_flow, in.total_flow, 1e-5 * in.total_flow);
    EXPECT_NEAR((out.temperature - in.temperature) / 1.8, 0.02, 0.03);
    EXPECT_NEAR(out.pressure * 0.06894757, 1.0, 1e-4); // bar
}

} // namespace
