// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The modal and modeless form frames, their stacks and runners, and the keyboard services.
#include "forms/gui/HyperFrames.h"

#include "engine/formstate.h"
#include "engine/launch.h"
#include "engine/workset.h"
#include "forms/CMyServer.h"
#include "forms/FormDocument.h"
#include "forms/FormRunner.h"
#include "forms/VariableMap.h"
#include "forms/gui/CMyRunView.h"
#include "platform/Host.h"
#include "platform/Termination.h"
#include "units/gui/UnitkitConverter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

short HvwModalDone = 0;
std::vector<CHyperModalFrame*> CHyperModalFrame::m_stackOfModals;
std::vector<CHyperModelessFrame*> CHyperModelessFrame::m_stackOfModeless;

namespace {

QPointer<QWidget> s_mainWindow;

/// Runs forms in the frames of this library.
class FrameRunner : public tav::FormRunner
{
public:
    bool gotoModal(const std::string& path, int runLoop) override
    {
        return CHyperModalFrame::GotoModal(path, runLoop);
    }
    bool gotoModeless(const std::string& path, int runLoop) override
    {
        return CHyperModelessFrame::GotoModeless(path, runLoop);
    }
};

void reportOpenFailure(const std::string& path, const std::string& why)
{
    char text[600];
    std::snprintf(text, sizeof text, "Hvwmoal, OpenDocFile %s .", path.c_str());
    tav::host().messageBox(text, "TAVRINO", tav::MbOk);
    tav::host().printMessage(why);
}

void message(const char* text)
{
    tav::host().messageBox(text, "TAVRINO", tav::MbOk);
}

/// Reads the form document; false (reported) when it cannot be opened.
bool readDocument(const std::string& path, tav::FormDocument& doc)
{
    std::string error;
    if (tav::readFormDocument(path, doc, error))
        return true;
    reportOpenFailure(path, error);
    return false;
}

} // namespace

void SetFormMainWindow(QWidget* mainWindow)
{
    s_mainWindow = mainWindow;
}

QWidget* GetFormMainWindow()
{
    return s_mainWindow.data();
}

// ---------------------------------------------------------------------------------------------

CHyperFormFrame::CHyperFormFrame()
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

namespace {

/// Pixels kept free above a form for its frame's title bar, and beside it for its borders.
constexpr int TitleBarRoom = 40;
constexpr int BorderRoom = 8;

} // namespace

void CHyperFormFrame::layoutForm(CMyRunView* view, const std::string& caption, int offset)
{
    m_view = view;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    setWindowTitle(QString::fromStdString(caption));
    view->OnInitialUpdate();
    adjustSize();
    QWidget* main = GetFormMainWindow();
    QScreen* screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    // A form taller or wider than the screen scrolls inside a frame that fits on it (less the
    // frame's title bar), instead of running off the screen with its buttons.
    const QSize hint = sizeHint();
    const QSize room = screen ? screen->availableGeometry().size() - QSize(0, TitleBarRoom)
                              : QSize(hint.width(), hint.height());
    if (hint.width() > room.width() || hint.height() > room.height()) {
        layout->removeWidget(view);
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("formScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        view->resize(view->sizeHint().expandedTo(view->minimumSize()));
        scroll->setWidget(view);
        layout->addWidget(scroll);
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        setFixedSize(std::min(hint.width() + bar, room.width()),
                     std::min(hint.height() + bar, room.height()));
    } else {
        setFixedSize(hint);
    }
    QRect area;
    if (main)
        area = main->frameGeometry();
    else if (screen)
        area = screen->availableGeometry();
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(area.center());
    QPoint at = frame.topLeft() + QPoint(offset, offset);
    // Centred on a main window that is not, the frame still lies on the screen.
    if (screen) {
        const QRect fit = screen->availableGeometry();
        at.setX(std::clamp(at.x(), fit.left(),
                           std::max(fit.left(), fit.right() + 1 - width() - BorderRoom)));
        at.setY(std::clamp(at.y(), fit.top(),
                           std::max(fit.top(), fit.bottom() + 1 - height() - TitleBarRoom)));
    }
    move(at);
    // Every key pressed in the form passes the frame's keyboard services first.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    installEventFilter(this);
}

bool CHyperFormFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F6 || key == Qt::Key_F7 || key == Qt::Key_F1) {
            // The window a key goes to is the one with the keyboard focus.
            keyService(key, qobject_cast<QWidget*>(watched));
            return true;
        }
        // Escape closes the form as its close box does (a modal form is cancelled); an open
        // list of a choice box closes first.
        if (key == Qt::Key_Escape && QApplication::activePopupWidget() == nullptr) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CHyperFormFrame::keyService(int key, QWidget* focus)
{
    if (m_view == nullptr)
        return;
    if (key == Qt::Key_F6) {
        CMyRunObject* focused = nullptr;
        for (const auto& object : m_view->runObjects())
            if (focus != nullptr && object->control() == focus) {
                focused = object.get();
                break;
            }
        const int id = focused != nullptr && focused->isEdit() ? focused->valueId() : 0;
        if (id <= 6000) {
            UnitkitConverter();
            return;
        }
        const int number = id > 7000 ? id - 7000 : id - 6000;
        for (int k = 1; k <= tav::formItemCount(); ++k) {
            const DataItem& e = tav::formItem(k);
            if (e.number != number)
                continue;
            // Money and mass-per-volume have no quantity of their own in the unit tables.
            if (e.quantity < 1 || e.quantity > 40)
                UnitkitConverter();
            else
                UnitkitConverter(e.quantity, focused->text().c_str(),
                                 focused->isReadOnly() ? nullptr : focused->control());
            return;
        }
        return;
    }
    if (key == Qt::Key_F7) {
        tav::launchDesktopCalculator();
        return;
    }
    const int help = tav::formHelpId(*m_view, focus);
    tav::host().setStatusText(0, "Help topic " + std::to_string(help));
}

int tav::formHelpId(const CMyRunView& view, const QWidget* focus)
{
    for (const auto& object : view.runObjects()) {
        if (object->control()->isEnabled() && focus != nullptr && object->control() == focus) {
            if (object->helpId() != 0)
                return object->helpId();
            break;
        }
    }
    for (const auto& object : view.runObjects())
        if (object->helpId() != 0)
            return object->helpId();
    return view.document().helpId != 0 ? view.document().helpId : 2001;
}

// ---------------------------------------------------------------------------------------------

CHyperModalFrame::CHyperModalFrame()
{
    HvwModalDone = 0;
    HvwOpen = 1;
}

CHyperModalFrame::~CHyperModalFrame()
{
    // A frame destroyed without its close handling leaves the stack, and the window below it is
    // usable again.
    auto it = std::find(m_stackOfModals.begin(), m_stackOfModals.end(), this);
    if (it != m_stackOfModals.end()) {
        m_stackOfModals.erase(it);
        QWidget* below = m_stackOfModals.empty() ? GetFormMainWindow() : m_stackOfModals.back();
        if (below != nullptr)
            below->setEnabled(true);
    }
    HvwOpen = 0;
}

bool CHyperModalFrame::GotoModal(const std::string& path, int runLoop)
{
    tav::FormDocument doc;
    if (!readDocument(path, doc))
        return false;
    QWidget* main = GetFormMainWindow();
    if (main == nullptr) {
        message("pWnd NULL HVWmodal On Create");
        return false;
    }
    auto* frame = new CHyperModalFrame;
    QWidget* below = m_stackOfModals.empty() ? main : m_stackOfModals.back();
    below->setEnabled(false);
    m_stackOfModals.push_back(frame);
    frame->layoutForm(new CMyRunView(doc, frame), " - " + doc.caption,
                      24 * static_cast<int>(m_stackOfModals.size()));
    frame->m_view->onClose = [frame] {
        frame->m_closedByForm = true;
        frame->close();
    };
    frame->show();
    frame->raise();
    frame->activateWindow();

    EnableModeless(0);
    if (runLoop != 0) {
        // The loop ends when its own frame has closed. A frame opened above it without a loop of
        // its own (by a "gotomodal" button) also raises HvwModalDone when it closes; that must not
        // end this form's run while its frame is still open.
        QPointer<CHyperModalFrame> self(frame);
        auto open = [&self] {
            return self && std::find(m_stackOfModals.begin(), m_stackOfModals.end(), self.data()) !=
                               m_stackOfModals.end();
        };
        while (open()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (QCoreApplication::closingDown())
                break;
            // The system's request to end the program cancels the form, as its title bar's close
            // does: nothing typed into it is taken, and the program ends by its own path, the
            // job saved as it stood before the form.
            // A frame that refuses to close (a run is under way) is left by its loop all the same.
            if (tav::terminationRequested()) {
                tav::setFormLong(VarAnswer, 0);
                if (self)
                    self->close();
                break;
            }
        }
        HvwModalDone = 0;
    }
    EnableModeless(1);
    // A closed frame is destroyed before its runner returns, as the form's end.
    if (runLoop != 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

void CHyperModalFrame::closeEvent(QCloseEvent* event)
{
    if (while_run_sim() != 0) {
        event->ignore();
        return;
    }
    auto it = std::find(m_stackOfModals.begin(), m_stackOfModals.end(), this);
    if (it != m_stackOfModals.end())
        m_stackOfModals.erase(it);
    QWidget* main = GetFormMainWindow();
    if (main == nullptr) {
        message("pWnd NULL HVWmodal On Close");
        event->ignore();
        return;
    }
    QWidget* below = m_stackOfModals.empty() ? main : m_stackOfModals.back();
    below->setEnabled(true);
    below->activateWindow();
    below->setFocus();
    event->accept();
    // Closed by the title bar: the form is cancelled, as its Cancel button does, instead of
    // ending with the answer it started with (confirmed).
    if (!m_closedByForm)
        tav::setFormLong(VarAnswer, 0);
    HvwModalDone = 1;
}

void CHyperModalFrame::SetFocusIfModal()
{
    for (CHyperModalFrame* frame : m_stackOfModals) {
        if (frame == nullptr) {
            message("pWnd NULL in SetFocusIfModal");
            continue;
        }
        frame->show();
        frame->raise();
        frame->activateWindow();
    }
}

// ---------------------------------------------------------------------------------------------

CHyperModelessFrame::CHyperModelessFrame() = default;

CHyperModelessFrame::~CHyperModelessFrame()
{
    auto it = std::find(m_stackOfModeless.begin(), m_stackOfModeless.end(), this);
    if (it != m_stackOfModeless.end()) {
        m_stackOfModeless.erase(it);
        if (QWidget* main = GetFormMainWindow())
            main->setEnabled(true);
    }
}

bool CHyperModelessFrame::GotoModeless(const std::string& path, int runLoop)
{
    if (!m_stackOfModeless.empty())
        return false;
    tav::FormDocument doc;
    if (!readDocument(path, doc))
        return false;
    QWidget* main = GetFormMainWindow();
    if (main == nullptr) {
        message("pWnd NULL HVWModeless On Create");
        return false;
    }
    auto* frame = new CHyperModelessFrame;
    m_stackOfModeless.push_back(frame);
    frame->layoutForm(new CMyRunView(doc, frame), " - " + doc.caption,
                      30 * static_cast<int>(m_stackOfModeless.size()));
    frame->m_view->onClose = [frame] { frame->close(); };
    // The rest of the program stays usable beside a modeless form.
    frame->setAttribute(Qt::WA_ShowWithoutActivating);
    frame->show();
    if (runLoop != 0) {
        QPointer<CHyperModelessFrame> self(frame);
        while (std::find(m_stackOfModeless.begin(), m_stackOfModeless.end(), frame) !=
                   m_stackOfModeless.end() &&
               !QCoreApplication::closingDown()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            // The system's request to end the program closes the form too.
            if (tav::terminationRequested()) {
                if (self)
                    self->close();
                break;
            }
        }
    }
    return true;
}

void CHyperModelessFrame::closeEvent(QCloseEvent* event)
{
    auto it = std::find(m_stackOfModeless.begin(), m_stackOfModeless.end(), this);
    if (it != m_stackOfModeless.end())
        m_stackOfModeless.erase(it);
    if (QWidget* main = GetFormMainWindow()) {
        main->setEnabled(true);
        main->activateWindow();
    }
    event->accept();
}

void CHyperModelessFrame::Close()
{
    close();
}

void CHyperModelessFrame::SetFocusIfModeless()
{
    for (CHyperModelessFrame* frame : m_stackOfModeless) {
        if (frame == nullptr) {
            message("pWnd NULL in SetFocusIfModeless");
            continue;
        }
        frame->show();
        frame->raise();
        frame->activateWindow();
    }
}

void CHyperModelessFrame::ShowModeless(int nCmdShow)
{
    if (m_stackOfModeless.empty() || m_stackOfModeless.back() == nullptr)
        return;
    CHyperModelessFrame* frame = m_stackOfModeless.back();
    if (nCmdShow == 0)
        frame->hide();
    else {
        frame->setAttribute(Qt::WA_ShowWithoutActivating, nCmdShow == 8);
        frame->show();
    }
    frame->update();
}

void HvwSetFocusIfModal()
{
    CHyperModalFrame::SetFocusIfModal();
}

void ShowModeless(int nCmdShow)
{
    CHyperModelessFrame::ShowModeless(nCmdShow);
}

void EnableModeless(int bEnable)
{
    auto& stack = CHyperModelessFrame::m_stackOfModeless;
    if (!stack.empty() && stack.back() != nullptr)
        stack.back()->setEnabled(bEnable != 0);
}

void DeleteModeless()
{
    auto& stack = CHyperModelessFrame::m_stackOfModeless;
    if (!stack.empty() && stack.front() != nullptr) {
        QPointer<CHyperModelessFrame> frame = stack.front();
        QMetaObject::invokeMethod(
            frame,
            [frame] {
                if (frame)
                    frame->close();
            },
            Qt::QueuedConnection);
    }
}

void InitVQXDlgDLL()
{
    static FrameRunner runner;
    tav::setFormRunner(&runner);
}
