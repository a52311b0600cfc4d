// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nkf: a data item holding a float.
#pragma once

#include "basekit/NkData.h"

/// A single-precision value; a double given to the constructor is stored as float. Shown with
/// "%g" (the float widened to double) by default.
class Nkf : public NkData
{
    TAV_DECLARE_SERIAL(Nkf)

public:
    explicit Nkf(unsigned id = 0, float v = 0.0f);
    Nkf(unsigned id, const double& v);
    Nkf(const Nkf& other);
    Nkf& operator=(const Nkf& other);
    ~Nkf() override;

    void Init(const Nkf& other);
    NkObject* Clone() const override;
    void GetString(std::string& out, const std::string& format) const override;
    void Serialize(CArchive& ar) override;

    float GetValue() const { return m_value; }

private:
    float m_value = 0.0f;
};
