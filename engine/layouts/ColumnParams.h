// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the column unit records (`EBUFFER::params`, the index is the
/// parameter number - 1, as in the unit type's label file), one namespace per unit type.
#pragma once

namespace tav {

/// Every column type (crude tower, tower, simultaneous-correction column, extraction column and
/// batch column) keeps its number of stages at the same index.
inline constexpr int ColumnNumberOfStages = 1;

/// Tower and simultaneous-correction column: above 1, the column's stage pressures are written to
/// its pressure profile file after the run.
inline constexpr int ColumnPressureProfileOption = 193;

/// Dynamic columns: 1 when the column's pressure is a variable of the pressure-flow network (set
/// from the dynamic set-up at time zero).
inline constexpr int ColumnPressureVaries = 210;

/// Crude tower with side strippers (`UnitType::TowerPlus`, "TPLS").
namespace tpls {
inline constexpr int NumberOfStages = ColumnNumberOfStages;
inline constexpr int CondenserDuty = 3;
inline constexpr int ReboilerDuty = 4;
} // namespace tpls

/// Distillation tower (`UnitType::Tower`, "TOWR").
namespace towr {
inline constexpr int NumberOfStages = ColumnNumberOfStages;
inline constexpr int StageOfInlet1 = 2;
inline constexpr int StageOfSideDraw1 = 7;
inline constexpr int TopPressure = 11;
inline constexpr int CondenserPressureDrop = 12;
inline constexpr int ColumnPressureDrop = 13;
inline constexpr int CondenserType = 14;
inline constexpr int CondenserTargetMode = 15;
inline constexpr int CondenserTarget = 16;
inline constexpr int ReboilerTargetMode = 20;
inline constexpr int CondenserDuty = 39;
inline constexpr int ReboilerDuty = 40;
inline constexpr int StageTargetStage = 49; ///< stage of the stage target
inline constexpr int StageTargetMode = 50;  ///< mode of the stage target
inline constexpr int StageTargetValue = 51; ///< value of the stage target
inline constexpr int PressureProfileOption = ColumnPressureProfileOption;
} // namespace towr

/// Simultaneous-correction column (`UnitType::Scds`, "SCDS").
namespace scds {
inline constexpr int NumberOfStages = ColumnNumberOfStages;
inline constexpr int CondenserKind = 7;
inline constexpr int TopTargetMode = 9;
inline constexpr int CondenserPressureDrop = 23;
inline constexpr int ColumnPressureDrop = 24;
inline constexpr int TopPressure = 33;
inline constexpr int TrayReactions = 51;   ///< above 0: tray reactions
inline constexpr int RateBasedOption = 55; ///< 0 equilibrium stages, 1 packed, 2 trays
inline constexpr int RigorousMode = 124;   ///< dynamic column: 1 once past start-up
inline constexpr int PressureProfileOption = ColumnPressureProfileOption;
} // namespace scds

/// Batch column (`UnitType::BatchColumn`, "BATC").
namespace batc {
inline constexpr int NumberOfStages = ColumnNumberOfStages;
inline constexpr int NumberOfOperatingSteps = 2;
inline constexpr int StageHoldup = 3;
inline constexpr int CondenserHoldup = 4;
inline constexpr int HoldupBasis = 5;
inline constexpr int HoldupProfileFile = 6; ///< above 0: the inner-stage holdups come from a file
inline constexpr int CondenserType = 7;     ///< 0 total, 1 partial, 2 and 3 with decanter
inline constexpr int PressureProfileFile = 11; ///< above 0: the stage pressures come from a file
inline constexpr int SolutionMethod = 12;      ///< 0 inside-out, otherwise simultaneous correction
inline constexpr int StageOfSideDraw1 = 18;    ///< stages of side draws 1 to 5 follow
inline constexpr int StageOfSideHeater1 = 23;  ///< stages of side heaters 1 to 5 follow
} // namespace batc

} // namespace tav
