// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Workbook boxes on the example job's Main PFD, made through the window's "Add Excel Range"
/// with the dialog "Excel data box settings" on the offscreen platform: the box shows the cell
/// range of a workbook that the office program wrote, the range read again after the workbook
/// changes; saved and reopened, the box and its settings are the same. A workbook that cannot be
/// found gives its message and no box; settings that are not valid are refused and asked again
/// with the values entered.
#include "app/tests/gui/MainWindowJob.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_TextComp.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/XLSBoxSettings.h"
#include "flowsheet/gui/DI_Dialogs.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_View.h"
#include "platform/Files.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/ReportHandOver.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QImage>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace workbook_boxes_test {

/// What is typed into the dialog: control id to text (check boxes "1" or "0", the font style
/// list its entry).
using Entries = std::map<int, std::string>;

/// The texts of a box in child order.
std::vector<std::string> xlsBoxTexts(DI_Composite* box)
{
    std::vector<std::string> texts;
    for (POSITION pos = box->GetHeadPosition(); pos;)
        if (auto* t = dynamic_cast<DI_TextComp*>(box->GetNext(pos)))
            texts.push_back(t->GetText());
    return texts;
}

/// The cells of the lines as the box shows them: the text before each comma.
std::vector<std::string> xlsCells(const std::vector<std::string>& lines)
{
    std::vector<std::string> cells;
    for (const std::string& line : lines)
        for (std::size_t start = 0, comma; (comma = line.find(',', start)) != std::string::npos;
             start = comma + 1)
            cells.push_back(line.substr(start, comma - start));
    return cells;
}

class WorkbookBoxes : public tav::test::MainWindowJob
{
protected:
    WorkbookBoxes()
        : MainWindowJob("LIGHTENDS", tav::test::exampleJobText())
    {}

    CLoggerDoc* job() { return session->frame->JobDocuments().front(); }
    DI_View* view() { return session->frame->FrameOf(job())->GetActiveView(); }

    std::vector<DI_Composite*> xlsBoxes()
    {
        std::vector<DI_Composite*> out;
        auto* root = dynamic_cast<DI_Composite*>(job()->GetComponent());
        for (POSITION pos = root->GetHeadPosition(); pos;)
            if (auto* box = dynamic_cast<DI_Composite*>(root->GetNext(pos));
                box && dynamic_cast<CXLSBoxSettings*>(box->GetUserData()))
                out.push_back(box);
        return out;
    }

    void toMainPfd()
    {
        tav::headlessFormRunner().queue({"", {}, 1});
        ASSERT_TRUE(session->frame->OnCommand(tav::RunAllCommand));
        QApplication::processEvents();
        tav::headlessFormRunner().clear();
        ASSERT_TRUE(session->frame->OnCommand(tav::ModeMainPfdCommand));
        QApplication::processEvents();
    }

    /// Chooses "Add Excel Range" and answers each showing of the dialog with the next entries
    /// (OK), the showing after the last with Cancel; a workbook entry "browse:<name>" picks the
    /// job folder's file through Browse. What each showing held when it came up is kept.
    void addExcelRange(std::vector<Entries> answers)
    {
        shown.clear();
        std::size_t next = 0;
        int browsing = 0; // 1 Browse pressed, 2 its file dialog answered
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* files = dynamic_cast<QFileDialog*>(modal)) {
                browsing = 2;
                const QString file = QString::fromStdString(folder + "/" + browseName);
                files->selectFile(file);
                if (auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    edit->setText(file);
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
                return;
            }
            auto* dialog = dynamic_cast<CXLSBoxDlg*>(modal);
            if (!dialog)
                return;
            if (browsing == 1)
                return;
            // Back from Browse once the name is in (the file dialog may close a moment before
            // Browse takes its answer).
            if (browsing == 2 && dialog->itemText(1015).empty())
                return;
            if (browsing == 2) {
                // Back from Browse: the name it put in, then OK.
                browsing = 0;
                browsed = dialog->itemText(1015);
                QMetaObject::invokeMethod(dialog->item(1), "click", Qt::QueuedConnection);
                return;
            }
            Entries now;
            for (int id : {1015, 1065, 1016, 1017, 1018, 1019, 1068, 1071, 1074})
                now[id] = dialog->itemText(id);
            for (int id : {1020, 1021})
                now[id] = dialog->itemAs<QCheckBox>(id)->isChecked() ? "1" : "0";
            shown.push_back(now);
            if (next >= answers.size()) {
                QMetaObject::invokeMethod(dialog->item(2), "click", Qt::QueuedConnection);
                return;
            }
            for (const auto& [id, text] : answers[next]) {
                if (auto* check = dialog->itemAs<QCheckBox>(id))
                    check->setChecked(text == "1");
                else if (auto* list = dialog->itemAs<QComboBox>(id))
                    list->setCurrentText(QString::fromStdString(text));
                else if (id == 1015 && text.rfind("browse:", 0) == 0)
                    browseName = text.substr(7);
                else
                    dialog->setItemText(id, text);
            }
            const bool browse = answers[next].count(1015) && !browseName.empty() &&
                                answers[next].at(1015).rfind("browse:", 0) == 0;
            ++next;
            if (browse) {
                browsing = 1;
                QMetaObject::invokeMethod(dialog->item(2144), "click", Qt::QueuedConnection);
            } else {
                QMetaObject::invokeMethod(dialog->item(1), "click", Qt::QueuedConnection);
            }
        });
        poll.start();
        ASSERT_TRUE(session->frame->IsCommandEnabled(DI_View::XLSBoxCommand));
        ASSERT_TRUE(session->frame->OnCommand(DI_View::XLSBoxCommand));
        poll.stop();
        QApplication::processEvents();
    }

    std::vector<Entries> shown;
    std::string browseName, browsed;
};

TEST_F(WorkbookBoxes, AMissingWorkbookGivesItsMessageAndInvalidSettingsAreAskedAgain)
{
    ASSERT_FALSE(session->frame->IsCommandEnabled(DI_View::XLSBoxCommand)) << "Main PFD only";
    toMainPfd();
    // Upper-left C5, lower-right B9: refused, and the dialog comes back with what was typed.
    const Entries wrong = {{1015, "Plant.ods"}, {1065, "Box"}, {1016, "C"},
                           {1017, "5"},         {1018, "B"},   {1019, "9"}};
    boxes.clear();
    addExcelRange({wrong});
    ASSERT_EQ(shown.size(), 2u);
    // The dialog's first values.
    const Entries first = {{1015, ""},   {1065, ""},  {1016, "A"},       {1017, "1"},
                           {1018, "B"},  {1019, "2"}, {1068, "Regular"}, {1071, "6"},
                           {1074, "12"}, {1020, "0"}, {1021, "0"}};
    EXPECT_EQ(shown[0], first);
    for (const auto& [id, text] : wrong)
        EXPECT_EQ(shown[1].at(id), text) << id;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Entered invalid settings. Please try again.");
    EXPECT_TRUE(xlsBoxes().empty());

    // Valid settings naming a workbook that is nowhere: the link's message, and no box.
    boxes.clear();
    addExcelRange({{{1015, "NOBOOK"}, {1065, "Box"}, {1018, "C"}, {1019, "3"}}});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Unable to locate Calc workBook"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("NOBOOK"), std::string::npos) << boxes[0];
    EXPECT_TRUE(xlsBoxes().empty());
    EXPECT_EQ(shown.size(), 1u) << "a valid entry is not asked again";
}

TEST_F(WorkbookBoxes, AWorkbookOutsideTheJobFolderKeepsItsPath)
{
    const std::string outside = home.writeFile("books/Other.ods", "not read here");
    CXLSBoxDlg dialog(session->frame.get());
    std::string shown;
    QTimer poll;
    poll.setInterval(10);
    int step = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = dynamic_cast<QFileDialog*>(modal)) {
            step = 2;
            files->selectFile(QString::fromStdString(outside));
            if (auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                edit->setText(QString::fromStdString(outside));
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else if (modal == &dialog && step == 0) {
            step = 1;
            QMetaObject::invokeMethod(dialog.item(2144), "click", Qt::QueuedConnection);
        } else if (modal == &dialog && step == 2 && !dialog.itemText(1015).empty()) {
            step = 3;
            shown = dialog.itemText(1015);
            QMetaObject::invokeMethod(dialog.item(2), "click", Qt::QueuedConnection);
        }
    });
    poll.start();
    EXPECT_EQ(dialog.DoModal(), 2);
    poll.stop();
    EXPECT_EQ(shown, outside) << "kept whole, as typed";
}

/// The office program of this test, on a pipe and profile of its own, ended with the test.
class PrivateOffice
{
public:
    PrivateOffice()
    {
        char profile[] = "/tmp/tavrino-office-XXXXXX";
        if (::mkdtemp(profile))
            m_profile = profile;
        tav::xls::setOfficeInstance({"tavrino-boxes-" + std::to_string(::getpid()), m_profile});
    }
    ~PrivateOffice()
    {
        DetachExcel();
        tav::xls::terminateOffice();
        std::error_code ignored;
        std::filesystem::remove_all(m_profile, ignored);
    }

private:
    std::string m_profile;
};

NkRange boxCell(NkExcelWorkSheet& sheet, const std::string& name)
{
    NkRange range;
    range.AttachDispatch(sheet.m_sheet.GetCell(name));
    return range;
}

/// Writes the workbook of the box: sheet "Box" with a heading row and two rows of values.
void writeBoxWorkbook(const std::string& path, double feedRate)
{
    NkExcel& excel = NkExcel::GetExcel();
    ASSERT_EQ(AttachExcel(), 1);
    NkExcelWorkBook book(path);
    if (excel.FindWorkBook(book) == 0 && excel.LoadWorkBook(book) == 0) {
        ASSERT_EQ(excel.CreateWorkBook(book), 1);
    }
    NkExcelWorkSheet sheet("Box");
    if (!book.FindWorkSheet(sheet)) {
        ASSERT_EQ(book.CreateWorkSheet(sheet), 1);
    }
    boxCell(sheet, "A1").SetValue(tav::xls::Variant::ofText("Case"));
    boxCell(sheet, "B1").SetValue(tav::xls::Variant::ofText("Feed"));
    boxCell(sheet, "C1").SetValue(tav::xls::Variant::ofText("Price"));
    boxCell(sheet, "A2").SetValue(tav::xls::Variant::ofText("Design"));
    boxCell(sheet, "B2").SetValue(tav::xls::Variant::ofDouble(feedRate));
    boxCell(sheet, "C2").SetValue(tav::xls::Variant::ofDouble(2.5));
    boxCell(sheet, "A3").SetValue(tav::xls::Variant::ofText("Turndown"));
    boxCell(sheet, "B3").SetValue(tav::xls::Variant::ofDouble(feedRate / 2));
    boxCell(sheet, "C3").SetValue(tav::xls::Variant::ofDouble(3.0));
    book.m_book.SaveAs(path);
    ASSERT_EQ(excel.CloseWorkBook(book), 1);
}

TEST_F(WorkbookBoxes, TheBoxShowsItsRangeReadAgainAndIsKeptWithTheDrawing)
{
    PrivateOffice office;
    const std::string path = folder + "/Plant.ods";
    writeBoxWorkbook(path, 100.0);
    ASSERT_TRUE(tav::fileExists(path));
    toMainPfd();

    // The workbook picked through Browse (in the job folder: its name alone), the sheet, the
    // range A1:C3, a font size of 0 (taken as 6), both separators, bold.
    boxes.clear();
    addExcelRange({{{1015, "browse:Plant.ods"},
                    {1065, "Box"},
                    {1018, "C"},
                    {1019, "3"},
                    {1071, "0"},
                    {1068, "Bold"},
                    {1020, "1"},
                    {1021, "1"}}});
    EXPECT_EQ(browsed, "Plant.ods");
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    ASSERT_EQ(xlsBoxes().size(), 1u);
    DI_Composite* box = xlsBoxes().front();
    const auto* settings = dynamic_cast<CXLSBoxSettings*>(box->GetUserData());
    EXPECT_EQ(settings->m_workbook, "Plant.ods");
    EXPECT_EQ(settings->m_worksheet, "Box");
    EXPECT_EQ(settings->m_fontSize, 6);
    EXPECT_EQ(settings->m_fontStyle, 1);
    EXPECT_EQ(settings->m_minColumnWidth, 12);
    EXPECT_EQ(settings->TableStyle(), 6);

    // Each cell padded to its column's width (at least 12): words on the left, numbers on the
    // right.
    const std::vector<std::string> want = {
        "Case        ", "Feed        ", "Price       ", "Design      ", "         100",
        "         2.5", "Turndown    ", "          50", "           3",
    };
    EXPECT_EQ(xlsBoxTexts(box), want);
    std::vector<std::string> lines;
    ASSERT_EQ(ExcelForXLSBox(lines, "Plant.ods", "Box", "A", "C", 1, 3, 12), 3);
    EXPECT_EQ(xlsCells(lines), want) << "what the link reads";

    // A picture of the diagram with the box, to be looked at.
    view()->repaint();
    const QImage picture = view()->grab().toImage();
    picture.save(QString::fromStdString(folder + "/workbook-box.png"));
    if (const char* dir = std::getenv("TAV_TEST_SHOTS"))
        picture.save(QString::fromStdString(std::string(dir) + "/workbook-box.png"));

    // Its font is the range's own: a new one is refused (in Flowsheet mode, where fonts change).
    ASSERT_TRUE(session->frame->OnCommand(tav::ModeFlowsheetCommand));
    QApplication::processEvents();
    auto* chosen = new DI_Selection(view());
    chosen->AddTail(box);
    view()->SetSelection(chosen);
    boxes.clear();
    {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [] {
            if (auto* fonts = dynamic_cast<QFontDialog*>(QApplication::activeModalWidget()))
                QMetaObject::invokeMethod(fonts, "accept", Qt::QueuedConnection);
        });
        poll.start();
        ASSERT_TRUE(session->frame->OnCommand(53280));
        poll.stop();
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Cannot change fonts for Excel data ranges, scale the boxes instead.");
    EXPECT_EQ(xlsBoxTexts(box), want);
    ASSERT_TRUE(session->frame->OnCommand(tav::ModeMainPfdCommand));
    QApplication::processEvents();

    // The workbook changed: the refresh reads the range again into the same cells.
    writeBoxWorkbook(path, 250.0);
    std::vector<DI_Component*> before;
    for (POSITION pos = box->GetHeadPosition(); pos;)
        before.push_back(box->GetNext(pos));
    ASSERT_TRUE(session->frame->OnCommand(DI_View::RefreshDataBoxCommand));
    QApplication::processEvents();
    std::vector<DI_Component*> after;
    for (POSITION pos = box->GetHeadPosition(); pos;)
        after.push_back(box->GetNext(pos));
    EXPECT_EQ(after, before);
    std::vector<std::string> changed = want;
    changed[4] = "         250";
    changed[7] = "         125";
    EXPECT_EQ(xlsBoxTexts(box), changed);

    // Saved and reopened: the same box with the same settings.
    const CRect rect = box->GetBoundingRect();
    ASSERT_TRUE(session->frame->OnCommand(57603));
    const std::string file = job()->GetPathName();
    session->frame->GetMDIArea()->closeAllSubWindows();
    QApplication::processEvents();
    ASSERT_TRUE(session->frame->OpenJobFile(file));
    QApplication::processEvents();
    ASSERT_EQ(xlsBoxes().size(), 1u);
    DI_Composite* again = xlsBoxes().front();
    EXPECT_EQ(xlsBoxTexts(again), changed);
    EXPECT_EQ(again->GetBoundingRect(), rect);
    const auto* read = dynamic_cast<CXLSBoxSettings*>(again->GetUserData());
    EXPECT_EQ(read->m_workbook, "Plant.ods");
    EXPECT_EQ(read->m_lastColumn, "C");
    EXPECT_EQ(read->m_lastRow, 3);
    EXPECT_EQ(read->m_fontStyle, 1);
    EXPECT_EQ(read->m_verticalLines, 1);
}

} // namespace workbook_boxes_test
