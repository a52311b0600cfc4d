// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Overall tray efficiencies and the column liquid viscosity.
#include "services/internals/TrayEfficiency.h"

#include "engine/CompData.h"
#include "engine/UnitType.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/records.h"
#include "engine/recstore.h"

#include <algorithm>
#include <cmath>
#include <vector>

using tav::UnitType;

namespace {

float bounded(double e)
{
    return float(std::clamp(e, 0.00001, 1.0));
}

} // namespace

void trayeff(double mu, double alpha, double L, double V, double h, float* E1, float* E2)
{
    const double x = mu * alpha;
    *E1 = bounded(0.492 * std::pow(x, -0.245));
    *E2 = bounded(std::pow(10.0, 1.67 - 0.25 * std::log10(x) + 0.3 * std::log10(L / V) + 0.09 * h) /
                  100.0);
}

void absorber_tray_efficiency(
    double mu, double K, double rho, double mw, double L, double V, double h, float* E1, float* E2)
{
    const double x = K * mw * mu / rho;
    *E1 = bounded(std::pow(10.0, 1.5966 - 0.29125 * std::log10(x)) / 100.0);
    *E2 = bounded(std::pow(10.0, 1.6 - 0.38 * std::log10(x) + 0.25 * std::log10(L / V) + 0.09 * h) /
                  100.0);
}

double column_liquid_viscosity(const EBUFFER& unit, std::FILE* profile, short N)
{
    const int n = std::clamp<int>(nc, 0, 200);
    std::vector<float> flows(200, 0.0f);
    if (unit.type == UnitType::BatchColumn) {
        // One record of temperature, pressure, a third value, the vapour and the liquid
        // component flows per stage.
        if (!profile || N < 1)
            return 0.0;
        const long record = long(3 + 2 * n) * long(sizeof(float));
        std::vector<float> rec(std::size_t(3 + 2 * n), 0.0f);
        if (std::fseek(profile, record * (N - 1), SEEK_SET) != 0 ||
            std::fread(rec.data(), sizeof(float), rec.size(), profile) != rec.size())
            return 0.0;
        std::copy_n(rec.begin() + 3 + n, n, flows.begin());
        return lvisco(flows.data(), rec[0], rec[1]);
    }
    std::vector<short> outlets;
    for (short s : unit.streams) {
        if (s == 0)
            break;
        SBUFFER rec;
        if (Get_Stream_Rec(&rec, short(std::abs(s))) != 0)
            continue;
        if (s > 0)
            for (int i = 0; i < n; ++i)
                flows[std::size_t(i)] += rec.comp_flow[i];
        else
            outlets.push_back(short(-s));
    }
    if (outlets.size() < 2)
        return 0.0;
    SBUFFER a, b;
    if (Get_Stream_Rec(&a, outlets[0]) != 0 || Get_Stream_Rec(&b, outlets[1]) != 0)
        return 0.0;
    return lvisco(flows.data(), 0.5 * (double(a.temperature) + double(b.temperature)),
                  double(b.pressure));
}
