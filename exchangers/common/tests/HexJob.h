// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Exchanger jobs for the tests: a two-stream exchanger cooling a propane and n-butane vapour
/// against water, written with tavjob and run by "VQ5 <job> /R", then bound as an exchanger
/// module binds it.
#pragma once

#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "exchangers/common/ExchangerStreams.h"
#include "platform/Host.h"
#include "testing/job/JobRun.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace tav::test {

/// Propane (4), n-butane (6) and water (62) with Soave-Redlich-Kwong K-values and enthalpies.
/// Stream 1, 50 propane and 50 n-butane lbmol/h of vapour at 660 R and 200 psia, is cooled in
/// unit 1 to 560 R (it condenses between about 630 and 580 R) by 1500 lbmol/h of water entering
/// at 520 R and 60 psia (stream 2); outlets 3 and 4. Unit 2, a flash drum, is no exchanger.
inline std::string condenserJob(double feedT = 660.0)
{
    return "components 4 6 62\n"
           "model 3 3\n"
           "stream 1 T " +
           std::to_string(feedT) +
           " P 200 flows 50 50 0\n"
           "stream 2 T 520 P 60 flows 0 0 1500\n"
           "unit 1 HTXR in 1 2 out 3 4 set 4=560\n"
           "unit 2 FLAS in 3 out 5 6 set 2=5 3=195 4=0\n";
}

/// Results of one flash of the test's own.
struct Flash
{
    std::array<float, 200> V {}, L {}, K {}, species {};
    float Vt = 0, Lt = 0, T = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    short status = -1;
};

/// Pressure-enthalpy flash of the flows.
inline Flash phFlash(const float* flows, double P, double H, double Tguess)
{
    Flash f;
    std::array<float, 200> feed {};
    std::copy(flows, flows + 200, feed.begin());
    f.status = MDL_hspflash(feed.data(), P, H, 0, Tguess, f.V.data(), f.L.data(), &f.Vt, &f.Lt,
                            &f.T, &f.Hv, &f.Hl, &f.Ht, f.K.data(), &f.vf, f.species.data());
    return f;
}

/// Bubble (vf 0) or dew (vf 1) point of the flows at P.
inline Flash vfFlash(const float* flows, double vf, double P, double Tguess)
{
    Flash f;
    std::array<float, 200> feed {};
    std::copy(flows, flows + 200, feed.begin());
    f.status = MDL_vpflash(feed.data(), vf, P, 1.0, Tguess, 0, f.V.data(), f.L.data(), &f.Vt, &f.Lt,
                           &f.T, &f.Hv, &f.Hl, &f.Ht, f.K.data(), &f.dH, f.species.data());
    return f;
}

/// Temperature-pressure flash of the flows: total enthalpy and vapour fraction.
inline Flash tpFlash(const float* flows, double T, double P)
{
    Flash f;
    std::array<float, 200> feed {};
    std::copy(flows, flows + 200, feed.begin());
    f.status = MDL_tpflash(feed.data(), 1.0, T, P, f.V.data(), f.L.data(), &f.Vt, &f.Lt, &f.Hv,
                           &f.Hl, &f.Ht, &f.vf, f.K.data(), &f.dH, f.species.data());
    f.T = float(T);
    return f;
}

/// Whether a message box or message line holding the text was shown since the log was cleared.
inline bool shown(const std::string& text)
{
    for (const std::string& line : tav::headlessHost().log())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

/// A value of type T at a byte offset of a saved unit file.
template <class T>
T valueAt(const std::vector<unsigned char>& b, std::size_t offset)
{
    T v {};
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

/// F of N shells in series, each with an even number of tube passes (Bowman, Mueller and Nagle,
/// with the per-shell effectiveness of N shells in series).
inline double bowmanF(double P, double R, int N)
{
    const double X = std::pow((R * P - 1.0) / (P - 1.0), 1.0 / N);
    const double P1 = (1.0 - X) / (R - X);
    const double S = std::sqrt(R * R + 1.0);
    return S / (R - 1.0) * std::log((1.0 - P1) / (1.0 - R * P1)) /
           std::log((2.0 - P1 * (R + 1.0 - S)) / (2.0 - P1 * (R + 1.0 + S)));
}

} // namespace tav::test
