// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkVector: element storage, arithmetic, statistics, search and the archive form.
#include "basekit/NkVector.h"

#include "basekit/NkIntVector.h"
#include "basekit/NkMatrix.h"
#include "basekit/VectorArchive.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// Keeps a heap block of doubles and its element count in step through construction, resizing,
// arithmetic and archiving. The compound operators work in place, and the free binary operators
// copy the left operand and apply them to the copy. Sort and BSearch share one comparison, so a
// search needs the order that Sort leaves. Reading from an archive replaces the contents, and a
// failed read ends with an empty vector.
TAV_IMPLEMENT_SERIAL(NkVector, NkObject, 1)

NkVector::NkVector() = default;

NkVector::NkVector(int n, double value)
{
    allocate(n);
    std::fill_n(m_data, n, value);
}

NkVector::NkVector(int n, const double* src)
{
    allocate(n);
    // Nothing to fill: m_data is null for an empty vector.
    if (n == 0)
        return;
    if (src)
        std::copy_n(src, n, m_data);
    else
        std::fill_n(m_data, n, 0.0);
}

NkVector::NkVector(int n, const float* src)
{
    allocate(n);
    for (int i = 0; i < n; ++i)
        m_data[i] = double(src[i]);
}

NkVector::NkVector(const NkMatrix& m, int col)
{
    const int rows = m.GetRows();
    allocate(rows);
    for (int i = 0; i < rows; ++i)
        m_data[i] = m(i, col);
}

NkVector::NkVector(const NkVector& other)
    : NkObject(other)
{
    allocate(other.m_size);
    std::copy_n(other.m_data, other.m_size, m_data);
}

NkVector& NkVector::operator=(const NkVector& other)
{
    if (this == &other)
        return *this;
    // ChangeSize frees the old block, which the constructors have no need to do.
    ChangeSize(other.m_size, other.m_data);
    return *this;
}

NkVector::~NkVector()
{
    delete[] m_data;
}

NkObject* NkVector::Clone() const
{
    return new NkVector(*this);
}

// Overwrites m_data without freeing it, so it may be called only while the vector owns no block:
// in a constructor or right after Empty(). The new elements are uninitialised, and the caller must
// fill them.
void NkVector::allocate(int n)
{
    m_size = n;
    m_data = n > 0 ? new double[size_t(n)] : nullptr;
}

void NkVector::Swap(int i, int j)
{
    std::swap(m_data[i], m_data[j]);
}

void NkVector::Empty()
{
    // The pointer and size are reset together, so that the destructor or a later allocate() starts
    // from a valid empty state.
    delete[] m_data;
    m_data = nullptr;
    m_size = 0;
}

// Makes a new block even when the size is unchanged, so pointers and references to old elements
// become invalid. Without src, {1, 2, 3} becomes {1, 2, 3, 0, 0} for n = 5 and {1, 2} for n = 2.
void NkVector::ChangeSize(int n, const double* src)
{
    const int oldSize = m_size;
    double* oldData = m_data;
    // Allocated before any member changes: if new throws, the vector keeps its old contents.
    double* data = n > 0 ? new double[size_t(n)] : nullptr;
    if (data) {
        if (src) {
            std::copy_n(src, n, data);
        } else {
            std::fill_n(data, n, 0.0);
            std::copy_n(oldData, std::min(oldSize, n), data);
        }
    }
    m_size = n;
    m_data = data;
    // Released last, so that src may point into the old elements.
    delete[] oldData;
}

void NkVector::Reset(double value)
{
    std::fill_n(m_data, m_size, value);
}

float* NkVector::GetFloatArray() const
{
    if (m_size == 0)
        return nullptr;
    float* out = new float[size_t(m_size)];
    for (int i = 0; i < m_size; ++i)
        out[i] = float(m_data[i]);
    return out;
}

NkVector& NkVector::operator+=(const double& v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] += v;
    return *this;
}

NkVector& NkVector::operator-=(const double& v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] -= v;
    return *this;
}

NkVector& NkVector::operator*=(const double& v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] *= v;
    return *this;
}

NkVector& NkVector::operator/=(const double& v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] /= v;
    return *this;
}

NkVector& NkVector::operator+=(const NkVector& v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] += v.m_data[i];
    return *this;
}

NkVector& NkVector::operator-=(const NkVector& v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] -= v.m_data[i];
    return *this;
}

NkVector& NkVector::operator*=(const NkVector& v)
{
    for (int i = 0; i < m_size; ++i)
        m_data[i] *= v.m_data[i];
    return *this;
}

NkVector& NkVector::operator/=(const NkVector& v)
{
    // Skipping zero divisors means {6, 8} divided by {2, 0} gives {3, 8}.
    for (int i = 0; i < m_size; ++i)
        if (v.m_data[i] != 0.0)
            m_data[i] /= v.m_data[i];
    return *this;
}

int NkVector::operator==(const NkVector& v) const
{
    if (m_size != v.m_size)
        return 0;
    // Sizes are known to match here, so memcmp stays inside both blocks. The empty case is settled
    // first, which keeps null pointers out of the call. Comparing bytes also makes NaNs with the
    // same bits equal.
    return m_size == 0 || std::memcmp(m_data, v.m_data, size_t(m_size) * sizeof(double)) == 0;
}

double NkVector::Sum() const
{
    double s = 0.0;
    for (int i = 0; i < m_size; ++i)
        s += m_data[i];
    return s;
}

double NkVector::SqrNorm() const
{
    double s = 0.0;
    for (int i = 0; i < m_size; ++i)
        s += m_data[i] * m_data[i];
    return s;
}

double NkVector::Norm() const
{
    return std::sqrt(SqrNorm());
}

double NkVector::GetPivot() const
{
    double big = 0.0;
    // std::max keeps its first argument when the comparison is false, so a NaN element does not
    // change the result.
    for (int i = 0; i < m_size; ++i)
        big = std::max(big, std::fabs(m_data[i]));
    return big;
}

double NkVector::DotProduct(const NkVector& v) const
{
    double s = 0.0;
    for (int i = 0; i < m_size; ++i)
        s += m_data[i] * v.m_data[i];
    return s;
}

double NkVector::DotProduct(const NkIntVector& v) const
{
    double s = 0.0;
    for (int i = 0; i < m_size; ++i)
        s += double(v[i]) * m_data[i];
    return s;
}

// Gathers count, sum and sum of squares in one pass, then takes sqrt((n * s2 - s1 * s1) / n^2).
// For {0, 2, 4} with all = 0, n = 2, s1 = 6 and s2 = 20 give sqrt(4 / 4) = 1; with all = 1, n = 3
// gives sqrt(24 / 9), about 1.63.
double NkVector::StdDevP(int all) const
{
    int n = 0;
    double s1 = 0.0;
    double s2 = 0.0;
    for (int i = 0; i < m_size; ++i) {
        const double x = m_data[i];
        if (!all && x == 0.0)
            continue;
        ++n;
        s1 += x;
        s2 += x * x;
    }
    // One value has no spread, and with none the formula would divide by zero.
    if (n <= 1)
        return 0.0;
    const double dn = n;
    return std::sqrt((dn * s2 - s1 * s1) / (dn * dn));
}

namespace {

/// Orders doubles by the sign of their difference, as the sort and the binary search agree to.
int compareDoubles(const void* a, const void* b)
{
    const double d = *static_cast<const double*>(a) - *static_cast<const double*>(b);
    // Returns the sign, since converting the difference to int would turn 0.5 into 0 and report
    // unequal values as equal.
    return d < 0.0 ? -1 : (d > 0.0 ? 1 : 0);
}

} // namespace

void NkVector::Sort()
{
    if (m_size < 2)
        return;
    std::qsort(m_data, size_t(m_size), sizeof(double), compareDoubles);
}

// For 5 in {1, 3, 5, 7}, mid is 1, then lo becomes 2 and index 2 is found. Among duplicates the
// index need not be the first: 2 in {2, 2, 2} gives 1.
int NkVector::BSearch(const double& value) const
{
    int lo = 0;
    int hi = m_size - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int r = compareDoubles(&value, &m_data[mid]);
        if (r == 0)
            return mid;
        if (r < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return -1;
}

int NkVector::LocateValue(const double& value) const
{
    // A plain scan, so the elements may be in any order.
    for (int i = 0; i < m_size; ++i)
        if (m_data[i] == value)
            return i;
    return -1;
}

// Finds the first abscissa not below x and works back from it. With abscissae {0, 10}, ordinates
// {0, 100} and x = 4, the result is 100 - 100 * 6 / 10 = 40.
double NkVector::Interpolate(const NkVector& y, const double& x) const
{
    for (int i = 0; i < m_size; ++i) {
        if (x <= m_data[i]) {
            if (i == 0)
                return y[0];
            // With ascending abscissae the divisor is not zero: the previous one is below x and
            // this one is not, so repeated abscissae never form the chosen interval.
            return y[i] - (y[i] - y[i - 1]) * (m_data[i] - x) / (m_data[i] - m_data[i - 1]);
        }
    }
    // Past the last abscissa the last ordinate is held.
    return y[m_size - 1];
}

NkVector operator+(const NkVector& v, const double& s)
{
    NkVector r(v);
    r += s;
    return r;
}

NkVector operator+(const double& s, const NkVector& v)
{
    NkVector r(v);
    r += s;
    return r;
}

NkVector operator+(const NkVector& a, const NkVector& b)
{
    NkVector r(a);
    r += b;
    return r;
}

NkVector operator-(const NkVector& v, const double& s)
{
    NkVector r(v);
    r -= s;
    return r;
}

NkVector operator-(const NkVector& a, const NkVector& b)
{
    NkVector r(a);
    r -= b;
    return r;
}

NkVector operator*(const NkVector& v, const double& s)
{
    NkVector r(v);
    r *= s;
    return r;
}

NkVector operator*(const double& s, const NkVector& v)
{
    NkVector r(v);
    r *= s;
    return r;
}

NkVector operator*(const NkVector& a, const NkVector& b)
{
    NkVector r(a);
    r *= b;
    return r;
}

NkVector operator/(const NkVector& v, const double& s)
{
    NkVector r(v);
    r /= s;
    return r;
}

// Inherits the rule of operator/=: where b is zero, the result holds a's element.
NkVector operator/(const NkVector& a, const NkVector& b)
{
    NkVector r(a);
    r /= b;
    return r;
}

void NkVector::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring())
        ar << *this;
    else
        ar >> *this;
}

// Writes the count first, because the reader needs it to size the block before the elements.
CArchive& operator<<(CArchive& ar, const NkVector& v)
{
    tav::detail::writeElementCount(ar, v.m_size);
    for (int i = 0; i < v.m_size; ++i)
        ar << v.m_data[i];
    return ar;
}

CArchive& operator>>(CArchive& ar, NkVector& v)
{
    // Required before allocate(), which would otherwise lose the old block.
    v.Empty();
    try {
        const int n = tav::detail::readElementCount(ar);
        v.allocate(n);
        for (int i = 0; i < n; ++i)
            ar >> v.m_data[i];
    } catch (const CArchiveException& e) {
        tav::detail::reportArchiveFailure(v, e);
        // Drops a partly read block, so that no uninitialised elements remain visible.
        v.Empty();
    }
    return ar;
}

CArchive& operator>>(CArchive& ar, NkVector*& v)
{
    // The previous value of v is overwritten, not deleted. The class given to ReadObject is what
    // the cast relies on.
    v = static_cast<NkVector*>(ar.ReadObject(TAV_RUNTIME_CLASS(NkVector)));
    return ar;
}
