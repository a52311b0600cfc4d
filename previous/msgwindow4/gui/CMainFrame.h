// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message window's main frame: the text view with its File, Output and Edit menus, the
/// window placement kept in the program's settings ("MsgWin", "Window") and the command that keeps
/// the window on top of all others.
#pragma once

#include <QMainWindow>

#include <string>

class QAction;
class QPrinter;

namespace vq4 {

class MWDoc;
class MWView;

class CMainFrame : public QMainWindow
{
public:
    CMainFrame();
    ~CMainFrame() override;

    MWView& GetView() const { return *m_view; }
    MWDoc& GetDocument() const { return *m_doc; }

    /// The frame's own title text (SetTitle).
    void SetTitleText(const std::string& title);
    /// The document's path name, shown as the window's title (SetDocPath).
    void SetDocumentTitle(const std::string& path);
    /// Keep Window on Top (32770): toggles the frame between top-most and not.
    void OnKeepOnTop();
    bool IsTopMost() const;
    /// Save As (57604) to the path: each line of at most 254 characters and "\r\n"; false after
    /// the message when the file cannot be opened.
    bool SaveLinesAs(const std::string& path);
    /// Prints the text as the edit view prints it (Print, 57607; Print Preview, 57609).
    void PrintText(QPrinter& printer) const;

    /// The placement read from the settings (the default one when none is kept), scaled to the
    /// screen, and applied to the frame.
    void RestorePlacement();
    /// Writes the frame's placement and the screen's size into the settings.
    void SavePlacement() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void updateCommands();

    MWView* m_view;
    MWDoc* m_doc;
    QAction* m_save = nullptr;
    QAction* m_saveAs = nullptr;
    QAction* m_onTop = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_clearAll = nullptr;
    QAction* m_selectAll = nullptr;
    bool m_placementSaved = false;
    QPrinter* m_printer = nullptr; ///< made on first use, kept for Print Setup
};

} // namespace vq4
