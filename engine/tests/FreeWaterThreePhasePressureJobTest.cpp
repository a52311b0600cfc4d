// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A hydrocarbon beside more water than it dissolves under the cubic equations, as a user's run
/// has it: jobs written by tavjob and run with "VQ5 <job> /R". Two liquids that hardly mix boil
/// together where their vapour pressures add up (Raoult for immiscible liquids), the
/// hydrocarbon's a little less at its activity in its wet liquid; no vapour stands above that
/// pressure beside the two liquids. The bubble pressure of a drum to the vapour fraction 0 at a
/// temperature had been printed far above it (benzene and water 100/30 at 400 F by
/// Peng-Robinson at 1058.7 psia, where the two vapour pressures add up to 471 psia; n-hexane and
/// water at 250 F at 2162 psia, their sum 89 psia), the drums between all liquid.
#include "engine/records.h"
#include "engine/tests/ProgramJobRun.h"
#include "platform/Files.h"
#include "testing/LeeKesler.h"
#include "testing/ReferenceTable.h"

#include <cmath>
#include <sstream>
#include <string>

namespace free_water_three_phase_pressure {

/// The steam tables' saturation pressure [psia] at TK from the project's reference table
/// (testing/reference/steam/steam_saturation.tsv); NaN where the table has no row of TK. At
/// 400 F (477.594 K), which the table lacks, the steam tables (IAPWS-IF97 region 4) give
/// 247.22 psia.
double steamPressure(double TK)
{
    if (std::fabs(TK - 477.594) < 1e-3)
        return 247.22;
    const auto steam = tav::test::readReferenceTable(std::string(TAV_REFERENCE_DIR) +
                                                     "/steam/steam_saturation.tsv");
    for (std::size_t row = 0; row < steam.rows.size(); ++row)
        if (tav::test::referenceNumber(steam, row, "T_K") == TK)
            return tav::test::referenceNumber(steam, row, "Psat_Pa") / 6894.757;
    return NAN;
}

using tav::test::Benzene;
using tav::test::Hydrocarbon;
using tav::test::leeKesler;
using tav::test::NDecane;
using tav::test::NHeptane;
using tav::test::NHexane;
using tav::test::Toluene;

class FreeWaterThreePhasePressureRun : public tav::test::ProgramJobRun
{
protected:
    /// Runs the job of the hydrocarbon and water 100/30 lbmol/h under the model and option with
    /// the units given; true where it ended normally.
    bool runJob(const std::string& name,
                const Hydrocarbon& h,
                const std::string& model,
                const std::string& option,
                const std::string& units)
    {
        std::ostringstream job;
        job << "job " << name << "\ncomponents " << h.name << " water\nmodel " << model << " "
            << model << "\n"
            << option << "\n"
            << units;
        writeJob(name, job.str());
        const int status = run();
        errors.clear();
        tav::readFile(folder + "/ErrSum.Txt", errors);
        return status == 0;
    }
    std::string errors;
};

/// The bubble pressure at a temperature (a drum to the vapour fraction 0, its feed all liquid at
/// 3000 psia) of each hydrocarbon beside free water: no higher than the two liquids' vapour
/// pressures added (the hydrocarbon's by Lee-Kesler, water's by the steam tables) beyond the
/// gas's departure from the ideal, 8 % (the vapour over the two liquids, near half water, holds
/// each component at a fugacity coefficient below its pure vapour's at its own vapour pressure:
/// by the second virial coefficients n-hexane's partial pressure lies some 9 % above its vapour
/// pressure at 350 F and 313 psia), and no lower than the sum with the hydrocarbon's at a
/// fifth of its liquid water (more than any of these liquids dissolves here). Drums at the
/// feed's state 1 % above that pressure are all liquid, 1 % below it they hold vapour.
TEST_F(FreeWaterThreePhasePressureRun, BubblePressureIsWhereTheVapourPressuresAddUp)
{
    struct Case
    {
        Hydrocarbon h;
        const char* model;
        double TK;
        const char* option;
    };
    const Case cases[] = {
        {Benzene, "PR", 477.594, ""},
        {Benzene, "PR", 450.0, ""},
        {Toluene, "PR", 400.0, ""},
        {Toluene, "PR", 450.0, ""},
        {NHexane, "PR", 400.0, ""},
        {NHexane, "PR", 450.0, ""},
        {NHeptane, "PR", 450.0, ""},
        {NDecane, "PR", 450.0, ""},
        {NDecane, "PR", 477.594, ""},
        {NHexane, "SRK", 450.0, ""},
        {NHeptane, "SRK", 400.0, ""},
        {Benzene, "PR", 477.594, "threephase freewater"},
        {Toluene, "PR", 450.0, "threephase freewater"},
        {NHeptane, "PR", 400.0, "threephase freewater"},
    };
    int k = 0;
    for (const Case& c : cases) {
        const std::string where =
            std::string(c.h.name) + " " + c.model + " " + std::to_string(c.TK) + " K " + c.option;
        const double Ph = leeKesler(c.h, c.TK), Pw = steamPressure(c.TK);
        ASSERT_TRUE(std::isfinite(Pw)) << where;
        const double sum = Ph + Pw;
        std::ostringstream bubble;
        bubble << "stream 1 T " << c.TK << "K P 3000psia flows lbmol/h 100 30\n"
               << "unit 1 FLAS in 1 out 2 3 4 set 2=4 3=0 4=" << c.TK * 1.8 << "\n";
        const std::string name = "FWB" + std::to_string(k++);
        ASSERT_TRUE(runJob(name, c.h, c.model, c.option, bubble.str())) << where << "\n"
                                                                        << errors << log;
        EXPECT_EQ(errors.find("Error"), std::string::npos) << where << "\n" << errors;
        const double Pb = streams().at(2).pressure;
        EXPECT_LT(Pb, 1.08 * sum) << where << " sum " << sum;
        EXPECT_GT(Pb, 0.8 * Ph + Pw) << where << " sum " << sum;
        std::ostringstream drums;
        const double factors[] = {1.01, 0.99};
        for (int i = 0; i < 2; ++i)
            drums << "stream " << i + 1 << " T " << c.TK << "K P " << factors[i] * Pb
                  << "psia flows lbmol/h 100 30\nunit " << i + 1 << " FLAS in " << i + 1 << " out "
                  << i + 11 << " " << i + 21 << " " << i + 31 << " set 2=2 3=" << c.TK * 1.8
                  << " 4=" << factors[i] * Pb << "psia\n";
        ASSERT_TRUE(runJob(name + "D", c.h, c.model, c.option, drums.str())) << where << "\n"
                                                                             << errors << log;
        EXPECT_EQ(errors.find("Error"), std::string::npos) << where << "\n" << errors;
        const auto records = streams();
        EXPECT_LT(records.at(11).total_flow, 1e-4f) << where << " above " << Pb;
        EXPECT_GT(records.at(12).total_flow, 1e-3f) << where << " below " << Pb;
    }
}

} // namespace free_water_three_phase_pressure
