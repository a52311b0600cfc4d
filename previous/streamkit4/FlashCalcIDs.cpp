// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flash calculator's dummy-stream settings.
#include "previous/streamkit4/FlashCalcIDs.h"

#include "basekit/NkUIntArray.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace vq4 {

namespace {

constexpr const char* SlotsKey = "DSIDs";
// Used for both scanning and printing, so what WriteDummyStreamIDs writes is what readSlots can
// parse.
constexpr const char* SlotFormat = "%u, %u, %u, %u, %u, %u, %u, %u";

// The result tells whether the setting exists, not how many numbers were parsed. Clearing first
// gives unparsed slots their 0: "12, 7" yields 12, 7 and six zeros.
bool readSlots(DummyStreamIDs& ids)
{
    ids.fill(0);
    std::string text;
    if (!GetJobString(text, SlotsKey))
        return false;
    std::sscanf(text.c_str(), SlotFormat, &ids[0], &ids[1], &ids[2], &ids[3], &ids[4], &ids[5],
                &ids[6], &ids[7]);
    return true;
}

} // namespace

DummyStreamIDs ReadDummyStreamIDs()
{
    DummyStreamIDs ids;
    readSlots(ids);
    return ids;
}

void WriteDummyStreamIDs(const DummyStreamIDs& ids)
{
    // Eight 32-bit numbers of up to 10 digits and seven two-character separators need 94
    // characters plus the terminator, so 128 is enough.
    char text[128];
    std::snprintf(text, sizeof text, SlotFormat, ids[0], ids[1], ids[2], ids[3], ids[4], ids[5],
                  ids[6], ids[7]);
    SetJobString(SlotsKey, text);
}

void AppendFlashCalcStreamIDs(NkUIntArray& recIDs, NkUIntArray& userIDs)
{
    int n = GetSysInt("DSCount", 0);
    if (n <= 0)
        return;
    // Keeps the index below within the array when the setting asks for more than eight.
    n = std::min(n, DummyStreamSlots);
    DummyStreamIDs ids;
    if (!readSlots(ids))
        return;
    // The count limits the slots looked at, not the ids appended: with a count of 3 and slots 12,
    // 0, 7, 9 the ids 12 and 7 are added.
    for (int i = 0; i < n; ++i)
        if (ids[std::size_t(i)] != 0) {
            recIDs.Add(ids[std::size_t(i)]);
            userIDs.Add(ids[std::size_t(i)]);
        }
}

} // namespace vq4
