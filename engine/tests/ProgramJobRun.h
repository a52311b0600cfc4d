// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job as a user's run has it: written by tavjob into a temporary home, run by the program with
/// "VQ5 <job> /R", its stream records read back from the job folder.
#pragma once

#include "engine/records.h"
#include "platform/Files.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace tav::test {

class ProgramJobRun : public testing::Test
{
protected:
    /// Writes the job `name` of the description (its "job" line included) into <home>/jobs; what
    /// tavjob says is kept in `writeLog`.
    void writeJob(const std::string& name, const std::string& description)
    {
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        job = name;
        folder = home.makeDir("jobs") + "/" + name;
        const std::string text = home.writeFile("job.txt", description);
        const int status = tav::test::runWaited({program + "/tavjob", text, folder},
                                                home.path() + "/tavjob.log", home.path());
        tav::readFile(home.path() + "/tavjob.log", writeLog);
        ASSERT_TRUE(tav::test::tavjobWrote(status))
            << program << "/tavjob " << text << " " << folder << "\n"
            << writeLog;
    }
    std::string env() const { return "TAVRINO_HOME=\"" + home.path() + "\" "; }
    /// A program folder of the home's own: the build's program files linked into it, the
    /// programs copied (a program finds its files beside itself), so that a test can add program
    /// files the build does not ship; tavjob and VQ5 run from it from now on.
    std::string ownProgramFolder()
    {
        namespace fs = std::filesystem;
        const std::string own = home.makeDir("program");
        for (const auto& entry : fs::directory_iterator(TAV_PROGRAM_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name == "VQ5" || name == "tavjob")
                fs::copy_file(entry.path(), own + "/" + name);
            else
                fs::create_symlink(entry.path(), own + "/" + name);
        }
        program = own;
        return own;
    }
    /// Runs the job with "VQ5 <job> /R"; the exit status, the program's output in `log`.
    int run()
    {
        const int raw = tav::test::runWaited({program + "/VQ5", "/R", folder}, home.path() + "/log",
                                             home.path());
        tav::readFile(home.path() + "/log", log);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    /// The job's stream records by id.
    std::map<short, SBUFFER> streams() const
    {
        std::string bytes;
        EXPECT_TRUE(tav::readFile(folder + "/" + job + ".STR", bytes));
        std::map<short, SBUFFER> out;
        for (std::size_t at = 0; at + sizeof(SBUFFER) <= bytes.size(); at += sizeof(SBUFFER)) {
            SBUFFER s {};
            std::memcpy(&s, bytes.data() + at, sizeof s);
            if (s.id > 0)
                out[s.id] = s;
        }
        return out;
    }
    TempHome home;
    std::string program = TAV_PROGRAM_DIR; ///< where tavjob and VQ5 run from
    std::string job, folder, log;
    std::string writeLog; ///< what tavjob said while it wrote the job (its load's messages)
};

/// The first row of the report's stream property pages that begins with `label` and holds the
/// stream's value, after each "Stream ID" row, by stream id: by default "Actual dens lb/ft3", the
/// overall density. (A stream of one phase of a liquid's density above its critical point has
/// its phase's values in the dense phase's section, after the liquid's, whose cells it leaves
/// blank.)
inline std::map<int, double> printedDensities(const std::string& report,
                                              const std::string& label = "Actual dens lb/ft3")
{
    std::map<int, double> out;
    std::istringstream in(report.substr(std::min(report.find("Stream Properties"), report.size())));
    std::vector<int> ids;
    std::vector<bool> taken;
    // The table's cells stand in fixed columns: a label of 20 characters, then 14 a stream. A
    // stream without the property (an outlet of no flow) leaves its cell blank; one that no
    // unit calculated says "not calculated" there.
    constexpr std::size_t LabelWidth = 20, CellWidth = 14;
    for (std::string line; std::getline(in, line);) {
        std::istringstream f(line);
        std::vector<std::string> t;
        for (std::string w; f >> w;)
            t.push_back(w);
        if (line.rfind("Stream ID", 0) == 0) {
            ids.clear();
            for (std::size_t k = 2; k < t.size(); ++k)
                ids.push_back(std::stoi(t[k]));
            taken.assign(ids.size(), false);
        } else if (line.rfind(label, 0) == 0 && label.size() <= LabelWidth) {
            for (std::size_t k = 0; k < ids.size(); ++k) {
                if (taken[k])
                    continue;
                const std::size_t at = LabelWidth + CellWidth * k;
                std::istringstream cell(at < line.size() ? line.substr(at, CellWidth) : "");
                std::string value;
                cell >> value;
                if (!value.empty() && value != "not")
                    out[ids[k]] = std::stod(value);
                // The first row of the label takes every stream whose cell it fills, and one
                // that says "not calculated".
                taken[k] = !value.empty();
            }
        }
    }
    return out;
}

/// The number after `label` on the first report line that holds it; NaN where none does.
inline double printedNumber(const std::string& report, const std::string& label)
{
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return NAN;
    std::istringstream in(report.substr(at + label.size()));
    double v = NAN;
    in >> v;
    return v;
}

} // namespace tav::test
