// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Properties of a stream state by property code.
#include "engine/props/StreamProperty.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/props/Distillation.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/HeatingValue.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/PetroleumProps.h"
#include "engine/props/ReidVapourPressure.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/props/TransportProps.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/SatTemperature.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"
#include "engine/workset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

const double bpSg = 0.068472345;
float Total_Mw = 0.0f;
float Vap_Mw = 0.0f;
float Liq_Mw = 0.0f;
float Solid_Mw = 0.0f;

namespace {

constexpr double Tiny = 1e-30;

/// Which codes a run of the calculator must fill: one code, or all of them (the batch form).
struct Request
{
    short code;         ///< the code asked for; 0 in the batch form
    float* out;         ///< batch array, or null
    float single = 0.f; ///< the answer of a single-code run
    bool done = false;  ///< the single code has its answer

    bool all() const { return out != nullptr; }
    bool wants(short c) const { return all() || code == c; }
    /// Stores the value of code c; true when a single-code run may stop.
    bool put(short c, double v)
    {
        if (all()) {
            if (c >= 0 && c < StreamPropCount)
                out[c] = float(v);
            return false;
        }
        if (code == c) {
            single = float(v);
            done = true;
        }
        return done;
    }
};

std::vector<float> compVector()
{
    return std::vector<float>(std::size_t(std::max<short>(nc, 1)), 0.0f);
}

float stdLiquid(float* flows)
{
    float vol = 0.0f;
    return float(bpsd(flows, &vol) * bpiConv);
}

/// Component codes -1 ... -1199 (mass concentrations are answered after the phase split).
bool componentCode(float* flows, double F, short code, float& value)
{
    value = 0.0f;
    if (code > -1 || code < -1199)
        return false;
    const int c = -code;
    const int block = (c - 1) / 200; // 0 mole, 1 mass, 2 volume, 3 fraction, 4 mass frac, 5 vol
    const int i = c - 1 - block * 200;
    if (i >= 199 || i >= nc)
        return true;
    const double mw = cmp[i]->mw;
    switch (block) {
    case 0:
        value = flows[i];
        break;
    case 1:
        value = float(flows[i] * mw);
        break;
    case 2:
        value = float(bpi(short(i)) * flows[i] * bpiConv);
        break;
    case 3:
        value = float(flows[i] / F);
        break;
    case 4: {
        const float m = fmass(flows);
        value = m > 0.0f ? float(flows[i] * mw / m) : 0.0f;
        break;
    }
    case 5: {
        float vol = 0.0f;
        const float b = bpsd(flows, &vol);
        value = b > 0.0f ? float(bpi(short(i)) * flows[i] / b) : 0.0f;
        break;
    }
    default:
        break;
    }
    return true;
}

/// The calculation shared by the single-code entry and the batch form.
void compute(float* flows, double T, double P, double vf, double H, Request& rq)
{
    const bool batch = rq.all();
    std::vector<float> z = compVector();
    float F = 0.0f;
    normalize(flows, nc, z.data(), &F);
    if (batch) {
        rq.put(1, T);
        rq.put(2, P);
        rq.put(3, vf);
        rq.put(4, H);
        rq.put(5, F);
        rq.put(6, fmass(flows));
    }
    if (F < Tiny) {
        if (!batch)
            rq.put(1, T), rq.put(2, P);
        return;
    }
    Total_Mw = mweight(flows);
    Vap_Mw = Liq_Mw = Total_Mw;
    if (!batch) {
        float v = 0.0f;
        if (componentCode(flows, F, rq.code, v)) {
            rq.put(rq.code, v);
            return;
        }
        if (rq.put(1, T) || rq.put(2, P) || rq.put(3, vf) || rq.put(4, H) || rq.put(5, F) ||
            (rq.wants(6) && rq.put(6, fmass(flows))))
            return;
    }
    if (rq.wants(11) && rq.put(11, Total_Mw))
        return;
    if (rq.wants(7) && rq.put(7, stdLiquid(flows)))
        return;
    if (rq.wants(8)) {
        // The standard vapour volume is that of the fluid: a solid is no gas at standard
        // conditions.
        float fluid = F;
        if (nsolid > 0) {
            std::vector<float> copy(flows, flows + nc), solids(20, 0.0f);
            prmvsol(copy.data(), solids.data());
            for (short k = 0; k < nsolid && k < 20; ++k)
                fluid -= solids[std::size_t(k)];
        }
        if (rq.put(8, Get_StdV(std::max(fluid, 0.0f))))
            return;
    }
    if (rq.wants(12) || rq.wants(13)) {
        float gross = 0.0f, net = 0.0f;
        heating_value(flows, &gross, &net);
        if (rq.put(12, gross) || rq.put(13, net))
            return;
    }
    if (rq.wants(14)) {
        double pv = 0.0;
        for (short i = 0; i < nc; ++i)
            pv += z[std::size_t(i)] * vp(i, 560.0);
        float r = 0.0f;
        if (pv > 0.001)
            rvp(flows, 10.0, &r);
        if (rq.put(14, r))
            return;
    }
    if (rq.wants(15) || rq.wants(16) || rq.wants(17) || rq.wants(18) || rq.wants(19)) {
        std::vector<float> dry(flows, flows + nc);
        if (posit.p62 >= 0 && posit.p62 < nc)
            dry[std::size_t(posit.p62)] = 0.0f;
        const float sg = streamSpecificGravity(dry.data());
        float fp = 0.0f, pp = 0.0f, vabp = 0.0f, meabp = 0.0f;
        flap(flows, &fp);
        if (fp < 10.0f)
            fp = 0.0f;
        pour(flows, &pp);
        if (pp < 10.0f)
            pp = 0.0f;
        // A stream too simple for a distillation curve (fewer than three boiling points) has no
        // average boiling points: they stay 0 rather than read as 0 F from an empty curve.
        if (std::any_of(std::begin(astm13), std::end(astm13), [](float t) { return t != 0.0f; })) {
            vabpx(astm13, &vabp);
            mabpx(astm13, vabp, &meabp);
            vabp += 459.67f;
            meabp += 459.67f;
        }
        double kw = 0.0, w = 0.0;
        for (short i = 0; i < nc; ++i) {
            const double m = z[std::size_t(i)] * cmp[i]->mw;
            kw += cmp[i]->watsonk * m;
            w += m;
        }
        double K = w > 0.0 ? kw / w : 0.0;
        if (meabp > 459.67f && K > 10.0 && K < 14.0 && sg > 0.0f)
            K = std::pow(double(meabp), 0.33333) / sg;
        if (rq.put(15, K) || rq.put(16, vabp) || rq.put(17, meabp) || rq.put(18, fp) ||
            rq.put(19, pp))
            return;
    }
    if (!batch && (rq.code == 23 || rq.code == 24)) {
        float v = 0.0f;
        const short status = rq.code == 23 ? ResearchOctaneNumber(2, flows, 0.0, &v)
                                           : MotorOctaneNumber(2, flows, 0.0, &v);
        rq.put(rq.code, status != 0 ? 0.0f : v);
        return;
    }
    if (!batch && rq.code == 25) {
        rq.put(25, SulfurContent(flows));
        return;
    }

    // ----- Phase split -----
    if (T <= 0.0 || P <= 0.0)
        return;
    if (rq.code == 40 && !batch && (vf < 1.0 || posit.p62 < 0))
        return;
    const auto n = std::size_t(std::max<short>(nc, 1));
    std::vector<float> solidVec(n, 0.0f);
    float S = 0.0f, Hs = 0.0f, solidVol = 0.0f;
    if (nsolid > 0) {
        std::vector<float> copy(flows, flows + nc), solids(20, 0.0f);
        prmvsol(copy.data(), solids.data());
        for (short k = 0; k < nsolid && k < 20; ++k)
            S += solids[std::size_t(k)];
        if (S > 1e-10f) {
            for (short k = 0; k < nsolid && k < 20; ++k)
                if (isolid[k] >= 1 && isolid[k] <= nc)
                    solidVec[std::size_t(isolid[k] - 1)] = solids[std::size_t(k)];
            if (rq.put(60, S))
                return;
            if (!batch)
                Solid_Mw = mweight(solidVec.data());
            const float smw = mweight(solidVec.data());
            if (rq.put(62, smw))
                return;
            const double smass = smw * S;
            if (rq.put(61, smass))
                return;
            enthalpy(solidVec.data(), T, P, 0, &Hs);
            if (rq.put(63, Hs))
                return;
            if (rq.wants(64) && rq.put(64, cp(solidVec.data(), T, P, 0)))
                return;
            Solid_bpsd(solidVec.data(), T, &solidVol);
            solidVol = float(solidVol * bpiConv);
            if (rq.put(65, solidVol))
                return;
            if (rq.put(66, solidVol > 0.0f ? smass / solidVol : 0.0))
                return;
            if (rq.put(67, Get_StdV(S)))
                return;
            if (rq.wants(68) && rq.put(68, stdLiquid(solidVec.data())))
                return;
        }
    }
    if (!batch && rq.code >= 60 && rq.code <= 68)
        return;

    std::vector<float> V(n, 0.0f), L(n, 0.0f), K(n, 0.0f), species(200, 0.0f);
    // The electrolyte work array of the flashes and the liquid heat capacity starts from the
    // species of the current stream record (copied as bytes: the packed record's odd offset).
    if (nspecies > 0 && spbuff)
        std::memcpy(species.data(), spbuff->species_flow, sizeof spbuff->species_flow);
    float Vt = 0.0f, Lt = 0.0f, Hv = 0.0f, Hl = 0.0f;
    auto takeSolidsOutOfLiquid = [&] {
        if (S > 1e-10f) {
            std::vector<float> s(20, 0.0f);
            prmvsol(L.data(), s.data());
            Lt -= S;
            Hl -= Hs;
        }
    };
    if (vf > 0.0 && vf < 1.0) {
        float Ht = 0.0f, vfound = 0.0f, dH = 0.0f, Tout = float(T);
        MDL_tpflash(flows, H, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vfound, K.data(),
                    &dH, species.data());
        const double tolerance = batch ? 0.0003 : 0.001;
        if (std::fabs(vfound - vf) > tolerance)
            MDL_vpflash(flows, vf, P, H, T, 0, V.data(), L.data(), &Vt, &Lt, &Tout, &Hv, &Hl, &Ht,
                        K.data(), &dH, species.data());
        takeSolidsOutOfLiquid();
        Vap_Mw = mweight(V.data());
        Liq_Mw = mweight(L.data());
    } else if (vf == 0.0) {
        std::copy(flows, flows + nc, L.begin());
        if (S > 1e-10f) {
            std::vector<float> s(20, 0.0f);
            prmvsol(L.data(), s.data());
        }
        Lt = F - S;
        Hl = float(H - Hs);
    } else {
        std::copy(flows, flows + nc, V.begin());
        if (S > 1e-10f) {
            std::vector<float> s(20, 0.0f);
            prmvsol(V.data(), s.data());
        }
        Vt = F - S;
        Hv = float(H - Hs);
    }
    if (rq.put(26, Vt) || rq.put(41, Lt) || rq.put(28, Hv) || rq.put(43, Hl))
        return;
    if (rq.wants(22) && (!batch || nspecies > 0)) {
        float I = 0.0f, pH = 0.0f;
        // The species record's flows sit at an odd offset of the packed record: aligned copy.
        std::vector<float> ions(200, 0.0f);
        if (spbuff)
            std::memcpy(ions.data(), spbuff->species_flow, sizeof spbuff->species_flow);
        ions_ph(L.data(), spbuff ? ions.data() : nullptr, T, &I, &pH);
        if (rq.put(22, pH))
            return;
    }
    const bool needVolumes =
        batch || rq.code == 9 || rq.code == 10 || (rq.code <= -1201 && rq.code >= -1399);
    double vapMass = 0.0, vapVol = 0.0, vapS = 0.0;
    if (Vt > Tiny) {
        if (!batch && rq.code == 40) {
            rq.put(40, GetHumidity(V.data(), T, P));
            return;
        }
        const float mw = mweight(V.data());
        vapMass = double(Vt) * mw;
        if (rq.put(30, mw) || rq.put(27, vapMass))
            return;
        if (rq.wants(35) && rq.put(35, cp(V.data(), T, P, 1)))
            return;
        if (rq.wants(36)) {
            float Z = 0.0f;
            short err = 0;
            zfactor(V.data(), T, P, 1, &Z, &err);
            if (rq.put(36, Z))
                return;
        }
        if (rq.wants(33) && rq.put(33, stdLiquid(V.data())))
            return;
        if (needVolumes || rq.wants(31) || rq.wants(32)) {
            float rho = 0.0f;
            vdense(V.data(), T, P, &rho);
            vapVol = rho > 0.0f ? vapMass / rho : 0.0;
            if (rq.put(31, rho) || rq.put(32, vapVol))
                return;
        }
        if (rq.put(34, Get_StdV(Vt)))
            return;
        if (rq.wants(37) && rq.put(37, gvisco(V.data(), T, P)))
            return;
        if (rq.wants(38) && rq.put(38, vthc(V.data(), T, P)))
            return;
        if (rq.wants(29) || rq.wants(20)) {
            float s = 0.0f;
            entropy(V.data(), T, P, 1, &s);
            vapS = s;
            if (rq.put(29, s))
                return;
        }
        if (rq.wants(39) && rq.put(39, cpcv(V.data(), T, P, 1)))
            return;
    }
    double liqMass = 0.0, liqVol = 0.0, liqS = 0.0;
    if (Lt > Tiny) {
        const float mw = mweight(L.data());
        liqMass = double(Lt) * mw;
        if (rq.put(45, mw) || rq.put(42, liqMass))
            return;
        if (rq.wants(50)) {
            const float c =
                nspecies > 0 ? E_cp(L.data(), T, P, 0, species.data()) : cp(L.data(), T, P, 0);
            if (rq.put(50, c))
                return;
        }
        if (rq.wants(51)) {
            float rho = 0.0f, Z = 0.0f;
            short err = 0;
            zfactor(L.data(), T, P, 0, &Z, &err);
            // The factor of the density printed beside it; the previous engine's is its root.
            if (!tav::previousEngineRules()) {
                ldense(L.data(), T, P, &rho);
                Z = liquidZOfDensity(mw, rho, T, P, Z);
            }
            if (rq.put(51, Z))
                return;
        }
        if (rq.wants(48) && rq.put(48, stdLiquid(L.data())))
            return;
        if (needVolumes || rq.wants(46) || rq.wants(47)) {
            float rho = 0.0f;
            ldense(L.data(), T, P, &rho);
            liqVol = rho > 0.0f ? liqMass / rho : 0.0;
            if (rq.put(46, rho) || rq.put(47, liqVol))
                return;
        }
        if (rq.wants(52) && rq.put(52, lvisco(L.data(), T, P)))
            return;
        if (rq.wants(54) && rq.put(54, surften(L.data(), T, P)))
            return;
        if (rq.wants(53) && rq.put(53, lthc(L.data(), T, P)))
            return;
        if (rq.wants(44) || rq.wants(20)) {
            float s = 0.0f;
            entropy(L.data(), T, P, 0, &s);
            liqS = s;
            if (rq.put(44, s))
                return;
        }
        if (rq.wants(55) || rq.wants(56)) {
            std::vector<float> withSolids = L;
            if (S > 1e-10f) {
                std::vector<float> solids(20, 0.0f);
                for (short k = 0; k < nsolid && k < 20; ++k)
                    if (isolid[k] >= 1 && isolid[k] <= nc)
                        solids[std::size_t(k)] = solidVec[std::size_t(isolid[k] - 1)];
                pbacksol(withSolids.data(), solids.data());
            }
            float rho = 0.0f;
            ldense(withSolids.data(), T, P, &rho);
            const double m = double(vadd(withSolids.data(), nc)) * mweight(withSolids.data());
            if (rq.put(55, rho) || rq.put(56, rho > 0.0f ? m / rho : 0.0))
                return;
        }
        if (rq.put(49, Get_StdV(Lt)))
            return;
        if (!batch && rq.code == 57) {
            rq.put(57, h_vaporization(L.data(), T));
            return;
        }
    }
    const double phaseMass = vapMass + liqMass;
    if (rq.put(21, phaseMass > 0.0 ? vapMass / phaseMass : 0.0))
        return;
    if (rq.put(20, vapS + liqS))
        return;
    const double totalVol = vapVol + liqVol + solidVol;
    if (rq.put(9, totalVol))
        return;
    // A stream whose phases hold no volume has no density; 0 marks the value as missing.
    if (rq.put(10, totalVol > 0.0 ? fmass(flows) / totalVol : 0.0))
        return;
    if (!batch && rq.code <= -1201 && rq.code >= -1399) {
        const int i = -rq.code - 1201;
        if (i < nc && totalVol > 0.0)
            rq.put(rq.code, flows[i] * cmp[i]->mw / totalVol);
    }
}

} // namespace

void prmvsol(float* flows, float* solids)
{
    for (short k = 0; k < nsolid && k < 20; ++k) {
        solids[k] = 0.0f;
        const short c = isolid[k];
        if (c >= 1 && c <= nc) {
            solids[k] = flows[c - 1];
            flows[c - 1] = 0.0f;
        }
    }
}

void pbacksol(float* flows, float* solids)
{
    for (short k = 0; k < nsolid && k < 20; ++k) {
        const short c = isolid[k];
        if (c >= 1 && c <= nc)
            flows[c - 1] = solids[k];
    }
}

float Get_Stream_Property(float* flows, double T, double P, double vf, double H, short code)
{
    Total_Mw = Vap_Mw = Liq_Mw = Solid_Mw = 0.0f;
    Request rq {code, nullptr};
    compute(flows, T, P, vf, H, rq);
    return rq.single;
}

short GetStreamProps(float* flows, double T, double P, double vf, double H, float* props)
{
    std::fill(props, props + StreamPropCount, 0.0f);
    Request rq {0, props};
    compute(flows, T, P, vf, H, rq);
    return vadd(flows, nc) >= Tiny && T > 0.0 && P > 0.0 ? 1 : 0;
}

namespace {

enum class Conv
{
    None,
    Temperature,
    Pressure,
    HeatRate,
    MassRate,
    MoleRate,
    LiqVolRate,
    VapVolRate,
    VapDen,
    LiqDen,
    MassHeat,
    MassCp,
    Visc,
    TC,
    SurfTen,
    Entropy,
};

struct CodeInfo
{
    Conv conv;
    const char* (*label)();
    short type;
};

const char* noLabel()
{
    return " ";
}

CodeInfo codeInfo(short code)
{
    switch (code) {
    case 1:
    case 16:
    case 17:
    case 18:
    case 19:
        return {Conv::Temperature, Get_Temperature_Str, 2};
    case 2:
    case 14:
        return {Conv::Pressure, Get_Pressure_Str, 4};
    case 4:
    case 28:
    case 43:
    case 63:
        return {Conv::HeatRate, Get_Heat_Rate_Str, 6};
    case 5:
    case 26:
    case 41:
    case 60:
        return {Conv::MassRate, Get_Mole_Rate_Str, 1};
    case 6:
    case 27:
    case 42:
    case 61:
        return {Conv::MassRate, Get_Mass_Rate_Str, 16};
    case 7:
    case 33:
    case 48:
    case 68:
        return {Conv::LiqVolRate, Get_Std_Liq_Vol_Rate_Str, 29};
    case 8:
    case 34:
    case 49:
    case 67:
        return {Conv::VapVolRate, Get_Std_Vap_Vol_Rate_Str, 30};
    case 9:
    case 32:
        return {Conv::VapVolRate, Get_Act_Vap_Vol_Rate_Str, 30};
    case 10:
    case 31:
        return {Conv::VapDen, Get_Vap_Den_Str, 22};
    case 12:
    case 13:
        return {Conv::MassHeat, Get_Mass_Heat_Str, 35};
    case 20:
    case 29:
    case 44:
        return {Conv::Entropy, nullptr, 0};
    case 35:
    case 50:
    case 64:
        return {Conv::MassCp, Get_Mass_Cp_Str, 38};
    case 37:
    case 52:
        return {Conv::Visc, Get_Visc_Str, 14};
    case 38:
    case 53:
        return {Conv::TC, Get_TC_Str, 28};
    case 54:
        return {Conv::SurfTen, Get_SurfTen_Str, 15};
    case 46:
    case 55:
    case 66:
        return {Conv::LiqDen, Get_Liq_Den_Str, 13};
    case 47:
    case 56:
    case 65:
        return {Conv::LiqVolRate, Get_Act_Liq_Vol_Rate_Str, 29};
    default:
        return {Conv::None, noLabel, 0};
    }
}

} // namespace

double Show_Stream_Property(double value, double mw, short code)
{
    if (code < 0) {
        if (code >= -199)
            return Get_Mole_Rate(value);
        if (code == -200)
            return Get_Mole_Rate(value);
        if (code >= -400)
            return Get_Mass_Rate(value);
        if (code >= -600)
            return Get_Liq_Vol_Rate(value);
        if (code <= -1201)
            return Get_Liq_Den(value);
        return value;
    }
    switch (codeInfo(code).conv) {
    case Conv::Temperature:
        return Get_Temperature(value);
    case Conv::Pressure:
        return Get_Pressure(value);
    case Conv::HeatRate:
        return Get_Heat_Rate(value);
    case Conv::MassRate:
        return Get_Mass_Rate(value);
    case Conv::MoleRate:
        return Get_Mole_Rate(value);
    case Conv::LiqVolRate:
        return Get_Liq_Vol_Rate(value);
    case Conv::VapVolRate:
        return Get_Vap_Vol_Rate(value);
    case Conv::VapDen:
        return Get_Vap_Den(value);
    case Conv::LiqDen:
        return Get_Liq_Den(value);
    case Conv::MassHeat:
        return Get_Mass_Heat(value * mw, mw);
    case Conv::MassCp:
        return Get_Mass_Cp(value, mw);
    case Conv::Visc:
        return Get_Visc(value);
    case Conv::TC:
        return Get_TC(value);
    case Conv::SurfTen:
        return Get_SurfTen(value);
    case Conv::Entropy: {
        const float heat = Get_Heat_Rate(1.0);
        return value * heat / Get_Delta_T(1.0);
    }
    case Conv::None:
        break;
    }
    return value;
}

void Get_Stream_Prop_Str(short code, char* label)
{
    if (code < 0) {
        std::strcpy(label, " ");
        return;
    }
    const CodeInfo info = codeInfo(code);
    if (info.conv == Conv::Entropy) {
        std::sprintf(label, "%s/%s/%s", Get_Heat_Str(), Get_Temperature_Str(), Get_Time_Str());
        return;
    }
    std::strcpy(label, info.label ? info.label() : " ");
}

short GetStreamEngUnit(short code)
{
    if (code < 0) {
        if (code >= -200)
            return 1;
        if (code >= -400)
            return 16;
        if (code >= -600)
            return 29;
        return 0;
    }
    return codeInfo(code).type;
}

short GetStreamIDPropsInUserUnits(short stream, float* props, char** labels)
{
    std::fill(props, props + StreamPropCount, 0.0f);
    for (int k = 0; k < StreamPropCount; ++k)
        if (labels && labels[k])
            labels[k][0] = '\0';
    if (stream < 1)
        return 0;
    if (sbuff == nullptr)
        return 0;
    getstm(stream); // a stream without a record reads as all zeros

    // The record's flows sit at an odd offset of the packed record: work on an aligned copy.
    float flows[sizeof sbuff->comp_flow / sizeof(float)];
    std::memcpy(flows, sbuff->comp_flow, sizeof flows);
    const short status = GetStreamProps(flows, sbuff->temperature, sbuff->pressure,
                                        sbuff->vapor_fraction, sbuff->enthalpy, props);
    props[0] = stream;
    for (short k = 1; k < StreamPropCount; ++k) {
        if (labels && labels[k])
            Get_Stream_Prop_Str(k, labels[k]);
        const float mw = k >= 60   ? props[62]
                         : k >= 41 ? props[45]
                         : k <= 25 ? props[11]
                                   : props[30];
        props[k] = float(Show_Stream_Property(props[k], mw, k));
    }
    return status;
}
