// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The fixture of the assay job tests: a job written by tavjob with the assay statements of a
/// test, opened and characterised headless as the assay command does it, then run by the
/// program from the command line.
#pragma once

#include "assays/AssayBase.h"
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compdb/ppx/ppxfiles.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/RecordSet.h"
#include "services/assay/AssayInput.h"
#include "services/assay/Characterization.h"
#include "services/assay/CrudeImport.h"
#include "services/jobfiles/ReportSettings.h"
#include "simulation/runcontrol/JobStartup.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace tav::test {

/// A job of water, methane, ethane, propane, isobutane and n-butane with a feed (stream 1)
/// heated into stream 2, written by tavjob and opened here as the program opens it.
class AssayJob : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetJobPaths();
        Set_Prog_Path((tav::programDirectory() + "/").c_str());
        ctalkmsg_startup();
        std_default_settings.ClearSettings();
        ASSERT_TRUE(std_default_settings.LoadSettings(tav::programDirectory() +
                                                      "/miscstandardsettings.xml"))
            << std_default_settings.lastError();
        static int frame = 0;
        SetpVQXFrame(&frame);
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        folder = home.makeDir("jobs") + "/CRUDE";
        env = "TAVRINO_HOME=\"" + home.path() + "\" ";
        writeJob("");
    }
    /// Writes the job with tavjob, with the further statements given; without water the
    /// components are methane to n-butane alone.
    void writeJob(const std::string& statements, bool water = true)
    {
        const std::string file =
            home.writeFile("crude.txt", std::string("job CRUDE\n") +
                                            (water ? "components 62 2 3 4 5 6\nmodel 3 3\n"
                                                     "stream 1 T 560 P 100 flows 10 1 1 1 1 1\n"
                                                   : "components 2 3 4 5 6\nmodel 3 3\n"
                                                     "stream 1 T 560 P 100 flows 1 1 1 1 1\n") +
                                            "unit 1 HTXR in 1 out 2 label HEATER set 4=600\n"
                                            "report streams all\n" +
                                            statements);
        std::string log;
        const int status = runWaited({TAV_PROGRAM_DIR "/tavjob", file, folder},
                                     home.path() + "/tavjob.log", home.path());
        tav::readFile(home.path() + "/tavjob.log", log);
        ASSERT_TRUE(tav::test::tavjobWrote(status)) << log;
    }
    void TearDown() override
    {
        if (open_)
            talk_shutdown();
        DeleteCOMPDB();
        tav::resetJobPaths();
        SetpVQXFrame(nullptr);
        std_default_settings.ClearSettings();
        ctalkmsg_shutdown();
    }
    void open()
    {
        // The job's own component database (its pseudo-components) lies in the job folder.
        auto& db = tav::compdb::environmentOverrides();
        db.system = tav::programDirectory() + "/";
        db.pool = db.work = home.path() + "/";
        db.job = folder + "/";
        db.caseCode = std::string("CRUDE");
        db.authority = 1;
        DeleteCOMPDB();
        LoadCOMPDB();
        talk_infile((folder + "/CRUDE").c_str());
        talk_startup();
        dbase(0, -1);
        open_ = true;
    }
    /// One TBP stream (1): 10200 barrels per day with 200 of water, API 32, light ends in
    /// volume percent of the hydrocarbon: methane 0.05, ethane 0.3, propane 1, isobutane 0.7,
    /// n-butane 1.5 (R = 3.55 %).
    void writeAssay(short firstRangeCuts = 28,
                    short crudeNumber = 0,
                    const std::function<void(ASSAY_INPUT&)>& edit = {})
    {
        auto r = std::make_unique<ASSAY_INPUT>();
        tav::newAssayDefaults(*r, true);
        r->range_cuts[0] = firstRangeCuts;
        r->nstream = 1;
        r->stream_ids[0] = 1;
        r->gravity_type[0] = 1;
        r->rate_unit[0] = 1;
        r->total_rate[0] = 10200;
        r->water_rate[0] = 200;
        r->bulk_gravity[0] = 32;
        const float pct[7] = {1, 10, 30, 50, 70, 90, 99};
        const float tempF[7] = {100, 200, 350, 500, 700, 950, 1300};
        r->ncurve[0] = 7;
        for (int p = 0; p < 7; ++p) {
            r->curve_pct[0][p] = pct[p];
            r->curve_temp[0][p] = float(tempF[p] + 459.67);
        }
        r->nlight = 6;
        const short ids[6] = {62, 2, 3, 4, 5, 6};
        const float amounts[6] = {0, 0.05f, 0.3f, 1.0f, 0.7f, 1.5f};
        for (int i = 0; i < 6; ++i) {
            r->light_ids[i] = ids[i];
            r->light_amount[0][i] = amounts[i];
        }
        if (edit)
            edit(*r);
        AssayStreamOptions options;
        options.crude_number[0] = crudeNumber;
        ASSERT_EQ(tav::writeAssayFiles((folder + "/CRUDE").c_str(), *r, options), 0);
    }
    /// Assay 7 of the database in the private home (made on first use, beside the shipped assays):
    /// API 31.5 with light ends 0.1, 0.4, 1.2, 0.8 and 1.5 % (4 %), and the nine cuts' volume
    /// percents with gravities 0.66 to 1.02 and sulfur 0.1 to 0.9 %.
    static void insertCrude(const std::vector<double>& volumes)
    {
        std::string file = tav::crudeDatabaseFile();
        ASSERT_NE(AddCrudeOilDSN(file.data()), 0);
        const std::string c = tav::assays::crudeConnectString();
        tav::odbc::RecordSet::execute(
            c,
            "INSERT INTO CRUDE (CRUDE, API, SULFUR, C1LV, C2LV, C3LV, IC4LV, "
            "NC4LV, Counter) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"Test crude", "31.5", "1.2", "0.1", "0.4", "1.2", "0.8", "1.5", "7"});
        const char* tables[9] = {"GASOLINE", "LNAPHTHA", "MNAPHTHA", "HNAPHTHA", "LKEROSEN",
                                 "HKEROSEN", "AGASOIL",  "VGASOIL",  "VRESIDUE"};
        for (int i = 0; i < 9; ++i)
            tav::odbc::RecordSet::execute(
                c,
                std::string("INSERT INTO ") + tables[i] +
                    " (LVPCT, SPGRAVITY, SULFUR, Counter) VALUES (?, ?, ?, ?)",
                {std::to_string(volumes[size_t(i)]), std::to_string(0.66 + 0.045 * i),
                 std::to_string(0.1 * (i + 1)), "7"});
    }
    /// Opens the job and runs the assay command on it.
    void characterise()
    {
        open();
        tav::headlessHost().clear();
        assay_characterization();
    }
    /// Characterises the database's crude 7 of the given cut volumes [%] as stream 1 (assay 28)
    /// and reads its assay files back; null where they cannot be read.
    std::unique_ptr<ASSAY_INPUT> characteriseDatabaseCrude(const std::vector<double>& volumes,
                                                           AssayStreamOptions& options)
    {
        insertCrude(volumes);
        writeAssay(28, 7);
        characterise();
        EXPECT_GT(nc, 6);
        return readBack(options);
    }
    /// The assay files of the job as they stand.
    std::unique_ptr<ASSAY_INPUT> readBack(AssayStreamOptions& options) const
    {
        auto r = std::make_unique<ASSAY_INPUT>();
        if (tav::readAssayFiles((folder + "/CRUDE").c_str(), *r, options) != 0)
            r.reset();
        return r;
    }
    static SBUFFER stream(short id)
    {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        return s;
    }
    /// The water's and the hydrocarbon's mass [lb/h], and the hydrocarbon's standard volume
    /// [barrels per day] and gravity (mass over the components' own volumes), of stream 1.
    struct Totals
    {
        double water = 0, mass = 0, volume = 0, sg = 0;
    };
    static Totals totalsOfStream1()
    {
        const SBUFFER s = stream(1);
        Totals t;
        double sgVolume = 0.0;
        for (int i = 0; i < nc; ++i) {
            const double m = double(s.comp_flow[i]) * cmp[i]->mw;
            if (idcom[i] == 62) {
                t.water += m;
                continue;
            }
            t.mass += m;
            t.volume += double(s.comp_flow[i]) * bpi(short(i));
            sgVolume += m / cmp[i]->sg;
        }
        t.sg = sgVolume > 0.0 ? t.mass / sgVolume : 0.0;
        return t;
    }

    /// Runs the program on the job from the command line (VQ5 /R); its output when it failed,
    /// else empty.
    std::string runProgram() const
    {
        const std::string out = home.path() + "/vq5.log";
        const int raw = runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", folder}, out, home.path());
        std::string log;
        tav::readFile(out, log);
        return WIFEXITED(raw) && WEXITSTATUS(raw) == 0 ? std::string() : log + "\n(failed)";
    }
    /// Closes the job, turns the report's distillation curves on (the report form's choice) and
    /// runs the program on it: the report's text, empty when the run or its report failed.
    std::string reportWithDistillationCurves()
    {
        REPORT_SET settings {};
        EXPECT_TRUE(tav::loadReportSettings(infile, &settings));
        settings.bytes[293] = 1;
        EXPECT_TRUE(tav::saveReportSettings(infile, settings));
        talk_shutdown();
        open_ = false;
        const std::string failed = runProgram();
        EXPECT_EQ(failed, "");
        std::string report;
        if (!failed.empty() || !tav::readFile(folder + "/CRUDE.doc", report))
            return {};
        return report;
    }
    /// The report's TBP block of the seven-curve table: its 13 rows of percent and the first
    /// stream's temperature; fewer when the block is missing or short.
    static std::vector<std::pair<double, double>> reportTbpRows(const std::string& report)
    {
        std::vector<std::pair<double, double>> rows;
        const size_t block = report.find("True boiling point curve at 760 mmHg");
        if (block == std::string::npos)
            return rows;
        std::istringstream lines(report.substr(block));
        std::string line;
        while (rows.size() < 13 && std::getline(lines, line)) {
            double p = 0.0, t = 0.0;
            if (std::sscanf(line.c_str(), "%lf %lf", &p, &t) == 2)
                rows.emplace_back(p, t);
        }
        return rows;
    }

    tav::test::TempHome home;
    std::string folder, env;
    bool open_ = false;
};

} // namespace tav::test
