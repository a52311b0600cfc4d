// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The automation object on a private session bus: the program started for automation (no
/// window), driven with busctl and qdbus as a client script drives it. The client lists the jobs
/// of the work folder and the cases of a job, opens the example job, runs all units and reads the
/// run's messages; the stream records the run leaves equal those of "VQ5 <job> /R" on a copy of
/// the same job. The edge cases: a missing job file (false, the open job stays open), job and case
/// indexes out of range, a unit list of ids 0 and -5 only (1, nothing run), the version 5640.
/// A stream object handed out by the automation object answers over the bus as the same object
/// answers in-process on the job "VQ5 /R" ran; the study methods read and write a study file and
/// run it.
#include "app/AutomationServer.h"
#include "app/tests/BatchJobs.h"
#include "app/tests/gui/FolderSums.h"
#include "app/tests/gui/PrivateBus.h"
#include "basekit/ProductDirs.h"
#include "engine/DynaSchedule.h"
#include "engine/SimState.h"
#include "engine/eqpvars.h"
#include "engine/records.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/JobChange.h"
#include "platform/JobLock.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/studies/StudyFile.h"
#include "simulation/studies/StudyScratch.h"
#include "spreadsheet/Automation.h"
#include "testing/TempHome.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* Bus = "TAVRINO.VBServer";

using AutomationReply = tav::test::BusReply;

/// An automation value as busctl shows the data of the variant the bus gives for it: arrays
/// from 0 (an array from 1 has an element 0 in front), nothing as an empty array.
QJsonValue busViewOfValue(const tav::xls::Variant& v)
{
    using tav::xls::VarType;
    switch (v.type) {
    case VarType::Text:
        return QString::fromStdString(v.text);
    case VarType::Bool:
        return v.number != 0.0;
    case VarType::Array: {
        QJsonArray items;
        for (int k = 0; k < v.array->lower; ++k)
            items.append(0.0);
        for (const tav::xls::Variant& item : v.array->items)
            items.append(busViewOfValue(item));
        return items;
    }
    case VarType::Empty:
    case VarType::Null:
    case VarType::Object:
        return QJsonArray();
    default:
        return v.number;
    }
}

/// Equal values; numbers to single precision.
bool sameBusValue(const QJsonValue& a, const QJsonValue& b)
{
    if (a.isDouble() && b.isDouble())
        return std::fabs(a.toDouble() - b.toDouble()) <=
               2e-6 * std::max(1.0, std::fabs(b.toDouble()));
    if (a.isArray() && b.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        if (x.size() != y.size())
            return false;
        for (qsizetype k = 0; k < x.size(); ++k)
            if (!sameBusValue(x[k], y[k]))
                return false;
        return true;
    }
    return a == b;
}

QString busJsonText(const QJsonValue& v)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray {v}).toJson(QJsonDocument::Compact));
}

/// Every file of a folder (its hidden files aside) with its bytes.
std::map<std::string, std::string> folderFileBytes(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const std::string& name : tav::findFiles(folder, "*"))
        if (name.front() != '.')
            (void)tav::readFile(folder + "/" + name, files[name]);
    return files;
}

/// The names of the files on which two folders' bytes differ.
std::vector<std::string> filesThatDiffer(const std::map<std::string, std::string>& a,
                                         const std::map<std::string, std::string>& b)
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes)
            names.push_back(name);
    for (const auto& [name, bytes] : b)
        if (!a.count(name))
            names.push_back(name);
    return names;
}

class AutomationBus : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const std::string missing = tav::test::missingBusTools(); !missing.empty())
            GTEST_SKIP() << missing << ": the automation tests cannot run";
        address = tav::test::startPrivateBus(bus);
        ASSERT_FALSE(address.isEmpty()) << "dbus-daemon gave no address";
        work = home.makeDir("jobs");
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI",
                       "[Tavrino 5]\nUseReg=No\n[VQ5Directory]\nDataFileDirectory=" + work + "\n");
        std::ifstream in(TAV_SOURCE_DIR "/examples/light-ends.txt");
        std::stringstream text;
        text << in.rdbuf();
        // A study of two variables (split fraction, cooler temperature) and one constraint, in
        // units without conversion.
        text << "study STUDY.ZOP objective stream 4 -2 code=0 max method=1 name=Ethane "
                "title=Study\n"
                "studyvar STUDY.ZOP unit 4 3 code=0 start=0.6 low=0.1 high=0.9 name=Split\n"
                "studyvar STUDY.ZOP unit 2 4 code=0 start=450 low=400 high=560 name=Cooler\n"
                "studycon STUDY.ZOP stream 4 -3 code=0 type=le b1=8 name=Propane\n";
        const std::string description = home.writeFile("job.txt", text.str());
        ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + work +
                        "/LIGHTENDS\""),
                  0);
        // A second case, a folder without jobs and one whose name has a dot.
        ASSERT_TRUE(
            tav::copyFile(work + "/LIGHTENDS/LIGHTENDS.vqx", work + "/LIGHTENDS/CASE1.vqx", false));
        home.makeDir("jobs/EMPTY");
        ASSERT_EQ(shell("cp -r \"" + work + "/LIGHTENDS\" \"" + work + "/DOTTED.JOB\""), 0);
        // A folder beside the jobs, where runFromTheCommandLine runs the example.
        reference = home.makeDir("reference");
    }

    /// The example job as written, copied into the reference folder and run there from the
    /// command line ("VQ5 <job> /R"): what a test that compares the server's run with the
    /// command line's calls first, before anything works on the job.
    void runFromTheCommandLine()
    {
        ASSERT_EQ(shell("cp -r \"" + work + "/LIGHTENDS\" \"" + reference + "/\""), 0);
        ASSERT_EQ(
            shell("\"" TAV_PROGRAM_DIR "/VQ5\" \"" + reference + "/LIGHTENDS/LIGHTENDS.vqx\" /R"),
            0);
    }

    void TearDown() override
    {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
        if (bus.state() != QProcess::NotRunning) {
            bus.kill();
            bus.waitForFinished(5000);
        }
    }

    /// The light-ends example with its cooler given a pressure drop of 1000 psi, which takes
    /// its outlet (435 psia in) below 0 psia, written by tavjob as the job DROP.
    void writeCoolerDropJob()
    {
        std::ifstream in(TAV_SOURCE_DIR "/examples/light-ends.txt");
        std::stringstream text;
        text << in.rdbuf();
        std::string job = text.str();
        const std::string cooler = "label COOLER set 4=450";
        ASSERT_NE(job.find(cooler), std::string::npos);
        job.replace(job.find(cooler), cooler.size(), cooler + " 2=1000");
        const std::string description = home.writeFile("drop.txt", job);
        ASSERT_EQ(
            shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + work + "/DROP\""),
            0);
    }

    /// Puts a copy of the folder `from`, with its links and times, at `to` in place of whatever
    /// stood there (cp -a); 0 when it did.
    int copyFolder(const std::string& from, const std::string& to)
    {
        return shell("rm -rf \"" + to + "\" && cp -a \"" + from + "\" \"" + to + "\"");
    }

    int shell(const std::string& command)
    {
        return std::system(("TAVRINO_HOME=\"" + home.path() + "\" " + command + " > \"" +
                            home.path() + "/shell.log\" 2>&1")
                               .c_str()) == 0
                   ? 0
                   : 1;
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAVRINO_HOME", QString::fromStdString(home.path()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("DBUS_SESSION_BUS_ADDRESS", address);
        env.insert("XDG_DATA_HOME", QString::fromStdString(home.path() + "/xdg"));
        if (!killAtStep.isEmpty())
            env.insert("TAV_TEST_KILL_AT_FILE_STEP", killAtStep);
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        return env;
    }

    AutomationReply busctl(const QStringList& args)
    {
        return tav::test::busctl(environment(), address, args, 300);
    }

    /// Calls a method of the object; the reply's first value.
    QJsonValue call(const QString& method, const QStringList& args = {})
    {
        AutomationReply r = busctl(QStringList {"call", Bus, object, Bus, method} + args);
        EXPECT_TRUE(r.ok) << method.toStdString() << ": " << r.error;
        return r.data.isEmpty() ? QJsonValue() : r.data.first();
    }

    /// What qdbus prints for a call without arguments; none when qdbus is not installed.
    std::optional<std::string> qdbus(const QString& path, const QString& method)
    {
        QString tool = QStandardPaths::findExecutable("qdbus6");
        if (tool.isEmpty())
            tool = QStandardPaths::findExecutable("qdbus", {"/usr/lib/qt6/bin"});
        if (tool.isEmpty())
            return std::nullopt;
        QProcess q;
        q.setProcessEnvironment(environment());
        q.start(tool, {Bus, path, method});
        EXPECT_TRUE(q.waitForFinished(30000));
        return q.readAllStandardOutput().trimmed().toStdString();
    }

    /// Starts the program for automation and creates an object on it.
    /// Starts the server; with `kilobytes`, under a file size limit that stands for a full disk,
    /// whose signal the shell ignores for it unless `programIgnoresTheLimit` leaves that to the
    /// program.
    void startServer(int kilobytes = 0, bool programIgnoresTheLimit = false)
    {
        program.setProcessEnvironment(environment());
        program.setProcessChannelMode(QProcess::MergedChannels);
        if (kilobytes > 0)
            program.start("bash", {"-c", QString("%1ulimit -f %2; exec \"%3\" /Automation")
                                             .arg(programIgnoresTheLimit ? "" : "trap '' XFSZ; ")
                                             .arg(kilobytes)
                                             .arg(TAV_PROGRAM_DIR "/VQ5")});
        else
            program.start(TAV_PROGRAM_DIR "/VQ5", {"/Automation"});
        ASSERT_TRUE(program.waitForStarted(5000));
        ASSERT_TRUE(waitForService()) << program.readAll().toStdString();
        AutomationReply created =
            busctl({"call", Bus, "/TAVRINO/VBServer", "TAVRINO.VBServer.Factory", "CreateObject"});
        ASSERT_TRUE(created.ok) << created.error;
        object = created.data.first().toString();
        ASSERT_TRUE(object.startsWith("/TAVRINO/VBServer/")) << object.toStdString();
    }

    /// Releases the object: the last one ends the program started for it.
    void releaseAndExpectTheEnd()
    {
        const AutomationReply released = busctl({"call", Bus, object, Bus, "Release"});
        EXPECT_TRUE(released.ok) << released.error;
        EXPECT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitCode(), 0);
    }

    /// Waits until the program holds its name on the bus, for at least 10 s, or until it has
    /// ended. gdbus, where installed, waits for the name to appear as one client of the bus;
    /// else busctl asks every 25 ms (a client program started for each question, some 5 ms of
    /// processor time each, most of a cut test's time besides the servers it starts).
    bool waitForService()
    {
        if (const QString gdbus = QStandardPaths::findExecutable("gdbus"); !gdbus.isEmpty()) {
            QProcess waiter;
            waiter.setProcessEnvironment(environment());
            waiter.start(gdbus, {"wait", "--address", address, "--timeout", "10", Bus});
            if (waiter.waitForStarted(5000)) {
                while (!waiter.waitForFinished(25))
                    if (program.state() == QProcess::NotRunning) {
                        waiter.kill();
                        waiter.waitForFinished(5000);
                        return false;
                    }
                return waiter.exitStatus() == QProcess::NormalExit && waiter.exitCode() == 0;
            }
        }
        for (int k = 0; k < 400; ++k) {
            AutomationReply r = busctl({"status", Bus});
            if (r.ok)
                return true;
            QThread::msleep(25);
        }
        return false;
    }

    /// Every file of a folder with its bytes, the hidden ones by name (but the folder's mark and
    /// the locks of the programs that hold its jobs), the folder's work settings aside.
    static std::map<std::string, std::string> everyFile(const std::string& folder)
    {
        std::map<std::string, std::string> files = folderFileBytes(folder);
        files.erase("TVRNJOB.CFG");
        for (const std::string& name : tav::findFiles(folder, ".*", true))
            if (name != "." && name != ".." && name != ".tavjob" &&
                !(name.size() > 5 && name.compare(name.size() - 5, 5, ".lock") == 0))
                files[name] = "(hidden)";
        return files;
    }

    /// Calls `method` (with the snapshot name `snapshot`, if any) on the job `code` of `folder`:
    /// whole, then in servers killed at every `every`-th file step of the call; after each kill,
    /// the folder
    /// taken by an opener is as it was before the call or as the whole call left it. The
    /// whole call leaves the folder as the server's end does. The folder is left as it was.
    void expectEveryCutOldOrNew(const std::string& folder,
                                const std::string& code,
                                const QString& method,
                                const char* snapshot,
                                int every)
    {
        const std::string pristine = home.path() + "/pristine";
        ASSERT_EQ(copyFolder(folder, pristine), 0);
        const std::string job = folder + "/" + code;
        const auto reset = [&] { return copyFolder(pristine, folder); };
        const auto callIt = [&] {
            QStringList args {"call", Bus, object, Bus, method};
            if (snapshot)
                args << "s" << snapshot;
            return busctl(args);
        };
        const std::map<std::string, std::string> before = everyFile(folder);
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(job)}).toBool());
        const AutomationReply whole = callIt();
        ASSERT_TRUE(whole.ok) << whole.error;
        const std::map<std::string, std::string> after = everyFile(folder);
        releaseAndExpectTheEnd();
        EXPECT_EQ(filesThatDiffer(after, everyFile(folder)), std::vector<std::string> {})
            << "written at the server's end, not by the call";
        ASSERT_NE(filesThatDiffer(before, after), std::vector<std::string> {});
        // The job's list of snapshots is one of the files each cut leaves old or new: a new
        // snapshot's name is in it exactly when the snapshot's files are.
        // Doubled until the load is past, then at every `every`-th step of the call.
        int kills = 0;
        for (int step = 6, stride = 0; step < 4000; step += stride == 0 ? step : stride) {
            ASSERT_EQ(reset(), 0);
            killAtStep = QString::number(step);
            ASSERT_NO_FATAL_FAILURE(startServer());
            const bool loaded =
                busctl({"call", Bus, object, Bus, "LoadJob", "s", QString::fromStdString(job)}).ok;
            if (loaded && callIt().ok) {
                killAtStep.clear();
                releaseAndExpectTheEnd();
                EXPECT_EQ(filesThatDiffer(after, everyFile(folder)), std::vector<std::string> {});
                break;
            }
            ASSERT_TRUE(program.waitForFinished(10000));
            ASSERT_EQ(program.exitStatus(), QProcess::CrashExit) << "step " << step;
            if (!loaded)
                continue;
            stride = every;
            ++kills;
            std::string said;
            {
                tav::JobLock lock;
                std::string why;
                ASSERT_TRUE(lock.take(job, why)) << "step " << step << ": " << why;
                said = lock.recovered() + "\n" + lock.recoveredBeside();
            }
            const std::map<std::string, std::string> now = everyFile(folder);
            EXPECT_TRUE(now == before || now == after)
                << "step " << step << ": " << said
                << "\nnot as before: " << ::testing::PrintToString(filesThatDiffer(before, now))
                << "\nnot as after: " << ::testing::PrintToString(filesThatDiffer(after, now));
        }
        killAtStep.clear();
        EXPECT_GE(kills, 3);
        ASSERT_EQ(reset(), 0);
    }

    tav::test::TempHome home;
    QProcess bus;
    QProcess program;
    QString address;
    QString object;
    std::string work;
    std::string reference;
    /// The file step at which the program started next ends itself ("" none).
    QString killAtStep;
};

TEST_F(AutomationBus, AClientOpensListsAndRunsAJob)
{
    ASSERT_NO_FATAL_FAILURE(runFromTheCommandLine());
    ASSERT_NO_FATAL_FAILURE(startServer());

    // The version, also as qdbus calls it (method names are taken in any letter case).
    EXPECT_EQ(call("GetAppVersion").toInt(), 5640);
    EXPECT_EQ(call("getappversion").toInt(), 5640);
    if (const auto version = qdbus(object, "TAVRINO.VBServer.GetAppVersion")) {
        EXPECT_EQ(*version, "5640");
    }

    // The jobs of the work folder and the cases of a job.
    EXPECT_EQ(call("GetWorkDir").toString().toStdString(), work);
    EXPECT_EQ(call("GetNoOfJobsInWorkDir").toInt(), 1);
    EXPECT_EQ(call("GetJobAt", {"n", "0"}).toString(), "LIGHTENDS");
    EXPECT_EQ(call("GetNoOfCasesInJob", {"s", "lightends"}).toInt(), 2);
    EXPECT_EQ(call("GetCaseAt", {"sn", "LIGHTENDS", "0"}).toString(), "CASE1");
    // A job or case the work folder does not hold is refused by name, never answered "" or 0
    // as a name or count might be; so is a work folder that does not exist.
    const std::pair<QStringList, const char*> unlisted[] = {
        {{"GetJobAt", "n", "--", "-1"}, "there is no job -1 (1, numbered 0 to 0)"},
        {{"GetJobAt", "n", "999"}, "there is no job 999"},
        {{"GetCaseAt", "sn", "LIGHTENDS", "2"}, "there is no case 2 (2, numbered 0 to 1)"},
        {{"GetCaseAt", "sn", "--", "LIGHTENDS", "-1"}, "there is no case -1"},
        {{"GetCaseAt", "sn", "EMPTY", "0"}, "there is no job EMPTY in the work folder"},
        {{"GetNoOfCasesInJob", "s", "EMPTY"}, "there is no job EMPTY in the work folder"},
        {{"SwitchWorkDir", "s", "/nonexistent/dir"}, "there is no folder /nonexistent/dir"},
    };
    for (const auto& [words, says] : unlisted) {
        const AutomationReply r = busctl(QStringList {"call", Bus, object, Bus} + words);
        EXPECT_FALSE(r.ok) << words.join(' ').toStdString();
        EXPECT_NE(r.error.find(says), std::string::npos) << r.error;
    }
    EXPECT_EQ(call("GetWorkDir").toString().toStdString(), work);
    // Switching to the work folder it has, spelt with a trailing '/', succeeds and writes no
    // byte of the settings file.
    std::string settings, settingsAfter;
    ASSERT_TRUE(tav::readFile(home.path() + "/windows/VQ5.INI", settings));
    EXPECT_TRUE(call("SwitchWorkDir", {"s", QString::fromStdString(work + "/")}).toBool());
    ASSERT_TRUE(tav::readFile(home.path() + "/windows/VQ5.INI", settingsAfter));
    EXPECT_EQ(settingsAfter, settings);
    EXPECT_EQ(call("GetWorkDir").toString().toStdString(), work);

    // No job open: the spreadsheet link's objects are not handed out.
    const AutomationReply noObject = busctl({"call", Bus, object, Bus, "GetStreamInfo"});
    EXPECT_FALSE(noObject.ok);
    EXPECT_NE(noObject.error.find("no job is loaded"), std::string::npos) << noObject.error;
    const std::string job = work + "/LIGHTENDS/LIGHTENDS";
    const auto refusedLoad = [&](const std::string& path) {
        const AutomationReply r =
            busctl({"call", Bus, object, Bus, "LoadJob", "s", QString::fromStdString(path)});
        EXPECT_FALSE(r.ok);
        return r.error;
    };
    EXPECT_NE(refusedLoad(work + "/NOSUCH/NOSUCH").find("there is no job file"), std::string::npos);
    EXPECT_TRUE(call("LoadJob", {"s", QString::fromStdString(job + ".vqx")}).toBool());
    EXPECT_TRUE(call("LoadJob", {"s", QString::fromStdString(job)}).toBool());
    // A missing job file changes nothing: the job stays open.
    EXPECT_NE(refusedLoad(job + "X").find("there is no job file " + job + "X.VQX"),
              std::string::npos);
    EXPECT_EQ(call("GetSimulationMode").toInt(), 0);

    // A list naming an id that is no unit of the job (0, -5, 99, or none): refused by that id,
    // nothing is run and nothing written.
    const QString before = call("ShowRunTimeMessages").toString();
    const std::map<std::string, std::string> unrun = folderFileBytes(work + "/LIGHTENDS");
    // An editor asked for a unit the job does not have is refused and makes no unit 99 that a
    // later list could name; a list that is no array of 16-bit integers is refused by name too.
    for (const char* id : {"99", "0", "-4"}) {
        const AutomationReply noUnit =
            busctl({"call", Bus, object, Bus, "EditUnitOpPar", "n", "--", id});
        EXPECT_FALSE(noUnit.ok) << id;
        EXPECT_NE(noUnit.error.find("there is no unit " + std::string(id) + " in the job"),
                  std::string::npos)
            << noUnit.error;
    }
    const std::pair<QStringList, const char*> lists[] = {
        {{"an", "2", "--", "0", "-5"}, "there is no unit 0 in the job"},
        {{"an", "1", "--", "-3"}, "there is no unit -3 in the job"},
        {{"an", "2", "1", "99"}, "there is no unit 99 in the job"},
        {{"an", "0"}, "the list names no unit"},
        {{"as", "1", "abc"}, "is not an array of 16-bit unit numbers"},
        {{"ai", "1", "1"}, "is not an array of 16-bit unit numbers"},
        {{"s", "1"}, "is not an array of 16-bit unit numbers"},
    };
    for (const auto& [list, says] : lists) {
        const AutomationReply r =
            busctl(QStringList {"call", Bus, object, Bus, "SSRunSelectedUnits", "v"} + list);
        EXPECT_FALSE(r.ok) << list.join(' ').toStdString();
        EXPECT_NE(r.error.find(says), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("nothing was run"), std::string::npos) << r.error;
    }
    EXPECT_EQ(call("ShowRunTimeMessages").toString(), before);
    EXPECT_EQ(filesThatDiffer(unrun, folderFileBytes(work + "/LIGHTENDS")),
              std::vector<std::string> {});

    // A run leaves the folder's summary and tables as the command-line run of the same job
    // leaves them, its input check's warning (the cut stream without an estimate) among them: no
    // file of an earlier run (here ones a user left) is taken for its own.
    ASSERT_TRUE(tav::writeFileAtomic(work + "/LIGHTENDS/STREAMS.CSV", "an earlier run's table\n"));
    ASSERT_TRUE(tav::writeFileAtomic(work + "/LIGHTENDS/ErrSum.Txt", "an earlier run's summary\n"));
    EXPECT_EQ(call("SSRunAllUnits").toInt(), 0);
    EXPECT_NE(call("ShowRunTimeMessages").toString().toStdString().find("converged"),
              std::string::npos);
    for (const char* name : {"ErrSum.Txt", "STREAMS.CSV", "UOPS.CSV", "TOPOLOGY.CSV"}) {
        SCOPED_TRACE(name);
        std::string ours, theirs;
        ASSERT_TRUE(tav::readFile(work + "/LIGHTENDS/" + name, ours));
        ASSERT_TRUE(tav::readFile(reference + "/LIGHTENDS/" + name, theirs));
        EXPECT_EQ(ours, theirs);
    }
    std::string summary;
    ASSERT_TRUE(tav::readFile(work + "/LIGHTENDS/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("Warning: cut stream 7 has no flow"), std::string::npos) << summary;
    // The same files as the command-line run leaves, no workbook among them (the folder's work
    // settings aside, which opening a job writes).
    std::vector<std::string> ran, commandLine;
    for (const auto& [name, bytes] : folderFileBytes(work + "/LIGHTENDS"))
        if (name != "TVRNJOB.CFG")
            ran.push_back(name);
    for (const auto& [name, bytes] : folderFileBytes(reference + "/LIGHTENDS"))
        commandLine.push_back(name);
    EXPECT_EQ(ran, commandLine);
    EXPECT_EQ(call("OTSSetTimeScale", {"d", "0"}).toInt(), 1);
    // Below 0, not a number and beyond single precision: refused by name, the scale kept.
    for (const char* scale : {"-1", "nan", "inf", "1e300"}) {
        const AutomationReply r =
            busctl({"call", Bus, object, Bus, "OTSSetTimeScale", "d", "--", scale});
        EXPECT_FALSE(r.ok) << scale;
        EXPECT_NE(r.error.find("OTSSetTimeScale: the time scale "), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("the scale is kept"), std::string::npos) << r.error;
    }
    EXPECT_EQ(call("OTSGetTimeScale").toDouble(), 0.0);

    // Opening another job ends this one: its records are written, as the run left them.
    EXPECT_TRUE(
        call("LoadJob", {"s", QString::fromStdString(work + "/DOTTED.JOB/LIGHTENDS")}).toBool());
    const std::vector<SBUFFER> ours = tav::test::streamRecords(job + ".STR");
    const std::vector<SBUFFER> theirs =
        tav::test::streamRecords(reference + "/LIGHTENDS/LIGHTENDS.STR");
    ASSERT_EQ(ours.size(), theirs.size());
    int compared = 0;
    for (std::size_t k = 0; k < ours.size(); ++k) {
        if (ours[k].id == 0)
            continue;
        ++compared;
        SCOPED_TRACE("stream " + std::to_string(ours[k].id));
        EXPECT_EQ(ours[k].id, theirs[k].id);
        const auto near = [](float a, float b) {
            return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(b));
        };
        EXPECT_TRUE(near(ours[k].temperature, theirs[k].temperature));
        EXPECT_TRUE(near(ours[k].pressure, theirs[k].pressure));
        EXPECT_TRUE(near(ours[k].total_flow, theirs[k].total_flow));
        EXPECT_TRUE(near(ours[k].vapor_fraction, theirs[k].vapor_fraction));
        EXPECT_TRUE(near(ours[k].enthalpy, theirs[k].enthalpy));
    }
    EXPECT_GE(compared, 5);

    releaseAndExpectTheEnd();
}

/// One call of every method of the object with arguments of its signature, as busctl takes them.
std::vector<QStringList> everyMethod(const QString& job)
{
    std::vector<QStringList> calls;
    const QStringList study {"snadadadnadad",
                             "STUDY.ZOP",
                             "2",
                             "ad",
                             "0",
                             "ad",
                             "0",
                             "ad",
                             "0",
                             "0",
                             "ad",
                             "0",
                             "ad",
                             "0"};
    calls = {{"GetFlowsheet"},
             {"GetUnitOpInfo"},
             {"GetUnitOpSpecUnitConversion"},
             {"GetStreamInfo"},
             {"GetStreamUnitConversion"},
             {"GetStreamProperty"},
             {"GetKValues"},
             {"GetEnthalpy"},
             {"GetFlash"},
             {"GetEngUnitConversion"},
             {"GetCompPPData"},
             {"GetWorkDir"},
             {"GetNoOfJobsInWorkDir"},
             {"GetJobAt", "n", "0"},
             {"GetNoOfCasesInJob", "s", "LIGHTENDS"},
             {"GetCaseAt", "sn", "LIGHTENDS", "0"},
             {"SSRunAllUnits"},
             {"SSRunSelectedUnits", "v", "an", "2", "1", "2"},
             {"DynamicRunStep"},
             {"DynamicRestoreToInitialState"},
             {"GetDynamicTimeInMinute"},
             {"GetDynamicTimeStepInMinute"},
             {"GetSimulationMode"},
             {"TakeProcessSnapShot", "s", job + "_SNAP"},
             {"LoadProcessSnapShot", "s", job + "_SNAP"},
             {"PauseSimulation"},
             {"SetCurrentAsInitialState"},
             {"OTSGetTimeScale"},
             {"OTSSetTimeScale", "d", "1"},
             {"ShowRunTimeMessages"},
             {"GetAppVersion"},
             {"EditUnitOpPar", "n", "1"},
             QStringList {"SSGetOptimizationVariables"} + study,
             {"RunJob"}};
    return calls;
}

// No call opens a window, whatever state the object is in: every method answers within a
// second before a job is open (the run methods find no job: their data check's window would
// have waited for a user), in the reverse order after the job is open, and the standard
// introspection names the methods. A released object answers no more.
TEST_F(AutomationBus, EveryCallInAnyOrderAnswersWithinASecond)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    const QString job = QString::fromStdString(work + "/LIGHTENDS/LIGHTENDS");
    const auto timed = [&](const QStringList& method) {
        QElapsedTimer clock;
        clock.start();
        const AutomationReply r = tav::test::busctl(
            environment(), address, QStringList {"call", Bus, object, Bus} + method, 5);
        const qint64 ms = clock.elapsed();
        EXPECT_LT(ms, 1000) << method.join(' ').toStdString() << ": " << r.error;
        EXPECT_EQ(r.error.find("imed out"), std::string::npos) << method.join(' ').toStdString();
        return r;
    };
    std::vector<QStringList> calls = everyMethod(job);
    for (const QStringList& method : calls)
        timed(method);
    EXPECT_EQ(call("GetAppVersion").toInt(), 5640);

    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    std::reverse(calls.begin(), calls.end());
    for (const QStringList& method : calls)
        timed(method);
    EXPECT_EQ(call("SSRunAllUnits").toInt(), 0) << "the job still runs";

    // The standard introspection of the factory (its objects below it) and of the object.
    const AutomationReply factory = tav::test::busctl(
        environment(), address, {"introspect", Bus, "/TAVRINO/VBServer", "--xml-interface"}, 5);
    ASSERT_TRUE(factory.ok) << factory.error;
    QProcess x;
    x.setProcessEnvironment(environment());
    x.start("busctl", {"--address=" + address, "introspect", "--xml-interface", Bus, object});
    ASSERT_TRUE(x.waitForFinished(5000));
    const QString xml = QString::fromUtf8(x.readAllStandardOutput());
    EXPECT_EQ(x.exitCode(), 0) << x.readAllStandardError().toStdString();
    EXPECT_TRUE(xml.contains("<method name=\"SSRunAllUnits\">")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("org.freedesktop.DBus.Introspectable")) << xml.toStdString();
    QProcess f;
    f.setProcessEnvironment(environment());
    f.start("busctl",
            {"--address=" + address, "introspect", "--xml-interface", Bus, "/TAVRINO/VBServer"});
    ASSERT_TRUE(f.waitForFinished(5000));
    const QString fxml = QString::fromUtf8(f.readAllStandardOutput());
    EXPECT_TRUE(fxml.contains("CreateObject")) << fxml.toStdString();
    EXPECT_TRUE(fxml.contains("<node name=\"" + object.section('/', -1) + "\"/>"))
        << fxml.toStdString();

    // A second object keeps the program; the released first one answers no more.
    const AutomationReply second =
        busctl({"call", Bus, "/TAVRINO/VBServer", "TAVRINO.VBServer.Factory", "CreateObject"});
    ASSERT_TRUE(second.ok) << second.error;
    ASSERT_TRUE(busctl({"call", Bus, object, Bus, "Release"}).ok);
    const AutomationReply gone = busctl({"call", Bus, object, Bus, "GetAppVersion"});
    EXPECT_FALSE(gone.ok);
    EXPECT_NE(gone.error.find("no object"), std::string::npos) << gone.error;
    object = second.data.first().toString();
    EXPECT_EQ(call("GetAppVersion").toInt(), 5640);
    releaseAndExpectTheEnd();
}

TEST_F(AutomationBus, AHandedOutStreamObjectAnswersAsTheSameObjectInProcess)
{
    ASSERT_NO_FATAL_FAILURE(runFromTheCommandLine());
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(
        call("LoadJob", {"s", QString::fromStdString(work + "/LIGHTENDS/LIGHTENDS")}).toBool());
    ASSERT_EQ(call("SSRunAllUnits").toInt(), 0);
    const QString streams = call("getstreaminfo").toString();
    ASSERT_TRUE(streams.startsWith(object + "/")) << streams.toStdString();
    const QString flash = call("GetFlash").toString();
    EXPECT_TRUE(flash.startsWith(object + "/")) << flash.toStdString();
    EXPECT_NE(flash, streams);

    // The same object in-process, on the job that "VQ5 /R" ran.
    FlushSysINIValues();
    auto local = std::make_unique<tav::app::CTAVRINOVBServer>();
    ASSERT_TRUE(local->LoadJob(reference + "/LIGHTENDS/LIGHTENDS"));
    const tav::xls::Variant held = local->GetStreamInfo();
    ASSERT_EQ(held.type, tav::xls::VarType::Object);
    ASSERT_TRUE(held.object);

    using V = tav::xls::Variant;
    const auto flows = [](int count) {
        V v = V::ofArray(tav::xls::VarType::Float, 0, std::size_t(count));
        return v;
    };
    const QStringList noTexts(9, QString());
    struct CallCase
    {
        const char* method;
        QStringList busArgs;
        std::vector<V> args;
    };
    const std::vector<CallCase> cases = {
        {"GetNoOfComponents", {}, {}},
        {"GetStreamByID",
         {"nddddad", "4", "0", "0", "0", "0", "6", "0", "0", "0", "0", "0", "0"},
         {V::ofShort(4), V::ofDouble(0), V::ofDouble(0), V::ofDouble(0), V::ofDouble(0), flows(6)}},
        {"getstreambyid",
         {"nddddad", "9", "0", "0", "0", "0", "4", "0", "0", "0", "0"},
         {V::ofShort(9), V::ofDouble(0), V::ofDouble(0), V::ofDouble(0), V::ofDouble(0), flows(4)}},
        {"GetStreamLabelByID", {"n", "4"}, {V::ofShort(4)}},
        {"GetComponentNameByPosBaseOne", {"n", "3"}, {V::ofShort(3)}},
        {"GetCurUserUnitString", QStringList {"sssssssss"} + noTexts,
         std::vector<V>(9, V::ofText(""))},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.method);
        const AutomationReply r = busctl(
            QStringList {"call", Bus, streams, "TAVRINO.VBServer.Object", c.method} + c.busArgs);
        ASSERT_TRUE(r.ok) << r.error;
        tav::xls::Args args(c.args);
        V result;
        ASSERT_TRUE(held.object->invoke(c.method, args, result));
        QJsonArray expected {busViewOfValue(result)};
        std::size_t last = 0;
        for (std::size_t i = 0; i < args.size(); ++i)
            if (args.written(i))
                last = i + 1;
        for (std::size_t i = 0; i < last; ++i)
            expected.append(busViewOfValue(args[i]));
        ASSERT_EQ(r.data.size(), expected.size());
        for (qsizetype k = 0; k < expected.size(); ++k)
            EXPECT_TRUE(sameBusValue(r.data[k].toObject().value("data"), expected[k]))
                << k << ": " << busJsonText(r.data[k]).toStdString() << " in-process "
                << busJsonText(expected[k]).toStdString();
    }
    // Not a value that agrees by chance: five components, the drum vapour at the cooler's 450 R.
    const AutomationReply vapour =
        busctl({"call", Bus, streams, Bus, "GetStreamByID", "nddddad", "4", "0", "0", "0", "0", "6",
                "0", "0", "0", "0", "0", "0"});
    ASSERT_TRUE(vapour.ok) << vapour.error;
    EXPECT_EQ(vapour.data[0].toObject().value("data").toInt(), 5);
    EXPECT_NEAR(vapour.data[2].toObject().value("data").toDouble(), 450.0, 1.0);
    local.reset();
    talk_shutdown();
    // qdbus finds the object's methods by introspection.
    if (const auto count = qdbus(streams, "TAVRINO.VBServer.Object.GetNoOfComponents")) {
        EXPECT_EQ(*count, "5");
    }

    // A method the object does not have; a released object is gone; its owner's release takes
    // the others with it (the program ends: they do not keep it running).
    const AutomationReply unknown =
        busctl({"call", Bus, streams, "TAVRINO.VBServer.Object", "NoSuchMethod"});
    EXPECT_FALSE(unknown.ok);
    EXPECT_NE(unknown.error.find("no method NoSuchMethod in CStreamInfo"), std::string::npos)
        << unknown.error;
    EXPECT_TRUE(busctl({"call", Bus, streams, Bus, "Release"}).ok);
    EXPECT_FALSE(busctl({"call", Bus, streams, Bus, "GetNoOfComponents"}).ok);
    EXPECT_TRUE(busctl({"call", Bus, flash, Bus, "GetNoOfComponents"}).ok);
    releaseAndExpectTheEnd();
}

TEST_F(AutomationBus, TheStudyMethodsReadAndWriteAStudyFile)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(
        call("LoadJob", {"s", QString::fromStdString(work + "/LIGHTENDS/LIGHTENDS")}).toBool());
    const std::string file = work + "/LIGHTENDS/STUDY.ZOP";
    const QString study = QString::fromStdString(file);
    // Arrays from 0: element k carries variable k, element 0 is never touched.
    const auto array = [](std::initializer_list<const char*> items) {
        QStringList words {QString::number(items.size())};
        for (const char* item : items)
            words += item;
        return words;
    };
    const auto getReply = [&](const QStringList& arrays) {
        return busctl(QStringList {"call", Bus, object, Bus, "SSGetOptimizationVariables",
                                   "snadadadnadad", "--", study} +
                      arrays);
    };
    const auto numbers = [](const QJsonArray& a) {
        std::vector<double> v;
        for (const QJsonValue& x : a)
            v.push_back(x.toDouble());
        return v;
    };

    // Arrays long enough: the counts, the values and bounds.
    AutomationReply r = getReply(QStringList {"0"} + array({"-1", "0", "0"}) +
                                 array({"-1", "0", "0"}) + array({"-1", "0", "0"}) +
                                 QStringList {"0"} + array({"-1", "0"}) + array({"-1", "0"}));
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.data.size(), 8);
    EXPECT_EQ(r.data[0].toInt(), 1);
    EXPECT_EQ(r.data[1].toInt(), 2);
    EXPECT_EQ(r.data[5].toInt(), 1);
    // Reply values 2 to 4: the variables' values and bounds; 6 and 7: the constraint's bounds.
    const std::map<int, std::vector<double>> full = {
        {2, {-1, 0.6, 450}}, {3, {-1, 0.1, 400}}, {4, {-1, 0.9, 560}}, {6, {-1, 8}}, {7, {-1, 0}}};
    for (const auto& [k, wanted] : full) {
        SCOPED_TRACE(k);
        const std::vector<double> got = numbers(r.data[k].toArray());
        ASSERT_EQ(got.size(), wanted.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], wanted[i], 1e-4);
    }
    // Arrays too short for the study (element k carries item k, so 2 variables take elements
    // up to 2, 1 constraint up to 1), and arrays that are not of single-precision numbers: each
    // refused by name, naming the argument, and nothing read.
    struct ShortCase
    {
        const char* what;
        QString signature;
        QStringList arrays;
        const char* says;
    };
    const std::vector<ShortCase> shorts = {
        {"values of element 0 alone", "snadadadnadad",
         QStringList {"0"} + array({"-1"}) + array({"-1", "0", "0"}) + array({"-1", "0", "0"}) +
             QStringList {"0"} + array({"-1", "0"}) + array({"-1", "0"}),
         "argument 3 (the values) ends at element 0, and the 2 variable(s) of the study take "
         "elements 1 to 2"},
        {"upper bounds one short", "snadadadnadad",
         QStringList {"0"} + array({"-1", "0", "0"}) + array({"-1", "0", "0"}) +
             array({"-1", "0"}) + QStringList {"0"} + array({"-1", "0"}) + array({"-1", "0"}),
         "argument 5 (the upper bounds) ends at element 1"},
        {"constraint bounds empty", "snadadadnadad",
         QStringList {"0"} + array({"-1", "0", "0"}) + array({"-1", "0", "0"}) +
             array({"-1", "0", "0"}) + QStringList {"0"} + array({"-1", "0"}) + array({}),
         "argument 8 (the constraint upper bounds) ends at element -1, and the 1 constraint(s)"},
        {"integers", "snaiadadnadad",
         QStringList {"0"} + array({"-1", "0", "0"}) + array({"-1", "0", "0"}) +
             array({"-1", "0", "0"}) + QStringList {"0"} + array({"-1", "0"}) + array({"-1", "0"}),
         "argument 3 (the values) is not an array of single-precision numbers"},
    };
    for (const ShortCase& c : shorts) {
        SCOPED_TRACE(c.what);
        r = busctl(QStringList {"call", Bus, object, Bus, "SSGetOptimizationVariables", c.signature,
                                "--", study} +
                   c.arrays);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(std::string("SSGetOptimizationVariables: ") + c.says),
                  std::string::npos)
            << r.error;
        EXPECT_NE(r.error.find("nothing was read"), std::string::npos) << r.error;
    }

    // Writing: a constraint array shorter than its count leaves the file as it was; full arrays
    // are stored (units without conversion: as given).
    std::string before;
    ASSERT_TRUE(tav::readFile(file, before));
    const auto put = [&](const QStringList& args) {
        const AutomationReply w =
            busctl(QStringList {"call", Bus, object, Bus, "SSPutOptimizationVariables",
                                "snadadadnadad", "--", study} +
                   args);
        EXPECT_TRUE(w.ok) << w.error;
        return w.data.isEmpty() ? -100 : w.data.first().toInt();
    };
    // Refused by name, the file as it was: a constraint array shorter than its count, and
    // counts that are not the study's (values past its variables would be dropped, a count
    // below would put 0 into the variables past it).
    const std::pair<QStringList, const char*> refusedPuts[] = {
        {QStringList {"2"} + array({"0", "0.5", "455"}) + array({"0", "0.1", "400"}) +
             array({"0", "0.9", "560"}) + QStringList {"1"} + array({"0"}) + array({"0"}),
         "argument 7 (the constraint lower bounds) ends at element 0"},
        {QStringList {"3"} + array({"0", "0.5", "455", "7"}) + array({"0", "0.1", "400", "1"}) +
             array({"0", "0.9", "560", "9"}) + QStringList {"1"} + array({"0", "7"}) +
             array({"0", "0"}),
         "the counts given (3 variable(s), argument 2, and 1 constraint(s), argument 6) are not "
         "the study's (2 and 1)"},
        {QStringList {"1"} + array({"0", "0.5"}) + array({"0", "0.1"}) + array({"0", "0.9"}) +
             QStringList {"0"} + array({"0"}) + array({"0"}),
         "the counts given (1 variable(s), argument 2, and 0 constraint(s), argument 6) are not "
         "the study's (2 and 1)"},
    };
    std::string after;
    for (const auto& [args, says] : refusedPuts) {
        SCOPED_TRACE(says);
        const AutomationReply w =
            busctl(QStringList {"call", Bus, object, Bus, "SSPutOptimizationVariables",
                                "snadadadnadad", "--", study} +
                   args);
        EXPECT_FALSE(w.ok);
        EXPECT_NE(w.error.find(std::string("SSPutOptimizationVariables: ") + says),
                  std::string::npos)
            << w.error;
        EXPECT_NE(w.error.find("nothing was written"), std::string::npos) << w.error;
        ASSERT_TRUE(tav::readFile(file, after));
        EXPECT_EQ(after, before);
    }
    EXPECT_EQ(put(QStringList {"2"} + array({"0", "0.5", "455"}) + array({"0", "0.1", "400"}) +
                  array({"0", "0.9", "560"}) + QStringList {"1"} + array({"0", "7"}) +
                  array({"0", "0"})),
              1);
    ASSERT_TRUE(tav::readFile(file, after));
    ASSERT_EQ(after.size(), sizeof(OptStudy));
    auto stored = std::make_unique<OptStudy>();
    std::memcpy(stored.get(), after.data(), sizeof(OptStudy));
    EXPECT_FLOAT_EQ(stored->var[0].value, 0.5f);
    EXPECT_FLOAT_EQ(stored->var[1].value, 455.0f);
    EXPECT_FLOAT_EQ(stored->var[1].upper, 560.0f);
    EXPECT_FLOAT_EQ(stored->con[0].bound1, 7.0f);

    // The study run from its file (no question while automation holds the job) leaves the
    // flowsheet at its final point: the objective it reports is the ethane (component 2) in the
    // drum vapour, stream 4, as the stream object reads it.
    EXPECT_EQ(call("SSRunOptimizationFile", {"sn", study, "0"}).toInt(), 0);
    std::string report;
    ASSERT_TRUE(tav::readFile(work + "/LIGHTENDS/$VQXOPT.TXT", report));
    const std::size_t objective = report.find("Objective Function", report.find("Final Results"));
    ASSERT_NE(objective, std::string::npos) << report;
    std::istringstream values(report.substr(report.find('\n', objective)));
    double initial = 0, final = 0;
    ASSERT_TRUE(values >> initial >> final) << report;
    const QString streams = call("GetStreamInfo").toString();
    const AutomationReply vapour =
        busctl({"call", Bus, streams, Bus, "GetStreamByID", "nddddad", "4", "0", "0", "0", "0", "6",
                "0", "0", "0", "0", "0", "0"});
    ASSERT_TRUE(vapour.ok) << vapour.error;
    const QJsonArray flows = vapour.data[6].toObject().value("data").toArray();
    ASSERT_EQ(flows.size(), 6);
    EXPECT_NEAR(flows[2].toDouble(), final, 1e-4 * std::max(1.0, final));
    EXPECT_GT(final, initial);

    // Runs: a study file that is not there, one outside the job's folder, one that is no study,
    // each refused by name; and the job's reconciliation study that it lacks.
    ASSERT_TRUE(tav::writeFileAtomic(work + "/LIGHTENDS/NOTES.ZOP", "not a study\n"));
    const std::pair<std::string, const char*> studies[] = {
        {work + "/LIGHTENDS/NONE.ZOP", "there is no study file"},
        {"../../../../../../../../etc/passwd", "is not in the job's folder"},
        {"/etc/passwd", "is not in the job's folder"},
        {work + "/LIGHTENDS/NOTES.ZOP", "is not a study file"},
    };
    for (const auto& [file, says] : studies) {
        const AutomationReply r = busctl({"call", Bus, object, Bus, "SSRunOptimizationFile", "sn",
                                          QString::fromStdString(file), "0"});
        EXPECT_FALSE(r.ok) << file;
        EXPECT_NE(r.error.find(says), std::string::npos) << r.error;
    }
    // The job's own studies (LIGHTENDS.ZOP, LIGHTENDS.ZDC), which it lacks, are refused by
    // name as a study file named by the client is: nothing run.
    const std::map<std::string, std::string> folderBefore = folderFileBytes(work + "/LIGHTENDS");
    const std::pair<const char*, const char*> modes[] = {
        {"0", "ZOP"}, {"1", "ZDC"}, {"-32768", "ZDC"}};
    for (const auto& [mode, ext] : modes) {
        SCOPED_TRACE(mode);
        const AutomationReply run =
            busctl({"call", Bus, object, Bus, "SSRunOptimization", "n", "--", mode});
        EXPECT_FALSE(run.ok);
        EXPECT_NE(run.error.find("SSRunOptimization: the job's"), std::string::npos) << run.error;
        EXPECT_NE(run.error.find("there is no study file " + work + "/LIGHTENDS/LIGHTENDS." + ext +
                                 "; nothing was run."),
                  std::string::npos)
            << run.error;
    }
    EXPECT_EQ(filesThatDiffer(folderBefore, folderFileBytes(work + "/LIGHTENDS")),
              std::vector<std::string> {});
    releaseAndExpectTheEnd();
}

// A study's numbers that are no numbers (not finite, or past single precision) are refused by
// name with the study file as it was; a study put is written whole, so that another name of the
// file (a user's hard-linked copy outside the folder) keeps its bytes; and a study that starts
// from no number ends with the flowsheet put back, the cooler at its 450 (the job's
// description), its records as before, the run failed by name.
TEST_F(AutomationBus, AStudysNumbersAreCheckedAndItsFileAndFlowsheetNeverLeftWithNoNumber)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(
        call("LoadJob", {"s", QString::fromStdString(work + "/LIGHTENDS/LIGHTENDS")}).toBool());
    const std::string file = work + "/LIGHTENDS/STUDY.ZOP";
    const std::string copy = home.path() + "/study-backup.ZOP";
    ASSERT_EQ(::link(file.c_str(), copy.c_str()), 0);
    std::string before;
    ASSERT_TRUE(tav::readFile(file, before));
    // The arguments after the path: variables, values, lower, upper, constraints, two bounds.
    const auto put = [&](int arg, int item, const char* value) {
        QStringList words {"call",
                           Bus,
                           object,
                           Bus,
                           "SSPutOptimizationVariables",
                           "snadadadnadad",
                           "--",
                           QString::fromStdString(file),
                           "2"};
        const char* variables[3][3] = {
            {"0", "0.5", "455"}, {"0", "0.1", "400"}, {"0", "0.9", "560"}};
        for (int k = 0; k < 3; ++k) {
            words += "3";
            for (int i = 0; i < 3; ++i)
                words += arg == k + 3 && item == i ? value : variables[k][i];
        }
        words += "1";
        const char* bounds[2][2] = {{"0", "8"}, {"0", "0"}};
        for (int k = 0; k < 2; ++k) {
            words += "2";
            for (int i = 0; i < 2; ++i)
                words += arg == k + 7 && item == i ? value : bounds[k][i];
        }
        return busctl(words);
    };
    struct Bad
    {
        int arg, item;
        const char* value;
        const char* says;
    };
    const Bad bad[] = {
        {3, 2, "nan", "item 2 of argument 3 (nan) is not a finite number"},
        {4, 1, "inf", "item 1 of argument 4 (inf) is not a finite number"},
        {8, 1, "-inf", "item 1 of argument 8 (-inf) is not a finite number"},
        {5, 2, "1e39", "item 2 of argument 5 (1e+39) is beyond the range of a single-precision"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.says);
        const AutomationReply r = put(b.arg, b.item, b.value);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(std::string("SSPutOptimizationVariables: ") + b.says),
                  std::string::npos)
            << r.error;
        std::string now;
        ASSERT_TRUE(tav::readFile(file, now));
        EXPECT_EQ(now, before);
    }
    // Element 0 is no item: whatever it holds, the put is taken.
    const AutomationReply taken = put(3, 0, "nan");
    ASSERT_TRUE(taken.ok) << taken.error;
    EXPECT_EQ(taken.data.first().toInt(), 1);
    std::string after, kept;
    ASSERT_TRUE(tav::readFile(file, after));
    ASSERT_TRUE(tav::readFile(copy, kept));
    EXPECT_NE(after, before);
    EXPECT_EQ(kept, before);
    EXPECT_EQ(std::filesystem::hard_link_count(file), 1u);

    // The study as another program may leave it: the cooler's start no number.
    auto study = std::make_unique<OptStudy>();
    std::memcpy(study.get(), after.data(), sizeof(OptStudy));
    ASSERT_FLOAT_EQ(study->var[1].value, 455.0f);
    study->var[1].value = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(tav::writeFileAtomic(
        file, std::string(reinterpret_cast<const char*>(study.get()), sizeof(OptStudy))));
    // A study its check refuses says why.
    {
        auto crossed = std::make_unique<OptStudy>();
        std::memcpy(crossed.get(), after.data(), sizeof(OptStudy));
        std::swap(crossed->var[1].lower, crossed->var[1].upper);
        const std::string refused = work + "/LIGHTENDS/CROSSED.ZOP";
        ASSERT_TRUE(tav::writeFileAtomic(
            refused, std::string(reinterpret_cast<const char*>(crossed.get()), sizeof(OptStudy))));
        EXPECT_EQ(
            call("SSRunOptimizationFile", {"sn", QString::fromStdString(refused), "0"}).toInt(), 1);
        const std::string said = call("ShowRunTimeMessages").toString().toStdString();
        EXPECT_NE(said.find("study variable 2 has a lower bound above its upper bound"),
                  std::string::npos)
            << said;
    }
    const std::string records = work + "/LIGHTENDS/LIGHTENDS.EQS";
    std::string eqs;
    ASSERT_TRUE(tav::readFile(records, eqs));
    EXPECT_NE(call("SSRunOptimizationFile", {"sn", QString::fromStdString(file), "0"}).toInt(), 0);
    const std::string said = call("ShowRunTimeMessages").toString().toStdString();
    EXPECT_NE(said.find("(no number); the flowsheet is put back"), std::string::npos) << said;
    const QString units = call("GetUnitOpInfo").toString();
    const AutomationReply cooler =
        busctl({"call", Bus, units, Bus, "GetUnitOpPar", "dnn", "--", "0", "4", "2"});
    ASSERT_TRUE(cooler.ok) << cooler.error;
    ASSERT_GE(cooler.data.size(), 2);
    EXPECT_NEAR(cooler.data[1].toObject().value("data").toDouble(), 450.0, 1e-3);
    releaseAndExpectTheEnd();
    std::string eqsAfter;
    ASSERT_TRUE(tav::readFile(records, eqsAfter));
    EXPECT_EQ(eqsAfter, eqs);
}

// A study run that answered is written whole with its records: the server killed right after
// it leaves the job at the study's final point (the cooler where the server last read it, moved
// from the description's 450), loaded again with nothing to put back.
TEST_F(AutomationBus, AServerKilledAfterAStudyRunLeavesTheJobAtTheStudysEnd)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    const std::string job = work + "/LIGHTENDS/LIGHTENDS";
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(job)}).toBool());
    // The reduced-gradient search (method 0), which ends on a put of its final point.
    const std::string file = work + "/LIGHTENDS/GRG.ZOP";
    std::string bytes;
    ASSERT_TRUE(tav::readFile(work + "/LIGHTENDS/STUDY.ZOP", bytes));
    ASSERT_EQ(bytes.size(), sizeof(OptStudy));
    auto study = std::make_unique<OptStudy>();
    std::memcpy(study.get(), bytes.data(), sizeof(OptStudy));
    study->obj.method = 0;
    ASSERT_TRUE(tav::writeFileAtomic(
        file, std::string(reinterpret_cast<const char*>(study.get()), sizeof(OptStudy))));
    EXPECT_EQ(call("SSRunOptimizationFile", {"sn", QString::fromStdString(file), "0"}).toInt(), 0);
    const QString units = call("GetUnitOpInfo").toString();
    const AutomationReply cooler =
        busctl({"call", Bus, units, Bus, "GetUnitOpPar", "dnn", "--", "0", "4", "2"});
    ASSERT_TRUE(cooler.ok) << cooler.error;
    ASSERT_GE(cooler.data.size(), 2);
    const double reached = cooler.data[1].toObject().value("data").toDouble();
    EXPECT_GT(std::fabs(reached - 450.0), 0.01);
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGKILL), 0);
    ASSERT_TRUE(program.waitForFinished(20000));
    FlushSysINIValues();
    auto local = std::make_unique<tav::app::CTAVRINOVBServer>();
    tav::headlessHost().clear();
    ASSERT_TRUE(local->LoadJob(job));
    EXPECT_NEAR(GetEqpVarValue(2, 4), reached, 1e-3 * std::fabs(reached));
    for (const std::string& line : tav::headlessHost().messages())
        EXPECT_EQ(line.find("put back"), std::string::npos) << line;
    local.reset();
    talk_shutdown();
}

// A rewrite by tavjob killed once it had removed the job's old files (they are then only in its
// change) is put back in a copy of the folder made later with its links and times, as in the
// folder itself: by `VQ5 /R` of another job of the folder, which names it, and by LoadJob of the
// job, which answers true. A copy without its times (the kept copies no longer those the record
// describes) is refused by name, its change left whole, the advice never to delete it, and a run
// of another job names it. Every file is compared with the folder before the rewrite.
TEST_F(AutomationBus, ACutRewritesCopyIsPutBackByEveryOpenerOrNamed)
{
    const std::string job = "job TWO\ncomponents methane ethane propane\nmodel 3 3\n"
                            "stream 1 T 300K P 30bar flows 1 1 1\n"
                            "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n";
    std::string again = job;
    again.replace(again.find("300K"), 4, "290K");
    std::string other = job;
    other.replace(other.find("TWO"), 3, "OTHER");
    const std::string one = home.writeFile("two.txt", job),
                      two = home.writeFile("again.txt", again),
                      three = home.writeFile("other.txt", other);
    const std::string folder = work + "/F", side = work + "/G";
    const std::string tavjob = "\"" TAV_PROGRAM_DIR "/tavjob\" ";
    ASSERT_EQ(shell(tavjob + "\"" + one + "\" \"" + folder + "\""), 0);
    ASSERT_EQ(shell(tavjob + "\"" + three + "\" \"" + side + "\""), 0);
    ASSERT_EQ(shell("cp -a \"" + side + "\"/OTHER* \"" + folder + "/\""), 0);
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/plant-data.txt", "the user's data\n"));
    const std::string pristine = home.path() + "/pristine";
    ASSERT_EQ(copyFolder(folder, pristine), 0);
    const std::map<std::string, std::string> before = folderFileBytes(folder);
    // The first file step at which the killed rewrite leaves the job's files only in its
    // change.
    bool cut = false;
    for (int step = 1; step < 400 && !cut; ++step) {
        ASSERT_EQ(
            shell("rm -rf \"" + folder + "\" && cp -a \"" + pristine + "\" \"" + folder + "\""), 0);
        (void)shell("TAV_TEST_KILL_AT_FILE_STEP=" + std::to_string(step) + " " + tavjob + "\"" +
                    two + "\" \"" + folder + "\"");
        cut = std::filesystem::exists(folder + "/.TWO.change/journal");
        for (const auto& [name, bytes] : folderFileBytes(folder))
            cut = cut && name.rfind("TWO", 0) != 0;
    }
    ASSERT_TRUE(cut);
    // A backup made well after the rewrite began.
    QThread::msleep(1500);
    const auto copy = [&](const char* name, const char* how) {
        const std::string to = work + "/" + name;
        EXPECT_EQ(shell(std::string("cp ") + how + " \"" + folder + "\" \"" + to + "\""), 0);
        return to;
    };
    const std::string ran = copy("RAN", "-a"), loaded = copy("LOADED", "-a"),
                      untimed = copy("UNTIMED", "-r");
    const std::string vq5 = "\"" TAV_PROGRAM_DIR "/VQ5\" ";
    const std::string log = home.path() + "/shell.log";
    std::string out;
    EXPECT_EQ(shell(vq5 + "\"" + ran + "/OTHER.vqx\" /R"), 0);
    ASSERT_TRUE(tav::readFile(log, out));
    EXPECT_NE(out.find("Job TWO: the program that last saved or ran it ended in the middle"),
              std::string::npos)
        << out;
    EXPECT_EQ(folderFileBytes(ran).at("TWO.vqx"), before.at("TWO.vqx"));
    EXPECT_EQ(folderFileBytes(ran).at("plant-data.txt"), before.at("plant-data.txt"));
    EXPECT_FALSE(std::filesystem::exists(ran + "/.TWO.change"));
    {
        FlushSysINIValues();
        auto local = std::make_unique<tav::app::CTAVRINOVBServer>();
        EXPECT_TRUE(local->LoadJob(loaded + "/TWO"));
        local.reset();
        talk_shutdown();
        std::map<std::string, std::string> now = folderFileBytes(loaded);
        now.erase("TVRNJOB.CFG");
        std::map<std::string, std::string> wanted = before;
        wanted.erase("TVRNJOB.CFG");
        EXPECT_EQ(filesThatDiffer(wanted, now), std::vector<std::string>());
        EXPECT_FALSE(std::filesystem::exists(loaded + "/.TWO.change"));
    }
    std::map<std::string, std::string> kept;
    for (const std::string& name : tav::findFiles(untimed + "/.TWO.change", "*"))
        (void)tav::readFile(untimed + "/.TWO.change/" + name, kept[name]);
    EXPECT_EQ(shell(vq5 + "\"" + untimed + "/OTHER.vqx\" /R"), 0);
    ASSERT_TRUE(tav::readFile(log, out));
    EXPECT_NE(out.find("Job TWO: "), std::string::npos) << out;
    EXPECT_NE(out.find("othing was put back or removed"), std::string::npos) << out;
    EXPECT_NE(out.find("do not delete it"), std::string::npos) << out;
    EXPECT_EQ(out.find("remove that folder"), std::string::npos) << out;
    std::map<std::string, std::string> still;
    for (const std::string& name : tav::findFiles(untimed + "/.TWO.change", "*"))
        (void)tav::readFile(untimed + "/.TWO.change/" + name, still[name]);
    EXPECT_EQ(still, kept);
}

TEST_F(AutomationBus, RegisteringWritesTheServiceFileThatStartsTheProgramWithoutAWindow)
{
    program.setProcessEnvironment(environment());
    program.start(TAV_PROGRAM_DIR "/VQ5", {"-RegServer"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    const std::string file = home.path() + "/xdg/dbus-1/services/TAVRINO.VBServer.service";
    std::string text;
    ASSERT_TRUE(tav::readFile(file, text));
    EXPECT_NE(text.find("Name=TAVRINO.VBServer\n"), std::string::npos) << text;
    EXPECT_NE(text.find("/VQ5\" /Automation\n"), std::string::npos) << text;

    // A bus that knows the service file starts the program itself for a client.
    QProcess activating;
    activating.setProcessEnvironment(environment());
    const QString activatingAddress = tav::test::startPrivateBus(activating);
    ASSERT_FALSE(activatingAddress.isEmpty());
    const AutomationReply made = tav::test::busctl(
        environment(), activatingAddress,
        {"call", Bus, "/TAVRINO/VBServer", "TAVRINO.VBServer.Factory", "CreateObject"}, 60);
    ASSERT_TRUE(made.ok) << made.error;
    const QString started = made.data.first().toString();
    const AutomationReply version = tav::test::busctl(
        environment(), activatingAddress, {"call", Bus, started, Bus, "GetAppVersion"}, 60);
    EXPECT_TRUE(version.ok) << version.error;
    EXPECT_EQ(version.data.first().toInt(), 5640);
    EXPECT_TRUE(
        tav::test::busctl(environment(), activatingAddress, {"call", Bus, started, Bus, "Release"})
            .ok);
    activating.kill();
    activating.waitForFinished(5000);

    program.start(TAV_PROGRAM_DIR "/VQ5", {"-UnregServer"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_FALSE(tav::fileExists(file));
}

// Before a job is loaded every method that works on a job answers an error that says so, and
// the others answer as they do with a job: the whole dispatch table, method by method.
TEST_F(AutomationBus, BeforeLoadJobEveryJobMethodAnswersThatNoJobIsLoaded)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    const QString job = QString::fromStdString(work + "/LIGHTENDS/LIGHTENDS");
    // The study file, two variables and no constraint, each array empty.
    const QStringList study {"snadadadnadad", "STUDY.ZOP", "2", "0", "0", "0", "0", "0", "0"};
    struct Case
    {
        QStringList call;
        bool needsJob;
    };
    const std::vector<Case> cases = {
        {{"RunJob"}, true},
        {{"GetFlowsheet"}, true},
        {{"GetUnitOpInfo"}, true},
        {{"GetUnitOpSpecUnitConversion"}, true},
        {{"GetStreamInfo"}, true},
        {{"GetStreamUnitConversion"}, true},
        {{"GetStreamProperty"}, true},
        {{"GetKValues"}, true},
        {{"GetEnthalpy"}, true},
        {{"GetFlash"}, true},
        {{"GetEngUnitConversion"}, true},
        {{"GetCompPPData"}, true},
        {{"GetWorkDir"}, false},
        {{"SwitchWorkDir", "s", QString::fromStdString(work)}, false},
        {{"GetNoOfJobsInWorkDir"}, false},
        {{"GetJobAt", "n", "0"}, false},
        {{"GetNoOfCasesInJob", "s", "LIGHTENDS"}, false},
        {{"GetCaseAt", "sn", "LIGHTENDS", "0"}, false},
        {{"SSRunAllUnits"}, true},
        {{"SSRunSelectedUnits", "v", "an", "2", "1", "2"}, true},
        {{"DynamicRunAllSteps"}, true},
        {{"DynamicRunStep"}, true},
        {{"DynamicRestoreToInitialState"}, true},
        {{"GetDynamicTimeInMinute"}, true},
        {{"GetDynamicTimeStepInMinute"}, true},
        {{"GetSimulationMode"}, true},
        {{"TakeProcessSnapShot", "s", job + "_SNAP"}, true},
        {{"LoadProcessSnapShot", "s", job + "_SNAP"}, true},
        {{"PauseSimulation"}, true},
        {{"SetCurrentAsInitialState"}, true},
        {{"OTSGetTimeScale"}, true},
        {{"OTSSetTimeScale", "d", "1"}, true},
        {{"ShowRunTimeMessages"}, true},
        {{"SSRunOptimization", "n", "0"}, true},
        {{"GetAppVersion"}, false},
        {{"EditUnitOpPar", "n", "1"}, true},
        {{"SSRunOptimizationFile", "sn", "STUDY.ZOP", "0"}, true},
        {QStringList {"SSGetOptimizationVariables"} + study, true},
        {QStringList {"SSPutOptimizationVariables"} + study, true},
    };
    // Every method of the table but LoadJob, whose answer opens the job.
    ASSERT_EQ(cases.size(), 39u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call.join(' ').toStdString());
        const AutomationReply r = busctl(QStringList {"call", Bus, object, Bus} + c.call);
        if (c.needsJob) {
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.find(c.call.first().toStdString() + ": no job is loaded"),
                      std::string::npos)
                << r.error;
        } else {
            EXPECT_TRUE(r.ok) << r.error;
        }
    }
    // No snapshot was taken, and a job loaded afterwards is served.
    EXPECT_FALSE(tav::fileExists(work + "/LIGHTENDS/LIGHTENDS_SNAP.TLK"));
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    EXPECT_EQ(call("GetSimulationMode").toInt(), 0);
    releaseAndExpectTheEnd();
}

// A run that fails answers so, as "VQ5 /R" on the same job exits 1: the feed's pressure in the
// job's records is 1e-5 psia (inside the domain of a pressure, which the data check holds a feed
// to; -5 kPa is refused there), and the units after it end with errors. RunJob
// answers false and SSRunAllUnits minus the count of units that ended with errors that the
// command-line run names. On the sound job, the stream object refuses a feed pressure of -5 kPa,
// a temperature that is not a number and one of 1e40 C, and a negative component flow (the feed
// keeps its values), and takes 150 kPa.
TEST_F(AutomationBus, AFailedRunAnswersFalseAndItsErrorsAsTheCommandLineRunCountsThem)
{
    // The light-ends job in SI units (C, kPa), and its copy with the bad feed pressure.
    std::ifstream in(TAV_SOURCE_DIR "/examples/light-ends.txt");
    std::stringstream text;
    text << in.rdbuf() << "units SI\n";
    const std::string description = home.writeFile("si.txt", text.str());
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + work + "/SI\""),
              0);
    ASSERT_EQ(shell("cp -r \"" + work + "/SI\" \"" + work + "/BAD\""), 0);
    const std::string records = work + "/BAD/LIGHTENDS.STR";
    std::vector<SBUFFER> streams = tav::test::streamRecords(records);
    bool changed = false;
    for (SBUFFER& s : streams)
        if (s.id == 1) {
            s.pressure = 1e-5f;
            changed = true;
        }
    ASSERT_TRUE(changed);
    {
        std::ofstream out(records, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(streams.data()),
                  std::streamsize(streams.size() * sizeof(SBUFFER)));
    }
    // The command line on a copy: exit 1, the count of units with errors in its message.
    ASSERT_EQ(shell("cp -r \"" + work + "/BAD\" \"" + reference + "/BAD\""), 0);
    const std::string log = home.path() + "/bad.log";
    const int raw =
        std::system(("TAVRINO_HOME=\"" + home.path() + "\" \"" TAV_PROGRAM_DIR "/VQ5\" \"" +
                     reference + "/BAD/LIGHTENDS.vqx\" /R > \"" + log + "\" 2>&1")
                        .c_str());
    std::string said;
    ASSERT_TRUE(tav::readFile(log, said));
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << said;
    const std::size_t at = said.find(" unit(s) ended with errors");
    ASSERT_NE(at, std::string::npos) << said;
    const int errors = std::atoi(said.substr(said.rfind(' ', at - 1) + 1).c_str());
    ASSERT_GE(errors, 1) << said;

    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(work + "/BAD/LIGHTENDS")}).toBool());
    EXPECT_FALSE(call("RunJob").toBool());
    EXPECT_EQ(call("SSRunAllUnits").toInt(), -errors);

    // The sound job: the bad values are refused when written.
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(work + "/SI/LIGHTENDS")}).toBool());
    EXPECT_TRUE(call("RunJob").toBool());
    const QString streamsObject = call("GetStreamInfo").toString();
    const auto feed = [&](const char* code) {
        const AutomationReply r = busctl(
            {"call", Bus, streamsObject, Bus, "OTSGetStreamParInUserUnit", "dnn", "0", code, "1"});
        EXPECT_TRUE(r.ok) << r.error;
        return r.data.size() >= 2 ? r.data[1].toObject().value("data").toDouble() : NAN;
    };
    const double pressure = feed("2"), temperature = feed("1");
    EXPECT_NEAR(pressure, 3000.0, 0.01);
    EXPECT_NEAR(temperature, 26.85, 0.001);
    const auto put = [&](const char* code, const char* value) {
        const AutomationReply r =
            busctl({"call", Bus, streamsObject, Bus, "OTSPutStreamParInUserUnit", "nnd", "--", "1",
                    code, value});
        // A refused value is answered by name: the failure names the stream and its property.
        if (!r.ok) {
            EXPECT_NE(r.error.find("stream 1 property " + std::string(code) + " "),
                      std::string::npos)
                << r.error;
            return 0;
        }
        return r.data.isEmpty() ? -1 : r.data[0].toObject().value("data").toInt();
    };
    EXPECT_EQ(put("2", "-5"), 0);
    EXPECT_EQ(put("2", "0"), 0);
    EXPECT_EQ(put("1", "nan"), 0);
    EXPECT_EQ(put("1", "1e40"), 0);
    EXPECT_EQ(put("1", "-300"), 0);
    // A component's flow below zero (code -1: the first component's mole flow).
    EXPECT_EQ(put("-1", "-3"), 0);
    EXPECT_EQ(feed("2"), pressure);
    EXPECT_EQ(feed("1"), temperature);
    EXPECT_EQ(put("2", "150"), 1);
    EXPECT_NEAR(feed("2"), 150.0, 1e-3);
    releaseAndExpectTheEnd();
}

// The program started for automation during a dynamic run of 200,000 steps: the run's time
// answers within a second and moves on, a second run is refused while the first goes on, and
// SIGTERM ends the program by itself with status 0, the job saved at the time it had reached.
// A client's long dynamic run paused by its PauseSimulation: the run's messages say that it was
// paused and where (the time it stopped at, of the schedule's 20000 min), never that it
// completed, and a call of another client refused during it is that client's answer alone;
// a step taken afterwards is a run of its own, not paused.
TEST_F(AutomationBus, APausedRunSaysWhereItWasPaused)
{
    const std::string description = home.writeFile(
        "paused.txt", "job PAUSED\ncomponents water\nmodel 3 3\n"
                      "stream 1 T 80F P 100psia flows 100\n"
                      "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 32=200\n"
                      "unit 2 DLAY in 2 out 3 set 2=6\n"
                      "dynamic\nsegment 20000 step 0.01\n");
    ASSERT_EQ(
        shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + work + "/PAUSED\""), 0);
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(work + "/PAUSED/PAUSED")}).toBool());
    QProcess run;
    run.setProcessEnvironment(environment());
    run.start("busctl", {"--address=" + address, "--timeout=900", "call", Bus, object, Bus,
                         "DynamicRunAllSteps"});
    ASSERT_TRUE(run.waitForStarted(5000));
    double time = 0.0;
    for (int k = 0; k < 1200 && !(time > 0.0); ++k) {
        QThread::msleep(25);
        time = call("GetDynamicTimeInMinute").toDouble();
    }
    ASSERT_GT(time, 0.0) << "the run did not start";
    // Asked in the middle of the run, the messages say how far it is, never that it completed.
    const std::string during = call("ShowRunTimeMessages").toString().toStdString();
    EXPECT_EQ(during.find("Run completed"), std::string::npos) << during;
    const std::string going = " Run in progress at ";
    const std::size_t goingAt = during.find(going);
    ASSERT_NE(goingAt, std::string::npos) << during;
    char* after = nullptr;
    const double reached = std::strtod(during.c_str() + goingAt + going.size(), &after);
    EXPECT_GT(reached, 0.0) << during;
    EXPECT_LT(reached, 20000.0) << during;
    EXPECT_EQ(std::string(after).rfind(" min of the schedule's 20000 min; not completed.", 0), 0u)
        << during;
    // A call refused in the middle of the run is answered to its own caller, not to the run's.
    const AutomationReply refused =
        busctl({"call", Bus, object, Bus, "SwitchWorkDir", "s", "/nonexistent/dir"});
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("/nonexistent/dir"), std::string::npos) << refused.error;
    call("PauseSimulation");
    ASSERT_TRUE(run.waitForFinished(20000)) << "the pause did not end the run";
    const std::string answered =
        (run.readAllStandardOutput() + run.readAllStandardError()).toStdString();
    EXPECT_EQ(run.exitCode(), 0) << answered;
    EXPECT_EQ(answered.find("SwitchWorkDir"), std::string::npos) << answered;
    const double pausedAt = call("GetDynamicTimeInMinute").toDouble();
    ASSERT_GT(pausedAt, 0.0);
    ASSERT_LT(pausedAt, 20000.0) << "the run was not paused before its end";
    const std::string said = call("ShowRunTimeMessages").toString().toStdString();
    EXPECT_EQ(said.find("Run completed"), std::string::npos) << said;
    const std::string paused = " Run paused at ";
    const std::size_t at = said.find(paused);
    ASSERT_NE(at, std::string::npos) << said;
    char* end = nullptr;
    const double reported = std::strtod(said.c_str() + at + paused.size(), &end);
    // Six digits, as the message gives it.
    EXPECT_NEAR(reported, pausedAt, 1e-5 * pausedAt) << said;
    EXPECT_EQ(std::string(end).rfind(" min of the schedule's 20000 min", 0), 0u) << said;

    EXPECT_EQ(call("DynamicRunStep").toInt(), 0);
    EXPECT_EQ(call("ShowRunTimeMessages").toString().toStdString().find(paused), std::string::npos);
}

TEST_F(AutomationBus, SigtermEndsTheAutomationProgramDuringALongRunWithTheJobSaved)
{
    const std::string description = home.writeFile(
        "long.txt", "job LONGRUN\ncomponents water\nmodel 3 3\n"
                    "stream 1 T 80F P 100psia flows 100\n"
                    "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 32=200\n"
                    "unit 2 DLAY in 2 out 3 set 2=6\n"
                    "dynamic\nsegment 200000 step 1\n");
    ASSERT_EQ(
        shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + work + "/LONGRUN\""),
        0);
    ASSERT_NO_FATAL_FAILURE(startServer());
    const QString job = QString::fromStdString(work + "/LONGRUN/LONGRUN");
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    QProcess run;
    run.setProcessEnvironment(environment());
    run.start("busctl", {"--address=" + address, "--timeout=900", "call", Bus, object, Bus,
                         "DynamicRunAllSteps"});
    ASSERT_TRUE(run.waitForStarted(5000));
    // The run's time, each read answered within a second, once it has passed `after` (read
    // every 25 ms, `reads` times at most).
    const auto timePast = [&](double after, int reads) {
        double now = after;
        for (int k = 0; k < reads && !(now > after); ++k) {
            QThread::msleep(25);
            QElapsedTimer clock;
            clock.start();
            now = call("GetDynamicTimeInMinute").toDouble();
            EXPECT_LT(clock.elapsed(), 1000);
        }
        return now;
    };
    const double time = timePast(0.0, 1200);
    ASSERT_GT(time, 0.0) << "the run did not start";
    const AutomationReply second = busctl({"call", Bus, object, Bus, "DynamicRunStep"});
    EXPECT_FALSE(second.ok);
    EXPECT_NE(second.error.find("a run is in progress"), std::string::npos) << second.error;
    // Within the 0.3 s that the run is given to go on.
    const double reached = timePast(time, 12);
    EXPECT_GT(reached, time) << "the run did not go on";

    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(20000)) << "SIGTERM did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
    run.waitForFinished(5000);
    FlushSysINIValues();
    auto local = std::make_unique<tav::app::CTAVRINOVBServer>();
    ASSERT_TRUE(local->LoadJob(work + "/LONGRUN/LONGRUN"));
    EXPECT_GE(local->GetDynamicTimeInMinute(), float(reached));
    local.reset();
    talk_shutdown();
}

/// The unit records of a job's ".EQS" file, and the file written back from them.
std::vector<EBUFFER> unitRecords(const std::string& file)
{
    std::string bytes;
    EXPECT_TRUE(tav::readFile(file, bytes)) << file;
    std::vector<EBUFFER> out(bytes.size() / sizeof(EBUFFER));
    if (!out.empty())
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(EBUFFER));
    return out;
}

void writeUnitRecords(const std::string& file, const std::vector<EBUFFER>& units)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(units.data()),
              std::streamsize(units.size() * sizeof(EBUFFER)));
}

// A unit's run-time message over the bus is the text the run's summary gives it, with the unit's
// id in it: the cooler's pressure drop of 1000 psi takes its outlet (435 psia in) below 0 psia,
// message 5135 " Error: unit %d: a drop of parameter 2 or 3 leaves an outlet no pressure.", which
// "VQ5 /R" on a copy writes into ErrSum.Txt as "* Equip.   2: " and that text. Units without a
// message (the splitter) answer code 0 and an empty text; ids of no unit are refused by name.
TEST_F(AutomationBus, AUnitsRunTimeMessageIsTheFormattedTextTheRunSummaryGives)
{
    ASSERT_NO_FATAL_FAILURE(writeCoolerDropJob());
    ASSERT_EQ(shell("cp -r \"" + work + "/DROP\" \"" + reference + "/DROP\""), 0);
    EXPECT_NE(shell("\"" TAV_PROGRAM_DIR "/VQ5\" \"" + reference + "/DROP/LIGHTENDS.vqx\" /R"), 0);
    std::string summary;
    ASSERT_TRUE(tav::readFile(reference + "/DROP/ErrSum.Txt", summary));
    const std::string expected =
        " Error: unit 2: a drop of parameter 2 or 3 leaves an outlet no pressure.";
    EXPECT_NE(summary.find("* Equip.   2: " + expected + "\n"), std::string::npos) << summary;

    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(work + "/DROP/LIGHTENDS")}).toBool());
    EXPECT_FALSE(call("RunJob").toBool());
    const QString units = call("GetUnitOpInfo").toString();
    const auto ask = [&](const char* method, const char* id) {
        const AutomationReply r = busctl({"call", Bus, units, Bus, method, "n", "--", id});
        EXPECT_TRUE(r.ok) << method << ": " << r.error;
        return r.data.isEmpty() ? QJsonValue() : r.data[0].toObject().value("data");
    };
    EXPECT_EQ(ask("GetUnitOpRunTimeErrorStr", "2").toString().toStdString(), expected);
    EXPECT_EQ(ask("GetUnitOpRunTimeErrorCode", "2").toInt(), 5135);
    EXPECT_EQ(ask("GetUnitOpRunTimeErrorStr", "4").toString(), "");
    EXPECT_EQ(ask("GetUnitOpRunTimeErrorCode", "4").toInt(), 0);
    // An id the job has no unit of is refused by name: "0, none" would say it ran cleanly.
    for (const char* id : {"0", "-1", "88"})
        for (const char* method : {"GetUnitOpRunTimeErrorStr", "GetUnitOpRunTimeErrorCode"}) {
            SCOPED_TRACE(std::string(method) + " " + id);
            const AutomationReply r = busctl({"call", Bus, units, Bus, method, "n", "--", id});
            EXPECT_FALSE(r.ok);
            EXPECT_NE(
                r.error.find(std::string(method) + ": there is no unit " + id + " in the job"),
                std::string::npos)
                << r.error;
        }
    // The run's messages give the same text.
    const std::string said = call("ShowRunTimeMessages").toString().toStdString();
    EXPECT_NE(said.find(expected), std::string::npos) << said;
    EXPECT_EQ(said.find('%'), std::string::npos) << said;
    releaseAndExpectTheEnd();
}

// A failed unit's results read over the bus are not calculated (not a number), never the last
// trial its record keeps, by every getter of single values and of the whole array; what the user
// gave it reads as given. The cooler's pressure drop of 1000 psi from 435 psia fails it: its
// calculated duty (parameter 21) is not a number, its outlet temperature of 450 R (parameter 4)
// and its drop (parameter 2) are as given, and the shortcut column after it, which calculated
// nothing, has no theoretical stages (parameter 10). In the sound job the cooler's duty is its
// energy balance, the enthalpy of its outlet (stream 3) less that of its inlet (stream 2).
TEST_F(AutomationBus, AFailedUnitsResultsReadNotCalculatedAndItsInputsAsGiven)
{
    ASSERT_NO_FATAL_FAILURE(writeCoolerDropJob());
    ASSERT_NO_FATAL_FAILURE(startServer());
    QString units;
    const auto value = [&](const char* method, const char* parameter, const char* unit) {
        const AutomationReply r =
            busctl({"call", Bus, units, Bus, method, "dnn", "--", "0", parameter, unit});
        EXPECT_TRUE(r.ok) << method << ": " << r.error;
        EXPECT_EQ(r.data.isEmpty() ? -1 : r.data[0].toObject().value("data").toInt(), 1) << method;
        if (r.data.size() < 2)
            return -1.0;
        const QJsonValue v = r.data[1].toObject().value("data");
        // busctl shows a double that is not a number as null or as a text.
        return v.isDouble() ? v.toDouble() : std::nan("");
    };
    const char* getters[] = {"GetUnitOpPar", "GetUnitOpParInCurUserUnit", "OTSGetUnitOpPar",
                             "OTSGetUnitOpParInCurUserUnit"};
    const auto spec = [&](const char* unit) {
        QStringList args {"call", Bus,  units, Bus,  "GetUnitOpSpecByID",
                          "nv",   "--", unit,  "ad", "30"};
        for (int k = 0; k < 30; ++k)
            args << "-1";
        const AutomationReply r = busctl(args);
        EXPECT_TRUE(r.ok) << r.error;
        std::vector<double> values;
        if (r.data.size() >= 3)
            for (const QJsonValue& v : r.data[2].toObject().value("data").toArray())
                values.push_back(v.isDouble() ? v.toDouble() : std::nan(""));
        return values;
    };

    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(work + "/DROP/LIGHTENDS")}).toBool());
    EXPECT_FALSE(call("RunJob").toBool());
    units = call("GetUnitOpInfo").toString();
    for (const char* getter : getters) {
        SCOPED_TRACE(getter);
        EXPECT_TRUE(std::isnan(value(getter, "21", "2"))) << "the cooler's duty";
        EXPECT_TRUE(std::isnan(value(getter, "10", "5"))) << "the column's stages";
        EXPECT_NEAR(value(getter, "2", "2"), 1000.0, 1e-3) << "the drop as given";
        EXPECT_NEAR(value(getter, "3", "4"), 0.6, 1e-6) << "the splitter's fraction as given";
    }
    EXPECT_NEAR(value("GetUnitOpPar", "4", "2"), 450.0, 1e-3) << "the outlet as given";
    const std::vector<double> failed = spec("2");
    // The bus gives an array from 0: element k holds parameter k, element 0 is left alone.
    ASSERT_EQ(failed.size(), 30u);
    EXPECT_EQ(failed[0], -1.0);
    EXPECT_EQ(failed[1], 2.0);
    EXPECT_NEAR(failed[2], 1000.0, 1e-3);
    EXPECT_NEAR(failed[4], 450.0, 1e-3);
    EXPECT_TRUE(std::isnan(failed[21])) << failed[21];
    // The cooler's outlet (stream 3) has no temperature or flow to read, nor has the mixer's
    // outlet (stream 2), downstream of the cooler through the recycle; the job's feed (stream 1)
    // has its 100 lbmol/h at 300 K (540 R).
    const QString streamsOfDrop = call("GetStreamInfo").toString();
    const auto streamValue = [&](const QString& object, const char* method, const char* code,
                                 const char* stream) {
        const AutomationReply r =
            busctl({"call", Bus, object, Bus, method, "dnn", "--", "0", code, stream});
        EXPECT_TRUE(r.ok) << method << ": " << r.error;
        if (r.data.size() < 2)
            return -1.0;
        const QJsonValue v = r.data[1].toObject().value("data");
        return v.isDouble() ? v.toDouble() : std::nan("");
    };
    for (const char* method : {"OTSGetStreamPar", "OTSGetStreamParInUserUnit"}) {
        SCOPED_TRACE(method);
        for (const char* code : {"1", "2", "5"})
            for (const char* stream : {"2", "3"})
                EXPECT_TRUE(std::isnan(streamValue(streamsOfDrop, method, code, stream)))
                    << code << " of " << stream;
        EXPECT_NEAR(streamValue(streamsOfDrop, method, "5", "1"), 100.0, 1e-3) << "the feed";
    }
    EXPECT_NEAR(streamValue(streamsOfDrop, "OTSGetStreamPar", "1", "1"), 540.0, 1e-3);

    ASSERT_TRUE(
        call("LoadJob", {"s", QString::fromStdString(work + "/LIGHTENDS/LIGHTENDS")}).toBool());
    EXPECT_TRUE(call("RunJob").toBool());
    units = call("GetUnitOpInfo").toString();
    const QString streamsObject = call("GetStreamInfo").toString();
    const auto enthalpy = [&](const char* stream) {
        const AutomationReply r =
            busctl({"call", Bus, streamsObject, Bus, "OTSGetStreamPar", "dnn", "0", "4", stream});
        EXPECT_TRUE(r.ok) << r.error;
        return r.data.size() >= 2 ? r.data[1].toObject().value("data").toDouble() : NAN;
    };
    const double balance = enthalpy("3") - enthalpy("2");
    ASSERT_LT(balance, 0.0) << "a cooler";
    for (const char* getter : {"GetUnitOpPar", "OTSGetUnitOpPar"})
        EXPECT_NEAR(value(getter, "21", "2"), balance, 1e-4 * std::fabs(balance)) << getter;
    const std::vector<double> sound = spec("2");
    ASSERT_EQ(sound.size(), 30u);
    EXPECT_NEAR(sound[21], balance, 1e-4 * std::fabs(balance));
    releaseAndExpectTheEnd();
}

// A run the input check refuses calculated nothing, and the run's messages say so with the
// check's reasons, never that the run completed: the splitter's fraction to the column not a
// number, and 5 (a fraction lies in 0 to 1). Once the job is sound again the run completes.
TEST_F(AutomationBus, ARefusedRunIsNotReportedAsCompleted)
{
    // Each bad value in a copy of the job, written before any job is open (closing a job
    // writes its records back).
    const std::vector<EBUFFER> sound = unitRecords(work + "/LIGHTENDS/LIGHTENDS.EQS");
    const std::pair<const char*, float> bad[] = {{"NAN", std::nanf("")}, {"FIVE", 5.0f}};
    for (const auto& [name, fraction] : bad) {
        ASSERT_EQ(shell("cp -r \"" + work + "/LIGHTENDS\" \"" + work + "/" + name + "\""), 0);
        std::vector<EBUFFER> units = sound;
        bool changed = false;
        for (EBUFFER& e : units)
            if (e.id == 4) {
                e.params[2] = fraction;
                changed = true;
            }
        ASSERT_TRUE(changed);
        writeUnitRecords(work + "/" + name + "/LIGHTENDS.EQS", units);
    }
    ASSERT_NO_FATAL_FAILURE(startServer());
    for (const auto& [name, fraction] : bad) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(work + "/" + name + "/LIGHTENDS")})
                        .toBool());
        EXPECT_FALSE(call("RunJob").toBool());
        const std::string said = call("ShowRunTimeMessages").toString().toStdString();
        EXPECT_EQ(said.find("Run completed"), std::string::npos) << said;
        EXPECT_EQ(said.rfind("* The input data check stopped the run; nothing was calculated.", 0),
                  0u)
            << said;
        // The check's reason: the splitter's parameter 3 named with its value.
        EXPECT_NE(said.find("unit 4 (DIVI) parameter 3 \"Split of outlet 1\" is " +
                            std::string(std::isnan(fraction) ? "nan" : "5")),
                  std::string::npos)
            << said;
    }
    ASSERT_TRUE(
        call("LoadJob", {"s", QString::fromStdString(work + "/LIGHTENDS/LIGHTENDS")}).toBool());
    EXPECT_TRUE(call("RunJob").toBool());
    const std::string said = call("ShowRunTimeMessages").toString().toStdString();
    EXPECT_EQ(said.find("input data check stopped"), std::string::npos) << said;
    EXPECT_NE(said.find("converged"), std::string::npos) << said;
    releaseAndExpectTheEnd();
}

// A unit's value handed over the bus passes the check a job file's value passes: the splitter's
// fraction to the column (parameter 3) as not a number, infinite, 5 and 1.5 is refused (the
// put answers 0; a value the tables refuse is named in the reply), the splitter keeps 0.6 and
// the job still runs; 0.7 is taken, and the job description's line is no longer the unit's.
TEST_F(AutomationBus, AUnitValueHandedOverIsCheckedAsAJobFilesValue)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(
        call("LoadJob", {"s", QString::fromStdString(work + "/LIGHTENDS/LIGHTENDS")}).toBool());
    const QString units = call("GetUnitOpInfo").toString();
    const auto fraction = [&] {
        const AutomationReply r =
            busctl({"call", Bus, units, Bus, "OTSGetUnitOpParInCurUserUnit", "dnn", "0", "3", "4"});
        EXPECT_TRUE(r.ok) << r.error;
        return r.data.size() >= 2 ? r.data[1].toObject().value("data").toDouble() : NAN;
    };
    EXPECT_NEAR(fraction(), 0.6, 1e-6);
    for (const char* value : {"nan", "inf", "5", "1.5"}) {
        SCOPED_TRACE(value);
        const AutomationReply r = busctl({"call", Bus, units, Bus, "OTSPutUnitOpParInCurUserUnit",
                                          "nnd", "--", "4", "3", value});
        if (r.ok) {
            EXPECT_EQ(r.data.isEmpty() ? -1 : r.data[0].toObject().value("data").toInt(), 0);
        } else {
            EXPECT_NE(r.error.find("parameter 3 \"Split of outlet 1\""), std::string::npos)
                << r.error;
        }
        EXPECT_NEAR(fraction(), 0.6, 1e-6);
    }
    // Every get and put names what the job has none of, or a value the tables refuse, and
    // answers failure: a unit, stream or parameter that does not exist, a value that is not a
    // number, 7.5 for the drum's mode (a whole code). The units keep their values.
    const QString streams = call("GetStreamInfo").toString();
    const auto feedFlow = [&] {
        const AutomationReply r =
            busctl({"call", Bus, streams, Bus, "OTSGetStreamPar", "dnn", "0", "5", "1"});
        EXPECT_TRUE(r.ok) << r.error;
        return r.data.size() >= 2 ? r.data[1].toObject().value("data").toDouble() : NAN;
    };
    const double flowBefore = feedFlow();
    EXPECT_GT(flowBefore, 0.0);
    struct Refused
    {
        const QString* object;
        const char* method;
        std::vector<std::string> args;
        const char* named;
    };
    const std::vector<Refused> refused = {
        {&units, "PutUnitOpPar", {"nnd", "--", "3", "2", "7.5"}, "unit 3 (FLAS) parameter 2 "},
        {&units,
         "PutUnitOpPar",
         {"nnd", "--", "4", "3", "nan"},
         "\"Split of outlet 1\" is nan, not a finite"},
        {&units, "PutUnitOpPar", {"nnd", "--", "4", "300", "0.5"}, "unit 4 has no variable 300"},
        {&units, "OTSPutUnitOpPar", {"nnd", "--", "99", "3", "0.5"}, "there is no unit 99 in"},
        {&units, "GetUnitOpPar", {"dnn", "--", "0", "3", "99"}, "there is no unit 99 in the job"},
        {&units, "OTSGetUnitOpPar", {"dnn", "--", "0", "300", "4"}, "unit 4 has no variable 300"},
        {&streams, "OTSGetStreamPar", {"dnn", "--", "0", "1", "-1"}, "there is no stream -1 in"},
        {&streams, "OTSGetStreamPar", {"dnn", "--", "0", "1", "32767"}, "no stream 32767 in"},
        {&streams, "OTSPutStreamPar", {"nnd", "--", "99", "1", "500"}, "no stream 99 in the job"},
        // Every call that takes a unit's or a stream's id names an id the job does not have,
        // rather than answer 0 or "" as for one that has no error, label or stages.
        {&units, "GetUnitOpRunTimeErrorCode", {"n", "--", "88", "", ""}, "there is no unit 88"},
        {&units, "GetUnitOpRunTimeErrorStr", {"n", "--", "88", "", ""}, "there is no unit 88"},
        {&units, "GetUnitOpLabelByID", {"n", "--", "88", "", ""}, "there is no unit 88 in"},
        {&units, "GetNoOfStagesByID", {"n", "--", "-2", "", ""}, "there is no unit -2 in"},
        {&units, "GetUnitOpCategoryByID", {"n", "--", "0", "", ""}, "there is no unit 0 in"},
        {&streams, "GetStreamLabelByID", {"n", "--", "77", "", ""}, "there is no stream 77 in"},
        {&streams, "GetStreamCost", {"nnd", "--", "77", "0", "0"}, "there is no stream 77 in"},
        // Property numbers a stream has none of (1 to 68, a component's flow negative), and
        // one that is not put (only the conditions and flows, 1 to 9, are).
        {&streams, "OTSGetStreamPar", {"dnn", "--", "0", "999", "1"}, "has no property 999"},
        {&streams, "OTSGetStreamPar", {"dnn", "--", "0", "0", "1"}, "has no property 0"},
        {&streams, "OTSGetStreamPar", {"dnn", "--", "0", "200", "1"}, "has no property 200"},
        {&streams,
         "OTSGetStreamParInUserUnit",
         {"dnn", "--", "0", "251", "1"},
         "has no property 251"},
        {&streams, "OTSPutStreamPar", {"nnd", "--", "1", "999", "5"}, "has no property 999"},
        {&streams, "OTSPutStreamPar", {"nnd", "--", "1", "0", "5"}, "has no property 0"},
        {&streams, "OTSPutStreamPar", {"nnd", "--", "1", "50", "5"}, "property 50 cannot be put"},
        {&streams,
         "OTSPutStreamPar",
         {"nnd", "--", "1", "1", "1e30"},
         "outside the domain of a temperature"},
        // No flow a client gives is negative: a total by mole, mass or volume (which would be
        // scaled to its size and run forwards), in the program's units or the user's, nor a
        // component's flow, whichever call gives it.
        {&streams,
         "OTSPutStreamPar",
         {"nnd", "--", "1", "5", "-10"},
         "the value of stream 1 property 5 is a negative flow"},
        {&streams,
         "OTSPutStreamPar",
         {"nnd", "--", "1", "6", "-500"},
         "the value of stream 1 property 6 is a negative flow"},
        {&streams,
         "OTSPutStreamParInUserUnit",
         {"nnd", "--", "1", "5", "-20"},
         "the value of stream 1 property 5 is a negative flow"},
        {&streams,
         "OTSPutStreamPar",
         {"nnd", "--", "1", "7", "-1"},
         "the value of stream 1 property 7 is a negative flow"},
        {&streams,
         "PutStreamByID",
         {"nddddv", "--", "1", "383.67", "435.113", "0", "0", "ad", "6", "0", "-5", "0", "0", "0",
          "0"},
         "stream 1: the flow of component 1 is a negative flow; nothing was written"},
        // Fouling factors outside the domain of one (not a number, below 0, far above any).
        {&units,
         "SetFoulingFactors",
         {"ndd", "--", "1", "nan", "nan"},
         "the tube side fouling factor nan is outside the domain of a fouling factor"},
        {&units,
         "SetFoulingFactors",
         {"ndd", "--", "1", "0.001", "-5"},
         "shell side fouling factor -5 is"},
        {&units,
         "SetFoulingFactors",
         {"ndd", "--", "1", "1e30", "0"},
         "tube side fouling factor 1e+30 is"},
    };
    for (const Refused& c : refused) {
        SCOPED_TRACE(std::string(c.method) + " " + c.args[2] + " " + c.args[3] + " " + c.args[4]);
        std::vector<std::string> line = {"call", QString(Bus).toStdString(),
                                         c.object->toStdString(), QString(Bus).toStdString(),
                                         c.method};
        line.insert(line.end(), c.args.begin(), c.args.end());
        QStringList words;
        for (const std::string& w : line)
            if (!w.empty())
                words << QString::fromStdString(w);
        const AutomationReply r = busctl(words);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
    }
    EXPECT_NEAR(fraction(), 0.6, 1e-6);
    EXPECT_EQ(feedFlow(), flowBefore);
    const AutomationReply mode =
        busctl({"call", Bus, units, Bus, "GetUnitOpPar", "dnn", "0", "2", "3"});
    ASSERT_TRUE(mode.ok) << mode.error;
    EXPECT_EQ(mode.data.size() >= 2 ? mode.data[1].toObject().value("data").toDouble() : NAN, 5.0);
    EXPECT_TRUE(call("RunJob").toBool());
    const AutomationReply taken = busctl(
        {"call", Bus, units, Bus, "OTSPutUnitOpParInCurUserUnit", "nnd", "--", "4", "3", "0.7"});
    ASSERT_TRUE(taken.ok) << taken.error;
    EXPECT_NEAR(fraction(), 0.7, 1e-6);
    // The job description's line no longer gives the splitter's values; the others keep theirs.
    // The folder's mark changes with the job's files as they are saved, not at the put: a
    // program ended before the save leaves the mark as the job's files are.
    std::string mark;
    ASSERT_TRUE(tav::readFile(work + "/LIGHTENDS/.tavjob", mark));
    EXPECT_NE(mark.find("unit 4 "), std::string::npos) << mark;
    releaseAndExpectTheEnd();
    ASSERT_TRUE(tav::readFile(work + "/LIGHTENDS/.tavjob", mark));
    EXPECT_EQ(mark.find("unit 4 "), std::string::npos) << mark;
    EXPECT_NE(mark.find("unit 3 "), std::string::npos) << mark;
}

TEST_F(AutomationBus, LoadJobTakesAJobFromTheRootOrTheWorkFolderAndSaysWhatItTakes)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    const std::string job = work + "/LIGHTENDS/LIGHTENDS";
    // The program's working folder follows the open job's: a path from the work folder is taken
    // from the work folder all the same, and one job named both ways is one job, its lock this
    // program's. A folder or a missing file is refused naming why and the form taken.
    const struct
    {
        std::string path;
        std::string said; ///< "" taken
    } cases[] = {
        {job, ""},
        {"LIGHTENDS/LIGHTENDS", ""},
        {"LIGHTENDS/LIGHTENDS.VQX", ""},
        {job, ""},
        {"LIGHTENDS", "LIGHTENDS is a folder, not a job (its jobs: "},
        {work + "/LIGHTENDS", "/LIGHTENDS is a folder, not a job (its jobs: "},
        {work + "/LIGHTENDS/NOSUCH", "there is no job file "},
        {"NOSUCH/NOSUCH", "there is no job file " + work + "/NOSUCH/NOSUCH.VQX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const AutomationReply r =
            busctl({"call", Bus, object, Bus, "LoadJob", "s", QString::fromStdString(c.path)});
        if (c.said.empty()) {
            ASSERT_TRUE(r.ok) << r.error;
            EXPECT_TRUE(r.data.first().toBool());
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("folder and job code (/jobs/RAMPD/RAMPD)"), std::string::npos)
            << r.error;
        // The job that was open stays open.
        EXPECT_EQ(call("GetSimulationMode").toInt(), 0);
    }
    releaseAndExpectTheEnd();
    // A clean end leaves the job's folder without its lock.
    EXPECT_FALSE(tav::fileExists(tav::JobLock::lockFileOf(job)));
}

// The work folder's settings that are no settings file are refused by name as VQ5 refuses its
// own, and left byte for byte: the load answers false, the open job stays open; repaired, the
// file loads the job again.
TEST_F(AutomationBus, LoadJobRefusesAndKeepsWorkSettingsThatAreNoSettingsFile)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    const QString job = QString::fromStdString(work + "/LIGHTENDS/LIGHTENDS");
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    const std::string settings = work + "/TVRNWORK.CFG";
    std::string good;
    ASSERT_TRUE(tav::readFile(settings, good));
    const std::pair<std::string, const char*> damaged[] = {
        {std::string("[Tav\001rino 5]\nJob\0Code=ZZ\n\377\376junk\n", 32),
         "its byte 5 is the control character 0x01"},
        {good + std::string("JobCode=A\0B\n", 12), "is the control character 0x00"},
        {"LastJob=/x/y\n" + good, "its line 1 holds a key before any section"},
    };
    for (const auto& [bytes, says] : damaged) {
        SCOPED_TRACE(says);
        ASSERT_TRUE(tav::writeFileAtomic(settings, bytes));
        const AutomationReply r = busctl({"call", Bus, object, Bus, "LoadJob", "s", job});
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(settings + " is not a settings file: "), std::string::npos)
            << r.error;
        EXPECT_NE(r.error.find(says), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("It is left as it is"), std::string::npos) << r.error;
        std::string kept;
        ASSERT_TRUE(tav::readFile(settings, kept));
        EXPECT_EQ(kept, bytes);
        EXPECT_EQ(call("GetSimulationMode").toInt(), 0);
    }
    ASSERT_TRUE(tav::writeFileAtomic(settings, good));
    EXPECT_TRUE(call("LoadJob", {"s", job}).toBool());
    releaseAndExpectTheEnd();
}

TEST_F(AutomationBus, ARampsAndADelaysValuesAreJudgedAsTheDataCheckJudgesThem)
{
    const std::string description =
        home.writeFile("rampd.txt", "job RAMPD\n"
                                    "components water\n"
                                    "model 3 3\n"
                                    "stream 1 T 80F P 100psia flows 100\n"
                                    "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 "
                                    "12=20 31=100 32=200\n"
                                    "unit 2 DLAY in 2 out 3 set 2=6 3=2\n"
                                    "dynamic\n"
                                    "segment 10 step 1\n"
                                    "record streams 2 3\n");
    ASSERT_EQ(
        shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + work + "/RAMPD\""), 0);
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(work + "/RAMPD/RAMPD")}).toBool());
    const QString units = call("GetUnitOpInfo").toString();
    const auto value = [&](const char* unit, const char* n) {
        const AutomationReply r =
            busctl({"call", Bus, units, Bus, "GetUnitOpPar", "dnn", "--", "0", n, unit});
        EXPECT_TRUE(r.ok) << r.error;
        return r.data.size() >= 2 ? r.data[1].toObject().value("data").toDouble() : NAN;
    };
    // The ramp's target is stream 1 (5=1), its variable the flow (3=5); the delay holds 2
    // records. A value the job's data check refuses is refused by name, the old value kept.
    const struct
    {
        const char* unit;
        const char* n;
        const char* put;
        double held;      ///< the value after the put
        const char* said; ///< "" taken
    } cases[] = {
        {"1", "2", "99", 1.0, "parameter 2 \"Target unit or stream\" is 99: there is no stream"},
        {"1", "3", "300", 5.0,
         "parameter 3 \"Target variable\" is 300: a whole number of 0 (not "
         "given) or 1 to 6"},
        {"1", "3", "0", 5.0, "parameter 3 \"Target variable\" is 0: the variable kind must"},
        {"2", "3", "1.5", 2.0, "parameter 3 \"Records in the delay ring\" is 1.5: a whole number"},
        {"2", "3", "-0.5", 2.0, "is -0.5: a whole number"},
        {"2", "3", "4", 4.0, ""},
        {"1", "3", "6", 6.0, ""},
        {"1", "32", "250", 250.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.n + "=" + c.put);
        const AutomationReply r =
            busctl({"call", Bus, units, Bus, "PutUnitOpPar", "nnd", "--", c.unit, c.n, c.put});
        if (c.said[0] == '\0') {
            EXPECT_TRUE(r.ok) << r.error;
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
            EXPECT_NE(r.error.find("the unit keeps its value"), std::string::npos) << r.error;
        }
        EXPECT_EQ(value(c.unit, c.n), c.held);
    }
    // A whole parameter array is judged the same way.
    QStringList get {"call", Bus, units, Bus, "GetUnitOpSpecByID", "nv", "--", "1", "ad", "251"};
    for (int k = 0; k <= 250; ++k)
        get << "0";
    const AutomationReply got = busctl(get);
    ASSERT_TRUE(got.ok) << got.error;
    ASSERT_GE(got.data.size(), 3);
    QStringList put {"call", Bus, units, Bus, "PutUnitOpSpecByID", "nv", "--", "1", "ad", "251"};
    for (const QJsonValue& v : got.data[2].toObject().value("data").toArray())
        put << (v.isDouble() ? QString::number(v.toDouble(), 'g', 17) : "nan");
    ASSERT_EQ(put.size(), 10 + 251);
    put[10 + 2] = "99";
    const AutomationReply whole = busctl(put);
    EXPECT_FALSE(whole.ok);
    EXPECT_NE(whole.error.find("is 99: there is no stream of this id"), std::string::npos)
        << whole.error;
    EXPECT_EQ(value("1", "2"), 1.0);
    // The values taken run.
    EXPECT_EQ(call("DynamicRunAllSteps").toInt(), 0);
    releaseAndExpectTheEnd();
    EXPECT_FALSE(tav::fileExists(work + "/RAMPD/.RAMPD.lock"));
}

// A snapshot whose schedule or settings file is garbage is refused by name, and the job's files
// stay byte for byte as they were, its time at 0: a schedule of random bytes, one cut short, a
// settings file of random bytes, one of text that is no settings file, a stream record file with
// a part record, whole records of ids the job's reader refuses, no unit records or settings at
// all (files the job has). A snapshot that is not there is answered by name. The sound snapshot
// loads.
TEST_F(AutomationBus, AGarbageSnapshotIsRefusedByNameWithTheJobUnchanged)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    const std::string base = work + "/LIGHTENDS/LIGHTENDS";
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(base)}).toBool());
    ASSERT_TRUE(call("RunJob").toBool());
    const QString snap = QString::fromStdString(base + "_SNAP");
    call("TakeProcessSnapShot", {"s", snap});
    ASSERT_TRUE(tav::fileExists(base + "_SNAP.SCH"));
    ASSERT_TRUE(tav::fileExists(base + "_SNAP.TLK"));
    const auto jobFiles = [&] {
        std::map<std::string, std::string> files;
        for (const char* ext : {".TLK", ".SCH", ".STR", ".EQS", ".SPE", ".COP", ".EGU", ".OUT"}) {
            std::string bytes;
            if (tav::readFile(base + ext, bytes))
                files[ext] = bytes;
        }
        return files;
    };
    const auto before = jobFiles();
    ASSERT_EQ(before.count(".SCH"), 1u);
    std::mt19937 random(198);
    const auto garbage = [&](std::size_t n) {
        std::string bytes(n, '\0');
        for (char& c : bytes)
            c = char(random() & 0xFF);
        return bytes;
    };
    struct Case
    {
        const char* name;
        const char* ext;
        std::string bytes;
    };
    std::string stream, units;
    ASSERT_TRUE(tav::readFile(base + "_SNAP.STR", stream));
    ASSERT_TRUE(tav::readFile(base + "_SNAP.EQS", units));
    ASSERT_GE(stream.size(), sizeof(SBUFFER));
    ASSERT_GE(units.size(), 2 * sizeof(EBUFFER));
    // Whole records that the job's reader refuses: a stream of the id -11763, a unit of an id
    // that an earlier unit has.
    std::string badId = stream, twice = units;
    SBUFFER first {};
    std::memcpy(&first, badId.data(), sizeof first);
    first.id = -11763;
    std::memcpy(badId.data(), &first, sizeof first);
    EBUFFER unit {};
    std::memcpy(&unit, twice.data(), sizeof unit);
    std::memcpy(twice.data() + sizeof(EBUFFER), &unit, sizeof unit);
    // Whole records of ids the reader takes that do not fit the job's other records (another
    // job's stream file): a stream entering unit 999, which no unit record holds.
    std::string foreign = stream;
    SBUFFER entering {};
    std::memcpy(&entering, foreign.data(), sizeof entering);
    entering.to_unit = 999;
    std::memcpy(foreign.data(), &entering, sizeof entering);
    // The splitter's fraction to the column (unit 4, parameter 3) of 5, outside 0 to 1.
    std::string fiveSplit = units;
    for (std::size_t at = 0; at + sizeof(EBUFFER) <= fiveSplit.size(); at += sizeof(EBUFFER)) {
        EBUFFER e {};
        std::memcpy(&e, fiveSplit.data() + at, sizeof e);
        if (e.id == 4)
            e.params[2] = 5.0f;
        std::memcpy(fiveSplit.data() + at, &e, sizeof e);
    }
    ASSERT_NE(fiveSplit, units);
    const std::vector<Case> cases = {
        {"a splitter's fraction of 5", ".EQS", fiveSplit},
        {"a stream entering a unit the job has none of", ".STR", foreign},
        {"schedule of random bytes", ".SCH", garbage(sizeof(DYNA_SCHEDULE))},
        {"schedule cut short", ".SCH", garbage(100)},
        {"settings of random bytes", ".TLK", garbage(2000)},
        {"settings that are other text", ".TLK", "not a job\nat all\n"},
        {"streams with a part record", ".STR", stream + "xyz"},
        {"a stream of the id -11763", ".STR", badId},
        {"two units of one id", ".EQS", twice},
        // Files of the job's state the snapshot does not have (none: removed).
        {"no unit records", ".EQS", "(none)"},
        {"no settings", ".TLK", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string sound;
        const std::string file = base + "_SNAP" + c.ext;
        ASSERT_TRUE(tav::readFile(file, sound));
        if (c.bytes == "(none)")
            ASSERT_TRUE(std::filesystem::remove(file));
        else
            ASSERT_TRUE(tav::writeFileAtomic(file, c.bytes));
        const AutomationReply r =
            busctl({"call", Bus, object, Bus, "LoadProcessSnapShot", "s", snap});
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("LIGHTENDS_SNAP" + std::string(c.ext)), std::string::npos)
            << r.error;
        EXPECT_NE(r.error.find("The job is left as it was."), std::string::npos) << r.error;
        EXPECT_TRUE(jobFiles() == before) << "a job file changed";
        EXPECT_EQ(call("GetDynamicTimeInMinute").toDouble(), 0.0);
        ASSERT_TRUE(tav::writeFileAtomic(file, sound));
    }
    // Whole records of the job's flowsheet whose feed holds a state the run refuses (each a
    // value a put of it is refused over, or a liquid that would be solid: the feed's methane to
    // n-pentane all melt above 90 K, 162 R, and 20 R is 11 K): refused by name before a file of
    // the snapshot is copied, the job's stream file as it was.
    std::size_t feedAt = stream.size();
    for (std::size_t at = 0; at + sizeof(SBUFFER) <= stream.size(); at += sizeof(SBUFFER)) {
        SBUFFER r {};
        std::memcpy(&r, stream.data() + at, sizeof r);
        if (r.id == 1)
            feedAt = at;
    }
    ASSERT_LT(feedAt, stream.size());
    const QString streams = call("GetStreamInfo").toString();
    struct FeedCase
    {
        const char* name;
        void (*edit)(SBUFFER&);
        const char* why;
    };
    const FeedCase feeds[] = {
        {"a negative component flow", [](SBUFFER& r) { r.comp_flow[1] = -50.0f; },
         "stream 1: a component flow is negative"},
        {"a temperature that is not a number",
         [](SBUFFER& r) { r.temperature = std::numeric_limits<float>::quiet_NaN(); },
         "stream 1: its temperature is not a finite number"},
        {"a liquid at 20 R",
         [](SBUFFER& r) {
             r.temperature = 20.0f;
             r.vapor_fraction = 0.0f;
         },
         "stream 1: "},
        {"a vapour fraction of 1.5", [](SBUFFER& r) { r.vapor_fraction = 1.5f; },
         "stream 1: its vapour fraction is not from 0 to 1"},
    };
    for (const FeedCase& c : feeds) {
        SCOPED_TRACE(c.name);
        std::string edited = stream;
        SBUFFER r {};
        std::memcpy(&r, edited.data() + feedAt, sizeof r);
        c.edit(r);
        std::memcpy(edited.data() + feedAt, &r, sizeof r);
        ASSERT_TRUE(tav::writeFileAtomic(base + "_SNAP.STR", edited));
        const AutomationReply refused =
            busctl({"call", Bus, object, Bus, "LoadProcessSnapShot", "s", snap});
        EXPECT_FALSE(refused.ok);
        EXPECT_NE(refused.error.find("LIGHTENDS_SNAP.STR, " + std::string(c.why)),
                  std::string::npos)
            << refused.error;
        EXPECT_NE(refused.error.find("The job is left as it was."), std::string::npos)
            << refused.error;
        EXPECT_TRUE(jobFiles() == before) << "a job file changed";
        // The feed keeps its 300 K (540 R) of the job description.
        const AutomationReply t =
            busctl({"call", Bus, streams, Bus, "OTSGetStreamPar", "dnn", "0", "1", "1"});
        ASSERT_TRUE(t.ok) << t.error;
        ASSERT_GE(t.data.size(), 2);
        EXPECT_NEAR(t.data[1].toObject().value("data").toDouble(), 540.0, 0.01);
    }
    ASSERT_TRUE(tav::writeFileAtomic(base + "_SNAP.STR", stream));
    // A snapshot that is not there is answered by name, the job as it was.
    const AutomationReply missing =
        busctl({"call", Bus, object, Bus, "LoadProcessSnapShot", "s", snap + "_NONE"});
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("LIGHTENDS_SNAP_NONE cannot be loaded"), std::string::npos)
        << missing.error;
    EXPECT_TRUE(jobFiles() == before) << "a job file changed";
    const AutomationReply loaded =
        busctl({"call", Bus, object, Bus, "LoadProcessSnapShot", "s", snap});
    EXPECT_TRUE(loaded.ok) << loaded.error;
    EXPECT_TRUE(call("RunJob").toBool());
    releaseAndExpectTheEnd();
}

// A snapshot whose unit and stream records name each other but are another flowsheet's is
// refused by name, the job's files byte for byte as they were: the records of another job (one
// cooler HTXR between streams 1 and 2), the job's own with the cooler (unit 2) of the drum's
// type, with the column's feed (stream 6) leaving the drum (unit 3) instead of the splitter
// (unit 4), without the column (unit 5), and with a stream 10 the job has not leaving the column.
// The job's own snapshot loads and runs.
TEST_F(AutomationBus, ASnapshotOfAnotherFlowsheetIsRefusedByNameWithTheJobUnchanged)
{
    const std::string description =
        home.writeFile("other.txt", "job OTHERF\ncomponents 2 3 4 6 34\nmodel 3 3\n"
                                    "stream 1 T 300K P 30bar flows 30 20 20 15 15\n"
                                    "unit 1 HTXR in 1 out 2 set 4=450\n");
    ASSERT_EQ(
        shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + work + "/OTHERF\""), 0);
    std::string otherUnits, otherStreams;
    ASSERT_TRUE(tav::readFile(work + "/OTHERF/OTHERF.EQS", otherUnits));
    ASSERT_TRUE(tav::readFile(work + "/OTHERF/OTHERF.STR", otherStreams));
    ASSERT_EQ(otherUnits.size(), sizeof(EBUFFER));
    ASSERT_EQ(otherStreams.size(), 2 * sizeof(SBUFFER));
    ASSERT_NO_FATAL_FAILURE(startServer());
    const std::string folder = work + "/LIGHTENDS";
    const std::string base = folder + "/LIGHTENDS";
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(base)}).toBool());
    const QString snap = QString::fromStdString(base + "_SNAP");
    call("TakeProcessSnapShot", {"s", snap});
    std::string units, streams;
    ASSERT_TRUE(tav::readFile(base + "_SNAP.EQS", units));
    ASSERT_TRUE(tav::readFile(base + "_SNAP.STR", streams));
    ASSERT_EQ(units.size(), 5 * sizeof(EBUFFER));
    const auto unitAt = [&](int k) {
        EBUFFER e {};
        std::memcpy(&e, units.data() + k * sizeof e, sizeof e);
        return e;
    };
    const auto streamOf = [&](short id) {
        for (std::size_t at = 0; at + sizeof(SBUFFER) <= streams.size(); at += sizeof(SBUFFER)) {
            SBUFFER s {};
            std::memcpy(&s, streams.data() + at, sizeof s);
            if (s.id == id)
                return at;
        }
        return std::string::npos;
    };
    ASSERT_EQ(unitAt(1).id, 2);
    ASSERT_EQ(unitAt(2).id, 3);
    std::string drumType = units;
    EBUFFER cooler = unitAt(1);
    cooler.type = unitAt(2).type;
    std::memcpy(drumType.data() + sizeof(EBUFFER), &cooler, sizeof cooler);
    std::string rejoined = streams;
    const std::size_t feed = streamOf(6);
    ASSERT_NE(feed, std::string::npos);
    SBUFFER six {};
    std::memcpy(&six, rejoined.data() + feed, sizeof six);
    ASSERT_EQ(six.from_unit, 4);
    six.from_unit = 3;
    std::memcpy(rejoined.data() + feed, &six, sizeof six);
    // A stream 10 beside the column's bottoms, leaving the column too.
    std::string extra = streams;
    const std::size_t bottoms = streamOf(9);
    ASSERT_NE(bottoms, std::string::npos);
    SBUFFER ten {};
    std::memcpy(&ten, streams.data() + bottoms, sizeof ten);
    ten.id = ten.id_again = 10;
    extra.append(reinterpret_cast<const char*>(&ten), sizeof ten);
    const std::map<std::string, std::string> before = folderFileBytes(folder);
    struct Case
    {
        const char* name;
        std::string units, streams;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"another job's records", otherUnits, otherStreams,
         "_SNAP.EQS cannot be loaded: its unit 1 is of type "},
        {"the cooler of the drum's type", drumType, streams,
         "_SNAP.EQS cannot be loaded: its unit 2 is of type "},
        {"the column's feed from the drum", units, rejoined,
         "_SNAP.STR cannot be loaded: its stream 6 runs from unit 3 to unit 5, the job's from "
         "unit 4 to unit 5"},
        {"no column", units.substr(0, 4 * sizeof(EBUFFER)), streams,
         "which the snapshot's unit records do not hold"},
        {"a stream more", units, extra,
         "_SNAP.STR cannot be loaded: its stream 10 (from unit 5 to unit 0) is no stream of the "
         "job"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tav::writeFileAtomic(base + "_SNAP.EQS", c.units));
        ASSERT_TRUE(tav::writeFileAtomic(base + "_SNAP.STR", c.streams));
        const std::map<std::string, std::string> offered = folderFileBytes(folder);
        const AutomationReply r =
            busctl({"call", Bus, object, Bus, "LoadProcessSnapShot", "s", snap});
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("it is not a snapshot of this job. The job is left as it was."),
                  std::string::npos)
            << r.error;
        EXPECT_EQ(filesThatDiffer(offered, folderFileBytes(folder)), std::vector<std::string> {});
    }
    ASSERT_TRUE(tav::writeFileAtomic(base + "_SNAP.EQS", units));
    ASSERT_TRUE(tav::writeFileAtomic(base + "_SNAP.STR", streams));
    EXPECT_EQ(filesThatDiffer(before, folderFileBytes(folder)), std::vector<std::string> {});
    const AutomationReply loaded =
        busctl({"call", Bus, object, Bus, "LoadProcessSnapShot", "s", snap});
    EXPECT_TRUE(loaded.ok) << loaded.error;
    EXPECT_TRUE(call("RunJob").toBool());
    releaseAndExpectTheEnd();
}

// A job whose files a program ended in the middle of writing (here a child process that leaves
// with a change of them under way) is put back when a client loads it: the load answers true
// (the job is open), and its run-time messages name the job put back, the job loaded or another
// job of its folder (whose change the load puts back too), and say that no run was made; after
// a run they say what the run did.
TEST_F(AutomationBus, AClientIsToldThatTheJobItLoadsWasPutBack)
{
    const std::string folder = work + "/LIGHTENDS";
    const std::string base = folder + "/LIGHTENDS";
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/OTHER.TLK", "another job's settings\n"));
    for (const char* code : {"LIGHTENDS", "OTHER"}) {
        SCOPED_TRACE(code);
        const std::string killed = folder + "/" + code;
        std::string settings;
        ASSERT_TRUE(tav::readFile(killed + ".TLK", settings));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tav::JobChange change(killed);
            ::_exit(tav::writeFileAtomic(killed + ".TLK", "cut short\n") ? 0 : 2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_NO_FATAL_FAILURE(startServer());
        const AutomationReply loaded =
            busctl({"call", Bus, object, Bus, "LoadJob", "s", QString::fromStdString(base)});
        EXPECT_TRUE(loaded.ok) << loaded.error;
        EXPECT_TRUE(!loaded.data.isEmpty() && loaded.data.first().toBool());
        std::string now;
        ASSERT_TRUE(tav::readFile(killed + ".TLK", now));
        EXPECT_EQ(now, settings);
        EXPECT_EQ(call("ShowRunTimeMessages").toString().toStdString(),
                  "Job " + std::string(code) +
                      ": the program that last saved or ran it ended in the middle of writing "
                      "its files; the job is opened as it was before that save or run (1 file(s) "
                      "put back: " +
                      code + ".TLK).\n No run of the job has been made since it was opened.");
        EXPECT_TRUE(call("RunJob").toBool());
        EXPECT_NE(call("ShowRunTimeMessages").toString().toStdString().find("converged"),
                  std::string::npos);
        releaseAndExpectTheEnd();
    }
}

// A second program started for automation while the first serves the name cannot serve: it ends
// with status 1 and says why, naming the first program's process; the first serves on.
TEST_F(AutomationBus, ASecondAutomationProgramSaysWhyItEnds)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    QProcess second;
    second.setProcessEnvironment(environment());
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(TAV_PROGRAM_DIR "/VQ5", {"/Automation"});
    ASSERT_TRUE(second.waitForStarted(5000));
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitCode(), 1);
    const std::string out = second.readAll().toStdString();
    EXPECT_NE(out.find("VQ5: /Automation: another program already serves \"TAVRINO.VBServer\""),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("(process " + std::to_string(program.processId()) + ")"), std::string::npos)
        << out;
    EXPECT_EQ(call("GetAppVersion").toInt(), 5640);
    releaseAndExpectTheEnd();
}

// A snapshot's name that is another job of the folder (its drawing; its settings without a
// snapshot's marker), a user's own files without a snapshot's marker, or a snapshot of another
// job is refused by name: taking it writes nothing,
// loading it leaves the job as it was. A snapshot of the job itself is taken and loaded.
TEST_F(AutomationBus, AnotherJobIsNeitherWrittenNorLoadedAsASnapshot)
{
    const std::string folder = work + "/LIGHTENDS";
    for (const std::string& name : tav::findFiles(folder, "LIGHTENDS.*")) {
        const std::string ext = name.substr(9);
        ASSERT_TRUE(tav::copyFile(folder + "/" + name, folder + "/OTHER" + ext, false));
        if (ext != ".vqx") {
            ASSERT_TRUE(tav::copyFile(folder + "/" + name, folder + "/BARE" + ext, false));
            ASSERT_TRUE(tav::copyFile(folder + "/" + name, folder + "/THEIRS" + ext, false));
        }
    }
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/THEIRS.SNC", folder + "/OTHER\n"));
    // A user's own files under a name no snapshot wrote.
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/report.xml", "<mine/>\n"));
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/report.STR", "my table\n"));
    const std::string outside = work + "/outside";
    ASSERT_TRUE(std::filesystem::create_directories(outside));
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(folder + "/LIGHTENDS")}).toBool());
    const std::map<std::string, std::string> before = folderFileBytes(folder);
    struct Case
    {
        const char* method;
        const char* name;
        const char* said;
    };
    const std::vector<Case> cases = {
        {"TakeProcessSnapShot", "OTHER", " is another job (%.vqx is its drawing), not a snapshot"},
        {"TakeProcessSnapShot", "CASE1", " is another job (%.vqx is its drawing), not a snapshot"},
        {"TakeProcessSnapShot", "BARE", " is another job (%.TLK is its settings file, and it"},
        {"TakeProcessSnapShot", "THEIRS", " is a snapshot of another job (OTHER)"},
        {"TakeProcessSnapShot", "report", ".STR is a file no snapshot wrote (there is no"},
        // A file is found by its name in any letter case: a snapshot named like the job, or
        // like another job, in other letters would be taken for that job, and it for the
        // snapshot; loaded, such a name finds that job's files.
        {"TakeProcessSnapShot", "LIGHTENDS", " is the job's name LIGHTENDS. Nothing was written"},
        {"TakeProcessSnapShot", "lightends", " is the job's name LIGHTENDS in other letters"},
        {"TakeProcessSnapShot", "Lightends", " is the job's name LIGHTENDS in other letters"},
        {"TakeProcessSnapShot", "other", " is the name of the job OTHER of its folder in other"},
        {"TakeProcessSnapShot", "Bare", " is the name of the job BARE of its folder in other"},
        {"LoadProcessSnapShot", "lightends",
         " cannot be loaded: it is the name of the job LIGHTENDS"},
        {"LoadProcessSnapShot", "bare", " cannot be loaded: it is the name of the job BARE in"},
        {"LoadProcessSnapShot", "OTHER", " is another job (%.vqx is its drawing), not a snapshot"},
        {"LoadProcessSnapShot", "BARE", " is another job (%.TLK is its settings file, and it"},
        // The job's own kept cases are the runs', never a snapshot.
        {"TakeProcessSnapShot", "LIGHTENDS_Last", " is the job's own kept case (_Last"},
        {"TakeProcessSnapShot", "lightends_time0", " is the job's own kept case (_Time0"},
        {"LoadProcessSnapShot", "LIGHTENDS_Last", " is the job's own kept case (_Last"},
        // Another job's kept cases are that job's runs'.
        {"TakeProcessSnapShot", "OTHER_Last", " is the kept case of another job (OTHER)"},
        {"LoadProcessSnapShot", "OTHER_Time0", " is the kept case of another job (OTHER)"},
        {"LoadProcessSnapShot", "bare_last", " is the kept case of another job (bare)"},
        // A name whose folder is not the job's: nothing is written where it points.
        {"TakeProcessSnapShot", "../outside/victim", " has a folder that is not the job's folder"},
        {"TakeProcessSnapShot", "x/../../outside/y.txt",
         " has a folder that is not the job's folder"},
        {"LoadProcessSnapShot", "../outside/victim", " has a folder that is not the job's folder"},
        // A folder that is not there, then "..": the job's folder only once the folder is made,
        // and then another job's files; "." parts and a missing folder are refused alike.
        {"TakeProcessSnapShot", "uu/../OTHER", " has a folder that is not the job's folder"},
        {"TakeProcessSnapShot", "uu/../NEWSNAP", " has a folder that is not the job's folder"},
        {"LoadProcessSnapShot", "qq/../OTHER", " has a folder that is not the job's folder"},
        {"TakeProcessSnapShot", "./NEWSNAP", " has a folder that is not the job's folder"},
        {"TakeProcessSnapShot", "nope/NEWSNAP", " has a folder that is not the job's folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.name);
        const std::string base = folder + "/" + c.name;
        std::string said = c.said;
        if (const std::size_t at = said.find('%'); at != std::string::npos)
            said.replace(at, 1, base);
        const AutomationReply r =
            busctl({"call", Bus, object, Bus, c.method, "s", QString::fromStdString(base)});
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(base + said), std::string::npos) << r.error;
        EXPECT_EQ(filesThatDiffer(before, folderFileBytes(folder)), std::vector<std::string> {});
        EXPECT_TRUE(std::filesystem::is_empty(outside));
        for (const char* made : {"uu", "qq", "nope"})
            EXPECT_FALSE(std::filesystem::exists(folder + "/" + made)) << made;
    }
    // A bare name is one of the job's folder, in any letter case too.
    for (const char* bare : {"lightends", "LightEnds.SNC"}) {
        const AutomationReply r =
            busctl({"call", Bus, object, Bus, "TakeProcessSnapShot", "s", bare});
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("is the job's name LIGHTENDS in other letters"), std::string::npos)
            << r.error;
        EXPECT_EQ(filesThatDiffer(before, folderFileBytes(folder)), std::vector<std::string> {});
    }
    // By an absolute name outside the job's folder.
    const AutomationReply away = busctl({"call", Bus, object, Bus, "TakeProcessSnapShot", "s",
                                         QString::fromStdString(outside + "/abs")});
    EXPECT_FALSE(away.ok);
    EXPECT_NE(away.error.find("has a folder that is not the job's folder"), std::string::npos)
        << away.error;
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    call("TakeProcessSnapShot", {"s", QString::fromStdString(folder + "/LIGHTENDS_SNAP")});
    EXPECT_TRUE(tav::fileExists(folder + "/LIGHTENDS_SNAP.STR"));
    call("TakeProcessSnapShot", {"s", QString::fromStdString(folder + "/LIGHTENDS_SNAP")});
    call("LoadProcessSnapShot", {"s", QString::fromStdString(folder + "/LIGHTENDS_SNAP")});
    EXPECT_TRUE(call("RunJob").toBool());
    // A name that would be cut onto that snapshot (a dot that is no snapshot file's extension),
    // or that names no file a user could tell, is refused by name: the snapshot taken before
    // keeps its bytes, and nothing is written. The snapshot's own file names it.
    const std::map<std::string, std::string> snapped = folderFileBytes(folder);
    const std::pair<std::string, const char*> names[] = {
        {folder + "/LIGHTENDS_SNAP.2", "holds a dot that is not the extension of a snapshot's"},
        {folder + "/LIGHTENDS_SNAP.v2", "taken for the snapshot LIGHTENDS_SNAP"},
        {folder + "/LIGHTENDS_SNAP.x.STR", "holds a dot that is not the extension"},
        {folder + "/   ", "has no letter of a snapshot name (it is blanks alone)"},
        {folder + "/snap\x1b[31mRED", "holds the control character 0x1b"},
        {folder + "/two\nlines", "holds the control character 0x0a"},
    };
    for (const char* method : {"TakeProcessSnapShot", "LoadProcessSnapShot"})
        for (const auto& [name, says] : names) {
            SCOPED_TRACE(std::string(method) + " " + name);
            const AutomationReply r =
                busctl({"call", Bus, object, Bus, method, "s", QString::fromStdString(name)});
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.find(says), std::string::npos) << r.error;
            EXPECT_EQ(r.error.find('\x1b'), std::string::npos) << "a control character shown";
            EXPECT_EQ(filesThatDiffer(snapped, folderFileBytes(folder)),
                      std::vector<std::string> {});
        }
    call("LoadProcessSnapShot", {"s", QString::fromStdString(folder + "/LIGHTENDS_SNAP.SNC")});
    EXPECT_TRUE(call("RunJob").toBool());
    releaseAndExpectTheEnd();
    for (const char* name : {"OTHER", "BARE", "THEIRS"})
        for (const char* ext : {".TLK", ".STR", ".EQS"})
            EXPECT_EQ(before.at(name + std::string(ext)),
                      folderFileBytes(folder).at(name + std::string(ext)))
                << name << ext;
}

// A snapshot the disk has no room for (a file size limit stands for a full disk) is refused by
// name, and the job's folder is left byte for byte as it was.
TEST_F(AutomationBus, ASnapshotWithoutRoomIsRefusedAndLeavesTheFolderAsItWas)
{
    const std::string folder = work + "/LIGHTENDS";
    ASSERT_NO_FATAL_FAILURE(startServer(8));
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(folder + "/LIGHTENDS")}).toBool());
    const std::map<std::string, std::string> before = folderFileBytes(folder);
    const AutomationReply r = busctl({"call", Bus, object, Bus, "TakeProcessSnapShot", "s",
                                      QString::fromStdString(folder + "/SNAPA")});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("could not be written whole"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("the job's folder was put back as it was"), std::string::npos)
        << r.error;
    EXPECT_EQ(filesThatDiffer(before, folderFileBytes(folder)), std::vector<std::string> {});
    EXPECT_FALSE(tav::fileExists(folder + "/SNAPA.STR"));
    releaseAndExpectTheEnd();
}

// A job refused as it is loaded (its settings file is no settings file, or its unit records
// cut short) is not open, even with another job open before it: a run, a run of its units, a
// step, a snapshot and a unit's parameters are refused by name, none of its files is written,
// by them or by the program's end, and its lock is left for another program to take.
TEST_F(AutomationBus, AJobRefusedAtItsLoadIsNeitherRunNorWritten)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    std::string equations;
    ASSERT_TRUE(tav::readFile(work + "/LIGHTENDS/LIGHTENDS.EQS", equations));
    ASSERT_GT(equations.size(), 400u);
    std::string streamRecords;
    ASSERT_TRUE(tav::readFile(work + "/LIGHTENDS/LIGHTENDS.STR", streamRecords));
    ASSERT_EQ(streamRecords.size() % sizeof(SBUFFER), 0u);
    ASSERT_GE(streamRecords.size() / sizeof(SBUFFER), 3u);
    // The damages refused as the command-line run refuses them: a settings file that is none, a
    // unit file cut within a record, and a stream file of whole records that lacks streams the
    // units are connected to (the run would make them anew, empty).
    const std::pair<const char*, std::pair<const char*, std::string>> damages[] = {
        {"DAMAGED", {"LIGHTENDS.TLK", "not a job\nat all\n"}},
        {"CUT", {"LIGHTENDS.EQS", equations.substr(0, equations.size() - 300)}},
        {"FEWER", {"LIGHTENDS.STR", streamRecords.substr(0, sizeof(SBUFFER))}},
    };
    for (const auto& entry : damages) {
        const char* const folderName = entry.first;
        const auto& damage = entry.second;
        SCOPED_TRACE(folderName);
        const std::string damaged = work + "/" + folderName;
        ASSERT_EQ(shell("cp -r \"" + work + "/LIGHTENDS\" \"" + damaged + "\""), 0);
        ASSERT_TRUE(tav::writeFileAtomic(damaged + "/" + damage.first, damage.second));
        // The job's files, the folder's work settings among them (a refused load puts back
        // what it wrote); the reader keeps a damaged file as it found it beside it.
        const auto jobFiles = [&] {
            std::map<std::string, std::string> files = folderFileBytes(damaged);
            files.erase(damage.first + std::string(".damaged"));
            return files;
        };
        const std::map<std::string, std::string> before = jobFiles();
        ASSERT_TRUE(
            call("LoadJob", {"s", QString::fromStdString(work + "/LIGHTENDS/LIGHTENDS")}).toBool());
        const AutomationReply loaded = busctl({"call", Bus, object, Bus, "LoadJob", "s",
                                               QString::fromStdString(damaged + "/LIGHTENDS")});
        EXPECT_TRUE(!loaded.ok || loaded.data.first().toBool() == false) << loaded.error;
        EXPECT_NE(loaded.error.find(damage.first), std::string::npos) << loaded.error;
        const std::vector<QStringList> calls = {
            {"RunJob"},
            {"SSRunAllUnits"},
            {"DynamicRunStep"},
            {"TakeProcessSnapShot", "s", QString::fromStdString(damaged + "/LIGHTENDS_SNAP")},
            {"GetUnitOpInfo"},
        };
        for (const QStringList& c : calls) {
            SCOPED_TRACE(c.join(' ').toStdString());
            const AutomationReply r = busctl(QStringList {"call", Bus, object, Bus} + c);
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.find(c.first().toStdString() + ": no job is loaded"),
                      std::string::npos)
                << r.error;
            EXPECT_EQ(filesThatDiffer(before, jobFiles()), std::vector<std::string> {});
        }
        tav::JobLock lock;
        std::string why;
        EXPECT_TRUE(lock.take(damaged + "/LIGHTENDS", why)) << why;
        // The command-line run refuses the same job, naming the same file.
        lock.release();
        EXPECT_EQ(shell("\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + damaged + "/LIGHTENDS\""), 1);
        std::string said;
        ASSERT_TRUE(tav::readFile(home.path() + "/shell.log", said));
        EXPECT_NE(said.find("cannot be opened"), std::string::npos) << said;
        EXPECT_NE(said.find(damage.first), std::string::npos) << said;
    }
    releaseAndExpectTheEnd();
}

// The server killed at its file steps while it opens and runs a job (every step with
// TAV_TEST_KILL_EVERY=1), with another job's files and the user's in the job's folder: the job's
// next opener finds every file as before the run or as the whole run left it, the other files
// byte for byte as they were.
TEST_F(AutomationBus, AServerKilledInTheMiddleOfARunLeavesTheJobWhole)
{
    const std::string folder = work + "/LIGHTENDS";
    const std::string job = folder + "/LIGHTENDS";
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/OTHER.STR", "another job's streams\n"));
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/OTHER.TLK", "another job's settings\n"));
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/plant-data.txt", "the user's data\n"));
    // The folder's work settings are the program's; the report, the snapshot list and the last
    // run's marker name the time or the folder, and differ from one run to the next.
    const auto state = [&] {
        std::map<std::string, std::string> files = folderFileBytes(folder);
        files.erase("TVRNJOB.CFG");
        return files;
    };
    const auto fixed = [](std::map<std::string, std::string> files) {
        for (auto& [name, bytes] : files)
            if (name.size() > 4 && (name.compare(name.size() - 4, 4, ".doc") == 0 ||
                                    name.compare(name.size() - 4, 4, ".SNX") == 0 ||
                                    name.compare(name.size() - 4, 4, ".SNC") == 0))
                bytes = "(varies)";
        return files;
    };
    const auto restore = [&](const std::map<std::string, std::string>& files) {
        for (const auto& [name, bytes] : folderFileBytes(folder))
            std::filesystem::remove(folder + "/" + name);
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(tav::writeFileAtomic(folder + "/" + name, bytes)) << name;
    };
    const std::map<std::string, std::string> before = state();
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(job)}).toBool());
    ASSERT_TRUE(call("RunJob").toBool());
    // As the run left the job, and as the server's end wrote it back.
    const std::map<std::string, std::string> after = state();
    releaseAndExpectTheEnd();
    const std::map<std::string, std::string> closed = state();
    ASSERT_NE(fixed(after), fixed(before));
    const char* every = std::getenv("TAV_TEST_KILL_EVERY");
    const int stride = every ? std::max(1, std::atoi(every)) : 13;
    int kills = 0;
    for (int step = 1; step < 2000; step += stride) {
        ASSERT_NO_FATAL_FAILURE(restore(before));
        killAtStep = QString::number(step);
        ASSERT_NO_FATAL_FAILURE(startServer());
        (void)busctl({"call", Bus, object, Bus, "LoadJob", "s", QString::fromStdString(job)});
        const AutomationReply ran = busctl({"call", Bus, object, Bus, "RunJob"});
        if (ran.ok) {
            killAtStep.clear();
            releaseAndExpectTheEnd();
            break;
        }
        ASSERT_TRUE(program.waitForFinished(10000));
        ASSERT_EQ(program.exitStatus(), QProcess::CrashExit) << "step " << step;
        ++kills;
        tav::JobLock lock;
        std::string why;
        ASSERT_TRUE(lock.take(job, why)) << "step " << step << ": " << why;
        const std::map<std::string, std::string> now = state();
        EXPECT_TRUE(now == before || fixed(now) == fixed(after) || fixed(now) == fixed(closed))
            << "step " << step << ": " << lock.recovered()
            << "\nnot as before: " << ::testing::PrintToString(filesThatDiffer(before, now))
            << "\nnot as after: " << ::testing::PrintToString(filesThatDiffer(after, now));
        for (const char* name : {"OTHER.STR", "OTHER.TLK", "plant-data.txt", "CASE1.vqx"})
            EXPECT_EQ(now.count(name) ? now.at(name) : "(gone)", before.at(name)) << name;
    }
    killAtStep.clear();
    EXPECT_GE(kills, 3);
}

// A client that ends without Release (its session ends, and the system ends the program it
// started) leaves a job it did not change byte for byte as it was, another job's file and the
// user's file beside it too: the unattended settings of its session (no error boxes, no trace)
// are never written as the job's. A value it put is kept, the job's settings file as it was; a
// run it made leaves the job's own settings in it.
TEST_F(AutomationBus, AClientGoneWithoutReleaseLeavesTheJobAsItWasUnlessItChangedIt)
{
    const std::string folder = work + "/LIGHTENDS";
    const std::string job = folder + "/LIGHTENDS";
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/OTHER.TLK", "another job's settings\n"));
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/plant-data.txt", "the user's data\n"));
    const std::string copy = home.path() + "/pristine";
    ASSERT_EQ(shell("cp -r \"" + folder + "\" \"" + copy + "\""), 0);
    // The folder's work settings are the program's, written at the first opening.
    const auto state = [&] {
        std::map<std::string, std::string> files = folderFileBytes(folder);
        files.erase("TVRNJOB.CFG");
        return files;
    };
    enum class Made
    {
        Nothing,
        Put,
        Run,
    };
    for (const Made made : {Made::Nothing, Made::Put, Made::Run}) {
        SCOPED_TRACE(int(made));
        ASSERT_EQ(shell("rm -rf \"" + folder + "\" && cp -r \"" + copy + "\" \"" + folder + "\""),
                  0);
        const std::map<std::string, std::string> before = state();
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(job)}).toBool());
        const QString units = call("GetUnitOpInfo").toString();
        EXPECT_TRUE(busctl({"call", Bus, units, Bus, "GetUnitOpPar", "dnn", "0", "3", "3"}).ok);
        if (made == Made::Put)
            EXPECT_TRUE(
                busctl({"call", Bus, units, Bus, "PutUnitOpPar", "nnd", "--", "3", "3", "380"}).ok);
        if (made == Made::Run)
            EXPECT_TRUE(call("RunJob").toBool());
        ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
        const std::map<std::string, std::string> after = state();
        for (const char* name : {"OTHER.TLK", "plant-data.txt", "CASE1.vqx"})
            EXPECT_EQ(after.count(name) ? after.at(name) : "(gone)", before.at(name)) << name;
        if (made == Made::Nothing)
            EXPECT_EQ(filesThatDiffer(before, after), std::vector<std::string>());
        if (made == Made::Put)
            EXPECT_EQ(after.at("LIGHTENDS.TLK"), before.at("LIGHTENDS.TLK"));
        FlushSysINIValues();
        auto local = std::make_unique<tav::app::CTAVRINOVBServer>();
        ASSERT_TRUE(local->LoadJob(job));
        // The drum's 400 psia as the job description gives it, or the 380 put.
        EXPECT_NEAR(GetEqpVarValue(3, 3), made == Made::Put ? 380.0 : 400.0, 1e-3);
        // A job written by tavjob shows its errors and keeps no trace: 0 and 0.
        EXPECT_EQ(tav::jobNoBreaks(), 0);
        EXPECT_EQ(tav::jobDebugKey(), 0);
        local.reset();
        talk_shutdown();
    }
}

// A feed put with an enthalpy of 0 (the engine's mark of a state not given) and a vapour fraction
// of 0 takes the state its temperature, pressure and flows make: the put of the job's own feed
// conditions (300 K, 30 bar and its flows) gives back the enthalpy and vapour fraction the job
// description's flash gave it, and the run that follows runs (it failed, "An inlet of this unit
// is not defined", where the enthalpy of 0 was stored).
TEST_F(AutomationBus, AFeedPutWithoutAnEnthalpyTakesTheStateItsConditionsMake)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(
        call("LoadJob", {"s", QString::fromStdString(work + "/LIGHTENDS/LIGHTENDS")}).toBool());
    const QString streams = call("GetStreamInfo").toString();
    const auto feed = [&](const char* code) {
        const AutomationReply r =
            busctl({"call", Bus, streams, Bus, "OTSGetStreamPar", "dnn", "0", code, "1"});
        EXPECT_TRUE(r.ok) << r.error;
        return r.data.size() >= 2 ? r.data[1].toObject().value("data").toDouble() : NAN;
    };
    const double H = feed("4"), vf = feed("3");
    ASSERT_NE(H, 0.0);
    // 300 K is 540 R, 30 bar 435.113 psia; the flows of the description, lbmol/h.
    const AutomationReply put =
        busctl({"call", Bus, streams, Bus, "PutStreamByID", "nddddv", "1", "540", "435.113", "0",
                "0", "ad", "6", "0", "30", "20", "20", "15", "15"});
    ASSERT_TRUE(put.ok) << put.error;
    ASSERT_GE(put.data.size(), 1);
    EXPECT_EQ(put.data[0].toObject().value("data").toInt(), 5);
    EXPECT_NEAR(feed("1"), 540.0, 0.01);
    EXPECT_NEAR(feed("4"), H, 1e-3 * std::fabs(H));
    EXPECT_NEAR(feed("3"), vf, 1e-4);
    EXPECT_TRUE(call("RunJob").toBool());
    releaseAndExpectTheEnd();
}

// A session that changes nothing (a load, a read, Release) leaves the job's folder byte for byte
// as it was, the folder's job settings among its files: none is made where the user had none,
// and the user's own (a case of theirs, a note) is not written over.
TEST_F(AutomationBus, ASessionThatChangesNothingWritesNoJobSettings)
{
    const std::string folder = work + "/LIGHTENDS";
    const std::string settings = folder + "/TVRNJOB.CFG";
    for (const char* own : {"", "[CaseCode]\r\nCaseCode=MYCASE\r\n; my note\r\n"}) {
        SCOPED_TRACE(own);
        if (*own == '\0')
            (void)std::filesystem::remove(settings);
        else
            ASSERT_TRUE(tav::writeFileAtomic(settings, own));
        const std::map<std::string, std::string> before = folderFileBytes(folder);
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(folder + "/LIGHTENDS")}).toBool());
        const QString units = call("GetUnitOpInfo").toString();
        EXPECT_TRUE(busctl({"call", Bus, units, Bus, "GetUnitOpPar", "dnn", "0", "3", "3"}).ok);
        releaseAndExpectTheEnd();
        EXPECT_EQ(filesThatDiffer(before, folderFileBytes(folder)), std::vector<std::string>());
    }
}

// A read over the bus, answered or refused, writes nothing to the job: a get of a unit the job
// has none of (99, 77, 55, 0) is refused by name by every getter that takes a unit's id, and once
// the client has gone the job's folder is byte for byte as it was after the load (the unit
// records' file keeps its 5 records, no record of the ids asked for is added).
TEST_F(AutomationBus, ARefusedReadOfAUnitTheJobHasNotLeavesTheJobsFilesAsTheyWere)
{
    const std::string folder = work + "/LIGHTENDS";
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(folder + "/LIGHTENDS")}).toBool());
    const std::map<std::string, std::string> before = folderFileBytes(folder);
    ASSERT_EQ(before.at("LIGHTENDS.EQS").size(), 5 * sizeof(EBUFFER));
    const QString units = call("GetUnitOpInfo").toString();
    struct Read
    {
        const char* method;
        std::vector<std::string> args;
        const char* id;
    };
    const std::vector<Read> reads = {
        {"GetUnitOpPar", {"dnn", "--", "0", "2", "99"}, "99"},
        {"OTSGetUnitOpPar", {"dnn", "--", "0", "2", "77"}, "77"},
        {"GetUnitOpParInCurUserUnit", {"dnn", "--", "0", "2", "55"}, "55"},
        {"OTSGetUnitOpParInCurUserUnit", {"dnn", "--", "0", "2", "56"}, "56"},
        {"GetUnitOpLabelByID", {"n", "--", "57"}, "57"},
        {"GetUnitOpCategoryByID", {"n", "--", "58"}, "58"},
        {"GetNoOfStagesByID", {"n", "--", "59"}, "59"},
        {"GetUnitOpRunTimeErrorCode", {"n", "--", "60"}, "60"},
        {"GetUnitOpPar", {"dnn", "--", "0", "2", "0"}, "0"},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(std::string(r.method) + " " + r.id);
        QStringList args {"call", Bus, units, Bus, r.method};
        for (const std::string& a : r.args)
            args << QString::fromStdString(a);
        const AutomationReply reply = busctl(args);
        EXPECT_FALSE(reply.ok);
        EXPECT_NE(
            reply.error.find(std::string(r.method) + ": there is no unit " + r.id + " in the job"),
            std::string::npos)
            << reply.error;
    }
    // A second ask of the same ids is refused alike: no record was made for them.
    EXPECT_FALSE(busctl({"call", Bus, units, Bus, "GetUnitOpCategoryByID", "n", "--", "99"}).ok);
    releaseAndExpectTheEnd();
    EXPECT_EQ(filesThatDiffer(before, folderFileBytes(folder)), std::vector<std::string> {});
}

// Puts that would change a job wrongly are refused by name and leave every file of the job as it
// was after the session: a parameter array shorter than the unit's 250 (a put clears what the
// array does not give), fewer flows than the job's components (the ramp's job has one, so two
// elements), and reaction values for units that hold no reactions of that kind, or not finite.
TEST_F(AutomationBus, PutsThatWouldChangeTheJobWronglyAreRefusedByNameWithItsFilesKept)
{
    const std::string description =
        home.writeFile("rampd.txt", "job RAMPD\n"
                                    "components water\n"
                                    "model 3 3\n"
                                    "stream 1 T 80F P 100psia flows 100\n"
                                    "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 "
                                    "12=20 31=100 32=200\n"
                                    "unit 2 DLAY in 2 out 3 set 2=6\n"
                                    "dynamic\n"
                                    "segment 4000 step 0.05\n"
                                    "record streams 2 3\n");
    const std::string folder = work + "/RAMPD";
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + folder + "\""),
              0);
    const std::map<std::string, std::string> before = folderFileBytes(folder);
    ASSERT_EQ(before.count("RAMPD.XDR"), 0u);
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(folder + "/RAMPD")}).toBool());
    const QString units = call("GetUnitOpInfo").toString(),
                  streams = call("GetStreamInfo").toString(),
                  components = call("GetCompPPData").toString();
    struct Put
    {
        const QString* object;
        const char* method;
        QStringList args;
        const char* refusal;
    };
    const std::vector<Put> puts = {
        {&units,
         "PutUnitOpSpecByID",
         {"nv", "--", "1", "ad", "4", "0", "0", "1", "5"},
         "PutUnitOpSpecByID: the array gives parameters 1 to 3 of the unit's 250"},
        {&units,
         "PutUnitOpSpecByID",
         {"nv", "--", "1", "ad", "1", "0"},
         "the array gives parameters 1 to 0 of the unit's 250"},
        {&streams,
         "PutStreamByID",
         {"nddddv", "--", "1", "540", "100", "0", "0", "ad", "1", "0"},
         "PutStreamByID: stream 1: the array gives the flows of 0 component(s) where the job has "
         "1"},
        {&streams,
         "PutStreamByID",
         {"nddddv", "--", "1", "700", "100", "0", "0", "ad", "0"},
         "the flows of 0 component(s)"},
        {&units,
         "PutEquilibriumReactionPar",
         {"nnnnd", "--", "1", "1", "1", "62", "nan"},
         "PutEquilibriumReactionPar: unit 1 (RAMP) holds no equilibrium reactions"},
        {&units,
         "PutKineticReactionPar",
         {"nnnnd", "--", "2", "1", "1", "62", "-5"},
         "PutKineticReactionPar: unit 2 (DLAY) holds no kinetic reactions"},
        {&units,
         "PutKineticReactionPar",
         {"nnnnd", "--", "99", "1", "1", "62", "1"},
         "PutKineticReactionPar: there is no unit 99 in the job"},
        // A component's values and a pair's parameters that are no numbers.
        {&components,
         "PutData",
         {"nnv", "--", "1", "1", "ad", "2", "0", "nan"},
         "PutData: item 1 (nan) is not a finite single-precision number"},
        {&components,
         "PutBIP",
         {"nnv", "--", "1", "1", "ad", "3", "0", "0", "inf"},
         "PutBIP: item 2 (inf) is not a finite single-precision number"},
        {&components,
         "PutBIP",
         {"nnv", "--", "1", "1", "ad", "2", "0", "1e39"},
         "PutBIP: item 1 (1e+39) is not a finite single-precision number"},
    };
    for (const Put& p : puts) {
        SCOPED_TRACE(std::string(p.method) + " " + p.args.join(' ').toStdString());
        const AutomationReply reply =
            busctl(QStringList {"call", Bus, *p.object, Bus, p.method} + p.args);
        EXPECT_FALSE(reply.ok);
        EXPECT_NE(reply.error.find(p.refusal), std::string::npos) << reply.error;
        EXPECT_NE(reply.error.find("nothing was written"), std::string::npos) << reply.error;
    }
    // The ramp keeps its kind of target, its table's second time and value, the feed its state.
    const auto parameter = [&](const char* n) {
        const AutomationReply r =
            busctl({"call", Bus, units, Bus, "GetUnitOpPar", "dnn", "--", "0", n, "1"});
        EXPECT_TRUE(r.ok) << r.error;
        return r.data.size() >= 2 ? r.data[1].toObject().value("data").toDouble() : NAN;
    };
    EXPECT_EQ(parameter("5"), 1.0);
    EXPECT_EQ(parameter("12"), 20.0);
    EXPECT_EQ(parameter("32"), 200.0);
    const AutomationReply t =
        busctl({"call", Bus, streams, Bus, "OTSGetStreamPar", "dnn", "--", "0", "1", "1"});
    ASSERT_TRUE(t.ok) << t.error;
    EXPECT_NEAR(t.data[1].toObject().value("data").toDouble(), 539.67, 0.01); // 80 F in R
    releaseAndExpectTheEnd();
    EXPECT_EQ(filesThatDiffer(before, folderFileBytes(folder)), std::vector<std::string> {});
}

// A whole parameter array is taken over the bus as the objects take it in-process (element k
// parameter k, element 0 left), even the array GetUnitOpSpecByID gave; a value the job's files
// could not hold is refused by name and nothing of the array is written.
TEST_F(AutomationBus, AUnitsParameterArrayIsTakenWhenSoundAndRefusedByNameWhenNot)
{
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(
        call("LoadJob", {"s", QString::fromStdString(work + "/LIGHTENDS/LIGHTENDS")}).toBool());
    const QString units = call("GetUnitOpInfo").toString();
    const auto parameter = [&](const char* unit, const char* n) {
        const AutomationReply r =
            busctl({"call", Bus, units, Bus, "GetUnitOpPar", "dnn", "--", "0", n, unit});
        EXPECT_TRUE(r.ok) << r.error;
        return r.data.size() >= 2 ? r.data[1].toObject().value("data").toDouble() : NAN;
    };
    // The drum's parameters as the bus gives them: 251 elements, element 0 the client's own.
    QStringList get {"call", Bus, units, Bus, "GetUnitOpSpecByID", "nv", "--", "3", "ad", "251"};
    for (int k = 0; k <= 250; ++k)
        get << "0";
    const AutomationReply got = busctl(get);
    ASSERT_TRUE(got.ok) << got.error;
    ASSERT_GE(got.data.size(), 3);
    std::vector<QString> drum;
    for (const QJsonValue& v : got.data[2].toObject().value("data").toArray())
        drum.push_back(v.isDouble() ? QString::number(v.toDouble(), 'g', 17) : "nan");
    ASSERT_EQ(drum.size(), 251u);
    // Its heat duty, a result, not calculated before a run: handed back as read, it stays so.
    EXPECT_EQ(drum[5], "nan");
    ASSERT_EQ(drum[2].toDouble(), 5.0);   // the job description's mode
    ASSERT_EQ(drum[3].toDouble(), 400.0); // and pressure
    struct Put
    {
        const char* unit;
        int element;
        const char* value;
        const char* refusal;   ///< nullptr: taken
        double mode, pressure; ///< the drum's parameters 2 and 3 after the put
    };
    const std::vector<Put> puts = {
        {"3", 0, "99", nullptr, 5, 400},  // its own answer, element 0 the client's
        {"3", 3, "380", nullptr, 5, 380}, // a new pressure
        {"3", 2, "7.5", "parameter 2 ", 5, 380}, {"3", 3, "nan", "not a finite number", 5, 380},
        {"3", 3, "-50", "parameter 3 ", 5, 380}, {"99", 3, "380", "there is no unit 99", 5, 380},
    };
    for (const Put& p : puts) {
        SCOPED_TRACE(std::string(p.unit) + " element " + std::to_string(p.element) + " " + p.value);
        std::vector<QString> values = drum;
        values[std::size_t(p.element)] = p.value;
        if (p.element != 3 && p.refusal == nullptr)
            values[3] = "400";
        QStringList put {"call", Bus,  units,  Bus,  "PutUnitOpSpecByID",
                         "nv",   "--", p.unit, "ad", "251"};
        for (const QString& v : values)
            put << v;
        const AutomationReply r = busctl(put);
        if (p.refusal) {
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.find(p.refusal), std::string::npos) << r.error;
        } else {
            ASSERT_TRUE(r.ok) << r.error;
            ASSERT_FALSE(r.data.isEmpty());
            EXPECT_EQ(r.data[0].toObject().value("data").toInt(), 250);
        }
        EXPECT_EQ(parameter("3", "2"), p.mode);
        EXPECT_NEAR(parameter("3", "3"), p.pressure, 1e-3);
        drum[3] = QString::number(p.pressure, 'g', 17);
    }
    EXPECT_TRUE(call("RunJob").toBool());
    releaseAndExpectTheEnd();
}

// Two clients of one program, each with its object: the program holds one job at a time, so
// while A's object holds LIGHTENDS, B's LoadJob of DOTTED.JOB is refused by name and changes
// nothing. A's put goes into A's job, which stays locked against tavjob, and B's job is neither
// run nor written; once A has released its object, B opens its job, and A's put is in A's files.
TEST_F(AutomationBus, ASecondClientsLoadWhileAnotherHoldsTheJobIsRefusedByName)
{
    const std::string jobA = work + "/LIGHTENDS/LIGHTENDS", jobB = work + "/DOTTED.JOB/LIGHTENDS";
    const std::map<std::string, std::string> filesB = folderFileBytes(work + "/DOTTED.JOB");
    ASSERT_NO_FATAL_FAILURE(startServer());
    const QString a = object;
    const AutomationReply created =
        busctl({"call", Bus, "/TAVRINO/VBServer", "TAVRINO.VBServer.Factory", "CreateObject"});
    ASSERT_TRUE(created.ok) << created.error;
    const QString b = created.data.first().toString();
    ASSERT_NE(a, b);
    const auto on = [&](const QString& who, const QString& method, const QStringList& args = {}) {
        return busctl(QStringList {"call", Bus, who, Bus, method} + args);
    };
    ASSERT_TRUE(on(a, "LoadJob", {"s", QString::fromStdString(jobA)}).ok);
    for (const std::string& path : {jobB, jobA}) {
        SCOPED_TRACE(path);
        const AutomationReply refused = on(b, "LoadJob", {"s", QString::fromStdString(path)});
        EXPECT_FALSE(refused.ok && !refused.data.isEmpty() && refused.data[0].toBool());
        EXPECT_NE(refused.error.find("LoadJob: the job " + jobA +
                                     " is open for another client of this program"),
                  std::string::npos)
            << refused.error;
    }
    const QString units = on(a, "GetUnitOpInfo").data.first().toString();
    ASSERT_TRUE(on(units, "PutUnitOpPar", {"nnd", "--", "3", "3", "380"}).ok);
    const AutomationReply drum = on(units, "GetUnitOpPar", {"dnn", "--", "0", "3", "3"});
    ASSERT_TRUE(drum.ok) << drum.error;
    EXPECT_NEAR(drum.data[1].toObject().value("data").toDouble(), 380.0, 1e-3);
    // A's job keeps its lock: tavjob does not write over it.
    EXPECT_NE(shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + home.path() + "/job.txt\" \"" + work +
                    "/LIGHTENDS\""),
              0);
    std::string said;
    tav::readFile(home.path() + "/shell.log", said);
    EXPECT_NE(
        said.find("open in another program (process " + std::to_string(program.processId()) + ")"),
        std::string::npos)
        << said;
    EXPECT_EQ(on(a, "RunJob").data.first().toBool(), true);
    EXPECT_EQ(filesThatDiffer(filesB, folderFileBytes(work + "/DOTTED.JOB")),
              std::vector<std::string> {});
    // Released, A's object leaves the job open with no holder: B opens its own, which writes
    // A's job back with A's put.
    ASSERT_TRUE(on(a, "Release").ok);
    const AutomationReply opened = on(b, "LoadJob", {"s", QString::fromStdString(jobB)});
    ASSERT_TRUE(opened.ok) << opened.error;
    EXPECT_TRUE(opened.data.first().toBool());
    object = b;
    releaseAndExpectTheEnd();
    FlushSysINIValues();
    auto local = std::make_unique<tav::app::CTAVRINOVBServer>();
    ASSERT_TRUE(local->LoadJob(jobA));
    EXPECT_NEAR(GetEqpVarValue(3, 3), 380.0, 1e-3);
    local.reset();
    talk_shutdown();
}

// A dynamic run whose histories meet a file-size limit (the write fails with EFBIG) fails by
// name; the job's files are put back and the engine's records of the run dropped with them, so
// that neither the messages nor the program's end says or writes a run the files do not hold:
// the folder is as tavjob wrote it (the work settings, the program's, aside).
TEST_F(AutomationBus, ADynamicRunWhoseHistoriesTheDiskRefusesFailsAndLeavesTheJobAsItWas)
{
    const std::string description =
        home.writeFile("long.txt", "job LONG\ncomponents water\nmodel 3 3\n"
                                   "stream 1 T 80F P 100psia flows 100\n"
                                   "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 "
                                   "32=200\nunit 2 DLAY in 2 out 3 set 2=6\ndynamic\n"
                                   "segment 2000 step 1\nrecord streams 2 3\n");
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + work + "/LONG\""),
              0);
    const auto state = [&] {
        std::map<std::string, std::string> files = folderFileBytes(work + "/LONG");
        files.erase("TVRNJOB.CFG");
        return files;
    };
    const std::map<std::string, std::string> before = state();
    // The limit's signal is left as the shell has it: the server itself is not ended by it.
    ASSERT_NO_FATAL_FAILURE(startServer(64, true));
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(work + "/LONG/LONG")}).toBool());
    const AutomationReply r = busctl({"call", Bus, object, Bus, "DynamicRunAllSteps"});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(work + "/LONG/LONG.40"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("File too large"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("The job is closed as its files hold it"), std::string::npos) << r.error;
    const AutomationReply shown = busctl({"call", Bus, object, Bus, "ShowRunTimeMessages"});
    EXPECT_FALSE(shown.ok);
    EXPECT_NE(shown.error.find("no job is loaded"), std::string::npos) << shown.error;
    releaseAndExpectTheEnd();
    EXPECT_EQ(filesThatDiffer(before, state()), std::vector<std::string> {});
}

// A dynamic job goes back to its time zero whole or not at all: with a name of its time-zero
// case taken by a folder, the restore is refused by that name and the job, its time-zero case
// with it, stays byte for byte as the run left it; with the name free it is restored.
TEST_F(AutomationBus, ARestoreToTimeZeroThatCannotReadItsCaseRestoresNothing)
{
    const std::string description =
        home.writeFile("back.txt", "job BACK\ncomponents water\nmodel 3 3\n"
                                   "stream 1 T 80F P 100psia flows 100\n"
                                   "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 "
                                   "32=200\nunit 2 DLAY in 2 out 3 set 2=6\ndynamic\n"
                                   "segment 10 step 1\n");
    const std::string folder = work + "/BACK";
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + folder + "\""),
              0);
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder + "\""), 0);
    const std::string blocked = folder + "/BACK_Time0.STR";
    std::string timeZeroStreams;
    ASSERT_TRUE(tav::readFile(blocked, timeZeroStreams));
    ASSERT_FALSE(timeZeroStreams.empty());
    ASSERT_TRUE(std::filesystem::remove(blocked));
    ASSERT_TRUE(std::filesystem::create_directory(blocked));
    const auto state = [&] {
        std::map<std::string, std::string> files = folderFileBytes(folder);
        files.erase("TVRNJOB.CFG");
        return files;
    };
    const std::map<std::string, std::string> before = state();
    ASSERT_GE(before.count("BACK_Time0.EQS"), 1u);
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(folder + "/BACK")}).toBool());
    const AutomationReply r = busctl({"call", Bus, object, Bus, "DynamicRestoreToInitialState"});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(blocked + " is a folder, not a file"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("left as they were"), std::string::npos) << r.error;
    EXPECT_DOUBLE_EQ(call("GetDynamicTimeInMinute").toDouble(), 10.0);
    EXPECT_EQ(filesThatDiffer(before, state()), std::vector<std::string> {});
    // The name free again, the job goes back to time zero and its case is used up.
    ASSERT_TRUE(std::filesystem::remove(blocked));
    ASSERT_TRUE(tav::writeFileAtomic(blocked, timeZeroStreams));
    const AutomationReply restored =
        busctl({"call", Bus, object, Bus, "DynamicRestoreToInitialState"});
    EXPECT_TRUE(restored.ok) << restored.error;
    EXPECT_DOUBLE_EQ(call("GetDynamicTimeInMinute").toDouble(), 0.0);
    releaseAndExpectTheEnd();
    const std::map<std::string, std::string> after = state();
    EXPECT_EQ(after.count("BACK_Time0.STR") + after.count("BACK_Time0.EQS"), 0u);
    EXPECT_EQ(after.count("BACK.STR") ? after.at("BACK.STR") : "", timeZeroStreams);
}

// A job loaded by a client is written only in the folder whose lock the server took as it
// loaded it. When the path then names another folder (the link the job was loaded through
// re-pointed to another job's folder, or the job's folder moved away and another job's put at
// its path), every call that would write the job is refused by name, and neither folder
// changes a byte. Loading the path again opens the job now there, under a lock of its own.
TEST_F(AutomationBus, AJobIsWrittenOnlyInTheFolderWhoseLockTheServerHolds)
{
    // Another job of the same code in a folder of its own: its cooler at 440 F.
    std::ifstream in(TAV_SOURCE_DIR "/examples/light-ends.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::string job = text.str();
    const std::string cooler = "label COOLER set 4=450";
    ASSERT_NE(job.find(cooler), std::string::npos);
    job.replace(job.find(cooler), cooler.size(), "label COOLER set 4=440");
    const std::string description = home.writeFile("other.txt", job);
    namespace fs = std::filesystem;
    const struct
    {
        const char* what;
        bool throughLink;
    } cases[] = {{"the link loaded through re-pointed to another job's folder", true},
                 {"the folder moved away and another job's put at its path", false}};
    ASSERT_NO_FATAL_FAILURE(startServer());
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string n = std::to_string(++k);
        std::string opened = work + "/OPENED" + n, other = work + "/OTHER" + n;
        ASSERT_EQ(shell("cp -r \"" + work + "/LIGHTENDS\" \"" + opened + "\""), 0);
        ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + other + "\""),
                  0);
        const std::string path = c.throughLink ? work + "/LINK" + n : opened;
        if (c.throughLink)
            fs::create_directory_symlink(opened, path);
        ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(path + "/LIGHTENDS")}).toBool());
        ASSERT_TRUE(busctl({"call", Bus, object, Bus, "TakeProcessSnapShot", "s", "S0"}).ok);
        const std::map<std::string, std::string> openedBefore = folderFileBytes(opened),
                                                 otherBefore = folderFileBytes(other);
        ASSERT_NE(openedBefore.at("LIGHTENDS.EQS"), otherBefore.at("LIGHTENDS.EQS"));
        if (c.throughLink) {
            fs::remove(path);
            fs::create_directory_symlink(other, path);
        } else {
            fs::rename(opened, opened + "_moved");
            fs::rename(other, opened);
            other = opened;
            opened += "_moved";
        }
        const std::vector<QStringList> writes = {{"RunJob"},
                                                 {"SSRunAllUnits"},
                                                 {"TakeProcessSnapShot", "s", "S1"},
                                                 {"LoadProcessSnapShot", "s", "S0"}};
        for (const QStringList& w : writes) {
            SCOPED_TRACE(w.join(' ').toStdString());
            const AutomationReply r = busctl(QStringList {"call", Bus, object, Bus} + w);
            EXPECT_FALSE(r.ok) << "answered as done";
            EXPECT_NE(r.error.find("the job's folder " + path + "/ is no longer the one opened"),
                      std::string::npos)
                << r.error;
            EXPECT_NE(r.error.find("nothing was written"), std::string::npos) << r.error;
            EXPECT_EQ(filesThatDiffer(openedBefore, folderFileBytes(opened)),
                      std::vector<std::string> {});
            EXPECT_EQ(filesThatDiffer(otherBefore, folderFileBytes(other)),
                      std::vector<std::string> {});
        }
        EXPECT_FALSE(fs::exists(other + "/S1.STR"));
        EXPECT_FALSE(fs::exists(opened + "/S1.STR"));
        // The job now at the path, loaded again, is that folder's: run there, under its lock.
        ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(path + "/LIGHTENDS")}).toBool());
        EXPECT_TRUE(call("RunJob").toBool());
        EXPECT_NE(folderFileBytes(other).count("STREAMS.CSV"), 0u);
        EXPECT_EQ(filesThatDiffer(openedBefore, folderFileBytes(opened)),
                  std::vector<std::string> {});
    }
    releaseAndExpectTheEnd();
}

} // namespace

// A server killed at any moment of a call that writes the job beside its runs leaves the
// folder, once the next opener has put it right, byte for byte as it was before the call or as
// the whole call left it, with nothing of the call left half made (no temporary, no hidden change
// folder): a snapshot taken over an older one of its name or under a new name.
TEST_F(AutomationBus, ASnapshotCutAtAnyStepIsTheOldOneOrTheNewOne)
{
    const std::string steady = work + "/LIGHTENDS";
    // The steady job with a snapshot snapA of its state, and its drum's pressure changed since.
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(steady + "/LIGHTENDS")}).toBool());
    call("TakeProcessSnapShot", {"s", "snapA"});
    const QString units = call("GetUnitOpInfo").toString();
    ASSERT_TRUE(busctl({"call", Bus, units, Bus, "PutUnitOpPar", "nnd", "--", "3", "3", "380"}).ok);
    releaseAndExpectTheEnd();
    ASSERT_TRUE(tav::fileExists(steady + "/snapA.SNC"));
    for (const auto& [name, every] : {std::pair {"snapA", 5}, std::pair {"snapB", 8}}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(
            expectEveryCutOldOrNew(steady, "LIGHTENDS", "TakeProcessSnapShot", name, every));
    }
}

// The dynamic example of the job descriptions' guide, run to its end (its histories and
// time-zero case beside it), with the user's notes in its folder.
constexpr const char* RampedJob = "job RAMPED\ncomponents water\nmodel 3 3\n"
                                  "stream 1 T 80F P 100psia flows 100\n"
                                  "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 "
                                  "32=200\nunit 2 DLAY in 2 out 3 set 2=6\ndynamic\n"
                                  "segment 10 step 3\n"
                                  "segment 10 step 1 stop stream 2 flow above 170\n"
                                  "record streams 2 3\n";

// A snapshot of a new name cut at any step, in a job without a snapshot list and in one whose
// list names another snapshot: the list is one of the files the cut leaves old or new, so the
// next opener never finds it naming a snapshot whose files are gone.
TEST_F(AutomationBus, ANewSnapshotCutAtAnyStepLeavesTheJobsListOldOrNew)
{
    const std::string folder = work + "/RAMPED";
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + home.writeFile("ramped.txt", RampedJob) +
                    "\" \"" + folder + "\""),
              0);
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder + "/RAMPED\""), 0);
    home.writeFile("jobs/RAMPED/notes.md", "the user's notes\n");
    ASSERT_FALSE(tav::fileExists(folder + "/RAMPED.SNX"));
    ASSERT_NO_FATAL_FAILURE(
        expectEveryCutOldOrNew(folder, "RAMPED", "TakeProcessSnapShot", "keep", 6));
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(folder + "/RAMPED")}).toBool());
    ASSERT_TRUE(busctl({"call", Bus, object, Bus, "TakeProcessSnapShot", "s", "keep"}).ok);
    releaseAndExpectTheEnd();
    std::string list;
    ASSERT_TRUE(tav::readFile(folder + "/RAMPED.SNX", list));
    ASSERT_EQ(list, "keep\n");
    ASSERT_NO_FATAL_FAILURE(
        expectEveryCutOldOrNew(folder, "RAMPED", "TakeProcessSnapShot", "snew", 6));
    ASSERT_TRUE(tav::readFile(folder + "/RAMPED.SNX", list));
    EXPECT_EQ(list, "keep\n");
}

// A rewrite that tavjob refuses (the folder is a copy of the one it wrote the job in) puts back
// the change it began; ended at any file step of that, the job with its histories, its
// snapshot and the user's notes is run by the next `VQ5 /R` as the job it was: every file byte
// for byte as that run leaves the untouched job, the opener never refusing it, and saying files
// were put back only where some were.
TEST_F(AutomationBus, ARefusedRewriteEndedWhileItPutsItsChangeBackLeavesTheJobToRun)
{
    const std::string written = work + "/RAMPED", folder = work + "/COPIED";
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + home.writeFile("ramped.txt", RampedJob) +
                    "\" \"" + written + "\""),
              0);
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + written + "/RAMPED\""), 0);
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(written + "/RAMPED")}).toBool());
    ASSERT_TRUE(busctl({"call", Bus, object, Bus, "TakeProcessSnapShot", "s", "keep"}).ok);
    releaseAndExpectTheEnd();
    home.writeFile("jobs/RAMPED/notes.md", "the user's notes\n");
    std::string again = RampedJob;
    again.replace(again.find("flows 100"), 9, "flows 90");
    const std::string description = home.writeFile("ramped2.txt", again);
    const std::string pristine = home.path() + "/copied-pristine";
    ASSERT_EQ(copyFolder(written, pristine), 0);
    const auto reset = [&] { return copyFolder(pristine, folder); };
    // The untouched job as its next run leaves it.
    ASSERT_EQ(reset(), 0);
    const std::string vq5 = "\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder + "/RAMPED\"";
    ASSERT_EQ(shell(vq5), 0);
    const std::map<std::string, std::string> ran = everyFile(folder);
    ASSERT_TRUE(ran.count("keep.SNC") && ran.count("RAMPED.400") && ran.count("notes.md"));
    const std::string log = home.path() + "/shell.log";
    int cuts = 0;
    for (int step = 1; step < 100; ++step) {
        SCOPED_TRACE("ended at file step " + std::to_string(step));
        ASSERT_EQ(reset(), 0);
        const int rc = std::system(("TAVRINO_HOME=\"" + home.path() +
                                    "\" TAV_TEST_KILL_AT_FILE_STEP=" + std::to_string(step) +
                                    " \"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" +
                                    folder + "\" > \"" + log + "\" 2>&1")
                                       .c_str());
        ASSERT_TRUE(WIFEXITED(rc)) << rc;
        const bool cut = WEXITSTATUS(rc) == 128 + 9;
        std::string said;
        ASSERT_TRUE(tav::readFile(log, said));
        if (!cut) {
            // Refused whole, by name, with nothing written or removed.
            EXPECT_EQ(WEXITSTATUS(rc), 1) << said;
            EXPECT_NE(said.find("tavjob does not replace a job it did not write here"),
                      std::string::npos)
                << said;
            // Nothing was written, so nothing is said to be put back.
            EXPECT_NE(said.find("its files are as they were before this write"), std::string::npos)
                << said;
            EXPECT_EQ(said.find("put back"), std::string::npos) << said;
            EXPECT_EQ(filesThatDiffer(everyFile(pristine), everyFile(folder)),
                      std::vector<std::string> {});
            break;
        }
        ++cuts;
        EXPECT_EQ(shell(vq5), 0);
        ASSERT_TRUE(tav::readFile(log, said));
        EXPECT_EQ(said.find("cannot be followed"), std::string::npos) << said;
        EXPECT_EQ(said.find("put back:"), std::string::npos) << said;
        EXPECT_EQ(filesThatDiffer(ran, everyFile(folder)), std::vector<std::string> {}) << said;
    }
    // The put-back's note that the change is undone, and its first kept copy removed.
    EXPECT_GE(cuts, 2);
}

// So do the return to time zero and the current state made the initial one: a call that
// answered has written all it changes, the job's settings and schedule with its records and the
// time-zero case, and the server's end writes nothing more.
TEST_F(AutomationBus, ATimeZeroCallCutAtAnyStepLeavesTheJobAsItWasOrAsTheCallLeftIt)
{
    // A ramp into a delay, run 10 minutes: its time-zero case is kept beside it.
    const std::string description =
        home.writeFile("zero.txt", "job ZERO\ncomponents water\nmodel 3 3\n"
                                   "stream 1 T 80F P 100psia flows 100\n"
                                   "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 "
                                   "32=200\nunit 2 DLAY in 2 out 3 set 2=6\ndynamic\n"
                                   "segment 10 step 1\n");
    const std::string dynamic = work + "/ZERO";
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + dynamic + "\""),
              0);
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + dynamic + "\""), 0);
    ASSERT_TRUE(tav::fileExists(dynamic + "/ZERO_Time0.STR"));
    for (const auto& [method, every] : {std::pair {"DynamicRestoreToInitialState", 7},
                                        std::pair {"SetCurrentAsInitialState", 5}}) {
        SCOPED_TRACE(method);
        ASSERT_NO_FATAL_FAILURE(expectEveryCutOldOrNew(dynamic, "ZERO", method, nullptr, every));
    }
}

// A snapshot whose marker is missing, or still says the snapshot is being taken (a program ended
// while it wrote the files, and nothing put them back), may be half of one snapshot and half of
// another: it is never loaded, and the refusal names the marker; the job keeps every byte. Its
// name is the job's own snapshot's still: taken again, it is written whole and loads.
TEST_F(AutomationBus, ASnapshotWithoutItsWholeMarkerIsRefusedByNameAndTakenAgain)
{
    const std::string folder = work + "/LIGHTENDS";
    const std::string base = folder + "/snapC";
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(folder + "/LIGHTENDS")}).toBool());
    ASSERT_TRUE(busctl({"call", Bus, object, Bus, "TakeProcessSnapShot", "s", "snapC"}).ok);
    std::string marker, units;
    ASSERT_TRUE(tav::readFile(base + ".SNC", marker));
    ASSERT_TRUE(tav::readFile(base + ".EQS", units));
    const std::string job = marker.substr(0, marker.find('\n') + 1);
    ASSERT_EQ(job, folder + "/LIGHTENDS\n");
    struct Case
    {
        const char* what;
        std::optional<std::string> marker; // none: no marker file
        const char* said;
    };
    const Case cases[] = {
        {"no marker", std::nullopt, "it has no snapshot marker"},
        {"being taken", job + "being taken\n", "says it was never taken whole"},
        {"being taken, CRLF", job.substr(0, job.size() - 1) + "\r\nbeing taken\r\n",
         "says it was never taken whole"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Half of another state: the first unit record cut away.
        ASSERT_TRUE(tav::writeFileAtomic(base + ".EQS", units.substr(sizeof(EBUFFER))));
        if (c.marker)
            ASSERT_TRUE(tav::writeFileAtomic(base + ".SNC", *c.marker));
        else
            ASSERT_TRUE(std::filesystem::remove(base + ".SNC"));
        const std::map<std::string, std::string> before = folderFileBytes(folder);
        const AutomationReply r = busctl(
            {"call", Bus, object, Bus, "LoadProcessSnapShot", "s", QString::fromStdString(base)});
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("The snapshot " + base + " cannot be loaded"), std::string::npos)
            << r.error;
        EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(base + ".SNC"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("The job is left as it was."), std::string::npos) << r.error;
        EXPECT_EQ(filesThatDiffer(before, folderFileBytes(folder)), std::vector<std::string> {});
    }
    // The cut snapshot's marker names the job: the name is taken again, whole.
    ASSERT_TRUE(tav::writeFileAtomic(base + ".SNC", job + "being taken\n"));
    const AutomationReply again =
        busctl({"call", Bus, object, Bus, "TakeProcessSnapShot", "s", "snapC"});
    EXPECT_TRUE(again.ok) << again.error;
    std::string retaken;
    ASSERT_TRUE(tav::readFile(base + ".SNC", retaken));
    EXPECT_EQ(retaken, marker);
    ASSERT_TRUE(tav::readFile(base + ".EQS", retaken));
    EXPECT_EQ(retaken, units);
    const AutomationReply loaded = busctl(
        {"call", Bus, object, Bus, "LoadProcessSnapShot", "s", QString::fromStdString(base)});
    EXPECT_TRUE(loaded.ok) << loaded.error;
    releaseAndExpectTheEnd();
}

// A dynamic run over the bus writes all it changes before it answers, as the command-line run
// does: the job's settings and its schedule with the time reached, beside the histories and
// records. A server killed after the call answered leaves the job at that time (loaded again,
// it says so, and a command-line run has no step left); one killed at a file step inside the
// call leaves it as it was or as the whole call left it.
TEST_F(AutomationBus, ADynamicRunCutAtAnyStepOrAfterItsAnswerLeavesTheJobWhole)
{
    const std::string description =
        home.writeFile("runs.txt", "job RUNS\ncomponents water\nmodel 3 3\n"
                                   "stream 1 T 80F P 100psia flows 100\n"
                                   "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 "
                                   "32=200\nunit 2 DLAY in 2 out 3 set 2=6\ndynamic\n"
                                   "segment 10 step 1\nrecord streams 2 3\n");
    const std::string dynamic = work + "/RUNS";
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + dynamic + "\""),
              0);
    const std::string pristine = home.path() + "/runs-pristine";
    ASSERT_EQ(copyFolder(dynamic, pristine), 0);
    const QString job = QString::fromStdString(dynamic + "/RUNS");
    // Killed at once after the whole run answered (no Release): 10 minutes reached.
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    EXPECT_EQ(call("DynamicRunAllSteps").toInt(), 0);
    EXPECT_NEAR(call("GetDynamicTimeInMinute").toDouble(), 10.0, 1e-4);
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGKILL), 0);
    ASSERT_TRUE(program.waitForFinished(20000));
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    EXPECT_NEAR(call("GetDynamicTimeInMinute").toDouble(), 10.0, 1e-4);
    releaseAndExpectTheEnd();
    const std::map<std::string, std::string> ran = everyFile(dynamic);
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + dynamic + "\""), 0);
    std::string history;
    ASSERT_TRUE(tav::readFile(dynamic + "/RUNS.400", history));
    EXPECT_EQ(history, ran.at("RUNS.400")) << "the command-line run ran steps again";
    ASSERT_EQ(shell("rm -rf \"" + dynamic + "\" && cp -a \"" + pristine + "\" \"" + dynamic + "\""),
              0);
    for (const auto& [method, every] :
         {std::pair {"DynamicRunAllSteps", 23}, std::pair {"DynamicRunStep", 9}}) {
        SCOPED_TRACE(method);
        ASSERT_NO_FATAL_FAILURE(expectEveryCutOldOrNew(dynamic, "RUNS", method, nullptr, every));
    }
    // So does a steady run of all units: the server's end writes nothing more.
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(
        call("LoadJob", {"s", QString::fromStdString(work + "/LIGHTENDS/LIGHTENDS")}).toBool());
    EXPECT_EQ(call("SSRunAllUnits").toInt(), 0);
    const std::map<std::string, std::string> steady = everyFile(work + "/LIGHTENDS");
    releaseAndExpectTheEnd();
    EXPECT_EQ(filesThatDiffer(steady, everyFile(work + "/LIGHTENDS")), std::vector<std::string> {});
}

// The studies' own snapshot name is the program's: a client's snapshot under it, in any letter
// case and with a file's extension, is refused by that name and nothing is written. A study
// whose snapshot name is taken by a user's file is refused before anything runs, the file kept;
// a server killed in the middle of a study leaves its snapshot, which the next load removes.
TEST_F(AutomationBus, TheStudiesSnapshotNameIsTheProgramsAndACutStudyLeavesNoneOfIt)
{
    const std::string folder = work + "/LIGHTENDS";
    const QString job = QString::fromStdString(folder + "/LIGHTENDS");
    const auto scratch = [&] {
        std::vector<std::string> names;
        for (const std::string& name : tav::findFiles(folder, "*", true))
            if (name.rfind("$$$", 0) == 0 || name == ".LIGHTENDS.study")
                names.push_back(name);
        return names;
    };
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    const std::map<std::string, std::string> before = folderFileBytes(folder);
    for (const char* method : {"TakeProcessSnapShot", "LoadProcessSnapShot"})
        for (const char* name : {"$$$SnapShot", "$$$snapshot.STR", "$$$SNAPSHOT"}) {
            SCOPED_TRACE(std::string(method) + " " + name);
            const AutomationReply r = busctl({"call", Bus, object, Bus, method, "s", name});
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.find("the name $$$SnapShot is reserved"), std::string::npos)
                << r.error;
            EXPECT_EQ(filesThatDiffer(before, folderFileBytes(folder)),
                      std::vector<std::string> {});
        }
    // A name beside it is a snapshot as any other.
    EXPECT_TRUE(busctl({"call", Bus, object, Bus, "TakeProcessSnapShot", "s", "$$$SnapShot2"}).ok);
    ASSERT_TRUE(tav::fileExists(folder + "/$$$SnapShot2.SNC"));

    // A user's file under the study's snapshot name: the study is refused, nothing written.
    const std::string mine = folder + "/$$$SnapShot.STR";
    ASSERT_TRUE(tav::writeFileAtomic(mine, "my own stream table\n"));
    const std::map<std::string, std::string> planted = folderFileBytes(folder);
    const AutomationReply refused =
        busctl({"call", Bus, object, Bus, "SSRunOptimizationFile", "sn", "STUDY.ZOP", "0"});
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find(mine), std::string::npos) << refused.error;
    EXPECT_NE(refused.error.find("Nothing was run or written"), std::string::npos) << refused.error;
    EXPECT_EQ(filesThatDiffer(planted, folderFileBytes(folder)), std::vector<std::string> {});
    ASSERT_TRUE(std::filesystem::remove(mine));
    ASSERT_TRUE(std::filesystem::remove(folder + "/$$$SnapShot2.SNC"));
    releaseAndExpectTheEnd();
    ASSERT_EQ(shell("rm -f \"" + folder + "\"/'$$$SnapShot2'.*"), 0);

    // Killed at fixed file steps inside the study: the next load removes its snapshot and note.
    const std::string pristine = home.path() + "/study-pristine";
    ASSERT_EQ(copyFolder(folder, pristine), 0);
    // The job's files, but the optimiser's log (which a study writes as it goes, the user's to
    // read), are those before the study or those the whole study left.
    const auto jobState = [&] {
        std::map<std::string, std::string> files = everyFile(folder);
        files.erase("$VQXOPT.TXT");
        return files;
    };
    const std::map<std::string, std::string> old = jobState();
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    EXPECT_EQ(call("SSRunOptimizationFile", {"sn", "STUDY.ZOP", "0"}).toInt(), 0);
    releaseAndExpectTheEnd();
    const std::map<std::string, std::string> studied = jobState();
    ASSERT_NE(filesThatDiffer(old, studied), std::vector<std::string> {});
    EXPECT_EQ(scratch(), std::vector<std::string> {});
    int cut = 0;
    for (const int step : {60, 150, 400, 900}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(
            shell("rm -rf \"" + folder + "\" && cp -a \"" + pristine + "\" \"" + folder + "\""), 0);
        killAtStep = QString::number(step);
        ASSERT_NO_FATAL_FAILURE(startServer());
        if (!busctl({"call", Bus, object, Bus, "LoadJob", "s", job}).ok)
            continue;
        if (busctl({"call", Bus, object, Bus, "SSRunOptimizationFile", "sn", "STUDY.ZOP", "0"})
                .ok) {
            killAtStep.clear();
            releaseAndExpectTheEnd();
            break;
        }
        ASSERT_TRUE(program.waitForFinished(10000));
        ASSERT_EQ(program.exitStatus(), QProcess::CrashExit);
        killAtStep.clear();
        const bool left = !scratch().empty();
        cut += left ? 1 : 0;
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
        EXPECT_EQ(scratch(), std::vector<std::string> {});
        if (left) {
            const QString said = call("ShowRunTimeMessages").toString();
            EXPECT_NE(said.indexOf("was removed"), -1) << said.toStdString();
        }
        releaseAndExpectTheEnd();
        EXPECT_EQ(scratch(), std::vector<std::string> {});
        const std::map<std::string, std::string> now = jobState();
        EXPECT_TRUE(now == old || now == studied)
            << "not as before: " << ::testing::PrintToString(filesThatDiffer(old, now))
            << "\nnot as after: " << ::testing::PrintToString(filesThatDiffer(studied, now));
    }
    EXPECT_GE(cut, 1);
}

TEST_F(AutomationBus, AStudyLeavesTheJobsSnapshotListAsItWas)
{
    const std::string folder = work + "/LIGHTENDS";
    const QString job = QString::fromStdString(folder + "/LIGHTENDS");
    const std::string list = folder + "/LIGHTENDS.SNX";
    std::filesystem::remove(list);
    // No list before the study: none after it. A list naming "keep": the same bytes after it.
    for (const char* held : {static_cast<const char*>(nullptr), "keep\n"}) {
        SCOPED_TRACE(held ? held : "no list");
        if (held)
            ASSERT_TRUE(tav::writeFileAtomic(list, held));
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
        EXPECT_EQ(call("SSRunOptimizationFile", {"sn", "STUDY.ZOP", "0"}).toInt(), 0);
        releaseAndExpectTheEnd();
        EXPECT_FALSE(tav::fileExists(folder + "/$$$SnapShot.SNC"));
        if (!held) {
            EXPECT_FALSE(tav::fileExists(list));
            continue;
        }
        std::string text;
        ASSERT_TRUE(tav::readFile(list, text));
        EXPECT_EQ(text, held);
    }
}

namespace {

/// A flash drum into a time delay, run 10 minutes in steps of 1, its two outlets recorded.
constexpr const char* SteppedJob = "job DYNJ\ncomponents 2 3 4 6\nmodel 3 3\n"
                                   "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                                   "unit 1 FLAS in 1 out 2 3 label HP-DRUM set 2=2 3=430 4=300\n"
                                   "unit 2 DLAY in 3 out 4 label DELAY\ndynamic\n"
                                   "segment 10 step 1\nrecord streams 2 4\n";

/// The lines of a text file, without their line ends (the settings end theirs with CR LF).
std::vector<std::string> linesOf(const std::string& file)
{
    std::vector<std::string> lines;
    std::string text;
    EXPECT_TRUE(tav::readFile(file, text)) << file;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

/// The blank-separated numbers of a line.
std::vector<double> numbersOf(const std::string& line)
{
    std::vector<double> values;
    std::istringstream in(line);
    for (double v; in >> v;)
        values.push_back(v);
    return values;
}

/// The times (min) of the steps a run's output lists, in their order, the repeat of the time
/// reached at the run's end aside.
std::vector<double> stepTimes(const std::string& summary)
{
    std::vector<double> times;
    for (const std::string& line : linesOf(summary))
        if (const std::size_t at = line.find("DTime:"); at != std::string::npos) {
            const double t = std::strtod(line.c_str() + at + 6, nullptr);
            if (times.empty() || times.back() != t)
                times.push_back(t);
        }
    return times;
}

} // namespace

// A job a client stepped twice (2 of its 10 minutes), whose settings hold the step-wise run a
// window or client left in them, runs on the command line through the rest of its schedule:
// 8 steps of 1 min, from 3 to 10 min, each with its history record (one at time zero and one a
// step: 11), and keeps its step-wise setting.
TEST_F(AutomationBus, ACommandLineRunOfASteppedJobGoesOnToTheScheduleEnd)
{
    const std::string description = home.writeFile("dynj.txt", SteppedJob);
    const std::string folder = work + "/DYNJ";
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + folder + "\""),
              0);
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", QString::fromStdString(folder + "/DYNJ")}).toBool());
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(call("DynamicRunStep").toInt(), 0);
    EXPECT_DOUBLE_EQ(call("GetDynamicTimeInMinute").toDouble(), 2.0);
    releaseAndExpectTheEnd();
    // The settings' dynamic line (mode, time, step, end), its history counts, and 12 lines
    // after it (no solids, species or local components) the step-wise setting.
    std::vector<std::string> tlk = linesOf(folder + "/DYNJ.TLK");
    ASSERT_GT(tlk.size(), 38u);
    EXPECT_EQ(numbersOf(tlk[25]), (std::vector<double> {1, 2, 1, 10}));
    EXPECT_EQ(tlk[26], "3 3");
    ASSERT_EQ(tlk[37], "0");
    tlk[37] = "1";
    std::string text;
    for (const std::string& line : tlk)
        text += line + "\r\n";
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/DYNJ.TLK", text));

    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/VQ5\" \"" + folder + "/DYNJ\" /R"), 0);
    EXPECT_EQ(stepTimes(home.path() + "/shell.log"),
              (std::vector<double> {3, 4, 5, 6, 7, 8, 9, 10}));
    tlk = linesOf(folder + "/DYNJ.TLK");
    ASSERT_GT(tlk.size(), 38u);
    EXPECT_EQ(numbersOf(tlk[25]), (std::vector<double> {1, 10, 1, 10}));
    EXPECT_EQ(tlk[26], "11 11");
    EXPECT_EQ(tlk[37], "1");
}

// A snapshot taken at time zero and loaded once the job ran 2 minutes gives the job its state
// whole: time zero, and its settings byte for byte (the counts of the histories it holds, not
// those of the state replaced); the next command-line run goes from time zero through the
// whole schedule (10 steps of 1 min). Loaded in a server killed at any file step of the call,
// the job is as it was before the call or as the whole call left it.
TEST_F(AutomationBus, ALoadedSnapshotIsTheJobsStateWholeAndACutLoadTheOldOrTheNew)
{
    const std::string description = home.writeFile("dynj.txt", SteppedJob);
    const std::string folder = work + "/DYNJ";
    const QString job = QString::fromStdString(folder + "/DYNJ");
    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/tavjob\" \"" + description + "\" \"" + folder + "\""),
              0);
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    call("TakeProcessSnapShot", {"s", "snapA"});
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(call("DynamicRunStep").toInt(), 0);
    releaseAndExpectTheEnd();
    ASSERT_EQ(linesOf(folder + "/DYNJ.TLK").at(26), "3 3");
    ASSERT_EQ(linesOf(folder + "/snapA.TLK").at(26), "0 0");

    ASSERT_NO_FATAL_FAILURE(
        expectEveryCutOldOrNew(folder, "DYNJ", "LoadProcessSnapShot", "snapA", 5));

    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    call("LoadProcessSnapShot", {"s", "snapA"});
    EXPECT_DOUBLE_EQ(call("GetDynamicTimeInMinute").toDouble(), 0.0);
    releaseAndExpectTheEnd();
    std::string loaded, kept;
    ASSERT_TRUE(tav::readFile(folder + "/DYNJ.TLK", loaded));
    ASSERT_TRUE(tav::readFile(folder + "/snapA.TLK", kept));
    EXPECT_EQ(loaded, kept);

    ASSERT_EQ(shell("\"" TAV_PROGRAM_DIR "/VQ5\" \"" + folder + "/DYNJ\" /R"), 0);
    EXPECT_EQ(stepTimes(home.path() + "/shell.log"),
              (std::vector<double> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(linesOf(folder + "/DYNJ.TLK").at(26), "11 11");
}

namespace {

/// The sha256 of every file under the folder (hidden ones and subfolders among them, the locks
/// of the programs that hold its jobs aside), by its path relative to the folder.
std::map<std::string, std::string> sumsOf(const std::string& folder)
{
    return tav::test::folderSums(folder, tav::test::Locks::Aside);
}

} // namespace

// What a tavjob rewrite cut after the new job was whole leaves (the old job's gathered files in
// the hidden gathering folder, no change behind them) and what a study's program ended in the
// middle of it leaves (its note and some of its snapshot's files), planted as they are left:
// the load ends both and says so, the gathered files kept in JOB_history byte for byte, only the
// snapshot files the note names removed, every other file as it was (sha256).
TEST_F(AutomationBus, ALoadEndsWhatACutRewriteAndACutStudyLeft)
{
    const std::string folder = work + "/LIGHTENDS";
    const QString job = QString::fromStdString(folder + "/LIGHTENDS");
    const std::string gathering = folder + "/.LIGHTENDS.history.new";
    ASSERT_TRUE(std::filesystem::create_directory(gathering));
    ASSERT_TRUE(tav::writeFileAtomic(gathering + "/LIGHTENDS.400", "a run's history\n"));
    ASSERT_TRUE(tav::writeFileAtomic(gathering + "/LIGHTENDS.ZOP", "the user's study\n"));
    std::string why;
    ASSERT_TRUE(tav::writeStudyScratchNote(folder, "LIGHTENDS", "STUDY.ZOP", why)) << why;
    std::filesystem::copy_file(folder + "/LIGHTENDS.STR", folder + "/$$$SnapShot.STR");
    std::filesystem::copy_file(folder + "/LIGHTENDS.TLK", folder + "/$$$SnapShot.TLK");
    ASSERT_TRUE(tav::writeFileAtomic(folder + "/$$$SnapShot.txt", "my own notes\n"));
    const std::map<std::string, std::string> cut = sumsOf(folder);
    std::map<std::string, std::string> expected;
    for (const auto& [name, sum] : cut)
        if (name.rfind(".LIGHTENDS.history.new/", 0) == 0)
            expected["LIGHTENDS_history/" + name.substr(23)] = sum;
        else if (name != ".LIGHTENDS.study" && name != "$$$SnapShot.STR" &&
                 name != "$$$SnapShot.TLK")
            expected[name] = sum;

    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    const std::string said = call("ShowRunTimeMessages").toString().toStdString();
    releaseAndExpectTheEnd();
    EXPECT_EQ(sumsOf(folder), expected);
    EXPECT_NE(said.find("job LIGHTENDS: the tavjob that last wrote it ended after the job was "
                        "written whole and before it had put aside the old job's files that no "
                        "description gives again (LIGHTENDS.400 and LIGHTENDS.ZOP); they are "
                        "kept in " +
                        folder + "/LIGHTENDS_history, and the job does not read them"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("The snapshot " + folder +
                        "/$$$SnapShot that a study of the job took before its program ended in "
                        "the middle of it was removed (2 file(s))."),
              std::string::npos)
        << said;
    EXPECT_NE(said.find(folder + "/$$$SnapShot.txt stayed"), std::string::npos) << said;
}

// A study's note and its snapshot left as a program ended in the middle of it, beside the
// user's files named like the files that program writes whole beside the note and the
// snapshot's files (made before the note), and one such file of the program's (made after
// it); the folder opened where it is, or copied away and put back with its times (`cp -a`) or
// without them (`cp -r`). The load removes the note, the snapshot's file and the program's
// half-written file, names the user's as staying, and leaves every other file byte for byte.
TEST_F(AutomationBus, ALoadRemovesOnlyTheCutStudysOwnFilesWhereverItsFolderWasCopied)
{
    const std::string folder = work + "/LIGHTENDS";
    const QString job = QString::fromStdString(folder + "/LIGHTENDS");
    const std::string pristine = home.path() + "/note-pristine";
    ASSERT_EQ(copyFolder(folder, pristine), 0);
    const std::string tail = tav::halfWrittenTail(tav::writerProcess());
    const std::vector<std::string> mine {"$$$SnapShot.STR" + tail, ".LIGHTENDS.study" + tail};
    const std::vector<std::string> programs {".LIGHTENDS.study", "$$$SnapShot.STR",
                                             "$$$SnapShot.TLK" + tail};
    for (const char* copy : {"", "cp -a", "cp -r"}) {
        SCOPED_TRACE(*copy ? copy : "in place");
        ASSERT_EQ(
            shell("rm -rf \"" + folder + "\" && cp -a \"" + pristine + "\" \"" + folder + "\""), 0);
        for (const std::string& name : mine)
            ASSERT_TRUE(tav::writeFileAtomic(folder + "/" + name, "the user's " + name + "\n"));
        std::string why;
        ASSERT_TRUE(tav::writeStudyScratchNote(folder, "LIGHTENDS", "STUDY.ZOP", why)) << why;
        std::filesystem::copy_file(folder + "/LIGHTENDS.STR", folder + "/$$$SnapShot.STR");
        std::filesystem::copy_file(folder + "/LIGHTENDS.TLK", folder + "/$$$SnapShot.TLK" + tail);
        if (*copy) {
            const std::string kept = home.path() + "/note-kept";
            ASSERT_EQ(shell("rm -rf \"" + kept + "\" && " + copy + " \"" + folder + "\" \"" + kept +
                            "\" && rm -rf \"" + folder + "\" && " + copy + " \"" + kept + "\" \"" +
                            folder + "\""),
                      0);
        }
        std::map<std::string, std::string> expected = sumsOf(folder);
        for (const std::string& name : programs)
            ASSERT_EQ(expected.erase(name), 1u) << name;
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
        const std::string said = call("ShowRunTimeMessages").toString().toStdString();
        releaseAndExpectTheEnd();
        EXPECT_EQ(sumsOf(folder), expected) << said;
        EXPECT_NE(said.find("was removed (1 file(s))"), std::string::npos) << said;
        EXPECT_NE(said.find("were removed: " + folder + "/$$$SnapShot.TLK" + tail + "."),
                  std::string::npos)
            << said;
        for (const std::string& name : mine)
            EXPECT_NE(said.find(folder + "/" + name), std::string::npos) << name << "\n" << said;
        EXPECT_NE(said.find("stayed: they were there before the study began"), std::string::npos)
            << said;
    }
}

// One program, three objects: A loads LIGHTENDS; B never loads a job; C's load of DOTTED.JOB is
// refused, A holding its job. Every method of the bus interface that works on a job, called by
// B or C, answers that the object holds no job and does nothing: no snapshot taken, no run, no
// study file written; both folders byte for byte (sha256). A's own calls still act on its job,
// and once A has released its object the job it leaves open is still no job of B's until B's
// own LoadJob.
TEST_F(AutomationBus, OnlyTheObjectThatLoadedTheJobWorksOnIt)
{
    const std::string folderA = work + "/LIGHTENDS", folderB = work + "/DOTTED.JOB";
    const std::string jobA = folderA + "/LIGHTENDS";
    ASSERT_NO_FATAL_FAILURE(startServer());
    const QString a = object;
    const auto created = [&] {
        const AutomationReply r =
            busctl({"call", Bus, "/TAVRINO/VBServer", "TAVRINO.VBServer.Factory", "CreateObject"});
        EXPECT_TRUE(r.ok) << r.error;
        return r.ok ? r.data.first().toString() : QString();
    };
    const QString b = created(), c = created();
    ASSERT_FALSE(b.isEmpty());
    ASSERT_FALSE(c.isEmpty());
    const auto on = [&](const QString& who, const QString& method, const QStringList& args = {}) {
        return busctl(QStringList {"call", Bus, who, Bus, method} + args);
    };
    ASSERT_TRUE(on(a, "LoadJob", {"s", QString::fromStdString(jobA)}).data.first().toBool());
    const AutomationReply refused =
        on(c, "LoadJob", {"s", QString::fromStdString(folderB + "/LIGHTENDS")});
    ASSERT_FALSE(refused.ok && !refused.data.isEmpty() && refused.data.first().toBool());
    const std::map<std::string, std::string> beforeA = sumsOf(folderA), beforeB = sumsOf(folderB);

    const QString snap = QString::fromStdString(jobA + "_fromB");
    const QStringList study {"snadadadnadad", "STUDY.ZOP", "2", "0", "0", "0", "0", "0", "0"};
    const std::vector<QStringList> jobMethods = {
        {"RunJob"},
        {"GetFlowsheet"},
        {"GetUnitOpInfo"},
        {"GetUnitOpSpecUnitConversion"},
        {"GetStreamInfo"},
        {"GetStreamUnitConversion"},
        {"GetStreamProperty"},
        {"GetKValues"},
        {"GetEnthalpy"},
        {"GetFlash"},
        {"GetEngUnitConversion"},
        {"GetCompPPData"},
        {"SSRunAllUnits"},
        {"SSRunSelectedUnits", "v", "an", "2", "1", "2"},
        {"DynamicRunAllSteps"},
        {"DynamicRunStep"},
        {"DynamicRestoreToInitialState"},
        {"GetDynamicTimeInMinute"},
        {"GetDynamicTimeStepInMinute"},
        {"GetSimulationMode"},
        {"TakeProcessSnapShot", "s", snap},
        {"LoadProcessSnapShot", "s", snap},
        {"PauseSimulation"},
        {"SetCurrentAsInitialState"},
        {"OTSGetTimeScale"},
        {"OTSSetTimeScale", "d", "2"},
        {"ShowRunTimeMessages"},
        {"SSRunOptimization", "n", "0"},
        {"EditUnitOpPar", "n", "1"},
        {"SSRunOptimizationFile", "sn", "STUDY.ZOP", "0"},
        QStringList {"SSGetOptimizationVariables"} + study,
        QStringList {"SSPutOptimizationVariables"} + study,
    };
    // The table holds every method the interface lists but those that need no job.
    QProcess x;
    x.setProcessEnvironment(environment());
    x.start("busctl", {"--address=" + address, "introspect", "--xml-interface", Bus, a});
    ASSERT_TRUE(x.waitForFinished(5000));
    const std::string xml = x.readAllStandardOutput().toStdString();
    const std::string iface = "<interface name=\"" + std::string(Bus) + "\">";
    ASSERT_NE(xml.find(iface), std::string::npos) << xml;
    std::set<std::string> listed;
    for (std::size_t at = xml.find(iface), end = xml.find("</interface>", at);
         (at = xml.find("<method name=\"", at)) < end;) {
        at += 14;
        listed.insert(xml.substr(at, xml.find('"', at) - at));
    }
    std::set<std::string> covered {"LoadJob",   "GetWorkDir",           "SwitchWorkDir",
                                   "GetJobAt",  "GetNoOfJobsInWorkDir", "GetNoOfCasesInJob",
                                   "GetCaseAt", "GetAppVersion",        "Release"};
    for (const QStringList& call : jobMethods)
        covered.insert(call.first().toStdString());
    listed.insert("Release");
    EXPECT_EQ(listed, covered);

    for (const QString& who : {b, c})
        for (const QStringList& call : jobMethods) {
            SCOPED_TRACE((who == b ? "never loaded: " : "load refused: ") +
                         call.join(' ').toStdString());
            const AutomationReply r = on(who, call.first(), call.mid(1));
            EXPECT_FALSE(r.ok);
            EXPECT_NE(r.error.find(call.first().toStdString() +
                                   ": no job is loaded by this object: the job " + jobA +
                                   " is open for another client"),
                      std::string::npos)
                << r.error;
        }
    EXPECT_EQ(sumsOf(folderA), beforeA);
    EXPECT_EQ(sumsOf(folderB), beforeB);

    // A's own calls act on A's job: its snapshot is taken (the snapshot's files beside the job)
    // and its run goes through.
    EXPECT_EQ(on(a, "GetSimulationMode").data.first().toInt(), 0);
    EXPECT_TRUE(on(a, "TakeProcessSnapShot", {"s", QString::fromStdString(jobA + "_mine")}).ok);
    EXPECT_TRUE(tav::fileExists(jobA + "_mine.STR"));
    EXPECT_TRUE(tav::fileExists(jobA + "_mine.TLK"));
    EXPECT_EQ(on(a, "SSRunAllUnits").data.first().toInt(), 0);

    // Released, A leaves the job open with no holder: B's calls still do nothing until B's
    // own load, which then works on the job.
    ASSERT_TRUE(on(a, "Release").ok);
    const std::map<std::string, std::string> released = sumsOf(folderA);
    for (const QString& method : {"RunJob", "TakeProcessSnapShot"}) {
        SCOPED_TRACE(method.toStdString());
        const AutomationReply r =
            on(b, method, method == "RunJob" ? QStringList {} : QStringList {"s", snap});
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(method.toStdString() + ": no job is loaded by this object"),
                  std::string::npos)
            << r.error;
    }
    EXPECT_EQ(sumsOf(folderA), released);
    ASSERT_TRUE(on(b, "LoadJob", {"s", QString::fromStdString(jobA)}).data.first().toBool());
    EXPECT_EQ(on(b, "GetSimulationMode").data.first().toInt(), 0);
    ASSERT_TRUE(on(c, "Release").ok);
    object = b;
    releaseAndExpectTheEnd();
}

// A study of a job never studied before (its calculation sequence made by the study, then
// copied into the snapshot) killed between a file written whole and its rename: in its
// snapshot's files, in its note, in the job's own files. The next load leaves nothing of the
// study's (no snapshot file, no note, no half-written file of the program's), the job's files
// as before the study or as the whole study left them, and the user's files named like the
// program's half-written ones byte for byte (sha256); the next study runs.
TEST_F(AutomationBus, AStudyCutBeforeARenameLeavesNothingOfItsOwnAfterTheNextLoad)
{
    const std::string folder = work + "/LIGHTENDS";
    const QString job = QString::fromStdString(folder + "/LIGHTENDS");
    (void)std::filesystem::remove(folder + "/LIGHTENDS.ORS");
    const std::vector<std::string> mine {"LIGHTENDS.TLK.tmp1", ".LIGHTENDS.study.tmp7",
                                         "$$$SnapShot.ORS.tmp3"};
    for (const std::string& name : mine)
        ASSERT_TRUE(tav::writeFileAtomic(folder + "/" + name, "the user's " + name + "\n"));
    const std::string pristine = home.path() + "/cut-study-pristine";
    ASSERT_EQ(copyFolder(folder, pristine), 0);
    const auto reset = [&] { return copyFolder(pristine, folder); };
    // The folder's files by their sha256, the optimiser's log (the user's to read) aside.
    const auto state = [&] {
        std::map<std::string, std::string> sums = sumsOf(folder);
        sums.erase("$VQXOPT.TXT");
        return sums;
    };
    const auto study = [&] {
        return busctl({"call", Bus, object, Bus, "SSRunOptimizationFile", "sn", "STUDY.ZOP", "0"});
    };
    // The old state as a load leaves it, and the new one a whole study leaves.
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    releaseAndExpectTheEnd();
    const std::map<std::string, std::string> old = state();
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    ASSERT_TRUE(study().ok);
    releaseAndExpectTheEnd();
    const std::map<std::string, std::string> studied = state();
    ASSERT_TRUE(tav::fileExists(folder + "/LIGHTENDS.ORS"));
    ASSERT_NE(old, studied);
    const auto leftovers = [&] {
        std::vector<std::string> names;
        for (const std::string& name : tav::findFiles(folder, "*", true))
            if (std::find(mine.begin(), mine.end(), name) == mine.end() &&
                (name.rfind("$$$", 0) == 0 || name == ".LIGHTENDS.study" ||
                 name.find(".tmp") != std::string::npos))
                names.push_back(name);
        return names;
    };
    struct Cut
    {
        int rename;
        const char* where;
    };
    // The renames of the study, counted from the load's: in its snapshot's first files, at its
    // marker (its calculation sequence's copy among the files written), in the job's own files.
    for (const Cut& c : {Cut {8, "snapshot"}, Cut {17, "marker"}, Cut {24, "job's files"}}) {
        SCOPED_TRACE(c.where);
        ASSERT_EQ(reset(), 0);
        ::setenv("TAV_TEST_KILL_AT_RENAME_STEP", std::to_string(c.rename).c_str(), 1);
        startServer();
        ::unsetenv("TAV_TEST_KILL_AT_RENAME_STEP");
        ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
        ASSERT_FALSE(study().ok);
        ASSERT_TRUE(program.waitForFinished(10000));
        ASSERT_EQ(program.exitStatus(), QProcess::CrashExit);
        ASSERT_NE(leftovers(), std::vector<std::string> {}) << "the cut left nothing to end";
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
        const std::string said = call("ShowRunTimeMessages").toString().toStdString();
        releaseAndExpectTheEnd();
        EXPECT_EQ(leftovers(), std::vector<std::string> {}) << said;
        const std::map<std::string, std::string> now = state();
        EXPECT_TRUE(now == old || now == studied)
            << said << "\nnot as before: " << ::testing::PrintToString(filesThatDiffer(old, now))
            << "\nnot as after: " << ::testing::PrintToString(filesThatDiffer(studied, now));
        for (const std::string& name : mine)
            EXPECT_EQ(now.count(name) ? now.at(name) : "(gone)", old.at(name)) << name;
    }
    // The study runs again after the last cut.
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    const AutomationReply again = study();
    EXPECT_TRUE(again.ok) << again.error;
    releaseAndExpectTheEnd();
    EXPECT_EQ(leftovers(), std::vector<std::string> {});
}

// The user's files named like the half-written files of the very server that runs the study
// (its process number in their names), made before the load: a study killed at moments inside
// it, its folder then copied whole and put back (with its times by `cp -a`, without them by
// `cp -r`, so that every file is new to the file system), and the next load. The user's files
// stay byte for byte and are named where the cut change would have judged them; the job's
// files are as before the study or as the whole study left them, nothing of the study's is
// left, and the next study runs; a copy whose change's kept copies lost their times is refused
// by name, nothing touched (sha256 of every file). One named like the file the study's note is
// written through refuses the study by that name, leaving no snapshot file.
TEST_F(AutomationBus, AStudyCutAndItsFolderCopiedBackKeepsTheUsersFilesNamedLikeTheServers)
{
    const std::string folder = work + "/LIGHTENDS";
    const QString job = QString::fromStdString(folder + "/LIGHTENDS");
    // Never studied: the study makes its calculation sequence after the server's note.
    (void)std::filesystem::remove(folder + "/LIGHTENDS.ORS");
    const std::string pristine = home.path() + "/copied-study-pristine";
    ASSERT_EQ(copyFolder(folder, pristine), 0);
    const auto reset = [&] { return copyFolder(pristine, folder); };
    std::string pid;
    // The user's files, named with the server's process number.
    const std::vector<std::string> bases {"LIGHTENDS.STR", "LIGHTENDS.EQS", "$$$SnapShot.TLK"};
    const auto plant = [&](const std::vector<std::string>& names) {
        pid = std::to_string(program.processId());
        for (const std::string& base : names)
            ASSERT_TRUE(tav::writeFileAtomic(folder + "/" + base + ".tmp" + pid,
                                             "the user's " + base + "\n"));
    };
    // The folder's files by their sha256 under names without the server's process number, the
    // optimiser's log (the user's to read) aside.
    const auto state = [&] {
        std::map<std::string, std::string> sums;
        for (const auto& [name, sum] : sumsOf(folder)) {
            const std::size_t at = pid.empty() ? std::string::npos : name.rfind(".tmp" + pid);
            sums[at != std::string::npos && at + 4 + pid.size() == name.size()
                     ? name.substr(0, at) + ".tmp<pid>"
                     : name] = sum;
        }
        sums.erase("$VQXOPT.TXT");
        return sums;
    };
    const auto leftovers = [&] {
        std::vector<std::string> names;
        for (const std::string& name : tav::findFiles(folder, "*", true))
            if (name.find(".tmp" + pid) == std::string::npos &&
                (name.rfind("$$$", 0) == 0 || name == ".LIGHTENDS.study" ||
                 name == ".LIGHTENDS.change" || name.find(".tmp") != std::string::npos))
                names.push_back(name);
        return names;
    };
    const auto study = [&] {
        return busctl({"call", Bus, object, Bus, "SSRunOptimizationFile", "sn", "STUDY.ZOP", "0"});
    };

    // The file the note is written through is the user's: the study is refused by its name.
    ASSERT_NO_FATAL_FAILURE(startServer());
    plant({".LIGHTENDS.study"});
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    const std::map<std::string, std::string> planted = state();
    const AutomationReply refused = study();
    const std::string why =
        refused.ok ? call("ShowRunTimeMessages").toString().toStdString() : refused.error;
    releaseAndExpectTheEnd();
    EXPECT_NE(why.find(folder + "/.LIGHTENDS.study.tmp" + pid +
                       ", which this program writes the "
                       "note through, is already there"),
              std::string::npos)
        << why;
    EXPECT_EQ(leftovers(), std::vector<std::string> {});
    // Its calculation sequence aside, which the study made before it was refused.
    std::map<std::string, std::string> after = state();
    after.erase("LIGHTENDS.ORS");
    EXPECT_EQ(after, planted);

    // The old state, and the new one a whole study leaves, each with the user's files.
    ASSERT_EQ(reset(), 0);
    ASSERT_NO_FATAL_FAILURE(startServer());
    plant(bases);
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    releaseAndExpectTheEnd();
    const std::map<std::string, std::string> old = state();
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    EXPECT_TRUE(study().ok);
    releaseAndExpectTheEnd();
    const std::map<std::string, std::string> studied = state();
    ASSERT_NE(old, studied);

    // How the cut folder is copied away and put back before the next load ("" not at all).
    struct Copy
    {
        const char* how;
        bool keepsTimes;
    };
    int cut = 0, judged = 0, copiesOpened = 0;
    for (const int rename : {6, 16})
        for (const Copy& copy : {Copy {"", true}, Copy {"cp -a", true}, Copy {"cp -r", false}}) {
            SCOPED_TRACE(std::to_string(rename) + " " + copy.how);
            ASSERT_EQ(reset(), 0);
            ::setenv("TAV_TEST_KILL_AT_RENAME_STEP", std::to_string(rename).c_str(), 1);
            startServer();
            ::unsetenv("TAV_TEST_KILL_AT_RENAME_STEP");
            plant(bases);
            ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
            if (study().ok) {
                releaseAndExpectTheEnd();
                continue;
            }
            ASSERT_TRUE(program.waitForFinished(10000));
            ASSERT_EQ(program.exitStatus(), QProcess::CrashExit);
            ++cut;
            const bool changeLeft = tav::fileExists(folder + "/.LIGHTENDS.change/journal");
            const std::string kept = home.path() + "/copied-study-kept";
            const bool noteLeft = tav::fileExists(folder + "/.LIGHTENDS.study");
            if (*copy.how)
                ASSERT_EQ(shell("rm -rf \"" + kept + "\" && " + copy.how + " \"" + folder +
                                "\" \"" + kept + "\" && rm -rf \"" + folder + "\" && " + copy.how +
                                " \"" + kept + "\" \"" + folder + "\""),
                          0);
            const std::map<std::string, std::string> copied = state();
            const std::string cutPid = pid;
            ASSERT_NO_FATAL_FAILURE(startServer());
            const AutomationReply load = busctl({"call", Bus, object, Bus, "LoadJob", "s", job});
            // A copy whose change's kept copies lost their times is not followed; nor is one
            // given the change folder's inode again well after the change began, which is not
            // told from a journal whose begin was written over. Either is refused by name and
            // nothing is touched.
            if (!copy.keepsTimes && changeLeft)
                EXPECT_FALSE(load.ok);
            if (!load.ok) {
                EXPECT_TRUE(*copy.how) << load.error;
                EXPECT_NE(load.error.find("cannot be followed"), std::string::npos) << load.error;
                EXPECT_EQ(state(), copied);
                releaseAndExpectTheEnd();
                continue;
            }
            if (copy.keepsTimes && *copy.how)
                ++copiesOpened;
            ASSERT_TRUE(load.ok && load.data.first().toBool()) << load.error;
            const std::string said = call("ShowRunTimeMessages").toString().toStdString();
            EXPECT_EQ(leftovers(), std::vector<std::string> {}) << said;
            const std::map<std::string, std::string> now = state();
            EXPECT_TRUE(now == old || now == studied)
                << said
                << "\nnot as before: " << ::testing::PrintToString(filesThatDiffer(old, now))
                << "\nnot as after: " << ::testing::PrintToString(filesThatDiffer(studied, now));
            for (const std::string& base : bases)
                EXPECT_EQ(now.count(base + ".tmp<pid>") ? now.at(base + ".tmp<pid>") : "(gone)",
                          old.at(base + ".tmp<pid>"))
                    << base;
            if (changeLeft) {
                ++judged;
                EXPECT_NE(said.find("LIGHTENDS.STR.tmp" + cutPid), std::string::npos) << said;
                EXPECT_NE(said.find("LIGHTENDS.EQS.tmp" + cutPid), std::string::npos) << said;
                EXPECT_NE(said.find("stayed: they were there before that save or run began"),
                          std::string::npos)
                    << said;
            }
            if (noteLeft)
                EXPECT_NE(said.find("$$$SnapShot.TLK.tmp" + cutPid +
                                    " stayed: it was there before the study began"),
                          std::string::npos)
                    << said;
            // The next study runs.
            const AutomationReply again = study();
            EXPECT_TRUE(again.ok) << again.error;
            releaseAndExpectTheEnd();
        }
    EXPECT_GE(cut, 4);
    EXPECT_GE(judged, 2);
    EXPECT_GE(copiesOpened, 1);
}

// A run of units and a snapshot of a new name killed between a file written whole and its
// rename, at every third such moment from the load's: the next load leaves the job's files as
// before the call or as the whole call left them (sha256 of every file), no half-written file
// of the program's, and the user's files named like them byte for byte.
TEST_F(AutomationBus, ARunOrSnapshotCutBeforeARenameLeavesNoHalfWrittenFile)
{
    const std::string folder = work + "/LIGHTENDS";
    const QString job = QString::fromStdString(folder + "/LIGHTENDS");
    const std::vector<std::string> mine {"LIGHTENDS.TLK.tmp1", "LIGHTENDS.STR.tmp99999",
                                         "snew.STR.tmp2"};
    for (const std::string& name : mine)
        ASSERT_TRUE(tav::writeFileAtomic(folder + "/" + name, "the user's " + name + "\n"));
    const std::string pristine = home.path() + "/cut-rename-pristine";
    ASSERT_EQ(copyFolder(folder, pristine), 0);
    const auto reset = [&] { return copyFolder(pristine, folder); };
    const auto halfWritten = [&] {
        std::vector<std::string> names;
        for (const std::string& name : tav::findFiles(folder, "*", true))
            if (std::find(mine.begin(), mine.end(), name) == mine.end() &&
                (name.find(".tmp") != std::string::npos ||
                 name.find(".change") != std::string::npos))
                names.push_back(name);
        return names;
    };
    struct Call
    {
        const char* what;
        QStringList args;
    };
    const Call calls[] = {
        {"run", {"SSRunSelectedUnits", "v", "an", "2", "1", "2"}},
        {"snapshot", {"TakeProcessSnapShot", "s", "snew"}},
    };
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
    releaseAndExpectTheEnd();
    const std::map<std::string, std::string> old = sumsOf(folder);
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(reset(), 0);
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
        ASSERT_TRUE(busctl(QStringList {"call", Bus, object, Bus} + c.args).ok);
        releaseAndExpectTheEnd();
        const std::map<std::string, std::string> whole = sumsOf(folder);
        ASSERT_NE(whole, old);
        int cuts = 0;
        for (int rename = 1; rename < 200; rename += 3) {
            SCOPED_TRACE(rename);
            ASSERT_EQ(reset(), 0);
            ::setenv("TAV_TEST_KILL_AT_RENAME_STEP", std::to_string(rename).c_str(), 1);
            startServer();
            ::unsetenv("TAV_TEST_KILL_AT_RENAME_STEP");
            const bool loaded = busctl({"call", Bus, object, Bus, "LoadJob", "s", job}).ok &&
                                busctl(QStringList {"call", Bus, object, Bus} + c.args).ok;
            if (loaded) {
                // Past the call's last rename: the server's own end is no part of it.
                program.kill();
                ASSERT_TRUE(program.waitForFinished(10000));
                break;
            }
            ASSERT_TRUE(program.waitForFinished(10000));
            ASSERT_EQ(program.exitStatus(), QProcess::CrashExit);
            ++cuts;
            ASSERT_NO_FATAL_FAILURE(startServer());
            ASSERT_TRUE(call("LoadJob", {"s", job}).toBool());
            const std::string said = call("ShowRunTimeMessages").toString().toStdString();
            releaseAndExpectTheEnd();
            EXPECT_EQ(halfWritten(), std::vector<std::string> {}) << said;
            const std::map<std::string, std::string> now = sumsOf(folder);
            EXPECT_TRUE(now == old || now == whole) << said;
            for (const std::string& name : mine)
                EXPECT_EQ(now.count(name) ? now.at(name) : "(gone)", old.at(name)) << name;
        }
        EXPECT_GE(cuts, 3);
    }
}
