// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equilibrium data of one reaction of a reactive distillation (RDISE, 238 bytes, packed):
/// phase, coefficients A to D and ten rows of component and coefficient; bytes 78 to 237, the
/// kinetic data of the same record, are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RDISEDlg : public GenDlg
{
public:
    RDISEDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRDISEDlg(void* record, int unitId, unsigned accessMode);
int DoRDISETest();
}
