// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's plots against time, shared by the run plot (drawn while a dynamic run
/// proceeds) and the history plot (drawn from the recorded history): the twelve plot items, the
/// points of one time, the component curves, the plot document and its axis titles.
#pragma once

#include "basekit/NkObject.h"

#include <string>
#include <vector>

class NkObArray;

namespace vq4 {

class NkXYDoc;
class UnitOpDataArray;

/// One value of one curve at one time.
class PlotPoint : public NkObject
{
public:
    PlotPoint(int curve, double value, std::string label);
    NkObject* Clone() const override { return new PlotPoint(*this); }

    int m_Curve = 0;      ///< 1 for the first curve of a time
    double m_Value = 0.0; ///< user's units
    std::string m_Label;  ///< the curve's label on the first time of a plot, empty afterwards
};

/// A plot item of the vessel: its flag key, its value key, its label and its unit class.
struct VesselPlotItem
{
    unsigned flagKey;
    unsigned valueKey;
    unsigned labelID;
    int unitClass;
};

/// The twelve plot items in plot order; item 12 stands for the component curves.
const VesselPlotItem* VesselPlotItemTable();
constexpr int VesselPlotItemCount = 12;

/// Per-component values by position in the job's component list, one vector for each phase:
/// total, light liquid, heavy liquid, vapour.
struct VesselPhaseVectors
{
    std::vector<double> phase[4];
};

/// The user's unit label of a unit class of the plot items; empty for any other class.
std::string GetUnitLabel(int unitClass);
/// The x title ("Time" and the run-time unit) and the y title of the items set.
void MakePlotTitles(const bool flags[VesselPlotItemCount],
                    std::string& xTitle,
                    std::string& yTitle);
/// Appends the points of one time of the items set, in plot order; the component curves (item
/// 12) take the factors and the holdups (internal molar amounts). Returns the point count.
int CollectPlotPoints(const UnitOpDataArray& source,
                      const bool flags[VesselPlotItemCount],
                      const VesselPhaseVectors& factors,
                      const VesselPhaseVectors& holdups,
                      bool first,
                      NkObArray& points);
/// The component curves: for each component and phase whose factor is not 0, factor times the
/// holdup in the user's flow unit.
void CollectComponentPoints(const VesselPhaseVectors& factors,
                            const VesselPhaseVectors& holdups,
                            bool first,
                            NkObArray& points,
                            int& curve);
/// The plot's title: "Dynamic Vessel <n> -label Plot".
std::string VesselPlotTitle(unsigned plotArgument, const UnitOpDataArray* data);
/// Opens the plot document of one curve per point (the plot window's document manager owns it).
NkXYDoc* OpenPlotDocument(unsigned plotArgument,
                          const UnitOpDataArray* data,
                          const NkObArray& points,
                          double xStart,
                          double xEnd,
                          double yMin,
                          double yMax,
                          const std::string& xTitle,
                          const std::string& yTitle);
/// Hands the points of one time to the document; the points are released.
void AddPlotPoints(NkXYDoc* document, double time, NkObArray& points);
/// Releases the points of a list.
void ReleasePlotPoints(NkObArray& points);

/// The component scale factors of `DV_COMP_PLOT_SCALES` by list position; false when the item
/// is absent. A record of a component no longer in the list is skipped; stale is set when the
/// list holds another component at the position found.
bool LoadComponentScales(const UnitOpDataArray& data, VesselPhaseVectors& factors, bool& stale);

/// The history plot export: scale factors and options asked for, the options stored with the
/// unit, the unit's history drawn; 0.
int DynVesselPlotHistory(unsigned unitNumber, unsigned plotArgument, UnitOpDataArray* data);
/// Draws the unit's history records: its first record and every frequency-th after it.
void PlotHistoryRecords(unsigned unitNumber,
                        unsigned plotArgument,
                        const UnitOpDataArray& data,
                        int frequency,
                        double yMin,
                        double yMax,
                        const bool flags[VesselPlotItemCount],
                        const VesselPhaseVectors& factors);

} // namespace vq4
