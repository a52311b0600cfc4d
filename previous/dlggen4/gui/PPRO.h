// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The options of the plot of one physical property of a stream (PPRO, 16 bytes): the property,
/// the temperature range and the number of points.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class PPRODlg : public GenDlg
{
public:
    PPRODlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoPPRODlg(void* record, int unitId, unsigned accessMode);
int DoPPROTest();
}
