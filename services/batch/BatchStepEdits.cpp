// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Operation-step insert, delete and copy of a batch column.
#include "services/batch/BatchStepEdits.h"

#include "engine/layouts/ColumnParams.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "forms/ReportOutput.h"
#include "services/batch/BatchRecords.h"

#include <algorithm>

namespace {

constexpr short StepOutOfRange = 3457;

int stepCount(short unit)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0)
        return 0;
    return int(e.params[tav::batc::NumberOfOperatingSteps]);
}

void setStepCount(short unit, int n)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    e.params[tav::batc::NumberOfOperatingSteps] = float(n);
    Put_Unit_Rec(&e, unit);
    if (bfig)
        bfig->param(3) = float(n);
}

/// Record `rec` placed at position `place`: its step number, and the initial-charge flag of the
/// first step (a step leaving position 1 becomes an ordinary step).
void placeStep(B_OPER& rec, int place)
{
    if (place == 1)
        rec.startup = 1;
    else if (rec.step == 1)
        rec.startup = 0;
    rec.step = std::int16_t(place);
}

} // namespace

void Insert_Batch_Step(short unit, short k)
{
    if (k <= 0)
        return;
    const int n = stepCount(unit);
    const int at = std::min<int>(k, n + 1);
    for (int d = n; d >= at; --d) {
        B_OPER rec;
        (void)tav::batch::readStepRecord(unit, d, rec);
        placeStep(rec, d + 1);
        (void)tav::batch::writeStepRecord(unit, d + 1, rec);
    }
    (void)tav::batch::writeStepRecord(unit, at, tav::batch::newStepRecord(at));
    setStepCount(unit, n + 1);
}

void Delete_Batch_Step(short unit, short k)
{
    const int n = stepCount(unit);
    if (k <= 0 || k > n)
        return;
    for (int d = k + 1; d <= n; ++d) {
        B_OPER rec;
        (void)tav::batch::readStepRecord(unit, d, rec);
        placeStep(rec, d - 1);
        (void)tav::batch::writeStepRecord(unit, d - 1, rec);
    }
    setStepCount(unit, n - 1);
}

void Copy_Batch_Step(short unit, short from, short to)
{
    const int n = stepCount(unit);
    if (from < 1 || from > n || to < 1 || to > n) {
        prnmsg(StepOutOfRange, int(unit));
        newline();
        return;
    }
    B_OPER rec;
    (void)tav::batch::readStepRecord(unit, from, rec);
    rec.startup = to < 2 ? 1 : (rec.step == 1 ? 0 : rec.startup);
    rec.step = to;
    (void)tav::batch::writeStepRecord(unit, to, rec);
}
