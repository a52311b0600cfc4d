// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nkxy: a data item holding a pair of doubles.
#pragma once

#include "basekit/NkData.h"

/// An (x, y) pair of doubles; it has no text form.
class Nkxy : public NkData
{
    TAV_DECLARE_SERIAL(Nkxy)

public:
    explicit Nkxy(unsigned id = 0, double x = 0.0, double y = 0.0);
    Nkxy(const Nkxy& other);
    Nkxy& operator=(const Nkxy& other);
    ~Nkxy() override;

    void Init(const Nkxy& other);
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }

private:
    double m_x = 0.0;
    double m_y = 0.0;
};
