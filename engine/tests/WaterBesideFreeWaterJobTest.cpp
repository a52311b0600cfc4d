// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A hydrocarbon liquid beside free water ("threephase freewater") holds the water it holds at
/// pure free water's fugacity whether or not a vapour stands over them: n-decane beside water at
/// 150 C and 200 C and 100 bar, where no vapour forms, once printed without any water. Jobs
/// written by tavjob and run with "VQ5 <job> /R", as a user's run has them.
#include "engine/records.h"
#include "engine/tests/ProgramJobRun.h"
#include "testing/IndependentCubic.h"

#include <cmath>
#include <sstream>
#include <string>

namespace water_beside_free_water {

struct Drum
{
    double tC, pBar;  ///< drum temperature [C] and pressure [bar]
    double methane;   ///< kmol/h beside 50 of water and 50 of n-decane
    bool vapour;      ///< a vapour stands over the liquids
    double published; ///< water's mole fraction in n-decane on the three-phase line
    double factor;    ///< the tolerance on it, as a factor
};

/// Water's mole fraction in n-decane from its mass fraction w (molecular weights 18.015 and
/// 142.28).
constexpr double fromMass(double w)
{
    return w / 18.015 / (w / 18.015 + (1.0 - w) / 142.28);
}

// Water's solubility in n-decane (IUPAC-NIST Solubility Data Series vol. 81, the evaluated
// values and Tsonopoulos' correlation): 0.03 at 150 C, 0.09 at 200 C (mole fractions); at 25 C
// 5e-5 to 1e-4 by mass, 7e-5 within a factor of 3. Pairs of drums, the first of each with no
// vapour: at 150 C and 8 bar and at 25 C and 1 bar beside the same drum under a little methane
// vapour, at 200 C and 100 bar beside the same drum with a little methane dissolved (it stays
// liquid).
const Drum Drums[] = {
    {150.0, 8.0, 0.0, false, 0.03, 2.0},          {150.0, 8.0, 1.0, true, 0.03, 2.0},
    {200.0, 100.0, 0.0, false, 0.09, 2.0},        {200.0, 100.0, 5.0, false, 0.09, 2.0},
    {25.0, 1.0, 0.0, false, fromMass(7e-5), 3.0}, {25.0, 1.0, 1.0, true, fromMass(7e-5), 3.0},
    {150.0, 100.0, 0.0, false, 0.03, 2.0},        {200.0, 25.0, 0.0, false, 0.09, 2.0},
};

class WaterBesideFreeWaterRun : public tav::test::ProgramJobRun
{
};

TEST_F(WaterBesideFreeWaterRun, HydrocarbonLiquidHoldsWaterWithOrWithoutVapour)
{
    std::ostringstream job;
    job << "job FWWET\ncomponents water methane n-decane\nmodel PR PR\nthreephase freewater\n"
           "units SI\n";
    int k = 0;
    for (const Drum& d : Drums) {
        const int s = 10 * k + 1;
        job << "stream " << s << " T " << d.tC << "C P " << d.pBar << "bar flows kmol/h "
            << "50 " << d.methane << " 50\nunit " << k + 1 << " FLAS in " << s << " out " << s + 1
            << " " << s + 2 << " " << s + 3 << " set 2=2 3=" << d.tC << "C 4=" << d.pBar << "bar\n";
        ++k;
    }
    writeJob("FWWET", job.str());
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();
    double wet[std::size(Drums)] = {};
    k = 0;
    for (const Drum& d : Drums) {
        const int s = 10 * k + 1;
        const std::string where =
            "drum at " + std::to_string(d.tC) + " C, methane " + std::to_string(d.methane);
        const SBUFFER& feed = records.at(short(s));
        const SBUFFER& vapour = records.at(short(s + 1));
        const SBUFFER& oil = records.at(short(s + 2));
        const SBUFFER& water = records.at(short(s + 3));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(vapour.comp_flow[i] + oil.comp_flow[i] + water.comp_flow[i],
                        feed.comp_flow[i], 1e-5 * feed.comp_flow[i] + 1e-7)
                << where << ", component " << i;
        EXPECT_EQ(vapour.total_flow > 1e-3f, d.vapour) << where;
        ASSERT_GT(oil.total_flow, 1.0f) << where;
        ASSERT_GT(water.total_flow, 1.0f) << where;
        const double x = oil.comp_flow[0] / oil.total_flow;
        wet[k] = x;
        EXPECT_GT(x, d.published / d.factor) << where;
        EXPECT_LT(x, d.published * d.factor) << where;
        ++k;
    }
    // The water a liquid holds beside free water hangs on water's fugacity alone: the drums
    // with and without a vapour over them agree within 10 %, as do those with and without a
    // little methane dissolved.
    for (std::size_t p = 0; p + 1 < 6; p += 2)
        EXPECT_NEAR(wet[p], wet[p + 1], 0.1 * wet[p + 1]) << "drums " << p + 1 << " and " << p + 2;
}

// Liquid carbon dioxide and liquid hydrogen sulphide beside free water, with no vapour, with and
// without the three-phase option: the liquid holds the water its equation gives it at pure
// water's fugacity. The drums had printed liquid carbon dioxide at 60 F and 1000 psia with 0.18 %
// water (the hydrocarbons' correlation by the Watson factor, the same at 1500 psia) or 2.3 % (the
// three-phase K-values), liquid hydrogen sulphide at 100 F and 600 psia with 0.33 % or 0.54 %.
// Outside values: this test's own Peng-Robinson (testing/IndependentCubic.h; Poling, Prausnitz
// and O'Connell: carbon dioxide 304.12 K, 73.74 bar, 0.225; hydrogen sulphide 373.53 K, 89.63
// bar, 0.090; k_ij with water 0.0952 and 0.0394, the job's set), x_w = f_w / (phi_w P) on the
// liquid root, f_w the free water's vapour pressure (Wagner and Pruss) with its Poynting factor:
// 0.515 % and 0.582 % at 60 F and 1000 and 1500 psia, 5.25 % and 4.41 % at 100 F and 600 psia
// and 80 F and 400 psia. Published: water in liquid carbon dioxide at 15 C and 7 to 10 MPa some
// 0.3 to 0.4 mol % (King, Mubarak, Kim and Bott, J. Supercrit. Fluids 5 (1992) 296), which the
// equation's answer keeps within a factor of 2.
TEST_F(WaterBesideFreeWaterRun, AcidGasLiquidHoldsTheEquationsWater)
{
    namespace cubic = tav::test::cubic;
    struct Case
    {
        const char* name;
        cubic::Component c;
        double kij, F, psia;
    };
    const cubic::Component co2 {304.12, 73.74e5, 0.225, 44.010},
        h2s {373.53, 89.63e5, 0.090, 34.082};
    const Case cases[] = {{"co2", co2, 0.0952, 60.0, 1000.0},
                          {"co2", co2, 0.0952, 60.0, 1500.0},
                          {"h2s", h2s, 0.0394, 100.0, 600.0},
                          {"h2s", h2s, 0.0394, 80.0, 400.0}};
    int k = 0;
    for (const Case& c : cases) {
        const double T = (c.F + 459.67) / 1.8, P = c.psia * cubic::PaPerPsia;
        const cubic::Eos eos({cubic::Water, c.c}, {{0.0, c.kij}, {c.kij, 0.0}}, true);
        const double ps = cubic::waterVapourPressure(T);
        const double f0 = ps * std::exp(cubic::waterLiquidVolume(T) * (P - ps) / (cubic::R * T));
        double xw = 1e-3;
        for (int it = 0; it < 200; ++it) {
            cubic::Vec lnphi;
            double Z = 0.0;
            eos.lnphi({xw, 1.0 - xw}, T, P, -1, lnphi, Z);
            xw = f0 / (std::exp(lnphi[0]) * P);
        }
        if (std::string(c.name) == "co2") {
            EXPECT_GT(xw, 0.35e-2 / 2.0);
            EXPECT_LT(xw, 0.35e-2 * 2.0);
        }
        for (const char* option : {"", "threephase freewater\n"}) {
            std::ostringstream job, where;
            where << c.name << " at " << c.F << " F, " << c.psia << " psia " << option;
            const std::string name = "FWACID" + std::to_string(k++);
            job << "job " << name << "\ncomponents water " << c.name << "\nmodel PR PR\n"
                << option << "stream 1 T " << c.F << "F P " << c.psia
                << "psia flows lbmol/h 50 50\nunit 1 FLAS in 1 out 2 3 4 set 2=2 3=" << c.F
                << "F 4=" << c.psia << "psia\n";
            writeJob(name, job.str());
            ASSERT_EQ(run(), 0) << where.str() << "\n" << log;
            const auto s = streams();
            const SBUFFER& liquid = s.at(3);
            EXPECT_LT(s.at(2).total_flow, 1e-4f) << where.str();
            ASSERT_GT(liquid.total_flow, 40.0f) << where.str();
            EXPECT_NEAR(liquid.comp_flow[0] / liquid.total_flow, xw, 0.05 * xw) << where.str();
            EXPECT_GT(s.at(4).comp_flow[0], 0.95f * s.at(4).total_flow) << where.str();
        }
    }
}

} // namespace water_beside_free_water
