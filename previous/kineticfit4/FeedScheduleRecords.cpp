// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/FeedScheduleRecords.h"

#include "basekit/Nka.h"
#include "basekit/Nkv.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vq4 {

namespace {

constexpr unsigned kFeedScheduleItem = 2;

const Nkv* storedScheduleItem(const UnitOpDataArray& settings)
{
    const auto* nested = dynamic_cast<const Nka*>(settings.GetData(kFeedScheduleItem, 1));
    const auto* inner = nested ? dynamic_cast<const NkDataArray*>(nested->GetArray()) : nullptr;
    return inner ? dynamic_cast<const Nkv*>(inner->GetData(0, 1)) : nullptr;
}

} // namespace

bool ReadFeedSchedule(const UnitOpDataArray& settings, FeedScheduleRecord& out)
{
    out = FeedScheduleRecord {};
    const Nkv* record = storedScheduleItem(settings);
    if (!record || record->GetLength() < 16)
        return false;
    const std::uint8_t* b = record->GetBuffer();
    std::int16_t fields[4] = {};
    std::memcpy(fields, b, sizeof fields);
    out.basis = fields[0];
    out.relativeTimes = fields[2];
    out.cumulative = fields[3];
    const int n = std::max(0, std::min<int>(fields[1], (record->GetLength() - 16) / 16));
    for (int k = 0; k < n; ++k) {
        double t = 0.0;
        double v = 0.0;
        std::memcpy(&t, b + 16 + 16 * k, 8);
        std::memcpy(&v, b + 24 + 16 * k, 8);
        out.times.push_back(t);
        out.values.push_back(v);
    }
    return true;
}

void DeleteFeedSchedule(UnitOpDataArray& settings)
{
    auto* nested = dynamic_cast<Nka*>(settings.GetData(kFeedScheduleItem, 1));
    if (auto* inner = nested ? dynamic_cast<NkDataArray*>(nested->GetArray()) : nullptr)
        inner->DeleteData(0u);
}

std::vector<double> FeedScheduleTable(const FeedScheduleRecord& stored, int n, int relativeTimes)
{
    std::vector<double> table(std::size_t(std::max(n, 0)) * 2, 0.0);
    const int kept = std::min(n, int(stored.times.size()));
    for (int k = 0; k < kept; ++k) {
        table[std::size_t(2 * k)] = stored.times[std::size_t(k)];
        table[std::size_t(2 * k + 1)] = stored.values[std::size_t(k)];
    }
    if (relativeTimes)
        for (int k = kept - 1; k > 0; --k)
            table[std::size_t(2 * k)] -= table[std::size_t(2 * (k - 1))];
    return table;
}

int StoreFeedScheduleTable(UnitOpDataArray& settings,
                           int basis,
                           int relativeTimes,
                           int cumulative,
                           const std::vector<double>& table)
{
    DeleteFeedSchedule(settings);
    std::size_t cells = table.size();
    while (cells > 0 && table[cells - 1] == 0.0)
        --cells;
    if (cells == 0)
        return 0;
    const int rows = int((cells + 1) / 2);
    std::vector<std::uint8_t> bytes(16 + 16 * std::size_t(rows), 0);
    const std::int16_t fields[4] = {std::int16_t(basis), std::int16_t(rows),
                                    std::int16_t(relativeTimes), std::int16_t(cumulative)};
    std::memcpy(bytes.data(), fields, sizeof fields);
    double time = 0.0;
    for (int k = 0; k < rows; ++k) {
        const double t = table[std::size_t(2 * k)];
        time = relativeTimes ? (k == 0 ? t : time + t) : t;
        const double v =
            std::size_t(2 * k + 1) < table.size() ? table[std::size_t(2 * k + 1)] : 0.0;
        std::memcpy(bytes.data() + 16 + 16 * k, &time, 8);
        std::memcpy(bytes.data() + 24 + 16 * k, &v, 8);
    }
    auto* nested = dynamic_cast<Nka*>(settings.GetData(kFeedScheduleItem, 1));
    if (!nested || !dynamic_cast<NkDataArray*>(nested->GetArray())) {
        settings.DeleteData(kFeedScheduleItem);
        nested = new Nka(kFeedScheduleItem, new UnitOpDataArray);
        settings.AddData(nested);
    }
    auto* record = new Nkv(0);
    record->SetBytes(bytes.data(), int(bytes.size()));
    static_cast<NkDataArray*>(nested->GetArray())->AddData(record);
    return rows;
}

} // namespace vq4
