// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pickers with a scripted user: the variables they offer, what they read back on OK and on
/// Cancel, the group picker, the component list editor's file and the species picker.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/flash/tpflash.h"
#include "engine/jobreset.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "forms/CMyServer.h"
#include "forms/CompPickers.h"
#include "forms/ItemPickers.h"
#include "forms/PickerForms.h"
#include "forms/tests/JobFolderFixture.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

/// The scripted user: sees the form's name and the variables, sets variables and 8606.
std::function<void(const std::string&)> s_user;
// Names of the forms opened since SetUp, in order; back() is the latest.
std::vector<std::string> s_forms;

// Takes the place of the form windows. It notes the form's name, lets s_user read and set the form
// variables, and returns true whatever the user did, so a Cancel reaches the picker only through
// variable 8606 set to 0.
bool scriptedRunner(const std::string& name, const std::string&, bool)
{
    s_forms.push_back(name);
    if (s_user)
        s_user(name);
    return true;
}

// Puts scriptedRunner in place for the length of one test. A test assigns s_user, calls a picker,
// and the picker calls back into s_user before it returns, so the captured locals can be checked
// straight afterwards.
class Pickers : public tav::test::JobFolder
{
protected:
    void SetUp() override
    {
        JobFolder::SetUp();
        m_previous = tav::setPickerFormRunner(&scriptedRunner);
        s_forms.clear();
        s_user = nullptr;
        // These globals outlive a test and would carry one test's lists into the next.
        CompsPlotDB.clear();
        CnameListCache.clear();
    }
    void TearDown() override
    {
        tav::setPickerFormRunner(m_previous);
        // The lambdas capture locals of the test by reference, which are gone by now.
        s_user = nullptr;
        JobFolder::TearDown();
    }
    // Fills idcom and cmp in step, slot by slot, with nc as the count. The order given is the
    // order of the job's list.
    static void setJobComponents(std::initializer_list<std::pair<short, const char*>> comps)
    {
        nc = 0;
        for (const auto& [id, name] : comps) {
            idcom[nc] = id;
            cmp[nc] = static_cast<CP_RECORD*>(dmalloc(sizeof(CP_RECORD)));
            // Copies the terminator too when it fits: WATER takes 6 bytes. The cap keeps a long
            // name inside its field.
            std::memcpy(cmp[nc]->name, name,
                        std::min(std::strlen(name) + 1, sizeof(cmp[nc]->name)));
            ++nc;
        }
    }

private:
    tav::PickerFormRunner m_previous = nullptr;
};

TEST_F(Pickers, JobListsShowLocalCopiesNarrowAndReturnTheLocalId)
{
    setJobComponents({{62, "WATER"}, {5501, "MYCOMP"}});
    // Makes 5501 a local copy of component 8003. The lists show it under its source number in
    // brackets.
    nLocComps = 1;
    LocCompID[0] = 5501;
    LocCompSource[0] = 8003;
    std::string offered;
    s_user = [&offered](const std::string&) {
        offered = tav::formText(8551);
        // Chooses everything on offer by copying the offered list, 8551, to the chosen list, 8552.
        tav::setFormText(8552, offered);
    };
    short ids[5] = {};
    short count = 0;
    EXPECT_EQ(Get_Comp_Ids(ids, &count, 5), 0);
    EXPECT_EQ(offered, "   62  WATER\r\n[8003] MYCOMP\r\n");
    ASSERT_EQ(count, 2);
    // The line reads [8003], yet the id handed back is the local 5501.
    EXPECT_EQ(ids[1], 5501);
    EXPECT_EQ(s_forms.back(), "COMPICK.my");

    s_user = [&offered](const std::string&) {
        offered = tav::formText(8551);
        // Pickers of a single item read the selected line from 8553 instead of the list in 8552.
        tav::setFormText(8553, "[8003]  MYCOMP");
    };
    EXPECT_EQ(Select_One_Component(), 5501);
    EXPECT_EQ(offered, "   62  WATER\r\n[8003]  MYCOMP\r\n"); // two blanks always

    s_user = [](const std::string&) { tav::setFormLong(8606, 0); };
    // The return value is 0 on OK and on Cancel alike; only the count, which drops from 2 to 0,
    // tells them apart.
    EXPECT_EQ(Get_Comp_Ids(ids, &count, 5), 0);
    EXPECT_EQ(count, 0);
}

TEST_F(Pickers, FullChosenListStopsAtTheLimitAndSaysSoOnce)
{
    setJobComponents({{62, "WATER"}});
    s_user = [](const std::string&) {
        std::string list;
        // One line more than the 200 that fit: id 200 is the last one kept and 201 is dropped.
        for (int id = 1; id <= 201; ++id)
            list += std::to_string(id) + "  C\r\n";
        tav::setFormText(8552, list);
    };
    std::vector<short> ids(200);
    EXPECT_EQ(HVW_Select_Components(ids.data(), 200), 200);
    EXPECT_EQ(ids[199], 200);
    // Counts every box with this text, since a message repeated for each extra line would also
    // leave the right ids.
    int told = 0;
    for (const auto& b : tav::headlessHost().boxes())
        told += b.text == "Selected list is full." ? 1 : 0;
    EXPECT_EQ(told, 1);

    s_user = [](const std::string&) { tav::setFormLong(8606, 0); };
    EXPECT_EQ(HVW_Select_Components(ids.data(), 200), 1); // cancelled: the job's list
    EXPECT_EQ(ids[0], 62);
}

TEST_F(Pickers, PlotChoiceIsRememberedAndKeptWhenCancelled)
{
    std::string shown;
    s_user = [&shown](const std::string&) {
        // Read before it is overwritten, to catch what the picker itself put in the list.
        shown = tav::formText(8552);
        tav::setFormText(8552, "   2  ETHANE\r\n  62  WATER\r\n");
    };
    short ids[4] = {9, 9, 9, 9};
    EXPECT_EQ(Select_Bip_Comps(ids, 4, 1), 2);
    EXPECT_EQ(shown, "");
    s_user = [&shown](const std::string&) {
        shown = tav::formText(8552);
        tav::setFormLong(8606, 0);
    };
    EXPECT_EQ(Select_Bip_Comps(ids, 4, 1), 0);
    EXPECT_EQ(shown, "   2  ETHANE\r\n  62  WATER\r\n");
    // Cancel clears the id that the first call had set to 2, while the remembered list stays as it
    // was.
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(CompsPlotDB, "   2  ETHANE\r\n  62  WATER\r\n");
    tav::resetEngineJob(); // a new job forgets the plot choice
    EXPECT_EQ(CompsPlotDB, "");
}

TEST_F(Pickers, FlowsheetPickerShowsOnlyIdsStillInTheJob)
{
    setJobComponents({{62, "WATER"}, {2, "ETHANE"}});
    std::string shown;
    s_user = [&shown](const std::string&) { shown = tav::formText(8552); };
    // 77 is not in the job and 0 names no component, so both are left out. The lines follow the
    // order of this array, not that of the job.
    short ids[4] = {2, 77, 0, 62};
    short count = 0;
    Get_PFD_Comp_Ids(ids, &count, 4);
    EXPECT_EQ(shown, "    2  ETHANE\r\n   62  WATER\r\n");
    EXPECT_EQ(count, 2);
}

TEST_F(Pickers, SystemItemListsSystemThenPoolThenUserLines)
{
    // The three lists share the base name EGU and differ in folder and extension. The empty line
    // in the system list is not offered.
    writeBytes(progDir + "EGU.LST", "SI\n\nENGLISH\n");
    writeBytes(poolDir + "EGU.PF", "POOL1\n");
    writeBytes(workDir + "EGU.UF", "MINE\n");
    std::string offered;
    s_user = [&offered](const std::string&) {
        offered = tav::formText(8200);
        tav::setFormText(8553, "POOL1");
    };
    EXPECT_STREQ(Select_System_Item("EGU.LST"), "POOL1");
    EXPECT_EQ(offered, "SI\r\nENGLISH\r\nPOOL1\r\nMINE\r\n");
    EXPECT_EQ(s_forms.back(), "Sitem.my");
    // The form depends on the list's name. The script set above is still active and answers this
    // call too.
    Select_Item("usrelecDB.LST");
    EXPECT_EQ(s_forms.back(), "UsrElecDB.my");
    s_user = [](const std::string&) { tav::setFormLong(8606, 0); };
    // Cancel gives an empty string, not a null pointer.
    EXPECT_STREQ(Select_Item("SpeadRgs.lst"), "");
}

TEST_F(Pickers, MainGroupsStopAtMaxCountAndIgnoreAnUnendedLine)
{
    s_user = [](const std::string&) { tav::setFormText(8552, "  1 CH2\r\n  3 ACH\r\n  5 OH\r\n"); };
    short groups[3] = {};
    char first[84] = "";
    char other[84] = "";
    // Three lines are chosen but the limit is 2, so OH is dropped. The names of the first two
    // groups go to first and other.
    EXPECT_EQ(Select_UFC_MGroups(groups, first, other, 2, 0), 2);
    EXPECT_EQ(groups[1], 3);
    EXPECT_STREQ(first, "CH2");
    EXPECT_STREQ(other, "ACH");
    // The second line has no line end, so only group 1 counts although three would fit.
    s_user = [](const std::string&) { tav::setFormText(8552, "  1 CH2\r\n  7 H2O"); };
    EXPECT_EQ(Select_UFC_MGroups(groups, first, other, 3, 1), 1);
}

TEST_F(Pickers, ListEditorReadsToTheFirstEmptyLineAndSavesWhatTheFormHolds)
{
    nLocComps = 1;
    LocCompID[0] = 5501;
    LocCompSource[0] = 8003;
    writeBytes(workDir + "BrowserComp.lst",
               "8003 \"METHANOL\"\r\n5501 \"MY COPY\"\r\n\r\n62 \"WATER\"\r\n");
    std::string shown;
    s_user = [&shown](const std::string& form) {
        EXPECT_EQ(form, "EDCOMPSEL.my");
        // EditCompOpen is 1 only while the form is up; it is checked again after the call.
        EXPECT_EQ(EditCompOpen, 1);
        shown = tav::formText(8715);
        // Adds one line that starts with an id and one that does not. Only the first is saved.
        tav::setFormText(8715, shown + "  21  HEXANE C6H14\r\nXX  NOT A COMPONENT\r\n");
        tav::setFormLong(8717, 1);
    };
    EXPECT_EQ(HVW_Edit_Components(), 1);
    EXPECT_EQ(EditCompOpen, 0);
    EXPECT_EQ(shown, " 8003  METHANOL\r\n[8003] MY COPY\r\n");
    // The file is rewritten from the form's text. [8003] goes back to the local id 5501, the XX
    // line is dropped, and WATER, which stood after the empty line and was never shown, is gone.
    EXPECT_EQ(fileBytes(workDir + "BrowserComp.lst"),
              "8003 \"METHANOL\"\n5501 \"MY COPY\"\n21 \"HEXANE C6H14\"\n");
}

TEST_F(Pickers, RemovingAllSpeciesCutsTheTrueSpeciesWhenTheUserAgrees)
{
    setJobComponents({{62, "WATER"}, {1002, "H+"}, {1003, "OH-"}});
    true_species = 1;
    nspecies = 0;
    SBUFFER s {};
    s.comp_flow[0] = 10.0f;
    s.comp_flow[1] = 1.0f;
    s.comp_flow[2] = 2.0f;
    // 10 + 1 + 2, the sum of the three flows. Once the two ions are cut it has to come down to 10.
    s.total_flow = 13.0f;
    s.to_unit = 2; // the job's streams are those connected to a unit
    Put_Stream_Rec(&s, 4);
    s_user = [](const std::string& form) {
        EXPECT_EQ(form, "ELECSEL.my");
        tav::setFormText(8552, "");
    };

    // The answer is queued before the call, because the question is asked and answered inside
    // Select_Species. No leaves the components and true_species untouched.
    tav::headlessHost().queueAnswer(tav::IdNo);
    Select_Species();
    EXPECT_EQ(nc, 3);
    EXPECT_EQ(true_species, 1);

    tav::headlessHost().queueAnswer(tav::IdYes);
    Select_Species();
    EXPECT_EQ(nc, 1);
    EXPECT_EQ(true_species, 0);
    SBUFFER got {};
    Get_Stream_Rec(&got, 4);
    EXPECT_FLOAT_EQ(got.comp_flow[1], 0.0f);
    EXPECT_FLOAT_EQ(got.total_flow, 10.0f);
    EXPECT_EQ(f_method, 0);
}

TEST_F(Pickers, DatabasePickersOfferTheSystemListOnlyWhereAsked)
{
    writeBytes(progDir + "$CNAME.DAT", "   1  METHANE CH4\n  62  WATER H2O\n");
    // A value no picker would offer, so an empty list can be told from a form that never ran.
    std::string offered = "unset";
    s_user = [&offered](const std::string& form) {
        EXPECT_EQ(form, "CONEDB.my");
        offered = tav::formText(8551);
        tav::setFormText(8553, "  62  WATER H2O");
    };
    // The id is read from the text in 8553, so 62 comes back even though the list on offer is
    // empty.
    EXPECT_EQ(Select_One_Comp_UsrDbnk(), 62);
    EXPECT_EQ(offered, ""); // no job, pool or user components
    EXPECT_EQ(Select_One_Comp_Dbnk(), 62);
    EXPECT_EQ(offered, "   1  METHANE CH4\r\n  62  WATER H2O\r\n");
}

} // namespace
