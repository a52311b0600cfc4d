// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The user unit-operation interface over the engine's records, slot buffers and globals.
#include "engine/useradd/UserInterface.h"

#include "engine/CompData.h"
#include "engine/CostIndex.h"
#include "engine/EngUnits.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/props/StreamProperty.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"

#include <algorithm>
#include <cmath>
#include <cstring>

double UsrEqnA = 0.0, UsrEqnB = 0.0, UsrEqnC = 0.0, UsrEqnD = 0.0, UsrEqnE = 0.0;
double UsrEqnTemp = 0.0;
double UsrEqnX = 0.0;

namespace {

int comps()
{
    return std::clamp<int>(nc, 0, MaxComps);
}

// Slot s (1 to 13) of a slot buffer, or null outside a unit's calculation or the slot range.
SINPUTS* slotBuffer(SINPUTS* buffer, short slot)
{
    return buffer && slot >= 1 && slot <= NumSlots ? buffer : nullptr;
}

short getSlot(SINPUTS* buffer, short slot, float* flows, float* T, float* P, float* vf, float* H)
{
    if (slot <= 0)
        return 1;
    SINPUTS* b = slotBuffer(buffer, slot);
    if (!b)
        return 1;
    const int s = slot - 1;
    if (flows)
        std::copy_n(b->comp[s], comps(), flows);
    *T = b->temp[s];
    *P = b->pres[s];
    *vf = b->vfrac[s];
    *H = b->enth[s];
    return 0;
}

short putSlot(
    SINPUTS* buffer, short slot, const float* flows, double T, double P, double vf, double H)
{
    if (slot <= 0)
        return 1;
    SINPUTS* b = slotBuffer(buffer, slot);
    if (!b)
        return 1;
    const int s = slot - 1;
    float total = 0.0f;
    for (int i = 0; i < comps(); ++i) {
        b->comp[s][i] = flows[i];
        total += flows[i];
    }
    b->flow[s] = total;
    b->temp[s] = static_cast<float>(T);
    b->pres[s] = static_cast<float>(P);
    b->vfrac[s] = static_cast<float>(vf);
    b->enth[s] = static_cast<float>(H);
    return 0;
}

float* constantOf(short a, short b)
{
    if (b < 1 || b > comps() || !cmp[b - 1])
        return nullptr;
    CP_RECORD* c = cmp[b - 1];
    switch (a) {
    case 1:
        return &c->mw;
    case 2:
        return &c->tc;
    case 3:
        return &c->pc;
    case 4:
        return &c->omega;
    default:
        return nullptr;
    }
}

// The base or current index of the first entry of the engine's cost-index table with the key; 0
// when none has it or no job has given the engine its table.
double costIndex(short key, bool current)
{
    const auto* t = reinterpret_cast<const COST_INDEX*>(cindex);
    if (!t)
        return 0.0;
    for (int i = 0; i < 100; ++i)
        if (t->key[i] == key)
            return current ? t->current[i] : t->base[i];
    return 0.0;
}

// Creates or rewires unit `unit` of type `type` with the 14 connections of `entries` (+ inlet,
// - outlet stream ids) and marks each connected stream as entering or leaving it. A unit id of 0
// or less, or a type outside the type table, changes nothing.
void connectUnit(int unit, int type, const int* entries)
{
    if (unit <= 0 || unit > 32767 || type < 1 || type > tav::MaxUnitType)
        return;
    const auto id = static_cast<short>(unit);
    (void)geteqp(id);
    ebuff->type = static_cast<short>(type);
    ebuff->new_flag = 1;
    for (int k = 0; k < 14; ++k)
        ebuff->streams[k] = static_cast<short>(entries[k]); // the low 16 bits
    std::memcpy(ebuff->type_code, neqname[type], sizeof ebuff->type_code);
    ebuff->user_created = 1;
    (void)puteqp(id);
    nunit = std::max(nunit, id);
    for (int k = 0; k < 14; ++k) {
        const auto s = static_cast<short>(entries[k]);
        if (s == 0 || s == -32768)
            continue;
        const auto stream = static_cast<short>(std::abs(s));
        SBUFFER rec {};
        (void)Get_Stream_Rec(&rec, stream);
        (s > 0 ? rec.to_unit : rec.from_unit) = id;
        Put_Stream_Rec(&rec, stream);
        nstream = std::max(nstream, stream);
    }
}

} // namespace

short Get_Equip_Parameters(short unit, float* p)
{
    if (unit <= 0) {
        std::copy_n(uspec, 250, p);
        return 0;
    }
    const short status = geteqp(unit);
    p[0] = 0.0f;
    std::copy_n(ebuff->params, 250, p + 1);
    return status;
}

short Put_Equip_Parameters(short unit, float* p)
{
    const auto writeRecord = [p](short id) {
        (void)geteqp(id);
        std::copy_n(p + 1, 250, ebuff->params);
        (void)puteqp(id);
    };
    if (unit > 0) {
        writeRecord(unit);
        if (unit == static_cast<short>(std::trunc(uspec[1])))
            std::copy_n(p, 250, uspec);
        return 0;
    }
    const auto id = static_cast<short>(std::trunc(p[1]));
    if (id > 0)
        writeRecord(id);
    std::copy_n(p, 250, uspec);
    return 0;
}

short Get_Process_Stream(short stream, float* flows, float* T, float* P, float* vf, float* H)
{
    if (stream == 0)
        return 1;
    SBUFFER rec {};
    const auto status = static_cast<short>(Get_Stream_Rec(&rec, stream));
    std::copy_n(rec.comp_flow, comps(), flows);
    *T = rec.temperature;
    *P = rec.pressure;
    *vf = rec.vapor_fraction;
    *H = rec.enthalpy;
    return status;
}

short Put_Process_Stream(short stream, float* flows, double T, double P, double vf, double H)
{
    if (stream == 0)
        return 1;
    SBUFFER rec {};
    const auto status = static_cast<short>(Get_Stream_Rec(&rec, stream));
    float total = 0.0f;
    for (int i = 0; i < comps(); ++i) {
        rec.comp_flow[i] = flows[i];
        total += flows[i];
    }
    rec.total_flow = total;
    rec.temperature = static_cast<float>(T);
    rec.pressure = static_cast<float>(P);
    rec.vapor_fraction = static_cast<float>(vf);
    rec.enthalpy = static_cast<float>(H);
    Put_Stream_Rec(&rec, stream);
    return status;
}

short Get_Input_Stream(short s, float* f, float* T, float* P, float* vf, float* H)
{
    return getSlot(sinp, s, f, T, P, vf, H);
}
short Get_Output_Stream(short s, float* f, float* T, float* P, float* vf, float* H)
{
    return getSlot(sout, s, f, T, P, vf, H);
}
short Put_Input_Stream(short s, float* f, double T, double P, double vf, double H)
{
    return putSlot(sinp, s, f, T, P, vf, H);
}
short Put_Output_Stream(short s, float* f, double T, double P, double vf, double H)
{
    return putSlot(sout, s, f, T, P, vf, H);
}

double Get_Value(short type, short a, short b, short)
{
    switch (type) {
    case 1: {
        const float* v = constantOf(a, b);
        return v ? *v : 0.0;
    }
    case 3: {
        if (a <= 0 || b == 0)
            return 0.0;
        (void)geteqp(a);
        int seen = 0;
        for (int k = 0; k < 13; ++k) {
            const short s = ebuff->streams[k];
            if ((b > 0 && s > 0) || (b < 0 && s < 0))
                if (++seen == std::abs(b))
                    return std::abs(s);
        }
        return 0.0;
    }
    case 2: {
        if (a <= 0)
            return 0.0;
        SBUFFER rec {};
        (void)Get_Stream_Rec(&rec, a);
        return Get_Stream_Property(rec.comp_flow, rec.temperature, rec.pressure, rec.vapor_fraction,
                                   rec.enthalpy, b);
    }
    case 4:
        if (a <= 0)
            return 0.0;
        return b == 0 ? Base_Cost_Index(a) : Current_Cost_Index(a);
    case 5:
        return Kval_T;
    case 6:
        return Kval_P;
    case 7:
        return system_time;
    case 8:
        switch (a) {
        case 1:
            return UsrEqnA;
        case 2:
            return UsrEqnB;
        case 3:
            return UsrEqnC;
        case 4:
            return UsrEqnD;
        case 5:
            return UsrEqnE;
        case 6:
            return UsrEqnTc;
        case 7:
            return UsrEqnPc;
        case 8:
            return UsrEqnTemp;
        case 9:
            return UsrEqnPres;
        default:
            return 0.0;
        }
    default:
        return 0.0;
    }
}

void Put_Value(short type, short a, short b, short, double value)
{
    if (type == 1) {
        if (float* v = constantOf(a, b))
            *v = static_cast<float>(value);
    } else if (type == 2) {
        UsrEqnX = value;
    }
}

double Show_Eng_Unit(int code, double value)
{
    if (code < 1 || code > 22)
        return value;
    return Var_Show(value, static_cast<short>(code));
}

int Char_Str_Function(int function, int code, int, char* text)
{
    if (function == 1 && text) {
        const char* unit = Get_Eng_Str(code);
        std::strcpy(text, unit ? unit : "");
    }
    return 0;
}

namespace tav {

void streamComposition(const SBUFFER& rec, int basis, double volumeFactor, float* values)
{
    const int n = comps();
    std::fill_n(values, n, 0.0f);
    if (!(rec.total_flow > 0.0f))
        return;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i)
        sum += rec.comp_flow[i];
    // The mass flow routine reads the flows only.
    const float mass = fmass(const_cast<float*>(rec.comp_flow));
    float volume = 0.0f;
    for (int i = 0; i < n; ++i)
        volume += bpi(static_cast<short>(i)) * rec.comp_flow[i];
    for (int i = 0; i < n; ++i) {
        const float f = rec.comp_flow[i];
        const float mw = cmp[i] ? cmp[i]->mw : 0.0f;
        switch (basis) {
        case 1:
            values[i] = f;
            break;
        case 2:
            values[i] = f * mw;
            break;
        case 3:
            values[i] = static_cast<float>(bpi(static_cast<short>(i)) * f * volumeFactor);
            break;
        case 4:
            values[i] = sum > 0.0f ? f / sum : 0.0f;
            break;
        case 5:
            values[i] = mass > 0.0f ? f * mw / mass : 0.0f;
            break;
        case 6:
            values[i] = volume > 0.0f ? bpi(static_cast<short>(i)) * f / volume : 0.0f;
            break;
        default:
            break;
        }
    }
}

} // namespace tav

int Float_Array_Function(int function, int a, int b, float* values)
{
    const int n = comps();
    switch (function) {
    case 1: {
        if (a <= 0)
            return 0;
        SBUFFER rec {};
        (void)Get_Stream_Rec(&rec, static_cast<short>(a));
        tav::streamComposition(rec, b, bpiConv, values);
        return 0;
    }
    case 2:
        if (Kval_Y)
            std::copy_n(Kval_Y, n, values);
        return 0;
    case 3:
        if (Kval_X)
            std::copy_n(Kval_X, n, values);
        return 0;
    case 4:
        if (User_K)
            std::copy_n(values, n, User_K);
        return 0;
    default:
        return 0;
    }
}

int Int_Array_Function(int function, int a, int b, int* values)
{
    switch (function) {
    case 4:
        for (int i = 0; i < comps(); ++i)
            values[i] = idcom[i];
        return comps();
    case 6:
        connectUnit(a, b, values);
        return 0;
    case 7:
        // The unit settings keep as many choices as they have; a longer count is cut there.
        if (a > 0)
            Update_Unit_Array(values, a);
        return 0;
    default:
        return 0;
    }
}

double Base_Cost_Index(short key)
{
    return costIndex(key, false);
}

double Current_Cost_Index(short key)
{
    return costIndex(key, true);
}
