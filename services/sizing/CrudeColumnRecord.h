// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crude column's own input record `CRUDE_IN` (the unit's file "C") by position: its
/// sections' offsets, block strides and counts, shared by its editor and its input printout.
#pragma once

#include <algorithm>
#include <cstring>

namespace tav::crude {

constexpr int RecordBytes = 5594;
constexpr int MaxBlocks = 10;
constexpr int ColumnAt = 10, CondenserAt = 74, ReboilerAt = 210;
constexpr int StripperAt = 330, StripperStride = 100; ///< the edited part of each block
constexpr int PumparoundAt = 1330, PumparoundStride = 64;
constexpr int ExchangerAt = 1970, ExchangerStride = 20;
constexpr int SideAt = 2170, SideStride = 88;
constexpr int StageSpecAt = 3046, StageSpecStride = 200;
constexpr int ConvergenceAt = 5046, ConvergenceFloats = 37;
constexpr int EstimatesAt = 5194, EstimateRows = 20, EstimateCols = 5;
constexpr int PressureOptionAt = 5182;

/// The `CRUDE_IN` record as bytes, read and written by position.
struct CrudeRecord
{
    unsigned char bytes[RecordBytes] = {};

    float f(int offset) const
    {
        float v = 0.0f;
        std::memcpy(&v, bytes + offset, sizeof v);
        return v;
    }
    void setF(int offset, float v) { std::memcpy(bytes + offset, &v, sizeof v); }
    short count(int offset) const
    {
        short v = 0;
        std::memcpy(&v, bytes + offset, sizeof v);
        // Each kind has ten blocks in the record: larger counts would run past them.
        return std::clamp<short>(v, 0, MaxBlocks);
    }
};

} // namespace tav::crude
