// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A small modal dialog that asks for one name (a file name, a file spec or a directory
/// path) in a validating edit field of that kind, and the question for a new job's name.
#pragma once

#include "editkit/gui/NkEdit.h"
#include "resources/sharedres/gui/ResourceDialog.h"

#include <string>

class FileNameDlg : public tav::res::ResourceDialog
{
public:
    /// Kinds of name.
    enum Kind : unsigned
    {
        FileName = 0,
        FileSpec = 1,
        PathSpec = 2,
    };

    /// @param titleId string resource of the window title
    /// @param promptId string resource of the prompt
    /// @param kind 0 file name, 1 file spec, 2 directory path
    FileNameDlg(unsigned titleId, unsigned promptId, unsigned kind);
    ~FileNameDlg() override;

    std::string m_text; ///< the entered text (in and out)

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;

private:
    NkFileNameEdit m_fileNameEdit;
    NkFileSpecEdit m_fileSpecEdit;
    NkPathSpecEdit m_pathSpecEdit;
    unsigned m_titleId;
    unsigned m_promptId;
    unsigned m_kind;
};

/// Asks for the name of a new job; title keeps the entered name after OK and is emptied after
/// Cancel. 1 for OK.
int GetNewJobTitle(std::string& title);
