// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkData: the root of the typed data items, one value with a 16-bit data ID saying which property
/// it is.
#pragma once

#include "basekit/NkObject.h"

#include <string>

/// One identified value. The data ID is an unsigned 16-bit number; every constructor keeps the low
/// 16 bits of the ID it is given. Items order by data ID.
class NkData : public NkObject
{
    TAV_DECLARE_SERIAL(NkData)

public:
    explicit NkData(unsigned id = 0);
    NkData(const NkData& other);
    NkData& operator=(const NkData& other);
    ~NkData() override;

    /// Copies the data ID.
    void Init(const NkData& other);

    NkObject* Clone() const override;
    /// This data ID minus other's (other must be an item).
    int Compare(const NkObject* other) const override;
    /// The same comparison of data IDs, whatever the classes.
    int CompareDataIDs(const NkObject* other) const;

    /// The value as text: with an empty format in the class's own form, otherwise formatted with
    /// the printf-style format. The root empties out.
    virtual void GetString(std::string& out, const std::string& format) const;

    unsigned GetDataID() const { return m_id; }

    void Serialize(CArchive& ar) override;

private:
    unsigned short m_id = 0;
};
