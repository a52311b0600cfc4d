// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dense kernels of the SQP optimiser.
#include "columns/SqpKernels.h"

#include "mathkit/LeastSquares.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// One stream shared by the whole program and not owned here: nothing in this file opens or closes
// it, and null silences sqp_note.
std::FILE* printFile = nullptr;

/// Element (i, j) of a column-major matrix.
inline double& at(double* A, int ld, int i, int j)
{
    return A[std::size_t(j) * std::size_t(ld) + std::size_t(i)];
}

} // namespace

void sqp_set_print_file(std::FILE* file)
{
    printFile = file;
}

std::FILE* sqp_print_file()
{
    return printFile;
}

void sqp_note(const char* text)
{
    if (printFile)
        std::fputs(text, printFile);
}

// Gaussian elimination in place with partial pivoting: U ends up in the upper triangle and the
// negated multipliers below the diagonal, the layout lu_inverse reads. A zero pivot does not stop
// the loop; info ends as the 1-based index of the last one found, or 0.
void lu_factor(double* A, int ld, int n, int* ipvt, int& info)
{
    info = 0;
    for (int k = 0; k < n - 1; ++k) {
        int l = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(at(A, ld, i, k)) > std::fabs(at(A, ld, l, k)))
                l = i;
        ipvt[k] = l + 1;
        if (at(A, ld, l, k) == 0.0) {
            info = k + 1;
            continue;
        }
        if (l != k)
            std::swap(at(A, ld, l, k), at(A, ld, k, k));
        if (at(A, ld, k, k) == 0.0) {
            sqp_note("**** L10 A(K-1,K-1) = 0.\n");
            continue;
        }
        // The minus sign lets the update below add: a column (4, 2) gives t = -0.25 and stores
        // -0.5.
        const double t = -1.0 / at(A, ld, k, k);
        for (int i = k + 1; i < n; ++i)
            at(A, ld, i, k) *= t;
        for (int j = k + 1; j < n; ++j) {
            double s = at(A, ld, l, j);
            if (l != k) {
                // Rows are exchanged only in columns right of k. Multipliers stored earlier stay
                // where they are, so lu_inverse has to apply each interchange between its
                // elimination steps.
                at(A, ld, l, j) = at(A, ld, k, j);
                at(A, ld, k, j) = s;
            }
            for (int i = k + 1; i < n; ++i)
                at(A, ld, i, j) += s * at(A, ld, i, k);
        }
    }
    // The loop ends before the last column, so its pivot is tested here; this also covers n = 1.
    if (n > 0) {
        ipvt[n - 1] = n;
        if (at(A, ld, n - 1, n - 1) == 0.0)
            info = n;
    }
}

// Needs a factorisation that ended with info 0, and n elements of work.
void lu_inverse(double* A, int ld, int n, const int* ipvt, double* work)
{
    // The inverse of U in place.
    for (int k = 0; k < n; ++k) {
        if (at(A, ld, k, k) == 0.0) {
            sqp_note("**** L70 A(K-1,K-1) = 0.\n");
            continue;
        }
        at(A, ld, k, k) = 1.0 / at(A, ld, k, k);
        const double t = -at(A, ld, k, k);
        for (int i = 0; i < k; ++i)
            at(A, ld, i, k) *= t;
        for (int j = k + 1; j < n; ++j) {
            const double s = at(A, ld, k, j);
            // Cleared first because the loop reaches i = k, where the entry must become s / U(k,k)
            // alone.
            at(A, ld, k, j) = 0.0;
            for (int i = 0; i <= k; ++i)
                at(A, ld, i, j) += s * at(A, ld, i, k);
        }
    }
    // U^-1 L^-1, undoing the row interchanges as column interchanges.
    for (int k = n - 2; k >= 0; --k) {
        for (int i = k + 1; i < n; ++i) {
            // Column k is about to receive the inverse, so its multipliers are saved first.
            work[i] = at(A, ld, i, k);
            at(A, ld, i, k) = 0.0;
        }
        for (int j = k + 1; j < n; ++j) {
            const double s = work[j];
            for (int i = 0; i < n; ++i)
                at(A, ld, i, k) += s * at(A, ld, i, j);
        }
        const int l = ipvt[k] - 1;
        if (l != k)
            for (int i = 0; i < n; ++i)
                std::swap(at(A, ld, i, k), at(A, ld, i, l));
    }
}

// On status 2, A is left partly factored and its former contents are lost; status 1 means it holds
// the inverse.
void mat_invert(double* A, int ld, int n, double* work, int* ipvt, int& status)
{
    int info = 0;
    lu_factor(A, ld, n, ipvt, info);
    if (info != 0) {
        sqp_note("\n***  SINGULAR MATRIX IN QUADRATIC PROGRAMMING PROBLEM',.\n");
        status = 2;
        return;
    }
    lu_inverse(A, ld, n, ipvt, work);
    status = 1;
}

void dot_combine(
    const double* a, int inca, const double* b, int incb, double x, double& r, int n, int mode)
{
    double s = 0.0;
    if (n > 0) {
        // A negative stride starts at the far end: n = 3 and inca = -2 give 4, then 2, then 0.
        int ia = inca < 0 ? (1 - n) * inca : 0;
        int ib = incb < 0 ? (1 - n) * incb : 0;
        for (int i = 0; i < n; ++i, ia += inca, ib += incb)
            s += a[ia] * b[ib];
    }
    switch (mode) {
    case 0:
        r = x + s;
        break;
    case 1:
        r = x - s;
        break;
    case 2:
        r = s - x;
        break;
    default:
        r = -s - x;
        break;
    }
}

double vec_norm2(int n, const double* x)
{
    return tav::enorm(n, x, 0, [] { sqp_note("**** L40 X3MAX = 0.\n"); });
}

double dmax2(double a, double b)
{
    return b > a ? b : a;
}

void* zalloc(std::size_t size)
{
    // A null result therefore means either a zero size or a failed allocation.
    return size == 0 ? nullptr : std::calloc(1, size);
}

void zfree(void* p)
{
    std::free(p);
}
