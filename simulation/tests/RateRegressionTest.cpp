// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The kinetic rate regression on a batch reactor written with tavjob: the first-order
/// isomerisation A -> B (cyclohexane to methylcyclopentane) at 600 R and 660 R. The experiment
/// tables are computed here from the closed form n_A = n_A0 exp(-k t) with the Arrhenius law
/// k = A exp(-E / (R T)), R = 1.987 Btu/(lbmol R), for k(600 R) = 0.8 1/h and k(660 R) = 2.0 1/h:
/// E = R ln(2.5) / (1/600 - 1/660) = 12016.3 Btu/lbmol and A = 0.8 exp(E / (600 R)) = 19073.5 1/h.
/// The command is driven through its menu; the regressed A and E are read from the reaction file.
#include "simulation/studies/RateRegression.h"

#include "services/thermo/QuickSheet.h"
#include "simulation/tests/RateRegressionJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace rate_job;

// The tables reproduce the reactor: at the true A and E the objective is near 0 and at A ten
// times off it is not. Then from A ten times off and E 10 % off (the rate constants 3.6 and
// 4.9 times off), both solvers recover A and E within 1 %.
TEST_F(RateRegressionJob, BothSolversRecoverArrheniusParameters)
{
    const double A = trueA(), E = trueE();
    EXPECT_NEAR(E, 12016.3, 0.5);
    EXPECT_NEAR(A, 19073.5, 2.0);
    for (short solver : {short(1), short(0)}) {
        SCOPED_TRACE(solver == 1 ? "reduced gradient" : "run-time optimiser");
        const std::string name = solver == 1 ? "RATEG" : "RATEO";
        openReactor(name, 10.0 * A, 1.1 * E);
        ASSERT_FALSE(HasFatalFailure());
        writeExperiment("T600.RGS", RateT1, RateK1);
        writeExperiment("T660.RGS", RateT2, RateK2);
        writeSettings(solver, 10.0 * A, 1.1 * E);
        ASSERT_FALSE(HasFatalFailure());
        if (solver == 1) {
            tav::rate::RateProblem p;
            ASSERT_EQ(tav::rate::openProblem(1, p), 0);
            tav::rate::loadTables(p);
            tav::rate::referenceTemperatures(p);
            EXPECT_DOUBLE_EQ(p.Tmin, RateT1);
            EXPECT_DOUBLE_EQ(p.Tmax, RateT2);
            p.settings.params[0].value = float(A);
            p.settings.params[1].value = float(E);
            std::vector<double> x = tav::rate::startValues(p, 1.0);
            EXPECT_NEAR(x[0], std::log(RateK1), 1e-4);
            EXPECT_NEAR(x[1], std::log(RateK2), 1e-4);
            EXPECT_LT(tav::rate::rate_objective(p, x.data(), false, nullptr), 2e-3);
            x = tav::rate::startValues(p, 10.0);
            EXPECT_GT(tav::rate::rate_objective(p, x.data(), false, nullptr), 0.1);
            // The evaluations leave the reactor's run-time plot off (parameter 12), which the
            // command's input check would warn of; the job goes back to its plot.
            EBUFFER e {};
            ASSERT_EQ(Get_Unit_Rec(&e, 1), 0);
            e.params[11] = 0.0f;
            Put_Unit_Rec(&e, 1);
        }
        runCommand(true);
        const auto [Afit, Efit] = reactionFileAE();
        EXPECT_NEAR(Afit / A, 1.0, 0.01) << rateLog();
        EXPECT_NEAR(Efit / E, 1.0, 0.01) << rateLog();
        // Closing the menu writes the settings back whole.
        EXPECT_EQ(bytesOf(folder + "$RATE.INP").size(), sizeof(RateSettings));
        talk_shutdown();
        open_ = false;
    }
}
// Keep-or-restore acts on the reaction file: the form confirmed with its flag cleared puts back
// the file as it was before the regression, byte for byte; the settings record is written back.
TEST_F(RateRegressionJob, RestoreBringsBackTheReactionFile)
{
    openReactor("RATER", 10.0 * trueA(), 1.1 * trueE());
    ASSERT_FALSE(HasFatalFailure());
    writeExperiment("T600.RGS", RateT1, RateK1);
    writeExperiment("T660.RGS", RateT2, RateK2);
    writeSettings(1, 10.0 * trueA(), 1.1 * trueE());
    RateSettings s = tav::rate::readSettings((folder + "$RATE.INP").c_str());
    s.starts = 1;
    ASSERT_TRUE(tav::rate::writeSettings(s, (folder + "$RATE.INP").c_str()));
    const std::string before = reactionFileBytes();
    ASSERT_FALSE(before.empty());
    runCommand(false);
    EXPECT_EQ(reactionFileBytes(), before);
    EXPECT_EQ(bytesOf(folder + "$RATE_SV"), before) << "the copy taken before the regression";
    EXPECT_FALSE(tav::fileExists(folder + "GRGC.OUT")) << "the solver's report is removed";
    EXPECT_EQ(tav::rate::readSettings((folder + "$RATE.INP").c_str()).starts, 1);
}

// The start checks of the command, each ending it with its message: a unit that is not a batch
// reactor (2656), the dynamic clock past zero (2936), a reactor without reactions (2878), a
// reactor without a reaction file (668).
TEST_F(RateRegressionJob, StartChecksNameTheFault)
{
    openReactor("RATEC", trueA(), trueE());
    ASSERT_FALSE(HasFatalFailure());
    tav::rate::RateProblem p;
    EXPECT_EQ(tav::rate::openProblem(1, p), 0);
    EXPECT_EQ(p.components, (std::vector<int> {0, 1}));
    ASSERT_EQ(p.hasActivation.size(), 1u);
    EXPECT_TRUE(p.hasActivation[0]);
    EXPECT_EQ(tav::rate::openProblem(7, p), tav::rate::MsgNotBatchReactor) << "no such unit";
    // A dynamic clock past zero ends the command before anything is read or written (2936).
    pFcnSelUop = pickFirstUnit;
    system_time = 5.0f;
    Regress_Rate();
    system_time = 0.0f;
    EXPECT_NE(rateLog().find(tav::messageText(tav::rate::MsgClockRunning)), std::string::npos)
        << rateLog();
    EXPECT_FALSE(tav::fileExists(folder + "$RATE.INP"));
    EBUFFER rec {};
    ASSERT_EQ(Get_Unit_Rec(&rec, 1), 0);
    rec.params[19] = 0.0f;
    Put_Unit_Rec(&rec, 1);
    EXPECT_EQ(tav::rate::openProblem(1, p), tav::rate::MsgNoReactions);
    rec.params[19] = 1.0f;
    Put_Unit_Rec(&rec, 1);
    ASSERT_EQ(removeFileKVDIR(CDIR_NONE, 1, "U"), 0);
    EXPECT_EQ(tav::rate::openProblem(1, p), tav::rate::MsgNoReactionFile);
    // Through the command: the message is shown and nothing is written.
    pFcnSelUop = pickFirstUnit;
    Regress_Rate();
    EXPECT_NE(rateLog().find(tav::messageText(tav::rate::MsgNoReactionFile)), std::string::npos)
        << rateLog();
    EXPECT_FALSE(tav::fileExists(folder + "$RATE.INP"));
}

// A settings record one byte short is treated as missing; isothermal data with an activation
// energy to regress take a 50 R span above the one temperature.
TEST_F(RateRegressionJob, ShortRecordAndIsothermalData)
{
    openReactor("RATES", trueA(), trueE());
    ASSERT_FALSE(HasFatalFailure());
    {
        std::ofstream f(folder + "$RATE.INP", std::ios::binary);
        f << std::string(569, '\x07');
    }
    const RateSettings s = tav::rate::readSettings((folder + "$RATE.INP").c_str());
    EXPECT_EQ(s.iterations, 1000);
    EXPECT_FLOAT_EQ(s.tolerance1, 1e-7f);
    EXPECT_FLOAT_EQ(s.tolerance2, 1e-7f);
    EXPECT_EQ(s.starts, 5);
    EXPECT_EQ(s.params[0].kind, 0);
    writeExperiment("T600.RGS", RateT1, RateK1);
    writeSettings(1, trueA(), trueE());
    tav::rate::RateProblem p;
    ASSERT_EQ(tav::rate::openProblem(1, p), 0);
    std::memset(p.settings.tables[1], 0, 30);
    tav::rate::loadTables(p);
    tav::rate::referenceTemperatures(p);
    EXPECT_DOUBLE_EQ(p.Tmin, RateT1);
    EXPECT_DOUBLE_EQ(p.Tmax, RateT1 + 50.0);
}
// The settings form of the menu (item 1) fills the record at its offsets: a pair of A and E of
// reaction 1 with zero bounds, one table in moles and the reduced-gradient solver; the zero
// bounds take their defaults (a millionth of A and 3.6e26; 9e4 for E) and Close writes the
// record back whole.
TEST_F(RateRegressionJob, SettingsFormFillsTheRecord)
{
    openReactor("RATEF", trueA(), trueE());
    ASSERT_FALSE(HasFatalFailure());
    pFcnSelUop = pickFirstUnit;
    auto& forms = tav::headlessFormRunner();
    forms.queue({"@RA00", {}, 1});
    forms.queue({"RATEP",
                 {{7001, "1"},
                  {7002, "1"},
                  {6004, "20000"},
                  {7007, "2"},
                  {7008, "1"},
                  {6010, "12000"},
                  {8121, "T600.RGS"},
                  {7126, "2"},
                  {7142, "1"},
                  {7145, "3"}},
                 1});
    forms.queue({"@RA00", {}, 0});
    Regress_Rate();
    const RateSettings s = tav::rate::readSettings((folder + "$RATE.INP").c_str());
    EXPECT_EQ(s.params[0].kind, 1);
    EXPECT_EQ(s.params[0].reaction, 1);
    EXPECT_FLOAT_EQ(s.params[0].value, 20000.0f);
    EXPECT_FLOAT_EQ(s.params[0].lower, 20000.0f * 1e-6f);
    EXPECT_FLOAT_EQ(s.params[0].upper, 3.6e26f);
    EXPECT_EQ(s.params[1].kind, 2);
    EXPECT_FLOAT_EQ(s.params[1].value, 12000.0f);
    EXPECT_FLOAT_EQ(s.params[1].upper, 9e4f);
    EXPECT_GT(s.params[1].lower, 0.0f);
    EXPECT_STREQ(s.tables[0], "T600.RGS");
    EXPECT_EQ(s.basis[0], 2);
    EXPECT_EQ(s.solver, 1);
    EXPECT_EQ(s.starts, 3);
    EXPECT_EQ(s.iterations, 1000) << "the defaults stay";
    EXPECT_GT(s.k_min, 0.0f);
    EXPECT_GT(s.k_max, s.k_min);
}
// Edit tables (menu item 4): each named table is shown in a quick sheet of nc + 6 columns over
// the sheet definition "$RCOMP.GRD" of its basis, and what is typed is written back; the lower
// rate-constant bound is lowered to 1e-20.
TEST_F(RateRegressionJob, TablesAreEditedInQuickSheets)
{
    openReactor("RATET", trueA(), trueE());
    ASSERT_FALSE(HasFatalFailure());
    writeExperiment("T600.RGS", RateT1, RateK1);
    writeSettings(1, trueA(), trueE());
    RateSettings s = tav::rate::readSettings((folder + "$RATE.INP").c_str());
    std::memset(s.tables[1], 0, 30);
    s.k_min = 1e-10f;
    ASSERT_TRUE(tav::rate::writeSettings(s, (folder + "$RATE.INP").c_str()));
    int sheets = 0;
    tav::setQuickSheetEditor([&sheets](tav::QuickSheet& q) {
        ++sheets;
        EXPECT_EQ(q.cols, 8);
        EXPECT_FLOAT_EQ(q.at(1, 3), float(10.0 * std::exp(-0.16))) << "the table as it stands";
        q.at(11, 0) = 1.0f;
        q.at(11, 1) = 2.5f;
        q.at(11, 2) = 600.0f;
        q.at(11, 3) = float(10.0 * std::exp(-2.0));
        return true;
    });
    pFcnSelUop = pickFirstUnit;
    auto& forms = tav::headlessFormRunner();
    forms.queue({"@RA00", {}, 4});
    forms.queue({"@RA00", {}, 0});
    Regress_Rate();
    tav::setQuickSheetEditor({});
    EXPECT_EQ(sheets, 1);
    std::ifstream grd(folder + "$RCOMP.GRD");
    std::stringstream text;
    text << grd.rdbuf();
    EXPECT_NE(text.str().find("COL  8\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("   WTMOLE\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("ROW  300\n"), std::string::npos) << text.str();
    tav::rate::ExperimentTable t;
    ASSERT_TRUE(tav::rate::readTable(folder + "T600.RGS", t));
    ASSERT_EQ(t.rows.size(), 12u);
    EXPECT_DOUBLE_EQ(t.rows[11][1], 2.5);
    EXPECT_NEAR(t.rows[11][3], 10.0 * std::exp(-2.0), 1e-5);
    EXPECT_FLOAT_EQ(tav::rate::readSettings((folder + "$RATE.INP").c_str()).k_min, 1e-20f);
}
// Import a text data file (menu item 2, form "IMPORTR"): lines 2 to 500 of a 500-line file with
// the columns time, temperature, A, B; only lines up to 300 are written (299 rows), the table is
// named in slot 2 with its basis, and "$RIM" keeps the settings. Time in hours and temperature in
// R (options 0) pass unchanged.
TEST_F(RateRegressionJob, TextImportWritesATable)
{
    openReactor("RATEI", trueA(), trueE());
    ASSERT_FALSE(HasFatalFailure());
    {
        std::ofstream f(folder + "DATA.TXT");
        f << "time T A B\n";
        for (int r = 1; r < 500; ++r)
            f << 0.01 * r << " 600 " << 10.0 * std::exp(-0.008 * r) << " "
              << 10.0 - 10.0 * std::exp(-0.008 * r) << "\n";
    }
    pFcnSelUop = pickFirstUnit;
    auto& forms = tav::headlessFormRunner();
    forms.queue({"@RA00", {}, 2});
    forms.queue({"IMPORTR",
                 {{8001, "DATA.TXT"},
                  {8002, "IMPORT.RGS"},
                  {7003, "2"},
                  {7004, "500"},
                  {7005, "1"},
                  {7006, "2"},
                  {7013, "2"},
                  {7014, "3"},
                  {7015, "2"}},
                 1});
    forms.queue({"@RA00", {}, 0});
    Regress_Rate();
    tav::rate::ExperimentTable t;
    ASSERT_TRUE(tav::rate::readTable(folder + "IMPORT.RGS", t)) << rateLog();
    EXPECT_EQ(t.columns, 8);
    ASSERT_EQ(t.rows.size(), 299u);
    EXPECT_DOUBLE_EQ(t.rows[0][0], 1.0);
    EXPECT_NEAR(t.rows[0][1], 0.01, 1e-9);
    EXPECT_NEAR(t.rows[0][2], 600.0, 1e-3);
    EXPECT_NEAR(t.rows[0][3], 10.0 * std::exp(-0.008), 1e-5);
    EXPECT_NEAR(t.rows[298][1], 2.99, 1e-6);
    const RateSettings s = tav::rate::readSettings((folder + "$RATE.INP").c_str());
    EXPECT_STREQ(s.tables[1], "IMPORT.RGS");
    EXPECT_EQ(s.basis[1], 2);
    EXPECT_EQ(bytesOf(folder + "$RIM").size(), sizeof(TextImport));
}
} // namespace
