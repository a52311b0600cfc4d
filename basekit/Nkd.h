// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nkd: a data item holding a double.
#pragma once

#include "basekit/NkData.h"

/// A double value; shown with "%g" by default.
class Nkd : public NkData
{
    TAV_DECLARE_SERIAL(Nkd)

public:
    explicit Nkd(unsigned id = 0, double v = 0.0);
    Nkd(const Nkd& other);
    Nkd& operator=(const Nkd& other);
    ~Nkd() override;

    void Init(const Nkd& other);
    NkObject* Clone() const override;
    void GetString(std::string& out, const std::string& format) const override;
    void Serialize(CArchive& ar) override;

    double GetValue() const { return m_value; }

private:
    double m_value = 0.0;
};
