// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The older equipment file.
#include "previous/flowshapes4/oldfiles/EquipFileConverter.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/Nkf.h"
#include "basekit/Nkw.h"
#include "basekit/ProductDirs.h"
#include "engine/UnitType.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/flowshapes4/oldfiles/OldRecords.h"
#include "previous/jobdirs4/JobDirDialogs.h"
#include "previous/legacycalc/RellUnitOpData.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <memory>
#include <vector>

using tav::UnitType;

namespace vq4 {

namespace {

using namespace oldfiles;

// Turns the older equipment file of a case into items of the unit-operation store.
// ConvertUnitOpInputRecords reads the whole file, settles on one of two record sizes and passes
// the records one by one to convertRecord, which picks a converter by equipment type. Most
// converters are tables of moves, run by apply, from an older value index to a new item id and a
// Kind that says how the number is stored. An older value of 0 counts as not given and normally
// adds no item. A type without a converter keeps its values under their old indexes.
enum class Kind
{
    Float,
    Word,
    // The whole number less one: 3.0 is stored as 2 and 1.0 as 0. This is how an item can hold 0
    // although apply skips older zeros.
    WordLess1,
    // The value divided by 60, so 90 is stored as 1.5.
    Hours,
    Time,
};

struct Move
{
    int value; ///< older value index
    unsigned id;
    Kind kind;
};

/// A value truncated toward zero (0 for a value that is not a number or lies outside an int);
/// the word item keeps its low 16 bits.
int word(float v)
{
    return tav::wholeOr<int>(double(v), 0);
}

void add(UnitOpDataArray* data, unsigned id, Kind kind, float v)
{
    switch (kind) {
    case Kind::Float:
        // The new item is handed over as a raw pointer; nothing here keeps or deletes it
        // afterwards.
        data->AddData(new Nkf(id, v));
        break;
    case Kind::Word:
        data->AddData(new Nkw(id, word(v)));
        break;
    case Kind::WordLess1:
        data->AddData(new Nkw(id, word(v) - 1));
        break;
    case Kind::Hours:
        data->AddData(new Nkf(id, double(v) / 60.0));
        break;
    case Kind::Time:
        data->AddData(new Nkf(id, PutTime(double(v), -1)));
        break;
    }
}

/// Adds the item of each move whose older value is not 0.
void apply(UnitOpDataArray* data, const float* values, std::initializer_list<Move> moves)
{
    for (const Move& m : moves)
        if (values[m.value] != 0.0f)
            add(data, m.id, m.kind, values[m.value]);
}

constexpr Kind F = Kind::Float;
constexpr Kind W = Kind::Word;

} // namespace

void ConvertLOOPInput(UnitOpDataArray* data, const float* values, int count)
{
    // Item ids are the older index plus 10, so value 1 becomes item 11 and, with a count of 55,
    // value 54 becomes item 64. Value 0 is not carried.
    for (int i = 1; i < count; ++i)
        if (values[i] != 0.0f)
            data->AddData(new Nkf(static_cast<unsigned>(i + 10), values[i]));
}

void ConvertSRECInput(UnitOpDataArray* data, const float* values, int)
{
    apply(data, values, {{1, 1, W}, {2, 2, Kind::Time}, {4, 3, W}});
}

void ConvertBREAInput(UnitOpDataArray* data, const float* values, int)
{
    // Items are added in the order of the older index, not of the new id: value 19 comes last and
    // gives item 1. Values 8 to 10, 15 and 16 have no move and are dropped.
    apply(data, values,
          {{1, 3, F},
           {2, 5, W},
           {3, 7, Kind::WordLess1},
           {4, 10, F},
           {5, 4, W},
           {6, 8, F},
           {7, 9, F},
           {11, 6, W},
           {12, 158, F},
           {13, 161, F},
           {14, 162, F},
           {17, 159, F},
           {18, 160, F},
           {19, 1, W}});
}

void ConvertDVSLInput(UnitOpDataArray* data, const float* values, int)
{
    apply(data, values,
          {{1, 7, W},
           {2, 9, F},
           {3, 10, F},
           {4, 11, F},
           {5, 8, F},
           {12, 14, W},
           {15, 1, F},
           {16, 2, F},
           {17, 5, W},
           {18, 6, W},
           {19, 3, F},
           {20, 17, F},
           {21, 18, F},
           {22, 12, F},
           {23, 8, F},
           {24, 15, F},
           {25, 22, F},
           {26, 24, F},
           {31, 20, F}});
}

void ConvertDLAYInput(UnitOpDataArray* data, const float* values, int)
{
    apply(data, values, {{1, 1, Kind::Hours}});
}

void ConvertCVALInput(UnitOpDataArray* data, const float* values, int)
{
    // Values 5 and 6 change places, going to items 6 and 5.
    apply(data, values,
          {{1, 1, F},
           {2, 2, F},
           {3, 3, W},
           {4, 4, F},
           {5, 6, F},
           {6, 5, F},
           {7, 12, F},
           {10, 8, F},
           {11, 9, F},
           {12, 10, F},
           {13, 11, F},
           {14, 13, F},
           {15, 14, F},
           {16, 15, F},
           {17, 21, F},
           {18, 22, F},
           {24, 18, W},
           {25, 19, F}});
}

void ConvertPIDCInput(UnitOpDataArray* data, const float* values, int)
{
    apply(data, values,
          {{1, 7, F},
           {2, 8, F},
           {3, 9, F},
           {4, 10, F},
           {5, 11, F},
           {6, 12, W},
           {9, 14, W},
           {11, 5, W},
           {14, 31, F},
           {15, 32, F},
           {16, 33, F}});
    // Value 17 serves only as a flag: whatever nonzero number it holds, item 1 is stored as 1. It
    // needs its own step because a move would store the number itself.
    if (values[17] != 0.0f)
        data->AddData(new Nkw(1, 1));
    apply(data, values,
          {{20, 18, F},
           {21, 19, F},
           {22, 20, F},
           {23, 21, W},
           {24, 22, F},
           {25, 23, F},
           {26, 24, F},
           {27, 25, F},
           {28, 29, F},
           {31, 26, W},
           {32, 28, F},
           {33, 27, F}});
}

void ConvertRAMPInput(UnitOpDataArray* data, const float* values, int)
{
    // Here 0 is a real choice, so the mode bypasses apply and item 1 is written for every record:
    // 0 gives 2, 1 gives 1 and anything else gives 0.
    const float mode = values[4];
    data->AddData(new Nkw(1, mode == 0.0f ? 2 : (mode == 1.0f ? 1 : 0)));
    apply(data, values, {{1, 2, W}});
    // Two runs of 20 values are interleaved into item pairs. Values 10 and 30 give items 5 and 6,
    // and values 29 and 49 give items 43 and 44. The highest index, 49, still lies within the 55
    // values of a short record.
    for (int k = 0; k < 20; ++k) {
        if (values[10 + k] != 0.0f)
            add(data, static_cast<unsigned>(5 + 2 * k), F, values[10 + k]);
        if (values[30 + k] != 0.0f)
            add(data, static_cast<unsigned>(6 + 2 * k), Kind::Hours, values[30 + k]);
    }
}

namespace {

// Byte offsets of the parts that follow the values in a record. The values themselves start at
// byte 36 in both layouts, so they need no offset here.
struct EquipLayout
{
    std::size_t size;
    int count; ///< values 0 to count - 1
    std::size_t words12, name, words38, table;
};

// The parts fill the record exactly: 36 + 250 * 4 = 1036 is where words12 starts, and the table's
// 40 words end at 1068 + 80 = 1148. A change to one number has to keep these sums.
constexpr EquipLayout LargeEquip {1148, 250, 1036, 1044, 1056, 1068};
// The same sum gives 36 + 55 * 4 = 256. A table offset of 0 means that the short record has no
// table.
constexpr EquipLayout SmallEquip {288, 55, 256, 264, 276, 0};

void convertRecord(const unsigned char* r,
                   const EquipLayout& l,
                   const std::function<unsigned(int)>& recIDOf,
                   UnitOpInput& store)
{
    const int userID = i16(r);
    const int type = i16(r + 2);
    const unsigned recID = recIDOf(userID);
    if (recID == 0 || type == 0)
        return;
    const char* model = GetEquipModelName(type);
    const std::string modelName = model ? model : "";
    const std::string unitName = name(r + l.name, 12);
    std::unique_ptr<UnitOpDataArray> data;
    // The identity goes in ahead of the values either way: as an item of its own for a long
    // record, through the array's constructor for a short one.
    if (l.size == LargeEquip.size) {
        data = std::make_unique<UnitOpDataArray>();
        data->AddData(new UnitOpID(recID, userID, unitName, modelName));
    } else {
        data = std::make_unique<UnitOpDataArray>(recID, userID, unitName, modelName);
    }
    std::vector<float> values(static_cast<std::size_t>(l.count));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = f32(r + 36 + 4 * i);
    using Converter = void (*)(UnitOpDataArray*, const float*, int);
    // Stays null for a type without a converter, and for the loop in long records; both then take
    // the general path below.
    Converter convert = nullptr;
    switch (type) {
    case unitCode(UnitType::Loop):
        // The loop's table holds only for the short records.
        if (l.size == SmallEquip.size)
            convert = ConvertLOOPInput;
        break;
    case unitCode(UnitType::Recorder):
        convert = ConvertSRECInput;
        break;
    case unitCode(UnitType::BatchReactor):
        convert = ConvertBREAInput;
        break;
    case unitCode(UnitType::DynamicVessel):
        convert = ConvertDVSLInput;
        break;
    case unitCode(UnitType::TimeDelay):
        convert = ConvertDLAYInput;
        break;
    case unitCode(UnitType::ControlValve):
        convert = ConvertCVALInput;
        break;
    case unitCode(UnitType::PidController):
        convert = ConvertPIDCInput;
        break;
    case unitCode(UnitType::RampControl):
        convert = ConvertRAMPInput;
        break;
    default:
        break;
    }
    if (convert) {
        convert(data.get(), values.data(), l.count);
    } else {
        // Starts as zeros, which is what a short record passes on.
        short table[40] = {};
        if (l.table)
            for (std::size_t i = 0; i < 40; ++i)
                table[i] = i16(r + l.table + 2 * i);
        // The eight words are not contiguous: the name lies between the first two and the other
        // six.
        short w[8];
        w[0] = i16(r + l.words12);
        w[1] = i16(r + l.words12 + 2);
        for (std::size_t i = 0; i < 6; ++i)
            w[2 + i] = i16(r + l.words38 + 2 * i);
        data->AddData(new RellUnitOpData(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], table));
        // On this path the older index is itself the item id, so value 7 becomes item 7.
        for (int i = 1; i < l.count; ++i)
            if (values[std::size_t(i)] != 0.0f)
                data->AddData(new Nkf(static_cast<unsigned>(i), values[std::size_t(i)]));
    }
    // The unit store keeps no store flag of its own; the flag word is not carried.
    store.StoreData(data.get());
}

} // namespace

void ConvertUnitOpInputRecords(const std::function<unsigned(int)>& recIDOf)
{
    const std::string path = GetJobPathPrefix() + GetCaseCode() + GetEQSExt();
    std::string bytes;
    if (!readOlderFile(path, bytes))
        return;
    UnitOpInput store(2);
    // A result of 0 converts no record, but finishStore still runs, then with a store to which
    // nothing was added.
    const std::size_t size = recordSize(bytes.size(), LargeEquip.size, SmallEquip.size);
    if (size != 0) {
        const EquipLayout& layout = size == LargeEquip.size ? LargeEquip : SmallEquip;
        const std::size_t count = bytes.size() / size;
        std::unique_ptr<JobProgress> progress;
        // Files of 25 records or fewer show no progress; StepProgress is then called with an empty
        // pointer.
        if (count > 25)
            progress = StartProgress(
                tav::format(tav::baseString(43018).c_str(), tav::baseString(43766).c_str()),
                static_cast<unsigned>(count));
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        for (std::size_t i = 0; i < count; ++i) {
            convertRecord(data + i * size, layout, recIDOf, store);
            StepProgress(progress);
        }
    }
    finishStore(store, path);
}

} // namespace vq4
