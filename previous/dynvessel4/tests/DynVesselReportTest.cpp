// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's report, built through the plug-in's report export from a unit container
/// and the DVESLRPT format file of the program folder: each field shows its item, zeros blank,
/// and without the format file there is a message and no report.
#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "platform/DynLib.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dynvessel4/DynVesselKeys.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class DynVesselReport : public PreviousHome
{
protected:
    DynVesselReport()
    {
        useProfile();
        useJob();
    }

    std::vector<std::string> report(vq4::UnitOpDataArray& data)
    {
        tav::DynLib lib;
        EXPECT_TRUE(lib.open(TAV_PROGRAM_DIR "/DYNAMIC VESSEL.DLL")) << lib.error();
        auto build = reinterpret_cast<UOPDLLBuildReportFn>(lib.symbol("UOPDLLBuildReport"));
        EXPECT_NE(build, nullptr);
        if (!build)
            return {"no export"};
        std::unique_ptr<std::vector<std::string>> lines(build(7, 7, "TANK", &data));
        return lines ? *lines : std::vector<std::string> {"no report"};
    }

    /// The line of the report that starts with text; "missing" when there is none.
    static std::string line(const std::vector<std::string>& lines, const std::string& text)
    {
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.compare(0, text.size(), text) == 0;
        });
        return it == lines.end() ? "missing" : *it;
    }
};

// Keys as the plug-in's table gives them (key, description string, kind, unit kind, format).
const vq4::UnitOpData HeadRatio {vq4::DV_HEAD_RATIO, 32770, 3, 0, "%12.4g"};
const vq4::UnitOpData VesselType {vq4::DV_VESSEL_TYPE, 32772, 1, 0, "%u"};
const vq4::UnitOpData HeadType {vq4::DV_HEAD_TYPE, 32773, 1, 0, "%u"};
const vq4::UnitOpData CalcMode {vq4::DV_CALC_MODE, 32774, 1, 0, "%u"};
const vq4::UnitOpData RecorderOn {vq4::DV_RECORDER_ON, 32780, 0, 0, nullptr};

TEST_F(DynVesselReport, FieldsShowTheItemsAndZerosStayBlank)
{
    vq4::UnitOpDataArray data(7, 7, "TANK", "DYNAMIC VESSEL");
    data.LoadFloatObj(HeadRatio, 0.5, 0);
    data.LoadIntObj(VesselType, 1);
    data.LoadIntObj(HeadType, 1);
    data.LoadIntObj(CalcMode, 1);
    data.LoadBoolObj(RecorderOn, 1);
    const std::vector<std::string> lines = report(data);
    EXPECT_EQ(line(lines, "DYNAMIC VESSEL"), "DYNAMIC VESSEL 7 - TANK");
    EXPECT_EQ(line(lines, "   Vessel type"), "   Vessel type . . . . . . . . . . Horizontal");
    EXPECT_EQ(line(lines, "   Head type"), "   Head type . . . . . . . . . . . Hemispherical");
    EXPECT_EQ(line(lines, "   Head ratio"),
              "   Head ratio  . . . . . . . . . . " + std::string(9, ' ') + "0.5");
    EXPECT_EQ(line(lines, "   Calculation mode"),
              "   Calculation mode  . . . . . . . Specified heat duty");
    EXPECT_EQ(line(lines, "   Recorder on"), "   Recorder on . . . . . . . . . . Yes");
    EXPECT_EQ(line(lines, "     temperature"), "     temperature . . . . . . . . . No");
    // Items never set are zero: their fields print nothing.
    const std::string diameter = line(lines, "   Vessel diameter");
    EXPECT_EQ(diameter.find_first_not_of(" .", 18), std::string::npos) << diameter;
    const std::string pressure = line(lines, "   Pressure  ");
    EXPECT_EQ(pressure.find_first_not_of(" .", 12), std::string::npos) << pressure;
}

TEST_F(DynVesselReport, WithoutTheFormatFileThereIsNoReport)
{
    // A program folder without the format file.
    SetSysString(GetVQXDirSectionKey(), GetDefSystemDirKey(), m_home.makeDir("bare"));
    SetSysString(GetVQXDirSectionKey(), GetDefPoolDirKey(), m_home.makeDir("barepool"));
    tav::resetSettingsCaches();
    vq4::UnitOpDataArray data(7, 7, "TANK", "DYNAMIC VESSEL");
    data.LoadFloatObj(HeadRatio, 0.5, 0);
    EXPECT_EQ(report(data), std::vector<std::string> {"no report"});
    ASSERT_FALSE(host().boxes().empty());
    EXPECT_NE(host().boxes().back().text.find("DVESLRPT"), std::string::npos)
        << host().boxes().back().text;
}

} // namespace
