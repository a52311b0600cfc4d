// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equilibrium data of one reaction over the job's components (ERXN, 152 bytes): base
/// component, constants A and B, heat of reaction, approaches, conversion and ten rows of
/// component, coefficient and exponent factor; the float at 28 is kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class ERXNDlg : public GenDlg
{
public:
    ERXNDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoERXNDlg(void* record, int unitId, unsigned accessMode);
int DoERXNTest();
}
