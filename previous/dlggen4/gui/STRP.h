// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The side stripper of the crude tower (STRP, 96 bytes): location, pressures, steam, one
/// target and the estimates.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class STRPDlg : public GenDlg
{
public:
    STRPDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoSTRPDlg(void* record, int unitId, unsigned accessMode);
int DoSTRPTest();
}
