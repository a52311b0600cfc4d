// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stage K-values of the previous engine's simultaneous-correction column.
#include "previous/legacycalc/columns/ScKValues.h"

#include "columns/TrayBips.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/flash/tpflash.h"
#include "engine/jobstate.h"
#include "engine/props/AmineEquilibria.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/AmineSourWater.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "previous/legacycalc/columns/ScState.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vq4::scd {

std::optional<tav::column::TrayBipSets> tbip;

namespace {

/// The amine record's float at a byte offset.
float amineFloat(int byte)
{
    // Byte offsets are turned into float indices, 144 into a[36]. Without a record the result is
    // 0, which fails the tests of the divisors in scds_stage_kvalues2 and so leaves K uncorrected.
    return ams ? ams->a[byte / 4] : 0.0f;
}

// Both phases are liquids, so K is the ratio of the activity coefficients, L over V. Logarithms of
// 0.7 for L and 0 for V give K = 2.01.
void scdsActivityRatio(float* V, float* L, double T, float* K)
{
    const int n = nc;
    std::vector<float> lnV(std::size_t(n) + 1), lnL(std::size_t(n) + 1);
    getact(V, T, lnV.data());
    getact(L, T, lnL.data());
    for (int i = 0; i < n; ++i)
        K[i] = float(std::exp(double(lnL[std::size_t(i)])) / std::exp(double(lnV[std::size_t(i)])));
}

// The result has 200 entries whatever nc is, and they are all zero when the flows sum to nothing.
std::vector<float> scdsFractions(const float* f)
{
    std::vector<float> x(200, 0.0f);
    double s = 0.0;
    for (int i = 0; i < nc; ++i)
        s += f[i];
    if (s > 0.0)
        for (int i = 0; i < nc; ++i)
            x[std::size_t(i)] = float(f[i] / s);
    return x;
}

} // namespace

void scds_stage_kvalues2(short j, float* V, float* L, double T, double P, float* K, float* species)
{
    const int s = j + 1;
    if (tbip)
        for (int r = 0; r < 5; ++r) {
            const auto& g = tbip->ranges;
            // Ranges are inclusive and count stages from 1. A set is put in place only when it
            // differs from the current ibip_set, which spares needless changes from stage to
            // stage.
            if (g.first[r] <= s && s <= g.last[r] && g.set[r] > 0 && g.set[r] != ibip_set)
                tav::column::tray_bip_put_set(g.set[r]);
        }
    if (iextr == 1) {
        if (modek == 12) {
            // The activity coefficients are computed with modek at 5; the value 12 must be back
            // before kamine and later callers run.
            modek = 5;
            scdsActivityRatio(V, L, T, K);
            modek = 12;
            std::vector<float> y = scdsFractions(V), x = scdsFractions(L), work(200);
            // The correction below takes its factors from the amine record, not from work.
            kamine(y.data(), x.data(), T, P, work.data());
            // The second and third of the special positions (p49, p50).
            if (posit.p50 >= 0 && amineFloat(8) > 0.0f)
                K[posit.p50] = K[posit.p50] * amineFloat(144) / amineFloat(8);
            // The K-value is multiplied by the ratio of two record entries: 3 over 2 turns 0.5
            // into 0.75.
            if (posit.p49 >= 0 && amineFloat(4) > 0.0f)
                K[posit.p49] = K[posit.p49] * amineFloat(140) / amineFloat(4);
        } else {
            scdsActivityRatio(V, L, T, K);
        }
        return;
    }
    const short saved = i3pf;
    // The three-phase switch is a global, so it is set for this stage alone and put back after the
    // K-value call.
    i3pf = short(ists <= s && s <= iends ? 1 : 0);
    if (p3f)
        p3f[0] = zero;
    // The K-value routine works on a copy of at most 200 species amounts, so the caller's array
    // stays unchanged.
    std::vector<float> sp(200, 0.0f);
    if (species && nspecies > 0)
        std::memcpy(sp.data(), species, std::size_t(std::min<int>(nspecies, 200)) * sizeof(float));
    MDL_KVL(V, L, T, P, K, sp.data());
    i3pf = saved;
    // A component absent from both phases gets a neutral K of 1; one present in either phase keeps
    // its computed value.
    for (int i = 0; i < nc; ++i)
        if (V[i] <= 1e-20f && L[i] <= 1e-20f)
            K[i] = 1.0f;
}

void scds_stage_kvalues(short j, float* V, float* L, double T, double P, float* K)
{
    // Species are stored stage by stage, nspecies to a row. The null pointer of a column without
    // species becomes a row of zeros in scds_stage_kvalues2.
    float* species =
        nspecies > 0 && fs_ion ? fs_ion + std::size_t(j) * std::size_t(nspecies) : nullptr;
    scds_stage_kvalues2(j, V, L, T, P, K, species);
}

} // namespace vq4::scd
