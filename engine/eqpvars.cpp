// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The index space of a unit operation's variables and their reads and writes.
#include "engine/eqpvars.h"

#include "engine/EngUnits.h"
#include "engine/QuantityCodes.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/reactions.h"
#include "engine/reccopies.h"
#include "engine/recstore.h"
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/FileHandles.h"

#include <cmath>
#include <cstring>

using tav::UnitType;

namespace {

constexpr int InitRecordSize = 1518;
constexpr int StepRecordSize = 1332;
/// The step records of the previous engine's batch units are shorter.
constexpr int PreviousStepRecordSize = 1132;
constexpr int MaxSteps = 10;

float floatAt(const unsigned char* bytes, int offset)
{
    float v = 0.0f;
    std::memcpy(&v, bytes + offset, sizeof v);
    return v;
}

void setFloatAt(unsigned char* bytes, int offset, double value)
{
    const float v = float(value);
    std::memcpy(bytes + offset, &v, sizeof v);
}

short shortAt(const unsigned char* bytes, int offset)
{
    short v = 0;
    std::memcpy(&v, bytes + offset, sizeof v);
    return v;
}

void setShortAt(unsigned char* bytes, int offset, double value)
{
    // Whole-number items receive the value truncated toward zero.
    const double t = std::trunc(value);
    const short v = t > 32767.0 ? short(32767) : t < -32768.0 ? short(-32768) : short(t);
    std::memcpy(bytes + offset, &v, sizeof v);
}

double param(const EBUFFER& rec, int index)
{
    return rec.params[index - 1];
}

// --- Crude tower -------------------------------------------------------------------------------

/// Offset of the first (nth = 1) or second (nth = 2) float with |v| > 0 among the offsets
/// from, from + step, ..., to; -1 when there is none.
int nthNonzero(const CRUDE_IN& rec, int from, int to, int nth, int skipFrom = 0, int skipTo = -1)
{
    int seen = 0;
    for (int at = from; at <= to; at += 4) {
        if (at >= skipFrom && at <= skipTo)
            continue;
        if (std::fabs(floatAt(rec.bytes, at)) > 0.0f && ++seen == nth)
            return at;
    }
    return -1;
}

/// Byte offset of the tower-record field of a variable index, -1 when the index reaches nothing.
int towerField(const CRUDE_IN& rec, int index)
{
    auto element = [](int base, int j) { return base + 4 * j; };
    if (index >= 251 && index <= 266)
        return 10 + 4 * (index - 251);
    if (index == 267)
        return 78;
    if (index == 268)
        return 206;
    if (index == 269 || index == 270)
        return nthNonzero(rec, 98, 190, index - 268);
    if (index == 273)
        return nthNonzero(rec, 218, 306, 1);
    if (index >= 276 && index <= 425) { // side strippers
        const int base = 326 + 100 * ((index - 276) / 15);
        const int j = (index - 276) % 15 + 1;
        if (j <= 3)
            return element(base, j);
        if (j == 4)
            return nthNonzero(rec, element(base, 7), element(base, 15), 1);
        if (j <= 7)
            return element(base, j - 1);
        if (j <= 10)
            return element(base, j + 10);
        return -1;
    }
    if (index >= 426 && index <= 525) { // pump-arounds
        const int base = 1326 + 64 * ((index - 426) / 10);
        const int j = (index - 426) % 10 + 1;
        if (j <= 2)
            return element(base, j);
        if (j == 3)
            return nthNonzero(rec, element(base, 4), element(base, 7), 1);
        if (j == 4)
            return nthNonzero(rec, element(base, 10), element(base, 12), 1);
        return -1;
    }
    if (index >= 526 && index <= 575) { // side products
        const int base = 2166 + 88 * ((index - 526) / 5);
        const int j = (index - 526) % 5 + 1;
        if (j == 1)
            return element(base, 1);
        if (j == 2)
            return nthNonzero(rec, element(base, 3), element(base, 11), 1);
        return -1;
    }
    if (index >= 576 && index <= 595) {
        const int base = 1970 + 20 * ((index - 576) / 2);
        return index % 2 == 1 ? element(base, 0) : element(base, 1);
    }
    if (index >= 596 && index <= 615) {
        const int base = 3046 + 200 * ((index - 596) / 2);
        if (index % 2 == 1)
            return element(base, 0);
        return nthNonzero(rec, element(base, 1), element(base, 31), 1, element(base, 22),
                          element(base, 24));
    }
    return -1;
}

// --- Dynamic column initial state --------------------------------------------------------------

struct InitField
{
    int offset;
    int codeField; ///< offset of the int16 code (701..703), -1 none
};

InitField initField(int index)
{
    switch (index) {
    case 701:
        return {340, 336};
    case 702:
        return {332, 328};
    case 703:
        return {386, 382};
    case 704:
        return {350, -1};
    case 705:
        return {354, -1};
    case 706:
        return {398, -1};
    case 707:
        return {402, -1};
    case 708:
        return {74, -1};
    case 709:
        return {46, -1};
    case 710:
        return {210, -1};
    case 711:
        return {194, -1};
    case 712:
        return {198, -1};
    case 713:
        return {202, -1};
    default:
        return {-1, -1};
    }
}

/// Record 1 of the unit's "INIT" file; zeros when it is missing, empty or short.
void readInit(short id, unsigned char* rec)
{
    std::memset(rec, 0, InitRecordSize);
    const int fd = KVDIRopen(id, "INIT", tav::OpenReadOnly, 0);
    if (fd < 0)
        return;
    if (read_rec(short(fd), 1, InitRecordSize, rec) != 0)
        std::memset(rec, 0, InitRecordSize);
    tav::fileClose(fd);
}

/// Controller variable type of the quantity code held as a float at byte 238.
short initVariableType(const unsigned char* rec)
{
    const float f = floatAt(rec, 238);
    const int c = std::fabs(f) < 1e9f ? int(f) : -1;
    switch (c) {
    case 0:
    case 1:
        return 1;
    case 2:
        return 8;
    case 3:
        return 18;
    case 4:
        return 2;
    default:
        return 0;
    }
}

double initShow(const unsigned char* rec, int index, double v, bool show)
{
    const InitField f = initField(index);
    if (f.codeField >= 0) {
        const short code = shortAt(rec, f.codeField);
        if (code == 0 || code == 1)
            return show ? Get_Mass_Rate(v) : Put_Mass_Rate(v);
        if (code == 2)
            return show ? Get_Liq_Vol_Rate(v) : Put_Liq_Vol_Rate(v);
        return v;
    }
    if (index == 710) {
        const short t = initVariableType(rec);
        return show ? Var_Show(v, t) : Var_Put(v, t);
    }
    return v;
}

void writeInit(short id, int index, double value, bool userUnits)
{
    const InitField f = initField(index);
    if (f.offset < 0)
        return;
    unsigned char rec[InitRecordSize];
    readInit(id, rec);
    if (userUnits)
        value = initShow(rec, index, value, false);
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(id, "INIT", &notEmpty);
    if (fd < 0)
        return;
    setFloatAt(rec, f.offset, value);
    write_rec(fd, 1, InitRecordSize, rec);
    tav::fileClose(fd);
}

// --- Batch operating steps ---------------------------------------------------------------------

struct StepItem
{
    int offset; ///< -1: none
    bool isShort;
};

StepItem stepItem(int item)
{
    static const StepItem items[17] = {
        {4, true},    {6, false},    {10, true},    {12, false},   {32, true},    {36, false},
        {34, true},   {48, false},   {118, false},  {122, false},  {126, false},  {162, false},
        {198, false}, {1236, false}, {1240, false}, {1244, false}, {1248, false},
    };
    return item >= 0 && item < 17 ? items[item] : StepItem {-1, false};
}

/// Reads step record `step`; false when the file or the record cannot be read.
bool readStep(short id, int step, unsigned char* rec, int size = StepRecordSize)
{
    const int fd = KVDIRopen(id, "B", tav::OpenReadOnly, 0);
    if (fd < 0)
        return false;
    const bool ok = read_rec(short(fd), step, size, rec) == 0;
    tav::fileClose(fd);
    return ok;
}

// --- Kinetic reactions -------------------------------------------------------------------------

short reactionKind(int item)
{
    switch (item) {
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 7;
    default:
        return 0;
    }
}

double reactionRead(short id, int index)
{
    const int r = (index - 501) / 10 + 1;
    double v = 0.0;
    GetReactionKineticData(id, short(r), 0, reactionKind((index - 501) % 10), &v);
    return v;
}

void reactionWrite(short id, int index, double value)
{
    const int r = (index - 501) / 10 + 1;
    PutReactionKineticData(id, short(r), 0, reactionKind((index - 501) % 10), value);
}

bool isColumn(int type)
{
    return tav::isColumn(type);
}

bool isKinetic(int type)
{
    return tav::isKineticReactor(type);
}

/// The read of GetEqpVarValue on a given copy of the unit's record.
double readVariable(const EBUFFER& rec, short id, short index)
{
    const int type = rec.type;
    if (isColumn(type) && index >= 701)
        return Get_DCOLM_Var(id, index);
    if (type == UnitType::BatchColumn)
        return index <= 50 ? param(rec, index) : Get_BATC_Var(id, index);
    if (type == UnitType::TowerPlus)
        return index <= 250 ? param(rec, index) : Get_TPLS_Var(id, index);
    if (isKinetic(type)) {
        if (index <= 250)
            return param(rec, index);
        return index <= 500 ? 0.0 : reactionRead(id, index);
    }
    return index <= 250 ? param(rec, index) : 0.0;
}

/// While the unit is being calculated, its parameter array follows a stored parameter.
void followInWorkingSet(short id, short index, double value)
{
    if (while_run_sim() && uspec[1] == float(id) && index >= 1 && index <= 250)
        uspec[index] = float(value);
}

/// The label table of the unit type, read as readssd reads it for this unit.
struct UnitLabels
{
    UnitLabels(short id, short type)
        : labels(static_cast<SS_LAB*>(dmalloc(sizeof(SS_LAB))))
    {
        if (!labels)
            return;
        ReadSSD_ID = id;
        readssd(type, labels);
        ReadSSD_ID = 0;
    }
    ~UnitLabels() { dfree(labels); }
    UnitLabels(const UnitLabels&) = delete;
    UnitLabels& operator=(const UnitLabels&) = delete;

    /// The code the table lists for parameter number index (0 when none).
    int codeOf(int index) const
    {
        if (labels)
            for (int i = 0; i < NumLabels; ++i)
                if (labels->index[i] + 1 == index && labels->eng_code[i] >= 1)
                    return labels->eng_code[i];
        return 0;
    }
    SS_LAB* labels;
};

double readInUserUnits(EBUFFER& rec, short id, short index)
{
    unload_unit(&rec);
    const UnitLabels table(id, rec.type);
    const int type = rec.type;
    double v = 0.0;
    if (isColumn(type) && index >= 701)
        v = Get_DCOLM_VarInUserUnit(id, index);
    else if (type == UnitType::BatchColumn && index >= 51)
        v = Get_BATC_Var(id, index);
    else if (type == UnitType::TowerPlus && index >= 251)
        v = Get_TPLS_Var(id, index);
    else if (isKinetic(type) && index >= 501)
        v = reactionRead(id, index);
    else if (index <= 250)
        v = param(rec, index);
    if (const int code = table.codeOf(index))
        v = Get_Eng_Field(v, code);
    return v;
}

} // namespace

bool IsEqpVar(int type, short index)
{
    if (index >= 1 && index <= 250)
        return true;
    return (isColumn(type) && index >= 701) || (type == UnitType::BatchColumn && index >= 51) ||
           (type == UnitType::TowerPlus && index >= 251) || (isKinetic(type) && index >= 501);
}

double GetEqpVarValue(short id, short index)
{
    if (id < 1 || index < 1)
        return 0.0;
    EBUFFER rec {};
    Get_Unit_Rec(&rec, id);
    return readVariable(rec, id, index);
}

double OTSGetEqpVarValue(short id, short index)
{
    if (id < 1 || index < 1)
        return 0.0;
    EBUFFER rec {};
    OTS_Get_Unit_Rec(&rec, id);
    return readVariable(rec, id, index);
}

short PutEqpVarValue(short id, short index, double value)
{
    if (id < 1 || index < 1)
        return 1;
    EBUFFER rec {};
    const short status = short(Get_Unit_Rec(&rec, id));
    const int type = rec.type;
    if (isColumn(type) && index >= 701) {
        Put_DCOLM_Var(id, index, value);
    } else if (type == UnitType::BatchColumn) {
        Put_BATC_Var(id, index, value);
    } else if (type == UnitType::TowerPlus) {
        Put_TPLS_Var(id, index, value);
    } else if (isKinetic(type)) {
        if (index <= 250 && status == 0) {
            rec.params[index - 1] = float(value);
            Put_Unit_Rec(&rec, id);
        } else if (index >= 501) {
            reactionWrite(id, index, value);
        }
    } else if (index <= 250) {
        rec.params[index - 1] = float(value);
        Put_Unit_Rec(&rec, id);
        followInWorkingSet(id, index, value);
    }
    return status;
}

double GetEqpVarValueInUserUnit(short id, short index)
{
    if (id < 1 || index < 1)
        return 0.0;
    EBUFFER rec {};
    Get_Unit_Rec(&rec, id);
    return readInUserUnits(rec, id, index);
}

double OTSGetEqpVarValueInUserUnit(short id, short index)
{
    if (id < 1 || index < 1)
        return 0.0;
    EBUFFER rec {};
    OTS_Get_Unit_Rec(&rec, id);
    if (rec.type == UnitType::PidController && index == 6)
        Get_Unit_Rec(&rec, id); // the set point as the operator entered it
    return readInUserUnits(rec, id, index);
}

short PutEqpVarValueInUserUnit(short id, short index, double value)
{
    if (id < 1 || index < 1)
        return 1;
    EBUFFER rec {};
    const short status = short(Get_Unit_Rec(&rec, id));
    unload_unit(&rec);
    const int type = rec.type;
    {
        const UnitLabels table(id, rec.type);
        if (const int code = table.codeOf(index))
            value = Put_Eng_Field(value, code);
    }
    if (isColumn(type) && index >= 701) {
        Put_DCOLM_VarInUserUnit(id, index, value);
    } else if (type == UnitType::BatchColumn && index > 50) {
        Put_BATC_Var(id, index, value);
    } else if (type == UnitType::TowerPlus && index > 250) {
        Put_TPLS_Var(id, index, value);
    } else if (isKinetic(type) && index >= 501) {
        reactionWrite(id, index, value);
    } else if (index <= 250) {
        rec.params[index - 1] = float(value);
        load_unit(&rec);
        Put_Unit_Rec(&rec, id);
        followInWorkingSet(id, index, rec.params[index - 1]);
    }
    return status;
}

bool EqpRecordAfterPut(EBUFFER& record, short id, short index, double value, short userUnit)
{
    if (id < 1 || index < 1 || index > 250 || (record.type == UnitType::BatchColumn && index > 50))
        return false;
    if (!userUnit) {
        record.params[index - 1] = float(value);
        return true;
    }
    unload_unit(&record);
    const UnitLabels table(id, record.type);
    if (const int code = table.codeOf(index))
        value = Put_Eng_Field(value, code);
    record.params[index - 1] = float(value);
    load_unit(&record);
    return true;
}

double Get_TPLS_Var(short id, short index)
{
    if (id < 1 || index < 1)
        return 0.0;
    if (index <= 250) {
        EBUFFER rec {};
        if (Get_Unit_Rec(&rec, id) != 0)
            return 0.0;
        return param(rec, index);
    }
    CRUDE_IN tower {};
    get_towr(id, &tower);
    const int at = towerField(tower, index);
    return at < 0 ? 0.0 : floatAt(tower.bytes, at);
}

void Put_TPLS_Var(short id, short index, double value)
{
    if (id < 1 || index < 1)
        return;
    if (index <= 250) {
        EBUFFER rec {};
        if (Get_Unit_Rec(&rec, id) != 0)
            return;
        rec.params[index - 1] = float(value);
        Put_Unit_Rec(&rec, id);
        return;
    }
    CRUDE_IN tower {};
    get_towr(id, &tower);
    const int at = towerField(tower, index);
    if (at < 0)
        return;
    setFloatAt(tower.bytes, at, value);
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(id, "C", &notEmpty);
    if (fd < 0)
        return;
    write_rec(fd, 1, int(sizeof tower.bytes), tower.bytes);
    tav::fileClose(fd);
}

double Get_BATC_Var(short id, short index)
{
    if (id < 1 || index < 1)
        return 0.0;
    if (index <= 50) {
        EBUFFER rec {};
        Get_Unit_Rec(&rec, id);
        return param(rec, index);
    }
    const int step = (index - 51) / 20 + 1;
    const StepItem item = stepItem((index - 51) % 20);
    if (step > MaxSteps || item.offset < 0)
        return 0.0;
    unsigned char rec[StepRecordSize];
    if (!readStep(id, step, rec))
        return 0.0;
    return item.isShort ? double(shortAt(rec, item.offset)) : double(floatAt(rec, item.offset));
}

void Put_BATC_Var(short id, short index, double value)
{
    if (id < 1 || index < 1)
        return;
    if (index <= 50) {
        EBUFFER rec {};
        Get_Unit_Rec(&rec, id);
        rec.params[index - 1] = float(value);
        Put_Unit_Rec(&rec, id);
        return;
    }
    const int step = (index - 51) / 20 + 1;
    const StepItem item = stepItem((index - 51) % 20);
    if (step > MaxSteps || item.offset < 0)
        return;
    const int fd = KVDIRopen(id, "B", tav::OpenReadWrite, 0);
    if (fd < 0)
        return;
    unsigned char rec[StepRecordSize];
    if (read_rec(short(fd), step, StepRecordSize, rec) == 0) {
        if (item.isShort)
            setShortAt(rec, item.offset, value);
        else
            setFloatAt(rec, item.offset, value);
        write_rec(short(fd), step, StepRecordSize, rec);
    }
    tav::fileClose(fd);
}

double Get_DCOLM_Var(short id, short index)
{
    const InitField f = initField(index);
    if (id < 1 || f.offset < 0)
        return 0.0;
    unsigned char rec[InitRecordSize];
    readInit(id, rec);
    return floatAt(rec, f.offset);
}

void Put_DCOLM_Var(short id, short index, double value)
{
    if (id < 1)
        return;
    writeInit(id, index, value, false);
}

double Get_DCOLM_VarInUserUnit(short id, short index)
{
    const InitField f = initField(index);
    if (id < 1 || f.offset < 0)
        return 0.0;
    unsigned char rec[InitRecordSize];
    readInit(id, rec);
    return initShow(rec, index, floatAt(rec, f.offset), true);
}

void Put_DCOLM_VarInUserUnit(short id, short index, double value)
{
    if (id < 1)
        return;
    writeInit(id, index, value, true);
}

float get_dtime(short unit, short step)
{
    unsigned char rec[StepRecordSize];
    const int size = tav::previousEngineRules() ? PreviousStepRecordSize : StepRecordSize;
    if (unit < 1 || step < 1 || !readStep(unit, step, rec, size))
        return 1.0f;
    const float dt = floatAt(rec, 150);
    return dt > 0.0f ? dt : 1.0f;
}
