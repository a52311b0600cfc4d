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
using tav::checks::parameterError;
using tav::checks::parameterWarning;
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

} // namespace

void ckfltr()
{
    if (nsout != 2)
        error(587);
    if (nsolid < 1)
        error(439);
}

void ckcfug()
{
    const short m = mode();
    if (nsout != 2)
        error(588);
    // The two exponents default to 0.738 and 0.79 when not given.
    const float a = p(25) == 0.0f ? 0.738f : p(25);
    const float b = p(26) == 0.0f ? 0.79f : p(26);
    if (m < 2 && a >= b)
        error(447);
    if (nsolid <= 0)
        error(450);
}

void ckwash()
{
    if (nsin != 2)
        error(456);
    if (nsout != 2)
        error(457);
    if (outsideFraction(p(11)))
        parameterError(461, 11);
    if (nsolid <= 0)
        error(462);
}

void ckcycl()
{
    if (nsout != 2)
        error(476);
    if (npcut <= 0)
        error(481);
}

void ckhcyc()
{
    if (nsout != 2)
        error(466);
    if (npcut <= 0)
        error(470);
}

void ckvscr()
{
    if (nsin != 2)
        error(486);
    if (nsout != 2)
        error(487);
    if (npcut <= 0)
        error(491);
}

void ckespt()
{
    if (nsout != 2)
        error(506);
    if (npcut <= 0)
        error(512);
}

void ckscre()
{
    if (nsout != 2)
        error(516);
    if (npcut <= 0)
        error(521);
}

void ckbagh()
{
    if (nsout != 2)
        error(496);
    if (npcut <= 0)
        error(501);
}

void ckdrye()
{
    if (nsout != 2)
        error(526);
    if (nsin != 2)
        error(527);
    if (nsolid <= 0)
        error(532);
}

void ckcrys()
{
    const short k = ip(7);
    if (tav::checks::outsideTablesUnnamed(2))
        error(536);
    if (tav::checks::outsideTablesUnnamed(7))
        error(537);
    if (k == 2 && nsin != 2)
        error(538);
    if (k == 1 && nsout != 2)
        error(539);
    if (p(3) < 0.0f)
        parameterError(540, 3);
}

void ckcsed()
{
    if (nsout != 2)
        error(589);
    if (npcut <= 0)
        error(426);
}

void ckcrsh()
{
    if (nsout != 1)
        error(551);
    if (tav::checks::outsideTablesUnnamed(2))
        error(557);
    if (npcut <= 0)
        error(558);
}
