// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Association of hydrogen fluoride in the vapour solved with the SRK cubic.
#include "engine/thermo/HfAssociation.h"

#include "engine/EngUnits.h"
#include "engine/thermo/CubicEos.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double R = 10.731;

double monomerF(double z1, double y)
{
    return (6.0 - 5.0 * z1 - 6.0 * y + 5.0 * y * z1) / (6.0 - 5.0 * y);
}

} // namespace

double KHF(double T)
{
    return std::pow(51.71475231355471, 5) *
           std::pow(10.0, 8910.0 / (T / tav::RankinePerKelvin) - 43.65);
}

double HFHRxn(double T)
{
    return 1.987 * T * T * (std::log(KHF(T + 0.001)) - std::log(KHF(T))) / 0.001;
}

double Kz_fun(double z1, double Kp, double y)
{
    const double f = monomerF(z1, y);
    const double g = y > 0.0 ? (6.0 - 5.0 * z1 - 6.0 * f) / y : 1.0;
    return Kp * std::pow(z1, 6) - std::pow(g, 5) * (1.0 - z1 - f);
}

double Z_fun(double Z,
             double K,
             double T,
             double P,
             double A,
             double B,
             double bm,
             short,
             float* x,
             double* nr,
             double* z1,
             double* nrz1)
{
    const double V = Z * R * T / P;
    const double Kp = K * std::pow(R * T / (V - bm), 5);
    const double y = ihf >= 0 ? x[ihf] : 0.0;
    double z = *z1 > 0.0 ? *z1 : (3.0 - std::sqrt(1.0 + 8.0 * Kp)) * y / (2.0 * (1.0 - Kp));
    if (y > 0.0) {
        z = std::clamp(z, 1e-30, y);
        for (int it = 0; it < 50; ++it) {
            const double r = Kz_fun(z, Kp, y);
            const double dz = 1e-4 * z;
            const double d = (Kz_fun(z + dz, Kp, y) - r) / dz;
            if (d == 0.0)
                break;
            const double step = std::clamp(-r / d, -0.1, 0.1);
            z = std::clamp(z + step, 1e-30, y);
            if (std::fabs(r) < 1e-8 && std::fabs(step / z) < 1e-4)
                break;
        }
    }
    double n = 1.0;
    if (y > 0.0)
        n = y / (6.0 - 5.0 * z - 6.0 * monomerF(z, y));
    *nr = n;
    *z1 = z;
    *nrz1 = z * n;
    return Z * Z * Z - n * Z * Z + (A - n * B - B * B) * Z - A * B;
}

void Solv_HF_Z(float* z,
               double T,
               double P,
               double A,
               double B,
               double bmix,
               short phase,
               double* Z,
               double* nr,
               double* z1,
               double* nrz1)
{
    const double K = KHF(T);
    const double zmin = 1.001 * bmix * P / (R * T);
    double zz = phase == 1 ? 1.0 : 1.01 * zmin;
    const double limit = phase == 1 ? 0.1 : 0.02;
    *z1 = 0.0;
    for (int it = 0; it < 50; ++it) {
        const double r = Z_fun(zz, K, T, P, A, B, bmix, phase, z, nr, z1, nrz1);
        const double dz = 1e-4 * zz;
        double zs = *z1, ns = *nr, nzs = *nrz1;
        const double r2 = Z_fun(zz + dz, K, T, P, A, B, bmix, phase, z, &ns, &zs, &nzs);
        const double d = (r2 - r) / dz;
        if (d == 0.0)
            break;
        const double step = std::clamp(-r / d, -limit, limit);
        zz = std::max(std::max(zz + step, zmin), 1e-10);
        if (std::fabs(r) < 1e-8 && std::fabs(step / zz) < 1e-4)
            break;
    }
    Z_fun(zz, K, T, P, A, B, bmix, phase, z, nr, z1, nrz1);
    *Z = zz;
}
