// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nkw: a data item holding a signed 16-bit number.
#pragma once

#include "basekit/NkData.h"

#include <cstdint>

/// A signed 16-bit value: the constructor keeps the low 16 bits; shown with "%d" by default.
class Nkw : public NkData
{
    TAV_DECLARE_SERIAL(Nkw)

public:
    explicit Nkw(unsigned id = 0, int v = 0);
    Nkw(const Nkw& other);
    Nkw& operator=(const Nkw& other);
    ~Nkw() override;

    void Init(const Nkw& other);
    NkObject* Clone() const override;
    void GetString(std::string& out, const std::string& format) const override;
    void Serialize(CArchive& ar) override;

    int GetValue() const { return m_value; }

private:
    std::int16_t m_value = 0;
};
