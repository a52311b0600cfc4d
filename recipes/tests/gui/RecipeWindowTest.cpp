// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The recipe window driven as a user drives it, on a job written by tavjob with a batch reactor
/// and a recipe name, in SI units: procedures, unit procedures, operations and phases inserted
/// through the context menus and the insert dialog, phase parameters and schedules typed into
/// their dialogs; the recipe tables are read back by plain queries, and the recipe items of the
/// reactor taken as a batch run takes them.
#include "recipes/gui/RecipeWindow.h"

#include "engine/RunSettings.h"
#include "platform/RecordSet.h"
#include "recipes/RecipeDocument.h"
#include "recipes/RecipeItems.h"
#include "recipes/RecipeTables.h"
#include "recipes/tests/TableRows.h"
#include "testing/job/JobRun.h"
#include "testing/job/UnitJob.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>
#include <map>

namespace {

[[maybe_unused]] testing::Environment* const recipeDatabase =
    testing::AddGlobalTestEnvironment(new tav::test::SystemDatabase);

QApplication& recipeApp()
{
    static int argc = 1;
    static char arg0[] = "recipes_tests";
    static char* argv[] = {arg0, nullptr};
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

class RecipeWindowTest : public tav::test::JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        recipeApp();
        InstallRecipeWindow();
        // tavjob registers the recipe data sources of a job with a recipe: in the private home.
        if (const char* before = std::getenv("TAVRINO_HOME"))
            savedHome = before;
        ::setenv("TAVRINO_HOME", home.path().c_str(), 1);
    }
    void TearDown() override
    {
        CloseRcpDocument();
        DelRcpDocTemplate();
        if (savedHome.empty())
            ::unsetenv("TAVRINO_HOME");
        else
            ::setenv("TAVRINO_HOME", savedHome.c_str(), 1);
        JobRun::TearDown();
    }
    void registerSources()
    {
        ASSERT_TRUE(tav::recipes::addRecipeDataSources(home.path() + "/recipes.db"));
        db.open(tav::recipes::connectString(tav::recipes::RecipeDataSource));
    }
    /// Runs a context-menu command on the shown item with the label; `fill` answers the dialog
    /// that the command opens (none when it opens none) and presses OK.
    void command(const std::string& label, int id, const std::function<void(QDialog&)>& fill = {})
    {
        RecipeWindow* w = RcpOpenWindow();
        ASSERT_NE(w, nullptr);
        const auto found = w->Tree->findItems(QString::fromStdString(label),
                                              Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << label;
        QMenu* menu = w->rightClick(found.front());
        ASSERT_NE(menu, nullptr) << label;
        QAction* action = nullptr;
        for (QAction* a : menu->actions())
            if (a->data().toInt() == id)
                action = a;
        ASSERT_NE(action, nullptr) << id;
        bool answered = false;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || answered)
                return;
            answered = true;
            if (fill)
                fill(*dialog);
            dialog->findChild<QPushButton*>("c1")->click();
        });
        timer.start();
        action->trigger();
        timer.stop();
        EXPECT_EQ(answered, bool(fill)) << label << " " << id;
    }
    static void type(QDialog& d, int id, const char* text)
    {
        auto* box = d.findChild<QLineEdit*>(QString("c%1").arg(id));
        ASSERT_NE(box, nullptr) << id;
        box->setText(text);
    }
    static void choose(QDialog& d, int id, const char* text)
    {
        auto* box = d.findChild<QComboBox*>(QString("c%1").arg(id));
        ASSERT_NE(box, nullptr) << id;
        const int at = box->findText(text);
        if (at >= 0)
            box->setCurrentIndex(at);
        else
            box->setCurrentText(text);
    }
    static void click(QDialog& d, int id)
    {
        auto* b = d.findChild<QRadioButton*>(QString("c%1").arg(id));
        ASSERT_NE(b, nullptr) << id;
        b->click();
    }
    std::vector<std::map<std::string, std::string>> rows(const std::string& sql)
    {
        return tav::test::tableRows(db, sql);
    }
    std::string value(const std::string& phase, const std::string& parameter)
    {
        const auto r = rows("SELECT ParameterValue FROM VQX_EquipInterfaceParameterValue WHERE "
                            "RE_ID = '" +
                            phase + "' AND ParameterID = '" + parameter + "'");
        return r.empty() ? "(none)" : r.front().at("ParameterValue");
    }
    tav::odbc::Database db;
    std::string savedHome;
};

TEST_F(RecipeWindowTest, RecipeBuiltThroughTheWindow)
{
    open("components 85 84\nmodel SRK SRK\nunits SI\n"
         "stream 1 T 600 P 100 flows 10 0\n"
         "unit 1 BREA in 1 out 2\nunit 2 MIXE in 2 out 3\nrecipe Plant A\n");
    registerSources();
    db.execute("INSERT INTO QRT_MRecipeElement (RE_ID, REVersion, RE_Type) VALUES "
               "('O''Neil recipe', '1', 1)");
    AddRcpDocTemplate();
    OpenRcpDocument(1);
    RecipeWindow* w = RcpOpenWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Tree->topLevelItemCount(), 1);
    EXPECT_EQ(w->Tree->topLevelItem(0)->text(0).toStdString(), "Recipe Management");
    EXPECT_EQ(w->rightClick(w->Tree->topLevelItem(0)), nullptr) << "no menu on the data source";

    command("O'Neil recipe/1", 32771, [](QDialog& d) {
        type(d, 1000, "PROC");
        type(d, 1001, "1");
        type(d, 1002, "1");
        type(d, 1003, "Plant A");
    });
    command("PROC/1", 32781, [](QDialog& d) {
        type(d, 1000, "UP");
        type(d, 1001, "1");
        type(d, 1002, "1");
        choose(d, 1005, "1");
    });
    command("UP/1", 32791, [](QDialog& d) {
        type(d, 1000, "OP");
        type(d, 1001, "1");
        type(d, 1002, "1");
        EXPECT_EQ(d.findChild<QComboBox*>("c1005")->currentText().toStdString(), "1");
    });
    const char* kinds[4] = {"Charge", "Heat", "React", "Transfer Out"};
    for (int k = 0; k < 4; ++k)
        command("OP/1", 32801, [&](QDialog& d) {
            const std::string id = "PH" + std::to_string(k + 1);
            const std::string step = std::to_string(k + 1);
            type(d, 1000, id.c_str());
            type(d, 1001, "1");
            type(d, 1002, step.c_str());
            choose(d, 1006, kinds[k]);
        });
    command("PH1/1", 32816, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Charge Dialog");
        choose(d, 1122, "1");
        type(d, 1127, "0.5");
        type(d, 1113, "0.5");
        choose(d, 1117, "h");
    });
    command("PH2/1", 32816, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Heat Cool Dialog");
        click(d, 1142);
        type(d, 1141, "80");
    });
    command("PH3/1", 32816, [](QDialog& d) {
        click(d, 1133);
        type(d, 1135, "80");
        type(d, 1113, "1");
        choose(d, 1117, "h");
    });
    command("PH4/1", 32816, [](QDialog& d) {
        choose(d, 1128, "Percentage");
        type(d, 1129, "50");
        choose(d, 1125, "2");
    });
    command("PH1/1", 32815, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Schedule Dialog");
        type(d, 1110, "2");
        choose(d, 1115, "h");
        type(d, 1113, "0.5");
        choose(d, 1117, "h");
    });
    command("PH1/1", 32813); // Rename does nothing

    // Equipment from 1001: the process cell, then the reactor with its type.
    const auto equipment =
        rows("SELECT EquipmentID, EE_Level, ContainedIn, Description FROM VQX_EquipElement "
             "ORDER BY EquipmentID");
    ASSERT_EQ(equipment.size(), 2u);
    EXPECT_EQ(equipment[0].at("EquipmentID"), "1001");
    EXPECT_EQ(equipment[0].at("EE_Level"), "4");
    EXPECT_EQ(equipment[0].at("Description"), "Plant A");
    EXPECT_EQ(equipment[1].at("EquipmentID"), "1002");
    EXPECT_EQ(equipment[1].at("ContainedIn"), "1001");
    EXPECT_EQ(equipment[1].at("Description"), "1");
    EXPECT_EQ(rows("SELECT ClassEquipmentID FROM VQX_EquipInclude WHERE EquipmentID = '1002'")
                  .at(0)
                  .at("ClassEquipmentID"),
              "55");
    std::map<std::string, std::string> binding;
    for (const auto& r : rows("SELECT RE_ID, RE_Function, RE_Type FROM QRT_MRecipeElement"))
        binding[r.at("RE_ID")] = r.at("RE_Function") + " #" + r.at("RE_Type");
    EXPECT_EQ(binding["PROC"], "EquipmentID = '1001' #2");
    EXPECT_EQ(binding["UP"], "EquipmentID = '1002' #3");
    EXPECT_EQ(binding["OP"], "EquipmentID = '1002' #4");
    EXPECT_EQ(binding["PH1"], "EquipmentID = '1002' AND EPI_ID = 'Charge' #5");
    EXPECT_EQ(binding["PH4"], "EquipmentID = '1002' AND EPI_ID = 'Transfer Out' #5");
    EXPECT_EQ(rows("SELECT * FROM QRT_MRecipeStep WHERE ParentRE = 'O''Neil recipe'").size(), 1u);
    // Values in internal units with "%e": 80 C is 635.67 R.
    EXPECT_EQ(value("PH2", "HC End Temperature"), "6.356700e+02");
    EXPECT_EQ(value("PH2", "HC Option"), "HC-Tend");
    EXPECT_EQ(value("PH3", "Reaction Temperature"), "6.356700e+02");
    EXPECT_EQ(value("PH3", "Reaction Thermo Mode"), "Isothermal");
    EXPECT_EQ(value("PH1", "Transfer StreamID"), "1");
    EXPECT_EQ(value("PH4", "Transfer Amount"), "5.000000e+01");
    EXPECT_EQ(value("PH4", "Transfer StreamID"), "2");
    const auto shift = rows("SELECT p.ParameterValue, p.EngrUnits FROM QRT_ScheduleParameter p, "
                            "QRT_ScheduleEntry e WHERE p.ScheduleEntryID = e.ScheduleEntryID AND "
                            "e.RE_ID = 'PH1' AND p.ParameterID = 'Schedule Time Shift'");
    ASSERT_EQ(shift.size(), 1u);
    EXPECT_EQ(shift[0].at("ParameterValue"), "2.000000e+00");
    EXPECT_EQ(shift[0].at("EngrUnits"), "h");
    EXPECT_EQ(rows("SELECT * FROM QRT_ScheduleEntry").size(), 4u);

    // The batch load of the reactor: the phases in tree order; the mixer gets none.
    CloseRcpDocument();
    RcpInstructionList items, none;
    GetRecipeItems("PLANT A", 1, 55, items);
    GetRecipeItems("Plant A", 2, 3, none);
    ASSERT_EQ(items.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(items[std::size_t(k)]->Name, kinds[k]);
    EXPECT_EQ(items[0]->ScheduleValues[0], "2.000000e+00");
    EXPECT_TRUE(none.empty());
}

/// A recipe of the job's reactor (unit 1, EquipmentID 1002 in cell 1001 "Plant A") with one
/// operation holding the phases of the kinds given, made as the window's inserts make it.
void buildRecipe(tav::odbc::Database& db, const std::vector<std::string>& kinds)
{
    auto add = [&](const std::string& parent, const std::string& step, const std::string& id,
                   int type, const std::string& binding) {
        db.execute("INSERT INTO QRT_MRecipeElement (RE_ID, REVersion, RE_Type, RE_Function) "
                   "VALUES (?, '1', ?, ?)",
                   {id, std::to_string(type), binding});
        if (!parent.empty())
            db.execute("INSERT INTO QRT_MRecipeStep (ParentRE, ParentVersion, StepID, RE_ID, "
                       "REVersion) VALUES (?, '1', ?, ?, '1')",
                       {parent, step, id});
    };
    db.execute("INSERT INTO VQX_EquipElement (EquipmentID, EE_Level, Description) VALUES "
               "('1001', 4, 'Plant A')");
    db.execute("INSERT INTO VQX_EquipElement (EquipmentID, EE_Level, ContainedIn, Description) "
               "VALUES ('1002', 5, '1001', '1')");
    db.execute("INSERT INTO VQX_EquipInclude (EquipmentID, ClassEquipmentID) VALUES "
               "('1002', '55')");
    add("", "", "MR", 1, "");
    add("MR", "1", "PROC", 2, "EquipmentID = '1001'");
    add("PROC", "1", "UP", 3, "EquipmentID = '1002'");
    add("UP", "1", "OP", 4, "EquipmentID = '1002'");
    for (std::size_t k = 0; k < kinds.size(); ++k)
        add("OP", std::to_string(k + 1), "PH" + std::to_string(k + 1), 5,
            "EquipmentID = '1002' AND EPI_ID = '" + kinds[k] + "'");
}

// The dialogs as they open on stored values and what OK and Cancel store: a Cool phase opens
// the Heat dialog in duty mode (empty option) and OK stores "HC-Duty"; a React phase whose mode
// differs only in case selects no mode and keeps its text; the transfer-out stream list holds
// the reactor's outlets; the transfer time and the processing time are twins; Cancel stores
// nothing. The tree: Set As Default takes the procedure's process cell; Delete removes the
// phase's step row and keeps its element.
TEST_F(RecipeWindowTest, DialogsOpenOnStoredValuesAndCancelStoresNothing)
{
    open("components 85 84\nmodel SRK SRK\nunits SI\n"
         "stream 1 T 600 P 100 flows 10 0\nunit 1 BREA in 1 out 2 4\n");
    registerSources();
    buildRecipe(db, {"Cool", "React", "Transfer Out", "Charge"});
    db.execute("INSERT INTO VQX_EquipInterfaceParameterValue (RE_ID, REVersion, StepID, "
               "EquipmentID, EPI_ID, ParameterID, ParameterValue) VALUES ('PH1', '1', '1', '1002', "
               "'Cool', 'HC Option', '')");
    db.execute("INSERT INTO VQX_EquipInterfaceParameterValue (RE_ID, REVersion, StepID, "
               "EquipmentID, EPI_ID, ParameterID, ParameterValue) VALUES ('PH2', '1', '2', '1002', "
               "'React', 'Reaction Thermo Mode', 'isothermal')");
    OpenRcpDocument(1);
    ASSERT_NE(RcpOpenWindow(), nullptr);

    command("PH1/1", 32816, [](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Heat Cool Dialog");
        EXPECT_TRUE(d.findChild<QRadioButton*>("c1007")->isChecked());
        EXPECT_FALSE(d.findChild<QLineEdit*>("c1141")->isEnabled());
    });
    EXPECT_EQ(value("PH1", "HC Option"), "HC-Duty");
    command("PH2/1", 32816, [](QDialog& d) {
        for (const char* id : {"c1131", "c1133", "c1134"})
            EXPECT_FALSE(d.findChild<QRadioButton*>(id)->isChecked()) << id;
    });
    EXPECT_EQ(value("PH2", "Reaction Thermo Mode"), "isothermal");
    command("PH3/1", 32816, [](QDialog& d) {
        auto* streams = d.findChild<QComboBox*>("c1125");
        ASSERT_EQ(streams->count(), 2);
        EXPECT_EQ(streams->itemText(0).toStdString(), "2");
        EXPECT_EQ(streams->itemText(1).toStdString(), "4");
        EXPECT_EQ(d.findChild<QComboBox*>("c1128")->currentText().toStdString(), "Percentage");
        EXPECT_EQ(d.findChild<QLineEdit*>("c1129")->text().toStdString(), "100");
    });
    EXPECT_EQ(value("PH3", "Transfer Amount Option"), "Percentage");
    EXPECT_EQ(value("PH3", "Transfer Amount"), "1.000000e+02");

    // Cancel after typing: nothing stored; the twins follow each other.
    RecipeWindow* w = RcpOpenWindow();
    QMenu* menu =
        w->rightClick(w->Tree->findItems("PH4/1", Qt::MatchExactly | Qt::MatchRecursive).front());
    ASSERT_NE(menu, nullptr);
    QAction* properties = nullptr;
    for (QAction* a : menu->actions())
        if (a->data().toInt() == 32816)
            properties = a;
    bool seen = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || seen)
            return;
        seen = true;
        auto* time = d->findChild<QLineEdit*>("c1127");
        time->setFocus();
        time->clear();
        for (const QChar c : QString("2.5")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(time, &press);
        }
        EXPECT_EQ(d->findChild<QLineEdit*>("c1113")->text().toStdString(), "2.5");
        d->findChild<QPushButton*>("c2")->click();
    });
    timer.start();
    properties->trigger();
    timer.stop();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(rows("SELECT * FROM VQX_EquipInterfaceParameterValue WHERE RE_ID = 'PH4'").empty());
    EXPECT_TRUE(rows("SELECT * FROM QRT_ScheduleEntry WHERE RE_ID = 'PH4'").empty());

    RecipeName[0] = '\0';
    command("PROC/1", 32784);
    EXPECT_STREQ(RecipeName, "Plant A");
    command("PH4/1", 32812);
    EXPECT_TRUE(rows("SELECT * FROM QRT_MRecipeStep WHERE RE_ID = 'PH4'").empty());
    EXPECT_EQ(rows("SELECT * FROM QRT_MRecipeElement WHERE RE_ID = 'PH4'").size(), 1u);
    EXPECT_TRUE(
        RcpOpenWindow()->Tree->findItems("PH4/1", Qt::MatchExactly | Qt::MatchRecursive).isEmpty());

    // A batch load rebuilds the tree under the open window: the items shown before are not
    // used; the window shows the new tree.
    QTreeWidgetItem* stale =
        w->Tree->findItems("PH3/1", Qt::MatchExactly | Qt::MatchRecursive).front();
    RcpInstructionList items;
    GetRecipeItems("Plant A", 1, 55, items);
    EXPECT_EQ(w->rightClick(stale), nullptr);
    QApplication::processEvents();
    const auto renewed = w->Tree->findItems("PH3/1", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(renewed.size(), 1);
    EXPECT_NE(w->rightClick(renewed.front()), nullptr);
}

// A parameter table that lacks a column: OK in the React dialog writes no row and says which
// table failed.
TEST_F(RecipeWindowTest, TableLackingAColumnStoresNothingAndSaysSo)
{
    open("components 85 84\nmodel SRK SRK\nunit 1 BREA out 2\n");
    registerSources();
    buildRecipe(db, {"React"});
    db.execute("DROP TABLE VQX_EquipInterfaceParameterValue");
    db.execute("CREATE TABLE VQX_EquipInterfaceParameterValue (RE_ID VARCHAR(255), REVersion "
               "VARCHAR(255), StepID VARCHAR(255), EquipmentID VARCHAR(255), EPI_ID VARCHAR(255), "
               "ParameterID VARCHAR(255), ParameterValue VARCHAR(255))");
    OpenRcpDocument(1);
    tav::headlessHost().clear();
    command("PH1/1", 32816, [](QDialog& d) { type(d, 1135, "100"); });
    EXPECT_TRUE(rows("SELECT * FROM VQX_EquipInterfaceParameterValue").empty());
    bool told = false;
    for (const auto& b : tav::headlessHost().boxes())
        told = told || (b.text.find("not stored") != std::string::npos &&
                        b.text.find("VQX_EquipInterfaceParameterValue") != std::string::npos);
    EXPECT_TRUE(told);
}

// Without the data sources the window opens with empty panes and says which source is missing.
TEST_F(RecipeWindowTest, UnregisteredDataSourceLeavesThePanesEmpty)
{
    open("components 85 84\nmodel SRK SRK\nunit 1 BREA out 2\n");
    tav::headlessHost().clear();
    OpenRcpDocument(1);
    RecipeWindow* w = RcpOpenWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Tree->topLevelItemCount(), 0);
    EXPECT_EQ(w->List->rowCount(), 0);
    bool named = false;
    for (const auto& b : tav::headlessHost().boxes())
        named =
            named || b.text.find("\"Recipe Management\" is not registered") != std::string::npos;
    EXPECT_TRUE(named);
}

} // namespace
