// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The kinetic data of one reaction of a reactive distillation (RDISK, 238 bytes, packed):
/// phase, rate constant, activation energy, a third parameter and ten rows of component,
/// coefficient, exponent factor and three adsorption terms; bytes 14 to 17 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RDISKDlg : public GenDlg
{
public:
    RDISKDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRDISKDlg(void* record, int unitId, unsigned accessMode);
int DoRDISKTest();
}
