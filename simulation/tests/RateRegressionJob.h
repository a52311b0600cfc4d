// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor job of the rate regression tests: the first-order isomerisation A -> B
/// (cyclohexane to methylcyclopentane) written with tavjob, experiment tables computed from the
/// closed form n_A = n_A0 exp(-k t) with k = A exp(-E / (R T)), R = 1.987 Btu/(lbmol R), for
/// k(600 R) = 0.8 1/h and k(660 R) = 2.0 1/h, the settings record and the command driven through
/// its menu.
#pragma once

#include "compmgmt/ComponentLoad.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/thermo/KineticRxnTable.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "simulation/studies/RateRegression.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace rate_job {

constexpr double RateR = 1.987, RateT1 = 600.0, RateT2 = 660.0, RateK1 = 0.8, RateK2 = 2.0;

inline double trueE()
{
    return RateR * std::log(RateK2 / RateK1) / (1.0 / RateT1 - 1.0 / RateT2);
}
inline double trueA()
{
    return RateK1 * std::exp(trueE() / (RateR * RateT1));
}

inline short pickFirstUnit(short* ids, short max)
{
    if (max < 1)
        return 0;
    ids[0] = 1;
    return 1;
}

class RateRegressionJob : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetJobPaths();
        Set_Prog_Path((tav::programDirectory() + "/").c_str());
        ctalkmsg_startup();
        static int frame = 0;
        SetpVQXFrame(&frame);
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        jobs = home.makeDir("jobs");
        tav::headlessHost().clear();
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        pFcnSelUop = nullptr;
        if (open_)
            talk_shutdown();
        tav::resetJobPaths();
        SetpVQXFrame(nullptr);
        ctalkmsg_shutdown();
        tav::headlessFormRunner().clear();
    }
    /// The reactor with a reaction file whose A and E are `A` and `E`.
    void openReactor(const std::string& name, double A, double E, int reactions = 1)
    {
        char reaction[120];
        std::snprintf(reaction, sizeof reaction, "reaction 1 A %.6g E %.6g dH 0 nu 1=-1 2=1\n", A,
                      E);
        const std::string file =
            home.writeFile(name + ".txt", "job " + name + "\ncomponents 85 84\nmodel SRK SRK\n" +
                                              "unit 1 BREA out 2 set 2=2 4=4 6=50 20=" +
                                              std::to_string(reactions) + " 49=1\n" +
                                              "charge 1 T 600 P 100 flows 10 0\n" + reaction);
        ASSERT_TRUE(tav::test::tavjobWrote(tav::test::runWaited(
            {TAV_PROGRAM_DIR "/tavjob", file, jobs + "/" + name}, "/dev/null", home.path())));
        folder = jobs + "/" + name + "/";
        talk_infile((folder + name).c_str());
        talk_startup();
        dbase(0, -1);
        open_ = true;
    }
    /// An experiment table at temperature T with rate constant k: 10 lbmol of A at time 0,
    /// eleven rows over 2 h, in moles (basis 2).
    void writeExperiment(const std::string& name, double T, double k)
    {
        std::ofstream f(folder + name);
        f << "8  1000\n";
        for (int r = 0; r <= 10; ++r) {
            const double t = 0.2 * r, a = 10.0 * std::exp(-k * t);
            char line[160];
            std::snprintf(line, sizeof line, "1 %.6e %.6e %.6e %.6e 0 0 0\n", t, T, a, 10.0 - a);
            f << line;
        }
    }
    /// "$RATE.INP" with the pair A, E of reaction 1 starting at A0 and E0.
    void writeSettings(short solver, double A0, double E0)
    {
        RateSettings s = tav::rate::defaultSettings();
        s.params[0] = {1, 1, 0, float(A0), float(A0 * 1e-6), 1e12f};
        s.params[1] = {2, 1, 0, float(E0), 100.0f, 1e6f};
        std::strcpy(s.tables[0], "T600.RGS");
        std::strcpy(s.tables[1], "T660.RGS");
        s.basis[0] = s.basis[1] = 2;
        s.solver = solver;
        ASSERT_TRUE(tav::rate::writeSettings(s, (folder + "$RATE.INP").c_str()));
    }
    std::pair<double, double> reactionFileAE()
    {
        KineticRxnTable set;
        std::FILE* f = KVDIRfopen(1, "U", "r");
        if (!f)
            return {0.0, 0.0};
        (void)set.read(f);
        std::fclose(f);
        return {set.reaction(0).k[0], set.reaction(0).k[1]};
    }
    /// The reactor's reaction file as it stands.
    static std::string reactionFileBytes()
    {
        std::string bytes;
        if (std::FILE* f = KVDIRfopen(1, "U", "rb")) {
            char buffer[4096];
            std::size_t got = 0;
            while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                bytes.append(buffer, got);
            std::fclose(f);
        }
        return bytes;
    }
    static std::string bytesOf(const std::string& path)
    {
        std::ifstream f(path, std::ios::binary);
        std::stringstream b;
        b << f.rdbuf();
        return b.str();
    }
    /// Runs the command: the regression (menu item 6), the keep-or-restore form with `keep`,
    /// then Close.
    void runCommand(bool keep)
    {
        pFcnSelUop = pickFirstUnit;
        auto& forms = tav::headlessFormRunner();
        forms.queue({"@RA00", {}, 6});
        forms.queue({"REUPD", {{7001, keep ? "1" : "0"}}, 1});
        forms.queue({"@RA00", {}, 0});
        Regress_Rate();
    }
    tav::test::TempHome home;
    std::string jobs, folder;
    bool open_ = false;
};

inline std::string rateLog()
{
    std::string all;
    for (const std::string& l : tav::headlessHost().log())
        all += l + "\n";
    return all;
}

} // namespace rate_job
