// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The study object's archive record byte for byte, its count of runs, the rows and variables
/// taken from the sheet's texts, the store's case-sensitive names, and the plot values of a
/// results array.
#include "previous/paramstudy4/SAObject.h"

#include "basekit/NkObArray.h"
#include "basekit/NkVector.h"
#include "platform/Files.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/paramstudy4/SAPlotValues.h"
#include "previous/paramstudy4/SensitivityStudy.h"
#include "previous/plotviews4/PlotVals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

class StudyFiles : public PreviousHome
{
protected:
    StudyFiles() { useJob(); }
};

/// The record of a new variable, by its layout: object type 0, IDs 0, reserved 3, unit type 0,
/// option -1 (int16), scale 1.0 (float64 0x3FF0000000000000), an empty label (length byte 0).
std::string newVariableRecord()
{
    const unsigned char bytes[] = {0,    0, 0, 0, 0, 0, 3, 0,    0,    0, 0xFF,
                                   0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

} // namespace

TEST_F(StudyFiles, ANewStudyArchivesToItsRecordByteForByte)
{
    vq4::SAObject study;
    const std::string path = m_work + "/study.bin";
    ASSERT_EQ(study.Store(path), 1);
    std::string bytes;
    ASSERT_TRUE(tav::readFile(path, bytes));
    // Two empty names, flags 1, the run number, independent and parameter variables, five rows
    // of 34 zero bytes, ten dependent variables: 4 + 13 x 21 + 5 x 34 = 447 bytes.
    std::string expected = std::string("\0\0\1\0", 4);
    for (int i = 0; i < 3; ++i)
        expected += newVariableRecord();
    expected += std::string(5 * 34, '\0');
    for (int i = 0; i < 10; ++i)
        expected += newVariableRecord();
    ASSERT_EQ(bytes.size(), 447u);
    EXPECT_EQ(bytes, expected);

    // A study read back keeps every field; IDs travel as 16 bits.
    study.name = "S1";
    study.resultsName = "R1";
    study.flags = 3;
    study.indepVar.objType = 2;
    study.indepVar.recID = 70000; // above 16 bits: 70000 - 65536 = 4464 survives
    study.indepVar.valueID = 3;
    study.indepVar.euType = 18;
    study.indepVar.euOpt = 1;
    study.depVar[9].objType = 1;
    study.depVar[9].valueID = 65005;
    study.depVar[9].label = "H out";
    study.depVar[9].scale = 0.001;
    study.steps[4] = {};
    study.steps[4].from = -1.5;
    study.steps[4].steps = -2;
    study.steps[4].increment = 0.25;
    ASSERT_EQ(study.Store(path), 1);
    vq4::SAObject back;
    ASSERT_EQ(back.Load(path), 1);
    EXPECT_EQ(back.name, "S1");
    EXPECT_EQ(back.resultsName, "R1");
    EXPECT_EQ(back.flags, 3u);
    EXPECT_EQ(back.indepVar.objType, 2);
    EXPECT_EQ(back.indepVar.recID, 4464u);
    EXPECT_EQ(back.indepVar.euOpt, 1);
    EXPECT_EQ(back.depVar[9].valueID, 65005u);
    EXPECT_EQ(back.depVar[9].label, "H out");
    EXPECT_DOUBLE_EQ(back.depVar[9].scale, 0.001);
    EXPECT_EQ(back.steps[4].steps, -2) << "steps are read back sign-extended";
    EXPECT_DOUBLE_EQ(back.steps[4].from, -1.5);
    EXPECT_DOUBLE_EQ(back.steps[4].increment, 0.25);
}

struct RunCountCase
{
    const char* name;
    double rows[5][5]; ///< from, to, steps, value, increment
    bool parameter;
    int runs;
};

class RunCount : public testing::TestWithParam<RunCountCase>
{
};

TEST_P(RunCount, CountsStepsPlusOnePerRowInUse)
{
    const RunCountCase& c = GetParam();
    vq4::SAObject study;
    for (int r = 0; r < 5; ++r) {
        study.steps[r].from = c.rows[r][0];
        study.steps[r].to = c.rows[r][1];
        study.steps[r].steps = int(c.rows[r][2]);
        study.steps[r].value = c.rows[r][3];
        study.steps[r].increment = c.rows[r][4];
    }
    study.paramVar.objType = c.parameter ? 1 : 0;
    EXPECT_EQ(study.GetRunCount(), c.runs);
}

// Counted by hand from the rows: a row without steps runs with those of the last row above that
// gave them; a row of only a parameter value counts only with a parameter variable.
INSTANTIATE_TEST_SUITE_P(
    Rows,
    RunCount,
    testing::Values(
        RunCountCase {"OneRow", {{10, 20, 5, 0, 0}}, false, 6},
        RunCountCase {"StepsCarried", {{0, 10, 4, 0, 0}, {20, 30, 0, 0, 0}}, false, 10},
        RunCountCase {"ValueOnlyWithoutParameter", {{0, 10, 2, 5, 0}, {0, 0, 0, 7, 0}}, false, 3},
        RunCountCase {"ValueOnlyWithParameter", {{0, 10, 2, 5, 0}, {0, 0, 0, 7, 0}}, true, 6},
        RunCountCase {"NoStepsAnywhere", {{0, 10, 0, 0, 0}}, false, 0},
        RunCountCase {"Empty", {}, true, 0}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(StudyRows, EmptyTextsAreZeroAndARangeWithoutStepsRunsOnce)
{
    std::string from = "10", to = "", steps = "", value = "", increment = "2.5";
    vq4::SASeqInfo row;
    row.Unload({from, to, steps, value, &increment});
    EXPECT_EQ(row.from, 10.0);
    EXPECT_EQ(row.to, 0.0);
    EXPECT_EQ(row.steps, 1);
    EXPECT_EQ(row.increment, 2.5);
    from = "";
    row.Unload({from, to, steps, value, &increment});
    EXPECT_EQ(row.steps, 0) << "no range, no steps";

    // Back into the texts: a row without steps leaves the range texts as they were.
    std::string f = "x", t = "y", n = "z", v = "", inc = "";
    row.Load({f, t, n, v, &inc});
    EXPECT_EQ(f, "x");
    EXPECT_EQ(inc, "2.5");
    vq4::SASeqInfo given;
    given.from = 10;
    given.to = 20;
    given.steps = 5;
    given.value = 0.5;
    given.Load({f, t, n, v, nullptr});
    EXPECT_EQ(f, "10");
    EXPECT_EQ(t, "20");
    EXPECT_EQ(n, "5");
    EXPECT_EQ(v, "0.5");
}

TEST(StudyVariables, AScaleOfOneIsNotShownAndAnEmptyScaleStoresOne)
{
    vq4::SAVarInfo v;
    int type = 0, unitSel = -1;
    unsigned rec = 0, value = 0;
    std::string scale, label = "L";
    v.Load({type, rec, value, unitSel, &scale, label});
    EXPECT_EQ(scale, "");
    EXPECT_EQ(label, "");
    v.scale = 2.5;
    v.Load({type, rec, value, unitSel, &scale, label});
    EXPECT_EQ(scale, "2.5");
    // Not used: taken back without any look-up, the empty scale text as 1.
    scale.clear();
    type = -1;
    v.Unload({type, rec, value, unitSel, &scale, label}, vq4::SAVarInfo::DepRole);
    EXPECT_EQ(v.objType, 0) << "a negative object type becomes 0";
    EXPECT_EQ(v.scale, 1.0);
}

TEST_F(StudyFiles, NamesDifferingInCaseAreDistinctStudies)
{
    vq4::SAObject upper, lower;
    upper.name = "S1";
    upper.resultsName = "UPPER";
    lower.name = "s1";
    lower.resultsName = "LOWER";
    EXPECT_EQ(vq4::StoreSAObject(&upper), 1);
    EXPECT_EQ(vq4::StoreSAObject(&lower), 1);
    upper.resultsName = "UPPER2";
    EXPECT_EQ(vq4::StoreSAObject(&upper), 1) << "replaces the study of that exact name";
    NkObArray studies;
    vq4::LoadSAObjects(studies);
    ASSERT_EQ(studies.GetSize(), 2);
    vq4::SetCurSAName("s1");
    std::unique_ptr<vq4::SAObject> current(vq4::LoadCurSAObject());
    ASSERT_TRUE(current);
    EXPECT_EQ(current->resultsName, "LOWER");
    vq4::SetCurSAName("S1");
    current.reset(vq4::LoadCurSAObject());
    EXPECT_EQ(current->resultsName, "UPPER2");
    vq4::SetCurSAName("S2");
    EXPECT_EQ(vq4::LoadCurSAObject(), nullptr);
    vq4::EmptyCurSAName();

    // The job changes (the job system's shut-down before the next job starts): no current study.
    vq4::SetCurSAName("S1");
    vq4::SystemShutdown();
    EXPECT_EQ(vq4::CurSANameIsEmpty(), 1);
    EXPECT_EQ(vq4::GetCurSAName(), "");
}

TEST(StudyPlotValues, XYCurvesWithCommonUnitsAndScaleFactors)
{
    // One block: dependent 1 and 2 of types 2 and 4 with the same option share the unit;
    // dependent 2 has a scale factor of 0, which plots as 1.
    NkObArray results;
    auto* head = new vq4::SAObject;
    head->name = "S1";
    head->indepVar.objType = 1;
    head->indepVar.label = "X";
    head->depVar[0] = {};
    head->depVar[0].objType = 1;
    head->depVar[0].euType = 2;
    head->depVar[0].euOpt = 0;
    head->depVar[0].label = "A";
    head->depVar[0].scale = 2.0;
    head->depVar[1].objType = 1;
    head->depVar[1].euType = 4;
    head->depVar[1].euOpt = 0;
    head->depVar[1].scale = 0.0;
    results.Add(head);
    for (int i = 0; i < 3; ++i) {
        auto* p = new NkVector(13, 0.0);
        (*p)[0] = i;
        (*p)[1] = 10.0 * i;
        (*p)[3] = 1.0 + i;
        (*p)[4] = 5.0 - i;
        results.Add(p);
    }
    vq4::SAPlotSetup setup;
    setup.xChoice = 1;
    setup.yChecks[1] = 1;
    setup.yChecks[2] = 1;
    std::unique_ptr<vq4::PlotVals> values(vq4::MakeSAPlotVals(results, *head, setup));
    ASSERT_TRUE(values);
    ASSERT_EQ(values->GetPlotSetCount(), 2);
    EXPECT_EQ(values->xLabel, "X");
    EXPECT_EQ(values->yLabel.rfind("Dep Vars [", 0), 0u) << values->yLabel;
    const vq4::PlotSet* a = values->GetSet(0);
    const vq4::PlotSet* b = values->GetSet(1);
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(b->name, "") << "an empty label keeps the curve out of the legend";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a->x[i], 10.0 * i);
        EXPECT_EQ(a->y[i], 2.0 * (1.0 + i));
        EXPECT_EQ(b->y[i], 5.0 - i);
    }
    // A different option: no common unit, the Y label stays as given.
    head->depVar[1].euOpt = 1;
    vq4::SAPlotSetup again = setup;
    values.reset(vq4::MakeSAPlotVals(results, *head, again));
    EXPECT_EQ(values->yLabel, "");
    // No Y series: nothing to plot.
    vq4::SAPlotSetup none;
    EXPECT_EQ(vq4::MakeSAPlotVals(results, *head, none), nullptr);
    // The X axis of dependent variable 2 without labels: "DepVar #2".
    vq4::SAPlotSetup byDep;
    byDep.xChoice = 3;
    byDep.yChecks[1] = 1;
    values.reset(vq4::MakeSAPlotVals(results, *head, byDep));
    ASSERT_TRUE(values);
    EXPECT_EQ(values->xLabel.rfind("DepVar #2", 0), 0u) << values->xLabel;
    // A legend format that would read an argument of another kind falls back to the value.
    head->paramVar.objType = 1;
    for (int i = 1; i <= 3; ++i)
        (*static_cast<NkVector*>(results.GetAt(i)))[2] = i == 3 ? 20.0 : 10.0;
    vq4::SAPlotSetup param;
    param.parameter = true;
    param.xChoice = 0;
    param.yChoice = 1;
    param.legendFormat = "%s";
    values.reset(vq4::MakeSAPlotVals(results, *head, param));
    ASSERT_TRUE(values);
    ASSERT_EQ(values->GetPlotSetCount(), 2);
    EXPECT_EQ(values->GetSet(0)->name, "10");
    EXPECT_EQ(values->GetSet(0)->Points(), 2);
    EXPECT_EQ(values->GetSet(1)->name, "20");
    param.legendFormat = "T=%.1f C";
    values.reset(vq4::MakeSAPlotVals(results, *head, param));
    EXPECT_EQ(values->GetSet(1)->name, "T=20.0 C");
}
