// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message window's text: an edit view in an 8-point Courier font with word wrap, to which
/// lines are appended at the end; it empties itself before its text would reach its limit.
#pragma once

#include <QPlainTextEdit>

#include <string>
#include <vector>

namespace vq4 {

class MWView : public QPlainTextEdit
{
public:
    explicit MWView(QWidget* parent = nullptr);

    /// Appends the text at the end (an empty text is ignored), first emptying the view when its
    /// text is longer than the limit less 256 characters.
    void AppendText(const std::string& text);
    /// The text's lines as the file of Save As holds them: each at most 254 characters.
    std::vector<std::string> SavedLines() const;
    /// Whether the view holds text (more than one line, or a non-empty line).
    bool HoldsText() const;

    /// The most characters the view holds [characters].
    static constexpr int TextLimit = 1000000;

private:
    int m_limit = 0; ///< read on the first append
};

} // namespace vq4
