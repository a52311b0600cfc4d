// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The history of a batch column's operation step ("$BHIS" of the unit and step) as the tests
/// read it back from the open job.
#pragma once

#include "services/batch/BatchHistory.h"

#include <unistd.h>
#include <vector>

namespace tav::test {

/// One record of a step's history: its head and the component values.
struct BatchHistoryRecord
{
    float time = 0;
    short kind = 0, number = 0, phase = 0;
    float ten[10] = {};
    std::vector<float> values;
};

/// Every record of the history of the unit's step; empty when it has none.
inline std::vector<BatchHistoryRecord> batchStepHistory(short unit, short step)
{
    std::vector<BatchHistoryRecord> out;
    const short fd = read_batch_history(unit, step);
    if (fd < 0)
        return out;
    for (long r = 0;; ++r) {
        BatchHistoryRecord h;
        h.values.assign(200, 0.0f);
        if (get_batch_record(fd, r, &h.time, &h.kind, &h.number, &h.phase, h.ten,
                             h.values.data()) != 0)
            break;
        out.push_back(h);
    }
    ::close(fd);
    return out;
}

} // namespace tav::test
