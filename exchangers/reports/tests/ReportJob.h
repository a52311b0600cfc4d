// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger of the report tests and the module's blocks loaded in the test process.
///
/// The job is Kern's kerosene/crude-oil exchanger (Process Heat Transfer, 1950, Example 7.3) with
/// 20 ft tubes: 43,800 lb/h of kerosene (specific gravity 0.73) cooled from 390 to 200 F in the
/// shell by 149,000 lb/h of crude (specific gravity 0.83) heated from 100 to 170 F in 158 tubes
/// of 1 in OD, 0.81 in ID on a 1 1/4 in square pitch, 4 passes, a 21 1/4 in shell, baffles 5 in
/// apart; the streams' properties are given as user property data (the book's values at its
/// caloric temperatures), so the run needs no flash.
#pragma once

#include "engine/ReportWriter.h"
#include "engine/jobpaths.h"
#include "exchangers/common/tests/HexJob.h"
#include "exchangers/vqtherm5/Driver.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "platform/Files.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tav::test {

/// The job description; `extra` adds fields to the exchanger's first statement. Rated by the
/// module, the exchanger's outlet 3 leaves its shell some 9 psi under its 200 psia feed (a liquid
/// at 191.2 psia); the drum after it is let down to 185 psia, as it has no machine to raise a
/// liquid to the condenser job's 195 psia (at one enthalpy dS = -(v/T) dP: some -0.2 Btu/(h R)).
inline std::string kernReportJob(const std::string& extra = "")
{
    std::string j = condenserJob();
    const std::string set = "set 4=560";
    j.replace(j.find(set), set.size(), set + " 68=1");
    const std::string drum = "set 2=5 3=195 4=0";
    j.replace(j.find(drum), drum.size(), "set 2=5 3=185 4=0");
    j += "exchanger 1 userdata=1 duty=5100000 general.shellMethod=2 general.temaClass=0"
         " general.tubeFouling=0 general.shellFouling=0.003 tube.count=158 tube.passes=4"
         " tube.pattern=2 tube.outsideDiameter=1 tube.insideDiameter=0.81 tube.wall=0.095"
         " tube.length=20 tube.pitch=1.25 shell.diameter=21.25 shell.passes=1 shell.series=1"
         " shell.parallel=1 baffle.inletSpacing=5 baffle.centerSpacing=5 baffle.outletSpacing=5"
         " baffle.cut=25 material.tubeConductivity=26 nozzle.tubeIn=6.065 nozzle.tubeOut=6.065"
         " nozzle.shellIn=4.026 nozzle.shellOut=4.026" +
         extra + "\n";
    auto side = [](const char* s, const char* tIn, const char* tOut, const char* pOut,
                   const char* flow, const char* mu, const char* cp, const char* k, const char* rho,
                   const char* mw) {
        std::string t = std::string("exchanger 1 ") + s + ".tIn=" + tIn + " " + s +
                        ".tOut=" + tOut + " " + s + ".pIn=100 " + s + ".pOut=" + pOut + " " + s +
                        ".massFlow=" + flow + " " + s + ".liquidIn=" + flow + " " + s +
                        ".liquidOut=" + flow;
        for (const char* end : {"In", "Out"})
            t += std::string(" ") + s + ".viscLiq" + end + "=" + mu + " " + s + ".cpLiq" + end +
                 "=" + cp + " " + s + ".condLiq" + end + "=" + k + " " + s + ".rhoLiq" + end + "=" +
                 rho + " " + s + ".mwLiq" + end + "=" + mw;
        return t + "\n";
    };
    j += side("shellside", "849.67", "659.67", "95", "43800", "0.40", "0.59", "0.0765", "45.5739",
              "160");
    j += side("tubeside", "559.67", "629.67", "90", "149000", "3.6", "0.49", "0.077", "51.8169",
              "250");
    return j;
}

/// Propane and n-butane vapour (50 lbmol/h each, 660 R, 200 psia) cooled to 560 R in the shell
/// by 1500 lbmol/h of water entering the tubes at 520 R: desuperheated, condensed and subcooled,
/// on 9 heating-curve points (8 zones).
inline std::string zoneCondenserJob(const std::string& extra = "")
{
    return "components 4 6 62\n"
           "model 3 3\n"
           "stream 1 T 660 P 200 flows 50 50 0\n"
           "stream 2 T 520 P 60 flows 0 0 1500\n"
           "unit 1 HTXR in 1 2 out 3 4 set 4=560 68=1\n"
           "exchanger 1 general.shellMethod=1 general.temaClass=0 tube.count=300 tube.passes=2"
           " tube.pattern=0 tube.outsideDiameter=0.75 tube.insideDiameter=0.62 tube.wall=0.065"
           " tube.length=16 tube.pitch=0.9375 shell.diameter=23.25 shell.passes=1"
           " baffle.inletSpacing=12 baffle.centerSpacing=12 baffle.outletSpacing=12"
           " baffle.cut=25 material.tubeConductivity=26 nozzle.tubeIn=6.065"
           " nozzle.tubeOut=6.065 nozzle.shellIn=6.065 nozzle.shellOut=4.026 curve.points=9"
           " clearance.tubeBaffle=0.03125 clearance.shellBaffle=0.1875 clearance.bypass=0.5"
           " baffle.thickness=0.1875" +
           extra + "\n";
}

/// Prints the sections into a report of their own (no viewer) and returns its text.
inline std::string printedReport(const std::vector<void (*)()>& sections)
{
    std::set<std::string> before;
    for (const auto& e : std::filesystem::directory_iterator(Get_Job_File("")))
        before.insert(e.path().string());
    Set_Rpt_Dest('N');
    Open_Report(nullptr, nullptr);
    for (auto* section : sections)
        section();
    Close_Report();
    std::string text;
    for (const auto& e : std::filesystem::directory_iterator(Get_Job_File("")))
        if (!before.count(e.path().string()) && e.path().extension() == ".doc")
            tav::readFile(e.path().string(), text);
    return text;
}

/// The module's blocks of unit 1 as its saved data hold them, for the length of a test step.
class ModuleData
{
public:
    ModuleData()
    {
        vqt::AllocateBlocks();
        vqt::module().unitID = 1;
        vqt::module().scratchBase = short(nstream + 5);
        loaded = vqt::TypeSelection() == 0 && vqt::module().newID == 1;
    }
    ~ModuleData() { vqt::FreeBlocks(); }
    ModuleData(const ModuleData&) = delete;
    ModuleData& operator=(const ModuleData&) = delete;
    bool loaded = false;
};

} // namespace tav::test
