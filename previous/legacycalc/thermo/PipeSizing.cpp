// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's pipe sizing and fittings.
#include "previous/legacycalc/thermo/PipeSizing.h"

#include "engine/jobpaths.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/legacycalc/thermo/GasLine.h"
#include "previous/legacycalc/thermo/LineRoutines.h"
#include "services/sizing/LineCorrelations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace vq4 {

namespace {

constexpr short OutsideBakerChart = 678;
constexpr double VelocityFactor = 0.0509; // ft3/h in an inside diameter in inches to ft/s
constexpr int MaxFittingTypes = 300;
/// Upper bound of the enlargement steps of the sizing to a target gradient: the steps of 0.25 in
/// beyond the table reach 250 ft long before it.
constexpr int MaxEnlargements = 12000;

/// The fittings table "$FIT": the job's own, else the one of the previous engine's system
/// folder. The name is looked up as it
/// stands (the data-file lookup by kind would find this engine's "$FIT.SF", whose rows have
/// another layout).
std::string fittingsTable()
{
    for (const std::string& candidate :
         {std::string(Get_Job_File("$FIT")), vq4::GetSystemPathPrefix() + "$FIT"}) {
        const std::string path = tav::resolveCase(candidate);
        if (std::FILE* f = std::fopen(path.c_str(), "r")) {
            std::fclose(f);
            return path;
        }
    }
    return {};
}

} // namespace

void pipe_size_calc(double p,
                    double wv,
                    double wl,
                    double rhov,
                    double rhol,
                    double muv,
                    double mul,
                    double sigma,
                    double qliq,
                    short method,
                    short mode,
                    short schedule,
                    double length,
                    double roughness,
                    double elevation,
                    double hwfactor,
                    double nominal,
                    double target,
                    float* id,
                    float* nominalOut,
                    float* dp)
{
    *id = *nominalOut = *dp = 0.0f;
    tav::line::LineResults& r = tav::line::lineResults();
    r = {};
    if (method <= 0)
        method = 3;
    if (mode == 4 || mode == 5)
        mode = 0;
    if (!(rhov > 0.0))
        rhov = 1.0;
    if (!(rhol > 0.0))
        rhol = 1.0;
    if (!(sigma > 0.0))
        sigma = 10.0;
    if (!(length > 0.0))
        length = 100.0;
    if (!(roughness > 0.0))
        roughness = 0.00015;
    if (!(hwfactor > 0.0))
        hwfactor = 100.0;
    const double wt = wv + wl;
    const bool gasLine = method == short(PipeMethod::GasLine);
    if (!(wt > 0.0) && !gasLine)
        return;
    // A gas line without flow counts as all gas.
    const double x = wt > 0.0 ? wv / wt : 1.0;
    const bool isothermalGas = gasLine && x > 0.99;

    float d = 0.0f, nom = 0.0f;
    const bool rating = (mode < 1 || mode > 3) && nominal > 0.0;
    if (rating) {
        pipe_id_lookup(schedule, nominal, &d);
        nom = float(nominal);
    } else {
        mode = std::max<short>(mode, 1);
        econ_diameter(mode, wl, wv, rhol, rhov, mul, muv, mode == 2 ? target : 0.0, &d);
        if (mode != 1)
            d = std::max(0.01f, 0.75f * d);
        if (schedule > 0)
            pipe_size_select(schedule, d, &nom, &d);
        else
            nom = d;
    }

    float gradient = 0.0f;
    for (int round = 0;; ++round) {
        const double Q = wl / rhol + wv / rhov;
        r.mixtureDensity = Q > 0.0 ? wt / Q : 0.0;
        r.velocity = VelocityFactor * Q / (double(d) * d);
        r.minimumVelocity =
            r.mixtureDensity > 0.0
                ? std::pow(10.0, std::log10(d) - 0.46583 * std::log10(r.mixtureDensity) + 0.45198)
                : 0.0;
        bool beggs = false;
        if (isothermalGas) {
            float p2 = float(0.9 * p), w = float(wv);
            gas_line(p, &p2, d, length, roughness, rhov, &w, muv, 1);
            gradient = float((p - p2) / length * 100.0);
        } else if (method == short(PipeMethod::WaterLine)) {
            hazen_dp(qliq, d, hwfactor, &gradient);
        } else if (method == short(PipeMethod::SteamLine)) {
            fritzsche_dp(wv, rhov, d, &gradient);
        } else if (method == short(PipeMethod::BeggsBrill) && wv > 0.0 && wl > 0.0) {
            float elevationGradient = 0, accelerationGradient = 0;
            beggs_brill(wv, wl, rhov, rhol, muv, mul, sigma, d, length, elevation, p, &gradient,
                        &elevationGradient, &accelerationGradient, &r.pattern);
            r.elevationDrop = elevationGradient / 100.0 * elevation;
            r.accelerationDrop = accelerationGradient / 100.0 * length;
            beggs = true;
        } else {
            float velocity = 0;
            twophase_dp(method, &r.pattern, wv, wl, rhov, rhol, muv, mul, sigma, d, roughness,
                        &gradient, &velocity);
        }
        r.frictionDrop = gradient / 100.0 * length;
        if (!beggs)
            r.elevationDrop = flanigan_head(elevation, d, wv, wl, rhov, rhol);
        // Sizing to a target enlarges the line until its gradient meets the target (a target
        // that is not positive cannot be met and sizes nothing further).
        if (mode != 2 || !(target > 0.0) || gradient <= target || round >= MaxEnlargements)
            break;
        d += 0.0001f;
        pipe_size_select(schedule, d, &nom, &d);
    }

    *id = d;
    *nominalOut = nom;
    *dp = gradient;
    if (isothermalGas || method == short(PipeMethod::SteamLine))
        r.vapourGradient = gradient;
    if (method == short(PipeMethod::WaterLine))
        r.liquidGradient = gradient;
    if (r.outOfMap) {
        prnmsg(OutsideBakerChart);
        uspec[0] = OutsideBakerChart;
    }
}

double fittings_length(double d, double f, const float* counts, double beta)
{
    const std::string path = fittingsTable();
    std::FILE* in = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (in == nullptr)
        return 0.0;
    struct Fitting
    {
        double perInch = 0, K = 0, base = 0;
    };
    std::vector<Fitting> table;
    char line[512];
    while (int(table.size()) < MaxFittingTypes && std::fgets(line, sizeof line, in) != nullptr) {
        Fitting t;
        if (std::sscanf(line, "%le %le %le ", &t.perInch, &t.K, &t.base) != 3)
            t = {};
        table.push_back(t);
    }
    std::fclose(in);
    // Without a friction factor the resistance-coefficient fittings have no length.
    const bool withFriction = f > 0.0;
    double total = 0.0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Fitting& t = table[i];
        double Leq = 0.0;
        if (t.perInch > 0.0)
            Leq = t.perInch * d;
        else if (t.K > 0.0 && withFriction)
            Leq = d / 12.0 * t.K / f;
        else if (withFriction)
            Leq = d / 12.0 * (1.0 - beta * beta) * t.base / f;
        total += double(counts[i]) * Leq;
    }
    return total;
}

} // namespace vq4
