// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's stream property calculator.
#include "previous/legacycalc/StreamProps4.h"

#include "compmgmt/StreamPropTable.h"
#include "engine/CompData.h"
#include "engine/props/Distillation.h"
#include "engine/props/ElectrolyteProps.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/PetroleumProps.h"
#include "engine/props/ReidVapourPressure.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/props/StreamProperty.h"
#include "engine/props/TransportProps.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/HeatingValues4.h"
#include "previous/legacycalc/MixtureHeat4.h"
#include "previous/legacycalc/OutputSettings.h"
#include "previous/legacycalc/RellFlash.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace vq4 {

namespace {

constexpr double SpTiny = 1e-15;
constexpr double SpSolidTiny = 1e-10;

bool spSwitch(std::size_t byte)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&outputSettings());
    return bytes[byte] != 0;
}

double spSum(const float* x)
{
    double s = 0.0;
    for (short i = 0; i < nc; ++i)
        s += x[i];
    return s;
}

double spMass(float* x)
{
    return fmass(x);
}

bool spIsSolid(short i)
{
    for (short k = 0; k < nsolid && k < 20; ++k)
        if (isolid[k] == i + 1)
            return true;
    return false;
}

/// The species amounts of the stream in the engine's species buffer.
std::vector<float> spSpecies()
{
    std::vector<float> species(200, 0.0f);
    if (nspecies > 0 && spbuff)
        std::memcpy(species.data(), spbuff->species_flow, sizeof spbuff->species_flow);
    return species;
}

} // namespace

double std_liq_vol(float* flows)
{
    float v = 0.0f;
    return bpsd(flows, &v);
}

double comp_std_liq_vol(short i)
{
    return bpi(i);
}

double std_vap_factor()
{
    std::string unit = Get_Temperature_Str();
    unit.erase(0, unit.find_first_not_of(' '));
    unit.erase(unit.find_last_not_of(' ') + 1);
    return unit == "C" || unit == "K" ? 359.0321841 : 379.4786241;
}

void solids_out(float* flows, float* solid)
{
    prmvsol(flows, solid);
}

void solids_in(float* flows, const float* solid)
{
    std::vector<float> copy(solid, solid + 20);
    pbacksol(flows, copy.data());
}

void range_warn(short kind, short id, float* y, double T)
{
    // The range check of the current engine's property table: the same pairs, conditions and
    // message, into the same open warnings file.
    prop_range_check(kind, id, y, T, 0.0);
}

bool calc_stream_props(float* x,
                       double T,
                       double P,
                       double vf,
                       double H,
                       short id,
                       STREAM_PROPS* rec,
                       float* v,
                       float* l,
                       float* s)
{
    float* r = rec->v;
    float y[MaxComps] = {};
    float S = 0.0f;
    normalize(x, nc, y, &S);
    if (S < SpTiny)
        return true;
    std::fill_n(v, nc, 0.0f);
    std::fill_n(l, nc, 0.0f);
    std::fill_n(s, nc, 0.0f);
    const double stdVap = std_vap_factor();

    // 2. Solids and the pseudo-critical constants of the fluid.
    float solid[20] = {};
    double B = 0.0;
    if (nsolid <= 0) {
        critical(y, &r[26], &r[25], &r[27]);
    } else {
        std::vector<float> fluid(x, x + nc);
        solids_out(fluid.data(), solid);
        for (short k = 0; k < nsolid && k < 20; ++k)
            B += solid[k];
        if (B < S) {
            float total = 0.0f;
            normalize(fluid.data(), nc, y, &total);
            critical(y, &r[26], &r[25], &r[27]);
        }
        if (B > SpSolidTiny) {
            for (short k = 0; k < nsolid && k < 20; ++k)
                if (isolid[k] >= 1 && isolid[k] <= nc)
                    s[isolid[k] - 1] = solid[k];
            r[64] = mweight(s);
            r[63] = float(r[64] * B);
            enthalpy(s, T, P, 0, &r[62]);
            r[66] = cp(s, T, P, 0);
            range_warn(11, id, s, T);
            const double vs = std_liq_vol(s) * StdLiqFactor;
            r[65] = vs > 0.0 ? float(r[63] / vs) : 0.0f;
        }
    }

    // 3. The phase split.
    float Fv = 0.0f, Fl = 0.0f, Hv = 0.0f, Hl = 0.0f;
    const auto withoutSolids = [&](float* phase, float& moles, float& h) {
        if (B > SpSolidTiny) {
            float out[20] = {};
            solids_out(phase, out);
            moles = float(moles - B);
            h = float(h - r[62]);
        }
    };
    if (vf == 0.0) {
        std::copy_n(x, nc, l);
        Fl = S;
        Hl = float(H);
        withoutSolids(l, Fl, Hl);
        r[69] = 0.0f;
    } else if (vf >= 1.0 || vf < 0.0) {
        std::copy_n(x, nc, v);
        Fv = S;
        Hv = float(H);
        withoutSolids(v, Fv, Hv);
        r[69] = 1.0f;
    } else {
        std::vector<float> k(200), species = spSpecies();
        float t = float(T), ht = 0.0f, dh = 0.0f;
        if (MDL_VPFlash(x, vf, P, 10.0, T, 0, v, l, &Fv, &Fl, &t, &Hv, &Hl, &ht, k.data(), &dh,
                        species.data()) != 0) {
            // Properties of unconverged phases would pass for the stream's.
            std::fill_n(r, 81, std::numeric_limits<float>::quiet_NaN());
            r[0] = id;
            std::fill_n(v, nc, 0.0f);
            std::fill_n(l, nc, 0.0f);
            std::fill_n(s, nc, 0.0f);
            return false;
        }
        withoutSolids(l, Fl, Hl);
        const double m = spMass(x);
        r[69] = m > 0.0 ? float(spMass(v) / m) : 0.0f;
    }

    // 4. The stream as a whole.
    r[0] = id;
    r[1] = float(T);
    r[2] = float(P);
    r[3] = float(vf);
    r[4] = float(H);
    r[5] = S;
    r[21] = Hv;
    r[22] = Hl;
    r[6] = mweight(x) * S;
    const double Vx = std_liq_vol(x);
    r[50] = float(Vx * StdLiqFactor);
    if (Vx > 0.0) {
        r[52] = float(r[6] / Vx * StdSgFactor);
        if (r[52] > 0.0f)
            r[53] = 141.5f / r[52] - 131.5f;
    }
    r[59] = float(S * stdVap);

    // 5. The vapour.
    double mv = 0.0, ml = 0.0;
    if (Fv > SpTiny) {
        r[23] = mweight(v);
        mv = spMass(v);
        r[15] = cp(v, T, P, 1);
        const float ratio = cpcv(v, T, P, 1);
        r[17] = ratio > 0.0f ? r[15] / ratio : 0.0f;
        short err = 0;
        zfactor(v, T, P, 1, &r[11], &err);
        r[60] = float(std_liq_vol(v) * StdLiqFactor);
        vdense(v, T, P, &r[9]);
        r[49] = r[9] > 0.0f ? float(mv / r[9]) : 0.0f;
        r[10] = float(Fv * stdVap);
        r[13] = gvisco(v, T, P);
        range_warn(1, id, v, T);
        r[19] = vthc(v, T, P);
        range_warn(3, id, v, T);
        entropy(v, T, P, 1, &r[54]);
        range_warn(7, id, v, T);
    }

    // 6. The liquid.
    if (Fl > SpTiny) {
        r[24] = mweight(l);
        ml = spMass(l);
        const bool ions = nspecies > 0;
        std::vector<float> species = spSpecies();
        r[16] = ions ? float(cp_flash(l, T, P, 0, species.data())) : cp(l, T, P, 0);
        range_warn(9, id, l, T);
        short err = 0;
        zfactor(l, T, P, 0, &r[12], &err);
        const double Vl = std_liq_vol(l);
        r[47] = float(Vl * StdLiqFactor);
        r[8] = Vl > 0.0 ? float(ml / Vl * StdSgFactor) : 0.0f;
        std::vector<double> work(species.begin(), species.end());
        if (ions)
            r[7] = E_Clarke_Density(l, work.data(), T, P);
        else
            ldense(l, T, P, &r[7]);
        range_warn(8, id, l, T);
        // The liquid's compressibility factor is that of the density printed beside it; the
        // previous engine prints its equation of state's root.
        if (!tav::previousEngineRules())
            r[12] = liquidZOfDensity(r[24], r[7], T, P, r[12]);
        r[48] = r[7] > 0.0f ? float(ml / r[7]) : 0.0f;
        if (ions) {
            std::copy(species.begin(), species.end(), work.begin());
            r[14] = ES_Viscosity(l, work.data(), T, P);
            if (spSwitch(274))
                r[71] = Get_Stream_Property(l, T, P, 0.0, 0.0, 22);
        } else {
            r[14] = lvisco(l, T, P);
        }
        range_warn(2, id, l, T);
        r[40] = surften(l, T, P);
        range_warn(5, id, l, T);
        r[20] = lthc(l, T, P);
        range_warn(4, id, l, T);
        r[38] = float(Fl * stdVap);
        entropy(l, T, P, 0, &r[55]);
        // The latent heat: the mole-fraction average over the fluid components that can still
        // boil at T.
        float yl[MaxComps] = {};
        float total = 0.0f;
        normalize(l, nc, yl, &total);
        double latent = 0.0;
        for (short i = 0; i < nc; ++i)
            if (yl[i] > 0.0f && !spIsSolid(i) && cmp[i] && cmp[i]->tc <= 4999.0f && cmp[i]->tc >= T)
                latent += yl[i] * xlatent(i, T);
        r[67] = float(latent);
        range_warn(10, id, l, T);
        range_warn(6, id, l, T);
    }

    // 7. The fluid's vapour mass fraction; the phases kept for step 13.
    if (mv + ml > 0.0)
        r[51] = float(mv / (mv + ml));
    const std::vector<float> keepV(v, v + nc), keepL(l, l + nc);

    // 8. Heating values.
    stream_heating_values(x, &r[68], &r[37]);

    // 9, 10. Reid and true vapour pressures.
    float yAll[MaxComps] = {};
    {
        float total = 0.0f;
        normalize(x, nc, yAll, &total);
    }
    if (spSwitch(233)) {
        double M = 0.0;
        for (short i = 0; i < nc; ++i)
            M += yAll[i] * vp(i, 560.0);
        r[61] = 0.0f;
        if (M > 0.001 && r[26] > 560.0f)
            rvp(x, 10.0, &r[61]);
    }
    if (spSwitch(238)) {
        double M = 0.0;
        for (short i = 0; i < nc; ++i)
            M += yAll[i] * vp(i, T);
        r[70] = 0.0f;
        if (M > 1e-5 && M < 2000.0 && T < r[26])
            vps(x, T, vf < 1e-5 ? P : M, &r[70]);
    }

    // 11. The water-free basis.
    const short w = posit.p62 >= 0 && posit.p62 < nc ? posit.p62 : short(-1);
    bool petroleum = true;
    if (w < 0) {
        r[32] = mweight(x);
        r[33] = r[52];
        r[34] = r[7];
        r[35] = r[10];
        r[36] = r[9];
        r[41] = r[50];
        r[42] = r[41] > 0.0f ? r[6] / r[41] : 0.0f;
        r[43] = float(ml);
        r[44] = float(mv);
        r[45] = r[47];
        r[46] = float(std_liq_vol(v) * StdLiqFactor);
    } else {
        r[39] = float(x[w] / S);
        std::vector<float> dry(x, x + nc);
        dry[std::size_t(w)] = 0.0f;
        const double R = spSum(dry.data());
        if (R > 0.0) {
            r[32] = mweight(dry.data());
            const double Mw = r[32] * R;
            const double Vd = std_liq_vol(dry.data());
            r[41] = float(Vd * StdLiqFactor);
            r[42] = r[41] > 0.0f ? float(Mw / r[41]) : 0.0f;
            r[33] = Vd > 0.0 ? float(Mw / Vd * StdSgFactor) : 0.0f;
            v[w] = 0.0f;
            r[44] = float(spMass(v));
            r[46] = float(std_liq_vol(v) * StdLiqFactor);
            r[35] = float(spSum(v) * stdVap);
            if (spSum(v) > 0.0)
                vdense(v, T, P, &r[36]);
            l[w] = 0.0f;
            r[43] = float(spMass(l));
            r[45] = float(std_liq_vol(l) * StdLiqFactor);
            if (spSum(l) > 0.0)
                ldense(l, T, P, &r[34]);
        } else {
            petroleum = false;
        }
    }

    // 12. Petroleum properties, unless the stream is (nearly) all water.
    if (petroleum && !(w >= 0 && x[w] > 0.995 * S)) {
        flap(x, &r[57]);
        if (r[57] < 10.0f)
            r[57] = 0.0f;
        if (r[57] > 0.0f) {
            pour(x, &r[56]);
            if (r[56] < 10.0f)
                r[56] = 0.0f;
            vabpx(astm13, &r[31]);
            mabpx(astm13, r[31], &r[30]);
            double kw = 0.0, m = 0.0;
            for (short i = 0; i < nc; ++i) {
                const double mi = double(yAll[i]) * cmp[i]->mw;
                kw += cmp[i]->watsonk * mi;
                m += mi;
            }
            r[29] = m > 0.0 ? float(kw / m) : 0.0f;
            r[31] += 459.67f;
            r[30] += 459.67f;
            if (r[30] > 459.67f && r[29] > 10.0f && r[29] < 14.0f && r[33] > 0.0f)
                r[29] = float(std::pow(double(r[30]), 0.33333) / r[33]);
        }
    }

    // 13. The phases as split, water and all.
    std::copy(keepV.begin(), keepV.end(), v);
    std::copy(keepL.begin(), keepL.end(), l);
    return true;
}

} // namespace vq4
