// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialog library's help cursor, the tool hit test and tool-tip texts of pages and sheets,
/// the tabs drawn by the tab base, the column grid's cell check, and the folder tree following an
/// injected mount table (media inserted, removed and swapped) by its watcher thread.
#include "DialogTestKit.h"
#include "basekit/DI_Gdi.h"
#include "basekit/NkObArray.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/ColGrid4.h"
#include "previous/dialogkit4/gui/DriveView4.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QThread>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace {

class DialogHelpAndTabs : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        useProfile();
        useJob();
    }
    void TearDown() override
    {
        tav::setMessageSink(nullptr);
        vq4::EndHelpMode();
        vq4::CDriveView::SetMountTable("/proc/self/mounts");
    }
};

void clickAt(QWidget* w, const QPoint& p, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), w->mapToGlobal(QPointF(p)), button,
                      button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), w->mapToGlobal(QPointF(p)), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

/// Lets the events run until the condition holds (at most the seconds given: the watcher thread
/// runs at the lowest priority and may wait long on a loaded machine).
bool untilTrue(const std::function<bool()>& condition, int seconds = 3)
{
    for (int i = 0; i < seconds * 100 && !condition(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return condition();
}

/// Records the texts a tab's label is drawn with.
class LabelDC : public CDC
{
public:
    void GetClipBox(CRect* box) const override { *box = CRect(0, 0, 1000, 1000); }
    void LineTo(int, int) override {}
    void Polyline(const CPoint*, int) override {}
    void Polygon(const CPoint*, int) override {}
    void Rectangle(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void TextOut(int x, int y, const std::string& text) override
    {
        texts.push_back({CPoint {x, y}, GetTextColor(), text});
    }
    void FillSolidRect(const CRect& r, COLORREF c) override { fills.push_back({r, c}); }
    bool StretchBitmap(const tav::Bitmap&, const CRect&) override { return false; }
    struct Text
    {
        CPoint at;
        COLORREF colour;
        std::string text;
    };
    std::vector<Text> texts;
    std::vector<std::pair<CRect, COLORREF>> fills;
};

} // namespace

TEST_F(DialogHelpAndTabs, HelpCursorGivesTheHelpOfTheControlClicked)
{
    // The main window's part, played here: the context-help command (57669) starts the help
    // cursor; the help requests (0x365) are recorded.
    std::vector<long> helps;
    tav::setMessageSink([&](unsigned message, long, long lParam) {
        if (message == vq4::CmdHelpMode)
            vq4::BeginHelpMode();
        else if (message == vq4::CmdCommandHelp4)
            helps.push_back(lParam);
    });
    vq4::BaseDlg dlg(299, 2);
    dlg.Create();
    dlg.show();
    QApplication::processEvents();
    QWidget* edit = dlg.item(1810);
    ASSERT_TRUE(edit);

    // Shift+F1 in a field: the help cursor; the click on the field gives its help only.
    edit->setFocus();
    QKeyEvent shiftF1(QEvent::KeyPress, Qt::Key_F1, Qt::ShiftModifier);
    QApplication::sendEvent(edit, &shiftF1);
    EXPECT_TRUE(vq4::InHelpMode());
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
    EXPECT_TRUE(helps.empty());
    clickAt(edit, edit->rect().center());
    EXPECT_FALSE(vq4::InHelpMode());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(helps.size(), 1u);
    EXPECT_EQ(helps[0], 1810 + 0x50000);

    // The command 43011: a click on no control gives the dialog's own context.
    dlg.OnCommand(43011);
    EXPECT_TRUE(vq4::InHelpMode());
    clickAt(&dlg, QPoint(dlg.width() - 2, 2));
    ASSERT_EQ(helps.size(), 2u);
    EXPECT_EQ(helps[1], 299 + 0x20000);

    // Escape leaves the mode without help; a click afterwards is a click again.
    dlg.OnCommand(43011);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(edit, &escape);
    EXPECT_FALSE(vq4::InHelpMode());
    clickAt(edit, edit->rect().center());
    EXPECT_EQ(helps.size(), 2u);
    EXPECT_TRUE(dlg.isVisible());
    dlg.EndDialog(2);
}

TEST_F(DialogHelpAndTabs, PagesAndSheetsAnswerToolHitTestsAndTexts)
{
    vq4::BaseSheet sheet("Tools", 2);
    vq4::BasePage first(299, 2), second(299, 2), third(299, 2);
    sheet.AddPage(&first, "One");
    sheet.AddPage(&second, "Two");
    sheet.AddPage(&third, "Three");
    sheet.Create();
    QApplication::processEvents();

    // The control under the point is the tool, marked to show its tip even while the page is
    // not active; a bare spot is none. The dialog base gives the tool without that mark.
    QWidget* edit = first.item(1810);
    vq4::NkToolInfo ti;
    EXPECT_EQ(first.OnToolHitTest(edit->geometry().center(), &ti), 1810);
    EXPECT_EQ(ti.uId, edit);
    EXPECT_EQ(ti.hwnd, &first);
    EXPECT_EQ(ti.lpszText, vq4::LPSTR_TEXTCALLBACK);
    EXPECT_EQ(ti.uFlags, vq4::TTF_IDISHWND | vq4::TTF_ALWAYSTIP);
    EXPECT_EQ(first.OnToolHitTest(QPoint(first.width() - 1, first.height() - 1), &ti), -1);
    vq4::BaseDlg plain(299, 2);
    plain.Create();
    vq4::NkToolInfo plainTi;
    EXPECT_EQ(plain.OnToolHitTest(plain.item(1810)->geometry().center(), &plainTi), 1810);
    EXPECT_EQ(plainTi.uFlags, vq4::TTF_IDISHWND);
    plain.EndDialog(2);
    // The sheet's own buttons are its tools.
    QPushButton* cancel = sheet.cancelButton();
    const QPoint onCancel = cancel->mapTo(&sheet, cancel->rect().center());
    vq4::NkToolInfo sheetTi;
    EXPECT_EQ(sheet.OnToolHitTest(onCancel, &sheetTi), 999);
    EXPECT_TRUE(sheetTi.uFlags & vq4::TTF_ALWAYSTIP);

    // Tool-tip texts by id: the string of the id, at most the 79 characters the request holds;
    // nothing for id 0.
    std::string text;
    vq4::NkToolInfo byId;
    byId.uFlags = 0;
    byId.id = 42798;
    EXPECT_TRUE(sheet.OnToolTipText(byId, text));
    EXPECT_EQ(text, "Save your update?");
    const std::string longText = tav::res::loadString(42890);
    ASSERT_GT(longText.size(), 79u);
    byId.id = 42890;
    EXPECT_TRUE(sheet.OnToolTipText(byId, text));
    EXPECT_EQ(text, longText.substr(0, 79));
    byId.id = 0;
    EXPECT_TRUE(sheet.OnToolTipText(byId, text));
    EXPECT_TRUE(text.empty());

    // The tabs' labels are drawn by the tab base: a disabled one embossed (highlight, then grey
    // one pixel up and left), an enabled one once in the button-text colour.
    vq4::BaseTabCtrl& tabs = sheet.tabCtrl();
    EXPECT_TRUE(tabs.EnableTab(1, false));
    LabelDC enabled, disabled;
    tabs.DrawItem(&enabled, 0, CRect(0, 0, 60, 20));
    tabs.DrawItem(&disabled, 1, CRect(0, 0, 60, 20));
    ASSERT_EQ(enabled.texts.size(), 1u);
    EXPECT_EQ(enabled.texts[0].text, "One");
    ASSERT_EQ(enabled.fills.size(), 1u);
    EXPECT_EQ(enabled.fills[0].first, CRect(0, 0, 60, 20));
    ASSERT_EQ(disabled.texts.size(), 2u);
    EXPECT_EQ(disabled.texts[0].text, "Two");
    EXPECT_EQ(disabled.texts[1].at.x, disabled.texts[0].at.x - 1);
    EXPECT_EQ(disabled.texts[1].at.y, disabled.texts[0].at.y - 1);
    EXPECT_NE(disabled.texts[0].colour, disabled.texts[1].colour);
    EXPECT_NE(disabled.texts[1].colour, enabled.texts[0].colour);
    // The label sits a pixel right and 4 down of the centre of the tab.
    CRect moved(1, 4, 61, 24);
    EXPECT_LE(std::abs(enabled.texts[0].at.x - (moved.left + moved.right) / 2), 30);

    // A click on the disabled tab does not choose it; one on an enabled tab does.
    QTabBar* bar = sheet.tabs()->tabBar();
    clickAt(bar, bar->tabRect(1).center());
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    clickAt(bar, bar->tabRect(2).center());
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    // However else it is chosen, a disabled tab is not kept.
    sheet.tabs()->setCurrentIndex(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_TRUE(vq4::test::savePicture(&sheet, "dialogkit4-sheet-disabled-tab"));
    sheet.OnCommand(999);
    QApplication::processEvents();
}

TEST_F(DialogHelpAndTabs, ColumnGridChecksACellWithoutTakingTheFocus)
{
    std::vector<std::string> rows = {"Stage 1", "Stage 2", "Stage 3"};
    NkObArray specs;
    specs.Add(new vq4::ColSpecs("T", "%10.2f", 0, 1, 0.0, 10.0));
    specs.Add(new vq4::ColSpecs("P", "%10.2f", 0, 1, 0.0, 10.0));
    std::vector<double> values(6, 1.0);
    {
        vq4::NkColDlg dlg("Limits", &rows, &specs, values.data(), 1);
        dlg.Create();
        dlg.show();
        dlg.activateWindow();
        QApplication::processEvents();
        QLineEdit* a = dlg.GetCtrlObject(0, 0);
        QLineEdit* b = dlg.GetCtrlObject(1, 0);
        // A valid change: saved on leaving, and the cell moved to keeps the focus.
        a->setFocus();
        a->setText("5.00");
        b->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(values[0], 5.0);
        EXPECT_TRUE(dlg.isEnabled());
        EXPECT_EQ(dlg.focusWidget(), b);
        EXPECT_FALSE(dlg.IsCheckingCell());
        // An invalid one is refused with its message; the focus comes back to the cell.
        const size_t boxes = tav::headlessHost().boxes().size();
        b->setText("11");
        a->setFocus();
        QApplication::processEvents();
        EXPECT_GT(tav::headlessHost().boxes().size(), boxes);
        EXPECT_EQ(dlg.focusWidget(), b);
        EXPECT_EQ(values[2], 1.0);
        EXPECT_TRUE(dlg.isEnabled());
        // The close box does not close over a cell that refuses its text.
        EXPECT_FALSE(dlg.close());
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.focusWidget(), b);
        b->setText("2.00");
        // Cancel checks nothing.
        const size_t before = tav::headlessHost().boxes().size();
        dlg.OnCommand(999);
        QApplication::processEvents();
        EXPECT_EQ(tav::headlessHost().boxes().size(), before);
        EXPECT_EQ(dlg.result(), 2);
    }
    specs.Empty();

    // Scroll requests: lines, pages of the visible rows less one, positions; others ignored.
    std::vector<std::string> many;
    for (int r = 0; r < 40; ++r)
        many.push_back("Row " + std::to_string(r + 1));
    specs.Add(new vq4::ColSpecs("T", "%10.2f", 0, 1, 0.0, 0.0));
    std::vector<double> column(40, 0.0);
    {
        vq4::NkColDlg dlg("Rows", &many, &specs, column.data(), 1);
        dlg.Create();
        const int visible = dlg.GetVisibleRows();
        ASSERT_LT(visible, 40);
        dlg.OnVScroll(vq4::NkColDlg::SB_LINEDOWN, 0);
        EXPECT_EQ(dlg.GetTopRow(), 1);
        dlg.OnVScroll(vq4::NkColDlg::SB_PAGEDOWN, 0);
        EXPECT_EQ(dlg.GetTopRow(), 1 + visible - 1);
        dlg.OnVScroll(vq4::NkColDlg::SB_THUMBTRACK, 5);
        EXPECT_EQ(dlg.GetTopRow(), 5);
        EXPECT_EQ(dlg.GetVScrollBar()->value(), 5);
        dlg.OnVScroll(vq4::NkColDlg::SB_LINEUP, 0);
        EXPECT_EQ(dlg.GetTopRow(), 4);
        dlg.OnVScroll(8, 20); // the end of a scroll: nothing
        EXPECT_EQ(dlg.GetTopRow(), 4);
        dlg.OnVScroll(vq4::NkColDlg::SB_THUMBPOSITION, 1000);
        EXPECT_EQ(dlg.GetTopRow(), 40 - visible);
        dlg.OnCommand(999);
        QApplication::processEvents();
    }
    specs.Empty();
}

TEST_F(DialogHelpAndTabs, DriveViewFollowsMediaOfTheMountTable)
{
    // Beside the test programs: the tree hides whatever lies under /dev, where the private home
    // of a test run may be.
    const std::string base = std::string(TAV_PROGRAM_DIR) + "/../drive-mounts-" +
                             std::to_string(QCoreApplication::applicationPid());
    QDir(QString::fromStdString(base)).removeRecursively();
    ASSERT_TRUE(tav::createDirectory(base));
    struct Cleanup
    {
        std::string path;
        ~Cleanup() { QDir(QString::fromStdString(path)).removeRecursively(); }
    } cleanup {base};
    const std::string cd = base + "/cdrom";
    const std::string stick = base + "/media/STICK";
    for (const std::string& dir : {cd, cd + "/DISC1", base + "/media", stick, stick + "/DATA"})
        ASSERT_TRUE(tav::createDirectory(dir));
    const std::string table = base + "/mounts.txt";
    auto writeTable = [&](const std::vector<std::string>& lines) {
        std::ofstream out(table, std::ios::trunc);
        out << "sysfs /sys sysfs rw 0 0\n/dev/sda1 / ext4 rw 0 0\n";
        for (const std::string& line : lines)
            out << line << "\n";
    };
    writeTable({"/dev/sr0 " + cd + " iso9660 ro 0 0"});
    vq4::CDriveView::SetMountTable(table);

    auto view = std::make_unique<vq4::CDriveView>();
    view->resize(300, 300);
    // "/" and the disc: the kernel's own file systems are not shown; the disc's folders are not
    // read until it is opened (a placeholder gives it its button).
    ASSERT_EQ(view->InitTree(), 2);
    EXPECT_EQ(view->topLevelItem(0)->text(0), "/");
    QTreeWidgetItem* disc = view->topLevelItem(1);
    EXPECT_EQ(disc->text(0).toStdString(), cd);
    ASSERT_EQ(disc->childCount(), 1);
    EXPECT_TRUE(disc->child(0)->text(0).isEmpty());
    EXPECT_EQ(view->GetWatcherCount(), 1);
    EXPECT_NE(vq4::CDriveView::GetSerialNumber(cd), 0xFFFFFFFFu);
    EXPECT_EQ(vq4::CDriveView::GetSerialNumber(base + "/nowhere"), 0xFFFFFFFFu);

    disc->setExpanded(true);
    ASSERT_EQ(disc->childCount(), 1);
    EXPECT_EQ(disc->child(0)->text(0), "DISC1");

    // The disc taken out: the watcher sees the table change, the disc's item is reset.
    writeTable({});
    ASSERT_TRUE(untilTrue([&] { return !disc->isExpanded(); }, 30));
    ASSERT_EQ(disc->childCount(), 1);
    EXPECT_TRUE(disc->child(0)->text(0).isEmpty());
    // Opening it without a disc: closed again, the placeholder kept.
    disc->setExpanded(true);
    EXPECT_FALSE(disc->isExpanded());
    EXPECT_EQ(disc->childCount(), 1);

    // Another disc in: it opens with its folders.
    writeTable({"/dev/sr0 " + cd + " udf ro 0 0"});
    QApplication::processEvents();
    disc->setExpanded(true);
    EXPECT_TRUE(disc->isExpanded());
    EXPECT_EQ(disc->child(0)->text(0), "DISC1");

    // Swapped while open (no change seen by the watcher yet): touching the disc's item resets it
    // once; the next opening shows the new disc.
    view->blockSignals(true);
    writeTable({"/dev/sr1 " + cd + " iso9660 ro 0 0"});
    view->blockSignals(false);
    EXPECT_FALSE(view->IsMediaValid(cd));
    EXPECT_TRUE(view->IsMediaValid(cd));
    writeTable({"/dev/sr2 " + cd + " iso9660 ro 0 0"});
    view->setCurrentItem(disc);
    EXPECT_FALSE(disc->isExpanded());
    disc->setExpanded(true);
    EXPECT_TRUE(disc->isExpanded());

    // A stick mounted: it joins the tree as a removable medium.
    writeTable({"/dev/sr2 " + cd + " iso9660 ro 0 0", "/dev/sdb1 " + stick + " vfat rw 0 0"});
    ASSERT_TRUE(untilTrue([&] { return view->topLevelItemCount() == 3; }, 30));
    EXPECT_EQ(view->topLevelItem(2)->text(0).toStdString(), stick);
    EXPECT_EQ(view->topLevelItem(2)->childCount(), 1);

    // Destroying the view ends its watcher first.
    view.reset();
}
