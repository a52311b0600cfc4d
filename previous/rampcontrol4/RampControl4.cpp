// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ramp controller plug-in "RAMP CONTROLLER": on every calculation one variable of a stream
/// or of another unit operation is set to the value of a time schedule of up to 20 points,
/// interpolated linearly at the time of the run; its stream passes through.
#include "basekit/BaseStrings.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"
#include "basekit/StringFuncs.h"
#include "compdb/NkCompArray.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/controller4/ControlShared.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/rampcontrol4/RampDlgMembers.h"
#include "previous/rampcontrol4/RampKeys.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamIDTables.h"
#include "previous/streamkit4/StreamUserValues.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <memory>
#include <string>
#include <vector>

namespace vq4 {

namespace {

// Copies the inlet stream to the outlet, then sets one variable of a stream (mode 1) or unit
// operation (mode 2) to the schedule's value. Dialog, calculation and report all reach the stored
// settings through one static table indexed by data id. The report's field callbacks get no data
// argument, so they read it through a shared static pointer that is handed to the report builder.
// The exported functions at the end only forward to the Ramp functions or return a constant.
constexpr const char* RampModelName = "RAMP CONTROLLER";
constexpr const char* RampReportTemplate = "RAMPRPT";
// Rows 0 to 4 hold the settings and 5 to 44 the time and value pairs: 5 + 2 x 20 = 45. A change to
// RampPoints needs the same change here.
constexpr int RampRows = 45;
constexpr int RampPoints = 20;
// Used both for the time rows of the table and for the report's time heading, which keeps the
// heading in step with the numbers.
constexpr int RampTimeClass = 54;

struct RampTables
{
    UnitOpData table[RampRows];
    std::vector<std::string> names;
    tav::res::ResourceModule module {"rampcontrol4"};
};

/// The table (the description of row i is string 32768 + i) and the plug-in's strings.
const RampTables& rampTables()
{
    // Built on the first call and constant from then on, so the order in which static objects are
    // initialised does not matter.
    static const RampTables tables = [] {
        RampTables t;
        t.table[0] = {0, 0, 0, 0, nullptr};
        t.table[1] = {1, 32769, 1, 0, nullptr};
        t.table[2] = {2, 32770, 1, 0, "%u"};
        t.table[3] = {3, 32771, 1, 0, "%u"};
        t.table[4] = {4, 32772, 1, 0, nullptr};
        t.module.addString(32769, "Controller mode");
        t.module.addString(32770, "Controlled object recID");
        t.module.addString(32771, "Controlled variable number");
        t.module.addString(32772, "Engineering units");
        for (int k = 0; k < RampPoints; ++k) {
            // Point k takes rows 5 + 2k and 6 + 2k, so the last one, k = 19, fills rows 43 and 44.
            // The TIME0 and VALUE0 offsets used elsewhere must follow the same layout.
            const unsigned time = 5 + 2 * k, value = 6 + 2 * k;
            t.table[time] = {time, 32768 + time, 3, RampTimeClass, "%10.2f"};
            // The class is 0 here because the units of a value depend on the controlled variable;
            // rampValueUnit finds them when the report is made.
            t.table[value] = {value, 32768 + value, 3, 0, "%12.4g"};
            t.module.addString(32768 + time, "Time[" + std::to_string(k) + "]");
            t.module.addString(32768 + value, "Value[" + std::to_string(k) + "]");
        }
        return t;
    }();
    return tables;
}

const tav::res::ResourceModule& rampResources()
{
    return rampTables().module;
}

// An item that cannot be unloaded gives the default, so a missing mode reads as 0, which means
// disabled.
int rampInt(const UnitOpDataArray& d, unsigned id, int def = 0)
{
    int v = 0;
    return d.UnloadIntObj(v, rampTables().table[id]) ? v : def;
}

unsigned rampUInt(const UnitOpDataArray& d, unsigned id)
{
    unsigned v = 0;
    d.UnloadUIntObj(v, rampTables().table[id]);
    return v;
}

// The value is rounded to single precision before the schedule uses it.
float rampPoint(const UnitOpDataArray& d, unsigned id)
{
    double v = 0.0;
    d.UnloadFloatObj(v, rampTables().table[id], 0);
    return float(v);
}

// Returns a reference to the pointer itself, so that RampBuildReport can hand over the slot from
// which the callbacks read. It starts out null, and the callbacks here that use the data check for
// that.
const UnitOpDataArray*& rampReportData()
{
    static const UnitOpDataArray* data = nullptr;
    return data;
}

// Declared ahead because rampReal looks up its row in the table, while the table holds the address
// of rampReal.
const std::vector<BldRptTable>& rampReportTable();

int rampIdentity(std::vector<std::string>&,
                 std::string& out,
                 const std::string& format,
                 const std::string&,
                 int,
                 int)
{
    const std::string text = ControlUnitIdentity(rampReportData());
    if (!text.empty())
        FormatReportField(out, format, text);
    return 1;
}

// Describes the controlled object, for example "Stream 3 - " and the variable's name. The text
// stays empty when the object is not found or no variable is chosen, and is still passed on to be
// formatted.
int rampObject(std::vector<std::string>&,
               std::string& out,
               const std::string& format,
               const std::string&,
               int,
               int)
{
    const UnitOpDataArray* d = rampReportData();
    std::string text;
    const int mode = d ? rampInt(*d, CTRL_MODE) : 0;
    const unsigned rec = d ? rampUInt(*d, RAMP_OBJ_RECID) : 0;
    const unsigned variable = d ? rampUInt(*d, RAMP_VAR_NO) : 0;
    if (mode == 0) {
        text = "Disabled";
    } else if (mode == 1) {
        const NkStream* s = FindStreamByRecID(rec);
        if (s && variable != 0) {
            std::string name;
            // Ids from 65000 up are stream data items named by a resource string; lower ones are
            // looked up as components. A component that is not in the array leaves the name empty.
            if (variable >= 65000) {
                name = tav::res::loadString(GetResourceIDFromStreamDataID(variable));
            } else if (const NkCompArray* comps = GetCompArray()) {
                const int pos = comps->GetArrayPos(variable);
                if (pos >= 0)
                    name = comps->GetCompName(pos);
            }
            text = tav::format("Stream %u - %s", s->GetUserID(), name.c_str());
        }
    } else if (mode == 2) {
        const NkUnitOp* u = FindUnitOpByRecID(rec);
        if (u && variable != 0) {
            std::unique_ptr<NkDataArray> list(LoadDataXRefArray(u));
            if (list) {
                // When the list exists but lacks the id, the text stays empty; the numbered form
                // below is for units without a list.
                for (int i = 0; i < list->GetSize(); ++i)
                    if (const auto* e = dynamic_cast<const UnitOpDataDescriptor*>(list->GetAt(i)))
                        if (e->GetDataID() == variable) {
                            text = tav::format("UnitOp %u - %s", u->GetUserID(),
                                               e->GetLabel().c_str());
                            break;
                        }
            } else {
                // The number shown is the data id plus 1, the same numbering that RampCalculate
                // passes to the unit update: id 4 appears as 5.
                text = tav::format("UnitOp %u - Variable Number %d", u->GetUserID(),
                                   int(variable) + 1);
            }
        }
    }
    FormatReportField(out, format, text);
    return 1;
}

int rampTimeUnit(std::vector<std::string>&,
                 std::string& out,
                 const std::string& format,
                 const std::string&,
                 int,
                 int)
{
    FormatReportField(out, format, tav::format("[%s]", GetEUString(RampTimeClass, -1)));
    return 1;
}

int rampValueUnit(std::vector<std::string>&,
                  std::string& out,
                  const std::string& format,
                  const std::string&,
                  int,
                  int)
{
    const UnitOpDataArray* d = rampReportData();
    if (!d)
        return 1;
    const int mode = rampInt(*d, CTRL_MODE);
    const unsigned variable = rampUInt(*d, RAMP_VAR_NO);
    // For a stream the units follow from the variable's id; for a unit operation they are the ones
    // stored with the settings. If neither gives a positive number, no units are written.
    int units = 0;
    if (mode == 1 && variable != 0)
        units = GetUnitkitFromStreamDataID(variable);
    else if (mode == 2)
        units = rampInt(*d, RAMP_VAR_UNITS);
    if (units > 0)
        FormatReportField(out, format, tav::format("[%s]", GetEUString(units, -1)));
    return 1;
}

// The row argument is a position in the report table, not a data id: four heading rows come first,
// so row 4 is the first time, with id 5.
int rampReal(std::vector<std::string>&,
             std::string& out,
             const std::string& format,
             const std::string&,
             int row,
             int)
{
    const UnitOpDataArray* d = rampReportData();
    double v = 0.0;
    // Zero is not written, so unused points print no number; a scheduled value of exactly 0 is
    // left out in the same way.
    if (d && d->UnloadFloatObj(v, rampTables().table[rampReportTable()[row].id], 1) && v != 0.0)
        FormatReportField(out, format, v);
    return 1;
}

std::vector<BldRptTable> rampReportRows()
{
    // The rows are given c_str() pointers into these strings. The vector is therefore static and
    // filled completely before the first pointer is taken, since growing it moves the strings and
    // can invalidate such pointers.
    static std::vector<std::string> keys;
    std::vector<BldRptTable> rows = {{0, "rampcontrol4ID", rampIdentity},
                                     {1, "CTRL_MODE", rampObject},
                                     {4, "TIME_UNITS", rampTimeUnit},
                                     {4, "VALUE_UNITS", rampValueUnit}};
    if (keys.empty())
        for (int k = 0; k < RampPoints; ++k) {
            keys.push_back("TIME" + std::to_string(k));
            keys.push_back("VALUE" + std::to_string(k));
        }
    for (int k = 0; k < RampPoints; ++k) {
        rows.push_back({unsigned(5 + 2 * k), keys[2 * k].c_str(), rampReal});
        rows.push_back({unsigned(6 + 2 * k), keys[2 * k + 1].c_str(), rampReal});
    }
    return rows;
}

const std::vector<BldRptTable>& rampReportTable()
{
    static const std::vector<BldRptTable> rows = rampReportRows();
    return rows;
}

} // namespace

/// The schedule's value at time t: linear between points, from an implied (0, 0) before the
/// first; a zero time after the first point ends the schedule.
double RampScheduleValue(const UnitOpDataArray& data, double t)
{
    double prevTime = 0.0, prevValue = 0.0;
    for (int k = 0; k < RampPoints; ++k) {
        const double time = rampPoint(data, TIME0 + 2 * k);
        const double value = rampPoint(data, VALUE0 + 2 * k);
        // The first point is exempt, so a schedule may begin at time 0 with a value of its own.
        if (k > 0 && time == 0.0)
            return prevValue;
        if (time >= t) {
            // Interpolates back from the later point: with (10, 100) and (20, 200), t = 15 gives
            // 200 - 5 x 100 / 10 = 150. Before the first point, t = 4 gives 100 - 6 x 100 / 10 =
            // 40.
            if (time - prevTime > 0.0)
                return value - (time - t) * (value - prevValue) / (time - prevTime);
            // Serves a first point at time 0, where there is no interval to divide by: (0, 50) at
            // t = 0 gives 50. At later points the previous time is already below t, so the
            // interval is positive.
            return value;
        }
        prevTime = time;
        prevValue = value;
    }
    // With all 20 points used and t beyond the last, the last value is held.
    return prevValue;
}

// Returns 1 when the dialog was accepted and 2 when it was cancelled or could not be shown. The
// dialog is looked up in a separate library at run time, so this code does not link to it.
int RampGetUserInput(unsigned userID, const std::string& label, UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&rampResources());
    tav::DynLib window;
    const auto run = window.open(tav::programDirectory() + "/rampcontrol4_gui.DLL")
                         ? reinterpret_cast<RampInputDialogFn>(window.symbol("RampInputDialog"))
                         : nullptr;
    if (!run || !data) {
        tav::host().messageBox("The input dialog of the ramp controller cannot be shown here",
                               RampModelName, tav::MbOk | tav::MbIconInformation);
        return 2;
    }
    const auto& table = rampTables().table;
    // The dialog edits this copy, and the data array is written only after it returns 1, so
    // cancelling changes nothing.
    RampDlgMembers m;
    m.m_Mode = rampInt(*data, CTRL_MODE);
    m.m_RecID = rampUInt(*data, RAMP_OBJ_RECID);
    m.m_Variable = rampUInt(*data, RAMP_VAR_NO);
    m.m_Units = rampInt(*data, RAMP_VAR_UNITS);
    for (int k = 0; k < RampPoints; ++k) {
        data->UnloadFloatObj(m.m_Times[k], table[TIME0 + 2 * k], 1);
        data->UnloadFloatObj(m.m_Values[k], table[VALUE0 + 2 * k], 1);
    }
    if (run(userID, label, &m) != 1)
        return 2;
    data->LoadIntObj(table[CTRL_MODE], m.m_Mode);
    data->LoadUIntObj(table[RAMP_OBJ_RECID], m.m_RecID);
    data->LoadUIntObj(table[RAMP_VAR_NO], m.m_Variable);
    data->LoadIntObj(table[RAMP_VAR_UNITS], m.m_Units);
    for (int k = 0; k < RampPoints; ++k) {
        // Stored with the same last argument, 1, as the unload above; the two must agree for an
        // unedited value to come back unchanged.
        data->LoadFloatObj(table[TIME0 + 2 * k], m.m_Times[k], 1);
        data->LoadFloatObj(table[VALUE0 + 2 * k], m.m_Values[k], 1);
    }
    return 1;
}

NkDataArray* RampXRefArray()
{
    const tav::res::ResourceScope scope(&rampResources());
    auto* list = new NkDataArray;
    // Gives one descriptor per table row, row 0 included, so list position and data id coincide.
    // The labels are loaded while the plug-in's resources are in scope.
    for (const UnitOpData& row : rampTables().table)
        list->Add(new UnitOpDataDescriptor(row, tav::res::loadString(row.m_LabelID)));
    return list;
}

// Returns 1 when the variable was set or the controller is disabled, and 0 when a stream, a
// setting or the controlled object is missing or the update fails.
int RampCalculate(unsigned userID,
                  const std::string& label,
                  UnitOpDataArray* data,
                  NkObArray* inlets,
                  NkObArray* outlets,
                  unsigned pass,
                  double timeStep)
{
    int result = 1;
    {
        const tav::res::ResourceScope scope(&rampResources());
        // The stream is copied before the mode is looked at, so it passes through even when the
        // controller is disabled.
        StreamDataArray* inlet = FirstControlStream(inlets);
        StreamDataArray* outlet = FirstControlStream(outlets);
        if (!inlet || !outlet)
            return 0;
        *outlet = *inlet;
        // Missing data counts as disabled, which also ensures that data is not null in the lines
        // below.
        const int mode = data ? rampInt(*data, CTRL_MODE) : 0;
        if (mode == 0)
            return 1;
        if (!data->GetData(RAMP_OBJ_RECID, 1) || !data->GetData(RAMP_VAR_NO, 1))
            return 0;
        const unsigned rec = rampUInt(*data, RAMP_OBJ_RECID);
        const unsigned variable = rampUInt(*data, RAMP_VAR_NO);
        const int units = rampInt(*data, RAMP_VAR_UNITS);
        // In a dynamic run the schedule is read at the end of the step: time 10 with step 0.5
        // gives 10.5. Otherwise the pass number serves as the time, so pass 3 reads the schedule
        // at 3.
        const double t = timeStep > 0.0 ? GetDynamicCurrentTime() + timeStep : double(pass);
        const double v = RampScheduleValue(*data, t);
        if (mode == 1) {
            // Built before the lookup because it is used twice: in the box for a missing stream
            // and as an argument of the update.
            const std::string message = tav::format(
                "Your Ramp Controller < %u > %s\nis attempting to control a\nnon-existent stream",
                userID, label.c_str());
            if (!FindStreamByRecID(rec)) {
                BeepMsgBox(message, 0, 0, 0);
                result = 0;
            } else {
                result = UpdateStreamWithUserVal(rec, variable, v, message) ? 1 : 0;
            }
        } else if (mode == 2) {
            const std::string message = tav::format(
                "Your Ramp Controller < %u > %s\nis attempting to control a\nnon-existent unitOp",
                userID, label.c_str());
            // The host's update numbers a unit's items as its record parameters: data id + 1.
            const NkUnitOp* unit = FindUnitOpByRecID(rec);
            if (!unit) {
                BeepMsgBox(message, 0, 0, 0);
                result = 0;
            } else {
                // The settings keep the unit's record id, but the update takes its user ID, hence
                // the lookup first.
                result = UpdateUnitOpWithUserVal(unit->GetUserID(), variable + 1, v, units, message)
                             ? 1
                             : 0;
            }
        }
    }
    // Runs after the inner block has closed, when the plug-in's resource scope has already ended.
    // The early returns above skip it.
    ProcessMessages();
    return result;
}

std::vector<std::string>* RampBuildReport(UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&rampResources());
    return BuildControlReport(RampReportTemplate, rampReportTable().data(),
                              int(rampReportTable().size()), rampReportData(), data);
}

} // namespace vq4

extern "C" {

// C linkage keeps the exported names undecorated, so they can be looked up by their plain text.
const char* UOPDLLGetName()
{
    return vq4::RampModelName;
}

NkDataArray* UOPDLLLoadXRefArray()
{
    return vq4::RampXRefArray();
}

int UOPDLLGetUserInput(unsigned,
                       unsigned userID,
                       const std::string& label,
                       vq4::UnitOpDataArray* data,
                       NkObArray*,
                       NkObArray*)
{
    return vq4::RampGetUserInput(userID, label, data);
}

// The time step arrives by reference but is passed on by value, so the controller never changes
// the caller's step.
int UOPDLLCalculate(unsigned,
                    unsigned userID,
                    const std::string& label,
                    vq4::UnitOpDataArray* data,
                    NkObArray* inlets,
                    NkObArray* outlets,
                    unsigned pass,
                    double& timeStep)
{
    return vq4::RampCalculate(userID, label, data, inlets, outlets, pass, timeStep);
}

std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray* data)
{
    return vq4::RampBuildReport(data);
}

// Plots nothing and returns 1 whatever the arguments.
int UOPDLLPlotHistory(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray*)
{
    return 1;
}
}
