// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The UNIFAC sub-group and main-group pair dialogs.
#include "previous/compdbeditor4/gui/UnifacGroupDialogs4.h"

#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/compdbeditor4/gui/EditorLayouts4.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QComboBox>
#include <QFontDatabase>

#include <cstdlib>

namespace vq4 {

namespace {

using namespace tav::res;

constexpr int kGroupNameLength = 16;
constexpr unsigned kGroupEdit = CsBorder | CsTabStop | CsAutoHScroll;

void addGroupButtons(DialogTemplate& d)
{
    appendControl(d, IdOK4, Ctl::DefButton, d.cx - 110, d.cy - 20, 50, 14, CsTabStop, "OK");
    appendControl(d, IdCancel4, Ctl::Button, d.cx - 56, d.cy - 20, 50, 14, CsTabStop, "Cancel");
}

const ResourceModule& groupResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("compdbeditor4_gui_groups");
        DialogTemplate sub;
        sub.id = 248;
        sub.caption = "UNIFAC SubGroup";
        sub.cx = 220;
        sub.cy = 104;
        appendControl(sub, 65535, Ctl::Static, 6, 8, 60, 8, CsNone, "Main group");
        appendControl(sub, 1375, Ctl::ComboBox, 70, 6, 144, 80, CsTabStop, "");
        appendControl(sub, 65535, Ctl::Static, 6, 24, 60, 8, CsNone, "Name");
        appendControl(sub, 1374, Ctl::Edit, 70, 22, 90, 12, kGroupEdit, "");
        const char* const labels[3] = {"R (volume)", "Q (area)", "Third parameter"};
        const int ids[3] = {1373, 1371, 1372};
        for (int k = 0; k < 3; ++k) {
            appendControl(sub, 65535, Ctl::Static, 6, 42 + 14 * k, 60, 8, CsNone, labels[k]);
            appendControl(sub, ids[k], Ctl::Edit, 70, 40 + 14 * k, 70, 12, kGroupEdit, "");
        }
        addGroupButtons(sub);
        m.addDialog(sub);

        DialogTemplate pair;
        pair.id = 249;
        pair.caption = "UNIFAC BIP Data";
        pair.cx = 220;
        pair.cy = 150;
        appendControl(pair, 65535, Ctl::Static, 6, 8, 40, 8, CsNone, "Owner");
        appendControl(pair, 2067, Ctl::Edit, 50, 6, 40, 12, kGroupEdit, "");
        appendControl(pair, 1376, Ctl::Edit, 94, 6, 90, 12, kGroupEdit, "");
        appendControl(pair, 65535, Ctl::Static, 6, 22, 40, 8, CsNone, "Partner");
        appendControl(pair, 2068, Ctl::Edit, 50, 20, 40, 12, kGroupEdit, "");
        appendControl(pair, 1377, Ctl::Edit, 94, 20, 90, 12, kGroupEdit, "");
        for (int p = 0; p < 6; ++p) {
            const int y = 40 + 14 * p;
            appendControl(pair, 65535, Ctl::Static, 6, y + 2, 40, 8, CsNone,
                          "Pair " + std::to_string(p + 1));
            appendControl(pair, 1378 + 2 * p, Ctl::Edit, 50, y, 60, 12, kGroupEdit, "");
            appendControl(pair, 1379 + 2 * p, Ctl::Edit, 114, y, 60, 12, kGroupEdit, "");
        }
        addGroupButtons(pair);
        m.addDialog(pair);
        return m;
    }();
    return module;
}

void fixedPitch(QWidget* w)
{
    if (w)
        w->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

} // namespace

std::string ExpandTabsToFive(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c != '\t') {
            out += c;
            continue;
        }
        do
            out += ' ';
        while (out.size() % 5 != 0);
    }
    return out;
}

UnifacSubGroupDlg::UnifacSubGroupDlg(const std::vector<std::string>& mainGroups,
                                     unsigned id,
                                     const std::string& name,
                                     unsigned accessMode)
    : PPDataDlg(id, name, 248, accessMode, &groupResources())
    , m_mainGroups(mainGroups)
{}

UnifacSubGroupDlg::~UnifacSubGroupDlg() = default;

bool UnifacSubGroupDlg::OnInitDialog()
{
    m_edits[0] = std::make_unique<NkGTZeroFloatEdit>(EUI_NO_UNITS);
    m_edits[1] = std::make_unique<NkPosFloatEdit>(EUI_NO_UNITS);
    m_edits[2] = std::make_unique<NkPosFloatEdit>(EUI_NO_UNITS);
    const unsigned ids[3] = {1373, 1371, 1372};
    for (int k = 0; k < 3; ++k)
        m_edits[std::size_t(k)]->SubclassDlgItem(ids[k], this);
    // The list is filled before the base's set-up shows the chosen entry.
    if (auto* list = itemAs<QComboBox>(1375))
        for (const std::string& text : m_mainGroups)
            list->addItem(QString::fromStdString(ExpandTabsToFive(text)));
    const bool done = PPDataDlg::OnInitDialog();
    fixedPitch(item(1374));
    fixedPitch(item(1375));
    return done;
}

void UnifacSubGroupDlg::DoDataExchange(DataExchange& dx)
{
    PPDataDlg::DoDataExchange(dx);
    if (auto* list = dx.dialog().itemAs<QComboBox>(1375); list && !dx.failed()) {
        if (dx.saving())
            m_mainGroup = list->currentIndex();
        else
            list->setCurrentIndex(m_mainGroup < list->count() ? m_mainGroup : -1);
    }
    DDX_Text(dx, 1374, m_name);
    DDV_MaxChars(dx, 1374, m_name, kGroupNameLength);
    DDX_NkEditText(dx, 1373, m_params[0]);
    DDX_NkEditText(dx, 1371, m_params[1]);
    DDX_NkEditText(dx, 1372, m_params[2]);
}

UnifacMainGroupDlg::UnifacMainGroupDlg(unsigned ownerId,
                                       const std::string& ownerName,
                                       unsigned accessMode)
    : PPDataDlg(ownerId, ownerName, 249, accessMode, &groupResources())
{}

UnifacMainGroupDlg::~UnifacMainGroupDlg() = default;

const std::array<unsigned, 16>& UnifacMainGroupDlg::controls()
{
    static const std::array<unsigned, 16> ids = {2067, 1376, 2068, 1377, 1378, 1379, 1380, 1381,
                                                 1382, 1383, 1384, 1385, 1386, 1387, 1388, 1389};
    return ids;
}

bool UnifacMainGroupDlg::OnInitDialog()
{
    for (std::size_t k = 0; k < m_edits.size(); ++k) {
        m_edits[k] = std::make_unique<NkFloatEdit>(EUI_NO_UNITS);
        m_edits[k]->SubclassDlgItem(controls()[k + 4], this);
    }
    const bool done = PPDataDlg::OnInitDialog();
    fixedPitch(item(1376));
    fixedPitch(item(1377));
    return done;
}

void UnifacMainGroupDlg::DoDataExchange(DataExchange& dx)
{
    PPDataDlg::DoDataExchange(dx);
    for (std::size_t k = 0; k < m_texts.size(); ++k) {
        const int id = int(controls()[k]);
        DDX_Text(dx, id, m_texts[k]);
        if (id == 1376 || id == 1377)
            DDV_MaxChars(dx, id, m_texts[k], kGroupNameLength);
    }
}

int RunUnifacSubGroupDlg(EditorForm& form)
{
    UnifacSubGroupDlg dialog(form.listTexts(), form.subjectId(), form.subjectName(),
                             form.accessMode());
    const auto text = [&form](unsigned c) {
        const FormField* f = form.field(c);
        return f ? f->text : std::string();
    };
    const std::string index = text(1375);
    dialog.m_mainGroup = index.empty() ? -1 : std::atoi(index.c_str());
    dialog.m_name = text(1374);
    dialog.m_params = {text(1373), text(1371), text(1372)};
    if (dialog.DoModal() != 1)
        return 2;
    form.text(1375) = std::to_string(dialog.m_mainGroup);
    form.text(1374) = dialog.m_name;
    form.text(1373) = dialog.m_params[0];
    form.text(1371) = dialog.m_params[1];
    form.text(1372) = dialog.m_params[2];
    return 1;
}

int RunUnifacMainGroupDlg(EditorForm& form)
{
    UnifacMainGroupDlg dialog(form.subjectId(), form.subjectName(), form.accessMode());
    for (std::size_t k = 0; k < dialog.m_texts.size(); ++k)
        if (const FormField* f = form.field(UnifacMainGroupDlg::controls()[k]))
            dialog.m_texts[k] = f->text;
    if (dialog.DoModal() != 1)
        return 2;
    for (std::size_t k = 0; k < dialog.m_texts.size(); ++k)
        if (FormField* f = form.field(UnifacMainGroupDlg::controls()[k]))
            f->text = dialog.m_texts[k];
    return 1;
}

} // namespace vq4
