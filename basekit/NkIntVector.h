// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkIntVector: the foundation library's one-dimensional array of 32-bit ints, with value
/// semantics.
#pragma once

#include "basekit/NkObject.h"

class NkVector;

/// A one-dimensional array of ints with deep copies and no range or size checks; also a sorted set
/// of ints through the union and intersection operators.
class NkIntVector : public NkObject
{
    TAV_DECLARE_SERIAL(NkIntVector)

public:
    NkIntVector();
    /// n elements, all equal to value.
    NkIntVector(int n, int value);
    /// n elements copied from src, or all zero when src is null.
    NkIntVector(int n, const int* src);
    NkIntVector(const NkIntVector& other);
    NkIntVector& operator=(const NkIntVector& other);
    ~NkIntVector() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;

    int GetSize() const { return m_size; }
    int IsEmpty() const { return m_size == 0; }
    int* ArrayPtr() { return m_data; }
    const int* ArrayPtr() const { return m_data; }
    int& operator[](int i) { return m_data[i]; }
    const int& operator[](int i) const { return m_data[i]; }
    int& operator()(int i) { return m_data[i]; }
    const int& operator()(int i) const { return m_data[i]; }

    void Swap(int i, int j);
    /// Diagnostic hook; does nothing.
    void Trace() const {}
    void Empty();
    /// New size n: from src, or keeping the first min(old size, n) elements and zero-filling.
    void ChangeSize(int n, const int* src = nullptr);
    void Reset(int value);
    /// Element i = start + i * step.
    void InitSequentialValues(int start, int step);

    NkIntVector& operator+=(int v);
    NkIntVector& operator-=(int v);
    NkIntVector& operator*=(int v);
    /// Integer division truncating towards zero.
    NkIntVector& operator/=(int v);
    NkIntVector& operator+=(const NkIntVector& v);
    NkIntVector& operator-=(const NkIntVector& v);
    NkIntVector& operator*=(const NkIntVector& v);
    /// Element-wise quotient, skipping positions where v's element is 0.
    NkIntVector& operator/=(const NkIntVector& v);
    /// Union of two ascending sorted sets.
    NkIntVector& operator|=(const NkIntVector& v);
    /// Intersection of two ascending sorted sets.
    NkIntVector& operator&=(const NkIntVector& v);

    int operator==(const NkIntVector& v) const;
    int operator!=(const NkIntVector& v) const { return !(*this == v); }

    int Sum() const;
    /// Number of elements that are not 0.
    int NonZeros() const;
    int DotProduct(const NkIntVector& v) const;
    double DotProduct(const NkVector& v) const;
    void Sort();
    /// Index of an element equal to value in a vector sorted ascending, or -1.
    int BSearch(int value) const;
    /// Index of the first element equal to value, or -1.
    int LocateValue(int value) const;

    friend CArchive& operator<<(CArchive& ar, const NkIntVector& v);
    friend CArchive& operator>>(CArchive& ar, NkIntVector& v);

private:
    void allocate(int n);

    int m_size = 0;
    int* m_data = nullptr;
};

NkIntVector operator+(const NkIntVector& v, int s);
NkIntVector operator+(int s, const NkIntVector& v);
NkIntVector operator+(const NkIntVector& a, const NkIntVector& b);
NkIntVector operator-(const NkIntVector& v, int s);
NkIntVector operator-(const NkIntVector& a, const NkIntVector& b);
NkIntVector operator*(const NkIntVector& v, int s);
NkIntVector operator*(int s, const NkIntVector& v);
NkIntVector operator*(const NkIntVector& a, const NkIntVector& b);
NkIntVector operator/(const NkIntVector& v, int s);
NkIntVector operator/(const NkIntVector& a, const NkIntVector& b);
NkIntVector operator|(const NkIntVector& a, const NkIntVector& b);
NkIntVector operator&(const NkIntVector& a, const NkIntVector& b);

/// Reads a whole int-vector object (class identification and contents) through the archive.
CArchive& operator>>(CArchive& ar, NkIntVector*& v);
