// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exponential of an array of doubles, four at a time with 256-bit vectors where the
/// processor has them: the trial iterations of the stability test form the mole numbers of every
/// component from their logarithms at each step.
#pragma once

namespace tav::flash {

/// out[i] = exp(x[i]) for i < n, within about one unit in the last place of the exact value
/// (range reduction by ln 2 in two parts, a polynomial of degree 13 and the exponent's bits);
/// the same bits with or without vector instructions. Arguments beyond +-708 (overflow,
/// underflow to subnormal numbers or zero) and undefined ones are left to std::exp. out may be x.
void expArray(int n, const double* x, double* out);

} // namespace tav::flash
