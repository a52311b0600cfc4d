// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Kernel of the SRK and Peng-Robinson cubic equations of state.
#include "engine/thermo/CubicEos.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/Lanes.h"
#include "engine/SimState.h"
#include "engine/jobreset.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEosState.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/InputBits.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/TemperatureTerms.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

SRK_WK* srk_ptr = nullptr;
float* bip_ptr = nullptr;
float* bipA_ptr = nullptr;
float* bipB_ptr = nullptr;
float* bipC_ptr = nullptr;
float* bip_rgs = nullptr;
float* tsrka = nullptr;
float* tsrkb = nullptr;
float* tsrkc = nullptr;
float* tsrkd = nullptr;
SRK_WK* srk_alt_ptr = nullptr;
float* bip_alt_ptr = nullptr;
short srk_family_pr = 0;
short Mathias_Alpha = 0;
short TbipSRKPR = 0;
short regress_srkpr = 0;
short ihf = -1;
double HF_nr = 1.0;
double HF_z1 = 0.0;
double HF_nrz1 = 1.0;
float alphap5[200] = {};
float aip[200] = {};
double a = 0.0;
double b = 0.0;
double biga = 0.0;
double bigb = 0.0;

namespace {

constexpr double Reos = 10.731; // psia ft3/(lbmol R)
constexpr double Rh = 1.986;    // Btu/(lbmol R)

/// Hydrogen-fluoride mole fraction of the last composition (0 when there is none).
double s_xHF = 0.0;

/// The model code whose alpha variants and association apply while the other family's constants
/// are in force (3 SRK, 9 Peng-Robinson); -1: the job's K-value model.
short s_familyModel = -1;

short cubicModel()
{
    const short model = s_familyModel >= 0 ? s_familyModel : modek;
    // The previous engine has no PRSV variant: its code is unknown there, so plain SRK.
    return model == 39 && tav::previousEngineRules() ? short(3) : model;
}

/// Whether the interaction parameters move with the temperature (never for the previous engine).
bool temperatureBips()
{
    return TbipSRKPR == 1 && bipA_ptr && bipB_ptr && bipC_ptr && !tav::previousEngineRules();
}

bool isPengRobinsonModel()
{
    return cubicModel() == 9 || cubicModel() == 39;
}

bool hfAssociationActive()
{
    return ihf >= 0 && !isPengRobinsonModel() && s_xHF > 0.0;
}

double tcOf(int i)
{
    return cmp[i] ? cmp[i]->tc : 0.0;
}

double omegaOf(int i)
{
    return cmp[i] ? cmp[i]->omega : 0.0;
}

/// Whether the temperature terms of the model may be kept: Soave's form of alpha alone, without
/// interaction parameters that move with the temperature or are being regressed, and without
/// hydrogen fluoride's alpha.
[[gnu::always_inline]] inline bool keepableTerms(short model)
{
    return model != 39 && model != 22 && model != 24 && !Mathias_Alpha && ihf < 0 &&
           !temperatureBips() && !(regress_srkpr && bip_rgs);
}

/// The cross attractions a_ij of an n x n matrix of the job in double precision, in blocks of
/// four rows (the rows past n zero), each block by columns: a_ij at (i / 4) 4n + 4j + i mod 4, so
/// that the terms of one column for the four rows of a block are one 256-bit load. Formed from the
/// single-precision matrix when it is first used, and again only when that matrix has other
/// values: within a scope of evaluations that keeps the temperature terms (a flash, during which
/// the job's constants stand) the copy is confirmed once (again after formComponentTerms has
/// formed the temperature-dependent cross attractions), elsewhere at every use.
struct MixingColumns
{
    const float* source = nullptr; ///< the matrix last confirmed
    int n = 0;
    unsigned generation = 0; ///< the scope in which the copy was confirmed (0: none)
    std::vector<float> kept; ///< the values the copy was formed from
    std::vector<double> blocks;
};

/// Two copies: the job's constants and those of the other cubic family (CubicFamilyConstants)
/// may take turns within one flash.
MixingColumns s_mixing[2];
int s_mixingLast = 0;

#if defined(__GNUC__)
__attribute__((noinline))
#endif
const MixingColumns&
confirmMixingColumns(const float* m, int n)
{
    const int k = s_mixing[0].source == m ? 0 : s_mixing[1].source == m ? 1 : 1 - s_mixingLast;
    MixingColumns& c = s_mixing[k];
    s_mixingLast = k;
    const std::size_t nn = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    if (c.n != n || (nn > 0 && std::memcmp(m, c.kept.data(), nn * sizeof(float)) != 0)) {
        c.n = n;
        c.kept.assign(m, m + nn);
        c.blocks.assign(static_cast<std::size_t>((n + 3) / 4 * 4 * n), 0.0);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                c.blocks[static_cast<std::size_t>(i / 4 * 4 * n + 4 * j + i % 4)] = m[i * n + j];
    }
    c.source = m;
    // Within a scope the job's constants stand (formComponentTerms withdraws the confirmation
    // where it forms the cross attractions anew).
    c.generation =
        tav::SameTemperatureTerms::active() ? tav::SameTemperatureTerms::generation() : 0;
    return c;
}

[[gnu::always_inline]] inline const MixingColumns& mixingColumns(const float* m, int n)
{
    const MixingColumns& c = s_mixing[s_mixingLast];
    if (c.source == m && c.n == n && c.generation != 0 &&
        c.generation == tav::SameTemperatureTerms::generation())
        return c;
    return confirmMixingColumns(m, n);
}

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
/// s + xa_j a_ij of the four rows of the block at column j in one register.
__attribute__((target("avx2"), always_inline)) inline __m256d
addColumn(__m256d s, const double* xa, const double* block, int j)
{
    return _mm256_add_pd(
        s, _mm256_mul_pd(_mm256_broadcast_sd(xa + j),
                         _mm256_loadu_pd(block + 4 * static_cast<std::ptrdiff_t>(j))));
}

/// s[g][k] + xa_j a_ij for the four rows of each of the G blocks from block on (stride apart) at
/// column j: xa_j broadcast once for the G blocks.
template <int G>
__attribute__((target("avx2"), always_inline)) inline void addColumnBlocks(
    __m256d (&s)[G][4], int k, const double* xa, const double* block, std::ptrdiff_t stride, int j)
{
    const __m256d x = _mm256_broadcast_sd(xa + j);
    const double* column = block + 4 * static_cast<std::ptrdiff_t>(j);
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g)
        s[g][k] = _mm256_add_pd(s[g][k], _mm256_mul_pd(x, _mm256_loadu_pd(column + g * stride)));
}

/// The sums of the rows of the matrix that are rows of block (four rows a block) at row i.
__attribute__((target("avx2"), always_inline)) inline void
storeMixingRows(__m256d sum, int i, int n, double* out)
{
    if (i + 4 <= n)
        _mm256_storeu_pd(out + i, sum);
    else // the rows of the last block that are rows of the matrix
        _mm256_maskstore_pd(
            out + i, _mm256_cmpgt_epi64(_mm256_set1_epi64x(n - i), _mm256_setr_epi64x(0, 1, 2, 3)),
            sum);
}

/// The rows of one block (at row i) of the mixing sums in one pass over the columns, the eight
/// partial sums in eight registers; Long: n is 8 or more (a short row leaves s4-s7 at zero).
template <bool Long>
__attribute__((target("avx2"), always_inline)) inline void
mixingBlockAvx2(const double* xa, const double* block, int n, int i, double* out)
{
    const __m256d zero = _mm256_setzero_pd();
    __m256d s0 = zero, s1 = zero, s2 = zero, s3 = zero, s4 = zero, s5 = zero, s6 = zero, s7 = zero;
    int j = 0;
    if constexpr (Long) {
        for (; j + 8 <= n; j += 8) {
            s0 = addColumn(s0, xa, block, j);
            s1 = addColumn(s1, xa, block, j + 1);
            s2 = addColumn(s2, xa, block, j + 2);
            s3 = addColumn(s3, xa, block, j + 3);
            s4 = addColumn(s4, xa, block, j + 4);
            s5 = addColumn(s5, xa, block, j + 5);
            s6 = addColumn(s6, xa, block, j + 6);
            s7 = addColumn(s7, xa, block, j + 7);
        }
    }
    if (j + 4 <= n) {
        s0 = addColumn(s0, xa, block, j);
        s1 = addColumn(s1, xa, block, j + 1);
        s2 = addColumn(s2, xa, block, j + 2);
        s3 = addColumn(s3, xa, block, j + 3);
        j += 4;
    }
    for (; j < n; ++j)
        s0 = addColumn(s0, xa, block, j);
    storeMixingRows(_mm256_add_pd(_mm256_add_pd(_mm256_add_pd(s0, s1), _mm256_add_pd(s2, s3)),
                                  _mm256_add_pd(_mm256_add_pd(s4, s5), _mm256_add_pd(s6, s7))),
                    i, n, out);
}

/// The rows of G consecutive blocks (the first at row i) of the mixing sums for n of 8 or more:
/// the partial sums s0-s3 of the G blocks in one pass over the columns, then s4-s7 in a second,
/// so that each xa_j is broadcast once for the G blocks rather than once a block. The partial
/// sums do not depend on each other: each lane adds to each of them the terms that the form of
/// one block at a time adds, in the same order, and the eight are added as there.
template <int G>
__attribute__((target("avx2"), always_inline)) inline void
mixingBlocksAvx2(const double* xa, const double* block, int n, int i, double* out)
{
    const std::ptrdiff_t stride = 4 * static_cast<std::ptrdiff_t>(n);
    const int n8 = n / 8 * 8;
    const __m256d zero = _mm256_setzero_pd();
    __m256d s[G][4];
    __m256d low[G];
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g)
        s[g][0] = s[g][1] = s[g][2] = s[g][3] = zero;
    int j = 0;
    for (; j < n8; j += 8) {
        addColumnBlocks<G>(s, 0, xa, block, stride, j);
        addColumnBlocks<G>(s, 1, xa, block, stride, j + 1);
        addColumnBlocks<G>(s, 2, xa, block, stride, j + 2);
        addColumnBlocks<G>(s, 3, xa, block, stride, j + 3);
    }
    if (j + 4 <= n) {
        addColumnBlocks<G>(s, 0, xa, block, stride, j);
        addColumnBlocks<G>(s, 1, xa, block, stride, j + 1);
        addColumnBlocks<G>(s, 2, xa, block, stride, j + 2);
        addColumnBlocks<G>(s, 3, xa, block, stride, j + 3);
        j += 4;
    }
    for (; j < n; ++j)
        addColumnBlocks<G>(s, 0, xa, block, stride, j);
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g) {
        low[g] = _mm256_add_pd(_mm256_add_pd(s[g][0], s[g][1]), _mm256_add_pd(s[g][2], s[g][3]));
        s[g][0] = s[g][1] = s[g][2] = s[g][3] = zero;
    }
    for (j = 0; j < n8; j += 8) {
        addColumnBlocks<G>(s, 0, xa, block, stride, j + 4);
        addColumnBlocks<G>(s, 1, xa, block, stride, j + 5);
        addColumnBlocks<G>(s, 2, xa, block, stride, j + 6);
        addColumnBlocks<G>(s, 3, xa, block, stride, j + 7);
    }
#pragma GCC unroll 4
    for (int g = 0; g < G; ++g)
        storeMixingRows(_mm256_add_pd(low[g], _mm256_add_pd(_mm256_add_pd(s[g][0], s[g][1]),
                                                            _mm256_add_pd(s[g][2], s[g][3]))),
                        i + 4 * g, n, out);
}

/// mixingSums with 256-bit vectors for n of 8 or more: one register holds a partial sum of the
/// four rows of a block, each lane formed as the portable form forms it (multiply, then add: no
/// fused multiply-add), so that the sums agree to the last bit; the blocks taken three or two at
/// a time (mixingBlocksAvx2), a last one alone.
__attribute__((target("avx2"))) void
mixingSumsLongAvx2(double* xa, const MixingColumns& c, double* out)
{
    const int n = c.n;
    const double* block = c.blocks.data();
    const std::ptrdiff_t stride = 4 * static_cast<std::ptrdiff_t>(n);
    const int blocks = (n + 3) / 4;
    int b = 0;
    for (; b + 3 <= blocks; b += 3)
        mixingBlocksAvx2<3>(xa, block + b * stride, n, 4 * b, out);
    if (blocks - b == 2)
        mixingBlocksAvx2<2>(xa, block + b * stride, n, 4 * b, out);
    else if (blocks - b == 1)
        mixingBlockAvx2<true>(xa, block + b * stride, n, 4 * b, out);
}

/// mixingSums with 256-bit vectors: below 8 components (one or two blocks of rows, s4-s7 zero)
/// in the caller's body, whose sums cost less than a call; from 8 on mixingSumsLongAvx2.
__attribute__((target("avx2"), always_inline)) inline void
mixingSumsInPlaceAvx2(double* xa, const MixingColumns& c, double* out)
{
    if (c.n >= 8) {
        mixingSumsLongAvx2(xa, c, out);
        return;
    }
    const int n = c.n;
    const double* block = c.blocks.data();
    for (int i = 0; i < n; i += 4, block += 4 * n)
        mixingBlockAvx2<false>(xa, block, n, i, out);
}
#endif

/// out[i] = sum_j xa_j a_ij for every row i < n of the matrix of c (the mixing sums of all the
/// components of one composition), each row in eight partial sums s0-s7 of the terms j mod 8 (of
/// the last n mod 8 terms, four to s0-s3 when four remain, the rest to s0 in turn), added as
/// ((s0 + s1) + (s2 + s3)) + ((s4 + s5) + (s6 + s7)): the additions need not wait for each other,
/// and every form of the sums gives the same bits. Without vector instructions, row by row. xa is
/// only read (it is not const so that callers may pass a work array of which only the first n
/// places are set).
void mixingSums(double* xa, const MixingColumns& c, double* out)
{
    const int n = c.n;
    for (int i = 0; i < n; ++i) {
        const double* block = c.blocks.data() + static_cast<std::ptrdiff_t>(i / 4 * 4) * n + i % 4;
        auto term = [&](int j) { return xa[j] * block[4 * static_cast<std::ptrdiff_t>(j)]; };
        double s[8] = {};
        int j = 0;
        for (; j + 8 <= n; j += 8)
            for (int k = 0; k < 8; ++k)
                s[k] += term(j + k);
        if (j + 4 <= n) {
            for (int k = 0; k < 4; ++k)
                s[k] += term(j + k);
            j += 4;
        }
        for (; j < n; ++j)
            s[0] += term(j);
        out[i] = ((s[0] + s[1]) + (s[2] + s[3])) + ((s[4] + s[5]) + (s[6] + s[7]));
    }
}

/// The one-fluid sums of a composition: am = sum_i x_i a_i with a_i = alpha_i sum_j a_ij x_j
/// alpha_j (alpha_i the square roots of alpha), and bm = sum_i x_i b_i.
struct MixtureSums
{
    double am, bm;
};

/// The sums of mixtureSums in component order from 0 + t_0 (what a scalar loop adds to a sum
/// that starts at zero).
struct OrderedSums
{
    double am = 0.0, bm = 0.0;

    void add(double tam, double tbm)
    {
        am += tam;
        bm += tbm;
    }
};

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
using tav::lanes::load4;

/// mixtureSums with 256-bit vectors: the products four components at a time, each as the scalar
/// form forms it, the sums added in component order; for the kernel's state (R float) a_i rounded
/// to single precision in rounded as well (each as a cast rounds it).
template <class R>
__attribute__((target("avx2"))) MixtureSums mixtureSumsAvx2(
    const R* x, const R* alpha, const R* covol, const MixingColumns& c, double* ai, float* rounded)
{
    const int n = c.n;
    double xa[MaxComps];
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm256_storeu_pd(xa + i, _mm256_mul_pd(load4(x + i), load4(alpha + i)));
    for (; i < n; ++i)
        xa[i] = static_cast<double>(x[i]) * static_cast<double>(alpha[i]);
    mixingSumsInPlaceAvx2(xa, c, ai);
    OrderedSums sums;
    for (i = 0; i + 4 <= n; i += 4) {
        const __m256d xi = load4(x + i);
        const __m256d a4 = _mm256_mul_pd(load4(alpha + i), _mm256_loadu_pd(ai + i));
        _mm256_storeu_pd(ai + i, a4);
        if constexpr (std::is_same_v<R, float>)
            tav::lanes::store4(rounded + i, a4);
        alignas(32) double ta[4], tb[4];
        _mm256_store_pd(ta, _mm256_mul_pd(xi, a4));
        _mm256_store_pd(tb, _mm256_mul_pd(xi, load4(covol + i)));
        for (int k = 0; k < 4; ++k)
            sums.add(ta[k], tb[k]);
    }
    for (; i < n; ++i) {
        ai[i] = static_cast<double>(alpha[i]) * ai[i];
        sums.add(static_cast<double>(x[i]) * ai[i], static_cast<double>(x[i]) * covol[i]);
        if constexpr (std::is_same_v<R, float>)
            rounded[i] = static_cast<float>(ai[i]);
    }
    return {sums.am, sums.bm};
}
#endif

/// The one-fluid sums of the normalised composition x of n components over the matrix m of the
/// cross attractions (mixingSums), with a_i in ai: R is float for the kernel's single-precision
/// state (a_i rounded to single precision in rounded as well), double for the evaluation that
/// verifies the flashes (rounded unused).
template <class R>
[[gnu::always_inline]] inline MixtureSums mixtureSums(
    const R* x, const R* alpha, const R* covol, const float* m, int n, double* ai, float* rounded)
{
    const MixingColumns& c = mixingColumns(m, n);
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
    if (tav::lanes::available)
        return mixtureSumsAvx2(x, alpha, covol, c, ai, rounded);
#endif
    double xa[MaxComps];
    for (int j = 0; j < n; ++j)
        xa[j] = static_cast<double>(x[j]) * static_cast<double>(alpha[j]);
    mixingSums(xa, c, ai);
    OrderedSums sums;
    for (int i = 0; i < n; ++i) {
        ai[i] = static_cast<double>(alpha[i]) * ai[i];
        sums.add(static_cast<double>(x[i]) * ai[i], static_cast<double>(x[i]) * covol[i]);
        if constexpr (std::is_same_v<R, float>)
            rounded[i] = static_cast<float>(ai[i]);
    }
    return {sums.am, sums.bm};
}

/// ln phi of one component as rootLnPhi stores it: as it stands in double precision; in single
/// precision (the kernel's results) bounded below at -50.
inline void storeLnPhi(double v, double* out)
{
    *out = v;
}

inline void storeLnPhi(double v, float* out)
{
    // (The previous engine keeps them unbounded.)
    *out = static_cast<float>(tav::previousEngineRules() ? v : std::max(v, -50.0));
}

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target("avx2"), always_inline)) inline void storeLnPhi4(__m256d v, double* out)
{
    _mm256_storeu_pd(out, v);
}

/// The bound as std::max(v, -50) takes it (v where v is not below -50, NaN included).
__attribute__((target("avx2"), always_inline)) inline void storeLnPhi4(__m256d v, float* out)
{
    if (tav::previousEngineRules())
        _mm_storeu_ps(out, _mm256_cvtpd_ps(v));
    else
        _mm_storeu_ps(out, _mm256_cvtpd_ps(_mm256_max_pd(_mm256_set1_pd(-50.0), v)));
}

/// e_i = b_i / bm and the attraction share 2 a_i / am - e_i of four components.
template <class R>
__attribute__((target("avx2"), always_inline)) inline void
lnPhiTerms4(const R* covol, const R* ai, __m256d bm, __m256d am, __m256d& e, __m256d& share)
{
    e = _mm256_div_pd(load4(covol), bm);
    share = _mm256_sub_pd(_mm256_div_pd(_mm256_mul_pd(_mm256_set1_pd(2.0), load4(ai)), am), e);
}

/// e_i (z - 1) - lzb - share_i lt of four components.
__attribute__((target("avx2"), always_inline)) inline __m256d
lnPhiValue4(__m256d e, __m256d share, __m256d zm1, __m256d lzb, __m256d lt)
{
    return _mm256_sub_pd(_mm256_sub_pd(_mm256_mul_pd(e, zm1), lzb), _mm256_mul_pd(share, lt));
}

/// The first components (by fours) of lnPhiShares with 256-bit vectors, each lane formed as the
/// scalar form forms it; returns how many it formed.
template <class R>
__attribute__((target("avx2"))) int
lnPhiSharesAvx2(int n, const R* covol, const R* ai, double bm, double am, double* e, double* share)
{
    const __m256d vbm = _mm256_set1_pd(bm), vam = _mm256_set1_pd(am);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m256d ei, si;
        lnPhiTerms4(covol + i, ai + i, vbm, vam, ei, si);
        _mm256_storeu_pd(e + i, ei);
        _mm256_storeu_pd(share + i, si);
    }
    return i;
}

/// The first components (by fours) of lnPhiOfShares with 256-bit vectors; returns how many it
/// formed.
template <class Out>
__attribute__((target("avx2"))) int lnPhiOfSharesAvx2(
    int n, const double* e, const double* share, double z, double lzb, double lt, Out* lnphi)
{
    const __m256d zm1 = _mm256_set1_pd(z - 1.0), vlzb = _mm256_set1_pd(lzb),
                  vlt = _mm256_set1_pd(lt);
    int i = 0;
    for (; i + 4 <= n; i += 4)
        storeLnPhi4(lnPhiValue4(_mm256_loadu_pd(e + i), _mm256_loadu_pd(share + i), zm1, vlzb, vlt),
                    lnphi + i);
    return i;
}

/// The first components (by fours) of rootLnPhi with 256-bit vectors, the terms and the values
/// in one pass; returns how many it formed.
template <class R, class Out>
__attribute__((target("avx2"))) int rootLnPhiAvx2(int n,
                                                  const R* covol,
                                                  const R* ai,
                                                  double bm,
                                                  double am,
                                                  double z,
                                                  double lzb,
                                                  double lt,
                                                  Out* lnphi)
{
    const __m256d vbm = _mm256_set1_pd(bm), vam = _mm256_set1_pd(am);
    const __m256d zm1 = _mm256_set1_pd(z - 1.0), vlzb = _mm256_set1_pd(lzb),
                  vlt = _mm256_set1_pd(lt);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m256d ei, si;
        lnPhiTerms4(covol + i, ai + i, vbm, vam, ei, si);
        storeLnPhi4(lnPhiValue4(ei, si, zm1, vlzb, vlt), lnphi + i);
    }
    return i;
}
#endif

/// e = b_i / bm and the attraction share 2 a_i / am - e of one component.
template <class R>
inline void lnPhiTerms(R covol, R ai, double bm, double am, double& e, double& share)
{
    e = covol / bm;
    share = 2.0 * ai / am - e;
}

/// ln phi_i = e_i (z - 1) - lzb - share_i lt: the fugacity coefficient of a root z (lzb =
/// ln(z - B), lt its attraction term A/B ln(...)).
inline double lnPhiValue(double e, double share, double z, double lzb, double lt)
{
    return e * (z - 1.0) - lzb - share * lt;
}

/// The terms of the fugacity coefficients that do not depend on the root (lnPhiTerms), of the
/// double-precision evaluation: formed before the root, so that their divisions need not wait for
/// it.
template <class R>
[[gnu::always_inline]] inline void
lnPhiShares(int n, const R* covol, const R* ai, double bm, double am, double* e, double* share)
{
    int i = 0;
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
    if (tav::lanes::available)
        i = lnPhiSharesAvx2(n, covol, ai, bm, am, e, share);
#endif
    for (; i < n; ++i)
        lnPhiTerms(covol[i], ai[i], bm, am, e[i], share[i]);
}

/// The fugacity coefficients of a root z from the terms of lnPhiShares.
template <class Out>
[[gnu::always_inline]] inline void lnPhiOfShares(
    int n, const double* e, const double* share, double z, double lzb, double lt, Out* lnphi)
{
    int i = 0;
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
    if (tav::lanes::available)
        i = lnPhiOfSharesAvx2(n, e, share, z, lzb, lt, lnphi);
#endif
    for (; i < n; ++i)
        storeLnPhi(lnPhiValue(e[i], share[i], z, lzb, lt), lnphi + i);
}

/// The fugacity coefficients of a root z of the mixture whose sums are bm and am, the terms and
/// the values in one pass: of the kernel (R and Out float).
template <class R, class Out>
void rootLnPhi(int n,
               const R* covol,
               const R* ai,
               double bm,
               double am,
               double z,
               double lzb,
               double lt,
               Out* lnphi)
{
    int i = 0;
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
    if (tav::lanes::available)
        i = rootLnPhiAvx2(n, covol, ai, bm, am, z, lzb, lt, lnphi);
#endif
    for (; i < n; ++i) {
        double e = 0.0, share = 0.0;
        lnPhiTerms(covol[i], ai[i], bm, am, e, share);
        storeLnPhi(lnPhiValue(e, share, z, lzb, lt), lnphi + i);
    }
}

int cubicRoots(double c2, double c1, double c0, double* r);

/// Generic Newton iteration with step damping on F(Z) = Z^3 + c2 Z^2 + c1 Z - c0.
void newtonRoot(double c2, double c1, double c0, double start, double B, float* Z, short* status)
{
    auto F = [&](double z) { return ((z + c2) * z + c1) * z - c0; };
    auto dF = [&](double z) { return (3.0 * z + 2.0 * c2) * z + c1; };
    double z = start < B ? 1.2 * B : start;
    double f = F(z);
    const double tol = std::clamp(std::fabs(f) * 0.00001, 1e-10, 1e-8);
    *status = 1;
    for (int iteration = 1; iteration <= 20; ++iteration) {
        if (iteration > 1 && std::fabs(f) < tol) {
            *status = 0;
            break;
        }
        const double d = dF(z);
        const double step = d != 0.0 ? f / d : 0.0;
        if (iteration > 1 && std::fabs(step) < 1e-7 && z > 0.01) {
            *status = 0;
            break;
        }
        // The full step, halved up to three times while it does not lower |F|; the last
        // (an eighth) is taken when none does.
        double factor = 1.0;
        double znew = z - step, fnew = F(znew);
        while (!(std::fabs(fnew) < std::fabs(f)) && factor > 0.125) {
            factor *= 0.5;
            znew = z - factor * step;
            fnew = F(znew);
        }
        z = znew;
        f = fnew;
    }
    *Z = static_cast<float>(z);
}

/// The cubic of one family at A and B as the root logic reads it: F(Z) = Z^3 + c2 Z^2 + c1 Z - c0;
/// monotonic and inflection decide the start of a cubic with one real root; below c0Threshold the
/// phase may have a pseudo-root.
struct CubicForm
{
    double c2, c1, c0;
    bool monotonic;
    double inflection, c0Threshold;
};

CubicForm srkForm(double A, double B)
{
    const double c1 = A - B - B * B;
    return {-1.0, c1, A * B, c1 > 0.333333, 0.33333 * c1 - 0.074072963 - A * B, 0.037037037};
}

CubicForm prForm(double A, double B)
{
    const double c1 = A - 3.0 * B * B - 2.0 * B;
    const double c0 = A * B - B * B - B * B * B;
    const double oneMinusB = 1.0 - B;
    return {-(1.0 - B),
            c1,
            c0,
            c1 - oneMinusB * oneMinusB / 3.0 > 0.0,
            c1 * oneMinusB / 3.0 - c0 - 2.0 * oneMinusB * oneMinusB * oneMinusB / 27.0,
            oneMinusB * oneMinusB * oneMinusB / 27.0};
}

/// The local minimum of a cubic that is not monotonic, as the root logic places it.
double cubicMinimum(double c2, double c1)
{
    return (-c2 + std::sqrt(std::max(c2 * c2 - 3.0 * c1, 0.0))) / 3.0;
}

/// Shared root logic of both cubics: the start, the pseudo-root of a phase without a root, and
/// the Newton iteration. Each call solves its cubic anew: a flash seldom asks the same root twice
/// in a row (a remembered root was taken in one call of about twelve and cost more to look up and
/// keep than it saved).
void solveCubic(double B, short phase, const CubicForm& form, float* Bout, float* Z, short* status)
{
    const double c2 = form.c2, c1 = form.c1, c0 = form.c0;
    const bool monotonic = form.monotonic;
    const double inflection = form.inflection;
    const double c0Threshold = form.c0Threshold;
    *status = 0;
    double Badj = B;
    double start = 1.0;
    bool pseudo = false;
    double z = 0.0;
    if (monotonic) {
        start = inflection > 0.0 ? 0.0 : 1.0;
    } else if (phase == 0 || c0 <= c0Threshold) {
        const double disc = std::sqrt(std::max(c2 * c2 - 3.0 * c1, 0.0));
        const double ze = phase == 1 ? cubicMinimum(c2, c1) : (-c2 - disc) / 3.0;
        const double w = ((ze + c2) * ze + c1) * ze - c0;
        if ((phase == 1 && w >= 0.0) || (phase == 0 && w <= 0.0)) {
            pseudo = true;
            z = ze;
            Badj = c0 != 0.0 ? B * (1.0 + w / c0) : B;
            *status = phase == 1 ? 3 : 2;
        } else {
            start = phase == 0 ? 0.0 : 1.0;
        }
    }
    if (!pseudo) {
        float root = 0.0f;
        newtonRoot(c2, c1, c0, start, B, &root, status);
        z = root;
        // Where the damped Newton steps run out (a dense fluid far above its critical pressure,
        // whose one root lies far from the start), or end on a root at or below the covolume,
        // which no fluid has (a dense fluid far above its critical temperature, carbon dioxide
        // at 1062 R and 7200 psia, whose liquid steps from 1.2 B fall to a negative root), the
        // closed form gives the phase's root: the largest above the covolume for the vapour,
        // the smallest above it for the liquid.
        if (*status != 0 || !(z > B)) {
            double r[3];
            const int nr = cubicRoots(c2, c1, -c0, r);
            bool found = false;
            for (int k = 0; k < nr; ++k) {
                if (!(r[k] > B) || !std::isfinite(r[k]))
                    continue;
                if (!found || (phase == 1 ? r[k] > z : r[k] < z))
                    z = r[k];
                found = true;
            }
            if (found)
                *status = 0;
            else
                z = root;
        }
    }
    if (z < Badj)
        z = Badj;
    *Z = static_cast<float>(z);
    *Bout = static_cast<float>(Badj);
}

/// Whether the vapour root that solveCubic finds for the cubic c lies above L for certain, shown
/// without its Newton steps: a K evaluation whose liquid has no root needs of the vapour's root
/// only that it lies apart from the liquid's. Shown where the steps start at Z = 1 beyond the local
/// minimum z_m, on the branch where F is increasing and convex: F(z_m) < 0 (no pseudo-root, and
/// the largest root r lies beyond z_m), F(z_a) < 0 at z_a = max(L, z_m) + 1e-6 (r lies beyond
/// z_a) and F(1) > 0 (r lies below 1). From a point of (r, 1] a Newton step, whole or a half,
/// quarter or eighth of it, ends in [r, 1] (the tangent of a convex increasing F meets zero at r or
/// above), and the closed form that replaces steps that run out gives r itself: the root ends at
/// r, or below it only by the rounding of F over its slope there. The slope at r is at least
/// |F(z_a)| (F' increases beyond z_m), which is required to exceed 1e-6 of the size of F's
/// coefficients: that rounding is then some 1e-9, far inside the 1e-6 beyond L.
bool newtonRootAbove(const CubicForm& c, double B, double L)
{
    if (c.monotonic || !(B > 1e-30) || !(B < 1.0) || !(c.c2 * c.c2 - 3.0 * c.c1 > 0.0))
        return false;
    auto F = [&](double z) { return ((z + c.c2) * z + c.c1) * z - c.c0; };
    const double zm = cubicMinimum(c.c2, c.c1);
    const double za = std::max(L, zm) + 1e-6;
    const double size = 1.0 + std::fabs(c.c2) + std::fabs(c.c1) + std::fabs(c.c0);
    return za < 1.0 && F(zm) < -1e-12 * size && F(za) < -1e-6 * size && F(1.0) > 1e-12 * size;
}

/// One root by the phase's solver, with the hydrogen-fluoride association when it is active.
void rootOf(float* x, double T, double P, short phase, short eosflag, float* Z, short* status)
{
    if (hfAssociationActive()) {
        double z = 0.0;
        Solv_HF_Z(x, T, P, biga, bigb, b, phase, &z, &HF_nr, &HF_z1, &HF_nrz1);
        *Z = static_cast<float>(z);
        *status = 0;
        return;
    }
    float Bout = 0.0f;
    if (eosflag)
        getzpr(biga, bigb, phase, &Bout, Z, status);
    else
        getzsrk(biga, bigb, phase, &Bout, Z, status);
    bigb = Bout;
}

/// The temperature terms of Soave's form kept within a scope of evaluations
/// (tav::SameTemperatureTerms): at temperature T for the constants srk, under the scope's number
/// (0: none kept).
struct KeptTerms
{
    unsigned generation = 0;
    double T = 0.0;
    const SRK_WK* srk = nullptr;
    int n = 0;
    float alpha[MaxComps];
    double alphaD[MaxComps];
};
KeptTerms s_keptTerms;

/// The forming of componentTerms; Keep: the terms are kept in s_keptTerms as they are formed
/// (for Soave's form only), under the scope's number once complete.
template <bool Keep>
bool formComponentTerms(double T, std::vector<double>& bij, double* alphaOut)
{
    SRK_WK& w = *srk_ptr;
    const int n = nc;
    const short model = cubicModel();
    if (model == 39) {
        for (int i = 0; i < n; ++i) {
            const double om = omegaOf(i);
            const double Tr = T / tcOf(i);
            const double kappa0 =
                0.378893 + 1.4897153 * om - 0.17131848 * om * om + 0.0196554 * om * om * om;
            const double kappa1 = (cmp[i] && Tr < 1.0) ? cmp[i]->p608 : 0.0;
            w.kappa[i] = static_cast<float>(kappa0 + kappa1 * (1.0 + std::sqrt(Tr)) * (0.7 - Tr));
        }
    }
    const double tK = T / tav::RankinePerKelvin;
    const bool tsrk = model == 24 && tsrka && tsrkb && tsrkc && tsrkd;
    // The cross attractions formed here anew: their double-precision copies are confirmed
    // against them at their next use.
    if (temperatureBips() || (regress_srkpr && bip_rgs) || tsrk)
        for (MixingColumns& c : s_mixing)
            c.generation = 0;
    if (temperatureBips()) {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const int ij = i * n + j;
                const double kij = bipA_ptr[ij] + bipB_ptr[ij] * tK + bipC_ptr[ij] * tK * tK;
                bip_ptr[ij] = static_cast<float>((1.0 - kij) * w.sqrt_ac[i] * w.sqrt_ac[j]);
            }
    }
    if (regress_srkpr && bip_rgs) {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                bip_ptr[i * n + j] =
                    static_cast<float>((1.0 - bip_rgs[i * n + j]) * w.sqrt_ac[i] * w.sqrt_ac[j]);
    }
    if (tsrk) {
        bij.resize(static_cast<std::size_t>(n * n));
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                const int ij = i * n + j;
                bip_ptr[ij] = static_cast<float>((1.0 - (tsrka[ij] + tsrkb[ij] * tK)) *
                                                 w.sqrt_ac[i] * w.sqrt_ac[j]);
                bij[static_cast<std::size_t>(ij)] =
                    (w.covol[i] + w.covol[j]) / 2.0 * (1.0 - (tsrkc[ij] + tsrkd[ij] * tK));
            }
    }

    const double sqrtT = std::sqrt(T);
    // The square root of Soave's alpha falls linearly in sqrt(T) and reaches zero at
    // sqrt(Tr) = 1 + 1/kappa (about 8 Tc for nitrogen, oxygen and carbon monoxide); past that its
    // square would rise again and the component's attraction would grow with the temperature. It
    // is held at zero there, where alpha and its slope both vanish, so that the attraction stays
    // continuous and smooth and never grows with T.
    auto soave = [&](int i) {
        return std::max(1.0 + w.kappa[i] * (1.0 - sqrtT / w.sqrt_tc[i]), 0.0);
    };
    // Soave's form for every component: the reduced temperature and the other forms' terms are
    // not needed.
    const bool soaveOnly = model != 22 && model != 24 && !Mathias_Alpha;
    auto soaveTerms = [&] {
        for (int i = 0; i < n; ++i) {
            const double sa = soave(i);
            alphap5[i] = static_cast<float>(sa);
            if (alphaOut)
                alphaOut[i] = sa;
            if constexpr (Keep) {
                s_keptTerms.alpha[i] = alphap5[i];
                s_keptTerms.alphaD[i] = sa;
            }
        }
    };
    if (soaveOnly)
        soaveTerms();
    for (int i = 0; i < n && !soaveOnly; ++i) {
        const double Tr = T / tcOf(i);
        const double p1 = cmp[i] ? cmp[i]->msrk[0] : 0.0;
        const double p2 = cmp[i] ? cmp[i]->msrk[1] : 0.0;
        const double D = 1.0 + (1.0 - Tr) * (p1 + p2 / Tr);
        double sa;
        if (model == 22 && p1 != 0.0 && D >= 0.0) {
            sa = std::sqrt(D);
        } else if (Mathias_Alpha && Tr > 1.0) {
            const double d = 1.0 + w.kappa[i] / 2.0;
            const double c = 1.0 - 1.0 / d;
            sa = std::exp(c * (1.0 - std::pow(Tr, d)));
        } else {
            sa = soave(i);
        }
        if (model == 24) {
            if (i == posit.p117)
                sa -= 0.2359 * (1.0 - Tr) * (0.7 - Tr);
            else if (i == posit.p62)
                sa -= 0.1277 * (1.0 - Tr) * (0.7 - Tr);
            else if (p1 != 0.0 && D >= 0.0)
                sa = std::sqrt(D);
        }
        alphap5[i] = static_cast<float>(sa);
        if (alphaOut)
            alphaOut[i] = sa;
    }
    if (ihf >= 0 && !isPengRobinsonModel()) {
        const double t = tK;
        alphap5[ihf] =
            t >= 461.15 ? 1.0f
                        : static_cast<float>(std::sqrt(2.3775 - 0.01194 * t + 0.000030417 * t * t -
                                                       2.3754e-8 * t * t * t));
    }
    if constexpr (Keep)
        s_keptTerms.generation = tav::SameTemperatureTerms::generation();
    return tsrk;
}

/// componentTerms within a scope of evaluations during which the job's constants stand (a
/// flash): the terms of Soave's form at a temperature are kept from their first forming and
/// taken again at that temperature, the same values without forming them. Not where the
/// interaction parameters or the hydrogen fluoride's alpha move with the temperature.
bool keptComponentTerms(double T, std::vector<double>& bij, double* alphaOut)
{
    const int n = nc;
    if (!keepableTerms(cubicModel()))
        return formComponentTerms<false>(T, bij, alphaOut);
    if (s_keptTerms.generation == tav::SameTemperatureTerms::generation() && s_keptTerms.T == T &&
        s_keptTerms.srk == srk_ptr && s_keptTerms.n == n) {
        std::copy(s_keptTerms.alpha, s_keptTerms.alpha + n, alphap5);
        if (alphaOut)
            std::copy(s_keptTerms.alphaD, s_keptTerms.alphaD + n, alphaOut);
        return false;
    }
    s_keptTerms.generation = 0;
    s_keptTerms.T = T;
    s_keptTerms.srk = srk_ptr;
    s_keptTerms.n = n;
    return formComponentTerms<true>(T, bij, alphaOut);
}

/// The temperature-dependent terms of every component: the square roots of alpha (alphap5) and
/// the cross attractions of the temperature-dependent interaction parameters; bij receives the
/// cross covolumes of the TSRK rule when that rule is in force (returns true then).
bool componentTerms(double T, std::vector<double>& bij, double* alphaOut = nullptr)
{
    if (tav::SameTemperatureTerms::active())
        return keptComponentTerms(T, bij, alphaOut);
    return formComponentTerms<false>(T, bij, alphaOut);
}

} // namespace

CubicFamilyConstants::CubicFamilyConstants(short eosflag)
{
    const bool pr = eosflag != 0;
    if (pr == (srk_family_pr != 0) || !srk_alt_ptr || !bip_alt_ptr)
        return;
    m_srk = srk_ptr;
    m_bip = bip_ptr;
    srk_ptr = srk_alt_ptr;
    bip_ptr = bip_alt_ptr;
    s_familyModel = pr ? 9 : 3;
    m_active = true;
}

CubicFamilyConstants::~CubicFamilyConstants()
{
    if (!m_active)
        return;
    srk_ptr = m_srk;
    bip_ptr = m_bip;
    s_familyModel = -1;
}

void getzsrk(double A, double B, short phase, float* Bout, float* Z, short* status)
{
    solveCubic(B, phase, srkForm(A, B), Bout, Z, status);
}

void getzpr(double A, double B, short phase, float* Bout, float* Z, short* status)
{
    solveCubic(B, phase, prForm(A, B), Bout, Z, status);
}

namespace {

/// tdadtx's factor x_j kappa_j / sqrt(Tc_j) of component j (0 where sqrt(alpha_j) is 0).
inline double slopeFactor(const float* x, const SRK_WK& w, const float* alpha, int j)
{
    return alpha[j] != 0.0f ? static_cast<double>(x[j]) * w.kappa[j] / w.sqrt_tc[j] : 0.0;
}

/// tdadtx's term x_i sqrt(alpha_i) rows_i of component i.
inline double slopeTerm(const float* x, const float* alpha, const double* rows, int i)
{
    return static_cast<double>(x[i]) * alpha[i] * rows[i];
}

/// tdadtx's sum over the components of x_i sqrt(alpha_i) sum_j a_ij f_j, f_j the factors
/// (slopeFactor): the factors and the row sums once per call, each pair then one multiply-add.
double slopeSum(int n, const float* x, const SRK_WK& w, const float* alpha, const MixingColumns& c)
{
    double xk[MaxComps];
    for (int j = 0; j < n; ++j)
        xk[j] = slopeFactor(x, w, alpha, j);
    double rows[MaxComps];
    mixingSums(xk, c, rows);
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += slopeTerm(x, alpha, rows, i);
    return sum;
}

#if TAV_LANES
/// tdadtx's factors x_j kappa_j / sqrt(Tc_j) (0 where sqrt(alpha_j) is 0), four at a time, each
/// lane formed as the loop forms its component; returns the number taken.
__attribute__((target("avx2"), always_inline)) inline int
slopeFactorsLanes(int n, const float* x, const SRK_WK& w, const float* alpha, double* xk)
{
    using tav::lanes::load4;
    const __m256d zero = _mm256_setzero_pd();
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        const __m256d f =
            _mm256_div_pd(_mm256_mul_pd(load4(x + j), load4(w.kappa + j)), load4(w.sqrt_tc + j));
        const __m256d some = _mm256_cmp_pd(load4(alpha + j), zero, _CMP_NEQ_UQ);
        _mm256_storeu_pd(xk + j, _mm256_and_pd(f, some));
    }
    return j;
}

/// tdadtx's sum of x_i sqrt(alpha_i) rows_i, the products four at a time (each as the loop forms
/// it), added in component order; returns the number of components taken.
__attribute__((target("avx2"), always_inline)) inline int
slopeSumLanes(int n, const float* x, const float* alpha, const double* rows, double& sum)
{
    using tav::lanes::load4;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        alignas(32) double t[4];
        _mm256_store_pd(t, _mm256_mul_pd(_mm256_mul_pd(load4(x + i), load4(alpha + i)),
                                         _mm256_loadu_pd(rows + i)));
        sum += t[0];
        sum += t[1];
        sum += t[2];
        sum += t[3];
    }
    return i;
}

/// slopeSum with 256-bit vectors: the factors and the products four at a time (each lane as the
/// component loop forms its component), the row sums in place, the sum in component order.
__attribute__((target("avx2"))) double
slopeSumAvx2(int n, const float* x, const SRK_WK& w, const float* alpha, const MixingColumns& c)
{
    double xk[MaxComps];
    int j = slopeFactorsLanes(n, x, w, alpha, xk);
    for (; j < n; ++j)
        xk[j] = slopeFactor(x, w, alpha, j);
    double rows[MaxComps];
    mixingSumsInPlaceAvx2(xk, c, rows);
    double sum = 0.0;
    int i = slopeSumLanes(n, x, alpha, rows, sum);
    for (; i < n; ++i)
        sum += slopeTerm(x, alpha, rows, i);
    return sum;
}
#endif

/// The mixture terms of zsrkpr for x (a, b, biga, bigb, aip), the job's constants filled; fresh
/// false when the temperature terms of T are those of the call just before (the second phase of
/// one K evaluation), so that they are not formed again.
void formRootTerms(float* x, double T, double P, bool fresh)
{
    s_xHF = ihf >= 0 ? x[ihf] : 0.0;
    SRK_WK& w = *srk_ptr;
    const int n = nc;
    // Kept between calls: the covolumes of the TSRK rule need n x n terms at every temperature.
    static std::vector<double> bij;
    const bool tsrk =
        fresh ? componentTerms(T, bij) : cubicModel() == 24 && tsrka && tsrkb && tsrkc && tsrkd;

    // a_i' = sqrt(alpha_i) sum_j (x_j sqrt(alpha_j)) a_ij: the products x_j sqrt(alpha_j) are
    // formed once in double precision, so that each pair costs one multiply-add.
    double s[MaxComps];
    const MixtureSums sums = mixtureSums(x, alphap5, w.covol, bip_ptr, n, s, aip);
    a = sums.am;
    biga = a * P / (T * T) / (Reos * Reos);
    b = sums.bm;
    if (tsrk) {
        b = 0.0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                b += static_cast<double>(x[i]) * x[j] * bij[static_cast<std::size_t>(i * n + j)];
    }
    bigb = b * P / T / Reos;
}

/// A vapour root below its floor raised to it.
void floorVapourRoot(float* Z)
{
    const float floor = ihf >= 0 ? 0.1f : 0.2f;
    if (*Z < floor) {
        *Z = floor;
        noteCubicSubstitution("vapour compressibility raised to its floor");
    }
}

/// zsrkpr; fresh as for formRootTerms. knownPc: the pseudo-critical pressure of x when the caller
/// has formed it (critical), else negative.
void zsrkprAt(float* x,
              double T,
              double P,
              short phase,
              short eosflag,
              float* Z,
              short* status,
              bool fresh,
              float knownPc = -1.0f)
{
    *status = 0;
    if (!srk_ptr || !bip_ptr) {
        // The job set-up has not filled the constants: no root can be formed.
        tav::reportModelUnavailable("cubic equation-of-state constants of the job's components");
        *Z = phase == 1 ? 1.0f : 0.0f;
        *status = 1;
        return;
    }
    formRootTerms(x, T, P, fresh);
    rootOf(x, T, P, phase, eosflag, Z, status);
    if (phase == 1) {
        floorVapourRoot(Z);
    } else if (*status != 0) {
        float Tpc = 0.0f, Ppc = knownPc, wpc = 0.0f;
        if (knownPc < 0.0f)
            critical(x, &Tpc, &Ppc, &wpc);
        if (Ppc > 0.0f && P / Ppc > 1.1) {
            bigb = b * P / T / Reos;
            rootOf(x, T, P, 1, eosflag, Z, status);
        }
    }
}

} // namespace

void zsrkpr(float* x, double T, double P, short phase, short eosflag, float* Z, short* status)
{
    zsrkprAt(x, T, P, phase, eosflag, Z, status, true);
}

namespace {
thread_local int s_partVolumeScopes = 0;
} // namespace

PartVolumeScope::PartVolumeScope()
{
    ++s_partVolumeScopes;
}

PartVolumeScope::~PartVolumeScope()
{
    --s_partVolumeScopes;
}

bool PartVolumeScope::active()
{
    return s_partVolumeScopes > 0;
}

void zsrkprVolume(float* x, double T, double P, short phase, short eosflag, float* Z, short* status)
{
    const CubicFamilyConstants family(eosflag);
    zsrkprAt(x, T, P, phase, eosflag, Z, status, true);
    if (phase != 0 || *status != 2 || hfAssociationActive() || tav::previousEngineRules())
        return;
    if (PartVolumeScope::active())
        return;
    // A stand-in at or below the covolume is no volume of any fluid (argon at 100 F and 100
    // psia had Z 0.0012 beside its B of 0.0053, 1/800 of its gas volume); one above it
    // continues the liquid's branch near the critical point, where a column's stage liquid
    // takes it.
    const double B = b * P / T / Reos;
    if (*Z > B)
        return;
    // The cubic has one real root, the vapour's branch: solved without the vapour's floor,
    // which stands in for a vapour that has no root.
    bigb = B;
    rootOf(x, T, P, 1, eosflag, Z, status);
    if (*status != 0 || !(*Z > bigb)) {
        *Z = 0.0f;
        *status = 1;
    }
}

namespace {

/// The mixture terms of one root that its fugacity coefficients read (those zsrkpr leaves in a, b,
/// biga, bigb and aip).
struct RootTerms
{
    double a, b, biga, bigb;
    const float* aip;
};

RootTerms lastRootTerms()
{
    return {a, b, biga, bigb, aip};
}

/// Whether a root Z of the terms r has no fugacity coefficients (it does not lie above B).
bool noFugacities(double Z, const RootTerms& r)
{
    return Z <= r.bigb || r.bigb == 0.0;
}

/// lnfugsrkpr without association for the root Z of the terms r.
void lnPhiOfRoot(short eosflag, double Z, const RootTerms& r, float* lnphi, short* status)
{
    *status = 0;
    if (noFugacities(Z, r)) {
        std::fill(lnphi, lnphi + nc, 0.0f);
        *status = 1;
        return;
    }
    // The attraction term, A/B times the logarithm (its negative, the form's q, added).
    const double lt = eosflag ? std::log((Z + 2.41421 * r.bigb) / (Z - 0.41421 * r.bigb)) *
                                    (r.biga / r.bigb / 2.82843)
                              : std::log(1.0 + r.bigb / Z) * (r.biga / r.bigb);
    const double lnZB = std::log(Z - r.bigb);
    if (r.a != 0.0) {
        rootLnPhi(nc, srk_ptr->covol, r.aip, r.b, r.a, Z, lnZB, lt, lnphi);
    } else {
        // A mixture without attraction (every component past the temperature where its alpha
        // vanishes) has q = 0 and no attraction of any component.
        for (int i = 0; i < nc; ++i) {
            const double e = srk_ptr->covol[i] / r.b;
            storeLnPhi((Z - 1.0) * e - lnZB, &lnphi[i]);
        }
    }
}

} // namespace

void lnfugsrkpr(short eosflag, double Z, float* lnphi, short* status)
{
    if (hfAssociationActive()) {
        lnfugHFsrk(Z, HF_nr, HF_nrz1, lnphi, status);
        return;
    }
    lnPhiOfRoot(eosflag, Z, lastRootTerms(), lnphi, status);
}

void lnfugHFsrk(double Z, double nr, double nrz1, float* lnphi, short* status)
{
    *status = 0;
    std::fill(lnphi, lnphi + nc, 0.0f);
    if (Z <= bigb || bigb == 0.0) {
        *status = 1;
        return;
    }
    const double q = std::log(1.0 + bigb / Z) * (-biga / bigb);
    const double lnZB = std::log(Z - bigb);
    for (int i = 0; i < nc; ++i) {
        const double e = srk_ptr->covol[i] / b;
        const double share = a != 0.0 ? 2.0 * aip[i] / a : 0.0;
        lnphi[i] = static_cast<float>((Z - nr) * e - lnZB + (share - e) * q);
    }
    if (ihf >= 0 && s_xHF > 0.0)
        lnphi[ihf] += static_cast<float>(std::log(nrz1 / s_xHF));
}

namespace {

/// The K-values of ksrkpr from the vapour root Zv with its terms and the liquid root Zl of the
/// last zsrkpr; later: the vapour's fugacities are yet to be formed (into lnV).
void kOfRoots(short eosflag,
              double T,
              double P,
              float Zv,
              const RootTerms& vapour,
              bool later,
              float Zl,
              float* lnV,
              float* K,
              short* status)
{
    short fs = 0;
    float lnL[MaxComps];
    if (later)
        lnPhiOfRoot(eosflag, Zv, vapour, lnV, &fs);
    lnfugsrkpr(eosflag, Zl, lnL, &fs);
    if (fs != 0) {
        *status = 4;
        kideal(T, P, K);
        return;
    }
    if (std::fabs(Zv - Zl) < 0.01)
        *status = 5;
    for (int i = 0; i < nc; ++i)
        K[i] = pexp(static_cast<double>(lnL[i]) - lnV[i]);
}

/// ksrkpr for a caller that replaces failed K-values (failedK false), without association or
/// trace: the vapour's root waits for the liquid's. Where the liquid has no root and the vapour's
/// is shown to lie above the liquid's by more than 0.01, above its floor and above B
/// (newtonRootAbove), the status is 2 and the vapour's root is not formed: the same status, with
/// K as it was, that its root would give. Otherwise the vapour's root is formed from its terms
/// and all goes as in ksrkpr; the kernel's state is left as ksrkpr leaves it (the liquid's terms,
/// or the vapour's where the vapour has no fugacities).
void ksrkprDeferred(float* y,
                    float* x,
                    double T,
                    double P,
                    short eosflag,
                    float* K,
                    short* status,
                    const float* liquidCritical)
{
    formRootTerms(y, T, P, true);
    RootTerms vapour = lastRootTerms();
    float vapourAip[MaxComps];
    std::copy(aip, aip + nc, vapourAip);
    vapour.aip = vapourAip;
    float Zl = 0.0f;
    short rl = 0;
    // The vapour's terms formed the temperature terms of T.
    zsrkprAt(x, T, P, 0, eosflag, &Zl, &rl, false, liquidCritical ? liquidCritical[1] : -1.0f);
    const CubicForm form =
        eosflag ? prForm(vapour.biga, vapour.bigb) : srkForm(vapour.biga, vapour.bigb);
    if (rl != 0 &&
        newtonRootAbove(form, vapour.bigb, std::max({Zl + 0.0101, 0.2001, vapour.bigb + 1e-4}))) {
        *status = 2;
        return;
    }
    float Zv = 0.0f, Bout = 0.0f;
    short rs = 0;
    solveCubic(vapour.bigb, 1, form, &Bout, &Zv, &rs);
    vapour.bigb = Bout;
    floorVapourRoot(&Zv);
    if (noFugacities(Zv, vapour)) {
        // The vapour's terms as the kernel's state, as where its root is formed first.
        a = vapour.a;
        b = vapour.b;
        biga = vapour.biga;
        bigb = vapour.bigb;
        std::copy(vapourAip, vapourAip + nc, aip);
        *status = 3;
        kideal(T, P, K);
        return;
    }
    if (rs != 0)
        *status = 1;
    if (rl != 0)
        *status = 2;
    // A root that is not clean, with roots apart: the K-values are not the equation's.
    if (*status != 0 && !(std::fabs(Zv - Zl) < 0.01))
        return;
    float lnV[MaxComps];
    kOfRoots(eosflag, T, P, Zv, vapour, true, Zl, lnV, K, status);
}

} // namespace

void ksrkpr(float* y,
            float* x,
            double T,
            double P,
            short eosflag,
            float* K,
            short* status,
            bool failedK,
            const float* liquidCritical)
{
    *status = 0;
    s_xHF = 0.0;
    if (!failedK && ihf < 0 && K_trace < 3 && srk_ptr && bip_ptr) {
        ksrkprDeferred(y, x, T, P, eosflag, K, status, liquidCritical);
        return;
    }
    float lnV[MaxComps];
    float Zv = 0.0f, Zl = 0.0f;
    short rs = 0, fs = 0;

    zsrkpr(y, T, P, 1, eosflag, &Zv, &rs);
    if (rs != 0) {
        *status = 1;
        if (K_trace >= 3)
            DLL_dspmsg("\nZverr = %d\n", rs);
    }
    // The vapour's fugacities wait for the liquid's root, which may decide that the K-values are
    // not the equation's (a gas whose liquid has no root): its a_i' are kept until then. With
    // association they are formed at once.
    RootTerms vapour = lastRootTerms();
    float vapourAip[MaxComps];
    const bool later = !hfAssociationActive();
    if (later) {
        fs = noFugacities(Zv, vapour) ? 1 : 0;
        for (int i = 0; i < nc; ++i)
            vapourAip[i] = aip[i];
        vapour.aip = vapourAip;
    } else {
        lnfugsrkpr(eosflag, Zv, lnV, &fs);
    }
    if (fs != 0) {
        *status = 3;
        kideal(T, P, K);
        return;
    }
    // The vapour's call formed the temperature terms of T.
    zsrkprAt(x, T, P, 0, eosflag, &Zl, &rs, false, liquidCritical ? liquidCritical[1] : -1.0f);
    if (rs != 0) {
        *status = 2;
        if (K_trace >= 3)
            DLL_dspmsg("\nZlerr = %d\n", rs);
    }
    // A root that is not clean, with roots apart: the K-values are not the equation's.
    if (!failedK && *status != 0 && !(std::fabs(Zv - Zl) < 0.01))
        return;
    kOfRoots(eosflag, T, P, Zv, vapour, later, Zl, lnV, K, status);
}

void tdadtx(float* x, double T, double* TdadT)
{
    *TdadT = 0.0;
    if (!srk_ptr || !bip_ptr)
        return;
    const int n = nc;
    const MixingColumns& c = mixingColumns(bip_ptr, n);
#if TAV_LANES
    if (tav::lanes::available) {
        *TdadT = -std::sqrt(T) * slopeSumAvx2(n, x, *srk_ptr, alphap5, c);
        return;
    }
#endif
    *TdadT = -std::sqrt(T) * slopeSum(n, x, *srk_ptr, alphap5, c);
}

void hsrkpr(float* x, double T, double P, short phase, short eosflag, double* H)
{
    const CubicFamilyConstants family(eosflag);
    float Z = 0.0f;
    short status = 0;
    zsrkpr(x, T, P, phase, eosflag, &Z, &status);
    double TdadT = 0.0;
    tdadtx(x, T, &TdadT);
    const double e = hfAssociationActive() ? Z - HF_nr : Z - 1.0;
    double g = e;
    if (bigb > 0.0 && a != 0.0) {
        const double f = (biga / bigb) * (1.0 - TdadT / a);
        g = eosflag ? e - f * std::log((Z + 2.41421 * bigb) / (Z - 0.41421 * bigb)) / 2.8284
                    : e - f * std::log(1.0 + bigb / Z);
    }
    float hid = 0.0f;
    hideal(x, T, &hid);
    *H = hid + Rh * T * g;
}

namespace {

/// ln(P / 1 atm), the pressure term of the entropy: the logarithm of the last ratio taken again
/// where the ratio is the same to the last bit (a flash takes all its entropies at one pressure).
double logAtmospheres(double P)
{
    static bool have = false;
    static double lastRatio = 0.0, lastLog = 0.0;
    const double ratio = P / 14.696;
    if (!have || !tav::sameBits(ratio, lastRatio)) {
        lastRatio = ratio;
        lastLog = std::log(ratio);
        have = true;
    }
    return lastLog;
}

} // namespace

void ssrkpr(float* x, double T, double P, short phase, short eosflag, float* S)
{
    const CubicFamilyConstants family(eosflag);
    float Zf = 0.0f;
    short status = 0;
    zsrkpr(x, T, P, phase, eosflag, &Zf, &status);
    double TdadT = 0.0;
    tdadtx(x, T, &TdadT);
    double Z = Zf;
    if (Z <= bigb)
        Z = bigb + 0.0001;
    double o = std::log(Z - bigb);
    if (bigb > 0.0 && a != 0.0) {
        const double m = (biga / bigb) * TdadT / a;
        o += eosflag ? m * std::log((Z + 2.41421 * bigb) / (Z - 0.41421 * bigb)) / 2.8284
                     : m * std::log(1.0 + bigb / Z);
    }
    float sid = 0.0f;
    sideal(x, T, &sid);
    *S = static_cast<float>(sid + Rh * (o - logAtmospheres(P)));
}

namespace {
int s_substitutions = 0;
const char* s_lastSubstitution = "";
} // namespace

void noteCubicSubstitution(const char* what)
{
    ++s_substitutions;
    s_lastSubstitution = what;
}

int cubicSubstitutionCount()
{
    return s_substitutions;
}

void restoreCubicSubstitutionCount(int count)
{
    s_substitutions = count;
}

const char* lastCubicSubstitution()
{
    return s_lastSubstitution;
}

bool cubicCheckAvailable(bool freeWaterAside)
{
    switch (modek) {
    case 3:
    case 4:
    case 9:
    case 22:
    case 39:
        break;
    case 24:
        if (tsrka && tsrkb && tsrkc && tsrkd)
            return false;
        break;
    default:
        return false;
    }
    return srk_ptr && bip_ptr && ihf < 0 && i3pf == 0 && (imms == 0 || freeWaterAside) &&
           (nspecies == 0 || ignore_elec != 0) && nc >= 1 && nc <= 200;
}

bool cubicDescribesGasWater(const double* y, int iw)
{
    const int n = nc;
    if (!y || iw < 0 || iw >= n || !bipA_ptr)
        return false;
    const auto interacts = [&](int i) {
        const std::size_t ij = std::size_t(i) * std::size_t(n) + std::size_t(iw);
        if (regress_srkpr && bip_rgs)
            return bip_rgs[ij] != 0.0f;
        if (tsrka && tsrkb && modek == 24)
            return tsrka[ij] != 0.0f || tsrkb[ij] != 0.0f;
        return bipA_ptr[ij] != 0.0f || (bipB_ptr && bipB_ptr[ij] != 0.0f) ||
               (bipC_ptr && bipC_ptr[ij] != 0.0f);
    };
    double dry = 0.0;
    for (int i = 0; i < n; ++i)
        dry += i == iw ? 0.0 : std::max(0.0, y[i]);
    for (int i = 0; i < n; ++i)
        if (i != iw && y[i] > 0.01 * dry && !interacts(i))
            return false;
    return true;
}

bool cubicTermsAt(double T, CubicTerms& t, bool freeWaterAside)
{
    if (!cubicCheckAvailable(freeWaterAside))
        return false;
    std::vector<double> bij;
    const bool tsrk = componentTerms(T, bij, t.alpha);
    // The a_i' of the last root no longer go with the terms in force (zsrkpr forms its own).
    std::fill_n(aip, nc, 0.0f);
    if (tsrk)
        return false;
    t.n = nc;
    t.eosflag = isPengRobinsonModel() ? 1 : 0;
    t.T = T;
    for (int i = 0; i < nc; ++i)
        t.covol[i] = srk_ptr->covol[i];
    return true;
}

double cubicPureSaturationPressure(short i, double T)
{
    if (!srk_ptr || i < 0 || i >= nc || nc > MaxComps || !cmp[i] || !(T > 0.0) || i == ihf ||
        !(tcOf(i) > 0.0) || T >= 0.99 * tcOf(i))
        return 0.0;
    // The component's alpha at T as the equation forms it for every component, with the terms
    // that forming leaves behind (the square roots of alpha of the last root, PRSV's slopes, the
    // cross attractions of interaction parameters that move with the temperature) put back.
    SRK_WK& w = *srk_ptr;
    const int n = nc;
    std::vector<float> keptAlpha(alphap5, alphap5 + n), keptKappa(w.kappa, w.kappa + n);
    std::vector<float> keptBip;
    if (bip_ptr)
        keptBip.assign(bip_ptr, bip_ptr + std::size_t(n) * std::size_t(n));
    std::vector<double> alpha(std::size_t(n), 0.0), bij;
    const bool tsrk = formComponentTerms<false>(T, bij, alpha.data());
    std::copy(keptAlpha.begin(), keptAlpha.end(), alphap5);
    std::copy(keptKappa.begin(), keptKappa.end(), w.kappa);
    if (bip_ptr)
        std::copy(keptBip.begin(), keptBip.end(), bip_ptr);
    for (MixingColumns& c : s_mixing)
        c.generation = 0;
    const double sa = alpha[std::size_t(i)];
    const double ac = double(w.sqrt_ac[i]) * w.sqrt_ac[i] * sa * sa, b = w.covol[i];
    if (tsrk || !(ac > 0.0) || !(b > 0.0))
        return 0.0;
    const bool pr = isPengRobinsonModel();
    const double rt = Reos * T;
    // ln phi of the pure fluid at its root Z of A and B (the two forms of the cubic).
    const auto lnPhi = [&](double Z, double A, double B) {
        if (pr)
            return Z - 1.0 - std::log(Z - B) -
                   A / (2.0 * std::sqrt(2.0) * B) *
                       std::log((Z + (1.0 + std::sqrt(2.0)) * B) /
                                (Z + (1.0 - std::sqrt(2.0)) * B));
        return Z - 1.0 - std::log(Z - B) - A / B * std::log(1.0 + B / Z);
    };
    // The pressure from which both roots stand: a start of the generalised vapour pressure of
    // the component's critical constants and acentric factor (Lee and Kesler), then Newton's
    // steps on ln P, each ln(phi_L / phi_V) over Z_L - Z_V, halved back where a root is lost.
    const double tr = T / tcOf(i);
    const double f0 = 5.92714 - 6.09648 / tr - 1.28862 * std::log(tr) + 0.169347 * std::pow(tr, 6);
    const double f1 = 15.2518 - 15.6875 / tr - 13.4721 * std::log(tr) + 0.43577 * std::pow(tr, 6);
    double lnP = std::log(double(cmp[i]->pc)) + f0 + omegaOf(i) * f1;
    double step = 0.0;
    for (int k = 0; k < 100; ++k) {
        const double P = std::exp(lnP);
        const double A = ac * P / (rt * rt), B = b * P / rt;
        const double c2 = pr ? -(1.0 - B) : -1.0;
        const double c1 = pr ? A - 3.0 * B * B - 2.0 * B : A - B - B * B;
        const double c0 = pr ? -(A * B - B * B - B * B * B) : -A * B;
        double z[2] = {0.0, 0.0};
        const int roots = cubicOuterRoots(c2, c1, c0, z);
        if (roots < 2 || !(z[1] > B) || !(z[0] > z[1] * (1.0 + 1e-9))) {
            // One root: the vapour's alone below the liquid's spinodal (a root far above B),
            // the liquid's alone above the vapour's.
            const bool vapourOnly = roots >= 1 && z[0] > 3.0 * B && z[0] > 0.2;
            if (step != 0.0) {
                lnP -= 0.5 * step;
                step *= 0.5;
            } else {
                lnP += vapourOnly ? 0.5 : -0.5;
            }
            continue;
        }
        const double f = lnPhi(z[1], A, B) - lnPhi(z[0], A, B);
        if (std::fabs(f) < 1e-10)
            return P;
        step = -f / (z[1] - z[0]);
        step = std::clamp(step, -2.0, 2.0);
        lnP += step;
    }
    return 0.0;
}

namespace {

/// The cube root of x as the quotient num / den times scale: a polynomial start u on the mantissa
/// m in [0.5, 1), one rational (Halley) correction u (u^3 + 2m) / (2u^3 + m), and the exponent's
/// third with the cube root of 2 or 4 for its remainder in scale. These are the steps of the GNU
/// C library's cbrt, without its calls to split and rebuild the number; the polynomial is summed
/// in pairs of terms (its first powers of m, then its square) rather than in Horner's chain, which
/// shortens the chain of dependent operations. False for zero, subnormal, infinite and undefined
/// arguments, which are left to std::cbrt. inverseScale: 1 / scale, for the reciprocal
/// den / num.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline bool
cubeRootParts(double x, double* num, double* den, double* scale, double* inverseScale)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    if (biased == 0 || biased == 0x7ff)
        return false;
    // |x| = m 2^e with m in [0.5, 1).
    const int e = biased - 1022;
    const std::uint64_t mantissa = (bits & 0x000fffffffffffffULL) | (std::uint64_t {1022} << 52);
    double m = 0.0;
    std::memcpy(&m, &mantissa, sizeof m);
    static constexpr double factor[5] = {1.0 / 1.5874010519681994748, 1.0 / 1.2599210498948731648,
                                         1.0, 1.2599210498948731648, 1.5874010519681994748};
    static constexpr double inverseFactor[5] = {1.5874010519681994748, 1.2599210498948731648, 1.0,
                                                1.0 / 1.2599210498948731648,
                                                1.0 / 1.5874010519681994748};
    const double m2 = m * m;
    const double u =
        (0.354895765043919860 + 1.50819193781584896 * m) +
        ((-2.11499494167371287 + 2.44693122563534430 * m) +
         ((-1.83469277483613086 + 0.784932344976639262 * m) - 0.145263899385486377 * m2) * m2) *
            m2;
    const double u3 = u * u * u;
    *num = x > 0.0 ? u * (u3 + 2.0 * m) : -(u * (u3 + 2.0 * m));
    *den = 2.0 * u3 + m;
    // 2^(e / 3) exactly: |e / 3| stays far inside the exponent range.
    const std::uint64_t scaleBits = static_cast<std::uint64_t>(e / 3 + 1023) << 52;
    const std::uint64_t inverseBits = static_cast<std::uint64_t>(1023 - e / 3) << 52;
    double power = 0.0, inversePower = 0.0;
    std::memcpy(&power, &scaleBits, sizeof power);
    std::memcpy(&inversePower, &inverseBits, sizeof inversePower);
    *scale = power * factor[2 + e % 3];
    *inverseScale = inversePower * inverseFactor[2 + e % 3];
    return true;
}

} // namespace

double cubicCubeRoot(double x)
{
    double num = 0.0, den = 1.0, scale = 1.0, inverseScale = 1.0;
    if (!cubeRootParts(x, &num, &den, &scale, &inverseScale))
        return std::cbrt(x);
    return num / den * scale;
}

namespace {

/// The outer real roots of Z^3 + c2 Z^2 + c1 Z + c0 = 0 (one or two) by the closed form, before
/// their polish (polishRoots); returns their number.
[[gnu::always_inline]] inline int closedFormRoots(double c2, double c1, double c0, double* r)
{
    const double p = c1 - c2 * c2 / 3.0;
    const double q = 2.0 * c2 * c2 * c2 / 27.0 - c2 * c1 / 3.0 + c0;
    const double disc = q * q / 4.0 + p * p * p / 27.0;
    int n = 0;
    if (disc > 0.0) {
        // Cardano's u + v with u v = -p / 3: u from the sum without cancellation, v from u. The
        // cube root's quotient and v's reciprocal of u come from one division: u = num / den and
        // 1 / u = den / num are num^2 and den^2 over num den (the rounding of these products is
        // the polish's to remove).
        const double s = std::sqrt(disc);
        const double h = -q / 2.0;
        const double w = h >= 0.0 ? h + s : h - s;
        double num = 0.0, den = 1.0, scale = 1.0, inverseScale = 1.0;
        double u = 0.0, inverse = 0.0;
        if (cubeRootParts(w, &num, &den, &scale, &inverseScale)) {
            const double over = 1.0 / (num * den);
            u = num * num * over * scale;
            inverse = den * den * over * inverseScale;
        } else {
            u = std::cbrt(w);
            inverse = 1.0 / u;
        }
        r[n++] = u - p / 3.0 * inverse - c2 / 3.0;
    } else {
        const double m = 2.0 * std::sqrt(std::max(-p / 3.0, 0.0));
        const double arg = m > 0.0 ? std::clamp(3.0 * q / (p * m), -1.0, 1.0) : 0.0;
        // The largest and the smallest of the three roots; the middle one never has the lowest
        // Gibbs energy and is not a phase.
        const double th = std::acos(arg) / 3.0;
        r[n++] = m * std::cos(th) - c2 / 3.0;
        r[n++] = m * std::cos(th + 2.0 * M_PI / 3.0) - c2 / 3.0;
    }
    return n;
}

/// closedFormRoots as a call of its own: the side-by-side evaluation of several compositions takes
/// their closed forms one call after the other, which the processor overlaps better than the
/// closed forms inlined among the evaluation's own values.
[[gnu::noinline]] int closedFormRootsApart(double c2, double c1, double c0, double* r)
{
    return closedFormRoots(c2, c1, c0, r);
}

/// One Newton step of the polish of the root z of the cubic, last the size of the step before;
/// false once the polish of z has ended (z then stands). The closed form loses precision where
/// two roots lie close together (a liquid root near B at very low pressure): Newton steps until
/// the next one would not move the root. Near a simple root Newton's next step is
/// |f''/(2 f')| step^2 (f'' = 6z + 2 c2): once that lies below half a unit in the last place of
/// the root (2^-54 |z| bounds half a unit from below) the polish ends, one step sooner than by
/// waiting for a step that finds nothing to correct; near a double root f' is small and the steps
/// go on.
inline bool polishStep(double c2, double c1, double c0, double& z, double& last)
{
    const double y = z;
    const double f = ((y + c2) * y + c1) * y + c0;
    const double d = (3.0 * y + 2.0 * c2) * y + c1;
    if (d == 0.0)
        return false;
    const double step = f / d;
    if (std::fabs(step) >= last)
        return false; // rounding noise: no further progress
    z = y - step;
    last = std::fabs(step);
    return !(std::fabs(3.0 * y + c2) * step * step <= 0x1p-54 * std::fabs(d * y));
}

/// The polish of the count[l] roots r[l] of the L cubics (c2, c1, c0)[l], at most 60 Newton steps
/// each (polishStep). The roots take their steps side by side, so that their chains of dependent
/// operations overlap; each root's steps are those it takes alone (cubicRoots).
template <int L>
[[gnu::always_inline]] inline void
polishRoots(const double* c2, const double* c1, const double* c0, double (*r)[3], const int* count)
{
    double last[L][2];
    bool active[L][2];
    for (int l = 0; l < L; ++l)
        for (int k = 0; k < 2; ++k) {
            last[l][k] = 1e300;
            active[l][k] = k < count[l];
        }
    for (int it = 0; it < 60; ++it) {
        bool any = false;
        for (int l = 0; l < L; ++l)
            for (int k = 0; k < 2; ++k)
                if (active[l][k]) {
                    active[l][k] = polishStep(c2[l], c1[l], c0[l], r[l][k], last[l][k]);
                    any = any || active[l][k];
                }
        if (!any)
            break;
    }
}

/// The outer real roots of Z^3 + c2 Z^2 + c1 Z + c0 = 0 (one or two), polished by Newton steps
/// (at most 60 each), one root after the other; returns their number. Not inlined: the polish
/// keeps its values in registers of its own rather than among a caller's.
[[gnu::noinline]] int cubicRoots(double c2, double c1, double c0, double* r)
{
    const int n = closedFormRoots(c2, c1, c0, r);
    for (int k = 0; k < n; ++k) {
        double last = 1e300;
        for (int it = 0; it < 60 && polishStep(c2, c1, c0, r[k], last); ++it) {
        }
    }
    return n;
}

/// The factored composition derivatives of ln phi of one mole of the composition whose mixture
/// terms are A, B and ai (a_i = sum_j x_j a_ij) at the root z. The reduced residual Helmholtz
/// energy F = -n ln(1 - B/V) - D f(V, B), f = ln((V + d1 B)/(V + d2 B)) / (B (d1 - d2)), with
/// volumes over RT/P (so that V = Z and P = 1 for one mole), D = sum n_i n_j a_ij and
/// B = sum n_i b_i; then N d(ln phi_i)/d(n_j) = F_ij + 1 + P_i P_j / P_V, with
/// F_ij = F_nB (b_i + b_j) + F_BD (b_i D_j + b_j D_i) + F_BB b_i b_j + 2 F_D a_ij.
/// logRatio: ln((z + d1 B) / (z + d2 B)), the logarithm the evaluation at the root formed.
void lnPhiDerivatives(const CubicTerms& t,
                      double P,
                      double A,
                      double B,
                      const double* ai,
                      double z,
                      double logRatio,
                      CubicDerivatives& d)
{
    const int n = t.n;
    const double T = t.T;
    const double d1 = t.eosflag ? 1.0 + M_SQRT2 : 1.0;
    const double d2 = t.eosflag ? 1.0 - M_SQRT2 : 0.0;
    const double sa = P / (Reos * Reos * T * T); // a_ij in units of (RT)^2 / P
    const double sb = P / (Reos * T);            // b_i in units of RT / P
    const double V = z;
    const double vb = V - B;
    const double e1 = V + d1 * B, e2 = V + d2 * B;
    // Derivatives of g = ln(1 - B/V) and of f.
    const double gV = B / (V * vb), gB = -1.0 / vb;
    const double gVV = -1.0 / (vb * vb) + 1.0 / (V * V), gBV = 1.0 / (vb * vb), gBB = -gBV;
    const double f = logRatio / (B * (d1 - d2));
    const double fV = -1.0 / (e1 * e2);
    const double fB = -(f + V * fV) / B;
    const double fVV = (2.0 * V + (d1 + d2) * B) / (e1 * e1 * e2 * e2);
    const double fBV = -(2.0 * fV + V * fVV) / B;
    const double fBB = -(2.0 * fB + V * fBV) / B;
    const double FnB = -gB, FBD = -fB, FD = -f;
    const double FnV = -gV, FBV = -gBV - A * fBV, FDV = -fV, FVV = -gVV - A * fVV;
    d.bb = -gBB - A * fBB;
    d.qq = -FVV - 1.0 / (V * V);
    d.aa = 2.0 * FD;
    for (int i = 0; i < n; ++i) {
        const double bi = t.covol[i] * sb;
        const double Di = 2.0 * ai[i] * sa;
        d.p[i] = FnB + FBD * Di;
        d.q[i] = 1.0 / V - (FnV + FBV * bi + FDV * Di);
    }
}

} // namespace

int cubicOuterRoots(double c2, double c1, double c0, double* r)
{
    return cubicRoots(c2, c1, c0, r);
}

namespace {

/// cubicLnPhi of L compositions x[l] at the same terms and pressure, their steps taken side by
/// side (each step for every composition before the next step), so that their chains of dependent
/// operations overlap; each composition's operations are those of its evaluation alone, in the
/// same order, and so are its results. ok[l]: whether a root lies above B.
template <int L>
[[gnu::always_inline]] inline void lnPhiLanes(const CubicTerms& t,
                                              const double* const* x,
                                              double P,
                                              int root,
                                              double* const* lnphi,
                                              double* Z,
                                              double* gres,
                                              int* nroots,
                                              CubicDerivatives* const* d,
                                              bool* ok)
{
    const int n = t.n;
    const double T = t.T;
    // The reduced attraction and covolume per unit of a and b, formed before the sums (kept
    // there by the empty statement) so that their divisions run while the sums are formed.
    double sa = P / (Reos * Reos * T * T);
    double sb = P / (Reos * T);
#if defined(__GNUC__) && defined(__x86_64__)
    asm volatile("" : "+x"(sa), "+x"(sb));
#endif
    double own[L][200];
    double* ai[L];
    double am[L], bm[L], A[L] = {}, B[L] = {}, c2[L] = {}, c1[L] = {}, c0[L] = {}, r[L][3];
    int nr[L];
    for (int l = 0; l < L; ++l) {
        // A deferred evaluation of the derivatives keeps a_i where it will need them.
        ai[l] = d[l] && d[l]->deferred ? d[l]->ai : own[l];
        const MixtureSums sums = mixtureSums(x[l], t.alpha, t.covol, bip_ptr, n, ai[l], nullptr);
        am[l] = sums.am;
        bm[l] = sums.bm;
#if defined(__GNUC__) && defined(__x86_64__)
        // The two sums stay in their registers: paired as one vector they would pass through
        // memory.
        asm("" : "+x"(am[l]), "+x"(bm[l]));
#endif
        if (nroots)
            nroots[l] = 0;
        // A mixture whose components are all past the temperature where their attraction
        // vanishes (am = 0) is a fluid of covolumes alone, with the one root Z = 1 + B (SRK; its
        // like for Peng-Robinson).
        ok[l] = !(bm[l] <= 0.0 || am[l] < 0.0);
    }
    // The terms of ln phi that do not depend on the root, formed while the root is found.
    double ei[L][MaxComps], share[L][MaxComps];
    for (int l = 0; l < L; ++l) {
        nr[l] = 0;
        if (!ok[l])
            continue;
        A[l] = am[l] * sa;
        B[l] = bm[l] * sb;
        if (am[l] > 0.0)
            lnPhiShares(n, t.covol, ai[l], bm[l], am[l], ei[l], share[l]);
        if (t.eosflag) {
            c2[l] = -(1.0 - B[l]);
            c1[l] = A[l] - 3.0 * B[l] * B[l] - 2.0 * B[l];
            c0[l] = -(A[l] * B[l] - B[l] * B[l] - B[l] * B[l] * B[l]);
        } else {
            c2[l] = -1.0;
            c1[l] = A[l] - B[l] - B[l] * B[l];
            c0[l] = -A[l] * B[l];
        }
        // One composition's roots are polished as the closed form gives them; those of several
        // side by side once all are formed.
        nr[l] = L == 1 ? cubicRoots(c2[l], c1[l], c0[l], r[l])
                       : closedFormRootsApart(c2[l], c1[l], c0[l], r[l]);
    }
    if constexpr (L > 1)
        polishRoots<L>(c2, c1, c0, r, nr);
    // The attraction term of the residual Gibbs energy at a root: the logarithm of the ratio of
    // (z + d1 B) to (z + d2 B), over d1 - d2 for Peng-Robinson.
    constexpr double halfRoot = 1.0 / (2.0 * M_SQRT2);
    auto logRatioOf = [&](double z, double b) {
        return t.eosflag ? std::log((z + (1.0 + M_SQRT2) * b) / (z + (1.0 - M_SQRT2) * b))
                         : std::log(1.0 + b / z);
    };
    auto logTerm = [&](double z, double b) {
        return t.eosflag ? logRatioOf(z, b) * halfRoot : logRatioOf(z, b);
    };
    // The two logarithms of the root taken serve its fugacity coefficients as well, and the
    // first its composition derivatives.
    double best[L], gbest[L], lt[L], lzb[L], lr[L];
    for (int l = 0; l < L; ++l) {
        best[l] = gbest[l] = lt[l] = lzb[l] = lr[l] = 0.0;
        int found = 0;
        for (int k = 0; k < nr[l]; ++k) {
            const double z = r[l][k];
            if (!(z > B[l]) || !std::isfinite(z))
                continue;
            const double lrk = logRatioOf(z, B[l]);
            const double ltk = A[l] / B[l] * (t.eosflag ? lrk * halfRoot : lrk);
            const double lzbk = std::log(z - B[l]);
            const double g = z - 1.0 - lzbk - ltk;
            bool take = found == 0;
            if (!take)
                take = root == 1 ? z > best[l] : root == -1 ? z < best[l] : g < gbest[l];
            if (take) {
                best[l] = z;
                gbest[l] = g;
                lt[l] = ltk;
                lzb[l] = lzbk;
                lr[l] = lrk;
            }
            ++found;
        }
        if (nroots)
            nroots[l] = found;
        if (found == 0)
            ok[l] = false;
    }
    for (int l = 0; l < L; ++l) {
        if (!ok[l])
            continue;
        const double z = best[l];
        if (am[l] > 0.0) {
            lnPhiOfShares(n, ei[l], share[l], z, lzb[l], lt[l], lnphi[l]);
        } else {
            // The attraction term's limit at am = 0: 2 a_i / am times A / B = 2 a_i P / (RT)^2 / B.
            const double lg = logTerm(z, B[l]);
            for (int i = 0; i < n; ++i) {
                const double e = t.covol[i] / bm[l];
                lnphi[l][i] = e * (z - 1.0) - lzb[l] - 2.0 * ai[l][i] * sa / B[l] * lg;
            }
        }
        Z[l] = z;
        gres[l] = gbest[l];
        if (d[l]) {
            if (d[l]->deferred) {
                d[l]->A = A[l];
                d[l]->B = B[l];
                d[l]->Z = z;
                d[l]->logRatio = lr[l];
            } else {
                lnPhiDerivatives(t, P, A[l], B[l], ai[l], z, lr[l], *d[l]);
            }
        }
    }
}

} // namespace

bool cubicLnPhi(const CubicTerms& t,
                const double* x,
                double P,
                int root,
                double* lnphi,
                double* Z,
                double* gres,
                int* nroots,
                CubicDerivatives* d)
{
    bool ok = false;
    lnPhiLanes<1>(t, &x, P, root, &lnphi, Z, gres, nroots, &d, &ok);
    return ok;
}

void cubicLnPhiSideBySide(const CubicTerms& t,
                          int m,
                          const double* const* x,
                          double P,
                          int root,
                          double* const* lnphi,
                          double* Z,
                          double* gres,
                          bool* ok)
{
    CubicDerivatives* const none[4] = {};
    for (int k = 0; k < m;) {
        // Four at a time, then the rest together.
        const int l = std::min(m - k, 4);
        switch (l) {
        case 4:
            lnPhiLanes<4>(t, x + k, P, root, lnphi + k, Z + k, gres + k, nullptr, none, ok + k);
            break;
        case 3:
            lnPhiLanes<3>(t, x + k, P, root, lnphi + k, Z + k, gres + k, nullptr, none, ok + k);
            break;
        case 2:
            lnPhiLanes<2>(t, x + k, P, root, lnphi + k, Z + k, gres + k, nullptr, none, ok + k);
            break;
        default:
            lnPhiLanes<1>(t, x + k, P, root, lnphi + k, Z + k, gres + k, nullptr, none, ok + k);
            break;
        }
        k += l;
    }
}

void cubicFormDerivatives(const CubicTerms& t, double P, CubicDerivatives& d)
{
    lnPhiDerivatives(t, P, d.A, d.B, d.ai, d.Z, d.logRatio, d);
}

namespace {

/// The terms of cubicDerivativeSum by the place c of component idx[c], zero past m up to the next
/// multiple of four (so that four places at a time may be read).
struct DerivativeColumns
{
    double bs[MaxComps + 4], p[MaxComps + 4], q1[MaxComps + 4], q2[MaxComps + 4], al[MaxComps + 4];
    int idx[MaxComps + 4];
    double bb, r1, r2, aa;
};

/// Row r of H of cubicDerivativeSum: its terms for the columns c <= r.
struct DerivativeRow
{
    const float* a; ///< row idx[r] of the cross attractions
    double ca, s1, s2, bi, pi, bbi;

    DerivativeRow(const DerivativeColumns& k, int r, int n)
        : a(bip_ptr + static_cast<std::ptrdiff_t>(k.idx[r]) * n)
        , ca(k.aa * k.al[r])
        , s1(k.r1 * k.q1[r])
        , s2(k.r2 * k.q2[r])
        , bi(k.bs[r])
        , pi(k.p[r])
        , bbi(k.bb * k.bs[r])
    {}

    double term(const DerivativeColumns& k, int c) const
    {
        return bi * k.p[c] + pi * k.bs[c] + bbi * k.bs[c] + s1 * k.q1[c] + s2 * k.q2[c] +
               ca * k.al[c] * a[k.idx[c]];
    }
};

#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
/// The rows of cubicDerivativeSum with 256-bit vectors, four columns at a time, each lane formed
/// as DerivativeRow::term forms it; the places of H right of the diagonal are not touched.
__attribute__((target("avx2"))) void
derivativeRowsAvx2(const DerivativeColumns& k, int m, int n, double* H)
{
    for (int r = 0; r < m; ++r) {
        const DerivativeRow row(k, r, n);
        const __m256d bi = _mm256_set1_pd(row.bi), pi = _mm256_set1_pd(row.pi),
                      bbi = _mm256_set1_pd(row.bbi), s1 = _mm256_set1_pd(row.s1),
                      s2 = _mm256_set1_pd(row.s2), ca = _mm256_set1_pd(row.ca);
        double* h = H + static_cast<std::ptrdiff_t>(r) * m;
        for (int c = 0; c <= r; c += 4) {
            const __m256d bs = _mm256_loadu_pd(k.bs + c);
            const __m128i ix = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k.idx + c));
            const __m256d a = _mm256_cvtps_pd(_mm_i32gather_ps(row.a, ix, 4));
            __m256d v =
                _mm256_add_pd(_mm256_mul_pd(bi, _mm256_loadu_pd(k.p + c)), _mm256_mul_pd(pi, bs));
            v = _mm256_add_pd(v, _mm256_mul_pd(bbi, bs));
            v = _mm256_add_pd(v, _mm256_mul_pd(s1, _mm256_loadu_pd(k.q1 + c)));
            v = _mm256_add_pd(v, _mm256_mul_pd(s2, _mm256_loadu_pd(k.q2 + c)));
            v = _mm256_add_pd(v, _mm256_mul_pd(_mm256_mul_pd(ca, _mm256_loadu_pd(k.al + c)), a));
            if (c + 4 <= r + 1) {
                _mm256_storeu_pd(h + c, _mm256_add_pd(_mm256_loadu_pd(h + c), v));
            } else {
                const __m256i mask = _mm256_cmpgt_epi64(_mm256_set1_epi64x(r + 1 - c),
                                                        _mm256_setr_epi64x(0, 1, 2, 3));
                _mm256_maskstore_pd(h + c, mask, _mm256_add_pd(_mm256_maskload_pd(h + c, mask), v));
            }
        }
    }
}
#endif

} // namespace

void cubicDerivativeSum(const CubicTerms& t,
                        double P,
                        const CubicDerivatives& d1,
                        double w1,
                        const CubicDerivatives& d2,
                        double w2,
                        const int* idx,
                        int m,
                        double* H)
{
    const double sa = P / (Reos * Reos * t.T * t.T);
    const double sb = P / (Reos * t.T);
    DerivativeColumns k;
    for (int c = 0; c < m; ++c) {
        const int j = idx[c];
        k.idx[c] = j;
        k.bs[c] = t.covol[j] * sb;
        k.p[c] = w1 * d1.p[j] + w2 * d2.p[j];
        k.q1[c] = d1.q[j];
        k.q2[c] = d2.q[j];
        k.al[c] = t.alpha[j];
    }
    for (int c = m; c < (m + 3) / 4 * 4; ++c) {
        k.idx[c] = 0;
        k.bs[c] = k.p[c] = k.q1[c] = k.q2[c] = k.al[c] = 0.0;
    }
    k.bb = w1 * d1.bb + w2 * d2.bb;
    k.r1 = w1 / d1.qq;
    k.r2 = w2 / d2.qq;
    k.aa = (w1 * d1.aa + w2 * d2.aa) * sa;
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
    if (tav::lanes::available) {
        derivativeRowsAvx2(k, m, t.n, H);
        return;
    }
#endif
    for (int r = 0; r < m; ++r) {
        const DerivativeRow row(k, r, t.n);
        double* h = H + static_cast<std::ptrdiff_t>(r) * m;
        for (int c = 0; c <= r; ++c)
            h[c] += row.term(k, c);
    }
}

// Solv_HF_Z, the association of hydrogen fluoride, lives in engine/thermo/HfAssociation.cpp.

void ResetCubicEos()
{
    srk_ptr = nullptr;
    bip_ptr = bipA_ptr = bipB_ptr = bipC_ptr = bip_rgs = nullptr;
    tsrka = tsrkb = tsrkc = tsrkd = nullptr;
    srk_alt_ptr = nullptr;
    bip_alt_ptr = nullptr;
    srk_family_pr = 0;
    s_familyModel = -1;
    Mathias_Alpha = TbipSRKPR = regress_srkpr = 0;
    ihf = -1;
    HF_nr = 1.0;
    HF_z1 = 0.0;
    HF_nrz1 = 1.0;
    std::fill(std::begin(alphap5), std::end(alphap5), 0.0f);
    std::fill(std::begin(aip), std::end(aip), 0.0f);
    a = b = biga = bigb = 0.0;
    s_xHF = 0.0;
    s_substitutions = 0;
    s_lastSubstitution = "";
}

namespace {
// The job shut-down returns these values to their defaults.
const bool s_ResetCubicEosRegistered = (tav::registerJobReset(&ResetCubicEos), true);
} // namespace
