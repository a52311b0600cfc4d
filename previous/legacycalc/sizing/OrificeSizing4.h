// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's orifice sizing: the "$OR<stream id>" record of a stream (14 bytes:
/// taps, pipe inside diameter [in], differential pressure [in of water], plate expansion), the
/// bore by the discharge-coefficient equation of the taps with the gas expansion factor and the
/// two-phase quality correction, printed into the open report.
#pragma once

namespace vq4 {

/// The command: one stream picked (message 1591), its record edited in the form "ORIFICE" and
/// stored whatever the form answers, and the stream sized.
void orifice_sizing();
/// Sizes the stream from its stored record; without a pipe diameter the stream's line is sized
/// first (form "LINE") and its inside diameter used. The bore ratio found, 0 when nothing was
/// sized.
double orifice_size_stream(short id);
/// The sizing proper: prints the phase table, the taps, Re, the flow factor, C, Y, beta and the
/// bore; the bore ratio, 0 without flow. phase: 0 liquid, 1 vapour, 2 two-phase.
double orifice_calc(double T,
                    double P,
                    double V,
                    double L,
                    double rhoV,
                    double rhoL,
                    double muV,
                    double muL,
                    double k,
                    double z,
                    double D,
                    double dP,
                    short taps,
                    short phase,
                    double t);

} // namespace vq4
