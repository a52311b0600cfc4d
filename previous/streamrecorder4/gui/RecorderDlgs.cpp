// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/streamrecorder4/gui/RecorderDlgs.h"

#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

namespace vq4 {

namespace {

using namespace tav::res;

constexpr unsigned RecorderEditStyle = CsBorder | CsTabStop | CsAutoHScroll;
constexpr int DynTimeIntervalKind = 54;

const ResourceModule& recorderDialogResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("streamrecorder4_gui");
        DialogTemplate d;
        d.id = RecorderDlg::TemplateId;
        d.caption = "Stream Recorder";
        d.cx = 250;
        d.cy = 90;
        d.controls = {
            {65535, Ctl::Static, 8, 8, 130, 8, CsNone, "Create one set of stream values for every"},
            {RecorderDlg::IdFrequency, Ctl::Edit, 140, 6, 40, 12, RecorderEditStyle, ""},
            {65535, Ctl::Static, 184, 8, 50, 8, CsNone, "iterations"},
            {65535, Ctl::Static, 8, 26, 130, 8, CsNone, "Each set of values represents"},
            {RecorderDlg::IdTimeStep, Ctl::Edit, 140, 24, 40, 12, RecorderEditStyle, ""},
            {42055, Ctl::Static, 184, 26, 50, 8, CsNone, ""},
            {RecorderDlg::IdKeep, Ctl::CheckBox, 8, 44, 200, 10, CsTabStop,
             "Keep values from prior runs ?"},
            {998, Ctl::DefButton, 50, 68, 50, 14, CsTabStop, "&OK"},
            {999, Ctl::Button, 150, 68, 50, 14, CsTabStop, "&Cancel"},
        };
        m.addDialog(d);
        return m;
    }();
    return module;
}

const ResourceModule& delayDialogResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("timedelay4_gui");
        DialogTemplate d;
        d.id = DelayDlg::TemplateId;
        d.caption = "Time Delay";
        d.cx = 220;
        d.cy = 74;
        d.controls = {
            {65535, Ctl::Static, 8, 8, 60, 8, CsNone, "Time Delay"},
            {DelayDlg::IdDelay, Ctl::Edit, 70, 6, 50, 12, RecorderEditStyle, ""},
            {42055, Ctl::Static, 124, 8, 50, 8, CsNone, ""},
            {DelayDlg::IdKeep, Ctl::CheckBox, 8, 28, 200, 10, CsTabStop,
             "Keep values from prior runs ?"},
            {998, Ctl::DefButton, 40, 52, 50, 14, CsTabStop, "&OK"},
            {999, Ctl::Button, 130, 52, 50, 14, CsTabStop, "&Cancel"},
        };
        m.addDialog(d);
        return m;
    }();
    return module;
}

} // namespace

RecorderDlg::RecorderDlg(unsigned userID, const std::string& label)
    : BaseDlg(TemplateId, 2, FocusWindow(), &recorderDialogResources())
{
    setWindowTitle(
        QString::fromStdString(UnitOpSheet::FormTitle("Stream Recorder", userID, label)));
}

bool RecorderDlg::OnInitDialog()
{
    (new NkPosIntEdit)->SubclassDlgItem(IdFrequency, this);
    (new NkPosFloatEdit(DynTimeIntervalKind))->SubclassDlgItem(IdTimeStep, this);
    return BaseDlg::OnInitDialog();
}

void RecorderDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    DDX_Text(dx, IdFrequency, m_members.m_Frequency);
    DDX_Text(dx, IdTimeStep, m_members.m_TimeStep);
    DDX_Check(dx, IdKeep, m_members.m_Keep);
}

DelayDlg::DelayDlg(unsigned userID, const std::string& label)
    : BaseDlg(TemplateId, 2, FocusWindow(), &delayDialogResources())
{
    setWindowTitle(QString::fromStdString(UnitOpSheet::FormTitle("Time Delay", userID, label)));
}

bool DelayDlg::OnInitDialog()
{
    (new NkPosFloatEdit(DynTimeIntervalKind))->SubclassDlgItem(IdDelay, this);
    return BaseDlg::OnInitDialog();
}

void DelayDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    DDX_Text(dx, IdDelay, m_members.m_Delay);
    DDX_Check(dx, IdKeep, m_members.m_Keep);
}

} // namespace vq4

extern "C" int
RecorderInputDialog(unsigned userID, const std::string& label, vq4::RecorderDlgMembers* members)
{
    vq4::RecorderDlg dlg(userID, label);
    if (members)
        dlg.m_members = *members;
    const int result = dlg.DoModal() == 1 ? 1 : 2;
    if (result == 1 && members)
        *members = dlg.m_members;
    return result;
}

extern "C" int
DelayInputDialog(unsigned userID, const std::string& label, vq4::DelayDlgMembers* members)
{
    vq4::DelayDlg dlg(userID, label);
    if (members)
        dlg.m_members = *members;
    const int result = dlg.DoModal() == 1 ? 1 : 2;
    if (result == 1 && members)
        *members = dlg.m_members;
    return result;
}
