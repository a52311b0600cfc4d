// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/aircooler/DataSheet.h"

#include "basekit/JobConfig.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/ReportWriter.h"
#include "engine/balances.h"
#include "engine/flash/hspflash.h"
#include "engine/jobpaths.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ThermoGlobals.h"
#include "exchangers/aircooler/AirCoolerCase.h"
#include "exchangers/common/ExchangerUtilities.h"
#include "exchangers/common/MessageCatalogue.h"
#include "platform/Files.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace tav::aircool {
namespace {

constexpr double AirDensity = 0.0739065;
constexpr int LatentHeatCode = 36, SpecificHeatCode = 27;

/// Where the sheet goes: the open report or the sheet file.
struct Sheet
{
    std::FILE* file = nullptr;
    /// The catalogue text of the key formatted with the arguments under the message check.
    template <class... Args>
    void line(const char* key, Args... args) const
    {
        std::string whole = tav::formatMessageText(Get_Msg(key), args...).substr(0, 399);
        char* text = whole.data();
        if (file != nullptr) {
            std::fputs(text, file);
            std::fputc('\n', file);
        } else {
            Put_Rpt_Line(text);
        }
    }
    bool report() const { return file == nullptr; }
};

double lim(double v)
{
    return UpLowLimit(v);
}

std::string res(unsigned id)
{
    return tav::res::loadString(id);
}

/// A text of a list of string ids by code; the last one for any code beyond the list.
std::string choice(int code, std::initializer_list<unsigned> ids)
{
    const int last = int(ids.size()) - 1;
    const int k = code < 0 || code > last ? last : code;
    return res(*(ids.begin() + k));
}

template <class T>
T fanField(const AirCase& c, std::size_t offset)
{
    T v {};
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&c.rec.fan) + offset, sizeof v);
    return v;
}

std::string materialName(int index)
{
    MatThermoCond m {};
    ReadShelMatData(index + 1, &m);
    char name[28] = {};
    std::memcpy(name, m.name, sizeof m.name);
    name[sizeof name - 1] = '\0';
    return name;
}

/// The flash-derived figures of the process at its two ends.
struct EndFlashes
{
    double nonCondIn = 0, nonCondOut = 0, nonCondMw = 0, vapourMw = 0;
    double steamIn = 0, steamOut = 0, waterIn = 0, waterOut = 0;
    double nonCondMwSum = 0, heavyMwSum = 0;
};

bool isHenry(int i)
{
    for (int k = 0; k < n_Henry && k < 20; ++k)
        if (is_henry[k] == i + 1)
            return true;
    return false;
}

EndFlashes flashEnds(const AirCase& c, int in, int out)
{
    EndFlashes e;
    const int n = c.points();
    double Tnc = 1000;
    for (double T : {c.ap(0).t, c.ap(n - 1).t, c.pp(0).t, c.pp(n - 1).t, 536.69})
        Tnc = std::min(Tnc, T);
    Tnc += 50;
    float feed[200] = {};
    for (int i = 0; i < 200; ++i)
        feed[i] = c.process.compFlow[i];
    int water = -1;
    for (int i = 0; i < nc; ++i)
        if (Get_Compi_ID(short(i)) == 62)
            water = i;
    auto nonCondensable = [&](int i) { return isHenry(i) || (cmp[i] && cmp[i]->tc < Tnc); };
    const int type = c.rec.general.processType;
    const bool condenser = type == 5 || type == 6 || type == 7;
    for (int end = 0; end < 2; ++end) {
        const HTCURVE_POINT& p = c.pp(end == 0 ? in : out);
        float V[200] = {}, L[200] = {}, K[200] = {}, species[200] = {};
        float Vt = 0, Lt = 0, T = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
        if (hspflash(feed, p.p, p.h, 0, p.t, V, L, &Vt, &Lt, &T, &Hv, &Hl, &Ht, K, &vf, species) !=
            0) {
            // The phases of an unconverged flash give no figures: the sheet prints the end's
            // as not calculated.
            const double none = std::numeric_limits<double>::quiet_NaN();
            (end == 0 ? e.nonCondIn : e.nonCondOut) = condenser ? none : 0.0;
            (end == 0 ? e.nonCondMw : e.vapourMw) = none;
            if (water >= 0) {
                (end == 0 ? e.steamIn : e.steamOut) = none;
                (end == 0 ? e.waterIn : e.waterOut) = none;
            }
            continue;
        }
        double nonCond = 0, nonCondMoles = 0, mwMoles = 0, vapMoles = 0, vapMw = 0;
        for (int i = 0; i < nc; ++i) {
            const double mw = cmp[i] ? cmp[i]->mw : 0.0;
            vapMoles += V[i];
            vapMw += mw * V[i];
            if (nonCondensable(i)) {
                nonCond += V[i] * mw;
                nonCondMoles += V[i];
                mwMoles += mw * V[i];
            }
        }
        (end == 0 ? e.nonCondIn : e.nonCondOut) = condenser ? nonCond : 0.0;
        if (end == 0)
            e.nonCondMw = nonCondMoles > 0 ? mwMoles / nonCondMoles : 0.0;
        else
            e.vapourMw = vapMoles > 0 ? vapMw / vapMoles : 0.0;
        if (water >= 0) {
            const double mw = cmp[water] ? cmp[water]->mw : 18.015;
            (end == 0 ? e.steamIn : e.steamOut) = V[water] * mw;
            (end == 0 ? e.waterIn : e.waterOut) = L[water] * mw;
        }
    }
    for (int i = 0; i < nc; ++i) {
        if (!cmp[i])
            continue;
        if (nonCondensable(i))
            e.nonCondMwSum += cmp[i]->mw;
        if (cmp[i]->tb > c.pp(out).t)
            e.heavyMwSum += cmp[i]->mw;
    }
    return e;
}

void writeSheet(AirCase& c, const Sheet& s)
{
    const int n = c.points();
    const bool processEntersLast = c.pp(0).t > c.ap(0).t;
    const int in = processEntersLast ? n - 1 : 0, out = processEntersLast ? 0 : n - 1;
    const int airIn = processEntersLast ? 0 : n - 1, airOut = processEntersLast ? n - 1 : 0;
    const HTCURVE_POINT &pi = c.pp(in), &po = c.pp(out);
    ACHX_RESULTS& r = c.rec.results;
    const ACHX_GENERAL& g = c.rec.general;
    const ACHX_TUBE& t = c.rec.tube;
    const ACHX_FIN& f = c.rec.fin;
    const ACHX_BUNDLE& b = c.rec.bundle;
    const ACHX_MISC& m = c.rec.misc;
    const bool finned = t.finType != 0;
    const double ratio = finned ? f.ratioFinnedToPlain : 1.0;
    const EndFlashes e = flashEnds(c, in, out);
    double* flows = c.process.moduleFlows;
    flows[0] = e.steamIn, flows[1] = e.steamOut, flows[2] = e.nonCondIn, flows[3] = e.nonCondOut;
    flows[4] = e.waterIn, flows[5] = e.waterOut;
    double latent = 0;
    if (s.report()) {
        int count = 0;
        for (int i = 0; i + 1 < n; ++i)
            if (c.pp(i).latentHeat > 0.001)
                latent += c.pp(i).latentHeat, ++count;
        latent = count > 0 ? latent / count : 0.0;
    } else {
        latent = (c.pp(0).latentHeat + c.pp(n - 1).latentHeat) / 2;
    }
    r.Usheet = r.duty / r.cmtd / r.areaEffective;
    const char* L = Get_Length_Str();
    const char* A = Get_Area_Str();
    const char* T = Get_Temperature_Str();
    const char* M = Get_Mass_Str();
    const char* D = Get_Diameter_Str();
    auto mass = [](double v) { return double(Get_Mass(lim(v))); };
    // A figure of an end flash that did not converge stays not a number, printed as such.
    auto flashMass = [&](double v) { return std::isnan(v) ? v : mass(v); };
    auto flashFigure = [](double v) { return std::isnan(v) ? v : lim(v); };
    auto temp = [](double v) { return double(Get_Temperature(lim(v))); };
    auto diam = [](double v) { return double(Get_Diameter(lim(v))); };
    auto vapMass = [](const HTCURVE_POINT& p) { return p.vapFlow * p.mwVap; };
    auto liqMass = [](const HTCURVE_POINT& p) { return p.liqFlow * p.mwLiq; };
    if (s.report()) {
        Put_Rpt_PageNo();
        for (const char* k : {"YO02", "YO01", "YO68", "YO02"})
            s.line(k);
    }
    s.line("YO03", L, double(Get_Length(lim(b.width * b.across))),
           double(Get_Length(lim(t.length * b.along))),
           res(c.rec.air.draft == 1 ? 27005 : 27004).c_str(), int(b.np2 * b.ns2));
    s.line("YO04", A, double(Get_Area(lim(r.areaEffective))),
           double(Get_Area(lim(r.areaEffective / ratio))));
    s.line("YO05", Get_Heat_Rate_Str(), double(Get_Heat_Rate(lim(r.duty))), T,
           double(Get_Delta_T(lim(r.cmtd))));
    s.line("YO06", Get_HTC_Str(), double(Get_HTC(lim(r.Usheet))),
           double(Get_HTC(lim(r.Usheet * ratio))), double(Get_HTC(lim(r.Uclean * ratio))));
    for (const char* k : {"YO68", "YO02", "YO07", "YO02"})
        s.line(k);
    s.line("YO08",
           choice(g.processType, {25332, 25332, 25334, 25335, 25336, 25337, 25338, 25585}).c_str());
    char name[15] = {};
    std::memcpy(name, c.rec.air.processName, sizeof c.rec.air.processName);
    s.line("YO09", name);
    s.line("YO10", M, mass(PointMassFlow(pi)), M, mass(vapMass(pi)), mass(vapMass(po)));
    // The process temperatures at the two ends of the heating curve.
    s.line("YO11", T, temp(pi.t), temp(po.t), M, flashMass(e.nonCondIn), flashMass(e.nonCondOut));
    s.line("YO12", T, M, flashMass(e.steamIn), flashMass(e.steamOut));
    s.line("YO13", Get_Mass_Heat_Str(), Get_Eng_Field(lim(latent), LatentHeatCode), M,
           flashMass(e.waterIn), flashMass(e.waterOut));
    s.line("YO14", Get_Pressure_Str(), double(Get_Pressure(lim(pi.p))), Get_Visc_Str(),
           double(Get_Visc(lim(pi.viscLiq))), double(Get_Visc(lim(po.viscLiq))));
    s.line("YO15", Get_Delta_P_Str(), double(Get_Delta_P(lim(g.allowedDp))),
           double(Get_Delta_P(lim(r.tubeDpTotal))), Get_Visc_Str(),
           double(Get_Visc(lim(pi.viscVap))), double(Get_Visc(lim(po.viscVap))));
    s.line("YO16", Get_FoulF_Str(), double(Get_FoulF(lim(g.tubeFouling))), Get_Liq_Den_Str(),
           double(Get_Liq_Den(lim(pi.rhoLiq))), double(Get_Liq_Den(lim(po.rhoLiq))));
    if (s.report())
        s.line("YO17", flashFigure(e.vapourMw), Get_Vap_Den_Str(),
               double(Get_Vap_Den(lim(pi.rhoVap))), double(Get_Vap_Den(lim(po.rhoVap))));
    else
        s.line("YO17", M, mass(e.heavyMwSum), Get_Vap_Den_Str(),
               double(Get_Vap_Den(lim(pi.rhoVap))), double(Get_Vap_Den(lim(po.rhoVap))));
    const char* cpUnit = Get_Eng_Str(SpecificHeatCode);
    if (s.report())
        s.line("YO18", flashFigure(e.nonCondMw), cpUnit,
               Get_Eng_Field(lim(pi.cpLiq), SpecificHeatCode),
               Get_Eng_Field(lim(po.cpLiq), SpecificHeatCode));
    else
        s.line("YO18", M, mass(e.nonCondMwSum), cpUnit,
               Get_Eng_Field(lim(pi.cpLiq), SpecificHeatCode),
               Get_Eng_Field(lim(po.cpLiq), SpecificHeatCode));
    s.line("YO19", cpUnit, Get_Eng_Field(lim(pi.cpVap), SpecificHeatCode),
           Get_Eng_Field(lim(po.cpVap), SpecificHeatCode));
    s.line("YO20", T, temp(pi.t), temp(po.t), Get_TC_Str(), double(Get_TC(lim(pi.condLiq))),
           double(Get_TC(lim(po.condLiq))));
    s.line("YO21", M, mass(liqMass(pi)), mass(liqMass(po)), Get_TC_Str(),
           double(Get_TC(lim(pi.condVap))), double(Get_TC(lim(po.condVap))));
    for (const char* k : {"YO68", "YO02", "YO22", "YO02"})
        s.line(k);
    const double airMass = PointMassFlow(c.ap(airIn));
    s.line("YO23", M, mass(airMass), L, double(Get_Length(lim(c.rec.air.elevation))));
    s.line("YO24", Get_Act_Vap_Vol_Rate_Str(), double(Get_Vap_Vol_Rate(lim(airMass / AirDensity))),
           T, temp(c.ap(airIn).t));
    // The fans' static pressure is the air side's drop, a difference in either place: a
    // gauge or absolute pressure unit's offset is no part of it.
    s.line("YO25", Get_Delta_P_Str(), double(Get_Delta_P(lim(r.airDp))), T, temp(c.ap(airOut).t));
    const double massVelocity = (c.ap(0).rhoVap + c.ap(n - 1).rhoVap) / 2 * r.faceVelocity;
    s.line("YO26", Get_Velocity_Str(), double(Get_Velocity(lim(r.faceVelocity))),
           lim(massVelocity));
    const double ambient = fanField<double>(c, 64);
    s.line("YO27", Get_Velocity_Str(), double(Get_Velocity(lim(massVelocity / AirDensity))), T,
           temp(ambient));
    for (const char* k : {"YO68", "YO02", "YO28", "YO02"})
        s.line(k);
    s.line("YO29", Get_Pressure_Str(), double(Get_Pressure(lim(m.designP))), Get_Pressure_Str(),
           double(Get_Pressure(lim(m.designP))), T, temp(m.designT));
    s.line("YO30");
    char conductivityName[28] = {};
    std::memcpy(conductivityName, c.rec.conductivity.name, sizeof c.rec.conductivity.name);
    conductivityName[sizeof conductivityName - 1] = '\0';
    s.line("YO31", L, double(Get_Length(lim(b.width))), double(Get_Length(lim(t.length))),
           choice(m.headerType, {27006, 27007, 27008, 27009, 27010, 27011}).c_str(),
           conductivityName);
    s.line("YO32", int(b.np1 * b.ns1), materialName(c.rec.materials.headerIndex).c_str(),
           res(t.seamless != 0 ? 27013 : 27012).c_str());
    s.line("YO33", int(b.rows), int(t.passes), D, diam(t.od));
    s.line("YO34", int(b.np1), int(b.ns1), lim(b.value44), D, diam(t.wall));
    s.line("YO35", int(b.np2), int(b.ns2), materialName(c.rec.materials.tubeIndex).c_str(),
           int(t.totalTubes));
    s.line("YO36", res(fanField<std::int32_t>(c, 104) != 0 ? 27022 : 27021).c_str(),
           choice(m.finKind, {27014, 27015, 27016, 27017, 27018, 27019, 27020}).c_str(), L,
           double(Get_Length(lim(t.length))));
    s.line("YO37", D, diam(0.0001), D, diam(t.pitch));
    s.line("YO38", res(fanField<std::int32_t>(c, 108) != 0 ? 27024 : 27023).c_str(), D,
           diam(c.rec.nozzles.inletDiam), int(c.rec.nozzles.inletCount));
    s.line("YO39", res(fanField<std::int32_t>(c, 112) != 0 ? 27026 : 27025).c_str(), D,
           diam(c.rec.nozzles.outletDiam), int(c.rec.nozzles.outletCount),
           choice(f.finKind, {27201, 27202, 27203, 27204}).c_str());
    s.line("YO41", choice(fanField<std::int32_t>(c, 52), {27027, 27028, 27029}).c_str(), D,
           diam(0.0), 0, D, diam(f.finOD));
    s.line("YO42", res(fanField<std::int32_t>(c, 116) != 0 ? 27131 : 27030).c_str(),
           choice(m.flangeRating, {27132, 27133, 27134, 27135, 27136, 27137, 27138, 27139, 27140,
                                   27141, 27142, 27143, 27144, 27145, 27146})
               .c_str(),
           D, diam(f.thickness));
    s.line("YO43", res(27131).c_str(), lim(f.finsPerInch));
    s.line("YO44");
    s.line("YO45", res(g.option12 == 1 ? 27030 : 27131).c_str());
    for (const char* k : {"YO46", "YO02", "YO68"})
        s.line(k);
    if (s.report()) {
        Put_Rpt_FormFeed();
        Put_Rpt_PageNo();
    }
    for (const char* k : {"YO68", "YO02", "YO47", "YO02", "YO48"})
        s.line(k);
    s.line("YO49",
           choice(fanField<std::int32_t>(c, 0), {27147, 27148, 27149, 27150, 27151}).c_str(),
           choice(fanField<std::int32_t>(c, 76), {27152, 27153, 27154}).c_str(),
           choice(fanField<std::int32_t>(c, 124), {27155, 27156, 27157, 27158}).c_str());
    const double speed = fanField<double>(c, 28);
    s.line("YO50", int(r.fansPerBay), lim(speed),
           choice(fanField<std::int32_t>(c, 72), {27159, 27160, 27161}).c_str(),
           choice(fanField<std::int32_t>(c, 120), {27162, 27163, 27164, 27165}).c_str());
    s.line("YO51", D, diam(r.fanDiameter), int(fanField<std::int32_t>(c, 24)), int(r.fansPerBay),
           int(r.fansPerBay));
    s.line("YO52", choice(fanField<std::int32_t>(c, 44), {27166, 27167, 27168}).c_str(),
           lim(fanField<double>(c, 80)), lim(fanField<double>(c, 128)));
    const int enclosure = fanField<std::int32_t>(c, 100);
    s.line("YO53", res(c.rec.materials.bladeMaterial != 0 ? 27206 : 27205).c_str(),
           choice(enclosure, {27169, 27170, 27170, 27171, 27172, 27173, 27174}).c_str(),
           lim(fanField<double>(c, 136)));
    const int voltage = fanField<std::int32_t>(c, 88), phases = fanField<std::int32_t>(c, 92);
    s.line("YO54", res(c.rec.materials.hubMaterial == 1 ? 27207 : 27206).c_str(),
           voltage == 0   ? 220
           : voltage == 1 ? 380
           : voltage == 2 ? 440
                          : 460,
           phases == 0   ? 3
           : phases == 1 ? 1
                         : 0,
           fanField<std::int32_t>(c, 96) != 0 ? 50 : 60,
           res(fanField<std::int32_t>(c, 144) != 0 ? 27176 : 27175).c_str());
    s.line("YO55", Get_Power_Str(), double(Get_Power(lim(r.fanPower))));
    const double tip = speed * r.fanDiameter * 3.14159 / 60 / 12;
    s.line("YO56", Get_Velocity_Str(),
           s.report() ? double(Get_Velocity(lim(tip))) : double(Get_Power(0.0)));
    for (const char* k : {"YO68", "YO02", "YO57", "YO02"})
        s.line(k);
    s.line("YO58", choice(fanField<std::int32_t>(c, 48), {27177, 27178, 27179, 27180}).c_str(),
           choice(fanField<std::int32_t>(c, 56), {27181, 27182, 27183, 27184}).c_str());
    s.line("YO59");
    s.line("YO60", res(27185).c_str(), T, temp(ambient));
    s.line("YO62", A, double(Get_Area(0.0)), double(Get_Area(0.0)), M, double(Get_Mass(0.0)), M,
           double(Get_Mass(0.0)));
    s.line("YO68");
    PackCase(c);
}

} // namespace

std::string DataSheetFileName(const std::string& caseCode, int unit, int mode)
{
    char name[300];
    if (mode == ModeOneStream || mode == ModeTwoStream) {
        std::snprintf(name, sizeof name, "%s_%d.T4X", caseCode.c_str(), unit);
    } else {
        const char letter = mode == ModeReboiler        ? 'K'
                            : mode == ModePumparound    ? 'P'
                            : mode == ModeRecirculation ? 'T'
                                                        : 'C';
        std::snprintf(name, sizeof name, "%s_%d_%c.T4X", caseCode.c_str(), unit, letter);
    }
    return name;
}

int dataSheetReport(AirCase& c)
{
    VQT_Open_Msg("yaAPI.MSG");
    writeSheet(c, Sheet {});
    VQT_Close_Msg();
    return 0;
}

void dataSheetFile(AirCase& c)
{
    GoToJobDir();
    const std::string name = DataSheetFileName(GetCaseCode(), c.info.unitID, c.info.exType);
    std::FILE* file = tav::openFileToWrite(name.c_str(), "w");
    if (file == nullptr) {
        char text[400];
        std::snprintf(text, sizeof text, "Can't open file %s.", name.c_str());
        AirMessage(text);
        return;
    }
    VQT_Open_Msg("yaAPI4x.MSG");
    Sheet sheet;
    sheet.file = file;
    writeSheet(c, sheet);
    VQT_Close_Msg();
    tav::closeWrittenFile(file);
}

} // namespace tav::aircool
