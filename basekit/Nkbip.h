// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nkbip: a binary interaction parameter set, an Nkv item with the data ID of the partner.
#pragma once

#include "basekit/Nkv.h"

/// An Nkv whose values belong to a pair of data IDs. Items order by data ID and then by the second
/// ID. For data ID 112 the first two values are kept multiplied by 1.987216 (the gas constant in
/// cal/(mol K)): the float operations scale them on the way in and out.
class Nkbip : public Nkv
{
    TAV_DECLARE_SERIAL(Nkbip)

public:
    explicit Nkbip(unsigned id = 0, unsigned id2 = 0, int length = 0);
    Nkbip(const Nkbip& other);
    Nkbip& operator=(const Nkbip& other);
    ~Nkbip() override;

    void Init(const Nkbip& other);
    NkObject* Clone() const override;
    int Compare(const NkObject* other) const override;
    void Serialize(CArchive& ar) override;

    unsigned GetDataID2() const { return m_id2; }

    int GetFloatData(float* dst, int n) const;
    int GetFloatData(std::vector<std::string>& out, int minCount, const std::string& format) const;
    int PutFloatData(const float* src, int n);
    int PutFloatData(const std::vector<std::string>& in);

private:
    bool isScaled() const;

    unsigned short m_id2 = 0;
};
