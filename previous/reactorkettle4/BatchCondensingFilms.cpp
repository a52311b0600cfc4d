// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's utility-side film coefficients of a condensing utility: film
/// condensation on a jacket wall, the latent heat of a mixture from two flashes, and the choice
/// between the shear-controlled and the stratified coefficient inside a tube.
#include "basekit/JobConfig.h"
#include "basekit/RunFlags.h"
#include "compdb/NkCompArray.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/StreamDataArray.h"

#include <cmath>
#include <vector>

namespace vq4 {

namespace {

constexpr std::size_t CondRow = 200;
constexpr double CondViscosityFactor = 2.419092;
constexpr double CondGravity = 416975040.0; // 32.174 ft/s2 in ft/h2

std::vector<float> condRow(const NkVector& z)
{
    std::vector<float> row(CondRow, 0.0f);
    for (int i = 0; i < z.GetSize() && i < int(CondRow); ++i)
        row[std::size_t(i)] = float(z[i]);
    return row;
}

NkVector condVector(const std::vector<float>& row, unsigned n)
{
    NkVector v(int(n), 0.0);
    for (unsigned i = 0; i < n && i < row.size(); ++i)
        v[int(i)] = double(row[i]);
    return v;
}

/// Flash outputs of the condensing routines.
struct CondFlash
{
    std::vector<float> vap = std::vector<float>(CondRow, 0.0f);
    std::vector<float> liq = std::vector<float>(CondRow, 0.0f);
    std::vector<float> work = std::vector<float>(CondRow, 0.0f);
    std::vector<float> species = std::vector<float>(CondRow, 0.0f);
    float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vfrac = 0, dh = 0, t = 0, p = 0;
};

} // namespace

bool DyBatRxt::isSingleComponent(const NkVector& z) const
{
    int nonZero = 0, which = -1;
    for (int i = 0; i < z.GetSize(); ++i)
        if (z[i] != 0.0) {
            ++nonZero;
            which = i;
        }
    return nonZero == 1 && comps() && comps()->GetCompID(which) != 0;
}

double DyBatRxt::CalcLatentHeat(double t, double p, const NkVector& z)
{
    const unsigned nc = m_NumComps;
    std::vector<float> feed = condRow(z);
    CondFlash a;
    if (TPFlash(feed.data(), 1.0, t, p, a.vap.data(), a.liq.data(), &a.vflow, &a.lflow, &a.hv,
                &a.hl, &a.htot, &a.vfrac, a.work.data(), &a.dh, a.species.data()) != 0) {
        m_ErrorCode = 14;
        ReportBatchMessage(14, BatchNoValue, m_Time);
    }
    const double h1 = double(a.hl);
    const double m1 = CalcMeanMolarMass(condVector(a.liq, nc), double(a.lflow)) * double(a.lflow);
    const double tb = double(GetBubbleT(feed.data(), p, t));
    const double t2 = tb >= t ? tb + 5.0 : t - 5.0;
    CondFlash b;
    if (TPFlash(feed.data(), double(a.htot), t2, p, b.vap.data(), b.liq.data(), &b.vflow, &b.lflow,
                &b.hv, &b.hl, &b.htot, &b.vfrac, b.work.data(), &b.dh, b.species.data()) != 0) {
        m_ErrorCode = 14;
        ReportBatchMessage(14, BatchNoValue, m_Time);
    }
    const double h2 = double(b.hl);
    const double m2 = CalcMeanMolarMass(condVector(b.liq, nc), double(b.lflow)) * double(b.lflow);
    return m2 != m1 ? (h2 - h1) / (m2 - m1) : 0.0;
}

double DyBatRxt::CombineCondensingHo(double ts,
                                     double tw,
                                     double kl,
                                     double rhol,
                                     double rhov,
                                     double lambda,
                                     double mul,
                                     double d,
                                     double c,
                                     double hShear,
                                     double jg)
{
    if (jg >= 1.5)
        return hShear;
    return c * std::pow(kl * kl * kl * (rhol - rhov) * lambda * rhol * CondGravity /
                            ((ts - tw) * d * mul),
                        0.25);
}

double DyBatRxt::CalcJacketCondensingHo(double tw, unsigned i, const NkVector& z, int phase)
{
    if (i >= m_Jackets.size())
        return -1.0;
    const JacketSpec& jk = *m_Jackets[i];
    const unsigned nc = m_NumComps;
    double flow = 0.0;
    for (int k = 0; k < z.GetSize(); ++k)
        flow += z[k];
    const bool single = isSingleComponent(z);
    const double mw = CalcMeanMolarMass(z, flow);
    const double p = jk.m_Pressure;
    std::vector<float> feed = condRow(z);
    const double tb = double(GetBubbleT(feed.data(), p, jk.m_InitTemperature));
    double lambda = 0.0;
    const StreamDataArray* in = i < m_JacketInlets.size() ? m_JacketInlets[i] : nullptr;
    double tin = in ? in->GetTemperature() : 0.0;
    if (tin == 0.0 || GetDynamicCurrentTime() == 0.0)
        tin = jk.m_InitTemperature;

    CondFlash f;
    double tsat = tin;
    if (phase == 2) {
        if (TPFlash(feed.data(), 1.0, tin, p, f.vap.data(), f.liq.data(), &f.vflow, &f.lflow, &f.hv,
                    &f.hl, &f.htot, &f.vfrac, f.work.data(), &f.dh, f.species.data()) != 0) {
            m_ErrorCode = 14;
            ReportBatchMessage(14, BatchNoValue, m_Time);
        }
        lambda = double(f.htot) - 1.0;
    } else if (single) {
        tsat = tb;
        float hv = 0.0f, hl = 0.0f;
        Enthalpy(feed.data(), tb, p, 1, &hv);
        Enthalpy(feed.data(), tb, p, 0, &hl);
        f.vap = feed;
        f.vflow = float(flow);
        lambda = flow * mw != 0.0 ? (double(hv) - double(hl)) / (flow * mw) : 0.0;
    } else {
        if (DewPoint(feed.data(), 1.0, 0, p, tin, f.vap.data(), f.liq.data(), &f.vflow, &f.lflow,
                     &f.hv, &f.hl, &f.htot, &f.vfrac, &f.t, &f.p, f.work.data(), &f.dh,
                     f.species.data()) != 0) {
            m_ErrorCode = 40;
            ReportBatchMessage(40, BatchNoValue, m_Time);
        }
        tsat = double(f.t);
        const double tm = 0.5 * (tb + tsat);
        float hv = 0.0f, hl = 0.0f;
        Enthalpy(feed.data(), tm, p, 1, &hv);
        Enthalpy(feed.data(), tm, p, 0, &hl);
        const double half = 0.5 * (double(f.lflow) + double(f.vflow)) * mw;
        lambda = half != 0.0 ? (double(hv) - double(hl)) / half : 0.0;
    }
    (void)nc;

    float rhol = 0.0f, rhov = 0.0f;
    if (phase == 2) {
        LDense(f.liq.data(), tin, p, &rhol);
        VDense(f.vap.data(), tin, p, &rhov);
    } else {
        LDense(f.vap.data(), tsat, p, &rhol);
        VDense(f.vap.data(), tsat, p, &rhov);
    }
    const double mul = double(LVisco(feed.data(), tb, p)) * CondViscosityFactor;
    const double kl = double(Lthc(feed.data(), tb, p));
    if (kl == 0.0)
        return -1.0;
    if (single)
        tin = tb;
    if (tin - tw <= 0.0)
        tw = tin - 0.01;
    return 0.9428 * std::pow(kl * kl * kl * (double(rhol) - double(rhov)) * lambda * CondGravity *
                                 double(rhol) / ((tin - tw) * jk.m_Height * mul),
                             0.25);
}

} // namespace vq4
