// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// GoogleTest's comparisons of the value types that nearly every test binary compares, compiled
/// once in the test support library instead of in every unity file.
///
/// Each `EXPECT_EQ`, `EXPECT_LT`, `EXPECT_DOUBLE_EQ`... instantiates a comparison function for
/// its pair of operand types, and with it the failure message's printers of both types, in every
/// translation unit that uses the pair: `EXPECT_EQ` of two `int`s alone is compiled in more than
/// a hundred unity files. The shared precompiled header of the tests includes this header, so
/// that these instantiations are only declared there (explicit instantiation declarations) and
/// made once, in AssertionInstances.cpp. The comparisons themselves are GoogleTest's own: what a
/// test checks and what a failure prints are unchanged.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

/// The comparisons compiled once: `X(op, left type, right type)` for `CmpHelper<op>`, and
/// `F(type)` for the floating-point equality of `EXPECT_FLOAT_EQ` and `EXPECT_DOUBLE_EQ`. Only
/// types whose printing no test can change (no project or Qt types) are listed.
#define TAV_ASSERTION_INSTANCES(X, F)                                                              \
    X(EQ, int, int)                                                                                \
    X(EQ, unsigned long, unsigned int)                                                             \
    X(EQ, unsigned long, unsigned long)                                                            \
    X(EQ, unsigned int, unsigned int)                                                              \
    X(EQ, unsigned short, int)                                                                     \
    X(EQ, unsigned char, int)                                                                      \
    X(EQ, short, int)                                                                              \
    X(EQ, short, short)                                                                            \
    X(EQ, int, short)                                                                              \
    X(EQ, long, int)                                                                               \
    X(EQ, long, long)                                                                              \
    X(EQ, long long, int)                                                                          \
    X(EQ, char, char)                                                                              \
    X(EQ, bool, bool)                                                                              \
    X(EQ, float, float)                                                                            \
    X(EQ, double, double)                                                                          \
    X(EQ, double, int)                                                                             \
    X(EQ, std::string, std::string)                                                                \
    X(EQ, std::string, const char*)                                                                \
    X(EQ, std::vector<std::string>, std::vector<std::string>)                                      \
    X(EQ, std::vector<int>, std::vector<int>)                                                      \
    X(EQ, std::vector<unsigned int>, std::vector<unsigned int>)                                    \
    X(EQ, std::vector<short>, std::vector<short>)                                                  \
    X(EQ, std::vector<unsigned char>, std::vector<unsigned char>)                                  \
    X(EQ, std::vector<float>, std::vector<float>)                                                  \
    X(EQ, std::vector<double>, std::vector<double>)                                                \
    X(NE, int, int)                                                                                \
    X(NE, short, int)                                                                              \
    X(NE, unsigned int, unsigned int)                                                              \
    X(NE, unsigned long, unsigned long)                                                            \
    X(NE, float, float)                                                                            \
    X(NE, double, double)                                                                          \
    X(NE, std::FILE*, std::nullptr_t)                                                              \
    X(LT, int, int)                                                                                \
    X(LT, unsigned long, unsigned long)                                                            \
    X(LT, float, float)                                                                            \
    X(LT, float, double)                                                                           \
    X(LT, double, double)                                                                          \
    X(LT, double, float)                                                                           \
    X(LE, int, int)                                                                                \
    X(LE, double, double)                                                                          \
    X(GT, int, int)                                                                                \
    X(GT, short, int)                                                                              \
    X(GT, unsigned long, unsigned int)                                                             \
    X(GT, unsigned long, unsigned long)                                                            \
    X(GT, float, float)                                                                            \
    X(GT, float, double)                                                                           \
    X(GT, double, double)                                                                          \
    X(GT, double, int)                                                                             \
    X(GE, int, int)                                                                                \
    X(GE, short, int)                                                                              \
    X(GE, unsigned int, unsigned int)                                                              \
    X(GE, unsigned long, unsigned int)                                                             \
    X(GE, float, float)                                                                            \
    X(GE, double, double)                                                                          \
    F(float)                                                                                       \
    F(double)

namespace testing::internal {
#define TAV_ASSERTION_COMPARISON(op, T1, T2)                                                       \
    extern template AssertionResult CmpHelper##op<T1, T2>(const char*, const char*, T1 const&,     \
                                                          T2 const&);
#define TAV_ASSERTION_FLOATING(T)                                                                  \
    extern template AssertionResult CmpHelperFloatingPointEQ<T>(const char*, const char*, T, T);
TAV_ASSERTION_INSTANCES(TAV_ASSERTION_COMPARISON, TAV_ASSERTION_FLOATING)
#undef TAV_ASSERTION_COMPARISON
#undef TAV_ASSERTION_FLOATING
} // namespace testing::internal
