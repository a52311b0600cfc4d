// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The program's message boxes with their beep rules and their special form while a simulation
/// runs, the simulation-in-progress flag, and the pump that lets pending window messages through
/// during long calculations. Every box goes through the host interface, so the same code runs
/// with and without a display.
#pragma once

#include <string>

/// Sounds the beep of a message-box icon type: warnings and errors always, other types only when
/// beeping is allowed in the settings.
void NkBeep(unsigned iconType);

/// Shows a message box and returns the button pressed (IDOK, IDYES ...). An icon type of 0 becomes
/// the question icon when a button type is given and the information icon otherwise; a help
/// context of 0 becomes 1454. While a simulation runs, the Go / Abort Simulation box is shown
/// instead: Go answers 6 (IDYES); Abort Simulation answers 7 (IDNO), sets the abort flag and ends
/// the simulation-in-progress state; closing it otherwise answers -1.
int BeepMsgBox(const std::string& text,
               unsigned buttonType,
               unsigned iconType,
               unsigned helpContext);
/// The same with the text of a string resource; a help context of 0 becomes the identifier.
int BeepMsgBox(unsigned stringId, unsigned buttonType, unsigned iconType, unsigned helpContext);

/// Formats a string resource with the arguments (at most 5000 characters) and shows it with the
/// information icon.
int PrintfMsgBox(unsigned formatId, ...);
/// The same with the given button and icon types.
int PrintfMsgBoxStyle(unsigned buttonType, unsigned iconType, unsigned formatId, ...);

/// Shows the system's text of an error code and a state text, under the error icon. The system
/// texts of this platform have no inserts, so further arguments are not used.
int SystemErrorMsgBox(unsigned long errorCode, const char* stateText, ...);
/// The same with the state text of a string resource.
int SystemErrorMsgBox(unsigned long errorCode, unsigned stateId);

/// Asks whether to end the program (at once TRUE when "FastQuit" of "Misc" is yes).
int QuitTavrino();

void SetSimulationInProgress(int inProgress);
int SimulationIsInProgress();

/// Lets pending window messages through (the host's event processing).
void ProcessMessages();

namespace tav {

/// Shows the simulation message box with a text and returns 6 (Go), 7 (Abort Simulation) or -1.
using SimulationMsgBoxFn = int (*)(const std::string& text);

/// Installs the window that shows the simulation message box (null: the host's message box with
/// Yes for Go and No for Abort Simulation).
void setSimulationMsgBox(SimulationMsgBoxFn show);

/// The help context of the last message box shown (for the help window of the program).
unsigned lastMsgBoxHelpContext();

} // namespace tav
