// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The database selection dialog.
#include "previous/compdbeditor4/gui/DatabaseAccessDlg4.h"

#include "compdb/PPDataBase.h"
#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/compdbeditor4/gui/EditorLayouts4.h"
#include "previous/dialogkit4/Resources4.h"
#include "resources/sharedres/ResourceChain.h"

#include <QApplication>

namespace vq4 {

namespace {

using namespace tav::res;

const ResourceModule& accessResources()
{
    static const ResourceModule module = [] {
        ResourceModule m("compdbeditor4_gui_access");
        DialogTemplate d;
        d.id = 251;
        d.caption = "Access Database";
        d.cx = 170;
        d.cy = 70;
        appendControl(d, 65535, Ctl::GroupBox, 6, 4, 100, 60, CsNone, "Select from");
        appendControl(d, 1402, Ctl::CheckBox, 12, 16, 88, 10, CsTabStop, "&System database");
        appendControl(d, 1403, Ctl::CheckBox, 12, 30, 88, 10, CsTabStop, "&Pool database");
        appendControl(d, 1404, Ctl::CheckBox, 12, 44, 88, 10, CsTabStop, "&User database");
        appendControl(d, IdOK4, Ctl::DefButton, 114, 6, 50, 14, CsTabStop, "OK");
        appendControl(d, IdCancel4, Ctl::Button, 114, 24, 50, 14, CsTabStop, "Cancel");
        m.addDialog(d);
        return m;
    }();
    return module;
}

struct AccessBox
{
    unsigned control;
    int DatabaseAccessDlg::*value;
};

const AccessBox kAccessBoxes[3] = {{1403, &DatabaseAccessDlg::m_pool},
                                   {1402, &DatabaseAccessDlg::m_system},
                                   {1404, &DatabaseAccessDlg::m_user}};

} // namespace

DatabaseAccessDlg::DatabaseAccessDlg()
    : BaseDlg(251,
              2,
              QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr,
              &accessResources())
{}

DatabaseAccessDlg::~DatabaseAccessDlg() = default;

bool DatabaseAccessDlg::OnInitDialog()
{
    const bool done = BaseDlg::OnInitDialog();
    AllowOnUpdateCommands(true);
    UpdateDatabaseBoxes();
    return done;
}

void DatabaseAccessDlg::UpdateDatabaseBoxes()
{
    const PPDataBase* db = GetCOMPDB();
    if (QWidget* pool = item(1403))
        pool->setEnabled(db && db->PoolPPExists());
    if (QWidget* user = item(1404))
        user->setEnabled(db && db->UserPPExists());
}

void DatabaseAccessDlg::DoDataExchange(DataExchange& dx)
{
    BaseDlg::DoDataExchange(dx);
    for (const AccessBox& b : kAccessBoxes)
        DDX_Check(dx, int(b.control), this->*b.value);
}

int RunDatabaseAccessDlg(EditorForm& form)
{
    DatabaseAccessDlg dialog;
    for (const AccessBox& b : kAccessBoxes)
        if (const FormField* f = form.field(b.control))
            dialog.*b.value = f->text == "1" ? 1 : 0;
    if (dialog.DoModal() != 1)
        return 2;
    for (const AccessBox& b : kAccessBoxes)
        if (FormField* f = form.field(b.control))
            f->text = dialog.*b.value ? "1" : "0";
    return 1;
}

} // namespace vq4
