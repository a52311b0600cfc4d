// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Balance lines of the convergence report.
#include "services/checks/BalanceReports.h"

#include "engine/CsvTable.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/balances.h"
#include "engine/recstore.h"
#include "engine/unitlabels.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"

#include <string>
#include <vector>

namespace {

constexpr short ChargeNotBalanced = 4177;
constexpr short MassNotBalanced = 4180;

/// True when what a check of `id` would judge was not calculated: a unit that holds no results
/// (it failed, or waits for a calculation) or one of whose streams no unit calculated; a stream
/// that no unit calculated. Its flows are no balance: the run's errors name why.
bool notCalculated(void (*all)(short**, short*), short id)
{
    if (all == Get_All_Stream_Ids) {
        SBUFFER s {};
        return Get_Stream_Rec(&s, id) != 0 || tav::streamVerdict(s) == tav::NotCalculatedText;
    }
    EBUFFER e {};
    if (Get_Unit_Rec(&e, id) != 0 || tav::unitWithoutResults(e))
        return true;
    for (short conn : e.streams) {
        SBUFFER s {};
        if (conn != 0 && Get_Stream_Rec(&s, conn > 0 ? conn : short(-conn)) == 0 &&
            tav::streamVerdict(s) == tav::NotCalculatedText)
            return true;
    }
    return false;
}

/// The ids that fail a check.
std::vector<short> failing(void (*all)(short**, short*), short (*check)(short))
{
    short* ids = nullptr;
    short n = 0;
    all(&ids, &n);
    std::vector<short> out;
    for (short k = 0; ids && k < n; ++k)
        if (!notCalculated(all, ids[k]) && check(ids[k]) != 0)
            out.push_back(ids[k]);
    dfree(ids);
    return out;
}

void printEach(void (*all)(short**, short*), short (*check)(short), short message)
{
    for (short id : failing(all, check))
        prnmsg(message, int(id));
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

void tav::balanceChecksTable(CsvTableBuilder& table)
{
    const struct
    {
        void (*all)(short**, short*);
        short (*check)(short);
        short message;
        const char* column;
    } checks[] = {{Get_All_Stream_Ids, CheckStreamChargeBalance, ChargeNotBalanced, "Stream"},
                  {Get_All_Unit_Ids, CheckUOPMassBalance, MassNotBalanced, "Unit"}};
    for (const auto& c : checks)
        for (short id : failing(c.all, c.check)) {
            table.record("Balance checks");
            table.set(c.column, std::to_string(id));
            table.set("Message", tav::csvColumnName(tav::messageText(c.message, int(id))));
        }
}
