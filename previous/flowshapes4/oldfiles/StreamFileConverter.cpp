// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The older stream and species files.
#include "previous/flowshapes4/oldfiles/StreamFileConverter.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/NkDataArray.h"
#include "basekit/Nkf.h"
#include "basekit/Nkw.h"
#include "basekit/ProductDirs.h"
#include "compdb/NkCompArray.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/flowshapes4/oldfiles/OldRecords.h"
#include "previous/jobdirs4/JobDirDialogs.h"
#include "previous/legacycalc/RellStreamData.h"
#include "previous/streamkit4/IonInput.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"

#include <algorithm>
#include <memory>

namespace vq4 {

namespace {

using namespace oldfiles;

/// Layout of a stream record of either size.
struct StreamLayout
{
    // Also the step from one record to the next, since records follow each other with no header or
    // gap.
    std::size_t size;
    // Component flows start at byte 22, so 22 + 4 * 200 = 822 stays below the words at 828, and 22
    // + 4 * 50 = 222 below those at 228.
    std::size_t maxComponents;
    std::size_t words;  ///< flow-units word B, then A, the value words and the engine word
    std::size_t values; ///< the five engine values
    std::size_t flag;
    // Twelve characters: 866 + 12 = 878 is where the large record's table begins.
    std::size_t name;
    std::size_t table; ///< the 40 engine words, 0 when the record has none
};

// The offsets depend on each other: eight 2-byte words take 828 to 844, five floats reach 864, the
// flag takes two bytes, and 878 + 2 * 40 = 958 ends the record.
constexpr StreamLayout LargeStream {958, 200, 828, 844, 864, 866, 878};
// A table offset of 0 can mark "no table" because byte 0 holds the stream id.
constexpr StreamLayout SmallStream {280, 50, 228, 244, 264, 266, 0};

std::string caseFile(const char* ext)
{
    return GetJobPathPrefix() + GetCaseCode() + ext;
}

void convertStream(const unsigned char* r,
                   const StreamLayout& l,
                   const NkCompArray* comps,
                   StreamInput& store)
{
    const std::int16_t id = i16(r);
    if (id == 0)
        return;
    // Going through 16 unsigned bits keeps high ids positive: bytes FF FF read as -1 and become
    // 65535.
    const unsigned streamID = static_cast<std::uint16_t>(id);
    StreamDataArray data(streamID, static_cast<int>(streamID), name(r + l.name, 12));
    const double total = f32(r + 2);
    const double temperature = f32(r + 6);
    const double pressure = f32(r + 10);
    const double vaporFrac = f32(r + 14);
    const double heatRate = f32(r + 18);
    const int unitsB = i16(r + l.words);
    const int unitsA = i16(r + l.words + 2);
    const int totalWord = i16(r + l.words + 4);
    const int temperatureWord = i16(r + l.words + 6);
    const int pressureWord = i16(r + l.words + 8);
    const int vaporFracWord = i16(r + l.words + 10);
    const int heatRateWord = i16(r + l.words + 12);
    const short engineWord = i16(r + l.words + 14);
    if (unitsA != 0 || unitsB != 0)
        data.AddData(new StreamFlowUnits(unitsA, unitsB));
    // A zero temperature or pressure counts as not given, whatever its word says. Vapour fraction
    // and heat rate can be a real zero, so there a nonzero word is enough to store them.
    if (temperature != 0.0)
        data.AddData(new StreamTemperature(temperature, temperatureWord));
    if (pressure != 0.0)
        data.AddData(new StreamPressure(pressure, pressureWord));
    if (vaporFrac != 0.0 || vaporFracWord != 0)
        data.AddData(new StreamVaporFrac(vaporFrac, vaporFracWord));
    if (heatRate != 0.0 || heatRateWord != 0)
        data.AddData(new StreamHeatRate(heatRate, heatRateWord));
    data.AddData(new StreamTotalFlow(total, totalWord));
    float values[5];
    for (std::size_t i = 0; i < 5; ++i)
        values[i] = f32(r + l.values + 4 * i);
    // Starts as zeros, so a small record hands on an empty table.
    short table[40] = {};
    if (l.table)
        for (std::size_t i = 0; i < 40; ++i)
            table[i] = i16(r + l.table + 2 * i);
    data.AddData(new RellStreamData(engineWord, values, table));
    // Stops at the shorter of the job's list and the record's flow slots, so the words after the
    // flows are not read as flows.
    const std::size_t c =
        std::min(comps ? static_cast<std::size_t>(comps->GetSize()) : 0, l.maxComponents);
    for (std::size_t i = 0; i < c; ++i) {
        const double flow = f32(r + 22 + 4 * i);
        // The zero test comes first and avoids a division by zero: without a total every flow is
        // kept, even 0. With a total of 100, a flow of 60 (0.6) is kept, while 0 or a negative
        // flow is dropped.
        if (total == 0.0 || flow / total > 1e-30)
            data.AddData(new StreamCompFlow(comps->GetCompID(static_cast<int>(i)), flow, 0));
    }
    store.StoreData(&data, i16(r + l.flag) != 0 ? 1 : 0, nullptr);
}

} // namespace

void ConvertStreamFile()
{
    const std::string path = caseFile(GetSTRExt());
    std::string bytes;
    // Leaves before the store is opened or finished, so a case without the older file gets no
    // stream store.
    if (!readOlderFile(path, bytes))
        return;
    StreamInput store(2);
    const NkCompArray* comps = GetCompArray();
    const std::size_t size = recordSize(bytes.size(), LargeStream.size, SmallStream.size);
    // A length that fits neither record size skips the records, but finishStore still runs.
    if (size != 0) {
        const StreamLayout& layout = size == LargeStream.size ? LargeStream : SmallStream;
        const std::size_t count = bytes.size() / size;
        const auto progress = conversionProgress(count, 43767);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        for (std::size_t i = 0; i < count; ++i) {
            convertStream(data + i * size, layout, comps, store);
            StepProgress(progress);
        }
    }
    finishStore(store, path);
}

void ConvertSpeciesFile()
{
    const std::string path = caseFile(GetSPEExt());
    std::string bytes;
    if (!readOlderFile(path, bytes))
        return;
    SpeciesInput store;
    const NkCompArray* species = GetElecArray();
    // Both sizes are a 2-byte id and 4-byte amounts: 2 + 4 * 200 = 802 and 2 + 4 * 50 = 202.
    const std::size_t size = recordSize(bytes.size(), 802, 202);
    if (size != 0) {
        const std::size_t maxSpecies = size == 802 ? 200 : 50;
        const std::size_t c =
            std::min(species ? static_cast<std::size_t>(species->GetSize()) : 0, maxSpecies);
        const std::size_t count = bytes.size() / size;
        const auto progress = conversionProgress(count, 43768);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        for (std::size_t n = 0; n < count; ++n) {
            const unsigned char* r = data + n * size;
            const std::int16_t id = i16(r);
            // Stepped before the empty-slot test, because count includes the empty slots.
            StepProgress(progress);
            if (id == 0)
                continue;
            NkDataArray record;
            record.AddData(new Nkw(0, id));
            for (std::size_t i = 0; i < c; ++i) {
                const float amount = f32(r + 2 + 4 * i);
                // An absolute floor, unlike the share of the total used for streams; zero and
                // negative amounts fall below it.
                if (amount > 1e-30f)
                    record.AddData(new Nkf(species->GetCompID(static_cast<int>(i)), amount));
            }
            store.StoreData(&record);
        }
    }
    finishStore(store, path);
}

} // namespace vq4
