// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's folder chooser and file dialog over the platform's file dialog, and
/// the current generation's file-name dialog and sortable list, which this library exports.
#pragma once

#include "compdb/gui/CSortListCtrl.h"
#include "editkit/gui/FileNameDlg.h"

#include <QFileDialog>

#include <string>

namespace vq4 {

using ::CSortListCtrl;
using ::FileNameDlg;

/// Chooses a folder, starting in the folder given, under the title of a string.
class NkDirDialog : public QFileDialog
{
public:
    NkDirDialog(const std::string& initialDir, unsigned titleId, unsigned variant);
    /// After OK: the chosen folder, without a separator at its end ("/" stays "/"); false when
    /// none was returned.
    bool GetSelectedDirectory(std::string& folder) const;
};

/// The platform's folder browser: its prompt, the start folder kept with the record, and the
/// folder chosen.
class CDirInfo
{
public:
    /// @param owner  the owner window, or null for the application's active window
    CDirInfo(const std::string& startFolder, unsigned titleId, QWidget* owner);
    void SetTitle(const std::string& title) { m_title = title; }
    void SetTitle(unsigned titleId);
    /// Runs the browser; true when a folder was chosen (the path is kept otherwise).
    bool SelectFolder();
    /// The folder chosen; false when there is none.
    bool GetSelectedDirectory(std::string& folder) const;

    const std::string& title() const { return m_title; }
    const std::string& startFolder() const { return m_startFolder; }

private:
    QWidget* m_owner;
    std::string m_title;
    std::string m_startFolder;
    std::string m_path;
};

/// Opens or saves a file: the title of a string, the folder of the path given, a filter written
/// as "text|pattern|...||" and a default extension.
class NkFileDialog : public QFileDialog
{
public:
    NkFileDialog(const std::string& path,
                 unsigned titleId,
                 bool open,
                 const char* filter,
                 const char* defaultExt,
                 unsigned flags,
                 QWidget* parent);
    /// The folder part of a path (before its last separator), empty when it has none.
    static std::string GetDirectoryPrefix(const std::string& path);
    /// The filter text as the dialog lists it: one "text (pattern)" per pair.
    static QStringList filterList(const char* filter);
};

} // namespace vq4
