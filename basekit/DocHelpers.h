// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Helpers of the windowed parts of the program that need no window of their own: the first
/// status-bar pane, handing a document to the main window to open in a new frame, and browsing a
/// text file or the job's warnings file in a report window.
#pragma once

#include <string>

class CObject;

/// Shows a text in the first status-bar pane and lets pending messages through.
void SetPane0Text(const std::string& text);
/// Shows the text of a string resource in the first status-bar pane.
void SetPane0Text(unsigned stringId);

/// Hands a document to the main window (command 1965), which opens it in a new frame; false when
/// no main window receives it (the document stays with the caller's bookkeeping).
bool LaunchNewDocument(CObject* document);
/// The document handed over last.
CObject* GetNewDocument();

/// Opens a text file in a report window titled "BROWSING:  <path>"; when the file does not exist,
/// shows the message of a string resource with the path and answers 0.
int BrowseFile(const std::string& path, unsigned messageId);

/// Browses the job's warnings file when it exists or when forced (then a missing file is
/// reported).
void BrowseWarnings(int force);

namespace tav {
/// The command with which the main window opens a handed-over document.
constexpr unsigned kLaunchDocumentCommand = 1965;
} // namespace tav
