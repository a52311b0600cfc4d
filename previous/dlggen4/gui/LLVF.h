// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The three-phase flash record (LLVF, 20 bytes): the flash mode with its two parameters, the
/// heat duty and where a single liquid phase goes.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class LLVFDlg : public GenDlg
{
public:
    LLVFDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoLLVFDlg(void* record, int unitId, unsigned accessMode);
int DoLLVFTest();
}
