// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message window's text view.
#include "previous/msgwindow4/gui/MWView.h"

#include <QFont>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

namespace vq4 {

// Holds the message text and adds to it at the end. AppendText checks the size, moves the cursor
// to the end, inserts there and scrolls, so the newest text is in sight. SavedLines and HoldsText
// read the same text block by block, one block for each line.
MWView::MWView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    QFont font("Courier");
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(8);
    font.setWeight(QFont::Normal);
    setFont(font);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setReadOnly(false);
}

void MWView::AppendText(const std::string& text)
{
    if (text.empty())
        return;
    // The first append sets the limit and later ones test against it: 999744 characters are kept,
    // 999745 are cleared.
    if (m_limit == 0)
        m_limit = TextLimit;
    else if (toPlainText().size() > m_limit - 256)
        clear();
    QTextCursor cursor = textCursor();
    // Moving without keeping the anchor also drops a selection the user made, which insertText
    // would otherwise replace.
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    ensureCursorVisible();
    // Line breaks arrive as "\r\n"; the view keeps one break per line.
    QString insert = QString::fromStdString(text);
    insert.remove(QLatin1Char('\r'));
    cursor.insertText(insert);
    setTextCursor(cursor);
    ensureCursorVisible();
}

std::vector<std::string> MWView::SavedLines() const
{
    std::vector<std::string> lines;
    // The cut counts UTF-16 units before the conversion, so a line can take more than 254 bytes in
    // UTF-8.
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines.push_back(b.text().left(254).toStdString());
    return lines;
}

bool MWView::HoldsText() const
{
    // Even an empty document has one block, so the count alone cannot tell.
    return document()->blockCount() > 1 || !document()->firstBlock().text().isEmpty();
}

} // namespace vq4
