// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the dynamic vessel's dialogs exchange with the plug-in: the history plot's options, the
/// component scale-factor grid and the input sheet's page members, which the plug-in fills from
/// the unit's data and takes back after OK. The dialogs live in the vessel's window library.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace vq4 {

/// The history plot's options: plot frequency and y range as typed, the twelve plot items.
struct HistoryPlotMembers
{
    std::string m_Frequency = "1";
    std::string m_YMin;
    std::string m_YMax = "1";
    int m_Items[12] = {};
};

/// The input sheet: every parameter of its pages as its control holds it (reals as text in the
/// user's units, radio groups and lists as indices, check boxes as 0 or 1), by key.
struct VesselSheetMembers
{
    std::array<std::string, 91> m_Text;
    std::array<int, 91> m_Index {};
    /// The unit's charge records (keys 33 and 34), for the charge buttons.
    unsigned m_InitialChargeID = 0;
    unsigned m_CurrentChargeID = 0;
};

/// The dialogs run modally: 1 after OK, 2 after Cancel.
using HistoryPlotOptionsFn = int (*)(HistoryPlotMembers* members);
/// The scale-factor grid over one row of four factors (total, light, heavy, vapour) per named
/// component, edited in place.
using ComponentScalesFn = int (*)(const std::vector<std::string>& names,
                                  std::vector<std::array<double, 4>>& rows);
/// The input sheet of the unit; the charge IDs are created on demand through the callback.
using VesselInputSheetFn = int (*)(unsigned userID,
                                   const std::string& label,
                                   VesselSheetMembers* members,
                                   unsigned (*chargeID)(void* context, unsigned key),
                                   void* context);

} // namespace vq4
