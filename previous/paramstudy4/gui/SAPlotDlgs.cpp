// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The XY plot and parameter plot dialogs of a study.
#include "previous/paramstudy4/gui/SAPlotDlgs.h"

#include "basekit/gui/CWindowPlacement.h"
#include "previous/paramstudy4/SAObject.h"
#include "previous/paramstudy4/StudyTexts.h"
#include "previous/unitkit4/EUConvert4.h"

#include <QLineEdit>

#include <cstdlib>

namespace vq4 {

namespace {

/// The label and scale-factor controls of row r (0 run number, 1 independent, 2 to 11
/// dependent 1 to 10).
int saLabelID(int r)
{
    // Dependent n sits in row n + 1: row 2 gives 1713 for dependent 1, and row 11 gives 1722 for
    // dependent 10.
    return r == 0 ? 1751 : r == 1 ? 1663 : 1713 + (r - 2);
}

int saScaleID(int r)
{
    return r == 0 ? 1750 : r == 1 ? 1749 : 1703 + (r - 2);
}

SAVarInfo& saRowVar(SAObject& head, int r)
{
    // Returns a reference into the study, which lets WriteBack change the study through it. Row 11
    // is depVar[9], the last one the dialogs use.
    return r == 0 ? head.seqNoVar : r == 1 ? head.indepVar : head.depVar[r - 2];
}

void saEnable(BaseDlg* dlg, int id, bool on)
{
    if (QWidget* w = dlg->item(id))
        w->setEnabled(on);
}

} // namespace

SAPlotDlgBase::SAPlotDlgBase(unsigned templateId,
                             const char* placementName,
                             SAObject& head,
                             std::string& title,
                             std::string& subtitle,
                             std::string& xLabel,
                             std::string& yLabel,
                             bool runNumberRow)
    : BaseDlg(templateId, 2)
    , m_head(head)
    , m_title(title)
    , m_subtitle(subtitle)
    , m_xLabel(xLabel)
    , m_yLabel(yLabel)
    , m_runNumberRow(runNumberRow)
    , m_placementName(placementName)
{
    // Without a run-number row the loops start at row 1, so the run number's label and scale are
    // neither shown nor written back.
    for (int r = runNumberRow ? 0 : 1; r < 12; ++r) {
        const SAVarInfo& v = saRowVar(head, r);
        // An unused dependent variable keeps empty texts. Rows 0 and 1 have no such test and are
        // filled in any case.
        const bool unusedDep = r >= 2 && v.objType == 0;
        if (unusedDep)
            continue;
        m_labels[r] = v.label;
        if (r == 0 && m_labels[r].empty())
            m_labels[r] = saString(SaRunNumber);
        // Row 2 is dependent 1, hence r - 1. The independent variable in row 1 gets no default and
        // may show an empty label.
        if (r >= 2 && m_labels[r].empty())
            m_labels[r] = saFormat(SaDepVarNumber, unsigned(r - 1));
        // A scale of 0 stands for none given and shows as an empty text, which WriteBack turns
        // into 0 again.
        if (v.scale != 0.0)
            BuildUserString(m_scales[r], v.scale, 0, "%g");
    }
}

bool SAPlotDlgBase::OnInitDialog()
{
    for (int r = m_runNumberRow ? 0 : 1; r < 12; ++r) {
        // The edits are members because they must live as long as the controls they are attached
        // to; they are made for unused rows too.
        m_scaleEdits[r] = std::make_unique<NkPosFloatEdit>(0);
        m_scaleEdits[r]->SubclassDlgItem(unsigned(saScaleID(r)), this);
    }
    const bool result = BaseDlg::OnInitDialog();
    const int limits[][2] = {{1172, 30}, {1173, 30}, {1174, 12}, {1175, 12}};
    for (const auto& l : limits)
        if (auto* e = itemAs<QLineEdit>(l[0]))
            e->setMaxLength(l[1]);
    for (int r = m_runNumberRow ? 0 : 1; r < 12; ++r)
        if (auto* e = itemAs<QLineEdit>(saLabelID(r)))
            e->setMaxLength(12);
    AllowOnUpdateCommands(true);
    // Uses the same name as OnDestroy, so a dialog comes back where it was closed, and the two
    // plot dialogs keep separate placements.
    CWindowPlacement().Restore(m_placementName, this);
    return result;
}

void SAPlotDlgBase::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Text(dx, 1172, m_title);
    tav::res::DDX_Text(dx, 1173, m_subtitle);
    tav::res::DDX_Text(dx, 1174, m_xLabel);
    tav::res::DDX_Text(dx, 1175, m_yLabel);
    for (int r = m_runNumberRow ? 0 : 1; r < 12; ++r) {
        tav::res::DDX_Text(dx, saLabelID(r), m_labels[r]);
        tav::res::DDX_Text(dx, saScaleID(r), m_scales[r]);
    }
    // The group starts at a different button in each dialog, so a choice of 0 means button 1752
    // with the run-number row and button 2031 without it.
    tav::res::DDX_Radio(dx, m_runNumberRow ? 1752 : 2031, m_xChoice);
}

void SAPlotDlgBase::OnDestroy()
{
    CWindowPlacement().Save(m_placementName, this);
}

void SAPlotDlgBase::WriteBack()
{
    for (int r = m_runNumberRow ? 0 : 1; r < 12; ++r) {
        SAVarInfo& v = saRowVar(m_head, r);
        // The same test as in the constructor: the texts of an unused variable were never filled
        // from the study, and storing them would wipe its label and scale.
        if (r >= 2 && v.objType == 0)
            continue;
        // A default label that was left standing is stored as well, so a variable without a label
        // has one after the dialog is accepted.
        v.label = m_labels[r];
        // An empty scale text stores 0, which plots as 1.
        v.scale = std::atof(m_scales[r].c_str());
    }
}

// ---- XY plot ----

XYPlotDlg::XYPlotDlg(SAObject& head,
                     std::string& title,
                     std::string& subtitle,
                     std::string& xLabel,
                     std::string& yLabel)
    : SAPlotDlgBase(IDD, "XYPlotDlg", head, title, subtitle, xLabel, yLabel, true)
{}

bool XYPlotDlg::OnInitDialog()
{
    const bool result = SAPlotDlgBase::OnInitDialog();
    // The object types do not change while the dialog is open, so enabling the controls once is
    // enough.
    for (unsigned n = 1; n <= 10; ++n) {
        OnUpdateDepVarPlotLabel(n);
        OnUpdateDepVarRadioButton(n);
        OnUpdateDepVarCheckBox(n);
        OnUpdateDepVarScaleFactor(n);
    }
    return result;
}

void XYPlotDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    SAPlotDlgBase::DoDataExchange(dx);
    // The eleven boxes run from 2042 to 2052. Dependent n has box 2042 + n, so m_yChecks[n]
    // belongs to it and m_yChecks[0] to the box before them.
    for (int k = 0; k < 11; ++k)
        tav::res::DDX_Check(dx, 2042 + k, m_yChecks[k]);
}

void XYPlotDlg::OnUpdateDepVarPlotLabel(unsigned n)
{
    // n counts from 1 here and depVar from 0: n = 1 gives control 1713 and depVar[0].
    saEnable(this, 1713 + int(n) - 1, m_head.depVar[n - 1].objType != 0);
}

void XYPlotDlg::OnUpdateDepVarRadioButton(unsigned n)
{
    saEnable(this, 2031 + int(n), m_head.depVar[n - 1].objType != 0);
}

void XYPlotDlg::OnUpdateDepVarCheckBox(unsigned n)
{
    saEnable(this, 2042 + int(n), m_head.depVar[n - 1].objType != 0);
}

void XYPlotDlg::OnUpdateDepVarScaleFactor(unsigned n)
{
    saEnable(this, 1703 + int(n) - 1, m_head.depVar[n - 1].objType != 0);
}

int XYPlotDlg::DoModal()
{
    const int result = BaseDlg::DoModal();
    // A result of 1 means that the dialog was accepted; with another result the labels and scales
    // in the study stay as they were.
    if (result == 1)
        WriteBack();
    return result;
}

// ---- Parameter plot ----

ParamPlotDlg::ParamPlotDlg(SAObject& head,
                           std::string& title,
                           std::string& subtitle,
                           std::string& xLabel,
                           std::string& yLabel,
                           std::string& legendFormat)
    : SAPlotDlgBase(IDD, "ParamPlotDlg", head, title, subtitle, xLabel, yLabel, false)
    , m_legendFormat(legendFormat)
{
    // The button group begins at 2031 in this dialog, so 0 selects the button just before those of
    // the dependent variables.
    m_xChoice = 0;
}

bool ParamPlotDlg::OnInitDialog()
{
    const bool result = SAPlotDlgBase::OnInitDialog();
    if (auto* e = itemAs<QLineEdit>(IdLegendFormat))
        e->setMaxLength(12);
    for (unsigned n = 1; n <= 10; ++n) {
        OnUpdateDepVarPlotLabel(n);
        OnUpdateXAxisDepVarRadioButton(n);
        OnUpdateYAxisDepVarRadioButton(n);
        OnUpdateDepVarScaleFactor(n);
    }
    return result;
}

void ParamPlotDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    SAPlotDlgBase::DoDataExchange(dx);
    // The numbers from 2042 are radios here and check boxes in the XY plot, so this plot takes a
    // single variable for the y axis.
    tav::res::DDX_Radio(dx, 2042, m_yChoice);
    tav::res::DDX_Text(dx, IdLegendFormat, m_legendFormat);
}

void ParamPlotDlg::OnUpdateDepVarPlotLabel(unsigned n)
{
    saEnable(this, 1713 + int(n) - 1, m_head.depVar[n - 1].objType != 0);
}

void ParamPlotDlg::OnUpdateXAxisDepVarRadioButton(unsigned n)
{
    saEnable(this, 2031 + int(n), m_head.depVar[n - 1].objType != 0);
}

void ParamPlotDlg::OnUpdateYAxisDepVarRadioButton(unsigned n)
{
    saEnable(this, 2042 + int(n), m_head.depVar[n - 1].objType != 0);
}

void ParamPlotDlg::OnUpdateDepVarScaleFactor(unsigned n)
{
    saEnable(this, 1703 + int(n) - 1, m_head.depVar[n - 1].objType != 0);
}

int ParamPlotDlg::DoModal()
{
    const int result = BaseDlg::DoModal();
    // Labels and scales go through WriteBack as in the XY plot, but for rows 1 to 11, since this
    // dialog has no run-number row.
    if (result == 1)
        WriteBack();
    return result;
}

} // namespace vq4
