// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component property data object `CCompPPData`: the job's pure-component records and the
/// interaction parameters of its K-value model, read and changed in memory by position, and
/// saved through the component manager.
#include "compmgmt/ActivityParams.h"
#include "compmgmt/UserComponents.h"
#include "engine/CompData.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "platform/Host.h"
#include "spreadsheet/AutomationArrays.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <vector>

namespace tav::xls {
namespace {

// Where a value lies: the record (0 property, 1 chemistry, 2 miscellaneous), the byte offset and
// the kind of value.
enum Kind
{
    Float,
    Short16, ///< a 16-bit integer travelling as a float
    Int32,   ///< a 32-bit integer travelling as a float
};
struct Field
{
    int record;
    int offset;
    Kind kind = Float;
};

constexpr int Cp = 0, Chem = 1, Misc = 2;

unsigned char* recordOf(int record, int position)
{
    const int i = position - 1;
    switch (record) {
    case Cp:
        return reinterpret_cast<unsigned char*>(cmp[i]);
    case Chem:
        return reinterpret_cast<unsigned char*>(chc[i]);
    default:
        return reinterpret_cast<unsigned char*>(chd[i]);
    }
}

double readField(const Field& f, int position)
{
    const unsigned char* r = recordOf(f.record, position);
    if (!r)
        return 0.0;
    if (f.kind == Short16) {
        std::int16_t v;
        std::memcpy(&v, r + f.offset, sizeof v);
        return v;
    }
    if (f.kind == Int32) {
        std::int32_t v;
        std::memcpy(&v, r + f.offset, sizeof v);
        return v;
    }
    float v;
    std::memcpy(&v, r + f.offset, sizeof v);
    return v;
}

void writeField(const Field& f, int position, double value)
{
    unsigned char* r = recordOf(f.record, position);
    if (!r)
        return;
    if (f.kind == Short16) {
        const std::int16_t v = std::int16_t(value);
        std::memcpy(r + f.offset, &v, sizeof v);
    } else if (f.kind == Int32) {
        const std::int32_t v = std::int32_t(value);
        std::memcpy(r + f.offset, &v, sizeof v);
    } else {
        const float v = float(value);
        std::memcpy(r + f.offset, &v, sizeof v);
    }
}

struct Code
{
    std::vector<Field> fields;
    bool put = true;
};

// A coefficient group: the form (16-bit, in `formRecord`) and five floats.
Code group(int formRecord, int formOffset, int record, std::vector<int> offsets)
{
    Code c;
    c.fields.push_back({formRecord, formOffset, Short16});
    for (int o : offsets)
        c.fields.push_back({record, o});
    return c;
}

const std::map<int, Code>& codes()
{
    static const std::map<int, Code> table = [] {
        std::map<int, Code> t;
        auto single = [&t](int code, int record, int offset, bool put = true) {
            t[code] = Code {{{record, offset}}, put};
        };
        single(1, Cp, 0);
        single(2, Cp, 4);
        single(3, Cp, 8);
        single(4, Cp, 12);
        single(6, Misc, 22);
        single(9, Cp, 16);
        single(16, Cp, 72);
        single(18, Cp, 24);
        single(19, Cp, 124);
        for (const auto& [code, offset] :
             {std::pair {33, 32}, std::pair {34, 128}, std::pair {35, 132}, std::pair {36, 64},
              std::pair {37, 140}, std::pair {38, 144}, std::pair {39, 148}, std::pair {40, 160}})
            single(code, Cp, offset, false);
        single(41, Cp, 164);
        single(42, Cp, 168);
        single(43, Cp, 324);
        single(44, Misc, 6);
        single(45, Misc, 2);
        single(46, Misc, 10);
        single(47, Misc, 14);
        single(48, Misc, 18);
        single(49, Cp, 28);
        t[65] = group(Chem, 240, Misc, {50, 54, 58, 62, 66});
        t[66] = group(Chem, 222, Cp, {96, 100, 104, 108, 112});
        t[67] = group(Chem, 220, Cp, {304, 308, 312, 316, 320});
        t[68] = group(Chem, 238, Cp, {260, 264, 268, 272, 276});
        t[69] = group(Chem, 242, Misc, {30, 34, 38, 42, 46});
        t[70] = group(Chem, 224, Cp, {240, 244, 248, 252, 256});
        t[71] = group(Chem, 234, Chem, {200, 204, 208, 212, 216});
        t[73] = group(Chem, 228, Chem, {0, 4, 8, 12, 16});
        t[74] = group(Chem, 232, Chem, {28, 32, 36, 40, 44});
        t[75] = group(Chem, 230, Chem, {56, 60, 64, 68, 72});
        t[76] = group(Chem, 236, Chem, {84, 88, 92, 96, 100});
        t[77] = group(Chem, 226, Chem, {112, 116, 120, 124, 128});
        t[97] = Code {{{Cp, 84}, {Cp, 88}, {Cp, 92}}};
        t[98] = Code {{{Cp, 48}, {Cp, 52}, {Cp, 56}, {Cp, 60}, {Cp, 64}, {Cp, 68}}};
        t[99] = Code {{{Cp, 116}, {Cp, 120}}};
        t[100] = Code {{{Cp, 76}, {Cp, 80}}};
        t[101] = Code {{{Cp, 280}, {Cp, 284}, {Cp, 288}, {Cp, 292}}};
        t[102] = Code {{{Cp, 296}, {Cp, 300}}};
        return t;
    }();
    return table;
}

// Properties 11, 12, 24 and 25: a value with its 16-bit kind (0 or 1).
struct KindValue
{
    int offset, kindOffset, kind;
};
const std::map<int, KindValue> kindValues = {
    {11, {40, 156, 0}}, {12, {44, 158, 0}}, {24, {40, 156, 1}}, {25, {44, 158, 1}}};

// The group list of code 103: a 32-bit count at 172, then up to eight pairs from 176.
constexpr int GroupCount = 172, GroupPairs = 176, MaxGroups = 8;

bool validPosition(int position)
{
    return position >= 1 && position <= nc && cmp[position - 1];
}

class CCompPPData : public AutomationClass<CCompPPData>
{
public:
    const char* className() const override { return "CCompPPData"; }
    static const std::vector<AutomationMethod<CCompPPData>>& methods();
};

VariantArray* exactlyFromOne(Args& a, std::size_t i)
{
    VariantArray* array = a.arrayAt(i, VarType::Float);
    return array && array->lower == 1 ? array : nullptr;
}

Variant getData(Args& a)
{
    const int position = a.shortAt(0), code = a.shortAt(1);
    VariantArray* array = exactlyFromOne(a, 2);
    if (!validPosition(position) || !array)
        return Variant::ofShort(0);
    std::vector<double> values;
    if (code == 0) {
        values.push_back(idcom[position - 1]);
    } else if (const auto k = kindValues.find(code); k != kindValues.end()) {
        const bool ofKind =
            readField({Cp, k->second.kindOffset, Short16}, position) == k->second.kind;
        values.push_back(ofKind ? readField({Cp, k->second.offset}, position) : 0.0);
    } else if (code == 103) {
        const int count = int(readField({Cp, GroupCount, Int32}, position));
        values.push_back(count);
        for (int g = 0; g < std::clamp(count, 0, MaxGroups); ++g) {
            values.push_back(readField({Cp, GroupPairs + 8 * g, Int32}, position));
            values.push_back(readField({Cp, GroupPairs + 8 * g + 4, Int32}, position));
        }
    } else if (const auto c = codes().find(code); c != codes().end()) {
        for (const Field& f : c->second.fields)
            values.push_back(readField(f, position));
    } else {
        return Variant::ofShort(0);
    }
    int written = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (Variant* v = array->at(int(i) + 1)) {
            v->number = values[i];
            ++written;
        }
    a.markWritten(2);
    return Variant::ofShort(written);
}

/// Whether every number of the array from element 1 is one a component's record keeps: finite
/// and within single precision. A put of one that is not is refused whole, by name.
bool recordNumbers(const VariantArray& array, const char* method)
{
    for (int k = 1; k <= array.upper(); ++k)
        if (const Variant* v = array.at(k);
            v && v->isNumber() &&
            !(std::isfinite(v->number) &&
              std::fabs(v->number) <= double(std::numeric_limits<float>::max()))) {
            char value[40];
            std::snprintf(value, sizeof value, "%g", v->number);
            tav::host().messageBox(
                std::string(method) + ": item " + std::to_string(k) + " (" + value +
                    ") is not a finite single-precision number; nothing was written.",
                "TAVRINO", tav::MbOk | tav::MbIconWarning);
            return false;
        }
    return true;
}

Variant putData(Args& a)
{
    const int position = a.shortAt(0), code = a.shortAt(1);
    VariantArray* array = exactlyFromOne(a, 2);
    if (!validPosition(position) || !array || !recordNumbers(*array, "PutData"))
        return Variant::ofShort(0);
    auto element = [array](int k, double& value) {
        const Variant* v = array->at(k);
        if (!v || !v->isNumber())
            return false;
        value = v->number;
        return true;
    };
    int stored = 0;
    double value = 0.0;
    if (const auto k = kindValues.find(code); k != kindValues.end()) {
        if (element(1, value)) {
            writeField({Cp, k->second.offset}, position, value);
            if (k->second.kind == 1)
                writeField({Cp, k->second.kindOffset, Short16}, position, 1);
            ++stored;
        }
    } else if (code == 103) {
        if (element(1, value)) {
            // The record holds eight pairs: a larger count is kept at eight.
            writeField({Cp, GroupCount, Int32}, position, std::clamp(int(value), 0, MaxGroups));
            ++stored;
        }
        const int count = int(readField({Cp, GroupCount, Int32}, position));
        for (int g = 0; g < count; ++g)
            for (int half = 0; half < 2; ++half)
                if (element(2 + 2 * g + half, value)) {
                    writeField({Cp, GroupPairs + 8 * g + 4 * half, Int32}, position, value);
                    ++stored;
                }
    } else if (const auto c = codes().find(code); c != codes().end() && c->second.put) {
        for (std::size_t i = 0; i < c->second.fields.size(); ++i)
            if (element(int(i) + 1, value)) {
                writeField(c->second.fields[i], position, value);
                ++stored;
            }
    }
    return Variant::ofShort(stored);
}

// The interaction parameters of a pair in their travelling order, up to the first missing matrix.
std::vector<float*> pairParameters(int i, int j)
{
    std::vector<float*> places;
    for (float* matrix : {para, parb, parc, pard}) {
        if (!matrix)
            break;
        places.push_back(matrix + (i - 1) * nc + (j - 1));
        places.push_back(matrix + (j - 1) * nc + (i - 1));
    }
    return places;
}

const std::vector<AutomationMethod<CCompPPData>>& CCompPPData::methods()
{
    using C = CCompPPData;
    static const std::vector<AutomationMethod<C>> table = {
        {"GetDataInInternalUnit",
         [](C&, Args& a) {
             static const int offsets[] = {0, 4, 8, 72, 16, 164, 40, 44};
             const int position = a.shortAt(0), which = a.shortAt(1);
             if (!validPosition(position) || which < 1 || which > 8) {
                 a.set(2, Variant::ofFloat(0));
                 return Variant::ofShort(0);
             }
             a.set(2, Variant::ofFloat(readField({Cp, offsets[which - 1]}, position)));
             return Variant::ofShort(1);
         }},
        {"GetCompNameByID", [](C&, Args&) { return Variant::ofShort(0); }},
        {"GetCompFomulaByID", [](C&, Args&) { return Variant::ofShort(0); }},
        {"GetCompCASNumberByID", [](C&, Args&) { return Variant::ofShort(0); }},
        {"GetNoComponents", [](C&, Args&) { return Variant::ofShort(nc); }},
        {"GetData", [](C&, Args& a) { return getData(a); }},
        {"PutData", [](C&, Args& a) { return putData(a); }},
        {"SaveUserCompData",
         [](C&, Args& a) {
             const int position = a.shortAt(0);
             if (!validPosition(position))
                 return Variant::ofShort(0);
             return Variant::ofShort(Save_User_Component(short(position - 1)) != 0 ? 1 : 0);
         }},
        {"GetBIP",
         [](C&, Args& a) {
             const int i = a.shortAt(0), j = a.shortAt(1);
             VariantArray* array = exactlyFromOne(a, 2);
             if (i < 1 || i > nc || j < 1 || j > nc || !array)
                 return Variant::ofShort(0);
             int written = 0;
             const std::vector<float*> places = pairParameters(i, j);
             for (std::size_t k = 0; k < places.size(); ++k)
                 if (Variant* v = array->at(int(k) + 1)) {
                     v->number = *places[k];
                     ++written;
                 }
             a.markWritten(2);
             return Variant::ofShort(written);
         }},
        {"PutBIP",
         [](C&, Args& a) {
             const int i = a.shortAt(0), j = a.shortAt(1);
             VariantArray* array = exactlyFromOne(a, 2);
             if (i < 1 || i > nc || j < 1 || j > nc || !array || !recordNumbers(*array, "PutBIP"))
                 return Variant::ofShort(0);
             int stored = 0;
             const std::vector<float*> places = pairParameters(i, j);
             for (std::size_t k = 0; k < places.size(); ++k)
                 if (const Variant* v = array->at(int(k) + 1); v && v->isNumber()) {
                     *places[k] = float(v->number);
                     ++stored;
                 }
             return Variant::ofShort(stored);
         }},
        {"SaveBIP",
         [](C&, Args&) {
             putabc();
             return Variant();
         }},
    };
    return table;
}

const bool s_registered = [] {
    registerAutomationClass("CCompPPData", [] { return std::make_shared<CCompPPData>(); });
    return true;
}();

} // namespace
} // namespace tav::xls
