// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Benchmarks of the dense linear algebra: LU decomposition with back substitution, and
/// Gauss-Jordan elimination, for systems of 10 to 500 unknowns.
#include "basekit/NkIntVector.h"
#include "basekit/NkMatrix.h"
#include "basekit/NkVector.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

/// A well-conditioned n x n system: random elements with a dominant diagonal.
NkMatrix testMatrix(int n)
{
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> element(-1.0, 1.0);
    NkMatrix a(n, n, 0.0);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            a(i, j) = element(random);
        a(i, i) += n;
    }
    return a;
}

void luSolve(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const NkMatrix a = testMatrix(n);
    const NkVector b(n, 1.0);
    NkIntVector indx(n, 0);
    for (auto _ : state) {
        NkMatrix lu(a);
        NkVector x(b);
        int d = 0;
        lu.LUDecompose(indx, d);
        lu.LUBackSubstitute(indx, x);
        benchmark::DoNotOptimize(x.ArrayPtr());
    }
    state.SetComplexityN(n);
}

void gaussJordan(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const NkMatrix a = testMatrix(n);
    const NkMatrix b(n, 1, 1.0);
    for (auto _ : state) {
        NkMatrix inv(a);
        NkMatrix x(b);
        benchmark::DoNotOptimize(inv.GaussJordan(x));
    }
    state.SetComplexityN(n);
}

} // namespace

BENCHMARK(luSolve)->RangeMultiplier(2)->Range(10, 500)->Complexity(benchmark::oNCubed);
BENCHMARK(gaussJordan)
    ->RangeMultiplier(2)
    ->Range(10, 500)
    ->Arg(500)
    ->Complexity(benchmark::oNCubed);
