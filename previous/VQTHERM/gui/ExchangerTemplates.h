// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger module's dialog templates, joined to the resource chain that the dialog base
/// looks templates up in: `InstallExchangerTemplates` joins all of them once; the module's
/// dialog install runs it, and so do the tests that open its dialogs by their entries. Nothing
/// is joined as the library loads.
#pragma once

namespace vq4::hx {

void InstallExchangerTemplates();

/// The templates of the case kind dialog.
void JoinCaseKindTemplates();
/// The templates of the design parameters dialog.
void JoinDesignParamsTemplates();
/// The templates of the exchanger options dialogs.
void JoinExchangerOptionsTemplates();
/// The templates of the general information sheet and the block dialogs.
void JoinGeneralInfoTemplates();
/// The templates of the input dialogs.
void JoinInputDialogTemplates();
/// The templates of the materials dialog.
void JoinMaterialsTemplates();
/// The templates of the reboiler dialogs.
void JoinReboilerTemplates();

} // namespace vq4::hx
