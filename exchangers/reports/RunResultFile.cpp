// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/reports/RunResultFile.h"

#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "engine/EngUnits.h"
#include "engine/jobpaths.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/reports/ReportText.h"
#include "exchangers/reports/TemaSheet.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace vqt {

namespace {

double kgPerHour(double lbPerHour)
{
    return lbPerHour * 0.453592;
}
double celsius(double rankine)
{
    return (rankine - 459.67 - 32.0) * 5.0 / 9.0;
}
double barGauge(double psia)
{
    return psia * tav::BarPerPsia - 1.01325;
}
double mmFromInches(double in)
{
    return in * 25.4;
}
double mmFromFeet(double ft)
{
    return ft * 12.0 * 25.4;
}

/// The mixture density of a heating-curve point, g/cm3.
double pointDensity(std::size_t point)
{
    const Block& c = blocks().htCurve;
    const double mV = c.f64(point + HX_CURVE_POINT::vapFlow) * c.f64(point + HX_CURVE_POINT::vapMW);
    const double mL = c.f64(point + HX_CURVE_POINT::liqFlow) * c.f64(point + HX_CURVE_POINT::liqMW);
    const double rho = (mV + mL) / (mV / (c.f64(point + HX_CURVE_POINT::vapDens) + 1e-12) +
                                    mL / (c.f64(point + HX_CURVE_POINT::liqDens) + 1e-12));
    return rho * 0.0160185;
}

/// The inlet and outlet points of both sides: tube inlet, tube outlet, shell inlet, shell
/// outlet (byte offsets of the point records).
struct EndPoints
{
    std::size_t tubeIn, tubeOut, shellIn, shellOut;
};

EndPoints endPoints()
{
    const Blocks& b = blocks();
    const int n = std::clamp(cutPoints(), 1, int(ZoneCount)) - 1;
    auto tube = [](int k) { return curve::tubePoints + curve::pointSize * std::size_t(k); };
    auto shell = [](int k) { return curve::shellPoints + curve::pointSize * std::size_t(k); };
    if (b.htSpec.i16(curveset::ctCurrentID) == 0)
        return {tube(0), tube(n), shell(0), shell(n)};
    if (b.htCurve.f64(tube(0) + HX_CURVE_POINT::temp) >
        b.htCurve.f64(shell(0) + HX_CURVE_POINT::temp))
        return {tube(n), tube(0), shell(0), shell(n)};
    return {tube(0), tube(n), shell(n), shell(0)};
}

} // namespace

std::string exchangerFileName(const char* extension)
{
    const Blocks& b = blocks();
    const int id = b.info.i16(info::unitID);
    const std::string& code = GetCaseCode();
    char name[300];
    const int kind = b.info.i16(info::exType);
    if (kind == 0 || kind == 1) {
        std::snprintf(name, sizeof name, "%s_%d%s", code.c_str(), id, extension);
    } else {
        const char letter = kind == 3 ? 'K' : kind == 4 ? 'P' : kind == 5 ? 'T' : 'C';
        std::snprintf(name, sizeof name, "%s_%d_%c%s", code.c_str(), id, letter, extension);
    }
    return name;
}

ExchangerFile openExchangerFile(const std::string& name)
{
    GoToJobDir();
    ExchangerFile file(tav::openFileToWrite(name.c_str(), "wb"), &tav::closeWrittenFile);
    if (!file) {
        char text[400];
        std::snprintf(text, sizeof text, "Can't open file %s.", name.c_str());
        BeepMsgBox(text, tav::MbOk, 0, 0);
    }
    return file;
}

void WriteRunResultFile()
{
    const Blocks& b = blocks();
    const std::string name = exchangerFileName(".rpt");
    const ExchangerFile file = openExchangerFile(name);
    if (!file)
        return;
    std::FILE* f = file.get();
    using namespace reportinfo;
    auto text = [f](const char* format, const std::string& value) {
        std::fprintf(f, format, value.c_str());
    };
    auto num = [f](double v) { std::fprintf(f, "%e,", v); };
    auto empty = [f](int n) {
        for (int i = 0; i < n; ++i)
            std::fputc(',', f);
    };
    const Block& g = b.general;
    const Block& s = b.shell;
    const Block& t = b.tube;
    const Block& bf = b.baffles;
    const STREAM_INFO tubeInfo = unpackStreamInfo(b.tubeStream);
    const STREAM_INFO shellInfo = unpackStreamInfo(b.shellStream);
    const EndPoints ends = endPoints();
    text("%13s,", reportInfoText(project, FieldSize));
    text("%13s,", reportInfoText(item, FieldSize));
    text("%13s,", reportInfoText(exchangerService, FieldSize));
    char tema[4] = "AEL";
    TemaTypeString(tema);
    text("%10s,", tema);
    char code[5] = "R";
    DesignCodeString(code);
    text("%4s,", code);
    text("%10s,", g.i16(HX_GENERAL::orientation) == 1 ? "VERTICAL" : "HORIZONTAL");
    const int inSeries = s.i16(HX_SHELL::shellsInSeries),
              inParallel = s.i16(HX_SHELL::shellsInParallel);
    std::fprintf(f, "%4d,%4d,%4d,", inParallel * inSeries, inSeries, inParallel);
    text("%12s,", reportInfoText(shellFluidName, FluidNameSize));
    num(kgPerHour(shellInfo.massFlow));
    num(pointDensity(ends.shellIn));
    num(pointDensity(ends.shellOut));
    text("%12s,", reportInfoText(tubeFluidName, FluidNameSize));
    num(kgPerHour(tubeInfo.massFlow));
    num(pointDensity(ends.tubeIn));
    num(pointDensity(ends.tubeOut));
    num(celsius(reportDesignValue(ShellDesignTemperature)));
    num(celsius(reportDesignValue(TubeDesignTemperature)));
    num(barGauge(reportDesignValue(ShellDesignPressure)));
    num(barGauge(reportDesignValue(TubeDesignPressure)));
    empty(2);
    num(mmFromInches(reportDesignValue(ShellCorrosionAllowance)));
    num(mmFromInches(reportDesignValue(TubeCorrosionAllowance)));
    num(celsius(shellInfo.tIn));
    num(celsius(tubeInfo.tIn));
    num(celsius(shellInfo.tOut));
    num(celsius(tubeInfo.tOut));
    std::fprintf(f, "%4d,%4d,", int(t.i16(HX_TUBES::tubePasses)),
                 int(t.get<std::int32_t>(HX_TUBES::numberOfTubes)));
    num(mmFromInches(t.f64(HX_TUBES::tubeOutDiameter)));
    num(mmFromInches(t.f64(HX_TUBES::tubeWallThickness)));
    num(mmFromFeet(t.f64(HX_TUBES::tubeLength)));
    num(mmFromInches(t.f64(HX_TUBES::tubePitch)));
    const int layout = t.i16(HX_TUBES::tubeLayout);
    std::fprintf(f, "%2d,", layout == 0 ? 30 : layout == 1 ? 60 : layout == 2 ? 90 : 45);
    num(mmFromInches(s.f64(HX_SHELL::shellInsideDiameter)));
    num(mmFromInches(b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance)));
    empty(1);
    const int type = bf.i16(HX_BAFFLES::baffleType);
    text("%16s,", type == 0   ? "segmental"
                  : type == 1 ? "double segmental"
                  : type == 4 ? "DISK & DONUTS"
                              : "");
    const int position = bf.i16(HX_BAFFLES::cutDirection);
    text("%10s,", position == 0 ? "HORIZONTAL" : position == 1 ? "VERTICAL" : "");
    num(bf.f64(HX_BAFFLES::baffleCut));
    const int basis = bf.i16(HX_BAFFLES::cutBasis);
    text("%s,", basis == 0 ? "DIAMETER" : basis == 1 ? "AREA" : "");
    num(mmFromInches(bf.f64(HX_BAFFLES::centerBaffleSpacing)));
    num(mmFromInches(bf.f64(HX_BAFFLES::inletBaffleSpacing)));
    num(b.nozzle.f64(HX_NOZZLE::shellID));
    empty(4);
    num(b.nozzle.f64(HX_NOZZLE::shellOD));
    empty(8);
    num(b.nozzle.f64(HX_NOZZLE::tubeID));
    empty(3);
    num(b.nozzle.f64(HX_NOZZLE::tubeOD));
    empty(7);
    text("%s,", bf.i16(HX_BAFFLES::impingement) == 1 ? "YES" : "NO");
    num(b.misc.f64(HX_BUNDLE::ubendRad) / t.f64(HX_TUBES::tubeOutDiameter));
    empty(2);
    text("%s,", b.misc.f64(HX_BUNDLE::tubeRowsPerSealingStrip) > 0.0 ? "YES" : "NO");
    text("%s,", type == 3 ? "NO" : "YES");
    // The line ends as outside programs read it on the platform the file format comes from.
    std::fputs("\r\n", f);
}

void WriteRunFiles()
{
    WriteTemaSideFile();
    WriteRunResultFile();
}

void RemoveRunFiles()
{
    GoToJobDir();
    for (const char* extension : {".T4X", ".rpt"})
        std::remove(exchangerFileName(extension).c_str());
}

} // namespace vqt
