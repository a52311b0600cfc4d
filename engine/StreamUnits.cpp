// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream records and arrays between internal units and the user's units and flow bases.
#include "engine/StreamUnits.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/props/StreamProperty.h"
#include "engine/records.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ThermoGlobals.h"

#include <cstring>

namespace {

// Component flow bases of the user form: 0..5 the mole/mass units, 6 mole, 7 mass and 8 standard
// liquid volume fractions.
constexpr int MoleFractions = 6;
constexpr int MassFractions = 7;
constexpr int VolumeFractions = 8;

int components()
{
    return nc < 0 ? 0 : (nc > MaxComps ? MaxComps : nc);
}

double mw(int i)
{
    return cmp[i] ? double(cmp[i]->mw) : 0.0;
}

double sumOf(const float* v)
{
    double s = 0.0;
    for (int i = 0; i < components(); ++i)
        s += v[i];
    return s;
}

void clearNegatives(float* v)
{
    for (int i = 0; i < components(); ++i)
        if (v[i] < 0.0f)
            v[i] = 0.0f;
}

void normalise(float* x)
{
    const double s = sumOf(x);
    if (s > 0.0)
        for (int i = 0; i < components(); ++i)
            x[i] = float(x[i] / s);
}

// Mole fractions from the entries of a fraction basis (the entries sum to S); zero for others.
void moleFractions(const float* entry, int basis, double S, float* x)
{
    for (int i = 0; i < MaxComps; ++i)
        x[i] = 0.0f;
    switch (basis) {
    case MoleFractions:
        for (int i = 0; i < components(); ++i)
            x[i] = float(entry[i] / S);
        break;
    case MassFractions:
        for (int i = 0; i < components(); ++i)
            x[i] = float(entry[i] / mw(i));
        normalise(x);
        break;
    case VolumeFractions:
        for (int i = 0; i < components(); ++i)
            x[i] = float(entry[i] / S / bpi(i));
        normalise(x);
        break;
    default:
        break;
    }
}

// Standard liquid volume flow [ft3/h] of a composition per unit of its molar amount.
double stdLiquidVolume(float* x)
{
    float plainSum = 0.0f;
    return double(bpsd(x, &plainSum)) * bpiConv;
}

struct Form
{
    bool charge; // amounts instead of rates
};

void loadRecord(SBUFFER* s, Form form)
{
    if (s == nullptr)
        return;
    if (!form.charge && s->temp_given == 1 && s->temperature == 0.0f)
        s->temperature = 1e-15f; // an entered 0 is a real temperature, not "not given"
    s->temperature = Put_Temperature(s->temperature);
    s->pressure = Put_Pressure(s->pressure);
    s->enthalpy = form.charge ? Put_Heat(s->enthalpy) : Put_Heat_Rate(s->enthalpy);

    // The record is packed: its flows are worked on in an aligned copy and stored back.
    float flows[MaxComps];
    std::memcpy(flows, s->comp_flow, sizeof flows);
    clearNegatives(flows);
    const double S = sumOf(flows);
    if (S <= 0.0) {
        std::memcpy(s->comp_flow, flows, sizeof flows);
        s->total_flow = 0.0f;
        if (s->temperature != 0.0f)
            s->enthalpy = 0.0f;
        return;
    }
    const double timeFactor = form.charge ? double(Get_Time_Factor()) : 1.0;
    const int basis = s->comp_flow_basis;
    if (basis >= 0 && basis <= 5) {
        double total = 0.0;
        for (int i = 0; i < components(); ++i) {
            flows[i] = float(double(pmol(flows[i], basis, mw(i))) / timeFactor);
            total += flows[i];
        }
        std::memcpy(s->comp_flow, flows, sizeof flows);
        s->total_flow = float(total);
        return;
    }
    std::memcpy(s->comp_flow, flows, sizeof flows);
    if (basis < MoleFractions || basis > VolumeFractions) {
        // A record whose flows were never entered in a user basis holds internal flows, as
        // unloading left them: they stay as they are.
        return;
    }

    const double Tu = s->total_flow > 0.0f ? double(s->total_flow) : 1e-5;
    float x[MaxComps];
    moleFractions(flows, basis, S, x);
    const int b = s->total_flow_basis;
    double F = Tu; // a total basis outside the table is taken as internal, as unloading left it
    if (b >= 0 && b <= 5) {
        F = double(pmol(Tu, b, mweight(x))) / timeFactor;
    } else if (form.charge && b >= 6) {
        F = Tu / double(Get_LiqVol(1.0, b - 6)) / stdLiquidVolume(x);
    } else if (!form.charge && b >= 6 && b <= 21) {
        F = Tu / double(vfshow(1.0, b - 6)) / stdLiquidVolume(x);
    } else if (!form.charge && b >= 22 && b <= 31) {
        F = Tu / double(Vap_Rate_Show(1.0, b - 22)) / double(Get_StdV(1.0));
    }
    s->total_flow = float(F);
    for (int i = 0; i < components(); ++i)
        flows[i] = float(F * x[i]);
    std::memcpy(s->comp_flow, flows, sizeof flows);
}

void unloadRecord(SBUFFER* s, Form form)
{
    if (s == nullptr)
        return;
    s->temperature = Get_Temperature(s->temperature);
    s->pressure = Get_Pressure(s->pressure);
    s->enthalpy = form.charge ? Get_Heat(s->enthalpy) : Get_Heat_Rate(s->enthalpy);

    float flows[MaxComps];
    std::memcpy(flows, s->comp_flow, sizeof flows);
    const double F = sumOf(flows);
    if (F <= 0.0)
        return;
    const double m = fmass(flows);
    float Vs = 0.0f;
    const double V = bpsd(flows, &Vs);
    const double M = mweight(flows);
    const double timeFactor = form.charge ? double(Get_Time_Factor()) : 1.0;

    const int basis = s->comp_flow_basis;
    if (basis >= 0 && basis <= 5) {
        double total = 0.0;
        for (int i = 0; i < components(); ++i) {
            flows[i] = float(double(fshow(flows[i], basis, mw(i))) * timeFactor);
            total += flows[i];
        }
        std::memcpy(s->comp_flow, flows, sizeof flows);
        s->total_flow = float(total);
        return;
    }
    for (int i = 0; i < components(); ++i) {
        const double flow = flows[i];
        if (basis == MoleFractions)
            flows[i] = float(flow / F);
        else if (basis == MassFractions)
            flows[i] = float(flow * mw(i) / m);
        else if (basis == VolumeFractions)
            flows[i] = float(double(bpi(i)) * flow / double(Vs));
    }
    std::memcpy(s->comp_flow, flows, sizeof flows);
    const int b = s->total_flow_basis;
    if (b >= 0 && b <= 5)
        s->total_flow = float(double(fshow(F, b, M)) * timeFactor);
    else if (form.charge && b >= 6)
        s->total_flow = Get_LiqVol(V * bpiConv, b - 6);
    else if (!form.charge && b >= 6 && b <= 21)
        s->total_flow = vfshow(V * bpiConv, b - 6);
    else if (!form.charge && b >= 22 && b <= 31)
        s->total_flow = Vap_Rate_Show(Get_StdV(F), b - 22);
}

// Totals of ConvertStreamToUserUnit and ConvertStreamToUserConCentration.
void userTotals(float* flows,
                double F,
                float* mole_total,
                float* mass_total,
                float* liq_vol_total,
                float* vap_vol_total)
{
    float Vs = 0.0f;
    const double V = bpsd(flows, &Vs);
    *mole_total = Get_Mass_Rate(F);
    *mass_total = Get_Mass_Rate(fmass(flows));
    *liq_vol_total = Get_Liq_Vol_Rate(V * bpiConv);
    *vap_vol_total = Get_Vap_Vol_Rate(Get_StdV(F));
}

void clearUserOutputs(float* comp_out,
                      float* mole_total,
                      float* mass_total,
                      float* liq_vol_total,
                      float* vap_vol_total)
{
    for (int i = 0; i < components(); ++i)
        comp_out[i] = 0.0f;
    *mole_total = *mass_total = *liq_vol_total = *vap_vol_total = 0.0f;
}

} // namespace

void load_stream(SBUFFER* s)
{
    loadRecord(s, Form {false});
}

void unload_stream(SBUFFER* s)
{
    unloadRecord(s, Form {false});
}

void load_charge(SBUFFER* s)
{
    loadRecord(s, Form {true});
}

void unload_charge(SBUFFER* s)
{
    unloadRecord(s, Form {true});
}

void ConvertStreamToInternalUnit(short basis,
                                 float* comp,
                                 float total,
                                 float T,
                                 float P,
                                 float H,
                                 float* comp_out,
                                 float* total_out,
                                 float* T_out,
                                 float* P_out,
                                 float* H_out)
{
    *T_out = Put_Temperature(T);
    *P_out = Put_Pressure(P);
    *H_out = Put_Heat_Rate(H);
    for (int i = 0; i < components(); ++i)
        comp_out[i] = 0.0f;
    *total_out = 0.0f;

    clearNegatives(comp);
    const double S = sumOf(comp);
    if (S <= 0.0)
        return;
    const int v = View_Flow_Unit;
    if (v >= 0 && v <= 3) {
        double sum = 0.0;
        for (int i = 0; i < components(); ++i) {
            double f = 0.0;
            switch (v) {
            case 0:
                f = Put_Mass_Rate(comp[i]);
                break;
            case 1:
                f = Put_Mass_Rate(comp[i] / mw(i));
                break;
            case 2:
                f = double(Put_Liq_Vol_Rate(comp[i])) / (double(bpi(i)) * bpiConv);
                break;
            default:
                f = double(Put_Vap_Vol_Rate(comp[i])) / double(Get_StdV(1.0));
                break;
            }
            comp_out[i] = float(f);
            sum += comp_out[i];
        }
        *total_out = float(sum);
        return;
    }

    const double Tu = total > 0.0f ? double(total) : 1e-5;
    float x[MaxComps] = {};
    switch (v) {
    case 4:
    case 7:
    case 8:
    case 11:
    case 12:
    case 15:
        moleFractions(comp, MoleFractions, S, x);
        break;
    case 5:
    case 9:
    case 13:
        moleFractions(comp, MassFractions, S, x);
        break;
    case 6:
    case 10:
    case 14:
        moleFractions(comp, VolumeFractions, S, x);
        break;
    default:
        break;
    }
    double F = 0.0;
    switch (basis) {
    case 1:
        F = double(Put_Mass_Rate(Tu)) / double(mweight(x));
        break;
    case 2:
        F = double(Put_Liq_Vol_Rate(Tu)) / stdLiquidVolume(x);
        break;
    case 3:
        F = double(Put_Vap_Vol_Rate(Tu)) / double(Get_StdV(1.0));
        break;
    default:
        F = Put_Mass_Rate(Tu);
        break;
    }
    *total_out = float(F);
    for (int i = 0; i < components(); ++i)
        comp_out[i] = float(F * x[i]);
}

void ConvertStreamToUserUnit(float* flows,
                             float T,
                             float P,
                             float H,
                             float* comp_out,
                             float* mole_total,
                             float* mass_total,
                             float* liq_vol_total,
                             float* vap_vol_total,
                             float* T_out,
                             float* P_out,
                             float* H_out)
{
    *T_out = Get_Temperature(T);
    *P_out = Get_Pressure(P);
    *H_out = Get_Heat_Rate(H);
    clearUserOutputs(comp_out, mole_total, mass_total, liq_vol_total, vap_vol_total);
    const double F = sumOf(flows);
    if (F <= 0.0)
        return;
    const double m = fmass(flows);
    float Vs = 0.0f;
    const double V = bpsd(flows, &Vs);
    const int v = View_Flow_Unit;
    for (int i = 0; i < components(); ++i) {
        const double f = flows[i];
        const double moleFraction = f / F;
        const double massFraction = f * mw(i) / m;
        const double volumeFraction = double(bpi(i)) * f / double(Vs);
        double out = 0.0;
        switch (v) {
        case 0:
            out = Get_Mass_Rate(f);
            break;
        case 1:
            out = Get_Mass_Rate(f * mw(i));
            break;
        case 2:
            out = Get_Liq_Vol_Rate(double(bpi(i)) / double(Vs) * V * f * bpiConv);
            break;
        case 3:
            out = Get_Vap_Vol_Rate(Get_StdV(f));
            break;
        case 4:
        case 7:
            out = moleFraction;
            break;
        case 5:
            out = massFraction;
            break;
        case 6:
            out = volumeFraction;
            break;
        case 8:
        case 11:
            out = moleFraction * 100.0;
            break;
        case 9:
            out = massFraction * 100.0;
            break;
        case 10:
            out = volumeFraction * 100.0;
            break;
        case 12:
        case 15:
            out = moleFraction * 1e6;
            break;
        case 13:
            out = massFraction * 1e6;
            break;
        case 14:
            out = volumeFraction * 1e6;
            break;
        default:
            break;
        }
        comp_out[i] = float(out);
    }
    userTotals(flows, F, mole_total, mass_total, liq_vol_total, vap_vol_total);
}

void ConvertStreamToUserConCentration(float* flows,
                                      float T,
                                      float P,
                                      float H,
                                      float vapour_fraction,
                                      float* comp_out,
                                      float* mole_total,
                                      float* mass_total,
                                      float* liq_vol_total,
                                      float* vap_vol_total,
                                      float* T_out,
                                      float* P_out,
                                      float* H_out)
{
    *T_out = Get_Temperature(T);
    *P_out = Get_Pressure(P);
    *H_out = Get_Heat_Rate(H);
    clearUserOutputs(comp_out, mole_total, mass_total, liq_vol_total, vap_vol_total);
    if (View_Flow_Unit != 16)
        return;
    const double F = sumOf(flows);
    if (F <= 0.0)
        return;
    const double Q = Get_Stream_Property(flows, T, P, vapour_fraction, H, 9);
    for (int i = 0; i < components(); ++i)
        comp_out[i] = Q > 0.0 ? Get_Liq_Den(flows[i] * mw(i) / Q) : 0.0f;
    userTotals(flows, F, mole_total, mass_total, liq_vol_total, vap_vol_total);
}
