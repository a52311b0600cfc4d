// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input checks of the solids-handling units: filters, centrifuges, washer, cyclones,
/// hydrocyclones, scrubber, precipitator, screen, baghouse, dryer, crystallizer, classifier and
/// crusher.
#include "engine/psdrecs.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/checks/CheckParams.h"
#include "services/checks/UnitChecks.h"

using tav::checks::error;
using tav::checks::ip;
using tav::checks::p;
using tav::checks::warning;

namespace {

/// A value below 0 or above 1.
bool outsideFraction(float v)
{
    return v < 0.0f || v > 1.0f;
}

short mode()
{
    return ip(2);
}

/// The units that separate or size one feed: each takes one inlet (a further one would carry
/// material the calculation never sees) and refuses more with its message, the count of inlets
/// after the unit id.
void oneInlet(short n)
{
    if (nsin > 1)
        errmsg2(n, tav::checks::unitId(), nsin);
}

} // namespace

void ckfltr()
{
    const short m = mode(), k = ip(3);
    oneInlet(578);
    if (nsout != 2)
        error(587);
    if (m < 0 || m > 2)
        error(431);
    if (k < 0 || k > 2)
        error(432);
    if (m < 2 && k > 0 && p(4) < 0.0f)
        error(433);
    if (p(5) < 0.0f)
        error(434);
    if (p(6) < 0.0f)
        error(435);
    if (p(7) < 0.0f)
        error(436);
    if (outsideFraction(p(8)))
        error(437);
    if (outsideFraction(p(12)))
        error(438);
    if (nsolid < 1)
        error(439);
}

void ckcfug()
{
    const short m = mode();
    oneInlet(579);
    if (nsout != 2)
        error(588);
    if (m < 0 || m > 2)
        error(441);
    if (m < 2 && p(22) <= 0.0f)
        error(442);
    if (m == 1 && p(24) < 0.0f)
        error(443);
    if (m < 2 && p(23) <= 0.0f)
        error(444);
    if (m < 2 && outsideFraction(p(25)))
        error(445);
    if (m < 2 && outsideFraction(p(26)))
        error(446);
    // The two exponents default to 0.738 and 0.79 when not given.
    const float a = p(25) == 0.0f ? 0.738f : p(25);
    const float b = p(26) == 0.0f ? 0.79f : p(26);
    if (m < 2 && a >= b)
        error(447);
    if (outsideFraction(p(8)))
        error(448);
    if (outsideFraction(p(12)))
        error(449);
    if (nsolid <= 0)
        error(450);
}

void ckwash()
{
    if (nsin != 2)
        error(456);
    if (nsout != 2)
        error(457);
    if (p(3) < 0.0f)
        error(458);
    if (outsideFraction(p(4)))
        error(459);
    if (outsideFraction(p(9)))
        error(460);
    if (outsideFraction(p(11)))
        error(461);
    if (nsolid <= 0)
        error(462);
}

void ckcycl()
{
    const short m = mode();
    oneInlet(580);
    if (nsout != 2)
        error(476);
    if (m != 0 && m != 1)
        error(477);
    if (ip(4) < 0 || ip(4) > 2)
        error(478);
    if (m == 1 && p(6) <= 0.0f)
        error(479);
    if (m == 0 && p(9) <= 0.0f)
        error(480);
    if (npcut <= 0)
        error(481);
}

void ckhcyc()
{
    const short m = mode();
    oneInlet(581);
    if (nsout != 2)
        error(466);
    if (m == 1 && p(6) <= 0.0f)
        error(467);
    if (m == 0 && p(10) <= 0.0f)
        error(468);
    if (m != 0 && m != 1)
        error(469);
    if (npcut <= 0)
        error(470);
}

void ckvscr()
{
    const short m = mode();
    if (nsin != 2)
        error(486);
    if (nsout != 2)
        error(487);
    if (m != 0 && m != 1)
        error(488);
    if (m == 1 && p(6) <= 0.0f)
        error(489);
    if (p(4) <= 0.0f)
        error(490);
    if (npcut <= 0)
        error(491);
}

void ckespt()
{
    const short m = mode();
    oneInlet(582);
    if (nsout != 2)
        error(506);
    if (m < 0 || m > 1)
        error(507);
    if (m == 1 && p(8) < 0.0f)
        error(508);
    if (m == 0 && p(5) <= 0.0f)
        error(509);
    if (p(6) <= 0.0f)
        warning(510);
    if (p(7) <= 0.0f)
        warning(511);
    if (npcut <= 0)
        error(512);
}

void ckscre()
{
    const short m = mode();
    oneInlet(583);
    if (nsout != 2)
        error(516);
    if (m < 0 || m > 1)
        error(517);
    if (m == 0 && p(3) <= 0.0f)
        error(518);
    if (p(4) < 0.0f)
        error(519);
    if (m == 1 && p(11) <= 0.0f)
        error(520);
    if (npcut <= 0)
        error(521);
}

void ckbagh()
{
    const short m = mode();
    oneInlet(584);
    if (nsout != 2)
        error(496);
    if (m < 0 || m > 2)
        error(497);
    if (m < 2 && p(5) <= 0.0f)
        error(498);
    if (p(15) < 0.0f)
        error(499);
    if (m > 0 && p(6) <= 0.0f)
        error(500);
    if (npcut <= 0)
        error(501);
}

void ckdrye()
{
    const short m = mode();
    if (nsout != 2)
        error(526);
    if (nsin != 2)
        error(527);
    if (m < 0 || m > 1)
        error(528);
    if (outsideFraction(p(3)))
        error(529);
    if (m == 0 && (p(4) <= 0.0f || p(4) > 1.0f))
        error(530);
    if (p(5) < 0.0f)
        error(531);
    if (nsolid <= 0)
        error(532);
}

void ckcrys()
{
    const short m = mode(), k = ip(7);
    if (m < 0 || m > 2)
        error(536);
    if (k < 0 || k > 2)
        error(537);
    if (k == 2 && nsin != 2)
        error(538);
    if (k == 1 && nsout != 2)
        error(539);
    if (p(3) < 0.0f)
        error(540);
    if (m == 2 && p(5) <= 0.0f)
        error(541);
    if (k == 2 && (p(8) <= 0.0f || p(8) > 1.0f))
        error(542);
    if (p(11) == 0.0f)
        error(543);
    if (p(21) == 0.0f)
        error(544);
}

void ckcsed()
{
    oneInlet(585);
    if (nsout != 2)
        error(589);
    if (p(3) <= 0.0f)
        error(421);
    if (p(4) <= 0.0f)
        error(422);
    if (p(5) < 0.0f || p(5) >= 1.0f)
        error(423);
    if (p(6) <= 0.0f)
        error(424);
    if (outsideFraction(p(7)))
        error(425);
    if (npcut <= 0)
        error(426);
}

void ckcrsh()
{
    const short m = mode();
    oneInlet(586);
    if (nsout != 1)
        error(551);
    if (m == 0 && p(3) <= 0.0f)
        error(552);
    if (m == 1 && p(4) <= 0.0f)
        error(553);
    if (m == 2 && p(5) <= 0.0f)
        error(554);
    if (m == 3 && p(8) <= 0.0f)
        error(555);
    if (m == 3 && p(9) <= 0.0f)
        error(556);
    if (m < 0 || m > 3)
        error(557);
    if (npcut <= 0)
        error(558);
}
