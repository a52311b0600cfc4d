// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The water/water job of the plate exchanger's tests: hot water (1000 lbmol/h, 640 R, 50 psia,
/// cooled to 600 R) against cold water (1200 lbmol/h, 520 R, 60 psia) in unit 1.
#pragma once

#include <string>

namespace tav::test {

/// The water/water job; swapped puts the cold water on the unit's first connection; hotOut the
/// hot water's outlet temperature, R.
inline std::string waterJob(int mode, bool swapped = false, int hotOut = 600)
{
    std::string job = "components 62\n"
                      "model 3 3\n"
                      "stream 1 T 640 P 50 flows 1000\n"
                      "stream 2 T 520 P 60 flows 1200\n";
    const std::string out = std::to_string(hotOut);
    job += swapped ? "unit 1 HTXR in 2 1 out 4 3 set 5=" + out
                   : "unit 1 HTXR in 1 2 out 3 4 set 4=" + out;
    return job + " 68=" + std::to_string(mode) + "\n";
}

} // namespace tav::test
