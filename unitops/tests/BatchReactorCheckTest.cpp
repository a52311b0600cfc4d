// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's input check as a user's run meets it: tavjob-written jobs, their record
/// BR_C or reaction set changed as the editor would leave them, run by the program ("VQ5 <job>
/// /R"). Each error stops the run before anything is calculated (exit 4, no history, no result
/// temperature) with its message; a warning lets the run go on.
#include "engine/casefiles.h"
#include "services/batch/BreaRecords.h"
#include "services/checks/UnitChecks.h"
#include "services/checks/data_check.h"
#include "testing/job/JobRun.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <unistd.h>
#include <utility>
#include <vector>

namespace batch_reactor_check_test {

using tav::test::JobRun;

class BatchReactorCheck : public JobRun
{
protected:
    bool hasHistory()
    {
        short notEmpty = 0;
        const short fd = open_KVDIR_binary(1, "$BRH", &notEmpty);
        if (fd < 0)
            return false;
        BREA_SAVE rec {};
        const bool any = Read_BREA_hist_rec(fd, 1, &rec) == 0;
        ::close(fd);
        return any;
    }
};

// Water heated by a steam jacket (thermal mode 5: one zone of 0.5 ft3 fed by stream 3, its
// condensate to its paired outlet stream 4, the steam side's coefficient given), which the check
// passes; and a first-order isothermal batch A -> B.
const std::string JacketJob = "components 62\nmodel SRK SRK\nstream 3 T 815 P 135.18 flows 200\n";
const std::string JacketCharge = "charge 1 T 540 P 300 vessel 100 diameter 4 hj 200 zone 3 20 "
                                 "out 4 volume 0.5 hu 1000 flows 100\n";
const std::string BatchJob = "components 85 84\nmodel SRK SRK\n";
const std::string BatchReaction = "reaction 1 A 1.5 E 0 nu 1=-1 2=1\n";

struct CheckCase
{
    const char* what;
    std::string job;
    std::function<void(BREA_INPUT&)> record; ///< the record BR_C as the editor leaves it
    const char* message;
    int exit;
};

std::string jacket(const std::string& unit, const std::string& charge = JacketCharge)
{
    return JacketJob + unit + "\n" + charge;
}

std::string batch(const std::string& set, const std::string& charge = "")
{
    return BatchJob + "unit 1 BREA out 2 set 2=2 4=1 6=10 20=1 " + set + "\ncharge 1 T 600 P 100 " +
           charge + "flows 10 0\n" + BatchReaction;
}

const std::string JacketUnit = "unit 1 BREA in 3 out 4 5 set 2=1 4=5 5=300 6=10 16=1";

/// The zone's utility without its given coefficient, its circular-channel flag and zone type
/// set, and the channel values given (by float of the zone record).
std::function<void(BREA_INPUT&)>
zoneChannel(float circular, float type, std::vector<std::pair<int, float>> values)
{
    return [=](BREA_INPUT& r) {
        float* v = r.zones[0].values;
        v[13] = 0.0f;
        v[1] = circular;
        v[17] = type;
        for (const auto& [at, x] : values)
            v[at] = x;
    };
}

/// A relief device of 1e-5 ft2 set at 35 psia with the discharge coefficient Kd.
std::function<void(BREA_INPUT&)> reliefKd(float Kd)
{
    return [=](BREA_INPUT& r) {
        r.relief1[2] = 1e-5f;
        r.relief1[5] = 35.0f;
        r.relief1[3] = Kd;
    };
}

TEST_F(BatchReactorCheck, EachErrorStopsTheRunBeforeAnythingIsCalculated)
{
    const CheckCase cases[] = {
        // The jacketed reactor as it stands passes.
        {"jacket", jacket(JacketUnit), {}, "", 0},
        // Connections: feeds, zone utilities and the product against the unit's streams.
        {"feed not an inlet", jacket(JacketUnit + " 9=4"), {}, "a feed (parameter 9 or 10)", 4},
        {"zone stream not an inlet", jacket(JacketUnit),
         [](BREA_INPUT& r) { r.zones[0].values[7] = 7.0f; },
         "a utility stream of zone 1 is not an inlet", 4},
        {"zone without stream",
         jacket("unit 1 BREA in 3 out 4 5 set 2=1 4=5 5=300 6=10 16=2"),
         {},
         "zone 2 has no utility inlet stream",
         4},
        {"inlet not accounted",
         jacket("unit 1 BREA in 3 8 out 4 5 set 2=1 4=5 5=300 6=10 16=1"),
         {},
         "inlets other than its feeds and utilities",
         4},
        {"product before the utility outlet",
         jacket(JacketUnit + " 11=4"),
         {},
         "the liquid product must be outlet 2",
         4},
        {"product not an outlet",
         jacket(JacketUnit + " 11=9"),
         {},
         "product stream 9 is not an outlet",
         4},
        {"no outlet for the zone",
         jacket("unit 1 BREA in 3 set 2=1 4=5 5=300 6=10 16=1"),
         {},
         "too few outlets for its zones and product",
         4},
        // The vessel, its wall, coefficients and agitator, the zones (thermal mode 5).
        {"wall volume negative", jacket(JacketUnit), [](BREA_INPUT& r) { r.vessel[7] = -1.0f; },
         "the wall volume is negative", 4},
        // A wall of its own heat capacity takes its thickness, density and specific heat.
        {"wall without thickness", jacket(JacketUnit),
         [](BREA_INPUT& r) {
             r.vessel[6] = 490.0f;
             r.vessel[8] = 0.12f;
         },
         "wall of heat capacity has no thickness", 4},
        {"wall without density", jacket(JacketUnit),
         [](BREA_INPUT& r) {
             r.vessel[5] = 0.02f;
             r.vessel[8] = 0.12f;
         },
         "wall of heat capacity has no density", 4},
        {"wall without specific heat", jacket(JacketUnit),
         [](BREA_INPUT& r) {
             r.vessel[5] = 0.02f;
             r.vessel[6] = 490.0f;
         },
         "wall of heat capacity has no specific heat", 4},
        {"jacket coefficient negative", jacket(JacketUnit),
         [](BREA_INPUT& r) { r.vessel[10] = -1.0f; },
         "the jacket-side film coefficient is negative", 4},
        {"no vessel diameter", jacket(JacketUnit), [](BREA_INPUT& r) { r.vessel[2] = 0.0f; },
         "has no vessel diameter", 4},
        {"no coefficient, no agitator", jacket(JacketUnit),
         [](BREA_INPUT& r) { r.vessel[10] = 0.0f; },
         "no jacket coefficient and no agitator diameter", 4},
        {"zone length negative", jacket(JacketUnit),
         [](BREA_INPUT& r) { r.zones[0].values[33] = -2.0f; }, "a zone length is negative", 4},
        {"no vessel volume", jacket(JacketUnit), [](BREA_INPUT& r) { r.vessel[1] = 0.0f; },
         "has no vessel volume", 4},
        {"coil coefficient negative", jacket(JacketUnit),
         [](BREA_INPUT& r) { r.vessel[11] = -1.0f; }, "the coil-side film coefficient is negative",
         4},
        {"fouling negative", jacket(JacketUnit), [](BREA_INPUT& r) { r.vessel[12] = -1e-3f; },
         "the fouling resistance is negative", 4},
        {"zone area negative", jacket(JacketUnit),
         [](BREA_INPUT& r) { r.zones[0].values[5] = -1.0f; },
         "a zone's maximum wetted area is negative", 4},
        {"zone full volume negative", jacket(JacketUnit),
         [](BREA_INPUT& r) { r.zones[0].values[6] = -1.0f; },
         "a zone's full-wetting volume is negative", 4},
        {"zone without its paired outlet", jacket(JacketUnit),
         [](BREA_INPUT& r) { r.zones[0].values[10] = 0.0f; },
         "a utility inlet of zone 1 has no paired outlet", 4},
        {"zone without utility volume", jacket(JacketUnit),
         [](BREA_INPUT& r) { r.zones[0].values[2] = 0.0f; }, "a zone has no utility volume", 4},
        // A utility without its own film coefficient takes the channel of the correlation: by
        // the circular-channel flag and the zone type, an annulus, a channel of given flow area
        // and perimeter, or a circular channel on a helix within the zone's area.
        {"annulus without gap", jacket(JacketUnit), zoneChannel(0, 0, {}),
         "a zone annulus has no gap", 4},
        {"annulus without height", jacket(JacketUnit), zoneChannel(0, 0, {{18, 0.1f}}),
         "a zone annulus has no height", 4},
        {"channel without flow area", jacket(JacketUnit), zoneChannel(0, 1, {}),
         "a zone channel has no flow area", 4},
        {"channel without perimeter", jacket(JacketUnit), zoneChannel(0, 1, {{20, 0.01f}}),
         "a zone channel has no wetted perimeter", 4},
        {"circular channel without helix", jacket(JacketUnit), zoneChannel(1, 0, {{23, 0.1f}}),
         "a zone channel has no helix diameter", 4},
        {"circular channel without diameter", jacket(JacketUnit), zoneChannel(1, 0, {{22, 3.0f}}),
         "a zone channel has no diameter", 4},
        {"circular channel without area", jacket(JacketUnit),
         zoneChannel(1, 0, {{22, 3.0f}, {23, 0.1f}, {5, 0.0f}}),
         "a zone channel has no heat-transfer area", 4},
        {"zone pressure negative", jacket(JacketUnit),
         [](BREA_INPUT& r) { r.zones[0].values[24] = -1.0f; },
         "a zone's initial pressure is negative", 4},
        // Draws, plot and relief.
        {"vent on a closed vessel",
         batch("3=1 42=5", "vessel 100 vent 3 0 "),
         {},
         "vapour vent on a closed vessel needs a pressure",
         4},
        {"level control without volume",
         batch("11=2", "product 3 0 "),
         {},
         "level control takes a level-control volume",
         4},
        {"plot of no component", batch(""),
         [](BREA_INPUT& r) {
             const short codes[2] = {9, 0};
             std::memcpy(r.plotSel + 4, codes, sizeof codes);
         },
         "the plot asks for a component it does not name", 4},
        {"relief without set pressure", batch("", "vessel 100 diameter 4 "),
         [](BREA_INPUT& r) { r.relief1[2] = 1e-5f; }, "the relief device has no set pressure", 4},
        // The batch time, named with its parameter and value.
        {"no batch time",
         BatchJob + "unit 1 BREA out 2 set 4=1 6=10 20=1\ncharge 1 T 600 P 100 flows 10 0\n" +
             BatchReaction,
         {},
         "unit 1 (BREA) parameter 2 \"Batch time, h\" is 0: a number of above 0 to 1e+20 (the "
         "batch time).",
         4},
        // The relief device's discharge coefficient (0 takes 0.953): above 1 it would relieve
        // more than an ideal nozzle passes, negative or not a number it is no coefficient.
        {"relief discharge coefficient above 1", batch("", "vessel 100 diameter 4 "),
         reliefKd(1.5f),
         "unit 1 (BREA) relief discharge coefficient (record BR_C) is 1.5: a fraction of 0 to 1 "
         "(0: 0.953).",
         4},
        {"relief discharge coefficient negative", batch("", "vessel 100 diameter 4 "),
         reliefKd(-0.2f), "relief discharge coefficient (record BR_C) is -0.2", 4},
        {"relief discharge coefficient not a number", batch("", "vessel 100 diameter 4 "),
         reliefKd(std::numeric_limits<float>::quiet_NaN()),
         "relief discharge coefficient (record BR_C) is nan", 4},
        // The reactions: the batch reactor's own messages.
        {"rates from no workbook", batch("52=1"), {}, "rates cannot be had from workbook", 4},
    };
    for (const CheckCase& c : cases) {
        fresh();
        const int status = runProgram(c.job, {}, [&c] {
            if (!c.record)
                return;
            BREA_INPUT rec;
            ASSERT_TRUE(tav::batch::readBreaRecord(1, rec)) << c.what;
            c.record(rec);
            ASSERT_TRUE(tav::batch::writeBreaRecord(1, rec)) << c.what;
        });
        EXPECT_EQ(status, c.exit) << c.what << '\n' << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << c.what << '\n' << log;
        if (c.exit == 4) {
            EXPECT_FALSE(hasHistory()) << c.what;
            EXPECT_EQ(param(1, 13), 0.0) << c.what << ": no result temperature";
        } else {
            EXPECT_TRUE(hasHistory()) << c.what;
        }
    }
}

// A reaction naming a component the job does not hold is an error of the batch reactor's own
// (2795, with the reaction's number) that stops the run. A reaction of no rate constant, a run
// without the run-time plot and a wall volume that does not fit the vessel are only warned of
// (the data check as the window runs it; an unattended run shows no warnings): the run goes on.
TEST_F(BatchReactorCheck, ReactionErrorsStopTheRunAndWarningsDoNot)
{
    const std::string job = BatchJob + "unit 1 BREA out 2 set 2=2 4=1 6=10 12=1 20=1\n"
                                       "charge 1 T 600 P 100 flows 10 0\n";
    const std::string foreign = "1 0\n1.5 0 0 0 0 0 0 0\n2\n1 -1 1 0 0 0\n5 1 0 0 0 0\n0\n";
    EXPECT_EQ(runProgram(job, {{1, "U", foreign}}), 4) << log;
    EXPECT_NE(log.find("reaction 1: a component number not in the job"), std::string::npos) << log;
    EXPECT_FALSE(hasHistory());

    fresh();
    const std::string noRate = "1 0\n0 0 0 0 0 0 0 0\n2\n1 -1 1 0 0 0\n2 1 0 0 0 0\n0\n";
    EXPECT_EQ(runProgram(job, {{1, "U", noRate}}), 0) << log;
    EXPECT_TRUE(hasHistory());
    std::vector<short> all(32000, 0);
    EXPECT_EQ(data_check(all.data()), 1) << tav::lastDataCheckReport();
    const std::string& report = tav::lastDataCheckReport();
    EXPECT_NE(report.find("reactor 1, reaction 1: frequency factor not above 0"), std::string::npos)
        << report;
    EXPECT_NE(report.find("reactor 1 runs without its run-time plot"), std::string::npos) << report;
    EXPECT_EQ(No_BREA_plot, 0) << "the one reactor runs without its plot";

    // A wall volume given for a wall of no thickness lies outside 0.8 to 3 times the wall's
    // own volume (0): a warning, and the run goes on.
    fresh();
    EXPECT_EQ(runProgram(jacket(JacketUnit), {},
                         [] {
                             BREA_INPUT rec;
                             ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
                             rec.vessel[7] = 1.0f;
                             ASSERT_TRUE(tav::batch::writeBreaRecord(1, rec));
                         }),
              0)
        << log;
    EXPECT_TRUE(hasHistory());
    EXPECT_EQ(data_check(all.data()), 1);
    EXPECT_NE(tav::lastDataCheckReport().find("the wall volume does not fit the vessel"),
              std::string::npos)
        << tav::lastDataCheckReport();
}

} // namespace batch_reactor_check_test
