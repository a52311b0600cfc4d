// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The OPC simulation server on a private session bus: the program runs on the example job with
/// the setting OPCServer on and its main window offscreen; busctl, as a user calls it, lists and
/// reads the tags and writes values and commands. The expected names and values are worked out
/// here from the job's records (the same job run by "VQ5 /R" and opened in this process), the
/// user's units and the label tables.
#include "app/AutomationServer.h"
#include "app/OpcRegistration.h"
#include "app/tests/BatchJobs.h"
#include "app/tests/gui/PrivateBus.h"
#include "basekit/ProductDirs.h"
#include "compmgmt/reflsh.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/StreamUnits.h"
#include "engine/formstate.h"
#include "engine/props/StreamProperty.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/unitlabels.h"
#include "platform/Files.h"
#include "services/opc/OpcLabels.h"
#include "services/tests/RunJobSession.h"
#include "simulation/runcontrol/JobStartup.h"
#include "testing/CsvTableReader.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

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
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* Iface = "TAVRINO.SimulationServer.Tags";

using tav::test::BusReply;

class OpcBusTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const std::string missing = tav::test::missingBusTools(); !missing.empty())
            GTEST_SKIP() << missing << ": the OPC server's bus tests cannot run";
        address = tav::test::startPrivateBus(bus);
        ASSERT_FALSE(address.isEmpty()) << "dbus-daemon gave no address";
        home.makeDir("registry");
        home.makeDir("VQ5DATA");
        home.makeDir("xdg");
        jobs = home.makeDir("jobs");
    }

    void TearDown() override
    {
        for (auto& p : programs) {
            p->kill();
            p->waitForFinished(5000);
        }
        if (bus.state() != QProcess::NotRunning) {
            bus.kill();
            bus.waitForFinished(5000);
        }
    }

    /// The user's settings in the registry (the server is not started with the ini file), with
    /// Misc OPCServer as given.
    void settings(const std::string& opc)
    {
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=Yes\n");
        home.writeFile("registry/HKEY_CURRENT_USER.reg",
                       "[Software\\Morvelle\\Tavrino\\TAVRINO 5]\n"
                       "[Software\\Morvelle\\Tavrino\\TAVRINO 5\\VQ5Directory]\n"
                       "DataFileDirectory=s:" +
                           home.path() +
                           "/VQ5DATA\nPoolFileDirectory=s:\n"
                           "[Software\\Morvelle\\Tavrino\\TAVRINO 5\\Misc]\nOPCServer=s:" +
                           opc + "\n");
    }

    std::string writeJob(const std::string& name, const std::string& file)
    {
        const std::string folder = jobs + "/" + name;
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" + file + "\" \"" +
                                    folder + "\" > /dev/null 2>&1";
        EXPECT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << command;
        return folder;
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAVRINO_HOME", QString::fromStdString(home.path()));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("DBUS_SESSION_BUS_ADDRESS", address);
        env.insert("XDG_DATA_HOME", QString::fromStdString(home.path() + "/xdg"));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        return env;
    }

    QProcess& startProgram(const QStringList& args)
    {
        programs.push_back(std::make_unique<QProcess>());
        QProcess& p = *programs.back();
        p.setProcessEnvironment(environment());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(TAV_PROGRAM_DIR "/VQ5", args);
        EXPECT_TRUE(p.waitForStarted(5000));
        return p;
    }

    BusReply call(const QStringList& methodAndArgs)
    {
        return tav::test::busctl(
            environment(), address,
            QStringList {"call", "TAVRINO.SimulationServer", "/TAVRINO/SimulationServer", Iface} +
                methodAndArgs);
    }

    /// Whether the server's name (or another) is on the bus.
    bool serverOnBus(const QString& name = "TAVRINO.SimulationServer")
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start("busctl", {"--address=" + address, "--json=short", "list", "--acquired"});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput()).contains(name);
    }

    /// Waits until the server counts more than `atLeast` tags (the job's namespace is built).
    /// Asked every 50 ms, for at most 30 s.
    bool waitForTags(int atLeast)
    {
        QElapsedTimer waited;
        waited.start();
        do {
            const BusReply r = call({"Count"});
            if (r.ok && r.data.size() == 1 && r.data[0].toInt() >= atLeast)
                return true;
            QThread::msleep(50);
        } while (waited.elapsed() < 30000);
        return false;
    }

    std::vector<std::string> names()
    {
        std::vector<std::string> out;
        const BusReply r = call({"Names"});
        EXPECT_TRUE(r.ok) << r.error;
        if (r.data.size() == 1)
            for (const QJsonValue& v : r.data[0].toArray())
                out.push_back(v.toString().toStdString());
        return out;
    }

    /// The values of tags as the read request gives them (each refreshed first).
    std::vector<QJsonValue> read(const std::vector<std::string>& tags, std::string* error = nullptr)
    {
        QStringList args {"Read", "as", QString::number(tags.size())};
        for (const std::string& t : tags)
            args << QString::fromStdString(t);
        const BusReply r = call(args);
        if (error)
            *error = r.error;
        std::vector<QJsonValue> out;
        if (r.ok && r.data.size() == 1)
            for (const QJsonValue& v : r.data[0].toArray())
                out.push_back(v.toObject().value("data"));
        return out;
    }
    double number(const std::string& tag)
    {
        const std::vector<QJsonValue> v = read({tag});
        return v.size() == 1 ? v[0].toDouble(NAN) : NAN;
    }

    /// Writes one value (a double) to each tag; the values the tags hold afterwards.
    BusReply write(const std::vector<std::pair<std::string, double>>& values)
    {
        QStringList args {"Write", "asav", QString::number(values.size())};
        for (const auto& [tag, value] : values)
            args << QString::fromStdString(tag);
        args << QString::number(values.size());
        for (const auto& [tag, value] : values)
            args << "d" << QString::number(value, 'g', 17);
        return call(args);
    }

    /// Writes one value of a D-Bus type given as busctl takes it ("d" "nan", "s" "abc").
    BusReply writeTyped(const std::string& tag, const QString& type, const QString& value)
    {
        // "--": a negative number is no option of busctl.
        return call({"Write", "asav", "1", QString::fromStdString(tag), "1", "--", type, value});
    }

    /// Runs a copy of the job folder with "VQ5 /R": the rows of its stream table (STREAMS.CSV),
    /// each label with its numbers for streams 1 on.
    std::map<std::string, std::vector<double>> streamTable(const std::string& folder,
                                                           const std::string& job)
    {
        const std::string copy = home.makeDir("reference-" + job);
        const std::string run = "cp -r \"" + folder + "\"/. \"" + copy + "\" && TAVRINO_HOME=\"" +
                                home.path() + "\" \"" TAV_PROGRAM_DIR "/VQ5\" \"" + copy + "/" +
                                job + ".vqx\" /R > /dev/null 2>&1";
        EXPECT_EQ(std::system(run.c_str()), 0) << run;
        // The table holds a row per stream; the overall stream's quantities are the columns of
        // the "Overall" block, the components' those of the first composition block, by their
        // labels.
        std::map<std::string, std::vector<double>> rows;
        const auto csv = tav::test::CsvTableReader::read(copy + "/STREAMS.CSV");
        EXPECT_EQ(csv.fault(), "");
        for (std::size_t c = 0; c < csv.header.size(); ++c) {
            const std::string& name = csv.header[c];
            const auto colon = name.find(": ");
            if (colon == std::string::npos ||
                (name.rfind("Overall", 0) != 0 && name.rfind("Component", 0) != 0))
                continue;
            std::vector<double> values;
            for (const auto& row : csv.rows)
                if (!row[c].empty())
                    values.push_back(std::strtod(row[c].c_str(), nullptr));
            rows.emplace(name.substr(colon + 2), values);
        }
        return rows;
    }

    tav::test::TempHome home;
    std::string jobs;
    QProcess bus;
    QString address;
    std::vector<std::unique_ptr<QProcess>> programs;
};

std::string text(const char* s, std::size_t max)
{
    return std::string(s, strnlen(s, max));
}

/// The tag names of the open job as the server must publish them, from the records and the
/// label tables.
std::vector<std::string> expectedNames(const std::vector<short>& streams,
                                       const std::vector<short>& units)
{
    std::vector<std::string> n {"TAVRINO.SimulationDirectory",  "TAVRINO.SimulationName",
                                "TAVRINO.RunDynamicOneStep",    "TAVRINO.RunDynamic",
                                "TAVRINO.RunSteadyState",       "TAVRINO.RunRecycles",
                                "TAVRINO.StopSimulation",       "TAVRINO.SetInitialState",
                                "TAVRINO.DynamicTimeStep",      "TAVRINO.Restore to initial state",
                                "TAVRINO.RefreshServer",        "TAVRINO.OTSTimeScale",
                                "TAVRINO.DynamicTimeinMinutes", "TAVRINO.ProgramDirectory",
                                "TAVRINO.PoolDirectory",        "TAVRINO.WorkDirectory"};
    for (short id : streams) {
        const std::string p = "Streams.Stream " + std::to_string(id) + ".";
        for (const char* t :
             {"Stream Name", "Temperature Value", "Temperature Units", "Pressure Value",
              "Pressure Units", "Mole vapor fraction Value", "Enthalpy Value", "Enthalpy Units",
              "Total flowrate Value", "Total flowrate Units"})
            n.push_back(p + t);
        for (short k = 0; k < nc; ++k) {
            char name[40] = {};
            Get_Compi_Name(k, name);
            n.push_back(p + "Component." + std::to_string(k + 1) + " " + name);
        }
        n.push_back(p + "Component. Flow Units");
        for (int code = 1; code < StreamLabelCount; ++code) {
            std::string label = StreamLabel[code];
            while (!label.empty() && label.back() == ' ')
                label.pop_back();
            if (label.empty())
                continue;
            n.push_back(p + "Properties." + std::to_string(code) + " " + label + ".Value");
            n.push_back(p + "Properties." + std::to_string(code) + " " + label + ".Units");
        }
    }
    for (short id : units) {
        EBUFFER e {};
        Get_Unit_Rec(&e, id);
        const std::string u = "UnitOperations.Unit " + std::to_string(id) + ".";
        n.push_back(u + "Label");
        n.push_back(u + "ID");
        n.push_back(u + "Type");
        const SS_LAB& lab = UnitOpLabel[e.type];
        for (int i = 1; i <= 711; ++i)
            for (int k = 0; k < NumLabels; ++k) {
                if (lab.index[k] != i || lab.label[k][0] == '\0')
                    continue;
                std::string label;
                for (char c : text(lab.label[k], 30))
                    if (c != '.')
                        label += c;
                const std::string t = u + std::to_string(i + 1) + " " + label;
                n.push_back(t + ".Value");
                n.push_back(t + ".Units");
            }
    }
    n.push_back("TAVRINO.NumberofStreams");
    n.push_back("TAVRINO.NumberofUnits");
    n.push_back("TAVRINO.TagsTotal");
    return n;
}

TEST_F(OpcBusTest, BeforeAnyJobTheRootTagsAndTheCountsAreServed)
{
    settings("Yes");
    startProgram({});
    ASSERT_TRUE(waitForTags(19)) << "the server did not appear on the bus";
    const std::vector<std::string> all = names();
    ASSERT_EQ(all.size(), 19u);
    EXPECT_EQ(all.front(), "TAVRINO.SimulationDirectory");
    EXPECT_EQ(all.back(), "TAVRINO.TagsTotal");
    EXPECT_EQ(number("TAVRINO.TagsTotal"), 18.0);
    EXPECT_EQ(number("TAVRINO.NumberofStreams"), 0.0);
    EXPECT_EQ(number("TAVRINO.NumberofUnits"), 0.0);
    const std::vector<QJsonValue> dir = read({"TAVRINO.ProgramDirectory"});
    ASSERT_EQ(dir.size(), 1u);
    EXPECT_EQ(dir[0].toString().toStdString(), TAV_PROGRAM_DIR "/");
}

TEST_F(OpcBusTest, WithTheServerOffNothingAppearsAndRegServerOnlyRegisters)
{
    settings("No");
    QProcess& off = startProgram({});
    // The window program publishes its automation server on the bus right after it has started
    // (or not) the OPC server: once that name is there (or after some seconds), the OPC server
    // has not appeared.
    QElapsedTimer started;
    started.start();
    while (started.elapsed() < 6000 && off.state() != QProcess::NotRunning &&
           !serverOnBus("TAVRINO.VBServer"))
        QThread::msleep(50);
    EXPECT_FALSE(serverOnBus());

    settings("Yes");
    QProcess& reg = startProgram({"-RegServer"});
    ASSERT_TRUE(reg.waitForFinished(30000));
    EXPECT_EQ(reg.exitCode(), 0) << reg.readAll().toStdString();
    EXPECT_FALSE(serverOnBus());
    const std::string file = home.path() + "/xdg/dbus-1/services/TAVRINO.SimulationServer.service";
    std::string service;
    ASSERT_TRUE(tav::readFile(file, service));
    EXPECT_NE(service.find("[D-BUS Service]\nName=TAVRINO.SimulationServer\n"), std::string::npos);
    EXPECT_NE(service.find("QT_QPA_PLATFORM=offscreen \"" TAV_PROGRAM_DIR "/VQ5\""),
              std::string::npos)
        << service;
    QProcess& unreg = startProgram({"/UnregServer"});
    ASSERT_TRUE(unreg.waitForFinished(30000));
    EXPECT_FALSE(tav::fileExists(file));
    EXPECT_FALSE(serverOnBus());
}

// A second window program started with the OPC server while the first holds the server's bus
// name: it says that the name is held and by which process, serves nothing, and the clients'
// calls go on reaching the first program's job.
TEST_F(OpcBusTest, ASecondProgramWhoseServerNameIsTakenSaysSoAndServesNothing)
{
    settings("Yes");
    const auto job = [&](const std::string& code) {
        const std::string text = "job " + code +
                                 "\ncomponents water\nmodel 3 3\n"
                                 "stream 1 T 80F P 100psia flows 100\n"
                                 "unit 1 DLAY in 1 out 2 set 2=6\n";
        return writeJob(code, home.writeFile(code + ".txt", text));
    };
    const std::string first = job("FIRSTJOB");
    const std::string second = job("SECONDJOB");
    QProcess& holder = startProgram({QString::fromStdString(first)});
    ASSERT_TRUE(waitForTags(20)) << holder.readAll().toStdString();
    const auto name = [&] {
        const std::vector<QJsonValue> v = read({"TAVRINO.SimulationName"});
        return v.size() == 1 ? v[0].toString().toStdString() : std::string();
    };
    const std::string served = name();
    EXPECT_NE(served.find("FIRSTJOB"), std::string::npos) << served;

    QProcess& late = startProgram({QString::fromStdString(second)});
    const std::string said = "VQ5: The OPC server is not started: its bus name "
                             "TAVRINO.SimulationServer is held by another program (process " +
                             std::to_string(holder.processId()) +
                             "). OPC clients reach that program's job, not this one's.";
    std::string out;
    QElapsedTimer waited;
    waited.start();
    while (out.find(said) == std::string::npos && waited.elapsed() < 30000 &&
           late.state() == QProcess::Running) {
        late.waitForReadyRead(200);
        out += late.readAll().toStdString();
    }
    EXPECT_NE(out.find(said), std::string::npos) << out;
    // The window program runs on, serving no OPC client; the name stays with the first.
    EXPECT_EQ(late.state(), QProcess::Running) << out;
    EXPECT_EQ(name(), served);
}

TEST_F(OpcBusTest, TheExampleJobsTagsReadsWritesAndRun)
{
    settings("Yes");
    const std::string example = TAV_SOURCE_DIR "/examples/light-ends.txt";
    const std::string folder = writeJob("LIGHTENDS", example);
    startProgram({QString::fromStdString(folder)});

    // The same job run by "VQ5 /R" and opened here: the records and units of the expectations.
    tav::test::RunJobSession session;
    std::string description;
    ASSERT_TRUE(tav::readFile(example, description));
    ASSERT_TRUE(session.run(example, "LIGHTENDS"));
    FillStreamLabel();
    FillUnitOpLabel();
    std::vector<short> streams, units;
    for (short id = 1; id <= 9; ++id)
        streams.push_back(id);
    for (short id = 1; id <= 5; ++id)
        units.push_back(id);
    const std::vector<std::string> expected = expectedNames(streams, units);

    ASSERT_TRUE(waitForTags(int(expected.size()))) << "the job's namespace was not served";
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(number("TAVRINO.NumberofStreams"), 9.0);
    EXPECT_EQ(number("TAVRINO.NumberofUnits"), 5.0);
    EXPECT_EQ(number("TAVRINO.TagsTotal"), double(expected.size() - 1));
    // Five components and labels 1 to 65: 10 + 5 + 1 + 130 tags per stream.
    EXPECT_EQ(
        std::count_if(expected.begin(), expected.end(),
                      [](const std::string& n) { return n.rfind("Streams.Stream 4.", 0) == 0; }),
        146);
    const std::vector<QJsonValue> unitTexts =
        read({"Streams.Stream 1.Temperature Units", "Streams.Stream 1.Pressure Units",
              "Streams.Stream 1.Total flowrate Units", "UnitOperations.Unit 2.Label",
              "UnitOperations.Unit 2.Type"});
    ASSERT_EQ(unitTexts.size(), 5u);
    EXPECT_EQ(unitTexts[0].toString().toStdString(), Get_Temperature_Str());
    EXPECT_EQ(unitTexts[1].toString().toStdString(), Get_Pressure_Str());
    EXPECT_EQ(unitTexts[2].toString().toStdString(), Get_Flow_Rate_Str());
    EXPECT_EQ(unitTexts[3].toString().toStdString(), "COOLER");
    EXPECT_EQ(unitTexts[4].toString().toStdString(), "HTXR");

    // The run command runs the job: the streams equal those of "VQ5 /R" in the user's units.
    const BusReply run = write({{"TAVRINO.RunSteadyState", 1}});
    ASSERT_TRUE(run.ok) << run.error;
    for (short id : streams) {
        SBUFFER s {};
        Get_Stream_Rec(&s, id);
        unload_stream(&s);
        const std::string p = "Streams.Stream " + std::to_string(id) + ".";
        // The stream's tags in one request, its component flows after the four values.
        std::vector<std::string> tags = {p + "Temperature Value", p + "Pressure Value",
                                         p + "Total flowrate Value",
                                         p + "Mole vapor fraction Value"};
        std::vector<std::string> names;
        for (short k = 0; k < nc; ++k) {
            char name[40] = {};
            Get_Compi_Name(k, name);
            names.push_back(name);
            tags.push_back(p + "Component." + std::to_string(k + 1) + " " + name);
        }
        const std::vector<QJsonValue> v = read(tags);
        ASSERT_EQ(v.size(), tags.size());
        EXPECT_NEAR(v[0].toDouble(), s.temperature, 1e-3 * std::fabs(s.temperature) + 1e-3) << id;
        EXPECT_NEAR(v[1].toDouble(), s.pressure, 1e-4 * s.pressure) << id;
        EXPECT_NEAR(v[2].toDouble(), s.total_flow, 1e-3 * s.total_flow + 1e-4) << id;
        EXPECT_NEAR(v[3].toDouble(), s.vapor_fraction, 1e-3) << id;
        for (short k = 0; k < nc; ++k)
            EXPECT_NEAR(v[std::size_t(4 + k)].toDouble(NAN), s.comp_flow[k],
                        1e-3 * s.comp_flow[k] + 1e-4)
                << id << " " << names[std::size_t(k)];
    }

    // The property tags of the drum's vapour and liquid: the values and unit texts of all codes
    // of the stored streams in the user's units, as the engine's property table gives them.
    for (short id : {4, 5}) {
        float props[StreamPropCount] = {};
        char unitText[StreamPropCount][64] = {};
        char* unitPtrs[StreamPropCount];
        for (int k = 0; k < StreamPropCount; ++k)
            unitPtrs[k] = unitText[k];
        ASSERT_EQ(GetStreamIDPropsInUserUnits(id, props, unitPtrs), 1) << id;
        std::vector<std::string> values, unitTags;
        std::vector<int> codes;
        for (int code = 1; code <= 65; ++code) {
            std::string label = StreamLabel[code];
            // Code 57, the liquid's heat of vaporisation: the engine's property table leaves it
            // 0, the single-code property that the refresh reads computes it.
            if (label.empty() || code == 57)
                continue;
            const std::string t = "Streams.Stream " + std::to_string(id) + ".Properties." +
                                  std::to_string(code) + " " + label;
            codes.push_back(code);
            values.push_back(t + ".Value");
            unitTags.push_back(t + ".Units");
        }
        const std::vector<QJsonValue> v = read(values);
        const std::vector<QJsonValue> u = read(unitTags);
        ASSERT_EQ(v.size(), codes.size());
        ASSERT_EQ(u.size(), codes.size());
        for (std::size_t k = 0; k < codes.size(); ++k) {
            const double want = props[codes[k]];
            EXPECT_NEAR(v[k].toDouble(), want, 1e-3 * std::fabs(want) + 1e-6)
                << "stream " << id << " code " << codes[k];
            std::string text = unitText[codes[k]];
            while (!text.empty() && text.back() == ' ')
                text.pop_back();
            EXPECT_EQ(u[k].toString().toStdString(), text)
                << "stream " << id << " code " << codes[k];
        }
    }

    // 350 in the user's temperature unit on the feed: stored and the stream flashed again. The
    // flash here: the same record at 350 flashed by the engine at its temperature and pressure.
    const BusReply t = write({{"Streams.Stream 1.Temperature Value", 350}});
    ASSERT_TRUE(t.ok) << t.error;
    SBUFFER feed {};
    Get_Stream_Rec(&feed, 1);
    feed.temperature = Put_Temperature(350);
    Put_Stream_Rec(&feed, 1);
    reflsh(1);
    Get_Stream_Rec(&feed, 1);
    unload_stream(&feed);
    EXPECT_NEAR(number("Streams.Stream 1.Temperature Value"), 350.0, 1e-3);
    EXPECT_NEAR(number("Streams.Stream 1.Enthalpy Value"), feed.enthalpy,
                1e-4 * std::fabs(feed.enthalpy) + 1.0);
    EXPECT_NEAR(number("Streams.Stream 1.Mole vapor fraction Value"), feed.vapor_fraction, 1e-4);

    // The total flow tag scales the stream to that flow in the unit of its Units tag: every
    // component in proportion.
    const double mass = number("Streams.Stream 1.Properties.6 Total mass rate.Value");
    const double flow = number("Streams.Stream 1.Total flowrate Value");
    const BusReply f = write({{"Streams.Stream 1.Total flowrate Value", flow / 2}});
    ASSERT_TRUE(f.ok) << f.error;
    EXPECT_NEAR(number("Streams.Stream 1.Properties.6 Total mass rate.Value"), mass / 2,
                1e-4 * mass);
    EXPECT_NEAR(number("Streams.Stream 1.Total flowrate Value"), flow / 2, 1e-4 * flow);

    // A unit parameter in the user's units: the cooler's outlet temperature (parameter 4).
    std::string cooler;
    for (const std::string& n : expected)
        if (n.rfind("UnitOperations.Unit 2.4 ", 0) == 0 && n.size() > 6 &&
            n.compare(n.size() - 6, 6, ".Value") == 0)
            cooler = n;
    ASSERT_FALSE(cooler.empty());
    const BusReply c = write({{cooler, 20}});
    ASSERT_TRUE(c.ok) << c.error;
    EXPECT_NEAR(number(cooler), 20.0, 1e-4);

    // Unit and component tags are read-only: refused, nothing changes.
    const std::string units1 = cooler.substr(0, cooler.size() - 6) + ".Units";
    const std::vector<QJsonValue> unitBefore = read({units1});
    BusReply ro = write({{units1, 5}});
    EXPECT_FALSE(ro.ok);
    EXPECT_EQ(read({units1}), unitBefore);
    const double t1 = number("Streams.Stream 1.Temperature Value");
    // An unknown name: the error names it and the other tag of the request is not written.
    BusReply bad = write({{"Streams.Stream 1.Temperature Value", 123}, {"No.Such tag", 1}});
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("No.Such tag"), std::string::npos) << bad.error;
    EXPECT_NEAR(number("Streams.Stream 1.Temperature Value"), t1, 1e-4);
}

/// A printed table value: to 1e-6 relative, and half a unit in the fourth decimal that the
/// table prints.
double tableTolerance(double printed)
{
    return 1e-6 * std::fabs(printed) + 5e-5;
}

// The flow tags of the example job in a molar and in a mass flow unit: each value in the unit
// that its Units tag names, read and written, against the stream table that "VQ5 /R" prints for
// the same job. The feed's flows are 30 20 20 15 15 lbmol/h, 100 lbmol/h = 45.359237 kmol/h
// (1 lb = 0.45359237 kg).
TEST_F(OpcBusTest, FlowTagsAreInTheUnitsOfTheirUnitsTagsBothWays)
{
    settings("Yes");
    std::string example;
    ASSERT_TRUE(tav::readFile(TAV_SOURCE_DIR "/examples/light-ends.txt", example));
    const char* const components[] = {"Methane", "Ethane", "Propane", "N-butane", "N-pentane"};
    struct Case
    {
        const char* job;
        const char* units;
        const char* flowUnit;
        const char* flowRow;
    };
    for (const Case& c : {Case {"MOLAR", "units SI\n", "kmol/h", "Molar flow kmol/h"},
                          Case {"MASS", "units SI flow kg/h\n", "kg/h", "Mass flow kg/h"}}) {
        SCOPED_TRACE(c.job);
        const std::string file = home.writeFile(std::string(c.job) + ".txt", example + c.units);
        const std::string folder = writeJob(c.job, file);
        // tavjob names the job's files after the description's job statement.
        const std::map<std::string, std::vector<double>> table = streamTable(folder, "LIGHTENDS");
        ASSERT_EQ(table.count(c.flowRow), 1u);
        const std::vector<double>& flows = table.at(c.flowRow);
        const std::vector<double>& molar = table.at("Molar flow kmol/h");
        const std::vector<double>& mw = table.at("Average mol wt");
        ASSERT_EQ(flows.size(), 9u);
        EXPECT_NEAR(molar[0], 45.359237, tableTolerance(45.359237));

        QProcess& program = startProgram({QString::fromStdString(folder)});
        ASSERT_TRUE(waitForTags(1000)) << program.readAll().toStdString();
        ASSERT_TRUE(write({{"TAVRINO.RunSteadyState", 1}}).ok);
        for (short id = 1; id <= 9; ++id) {
            const std::string p = "Streams.Stream " + std::to_string(id) + ".";
            const std::vector<QJsonValue> u =
                read({p + "Total flowrate Units", p + "Component. Flow Units",
                      p + "Total flowrate Value"});
            ASSERT_EQ(u.size(), 3u);
            EXPECT_EQ(u[0].toString().toStdString(), c.flowUnit);
            EXPECT_EQ(u[1].toString().toStdString(), c.flowUnit);
            const double flow = flows[std::size_t(id - 1)];
            EXPECT_NEAR(u[2].toDouble(NAN), flow, tableTolerance(flow)) << id;
        }
        // The feed's component tags: the table's component flows, in kg/h through the
        // component's share of the mass (its molar flow times the stream's mass per mole
        // share is not printed, so the molar case is checked against the table directly).
        if (std::string(c.flowUnit) == "kmol/h") {
            std::vector<std::string> tags;
            for (int k = 0; k < 5; ++k)
                tags.push_back("Streams.Stream 1.Component." + std::to_string(k + 1) + " " +
                               components[k]);
            const std::vector<QJsonValue> v = read(tags);
            ASSERT_EQ(v.size(), tags.size());
            for (int k = 0; k < 5; ++k) {
                const double printed = table.at(components[k])[0];
                EXPECT_NEAR(v[std::size_t(k)].toDouble(NAN), printed, tableTolerance(printed))
                    << components[k];
            }
        }

        // Writing 500 to the total flow: 500 in the same unit, and the other basis through the
        // stream's mean molecular weight from the table (kg/h = kmol/h x M).
        const BusReply w = write({{"Streams.Stream 1.Total flowrate Value", 500}});
        ASSERT_TRUE(w.ok) << w.error;
        EXPECT_NEAR(number("Streams.Stream 1.Total flowrate Value"), 500.0, 1e-6 * 500.0);
        const double m = mw[0];
        const double kmol = std::string(c.flowUnit) == "kmol/h" ? 500.0 : 500.0 / m;
        EXPECT_NEAR(number("Streams.Stream 1.Properties.5 Total mole rate.Value"), kmol,
                    1e-4 * kmol + 1e-6)
            << "M = " << m;
        EXPECT_NEAR(number("Streams.Stream 1.Properties.6 Total mass rate.Value"), kmol * m,
                    1e-4 * kmol * m);
        program.kill();
        program.waitForFinished(5000);
    }
}

// Values that a stream cannot take are refused with an error that names the tag, before
// anything is stored: not a number, a text that is not a number, below absolute zero, beyond
// single precision. The job is unchanged after them, and 0 C, a temperature like any other, is
// taken.
TEST_F(OpcBusTest, BadWritesAreRefusedAndLeaveTheJobUnchanged)
{
    settings("Yes");
    std::string example;
    ASSERT_TRUE(tav::readFile(TAV_SOURCE_DIR "/examples/light-ends.txt", example));
    const std::string folder = writeJob("LESI", home.writeFile("le.txt", example + "units SI\n"));
    QProcess& program = startProgram({QString::fromStdString(folder)});
    ASSERT_TRUE(waitForTags(1000)) << program.readAll().toStdString();
    const std::vector<std::string> tags = {
        "Streams.Stream 1.Temperature Value",         "Streams.Stream 1.Pressure Value",
        "Streams.Stream 1.Total flowrate Value",      "Streams.Stream 1.Enthalpy Value",
        "Streams.Stream 1.Mole vapor fraction Value", "Streams.Stream 1.Component.1 Methane"};
    const std::vector<QJsonValue> before = read(tags);
    ASSERT_EQ(before.size(), tags.size());
    // 300 K in C.
    EXPECT_NEAR(before[0].toDouble(), 26.85, 1e-3);

    struct Bad
    {
        const char* tag;
        const char* type;
        const char* value;
        const char* why;
    };
    for (const Bad& b : {Bad {"Temperature Value", "d", "nan", "not a finite number"},
                         Bad {"Temperature Value", "d", "inf", "not a finite number"},
                         Bad {"Temperature Value", "s", "abc", "not a number"},
                         Bad {"Temperature Value", "s", "12abc", "not a number"},
                         Bad {"Temperature Value", "s", "", "not a number"},
                         Bad {"Temperature Value", "d", "-273.16", "below absolute zero"},
                         Bad {"Temperature Value", "d", "1e40", "out of the range"},
                         Bad {"Pressure Value", "d", "0", "zero absolute pressure"},
                         Bad {"Pressure Value", "d", "-5", "zero absolute pressure"},
                         Bad {"Total flowrate Value", "d", "nan", "not a finite number"},
                         Bad {"Total flowrate Value", "s", "many", "not a number"},
                         Bad {"Total flowrate Value", "d", "-10", "negative flow"},
                         Bad {"Temperature Value", "b", "true", "neither text nor number"},
                         Bad {"Pressure Value", "b", "false", "neither text nor number"}}) {
        const std::string tag = std::string("Streams.Stream 1.") + b.tag;
        const BusReply r = writeTyped(tag, b.type, b.value);
        EXPECT_FALSE(r.ok) << tag << " = " << b.value;
        EXPECT_NE(r.error.find(tag), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(b.why), std::string::npos) << r.error;
        EXPECT_EQ(read(tags), before) << tag << " = " << b.value;
    }
    // The run's settings: a negative time scale and a time step of no length are refused, the
    // tags keep what they held.
    const std::vector<std::string> settingTags = {"TAVRINO.OTSTimeScale",
                                                  "TAVRINO.DynamicTimeStep"};
    const std::vector<QJsonValue> settingsBefore = read(settingTags);
    for (const Bad& b : {Bad {"TAVRINO.OTSTimeScale", "d", "-5", "time scale of 0 or more"},
                         Bad {"TAVRINO.DynamicTimeStep", "d", "-1", "time step above 0"},
                         Bad {"TAVRINO.DynamicTimeStep", "d", "0", "time step above 0"},
                         Bad {"TAVRINO.OTSTimeScale", "b", "true", "neither text nor number"}}) {
        const BusReply r = writeTyped(b.tag, b.type, b.value);
        EXPECT_FALSE(r.ok) << b.tag << " = " << b.value;
        EXPECT_NE(r.error.find(b.tag), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(b.why), std::string::npos) << r.error;
        EXPECT_EQ(read(settingTags), settingsBefore) << b.tag << " = " << b.value;
    }
    EXPECT_EQ(read(tags), before);

    // A command tag holds 16 or 32 bits: a count beyond them is refused too, and nothing runs.
    const BusReply big = writeTyped("TAVRINO.RunSteadyState", "d", "1e12");
    EXPECT_FALSE(big.ok);
    EXPECT_NE(big.error.find("out of the range"), std::string::npos) << big.error;
    EXPECT_EQ(read(tags), before);

    // The neighbours that are taken: a number as text, and 0 C (273.15 K, not "no temperature").
    ASSERT_TRUE(writeTyped("Streams.Stream 1.Temperature Value", "s", " 20 ").ok);
    EXPECT_NEAR(number("Streams.Stream 1.Temperature Value"), 20.0, 1e-3);
    ASSERT_TRUE(writeTyped("Streams.Stream 1.Temperature Value", "d", "0").ok);
    EXPECT_NEAR(number("Streams.Stream 1.Temperature Value"), 0.0, 1e-3);
    const double t = number("Streams.Stream 1.Temperature Value");
    EXPECT_TRUE(std::isfinite(t));
    // -272.5 C (1.17 R) is inside the domain of a temperature (1 R to 18,000 R): taken;
    // -273.14 C (0.018 R) is above absolute zero but below that domain: refused by it.
    const BusReply cold = writeTyped("Streams.Stream 1.Temperature Value", "d", "-272.5");
    EXPECT_TRUE(cold.ok) << cold.error;
    const BusReply colder = writeTyped("Streams.Stream 1.Temperature Value", "d", "-273.14");
    EXPECT_FALSE(colder.ok);
    EXPECT_NE(colder.error.find("outside the domain of a temperature"), std::string::npos)
        << colder.error;

    // The reply gives what the tag holds afterwards, as a read gives it: a flow of 0.1234567891
    // kmol/h held in single precision, and a temperature of 30 C.
    for (const auto& [tag, value] :
         {std::pair<std::string, double> {"Streams.Stream 1.Total flowrate Value", 0.1234567891},
          std::pair<std::string, double> {"Streams.Stream 1.Temperature Value", 30.0}}) {
        const BusReply w = write({{tag, value}});
        ASSERT_TRUE(w.ok) << w.error;
        ASSERT_EQ(w.data.size(), 1);
        const QJsonArray held = w.data[0].toArray();
        ASSERT_EQ(held.size(), 1);
        EXPECT_EQ(held[0].toObject().value("data").toDouble(), number(tag)) << tag;
        EXPECT_NEAR(held[0].toObject().value("data").toDouble(), value, 1e-6 * value) << tag;
    }
}

TEST_F(OpcBusTest, ARunWhoseDataCheckFindsTwoErrorsReadsMinusTwo)
{
    settings("Yes");
    const std::string file =
        home.writeFile("faulty.txt", "job FAULTY\ncomponents 2 3 4 6\nmodel 3 3\n"
                                     "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                                     "unit 1 FLAS in 1 out 2 3 label HP-DRUM set 2=2 3=430 4=300\n"
                                     "unit 2 MIXE out 4 label MP-MIX\n"
                                     "unit 3 HTXR in 3 out 5 label LP-HEATER\n");
    const std::string folder = writeJob("FAULTY", file);
    startProgram({QString::fromStdString(folder)});
    ASSERT_TRUE(waitForTags(20));
    const double before = number("Streams.Stream 4.Total flowrate Value");
    const BusReply run = write({{"TAVRINO.RunSteadyState", 1}});
    ASSERT_TRUE(run.ok) << run.error;
    ASSERT_EQ(run.data.size(), 1);
    const QJsonArray written = run.data[0].toArray();
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0].toObject().value("data").toInt(), -2);
    // The refused run (a mixer without feed, an exchanger without an outlet condition)
    // calculated nothing: the mixer's outlet is not calculated before and after, which its tag
    // shows as not a number.
    EXPECT_TRUE(std::isnan(before));
    EXPECT_TRUE(std::isnan(number("Streams.Stream 4.Total flowrate Value")));
}

// The ramp job of the dynamic runs (docs/jobs.md): its first segment is 10 minutes long with
// steps of at most 3. "TAVRINO.RunDynamicOneStep" runs one step from time zero, a second one the
// next step of the same length; "TAVRINO.DynamicTimeinMinutes" follows.
TEST_F(OpcBusTest, RunDynamicOneStepAdvancesTheRunByOneStep)
{
    settings("Yes");
    const std::string file = home.writeFile(
        "ramped.txt", "job RAMPED\ncomponents water\nmodel 3 3\n"
                      "stream 1 T 80F P 100psia flows 100\n"
                      "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 32=200\n"
                      "unit 2 DLAY in 2 out 3 set 2=6\n"
                      "dynamic\nsegment 10 step 3\n"
                      "segment 10 step 1 stop stream 2 flow above 170\n"
                      "record streams 2 3\n");
    const std::string folder = writeJob("RAMPED", file);
    startProgram({QString::fromStdString(folder)});
    ASSERT_TRUE(waitForTags(20));
    EXPECT_EQ(number("TAVRINO.DynamicTimeinMinutes"), 0.0);
    ASSERT_TRUE(write({{"TAVRINO.RunDynamicOneStep", 1}}).ok);
    const double first = number("TAVRINO.DynamicTimeinMinutes");
    EXPECT_GT(first, 0.0);
    EXPECT_LE(first, 10.0 / 3.0 + 1e-4) << "one step of the first segment";
    ASSERT_TRUE(write({{"TAVRINO.RunDynamicOneStep", 1}}).ok);
    EXPECT_NEAR(number("TAVRINO.DynamicTimeinMinutes"), 2.0 * first, 1e-4);
}

// A dynamic run of 200,000 steps started through the run command tag keeps both services
// answering: 20 reads of the run's time, each within a second and the time moving on, the
// automation object's version and its pause (which ends the run) within a second, the run
// started again (from time zero, as the run tag runs) ended by the stop tag within a second.
// Started once more, the run is ended by SIGTERM: the program stops it and ends by itself, the job
// saved whole (it opens again, its streams all there, at the time the run had reached).
TEST_F(OpcBusTest, ALongDynamicRunKeepsTheServicesAnsweringAndSigtermEndsItCleanly)
{
    settings("Yes");
    const std::string file = home.writeFile(
        "long.txt", "job LONGRUN\ncomponents water\nmodel 3 3\n"
                    "stream 1 T 80F P 100psia flows 100\n"
                    "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 11=0 12=20 31=100 32=200\n"
                    "unit 2 DLAY in 2 out 3 set 2=6\n"
                    "dynamic\nsegment 200000 step 1\nrecord streams 2 3\n");
    const std::string folder = writeJob("LONGRUN", file);
    const std::vector<SBUFFER> before = tav::test::streamRecords(folder + "/LONGRUN.STR");
    QProcess& program = startProgram({QString::fromStdString(folder)});
    ASSERT_TRUE(waitForTags(20)) << program.readAll().toStdString();

    const std::string clock = "TAVRINO.DynamicTimeinMinutes";
    const auto timed = [](const auto& call) {
        QElapsedTimer t;
        t.start();
        call();
        return t.elapsed();
    };
    // The run command's call answers when the run ends: it runs beside the test.
    const auto startRun = [&](QProcess& run) {
        run.setProcessEnvironment(environment());
        run.start("busctl", {"--address=" + address, "--timeout=900", "call",
                             "TAVRINO.SimulationServer", "/TAVRINO/SimulationServer", Iface,
                             "Write", "asav", "1", "TAVRINO.RunDynamic", "1", "d", "1"});
        ASSERT_TRUE(run.waitForStarted(5000));
    };
    /// Reads the run's time every `every` ms until `done` holds of it or 30 s have passed; the
    /// last time read. Each read is answered within a few seconds, also one that comes in just
    /// as a run begins (it is answered at the run's next break check, not at the run's end).
    const auto pollClock = [&](const auto& done, int every) {
        QElapsedTimer waited;
        waited.start();
        double t = NAN;
        for (int k = 0;; ++k) {
            EXPECT_LT(timed([&] { t = number(clock); }), 5000) << "read " << k;
            if (done(t) || waited.elapsed() > 30000)
                return t;
            QThread::msleep(every);
        }
    };
    /// Waits until the run's time has passed `after`; the time read.
    const auto runningPast = [&](double after) {
        return pollClock([after](double t) { return t > after; }, 25);
    };

    QProcess first;
    ASSERT_NO_FATAL_FAILURE(startRun(first));
    double t = runningPast(0.0);
    ASSERT_GT(t, 0.0) << "the run did not start";
    const double started = t;
    for (int k = 0; k < 20; ++k) {
        double now = NAN;
        EXPECT_LT(timed([&] { now = number(clock); }), 1000) << "read " << k;
        EXPECT_GE(now, t) << "read " << k;
        t = now;
        QThread::msleep(50);
    }
    EXPECT_GT(t, started) << "the run did not go on while the reads were answered";
    EXPECT_EQ(first.state(), QProcess::Running) << "the run ended before it was paused";

    // The automation object of the same program: its version, and the pause that ends the run.
    const BusReply made = tav::test::busctl(environment(), address,
                                            {"call", "TAVRINO.VBServer", "/TAVRINO/VBServer",
                                             "TAVRINO.VBServer.Factory", "CreateObject"},
                                            5);
    ASSERT_TRUE(made.ok) << made.error;
    const QString object = made.data.first().toString();
    const auto automation = [&](const QString& method) {
        return tav::test::busctl(environment(), address,
                                 {"call", "TAVRINO.VBServer", object, "TAVRINO.VBServer", method},
                                 5);
    };
    BusReply version;
    EXPECT_LT(timed([&] { version = automation("GetAppVersion"); }), 1000);
    EXPECT_TRUE(version.ok) << version.error;
    // A run inside the run is refused.
    const BusReply inner = automation("SSRunAllUnits");
    EXPECT_FALSE(inner.ok);
    EXPECT_NE(inner.error.find("a run is in progress"), std::string::npos) << inner.error;
    BusReply paused;
    EXPECT_LT(timed([&] { paused = automation("PauseSimulation"); }), 1000);
    EXPECT_TRUE(paused.ok) << paused.error;
    EXPECT_TRUE(first.waitForFinished(1000)) << "the pause did not end the run";
    const double pausedAt = number(clock);
    QThread::msleep(300);
    EXPECT_EQ(number(clock), pausedAt) << "the run went on after the pause";

    // Started again the run starts from time zero: its time falls below where the pause left
    // it (the paused run took over a second, its 20 reads), then moves on; the stop tag ends it.
    QProcess second;
    ASSERT_NO_FATAL_FAILURE(startRun(second));
    const double restarted =
        pollClock([pausedAt](double t) { return t > 0.0 && t < pausedAt; }, 10);
    EXPECT_LT(restarted, pausedAt) << "the run did not start again from time zero";
    EXPECT_GT(runningPast(restarted), restarted);
    BusReply stopped;
    EXPECT_LT(timed([&] { stopped = write({{"TAVRINO.StopSimulation", 1}}); }), 1000);
    EXPECT_TRUE(stopped.ok) << stopped.error;
    EXPECT_TRUE(second.waitForFinished(1000)) << "the stop tag did not end the run";
    const double stoppedAt = number(clock);

    // SIGTERM during the third run: the program ends by itself, with status 0.
    QProcess third;
    ASSERT_NO_FATAL_FAILURE(startRun(third));
    EXPECT_GT(runningPast(stoppedAt), stoppedAt);
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(20000)) << "SIGTERM did not end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
    third.waitForFinished(5000);

    // The job's files are whole: its streams are all there and the job opens at the time the
    // run had reached (past the stop, when it was last read).
    const std::vector<SBUFFER> after = tav::test::streamRecords(folder + "/LONGRUN.STR");
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < after.size(); ++k)
        EXPECT_EQ(after[k].id, before[k].id) << k;
    FlushSysINIValues();
    auto local = std::make_unique<tav::app::CTAVRINOVBServer>();
    ASSERT_TRUE(local->LoadJob(folder + "/LONGRUN"));
    EXPECT_GT(local->GetDynamicTimeInMinute(), float(stoppedAt));
    local.reset();
    talk_shutdown();
}

} // namespace
