// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's relief vessel geometry.
#include "previous/legacycalc/sizing/ReliefVessel4.h"

#include "previous/legacycalc/ReportLines4.h"

#include <algorithm>
#include <cmath>

namespace vq4 {

namespace {

constexpr double RvPi = 3.14159;
constexpr short RvLevelNotConverged = 2417;

/// Area and depth of a head of diameter D.
void rvHead(short type, double D, double ratio, double& area, double& depth)
{
    const double e = head_depth_ratio(type, ratio);
    depth = type == 3 ? 0.0 : type == 1 ? D / 2.0 : e * D / 2.0;
    switch (type) {
    case 0:
        area = 1.19 * D * D;
        break;
    case 1:
        area = RvPi * D * D / 2.0;
        break;
    case 3:
        area = RvPi * D * D / 4.0;
        break;
    case 4:
        area = RvPi * D / 2.0 * std::sqrt(D * D / 4.0 + depth * depth);
        break;
    default:
        area = 0.918 * D * D;
        break;
    }
}

double rvHeight(double R, double L, double e, short horizontal)
{
    return horizontal != 0 ? 2.0 * R : L + 2.0 * e * R;
}

} // namespace

RVALV_INP relief_input_defaults()
{
    RVALV_INP r {};
    r.backPressure = 14.696f;
    r.maxOutletDrop = 10.0f;
    return r;
}

double head_depth_ratio(short headType, double stored)
{
    if (stored > 1e-10)
        return stored;
    switch (headType) {
    case 1:
    case 4:
        return 1.0;
    case 3:
        return 0.0;
    case 0:
        return 0.5;
    default:
        return 0.27;
    }
}

double ExposedArea(short fireModel,
                   double D,
                   double L,
                   short horizontal,
                   short headType,
                   double level,
                   double elevation,
                   double depthRatio,
                   short topHeadType,
                   double topDepthRatio)
{
    if (headType == 5)
        return (fireModel == 2 || fireModel == 3 ? 0.55 : 0.5) * RvPi * D * D;
    const double S = RvPi * D * L;
    double Ab = 0, hb = 0, At = 0, ht = 0;
    rvHead(headType, D, depthRatio, Ab, hb);
    rvHead(topHeadType, D, topDepthRatio, At, ht);
    const double T = At + Ab + S;
    if (horizontal != 0) {
        if (fireModel == 2 || fireModel == 3)
            return 0.75 * T < 200.0 ? T : 0.75 * T;
        if (fireModel == 1)
            return 0.75 * T;
        const double h =
            std::clamp(std::min(level + elevation, 25.0) - elevation, 0.001 * D, 0.9999 * D);
        return T * 4.0 * std::asin(std::sqrt(h / D)) / (2.0 * RvPi);
    }
    double Sw = S, Tw = T;
    if (elevation < 0.0) {
        Sw = RvPi * D * std::max(0.0, elevation + L + hb);
        Tw = Sw + Ab;
    }
    const bool flatOnGround = headType == 3 && elevation < 1e-10;
    if (fireModel >= 1 && fireModel <= 3) {
        if (2.0 * hb + elevation + L < 30.0) {
            if (flatOnGround)
                return elevation < 0.0 ? Sw + Ab : Ab + S;
            return elevation < 0.0 ? Tw : T;
        }
        double Lw = std::max(0.0, 30.0 - elevation - hb), extra = 0.0;
        if (Lw > L) {
            Lw = L;
            extra = Ab;
        }
        if (!(elevation > 0.0))
            extra = 0.0;
        return RvPi * D * Lw + extra + (flatOnGround ? 0.0 : Ab);
    }
    double Hw = std::max(0.0, std::min(level + elevation, 25.0) - elevation - hb), extra = 0.0;
    if (L < Hw) {
        Hw = L;
        extra = Ab;
    }
    if (elevation > 0.0)
        return RvPi * D * Hw + extra + Ab;
    return RvPi * D * std::max(0.0, elevation + hb + Hw) + extra;
}

void vessel_volume(double R, double L, double e, short headType, double* total, double* head)
{
    const double R3 = R * R * R;
    double Vh = 0.0;
    switch (headType) {
    case 0:
        Vh = 2.0 / 3.0 * RvPi * R3 * e;
        break;
    case 1:
        Vh = 2.0 / 3.0 * RvPi * R3;
        break;
    case 2:
        Vh = RvPi / 2.0 * e * R3 * (1.0 + e * e / 3.0);
        break;
    case 4:
        Vh = RvPi * R3 * e / 3.0;
        break;
    default:
        break;
    }
    *head = Vh;
    *total = 2.0 * Vh + RvPi * R * R * L;
}

double vessel_liquid_volume(double R,
                            double L,
                            double e,
                            short horizontal,
                            double total,
                            double head,
                            double h,
                            short* code)
{
    *code = 0;
    if (h <= 0.0)
        return 0.0;
    if (horizontal != 0) {
        if (h > 2.0 * R) {
            *code = 1;
            return total;
        }
        // The circular segment below the level (or the circle less the empty segment above it).
        auto segment = [R](double y) {
            return R * R * std::acos((R - y) / R) - (R - y) * std::sqrt(2.0 * R * y - y * y);
        };
        const double area = h <= R ? segment(h) : RvPi * R * R - segment(2.0 * R - h);
        const double u = h / R;
        return L * area + 2.0 * 0.75 * u * u * (1.0 - u / 3.0) * head;
    }
    const double d = e * R;
    if (h > L + 2.0 * d) {
        *code = 1;
        return total;
    }
    if (h < d) {
        const double t = h / d;
        return 1.5 * t * t * (1.0 - t / 3.0) * head;
    }
    if (h <= d + L)
        return head + RvPi * R * R * (h - d);
    const double w = d > 0.0 ? (h - d - L) / d : 0.0;
    return head + RvPi * R * R * L + 1.5 * w * (1.0 - w * w / 3.0) * head;
}

double vessel_level_from_volume(
    double R, double L, double e, short horizontal, double total, double head, double V)
{
    const double height = rvHeight(R, L, e, horizontal);
    if (V > total)
        return height;
    if (!(V > 0.0))
        return 0.0;
    short code = 0;
    auto residual = [&](double level) {
        return 1.0 - vessel_liquid_volume(R, L, e, horizontal, total, head, level, &code) / V;
    };
    double level = 0.3 * height;
    for (int pass = 0; pass < 50; ++pass) {
        const double r = residual(level);
        if (std::fabs(r) < 0.0001)
            return level;
        const double dl = 0.005 * level;
        const double slope = (residual(level + dl) - r) / dl;
        double step = slope != 0.0 ? -r / slope : 0.1 * height;
        step = std::clamp(step, -0.1 * height, 0.1 * height);
        level = std::clamp(level + step, 1e-8, height);
    }
    if (V <= 0.98 * total) {
        rpt_msg(RvLevelNotConverged);
        return level;
    }
    return height;
}

} // namespace vq4
