// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What must hold of every rating the exchanger unit's runs report, whatever the correlations:
/// jobs run by "VQ5 <job> /R" with flashed streams on a new unit (its defaults: 1396 tubes of
/// 3/4 in, 20 ft, in a 40 in shell), some with the unit's tube passes or shells in series changed
/// in its saved data and run again. Checked for each run that ends without an error:
/// - the duty is the enthalpy change of both streams and of both heating curves (1e-3);
/// - each zone's mean difference is F times the log mean of its end differences, worked here
///   from the curves' temperatures, and the zone's area times its U and mean difference is its
///   duty; the zones' areas add up to the required area;
/// - a sensible exchanger's F is the Bowman-Mueller-Nagle factor of its terminal temperatures
///   worked here, its mean difference F times their log mean;
/// - the bundle friction and totals of both sides are positive, the overall drops the totals
///   with their static and acceleration terms; neither outlet leaves above its own inlet;
/// - the rating iteration (68=1) ends with the area used up: the required area is the
///   exchanger's (within the iteration's tolerance); so does the single run (68=2), which
///   finds the fouling at which the area is used up.
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "exchangers/common/tests/HexJob.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace run_identities {

using tav::test::bowmanF;
using tav::test::JobRun;
using tav::test::valueAt;

// Offsets of the unit data file: the general block (shell style at 10), the tube block (passes at
// 2), the shell block (shells in series at 6), the curve settings (points at 6, counter-current 1
// at 8), the curves (tube points from 100, shell points from 10144, 324 bytes each: pressure 52,
// temperature 60, enthalpy 68; the cumulative duties from 20188), the results (U 40, MTD 48, F 56,
// effective area 88, required 96, duty 112) and the zones (764 bytes each: U 44, MTD 220, area
// 492).
constexpr std::size_t FileSize = 54956, General = 94, TubeBlock = 298, ShellBlock = 792,
                      CurveSettings = 5117, Curves = 5193, Results = 25803, Zones = 30227,
                      ZoneBytes = 764;

double endLogMean(double a, double b)
{
    return std::fabs(a / b - 1.0) < 1e-9 ? a : (a - b) / std::log(a / b);
}

struct RunCase
{
    const char* name;
    const char* job;
    int tubePasses = 0; ///< changed in the saved unit and run again when not 0
    int series = 1;
    bool coCurrent = false; ///< the saved unit's curves made co-current
    int temaStyle = 0;      ///< the saved unit's shell style (4: J shell)
    /// true near the arrangement's temperature-cross limit: the unit may end at the largest duty
    /// the arrangement allows, with area to spare, under the warning of a cross (662), or find
    /// no duty (-665); a rating that ends without either and with area over or short is no answer
    bool nearLimit = false;
};

class RunIdentities : public JobRun
{
protected:
    std::vector<unsigned char> unitData()
    {
        char name[200] = {};
        if (!Check_Exsisting_File_List(1, 0, "HX", name))
            return {};
        std::ifstream in(tav::resolveCase(Get_Job_File(name)), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// Runs the case's job (again with its passes and shells changed in the saved unit when it
    /// gives them) and checks what must hold of its rating.
    void rateAndCheck(const RunCase& c)
    {
        fresh();
        runProgram(c.job);
        if (c.tubePasses != 0) {
            std::vector<unsigned char> saved = unitData();
            ASSERT_EQ(saved.size(), FileSize) << log;
            const std::int16_t passes = std::int16_t(c.tubePasses), series = std::int16_t(c.series);
            const std::int16_t counter = c.coCurrent ? 0 : 1, style = std::int16_t(c.temaStyle);
            std::memcpy(saved.data() + TubeBlock + 2, &passes, sizeof passes);
            std::memcpy(saved.data() + ShellBlock + 6, &series, sizeof series);
            std::memcpy(saved.data() + CurveSettings + 8, &counter, sizeof counter);
            std::memcpy(saved.data() + General + 10, &style, sizeof style);
            writeUnitFile(1, "HX", saved.data(), saved.size());
            rerun();
        }
        const int error = unit(1).run_error;
        if (c.nearLimit && error == -665)
            return;
        const bool atLimit = c.nearLimit && error == 662;
        ASSERT_TRUE(error == 0 || atLimit) << error << "\n" << log;
        // A passive exchanger raises neither side's pressure: each outlet leaves at or below
        // its own inlet (the static head between the nozzles is the module's sheet's, not the
        // flowsheet's, which has no elevations).
        EXPECT_LE(stream(3).pressure, stream(1).pressure) << log;
        EXPECT_LE(stream(4).pressure, stream(2).pressure) << log;
        const std::vector<unsigned char> f = unitData();
        ASSERT_EQ(f.size(), FileSize);
        auto result = [&f](std::size_t field) { return valueAt<double>(f, Results + field); };
        const int n = valueAt<std::int16_t>(f, CurveSettings + 6);
        auto tubeT = [&f](int i) { return valueAt<double>(f, Curves + 100 + 324 * i + 60); };
        auto shellT = [&f](int i) { return valueAt<double>(f, Curves + 10144 + 324 * i + 60); };
        auto tubeH = [&f](int i) { return valueAt<double>(f, Curves + 100 + 324 * i + 68); };
        auto shellH = [&f](int i) { return valueAt<double>(f, Curves + 10144 + 324 * i + 68); };

        // Duties: stream 1 on the shell gives off what stream 2 in the tubes takes up.
        const double Q = result(112);
        const double q1 = stream(1).enthalpy - stream(3).enthalpy;
        const double q2 = stream(4).enthalpy - stream(2).enthalpy;
        EXPECT_NEAR(q1, Q, 1e-3 * Q);
        EXPECT_NEAR(q2, Q, 1e-3 * Q);
        EXPECT_NEAR(std::fabs(tubeH(n - 1) - tubeH(0)), Q, 1e-3 * Q);
        EXPECT_NEAR(std::fabs(shellH(n - 1) - shellH(0)), Q, 1e-3 * Q);

        const double U = result(40), mtd = result(48), F = result(56), required = result(96);
        EXPECT_GT(F, 0.0);
        EXPECT_LE(F, 1.0);
        EXPECT_NEAR(U * required * mtd, Q, 1e-3 * Q);
        const bool zoned = valueAt<std::int16_t>(f, 292) >= 4 || valueAt<std::int16_t>(f, 294) >= 4;
        if (zoned) {
            double areas = 0.0;
            for (int z = 0; z + 1 < n; ++z) {
                const std::size_t at = Zones + ZoneBytes * std::size_t(z);
                const double dTa = shellT(z) - tubeT(z), dTb = shellT(z + 1) - tubeT(z + 1);
                ASSERT_GT(dTa * dTb, 0.0) << "zone " << z;
                const double zoneMtd = valueAt<double>(f, at + 220);
                EXPECT_NEAR(zoneMtd, F * endLogMean(dTa, dTb), 1e-6 * zoneMtd) << "zone " << z;
                const double dQ = valueAt<double>(f, Curves + 20188 + 8 * (z + 1)) -
                                  valueAt<double>(f, Curves + 20188 + 8 * z);
                const double area = valueAt<double>(f, at + 492);
                EXPECT_NEAR(area * valueAt<double>(f, at + 44) * zoneMtd, std::fabs(dQ),
                            1e-6 * std::fabs(dQ))
                    << "zone " << z;
                areas += area;
            }
            EXPECT_NEAR(areas, required, 1e-9 * required);
            // A liquid shell zone's drop is friction alone: the zones' friction shares add up to
            // the bundle's drop.
            if (valueAt<std::int16_t>(f, 294) == 2) {
                EXPECT_GT(result(216), 0.0);
                EXPECT_NEAR(result(216), result(232), 1e-9 * result(232));
            }
        } else if (c.coCurrent) {
            // Co-current: the cold outlet stays below the hot one, the mean difference is the
            // log mean of the two ends' differences.
            const double T1 = stream(1).temperature, T2 = stream(3).temperature;
            const double t1 = stream(2).temperature, t2 = stream(4).temperature;
            EXPECT_LT(t2, T2);
            EXPECT_EQ(F, 1.0);
            EXPECT_NEAR(mtd, endLogMean(T1 - t1, T2 - t2), 1e-3 * mtd);
        } else {
            // The hot hydrocarbon in the shell, the water in the tubes: the curves' end points.
            const double T1 = std::max(shellT(0), shellT(n - 1)),
                         T2 = std::min(shellT(0), shellT(n - 1));
            const double t1 = std::min(tubeT(0), tubeT(n - 1)),
                         t2 = std::max(tubeT(0), tubeT(n - 1));
            const double P = (t2 - t1) / (T1 - t1), R = (T1 - T2) / (t2 - t1);
            // (An X shell's factor comes from its own effectiveness: not checked here.)
            auto handAt = [&](double p) {
                return c.temaStyle == 6 ? F : c.tubePasses >= 2 ? bowmanF(p, R, c.series) : 1.0;
            };
            const double hand = handAt(P);
            ASSERT_TRUE(std::isfinite(hand)) << "no factor exists: P " << P << " R " << R;
            // Close to the arrangement's limit the factor is steep in P (dF/dP of some
            // thousands): the module's factor is held to the hand factors of the terminal
            // temperatures taken 1e-3 R either way, and 2e-3 beyond.
            const double dP = 1e-3 / (T1 - t1);
            double lo = hand, hi = hand;
            for (double near : {handAt(P - dP), handAt(P + dP)}) {
                // Beyond the limit no factor exists: the module takes it as nearly 0.
                if (!std::isfinite(near))
                    near = 0.0;
                lo = std::min(lo, near);
                hi = std::max(hi, near);
            }
            EXPECT_GE(F, lo - 2e-3) << "P " << P << " R " << R;
            EXPECT_LE(F, hi + 2e-3) << "P " << P << " R " << R;
            EXPECT_NEAR(mtd, F * endLogMean(T1 - t2, T2 - t1), 1e-3 * mtd);
        }
        // The area is used up: by the duty of the rating iteration, by the fouling of the
        // single run.
        // Pressure drops: the bundle friction and the totals of both sides are positive, the
        // overall drops the totals with their static and acceleration terms.
        for (const std::size_t friction : {std::size_t(216), std::size_t(224)})
            EXPECT_GT(result(friction), 0.0) << friction;
        EXPECT_GT(result(320), 0.0);
        EXPECT_GT(result(328), 0.0);
        EXPECT_NEAR(result(128), result(320) + result(312) + result(152), 1e-12);
        EXPECT_NEAR(result(120), result(328) + result(304) + result(144), 1e-12);
        if (atLimit)
            EXPECT_LE(required, 1.01 * result(88));
        else
            EXPECT_NEAR(required, result(88), 0.01 * result(88));
    }
};

TEST_F(RunIdentities, EveryRatedRunBalancesItsDutyAndItsArea)
{
    // Propane and n-butane condensing in the shell against water (counter-current zones whose
    // end differences grow either way); pure water vapour condensing against a liquid
    // hydrocarbon (component 34), whose fouling search needs a wall balance across a film of a
    // few hundredths of a degree; a liquid hydrocarbon cooled by water in 1-2 shells, where the
    // rating iteration needs factors well below one half.
    const RunCase cases[] = {
        {"condenser, single run",
         "components 4 6 62\nmodel 3 3\nstream 1 T 660 P 200 flows 50 50 0\n"
         "stream 2 T 520 P 60 flows 0 0 1500\nunit 1 HTXR in 1 2 out 3 4 set 4=560 68=2\n"},
        {"partial condenser, single run",
         "components 4 6 62\nmodel 3 3\nstream 1 T 620 P 200 flows 50 50 0\n"
         "stream 2 T 520 P 60 flows 0 0 1500\nunit 1 HTXR in 1 2 out 3 4 set 4=560 68=2\n"},
        {"steam condenser, single run",
         "components 34 62\nmodel 3 3\nstream 1 T 800 P 100 flows 0 20\n"
         "stream 2 T 530 P 100 flows 200 0\nunit 1 HTXR in 1 2 out 3 4 set 4=740 68=2\n"},
        {"steam condenser, two passes, single run",
         "components 34 62\nmodel 3 3\nstream 1 T 800 P 100 flows 0 20\n"
         "stream 2 T 530 P 100 flows 200 0\nunit 1 HTXR in 1 2 out 3 4 set 4=740 68=2\n",
         2},
        // The cooler's water (1500 lbmol/h, 530 R) rated on IAPWS-IF97 region 1's heat capacity
        // takes the duty the area carries to within the arrangement's cross limit: the unit may
        // end there under warning 662.
        {"liquid cooler, 1-2 shell, rating iteration",
         "components 34 62\nmodel 3 3\nstream 1 T 640 P 100 flows 300 0\n"
         "stream 2 T 530 P 60 flows 0 1500\nunit 1 HTXR in 1 2 out 3 4 set 4=570 68=1\n",
         2, 1, false, 0, true},
        // Two 1-2 shells in series: the duty the area carries lies within 1e-4 of the largest
        // the arrangement allows, where the area needed runs from a third spare to none within
        // 2e-4 of the duty.
        {"liquid cooler, two 1-2 shells, rating iteration",
         "components 34 62\nmodel 3 3\nstream 1 T 640 P 100 flows 300 0\n"
         "stream 2 T 530 P 60 flows 0 1500\nunit 1 HTXR in 1 2 out 3 4 set 4=560 68=1\n",
         2, 2, false, 0, true},
        // Two tube passes: near the arrangement's limit the correction factor falls to nothing
        // within 1e-8 of the duty, where the iteration's bisection closed and the unit reported
        // the rating with seven times the area it needs, without a warning.
        {"steam condenser, two passes, rating iteration",
         "components 34 62\nmodel 3 3\nstream 1 T 800 P 100 flows 0 20\n"
         "stream 2 T 530 P 100 flows 200 0\nunit 1 HTXR in 1 2 out 3 4 set 4=740 68=1\n",
         2, 1, false, 0, true},
        // Co-current: the rating iteration's trial duties beyond what co-current flow allows
        // are rated as needing an area without bound; where the iteration closes on such a
        // trial's jump the unit ends at the limit.
        {"liquid cooler, co-current, rating iteration",
         "components 34 62\nmodel 3 3\nstream 1 T 640 P 100 flows 300 0\n"
         "stream 2 T 530 P 60 flows 0 1500\nunit 1 HTXR in 1 2 out 3 4 set 4=570 68=1\n",
         1, 1, true, 0, true},
        // n-Butane evaporating in the tubes against water in a co-current 1-2 shell: trial
        // duties whose curves cross inside a zone leave that zone's area without bound, and
        // the iteration goes on below them, or the unit ends at the limit.
        {"evaporator, co-current 1-2 shell, rating iteration",
         "components 6 62\nmodel 3 3\nstream 1 T 660 P 60 flows 0 3000\n"
         "stream 2 T 520 P 60 flows 50 0\nunit 1 HTXR in 1 2 out 3 4 set 7=1 68=1\n",
         2, 1, true, 0, true},
        // The liquid cooler in an X shell, rated by Kern's method with the unit's end spaces
        // left at 0 (taken as centre spaces).
        {"liquid cooler, X shell, single run",
         "components 34 62\nmodel 3 3\nstream 1 T 640 P 100 flows 300 0\n"
         "stream 2 T 530 P 60 flows 0 1500\nunit 1 HTXR in 1 2 out 3 4 set 4=570 68=2\n",
         1, 1, false, 6},
        // n-Butane boiling in the tubes of a J shell heated by liquid water in the shell.
        {"evaporator, J shell, single run",
         "components 6 62\nmodel 3 3\nstream 1 T 660 P 60 flows 0 3000\n"
         "stream 2 T 520 P 60 flows 50 0\nunit 1 HTXR in 1 2 out 3 4 set 7=1 68=2\n",
         1, 1, false, 4},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        rateAndCheck(c);
    }
}

} // namespace run_identities
