// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Recognising a previous-generation job folder, shortening texts for reports and views, and
/// opening a text file in the user's editor.
#pragma once

#include <string>

namespace vq4 {

/// 1 when the folder holds "VQ4JOB.CFG" or a file ending in ".TLK"; 0 for an empty name.
int IsJobDirectory(const std::string& folder);
/// IsJobDirectory of the work folder followed by the job's name.
int JobExists(const std::string& job);

/// A text longer than maxLength becomes its first maxLength - 4 characters and " ...".
void TruncateString(std::string& text, int maxLength);
/// Removes trailing characters ch while the text is at least minLength long, so the result may
/// end one character below minLength; the number of characters removed.
int TruncateString(std::string& text, int minLength, char ch);

/// Opens the current job's notes file (job folder, job code, the extension "NotePadExt", ".TXT"
/// by default) in the editor.
int LoadNotePad();
/// Opens file (created empty when missing) in the editor that "NotePadEXE" names ("xdg-open"
/// by default); 1 when the editor started, else 0 after message 43776.
int LoadNotePad(const std::string& file);

} // namespace vq4
