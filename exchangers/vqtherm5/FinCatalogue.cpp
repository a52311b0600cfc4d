// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/FinCatalogue.h"

#include "basekit/MsgBoxes.h"
#include "exchangers/vqtherm5/FinTubes.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "forms/DoSSForm.h"
#include "platform/Host.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace vqt {
namespace {

using i16 = std::int16_t;

constexpr int Series = 27;

const char* const SeriesTexts[Series] = {
    "15", "16", "17", "18",  "40",  "51",  "53",  "54",  "55",  "56",  "57",  "58",  "80", "81",
    "82", "83", "84", "x51", "x53", "x54", "x80", "x81", "x82", "x83", "x84", "x85", "x86"};
// Outer pipe and inner tube outside diameters of the series.
const double OuterPipeOD[Series] = {4.5, 4.5, 4.5,   4.5,   3.5, 3.5, 4.5, 4.5,   4.5,
                                    4.5, 4.5, 4.5,   2.375, 3.5, 4.0, 4.0, 4.5,   3.5,
                                    4.5, 4.5, 2.375, 3.5,   4.0, 4.0, 4.5, 5.563, 6.625};
const double InnerTubeOD[Series] = {0.75,  0.875, 0.875, 1.0, 1.9, 1.9,   1.9,   2.875, 0.75,
                                    0.875, 0.875, 1.0,   1.0, 1.0, 1.9,   2.375, 2.375, 1.9,
                                    1.9,   2.875, 1.0,   1.0, 1.9, 2.375, 2.375, 3.5,   4.5};
// Inner tube walls of the wall classes 0 to 14 (4, 5, 13 and 14 depend on the series).
const double InnerWall[15] = {0.065, 0.083, 0.109, 0.134, 0.154, 0.337, 0.049, 0.095,
                              0.12,  0.148, 0.165, 0.18,  0.203, 0.531, 0.674};
const double FinCount[15] = {0, 12, 16, 20, 24, 28, 30, 32, 36, 36, 40, 48, 60, 72, 56};
const i16 TubeMaterial[9] = {0, 24, 3, 1, 11, 15, 22, 28, 71};
const i16 FinMaterial[9] = {0, 24, 3, 15, 11, 16, 22, 28, 72};

bool in(int v, std::initializer_list<int> set)
{
    for (int s : set)
        if (v == s)
            return true;
    return false;
}

/// The inner wall of a heavy class (4, 5, 13, 14) by the series group; series without a standard
/// wall take the fixed value with its message.
double heavyInnerWall(int wallClass, int series)
{
    const int row = wallClass == 4 ? 0 : wallClass == 5 ? 1 : wallClass == 13 ? 2 : 3;
    static const double byGroup[4][5] = {{0.145, 0.203, 0.154, 0.216, 0.237},
                                         {0.2, 0.276, 0.218, 0.3, 0.337},
                                         {0.281, 0.375, 0.344, 0.438, 0.531},
                                         {0.4, 0.552, 0.436, 0.6, 0.674}};
    static const double assumed[4] = {0.133, 0.179, 0.25, 0.358};
    int group = -1;
    if (in(series, {4, 5, 6, 10, 17, 18, 22}))
        group = 0;
    else if (in(series, {7, 19}))
        group = 1;
    else if (in(series, {15, 16, 23, 24}))
        group = 2;
    else if (series == 25)
        group = 3;
    else if (series == 26)
        group = 4;
    if (group >= 0)
        return byGroup[row][group];
    BeepMsgBox(unsigned(25725 + row), tav::MbOk, 0, 0);
    return assumed[row];
}

/// The outer pipe wall of class 0 to 8 by the series group; series above 26 take the fixed
/// value with its message. Class 9 (and any other) keeps the wall.
double outerWall(int wallClass, int series, double current)
{
    const int row = wallClass == 0 ? 0 : wallClass <= 4 ? 1 : wallClass <= 8 ? 2 : -1;
    if (wallClass < 0 || row < 0)
        return current;
    static const double byGroup[3][6] = {{0.12, 0.12, 0.109, 0.12, 0.134, 0.134},
                                         {0.237, 0.216, 0.154, 0.226, 0.258, 0.28},
                                         {0.337, 0.3, 0.218, 0.318, 0.375, 0.432}};
    int group = -1;
    if (in(series, {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 16, 18, 19, 24}))
        group = 0;
    else if (in(series, {4, 5, 13, 17, 21}))
        group = 1;
    else if (in(series, {12, 20}))
        group = 2;
    else if (in(series, {14, 15, 22, 23}))
        group = 3;
    else if (series == 25)
        group = 4;
    else if (series == 26)
        group = 5;
    if (group >= 0)
        return byGroup[row][group];
    BeepMsgBox(unsigned(25729 + row), tav::MbOk, 0, 0);
    return byGroup[row][0];
}

double finHeight(int code, double shellID, double tubeOD)
{
    static const double heights[9] = {0.21, 0.375, 0.5, 0.5, 0.75, 0.75, 1.0, 1.0, 0.0};
    if (code >= 0 && code < 9)
        return heights[code];
    return (shellID - tubeOD) / 2.0 - 0.0787;
}

/// Tube-side and shell-side nozzle diameters of the series.
void nozzles(int series, double shellID, double* tube, double* shell)
{
    struct Row
    {
        std::initializer_list<int> series;
        double tube, shell;
    };
    static const Row rows[] = {{{0, 1, 2, 3, 7, 8, 9, 10, 11, 19}, 2.5, 3.0},
                               {{4, 5, 17}, 1.5, 2.0},
                               {{6, 18}, 1.5, 3.0},
                               {{12, 20}, 0.75, 1.5},
                               {{13, 21}, 0.75, 2.0},
                               {{14, 22}, 1.5, 2.5},
                               {{15, 23}, 2.0, 2.5},
                               {{16, 24}, 2.0, 3.0},
                               {{25}, 3.0, 3.0},
                               {{26}, 4.0, 3.0}};
    for (const Row& r : rows)
        if (in(series, r.series)) {
            *tube = r.tube;
            *shell = r.shell;
            return;
        }
    *tube = 0.5556 * shellID;
    *shell = 0.75 * shellID;
}

int code(const Block& fin, int k)
{
    return fin.i16(FinCatalogueCodesAt + 2 * std::size_t(k));
}

/// The section of the stored codes into the blocks.
void applySection()
{
    Blocks& b = blocks();
    Block& f = b.fin;
    const int series = code(f, 0), outerClass = code(f, 1), innerClass = code(f, 2);
    const int tubeMat = code(f, 4), finMat = code(f, 5), fins = code(f, 6);
    const bool known = series >= 0 && series < Series;

    double wall = b.tube.f64(HX_TUBES::tubeWallThickness);
    if (in(innerClass, {4, 5, 13, 14}))
        wall = heavyInnerWall(innerClass, series);
    else if (innerClass >= 0 && innerClass < 15)
        wall = InnerWall[innerClass];
    b.tube.set(HX_TUBES::tubeWallThickness, wall);

    if (tubeMat >= 0 && tubeMat < 9)
        b.material.set<i16>(HX_OPTIONS::tubeMat, TubeMaterial[tubeMat]);
    if (finMat >= 0 && finMat < 9)
        f.set<i16>(HX_FINTUBE::material, FinMaterial[finMat]);
    if (fins >= 0 && fins < 15)
        f.set(HX_FINTUBE::nFins, FinCount[fins]);

    const double shellWall = outerWall(outerClass, series, b.shell.f64(HX_SHELL::wall));
    const double pipeOD =
        known ? OuterPipeOD[series]
              : b.shell.f64(HX_SHELL::shellInsideDiameter) + 2.0 * b.shell.f64(HX_SHELL::wall);
    b.shell.set(HX_SHELL::wall, shellWall);
    b.shell.set(HX_SHELL::shellInsideDiameter, pipeOD - 2.0 * shellWall);
    if (known)
        b.tube.set(HX_TUBES::tubeOutDiameter, InnerTubeOD[series]);
    b.tube.set(HX_TUBES::tubeLength, 2.0 * code(f, 7));
    b.misc.set<i16>(HX_BUNDLE::doublePipe + 2, 1);
    const double d = b.tube.f64(HX_TUBES::tubeOutDiameter);
    b.tube.set(HX_TUBES::tubeInDiameter, d - 2.0 * wall);
    const bool sevenTubes = (series >= 0 && series <= 3) || (series >= 8 && series <= 11);
    b.tube.set<std::int32_t>(HX_TUBES::numberOfTubes, sevenTubes ? 7 : 1);

    const double D = b.shell.f64(HX_SHELL::shellInsideDiameter);
    f.set(HX_FINTUBE::finHeight, finHeight(code(f, 8), D, d));
    double tubeNozzle = 0, shellNozzle = 0;
    nozzles(series, D, &tubeNozzle, &shellNozzle);
    b.nozzle.set(HX_NOZZLE::tubeID, tubeNozzle);
    b.nozzle.set(HX_NOZZLE::tubeOD, tubeNozzle);
    b.nozzle.set(HX_NOZZLE::shellID, shellNozzle);
    b.nozzle.set(HX_NOZZLE::shellOD, shellNozzle);
    f.set(HX_FINTUBE::Lft, finMat == 0 || finMat == 4 ? 0.0197 : 0.035);
    DoublePipeFinGeometry();
}

std::string text(int v, int n, const char* alphabet)
{
    return v >= 0 && v < n ? std::string(1, alphabet[v]) : std::string();
}

} // namespace

int FinCatalogueScreen()
{
    Block& f = blocks().fin;
    unsigned char record[2 * FinCatalogueCodes];
    std::memcpy(record, f.data() + FinCatalogueCodesAt, sizeof record);
    if (Do_SS_Form("ydbrown", record, 0, 0, sizeof record) == 1) {
        std::memcpy(f.data() + FinCatalogueCodesAt, record, sizeof record);
        applySection();
    }
    return -1;
}

std::string FinSeriesText(int series)
{
    return series >= 0 && series < Series ? SeriesTexts[series] : "";
}

std::string FinCatalogueDesignation()
{
    const Block& f = blocks().fin;
    const char* digits = "0123456789";
    const std::string c0 = FinSeriesText(code(f, 0));
    const std::string c1 = text(code(f, 1), 10, digits);
    const std::string c2 = text(code(f, 2), 16, "ABCDEF0123456789");
    const std::string c3 = text(code(f, 3), 10, digits);
    const std::string c4 = text(code(f, 4), 10, digits);
    const std::string c5 = text(code(f, 5), 10, digits);
    const std::string c6 = text(code(f, 6), 15, "0123456789ABCDE");
    char out[64];
    std::snprintf(out, sizeof out, "Brown Fintube %3s-%1s%1s%1s%1s%1s-%1s%d", c0.c_str(),
                  c1.c_str(), c2.c_str(), c3.c_str(), c4.c_str(), c5.c_str(), c6.c_str(),
                  code(f, 7));
    return out;
}

} // namespace vqt
