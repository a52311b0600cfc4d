// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Fuzzy logic: truth values, sets, the associative memory and membership functions.
#include "previous/mathkit4/Fuzzy.h"

#include "basekit/VectorArchive.h"
#include "platform/Archive.h"
#include "previous/mathkit4/NeuralNet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vq4 {

Fuzzy Fuzzy::Somewhat() const
{
    return Fuzzy(std::sqrt(m_truth));
}

Fuzzy& Fuzzy::operator|=(const Fuzzy& b)
{
    return *this = *this | b;
}

Fuzzy& Fuzzy::operator&=(const Fuzzy& b)
{
    return *this = *this & b;
}

CArchive& operator<<(CArchive& ar, const Fuzzy& f)
{
    return ar << f.m_truth;
}

CArchive& operator>>(CArchive& ar, Fuzzy& f)
{
    return ar >> f.m_truth;
}

Fuzzy operator|(const Fuzzy& a, const Fuzzy& b)
{
    return a.GetTruth() > b.GetTruth() ? a : b;
}

Fuzzy operator&(const Fuzzy& a, const Fuzzy& b)
{
    return a.GetTruth() < b.GetTruth() ? a : b;
}

Fuzzy FuzzyImplies(const Fuzzy& a, const Fuzzy& b)
{
    return Fuzzy(std::min(1.0, 1.0 - a.GetTruth() + b.GetTruth()));
}

Fuzzy FuzzyIff(const Fuzzy& a, const Fuzzy& b)
{
    return Fuzzy(1.0 - std::fabs(a.GetTruth() - b.GetTruth()));
}

bool operator<(const Fuzzy& a, const Fuzzy& b)
{
    return a.GetTruth() < b.GetTruth();
}

bool operator<=(const Fuzzy& a, const Fuzzy& b)
{
    return a.GetTruth() <= b.GetTruth();
}

bool operator==(const Fuzzy& a, const Fuzzy& b)
{
    return a.GetTruth() == b.GetTruth();
}

bool operator!=(const Fuzzy& a, const Fuzzy& b)
{
    return a.GetTruth() != b.GetTruth();
}

bool operator>=(const Fuzzy& a, const Fuzzy& b)
{
    return a.GetTruth() >= b.GetTruth();
}

bool operator>(const Fuzzy& a, const Fuzzy& b)
{
    return a.GetTruth() > b.GetTruth();
}

// ---- Sets ----

TAV_IMPLEMENT_SERIAL(FuzzySet, NkObject, 1)

FuzzySet::FuzzySet(int n)
    : m_elements(static_cast<std::size_t>(std::max(0, n)))
{}

FuzzySet::FuzzySet(const FuzzySet& other) = default;

FuzzySet& FuzzySet::operator=(const FuzzySet& other)
{
    if (this != &other)
        m_elements = other.m_elements;
    return *this;
}

FuzzySet::~FuzzySet() = default;

NkObject* FuzzySet::Clone() const
{
    return new FuzzySet(*this);
}

void FuzzySet::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << *this;
        return;
    }
    try {
        ar >> *this;
    } catch (const CArchiveException& e) {
        tav::detail::reportArchiveFailure(*this, e);
        m_elements.clear();
    }
}

CArchive& operator<<(CArchive& ar, const FuzzySet& s)
{
    ar << static_cast<std::int16_t>(s.GetSize());
    for (const Fuzzy& f : s.m_elements)
        ar << f;
    return ar;
}

CArchive& operator>>(CArchive& ar, FuzzySet& s)
{
    s.m_elements.clear();
    std::int16_t size = 0;
    ar >> size;
    std::vector<Fuzzy> elements(static_cast<std::size_t>(std::max<int>(0, size)));
    for (Fuzzy& f : elements)
        ar >> f;
    s.m_elements = std::move(elements);
    return ar;
}

namespace {

template <class Rel>
bool everyElement(const FuzzySet& a, const FuzzySet& b, Rel rel)
{
    for (int i = 0; i < a.GetSize(); ++i)
        if (!rel(a[i], b[i]))
            return false;
    return true;
}

} // namespace

bool operator<(const FuzzySet& a, const FuzzySet& b)
{
    return everyElement(a, b, [](const Fuzzy& x, const Fuzzy& y) { return x < y; });
}

bool operator<=(const FuzzySet& a, const FuzzySet& b)
{
    return everyElement(a, b, [](const Fuzzy& x, const Fuzzy& y) { return x <= y; });
}

bool operator==(const FuzzySet& a, const FuzzySet& b)
{
    return everyElement(a, b, [](const Fuzzy& x, const Fuzzy& y) { return x == y; });
}

bool operator!=(const FuzzySet& a, const FuzzySet& b)
{
    return everyElement(a, b, [](const Fuzzy& x, const Fuzzy& y) { return x != y; });
}

bool operator>=(const FuzzySet& a, const FuzzySet& b)
{
    return everyElement(a, b, [](const Fuzzy& x, const Fuzzy& y) { return x >= y; });
}

bool operator>(const FuzzySet& a, const FuzzySet& b)
{
    return everyElement(a, b, [](const Fuzzy& x, const Fuzzy& y) { return x > y; });
}

Fuzzy FuzzySetMax(const FuzzySet& s)
{
    Fuzzy best(0.0);
    for (int i = 0; i < s.GetSize(); ++i)
        best = best | s[i];
    return best;
}

// ---- Associative memory ----

TAV_IMPLEMENT_SERIAL(FuzzyAMemory, NkObject, 1)

FuzzyAMemory::FuzzyAMemory(int rows, int cols)
{
    Resize(rows, cols);
}

FuzzyAMemory::FuzzyAMemory(const NeuralNet& net)
{
    net.InitFuzzySets(*this);
}

FuzzyAMemory::FuzzyAMemory(const FuzzyAMemory& other) = default;

FuzzyAMemory& FuzzyAMemory::operator=(const FuzzyAMemory& other)
{
    if (this != &other) {
        m_rows = other.m_rows;
        m_cols = other.m_cols;
        m_sets = other.m_sets;
    }
    return *this;
}

FuzzyAMemory::~FuzzyAMemory() = default;

NkObject* FuzzyAMemory::Clone() const
{
    return new FuzzyAMemory(*this);
}

void FuzzyAMemory::Resize(int rows, int cols)
{
    m_rows = std::max(0, rows);
    m_cols = std::max(0, cols);
    m_sets.assign(static_cast<std::size_t>(m_rows), FuzzySet(m_cols));
}

void FuzzyAMemory::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << *this;
        return;
    }
    try {
        ar >> *this;
    } catch (const CArchiveException& e) {
        tav::detail::reportArchiveFailure(*this, e);
        Resize(0, 0);
    }
}

CArchive& operator<<(CArchive& ar, const FuzzyAMemory& m)
{
    ar << static_cast<std::int16_t>(m.m_rows) << static_cast<std::int16_t>(m.m_cols);
    for (const FuzzySet& s : m.m_sets)
        ar << s;
    return ar;
}

CArchive& operator>>(CArchive& ar, FuzzyAMemory& m)
{
    m.Resize(0, 0);
    std::int16_t rows = 0, cols = 0;
    ar >> rows >> cols;
    if (rows <= 0)
        return ar;
    std::vector<FuzzySet> sets(static_cast<std::size_t>(rows));
    for (FuzzySet& s : sets)
        ar >> s;
    m.m_rows = rows;
    m.m_cols = cols;
    m.m_sets = std::move(sets);
    return ar;
}

FuzzySet operator*(const FuzzySet& x, const FuzzyAMemory& m)
{
    FuzzySet y(m.GetRows());
    for (int r = 0; r < m.GetRows(); ++r) {
        Fuzzy best(0.0);
        for (int j = 0; j < m.GetCols(); ++j)
            best = best | (x[j] & m[r][j]);
        y[r] = best;
    }
    return y;
}

// ---- Membership ----

TrapezoidalMembership::TrapezoidalMembership(const double& a,
                                             const double& b,
                                             const double& c,
                                             const double& d)
{
    Set(a, b, c, d);
}

void TrapezoidalMembership::Set(const double& a, const double& b, const double& c, const double& d)
{
    m_a = a;
    m_b = std::max(b, m_a);
    m_c = std::max(c, m_b);
    m_d = std::max(d, m_c);
}

void TrapezoidalMembership::Get(double& a, double& b, double& c, double& d) const
{
    a = m_a;
    b = m_b;
    c = m_c;
    d = m_d;
}

Fuzzy TrapezoidalMembership::Membership(const double& x) const
{
    if (x <= m_a)
        return Fuzzy(0.0);
    if (x < m_b)
        return Fuzzy((x - m_a) / (m_b - m_a));
    if (x <= m_c)
        return Fuzzy(1.0);
    if (x < m_d)
        return Fuzzy((m_d - x) / (m_d - m_c));
    return Fuzzy(0.0);
}

double TrapezoidalMembership::Centroid() const
{
    return (m_a + m_b + m_c + m_d) / 4.0;
}

double TrapezoidalMembership::Weight(const Fuzzy& t) const
{
    const double h = t.GetTruth();
    const double base = m_d - m_a;
    const double top = m_c - m_b;
    return h * (base + (base - h * (base - top))) / 2.0;
}

} // namespace vq4
