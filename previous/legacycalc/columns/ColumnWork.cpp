// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's inside-out column state: its globals, their reset, the arrays' sizes
/// and the first steps of the column set-up.
#include "previous/legacycalc/columns/ColumnWork.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "previous/legacycalc/ExitTavrino.h"
#include "previous/legacycalc/sequencer/Sequencer.h"

#include <algorithm>
#include <memory>

namespace vq4::towr {

namespace {
// Owns the record. The twr pointer only views it, so twr has to be set again whenever this pointer
// is replaced or reset.
std::unique_ptr<TOWR_WK> s_towrRecord;
constexpr short TooManySpecs = 698;
} // namespace

TOWR_WK* twr = nullptr;

// The starting values here and on the scalars below are repeated in towr_reset_globals; a changed
// default has to be changed in both places.
short nstage = 0, nstrip = 0, npump = 0, nshc = 0, nsidep = 0, nreb = 0, nfeed = 0, icrude = 0,
      itemax = 20, itrace = 0, nvars = 0, neqns = 0, nsp = 0, cond = 0, totc = 0, rb = 0, iwck = 0,
      iquench = 0, iarbr = 0, nstm = 0, nintx = 0, ndec = 0, ntspec = 0, irelod = 0, irsb = 0;

float damp = 1.0f, epsth = 0.01f, epstk = 0.001f, dpcond = 0, dptowr = 0, subc = 0, fdist = 0,
      freflx = 0, fwtdec = 0, tolout = 5e-5f, tfmol = 0, xtot = 0, tbpsd = 0, fdmw = 0, tbase = 0,
      hfac = 0, tcond = 0, strb = 0;

std::vector<float> t, p, told, tfv, tfl, fv, fl, aph, hv, hl, xvs, xls, strip, drv, drl, ak, bk, ch,
    dh, eh, fh, ac, bc, cc, f;
std::vector<float> le, ue, une;
std::vector<short> lecol, uecol, unecol, lerow, uerow;
std::vector<short> itypeq, loceq, modeq, ieq, jeq, ipheq, id86, itypev, locvar;
std::vector<float> xeq, yeq;
std::vector<float> hbrdn;
std::vector<float> ar, br;
std::vector<float> fs_ion;

// Touches only counters, switches and scalars. The arrays and the record keep their contents, so
// towr_setup calls this before the loaders fill in the new column.
void towr_reset_globals()
{
    nstage = nstrip = npump = nshc = nsidep = nreb = nfeed = icrude = 0;
    itrace = nvars = neqns = nsp = cond = totc = rb = iwck = iquench = iarbr = 0;
    nstm = nintx = ndec = ntspec = irelod = irsb = 0;
    itemax = 20;
    damp = 1.0f;
    epsth = 0.01f;
    epstk = 0.001f;
    tolout = 5e-5f;
    dpcond = dptowr = subc = fdist = freflx = fwtdec = 0.0f;
    tfmol = xtot = tbpsd = fdmw = tbase = hfac = tcond = strb = 0.0f;
}

namespace {

template <class T>
void sizeZeroed(std::vector<T>& v, std::size_t n)
{
    // assign both resizes and overwrites, so no value of an earlier column survives, even when the
    // size is unchanged.
    v.assign(n, T {});
}

} // namespace

// Reads nstage and nc, so both must be set first. The inverse Jacobian hbrdn is not sized here,
// because it depends on neqns, which towr_setup has only after building the equations.
void towr_alloc_arrays()
{
    // A column of 20 stages gets 50 entries; a zero or negative count still gets 30.
    const std::size_t n = std::size_t(std::max<int>(nstage, 0) + StageSlack);
    const std::size_t comps = std::size_t(std::clamp<int>(nc, 1, MaxComponents));
    for (auto* v :
         {&t,  &p,  &told, &tfv, &tfl, &hv, &hl, &xvs, &xls, &strip, &drv, &drl, &ak,   &bk,
          &ch, &dh, &eh,   &fh,  &ac,  &bc, &cc, &f,   &xeq, &yeq,   &vl,  &vl1, &stgkb})
        sizeZeroed(*v, n);
    // One block of nc values per stage: with 12 components, stage 3 and component 5 are at index 2
    // * 12 + 4 = 28.
    for (auto* v : {&fv, &fl, &aph})
        sizeZeroed(*v, n * comps);
    // The equation and variable lists share the per-stage length, so the slack is also their room
    // beyond one entry per stage.
    for (auto* v :
         {&itypeq, &loceq, &modeq, &ieq, &jeq, &ipheq, &id86, &itypev, &locvar, &lerow, &uerow})
        sizeZeroed(*v, n);
    sizeZeroed(le, 500);
    sizeZeroed(lecol, 500);
    for (auto* v : {&ue, &une})
        sizeZeroed(*v, 1200);
    for (auto* v : {&uecol, &unecol})
        sizeZeroed(*v, 1200);
    if (nspecies > 0)
        sizeZeroed(fs_ion, n * std::size_t(std::clamp<int>(nspecies, 1, MaxComponents)));
    else
        fs_ion.clear();
    ar.clear();
    br.clear();
}

void towr_new_record()
{
    // make_unique value-initialises the record, so every count, mode and flow starts at zero.
    s_towrRecord = std::make_unique<TOWR_WK>();
    twr = s_towrRecord.get();
}

void towr_free()
{
    // Cleared before the record goes, so twr never points to freed memory here.
    twr = nullptr;
    s_towrRecord.reset();
    // Swapping with an empty temporary gives the memory back, whereas clear() would keep the
    // capacity.
    for (auto* v :
         {&t,   &p,   &told, &tfv, &tfl, &fv, &fl,     &aph,   &hv, &hl,  &xvs,  &xls, &strip,
          &drv, &drl, &ak,   &bk,  &ch,  &dh, &eh,     &fh,    &ac, &bc,  &cc,   &f,   &le,
          &ue,  &une, &xeq,  &yeq, &ar,  &br, &fs_ion, &hbrdn, &vl, &vl1, &stgkb})
        std::vector<float>().swap(*v);
    for (auto* v : {&lecol, &uecol, &unecol, &lerow, &uerow, &itypeq, &loceq, &modeq, &ieq, &jeq,
                    &ipheq, &id86, &itypev, &locvar})
        std::vector<short>().swap(*v);
}

// The comparisons are strict: with tfmol 1000, a mode 4 target of 1000 passes and 1001 sets the
// flag. A mode 5 component outside 1 to 200 leaves it 0. Mode 5 reads the record, so twr must be
// set.
void check_spec_limit(short mode, float value, short i1, short* flag)
{
    *flag = 0;
    if (mode == 4 && value > tfmol)
        *flag = 1;
    else if (mode == 5 && i1 >= 1 && i1 <= MaxComponents && value > twr->feed_comp_total[i1 - 1])
        *flag = 1;
    else if (mode == 10 && value > tbpsd)
        *flag = 1;
    else if (mode == 11 && value > xtot)
        *flag = 1;
}

void addSpec(
    short kind, short mode, short loc, short i1, short i2, short phase, float value1, float value2)
{
    if (nsp >= MaxSpecs) {
        // More targets than the record holds: the column cannot be set up as given.
        DLL_prnmsg(TooManySpecs, int(uspec[1]));
        errexit();
    }
    // k is the 0-based slot, while loc, i1 and i2 are stored as given, counting from 1.
    const int k = nsp++;
    twr->spec_kind[k] = kind;
    twr->spec_mode[k] = mode;
    twr->spec_loc[k] = loc;
    twr->spec_i1[k] = i1;
    twr->spec_i2[k] = i2;
    twr->spec_phase[k] = phase;
    twr->spec_val1[k] = value1;
    twr->spec_val2[k] = value2;
}

void towr_setup(short crude)
{
    // The reset and the new record come before the loader, which writes into both.
    towr_reset_globals();
    towr_new_record();
    if (crude == 1)
        load_crude_towr();
    else
        load_simple_towr();
    // Feeds of 100 lbmol/h at 500 R and 300 at 600 R, with tfmol 400, give 230000 / 400 = 575 R.
    // Without any feed flow tbase is 0 instead of a division by zero.
    double weighted = 0.0;
    for (int k = 0; k < nfeed; ++k)
        weighted += double(twr->feed_temp[k]) * twr->feed_flow[k];
    tbase = tfmol != 0.0f ? float(weighted / tfmol) : 0.0f;
    if (posit.p62 < 0)
        ndec = 0;
    // Comes after the loader so that it replaces any reload choice made there: from the second
    // recycle pass on, the column starts from its previous solution.
    if (recycleIteration() > 1)
        irsb = irelod = 1;
    // A column without stages (a crude tower without its record "C" has told the user) has
    // nothing more to set up.
    if (nstage <= 0 || t.empty()) {
        // An nvars of -1 tells the caller that the column cannot be solved.
        nvars = short(-1);
        return;
    }
    // The energy balances enter the outside loop per 10,000 Btu/lbmol of feed.
    hfac = tfmol > 0.0f ? 1e-4f / tfmol : 1e-4f;
    towr_check_defaults();
    const bool listsFit = towr_build_equations();
    const bool variablesFit = towr_build_variables();
    // Tested only after both builders have run, so the -1 is not overwritten by the variable
    // count. The remaining set-up still runs.
    if (!listsFit || !variablesFit)
        nvars = short(-1);
    // Needs the final neqns; 60 equations take 3600 entries. The factors are widened before
    // multiplying, and a negative count gives an empty matrix.
    hbrdn.assign(std::size_t(std::max<int>(neqns, 0)) * std::size_t(std::max<int>(neqns, 0)), 0.0f);
    towr_build_interconnections();
    towr_initial_profiles();
}

} // namespace vq4::towr
