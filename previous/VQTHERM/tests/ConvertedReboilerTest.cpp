// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The same reboilers rated by this module and by the current one: a kettle and a vertical
/// thermosyphon boiling water at atmospheric pressure with steam condensing at 50 psia, rated
/// here through the module's entry and saved in the case file, the job converted by the
/// importer's conversion command and run by "VQ5 <job> /R" with the unit's rigorous single
/// rating (the current module's maximum-fouling rating of the converted case). Both modules'
/// duty, vapour, exit vapour fraction and circulation are checked against the steam tables, the
/// current module's effective area against the bundle's, the loops' balances by hand; this module
/// rates the case again at the fouling factors the current one found and needs the area the
/// current one has within the methods' difference. The same for a horizontal condenser of
/// steam on the shell.
#include "previous/VQTHERM/CalculationStep.h"
#include "previous/VQTHERM/CaseFile.h"
#include "previous/VQTHERM/CaseStreams.h"
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/ModuleEntry.h"
#include "previous/VQTHERM/PhaseZoneFields.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/tests/ConvertedRun.h"
#include "previous/VQTHERM/tests/ExchangerJobFixture.h"
#include "testing/If97Region1.h"
#include "testing/If97Region2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The file's own names in a namespace of their own: the test files of the library are built
// together.
namespace {
namespace convertedreboiler {

using namespace vq4::hx;
using i16 = std::int16_t;
using i32 = std::int32_t;
namespace uf = vq4::hx::test::unitfile;
namespace sf = syphonfields;
namespace rf = resultfields;
using vq4::hx::test::fileNumber;
using vq4::hx::test::fileValue;

// 40 lbmol/h of steam at 50 psia, 4.3 F superheated (745 R), condensed and 0.7 F subcooled
// (740 R, the unit's hot outlet); 200 lbmol/h of water at 14.696 psia, 1.67 F below its boiling
// point (670 R), taking the duty. Feeds above and below saturation, so that both programs' feed
// flashes give the same phases.
const char* const ConvertedReboilerJob = "job JOB1\ncomponents 4 62\nmodel 3 3\n"
                                         "stream 1 T 745 P 50 flows 0 40\n"
                                         "stream 2 T 670 P 14.696 flows 0 200\n"
                                         "unit 1 HTXR in 1 2 out 3 4 set 4=740 68=2\n";

// By hand from the steam tables: the steam's 40 x 18.015 = 720.6 lb/h give up its latent heat
// at 281.0 F, 923.9 Btu/lb, its superheat at a vapour cp of 0.53 and its subcooling at a liquid
// cp of 1.01: 923.9 + 0.53 x 4.3 + 1.01 x 0.7 = 926.9 Btu/lb, 667,930 Btu/h. The water's
// 200 x 18.015 = 3603 lb/h take 3603 x 1.007 x 1.67 = 6,059 Btu/h to reach 212 F and boil
// (667,930 - 6,059) / 970.1 = 682.3 lb/h with the rest; leaving the kettle together, at a vapour
// fraction of 682.3 / 3603 = 0.1894. Within 1 % (the duty) and 1.5 % (the vapour, the fraction):
// the engine's enthalpies against the tables.
constexpr double SteamMass = 40.0 * 18.015, WaterMass = 200.0 * 18.015;
constexpr double HandDuty = SteamMass * (923.9 + 0.53 * 4.3 + 1.01 * 0.7);
constexpr double HandVapour = (HandDuty - WaterMass * 1.007 * 1.67) / 970.1;

/// The duty [Btu/h] of `lbmol` of steam at tIn [R] and psia taken to liquid at tOut by
/// IAPWS-IF97 (regions 2 and 1 by the tests' own equations; 18.016 lb/lbmol), which the current
/// program's water follows. This module's Keenan and Keyes steam and pressure-blind liquid
/// give 0.05 to 0.1 % less.
double if97CondensingDuty(double lbmol, double tIn, double tOut, double psia)
{
    const double p = psia * 0.00689476;
    return lbmol * 18.016 / 2.326 *
           (tav::test::if97r2::at(tIn / 1.8, p).h - tav::test::if97r1::at(tOut / 1.8, p).h);
}

// The bundle, set here rather than left to the defaults: 48 tubes of 3/4 in (16 BWG, 0.62 in
// bore) 8 ft long on a 15/16 in pitch in a 10 in shell. Its gross outside area is
// 48 x pi x 0.75 / 12 x 8 = 75.40 ft2.
constexpr int Tubes = 48;
constexpr double TubeLength = 8.0, ShellDiameter = 10.0, Od = 0.75, Bore = 0.62;
constexpr double GrossArea = Tubes * 3.14159265 * Od / 12.0 * TubeLength;

void setBundle(int passes)
{
    WorkRecords& r = records();
    Record& t = r.TubeGeo;
    t.set<i16>(tubes::TUB_NUMBER, i16(Tubes));
    t.set<i16>(tubes::TUB_PASSES, i16(passes));
    t.set<double>(tubes::TUB_OUT_DIAM, Od);
    t.set<double>(tubes::TUB_THICKNESS, (Od - Bore) / 2.0);
    t.set<double>(tubes::TUB_IN_DIAM, Bore);
    t.set<double>(tubes::TUB_LENGTH, TubeLength);
    t.set<double>(tubes::TUB_PITCH, 0.9375);
    r.ShellGeo.set<double>(shell::SHL_IN_DIAM, ShellDiameter);
}

/// The fields of the current unit file that the tests read.
struct Current
{
    std::vector<unsigned char> f;
    double result(std::size_t at) const { return fileValue(f, uf::Results + at); }
    double general(std::size_t at) const { return fileValue(f, uf::General + at); }
    double syphon(std::size_t at) const { return fileValue(f, uf::Thermosyphon + at); }
};

/// Each boiling zone's wall is the boiling surface, the fluid's side of the fouling: its
/// temperature lies the zone's flux over the boiling coefficient above the boiling fluid. With the
/// fouling counted in, a fouled bundle would boil at a superheat some q R_f higher (26 F at the
/// kettle's 9000 Btu/(h ft2) and 0.0029) and at a coefficient some three times too high.
void expectBoilingAtTheSurface(bool tubesBoil)
{
    const WorkRecords& r = records();
    const int n = r.HeatCurveSpec.i16(curvesettings::NCUT_PTS);
    int boiling = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const std::size_t at = zones::zone(i);
        const Record& z = r.ZoneRecord;
        if (z.get<i32>(at + zonefields::boilingRegime) != 2)
            continue;
        SCOPED_TRACE(i);
        ++boiling;
        const double q = z.f64(at + zonefields::htFlux);
        const double superheat =
            q / z.f64(at + (tubesBoil ? zonefields::uTube : zonefields::uShell));
        const double wall = z.f64(at + (tubesBoil ? zonefields::tWallTemp : zonefields::sWallTemp));
        const double fluid = z.f64(at + (tubesBoil ? zones::avgTubeT : zones::avgShellT));
        ASSERT_GT(superheat, 0.0);
        EXPECT_NEAR(wall - fluid, superheat, 0.01 * superheat);
    }
    EXPECT_GT(boiling, 0);
}

class ConvertedReboiler : public vq4::hx::test::ExchangerJobFixture
{
protected:
    ConvertedReboiler()
    {
        for (const char* name : {"gmatdata.sf", "gmatCode.sf"})
            EXPECT_TRUE(tav::copyFile(std::string(TAV_PROGRAM_DIR "/") + name,
                                      m_system + "/" + name, false))
                << name;
    }
    ~ConvertedReboiler() override
    {
        FreeWorkRecords();
        setStreamPicker({});
        setCatalogueMenu({});
        for (const char* d : {"EditHeatCurveParams", "EditGeneralOptions"})
            setModuleDialog(d, {});
    }

    /// The job with its feeds flashed (the steam stream 1, the water stream 2), and the outlets:
    /// the steam at `steamOut`, the water at the enthalpy that takes the steam's duty.
    void prepare(const char* job = ConvertedReboilerJob, double steamOut = 740.0)
    {
        writeJob(job);
        start();
        const vq4::STREAM_REC in = stream(1), waterIn = stream(2);
        ASSERT_FLOAT_EQ(in.vapor_fraction, 1.0f);
        ASSERT_FLOAT_EQ(waterIn.vapor_fraction, 0.0f);
        const std::vector<float> steam(in.comp_flow, in.comp_flow + 200),
            water(waterIn.comp_flow, waterIn.comp_flow + 200);
        const State out = tp(steam, steamOut, in.pressure);
        ASSERT_FLOAT_EQ(out.vf, 0.0f);
        m_duty = double(in.enthalpy) - double(out.h);
        setStream(3, steam, out, in.pressure);
        setStream(4, water, hp(water, double(waterIn.enthalpy) + m_duty, waterIn.pressure),
                  waterIn.pressure);
    }

    /// Runs the module with the water in the tubes (2) or on the shell (1); the options dialog
    /// makes the case the reboiler `m_setup` sets, with the fouling factors when given. The saved
    /// case is loaded and calculated again for the loop's results the case file does not keep.
    void run(int tubeStream, double tubeFouling = 0.0, double shellFouling = 0.0)
    {
        setStreamPicker([tubeStream] { return tubeStream; });
        setModuleDialog("EditHeatCurveParams", [] { return 1; });
        setModuleDialog("EditGeneralOptions", [this, tubeFouling, shellFouling] {
            m_setup();
            if (tubeFouling > 0.0) {
                records().General.set(general::TUB_FOULING_RES, tubeFouling);
                records().General.set(general::SHL_FOULING_RES, shellFouling);
            }
            return 1;
        });
        FreeWorkRecords();
        // The options (3), "Calculation" (5) and leaving.
        runModuleAndLoadCase({3, 5, 0});
        host().clear();
        EXPECT_EQ(CalculateExchanger(), 0);
    }

    /// The converted job rated by the current program: its unit file after the run.
    Current rateByCurrent()
    {
        std::string log;
        Current c {vq4::hx::test::convertAndRunCurrent(m_home, m_work, "JOB1", log)};
        EXPECT_EQ(log.find("failed"), std::string::npos) << log;
        return c;
    }

    /// A stream of the converted job after the current program's run.
    SBUFFER currentStream(short id)
    {
        const auto streams = vq4::test::streamFile(m_home.path() + "/target/JOB1/JOB1.STR");
        const auto it = streams.find(id);
        EXPECT_NE(it, streams.end()) << id;
        return it == streams.end() ? SBUFFER {} : it->second;
    }

    /// What both modules must agree on and what the current rating must be: the same duty and
    /// vapour, the steam tables' both; the maximum-fouling rating's service coefficient
    /// Q / (A MTD) and its required area the effective one, the bundle's area less the tube
    /// sheets (within 3 % of the gross area) and this module's effective area.
    void expectSameService(const Current& c)
    {
        using namespace vqt::HX_RESULTS;
        const Record& res = records().HtxResults;
        EXPECT_NEAR(m_duty, HandDuty, 0.01 * HandDuty);
        EXPECT_NEAR(res.f64(results::Qtotal), m_duty, 1e-4 * m_duty);
        const double if97 = if97CondensingDuty(40.0, 745.0, 740.0, 50.0);
        EXPECT_NEAR(c.result(Qtotal), if97, 1e-4 * if97);
        EXPECT_NEAR(m_duty, if97, 1.5e-3 * if97);
        EXPECT_NEAR(res.f64(rf::rebVapFlow), HandVapour, 0.015 * HandVapour);
        EXPECT_NEAR(c.result(outletVaporRate), HandVapour, 0.015 * HandVapour);
        const double Aeff = c.result(areaActual);
        EXPECT_NEAR(c.result(Utotal) * Aeff * c.result(LMTDtotal), c.result(Qtotal),
                    1e-6 * c.result(Qtotal));
        EXPECT_NEAR(c.result(areaRequired), Aeff, 0.005 * Aeff);
        EXPECT_LE(Aeff, GrossArea);
        EXPECT_GT(Aeff, 0.97 * GrossArea);
        EXPECT_NEAR(Aeff, res.f64(results::areaActual), 0.01 * Aeff);
        EXPECT_GT(c.general(vqt::HX_GENERAL::tubeFouling), 0.001);
        EXPECT_GT(c.general(vqt::HX_GENERAL::shellFouling), 0.001);
        // The water leaves the current run at the tables' vapour fraction (molar and by mass
        // the same for one component).
        EXPECT_NEAR(currentStream(4).vapor_fraction, HandVapour / WaterMass,
                    0.015 * HandVapour / WaterMass);
    }

    /// This module's rating again at the current module's fouling factors.
    void rateAgainAtCurrentFouling(const Current& c, int tubeStream)
    {
        run(tubeStream, c.general(vqt::HX_GENERAL::tubeFouling),
            c.general(vqt::HX_GENERAL::shellFouling));
        ASSERT_DOUBLE_EQ(records().General.f64(general::SHL_FOULING_RES),
                         c.general(vqt::HX_GENERAL::shellFouling));
    }

    double m_duty = 0;
    std::function<void()> m_setup;
};

TEST_F(ConvertedReboiler, KettleRatedByBothModules)
{
    prepare();
    // Pool boiling on the shell in a kettle of 16 in over the 10 in bundle, its pipes given.
    m_setup = [] {
        WorkRecords& r = records();
        r.General.set<i16>(general::SHL_PROCESS_TYPE, 4);
        setBundle(2);
        Record& k = r.KettleReboiler;
        k.set<double>(kettleInfo::diamBundle, ShellDiameter);
        k.set<double>(kettleInfo::bundleLength, TubeLength);
        k.set<double>(kettleInfo::kettleDiam, 16.0);
        k.set<double>(kettleInfo::weirHeight, ShellDiameter);
        k.set<double>(kettleInfo::inletPipeLength, 10.0);
        k.set<double>(kettleInfo::inletPipeDiam, 4.0);
        k.set<double>(kettleInfo::inletPipeThick, 0.25);
        k.set<double>(kettleInfo::outletPipeLength, 10.0);
        k.set<double>(kettleInfo::outletPipeDiam, 8.0);
        k.set<double>(kettleInfo::outletPipeThick, 0.25);
        k.set<double>(kettleInfo::safetyFactor, 1.0);
    };
    run(1);
    ASSERT_EQ(records().htxrInfo.i16(info::REBOILER_TYPE), 1);
    ASSERT_EQ(records().TubeGeo.i16(tubes::TUB_NUMBER), Tubes) << "the bundle as set";
    // The kettle's circulation is its feed; the water leaves at the tables' vapour fraction.
    const Record& res = records().HtxResults;
    EXPECT_NEAR(res.f64(rf::rebTotalFlow), WaterMass, 1e-3 * WaterMass);
    EXPECT_NEAR(res.f64(rf::rebVapFlow) / res.f64(rf::rebTotalFlow), HandVapour / WaterMass,
                0.015 * HandVapour / WaterMass);

    const Current c = rateByCurrent();
    ASSERT_FALSE(c.f.empty());
    using namespace vqt::HX_RESULTS;
    // The converted case is the same kettle: its type, its bundle and its enlarged shell (which
    // this module keeps in the kettle's block and the current one in the clearances).
    EXPECT_EQ(fileNumber<i16>(c.f, uf::Info + vqt::info::reboilerType), 1);
    EXPECT_EQ(fileNumber<i32>(c.f, uf::Tube + vqt::HX_TUBES::numberOfTubes), Tubes);
    EXPECT_EQ(fileValue(c.f, uf::Clearance + vqt::HX_CLEARANCE::channelID), 16.0);
    EXPECT_EQ(fileValue(c.f, uf::Tube + vqt::HX_TUBES::bundleDiameter), ShellDiameter);
    expectSameService(c);
    EXPECT_NEAR(c.result(circulationFlow), WaterMass, 1e-3 * WaterMass);
    EXPECT_NEAR(c.result(outletVaporRate) / c.result(circulationFlow), HandVapour / WaterMass,
                0.015 * HandVapour / WaterMass);

    // At the same fouling this module needs the current module's area within 8 %. The methods
    // differ in the steam's film: this module takes the condensing coefficient at the zone's
    // starting wall temperature, halfway between the fluids (about 1700 Btu/(h ft2 F), Nusselt's
    // film over some 35 F), the current one at the tube's inside wall (some 3500); the large
    // fouling factors of the maximum-fouling rating keep the area within a few percent of each
    // other all the same. Both boil the pool by Chen and Forster-Zuber at the boiling surface
    // (outside the fouling), within 15 %.
    rateAgainAtCurrentFouling(c, 1);
    expectBoilingAtTheSurface(false);
    // The run made the records anew: the results are read from the new ones.
    const Record& again = records().HtxResults;
    EXPECT_NEAR(again.f64(results::areaRequired), c.result(areaRequired),
                0.08 * c.result(areaRequired));
    EXPECT_NEAR(again.f64(results::aShellTotal), c.result(shellFilmCoef),
                0.15 * c.result(shellFilmCoef));
    EXPECT_NEAR(again.f64(rf::rebVapFlow), c.result(outletVaporRate), 0.01 * HandVapour);
}

TEST_F(ConvertedReboiler, VerticalThermosyphonRatedByBothModules)
{
    prepare();
    // Boiling in the vertical tubes, the circulation solved from 8 ft of liquid over the lower
    // tube sheet through 20 ft of 4 in pipe (3.526 in bore) with two elbows in, 15 ft of 6 in
    // pipe (5.44 in bore) rising 2 ft with one elbow out; the tube nozzles the pipes' bores, as
    // this module takes them.
    m_setup = [] {
        WorkRecords& r = records();
        r.General.set<i16>(general::TUB_PROCESS_TYPE, 6);
        setBundle(1);
        Record& t = r.ThermosyphonReboiler;
        t.set<i32>(sf::TS_VERTICAL, 1);
        t.set<i32>(sf::circulationCalc, 1);
        t.set<i32>(sf::TS_N_IN_NOZZLES, 1);
        t.set<i32>(sf::TS_N_OUT_NOZZLES, 1);
        t.set<i32>(sf::TS_N_IN_ELBOWS, 2);
        t.set<i32>(sf::TS_N_OUT_ELBOWS, 1);
        t.set<double>(sf::TS_IN_SHEAD, 8.0);
        t.set<double>(sf::TS_IN_PIP_LENGTH, 20.0);
        t.set<double>(sf::TS_IN_PIP_DIAM, 4.0);
        t.set<double>(sf::TS_IN_PIP_THK, 0.237);
        t.set<double>(sf::TS_OUT_PIP_LENGTH, 15.0);
        t.set<double>(sf::TS_OUT_PIP_DIAM, 6.0);
        t.set<double>(sf::TS_OUT_PIP_THK, 0.28);
        t.set<double>(sf::TS_OUT_SHEAD, 2.0);
        t.set<double>(sf::TS_SAFTY_FACTOR, 1.2);
        r.Nozzle.set<double>(nozzle::tubeID, 4.0 - 2 * 0.237);
        r.Nozzle.set<double>(nozzle::tubeOD, 6.0 - 2 * 0.28);
    };
    run(2);
    ASSERT_EQ(records().htxrInfo.i16(info::REBOILER_TYPE), 3);

    const Current c = rateByCurrent();
    ASSERT_FALSE(c.f.empty());
    using namespace vqt::HX_RESULTS;
    namespace th = vqt::HX_THERMOSYPHON;
    // The converted case is the same thermosyphon: its type, its loop's counts (which this
    // module keeps at the head of its block), its heads, pipes and safety factor.
    EXPECT_EQ(fileNumber<i16>(c.f, uf::Info + vqt::info::reboilerType), 3);
    EXPECT_EQ(fileNumber<i32>(c.f, uf::Thermosyphon + th::orientation), 1);
    EXPECT_EQ(fileNumber<i32>(c.f, uf::Thermosyphon + th::inletNozzleCount), 1);
    EXPECT_EQ(fileNumber<i32>(c.f, uf::Thermosyphon + th::outletNozzleCount), 1);
    EXPECT_EQ(fileNumber<i32>(c.f, uf::Thermosyphon + th::inletElbowCount), 2);
    EXPECT_EQ(fileNumber<i32>(c.f, uf::Thermosyphon + th::outletElbowCount), 1);
    EXPECT_EQ(c.syphon(th::inletStaticHead), 8.0);
    EXPECT_EQ(c.syphon(th::inletPipeDiameter), 4.0);
    EXPECT_EQ(c.syphon(th::outletElevation), 2.0);
    EXPECT_EQ(c.syphon(th::safetyFactor), 1.2);
    expectSameService(c);

    // The current loop closes on the static head: rho_L 8 ft = 144 dP_loop, with the inlet
    // liquid's density of the steam tables (59.8 lb/ft3 at 212 F, within 1 %); the head it
    // reports is that drop over the liquid's weight, the safety factor not applied.
    const double rhoTables = 59.8;
    EXPECT_NEAR(144.0 * c.syphon(th::loopDP) / 8.0, rhoTables, 0.01 * rhoTables);
    EXPECT_NEAR(c.syphon(th::minimumStaticHead), 8.0, 0.01 * 8.0);
    // Its circulation carries the tables' vapour at its exit fraction, many times over.
    const double circulation = c.result(circulationFlow);
    const double x = c.syphon(th::outletMassVaporFraction);
    EXPECT_NEAR(circulation * x, HandVapour, 0.02 * HandVapour);
    EXPECT_GT(circulation, 20.0 * HandVapour);
    // Its inlet line by hand: the circulation, all liquid, at rho 59.8 and 0.28 cP through 20 ft
    // of the 3.526 in bore, with the Fanning factor 0.046 Re^-0.2 of a smooth pipe:
    // dP = 4 f (L / D) rho u^2 / (2 g_c 144), within 10 %.
    const auto inletLineByHand = [rhoTables](double flow) {
        const double D = 3.526 / 12.0, A = 3.14159265 / 4.0 * D * D;
        const double u = flow / 3600.0 / (rhoTables * A);
        const double re = rhoTables * u * D / (0.28 * 6.7197e-4);
        const double f = 0.046 * std::pow(re, -0.2);
        return 4.0 * f * (20.0 / D) * rhoTables * u * u / (2.0 * 32.174 * 144.0);
    };
    EXPECT_NEAR(c.syphon(th::inletLine), inletLineByHand(circulation),
                0.1 * inletLineByHand(circulation));

    // This module at the same fouling. Its loop closes: its terms add up to the overall drop,
    // which uses up the static head, and the head required is that times the safety factor.
    rateAgainAtCurrentFouling(c, 2);
    expectBoilingAtTheSurface(true);
    const WorkRecords& r = records();
    const Record& t = r.ThermosyphonReboiler;
    const Record& res = r.HtxResults;
    const double loop = res.f64(results::nozzleTubedP) + res.f64(results::nozzleTubedPout) +
                        t.f64(sf::TS_OUT_ELBOW_DPF) + res.f64(rf::dPTubeZones) +
                        t.f64(sf::TS_IN_ELBOW_DPF) + t.f64(sf::TS_IN_PIP_DPF) +
                        r.KettleWork.f64(reboilerfields::exitDP) +
                        r.KettleWork.f64(reboilerfields::entryDP) + t.f64(sf::TS_OUT_PIP_DPF_DPE);
    EXPECT_NEAR(t.f64(sf::TS_OVERALL_DP), loop, 1e-12);
    EXPECT_NEAR(144.0 * t.f64(sf::TS_OVERALL_DP) / 8.0, rhoTables, 0.01 * rhoTables);
    EXPECT_NEAR(t.f64(sf::TS_MIN_SHEAD), 8.0 * 1.2, 0.01 * 8.0 * 1.2);
    EXPECT_NEAR(res.f64(rf::rebTotalFlow) * t.f64(sf::outVaporFrac), HandVapour, 0.02 * HandVapour);
    // Its inlet line by hand as well, at its own circulation.
    EXPECT_NEAR(t.f64(sf::TS_IN_PIP_DPF), inletLineByHand(res.f64(rf::rebTotalFlow)),
                0.1 * inletLineByHand(res.f64(rf::rebTotalFlow)));
    // Both modules: the area within 3 %; the circulation and the exit fraction within 10 %.
    EXPECT_NEAR(res.f64(results::areaRequired), c.result(areaRequired),
                0.03 * c.result(areaRequired));
    EXPECT_NEAR(res.f64(rf::rebTotalFlow), circulation, 0.1 * circulation);
    EXPECT_NEAR(t.f64(sf::outVaporFrac), x, 0.1 * x);
}

// A horizontal condenser: 50 lbmol/h of steam at 14.696 psia, 3.4 F superheated (675 R),
// condensed on the shell and 1.6 F subcooled (670 R, the unit's hot outlet) by 3000 lbmol/h of
// cooling water at 520 R and 50 psia in the tubes.
const char* const ConvertedCondenserJob = "job JOB1\ncomponents 4 62\nmodel 3 3\n"
                                          "stream 1 T 675 P 14.696 flows 0 50\n"
                                          "stream 2 T 520 P 50 flows 0 3000\n"
                                          "unit 1 HTXR in 1 2 out 3 4 set 4=670 68=2\n";

TEST_F(ConvertedReboiler, HorizontalCondenserRatedByBothModules)
{
    // By hand from the steam tables: 50 x 18.015 = 900.75 lb/h of steam give up the latent heat
    // at 212 F, 970.1 Btu/lb, with 0.48 x 3.4 of superheat and 1.0 x 1.6 of subcooling: 973.3
    // Btu/lb, 876,700 Btu/h, within 1 %. The cooling water's 3000 x 18.015 = 54,045 lb/h warm by
    // 876,700 / 54,045 = 16.2 F, to 536.2 R.
    const double duty = 50.0 * 18.015 * (970.1 + 0.48 * 3.4 + 1.0 * 1.6);
    prepare(ConvertedCondenserJob, 670.0);
    // The steam enters through an 8 in nozzle, one the 10 in shell can carry (the previous
    // module's default for a condensing side, 12 in, is wider than the shell: no exchanger).
    constexpr double SteamNozzle = 8.0;
    m_setup = [] {
        setBundle(2);
        records().Nozzle.set<double>(nozzle::shellID, SteamNozzle);
    };
    run(2);
    const Record& res = records().HtxResults;
    ASSERT_EQ(records().htxrInfo.i16(info::REBOILER_TYPE), 0);
    ASSERT_EQ(state().shellPType, CONDENSING);
    EXPECT_NEAR(m_duty, duty, 0.01 * duty);
    EXPECT_NEAR(res.f64(results::Qtotal), m_duty, 1e-4 * m_duty);

    const Current c = rateByCurrent();
    ASSERT_FALSE(c.f.empty());
    using namespace vqt::HX_RESULTS;
    EXPECT_EQ(fileNumber<i16>(c.f, uf::Info + vqt::info::reboilerType), 0);
    EXPECT_EQ(fileNumber<i16>(c.f, uf::Info + vqt::info::reboilerType), 0);
    for (std::size_t at : {216ul, 232ul, 312ul, 320ul, 128ul, 152ul, 168ul, 496ul, 504ul, 512ul,
                           520ul, 560ul, 568ul})
        std::fprintf(stderr, "DBG %zu %.6g\n", at, c.result(at));
    for (std::size_t at : {vqt::HX_NOZZLE::shellID, vqt::HX_NOZZLE::shellOD})
        std::fprintf(stderr, "DBGN %zu %.6g\n", at, fileValue(c.f, uf::Nozzle + at));
    const double if97 = if97CondensingDuty(50.0, 675.0, 670.0, 14.696);
    EXPECT_NEAR(c.result(Qtotal), if97, 1e-4 * if97);
    EXPECT_NEAR(m_duty, if97, 1.5e-3 * if97);
    // The current run's outlets: the steam all condensed at the unit's 670 R, the water at the
    // hand temperature.
    const SBUFFER condensate = currentStream(3), water = currentStream(4);
    EXPECT_NEAR(condensate.temperature, 670.0, 0.01);
    EXPECT_EQ(condensate.vapor_fraction, 0.0f);
    EXPECT_NEAR(water.temperature, 520.0 + duty / (3000.0 * 18.015), 0.3);
    EXPECT_EQ(water.vapor_fraction, 0.0f);
    // The maximum-fouling rating: Q = U A MTD on the effective area, this module's within 1.5 %
    // (the two take off the tube sheets' thickness each by its own estimate, some 1 to 2 in of
    // the 8 ft here).
    const double Aeff = c.result(areaActual);
    EXPECT_NEAR(c.result(Utotal) * Aeff * c.result(LMTDtotal), c.result(Qtotal),
                1e-6 * c.result(Qtotal));
    EXPECT_NEAR(c.result(areaRequired), Aeff, 0.005 * Aeff);
    EXPECT_LE(Aeff, GrossArea);
    EXPECT_GT(Aeff, 0.97 * GrossArea);
    EXPECT_NEAR(Aeff, res.f64(results::areaActual), 0.015 * Aeff);
    // The cooling water's film is the same routine's on both sides, within 2 %.
    EXPECT_NEAR(res.f64(results::aTubeTotal), c.result(tubeFilmCoef),
                0.02 * c.result(tubeFilmCoef));

    // The current shell side's pressure changes, by hand. The vapour enters at the top through
    // the 8 in nozzle and the condensate leaves at the bottom through the 6 in one: the flow is
    // downward, so the static term is a regain, the vapour's head over the inlet nozzle and the
    // 10 in shell and the condensate standing in the outlet nozzle, (8 + 10)/12 rho_v/144 +
    // 6/12 rho_L/144 psi, with the steam tables' condensate at 210 F, 59.86 lb/ft3, and the
    // vapour at 675 R and 14.696 psia, 0.0371 lb/ft3 (Z = 0.986). Some 0.208 psi, twenty times
    // the bundle's and nozzles' friction at this low steam velocity: the overall change is a
    // rise (negative drop), while the total of the losses stays positive.
    const double rhoL = 59.86, rhoV = 0.0371;
    const double regain = (SteamNozzle + 10.0) / 12.0 * rhoV / 144.0 + 6.0 / 12.0 * rhoL / 144.0;
    EXPECT_EQ(c.result(shellInNozzleDiameter), SteamNozzle);
    EXPECT_EQ(c.result(shellOutNozzleDiameter), 6.0);
    EXPECT_NEAR(c.result(shellStaticDP), -regain, 0.003 * regain);
    // The momentum term: G = W / (pi D^2 / 100) at each nozzle, (G_out^2 / rho_L - G_in^2 /
    // rho_v) / 32.174 / 1.87e9, the vapour's deceleration a small regain.
    const double gIn = 900.75 / (3.14159 * SteamNozzle * SteamNozzle / 100.0),
                 gOut = 900.75 / (3.14159 * 36.0 / 100.0);
    const double accel = (gOut * gOut / rhoL - gIn * gIn / rhoV) / 32.174 / 1.87e9;
    EXPECT_NEAR(c.result(shellAccelDP), accel, 0.03 * std::fabs(accel));
    const double losses =
        c.result(shellFricDP) + c.result(shellInNozzleDP) + c.result(shellOutNozzleDP);
    EXPECT_GT(c.result(shellFricDP), 0.0);
    EXPECT_GT(c.result(shellInNozzleDP), 0.0);
    EXPECT_GT(c.result(shellOutNozzleDP), 0.0);
    EXPECT_NEAR(c.result(shellTotalDP), losses, 1e-12);
    EXPECT_NEAR(c.result(shellOverallDP), losses + c.result(shellAccelDP) + c.result(shellStaticDP),
                1e-12);
    EXPECT_LT(c.result(shellOverallDP), 0.0);

    // At the same fouling this module needs the current module's area within 8 %. The methods
    // differ in the condensing film: this module's is Nusselt's on horizontal tubes with Kern's
    // correction for the rows crossed, gravity alone (checked in the condenser's own test); the
    // current one adds the vapour's shear to gravity, its shell coefficient about twice this
    // module's; the fouling keeps the areas within a few percent of each other.
    rateAgainAtCurrentFouling(c, 2);
    // The run made the records anew: the results are read from the new ones.
    const Record& again = records().HtxResults;
    EXPECT_NEAR(again.f64(results::areaRequired), c.result(areaRequired),
                0.08 * c.result(areaRequired));
    EXPECT_NEAR(again.f64(results::Qtotal), m_duty, 1e-4 * m_duty);
}

} // namespace convertedreboiler
} // namespace
