// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/aircooler/Reports.h"

#include "engine/EngUnits.h"
#include "engine/ReportWriter.h"
#include "exchangers/aircooler/AirCoolerCase.h"
#include "exchangers/aircooler/Rating.h"
#include "exchangers/common/ExchangerUtilities.h"
#include "exchangers/common/MessageCatalogue.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace tav::aircool {
namespace {

double limited(double v)
{
    return UpLowLimit(v);
}

const char* designCodeText(int choice)
{
    switch (choice) {
    case 0:
        return "ASME section VIII -Div. 1";
    case 1:
        return "British Standard 5500";
    case 2:
        return "DIN A.D. Merkblatter";
    default:
        return "";
    }
}

std::string resourceText(unsigned id)
{
    return tav::res::loadString(id);
}

std::string finKindText(int kind)
{
    return resourceText(kind == 0 ? 27201 : kind == 1 ? 27202 : kind == 2 ? 27203 : 27204);
}

} // namespace

int WriteResultsSummary(AirCase& c)
{
    ACHX_RESULTS& r = c.rec.results;
    const ACHX_GENERAL& g = c.rec.general;
    ACHX_TUBE& t = c.rec.tube;
    const ACHX_FIN& f = c.rec.fin;
    const ACHX_BUNDLE& b = c.rec.bundle;
    const bool finned = t.finType != 0;
    VQT_Open_Msg("yaResult.MSG");
    Put_Msg_Line("YP01");
    Put_Msg_Line("YP02");
    Put_Msg_Line("YP03");
    r.Usheet = r.duty / r.cmtd / r.areaEffective;
    Put_Msg_Line("YP04", Get_Area_Str(), double(Get_Area(limited(r.areaEffective))), Get_HTC_Str(),
                 double(Get_HTC(limited(r.Usheet))));
    Put_Msg_Line("YP05", Get_Area_Str(), double(Get_Area(limited(r.areaRequired))), Get_HTC_Str(),
                 double(Get_HTC(limited(r.Uservice))));
    Put_Msg_Line("YP06", Get_Area_Str(), double(Get_Area(limited(r.duty / (r.Uclean * r.cmtd)))),
                 Get_HTC_Str(), double(Get_HTC(limited(r.Uclean))));
    Put_Msg_Line("YP07", Get_Temperature_Str(), double(Get_Delta_T(limited(r.cmtd))),
                 Get_Heat_Rate_Str(), double(Get_Heat_Rate(limited(r.duty))));
    Put_Msg_Line("YP49", Get_FoulF_Str(), double(Get_FoulF(limited(g.tubeFouling))),
                 Get_FoulF_Str(), double(Get_FoulF(limited(g.airFouling))));
    const double excess =
        r.areaRequired > 0 ? (r.areaEffective - r.areaRequired) * 100 / r.areaRequired : 0.0;
    Put_Msg_Line("YP09", limited(excess), Get_Area_Str(),
                 double(Get_Area(limited(EffectiveAreaForSummary(c)))));
    const double bare = finned ? r.areaEffective / f.ratioFinnedToPlain : r.areaEffective;
    Put_Msg_Line("YP10", Get_Area_Str(), double(Get_Area(limited(r.areaTotal))), Get_Area_Str(),
                 double(Get_Area(limited(bare))));
    std::memcpy(r.reserved208, &t.length, sizeof t.length);
    Put_Msg_Line("YP11", Get_Length_Str(), double(Get_Length(limited(t.length - 1.0 / 6))),
                 Get_Length_Str(), double(Get_Length(limited(r.requiredLength))));
    Put_Msg_Line("YP12", resourceText(g.option16 == 1 ? 27030 : 27131).c_str(),
                 designCodeText(g.option8));
    Put_Msg_Line("YP00");
    Put_Msg_Line("YP16");
    Put_Msg_Line("YP17", Get_Delta_P_Str(), double(Get_Delta_P(limited(g.allowedDp))),
                 Get_Delta_P_Str(), double(Get_Delta_P(limited(r.tubeDpTotal))));
    Put_Msg_Line("YP18", Get_Diameter_Str(), double(Get_Diameter(limited(c.rec.nozzles.inletDiam))),
                 Get_Delta_P_Str(), double(Get_Delta_P(limited(r.nozzleInDp))));
    Put_Msg_Line("YP19", Get_Diameter_Str(),
                 double(Get_Diameter(limited(c.rec.nozzles.outletDiam))), Get_Delta_P_Str(),
                 double(Get_Delta_P(limited(r.nozzleOutDp))));
    Put_Msg_Line("YP20", int(c.rec.nozzles.inletCount), int(c.rec.nozzles.outletCount));
    Put_Msg_Line("YP00");
    Put_Msg_Line("YP24");
    Put_Msg_Line("YP25", Get_Area_Str(), double(Get_Area(limited(r.faceArea))), Get_Velocity_Str(),
                 double(Get_Velocity(limited(r.faceVelocity))));
    t.value38 = b.rows != 0 ? r.airDp / b.rows : 0.0;
    Put_Msg_Line("YP26", Get_Delta_P_Str(), double(Get_Delta_P(limited(r.airDp))),
                 Get_Delta_P_Str(), double(Get_Delta_P(limited(t.value38))));
    Put_Msg_Line("YP48", c.airOutSpecified() == 0 ? "YES" : "NO");
    Put_Msg_Line("YP00");
    Put_Msg_Line("YP29");
    Put_Msg_Line("YP30", Get_Length_Str(), double(Get_Length(limited(b.width))), Get_Length_Str(),
                 double(Get_Length(limited(t.length))));
    Put_Msg_Line("YP31", g.condSelector == 0 ? "Horizontal" : "Vertical",
                 int(b.np1 * b.ns1 * b.np2 * b.ns2));
    Put_Msg_Line("YP33", int(b.np1), int(b.ns1), int(b.along), int(b.across));
    Put_Msg_Line("YP32", int(b.np2), int(b.ns2));
    Put_Msg_Line("YP00");
    Put_Msg_Line("YP36");
    Put_Msg_Line("YP37", int(t.totalTubes), Get_Diameter_Str(),
                 double(Get_Diameter(limited(t.od))));
    Put_Msg_Line("YP38", Get_Diameter_Str(), double(Get_Diameter(limited(t.od - 2 * t.wall))),
                 Get_Diameter_Str(), double(Get_Diameter(limited(t.wall))));
    Put_Msg_Line("YP39", Get_Diameter_Str(), double(Get_Diameter(limited(t.pitch))),
                 double(t.relRoughness));
    static const char* const angles[] = {"30", "60", "90", "45"};
    Put_Msg_Line("YP40", t.layout >= 0 && t.layout <= 3 ? angles[t.layout] : "", int(t.passes));
    Put_Msg_Line("YP41", int(b.rows), int(b.rowsPerPass));
    char material[28] = {};
    std::memcpy(material, c.rec.conductivity.name, sizeof c.rec.conductivity.name);
    material[sizeof material - 1] = '\0';
    Put_Msg_Line("YP42", t.seamless == 0 ? "Welded" : "Seamless", material);
    if (finned) {
        Put_Msg_Line("YP43", int(t.finType), finKindText(f.finKind).c_str());
        Put_Msg_Line("YP44", double(f.finsPerInch), Get_Diameter_Str(),
                     double(Get_Diameter(limited(f.finOD))));
        MatThermoCond finMaterial {};
        ReadThermalConductivityData(c.rec.materials.finCode, &finMaterial);
        char finName[28] = {};
        std::memcpy(finName, finMaterial.name, sizeof finMaterial.name);
        finName[sizeof finName - 1] = '\0';
        Put_Msg_Line("YP45", Get_Diameter_Str(), double(Get_Diameter(limited(f.thickness))),
                     finName);
        Put_Msg_Line("YP46", double(f.ratioFinnedToPlain), double(f.ratioToInside));
        Put_Msg_Line("YP47", Get_Diameter_Str(), double(Get_Diameter(limited(f.equivDiam))));
    }
    VQT_Close_Msg();
    PackCase(c);
    return 0;
}

std::string FormatZoneLine(const char* label, const char* unit, const std::string& cells)
{
    std::string head = std::string(label) + " " + unit;
    head.resize(20, ' ');
    std::string line = head + cells;
    if (line.size() > 180)
        line.resize(180);
    return line;
}

namespace {

/// The pages of one group of zones.
class ZonePage
{
public:
    ZonePage(AirCase& c, int group, int columns)
        : c_(c)
        , first_(group * 5)
        , columns_(columns)
    {
        const ACHX_BUNDLE& b = c.rec.bundle;
        paths_ = b.np1 * b.np2;
        if (paths_ < 1)
            paths_ = 1;
        const int type = c.rec.general.processType;
        boiling_ = type == 2 || type == 3 || type == 4;
        condensing_ = type == 5 || type == 6 || type == 7;
        sensible_ = !boiling_ && !condensing_;
    }
    void write(int group);

private:
    int zone(int k) const { return first_ + k; }
    int phase(int z) const { return c_.pp(z).zoneID; }
    static bool singlePhase(int p) { return p >= 0 && p <= 3; }
    static bool vapourPhase(int p) { return p == 0 || p == 1; }
    static bool liquidPhase(int p) { return p == 2 || p == 3; }

    void label(const char* key) { put(Get_Msg(key)); }
    void put(const std::string& line)
    {
        std::string text = line;
        std::vector<char> buffer(text.begin(), text.end());
        buffer.push_back('\0');
        Put_Rpt_Line(buffer.data());
    }
    /// A number row: f(z) formatted per column; blank where blank(z).
    void numbers(const char* key,
                 const char* unit,
                 const char* format,
                 const std::function<double(int)>& f,
                 const std::function<bool(int)>& blank = nullptr)
    {
        std::string cells;
        for (int k = 0; k < columns_; ++k) {
            cells += ' ';
            const int z = zone(k);
            if (blank && blank(z)) {
                cells += "          ";
                continue;
            }
            char cell[64];
            std::snprintf(cell, sizeof cell, format, f(z));
            cells += cell;
        }
        put(FormatZoneLine(Get_Msg(key), unit, cells));
    }
    void texts(const char* key, const std::function<const char*(int)>& f)
    {
        std::string cells;
        for (int k = 0; k < columns_; ++k) {
            cells += ' ';
            const char* t = f(zone(k));
            cells += t != nullptr ? Get_Msg(t) : "          ";
        }
        put(FormatZoneLine(Get_Msg(key), " ", cells));
    }
    void unitLine(const char* label, const char* unit)
    {
        std::string cells;
        for (int k = 0; k < columns_; ++k)
            cells += std::string(" ") + "          ";
        put(FormatZoneLine(label, unit, cells));
    }
    void zoneNumbers()
    {
        std::string cells;
        for (int k = 0; k < columns_; ++k) {
            char cell[32];
            std::snprintf(cell, sizeof cell, " %10d", zone(k) + 1);
            cells += cell;
        }
        put(FormatZoneLine(Get_Msg("ST03"), " ", cells));
    }
    double massFlow(int a, int b, bool vapour) const
    {
        const HTCURVE_POINT &p = c_.pp(a), &q = c_.pp(b);
        const double m = vapour ? (p.vapFlow * p.mwVap + q.vapFlow * q.mwVap) / 2
                                : (p.liqFlow * p.mwLiq + q.liqFlow * q.mwLiq) / 2;
        return Get_Mass_Rate(limited(m)) / paths_;
    }
    double vapourFlow(int z) const
    {
        return liquidPhase(phase(z)) ? 0.0 : massFlow(z, z + 1, true);
    }
    double liquidFlow(int z) const
    {
        const int n = c_.points();
        const bool reverse = c_.rec.general.processType == 7;
        const int a = reverse ? n - 2 - z : z;
        return vapourPhase(phase(a)) ? 0.0 : massFlow(a, a + 1, false);
    }
    double lengthShare(int z) const
    {
        const double req = c_.rec.results.areaRequired / paths_;
        return req != 0 ? c_.rec.tube.length * c_.rec.zones[z].zoneArea / req : 0.0;
    }
    void processPage(int group);
    void airPage();

    AirCase& c_;
    int first_, columns_, paths_ = 1;
    bool boiling_ = false, condensing_ = false, sensible_ = true;
};

void ZonePage::processPage(int group)
{
    ACHX_ZONE* zones = c_.rec.zones;
    const int type = c_.rec.general.processType;
    const ACHX_TUBE& t = c_.rec.tube;
    const double ratio = t.od / (t.od - 2 * t.wall);
    const double areaFactor = t.finType != 0 ? c_.rec.fin.ratioFinnedToPlain : 1.0;
    auto z = [&](int i) -> ACHX_ZONE& { return zones[i]; };
    auto single = [&](int i) { return singlePhase(phase(i)); };
    if (group == 0) {
        label("ST02");
        label("ST00");
        label("ST02");
    }
    label("ST01");
    zoneNumbers();
    label("ST01");
    label("ST06");
    label("SL10");
    for (int k = 0; k < columns_; ++k)
        z(zone(k)).duty = (c_.X(zone(k) + 1) - c_.X(zone(k))) / paths_;
    numbers("ST05", " ", "%10.2f",
            [&](int i) { return double(Get_Heat_Rate(limited(z(i).duty))); });
    unitLine("  ", Get_Heat_Rate_Str());
    numbers("ST07", Get_Temperature_Str(), "%10.2f",
            [&](int i) { return double(Get_Delta_T(limited(z(i).zoneLmtd))); });
    numbers("ST08", " ", "%10.2f", [&](int i) { return double(Get_HTC(limited(z(i).zoneU))); });
    unitLine(" ", Get_HTC_Str());
    if (condensing_ && c_.rec.general.sbgFlag != 0) {
        numbers("ST11", " ", "%10.2f",
                [&](int i) { return double(Get_HTC(limited(z(i).zoneUSbg))); });
        unitLine(" ", Get_HTC_Str());
    }
    numbers("ST10", Get_Area_Str(), "%10.2f",
            [&](int i) { return double(Get_Area(limited(z(i).zoneArea))); });
    numbers("ST12", Get_FoulF_Str(), "%10.8f", [&](int i) {
        double v = z(i).zoneTubeCoef;
        if (v > 1e-12)
            v = areaFactor * ratio / v;
        return double(Get_FoulF(limited(v)));
    });
    const double tubeFoul = areaFactor * ratio * c_.rec.general.tubeFouling;
    numbers("ST13", Get_FoulF_Str(), "%10.8f",
            [&](int) { return double(Get_FoulF(limited(tubeFoul))); });
    const double wall = c_.rec.results.wallResistance;
    numbers("ST14", Get_FoulF_Str(), "%10.8f",
            [&](int) { return double(Get_FoulF(limited(wall))); });
    const double airFoul = t.finType != 0 ? c_.rec.general.airFouling * c_.rec.results.finEfficiency
                                          : c_.rec.general.airFouling;
    numbers("ST15", Get_FoulF_Str(), "%10.8f",
            [&](int) { return double(Get_FoulF(limited(airFoul))); });
    numbers("ST16", Get_FoulF_Str(), "%10.8f", [&](int i) {
        double v = z(i).zoneAirCoef;
        if (v > 1e-12)
            v = 1 / v;
        return double(Get_FoulF(limited(v)));
    });
    label("ST06");
    label("SL09");
    static const char* const phaseKeys[] = {"RB00", "RB01", "RB02", "RB03", "RB04", "RB05"};
    texts("SL08", [&](int i) {
        const int p = phase(i);
        return p >= 0 && p <= 5 ? phaseKeys[p] : "RB05";
    });
    if (condensing_ && type != 7)
        texts("SL19", [&](int i) -> const char* {
            const double a = z(i).zoneCondCoefA, b = z(i).zoneCondCoefB;
            if (phase(i) == 4) {
                if (a < 1e-12 && b > 1e-12)
                    return "RB07";
                if (b < 1e-12 && a > 1e-12)
                    return "RB08";
                if (b > 1e-12 && a > 1e-12)
                    return "RB09";
                return nullptr;
            }
            // The heating curve of the common library marks no zone, so "RB11" has no zone.
            return nullptr;
        });
    numbers("SL01", Get_Temperature_Str(), "%10.2f",
            [&](int i) { return double(Get_Temperature((c_.pp(i).t + c_.pp(i + 1).t) / 2)); });
    numbers("SL27", Get_Temperature_Str(), "%10.2f",
            [&](int i) { return double(Get_Temperature(limited(z(i).zoneWallTemp))); });
    numbers("SL02", Get_Mass_Rate_Str(), "%10.0f", [&](int i) { return vapourFlow(i); });
    numbers("SL03", Get_Mass_Rate_Str(), "%10.0f", [&](int i) { return liquidFlow(i); });
    if (boiling_ || condensing_) {
        for (int k = 0; k < columns_; ++k) {
            const int i = zone(k);
            const double V = vapourFlow(i), L = liquidFlow(i);
            z(i).zoneVapFrac = V + L != 0 ? V / (V + L) : 0.0;
        }
        numbers("SL32", " ", "%10.4f", [&](int i) { return z(i).zoneVapFrac; });
    }
    for (int k = 0; k < columns_; ++k) {
        ACHX_ZONE& r = z(zone(k));
        if (!single(zone(k)))
            continue;
        r.zoneBoilPress = r.zoneBoilDp = r.zoneWallSuperheat = r.zoneBoilCoefA = r.zoneBoilCoefB =
            0;
        r.zoneSatTemp = -1.0;
        r.zoneFilmTemp = 459.67;
        r.zoneDiam = r.zoneFilmNumber = 0;
    }
    if (type == 3 || type == 7)
        numbers(
            "SL46", Get_Diameter_Str(), "%10.4f",
            [&](int i) { return double(Get_Diameter(limited(z(i).zoneDiam))); }, single);
    if (boiling_ && type != 3) {
        numbers(
            "SL25", Get_Pressure_Str(), "%10.2f",
            [&](int i) { return double(Get_Pressure(limited(z(i).zoneBoilPress))); }, single);
        numbers(
            "SL31", Get_Delta_P_Str(), "%10.2f",
            [&](int i) { return double(Get_Delta_P(limited(z(i).zoneBoilDp))); }, single);
        numbers(
            "SL26", Get_Temperature_Str(), "%10.2f",
            [&](int i) { return double(Get_Temperature(limited(z(i).zoneSatTemp))); }, single);
    }
    if (boiling_ && type == 3)
        numbers(
            "SL48", Get_Temperature_Str(), "%10.2f",
            [&](int i) { return double(Get_Temperature(limited(z(i).zoneFilmTemp))); }, single);
    if (boiling_ && type != 3) {
        for (int k = 0; k < columns_; ++k)
            if (phase(zone(k)) == 5)
                z(zone(k)).zoneWallSuperheat = z(zone(k)).zoneWallTemp - z(zone(k)).zoneSatTemp;
        numbers(
            "SL28", Get_Temperature_Str(), "%10.2f",
            [&](int i) { return double(Get_Delta_T(limited(z(i).zoneWallSuperheat))); }, single);
        numbers(
            "SL29", " ", "%10.2f",
            [&](int i) { return double(Get_HTC(limited(z(i).zoneBoilCoefA))); }, single);
        unitLine("  ", Get_HTC_Str());
        numbers(
            "SL30", " ", "%10.2f",
            [&](int i) { return double(Get_HTC(limited(z(i).zoneBoilCoefB))); }, single);
        unitLine("  ", Get_HTC_Str());
    }
    if (condensing_ && type != 7) {
        for (int k = 0; k < columns_; ++k)
            if (phase(zone(k)) != 4)
                z(zone(k)).zoneCondCoefA = z(zone(k)).zoneCondCoefB = 0;
        numbers(
            "SL17", " ", "%10.2f",
            [&](int i) { return double(Get_HTC(limited(z(i).zoneCondCoefA))); }, single);
        unitLine("  ", Get_HTC_Str());
        numbers(
            "SL18", " ", "%10.2f",
            [&](int i) { return double(Get_HTC(limited(z(i).zoneCondCoefB))); }, single);
        unitLine("  ", Get_HTC_Str());
    }
    if (condensing_ && c_.rec.general.sbgFlag != 0) {
        numbers(
            "SL05", " ", "%10.2f",
            [&](int i) { return double(Get_HTC(limited(z(i).zoneSbgCoef))); },
            [&](int i) { return phase(i) >= 1 && phase(i) <= 3; });
        unitLine("  ", Get_HTC_Str());
    }
    numbers("SL04", " ", "%10.2f",
            [&](int i) { return double(Get_HTC(limited(z(i).zoneTubeCoef))); });
    unitLine("  ", Get_HTC_Str());
    if (condensing_ && c_.rec.general.sbgFlag != 0)
        numbers(
            "SL11", " ", "%10.4f", [&](int i) { return z(i).zoneSbgRatio; }, single);
    for (int k = 0; k < columns_; ++k) {
        HTCURVE_POINT& p = c_.curve.tubePt[zone(k)];
        if (vapourPhase(p.zoneID))
            p.rhoLiq = 0;
        else if (liquidPhase(p.zoneID))
            p.rhoVap = 0;
    }
    numbers(
        "SL13", Get_Vap_Den_Str(), "%10.4f",
        [&](int i) {
            return double(Get_Vap_Den(limited(zoneAverage(c_.pp(i).rhoVap, c_.pp(i + 1).rhoVap))));
        },
        [&](int i) { return liquidPhase(phase(i)); });
    numbers(
        "SL14", Get_Liq_Den_Str(), "%10.4f",
        [&](int i) {
            return double(Get_Liq_Den(limited(zoneAverage(c_.pp(i).rhoLiq, c_.pp(i + 1).rhoLiq))));
        },
        [&](int i) { return vapourPhase(phase(i)); });
    if ((boiling_ || condensing_) && type != 7) {
        for (int k = 0; k < columns_; ++k) {
            const int i = zone(k);
            if (vapourPhase(phase(i)))
                z(i).zoneDensity = c_.pp(i).rhoVap;
            else if (liquidPhase(phase(i)))
                z(i).zoneDensity = c_.pp(i).rhoLiq;
        }
        numbers(
            "SL15", Get_Liq_Den_Str(), "%10.4f",
            [&](int i) { return double(Get_Liq_Den(z(i).zoneDensity)); }, single);
    }
    if (boiling_ || (condensing_ && type != 7)) {
        for (int k = 0; k < columns_; ++k)
            if (single(zone(k)))
                z(zone(k)).zoneFactor = 1.0;
        numbers(
            "SL12", " ", "%10.2f", [&](int i) { return z(i).zoneFactor; }, single);
    }
    if (type != 7) {
        numbers("SL21", Get_Delta_P_Str(), "%10.2f", [&](int i) {
            return single(i) ? 0.0
                             : double(Get_Delta_P(limited(lengthShare(i) * z(i).zoneDpGrad[0])));
        });
        numbers("SL22", Get_Delta_P_Str(), "%10.2f", [&](int i) {
            return double(Get_Delta_P(limited(lengthShare(i) * z(i).zoneDpGrad[1])));
        });
        numbers("SL23", Get_Delta_P_Str(), "%10.2f", [&](int i) {
            return double(Get_Delta_P(limited(lengthShare(i) * z(i).zoneDpGrad[2])));
        });
    }
    if (boiling_ || condensing_) {
        numbers(
            "SL42", Get_Velocity_Str(), "%10.2f",
            [&](int i) { return double(Get_Velocity(limited(z(i).zoneVapVel))); },
            [&](int i) { return liquidPhase(phase(i)); });
        numbers(
            "SL43", Get_Velocity_Str(), "%10.2f",
            [&](int i) { return double(Get_Velocity(limited(z(i).zoneLiqVel))); },
            [&](int i) { return vapourPhase(phase(i)); });
    }
    if (type != 3 && type != 7)
        numbers("SL06", Get_Velocity_Str(), "%10.2f",
                [&](int i) { return double(Get_Velocity(limited(z(i).zoneVel))); });
    if (boiling_ || condensing_) {
        numbers(
            "SL41", " ", "%10.0f", [&](int i) { return limited(z(i).zoneReLiq); },
            [&](int i) { return vapourPhase(phase(i)); });
        if (type == 3)
            numbers("SL47", " ", "%10.0f", [&](int i) { return limited(z(i).zoneFilmNumber); });
        else
            numbers(
                "SL20", " ", "%10.0f", [&](int i) { return z(i).zoneReVap; },
                [&](int i) { return liquidPhase(phase(i)); });
    }
    if (sensible_)
        numbers("SL07", " ", "%10.0f", [&](int i) { return z(i).zoneRe; });
}

void ZonePage::airPage()
{
    ACHX_ZONE* zones = c_.rec.zones;
    const int n = c_.points();
    auto airPhase = [&](int i) { return c_.ap(i).zoneID; };
    label("ST01");
    zoneNumbers();
    label("ST01");
    label("ST06");
    label("SL00");
    static const char* const phaseKeys[] = {"RB00", "RB01", "RB02", "RB03", "RB04", "RB05"};
    texts("SL08", [&](int i) {
        const int p = airPhase(i);
        return p >= 0 && p <= 5 ? phaseKeys[p] : "RB05";
    });
    const double Tin = c_.pp(0).t > c_.ap(0).t ? c_.ap(0).t : c_.ap(n - 1).t;
    numbers("SL01", Get_Temperature_Str(), "%10.2f", [&](int i) {
        return double(Get_Temperature(limited((Tin + zones[i].zoneAirOutTemp) / 2)));
    });
    numbers("SL27", Get_Temperature_Str(), "%10.2f",
            [&](int i) { return double(Get_Temperature(limited(zones[i].zoneAirWallTemp))); });
    numbers("ST33", "", "%10.2f", [&](int i) { return zones[i].zoneAirPr; });
    numbers("ST34", "", "%10.2f", [&](int i) { return zones[i].zoneAirPrWall; });
    numbers("SL02", Get_Mass_Rate_Str(), "%10.0f", [&](int i) {
        if (liquidPhase(airPhase(i)))
            return 0.0;
        const HTCURVE_POINT &p = c_.ap(i), &q = c_.ap(i + 1);
        return Get_Mass_Rate(limited((p.vapFlow * p.mwVap + q.vapFlow * q.mwVap) / 2)) /
               double(paths_);
    });
    numbers("SL04", " ", "%10.2f",
            [&](int i) { return double(Get_HTC(limited(zones[i].zoneAirCoef))); });
    unitLine("  ", Get_HTC_Str());
    numbers("SL23", Get_Delta_P_Str(), "%10.2f",
            [&](int i) { return double(Get_Delta_P(limited(zones[i].zoneAirDp))); });
    numbers(
        "SL13", Get_Vap_Den_Str(), "%10.4f",
        [&](int i) { return double(Get_Vap_Den(c_.ap(i).rhoVap)); },
        [&](int i) { return liquidPhase(airPhase(i)); });
    numbers(
        "SL14", Get_Liq_Den_Str(), "%10.4f",
        [&](int i) { return double(Get_Liq_Den(c_.ap(i).rhoLiq)); },
        [&](int i) { return vapourPhase(airPhase(i)); });
    numbers("SL37", Get_Velocity_Str(), "%10.2f",
            [&](int i) { return double(Get_Velocity(limited(zones[i].zoneAirVel))); });
    numbers("SL39", " ", "%10.0f", [&](int i) { return zones[i].zoneAirRe; });
}

void ZonePage::write(int group)
{
    processPage(group);
    Put_Rpt_FormFeed();
    Put_Rpt_PageNo();
    airPage();
}

} // namespace

int WriteZoneReport(AirCase& c)
{
    VQT_Open_Msg("AirCool1.MSG");
    Put_Rpt_CRLF();
    const int zones = c.points() - 1;
    const int groups = zones > 0 ? (zones + 4) / 5 : 0;
    for (int g = 0; g < groups; ++g) {
        Put_Rpt_PageNo();
        const int columns = g + 1 < groups ? 5 : zones - (groups - 1) * 5;
        ZonePage(c, g, columns).write(g);
        Put_Rpt_FormFeed();
    }
    Put_Rpt_CRLF();
    VQT_Close_Msg();
    PackCase(c);
    return 0;
}

} // namespace tav::aircool
