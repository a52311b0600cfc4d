// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The vessel sizing record (88 bytes) in two dialogs: VESSEL, the general design data of the
/// vessel (its type, K factor, design pressure, stress, joint efficiencies, allowances, head,
/// material density, straight flange and minimum diameter), and HORVES, what only a horizontal
/// vessel needs (Kv multiplier, L/D, minimum retention time, vapour area fraction). Each leaves
/// the other's fields as they are.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class VESSELDlg : public GenDlg
{
public:
    VESSELDlg(int unitId, unsigned accessMode);
};

class HORVESDlg : public GenDlg
{
public:
    HORVESDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoVESSELDlg(void* record, int unitId, unsigned accessMode);
int DoVESSELTest();
int DoHORVESDlg(void* record, int unitId, unsigned accessMode);
int DoHORVESTest();
}
