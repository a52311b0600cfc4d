// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/aircooler/Streams.h"

#include "basekit/MsgBoxes.h"
#include "engine/CompData.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/balances.h"
#include "engine/flash/tpflash.h"
#include "engine/props/MixtureMass.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "exchangers/aircooler/AirCoolerCase.h"
#include "exchangers/aircooler/Input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

using tav::UnitType;

namespace tav::aircool {
namespace {

constexpr double AirDensity = 0.0739065, AirMolWeight = 28.951, AirHeatCapacity = 0.2398;
constexpr short AirId = 475, WaterId = 62;
constexpr double DefaultDryAir = 10000.0;

/// The heat-exchanger service of the exchanger mode.
int serviceOf(int mode)
{
    switch (mode) {
    case ModeCondenser:
        return 1;
    case ModeReboiler:
        return 2;
    case ModePumparound:
        return 3;
    case ModeRecirculation:
        return 4;
    default:
        return 0;
    }
}

SBUFFER record(short id)
{
    SBUFFER s {};
    Get_Stream_Rec(&s, id);
    return s;
}

void loadSides(AirCase& c)
{
    char names[2][14] = {};
    loadStreamInformation(&c.info, &c.process, &c.air, names[0], names[1]);
    std::memcpy(c.rec.air.processName, names[0], 12);
    std::memcpy(c.rec.air.airName, names[1], 12);
}

double sideMass(const STREAM_INFO& s)
{
    float flows[200];
    double total = 0;
    for (int i = 0; i < 200; ++i) {
        flows[i] = s.compFlow[i];
        total += flows[i];
    }
    return total * mweight(flows);
}

int sideType(const STREAM_INFO& s)
{
    if (s.vfIn > 1e-12 || s.vfOut > 1e-12) {
        if (s.vfIn >= 0.999999999999 && s.vfOut >= 0.999999999999)
            return s.tIn > s.tOut ? 0 : 1;
        return s.vfIn > s.vfOut ? 4 : 5;
    }
    return s.tIn > s.tOut ? 2 : 3;
}

/// A stream name of at most 12 characters, terminated when shorter.
void setLabel(SBUFFER& s, const char* name)
{
    std::memset(s.label, 0, sizeof s.label);
    std::memcpy(s.label, name, std::min(std::strlen(name), sizeof s.label));
}

} // namespace

int ExchangerClassOf(const EBUFFER& unit)
{
    switch (unit.type) {
    case unitCode(UnitType::HeatExchanger):
        return unit.streams[2] != 0 ? 1 : 0;
    case unitCode(UnitType::Tower):
        return 2;
    case unitCode(UnitType::TowerPlus):
        return 3;
    case unitCode(UnitType::Scds):
        return 4;
    default:
        return 5;
    }
}

int MakeAirStreams(int kind, int source, const EBUFFER& unit, AirCase& c)
{
    (void)source;
    // Columns keep their process streams as temporary records beside the air.
    const bool column = kind == 1;
    const short airIn = short(nstream + (column ? 3 : 1)),
                airOut = short(nstream + (column ? 4 : 2));
    const double A = FaceArea(c);
    c.rec.results.faceArea = A;
    for (;;) {
        const int edited = EditAirData(c);
        if (edited != 1)
            return 0;
        if (c.rec.air.faceVelocity >= 1e-12 || c.air.tOut >= 1e-12)
            break;
        AirMessage("Please specify outlet air temperature or face velocity.", 16);
    }
    int airPos = -1, waterPos = -1;
    for (int i = 0; i < nc; ++i) {
        const short id = Get_Compi_ID(short(i));
        if (id == AirId)
            airPos = i;
        if (id == WaterId)
            waterPos = i;
    }
    if (airPos < 0) {
        AirMessage("Please add air in component list.", 16);
        return 0;
    }
    const double humidity = c.rec.general.humidity;
    if (waterPos < 0 && humidity > 1e-12) {
        AirMessage("Please add water in component list.", 16);
        return 0;
    }
    const double dry = c.airOutSpecified() == 0
                           ? A * 3600 * c.rec.air.faceVelocity * AirDensity / AirMolWeight
                           : DefaultDryAir;
    SBUFFER in {};
    in.comp_flow[airPos] = float(dry);
    float total = float(dry), vf = 1.0f;
    if (humidity > 0) {
        float water = 0;
        double H = 0;
        if (CalcHumidity(in.comp_flow, c.air.tIn, c.air.pIn, humidity, &water, &total, &vf, &H) !=
            0) {
            if (waterPos >= 0)
                in.comp_flow[waterPos] = 0;
            total = float(dry);
        } else if (waterPos >= 0) {
            in.comp_flow[waterPos] = water;
        }
    }
    in.id = in.id_again = airIn;
    in.total_flow = total;
    in.temperature = float(c.air.tIn);
    in.pressure = float(c.air.pIn);
    in.vapor_fraction = 1.0f;
    in.new_flag = 1;
    in.from_unit = in.to_unit = 0;
    setLabel(in, "Air Flow In");
    Put_Stream_Rec(&in, airIn);
    SBUFFER back = record(airIn);
    back.pressure = float(c.air.pOut);
    back.temperature = float(c.air.tOut);
    back.id = back.id_again = airOut;
    back.new_flag = 1;
    back.from_unit = back.to_unit = 0;
    setLabel(back, "Air Flow Out");
    Put_Stream_Rec(&back, airOut);
    const short first = short(std::abs(unit.streams[0])), second = short(std::abs(unit.streams[1]));
    const short processIn = column ? short(nstream + 1) : first;
    const short processOut = column ? short(nstream + 2) : second;
    const SBUFFER process = record(first);
    Get_Exch_Streams(c.info.unitID, serviceOf(c.info.exType), c.info.pumpAroundID,
                     c.airOutSpecified() + 1, processIn, airIn, processOut, airOut, 0.0f, 2,
                     process.temperature, 0);
    c.info.streamID[0] = processIn;
    c.info.streamID[1] = processOut;
    c.info.streamID[2] = airIn;
    c.info.streamID[3] = airOut;
    loadSides(c);
    const double Q = c.process.hIn - c.process.hOut;
    const double Tmin = std::fmin(c.process.tIn, c.process.tOut);
    if (c.airOutSpecified() == 0) {
        const double vmin = Q / ((Tmin - c.air.tIn) * AirHeatCapacity) / (3600 * A * AirDensity);
        if (c.rec.air.faceVelocity < vmin) {
            char text[120];
            std::snprintf(text, sizeof text,
                          "Face velocity should be greater than %10.4f ft/sec to avoid pinch.",
                          vmin);
            AirMessage(text, 16);
            return -1;
        }
        return 0;
    }
    if (c.air.tOut > Tmin)
        return 1;
    if (c.air.tIn > Tmin) {
        AirMessage("Air inlet temperature should be less than process temperature.", 16);
        return -1;
    }
    if (c.air.tIn > c.air.tOut) {
        AirMessage("Air inlet temperature should be less than outlet temperature.", 16);
        return -1;
    }
    return 0;
}

int PickTubeSideInlet(const EBUFFER& unit, AirCase& c)
{
    AirMessage("Please select a stream entering tube side.   ");
    short picked = 0;
    bool accepted = false;
    for (;;) {
        short ids[2] = {};
        char prompt[2] = "";
        if (SelectStreamsOnPFD(ids, 1, prompt) != 1)
            break;
        const short s = ids[0];
        bool valid = false;
        for (int k = 0; k < 4; ++k)
            valid = valid || (s > 0 && unit.streams[k] == s);
        if (valid) {
            picked = s;
            accepted = true;
            break;
        }
        AirMessage("The selection is not valid. A stream entering the heat exchanger is expected.",
                   16);
    }
    if (!accepted)
        return -1;
    const bool first = picked == unit.streams[0];
    const short a = short(std::abs(unit.streams[0])), b = short(std::abs(unit.streams[1]));
    const short d = short(std::abs(unit.streams[2])), e = short(std::abs(unit.streams[3]));
    c.info.streamID[0] = first ? a : b;
    c.info.streamID[1] = first ? d : e;
    c.info.streamID[2] = first ? b : a;
    c.info.streamID[3] = first ? e : d;
    const SBUFFER in = record(c.info.streamID[2]), out = record(c.info.streamID[3]);
    if (in.vapor_fraction >= 1 && out.vapor_fraction >= 1) {
        loadSides(c);
        return 0;
    }
    AirMessage("Shell side is not a vapor-only stream.", 16);
    return -1;
}

int SetUpStreamsByClass(int source, AirCase& c)
{
    EBUFFER unit {};
    Get_Unit_Rec(&unit, c.info.unitID);
    c.rec.air.count1 = c.rec.air.count2 = nc;
    const int cls = ExchangerClassOf(unit);
    int result = 0;
    if (cls == 0)
        result = MakeAirStreams(0, source, unit, c);
    else if (cls == 1)
        result = PickTubeSideInlet(unit, c);
    else
        result = MakeAirStreams(1, source, unit, c);
    return result == -1 ? -1 : 0;
}

int CheckStreamTemperatures(const AirCase& c)
{
    const SBUFFER* s[4] = {};
    SBUFFER copies[4];
    for (int k = 0; k < 4; ++k) {
        std::memcpy(&copies[k], c.rec.streams[k], sizeof copies[k]);
        s[k] = &copies[k];
    }
    const double Hpi = s[0]->enthalpy, Hpo = s[1]->enthalpy, Hai = s[2]->enthalpy,
                 Hao = s[3]->enthalpy;
    const double Tpi = s[0]->temperature, Tpo = s[1]->temperature, Tai = s[2]->temperature,
                 Tao = s[3]->temperature;
    bool any = false;
    auto rule = [&](bool applies, const char* text) {
        if (applies) {
            AirMessage(text, 16);
            any = true;
        }
    };
    rule(Hpi < Hpo && Tai < Tpo, "Process side gains enthalpy. Utility inlet temperature shoud be "
                                 "higher than process outlet temperature.");
    rule(Hpi > Hpo && Tai > Tpo, "Process side loses enthalpy. Utility inlet temperature should "
                                 "be lower than process outlet temperature.");
    rule(Hpi < Hpo && Tao < Tpi, "Process side gains enthalpy. Utility outlet temperature should "
                                 "be higher than process inlet temperature.");
    rule(Hpi > Hpo && Tao > Tpi, "Process side loses enthalpy. Utility outlet temperature should "
                                 "be lower than process inlet temperature.");
    rule((Hpi < Hpo && Hai < Hao) || (Hpi > Hpo && Hai > Hao),
         "The tube side and shell side are either both heating or both cooling.\nPlease reenter "
         "the data.");
    if (!any)
        return 0;
    return AirMessage("There is an error in the stream data. Reenter utility stream data?", 4) ==
                   IdYesButton
               ? -1
               : 1;
}

void FillZoneConditions(AirCase& c)
{
    const int n = c.points();
    for (int i = 0; i + 1 < n && i < 31; ++i) {
        ACHX_ZONE& z = c.rec.zones[i];
        const HTCURVE_POINT &p = c.pp(i), &q = c.pp(i + 1), &a = c.ap(i), &b = c.ap(i + 1);
        z.zoneTubeTemp = (p.t + q.t) / 2;
        z.tubePressure = (p.p + q.p) / 2;
        z.zoneAirTemp = (a.t + b.t) / 2;
        z.airPressure = (a.p + b.p) / 2;
        z.tubeT0 = p.t;
        z.tubeP0 = p.p;
        z.airT0 = a.t;
        z.airP0 = a.p;
        z.zoneVapFrac =
            (MassVaporFraction(i, 1, &c.curve) + MassVaporFraction(i + 1, 1, &c.curve)) / 2;
        z.airVapFrac =
            (MassVaporFraction(i, 0, &c.curve) + MassVaporFraction(i + 1, 0, &c.curve)) / 2;
    }
}

int BuildHeatCurve(AirCase& c)
{
    if (DoHtCurve(c.info.unitID, &c.curve, &c.spec, &c.process, &c.air) != 0)
        return -1;
    FillZoneConditions(c);
    PackCase(c);
    return 0;
}

int ClassifySides(AirCase& c)
{
    c.process.massFlow = sideMass(c.process);
    if (c.process.massFlow <= 1e-12) {
        AirMessage("No fluid on tube side.", 16);
        return -1;
    }
    c.air.massFlow = sideMass(c.air);
    if (c.air.massFlow <= 1e-12) {
        AirMessage("No mass flow on shell side.", 16);
        return -1;
    }
    const int p = sideType(c.process), a = sideType(c.air);
    c.rec.air.processSideType = p;
    c.rec.air.airSideType = a;
    const bool heats = [](int t) { return t == 1 || t == 3 || t == 5; }(p);
    const bool airHeats = a == 1 || a == 3 || a == 5;
    if (heats == airHeats) {
        AirMessage("The tube side and shell side are either both heating or both cooling.\nPlease "
                   "reenter the data.",
                   16);
        return -1;
    }
    return 0;
}

int SetUpStreams(int source, AirCase& c)
{
    for (;;) {
        if (SetUpStreamsByClass(source, c) == -1)
            return -1;
        for (int k = 0; k < 4; ++k) {
            SBUFFER s = record(c.info.streamID[k]);
            std::memcpy(c.rec.streams[k], &s, sizeof s);
        }
        const int check = CheckStreamTemperatures(c);
        if (check == 1)
            return -1;
        if (check == 0)
            break;
    }
    if (BuildHeatCurve(c) != 0)
        return -1;
    ClassifySides(c);
    PackCase(c);
    return 0;
}

int CheckStreamsUnchanged(AirCase& c)
{
    if (c.info.exType != ModeOneStream)
        return 1;
    const SBUFFER in = record(c.info.streamID[0]), out = record(c.info.streamID[1]);
    auto off = [](double stored, double current) {
        return std::fabs((stored - current) / (stored + 0.01)) > 1e-6;
    };
    const STREAM_INFO& p = c.process;
    const bool changed =
        p.streamID != c.info.streamID[0] || off(p.tIn, in.temperature) || off(p.pIn, in.pressure) ||
        off(p.hIn, in.enthalpy) || off(p.vfIn, in.vapor_fraction) || off(p.tOut, out.temperature) ||
        off(p.pOut, out.pressure) || off(p.hOut, out.enthalpy) || off(p.vfOut, out.vapor_fraction);
    if (!changed)
        return 1;
    return AirMessage("Data affecting this heat exchangers sizing has been changed in TAVRINO. Do "
                      "you wish to reenter the stream information?",
                      4) == IdYesButton
               ? 0
               : 1;
}

} // namespace tav::aircool
