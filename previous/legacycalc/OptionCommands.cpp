// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The thermodynamic option commands: thin functions in the common command frame.
#include "previous/legacycalc/OptionCommands.h"

#include "previous/legacycalc/ModelExpert.h"
#include "previous/legacycalc/RellCommandFrame.h"

namespace vq4 {

void RellKHExpert()
{
    RunRellCommand(RellCommandReport::None, 0, [] { KH_expert(); });
}

void RellHOption()
{
    RunRellCommand(RellCommandReport::None, 0, [] { H_option(); });
}

void RellMiscTPOption()
{
    RunRellCommand(RellCommandReport::None, 0, [] { misc_tp_option(); });
}

void RellDefineSolids()
{
    RunRellCommand(RellCommandReport::None, 0, [] { define_solid(); });
}

void RellBIPMatrices()
{
    RunRellCommand(RellCommandReport::None, 0, [] { bip_matrices(); });
}

void RellEditPSD()
{
    RunRellCommand(RellCommandReport::None, 0, [] { psd_in(); });
}

} // namespace vq4
