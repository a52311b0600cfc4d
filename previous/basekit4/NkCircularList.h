// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A list of owned objects that keeps at most a set number of entries, dropping the oldest.
#pragma once

#include "basekit/NkObList.h"

namespace vq4 {

class NkCircularList : public NkObList
{
    TAV_DECLARE_SERIAL(NkCircularList)
public:
    NkCircularList();
    explicit NkCircularList(int maximum);
    NkCircularList(const NkCircularList& other);
    NkCircularList& operator=(const NkCircularList& other);
    ~NkCircularList() override;

    int GetMaxCount() const { return m_maxCount; }
    /// Sets the maximum and drops the oldest entries beyond it.
    void SetMaxCount(int maximum);
    /// Appends obj at the tail (the list takes ownership) and drops the oldest beyond the maximum,
    /// so on a list of maximum 0 obj is deleted at once.
    void Add(CObject* obj);
    /// Deletes head entries while the list holds more than the maximum.
    void ReconcileCount();
    /// The maximum as 16 bits, then the list; loading does not apply the maximum to what it reads.
    void Serialize(CArchive& ar) override;

private:
    int m_maxCount;
};

} // namespace vq4
