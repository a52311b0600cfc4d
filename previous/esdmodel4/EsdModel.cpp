// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ESD model over the host's component records.
#include "previous/esdmodel4/EsdModel.h"

#include "basekit/NkVector.h"
#include "basekit/Warnings.h"
#include "compdb/PPData.h"

#include <cmath>

namespace {

/// The association balance did not converge: the add-on's warning of code 3.
void esdAddOnUnconverged()
{
    PutWarning("ESDK%-2d :Unconverged in Fsolvez", 3);
}

/// The interaction set of the ESD coefficients in the component records.
constexpr unsigned EsdInteractionSet = 3;

} // namespace

EsdModel::EsdModel(PPData& data)
    : m_data(&data)
    , m_n(data.GetSize())
{
    const std::size_t n = std::size_t(m_n);
    m_system.comps.resize(n);
    m_system.kA.assign(n * n, 0.0);
    m_system.kB.assign(n * n, 0.0);
    m_system.unconverged = esdAddOnUnconverged;
    m_z.assign(n, 0.0);
    for (int i = 0; i < m_n; ++i)
        for (int j = 0; j < m_n; ++j) {
            const unsigned idI = data.GetCompID(i), idJ = data.GetCompID(j);
            if (idI < idJ)
                continue;
            const CompPPData* r = data.GetAt(i);
            const double a = r->GetBIPValue(EsdInteractionSet, idJ, 0);
            const double b = r->GetBIPValue(EsdInteractionSet, idJ, 1);
            m_system.kA[std::size_t(i) * n + std::size_t(j)] = a;
            m_system.kA[std::size_t(j) * n + std::size_t(i)] = a;
            m_system.kB[std::size_t(i) * n + std::size_t(j)] = b;
            m_system.kB[std::size_t(j) * n + std::size_t(i)] = b;
        }
    LoadParameters();
}

void EsdModel::LoadParameters()
{
    for (int i = 0; i < m_n; ++i) {
        tav::EsdComponent& c = m_system.comps[std::size_t(i)];
        c.b = m_data->GetEsdBVolCC_Mol(i);
        c.c = m_data->GetEsdCShape(i);
        c.eok = m_data->GetEsdEokPK(i);
        c.nd = double(m_data->GetEsdNDLin(i));
        c.ka = m_data->GetEsdKaLin(i);
        c.dh = m_data->GetEsddHLinKCal_Mol(i);
    }
}

void EsdModel::Prepare(const NkVector& z)
{
    LoadParameters();
    double sum = 0.0;
    for (int i = 0; i < m_n; ++i)
        sum += z[i];
    for (int i = 0; i < m_n; ++i)
        m_z[std::size_t(i)] = sum != 0.0 ? z[i] / sum : 0.0;
}

void EsdModel::EstimateEsdParameters()
{
    constexpr double k1 = 1.7745;
    for (int i = 0; i < m_n; ++i) {
        if (m_data->GetEsdEokPK(i) != 0.0)
            continue;
        const double Tc = m_data->GetTcK(i), Pc = m_data->GetPcBar(i), w = m_data->GetW(i);
        if (Tc <= 0.0 || Pc <= 0.0)
            continue; // nothing to estimate from
        const double c = 1.0 + 3.53 * w + 0.533 * w * w;
        const double y = 1.0 / std::sqrt(c);
        const double q = 1.0 + 1.90476 * (c - 1.0);
        const double Zc =
            0.333 + 0.0384 * y - 0.062 * y * y + 0.0723 * y * y * y - 0.0577 * y * y * y * y;
        const double m = 4.0 * k1 * c + 18.05 * q - 1.9 * k1;
        const double o = 1.9 * k1 * Zc + 3.0 * m;
        const double t = 4.0 * m * (9.5 * q - k1) * (4.0 * c - 1.9) / Zc + o * o;
        const double wv = Zc * Zc * (std::sqrt(t) - o) / (2.0 * m * (4.0 * c - 1.9));
        const double A = Zc * Zc * Zc / (m * wv * wv);
        m_data->PutEsdCShape(i, c);
        m_data->PutEsdEokPK(i, Tc * std::log(A + 1.0617));
        m_data->PutEsdBVolCC_Mol(i, 83.145 * Tc * wv / Pc);
    }
    LoadParameters();
}

int EsdModel::EvaluatePhase(
    const NkVector& z, double T, double P, bool isLiquid, NkVector& lnPhi, double& Z, double& HR)
{
    Prepare(z);
    const tav::EsdPhase ph = tav::esdPhase(m_system, m_z.data(), T, P, isLiquid);
    for (int i = 0; i < m_n && i < lnPhi.GetSize(); ++i)
        lnPhi[i] = ph.lnPhi[std::size_t(i)];
    Z = ph.Z;
    HR = ph.HR;
    density = ph.rho;
    status = int(ph.status);
    return status;
}

tav::EsdState EsdModel::ResidualState(const NkVector& z, double T, double rho)
{
    Prepare(z);
    return tav::esdState(m_system, m_z.data(), T, rho);
}

void EsdModel::CalculateKValues(
    const NkVector& y, const NkVector& x, double T, double P, NkVector& K)
{
    for (int i = 0; i < m_n; ++i)
        K[i] = 1.0;
    NkVector lnL(m_n, 0.0), lnV(m_n, 0.0);
    double ZL = 0.0, ZV = 0.0, HL = 0.0, HV = 0.0;
    status = 0;
    EvaluatePhase(x, T, P, true, lnL, ZL, HL);
    status = 0;
    EvaluatePhase(y, T, P, false, lnV, ZV, HV);
    if (status != 0 && status != 10)
        return; // K stays 1.0
    for (int i = 0; i < m_n; ++i) {
        const double d = lnL[i] - lnV[i];
        K[i] = d > -77.0 ? std::exp(d) : 0.0;
    }
}
