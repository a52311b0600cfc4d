// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Polynomial K-value and enthalpy models.
#include "engine/thermo/PolyModels.h"

#include "engine/EngUnits.h"
#include "engine/jobreset.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"

#include <cmath>

float* akc_ptr = nullptr;
short ko = 0;
short kptu = 0;
float kpref = 0.0f;
float* ahvc_ptr = nullptr;
float* ahlc_ptr = nullptr;
short ihvo = 0;
short ihlo = 0;
short hptu = 0;
short hphu = 0;

namespace {
const bool registered = (tav::registerJobReset(&tav::resetPolyModels), true);

float evaluate(const float* a, double t, short option)
{
    float v = poly5(a[0], a[1], a[2], a[3], a[4], t);
    khopt(&v, t, option);
    return v;
}
} // namespace

namespace tav {
void resetPolyModels()
{
    delete[] akc_ptr;
    delete[] ahvc_ptr;
    delete[] ahlc_ptr;
    akc_ptr = ahvc_ptr = ahlc_ptr = nullptr;
    ko = kptu = ihvo = ihlo = hptu = hphu = 0;
    kpref = 0.0f;
}
} // namespace tav

float poly5(double a0, double a1, double a2, double a3, double a4, double t)
{
    return static_cast<float>(a0 + t * (a1 + t * (a2 + t * (a3 + t * a4))));
}

void khopt(float* v, double t, short option)
{
    const double x = *v;
    switch (option) {
    case 2:
        *v = static_cast<float>(std::pow(10.0, x));
        break;
    case 3:
        *v = static_cast<float>(tav::clippedUnlessPrevious(x));
        break;
    case 4:
        *v = static_cast<float>(x * x);
        break;
    case 5:
        *v = static_cast<float>(x * x * x);
        break;
    case 6:
        *v = static_cast<float>(x * x * t);
        break;
    case 7:
        *v = static_cast<float>(x * x * x * t);
        break;
    default:
        break;
    }
}

void kpoly(double T, double P, float* K)
{
    const double t = tshow(T, kptu);
    for (short i = 0; i < nc; ++i) {
        K[i] = akc_ptr ? evaluate(akc_ptr + 5 * i, t, ko) : 1.0f;
        if (kpref > 0.0f)
            K[i] = static_cast<float>(kpref * K[i] / P);
    }
}

void hpoly(float* x, double T, short phase, double* H)
{
    *H = 0.0;
    const float* c = phase == 1 ? ahvc_ptr : ahlc_ptr;
    if (!c)
        return;
    const short option = phase == 1 ? ihvo : ihlo;
    const double t = tshow(T, hptu);
    double h = 0.0;
    for (short i = 0; i < nc; ++i)
        h += x[i] * evaluate(c + 5 * i, t, option);
    const double mass = Put_Mass_Rate(1.0);
    *H = htobtu(h, hphu) / (mass != 0.0 ? mass : 1.0);
}
