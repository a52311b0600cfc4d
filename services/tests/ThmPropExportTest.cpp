// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job's thermodynamics exported as a CAPE-OPEN property package and used again: the export
/// command driven through its description form and file dialog on a tavjob-written job, the
/// package's files, its registration script loaded with "<J>.sh", the thermo system listing it,
/// and a job on the package (K-value model 40) run by the program ("VQ5 <job> /R") with the same
/// results as the exporting job; the package object called directly.
#include "capeopen/client/PackageUse.h"
#include "capeopen/client/ServerLibrary.h"
#include "capeopen/interfaces/CapeThermo093.h"
#include "capeopen/matcls/COMatObj.h"
#include "capeopen/thmsys/COThmSys.h"
#include "compdb/dbase/CapeOpenExport.h"
#include "compdb/ppx/ppxfiles.h"
#include "engine/CompData.h"
#include "engine/balances.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/recstore.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "forms/FormRunner.h"
#include "platform/DynLib.h"
#include "platform/Registry.h"
#include "services/jobfiles/CapeOpenOptions.h"
#include "services/tests/ThermoTestSupport.h"
#include "services/thermo/CapeOpenImport.h"
#include "services/thermo/CapeOpenProperties.h"
#include "services/thermo/ModelSelection.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace thmprop_export_test {

using namespace tav::co;
using tav::reg::Hive;

/// Methanol and water by NRTL (TP, PVF, TVF and PH drums).
constexpr const char* MethanolWater = "components methanol water\n"
                                      "model NRTL SRK\n"
                                      "stream 1 T 600R P 14.696psia flows 50 50\n"
                                      "unit 1 FLAS in 1 out 2 3 set 2=2 3=620R 4=14.696psia\n"
                                      "stream 4 T 600R P 14.696psia flows 50 50\n"
                                      "unit 2 FLAS in 4 out 5 6 set 2=1 3=0.4 4=14.696psia\n"
                                      "stream 7 T 600R P 14.696psia flows 50 50\n"
                                      "unit 3 FLAS in 7 out 8 9 set 2=4 3=0.4 4=620R\n"
                                      "stream 10 T 700R P 30psia flows 50 50\n"
                                      "unit 4 FLAS in 10 out 11 12 set 2=5 3=14.696psia 4=0\n";

/// Light hydrocarbons by Peng-Robinson with the job's own k_ij. The drum that finds the pressure
/// of a vapour fraction of 0.4 at 460 R (some 433 psia) is fed at 600 psia: a drum has no machine
/// to raise its feed.
constexpr const char* LightEnds = "components methane ethane propane n-butane\n"
                                  "model PR PR\n"
                                  "kij methane propane 0.021\n"
                                  "kij ethane n-butane 0.013\n"

                                  "stream 1 T 460R P 200psia flows 40 30 20 10\n"
                                  "unit 1 FLAS in 1 out 2 3 set 2=2 3=460R 4=200psia\n"
                                  "stream 4 T 460R P 200psia flows 40 30 20 10\n"
                                  "unit 2 FLAS in 4 out 5 6 set 2=1 3=0.4 4=200psia\n"
                                  "stream 7 T 460R P 600psia flows 40 30 20 10\n"
                                  "unit 3 FLAS in 7 out 8 9 set 2=4 3=0.4 4=460R\n"
                                  "stream 10 T 600R P 300psia flows 40 30 20 10\n"
                                  "unit 4 FLAS in 10 out 11 12 set 2=5 3=100psia 4=0\n";

constexpr short StreamIds[] = {2, 3, 5, 6, 8, 9, 11, 12};

/// The package folder the file dialog answers with.
std::string& chosenPackageFile()
{
    static std::string path;
    return path;
}

std::string answerPackageFile(bool, const std::string&, const std::string&, const std::string&)
{
    return chosenPackageFile();
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

std::string fileText(const std::string& path)
{
    std::string text;
    EXPECT_TRUE(tav::readFile(path, text)) << path;
    return text;
}

std::map<short, SBUFFER> streamsOfFile(const std::string& path)
{
    const std::string bytes = fileText(path);
    std::map<short, SBUFFER> out;
    for (std::size_t at = 0; at + sizeof(SBUFFER) <= bytes.size(); at += sizeof(SBUFFER)) {
        SBUFFER s {};
        std::memcpy(&s, bytes.data() + at, sizeof s);
        if (s.id > 0)
            out[s.id] = s;
    }
    return out;
}

void expectNearRelative(double a, double b, double tolerance, const std::string& what)
{
    EXPECT_NEAR(a, b, tolerance * std::fabs(b) + 1e-6) << what;
}

/// A library of the program folder and its factory.
struct Server
{
    explicit Server(const char* file)
    {
        EXPECT_TRUE(lib.open(std::string(TAV_PROGRAM_DIR "/") + file)) << lib.error();
        create = reinterpret_cast<CreateFunction>(lib.symbol(CreateFunctionName));
    }
    tav::DynLib lib;
    CreateFunction create = nullptr;
};

class ThmPropExport : public tav::test::JobRun
{
protected:
    void SetUp() override
    {
        if (!GetCOMPDB()) {
            LoadCOMPDB();
            ownDatabase = true;
        }
        JobRun::SetUp();
        tav::setFileDialog(&answerPackageFile);
    }
    void TearDown() override
    {
        tav::setFileDialog(nullptr);
        tav::capeopen::setImportDialogs({});
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
        if (ownDatabase)
            DeleteCOMPDB();
    }
    bool ownDatabase = false;

    /// The export command on the open job, its description form confirmed, the package file
    /// <home>/packages/<name>.co_ chosen; the package folder.
    std::string exportPackage(const std::string& name)
    {
        const std::string folder = home.makeDir("packages") + "/" + name;
        chosenPackageFile() = folder + ".co_";
        tav::HeadlessFormRunner::Step step;
        step.form = "COTPDesc";
        step.answer = 1;
        tav::headlessFormRunner().clear();
        tav::headlessFormRunner().queue(step);
        EXPECT_EQ(CreateCapeOpenData(), 0);
        EXPECT_EQ(tav::headlessFormRunner().shown().size(), 1u);
        tav::headlessFormRunner().clear();
        return folder;
    }

    /// Runs the package's own script as an installation does; the registry read again.
    void registerWithItsScript(const std::string& folder, const std::string& name)
    {
        const std::string command = "TAVRINO_HOME=\"" + home.path() + "\" sh \"" + folder + "/" +
                                    name + ".sh\" > \"" + home.path() + "/reglog\" 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << fileText(home.path() + "/reglog");
        tav::reg::reload();
    }

    /// The package's registered name chosen in the import, then K-value model 40 and enthalpy
    /// model 15 through the model forms; saved and closed for the program.
    void usePackage(const std::string& packageName)
    {
        tav::capeopen::setImportDialogs({[packageName](const std::vector<std::string>& names) {
                                             for (const std::string& n : names)
                                                 if (n == packageName)
                                                     return n;
                                             return std::string();
                                         },
                                         [](const tav::capeopen::PackageDescription&) {}});
        CO_importPackage();
        ASSERT_EQ(CO_MOExist(), 1);
        tav::test::runModelForm(&K_option, 40);
        tav::test::runModelForm(&H_option, 15);
        ASSERT_EQ(modek, 40);
        ASSERT_EQ(modeh, 15);
        std::vector<short> options(200, 0);
        writeSelCOP(options.data(), 200);
        talk_shutdown();
        open_ = false;
        tav::capeopen::releasePackage();
    }

    int runProgram(const std::string& folder, std::string& log)
    {
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string command = "TAVRINO_HOME=\"" + home.path() +
                                    "\" \"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + folder + "\" > \"" +
                                    home.path() + "/log\" 2>&1";
        const int raw = std::system(command.c_str());
        tav::readFile(home.path() + "/log", log);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::map<short, SBUFFER> ownStreams()
    {
        std::map<short, SBUFFER> out;
        for (short id : StreamIds)
            out[id] = stream(id);
        return out;
    }

    /// Export, registration, the thermo system's list, and the package job's run against the
    /// exporting job's results.
    void exportAndRunAgain(const char* description, const std::string& name)
    {
        open(description);
        // The feeds flashed again with the job's interaction parameters in effect: the job file
        // holds them as flashed before its k_ij were written, while the package job flashes its
        // feeds again when its models are chosen.
        for (short id : {short(1), short(4), short(7), short(10)}) {
            SBUFFER s = stream(id);
            std::vector<float> f(s.comp_flow, s.comp_flow + MaxComps), V(MaxComps), L(MaxComps),
                K(MaxComps), species(MaxComps);
            float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
            ASSERT_EQ(MDL_tpflash(f.data(), 10.0, s.temperature, s.pressure, V.data(), L.data(),
                                  &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K.data(), &dH, species.data()),
                      0);
            s.enthalpy = Ht;
            s.vapor_fraction = vf;
            Put_Stream_Rec(&s, id);
        }
        run();
        // Warnings (codes above 0) may stand; no unit fails.
        for (short id = 1; id <= 4; ++id)
            ASSERT_GE(+unit(id).run_error, 0) << id << ": " << tav::lastRunReport();
        const std::map<short, SBUFFER> own = ownStreams();
        // The client's enthalpy offsets: a package's pure vapour at 536.67 R and 1e-5 psia less
        // the heat of formation. The package calculates with these very models, so a package
        // job's enthalpies are the job's own less the offsets (water's vapour enthalpy there is
        // not its heat of formation).
        std::vector<double> offsets;
        for (short k = 0; k < nc; ++k) {
            std::vector<float> z(MaxComps, 0.0f);
            z[std::size_t(k)] = 1.0f;
            float h = 0;
            enthalpy(z.data(), 536.67, 1e-5, 1, &h);
            offsets.push_back(double(h) - double(cmp[k]->hf));
        }
        const std::string folder = exportPackage(name);
        const std::vector<std::string> co = lines(fileText(folder + "/" + name + ".CO"));
        ASSERT_GE(co.size(), 10u + std::size_t(nc));
        EXPECT_EQ(co[0], folder + "/");
        EXPECT_EQ(co[1], name);
        EXPECT_EQ(co[6], name);
        EXPECT_EQ(co[7], std::to_string(nc));
        EXPECT_EQ(co[8].substr(0, co[8].find(' ')), std::to_string(modek));
        EXPECT_EQ(co.back(), name);
        // The records file: one database block of 1252 bytes a component, in job order.
        const std::string pp = fileText(folder + "/" + name + ".PP");
        ASSERT_EQ(pp.size(), 1252u * std::size_t(nc));
        Prepare_COMPDB();
        for (short i = 0; i < nc; ++i) {
            CP_RECORD cp {};
            CHEMC_RECORD chem {};
            COMP_MISC misc {};
            ION_DATA ion {};
            short elements[100] = {};
            Read_PPX_Data(idcom[i], &cp, &chem, &misc, &ion, elements);
            EXPECT_EQ(std::memcmp(pp.data() + 1252 * i, &cp, 756), 0) << i;
            EXPECT_EQ(std::memcmp(pp.data() + 1252 * i + 756, &chem, 276), 0) << i;
            EXPECT_EQ(std::memcmp(pp.data() + 1252 * i + 1152, elements, 100), 0) << i;
        }
        CloseOut_COMPDB();
        for (const char* copied : {"$UFQR.DAT", "$UNFV.DAT", "libvqxcoThmProp.so"})
            EXPECT_TRUE(tav::fileExists(folder + "/" + copied)) << copied;
        const std::string reg = fileText(folder + "/" + name + ".reg");
        EXPECT_EQ(reg.rfind("REGEDIT4\n", 0), 0u);
        EXPECT_NE(reg.find("[HKEY_CLASSES_ROOT\\CLSID\\{F8E03E8E-2B9F-4905-B743-D51DB72E6ADF}"
                           "\\InprocServer32]\n@=\"" +
                           folder + "/libvqxcoThmProp.so\""),
                  std::string::npos)
            << reg;
        std::string packageName;
        ASSERT_NO_FATAL_FAILURE(registerWithItsScript(folder, name));
        {
            // The thermo system lists the package by its ProgID.
            // The thermo system registered as an installation does: from now on the client
            // creates its packages through it.
            Server system("libVQXThmSys.so");
            ASSERT_TRUE(system.create);
            auto registerSystem =
                reinterpret_cast<RegisterFunction>(system.lib.symbol(RegisterFunctionName));
            ASSERT_TRUE(registerSystem);
            ASSERT_EQ(registerSystem(), 0);
            auto* unknown = static_cast<ICapeUnknown*>(system.create(CLSID_COThmSys));
            ASSERT_NE(unknown, nullptr);
            ICapeThermoSystem* thermo = nullptr;
            ASSERT_EQ(
                unknown->QueryInterface(IID_ICapeThermoSystem, reinterpret_cast<void**>(&thermo)),
                CapeOk);
            CapeArrayString progIds;
            ASSERT_EQ(thermo->GetPropertyPackages(&progIds), CapeOk);
            EXPECT_EQ(progIds, CapeArrayString {name + ".1.0.0"});
            thermo->Release();
            unknown->Release();
            packageName = tav::capeopen::capeName(name);
            EXPECT_FALSE(packageName.empty());
        }
        lastExport = folder;

        // The job on the package, run by the program.
        open(description);
        ASSERT_NO_FATAL_FAILURE(usePackage(packageName));
        const std::string jobFolder = home.path() + "/jobs/UOP";
        std::string log;
        ASSERT_EQ(runProgram(jobFolder, log), 0) << log;
        const std::map<short, SBUFFER> package =
            streamsOfFile(tav::resolveCase(jobFolder + "/UOP.STR"));
        for (short id : StreamIds) {
            const std::string s = "stream " + std::to_string(id);
            ASSERT_TRUE(package.count(id)) << s;
            const SBUFFER& a = package.at(id);
            const SBUFFER& b = own.at(id);
            // Every outlet, the enthalpy flash's too, within 1e-5 relative.
            const double tol = 1e-5;
            expectNearRelative(a.temperature, b.temperature, tol, s + " T");
            expectNearRelative(a.pressure, b.pressure, 1e-5, s + " P");
            EXPECT_NEAR(a.vapor_fraction, b.vapor_fraction, 1e-5) << s;
            double shifted = b.enthalpy;
            for (std::size_t i = 0; i < offsets.size(); ++i)
                shifted -= offsets[std::size_t(i)] * b.comp_flow[i];
            expectNearRelative(a.enthalpy, shifted, tol, s + " H");
            for (std::size_t i = 0; i < offsets.size(); ++i)
                expectNearRelative(a.comp_flow[i], b.comp_flow[i], tol,
                                   s + " flow " + std::to_string(i));
        }
    }

    std::string lastExport;
};

TEST_F(ThmPropExport, MethanolWaterByNrtlRunsOnItsPackageAsOnItsOwnModels)
{
    exportAndRunAgain(MethanolWater, "MEOHW");
}

TEST_F(ThmPropExport, LightEndsByPengRobinsonKeepTheirInteractionParameters)
{
    exportAndRunAgain(LightEnds, "LIGHTS");
    // One line a pair with a parameter, the ids and both directions of A, B and C.
    const std::vector<std::string> pairs = lines(fileText(lastExport + "/$PR.DAT"));
    int expected = 0;
    open(LightEnds);
    for (short i = 0; i < nc; ++i)
        for (short j = short(i + 1); j < nc; ++j)
            if (bipA_ptr[i * nc + j] != 0.0f || bipA_ptr[j * nc + i] != 0.0f)
                ++expected;
    EXPECT_EQ(int(pairs.size()), expected);
    EXPECT_GE(expected, 2);
    bool methanePropane = false;
    for (const std::string& l : pairs) {
        short a = 0, b = 0;
        float kab = 0, kba = 0;
        ASSERT_EQ(std::sscanf(l.c_str(), "%hd %hd %g %g", &a, &b, &kab, &kba), 4) << l;
        if (a == idcom[0] && b == idcom[2])
            methanePropane = std::fabs(kab - 0.021f) < 1e-6f && std::fabs(kba - 0.021f) < 1e-6f;
    }
    EXPECT_TRUE(methanePropane);
}

} // namespace thmprop_export_test

namespace thmprop_export_test {

/// A material object that keeps what it is given and records every value the package sets on
/// it: per phase the temperature, pressure, fractions and phase fraction, by property name.
class RecordingMaterial final : public ICapeThermoMaterialObject
{
public:
    struct Set
    {
        std::string property, phase, basis;
        CapeArrayDouble values;
    };
    std::uint32_t AddRef() override { return ++refs; }
    std::uint32_t Release() override { return --refs; }
    CapeResult QueryInterface(const std::string& iid, void** out) override
    {
        *out = iid == IID_ICapeThermoMaterialObject || iid == IID_ICapeUnknown
                   ? static_cast<ICapeThermoMaterialObject*>(this)
                   : nullptr;
        return *out ? CapeOk : ECapeNoInterface;
    }
    CapeResult get_ComponentIds(CapeArrayString* result) override
    {
        *result = ids;
        return CapeOk;
    }
    CapeResult get_PhaseIds(CapeArrayString*) override { return ENotImpl; }
    CapeResult GetUniversalConstant(const CapeArrayString&, CapeArrayDouble*) override
    {
        return ENotImpl;
    }
    /// The CAS numbers of its components when it was given them, else nothing.
    CapeResult GetComponentConstant(const CapeArrayString& props,
                                    const CapeArrayString&,
                                    CapeArrayValue* result) override
    {
        if (casNumbers.empty() || props != CapeArrayString {"casRegistryNumber"})
            return ENotImpl;
        result->clear();
        for (const std::string& c : casNumbers)
            result->push_back({0.0, c, true});
        return CapeOk;
    }
    CapeResult CalcProp(const CapeArrayString&, const CapeArrayString&, const std::string&) override
    {
        return ENotImpl;
    }
    CapeResult GetProp(const std::string& property,
                       const std::string& phase,
                       const CapeArrayString&,
                       const std::string&,
                       const std::string&,
                       CapeArrayDouble* result) override
    {
        const auto found = values.find(property + "/" + phase);
        if (found == values.end())
            return ECapeThrmPropertyNotAvailable;
        *result = found->second;
        return CapeOk;
    }
    CapeResult SetProp(const std::string& property,
                       const std::string& phase,
                       const CapeArrayString&,
                       const std::string&,
                       const std::string& basis,
                       const CapeArrayDouble& v) override
    {
        sets.push_back({property, phase, basis, v});
        values[property + "/" + phase] = v;
        return CapeOk;
    }
    CapeResult CalcEquilibrium(const std::string&, const CapeArrayString&) override
    {
        return ENotImpl;
    }
    CapeResult SetIndependentVar(const CapeArrayString&, const CapeArrayDouble&) override
    {
        return ENotImpl;
    }
    CapeResult GetIndependentVar(const CapeArrayString&, CapeArrayDouble*) override
    {
        return ENotImpl;
    }
    CapeResult PropCheck(const CapeArrayString&, CapeArrayString*) override { return ENotImpl; }
    CapeResult AvailableProps(CapeArrayString*) override { return ENotImpl; }
    CapeResult RemoveResults(const CapeArrayString&) override { return ENotImpl; }
    CapeResult CreateMaterialObject(ICapeThermoMaterialObject**) override { return ENotImpl; }
    CapeResult Duplicate(ICapeThermoMaterialObject**) override { return ENotImpl; }
    CapeResult ValidityCheck(const CapeArrayString&, CapeArrayString*) override { return ENotImpl; }
    CapeResult GetPropList(CapeArrayString*) override { return ENotImpl; }
    CapeResult GetNumComponents(int* n) override
    {
        *n = int(ids.size());
        return CapeOk;
    }

    /// The state the calculations read: T [K], P [Pa], the mole fractions of the phases.
    void state(double T, double P, const CapeArrayDouble& z)
    {
        values["temperature/Overall"] = {T};
        values["pressure/Overall"] = {P};
        for (const char* phase : {"Overall", "Vapor", "Liquid"})
            values[std::string("fraction/") + phase] = z;
        values["phaseFraction/Vapor"] = {0.5};
        sets.clear();
    }

    std::uint32_t refs = 1;
    CapeArrayString ids, casNumbers;
    std::map<std::string, CapeArrayDouble> values;
    std::vector<Set> sets;
};

constexpr double RankinePerK = 1.8;
constexpr double PsiaPerPa = 0.000145038;
constexpr double JPerMolPerBtuPerLbmol = 1055.056 / 453.59237;
constexpr CapeResult EFail = std::int32_t(0x80004005u);

TEST_F(ThmPropExport, ThePackageCalledDirectlyAnswersAsTheJobsOwnModels)
{
    open(LightEnds);
    const std::string folder = exportPackage("DIRECT");
    // The client's engine state before the package starts its own.
    const short jobCount = nc, jobK = modek;
    const std::vector<short> jobIds(idcom, idcom + nc);
    CP_RECORD* const firstRecord = cmp[0];
    const float firstTc = cmp[0]->tc;
    std::vector<float> x {0.1f, 0.2f, 0.3f, 0.4f}, y {0.6f, 0.25f, 0.1f, 0.05f}, Kbefore(MaxComps);
    x.resize(MaxComps, 0.0f);
    y.resize(MaxComps, 0.0f);
    MDL_KVLX(y.data(), x.data(), 450.0, 200.0, Kbefore.data());

    tav::DynLib lib;
    ASSERT_TRUE(lib.open(folder + "/libvqxcoThmProp.so")) << lib.error();
    auto create = reinterpret_cast<CreateFunction>(lib.symbol(CreateFunctionName));
    ASSERT_TRUE(create);
    auto* object = static_cast<ICapeUnknown*>(create(tav::copkg::ThmPropClassId));
    ASSERT_NE(object, nullptr);
    ICapeThermoPropertyPackage* pkg = nullptr;
    ASSERT_EQ(
        object->QueryInterface(IID_ICapeThermoPropertyPackage, reinterpret_cast<void**>(&pkg)),
        CapeOk);
    // Its reference-counting face leads to its other interfaces.
    void* base = nullptr;
    ASSERT_EQ(pkg->QueryInterface(IID_ICapeUnknown, &base), CapeOk);
    void* compounds = nullptr;
    ASSERT_EQ(
        static_cast<ICapeUnknown*>(base)->QueryInterface(IID_ICapeThermoCompounds, &compounds),
        CapeOk);
    int count = 0;
    EXPECT_EQ(static_cast<ICapeThermoCompounds*>(compounds)->GetNumCompounds(count), CapeOk);
    EXPECT_EQ(count, 4);
    static_cast<ICapeThermoCompounds*>(compounds)->Release();
    static_cast<ICapeUnknown*>(base)->Release();
    CapeArrayString ids, formulae, names, cas, phases, props;
    CapeArrayDouble tb, mw;
    ASSERT_EQ(pkg->GetComponentList(&ids, &formulae, &names, &tb, &mw, &cas), CapeOk);
    ASSERT_EQ(ids.size(), 4u);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i], CCasNo[i]);
        EXPECT_EQ(formulae[i], ids[i]);
        EXPECT_EQ(cas[i], ids[i]);
        EXPECT_EQ(tb[i], 0.0);
        EXPECT_EQ(mw[i], 0.0);
    }
    ASSERT_EQ(pkg->GetPhaseList(&phases), CapeOk);
    EXPECT_EQ(phases, (CapeArrayString {"Vapor", "Liquid", "Overall", "VaporLiquid"}));
    ASSERT_EQ(pkg->GetPropList(&props), CapeOk);
    EXPECT_EQ(props, (CapeArrayString {"enthalpy", "entropy", "fugacityCoefficient", "heatCapacity",
                                       "kvalues", "surfaceTension", "volume"}));

    // Property requests at 250 K and 1.4 MPa on the composition x.
    RecordingMaterial mo;
    mo.ids = ids;
    // Constants by component: methane's molecular weight 16.043 and critical temperature
    // 190.56 K, n-butane's 58.12 and 425.1 K (published critical constants), within 0.5 %.
    CapeArrayValue constants;
    ASSERT_EQ(
        pkg->GetComponentConstant(&mo, {"molecularWeight", "criticalTemperature"}, &constants),
        CapeOk);
    ASSERT_EQ(constants.size(), 8u);
    EXPECT_NEAR(constants[0].number, 16.043, 0.005 * 16.043);
    EXPECT_NEAR(constants[3].number, 58.12, 0.005 * 58.12);
    EXPECT_NEAR(constants[4].number, 190.56, 0.005 * 190.56);
    EXPECT_NEAR(constants[7].number, 425.1, 0.005 * 425.1);
    // The texts: methane's CAS number 74-82-8 (the package lists CAS numbers as formulae too);
    // a material of other components is given its own constants (the cache follows it).
    ASSERT_EQ(pkg->GetComponentConstant(&mo, {"casRegistryNumber", "chemicalFormula"}, &constants),
              CapeOk);
    ASSERT_EQ(constants.size(), 8u);
    EXPECT_TRUE(constants[0].isText);
    EXPECT_EQ(constants[0].text, "74-82-8");
    EXPECT_EQ(constants[4].text, "74-82-8");
    {
        RecordingMaterial butaneOnly;
        butaneOnly.ids = {ids[3]};
        ASSERT_EQ(pkg->GetComponentConstant(&butaneOnly, {"molecularWeight"}, &constants), CapeOk);
        ASSERT_EQ(constants.size(), 1u);
        EXPECT_NEAR(constants[0].number, 58.12, 0.005 * 58.12);
    }
    EXPECT_EQ(pkg->GetComponentConstant(&mo, {"molecularWeight", "parachor"}, &constants),
              std::int32_t(0x80004005u));
    EXPECT_EQ(pkg->GetComponentConstant(&mo, {"fugacity"}, &constants), std::int32_t(0x80004005u));
    const CapeArrayDouble z {0.1, 0.2, 0.3, 0.4};
    const double T = 250.0, P = 1.4e6;
    const struct
    {
        CapeArrayString props, phases;
        const char* calcType;
        CapeResult result;
        std::vector<std::string> written; ///< property/phase/basis of each SetProp
    } requests[] = {
        {{"enthalpy", "volume"},
         {"Vapor", "Liquid"},
         "Mixture",
         CapeOk,
         {"enthalpy/Liquid/mole", "volume/Liquid/mole", "enthalpy/Vapor/mole",
          "volume/Vapor/mole"}},
        {{"enthalpy"}, {"Solid"}, "Mixture", CapeOk, {"enthalpy/Liquid/mole"}},
        {{"kvalues"}, {"VaporLiquid"}, "Mixture", CapeOk, {"kvalues/VaporLiquid/"}},
        {{"kvalues"}, {"LiquidLiquid"}, "Mixture", CapeOk, {"kvalues/VaporLiquid/"}},
        {{"enthalpy", "kvalues"}, {"Vapor"}, "Mixture", CapeOk, {}},
        {{"enthalpy"}, {"Overall"}, "Mixture", CapeOk, {}},
        {{"viscosity"}, {"Liquid"}, "Mixture", CapeOk, {}},
        {{"enthalpy.Dtemperature"}, {"Liquid"}, "Mixture", CapeOk, {}},
        {{"enthalpy"}, {"Liquid"}, "Pure", CapeOk, {}},
        {{"enthalpy"}, {}, "Mixture", EFail, {}},
    };
    for (const auto& r : requests) {
        SCOPED_TRACE(r.props[0] + " " + (r.phases.empty() ? "-" : r.phases[0]) + " " + r.calcType);
        mo.state(T, P, z);
        EXPECT_EQ(pkg->CalcProp(&mo, r.props, r.phases, r.calcType), r.result);
        std::vector<std::string> written;
        for (const auto& s : mo.sets)
            written.push_back(s.property + "/" + s.phase + "/" + s.basis);
        EXPECT_EQ(written, r.written);
    }
    // The values are the job's own models' in SI: the liquid enthalpy, and K-values of the
    // vapour and liquid at the material's phase fraction.
    mo.state(T, P, z);
    ASSERT_EQ(pkg->CalcProp(&mo, {"enthalpy"}, {"Liquid"}, "Mixture"), CapeOk);
    const double packageOrderH = mo.sets.at(0).values.at(0);
    {
        // Components identified by their ids without regard to case, or by the CAS numbers the
        // material gives where its ids are its own; a material in another order than the
        // package's is calculated in its own order (the same mixture, the same enthalpy).
        RecordingMaterial lower, byCas;
        for (const std::string& id : ids) {
            std::string l = id;
            for (char& c : l)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            lower.ids.push_back(l);
        }
        byCas.ids = {"BUTANE", "PROPANE", "ETHANE", "METHANE"};
        byCas.casNumbers = {ids[3], ids[2], ids[1], ids[0]};
        lower.state(T, P, z);
        byCas.state(T, P, {0.4, 0.3, 0.2, 0.1});
        ASSERT_EQ(pkg->CalcProp(&lower, {"enthalpy"}, {"Liquid"}, "Mixture"), CapeOk);
        ASSERT_EQ(pkg->CalcProp(&byCas, {"enthalpy"}, {"Liquid"}, "Mixture"), CapeOk);
        ASSERT_EQ(lower.sets.size(), 1u);
        ASSERT_EQ(byCas.sets.size(), 1u);
        EXPECT_NEAR(lower.sets[0].values[0], packageOrderH, 1e-9 * std::fabs(packageOrderH));
        EXPECT_NEAR(byCas.sets[0].values[0], packageOrderH, 1e-6 * std::fabs(packageOrderH));
        // Its K-values come back in its own order.
        byCas.state(T, P, {0.4, 0.3, 0.2, 0.1});
        mo.state(T, P, z);
        ASSERT_EQ(pkg->CalcProp(&byCas, {"kvalues"}, {"VaporLiquid"}, "Mixture"), CapeOk);
        ASSERT_EQ(pkg->CalcProp(&mo, {"kvalues"}, {"VaporLiquid"}, "Mixture"), CapeOk);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(byCas.sets.at(0).values.at(i), mo.sets.at(0).values.at(3 - i),
                        1e-6 * mo.sets.at(0).values.at(3 - i))
                << i;
        mo.state(T, P, z);
        ASSERT_EQ(pkg->CalcProp(&mo, {"enthalpy"}, {"Liquid"}, "Mixture"), CapeOk);
    }
    std::vector<float> flows {0.1f, 0.2f, 0.3f, 0.4f};
    flows.resize(MaxComps, 0.0f);
    float h = 0.0f;
    enthalpy(flows.data(), T * RankinePerK, P * PsiaPerPa, 0, &h);
    ASSERT_EQ(mo.sets.size(), 1u);
    EXPECT_NEAR(mo.sets[0].values[0], double(h) * JPerMolPerBtuPerLbmol,
                1e-6 * std::fabs(double(h) * JPerMolPerBtuPerLbmol));
    mo.state(T, P, z);
    ASSERT_EQ(pkg->CalcProp(&mo, {"kvalues"}, {"VaporLiquid"}, "Mixture"), CapeOk);
    std::vector<float> half(MaxComps, 0.0f), K(MaxComps, 0.0f);
    for (int i = 0; i < 4; ++i)
        half[std::size_t(i)] = 0.5f * flows[std::size_t(i)];
    MDL_KVLX(half.data(), half.data(), T * RankinePerK, P * PsiaPerPa, K.data());
    ASSERT_EQ(mo.sets.size(), 1u);
    ASSERT_EQ(mo.sets[0].values.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(mo.sets[0].values[i], K[i], 1e-6 * K[i]) << i;

    // Flashes of a material whose components stand in another order: TP, PVF, TVF, PH.
    RecordingMaterial flash;
    flash.ids = {ids[3], ids[2], ids[1], ids[0]};
    const CapeArrayDouble reversed {0.1, 0.2, 0.3, 0.4};
    std::vector<float> feed {0.4f, 0.3f, 0.2f, 0.1f}, V(MaxComps), L(MaxComps), Ks(MaxComps),
        species(MaxComps);
    feed.resize(MaxComps, 0.0f);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    ASSERT_EQ(tpflash(feed.data(), -119628.6015625, 460.0, 200.0, V.data(), L.data(), &Vt, &Lt, &Hv,
                      &Hl, &Ht, &vf, Ks.data(), &dH, species.data()),
              0);
    ASSERT_GT(vf, 0.05f);
    ASSERT_LT(vf, 0.95f);
    flash.state(460.0 / RankinePerK, 200.0 / PsiaPerPa, reversed);
    flash.values.erase("fraction/Vapor");
    ASSERT_EQ(pkg->CalcEquilibrium(&flash, "tp", {}), CapeOk);
    EXPECT_NEAR(flash.values["phaseFraction/Vapor"][0], vf, 1e-5);
    for (std::size_t j = 0; j < 4; ++j)
        EXPECT_NEAR(flash.values["fraction/Vapor"][j], V[3 - j] / vf, 1e-5) << j;
    // The feed's enthalpy at the TP state [J/mol]: the PH flash at 200 psia finds 460 R again.
    const double feedH = double(Ht) * JPerMolPerBtuPerLbmol;
    for (const char* type : {"PVF", "TVF", "PH"}) {
        SCOPED_TRACE(type);
        flash.state(460.0 / RankinePerK, 200.0 / PsiaPerPa, reversed);
        flash.values["phaseFraction/Vapor"] = {double(vf)};
        flash.values["enthalpy/Overall"] = {feedH};
        if (std::string(type) == "PVF")
            flash.values["temperature/Overall"] = {430.0 / RankinePerK};
        else if (std::string(type) == "TVF")
            flash.values["pressure/Overall"] = {180.0 / PsiaPerPa};
        else
            flash.values["temperature/Overall"] = {440.0 / RankinePerK};
        ASSERT_EQ(pkg->CalcEquilibrium(&flash, type, {}), CapeOk);
        const char* found = std::string(type) == "TVF" ? "pressure" : "temperature";
        const double expected =
            std::string(type) == "TVF" ? 200.0 / PsiaPerPa : 460.0 / RankinePerK;
        bool written = false;
        for (const auto& s : flash.sets)
            written = written || s.property == found;
        EXPECT_TRUE(written);
        EXPECT_NEAR(flash.values[std::string(found) + "/Overall"][0], expected, 2e-4 * expected);
    }

    // A material component the package does not have: code 102, E_FAIL and a trace line.
    RecordingMaterial strange;
    strange.ids = {ids[0], "7732-18-5"};
    strange.state(T, P, {0.5, 0.5});
    const std::string trace = tav::currentDirectory() + "/Thermo.trc";
    tav::deleteFile(trace);
    EXPECT_EQ(pkg->CalcProp(&strange, {"enthalpy"}, {"Liquid"}, "Mixture"), EFail);
    EXPECT_NE(fileText(trace).find("Component '7732-18-5' is not supported by ThmProp"),
              std::string::npos);
    pkg->Release();
    object->Release();

    // The client's engine kept its own job throughout.
    EXPECT_EQ(nc, jobCount);
    EXPECT_EQ(modek, jobK);
    EXPECT_EQ(std::vector<short>(idcom, idcom + nc), jobIds);
    EXPECT_EQ(cmp[0], firstRecord);
    EXPECT_EQ(cmp[0]->tc, firstTc);
    std::vector<float> Kafter(MaxComps);
    MDL_KVLX(y.data(), x.data(), 450.0, 200.0, Kafter.data());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Kafter[std::size_t(i)], Kbefore[std::size_t(i)]) << i;

    // A copy of the library in a folder without a package file lists nothing.
    const std::string empty = home.makeDir("empty");
    ASSERT_TRUE(
        tav::copyFile(folder + "/libvqxcoThmProp.so", empty + "/libvqxcoThmProp.so", false));
    tav::DynLib bare;
    ASSERT_TRUE(bare.open(empty + "/libvqxcoThmProp.so")) << bare.error();
    auto createBare = reinterpret_cast<CreateFunction>(bare.symbol(CreateFunctionName));
    auto* bareObject = static_cast<ICapeUnknown*>(createBare(tav::copkg::ThmPropClassId));
    ASSERT_NE(bareObject, nullptr);
    ICapeThermoPropertyPackage* none = nullptr;
    ASSERT_EQ(
        bareObject->QueryInterface(IID_ICapeThermoPropertyPackage, reinterpret_cast<void**>(&none)),
        CapeOk);
    bareObject->Release();
    ASSERT_EQ(none->GetComponentList(&ids, &formulae, &names, &tb, &mw, &cas), CapeOk);
    EXPECT_TRUE(ids.empty() && names.empty() && cas.empty() && tb.empty());
    none->Release();
}

} // namespace thmprop_export_test
