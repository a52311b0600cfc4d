// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The numerical toolbox of the SPEAD library: owning vectors and matrices that carry their sizes,
/// the pair-indexed parameter table, Gauss-Jordan elimination, the Levenberg-Marquardt step,
/// singular value decomposition with a weighted linear least-squares fit, an in-place sort and a
/// piecewise quadratic interpolation (the published Numerical Recipes forms, zero-based; W. H.
/// Press et al., Numerical Recipes in C, 2nd ed., sections 2.1, 2.6, 8.2, 15.4, 15.5).
///
/// Failures of the library travel as thrown `const char*` texts ("Could not allocate memory\n").
#pragma once

#include <cstddef>
#include <new>
#include <utility>

/// An owned array of n elements of one kind (double, int, bool).
template <class T>
class NumVector
{
public:
    explicit NumVector(int n = 0)
        : count(n > 0 ? n : 0)
        , data(count > 0 ? new T[std::size_t(count)]() : nullptr)
    {}
    ~NumVector() { delete[] data; }
    NumVector(const NumVector& o)
        : NumVector(o.count)
    {
        for (int i = 0; i < count; ++i)
            data[i] = o.data[i];
    }
    NumVector& operator=(const NumVector& o)
    {
        if (this != &o) {
            NumVector t(o);
            std::swap(count, t.count);
            std::swap(data, t.data);
        }
        return *this;
    }
    int size() const { return count; }
    T& operator[](int i) { return data[i]; }
    const T& operator[](int i) const { return data[i]; }
    T* get() { return data; }

private:
    int count;
    T* data;
};

/// A matrix of doubles in one block of rows x cols, with a table of row pointers.
class NumMatrix
{
public:
    NumMatrix(int rows, int cols);
    ~NumMatrix();
    NumMatrix(const NumMatrix& o);
    NumMatrix& operator=(const NumMatrix& o);
    int rows() const { return nRows; }
    int cols() const { return nCols; }
    double* operator[](int i) { return rowTable[i]; }
    const double* operator[](int i) const { return rowTable[i]; }

private:
    int nRows;
    int nCols;
    double** rowTable;
};

/// Owns an array of n value-initialised elements and its length: the few of a small mixture in
/// the object itself (the equation of state makes such arrays at every evaluation), more in a
/// new[] array; a failed allocation throws "Could not allocate memory\n".
template <class T>
class auto_array_ptr
{
public:
    explicit auto_array_ptr(unsigned n)
        : length(n)
        , ptr(n <= InlineCount ? inlineElements : new (std::nothrow) T[n]())
    {
        if (!ptr)
            throw "Could not allocate memory\n";
    }
    ~auto_array_ptr()
    {
        if (ptr != inlineElements)
            delete[] ptr;
    }
    auto_array_ptr(const auto_array_ptr&) = delete;
    auto_array_ptr& operator=(const auto_array_ptr&) = delete;
    T* get() const { return ptr; }
    T& operator[](std::size_t i) const { return ptr[i]; }
    unsigned size() const { return length; }

private:
    static constexpr unsigned InlineCount = 8;
    unsigned length;
    T inlineElements[InlineCount] {};
    T* ptr;
};

/// Parameters indexed by an unordered pair of components: row i(i+1)/2 + j for j <= i, m doubles
/// per row, zero after construction. A failed allocation sets `failed` (no exception).
class PairTable
{
public:
    PairTable();
    PairTable(unsigned n, unsigned m);
    ~PairTable();
    PairTable(const PairTable& o);
    PairTable& operator=(const PairTable& o);
    void SetEmpty();
    void CopyFrom(const PairTable& src);
    void Assign(const PairTable& src);

    double** rows = nullptr; ///< n(n+1)/2 rows
    unsigned n = 0;          ///< number of components
    unsigned m = 0;          ///< doubles per row
    bool failed = false;

    unsigned rowCount() const { return n * (n + 1) / 2; }
    static unsigned pairRow(unsigned i, unsigned j)
    {
        return i >= j ? i * (i + 1) / 2 + j : j * (j + 1) / 2 + i;
    }

private:
    void release();
};

/// Model callback of the Levenberg-Marquardt fit: the value at x and its derivatives by parameter.
using LmModel = void (*)(double x, NumVector<double>& a, double& ymod, NumVector<double>& dyda);
/// Basis callback of the linear fits: every entry of afunc at x.
using SvdBasis = void (*)(double x, NumVector<double>& afunc);

/// Writes "Numerical Recipes run-time error...", the message and "...now exiting to system..." to
/// the standard error stream and throws the message, so that the run that met it fails without
/// ending the program.
[[noreturn]] void numerical_error_exit(const char* message);

/// x = V diag(1/w) U^T b, dropping the terms of zero singular values.
void svd_back_substitute(const NumMatrix& u,
                         const NumVector<double>& w,
                         const NumMatrix& v,
                         const NumVector<double>& b,
                         NumVector<double>& x);

/// Gauss-Jordan elimination with full pivoting: a becomes its inverse, b the solutions. 0 done,
/// 1 singular ("gaussj() reports Singular Matrix" on the standard error stream).
int gaussj(NumMatrix& a, NumMatrix& b);
/// Spreads the mfit x mfit covariance of the fitted parameters to all ma of them.
void expand_covariance(NumMatrix& covar, const NumVector<bool>& ia, int mfit);
/// Curvature matrix, gradient vector and chi-square of the model at a.
void lm_coefficients(const NumVector<double>& x,
                     const NumVector<double>& y,
                     const NumVector<double>& sig,
                     NumVector<double>& a,
                     const NumVector<bool>& ia,
                     NumMatrix& alpha,
                     NumVector<double>& beta,
                     double& chisq,
                     LmModel funcs);
/// One Levenberg-Marquardt step; start with lambda < 0, end with lambda = 0 for the covariance.
void lm_step(const NumVector<double>& x,
             const NumVector<double>& y,
             const NumVector<double>& sig,
             NumVector<double>& a,
             const NumVector<bool>& ia,
             NumMatrix& covar,
             NumMatrix& alpha,
             double& chisq,
             LmModel funcs,
             double& lambda);
/// sqrt(a^2 + b^2) without overflow.
double safe_hypot(double a, double b);
/// Singular value decomposition a = U diag(w) V^T; a becomes U.
void svdcmp(NumMatrix& a, NumVector<double>& w, NumMatrix& v);
/// Weighted linear least squares by singular value decomposition.
void weighted_svd_fit(const NumVector<double>& x,
                      const NumVector<double>& y,
                      const NumVector<double>& sig,
                      NumVector<double>& a,
                      NumMatrix& u,
                      NumMatrix& v,
                      NumVector<double>& w,
                      double& chisq,
                      SvdBasis funcs);
/// Quicksort in place, ascending.
void sort(NumVector<double>& arr);
/// Values at ascending query abscissae from quadratics through sliding windows of three points
/// (closed by a point of ordinate 0 at 1.1 times the last query). 0 done, 1 refused or failed.
int quadratic_window_interpolate(unsigned nPoints,
                                 const double* px,
                                 const double* py,
                                 unsigned nQuery,
                                 const double* qx,
                                 double* results);
