// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rod-baffle shell side worked from its formulas for Kern's shell (Process Heat Transfer,
/// 1950, Ex. 7.3: 21.25 in, 158 tubes of 1 in on a 1.25 in square pitch, 16 ft) with rod rings
/// 6 in apart and a shell-to-baffle clearance of 3/16 in: ring 1 in wide (shells of 18 to 72 in),
/// ring ID = Db - 2; free area (Ds^2 - N d^2) pi/576; bypass (Ds^2 - Dotl^2 - (Db^2 - ID^2))
/// pi/576; ring free area free - ((Db^2 - ID^2) pi/4 + gap x 0.85 (Ds/Pt/2) Db/12 x 12)/144;
/// De = 4 (Pt^2 - pi d^2/4)/(pi d); Dh = (Ds^2 - N d^2)/(Ds + N d); turbulent
/// Nu = Cb CL Re^0.8 Pr^0.4 with Cinf = 0.042 - 0.0417 x, C0 = 0.023 - 0.00117 x + Cinf,
/// Cb = Cinf + (C0 - Cinf) exp(-0.00496 x 25.4 B), x = sqrt(bypass/free + 0.1),
/// CL = 0.96 + 0.2437 exp(-0.01614 r^2), r = 12 L/Db - 1; the drop of the rings
/// n K rho vr^2/2 with K = (48732 exp(-6.8815 s)/Re_ring + 1.2053 exp(-1.6229 s))
/// (1 + 0.22 exp(-0.02015 r^2)) and the friction 2 f rho L v^2/Dh, f = 0.000339 / ReH^0.42
/// (2100 to 11000) or 0.1086 / ReH^0.22 above.
#pragma once

#include <cmath>

namespace rod_hand {

inline constexpr double Ds = 21.25, Tubes = 158.0, Od = 1.0, Pitch = 1.25, Spacing = 6.0,
                        Length = 16.0, ShellBaffle = 0.1875, HandPi = 3.14159;

struct Result
{
    double h;  ///< film coefficient, Btu/hr-ft2-F
    double dp; ///< pressure drop over the tube length, psi
    double re; ///< Reynolds number on De (turbulent from 2100)
};

/// The flow w (lb/hr) of a fluid of mu (cP), cp, k, rho (lb/ft3) along the bundle whose outer
/// tube limit stands `bypass` in inside the shell.
inline Result coefficient(double w, double mu, double cp, double k, double rho, double bypass)
{
    const double ds = Ds, d = Od, pt = Pitch, b = Spacing, l = Length, n = Tubes, Pi = HandPi;
    const double db = ds - ShellBaffle, dotl = ds - bypass, id = db - 2.0;
    const double free = (ds * ds - n * d * d) * Pi / 576.0;
    const double byp = (ds * ds - dotl * dotl - (db * db - id * id)) * Pi / 576.0;
    const double lane = 0.85 * (ds / pt / 2.0) * db / 12.0;
    const double ringFree =
        free - ((db * db - id * id) * Pi / 4.0 + (pt - d) * lane * 12.0) / 144.0;
    const double de = 4.0 * (pt * pt - Pi * d * d / 4.0) / (Pi * d);
    const double dh = (ds * ds - n * d * d) / (ds + n * d);
    const double x = std::sqrt(byp / free + 0.1);
    const double vr = w / 3600.0 / (rho * ringFree), v = w / 3600.0 / (rho * free);
    const double reRing = rho * dh / 12.0 * vr * 3600.0 / (2.42 * mu);
    const double re = rho * de / 12.0 * v * 3600.0 / (2.42 * mu);
    const double reH = rho * dh / 12.0 * v * 3600.0 / (2.42 * mu);
    const double cInf = 0.042 - 0.0417 * x, c0 = 0.023 - 0.00117 * x + cInf;
    const double cb = cInf + (c0 - cInf) * std::exp(-0.00496 * 25.4 * b);
    const double r = 12.0 * l / db - 1.0;
    const double cl = 0.96 + 0.2437 * std::exp(-0.01614 * r * r);
    const double pr = 2.42 * mu * cp / k;
    const double h = k * cb * cl * std::pow(re, 0.8) * std::pow(pr, 0.4) * 12.0 / de;
    const double s = ringFree / free;
    const double kRing =
        (48732.0 * std::exp(-6.8815 * s) / reRing + 1.2053 * std::exp(-1.6229 * s)) *
        (1.0 + 0.22 * std::exp(-0.02015 * r * r));
    const int rings = int(std::floor(12.0 * l / b));
    const double rhoSi = 16.02 * rho;
    const double f = reH < 11000.0 ? 0.000339 / std::pow(reH, 0.42) : 0.1086 / std::pow(reH, 0.22);
    const double dp = (rings * kRing * rhoSi * std::pow(0.3048 * vr, 2) / 2.0 +
                       2.0 * f * rhoSi * 0.3048 * l * std::pow(0.3048 * v, 2) / (0.0254 * dh)) /
                      6894.76;
    return {h, dp, re};
}

} // namespace rod_hand
