// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The double-pipe exchanger of the module on jobs run by "VQ5 <job> /R" (heat-exchanger mode
/// 5), the exchanger's data written by the job tool's "doublepipe" statement with the streams'
/// physical properties given as user property data.
///
/// The exchanger is Kern's benzene-toluene double pipe (Process Heat Transfer, 1950, Example
/// 6.1): 9,820 lb/h of benzene heated from 80 to 120 F in the inner pipe by 6,330 lb/h of
/// toluene cooled from 160 to 100 F in the annulus; 2 by 1 1/4 in IPS pipe (annulus 2.067 in
/// inside, inner pipe 1.66 in outside and 1.38 in inside), three 20 ft hairpins in series, 120
/// lineal ft; the book's properties: benzene at 100 F 0.50 cP, 0.425 Btu/lb-F, 0.091 Btu/h-ft-F,
/// specific gravity 0.88; toluene at 130 F 0.41 cP, 0.44, 0.085, 0.87. The book's numbers used:
/// duty 167,000 Btu/h, flow areas 0.0104 ft2 (pipe) and 0.00826 ft2 (annulus), the annulus
/// Reynolds number of the pressure drop 26,800 on De' = D2 - D1 = 0.0345 ft, its friction
/// factor 0.0035 + 0.264 Re^-0.42 = 0.0071 and friction head 23.5 ft (8.86 psi at 54.3 lb/ft3),
/// the clean coefficient Uc = 121 Btu/h-ft2-F of its chart coefficients ho = 323 and
/// hio = 193, and its surface 120 x 0.435 = 52.2 ft2. The module's own correlations (the
/// annulus by Dittus-Boelter on the hydraulic diameter, its laminar table and friction) are
/// checked against hand calculations written out below, the chart values within the spread of
/// chart and equation.
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "exchangers/common/tests/HexJob.h"
#include "exchangers/vqtherm5/Design.h"
#include "exchangers/vqtherm5/FinCatalogue.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/Rating.h"
#include "exchangers/vqtherm5/UnitDataFile.h"
#include "exchangers/vqtherm5/VqTherm5.h"
#include "forms/FormRunner.h"
#include "platform/Host.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using tav::test::JobRun;

// The unit data file: the results record at 25803.
constexpr std::size_t PipeResults = 25803;
namespace rr {
constexpr std::size_t U = 40, MTD = 48, effective = 88, required = 96, duty = 112, hs = 184,
                      ht = 192, cleanU = 200, shellFric = 216, tubeFric = 224, shellTotal = 320,
                      tubeTotal = 328, shellRe = 336, tubeRe = 344;
}

double pipeResult(const std::vector<unsigned char>& f, std::size_t field)
{
    double v = 0.0;
    std::memcpy(&v, f.data() + PipeResults + field, sizeof v);
    return v;
}

std::string pipeNumber(double v)
{
    char b[40];
    std::snprintf(b, sizeof b, "%.10g", v);
    return b;
}

/// One screen of a scripted walk: the form, the answer and the values typed into it.
void queuePipeScreen(const char* form,
                     int answer,
                     std::vector<std::pair<int, std::string>> values = {})
{
    tav::HeadlessFormRunner::Step s;
    s.form = form;
    s.answer = answer;
    s.values = std::move(values);
    tav::headlessFormRunner().queue(s);
}

/// The saved unit's input edited from the unit editor with the queued screens, "Save
/// changes?" answered Yes: the forms shown, by name.
std::string walkPipeMenu()
{
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdYes);
    EditDPHXSimInput(1);
    tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
    std::string walked;
    for (const std::string& path : tav::headlessFormRunner().shown())
        walked += path.substr(path.rfind('/') + 1) + " ";
    return walked;
}

/// Kern's example as a double-pipe unit in heat-exchanger mode 5, the toluene in the annulus
/// (the module's shell side), with the vapour fractions of the tube side's ends given.
std::string kernDoublePipeJob(double tubeVapourIn = 0.0, double tubeVapourOut = 0.0)
{
    std::string j = tav::test::condenserJob();
    const std::string set = "set 4=560";
    j.replace(j.find(set), set.size(), set + " 68=5");
    j += "doublepipe 1 userdata=1 duty=166940 general.tubeFouling=0 general.shellFouling=0"
         " tube.count=1 tube.passes=1 tube.outsideDiameter=1.66 tube.insideDiameter=1.38"
         " tube.wall=0.14 tube.length=120 shell.diameter=2.067 shell.passes=1 shell.series=1"
         " shell.parallel=1 material.tubeConductivity=26 nozzle.tubeIn=1.38 nozzle.tubeOut=1.38"
         " nozzle.shellIn=1.38 nozzle.shellOut=1.38\n";
    j += "doublepipe 1 shellside.tIn=619.67 shellside.tOut=559.67 shellside.pIn=50"
         " shellside.pOut=40 shellside.massFlow=6330 shellside.liquidIn=6330"
         " shellside.liquidOut=6330";
    for (const char* end : {"In", "Out"})
        j += std::string(" shellside.viscLiq") + end + "=0.41 shellside.cpLiq" + end +
             "=0.44 shellside.condLiq" + end + "=0.085 shellside.rhoLiq" + end + "=" +
             pipeNumber(0.87 * 62.43) + " shellside.mwLiq" + end + "=92";
    j += "\n";
    j += "doublepipe 1 tubeside.tIn=539.67 tubeside.tOut=579.67 tubeside.pIn=50"
         " tubeside.pOut=45 tubeside.massFlow=9820 tubeside.liquidIn=9820"
         " tubeside.liquidOut=9820";
    if (tubeVapourIn > 0.0 || tubeVapourOut > 0.0)
        j += " tubeside.vapourFractionIn=" + pipeNumber(tubeVapourIn) +
             " tubeside.vapourFractionOut=" + pipeNumber(tubeVapourOut);
    for (const char* end : {"In", "Out"})
        j += std::string(" tubeside.viscLiq") + end + "=0.50 tubeside.cpLiq" + end +
             "=0.425 tubeside.condLiq" + end + "=0.091 tubeside.rhoLiq" + end + "=" +
             pipeNumber(0.88 * 62.43) + " tubeside.mwLiq" + end + "=78";
    j += "\n";
    return j;
}

class DoublePipe : public JobRun
{
protected:
    static std::vector<unsigned char> pipeFile()
    {
        char name[200] = {};
        if (!Check_Exsisting_File_List(1, 0, "DPHX", name))
            return {};
        std::ifstream in(tav::resolveCase(Get_Job_File(name)), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(DoublePipe, KernBenzeneTolueneExchangerAgainstTheBook)
{
    runProgram(kernDoublePipeJob());
    const std::vector<unsigned char> f = pipeFile();
    ASSERT_EQ(f.size(), 54956u) << log;
    EXPECT_NEAR(pipeResult(f, rr::duty), 167000.0, 0.005 * 167000.0);

    // The flow areas of the book.
    const double pipeArea = 3.14159 * 1.38 * 1.38 / 4.0 / 144.0;
    const double annulusIn2 = 0.78539 * (2.067 * 2.067 - 1.66 * 1.66);
    EXPECT_NEAR(pipeArea, 0.0104, 0.0001);
    EXPECT_NEAR(annulusIn2 / 144.0, 0.00826, 0.00002);

    // Annulus: hydraulic diameter D2 - D1 = 0.407 in, Re = 12 De W / (A 2.41909 mu), the
    // book's 26,800 (it rounds G to 767,000 and mu to 0.99 lb/ft-h).
    const double de = 2.067 - 1.66;
    const double re = 12.0 * de * 6330.0 / (annulusIn2 * 2.41909 * 0.41);
    EXPECT_NEAR(re, 26800.0, 0.03 * 26800.0);
    EXPECT_NEAR(pipeResult(f, rr::shellRe), re, 1e-4 * re);
    // Liquid cooling below Re 40,000 with Pr inside 0.7..160: Dittus-Boelter on De.
    const double prA = 2.42 * 0.41 * 0.44 / 0.085;
    const double hA = 0.023 * std::pow(re, 0.8) * std::pow(prA, 0.4) * 0.085 * 12.0 / de;
    EXPECT_NEAR(pipeResult(f, rr::hs), hA, 1e-6 * hA);
    // The book's chart coefficient ho = 323 lies within the spread of the equations (20 %).
    EXPECT_NEAR(hA, 323.0, 0.2 * 323.0);

    // Annulus friction 2 f rho v^2 L / De: with the book's f = 0.0035 + 0.264 Re^-0.42 the
    // book's 23.5 ft of toluene (8.86 psi) comes out; the module's smooth-pipe factor
    // 0.046 Re^-0.2 above Re 20,000 gives 16 % less.
    const double rho = 0.87 * 62.43;
    const double v = 6330.0 / 3600.0 / rho / (annulusIn2 / 144.0);
    auto friction = [&](double factor) {
        return 2.0 * factor * rho * v * v * 120.0 / (de / 12.0) / 32.174 / 144.0;
    };
    EXPECT_NEAR(friction(0.0035 + 0.264 / std::pow(re, 0.42)), 23.5 * 54.3 / 144.0, 0.03 * 8.86);
    const double dpA = friction(0.046 * std::pow(re, -0.2));
    EXPECT_NEAR(pipeResult(f, rr::shellFric), dpA, 1e-3 * dpA);
    EXPECT_NEAR(dpA, 8.86, 0.2 * 8.86);

    // The clean coefficient on the outside of the inner pipe against the book's 121: the
    // Dittus-Boelter equation gives both films 15 to 40 % above the book's chart readings
    // (annulus 380 against 323, pipe 334 against 232), so U comes out about 24 % above it. The
    // surface: 120 ft less the module's 2 in of tubesheet, against 52.2 ft2.
    const double uc = pipeResult(f, rr::cleanU);
    EXPECT_GT(uc, 121.0);
    EXPECT_LT(uc, 1.3 * 121.0);
    EXPECT_NEAR(pipeResult(f, rr::effective), 3.14159 * 1.66 / 12.0 * (120.0 - 1.0 / 6.0), 1e-6);
    EXPECT_NEAR(pipeResult(f, rr::effective), 52.2, 0.2);
    // Duty = U A MTD, the mean difference that of the counter-current terminal differences 40
    // and 20 F (the zones' mean within 0.1 %).
    const double duty = pipeResult(f, rr::duty);
    const double mtd = pipeResult(f, rr::MTD);
    EXPECT_NEAR(mtd, 20.0 / std::log(2.0), 1e-3 * mtd);
    EXPECT_NEAR(pipeResult(f, rr::U) * pipeResult(f, rr::required) * mtd, duty, 1e-6 * duty);
    // The film coefficients recast so that their resistances add up to the service value.
    const double rw = std::log(1.66 / 1.38) * 1.66 / 24.0 / 26.0;
    EXPECT_NEAR(1.0 / pipeResult(f, rr::hs) + 1.66 / 1.38 / pipeResult(f, rr::ht) + rw,
                1.0 / pipeResult(f, rr::U), 1e-3 / pipeResult(f, rr::U));
    EXPECT_GT(pipeResult(f, rr::tubeTotal), pipeResult(f, rr::tubeFric));
}

TEST_F(DoublePipe, FinnedInnerPipeEditedFromItsMenuIsRatedOnTheFinnedAnnulus)
{
    // Kern's double pipe saved by a run, then opened from the unit's editor: its menu "@CAT1",
    // the inner pipe (3) with longitudinal fins (tube code 1) and on the fin screen 12 fins of
    // material 1, 0.035 in thick and 0.15 in high; the menu left (0), the unit saved and rated
    // again by "VQ5 <job> /R". By hand (pi = 3.14159, D = 2.067 in, d = 1.66 in): root spacing
    // s = pi d / 12 - 0.035 = 0.3995866 in, flow area pi D^2 / 4 - (pi d^2 / 4 + (s / 2 + 0.15)
    // 12 x 0.035) = 1.044448 in2, hydraulic diameter 4 A / (pi D + pi d + 2 x 12 x 0.15 - 12 x
    // 0.035) = 0.280601 in; the toluene's Re = 12 De W / (A 2.41909 mu) = 20,600 and, cooling
    // below Re 40,000 with Pr inside 0.7..160, each zone's annulus film h = 0.023 Re^0.8 Pr^0.4
    // k 12 / De.
    runProgram(kernDoublePipeJob());
    ASSERT_EQ(pipeFile().size(), 54956u) << log;
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    queuePipeScreen("@CAT1", 3, {});
    queuePipeScreen("ydtube", 1, {{7017, "1"}});
    queuePipeScreen("ydfint", 1, {{7001, "1"}, {6002, "0.035"}, {6003, "0.15"}, {6004, "12"}});
    queuePipeScreen("@CAT1", 0, {});
    const std::string walked = walkPipeMenu();
    EXPECT_EQ(walked, "@CAT1.my ydtube.my ydfint.my @CAT1.my ") << walked;
    EXPECT_TRUE(tav::test::shown("Save changes?"));
    rerun();
    const std::vector<unsigned char> f = pipeFile();
    ASSERT_EQ(f.size(), 54956u) << log;
    const double pi = 3.14159, D = 2.067, d = 1.66, s = pi * d / 12.0 - 0.035;
    EXPECT_NEAR(s, 0.3995866, 1e-7);
    const double A = pi * D * D / 4.0 - (pi * d * d / 4.0 + (s / 2.0 + 0.15) * 12.0 * 0.035);
    const double De = 4.0 * A / (pi * D + pi * d + 2.0 * 12.0 * 0.15 - 12.0 * 0.035);
    EXPECT_NEAR(A, 1.044448, 1e-6);
    EXPECT_NEAR(De, 0.280601, 1e-6);
    const double re = 12.0 * De * 6330.0 / (A * 2.41909 * 0.41);
    EXPECT_NEAR(pipeResult(f, rr::shellRe), re, 1e-4 * re) << log;
    const double pr = 2.42 * 0.41 * 0.44 / 0.085;
    const double h = 0.023 * std::pow(re, 0.8) * std::pow(pr, 0.4) * 0.085 * 12.0 / De;
    EXPECT_NEAR(re, 20600.0, 100.0);
    using namespace vqt;
    AllocateBlocks();
    module().unitID = 1;
    blocks().info.set<std::int16_t>(info::exType, 1);
    blocks().misc.set<std::int16_t>(HX_BUNDLE::doublePipe, 1);
    int exists = 0;
    LoadUnitData("DPHX", &exists);
    ASSERT_EQ(exists, 1);
    const Blocks& b = blocks();
    EXPECT_EQ(b.tube.i16(HX_TUBES::tubeCode), 1);
    EXPECT_NEAR(b.fin.f64(HX_FINTUBE::AIntFlow), A, 1e-12);
    EXPECT_NEAR(b.fin.f64(HX_FINTUBE::Dreq), De, 1e-12);
    EXPECT_NEAR(b.zones.f64(HX_ZONES::shellCoef), h, 1e-6 * h);
    EXPECT_GT(pipeResult(f, rr::U), 0.0);
    module() = HX_MODULE {};
    FreeBlocks();
}

TEST_F(DoublePipe, TwoPhaseSideHasNoModelAndNoExcessArea)
{
    // The tube side leaving half vaporised: the module's run of the unit reports no excess
    // area and a failed rating, and saves nothing (25770 is kept only for that call).
    runProgram(kernDoublePipeJob(0.0, 0.5));
    const std::vector<unsigned char> before = pipeFile();
    ASSERT_EQ(before.size(), 54956u) << log;
    HTXRSimData data {};
    data.excessArea = 12.5;
    data.calcStatus = 7;
    RunDPHXSimulation(1, &data);
    EXPECT_EQ(data.excessArea, 0.0);
    EXPECT_EQ(data.calcStatus, -1);
    EXPECT_EQ(pipeFile(), before);
}

} // namespace

namespace {

/// The unit's double-pipe data in the blocks of a module call, as the last run saved them.
struct PipeBlocks
{
    PipeBlocks()
    {
        vqt::AllocateBlocks();
        vqt::module().unitID = 1;
        vqt::blocks().info.set<std::int16_t>(vqt::info::exType, 1);
        vqt::blocks().misc.set<std::int16_t>(vqt::HX_BUNDLE::doublePipe, 1);
        vqt::LoadUnitData("DPHX", &exists);
        vqt::module().userPPDataID = 1;
    }
    ~PipeBlocks()
    {
        vqt::module() = vqt::HX_MODULE {};
        vqt::FreeBlocks();
    }
    int exists = 0;
};

TEST_F(DoublePipe, DesignAddsBranchesUntilTheDropsAndTheAreaAreMet)
{
    // Kern's double pipe as single 40 ft hairpins with 0.3 psi allowed in the pipe and 0.6 psi
    // in the annulus: one hairpin takes about 1 and 2.5 psi, so the design puts hairpins in
    // parallel until one branch keeps inside both allowances, then the units in series that
    // the area needs.
    const std::string j = kernDoublePipeJob() + "doublepipe 1 tube.length=40\n";
    runProgram(j);
    int parallel = 0, series = 0;
    double effective = 0.0, required = 0.0, U = 0.0;
    {
        PipeBlocks pb;
        ASSERT_EQ(pb.exists, 1) << log;
        vqt::Blocks& b = vqt::blocks();
        b.general.set(vqt::HX_GENERAL::tubeAllowedDP, 0.3);
        b.general.set(vqt::HX_GENERAL::shellAllowedDP, 0.6);
        tav::headlessHost().clear();
        EXPECT_EQ(vqt::DesignDoublePipe(vqt::RateDoublePipe), 0);
        EXPECT_TRUE(tav::test::shown("Design took")) << "25746";
        parallel = b.shell.i16(vqt::HX_SHELL::shellsInParallel);
        series = b.shell.i16(vqt::HX_SHELL::shellsInSeries);
        effective = b.results.f64(vqt::HX_RESULTS::effectiveArea);
        required = b.results.f64(vqt::HX_RESULTS::requiredArea);
        U = b.results.f64(vqt::HX_RESULTS::serviceU);
        EXPECT_EQ(b.tube.f64(vqt::HX_TUBES::tubeLength), 40.0) << "several units keep their length";
    }
    EXPECT_GT(parallel, 1);
    EXPECT_GE(series, 1);
    EXPECT_GE(effective, parallel * required) << "the area of all branches is met";

    // The design's last rating is the run's rating of that arrangement.
    auto rated = [&](int branches, int units) {
        return runProgram(j + "doublepipe 1 shell.parallel=" + std::to_string(branches) +
                          " shell.series=" + std::to_string(units) + "\n"),
               pipeFile();
    };
    const std::vector<unsigned char> last = rated(parallel, series);
    ASSERT_EQ(last.size(), 54956u) << log;
    EXPECT_NEAR(pipeResult(last, rr::effective), effective, 1e-9 * effective);
    EXPECT_NEAR(pipeResult(last, rr::required), required, 1e-6 * required);
    EXPECT_NEAR(pipeResult(last, rr::U), U, 1e-6 * U);
    // The units in series of all branches keep inside both allowances; a single hairpin does
    // not.
    EXPECT_LE(pipeResult(last, rr::tubeTotal), 0.3);
    EXPECT_LE(pipeResult(last, rr::shellTotal), 0.6);
    const std::vector<unsigned char> one = rated(1, 1);
    EXPECT_GT(pipeResult(one, rr::tubeTotal), 0.3);
    EXPECT_GT(pipeResult(one, rr::shellTotal), 0.6);
}

TEST_F(DoublePipe, MaximumFoulingOfTwoBranchesLeavesNoExcessArea)
{
    // Kern's double pipe as two branches in parallel, its maximum fouling found by a run of
    // mode 6: the fouling it gives back, rated again, leaves no excess area (each branch at
    // half of the flow, once).
    std::string j = kernDoublePipeJob() + "doublepipe 1 shell.parallel=2\n";
    j.replace(j.find("68=5"), 4, "68=6");
    runProgram(j);
    PipeBlocks pb;
    ASSERT_EQ(pb.exists, 1) << log;
    vqt::Blocks& b = vqt::blocks();
    const double rfo = b.general.f64(vqt::HX_GENERAL::shellFouling);
    const double rfi = b.general.f64(vqt::HX_GENERAL::tubeFouling);
    EXPECT_GT(rfo + rfi, 0.0) << log;
    ASSERT_EQ(vqt::RateDoublePipe(), 0);
    const double required = 2.0 * b.results.f64(vqt::HX_RESULTS::requiredArea);
    const double available = b.results.f64(vqt::HX_RESULTS::effectiveArea);
    EXPECT_NEAR((available - required) / required, 0.0, 2e-3);
}

TEST_F(DoublePipe, CatalogueSectionPickedOnItsScreenGivesThePipesAndFinsOfTheSection)
{
    // Kern's double pipe saved by a run, then opened from the unit's editor: its menu "@CAT1",
    // the inner pipe (3) with catalogue fins (tube code 2) and on the catalogue screen
    // "ydbrown" section "40" (series 4), outer wall class 1, inner wall class "E" (4), tube
    // material 3, fin material 1, fin count code 6 (30 fins), 20 ft hairpins, fin height code 2
    // (0.5 in); saved, then rated again by "VQ5 <job> /R". The section is a 3 in Sch 40 outer
    // pipe over a 1 1/2 in Sch 40 inner pipe: ASME B36.10 gives 3.500 in outside and 3.068 in
    // inside (wall 0.216 in), and 1.900 in outside with a 0.145 in wall. By hand (pi = 3.14159,
    // D = 3.068, d = 1.9, 30 fins 0.035 in thick and 0.5 in high): root spacing
    // s = pi d / 30 - 0.035, flow area pi D^2 / 4 - (pi d^2 / 4 + (s / 2 + 0.5) 30 x 0.035),
    // hydraulic diameter 4 A / (pi D + pi d + 2 x 30 x 0.5 - 30 x 0.035), outside area
    // (pi d + 2 x 30 x 0.5) x 40 / 12 ft2.
    runProgram(kernDoublePipeJob());
    ASSERT_EQ(pipeFile().size(), 54956u) << log;
    tav::setFormRunner(nullptr);
    auto walk = [&](const char* series, const char* innerClass, const char* height) {
        tav::headlessFormRunner().clear();
        queuePipeScreen("@CAT1", 3, {});
        queuePipeScreen("ydtube", 1, {{7017, "2"}});
        queuePipeScreen("ydbrown", 1,
                        {{7001, series},
                         {7002, "1"},
                         {7003, innerClass},
                         {7004, "2"},
                         {7005, "3"},
                         {7006, "1"},
                         {7007, "6"},
                         {7008, "20"},
                         {7009, height}});
        queuePipeScreen("@CAT1", 0, {});
        return walkPipeMenu();
    };
    EXPECT_EQ(walk("4", "4", "2"), "@CAT1.my ydtube.my ydbrown.my @CAT1.my ");
    EXPECT_FALSE(tav::test::shown("No standard"));
    rerun();
    const std::vector<unsigned char> f = pipeFile();
    ASSERT_EQ(f.size(), 54956u) << log;
    const double pi = 3.14159, D = 3.068, d = 1.9, s = pi * d / 30.0 - 0.035;
    const double A = pi * D * D / 4.0 - (pi * d * d / 4.0 + (s / 2.0 + 0.5) * 30.0 * 0.035);
    const double De = 4.0 * A / (pi * D + pi * d + 2.0 * 30.0 * 0.5 - 30.0 * 0.035);
    using namespace vqt;
    {
        PipeBlocks pb;
        ASSERT_EQ(pb.exists, 1);
        const Blocks& b = blocks();
        EXPECT_EQ(b.tube.i16(HX_TUBES::tubeCode), 2);
        EXPECT_NEAR(b.shell.f64(HX_SHELL::shellInsideDiameter), 3.068, 1e-12);
        EXPECT_NEAR(b.shell.f64(HX_SHELL::wall), 0.216, 1e-12);
        EXPECT_NEAR(b.tube.f64(HX_TUBES::tubeOutDiameter), 1.9, 1e-12);
        EXPECT_NEAR(b.tube.f64(HX_TUBES::tubeWallThickness), 0.145, 1e-12);
        EXPECT_NEAR(b.tube.f64(HX_TUBES::tubeInDiameter), 1.61, 1e-12);
        EXPECT_NEAR(b.tube.f64(HX_TUBES::tubeLength), 40.0, 1e-12);
        EXPECT_EQ(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes), 1);
        EXPECT_EQ(b.material.i16(HX_OPTIONS::tubeMat), 1);
        EXPECT_EQ(b.fin.i16(HX_FINTUBE::material), 24);
        EXPECT_EQ(b.fin.f64(HX_FINTUBE::nFins), 30.0);
        EXPECT_EQ(b.fin.f64(HX_FINTUBE::finHeight), 0.5);
        EXPECT_EQ(b.fin.f64(HX_FINTUBE::Lft), 0.035);
        EXPECT_EQ(b.nozzle.f64(HX_NOZZLE::tubeID), 1.5);
        EXPECT_EQ(b.nozzle.f64(HX_NOZZLE::tubeOD), 1.5);
        EXPECT_EQ(b.nozzle.f64(HX_NOZZLE::shellID), 2.0);
        EXPECT_EQ(b.nozzle.f64(HX_NOZZLE::shellOD), 2.0);
        EXPECT_NEAR(b.fin.f64(HX_FINTUBE::AIntFlow), A, 1e-12);
        EXPECT_NEAR(b.fin.f64(HX_FINTUBE::Dreq), De, 1e-12);
        EXPECT_NEAR(b.fin.f64(HX_FINTUBE::areaOut), (pi * d + 30.0) * 40.0 / 12.0, 1e-9);
        EXPECT_EQ(FinCatalogueDesignation(), "Brown Fintube  40-1E231-620");
    }
    // The run rates the section: the annulus Reynolds number on its hydraulic diameter.
    const double re = 12.0 * De * 6330.0 / (A * 2.41909 * 0.41);
    EXPECT_NEAR(pipeResult(f, rr::shellRe), re, 1e-4 * re) << log;

    // Series "15" has no standard heavy inner wall: 25725 and 0.133 in; seven inner tubes of
    // 0.75 in with 0.21 in fins (height code 0) in a 4.5 in pipe with the class-1 wall 0.237 in,
    // 2.5 in tube and 3 in shell nozzles. Rated again: the annulus Reynolds number of the seven
    // finned tubes' flow area and hydraulic diameter, by hand as above with N = 7.
    EXPECT_EQ(walk("0", "4", "0"), "@CAT1.my ydtube.my ydbrown.my @CAT1.my ");
    EXPECT_TRUE(tav::test::shown(
        "No standard tube thickness fund for the tube size, tube thickness=0.133 assumed"));
    rerun();
    const double D7 = 4.5 - 2 * 0.237, d7 = 0.75, s7 = pi * d7 / 30.0 - 0.035;
    const double A7 =
        pi * D7 * D7 / 4.0 - 7.0 * (pi * d7 * d7 / 4.0 + (s7 / 2.0 + 0.21) * 30.0 * 0.035);
    const double De7 = 4.0 * A7 / (pi * D7 + 7.0 * (pi * d7 + 2.0 * 30.0 * 0.21 - 30.0 * 0.035));
    const double re7 = 12.0 * De7 * 6330.0 / (A7 * 2.41909 * 0.41);
    EXPECT_NEAR(pipeResult(pipeFile(), rr::shellRe), re7, 1e-4 * re7) << log;
    PipeBlocks pb;
    ASSERT_EQ(pb.exists, 1);
    EXPECT_NEAR(blocks().tube.f64(HX_TUBES::tubeWallThickness), 0.133, 1e-12);
    EXPECT_NEAR(blocks().tube.f64(HX_TUBES::tubeOutDiameter), 0.75, 1e-12);
    EXPECT_NEAR(blocks().shell.f64(HX_SHELL::shellInsideDiameter), D7, 1e-12);
    EXPECT_EQ(blocks().tube.get<std::int32_t>(HX_TUBES::numberOfTubes), 7);
    EXPECT_EQ(blocks().fin.f64(HX_FINTUBE::finHeight), 0.21);
    EXPECT_EQ(blocks().nozzle.f64(HX_NOZZLE::tubeID), 2.5);
    EXPECT_EQ(blocks().nozzle.f64(HX_NOZZLE::shellOD), 3.0);
    EXPECT_NEAR(blocks().fin.f64(HX_FINTUBE::AIntFlow), A7, 1e-12);
    EXPECT_EQ(FinCatalogueDesignation(), "Brown Fintube  15-1E231-620");

    // A cancelled catalogue screen changes neither the codes nor the pipes and fins.
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    queuePipeScreen("ydbrown", 0, {{7001, "4"}, {7008, "20"}});
    const Blocks& b = blocks();
    const std::vector<unsigned char> finBefore(b.fin.data(), b.fin.data() + b.fin.size());
    const std::vector<unsigned char> tubeBefore(b.tube.data(), b.tube.data() + b.tube.size());
    const std::vector<unsigned char> shellBefore(b.shell.data(), b.shell.data() + b.shell.size());
    EXPECT_EQ(FinCatalogueScreen(), -1);
    EXPECT_EQ(tav::headlessFormRunner().shown().size(), 1u);
    EXPECT_EQ(std::vector<unsigned char>(b.fin.data(), b.fin.data() + b.fin.size()), finBefore);
    EXPECT_EQ(std::vector<unsigned char>(b.tube.data(), b.tube.data() + b.tube.size()), tubeBefore);
    EXPECT_EQ(std::vector<unsigned char>(b.shell.data(), b.shell.data() + b.shell.size()),
              shellBefore);
}

TEST(DoublePipeCatalogue, DesignationTextsOfTheCodes)
{
    // The nine codes at the end of the Finned Tube block and the designation they give; a code
    // without a text leaves its place blank.
    struct Case
    {
        std::int16_t codes[8];
        const char* text;
    } cases[] = {
        {{0, 1, 6, 2, 3, 4, 13, 20}, "Brown Fintube  15-10234-D20"},
        {{26, 9, 15, 9, 9, 9, 14, 40}, "Brown Fintube x86-99999-E40"},
        {{17, 0, 5, 0, 0, 0, 0, 0}, "Brown Fintube x51-0F000-00"},
        {{27, 10, 16, 10, 10, 10, 15, 8}, "Brown Fintube    -     - 8"},
    };
    vqt::AllocateBlocks();
    for (const Case& c : cases) {
        for (int k = 0; k < 8; ++k)
            vqt::blocks().fin.set<std::int16_t>(vqt::FinCatalogueCodesAt + 2 * std::size_t(k),
                                                c.codes[k]);
        EXPECT_EQ(vqt::FinCatalogueDesignation(), c.text);
    }
    EXPECT_EQ(vqt::FinSeriesText(4), "40");
    EXPECT_EQ(vqt::FinSeriesText(-1), "");

    vqt::FreeBlocks();
}

} // namespace
