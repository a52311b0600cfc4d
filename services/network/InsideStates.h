// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The states inside a unit that its last calculation reached and its report prints beside its
/// outlets: the points of a plug-flow reactor's profile and the stages of a column. A unit whose
/// inside is hotter than its outlets uses its models at these states, so the judgement of a
/// model's range takes them as states the run reached, as it takes the unit's outlets.
#pragma once

#include "engine/records.h"

#include <string>
#include <vector>

namespace tav {

/// One state inside a unit: temperature [R], pressure [psia], the component flows [lbmol/h]
/// (a profile point's fractions of its total flow times that flow), whether it may hold liquid,
/// and where it lies, in the words of a warning ("the profile of unit 1 at 9.817 ft3").
struct InsideState
{
    double T = 0.0, P = 0.0;
    std::vector<float> flows;
    bool holdsLiquid = true;
    std::string where;
};

/// The states inside unit e that the files its last calculation wrote hold: a kinetic reactor's
/// plug-flow profile (its file "X", a point per interval), a distillation column's or an
/// extractor's stages (its profile "P", each stage's vapour and liquid, or its two liquids). A
/// unit of another type, or whose file is missing or short, has none. The caller judges only a
/// unit that did not fail: a failed unit's files may hold a trial of its search.
std::vector<InsideState> insideStates(const EBUFFER& e);

} // namespace tav
