// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Message boxes with their beep rules, the simulation flag and the message pump.
#include "basekit/MsgBoxes.h"

#include "basekit/RunFlags.h"
#include "basekit/SysSettings.h"
#include "platform/Host.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

/// True while a simulation runs (owned here; cleared by an aborted simulation box).
int s_simulationInProgress = 0;
tav::SimulationMsgBoxFn s_simulationBox = nullptr;
unsigned s_lastHelpContext = 0;

/// The longest text a formatted message box shows.
constexpr std::size_t kMaxMessage = 5000;

std::string formatMessage(unsigned formatId, va_list args)
{
    const std::string format = tav::res::loadString(formatId);
    std::vector<char> buffer(kMaxMessage + 1);
    const int n = std::vsnprintf(buffer.data(), buffer.size(), format.c_str(), args);
    if (n < 0)
        return {};
    return std::string(buffer.data(), std::min<std::size_t>(std::size_t(n), kMaxMessage));
}

int hostSimulationBox(const std::string& text)
{
    const tav::MsgAnswer a =
        tav::host().messageBox(text, " Simulation MessageBox ", tav::MbYesNo | tav::MbIconWarning);
    return a == tav::IdYes ? 6 : (a == tav::IdNo ? 7 : -1);
}

} // namespace

void NkBeep(unsigned iconType)
{
    if (iconType == tav::MbIconWarning || iconType == tav::MbIconError || AllowBeep())
        tav::host().beep();
}

int BeepMsgBox(const std::string& text,
               unsigned buttonType,
               unsigned iconType,
               unsigned helpContext)
{
    if (iconType == 0)
        iconType = buttonType ? tav::MbIconQuestion : tav::MbIconInformation;
    if (helpContext == 0)
        helpContext = 1454;
    s_lastHelpContext = helpContext;
    NkBeep(iconType);
    if (s_simulationInProgress) {
        const int result = (s_simulationBox ? s_simulationBox : hostSimulationBox)(text);
        if (result == 7) {
            SetAbortFlag(1);
            s_simulationInProgress = 0;
        }
        return result;
    }
    return tav::host().messageBox(text, "Tavrino", buttonType | iconType);
}

int BeepMsgBox(unsigned stringId, unsigned buttonType, unsigned iconType, unsigned helpContext)
{
    return BeepMsgBox(tav::res::loadString(stringId), buttonType, iconType,
                      helpContext ? helpContext : stringId);
}

int PrintfMsgBox(unsigned formatId, ...)
{
    va_list args;
    va_start(args, formatId);
    const std::string text = formatMessage(formatId, args);
    va_end(args);
    return BeepMsgBox(text, 0, tav::MbIconInformation, formatId);
}

int PrintfMsgBoxStyle(unsigned buttonType, unsigned iconType, unsigned formatId, ...)
{
    va_list args;
    va_start(args, formatId);
    const std::string text = formatMessage(formatId, args);
    va_end(args);
    return BeepMsgBox(text, buttonType, iconType, formatId);
}

int SystemErrorMsgBox(unsigned long errorCode, const char* stateText, ...)
{
    std::string system = errorCode ? std::strerror(int(errorCode)) : "";
    if (system.empty() || system.rfind("Unknown error", 0) == 0)
        system = "The system has no description of this error.";
    // The system's texts take no inserts here; the state text is shown as given.
    const std::string state = stateText ? stateText : "";
    char head[64];
    std::snprintf(head, sizeof head, "--- SYSTEM ERROR %lu ---\n", errorCode);
    const std::string text = head + system + "\n\n--- SYSTEM STATE ---\n" + state;
    return BeepMsgBox(text, tav::MbOk, tav::MbIconError, 0);
}

int SystemErrorMsgBox(unsigned long errorCode, unsigned stateId)
{
    const std::string state = tav::res::loadString(stateId);
    return SystemErrorMsgBox(errorCode, state.c_str());
}

int QuitTavrino()
{
    if (GetSysYes("Misc", "FastQuit"))
        return 1;
    return BeepMsgBox(43150u, tav::MbYesNo, tav::MbIconError, 0) == tav::IdYes ? 1 : 0;
}

void SetSimulationInProgress(int inProgress)
{
    s_simulationInProgress = inProgress;
}

int SimulationIsInProgress()
{
    return s_simulationInProgress;
}

void ProcessMessages()
{
    tav::host().processEvents();
}

namespace tav {

void setSimulationMsgBox(SimulationMsgBoxFn show)
{
    s_simulationBox = show;
}

unsigned lastMsgBoxHelpContext()
{
    return s_lastHelpContext;
}

} // namespace tav
