// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream copy, scale and flash utilities of the working set.
#include "services/network/StreamUtilities.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/flash/FlashCheck.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobstate.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/utilities.h"
#include "engine/workset.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

int speciesCount()
{
    return std::clamp<int>(nspecies, 0, 200);
}

/// Whether each side holds a flow independently of the other.
void flowSides(int a, int b, bool& inlet, bool& outlet)
{
    const short idIn = sinp->id[a], idOut = sout->id[b];
    inlet = sinp->flow_spec[a] != 0 && sinp->flow_spec[a] != -idOut;
    outlet = sout->flow_spec[b] != 0 && sout->flow_spec[b] != -idIn;
    if (sinp->flow_spec[a] == 2) {
        inlet = true;
        outlet = false;
    }
    if (sout->flow_spec[b] == 2) {
        outlet = true;
        inlet = false;
    }
}

bool holds(short defined, short spec, short otherId)
{
    return (defined == 1 || spec != 0) && spec != -otherId;
}

/// The slot buffers of a signed slot number, or null.
SINPUTS* slotsOf(short slot, int& k, float*& species)
{
    if (slot > 0 && slot <= NumSlots && sinp) {
        k = slot - 1;
        species = einp ? einp->flow[k] : nullptr;
        return sinp;
    }
    if (slot < 0 && -slot <= NumSlots && sout) {
        k = -slot - 1;
        species = eout ? eout->flow[k] : nullptr;
        return sout;
    }
    return nullptr;
}

} // namespace

short fcopy(short inlet, short outlet)
{
    if (!sinp || !sout || inlet < 1 || outlet < 1 || inlet > NumSlots || outlet > NumSlots)
        return 0;
    const int a = inlet - 1, b = outlet - 1;
    bool inSide = false, outSide = false;
    flowSides(a, b, inSide, outSide);
    double r = sinp->flow[a] - sout->flow[b];
    if (sinp->flow[a] > ftol)
        r /= sinp->flow[a];
    short result = 0;
    bool copied = true;
    bool toOutlet = true;
    if ((inSide && !outSide) || iauto != 1) {
        std::copy_n(sinp->comp[a], components(), sout->comp[b]);
        sout->flow[b] = sinp->flow[a];
        sout->flow_spec[b] = short(-sinp->id[a]);
    } else if (outSide && !inSide) {
        std::copy_n(sout->comp[b], components(), sinp->comp[a]);
        sinp->flow[a] = sout->flow[b];
        sinp->flow_spec[a] = short(-sout->id[b]);
        toOutlet = false;
    } else if (inSide && outSide) {
        if (std::fabs(r) > ftol) {
            DLL_prnmsg(601, int(sinp->id[a]), int(sout->id[b]));
            result = 1;
        }
        std::copy_n(sinp->comp[a], components(), sout->comp[b]);
        sout->flow[b] = sinp->flow[a];
    } else {
        copied = false;
    }
    if (copied && iauto == 1 && std::fabs(r) > ftol) {
        SINPUTS& to = toOutlet ? *sout : *sinp;
        const int k = toOutlet ? b : a;
        to.enth_spec[k] = 0;
        to.defined[k] = 0;
    }
    return result;
}

short pcopy(short inlet, short outlet, double dp)
{
    if (!sinp || !sout || inlet < 1 || outlet < 1 || inlet > NumSlots || outlet > NumSlots)
        return 0;
    const int a = inlet - 1, b = outlet - 1;
    const bool inSide = holds(sinp->defined[a], sinp->pres_spec[a], sout->id[b]);
    const bool outSide = holds(sout->defined[b], sout->pres_spec[b], sinp->id[a]);
    if (inSide && !outSide) {
        sout->pres[b] = float(sinp->pres[a] - dp);
        sout->pres_spec[b] = short(-sinp->id[a]);
    } else if (outSide && !inSide) {
        sinp->pres[a] = float(sout->pres[b] + dp);
        sinp->pres_spec[a] = short(-sout->id[b]);
    }
    return 0;
}

short hcopy(short inlet, short outlet)
{
    if (!sinp || !sout || inlet < 1 || outlet < 1 || inlet > NumSlots || outlet > NumSlots)
        return 0;
    const int a = inlet - 1, b = outlet - 1;
    const bool inSide = holds(sinp->defined[a], sinp->enth_spec[a], sout->id[b]);
    const bool outSide = holds(sout->defined[b], sout->enth_spec[b], sinp->id[a]);
    if (inSide && !outSide) {
        sout->enth[b] = sinp->enth[a];
        sout->enth_spec[b] = short(-sinp->id[a]);
    } else if (outSide && !inSide) {
        sinp->enth[a] = sout->enth[b];
        sinp->enth_spec[a] = short(-sout->id[b]);
    } else if (inSide && outSide) {
        double r = double(sinp->enth[a]) - sout->enth[b];
        if (sinp->enth[a] != 0.0f)
            r /= sinp->enth[a];
        if (std::fabs(r) > htol) {
            DLL_prnmsg(602, int(sinp->id[a]), int(sout->id[b]));
            return 1;
        }
    }
    return 0;
}

void sscale(short slot, double factor)
{
    int k = 0;
    float* species = nullptr;
    SINPUTS* s = slotsOf(slot, k, species);
    if (!s)
        return;
    for (int i = 0; i < components(); ++i)
        s->comp[k][i] = float(s->comp[k][i] * factor);
    if (species)
        for (int i = 0; i < speciesCount(); ++i)
            species[i] = float(species[i] * factor);
    s->flow[k] = float(s->flow[k] * factor);
    s->enth[k] = float(s->enth[k] * factor);
    if (s->flow_spec[k] >= 0)
        s->flow_spec[k] = 2;
}

short xflash(short slot)
{
    int k = 0;
    float* speciesOut = nullptr;
    SINPUTS* s = slotsOf(slot, k, speciesOut);
    if (!s || s->flow[k] < 1e-15f)
        return 0;
    const bool t = std::abs(s->temp_spec[k]) >= 1, p = std::abs(s->pres_spec[k]) >= 1,
               v = std::abs(s->vfrac_spec[k]) >= 1, h = std::abs(s->enth_spec[k]) >= 1;
    const double tGuess = s->temp[k] > 0.0f ? s->temp[k] : 560.0;
    const double pGuess = s->pres[k] > 0.0f ? s->pres[k] : 100.0;
    std::vector<float> V(200), L(200), K(200), species(200);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0, found = 0;
    float* feed = s->comp[k];
    short status = 0;
    if (t && p)
        status = MDL_tpflash(feed, 10.0, s->temp[k], s->pres[k], V.data(), L.data(), &Vt, &Lt, &Hv,
                             &Hl, &Ht, &vf, K.data(), &dH, species.data());
    else if (p && h)
        status = MDL_hspflash(feed, s->pres[k], s->enth[k], 0, tGuess, V.data(), L.data(), &Vt, &Lt,
                              &found, &Hv, &Hl, &Ht, K.data(), &vf, species.data());
    else if (p && v)
        status = MDL_vpflash(feed, s->vfrac[k], s->pres[k], 10.0, tGuess, 0, V.data(), L.data(),
                             &Vt, &Lt, &found, &Hv, &Hl, &Ht, K.data(), &dH, species.data());
    else if (v && t)
        status = vtflash(feed, s->vfrac[k], s->temp[k], 10.0, pGuess, 0, V.data(), L.data(), &Vt,
                         &Lt, &found, &Hv, &Hl, &Ht, K.data(), &dH, species.data());
    else
        return 0;
    // An unconverged state is not written into the slot, which stays not defined.
    const std::string where =
        std::string(slot > 0 ? "inlet" : "outlet") + " stream " + std::to_string(s->id[k]);
    if (!tav::flashConverged(status, where, "its state is not completed"))
        return 1;
    if (t && p) {
        s->enth[k] = Ht;
        s->vfrac[k] = vf;
    } else if (p && h) {
        s->temp[k] = found;
        s->vfrac[k] = vf;
    } else if (p && v) {
        s->temp[k] = found;
        s->enth[k] = Ht;
    } else {
        s->pres[k] = found;
        s->enth[k] = Ht;
    }
    if (speciesOut)
        std::copy_n(species.data(), speciesCount(), speciesOut);
    if (int(t) + int(p) + int(v) + int(h) >= 2)
        s->defined[k] = 1;
    return 0;
}

void scopy(short inlet, short outlet, double factor)
{
    if (!sinp || !sout || inlet < 1 || outlet < 1 || inlet > NumSlots || outlet > NumSlots)
        return;
    const int a = inlet - 1, b = outlet - 1;
    for (int i = 0; i < components(); ++i)
        sout->comp[b][i] = float(sinp->comp[a][i] * factor);
    sout->flow[b] = float(sinp->flow[a] * factor);
    sout->temp[b] = sinp->temp[a];
    sout->pres[b] = sinp->pres[a];
    sout->vfrac[b] = sinp->vfrac[a];
    sout->enth[b] = float(sinp->enth[a] * factor);
    if (nspecies > 0 && einp && eout)
        for (int i = 0; i < speciesCount(); ++i)
            eout->flow[b][i] = float(einp->flow[a][i] * factor);
}

void Reverse_scopy(short inlet, short outlet, double factor)
{
    if (!sinp || !sout || inlet < 1 || outlet < 1 || inlet > NumSlots || outlet > NumSlots)
        return;
    const int a = inlet - 1, b = outlet - 1;
    for (int i = 0; i < components(); ++i)
        sinp->comp[a][i] = float(sout->comp[b][i] * factor);
    sinp->flow[a] = float(sout->flow[b] * factor);
    sinp->temp[a] = sout->temp[b];
    sinp->pres[a] = sout->pres[b];
    sinp->vfrac[a] = sout->vfrac[b];
    sinp->enth[a] = float(sout->enth[b] * factor);
    if (nspecies > 0 && einp && eout)
        for (int i = 0; i < speciesCount(); ++i)
            einp->flow[a][i] = float(eout->flow[b][i] * factor);
}

namespace {

/// How far [R] either side of a stream's temperature the ends of a plateau are flashed: a binary
/// of water and a liquid it barely dissolves boils at one temperature (its heteroazeotrope),
/// where the stream's vapour fraction is any between the two liquids' and the vapour's over the
/// liquid left, and the drums converge to within a thousandth of a degree of it.
constexpr double PlateauStep = 0.01;

/// The entropy [Btu/(h R)] of the flows comp at T [R] and P [psia] with the vapour fraction vf,
/// where the stream lies on such a plateau: the entropies of its two ends, the two liquids a
/// step colder and the vapour over the liquid left a step warmer, in the proportion that gives
/// vf (the lever rule). False where the stream is no such state.
bool plateauEntropy(float* comp, double vf, double T, double P, float* S)
{
    if (!liquidsMaySplit(comp))
        return false;
    double fraction[2] = {}, entropy2[2] = {};
    for (int end = 0; end < 2; ++end) {
        const double t = T + (end == 0 ? -PlateauStep : PlateauStep);
        std::vector<float> V(200), L(200), K(200), species(200);
        float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, flashed = 0, dH = 0;
        const float held = uspec[0];
        const short status = MDL_tpflash(comp, 0.0, t, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl,
                                         &Ht, &flashed, K.data(), &dH, species.data());
        uspec[0] = held;
        if (status != 0 || !(Vt > 0.0f) || !(Lt > 0.0f))
            return false;
        std::vector<float> y(V), x(L);
        for (int i = 0; i < components(); ++i) {
            y[std::size_t(i)] /= Vt;
            x[std::size_t(i)] /= Lt;
        }
        const bool liquidTop = flashTopOnLiquidRoot(y.data(), x.data(), t, P);
        float sv = 0.0f, sl = 0.0f;
        entropy(V.data(), t, P, liquidTop ? 0 : 1, &sv);
        entropy(L.data(), t, P, 0, &sl);
        fraction[end] = liquidTop ? 0.0 : double(flashed);
        entropy2[end] = double(sv) + double(sl);
    }
    // The colder end two liquids, the warmer a vapour, the vapour fraction between them.
    if (!(fraction[0] == 0.0 && fraction[1] > vf - 1e-3 && vf > 1e-3))
        return false;
    const double theta = std::min(1.0, vf / fraction[1]);
    *S = float((1.0 - theta) * entropy2[0] + theta * entropy2[1]);
    return true;
}

} // namespace

void sentropy(float* comp, double vf, double T, double P, float* S)
{
    if (vf == 0.0) {
        entropy(comp, T, P, 0, S);
        return;
    }
    if (vf == 1.0) {
        entropy(comp, T, P, 1, S);
        return;
    }
    // At a binary's heteroazeotrope the flash at T may take either side (and its two liquids'
    // share may match the vapour fraction by chance): the plateau's ends decide.
    if (plateauEntropy(comp, vf, T, P, S))
        return;
    std::vector<float> V(200), L(200), K(200), species(200);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, flashed = 0, dH = 0;
    const short status = MDL_tpflash(comp, 0.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht,
                                     &flashed, K.data(), &dH, species.data());
    float sv = 0.0f, sl = 0.0f;
    // The stream holds its given share of vapour: the flash's phases lend it their entropies a
    // mole, never their own amounts, which at a pure component's saturation temperature (where
    // any share may be vapour) are all liquid or all vapour and would drop or add the latent
    // entropy of what the stream holds. Phases from a flash that did not converge, or a flash
    // that finds one phase, are not taken: the given vapour fraction of the whole amounts'
    // vapour and liquid entropies is (exact for a pure component).
    double n = 0.0;
    for (int i = 0; i < components(); ++i)
        n += comp[i];
    if (status != 0 || !(Vt > 0.0f) || !(Lt > 0.0f) || !(flashed > 0.0f && flashed < 1.0f) ||
        std::fabs(double(flashed) - vf) >= 0.01) {
        entropy(comp, T, P, 1, &sv);
        entropy(comp, T, P, 0, &sl);
        *S = float(vf * sv + (1.0 - vf) * sl);
    } else {
        // The flash's first phase on the equation of state's liquid root (the lighter of two
        // liquids it split the stream into) is that liquid: its entropy is the liquid root's, as
        // the flash took its enthalpy.
        std::vector<float> y(V), x(L);
        for (int i = 0; i < components(); ++i) {
            y[std::size_t(i)] /= Vt;
            x[std::size_t(i)] /= Lt;
        }
        const bool liquidTop = flashTopOnLiquidRoot(y.data(), x.data(), T, P);
        entropy(V.data(), T, P, liquidTop ? 0 : 1, &sv);
        entropy(L.data(), T, P, 0, &sl);
        *S = float(vf * n * sv / Vt + (1.0 - vf) * n * sl / Lt);
    }
}

void setnew(short stream)
{
    if (stream <= 0)
        return;
    SBUFFER s;
    Get_Stream_Rec(&s, stream);
    s.new_flag = 1;
    for (short unit : {s.from_unit, s.to_unit}) {
        if (unit <= 0)
            continue;
        EBUFFER e;
        if (Get_Unit_Rec(&e, unit) == 0) {
            e.new_flag = 1;
            Put_Unit_Rec(&e, unit);
        }
    }
    Put_Stream_Rec(&s, stream);
}

void set_new_flags()
{
    std::vector<short> ids(32000);
    const short n = GetAllStreamIDs(ids.data());
    for (short i = 0; i < n; ++i) {
        SBUFFER s;
        Get_Stream_Rec(&s, ids[std::size_t(i)]);
        if (s.new_flag != 0)
            setnew(ids[std::size_t(i)]);
    }
}

namespace {

/// Liquid molar volume of a component [ft3/lbmol]: from its specific gravity, else from its
/// liquid volume constant and critical temperature.
double liquidMolarVolume(const CP_RECORD& c)
{
    if (c.sg > 0.0f)
        return 0.0160189 * c.mw / c.sg;
    if (c.tc > 0.0f)
        return c.lvc * (519.67 / c.tc * 3.0 + 5.7) / 62.4278;
    return 0.0;
}

} // namespace

void usiconv(SBUFFER* rec, short keep)
{
    if (!rec)
        return;
    const int n = components();
    if (keep == 0) {
        rec->temperature = Put_Temperature(rec->temperature);
        rec->pressure = Put_Pressure(rec->pressure);
        rec->enthalpy = Put_Heat_Rate(rec->enthalpy);
    }
    if (rec->total_flow < -1e-10f)
        DLL_prnmsg(607, int(rec->id));
    for (int i = 0; i < n; ++i)
        if (rec->comp_flow[i] < -1e-10f) {
            DLL_prnmsg(608, i + 1, int(rec->id));
            rec->comp_flow[i] = 0.0f;
        }
    int basis = rec->comp_flow_basis;
    if (basis > 9)
        basis -= 10;
    const int unit = rec->total_flow_basis;
    if (basis < 0 || basis > 2)
        DLL_prnmsg(609, basis, int(rec->id));
    if (unit < 0 || unit > 14)
        DLL_prnmsg(610, unit, int(rec->id));

    std::vector<float> x(200, 0.0f);
    auto normalise = [&](short emptyMessage) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += x[std::size_t(i)];
        if (!(sum > 0.0)) {
            if (rec->total_flow > 1e-6f)
                DLL_prnmsg(emptyMessage, int(rec->id));
            std::fill(x.begin(), x.end(), 0.0f);
            return;
        }
        for (int i = 0; i < n; ++i)
            x[std::size_t(i)] = float(x[std::size_t(i)] / sum);
    };
    for (int i = 0; i < n; ++i)
        x[std::size_t(i)] = rec->comp_flow[i];
    if (basis == 1) {
        for (int i = 0; i < n; ++i)
            x[std::size_t(i)] = cmp[i] && cmp[i]->mw > 0.0f ? x[std::size_t(i)] / cmp[i]->mw : 0.0f;
        normalise(612);
    } else if (basis == 2) {
        normalise(613);
        for (int i = 0; i < n; ++i) {
            const double v = cmp[i] ? liquidMolarVolume(*cmp[i]) : 0.0;
            x[std::size_t(i)] = v > 0.0 ? float(x[std::size_t(i)] / 7.4805 / v) : 0.0f;
        }
        normalise(613);
    } else {
        normalise(611);
    }
    double sum = 0.0, mw = 0.0;
    for (int i = 0; i < n; ++i) {
        sum += x[std::size_t(i)];
        if (cmp[i])
            mw += x[std::size_t(i)] * cmp[i]->mw;
    }
    if (!(sum > 1e-5)) {
        if (rec->temperature != 0.0f)
            rec->enthalpy = 0.0f;
        return;
    }
    if (!(rec->total_flow > 0.0f)) {
        DLL_prnmsg(614, int(rec->id));
        rec->enthalpy = 0.0f;
    }
    const double F = rec->total_flow;
    double G = F;
    if (unit >= 0 && unit <= 5) {
        G = pmol(F, unit, mw);
    } else if (unit == 6 || unit == 13 || unit == 14) {
        G = F * tav::net::standardVapourMoleFlow(unit);
    } else if (unit == 7 || unit == 8) {
        if (!(rec->pressure > 0.0f)) {
            DLL_prnmsg(615, int(rec->id));
            return;
        }
        float rho = 0.0f;
        vdense(x.data(), rec->temperature, rec->pressure, &rho);
        const double v = rho > 0.0f ? mw / rho : 0.0;
        G = v > 0.0 ? (unit == 7 ? F / v : F * 35.315 / v) : 0.0;
    } else if (unit >= 9 && unit <= 12) {
        float vol = 0.0f;
        const double B = bpsd(x.data(), &vol);
        const double bpd = unit == 9    ? F * 60.0 * 24.0 / 42.0
                           : unit == 10 ? F * 24.0 / 42.0
                           : unit == 11 ? F
                                        : F * 6.289433 * 24.0;
        G = B > 0.0 ? bpd / B : 0.0;
    }
    // A flow unit outside the table keeps the entered total as a mole flow.
    rec->total_flow = float(G);
    for (int i = 0; i < n; ++i)
        rec->comp_flow[i] = float(G * x[std::size_t(i)]);
}

double tav::net::standardVapourMoleFlow(int code)
{
    switch (code) {
    case 6:
        return 1.0 / 379.4786;
    case 13:
        return 0.0983616;
    case 14:
        return 109.7998;
    default:
        return 0.0;
    }
}
