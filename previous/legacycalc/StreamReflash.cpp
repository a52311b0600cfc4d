// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reflash of a stored stream by the previous engine's flashes.
#include "previous/legacycalc/StreamReflash.h"

#include "engine/EngineMessages.h"
#include "engine/utilities.h"
#include "platform/Error.h"
#include "previous/legacycalc/JobConversion.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

namespace vq4 {

namespace {

constexpr float NoFlow = 1e-15f;
/// Control value every flash of a reflash is given in place of a feed enthalpy.
constexpr double FlashControl = 10.0;
constexpr double StartTemperature = 560.0; // R
constexpr double StartPressure = 100.0;    // psia
/// Enthalpy code of an enthalpy set by a calculation.
constexpr short CalculatedEnthalpy = 10000;
/// The engine message of a reflash that did not converge (takes the stream id).
constexpr short ReflashFailed = 2004;
/// How far the stored values of a stream may lie from those its state makes: an enthalpy per
/// mole of its flow (about a tenth of a degree of warmth of a liquid) and a share of the
/// enthalpy for the scatter of the flash's convergence (a reflash of a stored two-phase feed
/// lies up to 2e-6 of it from the stored value; the record's float keeps 6e-8), a vapour
/// fraction, a temperature and a share of the pressure found by a flash (its tolerances and the
/// record's float precision lie well inside).
constexpr double EnthalpyPerMole = 2.0; // Btu/lbmol
constexpr double EnthalpyShare = 1e-5;
constexpr double VapourFraction = 2e-3;
constexpr double Temperature = 0.05; // R
constexpr double PressureShare = 1e-3;

/// The vectors and results of one flash of a record.
struct FlashWork
{
    std::array<float, 200> vap {}, liq {}, k {}, species {};
    float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vfrac = 0, dh = 0, t = 0, p = 0;
};

unsigned tpFlash(STREAM_REC& s, FlashWork& w)
{
    const unsigned status = TPFlash(s.comp_flow, FlashControl, s.temperature, s.pressure,
                                    w.vap.data(), w.liq.data(), &w.vflow, &w.lflow, &w.hv, &w.hl,
                                    &w.htot, &w.vfrac, w.k.data(), &w.dh, w.species.data());
    s.enthalpy = w.htot;
    s.vapor_fraction = w.vfrac;
    return status;
}

unsigned vpFlash(STREAM_REC& s, FlashWork& w, double tStart)
{
    const unsigned status = VPFlash(s.comp_flow, s.vapor_fraction, s.pressure, FlashControl, tStart,
                                    0, w.vap.data(), w.liq.data(), &w.vflow, &w.lflow, &w.t, &w.hv,
                                    &w.hl, &w.htot, w.k.data(), &w.dh, w.species.data());
    s.temperature = w.t;
    s.enthalpy = w.htot;
    return status;
}

unsigned vtFlash(STREAM_REC& s, FlashWork& w, double pStart)
{
    const unsigned status = VTFlash(s.comp_flow, s.vapor_fraction, s.temperature, FlashControl,
                                    pStart, 0, w.vap.data(), w.liq.data(), &w.vflow, &w.lflow, &w.p,
                                    &w.hv, &w.hl, &w.htot, w.k.data(), &w.dh, w.species.data());
    s.pressure = w.p;
    s.enthalpy = w.htot;
    return status;
}

unsigned hpFlash(STREAM_REC& s, FlashWork& w, double tStart)
{
    const unsigned status = HSPFlash(s.comp_flow, s.pressure, s.enthalpy, 0, tStart, w.vap.data(),
                                     w.liq.data(), &w.vflow, &w.lflow, &w.t, &w.hv, &w.hl, &w.htot,
                                     w.k.data(), &w.vfrac, w.species.data());
    s.temperature = w.t;
    s.vapor_fraction = w.vfrac;
    return status;
}

/// Whether stream id (a user id, or -r for record r) is drawn or has a stored record.
bool drawnOrStored(short id)
{
    if (id >= 0 && FindStreamByUserID(unsigned(id)))
        return true;
    StreamInput store(0);
    std::unique_ptr<StreamDataArray> data(
        store.LoadData(unsigned(id < 0 ? -id : id), 0, std::string()));
    return data != nullptr;
}

/// Flashes record s at the conditions it gives, as reflash_stream orders them; false when no
/// flash could run (the state is not given). status receives the flash's status.
bool flashAtGivenConditions(STREAM_REC& s, FlashWork& w, unsigned& status)
{
    const double tStart = s.temperature > 0.0f ? double(s.temperature) : StartTemperature;
    const double pStart = s.pressure > 0.0f ? double(s.pressure) : StartPressure;
    status = 0;
    if (s.temp_given != 0 && s.pres_given != 0)
        status = tpFlash(s, w);
    else if (s.pres_given != 0 && s.vf_given != 0)
        status = vpFlash(s, w, tStart);
    else if (s.temp_given == 0 || s.vf_given == 0) {
        if (s.temperature > 0.0f && s.pressure > 0.0f)
            status = tpFlash(s, w);
        else if (s.pres_given == 1 && s.enth_given == CalculatedEnthalpy)
            status = hpFlash(s, w, tStart);
        else
            return false;
    } else
        status = vtFlash(s, w, pStart);
    return true;
}

/// The models the stored stream records were written with.
std::array<short, 16>& storedRecordModels()
{
    static std::array<short, 16> words {};
    return words;
}

std::string shown(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

} // namespace

short reflash_stream(short id)
{
    // A stream that is not drawn and has nothing stored has nothing to flash; writing it back
    // would make a record of nothing.
    if (!drawnOrStored(id))
        return 0;
    STREAM_REC s;
    Get_Stream_Rec(&s, id);
    s.flashed = 0;
    const int n = std::clamp<int>(get_nc(), 0, int(std::size(s.comp_flow)));
    if (s.total_flow > 0.0f && s.total_flow < NoFlow &&
        std::all_of(s.comp_flow, s.comp_flow + n, [](float f) { return f >= 0.0f; })) {
        // A flow too small to flash as it stands is flashed per mole, its enthalpy taken back
        // to its flow: a state it keeps from before cannot stand beside it.
        const double flow = double(s.total_flow);
        STREAM_REC unit = s;
        for (int i = 0; i < n; ++i)
            unit.comp_flow[i] = float(double(s.comp_flow[i]) / flow);
        unit.total_flow = 1.0f;
        unit.enthalpy = float(double(s.enthalpy) / flow);
        FlashWork w;
        unsigned status = 0;
        if (flashAtGivenConditions(unit, w, status) && status != 1) {
            s.temperature = unit.temperature;
            s.pressure = unit.pressure;
            s.vapor_fraction = unit.vapor_fraction;
            s.enthalpy = float(double(unit.enthalpy) * flow);
            s.flashed = 1;
        } else
            s.enthalpy = 0.0f;
        Put_Stream_Rec(&s, id);
        return s.flashed;
    }
    if (s.total_flow < NoFlow) {
        s.origin = 0;
        Put_Stream_Rec(&s, id);
        return 0;
    }
    FlashWork w;
    unsigned status = 0;
    if (flashAtGivenConditions(s, w, status))
        s.flashed = 1;
    else
        s.enthalpy = 0.0f;
    Put_Stream_Rec(&s, id);
    if (status == 1)
        Disp_Error_String(
            tav::formatMessageText(engineMessage(ReflashFailed).c_str(), int(id)).c_str());
    return s.flashed;
}

std::string storedStateFault(const STREAM_REC& stored)
{
    const double flow = double(stored.total_flow);
    const int n = std::clamp<int>(get_nc(), 0, int(std::size(stored.comp_flow)));
    if (flow > 0.0 && flow < NoFlow &&
        std::all_of(stored.comp_flow, stored.comp_flow + n, [](float f) { return f >= 0.0f; })) {
        // A flow too small to flash as it stands is judged per mole: the same stream at 1 lbmol/h
        // against its stored values over its flow (-1.2e7 Btu/h beside 1e-18 lbmol/h is no
        // state's, at any flow).
        STREAM_REC unit = stored;
        for (int i = 0; i < n; ++i)
            unit.comp_flow[i] = float(double(stored.comp_flow[i]) / flow);
        unit.total_flow = 1.0f;
        unit.enthalpy = float(double(stored.enthalpy) / flow);
        const std::string fault = storedStateFault(unit);
        if (fault.rfind("holds an enthalpy of ", 0) != 0)
            return fault;
        FlashWork w;
        unsigned status = 0;
        STREAM_REC s = unit;
        (void)flashAtGivenConditions(s, w, status);
        return "holds an enthalpy of " + shown(stored.enthalpy) + " Btu/h beside a flow of " +
               shown(flow) + " lbmol/h, where its temperature, pressure and flows make " +
               shown(double(s.enthalpy) * flow) + " Btu/h";
    }
    if (!(flow >= NoFlow)) {
        // A stream of no flow, none of any component either, carries no enthalpy: a heat rate
        // stored beside it is no state's.
        const bool none =
            std::none_of(stored.comp_flow, stored.comp_flow + n, [](float f) { return f != 0.0f; });
        if (none && std::isfinite(stored.enthalpy) &&
            std::fabs(double(stored.enthalpy)) > EnthalpyPerMole * NoFlow)
            return "holds an enthalpy of " + shown(stored.enthalpy) +
                   " Btu/h, where its flows, none, make 0 Btu/h";
        return {};
    }
    STREAM_REC s = stored;
    FlashWork w;
    unsigned status = 0;
    // A state that is not given, or a flash that does not converge, cannot judge the values.
    if (!flashAtGivenConditions(s, w, status) || status == 1 || !std::isfinite(s.enthalpy))
        return {};
    // Each value against its own flow: the enthalpy per mole of the stream, the vapour fraction
    // as a fraction, the temperature and pressure a flash found to the flash's tolerance.
    const double allowed = EnthalpyPerMole * flow + EnthalpyShare * std::fabs(double(s.enthalpy));
    // A stored value that is not a number is no state's either: it is judged as one far off.
    if (!(std::fabs(double(stored.enthalpy) - double(s.enthalpy)) <= allowed))
        return "holds an enthalpy of " + shown(stored.enthalpy) +
               " Btu/h, where its temperature, pressure and flows make " + shown(s.enthalpy) +
               " Btu/h";
    if (!(std::fabs(double(stored.vapor_fraction) - double(s.vapor_fraction)) <= VapourFraction))
        return "holds a vapour fraction of " + shown(stored.vapor_fraction) +
               ", where its temperature, pressure and flows make " + shown(s.vapor_fraction);
    if (std::fabs(double(stored.temperature) - double(s.temperature)) > Temperature)
        return "holds a temperature of " + shown(stored.temperature) +
               " R, where its given state makes " + shown(s.temperature) + " R";
    if (std::fabs(double(stored.pressure) - double(s.pressure)) >
        PressureShare * double(s.pressure))
        return "holds a pressure of " + shown(stored.pressure) +
               " psia, where its given state makes " + shown(s.pressure) + " psia";
    return {};
}

std::vector<StoredFeedFault> storedFeedFaults()
{
    std::vector<StoredFeedFault> faults;
    short* ids = nullptr;
    short count = 0;
    Get_All_Stream_Ids(&ids, &count);
    for (int i = 0; ids && i < count; ++i) {
        STREAM_REC s;
        if (ids[i] <= 0 || Get_Stream_Rec(&s, ids[i]) != 0 || s.from_unit > 0)
            continue;
        if (std::string fault = storedStateFault(s); !fault.empty())
            faults.push_back({ids[i], s.to_unit, fault});
    }
    dfree(ids);
    return faults;
}

void noteStoredRecordModels()
{
    storedRecordModels() = jobModelWords();
}

bool modelsChangedSinceRecordsStored()
{
    return storedRecordModels() != jobModelWords();
}

int RellReflashStream(unsigned id)
{
    try {
        reflash_stream(short(id));
        return 1;
    } catch (const tav::Error&) {
        return 0;
    }
}

} // namespace vq4
