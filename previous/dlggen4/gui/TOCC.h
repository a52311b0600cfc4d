// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The components of the organic carbon and oxygen demand (TOCC, 102 bytes): an all-components
/// flag and 48 positions in the job's component list; slots 49 and 50 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class TOCCDlg : public GenDlg
{
public:
    TOCCDlg(int unitId, unsigned accessMode);
    ~TOCCDlg() override;
};

} // namespace vq4

extern "C" {
int DoTOCCDlg(void* record, int unitId, unsigned accessMode);
int DoTOCCTest();
}
