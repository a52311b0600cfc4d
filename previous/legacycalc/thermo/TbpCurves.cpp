// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's petroleum curves and points.
#include "previous/legacycalc/thermo/TbpCurves.h"

#include "engine/props/Distillation.h"
#include "engine/props/PetroleumProps.h"
#include "engine/utilities.h"
#include "services/assay/CurveConversions.h"
#include "services/thermo/PetroleumCurves.h"

namespace vq4 {

void d86(float* flows, double percent, float* result)
{
    tav::PreviousEngineRules rules;
    ::d86(flows, percent, result);
}

void tbptod86()
{
    tav::PreviousEngineRules rules;
    ::tbptod86();
}

void flap(float* flows, float* result)
{
    tav::PreviousEngineRules rules;
    ::flap(flows, result);
}

void pour(float* flows, float* result)
{
    tav::PreviousEngineRules rules;
    ::pour(flows, result);
}

void tbp10mm(float* flows, double percent, float* result)
{
    tav::PreviousEngineRules rules;
    ::tbp10mm(flows, percent, result);
}

void calc_d86cr(float* flows, double percent, float* work)
{
    tav::PreviousEngineRules rules;
    ::calc_d86cr(flows, percent, work);
}

} // namespace vq4
