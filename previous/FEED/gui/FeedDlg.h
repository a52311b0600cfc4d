// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The feed point's input dialog: whether to copy a stream from another flowsheet, the work
/// folder, job and case of that flowsheet (or one chosen with Browse), the source stream's user
/// id, and whether the warnings about components missing from the job are suppressed.
#pragma once

#include "previous/FEED/FeedDlgMembers.h"
#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>

namespace vq4 {

class FeedDlg : public BaseDlg
{
public:
    FeedDlg(unsigned userID, const std::string& label);

    FeedDlgMembers m_members;

    /// Splits a flowsheet file's path: the text after the last separator (without its extension)
    /// is the case, the one before it the job, the rest the work folder.
    static void SplitFlowSheetPath(const std::string& path,
                                   std::string& workFolder,
                                   std::string& jobName,
                                   std::string& caseName);
    /// Browse (1822): a flowsheet file chosen in a file dialog until one that exists is chosen
    /// (message 43043 for one that does not) or the user cancels; false after Cancel.
    bool OnBrowse();
    /// Browse (1822); the other commands as the dialog base runs them.
    void OnCommand(int id) override;

    static constexpr unsigned TemplateId = 129;
    enum : int
    {
        IdImport = 12300,
        IdWorkFolder = 12301,
        IdBrowse = 1822,
        IdJobName = 12302,
        IdCaseName = 12303,
        IdStreamID = 12304,
        IdSkipWarnings = 12305,
    };

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

} // namespace vq4

extern "C" int
FeedInputDialog(unsigned userID, const std::string& label, vq4::FeedDlgMembers* members);
