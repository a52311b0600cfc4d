// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The streams whose organic carbon and oxygen demand are calculated (TOCS, 104 bytes): an
/// all-streams flag, 50 id slots and the flowsheet-graphics flag.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class TOCSDlg : public GenDlg
{
public:
    TOCSDlg(int unitId, unsigned accessMode);
    ~TOCSDlg() override;
};

} // namespace vq4

extern "C" {
int DoTOCSDlg(void* record, int unitId, unsigned accessMode);
int DoTOCSTest();
}
