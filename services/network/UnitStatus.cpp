// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Simulation status and unit-type classification.
#include "services/network/UnitStatus.h"

#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "forms/ReportOutput.h"

#include <cstdio>
#include <string>
#include <vector>

using tav::UnitType;

namespace {

constexpr short StreamMarksTitle = 1862;
constexpr short StreamMarksHeading = 1863;
constexpr short StreamMarksLine = 1864;
constexpr short UnitMarksTitle = 1865;
constexpr short UnitMarksHeading = 1866;
constexpr short UnitMarksLine = 1867;

} // namespace

void GetSimulationStatus(int* converged, int* below, int* above, int* waiting)
{
    int c = 1, b = 0, a = 0, w = 0;
    for (short id : tav::allUnitIds()) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0)
            continue;
        if (e.new_flag != 0 && Dynamics == 0)
            ++w;
        if (e.run_error < 0)
            ++b;
        else if (e.run_error > 0)
            ++a;
    }
    if (rseq.nloops > 0 && iconvg > 0)
        c = 0;
    if (converged)
        *converged = c;
    if (below)
        *below = b;
    if (above)
        *above = a;
    if (waiting)
        *waiting = w;
}

int ShowUopStatus()
{
    if (Dynamics != 0)
        return 0;
    std::vector<short> waiting;
    for (short id : tav::allUnitIds()) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) == 0 && e.new_flag != 0)
            waiting.push_back(id);
    }
    if (waiting.empty())
        return 0;
    newline();
    prnmsg(4228);
    newline();
    // Ids 18 to a line; each line is written whole.
    std::string line;
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        char id[16];
        std::snprintf(id, sizeof id, " %3d", int(waiting[i]));
        line += id;
        if ((i + 1) % 18 == 0 || i + 1 == waiting.size()) {
            dspmsg("%s", line.c_str());
            newline();
            line.clear();
        }
    }
    return int(waiting.size());
}

void PrintConvergenceListing()
{
    newline();
    prnmsg(StreamMarksTitle);
    newline();
    prnmsg(StreamMarksHeading);
    newline();
    for (short id : tav::allStreamIds()) {
        SBUFFER s {};
        Get_Stream_Rec(&s, id);
        prnmsg(StreamMarksLine, int(id), int(s.origin), int(s.temp_given), int(s.pres_given),
               int(s.vf_given), int(s.enth_given), int(s.flashed), int(s.new_flag),
               int(s.flow_set_by));
        newline();
    }
    newline();
    prnmsg(UnitMarksTitle);
    newline();
    prnmsg(UnitMarksHeading);
    newline();
    for (short id : tav::allUnitIds()) {
        EBUFFER e {};
        Get_Unit_Rec(&e, id);
        prnmsg(UnitMarksLine, int(id), int(e.new_flag), int(e.run_error));
        newline();
    }
}

void autocheck(short type, short* flag)
{
    switch (type) {
    case unitCode(UnitType::Stoichio):
    case unitCode(UnitType::Llv):
    case unitCode(UnitType::TowerPlus):
    case unitCode(UnitType::ShortcutColumn):
    case unitCode(UnitType::Tower):
    case unitCode(UnitType::Scds):
    case unitCode(UnitType::KineticReactor):
    case unitCode(UnitType::Extra):
    case unitCode(UnitType::GibsReactor):
        *flag = 0;
        return;
    default:
        *flag = type >= UnitType::Equilibrium ? 0 : 1;
    }
}
