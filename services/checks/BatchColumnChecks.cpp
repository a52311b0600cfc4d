// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input check of the batch column (unit type 50): its configuration and its operation steps.
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/batch/BatchRecords.h"
#include "services/checks/CheckParams.h"
#include "services/checks/UnitChecks.h"

#include <algorithm>
#include <cstdio>
#include <string>

using tav::checks::error;
using tav::checks::ip;
using tav::checks::p;
using tav::checks::unitId;

namespace {

bool isComponent(int i)
{
    return i >= 1 && i <= nc;
}

/// A group of five stage parameters from `first`: each stage given must lie in the column
/// (else `outside`), and outside a batch-recipe run each after the first must follow a given
/// stage no lower than itself (else `order`). The number of stages given.
int checkStageGroup(int first, short outside, short order)
{
    int given = 0;
    for (int k = first; k < first + 5; ++k) {
        if (ip(k) == 0)
            continue;
        ++given;
        if (ip(k) < 1 || ip(k) > ip(2))
            error(outside);
        if (k > first && Dynamics < 2 && (ip(k - 1) == 0 || ip(k - 1) > ip(k)))
            error(order);
    }
    return given;
}

/// The configuration: not in a dynamic run, stages, steps, the profile a later first step
/// starts from, the stages of the feeds, side draws and side heaters, and one feed stage per
/// inlet.
void checkConfiguration()
{
    if (Dynamics == 1)
        error(3263);
    if (ip(2) < 2 || ip(2) > MaxBatchStages)
        error(1789);
    if (ip(3) < 1)
        error(1790);
    if (ip(34) > 1) {
        char name[200] = {};
        bool opens = false;
        if (Check_Exsisting_File_List(unitId(), short(ip(34) - 1), "$BPRF", name))
            if (std::FILE* f = std::fopen(Get_Job_File(name), "rb")) {
                opens = true;
                std::fclose(f);
            }
        if (!opens)
            errmsg2(4122, unitId(), ip(34));
    }
    const int feeds = checkStageGroup(14, 1791, 1792);
    checkStageGroup(19, 1793, 1794);
    checkStageGroup(24, 1795, 1796);
    if (Dynamics < 2 && feeds != nins(unitId()))
        error(1920);
}

/// Each operation step's targets and stop test.
void checkSteps()
{
    tav::batch::StepRecordReader steps(unitId());
    for (int s = 1; s <= ip(3); ++s) {
        B_OPER op {};
        steps.read(s, op);
        auto stepError = [s](short n) { errmsg(n, short(s)); };
        const int k1 = op.target1Kind;
        if (k1 == 0 && ip(2) > 2 && !(op.target1Value > 0))
            stepError(1847);
        if (k1 == 1 && !(op.target1Value < 0))
            stepError(1848);
        if (k1 == 2 && !(op.target1Value > 0))
            stepError(1849);
        if ((k1 == 3 || k1 == 4) && !(op.target1Value > 0 && op.target1Value < 1))
            stepError(1850);
        if ((k1 == 3 || k1 == 4) && !isComponent(op.icspe))
            stepError(1851);
        if ((k1 == 5 || k1 == 6) && !(op.target1Value > 0))
            stepError(3372);
        if (op.target2Kind >= 0 && op.target2Kind <= 5 && !(op.target2Value > 0))
            stepError(short(1852 + op.target2Kind));
        if ((op.alpha > 0 || op.beta > 0) && op.target2Kind < 3)
            warmsg(2152, short(s));
        if (op.tcond < 0)
            stepError(1858);
        const int kind = op.stopKind;
        if (kind != 6 && kind != 7 && kind != 9 && kind != 10 && !(op.stopValue > 0))
            stepError(1859);
        if (op.stopWhen > 0 && kind >= 3 && kind <= 5) {
            if (op.stopValue > 1)
                stepError(1860);
            if (!isComponent(op.stopComp1))
                stepError(1861);
        }
    }
}

/// The parameters of `values` in `uspec` while the check runs.
class CheckedParameters
{
public:
    CheckedParameters(const float* values, int count)
    {
        std::copy(uspec + 1, uspec + 1 + count, m_saved);
        std::copy(values, values + count, uspec + 1);
        m_count = count;
    }
    ~CheckedParameters() { std::copy(m_saved, m_saved + m_count, uspec + 1); }
    CheckedParameters(const CheckedParameters&) = delete;
    CheckedParameters& operator=(const CheckedParameters&) = delete;

private:
    float m_saved[250] = {};
    int m_count = 0;
};

/// The job's profile files the column's options read: the inner-stage holdups (7) of
/// "JOB.HPF" and the stage pressures (12) of "JOB.PPF", each refused when it does not open.
void checkProfileFiles()
{
    const auto opens = [](const std::string& name) {
        std::FILE* f = std::fopen(Get_Job_File(name.c_str()), "r");
        if (f)
            std::fclose(f);
        return f != nullptr;
    };
    const std::string job = infile;
    if (p(7) > 0.0f)
        tav::checks::optionFileError({"batch column", "holdup profile", ip(7), 7,
                                      "inner-stage holdups", "the job's file " + job + ".HPF",
                                      opens(job + ".HPF"),
                                      "the holdups of parameters 4 and 5 with option 0"});
    if (p(12) > 0.0f)
        tav::checks::optionFileError({"batch column", "pressure profile", ip(12), 12,
                                      "stage pressures", "the job's file " + job + ".PPF",
                                      opens(job + ".PPF"),
                                      "the top pressure and drops of parameters 9 to 11 with "
                                      "option 0"});
}

} // namespace

void ckbatc()
{
    checkConfiguration();
    checkSteps();
    checkProfileFiles();
    // The report's tray rating rates the column's trays from its sizing file (the stages
    // between the condenser and the pot).
    tav::checks::ratingFileWarnings(0, tav::checks::ip(2));
}

void Check_Batch_Config(const float* values)
{
    const CheckedParameters held(values, 39);
    checkConfiguration();
}

void Check_Batch_Steps(short unit)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    const CheckedParameters held(e.params, 250);
    checkSteps();
}
