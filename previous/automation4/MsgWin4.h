// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message window of the previous generation: the client of the message-window program
/// ("MsgWin.Doc", started from the system folder when no server answers) and one process-wide
/// window that progress lines, calculation traces and plot dumps go to. The client also keeps the
/// lines in the document file its caller names and passes each line to the host's message
/// window, so that nothing is lost when no server can be reached.
#pragma once

#include "previous/automation4/DispatchDriver4.h"

#include <string>

namespace vq4 {

class NkMsgWin : public COleDispatchDriver
{
public:
    /// Connects (starting the server when needed), then titles and shows the window.
    explicit NkMsgWin(const std::string& title);
    /// Closes the server's window.
    ~NkMsgWin() override;
    NkMsgWin(const NkMsgWin&) = default;
    NkMsgWin& operator=(const NkMsgWin&) = default;

    void AddLine(const std::string& text);
    void AddLine();
    /// A string resource formatted with the values (at most 259 characters).
    void AddLine(unsigned stringId, ...);
    void AddString(const std::string& text);
    void AddString(unsigned stringId, ...);
    /// The document the lines are kept in; it is started afresh.
    void SetDocPath(const std::string& path);
    void SetTitle(const std::string& title);
    /// Shows the window unless it restores itself (the setting "RestoreMsgwindow4").
    void ShowWin();
    void ClearWin();
    void CloseWin();

    const std::string& GetTitle() const { return m_title; }
    const std::string& GetText() const { return m_text; }

private:
    int OpenMsgWin();
    /// A lost server is started again (1); any other failure beeps (0).
    int ProcessException(const COleException& e);
    void Restart();
    void send(const char* member, const std::string& text);
    void save() const;

    std::string m_title;
    std::string m_path;
    std::string m_text;
    std::string m_line; ///< the current line, until it ends
};

int MsgWinIsOpen();
/// Opens the window (or retitles the open one) and sets the document its lines are kept in.
void MsgWinOpen(const std::string& title, const std::string& path);
void MsgWinAddLine();
void MsgWinAddLine(const std::string& text);
void MsgWinAddLine(unsigned stringId, ...);
void MsgWinAddString(const std::string& text);
void MsgWinAddString(unsigned stringId, ...);
void MsgWinSetTitle(const std::string& title);
void MsgWinClear();
void MsgWinClose();
/// The open window, or null.
NkMsgWin* MsgWinGet();

/// The ProgID of the message-window program's class.
constexpr const char* MsgWinProgID = "MsgWin.Doc";

} // namespace vq4
