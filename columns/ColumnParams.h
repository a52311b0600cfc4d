// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the column unit records (`EBUFFER::params`, the index is the
/// parameter number - 1, as in the unit type's label file), one namespace per unit type.
#pragma once

namespace tav {

/// Every column type (crude tower, tower, simultaneous-correction column, extraction column and
/// batch column) keeps its number of stages at the same index.
inline constexpr int ColumnNumberOfStages = 1;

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
} // namespace towr

/// Simultaneous-correction column (`UnitType::Scds`, "SCDS").
namespace scds {
inline constexpr int NumberOfStages = ColumnNumberOfStages;
inline constexpr int CondenserKind = 7;
inline constexpr int TopTargetMode = 9;
inline constexpr int CondenserPressureDrop = 23;
inline constexpr int ColumnPressureDrop = 24;
inline constexpr int TopPressure = 33;
} // namespace scds

/// Batch column (`UnitType::BatchColumn`, "BATC").
namespace batc {
inline constexpr int NumberOfStages = ColumnNumberOfStages;
inline constexpr int NumberOfOperatingSteps = 2;
inline constexpr int StageHoldup = 3;
inline constexpr int CondenserHoldup = 4;
inline constexpr int HoldupBasis = 5;
} // namespace batc

} // namespace tav
