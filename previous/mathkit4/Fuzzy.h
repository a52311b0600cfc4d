// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Fuzzy truth values with their connectives and hedges, fuzzy sets, the fuzzy associative
/// memory (max-min composition) and trapezoidal membership functions.
#pragma once

#include "basekit/NkObject.h"

#include <vector>

class CArchive;

namespace vq4 {

class NeuralNet;

/// A truth value in [0, 1]; a value outside (or not a number) is taken as 0.
class Fuzzy
{
public:
    Fuzzy(double t = 0.0) { *this = t; }
    Fuzzy& operator=(double t)
    {
        m_truth = (t >= 0.0 && t <= 1.0) ? t : 0.0;
        return *this;
    }

    double GetTruth() const { return m_truth; }
    void GetTruth(double& t) const { t = m_truth; }

    Fuzzy operator!() const { return Fuzzy(1.0 - m_truth); }
    Fuzzy Very() const { return Fuzzy(m_truth * m_truth); }
    Fuzzy Somewhat() const;
    Fuzzy& operator|=(const Fuzzy& b);
    Fuzzy& operator&=(const Fuzzy& b);

    friend CArchive& operator<<(CArchive& ar, const Fuzzy& f);
    friend CArchive& operator>>(CArchive& ar, Fuzzy& f);

private:
    double m_truth = 0.0;
};

/// The larger (b when equal) and the smaller of two truth values.
Fuzzy operator|(const Fuzzy& a, const Fuzzy& b);
Fuzzy operator&(const Fuzzy& a, const Fuzzy& b);
Fuzzy FuzzyImplies(const Fuzzy& a, const Fuzzy& b);
Fuzzy FuzzyIff(const Fuzzy& a, const Fuzzy& b);
bool operator<(const Fuzzy& a, const Fuzzy& b);
bool operator<=(const Fuzzy& a, const Fuzzy& b);
bool operator==(const Fuzzy& a, const Fuzzy& b);
bool operator!=(const Fuzzy& a, const Fuzzy& b);
bool operator>=(const Fuzzy& a, const Fuzzy& b);
bool operator>(const Fuzzy& a, const Fuzzy& b);

class FuzzySet : public NkObject
{
    TAV_DECLARE_SERIAL(FuzzySet)
public:
    FuzzySet() = default;
    explicit FuzzySet(int n);
    FuzzySet(const FuzzySet& other);
    FuzzySet& operator=(const FuzzySet& other);
    ~FuzzySet() override;

    NkObject* Clone() const override;
    int GetSize() const { return static_cast<int>(m_elements.size()); }
    Fuzzy& operator()(int i) { return m_elements[static_cast<std::size_t>(i)]; }
    const Fuzzy& operator()(int i) const { return m_elements[static_cast<std::size_t>(i)]; }
    Fuzzy& operator[](int i) { return m_elements[static_cast<std::size_t>(i)]; }
    const Fuzzy& operator[](int i) const { return m_elements[static_cast<std::size_t>(i)]; }

    /// The size as a 16-bit word, then the values.
    void Serialize(CArchive& ar) override;
    friend CArchive& operator<<(CArchive& ar, const FuzzySet& s);
    friend CArchive& operator>>(CArchive& ar, FuzzySet& s);

private:
    std::vector<Fuzzy> m_elements;
};

/// Each relation holds for every index below the left operand's size.
bool operator<(const FuzzySet& a, const FuzzySet& b);
bool operator<=(const FuzzySet& a, const FuzzySet& b);
bool operator==(const FuzzySet& a, const FuzzySet& b);
bool operator!=(const FuzzySet& a, const FuzzySet& b);
bool operator>=(const FuzzySet& a, const FuzzySet& b);
bool operator>(const FuzzySet& a, const FuzzySet& b);
/// The largest element (0 for an empty set).
Fuzzy FuzzySetMax(const FuzzySet& s);

class FuzzyAMemory : public NkObject
{
    TAV_DECLARE_SERIAL(FuzzyAMemory)
public:
    FuzzyAMemory() = default;
    FuzzyAMemory(int rows, int cols);
    /// Filled from a trained network's output weights.
    explicit FuzzyAMemory(const NeuralNet& net);
    FuzzyAMemory(const FuzzyAMemory& other);
    FuzzyAMemory& operator=(const FuzzyAMemory& other);
    ~FuzzyAMemory() override;

    NkObject* Clone() const override;
    int GetRows() const { return m_rows; }
    int GetCols() const { return m_cols; }
    /// Makes rows empty sets of cols zero values (the old sets are dropped).
    void Resize(int rows, int cols);
    FuzzySet& operator()(int r) { return m_sets[static_cast<std::size_t>(r)]; }
    const FuzzySet& operator()(int r) const { return m_sets[static_cast<std::size_t>(r)]; }
    FuzzySet& operator[](int r) { return m_sets[static_cast<std::size_t>(r)]; }
    const FuzzySet& operator[](int r) const { return m_sets[static_cast<std::size_t>(r)]; }

    void Serialize(CArchive& ar) override;
    friend CArchive& operator<<(CArchive& ar, const FuzzyAMemory& m);
    friend CArchive& operator>>(CArchive& ar, FuzzyAMemory& m);

private:
    int m_rows = 0;
    int m_cols = 0;
    std::vector<FuzzySet> m_sets;
};

/// y_r = max over j of min(x_j, M[r]_j).
FuzzySet operator*(const FuzzySet& x, const FuzzyAMemory& m);

class FuzzyMembership
{
public:
    virtual ~FuzzyMembership() = default;
    virtual Fuzzy Membership(const double&) const { return Fuzzy(0.0); }
    virtual double Centroid() const { return 0.0; }
    virtual double Weight(const Fuzzy&) const { return 0.0; }
};

/// Rises from 0 at a to 1 at b, stays 1 to c, falls to 0 at d (a <= b <= c <= d enforced).
class TrapezoidalMembership : public FuzzyMembership
{
public:
    TrapezoidalMembership(const double& a = 0.0,
                          const double& b = 0.0,
                          const double& c = 0.0,
                          const double& d = 0.0);
    void Set(const double& a, const double& b, const double& c, const double& d);
    void Get(double& a, double& b, double& c, double& d) const;

    Fuzzy Membership(const double& x) const override;
    double Centroid() const override;
    /// The area of the trapezoid cut off at height t.
    double Weight(const Fuzzy& t) const override;

private:
    double m_a = 0.0, m_b = 0.0, m_c = 0.0, m_d = 0.0;
};

} // namespace vq4
