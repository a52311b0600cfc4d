// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reset, allocation and release of the previous engine's simultaneous-correction column state.
#include "previous/legacycalc/columns/ScState.h"

#include "engine/CompData.h"
#include "engine/utilities.h"

#include <cstring>
#include <initializer_list>

namespace vq4::scd {

// Owned by the column driver: reset at the start of each column calculation, released at its end.
SCDS_WK* scd = nullptr;
// The counts in this list size the arrays below, so they must be set before scds_alloc_arrays
// runs; releasing the arrays reads none of them.
short nstage = 0, nstg1 = 0, nsidep = 0, nfeed = 0, itemax = 0, itrace = 0, cond = 0, totc = 0,
      rb = 0, ndec = 0, irelod = 0, iextr = 0, modec = 0, icspe = 0, jcspe = 0, modeb = 0,
      ibspe = 0, jbspe = 0, llvd = 0, ists = 0, iends = 0, ibrow = 0, nc2 = 0, ic = 0, ksize = 0,
      isolv = 0, nrxl = 0, nrxv = 0, nrx = 0, nrxdis = 0, nerxn = 0, scds_trues = 0, MT_SCDS = 0,
      eff_opt = 0, i3pf_col = 0, k_act = 0;
int ireclen = 0;
int block_file = 0;
short istg_mt = -1;
// scds_reset_state leaves these two flags alone, so a value set before the reset is still in force
// after it.
short batch_colm = 0, dyna_scds = 0;
float xcspe = 0, xbspe = 0, fdist = 0, freflx = 0, tolout = 0, tfmol = 0, cond_q = 0, rebl_q = 0,
      reflux_mass = 0, fconst = 0;
float damp = 1.0f;
float *p = nullptr, *t = nullptr, *eff = nullptr, *effc = nullptr, *fdec = nullptr, *tfv = nullptr,
      *tfl = nullptr, *fv = nullptr, *fl = nullptr, *funx = nullptr, *ac = nullptr, *xkdv = nullptr,
      *xkdl = nullptr, *DhDvi = nullptr, *DhDli = nullptr, *hl = nullptr, *hv = nullptr,
      *fs_ion = nullptr, *er_rate = nullptr, *split_ratio = nullptr, *dhdec_dl = nullptr,
      *DcondDl = nullptr, *DcondDv = nullptr, *dp_stage = nullptr;
float *bc = nullptr, *blocks = nullptr, *dc = nullptr, *Rate_Formx = nullptr;

// Touches scalars only: the array pointers, scd, batch_colm, dyna_scds and damp keep their values.
// A scalar added to the state has to be added to one of these lists too, or it carries over from
// the previous column.
void scds_reset_state()
{
    for (short* s :
         {&nstage, &nstg1,  &nsidep, &nfeed, &itemax,     &itrace,  &cond,    &totc,     &rb,
          &ndec,   &irelod, &iextr,  &modec, &icspe,      &jcspe,   &modeb,   &ibspe,    &jbspe,
          &llvd,   &ists,   &iends,  &ibrow, &nc2,        &ic,      &ksize,   &isolv,    &nrxl,
          &nrxv,   &nrx,    &nrxdis, &nerxn, &scds_trues, &MT_SCDS, &eff_opt, &i3pf_col, &k_act})
        *s = 0;
    ireclen = 0;
    block_file = 0;
    for (float* f : {&xcspe, &xbspe, &fdist, &freflx, &tolout, &tfmol, &cond_q, &rebl_q,
                     &reflux_mass, &fconst})
        *f = 0.0f;
    istg_mt = -1;
}

namespace {

// Returns a zero-filled block, or null when dmalloc gives none, so a caller cannot take the
// pointer for granted.
float* scdsFloats(long count)
{
    // A zero dimension, such as ibrow still at 0, becomes a request for one float, so the pointer
    // does not depend on what dmalloc does with size 0.
    if (count <= 0)
        count = 1;
    auto* a = static_cast<float*>(dmalloc(unsigned(count * long(sizeof(float)))));
    if (a)
        std::memset(a, 0, std::size_t(count) * sizeof(float));
    return a;
}

// Takes the pointer by reference so that the global itself is cleared, not a copy of it.
void scdsRelease(float*& a)
{
    if (a)
        dfree(a);
    a = nullptr;
}

// One positive count is enough: a column with only nerxn set still gets Rate_Formx.
bool scdsReacting()
{
    return nrxl > 0 || nrxv > 0 || nrx > 0 || nerxn > 0;
}

} // namespace

// Each pointer is overwritten without a look at its old value, so earlier arrays must be released
// first. The three conditional arrays are not assigned when their condition fails and stay null
// after a release.
void scds_alloc_arrays()
{
    const long n = nc, s = nstage, m = ibrow;
    p = scdsFloats(s);
    t = scdsFloats(s);
    eff = scdsFloats(s);
    effc = scdsFloats(s * n);
    fdec = scdsFloats(n);
    tfv = scdsFloats(s);
    tfl = scdsFloats(s);
    fv = scdsFloats(s * n);
    fl = scdsFloats(s * n);
    funx = scdsFloats(m);
    ac = scdsFloats(n + 1);
    xkdv = scdsFloats(n * n);
    xkdl = scdsFloats(n * n);
    DhDvi = scdsFloats(n);
    DhDli = scdsFloats(n);
    hl = scdsFloats(s);
    hv = scdsFloats(s);
    if (nspecies > 0)
        fs_ion = scdsFloats(s * nspecies);
    if (nerxn > 0)
        er_rate = scdsFloats(s * nerxn);
    split_ratio = scdsFloats(n * n);
    dhdec_dl = scdsFloats(n);
    DcondDl = scdsFloats(n);
    DcondDv = scdsFloats(n);
    dp_stage = scdsFloats(s);
    bc = scdsFloats(m * m);
    // A positive ic limits how many block sets are held in memory; otherwise there is one per
    // stage. With nc2 = 20, ibrow = 10 and nstage = 30, ic = 0 gives 6000 floats and ic = 5 gives
    // 1000.
    blocks = scdsFloats(long(nc2) * m * (ic > 0 ? ic : s));
    dc = scdsFloats(m * s);
    if (scdsReacting())
        Rate_Formx = scdsFloats(s * n);
    istg_mt = -1;
}

void scds_free_arrays()
{
    for (float** a : {&dc,   &blocks, &bc, &hl,  &hv,  &DhDli, &DhDvi, &xkdl, &xkdv, &ac,
                      &funx, &fl,     &fv, &tfl, &tfv, &fdec,  &eff,   &effc, &t,    &p})
        scdsRelease(*a);
    scdsRelease(fs_ion);
    scdsRelease(er_rate);
    scdsRelease(Rate_Formx);
    for (float** a : {&split_ratio, &dhdec_dl, &DcondDl, &DcondDv, &dp_stage})
        scdsRelease(*a);
}

void cycle_order(short start, short n, short* out)
{
    // Also keeps the remainder below from dividing by zero.
    if (n <= 0)
        return;
    // With start = 1 and n = 3 the output is 2, 0, 1. The sum is narrowed to short before the
    // remainder, so 32768 turns into -32768 and the entry can be negative.
    for (short i = 1; i <= n; ++i)
        out[i - 1] = short(short(start + i) % n);
}

// The row width is the global nc, with no bounds check: with nc = 5, at(a, 2, 3) is a[13]. It
// suits arrays such as fv and fl, but not fs_ion or er_rate, whose rows have other widths.
float& at(float* a, int j, int i)
{
    return a[std::size_t(j) * std::size_t(nc) + std::size_t(i)];
}

} // namespace vq4::scd
