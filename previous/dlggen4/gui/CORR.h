// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The correlations of a petroleum characterisation (CORR, 6 bytes): molecular weight and critical
/// properties (stored from 1) and the D86-TBP interconversion (stored from 0).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class CORRDlg : public GenDlg
{
public:
    CORRDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoCORRDlg(void* record, int unitId, unsigned accessMode);
int DoCORRTest();
}
