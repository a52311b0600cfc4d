// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The materials dialog of the exchanger module and its template.
#include "previous/VQTHERM/gui/MaterialsDlg.h"

#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/ExchangerTemplates.h"
#include "previous/VQTHERM/gui/MaterialLists.h"
#include "resources/sharedres/ResourceChain.h"

#include <utility>

namespace vq4::hx {

namespace {

using namespace tav::res;

DialogTemplate materialsTemplate()
{
    DialogTemplate d;
    d.id = MaterialsDlg::IDD;
    d.caption = " Materials";
    d.cx = 260;
    auto& c = d.controls;
    const std::pair<int, const char*> rows[] = {{MaterialsDlg::IdTube, "     Tube material:"},
                                                {MaterialsDlg::IdTubesheet, "Tubesheet material:"},
                                                {MaterialsDlg::IdShell, "    Shell material:"},
                                                {MaterialsDlg::IdChannel, "  Channel material:"},
                                                {MaterialsDlg::IdBaffle, "   Baffle material:"}};
    int y = 8;
    for (const auto& [id, label] : rows) {
        c.push_back({65535, Ctl::Static, 6, y + 2, 80, 8, CsRight, label});
        c.push_back({id, Ctl::ComboBox, 90, y, 160, 120, CsTabStop, ""});
        y += 18;
    }
    c.push_back({998, Ctl::DefButton, d.cx / 2 - 70, y + 6, 50, 14, CsTabStop, "&OK"});
    c.push_back({999, Ctl::Button, d.cx / 2 + 20, y + 6, 50, 14, CsTabStop, "&Cancel"});
    d.cy = y + 28;
    return d;
}

ResourceModule& materialsDialogModule()
{
    static ResourceModule module = [] {
        ResourceModule m("VQTHERM_materials_dialog");
        m.addDialog(materialsTemplate());
        return m;
    }();
    return module;
}

} // namespace

void JoinMaterialsTemplates()
{
    joinResourceChain(&materialsDialogModule());
}

namespace {

std::vector<BlockField> materialFields()
{
    using namespace material;
    using K = BlockField;
    return {{MaterialsDlg::IdTube, K::List, MAT_TUB_IDX, 0},
            {MaterialsDlg::IdTubesheet, K::List, MAT_TSHEET_IDX, 0},
            {MaterialsDlg::IdShell, K::List, MAT_SHL_IDX, 0},
            {MaterialsDlg::IdChannel, K::List, MAT_CHANNEL_IDX, 0},
            {MaterialsDlg::IdBaffle, K::List, MAT_BAF_IDX, 0}};
}

} // namespace

MaterialsDlg::MaterialsDlg(unsigned unitId, unsigned accessMode)
    : ExchangerBlockDlg(IDD, accessMode, unitId, materialFields())
{}

bool MaterialsDlg::OnInitDialog()
{
    // The lists are the template's initial contents, filled before the selections are shown.
    const std::pair<int, MaterialList> lists[] = {{IdTube, TubeMaterials()},
                                                  {IdTubesheet, TubesheetMaterials()},
                                                  {IdShell, ShellMaterials()},
                                                  {IdChannel, ShellMaterials()},
                                                  {IdBaffle, BaffleMaterials()}};
    for (const auto& [id, list] : lists)
        fillList(id, list.texts, list.count);
    return ExchangerBlockDlg::OnInitDialog();
}

int EditMaterials(void* materials, unsigned unitId, unsigned accessMode)
{
    return RunBlockDialog<MaterialsDlg>(static_cast<unsigned char*>(materials), unitId, accessMode);
}

} // namespace vq4::hx
