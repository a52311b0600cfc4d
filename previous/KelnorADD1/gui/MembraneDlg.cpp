// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The membrane module's input dialog.
#include "previous/KelnorADD1/gui/MembraneDlg.h"

#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include <QComboBox>

#include <cstdio>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;

// Builds the template once, on first use. The static object outlives the dialogs, which are handed
// its address.
const ResourceModule& membraneDialogResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("KelnorADD1_gui");
        DialogTemplate d;
        d.id = MembraneDlg::TemplateId;
        d.caption = " Membrane Module Add1 ";
        d.cx = 330;
        d.cy = 250;
        d.controls = {
            {65535, Ctl::Static, 8, 8, 90, 8, CsNone, "Select Calculation"},
            {MembraneDlg::IdCalcType, Ctl::ComboBox, 100, 6, 140, 60, CsTabStop, ""},
            {65535, Ctl::Static, 8, 26, 90, 8, CsNone, "Surface Area"},
            {MembraneDlg::IdArea, Ctl::Edit, 100, 24, 60, 12, kEdit, ""},
            {42012, Ctl::Static, 164, 26, 40, 8, CsNone, "Area"},
            {65535, Ctl::Static, 8, 42, 90, 8, CsNone, "Key Component Number"},
            {MembraneDlg::IdKeyComponent, Ctl::Edit, 100, 40, 30, 12, kEdit, ""},
            {65535, Ctl::Static, 8, 58, 90, 16, CsNone,
             "Key Component Concentration in Residue or Permeate (vol%)"},
            {MembraneDlg::IdConcentration, Ctl::Edit, 100, 58, 60, 12, kEdit, ""},
            {65535, Ctl::Static, 8, 78, 90, 8, CsNone, "Pressure Drop"},
            {MembraneDlg::IdPressureDrop, Ctl::Edit, 100, 76, 60, 12, kEdit, ""},
            {42022, Ctl::Static, 164, 78, 60, 8, CsNone, "Pressure Difference"},
            {65535, Ctl::Static, 8, 94, 90, 8, CsNone, "Permeate Pressure"},
            {MembraneDlg::IdPermeatePressure, Ctl::Edit, 100, 92, 60, 12, kEdit, ""},
            {42021, Ctl::Static, 164, 94, 40, 8, CsNone, "Pressure"},
            {65535, Ctl::GroupBox, 4, 110, 322, 114, CsNone,
             "Input p/l Values in gpu [= 10^6cm^3(STP)/cm^2*s*cmHg]"},
            {998, Ctl::DefButton, 90, 230, 50, 14, CsTabStop, "&OK"},
            {999, Ctl::Button, 190, 230, 50, 14, CsTabStop, "&Cancel"},
        };
        // Lays out 25 numbered fields in columns of nine, the last holding seven. For c = 10,
        // column and row are both 1: the label "11" stands at 116, 133 and its edit, number 1016,
        // at 132, 132. More rows would run past the group box's lower edge at 224.
        for (int c = 0; c < 25; ++c) {
            const int column = c / 9, row = c % 9;
            char text[8];
            std::snprintf(text, sizeof text, "%d", c + 1);
            d.controls.push_back(
                {65535, Ctl::Static, 10 + 106 * column, 122 + 11 * row, 14, 8, CsNone, text});
            d.controls.push_back({MembraneDlg::IdFirstPermeance + c, Ctl::Edit, 26 + 106 * column,
                                  121 + 11 * row, 60, 10, kEdit, ""});
        }
        m.addDialog(d);
        return m;
    }();
    return module;
}

} // namespace

MembraneDlg::MembraneDlg(unsigned userID, const std::string& label)
    : BaseDlg(TemplateId, 2, FocusWindow(), &membraneDialogResources())
{
    setWindowTitle(
        QString::fromStdString(UnitOpSheet::FormTitle(" Membrane Module Add1 ", userID, label)));
}

bool MembraneDlg::OnInitDialog()
{
    (new NkPosIntEdit)->SubclassDlgItem(IdKeyComponent, this);
    // The position in this list is the stored calculation type and matches the type numbers the
    // model tests (0 residue, 1 area, 3 permeate), so the order of the names must not change.
    if (auto* list = itemAs<QComboBox>(IdCalcType)) {
        list->clear();
        for (const char* name : {"Specify residue concentration", "Fixed membrance surface area",
                                 "Ignore membrane", "Specify permeate concentration"})
            list->addItem(QString::fromLatin1(name));
    }
    const bool done = BaseDlg::OnInitDialog();
    // Selected here because DoDataExchange handles the list only when saving. A stored type
    // outside 0 to 3 leaves nothing selected.
    if (auto* list = itemAs<QComboBox>(IdCalcType))
        list->setCurrentIndex(
            m_members.m_CalcType >= 0 && m_members.m_CalcType <= 3 ? m_members.m_CalcType : -1);
    return done;
}

void MembraneDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    // Keys 2 to 31 map onto the consecutive controls 1001 to 1030 and onto m_Texts from 0: key 2
    // is the area, key 7 the first permeance (control 1006, text 5). The control numbers must stay
    // without gaps, and m_Texts needs at least 30 entries.
    for (int key = 2; key <= 31; ++key)
        DDX_Text(dx, IdArea + (key - 2), m_members.m_Texts[std::size_t(key - 2)]);
    // With nothing selected, currentIndex() is -1 and that is what gets stored; a caller has to
    // expect it.
    if (const auto* list = itemAs<QComboBox>(IdCalcType); list && dx.saving())
        m_members.m_CalcType = list->currentIndex();
}

} // namespace vq4

// Runs the dialog on a copy of the members and returns 1 when it is accepted, 2 for any other
// ending. The caller's members are written only on 1, so cancelling leaves them as they were. A
// null pointer is accepted: the dialog then opens with default members and its entries are
// dropped.
extern "C" int
MembraneInputDialog(unsigned userID, const std::string& label, vq4::MembraneDlgMembers* members)
{
    vq4::MembraneDlg dlg(userID, label);
    if (members)
        dlg.m_members = *members;
    const int result = dlg.DoModal() == 1 ? 1 : 2;
    if (result == 1 && members)
        *members = dlg.m_members;
    return result;
}
