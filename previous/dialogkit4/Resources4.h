// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's shared resources: the dialog templates, the accelerator table and the
/// texts its dialog library takes by number. The module is made current while one of its dialogs
/// is built, so its templates take the place of the current generation's templates of the same
/// number; its texts that the current library lacks are found through the resource chain.
#pragma once

#include "resources/sharedres/ResourceChain.h"

namespace vq4 {

/// The previous generation's resource module (it joins the resource chain when first asked for).
tav::res::ResourceHandle GetVQ4ResourceHandle();
/// Joins the module to the resource chain, where its texts are found by number. The programs call
/// it at start-up; safe to call any number of times.
void InstallVQ4Resources();

/// Adds a template of a library of previous-generation dialogs (the generated record dialogs) to
/// the shared module, where the dialog base looks first. A template whose id the module already
/// holds is kept and false returned, so that no library replaces another's dialog.
bool AddVQ4DialogTemplate(tav::res::DialogTemplate dialog);

/// Dialog commands and controls shared by every previous-generation dialog template.
enum DialogCommand4 : unsigned
{
    IdHelp4 = 9,
    CmdPrevField = 993,
    CmdNextField = 994,
    CmdReturn = 995,
    CmdControlReturn = 996,
    CmdEscape = 997,
    IdOK4 = 998,
    IdCancel4 = 999,
    CmdContextHelp4 = 43011,
    CmdHelpMode = 57669,
    /// Posted to the main window with the help context in lParam: it opens that help.
    CmdCommandHelp4 = 0x365,
};

} // namespace vq4
