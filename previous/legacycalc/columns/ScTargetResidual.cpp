// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The condenser target residual of the previous engine's simultaneous-correction column, formed
/// in single precision as the engine forms it.
#include "previous/legacycalc/columns/ScTargetResidual.h"

#include "engine/CompData.h"
#include "engine/props/MixtureMass.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ThermoGlobals.h"
#include "previous/legacycalc/StreamProps4.h"
#include "previous/legacycalc/columns/ScState.h"

namespace vq4::scd {

namespace {

// A component without a record weighs 0, so it adds nothing to the mass sums.
float scdsMolWeight(int n)
{
    return cmp[n] ? cmp[n]->mw : 0.0f;
}

} // namespace

float scds_spec_residual(float* a, float* b, double Q)
{
    const int n = nc;
    // The component numbers count from 1, so an unset 0 becomes -1 and fails the range tests
    // below.
    const int i = icspe - 1, k = jcspe - 1;
    float Sa = zero, Sb = zero, mass = zero;
    for (int q = 0; q < n; ++q) {
        Sa += a[q];
        Sb += b[q];
        mass += scdsMolWeight(q) * b[q];
    }
    // An out-of-range component counts as zero flow, which makes the residual of modes 5 and 7
    // simply -xcspe.
    const auto bi = [&] { return i >= 0 && i < n ? b[i] : zero; };
    switch (modec) {
    case 1:
        return Sa - xcspe * Sb;
    case 3:
        // The difference is taken in double and rounded to float once.
        return float(Q - xcspe);
    case 4:
    case 8:
        return Sb - xcspe;
    case 5:
    case 7:
        return bi() - xcspe;
    case 6:
        // Ratio targets are scaled by 30, unlike the flow targets. A component flow of 40 in a
        // total of 100 against a target of 0.5 gives (0.4 - 0.5) * 30 = -3.
        return (bi() / Sb - xcspe) * 30.0f;
    case 9:
        return (bi() / (k >= 0 && k < n ? b[k] : zero) - xcspe) * 30.0f;
    case 10:
        return mass - xcspe;
    case 11:
        return (i >= 0 && i < n ? scdsMolWeight(i) * b[i] : zero) - xcspe;
    case 12:
        return ((i >= 0 && i < n ? scdsMolWeight(i) * b[i] : zero) / mass - xcspe) * 30.0f;
    case 13:
        return float(std_liq_vol(b) * StdLiqFactor) - xcspe;
    case 14:
        return Sa - xcspe;
    case 15:
        return fmass(a) - xcspe;
    default:
        return zero;
    }
}

} // namespace vq4::scd
