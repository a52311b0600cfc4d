// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Product properties of petroleum streams.
#include "engine/props/PetroleumProps.h"

#include "engine/CompData.h"
#include "engine/casefiles.h"
#include "engine/props/Distillation.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/utilities.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr double BpSg = 0.068472345;

struct Characterisation
{
    double sg = 0.0, tb = 0.0, k = 0.0;
};

/// Gravity, mean-average boiling point and Watson factor; false for an empty stream.
bool characterise(float* flows, Characterisation& c)
{
    if (!(vadd(flows, nc) > 0.0f))
        return false;
    c.sg = streamSpecificGravity(flows);
    c.tb = GetMeABP(flows);
    c.k = c.sg > 0.0 ? std::pow(c.tb, 0.33333) / c.sg : 0.0;
    return true;
}

} // namespace

float streamSpecificGravity(float* flows)
{
    float vol = 0.0f;
    const float b = bpsd(flows, &vol);
    if (!(b > 0.0f))
        return 0.0f;
    return float(vadd(flows, nc) * mweight(flows) / b * BpSg);
}

void flap(float* const flows, float* fp)
{
    float t10 = 0.0f;
    d86(flows, 10.0, &t10);
    *fp = t10 > 1.0f ? float(1.0 / (-0.014568 + 2.84947 / t10 + 0.001903 * std::log(t10))) : 0.0f;
}

void pour(float* const flows, float* pp)
{
    *pp = 0.0f;
    if (!(vadd(flows, nc) > 0.0f))
        return;
    const double sg = streamSpecificGravity(flows);
    if (!(sg > 0.0))
        return;
    const double nu = lvisco(flows, 560.0, 14.7) / sg;
    const double M = mweight(flows);
    if (!(nu > 0.0) || !(M > 0.0))
        return;
    const double v = 234.85 * std::pow(sg, 2.970566) * std::pow(M, 0.61235 - 0.473575 * sg) *
                     std::pow(nu, 0.310331 - 0.32834 * sg);
    *pp = v > 0.0 ? float(v) : 0.0f;
}

float CloudPoint(float* flows)
{
    Characterisation c;
    if (!characterise(flows, c) || !(c.tb > 0.0))
        return 0.0f;
    return float(std::pow(10.0, 5.49 * std::log10(c.tb) - 0.712 * std::pow(c.tb, 0.315) -
                                    0.133 * c.sg - 7.41));
}

float FreezingPoint(float* flows)
{
    Characterisation c;
    if (!characterise(flows, c))
        return 0.0f;
    return float(-2390.42 + 1826.0 * c.sg + 122.49 * c.k - 0.135 * c.tb);
}

float SmokePoint(float* flows)
{
    Characterisation c;
    if (!characterise(flows, c))
        return 0.0f;
    return pexp(-1.028 + 0.474 * c.k - 0.00168 * c.tb);
}

float AnilinePoint(float* flows)
{
    Characterisation c;
    if (!characterise(flows, c))
        return 0.0f;
    return float(-1253.7 - 0.139 * c.tb + 107.8 * c.k + 868.7 * c.sg);
}

float CetaneIndex(float* flows)
{
    Characterisation c;
    if (!characterise(flows, c) || !(c.sg > 0.0))
        return 0.0f;
    const double api = 141.5 / c.sg - 131.5, t = c.tb - 459.67;
    if (t <= 0.0)
        return 0.0f;
    const double l = std::log10(t);
    return float(415.26 - 7.673 * api + 0.186 * t + 3.503 * api * l - 193.816 * l);
}

float RefractiveIndex(float* flows)
{
    Characterisation c;
    if (!characterise(flows, c) || !(c.sg > 0.0) || !(c.tb > 0.0))
        return 0.0f;
    const double I = 0.02266 * pexp(0.0003905 * c.tb + 2.468 * c.sg - 0.0005704 * c.tb * c.sg) *
                     std::pow(c.tb, 0.0572) * std::pow(c.sg, -0.72);
    return float(std::sqrt((1.0 + 2.0 * I) / (1.0 - I)));
}

short SaveCrudePropCurve(char* name, short dir, float* x, float* y, short n)
{
    std::FILE* f = KVDIRfopen(dir, name, "w");
    if (!f)
        return 1;
    short count = 0;
    for (short k = 0; k < n; ++k)
        if (y[k] != 0.0f)
            ++count;
    std::fprintf(f, "%hd \n", count);
    for (short k = 0; k < n; ++k)
        if (y[k] != 0.0f)
            std::fprintf(f, "%e %e \n", double(x[k]), double(y[k]));
    std::fclose(f);
    return 0;
}

short ReadCrudePropCurve(char* name, short dir, float* x, float* y, short n)
{
    std::FILE* f = KVDIRfopen(dir, name, "r");
    if (!f)
        return 0;
    short count = 0, read = 0;
    if (std::fscanf(f, "%hd", &count) == 1)
        while (read < count && read < n && std::fscanf(f, "%e %e", &x[read], &y[read]) == 2)
            ++read;
    std::fclose(f);
    return read;
}
