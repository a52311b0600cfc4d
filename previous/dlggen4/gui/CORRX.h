// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The correlations of a single hydrocarbon pseudo-component (CORRX, 4 bytes): molecular weight
/// and critical properties, stored from 1.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class CORRXDlg : public GenDlg
{
public:
    CORRXDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoCORRXDlg(void* record, int unitId, unsigned accessMode);
int DoCORRXTest();
}
