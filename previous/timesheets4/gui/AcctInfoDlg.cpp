// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job accounting dialog and the command that runs it.
#include "previous/timesheets4/gui/AcctInfoDlg.h"

#include "basekit/MsgBoxes.h"
#include "basekit/SysKeys.h"
#include "platform/Host.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/timesheets4/JobAcct.h"

#include <algorithm>

namespace vq4 {

namespace {

/// An account code longer than a record's field is refused, with the platform's text.
void codeLength(tav::res::DataExchange& dx, int id, const std::string& code)
{
    // Checked only in the saving pass, so a stored code that is already too long can still be
    // loaded and shown. Twelve characters pass, thirteen are refused.
    if (dx.saving() && code.size() > std::size_t(AcctInfoDlg::MaxAccountCode)) {
        BeepMsgBox("Enter no more than 12 characters.", 0, tav::MbIconWarning, 0);
        // Control returns normally to DoDataExchange after this, which is why each call there is
        // followed by a test of dx.failed().
        dx.fail(id);
    }
}

void runAcctInfo()
{
    AcctInfoDlg dialog;
    // Any result other than 1 (OK) drops the dialog's members, leaving the settings as they were.
    if (dialog.DoModal() == 1)
        dialog.Store();
}

} // namespace

void InstallAcctInfoDialog()
{
    // Only the function is registered. Each run constructs a new dialog and so reads the settings
    // afresh.
    SetAcctInfoDialog(runAcctInfo);
}

AcctInfoDlg::AcctInfoDlg()
    : BaseDlg(IDD, 2)
{
    m_jobTrack = GetJobAcctFlag();
    GetJobAcctCode(m_jobCode);
    m_jobText = GetJobASCIIFlag();
    GetJobASCIIFile(m_jobFile);
    m_jobExcel = GetJobExcelFlag();
    m_defTrack = GetDefAcctFlag();
    GetDefAcctCode(m_defCode);
    m_defText = GetDefASCIIFlag();
    GetDefASCIIFile(m_defFile);
    m_defExcel = GetDefExcelFlag();
    // The sense is inverted: a nonzero GetSysNo clears the box, zero ticks it. Store writes
    // m_prompt under the same key without inverting it.
    m_prompt = GetSysNo(GetAcctInfoPromptKey()) ? 0 : 1;
}

bool AcctInfoDlg::OnInitDialog()
{
    m_jobFileEdit = new NkFileSpecEdit;
    m_jobFileEdit->SubclassDlgItem(1509, this);
    m_defFileEdit = new NkFileSpecEdit;
    m_defFileEdit->SubclassDlgItem(1514, this);
    // A name longer than the edits take is shown, and kept, whole.
    m_jobFileEdit->setMaxLength(std::max<int>(m_jobFileEdit->maxLength(), int(m_jobFile.size())));
    // The limit is only ever raised: a name shorter than the current limit leaves it unchanged.
    m_defFileEdit->setMaxLength(std::max<int>(m_defFileEdit->maxLength(), int(m_defFile.size())));
    return BaseDlg::OnInitDialog();
}

void AcctInfoDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    // The same calls serve both directions, filling the controls from the members or, when saving,
    // the members from the controls.
    tav::res::DDX_Check(dx, 1505, m_jobTrack);
    tav::res::DDX_Text(dx, 1506, m_jobCode);
    codeLength(dx, 1506, m_jobCode);
    if (dx.failed())
        return;
    tav::res::DDX_Check(dx, 1507, m_jobText);
    tav::res::DDX_Text(dx, 1509, m_jobFile);
    tav::res::DDX_Check(dx, 1508, m_jobExcel);
    tav::res::DDX_Check(dx, 1510, m_defTrack);
    tav::res::DDX_Text(dx, 1511, m_defCode);
    codeLength(dx, 1511, m_defCode);
    // Stops before the remaining fields are exchanged. Those above, m_defCode included, have
    // already been.
    if (dx.failed())
        return;
    tav::res::DDX_Check(dx, 1512, m_defText);
    tav::res::DDX_Text(dx, 1514, m_defFile);
    tav::res::DDX_Check(dx, 1513, m_defExcel);
    tav::res::DDX_Check(dx, 1818, m_prompt);
}

void AcctInfoDlg::Store() const
{
    // Works from the members alone, so the saving pass of DoDataExchange must have filled them
    // first.
    SetJobAcctFlag(m_jobTrack);
    SetJobAcctCode(m_jobCode);
    SetJobASCIIFlag(m_jobText);
    SetJobASCIIFile(m_jobFile);
    SetJobExcelFlag(m_jobExcel);
    SetDefAcctFlag(m_defTrack);
    SetDefAcctCode(m_defCode);
    SetDefASCIIFlag(m_defText);
    SetDefASCIIFile(m_defFile);
    SetDefExcelFlag(m_defExcel);
    SetSysFlag(GetAcctInfoPromptKey(), m_prompt);
}

} // namespace vq4
