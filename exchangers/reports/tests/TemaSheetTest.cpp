// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The TEMA data sheet of an exchanger rated on the job's own streams by "VQ5 <job> /R": hot
/// water cooled by cold water. The sheet's duty against the enthalpy change of the job's stream
/// records, its mean temperature difference against the corrected LMTD of the four terminal
/// temperatures worked here, the water and steam flows against flashes done here; the side file
/// the run leaves beside the result file.
#include "exchangers/reports/TemaSheet.h"

#include "engine/EngUnits.h"
#include "engine/ReportWriter.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "exchangers/reports/ReportText.h"
#include "exchangers/reports/RunResultFile.h"
#include "exchangers/reports/tests/ReportJob.h"
#include "platform/Files.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using tav::test::JobRun;
using tav::test::ModuleData;

/// 1000 lbmol/h of water at 640 R and 100 psia cooled in the shell of unit 1 by 1500 lbmol/h of
/// water entering the tubes at 520 R and 60 psia.
std::string waterJob()
{
    return "components 4 6 62\n"
           "model 3 3\n"
           "stream 1 T 640 P 100 flows 0 0 1000\n"
           "stream 2 T 520 P 60 flows 0 0 1500\n"
           "unit 1 HTXR in 1 2 out 3 4 set 4=580 68=1\n"
           "exchanger 1 general.shellMethod=2 general.temaClass=0 general.tubeFouling=0"
           " general.shellFouling=0.001 tube.count=158 tube.passes=2 tube.pattern=2"
           " tube.outsideDiameter=1 tube.insideDiameter=0.81 tube.wall=0.095 tube.length=16"
           " tube.pitch=1.25 shell.diameter=21.25 shell.passes=1 shell.series=1 shell.parallel=1"
           " baffle.inletSpacing=10 baffle.centerSpacing=10 baffle.outletSpacing=10 baffle.cut=25"
           " material.tubeConductivity=26 nozzle.tubeIn=6.065 nozzle.tubeOut=6.065"
           " nozzle.shellIn=6.065 nozzle.shellOut=6.065\n";
}

class TemaSheet : public JobRun
{
};

/// The LMTD correction factor of one shell pass and an even number of tube passes.
double oneTwoF(double R, double P)
{
    const double S = std::sqrt(R * R + 1.0);
    return S / (R - 1.0) * std::log((1.0 - P) / (1.0 - R * P)) /
           std::log((2.0 - P * (R + 1.0 - S)) / (2.0 - P * (R + 1.0 + S)));
}

double valueAfter(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label);
    return at == std::string::npos ? std::nan("")
                                   : std::strtod(text.c_str() + at + label.size(), nullptr);
}

TEST_F(TemaSheet, DutyTemperatureDifferenceAndWaterOfTheJobsStreams)
{
    runProgram(waterJob());
    ModuleData data;
    ASSERT_TRUE(data.loaded) << log;
    const SBUFFER hotIn = stream(1), coldIn = stream(2), hotOut = stream(3), coldOut = stream(4);
    const std::string sheet = tav::test::printedReport({vqt::PrintTemaSheet});
    ASSERT_FALSE(sheet.empty());

    // The duty is the enthalpy change of either side's stream records (MMBtu/h in the job's
    // units).
    ASSERT_EQ(std::string(Get_Heat_Rate_Str()), "MMBtu/h");
    const double duty = valueAfter(sheet, "Heat exchanged ") * 1e6;
    EXPECT_NEAR(duty, std::fabs(hotOut.enthalpy - hotIn.enthalpy), 2e-3 * duty) << sheet;
    EXPECT_NEAR(duty, std::fabs(coldOut.enthalpy - coldIn.enthalpy), 2e-3 * duty);

    // The corrected LMTD of the four terminal temperatures, countercurrent, one shell pass and
    // two tube passes.
    const double T1 = hotIn.temperature, T2 = hotOut.temperature, t1 = coldIn.temperature,
                 t2 = coldOut.temperature;
    const double lmtd = ((T1 - t2) - (T2 - t1)) / std::log((T1 - t2) / (T2 - t1));
    const double F = oneTwoF((T1 - T2) / (t2 - t1), (t2 - t1) / (T1 - t1));
    EXPECT_GT(F, 0.5);
    EXPECT_NEAR(valueAfter(sheet, "MTD (corrected) "), F * lmtd, 2e-3 * lmtd) << sheet;

    // Water and steam: the module's flows against flashes of the side streams at their ends.
    auto record = std::make_unique<vqt::HX_TEMA_SHEET>();
    vqt::FillTemaSheetRecord(record.get());
    const bool hotInShell = std::fabs(record->shellTemperatureIn - T1) < 0.5;
    ASSERT_TRUE(hotInShell || std::fabs(record->tubeTemperatureIn - T1) < 0.5);
    const tav::test::Flash hot =
        tav::test::phFlash(hotIn.comp_flow, hotIn.pressure, hotIn.enthalpy, hotIn.temperature);
    const tav::test::Flash cold =
        tav::test::phFlash(coldIn.comp_flow, coldIn.pressure, coldIn.enthalpy, coldIn.temperature);
    ASSERT_EQ(hot.status, 0);
    const double waterMw = 18.015;
    const double hotWater = hot.L[2] * waterMw, coldWater = cold.L[2] * waterMw;
    EXPECT_NEAR(hotWater, 1000.0 * waterMw, 1.0) << "all liquid";
    EXPECT_NEAR(hotInShell ? record->shellWaterIn : record->tubeWaterIn, hotWater, 2e-3 * hotWater);
    EXPECT_NEAR(hotInShell ? record->tubeWaterIn : record->shellWaterIn, coldWater,
                2e-3 * coldWater);
    EXPECT_NEAR(hotInShell ? record->shellWaterOut : record->tubeWaterOut, hotWater,
                2e-3 * hotWater);
    EXPECT_NEAR(record->shellSteamIn + record->tubeSteamIn,
                hot.V[2] * waterMw + cold.V[2] * waterMw, 1e-3);
    EXPECT_EQ(record->shellNoncondensable + record->tubeNoncondensable, 0.0) << "sensible sides";
    // The flows stay in the stream information, where the module's screens show them.
    const STREAM_INFO shell = vqt::unpackStreamInfo(vqt::blocks().shellStream);
    EXPECT_EQ(shell.moduleFlows[3], record->shellWaterIn);
    EXPECT_NE(sheet.find("Material"), std::string::npos);
    EXPECT_EQ(sheet.find("Missing key"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("Baffles, cross"), std::string::npos) << "a shell-and-tube exchanger";
    EXPECT_EQ(sheet.find("Hairpin"), std::string::npos);
}

TEST_F(TemaSheet, SideFileOfTheRun)
{
    runProgram(waterJob());
    // The run leaves the side file beside the result file, with the same name but its suffix.
    std::string rpt, t4x;
    for (const auto& e : std::filesystem::directory_iterator(Get_Job_File(""))) {
        if (e.path().extension() == ".rpt")
            rpt = e.path().stem().string();
        if (e.path().extension() == ".T4X")
            t4x = e.path().stem().string();
    }
    ASSERT_FALSE(t4x.empty()) << log;
    EXPECT_EQ(t4x, rpt);
    std::string text;
    ASSERT_TRUE(tav::readFile(Get_Job_File((t4x + ".T4X").c_str()), text));
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    EXPECT_EQ(lines, 57);
    EXPECT_EQ(text.find("Missing key"), std::string::npos);
    EXPECT_NE(text.find("\r\nTUBE NO 158 "), std::string::npos) << text;
    EXPECT_NE(text.find("DESIGN TEMPERATURE F 0.0000 -459.6700 | 0.0000 -459.6700"),
              std::string::npos)
        << text;

    // A remark with a percent sign is written as it stands; kind 3 (a reboiler) names the file
    // with "_K".
    ModuleData data;
    ASSERT_TRUE(data.loaded);
    std::memcpy(vqt::blocks().streamNames.data() + vqt::reportinfo::remark1, "50%d load", 10);
    vqt::blocks().info.set<std::int16_t>(vqt::info::exType, 3);
    const std::string name = vqt::exchangerFileName(".T4X");
    EXPECT_EQ(name.substr(name.size() - 8), "_1_K.T4X");
    vqt::WriteTemaSideFile();
    ASSERT_TRUE(tav::readFile(Get_Job_File(name.c_str()), text));
    EXPECT_NE(text.find("REMARK1 50%d load\r\n"), std::string::npos) << text;
}

TEST_F(TemaSheet, FlowsOfUserPropertyDataAsGiven)
{
    // Kern's exchanger on user property data: 43,800 lb/h of kerosene in the shell and
    // 149,000 lb/h of crude in the tubes, all liquid at both ends. Those mass flows are the
    // sheet's, not their products with the molecular weights (160 and 250).
    runProgram(tav::test::kernReportJob());
    std::string t4x;
    for (const auto& e : std::filesystem::directory_iterator(Get_Job_File("")))
        if (e.path().extension() == ".T4X")
            t4x = e.path().string();
    ASSERT_FALSE(t4x.empty()) << log;
    std::string text;
    ASSERT_TRUE(tav::readFile(t4x, text));
    EXPECT_NE(text.find("TOTAL FLOW 43800.0000 | 149000.0000"), std::string::npos) << text;
    ModuleData data;
    ASSERT_TRUE(data.loaded) << log;
    auto record = std::make_unique<vqt::HX_TEMA_SHEET>();
    vqt::FillTemaSheetRecord(record.get());
    EXPECT_NEAR(record->shellTotalFlow, 43800.0, 0.5);
    EXPECT_NEAR(record->tubeTotalFlow, 149000.0, 0.5);
    EXPECT_NEAR(record->shellLiquidIn, 43800.0, 0.5);
    EXPECT_NEAR(record->shellLiquidOut, 43800.0, 0.5);
    EXPECT_NEAR(record->tubeLiquidIn, 149000.0, 0.5);
    EXPECT_NEAR(record->tubeLiquidOut, 149000.0, 0.5);
    EXPECT_EQ(record->shellVaporIn + record->tubeVaporIn, 0.0);
    const std::string sheet = tav::test::printedReport({vqt::PrintTemaSheet});
    EXPECT_EQ(sheet.find("7008000"), std::string::npos) << sheet;
    EXPECT_EQ(sheet.find("37250000"), std::string::npos) << sheet;
    EXPECT_EQ(sheet.find("nan"), std::string::npos) << sheet;
}

TEST_F(TemaSheet, LinesOfExchangerKindsAndShells)
{
    runProgram(waterJob());
    ModuleData data;
    ASSERT_TRUE(data.loaded) << log;
    using namespace vqt;
    struct SheetCase
    {
        const char* name;
        std::int16_t doublePipe, temaStyle;
        std::vector<const char*> present, absent;
    };
    const SheetCase cases[] = {
        {"an E shell",
         0,
         0,
         {"Connections in (", "Connections out (", "Baffles, cross", "Code requirements R",
          "Tube type Bare"},
         {"2 nozzles", "Hairpin", "Fin material"}},
        {"an H shell",
         0,
         3,
         {"Connections in, 2 nozzles", "Connections out, 2 nozzles"},
         {"Connections in (", "Connections out ("}},
        {"a J shell",
         0,
         4,
         {"Connections in (", "Connections out, 2 nozzles"},
         {"Connections in, 2"}},
        {"a double pipe",
         1,
         0,
         {"Hairpin Straight", "Fin material", "Fin tube User"},
         {"Baffles, cross", "Channel or bonnet", "Tubesheet", "Code requirements"}},
        {"another pipe flag",
         2,
         0,
         {"Tube type Bare"},
         {"Baffles, cross", "Fin material", "Hairpin"}},
    };
    for (const SheetCase& c : cases) {
        blocks().misc.set(HX_BUNDLE::doublePipe, c.doublePipe);
        blocks().general.set(HX_GENERAL::TEMAStyle, c.temaStyle);
        const std::string sheet = tav::test::printedReport({PrintTemaSheet});
        for (const char* t : c.present)
            EXPECT_NE(sheet.find(t), std::string::npos) << c.name << ": " << t << "\n" << sheet;
        for (const char* t : c.absent)
            EXPECT_EQ(sheet.find(t), std::string::npos) << c.name << ": " << t;
    }
}

} // namespace
