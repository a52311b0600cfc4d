// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message window that collects a calculation's output lines and shows them at once, the
/// break check that notices the user's stop request, and the yes-or-no question box.
#pragma once

#include <string>

/// Starts a new message window text (both arguments are not used).
void initMSGWIN(const char* title, int flag);
/// Makes the window ask a question (the answers text is not used).
void setAnswersMSGWIN(const char* question, const char* answers);
/// Appends one line; returns 0.
int writeMSGWIN(const char* text);
/// Shows the collected text, ends the message window and returns 'Y' (89) or 'N' (78).
int showMSGWIN();
/// The data-check display: shown only when there are errors or warnings; with errors no question.
int show_dcheck_MSGWIN(short errors, short warnings);
/// Drops the collected text without showing it.
void Rset_dcheck_MSGWIN();
std::string GetMsgCString();
void SetMsgCString(const std::string& text);

/// The break check: 1 when a stop was requested (and Esc_Sens set), else 0; lets pending window
/// events run.
int Check_Ctrl_Brk();
/// Clears a pending stop request.
void Reset_Ctrl_Brk();
/// The break check as calculations use it: 1 when the calculation must stop.
short iesc();
/// Asks a question in a Yes/No message box: 89 for Yes, else 78.
int Yes_Or_No_String(const char* question);

namespace tav {
/// Whether the next display asks the question (for tests).
bool msgWinAsks();
} // namespace tav
