// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Loading and saving the controller's settings record.
#include "previous/controller4/ControllerData.h"

#include "basekit/NkDataArray.h"
#include "basekit/Nkv.h"
#include "compdb/NkCompArray.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace vq4 {

namespace {

// Maps a legacy units index, the position here, to a unit class: index 12 gives class 53 and class
// 53 gives index 12. No class appears twice, so each one listed survives the round trip. Saved
// records hold the positions, so reordering entries would change the meaning of existing data.
constexpr int UnitsTable[22] = {0,  15, 18, 19, 20, 21, 32, 33, 23, 26, 27,
                                29, 53, 39, 42, 41, 43, 11, 8,  7,  22, 40};

// One row of the translation between the legacy stream variable codes and the current variable
// ids.
struct LegacyVar
{
    int code;
    // An id of 0 marks a code with no current variable; code 15, for example, decodes to variable
    // 0 with units 0.
    unsigned id;
    // Units handed out together with the id on decoding; the reverse lookup does not compare them.
    int units;
};

const LegacyVar LegacyVars[55] = {
    {5, 65006, 15},  {1, 65002, 18},  {2, 65003, 20},  {3, 65004, 0},   {4, 65005, 32},
    {5, 65201, 16},  {6, 65202, 17},  {7, 65203, 23},  {8, 65204, 26},  {9, 65205, 23},
    {10, 65206, 27}, {11, 65007, 0},  {12, 65208, 32}, {13, 65209, 32}, {14, 65210, 20},
    {15, 0, 0},      {16, 0, 0},      {17, 0, 0},      {18, 65211, 18}, {19, 65212, 18},
    {20, 65207, 53}, {21, 65213, 0},  {22, 65214, 0},  {23, 0, 0},      {24, 0, 0},
    {25, 0, 0},      {26, 65233, 16}, {27, 65234, 17}, {28, 65240, 32}, {29, 65241, 53},
    {30, 65239, 0},  {31, 65238, 29}, {32, 65237, 26}, {33, 65235, 23}, {34, 65236, 26},
    {35, 65242, 37}, {36, 65246, 0},  {37, 65247, 42}, {38, 65248, 41}, {39, 0, 0},
    {40, 0, 0},      {41, 65218, 16}, {42, 65219, 17}, {43, 65225, 32}, {44, 65226, 53},
    {45, 65224, 0},  {46, 65223, 27}, {47, 65222, 23}, {48, 65220, 23}, {49, 65221, 26},
    {50, 65227, 37}, {51, 65229, 0},  {52, 65230, 42}, {53, 65231, 41}, {54, 65232, 43},
};

// The largest finite single-precision value. A limit of this size or beyond, either sign, is saved
// as 0.
constexpr double HugeReal = 3.4028234663852886e+38;

// Tests presence only, whatever the value. Several legacy items act as flags this way, so clearing
// one means deleting it, not writing 0.
bool has(const NkDataArray& d, unsigned id)
{
    return d.GetData(id, 1) != nullptr;
}

// Gives def when the item cannot be read as an integer, so an absent item and an unreadable one
// look the same to the caller.
int intItem(const NkDataArray& d, unsigned id, int def = 0)
{
    int v = 0;
    return d.UnloadIntData(v, id) ? v : def;
}

double realItem(const NkDataArray& d, unsigned id, double def = 0.0)
{
    double v = 0.0;
    return d.UnloadFloatData(v, id) ? v : def;
}

/// An unsigned setting (record id, variable id, count), kept as a 16-bit word.
unsigned uintItem(const NkDataArray& d, unsigned id, unsigned def = 0)
{
    int v = 0;
    // The cast undoes sign extension of a 16-bit word: a value read as -530 becomes 65006, the
    // range the stream variable ids live in.
    return d.UnloadIntData(v, id) ? unsigned(std::uint16_t(v)) : def;
}

/// A legacy real that holds a whole number.
int legacyInt(const NkDataArray& d, unsigned id, int def = 0)
{
    double v = 0.0;
    // Drops any fraction toward zero, so 3.9 gives 3 and -201.0 stays -201.
    return d.UnloadFloatData(v, id) ? int(std::trunc(v)) : def;
}

void putInt(NkDataArray& d, unsigned id, int v)
{
    d.LoadIntData(id, v);
}

void putReal(NkDataArray& d, unsigned id, double v)
{
    d.LoadFloatData(id, v);
}

// Gives 0 both for record id 0, which skips the lookup, and for a stream that cannot be found.
unsigned streamUserID(unsigned recID)
{
    const NkStream* s = recID ? FindStreamByRecID(recID) : nullptr;
    return s ? s->GetUserID() : 0;
}

unsigned unitUserID(unsigned recID)
{
    const NkUnitOp* u = recID ? FindUnitOpByRecID(recID) : nullptr;
    return u ? u->GetUserID() : 0;
}

/// The record id of a legacy user id; a missing object unselects it.
void resolveLegacy(ControllerObject& o, unsigned userID)
{
    // With no user id the kind is left as it was and only the record id is cleared. The kind drops
    // to -1 only when an id was given and the lookup failed.
    if (userID == 0 || o.kind < 0) {
        o.recID = 0;
        return;
    }
    // Kind 0 searches the streams; a positive kind searches the unit operations.
    if (o.kind == 0) {
        const NkStream* s = FindStreamByUserID(userID);
        o.recID = s ? s->GetRecID() : 0;
        if (!s)
            o.kind = -1;
    } else {
        const NkUnitOp* u = FindUnitOpByUserID(userID);
        o.recID = u ? u->GetRecID() : 0;
        if (!u)
            o.kind = -1;
    }
}

/// A legacy variable: a stream's code, or a unit's 1-based number.
void legacyVariable(ControllerObject& o, int value, int unitUnits)
{
    if (o.kind == 0) {
        // A stream's units come from the code itself, so unitUnits is ignored on this path.
        LegacyStreamVarToID(value, o.variable, o.units);
    } else {
        // Turns the 1-based number into a 0-based one: 5 becomes 4, while 0 and negative values
        // give 0.
        o.variable = value >= 1 ? unsigned(value - 1) : 0;
        o.units = unitUnits;
    }
}

// Reads consecutive items starting at first: kind, record id, variable, units and, when scaled,
// the scale. An object therefore takes four or five items, and writeCurrent must keep the same
// order.
void readCurrent(const NkDataArray& d, ControllerObject& o, unsigned first, bool scaled)
{
    o.kind = intItem(d, first, -1);
    o.recID = uintItem(d, first + 1);
    // A record id stored without a kind is taken to be a stream.
    if (o.kind == -1 && o.recID != 0)
        o.kind = 0;
    o.variable = uintItem(d, first + 2);
    // Negative units are raised to 0, so an object read here does not carry the -1 that toBase and
    // toUser treat as no conversion.
    o.units = std::max(0, intItem(d, first + 3));
    o.scale = scaled ? realItem(d, first + 4, 1.0) : 1.0;
}

// Mirror of readCurrent. Without scaled, the item at first + 4 is left alone, because it may
// belong to the next object: 124 + 4 is 128, where the first operand starts.
void writeCurrent(NkDataArray& d, const ControllerObject& o, unsigned first, bool scaled)
{
    putInt(d, first, o.kind);
    putInt(d, first + 1, int(o.recID));
    putInt(d, first + 2, int(o.variable));
    putInt(d, first + 3, o.units);
    if (scaled)
        putReal(d, first + 4, o.scale);
}

/// Whether the object's stream or unit still exists; a missing one is unselected.
bool exists(ControllerObject& o)
{
    const bool found = o.kind == 0   ? FindStreamByRecID(o.recID) != nullptr
                       : o.kind == 1 ? FindUnitOpByRecID(o.recID) != nullptr
                                     : false;
    // The caller's object is changed here, so code that tests the kind after this call sees -1 for
    // a missing stream or unit. Other kinds, such as the fixed value's 2, give false but stay as
    // they are.
    if (!found && (o.kind == 0 || o.kind == 1))
        o.kind = -1;
    return found;
}

/// The legacy variable value of an object: a stream's code or a unit's number plus 1.
int legacyCode(const ControllerObject& o)
{
    if (o.kind == 0)
        return StreamIDToLegacyVar(o.variable, o.units);
    // Reverses the 1-based shift in legacyVariable: 4 is written as 5. Variable 0 is written as 0,
    // which also loads back as 0.
    return o.variable ? int(o.variable) + 1 : 0;
}

unsigned userIDOf(const ControllerObject& o)
{
    return o.kind == 0 ? streamUserID(o.recID) : o.kind == 1 ? unitUserID(o.recID) : 0;
}

/// An operand's legacy items: user id, variable, units; whether it is a unit; its scale.
void writeLegacyOperand(NkDataArray& d,
                        ControllerObject& o,
                        unsigned userItem,
                        unsigned varItem,
                        unsigned unitsItem,
                        bool writeUnits,
                        unsigned flagItem,
                        unsigned scaleItem)
{
    if (exists(o)) {
        putReal(d, userItem, userIDOf(o));
        putReal(d, varItem, legacyCode(o));
        if (writeUnits)
            putInt(d, unitsItem, o.units);
    }
    // Loading looks only at whether the flag item is present, so it has to be removed for a
    // stream. This runs after exists, so a unit that has gone missing counts as unselected here.
    if (o.kind > 0)
        putReal(d, flagItem, o.kind);
    else
        d.DeleteData(flagItem);
    putReal(d, scaleItem, o.scale);
}

/// The set or adjusted object's legacy items 25 or 3, 2 and 48.
void writeLegacyTarget(NkDataArray& d, ControllerObject& o, bool streamUnits)
{
    // Loading tries item 25 before item 3. Both are removed first, since a leftover 25 would make
    // a unit load as a stream.
    d.DeleteData(25);
    d.DeleteData(3);
    if (!exists(o))
        return;
    if (o.kind == 0) {
        putReal(d, 25, streamUserID(o.recID));
        putReal(d, 2, StreamIDToLegacyVar(o.variable, o.units));
        if (streamUnits)
            putReal(d, 48, o.units);
    } else {
        putReal(d, 3, unitUserID(o.recID));
        putReal(d, 2, o.variable ? double(o.variable) + 1 : 0.0);
        // For a unit, item 48 holds the position in UnitsTable, which loading turns back into a
        // class. For a stream the units are derived from the code in item 2 instead.
        putReal(d, 48, LegacyUnitsIndex(o.units));
    }
}

// Converts from the given units to base units for storage. Negative units mean no conversion, and
// 0 is passed through as it is, even for units whose scale has an offset.
double toBase(double value, int units)
{
    return units >= 0 && value != 0.0 ? GetBaseValue(value, units, -1) : value;
}

// Inverse of toBase, with the same exceptions for 0 and negative units, so both directions leave
// the same values untouched.
double toUser(double value, int units)
{
    return units >= 0 && value != 0.0 ? GetUserValue(value, units, -1) : value;
}

} // namespace

// An index outside 0 to 21 gives class 0, so a damaged or unknown index cannot read past the
// table.
int LegacyUnitsClass(int index)
{
    return index >= 0 && index < 22 ? UnitsTable[index] : 0;
}

// Linear search; a class that is not in the table, -1 included, gives index 0 and so loads back as
// class 0.
int LegacyUnitsIndex(int unitClass)
{
    for (int i = 0; i < 22; ++i)
        if (UnitsTable[i] == unitClass)
            return i;
    return 0;
}

// Codes from 0 up are looked up in LegacyVars; negative codes name a component by its position in
// the component list, with the block of codes telling the units. Both outputs are cleared first,
// so an unknown code gives variable 0 and units 0.
void LegacyStreamVarToID(int code, unsigned& variable, int& units)
{
    variable = 0;
    units = 0;
    if (code >= 0) {
        for (const LegacyVar& v : LegacyVars)
            if (v.code == code) {
                variable = v.id;
                units = v.units;
                return;
            }
        return;
    }
    const NkCompArray* comps = GetCompArray();
    // Without a component list the count is 0, no range can match, and the null pointer is not
    // used below.
    const int n = comps ? comps->GetSize() : 0;
    struct Range
    {
        int base;
        int units;
    };
    // Each block starts 200 codes after the last, so the blocks stay distinct for up to 200
    // components. The first two take their units from GetMoleIndex and GetMassIndex at run time;
    // the others are fixed.
    const Range ranges[] = {{-1, GetMoleIndex(-1)},
                            {-201, GetMassIndex(-1)},
                            {-401, 6},
                            {-601, 8},
                            {-801, 9},
                            {-1001, 10}};
    for (const Range& r : ranges) {
        // Position within the block: code -203 gives 202 against base -1, too large for a short
        // list, then 2 against base -201, which selects the third component.
        const int k = r.base - code;
        if (k >= 0 && k < n) {
            variable = comps->GetCompID(k);
            units = r.units;
            return;
        }
    }
}

// Reverse of LegacyStreamVarToID. Several units share one block, so the exact units can be lost:
// position 2 with units 12 gives -603, which decodes to units 8.
int StreamIDToLegacyVar(unsigned variable, int units)
{
    // Ids above 10000 are looked up in the table, and the rest are treated as component ids. The
    // placeholder rows with id 0 therefore cannot match here.
    if (variable > 10000) {
        for (const LegacyVar& v : LegacyVars)
            if (v.id == variable)
                return v.code;
        return 0;
    }
    const NkCompArray* comps = GetCompArray();
    const int k = comps ? comps->GetArrayPos(variable) : -1;
    // A component that is not in the list, or a missing list, gives code 0.
    if (k < 0)
        return 0;
    if (units >= 3 && units <= 5)
        return -201 - k;
    if (units == 6 || units == 7)
        return -401 - k;
    if (units == 8 || units == 12 || units == 16)
        return -601 - k;
    if (units == 9 || units == 13 || units == 17)
        return -801 - k;
    if (units == 10 || units == 11 || units == 14 || units == 15 || units == 18 || units == 19)
        return -1001 - k;
    // Units not claimed by a block above fall into the first block, which decodes to the
    // GetMoleIndex units.
    return -1 - k;
}

// Fills r from either of two layouts. Item 123 decides: when it is present the current items are
// read, otherwise the legacy ones, which name objects by user id and have to be resolved to record
// ids.
void LoadControllerData(ControllerData& r, const UnitOpDataArray& data)
{
    // Starting from defaults keeps values of an earlier load from surviving where the data has no
    // item.
    r = ControllerData {};
    if (const UnitOpID* id = data.GetUnitOpID()) {
        r.unitNumber = id->m_recID;
        r.userID = unsigned(id->m_userID);
        r.label = id->m_label;
    }
    const NkDataArray& d = data;
    if (has(d, 123)) {
        r.mode = intItem(d, 123);
        readCurrent(d, r.set, 124, false);
        readCurrent(d, r.first, 128, true);
        r.op = intItem(d, 133);
        readCurrent(d, r.second, 134, true);
        readCurrent(d, r.adjust, 139, false);
        readCurrent(d, r.until1, 143, true);
        r.untilOp = intItem(d, 148);
        readCurrent(d, r.until2, 149, true);
        // The target is read by hand because the fixed value, item 155, sits between its kind and
        // record id, so readCurrent's layout does not fit.
        r.target.kind = intItem(d, 154, -1);
        r.fixedValue = realItem(d, 155);
        r.target.recID = uintItem(d, 156);
        if (r.target.kind == -1 && r.target.recID != 0)
            r.target.kind = 0;
        r.target.variable = uintItem(d, 157);
        r.target.units = std::max(0, intItem(d, 158));
        r.target.scale = realItem(d, 159, 1.0);
        // Needs the target's units, so it can only follow item 158. The limits below depend in the
        // same way on r.adjust having been read.
        r.fixedValue = toUser(r.fixedValue, r.target.units);
        r.model = intItem(d, 160);
        r.minimum = toUser(realItem(d, 161), r.adjust.units);
        r.maximum = toUser(realItem(d, 162), r.adjust.units);
        r.relStep = realItem(d, 163, 0.01);
        r.maxChange = realItem(d, 164, 100.0);
        r.signFlag = intItem(d, 165);
        r.startLoop = uintItem(d, 166);
        r.tolerance = realItem(d, 167, 0.001);
        r.iterations = uintItem(d, 168, 20);
        r.brackets = uintItem(d, 169, 4);
        // An absent item or one of another type gives null here, and the loop slots keep their
        // defaults.
        if (const auto* loop = dynamic_cast<const Nkv*>(d.GetData(170, 1))) {
            int ids[ControllerLoopSlots] = {};
            // Each id takes two bytes, so a 20-byte item holds 10 ids. The cap keeps a longer item
            // from overrunning ids.
            const int n = std::min(loop->GetLength() / 2, ControllerLoopSlots);
            loop->GetShortIntData(ids, n);
            for (int i = 0; i < n; ++i) {
                const unsigned rec = unsigned(std::uint16_t(ids[i]));
                const NkUnitOp* u = rec ? FindUnitOpByRecID(rec) : nullptr;
                // A unit that no longer exists leaves an empty slot; later ids are not moved up.
                r.loopRec[i] = u ? rec : 0;
                r.loopUser[i] = u ? u->GetUserID() : 0;
            }
        }
    } else {
        r.mode = legacyInt(d, 1);
        // The set (feed-forward) and adjusted (feedback) object share the legacy items.
        ControllerObject target;
        unsigned targetUser = 0;
        if (has(d, 25)) {
            target.kind = 0;
            targetUser = unsigned(legacyInt(d, 25));
        } else if (has(d, 3)) {
            target.kind = 1;
            targetUser = unsigned(legacyInt(d, 3));
        }
        resolveLegacy(target, targetUser);
        legacyVariable(target, legacyInt(d, 2), LegacyUnitsClass(legacyInt(d, 48)));
        // The legacy items do not say which role the object has, so both roles get a copy and
        // r.mode decides which one is saved. The operands below are doubled for the same reason.
        r.set = r.adjust = target;

        ControllerObject first;
        // Item 9 is a flag: present means a unit, absent a stream. Items 14 and 19 work alike for
        // the second operand and the target.
        first.kind = has(d, 9) ? 1 : 0;
        resolveLegacy(first, unsigned(legacyInt(d, 10)));
        legacyVariable(first, legacyInt(d, 7), std::max(0, intItem(d, 99)));
        first.scale = realItem(d, 8, 1.0);
        r.first = r.until1 = first;
        r.op = r.untilOp = legacyInt(d, 11);

        ControllerObject second;
        second.kind = has(d, 14) ? 1 : 0;
        resolveLegacy(second, unsigned(legacyInt(d, 15)));
        legacyVariable(second, legacyInt(d, 12), std::max(0, intItem(d, 100)));
        second.scale = realItem(d, 13, 1.0);
        r.second = r.until2 = second;

        const int targetUnits = LegacyUnitsClass(legacyInt(d, 22));
        // The presence of item 16 alone selects a fixed value, kind 2, even if its value is 0.
        if (has(d, 16)) {
            r.target.kind = 2;
            r.target.units = targetUnits;
            r.fixedValue = toUser(realItem(d, 16), targetUnits);
        } else {
            r.target.kind = has(d, 19) ? 1 : 0;
            resolveLegacy(r.target, unsigned(legacyInt(d, 20)));
            legacyVariable(r.target, legacyInt(d, 17), targetUnits);
        }
        r.target.scale = realItem(d, 18, 1.0);

        r.model = intItem(d, 101);
        r.minimum = realItem(d, 4);
        r.maximum = realItem(d, 5);
        r.relStep = realItem(d, 6, 0.01);
        r.maxChange = realItem(d, 26, 100.0);
        r.signFlag = legacyInt(d, 27);
        r.startLoop = unsigned(legacyInt(d, 21));
        r.tolerance = realItem(d, 23, 0.001);
        r.iterations = unsigned(legacyInt(d, 24, 20));
        r.brackets = unsigned(intItem(d, 102, 4));
        for (int i = 0; i < ControllerLoopSlots; ++i) {
            // Slots 0 to 19 use items 28 to 47. Item 48 already holds units, so slot 20 continues
            // at item 79.
            const unsigned item = i < 20 ? 28 + i : 79 + (i - 20);
            const unsigned user = unsigned(legacyInt(d, item));
            const NkUnitOp* u = user ? FindUnitOpByUserID(user) : nullptr;
            r.loopUser[i] = u ? user : 0;
            r.loopRec[i] = u ? u->GetRecID() : 0;
        }
    }
    // The search state is read the same way for both layouts: reals in items 105 to 109 and
    // integers in 110 to 114.
    for (int i = 0; i < 5; ++i) {
        r.stateInt[i] = intItem(d, 110 + i);
        r.stateReal[i] = realItem(d, 105 + i);
    }
    // The order fixes the item numbers: a pair per point from 115 to 122, ending just before item
    // 123. SaveControllerData has to list the points in the same order.
    SearchPoint* points[4] = {&r.a, &r.b, &r.previous, &r.current};
    for (int i = 0; i < 4; ++i) {
        points[i]->x = realItem(d, 115 + 2 * i);
        points[i]->y = realItem(d, 116 + 2 * i);
    }
}

// Writes the current items and the legacy ones side by side, for the active mode only; items of
// the other mode are not touched. The record is not constant because missing objects are
// unselected and loopUser is rebuilt on the way.
void SaveControllerData(ControllerData& r, NkDataArray& d)
{
    // Writing item 123 makes the next load take the current layout. Item 1 carries the same mode
    // for the legacy one.
    putInt(d, 123, r.mode);
    putReal(d, 1, r.mode);
    if (r.mode == 1) {
        // The current items go first, as the legacy writers below may set an object's kind to -1
        // through exists.
        writeCurrent(d, r.set, 124, false);
        writeCurrent(d, r.first, 128, true);
        putInt(d, 133, r.op);
        writeCurrent(d, r.second, 134, true);
        writeLegacyTarget(d, r.set, true);
        writeLegacyOperand(d, r.first, 10, 7, 99, true, 9, 8);
        putReal(d, 11, r.op);
        writeLegacyOperand(d, r.second, 15, 12, 100, true, 14, 13);
    } else if (r.mode == 2) {
        writeCurrent(d, r.adjust, 139, false);
        writeCurrent(d, r.until1, 143, true);
        putInt(d, 148, r.untilOp);
        writeCurrent(d, r.until2, 149, true);
        putInt(d, 154, r.target.kind);
        putReal(d, 155, toBase(r.fixedValue, r.target.units));
        putInt(d, 156, int(r.target.recID));
        putInt(d, 157, int(r.target.variable));
        putInt(d, 158, r.target.units);
        putReal(d, 159, r.target.scale);

        writeLegacyTarget(d, r.adjust, false);
        // A stream's units are not written for the measured object, a unit's not for #2.
        writeLegacyOperand(d, r.until1, 10, 7, 99, r.until1.kind != 0, 9, 8);
        putReal(d, 11, r.untilOp);
        writeLegacyOperand(d, r.until2, 15, 12, 100, r.until2.kind != 1, 14, 13);
        // Items 16 and 19 are tested by presence on loading, so a leftover 16 would turn a stream
        // or unit target into a fixed value.
        for (unsigned item : {19u, 20u, 17u, 22u, 16u, 18u})
            d.DeleteData(item);
        if (r.target.kind == 2) {
            putReal(d, 16,
                    r.target.units == -1 ? r.fixedValue : toBase(r.fixedValue, r.target.units));
            putReal(d, 22, LegacyUnitsIndex(r.target.units));
            putReal(d, 18, r.target.scale);
        } else if (exists(r.target)) {
            putReal(d, 20, userIDOf(r.target));
            putReal(d, 17, legacyCode(r.target));
            if (r.target.kind == 1) {
                putReal(d, 22, LegacyUnitsIndex(r.target.units));
                // Marks the target as a unit; for a stream the item stays deleted.
                putReal(d, 19, 1.0);
            }
            putReal(d, 18, r.target.scale);
        }

        putInt(d, 160, r.model);
        // The size test has to come before the conversion, which could move a limit across the
        // threshold. The 0 put in its place then passes through toBase unchanged.
        double lo = std::abs(r.minimum) >= HugeReal ? 0.0 : r.minimum;
        double hi = std::abs(r.maximum) >= HugeReal ? 0.0 : r.maximum;
        lo = toBase(lo, r.adjust.units);
        hi = toBase(hi, r.adjust.units);
        putReal(d, 161, lo);
        putReal(d, 162, hi);
        putReal(d, 163, r.relStep);
        putReal(d, 164, r.maxChange);
        putInt(d, 165, r.signFlag);
        putInt(d, 166, int(r.startLoop));
        putReal(d, 167, r.tolerance);
        putInt(d, 168, int(r.iterations));
        putInt(d, 169, int(r.brackets));
        putReal(d, 4, lo);
        putReal(d, 5, hi);
        putReal(d, 6, r.relStep);
        putReal(d, 26, r.maxChange);
        putReal(d, 27, r.signFlag);
        putReal(d, 21, r.startLoop);
        putReal(d, 23, r.tolerance);
        putReal(d, 24, r.iterations);
        for (int i = 0; i < 5; ++i) {
            putInt(d, 110 + i, r.stateInt[i]);
            putReal(d, 105 + i, r.stateReal[i]);
        }
        const SearchPoint* points[4] = {&r.a, &r.b, &r.previous, &r.current};
        for (int i = 0; i < 4; ++i) {
            putReal(d, 115 + 2 * i, points[i]->x);
            putReal(d, 116 + 2 * i, points[i]->y);
        }
        // Removing the old item first means that an empty loop leaves no item 170 behind.
        d.DeleteData(170);
        std::vector<int> ids;
        // Empty slots are skipped, so the list closes up: record ids 7, 0, 9 are stored as 7, 9
        // and load into slots 0 and 1.
        for (unsigned rec : r.loopRec)
            if (rec)
                ids.push_back(int(rec));
        if (!ids.empty()) {
            auto* loop = new Nkv(170);
            loop->PutShortIntData(ids.data(), int(ids.size()));
            d.AddData(loop);
        }
        // Unlike item 170, the legacy items keep the slot positions, gaps included. Each item is
        // deleted first, so a slot whose unit is missing ends up without an item and with user id
        // 0.
        for (int i = 0; i < ControllerLoopSlots; ++i) {
            const unsigned item = i < 20 ? 28 + i : 79 + (i - 20);
            d.DeleteData(item);
            r.loopUser[i] = 0;
            if (const NkUnitOp* u = r.loopRec[i] ? FindUnitOpByRecID(r.loopRec[i]) : nullptr) {
                putReal(d, item, u->GetUserID());
                r.loopUser[i] = u->GetUserID();
            }
        }
    }
}

} // namespace vq4
