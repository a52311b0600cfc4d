// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message-window client and the process-wide message window.
#include "previous/automation4/MsgWin4.h"

#include "basekit/MsgBoxes.h"
#include "basekit/SysKeys.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/basekit4/SysSettings4.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

namespace vq4 {

namespace {

// Keeps one message window for the whole process and lets the free MsgWin functions work on it;
// while none is open, the functions that add, clear or retitle do nothing. The window object
// records text itself first, finished lines in m_text and the open one in m_line, and saves both
// to the document. Only then does it pass the call by name to the server, so the record does not
// depend on a connection. When a call finds the server lost, ProcessException has Restart open it
// again.
std::unique_ptr<NkMsgWin>& window()
{
    static std::unique_ptr<NkMsgWin> w;
    return w;
}

// The values must match the resource's format in number and type, since nothing checks them.
// Longer text is cut to fit the buffer, and the caller starts and ends args.
std::string formatted(unsigned stringId, va_list args)
{
    const std::string format = tav::res::loadString(stringId);
    char buffer[260];
    std::vsnprintf(buffer, sizeof buffer, format.c_str(), args);
    return buffer;
}

} // namespace

// A failed connection is not passed on: the object still exists, keeps its lines and saves them,
// and its calls to the server are skipped.
NkMsgWin::NkMsgWin(const std::string& title)
    : m_title(title)
{
    OpenMsgWin();
    SetTitle(title);
    ShowWin();
}

NkMsgWin::~NkMsgWin()
{
    CloseWin();
    save();
}

// Attaching is the last step, so each return of 0 comes after a message and leaves nothing newly
// attached.
int NkMsgWin::OpenMsgWin()
{
    ReleaseDispatch();
    const std::string name = tav::res::loadString(43700);
    if (!ClassIsRegistered(MsgWinProgID)) {
        const std::string program = GetSystemPathPrefix() + GetMsgWinEXESpec();
        long started = 0;
        const int code = StartProgram(program, &started);
        // As with WinExec, a code below 32 is an error, for example 2 for a program that is not
        // found.
        if (code < 32) {
            PrintfMsgBox(42792, program.c_str(), code);
            return 0;
        }
        tav::host().processEvents();
        // The second look accepts a class that was registered just as the wait ran out.
        if (!WaitForClass(MsgWinProgID, ServerStartWait, started) &&
            !ClassIsRegistered(MsgWinProgID)) {
            PrintfMsgBox(43382, name.c_str());
            return 0;
        }
    }
    if (!ClassIsActive(MsgWinProgID)) {
        if (const long sc = CreateInstance(MsgWinProgID)) {
            PrintfMsgBox(43383, name.c_str(), static_cast<unsigned long>(sc));
            return 0;
        }
    }
    const IDispatch dispatch = DispatchOfProgID(MsgWinProgID);
    long id = 0;
    // A server that does not know AddLine is reported here instead of failing at the first line.
    if (!GetDispatchID(id, &dispatch, "AddLine")) {
        PrintfMsgBox(43384, name.c_str());
        return 0;
    }
    AttachDispatch(dispatch);
    return 1;
}

int NkMsgWin::ProcessException(const COleException& e)
{
    // These codes mean that the server is gone. The failed call is not repeated after the restart,
    // so its text is in the record but not in the new window.
    if (e.m_sc == RPC_E_SERVERFAULT || e.m_sc == OLE_E_NOTRUNNING ||
        e.m_sc == CO_E_OBJNOTCONNECTED) {
        Restart();
        return 1;
    }
    NkBeep(0x40);
    return 0;
}

// The new server knows no title, so the stored one is sent again; the document path and earlier
// lines are not.
void NkMsgWin::Restart()
{
    CloseWin();
    OpenMsgWin();
    SetTitle(m_title);
    ShowWin();
}

void NkMsgWin::send(const char* member, const std::string& text)
{
    if (!IsConnected())
        return;
    try {
        InvokeMethod(member, {DispValue::ofText(text)});
    } catch (const COleException& e) {
        ProcessException(e);
    }
}

void NkMsgWin::save() const
{
    if (!m_path.empty())
        tav::writeFileAtomic(m_path, m_text + m_line);
}

void NkMsgWin::AddLine(const std::string& text)
{
    // After AddString("second "), AddLine("line") prints and records "second line", but sends only
    // "line", because the server already has the first part.
    m_line += text;
    tav::host().printMessage(m_line);
    m_text += m_line + "\r\n";
    // Must come before save, which appends m_line to m_text and would write the line twice.
    m_line.clear();
    save();
    send("AddLine", text);
}

void NkMsgWin::AddLine()
{
    AddLine(std::string());
}

void NkMsgWin::AddLine(unsigned stringId, ...)
{
    va_list args;
    va_start(args, stringId);
    const std::string text = formatted(stringId, args);
    va_end(args);
    AddLine(text);
}

void NkMsgWin::AddString(const std::string& text)
{
    m_line += text;
    save();
    send("AddString", text);
}

void NkMsgWin::AddString(unsigned stringId, ...)
{
    va_list args;
    va_start(args, stringId);
    const std::string text = formatted(stringId, args);
    va_end(args);
    AddString(text);
}

void NkMsgWin::SetDocPath(const std::string& path)
{
    m_path = path;
    save();
    send("SetDocPath", path);
}

void NkMsgWin::SetTitle(const std::string& title)
{
    m_title = title;
    send("SetTitle", title);
}

void NkMsgWin::ShowWin()
{
    if (GetSysYes(GetRestoreMsgWinKey()) || !IsConnected())
        return;
    try {
        InvokeMethod("ShowWin");
    } catch (const COleException& e) {
        ProcessException(e);
    }
}

void NkMsgWin::ClearWin()
{
    m_text.clear();
    m_line.clear();
    save();
    if (!IsConnected())
        return;
    try {
        InvokeMethod("ClearWin");
    } catch (const COleException& e) {
        ProcessException(e);
    }
}

// Does not use ProcessException, which would start again the very server that is being closed.
void NkMsgWin::CloseWin()
{
    if (!IsConnected())
        return;
    try {
        InvokeMethod("CloseWin");
    } catch (const COleException&) {
    }
}

// Tells whether the window object exists; it may be 1 without a connected server.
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

// Formats here because a va_list cannot be handed on to the variadic member.
void MsgWinAddLine(unsigned stringId, ...)
{
    if (!window())
        return;
    va_list args;
    va_start(args, stringId);
    const std::string text = formatted(stringId, args);
    va_end(args);
    window()->AddLine(text);
}

void MsgWinAddString(const std::string& text)
{
    if (window())
        window()->AddString(text);
}

void MsgWinAddString(unsigned stringId, ...)
{
    if (!window())
        return;
    va_list args;
    va_start(args, stringId);
    const std::string text = formatted(stringId, args);
    va_end(args);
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

// The pointer is valid only until MsgWinClose destroys the window.
NkMsgWin* MsgWinGet()
{
    return window().get();
}

} // namespace vq4
