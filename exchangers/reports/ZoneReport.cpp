// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/reports/ZoneReport.h"

#include "engine/EngUnits.h"
#include "engine/ReportWriter.h"
#include "exchangers/common/ExchangerUtilities.h"
#include "exchangers/common/MessageCatalogue.h"
#include "exchangers/reports/ReportText.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace vqt {

namespace {

constexpr double Zero = 1e-12;
constexpr double CpToLbFtHr = 2.41909;
const std::string BlankCell = "          ";

enum class Side
{
    Tube,
    Shell
};

/// One group of zones being shown, and where its rows go.
struct Group
{
    int first = 0, count = 0;
    ZoneRowSink* sink = nullptr;
    int zone(int i) const { return first + i; }
    void put(const ZoneRow& r) const { sink->put(r); }
};

std::size_t pointAt(Side s, int i)
{
    return (s == Side::Tube ? curve::tubePoints : curve::shellPoints) +
           curve::pointSize * std::size_t(i);
}

double point(Side s, int i, std::size_t field)
{
    return blocks().htCurve.f64(pointAt(s, i) + field);
}

int state(Side s, int z)
{
    return blocks().htCurve.i16(pointAt(s, z) + HX_CURVE_POINT::pType);
}

double zoneField(int z, std::size_t field)
{
    return blocks().zones.f64(ZoneSize * std::size_t(z) + field);
}

void setZoneField(int z, std::size_t field, double v)
{
    blocks().zones.set(ZoneSize * std::size_t(z) + field, v);
}

double average(Side s, int z, std::size_t field)
{
    return (point(s, z, field) + point(s, z + 1, field)) / 2.0;
}

bool vapourOnly(int st)
{
    return st == 0 || st == 1;
}
bool liquidOnly(int st)
{
    return st == 2 || st == 3;
}
bool singlePhase(int st)
{
    return st >= 0 && st <= 3;
}

std::string cell(const char* format, double v)
{
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return " " + std::string(text);
}

std::string intCell(int v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%10d", v);
    return " " + std::string(text);
}

void valueLine(const char* key, const char* suffix, const std::string& row)
{
    char buffer[180];
    FormatZoneLine(buffer, Get_Msg(key), suffix, row.c_str());
    Put_Rpt_Line(buffer);
}

void unitLine(const char* prefix, const char* unit, int cells)
{
    std::string row;
    for (int i = 0; i < cells; ++i)
        row += " " + BlankCell;
    char buffer[180];
    FormatZoneLine(buffer, prefix, unit, row.c_str());
    Put_Rpt_Line(buffer);
}

void plain(const char* key)
{
    rptLine(key);
}

/// A row of cells: the value of each zone, or a blank cell where `blank` says so. The unit is
/// printed after the caption (" " for none), or on a line of its own after `unitLinePrefix`.
void row(const Group& g,
         const char* key,
         const char* label,
         const char* unit,
         const char* format,
         const std::function<double(int)>& value,
         const std::function<bool(int)>& blank = {},
         const char* unitLinePrefix = nullptr)
{
    ZoneRow r;
    r.key = key;
    r.label = label;
    r.unit = unit;
    r.format = format;
    r.unitLinePrefix = unitLinePrefix;
    for (int i = 0; i < g.count; ++i) {
        const int z = g.zone(i);
        r.values.push_back(blank && blank(z) ? std::nan("") : value(z));
    }
    g.put(r);
}

/// A coefficient row followed by its unit line.
void htcRow(const Group& g,
            const char* key,
            const char* label,
            const std::function<double(int)>& value,
            const std::function<bool(int)>& blank = {})
{
    row(
        g, key, label, Get_HTC_Str(), "%10.2f", [&](int z) { return double(Get_HTC(value(z))); },
        blank, "  ");
}

std::string processText(int st)
{
    static const char* const keys[] = {"RB00", "RB01", "RB02", "RB03", "RB04"};
    return Get_Msg(st >= 0 && st <= 4 ? keys[st] : "RB05");
}

/// The condensing type of a zone from its shear and gravity coefficients.
const char* condensingKey(double shear, double gravity)
{
    if (shear < Zero && gravity > Zero)
        return "RB07";
    if (gravity < Zero && shear > Zero)
        return "RB08";
    if (gravity > Zero && shear > Zero)
        return "RB09";
    return nullptr;
}

void textRow(const Group& g,
             const char* key,
             const char* label,
             const std::function<std::string(int)>& text)
{
    ZoneRow r;
    r.key = key;
    r.label = label;
    for (int i = 0; i < g.count; ++i)
        r.texts.push_back(text(g.zone(i)));
    g.put(r);
}

/// The vapour and liquid mass rates of the group's zones as printed (user units, per shell in
/// parallel).
struct Rates
{
    std::vector<double> V, L;
};

double prandtl(Side s, int z, bool vapour)
{
    const double mu = average(s, z, vapour ? HX_CURVE_POINT::vapVisc : HX_CURVE_POINT::liqVisc);
    const double cp = average(s, z, vapour ? HX_CURVE_POINT::vapCp : HX_CURVE_POINT::liqCp);
    const double k = average(s, z, vapour ? HX_CURVE_POINT::vapCond : HX_CURVE_POINT::liqCond);
    return mu * CpToLbFtHr * cp / k;
}

double zoneLength(int z)
{
    const Blocks& b = blocks();
    const double total = b.results.f64(HX_RESULTS::requiredArea);
    return total != 0.0
               ? b.tube.f64(HX_TUBES::tubeLength) * zoneField(z, HX_ZONES::zoneArea) / total
               : 0.0;
}

int parallel()
{
    return std::max<int>(1, blocks().shell.i16(HX_SHELL::shellsInParallel));
}

void massRows(const Group& g, Side s, Rates& r, bool mirrorLiquid)
{
    const int n = cutPoints();
    const double shells = parallel();
    r.V.assign(std::size_t(g.count), 0.0);
    r.L.assign(std::size_t(g.count), 0.0);
    for (int i = 0; i < g.count; ++i) {
        const int z = g.zone(i);
        const int st = state(s, z);
        if (!liquidOnly(st)) {
            const double m =
                (point(s, z, HX_CURVE_POINT::vapFlow) * point(s, z, HX_CURVE_POINT::vapMW) +
                 point(s, z + 1, HX_CURVE_POINT::vapFlow) *
                     point(s, z + 1, HX_CURVE_POINT::vapMW)) /
                2.0;
            r.V[std::size_t(i)] = Get_Mass_Rate(m) / shells;
        }
        const int at = mirrorLiquid ? n - 2 - z : z;
        if (at >= 0 && !vapourOnly(state(s, at))) {
            const double m =
                (point(s, at, HX_CURVE_POINT::liqFlow) * point(s, at, HX_CURVE_POINT::liqMW) +
                 point(s, at + 1, HX_CURVE_POINT::liqFlow) *
                     point(s, at + 1, HX_CURVE_POINT::liqMW)) /
                2.0;
            r.L[std::size_t(i)] = Get_Mass_Rate(m);
        }
    }
    for (double& l : r.L)
        l /= shells;
}

void printMassRows(const Group& g, const Rates& r)
{
    row(g, "SL02", "Vap. Rate", Get_Mass_Rate_Str(), "%10.0f",
        [&](int z) { return r.V[std::size_t(z - g.first)]; });
    row(g, "SL03", "Liq. Rate", Get_Mass_Rate_Str(), "%10.0f",
        [&](int z) { return r.L[std::size_t(z - g.first)]; });
}

/// The quality row: V / (V + L) as printed, stored into the zone's mean vapour fraction.
void qualityRow(const Group& g, const Rates& r, std::size_t field)
{
    for (int i = 0; i < g.count; ++i) {
        const double v = r.V[std::size_t(i)], l = r.L[std::size_t(i)];
        setZoneField(g.zone(i), field, v + l != 0.0 ? v / (v + l) : 0.0);
    }
    row(g, "SL32", "Vapor Quality", " ", "%10.4f", [field](int z) { return zoneField(z, field); });
}

void prandtlRows(const Group& g, Side s)
{
    const bool tube = s == Side::Tube;
    row(
        g, "SL33", tube ? "Vap Prandtl No." : "Vap. Prandtl No.", " ", "%10.4f",
        [s](int z) { return prandtl(s, z, true); }, [s](int z) { return liquidOnly(state(s, z)); });
    row(
        g, "SL34", tube ? "Liq Prandtl No." : "Liq. Prandtl No.", " ", "%10.4f",
        [s](int z) { return prandtl(s, z, false); },
        [s](int z) { return vapourOnly(state(s, z)); });
}

void densityRows(const Group& g, Side s)
{
    row(
        g, "SL13", "Vap. Den.", ZoneDensityUnit(1.0), "%10.4f",
        [s](int z) { return double(ZoneDensity(point(s, z, HX_CURVE_POINT::vapDens), 1.0)); },
        [s](int z) { return liquidOnly(state(s, z)); });
    row(
        g, "SL14", "Liq. Den.", ZoneDensityUnit(0.0), "%10.4f",
        [s](int z) { return double(ZoneDensity(point(s, z, HX_CURVE_POINT::liqDens), 0.0)); },
        [s](int z) { return vapourOnly(state(s, z)); });
}

/// A single-phase zone's mixture density is its phase's.
void mixtureDensity(const Group& g, Side s, std::size_t field)
{
    for (int i = 0; i < g.count; ++i) {
        const int z = g.zone(i), st = state(s, z);
        if (vapourOnly(st))
            setZoneField(z, field, point(s, z, HX_CURVE_POINT::vapDens));
        else if (liquidOnly(st))
            setZoneField(z, field, point(s, z, HX_CURVE_POINT::liqDens));
    }
}

void forSinglePhase(const Group& g, Side s, const std::function<void(int)>& f)
{
    for (int i = 0; i < g.count; ++i)
        if (singlePhase(state(s, g.zone(i))))
            f(g.zone(i));
}

/// The workbook's resets of the boiling results of a side's single-phase zones: no saturation
/// pressure, its difference, superheat or boiling coefficients, a saturation temperature of -1
/// and, on the tube side, an onset of nucleate boiling at 0 F.
void resetSaturation(const Group& g, Side s)
{
    // The boiling results are one record per zone: the other side's boiling keeps its own.
    const HX_MODULE& m = module();
    if (!g.sink->storesWorkbookValues() || (s == Side::Tube ? m.shellPType : m.tubePType) == 5)
        return;
    forSinglePhase(g, s, [s](int z) {
        for (std::size_t field :
             {HX_ZONE_PHASE::satPressure, HX_ZONE_PHASE::deltaPsat, HX_ZONE_PHASE::wallSuperheat,
              HX_ZONE_PHASE::nucleateCoef, HX_ZONE_PHASE::convCoef})
            setZoneField(z, field, 0.0);
        setZoneField(z, HX_ZONE_PHASE::satTemp, -1.0);
        if (s == Side::Tube)
            setZoneField(z, HX_ZONE_PHASE::tubeNucleateBoilingTemp, 459.67);
    });
}

/// The saturation rows of a boiling side: pressure, its difference, temperature, the wall
/// superheat over it and the nucleate and convective parts of the coefficient.
void saturationRows(const Group& g, Side s, std::size_t wallField)
{
    const bool tube = s == Side::Tube;
    auto twoPhaseOnly = [s](int z) { return singlePhase(state(s, z)); };
    row(
        g, "SL25", "P Sat.", Get_Pressure_Str(), "%10.2f",
        [](int z) { return double(Get_Pressure(zoneField(z, HX_ZONE_PHASE::satPressure))); },
        twoPhaseOnly);
    row(
        g, "SL31", "dP Sat.", Get_Delta_P_Str(), "%10.2f",
        [](int z) { return double(Get_Delta_P(zoneField(z, HX_ZONE_PHASE::deltaPsat))); },
        twoPhaseOnly);
    row(
        g, "SL26", "T Sat.", Get_Temperature_Str(), "%10.2f",
        [](int z) { return double(Get_Temperature(zoneField(z, HX_ZONE_PHASE::satTemp))); },
        twoPhaseOnly);
    if (g.sink->storesWorkbookValues())
        for (int i = 0; i < g.count; ++i)
            if (state(s, g.zone(i)) == 5)
                setZoneField(g.zone(i), HX_ZONE_PHASE::wallSuperheat,
                             zoneField(g.zone(i), wallField) -
                                 zoneField(g.zone(i), HX_ZONE_PHASE::satTemp));
    row(
        g, "SL28", "(Twall-Tsat)", Get_Temperature_Str(), "%10.2f",
        [wallField](int z) {
            return double(
                Get_Delta_T(zoneField(z, wallField) - zoneField(z, HX_ZONE_PHASE::satTemp)));
        },
        twoPhaseOnly);
    htcRow(
        g, "SL29", tube ? "Nuc.Boi. Coef." : "Nuc. Boi. Coef.",
        [](int z) { return zoneField(z, HX_ZONE_PHASE::nucleateCoef); }, twoPhaseOnly);
    htcRow(
        g, "SL30", "For. Con. Coef.", [](int z) { return zoneField(z, HX_ZONE_PHASE::convCoef); },
        twoPhaseOnly);
}

/// The shear and gravity parts of a condensing side's coefficient, zero outside its condensing
/// zones.
void condensingRows(const Group& g, Side s, std::size_t shearField, std::size_t gravityField)
{
    for (int i = 0; i < g.count; ++i)
        if (state(s, g.zone(i)) != 4) {
            setZoneField(g.zone(i), shearField, 0.0);
            setZoneField(g.zone(i), gravityField, 0.0);
        }
    auto twoPhaseOnly = [s](int z) { return singlePhase(state(s, z)); };
    htcRow(
        g, "SL17", "Shear Coeff.", [shearField](int z) { return zoneField(z, shearField); },
        twoPhaseOnly);
    htcRow(
        g, "SL18", "Gravity Coeff.", [gravityField](int z) { return zoneField(z, gravityField); },
        twoPhaseOnly);
}

/// A side's film coefficient, with the vapour-alone coefficient before it and the
/// noncondensable factor after it when the gas-phase correction is on.
struct CoefficientFields
{
    std::size_t gas, film;
    const char* factorKey;
    const char* factorLabel;
    std::size_t factor;
};

void coefficientRows(const Group& g, Side s, bool gasPhase, const CoefficientFields& f)
{
    if (gasPhase)
        htcRow(
            g, "SL05", "Gas Coeff.", [&f](int z) { return zoneField(z, f.gas); },
            [s](int z) {
                const int st = state(s, z);
                return st == 1 || st == 2 || st == 3;
            });
    htcRow(g, "SL04", "Film Coeff.", [&f](int z) { return zoneField(z, f.film); });
    if (gasPhase)
        row(
            g, f.factorKey, f.factorLabel, " ", "%10.4f",
            [&f](int z) { return zoneField(z, f.factor); },
            [s](int z) { return singlePhase(state(s, z)); });
}

/// The wet-wall mark of a zone of a side: the zone the rating rated with a wet wall.
bool wetWallZone(int z, std::size_t flag)
{
    return blocks().zones.get<std::int32_t>(ZoneSize * std::size_t(z) + flag) == 1;
}

void tubeBlock(const Group& g)
{
    const Blocks& b = blocks();
    const HX_MODULE& m = module();
    const int pt = m.tubePType;
    const int process = b.general.i16(HX_GENERAL::tubeProcessType);
    const bool msbg = b.general.i16(HX_GENERAL::MSBGFlag) != 0;
    const bool pipe = b.misc.i16(HX_BUNDLE::doublePipe) == 1;
    const Side s = Side::Tube;
    auto twoPhaseOnly = [](int z) { return singlePhase(state(Side::Tube, z)); };
    textRow(g, "SL08", "Process Type", [](int z) { return processText(state(Side::Tube, z)); });
    if (pt == 4 && process != 3) {
        const bool wet = b.htSpec.i16(curveset::tWallType) == 0;
        const std::string blank = g.sink->storesWorkbookValues() ? std::string() : BlankCell;
        textRow(g, "SL19", "Condensing Type", [wet, blank](int z) {
            const int st = state(Side::Tube, z);
            const char* key = nullptr;
            if (st == 4)
                key = condensingKey(zoneField(z, HX_ZONES::tubeShearCoef),
                                    zoneField(z, HX_ZONES::tubeGravityCoef));
            else if (st == 0 && wet && wetWallZone(z, HX_ZONE_PHASE::tubeWetWall))
                key = "RB11";
            return key ? std::string(Get_Msg(key)) : blank;
        });
    }
    row(g, "SL01", "Temp.", Get_Temperature_Str(), "%10.2f", [](int z) {
        return double(Get_Temperature(average(Side::Tube, z, HX_CURVE_POINT::temp)));
    });
    row(g, "SL27", "T wall", Get_Temperature_Str(), "%10.2f",
        [](int z) { return double(Get_Temperature(zoneField(z, HX_ZONES::tubeWallT))); });
    Rates r;
    massRows(g, s, r, process == 3);
    printMassRows(g, r);
    if (pt == 4 || pt == 5)
        qualityRow(g, r, HX_ZONES::tubeZoneQuality);
    if (pt == 4 || pt == 5 || pipe)
        prandtlRows(g, s);
    resetSaturation(g, s);
    if ((process == 5 && pt == 5) || (process == 3 && pt == 4))
        row(
            g, "SL46", "Film Thickness", Get_Diameter_Str(), "%10.4f",
            [](int z) {
                return double(Get_Diameter(zoneField(z, HX_ZONE_PHASE::tubeFilmThickness)));
            },
            [process](int z) {
                const int st = state(Side::Tube, z);
                return st == 0 || st == 1 || st == 2 || (st == 3 && process != 5);
            });
    if (pt == 5 && process != 5)
        saturationRows(g, s, HX_ZONES::tubeWallT);
    if (pt == 5 && process == 5)
        row(
            g, "SL48", "T Nuc. Boi.", Get_Temperature_Str(), "%10.2f",
            [](int z) {
                return double(
                    Get_Temperature(zoneField(z, HX_ZONE_PHASE::tubeNucleateBoilingTemp)));
            },
            twoPhaseOnly);
    if (pt == 4 && process != 3)
        condensingRows(g, s, HX_ZONES::tubeShearCoef, HX_ZONES::tubeGravityCoef);
    coefficientRows(g, s, pt == 4 && msbg,
                    {HX_ZONES::tubeSbgGasCoef, HX_ZONES::uTube, "SL11", "T-Non-Cond Fact.",
                     HX_ZONES::tubeSbgZ});
    densityRows(g, s);
    if (process != 3 && pt >= 4 && pt <= 8) {
        mixtureDensity(g, s, HX_ZONES::tubeTwoPhaseDensity);
        row(
            g, "SL15", "V-L Den.", ZoneDensityUnit(0.0), "%10.4f",
            [](int z) {
                return double(ZoneDensity(zoneField(z, HX_ZONES::tubeTwoPhaseDensity), 0.0));
            },
            twoPhaseOnly);
    }
    if ((pt == 4 && process != 3) || pt == 5) {
        forSinglePhase(g, s, [](int z) { setZoneField(z, HX_ZONES::tubeXtt, 1.0); });
        row(
            g, "SL12", "Two Phase Xtt", " ", "%10.2f",
            [](int z) { return zoneField(z, HX_ZONES::tubeXtt); }, twoPhaseOnly);
    }
    if (process != 3 && !pipe) {
        row(g, "SL21", "Mome. dP", Get_Delta_P_Str(), "%10.2f", [](int z) {
            return singlePhase(state(Side::Tube, z))
                       ? 0.0
                       : double(Get_Delta_P(zoneLength(z) * zoneField(z, HX_ZONES::tubeAccelDPDX)));
        });
        row(g, "SL22", "Grav. dP", Get_Delta_P_Str(), "%10.2f", [](int z) {
            return double(Get_Delta_P(zoneLength(z) * zoneField(z, HX_ZONES::tubeGravDPDX)));
        });
    }
    if (process != 3)
        row(g, "SL23", "Fric. dP", Get_Delta_P_Str(), "%10.2f", [](int z) {
            return double(Get_Delta_P(zoneLength(z) * zoneField(z, HX_ZONES::tubeFricDPDX)));
        });
    if (pt == 4 || pt == 5) {
        row(
            g, "SL42", "Vap. Vel.", Get_Velocity_Str(), "%10.2f",
            [](int z) { return double(Get_Velocity(zoneField(z, HX_ZONES::tubeVapVel))); },
            [](int z) { return liquidOnly(state(Side::Tube, z)); });
        row(
            g, "SL43", "Liq. Vel.", Get_Velocity_Str(), "%10.2f",
            [](int z) { return double(Get_Velocity(zoneField(z, HX_ZONES::tubeLiqVel))); },
            [](int z) { return vapourOnly(state(Side::Tube, z)); });
    }
    if (process != 3 && process != 5)
        row(g, "SL06", "Vel.", Get_Velocity_Str(), "%10.2f",
            [](int z) { return double(Get_Velocity(zoneField(z, HX_ZONES::tubeVel))); });
    if (pt == 4 || pt == 5) {
        row(
            g, "SL41", "Liq. Re", " ", "%10.0f",
            [](int z) { return zoneField(z, HX_ZONES::tubeLiqRe); },
            [](int z) { return vapourOnly(state(Side::Tube, z)); });
        if (process == 5)
            row(g, "SL47", "Min. Liq. Re", " ", "%10.0f",
                [](int z) { return zoneField(z, HX_ZONES::filmReynolds); });
        else
            row(
                g, "SL20", "Vap. Re", " ", "%10.0f",
                [](int z) { return zoneField(z, HX_ZONES::tubeVapRe); },
                [](int z) { return liquidOnly(state(Side::Tube, z)); });
    } else {
        row(g, "SL07", "Re Number", " ", "%10.0f",
            [](int z) { return zoneField(z, HX_ZONES::tubeRe); });
    }
}

void shellBlock(const Group& g)
{
    Blocks& b = blocks();
    const HX_MODULE& m = module();
    const int ps = m.shellPType;
    const int process = b.general.i16(HX_GENERAL::shellProcessType);
    const bool msbg = b.general.i16(HX_GENERAL::MSBGFlag) != 0;
    const bool pipe = b.misc.i16(HX_BUNDLE::doublePipe) == 1;
    const bool noBaffles = b.baffles.i16(HX_BAFFLES::numberOfBaffle) == 1;
    const Side s = Side::Shell;
    auto twoPhaseOnly = [](int z) { return singlePhase(state(Side::Shell, z)); };
    textRow(g, "SL08", "Process Type", [](int z) { return processText(state(Side::Shell, z)); });
    if (ps == 4 && process != 3 && b.general.i16(HX_GENERAL::shellCondensingOption) == 1) {
        // The desuperheating zone is the one the rating marked as rated with a wet wall.
        const bool wet = b.htSpec.i16(curveset::sWallType) == 0;
        const std::string blank = g.sink->storesWorkbookValues() ? std::string() : BlankCell;
        textRow(g, "SL19", "Condensing Type", [wet, blank](int z) {
            const int st = state(Side::Shell, z);
            const char* key = nullptr;
            if (st == 4)
                key = condensingKey(zoneField(z, HX_ZONES::shellShearCoef),
                                    zoneField(z, HX_ZONES::shellGravityCoef));
            if (st == 0 && wet && wetWallZone(z, HX_ZONE_PHASE::shellWetWall))
                key = "RB11";
            return key ? std::string(Get_Msg(key)) : blank;
        });
    }
    row(g, "SL01", "Temp.", Get_Temperature_Str(), "%10.2f", [](int z) {
        return double(Get_Temperature(average(Side::Shell, z, HX_CURVE_POINT::temp)));
    });
    row(g, "SL27", "T Wall", Get_Temperature_Str(), "%10.2f",
        [](int z) { return double(Get_Temperature(zoneField(z, HX_ZONES::shellWallT))); });
    Rates r;
    massRows(g, s, r, false);
    printMassRows(g, r);
    if (ps == 4 || ps == 5)
        qualityRow(g, r, HX_ZONES::vapMassFraction);
    if (ps == 4 || ps == 5 || pipe)
        prandtlRows(g, s);
    if (b.info.i16(info::reboilerType) == 1) {
        row(g, "SL44", "Heat Flux", GetHeatFluxStr(), "%10.0f",
            [](int z) { return zoneField(z, HX_ZONES::shellHeatFlux); });
        row(g, "SL45", "Cri. HF", GetHeatFluxStr(), "%10.0f",
            [](int z) { return zoneField(z, HX_ZONES::shellCriticalHeatFlux); });
    }
    resetSaturation(g, s);
    if (ps == 5)
        saturationRows(g, s, HX_ZONES::shellWallT);
    if (ps == 4)
        condensingRows(g, s, HX_ZONES::shellShearCoef, HX_ZONES::shellGravityCoef);
    coefficientRows(g, s, ps == 4 && msbg,
                    {HX_ZONES::shellSbgGasCoef, HX_ZONES::uShell, "SL24", "S-Non-Cond Fact.",
                     HX_ZONES::shellSbgZ});
    densityRows(g, s);
    if (ps == 4 || (ps == 5 && process != 4) || ps == 7 || ps == 8) {
        mixtureDensity(g, s, HX_ZONES::shellTwoPhaseDensity);
        row(
            g, "SL15", "V-L Den.", ZoneDensityUnit(0.0), "%10.4f",
            [](int z) {
                return double(ZoneDensity(zoneField(z, HX_ZONES::shellTwoPhaseDensity), 0.0));
            },
            twoPhaseOnly);
    }
    if (ps == 4 || (ps == 5 && process != 4)) {
        forSinglePhase(g, s, [](int z) {
            setZoneField(z, HX_ZONES::Xtt, 1.0);
            setZoneField(z, HX_ZONE_PHASE::shellWindowMultiplier, 1.0);
        });
        row(
            g, "SL35", "Cross-flow Xtt", " ", "%10.2f",
            [](int z) { return zoneField(z, HX_ZONES::Xtt); }, twoPhaseOnly);
        row(
            g, "SL36", "Window-flow Xtt", " ", "%10.2f",
            [](int z) { return zoneField(z, HX_ZONE_PHASE::shellWindowMultiplier); }, twoPhaseOnly);
    }
    if (pipe || process != 0) {
        const bool asTheyStand = process == 4 || process == 5;
        auto part = [asTheyStand](int z, std::size_t field) {
            return double(Get_Delta_P(zoneField(z, field) * (asTheyStand ? 1.0 : zoneLength(z))));
        };
        if (!pipe) {
            forSinglePhase(g, s, [](int z) { setZoneField(z, HX_ZONES::shellAccelDPDX, 0.0); });
            row(g, "SL21", "Mome. dP", Get_Delta_P_Str(), "%10.2f",
                [](int z) { return double(Get_Delta_P(zoneField(z, HX_ZONES::shellAccelDPDX))); });
            row(g, "SL22", "Grav. dP", Get_Delta_P_Str(), "%10.2f",
                [part](int z) { return part(z, HX_ZONES::shellGravDPDX); });
        }
        row(g, "SL23", "Fric. dP", Get_Delta_P_Str(), "%10.2f",
            [part](int z) { return part(z, HX_ZONES::shellFricDPDX); });
    }
    const char* v = Get_Velocity_Str();
    if (ps == 5)
        row(g, "SL38", "V-L Cross u", v, "%10.2f",
            [](int z) { return double(Get_Velocity(zoneField(z, HX_ZONES::shellVel))); });
    if (ps == 4) {
        row(
            g, "SL42", "Gas Vel.", v, "%10.2f",
            [](int z) { return double(Get_Velocity(zoneField(z, HX_ZONES::vapVelocity))); },
            [](int z) { return state(Side::Shell, z) == 2; });
        row(
            g, "SL43", "Liq. Vel.", v, "%10.2f",
            [](int z) { return double(Get_Velocity(zoneField(z, HX_ZONES::liqVelocity))); },
            [](int z) { return state(Side::Shell, z) == 0; });
    }
    if (ps != 4 && ps != 5)
        row(g, pipe ? "SL06" : "SL37", pipe ? "Vel." : "Cross Vel.", v, "%10.2f",
            [](int z) { return double(Get_Velocity(zoneField(z, HX_ZONES::shellVel))); });
    if (ps == 4) {
        row(
            g, "SL20", "Vap Re", " ", "%10.0f",
            [](int z) { return zoneField(z, HX_ZONES::vapReynolds); },
            [](int z) { return state(Side::Shell, z) == 2; });
        row(
            g, "SL41", "Liq. Re", " ", "%10.0f",
            [](int z) { return zoneField(z, HX_ZONES::filmReynolds); },
            [](int z) { return state(Side::Shell, z) == 0; });
    } else {
        row(g, pipe || noBaffles ? "SL07" : "SL39",
            pipe || noBaffles ? "Re Number" : "Cross-Flow Re", " ", "%10.0f",
            [](int z) { return zoneField(z, HX_ZONES::shellRe); });
    }
    const int style = b.general.i16(HX_GENERAL::TEMAStyle);
    if (!pipe && process == 0 && b.general.i16(HX_GENERAL::shellSinglePhaseMethod) == 0 &&
        style >= 0 && style <= 4 && !noBaffles) {
        // The stream-analysis fractions of the exchanger, the same for every zone.
        const char* keys[] = {"SL49", "SL50", "SL51", "SL52", "SL53"};
        const char* labels[] = {"SA Factor A", "SA Factor B", "SA Factor C", "SA Factor E",
                                "SA Factor F"};
        for (int k = 0; k < 5; ++k)
            row(g, keys[k], labels[k], " ", "%10.2f", [k](int) {
                return 100.0 *
                       blocks().results.f64(HX_RESULTS::streamFractions + 8 * std::size_t(k));
            });
    }
}

/// The overall block of a group: the heat load, temperature difference, coefficients and area
/// of each zone.
void overallBlock(const Group& g)
{
    const double shells = parallel();
    row(
        g, "ST05", "Inc. Heat Load", Get_Heat_Rate_Str(), "%10.2f",
        [shells](int z) {
            const Block& c = blocks().htCurve;
            return double(Get_Heat_Rate((c.f64(curve::deltaH + 8 * std::size_t(z + 1)) -
                                         c.f64(curve::deltaH + 8 * std::size_t(z))) /
                                        shells));
        },
        {}, "  ");
    row(g, "ST07", "LMTD", Get_Temperature_Str(), "%10.2f",
        [](int z) { return double(Get_Delta_T(zoneField(z, HX_ZONES::zoneMTD))); });
    row(
        g, "ST08", "Overall Coef.", Get_HTC_Str(), "%10.2f",
        [](int z) { return double(Get_HTC(zoneField(z, HX_ZONES::zoneU))); }, {}, " ");
    if ((module().tubePType == 4 || module().shellPType == 4) &&
        blocks().general.i16(HX_GENERAL::MSBGFlag) != 0)
        row(
            g, "ST11", "Iso-overall Coef.", Get_HTC_Str(), "%10.2f",
            [](int z) { return double(Get_HTC(zoneField(z, HX_ZONE_PHASE::rawZoneU))); }, {}, " ");
    row(g, "ST10", "AINC", Get_Area_Str(), "%10.2f",
        [](int z) { return double(Get_Area(zoneField(z, HX_ZONES::zoneArea))); });
}

/// The text report's lines of the rows.
class PrintedRows : public ZoneRowSink
{
public:
    void put(const ZoneRow& r) override
    {
        std::string cells;
        if (!r.texts.empty()) {
            for (const std::string& t : r.texts)
                cells += " " + t;
            valueLine(r.key, " ", cells);
            return;
        }
        for (double v : r.values)
            cells += std::isnan(v) ? " " + BlankCell : cell(r.format, v);
        const bool below = r.unitLinePrefix != nullptr;
        valueLine(r.key, below || r.unit.empty() ? " " : r.unit.c_str(), cells);
        if (below)
            unitLine(r.unitLinePrefix, r.unit.c_str(), int(r.values.size()));
    }
};

} // namespace

void ZoneOverallRows(int first, int count, ZoneRowSink& sink)
{
    overallBlock(Group {first, count, &sink});
}

void ZoneTubeRows(int first, int count, ZoneRowSink& sink)
{
    tubeBlock(Group {first, count, &sink});
}

void ZoneShellRows(int first, int count, ZoneRowSink& sink)
{
    shellBlock(Group {first, count, &sink});
}

void FormatZoneLine(char* buffer, const char* caption, const char* suffix, const char* row)
{
    std::string head = std::string(caption) + " " + suffix;
    head.resize(20, ' ');
    std::string line = head + row;
    if (line.size() > 179)
        line.resize(179);
    std::memcpy(buffer, line.c_str(), line.size() + 1);
}

float ZoneDensity(double density, double vapourFlag)
{
    return vapourFlag != 0.0 ? Get_Vap_Den(density) : Get_Liq_Den(density);
}

const char* ZoneDensityUnit(double vapourFlag)
{
    return vapourFlag != 0.0 ? Get_Vap_Den_Str() : Get_Liq_Den_Str();
}

void PrintZonePage(int page, int zoneCount, int zonesPerPage)
{
    PrintedRows printed;
    const Group g {page * zonesPerPage, zoneCount, &printed};
    auto numbers = [&g]() {
        std::string cells;
        for (int i = 0; i < g.count; ++i)
            cells += intCell(g.zone(i) + 1);
        valueLine("ST03", " ", cells);
    };
    if (page == 0) {
        plain("ST02");
        plain("ST00");
        plain("ST02");
    }
    plain("ST01");
    numbers();
    plain("ST01");
    plain("ST06");
    plain("SL10");
    overallBlock(g);
    plain("ST06");
    plain("SL09");
    tubeBlock(g);
    Put_Rpt_FormFeed();
    Put_Rpt_PageNo();
    plain("ST01");
    numbers();
    plain("ST01");
    plain("ST06");
    plain("SL00");
    shellBlock(g);
}

void PrintZoneReport()
{
    const int n = std::clamp(cutPoints(), 0, int(ZoneCount));
    ReportCatalogue catalogue;
    rptBlank();
    const int zones = std::max(0, n - 1);
    const int groups = int(std::ceil(zones / 5.0));
    for (int g = 0; g < groups; ++g) {
        Put_Rpt_PageNo();
        PrintZonePage(g, g + 1 < groups ? 5 : zones - (groups - 1) * 5, 5);
        Put_Rpt_FormFeed();
    }
    rptBlank();
}

} // namespace vqt
