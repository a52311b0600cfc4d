// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Petroleum fraction correlations and the Clarke density of the previous engine. The curve
/// conversions and the molecular weights are the current engine's routines; this engine adds the
/// range messages of the molecular weights and its own form of the electrolyte density.
#include "previous/legacycalc/PetroleumFractions.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/props/CriticalCorrelations.h"
#include "engine/props/ElectrolyteProps.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/legacycalc/RunControl.h"
#include "services/assay/CurveConversions.h"
#include "services/thermo/PetroleumCurves.h"

#include <cmath>
#include <string>
#include <vector>

namespace vq4 {

namespace {

/// A numbered message of the engine's message file filled with one value.
void fractionMessage(short n, double value)
{
    Disp_Error_String(tav::formatMessageText(engineMessage(n).c_str(), value).c_str());
}

float clarkeCharge(short s)
{
    return s >= 0 && s < MaxComps && ion_prop[s] ? ion_prop[s]->charge : 0.0f;
}

void segmentDifferenceAsFloat(double dT, short type, float* out)
{
    *out = float(segment_difference(dT, type));
}

} // namespace

void curve_segment(double x, short type, float* out)
{
    d86_segment_to_tbp(x, type, out);
}

void fraction_mw(short method, double tb, double api, float* mw)
{
    if (method < 1 || method > 4)
        return;
    float value = *mw;
    mwcorr(method, tb, api, &value);
    if (method == 2 && (value < 70.0f || value > 700.0f))
        fractionMessage(1884, value);
    if (method == 3) {
        // The low-weight correlation's own value decides: below 115 it is reported and the
        // two-parameter weight stands in (mwcorr returns that one then).
        const double S = 141.5 / (api + 131.5), T = tb + 459.69;
        const double B = 204.38 * std::exp(0.00218 * T) * std::exp(-3.07 * S) * std::pow(T, 0.118) *
                         std::pow(S, 1.88);
        if (B < 115.0)
            fractionMessage(1885, B);
    }
    *mw = value;
}

double segment_difference(double dT, short type)
{
    float out = float(dT);
    d1160_segment_to_tbp(dT, type, &out);
    return out;
}

void convert_curve_by_segments(const float* from, float* to)
{
    tav::convertBySegments(from, to, &segmentDifferenceAsFloat);
}

float Clarke_Density(float* flows, double T, double P)
{
    const short n = nc;
    std::vector<double> species(std::size_t(nspecies > 0 ? nspecies : 1), 0.0);
    get_tbip(T);
    if (nspecies <= 0 || Get_species(flows, T, species.data()) != 0) {
        float rho = 0.0f;
        ldensex(flows, T, P, &rho);
        return rho;
    }
    // The molecular composition: a component mapped to a species takes that species' amount.
    std::vector<float> molecular(std::size_t(n > 0 ? n : 1), 0.0f);
    double mass = 0.0, molecularMass = 0.0;
    for (short q = 0; q < n; ++q) {
        const short s = comp_map[q];
        molecular[std::size_t(q)] =
            s >= 0 && s < nspecies ? float(species[std::size_t(s)]) : flows[q];
        const double mw = cmp[q] ? cmp[q]->mw : 0.0;
        mass += mw * flows[q];
        molecularMass += mw * molecular[std::size_t(q)];
    }
    double Vm = 0.0;
    if (molecularMass > 0.0) {
        float rho = 0.0f;
        ldensex(molecular.data(), T, P, &rho);
        Vm = rho > 0.0f ? molecularMass / rho : 0.0;
    }
    double total = 0.0, charged = 0.0;
    for (short s = 0; s < nspecies; ++s) {
        total += species[std::size_t(s)];
        if (clarkeCharge(s) != 0.0f)
            charged += species[std::size_t(s)];
    }
    const double X = total > 0.0 ? charged / total : 0.0;
    const double r = std::sqrt(X);
    double Vi = 0.0;
    for (short s = 0; s < nspecies; ++s)
        if (clarkeCharge(s) != 0.0f)
            Vi += species[std::size_t(s)] * (V_ca[s] + A_ca[s] * r / (1.0 + r));
    const double volume = Vm + Vi;
    return volume > 0.0 ? float(mass / volume) : 0.0f;
}

} // namespace vq4
