// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job accounting dialog (template 276): the current job's and the new jobs' tracking,
/// account code and time sheets, and whether the dialog is shown at each job start-up.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/Edits4.h"

#include <string>

namespace vq4 {

class AcctInfoDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 276,
        MaxAccountCode = 12,
    };
    /// The members filled from the settings.
    AcctInfoDlg();

    int m_jobTrack;
    std::string m_jobCode;
    int m_jobText;
    std::string m_jobFile;
    int m_jobExcel;
    int m_defTrack;
    std::string m_defCode;
    int m_defText;
    std::string m_defFile;
    int m_defExcel;
    int m_prompt;

    /// Writes every value back (after OK).
    void Store() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    NkFileSpecEdit* m_jobFileEdit = nullptr;
    NkFileSpecEdit* m_defFileEdit = nullptr;
};

/// Installs the dialog as the one that "Specify job accounting information" and the job
/// start-up's prompt show; the program calls it at its start-up.
void InstallAcctInfoDialog();

} // namespace vq4
