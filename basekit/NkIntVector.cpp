// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkIntVector: element storage, arithmetic, sorted-set operations, search and the archive form.
#include "basekit/NkIntVector.h"

#include "basekit/NkVector.h"
#include "basekit/VectorArchive.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

TAV_IMPLEMENT_SERIAL(NkIntVector, NkObject, 1)

NkIntVector::NkIntVector() = default;

NkIntVector::NkIntVector(int n, int value)
{
    allocate(n);
    std::fill_n(m_data, n, value);
}

NkIntVector::NkIntVector(int n, const int* src)
{
    allocate(n);
    if (n == 0)
        return;
    if (src)
        std::copy_n(src, n, m_data);
    else
        std::fill_n(m_data, n, 0);
}

NkIntVector::NkIntVector(const NkIntVector& other)
    : NkObject(other)
{
    allocate(other.m_size);
    std::copy_n(other.m_data, other.m_size, m_data);
}

NkIntVector& NkIntVector::operator=(const NkIntVector& other)
{
    if (this != &other)
        ChangeSize(other.m_size, other.m_data);
    return *this;
}

NkIntVector::~NkIntVector()
{
    delete[] m_data;
}

NkObject* NkIntVector::Clone() const
{
    return new NkIntVector(*this);
}

void NkIntVector::allocate(int n)
{
    m_size = n;
    m_data = n > 0 ? new int[size_t(n)] : nullptr;
}

void NkIntVector::Swap(int i, int j)
{
    std::swap(m_data[i], m_data[j]);
}

void NkIntVector::Empty()
{
    delete[] m_data;
    m_data = nullptr;
    m_size = 0;
}

void NkIntVector::ChangeSize(int n, const int* src)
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

void NkIntVector::Reset(int value)
{
    std::fill_n(m_data, m_size, value);
}

void NkIntVector::InitSequentialValues(int start, int step)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] = start + i * step;
}

NkIntVector& NkIntVector::operator+=(int v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] += v;
    return *this;
}

NkIntVector& NkIntVector::operator-=(int v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] -= v;
    return *this;
}

NkIntVector& NkIntVector::operator*=(int v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] *= v;
    return *this;
}

NkIntVector& NkIntVector::operator/=(int v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] /= v;
    return *this;
}

NkIntVector& NkIntVector::operator+=(const NkIntVector& v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] += v.m_data[i];
    return *this;
}

NkIntVector& NkIntVector::operator-=(const NkIntVector& v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] -= v.m_data[i];
    return *this;
}

NkIntVector& NkIntVector::operator*=(const NkIntVector& v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] *= v.m_data[i];
    return *this;
}

NkIntVector& NkIntVector::operator/=(const NkIntVector& v)
{
    for (int i = 0; i < m_size; ++i)
        if (v.m_data[i] != 0)
            m_data[i] /= v.m_data[i];
    return *this;
}

NkIntVector& NkIntVector::operator|=(const NkIntVector& v)
{
    NkIntVector result(m_size + v.m_size, 0);
    int n = 0;
    int i = 0;
    int j = 0;
    while (i < m_size && j < v.m_size) {
        const int out = std::min(m_data[i], v.m_data[j]);
        result.m_data[n++] = out;
        while (i < m_size && m_data[i] == out)
            ++i;
        while (j < v.m_size && v.m_data[j] == out)
            ++j;
    }
    while (i < m_size)
        result.m_data[n++] = m_data[i++];
    while (j < v.m_size)
        result.m_data[n++] = v.m_data[j++];
    result.ChangeSize(n);
    return *this = result;
}

NkIntVector& NkIntVector::operator&=(const NkIntVector& v)
{
    NkIntVector result(std::min(m_size, v.m_size), 0);
    int n = 0;
    int i = 0;
    int j = 0;
    while (i < m_size && j < v.m_size) {
        if (m_data[i] < v.m_data[j]) {
            while (i < m_size && m_data[i] < v.m_data[j])
                ++i;
        } else if (v.m_data[j] < m_data[i]) {
            while (j < v.m_size && v.m_data[j] < m_data[i])
                ++j;
        } else {
            const int out = m_data[i];
            result.m_data[n++] = out;
            while (i < m_size && m_data[i] == out)
                ++i;
            while (j < v.m_size && v.m_data[j] == out)
                ++j;
        }
    }
    result.ChangeSize(n);
    return *this = result;
}

int NkIntVector::operator==(const NkIntVector& v) const
{
    if (m_size != v.m_size)
        return 0;
    return m_size == 0 || std::memcmp(m_data, v.m_data, size_t(m_size) * sizeof(int)) == 0;
}

int NkIntVector::Sum() const
{
    // Wraps like the int arithmetic it stands for, without the undefined overflow.
    unsigned s = 0;
    for (int i = 0; i < m_size; ++i)
        s += unsigned(m_data[i]);
    return int(s);
}

int NkIntVector::NonZeros() const
{
    return int(std::count_if(m_data, m_data + m_size, [](int x) { return x != 0; }));
}

int NkIntVector::DotProduct(const NkIntVector& v) const
{
    // Wraps like int arithmetic, as the sum does.
    unsigned s = 0;
    for (int i = 0; i < m_size; ++i)
        s += unsigned(m_data[i]) * unsigned(v.m_data[i]);
    return int(s);
}

double NkIntVector::DotProduct(const NkVector& v) const
{
    double s = 0.0;
    for (int i = 0; i < m_size; ++i)
        s += double(m_data[i]) * v[i];
    return s;
}

namespace {

int compareInts(const void* a, const void* b)
{
    const int x = *static_cast<const int*>(a);
    const int y = *static_cast<const int*>(b);
    return (x > y) - (x < y);
}

} // namespace

void NkIntVector::Sort()
{
    if (m_size < 2)
        return;
    std::qsort(m_data, size_t(m_size), sizeof(int), compareInts);
}

int NkIntVector::BSearch(int value) const
{
    int lo = 0;
    int hi = m_size - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (value == m_data[mid])
            return mid;
        if (value < m_data[mid])
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return -1;
}

int NkIntVector::LocateValue(int value) const
{
    for (int i = 0; i < m_size; ++i)
        if (m_data[i] == value)
            return i;
    return -1;
}

NkIntVector operator+(const NkIntVector& v, int s)
{
    NkIntVector r(v);
    r += s;
    return r;
}

NkIntVector operator+(int s, const NkIntVector& v)
{
    NkIntVector r(v);
    r += s;
    return r;
}

NkIntVector operator+(const NkIntVector& a, const NkIntVector& b)
{
    NkIntVector r(a);
    r += b;
    return r;
}

NkIntVector operator-(const NkIntVector& v, int s)
{
    NkIntVector r(v);
    r -= s;
    return r;
}

NkIntVector operator-(const NkIntVector& a, const NkIntVector& b)
{
    NkIntVector r(a);
    r -= b;
    return r;
}

NkIntVector operator*(const NkIntVector& v, int s)
{
    NkIntVector r(v);
    r *= s;
    return r;
}

NkIntVector operator*(int s, const NkIntVector& v)
{
    NkIntVector r(v);
    r *= s;
    return r;
}

NkIntVector operator*(const NkIntVector& a, const NkIntVector& b)
{
    NkIntVector r(a);
    r *= b;
    return r;
}

NkIntVector operator/(const NkIntVector& v, int s)
{
    NkIntVector r(v);
    r /= s;
    return r;
}

NkIntVector operator/(const NkIntVector& a, const NkIntVector& b)
{
    NkIntVector r(a);
    r /= b;
    return r;
}

NkIntVector operator|(const NkIntVector& a, const NkIntVector& b)
{
    NkIntVector r(a);
    r |= b;
    return r;
}

NkIntVector operator&(const NkIntVector& a, const NkIntVector& b)
{
    NkIntVector r(a);
    r &= b;
    return r;
}

void NkIntVector::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring())
        ar << *this;
    else
        ar >> *this;
}

CArchive& operator<<(CArchive& ar, const NkIntVector& v)
{
    tav::detail::writeElementCount(ar, v.m_size);
    for (int i = 0; i < v.m_size; ++i)
        ar << static_cast<std::int16_t>(v.m_data[i]);
    return ar;
}

CArchive& operator>>(CArchive& ar, NkIntVector& v)
{
    v.Empty();
    try {
        const int n = tav::detail::readElementCount(ar);
        v.allocate(n);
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

CArchive& operator>>(CArchive& ar, NkIntVector*& v)
{
    v = static_cast<NkIntVector*>(ar.ReadObject(TAV_RUNTIME_CLASS(NkIntVector)));
    return ar;
}
