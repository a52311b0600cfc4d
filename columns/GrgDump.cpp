// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reduced-gradient solver's dump (the state at the iteration named by `DUM`) and its
/// restart (`RES` with `UNI`): the problem, the options and the whole iteration state, written
/// and read back by this program in one binary record file "scr<unit>.dat".
#include "columns/GrgWork.h"
#include "platform/Files.h"

#include <cstdio>
#include <string>
#include <type_traits>

namespace tav::grg {
namespace {

constexpr char Mark[8] = {'T', 'A', 'V', 'G', 'R', 'G', '1', 0};

std::string unitFile(int unit)
{
    return "scr" + std::to_string(unit) + ".dat";
}

/// Writes or reads the state field by field in one order.
struct Archive
{
    std::FILE* f;
    bool writing;
    bool ok = true;

    template <typename T>
    void pod(T& v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        ok =
            ok && (writing ? std::fwrite(&v, sizeof v, 1, f) : std::fread(&v, sizeof v, 1, f)) == 1;
    }
    template <typename T>
    void vec(std::vector<T>& v)
    {
        std::uint32_t size = std::uint32_t(v.size());
        pod(size);
        if (!ok || size > 4000000u) {
            ok = false;
            return;
        }
        if (!writing)
            v.resize(size);
        if (size > 0)
            ok = ok && (writing ? std::fwrite(v.data(), sizeof(T), size, f)
                                : std::fread(v.data(), sizeof(T), size, f)) == size;
    }
    void text(std::string& s)
    {
        std::vector<char> c(s.begin(), s.end());
        vec(c);
        if (!writing)
            s.assign(c.begin(), c.end());
    }
};

} // namespace

void Solver::archive(void* a)
{
    Archive& ar = *static_cast<Archive*>(a);
    ar.pod(n);
    ar.pod(m);
    ar.pod(mp);
    ar.pod(maxr);
    ar.pod(nbmax);
    ar.vec(x);
    ar.vec(g);
    ar.vec(lb);
    ar.vec(ub);
    ar.vec(xInit);
    ar.vec(gInit);
    ar.vec(rowType);
    ar.vec(varType);
    ar.text(title);
    ar.pod(nobj);
    ar.pod(opt);
    ar.pod(nb);
    ar.vec(basic);
    ar.vec(bindRows);
    ar.vec(prevBindRows);
    ar.vec(nonbasic);
    ar.vec(status);
    ar.vec(checked);
    ar.pod(nsuper);
    ar.pod(sameBasisCount);
    ar.pod(leftLast);
    ar.vec(jac);
    ar.vec(binv);
    ar.vec(u);
    ar.vec(rg);
    ar.vec(gOld);
    ar.vec(d);
    ar.vec(v);
    ar.vec(hess);
    ar.pod(hsize);
    ar.pod(hmax);
    ar.pod(lastStep);
    ar.pod(lastNsuper);
    ar.pod(ninf);
    ar.pod(sinf);
    ar.pod(trueObj);
    ar.pod(ph1Weight);
    ar.pod(savedPh1);
    for (bool* flag :
         {&freshBasis, &resetFlag, &considerAll, &superAtBound, &noDirection, &searchProgress,
          &searchNormal, &unbounded, &feasibilityReached, &basicAtBound, &newtonFailure,
          &forceFresh, &degenerate, &entryForced, &entered, &m_tightened})
        ar.pod(*flag);
    ar.pod(basicAtBoundEntry);
    ar.pod(bestStep);
    for (int* count : {&iterations, &calls, &jacobians, &newtonCalls, &newtonIters, &newtonFails,
                       &boundHits, &reductions, &doublings, &degenerateCount, &smallChange,
                       &stallCount, &tightenIteration, &term, &printLevel, &newtonIterations})
        ar.pod(*count);
    ar.pod(changeMark);
    ar.pod(fPrev);
    ar.pod(epFinal);
}

bool Solver::writeDump(int unit)
{
    std::FILE* f = tav::openFileToWrite(unitFile(unit).c_str(), "wb");
    if (!f)
        return false;
    Archive ar {f, true};
    char mark[8];
    std::copy(std::begin(Mark), std::end(Mark), mark);
    ar.pod(mark);
    archive(&ar);
    const bool ok = ar.ok;
    return tav::closeWrittenFile(f) == 0 && ok;
}

bool Solver::readDump(int unit)
{
    std::FILE* f = std::fopen(unitFile(unit).c_str(), "rb");
    if (!f)
        return false;
    Archive ar {f, false};
    char mark[8] = {};
    ar.pod(mark);
    ar.ok = ar.ok && std::equal(std::begin(Mark), std::end(Mark), mark);
    const int dims[5] = {n, m, mp, maxr, nbmax};
    if (ar.ok)
        archive(&ar);
    tav::closeWrittenFile(f);
    // The dump must be of a problem of the deck's dimensions.
    return ar.ok && dims[0] == n && dims[1] == m && dims[2] == mp && dims[3] == maxr &&
           dims[4] == nbmax;
}

} // namespace tav::grg
