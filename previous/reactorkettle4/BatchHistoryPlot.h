// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's history plot: its settings (item 278, 118 bytes), the plotter that turns
/// the reactor's history records into the curves of the live plot, and the drawing of the plot
/// from the history files once the settings and the component scale factors are chosen.
#pragma once

#include "basekit/NkBOOLVector.h"
#include "basekit/NkObject.h"
#include "basekit/NkVector.h"

#include <string>

class NkObArray;
class PPData;

namespace vq4 {

class UnitOpDataArray;

/// The curve flags of the three curve tables: reactor rows 0-23, jacket rows 24-35,
/// internal-coil rows 36-46.
constexpr int HistoryCurveFlags = 47;

class HistoryPlotSettings : public NkObject
{
public:
    ~HistoryPlotSettings() override;

    unsigned m_Frequency = 0;
    int m_TimeUnit = 0;
    double m_YMin = 0.0;
    double m_YMax = 0.0;
    int m_CompositionMode = 0;
    int m_BaseComp = 0;
};

/// Writes item 278 of the unit from the settings and the curve flags (as the plot options sheet
/// stores them).
void StoreHistorySettingsItem(UnitOpDataArray& data,
                              const HistoryPlotSettings& settings,
                              const NkBOOLVector& flags);

class HistoryPlotter : public NkObject
{
public:
    HistoryPlotter(int flags, unsigned numComps, const PPData* data);
    ~HistoryPlotter() override;
    HistoryPlotter(const HistoryPlotter&) = delete;
    HistoryPlotter& operator=(const HistoryPlotter&) = delete;

    /// Item 278 of the unit into the settings and flags; the composition flag follows the mode.
    /// False without the item.
    bool LoadHistorySettings(const UnitOpDataArray& data);
    /// The scale factors of the components (the grid's column); the count of non-zero ones.
    int CopyScaleFactors(const NkVector& factors);
    void BuildHistoryAxisTitles(std::string& xTitle, std::string& yTitle) const;
    /// The values of the current record (named for record 1) into m_Values.
    void CollectHistoryValues(unsigned recID, UnitOpDataArray* unitData, NkVector& work);
    void CollectHistoryCompositionValues(unsigned recID, UnitOpDataArray* unitData, NkVector& work);
    /// Sum of amount / total x molar mass; 0 for a total of 0.
    double MixtureMolarMass(const NkVector& amounts, double total) const;

    int m_CurveCount = 0;
    double m_Time = 0.0;
    NkVector m_ScaleFactors;
    const PPData* m_PPData = nullptr;
    HistoryPlotSettings m_Settings;
    NkObArray* m_Values = nullptr;
    NkBOOLVector m_Flags;
    const UnitOpDataArray* m_Record = nullptr;

private:
    unsigned m_NumComps = 0;
};

/// Draws the history plot of the unit whose records are kept under histUnit (its plot title
/// shows shownUnit) with the plotter's settings and scale factors; the unit's data array is
/// stored back through the host on every way out. Always 0.
int DrawBatchHistory(unsigned histUnit,
                     unsigned shownUnit,
                     UnitOpDataArray* data,
                     HistoryPlotter& plotter);

} // namespace vq4
