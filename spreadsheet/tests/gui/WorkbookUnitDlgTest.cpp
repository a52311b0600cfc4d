// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The workbook unit's settings sheet and the rate-expression sheet as a user works them: a new
/// unit set up from the program folder's templates, the pages filled and OK writing the record
/// as the calculation reads it; an older record rewritten at the full length; Cancel writing
/// nothing; the data-map pick list of the side file; the Basic page's procedure names, marker
/// line and browse; the rate pages' double-clicks and the checks on OK.
#include "spreadsheet/gui/WorkbookUnitDlg.h"

#include "basekit/SysKeys.h"
#include "basekit/SysSettings.h"
#include "engine/casefiles.h"
#include "engine/recstore.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "resources/sharedres/gui/ResourceSheet.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/JobRelativePaths.h"
#include "spreadsheet/ReportHandOver.h"
#include "spreadsheet/WorkbookUnit.h"
#include "spreadsheet/XlsResources.h"
#include "spreadsheet/gui/UserRatesDlg.h"
#include "testing/job/JobFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace workbook_unit_dialog_test {

QApplication& application()
{
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "spreadsheet_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

/// Runs `act` on the modal window of type T once it shows (polled from the event loop).
template <class T>
void whenShown(std::function<void(T&)> act)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* shown = dynamic_cast<T*>(w); shown && w->isVisible()) {
                poll->stop();
                poll->deleteLater();
                act(*shown);
                return;
            }
    });
    poll->start();
}

void typeLine(tav::res::ResourceDialog& page, int id, const std::string& text)
{
    auto* edit = page.itemAs<QLineEdit>(id);
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(QString::fromStdString(text));
    edit->setModified(true);
}

void pressOk(tav::res::ResourceSheet& sheet)
{
    QMetaObject::invokeMethod(&sheet, "accept", Qt::QueuedConnection);
}

class WorkbookUnitSheet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        application();
        tav::setHost(&m_host);
        m_job.writeJob({tav::test::JobFixture::componentId("methane"),
                        tav::test::JobFixture::componentId("ethane")},
                       {});
        m_job.load();
        tav::allocateCurrentRecords();
        m_folder = tav::xls::jobPathPrefix();
        m_case = tav::xls::jobCaseCode();
        // No office here: the office program named in the settings is missing.
        SetSysString(GetExcelSectionKey(), GetExcelRegFileTypeIDKey(), m_folder + "no-office");
    }
    void TearDown() override { tav::setHost(nullptr); }

    EBUFFER unitNamed(short id, const char* label)
    {
        EBUFFER e {};
        e.id = e.id_again = id;
        e.type = 65;
        std::strncpy(e.label, label, sizeof e.label);
        return e;
    }
    std::string bytesOf(const std::string& path)
    {
        std::string text;
        (void)tav::readFile(path, text);
        return text;
    }
    std::string recordBytes(short unit, const char* kind)
    {
        short notEmpty = 0;
        const short fd = open_KVDIR_binary(unit, kind, &notEmpty);
        std::string bytes;
        if (fd < 0)
            return bytes;
        char buffer[4096];
        ::lseek(fd, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, std::size_t(n));
        ::close(fd);
        return bytes;
    }

    tav::HeadlessHost m_host;
    tav::test::JobFixture m_job;
    std::string m_folder;
    std::string m_case;
};

TEST_F(WorkbookUnitSheet, NewUnitFromTheTemplatesAndOkWritesTheRecordTheCalculationReads)
{
    // A workbook of the copy's name is in the job folder already: it is kept.
    const std::string kept = m_folder + m_case + "7.ods";
    ASSERT_TRUE(tav::writeFileAtomic(kept, "the user's own workbook"));
    EBUFFER unit = unitNamed(7, "HEATER");
    std::string title;
    std::vector<std::string> tabs, macros;
    int markerTop = -1;
    std::string code;
    whenShown<tav::res::ResourceSheet>([&](tav::res::ResourceSheet& sheet) {
        title = sheet.windowTitle().toStdString();
        for (int i = 0; i < sheet.tabs()->count(); ++i)
            tabs.push_back(sheet.tabs()->tabText(i).toStdString());
        tav::res::ResourceDialog& paths = *sheet.GetPage(0);
        EXPECT_EQ(paths.itemText(12440), m_case + "7.ods");
        EXPECT_EQ(paths.itemText(1042), m_case + "7");
        EXPECT_EQ(paths.itemText(1051), "Parameter Form File (no extension)");
        typeLine(paths, 12440, m_case + "7.ods"); // retyped as it was
        tav::res::ResourceDialog& maps = *sheet.GetPage(1);
        typeLine(maps, 1071, "/elsewhere/FEED.DMF");
        maps.itemAs<QComboBox>(1091)->setCurrentIndex(1);
        typeLine(maps, 1072, m_folder + "BACK.DMF");
        maps.itemAs<QComboBox>(1102)->setCurrentIndex(2);
        maps.itemAs<QComboBox>(1094)->setCurrentIndex(2); // row 3's list, no name: not kept
        tav::res::ResourceDialog& macroPage = *sheet.GetPage(2);
        for (int id : CExcelMacros::NameIds)
            macros.push_back(macroPage.itemText(id));
        typeLine(macroPage, 1008, "  Extra  ");
        macroPage.itemAs<QCheckBox>(1011)->setChecked(true);
        typeLine(macroPage, 1009, "   "); // a name of blanks: its flag is stored as 0
        macroPage.itemAs<QCheckBox>(1012)->setChecked(true);
        tav::res::ResourceDialog& basic = *sheet.GetPage(3);
        code = basic.itemText(1067);
        markerTop = basic.itemAs<QPlainTextEdit>(1067)->verticalScrollBar()->value();
        pressOk(sheet);
    });
    char form[201] = {};
    ASSERT_EQ(ExcelUnitOpDlg(&unit, form), 1);
    EXPECT_STREQ(form, (m_case + "7").c_str());
    EXPECT_EQ(title, "Unit: 7 <HEATER> - Excel WorkBook Unit");
    EXPECT_EQ(tabs,
              (std::vector<std::string> {"File Paths", "Data Maps", "Excel Macros", "VB Sub"}));
    EXPECT_EQ(macros, (std::vector<std::string> {"OnEntry", "ExcelUop", "OnExit", "", "", "", "",
                                                 "", "", ""}));
    // The Basic page shows the module file copied from the template, scrolled to the line of
    // the marker (the seventh line of the template).
    EXPECT_NE(code.find("Sub ExcelUop(e)"), std::string::npos);
    EXPECT_EQ(markerTop, 6);

    // The templates are copied beside the job under the case code and unit id; the workbook
    // that was there is kept.
    for (const char* extension : {".lab", ".map", ".my", ".bas"})
        EXPECT_TRUE(tav::fileExists(m_folder + m_case + "7" + extension)) << extension;
    EXPECT_EQ(bytesOf(kept), "the user's own workbook");
    // The module file was not changed, so it is the template byte for byte.
    EXPECT_EQ(bytesOf(m_folder + m_case + "7.bas"),
              bytesOf(tav::resolveCase(std::string(TAV_PROGRAM_DIR) + "/excluop.bas")));

    EXCELSETTING record;
    bool held = false;
    ASSERT_TRUE(tav::xls::ReadExcelSetting(7, record, &held));
    ASSERT_TRUE(held);
    using tav::xls::settingText;
    EXPECT_EQ(settingText(record.workbook, 200), m_case + "7.ods");
    EXPECT_EQ(settingText(record.formName, 200), m_case + "7");
    EXPECT_EQ(settingText(record.moduleFile, 200), m_case + "7.bas");
    EXPECT_EQ(settingText(record.macros[3], 40), "Extra");
    EXPECT_EQ(record.macroDisabled[3], 1);
    EXPECT_EQ(settingText(record.macros[4], 40), "");
    EXPECT_EQ(record.macroDisabled[4], 0);
    // A path outside the job folder is kept whole; one in it becomes its bare name.
    EXPECT_EQ(settingText(record.dataMaps[0], 200), "/elsewhere/FEED.DMF");
    EXPECT_EQ(record.beforeRule[0], 1);
    EXPECT_EQ(settingText(record.dataMaps[1], 200), "BACK.DMF");
    EXPECT_EQ(record.afterRule[1], 2);
    EXPECT_EQ(recordBytes(7, "EXCELSETTING").size(), sizeof(EXCELSETTING));
    // The unit editor's label lookup now finds the unit's own form.
    EXPECT_EQ(GetExclLabFile(7, form), 1);
    EXPECT_STREQ(form, (m_case + "7").c_str());
}

TEST_F(WorkbookUnitSheet, OlderRecordIsShownAndRewrittenWholeAndCancelWritesNothing)
{
    std::vector<char> older(tav::xls::OlderExcelSettingLength, 0);
    std::strcpy(older.data(), "notes of the unit");
    std::strcpy(older.data() + 500, "MYFORM");
    std::strcpy(older.data() + 700, "book.ods");
    std::strcpy(older.data() + 1180 + 40 * 2, "Third");
    std::strcpy(older.data() + 1180 + 40 * 14, "Fifteenth"); // a slot the editor never shows
    std::strcpy(older.data() + 1980, "MAP.DMT");
    older[5980] = 2;
    short notEmpty = 0;
    short fd = open_KVDIR_binary(8, "EXCELSETTING", &notEmpty);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write_rec(fd, 1, int(older.size()), older.data()), 0);
    ::close(fd);

    EBUFFER unit = unitNamed(8, "");
    std::string title;
    whenShown<tav::res::ResourceSheet>([&](tav::res::ResourceSheet& sheet) {
        title = sheet.windowTitle().toStdString();
        EXPECT_EQ(sheet.GetPage(0)->itemText(1004), "notes of the unit");
        EXPECT_EQ(sheet.GetPage(0)->itemText(1042), "MYFORM");
        EXPECT_EQ(sheet.GetPage(1)->itemText(1071), "MAP.DMT");
        EXPECT_EQ(sheet.GetPage(1)->itemAs<QComboBox>(1091)->currentIndex(), 2);
        EXPECT_EQ(sheet.GetPage(2)->itemText(1007), "Third");
        sheet.reject();
    });
    char form[201] = "unchanged";
    EXPECT_EQ(ExcelUnitOpDlg(&unit, form), 0);
    EXPECT_EQ(title, "Unit: 8 - Excel WorkBook Unit");
    EXPECT_STREQ(form, "unchanged");
    EXPECT_EQ(recordBytes(8, "EXCELSETTING").size(), older.size()) << "Cancel wrote the record";
    // No template was copied for a unit that has its record.
    EXPECT_FALSE(tav::fileExists(m_folder + m_case + "8.bas"));

    whenShown<tav::res::ResourceSheet>([&](tav::res::ResourceSheet& sheet) { pressOk(sheet); });
    EXPECT_EQ(ExcelUnitOpDlg(&unit, form), 1);
    const std::string bytes = recordBytes(8, "EXCELSETTING");
    ASSERT_EQ(bytes.size(), sizeof(EXCELSETTING));
    EXPECT_EQ(std::memcmp(bytes.data(), older.data(), 1180 + 40 * 10), 0);
    EXPECT_EQ(bytes.find_first_not_of('\0', tav::xls::OlderExcelSettingLength), std::string::npos)
        << "bytes 6060 on are zero";
    // Slot 15, which the editor does not show, keeps its name for the calculation.
    EXPECT_EQ(std::string(bytes.data() + 1180 + 40 * 14), "Fifteenth");
}

TEST_F(WorkbookUnitSheet, DataMapPickListOfTheSideFileSortedWithTheFirstOneChosen)
{
    ASSERT_TRUE(
        tav::writeFileAtomic(tav::xls::jobSideFile(),
                             "<?xml version=\"1.1\" ?><TAVRINO><DataMaps><DMT Name=\"ZFEED.DMF\"/>"
                             "<DMT Name=\"APROD.DMF\"/></DataMaps></TAVRINO>"));
    tav::res::ResourceScope scope(tav::xls::xlsResources());
    CDataMapSetting page;
    page.CreatePage();
    std::vector<std::string> listed;
    std::string selected;
    whenShown<CSelectDataMapDlg>([&](CSelectDataMapDlg& pick) {
        auto* list = pick.itemAs<QListWidget>(1142);
        for (int i = 0; i < list->count(); ++i)
            listed.push_back(list->item(i)->text().toStdString());
        selected = list->currentItem()->text().toStdString();
        pick.itemAs<QPushButton>(1)->click();
    });
    page.itemAs<QPushButton>(1081)->click();
    EXPECT_EQ(listed, (std::vector<std::string> {"APROD.DMF", "ZFEED.DMF"}));
    EXPECT_EQ(selected, "ZFEED.DMF");
    EXPECT_EQ(page.itemText(1071), "ZFEED.DMF");
    // Cancel in the pick list leaves the row as it was; no file dialog follows.
    whenShown<CSelectDataMapDlg>(
        [](CSelectDataMapDlg& pick) { pick.itemAs<QPushButton>(2)->click(); });
    page.itemAs<QPushButton>(1081)->click();
    EXPECT_EQ(page.itemText(1071), "ZFEED.DMF");
}

TEST_F(WorkbookUnitSheet, BasicPageNamesItsProceduresAndBrowsingSavesTheEditedCode)
{
    const std::string first = m_folder + "FIRST.bas";
    const std::string second = m_folder + "SECOND.bas";
    ASSERT_TRUE(
        tav::writeFileAtomic(first, "' one\n' two\n' Begin User Calculations here\nx = 1\n"));
    ASSERT_TRUE(tav::writeFileAtomic(second, "' other\n"));
    tav::res::ResourceScope scope(tav::xls::xlsResources());
    CEUopCodeDlg page;
    page.m_fileName = "FIRST.bas";
    page.CreatePage();
    page.resize(page.size().width(),
                60); // a short edit, so that the marker line can be scrolled to
    page.LoadModuleFile();
    EXPECT_EQ(page.itemAs<QPlainTextEdit>(1067)->verticalScrollBar()->value(), 2);

    auto* edit = page.itemAs<QPlainTextEdit>(1067);
    edit->selectAll();
    edit->insertPlainText(
        "Public Sub Calc(a)\nEnd Sub\nFunction Rate (t)\nEnd Function\nSub Last()");
    ASSERT_TRUE(page.UpdateData(true));
    EXPECT_EQ(page.m_subs, (std::vector<std::string> {"Calc"}));
    EXPECT_EQ(page.m_functions, (std::vector<std::string> {"Rate"}));
    EXPECT_EQ(page.m_modified, 1);

    // Browsing to another file writes the edited code into the chosen file, then shows it.
    QTimer::singleShot(50, [second] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
                    name->setText(QString::fromStdString(second));
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
    });
    page.itemAs<QPushButton>(1046)->click();
    EXPECT_EQ(page.itemText(1066), second);
    EXPECT_EQ(bytesOf(second),
              "Public Sub Calc(a)\nEnd Sub\nFunction Rate (t)\nEnd Function\nSub Last()\n");
    EXPECT_EQ(bytesOf(first), "' one\n' two\n' Begin User Calculations here\nx = 1\n");
    EXPECT_NE(page.itemText(1067).find("Sub Last()"), std::string::npos);
}

TEST_F(WorkbookUnitSheet, RatePagesInsertByDoubleClickAndOkChecksWorkbookAndExpressions)
{
    std::vector<std::string> tabs, variables;
    std::string firstExpression;
    whenShown<tav::res::ResourceSheet>([&](tav::res::ResourceSheet& sheet) {
        for (int i = 0; i < sheet.tabs()->count(); ++i)
            tabs.push_back(sheet.tabs()->tabText(i).toStdString());
        auto& rxn = *static_cast<CUserRxnRatePage*>(sheet.GetPage(1));
        firstExpression = rxn.itemText(1054);
        auto* list = rxn.itemAs<QListWidget>(1053);
        for (int i = 0; i < list->count(); ++i)
            variables.push_back(list->item(i)->text().toStdString());
        auto* edit = rxn.itemAs<QPlainTextEdit>(1054);
        edit->setPlainText("RxnRate001 = ");
        QTextCursor end = edit->textCursor();
        end.movePosition(QTextCursor::End);
        edit->setTextCursor(end);
        const auto doubleClick = [&rxn](int id, int row) {
            auto* box = rxn.itemAs<QListWidget>(id);
            box->setCurrentRow(row);
            emit box->itemDoubleClicked(box->item(row));
        };
        doubleClick(1053, 0); // FF
        doubleClick(1062, 2); // "* Multiply"
        doubleClick(1053, 1); // ExpERT
        doubleClick(1062, 2);
        doubleClick(1053, 7); // C001
        // Reaction 2 left without an expression; the workbook cleared first.
        static_cast<CUserRxnRatePage*>(sheet.GetPage(2))->itemAs<QPlainTextEdit>(1054)->clear();
        sheet.GetPage(0)->itemAs<QLineEdit>(12440)->clear();
        pressOk(sheet); // refused: no workbook
        QTimer::singleShot(20, &sheet, [&sheet] {
            typeLine(*sheet.GetPage(0), 12440, "RATES.ods");
            pressOk(sheet); // reaction 2 has none: "No" saves it so
        });
    });
    m_host.queueAnswer(tav::IdOk);
    m_host.queueAnswer(tav::IdNo);
    UserRxnRatesDlg(3, "KREACTOR", 2, "lbmol/ft3", "ft3");

    EXPECT_EQ(tabs, (std::vector<std::string> {"File Paths", "Rxn 1", "Rxn 2"}));
    EXPECT_EQ(firstExpression, "RxnRate001 = 0#");
    ASSERT_EQ(variables.size(), 7u + 2u * 2u);
    EXPECT_EQ(variables[0], "FF\tFrequency Factor\t   ");
    EXPECT_EQ(variables[4], "RPM\tPropeller speed\tRot/min");
    EXPECT_EQ(variables[5], "RVol\tTotal reactor vol.\tft3");
    EXPECT_EQ(variables[7].substr(0, 5), "C001\t");
    EXPECT_EQ(variables[7].substr(variables[7].size() - 10), "\tlbmol/ft3");
    EXPECT_EQ(variables[9].substr(0, 5), "P001\t");

    std::vector<std::string> texts;
    for (const auto& box : m_host.boxes())
        texts.push_back(box.text);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Calc workbook need to be specified!");
    EXPECT_EQ(texts[1], "Reaction 2 does not have a rate expression! \nDo you want to enter now?");

    auto record = std::make_unique<UREXPSETTING>();
    ASSERT_TRUE(tav::xls::ReadUserRateSetting(3, *record));
    EXPECT_STREQ(record->workbook, "RATES.ods");
    EXPECT_STREQ(record->moduleFile, (m_case + "UR.bas").c_str());
    EXPECT_STREQ(record->expressions[0], "RxnRate001 = FF * ExpERT * C001");
    EXPECT_STREQ(record->expressions[1], "");
    // The module file holds a function per reaction.
    const std::string module = bytesOf(m_folder + m_case + "UR.bas");
    EXPECT_NE(module.find("Function RxnRate001"), std::string::npos) << module;
    EXPECT_NE(module.find("Function RxnRate002"), std::string::npos) << module;
}

} // namespace workbook_unit_dialog_test
