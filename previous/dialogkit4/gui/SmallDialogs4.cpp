// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The name, text and drawing-switch dialogs.
#include "previous/dialogkit4/gui/SmallDialogs4.h"

#include "basekit/gui/CWindowPlacement.h"

#include <QApplication>
#include <QLineEdit>

namespace vq4 {

// Runs three small modal dialogs that copy their controls to and from public members, so a caller
// sets the members, calls DoModal and reads them back. DoDataExchange works in both directions,
// and the name and text dialogs do their limiting and line-end work just while saving. Each dialog
// restores its window placement on opening and saves it under the same key in OnDestroy.
NkNameDlg::NkNameDlg(unsigned titleId, unsigned promptId)
    : ResourceDialog(IDD, FocusWindow())
    , m_titleId(titleId)
    , m_promptId(promptId)
{
    restoreResources();
}

bool NkNameDlg::OnInitDialog()
{
    if (auto* edit = itemAs<QLineEdit>(IdName))
        edit->setMaxLength(MaxName);
    const bool result = ResourceDialog::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_titleId)));
    setItemText(IdPrompt, tav::res::loadString(m_promptId));
    CWindowPlacement().Restore("NameDlg", this);
    return result;
}

void NkNameDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Text(dx, IdName, m_name);
    // size() counts bytes while the edit's limit counts characters, so a name the edit accepted
    // can still be too long where a character takes several bytes. It is cut to 16 and the
    // exchange fails at the field.
    if (dx.saving() && m_name.size() > size_t(MaxName)) {
        m_name.resize(size_t(MaxName));
        dx.fail(IdName);
    }
}

void NkNameDlg::OnDestroy()
{
    CWindowPlacement().Save("NameDlg", this);
}

NkTxtDlg::NkTxtDlg(const std::string& text)
    : ResourceDialog(IDD, FocusWindow())
    , m_text(text)
{
    restoreResources();
}

int NkTxtDlg::DoModal()
{
    const int result = ResourceDialog::DoModal();
    // OK on an empty text therefore reads as Cancel to the caller.
    return m_text.empty() ? 2 : result;
}

bool NkTxtDlg::OnInitDialog()
{
    ResourceDialog::OnInitDialog();
    CWindowPlacement().Restore("TextDlg", this);
    return true;
}

void NkTxtDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Text(dx, IdText, m_text);
    if (!dx.saving())
        return;
    // Lines are kept as the platform's text controls give them: CR LF between lines.
    std::string lines;
    // A line feed gets a carriage return unless one already precedes it: "a\nb" becomes "a\r\nb",
    // and "a\r\nb" stays as it is.
    for (char c : m_text) {
        if (c == '\n' && (lines.empty() || lines.back() != '\r'))
            lines += '\r';
        lines += c;
    }
    m_text = std::move(lines);
}

void NkTxtDlg::OnDestroy()
{
    CWindowPlacement().Save("TextDlg", this);
}

PFDSwitchesDlg::PFDSwitchesDlg()
    : BaseDlg(IDD, 2)
{}

bool PFDSwitchesDlg::OnInitDialog()
{
    BaseDlg::OnInitDialog();
    CWindowPlacement().Restore("PFDSwDlg", this);
    return true;
}

void PFDSwitchesDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    // The order must follow the control ids, which run from 1455 for m_border to 1461 for
    // m_unitLines.
    int* switches[] = {&m_border,     &m_streamValues, &m_streamBorders, &m_streamLines,
                       &m_unitValues, &m_unitBorders,  &m_unitLines};
    for (int i = 0; i < 7; ++i)
        tav::res::DDX_Check(dx, IdFirstSwitch + i, *switches[i]);
}

void PFDSwitchesDlg::OnDestroy()
{
    CWindowPlacement().Save("PFDSwDlg", this);
}

} // namespace vq4
