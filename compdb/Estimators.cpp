// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Vapour-pressure, specific-gravity and heat-of-vaporization estimates. The Riedel and Watson
/// forms follow Reid, Prausnitz and Poling, "The Properties of Gases and Liquids", 4th ed.,
/// eqs. 7-10.3 and 7-12.1.
#include "compdb/Estimators.h"

#include "basekit/NkBOOLVector.h"
#include "basekit/NkDippr.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkVector.h"
#include "basekit/Nkv.h"
#include "compdb/CompPPData.h"
#include "compdb/Correlations.h"
#include "compdb/Messages.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPData.h"
#include "compdb/PPDataBase.h"

#include <cmath>
#include <memory>

namespace {

const double AntoineEps = std::sqrt(1.0 / 8388608.0);
constexpr double T60R = 519.67;
constexpr double T60K = 288.7056;
constexpr double Patm = 14.69594;
constexpr double VcToCm3 = 0.01601846337396014;

const double PolyP[4][5] = {{1.6368, -0.04615, 0.0021138, -7.845e-06, -6.923e-07},
                            {-1.9693, 0.21874, -0.0080082, -8.2328e-05, 5.2604e-06},
                            {2.4638, -0.36461, 0.0128763, 0.000148059, -8.6895e-06},
                            {-1.5841, 0.25136, -0.0113805, 9.5672e-05, 2.1812e-06}};

double sgShape(double tr, double pr)
{
    const double x = tr < 1.0 ? tr : 1.0;
    double f = 0.0;
    double xp = 1.0;
    for (int k = 0; k < 4; ++k) {
        const double* c = PolyP[k];
        const double p = c[0] + pr * (c[1] + pr * (c[2] + pr * (c[3] + pr * c[4])));
        f += p * xp;
        xp *= x;
    }
    return f;
}

} // namespace

double CalcAVP(const double& T, double A, double B, double C)
{
    const double tp = T + C;
    if (std::fabs(tp) < AntoineEps)
        return 0.0;
    return std::exp(A - B / tp);
}

double CalcAVP(const Nkv* item, const double& T, const double&)
{
    float c[3] = {0, 0, 0};
    if (item)
        item->GetFloatData(c, 3);
    return CalcAVP(T, c[0], c[1], c[2]);
}

void CalcAVP(const double& T,
             const NkVector& params,
             const NkBOOLVector& flags,
             double& value,
             NkVector& derivatives)
{
    const int n = params.GetSize();
    if (n < 1 || n > 3)
        return;
    double B = 0.0;
    double C = 0.0;
    if (n == 3) {
        C = params[2];
        if (std::fabs(T + C) < AntoineEps)
            C = -(AntoineEps + T);
        B = params[1];
        derivatives[2] = flags[2] ? B / ((T + C) * (T + C)) : 0.0;
    }
    if (n >= 2) {
        B = params[1];
        derivatives[1] = -1.0 / (T + C);
    }
    derivatives[0] = 1.0;
    value = params[0] - B / (T + C);
}

void DataPrepAVP(NkVector& params, NkIntVector& states, NkVector& x, NkVector& y)
{
    for (int i = 0; i < params.GetSize(); ++i) {
        if (states[i] != 1)
            continue;
        states[i] = 2;
        params[i] = i == 0 ? 16.0 : i == 1 ? 3144.0 : -60.0;
    }
    double last = 0.0;
    for (int i = 0; i < x.GetSize(); ++i) {
        if (!(x[i] > last)) {
            tav::compdb::messageBox(
                "WARNING: Regression data is not\r\nsorted in increasing X order");
            break;
        }
        last = x[i];
    }
    for (int i = 0; i < y.GetSize(); ++i)
        y[i] = std::log(y[i]);
}

double CalcSG(const Nkv* liquidDensity, const double& mw, const double& tcR)
{
    const double rho = CalcDippr(liquidDensity, T60K, tcR * 5.0 / 9.0);
    if (std::isnan(rho))
        return 0.0;
    return rho * mw / 999.014;
}

double CalcSG(const double& lmv, const double& mw)
{
    return mw / (62.368 * lmv);
}

double CalcSG(const double& lvc, const double& mw, const double& tcR)
{
    return mw / (0.98907 * lvc * (3.0 * T60R / tcR + 5.7));
}

double CalcLiqVolConstant(const double& tcR, const double& mw, const double& sg)
{
    return mw / ((1610.01 / tcR + 5.7) * sg * 0.98907);
}

double
CalcSG(const double& tb, const double& mw, const double& tc, const double& pc, const double& vc)
{
    const double pr = Patm / pc;
    const double a = sgShape(tb / tc, pr);
    const double b = sgShape(T60R / tc, pr);
    const double vb = 0.285 * std::pow(vc / VcToCm3, 1.048);
    return mw / (vb * a / b);
}

double CalcSG(const NkCOMPDBArray& r, unsigned id)
{
    double sg = 0.0;
    float v = 0.0f;
    if (r.UnloadFloatData(v, DidSG)) {
        sg = v;
    } else if (r.UnloadFloatData(v, DidMW)) {
        const double mw = v;
        float tc = 0.0f, lmv = 0.0f, lvc = 0.0f, tb = 0.0f, pc = 0.0f, vc = 0.0f;
        const bool hasTc = r.UnloadFloatData(tc, DidTc);
        const auto* dld = dynamic_cast<const Nkv*>(r.GetData(DidDLD, 1));
        if (dld)
            sg = CalcSG(dld, mw, static_cast<double>(tc));
        if (sg == 0.0 && r.UnloadFloatData(lmv, DidLMV))
            sg = CalcSG(static_cast<double>(lmv), mw);
        else if (sg == 0.0 && hasTc && r.UnloadFloatData(lvc, DidLVC))
            sg = CalcSG(static_cast<double>(lvc), mw, static_cast<double>(tc));
        else if (sg == 0.0 && hasTc && r.UnloadFloatData(tb, DidTb) &&
                 r.UnloadFloatData(pc, DidPc) && r.UnloadFloatData(vc, DidVc))
            sg = CalcSG(static_cast<double>(tb), mw, static_cast<double>(tc),
                        static_cast<double>(pc), static_cast<double>(vc));
    }
    if (sg == 0.0 && id != 0)
        tav::compdb::putWarning(
            55023,
            tav::compdb::format("Unable to calculate specific gravity for component %u", id));
    return sg;
}

double CalcSG(const CompPPData& r, unsigned id)
{
    double sg = 0.0;
    if (!r.SGMissing()) {
        sg = r.m_SG;
    } else if (!r.MWMissing()) {
        if (r.m_DLD)
            sg = CalcSG(r.m_DLD, r.m_MW, r.TcMissing() ? 0.0 : r.m_TcR);
        if (sg == 0.0 && !r.LMVMissing())
            sg = CalcSG(r.m_LMV, r.m_MW);
        else if (sg == 0.0 && !r.TcMissing() && !r.LVCMissing())
            sg = CalcSG(r.m_LVC, r.m_MW, r.m_TcR);
        else if (sg == 0.0 && !r.TbMissing() && !r.TcMissing() && !r.PcMissing() && !r.VcMissing())
            sg = CalcSG(r.m_TbR, r.m_MW, r.m_TcR, r.m_PcPsia, r.m_Vc);
    }
    if (!(sg > 0.0)) {
        tav::compdb::putWarning(
            55023,
            tav::compdb::format("Unable to calculate specific gravity for component %u", id));
        return 1.0;
    }
    return sg;
}

double CalcSG(unsigned id)
{
    if (const CompPPData* r = GetPPDataAddress().GetCompPPData(id))
        return CalcSG(*r, id);
    PPDataBase* db = GetCOMPDB();
    if (db == nullptr)
        return 0.0;
    std::unique_ptr<NkCOMPDBArray> r(db->LoadPPData(id));
    return r ? CalcSG(*r, id) : 0.0;
}

double CalcSHV(const double& tc, const double& T, const Nkv* correlation)
{
    if (!(T < tc))
        return 0.0;
    return CalcDippr(correlation, T * 5.0 / 9.0, tc * 5.0 / 9.0) / 2326.0;
}

double CalcSHV(const double& tc, const double& T, const double& pc)
{
    if (!(tc > 0.0))
        return 0.0;
    const double tr = T / tc;
    const double d = 0.93 - tr;
    if (!(d > 0.0))
        return 0.0;
    const double dh = 1.093 * 8.31451 * (tc * 5.0 / 9.0) * tr * (std::log(pc / Patm) - 1.0) / d;
    return dh / 2.326;
}

double CalcSHV(const double& hl, const double& tc, const double& tb, const double& T)
{
    if (!(tb > 0.0 && tb < tc && T > 0.0 && T < tc))
        return 0.0;
    return hl * std::pow((1.0 - T / tc) / (1.0 - tb / tc), 0.38);
}

double CalcSHV(const NkCOMPDBArray& r, unsigned id, const double& T)
{
    using tav::compdb::format;
    using tav::compdb::putWarning;
    float hl = 0.0f, tc = 0.0f, tb = 0.0f, pc = 0.0f;
    const bool hasHL = r.UnloadFloatData(hl, DidHL);
    if (T == 0.0 && hasHL)
        return hl;
    if (!r.UnloadFloatData(tc, DidTc)) {
        putWarning(55011, format("Component %-4u has no Tc", id));
        return 0.0;
    }
    const bool hasTb = r.UnloadFloatData(tb, DidTb);
    double tt = T;
    if (T == 0.0) {
        if (!hasTb) {
            putWarning(55014, format("Component %-4u has no Normal Boiling Point", id));
            return 0.0;
        }
        tt = tb;
    }
    if (const auto* dhv = dynamic_cast<const Nkv*>(r.GetData(DidDHV, 1)))
        return CalcSHV(static_cast<double>(tc), tt, dhv);
    if (T != 0.0) {
        if (!hasHL)
            return 0.0;
        if (!hasTb) {
            putWarning(55014, format("Component %-4u has no Normal Boiling Point", id));
            return 0.0;
        }
        return CalcSHV(static_cast<double>(hl), static_cast<double>(tc), static_cast<double>(tb),
                       T);
    }
    if (!r.UnloadFloatData(pc, DidPc)) {
        putWarning(55012, format("Component %-4u has no Pc", id));
        return 0.0;
    }
    return CalcSHV(static_cast<double>(tc), tt, static_cast<double>(pc));
}

double CalcSHV(const CompPPData& r, const double& T)
{
    if (T == 0.0 && !r.HLMissing())
        return r.m_HLBtu;
    if (r.TcMissing())
        return 0.0;
    double tt = T;
    if (T == 0.0) {
        if (r.TbMissing())
            return 0.0;
        tt = r.m_TbR;
    }
    if (r.m_DHV)
        return CalcSHV(r.m_TcR, tt, r.m_DHV);
    if (T != 0.0) {
        if (r.HLMissing() || r.TbMissing())
            return 0.0;
        return CalcSHV(r.m_HLBtu, r.m_TcR, r.m_TbR, T);
    }
    if (r.PcMissing())
        return 0.0;
    return CalcSHV(r.m_TcR, tt, r.m_PcPsia);
}

double CalcSHV(unsigned id, const double& T)
{
    if (const CompPPData* r = GetPPDataAddress().GetCompPPData(id))
        return CalcSHV(*r, T);
    PPDataBase* db = GetCOMPDB();
    if (db == nullptr)
        return 0.0;
    std::unique_ptr<NkCOMPDBArray> r(db->LoadPPData(id));
    return r ? CalcSHV(*r, id, T) : 0.0;
}
