// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The folder browser over the Qt file dialog.
#include "platform/qt/ShellFolders.h"

#include <QFileDialog>

namespace tav {

std::unique_ptr<ITEMIDLIST> SHBrowseForFolder(const BROWSEINFO& info)
{
    // The dialog's own widgets (not the desktop's), so that it behaves alike everywhere.
    QFileDialog dialog(info.hwndOwner, QString::fromStdString(info.lpszTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    if ((info.ulFlags & (BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS)) != 0)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return nullptr;
    auto item = std::make_unique<ITEMIDLIST>();
    item->path = dialog.selectedFiles().front().toStdString();
    return item;
}

bool SHGetPathFromIDList(const ITEMIDLIST* item, std::string& path)
{
    path = item != nullptr ? item->path : std::string();
    return !path.empty();
}

} // namespace tav
