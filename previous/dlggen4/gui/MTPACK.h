// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The packing geometry of a column of two packed sections (MTPACK, its first 52 bytes): the
/// diameters and heights, the first stage of section 2, the packing type and the geometric data
/// of random and structured packings. The module has no test entry.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class MTPackDlg : public GenDlg
{
public:
    MTPackDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoMTPackDlg(void* record, int unitId, unsigned accessMode);
}
