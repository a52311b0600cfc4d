// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The depressuring record of one stream (DEPR, 120 bytes): the vessel and its charge, the
/// termination conditions, the convergence options, the valve flow characteristics and the
/// heat input model.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class DEPRDlg : public GenDlg
{
public:
    DEPRDlg(int id, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoDEPRDlg(void* record, int id, unsigned accessMode);
int DoDEPRTest();
}
