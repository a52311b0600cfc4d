// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's own item in a stream's data array (data id 65500): the flashed flag,
/// five engine values and 40 engine words of the stream record, carried unchanged.
#pragma once

#include "basekit/NkData.h"

#include <array>
#include <cstdint>

class RellStreamData : public NkData
{
    TAV_DECLARE_SERIAL(RellStreamData)

public:
    static constexpr unsigned DataID = 65500;

    RellStreamData();
    /// @param table  the 40 engine words (null: 40 zero words)
    RellStreamData(short word, const float* values, const short* table);
    RellStreamData(const RellStreamData& other);
    RellStreamData& operator=(const RellStreamData& other);
    ~RellStreamData() override;

    NkObject* Clone() const override;
    /// The word, the five values, the 40 words.
    void Serialize(CArchive& ar) override;

    std::int16_t m_word = 0;
    std::array<float, 5> m_values {};
    std::array<std::int16_t, 40> m_table {};
};
