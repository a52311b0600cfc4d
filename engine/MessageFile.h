// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine message file (numbered texts in 81-byte records) and the output state that the
/// engine's printing routines, the report writer and the form layer share.
#pragma once

#include <cstdio>
#include <string>

/// Size of one record of the engine message file; message n lies at byte 81 x (n - 1).
inline constexpr int MsgRecordSize = 81;

/// Handle of the open engine message file "DOROV.MSG", -1 while it is not open. Opened at program
/// start by the run control, closed at program end.
extern short fh_msg;

// Output state. Owner: whoever prints; values stay until their users change them.

extern short spec_file;           ///< non-zero: printed output goes to reps_file and trace_file
extern FILE* reps_file;           ///< text file of that mode, or null
extern FILE* trace_file;          ///< the run control's trace file, or null
extern int lcount;                ///< lines printed; every new line increments it
extern short WritingToolTip;      ///< non-zero: every new line is also appended to ToolTipString
extern std::string ToolTipString; ///< text collected for a flowsheet tool tip

/// The text of message n taken as a string: the record's text up to its last non-blank character
/// within the first 75; a final "$" ends the text and is dropped (so blanks before it are kept).
/// On a read error, or a record of blanks only, out is left unchanged.
void Get_Stri(short n, char* out);

/// Called by the run control when the message file cannot be opened: does nothing, and every
/// numbered message is then skipped.
void errexit();

namespace tav {

/// Reads record n of the engine message file as a printf format: the first 75 bytes with the 75th
/// cut and trailing blanks cut (at most 74 characters). false when the record cannot be read (no
/// file, number out of range, short record); format is then empty.
bool readMessageFormat(short n, char (&format)[80]);

/// Record n (from 1) of a message file open as descriptor fd, MsgRecordSize bytes read at its
/// place in one call; false when it cannot be read whole. The descriptor's position is left as it
/// was: every reader of a message file reads by record number.
bool readMessageRecord(int fd, short n, char* record);

/// The text of record n of a message file open as descriptor fd, by the rule of `Get_Stri`; empty
/// when the record cannot be read or holds blanks only. Both engines read their numbered texts
/// through it, each from its own descriptor.
std::string readMessageText(int fd, short n);

/// What is wrong with the message file at path, empty when nothing: every message is one record
/// of 79 characters and CR LF, so a line of another length (a text edited longer or shorter, a
/// cut file) moves every message after it onto the wrong number.
std::string messageFileFault(const std::string& path);

/// The text of message n as `Get_Stri` gives it (empty when it cannot be read).
std::string messageText(short n);

/// The text of message n without the blanks that pad its record at either end, as a sentence
/// that a longer text goes on from (empty when it cannot be read).
std::string messageHead(short n);

} // namespace tav
