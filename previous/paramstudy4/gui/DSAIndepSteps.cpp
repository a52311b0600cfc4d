// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The steps page of the study sheet, and the transfer of a study into the sheet's pages and
/// back.
#include "previous/paramstudy4/StudyTexts.h"
#include "previous/paramstudy4/gui/DSASheet.h"
#include "previous/unitkit4/EUConvert4.h"

namespace vq4 {

// Holds the five rows of step edits and moves a whole study between SAObject and the fields of the
// sheet's pages. Load fills the page fields first and then has the pages show them. Unload reads
// fields and not controls, so the controls must have been transferred with UpdateData(true) before
// it runs. The steps page gets its units and its editable columns from the sheet when it is
// activated.
DSAIndepSteps::DSAIndepSteps()
    : BasePage(IDD, 2)
{}

int DSAIndepSteps::EditID(int row, int column)
{
    // Row 1 has four edits (no increment), the others five.
    if (row == 0)
        return column == 4 ? 0 : FirstEdit + column;
    // The 4 skips the edits of row index 0, so row index 1 starts at 1683 and row index 4 ends
    // with its increment at 1702.
    return FirstEdit + 4 + 5 * (row - 1) + column;
}

SASeqControls DSAIndepSteps::Row(int row)
{
    std::string* t = m_texts[row];
    return {t[0], t[1], t[2], t[3], row == 0 ? nullptr : &t[4]};
}

bool DSAIndepSteps::OnInitDialog()
{
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col) {
            const int id = EditID(row, col);
            if (id == 0)
                continue;
            if (col == 2)
                m_edits[row][col] = std::make_unique<NkIRangeEdit>(0, 100);
            else
                m_edits[row][col] = std::make_unique<NkFloatEdit>();
            m_edits[row][col]->SubclassDlgItem(unsigned(id), this);
        }
    return BasePage::OnInitDialog();
}

void DSAIndepSteps::DoDataExchange(tav::res::DataExchange& dx)
{
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 5; ++col) {
            const int id = EditID(row, col);
            if (id == 0)
                continue;
            if (col == 2 && dx.saving()) {
                // The range edit refuses a steps number above 100.
                std::string text = itemText(id);
                if (!m_edits[row][col]->Validate(text)) {
                    dx.fail(id);
                    // The texts before this edit are already transferred; this one and those after
                    // it keep their old values.
                    return;
                }
            }
            tav::res::DDX_Text(dx, id, m_texts[row][col]);
        }
}

bool DSAIndepSteps::OnSetActive()
{
    // This sets m_indepType and m_paramType, which the two group titles below turn into unit
    // names, so it has to run first.
    if (m_sheet)
        m_sheet->UpdateStepControls(this);
    setItemText(IdIndepGroup, saFormat(SaIndepGroup, GetEUString(m_indepType, -1)));
    setItemText(IdParamGroup, saFormat(SaParamGroup, GetEUString(m_paramType, -1)));
    return true;
}

// ---- A study in the sheet ----

void SAObject::Load(DSASheet& sheet) const
{
    indepVar.Load(sheet.m_indepVars.m_indep.Controls());
    paramVar.Load(sheet.m_indepVars.m_param.Controls());
    for (int row = 0; row < StepRows; ++row)
        steps[row].Load(sheet.m_indepSteps.Row(row));
    // Page k holds the pair 2k and 2k + 1: for k = 2 that is depVar[4] and depVar[5], titled as
    // variables 5 and 6.
    for (int k = 0; k < 5; ++k) {
        depVar[2 * k].Load(sheet.m_depPages[k].m_dep1.Controls());
        depVar[2 * k + 1].Load(sheet.m_depPages[k].m_dep2.Controls());
    }
    // The sheet builds its pages when it is made: they show the study now.
    sheet.m_indepVars.ReloadControls();
    sheet.m_indepSteps.UpdateData(false);
    for (DSADepPage& page : sheet.m_depPages)
        page.ReloadControls();
}

void SAObject::Unload(DSASheet& sheet)
{
    indepVar.Unload(sheet.m_indepVars.m_indep.Controls(), SAVarInfo::IndepRole);
    paramVar.Unload(sheet.m_indepVars.m_param.Controls(), SAVarInfo::ParamRole);
    for (int row = 0; row < StepRows; ++row)
        steps[row].Unload(sheet.m_indepSteps.Row(row));
    for (int k = 0; k < 5; ++k) {
        depVar[2 * k].Unload(sheet.m_depPages[k].m_dep1.Controls(), SAVarInfo::DepRole);
        depVar[2 * k + 1].Unload(sheet.m_depPages[k].m_dep2.Controls(), SAVarInfo::DepRole);
    }
}

} // namespace vq4
