// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plug-ins' dialog base and the registration of plug-in libraries.
#include "previous/unitopbase4/gui/UnitOpDlg.h"

#include "basekit/BaseStrings.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "platform/DynLib.h"
#include "platform/Host.h"
#include "previous/basekit4/NkResource.h"
#include "previous/dialogkit4/gui/Choosers4.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "previous/unitopbase4/UnitOpDLL.h"

#include <QFileDialog>

namespace vq4 {

// Closes a plug-in's input dialog from its own two push buttons, and lets the user add or remove
// plug-in libraries in the job's model table. The dialog keeps the unit's id and label and leaves
// the rest to its base. The two free functions work apart from it: each fetches the table through
// GetUopModelTable, returns silently without one, and changes it only after the user has chosen.
UnitOpDlg::UnitOpDlg(unsigned userID,
                     const std::string& label,
                     unsigned templateId,
                     tav::res::ResourceHandle templates)
    : BaseDlg(templateId, 2, FocusWindow(), templates)
    , m_userID(userID)
    , m_label(label)
{}

UnitOpDlg::~UnitOpDlg() = default;

bool UnitOpDlg::OnInitDialog()
{
    return BaseDlg::OnInitDialog();
}

void UnitOpDlg::OnCommand(int id)
{
    // Both buttons return early, so the base handler sees only the other ids.
    if (id == OkButton) {
        OnOK();
        return;
    }
    if (id == CancelButton) {
        OnCancel();
        return;
    }
    BaseDlg::OnCommand(id);
}

void NewUnitOpDLL()
{
    NkModelTable* table = GetUopModelTable();
    if (!table)
        return;
    // A rejected file brings the file dialog back; only cancelling or a successful registration
    // leaves the loop.
    for (;;) {
        const QString chosen =
            QFileDialog::getOpenFileName(FocusWindow(), "Unit Operation DLLs", QString(),
                                         " Unit Operation DLLs  (*.DLL *.so);;All Files (*)");
        if (chosen.isEmpty())
            return;
        const std::string path = chosen.toStdString();
        tav::DynLib lib;
        const char* (*getName)() = nullptr;
        // When the library cannot be opened, getName stays null, so that case ends in the same
        // message as a missing export.
        if (lib.open(path))
            getName = reinterpret_cast<const char* (*)()>(lib.symbol("UOPDLLGetName"));
        const bool calculates = lib.isOpen() && lib.symbol("UOPDLLCalculate") != nullptr;
        const char* name = getName ? getName() : nullptr;
        if (!name || !calculates) {
            tav::baseMessageBox(path + " is no unit-operation plug-in: it does not export "
                                       "UOPDLLGetName and UOPDLLCalculate.",
                                tav::MbOk | tav::MbIconError);
            continue;
        }
        // The name points into the library's memory, so it must be copied before close() may
        // unload it.
        const std::string model = name;
        lib.close();
        table->AddModel(new NkModel(path, model));
        return;
    }
}

void RemoveUnitOpDLL()
{
    NkModelTable* table = GetUopModelTable();
    NkModelArray* editable = table ? table->GetEditableTable() : nullptr;
    if (!editable || editable->GetSize() == 0)
        return;
    SelModelDlg dialog(43131, editable, "");
    // The index is checked against the table's size before GetModel uses it.
    if (dialog.DoModal() != 1 || dialog.m_index < 0 || dialog.m_index >= editable->GetSize())
        return;
    NkModel* model = editable->GetModel(dialog.m_index);
    // The second button, No, is the default, so pressing Enter keeps the plug-in.
    if (tav::baseMessageBox("Remove the plug-in " + model->GetModelName() + " (" +
                                model->GetDLLPath() + ")?",
                            tav::MbYesNo | tav::MbIconQuestion | tav::MbDefButton2) == tav::IdYes)
        table->DeleteModel(model);
}

} // namespace vq4
