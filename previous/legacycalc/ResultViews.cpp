// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's result views and run summaries.
#include "previous/legacycalc/ResultViews.h"

#include "engine/utilities.h"
#include "previous/legacycalc/JobConversion.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellReportLines.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/sequencer/Sequencer.h"
#include "services/reports/EquipmentPrintout.h"
#include "services/reports/TrayReports.h"
#include "services/thermo/ThermoReport.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace vq4 {

namespace {

/// Ids " %3d" each, 18 to a line.
void idLines(const std::vector<short>& ids)
{
    // Counts the ids on the unfinished line. 20 ids give a line of 18 and a line of 2; exactly 18
    // give one line, with no empty line after it; an empty list prints nothing.
    int onLine = 0;
    for (short id : ids) {
        rptPrintf(" %3d", int(id));
        if (++onLine == 18) {
            rptNewLine();
            onLine = 0;
        }
    }
    if (onLine != 0)
        rptNewLine();
}

void messageLine(int n)
{
    rptMessage(n);
    rptNewLine();
}

std::string recordText(const char* text, std::size_t width)
{
    // A field may fill its whole width without a terminator, so the full width is copied first and
    // the copy is then cut at its first null character. Reading the field directly as a C string
    // could run past its end.
    std::string s(text, width);
    s.resize(std::char_traits<char>::length(s.c_str()));
    return s;
}

} // namespace

std::vector<short> previousIdList(void (*get)(short**, short*))
{
    short* ids = nullptr;
    short count = 0;
    get(&ids, &count);
    std::vector<short> list;
    if (ids && count > 0)
        list.assign(ids, ids + count);
    // Freed on every path, also when the count is zero or negative and the list stays empty.
    dfree(ids);
    return list;
}

void unit_run_messages(const std::vector<short>* units)
{
    const RunSettings& run = runSettings();
    // Printed only for the whole flowsheet: a caller that passes its own unit list does not get
    // this line.
    if (!calcSequence().empty() && !units && run.sequenceMode == 1)
        messageLine(1918);
    const std::vector<short> list = units ? *units : previousIdList(Get_All_Unit_Ids);
    bool first = true;
    for (short id : list) {
        UNIT_REC u;
        // Units whose record cannot be read are passed over like those without an error.
        if (readUnitRecord(id, &u) != 0 || u.run_error == 0)
            continue;
        // The heading waits for the first unit with an error, so a run without errors prints
        // nothing here.
        if (first)
            messageLine(1871);
        first = false;
        rptPrintf("*** Equip. %3d ***", int(id));
        rptNewLine();
        // The sign of the error is dropped: -5 and 5 both select message 5.
        rptMessage(std::abs(int(u.run_error)), int(id));
        rptNewLine();
    }
}

void view_convergence(bool outputReport)
{
    const RunSettings& run = runSettings();
    rptNewPage();
    // The choice is added to the message number, so the texts must stay neighbours: mode 0 prints
    // 2144 and any other mode 2145.
    messageLine(2144 + (run.sequenceMode != 0 ? 1 : 0));
    messageLine(2146 + (run.flashAlgorithm == 1 ? 1 : 0));

    const std::vector<short> units = previousIdList(Get_All_Unit_Ids);
    if (!units.empty()) {
        const std::vector<short> order = flowsheetSequence();
        messageLine(1074);
        std::vector<short> ordered;
        for (short id : order) {
            UNIT_REC u;
            // Keeps the order of the flowsheet sequence, not that of the id list, and drops units
            // of type 0 or below.
            if (readUnitRecord(id, &u) == 0 && u.type > 0)
                ordered.push_back(id);
        }
        idLines(ordered);
    }
    // The calculation sequence of the recycle loops, each loop's first unit negated.
    std::vector<short> loops(std::max<std::size_t>(units.size(), 1) * 2 + 2, 0);
    short inLoops = 0;
    // The call is given no capacity, so the buffer must be large enough beforehand: two entries
    // for each unit plus 2, which is 22 for 10 units and 4 for none.
    Get_Calc_Sequence_Units(loops.data(), &inLoops);
    // Cuts the buffer to the entries reported; a negative count becomes an empty list and prints
    // message 1749.
    loops.resize(std::size_t(std::max<short>(inLoops, 0)));
    if (loops.empty()) {
        messageLine(1749);
    } else {
        messageLine(1075);
        idLines(loops);
    }
    const std::vector<short> tears = previousIdList(Get_Cut_Stream_Ids);
    if (!tears.empty()) {
        messageLine(1076);
        idLines(tears);
        // Methods 0, 1 and 2 print 1077, 1078 and 1079. A higher number would reach 1080, which is
        // printed with two values.
        messageLine(1077 + run.method);
        if (run.method == 1) {
            rptMessage(1080, double(run.wegLower), double(run.wegUpper));
            rptNewLine();
        }
        if (run.method == 2) {
            rptMessage(1081, double(run.eigenDamping));
            rptNewLine();
        }
        if (run.method > 0) {
            rptMessage(1090, int(run.speedUp));
            rptNewLine();
        }
        rptMessage(1089, int(run.maxIterations));
        rptNewLine();
    }
    // A factor of exactly 1 is not reported. This stands outside the tear stream block, so it
    // prints without tears too.
    if (run.flashDamping != 1.0f) {
        rptMessage(1082, double(run.flashDamping));
        rptNewLine();
    }
    if (!tears.empty()) {
        messageLine(1083);
        const float tolerances[] = {run.flowTol, run.tempTol, run.presTol, run.enthTol, run.vfTol};
        // The order of the array is tied to messages 1084 to 1088: presTol, at index 2, prints
        // with 1086. Reordering one without the other mislabels the values.
        for (int k = 0; k < 5; ++k) {
            rptMessage(1084 + k, double(tolerances[k]));
            rptNewLine();
        }
    }
    unit_run_messages(nullptr);
    // Prints 50 values, from 0.1 down to about 1e-50, each a tenth of the one before.
    if (!outputReport && run.trace == 3) {
        double x = 0.1;
        for (int k = 0; k < 50; ++k, x /= 10.0) {
            rptPrintf("x = %13.4e", x);
            rptNewLine();
        }
    }
}

void view_thermo()
{
    rptNewPage();
    // The component list as the current engine prints it for the same components.
    rptEngineLines(&::print_component_list);

    messageLine(1094);
    const int k = GetModeK();
    // The model messages lie in separate ranges: model 25 prints 1119, model 35 prints 3077 and
    // model 28 prints 1330.
    if (k <= 27)
        messageLine(1094 + k);
    else if (k == 35)
        messageLine(3077);
    else
        messageLine(1302 + k);
    // The options of the models, by their words of the option block.
    const short* option = optionBlock();
    // Becomes true when id 210 is anywhere in the component list; a null list ends the loop at
    // once.
    bool holds210 = false;
    for (short i = 0; i < get_nc() && get_idcom(); ++i)
        holds210 = holds210 || get_idcom()[i] == 210;
    if (option[21] != 0)
        messageLine(1134);
    if (option[26] != 0)
        messageLine(1136);
    if (option[23] != 0 && GetIchem() != 0.0f)
        messageLine(1137);
    // Excludes the message above, which needs option 23 to be other than 0.
    if (option[23] == 0 && holds210 && option[26] != 0)
        messageLine(2150);
    if (GetWaterImmiscibleFlag() != 0)
        messageLine(1138);
    if (Get3PhaseFlag() != 0)
        messageLine(1139);
    if (option[25] > 0) {
        rptMessage(1147, int(option[25]));
        rptNewLine();
    }
    const int h = GetModeH();
    // Model 12 prints 1133, while model 13 continues in another range at 2006.
    messageLine(h <= 12 ? 1121 + h : 1993 + h);
    if (option[24] == 1)
        messageLine(1140);
    // A density model of 0 or less is the first model.
    if (GetModeD() <= 0)
        SetModeD(1);
    // The first model has been written back to the engine's setting, so showing this view can
    // change it. The number is now at least 1, which starts the density messages at 1141, just
    // after the 1140 used above.
    messageLine(1140 + GetModeD());

    const std::vector<short> units = previousIdList(Get_All_Unit_Ids);
    for (short id : units) {
        UNIT_REC u;
        if (readUnitRecord(id, &u) != 0 || u.type <= 0)
            continue;
        if (u.local_k_model > 0) {
            rptMessage(1145, int(id), std::to_string(u.local_k_model).c_str());
            rptNewLine();
        }
        if (u.local_bip_set > 0) {
            rptMessage(1943, int(id), int(u.local_bip_set));
            rptNewLine();
        }
        if (u.local_immiscible > 0) {
            // Values 1 and 2 print 2021 and 2022. The three-phase messages below start at 2023, so
            // a value of 3 here would print one of them.
            rptMessage(2020 + u.local_immiscible, int(id));
            rptNewLine();
        }
        if (u.local_three_phase > 0) {
            rptMessage(2022 + u.local_three_phase, int(id));
            rptNewLine();
        }
        if (u.local_elec != 0) {
            rptMessage(1947, int(id));
            rptNewLine();
        }
    }
    // A second pass over the units, so that the enthalpy overrides form a block after all the
    // other overrides.
    for (short id : units) {
        UNIT_REC u;
        if (readUnitRecord(id, &u) == 0 && u.type > 0 && u.local_h_model > 0) {
            rptMessage(1146, int(id), std::to_string(u.local_h_model).c_str());
            rptNewLine();
        }
    }
    // The interaction parameters of the models in use, as the current engine prints them.
    loadEngineUnits(units);
    rptEngineLines(&::pr_bips);
}

void view_topology()
{
    rptNewPage();
    messageLine(1067);
    messageLine(1068);
    for (short id : previousIdList(Get_All_Unit_Ids)) {
        UNIT_REC u;
        if (readUnitRecord(id, &u) != 0 || u.type <= 0)
            continue;
        rptPrintf("%4d %4s %12s ", int(id), recordText(u.type_code, 4).c_str(),
                  recordText(u.label, 12).c_str());
        // A zero marks an entry without a stream; other numbers print with their sign.
        for (short c : u.streams)
            if (c != 0)
                rptPrintf(" %3d", int(c));
        rptNewLine();
    }
    messageLine(1069);
    const std::vector<short> streams = previousIdList(Get_All_Stream_Ids);
    const int n = int(streams.size());
    const bool three = n > 5;
    messageLine(three ? 1072 : 1070);
    messageLine(three ? 1073 : 1071);
    // More than 5 streams are set in three columns, filled downwards with the rows rounded up. 7
    // streams give 3 rows: the first holds entries 0, 3 and 6, the second 1 and 4, the third 2 and
    // 5.
    const int rows = three ? (n + 2) / 3 : n;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < (three ? 3 : 1); ++c) {
            const int at = r + c * rows;
            // Only the last columns can run short, so nothing more follows in this row.
            if (at >= n)
                break;
            if (c > 0)
                rptText("      ");
            // Cleared for each stream because the result of the read is not used: a unit number
            // that the call leaves unset stays 0 and prints as blanks.
            STREAM_REC s {};
            (void)vq4::Get_Stream_Rec(&s, streams[std::size_t(at)]);
            rptPrintf(" %4d    ", int(streams[std::size_t(at)]));
            if (s.from_unit > 0)
                rptPrintf(" %4d", int(s.from_unit));
            else
                rptText("    ");
            if (s.to_unit > 0)
                rptPrintf("  %4d", int(s.to_unit));
            else
                rptText("      ");
        }
        rptNewLine();
    }
}

void view_unit_results(std::vector<short>& units, int columns)
{
    // The grouping by type, the tables and the type reports are the current engine's printout
    // of the same records.
    loadEngineRecords();
    // The count is passed as a short, so the list must stay within 32767 units. The records are
    // loaded first because the printer belongs to the current engine.
    rptEngineLines([&] { ::prneqp(short(units.size()), units.data(), short(columns)); });
}

void view_tower_profile()
{
    // Loaded anew on each call, so that the current engine's printer works from the previous
    // engine's present records.
    loadEngineRecords();
    rptEngineLines(&::view_tower_profiles);
}

void view_tray_properties()
{
    // The same order holds here: load first, then print.
    loadEngineRecords();
    rptEngineLines(&::view_tray_prop);
}

} // namespace vq4
