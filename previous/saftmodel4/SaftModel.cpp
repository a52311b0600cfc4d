// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SAFT model over the host's component records.
#include "previous/saftmodel4/SaftModel.h"

#include "basekit/NkVector.h"
#include "compdb/PPData.h"
#include "platform/Host.h"

#include <cmath>

namespace {

/// The interaction set of the SAFT coefficients in the component records.
constexpr unsigned SaftInteractionSet = 18;

} // namespace

// Reads the pair coefficients once, while LoadParameters runs again at each phase evaluation. A
// change to the pure-component values therefore reaches an existing model, and values written
// through PairA and PairB stay in force. The data object must outlive the model, which keeps only
// its address.
SaftModel::SaftModel(PPData& data)
    : m_data(&data)
    , m_n(data.GetSize())
{
    const std::size_t n = std::size_t(m_n);
    m_system.comps.resize(n);
    m_system.kA.assign(n * n, 0.0);
    m_system.kB.assign(n * n, 0.0);
    m_system.freezeMessage = "Error: Hbonding species freezes at this temperature.  Check T units.";
    m_z.assign(n, 0.0);
    m_lnPhi.assign(n, 0.0);
    for (int i = 0; i < m_n; ++i)
        for (int j = 0; j < m_n; ++j) {
            const unsigned idI = data.GetCompID(i), idJ = data.GetCompID(j);
            // A pair is looked up in the record of the component with the higher ID and then
            // mirrored, so the tables are symmetric whatever the list order. With IDs 5 and 9 at
            // positions 0 and 1, the pair is read at i = 1, j = 0 and fills elements 2 and 1.
            if (idI < idJ)
                continue;
            const CompPPData* r = data.GetAt(i);
            const double a = r->GetBIPValue(SaftInteractionSet, idJ, 0);
            const double b = r->GetBIPValue(SaftInteractionSet, idJ, 1);
            m_system.kA[std::size_t(i) * n + std::size_t(j)] = a;
            m_system.kA[std::size_t(j) * n + std::size_t(i)] = a;
            m_system.kB[std::size_t(i) * n + std::size_t(j)] = b;
            m_system.kB[std::size_t(j) * n + std::size_t(i)] = b;
        }
    LoadParameters();
}

void SaftModel::LoadParameters()
{
    for (int i = 0; i < m_n; ++i) {
        SaftComponent& c = m_system.comps[std::size_t(i)];
        const CompPPData* r = m_data->GetAt(i);
        c.v00 = m_data->GetSaftBVolCC_Mol(i);
        c.m = m_data->GetSaftCShape(i);
        c.u0 = m_data->GetSaftEokPK(i);
        c.nd = double(m_data->GetSaftNDLin(i));
        c.kappa = m_data->GetSaftKaLin(i);
        c.eps = m_data->GetSaftdHLinKCal_Mol(i);
        c.e = r->IsWater() || r->IsMethane() ? 1.0 : 10.0;
    }
}

// With two of three components lacking a segment number, four boxes appear: one for each of the
// two, then the advice. On success status keeps its earlier value.
int SaftModel::CheckParameters()
{
    bool any = false;
    for (int i = 0; i < m_n; ++i) {
        if (m_data->GetSaftCShape(i) != 0.0)
            continue;
        tav::host().messageBox("Error: Saft parameters not available for a component.", "SAFT",
                               tav::MbOk | tav::MbIconError);
        any = true;
    }
    if (!any)
        return 0;
    tav::host().messageBox("You need to regress saft parms from databank menu", "SAFT",
                           tav::MbOk | tav::MbIconError);
    tav::host().messageBox("Under databank, view/edit properties, regress saft parms.", "SAFT",
                           tav::MbOk | tav::MbIconError);
    status = 86;
    return status;
}

int SaftModel::EvaluatePhase(
    const NkVector& z, double T, double P, bool isLiquid, NkVector& lnPhi, double& Z, double& HR)
{
    LoadParameters();
    double sum = 0.0;
    for (int i = 0; i < m_n; ++i)
        sum += z[i];
    // A zero sum gives all-zero fractions instead of a division by zero.
    for (int i = 0; i < m_n; ++i)
        m_z[std::size_t(i)] = sum != 0.0 ? z[i] / sum : 0.0;
    SAFT_K kernel(m_n);
    kernel.system = &m_system;
    double z0 = 0.0;
    const unsigned st = kernel.FugiSaft(m_z.data(), T, P, m_lnPhi.data(), &z0, isLiquid ? 1u : 0u);
    kernel.status = 0; // a frozen phase is this model's to report, not a stop of the run
    status = int(st);
    // lnPhi, Z, HR and density keep their earlier values on this path, so a caller has to look at
    // the status before using them.
    if (st == 21)
        return status;
    for (int i = 0; i < m_n && i < lnPhi.GetSize(); ++i)
        lnPhi[i] = m_lnPhi[std::size_t(i)];
    Z = z0;
    HR = kernel.hr;
    density = kernel.density;
    return status;
}

void SaftModel::CalculateKValues(
    const NkVector& y, const NkVector& x, double T, double P, NkVector& K)
{
    for (int i = 0; i < m_n; ++i)
        K[i] = 1.0;
    NkVector lnL(m_n, 0.0), lnV(m_n, 0.0);
    double ZL = 0.0, ZV = 0.0, HL = 0.0, HV = 0.0;
    status = 0;
    // The call comes first in the condition, so the test against 10 sees the status this phase has
    // just set. A code other than 0 and 10 leaves K at 1 and skips the vapour.
    if (EvaluatePhase(x, T, P, true, lnL, ZL, HL) != 0 && status != 10)
        return;
    status = 0;
    if (EvaluatePhase(y, T, P, false, lnV, ZV, HV) != 0 && status != 10)
        return;
    // Equal logarithms give K = 1; lnL = 0.7 with lnV = 0 gives about 2.01.
    for (int i = 0; i < m_n; ++i)
        K[i] = std::exp(lnL[i] - lnV[i]);
}
