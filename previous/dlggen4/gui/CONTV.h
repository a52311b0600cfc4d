// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The control valve sizing record of one stream (CONTV, 18 bytes, packed): downstream pressure,
/// critical flow and correction factors, the seat and the static head.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class CONTVDlg : public GenDlg
{
public:
    CONTVDlg(int id, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoCONTVDlg(void* record, int id, unsigned accessMode);
int DoCONTVTest();
}
