// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's option, plot, sizing and view commands: one argument-less command per
/// interactive tool, each running its engine routine in the common command frame (wait cursor,
/// report title or view report, faults of the routine discarded, report closed).
#pragma once

#include "basekit/NkUIntArray.h"

namespace vq4 {

void RellAssayCharacterization();
void RellBIPRegression();
void RellCalcEquipCost();
void RellElecRegression();
void RellHydrates();
void RellKOption();
/// The mass-transfer test of a picked column: its rate-based stages over its stored profile.
void RellMassTransferTest();
void RellPlotBatchHistory();
void RellPlotBinodal();
void RellPlotCompositHC();
void RellPlotDistCurves();
void RellPlotEnvelopes();
void RellPlotHeatCurves();
void RellPlotStreamProps();
void RellPlotTowerProfiles();
void RellPlotTPXY();
void RellPureRegression();
void RellSizeControlValve();
void RellSizeOrifice();
void RellSizePacking();
void RellSizeReliefDevice();
void RellSizeTrays();
void RellSizeVessel();
void RellSolidCO2();
void RellTankDepress();
void RellTOCCOD();
void RellViewBatchHistory();
void RellViewConvergence();
void RellViewDistCurves();
void RellViewPSD();
void RellViewThermo();
void RellViewTopology();
void RellViewTowerProfiles();
void RellViewTrayComps();
void RellViewTrayProps();
/// The results of the listed units (ids of 0 are left out); no report without a unit.
void RellViewUnitOps(const NkUIntArray& ids);

} // namespace vq4
