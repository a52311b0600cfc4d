// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The convergence settings and objective function of a regression (RPARA, 20 bytes).
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class RPARADlg : public GenDlg
{
public:
    RPARADlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoRPARADlg(void* record, int unitId, unsigned accessMode);
int DoRPARATest();
}
