// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nks: a data item holding a text.
#pragma once

#include "basekit/NkData.h"

/// A text value. Items order by data ID and then by text (case-sensitive). Shown by default as the
/// data ID, a tab and the text.
class Nks : public NkData
{
    TAV_DECLARE_SERIAL(Nks)

public:
    explicit Nks(unsigned id = 0);
    Nks(unsigned id, const std::string& s);
    /// The first n characters of s.
    Nks(unsigned id, const std::string& s, int n);
    Nks(const Nks& other);
    Nks& operator=(const Nks& other);
    ~Nks() override;

    void Init(const Nks& other);
    NkObject* Clone() const override;
    int Compare(const NkObject* other) const override;
    void GetString(std::string& out, const std::string& format) const override;
    void Serialize(CArchive& ar) override;

    const std::string& GetText() const { return m_text; }

private:
    std::string m_text;
};
