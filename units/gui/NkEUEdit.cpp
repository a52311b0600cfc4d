// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The number field of the quantity conversion sheet: a real-number edit that remembers the text
/// the sheet last applied to it and hands the Up and Down keys to the sheet.
#include "units/gui/NkEUEdit.h"

#include "units/gui/NkEUDialog.h"

#include <QKeyEvent>

NkEUEdit::NkEUEdit(int euCode)
    : NkFloatEdit(euCode)
{}

NkEUEdit::~NkEUEdit() = default;

void NkEUEdit::SetCellText(const std::string& text)
{
    m_cellText = text;
    setText(QString::fromStdString(m_cellText));
}

NkEUDialog* NkEUEdit::sheet() const
{
    return dynamic_cast<NkEUDialog*>(parentWidget());
}

void NkEUEdit::OnDrawClipboard()
{
    if (NkEUDialog* parent = sheet())
        parent->UpdateEditBoxContents(this);
}

bool NkEUEdit::OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned /*nFlags*/)
{
    if (nChar != tav::VkUp && nChar != tav::VkDown)
        return false;
    if (NkEUDialog* parent = sheet())
        parent->OnKeyDown(nChar, nRepCnt);
    return true;
}

void NkEUEdit::keyPressEvent(QKeyEvent* event)
{
    unsigned vk = 0;
    if (event->key() == Qt::Key_Up)
        vk = tav::VkUp;
    else if (event->key() == Qt::Key_Down)
        vk = tav::VkDown;
    if (vk && OnKeyDown(vk, 1, 0)) {
        event->accept();
        return;
    }
    NkFloatEdit::keyPressEvent(event);
}
