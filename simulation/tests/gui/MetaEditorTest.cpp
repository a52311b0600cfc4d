// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sub-flowsheet unit's editor with the resource library's dialog "META UnitOp" on the
/// offscreen platform, driven through its fields: the rows written compacted in row order (rows 12
/// and 13 too, whose fields the dialog keeps the other way round), the group chosen from the child
/// job's side file and read back, Cancel writing nothing, and the unit run ("VQ5 /R") from
/// the file the dialog wrote: 100 lbmol/h of water at 80 F heated by 125 889 Btu/h in the other
/// job leave it at 150 F (609.67 R), since with the steam tables' liquid enthalpies
/// h(80 F) = 48.07 Btu/lb and h(150 F) = 117.95 Btu/lb, 1801.5 lb/h x 69.88 Btu/lb is that duty.
#include "simulation/studies/MetaEditor.h"

#include "compmgmt/ComponentLoad.h"
#include "engine/EngineMessages.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "platform/Files.h"
#include "resources/gui/CMetaDlg.h"
#include "simulation/gui/MetaDialog.h"
#include "simulation/runcontrol/EditUop.h"
#include "simulation/runcontrol/JobStartup.h"
#include "testing/TempHome.h"
#include "testing/job/TavjobStatus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

class MetaEditor : public testing::Test
{
protected:
    void SetUp() override
    {
        if (QApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "simulation_tests";
            static char* argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
        tav::resetJobPaths();
        Set_Prog_Path((tav::programDirectory() + "/").c_str());
        ctalkmsg_startup();
        static int frame = 0;
        SetpVQXFrame(&frame);
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        jobs = home.makeDir("jobs");
        tav::gui::installMetaDialog();
    }
    void TearDown() override
    {
        close();
        tav::studies::metaDialog() = nullptr;
        tav::resetJobPaths();
        SetpVQXFrame(nullptr);
        ctalkmsg_shutdown();
    }
    std::string env() const { return "TAVRINO_HOME=\"" + home.path() + "\" "; }
    void write(const std::string& name, const std::string& description)
    {
        const std::string file = home.writeFile(name + ".txt", "job " + name + "\n" + description);
        const std::string command = env() + "\"" TAV_PROGRAM_DIR "/tavjob\" \"" + file + "\" \"" +
                                    jobs + "/" + name + "\" > /dev/null 2>&1";
        ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str()))) << description;
    }
    void open(const std::string& name)
    {
        close();
        talk_infile((jobs + "/" + name + "/" + name).c_str());
        talk_startup();
        dbase(0, -1);
        open_ = true;
    }
    void close()
    {
        if (open_)
            talk_shutdown();
        open_ = false;
    }
    std::string metaFile()
    {
        std::string text;
        if (std::FILE* f = KVDIRfopen(1, "META", "r")) {
            char buf[600];
            while (std::fgets(buf, sizeof buf, f))
                text += buf;
            std::fclose(f);
        }
        return text;
    }
    /// Edits unit 1 as the run control's unit editor does, acting on its dialog with `act`.
    void edit(const std::function<void(CMetaDlg&)>& act)
    {
        bool shown = false;
        QTimer::singleShot(0, [act, &shown] {
            if (auto* dialog = dynamic_cast<CMetaDlg*>(QApplication::activeModalWidget())) {
                shown = true;
                act(*dialog);
            }
        });
        Edit_Uop(1);
        EXPECT_TRUE(shown) << "the unit's dialog was not shown";
    }
    // The fields of map row `row` (1 to 13), as the dialog lays them out.
    static int inletCurrentField(int row) { return row == 1 ? 2145 : 2149 + 2 * (row - 2); }
    static int inletChildField(int row) { return inletCurrentField(row) + 1; }
    static int outletCurrentField(int row) { return row == 1 ? 2147 : 2173 + 2 * (row - 2); }
    static int outletChildField(int row) { return outletCurrentField(row) + 1; }
    /// Types into a field as a user does: into it, all of its text selected, then the keys (an
    /// empty text erases it).
    static void typeInto(CMetaDlg& dialog, int id, const QString& text)
    {
        auto* field = dialog.itemAs<QLineEdit>(id);
        ASSERT_NE(field, nullptr) << id;
        field->setFocus();
        field->selectAll();
        if (text.isEmpty()) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QApplication::sendEvent(field, &key);
        }
        for (const QChar c : text) {
            QKeyEvent key(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &key);
        }
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(field, &out); // leaving the field
    }
    static void press(CMetaDlg& dialog, int id)
    {
        auto* button = dialog.itemAs<QAbstractButton>(id);
        ASSERT_NE(button, nullptr) << id;
        button->setFocus();
        button->click();
    }
    tav::test::TempHome home;
    std::string jobs;
    bool open_ = false;
};

TEST_F(MetaEditor, WritesCompactedRowsAndTheUnitRunsFromThem)
{
    write("SUB", "components 62\nmodel 3 3\nstream 1 T 60F P 1atm flows 1\n"
                 "unit 1 HTXR in 1 out 2 set 9=125889\n");
    write("MAIN", "components 62\nmodel 3 3\nstream 1 T 80F P 1atm flows 100\n"
                  "unit 1 META in 1 out 2 label SUB\n");
    open("MAIN");
    std::FILE* gone = KVDIRfopen(1, "META", "r");
    if (gone) {
        std::fclose(gone);
        std::remove(tav::resolveCase(jobs + "/MAIN/MAIN.META").c_str());
    }
    const std::string before = metaFile();

    // Cancel on an empty dialog writes nothing.
    edit([](CMetaDlg& d) {
        EXPECT_EQ(d.itemText(2143), "");
        EXPECT_EQ(d.itemText(inletCurrentField(1)), "0");
        press(d, 2);
    });
    EXPECT_EQ(metaFile(), before);

    // The child job's side file names its unit groups.
    const std::string sub = jobs + "/SUB/SUB.vqx";
    const std::string side = home.writeFile(
        "jobs/SUB/SUB.xml", "<Job><Document><UnitopGroups><UnitopGroup Name=\"HEATERS\"/>"
                            "<UnitopGroup Name=\"COOLERS\"/></UnitopGroups></Document></Job>");
    edit([sub](CMetaDlg& d) {
        typeInto(d, 2143, QString::fromStdString(sub));
        typeInto(d, inletCurrentField(3), "1"); // rows 1 and 2 left empty
        typeInto(d, inletChildField(3), "1");
        typeInto(d, outletChildField(5), "2");
        typeInto(d, outletCurrentField(5), "2");
        typeInto(d, outletCurrentField(7), "5"); // only one id: kept
        typeInto(d, outletChildField(12), "7");
        typeInto(d, outletCurrentField(13), "8");
        press(d, 998);
    });
    EXPECT_EQ(metaFile(), sub + "\n0\n\nReserved 3\n1\n1 1\n4\n2 2\n0 5\n7 0\n0 8\n");

    // A group chosen from the side file's list: written, read back into the dialog.
    edit([](CMetaDlg& d) {
        press(d, 1066);
        auto* groups = d.itemAs<QComboBox>(1069);
        ASSERT_FALSE(groups->isHidden());
        groups->setCurrentIndex(groups->findText("HEATERS"));
        emit groups->activated(groups->currentIndex());
        press(d, 998);
    });
    EXPECT_EQ(metaFile(), sub + "\n1\nHEATERS\nReserved 3\n1\n1 1\n4\n2 2\n0 5\n7 0\n0 8\n");
    std::string shownGroup, shownPath, shownRows;
    bool shownCheck = false;
    edit([&](CMetaDlg& d) {
        shownPath = d.itemText(2143);
        shownGroup = d.itemText(2198);
        shownCheck = d.itemAs<QCheckBox>(1066)->isChecked();
        // The file holds the rows compacted: they come back as the first rows.
        for (const int id : {inletCurrentField(1), inletChildField(1), outletChildField(3),
                             outletCurrentField(3), outletChildField(4), outletCurrentField(4)})
            shownRows += d.itemText(id) + " ";
        // Put the outlet map back to its first pair for the run.
        for (const int row : {2, 3, 4}) {
            typeInto(d, outletChildField(row), "");
            typeInto(d, outletCurrentField(row), "");
        }
        press(d, 1066);
        press(d, 998);
    });
    EXPECT_EQ(shownPath, sub);
    EXPECT_EQ(shownGroup, "HEATERS");
    EXPECT_TRUE(shownCheck);
    EXPECT_EQ(shownRows, "1 1 7 0 0 8 ");
    // Unticked, the group name is still written as shown; the run takes the whole child job.
    EXPECT_EQ(metaFile(), sub + "\n0\nHEATERS\nReserved 3\n1\n1 1\n1\n2 2\n");
    std::remove(side.c_str());
    close();

    const std::string out = home.path() + "/vq5.log";
    const std::string command =
        env() + "\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + jobs + "/MAIN\" > \"" + out + "\" 2>&1";
    (void)std::system(command.c_str());
    open("MAIN");
    SBUFFER s {};
    Get_Stream_Rec(&s, 2);
    EXPECT_NEAR(s.temperature, 609.67, 0.3) << "150 F by the steam tables";
    EXPECT_NEAR(s.total_flow, 100.0f, 1e-3);
}

} // namespace
