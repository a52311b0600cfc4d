// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkBOOLVector: flag storage, counts, bitwise combination and the archive form.
#include "basekit/NkBOOLVector.h"

#include "basekit/VectorArchive.h"

#include <algorithm>

TAV_IMPLEMENT_SERIAL(NkBOOLVector, NkObject, 1)

NkBOOLVector::NkBOOLVector() = default;

NkBOOLVector::NkBOOLVector(int n, int value)
{
    ChangeSize(n);
    Reset(value);
}

NkBOOLVector::NkBOOLVector(int n, const int* src)
{
    ChangeSize(n, src);
}

NkBOOLVector::NkBOOLVector(const NkBOOLVector& other)
    : NkObject(other)
{
    ChangeSize(other.m_size, other.m_data);
}

NkBOOLVector& NkBOOLVector::operator=(const NkBOOLVector& other)
{
    if (this != &other)
        ChangeSize(other.m_size, other.m_data);
    return *this;
}

NkBOOLVector::~NkBOOLVector()
{
    delete[] m_data;
}

NkObject* NkBOOLVector::Clone() const
{
    return new NkBOOLVector(*this);
}

void NkBOOLVector::Swap(int i, int j)
{
    std::swap(m_data[i], m_data[j]);
}

void NkBOOLVector::Empty()
{
    delete[] m_data;
    m_data = nullptr;
    m_size = 0;
}

void NkBOOLVector::ChangeSize(int n, const int* src)
{
    const int oldSize = m_size;
    int* oldData = m_data;
    int* data = n > 0 ? new int[size_t(n)] : nullptr;
    if (data) {
        if (src) {
            std::copy_n(src, n, data);
        } else {
            std::fill_n(data, n, 0);
            std::copy_n(oldData, std::min(oldSize, n), data);
        }
    }
    m_size = n;
    m_data = data;
    delete[] oldData;
}

void NkBOOLVector::Reset(int value)
{
    std::fill_n(m_data, m_size, value);
}

void NkBOOLVector::FlipState()
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] ^= 1;
}

int NkBOOLVector::GetTRUECount() const
{
    return int(std::count_if(m_data, m_data + m_size, [](int x) { return x != 0; }));
}

int NkBOOLVector::GetFALSECount() const
{
    return m_size - GetTRUECount();
}

int NkBOOLVector::IsAllTRUE() const
{
    return std::all_of(m_data, m_data + m_size, [](int x) { return x != 0; });
}

int NkBOOLVector::IsAllFALSE() const
{
    return std::all_of(m_data, m_data + m_size, [](int x) { return x == 0; });
}

NkBOOLVector& NkBOOLVector::operator&=(const NkBOOLVector& v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] &= v.m_data[i];
    return *this;
}

NkBOOLVector& NkBOOLVector::operator|=(const NkBOOLVector& v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] |= v.m_data[i];
    return *this;
}

NkBOOLVector& NkBOOLVector::operator^=(const NkBOOLVector& v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] ^= v.m_data[i];
    return *this;
}

int NkBOOLVector::operator==(const NkBOOLVector& v) const
{
    for (int i = 0; i < m_size; ++i)
        if (m_data[i] != v.m_data[i])
            return 0;
    return 1;
}

NkBOOLVector operator&(const NkBOOLVector& a, const NkBOOLVector& b)
{
    NkBOOLVector r(a);
    r &= b;
    return r;
}

NkBOOLVector operator|(const NkBOOLVector& a, const NkBOOLVector& b)
{
    NkBOOLVector r(a);
    r |= b;
    return r;
}

NkBOOLVector operator^(const NkBOOLVector& a, const NkBOOLVector& b)
{
    NkBOOLVector r(a);
    r ^= b;
    return r;
}

void NkBOOLVector::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring())
        ar << *this;
    else
        ar >> *this;
}

CArchive& operator<<(CArchive& ar, const NkBOOLVector& v)
{
    tav::detail::writeElementCount(ar, v.m_size);
    for (int i = 0; i < v.m_size; ++i)
        ar << static_cast<std::int16_t>(v.m_data[i]);
    return ar;
}

CArchive& operator>>(CArchive& ar, NkBOOLVector& v)
{
    v.Empty();
    try {
        const int n = tav::detail::readElementCount(ar);
        v.ChangeSize(n);
        for (int i = 0; i < n; ++i) {
            std::int16_t x = 0;
            ar >> x;
            v.m_data[i] = x;
        }
    } catch (const CArchiveException& e) {
        tav::detail::reportArchiveFailure(v, e);
        v.Empty();
    }
    return ar;
}
