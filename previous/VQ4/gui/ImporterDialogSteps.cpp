// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialog lines of the importer's script.
#include "previous/VQ4/gui/ImporterDialogSteps.h"

#include "platform/Host.h"
#include "previous/VQ4/gui/ImporterChildFrame.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/legacycalc/gui/QuickSheetDlg.h"
#include "previous/streamkit4/gui/StreamDlg.h"
#include "resources/sharedres/gui/ResourceDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

constexpr int kStepInterval = 10;

const std::set<std::string>& dialogVerbs()
{
    static const std::set<std::string> verbs = {"dialog", "click",  "set",   "check",
                                                "file",   "answer", "close", "dialog-png",
                                                "menu",   "cell",   "show"};
    return verbs;
}

/// The last shown top-level window of a title (compared without the blanks around it), else
/// the child frame of the main window that shows a document of that title.
QWidget* shownWindow(const QString& title)
{
    // The modal dialog on top comes first: the list of top-level windows has no order, and an
    // older window of the same title may still be shown under it.
    if (QWidget* modal = QApplication::activeModalWidget();
        modal && modal->isVisible() && modal->windowTitle().trimmed() == title.trimmed())
        return modal;
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().trimmed() == title.trimmed())
            found = w;
    if (found)
        return found;
    for (QWidget* w : QApplication::allWidgets()) {
        auto* sub = dynamic_cast<QMdiSubWindow*>(w);
        vq4::CChildFrame* frame = ChildFrameOf(sub);
        if (frame && sub->isVisible() &&
            QString::fromStdString(frame->DocTitle()).trimmed() == title.trimmed())
            found = sub;
    }
    return found;
}

/// The control number and the text after it.
bool splitItem(const std::string& rest, int& id, std::string& text)
{
    char* end = nullptr;
    const long value = std::strtol(rest.c_str(), &end, 10);
    if (end == rest.c_str())
        return false;
    id = int(value);
    text = end;
    const std::size_t first = text.find_first_not_of(' ');
    text = first == std::string::npos ? std::string() : text.substr(first);
    return true;
}

/// The control of a number in the window: its own, else one of its pages' (a sheet's).
QWidget* stepControl(QWidget* window, int id)
{
    if (auto* dialog = dynamic_cast<tav::res::ResourceDialog*>(window))
        if (QWidget* control = dialog->item(id))
            return control;
    for (auto* page : window->findChildren<tav::res::ResourceDialog*>())
        if (QWidget* control = page->item(id))
            return control;
    return nullptr;
}

/// The enabled button of the window that shows that text (without its mnemonic mark).
QAbstractButton* stepButton(QWidget* window, const QString& text)
{
    for (auto* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && button->isEnabled() && button->text().remove('&') == text)
            return button;
    return nullptr;
}

tav::MsgAnswer stepAnswer(const std::string& word)
{
    if (word == "Yes")
        return tav::IdYes;
    if (word == "No")
        return tav::IdNo;
    if (word == "Cancel")
        return tav::IdCancel;
    return tav::IdOk;
}

} // namespace

void ImporterScriptHost::processEvents()
{
    HeadlessHost::processEvents();
    QApplication::processEvents();
}

ImporterScriptHost& importerScriptHost()
{
    static ImporterScriptHost host;
    return host;
}

bool IsDialogStep(const std::string& verb)
{
    return dialogVerbs().count(verb) != 0;
}

DialogStepDriver::DialogStepDriver(std::deque<ScriptStep> steps, int waitMilliseconds)
    : m_steps(std::move(steps))
    , m_wait(waitMilliseconds)
{
    m_timer.setInterval(kStepInterval);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_timer.start();
}

DialogStepDriver::~DialogStepDriver() = default;

std::deque<ScriptStep> DialogStepDriver::Finish()
{
    m_timer.stop();
    return std::move(m_steps);
}

void DialogStepDriver::tick()
{
    if (m_steps.empty()) {
        // A modal window that no line of the script answers would keep the unattended run
        // waiting for ever: after the wait it fails the script and is cancelled.
        QDialog* open = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<QDialog*>(w); d && d->isVisible() && d->isModal())
                open = d;
        m_waited = open ? m_waited + kStepInterval : 0;
        if (open && m_waited >= m_wait) {
            m_waited = 0;
            const std::string title = open->windowTitle().toStdString();
            fail({"", "", "window " + title}, "no line of the script answers it");
            post(open, [open] { open->reject(); });
        }
        return;
    }
    // A line acts only once the events that the lines before it queued (a click, an accept, a
    // close) have been delivered: it must see the windows those left, never a dialog about to
    // close.
    if (m_queued > 0)
        return;
    const ScriptStep step = m_steps.front();
    m_waitReason = "its window did not show";
    if (runStep(step)) {
        m_steps.pop_front();
        m_waited = 0;
        return;
    }
    m_waited += kStepInterval;
    if (m_waited >= m_wait) {
        m_steps.pop_front();
        m_waited = 0;
        fail(step, m_waitReason);
        // The command cannot go on without the line: the dialogs shown are cancelled so that
        // it ends.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<QDialog*>(w); d && d->isVisible())
                post(d, [d] { d->reject(); });
    }
}

void DialogStepDriver::post(QObject* receiver, std::function<void()> action)
{
    // Carried out from the event loop (a modal dialog that the action opens runs its own loop,
    // in which the next lines are carried out); counted until then, so that the next line waits
    // for it.
    ++m_queued;
    QMetaObject::invokeMethod(
        this,
        [this, target = QPointer<QObject>(receiver), action = std::move(action)] {
            --m_queued;
            if (target)
                action();
        },
        Qt::QueuedConnection);
}

void DialogStepDriver::fail(const ScriptStep& step, const char* why)
{
    ++m_failures;
    std::fprintf(stderr, "VQ4: %s: %s\n", step.line.c_str(), why);
}

namespace {

/// A control of a property sheet: its OK (998) and Cancel (999) buttons, else the control of
/// that id on its active page, then on the other pages.
QWidget* sheetControl(const vq4::BaseSheet& sheet, int id)
{
    if (id == 998)
        return sheet.okButton();
    if (id == 999)
        return sheet.cancelButton();
    const int active = sheet.GetActiveIndex();
    if (auto* page = active >= 0 ? sheet.GetPage(active) : nullptr)
        if (QWidget* control = page->item(id))
            return control;
    for (int i = 0; i < sheet.GetPageCount(); ++i)
        if (QWidget* control = sheet.GetPage(i) ? sheet.GetPage(i)->item(id) : nullptr)
            return control;
    return nullptr;
}

} // namespace

bool DialogStepDriver::runStep(const ScriptStep& step)
{
    if (step.verb == "answer") {
        importerScriptHost().queueAnswer(stepAnswer(step.rest));
        return true;
    }
    if (step.verb == "dialog") {
        QWidget* w = shownWindow(QString::fromStdString(step.rest));
        if (!w)
            return false;
        m_target = w;
        return true;
    }
    if (step.verb == "menu") {
        // The shown pop-up menu's item of that text, chosen as with the keyboard.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        for (QAction* action : menu->actions())
            if (action->text().remove('&') == QString::fromStdString(step.rest)) {
                menu->setActiveAction(action);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(menu, &enter);
                return true;
            }
        fail(step, "the menu has no such item");
        menu->close();
        return true;
    }
    if (step.verb == "file") {
        // The file dialog the command shows, whatever its title.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<QFileDialog*>(w); d && d->isVisible()) {
                // The dialog puts a selected file into its name box only while the box does not
                // have the focus (the user may be typing there), which it has once its window is
                // active: the line names the file, so the box gives the focus up first. The
                // dialog is accepted only once it names the file (else it would open the name
                // it was shown with, or none).
                if (QWidget* focused = QApplication::focusWidget();
                    focused && d->isAncestorOf(focused))
                    focused->clearFocus();
                const QString path = QString::fromStdString(step.rest);
                d->selectFile(path);
                const QStringList chosen = d->selectedFiles();
                if (QFileInfo(path).isAbsolute() &&
                    (chosen.size() != 1 || QFileInfo(chosen.front()) != QFileInfo(path))) {
                    m_waitReason = "the file dialog did not take the file";
                    return false;
                }
                QDialog* dialog = d;
                post(d, [dialog] { dialog->accept(); });
                return true;
            }
        return false;
    }
    // The other lines act on the window of the last "dialog" line, once it is shown.
    if (!m_target || !m_target->isVisible())
        return false;
    if (step.verb == "close") {
        // Closed from the event loop, as the user's close box does.
        QWidget* target = m_target;
        post(target, [target] { target->close(); });
        return true;
    }
    if (step.verb == "dialog-png") {
        if (!m_target->grab().save(QString::fromStdString(step.rest)))
            fail(step, "the picture cannot be saved");
        return true;
    }
    auto* quickSheet = dynamic_cast<vq4::QuickSheetDlg*>(m_target.data());
    if (step.verb == "show") {
        // The quick sheet as it shows: its title, its column headers, then each visible row's
        // label and cell texts, separated by " | ".
        if (!quickSheet) {
            fail(step, "no quick sheet");
            return true;
        }
        std::string line = "sheet: " + quickSheet->windowTitle().toStdString() + "\nsheet:";
        for (int c = 0; c < quickSheet->GetVisibleColumns(); ++c)
            line += " | " + quickSheet->GetHeaderText(c);
        for (int r = 0; r < quickSheet->GetVisibleRows(); ++r) {
            line += "\nsheet: " + quickSheet->GetRowLabelText(r);
            for (int c = 0; c < quickSheet->GetVisibleColumns(); ++c)
                line += " | " + quickSheet->GetCell(r, c)->text().toStdString();
        }
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        return true;
    }
    if (step.verb == "cell") {
        // "cell ROW COLUMN TEXT": typed into the grid's, the quick sheet's or the stream
        // dialog's cell at that visible place and left (with the Tab key, as a user moves on).
        auto* grid = dynamic_cast<vq4::NkColDlg*>(m_target.data());
        auto* streams = dynamic_cast<vq4::StreamDlg*>(m_target.data());
        int row = 0, column = 0;
        std::string rest, text;
        if ((!grid && !quickSheet && !streams) || !splitItem(step.rest, row, rest) ||
            !splitItem(rest, column, text)) {
            fail(step, "no cell of a grid");
            return true;
        }
        QLineEdit* cell = nullptr;
        if (grid)
            cell = grid->GetCtrlObject(row, column);
        else if (quickSheet)
            cell = quickSheet->GetCell(row, column);
        else
            cell = dynamic_cast<vq4::SpreadSheetEdit*>(streams->GetCtrlObject(row, column));
        if (!cell || !cell->isEnabled()) {
            fail(step, "the grid has no such cell");
            return true;
        }
        cell->setFocus();
        cell->setText(QString::fromStdString(text));
        if (streams) {
            if (!streams->LeaveCell(static_cast<vq4::SpreadSheetEdit*>(cell)))
                fail(step, "the cell refused the text");
            return true;
        }
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(cell, &tab);
        return true;
    }
    int id = 0;
    std::string text;
    if (!splitItem(step.rest, id, text)) {
        // "click TEXT": the window's button of that text (a sheet's OK, a dialog without
        // numbered buttons).
        QAbstractButton* button = step.verb == "click"
                                      ? stepButton(m_target, QString::fromStdString(step.rest))
                                      : nullptr;
        if (!button)
            fail(step, "no control of a dialog");
        else
            post(button, [button] { button->click(); });
        return true;
    }
    // A property sheet's numbers: its OK (998) and Cancel (999), then its pages' controls.
    auto* sheet = dynamic_cast<vq4::BaseSheet*>(m_target.data());
    QWidget* control = sheet ? sheetControl(*sheet, id) : stepControl(m_target, id);
    if (!control) {
        fail(step, "the dialog has no such control");
        return true;
    }
    if (step.verb == "click") {
        auto* button = dynamic_cast<QAbstractButton*>(control);
        if (!button) {
            fail(step, "no enabled button");
            return true;
        }
        // A button the dialog has not enabled yet (it enables it once the command before, a
        // file read say, has run) is waited for, as a user waits for it.
        if (!button->isEnabled()) {
            m_waitReason = "no enabled button";
            return false;
        }
        post(button, [button] { button->click(); });
        return true;
    }
    if (step.verb == "set") {
        const QString value = QString::fromStdString(text);
        if (auto* edit = dynamic_cast<QLineEdit*>(control)) {
            edit->setText(value);
            // As the user's typing does, the text tells the dialog it was edited.
            emit edit->textEdited(value);
        } else if (auto* combo = dynamic_cast<QComboBox*>(control)) {
            combo->setCurrentIndex(combo->findText(value));
        } else {
            fail(step, "no edit or list of choices");
        }
        return true;
    }
    if (step.verb == "check") {
        auto* list = dynamic_cast<QListWidget*>(control);
        if (!list) {
            fail(step, "no list");
            return true;
        }
        // A list without such a row (not filled yet) is waited for: the line checks rows, it
        // never passes having checked nothing.
        std::vector<QListWidgetItem*> rows;
        for (int i = 0; i < list->count(); ++i)
            if (text == "*" || list->item(i)->text().startsWith(QString::fromStdString(text)))
                rows.push_back(list->item(i));
        if (rows.empty()) {
            m_waitReason = "the list has no such row";
            return false;
        }
        for (QListWidgetItem* row : rows)
            row->setCheckState(Qt::Checked);
        return true;
    }
    fail(step, "unknown dialog line");
    return true;
}
