// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Automation clients of the previous generation over the D-Bus session bus. A class is served
/// by a program that owns the bus name of its ProgID ("MsgWin.Doc"); its object is at the path
/// made of the ProgID's parts ("/MsgWin/Doc") with the ProgID as interface. Methods are D-Bus
/// methods of the same names; properties are D-Bus properties of that interface. A member's
/// dispatch id is its position, counted from 1, among the methods and properties that the
/// object's introspection lists for the interface, in that order.
#pragma once

#include <string>
#include <vector>

namespace vq4 {

/// The status codes of failed calls that the clients tell apart.
enum OleStatus : long
{
    RPC_E_SERVERFAULT = static_cast<long>(0x80010105),
    OLE_E_NOTRUNNING = static_cast<long>(0x80040005),
    CO_E_OBJNOTCONNECTED = static_cast<long>(0x800401FD),
    DISP_E_MEMBERNOTFOUND = static_cast<long>(0x80020003),
    CO_E_SERVER_EXEC_FAILURE = static_cast<long>(0x80080005),
    E_FAIL = static_cast<long>(0x80004005),
};

/// A failed call: its status code and the bus's error text.
class COleException
{
public:
    COleException(long sc, std::string text)
        : m_sc(sc)
        , m_text(std::move(text))
    {}
    long m_sc;
    std::string m_text;
};

/// An argument or result of a call: nothing, a text, a real, a 16-bit integer or a Boolean.
struct DispValue
{
    enum Kind
    {
        None,
        Text,
        Real,
        Short,
        Bool
    } kind = None;
    std::string text;
    double real = 0;
    int number = 0;

    static DispValue ofText(std::string t)
    {
        DispValue v;
        v.kind = Text;
        v.text = std::move(t);
        return v;
    }
    static DispValue ofReal(double d)
    {
        DispValue v;
        v.kind = Real;
        v.real = d;
        return v;
    }
    static DispValue ofShort(int n)
    {
        DispValue v;
        v.kind = Short;
        v.number = n;
        return v;
    }
    static DispValue ofBool(bool b)
    {
        DispValue v;
        v.kind = Bool;
        v.number = b ? 1 : 0;
        return v;
    }
};

/// The object of a class: its bus name, path and interface.
struct IDispatch
{
    std::string service;
    std::string path;
    std::string interfaceName;
};

/// The client's connection to one object; copies share the object.
class COleDispatchDriver
{
public:
    COleDispatchDriver() = default;
    virtual ~COleDispatchDriver();

    /// Connected when it holds an object whose server answers.
    bool IsConnected() const { return m_connected; }
    const IDispatch& GetDispatch() const { return m_dispatch; }
    void AttachDispatch(const IDispatch& dispatch);
    void ReleaseDispatch();

    /// Calls a method; throws COleException when the call fails.
    DispValue InvokeMethod(const char* member, const std::vector<DispValue>& args = {});
    DispValue GetProperty(const char* member);
    void SetProperty(const char* member, const DispValue& value);

protected:
    IDispatch m_dispatch;
    bool m_connected = false;
};

/// The object of a ProgID (its name, path and interface).
IDispatch DispatchOfProgID(const std::string& progId);
/// Whether the bus knows the class: a program owns its name or the bus can start one.
bool ClassIsRegistered(const std::string& progId);
/// Whether a program serving the class is running (it owns the name).
bool ClassIsActive(const std::string& progId);
/// Asks the bus to start a server of the class; 0 on success, else a status code.
long CreateInstance(const std::string& progId);
/// Starts a program from its file, with no shell and no arguments: above 31 when it started;
/// 2 when the file does not exist, 5 when it may not be run, 0 when it could not be started.
/// With `started`, the program's process id (0 when none started), for WaitForClass; without,
/// its end is collected in the background.
int StartProgram(const std::string& path, long* started = nullptr);
/// How long a started server has to join the bus [ms].
constexpr int ServerStartWait = 10000;
/// Lets events through until the class's server owns its name or the time is up. With the
/// process id of the started server (from StartProgram), the wait also ends once that program
/// has ended without joining the bus; its end is collected in any case.
bool WaitForClass(const std::string& progId, int milliseconds, long started = 0);

/// The member's dispatch id; 1 when the object knows the member, else 0.
int GetDispatchID(long& id, const IDispatch* dispatch, const char* name);
int GetDispatchID(long& id, const COleDispatchDriver& driver, const char* name);

} // namespace vq4
