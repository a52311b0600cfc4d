// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The keys under which an analysis keeps its settings and results in its settings container:
/// rate-equation units, reaction kinetics, regression controls, the RC1 charge and the results
/// of the last regression.
#pragma once

#include "previous/unitopbase4/UnitOpData.h"

namespace vq4 {

/// Records in the key table: record 0 is unused, record i describes key i (1 to 45).
inline constexpr int AnalysisKeyCount = 46;

/// The named keys the rate regression reads and writes.
enum AnalysisKey : int
{
    KeyReactionCount = 1,
    KeyTimeUnits = 2,
    KeyVolumeUnits = 3,
    KeyActivationUnits = 4,
    KeyMoleUnits = 5,
    KeyTemperatureReference = 6,
    KeyReactionKinetics = 7,
    KeyRegressionType = 12,
    KeySolver = 13,
    KeyMode = 14,
    KeyParameterCount = 16,
    KeySamplings = 17,
    KeyVariablesTolerance = 18,
    KeyFunctionTolerance = 19,
    KeyFactorTolerance = 20,
    KeyReactionTemperature = 21,
    KeyReactionPressure = 22,
    KeyReactionVolume = 23,
    KeyDeltaTime = 24,
    KeyRegressedCurves = 25,
    KeyStandardDeviation = 26,
    KeyEuclideanNorm = 27,
    KeyRegressedParameters = 28,
    KeyCurvePoint = 30,
    KeyParameterValue = 31,
    KeyXAxis = 33,
    KeyRC1 = 37,
    KeyCurveDescription = 38,
    KeyCurve = 39,
    KeyCurveDescriptions = 40,
    KeyRC1Charge = 41,
    KeyRC1Dose = 42,
    KeyInitialGuessCurves = 43,
    KeyInitialStandardDeviation = 44,
    KeyInitialEuclideanNorm = 45,
};

/// The key table AnalysisKeyTable (AnalysisKeyCount records).
const UnitOpData* GetAnalysisKeys();
/// The record of one key (1 to 45); record 0 for any other number.
const UnitOpData& AnalysisKeyRecord(int key);

} // namespace vq4
