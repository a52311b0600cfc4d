// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The members of the PID controller's three-page input sheet, which the plug-in fills from the
/// unit's data (reals as texts in the user's units) and takes back after OK; the sheet lives in
/// the PID controller's window library.
#pragma once

#include <string>

namespace vq4 {

struct PIDSheetMembers
{
    // Page 1 "Configuration".
    int m_Switch = 0, m_Cascade = 0, m_CascadeOption = 0, m_ObjectFlag = 0, m_Jacket = 0;
    std::string m_SetPoint, m_OtherID, m_TrayNo;
    unsigned m_ObjectRec = 0; ///< the measured stream's or unit's record id
    unsigned m_Variable = 0;  ///< the measured variable (stream-data id or data id)
    int m_VariableUnits = 0;  ///< its unit class (-1 unknown)
    unsigned m_Component = 0; ///< the component chosen, 0 for none
    // Page 2 "Settings".
    std::string m_PropBand, m_IntegralTime, m_DerivativeTime, m_Bias, m_XMin, m_XMax, m_IMin,
        m_IMax, m_DeltaTime, m_TotalTime, m_Upper, m_Lower, m_SumErr, m_Error, m_Output;
    int m_ErrorFlag = 0, m_Sensor = 0, m_LimitOption = 0;
    // Page 3 "Plot Options".
    int m_PlotOn = 0;
    int m_Save[5] = {};
    int m_Plot[5] = {};
    std::string m_Frequency, m_YMin, m_YMax;
};

/// Runs the sheet modally: 1 after OK (the members as entered), 2 after Cancel.
using PIDInputSheetFn = int (*)(unsigned userID,
                                const std::string& label,
                                PIDSheetMembers* members);

} // namespace vq4
