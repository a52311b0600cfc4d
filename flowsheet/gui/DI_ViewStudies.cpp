// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet view's sensitivity-study commands: the study-loaded flag, the enabling of the
/// commands, the popup's label and dropping the popup open again after a command.
#include "engine/jobpaths.h"
#include "flowsheet/FlowsheetCommands.h"
#include "flowsheet/LoggerDoc.h"
#include "flowsheet/gui/DI_View.h"
#include "resources/sharedres/ResourceChain.h"
#include "simulation/studies/SensitivityAnalysis.h"
#include "simulation/studies/SensitivityRecord.h"
#include "spreadsheet/ExcelClient.h"

#include <cstdio>
#include <string>

namespace {

constexpr unsigned NewAnalysisCommand = 35027;
constexpr unsigned LoadAnalysisCommand = 35028;
constexpr unsigned CopyAnalysisCommand = 35029;
constexpr unsigned DeleteAnalysisCommand = 35030;
constexpr unsigned RenameAnalysisCommand = 35031;
constexpr unsigned StudyLabelItem = 35032;
constexpr unsigned EditStudyCommand = 35033;
constexpr unsigned RunAllStudyCommand = 35036;
constexpr unsigned RunSelectedStudyCommand = 35037;
constexpr unsigned PlotStudyCommand = 35038;
constexpr unsigned ReportStudyCommand = 35039;
constexpr unsigned CloseAnalysisCommand = 35040;

/// Whether the loaded study has produced its result file in the job folder.
bool resultsExist()
{
    const std::string path = Get_Job_File((SA_GetName() + ".SA").c_str());
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

} // namespace

bool DI_View::IsStudyCommand(unsigned id, bool& enabled) const
{
    const auto* doc = dynamic_cast<const CLoggerDoc*>(m_document);
    switch (id) {
    case NewAnalysisCommand:
    case LoadAnalysisCommand:
        enabled = tav::UpdateFrame(doc, IsModalessDialogActivated());
        return true;
    case CopyAnalysisCommand:
    case DeleteAnalysisCommand:
    case RenameAnalysisCommand:
        enabled = doc && !m_studyLoaded;
        return true;
    case StudyLabelItem:
        enabled = false;
        return true;
    case CloseAnalysisCommand:
    case EditStudyCommand:
    case RunAllStudyCommand:
    case RunSelectedStudyCommand:
        enabled = doc && m_studyLoaded;
        return true;
    case PlotStudyCommand:
    case ReportStudyCommand:
        enabled = doc && m_studyLoaded && resultsExist();
        return true;
    default:
        return false;
    }
}

bool DI_View::OnStudyCommand(unsigned id)
{
    bool enabled = false;
    if (!IsStudyCommand(id, enabled))
        return false;
    if (!enabled)
        return true;
    switch (id) {
    case NewAnalysisCommand:
        OnRunSANew();
        break;
    case LoadAnalysisCommand:
        OnRunSALoad();
        break;
    case CopyAnalysisCommand:
        OnRunSACopy();
        break;
    case DeleteAnalysisCommand:
        OnRunSADelete();
        break;
    case RenameAnalysisCommand:
        OnRunSARename();
        break;
    case CloseAnalysisCommand:
        OnRunSAClose();
        break;
    case EditStudyCommand:
        OnRunSAEdit();
        break;
    case RunAllStudyCommand:
        OnRunSARunall();
        break;
    case RunSelectedStudyCommand:
        OnRunSARunsel();
        break;
    case PlotStudyCommand:
        OnRunSAPlot();
        break;
    case ReportStudyCommand:
        OnRunSAReport();
        break;
    default:
        break;
    }
    return true;
}

void DI_View::OpenStudy(bool (*open)())
{
    if (m_studyLoaded)
        OnRunSAClose();
    if (open()) {
        m_studyLoaded = 1;
        OpenSAMenu();
        UpdateSAMenuTitle(SA_GetName());
    }
}

void DI_View::OnRunSANew()
{
    OpenStudy(SA_New_Analysis);
}

void DI_View::OnRunSALoad()
{
    OpenStudy(SA_Load_Analysis);
}

void DI_View::OnRunSACopy()
{
    if (m_studyLoaded)
        OnRunSAClose();
    SA_Copy_Analysis();
}

void DI_View::OnRunSADelete()
{
    if (m_studyLoaded)
        OnRunSAClose();
    SA_Delete_Analysis();
}

void DI_View::OnRunSARename()
{
    if (m_studyLoaded)
        OnRunSAClose();
    SA_Rename_Analysis();
}

void DI_View::OnRunSAEdit()
{
    SA_Edit();
    OpenSAMenu();
}

void DI_View::OnRunSARunall()
{
    SA_Runall();
    DetachExcel();
    OpenSAMenu();
}

void DI_View::OnRunSARunsel()
{
    SA_Runsel(nullptr, 0);
    DetachExcel();
    OpenSAMenu();
}

void DI_View::OnRunSAPlot()
{
    SA_Plot();
    DetachExcel();
}

void DI_View::OnRunSAReport()
{
    SA_Report();
    DetachExcel();
}

void DI_View::OnUnitopRunparamstudy4Group(std::vector<short>& ids)
{
    if (ids.empty() || !m_studyLoaded)
        return;
    SA_Runsel(ids.data(), short(ids.size()));
    DetachExcel();
    OpenSAMenu();
}

void DI_View::OnRunSAClose()
{
    m_studyLoaded = 0;
    UpdateSAMenuTitle("");
    SA_Close();
    DetachExcel();
}

namespace {

std::string studyLabel(const std::string& name)
{
    if (name.empty())
        return tav::res::loadString(StudyLabelItem);
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "Study loaded: %s", name.c_str());
    return buffer;
}

} // namespace

void DI_View::UpdateSAMenuTitle(const std::string& name)
{
    const auto& link = tav::flowsheetFrameLink();
    if (link.setMenuItemText)
        (void)link.setMenuItemText(StudyLabelItem, studyLabel(name));
}

std::string DI_View::StudyMenuLabel() const
{
    return studyLabel(m_studyLoaded ? SA_GetName() : std::string());
}

void DI_View::OpenSAMenu()
{
    const auto& link = tav::flowsheetFrameLink();
    if (link.openMenuOf)
        link.openMenuOf(StudyLabelItem);
}
