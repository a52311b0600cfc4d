// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A previous job run as a user runs it: the description written as a previous job, started by
/// the job system and the engine, run by the run command inside its bracket; its streams and
/// units read back, and the same description written by tavjob and run by the program ("VQ5 /R")
/// as its twin. The engine's run tests share it.
#pragma once

#include "basekit/DocHelpers.h"
#include "basekit/NkRptDoc.h"
#include "basekit/RunFlags.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/legacycalc/ExitTavrino.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunCommands.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/sequencer/Sequencer.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "services/network/PassFlags.h"
#include "testing/job/RunWaited.h"
#include "unitops/llvflash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace vq4::test {

// Feed of methane, propane and n-butane (60, 25, 15 lbmol/h) at 560 R and 400 psia; a mixer at
// 300 psia with the recycle, a valve taking 50 psia, a drum at 460 R and 200 psia, its liquid
// split half to the product and half back to the mixer. SRK for K-values and enthalpies.
inline const char* const RecycleDrumJob =
    "job JOB1\n"
    "components 2 4 6\n"
    "model 3 3\n"
    "convergence method direct tolerance 0.000001 passes 200\n"
    "stream 1 T 560 P 400 flows 60 25 15\n"
    "unit 1 MIXE in 1 7 out 2 set 2=300\n"
    "unit 2 VALV in 2 out 3 set 5=50\n"
    "unit 3 FLAS in 3 out 4 5 set 2=2 3=460 4=200\n"
    "unit 4 DIVI in 5 out 6 7 set 2=0 3=0.5 4=0.5\n";

/// The stream records of a stream file, by id.
inline std::map<short, SBUFFER> streamFile(const std::string& path)
{
    std::string bytes;
    std::map<short, SBUFFER> records;
    if (!tav::readFile(path, bytes))
        return records;
    for (std::size_t at = 0; at + sizeof(SBUFFER) <= bytes.size(); at += sizeof(SBUFFER)) {
        SBUFFER r;
        std::memcpy(&r, bytes.data() + at, sizeof r);
        if (r.id != 0)
            records[r.id] = r;
    }
    return records;
}

/// The lines of the newest report document of the job folder (the working folder): the report
/// of the command that ran last.
inline std::vector<std::string> newestReportLines()
{
    std::filesystem::path newest;
    std::filesystem::file_time_type when {};
    for (const auto& e : std::filesystem::directory_iterator(tav::currentDirectory()))
        if (e.path().extension() == ".doc" && (newest.empty() || e.last_write_time() >= when)) {
            newest = e.path();
            when = e.last_write_time();
        }
    std::ifstream in(newest);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

class PreviousRunFixture : public PreviousFlowsheet
{
protected:
    PreviousRunFixture()
    {
        // The engine's entries the programs install at start-up.
        vq4::InstallRellEntries();
        // The installation's data files the engine reads from its system folder: the message
        // file, the pipe schedule and fittings tables and the heat-capacity file.
        for (const char* name : {"DOROV.MSG", "PSCH.TBL", "$FIT", "CPCM.DAT"})
            EXPECT_TRUE(tav::copyFile(std::string(TAV_PROGRAM_DIR "/") + name,
                                      m_system + "/" + name, false))
                << name;
        vq4::caseSteps() = {};
    }
    ~PreviousRunFixture() override
    {
        vq4::RellShutdown();
        vq4::SystemShutdown();
        vq4::caseSteps() = {};
        vq4::Clear_Unit_Rec_Cache();
    }

    /// Writes the previous job of the description; the units' parameters are written again
    /// through the engine's own record write, parameter k in the record's parameter k.
    void writeJob(const std::string& text)
    {
        m_description = m_home.path() + "/job.txt";
        std::ofstream(m_description) << text;
        const tav::jobtool::JobDescription job = tav::jobtool::readDescription(m_description);
        tav::test::writePreviousJob(job);
        m_feeds.clear();
        for (const auto& f : job.feeds)
            m_feeds.push_back(f.id);
        for (const auto& u : job.units) {
            vq4::Clear_Unit_Rec_Cache();
            vq4::UNIT_REC r;
            ASSERT_EQ(vq4::Get_Unit_Rec(&r, u.id), 0) << u.id;
            std::fill(std::begin(r.params) + 1, std::end(r.params), 0.0f);
            for (const auto& p : u.parameters)
                r.params[p.first - 1] = float(p.second);
            vq4::Put_Unit_Rec(&r, u.id);
        }
        vq4::StoreLoadedFSheet();
        vq4::Clear_Unit_Rec_Cache();
    }

    /// The user's run: job system and engine start-up, the run command inside its bracket.
    int run()
    {
        start();
        return runAll();
    }
    void start()
    {
        vq4::SystemStartup(0);
        vq4::RellStartup();
        vq4::runSettings().checkOff = m_dataCheck ? 0 : 1;
        // The description's SRK, chosen as a user chooses it in the case's options: the job
        // writer leaves the case's model words at 0.
        vq4::SetModeK(3);
        vq4::SetModeH(3);
        vq4::ReloadRellCOMPDB();
        flashFeeds();
    }
    /// The feed units' part of a run, whose plug-in is not here: each feed flashed at its
    /// temperature and pressure by the engine's flash.
    void flashFeeds()
    {
        for (short id : m_feeds) {
            vq4::STREAM_REC s = stream(id);
            std::vector<float> vap(200), liq(200), k(200), species(200);
            float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vf = 0, dh = 0;
            ASSERT_EQ(vq4::TPFlash(s.comp_flow, 10.0, s.temperature, s.pressure, vap.data(),
                                   liq.data(), &vflow, &lflow, &hv, &hl, &htot, &vf, k.data(), &dh,
                                   species.data()),
                      0u);
            s.total_flow = vflow + lflow;
            s.enthalpy = htot;
            s.vapor_fraction = vf;
            s.flashed = 1;
            vq4::Put_Stream_Rec(&s, id);
        }
    }
    int runAll()
    {
        vq4::PrepareRellForRun();
        const int result = vq4::RellRunAllUnitOps();
        vq4::CleanupRellAfterRun();
        return result;
    }

    /// Draws the unit with the model of another type.
    static void model(short id, const std::string& name)
    {
        vq4::NkUnitOp* u = vq4::FindUnitOpByUserID(unsigned(id));
        ASSERT_NE(u, nullptr);
        auto* icon = dynamic_cast<vq4::NkUnitOpAssembly*>(u->GetAssembly());
        ASSERT_NE(icon, nullptr);
        icon->SetModelName(name);
        vq4::Clear_Unit_Rec_Cache();
    }

    /// Whether a line of the run's messages holds the text.
    bool logged(const std::string& text) const { return shown(text); }

    /// Whether a line of a report shown by the runs (the run report, where the unit routines
    /// print their numbered messages) holds the text.
    static bool reported(const std::string& text)
    {
        NkRptDoc* doc = FindNkRptDoc("");
        if (!doc || !doc->GetRptArray())
            return false;
        for (const std::string& line : *doc->GetRptArray())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    SBUFFER stream(short id)
    {
        vq4::STREAM_REC s;
        EXPECT_EQ(vq4::Get_Stream_Rec(&s, id), 0) << id;
        return s;
    }

    vq4::UNIT_REC unit(short id)
    {
        vq4::Clear_Unit_Rec_Cache();
        vq4::UNIT_REC u;
        EXPECT_EQ(vq4::Get_Unit_Rec(&u, id), 0) << id;
        return u;
    }

    /// The description written by tavjob and run by the program, whose exit status is expected
    /// (1: the run failed, a unit in error); its stream records.
    std::map<short, SBUFFER> runTwin(int expectedExit = 0)
    {
        const std::string twin = m_home.path() + "/twin";
        EXPECT_EQ(tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", m_description, twin},
                                       "/dev/null", m_home.path()),
                  0);
        const std::string log = m_home.path() + "/twin.log";
        const int status = tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", twin + "/JOB1.vqx"},
                                                log, m_home.path());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == expectedExit);
        return streamFile(twin + "/JOB1.STR");
    }

    /// Runs without the data check of the input (the user's setting that turns it off), for the
    /// tests of what a calculation does with input that the check refuses.
    void withoutDataCheck() { m_dataCheck = false; }

    std::string m_description;
    std::vector<short> m_feeds;
    bool m_dataCheck = true;
};

} // namespace vq4::test
