// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The memory status bar: one narrow window, always on top, whose caption shows the memory
/// figures, refreshed every 7.5 seconds; it can be widened or narrowed but keeps its height. Its
/// position and the highest percentage ever seen are kept in section "memorymeter4" of the
/// settings file VQ4SYS.INI of the Windows folder.
#pragma once

#include "previous/memorymeter4/MemoryStatus.h"

#include <QTimer>
#include <QWidget>

namespace vq4 {

class MemoryWnd : public QWidget
{
public:
    /// The figures are read from the file (the kernel's /proc/meminfo unless a test names a
    /// copy of it).
    explicit MemoryWnd(std::string memInfo = MemInfoPath);
    ~MemoryWnd() override;

    /// One refresh of the figures and the caption (timer 1).
    void OnTimer();
    const MemoryFigures& GetFigures() const { return m_figures; }
    /// Writes "Window", "TotalMem" and, when the peak exceeds it, "MaxUsed".
    void SaveSettings() const;

    /// The refresh period [ms].
    static constexpr int RefreshPeriod = 7500;
    static constexpr const char* SettingsFile = "VQ4SYS.INI";
    static constexpr const char* Section = "memorymeter4";

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::string m_memInfo;
    MemoryFigures m_figures;
    QTimer m_timer;
    bool m_saved = false;
};

} // namespace vq4
