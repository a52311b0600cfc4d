// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equilibrium data of one electrolyte reaction over the job's species (ELER, 82 bytes,
/// packed): the five constants of ln K, the basis of K and ten rows of species and coefficient.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class ELERDlg : public GenDlg
{
public:
    ELERDlg(int unitId, unsigned accessMode);
};

} // namespace vq4

extern "C" {
int DoELERDlg(void* record, int unitId, unsigned accessMode);
int DoELERTest();
}
