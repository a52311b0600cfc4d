// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkVector: the foundation library's one-dimensional array of doubles, with value semantics.
#pragma once

#include "basekit/NkObject.h"

class NkIntVector;
class NkMatrix;

/// A one-dimensional array of doubles. Each object owns one heap block of exactly its elements
/// (none when empty); copies are deep. No operation checks an index or the size of an operand:
/// the right operand of an element-wise operation must have at least as many elements as the left.
class NkVector : public NkObject
{
    TAV_DECLARE_SERIAL(NkVector)

public:
    NkVector();
    /// n elements, all equal to value.
    NkVector(int n, double value);
    /// n elements copied from src, or all zero when src is null.
    NkVector(int n, const double* src);
    /// n elements, each the float of src widened; src must hold n values.
    NkVector(int n, const float* src);
    /// Column col of m.
    NkVector(const NkMatrix& m, int col);
    NkVector(const NkVector& other);
    NkVector& operator=(const NkVector& other);
    ~NkVector() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;

    int GetSize() const { return m_size; }
    int IsEmpty() const { return m_size == 0; }
    double* ArrayPtr() { return m_data; }
    const double* ArrayPtr() const { return m_data; }
    double& operator[](int i) { return m_data[i]; }
    const double& operator[](int i) const { return m_data[i]; }
    double& operator()(int i) { return m_data[i]; }
    const double& operator()(int i) const { return m_data[i]; }

    void Swap(int i, int j);
    /// Diagnostic hook; does nothing.
    void Trace() const {}
    /// Releases the elements; the vector becomes empty.
    void Empty();
    /// New size n. With src, the n elements are copied from it (src may point into this vector);
    /// without, the first min(old size, n) elements are kept and the rest are zero.
    void ChangeSize(int n, const double* src = nullptr);
    void Reset(double value);
    /// A new array of the elements rounded to float, or null when empty. Free it with delete[].
    float* GetFloatArray() const;

    NkVector& operator+=(const double& v);
    NkVector& operator-=(const double& v);
    NkVector& operator*=(const double& v);
    NkVector& operator/=(const double& v);
    NkVector& operator+=(const NkVector& v);
    NkVector& operator-=(const NkVector& v);
    /// Element-wise product.
    NkVector& operator*=(const NkVector& v);
    /// Element-wise quotient; where v's element is exactly 0.0 the element is left unchanged.
    NkVector& operator/=(const NkVector& v);

    /// Equal sizes and byte-for-byte equal elements (+0.0 and -0.0 differ).
    int operator==(const NkVector& v) const;
    int operator!=(const NkVector& v) const { return !(*this == v); }

    double Sum() const;
    double SqrNorm() const;
    double Norm() const;
    /// Largest absolute value (0.0 when empty).
    double GetPivot() const;
    double DotProduct(const NkVector& v) const;
    double DotProduct(const NkIntVector& v) const;
    /// Population standard deviation; with all = 0, elements equal to 0.0 are left out.
    double StdDevP(int all) const;
    /// Sorts ascending (not stable).
    void Sort();
    /// Index of an element equal to value in a vector sorted ascending, or -1.
    int BSearch(const double& value) const;
    /// Index of the first element equal to value, or -1.
    int LocateValue(const double& value) const;
    /// Piecewise-linear value at x, this vector holding ascending abscissae and y the ordinates;
    /// no extrapolation on either side.
    double Interpolate(const NkVector& y, const double& x) const;

    friend CArchive& operator<<(CArchive& ar, const NkVector& v);
    friend CArchive& operator>>(CArchive& ar, NkVector& v);

private:
    void allocate(int n);

    int m_size = 0;
    double* m_data = nullptr;
};

NkVector operator+(const NkVector& v, const double& s);
NkVector operator+(const double& s, const NkVector& v);
NkVector operator+(const NkVector& a, const NkVector& b);
NkVector operator-(const NkVector& v, const double& s);
NkVector operator-(const NkVector& a, const NkVector& b);
NkVector operator*(const NkVector& v, const double& s);
NkVector operator*(const double& s, const NkVector& v);
NkVector operator*(const NkVector& a, const NkVector& b);
NkVector operator/(const NkVector& v, const double& s);
NkVector operator/(const NkVector& a, const NkVector& b);

/// Reads a whole vector object (class identification and contents) through the archive.
CArchive& operator>>(CArchive& ar, NkVector*& v);
