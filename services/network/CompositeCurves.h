// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The judgement of an exchanger of several streams by its composite curves: the streams that
/// give heat, joined into one hot curve, are never colder than the streams that take it, joined
/// into one cold curve, at any duty of a counter-current arrangement (the one that allows the
/// most: composites that cross there cross in every arrangement).
#pragma once

#include "engine/records.h"

#include <string>
#include <vector>

namespace tav {

/// One stream of an exchanger: its id, its inlet and its outlet.
struct ExchangerStream
{
    short id = 0;
    SBUFFER in {};
    SBUFFER out {};
};

/// Appends what the composite curves break ("heat direction: along the composite curves ...")
/// to `broken`. Each stream's curve is flashed by the job's models at temperatures between its
/// ends, its pressure taken linearly with its temperature from inlet to outlet; the composites
/// are compared at the streams' ends, at points between them and where the two come closest,
/// to `curveTemperature` of the stated tolerances.
void judgeCompositeCurves(const std::vector<ExchangerStream>& giving,
                          const std::vector<ExchangerStream>& taking,
                          std::vector<std::string>& broken);

/// The smallest temperature difference [R] between the hot and the cold composite curves at
/// equal duty in counter-current: at each stream's ends and at points between them the other
/// composite's temperature with the same heat (each curve flashed as `judgeCompositeCurves`
/// does). Negative where the composites cross; NaN where a curve has no flash.
double compositeMinimumApproach(const std::vector<ExchangerStream>& giving,
                                const std::vector<ExchangerStream>& taking);

} // namespace tav
