// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Laws of the crusher, the electrostatic precipitator and the venturi scrubber against hand
/// calculations, and what the mixer and the divider do with the streams they rebuild, in jobs
/// written by tavjob and run by the program without a window ("VQ5 <job> /R"): a crusher's
/// product passes at each size of the grid what its law gives, whatever the grid; the
/// precipitator's grade efficiencies follow field and diffusion charging with the slip factor;
/// a venturi throat that cannot pass the gas stops by name with the largest flow it passes; an
/// inlet the mixer takes back from its outlets carries the enthalpy of its flow, and what the
/// outlets cannot give it is named; the divider
/// names each given outlet state it replaces.
#include "engine/thermo/JobComponents.h"
#include "services/thermo/ParticleSizes.h"
#include "testing/CsvTableReader.h"
#include "testing/job/JobRun.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace size_laws_and_splits_test {

using tav::test::JobRun;

class SizeLawsAndSplits : public JobRun
{
protected:
    /// Distribution of the job's first solid in a stream.
    static std::vector<double> distribution(short id)
    {
        short count = 0;
        std::array<float, 50> sizes {}, fractions {};
        if (GetStreamPSD(id, solid_ID[0], &count, sizes.data(), fractions.data()) != 1)
            return {};
        return std::vector<double>(fractions.begin(), fractions.begin() + count);
    }
    std::string errors() const
    {
        std::string text;
        tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", text);
        return text;
    }
    /// The number that follows `before` in the run's output; NaN when there is none.
    double numberAfter(const std::string& before) const
    {
        const std::size_t at = log.find(before);
        if (at == std::string::npos)
            return std::nan("");
        return std::strtod(log.c_str() + at + before.size(), nullptr);
    }
};

// Schuhmann's law F(d) = (d / dmax)^m with F(P80) = 0.8, so dmax = P80 / 0.8^(1/m). Machine
// type 3: P80 0.001 in = 25.4 microns, m 1.2: dmax = 30.59 microns, F(5) = 0.1138, F(10) =
// 0.2614, F(20) = 0.6003. Roll crusher (type 2) of gap 0.01 in: P80 = 1.2 x 0.01^0.9 in =
// 483.07 microns, m 1.05: dmax = 597.45 microns, F(50) = 0.0739, F(100) = 0.1531, F(200) =
// 0.3169, F(400) = 0.6562. The passing at each size of the grid (the classes below it) is
// F(d), whatever sizes the grid has below: the finest class holds the fines below it.
TEST_F(SizeLawsAndSplits, CrusherProductPassesItsLawAtEverySizeOfAnyGrid)
{
    struct Case
    {
        const char* name;
        std::vector<double> sizes; ///< microns; the feed lies in the largest class
        const char* machine;       ///< the unit's parameters
        std::vector<std::pair<double, double>> passing; ///< size, F by hand
    };
    const std::vector<Case> cases = {
        {"type 3, sizes from 5 microns",
         {5, 10, 20, 40, 80, 160},
         "2=3 6=12 8=0.001 9=1.2",
         {{10, 0.2614}, {20, 0.6003}, {40, 1.0}, {160, 1.0}}},
        {"type 3, sizes from 1 micron",
         {1, 5, 10, 20, 40, 80, 160},
         "2=3 6=12 8=0.001 9=1.2",
         {{5, 0.1138}, {10, 0.2614}, {20, 0.6003}, {40, 1.0}}},
        {"roll crusher, sizes from 50 microns",
         {50, 100, 200, 400, 800, 1600},
         "2=2 5=0.01 6=12",
         {{100, 0.1531}, {200, 0.3169}, {400, 0.6562}, {800, 1.0}}},
        {"roll crusher, sizes from 10 microns",
         {10, 50, 100, 200, 400, 800, 1600},
         "2=2 5=0.01 6=12",
         {{50, 0.0739}, {100, 0.1531}, {200, 0.3169}, {400, 0.6562}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string sizes = "sizes", feed = "psd 1 NaCl(s)";
        for (std::size_t k = 0; k < c.sizes.size(); ++k) {
            sizes += " " + std::to_string(c.sizes[k]);
            feed += k + 1 == c.sizes.size() ? " 1" : " 0";
        }
        ASSERT_EQ(runProgramFresh("components water NaCl(s)\nmodel PR PR\nsolids NaCl(s)\n" +
                                  sizes + "\n" + feed +
                                  "\nstream 1 T 25C P 1atm flows kg/h 10 1000\n"
                                  "unit 1 CRSH in 1 out 2 set " +
                                  std::string(c.machine) + "\n"),
                  0)
            << log;
        const std::vector<double> x = distribution(2);
        ASSERT_EQ(x.size(), c.sizes.size());
        for (const auto& [d, F] : c.passing) {
            double below = 0.0;
            for (std::size_t k = 0; k < c.sizes.size() && c.sizes[k] < d - 1e-9; ++k)
                below += x[k];
            EXPECT_NEAR(below, F, 0.001) << "passing " << d << " microns";
        }
    }
}

// Grade efficiencies of a precipitator rating 10000 ft2 on 100000 lb/h of nitrogen at 400 F
// and 15 psia, both fields 3 statvolt/cm (89938 V/m), dielectric constant 4. By hand in SI
// units: gas density P M / (R T) = 0.7296 kg/m3; viscosity 25.2 uPa s (nitrogen at 477.6 K);
// mean free path mu / (0.499 rho c), c = sqrt(8 R T / (pi M)); slip Cc = 1 + (2 L / d)(1.257 +
// 0.4 exp(-1.1 d / (2 L))); field charge 3 e/(e + 2) pi eps0 E d^2, diffusion charge
// (2 pi eps0 d k T / q) ln(1 + d c_i N t q^2 / (8 eps0 k T)) with N t = 1e13 s/m3 and the ions'
// mean speed 240 m/s at 293 K (as sqrt T); migration velocity (charges) E Cc / (3 pi mu d);
// efficiency 1 - exp(-w A / Q). At 0.5, 1 and 5 microns 0.338, 0.356 and 0.582; field
// charging alone would give 0.078, 0.123 and 0.417 (a velocity 5 to 1.6 times too small).
TEST_F(SizeLawsAndSplits, PrecipitatorGradeEfficiencyFollowsBothChargings)
{
    ASSERT_EQ(runProgramFresh("components nitrogen NaCl(s)\nmodel PR PR\nsolids NaCl(s)\n"
                              "sizes 0.5 1 5\npsd 1 NaCl(s) 1 1 1\n"
                              "stream 1 T 400F P 15psia flows lb/h 100000 50\n"
                              "unit 1 ESPT in 1 out 2 3 set 2=0 5=10000 6=3 7=3\n"),
              0)
        << log;
    const double kB = 1.380649e-23, q = 1.602176634e-19, eps0 = 8.8541878128e-12;
    const double T = (400.0 + 459.67) / 1.8, P = 15.0 * 6894.757, M = 0.0280134, R = 8.314462;
    const double mu = 25.2e-6, rho = P * M / (R * T);
    const double L = mu / (0.499 * rho * std::sqrt(8.0 * R * T / (M * M_PI)));
    const double E = 3.0 * 29979.2458, eps = 4.0, ci = 240.0 * std::sqrt(T / 293.15);
    const double A = 10000.0 * 0.09290304, Q = 100000.0 * 0.45359237 / 3600.0 / rho;
    const std::vector<double> in = distribution(1), out = distribution(3);
    ASSERT_EQ(in.size(), 3u);
    ASSERT_EQ(out.size(), 3u);
    const double feed = stream(1).comp_flow[1], caught = stream(3).comp_flow[1];
    const std::array<double, 3> sizes = {0.5, 1.0, 5.0};
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        const double d = sizes[k] * 1e-6;
        const double Cc = 1.0 + 2.0 * L / d * (1.257 + 0.4 * std::exp(-1.1 * d / (2.0 * L)));
        const double field = 3.0 * eps / (eps + 2.0) * M_PI * eps0 * E * d * d;
        const double diffusion = 2.0 * M_PI * eps0 * d * kB * T / q *
                                 std::log(1.0 + d * ci * 1e13 * q * q / (8.0 * eps0 * kB * T));
        const double w = (field + diffusion) * E * Cc / (3.0 * M_PI * mu * d);
        const double hand = 1.0 - std::exp(-w * A / Q);
        const double grade = caught * out[k] / (feed * in[k]);
        // 4 per cent in the velocity: the viscosity's uncertainty.
        EXPECT_NEAR(-std::log(1.0 - grade), -std::log(1.0 - hand), 0.04 * -std::log(1.0 - hand))
            << sizes[k] << " microns: " << grade << " against " << hand;
    }
}

// 50000 lb/h of nitrogen at 300 F and 15 psia. The largest flow a throat passes from that
// state is the sonic flux sqrt(k P rho) (2 / (k + 1))^((k + 1) / (2 (k - 1))) over its area,
// k = Cp / (Cp - R) with nitrogen's Cp 29.31 J/(mol K) at 422 K: k = 1.396, rho = 0.8500
// kg/m3, 197.0 kg/(m2 s): 28939 lb/h through a 0.5 ft throat, 56721 lb/h through 0.7 ft.
TEST_F(SizeLawsAndSplits, VenturiThroatThatCannotPassTheGasStopsByName)
{
    struct Case
    {
        double throat;  ///< ft
        double largest; ///< lb/h by hand
        bool choked;
    };
    const std::vector<Case> cases = {{0.5, 28939.0, true}, {0.7, 56721.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.throat);
        const int status =
            runProgramFresh("components nitrogen water NaCl(s)\nmodel PR PR\nsolids NaCl(s)\n"
                            "sizes 0.5 1 2 5 10\npsd 1 NaCl(s) 0.2 0.2 0.2 0.2 0.2\n"
                            "stream 1 T 300F P 15psia flows lb/h 50000 0 100\n"
                            "stream 2 T 80F P 15psia flows lb/h 0 5000 0\n"
                            "unit 1 VSCR in 1 2 out 3 4 set 2=0 4=" +
                            std::to_string(c.throat) + " 5=1000\n");
        if (!c.choked) {
            EXPECT_EQ(status, 0) << log;
            EXPECT_EQ(log.find("is choked"), std::string::npos) << log;
            EXPECT_GT(param(1, 8), 0.0);
            continue;
        }
        EXPECT_NE(status, 0) << log;
        EXPECT_EQ(unit(1).run_error, -5996);
        EXPECT_NEAR(numberAfter("exceeds the "), c.largest, 0.005 * c.largest) << log;
        EXPECT_NE(errors().find("is choked"), std::string::npos) << errors();
        EXPECT_TRUE(streamNotCalculated(stream(3)));
        EXPECT_TRUE(streamNotCalculated(stream(4)));
    }
}

// A mixer taking inlet 2 back from its outlet given at 60 F and 500 psia (the plain mixer of
// the same feeds gives the enthalpies of the feeds as given). Given 50/50 lbmol/h of methane
// and ethane, the outlet is inlet 1 alone: inlet 2 has no flow and no enthalpy, and the outlet
// has inlet 1's enthalpy and temperature. Given 70/50, inlet 2 is 20 lbmol/h of methane at its
// 60 F: twice the enthalpy of the 10 lbmol/h the job gave it, and the outlet's enthalpy the sum
// of the two. Not given, the outlet holds less than inlet 1 brings: inlet 2 is left without
// flow or enthalpy and the run's warnings say what the outlet held and inlet 1 brought.
TEST_F(SizeLawsAndSplits, InletTakenBackByTheMixerCarriesTheEnthalpyOfItsFlow)
{
    const std::string feeds = "components methane ethane\nmodel PR PR\n"
                              "stream 1 T 60F P 500psia flows lbmol/h 50 50\n"
                              "stream 2 T 60F P 500psia flows lbmol/h 10 0\n";
    const std::string unitLine = "unit 1 MIXE in 1 2 out 3 set 3=2\n";
    ASSERT_EQ(runProgramFresh(feeds + "unit 1 MIXE in 1 2 out 3\n"), 0) << log;
    const double H1 = stream(1).enthalpy, H2given = stream(2).enthalpy;
    ASSERT_LT(H2given, 0.0);
    EXPECT_NEAR(stream(3).enthalpy, H1 + H2given, 1e-4 * std::fabs(H1));
    struct Case
    {
        const char* outlet; ///< its line, if given
        double methane;     ///< inlet 2 by hand
        const char* named;  ///< in the run's warnings
    };
    const std::vector<Case> cases = {
        {"", 0.0,
         "inlet 2 taken back from its outlets, which hold less than the other inlets "
         "bring (lbmol/h: Methane 0 held, 50 brought; Ethane 0 held, 50 brought)"},
        {"stream 3 T 60F P 500psia flows lbmol/h 50 50\n", 0.0, nullptr},
        {"stream 3 T 60F P 500psia flows lbmol/h 70 50\n", 20.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outlet);
        ASSERT_EQ(runProgramFresh(feeds + c.outlet + unitLine), 0) << log;
        const SBUFFER in2 = stream(2), out = stream(3);
        EXPECT_NEAR(in2.comp_flow[0], c.methane, 1e-4);
        const double H2 = H2given * c.methane / 10.0;
        EXPECT_NEAR(in2.enthalpy, H2, 1e-4 * std::fabs(H2given));
        EXPECT_NEAR(out.enthalpy, H1 + H2, 1e-4 * std::fabs(H1));
        if (c.methane == 0.0)
            EXPECT_NEAR(out.temperature, stream(1).temperature, 0.01);
        if (c.named != nullptr)
            EXPECT_NE(errors().find(c.named), std::string::npos) << errors();
        else
            EXPECT_EQ(errors().find("hold less"), std::string::npos) << errors();
        // The stream table prints the one enthalpy the unit used.
        const auto table = tav::test::CsvTableReader::read(home.path() + "/jobs/HEAT/STREAMS.CSV");
        const std::string cell = table.cell("Stream ID", "2", "Overall: Enthalpy MMBtu/h");
        ASSERT_FALSE(cell.empty());
        EXPECT_NEAR(std::stod(cell) * 1e6, H2, 1e-4 * std::fabs(H2given) + 50.0);
    }
}

// A divider rebuilding its inlet (mode 2) from outlets given at 100 F and 200 F gives both
// the inlet's temperature, outlet 1's 100 F: the run's warnings name the outlet whose given
// state it replaced, given and used, beside the rebuilt inlet; an outlet given the state used
// is not named.
TEST_F(SizeLawsAndSplits, DividerNamesEachGivenOutletStateItReplaces)
{
    ASSERT_EQ(runProgramFresh("components water\nmodel PR PR\n"
                              "stream 1 T 150F P 50psia flows lbmol/h 100\n"
                              "stream 2 T 100F P 50psia flows lbmol/h 30\n"
                              "stream 3 T 200F P 50psia flows lbmol/h 70\n"
                              "stream 4 T 100F P 50psia flows lbmol/h 70\n"
                              "stream 5 T 100F P 50psia flows lbmol/h 70\n"
                              "stream 6 T 100F P 50psia flows lbmol/h 30\n"
                              "unit 1 DIVI in 1 out 2 3 set 2=2\n"
                              "unit 2 DIVI in 4 out 5 6 set 2=2\n"),
              0)
        << log;
    const std::string text = errors();
    EXPECT_NEAR(stream(3).temperature, 559.67, 0.01);
    EXPECT_NE(text.find("outlet stream 3 takes the state of the inlet rebuilt from its outlets, "
                        "which a divider gives every outlet: temperature 659.67 R given, "
                        "559.67 R used"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("outlet stream 2 takes"), std::string::npos) << text;
    EXPECT_EQ(text.find("outlet stream 5 takes"), std::string::npos) << text;
    EXPECT_EQ(text.find("outlet stream 6 takes"), std::string::npos) << text;
}

} // namespace size_laws_and_splits_test
