// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream property vector and table of a job whose components come from the system database:
/// the vector's whole-stream, phase and water-free slots, and the table block in which a property
/// that a stream does not have is a blank cell, not a number.
#include "compmgmt/StreamPropTable.h"

#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/precalc.h"
#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/props/StreamProperty.h"
#include "engine/props/TransportProps.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/unitlabels.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/JobDefaults.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr short Methane = 2, Hexane = 53;
constexpr double OneAtm = 14.695949;

class StreamPropTable : public testing::Test
{
protected:
    void SetUp() override
    {
        home = std::make_unique<tav::test::TempHome>();
        auto& env = tav::compdb::environmentOverrides();
        env = {};
        env.system = std::string(TAV_PROGRAM_DIR);
        env.pool = home->makeDir("pool");
        env.work = home->makeDir("work");
        jobDir = home->makeDir("job");
        env.job = jobDir;
        env.caseCode = "A";
        env.authority = 3;
        talk_infile((jobDir + "/A").c_str());
        LoadCOMPDB();
        tav::resetJobComponents();
        tav::resetThermoState();
        ASSERT_TRUE(GetCOMPDB()->SystemPPExists()) << "no system database in " << TAV_PROGRAM_DIR;
        // The program's standard settings and the job-start defaults, then the job's components.
        std_default_settings.ClearSettings();
        ASSERT_TRUE(std_default_settings.LoadSettings(std::string(TAV_PROGRAM_DIR) +
                                                      "/miscstandardsettings.xml"));
        deflt();
        nc = 2;
        idcom[0] = Methane;
        idcom[1] = Hexane;
        modek = 3;
        modeh = 3;
        dbase(0, -1);
        // The program's own message file, for the table's labels.
        fh_msg = short(::open((std::string(TAV_PROGRAM_DIR) + "/DOROV.MSG").c_str(), O_RDONLY));
        ASSERT_GE(fh_msg, 0);
        settings.fill(0);
        const short flowDecimals = 4; // the report's default precision of flow-like numbers
        std::memcpy(&settings[326], &flowDecimals, sizeof flowDecimals);
        stream_report_settings = settings.data();
        tav::resetModelAvailability();
        tav::headlessHost().clear();
    }

    void TearDown() override
    {
        if (fh_msg >= 0)
            ::close(fh_msg);
        fh_msg = -1;
        stream_report_settings = nullptr;
        free_cpdata();
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
        misc_settings.ClearSettings();
        nc = 0;
        tav::resetThermoState();
        tav::resetJobComponents();
        tav::resetModelAvailability();
        tav::resetEngineJob();
        home.reset();
    }

    PROP_VECTOR vector(std::vector<float> flows, double T, double P, double vf, short id)
    {
        PROP_VECTOR pv {};
        std::vector<float> vap(200), liq(200), sol(200);
        calc_stream_props(flows.data(), T, P, vf, 0.0, id, &pv, vap.data(), liq.data(), sol.data());
        return pv;
    }

    /// The lines of one table block written to a report.
    std::vector<std::string> table(std::vector<short> ids, std::vector<PROP_VECTOR> pv)
    {
        Open_Report(nullptr, nullptr);
        print_prop_table(ids.data(), short(ids.size()), pv.data());
        Set_Rpt_Dest('N');
        Close_Report();
        std::string text;
        EXPECT_TRUE(tav::readFile(jobDir + "/A" + std::to_string(nfile - 1) + ".doc", text));
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            lines.push_back(l);
        }
        return lines;
    }

    std::unique_ptr<tav::test::TempHome> home;
    std::string jobDir;
    std::array<unsigned char, 488> settings {};
};

TEST_F(StreamPropTable, VectorOfAGasAndALiquid)
{
    // Methane gas at 300 K: viscosity 11.19 uPa s (NIST), as the calculator's own value.
    const PROP_VECTOR gas = vector({10, 0}, 540.0, OneAtm, 1.0, 1);
    EXPECT_EQ(gas.v[0], 1.0f);
    EXPECT_EQ(gas.v[5], 10.0f);
    EXPECT_EQ(gas.v[69], 1.0f);
    EXPECT_NEAR(gas.v[13], 0.01119, 0.05 * 0.01119);
    EXPECT_NEAR(gas.v[23], 16.043, 0.01);
    EXPECT_EQ(gas.v[14], 0.0f); // no liquid: no liquid viscosity
    EXPECT_EQ(gas.v[40], 0.0f);
    EXPECT_NEAR(gas.v[26], 190.56 * 1.8, 0.5); // pseudo-critical temperature of methane
    // n-Hexane liquid at 298.15 K: surface tension 17.89 mN/m (Jasper 1972), 5 %.
    const PROP_VECTOR liquid = vector({0, 5}, 536.67, OneAtm, 0.0, 2);
    EXPECT_EQ(liquid.v[69], 0.0f);
    EXPECT_NEAR(liquid.v[40], 17.89, 0.05 * 17.89);
    EXPECT_EQ(liquid.v[13], 0.0f);
    // Without a water component the water-free slots copy their counterparts.
    EXPECT_EQ(liquid.v[33], liquid.v[52]);
    EXPECT_EQ(liquid.v[41], liquid.v[50]);
    // Standard specific gravity of n-hexane at 60 F: 0.6640 (GPSA physical constants), 1 %.
    EXPECT_NEAR(liquid.v[52], 0.664, 0.01 * 0.664);
    // An empty stream leaves the vector as it was.
    const PROP_VECTOR none = vector({0, 0}, 536.67, OneAtm, 0.0, 3);
    EXPECT_EQ(none.v[0], 0.0f);
    EXPECT_EQ(none.v[1], 0.0f);
}

TEST_F(StreamPropTable, MissingPropertiesAreBlankCells)
{
    const std::vector<PROP_VECTOR> pv = {vector({10, 0}, 540.0, OneAtm, 1.0, 1),
                                         vector({0, 5}, 536.67, OneAtm, 0.0, 2)};
    // No flag: the two head lines, and the line that says that no property was chosen (not a
    // table of names that looks like one whose values are missing).
    const auto plain = table({1, 2}, pv);
    ASSERT_GE(plain.size(), 3u);
    EXPECT_EQ(plain[0].rfind("Stream ID", 0), 0u);
    EXPECT_EQ(plain.back(), " No stream property is chosen in the report settings.");

    settings[252] = 1; // vapour viscosity
    settings[272] = 1; // surface tension
    const auto lines = table({1, 2}, pv);
    const std::string blank(14, ' ');
    auto cells = [&](const std::string& label) {
        for (const auto& l : lines)
            if (l.rfind(label, 0) == 0)
                return std::make_pair(l.substr(20, 14), l.substr(34, 14));
        ADD_FAILURE() << "no line " << label;
        return std::make_pair(std::string(), std::string());
    };
    // Vapour section: the gas has a viscosity, the liquid a blank cell.
    const auto visc = cells("Viscosity");
    EXPECT_NE(visc.first, blank);
    EXPECT_NEAR(std::stod(visc.first), Get_Visc(pv[0].v[13]), 1e-3 * Get_Visc(pv[0].v[13]));
    EXPECT_EQ(visc.second, blank);
    // Liquid section: the gas has no surface tension.
    const auto sigma = cells("Surf tension");
    EXPECT_EQ(sigma.first, blank);
    EXPECT_NEAR(std::stod(sigma.second), Get_SurfTen(pv[1].v[40]), 1e-3 * Get_SurfTen(pv[1].v[40]));
}

} // namespace

namespace {

TEST_F(StreamPropTable, RangeWarningsOnlyWhileTheWarningsFileIsOpen)
{
    // The system database gives methane's vapour viscosity equation the range 90 K to 1000 K
    // (near its triple point, 90.69 K, to the top of the data). A gas at 1200 K is listed once,
    // with that range in the user's temperature unit (as well as for its conductivity equation,
    // which ends at 600 K); a gas at 550 K is inside both; without an open file nothing is
    // written.
    ASSERT_NEAR(chc[0]->dvv_tmin, 90.0 * 1.8, 0.5);
    ASSERT_NEAR(chc[0]->dvv_tmax, 1000.0 * 1.8, 0.5);
    const std::string path = jobDir + "/warnings.txt";
    prop_msg = std::fopen(path.c_str(), "w");
    ASSERT_NE(prop_msg, nullptr);
    vector({10, 0}, 1200.0 * 1.8, OneAtm, 1.0, 7);
    vector({10, 0}, 550.0 * 1.8, OneAtm, 1.0, 8);
    std::fclose(prop_msg);
    prop_msg = nullptr;
    std::string text;
    ASSERT_TRUE(tav::readFile(path, text));
    const auto at = text.find("Stream 7: Methane");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NE(text.find("vapor viscosity"), std::string::npos) << text;
    EXPECT_EQ(text.find("Stream 8:"), std::string::npos) << text;
    double lo = 0, hi = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + at, "Stream 7: Methane outside %lf to %lf", &lo, &hi), 2)
        << text;
    EXPECT_NEAR(lo, Get_Temperature(90.0 * 1.8), 0.5) << text;
    EXPECT_NEAR(hi, Get_Temperature(1000.0 * 1.8), 0.5) << text;
    vector({10, 0}, 1200.0 * 1.8, OneAtm, 1.0, 9); // no file open: no output, no failure
}

/// The report's table of stream id, written to a report of its own.
std::string tableOf(const std::string& jobDir, short id)
{
    short ids[1] = {id};
    Open_Report(nullptr, nullptr);
    proptab(ids, 1, 4);
    Set_Rpt_Dest('N');
    Close_Report();
    std::string text;
    EXPECT_TRUE(tav::readFile(jobDir + "/A" + std::to_string(nfile - 1) + ".doc", text));
    return text;
}

TEST_F(StreamPropTable, KeptPropertiesServeOnlyAnUnchangedStream)
{
    tav::allocateCurrentRecords();
    settings[214] = 1; // moles
    settings[227] = 1; // molecular weight
    SBUFFER s {};
    s.comp_flow[0] = 10.0f; // methane, molecular weight 16.043
    s.total_flow = 10.0f;
    s.temperature = 540.0f;
    s.pressure = float(OneAtm);
    s.vapor_fraction = 1.0f;
    Put_Stream_Rec(&s, 1);
    const std::string fresh = tableOf(jobDir, 1);
    ASSERT_NE(fresh.find("16.04"), std::string::npos) << fresh;

    tav::reuseStreamProperties(true);
    EXPECT_EQ(tableOf(jobDir, 1), fresh) << "calculated and kept";
    EXPECT_EQ(tableOf(jobDir, 1), fresh) << "taken from those kept";
    // The same stream now n-hexane (molecular weight 86.177): calculated again.
    s.comp_flow[0] = 0.0f;
    s.comp_flow[1] = 10.0f;
    Put_Stream_Rec(&s, 1);
    const std::string hexane = tableOf(jobDir, 1);
    tav::stopReusingStreamProperties(true);
    EXPECT_EQ(hexane.find("16.04"), std::string::npos) << hexane;
    EXPECT_NE(hexane.find("86.1"), std::string::npos) << hexane;
    EXPECT_EQ(tableOf(jobDir, 1), hexane) << "as calculated without keeping";
}

TEST_F(StreamPropTable, TableCommandGroupsBatchStreamsAndFillsTheReportWidth)
{
    tav::allocateCurrentRecords();
    // Seven streams of which 2 and 5 carry amounts (batch streams).
    for (short id = 1; id <= 7; ++id) {
        SBUFFER s {};
        s.comp_flow[0] = float(id);
        s.comp_flow[1] = 1.0f;
        s.total_flow = s.comp_flow[0] + 1.0f;
        s.temperature = 540.0f;
        s.pressure = float(OneAtm);
        s.vapor_fraction = 1.0f;
        s.batch_stream = (id == 2 || id == 5) ? 1 : 0;
        std::snprintf(s.label, sizeof s.label, "S%d", id);
        Put_Stream_Rec(&s, id);
    }
    settings[214] = 1; // moles
    short ids[7] = {1, 2, 3, 4, 5, 6, 7};
    Open_Report(nullptr, nullptr);
    proptab(ids, 7, 0);
    Set_Rpt_Dest('N');
    Close_Report();
    std::string text;
    ASSERT_TRUE(tav::readFile(jobDir + "/A" + std::to_string(nfile - 1) + ".doc", text));
    // Report width 80: (80 - 20) / 15 = 4 streams a block. The batch group (2, 5) comes first,
    // then 1, 3, 4, 6 and 7 in blocks of 4 and 1; every block on a page of its own.
    std::vector<std::string> idLines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (l.find("Stream ID") != std::string::npos)
            idLines.push_back(l.substr(l.find("Stream ID") + 20));
    ASSERT_EQ(idLines.size(), 3u) << text;
    EXPECT_EQ(idLines[0].substr(0, 28), "            2             5 ");
    EXPECT_EQ(idLines[1].substr(0, 56), "            1             3             4             6 ");
    EXPECT_EQ(idLines[2].substr(0, 14), "            7 ");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2);
    // The warnings file is gone after the command.
    EXPECT_FALSE(tav::fileExists(jobDir + "/$PROPMSG"));
}

} // namespace

namespace {

TEST_F(StreamPropTable, PerStreamReportWhenComponentFlowsAreAskedFor)
{
    tav::allocateCurrentRecords();
    SBUFFER gas {};
    gas.comp_flow[0] = 10.0f;
    gas.comp_flow[1] = 2.0f;
    gas.total_flow = 12.0f;
    gas.temperature = 700.0f;
    gas.pressure = float(OneAtm);
    gas.vapor_fraction = 1.0f;
    Put_Stream_Rec(&gas, 1);
    SBUFFER cold = gas;
    cold.temperature = 0.0f; // no state: left out of the report
    Put_Stream_Rec(&cold, 2);
    settings[214] = 1;
    settings[216] = 1;
    const short basis = 9; // mole percent
    std::memcpy(&settings[236], &basis, sizeof basis);
    short ids[2] = {1, 2};
    Open_Report(nullptr, nullptr);
    proptab(ids, 2, 4);
    Set_Rpt_Dest('N');
    Close_Report();
    std::string text;
    ASSERT_TRUE(tav::readFile(jobDir + "/A" + std::to_string(nfile - 1) + ".doc", text));
    EXPECT_NE(text.find("Stream 1"), std::string::npos) << text;
    EXPECT_EQ(text.find("Stream 2"), std::string::npos) << text;
    EXPECT_EQ(text.find("Stream ID"), std::string::npos) << "no table: " << text;
    EXPECT_NE(text.find("Component mole percent"), std::string::npos) << text;
    // Methane is 10 of 12 moles: 83.33 % of the total and of the vapour, none in the liquid.
    std::istringstream in(text);
    std::string row;
    for (std::string l; std::getline(in, l);)
        if (l.rfind(" Methane", 0) == 0)
            row = l;
    ASSERT_FALSE(row.empty()) << text;
    std::istringstream cells(row.substr(24));
    double total = 0, vapour = 0, liquid = -1, solid = -1;
    cells >> total >> vapour >> liquid >> solid;
    EXPECT_NEAR(total, 100.0 * 10 / 12, 1e-3);
    EXPECT_NEAR(vapour, 100.0 * 10 / 12, 1e-3);
    EXPECT_EQ(liquid, 0.0);
    EXPECT_EQ(solid, 0.0);
    EXPECT_EQ(text.find("Status"), std::string::npos) << "a result is not marked: " << text;

    // The same stream given by unit 1 of a recycle loop that did not converge: its values are
    // the last pass's, printed under its name marked so.
    gas.from_unit = 1;
    Put_Stream_Rec(&gas, 1);
    tav::noteUnconvergedLoop({1}, "the recycle loop of units 1 did not converge in 2 passes");
    Open_Report(nullptr, nullptr);
    proptab(ids, 2, 4);
    Set_Rpt_Dest('N');
    Close_Report();
    tav::clearUnconvergedLoops();
    ASSERT_TRUE(tav::readFile(jobDir + "/A" + std::to_string(nfile - 1) + ".doc", text));
    const std::size_t name = text.find("Stream 1");
    ASSERT_NE(name, std::string::npos) << text;
    const std::size_t mark = text.find(" Status       not converged", name);
    EXPECT_NE(mark, std::string::npos) << text;
    EXPECT_LT(mark, text.find("Temperature", name)) << text;
}

} // namespace

namespace {

TEST_F(StreamPropTable, StoredStreamPropertiesInUserUnitsWithTheirLabels)
{
    tav::allocateCurrentRecords();
    SBUFFER gas {};
    gas.comp_flow[0] = 10.0f;
    gas.total_flow = 10.0f;
    gas.temperature = 700.0f;
    gas.pressure = 50.0f;
    gas.vapor_fraction = 1.0f;
    Put_Stream_Rec(&gas, 4);
    float props[StreamPropCount];
    std::vector<std::string> store(StreamPropCount, std::string(64, '\0'));
    std::vector<char*> labels;
    for (auto& s : store)
        labels.push_back(s.data());
    ASSERT_EQ(GetStreamIDPropsInUserUnits(4, props, labels.data()), 1);
    EXPECT_EQ(props[0], 4.0f);
    EXPECT_FLOAT_EQ(props[1], Get_Temperature(700.0));
    EXPECT_STREQ(labels[1], Get_Temperature_Str());
    EXPECT_FLOAT_EQ(props[2], Get_Pressure(50.0));
    EXPECT_NEAR(props[11], 16.043, 0.01); // molecular weight, no unit
    EXPECT_STREQ(labels[11], " ");
    float flows[sizeof gas.comp_flow / sizeof(float)];
    std::memcpy(flows, gas.comp_flow, sizeof flows); // the packed record's flows, aligned
    EXPECT_FLOAT_EQ(props[37], Get_Visc(gvisco(flows, 700.0, 50.0)));
    EXPECT_EQ(props[41], 0.0f); // no liquid
}

} // namespace

namespace {

TEST_F(StreamPropTable, EachStreamUnderTheSettingsOfTheUnitItLeaves)
{
    tav::allocateCurrentRecords();
    // Unit 1 has its own Peng-Robinson K-values and enthalpies; the job uses SRK.
    EBUFFER unit {};
    unit.id = 1;
    unit.type = 4;
    unit.local_k_model = 9;
    unit.local_h_model = 5;
    Put_Unit_Rec(&unit, 1);
    nunit = std::max<short>(nunit, 1);
    // A two-phase methane/n-hexane stream at 540 R and 500 psia leaving unit 1.
    SBUFFER s {};
    s.comp_flow[0] = 5.0f;
    s.comp_flow[1] = 5.0f;
    s.total_flow = 10.0f;
    s.temperature = 540.0f;
    s.pressure = 500.0f;
    s.vapor_fraction = 0.5f;
    s.from_unit = 1;
    Put_Stream_Rec(&s, 3);
    PROP_VECTOR table {};
    ASSERT_TRUE(tav::streamPropertyColumn(3, nullptr, &table, nullptr));
    EXPECT_EQ(modek, 3) << "the job's models are back";
    EXPECT_EQ(modeh, 3);
    const PROP_VECTOR srk = vector({5, 5}, 540.0, 500.0, 0.5, 3);
    modek = 9;
    modeh = 5;
    dbase(1, 0);
    const PROP_VECTOR pr = vector({5, 5}, 540.0, 500.0, 0.5, 3);
    modek = modeh = 3;
    dbase(1, 0);
    // The vapour fraction of the phase split (slot 69) is the unit's model's.
    ASSERT_GT(std::fabs(pr.v[69] - srk.v[69]), 1e-4f) << "the models must differ here";
    EXPECT_FLOAT_EQ(table.v[69], pr.v[69]);
    for (int k : {5, 23, 40})
        EXPECT_FLOAT_EQ(table.v[k], pr.v[k]) << k;
    EXPECT_FALSE(tav::streamPropertyColumn(0, nullptr, &table, nullptr)) << "no record";

    // The per-stream report splits the stream the same way: its mass vapour fraction line.
    settings[219] = 1;
    const short basis = 1;
    std::memcpy(&settings[236], &basis, sizeof basis);
    short ids[1] = {3};
    Open_Report(nullptr, nullptr);
    proptab(ids, 1, 4);
    Set_Rpt_Dest('N');
    Close_Report();
    EXPECT_EQ(modek, 3) << "the job's models are back";
    std::string text;
    ASSERT_TRUE(tav::readFile(jobDir + "/A" + std::to_string(nfile - 1) + ".doc", text));
    const auto at = text.find("Mass frac vap");
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_NEAR(std::atof(text.c_str() + at + 14), pr.v[69], 1e-3 * pr.v[69]) << text;
    EXPECT_GT(std::fabs(std::atof(text.c_str() + at + 14) - srk.v[69]), 5e-4) << text;
}

TEST_F(StreamPropTable, RangeWarningsAreShownWhenTheSettingsAskForThem)
{
    tav::allocateCurrentRecords();
    // Methane at 1.5 times the top of its vapour viscosity equation: one range warning.
    SBUFFER hot {};
    hot.comp_flow[0] = 10.0f;
    hot.total_flow = 10.0f;
    hot.temperature = float(1.5 * chc[0]->dvv_tmax);
    hot.pressure = float(OneAtm);
    hot.vapor_fraction = 1.0f;
    Put_Stream_Rec(&hot, 7);
    settings[214] = 1;
    auto tableText = [&] { return tableOf(jobDir, 7); };
    // Not asked for: written while the table is made, then deleted unseen.
    std::string text = tableText();
    EXPECT_EQ(text.find("Stream 7: Methane"), std::string::npos) << text;
    EXPECT_FALSE(tav::fileExists(jobDir + "/$PROPMSG"));
    // Asked for (word at byte 234): shown after the table.
    settings[234] = 1;
    text = tableText();
    const auto table = text.find("Stream ID"), warning = text.find("Stream 7: Methane");
    ASSERT_NE(warning, std::string::npos) << text;
    EXPECT_LT(table, warning);
    EXPECT_FALSE(tav::fileExists(jobDir + "/$PROPMSG"));
    // The per-stream report (component flows asked for) shows them after its pages too.
    const short basis = 1;
    std::memcpy(&settings[236], &basis, sizeof basis);
    text = tableText();
    const auto page = text.find("Component mole flow rates");
    ASSERT_NE(page, std::string::npos) << text;
    EXPECT_LT(page, text.find("Stream 7: Methane")) << text;
    EXPECT_FALSE(tav::fileExists(jobDir + "/$PROPMSG"));
}

} // namespace
namespace {

// In a job with electrolyte species the liquid's density, viscosity and heat capacity come from
// the electrolyte methods with the stream's species. Without a speciation of the liquid (here:
// n-hexane, no ions) they fall back to the molecular liquid: n-hexane at 298.15 K, 655.0 kg/m3
// (NIST WebBook) to 2 %, not a fixed placeholder density.
TEST_F(StreamPropTable, ElectrolyteJobsTakeTheLiquidFromTheElectrolyteMethods)
{
    tav::allocateCurrentRecords();
    const PROP_VECTOR molecular = vector({0, 5}, 536.67, OneAtm, 0.0, 2);
    nspecies = 1;
    const PROP_VECTOR ions = vector({0, 5}, 536.67, OneAtm, 0.0, 2);
    nspecies = 0;
    EXPECT_NEAR(ions.v[7], 655.0 / 16.018463, 0.02 * 655.0 / 16.018463);
    EXPECT_FLOAT_EQ(ions.v[7], molecular.v[7]);
    EXPECT_FLOAT_EQ(ions.v[14], molecular.v[14]);
    EXPECT_NEAR(ions.v[16], molecular.v[16], 0.01 * molecular.v[16]);
}

} // namespace
