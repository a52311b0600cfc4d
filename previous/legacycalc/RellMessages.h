// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// How the previous engine's texts reach the user: error texts in message boxes (leftovers of the
/// text screen dropped), help texts on the status line with one box per run of flash failures,
/// yes/no questions, the failure box of the record-file store, formatted boxes and the abort of a
/// command.
#pragma once

#include <string>

namespace vq4 {

/// Shows an error text in an OK box; "File has been converted to ..." and "Press any key ..." are
/// not shown, a text about "data before running" is preceded by string 43788.
void Disp_Error_String(const char* text);
/// A help or status text: on the status line; a text with ERROR (upper-case comparison) in a box,
/// a flash failure ("FLASH DID NOT CONVERGE") only once until another error or question.
void Disp_Olh_String(const char* text);
/// A yes/no question: 89 ('Y') for Yes, 78 ('N') otherwise; a text with "wish to continue" is
/// preceded by string 43785.
int Ask_Continue(const char* text);
/// "%s function failed with error code %u" in an OK box.
void Disp_Fail_Code(const char* functionName, unsigned code);
/// A printf-formatted text (at most 5000 characters) in an OK box.
void Gprintf(int ignored, const char* format, ...) __attribute__((format(printf, 2, 3)));
/// The information beep.
void Info_Beep();
/// A prompt as it stands, or for "@" and a key the keyed message's text advanced by `skip`
/// characters (the text is null or the prompt when it is not a key).
const char* RM_Get_Msg(const char* text, int skip);
/// A yes/no question of keyed messages: the title, then `lineCount` lines from the key
/// `firstLine` on (its last character raised by one for each further line); answer 1 for Yes,
/// else 0.
void doDIAG_BOX(int ignored, const char* title, const char* firstLine, int lineCount, int* answer);
/// The message box being assembled from an engine routine's lines.
struct MsgWinBox
{
    std::string title;
    int kind = 0;
    std::string text;   ///< every line preceded by a line feed
    std::string prompt; ///< the question, up to its last "?"
    unsigned buttons = 0;
};
/// Starts the box (or, when one is being built, sets its title and kind and keeps its lines).
void initMSGWIN(const char* title, int kind);
/// Adds a line without its trailing white space (nothing when nothing is left); 0.
int writeMSGWIN(const char* line);
/// The question up to its last "?"; Yes and No buttons when the answers hold both Y and N.
void setAnswersMSGWIN(const char* prompt, const char* answers);
/// Shows the box and discards it: 'Y', 'N', 0 for OK; -1 without a box or without lines.
int showMSGWIN();
/// Discards the box without showing it.
void Discard_MSGWIN();
/// The box being built, or null.
const MsgWinBox* currentMsgWinBox();

/// @name The engine's progress window (one at a time)
/// @{
/// Opens it with the title of string titleId and `total` steps, unless one is open; either way a
/// later flash failure is shown again.
void Open_Progress(unsigned titleId, unsigned long total);
/// Moves its bar to `position`; 0 moves it one step further. Nothing without a window.
void Update_Progress(unsigned long position);
/// Closes it.
void Close_Progress();
/// Whether a progress window is open.
int ProgressIsOpen();
/// @}

/// Whether a flash failure has been shown in a box since the last other error or question.
int FlashFailureShown();
/// Forgets that a flash failure was shown: the next one is shown again.
void ResetFlashFailureShown();

} // namespace vq4
