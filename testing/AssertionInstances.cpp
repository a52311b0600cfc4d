// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The GoogleTest comparisons that AssertionInstances.h declares, made once for every test binary.
#include "testing/AssertionInstances.h"

namespace testing::internal {
#define TAV_ASSERTION_COMPARISON(op, T1, T2)                                                       \
    template AssertionResult CmpHelper##op<T1, T2>(const char*, const char*, T1 const&, T2 const&);
#define TAV_ASSERTION_FLOATING(T)                                                                  \
    template AssertionResult CmpHelperFloatingPointEQ<T>(const char*, const char*, T, T);
TAV_ASSERTION_INSTANCES(TAV_ASSERTION_COMPARISON, TAV_ASSERTION_FLOATING)
} // namespace testing::internal
