// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The constant regression sheet's window.
#include "previous/compdbeditor4/gui/RegressSheetWindow.h"

#include "basekit/gui/CWindowPlacement.h"
#include "editkit/gui/NkEdit.h"
#include "previous/compdbeditor4/EosConstants4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QWidget>

#include <utility>
#include <vector>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr unsigned kRegressEdit = CsBorder | CsTabStop | CsAutoHScroll;

const char* const kRegressLabels[9] = {"Volume b",     "Shape c",   "Energy e/k",
                                       "Donor sites",  "Bonding K", "Bonding dH",
                                       "Second sites", "Second K",  "Second dH"};

DialogTemplate regressPageTemplate(unsigned id, bool input)
{
    DialogTemplate d;
    d.id = id;
    d.caption = input ? "Start Values" : "Results";
    d.cx = 220;
    d.cy = 190;
    auto& c = d.controls;
    int y = 6;
    if (input) {
        appendControl(c, 65535, Ctl::Static, 6, y + 2, 100, 8, CsNone, "Lowest temperature");
        appendControl(c, int(RegressTminControl), Ctl::Edit, 110, y, 70, 12, kRegressEdit, "");
        y += 14;
        appendControl(c, 65535, Ctl::Static, 6, y + 2, 100, 8, CsNone, "Highest temperature");
        appendControl(c, int(RegressTmaxControl), Ctl::Edit, 110, y, 70, 12, kRegressEdit, "");
        y += 18;
    }
    for (int p = 0; p < EosConstantCount; ++p, y += 14) {
        appendControl(c, 65535, Ctl::Static, 6, y + 2, 100, 8, CsNone, kRegressLabels[p]);
        appendControl(c, int(RegressConstantControl(p)), Ctl::Edit, 110, y, 70, 12, kRegressEdit,
                      "");
    }
    if (input) {
        appendControl(c, int(RegressOptionControl), Ctl::CheckBox, 6, y + 2, 100, 10, CsTabStop,
                      "Option");
        appendControl(c, int(RegressButtonControl), Ctl::Button, 150, y, 60, 14, CsTabStop,
                      "&Regress");
    }
    return d;
}

/// The pages' templates, looked up here first: their numbers belong to this library.
const ResourceModule& regressSheetResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("compdbeditor4_gui_regress");
        m.addDialog(regressPageTemplate(316, true));
        m.addDialog(regressPageTemplate(317, false));
        return m;
    }();
    return module;
}

/// The edit of a constant: volume as specific volume, energy as temperature, the bonding
/// energies as specific enthalpy, the counts as non-negative integers.
std::unique_ptr<NkEdit> regressConstantEdit(int position)
{
    switch (position) {
    case BVolCC_Mol:
        return std::make_unique<NkFloatEdit>(EUI_SPECIFIC_VOLUME);
    case CShape:
        return std::make_unique<NkPosFloatEdit>(EUI_NO_UNITS);
    case EokPK:
        return std::make_unique<NkTemperatureEdit>();
    case NDLin:
    case NDBin:
        return std::make_unique<NkPosIntEdit>();
    case dHLinKCal_Mol:
    case dHBinKCal_Mol:
        return std::make_unique<NkFloatEdit>(EUI_SPECIFIC_ENTHALPY);
    default:
        return std::make_unique<NkFloatEdit>(EUI_NO_UNITS);
    }
}

/// Shape and energy go through the unit-aware exchange, the others as plain text.
bool regressUnitExchange(int position)
{
    return position == CShape || position == EokPK;
}

} // namespace

RegressInputPageWindow::RegressInputPageWindow(RegressESDSAFTSheet& model)
    : BasePage(316, 2, &regressSheetResources())
    , m_model(model)
{}

RegressInputPageWindow::~RegressInputPageWindow() = default;

bool RegressInputPageWindow::OnInitDialog()
{
    m_edits[0] = std::make_unique<NkTemperatureEdit>();
    m_edits[1] = std::make_unique<NkTemperatureEdit>();
    m_edits[0]->SubclassDlgItem(RegressTminControl, this);
    m_edits[1]->SubclassDlgItem(RegressTmaxControl, this);
    for (int p = 0; p < EosConstantCount; ++p) {
        m_edits[std::size_t(p) + 2] = regressConstantEdit(p);
        m_edits[std::size_t(p) + 2]->SubclassDlgItem(RegressConstantControl(p), this);
    }
    const bool done = BasePage::OnInitDialog();
    if (QWidget* option = item(int(RegressOptionControl)))
        option->setVisible(m_model.optionShown());
    return done;
}

void RegressInputPageWindow::DoDataExchange(tav::res::DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    DDX_NkEditText(dx, int(RegressTminControl), m_texts[0]);
    DDX_NkEditText(dx, int(RegressTmaxControl), m_texts[1]);
    for (int p = 0; p < EosConstantCount; ++p) {
        const int id = int(RegressConstantControl(p));
        if (regressUnitExchange(p))
            DDX_NkEditText(dx, id, m_texts[std::size_t(p) + 2]);
        else
            DDX_Text(dx, id, m_texts[std::size_t(p) + 2]);
    }
    DDX_Check(dx, int(RegressOptionControl), m_option);
}

void RegressInputPageWindow::OnCommand(int id)
{
    if (id == int(RegressButtonControl)) {
        OnRegress();
        return;
    }
    BasePage::OnCommand(id);
}

void RegressInputPageWindow::OnRegress()
{
    // The run starts from the page's texts whatever the exchange reports.
    UpdateData(true);
    EditorForm& in = m_model.inputPage();
    in.text(RegressTminControl) = m_texts[0];
    in.text(RegressTmaxControl) = m_texts[1];
    for (int p = 0; p < EosConstantCount; ++p)
        in.text(RegressConstantControl(p)) = m_texts[std::size_t(p) + 2];
    in.text(RegressOptionControl) = m_option ? "1" : "0";
    if (!m_model.OnRegress() || !m_sheet)
        return;
    auto* results = dynamic_cast<RegressResultPageWindow*>(m_sheet->GetPage(1));
    if (!results)
        return;
    for (int p = 0; p < EosConstantCount; ++p)
        results->m_texts[std::size_t(p)] = m_model.resultPage().text(RegressConstantControl(p));
    results->UpdateData(false);
    m_sheet->SetActivePage(1);
}

RegressResultPageWindow::RegressResultPageWindow()
    : BasePage(317, 0, &regressSheetResources())
{}

RegressResultPageWindow::~RegressResultPageWindow() = default;

bool RegressResultPageWindow::OnInitDialog()
{
    for (int p = 0; p < EosConstantCount; ++p) {
        m_edits[std::size_t(p)] = regressConstantEdit(p);
        m_edits[std::size_t(p)]->SubclassDlgItem(RegressConstantControl(p), this);
    }
    return BasePage::OnInitDialog();
}

void RegressResultPageWindow::DoDataExchange(tav::res::DataExchange& dx)
{
    BasePage::DoDataExchange(dx);
    for (int p = 0; p < EosConstantCount; ++p) {
        const int id = int(RegressConstantControl(p));
        if (regressUnitExchange(p))
            DDX_NkEditText(dx, id, m_texts[std::size_t(p)]);
        else
            DDX_Text(dx, id, m_texts[std::size_t(p)]);
    }
}

int RunRegressSheetWindow(RegressESDSAFTSheet& model)
{
    BaseSheet sheet(model.title(), 2);
    RegressInputPageWindow input(model);
    RegressResultPageWindow results;
    input.SetAccessMode(2);
    results.SetAccessMode(0);
    input.setSheet(&sheet);
    EditorForm& in = model.inputPage();
    input.m_texts[0] = in.text(RegressTminControl);
    input.m_texts[1] = in.text(RegressTmaxControl);
    for (int p = 0; p < EosConstantCount; ++p) {
        input.m_texts[std::size_t(p) + 2] = in.text(RegressConstantControl(p));
        results.m_texts[std::size_t(p)] = model.resultPage().text(RegressConstantControl(p));
    }
    input.m_option = in.text(RegressOptionControl) == "1" ? 1 : 0;
    sheet.AddPage(&input, "Start Values");
    sheet.AddPage(&results, "Results");
    CWindowPlacement placement;
    placement.Restore("REGDlg", &sheet);
    const int result = sheet.DoModal();
    placement.Save("REGDlg", &sheet);
    if (result == 1)
        for (int p = 0; p < EosConstantCount; ++p)
            model.resultPage().text(RegressConstantControl(p)) = results.m_texts[std::size_t(p)];
    return result == 1 ? 1 : 2;
}

void InstallRegressSheetWindow()
{
    EditorRegressSheetRunner() = [](RegressESDSAFTSheet& model) {
        return RunRegressSheetWindow(model);
    };
}

} // namespace vq4
