// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The calculator client.
#include "previous/automation4/NkCalc.h"

#include "basekit/MsgBoxes.h"
#include "platform/Host.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/basekit4/SysSettings4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QStandardPaths>

#include <memory>

namespace vq4 {

// Drives a calculator server by setting its properties and calling its methods by name. Both
// constructors go through OpenCalc, which finds or starts the server, attaches to it, shows it and
// types in the field's text if a field was given; the destructor closes it again. The property and
// method wrappers let a COleException through to the caller, while opening and closing catch it.
NkCalc::NkCalc()
{
    OpenCalc();
}

NkCalc::NkCalc(EditFieldText field)
    : editField(std::move(field))
{
    OpenCalc();
}

NkCalc::~NkCalc()
{
    CloseCalc();
}

// createdOK becomes 1 only after attaching, so each early return leaves it 0 with the reason
// already shown.
void NkCalc::OpenCalc()
{
    createdOK = 0;
    const std::string name = tav::res::loadString(43701);
    if (!ClassIsRegistered(CalcProgID)) {
        const std::string program = GetSystemPathPrefix() + GetVQ4CalcEXESpec();
        long started = 0;
        const int code = StartProgram(program, &started);
        if (code < 32) {
            PrintfMsgBox(43797, program.c_str(), code);
            return;
        }
        tav::host().processEvents();
        if (!WaitForClass(CalcProgID, ServerStartWait, started) && !ClassIsRegistered(CalcProgID)) {
            PrintfMsgBox(43382, name.c_str());
            return;
        }
    }
    if (!ClassIsActive(CalcProgID)) {
        if (const long sc = CreateInstance(CalcProgID)) {
            PrintfMsgBox(43383, name.c_str(), static_cast<unsigned long>(sc));
            return;
        }
    }
    const IDispatch dispatch = DispatchOfProgID(CalcProgID);
    long id = 0;
    if (!GetDispatchID(id, &dispatch, "Button")) {
        PrintfMsgBox(43384, name.c_str());
        return;
    }
    AttachDispatch(dispatch);
    createdOK = 1;
    bool visible = false;
    // An exception leaves visible false, so a server that fails here is reported like one that
    // stays hidden. createdOK remains 1 in both cases, as the server is attached.
    try {
        SetVisible(1);
        visible = GetVisible() != 0;
    } catch (const COleException&) {
    }
    if (!visible)
        BeepMsgBox(43118, 0, 0, 0);
    else if (editField)
        TransferEditField();
}

// Needs a field to be set, because calling an empty std::function throws; OpenCalc checks this
// first.
void NkCalc::TransferEditField()
{
    Button(editField().c_str());
}

void NkCalc::CloseCalc()
{
    // Runs from the destructor, so a COleException from a server that has already gone must not
    // get out.
    try {
        if (IsConnected())
            Close();
    } catch (const COleException&) {
    }
    if (createdOK)
        ReleaseDispatch();
}

double NkCalc::GetAccum()
{
    return GetProperty("Accum").real;
}

void NkCalc::SetAccum(double value)
{
    SetProperty("Accum", DispValue::ofReal(value));
}

double NkCalc::GetOperand()
{
    return GetProperty("Operand").real;
}

void NkCalc::SetOperand(double value)
{
    SetProperty("Operand", DispValue::ofReal(value));
}

short NkCalc::GetOperation()
{
    return static_cast<short>(GetProperty("Operation").number);
}

void NkCalc::SetOperation(short value)
{
    SetProperty("Operation", DispValue::ofShort(value));
}

int NkCalc::GetVisible()
{
    return GetProperty("Visible").number;
}

void NkCalc::SetVisible(int visible)
{
    SetProperty("Visible", DispValue::ofBool(visible != 0));
}

int NkCalc::GetCloseEnabled()
{
    return GetProperty("CloseEnabled").number;
}

void NkCalc::SetCloseEnabled(int enabled)
{
    SetProperty("CloseEnabled", DispValue::ofBool(enabled != 0));
}

int NkCalc::Evaluate()
{
    return InvokeMethod("Evaluate").number;
}

void NkCalc::Clear()
{
    InvokeMethod("Clear");
}

void NkCalc::Display()
{
    InvokeMethod("Display");
}

void NkCalc::Close()
{
    InvokeMethod("Close");
}

void NkCalc::Button(const char* keys)
{
    // A null pointer is sent as empty text.
    InvokeMethod("Button", {DispValue::ofText(keys ? keys : "")});
}

int CreateTavrinoCalculator()
{
    static std::unique_ptr<NkCalc> calculator;
    // After a failed start createdOK is 0, so the next call makes a new client and tries again.
    if (calculator && calculator->CreatedOK()) {
        calculator->Display();
        return 1;
    }
    calculator = std::make_unique<NkCalc>();
    return calculator->CreatedOK();
}

int LoadWindowsCalculator()
{
    // The order is the preference. The first program found decides the result: if it does not
    // start, the later names are not tried.
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"}) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return StartProgram(path.toStdString()) >= 32 ? 1 : 0;
    }
    return 0;
}

} // namespace vq4
