// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The options of the composite heat curves (COMPHC, 106 bytes): whether the exchangers are
/// picked on the flowsheet drawing, 50 unit-operation ids, the zone cut option and whether each
/// exchanger's own heat curve is plotted too.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class COMPHCDlg : public GenDlg
{
public:
    COMPHCDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoCOMPHCDlg(void* record, int unitId, unsigned accessMode);
int DoCOMPHCTest();
}
