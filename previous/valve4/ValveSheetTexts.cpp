// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The texts of the control valve's critical flow factors, as its input sheet shows them (the
/// values of CriticalFlowFactor); built into the plug-in's window library.
#include "previous/valve4/ValveSheetMembers.h"

namespace vq4 {

const char* ValveCritFFText(int option)
{
    static const char* const texts[7] = {"0.98", "0.89", "0.90", "0.75", "0.90", "0.85", "0.58"};
    return option >= 0 && option < 7 ? texts[option] : "0.6";
}

} // namespace vq4
