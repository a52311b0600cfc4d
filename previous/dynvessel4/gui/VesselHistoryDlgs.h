// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's history plot options dialog and its component scale-factor grid.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dynvessel4/DynVesselDlgMembers.h"

namespace vq4 {

class HistoryPlotOptionsDlg : public BaseDlg
{
public:
    HistoryPlotOptionsDlg();
    HistoryPlotMembers m_members;

    static constexpr unsigned TemplateId = 134;
    enum : int
    {
        IdFrequency = 4668,
        IdYMin = 4666,
        IdYMax = 4667,
        IdHeatDuty = 4672,
        IdTotalHeat = 4664,
        IdCharge = 4665,
    };
    /// The check box of plot item i (0 to 11).
    static int ItemControl(int item);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

} // namespace vq4

extern "C" int DynVesselHistoryPlotOptions(vq4::HistoryPlotMembers* members);
extern "C" int DynVesselComponentScales(const std::vector<std::string>& names,
                                        std::vector<std::array<double, 4>>& rows);
