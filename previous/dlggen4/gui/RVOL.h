// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reaction volumes of a reactive distillation's stages (RVOL, 240 bytes): fifteen
/// entries of stage and liquid volume and fifteen of stage and vapour volume; entries 16 to 20
/// of both lists are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RVOLDlg : public GenDlg
{
public:
    RVOLDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRVOLDlg(void* record, int unitId, unsigned accessMode);
int DoRVOLTest();
}
