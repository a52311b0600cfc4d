// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Balance lines of the convergence report.
#include "services/checks/BalanceReports.h"

#include "engine/balances.h"
#include "engine/recstore.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"

namespace {

constexpr short ChargeNotBalanced = 4177;
constexpr short MassNotBalanced = 4180;

void printEach(void (*all)(short**, short*), short (*check)(short), short message)
{
    short* ids = nullptr;
    short n = 0;
    all(&ids, &n);
    for (short k = 0; ids && k < n; ++k)
        if (check(ids[k]) != 0)
            prnmsg(message, int(ids[k]));
    dfree(ids);
}

} // namespace

void CheckAllStreamsChargeBalance()
{
    printEach(Get_All_Stream_Ids, CheckStreamChargeBalance, ChargeNotBalanced);
}

void CheckAllUopsMassBalance()
{
    printEach(Get_All_Unit_Ids, CheckUOPMassBalance, MassNotBalanced);
}
