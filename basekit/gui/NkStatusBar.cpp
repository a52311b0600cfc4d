// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The status bar with its job, case, work directory, clock, memory and keyboard panes.
#include "basekit/gui/NkStatusBar.h"

#include "basekit/DateVals.h"
#include "basekit/JobConfig.h"
#include "basekit/ProductDirs.h"
#include "basekit/gui/NkMeter.h"
#include "resources/sharedres/ResourceChain.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>

namespace {

NkStatusBar::ToggleQuery& toggleQuery()
{
    static NkStatusBar::ToggleQuery query;
    return query;
}

std::string formatPane(unsigned id, const std::string& value)
{
    const std::string format = tav::res::loadString(id);
    std::vector<char> text(format.size() + value.size() + 32);
    std::snprintf(text.data(), text.size(), format.c_str(), value.c_str());
    return text.data();
}

const char* toggleName(unsigned id)
{
    return id == NkPaneCaps ? "CAP" : (id == NkPaneNum ? "NUM" : "SCRL");
}

} // namespace

NkStatusBar::NkStatusBar() = default;

NkStatusBar::~NkStatusBar() = default;

void NkStatusBar::SetToggleQuery(ToggleQuery query)
{
    toggleQuery() = std::move(query);
}

bool NkStatusBar::CreateCustomStatusBar(QMainWindow* frame,
                                        const unsigned* indicators,
                                        unsigned count)
{
    if (count == 0 || !indicators || !frame)
        return false;
    frame->setStatusBar(this);
    const QFontMetrics metrics(font());
    bool clockStarted = false;
    for (unsigned i = 0; i < count; ++i) {
        const unsigned id = indicators[i];
        if (i == 0)
            continue; // the message pane
        auto* pane = new QLabel(this);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        // The pane's string sets its width (formats carry trailing spaces for this).
        std::string widthText = tav::res::loadString(id);
        if (widthText.empty())
            widthText = toggleName(id);
        pane->setMinimumWidth(metrics.horizontalAdvance(QString::fromStdString(widthText)) + 8);
        addPermanentWidget(pane);
        m_panes.emplace_back(id, pane);
        if (id == NkPaneClock && !clockStarted) {
            clockStarted = true;
            pane->setFrameShadow(QFrame::Raised); // pop-out pane
            m_clockTimer = GetNextTimerID();
            m_clockTicks = new QTimer(this);
            connect(m_clockTicks, &QTimer::timeout, this, [this] { OnClockTick(); });
            m_clockTicks->start(30000);
            OnClockTick();
        }
    }
    m_updates = new QTimer(this);
    connect(m_updates, &QTimer::timeout, this, [this] { UpdatePanes(); });
    m_updates->start(1000);
    UpdatePanes();
    return true;
}

void NkStatusBar::GetPane0Text(std::string& text) const
{
    text = currentMessage().toStdString();
}

QLabel* NkStatusBar::GetPane(unsigned id) const
{
    for (const auto& [paneId, label] : m_panes)
        if (paneId == id)
            return label;
    return nullptr;
}

void NkStatusBar::OnClockTick()
{
    GetSystemTime(m_clock);
    if (QLabel* pane = GetPane(NkPaneClock))
        pane->setText(QString::fromStdString(m_clock));
}

void NkStatusBar::UpdatePanes()
{
    for (const auto& [id, pane] : m_panes) {
        std::string text;
        switch (id) {
        case NkPaneWorkDir:
            text = formatPane(id, GetWorkDirectory());
            break;
        case NkPaneJob:
            text = formatPane(id, GetJobCode());
            break;
        case NkPaneCase:
            text = formatPane(id, GetCaseCode());
            break;
        case NkPaneClock:
            text = m_clock;
            break;
        case NkPaneMemLoad: {
            const std::string format = tav::res::loadString(id);
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, format.c_str(), m_memory.GetCurMemLoad());
            text = buffer;
            break;
        }
        case NkPaneCaps:
        case NkPaneNum:
        case NkPaneScroll: {
            text = toggleName(id);
            const bool on = toggleQuery() && toggleQuery()(id);
            // A key that is off shows its pane popped out; on, pushed in.
            pane->setFrameShadow(on ? QFrame::Sunken : QFrame::Raised);
            break;
        }
        default:
            text = tav::res::loadString(id);
            break;
        }
        pane->setText(QString::fromStdString(text));
        pane->setEnabled(true);
    }
}

void NkStatusBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept(); // swallowed
}
