// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The history-plot dialogs of the PID controller and the control valve: which of the five
/// recorded values to plot, every how many records, and the y-axis limits.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/pidcontrol4/HistoryDlgMembers.h"

#include <string>

namespace vq4 {

class HistoryDlg : public BaseDlg
{
public:
    HistoryDlg(int kind, unsigned userID, const std::string& label);
    HistoryDlgMembers m_members;

    static constexpr unsigned PIDTemplateId = 135;
    static constexpr unsigned ValveTemplateId = 131;
    /// The controls of the PID controller's dialog; the valve's are 4526 to 4530 and 4532 to
    /// 4534.
    enum : int
    {
        PIDFirstFlag = 4752,
        PIDFrequency = 4747,
        PIDYMin = 4748,
        PIDYMax = 4749,
        ValveFirstFlag = 4526,
        ValveFrequency = 4532,
        ValveYMin = 4533,
        ValveYMax = 4534,
    };
    int firstFlagID() const { return m_kind == PIDHistoryDlg ? PIDFirstFlag : ValveFirstFlag; }
    int frequencyID() const { return m_kind == PIDHistoryDlg ? PIDFrequency : ValveFrequency; }
    int yMinID() const { return m_kind == PIDHistoryDlg ? PIDYMin : ValveYMin; }
    int yMaxID() const { return m_kind == PIDHistoryDlg ? PIDYMax : ValveYMax; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    int m_kind;
};

} // namespace vq4

extern "C" int HistoryInputDialog(int kind,
                                  unsigned userID,
                                  const std::string& label,
                                  vq4::HistoryDlgMembers* members);
