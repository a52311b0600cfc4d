// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The parser file name (PARSER, 30 characters, not terminated when full).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class PARSERDlg : public GenDlg
{
public:
    PARSERDlg(int unitId, unsigned accessMode);
    ~PARSERDlg() override;
};

} // namespace vq4

extern "C" {
int DoPARSERDlg(void* record, int unitId, unsigned accessMode);
int DoPARSERTest();
}
