// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The main column section of a multi-section column (COLM, 64 bytes): stages, top pressure,
/// pressure drop, bottom stripping steam and up to ten feed stages.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class COLMDlg : public GenDlg
{
public:
    COLMDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoCOLMDlg(void* record, int unitId, unsigned accessMode);
int DoCOLMTest();
}
