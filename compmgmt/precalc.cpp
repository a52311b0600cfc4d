// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Per-job pre-calculation of the values the thermodynamic models read besides the records.
#include "compmgmt/precalc.h"

#include "compdb/dbase/BipFiles.h"
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/ActivityParams.h"
#include "compmgmt/AuxModelFiles.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/CrudeProperties.h"
#include "compmgmt/LoadMessages.h"
#include "compmgmt/ModelDataFiles.h"
#include "compmgmt/TextLines.h"
#include "compmgmt/UnifacGroups.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/balances.h"
#include "engine/flash/tpflash.h"
#include "engine/jobpaths.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/PropertyRanges.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/Bwrs.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/LeeKesler.h"
#include "engine/thermo/ModelDataTables.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourAssociation.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

/// Database ids of the specially treated components, in the field order of COMP_POSITION.
constexpr short PositionIds[28] = {62,  49,  50,  63,  429, 250, 428,  1,   2,   4,
                                   46,  47,  48,  22,  3,   744, 1298, 104, 431, 23,
                                   430, 117, 176, 135, 174, 113, 51,   438};

/// The job's cubic equation-of-state constants; owned here from one pre-calculation to the next
/// (or to the job shut-down, which clears the engine's pointer).
SRK_WK s_srk;

/// The other cubic family's constants and cross attractions, for an enthalpy or entropy model whose
/// cubic differs from the K-value model's.
SRK_WK s_srkAlt;
std::vector<float> s_bipAlt;

/// The job's Lennard-Jones tables behind Ed, Qd and Vmol.
std::vector<float> s_ed, s_qd, s_vmol;

bool isPengRobinson(short model)
{
    return model == 9 || model == 39;
}

bool isPengRobinson()
{
    return isPengRobinson(modek);
}

bool oneOf(short code, std::initializer_list<short> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// --- Key components and model flags --------------------------------------------------------

void keyPositionsAndFlags()
{
    static_assert(sizeof(COMP_POSITION) == sizeof(PositionIds));
    short* fields = reinterpret_cast<short*>(&posit);
    for (int k = 0; k < 28; ++k)
        fields[k] = -1;
    ihf = -1;
    for (short q = 0; q < nc; ++q) {
        for (int k = 0; k < 28; ++k)
            if (idcom[q] == PositionIds[k])
                fields[k] = q;
        if (idcom[q] == 210 && mvass != 0)
            ihf = q;
    }
    ichem = (oneOf(modek, {5,  7,  10, 12, 13, 14, 15, 17, 21, 23,
                           26, 27, 28, 30, 31, 32, 34, 36, 37, 38}) ||
             nspecies >= 1)
                ? 1
                : 0;
    const bool activity = oneOf(modek, {5, 7, 10, 14, 15, 17, 21, 26, 27, 28, 30, 31, 32, 34});
    k_act = activity ? 1 : 0;
    if (activity && i3pf == 1)
        imms = 0;
    has_polymer = 0;
    for (short i = 0; i < nc; ++i)
        if (cmp[i] && cmp[i]->mw > 2000.0f)
            has_polymer = 1;
    if (posit.p62 < 0)
        imms = 0;
    if (nc == 1 && posit.p62 == 0)
        imms = 1;
}

void solidAndHenryMaps()
{
    std::fill(std::begin(isolid), std::end(isolid), short {0});
    for (short s = 0; s < nsolid && s < 20; ++s)
        isolid[s] = static_cast<short>(CompPosition(solid_ID[s], idcom, nc) + 1);
    for (short s = 0; s < nsolid && s < 20; ++s) {
        const short p = static_cast<short>(isolid[s] - 1);
        if (p < 0 || p >= nc || !cmp[p] || !chd[p])
            continue;
        float solidCp[5];
        std::memcpy(solidCp, chd[p]->dshc, sizeof solidCp);
        // A solid with a liquid heat capacity but none of its own takes the liquid's. One with
        // neither takes Kopp's rule from its atoms (the component load sets it), named once.
        if (cmp[p]->dlhc[0] != 0.0f)
            continue;
        short atoms[20] = {};
        Get_Element_Matrix(&idcom[p], 1, atoms);
        const double kopp = koppSolidHeatCapacity(atoms);
        if (kopp > 0.0 && solidCp[0] == static_cast<float>(kopp * 1000.0))
            tav::markEstimatedSolidHeatCapacity(p, kopp);
        else if (solidCp[0] == 0.0f)
            tav::loadMessage(2278, ShowCompIDStr(idcom[p]));
    }
    std::fill(std::begin(is_henry), std::end(is_henry), short {0});
    for (short h = 0; h < n_Henry && h < 20; ++h) {
        const short p = CompPosition(id_henry[h], idcom, nc);
        if (p >= 0)
            is_henry[h] = static_cast<short>(p + 1);
    }
}

void graysonStreedFlag()
{
    igscs = 0;
    const short* fields = reinterpret_cast<const short*>(&posit);
    for (short q = 0; q < nc && igscs == 0; ++q) {
        bool key = false;
        for (int k = 0; k < 15; ++k)
            key = key || fields[k] == q;
        if (!key)
            igscs = 1;
    }
}

// --- Pure-component values -----------------------------------------------------------------

/// Ideal-gas enthalpy at T [R] without the formation constant, with the same heat-capacity
/// choice as the enthalpy routines.
double idealEnthalpyNoOffset(short i, double T)
{
    if (CP_option == 1)
        return DIPPR_Comp_Hideal(i, T, 0.0);
    return Poly_Comp_Hideal(i, T);
}

void defaultsAndEstimates()
{
    for (short i = 0; i < nc; ++i) {
        CP_RECORD* c = cmp[i];
        if (!c)
            continue;
        if (c->tc <= 0.0f && c->pc <= 0.0f && c->vc <= 0.0f && c->mw <= 0.0f)
            tav::loadMessage(4256, idcom[i]);
        if (c->tc <= 0.0f) {
            c->tc = 5000.0f;
            if (c->omega == 0.0f)
                c->omega = 1.5f;
        }
        if (c->pc <= 0.0f) {
            c->pc = 100.112f;
            if (c->omega == 0.0f)
                c->omega = 1.5f;
        }
        if (c->vc <= 0.0f)
            c->vc = 15.0f;
        if (c->tb <= 0.0f)
            c->tb = 0.6f * c->tc;
        if (c->tb >= c->tc)
            c->tb = 0.98f * c->tc;
        if (c->mw <= 0.0f) {
            tav::loadMessage(681, idcom[i]);
            c->mw = 1.0f;
        }
        if (c->p43 == 0.0f)
            c->p43 = c->omega;
        if (c->hvnbp == 0.0f && c->tb > 0.0f) {
            // Riedel's estimate at the normal boiling point.
            const double tbr = c->tb / c->tc;
            const float h = static_cast<float>(
                2.17179f * c->tc / 1.8 * (std::log(c->pc / 14.696) - 1.0) * tbr / (0.93 - tbr));
            c->hvnbp = static_cast<float>(1.8 * h);
        }
        if (c->sg <= 0.0f) {
            if (c->dld[0] != 0.0f) {
                // Specific gravity from the liquid molar volume at 60 F [ft3/lbmol].
                float v = 0.0f;
                getv(519.67, 14.696, i, &v);
                if (v > 0.0f)
                    c->sg = static_cast<float>(c->mw * 0.01603305 / v);
            } else if (c->lvc == 0.0f && c->tb > 0.0f) {
                c->sg = pexp(std::log(c->tc / (24.2728 * std::pow(c->tb, 0.58848))) / 0.3576);
            }
            if (c->sg <= 0.0f)
                c->sg = 1.0f;
        }
        if (c->watsonk <= 0.0f && c->sg > 0.0f && c->tb > 0.0f)
            c->watsonk = static_cast<float>(std::pow(c->tb, 0.3333) / c->sg);
        if (c->solpar <= 0.0f)
            c->solpar = 7.5f;
    }
}

void enthalpyBase()
{
    for (short i = 0; i < nc; ++i)
        if (CP_RECORD* c = cmp[i])
            c->hoffset = static_cast<float>(c->hf - idealEnthalpyNoOffset(i, 536.67));
}

void referenceEnthalpyDifferences()
{
    delete[] hdef_ptr;
    hdef_ptr = new float[MaxComps]();
    // The reference states are the components' own, not a stream's: beyond a correlation's
    // range there no warning is due.
    const tav::RangeWarningsKept kept;
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD* c = cmp[i];
        if (!c)
            continue;
        const double t0 = c->tb > 0.0f && c->tb < 536.67f ? c->tb : 536.67;
        // The liquid lies below its monomer's ideal gas by its latent heat (to its saturated
        // vapour) and, for a component whose vapour associates, by that vapour's heat of
        // association (acetic acid at 298 K: 23 kJ/mol and 27 kJ/mol).
        double h = hidi(i, t0) - xlatent(i, t0) - hlcp(i, t0) +
                   tav::saturatedAssociation(i, t0, vp_noHenry(i, t0)).enthalpy;
        if (i == ihf)
            h -= 525.0 * c->mw;
        hdef_ptr[i] = static_cast<float>(h);
    }
}

/// Kinematic viscosities at 100 F and 210 F of petroleum fractions from the Watson factor and the
/// API gravity (Abbott, Kaufmann and Domash).
void petroleumViscosities()
{
    for (short i = 0; i < nc; ++i) {
        CP_RECORD* c = cmp[i];
        if (!c || c->mabp == 0.0f)
            continue;
        const double K = c->watsonk, A = c->api;
        double d = A + 50.3642 - 4.78231 * K;
        double x =
            d > 0.00001
                ? 4.39371 - 1.94733 * K + 0.12769 * K * K + 0.00032629 * A * A - 0.0118246 * K * A +
                      (0.171617 * K * K + 10.9943 * A + 0.0950663 * A * A - 0.860218 * K * A) / d
                : 10.0;
        x = std::clamp(x, -10.0, 10.0);
        d = A + 26.786 - 2.6296 * K;
        double y = d > 0.00001
                       ? -0.463634 - 0.166532 * A + 0.000513447 * A * A - 0.00848995 * K * A +
                             (0.080325 * K + 1.24899 * A + 0.19768 * A * A) / d
                       : 5.0;
        y = std::clamp(y, -5.0, 5.0);
        auto kinematic = [](double nu) {
            double v = nu + 0.7;
            if (nu < 5.0)
                v += pexp(-1.47 - 1.84 * nu - 0.51 * nu * nu);
            return static_cast<float>(v);
        };
        c->visc100 = kinematic(std::pow(10.0, x));
        c->visc210 = kinematic(std::pow(10.0, y));
    }
}

// --- Cubic equations of state ----------------------------------------------------------------

/// The pairs whose interaction parameter defaultCubicPairs set, n x n of the job's last one.
std::vector<unsigned char> s_rulePairs;
short s_ruleCount = 0;

/// Built-in interaction parameters: the two fixed pairs, light gases against heavy components
/// (Peng-Robinson) and hydrogen against every component. Only exact zeros of the database are
/// replaced, except for the fixed pairs; a pair that the user's interaction-parameter files give
/// (a job's own value, zero included) is kept as given.
void defaultCubicPairs()
{
    float* k = bipA_ptr;
    s_rulePairs.assign(static_cast<size_t>(std::max<short>(nc, 0)) * std::max<short>(nc, 0), 0);
    s_ruleCount = nc;
    if (!k || nc < 2)
        return;
    auto at = [](short a, short b) { return static_cast<size_t>(a * nc + b); };
    auto both = [&](short a, short b, double v) {
        if (tav::bipGivenByUser(a, b))
            return;
        k[at(a, b)] = static_cast<float>(v);
        k[at(b, a)] = static_cast<float>(v);
        s_rulePairs[at(a, b)] = s_rulePairs[at(b, a)] = 1;
    };
    const bool pr = isPengRobinson();
    if (oneOf(modek, {3, 4, 9, 39}) && ipp > 0) {
        if (posit.p4 >= 0 && posit.p23 >= 0)
            both(posit.p4, posit.p23, 0.0075);
        if (posit.p3 >= 0 && posit.p22 >= 0)
            both(posit.p3, posit.p22, 0.0123);
    }
    if (pr) {
        if (const short m = posit.p2; m >= 0)
            for (short q = 0; q < nc; ++q) {
                const CP_RECORD* c = cmp[q];
                if (!c || c->sg <= 0.6f)
                    continue;
                if (k[at(m, q)] == 0.0f)
                    both(m, q, (c->sg - 0.6) * 0.13333 + 0.02);
                if (c->mw > 250.0f && k[at(m, q)] < 0.15f)
                    both(m, q, 0.205);
            }
        const struct
        {
            short slot;
            float mw;
            double kij;
        } rules[] = {{posit.p49, 70.0f, 0.114},
                     {posit.p50, 100.0f, 0.04},
                     {posit.p48, 80.0f, 0.04},
                     {posit.p46, 80.0f, 0.11}};
        for (const auto& r : rules) {
            if (r.slot < 0)
                continue;
            for (short q = 0; q < nc; ++q)
                if (cmp[q] && cmp[q]->mw > r.mw && k[at(r.slot, q)] == 0.0f)
                    both(r.slot, q, r.kij);
        }
    }
    if (const short h = posit.p1; h >= 0) {
        const double A = pr ? 0.0736 : 0.0067, B = pr ? 0.58984 : 0.63375;
        for (short q = 0; q < nc; ++q) {
            if (q == h || !cmp[q])
                continue;
            float T = cmp[q]->tc / 1.8f;
            if (T == 1000.0f)
                T = 999.0f;
            const double x = std::clamp((T - 50.0) / (1000.0 - T), 0.001, 1.0);
            double kij = A + B * x * x * x / (1.0 + x * x * x);
            if (!pr) {
                if (q == posit.p2)
                    kij = -0.009;
                else if (q == posit.p46)
                    kij = 0.021;
                else if (q == posit.p48)
                    kij = 0.024;
                else if (q == posit.p49)
                    kij = 0.094;
                else if (q == posit.p3)
                    kij = -0.014;
                else if (q == posit.p22)
                    kij = 0.054;
            }
            if (k[at(q, h)] == 0.0f)
                both(q, h, kij);
        }
    }
}

/// Per-component constants, R = 10.731: Soave (1972) for the SRK family, the API kappa for APIS
/// and TSRK, Peng and Robinson (1976) for PR and PRSV, and the association constants of hydrogen
/// fluoride outside the Peng-Robinson family.
void cubicConstants(short model, SRK_WK& w)
{
    constexpr double R = 10.731;
    const bool pr = isPengRobinson(model);
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD* c = cmp[i];
        if (!c || c->tc <= 0.0f || c->pc <= 0.0f) {
            w.kappa[i] = w.sqrt_tc[i] = w.sqrt_ac[i] = w.covol[i] = 0.0f;
            continue;
        }
        const double om = c->omega, tc = c->tc, pc = c->pc;
        double m = 0.48 + 1.574 * om - 0.176 * om * om;
        double b = R * 0.08664 * tc / pc;
        double sa = std::sqrt(0.42748 / pc) * tc * R;
        if (i == ihf && !pr) {
            b = R * 0.100945 * tc / pc;
            sa = std::sqrt(0.110894 / pc) * tc * R;
        }
        if (model == 4 || model == 24)
            m = 0.48505 + 1.55171 * om - 0.15613 * om * om;
        if (pr) {
            m = 0.37464 + 1.54226 * om - 0.26992 * om * om;
            b = R * 0.077796 * tc / pc;
            sa = std::sqrt(0.457235 / pc) * tc * R;
        }
        w.kappa[i] = static_cast<float>(m);
        w.sqrt_tc[i] = static_cast<float>(std::sqrt(tc));
        w.sqrt_ac[i] = static_cast<float>(sa);
        w.covol[i] = static_cast<float>(b);
    }
}

/// The job's constants, of the K-value model's family.
void cubicConstants()
{
    cubicConstants(modek, s_srk);
    if (modek == 24)
        imms = 0;
    srk_ptr = &s_srk;
}

/// Cross attractions a_ij = (1 - k_ij) sqrt_ac_i sqrt_ac_j of the constant k_ij.
void crossTerms(const SRK_WK& w, float* out)
{
    for (short i = 0; i < nc; ++i)
        for (short j = 0; j < nc; ++j) {
            const int ij = i * nc + j;
            out[ij] = static_cast<float>((1.0 - bipA_ptr[ij]) * w.sqrt_ac[i] * w.sqrt_ac[j]);
        }
}

void crossTerms()
{
    if (!bip_ptr || !bipA_ptr)
        return;
    crossTerms(s_srk, bip_ptr);
}

/// The other family's constants (plain SRK beside a Peng-Robinson family model, plain
/// Peng-Robinson beside any other), with the job's k_ij: an enthalpy or entropy model of the other
/// cubic computes with them instead of the K-value model's.
void otherFamilyConstants()
{
    srk_alt_ptr = nullptr;
    bip_alt_ptr = nullptr;
    if (!bipA_ptr)
        return;
    cubicConstants(isPengRobinson() ? short(3) : short(9), s_srkAlt);
    s_bipAlt.assign(static_cast<size_t>(nc) * static_cast<size_t>(nc), 0.0f);
    crossTerms(s_srkAlt, s_bipAlt.data());
    srk_alt_ptr = &s_srkAlt;
    bip_alt_ptr = s_bipAlt.data();
    srk_family_pr = isPengRobinson() ? 1 : 0;
}

void graysonStreedConstants()
{
    if (!gs_ptr)
        gs_ptr = new GS_WK;
    std::memset(gs_ptr, 0, sizeof(GS_WK));
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD* c = cmp[i];
        if (!c || c->tc <= 0.0f || c->pc <= 0.0f)
            continue;
        gs_ptr->sqa[i] = static_cast<float>(std::sqrt(0.4278 * std::pow(c->tc, 2.5) / c->pc));
        gs_ptr->b[i] = static_cast<float>(0.0867 * c->tc / c->pc);
        // The model's own liquid volume where the record holds one; else the liquid molar volume
        // at 77 F of the liquid volume constant, or that of the specific gravity.
        double v = c->rsvol > 0.0f ? c->rsvol : c->lvc * (1610.01 / c->tc + 5.7);
        if (v <= 0.0 && c->sg > 0.0f)
            v = c->mw / c->sg;
        gs_ptr->vl[i] = static_cast<float>(v);
    }
}

void pairVolumes()
{
    delete[] lkv_ptr;
    lkv_ptr = new float[static_cast<size_t>(nc > 0 ? nc * nc : 1)]();
    for (short i = 0; i < nc; ++i)
        for (short j = 0; j < nc; ++j) {
            const double vi = chc[i] ? std::pow(std::max(0.0f, chc[i]->vcest), 0.333333) : 0.0;
            const double vj = chc[j] ? std::pow(std::max(0.0f, chc[j]->vcest), 0.333333) : 0.0;
            lkv_ptr[i * nc + j] = static_cast<float>(std::pow(vi + vj, 3));
        }
}

/// Root form of eleven BWRS constants (A0, B0, C0, D0, E0, a, b, c, d, alpha, gamma): negative
/// values but B0 become 0; square roots of A0, C0, D0, E0 and gamma, cube roots of the rest.
CBWRS bwrsRoots(const float v[11])
{
    auto pos = [&](int k) { return k == 1 ? v[k] : std::max(0.0f, v[k]); };
    CBWRS c {};
    c.sqrtA0 = std::sqrt(pos(0));
    c.B0 = pos(1);
    c.sqrtC0 = std::sqrt(pos(2));
    c.sqrtD0 = std::sqrt(pos(3));
    c.sqrtE0 = std::sqrt(pos(4));
    c.cbrtA = static_cast<float>(std::pow(pos(5), 0.333333));
    c.cbrtB = static_cast<float>(std::pow(pos(6), 0.333333));
    c.cbrtC = static_cast<float>(std::pow(pos(7), 0.333333));
    c.cbrtD = static_cast<float>(std::pow(pos(8), 0.333333));
    c.cbrtAlpha = static_cast<float>(std::pow(pos(9), 0.333333));
    c.sqrtGamma = std::sqrt(pos(10));
    return c;
}

} // namespace

/// BWRS constants of every component: the generalised correlation of the critical point, then
/// the tabulated constants of the pure-component files "BWRSPure" (program, pool, work and job
/// copies; a later copy wins), and the pair factors 1 - k_ij from the interaction files of K model
/// 33, for K model 33 or enthalpy model 13.
void Calc_BWRS_Parameters()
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
        if (!cmp[i])
            continue;
        if (cmp[i]->vc > 150.0f) // a critical volume given in cm3/mol
            cmp[i]->vc = cmp[i]->vc / 62.43f;
        c_bwrs[i] = new CBWRS;
        bwrsGeneralized(i, c_bwrs[i]);
    }
    for (short level = 0; level <= 3; ++level) {
        std::FILE* f =
            std::fopen(tav::resolveCase(Get_Std_PF_UF_File("BWRSPure.SF", level)).c_str(), "r");
        if (!f)
            continue;
        char line[MaxInputLine + 1];
        tav::nextLine(f, line);
        while (tav::nextLine(f, line)) {
            short id = 0;
            float v[11] = {};
            if (std::sscanf(line, "%hd %g %g %g %g %g %g %g %g %g %g %g", &id, &v[0], &v[1], &v[2],
                            &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10]) != 12)
                continue;
            const short p = CompPosition(id, idcom, nc);
            if (p >= 0 && c_bwrs[p])
                *c_bwrs[p] = bwrsRoots(v);
        }
        std::fclose(f);
    }
    const size_t n = static_cast<size_t>(nc) * static_cast<size_t>(nc);
    kbwrs = new float[n > 0 ? n : 1]();
    if (nc > 0)
        Get_BIPs(33, idcom, nc, kbwrs, nullptr, nullptr);
    for (short i = 0; i < nc; ++i)
        for (short j = 0; j < nc; ++j)
            if (kbwrs[i * nc + j] != 0.0f && kbwrs[j * nc + i] == 0.0f)
                kbwrs[j * nc + i] = kbwrs[i * nc + j];
    for (size_t e = 0; e < n; ++e)
        kbwrs[e] = 1.0f - kbwrs[e];
}

namespace {

/// Lennard-Jones energy and size and the liquid volume at the normal boiling point of every
/// component, from the boiling point and the liquid volume there (epsilon/k = 1.15 Tb,
/// sigma = 1.18 Vb^(1/3)); the fixed values of component 475.
void lennardJonesParameters()
{
    for (std::vector<float>* t : {&s_ed, &s_qd, &s_vmol})
        t->assign(static_cast<size_t>(nc), 0.0f);
    Ed = s_ed.data();
    Qd = s_qd.data();
    Vmol = s_vmol.data();
    for (short i = 0; i < nc; ++i) {
        if (!cmp[i])
            continue;
        float tbF = 0.0f;
        tbget(i, &tbF);
        const float tb = static_cast<float>((tbF + 459.67) / 1.8);
        float vl = 0.0f;
        getv(tb * 1.8, 14.696, i, &vl);
        const float v = static_cast<float>(vl / 0.0160192);
        Ed[i] = 1.15f * tb;
        Vmol[i] = v;
        Qd[i] = static_cast<float>(1.18 * std::pow(static_cast<double>(v), 0.33333));
        if (idcom[i] == 475) {
            Ed[i] = 97.0f;
            Qd[i] = 3.62f;
        }
    }
}

} // namespace

void precalc()
{
    if (nc < 1)
        return;
    if (!tav::bipTablesFitJob())
        load_bip_tables();
    keyPositionsAndFlags();
    if (ichem == 1)
        LoadChemAbc();
    else
        tav::allocActivityMatrices(nc); // empty pair matrices for the models that look at them
    solidAndHenryMaps();
    defaultsAndEstimates();
    enthalpyBase();
    loadSelfAssociation();
    loadLiquidStandardStates();
    referenceEnthalpyDifferences();
    defaultCubicPairs();
    if (modek == 39)
        LoadPRSV();
    // The TSRK interaction file is read first: without it the job falls back to SRK, whose own
    // constants and cross attractions are then the ones computed below.
    if (modek == 24)
        gettsrk();
    cubicConstants();
    if (modek != 24)
        crossTerms();
    otherFamilyConstants();
    graysonStreedConstants();
    pairVolumes();
    Calc_BWRS_Parameters();
    activityModelConstants();
    vassin();
    if (ihf >= 0)
        mvass = 1;
    if (modek == 6)
        ktabin();
    if (modeh == 10)
        htabin();
    if (ihtsl == 1)
        htslin();
    if (modek == 23)
        ppaqin();
    graysonStreedFlag();
    if (modek == 1)
        kpoly_read();
    if (modeh == 1)
        hpolyin();
    petroleumViscosities();
    getwtr();
    Load_Vis_Table();
    if (modeh == 12)
        read_late_comp();
    Load_HF_Delh();
    lennardJonesParameters();
    if (modek == 28)
        Load_HRNM_C();
}

void free_cpdata(short keep)
{
    if (keep == 0)
        tav::releaseCrudeProperties();
    if (keep == 0)
        for (int i = 0; i < MaxComps; ++i) {
            dfree(cmp[i]);
            dfree(chc[i]);
            dfree(chd[i]);
            cmp[i] = nullptr;
            chc[i] = nullptr;
            chd[i] = nullptr;
        }
    for (CBWRS*& c : c_bwrs) {
        delete c;
        c = nullptr;
    }
    delete[] kbwrs;
    kbwrs = nullptr;
    tav::releaseBipTables();
    srk_ptr = nullptr;
    srk_alt_ptr = nullptr;
    bip_alt_ptr = nullptr;
    srk_family_pr = 0;
    tsrka = tsrkb = tsrkc = tsrkd = nullptr;
    tav::clearAuxModelData();
    tav::releaseModelDataFiles();
    // The activity data of the job; the job's switches (UCUNIQ, isalt, ncor, the polymer
    // constants) are settings and stay.
    for (float** m : {&para, &parb, &parc, &pard, &pare, &parf, &A_gmac, &R_gmac, &S_gmac, &V_gmac,
                      &HRNM_Cx, &ufbip, &ufbip_b, &ufbip_c}) {
        delete[] * m;
        *m = nullptr;
    }
    delete wils_ptr;
    wils_ptr = nullptr;
    delete act_ptr;
    act_ptr = nullptr;
    delete ufc_ptr;
    ufc_ptr = nullptr;
    delete[] nvki_ptr;
    nvki_ptr = nullptr;
    tav::clearUnifacGroups();
    delete gs_ptr;
    gs_ptr = nullptr;
    delete[] lkv_ptr;
    lkv_ptr = nullptr;
    delete[] hdef_ptr;
    hdef_ptr = nullptr;
    for (std::vector<float>* t : {&s_ed, &s_qd, &s_vmol})
        t->clear();
    Ed = Qd = Vmol = nullptr;
}

bool tav::bipFromBuiltInRule(short i, short j)
{
    if (i < 0 || j < 0 || i >= s_ruleCount || j >= s_ruleCount || s_ruleCount != nc)
        return false;
    const std::size_t k = std::size_t(i) * std::size_t(s_ruleCount) + std::size_t(j);
    return k < s_rulePairs.size() && s_rulePairs[k] != 0;
}
