// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input check of the stoichiometric reactor and the reactor mass balance.
#include "services/checks/ReactorChecks.h"

#include "engine/CompData.h"
#include "engine/balances.h"
#include "engine/flash/FlashSettings.h"
#include "engine/jobstate.h"
#include "engine/thermo/JobComponents.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/checks/CheckParams.h"
#include "services/checks/UnitChecks.h"

#include <algorithm>
#include <cmath>

using tav::checks::error;
using tav::checks::ip;
using tav::checks::p;
using tav::checks::parameterError;
using tav::checks::unitId;

namespace {

constexpr short MassImbalance = 1455;
constexpr short ProductKey = 5620;
/// A component id the checks of the reactions with heats of reaction pass over.
constexpr short SkippedComponent = 475;

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

template <class Slots>
double slotMass(const Slots* s, int slots)
{
    double m = 0.0;
    for (int k = 0; k < std::min(slots, NumSlots); ++k)
        for (int i = 0; i < components(); ++i)
            m += double(s->comp[k][i]) * (cmp[i] ? double(cmp[i]->mw) : 0.0);
    return m;
}

} // namespace

short chk_reac_masbal()
{
    if (!sinp || !sout)
        return 0;
    const double in = slotMass(sinp, nsin);
    const double out = slotMass(sout, nsout);
    if (!(in > 0.0))
        return 0;
    if (std::fabs(out - in) / in > 3.0 * double(ftol)) {
        prnmsg(MassImbalance);
        uspec[0] = -float(MassImbalance);
        return 1;
    }
    return 0;
}

void checkMissingHeatsOfFormation(short skip)
{
    for (int i = 0; i < components(); ++i) {
        const CP_RECORD* c = cmp[i];
        if (!c || idcom[i] == skip)
            continue;
        if (c->hf == 0.0f && c->onelement == 0)
            warmsg2(2866, unitId(), ShowCompID(idcom[i]));
    }
}

void ckreac()
{
    // The thermal mode's codes are the domain table's (data/labels/codes.txt), which refuses any
    // other before this check.
    if (ip(5) < 1 || ip(5) > nc)
        parameterError(292, 5);
    else if (p(49 + ip(5)) == 0.0f)
        // The conversion is of the key: a key the reaction neither uses nor makes (an inert, a
        // coefficient left 0) gives the reaction no extent.
        parameterError(294, 5);
    else if (p(49 + ip(5)) > 0.0f)
        // A conversion is the fraction of a reactant's feed that reacts: a product (a
        // coefficient above 0) has no conversion, and its flow rises as the reaction runs.
        parameterError(ProductKey, 5);
    bool any = false;
    for (int n = 50; n <= 250; ++n)
        any = any || p(n) != 0.0f;
    if (!any)
        error(293);
    if (std::fabs(p(7)) < 1e-20f)
        checkMissingHeatsOfFormation(SkippedComponent);
}
