// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equipment printout of one unit as the message window collects it.
#pragma once

#include "engine/formstate.h"
#include "forms/MsgWindow.h"
#include "services/reports/EquipmentPrintout.h"

#include <string>

namespace tav::test {

/// The unit's equipment printout (with the messages its last run kept).
inline std::string equipmentPrintout(short unit)
{
    initMSGWIN("", 1);
    msg_wndo = 1;
    short ids[1] = {unit};
    print_unit_block(1, ids, 15);
    const std::string printed = GetMsgCString();
    msg_wndo = 0;
    Rset_dcheck_MSGWIN();
    return printed;
}

} // namespace tav::test
