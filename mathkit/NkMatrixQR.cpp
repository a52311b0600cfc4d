// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Householder QR decomposition, its back substitution and its rank-one update by Jacobi
/// rotations: the NkMatrix members built by the dense linear algebra library. Source of the
/// methods: W. H. Press et al., Numerical Recipes in C, 2nd ed., section 2.10.
#include "basekit/NkMatrix.h"
#include "basekit/NkVector.h"

#include <cmath>

int NkMatrix::QRDecompose(NkVector& c, NkVector& d)
{
    NkMatrix& a = *this;
    const int n = m_rows;
    if (n == 0)
        return 0;
    bool singular = false;
    for (int k = 0; k < n - 1; ++k) {
        double scale = 0.0;
        for (int i = k; i < n; ++i)
            if (std::fabs(a(i, k)) > scale)
                scale = std::fabs(a(i, k));
        if (scale == 0.0) {
            singular = true;
            c[k] = 0.0;
            d[k] = 0.0;
            continue;
        }
        for (int i = k; i < n; ++i)
            a(i, k) /= scale;
        double sum = 0.0;
        for (int i = k; i < n; ++i)
            sum += a(i, k) * a(i, k);
        const double sigma = a(k, k) < 0.0 ? -std::sqrt(sum) : std::sqrt(sum);
        a(k, k) += sigma;
        c[k] = sigma * a(k, k);
        d[k] = -scale * sigma;
        for (int j = k + 1; j < n; ++j) {
            double s = 0.0;
            for (int i = k; i < n; ++i)
                s += a(i, k) * a(i, j);
            const double tau = s / c[k];
            for (int i = k; i < n; ++i)
                a(i, j) -= tau * a(i, k);
        }
    }
    d[n - 1] = a(n - 1, n - 1);
    if (d[n - 1] == 0.0)
        singular = true;
    return singular ? 0 : 1;
}

void NkMatrix::RSolve(const NkVector& d, NkVector& b) const
{
    const NkMatrix& a = *this;
    const int n = m_rows;
    if (n == 0)
        return;
    b[n - 1] /= d[n - 1];
    for (int i = n - 2; i >= 0; --i) {
        double sum = b[i];
        for (int j = i + 1; j < n; ++j)
            sum -= a(i, j) * b[j];
        b[i] = sum / d[i];
    }
}

void NkMatrix::Rotate(NkMatrix& qt, int i, const double& a, const double& b)
{
    NkMatrix& r = *this;
    const int n = m_rows;
    double cosine = 0.0;
    double sine = 0.0;
    if (a == 0.0) {
        cosine = 0.0;
        sine = b < 0.0 ? -1.0 : 1.0;
    } else if (std::fabs(a) > std::fabs(b)) {
        const double f = b / a;
        cosine = 1.0 / std::sqrt(1.0 + f * f);
        if (a < 0.0)
            cosine = -cosine;
        sine = f * cosine;
    } else {
        const double f = a / b;
        sine = 1.0 / std::sqrt(1.0 + f * f);
        if (b < 0.0)
            sine = -sine;
        cosine = f * sine;
    }
    for (int j = i; j < n; ++j) {
        const double y = r(i, j);
        const double w = r(i + 1, j);
        r(i, j) = cosine * y - sine * w;
        r(i + 1, j) = sine * y + cosine * w;
    }
    for (int j = 0; j < n; ++j) {
        const double y = qt(i, j);
        const double w = qt(i + 1, j);
        qt(i, j) = cosine * y - sine * w;
        qt(i + 1, j) = sine * y + cosine * w;
    }
}

void NkMatrix::QRUpdate(NkMatrix& qt, NkVector& u, const NkVector& v)
{
    NkMatrix& r = *this;
    const int n = m_rows;
    int k = n - 1;
    while (k > 0 && u[k] == 0.0)
        --k;
    for (int i = k - 1; i >= 0; --i) {
        Rotate(qt, i, u[i], -u[i + 1]);
        if (u[i] == 0.0)
            u[i] = std::fabs(u[i + 1]);
        else if (std::fabs(u[i]) > std::fabs(u[i + 1]))
            u[i] = std::fabs(u[i]) * std::sqrt(1.0 + (u[i + 1] / u[i]) * (u[i + 1] / u[i]));
        else
            u[i] = std::fabs(u[i + 1]) * std::sqrt(1.0 + (u[i] / u[i + 1]) * (u[i] / u[i + 1]));
    }
    for (int j = 0; j < n; ++j)
        r(0, j) += u[0] * v[j];
    for (int i = 0; i < k; ++i)
        Rotate(qt, i, r(i, i), -r(i + 1, i));
}
