// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Math-library errors reported as the importer's warnings.
#include "previous/VQ4/MathErrors.h"

#include "basekit/Warnings.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstring>

namespace {

constexpr double LargestFloat = 3.4028234663852886e+38;

/// The kind of error a call left: errno and the floating-point flags, read after the call.
int errorAfterCall(double result)
{
    if (errno == EDOM || std::fetestexcept(FE_INVALID))
        return MathDomain;
    if (std::fetestexcept(FE_DIVBYZERO))
        return MathSingularity;
    if (errno == ERANGE || std::fetestexcept(FE_OVERFLOW | FE_UNDERFLOW))
        return std::fabs(result) > 1.0 ? MathOverflow : MathUnderflow;
    return 0;
}

template <class F>
double checkedCall(const char* name, double x, double y, F f)
{
    errno = 0;
    std::feclearexcept(FE_ALL_EXCEPT);
    double result = f();
    const int type = errorAfterCall(result);
    if (type != 0)
        MathErrorHandler(type, name, x, y, result);
    return result;
}

} // namespace

const char* MathErrorTypeName(int type)
{
    switch (type) {
    case MathDomain:
        return "Argument Domain";
    case MathSingularity:
        return "Argument Singularity";
    case MathOverflow:
        return "Overflow Range";
    case MathUnderflow:
        return "Underflow Range";
    case MathTotalLoss:
        return "Total Loss of Significance";
    case MathPartialLoss:
        return "Partial Loss of Significance";
    default:
        return "";
    }
}

int MathErrorHandler(int type, const char* name, double arg1, double arg2, double& result)
{
    if (std::strcmp(name, "fmod") == 0 || std::strcmp(name, "pow") == 0)
        PutWarning(55010u, MathErrorTypeName(type), name, arg1, arg2);
    else
        PutWarning(55009u, MathErrorTypeName(type), name, arg1);
    if (std::strcmp(name, "acos") == 0 || std::strcmp(name, "asin") == 0) {
        result = arg1 > 1.0 ? LargestFloat : -LargestFloat;
        return 1;
    }
    if (std::strcmp(name, "log") == 0 || std::strcmp(name, "log10") == 0 ||
        std::strcmp(name, "sqrt") == 0) {
        result = -LargestFloat;
        return 1;
    }
    return 0;
}

namespace tav {

double checkedAcos(double x)
{
    return checkedCall("acos", x, 0.0, [x] { return std::acos(x); });
}

double checkedAsin(double x)
{
    return checkedCall("asin", x, 0.0, [x] { return std::asin(x); });
}

double checkedLog(double x)
{
    return checkedCall("log", x, 0.0, [x] { return std::log(x); });
}

double checkedLog10(double x)
{
    return checkedCall("log10", x, 0.0, [x] { return std::log10(x); });
}

double checkedSqrt(double x)
{
    return checkedCall("sqrt", x, 0.0, [x] { return std::sqrt(x); });
}

double checkedFmod(double x, double y)
{
    return checkedCall("fmod", x, y, [x, y] { return std::fmod(x, y); });
}

double checkedPow(double x, double y)
{
    return checkedCall("pow", x, y, [x, y] { return std::pow(x, y); });
}

} // namespace tav
