// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Form context values, the run, stop and component-view actions, the combo-box lists and the
/// component list actions on a form view of the tests.
#include "forms/FormActions.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "forms/CMyServer.h"
#include "forms/ComboLists.h"
#include "forms/CompListActions.h"
#include "forms/FormContext.h"
#include "forms/tests/FakeActionView.h"
#include "forms/tests/JobFolderFixture.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using tav::test::FakeObject;
using tav::test::FakeView;

class FormActions : public tav::test::JobFolder
{
protected:
    static void setJobComponents(std::initializer_list<std::pair<short, const char*>> comps)
    {
        nc = 0;
        for (const auto& [id, name] : comps) {
            idcom[nc] = id;
            cmp[nc] = static_cast<CP_RECORD*>(dmalloc(sizeof(CP_RECORD)));
            std::memcpy(cmp[nc]->name, name,
                        std::min(std::strlen(name) + 1, sizeof(cmp[nc]->name)));
            ++nc;
        }
    }
};

TEST_F(FormActions, InletsAndOutletsOfAUnitFillTheirOwnSlots)
{
    tav::setFormLong(7505, 99);
    const short conns[14] = {3, -4, 0, 7, -9};
    SetSS_IO_Streams(0, conns);
    EXPECT_EQ(tav::formLong(7505), 99); // a unit below 1 changes nothing
    SetSS_IO_Streams(6, conns);
    EXPECT_EQ(tav::formLong(7501), 3);
    EXPECT_EQ(tav::formLong(7502), 7);
    EXPECT_EQ(tav::formLong(7521), 4);
    EXPECT_EQ(tav::formLong(7522), 9);
    for (int id : {7503, 7505, 7514, 7523, 7534})
        EXPECT_EQ(tav::formLong(id), 0) << id;
    Load_SS_IOS(5, 15);
    Load_SS_IOS(0, 3);
    EXPECT_EQ(tav::formLong(7503), 0);
}

TEST_F(FormActions, ComponentNameIdTextAndTheSystemList)
{
    nLocComps = 1;
    LocCompID[0] = 5501;
    LocCompSource[0] = 8003;
    Load_CIDStr(5501);
    EXPECT_EQ(tav::formText(8562), "[8003]");
    Load_CIDStr(62);
    EXPECT_EQ(tav::formText(8562), "  62");
    Load_CIDStr(0);
    EXPECT_EQ(tav::formText(8562), "");
    Load_Cname("WATER");
    EXPECT_EQ(tav::formText(8558), "WATER");

    tav::setFormDouble(6101, 3.0);
    tav::setFormDouble(6030, 3.0);
    Init_Uconv();
    EXPECT_EQ(tav::formDouble(6101), 0.0);
    EXPECT_EQ(tav::formDouble(6030), 0.0);

    std::string list = "X\r\n";
    Load_Cname_List(list);
    EXPECT_EQ(list, "X\r\n"); // no file: unchanged
    writeBytes(progDir + "$CNAME.DAT", "   1  METHANE\n\n  62  WATER");
    Load_Cname_List(list);
    EXPECT_EQ(list, "X\r\n   1  METHANE\r\n  62  WATER\r\n");
}

std::vector<short> s_runUnits;
short s_runCount = -1;
short s_runMode = -1;
short recordRun(short* units, short n, short mode)
{
    s_runUnits.assign(units, units + 6);
    s_runCount = n;
    s_runMode = mode;
    EXPECT_EQ(tav::formLong(7300), 11);
    return 0;
}

struct RunCase
{
    const char* name;
    const char* list;
    long count;
    std::vector<short> units;
};

class RunUnits : public FormActions, public testing::WithParamInterface<RunCase>
{
};

TEST_P(RunUnits, ReachTheRunHook)
{
    const auto& c = GetParam();
    FakeView view;
    ptr_RunTavrinoSimulation = &recordRun;
    tav::setFormLong(7300, 0);
    tav::setFormText(8171, c.list);
    tav::setFormLong(7002, c.count);
    tav::setFormLong(7001, 0);
    tav::setFormText(8170, "old text");
    EXPECT_EQ(tav::runSim(&view.control), 1);
    ptr_RunTavrinoSimulation = nullptr;
    EXPECT_EQ(s_runUnits, c.units);
    EXPECT_EQ(s_runCount, c.count);
    EXPECT_EQ(s_runMode, 0);
    EXPECT_EQ(tav::formLong(7300), 0);
    EXPECT_EQ(tav::formText(8170), "");
}

INSTANTIATE_TEST_SUITE_P(
    Lists,
    RunUnits,
    testing::Values(RunCase {"SignsDroppedAndWordsGiveZero", "3 -5 abc 7", 4, {3, 5, 0, 7, 0, 0}},
                    RunCase {"CountLimitsTheList", "4 9 12", 2, {4, 9, 0, 0, 0, 0}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(FormActions, RunIsIgnoredWhileARunIsInProgressAndStopSetsTheRequest)
{
    FakeView view;
    s_runCount = -1;
    ptr_RunTavrinoSimulation = &recordRun;
    tav::setFormLong(7300, 11);
    tav::setFormLong(7002, 1);
    tav::setFormText(8171, "1");
    tav::runSim(&view.control);
    ptr_RunTavrinoSimulation = nullptr;
    EXPECT_EQ(s_runCount, -1);
    tav::setFormLong(7300, 0);
    EXPECT_EQ(tav::stopSim(&view.control), 1);
    EXPECT_EQ(tav::formLong(8606), 100);
}

short s_viewed = 0;
short recordView(short id)
{
    s_viewed = id;
    return 1;
}

TEST_F(FormActions, ViewCallsTheHookWithTheSelectedComponent)
{
    nLocComps = 1;
    LocCompID[0] = 5501;
    LocCompSource[0] = 8003;
    FakeView view;
    FakeObject& list = view.add("CompSelBox", 8552);
    pCompEdit = &recordView;
    list.selected = " 1021  BENZENE";
    tav::viewComp(&view.control);
    EXPECT_EQ(s_viewed, 1021);
    list.selected = "[8003] MYCOMP";
    tav::viewComp(&view.control);
    EXPECT_EQ(s_viewed, 5501);
    s_viewed = 0;
    list.selected = "";
    tav::viewComp(&view.control);
    pCompEdit = nullptr;
    EXPECT_EQ(s_viewed, 0);
}

TEST_F(FormActions, ListActionsWriteTheEditorsVariablesWithoutACompSelBox)
{
    FakeView view;
    FakeObject& list = view.add("CompSelBoxB", 8715);
    FakeObject& bank = view.add("DBankBox", 8551);
    bank.selected = "  62  WATER H2O";
    tav::addComp(&view.control);
    EXPECT_EQ(tav::formText(8715), "  62  WATER H2O\r\n");
    EXPECT_EQ(tav::formText(8716), "  62  WATER H2O");
    EXPECT_EQ(list.value_text, "  62  WATER H2O\r\n");

    list.selected = "";
    tav::deleteComp(&view.control);
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    EXPECT_EQ(tav::headlessHost().boxes().back().text, "Select component to be deleted.");
    list.selected = "  62  WATER H2O";
    tav::deleteComp(&view.control);
    EXPECT_EQ(tav::formText(8715), "");
}

std::string s_chosenJob;
std::string pickJob(bool, const std::string&, const std::string&, const std::string&)
{
    return s_chosenJob;
}

TEST_F(FormActions, CopyAddsTheOtherJobsComponentsButNotItsLocalOnes)
{
    const std::string other = home.makeDir("jobs/JOB2") + "/";
    writeBytes(other + "JOB2.TLK", "x\n   4\n\n  62WATER\n5001PSEUDO1\n  21HEXANE\n5600COPY\n");
    s_chosenJob = other + "JOB2.vqx";
    tav::setFileDialog(&pickJob);
    FakeView view;
    FakeObject& list = view.add("CompSelBox", 8552);
    list.value_text = "   62  WATER\r\n";
    tav::copyComp(&view.control);
    tav::setFileDialog(nullptr);
    EXPECT_EQ(tav::formText(8552), "   62  WATER\r\n   21  HEXANE\r\n");
    EXPECT_EQ(tav::formText(8002), "   21  HEXANE");
    int told = 0;
    for (const auto& b : tav::headlessHost().boxes())
        told += b.text == "Local components will not be copied." ? 1 : 0;
    EXPECT_EQ(told, 1);
}

class ComboLists : public FormActions
{
};

TEST_F(ComboLists, ComponentListSelectsNoneBeyondTheComponents)
{
    setJobComponents({{1, "METHANE"}, {2, "ETHANE"}, {62, "WATER"}});
    FakeView view;
    FakeObject& box = view.add("Comps");
    box.combo = true;
    box.items = "CompList\r\nignored";
    box.current = 5;
    EXPECT_EQ(tav::loadCompList(&view.control), 1);
    ASSERT_EQ(box.entries.size(), 4u);
    EXPECT_EQ(box.entries[0].first, "<None>");
    EXPECT_EQ(box.entries[1].first, " 1 METHANE");
    EXPECT_EQ(box.entries[3].first, " 3 WATER");
    EXPECT_EQ(box.entries[3].second, 3);
    EXPECT_EQ(box.selectedEntry, 0);
}

TEST_F(ComboLists, StreamParametersPerComponentAreStoredAsNegativeNumbers)
{
    setJobComponents({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}});
    writeBytes(progDir + "StrPar.sf", "1 Temperature\n17 Pressure\n\n200 Flow of component\n400 "
                                      "Fraction of component\n");
    FakeView view;
    FakeObject& param = view.add("Param");
    param.combo = true;
    param.items = "EqpStr IsStream UnitNo ParNo CompCombo Override";
    view.add("IsStream").current = 1;
    view.add("UnitNo").value_text = "3";
    FakeObject& number = view.add("ParNo");
    number.value_text = "-205";
    FakeObject& comp = view.add("CompCombo");
    comp.combo = true;
    comp.items = "x";

    tav::loadCompList(&view.control);
    EXPECT_EQ(comp.current, 5);
    EXPECT_EQ(param.current, 400);
    ASSERT_EQ(param.entries.size(), 4u);
    EXPECT_EQ(param.entries[2].first, "    Flow of component");

    param.current = 200;
    comp.current = 3;
    tav::saveVarNo(&view.control);
    EXPECT_EQ(number.value_text, "-3");
    param.current = 17;
    tav::saveVarNo(&view.control);
    EXPECT_EQ(number.value_text, "17");

    CompListLoading = 1;
    param.current = 1;
    tav::saveVarNo(&view.control);
    CompListLoading = 0;
    EXPECT_EQ(number.value_text, "17");
}

TEST_F(ComboLists, UnitNumberMissingGivesNoneAndUpdateClearsANegativeNumber)
{
    FakeView view;
    FakeObject& param = view.add("Param");
    param.combo = true;
    param.items = "StrEqp Tick UnitNo ParNo Comp Over";
    FakeObject& unit = view.add("UnitNo");
    view.add("ParNo").value_text = "-4";
    view.add("Tick").current = 1; // StrEqp with a ticked box: unit parameters

    tav::loadCompList(&view.control);
    ASSERT_EQ(param.entries.size(), 1u);
    EXPECT_EQ(param.entries[0].first, "<None>");
    EXPECT_EQ(param.selectedEntry, 0);

    unit.value_text = "12"; // no such unit: only "<None>"
    tav::loadCompList(&view.control);
    EXPECT_EQ(param.current, -4);
    EXPECT_EQ(param.selectedEntry, -1);
    tav::updateCombo(&view.control);
    EXPECT_EQ(param.current, 0);
    EXPECT_EQ(param.selectedEntry, 0);
}

TEST_F(ComboLists, UserAddedFunctionsWithoutTheLibrary)
{
    FakeView view;
    FakeObject& box = view.add("Fn");
    box.combo = true;
    box.items = "usraddfunclist";
    box.current = 2;
    tav::loadCompList(&view.control);
    ASSERT_EQ(box.entries.size(), 1u);
    EXPECT_EQ(box.entries[0].first, "usradd.dll is not loaded");
    EXPECT_EQ(box.current, 0);
}

TEST_F(FormActions, KettleDefaultsAreShownInTheJobsLengthUnits)
{
    Ux.length = 2;   // m
    Ux.diameter = 4; // mm
    FakeView view;
    EXPECT_EQ(tav::kettleLoadDefault(&view.control), 1);
    // 25 ft = 25 x 0.3048 m = 7.62 m; 42 in = 42 x 25.4 mm = 1066.8 mm (exact definitions).
    EXPECT_NEAR(tav::formDouble(6011), 7.62, 1e-5);
    EXPECT_NEAR(tav::formDouble(6008), 1066.8, 1e-3);
    EXPECT_NEAR(tav::formDouble(6013), 4.445, 1e-5); // 0.175 in
    EXPECT_EQ(tav::formDouble(6010), 0.0);
    EXPECT_EQ(tav::formDouble(6017), 1.5);
    EXPECT_EQ(tav::formLong(7001), 1);
    EXPECT_EQ(tav::formLong(7004), 2);
    EXPECT_EQ(view.refreshedAll, 1);
}

TEST_F(FormActions, SearchNextTellsOfALeadingBlankOnlyWhenNothingIsFound)
{
    FakeView view;
    FakeObject& bank = view.add("DBankBox", 8551);
    FakeObject& edit = view.add("EditCnameBox", 8553);
    bank.value_text = "   1  METHANE CH4\r\n   2  ETHANE C2H6\r\n";
    edit.value_text = " XYZ";
    tav::searchComp(&view.control);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
    tav::searchNext(&view.control);
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_EQ(tav::headlessHost().boxes()[0].text, "' XYZ' not found. First letter is blank.");

    edit.value_text = "ethane";
    tav::searchComp(&view.control);
    EXPECT_EQ(bank.selected, "   1  METHANE CH4");
    tav::searchNext(&view.control);
    EXPECT_EQ(bank.selected, "   2  ETHANE C2H6");
    EXPECT_GT(CompSearchPos, 0);
    tav::searchNext(&view.control); // past the last match: back to the top, no message
    EXPECT_EQ(CompSearchPos, 0);
    EXPECT_EQ(tav::headlessHost().boxes().size(), 1u);
}

std::string s_expData = "unset";
void recordExpData(char* path)
{
    s_expData = path;
}

TEST_F(FormActions, BrowseAndDataButtonsFindTheirEditBoxByCodeName)
{
    FakeView view;
    FakeObject& edit = view.add("RgsFile");
    tav::test::FakeControl browse;
    browse.code = "BrowseRgsFile";
    tav::FormControl* last = nullptr;

    s_chosenJob = "/data/run1.sc";
    tav::setFileDialog(&pickJob);
    SetBrowseType1("*.sc");
    EXPECT_EQ(tav::browseButton1(&view.control, last), 0); // no button fired
    last = &browse;
    EXPECT_EQ(tav::browseButton1(&view.control, last), 1);
    EXPECT_EQ(edit.value_text, "/data/run1.sc");
    EXPECT_EQ(last, nullptr);
    s_chosenJob.clear(); // cancelled
    last = &browse;
    EXPECT_EQ(tav::browseButton1(&view.control, last), 0);
    tav::setFileDialog(nullptr);

    pEditSpeadExpData = &recordExpData;
    tav::test::FakeControl data;
    data.code = "EditRgsFile";
    last = &data;
    EXPECT_EQ(tav::editExpData(&view.control, last), 1);
    EXPECT_EQ(s_expData, "/data/run1.sc");
    data.code = "EditNoSuchBox";
    last = &data;
    s_expData = "unset";
    EXPECT_EQ(tav::editExpData(&view.control, last), 1);
    EXPECT_EQ(s_expData, "unset");
    pEditSpeadExpData = nullptr;
}

} // namespace
