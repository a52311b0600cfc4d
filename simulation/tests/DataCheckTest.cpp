// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The data check before a run and the unit input checks: jobs written by tavjob with a
/// disconnected unit, a unit without feed, a flash with contradictory given conditions and an
/// exchanger without outlet condition; command-line runs that fail and pass the check; the
/// per-type checks at the limits of their tables; streams reflashed from their own
/// given condition after a model change, against direct flashes.
#include "compdb/PPDataBase.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/ReflashAllCharges.h"
#include "compmgmt/chk_therm.h"
#include "compmgmt/reflsh.h"
#include "engine/CompData.h"
#include "engine/DynaSchedule.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/StudyState.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/FormRunner.h"
#include "forms/MsgWindow.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/Init_All_Streams.h"
#include "services/checks/NodeNetwork.h"
#include "services/checks/UnitChecks.h"
#include "services/checks/data_check.h"
#include "services/jobfiles/JobSettings.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "simulation/studies/SensitivityRecord.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace data_check_test {

void startProgram()
{
    Set_Prog_Path((tav::programDirectory() + "/").c_str());
    ctalkmsg_startup();
    static int frame = 0;
    SetpVQXFrame(&frame);
}

void endProgram()
{
    SetpVQXFrame(nullptr);
    ctalkmsg_shutdown();
}

/// Message n of the message file as the checks print it for the values.
std::string message(short n, int value, int second = 0)
{
    char format[80] = {};
    EXPECT_TRUE(tav::readMessageFormat(n, format)) << "message " << n << " has a text";
    const tav::MessageArg args[2] = {tav::messageArg(value), tav::messageArg(second)};
    // A message naming a unit's parameter ("Error: %s: the duty is negative."): its own words
    // after the parameter's name and value.
    if (const char* named = std::strstr(format, "%s: "))
        return named + 4;
    // A message of a limit the value passed: the limit in the job's units, here the internal.
    static const std::map<short, const char*> limits = {
        {17, "4000 R"},  {122, "5 R"},  {133, "5 R"},        {209, "460 R"}, {335, "10000 psia"},
        {336, "8000 R"}, {337, "50 R"}, {387, "10000 psia"}, {388, "8000 R"}};
    bool fits = true;
    std::string text;
    if (const auto limit = limits.find(n); limit != limits.end()) {
        const tav::MessageArg withLimit[2] = {tav::messageArg(value),
                                              tav::messageArg(limit->second)};
        text = tav::formatMessage(format, withLimit, 2, fits);
    } else {
        text = tav::formatMessage(format, args, 2, fits);
    }
    while (!text.empty() && text.front() == ' ')
        text.erase(text.begin());
    return text;
}

int occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

SBUFFER stream(short id)
{
    SBUFFER s;
    Get_Stream_Rec(&s, id);
    return s;
}

std::array<float, 200> flowsOf(const SBUFFER& s)
{
    std::array<float, 200> f {};
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = s.comp_flow[i];
    return f;
}

struct Flash
{
    std::array<float, 200> V {}, L {}, K {}, species {};
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0, T = 0;
};

/// A direct temperature-pressure flash of a stream's flows at its own T and P.
Flash directTP(const SBUFFER& s)
{
    Flash d;
    auto f = flowsOf(s);
    EXPECT_EQ(MDL_tpflash(f.data(), 10.0, s.temperature, s.pressure, d.V.data(), d.L.data(), &d.Vt,
                          &d.Lt, &d.Hv, &d.Hl, &d.Ht, &d.vf, d.K.data(), &d.dH, d.species.data()),
              0);
    return d;
}

// Methane, ethane, propane and n-butane under Soave-Redlich-Kwong K-values and enthalpies.
const char* const Components = "components 2 3 4 6\nmodel 3 3\n"
                               "stream 1 T 250K P 30bar flows 40 30 20 10\n";

/// A three-phase flash at 300 psia (its vapour fraction edited to 1.5 by writeFaults), a mixer
/// without feed, an exchanger with one inlet and no outlet condition, and a flash with no
/// streams at all.
const char* const FaultyUnits = "unit 1 LLVF in 1 out 2 3 set 2=2 3=0.5 4=300\n"
                                "unit 2 MIXE out 4\n"
                                "unit 3 HTXR in 3 out 5\n"
                                "unit 4 FLAS\n";
/// How the data check refuses the edited vapour fraction: by the parameter, as the domain table
/// gives it.
const char* const vapourFractionRefusal = "unit 1 (LLVF) parameter 3 \"First set value\" is 1.5";

/// A job written by tavjob into a private home, opened as the program opens it.
class CheckedJob : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetJobPaths();
        startProgram();
        jobs = home.makeDir("jobs");
    }
    void TearDown() override
    {
        talk_shutdown();
        tav::resetJobPaths();
        endProgram();
    }
    /// Writes the job NAME of the description's lines with tavjob.
    void write(const std::string& name, const std::string& lines)
    {
        const std::string description = home.writeFile(name + ".txt", "job " + name + "\n" + lines);
        ASSERT_TRUE(tav::test::tavjobWrote(tav::test::runWaited(
            {TAV_PROGRAM_DIR "/tavjob", description, jobs + "/" + name}, "/dev/null")))
            << "tavjob " << description << " " << jobs << "/" << name;
    }
    std::string jobPath(const std::string& name) const { return jobs + "/" + name + "/" + name; }
    /// The job FAULTS of FaultyUnits, its three-phase flash's vapour fraction then edited to 1.5
    /// as the unit's form leaves it (tavjob refuses it on the unit's line) and the job closed.
    void writeFaults()
    {
        write("FAULTS", std::string(Components) + FaultyUnits);
        open("FAULTS");
        editFaults();
        talk_shutdown();
        tav::resetJobPaths();
    }
    /// The open job's three-phase flash given the vapour fraction of 1.5.
    static void editFaults()
    {
        EBUFFER e {};
        Get_Unit_Rec(&e, 1);
        e.params[2] = 1.5f;
        Put_Unit_Rec(&e, 1);
    }
    void open(const std::string& name)
    {
        talk_infile(jobPath(name).c_str());
        talk_startup();
        dbase(0, -1);
    }
    tav::test::TempHome home;
    std::string jobs;
};

TEST_F(CheckedJob, EachFaultGetsItsMessageAndTheRunMayNotStart)
{
    writeFaults();
    open("FAULTS");
    editFaults();
    tav::headlessHost().clear();
    short all[32000] = {};
    EXPECT_EQ(data_check(all), 0);
    const std::string report = tav::lastDataCheckReport();

    // The flash's vapour fraction, the mixer's missing feed, the exchanger's missing outlet
    // given condition, the disconnected flash (no inlet and no outlet).
    // The vapour fraction is the domain table's to refuse (the command-line run below names it);
    // the type's check no longer repeats that domain.
    EXPECT_EQ(occurrences(report, message(385, 1)), 0) << report;
    EXPECT_EQ(occurrences(report, message(3, 2)), 1) << report;
    EXPECT_EQ(occurrences(report, message(285, 2)), 1) << "a mixer needs two inlets\n" << report;
    EXPECT_EQ(occurrences(report, message(41, 3)), 1) << report;
    EXPECT_EQ(occurrences(report, message(3, 4)), 1) << report;
    EXPECT_EQ(occurrences(report, message(4, 4)), 1) << report;
    short errors = -1, warnings = -1;
    GetNerrNwar(&errors, &warnings);
    EXPECT_EQ(errors, 4);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(in_dcheck, 0);
    EXPECT_EQ(msg_wndo, 0);
}

TEST_F(CheckedJob, WaterUnderAHydrocarbonModelWantsTheImmiscibleOption)
{
    // Water (62) and methane under Soave-Redlich-Kwong with the immiscible-water option off.
    write("WET", "components 62 2\nmodel 3 3\nstream 1 T 300K P 10bar flows 1 9\n"
                 "unit 1 FLAS in 1 out 2 3 set 2=2 3=540 4=145\n");
    open("WET");
    ASSERT_GE(posit.p62, 0);
    std::vector<short> ids(32000, 0);
    for (const auto& [option, warnings] : {std::pair {0, 1}, std::pair {1, 0}}) {
        imms = short(option);
        data_check(ids.data());
        EXPECT_EQ(occurrences(tav::lastDataCheckReport(), message(1948, 0)), warnings)
            << tav::lastDataCheckReport();
    }
}

TEST_F(CheckedJob, AComponentThatMixesWithWaterWantsTheMiscibleOption)
{
    // Water, methanol (117), ethylene glycol (162), n-hexane (53) and n-heptane (58) under
    // Soave-Redlich-Kwong. Methanol and the glycol mix with water in all proportions, the
    // alkanes hardly: with the free-water model the water set apart would hold none of them,
    // so the check names each of the two (and neither alkane); with "miscible" it is silent.
    write("MEOH", "components 62 117 162 53 58\nmodel 3 3\n"
                  "stream 1 T 537 P 30 flows 20 10 1 40 30\n"
                  "unit 1 FLAS in 1 out 2 3 set 2=2 3=537 4=30\n");
    open("MEOH");
    ASSERT_GE(posit.p62, 0);
    std::vector<short> ids(32000, 0);
    for (const auto& [option, named] : {std::pair {1, 1}, std::pair {0, 0}}) {
        imms = short(option);
        data_check(ids.data());
        const std::string report = tav::lastDataCheckReport();
        for (const char* name : {"Methanol", "Ethylene glycol"})
            EXPECT_EQ(occurrences(report, tav::messageText(5848, name)), named) << report;
        for (const char* name : {"N-hexane", "N-heptane"})
            EXPECT_EQ(occurrences(report, tav::messageText(5848, name)), 0) << report;
        // Nor, with "miscible", is the job told to set the water apart.
        EXPECT_EQ(occurrences(report, message(1948, 0)), 0) << report;
    }
}

TEST_F(CheckedJob, CommandLineRunThatFailsTheCheckStopsWithStatusTwo)
{
    writeFaults();
    tav::headlessHost().clear();
    iconvg = 0;
    EXPECT_EQ(ExecuteVQXJob(jobPath("FAULTS").c_str(), short(0)), 0);
    EXPECT_EQ(iconvg, 2) << "the outcome outlives the job's shut-down";
    EXPECT_EQ(infile[0], '\0') << "the job is closed";

    // The unattended run said why in the message log, and nothing was calculated.
    std::string log;
    for (const std::string& line : tav::headlessHost().log())
        log += line + "\n";
    EXPECT_NE(log.find(vapourFractionRefusal), std::string::npos) << log;
    EXPECT_NE(log.find(message(41, 3)), std::string::npos) << log;
    open("FAULTS");
    EXPECT_EQ(+stream(2).total_flow, 0.0f);
}

TEST_F(CheckedJob, RunCommandsCheckTheInputFirst)
{
    // The whole-flowsheet and unit-group commands start no run when the input check fails: the
    // flash unit's outlet is never calculated.
    writeFaults();
    open("FAULTS");
    editFaults();
    no_breaks = 1;
    const short runs = count_run;
    VQXSimRunAll();
    EXPECT_EQ(+stream(2).total_flow, 0.0f);
    short units[2] = {1, 0};
    VQXSimRunUnitGroup(units, 1);
    EXPECT_EQ(+stream(2).total_flow, 0.0f);
    EXPECT_EQ(count_run, runs) << "no run started";
    EXPECT_NE(tav::lastDataCheckReport().find(message(3, 2)), std::string::npos)
        << tav::lastDataCheckReport();
    no_breaks = 0;
}

TEST_F(CheckedJob, CommandLineRunOfAMissingJobSaysSoAndWritesNothing)
{
    tav::headlessHost().clear();
    const std::string missing = jobs + "/NOJOB/NOJOB";
    iconvg = 0;
    short units[2] = {1, 0};
    EXPECT_EQ(ExecuteVQXJob(missing.c_str(), units, short(1)), 0);
    EXPECT_EQ(iconvg, 2);
    ASSERT_FALSE(tav::headlessHost().log().empty());
    EXPECT_NE(tav::headlessHost().log().back().find(missing + ".TLK"), std::string::npos)
        << tav::headlessHost().log().back();
    EXPECT_FALSE(tav::directoryExists(jobs + "/NOJOB"));
}

TEST_F(CheckedJob, CommandLineRunOfACleanJobRuns)
{
    write("CLEAN", std::string(Components) + "unit 1 FLAS in 1 out 2 3 set 2=2 3=430 4=300\n");
    iconvg = 2;
    EXPECT_EQ(ExecuteVQXJob(jobPath("CLEAN").c_str(), short(0)), 0);
    EXPECT_EQ(iconvg, 0);
    open("CLEAN");
    // The drum ran: its outlets hold the feed between them at 430 R.
    const SBUFFER v = stream(2), l = stream(3);
    EXPECT_GT(+v.total_flow, 0.0f);
    EXPECT_NEAR(v.total_flow + l.total_flow, 100.0, 1e-3);
    EXPECT_NEAR(+l.temperature, 430.0, 0.01);
}

TEST_F(CheckedJob, CommandLineRunOfTheRunSequenceFileRunsItsUnitsOnly)
{
    write("TWO", std::string(Components) + "unit 1 FLAS in 1 out 2 3 set 2=2 3=430 4=300\n" +
                     "unit 2 FLAS in 3 out 4 5 set 2=2 3=400 4=100\n");
    // The run-sequence file: entry 2 the count, entries 3.. the units.
    std::vector<short> rcn(253, 0);
    rcn[2] = 1;
    rcn[3] = 1;
    ASSERT_TRUE(tav::writeFileAtomic(
        jobs + "/TWO/TWO.RCN",
        std::string(reinterpret_cast<const char*>(rcn.data()), rcn.size() * sizeof(short))));
    EXPECT_EQ(ExecuteVQXJob(jobPath("TWO").c_str(), short(1)), 0);
    EXPECT_EQ(iconvg, 0);
    open("TWO");
    EXPECT_GT(+stream(3).total_flow, 0.0f) << "unit 1 ran";
    EXPECT_EQ(+stream(4).total_flow, 0.0f) << "unit 2 is not in the list";
}

// ---------------------------------------------------------------------------------------------
// Streams reflashed from their own setting.

TEST_F(CheckedJob, StreamsReflashUnderTheModelsInForceAfterAModelChange)
{
    write("REFLASH", std::string(Components) + "unit 1 FLAS in 1 out 2 3 set 2=2 3=430 4=300\n");
    open("REFLASH");
    short none[1] = {0};
    Run_Simulation(none, 0, 0);
    ASSERT_GT(+stream(2).total_flow, 0.0f);
    // The drum keeps Soave-Redlich-Kwong as its own models; the job changes to Peng-Robinson.
    EBUFFER drum;
    Get_Unit_Rec(&drum, 1);
    drum.local_k_model = drum.local_h_model = 3;
    Put_Unit_Rec(&drum, 1);
    const SBUFFER feedBefore = stream(1), vapourBefore = stream(2);

    modek = modeh = 5;
    dbase(1, -1);
    const Flash feedPR = directTP(feedBefore);
    modek = modeh = 3;
    dbase(1, -1);
    const Flash vapourSRK = directTP(vapourBefore);
    modek = modeh = 5;
    dbase(1, -1);

    Init_All_Streams(0);
    EXPECT_EQ(modek, 5) << "the job's models are in force again";
    EXPECT_EQ(modeh, 5);

    // The feed (no unit upstream) under the job's new models.
    const SBUFFER feed = stream(1);
    EXPECT_NEAR(+feed.enthalpy, feedPR.Ht, 1e-5 * std::fabs(feedPR.Ht) + 1.0);
    EXPECT_NEAR(+feed.vapor_fraction, feedPR.vf, 1e-5);
    EXPECT_GT(std::fabs(feed.enthalpy - feedBefore.enthalpy), 10.0)
        << "the model change moved the feed's enthalpy";
    EXPECT_EQ(feed.flashed, 1);
    EXPECT_FLOAT_EQ(+feed.temperature, +feedBefore.temperature);
    // The drum's vapour under the drum's own models.
    const SBUFFER vapour = stream(2);
    EXPECT_NEAR(+vapour.enthalpy, vapourSRK.Ht, 1e-5 * std::fabs(vapourSRK.Ht) + 1.0);
    EXPECT_NEAR(+vapour.vapor_fraction, vapourSRK.vf, 1e-5);
}

TEST_F(CheckedJob, ReflashFollowsTheStreamsMarks)
{
    write("MARKS", std::string(Components) + "stream 5 T 300K P 10bar flows 1 2 3 4\n" +
                       "unit 1 FLAS in 1 out 2 3 set 2=2 3=430 4=300\n");
    open("MARKS");
    const float P = stream(1).pressure;

    // Vapour fraction and pressure given: the temperature at which half the feed is vapour.
    SBUFFER s = stream(1);
    s.temp_given = 0;
    s.vf_given = 1;
    s.vapor_fraction = 0.5f;
    Put_Stream_Rec(&s, 1);
    EXPECT_EQ(reflsh(1), 1);
    Flash vp;
    auto f = flowsOf(s);
    ASSERT_EQ(MDL_vpflash(f.data(), 0.5, P, 10.0, s.temperature, 0, vp.V.data(), vp.L.data(),
                          &vp.Vt, &vp.Lt, &vp.T, &vp.Hv, &vp.Hl, &vp.Ht, vp.K.data(), &vp.dH,
                          vp.species.data()),
              0);
    EXPECT_NEAR(+stream(1).temperature, vp.T, 0.05);
    EXPECT_NEAR(+stream(1).enthalpy, vp.Ht, 1e-4 * std::fabs(vp.Ht) + 1.0);

    // The user's enthalpy and the pressure given, no temperature: the enthalpy-pressure flash
    // from 560 R finds the temperature of that enthalpy; the caller's-record entry knows no
    // rule for code 99 without a temperature and clears the enthalpy.
    s = stream(5);
    const float H = s.enthalpy;
    s.temp_given = 0;
    s.temperature = 0.0f;
    s.enth_given = 99;
    Put_Stream_Rec(&s, 5);
    SBUFFER copy = s;
    EXPECT_EQ(reflsh_SRec(5, &copy), 0);
    EXPECT_EQ(+copy.enthalpy, 0.0f);
    EXPECT_EQ(reflsh(5), 1);
    EXPECT_NEAR(+stream(5).temperature, 540.0, 0.05) << "300 K is 540 R";
    EXPECT_NEAR(+stream(5).enthalpy, H, 1e-6 * std::fabs(H) + 1e-3);

    // A stream without flow: nothing flashed, its total-flow mark cleared.
    s = stream(3);
    s.total_flow = 1e-16f;
    s.origin = 1;
    Put_Stream_Rec(&s, 3);
    EXPECT_EQ(reflsh(3), 0);
    EXPECT_EQ(stream(3).origin, 0);
}

TEST_F(CheckedJob, ThermodynamicBracketOfAUnit)
{
    write("BRACKET", std::string(Components) + "unit 1 FLAS in 1 out 2 3 set 2=2 3=430 4=300\n" +
                         "unit 2 FLAS in 3 out 4 5 set 2=2 3=400 4=100\n");
    open("BRACKET");
    EBUFFER e;
    Get_Unit_Rec(&e, 1);
    e.local_immiscible = 2;
    e.local_k_model = 3; // the job's own model: no rebuild
    Put_Unit_Rec(&e, 1);
    Get_Unit_Rec(&e, 2);
    e.local_k_model = 5;
    Put_Unit_Rec(&e, 2);
    imms = 0;

    struct Case
    {
        short unit, k, imms, changed;
    };
    for (const Case c : {Case {0, 3, 0, 0}, Case {-1, 3, 0, 0}, Case {99, 3, 0, 0},
                         Case {1, 3, 1, 0}, Case {2, 5, 0, 1}}) {
        short k = 0, h = 0, im = 0, b = 0, t3 = 0, changed = -1;
        chk_therm(c.unit, &k, &h, &im, &b, &t3, &changed);
        EXPECT_EQ(modek, c.k) << "unit " << c.unit;
        EXPECT_EQ(imms, c.imms) << "unit " << c.unit;
        EXPECT_EQ(changed, c.changed) << "unit " << c.unit;
        EXPECT_EQ(k, 3);
        restore_therm(changed, k, h, im, b, t3);
        EXPECT_EQ(modek, 3) << "unit " << c.unit;
        EXPECT_EQ(imms, 0) << "unit " << c.unit;
    }
}

TEST_F(CheckedJob, BatchReactorChargeFileIsCreatedWhenMissing)
{
    write("CHARGE", std::string(Components) + "unit 1 BREA out 2\n");
    open("CHARGE");
    ReflashAllCharges();
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(1, "BR_C", &notEmpty);
    ASSERT_GE(fd, 0);
    std::vector<unsigned char> rec(4572, 0xff);
    EXPECT_EQ(read_rec(fd, 1, 4572, rec.data()), 0);
    ::close(fd);
    EXPECT_EQ(notEmpty, 1);
    EXPECT_TRUE(std::all_of(rec.begin(), rec.end(), [](unsigned char b) { return b == 0; }))
        << "a zero record";
}

TEST_F(CheckedJob, BatchColumnStepsWithTheirOwnChargeAreReflashed)
{
    write("BATCH", std::string(Components) + "unit 1 BATC out 2 set 3=3\n");
    open("BATCH");
    // Three operating steps; the second holds no charge of its own. Each image: the flows, then
    // total flow, T, H, P and vf at 800..816, the temperature and pressure marks at 826, 828.
    constexpr int Bytes = 1332, At = 404;
    const float flows[4] = {4, 3, 2, 1};
    auto image = [&](std::vector<unsigned char>& rec, float T, float P) {
        std::memcpy(rec.data() + At, flows, sizeof flows);
        const float values[5] = {10.0f, T, 0.0f, P, 0.0f};
        std::memcpy(rec.data() + At + 800, values, sizeof values);
        const short marks[2] = {1, 1};
        std::memcpy(rec.data() + At + 826, marks, sizeof marks);
    };
    std::vector<std::vector<unsigned char>> recs(3, std::vector<unsigned char>(Bytes, 0));
    image(recs[0], 450.0f, 300.0f);
    image(recs[1], 460.0f, 300.0f);
    image(recs[2], 470.0f, 300.0f);
    const short hasCharge = 1;
    std::memcpy(recs[2].data() + 78, &hasCharge, 2);
    short notEmpty = 0;
    short fd = open_KVDIR_binary(1, "B", &notEmpty);
    ASSERT_GE(fd, 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(write_rec(fd, i + 1, Bytes, recs[std::size_t(i)].data()), 0);
    ::close(fd);

    ReflashAllCharges();

    fd = open_KVDIR_binary(1, "B", &notEmpty);
    ASSERT_GE(fd, 0);
    std::vector<std::vector<unsigned char>> after(3, std::vector<unsigned char>(Bytes, 0));
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(read_rec(fd, i + 1, Bytes, after[std::size_t(i)].data()), 0);
    ::close(fd);
    EXPECT_EQ(after[1], recs[1]) << "a step without its own charge is written back unchanged";
    for (int i : {0, 2}) {
        SBUFFER s {};
        std::copy(flows, flows + 4, s.comp_flow);
        s.temperature = 450.0f + 10.0f * float(i);
        s.pressure = 300.0f;
        const Flash d = directTP(s);
        float H = 0, vf = 0;
        std::memcpy(&H, after[std::size_t(i)].data() + At + 808, 4);
        std::memcpy(&vf, after[std::size_t(i)].data() + At + 816, 4);
        EXPECT_NEAR(H, d.Ht, 1e-5 * std::fabs(d.Ht) + 1e-2) << "step " << i + 1;
        EXPECT_NEAR(vf, d.vf, 1e-6) << "step " << i + 1;
        EXPECT_NE(H, 0.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// The unit checks at the limits of their tables.

struct CheckCase
{
    const char* name;
    short type;
    int inlets, outlets;
    std::vector<std::pair<int, float>> params;
    std::vector<std::pair<short, int>> messages; ///< message number and how often
    short errors, warnings;
    short iauto = 0;
};

std::vector<CheckCase> checkCases()
{
    return {
        {"DividerSumWithinTolerance", 1, 1, 3, {{3, 0.5f}, {4, 0.3f}, {5, 0.1985f}}, {}, 0, 0},
        {"DividerSumOff", 1, 1, 3, {{3, 0.5f}, {4, 0.3f}, {5, 0.197f}}, {{269, 1}}, 0, 1},
        {"DividerOneOutletAutomatic", 1, 1, 1, {{2, 9.0f}}, {{265, 1}}, 0, 1, 1},
        {"FlashFractionJustBelowZero", 4, 1, 2, {{2, 1}, {3, -0.00005f}, {4, 100}}, {}, 0, 0},
        {"FlashFractionBelowZero", 4, 1, 2, {{2, 1}, {3, -0.0002f}, {4, 100}}, {{249, 1}}, 1, 0},
        {"FlashModeOutOfRange", 4, 1, 4, {{2, 11}}, {{247, 1}, {248, 1}}, 1, 1},
        {"ThreePhaseNegativeMode", 9, 1, 3, {{2, -1}, {3, 9000}}, {{388, 1}}, 0, 1},
        {"ExtractionInletBeyondStages",
         27,
         2,
         2,
         {{2, 8}, {3, 2}, {4, 9}},
         {{414, 1}, {412, 1}},
         0,
         2},
        // Split fractions above 1 are the domain table's to refuse (by parameter, in the data
        // check); the separator's own check repeats none of them.
        {"SeparatorFractionsAboveOneLeftToTheTable",
         2,
         1,
         2,
         {{50, 1.5f}, {51, 1.2f}, {52, 1.1f}, {53, 0.5f}},
         {{280, 0}},
         0,
         0},
        // Two hot-side conditions, and two of the heater: the domain table's to refuse, naming
        // them; the type's check asks for the cold side's condition alone.
        {"ExchangerTwoHotSpecs",
         7,
         1,
         1,
         {{24, 1}, {4, 100}, {6, 0.5f}},
         {{3546, 0}, {38, 1}, {46, 0}},
         1,
         0},
        {"ExchangerNoSpec", 7, 1, 1, {}, {{41, 1}}, 1, 0},
        // A heater rated by U and area needs its utility's inlet temperature, and that alone.
        {"HeaterRatedWithUtilityTemperature", 7, 1, 1, {{15, 30}, {16, 100}, {30, 700}}, {}, 0, 0},
        {"HeaterRatedWithoutUtilityTemperature", 7, 1, 1, {{15, 30}, {16, 100}}, {{45, 1}}, 1, 0},
        {"MultiStreamNoFreeSide",
         18,
         3,
         3,
         {{3, 1}, {4, 100}, {6, 1}, {7, 100}, {9, 1}, {10, 100}},
         {{309, 1}},
         1,
         0},
        {"HeaterNoExcessAir", 11, 1, 1, {{4, 500}}, {}, 0, 0},
        {"HeaterLowExcessAir", 11, 1, 1, {{4, 500}, {5, 5}}, {{345, 1}}, 0, 1},
        {"MixerOneInlet", 3, 1, 1, {}, {{285, 1}}, 0, 1},
        {"UserAddedUnitUnchecked", 22, 0, 0, {{2, -5}}, {}, 0, 0},
        {"ValveTwoOutletConditions", 6, 1, 1, {{2, 50}, {5, 10}}, {{299, 1}}, 0, 1},
        // A negative pressure, and a pump's efficiency above 1 or a negative heat-transfer value
        // of a pipe: outside the parameter table's domains, whose refusal the data check makes
        // before the type's check, which leaves them to it (the table's refusals are tested with
        // the table).
        {"ValveNegativeOutletPressure", 6, 1, 1, {{2, -5}}, {{298, 0}}, 0, 0},
        {"PumpNegativePressureAndEfficiency",
         8,
         1,
         1,
         {{2, -1}, {4, 1.5f}},
         {{324, 0}, {326, 0}, {327, 0}},
         0,
         0},
        {"PumpWithoutOutletPressureOrNode", 8, 1, 1, {}, {{327, 1}}, 0, 1},
        {"PumpThreeSpeedsWithoutTable",
         8,
         1,
         1,
         {{3, 100}, {24, 2}, {29, 3}, {30, 1500}},
         {{3497, 1}, {3500, 1}, {3502, 3}},
         5,
         0},
        // The efficiency is the domain table's to refuse (a result of the curve mode), not the
        // type's.
        {"CompressorModeAndEfficiency", 17, 1, 1, {{2, 6}, {5, 1.5f}}, {{376, 1}, {379, 0}}, 1, 0},
        // The outlet pressure of mode 0 is the domain table's to refuse, not the type's.
        {"CompressorWithoutOutletPressure", 17, 1, 1, {{2, 0}}, {{377, 0}}, 0, 0},
        {"ExpanderCurveFileMissing", 19, 1, 1, {{2, 5}, {3, 60}}, {{2899, 1}}, 1, 0},
        // A length not given is the unit's 100 ft, not a missing length; a rated diameter not
        // given is the domain table's to refuse.
        {"PipeMethodAndSize", 26, 1, 1, {{2, 25}}, {{404, 1}, {3454, 0}}, 1, 0},
        {"PipeHeatTransferStopsAtGivenValue",
         26,
         1,
         1,
         {{3, 100}, {5, 2}, {23, 2}, {44, 5}, {45, -1}},
         {{4108, 0}, {4109, 0}},
         0,
         0},
    };
}

class UnitCheck : public testing::TestWithParam<CheckCase>
{
protected:
    void SetUp() override
    {
        tav::resetJobPaths();
        startProgram();
        talk_infile((home.makeDir("UC") + "/UC").c_str());
        talk_startup();
        nc = 4;
    }
    void TearDown() override
    {
        iauto = 0;
        talk_shutdown();
        tav::resetJobPaths();
        endProgram();
    }
    /// Unit 10 with its inlets 1.. and outlets 21.. and the parameters.
    static void install(const CheckCase& c)
    {
        short conns[14] = {};
        int k = 0;
        for (int i = 0; i < c.inlets; ++i)
            conns[k++] = short(1 + i);
        for (int i = 0; i < c.outlets; ++i)
            conns[k++] = short(-(21 + i));
        ASSERT_EQ(Install_UOP(10, c.type, conns), 0);
        EBUFFER e;
        Get_Unit_Rec(&e, 10);
        for (const auto& [n, v] : c.params)
            e.params[n - 1] = v;
        Put_Unit_Rec(&e, 10);
    }
    tav::test::TempHome home;
};

TEST_P(UnitCheck, RaisesTheMessagesOfItsTable)
{
    const CheckCase& c = GetParam();
    install(c);
    iauto = c.iauto;
    initMSGWIN("Data Check", 1);
    nerr = nwar = 0;
    EBUFFER e;
    Get_Unit_Rec(&e, 10);
    ckunit(&e);
    const std::string report = GetMsgCString();
    Rset_dcheck_MSGWIN();
    for (const auto& [n, times] : c.messages)
        EXPECT_EQ(occurrences(report, message(n, 10)), times) << "message " << n << "\n" << report;
    EXPECT_EQ(nerr, c.errors) << report;
    EXPECT_EQ(nwar, c.warnings) << report;
}

INSTANTIATE_TEST_SUITE_P(Table,
                         UnitCheck,
                         testing::ValuesIn(checkCases()),
                         [](const testing::TestParamInfo<CheckCase>& i) { return i.param.name; });

/// What the check of unit 10 reports in a job of the SI set with the units `set` chooses; the
/// job's units are restored after.
std::string checkedInSi(void (*set)(ENGU&))
{
    const ENGU saved = Ux;
    std::memcpy(Ux.name, "SI\0\0\0\0\0", 7);
    set(Ux);
    initMSGWIN("Data Check", 1);
    nerr = nwar = 0;
    EBUFFER e;
    Get_Unit_Rec(&e, 10);
    ckunit(&e);
    const std::string report = GetMsgCString();
    Rset_dcheck_MSGWIN();
    Ux = saved;
    return report;
}

// In a job of other units a limit the value passed is told in the job's unit, the internal one
// beside: 8000 R = 8000 / 1.8 - 273.15 = 4171.29 C.
TEST_F(UnitCheck, ALimitIsToldInTheJobsUnits)
{
    install({"", 9, 1, 3, {{2, -1}, {3, 9000}}, {}, 0, 1});
    const std::string report = checkedInSi([](ENGU& u) { u.temperature = 3; }); // C
    EXPECT_NE(report.find("Warning: three-phase flash 10: the temperature is above 4171.29 C (8000 "
                          "R)."),
              std::string::npos)
        << report;
}

// A fixed limit of a check is told in the job's unit too: an exchanger side's drop of 500 kPa =
// 500 / 6.894757 = 72.5189 psi passes the 50 psi = 344.738 kPa above which it is warned of.
TEST_F(UnitCheck, AFixedLimitIsToldInTheJobsUnits)
{
    install({"", 7, 1, 1, {{2, 72.5189f}}, {}, 0, 1});
    const std::string report = checkedInSi([](ENGU& u) { u.pressure = 5; }); // kPa
    EXPECT_NE(report.find(" is 500 kPa (72.5189 psi): a pressure drop is above 344.738 kPa (50 "
                          "psi)."),
              std::string::npos)
        << report;
    EXPECT_EQ(nwar, 1) << report;
}

TEST_F(UnitCheck, CompressorCurveFiles)
{
    // A speed table whose flow points are 100, 0, 50: the zero point is skipped and 50 follows
    // 100, so the flows are out of order once; speeds, efficiencies and heads are in range.
    install({"", 17, 1, 1, {{2, 5}, {25, 2}, {26, 1000}}, {}, 0, 0});
    std::array<float, 630> table {};
    table[0] = 100.0f;
    table[2] = 50.0f;
    table[20] = 1000.0f;
    table[21] = 2000.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 3; ++i) {
            table[std::size_t(30 + 20 * c + i)] = 0.8f;
            table[std::size_t(230 + 20 * c + i)] = 100.0f;
        }
    std::FILE* f = KVDIRfopen(10, "MP", "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(table.data(), sizeof(float), table.size(), f), table.size());
    std::fclose(f);
    auto check = [] {
        initMSGWIN("Data Check", 1);
        nerr = nwar = 0;
        EBUFFER e;
        Get_Unit_Rec(&e, 10);
        ckunit(&e);
        std::string report = GetMsgCString();
        Rset_dcheck_MSGWIN();
        return report;
    };
    auto set = [](int n, float v) {
        EBUFFER e;
        Get_Unit_Rec(&e, 10);
        e.params[n - 1] = v;
        Put_Unit_Rec(&e, 10);
    };
    std::string report = check();
    EXPECT_EQ(occurrences(report, message(2900, 10)), 1) << report;
    EXPECT_EQ(nerr, 1) << report;

    // The equipment report prints the table's two curves with their two positive flow points.
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    trace_file = out;
    spec_file = 1;
    pr_comp_curves(10);
    spec_file = 0;
    trace_file = nullptr;
    std::rewind(out);
    std::string printed;
    for (int ch; (ch = std::fgetc(out)) != EOF;)
        printed += char(ch);
    std::fclose(out);
    EXPECT_EQ(occurrences(printed, " Compressor 10 "), 1) << printed;
    EXPECT_EQ(occurrences(printed, "0.8"), 4) << "two points on each of two curves\n" << printed;

    // One curve: the text file "O"; a line whose second value is 0 is not kept.
    set(25, 1.0f);
    f = KVDIRfopen(10, "O", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("1000 0.8 100\n2000 0.7 0\n3000 0.6 80\n", f);
    std::fclose(f);
    report = check();
    EXPECT_EQ(nerr, 0) << report;
    set(2, 0.0f);
    set(3, 50.0f);
    report = check();
    EXPECT_EQ(nerr, 0) << "no curve is read outside the curve mode\n" << report;
}

/// The sub-flowsheet unit's check: unit 10 of this job (components 2, 3, 4, 6) linked to the job
/// OTHER beside it, whose stream 12 its copy-stream list names as a copy.
TEST_F(UnitCheck, SubFlowsheetLinkFileAndStreamPairs)
{
    struct Case
    {
        const char* name;
        short iauto, dynamics;
        const char* otherComponents; ///< the other job's component lines; null: no such job
        const char* inletPairs;      ///< count line and pairs
        const char* outletPairs;
        const char* copyList; ///< the other job's copy-stream list; {job} is this job's file
        std::vector<std::pair<short, int>> errors, warnings; ///< message and stream (0: none)
    };
    const std::vector<Case> cases = {
        {"AutomaticDynamicRunStillChecksTheFiles",
         1,
         1,
         "   2\n   3\n",
         "1\n5 0\n",
         "0\n",
         "",
         {{3596, 0}, {3597, 0}, {3592, 0}},
         {}},
        {"InletPairsOneSided",
         0,
         0,
         "   2\n",
         "3\n0 5\n0 0\n5 0\n",
         "0\n",
         "",
         {{3593, 0}, {3592, 0}},
         {}},
        {"OutletPairsOneSided",
         0,
         0,
         "   2\n",
         "0\n",
         "3\n5 0\n0 5\n0 0\n",
         "",
         {{3594, 0}, {3595, 0}},
         {}},
        {"NoSharedComponent", 0, 0, "  40\n  41\n", "0\n", "0\n", "", {}, {{3600, 0}}},
        {"NoOtherJob", 0, 0, nullptr, "0\n", "0\n", "", {{3591, 0}}, {}},
        {"CopiedFromAnotherStreamOfThisJob",
         0,
         0,
         "   2\n",
         "1\n8 12\n",
         "0\n",
         "12 7 1 \"{job}\" 0\n",
         {},
         {{3653, 12}}},
        {"CopiedFromThisStream",
         0,
         0,
         "   2\n",
         "1\n7 12\n",
         "0\n",
         "12 7 1 \"{job}\" 0\n",
         {},
         {}},
        {"CopiedFromAnotherJob",
         0,
         0,
         "   2\n",
         "1\n7 12\n",
         "0\n",
         "12 7 1 \"/elsewhere/THIRD.vqx\" 0\n",
         {},
         {{3652, 12}}},
        {"CopyNotEnabled", 0, 0, "   2\n", "1\n8 12\n", "0\n", "12 7 0 \"{job}\" 0\n", {}, {}},
        {"ShortLinkFileEndsQuietly", 0, 0, "   2\n", "4\n7 12\n", "", "", {}, {}},
    };
    const short ids[4] = {2, 3, 4, 6};
    std::copy(ids, ids + 4, idcom);
    const std::string other = home.makeDir("OTHER") + "/OTHER";
    const std::string own = home.path() + "/UC/UC.VQX";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install({"", 64, 1, 1, {}, {}, 0, 0});
        std::remove((other + ".TLK").c_str());
        if (c.otherComponents) {
            const int count = int(std::count(
                c.otherComponents, c.otherComponents + std::strlen(c.otherComponents), '\n'));
            char head[8];
            std::snprintf(head, sizeof head, "%4d", count);
            home.writeFile("OTHER/OTHER.TLK", std::string(80, ' ') + "\n" + head +
                                                  "   3   2\nmodels\n" + c.otherComponents);
        }
        std::string list = c.copyList;
        if (const auto at = list.find("{job}"); at != std::string::npos)
            list.replace(at, 5, own);
        home.writeFile("OTHER/OTHER.XSC", list);
        std::FILE* f = KVDIRfopen(10, "META", "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "%s.vqx\n0\n\n\n%s%s", other.c_str(), c.inletPairs, c.outletPairs);
        std::fclose(f);

        iauto = c.iauto;
        Dynamics = c.dynamics;
        initMSGWIN("Data Check", 1);
        nerr = nwar = 0;
        EBUFFER e;
        Get_Unit_Rec(&e, 10);
        ckunit(&e);
        const std::string report = GetMsgCString();
        Rset_dcheck_MSGWIN();
        iauto = 0;
        Dynamics = 0;
        for (const auto& [n, stream] : c.errors)
            EXPECT_EQ(occurrences(report, message(n, 10, stream)), 1) << n << "\n" << report;
        for (const auto& [n, stream] : c.warnings)
            EXPECT_EQ(occurrences(report, message(n, 10, stream)), 1) << n << "\n" << report;
        EXPECT_EQ(nerr, short(c.errors.size())) << report;
        EXPECT_EQ(nwar, short(c.warnings.size())) << report;
    }

    // Without its link file the check says so and reads nothing further.
    install({"", 64, 1, 1, {}, {}, 0, 0});
    char name[200];
    ASSERT_EQ(Check_Exsisting_File_List(10, 0, "META", name), 1);
    ASSERT_EQ(std::remove(Get_Job_File(name)), 0);
    initMSGWIN("Data Check", 1);
    nerr = nwar = 0;
    EBUFFER e;
    Get_Unit_Rec(&e, 10);
    ckunit(&e);
    const std::string report = GetMsgCString();
    Rset_dcheck_MSGWIN();
    EXPECT_EQ(occurrences(report, message(3590, 10)), 1) << report;
    EXPECT_EQ(nerr, 1);
}

TEST_F(UnitCheck, ExchangerTakesOverItsControlValve)
{
    // A pump named as the controlling unit: refused, nothing stored.
    const short pumpConns[14] = {31, -32};
    ASSERT_EQ(Install_UOP(20, 8, pumpConns), 0);
    const CheckCase byPump {"", 7, 2, 2, {{24, 2}, {31, 20}}, {}, 0, 0};
    install(byPump);
    initMSGWIN("Data Check", 1);
    nerr = nwar = 0;
    EBUFFER e;
    Get_Unit_Rec(&e, 10);
    ckunit(&e);
    std::string report = GetMsgCString();
    EXPECT_EQ(occurrences(report, message(2915, 10)), 1) << report;
    EXPECT_EQ(nerr, 1) << report;
    EBUFFER pump;
    Get_Unit_Rec(&pump, 20);
    EXPECT_EQ(pump.params[22], 0.0f);

    // A control valve without outlet: taken over (parameters 6, 23, 24), then reported.
    const short valveConns[14] = {33};
    ASSERT_EQ(Install_UOP(21, 58, valveConns), 0);
    EBUFFER valve;
    Get_Unit_Rec(&valve, 21);
    valve.params[5] = 7.0f;
    Put_Unit_Rec(&valve, 21);
    Get_Unit_Rec(&e, 10);
    e.params[30] = 21.0f;
    Put_Unit_Rec(&e, 10);
    initMSGWIN("Data Check", 1);
    nerr = nwar = 0;
    ckunit(&e);
    report = GetMsgCString();
    Rset_dcheck_MSGWIN();
    EXPECT_EQ(occurrences(report, message(2917, 10)), 1) << report;
    EXPECT_EQ(occurrences(report, message(2916, 10)), 0) << report;
    EXPECT_EQ(nerr, 1) << report;
    Get_Unit_Rec(&valve, 21);
    EXPECT_EQ(valve.params[5], 0.0f);
    EXPECT_EQ(valve.params[22], 10.0f);
    EXPECT_EQ(valve.params[23], 32.0f);
}

TEST_F(UnitCheck, ListOfUnitsAndTheSwitchThatTurnsChecksOff)
{
    // Two mixers with one inlet each: one warning apiece when checked.
    for (short id : {3, 7}) {
        const short conns[14] = {short(id * 10), short(-(id * 10 + 1))};
        ASSERT_EQ(Install_UOP(id, 3, conns), 0);
    }
    const short conns[14] = {80, -81};
    ASSERT_EQ(Install_UOP(8, 3, conns), 0);
    std::vector<short> ids(32000, 0);
    ids[0] = 7;
    ids[1] = -3;
    initMSGWIN("Data Check", 1);
    nerr = nwar = 0;
    check_unit_list(ids.data());
    std::string report = GetMsgCString();
    EXPECT_EQ(nwar, 2) << report;
    EXPECT_LT(report.find(message(285, 3)), report.find(message(285, 7))) << "ascending order";
    EXPECT_EQ(occurrences(report, message(285, 8)), 0) << report;

    nocheck = 1;
    nerr = nwar = 0;
    check_unit_list(ids.data());
    EXPECT_EQ(nwar, 0);
    tav::headlessHost().clear();
    EXPECT_EQ(data_check(ids.data()), 1) << "nothing is checked and the run may start";
    EXPECT_NE(tav::lastDataCheckReport().find(message(12, 0, 0)), std::string::npos)
        << tav::lastDataCheckReport();
    nocheck = 0;
    Rset_dcheck_MSGWIN();

    // A clean unit: no window and the answer to go on.
    EBUFFER e;
    Get_Unit_Rec(&e, 8);
    e.type = 1; // a divider splitting all of its feed to its one outlet
    e.params[2] = 1.0f;
    EXPECT_EQ(check_unit(&e), 0);

    // A unit's check after its form counts the values the parameter tables refuse, as the data
    // check does, once: a valve's outlet pressure of -5 psia, which the valve's own check leaves
    // to the table; 50 psia passes.
    for (const auto& [pressure, errors] : {std::pair {-5.0f, 1}, std::pair {50.0f, 0}}) {
        Get_Unit_Rec(&e, 8);
        e.type = 6;
        e.params[1] = pressure;
        nerr = nwar = 0;
        (void)check_unit(&e);
        EXPECT_EQ(nerr, errors) << "outlet pressure " << pressure;
    }
    // A value that is not a finite number is refused without the question that keeps the input:
    // the input opens again whatever the answer, where a refused -5 psia may be kept.
    for (const float pressure : {std::nanf(""), INFINITY, -INFINITY}) {
        Get_Unit_Rec(&e, 8);
        e.type = 6;
        e.params[1] = pressure;
        nerr = nwar = 0;
        tav::headlessHost().clear();
        EXPECT_EQ(check_unit(&e), 1) << "outlet pressure " << pressure;
        EXPECT_GE(nerr, 1) << "outlet pressure " << pressure;
    }
    Get_Unit_Rec(&e, 8);
    e.type = 6;
    e.params[1] = -5.0f;
    EXPECT_EQ(check_unit(&e), 0) << "the user keeps -5 psia";
    Rset_dcheck_MSGWIN();
}

TEST_F(UnitCheck, ToleranceAndCutStreamPreparation)
{
    const short conns[14] = {1, 2, -3};
    ASSERT_EQ(Install_UOP(1, 3, conns), 0);
    ftol = 0.5f;
    xdamp = 0.01f;
    std::vector<short> ids(32000, 0);
    data_check(ids.data());
    EXPECT_FLOAT_EQ(ftol, 0.1f);
    EXPECT_FLOAT_EQ(xdamp, 0.03f);
    xdamp = 0.0f;
    data_check(ids.data());
    EXPECT_FLOAT_EQ(xdamp, 1.0f);

    // A stream's vapour fraction just above 1 passes, further above it does not.
    for (const auto& [vf, errors] : {std::pair {1.00005f, 0}, std::pair {1.0002f, 1}}) {
        SBUFFER s;
        Get_Stream_Rec(&s, 1);
        s.total_flow = 1.0f;
        s.comp_flow[0] = 1.0f;
        s.temperature = 500.0f;
        s.vapor_fraction = vf;
        Put_Stream_Rec(&s, 1);
        data_check(ids.data());
        EXPECT_EQ(occurrences(tav::lastDataCheckReport(), message(6, 1)), errors) << vf;
    }
}

TEST_F(UnitCheck, WarningsStopTheRunOnlyWhenTheUserSaysSo)
{
    const short conns[14] = {1, -2};
    ASSERT_EQ(Install_UOP(1, 3, conns), 0); // a mixer with one inlet: one warning
    // The feed is given (a feed that nothing gives would be an error of its own).
    SBUFFER feed;
    Get_Stream_Rec(&feed, 1);
    feed.temperature = 500.0f;
    feed.pressure = 100.0f;
    feed.temp_given = feed.pres_given = 1;
    Put_Stream_Rec(&feed, 1);
    std::vector<short> ids(32000, 0);
    for (const auto& [answer, result] : {std::pair {0L, 0}, std::pair {1L, 1}}) {
        tav::headlessFormRunner().clear();
        tav::headlessFormRunner().queue({"", {}, answer});
        EXPECT_EQ(data_check(ids.data()), result) << "answer " << answer;
        EXPECT_EQ(tav::headlessFormRunner().shown().size(), 1u);
    }
    tav::headlessFormRunner().clear();
}

TEST_F(UnitCheck, CutStreamsAreAcceleratedAndTheScheduleChecked)
{
    const short conns[14] = {1, -2};
    ASSERT_EQ(Install_UOP(1, 1, conns), 0);
    EBUFFER e;
    Get_Unit_Rec(&e, 1);
    e.params[2] = 1.0f;
    Put_Unit_Rec(&e, 1);
    for (short id = 3; id <= 14; ++id) {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        Put_Stream_Rec(&s, id);
    }
    ReCalc_nstream_nunit();
    // The drum's outlet and eleven unconnected streams.
    cuts.count = 12;
    cuts.ids[0] = 2;
    for (short i = 1; i < 12; ++i)
        cuts.ids[i] = short(15 - i);
    std::vector<short> ids(32000, 0);
    data_check(ids.data());
    EXPECT_EQ(cuts.count, 12);
    ASSERT_EQ(naccs, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(iaccstrm[i], cuts.ids[i]);
    EXPECT_EQ(occurrences(tav::lastDataCheckReport(), message(5, 2)), 1)
        << "a cut stream without flow";

    // A dynamic run whose schedule has no segment.
    DYNA_SCHEDULE schedule {};
    dyna_sch = &schedule;
    Dynamics = 1;
    data_check(ids.data());
    Dynamics = 0;
    dyna_sch = nullptr;
    EXPECT_EQ(occurrences(tav::lastDataCheckReport(), message(2880, 0)), 1)
        << tav::lastDataCheckReport();
    EXPECT_EQ(occurrences(tav::lastDataCheckReport(), message(2881, 1)), 0);
}

/// A study record as its file holds it: the varied variable and the results set by the case.
struct StudyCase
{
    const char* name;
    void (*fill)(SA_IN&);
    std::vector<std::pair<short, int>> messages; ///< message and its argument, once each
    int errors, warnings;
};

void validStudy(SA_IN& r)
{
    r.x_var = 1; // temperature of stream 1 from 500 to 600 degR in 4 steps
    r.x_id = 1;
    r.x_kind = 1;
    r.x_steps = 4;
    r.x_start = 500.0f;
    r.x_end = 600.0f;
    std::strcpy(r.x_label, "Feed T");
    r.dep[0].var = 3;
    r.dep[0].id = 2;
    r.dep[0].kind = 1;
    std::strcpy(r.dep[0].label, "Product P");
}

TEST_F(UnitCheck, SensitivityStudyRecordIsCheckedWhileAStudyRuns)
{
    const short conns[14] = {1, -2};
    ASSERT_EQ(Install_UOP(1, 1, conns), 0);
    EBUFFER e;
    Get_Unit_Rec(&e, 1);
    e.params[2] = 1.0f;
    Put_Unit_Rec(&e, 1);
    std::vector<short> ids(32000, 0);
    data_check(ids.data());
    short baseErrors = 0, baseWarnings = 0;
    GetNerrNwar(&baseErrors, &baseWarnings);

    const StudyCase cases[] = {
        {"empty record",
         [](SA_IN&) {},
         {{3123, 0}, {3124, 0}, {3125, 0}, {3126, 0}, {3131, 0}, {3134, 0}},
         4,
         2},
        {"valid", validStudy, {}, 0, 0},
        {"parameter without its input",
         [](SA_IN& r) {
             validStudy(r);
             r.y_id = 2;
         },
         {{3127, 0}, {3128, 0}, {3129, 0}, {3132, 0}},
         2,
         2},
        {"third result without variable or label",
         [](SA_IN& r) {
             validStudy(r);
             r.dep[2].id = 2;
         },
         {{3130, 3}, {3133, 3}},
         1,
         1},
        {"result slots named but none used",
         [](SA_IN& r) {
             validStudy(r);
             r.dep[0].id = 0;
         },
         {{3134, 0}},
         1,
         0},
    };
    GoToJobDir();
    for (const StudyCase& c : cases) {
        SA_IN record {};
        c.fill(record);
        {
            std::FILE* f = std::fopen("STUDY", "wb");
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(std::fwrite(&record, sizeof record, 1, f), 1u);
            std::fclose(f);
        }
        ASSERT_TRUE(SA_Open_Record("STUDY"));
        run_sens = 1;
        data_check(ids.data());
        const std::string report = tav::lastDataCheckReport();
        for (const auto& [n, arg] : c.messages)
            EXPECT_EQ(occurrences(report, message(n, arg)), 1)
                << c.name << ": message " << n << "\n"
                << report;
        for (short n = 3123; n <= 3134; ++n) {
            if (std::none_of(c.messages.begin(), c.messages.end(),
                             [n](const auto& m) { return m.first == n; })) {
                EXPECT_EQ(report.find(message(n, 0)), std::string::npos)
                    << c.name << ": message " << n << "\n"
                    << report;
            }
        }
        short errors = 0, warnings = 0;
        GetNerrNwar(&errors, &warnings);
        EXPECT_EQ(errors - baseErrors, c.errors) << c.name;
        EXPECT_EQ(warnings - baseWarnings, c.warnings) << c.name;
        SA_Close();
        EXPECT_EQ(sain, nullptr);
        EXPECT_EQ(run_sens, 0);
    }

    // Without a study running the record is not looked at.
    ASSERT_TRUE(SA_Open_Record("STUDY"));
    run_sens = 0;
    data_check(ids.data());
    EXPECT_EQ(tav::lastDataCheckReport().find(message(3134, 0)), std::string::npos);
    SA_Close();
}

TEST_F(UnitCheck, ShortStudyFileReadsAsAnEmptyRecordAndIsWrittenWhole)
{
    GoToJobDir();
    {
        std::FILE* f = std::fopen("SHORT", "wb");
        ASSERT_NE(f, nullptr);
        const std::vector<unsigned char> bytes(100, 0x7f);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
    }
    ASSERT_TRUE(SA_Open_Record("SHORT"));
    ASSERT_NE(sain, nullptr);
    const auto* bytes = reinterpret_cast<const unsigned char*>(sain);
    EXPECT_TRUE(std::all_of(bytes, bytes + sizeof(SA_IN), [](unsigned char b) { return b == 0; }));
    sain->x_steps = 7;
    SA_Close();
    std::FILE* f = std::fopen("SHORT", "rb");
    ASSERT_NE(f, nullptr);
    SA_IN back {};
    EXPECT_EQ(std::fread(&back, 1, sizeof back + 1, f), sizeof back);
    std::fclose(f);
    EXPECT_EQ(back.x_steps, 7);

    // A name that reaches out of the job folder is refused; nothing is created there.
    tav::headlessHost().clear();
    EXPECT_FALSE(SA_Open_Record("../OUTSIDE"));
    EXPECT_FALSE(tav::fileExists("../OUTSIDE"));
    SA_Close();
}

// ---------------------------------------------------------------------------------------------
// The pressure-node network: feed 1 -> node 1 -> stream 2 -> pipe 2 -> stream 3 -> node 3 ->
// stream 4, both nodes free.

class NodeNetwork : public UnitCheck
{
protected:
    void build(float feedPressure)
    {
        const short node1[14] = {1, -2}, pipe[14] = {2, -3}, node3[14] = {3, -4};
        ASSERT_EQ(Install_UOP(1, 63, node1), 0);
        ASSERT_EQ(Install_UOP(2, 26, pipe), 0);
        ASSERT_EQ(Install_UOP(3, 63, node3), 0);
        set(2, 3, 100.0f); // pipe length
        set(2, 5, 2.0f);   // pipe diameter
        SBUFFER s;
        Get_Stream_Rec(&s, 1);
        s.comp_flow[0] = s.total_flow = 10.0f;
        s.temperature = 520.0f;
        s.pressure = feedPressure;
        Put_Stream_Rec(&s, 1);
        iauto = 2;
    }
    static float nodePressure(short id)
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        return e.params[2];
    }
    static float param(short id, int n)
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        return e.params[n - 1];
    }
    static void set(short id, int n, float v)
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        e.params[n - 1] = v;
        Put_Unit_Rec(&e, id);
    }
};

TEST_F(NodeNetwork, StartingPressuresFallFromTheHighestKnownPressure)
{
    // Feed at 100 psia, two free nodes: Pmax = 100, Pmin = 14.696 (one atmosphere),
    // d = (100 - 14.696) / (2 - 1) = 85.304, so the nodes start at 100 and 100 - 85.304.
    build(100.0f);
    tav::setStartingNodePressures();
    EXPECT_FLOAT_EQ(nodePressure(1), 100.0f);
    EXPECT_NEAR(nodePressure(3), 14.696, 1e-4);
}

TEST_F(NodeNetwork, EqualKnownPressuresStartFromThreeTimesTheLowest)
{
    // Every known pressure is 14.696: Pmax = 3 x 14.696 = 44.088, d = 44.088 - 14.696 = 29.392.
    build(14.696f);
    tav::setStartingNodePressures();
    EXPECT_NEAR(nodePressure(1), 44.088, 1e-3);
    EXPECT_NEAR(nodePressure(3), 14.696, 1e-3);
}

TEST_F(NodeNetwork, ForcedRatingRequests)
{
    build(100.0f);
    // A control valve between stream 5 (a free feed) and stream 6, beyond the flow limit.
    const short valveConns[14] = {5, -6};
    ASSERT_EQ(Install_UOP(4, 58, valveConns), 0);
    set(4, 33, 25000.0f);
    set(4, 20, 1.0f);
    EXPECT_EQ(SetFlowScalerForcedRatingFlag(4, 2), 0);
    EXPECT_EQ(GetForcedRatingFlowScalerFlag(4), 0);
    EXPECT_EQ(SetFlowScalerForcedRatingFlag(4, 4), 1);
    EXPECT_EQ(GetForcedRatingFlowScalerFlag(4), 4);
    EXPECT_EQ(SetFlowScalerForcedRatingFlag(4, 2), 0) << "a fixed state is kept";
    EXPECT_EQ(GetForcedRatingFlowScalerFlag(4), 4);
    // The pipe leaves a node through an outlet that is not free (flow mode 0), so its source is
    // not free: with a node below it, it is forced into rating with 1 instead of 2.
    EXPECT_EQ(SetFlowScalerForcedRatingFlag(2, 2), 1);
    EXPECT_EQ(GetForcedRatingFlowScalerFlag(2), 1);
    EXPECT_EQ(IsRatingCaseFlowScaler(2), 1) << "no flow setting code: a rating case";
    EXPECT_EQ(GetForcedRatingFlowScalerFlag(1), 0) << "a node is no flow scaler";
}

TEST_F(NodeNetwork, DataCheckPreparesTheNetworkAndBalancesItsConditions)
{
    build(100.0f);
    // The network's ends carry given flows: the node check makes an end without a flow free.
    set(1, 12, 10.0f);
    set(3, 38, 10.0f);
    std::vector<short> ids(32000, 0);
    // Balanced: the starting pressures give the nodes a pressure, which the pipe feels
    // downstream, so it is not forced into rating; the two free nodes are two unknowns and the
    // two nodes without a flow-mode-4 connection two given conditions.
    EXPECT_EQ(data_check(ids.data()), 1) << tav::lastDataCheckReport();
    EXPECT_FLOAT_EQ(nodePressure(1), 100.0f);
    EXPECT_EQ(param(2, 167), 0.0f);

    // The first node's inlet in flow mode 4 takes one given condition away: 2 against 1.
    set(1, 25, 4.0f);
    set(1, 3, 0.0f);
    set(3, 3, 0.0f);
    EXPECT_EQ(data_check(ids.data()), 0);
    const std::string report = tav::lastDataCheckReport();
    EXPECT_EQ(param(1, 11), 1.0f);
    EXPECT_EQ(occurrences(report, message(3405, 2, 1)), 1) << report;
    EXPECT_EQ(occurrences(report, message(3409, 0)), 1) << report;
    EXPECT_EQ(occurrences(report, message(3410, 0)), 0) << report;
}

} // namespace data_check_test
