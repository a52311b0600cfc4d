// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Per-job pre-calculation of the values the thermodynamic models read besides the records.
#include "compmgmt/precalc.h"

#include "compdb/dbase/BipFiles.h"
#include "engine/SimState.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/Bwrs.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/LeeKesler.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

/// Database ids of the specially treated components, in the field order of COMP_POSITION.
constexpr short PositionIds[28] = {62,  49,  50,  63,  429, 250, 428,  1,   2,   4,
                                   46,  47,  48,  22,  3,   744, 1298, 104, 431, 23,
                                   430, 117, 176, 135, 174, 113, 51,   438};

/// The job's cubic equation-of-state constants and the cross attraction matrix; owned here from one
/// pre-calculation to the next (or to the job shut-down, which clears the engine's pointers).
SRK_WK s_srk;
std::vector<float> s_bip;

/// Fills the constants of the cubic equations of state for the job's K-value model, R = 10.731:
/// Soave (1972) for the SRK family, Peng and Robinson (1976) for codes 9 and 39, the API SRK kappa
/// for codes 4 and 24, and the constants of hydrogen fluoride for its association model.
void setupCubicEos()
{
    constexpr double R = 10.731;
    const bool pr = modek == 9 || modek == 39;
    const bool api = modek == 4 || modek == 24;
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD* c = cmp[i];
        if (!c || c->tc <= 0.0f || c->pc <= 0.0f) {
            s_srk.kappa[i] = s_srk.sqrt_tc[i] = s_srk.sqrt_ac[i] = s_srk.covol[i] = 0.0f;
            continue;
        }
        const double w = c->omega, tc = c->tc, pc = c->pc;
        s_srk.kappa[i] = static_cast<float>(pr    ? 0.37464 + 1.54226 * w - 0.26992 * w * w
                                            : api ? 0.48505 + 1.55171 * w - 0.15613 * w * w
                                                  : 0.48 + 1.574 * w - 0.176 * w * w);
        s_srk.sqrt_tc[i] = static_cast<float>(std::sqrt(tc));
        double oa = pr ? 0.457235 : 0.42748;
        double ob = pr ? 0.077796 : 0.08664;
        if (!pr && i == ihf) {
            oa = 0.110894;
            ob = 0.100945;
        }
        s_srk.sqrt_ac[i] = static_cast<float>(std::sqrt(oa / pc) * R * tc);
        s_srk.covol[i] = static_cast<float>(ob * R * tc / pc);
    }
    s_bip.assign(static_cast<std::size_t>(nc) * static_cast<std::size_t>(nc), 0.0f);
    for (short i = 0; i < nc; ++i)
        for (short j = 0; j < nc; ++j) {
            const int ij = i * nc + j;
            const double kij = bipA_ptr ? bipA_ptr[ij] : 0.0;
            s_bip[static_cast<std::size_t>(ij)] =
                static_cast<float>((1.0 - kij) * s_srk.sqrt_ac[i] * s_srk.sqrt_ac[j]);
        }
    srk_ptr = &s_srk;
    bip_ptr = s_bip.data();
}

/// The UNIFAC data of the job: the distinct subgroups of the components' group lists, their
/// counts per component, R, Q and group weights, and the group interactions, from the group files
/// of the job's UNIFAC kind; r, q and the bulk factor l of each component follow from them (they
/// also serve UNIQUAC).
void setupUnifacData()
{
    delete ufc_ptr;
    ufc_ptr = nullptr;
    delete[] nvki_ptr;
    nvki_ptr = nullptr;
    for (float** m : {&ufbip, &ufbip_b, &ufbip_c}) {
        delete[] * m;
        *m = nullptr;
    }
    switch (modek) {
    case 5:
    case 14:
    case 21:
    case 29:
    case 31:
    case 32:
    case 34:
        break;
    default:
        return;
    }
    std::vector<short> sub;
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD* c = cmp[i];
        for (int k = 0; c && k < c->ngroups && k < 8; ++k) {
            const short g = static_cast<short>(c->groups[k][1]);
            if (g != 0 && std::find(sub.begin(), sub.end(), g) == sub.end() &&
                static_cast<int>(sub.size()) < MaxUnifacGroups)
                sub.push_back(g);
        }
    }
    if (sub.empty())
        return;
    const short G = static_cast<short>(sub.size());
    const size_t GG = static_cast<size_t>(G) * static_cast<size_t>(G);
    ufc_ptr = new UFC {};
    nvki_ptr = new short[static_cast<size_t>(G) * static_cast<size_t>(nc > 0 ? nc : 1)]();
    ufbip = new float[GG]();
    ufbip_b = new float[GG]();
    ufbip_c = new float[GG]();
    std::vector<float> R(sub.size(), 0.0f), Q(sub.size(), 0.0f), third(sub.size(), 0.0f);
    const short kind = modek == 34 ? 2 : (modek == 32 ? 0 : 1);
    Read_UNIFAC_BIP(ufbip, ufbip_b, ufbip_c, R.data(), Q.data(), third.data(), G, sub.data(), kind);
    UFC& u = *ufc_ptr;
    u.ngroup = G;
    for (short k = 0; k < G; ++k) {
        u.Q[k] = Q[static_cast<size_t>(k)];
        u.Mg[k] = third[static_cast<size_t>(k)];
    }
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD* c = cmp[i];
        double r = 0.0, q = 0.0;
        for (int e = 0; c && e < c->ngroups && e < 8; ++e) {
            const auto it = std::find(sub.begin(), sub.end(), static_cast<short>(c->groups[e][1]));
            if (it == sub.end())
                continue;
            const short k = static_cast<short>(it - sub.begin());
            const short n = static_cast<short>(c->groups[e][0]);
            nvki_ptr[k * nc + i] = static_cast<short>(nvki_ptr[k * nc + i] + n);
            r += n * R[static_cast<size_t>(k)];
            q += n * Q[static_cast<size_t>(k)];
        }
        u.r[i] = static_cast<float>(r);
        u.q[i] = static_cast<float>(q);
        u.l[i] = static_cast<float>(5.0 * (r - q) - (r - 1.0));
        if (r > 0.0 && q > 0.0)
            ++u.ncomp;
    }
}

/// BWRS constants of every component from the generalised correlation and the pair factors
/// 1 - k_ij from the interaction parameters of K model 33, for K model 33 or enthalpy model 13.
void setupBwrs()
{
    for (CBWRS*& c : c_bwrs) {
        delete c;
        c = nullptr;
    }
    delete[] kbwrs;
    kbwrs = nullptr;
    if (modek != 33 && modeh != 13)
        return;
    for (short i = 0; i < nc; ++i) {
        c_bwrs[i] = new CBWRS;
        bwrsGeneralized(i, c_bwrs[i]);
    }
    const size_t n = static_cast<size_t>(nc) * static_cast<size_t>(nc);
    std::vector<float> k(n > 0 ? n : 1, 0.0f);
    std::vector<short> ids(idcom, idcom + nc);
    if (nc > 0)
        Get_BIPs(33, ids.data(), nc, k.data(), nullptr, nullptr);
    kbwrs = new float[k.size()];
    for (size_t e = 0; e < k.size(); ++e)
        kbwrs[e] = 1.0f - k[e];
}

/// The liquid enthalpy offsets of the latent-heat model and the pair parameters of the job's
/// activity-coefficient model.
void setupActivityData()
{
    delete[] hdef_ptr;
    hdef_ptr = new float[MaxComps]();
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD* c = cmp[i];
        if (!c)
            continue;
        const double t0 = c->tc > 0.0f && c->tc < 536.67f ? c->tc : 536.67;
        double h = hidi(i, t0) - xlatent(i, t0) - hlcp(i, t0);
        if (idcom[i] == 210) // hydrogen fluoride: the heat of association of the liquid
            h -= 525.0 * c->mw;
        hdef_ptr[i] = static_cast<float>(h);
    }
    delete[] lkv_ptr;
    lkv_ptr = new float[static_cast<size_t>(nc > 0 ? nc * nc : 1)]();
    for (short i = 0; i < nc; ++i)
        for (short j = 0; j < nc; ++j) {
            const double vi = chc[i] ? std::cbrt(std::max(0.0f, chc[i]->vcest)) : 0.0;
            const double vj = chc[j] ? std::cbrt(std::max(0.0f, chc[j]->vcest)) : 0.0;
            lkv_ptr[i * nc + j] = static_cast<float>(std::pow(vi + vj, 3));
        }
    retract();
    setupUnifacData();
    setupBwrs();
}

} // namespace

void precalc()
{
    static_assert(sizeof(COMP_POSITION) == sizeof(PositionIds));
    short* fields = reinterpret_cast<short*>(&posit);
    for (int k = 0; k < 28; ++k)
        fields[k] = member(PositionIds[k], idcom, nc);

    if (!gs_ptr)
        gs_ptr = new GS_WK;
    std::memset(gs_ptr, 0, sizeof(GS_WK));

    for (short i = 0; i < nc; ++i) {
        CP_RECORD* c = cmp[i];
        if (!c)
            continue;
        // Constant of the ideal-gas enthalpy: hf less the integral up to 536.67 R, with the same
        // heat-capacity choice as the enthalpy routines.
        double h0 = 0.0;
        if (CP_option == 1) {
            h0 = DIPPR_Comp_Hideal(i, 536.67, 0.0);
        } else {
            const double T = 536.67, TK = T / 1.8;
            const float* a = c->ighc;
            h0 = T * (a[0] + TK * (a[1] / 2.0 +
                                   TK * (a[2] / 3.0 +
                                         TK * (a[3] / 4.0 + TK * (a[4] / 5.0 + TK * a[5] / 6.0)))));
        }
        c->hoffset = static_cast<float>(c->hf - h0);
        if (c->p43 == 0.0f)
            c->p43 = c->omega;
        if (c->solpar <= 0.0f)
            c->solpar = 7.5f;
        if (c->watsonk <= 0.0f && c->sg > 0.0f)
            c->watsonk = static_cast<float>(std::pow(c->tb, 0.3333) / c->sg);
        if (c->tc > 0.0f && c->pc > 0.0f) {
            gs_ptr->sqa[i] = static_cast<float>(std::sqrt(0.4278 * std::pow(c->tc, 2.5) / c->pc));
            gs_ptr->b[i] = static_cast<float>(0.0867 * c->tc / c->pc);
            double v = c->lvc * (1610.01 / c->tc + 5.7);
            if (v <= 0.0 && c->sg > 0.0f)
                v = c->mw / c->sg;
            gs_ptr->vl[i] = static_cast<float>(v);
        }
    }
    setupCubicEos();
    setupActivityData();
}

void retract()
{
    tav::allocActivityMatrices(nc);
    if (nc < 1)
        return;
    std::vector<short> ids(idcom, idcom + nc);
    Get_BIPs(modek, ids.data(), nc, para, parb, parc);
}

void free_cpdata()
{
    for (int i = 0; i < MaxComps; ++i) {
        dfree(cmp[i]);
        dfree(chc[i]);
        dfree(chd[i]);
        cmp[i] = nullptr;
        chc[i] = nullptr;
        chd[i] = nullptr;
    }
}
