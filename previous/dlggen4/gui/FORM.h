// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The print formats of flow rates and fractions (FORM, 8 bytes): digit counts and formats.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class FORMDlg : public GenDlg
{
public:
    FORMDlg(int unitId, unsigned accessMode);
    ~FORMDlg() override;
};

} // namespace vq4

extern "C" {
int DoFORMDlg(void* record, int unitId, unsigned accessMode);
int DoFORMTest();
}
