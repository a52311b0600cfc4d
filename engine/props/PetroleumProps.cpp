// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Product properties of petroleum streams.
#include "engine/props/PetroleumProps.h"

#include "engine/CompData.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/jobreset.h"
#include "engine/props/CrudeProperties.h"
#include "engine/props/Distillation.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/TableModels.h"
#include "engine/utilities.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

CRUDE_PROP* crdp[200] = {};

namespace {

constexpr double BpSg = 0.068472345;

const bool s_resetRegistered = [] {
    tav::registerJobReset([] { std::fill(std::begin(crdp), std::end(crdp), nullptr); });
    return true;
}();

/// Mass average of slot k: sum x m c / (mean molecular weight x sum x); 0 for an empty stream.
float massContent(float* flows, int k)
{
    const double F = vadd(flows, nc);
    if (!(F > 0.0))
        return 0.0f;
    const double M = mweight(flows);
    if (!(M > 0.0))
        return 0.0f;
    double s = 0.0;
    for (short i = 0; i < nc; ++i)
        s += double(flows[i]) * cmp[i]->mw * crudeValue(i, k);
    return float(s / (M * F));
}

/// A significant pseudo-component without a value in slot k.
bool lacks(short i, double x, int k)
{
    return idcom[i] > 5000 && x > ftol && crudeValue(i, k) <= 0.0f;
}

short volumeContent(float* flows, int k, float* value)
{
    *value = 0.0f;
    const double F = vadd(flows, nc);
    if (!(F > 0.0))
        return 1;
    double sw = 0.0, s = 0.0;
    short status = 0;
    for (short i = 0; i < nc; ++i) {
        const double w = bpi(i) * flows[i];
        sw += w;
        s += w * crudeValue(i, k);
        if (idcom[i] > 5000 && cmp[i]->mabp > 1059.56f && flows[i] / F > ftol &&
            crudeValue(i, k) <= 0.0f)
            status = 1;
    }
    *value = sw > 0.0 ? float(s / sw) : 0.0f;
    return status;
}

double blendingIndex(double r)
{
    return r > 80.0 ? std::pow(10.0, 0.004346 * r + 1.4127) : 0.265 * r + 36.4;
}

short octane(bool research, short method, float* flows, double level, float* value)
{
    *value = 0.0f;
    const double F = vadd(flows, nc);
    if (!(F > 0.0))
        return 1;
    const int rk = research ? CRUDE_PROP::Ron : CRUDE_PROP::Mon;
    const int sk = research ? CRUDE_PROP::Mon : CRUDE_PROP::Ron;
    std::vector<double> w(std::size_t(nc), 0.0);
    double sw = 0.0;
    bool lacksR = false, lacksS = false;
    for (short i = 0; i < nc; ++i) {
        w[std::size_t(i)] = bpi(i) * flows[i];
        sw += w[std::size_t(i)];
        lacksR = lacksR || lacks(i, flows[i] / F, rk);
        lacksS = lacksS || lacks(i, flows[i] / F, sk);
    }
    if (!(sw > 0.0))
        return 1;
    if (method == 0) {
        double s = 0.0;
        for (short i = 0; i < nc; ++i)
            s += w[std::size_t(i)] * crudeValue(i, rk);
        *value = float(s / sw);
        return lacksR ? 1 : 0;
    }
    if (method == 2 && !lacksS) {
        double rbar = 0, J1 = 0, sens = 0, o1 = 0, o2 = 0, a1 = 0, a2 = 0;
        for (short i = 0; i < nc; ++i) {
            const double v = w[std::size_t(i)] / sw;
            const double r = crudeValue(i, rk);
            const double d = crudeValue(i, CRUDE_PROP::Ron) - crudeValue(i, CRUDE_PROP::Mon);
            const double o = crudeValue(i, CRUDE_PROP::Olefins);
            const double a = crudeValue(i, CRUDE_PROP::Aromatics);
            rbar += v * r;
            J1 += v * r * d;
            sens += v * d;
            o1 += v * o;
            o2 += v * o * o;
            a1 += v * a;
            a2 += v * a * a;
        }
        const double J = J1 - rbar * sens, O = o2 - o1 * o1, A = a2 - a1 * a1;
        float c[3];
        if (research) {
            c[0] = float(0.03324 * J + 0.00085 * O);
            c[1] = float(0.04563 * J + 0.00066 * O - 0.00042 * A);
            c[2] = float(0.05242 * J + 0.00084 * O - 0.0008 * A);
        } else {
            c[0] = float(0.04285 * J + 0.00066 * O - 0.00632 * A * A / 10000.0);
            c[1] = float(0.04422 * J - 0.00752 * A * A / 10000.0);
            c[2] = float(0.03532 * J - 0.00849 * A * A / 10000.0);
        }
        float correction = c[0];
        if (level > 0.0) {
            float levels[3] = {0.0f, 1.5f, 3.0f};
            quafit(level, &correction, 3, levels, c);
        }
        *value = float(rbar + correction);
        return 0;
    }
    if (method == 1 || method == 2) {
        double s = 0.0;
        for (short i = 0; i < nc; ++i)
            s += w[std::size_t(i)] * blendingIndex(crudeValue(i, rk));
        const double bi = s / sw;
        // The linear index of RON 80 is 57.6 up to rounding; it stays on the linear branch.
        const bool logarithmic = bi > 57.6 * (1.0 + 1e-12);
        *value = float(logarithmic ? (std::log10(bi) - 1.4127) / 0.004346 : (bi - 36.4) / 0.265);
        return (lacksR || method == 2) ? 1 : 0;
    }
    return 0;
}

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

namespace {

/// Specific gravity of the stream: its mass over its standard liquid volume times `factor`.
float specificGravity(float* flows, double factor)
{
    float vol = 0.0f;
    const float b = bpsd(flows, &vol);
    if (!(b > 0.0f))
        return 0.0f;
    return float(vadd(flows, nc) * mweight(flows) / b * factor);
}

} // namespace

float streamSpecificGravity(float* flows)
{
    return specificGravity(flows, BpSg);
}

void flap(float* const flows, float* fp)
{
    float t10 = 0.0f;
    d86(flows, 10.0, &t10);
    // The previous engine computes it whenever the 10 % point exists.
    const float lowest = tav::previousEngineRules() ? 0.0f : 1.0f;
    *fp = t10 > lowest ? float(1.0 / (-0.014568 + 2.84947 / t10 + 0.001903 * std::log(t10))) : 0.0f;
}

void pour(float* const flows, float* pp)
{
    *pp = 0.0f;
    if (!(vadd(flows, nc) > 0.0f))
        return;
    // The previous engine's pour point takes its own mass-over-volume factor.
    const double sg = specificGravity(flows, tav::previousEngineRules() ? 0.0685295 : BpSg);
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
    tav::closeWrittenFile(f);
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
    tav::closeWrittenFile(f);
    return read;
}

float crudeValue(short i, int k)
{
    return i >= 0 && i < 200 && crdp[i] ? crdp[i]->v[k] : 0.0f;
}

float SulfurContent(float* flows)
{
    return massContent(flows, CRUDE_PROP::Sulfur);
}

float NitrogenContent(float* flows)
{
    return massContent(flows, CRUDE_PROP::Nitrogen);
}

float NickelContent(float* flows)
{
    return massContent(flows, CRUDE_PROP::Nickel);
}

float CarbonContent(float* flows)
{
    return massContent(flows, CRUDE_PROP::Carbon);
}

float VanadiumContent(float* flows)
{
    return massContent(flows, CRUDE_PROP::Vanadium);
}

short AromaticsContent(float* flows, float* value)
{
    return volumeContent(flows, CRUDE_PROP::Aromatics, value);
}

short NaphthenesContent(float* flows, float* value)
{
    return volumeContent(flows, CRUDE_PROP::Naphthenes, value);
}

short OlefinsContent(float* flows, float* value)
{
    return volumeContent(flows, CRUDE_PROP::Olefins, value);
}

short ResearchOctaneNumber(short method, float* flows, double level, float* value)
{
    return octane(true, method, flows, level, value);
}

short MotorOctaneNumber(short method, float* flows, double level, float* value)
{
    return octane(false, method, flows, level, value);
}
