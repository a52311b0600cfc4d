// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Bubble and dew points of hydrocarbons beside free or dissolved water, as a user's run has
/// them: jobs written by tavjob and run with "VQ5 <job> /R", a drum to the vapour fraction 0 or 1
/// (FLAS mode 4 at a temperature, mode 1 at a pressure). Each point printed is judged twice from
/// outside the code: against the pure liquids' vapour pressures (the hydrocarbons by Raoult's law
/// over the feed without its water, by the Lee-Kesler correlation; water's by IAPWS-IF97,
/// equation 30) and against the job's own drums (FLAS mode 2) a hundredth away in ln T or ln P:
/// all liquid on the liquid side of a bubble point and holding vapour on the other, holding
/// liquid on the liquid side of a dew point and all vapour on the other.
/// The points had been printed where those drums did not bound them (n-decane beside free water
/// at 260 F under `threephase freewater` at 2051 psia, where the two liquids boil near 39 psia;
/// toluene beside water at 400 F by the Soave equation at 225.7 psia, below the 247 psia at which
/// its free water boils alone) or refused where they do (n-heptane holding 1 % water at 300 and
/// 350 F, propane, n-butane and water at 100 F).
#include "engine/tests/ProgramJobRun.h"
#include "testing/If97Region1.h"
#include "testing/LeeKesler.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace free_water_bubble_bound {

constexpr double PsiaPerMPa = 145.0377377;

double kelvin(double F)
{
    return (F + 459.67) / 1.8;
}

double waterPsia(double TK)
{
    return PsiaPerMPa * tav::test::if97r1::saturationMPa(TK);
}

using tav::test::Benzene;
using tav::test::Hydrocarbon;
using tav::test::leeKesler;
using tav::test::NButane;
using tav::test::NDecane;
using tav::test::NHeptane;
using tav::test::Propane;
using tav::test::Toluene;

struct Part
{
    Hydrocarbon h;
    double flow; ///< lbmol/h
};

enum class Search
{
    BubblePressure,    ///< mode 4, vapour fraction 0 at the temperature given (F)
    BubbleTemperature, ///< mode 1, vapour fraction 0 at the pressure given (psia)
    DewTemperature,    ///< mode 1, vapour fraction 1 at the pressure given (psia)
};

enum class Judge
{
    /// Free water beside the liquid at its bubble point: the pressure there over the
    /// hydrocarbons' Raoult pressure plus water's vapour pressure, within [low, high], and above
    /// water's vapour pressure, below which the free water would boil alone.
    FreeWaterBeside,
    /// The liquid holding its water dissolved: the pressure no lower than the dry liquid's
    /// Raoult pressure times its share of the feed and no higher than with free water beside it.
    WaterDissolved,
    /// A single hydrocarbon's dew point, its water staying in the vapour: the hydrocarbon's
    /// vapour pressure over its partial pressure, within [low, high].
    HydrocarbonDew,
};

struct Case
{
    const char* name;
    std::vector<Part> parts;
    double water; ///< lbmol/h
    const char* model;
    const char* option;
    Search search;
    double given;
    Judge judge;
    double low, high; ///< the bounds of FreeWaterBeside and HydrocarbonDew (WaterDissolved: 1)
};

class FreeWaterBubbleBound : public tav::test::ProgramJobRun
{
protected:
    std::string header(const Case& c, const std::string& name) const
    {
        std::ostringstream job;
        job << "job " << name << "\ncomponents";
        for (const Part& p : c.parts)
            job << ' ' << p.h.name;
        job << " water\nmodel " << c.model << ' ' << c.model << '\n' << c.option << '\n';
        return job.str();
    }
    std::string flows(const Case& c) const
    {
        std::ostringstream f;
        f << "flows lbmol/h";
        for (const Part& p : c.parts)
            f << ' ' << p.flow;
        f << ' ' << c.water;
        return f.str();
    }
};

// Ten and more points across hydrocarbons, models, options and searches.
TEST_F(FreeWaterBubbleBound, PrintedPointIsWhereThePartialPressuresAddUpAndTheDrumsBoundIt)
{
    const Case cases[] = {
        // n-decane and water at 260 F: 3.6 + 35.4 psia, under both free-water treatments.
        {"FBB1",
         {{NDecane, 100}},
         30,
         "PR",
         "threephase freewater",
         Search::BubblePressure,
         260,
         Judge::FreeWaterBeside,
         0.97,
         1.05},
        {"FBB2",
         {{NDecane, 100}},
         30,
         "PR",
         "",
         Search::BubblePressure,
         260,
         Judge::FreeWaterBeside,
         0.97,
         1.05},
        {"FBB3",
         {{NDecane, 100}},
         30,
         "PR",
         "threephase freewater",
         Search::BubbleTemperature,
         50,
         Judge::FreeWaterBeside,
         0.95,
         1.05},
        // n-heptane holding 1 % water (and 3 %), which its liquid dissolves: between the dry
        // liquid's 52.7 psia and 120.2 psia with free water beside it, at 300 F; 5 % by the Soave
        // equation leaves free water beside it.
        {"FBB4",
         {{NHeptane, 99}},
         1,
         "PR",
         "",
         Search::BubblePressure,
         300,
         Judge::WaterDissolved,
         1.0,
         1.0},
        {"FBB5",
         {{NHeptane, 99}},
         1,
         "PR",
         "",
         Search::BubblePressure,
         350,
         Judge::WaterDissolved,
         1.0,
         1.0},
        {"FBB6",
         {{NHeptane, 97}},
         3,
         "PR",
         "",
         Search::BubblePressure,
         300,
         Judge::WaterDissolved,
         1.0,
         1.0},
        {"FBB7",
         {{NHeptane, 95}},
         5,
         "SRK",
         "",
         Search::BubblePressure,
         300,
         Judge::FreeWaterBeside,
         0.95,
         1.05},
        // Propane and n-butane over free water at 100 F, 120.6 + 0.9 psia: by 30 or 3 of water,
        // and by the Soave equation; at 200 psia under `threephase freewater`.
        {"FBB8",
         {{Propane, 50}, {NButane, 50}},
         30,
         "PR",
         "",
         Search::BubblePressure,
         100,
         Judge::FreeWaterBeside,
         0.95,
         1.05},
        {"FBB9",
         {{Propane, 50}, {NButane, 50}},
         3,
         "PR",
         "",
         Search::BubblePressure,
         100,
         Judge::FreeWaterBeside,
         0.95,
         1.05},
        {"FBB10",
         {{Propane, 50}, {NButane, 50}},
         30,
         "SRK",
         "",
         Search::BubblePressure,
         100,
         Judge::FreeWaterBeside,
         0.95,
         1.05},
        {"FBB11",
         {{Propane, 50}, {NButane, 50}},
         30,
         "SRK",
         "threephase freewater",
         Search::BubbleTemperature,
         200,
         Judge::FreeWaterBeside,
         0.92,
         1.05},
        // Toluene over free water at 100 psia under `threephase freewater`.
        {"FBB12",
         {{Toluene, 100}},
         30,
         "PR",
         "threephase freewater",
         Search::BubbleTemperature,
         100,
         Judge::FreeWaterBeside,
         0.95,
         1.05},
        // Toluene beside water at 400 F by the Soave equation with no interaction parameter of
        // the pair (the run warns of the model's range): no lower than the 247.2 psia at which
        // its free water boils alone (the equation's liquid, holding all the water, had been
        // printed boiling at 225.7 psia), its vapour, over half steam at some 420 psia, departing
        // from the ideal gas's by up to a fifth without the pair's parameter.
        {"FBB13",
         {{Toluene, 100}},
         30,
         "SRK",
         "",
         Search::BubblePressure,
         400,
         Judge::FreeWaterBeside,
         0.0,
         1.2},
        // Benzene and toluene holding 3 % water at 400 F by the Soave equation.
        {"FBB14",
         {{Benzene, 50}, {Toluene, 50}},
         3,
         "SRK",
         "",
         Search::BubblePressure,
         400,
         Judge::WaterDissolved,
         1.0,
         1.0},
        // Dew points of the hydrocarbon, the water staying in the vapour.
        {"FBB15",
         {{NHeptane, 99}},
         1,
         "PR",
         "",
         Search::DewTemperature,
         50,
         Judge::HydrocarbonDew,
         0.97,
         1.03},
        {"FBB16",
         {{Toluene, 100}},
         30,
         "PR",
         "",
         Search::DewTemperature,
         100,
         Judge::HydrocarbonDew,
         0.97,
         1.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool bubble = c.search != Search::DewTemperature;
        const bool atTemperature = c.search == Search::BubblePressure;
        std::ostringstream unit;
        unit << "stream 1 T "
             << (atTemperature ? c.given
                 : bubble      ? 50.0
                               : 900.0)
             << "F P " << (atTemperature ? 3000.0 : c.given) << "psia " << flows(c) << '\n';
        if (atTemperature)
            unit << "unit 1 FLAS in 1 out 2 3 4 set 2=4 3=0 4=" << c.given + 459.67 << '\n';
        else
            unit << "unit 1 FLAS in 1 out 2 3 4 set 2=1 3=" << (bubble ? 0 : 1) << " 4=" << c.given
                 << "psia\n";
        writeJob(c.name, header(c, c.name) + unit.str());
        ASSERT_EQ(run(), 0) << log;
        ASSERT_EQ(log.find("not calculated"), std::string::npos) << log;
        const auto found = streams();
        ASSERT_EQ(found.count(2), 1u);
        const double TF = atTemperature ? c.given : double(found.at(2).temperature) - 459.67;
        const double P = atTemperature ? double(found.at(2).pressure) : c.given;
        const double TK = kelvin(TF);
        double dry = 0.0, raoult = 0.0;
        for (const Part& p : c.parts)
            dry += p.flow;
        for (const Part& p : c.parts)
            raoult += p.flow / dry * leeKesler(p.h, TK);
        const double water = waterPsia(TK);
        const std::string where = std::to_string(TF) + " F, " + std::to_string(P) + " psia";
        switch (c.judge) {
        case Judge::FreeWaterBeside:
            EXPECT_GT(P, water) << where;
            EXPECT_GE(P / (raoult + water), c.low) << where << ", sum " << raoult + water;
            EXPECT_LE(P / (raoult + water), c.high) << where << ", sum " << raoult + water;
            break;
        case Judge::WaterDissolved:
            EXPECT_GT(P, raoult * dry / (dry + c.water)) << where << ", dry " << raoult;
            EXPECT_LT(P, raoult + water) << where << ", sum " << raoult + water;
            break;
        case Judge::HydrocarbonDew: {
            const double share = dry / (dry + c.water);
            EXPECT_GE(raoult / (share * P), c.low) << where << ", " << raoult;
            EXPECT_LE(raoult / (share * P), c.high) << where << ", " << raoult;
            EXPECT_LT((1.0 - share) * P, water) << where;
            break;
        }
        }
        // The drums a hundredth away: the liquid lies at higher pressures and lower
        // temperatures.
        std::ostringstream drums;
        const double total = dry + c.water;
        for (int side = 0; side < 2; ++side) {
            const double f = side == 0 ? 0.99 : 1.01; // 0: the liquid side
            const double Td = atTemperature ? TF : f * (TF + 459.67) - 459.67;
            const double Pd = atTemperature ? P / f : P;
            drums << "stream " << side + 1 << " T " << Td << "F P " << Pd << "psia " << flows(c)
                  << "\nunit " << side + 1 << " FLAS in " << side + 1 << " out " << side + 11 << ' '
                  << side + 21 << ' ' << side + 31 << " set 2=2 3=" << Td + 459.67 << " 4=" << Pd
                  << "psia\n";
        }
        const std::string name = std::string(c.name) + "D";
        writeJob(name, header(c, name) + drums.str());
        ASSERT_EQ(run(), 0) << log;
        ASSERT_EQ(log.find("not calculated"), std::string::npos) << log;
        const auto d = streams();
        const double liquidSideVapour = d.at(11).total_flow, vapourSideVapour = d.at(12).total_flow;
        if (bubble) {
            EXPECT_LT(liquidSideVapour, 1e-4 * total) << where;
            EXPECT_GT(vapourSideVapour, 1e-3 * total) << where;
        } else {
            EXPECT_LT(liquidSideVapour, (1.0 - 1e-3) * total) << where;
            EXPECT_GT(vapourSideVapour, (1.0 - 1e-4) * total) << where;
        }
    }
}

} // namespace free_water_bubble_bound
