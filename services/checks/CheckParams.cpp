// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the input checks share.
#include "services/checks/CheckParams.h"

#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/formstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "services/checks/InputDomains.h"
#include "services/checks/UnitChecks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

short checkedType = 0;

/// The text of a refusal of parameter n of the unit being checked; empty when the parameter
/// tables refuse its value already.
std::string refusalOfParameter(int n)
{
    EBUFFER record {};
    record.type = checkedType;
    for (int i = 0; i < 250; ++i)
        record.params[i] = uspec[i + 1];
    // The data check refuses every value outside its domain; a unit's own check after its form
    // leaves the codes to the type's check.
    if (tav::checks::domainRefuses(record, n, in_dcheck == 1))
        return {};
    return tav::checks::namedParameterValue(tav::checks::unitId(), checkedType, n, uspec[n]);
}

} // namespace

void tav::checks::setCheckedType(short type)
{
    checkedType = type;
}

bool tav::checks::refusedByTables(int n)
{
    return refusalOfParameter(n).empty();
}

bool tav::checks::outsideDomain(int n)
{
    EBUFFER record {};
    record.type = checkedType;
    for (int i = 0; i < 250; ++i)
        record.params[i] = uspec[i + 1];
    return tav::checks::domainRefuses(record, n, true);
}

bool tav::checks::outsideTablesUnnamed(int n)
{
    EBUFFER record {};
    record.type = checkedType;
    for (int i = 0; i < 250; ++i)
        record.params[i] = uspec[i + 1];
    return tav::checks::domainRefuses(record, n, true) &&
           !tav::checks::domainRefuses(record, n, in_dcheck == 1);
}

void tav::checks::parameterError(short number, int n)
{
    const std::string text = refusalOfParameter(n);
    if (text.empty())
        return;
    prnmsg(number, text.c_str());
    countOne(nerr);
}

void tav::checks::parameterWarning(short number, int n)
{
    if (no_breaks != 0)
        return;
    const std::string text = refusalOfParameter(n);
    if (text.empty())
        return;
    const std::size_t mark = GetMsgCString().size();
    prnmsg(number, text.c_str());
    countOne(nwar);
    tav::keepCountedWarning(mark);
}

void tav::checks::parameterLimitWarning(short number, int n, double limit, int code)
{
    if (no_breaks != 0 || refusalOfParameter(n).empty())
        return;
    const std::string named = namedParameterValue(unitId(), checkedType, n, double(uspec[n]), code);
    const std::size_t mark = GetMsgCString().size();
    prnmsg(number, named.c_str(), jobUnitText(limit, code, 6).c_str());
    countOne(nwar);
    tav::keepCountedWarning(mark);
}

short tav::checks::whole(float v)
{
    // Not a number, or a number past 16 bits, is no code: it stays outside every list of codes
    // rather than wrapping onto one.
    if (std::isnan(v))
        return std::numeric_limits<short>::min();
    const float c = std::clamp(v, -32768.0f, 32767.0f);
    return static_cast<short>(c);
}

float tav::checks::p(int n)
{
    return uspec[n];
}

short tav::checks::ip(int n)
{
    return whole(uspec[n]);
}

short tav::checks::unitId()
{
    return ip(1);
}

void tav::checks::error(short n)
{
    errmsg(n, unitId());
}

void tav::checks::warning(short n)
{
    warmsg(n, unitId());
}

void tav::checks::limitError(short n, double limit, int code)
{
    prnmsg(n, int(unitId()), jobUnitText(limit, code, 6).c_str());
    countOne(nerr);
}

void tav::checks::limitWarning(short n, double limit, int code)
{
    if (no_breaks != 0)
        return;
    const std::size_t mark = GetMsgCString().size();
    prnmsg(n, int(unitId()), jobUnitText(limit, code, 6).c_str());
    countOne(nwar);
    tav::keepCountedWarning(mark);
}
