// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The program's own view of a text report: a child window of the main window that shows a
/// report file read-only in a fixed-pitch font, as the reports are laid out.
#pragma once

#include "platform/qt/DocView.h"

#include <string>

class QPlainTextEdit;

namespace tav::app {

class ReportView : public CMDIChildWnd
{
public:
    explicit ReportView(const std::string& path);

    /// The report file shown.
    const std::string& path() const { return m_path; }
    /// Reads the file again and shows it; false (the view unchanged) when it cannot be read.
    bool reload();
    QPlainTextEdit* text() const { return m_text; }

private:
    std::string m_path;
    QPlainTextEdit* m_text;
};

} // namespace tav::app
