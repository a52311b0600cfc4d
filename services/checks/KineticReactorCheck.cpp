// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input check of the kinetic reactor: its type, thermal mode, coolant and sizing settings,
/// and the reactions of its reaction file "U" (rate constants, component numbers, the mass
/// balance of each reaction, the rate functions and rate workbook it takes its rates from).
#include "engine/CompData.h"
#include "engine/casefiles.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/KineticRxnTable.h"
#include "engine/useradd/UserAddedBridge.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "services/checks/CheckParams.h"
#include "services/checks/ReactorChecks.h"
#include "services/checks/UserRxnRateList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using tav::checks::error;
using tav::checks::ip;
using tav::checks::p;
using tav::checks::parameterError;
using tav::checks::unitId;

namespace {

/// A component id the checks of the reactions with heats of reaction pass over.
constexpr short SkippedComponent = 475;
/// Largest mass a balanced reaction may leave over (coefficients times molecular weights).
constexpr double MassTolerance = 0.5;
/// The rate source of a reaction bound to a rate function of the user-added library.
constexpr short UserFunctionSource = 2;

/// Whether the unit's rate-expression record names a workbook: 0 when it does, 1 without a
/// record, 2 when the record names none (the workbook itself is looked at by the run).
short rateWorkbookNamed(short unit)
{
    // The record's workbook name: at most 200 characters from byte 700.
    constexpr std::int64_t WorkbookAt = 700;
    constexpr std::size_t WorkbookChars = 200;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, "UREXPSETTING", &notEmpty);
    if (fd < 0)
        return 1;
    char name[WorkbookChars + 1] = {};
    const std::int64_t got = tav::fileReadAt(fd, name, WorkbookChars, WorkbookAt);
    tav::fileClose(fd);
    if (got <= 0 || !notEmpty)
        return 1;
    return name[0] != '\0' ? 0 : 2;
}

/// Whether reaction r (from 1) has a rate function of the loaded user-added library in the
/// unit's list.
bool userFunctionKnown(const UserRxnRateList& list, int r)
{
    if (!Cuam_bridge.m_fnIsLoaded())
        return false;
    for (int e = 0; e < list.count(); ++e)
        if (list.reaction(e) == r) {
            const auto& names = Cuam_bridge.m_ppszRxnRateName;
            return std::find(names.begin(), names.end(), std::string(list.function(e))) !=
                   names.end();
        }
    return false;
}

} // namespace

void ckkrea()
{
    const short source = ip(29);
    if (ip(2) > 3)
        parameterError(254, 2);
    const short mode = ip(4);
    if (mode > 5)
        error(257);
    // The coolant's flow and heat capacity of thermal mode 5 with one inlet are the domain
    // table's (KREA 26-27).
    if (mode == 5 && ip(2) == 2 && (p(10) <= 0.0f || p(11) <= 0.0f))
        error(261);
    if (p(14) == 1.0f) {
        if (p(18) >= 1.0f || p(18) <= 0.0f)
            parameterError(255, 18);
        if (ip(19) < 1 || ip(19) > nc)
            parameterError(256, 19);
    }

    checkKineticReactions(source, ip(13) == 2, KineticCheckMessages {});
}

void checkKineticReactions(short source, bool massBasis, const KineticCheckMessages& m)
{
    const short unit = unitId();
    std::FILE* f = KVDIRfopen(unit, "U", "r");
    if (!f)
        return;
    KineticRxnTable table;
    (void)table.read(f); // a file the reader refuses leaves no reaction to test
    std::fclose(f);
    const int n = std::clamp<int>(nc, 0, 200);
    UserRxnRateList rates;
    bool ratesRead = false;
    bool usesUserRate = false, unknownUserRate = false, missingHeat = false;
    for (int r = 0; r < table.count(); ++r) {
        const KineticRxnTable::Reaction& x = table.reaction(r);
        const short reaction = short(r + 1);
        if (x.k[0] <= 0.0f && (source == 0 || source == 2))
            warmsg2(m.frequency, unit, reaction);
        if (x.k[1] < 0.0f && source == 0)
            warmsg2(m.activation, unit, reaction);
        missingHeat = missingHeat || std::fabs(x.k[4]) <= 1e-20f;
        double mass = 0.0;
        for (const KineticRxnTable::ComponentLine& line : x.lines) {
            const int c = line.component;
            if (c == KineticRxnTable::UserFunctionMarker)
                continue;
            if (c < 1 || c > n) {
                errmsg2(m.component, unit, reaction);
                continue;
            }
            const CP_RECORD* cp = cmp[c - 1];
            mass += massBasis ? double(line.c[0]) : double(line.c[0]) * (cp ? double(cp->mw) : 0.0);
        }
        if (std::fabs(mass) > MassTolerance)
            warmsg2(m.balance, unit, reaction);
        if (source == 2 && x.flags[1] == UserFunctionSource) {
            usesUserRate = true;
            if (!ratesRead && Cuam_bridge.m_fnIsLoaded()) {
                if (std::FILE* u = KVDIRfopen(unit, "USRADDRXN", "rb")) {
                    (void)rates.load(u);
                    std::fclose(u);
                }
                ratesRead = true;
            }
            unknownUserRate = unknownUserRate || !userFunctionKnown(rates, reaction);
        }
    }
    if (missingHeat)
        checkMissingHeatsOfFormation(SkippedComponent);
    if (source == 1 && rateWorkbookNamed(unit) != 0)
        error(m.notUsable);
    if (usesUserRate && unknownUserRate)
        error(m.notUsable);
}
