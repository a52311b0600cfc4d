// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The workbook unit's input dialog.
#include "previous/sheetunit4/gui/SheetUnitDlg.h"

#include "basekit/MsgBoxes.h"
#include "platform/Files.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "previous/unitdialogs4/gui/UnitDialogs4.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <QLineEdit>

namespace vq4 {

namespace {

using namespace tav::res;

// Builds the input dialog from a template held in code, runs it modally and hands the six entries
// back to the plug-in. SheetUnitInputDialog copies the caller's members in before DoModal, because
// OnInitDialog builds the profile list from the sixth entry. DoDataExchange moves the five texts
// between their controls and m_members, and the caller's members change only after OK. Browse
// writes just the path control, so its choice reaches m_members with the next saving exchange.
constexpr unsigned MsgFileMissing = 43043;
constexpr unsigned TitleSpecify = 32777;
constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;

// Built once, on first use, and kept for the rest of the program, so the constructor and OnBrowse
// can pass its address on without owning it.
const ResourceModule& sheetDialogResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("sheetunit4_gui");
        m.addString(TitleSpecify, "Specify Excel WorkBook");
        DialogTemplate d;
        d.id = SheetUnitDlg::TemplateId;
        d.caption = "Use Excel WorkBook to Model UnitOp";
        d.cx = 283;
        d.cy = 173;
        // The plain labels share id 65535, as no code here addresses them. The names in the
        // Defaults box repeat the ones sheetCalculate falls back on for empty entries, so both
        // places must change together.
        d.controls = {
            {65535, Ctl::Static, 8, 8, 100, 8, CsNone, "Excel workBook path"},
            {SheetUnitDlg::IdWorkBook, Ctl::Edit, 8, 18, 210, 12, kEdit, ""},
            {SheetUnitDlg::IdBrowse, Ctl::Button, 224, 17, 50, 14, CsTabStop, "&Browse"},
            {65535, Ctl::Static, 8, 40, 100, 8, CsNone, "Inlet streams workSheet"},
            {SheetUnitDlg::IdInletSheet, Ctl::Edit, 110, 38, 70, 12, kEdit, ""},
            {65535, Ctl::Static, 8, 56, 100, 8, CsNone, "Outlet streams workSheet"},
            {SheetUnitDlg::IdOutletSheet, Ctl::Edit, 110, 54, 70, 12, kEdit, ""},
            {65535, Ctl::Static, 8, 72, 100, 8, CsNone, "Simulation data workSheet"},
            {SheetUnitDlg::IdSimDataSheet, Ctl::Edit, 110, 70, 70, 12, kEdit, ""},
            {65535, Ctl::Static, 8, 88, 100, 8, CsNone, "Calculations workSheet"},
            {SheetUnitDlg::IdCalcSheet, Ctl::Edit, 110, 86, 70, 12, kEdit, ""},
            {65535, Ctl::Static, 8, 106, 100, 8, CsNone, "Engineering Units Profile"},
            {SheetUnitDlg::IdProfile, Ctl::ComboBox, 110, 104, 100, 60, CsTabStop, ""},
            {65535, Ctl::GroupBox, 190, 36, 84, 64, CsNone, " Defaults "},
            {65535, Ctl::Static, 196, 48, 74, 8, CsNone, "INSTREAMS"},
            {65535, Ctl::Static, 196, 60, 74, 8, CsNone, "OUTSTREAMS"},
            {65535, Ctl::Static, 196, 72, 74, 8, CsNone, "SIMDATA"},
            {65535, Ctl::Static, 196, 84, 74, 8, CsNone, "CALCULATIONS"},
            {998, Ctl::DefButton, 70, 150, 50, 14, CsTabStop, "&OK"},
            {999, Ctl::Button, 160, 150, 50, 14, CsTabStop, "&Cancel"},
        };
        m.addDialog(d);
        return m;
    }();
    return module;
}

} // namespace

SheetUnitDlg::SheetUnitDlg(unsigned userID, const std::string& label)
    : BaseDlg(TemplateId, 2, FocusWindow(), &sheetDialogResources())
{
    setWindowTitle(QString::fromStdString(
        UnitOpSheet::FormTitle("Use Excel WorkBook to Model UnitOp", userID, label)));
}

bool SheetUnitDlg::OnInitDialog()
{
    (new NkPathSpecEdit)->SubclassDlgItem(IdWorkBook, this);
    // Sheet names are limited to 12 characters, which the longest default, CALCULATIONS, fills
    // exactly.
    for (int id : {IdInletSheet, IdOutletSheet, IdSimDataSheet, IdCalcSheet})
        if (auto* edit = itemAs<QLineEdit>(id))
            edit->setMaxLength(12);
    auto* profiles = new EUProfileComboBox(m_members.m_Entries[5]);
    profiles->SubclassDlgItem(IdProfile, this);
    profiles->InitContents();
    const bool done = BaseDlg::OnInitDialog();
    profiles->SetCurSel(0);
    return done;
}

void SheetUnitDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    const int ids[] = {IdWorkBook, IdInletSheet, IdOutletSheet, IdSimDataSheet, IdCalcSheet};
    // Control ids[k] belongs to entry k, so the ids must stay in the order of m_Entries. The loop
    // stops at five because the sixth entry, the profile, is a combo box and not a text field.
    for (std::size_t k = 0; k < 5; ++k)
        DDX_Text(dx, ids[k], m_members.m_Entries[k]);
    if (auto* profiles = itemAs<EUProfileComboBox>(IdProfile); profiles && dx.saving())
        profiles->GetCurSel();
}

void SheetUnitDlg::OnCommand(int id)
{
    if (id == IdBrowse) {
        OnBrowse();
        return;
    }
    BaseDlg::OnCommand(id);
}

bool SheetUnitDlg::OnBrowse()
{
    for (;;) {
        // The scope puts this module's strings in reach while the file dialog looks up its title
        // by id.
        const ResourceScope scope(&sheetDialogResources());
        NkFileDialog dialog(std::string(), TitleSpecify, true,
                            " Excel Files  *.XLS |*.XLS| All Files  *.* |*.*||", nullptr, 0, this);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        const std::string path = dialog.selectedFiles().front().toStdString();
        if (!tav::fileExists(path)) {
            PrintfMsgBox(MsgFileMissing, path.c_str());
            continue;
        }
        setItemText(IdWorkBook, path);
        return true;
    }
}

} // namespace vq4

extern "C" int
SheetUnitInputDialog(unsigned userID, const std::string& label, vq4::SheetUnitDlgMembers* members)
{
    vq4::SheetUnitDlg dlg(userID, label);
    // Null members are accepted: the dialog then starts with empty entries, and what the user
    // enters is dropped while the result still comes back.
    if (members)
        dlg.m_members = *members;
    // Any result other than 1 counts as Cancel, so the caller has two values to tell apart.
    const int result = dlg.DoModal() == 1 ? 1 : 2;
    if (result == 1 && members)
        *members = dlg.m_members;
    return result;
}
