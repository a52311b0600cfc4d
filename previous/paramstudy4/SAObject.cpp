// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sensitivity study object, its variables and rows, their archive records and the count of
/// runs.
#include "previous/paramstudy4/SAObject.h"

#include "basekit/MsgBoxes.h"
#include "platform/Archive.h"
#include "previous/paramstudy4/StudyTexts.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamIDTables.h"
#include "previous/unitkit4/EUProfile4.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vq4 {

namespace {

/// A number of a text as the study sheet reads it: empty is 0.
double saTextNumber(const std::string& text)
{
    // atof reads the leading number and ignores the rest, so "12 ft" gives 12 and a text that
    // starts with no number gives 0.
    return text.empty() ? 0.0 : std::atof(text.c_str());
}

std::string saIdText(unsigned recID)
{
    return saFormat(SaIdFormat, int(recID));
}

} // namespace

// ---- SAVarInfo ----

TAV_IMPLEMENT_SERIAL(SAVarInfo, NkObject, 1)

SAVarInfo::SAVarInfo() = default;
SAVarInfo::SAVarInfo(const SAVarInfo& other) = default;
SAVarInfo& SAVarInfo::operator=(const SAVarInfo& other) = default;
SAVarInfo::~SAVarInfo() = default;

NkObject* SAVarInfo::Clone() const
{
    return new SAVarInfo(*this);
}

void SAVarInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The casts fix the width of each field in the record, so IDs must stay within 65535, and
        // types and options within the int16 range, to come back unchanged. The order must match
        // the reading branch.
        ar << std::int16_t(objType) << std::uint16_t(recID) << std::uint16_t(valueID)
           << std::uint16_t(reserved) << std::int16_t(euType) << std::int16_t(euOpt) << scale
           << label;
    } else {
        // The reads go through locals of the archived width, because the stream takes as many
        // bytes as the type of its target. The signed euOpt keeps -1 as -1.
        std::int16_t type = 0, unitType = 0, unitOpt = 0;
        std::uint16_t rec = 0, value = 0, kept = 0;
        ar >> type >> rec >> value >> kept >> unitType >> unitOpt >> scale >> label;
        objType = type;
        recID = rec;
        valueID = value;
        reserved = kept;
        euType = unitType;
        euOpt = unitOpt;
    }
}

// Only objType is cleared when a check fails; recID and valueID keep what the page held, so users
// of the variable have to test objType first.
void SAVarInfo::Unload(const SAVarControls& controls, int role)
{
    // A negative radio index, with no button chosen, counts as not used.
    objType = controls.objType < 0 ? 0 : controls.objType;
    recID = controls.recID;
    valueID = controls.valueID;
    if (objType == 1) {
        if (!FindStreamByRecID(recID)) {
            saMessage(SaNonExistent, saString(SaStreamText).c_str(), saIdText(recID).c_str());
            objType = 0;
        } else if (valueID > 10000) {
            // Above 10000 the value ID itself determines the unit type, and the option is the
            // current one; the page's unit selection is not read.
            euType = GetUnitkitFromStreamValueID(valueID);
            euOpt = GetCurEUOpt(euType);
        } else {
            // A component flow.
            euType = 4;
            // Here the selection is the option within the fixed type 4, whereas for a unit
            // operation it is the type. A selection of 2 thus gives type 4, option 2 here, but
            // type 2 with its current option below.
            euOpt = controls.euSelection;
        }
    } else if (objType == 2) {
        if (!FindUnitOpByRecID(recID)) {
            saMessage(SaNonExistent, saString(SaUnitOpText).c_str(), saIdText(recID).c_str());
            objType = 0;
        } else if (valueID != 0) {
            euType = controls.euSelection < 0 ? 0 : controls.euSelection;
            euOpt = GetCurEUOpt(euType);
        } else {
            saMessage(SaNonExistentVariable, saString(SaUnitOpText).c_str(), valueID,
                      saString(saRoleText(role)).c_str());
            objType = 0;
        }
    }
    // A missing or empty text means a factor of 1, while a text "0" is kept as 0.
    scale = (!controls.scale || controls.scale->empty()) ? 1.0 : std::atof(controls.scale->c_str());
    label = controls.label;
}

void SAVarInfo::Load(const SAVarControls& controls) const
{
    controls.objType = objType;
    controls.recID = recID;
    controls.valueID = valueID;
    // Mirrors Unload: a component flow shows its option, the other variables their type. An unused
    // variable leaves the page's selection as it was.
    if (objType == 1)
        controls.euSelection = valueID <= 10000 ? euOpt : euType;
    else if (objType == 2)
        controls.euSelection = euType;
    // Factors 0 and 1 leave the page's text untouched, so an earlier text stays there. "%g" keeps
    // six significant digits: 0.123456789 is shown as 0.123457, and that is what a later Unload
    // reads.
    if (controls.scale && scale != 0.0 && scale != 1.0) {
        char text[64];
        std::snprintf(text, sizeof text, "%g", scale);
        *controls.scale = text;
    }
    controls.label = label;
}

// ---- SASeqInfo ----

TAV_IMPLEMENT_SERIAL(SASeqInfo, NkObject, 1)

SASeqInfo::SASeqInfo() = default;
SASeqInfo::SASeqInfo(const SASeqInfo& other) = default;
SASeqInfo& SASeqInfo::operator=(const SASeqInfo& other) = default;
SASeqInfo::~SASeqInfo() = default;

NkObject* SASeqInfo::Clone() const
{
    return new SASeqInfo(*this);
}

void SASeqInfo::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << from << to << std::int16_t(steps) << value << increment;
    } else {
        std::int16_t n = 0;
        ar >> from >> to >> n >> value >> increment;
        steps = n;
    }
}

void SASeqInfo::Unload(const SASeqControls& controls)
{
    from = saTextNumber(controls.from);
    to = saTextNumber(controls.to);
    value = saTextNumber(controls.value);
    increment = controls.increment ? saTextNumber(*controls.increment) : 0.0;
    steps = std::atoi(controls.steps.c_str());
    // The test is on the texts, not the numbers: a row with from "0" and no steps also gets 1
    // step, while a row with both texts empty stays at 0.
    if (steps == 0 && (!controls.from.empty() || !controls.to.empty()))
        steps = 1;
}

void SASeqInfo::Load(const SASeqControls& controls) const
{
    char text[64];
    // The step count decides whether the range is shown, so a start of 0 appears as "0" in a row
    // with steps.
    if (steps != 0) {
        std::snprintf(text, sizeof text, "%g", from);
        controls.from = text;
        std::snprintf(text, sizeof text, "%g", to);
        controls.to = text;
        std::snprintf(text, sizeof text, "%u", unsigned(steps));
        controls.steps = text;
    }
    // A value of 0 is not written, because Unload reads an empty text as 0 anyway.
    if (value != 0.0) {
        std::snprintf(text, sizeof text, "%g", value);
        controls.value = text;
    }
    if (controls.increment && increment != 0.0) {
        std::snprintf(text, sizeof text, "%g", increment);
        *controls.increment = text;
    }
}

// ---- SAObject ----

TAV_IMPLEMENT_SERIAL(SAObject, NkData, 1)

SAObject::SAObject() = default;

SAObject::SAObject(const SAObject& other)
    : NkData(other)
{
    Init(other);
}

SAObject& SAObject::operator=(const SAObject& other)
{
    // Only the study's own fields are assigned; the NkData part of the target stays as it was,
    // unlike in the copy constructor, which copies it.
    if (this != &other)
        Init(other);
    return *this;
}

SAObject::~SAObject() = default;

// Both the copy constructor and the assignment rely on this list, so a new field must be added
// here or copies, including those from Clone, lose it.
void SAObject::Init(const SAObject& other)
{
    name = other.name;
    resultsName = other.resultsName;
    flags = other.flags;
    seqNoVar = other.seqNoVar;
    indepVar = other.indepVar;
    paramVar = other.paramVar;
    for (int i = 0; i < StepRows; ++i)
        steps[i] = other.steps[i];
    for (int i = 0; i < DepVars; ++i)
        depVar[i] = other.depVar[i];
}

NkObject* SAObject::Clone() const
{
    return new SAObject(*this);
}

void SAObject::Serialize(CArchive& ar)
{
    // The record starts with the name: the data ID of the item base is not archived.
    if (ar.IsStoring()) {
        ar << name << resultsName << std::uint16_t(flags);
    } else {
        std::uint16_t f = 0;
        ar >> name >> resultsName >> f;
        flags = f;
    }
    // The parts are serialized in place by direct calls, in both directions, so their order and
    // the fixed counts of 5 rows and 10 variables are the record's layout. Changing StepRows or
    // DepVars makes existing records unreadable.
    seqNoVar.Serialize(ar);
    indepVar.Serialize(ar);
    paramVar.Serialize(ar);
    for (SASeqInfo& row : steps)
        row.Serialize(ar);
    for (SAVarInfo& v : depVar)
        v.Serialize(ar);
}

void SAObject::GetString(std::string& out, const std::string&) const
{
    out = name;
}

bool SAObject::HasDepVar() const
{
    for (const SAVarInfo& v : depVar)
        if (v.objType != 0)
            return true;
    return false;
}

// Example: a row from 0 to 10 with 5 steps makes 6 runs; a second row from 10 to 30 without steps
// carries the 5 on and makes 6 more, 12 in all.
int SAObject::GetRunCount() const
{
    int count = 0;
    int carried = 0;
    for (const SASeqInfo& row : steps) {
        // This is done before the test for use, so a row that holds only a step count makes no
        // runs but still hands its count to the rows below.
        if (row.steps != 0)
            carried = row.steps;
        // The parameter's value and increment count only while the parameter variable is in use;
        // what is left in them otherwise does not make a row active.
        const bool inUse = row.from != 0.0 || row.to != 0.0 ||
                           (HasParamVar() && (row.value != 0.0 || row.increment != 0.0));
        // The + 1 is for the starting point of the range. A row in use before any step count was
        // given adds nothing.
        if (inUse && carried != 0)
            count += carried + 1;
    }
    return count;
}

} // namespace vq4
