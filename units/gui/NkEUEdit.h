// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The number field of the quantity conversion sheet: a real-number edit that remembers the text
/// the sheet last applied to it and hands the Up and Down keys to the sheet.
#pragma once

#include "editkit/gui/NkEdit.h"

#include <string>

class NkEUDialog;

class NkEUEdit : public NkFloatEdit
{
public:
    /// @param euCode engineering-unit code of the field: the quantity's `euID`, 0 for the
    ///               molecular-weight field
    explicit NkEUEdit(int euCode);
    ~NkEUEdit() override;

    /// The text the sheet last applied to, or set into, this field.
    const std::string& GetCellText() const { return m_cellText; }

    /// Remembers `text` as the applied text and shows it.
    void SetCellText(const std::string& text);

    /// The clipboard-change notice of a host: after the default handling the sheet applies the
    /// field.
    void OnDrawClipboard();

protected:
    /// Up and Down (virtual keys) go to the sheet's `OnKeyDown` and not to the edit: answers true
    /// for them; every other key gets the edit's own handling.
    bool OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags);

    void keyPressEvent(QKeyEvent* event) override;

private:
    NkEUDialog* sheet() const;

    std::string m_cellText;
};
