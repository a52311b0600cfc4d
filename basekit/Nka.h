// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nka: a data item that owns an array of objects.
#pragma once

#include "basekit/NkData.h"

class NkObArray;

/// An item holding an owned NkObArray (or none). Copies are deep: a new array of the held
/// array's class with clones of its elements.
class Nka : public NkData
{
    TAV_DECLARE_SERIAL(Nka)

public:
    /// Takes ownership of array (may be null).
    explicit Nka(unsigned id = 0, NkObArray* array = nullptr);
    Nka(const Nka& other);
    Nka& operator=(const Nka& other);
    ~Nka() override;

    void Init(const Nka& other);
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;

    NkObArray* GetArray() const { return m_array; }

private:
    NkObArray* m_array = nullptr;
};
