// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Records of the stream history layout.
#include "services/StreamHistoryRecords.h"

#include "platform/FileHandles.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

std::size_t recordLength(short nc, short n)
{
    return 4u * (1u + std::size_t(std::max<short>(n, 0)) + std::size_t(std::max<short>(nc, 0)));
}

} // namespace

void put_stream_hist(
    short handle, short nc, int index, short n, float x, const float* scalars, const float* comps)
{
    if (handle < 0 || index < 0)
        return;
    const std::size_t length = recordLength(nc, n);
    std::vector<float> record(length / 4, 0.0f);
    record[0] = x;
    if (n > 0 && scalars)
        std::memcpy(&record[1], scalars, 4u * std::size_t(n));
    if (nc > 0 && comps)
        std::memcpy(&record[1 + std::size_t(n)], comps, 4u * std::size_t(nc));
    (void)tav::fileWriteAt(handle, record.data(), length, std::int64_t(length) * index);
}

short get_stream_hist(
    short handle, short nc, int index, short n, float* x, float* scalars, float* comps)
{
    if (handle < 0 || index < 0)
        return 1;
    const std::size_t length = recordLength(nc, n);
    std::vector<float> record(length / 4, 0.0f);
    if (tav::fileReadAt(handle, record.data(), length, std::int64_t(length) * index) !=
        std::int64_t(length))
        return 1;
    *x = record[0];
    if (n > 0 && scalars)
        std::memcpy(scalars, &record[1], 4u * std::size_t(n));
    if (nc > 0 && comps)
        std::memcpy(comps, &record[1 + std::size_t(std::max<short>(n, 0))], 4u * std::size_t(nc));
    return 0;
}

void put_uop_hist(short handle, int index, short m, float x, const float* values)
{
    put_stream_hist(handle, 0, index, m, x, values, nullptr);
}

short get_uop_hist(short handle, int index, short m, float* x, float* values)
{
    return get_stream_hist(handle, 0, index, m, x, values, nullptr);
}

short Get_UopHist_VarCount(short unitType)
{
    return unitType > 0 ? 250 : 0;
}
