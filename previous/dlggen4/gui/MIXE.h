// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream mixer (MIXE, 32 bytes): outlet pressure, the inlets whose flow or pressure the
/// automatic calculation back-calculates, and the outlet phase, offered only when the job has
/// electrolyte species.
#pragma once

#include "previous/dlggen4/gui/GenFrame.h"

namespace vq4 {

class MIXEDlg : public GenDlg
{
public:
    MIXEDlg(int unitId, unsigned accessMode);
    /// Enables the output phase list or its label when the job has electrolyte species,
    /// greys it otherwise.
    void OnUpdateOutputPhase(QWidget* control);
    bool electrolytes() const { return m_electrolytes != 0; }

protected:
    bool OnInitDialog() override;

private:
    int m_electrolytes = 0;
};

} // namespace vq4

extern "C" {
int DoMIXEDlg(void* record, int unitId, unsigned accessMode);
int DoMIXETest();
}
