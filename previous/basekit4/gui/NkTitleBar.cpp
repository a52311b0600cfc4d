// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Title-bar indicators.
#include "previous/basekit4/gui/NkTitleBar.h"

namespace vq4 {

namespace {

/// The command state of one indicator: enable shows it, the text is its text, a check does
/// nothing.
class TitleBarCmdUI : public CCmdUI
{
public:
    TitleBarCmdUI(std::string& text, int& shown)
        : m_text(text)
        , m_shown(shown)
    {}
    void Enable(bool on) override { m_shown = on ? 1 : 0; }
    void SetCheck(int) override {}
    void SetText(const std::string& text) override { m_text = text; }

private:
    std::string& m_text;
    int& m_shown;
};

} // namespace

NkTitleBar::NkTitleBar() = default;

NkTitleBar::~NkTitleBar() = default;

int NkTitleBar::SetIndicators(const unsigned* ids, unsigned count)
{
    m_indicators.assign(count, Indicator {});
    for (unsigned i = 0; i < count; ++i)
        m_indicators[i].id = ids[i];
    return 1;
}

void NkTitleBar::OnIdleUpdate(QMainWindow* frame, int)
{
    if (!frame)
        return;
    auto* target = dynamic_cast<CFrameCmdUpdate*>(frame);
    m_currentSuffix.clear();
    for (unsigned i = 0; i < m_indicators.size(); ++i) {
        Indicator& indicator = m_indicators[i];
        TitleBarCmdUI ui(indicator.text, indicator.shown);
        ui.m_nID = indicator.id;
        ui.m_nIndex = i;
        // Without a handler the indicator keeps its state.
        if (target)
            target->OnUpdateCmdUI(ui);
        if (indicator.shown)
            m_currentSuffix += "  " + indicator.text;
    }
    if (m_currentSuffix == m_lastSuffix)
        return;
    if (target) {
        target->OnUpdateFrameTitle(true);
    } else {
        // A frame without a title of its own: the title less the suffix appended last.
        std::string title = frame->windowTitle().toStdString();
        if (!m_lastSuffix.empty() && title.size() >= m_lastSuffix.size() &&
            title.compare(title.size() - m_lastSuffix.size(), m_lastSuffix.size(), m_lastSuffix) ==
                0)
            title.resize(title.size() - m_lastSuffix.size());
        frame->setWindowTitle(QString::fromStdString(title));
    }
    frame->setWindowTitle(frame->windowTitle() + QString::fromStdString(m_currentSuffix));
    m_lastSuffix = m_currentSuffix;
}

} // namespace vq4
