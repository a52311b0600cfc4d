// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte, other thermodynamic data and synonyms dialogs.
#include "previous/compdbeditor4/gui/DataDialogs4.h"

#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/compdbeditor4/gui/EditorLayouts4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdlib>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr int kNameLength = 16;
constexpr int kSynonymLength = 48;

// The buttons of the two choices: their first control, the values they stand for in order.
constexpr int kChoice1303Buttons = 4; // 1303 to 1306
constexpr int kChoice1298Buttons = 5; // 1298 to 1302

DialogTemplate elecTemplate()
{
    DialogTemplate d = EditorEditsTemplate(241, "Electrolyte Data",
                                           {{1296, "Name"},
                                            {1297, "Constant 54"},
                                            {1310, "Specific heat 58"},
                                            {1309, "Specific heat 57"},
                                            {1308, "Enthalpy 56"},
                                            {1307, "Enthalpy 55"},
                                            {1143, "Molecular weight"}},
                                           7, false);
    const int top = d.cy;
    appendControl(d, 65535, Ctl::GroupBox, 6, top, 92, 70, CsNone, "Choice 52");
    for (int i = 0; i < kChoice1303Buttons; ++i)
        appendControl(d, 1303 + i, Ctl::Radio, 12, top + 12 + 14 * i, 80, 10,
                      CsTabStop | (i == 0 ? CsGroup : CsNone), "Value " + std::to_string(i));
    appendControl(d, 65535, Ctl::GroupBox, 104, top, 92, 84, CsNone, "Choice 53");
    for (int i = 0; i < kChoice1298Buttons; ++i)
        appendControl(d, 1298 + i, Ctl::Radio, 110, top + 12 + 14 * i, 80, 10,
                      CsTabStop | (i == 0 ? CsGroup : CsNone), "Value " + std::to_string(i));
    d.cy = top + 90 + 22;
    appendControl(d, IdOK4, Ctl::DefButton, d.cx - 110, d.cy - 20, 50, 14, CsTabStop, "OK");
    appendControl(d, IdCancel4, Ctl::Button, d.cx - 56, d.cy - 20, 50, 14, CsTabStop, "Cancel");
    return d;
}

const std::array<const char*, 19> kOtherLabels = {
    "Antoine A",      "Antoine B",      "Antoine C",       "Henry 1",        "Henry 2",
    "Henry 3",        "Henry 4",        "Ideal gas Cp A",  "Ideal gas Cp B", "Ideal gas Cp C",
    "Ideal gas Cp D", "Ideal gas Cp E", "Ideal gas Cp F",  "Liquid visc. 1", "Liquid visc. 2",
    "MSRK 1",         "MSRK 2",         "Surface tens. 1", "Surface tens. 2"};

const ResourceModule& dataResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("compdbeditor4_gui_data");
        m.addDialog(elecTemplate());
        std::vector<EditorLayoutRow> other;
        for (std::size_t i = 0; i < 19; ++i)
            other.push_back({OtherTDepDataDlg::controls()[i], kOtherLabels[i]});
        m.addDialog(EditorEditsTemplate(244, "Other Thermo Data", other, 10, true));
        std::vector<EditorLayoutRow> synonyms = {{1296, "Name"}, {2107, "CAS number"}};
        static const char* const synonymLabels[8] = {"Synonym 1", "Synonym 2", "Synonym 3",
                                                     "Synonym 4", "Synonym 5", "Synonym 6",
                                                     "Synonym 7", "Synonym 8"};
        for (unsigned k = 0; k < 8; ++k)
            synonyms.push_back({1362 + k, synonymLabels[k]});
        m.addDialog(EditorEditsTemplate(246, "Synonyms", synonyms, 10, true));
        return m;
    }();
    return module;
}

std::string fieldText(const EditorForm& form, unsigned control)
{
    const FormField* f = form.field(control);
    return f ? f->text : std::string();
}

void setFieldText(EditorForm& form, unsigned control, const std::string& text)
{
    if (FormField* f = form.field(control))
        f->text = text;
}

/// A choice's text as the form holds it: -1 for none.
int choiceOf(const EditorForm& form, unsigned control)
{
    const std::string text = fieldText(form, control);
    return text.empty() ? -1 : std::atoi(text.c_str());
}

} // namespace

ElecDataDlg::ElecDataDlg(unsigned compID, const std::string& compName, unsigned accessMode)
    : PPDataDlg(compID, compName, 241, accessMode, &dataResources())
{}

ElecDataDlg::~ElecDataDlg() = default;

const std::array<unsigned, 7>& ElecDataDlg::textControls()
{
    static const std::array<unsigned, 7> ids = {1296, 1297, 1310, 1309, 1308, 1307, 1143};
    return ids;
}

bool ElecDataDlg::OnInitDialog()
{
    m_edits[0] = std::make_unique<NkFloatEdit>(EUI_NO_UNITS);
    m_edits[1] = std::make_unique<NkFloatEdit>(EUI_SPECIFIC_HEAT);
    m_edits[2] = std::make_unique<NkFloatEdit>(EUI_SPECIFIC_HEAT);
    m_edits[3] = std::make_unique<NkFloatEdit>(EUI_SPECIFIC_ENTHALPY);
    m_edits[4] = std::make_unique<NkFloatEdit>(EUI_SPECIFIC_ENTHALPY);
    m_edits[5] = std::make_unique<NkGTZeroFloatEdit>(EUI_NO_UNITS);
    for (std::size_t k = 0; k < m_edits.size(); ++k)
        m_edits[k]->SubclassDlgItem(textControls()[k + 1], this);
    return PPDataDlg::OnInitDialog();
}

void ElecDataDlg::DoDataExchange(DataExchange& dx)
{
    PPDataDlg::DoDataExchange(dx);
    DDX_Text(dx, 1296, m_texts[0]);
    DDV_MaxChars(dx, 1296, m_texts[0], kNameLength);
    DDX_Text(dx, 1297, m_texts[1]);
    DDX_Radio(dx, 1303, m_choice1303);
    DDX_Radio(dx, 1298, m_choice1298);
    for (std::size_t k = 2; k < 6; ++k)
        DDX_Text(dx, int(textControls()[k]), m_texts[k]);
    DDX_NkEditText(dx, 1143, m_texts[6]);
}

OtherTDepDataDlg::OtherTDepDataDlg(unsigned compID,
                                   const std::string& compName,
                                   unsigned accessMode)
    : PPDataDlg(compID, compName, 244, accessMode, &dataResources())
{}

OtherTDepDataDlg::~OtherTDepDataDlg() = default;

const std::array<unsigned, 19>& OtherTDepDataDlg::controls()
{
    static const std::array<unsigned, 19> ids = {1339, 1340, 1341, 1352, 1353, 1354, 1355,
                                                 1342, 1343, 1344, 1345, 1346, 1347, 1348,
                                                 1349, 1356, 1357, 1350, 1351};
    return ids;
}

bool OtherTDepDataDlg::OnInitDialog()
{
    for (std::size_t k = 0; k < m_edits.size(); ++k) {
        m_edits[k] = std::make_unique<NkFloatEdit>(EUI_NO_UNITS);
        m_edits[k]->SubclassDlgItem(controls()[k], this);
    }
    return PPDataDlg::OnInitDialog();
}

void OtherTDepDataDlg::DoDataExchange(DataExchange& dx)
{
    PPDataDlg::DoDataExchange(dx);
    for (std::size_t k = 0; k < m_texts.size(); ++k)
        DDX_Text(dx, int(controls()[k]), m_texts[k]);
}

SynonymsDlg::SynonymsDlg(unsigned compID, const std::string& compName, unsigned accessMode)
    : PPDataDlg(compID, compName, 246, accessMode, &dataResources())
{}

SynonymsDlg::~SynonymsDlg() = default;

const std::array<unsigned, 10>& SynonymsDlg::controls()
{
    static const std::array<unsigned, 10> ids = {1296, 2107, 1362, 1363, 1364,
                                                 1365, 1366, 1367, 1368, 1369};
    return ids;
}

void SynonymsDlg::DoDataExchange(DataExchange& dx)
{
    PPDataDlg::DoDataExchange(dx);
    for (std::size_t k = 0; k < m_texts.size(); ++k) {
        const int id = int(controls()[k]);
        DDX_Text(dx, id, m_texts[k]);
        if (k == 0)
            DDV_MaxChars(dx, id, m_texts[k], kNameLength);
        else if (k >= 2)
            DDV_MaxChars(dx, id, m_texts[k], kSynonymLength);
    }
}

int RunElecDataDlg(EditorForm& form)
{
    ElecDataDlg dialog(form.subjectId(), form.subjectName(), form.accessMode());
    for (std::size_t k = 0; k < dialog.m_texts.size(); ++k)
        dialog.m_texts[k] = fieldText(form, ElecDataDlg::textControls()[k]);
    const int stored1303 = choiceOf(form, 1303), stored1298 = choiceOf(form, 1298);
    dialog.m_choice1303 = stored1303;
    dialog.m_choice1298 = stored1298;
    if (dialog.DoModal() != 1)
        return 2;
    for (std::size_t k = 0; k < dialog.m_texts.size(); ++k)
        setFieldText(form, ElecDataDlg::textControls()[k], dialog.m_texts[k]);
    // A stored value that no button stands for stays unless a button was chosen.
    const auto chosen = [](int choice, int stored, int buttons) {
        return choice == -1 && stored >= buttons ? stored : choice;
    };
    setFieldText(form, 1303,
                 std::to_string(chosen(dialog.m_choice1303, stored1303, kChoice1303Buttons)));
    setFieldText(form, 1298,
                 std::to_string(chosen(dialog.m_choice1298, stored1298, kChoice1298Buttons)));
    return 1;
}

int RunOtherTDepDataDlg(EditorForm& form)
{
    OtherTDepDataDlg dialog(form.subjectId(), form.subjectName(), form.accessMode());
    for (std::size_t k = 0; k < dialog.m_texts.size(); ++k)
        dialog.m_texts[k] = fieldText(form, OtherTDepDataDlg::controls()[k]);
    if (dialog.DoModal() != 1)
        return 2;
    for (std::size_t k = 0; k < dialog.m_texts.size(); ++k)
        setFieldText(form, OtherTDepDataDlg::controls()[k], dialog.m_texts[k]);
    return 1;
}

int RunSynonymsDlg(EditorForm& form)
{
    SynonymsDlg dialog(form.subjectId(), form.subjectName(), form.accessMode());
    for (std::size_t k = 0; k < dialog.m_texts.size(); ++k)
        dialog.m_texts[k] = fieldText(form, SynonymsDlg::controls()[k]);
    if (dialog.DoModal() != 1)
        return 2;
    for (std::size_t k = 0; k < dialog.m_texts.size(); ++k)
        setFieldText(form, SynonymsDlg::controls()[k], dialog.m_texts[k]);
    return 1;
}

} // namespace vq4
