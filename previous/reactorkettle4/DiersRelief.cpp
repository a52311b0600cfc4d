// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The DIERS relief record of the batch reactor.
#include "previous/reactorkettle4/DiersRelief.h"

#include "previous/automation4/MsgWin4.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <numbers>

namespace vq4 {

namespace {

// Turns the reactor's relief items and vessel state into a numbered input vector and hands it to
// an installable engine function. SetVoidFraction and SetTempRiseRate have to run before
// BuildInput, which copies their results into the vector; RunRelief then passes that same vector
// on. The engine pointer is shared by all relief records and stays null until setDiersEngine is
// called.
DiersEngineFn& diersEngine()
{
    static DiersEngineFn engine = nullptr;
    return engine;
}

double diersReal(const UnitOpDataArray* data, unsigned id)
{
    double v = 0.0;
    if (data)
        data->UnloadFloatObj(v, BatchParam(id), 0);
    return v;
}

double diersInt(const UnitOpDataArray* data, unsigned id)
{
    int v = 0;
    if (data)
        data->UnloadIntObj(v, BatchParam(id));
    return double(v);
}

/// A zero coefficient takes its default, written back so that the user sees it.
double diersOrDefault(UnitOpDataArray* data, unsigned id, double fallback)
{
    const double v = diersReal(data, id);
    if (v != 0.0)
        return v;
    if (data)
        data->LoadFloatObj(BatchParam(id), fallback, 0);
    return fallback;
}

} // namespace

void setDiersEngine(DiersEngineFn engine)
{
    diersEngine() = engine;
}

DiersRelief::DiersRelief(int chargeStream)
    : m_ChargeStream(chargeStream)
    , m_Input(60, 0.0)
{}

DiersRelief::~DiersRelief() = default;

void DiersRelief::SetVoidFraction(double vapourVolume, double liquidVolume)
{
    const double total = vapourVolume + liquidVolume;
    m_VoidFraction = total != 0.0 ? vapourVolume / total : 0.0;
}

void DiersRelief::SetTempRiseRate(double before, double after, double timeStep)
{
    // A rise of 18 over a step of 0.5 gives 36 per hour, and 36 / 6480 is about 0.0056. A zero
    // step yields 0 instead of a division by zero.
    m_TempRiseRate = timeStep != 0.0 ? (after - before) / timeStep / 6480.0 : 0.0;
}

// Requires reactor.m_Charge to be set whenever the set pressure is nonzero. The vent is checked
// last, so on a 97 or 96 return the other slots are already filled and defaults already written
// back, while slot 49 keeps its earlier value.
int DiersRelief::BuildInput(UnitOpDataArray* data, const DyBatRxt& reactor)
{
    unsigned chargeRec = 0;
    if (data)
        data->UnloadUIntObj(chargeRec, BatchParam(250));
    // The record number is stored negated, replacing the number given to the constructor.
    m_ChargeStream = -int(chargeRec);

    NkVector& in = m_Input;
    const double diameter = diersReal(data, 28);
    const double volume = diersReal(data, 2);
    const double setP = diersReal(data, 59);
    in[0] = double(m_ChargeStream);
    in[1] = 3.0;
    in[2] = diameter;
    // Height of a cylinder with the vessel's volume and diameter: volume 100 and diameter 4 give
    // 400 / (16 pi), about 7.96.
    in[3] = diameter != 0.0 ? 4.0 * volume / (std::numbers::pi * diameter * diameter) : 0.0;
    in[4] = 0.0;
    in[5] = 3.0;
    in[6] = 0.0;
    in[7] = diersReal(data, 164);
    in[8] = m_VoidFraction;
    in[9] = diersInt(data, 53);
    in[10] = diersOrDefault(data, 55, 1.2);
    in[11] = diersReal(data, 56);
    in[12] = diersReal(data, 57);
    in[13] = diersInt(data, 58);
    in[14] = setP;
    // Overpressure as a fraction of the set pressure: a charge at 55 against a set pressure of 50
    // gives 0.1.
    in[15] = setP != 0.0 ? (reactor.m_Charge->m_Pressure - setP) / setP : 0.0;
    in[16] = diersReal(data, 60);
    in[17] = 4.0;
    in[19] = diersReal(data, 161);
    in[26] = 0.0;
    in[27] = m_TempRiseRate;
    in[28] = m_TempRiseRate;
    in[30] = diersReal(data, 62);
    in[31] = diersOrDefault(data, 63, 1.0);
    in[32] = diersOrDefault(data, 64, 1.0);
    in[33] = diersOrDefault(data, 65, 1.0);
    in[34] = 0.0;
    in[35] = 0.005;
    in[41] = diersInt(data, 54);
    // Slots 43 and 44 repeat 5 and 6, so they must be filled after them.
    in[43] = in[5];
    in[44] = in[6];
    in[51] = 0.0;

    int ventRec = 0;
    if (data)
        data->UnloadIntObj(ventRec, BatchParam(61));
    if (ventRec == 0) {
        ReportBatchMessage(97, BatchNoValue, 0.0);
        return 97;
    }
    NkStream* vent = FindStreamByRecID(unsigned(ventRec));
    const StreamObjectHooks& h = streamObjectHooks();
    // A missing userID hook is reported like an unknown stream, since the vent's user number could
    // not be obtained.
    if (!vent || !h.userID) {
        ReportBatchMessage(96, BatchNoValue, 0.0);
        return 96;
    }
    in[49] = double(h.userID(vent));
    return 0;
}

int DiersRelief::RunRelief()
{
    if (DiersEngineFn engine = diersEngine()) {
        engine(m_Input);
    } else {
        // The static flag limits the message to one per program run, however many reactors or time
        // steps call this. The return value is 0 with or without an engine, so callers cannot tell
        // from it whether a calculation ran.
        static bool told = false;
        if (!told)
            MsgWinAddLine("Batch reactor: the engine's DIERS relief calculation is not available");
        told = true;
    }
    return 0;
}

} // namespace vq4
