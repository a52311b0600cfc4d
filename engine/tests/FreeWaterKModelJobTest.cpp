// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Water beside a liquid it hardly mixes with under the ideal K-value model, as a user's run has
/// it: jobs written by tavjob, drums run with "VQ5 <job> /R". Two immiscible liquids boil together
/// at one pressure at a temperature, water's vapour pressure and the other liquid's added, and
/// every vapour fraction from 0 to where the other liquid has boiled off lies on that plateau: a
/// drum asked for one (mode 4) at exactly 0.5 had failed, "no pressure gives the vapour
/// fraction", where 0.45 and 0.55 stood. Under the three-phase option with free water, the free
/// water holds what water dissolves of the other liquid: it had held 2e-3 of every component.
/// The values held: water's vapour pressure by IAPWS-IF97 (equation 30, the tests' own), the
/// aromatics' by Antoine's published constants (log10 p/mmHg = A - B / (t/C + C)), the
/// solubilities in water at 25 C as published.
#include "engine/tests/ProgramJobRun.h"
#include "testing/If97Region1.h"

#include <cmath>
#include <sstream>
#include <string>

namespace free_water_k_model {

constexpr double PsiaPerMmHg = 14.695949 / 760.0;
constexpr double PsiaPerMPa = 145.037738;

double waterPsia(double tC)
{
    return PsiaPerMPa * tav::test::if97r1::saturationMPa(tC + 273.15);
}

struct Antoine
{
    double a, b, c;
    double psia(double tC) const { return PsiaPerMmHg * std::pow(10.0, a - b / (tC + c)); }
};
constexpr Antoine Toluene {6.95464, 1344.8, 219.482};
constexpr Antoine Benzene {6.90565, 1211.033, 220.79};

class FreeWaterKModel : public tav::test::ProgramJobRun
{
protected:
    /// Runs the job of one unit; its stream records by id.
    std::map<short, SBUFFER> drum(const std::string& name, const std::string& text)
    {
        writeJob(name, "job " + name + "\n" + text);
        EXPECT_EQ(run(), 0) << text << "\n" << log;
        return streams();
    }
};

// Water and toluene 70/30 at 80 C: the plateau lies at Pw + Pt = 6.877 + 5.631 = 12.51 psia by
// hand (the model's own vapour pressures put it 0.9 % lower). Its vapour holds water at Pw / P
// (0.550) and toluene the rest, so the toluene liquid is gone at V = 0.3 / (1 - 0.550) = 0.666.
// Every fraction below that, 0.5 among them, the drum and the three-phase drum find at the
// plateau pressure, the vapour the fraction asked, the liquids the lever rule's. So with benzene
// 50/50 at 60 C: 2.893 + 7.571 = 10.46 psia.
TEST_F(FreeWaterKModel, VapourFractionOnTheTwoLiquidsPlateauLiesAtItsPressure)
{
    struct Case
    {
        const char* name;
        const char* pair;
        double water, other, tC;
        Antoine vapour;
        const char* unit;
    };
    const Case cases[] = {
        {"TOLF", "water toluene", 70.0, 30.0, 80.0, Toluene, "FLAS in 1 out 2 3"},
        {"TOLL", "water toluene", 70.0, 30.0, 80.0, Toluene, "LLVF in 1 out 2 3 4"},
        {"BENF", "water benzene", 50.0, 50.0, 60.0, Benzene, "FLAS in 1 out 2 3"},
    };
    for (const Case& c : cases)
        for (const double vf : {0.1, 0.5, 0.6}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(vf));
            const double pw = waterPsia(c.tC), plateau = pw + c.vapour.psia(c.tC);
            const double yw = pw / plateau;
            ASSERT_LT(vf, c.other / (c.water + c.other) / (1.0 - yw));
            std::ostringstream text;
            text << "components " << c.pair << "\nmodel VAP LATE\nstream 1 T " << c.tC
                 << "C P 30psia flows " << c.water << " " << c.other << "\nunit 1 " << c.unit
                 << " set 2=4 3=" << vf << " 4=" << c.tC << "C\n";
            const auto s = drum(std::string(c.name) + std::to_string(int(vf * 10)), text.str());
            const SBUFFER& vapour = s.at(2);
            EXPECT_NEAR(vapour.pressure, plateau, 0.015 * plateau);
            EXPECT_NEAR(vapour.total_flow, vf * (c.water + c.other), 1e-3 * (c.water + c.other));
            EXPECT_NEAR(vapour.comp_flow[0] / vapour.total_flow, yw, 0.015 * yw);
            double liquidOther = 0.0;
            for (short id = 3; id <= 4; ++id)
                if (s.count(id))
                    liquidOther += s.at(id).comp_flow[1];
            EXPECT_GT(liquidOther, 0.01 * c.other);
        }
}

// Under `threephase freewater` the free water holds carbon tetrachloride at its solubility, 0.8
// g/L at 25 C (x = 0.8 / 153.82 / 55.35 = 9.4e-5), and toluene at its 526 mg/L (1.03e-4): within
// a factor of 2, where it had held 2.0e-3 of each.
TEST_F(FreeWaterKModel, ThreePhaseFreeWaterHoldsTheOtherLiquidAtItsSolubility)
{
    struct Case
    {
        const char* name;
        const char* other;
        double solubility;
    };
    const Case cases[] = {
        {"CCL4", "\"carbon tetrachloride\"", 9.4e-5},
        {"TOLW", "toluene", 1.03e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = drum(c.name, std::string("components water ") + c.other +
                                        "\nmodel VAP LATE\nthreephase freewater\n"
                                        "stream 1 T 77F P 14.696psia flows 50 50\n"
                                        "unit 1 FLAS in 1 out 2 3 4 set 2=2 3=77F 4=14.696\n");
        // The water liquid is the outlet that holds more water.
        const SBUFFER& a = s.at(3);
        const SBUFFER& b = s.at(4);
        const SBUFFER& free = a.comp_flow[0] > b.comp_flow[0] ? a : b;
        ASSERT_GT(free.comp_flow[0], 49.0f);
        const double x = free.comp_flow[1] / free.total_flow;
        EXPECT_GT(x, 0.5 * c.solubility);
        EXPECT_LT(x, 2.0 * c.solubility);
    }
}

} // namespace free_water_k_model
