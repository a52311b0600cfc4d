// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The TPXY data file dialog.
#include "previous/compdbeditor4/gui/TPXYDlg4.h"

#include "basekit/BaseStrings.h"
#include "basekit/gui/CWindowPlacement.h"
#include "compdb/PPDataBase.h"
#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/compdbeditor4/TpxyRegression4.h"
#include "previous/compdbeditor4/gui/EditorLayouts4.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QApplication>
#include <QComboBox>

#include <cstdlib>

namespace vq4 {

namespace {

using namespace tav::res;

const char* const kTpxyPlacement = "TPXYDlg";

const ResourceModule& tpxyResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("compdbeditor4_gui_tpxy");
        DialogTemplate d;
        d.id = 301;
        d.caption = "TPXY Data";
        d.cx = 250;
        d.cy = 112;
        appendControl(d, 65535, Ctl::Static, 6, 8, 70, 8, CsNone, "TPXY Data Path");
        appendControl(d, 1819, Ctl::Edit, 80, 6, 110, 12, CsBorder | CsTabStop | CsAutoHScroll, "");
        appendControl(d, 1822, Ctl::Button, 194, 5, 50, 14, CsTabStop, "&Browse");
        appendControl(d, 65535, Ctl::Static, 6, 26, 70, 8, CsNone, "Temperature units");
        appendControl(d, 1820, Ctl::ComboBox, 80, 24, 80, 60, CsTabStop, "");
        appendControl(d, 65535, Ctl::Static, 6, 42, 70, 8, CsNone, "Pressure units");
        appendControl(d, 1821, Ctl::ComboBox, 80, 40, 80, 60, CsTabStop, "");
        appendControl(d, 65535, Ctl::Static, 6, 58, 70, 8, CsNone, "X and Y represent");
        appendControl(d, 1939, Ctl::ComboBox, 80, 56, 80, 40, CsTabStop, "");
        appendControl(d, 65535, Ctl::Static, 6, 74, 70, 8, CsNone, "of the component");
        appendControl(d, 1940, Ctl::ComboBox, 80, 72, 110, 40, CsTabStop, "");
        appendControl(d, IdOK4, Ctl::DefButton, d.cx - 110, d.cy - 20, 50, 14, CsTabStop, "&OK");
        appendControl(d, IdCancel4, Ctl::Button, d.cx - 56, d.cy - 20, 50, 14, CsTabStop,
                      "&Cancel");
        m.addDialog(d);
        return m;
    }();
    return module;
}

/// The selected line of a drop-down list (-1: none).
void exchangeListIndex(DataExchange& dx, int id, int& index)
{
    auto* list = dx.dialog().itemAs<QComboBox>(id);
    if (!list || dx.failed())
        return;
    if (dx.saving())
        index = list->currentIndex();
    else
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

int tpxyFieldIndex(const EditorForm& form, unsigned control)
{
    const FormField* f = form.field(control);
    return f && !f->text.empty() ? std::atoi(f->text.c_str()) : -1;
}

} // namespace

TPXYDlg::TPXYDlg(unsigned captionStringID, unsigned firstCompID, unsigned secondCompID)
    : BaseDlg(301,
              2,
              QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr,
              &tpxyResources())
    , m_temperatureUnits(EUI_TEMPERATURE)
    , m_pressureUnits(EUI_PRESSURE)
    , m_captionId(captionStringID)
    , m_firstId(firstCompID)
    , m_secondId(secondCompID)
{}

TPXYDlg::~TPXYDlg() = default;

bool TPXYDlg::OnInitDialog()
{
    m_pathEdit.SubclassDlgItem(1819, this);
    m_temperatureUnits.SubclassDlgItem(1820, this);
    m_pressureUnits.SubclassDlgItem(1821, this);
    if (auto* fractions = itemAs<QComboBox>(1939)) {
        fractions->addItem(QString::fromStdString(tav::baseString(43687)));
        fractions->addItem(QString::fromStdString(tav::baseString(43688)));
    }
    if (auto* components = itemAs<QComboBox>(1940)) {
        const PPDataBase* db = GetCOMPDB();
        for (unsigned id : {m_firstId, m_secondId})
            components->addItem(QString::fromStdString(db ? db->GetCompName(id) : std::string()));
    }
    BaseDlg::OnInitDialog();
    setWindowTitle(QString::fromStdString(m_captionText.empty() ? tav::baseString(m_captionId)
                                                                : m_captionText));
    CWindowPlacement().Restore(kTpxyPlacement, this);
    return true;
}

void TPXYDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    DDX_Text(dx, 1819, m_path);
    exchangeListIndex(dx, 1820, m_temperatureUnit);
    exchangeListIndex(dx, 1821, m_pressureUnit);
    exchangeListIndex(dx, 1939, m_fraction);
    exchangeListIndex(dx, 1940, m_component);
}

void TPXYDlg::OnCommand(int id)
{
    if (id == 1822) {
        OnBrowse();
        return;
    }
    BaseDlg::OnCommand(id);
}

void TPXYDlg::OnBrowse()
{
    // The command's browse: the file chooser again until an existing file is chosen.
    EditorForm chosen({301}, std::string(), 2);
    chosen.addField(1819, FieldKind::Float, false);
    BrowseTPXYFile(chosen);
    if (chosen.text(1819).empty())
        return;
    UpdateData(true);
    m_path = chosen.text(1819);
    UpdateData(false);
}

int RunTPXYDlg(EditorForm& form)
{
    TPXYDlg dialog(0, form.subjectId(), form.otherSubjectId());
    // The caption as the form has it (the command's caption string).
    dialog.SetCaptionText(form.caption());
    if (const FormField* f = form.field(1819))
        dialog.m_path = f->text;
    dialog.m_temperatureUnit = tpxyFieldIndex(form, 1820);
    dialog.m_pressureUnit = tpxyFieldIndex(form, 1821);
    dialog.m_fraction = tpxyFieldIndex(form, 1939);
    dialog.m_component = tpxyFieldIndex(form, 1940);
    const int result = dialog.DoModal();
    CWindowPlacement().Save(kTpxyPlacement, &dialog);
    if (result != 1)
        return 2;
    form.text(1819) = dialog.m_path;
    form.text(1820) = std::to_string(dialog.m_temperatureUnit);
    form.text(1821) = std::to_string(dialog.m_pressureUnit);
    form.text(1939) = std::to_string(dialog.m_fraction);
    form.text(1940) = std::to_string(dialog.m_component);
    return 1;
}

void InstallTPXYFileChooser()
{
    EditorFileChooser() = [](unsigned titleId, std::string& path) {
        NkFileDialog dialog(std::string(), titleId, true, " All Files  *.* |*.*||", nullptr, 2u,
                            QApplication::activeModalWidget());
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        path = dialog.selectedFiles().front().toStdString();
        return true;
    };
}

} // namespace vq4
