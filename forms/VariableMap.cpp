// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Form variable maps and the exchange of a record's fields with the form variables.
#include "forms/VariableMap.h"

#include "engine/EngUnits.h"
#include "engine/QuantityCodes.h"
#include "forms/CMyServer.h"
#include "forms/ServerLoad.h"
#include "platform/Host.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <strings.h>
#include <vector>

namespace {

enum MapType : short
{
    TypeInt = 1,
    TypeLong = 2,
    TypeFloat = 3,
    TypeDouble = 4,
    TypeString = 5
};

enum MapKind : short
{
    KindLong = 1,
    KindDouble = 2,
    KindString = 3,
    KindBool = 4,
    KindDword = 5
};

const char* const TypeWords[] = {"INT", "LONG", "FLOAT", "DOUBLE", "STRING"};
const short TypeWidth[] = {2, 4, 4, 8, 0};
const short TypeDefaultKind[] = {KindLong, KindLong, KindDouble, KindDouble, KindString};
const char* const KindWords[] = {"LONG", "DOUBLE", "STRING", "BOOL", "DWORD"};
const char* const QuantityWords[] = {
    "MOLE",  "TEMP",    "DELTAT",  "PRES",   "DELTAP", "QRATE", "WORK",   "AREA",   "HTC",
    "HREAC", "LEN",     "DIA",     "LDEN",   "VISC",   "ST",    "MASS",   "CRUDE",  "CAKE",
    "SOL",   "SVOL",    "DMOMENT", "VDEN",   "VOL",    "VEL",   "MRES",   "PACKDP", "WHEAT",
    "TCOND", "LVRATE",  "VVRATE",  "WTMOLE", "WTMASS", "HEAT",  "MOLEHC", "SPHC",   "MHEAT",
    "FOULF", "HEATCAP", "ILV",     "TIME",   "MONEY",  "MPVOL", "DPLEN"};

/// The dictionary of the running form. Only the user-interface thread uses it, one form at a time.
struct Dictionary
{
    std::vector<std::unique_ptr<DataItem>> slots; // index k holds entry k (0 unused)
    int n = 0;
    unsigned char* record = nullptr;
    bool faulty = false;
    ENGU shownUnits {}; ///< the engineering units the record's values were shown in
};

Dictionary& dict()
{
    static Dictionary d;
    return d;
}

void report(const char* format, auto... args)
{
    char text[300];
    std::snprintf(text, sizeof text, format, args...);
    tav::host().messageBox(text, "TAVRINO", tav::MbOk);
}

short lookup(const char* word, const char* const* table, int count)
{
    for (int i = 0; i < count; ++i)
        if (strcasecmp(word, table[i]) == 0)
            return static_cast<short>(i + 1);
    return 0;
}

/// The integer at the start of a word (C rules, base 10); 0 when it holds none.
long wordInt(const std::string& word)
{
    return std::strtol(word.c_str(), nullptr, 10);
}

/// Splits a line into up to six words of at most 39 characters each (longer words are cut).
std::array<std::string, 6> splitWords(const char* line)
{
    std::array<std::string, 6> words;
    std::size_t count = 0;
    const char* p = line;
    while (count < words.size()) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        if (*p == '\0')
            break;
        const char* start = p;
        while (*p != '\0' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            ++p;
        words[count++] = std::string(start, std::min<std::size_t>(p - start, 39));
    }
    return words;
}

template <class T>
T readField(const unsigned char* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

template <class T>
void writeField(unsigned char* at, T value)
{
    std::memcpy(at, &value, sizeof value);
}

bool exchangeable(const DataItem& e)
{
    // Numeric items have variables 1 to 350; string items are loaded for 1 to 300 only.
    if (e.type == TypeString)
        return e.length >= 2 ? e.number <= 300
                             : (e.kind == KindString ? e.number <= 300 : e.number <= 350);
    return e.number <= 350;
}

void loadItem(const DataItem& e, unsigned char* record, bool faulty)
{
    unsigned char* field = record + e.offset;
    const int k = e.number;
    switch (e.type) {
    case TypeInt:
    case TypeLong: {
        const long v = e.type == TypeInt
                           ? static_cast<short>(readField<std::int16_t>(field) - e.bias)
                           : static_cast<std::int32_t>(readField<std::int32_t>(field) - e.bias);
        if (e.kind == KindLong)
            Load_Long_To_Server(k, static_cast<int>(v));
        else if (e.kind == KindDouble)
            Load_Double_To_Server(k, static_cast<double>(v));
        break;
    }
    case TypeFloat:
    case TypeDouble: {
        double x = e.type == TypeFloat ? static_cast<double>(readField<float>(field))
                                       : readField<double>(field);
        x -= e.bias;
        if (e.quantity != 0)
            x = e.type == TypeFloat ? Get_Eng_Field_Shown(x, e.quantity)
                                    : Get_Eng_Field(x, e.quantity);
        // A whole-number variable holds no value that is not finite or past an int (a result
        // not calculated): it reads 0.
        if (e.kind == KindLong)
            Load_Long_To_Server(
                k, std::isfinite(x) && std::fabs(x) < 2.1e9 ? static_cast<int>(std::trunc(x)) : 0);
        else if (e.kind == KindDouble)
            Load_Double_To_Server(k, x);
        break;
    }
    case TypeString:
        if (e.length >= 2) {
            // The field's last byte becomes its terminator, in the record itself; a map that
            // does not describe the record only reads.
            if (!faulty)
                field[e.length - 1] = 0;
            const std::size_t len = strnlen(reinterpret_cast<const char*>(field), e.length - 1);
            Load_String_To_Server(k,
                                  std::string(reinterpret_cast<const char*>(field), len).c_str());
        } else if (e.length == 1) {
            if (e.kind == KindString) {
                const char text[2] = {static_cast<char>(field[0]), 0};
                Load_String_To_Server(k, text);
            } else
                Load_Long_To_Server(k, field[0] != 0 ? 1 : 0);
        }
        break;
    default:
        break;
    }
}

/// Writes one item back; true when the field changed.
bool saveItem(const DataItem& e, unsigned char* record)
{
    unsigned char* field = record + e.offset;
    const int k = e.number;
    switch (e.type) {
    case TypeInt:
    case TypeLong: {
        long value = 0;
        if (e.kind == KindLong)
            value = tav::formLong(7000 + k);
        else if (e.kind == KindDouble)
            value = static_cast<long>(std::trunc(tav::formDouble(6000 + k)));
        else
            return false; // numeric items of the other kinds are never exchanged
        if (e.type == TypeInt) {
            const auto old = readField<std::int16_t>(field);
            const auto now = static_cast<std::int16_t>(static_cast<std::int16_t>(value) + e.bias);
            writeField(field, now);
            return now != old;
        }
        const auto old = readField<std::int32_t>(field);
        const auto now = static_cast<std::int32_t>(static_cast<std::int32_t>(value) + e.bias);
        writeField(field, now);
        return now != old;
    }
    case TypeFloat:
    case TypeDouble: {
        double x = 0.0;
        if (e.kind == KindLong)
            x = static_cast<double>(tav::formLong(7000 + k));
        else if (e.kind == KindDouble)
            x = tav::formDouble(6000 + k);
        else
            return false;
        // A 0 in a quantity whose 0 is a value (0 F) is that value where a value was given
        // before (shown as 0, or typed over); over a value not given (0) it stays not given.
        const double given = e.type == TypeFloat ? double(readField<float>(field)) - e.bias
                                                 : readField<double>(field) - e.bias;
        if (e.quantity != 0)
            x = x == 0.0 && given != 0.0 ? Put_Eng_Zero(e.quantity) : Put_Eng_Field(x, e.quantity);
        double old = 0.0;
        double now = 0.0;
        if (e.type == TypeFloat) {
            old = readField<float>(field);
            const float stored = static_cast<float>(x) + static_cast<float>(e.bias);
            writeField(field, stored);
            now = stored;
        } else {
            old = readField<double>(field);
            now = x + e.bias;
            writeField(field, now);
        }
        return std::fabs(now - old) / (std::fabs(old) + 1e-30) > 1e-6;
    }
    case TypeString: {
        if (e.length < 1)
            return false;
        const std::vector<unsigned char> before(field, field + e.length);
        if (e.length >= 2) {
            const std::string text = tav::formText(8000 + k);
            const std::size_t n = std::min<std::size_t>(text.size(), e.length);
            std::memset(field, 0, e.length);
            std::memcpy(field, text.data(), n);
        } else if (e.kind == KindString) {
            const std::string text = tav::formText(8000 + k);
            field[0] = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
        } else
            field[0] = tav::formLong(7000 + k) != 0 ? '1' : 0;
        return std::memcmp(before.data(), field, e.length) != 0;
    }
    default:
        return false;
    }
}

void clearDictionary()
{
    auto& d = dict();
    d.slots.clear();
    d.n = 0;
    d.record = nullptr;
    d.faulty = false;
}

} // namespace

namespace tav {

short mapQuantityCode(const char* word)
{
    return lookup(word, QuantityWords, int(std::size(QuantityWords)));
}

short mapTypeCode(const char* word)
{
    return lookup(word, TypeWords, 5);
}

short mapKindCode(const char* word)
{
    return lookup(word, KindWords, 5);
}

int formItemCount()
{
    return dict().n;
}

const DataItem& formItem(int k)
{
    return *dict().slots.at(k);
}

bool formMapFaulty()
{
    return dict().faulty;
}

void loadVariableMap(std::FILE* map,
                     const std::string& mapName,
                     void* record,
                     std::size_t recordSize)
{
    clearDictionary();
    auto& d = dict();
    d.record = static_cast<unsigned char*>(record);
    d.shownUnits = Ux;

    // Lines are read whole, however long, so that an over-long line is reported once and skipped
    // rather than read as several lines.
    int lineNo = 0;
    auto nextLine = [&](std::string& line) {
        line.clear();
        int c;
        while ((c = std::fgetc(map)) != EOF && c != '\n')
            line.push_back(static_cast<char>(c));
        if (c == EOF && line.empty())
            return false;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return true;
    };
    auto tooLong = [&](const std::string& line) {
        if (static_cast<int>(line.size()) <= MapMaxLineLength)
            return false;
        report("%s line %d is longer than %d characters; the line is skipped.", mapName.c_str(),
               lineNo, MapMaxLineLength);
        d.faulty = true;
        return true;
    };

    std::string line;
    bool found = false;
    while (nextLine(line)) {
        // Lines before the dictionary line are not read, whatever their length.
        const auto words = splitWords(line.c_str());
        if (strncasecmp(words[0].c_str(), "DIC", 3) == 0) {
            long n = wordInt(words[1]);
            // A warning: the items past the limit are then reported as beyond the count.
            if (n > MapMaxItems) {
                report("%s declares %ld data items; at most %d are allowed.", mapName.c_str(), n,
                       MapMaxItems);
                n = MapMaxItems;
            }
            d.n = n > 0 ? static_cast<int>(n) : 0;
            found = true;
            break;
        }
    }
    if (!found)
        return;
    d.slots.resize(d.n + 1);
    for (int k = 1; k <= d.n; ++k)
        d.slots[k] = std::make_unique<DataItem>(DataItem {});
    std::vector<int> itemLine(d.n + 1, 0); // the map line of each item, for messages

    while (nextLine(line)) {
        if (tooLong(line))
            continue;
        const auto w = splitWords(line.c_str());
        if (w[0].empty())
            continue;
        if (strcasecmp(w[0].c_str(), "WINDOW") == 0)
            break;
        const long k = std::labs(wordInt(w[1]));
        if (k > d.n) {
            report("Item no %ld > DIC max no of items %d", k, d.n);
            d.faulty = true;
        }
        if (k < 1 || k > 999 || k > d.n)
            continue;
        DataItem& e = *d.slots[k];
        e.number = static_cast<short>(k);
        itemLine[k] = lineNo;
        std::snprintf(e.name, sizeof e.name, "%s", w[0].c_str());
        e.quantity = mapQuantityCode(w[3].c_str());
        e.type = mapTypeCode(w[2].c_str());
        const std::string* kindWord = &w[4];
        if (e.quantity == 0 && e.type != TypeString) {
            e.bias = static_cast<short>(wordInt(w[4]));
            kindWord = &w[3];
        }
        e.kind = mapKindCode(kindWord->c_str());
        if (e.type == 0) {
            report("%s Item %d Data type error", e.name, static_cast<int>(e.number));
            d.faulty = true;
            continue;
        }
        if (e.type == TypeString) {
            const long length = wordInt(w[3]);
            if (length > MapMaxRecordSize) {
                report("%s line %d: the string item %s is %ld bytes long; a record holds at most "
                       "%d bytes.",
                       mapName.c_str(), lineNo, e.name, length, MapMaxRecordSize);
                d.faulty = true;
            }
            e.length = static_cast<short>(length > 0 && length <= MapMaxRecordSize ? length : 0);
        } else
            e.length = TypeWidth[e.type - 1];
        if (e.kind == 0)
            e.kind = TypeDefaultKind[e.type - 1];
    }

    // Items lie one after the other from the record's start; an item that would end past the
    // record is neither read nor written, and the map is faulty.
    const long size = static_cast<long>(std::min<std::size_t>(recordSize, MapMaxRecordSize));
    long offset = 0;
    bool pastTheRecord = false;
    for (int k = 1; k <= d.n; ++k) {
        DataItem& e = *d.slots[k];
        // A warning only: an undeclared item takes no room in the record and is not exchanged,
        // so the map still describes the record.
        if (e.number == 0)
            report("DataItem %d not defined", k);
        if (e.type == 0)
            continue;
        if (pastTheRecord || offset + e.length > size) {
            if (!pastTheRecord)
                report("%s line %d: the item %s ends at byte %ld, past the record of %ld bytes.",
                       mapName.c_str(), itemLine[k], e.name, offset + e.length, size);
            pastTheRecord = true;
            d.faulty = true;
            e.type = 0;
            continue;
        }
        e.offset = static_cast<short>(offset);
        offset += e.length;
    }

    if (d.record == nullptr)
        return;
    for (int k = 1; k <= d.n; ++k) {
        const DataItem& e = *d.slots[k];
        if (e.type != 0 && e.number != 0)
            loadItem(e, d.record, d.faulty);
    }
}

} // namespace tav

void Save_SS_Data()
{
    auto& d = dict();
    if (d.record != nullptr && !d.faulty) {
        // Values with units are taken back in the units the form showed them in. The record may
        // be the unit settings themselves (the engineering-units form): its new unit codes must
        // not change how its own temperature and pressure are read, so every item is converted
        // with the settings of the form's start into a copy, which then becomes the record.
        std::size_t extent = 0; // the bytes that the items cover, from the record's start
        for (int k = 1; k <= d.n; ++k)
            if (d.slots[k]->type != 0)
                extent = std::max<std::size_t>(extent, d.slots[k]->offset + d.slots[k]->length);
        std::vector<unsigned char> result(d.record, d.record + extent);
        const ENGU current = Ux;
        Ux = d.shownUnits;
        for (int k = 1; k <= d.n; ++k) {
            const DataItem& e = *d.slots[k];
            if (e.type == 0 || e.number == 0 || !exchangeable(e))
                continue;
            if (saveItem(e, result.data()))
                IncrementnSSFormChanged();
        }
        Ux = current;
        // A map of no items has nothing to give back (and its copy has no storage).
        if (!result.empty())
            std::memcpy(d.record, result.data(), result.size());
    }
    clearDictionary();
}

void Cancel_SS_Data()
{
    clearDictionary();
}
