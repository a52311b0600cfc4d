// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Column diagnosis of the deethaniser example (a simultaneous-correction column) run as a
/// user's batch run ("VQ5 /R"): once converged, once with a bottoms rate above its feed that
/// makes it fail. The converged column is not diagnosed; the failed one is; its input and profile
/// are then changed one finding at a time: missing estimates, a top target of a kind the
/// column does not accept, a stage without vapour, a chemistry-model value; without a profile,
/// and for a unit that is no column, the diagnosis says so.
#include "services/internals/ColumnDiagnosis.h"

#include "engine/CompData.h"
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "services/tests/ReportTestSupport.h"
#include "services/tests/RunJobSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace column_diagnosis_test {

constexpr short Column = 1;

struct Diagnosis
{
    std::string text;
    std::vector<short> findings = std::vector<short>(20, 0);
};

Diagnosis diagnose(short id)
{
    Diagnosis d;
    for (const std::string& l :
         tav::test::reportLines([&] { ColmDiagnosis(id, 0, d.findings.data()); }))
        d.text += l + "\n";
    return d;
}

EBUFFER columnRecord()
{
    EBUFFER e {};
    Get_Unit_Rec(&e, Column);
    return e;
}

std::string profileOf()
{
    const int fd = KVDIRopen(Column, "P", O_RDONLY, 0);
    std::string bytes;
    char buffer[4096];
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, std::size_t(n));
    if (fd >= 0)
        ::close(fd);
    return bytes;
}

void writeProfileOf(const std::string& bytes)
{
    (void)removeFileKVDIR(CDIR_NONE, Column, "P");
    if (bytes.empty())
        return;
    const int fd = KVDIRopen(Column, "P", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    ::close(fd);
}

std::string failingDeethaniser(tav::test::TempHome& home)
{
    std::ifstream in(TAV_SOURCE_DIR "/examples/deethaniser-sieve-trays.txt");
    std::ostringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    // 99.99 lbmol/h of bottoms from a feed of 100 (one above the feed is refused before any
    // profile exists to diagnose), within 50 iterations, which its profile from no other
    // estimate than a reflux of 500 lbmol/h does not reach on either of its starts (with 200
    // the third start converges in 40).
    text.replace(text.find("14=70"), 5, "14=99.99 40=50 27=500");
    home.writeFile("failing.txt", text);
    return home.path() + "/failing.txt";
}

TEST(ColumnDiagnosis, ConvergedColumnIsNotDiagnosedAndAFailedOneIs)
{
    tav::test::RunJobSession session;
    ASSERT_TRUE(session.run(TAV_SOURCE_DIR "/examples/deethaniser-sieve-trays.txt", "DEETHANISER"));
    ASSERT_EQ(columnRecord().run_error, 0) << session.report;
    Diagnosis d = diagnose(Column);
    EXPECT_NE(d.text.find("Unit 1: the column did not fail"), std::string::npos) << d.text;
    EXPECT_EQ(d.text.find("Findings"), std::string::npos) << d.text;

    // The same column marked failed, with its four initial estimates given (option and mode 0
    // have the column take them): its input and profile hold nothing to find.
    const EBUFFER saved = columnRecord();
    EBUFFER e = saved;
    e.run_error = -1;
    e.params[25] = 30.0f;  // distillate
    e.params[26] = 75.0f;  // reflux
    e.params[27] = 500.0f; // top temperature
    e.params[28] = 600.0f; // bottom temperature
    Put_Unit_Rec(&e, Column);
    d = diagnose(Column);
    EXPECT_NE(d.text.find("COLUMN DIAGNOSIS"), std::string::npos) << d.text;
    EXPECT_NE(d.text.find("SCDS DEETHANISER (1)"), std::string::npos) << d.text;
    EXPECT_NE(d.text.find("finds no cause"), std::string::npos) << d.text;
    EXPECT_EQ(d.findings[19], 1);

    // One change at a time; the verdict that names it.
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, float>> params;
        int finding, value;
        const char* printed;
    };
    const Case cases[] = {
        // Estimate option 0 and mode 0 with no distillate estimate: the estimate's warning and
        // the estimates verdict.
        {"no distillate estimate", {{26, 0}}, 0, 1, "no distillate estimate; half the feed"},
        {"", {{26, 0}}, 0, 1, "Give the missing initial estimates"},
        // Without a top target a missing reflux estimate is no finding.
        {"no reflux estimate", {{27, 0}}, 0, 1, "no reflux estimate"},
        {"nor top target", {{27, 0}, {10, 0}}, 19, 1, "finds no cause"},
        // Estimate option 5: the column makes its own.
        {"own estimates", {{26, 0}, {40, 5}}, 19, 1, "finds no cause"},
        // Top kind 2 is not among the simultaneous-correction column's (0 1 4 8 10 14 15 16).
        {"top kind 2", {{10, 2}}, 1, 1, "top product target"},
        {"bottom kind 2", {{13, 2}}, 1, 2, "bottom product target"},
        {"both kinds", {{10, 3}, {13, 3}}, 1, 3, "bottom product target"},
        // The check is off with parameter 198.
        {"check off", {{10, 2}, {198, 1}}, 19, 1, "finds no cause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EBUFFER changed = e;
        for (const auto& [k, v] : c.params)
            changed.params[k - 1] = v;
        Put_Unit_Rec(&changed, Column);
        d = diagnose(Column);
        EXPECT_EQ(d.findings[std::size_t(c.finding)], c.value) << d.text;
        EXPECT_NE(d.text.find(c.printed), std::string::npos) << d.text;
    }
    Put_Unit_Rec(&e, Column);

    // Stage 4's vapour brought down to 0.0005 of the feed (100 lbmol/h): a stage without vapour.
    const std::string profile = profileOf();
    const std::size_t record = std::size_t(2 * nc + 3) * 4;
    ASSERT_EQ(profile.size(), record * 10);
    std::string dry = profile;
    for (int i = 0; i < nc; ++i) {
        const float v = i == 0 ? 0.05f : 0.0f;
        std::memcpy(&dry[3 * record + std::size_t(3 + i) * 4], &v, 4);
    }
    writeProfileOf(dry);
    d = diagnose(Column);
    EXPECT_EQ(d.findings[2], 1) << d.text;
    EXPECT_NE(d.text.find("Some stages have no vapour"), std::string::npos) << d.text;
    writeProfileOf(profile);

    // With a chemistry model, parameter 53 of 0 counts as 1, above 0.95.
    const short chemistry = ichem;
    ichem = 1;
    d = diagnose(Column);
    ichem = chemistry;
    EXPECT_EQ(d.findings[3], 1) << d.text;
    EXPECT_NE(d.text.find("should not be above 0.95"), std::string::npos) << d.text;

    // Without its profile, and for a unit that is none.
    writeProfileOf("");
    d = diagnose(Column);
    EXPECT_NE(d.text.find("The column profile file 1 cannot be opened"), std::string::npos)
        << d.text;
    writeProfileOf(profile);
    d = diagnose(9);
    EXPECT_NE(d.text.find("not available"), std::string::npos) << d.text;
    Put_Unit_Rec(const_cast<EBUFFER*>(&saved), Column);
}

TEST(ColumnDiagnosis, ColumnThatFailedInItsRun)
{
    tav::test::RunJobSession session;
    ASSERT_TRUE(session.run(failingDeethaniser(session.home), "DEETHANISER", {}, 1));
    ASSERT_LT(columnRecord().run_error, 0) << session.report;
    const Diagnosis d = diagnose(Column);
    EXPECT_NE(d.text.find("SCDS DEETHANISER (1)"), std::string::npos) << d.text;
    // The example gives no initial estimates: each is named, and so is the verdict.
    EXPECT_EQ(d.findings[0], 1);
    EXPECT_NE(d.text.find("SCDS 1: no distillate estimate"), std::string::npos) << d.text;
    EXPECT_NE(d.text.find("SCDS 1: no bottom temperature estimate"), std::string::npos) << d.text;
    EXPECT_NE(d.text.find("Give the missing initial estimates"), std::string::npos) << d.text;
}

} // namespace column_diagnosis_test
