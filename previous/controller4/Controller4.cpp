// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The controller plug-in "CONTROLLER": off, feed-forward (one variable set to an expression of
/// one or two others on every calculation) or feedback (from a chosen run on, one variable
/// adjusted and the units of its control loop re-run until a measured expression meets a
/// target). Its parameter table, exports, calculation, report and error plot.
#include "basekit/BaseStrings.h"
#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"
#include "basekit/NkUIntArray.h"
#include "basekit/Nkf.h"
#include "basekit/Nkxy.h"
#include "basekit/StringFuncs.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/controller4/ControlShared.h"
#include "previous/controller4/ControllerData.h"
#include "previous/controller4/ControllerSearch.h"
#include "previous/controller4/ControllerSheetMembers.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/SequenceBuilders.h"
#include "previous/legacycalc/RunCommands.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamIDTables.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/streamkit4/StreamUserValues.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vq4 {

namespace {

constexpr const char* ControllerModelName = "CONTROLLER";
constexpr const char* ControllerReportTemplate = "CNTRLRPT";
// One more than the highest data id, 170, because row 0 is a placeholder and a row's index is its
// data id. Rows 1 to 170 must all be filled by controllerRowTexts: controllerTables compares their
// texts as strings and cannot take a null one.
constexpr int ControllerRows = 171;

// Numbers 32920 to 32931 form a block that the numbering of the descriptions jumps over. The texts
// in controllerTables fix the arguments of a call: the controller's user number comes first,
// MsgConverged and MsgNotConverged take a second unsigned number, and MsgCurrentError takes one
// double instead.
enum ControllerMessage : unsigned
{
    MsgConverged = 32920,
    MsgNotConverged = 32921,
    MsgChangeTooSmall = 32922,
    MsgNoBracket = 32923,
    MsgGetFailed = 32924,
    MsgSetFailed = 32925,
    MsgLowerBound = 32926,
    MsgUpperBound = 32927,
    MsgOutOfBound = 32928,
    MsgLoopFailed = 32929,
    MsgNotFeedback = 32930,
    MsgNoLoopUnits = 32931,
    MsgCurrentError = 32993,
};

// Both pointers are borrowed, so the texts must outlive the rows: they are string literals or
// entries of the static loopNames.
struct RowText
{
    int kind;
    const char* format;
    const char* text;
};

/// The description, kind and format of each row.
std::vector<RowText> controllerRowTexts()
{
    std::vector<RowText> rows(ControllerRows, RowText {0, nullptr, nullptr});
    const RowText legacy[48] = {
        {3, "%d", "Controller mode"},
        {3, "%u", "Stream/UnitOp to be set"},
        {3, "%u", "Stream/UnitOp userID"},
        {3, "%-12.4f", "Optional minimum adjust value"},
        {3, "%-12.4f", "Otional maximum adjust value"},
        {3, "%-12.4f", "FB Model - relative stepSize"},
        {3, "%u", "Stream/UnitOp variable number"},
        {3, "%-12.4f", "Stream/UnitOp scale factor"},
        {3, "%d", "Stream/UnitOp flag"},
        {3, "%u", "Stream/UnitOp userID"},
        {3, "%d", "Combining operator"},
        {3, "%u", "Stream/UnitOp variable number"},
        {3, "%-12.4f", "Stream/UnitOp scale factor"},
        {3, "%d", "Stream/UnitOp flag"},
        {3, "%u", "Stream/UnitOp userID"},
        {3, "%-14.8f", "FB - fixed value (constant)"},
        {3, "%u", "FB - IsEqTo varNo"},
        {3, "%-12.4f", "Stream/UnitOp scale factor"},
        {3, "%d", "Stream/UnitOp flag"},
        {3, "%u", "Stream/UnitOp userID"},
        {3, "%u", "FB - starting recycle loop"},
        {3, nullptr, "FB - IsEqTo unitkit"},
        {3, "%-12.4e", "FB - Tolerance"},
        {3, "%u", "FB - Iterations"},
        {3, "%u", "Stream userID"},
        {3, "%-12.4f", "FB - maximum change"},
        {3, "%d", "FB - sign flag"},
    };
    // Entry 0 becomes row 1, so a position in the array is one less than the data id. The 27
    // entries written out fill rows 1 to 27, and the unused rest of the array is not copied.
    for (int i = 0; i < 27; ++i)
        rows[1 + i] = legacy[i];
    // Static because the rows keep pointers into these strings after the function returns. All 40
    // names are added before the first pointer is taken, since growth of the vector moves the
    // strings and could leave earlier pointers stale.
    static std::vector<std::string> loopNames;
    if (loopNames.empty())
        for (int i = 1; i <= 40; ++i)
            loopNames.push_back("Loop UnitOp #" + std::to_string(i));
    for (int i = 0; i < 20; ++i)
        rows[28 + i] = {3, "%u", loopNames[i].c_str()};
    rows[48] = {3, nullptr, "Set/Adjust engineering units"};
    for (int i = 49; i <= 78; ++i)
        rows[i] = {3, "%-12.5g", "Internal use only"};
    // The loop units lie in two separate ranges: names 1 to 20 at rows 28 to 47, names 21 to 40 at
    // rows 79 to 98.
    for (int i = 0; i < 20; ++i)
        rows[79 + i] = {3, "%u", loopNames[20 + i].c_str()};
    // The order counts, because entry i becomes row 99 + i: the controller mode is entry 24 and so
    // row 123, the loop record ids are entry 71 and so row 170. The report formatters and
    // ControllerXRefArray use these numbers, so a line inserted here would shift all rows after
    // it.
    const RowText later[] = {
        {1, nullptr, "Variable 1 engineering units"},
        {1, nullptr, "Variable 2 engineering units"},
        {1, "%d", "FB - Model"},
        {1, "%d", "FB - Brackets"},
        {1, "%d", "Set or Adjusted object type"},
        {1, "%d", "Set or Adjusted object user id"},
        {3, "%-12.5g", "Internal tolerance"},
        {3, "%-12.5g", "Internal lower bound"},
        {3, "%-12.5g", "Internal upper bound"},
        {3, "%-12.5g", "Internal relative change"},
        {3, "%-12.5g", "Internal maximum change"},
        {1, "%d", "Internal starting loop"},
        {1, "%d", "Internal maximum iterations"},
        {1, "%d", "Internal sign flag"},
        {1, "%d", "Internal number of brackets"},
        {1, "%d", "Internal search direction"},
        {3, "%-12.5g", "Ind variable at lower bound"},
        {3, "%-12.5g", "Dep variable at lower bound"},
        {3, "%-12.5g", "Ind variable at lower bound"},
        {3, "%-12.5g", "Dep variable at lower bound"},
        {3, "%-12.5g", "Ind variable at old point"},
        {3, "%-12.5g", "Dep variable at old point"},
        {3, "%-12.5g", "Ind variable at current point"},
        {3, "%-12.5g", "Dep variable at current point"},
        {1, "%d", "Controller mode"},
        {1, nullptr, "FF - objType"},
        {1, "%u", "FF - recID"},
        {1, "%u", "FF - varNo"},
        {1, nullptr, "FF - unitkit"},
        {1, nullptr, "FF - EqTo1 objType"},
        {1, "%u", "FF - EqTo1 recID"},
        {1, "%u", "FF - EqTo1 varNo"},
        {1, nullptr, "FF - EqTo1 unitkit"},
        {3, "%-12.4f", "FF - EqTo1 scaleFactor"},
        {1, nullptr, "FF - EqTo operator"},
        {1, nullptr, "FF - EqTo2 objType"},
        {1, "%u", "FF - EqTo2 recID"},
        {1, "%u", "FF - EqTo2 varNo"},
        {1, nullptr, "FF - EqTo2 unitkit"},
        {3, "%-12.4f", "FF - EqTo2 scaleFactor"},
        {1, nullptr, "FB - Adjust objType"},
        {1, "%u", "FB - Adjust recID"},
        {1, "%u", "FB - Adjust varNo"},
        {1, nullptr, "FB - Adjust unitkit"},
        {1, nullptr, "FB - Until1 objType"},
        {1, "%u", "FB - Until1 recID"},
        {1, "%u", "FB - Until1 varNo"},
        {1, nullptr, "FB - Until1 unitkit"},
        {3, "%-12.4f", "FB - Until1 scaleFactor"},
        {1, nullptr, "FB - Until operator"},
        {1, nullptr, "FB - Until2 objType"},
        {1, "%u", "FB - Until2 recID"},
        {1, "%u", "FB - Until2 varNo"},
        {1, nullptr, "FB - Until2 unitkit"},
        {3, "%-12.4f", "FB - Until2 scaleFactor"},
        {1, nullptr, "FB - IsEqTo objType"},
        {3, "%-14.8f", "FB - IsEqTo fixedValue"},
        {1, "%u", "FB - IsEqTo recID"},
        {1, "%u", "FB - IsEqTo varNo"},
        {1, nullptr, "FB - IsEqTo unitkit"},
        {3, "%-12.4f", "FB - IsEqTo scaleFactor"},
        {1, nullptr, "FB - Model"},
        {3, "%-12.4f", "FB - Adjust minVal"},
        {3, "%-12.4f", "FB - Adjust maxVal"},
        {3, "%-12.4f", "FB - Rel stepSize"},
        {3, "%-12.4f", "FB - MaxChange"},
        {1, nullptr, "FB - SignFlag"},
        {1, "%u", "FB - Start recycleLoop"},
        {3, "%-12.4e", "FB - Tolerance"},
        {1, "%u", "FB - Iterations"},
        {1, "%u", "FB - Brackets"},
        {7, nullptr, "FB - Loop recIDs"},
    };
    for (int i = 0; i < 72; ++i)
        rows[99 + i] = later[i];
    return rows;
}

// The two members belong together: the labels in the table are string numbers registered in the
// module.
struct ControllerTables
{
    std::vector<UnitOpData> table;
    tav::res::ResourceModule module {"controller4"};
};

/// The table and the plug-in's strings: each distinct description one string from 32800 on
/// (the message numbers skipped), then the messages and report texts.
const ControllerTables& controllerTables()
{
    static const ControllerTables tables = [] {
        ControllerTables t;
        const std::vector<RowText> rows = controllerRowTexts();
        // Maps a description to its string number, so that rows with equal text share one string.
        // "Stream/UnitOp userID", for example, serves rows 3, 10, 15 and 20.
        std::vector<std::pair<std::string, unsigned>> ids;
        unsigned next = 32800;
        // Keeps index and data id equal. ctrlReal indexes the table with a data id, and
        // ControllerXRefArray hands out this row as its first entry.
        t.table.push_back({0, 0, 0, 0, nullptr});
        for (int i = 1; i < ControllerRows; ++i) {
            unsigned label = 0;
            for (const auto& p : ids)
                if (p.first == rows[i].text)
                    label = p.second;
            if (!label) {
                // After 32919 the numbering goes on at 32932, behind the message block.
                // Descriptions have room up to 32992, since 32993 belongs to MsgCurrentError.
                if (next == MsgConverged)
                    next = MsgNoLoopUnits + 1;
                label = next++;
                ids.emplace_back(rows[i].text, label);
                t.module.addString(label, rows[i].text);
            }
            t.table.push_back({unsigned(i), label, rows[i].kind, 0, rows[i].format});
        }
        t.module.addString(MsgConverged, "Controller %u has converged in %u iterations");
        t.module.addString(MsgNotConverged, "Controller %u did not converge after %u runs");
        t.module.addString(MsgChangeTooSmall,
                           "Controller %u: change in adjusted variable is too small");
        t.module.addString(MsgNoBracket, "Controller %u can not bracket a solution");
        t.module.addString(MsgGetFailed, "Controller %u failed in getting Stream/UnitOp data");
        t.module.addString(MsgSetFailed, "Controller %u failed in setting Stream/UnitOp data");
        t.module.addString(MsgLowerBound,
                           "Controller %u: independent variable reached lower bound");
        t.module.addString(MsgUpperBound,
                           "Controller %u: independent variable reached upper bound");
        t.module.addString(MsgOutOfBound,
                           "Controller %u: starting value of  adjusted  is out of bound");
        t.module.addString(MsgLoopFailed,
                           "Controller %u: one or more units in controller loop did not converge");
        t.module.addString(MsgNotFeedback, "Controller %u is not a  feedback controller");
        t.module.addString(MsgNoLoopUnits, "Controller %u can not identify controller loop units");
        t.module.addString(MsgCurrentError, "Current controller error is %6.4g");
        return t;
    }();
    return tables;
}

const tav::res::ResourceModule& controllerResources()
{
    return controllerTables().module;
}

// ---- Variable accessors ----

/// Reads a stream's value (a value id, or a settable data id) with the stream's molecular
/// weight current for the conversion; no stream gives 0 and failure.
int readStream(double& out, unsigned recID, unsigned variable, bool settable)
{
    NkStream* stream = recID ? FindStreamByRecID(recID) : nullptr;
    if (!stream) {
        out = 0.0;
        return 0;
    }
    StreamInput store(0);
    std::unique_ptr<StreamDataArray> data(store.LoadData(stream));
    // Here out keeps the caller's value, unlike the missing stream above, which sets it to 0.
    if (!data)
        return 0;
    // SetCurMW hands back the weight it replaces. It is put back after the read, successful or
    // not, so that a later conversion for another stream does not use this one's weight.
    const double previous = SetCurMW(data->GetMW());
    const int ok =
        settable ? data->GetStreamData(out, variable) : data->GetStreamValue(out, variable);
    SetCurMW(previous);
    return ok;
}

// Takes value ids, the numbering used by operands and targets, while ReadStreamData takes the data
// ids of set and adjusted variables. The same number can mean different things in the two, so the
// reader must match the kind of id.
int ReadStreamValue(double& out, unsigned recID, unsigned variable)
{
    return readStream(out, recID, variable, false);
}

int ReadStreamData(double& out, unsigned recID, unsigned variable)
{
    return readStream(out, recID, variable, true);
}

/// The unit's real item of that data id; 0 and failure for any other item or none.
int ReadUnitOpVariable(double& out, unsigned recID, unsigned variable)
{
    NkUnitOp* unit = recID ? FindUnitOpByRecID(recID) : nullptr;
    out = 0.0;
    if (!unit)
        return 0;
    UnitOpInput store(0);
    std::unique_ptr<UnitOpDataArray> data(store.LoadData(unit));
    const auto* item = data ? dynamic_cast<const Nkf*>(data->GetData(variable, 1)) : nullptr;
    if (!item)
        return 0;
    out = item->GetValue();
    return 1;
}

/// A base value set as the user's value of its unit class; the stream's molecular weight
/// converts flows.
int WriteStreamVariable(unsigned recID, unsigned variable, int units, double value)
{
    double mw = 0.0;
    if (NkStream* stream = FindStreamByRecID(recID)) {
        StreamInput store(0);
        std::unique_ptr<StreamDataArray> data(store.LoadData(stream));
        if (data)
            mw = data->GetMW();
    }
    const double previous = SetCurMW(mw);
    // Has to run between the two SetCurMW calls, because a flow conversion uses the current
    // weight. If the stream or its data cannot be loaded, the weight is 0 here and the update
    // below decides whether the call succeeds.
    const double user = GetUserValue(value, units, -1);
    SetCurMW(previous);
    return UpdateStreamWithUserVal(recID, variable, user, std::string());
}

/// The host's update numbers a unit's items as its record parameters: data id + 1.
int WriteUnitOpVariable(unsigned recID, unsigned variable, int units, double value)
{
    NkUnitOp* unit = recID ? FindUnitOpByRecID(recID) : nullptr;
    if (!unit)
        return 0;
    const double user = GetUserValue(value, units, -1);
    return UpdateUnitOpWithUserVal(unit->GetUserID(), variable + 1, user, units, std::string());
}

// One number the controller can read or write, whatever it belongs to. Both methods return 1 for
// success and 0 for failure. The base versions fail, so a kind that cannot be written, such as
// StreamValueAccessor, needs no Set of its own. The stream and unit versions of Set take base
// units and do not apply the factor.
class VariableAccessor
{
public:
    VariableAccessor(unsigned recID, unsigned variable, int units, double factor)
        : m_recID(recID)
        , m_variable(variable)
        , m_units(units)
        , m_factor(factor)
    {}
    virtual ~VariableAccessor() = default;
    virtual int Get(double&) { return 0; }
    virtual int Set(double) { return 0; }

protected:
    unsigned m_recID;
    unsigned m_variable;
    // The unit class for the conversion to user units on writing; the Get methods do not use it.
    int m_units;
    // The scale applied on reading; in ConstantAccessor it is the value itself.
    double m_factor;
};

class StreamValueAccessor : public VariableAccessor
{
public:
    using VariableAccessor::VariableAccessor;
    int Get(double& out) override
    {
        double v = out;
        if (!ReadStreamValue(v, m_recID, m_variable)) {
            // When the stream exists but the read failed, out stays as the caller passed it;
            // without the stream it becomes 0.
            if (!FindStreamByRecID(m_recID))
                out = 0.0;
            return 0;
        }
        out = m_factor * v;
        return 1;
    }
};

// Reads by data id instead of value id, which is what makes Set possible: the same id goes to
// WriteStreamVariable.
class StreamDataAccessor : public VariableAccessor
{
public:
    using VariableAccessor::VariableAccessor;
    int Get(double& out) override
    {
        double v = out;
        if (!ReadStreamData(v, m_recID, m_variable)) {
            if (!FindStreamByRecID(m_recID))
                out = 0.0;
            return 0;
        }
        out = m_factor * v;
        return 1;
    }
    int Set(double value) override
    {
        return WriteStreamVariable(m_recID, m_variable, m_units, value);
    }
};

class UnitOpVariableAccessor : public VariableAccessor
{
public:
    using VariableAccessor::VariableAccessor;
    int Get(double& out) override
    {
        double v = 0.0;
        const int ok = ReadUnitOpVariable(v, m_recID, m_variable);
        // ReadUnitOpVariable leaves v at 0 when it fails, so out becomes 0 then, while the stream
        // accessors can keep the old value. Callers therefore have to go by the return value.
        out = m_factor * v;
        return ok;
    }
    int Set(double value) override
    {
        return WriteUnitOpVariable(m_recID, m_variable, m_units, value);
    }
};

// The factor holds the finished number: a fixed target of 50 with scale 2 and no unit conversion
// arrives here as 100. Set changes this object and nothing in the controller's stored data.
class ConstantAccessor : public VariableAccessor
{
public:
    using VariableAccessor::VariableAccessor;
    int Get(double& out) override
    {
        out = m_factor;
        return 1;
    }
    int Set(double value) override
    {
        m_factor = value;
        return 1;
    }
};

// Kind -1 is a stream read by value id, 0 a stream read and written by data id, 1 a unit's item
// and 2 a constant. Any other kind gives null, so the result has to be tested before use; getValue
// does so for reading.
std::unique_ptr<VariableAccessor>
MakeAccessor(int kind, unsigned recID, unsigned variable, int units, double factor)
{
    switch (kind) {
    case -1:
        return std::make_unique<StreamValueAccessor>(recID, variable, units, factor);
    case 0:
        return std::make_unique<StreamDataAccessor>(recID, variable, units, factor);
    case 1:
        return std::make_unique<UnitOpVariableAccessor>(recID, variable, units, factor);
    case 2:
        return std::make_unique<ConstantAccessor>(recID, variable, units, factor);
    default:
        return nullptr;
    }
}

/// An operand or a target: a stream is read as a value, never set.
std::unique_ptr<VariableAccessor> operandAccessor(const ControllerObject& o, double factor)
{
    // Kind 0 turns into -1 so that the variable number is looked up as a value id. The other kinds
    // pass unchanged, and an unknown one gives null.
    return MakeAccessor(o.kind == 0 ? -1 : o.kind, o.recID, o.variable, o.units, factor);
}

// Treats a null accessor as a failed read, so an object that was not selected ends in the caller's
// failure message and not in a call through null.
int getValue(VariableAccessor* a, double& v)
{
    return a ? a->Get(v) : 0;
}

/// first (op) second, minus the target when one is given; 0 when a read failed.
int CombineOperands(double& result,
                    VariableAccessor* first,
                    int op,
                    VariableAccessor* second,
                    VariableAccessor* target)
{
    // The scales are already in the values the accessors return. First 10, operator 2, second 4
    // and target 5 give 10 - 4 - 5 = 1. The result is written at the very end, so a failed read
    // leaves the caller's variable alone.
    double v = 0.0;
    if (!getValue(first, v))
        return 0;
    // With operator 0 the second operand is not touched and may be null. With any other code it
    // must be readable, even if the switch does not know the code and leaves the first value as it
    // is.
    if (op != 0) {
        double w = 0.0;
        if (!getValue(second, w))
            return 0;
        switch (op) {
        case 1:
            v += w;
            break;
        case 2:
            v -= w;
            break;
        case 3:
            v *= w;
            break;
        case 4:
            v /= w;
            break;
        default:
            break;
        }
    }
    // A null target means there is nothing to subtract; feed-forward calls it this way to get the
    // plain expression.
    if (target) {
        double t = 0.0;
        if (!target->Get(t))
            return 0;
        v -= t;
    }
    result = v;
    return 1;
}

// Limits and fixed values are kept in user units, while the accessors work in base units. Zero,
// and any value with a negative unit class, is returned unchanged.
double toBaseUnits(double value, int units)
{
    return units >= 0 && value != 0.0 ? GetBaseValue(value, units, -1) : value;
}

/// The feedback accessors: adjusted, measured #1 and #2, target.
struct FeedbackAccessors
{
    std::unique_ptr<VariableAccessor> adjust, until1, until2, target;

    // The accessors copy ids, unit classes and factors, so they must be built after the settings
    // are loaded and again when those change. The adjusted variable gets factor 1, so that a value
    // read from it can be set back unchanged.
    explicit FeedbackAccessors(const ControllerData& r)
    {
        adjust =
            MakeAccessor(r.adjust.kind, r.adjust.recID, r.adjust.variable, r.adjust.units, 1.0);
        until1 = operandAccessor(r.until1, r.until1.scale);
        if (r.untilOp != 0)
            until2 = operandAccessor(r.until2, r.until2.scale);
        // For a constant the factor is the whole target: the fixed value is converted first and
        // scaled afterwards, an order that matters for units with an offset. For a stream or unit
        // the scale alone is passed, since the value is read on each Get.
        const double factor = r.target.kind == 2
                                  ? toBaseUnits(r.fixedValue, r.target.units) * r.target.scale
                                  : r.target.scale;
        target = operandAccessor(r.target, factor);
    }
    // Positive when the measured expression lies above the target. The streams and units are read
    // anew on each call, so it has to be called after the loop units have run.
    int error(const ControllerData& r, double& err)
    {
        return CombineOperands(err, until1.get(), r.untilOp, until2.get(), target.get());
    }
};

// Gives 0 for a constant, an unset object or a record that cannot be found, which the report takes
// as nothing to print.
unsigned objectUserID(const ControllerObject& o)
{
    if (o.kind == 0) {
        const NkStream* s = FindStreamByRecID(o.recID);
        return s ? s->GetUserID() : 0;
    }
    if (o.kind == 1) {
        const NkUnitOp* u = FindUnitOpByRecID(o.recID);
        return u ? u->GetUserID() : 0;
    }
    return 0;
}

// Chooses the units to re-run. If at least one loop slot is filled, the list is used as it stands;
// otherwise the loop is worked out from the adjusted, measured and target objects. The caller owns
// the sequence and must test it for null.
CalcSequence* BuildControllerSequence(unsigned recID, unsigned userID, const ControllerData& r)
{
    bool listed = false;
    for (unsigned u : r.loopUser)
        listed = listed || u != 0;
    if (listed) {
        // Record id and user id at the same position describe the same unit, so empty slots are
        // added to both arrays as well to keep them in step.
        NkUIntArray recs, users;
        for (int i = 0; i < ControllerLoopSlots; ++i) {
            recs.Add(r.loopRec[i]);
            users.Add(r.loopUser[i]);
        }
        return BuildOneShotSequence(recs, users);
    }
    // Describes an object by three numbers: record id, user id, and 1 for a stream or 0 otherwise.
    // A constant or unset object gives three zeros.
    auto ref = [](const ControllerObject& o, unsigned& id, unsigned& user, unsigned& stream) {
        id = o.kind == 0 || o.kind == 1 ? o.recID : 0;
        user = objectUserID(o);
        stream = o.kind == 0 ? 1 : 0;
    };
    unsigned v[12] = {};
    ref(r.adjust, v[0], v[1], v[2]);
    ref(r.until1, v[3], v[4], v[5]);
    ControllerObject none;
    // Without an operator the second measured object is left out, whatever its settings still
    // hold, so it does not widen the loop.
    ref(r.untilOp != 0 ? r.until2 : none, v[6], v[7], v[8]);
    ref(r.target, v[9], v[10], v[11]);
    return BuildFBControllerSequence(recID, userID, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                                     v[8], v[9], v[10], v[11]);
}

/// The feedback search within one call; the result is the calculation's. ran tells whether the
/// control loop was run.
int FeedbackPass(ControllerData& r, unsigned recID, unsigned userID, unsigned run, bool& ran)
{
    std::unique_ptr<CalcSequence> sequence(BuildControllerSequence(recID, userID, r));
    if (!sequence) {
        PrintfMsgBox(MsgGetFailed, userID);
        return 0;
    }
    FeedbackAccessors acc(r);
    int result = 1;
    bool restart = false;
    // Each turn measures the error of the flowsheet as it stands, tests whether to stop, then
    // moves the adjusted variable and re-runs the loop units so that the next turn has a new state
    // to measure. Convergence is tested first, so a target that is met wins over the small-change
    // and run limits.
    for (;;) {
        double err = 0.0;
        if (!acc.error(r, err)) {
            PrintfMsgBox(MsgGetFailed, userID);
            result = 0;
            break;
        }
        r.current.y = err;
        double target = 0.0;
        getValue(acc.target.get(), target);
        // The error is divided by the target when that is above 1 and by 1 otherwise, so a target
        // near 0 cannot inflate the ratio. An error of 5 with target 200 gives 0.025; an error of
        // 0.3 with target 0.5 stays 0.3.
        r.relError() = err / std::max(target, 1.0);
        r.lastRun() = int(run);
        // The first run of a search discards the state stored by an earlier one. The relative
        // change is set to 1 because there is no previous point yet, and a 0 would trip the
        // small-change test below. The adjusted variable is read from the flowsheet at this point;
        // later runs go on from r.current.x.
        if (run == r.startLoop) {
            r.searchState() = SearchInitial;
            r.relChange() = 1.0;
            double x = 0.0;
            if (!getValue(acc.adjust.get(), x)) {
                PrintfMsgBox(MsgGetFailed, userID);
                result = 0;
                break;
            }
            r.current.x = x;
            const double lo = toBaseUnits(r.minimum, r.adjust.units);
            const double hi = toBaseUnits(r.maximum, r.adjust.units);
            // Equal limits, such as 0 and 0, mean that there are none. A start outside the limits
            // is reported but does not fail: unless it already meets the target, it is moved to
            // the middle of the limits below.
            if (lo != hi && (x < lo || x > hi)) {
                MsgWinAddLine(MsgOutOfBound, userID);
                restart = true;
            }
        } else {
            // Relative to the previous value, but never divided by less than 1: from 200 to 210
            // gives 0.05, from 0.5 to 0.6 gives 0.1.
            const double d = std::abs(r.previous.x) > 1.0 ? std::abs(r.previous.x) : 1.0;
            r.relChange() = (r.current.x - r.previous.x) / d;
        }
        // Leaving before any new step keeps the adjusted value whose results were just measured,
        // so variable and loop units agree.
        if (std::abs(r.relError()) < r.tolerance) {
            MsgWinAddLine(MsgConverged, userID, run);
            break;
        }
        // The limit is a ten-thousandth of the tolerance: with 0.001, a relative change below
        // 0.0000001 stops the search, because further steps would hardly move the error.
        if (std::abs(r.relChange()) < r.tolerance * 0.0001) {
            PrintfMsgBox(MsgChangeTooSmall, userID);
            MsgWinAddLine(MsgChangeTooSmall, userID);
            MsgWinAddLine(MsgCurrentError, r.relError());
            result = 0;
            break;
        }
        // With starting loop 3 and 20 iterations, runs 3 to 23 may still take a step. Run 24 is
        // tested for convergence and, if it fails that, ends here.
        if (r.startLoop + r.iterations < run) {
            PrintfMsgBox(MsgNotConverged, userID, r.iterations);
            MsgWinAddLine(MsgNotConverged, userID, r.iterations);
            MsgWinAddLine(MsgCurrentError, r.relError());
            result = 0;
            break;
        }
        // At a bound, errors of equal sign at this point and the previous one show no sign change
        // between them, so there is no bracket to narrow. With opposite signs, or an error of
        // exactly 0, the search may go on.
        if (r.searchState() == SearchAtBound && r.current.y * r.previous.y > 0.0) {
            PrintfMsgBox(MsgNoBracket, userID);
            result = 0;
            break;
        }
        // The default sends the loop round again within this call; the restart branch relies on it
        // because it does not ask TakeSearchStep.
        int code = SearchNewValue;
        if (restart) {
            // Restarted at the middle of the bounds and evaluated there in this call.
            restart = false;
            // The out-of-range start is kept as the previous point, so the next turn can work out
            // a relative change. Limits of 10 and 30 put the new value at 20.
            r.previous = r.current;
            r.current.x =
                (toBaseUnits(r.minimum, r.adjust.units) + toBaseUnits(r.maximum, r.adjust.units)) /
                2.0;
        } else {
            // Works on r in place: the next value to try is taken from r.current.x, and the code
            // tells how to go on.
            code = TakeSearchStep(r);
            // Past a limit the new value is not set and the loop units are not run, so the
            // flowsheet stays at the last value tried.
            if (code == SearchPastLower || code == SearchPastUpper) {
                PrintfMsgBox(code == SearchPastLower ? MsgLowerBound : MsgUpperBound, userID);
                break;
            }
        }
        if (!acc.adjust || !acc.adjust->Set(r.current.x)) {
            PrintfMsgBox(MsgSetFailed, userID);
            result = 0;
            break;
        }
        // Set before the run, because a run that fails part of the way may already have changed
        // streams, and ControllerCalculate uses this flag to reload its inlet.
        ran = true;
        if (sequence->Run(0, int(run), 0.0) != CalcDone) {
            PrintfMsgBox(MsgLoopFailed, userID);
            result = 0;
            break;
        }
        // Counts the runs made inside this call too. That keeps the reset at the starting loop
        // from happening twice and makes these runs count towards the iteration limit.
        ++run;
        // Any code other than SearchNewValue gives control back after this one run. The search
        // state lives in r, which the caller saves, so a later call with a higher run number can
        // continue from it.
        if (code != SearchNewValue)
            break;
    }
    return result;
}

// ---- Report ----

const UnitOpDataArray*& ctrlReportData()
{
    // The formatters have a fixed parameter list without room for the unit's data, so they fetch
    // it here. The pointer is returned by reference so that BuildControlReport can set it; being
    // shared, it serves one report at a time.
    static const UnitOpDataArray* data = nullptr;
    return data;
}

// Declared ahead because the formatters look up their own row in the table, while the table in
// turn names the formatters.
extern const BldRptTable ControllerReportTable[];

int itemInt(unsigned id, int def = 0)
{
    int v = 0;
    const UnitOpDataArray* d = ctrlReportData();
    // The default stands in for missing data as well as for a missing item. Callers asking for an
    // object kind pass -1, because 0 is itself a kind, a stream.
    return d && d->UnloadIntData(v, id) ? v : def;
}

/// Record ids, variable ids and counts are 16-bit words without a sign.
unsigned itemUInt(unsigned id)
{
    // A word above 32767 can come back negative from the signed read: -25536 becomes 40000 again.
    return unsigned(std::uint16_t(itemInt(id)));
}

int ctrlIdentity(std::vector<std::string>&,
                 std::string& out,
                 const std::string& format,
                 const std::string&,
                 int,
                 int)
{
    const std::string text = ControlUnitIdentity(ctrlReportData());
    if (!text.empty())
        FormatReportField(out, format, text);
    return 1;
}

int ctrlCondition(std::vector<std::string>&,
                  std::string&,
                  const std::string&,
                  const std::string&,
                  int row,
                  int iteration)
{
    // A condition can hold at iteration 0 only; from iteration 1 on the answer is 0, so a section
    // is not repeated.
    if (iteration > 0)
        return 0;
    // The ids 1 to 8 number conditions and are not data ids; the items tested are named in the
    // cases. Id 4, the section end, has no case and gives 0.
    switch (ControllerReportTable[row].id) {
    case 1:
        return itemInt(123) == 0;
    case 2:
        return itemInt(123) == 1;
    case 3:
        return itemInt(123) == 2;
    case 5:
        return itemInt(133) != 0;
    case 6:
        return itemInt(148) != 0;
    case 7:
        // A missing target kind reads as -1 and counts as not constant. This case and the next are
        // exact opposites, so one of the two target sections applies at a time.
        return itemInt(154, -1) != 2;
    case 8:
        return itemInt(154, -1) == 2;
    default:
        return 0;
    }
}

/// The object kind of the item, with the rule of a record id present.
int reportKind(unsigned kindItem)
{
    // Relies on the record id being stored right after the kind, as with 124 and 125. That does
    // not hold for the target, where 155 is the fixed value, so callers read item 154 themselves.
    const int kind = itemInt(kindItem, -1);
    return kind == -1 && itemInt(kindItem + 1) != 0 ? 0 : kind;
}

int ctrlKind(std::vector<std::string>&,
             std::string& out,
             const std::string& format,
             const std::string&,
             int row,
             int)
{
    const unsigned id = ControllerReportTable[row].id;
    const int kind = id == 154 ? itemInt(154, -1) : reportKind(id);
    static const char* const names[] = {"Stream", "UnitOp", "Constant"};
    FormatReportField(out, format,
                      std::string(kind >= 0 && kind <= 2 ? names[kind] : "Not selected"));
    return 1;
}

int ctrlUserID(std::vector<std::string>&,
               std::string& out,
               const std::string& format,
               const std::string&,
               int row,
               int)
{
    const unsigned id = ControllerReportTable[row].id;
    const unsigned rec = itemUInt(id);
    // The kind normally lies one item before the record id, so row 125 looks at 124. The target is
    // the exception: its record id is 156 and its kind 154.
    const int kind = id == 156 ? itemInt(154, -1) : reportKind(id - 1);
    ControllerObject o;
    // Repeats for the target the rule of reportKind, which the line above passes by: a record id
    // without a kind means a stream.
    o.kind = kind == -1 && rec ? 0 : kind;
    o.recID = rec;
    const unsigned user = rec ? objectUserID(o) : 0;
    if (user)
        FormatReportField(out, format, user);
    return 1;
}

int ctrlVarNo(std::vector<std::string>&,
              std::string& out,
              const std::string& format,
              const std::string&,
              int row,
              int)
{
    const unsigned id = ControllerReportTable[row].id;
    const unsigned variable = itemUInt(id);
    if (!variable)
        return 1;
    // Kind, record id and variable are three items in a row, so row 126 uses 124 and 125. For the
    // target the fixed value lies in between, and row 157 uses 154 and 156.
    const unsigned kindItem = id == 157 ? 154 : id - 2;
    const unsigned rec = itemUInt(id == 157 ? 156 : id - 1);
    const int kind = kindItem == 154 ? itemInt(154, -1) : reportKind(kindItem);
    std::string text;
    if (kind == 0 || (kind == -1 && rec)) {
        // The set variable, 126, and the adjusted one, 141, are stored as data ids, the others as
        // value ids, just as the accessors read them. Looking a number up in the wrong numbering
        // would print another variable's name.
        const bool settable = id == 126 || id == 141;
        const unsigned sid = settable ? GetResourceIDFromStreamDataID(variable)
                                      : GetResourceIDFromStreamValueID(variable);
        if (sid)
            text = tav::res::loadString(sid);
    } else if (kind == 1) {
        const NkUnitOp* unit = FindUnitOpByRecID(rec);
        // A unit names its own variables in its cross-reference list, which is owned and freed
        // here. Without a list the bare number is printed; with a list that lacks the id the field
        // stays empty.
        std::unique_ptr<NkDataArray> list(unit ? LoadDataXRefArray(unit) : nullptr);
        if (list) {
            for (int i = 0; i < list->GetSize(); ++i)
                if (const auto* e = dynamic_cast<const UnitOpDataDescriptor*>(list->GetAt(i)))
                    if (e->GetDataID() == variable) {
                        text = e->GetLabel();
                        break;
                    }
        } else {
            text = std::to_string(variable);
        }
    }
    if (!text.empty())
        FormatReportField(out, format, text);
    return 1;
}

int ctrlUnitkit(std::vector<std::string>&,
                std::string& out,
                const std::string& format,
                const std::string&,
                int row,
                int)
{
    const int code = itemInt(ControllerReportTable[row].id);
    // Code 0 stands for no unit class and leaves the field empty.
    if (code != 0)
        FormatReportField(out, format, std::string(GetEUString(code, -1)));
    return 1;
}

int ctrlReal(std::vector<std::string>&,
             std::string& out,
             const std::string& format,
             const std::string&,
             int row,
             int)
{
    const UnitOpDataArray* d = ctrlReportData();
    const unsigned id = ControllerReportTable[row].id;
    double v = 0.0;
    // The table can be indexed by data id because its rows are in id order. A value of 0 prints
    // nothing, so unset limits and scales appear blank.
    if (d && d->UnloadFloatObj(v, controllerTables().table[id], 1) && v != 0.0)
        FormatReportField(out, format, v);
    return 1;
}

int ctrlOperator(std::vector<std::string>&,
                 std::string& out,
                 const std::string& format,
                 const std::string&,
                 int row,
                 int)
{
    static const char* const names[] = {"No Operator", "( + ) <add>", "( - ) <subtract>",
                                        "( * ) <multiply>", "( / ) <divide>"};
    const int op = itemInt(ControllerReportTable[row].id);
    // A code outside 0 to 4 is shown as "No Operator", so this field is filled in every case.
    FormatReportField(out, format, std::string(op >= 0 && op <= 4 ? names[op] : names[0]));
    return 1;
}

int ctrlSignFlag(std::vector<std::string>&,
                 std::string& out,
                 const std::string& format,
                 const std::string&,
                 int,
                 int)
{
    static const char* const names[] = {"Allow model to decide", "Positive", "Negative"};
    // One table row uses this formatter, so the item number is written here directly. A missing
    // item reads as 0 and prints "Allow model to decide", while a value outside 0 to 2 prints
    // nothing.
    const int flag = itemInt(165);
    if (flag >= 0 && flag <= 2)
        FormatReportField(out, format, std::string(names[flag]));
    return 1;
}

int ctrlCount(std::vector<std::string>&,
              std::string& out,
              const std::string& format,
              const std::string&,
              int row,
              int)
{
    const unsigned v = itemUInt(ControllerReportTable[row].id);
    if (v != 0)
        FormatReportField(out, format, v);
    return 1;
}

// In the rows from 124 on, the first number is a data id from controllerRowTexts, and several
// formatters work out neighbouring ids from it. The data layout and this table must therefore
// change together.
const BldRptTable ControllerReportTable[] = {
    {0, "UNIT_ID", ctrlIdentity},
    {1, "OFF_MODE", ctrlCondition},
    {2, "FF_MODE", ctrlCondition},
    {3, "FB_MODE", ctrlCondition},
    {4, "SECTION_END", ctrlCondition},
    {5, "FF_OPERATOR", ctrlCondition},
    {6, "FB_OPERATOR", ctrlCondition},
    {7, "FB_STRORUOP", ctrlCondition},
    {8, "FB_CONSTANT", ctrlCondition},
    {124, "FF_SET_TYPE", ctrlKind},
    {128, "FF_EQTO1_TYPE", ctrlKind},
    {134, "FF_EQTO2_TYPE", ctrlKind},
    {139, "FB_ADJUST_TYPE", ctrlKind},
    {143, "FB_UNTIL1_TYPE", ctrlKind},
    {149, "FB_UNTIL2_TYPE", ctrlKind},
    {154, "FB_ISEQTO_TYPE", ctrlKind},
    {125, "FF_SET_USERID", ctrlUserID},
    {129, "FF_EQTO1_USERID", ctrlUserID},
    {135, "FF_EQTO2_USERID", ctrlUserID},
    {140, "FB_ADJUST_USERID", ctrlUserID},
    {144, "FB_UNTIL1_USERID", ctrlUserID},
    {150, "FB_UNTIL2_USERID", ctrlUserID},
    {156, "FB_ISEQTO_USERID", ctrlUserID},
    {126, "FF_SET_VARNO", ctrlVarNo},
    {130, "FF_EQTO1_VARNO", ctrlVarNo},
    {136, "FF_EQTO2_VARNO", ctrlVarNo},
    {141, "FB_ADJUST_VARNO", ctrlVarNo},
    {145, "FB_UNTIL1_VARNO", ctrlVarNo},
    {151, "FB_UNTIL2_VARNO", ctrlVarNo},
    {157, "FB_ISEQTO_VARNO", ctrlVarNo},
    {127, "FF_SET_UNITKIT", ctrlUnitkit},
    {131, "FF_EQTO1_UNITKIT", ctrlUnitkit},
    {137, "FF_EQTO2_UNITKIT", ctrlUnitkit},
    {142, "FB_ADJUST_UNITKIT", ctrlUnitkit},
    {146, "FB_UNTIL1_UNITKIT", ctrlUnitkit},
    {152, "FB_UNTIL2_UNITKIT", ctrlUnitkit},
    {158, "FB_ISEQTO_UNITKIT", ctrlUnitkit},
    {132, "FF_EQTO1_SCALE", ctrlReal},
    {138, "FF_EQTO2_SCALE", ctrlReal},
    {147, "FB_UNTIL1_SCALE", ctrlReal},
    {153, "FB_UNTIL2_SCALE", ctrlReal},
    {159, "FB_ISEQTO_SCALE", ctrlReal},
    {155, "FB_ISEQTO_FIXEDVAL", ctrlReal},
    {161, "FB_ADJUST_MINVAL", ctrlReal},
    {162, "FB_ADJUST_MAXVAL", ctrlReal},
    {163, "FB_RELSTEPSIZE", ctrlReal},
    {164, "FB_MAXCHANGE", ctrlReal},
    {167, "FB_TOLERANCE", ctrlReal},
    {133, "FF_EQTO_OPERATOR", ctrlOperator},
    {148, "FB_UNTIL_OPERATOR", ctrlOperator},
    {165, "FB_SIGNFLAG", ctrlSignFlag},
    {166, "FB_STARTRECYCLELOOP", ctrlCount},
    {168, "FB_ITERATIONS", ctrlCount},
    {169, "FB_BRACKETS", ctrlCount},
};
// Passed to BuildControlReport as the row count; the assertion stops the build when a row is added
// or removed without changing it.
constexpr int ControllerReportRows = 54;
static_assert(sizeof(ControllerReportTable) / sizeof(ControllerReportTable[0]) ==
              ControllerReportRows);

} // namespace

namespace {

// The sheet edits numbers as text. A scale is shown with four decimals, so 0.123456 comes back as
// 0.1235 once the sheet is accepted. Set and adjusted variables have no scale, which is what the
// flag is for.
ControllerSheetObject sheetObject(const ControllerObject& o, bool scaled)
{
    ControllerSheetObject s;
    s.kind = o.kind;
    s.recID = o.recID;
    s.variable = o.variable;
    s.units = o.units;
    if (scaled)
        s.scale = tav::format("%-12.4f", o.scale);
    return s;
}

// The reverse of sheetObject. Without the flag the stored scale stays as it was; with it, text
// that is not a number gives 0.
void recordObject(ControllerObject& o, const ControllerSheetObject& s, bool scaled)
{
    o.kind = s.kind;
    o.recID = s.recID;
    o.variable = s.variable;
    o.units = s.units;
    if (scaled)
        o.scale = std::atof(s.scale.c_str());
}

} // namespace

int ControllerGetUserInput(unsigned recID,
                           unsigned userID,
                           const std::string& label,
                           UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&controllerResources());
    tav::DynLib window;
    // Null when either the library or its entry point is missing; both cases end in the message
    // below.
    const auto run =
        window.open(tav::programDirectory() + "/controller4_gui.DLL")
            ? reinterpret_cast<ControllerInputSheetFn>(window.symbol("ControllerInputSheet"))
            : nullptr;
    if (!run || !data) {
        tav::host().messageBox("The input dialog of the controller cannot be shown here",
                               ControllerModelName, tav::MbOk | tav::MbIconInformation);
        return 2;
    }
    ControllerData r;
    // All settings are loaded, not just those on the sheet, so whatever the sheet does not show
    // goes back unchanged when r is saved.
    LoadControllerData(r, *data);
    ControllerSheetMembers m;
    m.controllerRec = recID;
    m.controllerUser = userID;
    m.mode = r.mode;
    m.set = sheetObject(r.set, false);
    m.first = sheetObject(r.first, true);
    m.second = sheetObject(r.second, true);
    m.op = r.op;
    m.adjust = sheetObject(r.adjust, false);
    m.until1 = sheetObject(r.until1, true);
    m.until2 = sheetObject(r.until2, true);
    m.untilOp = r.untilOp;
    m.target = sheetObject(r.target, true);
    m.fixedValue = tav::format("%-14.8f", r.fixedValue);
    m.model = r.model;
    m.signFlag = r.signFlag;
    m.minimum = tav::format("%-12.4f", r.minimum);
    m.maximum = tav::format("%-12.4f", r.maximum);
    m.relStep = tav::format("%-12.4f", r.relStep);
    m.maxChange = tav::format("%-12.4f", r.maxChange);
    // Written with an exponent because tolerances are small: four plain decimals would turn
    // 0.00001 into 0.0000.
    m.tolerance = tav::format("%-12.4e", r.tolerance);
    m.startLoop = tav::format("%u", r.startLoop);
    m.iterations = tav::format("%u", r.iterations);
    m.brackets = tav::format("%u", r.brackets);
    for (int i = 0; i < ControllerLoopSlots; ++i)
        m.loop[i] = r.loopUser[i] ? tav::format("%u", r.loopUser[i]) : std::string();
    // The sheet works on m alone, so any answer other than 1 leaves the unit's data untouched. The
    // 2 is the same result as when the dialog cannot be shown.
    if (run(userID, label, &m) != 1)
        return 2;
    r.mode = m.mode;
    recordObject(r.set, m.set, false);
    recordObject(r.first, m.first, true);
    recordObject(r.second, m.second, true);
    r.op = m.op;
    recordObject(r.adjust, m.adjust, false);
    recordObject(r.until1, m.until1, true);
    recordObject(r.until2, m.until2, true);
    r.untilOp = m.untilOp;
    recordObject(r.target, m.target, true);
    r.fixedValue = std::atof(m.fixedValue.c_str());
    r.model = m.model;
    r.signFlag = m.signFlag;
    r.minimum = std::atof(m.minimum.c_str());
    r.maximum = std::atof(m.maximum.c_str());
    r.relStep = std::atof(m.relStep.c_str());
    r.maxChange = std::atof(m.maxChange.c_str());
    r.tolerance = std::atof(m.tolerance.c_str());
    r.startLoop = unsigned(std::atoi(m.startLoop.c_str()));
    r.iterations = unsigned(std::atoi(m.iterations.c_str()));
    r.brackets = unsigned(std::atoi(m.brackets.c_str()));
    for (int i = 0; i < ControllerLoopSlots; ++i) {
        const unsigned user = unsigned(std::atoi(m.loop[i].c_str()));
        // The sheet gives user numbers, while the calculation needs record ids as well. A number
        // that matches no unit clears both entries, so a slot never holds one id without the
        // other.
        const NkUnitOp* u = user ? FindUnitOpByUserID(user) : nullptr;
        r.loopRec[i] = u ? u->GetRecID() : 0;
        r.loopUser[i] = u ? user : 0;
    }
    SaveControllerData(r, *data);
    return 1;
}

NkDataArray* ControllerXRefArray()
{
    const tav::res::ResourceScope scope(&controllerResources());
    const auto& table = controllerTables().table;
    auto* list = new NkDataArray;
    list->Add(new UnitOpDataDescriptor(table[0]));
    // Lists the rows from the controller mode on; rows 1 to 122 stay in the table but are not
    // offered. The labels are loaded by number, which needs the resource scope above. The caller
    // receives a new list that is not kept here.
    for (int i = 123; i < ControllerRows; ++i)
        list->Add(new UnitOpDataDescriptor(table[i], tav::res::loadString(table[i].m_LabelID)));
    return list;
}

int ControllerCalculate(unsigned recID,
                        unsigned userID,
                        UnitOpDataArray* data,
                        NkObArray* inlets,
                        NkObArray* outlets,
                        unsigned run)
{
    const tav::res::ResourceScope scope(&controllerResources());
    ControllerData r;
    if (data)
        LoadControllerData(r, *data);
    OpenControlMsgWin();
    int result = 1;
    bool ran = false;
    // Mode 1 sets a variable on every call; mode 2 waits until the starting loop is reached. In
    // any other mode, or before that run, the inlet is simply passed on.
    if (r.mode == 1) {
        auto set = MakeAccessor(r.set.kind, r.set.recID, r.set.variable, r.set.units, 1.0);
        auto first = operandAccessor(r.first, r.first.scale);
        // Stays null without an operator, which CombineOperands allows because it does not read
        // the second operand then.
        auto second = r.op != 0 ? operandAccessor(r.second, r.second.scale) : nullptr;
        double v = 0.0;
        if (!CombineOperands(v, first.get(), r.op, second.get(), nullptr)) {
            PrintfMsgBox(MsgGetFailed, userID);
            result = 0;
        } else if (!set || !set->Set(v)) {
            PrintfMsgBox(MsgSetFailed, userID);
            result = 0;
        }
    } else if (r.mode == 2 && r.startLoop <= run) {
        result = FeedbackPass(r, recID, userID, run, ran);
        // Saved after a failed search too: the points and search state in r are what the next call
        // continues from.
        if (data)
            SaveControllerData(r, *data);
    }
    StreamDataArray* inlet = FirstControlStream(inlets);
    StreamDataArray* outlet = FirstControlStream(outlets);
    if (inlet && ran && inlet->GetStreamID()) {
        // The loop changed the inlet since the host loaded it: pass on its present state.
        StreamInput store(0);
        std::unique_ptr<StreamDataArray> now(store.LoadData(inlet->GetStreamID()));
        if (now)
            *inlet = *now;
    }
    // Done after the search so that the outlet receives the reloaded inlet, and in every mode,
    // even when the controller failed.
    if (inlet && outlet)
        *outlet = *inlet;
    return result;
}

int ControllerPlot(unsigned recID, unsigned userID, UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&controllerResources());
    ControllerData r;
    if (data)
        LoadControllerData(r, *data);
    // The number of intervals, not of points: n intervals give n + 1 runs. Zero brackets fall back
    // to 2.
    const int n = r.brackets >= 1 ? int(r.brackets) : 2;
    if (r.mode != 2) {
        PrintfMsgBox(MsgNotFeedback, userID);
        return 0;
    }
    FeedbackAccessors acc(r);
    double lo = toBaseUnits(r.minimum, r.adjust.units);
    double hi = toBaseUnits(r.maximum, r.adjust.units);
    // Without limits the range is built around the present value, 20 percent to each side but at
    // least 0.2: a value of 50 gives 40 to 60, a value of 0.5 gives 0.3 to 0.7.
    if (lo == hi) {
        double x0 = 0.0;
        if (!getValue(acc.adjust.get(), x0)) {
            PrintfMsgBox(MsgGetFailed, userID);
            return 0;
        }
        const double d = std::abs(x0) >= 1.0 ? 0.2 * std::abs(x0) : 0.2;
        lo = x0 - d;
        hi = x0 + d;
    }
    auto* sets = new NkObArray;
    // The reference line across the whole range needs two points, its ends.
    auto* zero = new PlotSet(2);
    zero->x[0] = lo;
    zero->x[1] = hi;
    zero->drawStyle = 0;
    zero->penWidth = 5;
    zero->penStyle = 0;
    zero->penColor = 0xff0000;
    auto* curve = new PlotSet(0);
    curve->name = "Error";
    curve->drawStyle = 2;
    curve->penWidth = 5;
    curve->penColor = 0x8000;
    sets->Add(zero);
    // The error curve has to be the second set, because the points are added further down from
    // curve index 1 on.
    sets->Add(curve);
    auto* values = new PlotVals(sets);
    values->title = tav::format("Controller Unit %d Error Plot", int(userID));
    values->subtitle = " Error = Until - Equal ";
    values->xLabel = "Adjusted Var";
    if (r.adjust.units != 0)
        values->xLabel += tav::format(" [%s]", GetEUString(r.adjust.units, -1));
    values->yLabel = "Abs. Error";
    if (r.target.units != 0)
        values->yLabel += tav::format(" [%s]", GetEUString(r.target.units, -1));
    values->xScale = 0;
    values->yScale = 1;
    values->swapAxes = 1;
    auto* doc = new NkXYDoc(values);
    doc->SetTitle(values->title);
    // The window opens before the first run, so points appear as they are worked out. If no
    // sequence can be built afterwards, the plot stays open without an error curve.
    LaunchNewDocument(doc);

    // With limits 10 and 30 and 4 intervals the step is 5, and the loop visits 10, 15, 20, 25 and
    // 30.
    const double h = (hi - lo) / n;
    std::unique_ptr<CalcSequence> sequence(BuildControllerSequence(recID, userID, r));
    if (!sequence) {
        PrintfMsgBox(MsgGetFailed, userID);
        return 0;
    }
    sequence->ResetIsCalculatedFlags();
    // Paired with CleanupRellAfterRun after the loop. The failures inside the loop use break and
    // not return, so that the cleanup is reached.
    PrepareRellForRun();
    int result = 1;
    for (int i = 0; i <= n; ++i) {
        const double x = lo + i * h;
        if (!acc.adjust || !acc.adjust->Set(x)) {
            PrintfMsgBox(MsgSetFailed, userID);
            result = 0;
            break;
        }
        if (sequence->Run(0, i, 0.0) != CalcDone) {
            PrintfMsgBox(MsgLoopFailed, userID);
            result = 0;
            break;
        }
        double err = 0.0;
        if (!acc.error(r, err)) {
            PrintfMsgBox(MsgGetFailed, userID);
            result = 0;
            break;
        }
        // The window may be closed while the units run. IsLiveNkXYDoc has to come first, since doc
        // may be called only while it still exists. Closing the plot ends the loop without
        // counting as a failure.
        if (!IsLiveNkXYDoc(doc) || !doc->IsOpen())
            break;
        // Index 1 is the error curve; index 0 is the zero line, which must not receive points.
        AddControlPlotPoints(doc, x, {err}, 1);
    }
    CleanupRellAfterRun();
    return result;
}

std::vector<std::string>* ControllerBuildReport(UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&controllerResources());
    // The formatters reach the data through the pointer that ctrlReportData returns, so that same
    // pointer is handed over together with the data.
    return BuildControlReport(ControllerReportTemplate, ControllerReportTable, ControllerReportRows,
                              ctrlReportData(), data);
}

} // namespace vq4

extern "C" {

// C linkage keeps this and the following export names unmangled, so they can be looked up by name.
// The exports just forward to the functions in the namespace.
const char* UOPDLLGetName()
{
    return vq4::ControllerModelName;
}

NkDataArray* UOPDLLLoadXRefArray()
{
    return vq4::ControllerXRefArray();
}

// The two port lists are not passed on, because the sheet is filled from the controller's own
// data.
int UOPDLLGetUserInput(unsigned recID,
                       unsigned userID,
                       const std::string& label,
                       vq4::UnitOpDataArray* data,
                       NkObArray*,
                       NkObArray*)
{
    return vq4::ControllerGetUserInput(recID, userID, label, data);
}

// The label and the last argument are not used. The pass number becomes the run number that is
// compared with the starting loop.
int UOPDLLCalculate(unsigned recID,
                    unsigned userID,
                    const std::string&,
                    vq4::UnitOpDataArray* data,
                    NkObArray* inlets,
                    NkObArray* outlets,
                    unsigned pass,
                    double&)
{
    return vq4::ControllerCalculate(recID, userID, data, inlets, outlets, pass);
}

std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray* data)
{
    return vq4::ControllerBuildReport(data);
}

// The controller keeps no history files; this entry draws the error plot instead, which runs the
// loop units while it is being drawn.
int UOPDLLPlotHistory(unsigned recID,
                      unsigned userID,
                      const std::string&,
                      vq4::UnitOpDataArray* data)
{
    return vq4::ControllerPlot(recID, userID, data);
}
}
