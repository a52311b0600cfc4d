// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Orifice sizing: the bore of a square-edged orifice plate that gives a differential pressure
/// for a stream in a pipe, by the Stolz discharge coefficient with the tap terms of the four tap
/// kinds and the expansibility factor, for liquid, gas and two-phase flow.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
/// The `$OR` sizing record of a stream (14 bytes).
struct OrificeSizingRecord
{
    std::int16_t taps;    ///< 0 flange, 1 corner, 2 D and D/2, 3 pipe taps
    float pipeDiameter;   ///< D [in]
    float differential;   ///< hw [in of water]; the calculation runs only when above 0
    float plateExpansion; ///< linear expansion coefficient of the plate [1/R]
};
#pragma pack(pop)
static_assert(sizeof(OrificeSizingRecord) == 14);

namespace tav::sizing {

struct OrificeInput
{
    double T = 0, P = 0, Wv = 0, Wl = 0, rhov = 0, rhol = 0, muv = 0, mul = 0;
    double k = 1.3, z = 0;
    int taps = 0;
    double D = 0, hw = 0, alpha = 0;
    int regime = 0; ///< 0 liquid, 1 vapour, 2 two-phase
};
struct OrificeResult
{
    bool sized = false;
    int regime = 0;
    double Re = 0, K = 0, beta = 0, C = 0, Y = 1, bore = 0, lossCoefficient = 0;
    double H = 1, hwExpansion = 0, Fa = 1;
};

/// Discharge coefficient of a plate of diameter ratio beta by the Stolz equation with the taps'
/// terms, at the pipe Reynolds number Re, in a pipe of D inches.
double stolzCoefficient(int taps, double beta, double D, double Re);
/// The bore that gives the differential.
OrificeResult orifice_bore(const OrificeInput& in);

} // namespace tav::sizing

/// The orifice sizing command: pick a stream, edit its `$OR` record, size.
void orifice_sizing();
/// Sizes the orifice of a stream from its stored record and prints the report.
void orifice_calc(short streamId);
