// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pair interaction parameter dialog.
#include "previous/compdbeditor4/gui/BIPDlg4.h"

#include "basekit/gui/CWindowPlacement.h"
#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/compdbeditor4/PairParameters4.h"
#include "previous/compdbeditor4/gui/EditorLayouts4.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

namespace vq4 {

namespace {

using namespace tav::res;

constexpr int kPairNameLength = 16;
const char* const kPairPlacement = "BIPDlg";

/// The models' rows: a title and the controls of its values in value order.
struct PairModelRow
{
    const char* model;
    std::vector<unsigned> controls;
};

const std::vector<PairModelRow>& pairModelRows()
{
    static const std::vector<PairModelRow> rows = {
        {"NRTL", {1392, 1393, 1394, 1959, 1961}},
        {"Peng-Robinson", {1395}},
        {"SRK", {1396}},
        {"UNIQUAC", {1397, 1398, 1967, 1968}},
        {"Wilson", {1399, 1400}},
        {"BWRS", {1401}},
        {"ESD", {1827, 1828, 1829, 1830, 1831, 1832}},
        {"SAFT", {1833, 1834, 1835, 1836, 1837, 1838}},
    };
    return rows;
}

const ResourceModule& pairResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("compdbeditor4_gui_pairs");
        DialogTemplate d;
        d.id = 250;
        d.caption = "Component BIPs";
        constexpr unsigned kEdit = CsBorder | CsTabStop | CsAutoHScroll;
        appendControl(d, 65535, Ctl::Static, 6, 8, 40, 8, CsNone, "Owner");
        appendControl(d, int(PairOwnerIdControl), Ctl::Edit, 50, 6, 40, 12, kEdit, "");
        appendControl(d, int(PairOwnerNameControl), Ctl::Edit, 94, 6, 90, 12, kEdit, "");
        appendControl(d, 65535, Ctl::Static, 6, 22, 40, 8, CsNone, "Other");
        appendControl(d, int(PairOtherIdControl), Ctl::Edit, 50, 20, 40, 12, kEdit, "");
        appendControl(d, int(PairOtherNameControl), Ctl::Edit, 94, 20, 90, 12, kEdit, "");
        int y = 40;
        for (const PairModelRow& row : pairModelRows()) {
            appendControl(d, 65535, Ctl::Static, 6, y + 2, 60, 8, CsNone, row.model);
            int x = 70;
            for (unsigned control : row.controls) {
                appendControl(d, int(control), Ctl::Edit, x, y, 44, 12, kEdit, "");
                x += 46;
            }
            y += 14;
        }
        d.cx = 70 + 6 * 46 + 4;
        d.cy = y + 26;
        appendControl(d, IdOK4, Ctl::DefButton, d.cx - 110, d.cy - 20, 50, 14, CsTabStop, "OK");
        appendControl(d, IdCancel4, Ctl::Button, d.cx - 56, d.cy - 20, 50, 14, CsTabStop, "Cancel");
        m.addDialog(d);
        return m;
    }();
    return module;
}

} // namespace

BIPDlg::BIPDlg(unsigned ownerID, const std::string& ownerName, unsigned accessMode)
    : PPDataDlg(ownerID, ownerName, 250, accessMode, &pairResources())
{}

BIPDlg::~BIPDlg() = default;

const std::array<unsigned, 30>& BIPDlg::controls()
{
    static const std::array<unsigned, 30> ids = [] {
        std::array<unsigned, 30> v {PairOwnerIdControl, PairOwnerNameControl, PairOtherIdControl,
                                    PairOtherNameControl};
        for (std::size_t i = 0; i < 26; ++i)
            v[i + 4] = PairValueControls[i];
        return v;
    }();
    return ids;
}

bool BIPDlg::OnInitDialog()
{
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        m_edits[i] = std::make_unique<NkFloatEdit>(EUI_NO_UNITS);
        m_edits[i]->SubclassDlgItem(controls()[i + 4], this);
    }
    PPDataDlg::OnInitDialog();
    CWindowPlacement().Restore(kPairPlacement, this);
    return true;
}

void BIPDlg::DoDataExchange(DataExchange& dx)
{
    PPDataDlg::DoDataExchange(dx);
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        const int id = int(controls()[i]);
        DDX_Text(dx, id, m_texts[i]);
        if (id == int(PairOwnerNameControl) || id == int(PairOtherNameControl))
            DDV_MaxChars(dx, id, m_texts[i], kPairNameLength);
    }
}

int RunBIPDlg(EditorForm& form)
{
    BIPDlg dialog(form.subjectId(), form.subjectName(), form.accessMode());
    for (std::size_t i = 0; i < dialog.m_texts.size(); ++i)
        if (const FormField* f = form.field(BIPDlg::controls()[i]))
            dialog.m_texts[i] = f->text;
    const int result = dialog.DoModal();
    CWindowPlacement().Save(kPairPlacement, &dialog);
    if (result != 1)
        return 2;
    for (std::size_t i = 0; i < dialog.m_texts.size(); ++i)
        if (FormField* f = form.field(BIPDlg::controls()[i]))
            f->text = dialog.m_texts[i];
    return 1;
}

} // namespace vq4
