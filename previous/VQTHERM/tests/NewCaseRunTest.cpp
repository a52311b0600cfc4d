// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A new exchanger case run through the module's entry on a previous job: a hydrocarbon vapour
/// condensed by water in the job's only exchanger, the dialogs confirmed as they open, the case
/// saved and read back; and a side without flow, which ends the input and leaves the job alone.
#include "platform/Files.h"
#include "previous/VQTHERM/CaseFile.h"
#include "previous/VQTHERM/CaseStreams.h"
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/ModuleEntry.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/tests/ExchangerJobFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <numeric>
#include <vector>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

const char* const CondensingRunJob = "job JOB1\ncomponents 4 62\nmodel 3 3\n"
                                     "stream 1 T 600 P 150 flows 100 0\n"
                                     "stream 2 T 520 P 50 flows 0 2000\n"
                                     "unit 1 HTXR in 1 2 out 3 4\n";

class NewCase : public vq4::hx::test::ExchangerJobFixture
{
protected:
    ~NewCase() override
    {
        FreeWorkRecords();
        setStreamPicker({});
        setCatalogueMenu({});
        for (const char* d : {"EditHeatCurveParams", "EditGeneralOptions"})
            setModuleDialog(d, {});
    }

    std::map<std::string, std::string> snapshot() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(m_home.path()))
            if (e.is_regular_file()) {
                std::string bytes;
                tav::readFile(e.path().string(), bytes);
                files[e.path().string()] = bytes;
            }
        return files;
    }

    std::vector<float> propane = std::vector<float>(200, 0.0f);
    std::vector<float> water = std::vector<float>(200, 0.0f);
};

TEST_F(NewCase, AVapourCondensedByWaterGetsItsDefaultsAndCurvesAndIsSaved)
{
    writeJob(CondensingRunJob);
    start();
    propane[0] = 100.0f;
    water[1] = 2000.0f;
    // Propane from 15 F of superheat at 150 psia to half condensed; water at 50 psia from
    // 520 R takes the propane's enthalpy change.
    const State dew = vp(propane, 1.0, 150.0);
    const State in = tp(propane, dew.t + 15.0, 150.0);
    const State out = vp(propane, 0.5, 150.0);
    const double duty = double(in.h) - double(out.h);
    const State waterIn = tp(water, 520.0, 50.0);
    const State waterOut = hp(water, double(waterIn.h) + duty, 50.0);
    setStream(1, propane, in, 150.0);
    setStream(3, propane, out, 150.0);
    setStream(2, water, waterIn, 50.0);
    setStream(4, water, waterOut, 50.0);

    // The water is picked for the tube side; the dialogs are confirmed as they stand; the
    // driver's menu is left at once; "Save changes?" answered Yes.
    setStreamPicker([] { return 2; });
    setModuleDialog("EditHeatCurveParams", [] { return 1; });
    setModuleDialog("EditGeneralOptions", [] { return 1; });
    int menus = 0;
    setCatalogueMenu([&](const char*, const char*, const char*) {
        ++menus;
        return 0;
    });
    host().clear();
    host().setFallbackAnswer(tav::IdYes);
    DoVQTherm();
    EXPECT_FALSE(shown("Please select a unit")) << "the only exchanger, chosen unasked";
    EXPECT_FALSE(shown("Pinch error"));
    EXPECT_TRUE(shown("Save changes?"));
    EXPECT_EQ(menus, 1);

    AllocateWorkRecords();
    state().selectedUnit = 1;
    int found = 0;
    ASSERT_EQ(LoadExchangerCase("HX1", found), 0);
    const WorkRecords& r = records();
    EXPECT_EQ(r.htxrInfo.i16(info::exType), TWOSIDE);
    EXPECT_EQ(r.htxrInfo.i16(info::STREAM_ID_0), 2);
    EXPECT_EQ(state().tubePType, LIQHEATING);
    EXPECT_EQ(state().shellPType, CONDENSING);
    // The defaults of a rating case: 500 tubes of 0.75 in, a 40 in shell, 11 curve points, a
    // horizontal condenser on the shell side.
    EXPECT_EQ(r.General.i16(general::CALCUL_MODE), 1);
    EXPECT_EQ(r.General.i16(general::SHL_PROCESS_TYPE), 1);
    EXPECT_EQ(r.General.i16(general::TUB_PROCESS_TYPE), 0);
    EXPECT_EQ(r.TubeGeo.i16(tubes::TUB_NUMBER), 500);
    EXPECT_DOUBLE_EQ(r.ShellGeo.f64(shell::SHL_IN_DIAM), 40.0);
    EXPECT_EQ(r.HeatCurveSpec.i16(curvesettings::NCUT_PTS), 11);
    // The duty is the streams' enthalpy change; every point's temperature is the test's flash at
    // the point's pressure and enthalpy; the dew point is a point of the shell curve.
    // (Stream enthalpies are held in single precision: the water's large enthalpy flows leave
    // the difference good to some ten Btu/h.)
    EXPECT_NEAR(r.htxrInfo.f64(info::TOT_HEAT_LOAD), duty, 1e-4 * duty);
    EXPECT_NEAR(r.htxrInfo.f64(info::TOT_HEAT_LOAD),
                double(stream(4).enthalpy) - double(stream(2).enthalpy), 1e-9 * duty);
    bool dewOnCurve = false;
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < 11; ++i) {
            const std::size_t at = curves::point(s, i);
            const State f =
                hp(s == 0 ? water : propane, r.htCrvProp.f64(at + curves::pointEnthalpy),
                   r.htCrvProp.f64(at + curves::pointPressure));
            EXPECT_NEAR(r.htCrvProp.f64(at + curves::pointTemperature), f.t, 0.05)
                << s << " point " << i;
            if (s == 1)
                dewOnCurve =
                    dewOnCurve ||
                    std::fabs(r.htCrvProp.f64(at + curves::pointTemperature) - dew.t) < 0.05;
        }
    EXPECT_TRUE(dewOnCurve);
    // The zones: means of their two points; the propane condensing below its dew point (4)
    // and cooling as vapour above it (0), the water heating as liquid (3).
    for (int i = 0; i < 10; ++i) {
        const double t0 = r.htCrvProp.f64(curves::point(1, i) + curves::pointTemperature);
        const double t1 = r.htCrvProp.f64(curves::point(1, i + 1) + curves::pointTemperature);
        EXPECT_DOUBLE_EQ(r.ZoneRecord.f64(zones::zone(i) + zones::avgShellT), (t0 + t1) / 2.0);
        const int regime = r.htCrvProp.i16(curves::point(1, i) + curves::regimeID);
        EXPECT_EQ(regime, t1 <= dew.t + 0.05 ? 4 : 0) << "shell zone " << i;
        EXPECT_EQ(r.htCrvProp.i16(curves::point(0, i) + curves::regimeID), 3) << i;
    }
    std::vector<int> flags(ModifiedFlags().begin(), ModifiedFlags().end());
    EXPECT_EQ(flags, std::vector<int>(20, 1)) << "a case never calculated";
}

TEST_F(NewCase, ASideWithoutFlowEndsTheInputAndLeavesTheJobAlone)
{
    writeJob(CondensingRunJob);
    start();
    propane[0] = 100.0f;
    const State in = tp(propane, 600.0, 150.0);
    const State out = tp(propane, 590.0, 150.0);
    setStream(1, propane, in, 150.0);
    setStream(3, propane, out, 150.0);
    // The water streams without flow, at temperatures that pass the stream checks.
    setStream(2, water, State {520.0f, 0.0f, 0.0f}, 50.0);
    setStream(4, water, State {530.0f, 0.0f, 0.0f}, 50.0);
    setStreamPicker([] { return 1; });
    const auto before = snapshot();
    host().clear();
    host().setFallbackAnswer(tav::IdYes); // "Close VI-Vuzud?"
    DoVQTherm();
    EXPECT_TRUE(shown("No mass flow on shell side."));
    EXPECT_TRUE(shown("Close VI-Vuzud?"));
    EXPECT_FALSE(shown("Save changes?"));
    EXPECT_EQ(snapshot(), before);
}

} // namespace
