// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input checks of the divider, component separator, mixer, the flash family, shortcut and
/// extraction columns.
#include "engine/CompData.h"
#include "engine/UnitType.h"
#include "engine/flash/tpflash.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/checks/CheckParams.h"
#include "services/checks/UnitChecks.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

using tav::checks::error;
using tav::checks::ip;
using tav::checks::p;
using tav::checks::parameterError;
using tav::checks::parameterWarning;
using tav::checks::unitId;
using tav::checks::warning;

namespace {

/// A tank holds no amount of any component.
constexpr short TankHoldsNothing = 5831;

/// Sum of parameters first..first+count-1.
double sum(int first, int count)
{
    double s = 0.0;
    for (int i = 0; i < count && first + i <= 250; ++i)
        s += p(first + i);
    return s;
}

/// A fraction out of [-0.0001, 1].
bool badFraction(float v)
{
    return v > 1.0f || v < -0.0001f;
}

} // namespace

bool tav::checks::splitOfNoShare(const float* params, int outlets)
{
    double s = 0.0;
    for (int n = 3; n < 3 + outlets && n <= 250; ++n)
        s += std::max(0.0f, params[n - 1]);
    return !(s > 0.0);
}

void ckdivi()
{
    const short id = ebuff ? ebuff->id : unitId();
    if (nsout == 1)
        warmsg(265, id);
    if (iauto == 1)
        return;
    if (tav::checks::outsideTablesUnnamed(2))
        errmsg(266, id);
    // A negative fraction or flow is taken as 0, as the divider takes it.
    double s = 0.0;
    for (int n = 3; n < 3 + nsout && n <= 250; ++n)
        s += std::max(0.0f, p(n));
    // Outlet flows of 0 (modes 1, 3 and 4) send the rest to the first of them: only split
    // fractions that add up to nothing leave the split undefined.
    if (ip(2) == 0 && tav::checks::splitOfNoShare(&uspec[1], nsout))
        errmsg(268, id);
    if (ip(2) == 0 && std::abs(1.0 - s) > 0.002)
        warmsg(269, id);
}

void ckcsep()
{
    // The outlet pressure, the temperatures or offsets of the modes, the modes' codes and the
    // split fractions are the tables'; the check names a mode outside its codes in the form's
    // words after a form, and the outlets.
    for (const auto& [number, n] : {std::pair<short, int> {273, 3}, {275, 5}, {277, 7}, {278, 8}})
        if (tav::checks::outsideTablesUnnamed(n))
            parameterError(number, n);
    if (nsout < 2)
        error(281);
}

void ckmixe()
{
    if (nsin <= 1)
        warning(285);
    if (p(2) < 0.0f)
        parameterError(284, 2);
}

void cktank()
{
    // The tank's outlet is made of its amounts: a total flow alone is no composition. A batch
    // column of the job fills its receiver tanks with what it collects, so an empty tank there
    // waits for the batch run.
    double held = 0.0;
    for (int i = 0; i < std::clamp<int>(nc, 0, 200); ++i)
        held += std::max(0.0f, p(6 + i));
    if (held > 0.0)
        return;
    short* all = nullptr;
    short n = 0;
    Get_All_Unit_Ids(&all, &n);
    bool batchColumn = false;
    for (short i = 0; i < n && all && !batchColumn; ++i) {
        EBUFFER e {};
        batchColumn = Get_Unit_Rec(&e, all[i]) == 0 && e.type == UnitType::BatchColumn;
    }
    dfree(all);
    if (!batchColumn)
        error(TankHoldsNothing);
}

namespace {

/// The given condition tests of the flash and the vessel: mode m = int(p2), values p3 and p4.
void flashModes(short highest, bool modeTen)
{
    const short m = ip(2);
    const float a = p(3), b = p(4);
    if (m < 0 || m > highest)
        error(248);
    if (m == 1) {
        if (badFraction(a))
            error(249);
        if (b < -0.00001f)
            error(250);
    } else if (m == 2 || (modeTen && m == 10)) {
        if (a < 0.0f)
            warning(251);
        if (b < -0.00001f)
            error(250);
    } else if (m == 3 || m == 7) {
        if (a < 0.0f)
            warning(251);
    } else if (m == 4) {
        if (badFraction(a))
            error(249);
        if (b < 0.0f)
            warning(251);
    } else if (m == 5 || m == 6) {
        if (a < -0.00001f)
            error(250);
    }
}

/// Error: a water dew point asked of a feed that carries no water.
constexpr short FeedWithoutWater = 5802;

/// Whether every inlet of the unit being checked is a feed stream the job gives (no unit's
/// outlet), their flows add up above 0, and none of them carries water. An inlet a unit
/// calculates is judged by the run.
bool feedsCarryNoWater()
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unitId()) != 0)
        return false;
    double flow = 0.0, water = 0.0;
    const std::vector<short> inlets = unitInlets(e);
    for (short id : inlets) {
        SBUFFER s {};
        if (Get_Stream_Rec(&s, id) != 0 || s.id != id || s.from_unit > 0)
            return false;
        flow += std::max(0.0f, s.total_flow);
        water += std::max(0.0f, s.comp_flow[posit.p62]);
    }
    return !inlets.empty() && flow > 0.0 && !(water > 0.0);
}

} // namespace

/// Modes 8 and 9 find the feed's water dew point, mode 10 flashes its electrolytes: a job without
/// water, or a feed of the job's own streams that carries none, or without electrolytes, has
/// neither to find.
void flashNeeds(bool modeTen)
{
    const short m = ip(2);
    const bool waterInJob = posit.p62 >= 0 && posit.p62 < nc;
    if ((m == 8 || m == 9) && !waterInJob)
        error(5792);
    if ((m == 8 || m == 9) && waterInJob && feedsCarryNoWater())
        error(FeedWithoutWater);
    if (modeTen && m == 10 && nspecies <= 0)
        error(5793);
}

void ckflas()
{
    if (nsout >= 4)
        warning(247);
    flashModes(10, true);
    flashNeeds(true);
}

void ckvesl()
{
    flashModes(9, false);
    flashNeeds(false);
    // The domain table holds the fractions or flows of the first three liquid outlets.
    for (int n = 11; n <= nsout + 6 && n <= 250; ++n)
        if (p(n) < 0.0f)
            error(267);
    // The only liquid outlet takes all the liquid, and under a flow basis (1 to 3) the first
    // draw not given takes the rest: no fraction need be given for either.
    const bool onlyLiquidOutlet = nsout == 2;
    const bool remainderTaken = ip(6) >= 1 && ip(6) <= 3;
    if (!onlyLiquidOutlet && !remainderTaken && !(sum(8, nsout - 1) > 0.0))
        error(268);
}

void ckllvf()
{
    const short m = ip(2);
    const float a = p(3), b = p(4);
    if (nsout > 3)
        warning(383);
    if (m > 4)
        error(384);
    if (m == 2) {
        if (b < -0.00001f)
            error(386);
        if (b > 10000.0f)
            tav::checks::limitWarning(387, 10000.0, 4);
    } else if (m <= 1) {
        if (a > 8000.0f)
            tav::checks::limitWarning(388, 8000.0, 2);
        if (a < 0.0f)
            warning(389);
        if (b < -0.00001f)
            error(386);
        if (b > 10000.0f)
            tav::checks::limitWarning(387, 10000.0, 4);
    } else if (m == 3) {
        if (a < -0.00001f)
            error(386);
        if (a > 10000.0f)
            tav::checks::limitWarning(387, 10000.0, 4);
    }
}

namespace {

void pgenAmount(float v)
{
    if (v < 0.0f)
        error(334);
    if (v > 10000.0f)
        tav::checks::limitWarning(335, 10000.0, 4);
}

void pgenTemperature(float v)
{
    if (v > 8000.0f)
        tav::checks::limitWarning(336, 8000.0, 2);
    if (v < 50.0f)
        tav::checks::limitWarning(337, 50.0, 2);
}

} // namespace

void ckpgen()
{
    const short m = ip(2);
    const float a = p(3), b = p(4), c = p(5), d = p(6);
    if (nsout >= 4)
        warning(331);
    switch (m) {
    case 1:
        pgenAmount(c);
        pgenAmount(d);
        break;
    case 2:
        pgenTemperature(a);
        pgenTemperature(b);
        pgenAmount(c);
        pgenAmount(d);
        break;
    case 3:
    case 7:
        pgenTemperature(a);
        pgenTemperature(b);
        break;
    case 4:
        pgenTemperature(c);
        pgenTemperature(d);
        break;
    case 5:
    case 6:
        pgenAmount(a);
        pgenAmount(b);
        break;
    default:
        break;
    }
    if (ip(7) < 1)
        parameterError(338, 7);
}

void ckshor()
{
    const short mode = ip(2);
    // More than one inlet is the data check's table of inlet counts.
    if (nsin < 1)
        error(361);
    if (nsout != 2)
        error(360);
    // Mode 0 is a design, as 2.
    if (tav::checks::outsideTablesUnnamed(2))
        error(350);
    if (ip(3) < 1 || ip(3) > nc)
        parameterError(351, 3);
    if (ip(5) < 1 || ip(5) > nc)
        parameterError(352, 5);
    if (tav::checks::outsideTablesUnnamed(7))
        parameterError(354, 7);
    if (p(6) < 1e-10f || p(6) > 0.5f)
        parameterWarning(355, 6);
    if (mode != 1 && p(4) < 0.5f)
        parameterWarning(353, 4);
    if (mode == 1 && p(10) <= 1.0f)
        parameterError(358, 10);
    if (p(15) < 0.0f)
        parameterError(359, 15);
}

void ckextr()
{
    const short n = ip(2);
    if (nsin < 2)
        error(409);
    if (n < 2)
        error(410);
    int inlets = 0;
    for (int i = 3; i <= 7; ++i) {
        if (p(i) > 0.0f) {
            if (p(i) > p(2))
                warning(414);
            ++inlets;
        } else if (p(i) < -0.1f) {
            error(414);
        }
    }
    if (inlets != nsin)
        error(415);
    int k = 0;
    for (int pos : {10, 12, 14, 16}) {
        const short s = ip(pos);
        if (s < 0 || s > n)
            error(413);
        if (s > 0) {
            const short v = ip(106 + k);
            const float w = p(110 + k);
            // The basis codes are the code table's (a code outside it is refused there); a draw
            // needs one.
            if (v == 0)
                error(2923);
            // A draw of a mole rate starts at it; the others start at the estimate, a fifth of
            // the feed when none is given.
            const bool moleRate = std::abs(v) == 2 || v == 4 || v == 6;
            if (w == 0.0f && !moleRate)
                warning(2924);
            // The first draw's negative estimate is the domain table's.
            if (w < 0.0f && k > 0)
                error(2925);
            ++k;
            if (!(p(pos + 1) > 0.0f))
                error(416);
        }
    }
    if (k + 2 != nsout)
        error(411);
    if (ichem != 1)
        warning(412);
}
