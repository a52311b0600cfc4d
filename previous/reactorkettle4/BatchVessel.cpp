// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's liquid level and the film coefficients on the contents side of the wall:
/// the agitated-vessel form Nu = f Re^a Pr^b (mu/mu_w)^c with the user's constants.
#include "previous/legacycalc/RellProps.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/DyBatRxt.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace vq4 {

namespace {

/// cP into lb/(ft h).
constexpr double BatchViscosityFactor = 2.419092;

} // namespace

// The base volume is subtracted first, so the level is the height of the cylindrical part alone:
// diameter 2, liquid volume 10 and base volume 1 give 9 / 3.1416 = 2.86. A zero diameter sets
// error 46 and returns 0 in place of dividing by zero.
double DyBatRxt::CalcLiquidHeight()
{
    const double d = m_Vessel->m_Diameter;
    if (d == 0.0) {
        m_ErrorCode = 46;
        ReportBatchMessage(46, BatchNoValue, m_Time);
        return 0.0;
    }
    return (m_Vessel->m_LiquidVolume - m_Vessel->m_BaseVol) / (std::numbers::pi * d * d / 4.0);
}

// The bulk properties are taken at the contents' temperature and only the wall viscosity at tw, so
// a change of tw acts through the viscosity ratio alone.
double DyBatRxt::contentsFilmCoefficient(const HTCorrelation& k, double tw, bool keepViscosity)
{
    std::vector<float> x(m_Charge->m_LiqCompMoles);
    const double t = m_Temperature;
    const double p = m_Pressure;
    float rho = 0.0f;
    LDense(x.data(), t, p, &rho);
    const double mu = double(LVisco(x.data(), t, p));
    const double muF = BatchViscosityFactor * mu;
    const double dImp = m_Vessel->m_ImpellerDia;
    // The factor 60 brings a per-minute speed to the hour of muF, which keeps the group
    // dimensionless.
    const double re = dImp * dImp * m_Vessel->m_ImpellerSpeed * double(rho) * 60.0 / muF;
    const double cond = double(Lthc(x.data(), t, p));
    const double cp = double(Cp(x.data(), t, p, 0));
    NkVector amounts(int(x.size()), 0.0);
    for (std::size_t i = 0; i < x.size(); ++i)
        amounts[int(i)] = double(x[i]);
    const double mw = CalcMeanMolarMass(amounts, m_Charge->m_LiqMoles);
    // Dividing by the mean molar mass turns the molar heat capacity into one per unit mass, to
    // match muF and cond.
    const double pr = cp / mw * muF / cond;
    const double muW = double(LVisco(x.data(), tw, p));
    const double muWF = BatchViscosityFactor * muW;
    // The jacket call keeps the viscosities in the members; the coil call leaves them untouched.
    if (keepViscosity) {
        m_BulkViscosity = mu;
        m_WallViscosity = muW;
    }
    return k.m_CoeffF * std::pow(re, k.m_CoeffA) * std::pow(pr, k.m_CoeffB) *
           std::pow(muF / muWF, k.m_CoeffC) * cond / m_Vessel->m_Diameter;
}

double DyBatRxt::CalcReactorHiJacket(double tw)
{
    return contentsFilmCoefficient(*m_JacketCoeffs, tw, true);
}

double DyBatRxt::CalcReactorHiCoil(double tw)
{
    return contentsFilmCoefficient(*m_CoilCoeffs, tw, false);
}

} // namespace vq4
