// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The orifice sizing record of one stream (ORIFICE, 14 bytes, packed): the pressure taps, the
/// pipe's inside diameter, the differential pressure as a height of water and the thermal
/// expansion factor of the orifice material.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class ORIFICEDlg : public GenDlg
{
public:
    ORIFICEDlg(int streamId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoORIFICEDlg(void* record, int streamId, unsigned accessMode);
int DoORIFICETest();
}
