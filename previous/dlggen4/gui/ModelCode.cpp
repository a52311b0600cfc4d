// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The model code tables and the mapping between a record's code and a model name.
#include "previous/dlggen4/gui/ModelCode.h"

#include <cstdint>
#include <iterator>

namespace vq4 {

// Translates between the small integers kept in option records and the model names people see.
// Each table is a fixed array whose positions are the codes, together with its length and the
// position of its one empty entry. A caller reads a code with RecordShort, turns it into a name
// with ModelNameOfCode, and goes back through ModelCodeOfName and PutRecordShort. Since positions
// are stored in records, names can be added only at the end.
const ModelCodeTable& KModelCodes()
{
    static const char* const names[] = {"SRK",
                                        "Polynomial K",
                                        "Grayson Streed",
                                        "SRK",
                                        "API SRK",
                                        "UNIFAC",
                                        "K table",
                                        "Wilson",
                                        "Ideal Vapor Pressure",
                                        "Peng-Robinson",
                                        "NRTL",
                                        "ESSO",
                                        "Amine",
                                        "Sour Water",
                                        "UNIQUAC",
                                        "Margules",
                                        "Regular Solution",
                                        "Van Laar",
                                        "",
                                        "Henry's Law",
                                        "Flory Huggins",
                                        "UNIFAC Polymers",
                                        "MSRK",
                                        "PPAQ",
                                        "TSRK",
                                        "TEG Dehydration",
                                        "ACTX",
                                        "T-K Wilson",
                                        "HRNM Modified Wilson",
                                        "PSRK",
                                        "GMAC (Chien-Null)",
                                        "UNIQUAC / UNIFAC",
                                        "UNIFAC LLE",
                                        "BWRS",
                                        "Modified UNIFAC",
                                        "USRK"};
    // Position 18 is the empty string between "Van Laar" and "Henry's Law"; the number is set by
    // hand and must follow that entry.
    static const ModelCodeTable table {names, std::size(names), 18};
    return table;
}

const ModelCodeTable& HModelCodes()
{
    static const char* const names[] = {
        "SRK",         "Polynomial H",  "Redlich-Kwong",  "SRK",
        "API SRK",     "Peng-Robinson", "Lee-Kesler",     "Latent Heat",
        "Amine",       "No Enthalpy",   "Enthalpy Table", "",
        "Mixed Model", "BWRS"};
    // Here the empty entry is at 11, between "Enthalpy Table" and "Mixed Model". The same name can
    // have different codes in the two tables: "Peng-Robinson" is 5 here and 9 among the K-value
    // models.
    static const ModelCodeTable table {names, std::size(names), 11};
    return table;
}

std::string ModelNameOfCode(const ModelCodeTable& table, int code, const std::string& current)
{
    // Testing the sign first keeps a negative code from being cast to a huge unsigned number. A
    // K-value code of 40 becomes 0 and gives "SRK".
    if (code < 0 || static_cast<std::size_t>(code) >= table.count)
        code = 0;
    const std::string name = table.names[code];
    return name.empty() ? current : name;
}

short ModelCodeOfName(const ModelCodeTable& table, const std::string& name)
{
    // Starting at 1 means that code 0 isn't restored by a round trip: it reads as "SRK" and is
    // written back as 3. An empty name matches nothing and falls through to the added code.
    for (std::size_t code = 1; code < table.count; ++code)
        if (table.names[code][0] != '\0' && name == table.names[code])
            return static_cast<short>(code);
    return table.addedCode;
}

short RecordShort(const void* record, unsigned offset)
{
    const auto* b = static_cast<const unsigned char*>(record) + offset;
    // Joining single bytes works at odd offsets and on any host byte order. Bytes FE FF give
    // 0xFFFE, which the last cast turns into -2.
    return static_cast<short>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
}

void PutRecordShort(void* record, unsigned offset, short value)
{
    auto* b = static_cast<unsigned char*>(record) + offset;
    // Going through an unsigned value makes the shift well defined for negatives: -2 becomes
    // 0xFFFE and is stored as FE, then FF.
    const auto v = static_cast<std::uint16_t>(value);
    b[0] = static_cast<unsigned char>(v & 0xFF);
    b[1] = static_cast<unsigned char>(v >> 8);
}

} // namespace vq4
