// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The process-wide message window and its document.
#include "previous/automation4/MsgWin4.h"

#include "platform/Files.h"
#include "platform/Host.h"

#include <memory>

namespace vq4 {

namespace {

std::unique_ptr<NkMsgWin>& window()
{
    static std::unique_ptr<NkMsgWin> w;
    return w;
}

} // namespace

NkMsgWin::NkMsgWin(const std::string& title)
    : m_title(title)
{}

NkMsgWin::~NkMsgWin()
{
    CloseWin();
}

void NkMsgWin::save() const
{
    if (!m_path.empty())
        tav::writeFileAtomic(m_path, m_text + m_line);
}

void NkMsgWin::AddLine(const std::string& text)
{
    m_line += text;
    tav::host().printMessage(m_line);
    m_text += m_line + "\r\n";
    m_line.clear();
    save();
}

void NkMsgWin::AddLine()
{
    AddLine(std::string());
}

void NkMsgWin::AddString(const std::string& text)
{
    m_line += text;
    save();
}

void NkMsgWin::SetDocPath(const std::string& path)
{
    m_path = path;
    save();
}

void NkMsgWin::SetTitle(const std::string& title)
{
    m_title = title;
}

void NkMsgWin::ClearWin()
{
    m_text.clear();
    m_line.clear();
    save();
}

void NkMsgWin::CloseWin()
{
    save();
}

int MsgWinIsOpen()
{
    return window() ? 1 : 0;
}

void MsgWinOpen(const std::string& title, const std::string& path)
{
    if (window())
        window()->SetTitle(title);
    else
        window() = std::make_unique<NkMsgWin>(title);
    window()->SetDocPath(path);
}

void MsgWinAddLine()
{
    if (window())
        window()->AddLine();
}

void MsgWinAddLine(const std::string& text)
{
    if (window())
        window()->AddLine(text);
}

void MsgWinAddString(const std::string& text)
{
    if (window())
        window()->AddString(text);
}

void MsgWinSetTitle(const std::string& title)
{
    if (window())
        window()->SetTitle(title);
}

void MsgWinClear()
{
    if (window())
        window()->ClearWin();
}

void MsgWinClose()
{
    window().reset();
}

NkMsgWin* MsgWinGet()
{
    return window().get();
}

} // namespace vq4
