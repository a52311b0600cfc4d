// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The conversions between a record's fields and the dialog's members.
#include "previous/dlggen4/GenFields.h"

#include "engine/EngineMessages.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vq4 {
namespace {

// The offset counts bytes from the start of the record and is not checked, so the descriptor must
// belong to the record passed in.
unsigned char* fieldAt(void* record, const GenField& f)
{
    return static_cast<unsigned char*>(record) + f.offset;
}

const unsigned char* fieldAt(const void* record, const GenField& f)
{
    return static_cast<const unsigned char*>(record) + f.offset;
}

/// The stored number, widened (a 16-bit field zero-extended, a byte unsigned).
double readNumber(const void* record, const GenField& f)
{
    // Values are copied out with memcpy because a field may lie at an offset that is not aligned
    // for its type. Each numeric kind fits a double exactly; a character field has no number and
    // gives 0.
    const unsigned char* p = fieldAt(record, f);
    switch (f.store) {
    case GenStore::Float: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case GenStore::Double: {
        double v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case GenStore::Int16: {
        std::uint16_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case GenStore::Byte:
        return *p;
    case GenStore::Chars:
        break;
    }
    return 0;
}

/// Stores a number: floats narrowed to the nearest float, whole-number fields as their low bits.
void writeNumber(void* record, const GenField& f, double value, long whole)
{
    unsigned char* p = fieldAt(record, f);
    switch (f.store) {
    case GenStore::Float: {
        const float v = float(value);
        std::memcpy(p, &v, sizeof v);
        break;
    }
    case GenStore::Double:
        std::memcpy(p, &value, sizeof value);
        break;
    case GenStore::Int16: {
        // Going through unsigned long makes the wrap of negative numbers well defined: -1 is
        // stored as 65535 and 65537 as 1.
        const auto v = std::uint16_t(static_cast<unsigned long>(whole) & 0xFFFFu);
        std::memcpy(p, &v, sizeof v);
        break;
    }
    case GenStore::Byte:
        *p = static_cast<unsigned char>(static_cast<unsigned long>(whole) & 0xFFu);
        break;
    case GenStore::Chars:
        break;
    }
}

/// Truncation toward zero that stays defined for values no int holds (they select nothing).
int truncated(double v)
{
    // The range is tested before the cast, because converting a double that int cannot hold is
    // undefined.
    if (!std::isfinite(v) || v >= 2147483647.0 || v <= -2147483648.0)
        return -1;
    return int(v);
}

// Like truncated, but gives 0 for what does not fit, as the result is a number to store or show
// and not a list position. The int limits also keep the result valid where long has 32 bits.
long truncatedLong(double v)
{
    if (!std::isfinite(v) || v >= 2147483647.0 || v <= -2147483648.0)
        return 0;
    return long(v);
}

} // namespace

// Fills either the text or the choice of the value, depending on the transfer kind, and leaves the
// other member as it was.
void LoadGenField(const void* record, const GenField& f, GenValue& value)
{
    switch (f.transfer) {
    case GenTransfer::Text:
        // A value the record does not hold (a result of a unit whose calculation failed).
        if (const double v = readNumber(record, f); !std::isfinite(v))
            value.text = tav::NotCalculatedText;
        else
            BuildUserString(value.text, v, f.format, f.quantity);
        break;
    case GenTransfer::IntText: {
        // The narrowing to int loses nothing, since truncatedLong has already limited the range.
        // No quantity is passed, so the number is shown without one.
        BuildUserString(value.text, int(truncatedLong(readNumber(record, f))), f.format);
        break;
    }
    case GenTransfer::Index:
        value.choice = truncated(readNumber(record, f));
        break;
    case GenTransfer::IndexPlus1: {
        // Values below 2 (and 0, nothing given) select the first item.
        const double v = readNumber(record, f) - 1;
        // Codes count from 1: 1 gives item 0 and 3 gives item 2. A stored 0 becomes -1 here and is
        // raised to item 0.
        value.choice = !std::isfinite(v) || v < 0 ? 0 : truncated(v);
        break;
    }
    case GenTransfer::IndexMinus1: {
        // The list starts at code -1; a value that is no code selects nothing.
        const double code = readNumber(record, f);
        // Code -1 gives item 0 and code 4 gives item 5. The upper bound keeps the cast defined and
        // leaves room for the + 1.
        value.choice = std::isfinite(code) && code > -2 && code < 2147483647.0 ? int(code) + 1 : -1;
        break;
    }
    case GenTransfer::Check:
        value.choice = readNumber(record, f) != 0 ? 1 : 0;
        break;
    case GenTransfer::String: {
        const char* p = reinterpret_cast<const char*>(fieldAt(record, f));
        std::size_t n = 0;
        // The length is tested before the character, because a text that fills the field has no
        // terminating zero.
        while (n < f.chars && p[n] != '\0')
            ++n;
        value.text.assign(p, n);
        // Trailing blanks are treated as padding, so a field of blanks loads as an empty text.
        while (!value.text.empty() && value.text.back() == ' ')
            value.text.pop_back();
        break;
    }
    }
}

// The reverse of LoadGenField, reading only the member of the value that the transfer kind uses.
void StoreGenField(void* record, const GenField& f, const GenValue& value)
{
    switch (f.transfer) {
    case GenTransfer::Text:
        // Keeps an uncalculated result uncalculated when the dialog is stored unchanged: floating
        // fields get NaN, integer fields 0.
        if (value.text == tav::NotCalculatedText) {
            writeNumber(record, f, std::numeric_limits<double>::quiet_NaN(), 0);
            break;
        }
        // Floating fields keep the fraction and integer fields drop it: a base value of 12.7 is
        // stored as 12.7 or as 12.
        writeNumber(record, f, GetBaseValue(value.text, f.quantity),
                    truncatedLong(GetBaseValue(value.text, f.quantity)));
        break;
    case GenTransfer::IntText: {
        const long whole = truncatedLong(GetBaseValue(value.text, 0));
        writeNumber(record, f, double(whole), whole);
        break;
    }
    case GenTransfer::Index:
        writeNumber(record, f, double(value.choice), value.choice);
        break;
    case GenTransfer::IndexPlus1: {
        // No selection is stored as 0, which loads again as the first item.
        const int stored = value.choice < 0 ? 0 : value.choice + 1;
        writeNumber(record, f, double(stored), stored);
        break;
    }
    case GenTransfer::IndexMinus1:
        // No selection (-1) becomes -2, which a floating field loads again as no selection.
        writeNumber(record, f, double(value.choice - 1), value.choice - 1);
        break;
    case GenTransfer::Check:
        writeNumber(record, f, value.choice != 0 ? 1.0 : 0.0, value.choice != 0 ? 1 : 0);
        break;
    case GenTransfer::String: {
        char* p = reinterpret_cast<char*>(fieldAt(record, f));
        // Clearing first removes what is left of a longer earlier text. The copy is cut at the
        // field's size, and a text of that size or more leaves no terminating zero.
        std::memset(p, 0, f.chars);
        std::memcpy(p, value.text.data(), std::min<std::size_t>(value.text.size(), f.chars));
        break;
    }
    }
}

} // namespace vq4
