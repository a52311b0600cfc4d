// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flowsheet's convergence parameters (CONV, 72 bytes): the recycle limit, method and
/// tolerances (range-checked), Wegstein bounds, damping, flash settings, the calculation sequence
/// and the steady or dynamic run; "Sequential Secant" is offered only with the previous sequence
/// off.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class CONVDlg : public GenDlg
{
public:
    CONVDlg(int unitId, unsigned accessMode);
    ~CONVDlg() override;

protected:
    bool OnInitDialog() override;

private:
    /// Update of "Sequential Secant": offered only when runs do not take the previous sequence.
    void OnUpdateSequentialSecant();
};

} // namespace vq4

extern "C" {
int DoCONVDlg(void* record, int unitId, unsigned accessMode);
int DoCONVTest();
}
