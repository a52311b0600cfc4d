// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A column job of the tests: written by tavjob from a description into a private job folder,
/// opened as the program opens a job and run through the run control.
#pragma once

#include "compmgmt/ComponentLoad.h"
#include "engine/EngineMessages.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace tav::test {

/// One stage of a column's stored tray profile "P": temperature, pressure, and the vapour and
/// liquid component flows the stage passes on.
struct TrayRecord
{
    double T = 0, P = 0;
    std::vector<double> v, l;
};

/// The sum of a stage's component flows.
inline double flowTotal(const std::vector<double>& z)
{
    double s = 0;
    for (double x : z)
        s += x;
    return s;
}

/// The mole fractions of component flows (200 entries, as the engine's models take them).
inline std::vector<float> moleFractions(const std::vector<double>& z)
{
    const double s = flowTotal(z);
    std::vector<float> f(200, 0.0f);
    for (std::size_t i = 0; i < z.size(); ++i)
        f[i] = s > 0.0 ? float(z[i] / s) : 0.0f;
    return f;
}

/// What the dead-time ring of a tray (its file `path`) holds of component i [lbmol] after steps
/// of 1 min: its two slots of T, hv, hl and the vapour and liquid rates of `components`
/// components, the liquid's share passed on.
inline double trayRingLiquid(const std::string& path, int components, int i)
{
    const double dt = 1.0 / 60.0, share = 99999.0 / 100000.0;
    const int nc = components;
    std::vector<float> rec(std::size_t(2 * (2 * nc + 3)), 0.0f);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    EXPECT_NE(f, nullptr) << path;
    if (!f)
        return 0.0;
    EXPECT_EQ(std::fread(rec.data(), sizeof(float), rec.size(), f), rec.size());
    std::fclose(f);
    double sum = 0;
    for (int slot = 0; slot < 2; ++slot)
        sum += rec[std::size_t(slot * (2 * nc + 3) + 3 + nc + i)];
    return sum * dt * share;
}

/// The tray profile file of the unit in the open job, one record a stage (T, P, 1, then nc
/// vapour and nc liquid flows); empty when there is none.
inline std::vector<TrayRecord> trayProfile(short unit, int components)
{
    std::vector<TrayRecord> out;
    std::FILE* f = KVDIRfopen(unit, "P", "rb");
    if (!f)
        return out;
    std::vector<float> rec(static_cast<std::size_t>(3 + 2 * components));
    while (std::fread(rec.data(), sizeof(float), rec.size(), f) == rec.size()) {
        TrayRecord s;
        s.T = rec[0];
        s.P = rec[1];
        s.v.assign(rec.begin() + 3, rec.begin() + 3 + components);
        s.l.assign(rec.begin() + 3 + components, rec.end());
        out.push_back(s);
    }
    std::fclose(f);
    return out;
}

class ColumnJobRun : public testing::Test
{
protected:
    /// The job's name (also its folder under the home's "jobs") and the environment variable
    /// that, when set, prints the run's messages.
    ColumnJobRun(std::string name, const char* logVariable)
        : m_name(std::move(name))
        , m_logVariable(logVariable)
    {}
    void SetUp() override
    {
        tav::resetJobPaths();
        Set_Prog_Path((tav::programDirectory() + "/").c_str());
        ctalkmsg_startup();
        std_default_settings.ClearSettings();
        ASSERT_TRUE(std_default_settings.LoadSettings(tav::programDirectory() +
                                                      "/miscstandardsettings.xml"));
        static int frame = 0;
        SetpVQXFrame(&frame);
    }
    void TearDown() override
    {
        if (m_open)
            talk_shutdown();
        tav::resetJobPaths();
        SetpVQXFrame(nullptr);
        std_default_settings.ClearSettings();
        ctalkmsg_shutdown();
    }
    /// Writes the job with tavjob and opens it; job data files given by name and text (such as a
    /// polynomial K-value file) go into the job folder first.
    void open(const std::string& description,
              const std::vector<std::pair<std::string, std::string>>& jobFiles = {})
    {
        // The job opened before is closed first, before the folder is written again.
        if (m_open)
            talk_shutdown();
        m_open = false;
        const std::string folder = m_home.makeDir("jobs") + "/" + m_name;
        tav::createDirectory(folder);
        for (const auto& [name, text] : jobFiles)
            m_home.writeFile("jobs/" + m_name + "/" + name, text);
        const std::string file =
            m_home.writeFile(m_name + ".txt", "job " + m_name + "\n" + description);
        // The column is set up further in place: a job its run would refuse yet is written too.
        ASSERT_TRUE(tav::test::tavjobWrote(
            tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, folder}, "/dev/null")))
            << description;
        talk_infile((folder + "/" + m_name).c_str());
        talk_startup();
        dbase(0, -1);
        m_open = true;
    }
    void run() const
    {
        tav::headlessHost().clear();
        short none[1] = {0};
        Run_Simulation(none, 0, 0);
        if (std::getenv(m_logVariable))
            for (const std::string& line : tav::headlessHost().log())
                std::printf("%s\n", line.c_str());
    }
    /// Runs the job written by open() as a user's run does, "VQ5 <job> /R" in a process of its
    /// own, then opens it again to read its results; the exit status, the output in `m_output`.
    int runVq5()
    {
        if (m_open)
            talk_shutdown();
        m_open = false;
        m_home.makeDir("windows");
        m_home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string job = m_home.path() + "/jobs/" + m_name + "/" + m_name;
        const std::string out = m_home.path() + "/vq5.log";
        const int raw =
            tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", job}, out, m_home.path());
        m_output.clear();
        tav::readFile(out, m_output);
        if (std::getenv(m_logVariable))
            std::printf("%s\n", m_output.c_str());
        talk_infile(job.c_str());
        talk_startup();
        dbase(0, -1);
        m_open = true;
        return raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -2;
    }
    static SBUFFER stream(short id)
    {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        return s;
    }
    static double param(short id, int n)
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        return e.params[n - 1];
    }
    /// The unit's status after its last calculation.
    static double status(short id)
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        return e.run_error;
    }
    /// Writes a text file of the unit under the kind through the job's file list.
    static void writeUnitFile(short id, const char* kind, const std::string& text)
    {
        std::FILE* f = KVDIRfopen(id, kind, "w");
        ASSERT_NE(f, nullptr) << kind;
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }

    tav::test::TempHome m_home;
    bool m_open = false;
    std::string m_output; ///< what the last runVq5() printed

private:
    std::string m_name;
    const char* m_logVariable;
};

} // namespace tav::test
