// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The liquid-liquid extractor (EXTR, 448 bytes): stages, feed stages, pressures, four side
/// products, stage efficiencies and convergence settings; bytes 88 to 415 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class EXTRDlg : public GenDlg
{
public:
    EXTRDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoEXTRDlg(void* record, int unitId, unsigned accessMode);
int DoEXTRTest();
}
