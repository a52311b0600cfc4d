// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's handling of math-library errors. The C library here reports errors only
/// through errno, so the seven functions that the handling covers are called through checking
/// wrappers: each puts the warning 55009 (one argument) or 55010 (fmod, pow) with the error's
/// kind and the arguments, and gives the handled result where the handling replaces it.
#pragma once

/// The kinds of math errors: 1 domain, 2 singularity, 3 overflow, 4 underflow, 5 total and 6
/// partial loss of significance.
enum MathErrorType
{
    MathDomain = 1,
    MathSingularity = 2,
    MathOverflow = 3,
    MathUnderflow = 4,
    MathTotalLoss = 5,
    MathPartialLoss = 6,
};

/// The name of an error kind ("Argument Domain" ...).
const char* MathErrorTypeName(int type);
/// Reports the error (55009 or 55010) and replaces the result where it is handled ("acos" and
/// "asin": +-3.4028234663852886e+38 by the argument's side; "log", "log10", "sqrt":
/// -3.4028234663852886e+38); 1 when handled, 0 when the library's result stands.
int MathErrorHandler(int type, const char* name, double arg1, double arg2, double& result);

namespace tav {

double checkedAcos(double x);
double checkedAsin(double x);
double checkedLog(double x);
double checkedLog10(double x);
double checkedSqrt(double x);
double checkedFmod(double x, double y);
double checkedPow(double x, double y);

} // namespace tav
