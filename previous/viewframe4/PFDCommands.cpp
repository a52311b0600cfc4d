// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/viewframe4/PFDCommands.h"

namespace vq4 {

PFDCommandTable& pfdCommands()
{
    static PFDCommandTable table;
    return table;
}

} // namespace vq4
