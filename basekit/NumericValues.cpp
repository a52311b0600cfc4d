// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Special floating-point values from fixed bit patterns, and polynomial evaluation.
#include "basekit/NumericValues.h"

#include "basekit/NkVector.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

float floatFromBits(std::uint32_t bits)
{
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

double doubleFromBits(std::uint64_t bits)
{
    double d = 0.0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

} // namespace

float FLT_POSINF()
{
    return floatFromBits(0x7F800000u);
}

float FLT_NEGINF()
{
    return floatFromBits(0xFF800000u);
}

float FLT_POSNAN()
{
    return floatFromBits(0x7F800001u);
}

float FLT_NEGNAN()
{
    return floatFromBits(0xFF800001u);
}

double DBL_POSINF()
{
    return doubleFromBits(0x7FF0000000000000ull);
}

double DBL_NEGINF()
{
    return doubleFromBits(0xFFF0000000000000ull);
}

double DBL_POSNAN()
{
    return doubleFromBits(0x7FF0000000000001ull);
}

double DBL_NEGNAN()
{
    return doubleFromBits(0xFFF0000000000001ull);
}

double CalcPolynomial(double x, double a0, double a1, double a2, double a3, double a4, double a5)
{
    return a0 + x * (a1 + x * (a2 + x * (a3 + x * (a4 + x * a5))));
}

void CalcPolynomial(const double& x, NkVector& coef, NkBOOLVector&, double& y, NkVector& dyda)
{
    const int n = coef.GetSize();
    if (n == 0 || n > 6)
        return;
    const double powers[6] = {1.0, x, x * x, std::pow(x, 3), std::pow(x, 4), std::pow(x, 5)};
    double a[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int k = 0; k < n; ++k) {
        dyda[k] = powers[k];
        a[k] = coef[k];
    }
    y = CalcPolynomial(x, a[0], a[1], a[2], a[3], a[4], a[5]);
}
