// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Minimisation of the Gibbs energy of an ideal fluid mixture with pure condensed species at
/// fixed temperature and pressure under element balances: reduction of the element matrix to
/// independent rows, and the RAND iteration on the element potentials.
#include "engine/flash/FlashSettings.h"
#include "engine/flash/matinv.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "unitops/gibs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr short NotConverged = 657;
constexpr short Singular = 658;
constexpr short SolidsNotConverged = 659;

/// Independent element rows of the matrix (rows e, species i at e * ns + i): each row in turn
/// eliminates every column with a non-zero whole pivot from the other rows; rows that vanish
/// are dependent. With as many elements as species and none dependent the first is dropped, so
/// that the system keeps a degree of freedom.
std::vector<bool> gibs_element_matrix(const std::vector<double>& atoms, int elements, int ns)
{
    std::vector<double> B = atoms;
    for (int i = 0; i < elements; ++i)
        for (int j = 0; j < ns; ++j) {
            const double pivot = std::trunc(B[std::size_t(i * ns + j)]);
            if (std::fabs(pivot) <= 1e-6)
                continue;
            for (int k = 0; k < elements; ++k) {
                if (k == i)
                    continue;
                const double f = -B[std::size_t(k * ns + j)] / pivot;
                for (int l = 0; l < ns; ++l)
                    B[std::size_t(k * ns + l)] += f * B[std::size_t(i * ns + l)];
            }
        }
    std::vector<bool> dependent(static_cast<std::size_t>(elements), false);
    bool any = false;
    for (int k = 0; k < elements; ++k) {
        double sum = 0.0;
        for (int l = 0; l < ns; ++l)
            sum += std::fabs(B[std::size_t(k * ns + l)]);
        dependent[std::size_t(k)] = sum < 1e-10;
        any = any || dependent[std::size_t(k)];
    }
    if (elements == ns && !any && elements > 0)
        dependent[0] = true;
    return dependent;
}

/// The Gibbs function sum y_i (c_i + ln(y_i / ybar)) over the fluid species with positive amounts.
double gibbsEnergy(const std::vector<double>& y,
                   const std::vector<double>& c,
                   const std::vector<bool>& fluid)
{
    double ybar = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i)
        if (fluid[i] && y[i] > 0.0)
            ybar += y[i];
    double g = 0.0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (!(y[i] > 0.0))
            continue;
        g += fluid[i] ? y[i] * (c[i] + std::log(y[i] / ybar)) : y[i] * c[i];
    }
    return g;
}

/// The change of the Gibbs function along the step: G(y + step d) - G(y).
double gibs_step_dg(const std::vector<double>& y,
                    const std::vector<double>& c,
                    const std::vector<bool>& fluid,
                    const std::vector<double>& d,
                    double step)
{
    std::vector<double> moved(y.size());
    for (std::size_t i = 0; i < y.size(); ++i)
        moved[i] = y[i] + step * d[i];
    return gibbsEnergy(moved, c, fluid) - gibbsEnergy(y, c, fluid);
}

} // namespace

tav::gibbs::MinimiseResult tav::gibbs::gibs_minimize(const std::vector<double>& atomsIn,
                                                     int elementsIn,
                                                     const std::vector<double>& n0In,
                                                     const std::vector<double>& cIn,
                                                     const std::vector<int>& solids,
                                                     double floor,
                                                     int limit,
                                                     double tolerance,
                                                     std::vector<double>& yOut)
{
    MinimiseResult result;
    const int nsReal = int(n0In.size());
    const int s = int(solids.size());
    const std::vector<bool> dependent = gibs_element_matrix(atomsIn, elementsIn, nsReal);
    std::vector<int> rows;
    for (int e = 0; e < elementsIn; ++e)
        if (!dependent[std::size_t(e)])
            rows.push_back(e);
    int P = int(rows.size());
    // With s solids and no more independent elements than solids, pseudo-elements and as many
    // pseudo-species keep the system square.
    const int pseudo = s >= 1 && P <= s ? s + 1 - P : 0;
    const int N = nsReal + pseudo;
    P += pseudo;
    // a(i, j): species i, reduced element j.
    std::vector<double> a(static_cast<std::size_t>(N * P), 0.0);
    for (int j = 0; j < int(rows.size()); ++j)
        for (int i = 0; i < nsReal; ++i)
            a[std::size_t(i * P + j)] = atomsIn[std::size_t(rows[std::size_t(j)] * nsReal + i)];
    for (int k = 0; k < pseudo; ++k)
        a[std::size_t((nsReal + k) * P + int(rows.size()) + k)] = 1.0;
    std::vector<double> n0(static_cast<std::size_t>(N), 0.0), c(static_cast<std::size_t>(N), 0.0);
    std::copy(n0In.begin(), n0In.end(), n0.begin());
    std::copy(cIn.begin(), cIn.end(), c.begin());
    for (double& v : n0)
        if (v < floor)
            v += floor;
    std::vector<double> y = n0;
    std::vector<bool> fluid(static_cast<std::size_t>(N), true);
    for (int k : solids)
        fluid[std::size_t(k)] = false;
    std::vector<double> b(static_cast<std::size_t>(P), 0.0);
    for (int j = 0; j < P; ++j)
        for (int i = 0; i < N; ++i)
            b[std::size_t(j)] += a[std::size_t(i * P + j)] * n0[std::size_t(i)];
    // Whether the amounts keep every element's atoms to a part in 1e8 of that element's own: a
    // step cut short keeps them only in part, and the species of a trace element, too small to
    // count in the amounts' changes, would stop the iteration with that trace element's atoms
    // several per cent off.
    const auto atomsKept = [&] {
        for (int j = 0; j < P; ++j) {
            double held = 0.0, scale = std::fabs(b[std::size_t(j)]);
            for (int i = 0; i < N; ++i) {
                held += a[std::size_t(i * P + j)] * y[std::size_t(i)];
                scale += std::fabs(a[std::size_t(i * P + j)]) * y[std::size_t(i)];
            }
            if (std::fabs(held - b[std::size_t(j)]) > 1e-8 * scale + 1e-15)
                return false;
        }
        return true;
    };
    const auto ybarOf = [&] {
        double v = 0.0;
        for (int i = 0; i < N; ++i)
            if (fluid[std::size_t(i)])
                v += y[std::size_t(i)];
        return v;
    };
    double ybar = ybarOf();
    const int size = P + s + 1;
    bool done = ybar <= 1e-6;
    std::vector<double> A(static_cast<std::size_t>(size * size)), R(static_cast<std::size_t>(size)),
        target(static_cast<std::size_t>(N)), delta(static_cast<std::size_t>(N)),
        f(static_cast<std::size_t>(N));
    for (int k = 0; !done; ++k) {
        for (int i = 0; i < N; ++i)
            f[std::size_t(i)] =
                fluid[std::size_t(i)]
                    ? y[std::size_t(i)] * (c[std::size_t(i)] + std::log(y[std::size_t(i)] / ybar))
                    : 0.0;
        // The linear system, column-major (row r, column q at q * size + r): unknowns pi_1..P,
        // the solid amounts z_1..s, and u (fluid total factor).
        std::fill(A.begin(), A.end(), 0.0);
        std::fill(R.begin(), R.end(), 0.0);
        const auto at = [&](int r, int q) -> double& { return A[std::size_t(q * size + r)]; };
        double sumF = 0.0;
        for (int i = 0; i < N; ++i)
            if (fluid[std::size_t(i)])
                sumF += f[std::size_t(i)];
        for (int j = 0; j < P; ++j) {
            double fluidAtoms = 0.0, rhs = 0.0;
            for (int i = 0; i < N; ++i) {
                if (!fluid[std::size_t(i)])
                    continue;
                const double aij = a[std::size_t(i * P + j)];
                fluidAtoms += aij * y[std::size_t(i)];
                rhs += aij * f[std::size_t(i)];
                for (int q = 0; q < P; ++q)
                    at(j, q) += aij * a[std::size_t(i * P + q)] * y[std::size_t(i)];
            }
            for (int m = 0; m < s; ++m)
                at(j, P + m) = a[std::size_t(solids[std::size_t(m)] * P + j)];
            if (s == 0) {
                at(j, P) = b[std::size_t(j)];
                R[std::size_t(j)] = rhs;
            } else {
                at(j, P + s) = fluidAtoms / ybar;
                R[std::size_t(j)] = b[std::size_t(j)] + rhs;
            }
        }
        for (int m = 0; m < s; ++m) {
            const int sp = solids[std::size_t(m)];
            for (int j = 0; j < P; ++j)
                at(P + m, j) = a[std::size_t(sp * P + j)];
            R[std::size_t(P + m)] = c[std::size_t(sp)];
        }
        for (int j = 0; j < P; ++j)
            at(P + s, j) = b[std::size_t(j)];
        double last = sumF;
        for (int m = 0; m < s; ++m)
            last += y[std::size_t(solids[std::size_t(m)])] * c[std::size_t(solids[std::size_t(m)])];
        R[std::size_t(P + s)] = last;
        short ier = 0;
        dgelg(R.data(), A.data(), short(size), 1, 1e-12, &ier);
        if (ier < 0) {
            prnmsg(Singular);
            result.status = -Singular;
            break;
        }
        double newTotal = 0.0;
        if (s == 0)
            newTotal = (R[std::size_t(P)] + 1.0) * ybar;
        else
            newTotal = R[std::size_t(P + s)];
        for (int i = 0; i < N; ++i) {
            if (!fluid[std::size_t(i)])
                continue;
            double piA = 0.0;
            for (int j = 0; j < P; ++j)
                piA += R[std::size_t(j)] * a[std::size_t(i * P + j)];
            if (s == 0)
                target[std::size_t(i)] = (newTotal / ybar) * y[std::size_t(i)] - f[std::size_t(i)] +
                                         y[std::size_t(i)] * piA;
            else
                target[std::size_t(i)] = (newTotal / ybar + piA - c[std::size_t(i)] -
                                          std::log(y[std::size_t(i)] / ybar)) *
                                         y[std::size_t(i)];
        }
        for (int m = 0; m < s; ++m)
            target[std::size_t(solids[std::size_t(m)])] = R[std::size_t(P + m)];
        for (int i = 0; i < N; ++i)
            delta[std::size_t(i)] = target[std::size_t(i)] - y[std::size_t(i)];
        // The longest step that keeps the amounts positive.
        double lambda = 1.0;
        for (int i = 0; i < N; ++i) {
            const double yi = y[std::size_t(i)], xi = target[std::size_t(i)];
            if (xi <= 0.0 && yi > 1.1e-15 && yi != xi)
                lambda = std::min(lambda, 0.99999 * yi / (yi - xi));
        }
        // Line search: the Gibbs energy must fall.
        bool stop = false;
        double factor = 1.0;
        for (;;) {
            if (gibs_step_dg(y, c, fluid, delta, lambda * factor) < 0.0)
                break;
            factor *= 0.5;
            if (factor <= 0.001) {
                stop = true;
                break;
            }
        }
        lambda *= factor;
        if (lambda < 0.0001)
            stop = true;
        for (int i = 0; i < N; ++i) {
            y[std::size_t(i)] += lambda * delta[std::size_t(i)];
            if (!(y[std::size_t(i)] > 0.0))
                y[std::size_t(i)] = 1e-15;
        }
        ybar = ybarOf();
        double total = 0.0;
        for (double v : y)
            total += v;
        double largest = 0.0, mean = 0.0;
        for (int i = 0; i < N; ++i) {
            const double change = lambda * delta[std::size_t(i)];
            if (y[std::size_t(i)] > 0.1 * double(ftol) * total ||
                (change > 0.0 && y[std::size_t(i)] > 0.0)) {
                const double v = std::fabs(change / y[std::size_t(i)]);
                largest = std::max(largest, v);
                mean += v;
            }
        }
        mean /= double(N);
        if (stop || ((largest <= tolerance || mean < tolerance) && atomsKept()))
            break;
        if (s > 0 && mean < 1e-8)
            break;
        if (iesc() != 0 || k + 1 >= limit) {
            if (s > 0) {
                for (int m = 0; m < s; ++m) {
                    const std::size_t sp = std::size_t(solids[std::size_t(m)]);
                    if (target[sp] < 1e-8 * ybar && n0[sp] > 1e-5 * ybar) {
                        result.vanishingSolid = m + 1;
                        break;
                    }
                }
                if (result.vanishingSolid == 0 && mean > tolerance) {
                    prnmsg(SolidsNotConverged);
                    result.status = -SolidsNotConverged;
                }
            } else if (mean > tolerance) {
                prnmsg(NotConverged);
                result.status = -NotConverged;
            }
            break;
        }
    }
    yOut.assign(y.begin(), y.begin() + nsReal);
    return result;
}
