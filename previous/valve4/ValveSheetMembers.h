// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The members of the control valve's two-page input sheet, which the plug-in fills from the
/// unit's data (reals as texts in the user's units) and takes back after OK; the sheet lives in
/// the valve's window library.
#pragma once

#include <string>

namespace vq4 {

struct ValveSheetMembers
{
    /// Page 1: the coefficient, rangeability, critical flow factor, supply and downstream
    /// pressures, stem position, time constant, Av, Bv, the four results and the maximum flow.
    std::string m_Coef, m_Range, m_CritFF, m_Supply, m_Downstream, m_Position, m_TimeConst, m_Av,
        m_Bv, m_MassRate, m_CtrlOut, m_SSPosition, m_SSCtrlOut, m_MaxFlow;
    std::string m_Controller;  ///< the controller's user id, as typed
    std::string m_Destination; ///< the destination's user id, as typed
    int m_Type = 0;            ///< 0 equal percentage, 1 linear
    int m_Phase = 0;           ///< 0 vapour, 1 non-flashing liquid, 2 two-phase
    int m_Option = 0;          ///< the valve style 0 to 7
    int m_Manual = 0;
    int m_SaveHistory = 0;
    /// Page 2: the run-time plot.
    int m_PlotOn = 0;
    int m_PlotFlags[5] = {}; ///< flow, position, downstream P, pressure drop, upstream P
    std::string m_Frequency, m_YMin, m_YMax;
};

/// The critical flow factor's text of a valve style.
const char* ValveCritFFText(int option);

/// Runs the sheet modally: 1 after OK (the members as entered), 2 after Cancel.
using ValveInputSheetFn = int (*)(unsigned userID,
                                  const std::string& label,
                                  ValveSheetMembers* members);

} // namespace vq4
