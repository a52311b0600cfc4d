// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's component-list dialogs over the component list library's.
#pragma once

namespace vq4 {

/// Runs the component-list editor ("Component List") on an empty list under the database's
/// component classes without the electrolyte class; on OK the first at most `maximum` ids
/// chosen go to ids and their number to count, result 1; else 0 (count 0).
int Edit_Component_List(short* ids, short* count, int maximum);
/// The electrolyte list dialog of the job.
void Popup_Elec_List();
/// The component chosen in the selection dialog ("Component to VIEW or EDIT"), 0 for none.
short Select_Component();

} // namespace vq4
