// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The outside loop of the previous engine's inside-out column and its calculation entry: the
/// local K models fitted to the rigorous K-values at each profile, the target and energy
/// equations solved over the outside variables by Newton steps on an inverse Jacobian kept up
/// to date by Broyden's update, until the local models agree with the rigorous ones on every
/// stage; then the duties, the outlet streams, the result entries and the unit's profile files.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/columns/Minv.h"
#include "previous/legacycalc/sequencer/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace vq4::towr {

namespace {

constexpr short ColumnNotConverged = 1868;
constexpr short ListsDoNotMatch = 703;
constexpr short TowerRecordMissing = 147;
/// The local models agree with the rigorous K-values to this in ln K on every stage.
constexpr double ModelAgreement = 2e-5;
/// The temperature step of the fit of ln Kb = A - B / T [R].
constexpr double FitStep = 2.0;

int driverComps()
{
    return std::clamp<int>(nc, 1, MaxComponents);
}

std::size_t rowAt(int j)
{
    return std::size_t(j) * std::size_t(driverComps());
}

std::vector<float> stageFlowsOf(const std::vector<float>& flows, int j)
{
    std::vector<float> row(200, 0.0f);
    std::copy_n(flows.begin() + std::ptrdiff_t(rowAt(j)), std::clamp<int>(nc, 0, MaxComponents),
                row.begin());
    return row;
}

/// ln of the stage's base K and its K-values at T by the rigorous model.
double stageLnKb(int j, double T, std::vector<float>& K)
{
    std::vector<float> y = stageFlowsOf(fv, j), x = stageFlowsOf(fl, j), corr(200, 0.0f);
    activity_local_eval(j, corr.data());
    float lnkb = 0.0f;
    kb_weighted_lnk(short(j), y.data(), x.data(), T, p[std::size_t(j)], K.data(), &lnkb,
                    corr.data());
    return lnkb;
}

/// The largest |ln K| by which the local models of the stages miss the rigorous K-values at
/// the current temperatures and compositions (components present in the stage's liquid).
double modelError()
{
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    double worst = 0.0;
    std::vector<float> K(200, 0.0f);
    for (int j = 0; j < nstage; ++j) {
        const double T = t[std::size_t(j)];
        (void)stageLnKb(j, T, K);
        const double lnkb = double(ak[std::size_t(j)]) - double(bk[std::size_t(j)]) / T;
        const double L = tfl[std::size_t(j)];
        for (int c = 0; c < comps; ++c) {
            const double a = aph[rowAt(j) + std::size_t(c)];
            if (!(K[std::size_t(c)] > 0.0f) || !(a > 0.0) ||
                !(fl[rowAt(j) + std::size_t(c)] > 1e-9 * L))
                continue;
            worst = std::max(worst, std::fabs(std::log(double(K[std::size_t(c)]) / a) - lnkb));
        }
    }
    return worst;
}

/// The local models fitted at the current profile: ln Kb = A - B / T from the rigorous base
/// K-values at T and T + 2 R, and each component's volatility K / Kb.
void fitLocalModels()
{
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    std::vector<float> K(200, 0.0f), K2(200, 0.0f);
    for (int j = 0; j < nstage; ++j) {
        const std::size_t s = std::size_t(j);
        const double T = t[s], T2 = T + FitStep;
        const double l1 = stageLnKb(j, T, K);
        const double l2 = stageLnKb(j, T2, K2);
        double B = (l1 - l2) / (1.0 / T2 - 1.0 / T);
        // A base K that does not rise with the temperature cannot give a bubble point: the
        // previous slope stands, else a typical one.
        if (!(B > 0.0) || !std::isfinite(B))
            B = bk[s] > 0.0f ? double(bk[s]) : 5000.0;
        bk[s] = float(B);
        ak[s] = float(l1 + B / T);
        const double kb = std::exp(l1);
        stgkb[s] = float(kb);
        for (int c = 0; c < comps; ++c)
            aph[rowAt(j) + std::size_t(c)] =
                K[std::size_t(c)] > 0.0f ? float(K[std::size_t(c)] / kb) : 0.0f;
    }
    told = t;
}

/// The inverse Jacobian of the equations at x by forward differences, inverted in single
/// precision; false when it is singular.
bool newInverseJacobian(int n, std::vector<float>& x, const std::vector<float>& r)
{
    std::vector<float> a(std::size_t(n) * std::size_t(n), 0.0f), rp(std::size_t(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        const float keep = x[std::size_t(i)];
        const float h = 0.01f;
        x[std::size_t(i)] = keep + h;
        float obj = 0.0f;
        towr_objective(0, short(n), x.data(), rp.data(), &obj);
        x[std::size_t(i)] = keep;
        if (obj >= 100000.0f)
            return false;
        for (int k = 0; k < n; ++k)
            a[std::size_t(k) + std::size_t(n) * std::size_t(i)] =
                (rp[std::size_t(k)] - r[std::size_t(k)]) / h;
    }
    float status = 0.0f;
    std::vector<short> rows(static_cast<std::size_t>(n)), cols(static_cast<std::size_t>(n));
    minv(a.data(), short(n), &status, rows.data(), cols.data());
    if (status == 0.0f)
        return false;
    for (float v : a)
        if (!std::isfinite(v))
            return false;
    hbrdn = a;
    return true;
}

/// H f with H stored column by column.
std::vector<float> applyInverse(int n, const std::vector<float>& v)
{
    std::vector<float> out(std::size_t(n), 0.0f);
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r)
            out[std::size_t(r)] +=
                hbrdn[std::size_t(r) + std::size_t(n) * std::size_t(c)] * v[std::size_t(c)];
    return out;
}

/// Broyden's update of the inverse Jacobian for the step s that changed the residuals by d:
/// H += (s - H d) (s' H) / (s' H d).
void updateInverse(int n, const std::vector<float>& s, const std::vector<float>& d)
{
    const std::vector<float> Hd = applyInverse(n, d);
    double den = 0.0;
    for (int i = 0; i < n; ++i)
        den += double(s[std::size_t(i)]) * Hd[std::size_t(i)];
    if (!(std::fabs(den) > 1e-30))
        return;
    std::vector<double> sH(std::size_t(n), 0.0);
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r)
            sH[std::size_t(c)] +=
                double(s[std::size_t(r)]) * hbrdn[std::size_t(r) + std::size_t(n) * std::size_t(c)];
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r)
            hbrdn[std::size_t(r) + std::size_t(n) * std::size_t(c)] +=
                float((s[std::size_t(r)] - Hd[std::size_t(r)]) * sH[std::size_t(c)] / den);
}

/// The equations solved over the outside variables on the current local models; returns the
/// objective reached and counts the evaluations' Newton steps into steps.
float solveEquations(int& steps, bool jacobianKept)
{
    const int n = nvars;
    towr_vars_to_x();
    std::vector<float> x = xin, r(std::size_t(n), 0.0f), rt(std::size_t(n), 0.0f);
    float obj = 0.0f;
    towr_objective(0, short(n), x.data(), r.data(), &obj);
    if (obj >= 100000.0f)
        return obj;
    bool fresh = false;
    if (!jacobianKept || hbrdn.size() != std::size_t(n) * std::size_t(n)) {
        if (!newInverseJacobian(n, x, r))
            return obj;
        fresh = true;
    }
    const float limit = std::max(0.1f, 1.0f * damp);
    for (int k = 0; k < 60 && obj > 0.1f * tolout; ++k) {
        std::vector<float> dx = applyInverse(n, r);
        float big = 0.0f;
        for (float& v : dx) {
            v = -v;
            big = std::max(big, std::fabs(v));
        }
        float lambda = big > limit ? limit / big : 1.0f;
        bool taken = false;
        float objT = obj;
        std::vector<float> xt(x);
        for (int half = 0; half < 8; ++half) {
            for (int i = 0; i < n; ++i)
                xt[std::size_t(i)] = x[std::size_t(i)] + lambda * dx[std::size_t(i)];
            towr_objective(0, short(n), xt.data(), rt.data(), &objT);
            if (objT < obj && std::isfinite(objT)) {
                taken = true;
                break;
            }
            lambda *= 0.5f;
        }
        ++steps;
        if (!taken) {
            // The updated inverse no longer points downhill: a fresh one at the point, once.
            towr_objective(0, short(n), x.data(), r.data(), &obj);
            if (fresh || !newInverseJacobian(n, x, r))
                break;
            fresh = true;
            continue;
        }
        std::vector<float> s(static_cast<std::size_t>(n)), d(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            s[std::size_t(i)] = xt[std::size_t(i)] - x[std::size_t(i)];
            d[std::size_t(i)] = rt[std::size_t(i)] - r[std::size_t(i)];
        }
        updateInverse(n, s, d);
        fresh = false;
        x = xt;
        r = rt;
        obj = objT;
    }
    // The tower quantities of the point reached.
    towr_objective(0, short(n), x.data(), r.data(), &obj);
    return obj;
}

/// Fills outlet slot k with the flows at T and P in the phase (1 vapour).
void fillOutlet(int k, const std::vector<float>& z, double T, double P, short phase)
{
    if (k >= nsout || k >= NumSlots || !sout)
        return;
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    double total = 0.0;
    for (int c = 0; c < comps; ++c) {
        const float v = z[std::size_t(c)] < 1e-20f ? 0.0f : z[std::size_t(c)];
        sout->comp[k][c] = v;
        total += v;
    }
    std::vector<float> a(z);
    float h = 0.0f;
    if (total > 0.0)
        enthalpy(a.data(), T, P, phase, &h);
    sout->flow[k] = float(total);
    sout->temp[k] = float(T);
    sout->pres[k] = float(P);
    sout->vfrac[k] = phase == 1 ? 1.0f : 0.0f;
    sout->enth[k] = h;
}

std::vector<float> scaledRow(std::vector<float> row, double factor)
{
    for (float& v : row)
        v = float(v * factor);
    return row;
}

/// The outlets: top product, bottom product, side draws, side strippers' bottoms, decanted water.
void storeOutlets()
{
    const int M = std::clamp<int>(twr->sec_last[0], 1, std::max<int>(nstage, 1)) - 1;
    if (totc)
        fillOutlet(0, scaledRow(stageFlowsOf(fl, 0), twr->dist_ratio), t[0], p[0], 0);
    else
        fillOutlet(0, stageFlowsOf(fv, 0), t[0], p[0], 1);
    fillOutlet(1, stageFlowsOf(fl, M), t[std::size_t(M)], p[std::size_t(M)], 0);
    int slot = 2;
    for (int k = 0; k < nsidep; ++k) {
        const int s = std::clamp<int>(twr->sd_stage[k], 1, nstage) - 1;
        const bool vapour = twr->sd_phase[k] == 2;
        fillOutlet(slot++, scaledRow(stageFlowsOf(vapour ? fv : fl, s), twr->sd_ratio[k]),
                   t[std::size_t(s)], p[std::size_t(s)], vapour ? 1 : 0);
    }
    for (int k = 0; k < nstrip; ++k) {
        const int b = std::clamp<int>(twr->sec_last[k + 1], 1, nstage) - 1;
        fillOutlet(slot++, stageFlowsOf(fl, b), t[std::size_t(b)], p[std::size_t(b)], 0);
    }
    const int water = posit.p62;
    for (int k = 0; k < ndec; ++k) {
        const int s = std::clamp<int>(twr->dec_stage[k], 1, nstage) - 1;
        std::vector<float> z(200, 0.0f);
        if (water >= 0 && water < MaxComponents)
            z[std::size_t(water)] = twr->dec_water[k];
        fillOutlet(slot++, z, t[std::size_t(s)], p[std::size_t(s)], 0);
    }
}

/// The unit's profile "P" (one record a stage), its figures "M" and, inside a recycle loop,
/// the inverse Jacobian "H": what a rerun reloads.
void writeProfileFiles(short unit)
{
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    if (std::FILE* file = ::KVDIRfopen(unit, "P", "wb")) {
        const short fd = short(fileno(file));
        for (int s = 1; s <= nstage; ++s) {
            const std::vector<float> v = stageFlowsOf(fv, s - 1), l = stageFlowsOf(fl, s - 1);
            puttray(fd, short(comps), short(s), t[std::size_t(s - 1)], p[std::size_t(s - 1)], 1.0,
                    v.data(), l.data());
        }
        tav::closeWrittenFile(file);
    }
    // "M": the counts, the base stripping factor, the top liquid draw, then the side draws, the
    // strippers' liquids, the pumparounds' flows, duties and return temperatures, the side
    // heaters' duties and per decant its water, enthalpy, temperature and pressure (the
    // material balance report takes the decanted water from there).
    if (std::FILE* file = ::KVDIRfopen(unit, "M", "w")) {
        std::fprintf(file, "%3d%3d%3d%3d%3d%c\n", int(nsidep), int(nstrip), int(npump), int(nshc),
                     int(ndec), totc ? 'T' : 'F');
        std::fprintf(file, "1,%13.5e\n%13.5e\n", double(strb), double(xls[0]));
        const auto list = [file](const std::vector<float>& v) {
            if (!v.empty())
                fprcount(file, v.data(), int(v.size()), " %12.4E", 6);
        };
        list({twr->sd_flow, twr->sd_flow + std::max<int>(nsidep, 0)});
        list({twr->strip_liq_flow, twr->strip_liq_flow + std::max<int>(nstrip, 0)});
        std::vector<float> pumps;
        for (const float* q : {twr->pa_flow, twr->pa_duty, twr->pa_ret_temp})
            pumps.insert(pumps.end(), q, q + std::max<int>(npump, 0));
        list(pumps);
        list({twr->shc_duty, twr->shc_duty + std::max<int>(nshc, 0)});
        std::vector<float> decants;
        for (int k = 0; k < ndec; ++k)
            decants.push_back(twr->dec_water[k]);
        for (int k = 0; k < ndec; ++k)
            decants.push_back(twr->dec_wenth[k]);
        for (int k = 0; k < ndec; ++k)
            decants.push_back(t[std::size_t(std::clamp<int>(twr->dec_stage[k], 1, nstage) - 1)]);
        for (int k = 0; k < ndec; ++k)
            decants.push_back(p[std::size_t(std::clamp<int>(twr->dec_stage[k], 1, nstage) - 1)]);
        list(decants);
        tav::closeWrittenFile(file);
    }
    if (recycleIteration() >= 1 && !hbrdn.empty())
        if (std::FILE* file = ::KVDIRfopen(unit, "H", "wb")) {
            std::fwrite(hbrdn.data(), sizeof(float), hbrdn.size(), file);
            tav::closeWrittenFile(file);
        }
}

/// The trace of the equations at the tower quantities as they stand: type, mode, location, the
/// two values, the first component and the residual of each.
void traceEquations()
{
    const int n = std::max<int>(nvars, 0);
    std::vector<float> r(std::size_t(n), 0.0f);
    float obj = 0.0f;
    towr_objective(1, short(n), nullptr, r.data(), &obj);
    DLL_dspmsg("\n  Equation set up are as follows:\n");
    DLL_dspmsg(" Type  Mode  Loc    Spec1    Spec2   I1     Err\n");
    for (int i = 0; i < n; ++i)
        DLL_dspmsg(" %3d  %3d  %3d %10.3e %10.3e %3d  %11.4e\n", int(itypeq[std::size_t(i)]),
                   int(modeq[std::size_t(i)]), int(loceq[std::size_t(i)]),
                   double(xeq[std::size_t(i)]), double(yeq[std::size_t(i)]),
                   int(ieq[std::size_t(i)]), double(r[std::size_t(i)]));
}

} // namespace

short towr_outside_loop(short* iterations)
{
    *iterations = 0;
    if (irelod == 1) {
        fitLocalModels();
        stripping_factors_update(1);
    } else {
        towr_initial_models();
        fitLocalModels();
        stripping_factors_update(1);
    }
    bool keepJacobian = irsb == 1 && hbrdn.size() == std::size_t(nvars) * std::size_t(nvars);
    int steps = 0;
    for (int it = 1; it <= std::max<int>(itemax, 1); ++it) {
        *iterations = short(it);
        const float obj = solveEquations(steps, keepJacobian);
        keepJacobian = true;
        if (obj >= 100000.0f || !std::isfinite(obj))
            return 0;
        iwck = obj < 0.005f ? 1 : iwck;
        const double err = modelError();
        if (itrace > 0) {
            DLL_dspmsg(" Outside iteration %3d  equations %11.4e  K models %11.4e\n", it,
                       double(obj), err);
            traceEquations();
        }
        if (obj <= tolout && err <= std::max(ModelAgreement, 0.01 * epstk))
            return 1;
        fitLocalModels();
        stripping_factors_update(1);
    }
    return 0;
}

namespace {

/// The column's files ("C", "P", "M", "H", "E") are the unit's files of the case directory while
/// the column runs, the fatal exit included; its stage ranges of interaction-parameter sets are
/// read from the job's "$BTRAY" file with the unit number, and the job's set is in force again
/// when the column ends.
struct CaseDirectoryFiles
{
    explicit CaseDirectoryFiles(short unit)
    {
        tav::setPreviousUnitFileOpener(&vq4::KVDIRfopen);
        tbip.reset();
        const std::string name = "$BTRAY" + std::to_string(unit);
        if (std::FILE* f = std::fopen(Get_Job_File(name.c_str()), "rb")) {
            tav::column::TrayBipSets s;
            if (std::fread(&s.ranges, sizeof s.ranges, 1, f) == 1) {
                s.jobSet = ibip_set;
                tbip = s;
            }
            tav::closeWrittenFile(f);
        }
    }
    ~CaseDirectoryFiles()
    {
        tav::column::tray_bip_job_set(tbip);
        tbip.reset();
        tav::setPreviousUnitFileOpener(nullptr);
    }
    CaseDirectoryFiles(const CaseDirectoryFiles&) = delete;
    CaseDirectoryFiles& operator=(const CaseDirectoryFiles&) = delete;
};

} // namespace

void towr_run(short crude)
{
    const short unit = short(uspec[1]);
    const CaseDirectoryFiles files(unit);
    uspec[0] = 0.0f;
    towr_setup(crude);
    if (!twr) {
        towr_free();
        return;
    }
    if (nstage <= 0) {
        // No stages: a crude tower without its record "C" (message 147 given) or a column whose
        // input gives none.
        uspec[0] = float(crude == 1 ? TowerRecordMissing : ListsDoNotMatch);
        if (crude != 1)
            DLL_prnmsg(ListsDoNotMatch, int(unit));
        towr_free();
        return;
    }
    if (nvars != neqns || nvars <= 0) {
        DLL_prnmsg(ListsDoNotMatch, int(unit));
        uspec[0] = float(ListsDoNotMatch);
        towr_free();
        return;
    }
    short iterations = 0;
    const short converged = towr_outside_loop(&iterations);
    if (!converged) {
        DLL_dspmsg("\n Crude Tower/Distillation did NOT converge in %3d iterations\n",
                   int(iterations));
        DLL_prnmsg(ColumnNotConverged);
        uspec[0] = float(ColumnNotConverged);
        towr_free();
        return;
    }
    DLL_dspmsg("\n Crude Tower/Distillation converged in %3d iterations\n", int(iterations));
    // The results and outlets take the job's interaction parameters.
    tav::column::tray_bip_job_set(tbip);
    towr_store_results(crude);
    storeOutlets();
    writeProfileFiles(unit);
    towr_free();
}

} // namespace vq4::towr
