// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message window of the previous generation: one process-wide window that progress lines,
/// calculation traces and plot dumps go to, keeping its lines in the document file its caller
/// names (and passing each line to the host's message window).
#pragma once

#include <string>

namespace vq4 {

class NkMsgWin
{
public:
    explicit NkMsgWin(const std::string& title);
    ~NkMsgWin();
    NkMsgWin(const NkMsgWin&) = delete;
    NkMsgWin& operator=(const NkMsgWin&) = delete;

    void AddLine(const std::string& text);
    void AddLine();
    void AddString(const std::string& text);
    /// The document the lines are kept in; it is started afresh.
    void SetDocPath(const std::string& path);
    void SetTitle(const std::string& title);
    void ShowWin() {}
    void ClearWin();
    void CloseWin();

    const std::string& GetTitle() const { return m_title; }
    const std::string& GetText() const { return m_text; }

private:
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
void MsgWinAddString(const std::string& text);
void MsgWinSetTitle(const std::string& title);
void MsgWinClear();
void MsgWinClose();
/// The open window, or null.
NkMsgWin* MsgWinGet();

} // namespace vq4
