// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's numbered-message printing, the status-line panes it writes, the error box with
/// the abort/retry/ignore protocol of runs, and small exported host services.
#pragma once

#include <string>

// Message output: to the plain text files while spec_file is set, else to the open report, else to
// status-line pane 0.

/// Prints message n of the engine message file, formatted with the arguments, on a new line.
/// Nothing is printed when the record cannot be read.
void DLL_prnmsg(short n, ...);
/// Prints a text given directly as a format; same routing as DLL_prnmsg without the new line.
void DLL_dspmsg(const char* format, ...);
/// Ends the current output line (text files or report) and counts it.
void prn_newline();

// Status line. Every function here does nothing while the host has handed the engine no main frame.

/// The host's main frame window (opaque to the engine); null when the engine runs without one.
void SetpVQXFrame(void* frame);
void* GetpVQXFrame();

/// Sets status pane 0.
void Display_One_Line_Message(const char* text);
/// Sets status pane 0; the colour name ("red", "yellow", any case) asks for that text colour.
void Display_One_Line_Message(const char* text, const char* colour);
/// Shows the job's thermodynamic model, or its electrolyte method, in status pane 5.
void Display_Kval_Status();
/// Sets a pane's text and updates the status bar at once.
void VQXChangePane(int pane, const char* text);
/// Lets the host repaint the status bar at once.
void VQXUpdatePane();

/// Shows an error: an OK box outside runs; during dynamic runs and sensitivity studies an
/// Abort/Retry/Ignore box (Abort stops the run, Ignore suppresses further errors of the run).
/// Nothing is shown in unattended runs.
void Disp_Error_String(const char* text);

/// Puts a job path at the head of the recent-file list of the application's settings.
void VQXUpdateRecentFile(const std::string& path);

/// Non-zero: user numbers are read and shown with the user's decimal separator. Set by the front
/// end from its settings at start-up.
extern short UseLocaleDecimal;
/// Switches the numeric locale to the user's decimal separator when UseLocaleDecimal is set.
int UseLocaleNumSettings();
/// Switches the numeric locale back to the point when UseLocaleDecimal is set.
int ResetLocaleNumSettings();

/// The unit editors' note that streams must be flashed again.
void Set_Reflash_Flag(int flag);
int Get_Reflash_Flag();

// Exported host services that do nothing (other libraries call some of them).
void beep();
void Repaint_Wndo();
void Disp_Status_Line();
void Open_Msg(char* text);
void Close_Msg();
void Shutdown();
void Close_System();
void Disp_Calc_Unit(short unit);
