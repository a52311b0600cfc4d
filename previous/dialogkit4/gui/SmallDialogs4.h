// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Small modal dialogs of the previous generation: a short name, a free text of several lines,
/// and the drawing switches of a process-flow diagram.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>

namespace vq4 {

/// A name of at most 16 characters under a title and a prompt.
class NkNameDlg : private detail::PreviousResources, public tav::res::ResourceDialog
{
public:
    enum : int
    {
        IDD = 217,
        IdPrompt = 1076,
        IdName = 1074,
        MaxName = 16,
    };
    NkNameDlg(unsigned titleId, unsigned promptId);
    /// OK (1) and Cancel (2).
    using ResourceDialog::OnCommand;
    std::string m_name;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;

private:
    unsigned m_titleId;
    unsigned m_promptId;
};

/// A free text; its lines are separated by a carriage return and a line feed.
class NkTxtDlg : private detail::PreviousResources, public tav::res::ResourceDialog
{
public:
    enum : int
    {
        IDD = 214,
        IdText = 1055,
    };
    explicit NkTxtDlg(const std::string& text = std::string());
    /// The dialog's result, but 2 (as Cancel) when the text is empty afterwards.
    int DoModal();
    /// OK (1) and Cancel (2).
    using ResourceDialog::OnCommand;
    std::string m_text;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;
};

/// The seven drawing switches of a process-flow diagram; set before and read after OK.
class PFDSwitchesDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 282,
        IdFirstSwitch = 1455,
    };
    PFDSwitchesDlg();

    int m_border = 0;
    int m_streamValues = 0;
    int m_streamBorders = 0;
    int m_streamLines = 0;
    int m_unitValues = 0;
    int m_unitBorders = 0;
    int m_unitLines = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;
};

} // namespace vq4
