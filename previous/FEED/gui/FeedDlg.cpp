// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The feed point's input dialog.
#include "previous/FEED/gui/FeedDlg.h"

#include "basekit/MsgBoxes.h"
#include "platform/Files.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <QLineEdit>

namespace vq4 {

namespace {

using namespace tav::res;

// Implements the modal dialog and the C function through which the plug-in runs it. Values travel
// from the caller's members into the dialog object, through the data exchange to the controls, and
// back to the caller only after OK. Browse is a shortcut that splits a chosen flowsheet path into
// folder, job and case and writes these into both the members and the controls.
constexpr unsigned MsgFileMissing = 43043;
constexpr unsigned TitleLocate = 32778;
constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;

const ResourceModule& feedDialogResources()
{
    // Holds the dialog template and the title of the file dialog, built once on first use. The
    // control ids have to match those used in OnInitDialog and DoDataExchange, because the
    // controls are found by id.
    static const ResourceModule module = [] {
        ResourceModule m("FEED_gui");
        m.addString(TitleLocate, "Locate the Import FlowSheet");
        DialogTemplate d;
        d.id = FeedDlg::TemplateId;
        d.caption = "Feed Point";
        d.cx = 260;
        d.cy = 150;
        d.controls = {
            {FeedDlg::IdImport, Ctl::CheckBox, 8, 6, 240, 10, CsTabStop,
             "Copy data from a stream in another flowsheet"},
            {65535, Ctl::Static, 8, 24, 50, 8, CsNone, "Work Folder"},
            {FeedDlg::IdWorkFolder, Ctl::Edit, 60, 22, 140, 12, kEdit, ""},
            {FeedDlg::IdBrowse, Ctl::Button, 204, 21, 48, 14, CsTabStop, "&Browse"},
            {65535, Ctl::Static, 8, 42, 50, 8, CsNone, "Job Name"},
            {FeedDlg::IdJobName, Ctl::Edit, 60, 40, 60, 12, kEdit, ""},
            {65535, Ctl::Static, 8, 58, 50, 8, CsNone, "Case Name"},
            {FeedDlg::IdCaseName, Ctl::Edit, 60, 56, 60, 12, kEdit, ""},
            {65535, Ctl::Static, 8, 74, 50, 8, CsNone, "Stream ID"},
            {FeedDlg::IdStreamID, Ctl::Edit, 60, 72, 40, 12, kEdit, ""},
            {FeedDlg::IdSkipWarnings, Ctl::CheckBox, 8, 92, 10, 10, CsTabStop, ""},
            {65535, Ctl::Static, 22, 92, 230, 24, CsNone,
             "Suppress warnings whenever this imported stream contains components which are "
             "missing from your component list"},
            {998, Ctl::DefButton, 60, 128, 50, 14, CsTabStop, "&OK"},
            {999, Ctl::Button, 150, 128, 50, 14, CsTabStop, "&Cancel"},
        };
        m.addDialog(d);
        return m;
    }();
    return module;
}

} // namespace

// The template is looked up by TemplateId in the module passed here, so feedDialogResources has to
// register it under the same id.
FeedDlg::FeedDlg(unsigned userID, const std::string& label)
    : BaseDlg(TemplateId, 2, FocusWindow(), &feedDialogResources())
{
    setWindowTitle(QString::fromStdString(UnitOpSheet::FormTitle("Feed Point", userID, label)));
}

bool FeedDlg::OnInitDialog()
{
    // The typed edits: a path, two file names of at most 8 characters, a positive integer of at
    // most 5 digits.
    (new NkPathSpecEdit)->SubclassDlgItem(IdWorkFolder, this);
    (new NkFileNameEdit)->SubclassDlgItem(IdJobName, this);
    (new NkFileNameEdit)->SubclassDlgItem(IdCaseName, this);
    // The typed edit and the length limit together bound the entry at 99999, which fits easily in
    // the unsigned number the plug-in parses from this text.
    auto* stream = new NkPosIntEdit;
    stream->SubclassDlgItem(IdStreamID, this);
    if (auto* edit = itemAs<QLineEdit>(IdStreamID))
        edit->setMaxLength(5);
    return BaseDlg::OnInitDialog();
}

// Pairs each control with its member. A new input needs a line here as well as a control in the
// template, or its value will not reach the caller.
void FeedDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    DDX_Check(dx, IdImport, m_members.m_ImportFlag);
    DDX_Check(dx, IdSkipWarnings, m_members.m_SkipWarnings);
    DDX_Text(dx, IdWorkFolder, m_members.m_WorkFolder);
    DDX_Text(dx, IdJobName, m_members.m_JobName);
    DDX_Text(dx, IdCaseName, m_members.m_CaseName);
    DDX_Text(dx, IdStreamID, m_members.m_StreamID);
}

void FeedDlg::OnCommand(int id)
{
    if (id == IdBrowse) {
        OnBrowse();
        return;
    }
    BaseDlg::OnCommand(id);
}

// For "/w/JOB1/CASE2.WFS" the extension goes first, then the cuts yield "CASE2" and "JOB1" and
// leave "/w". The folder therefore has no trailing separator, which suits the way the plug-in
// joins the parts.
void FeedDlg::SplitFlowSheetPath(const std::string& path,
                                 std::string& workFolder,
                                 std::string& jobName,
                                 std::string& caseName)
{
    std::string rest = path;
    const std::size_t dot = rest.rfind('.');
    const std::size_t lastSep = rest.find_last_of("\\/");
    // A dot counts as the start of an extension only after the last separator, so
    // "/a.b/JOB1/CASE2" is not cut at the folder's dot.
    if (dot != std::string::npos && (lastSep == std::string::npos || dot > lastSep))
        rest.erase(dot);
    // Takes the last part off the path and shortens the rest by it and its separator. When no
    // separator is left it takes everything, so a bare "CASE2.WFS" gives the case "CASE2" with an
    // empty job and folder.
    const auto cut = [&rest]() {
        const std::size_t sep = rest.find_last_of("\\/");
        std::string part = sep == std::string::npos ? rest : rest.substr(sep + 1);
        rest = sep == std::string::npos ? std::string() : rest.substr(0, sep);
        return part;
    };
    // The order matters, as each cut works on what the previous one left: case, then job, then
    // folder.
    caseName = cut();
    jobName = cut();
    workFolder = rest;
}

bool FeedDlg::OnBrowse()
{
    for (;;) {
        // Put in place on each round, before the file dialog looks up its title by number.
        const ResourceScope scope(&feedDialogResources());
        NkFileDialog dialog(std::string(), TitleLocate, true, " FlowSheets  *.WFS |*.WFS||",
                            nullptr, 0, this);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        // The path as chosen: the file system here tells capitals from small letters.
        const std::string path = dialog.selectedFiles().front().toStdString();
        // A path that does not exist brings a message and a fresh file dialog; the members and
        // controls are not touched until a path passes.
        if (!tav::fileExists(path)) {
            PrintfMsgBox(MsgFileMissing, path.c_str());
            continue;
        }
        SplitFlowSheetPath(path, m_members.m_WorkFolder, m_members.m_JobName, m_members.m_CaseName);
        // The controls are updated along with the members, since the controls are what the user
        // sees and what is read again on OK.
        setItemText(IdWorkFolder, m_members.m_WorkFolder);
        setItemText(IdJobName, m_members.m_JobName);
        setItemText(IdCaseName, m_members.m_CaseName);
        return true;
    }
}

} // namespace vq4

// Any result other than 1 is reported as 2, and the caller's members then stay as they were. With
// null members the dialog starts from its defaults and the entries are discarded.
extern "C" int
FeedInputDialog(unsigned userID, const std::string& label, vq4::FeedDlgMembers* members)
{
    vq4::FeedDlg dlg(userID, label);
    if (members)
        dlg.m_members = *members;
    const int result = dlg.DoModal() == 1 ? 1 : 2;
    if (result == 1 && members)
        *members = dlg.m_members;
    return result;
}
