// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkBOOLVector: an array of flags, one int each (0 FALSE, anything else TRUE), such as a fit mask.
#pragma once

#include "basekit/NkObject.h"

/// An array of int flags with deep copies and no range or size checks. The bitwise operators
/// combine the ints themselves, so TRUE values other than 1 can combine to FALSE.
class NkBOOLVector : public NkObject
{
    TAV_DECLARE_SERIAL(NkBOOLVector)

public:
    NkBOOLVector();
    /// n flags, all equal to value.
    NkBOOLVector(int n, int value);
    /// n flags copied from src, or all 0 when src is null.
    NkBOOLVector(int n, const int* src);
    NkBOOLVector(const NkBOOLVector& other);
    NkBOOLVector& operator=(const NkBOOLVector& other);
    ~NkBOOLVector() override;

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
    void Empty();
    /// New size n: from src, or keeping the first min(old size, n) flags and zero-filling.
    void ChangeSize(int n, const int* src = nullptr);
    void Reset(int value);
    /// Every element XOR 1.
    void FlipState();
    int GetTRUECount() const;
    int GetFALSECount() const;
    /// 1 when no element is 0 (also when empty).
    int IsAllTRUE() const;
    /// 1 when every element is 0 (also when empty).
    int IsAllFALSE() const;

    NkBOOLVector& operator&=(const NkBOOLVector& v);
    NkBOOLVector& operator|=(const NkBOOLVector& v);
    NkBOOLVector& operator^=(const NkBOOLVector& v);
    /// 1 when the ints agree at every index below this vector's size; the sizes are not compared.
    int operator==(const NkBOOLVector& v) const;
    int operator!=(const NkBOOLVector& v) const { return !(*this == v); }

    friend CArchive& operator<<(CArchive& ar, const NkBOOLVector& v);
    friend CArchive& operator>>(CArchive& ar, NkBOOLVector& v);

private:
    int m_size = 0;
    int* m_data = nullptr;
};

NkBOOLVector operator&(const NkBOOLVector& a, const NkBOOLVector& b);
NkBOOLVector operator|(const NkBOOLVector& a, const NkBOOLVector& b);
NkBOOLVector operator^(const NkBOOLVector& a, const NkBOOLVector& b);
