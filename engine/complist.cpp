// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component-list window is owned by the main window; the engine asks for it by command.
#include "engine/complist.h"

#include "platform/WindowMessages.h"

namespace {

constexpr unsigned CommandMessage = 0x0111;

} // namespace

void ShowRellCompListDlg()
{
    tav::postWindowMessage(CommandMessage, CompListShowCommand, 0);
}

void DestroyRellCompListDlg()
{
    tav::postWindowMessage(CommandMessage, CompListDestroyCommand, 0);
}

void RellOpenCompList()
{
    ShowRellCompListDlg();
}

void RellCloseCompList()
{
    DestroyRellCompListDlg();
}
