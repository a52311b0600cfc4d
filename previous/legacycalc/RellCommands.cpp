// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's option, plot, sizing and view commands. The tools themselves are the
/// current engine's where it has them: the previous records are handed to its record store
/// first, and a tool that prints into an open report prints into the command's view report.
#include "previous/legacycalc/RellCommands.h"

#include "engine/MessageFile.h"
#include "engine/UnitType.h"
#include "engine/idnames.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/FormRoutes.h"
#include "previous/legacycalc/ModelExpert.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellCommandFrame.h"
#include "previous/legacycalc/RellReportLines.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/columns/RateStage.h"
#include "previous/legacycalc/sizing/ControlValveSizing4.h"
#include "previous/legacycalc/sizing/Depressuring4.h"
#include "previous/legacycalc/sizing/EquipmentCost4.h"
#include "previous/legacycalc/sizing/OrificeSizing4.h"
#include "previous/legacycalc/sizing/ReliefSizing4.h"
#include "previous/legacycalc/sizing/SolidCo2Check4.h"
#include "previous/legacycalc/sizing/TraySizing4.h"
#include "previous/legacycalc/sizing/VesselSizing4.h"
#include "previous/legacycalc/tools/BatchColumnReports.h"
#include "previous/legacycalc/tools/BinodalTrace.h"
#include "previous/legacycalc/tools/BipRegression.h"
#include "previous/legacycalc/tools/ColumnProfilePlot.h"
#include "previous/legacycalc/tools/DistillationCurve.h"
#include "previous/legacycalc/tools/EnvelopeBranch.h"
#include "previous/legacycalc/tools/PureRegression.h"
#include "previous/legacycalc/tools/StreamPropertyPlot.h"
#include "previous/legacycalc/tools/TxyDiagram.h"
#include "services/assay/AssayCurves.h"
#include "services/assay/Characterization.h"
#include "services/batch/BatchColumnViews.h"
#include "services/batch/BreaHistory.h"
#include "services/internals/PackSizing.h"
#include "services/internals/TraySizing.h"
#include "services/phase/BinaryDiagram.h"
#include "services/phase/BinodalDiagram.h"
#include "services/phase/Hydrates.h"
#include "services/phase/PhaseEnvelope.h"
#include "services/phase/TocCod.h"
#include "services/regression/BipRegression.h"
#include "services/regression/ElectrolyteRegression.h"
#include "services/regression/PureRegression.h"
#include "services/reports/CompositeCurves.h"
#include "services/reports/HeatCurves.h"
#include "services/reports/ProfilePlot.h"
#include "services/reports/StreamPropertyPlot.h"
#include "services/reports/TrayReports.h"
#include "services/thermo/ModelSelection.h"
#include "services/thermo/ParticleSizes.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using tav::UnitType;

namespace vq4 {

namespace {

using Report = RellCommandReport;

/// A tool with forms, plots or a report of its own, on the previous records.
template <class Fn>
void tool(Report kind, int titleId, Fn fn)
{
    RunRellCommand(kind, titleId, [&] {
        loadEngineRecords();
        fn();
    });
}

/// A tool that prints into the open report: its lines go into the command's view report.
template <class Fn>
void printout(int titleId, Fn fn)
{
    RunRellCommand(Report::View, titleId, [&] {
        loadEngineRecords();
        rptEngineLines(fn);
    });
}

} // namespace

void RellAssayCharacterization()
{
    tool(Report::Title, 43717, &::assay_characterization);
}

void RellBIPRegression()
{
    tool(Report::Title, 43718, &bip_regression_command);
}

void RellCalcEquipCost()
{
    RunRellCommand(Report::None, 0, [] { cost_menu(); });
}

void RellElecRegression()
{
    tool(Report::None, 0, [] {
        // The set-up record is edited in this engine's dialogs.
        {
            const ScopedFormRoute route(&routeElectrolyteRegressionForms);
            ::Edit_elec_rgs_data();
        }
        // The command reloads the shared component tables from the shared engine's job at its
        // end; this job's own (its components and electrolyte species) are loaded again.
        ReloadRellCOMPDB();
    });
}

void RellHydrates()
{
    tool(Report::View, 43690, &::hydrate);
}

void RellKOption()
{
    tool(Report::None, 0, &previous_k_option);
}

void RellMassTransferTest()
{
    RunRellCommand(Report::None, 0, [] { scd::MT_test(); });
}

void RellPlotBatchHistory()
{
    // The previous job's step records and history files.
    tool(Report::None, 0, &vq4::batch::plot_previous_batch_history);
}

void RellPlotBinodal()
{
    tool(Report::Title, 43719, &vq4::plot_lle_binodal);
}

void RellPlotCompositHC()
{
    tool(Report::Title, 43720, &::plot_comphc);
}

void RellPlotDistCurves()
{
    tool(Report::Title, 43721, &vq4::plot_dist_curves);
}

void RellPlotEnvelopes()
{
    // The envelope command with this engine's tracing of the dew curve and the quality lines
    // above one half.
    tool(Report::Title, 43738, [] { ::envl(&vq4::previous_quality_branch); });
}

void RellPlotHeatCurves()
{
    tool(Report::Title, 43722, &::plot_heat_curves);
}

void RellPlotStreamProps()
{
    tool(Report::Title, 43723, &vq4::plot_stream_props);
}

void RellPlotTowerProfiles()
{
    tool(Report::None, 0, &vq4::plot_tower_profile);
}

void RellPlotTPXY()
{
    tool(Report::Title, 43724, &vq4::plot_tpxy);
}

void RellPureRegression()
{
    tool(Report::Title, 43725, &pure_regress_command);
}

void RellSizeControlValve()
{
    RunRellCommand(Report::View, 43691, [] { cvalve_sizing(); });
}

void RellSizeOrifice()
{
    RunRellCommand(Report::View, 43692, [] { orifice_sizing(); });
}

void RellSizePacking()
{
    RunRellCommand(Report::View, 43693, [] { pack_sizing(); });
}

void RellSizeReliefDevice()
{
    // The record is edited in the tabbed relief sheet where the generated dialogs are bound.
    RunRellCommand(Report::View, 43695, [] {
        const ScopedFormRoute route(&routeReliefForm);
        relief_device_sizing();
    });
}

void RellSizeTrays()
{
    RunRellCommand(Report::View, 43696, [] { tray_sizing(); });
}

void RellSizeVessel()
{
    RunRellCommand(Report::View, 43697, [] { vessel_sizing(); });
}

void RellSolidCO2()
{
    RunRellCommand(Report::View, 43698, [] { co2s(); });
}

void RellTankDepress()
{
    RunRellCommand(Report::Title, 43726, [] { depressuring_unit(); });
}

void RellTOCCOD()
{
    tool(Report::Title, 43727, [] {
        // The streams and components are chosen in this engine's dialogs.
        const ScopedFormRoute route(&routeTocCodForms);
        ::TOC_COD();
    });
}

void RellViewBatchHistory()
{
    printout(43173, [] {
        // One batch unit picked on the flowsheet; a batch column's step results on the
        // profile's flow basis.
        short types[3] = {tav::unitCode(tav::UnitType::BatchColumn),
                          tav::unitCode(tav::UnitType::BatchReactor),
                          tav::unitCode(tav::UnitType::DynamicVessel)};
        short ids[1] = {0};
        char prompt[100] = {};
        std::snprintf(prompt, sizeof prompt, "%s", tav::messageText(1804).c_str());
        if (::Sel_Unit_Ids(ids, 1, 3, types, prompt) < 1 || ids[0] <= 0)
            return;
        UNIT_REC unit {};
        if (Get_Unit_Rec(&unit, ids[0]) != 0 || unit.type != UnitType::BatchColumn)
            return;
        vq4::batch::batch_step_results(ids[0], short(Get_Comp_FlowUnits() + 1), 1, 0);
    });
}

void RellViewConvergence()
{
    RunRellCommand(Report::View, 43047, [] { view_convergence(false); });
}

void RellViewDistCurves()
{
    printout(43184, &::view_assay);
}

void RellViewPSD()
{
    printout(43185, &::view_psd);
}

void RellViewThermo()
{
    RunRellCommand(Report::View, 43186, [] { view_thermo(); });
}

void RellViewTopology()
{
    // The unit reader's one-record cache may hold a unit that was edited since.
    Clear_Unit_Rec_Cache();
    RunRellCommand(Report::View, 43187, [] { view_topology(); });
}

void RellViewTowerProfiles()
{
    RunRellCommand(Report::View, 43188, [] { view_tower_profile(); });
}

void RellViewTrayComps()
{
    printout(43189, &::view_tray_compositions);
}

void RellViewTrayProps()
{
    RunRellCommand(Report::View, 43190, [] { view_tray_properties(); });
}

void RellViewUnitOps(const NkUIntArray& ids)
{
    std::vector<short> list;
    for (int k = 0; k < ids.GetSize(); ++k)
        if (ids.GetAt(k) != 0)
            list.push_back(short(ids.GetAt(k)));
    if (list.empty())
        return;
    RunRellCommand(Report::View, 43223, [&] { view_unit_results(list, 4); });
}

} // namespace vq4
