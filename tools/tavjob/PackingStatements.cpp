// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Packed sections of a description's columns.
#include "tools/tavjob/PackingStatements.h"

#include "platform/Files.h"
#include "services/internals/SectionEditorRecords.h"
#include "services/internals/StructuredPacking.h"
#include "tools/tavjob/Quantities.h"
#include "tools/tavjob/TrayStatements.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace tav::jobtool {

namespace {

#define PACK_FIELD(R, name, member)                                                                \
    RecordField                                                                                    \
    {                                                                                              \
        name, offsetof(R, member), false                                                           \
    }
#define PACK_SHORT(R, name, member)                                                                \
    RecordField                                                                                    \
    {                                                                                              \
        name, offsetof(R, member), true                                                            \
    }
#define PACK_COMMON(R)                                                                             \
    PACK_SHORT(R, "first", firstStage), PACK_SHORT(R, "last", lastStage),                          \
        PACK_SHORT(R, "mode", mode), PACK_FIELD(R, "diameter", diameter),                          \
        PACK_FIELD(R, "height", packedHeight), PACK_FIELD(R, "stageheight", stageHeight),          \
        PACK_FIELD(R, "pressure", designPressure), PACK_FIELD(R, "joint", jointEfficiency),        \
        PACK_FIELD(R, "stress", allowableStress), PACK_FIELD(R, "corrosion", corrosion),           \
        PACK_SHORT(R, "volumeflows", volumeFlows)

const std::vector<RecordField> FactorFields = {
    PACK_COMMON(PACK_REC),
    PACK_FIELD(PACK_REC, "factor", packingFactor),
    PACK_FIELD(PACK_REC, "drop", designDrop),
    PACK_FIELD(PACK_REC, "sectiondrop", sectionDrop),
};

const std::vector<RecordField> ConstantFields = {
    PACK_COMMON(MPACK_REC),
    PACK_SHORT(MPACK_REC, "kind", packingKind),
    PACK_SHORT(MPACK_REC, "row", row),
    PACK_FIELD(MPACK_REC, "area", area),
    PACK_FIELD(MPACK_REC, "void", voidFraction),
    PACK_FIELD(MPACK_REC, "c1", c1),
    PACK_FIELD(MPACK_REC, "n1", n1),
    PACK_FIELD(MPACK_REC, "c2", c2),
    PACK_FIELD(MPACK_REC, "n2", n2),
    PACK_FIELD(MPACK_REC, "flood", designFlood),
};

/// A structured section: its stage range, whether its diameter is given, its dimensions [ft]
/// and section factor; the packing type and material indexes are single-precision ("type",
/// "material", set apart).
const std::vector<RecordField> StructuredFields = {
    PACK_SHORT(SPACK_SECTION, "first", firstStage),
    PACK_SHORT(SPACK_SECTION, "last", lastStage),
    PACK_SHORT(SPACK_SECTION, "given", diameterGiven),
    PACK_FIELD(SPACK_SECTION, "diameter", diameter),
    PACK_FIELD(SPACK_SECTION, "factor", sectionFactor),
    PACK_FIELD(SPACK_SECTION, "height", packedHeight),
    PACK_FIELD(SPACK_SECTION, "hetp", hetp),
};
const RecordField StructuredIndexes[] = {
    PACK_FIELD(SPACK_SECTION, "type", packingType),
    PACK_FIELD(SPACK_SECTION, "material", material),
};

/// The records of the Billet and Schultes kind: the stage range, sizing (mode 0, for the design
/// flood) or rating (the diameter), the row of the packing constants "BPFAC" (0: the record's own
/// constants), the heights and the key component.
const std::vector<RecordField> BilletFields = {
    PACK_SHORT(BPACK_REC, "first", firstStage),
    PACK_SHORT(BPACK_REC, "last", lastStage),
    PACK_SHORT(BPACK_REC, "mode", mode),
    PACK_SHORT(BPACK_REC, "row", row),
    PACK_FIELD(BPACK_REC, "diameter", diameter),
    PACK_FIELD(BPACK_REC, "flood", designFlood),
    PACK_FIELD(BPACK_REC, "height", packedHeight),
    PACK_FIELD(BPACK_REC, "stageheight", stageHeight),
    PACK_SHORT(BPACK_REC, "key", key),
};

#undef PACK_COMMON
#undef PACK_SHORT
#undef PACK_FIELD

struct Kind
{
    const char* word;
    const std::vector<RecordField>* fields;
};

const Kind Kinds[4] = {
    {"factor", &FactorFields},
    {"constant", &ConstantFields},
    {"billet", &BilletFields},
    {"structured", &StructuredFields},
};

constexpr short StructuredMethod = 3;

/// Takes the structured record's "type=" and "material=" out of the words, sets them as
/// single-precision indexes and returns the other words.
std::vector<std::string> setIndexFields(std::string& r,
                                        const std::vector<std::string>& w,
                                        const std::function<void(const std::string&)>& fail)
{
    std::vector<std::string> rest;
    for (const std::string& word : w) {
        const RecordField* field = nullptr;
        for (const RecordField& f : StructuredIndexes)
            if (word.rfind(std::string(f.name) + "=", 0) == 0)
                field = &f;
        if (!field) {
            rest.push_back(word);
            continue;
        }
        const std::string v = word.substr(std::strlen(field->name) + 1);
        const short index = wholeNumber(v, -32000, 32000, field->name, fail);
        const float value = float(index);
        std::memcpy(r.data() + field->at, &value, sizeof value);
    }
    return rest;
}

/// The rows of the program's Billet and Schultes packing constants (its lines after the
/// heading); 0 when the file cannot be read.
int packingConstantRows()
{
    std::ifstream in(tav::resolveCase(tav::programDirectory() + "/BPFAC.SF"));
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        lines += line.find_first_not_of(" \t\r") != std::string::npos ? 1 : 0;
    return std::max(0, lines - 1);
}

} // namespace

bool readPackingStatement(const std::vector<std::string>& w,
                          JobDescription& job,
                          const std::function<void(const std::string&)>& fail)
{
    if (w.empty() || (w[0] != "packing" && w[0] != "pack"))
        return false;
    auto integer = [&](const std::string& t, long lo, long hi, const char* what) {
        return wholeNumber(t, lo, hi, what, fail);
    };
    if (w.size() < 3)
        fail(w[0] == "packing"
                 ? "\"packing\" takes a unit id and factor, constant, billet or structured"
                 : "\"pack\" takes a unit id and a section number from 1 to 20");
    const short unit = integer(w[1], 1, 32000, "unit id");
    const UnitFile* sections = nullptr;
    for (const UnitFile& f : job.unitFiles)
        if (f.unit == unit && f.kind == "$PKSEC")
            sections = &f;
    if (w[0] == "packing") {
        if (sections)
            fail("unit " + std::to_string(unit) + " has its \"packing\" statement already");
        int method = -1;
        for (int k = 0; k < 4; ++k)
            if (w[2] == Kinds[k].word)
                method = k;
        if (method < 0)
            fail("\"" + w[2] + "\" is not factor, constant, billet or structured");
        if (w.size() > 3)
            fail("\"packing\" takes nothing after the packing method");
        (void)fileOf(job, unit, packingSectionKind(method)->file);
        fileOf(job, unit, "$PKSEC").text = " 0 " + std::to_string(method) + "\n";
        return true;
    }
    if (!sections)
        fail("unit " + std::to_string(unit) + " needs a \"packing\" statement before \"pack\"");
    short count = 0, method = 0;
    if (std::sscanf(sections->text.c_str(), " %hd %hd", &count, &method) != 2)
        fail("the packing sections of unit " + std::to_string(unit) + " cannot be read");
    const PackingSectionKind& kind = *packingSectionKind(method);
    const short k = integer(w[2], 1, 20, "section number");
    std::string& records = fileOf(job, unit, kind.file).text;
    if (std::size_t(k) != records.size() / kind.length + 1)
        fail("packed section " + std::to_string(k) + " of unit " + std::to_string(unit) +
             " does not follow section " + std::to_string(records.size() / kind.length));
    std::string r(kind.length, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(r.data());
    setPackingSectionDefaults(method, bytes, k);
    if (k == 1 || method == StructuredMethod) {
        // A new first section (every new structured one) covers the stages between condenser
        // and reboiler.
        const short first = 2, last = short(stagesOf(job, unit) - 1);
        std::memcpy(bytes, &first, sizeof first);
        std::memcpy(bytes + 2, &last, sizeof last);
    }
    std::vector<std::string> words = w;
    if (method == StructuredMethod)
        words = setIndexFields(r, w, fail);
    // The fields of a size or pressure may carry their unit.
    static const FieldQuantities packQuantities = {{"diameter", Length},    {"height", Length},
                                                   {"stageheight", Length}, {"pressure", Pressure},
                                                   {"stress", DeltaP},      {"corrosion", Diameter},
                                                   {"sectiondrop", DeltaP}, {"hetp", Length}};
    setRecordFields(r, words, 3, *Kinds[method].fields, kind.doubles,
                    std::string(Kinds[method].word) + " packing", fail, packQuantities);
    // A Billet and Schultes row names a line of the program's packing constants: one past them
    // would be rated with the section's own constants under no name.
    if (std::string(Kinds[method].word) == "billet")
        for (std::size_t i = 3; i < words.size(); ++i)
            if (words[i].rfind("row=", 0) == 0) {
                const long row = std::strtol(words[i].c_str() + 4, nullptr, 10);
                const int rows = packingConstantRows();
                if (row > rows)
                    fail("row " + std::to_string(row) + " is past the " + std::to_string(rows) +
                         " rows of the packing constants BPFAC.SF");
            }
    if (std::string(Kinds[method].word) == "constant") {
        MPACK_REC section;
        std::memcpy(&section, bytes, sizeof section);
        if (const std::string fault = packingKindFault(section.packingKind); !fault.empty())
            fail("packed section " + std::to_string(k) + " of unit " + std::to_string(unit) + ": " +
                 fault);
    }
    // A section the rating could not rate is refused on its line: stages outside the packable
    // ones, a sizing without what it sizes for, a rating without its diameter.
    for (const UnitOperation& u : job.units)
        if (u.id == unit) {
            EBUFFER column {};
            column.type = u.type;
            for (const auto& [n, v] : u.parameters)
                if (n >= 1 && n <= int(std::size(column.params)))
                    column.params[n - 1] = float(v);
            const std::vector<std::string> faults =
                packingSectionFaults(method, bytes, column, true);
            std::string text;
            for (const std::string& f : faults)
                text += (text.empty() ? "" : "; ") + f;
            if (!text.empty())
                fail("packed section " + std::to_string(k) + " of unit " + std::to_string(unit) +
                     ": " + text);
        }
    settlePackingShellData(method, bytes);
    records += r;
    fileOf(job, unit, "$PKSEC").text =
        " " + std::to_string(k) + " " + std::to_string(method) + "\n";
    return true;
}

} // namespace tav::jobtool
