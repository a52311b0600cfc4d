// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nkdw: a data item holding a signed 32-bit number.
#pragma once

#include "basekit/NkData.h"

#include <cstdint>

/// A signed 32-bit value (kept as 32 bits whatever long is); shown with "%ld" by default.
class Nkdw : public NkData
{
    TAV_DECLARE_SERIAL(Nkdw)

public:
    explicit Nkdw(unsigned id = 0, long v = 0);
    Nkdw(const Nkdw& other);
    Nkdw& operator=(const Nkdw& other);
    ~Nkdw() override;

    void Init(const Nkdw& other);
    NkObject* Clone() const override;
    void GetString(std::string& out, const std::string& format) const override;
    void Serialize(CArchive& ar) override;

    long GetValue() const { return m_value; }

private:
    std::int32_t m_value = 0;
};
