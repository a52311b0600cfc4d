// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run's error report.
#include "services/network/RunErrors.h"

#include "engine/SimState.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "forms/ReportOutput.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

/// Recycle loops did not converge, converged.
constexpr short NotConvergedMessage = 1208;
constexpr short ConvergedMessage = 1209;
/// Heading of the unit status list; pressure network not converged.
constexpr short StatusHeading = 1871;
constexpr short NetworkNotConverged = 3393;

void printStatus(const std::vector<short>& units)
{
    bool first = true;
    for (short id : units) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0 || e.run_error == 0)
            continue;
        if (first) {
            newline();
            prnmsg(StatusHeading);
            newline();
            first = false;
        }
        const std::string label(e.label, strnlen(e.label, sizeof e.label));
        newline();
        dspmsg("*** Equip. %3d %s ***", int(id), label.c_str());
        newline();
        prnmsg(short(std::abs(int(e.run_error))));
    }
}

std::vector<short> allUnits()
{
    std::vector<short> ids(32000);
    const short n = GetAllUnitIDs(ids.data());
    ids.resize(std::size_t(n < 0 ? 0 : n));
    return ids;
}

} // namespace

void PrintConvergenceMessage()
{
    prnmsg(iconvg == 1 ? NotConvergedMessage : ConvergedMessage);
}

void Print_Run_Error()
{
    const auto units = allUnits();
    bool nodes = false;
    for (short id : units) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) == 0 && e.type == 63)
            nodes = true;
    }
    if (nodes && iconvg == 1)
        prnmsg(NetworkNotConverged);
    if (rseq.nseq > 0 && Dynamics == 0 && local_run == 0) {
        newline();
        PrintConvergenceMessage();
        newline();
    }
    printStatus(units);
    newline();
}

void Print_Eqp_Error(short* units, short count)
{
    if (!units || count < 1)
        return;
    printStatus(std::vector<short>(units, units + count));
    newline();
}
