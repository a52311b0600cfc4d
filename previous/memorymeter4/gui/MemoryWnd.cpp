// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The memory status bar's window.
#include "previous/memorymeter4/gui/MemoryWnd.h"

#include "platform/Profile.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QStyle>

#include <charconv>
#include <cstdio>

namespace vq4 {

namespace {

/// The two numbers of "%d, %d"; false when either is missing.
bool readPosition(const std::string& text, int& left, int& top)
{
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    int* const fields[] = {&left, &top};
    for (int* field : fields) {
        // Spaces and commas are skipped alike, so "10, 20" and "10 20" read the same.
        while (at < end && (*at == ' ' || *at == ','))
            ++at;
        const auto [next, error] = std::from_chars(at, end, *field);
        // Also reached when the text has run out. left may already be set by then, so the caller
        // must not use either number after false.
        if (error != std::errc())
            return false;
        at = next;
    }
    return true;
}

} // namespace

MemoryWnd::MemoryWnd(std::string memInfo)
    : QWidget(nullptr,
              Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint)
    , m_memInfo(std::move(memInfo))
{
    // The widest caption the figures can give, as the text stands (its percent signs doubled).
    const QFontMetrics metrics(font());
    const QString widest =
        QStringLiteral("MEMORY: Total: 999999K  Avail: 999999K  Used: 99%% / 99%%");
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    resize(metrics.horizontalAdvance(widest) + 2 * (icon + frame), metrics.height() + 2 * frame);
    // Wider or narrower, never taller or shorter.
    setFixedHeight(height());
    const std::string saved =
        tav::profile::getString(SettingsFile, Section, "Window", std::string_view());
    int left = 0, top = 0;
    // Without two readable numbers the window is not moved and the platform places it.
    if (readPosition(saved, left, top))
        move(left, top);
    connect(&m_timer, &QTimer::timeout, this, &MemoryWnd::OnTimer);
    m_timer.start(RefreshPeriod);
    // Fills the title at once; otherwise the first caption would wait a whole refresh period.
    OnTimer();
}

// Covers a window destroyed without a close event; after one, the settings are already written.
MemoryWnd::~MemoryWnd()
{
    if (!m_saved)
        SaveSettings();
}

void MemoryWnd::OnTimer()
{
    // The old peak goes back in, so it never falls: 75 followed by 60 shows "60% / 75%".
    m_figures = RefreshMemory(m_memInfo, m_figures.peak);
    setWindowTitle(QString::fromStdString(MemoryCaption(m_figures)));
}

void MemoryWnd::SaveSettings() const
{
    char text[64];
    std::snprintf(text, sizeof text, "%d, %d", x(), y());
    tav::profile::writeString(SettingsFile, Section, "Window", text);
    tav::profile::writeString(SettingsFile, Section, "TotalMem", std::to_string(m_figures.total));
    // MaxUsed is a record across runs and is only ever raised: a stored 80 survives a run that
    // peaked at 75.
    const int stored = tav::profile::getInt(SettingsFile, Section, "MaxUsed", 0);
    if (int(m_figures.peak) > stored)
        tav::profile::writeString(SettingsFile, Section, "MaxUsed", std::to_string(m_figures.peak));
}

void MemoryWnd::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    // Keeps the destructor from writing the settings a second time.
    m_saved = true;
    event->accept();
}

} // namespace vq4
