// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel of gas (4 ft x 10 ft with 2:1 elliptical heads, pi 4^2 10 / 4 + 2 pi 4^3 / 24
/// = 142.419 ft3) blown down through its vapour outlet by a volume flow of 854.5 ft3/h, a tenth
/// of its volume a minute: over 5 min it draws Q t / V = 0.5 of its volume. A volume flow takes
/// the share Q dt / V of what the vessel holds at each instant, so that the holdup falls as
/// n0 exp(-Q t / V) = 0.60653 n0 however long the run's steps, flow-driven or equation-based, one
/// step of 5 min among them. Each end is judged against the blowdown worked out here: nitrogen
/// held at 100 F at the pressure a separate Peng-Robinson equation gives that holdup; nitrogen
/// without heat expanding at its entropy, an ideal gas of cp = 6.96 Btu/lbmol F (gamma 1.3996):
/// P = P0 exp(-gamma Q t / V); saturated steam at 100 psia expanding at its entropy, by the
/// saturated-steam tables. A run whose end is more than 1 % from it must say so by name (its
/// steps' first order), and none fails. A set molar draw of half the charge over 5 min is exact
/// at any step, and its equation-based run says nothing of a first-order error.
#include "platform/Files.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace dynamic_vessel_volume_blowdown_test {

using DynamicVesselVolumeBlowdown = tav::test::JobRun;

/// The number printed after label in the report, NaN where it is not there.
double reported(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(report.substr(at + label.size()));
}

TEST_F(DynamicVesselVolumeBlowdown, EmptiesExponentiallyAtAnyStepOrSaysItsStepsAreFirstOrder)
{
    namespace cubic = tav::test::cubic;
    // Nitrogen (Tc K, Pc Pa, acentric factor, molar mass g/mol).
    const cubic::Eos pr({{126.2, 3.394e6, 0.039, 28.013}}, {{0.0}}, true);
    const cubic::Vec pure {1.0};
    constexpr double Ft3 = 0.028316847, Lbmol = 453.59237, Psia = 6894.757;
    const double V = M_PI * 16.0 * 10.0 / 4.0 + 2.0 * M_PI * 64.0 / 24.0; // 142.419 ft3
    const double share = std::exp(-854.5 * (5.0 / 60.0) / V);             // exp(-0.5)
    const double T = (100.0 + 459.67) / 1.8;                              // K
    // The charge: nitrogen filling the vessel at 100 F and 100 psia [lbmol].
    const double n0 = V * Ft3 * pr.density(pure, T, 100.0 * Psia) / 28.013e-3 / Lbmol;
    const auto heldAt = [&](double n) {
        cubic::Vec lnf;
        return pr.atVolume(pure, T, V / n * Ft3 / Lbmol, lnf) / Psia;
    };
    const double gamma = 6.96 / (6.96 - 1.98588);
    // Saturated steam at 100 psia: 4.432 ft3/lb, s = 1.6026 Btu/lb F. At 56.5 psia (between the
    // tables' 55 and 60 psia rows: Tsat 287.07 and 292.71 F, vg 7.787 and 7.177 ft3/lb, sf 0.4196
    // and 0.4270, sg 1.6518 and 1.6444) at that entropy it is x = (1.6026 - 0.4218) / (1.6496 -
    // 0.4218) = 0.9617 vapour, v = 0.0173 + 0.9617 (7.604 - 0.0173) = 7.313 ft3/lb, which is
    // 4.432 / exp(-0.5) = 7.307: it ends near 56.5 psia, saturated at 288.8 F.
    const double steamEnd = 56.5;
    struct Case
    {
        const char* name;
        std::string job; ///< the components, models, unit settings and charge
        double P;        ///< psia at 5 min
        bool rated;      ///< the draw is one the state rates (a volume flow)
    };
    std::ostringstream held, adiabatic, molar;
    held << "components nitrogen\nmodel PR PR\nstream 1 T 100F P 100psia flows 0\n"
            "unit 1 DVSL in 1 out 2 3 set 2=3 23=100F 16=4 17=10 26=7 32=2 33=854.5\n"
            "charge 1 T 100F P 100psia flows 1\n";
    adiabatic << "components nitrogen\nmodel PR PR\nstream 1 T 100F P 100psia flows 0\n"
                 "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=4 17=10 26=7 32=2 33=854.5\n"
                 "charge 1 T 100F P 100psia flows 1\n";
    // Half the charge drawn over 5 min at a set molar flow.
    molar << "components nitrogen\nmodel PR PR\nstream 1 T 100F P 100psia flows 0\n"
             "unit 1 DVSL in 1 out 2 3 set 2=3 23=100F 16=4 17=10 26=7 32=0 33="
          << 6.0 * n0 << "\ncharge 1 T 100F P 100psia flows 1\n";
    const Case cases[] = {
        {"nitrogen held at 100 F", held.str(), heldAt(share * n0), true},
        {"nitrogen without heat", adiabatic.str(), 100.0 * std::pow(share, gamma), true},
        {"saturated steam",
         "components water\nmodel PR PR\nsteamtables\n"
         "stream 1 T 400F P 100psia flows 0\n"
         "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=4 17=10 26=7 32=2 "
         "33=854.5\ncharge 1 vf 1 P 100psia flows 1\n",
         steamEnd, true},
        {"nitrogen drawn at a set molar flow", molar.str(), heldAt(0.5 * n0), false},
    };
    for (const Case& c : cases) {
        for (const char* mode : {"dynamic", "dynamic equation"}) {
            // Step 10 of a 5-min segment is one step of 5 min.
            for (const double step : {0.5, 1.0, 2.5, 10.0}) {
                const bool equation = std::string(mode) == "dynamic equation";
                std::ostringstream name;
                name << c.name << ", " << mode << ", step " << step;
                SCOPED_TRACE(name.str());
                std::ostringstream text;
                text << c.job << mode << "\nsegment 5 step " << step << "\n";
                const int rc = runProgramFresh(text.str());
                std::string report, summary;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
                ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
                ASSERT_EQ(rc, 0) << log << summary;
                EXPECT_EQ(summary.find("not calculated"), std::string::npos) << summary;
                const double P = reported(report, "Vessel pressure reached  psia");
                const double off = std::fabs(P / c.P - 1.0);
                const bool warned =
                    summary.find("closes its balance first order") != std::string::npos;
                // The flow-driven steps follow the draw: within 1 % at any step.
                if (!equation)
                    EXPECT_LT(off, 0.01) << P << " psia against " << c.P;
                // One equation-based step takes the draw's exponential over the whole step.
                if (equation && step == 10.0 && std::string(c.name) != "nitrogen without heat" &&
                    std::string(c.name) != "saturated steam")
                    EXPECT_LT(off, 0.01) << P << " psia against " << c.P;
                // Beyond 1 % the run says its steps are first order, from its first step on.
                if (equation && off > 0.01) {
                    EXPECT_TRUE(warned) << P << " psia against " << c.P << "\n" << summary;
                    EXPECT_NE(summary.find("equation-based step of"), std::string::npos);
                }
                // The run's one step is judged too.
                if (equation && step == 10.0 && off > 0.01) {
                    EXPECT_NE(summary.find("equation-based step of 5 min at 0 min"),
                              std::string::npos)
                        << summary;
                }
                // A set draw is exact at any step: nothing first order to say.
                if (!c.rated) {
                    EXPECT_LT(off, 2e-3) << P << " psia against " << c.P;
                    EXPECT_FALSE(warned) << summary;
                }
            }
        }
    }
}

} // namespace dynamic_vessel_volume_blowdown_test
