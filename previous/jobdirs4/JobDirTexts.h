// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The texts of the job, case and work-folder commands that the shared string table lacks, and
/// the message boxes the commands show.
#pragma once

#include <string>

namespace vq4 {

/// Joins the commands' own texts to the resource chain, where the dialogs and other libraries
/// find them by number. The programs call it at start-up; safe to call any number of times.
void InstallJobDirTexts();

/// The text of a string number (the commands' own texts join the resource chain on first use).
std::string JobDirString(unsigned id);

/// An information box (OK) with a printf-style text; the button pressed.
int JobDirInfo(const std::string& text);
/// A question (Yes and No, No preselected), with the stop icon when stop is set; 1 for Yes.
int JobDirAsk(const std::string& text, bool stop = false);
/// The error box (OK, stop icon).
int JobDirStop(const std::string& text);

/// "You MUST specify a name for your %s" with the text of kindId.
void ShowMustSpecifyName(unsigned kindId);

/// 1 when a job or case name can name files of a job folder: not empty, at most 32 characters,
/// no separator, colon, "..", wildcard or control character. Otherwise the refusal is shown
/// (43322, or 43990 for the length) and 0 returned.
int CheckJobOrCaseName(const std::string& name);
/// The same test without a message.
bool IsSafeJobOrCaseName(const std::string& name);

} // namespace vq4
