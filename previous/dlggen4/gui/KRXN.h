// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The kinetic data of one reaction of a kinetic reactor (KRXN, 240 bytes, packed): frequency
/// factor, activation energy, beta, heat of reaction and ten rows of component, coefficient,
/// exponent factor and three adsorption terms; bytes 12 to 15 are kept.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class KRXNDlg : public GenDlg
{
public:
    KRXNDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoKRXNDlg(void* record, int unitId, unsigned accessMode);
int DoKRXNTest();
}
