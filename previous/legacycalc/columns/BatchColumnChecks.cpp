// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Input checks and display conversion of the previous batch column.
#include "previous/legacycalc/columns/BatchColumnChecks.h"

#include "engine/CompData.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"

#include <cmath>

namespace vq4::batch {

namespace {

// Validates the batch column's parameter floats and its stored step records, and converts step
// values between internal and display units. The checks report through errmsg or warmsg and carry
// on, so one pass can list several problems. Parameters hold whole numbers as floats and are
// truncated before use, so 2.9 counts as 2. The step check reads the "B" records one by one and
// passes each to the single-record check. Both conversion directions share one routine, which
// picks the unit of each value from the kind fields of the same record.
int whole(float v)
{
    return int(short(std::trunc(v)));
}

/// A group of five stage entries from `first`: each given stage within the column (else
/// `outside`), each after the first following a given stage no later than itself (else `order`).
int batchStageGroup(const float* c, int first, short unit, short outside, short order)
{
    const int stages = whole(c[1]);
    int given = 0;
    for (int k = first; k < first + 5; ++k) {
        const int s = whole(c[k]);
        // Zero means not given. It is skipped here, but it still breaks the order for a stage
        // entered after it.
        if (s == 0)
            continue;
        ++given;
        if (s < 1 || s > stages)
            errmsg(outside, unit);
        // Only the entry just before is compared. 3, 3, 7 passes, while 3, 0, 5 and 3, 7, 5 both
        // give the order message at the 5.
        if (k > first && (whole(c[k - 1]) == 0 || whole(c[k - 1]) > s))
            errmsg(order, unit);
    }
    return given;
}

bool batchComponent(int i)
{
    return i >= 1 && i <= nc;
}

} // namespace

void batch_check_configuration(const float* config, short inlets)
{
    const short unit = short(whole(config[0]));
    const int stages = whole(config[1]);
    if (stages < 2 || stages > 100)
        errmsg(1789, unit);
    if (whole(config[2]) < 1)
        errmsg(1790, unit);
    // Three groups of five stages follow one another from 13, 18 and 23, each with its own pair of
    // messages. Only the first group's count is kept, to be matched against the inlets.
    const int feeds = batchStageGroup(config, 13, unit, 1791, 1792);
    batchStageGroup(config, 18, unit, 1793, 1794);
    batchStageGroup(config, 23, unit, 1795, 1796);
    if (feeds != inlets)
        errmsg(1920, unit);
}

// Conditions written as !(x > 0) rather than x <= 0 also reject a NaN from a damaged record.
void batch_check_step_record(const B_OPER& op, short unit, int stages)
{
    const int k1 = op.kind1;
    if (k1 == 0 && stages > 2 && !(op.value1 > 0.0f))
        errmsg(1847, unit);
    // This target must be negative, unlike the other kinds; zero is rejected too.
    if (k1 == 1 && !(op.value1 < 0.0f))
        errmsg(1848, unit);
    if (k1 == 2 && !(op.value1 > 0.0f))
        errmsg(1849, unit);
    // Kinds 3 and 4 take a fraction strictly between 0 and 1 and need a valid component in comp1.
    if ((k1 == 3 || k1 == 4) && !(op.value1 > 0.0f && op.value1 < 1.0f))
        errmsg(1850, unit);
    if ((k1 == 3 || k1 == 4) && !batchComponent(op.comp1))
        errmsg(1851, unit);
    // Each second target kind has its own message, numbered from 1852: kind 3 without a positive
    // value gives 1855.
    if (op.kind2 >= 0 && op.kind2 <= 5 && !(op.value2 > 0.0f))
        errmsg(short(1852 + op.kind2), unit);
    if ((op.f70 > 0.0f || op.f74 > 0.0f) && op.kind2 < 3)
        warmsg(2152, unit);
    if (op.f20 < 0.0f)
        errmsg(1858, unit);
    const int kind = op.stopKind;
    // Stop kinds 6, 7, 9 and 10 are accepted without a positive target.
    if (kind != 6 && kind != 7 && kind != 9 && kind != 10 && !(op.stopTarget > 0.0f))
        errmsg(1859, unit);
    // For stop kinds 3 to 5 the target is a fraction, so it may not exceed 1 and needs a
    // component. This is checked only when a stop object is set.
    if (op.stopObject != 0 && kind >= 3 && kind <= 5) {
        if (op.stopTarget > 1.0f)
            errmsg(1860, unit);
        if (!batchComponent(op.stopFirst))
            errmsg(1861, unit);
    }
}

void batch_check_steps(short unit, const float* config)
{
    const int stages = whole(config[1]), steps = whole(config[2]);
    const int fd = vq4::KVDIRopen(unit, "B", tav::OpenReadOnly, 0);
    for (int n = 1; n <= steps; ++n) {
        B_OPER op {};
        // The record is zeroed again after a failed read, so no partly read data is checked. In a
        // column of more than 2 stages, a zero record gives messages 1847, 1852 and 1859.
        if (fd < 0 || read_rec(short(fd), n, int(sizeof op), &op) != 0)
            op = B_OPER {};
        batch_check_step_record(op, unit, stages);
    }
    if (fd >= 0)
        tav::fileClose(fd);
}

namespace {

// Kind and basis fields are left unchanged, so converting there and back uses the same units for
// each value. Values of kinds not named here pass through as they are, such as the fractions of
// kind1 3 and 4.
void batchConvert(B_OPER* op, bool toDisplay)
{
    const auto heat = [toDisplay](float v) {
        return float(toDisplay ? Get_Heat_Rate(v) : Put_Heat_Rate(v));
    };
    const auto temperature = [toDisplay](float v) {
        return float(toDisplay ? Get_Temperature(v) : Put_Temperature(v));
    };
    const auto massRate = [toDisplay](float v) {
        return float(toDisplay ? Get_Mass_Rate(v) : Put_Mass_Rate(v));
    };
    const auto volumeRate = [toDisplay](float v) {
        return float(toDisplay ? Get_Liq_Vol_Rate(v) : Put_Liq_Vol_Rate(v));
    };
    const auto mass = [toDisplay](float v) { return float(toDisplay ? Get_Mass(v) : Put_Mass(v)); };
    const auto volume = [toDisplay](float v) {
        return float(toDisplay ? Get_Liq_Vol(v) : Put_Liq_Vol(v));
    };
    if (op->kind1 == 1)
        op->value1 = heat(op->value1);
    else if (op->kind1 == 2)
        op->value1 = temperature(op->value1);
    switch (op->kind2) {
    case 0:
    case 1:
    case 4:
    case 5:
        op->value2 = massRate(op->value2);
        break;
    case 2:
        op->value2 = volumeRate(op->value2);
        break;
    case 3:
        op->value2 = heat(op->value2);
        break;
    default:
        break;
    }
    // Without a stop object the target is left in whatever units it has, in both directions.
    if (op->stopObject != 0) {
        if (op->stopKind == 0 || op->stopKind == 1)
            op->stopTarget = mass(op->stopTarget);
        else if (op->stopKind == 2)
            op->stopTarget = volume(op->stopTarget);
        else if (op->stopKind == 8)
            op->stopTarget = temperature(op->stopTarget);
    }
    for (int k = 0; k < 5; ++k)
        op->sideRate[k] =
            op->sideBasis[k] == 2 ? volumeRate(op->sideRate[k]) : massRate(op->sideRate[k]);
}

} // namespace

// Works in place, so call it once on a record in internal units; a second call would convert the
// values twice.
void batch_to_display(B_OPER* op)
{
    batchConvert(op, true);
}

// Expects values in display units, with the kinds they were entered under already set in the
// record, since those kinds choose the conversion.
void batch_from_display(B_OPER* op)
{
    batchConvert(op, false);
}

} // namespace vq4::batch
