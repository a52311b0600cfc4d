// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Previous jobs of several kinds, each written by the previous-job fixture, converted by the
/// importer program ("VQ4 /W: /J: /C:", commands 43937 and 43940), then run by the previous
/// engine in the importer (43289, 43134); the converted job run by "VQ5 /R" gives the streams of
/// the same flowsheet written by tavjob within 1e-6 relative, and the previous engine's own run
/// gives them within its convergence tolerance.
#include "engine/records.h"
#include "platform/Files.h"
#include "previous/Migrator5/tests/ConvertedJobRuns.h"
#include "previous/VQ4/tests/ImporterRun.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/testing/PreviousJob.h"
#include "tools/tavjob/JobDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct JobKind
{
    const char* name;
    const char* description; ///< after the "job JOB1" line
    /// The previous engine's agreement with the twin (relative, of the flows and enthalpies;
    /// temperatures within 0.05 R).
    double previousTolerance;
    /// The electrolyte file beside the description, when the job names one ("b.ele" for the
    /// brine's, else "c.ele").
    const char* electrolytes = nullptr;
    /// Whether the previous engine's enthalpies are on the current program's basis; the
    /// previous engine's rules give a liquid of a salt no electrolyte part.
    bool previousEnthalpyBasis = true;
};

/// Water, carbon dioxide and carbonic acid's two dissociations: the Henry constant of CO2 and
/// the reactions' constants as ln K = A + B/T + C ln T + D T (T in K).
const char* const CarbonicEle = "1 3 0\n49 94.4914 -6789.04 -11.4519 -0.010454\n"
                                "3\n1005 -1\n1002 1\n1003 1\n"
                                "4\n1013 -1\n1005 -1\n1014 1\n1002 1\n3\n1014 -1\n1015 1\n1002 1\n"
                                "140.932 -13445.9 -22.4773 0 0\n"
                                "235.482 -12092.1 -36.7816 0 0\n220.067 -12431.7 -35.4819 0 0\n0\n";

/// The stream records of a current job's stream file, by id.
std::map<short, SBUFFER> streamRecords(const std::string& path)
{
    std::string bytes;
    tav::readFile(path, bytes);
    std::map<short, SBUFFER> records;
    for (std::size_t at = 0; at + sizeof(SBUFFER) <= bytes.size(); at += sizeof(SBUFFER)) {
        SBUFFER r;
        std::memcpy(&r, bytes.data() + at, sizeof r);
        if (r.id > 0)
            records[r.id] = r;
    }
    return records;
}

/// Whether a and b agree within rel of the larger (and an absolute floor for values near 0).
bool near(double a, double b, double rel, double floor)
{
    return std::fabs(a - b) <= rel * std::max(std::fabs(a), std::fabs(b)) + floor;
}

/// The differences of two streams beyond the tolerance, as text; empty when they agree.
std::string
differences(const SBUFFER& a, const SBUFFER& b, int nc, double rel, double dT, bool enthalpy = true)
{
    std::string text;
    const auto check = [&](const char* what, double x, double y, double r, double floor) {
        if (!near(x, y, r, floor))
            text += std::string(what) + " " + std::to_string(x) + " against " + std::to_string(y) +
                    "; ";
    };
    check("temperature", a.temperature, b.temperature, dT > 0 ? 0.0 : rel, dT);
    check("pressure", a.pressure, b.pressure, rel, 1e-6);
    check("flow", a.total_flow, b.total_flow, rel, 1e-6);
    check("vapour fraction", a.vapor_fraction, b.vapor_fraction, rel, 1e-6);
    if (enthalpy)
        check("enthalpy", a.enthalpy, b.enthalpy, rel, 1e-3);
    for (int i = 0; i < nc; ++i)
        check(("component " + std::to_string(i)).c_str(), a.comp_flow[i], b.comp_flow[i], rel,
              1e-6);
    return text;
}

/// Two files' lines equal one by one; each line that differs is named by its number.
void expectSameLines(const std::vector<std::string>& converted,
                     const std::vector<std::string>& twin,
                     const char* when)
{
    EXPECT_EQ(converted.size(), twin.size()) << when;
    for (std::size_t i = 0; i < std::min(converted.size(), twin.size()); ++i)
        EXPECT_EQ(converted[i], twin[i]) << "talk file line " << i + 1 << ", " << when;
}

const char* const BrineEleText = "1 4 1\n49 94.4914 -6789.04 -11.4519 -0.010454\n1023\n"
                                 "3\n1005 -1\n1002 1\n1003 1\n"
                                 "4\n1013 -1\n1005 -1\n1014 1\n1002 1\n3\n1014 -1\n1015 1\n1002 1\n"
                                 "3\n1023 -1\n1021 1\n1022 1\n"
                                 "140.932 -13445.9 -22.4773 0 0\n"
                                 "235.482 -12092.1 -36.7816 0 0\n220.067 -12431.7 -35.4819 0 0\n"
                                 "3.6285 0 0 0 0\n0\n";

class ConvertedJobKinds : public PreviousFlowsheet, public testing::WithParamInterface<JobKind>
{
protected:
    ConvertedJobKinds()
    {
        m_target = m_home.makeDir("target");
        vq4::SetSysString("VQ4SYSTEM", TAV_PROGRAM_DIR);
        vq4::SetSysString("VQ4WORK", m_work);
        FlushSysINIValues();
        if (GetParam().electrolytes)
            m_home.writeFile(GetParam().electrolytes == BrineEleText ? "b.ele" : "c.ele",
                             GetParam().electrolytes);
        m_description =
            m_home.writeFile("job.txt", std::string("job JOB1\n") + GetParam().description);
        const tav::jobtool::JobDescription job = tav::jobtool::readDescription(m_description);
        m_components = int(job.components.size());
        tav::test::writePreviousJob(job);
        vq4::StoreLoadedFSheet();
        vq4::DeleteLoadedFSheet();
    }
    std::string m_target, m_description;
    int m_components = 0;
};

TEST_P(ConvertedJobKinds, TheConvertedJobRunsAsItsTwin)
{
    const JobKind& c = GetParam();
    const std::string script =
        m_home.writeFile("script.txt", "directory " + m_target +
                                           "\ncommand 43937\ncommand 43940\ncommand 43289\n"
                                           "command 43134\n");
    std::string out;
    ASSERT_EQ(
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out), 0)
        << out;
    ASSERT_NE(out.find("box: The current VQ4 job is converted to VQ5 format."), std::string::npos)
        << out;
    const std::string job = m_target + "/JOB1/";
    const std::string twin = m_home.path() + "/twin/JOB1";
    ASSERT_EQ(vq4::test::writeTwinJob(m_home.path(), m_description, twin), 0);
    // The talk files hold the same counts, settings and component names, line for line, as
    // the conversion and tavjob write them and again after the runs: no line differs.
    const auto talkLines = [](const std::string& path) {
        std::string text;
        tav::readFile(path, text);
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            lines.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        return lines;
    };
    expectSameLines(talkLines(job + "JOB1.TLK"), talkLines(twin + "/JOB1.TLK"), "before the runs");
    // The unit count is the highest unit id of the job's unit file (the previous drawing's
    // feed and product units are no units of the converted job).
    for (const std::string& folder : {job, twin + "/"}) {
        std::string talk, units;
        ASSERT_TRUE(tav::readFile(folder + "JOB1.TLK", talk));
        ASSERT_TRUE(tav::readFile(folder + "JOB1.EQS", units));
        short highest = 0;
        for (std::size_t at = 0; at + sizeof(EBUFFER) <= units.size(); at += sizeof(EBUFFER)) {
            EBUFFER u;
            std::memcpy(&u, units.data() + at, sizeof u);
            highest = std::max(highest, u.id);
        }
        const std::size_t second = talk.find('\n') + 1;
        EXPECT_EQ(std::stoi(talk.substr(second + 8, 4)), highest) << folder;
    }
    std::string log;
    ASSERT_EQ(vq4::test::runVQ5Batch(m_home.path(), job, log), 0) << log;
    ASSERT_EQ(vq4::test::runVQ5Batch(m_home.path(), twin, log), 0) << log;
    expectSameLines(talkLines(job + "JOB1.TLK"), talkLines(twin + "/JOB1.TLK"), "after the runs");
    const auto converted = streamRecords(job + "JOB1.STR");
    const auto expected = streamRecords(twin + "/JOB1.STR");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(converted.size(), expected.size());

    // The previous engine's streams as it stored them in the old job.
    vq4::SystemStartup(0);
    std::map<short, vq4::STREAM_REC> previous;
    for (const auto& [id, r] : expected)
        if (vq4::Get_Stream_Rec(&previous[id], id) != 0)
            previous.erase(id);
    vq4::SystemShutdown();

    for (const auto& [id, twinStream] : expected) {
        SCOPED_TRACE("stream " + std::to_string(id));
        ASSERT_EQ(converted.count(id), 1u);
        EXPECT_EQ(differences(converted.at(id), twinStream, m_components, 1e-6, 0.0), "");
        ASSERT_EQ(previous.count(id), 1u);
        EXPECT_EQ(differences(previous.at(id), twinStream, m_components, c.previousTolerance, 0.05,
                              c.previousEnthalpyBasis),
                  "")
            << "the previous engine's run";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Importer,
    ConvertedJobKinds,
    testing::Values(
        JobKind {"Flash",
                 "components 62 134\nmodel 2 2\nstream 1 T 640 P 60 flows 60 40\n"
                 "unit 1 FLAS in 1 out 2 3 set 2=2 3=655 4=20\n",
                 1e-3},
        JobKind {"Exchanger",
                 "components 2 4 34\nmodel 3 3\nstream 1 T 560 P 400 flows 30 50 20\n"
                 "unit 1 HTXR in 1 out 2 set 4=499.67\n",
                 1e-3},
        JobKind {"Column",
                 "components 2 4 34\nmodel 3 3\nstream 1 T 499.67 P 400 flows 30 50 20\n"
                 "unit 1 SHOR in 1 out 2 3 set 2=2 3=2 4=0.98 5=3 6=0.02 7=1 8=1.3 15=390 "
                 "21=5\n",
                 1e-3},
        JobKind {"Reactor",
                 "components 22 1 3\nmodel 3 3\nstream 1 T 536.67 P 14.696 flows 10 8 1\n"
                 "unit 1 REAC in 1 out 2 set 2=2 5=1 6=0.5 50=-1 51=-1 52=1\n",
                 1e-3},
        JobKind {"Recycle",
                 "components 62 134\nmodel 2 2\nstream 1 T 640 P 60 flows 60 40\n"
                 "unit 1 MIXE in 1 7 out 2\nunit 2 VALV in 2 out 3 set 2=20\n"
                 "unit 3 FLAS in 3 out 4 5 set 2=2 3=655 4=20\n"
                 "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.7 4=0.3\n",
                 1e-2},
        JobKind {"DividerFractions",
                 "components 62 134\nmodel 2 2\nstream 1 T 600 P 50 flows 60 40\n"
                 "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.497\n",
                 1e-3},
        JobKind {"DividerOutletFlow",
                 "components 62 134\nmodel 2 2\nstream 1 T 600 P 50 flows 60 40\n"
                 "unit 1 DIVI in 1 out 2 3 set 2=1 3=30 4=0\n",
                 1e-3},
        // The time delay plug-in of the program folder, in a steady-state run: its outlet is
        // its inlet.
        JobKind {"PlugIn",
                 "components 62 134\nmodel 2 2\nstream 1 T 600 P 50 flows 60 40\n"
                 "unit 1 DLAY in 1 out 2\nunit 2 FLAS in 2 out 3 4 set 2=2 3=600 4=14.7\n",
                 1e-3},
        // Carbon dioxide over water at 25 C and 1 atm: dissolved, and as bicarbonate and
        // carbonate; the converted talk file carries the previous job's species list.
        JobKind {"Electrolyte",
                 "components 62 49\nmodel 3 3\nspecies 1005 1002 1003 1013 1014 1015\n"
                 "ele c.ele\nstream 1 T 536.67 P 14.696 flows 55.50837 1\n"
                 "unit 1 FLAS in 1 out 2 3 set 2=2 3=536.67 4=14.696\n",
                 1e-3, CarbonicEle},
        // Salt water with CO2: the converted job is its twin; the previous engine's own run
        // splits within 0.3 % (the feed's vapour fraction 0.00759 against 0.00758), but its
        // enthalpies (no electrolyte part under its rules) lie 3.2e8 Btu/h below the current
        // program's for this feed.
        JobKind {"Brine",
                 "components 62 49 1023\nmodel 3 3\nspecies 1005 1002 1003 1013 1014 1015 1021 "
                 "1022 1023\n"
                 "ele b.ele\nstream 1 T 536.67 P 14.696 flows 5550.837 50 700\n"
                 "unit 1 FLAS in 1 out 2 3 set 2=2 3=536.67 4=14.696\n",
                 3e-3, BrineEleText, false}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
