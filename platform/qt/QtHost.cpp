// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The host interface on Qt 6 Widgets.
#include "platform/qt/QtHost.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace tav {

namespace {

QMessageBox::StandardButton standardButton(MsgAnswer answer)
{
    switch (answer) {
    case IdOk:
        return QMessageBox::Ok;
    case IdCancel:
        return QMessageBox::Cancel;
    case IdAbort:
        return QMessageBox::Abort;
    case IdRetry:
        return QMessageBox::Retry;
    case IdIgnore:
        return QMessageBox::Ignore;
    case IdYes:
        return QMessageBox::Yes;
    case IdNo:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon icon(unsigned style)
{
    switch (style & MbIconMask) {
    case MbIconError:
        return QMessageBox::Critical;
    case MbIconQuestion:
        return QMessageBox::Question;
    case MbIconWarning:
        return QMessageBox::Warning;
    case MbIconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

QtHost::QtHost(QWidget* parent)
    : m_parent(parent)
{}

MsgAnswer QtHost::messageBox(std::string_view text, std::string_view caption, unsigned style)
{
    QMessageBox box(icon(style),
                    QString::fromUtf8(caption.data(), static_cast<int>(caption.size())),
                    QString::fromUtf8(text.data(), static_cast<int>(text.size())),
                    QMessageBox::NoButton, m_parent);
    const auto buttons = messageBoxButtons(style);
    for (MsgAnswer answer : buttons)
        box.addButton(standardButton(answer));
    box.setDefaultButton(standardButton(defaultAnswer(style)));
    if (buttons.size() == 1 || (style & MbButtonMask) == MbOkCancel ||
        (style & MbButtonMask) == MbYesNoCancel || (style & MbButtonMask) == MbRetryCancel)
        box.setEscapeButton(standardButton(buttons.back()));
    if (m_observer)
        m_observer(box);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (MsgAnswer answer : buttons)
        if (standardButton(answer) == pressed)
            return answer;
    return defaultAnswer(style);
}

void QtHost::setStatusText(int pane, std::string_view text)
{
    if (m_status)
        m_status(pane, text);
}

void QtHost::printMessage(std::string_view line)
{
    if (m_message)
        m_message(line);
    else
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void QtHost::processEvents()
{
    QApplication::processEvents();
}

bool QtHost::breakCheck()
{
    processEvents();
    const bool stop = m_stop;
    m_stop = false;
    return stop;
}

bool QtHost::startTimer(unsigned id, unsigned ms, std::function<void()> tick)
{
    if (!m_parent)
        return false;
    auto timer = std::make_unique<QTimer>(m_parent);
    QObject::connect(timer.get(), &QTimer::timeout, m_parent, [tick = std::move(tick)] { tick(); });
    timer->start(int(ms));
    m_timers[id] = std::move(timer);
    return true;
}

void QtHost::killTimer(unsigned id)
{
    // A timer may be stopped from its own tick: it is deleted once the event loop has left it.
    if (auto it = m_timers.find(id); it != m_timers.end()) {
        it->second->stop();
        it->second.release()->deleteLater();
        m_timers.erase(it);
    }
}

void QtHost::beep()
{
    QApplication::beep();
}

} // namespace tav
