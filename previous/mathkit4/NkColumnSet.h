// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Data columns whose rows are keyed by ascending observation numbers, joined with other sets on
/// those numbers (inner: the observations of both; outer: all, missing values 0).
#pragma once

#include "basekit/NkIntVector.h"
#include "basekit/NkMatrix.h"
#include "basekit/NkObject.h"
#include "basekit/NkVector.h"

namespace vq4 {

class NkColumnSet : public NkObject
{
    TAV_DECLARE_SERIAL(NkColumnSet)
public:
    NkColumnSet();
    NkColumnSet(const NkIntVector& observations, const ::NkVector& column);
    NkColumnSet(const NkIntVector& observations, const ::NkMatrix& values);
    NkColumnSet(const NkColumnSet& other);
    NkColumnSet& operator=(const NkColumnSet& other);
    ~NkColumnSet() override;

    NkObject* Clone() const override;
    int IsEmpty() const { return m_rows == 0; }
    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    const NkIntVector& GetObservations() const { return m_observations; }
    NkIntVector& GetObservations() { return m_observations; }
    const ::NkMatrix& GetValues() const { return m_values; }
    ::NkMatrix& GetValues() { return m_values; }
    void GetColumnVector(::NkVector& v, int column) const;
    void Trace() const {}

    /// Outer join.
    NkColumnSet& operator|=(const NkColumnSet& other);
    /// Inner join.
    NkColumnSet& operator&=(const NkColumnSet& other);

    void Serialize(CArchive& ar) override;

private:
    void become(const NkIntVector& ids, const ::NkMatrix& values);

    int m_rows = 0;
    int m_columns = 0;
    NkIntVector m_observations;
    ::NkMatrix m_values;
};

NkColumnSet operator|(const NkColumnSet& a, const NkColumnSet& b);
NkColumnSet operator&(const NkColumnSet& a, const NkColumnSet& b);

} // namespace vq4
