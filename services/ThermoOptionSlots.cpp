// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Up-call functions of the thermodynamic options.
#include "services/ThermoOptionSlots.h"

#include "engine/launch.h"

short RegressAllBipsFromUNIFAC(short)
{
    // The interaction-parameter regression arrives with the thermodynamic options; until then no
    // pair is regressed.
    return 0;
}

void EditSpeadExpData(char* file)
{
    if (file != nullptr && file[0] != '\0')
        Browse_File(file);
}
