// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input dialogs of the stream recorder (how often a set of the stream's values is made and
/// the time it stands for) and of the time delay (the dead time); both keep or drop the records
/// of earlier runs.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/streamrecorder4/RecorderDlgMembers.h"

#include <string>

namespace vq4 {

class RecorderDlg : public BaseDlg
{
public:
    RecorderDlg(unsigned userID, const std::string& label);
    RecorderDlgMembers m_members;

    static constexpr unsigned TemplateId = 129;
    enum : int
    {
        IdFrequency = 12400,
        IdTimeStep = 12401,
        IdKeep = 12402,
    };

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

class DelayDlg : public BaseDlg
{
public:
    DelayDlg(unsigned userID, const std::string& label);
    DelayDlgMembers m_members;

    static constexpr unsigned TemplateId = 129;
    enum : int
    {
        IdDelay = 12425,
        IdKeep = 12426,
    };

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

} // namespace vq4

extern "C" int
RecorderInputDialog(unsigned userID, const std::string& label, vq4::RecorderDlgMembers* members);
extern "C" int
DelayInputDialog(unsigned userID, const std::string& label, vq4::DelayDlgMembers* members);
