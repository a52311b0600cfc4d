// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Texts, pictures and captures of windows on the clipboard, and the flag with which an edit
/// control marks that it waits for the clipboard (its calculator link). Pictures of views go as
/// SVG drawings, captures of windows as PNG images.
#pragma once

#include <QByteArray>
#include <QWidget>

#include <string>

namespace vq4 {

void SetObjectUsingClipboard();
void ClearObjectUsingClipboard();
int IsObjectUsingClipboard();

/// Empties the clipboard; 1 when it could be opened.
int FlushClipboard(QWidget* window);
/// Puts a non-empty text on the clipboard as plain text; 1 when it was placed.
int SendStringToClipboard(const std::string& text, QWidget* window);
/// Sends the window's own text (its title).
int SendStringToClipboard(QWidget* window);
/// The clipboard's plain text; 0 and text unchanged when it holds none.
int GetStringFromClipboard(std::string& text, QWidget* window);
/// Puts a drawing (SVG bytes) of the view on the clipboard, sized to the view's client area in
/// hundredths of a millimetre; 0 for an empty drawing.
int SendMetaFileToClipboard(const QByteArray& svg, QWidget* view);
/// Puts a capture of the window's client area, clipped to the screen, on the clipboard as an
/// image (PNG); 0 when the area lies off the screen.
int SendDIBToClipboard(QWidget* window);
/// The number of formats on the clipboard.
int TraceClipboardFormats(QWidget* window);

} // namespace vq4
