// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The simulation control window: progress bar, pause, continue and the confirmed stop.
#include "previous/viewframe4/gui/SimCtrlDlg.h"

#include "basekit/MsgBoxes.h"
#include "basekit/gui/CWindowPlacement.h"
#include "basekit/gui/NkProgress.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "previous/dialogkit4/gui/PostedMessage4.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>

namespace vq4 {

namespace {

constexpr unsigned kSimulationStarts = 0x0722;
constexpr unsigned kSimulationEnds = 0x07A5;

SimCtrlDlg*& currentControl()
{
    static SimCtrlDlg* current = nullptr;
    return current;
}

} // namespace

SimCtrlDlg* SimCtrlDlg::Current()
{
    return currentControl();
}

SimCtrlDlg::SimCtrlDlg(FlagFn abortFunction,
                       FlagFn pauseFunction,
                       QWidget* parent,
                       unsigned long stepCount)
    : BaseDlg(IDD, 2, nullptr)
    , abortFn(abortFunction)
    , pauseFn(pauseFunction)
    , parentWnd(parent)
    , steps(stepCount)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    m_open = Create();
    currentControl() = this;
    postToParents(kSimulationStarts);
    ProcessMessages();
    if (abortFn)
        abortFn(0);
    if (pauseFn)
        pauseFn(0);
}

SimCtrlDlg::~SimCtrlDlg()
{
    if (currentControl() == this)
        currentControl() = nullptr;
    if (m_open && isVisible()) {
        OnDestroy();
        hide();
        m_open = false;
        postToParents(kSimulationEnds);
        NkBeep(tav::MbIconWarning);
    }
    if (abortFn)
        abortFn(0);
    if (pauseFn)
        pauseFn(0);
}

void SimCtrlDlg::postToParents(unsigned message)
{
    QWidget* parent = parentWnd.data();
    if (parent)
        PostMessage4(parent, message, 0, 0);
    tav::postWindowMessage(message, 0, 0);
    if (parent && parent->window() != parent)
        PostMessage4(parent->window(), message, 0, 0);
}

bool SimCtrlDlg::OnInitDialog()
{
    const bool result = BaseDlg::OnInitDialog();
    OnContinue();
    if (QWidget* frame = item(IdProgress)) {
        const QRect r = frame->geometry();
        progressRect =
            CRect(r.left() + 1, r.top() + 1, r.left() + r.width() - 2, r.top() + r.height() - 2);
    }
    progressX = progressRect.left;
    CWindowPlacement().Restore("SCtrlDlg", this);
    return result;
}

void SimCtrlDlg::OnDestroy()
{
    CWindowPlacement().Save("SCtrlDlg", this);
}

void SimCtrlDlg::closeEvent(QCloseEvent* event)
{
    // The window closed some other way: no painting and no end message from now on.
    OnDestroy();
    m_open = false;
    event->accept();
}

void SimCtrlDlg::updateButtons()
{
    const std::pair<int, BOOL> states[] = {{IdPause, pauseEnabled},
                                           {IdContinue, continueEnabled},
                                           {IdStop, stopEnabled},
                                           {IdYes, yesEnabled},
                                           {IdNo, noEnabled}};
    for (const auto& [id, on] : states)
        if (QWidget* button = item(id))
            button->setEnabled(on != 0);
}

int SimCtrlDlg::OnKickIdle()
{
    updateButtons();
    return 0;
}

void SimCtrlDlg::OnContinue()
{
    if (pauseFn)
        pauseFn(0);
    pauseEnabled = 1;
    continueEnabled = 0;
    stopEnabled = 1;
    yesEnabled = 0;
    noEnabled = 0;
    updateButtons();
}

void SimCtrlDlg::OnPause()
{
    if (pauseFn)
        pauseFn(1);
    pauseEnabled = 0;
    continueEnabled = 1;
    updateButtons();
}

void SimCtrlDlg::OnStop()
{
    // "Are you sure?": the run waits paused until Yes, No or Continue.
    OnPause();
    stopEnabled = 0;
    yesEnabled = 1;
    noEnabled = 1;
    updateButtons();
}

void SimCtrlDlg::OnYes()
{
    if (abortFn)
        abortFn(1);
    if (pauseFn)
        pauseFn(0);
}

void SimCtrlDlg::OnNo()
{
    OnContinue();
}

void SimCtrlDlg::OnCommand(int id)
{
    switch (id) {
    case IdPause:
        if (pauseEnabled)
            OnPause();
        return;
    case IdContinue:
        if (continueEnabled)
            OnContinue();
        return;
    case IdStop:
        if (stopEnabled)
            OnStop();
        return;
    case IdYes:
        if (yesEnabled)
            OnYes();
        return;
    case IdNo:
        if (noEnabled)
            OnNo();
        return;
    case 1: // Return and Esc do not close the window of a running simulation
    case 2:
    case 998:
    case 999:
        return;
    default:
        BaseDlg::OnCommand(id);
    }
}

void SimCtrlDlg::UpdateProgress(unsigned long step)
{
    if (!m_open || !isVisible())
        return;
    const std::uint32_t width = std::uint32_t(progressRect.Width());
    const int x = progressRect.left +
                  int(std::uint32_t(width * std::uint32_t(step + 1)) / std::uint32_t(steps + 1));
    if (x == progressX)
        return;
    const int from = progressX - progressRect.left < 4 ? progressX : progressX - 4;
    progressX = x;
    update(QRect(from, progressRect.top, x - from + 1, progressRect.Height()));
    repaint();
    ProcessMessages();
}

void SimCtrlDlg::paintEvent(QPaintEvent* event)
{
    BaseDlg::paintEvent(event);
    if (progressRect.IsRectEmpty())
        return;
    // The done part red with its 3-D frame; the rest yellow, or light grey for a run
    // without a step count.
    QPainter p(this);
    const QRect bar(progressRect.left, progressRect.top, progressRect.Width(),
                    progressRect.Height());
    PaintProgressBar(p, bar, progressX, steps != 0 ? QColor(255, 255, 0) : QColor(192, 192, 192));
}

} // namespace vq4
