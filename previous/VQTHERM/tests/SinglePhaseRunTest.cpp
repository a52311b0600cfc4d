// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The single-phase rating run through the module's entry on a previous job, as a user runs
/// it: warm water cooled by cold water in the job's only exchanger, the new case's dialogs
/// confirmed, "Calculation" chosen from the driver's menu, the case saved. The rated case is
/// checked by the identities the rating must keep (the duty is U A F LMTD, one flux passes all
/// resistances) and the tube-side coefficient against Dittus and Boelter's correlation worked
/// out from the heat curve's properties; each shell-side method in turn.
#include "platform/Files.h"
#include "previous/VQTHERM/CaseFile.h"
#include "previous/VQTHERM/CaseStreams.h"
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/ModuleEntry.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/tests/ExchangerJobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

const char* const WaterCoolerJob = "job JOB1\ncomponents 4 62\nmodel 3 3\n"
                                   "stream 1 T 640 P 60 flows 0 1500\n"
                                   "stream 2 T 520 P 50 flows 0 24000\n"
                                   "unit 1 HTXR in 1 2 out 3 4\n";

class SinglePhaseRun : public vq4::hx::test::ExchangerJobFixture
{
protected:
    SinglePhaseRun()
    {
        // The material data the installation ships beside the program (the tube wall).
        for (const char* name : {"gmatdata.sf", "gmatCode.sf"})
            EXPECT_TRUE(tav::copyFile(std::string(TAV_PROGRAM_DIR "/") + name,
                                      m_system + "/" + name, false))
                << name;
    }
    ~SinglePhaseRun() override
    {
        FreeWorkRecords();
        setStreamPicker({});
        setCatalogueMenu({});
        for (const char* d : {"EditHeatCurveParams", "EditGeneralOptions"})
            setModuleDialog(d, {});
    }

    /// Writes the job's streams: 1500 lbmol/h of water from 640 R to 600 R in the shell, the
    /// cold water of 3000 lbmol/h from 520 R taking the duty in the tubes.
    void prepareStreams()
    {
        writeJob(WaterCoolerJob);
        start();
        std::vector<float> hot(200, 0.0f), cold(200, 0.0f);
        hot[1] = 1500.0f;
        cold[1] = 24000.0f;
        const State in = tp(hot, 640.0, 60.0), out = tp(hot, 600.0, 60.0);
        const State coldIn = tp(cold, 520.0, 50.0);
        const State coldOut = hp(cold, double(coldIn.h) + double(in.h) - double(out.h), 50.0);
        setStream(1, hot, in, 60.0);
        setStream(3, hot, out, 60.0);
        setStream(2, cold, coldIn, 50.0);
        setStream(4, cold, coldOut, 50.0);
        m_duty = double(in.h) - double(out.h);
    }

    /// Runs the module: the cold water in the tubes; from the driver's menu the options (3),
    /// whose dialog sets the shell-side method, "Calculation" (5) and "leave"; the answers Yes.
    void runWithMethod(int method)
    {
        setStreamPicker([] { return 2; });
        setModuleDialog("EditHeatCurveParams", [] { return 1; });
        setModuleDialog("EditGeneralOptions", [method] {
            records().General.set<i16>(general::SHL_METHOD, i16(method));
            return 1;
        });
        std::vector<int> answers = {3, 5, 0};
        setCatalogueMenu([answers](const char*, const char*, const char*) mutable {
            const int a = answers.empty() ? 0 : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            return a;
        });
        host().clear();
        host().setFallbackAnswer(tav::IdYes);
        DoVQTherm();
        AllocateWorkRecords();
        state().selectedUnit = 1;
        int found = 0;
        ASSERT_EQ(LoadExchangerCase("HX1", found), 0);
    }

    double m_duty = 0;
};

TEST_F(SinglePhaseRun, WaterCooledByWaterOnEachShellSideMethod)
{
    prepareStreams();
    for (int method : {2, 1, 0}) {
        SCOPED_TRACE(method);
        runWithMethod(method);
        EXPECT_FALSE(shown("failed"));
        EXPECT_FALSE(shown("Error occurs"));
        EXPECT_FALSE(shown("not available"));
        const WorkRecords& r = records();
        ASSERT_EQ(r.General.i16(general::SHL_METHOD), method);
        EXPECT_EQ(state().tubePType, LIQHEATING);
        EXPECT_EQ(state().shellPType, LIQCOOLING);
        const Record& res = r.HtxResults;
        const double U = res.f64(results::Utotal), ht = res.f64(results::aTubeTotal),
                     hs = res.f64(results::aShellTotal);
        ASSERT_GT(U, 0.0);
        // The duty, the streams' enthalpy change, is U A F LMTD over the required area.
        EXPECT_NEAR(res.f64(results::Qtotal), m_duty, 1e-4 * m_duty);
        EXPECT_NEAR(U * res.f64(results::areaRequired) * res.f64(results::LMTDtotal),
                    res.f64(results::Qtotal), 1e-6 * m_duty);
        // One flux through the film, wall and fouling resistances in series (outside area).
        const double od = r.TubeGeo.f64(tubes::TUB_OUT_DIAM),
                     id = r.TubeGeo.f64(tubes::TUB_IN_DIAM);
        const double rft = r.General.f64(general::TUB_FOULING_RES),
                     rfs = r.General.f64(general::SHL_FOULING_RES);
        EXPECT_NEAR(1.0 / U,
                    od / id / ht + rft * od / id + 1.0 / hs + res.f64(results::HX_RESIS_WALL) + rfs,
                    1e-9);
        EXPECT_NEAR(1.0 / res.f64(results::HX_U_CLEAN), 1.0 / U - rft * od / id - rfs, 1e-9);
        // The coefficient that the installed (effective) surface needs for the duty.
        EXPECT_NEAR(res.f64(results::HX_U_SERVICE) * res.f64(results::areaActual) *
                        res.f64(results::LMTDtotal),
                    res.f64(results::Qtotal), 1e-6 * m_duty);
        // One shell pass and the defaults' one tube pass, counter-current: F = 1.
        EXPECT_EQ(r.TubeGeo.i16(tubes::TUB_PASSES), 1);
        EXPECT_DOUBLE_EQ(res.f64(results::HX_LMTD_FACTOTR), 1.0);
        // The tube side by Dittus and Boelter (the program's choice for a liquid below
        // Re 40,000 and Pr within 0.7 to 160), from the first curve point's properties.
        const std::size_t p0 = curves::point(0, 0);
        const double rho = r.htCrvProp.f64(p0 + curves::rhoLiq),
                     mu = r.htCrvProp.f64(p0 + curves::viscLiq),
                     k = r.htCrvProp.f64(p0 + curves::kLiq),
                     cp = r.htCrvProp.f64(p0 + curves::cpLiq);
        const double d = id / 12.0;
        const double flowArea = 3.14159 * d * d / 4.0 * r.TubeGeo.i16(tubes::TUB_NUMBER) /
                                r.TubeGeo.i16(tubes::TUB_PASSES);
        const double re = d * r.TubeSideData.f64(side::TUB_FLOW_RATE) / flowArea / (2.42 * mu);
        const double pr = 2.42 * cp * mu / k;
        EXPECT_NEAR(res.f64(results::ReynoldTube), re, 1e-6 * re);
        EXPECT_NEAR(res.f64(results::velTubeTotal),
                    r.TubeSideData.f64(side::TUB_FLOW_RATE) / rho / flowArea / 3600.0, 1e-9);
        ASSERT_GT(re, 4000.0);
        ASSERT_LT(re, 40000.0);
        EXPECT_NEAR(ht, 0.023 * std::pow(re, 0.8) * std::pow(pr, 0.4) * k / d, 1e-6 * ht);
        // Water: its conductivity near 0.35 Btu/(h ft F), viscosity near 1 cP at 60-80 F.
        EXPECT_NEAR(k, 0.35, 0.04);
        EXPECT_NEAR(mu, 1.0, 0.3);
        // The bundle's pressure drops are those of the sides' flows, positive and modest.
        EXPECT_GT(res.f64(results::tubeDPRated), 0.0);
        EXPECT_GT(res.f64(results::shellDPRated), 0.0);
        std::vector<int> flags(ModifiedFlags().begin(), ModifiedFlags().end());
        EXPECT_EQ(flags[6], 0) << "the reports of a rated case are up to date";
        FreeWorkRecords();
    }
}

} // namespace

namespace {

/// Reads a text file whole.
std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The value on the dump's line of an overall result.
double dumped(const std::string& text, const std::string& name)
{
    std::string label = "\n " + name;
    label.resize(18, ' ');
    const std::size_t at = text.find(label);
    EXPECT_NE(at, std::string::npos) << name;
    return at == std::string::npos ? -1.0 : std::stod(text.substr(at + label.size()));
}

TEST_F(SinglePhaseRun, PressureTotalsAndTheResultsDumpOfARun)
{
    // The dump goes to the current folder, the one the job's start-up made current.
    prepareStreams();
    const std::filesystem::path folder = std::filesystem::current_path();
    std::filesystem::remove(folder / "calculat.res");
    runWithMethod(2);
    EXPECT_FALSE(shown("failed"));
    const Record& res = records().HtxResults;
    // Both sides' totals are their nozzles and bundle (one tube pass: no return loss).
    ASSERT_EQ(records().TubeGeo.i16(tubes::TUB_PASSES), 1);
    for (std::size_t at :
         {results::nozzleShellDin, results::nozzleShellDout, results::nozzleTubeDin,
          results::nozzleTubeDout, results::nozzleShelldP, results::nozzleShelldPout,
          results::nozzleTubedP, results::nozzleTubedPout})
        EXPECT_GT(res.f64(at), 0.0) << at;
    EXPECT_NEAR(res.f64(results::dPShellTotal),
                res.f64(results::nozzleShelldP) + res.f64(results::nozzleShelldPout) +
                    res.f64(results::shellDPRated),
                1e-12);
    EXPECT_NEAR(res.f64(results::dPTubeTotal),
                res.f64(results::nozzleTubedP) + res.f64(results::nozzleTubedPout) +
                    res.f64(results::tubeDPRated),
                1e-12);
    // The dump agrees with the stored results to its six decimals.
    const std::string text = fileText((folder / "calculat.res").string());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.rfind("\n ATTENTION:\n ----------\n\n\n\n ----- HtxResults Block -----", 0), 0u);
    for (const auto& [name, at] : std::initializer_list<std::pair<const char*, std::size_t>> {
             {"dPShellTotal", results::dPShellTotal},
             {"dPTubeTotal", results::dPTubeTotal},
             {"Utotal", results::Utotal},
             {"Qtotal", results::Qtotal},
             {"nozzleShelldPout", results::nozzleShelldPout},
             {"nozzleTubedP", results::nozzleTubedP}})
        EXPECT_NEAR(dumped(text, name), res.f64(at), 1e-6 + 1e-9 * std::fabs(res.f64(at))) << name;
    FreeWorkRecords();
}

} // namespace
