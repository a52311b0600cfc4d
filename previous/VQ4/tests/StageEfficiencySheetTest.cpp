// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A tower's stage efficiencies edited as a user edits them in the importer program
/// (offscreen, by its script): the run view opened (43289), UnitOps > Select UnitOp<s> (43153)
/// with the tower picked, its form confirmed; the tower's efficiency option asks for the
/// efficiencies, which the quick sheet of the program folder's definition file shows (its
/// title, its captions, the stored efficiencies in its formats), and the cells typed in are the
/// unit's efficiency file after OK.
#include "platform/Files.h"
#include "previous/VQ4/tests/ImporterRun.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The deethaniser: 100 lbmol/h of methane, ethane, propane and n-butane on stage 5 of 10;
/// parameter 108 is the tower's efficiency option (1: the stages' overall efficiencies).
const char* const EfficiencyTower =
    "job JOB1\ncomponents 2 3 4 6\nmodel 3 3\n"
    "stream 1 T 560 P 410 flows 5 25 40 30\n"
    "unit 1 TOWR in 1 out 2 3 label DEETHANISER set 2=10 3=5 12=400 15=1 16=1 17=2.5 21=4 "
    "22=70 108=1\n";

class StageEfficiencySheet : public vq4::test::PreviousRunFixture
{
protected:
    StageEfficiencySheet()
    {
        // The definition file as the installation lays it into the program (system) folder.
        EXPECT_TRUE(tav::copyFile(TAV_PROGRAM_DIR "/OEFF.SF", m_system + "/OEFF.SF", false));
        writeJob(EfficiencyTower);
        start();
    }

    /// The unit's efficiency file (kept in the job's case directory).
    static std::string efficiencies()
    {
        std::string text;
        if (std::FILE* f = vq4::KVDIRfopen(1, "OEFF", "r")) {
            for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f))
                text += char(c);
            std::fclose(f);
        }
        return text;
    }

    /// The program run by its script on the job (closed for the run, opened again after); its
    /// exit status, its output in out.
    int runImporter(const std::string& script, std::string& out)
    {
        vq4::StoreLoadedFSheet();
        FlushSysINIValues();
        vq4::RellShutdown();
        vq4::SystemShutdown();
        const int status =
            vq4::test::runImporter(m_home.path(), m_home.writeFile("script.txt", script),
                                   "/W:" + m_work + " /J:JOB1 /C:JOB1", out);
        start();
        return status;
    }
};

/// The "sheet:" lines of the program's output.
std::vector<std::string> sheetLines(const std::string& out)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("sheet: ", 0) == 0 || line == "sheet:")
            lines.push_back(line);
    return lines;
}

} // namespace

// The tower's stored efficiencies: 0.75 on stage 3 and 0.6 on stage 8. The sheet shows them
// under its title and captions, a stage as "%5d" and an efficiency as "%8.4f" (without its
// leading blanks, as real values show), the empty rows
// with empty cells (a zero shows as nothing), the rows by number (the file names no rows).
// Stage 5 at 0.8 typed into the third row: after OK the file holds the three stages in the
// rows' order, each as "stage efficiency".
TEST_F(StageEfficiencySheet, UnitOpsSelectShowsTheTowersEfficienciesAndKeepsThoseTyped)
{
    if (std::FILE* f = vq4::KVDIRfopen(1, "OEFF", "w")) {
        std::fputs("3 7.500000e-01\n8 6.000000e-01\n", f);
        std::fclose(f);
    }
    std::string out;
    const std::string script = "command 43289\ncommand 43153\ndialog Select UnitOp<s>\n"
                               "set 1483 1\nclick 998\n"
                               "dialog RIGOROUS INSIDE-OUT DISTILLATION (TOWR)   1\nclick 998\n"
                               "dialog Stage Efficiencies\nshow\ncell 2 0 5\ncell 2 1 0.8\n"
                               "click OK\n"
                               // The tower's input check warns of the estimates it lacks.
                               "answer Yes\n";
    ASSERT_EQ(runImporter(script, out), 0) << out;
    EXPECT_EQ(out.find("SYSTEM ERROR"), std::string::npos) << out;
    const std::vector<std::string> lines = sheetLines(out);
    ASSERT_GE(lines.size(), 5u) << out;
    EXPECT_EQ(lines[0], "sheet: Stage Efficiencies");
    EXPECT_EQ(lines[1], "sheet: | Stage | Efficiency");
    EXPECT_EQ(lines[2], "sheet: 1 |     3 | 0.7500");
    EXPECT_EQ(lines[3], "sheet: 2 |     8 | 0.6000");
    EXPECT_EQ(lines[4], "sheet: 3 |  | ");
    EXPECT_EQ(efficiencies(), "3 7.500000e-01\n8 6.000000e-01\n5 8.000000e-01\n") << out;
}
