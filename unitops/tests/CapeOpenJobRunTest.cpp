// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job that takes its thermodynamics from a CAPE-OPEN property package, as a user builds and
/// runs it: written by tavjob with SRK, opened, the project's SRK package imported and chosen as
/// the K-value and enthalpy model (codes 40 and 15) through the model forms, its property
/// switches set in the job's CAPE-OPEN options file, saved, and run by the program with
/// "VQ5 <job> /R". Every result equals that of the job's own SRK.
#include "capeopen/client/PackageUse.h"
#include "capeopen/interfaces/CapeThermo093.h"
#include "engine/RunSettings.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/formstate.h"
#include "engine/thermo/CapeOpenCalls.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Registry.h"
#include "services/jobfiles/CapeOpenOptions.h"
#include "services/tests/ThermoTestSupport.h"
#include "services/thermo/CapeOpenImport.h"
#include "services/thermo/ModelSelection.h"
#include "testing/job/JobRun.h"
#include "testing/job/RunWaited.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using tav::reg::Hive;
using tav::test::JobRun;

constexpr const char* ClassId = "{5A1E0C2D-7B3F-4E8A-9C61-2D4F8B0E7A13}";
constexpr const char* ProgId = "Tavrino.SrkPackage";
constexpr const char* PackageName = "Tavrino SRK";

/// Registers the project's SRK package server as an installation does, with the compounds
/// methane, ethane, propane and n-butane.
void registerPackage(const char* compounds = "74-82-8;74-84-0;74-98-6;106-97-8")
{
    const std::string key = std::string("CLSID\\") + ClassId;
    tav::reg::setString(Hive::ClassesRoot, key + "\\InprocServer32", "",
                        TAV_PROGRAM_DIR "/libTavSrkPackage.so");
    tav::reg::createKey(Hive::ClassesRoot,
                        key + "\\Implemented Categories\\{678C09A4-7D66-11D2-A67D-00105A42887F}");
    tav::reg::setString(Hive::ClassesRoot, key + "\\ProgID", "", ProgId);
    tav::reg::setString(Hive::ClassesRoot, key + "\\CapeDescription", "Name", PackageName);
    tav::reg::setString(Hive::ClassesRoot, key + "\\CapeDescription", "CapeVersion", "1.0");
    tav::reg::setString(Hive::ClassesRoot, key, "Compounds", compounds);
    tav::reg::setString(Hive::ClassesRoot, std::string(ProgId) + "\\CLSID", "", ClassId);
}

/// A flash drum at 420 R and 145.04 psia splits the feed; its vapour goes through an isentropic
/// compressor (type 1: the inlet entropy and the entropy flash) and a compressor of the ideal-gas
/// heat-capacity ratio (type 3: heat capacity and compressibility factor), its liquid through a
/// pump (the liquid density). Two more drums flash the same feed to a vapour fraction of 0.4, one
/// at 145.04 psia (the temperature found), one at 420 R (the pressure found, some 259 psia: that
/// drum is fed the feed at 300 psia, as a drum has no machine to raise its pressure).
constexpr const char* Description = "components methane ethane propane n-butane\n"
                                    "model SRK SRK\n"
                                    "stream 1 T 420R P 145.04psia flows 40 30 20 10\n"
                                    "unit 1 FLAS in 1 out 2 3 set 2=2 3=420R 4=145.04psia\n"
                                    "unit 2 COMP in 2 out 4 set 2=0 3=400psia 4=1 5=0.75\n"
                                    "unit 3 COMP in 4 out 5 set 2=0 3=800psia 4=3 5=0.75\n"
                                    "unit 4 PUMP in 3 out 6 set 2=600psia 4=0.7\n"
                                    "stream 7 T 420R P 145.04psia flows 40 30 20 10\n"
                                    "unit 5 FLAS in 7 out 8 9 set 2=1 3=0.4 4=145.04psia\n"
                                    "stream 10 T 420R P 300psia flows 40 30 20 10\n"
                                    "unit 6 FLAS in 10 out 11 12 set 2=4 3=0.4 4=420R\n";

/// The switches of the job's CAPE-OPEN options that send heat capacity (0 vapour, 11 liquid),
/// compressibility factor (2, 13), entropy (3, 12) and density (4 vapour, 5 liquid) to the
/// package.
constexpr short PropertySwitches[] = {0, 2, 3, 4, 5, 11, 12, 13};

struct Results
{
    std::map<short, SBUFFER> streams;
    double compressorWork = 0, compressorT = 0, secondWork = 0, pumpPower = 0, pumpHead = 0;
};

std::map<short, SBUFFER> streamsOfRecords()
{
    std::map<short, SBUFFER> out;
    for (short id = 1; id <= 12; ++id) {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        out[id] = s;
    }
    return out;
}

/// The stream records of the job's file as the program left them.
std::map<short, SBUFFER> streamsOfFile(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(tav::readFile(path, bytes)) << path;
    std::map<short, SBUFFER> out;
    for (std::size_t at = 0; at + sizeof(SBUFFER) <= bytes.size(); at += sizeof(SBUFFER)) {
        SBUFFER s {};
        std::memcpy(&s, bytes.data() + at, sizeof s);
        if (s.id > 0)
            out[s.id] = s;
    }
    return out;
}

/// The unit parameters of the job's file as the program left them.
std::map<short, EBUFFER> unitsOfFile(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(tav::readFile(path, bytes)) << path;
    std::map<short, EBUFFER> out;
    for (std::size_t at = 0; at + sizeof(EBUFFER) <= bytes.size(); at += sizeof(EBUFFER)) {
        EBUFFER e {};
        std::memcpy(&e, bytes.data() + at, sizeof e);
        if (e.id > 0)
            out[e.id] = e;
    }
    return out;
}

void expectRelative(double a, double b, double tolerance, const std::string& what)
{
    EXPECT_NEAR(a, b, tolerance * std::fabs(b) + 1e-6) << what;
}

/// The package job's results against the SRK job's: temperatures, pressures, vapour fractions,
/// component flows and enthalpies of every stream, the machines' work and the pump's power
/// within 1e-5 relative. The isentropic compressor ends on the entropy flash's relative
/// tolerance for the job's flows and for the one mole the package flashes: its outlet state
/// within 1e-4.
void expectSameRun(const std::map<short, SBUFFER>& package,
                   const std::map<short, EBUFFER>& packageUnits,
                   const std::map<short, SBUFFER>& own,
                   const std::map<short, EBUFFER>& ownUnits)
{
    for (short id : {2, 3, 4, 5, 6, 8, 9, 11, 12}) {
        const std::string s = "stream " + std::to_string(id);
        ASSERT_TRUE(package.count(id)) << s;
        const SBUFFER& a = package.at(id);
        const SBUFFER& b = own.at(id);
        const double tol = id == 4 || id == 5 ? 1e-4 : 1e-5;
        expectRelative(a.temperature, b.temperature, tol, s + " T");
        expectRelative(a.pressure, b.pressure, 1e-5, s + " P");
        EXPECT_NEAR(a.vapor_fraction, b.vapor_fraction, 1e-5) << s;
        expectRelative(a.enthalpy, b.enthalpy, tol, s + " H");
        for (int i = 0; i < 4; ++i)
            expectRelative(a.comp_flow[i], b.comp_flow[i], 1e-5, s + " flow " + std::to_string(i));
    }
    // Compressor 2 (isentropic): actual and ideal work [Btu/h], the isentropic outlet T [R].
    expectRelative(packageUnits.at(2).params[5], ownUnits.at(2).params[5], 1e-4, "work");
    expectRelative(packageUnits.at(2).params[7], ownUnits.at(2).params[7], 1e-4, "ideal work");
    expectRelative(packageUnits.at(2).params[54], ownUnits.at(2).params[54], 1e-5, "T isentropic");
    // Compressor 3: its work from the heat capacity and the compressibility factor.
    expectRelative(packageUnits.at(3).params[5], ownUnits.at(3).params[5], 1e-5, "work 3");
    expectRelative(packageUnits.at(3).params[9], ownUnits.at(3).params[9], 1e-5, "Cp/Cv ideal");
    // The pump: power and head from the liquid density.
    expectRelative(packageUnits.at(4).params[4], ownUnits.at(4).params[4], 1e-5, "pump power");
    expectRelative(packageUnits.at(4).params[6], ownUnits.at(4).params[6], 1e-5, "pump head");
}

class CapeOpenJobRun : public JobRun
{
protected:
    void TearDown() override
    {
        tav::capeopen::setImportDialogs({});
        JobRun::TearDown();
    }
    /// Imports the registered package as the import command does, the user choosing it.
    static void importPackage()
    {
        tav::capeopen::setImportDialogs(
            {[](const std::vector<std::string>&) { return std::string(PackageName); },
             [](const tav::capeopen::PackageDescription&) {}});
        CO_importPackage();
        ASSERT_EQ(CO_MOExist(), 1);
    }
    /// Closes the open job (the package released) for the program to run it.
    void closeJob()
    {
        talk_shutdown();
        open_ = false;
        tav::capeopen::releasePackage();
    }
    /// Runs the job folder with the program, "VQ5 /R <folder>"; the exit status, the log in log.
    int runProgram(const std::string& folder, std::string& log)
    {
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const int raw = tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", folder},
                                             home.path() + "/log", home.path());
        tav::readFile(home.path() + "/log", log);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::map<short, EBUFFER> unitsOfRecords()
    {
        std::map<short, EBUFFER> out;
        for (short id = 1; id <= 6; ++id)
            out[id] = unit(id);
        return out;
    }
};

TEST_F(CapeOpenJobRun, PackageJobRunByTheProgramEqualsTheJobsOwnSrk)
{
    registerPackage();
    open(Description);
    run();
    for (short id = 1; id <= 6; ++id)
        ASSERT_EQ(+unit(id).run_error, 0) << id << ": " << tav::lastRunReport();
    const std::map<short, SBUFFER> own = streamsOfRecords();
    const std::map<short, EBUFFER> ownUnits = unitsOfRecords();
    ASSERT_GT(own.at(2).total_flow, 1.0f);
    ASSERT_GT(own.at(3).total_flow, 1.0f);
    ASSERT_GT(ownUnits.at(2).params[5], 0.0f);
    ASSERT_GT(ownUnits.at(4).params[4], 0.0f);
    ASSERT_NEAR(own.at(8).total_flow, 40.0f, 1e-3f);
    ASSERT_NEAR(own.at(11).total_flow, 40.0f, 1e-3f);

    // The job written anew (no results), the package imported, chosen as the K-value and
    // enthalpy model, the thermodynamic properties sent to it; then saved and closed.
    open(Description);
    ASSERT_EQ(stream(4).total_flow, 0.0f);
    importPackage();
    tav::test::runModelForm(&K_option, 40);
    tav::test::runModelForm(&H_option, 15);
    ASSERT_EQ(modek, 40);
    ASSERT_EQ(modeh, 15);
    std::vector<short> options(200, 0);
    for (short s : PropertySwitches)
        options[std::size_t(s)] = 1;
    writeSelCOP(options.data(), 200);
    const std::string folder = home.path() + "/jobs/UOP";
    closeJob();

    // Run by the program on its own.
    std::string log;
    ASSERT_EQ(runProgram(folder, log), 0) << log;
    expectSameRun(streamsOfFile(tav::resolveCase(folder + "/UOP.STR")),
                  unitsOfFile(tav::resolveCase(folder + "/UOP.EQS")), own, ownUnits);

    // Opened again as the program opens it (the package loaded again), and run traced: the
    // trace ends with the history of the package calls, each by its message text.
    talk_infile((folder + "/UOP").c_str());
    talk_startup();
    dbase(0, -1);
    open_ = true;
    CO_loadTPP();
    ASSERT_EQ(CO_MOExist(), 1);
    ASSERT_EQ(COPPOption[3], 1);
    const std::string trace = runTraced();
    EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();
    const auto history =
        trace.find("History of calling routines in CAPE-OPEN thermodynamic package:");
    ASSERT_NE(history, std::string::npos) << trace;
    const std::string calls = trace.substr(history);
    for (const char* text :
         {" TP flash by Tavrino SRK", " PH or PS flash by Tavrino SRK", " PVF flash by Tavrino SRK",
          " TVF flash by Tavrino SRK", " Vapour entropy from Tavrino SRK",
          " Vapour heat capacity from Tavrino SRK",
          " Vapour compressibility factor from Tavrino SRK", " Liquid density from Tavrino SRK",
          " Vapour density from Tavrino SRK"})
        EXPECT_NE(calls.find(text), std::string::npos) << text << "\n" << calls;
    EXPECT_EQ(calls.find("failed in"), std::string::npos) << calls;
    expectSameRun(streamsOfRecords(), unitsOfRecords(), own, ownUnits);
}

// The package's components against the job's: a missing component is named in the message of
// the component check, one or several ("the second to the last, latest first, then the first"),
// or only recorded in the history (mode 1), or neither (mode 2).
TEST_F(CapeOpenJobRun, ComponentCheckNamesTheJobsComponentsThePackageLacks)
{
    registerPackage();
    open(Description);
    importPackage();
    const std::string tail =
        " not supported by CAPE-OPEN thermo package, Tavrino SRK. Change the component list or "
        "select other CAPE-OPEN package.";
    char names[4][40] = {};
    for (short k = 0; k < 4; ++k) {
        Get_Compi_Name(k, names[k]);
        std::string n(names[k]);
        n.erase(n.find_last_not_of(' ') + 1);
        std::snprintf(names[k], sizeof names[k], "%s (%s)", n.c_str(), CCasNo[k]);
    }
    struct Case
    {
        std::vector<std::string> packageCas;
        std::string message;
    };
    const Case cases[] = {
        {{"74-82-8", "74-84-0", "74-98-6", "106-97-8"}, ""},
        {{"74-82-8", "74-84-0", "74-98-6"}, std::string(names[3]) + " is" + tail},
        {{"74-82-8", "74-98-6"}, std::string(names[3]) + "  and " + names[1] + " are" + tail},
        {{"74-82-8"},
         std::string(names[3]) + ", " + names[2] + "  and " + names[1] + " are" + tail},
        // Upper and lower case differ in a CAS number: nothing matches.
        {{"74-82-8", "74-84-0", "74-98-6", "106-97-8 "}, std::string(names[3]) + " is" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        tav::headlessHost().clear();
        std::fill(std::begin(COTPP_inforMsg), std::end(COTPP_inforMsg), short(0));
        EXPECT_EQ(compareCOTPcompList(CCasNo, c.packageCas, 0), c.message.empty() ? 0 : 2);
        if (c.message.empty()) {
            EXPECT_TRUE(tav::headlessHost().boxes().empty());
            continue;
        }
        ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
        EXPECT_EQ(tav::headlessHost().boxes().front().text, c.message);
        EXPECT_EQ(COTPP_inforMsg[0], 0);
        tav::headlessHost().clear();
        EXPECT_EQ(compareCOTPcompList(CCasNo, c.packageCas, 1), 2);
        EXPECT_TRUE(tav::headlessHost().boxes().empty());
        EXPECT_EQ(COTPP_inforMsg[0], -4398);
        EXPECT_EQ(compareCOTPcompList(CCasNo, c.packageCas, 2), 2);
        EXPECT_TRUE(tav::headlessHost().boxes().empty());
        EXPECT_EQ(COTPP_inforMsg[1], 0);
    }
}

// The job saved with the package, which is then installed again without n-butane, a job
// component: run by the program, the flashes get no answer from the package (status 2, no
// result), the units say so and the drum's outlets stay empty; the history records the check.
TEST_F(CapeOpenJobRun, APackageLackingAJobComponentGivesTheProgramsRunNoResult)
{
    registerPackage();
    open(Description);
    importPackage();
    tav::test::runModelForm(&K_option, 40);
    tav::test::runModelForm(&H_option, 15);
    ASSERT_EQ(modek, 40);
    const std::string folder = home.path() + "/jobs/UOP";
    closeJob();
    registerPackage("74-82-8;74-84-0;74-98-6");

    std::string log;
    const int exitStatus = runProgram(folder, log);
    // The program says the run failed, names the missing component when it loads the package
    // and reports each flash without a result.
    EXPECT_EQ(exitStatus, 1) << log;
    EXPECT_NE(log.find("N-butane (106-97-8) is not supported by CAPE-OPEN thermo package, "
                       "Tavrino SRK."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("did not give a result"), std::string::npos) << log;
    const std::map<short, SBUFFER> streams = streamsOfFile(tav::resolveCase(folder + "/UOP.STR"));
    const std::map<short, EBUFFER> units = unitsOfFile(tav::resolveCase(folder + "/UOP.EQS"));
    for (short id : {1, 5, 6})
        EXPECT_EQ(units.at(id).run_error, -663) << "unit " << id;
    for (short id : {2, 3, 8, 9, 11, 12})
        EXPECT_EQ(streams.at(id).total_flow, 0.0f) << "stream " << id;
}

// The package's K-values (its two-phase K-values, its fugacity coefficients and their
// logarithms) and enthalpies through the property calls equal the job's own SRK within 1e-5
// relative, each call with its codes in the history; a call that cannot be made leaves K as the
// caller had it.
TEST_F(CapeOpenJobRun, PropertyCallsEqualTheJobsOwnSrk)
{
    registerPackage();
    open(Description);
    // A liquid and a vapour of the drum's kind at 420 R and 145.04 psia (component flows).
    float x[4] = {5.0f, 15.0f, 30.0f, 50.0f}, y[4] = {80.0f, 15.0f, 4.0f, 1.0f};
    float own[4] = {}, Hv = 0.0f, Hl = 0.0f;
    MDL_KVLX(y, x, 420.0, 145.04, own);
    const double ownHv = enthalpy(y, 420.0, 145.04, 1, &Hv);
    const double ownHl = enthalpy(x, 420.0, 145.04, 0, &Hl);
    importPackage();
    auto* pkg = static_cast<tav::co::ICapeUnknown*>(capeTPP);
    auto* mo = static_cast<tav::co::ICapeThermoMaterial*>(capeTMO);
    struct KCall
    {
        void (*call)(tav::co::ICapeUnknown*,
                     tav::co::ICapeThermoMaterial*,
                     float*,
                     float*,
                     double,
                     double,
                     float*);
        std::vector<short> history;
    };
    for (const KCall& c :
         {KCall {&co_coKValues, {4375}}, KCall {&co_coFugacityCoefficient, {4380, 4381}},
          KCall {&co_coLogFugacityCoefficient, {4382, 4383}}}) {
        std::fill(std::begin(COTPP_inforMsg), std::end(COTPP_inforMsg), short(0));
        float K[4] = {};
        c.call(pkg, mo, x, y, 420.0, 145.04, K);
        for (int i = 0; i < 4; ++i)
            expectRelative(K[i], own[i], 1e-5, "K " + std::to_string(i));
        EXPECT_EQ(std::vector<short>(COTPP_inforMsg, COTPP_inforMsg + c.history.size() + 1), [&] {
            std::vector<short> h = c.history;
            h.push_back(0);
            return h;
        }());
    }
    float H = 0.0f;
    co_coEnthalpyRef(pkg, mo, y, 420.0, 145.04, 1, &H);
    expectRelative(H, ownHv, 1e-5, "vapour enthalpy");
    co_coEnthalpyRef(pkg, mo, x, 420.0, 145.04, 0, &H);
    expectRelative(H, ownHl, 1e-5, "liquid enthalpy");
    // Without the material object: the failure codes, K as it was.
    std::fill(std::begin(COTPP_inforMsg), std::end(COTPP_inforMsg), short(0));
    float K[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    co_coFugacityCoefficient(pkg, nullptr, x, y, 420.0, 145.04, K);
    for (float k : K)
        EXPECT_EQ(k, -1.0f);
    EXPECT_EQ(std::vector<short>(COTPP_inforMsg, COTPP_inforMsg + 5),
              (std::vector<short> {4380, 4381, -4397, -4411, -4412}));
}

// The package's 1.0 calls on the job's material object (`SetProp`, `CalcEquilibrium` with the
// flash types "TP" and "PVF", `CalcProp`, `GetProp`, `PropCheck`), which the client's flashes
// and property calls use, equal the job's own SRK within 1e-5 relative.
TEST_F(CapeOpenJobRun, TheOnePointZeroCallsEqualTheJobsOwnSrk)
{
    using tav::co::CapeArrayDouble;
    using tav::co::CapeOk;
    registerPackage();
    open(Description);
    float feed[4] = {40.0f, 30.0f, 20.0f, 10.0f};
    float V[4] = {}, L[4] = {}, K[4] = {}, species[200] = {};
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0, Tpvf = 0;
    ASSERT_EQ(
        MDL_tpflash(feed, 0.0, 420.0, 145.04, V, L, &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K, &dH, species),
        0);
    std::vector<float> ownV(V, V + 4);
    const float ownVf = vf;
    float ownHv = 0.0f;
    enthalpy(ownV.data(), 420.0, 145.04, 1, &ownHv);
    ASSERT_GT(ownVf, 0.1f);
    ASSERT_LT(ownVf, 0.9f);
    ASSERT_EQ(MDL_vpflash(feed, 0.4, 145.04, 0.0, 420.0, 0, V, L, &Vt, &Lt, &Tpvf, &Hv, &Hl, &Ht, K,
                          &dH, species),
              0);
    importPackage();
    void* face = nullptr;
    ASSERT_EQ(static_cast<tav::co::ICapeUnknown*>(capeTPP)->QueryInterface(
                  tav::co::IID_ICapeThermoPropertyPackage, &face),
              CapeOk);
    auto* pkg = static_cast<tav::co::ICapeThermoPropertyPackage*>(face);
    ASSERT_EQ(static_cast<tav::co::ICapeThermoMaterial*>(capeTMO)->QueryInterface(
                  tav::co::IID_ICapeThermoMaterialObject, &face),
              CapeOk);
    auto* mo = static_cast<tav::co::ICapeThermoMaterialObject*>(face);
    // The package's compounds are the job's, in the job's order: 1 psia = 6894.757 Pa.
    const CapeArrayDouble z {0.4, 0.3, 0.2, 0.1};
    auto one = [&](const char* property, const char* phase) {
        CapeArrayDouble v;
        EXPECT_EQ(mo->GetProp(property, phase, {}, "Mixture", "mole", &v), CapeOk) << property;
        return v.empty() ? -1.0 : v.back();
    };
    mo->SetProp("fraction", "Overall", {}, "", "mole", z);
    mo->SetProp("temperature", "Overall", {}, "", "", {420.0 / 1.8});
    mo->SetProp("pressure", "Overall", {}, "", "", {145.04 * 6894.757293168});
    ASSERT_EQ(pkg->CalcEquilibrium(mo, "TP", {}), CapeOk);
    EXPECT_NEAR(one("phaseFraction", "Vapor"), ownVf, 1e-5);
    CapeArrayDouble y;
    ASSERT_EQ(mo->GetProp("fraction", "Vapor", {}, "", "mole", &y), CapeOk);
    ASSERT_EQ(y.size(), 4u);
    for (int i = 0; i < 4; ++i)
        expectRelative(y[std::size_t(i)], ownV[std::size_t(i)] / (100.0 * ownVf), 1e-5,
                       "y " + std::to_string(i));
    // The vapour's enthalpy there [J/mol], on the engine's scale less the offsets [Btu/lbmol].
    ASSERT_EQ(pkg->CalcProp(mo, {"enthalpy", "enthalpy"}, {"Liquid", "Vapor"}, "Mixture"), CapeOk);
    double h = one("enthalpy", "Vapor") / 2.326 * 100.0 * ownVf;
    for (int i = 0; i < 4; ++i)
        h -= tav::capeopen::enthalpyOffsets()[std::size_t(i)] * ownV[std::size_t(i)];
    expectRelative(h, ownHv, 1e-5, "vapour enthalpy");
    // The temperature of 40 % vapour at 145.04 psia.
    mo->SetProp("phaseFraction", "Vapor", {}, "", "mole", {0.4});
    ASSERT_EQ(pkg->CalcEquilibrium(mo, "PVF", {}), CapeOk);
    expectRelative(one("temperature", "Overall") * 1.8, Tpvf, 1e-5, "PVF temperature");
    EXPECT_EQ(pkg->CalcEquilibrium(mo, "XY", {}), tav::co::ECapeInvalidArgument);
    tav::co::CapeArrayBoolean valid;
    ASSERT_EQ(pkg->PropCheck(mo, {"fugacityCoefficient", "kvalues", "heatOfMixing"}, &valid),
              CapeOk);
    EXPECT_EQ(valid, (tav::co::CapeArrayBoolean {1, 1, 0}));
    mo->Release();
    pkg->Release();
}

} // namespace
