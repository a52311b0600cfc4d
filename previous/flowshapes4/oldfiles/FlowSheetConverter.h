// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The converter of the older product generation's flowsheet drawing (".FS") of the current
/// case into the case's flowsheet file (".WFS"), followed by the case's older equipment, stream
/// and species files and its convergence settings.
#pragma once

namespace vq4 {

class NkUnitOpList;

/// Converts the case once: nothing when the ".WFS" file exists or there is no ".FS" file. A
/// damaged file is named (43422 "FLOWSHEET") and nothing is stored, so that the next start-up
/// tries again; a unit whose icon the job lacks is named (43628) and left out.
void ConvertFlowSheet();

/// The record id of the unit operation of the list with an older user id (a negative older id
/// u is the unit 10000 - u, as the drawing numbers it); 0 when there is none.
unsigned FindUnitOpRecID(NkUnitOpList* list, int userID);
/// The case's older equipment file for the unit operations of a converted drawing.
void ConvertUnitOpInputFile(NkUnitOpList* unitOps);

} // namespace vq4
