// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/pidcontrol4/gui/HistoryDlgs.h"

#include "previous/controller4/gui/ControlDialogs.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

namespace vq4 {

namespace {

using namespace tav::res;

// Builds and runs one dialog that serves two kinds of history plot, the PID controller's and the
// control valve's. Both templates come from the same layout function and differ in caption, flag
// texts and control ids; the kind given to the constructor picks the template, and the id getters
// of the class follow it from then on. HistoryInputDialog is the entry: it copies the caller's
// members into the dialog, runs it modally and copies them back after OK.
constexpr unsigned HistoryEditStyle = CsBorder | CsTabStop | CsAutoHScroll;

DialogTemplate historyTemplate(unsigned id,
                               const char* caption,
                               int firstFlag,
                               int frequency,
                               int yMin,
                               int yMax,
                               const char* const flags[5],
                               unsigned ok,
                               unsigned cancel)
{
    DialogTemplate d;
    d.id = id;
    d.caption = caption;
    d.cx = 159;
    d.cy = 143;
    // The five check boxes take consecutive ids from firstFlag on, which DoDataExchange relies on
    // when it adds k again. The last one is at y = 8 + 12 * 4 = 56 and ends at 66, just above the
    // group box at 70.
    for (int k = 0; k < 5; ++k)
        appendControl(d.controls, firstFlag + k, Ctl::CheckBox, 10, 8 + 12 * k, 140, 10, CsTabStop,
                      flags[k]);
    appendControl(d.controls, 65535, Ctl::GroupBox, 6, 70, 147, 50, CsNone, " Plot Parameters ");
    appendControl(d.controls, 65535, Ctl::Static, 12, 82, 60, 8, CsNone, "Plot frequency");
    appendControl(d.controls, frequency, Ctl::Edit, 80, 80, 60, 12, HistoryEditStyle, "");
    appendControl(d.controls, 65535, Ctl::Static, 12, 94, 60, 8, CsNone, "Y-axis min");
    appendControl(d.controls, yMin, Ctl::Edit, 80, 92, 60, 12, HistoryEditStyle, "");
    appendControl(d.controls, 65535, Ctl::Static, 12, 106, 60, 8, CsNone, "Y-axis max");
    appendControl(d.controls, yMax, Ctl::Edit, 80, 104, 60, 12, HistoryEditStyle, "");
    appendControl(d.controls, int(ok), Ctl::DefButton, 20, 125, 50, 14, CsTabStop, "&OK");
    appendControl(d.controls, int(cancel), Ctl::Button, 90, 125, 50, 14, CsTabStop, "&Cancel");
    return d;
}

const ResourceModule& historyDialogResources()
{
    // Built on the first call and kept for the rest of the run, since the constructor hands out
    // its address.
    static const ResourceModule module = [] {
        ResourceModule m("pidcontrol4_gui");
        static const char* const pidFlags[5] = {
            "Plot sum of error*dt?", "Plot current error?", "Plot controller output?",
            "Plot monitored variable?", "Plot controller input?"};
        static const char* const valveFlags[5] = {"Plot mass flow rate?", "Plot valve position?",
                                                  "Plot downstream pressure?",
                                                  "Plot pressure drop?", "Plot upstream pressure?"};
        m.addDialog(historyTemplate(HistoryDlg::PIDTemplateId, "PID Controller History",
                                    HistoryDlg::PIDFirstFlag, HistoryDlg::PIDFrequency,
                                    HistoryDlg::PIDYMin, HistoryDlg::PIDYMax, pidFlags, 998, 999));
        m.addDialog(historyTemplate(HistoryDlg::ValveTemplateId, "Control Valve History",
                                    HistoryDlg::ValveFirstFlag, HistoryDlg::ValveFrequency,
                                    HistoryDlg::ValveYMin, HistoryDlg::ValveYMax, valveFlags, 998,
                                    999));
        return m;
    }();
    return module;
}

} // namespace

// A kind other than PIDHistoryDlg gets the valve's template, the same test as in the id getters,
// so that template and ids agree.
HistoryDlg::HistoryDlg(int kind, unsigned userID, const std::string& label)
    : BaseDlg(kind == PIDHistoryDlg ? PIDTemplateId : ValveTemplateId,
              2,
              FocusWindow(),
              &historyDialogResources())
    , m_kind(kind)
{
    setWindowTitle(QString::fromStdString(UnitOpSheet::FormTitle(
        kind == PIDHistoryDlg ? "PID Controller History" : "Control Valve History", userID,
        label)));
}

bool HistoryDlg::OnInitDialog()
{
    (new NkPosIntEdit)->SubclassDlgItem(frequencyID(), this);
    (new NkFloatEdit)->SubclassDlgItem(yMinID(), this);
    (new NkFloatEdit)->SubclassDlgItem(yMaxID(), this);
    return BaseDlg::OnInitDialog();
}

// Flag k of the members belongs to the check box firstFlagID() + k, so the order of the texts in
// historyDialogResources() fixes the meaning of m_Flags.
void HistoryDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    for (int k = 0; k < 5; ++k)
        DDX_Check(dx, firstFlagID() + k, m_members.m_Flags[k]);
    DDX_Text(dx, frequencyID(), m_members.m_Frequency);
    DDX_Text(dx, yMinID(), m_members.m_YMin);
    DDX_Text(dx, yMaxID(), m_members.m_YMax);
}

} // namespace vq4

extern "C" int HistoryInputDialog(int kind,
                                  unsigned userID,
                                  const std::string& label,
                                  vq4::HistoryDlgMembers* members)
{
    vq4::HistoryDlg dlg(kind, userID, label);
    // The dialog works on its own members, so Cancel leaves the caller's as they were. With null
    // members it starts from default ones and only the result comes back.
    if (members)
        dlg.m_members = *members;
    // Any result of DoModal other than 1 counts as Cancel.
    const int result = dlg.DoModal() == 1 ? 1 : 2;
    if (result == 1 && members)
        *members = dlg.m_members;
    return result;
}
