// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The mode-dependent parameters of every unit type and the conversions of unit parameters
/// between internal and user units.
#include "engine/unitparams.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/layouts/CvalParams.h"
#include "engine/recstore.h"
#include "engine/unitlabels.h"
#include "engine/utilities.h"
#include "platform/Files.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

using tav::UnitType;

namespace {

/// What a mode selects for a parameter.
struct Conversion
{
    enum Kind
    {
        Eng,       ///< an engineering-unit type code
        VarType,   ///< a controller variable type (Var_Put / Var_Show)
        PidOffset, ///< an offset from the controller's set point, converted as a difference
    };
    Kind kind;
    int code;
};

enum class Purpose
{
    Load,
    Unload,
    Lookup, ///< the engineering-unit code shown for a parameter (GetEqpEngUnit)
};

using Visitor = std::function<void(int k, Conversion c)>;

/// Parameter values by number: p[k] is parameter k (p[0] unused).
using Params = float[NumUnitParams + 1];

/// A mode read from a parameter: the float truncated towards zero.
int modeOf(float v)
{
    if (!(std::fabs(v) < 2.0e9f))
        return 0; // not a mode that any table lists
    return int(v);
}

bool in(int m, std::initializer_list<int> values)
{
    for (int v : values)
        if (m == v)
            return true;
    return false;
}

// Codes by mode, one function per row kind of the table.
int flashFirst(int m) // FLAS/VESL p3
{
    return in(m, {2, 3, 7, 9, 10}) ? 2 : in(m, {5, 6, 8}) ? 4 : 0;
}
int flashSecond(int m) // FLAS/VESL p4
{
    return in(m, {1, 2, 10}) ? 4 : in(m, {3, 5}) ? 6 : m == 4 ? 2 : 0;
}
int csepTemperature(int m)
{
    return m == 0 ? 2 : in(m, {3, 4}) ? 3 : 0;
}
int towrFirst(int m) // TOWR p17
{
    return m == 2            ? 6
           : m == 3          ? 2
           : in(m, {4, 5})   ? 1
           : m == 10         ? 17
           : m == 18         ? 1 // the reflux's mole rate, lbmol/h as the tower reads it
           : in(m, {11, 19}) ? 16
                             : 0;
}
int towrSecond(int m) // TOWR p22
{
    return m == 2 ? 6 : m == 3 ? 2 : in(m, {4, 5}) ? 1 : m == 10 ? 17 : m == 11 ? 16 : 0;
}
int towrSide(int m) // TOWR p32..p35 by |mode|
{
    return in(m, {2, 3}) ? 1 : m == 5 ? 17 : m == 6 ? 16 : in(m, {8, 9}) ? 2 : 0;
}
int towrP52(int m)
{
    if (m == 1 || in(m, {22, 23, 24, 25}))
        return 2;
    if (in(m, {2, 3, 5, 6}))
        return 1;
    return m == 8 ? 17 : m == 9 ? 16 : in(m, {19, 20, 27, 28}) ? 4 : 0;
}
int scdsP11(int m)
{
    // Codes 10 and 11 are the distillate's mass rates and 15 the reflux's, in lb/h as the
    // column reads them.
    return m == 2                ? 6
           : m == 3              ? 2
           : in(m, {4, 5, 14})   ? 1
           : in(m, {10, 11, 15}) ? 16
           : m == 13             ? 29
                                 : 0;
}
int scdsP14(int m)
{
    // Codes 10 and 11 are the bottom product's mass rates, in lb/h as the column reads them.
    return m == 2 ? 6 : m == 3 ? 2 : in(m, {4, 5}) ? 1 : in(m, {10, 11}) ? 16 : 0;
}
int scdsP120(int m)
{
    return m == 1 ? 2 : in(m, {2, 3, 5, 6}) ? 1 : in(m, {4, 7}) ? 29 : 0;
}
int nodeFlow(int m, Purpose)
{
    // A mole flow (mode 0) or a mass flow (mode 1); a volume flow (2).
    return m == 0 ? 1 : m == 1 ? 16 : m == 2 ? 29 : 0;
}

/// Calls fn for every mode-dependent parameter of the unit type that its modes select.
void forEachModeParameter(
    int type, const Params& p, int nin, int nout, Purpose purpose, const Visitor& fn)
{
    const bool lookup = purpose == Purpose::Lookup;
    auto eng = [&](int k, int code) {
        if (code > 0 && k >= 1 && k <= NumUnitParams)
            fn(k, Conversion {Conversion::Eng, code});
    };
    auto var = [&](int k, int variableType) {
        if (k >= 1 && k <= NumUnitParams)
            fn(k, Conversion {Conversion::VarType, variableType});
    };
    auto m = [&](int k) { return modeOf(p[k]); };
    auto am = [&](int k) { return std::abs(modeOf(p[k])); };

    switch (type) {
    case unitCode(UnitType::Divider): // DIVI
        // Mode 1 gives the outlets' mole flows, mode 3 their mass flows.
        if (p[2] == 1.0f || p[2] == 3.0f)
            for (int k = 3; k <= nout + 2; ++k)
                eng(k, p[2] == 3.0f ? 16 : 1);
        break;
    case unitCode(UnitType::ComponentSep): // CSEP
        eng(4, csepTemperature(m(3)));
        eng(6, csepTemperature(m(5)));
        if (m(7) == 1)
            for (int k = 50; k <= 49 + nc; ++k)
                eng(k, 1);
        break;
    case unitCode(UnitType::Flash):  // FLAS
    case unitCode(UnitType::Vessel): // VESL
        eng(3, flashFirst(m(2)));
        eng(4, flashSecond(m(2)));
        // Basis 1 gives the liquid outlets' mole flows, basis 2 their mass flows.
        if (type == UnitType::Vessel && (p[6] == 1.0f || p[6] == 2.0f))
            for (int k = 8; k <= nout + 6; ++k)
                eng(k, p[6] == 2.0f ? 16 : 1);
        break;
    case unitCode(UnitType::Llv): // LLVF
        eng(3, m(2) < 2 ? 2 : m(2) == 3 ? 4 : 0);
        eng(4, m(2) <= 2 ? 4 : m(2) == 4 ? 2 : 0);
        break;
    case unitCode(UnitType::PhaseGenerator): // PGEN
        for (int k : {3, 4})
            eng(k, in(m(2), {2, 3, 7}) ? 2 : in(m(2), {5, 6}) ? 4 : 0);
        for (int k : {5, 6})
            eng(k, in(m(2), {1, 2}) ? 4 : in(m(2), {3, 5}) ? 6 : m(2) == 4 ? 2 : 0);
        break;
    case unitCode(UnitType::Controller): // CONT
        var(17, m(23));
        for (int k : {5, 6})
            var(k, m(49));
        // The secant step is a difference of the adjusted variable: a temperature's (2) or a
        // pressure's (4) converts as one (3, 5), without the offset of its zero.
        var(27, m(49) == 2 ? 3 : m(49) == 4 ? 5 : m(49));
        break;
    case unitCode(UnitType::Lng): // LNGH
        for (int k = 1; k <= nin && 3 * k + 1 <= NumUnitParams; ++k) {
            const int mode = m(3 * k);
            eng(3 * k + 1, mode == 1 ? 2 : mode == 3 ? 6 : in(mode, {4, 5}) ? 3 : 0);
        }
        break;
    case unitCode(UnitType::Tower): // TOWR
        eng(17, towrFirst(m(16)));
        eng(22, towrSecond(m(21)));
        for (int i = 0; i < 4; ++i)
            eng(32 + i, towrSide(am(28 + i)));
        if (p[50] > 0.0f)
            eng(52, towrP52(m(51)));
        break;
    case unitCode(UnitType::Scds): // SCDS
        eng(11, scdsP11(m(10)));
        eng(14, scdsP14(m(13)));
        for (int i = 0; i < 4; ++i) {
            const int mode = am(106 + i);
            eng(17 + 2 * i, lookup ? (mode >= 2 ? 1 : 0) : (in(mode, {2, 3}) ? 1 : 0));
        }
        if (!lookup)
            for (int i = 0; i < 6; ++i)
                eng(215 + 4 * i, in(am(216 + 4 * i), {2, 3}) ? 1 : 0);
        eng(120, scdsP120(m(118)));
        break;
    case unitCode(UnitType::Extra): // EXTR
        for (int i = 0; i < 4; ++i)
            eng(11 + 2 * i, am(106 + i) >= 2 ? 1 : 0);
        break;
    case unitCode(UnitType::BatchColumn): // BATC
        // The holdups' basis: 0 liquid volume, 1 moles, 2 mass (the mole and mass amounts
        // convert by the same factor; their units are named apart).
        eng(4, m(6) == 0 ? 23 : m(6) == 1 ? 31 : 32);
        eng(5, m(6) == 0 ? 23 : m(6) == 1 ? 31 : 32);
        break;
    case unitCode(UnitType::DynamicVessel): // DVSL
        // The outlets' flows by their flow type: 0 a mole flow, 1 a mass flow, 2 a liquid (or
        // vapour) volume flow; the other types draw no given flow.
        for (int i = 0; i < 3; ++i)
            eng(29 + i, m(26 + i) == 0 ? 1 : m(26 + i) < 2 ? 16 : m(26 + i) == 2 ? 29 : 0);
        eng(33, m(32) == 0 ? 1 : m(32) < 2 ? 16 : m(32) == 2 ? 30 : 0);
        break;
    case unitCode(UnitType::PidController): // PIDC
        for (int k : {6, 20, 25, 26, 45})
            if (!(lookup && k == 45))
                var(k, m(14));
        if (m(32) == 2) {
            var(33, m(14));
            var(34, m(14));
        } else if (m(32) == 1 && !lookup) {
            fn(33, Conversion {Conversion::PidOffset, m(14)});
            fn(34, Conversion {Conversion::PidOffset, m(14)});
        }
        break;
    case unitCode(UnitType::RampControl): { // RAMP
        var(7, m(4));
        int v8 = m(4);
        if (!lookup && m(6) == 2)
            v8 = v8 == 2 ? 3 : v8 == 4 ? 5 : v8;
        var(8, v8);
        for (int k = 31; k <= 50; ++k)
            var(k, m(4));
        for (int k = 52; k <= 212; k += 2)
            var(k, m(4));
        break;
    }
    case unitCode(UnitType::Node): // NODE
        for (int i = 0; i < 13; ++i) {
            eng(12 + i, nodeFlow(m(25 + i), purpose));
            eng(38 + i, nodeFlow(m(51 + i), purpose));
        }
        break;
    default:
        break;
    }
}

double putByCode(double x, int code)
{
    if (code == 1)
        return Put_Mole_Rate(x);
    if (code == 16)
        return Put_Mass_Rate(x);
    return Put_Eng_Field(x, code);
}

double getByCode(double x, int code)
{
    if (code == 1)
        return Get_Mole_Rate(x);
    if (code == 16)
        return Get_Mass_Rate(x);
    return Get_Eng_Field(x, code);
}

/// Parameters a freshly created unit receives on its first conversion.
void writeDefaults(int type, Params& p)
{
    switch (type) {
    case unitCode(UnitType::Extra): // EXTR
        if (p[3] <= 0.0f)
            p[3] = 1.0f;
        if (p[4] <= 0.0f)
            p[4] = p[2];
        break;
    case unitCode(UnitType::ControlValve): // CVAL
        if (p[3] <= 0.0f)
            p[3] = 10.0f;
        if (p[5] <= 0.0f)
            p[5] = 0.98f;
        if (p[13] == 0.0f)
            p[13] = tav::cval::DefaultPositionGain;
        if (p[14] == 0.0f)
            p[14] = tav::cval::DefaultPositionOffset;
        break;
    case unitCode(UnitType::PidController): // PIDC
        if (p[27] <= 0.0f)
            p[27] = 4.0f;
        if (p[28] <= 0.0f)
            p[28] = 20.0f;
        break;
    default:
        break;
    }
}

void convertRecord(EBUFFER* record, bool load)
{
    if (!record || record->type == 0)
        return;
    Params original {};
    std::memcpy(&original[1], record->params, sizeof record->params);
    Params p {};
    std::memcpy(p, original, sizeof p);
    const int nin = count_inlets(record);
    const int nout = count_outlets(record);
    // Modes are read from the parameters as given; no mode parameter is converted by any row.
    forEachModeParameter(record->type, original, nin, nout, load ? Purpose::Load : Purpose::Unload,
                         [&](int k, Conversion c) {
                             const double x = original[k];
                             switch (c.kind) {
                             case Conversion::Eng:
                                 p[k] = float(load ? putByCode(x, c.code) : getByCode(x, c.code));
                                 break;
                             case Conversion::VarType:
                                 p[k] = float(load ? Var_Put(x, short(c.code))
                                                   : Var_Show(x, short(c.code)));
                                 break;
                             case Conversion::PidOffset: {
                                 // An offset from the set point converts as a difference, so a
                                 // shifted zero (degrees F or C) does not enter it.
                                 const double s = original[6];
                                 const short v = short(c.code);
                                 p[k] = float(load ? Var_Put(s + x, v) - Var_Put(s, v)
                                                   : Var_Show(s + x, v) - Var_Show(s, v));
                                 break;
                             }
                             }
                         });
    writeDefaults(record->type, p);
    std::memcpy(record->params, &p[1], sizeof record->params);
}

/// Reads a label file into a fresh record; a zeroed record when it cannot be read.
struct LabelRecord
{
    LabelRecord()
        : labels(static_cast<SS_LAB*>(dmalloc(sizeof(SS_LAB))))
    {}
    ~LabelRecord() { dfree(labels); }
    LabelRecord(const LabelRecord&) = delete;
    LabelRecord& operator=(const LabelRecord&) = delete;
    SS_LAB* labels;
};

short convertArray(float* src,
                   const char* labelFile,
                   float* dst,
                   char** engLabels,
                   char** labelTexts,
                   bool toInternal)
{
    if (!src || !dst)
        return 0;
    const float idValue = src[1];
    const short id = std::fabs(idValue) < 32768.0f ? short(idValue) : short(0);
    if (id <= 0)
        return 0;
    EBUFFER record {};
    Get_Unit_Rec(&record, id);
    std::memcpy(record.params, &src[1], sizeof record.params);
    if (toInternal)
        load_unit(&record);
    else
        unload_unit(&record);
    std::memcpy(&dst[1], record.params, sizeof record.params);

    LabelRecord lab;
    if (!lab.labels)
        return 0;
    bool read = false;
    if (!toInternal && labelFile && labelFile[0] != '\0')
        read = read_uspec_labels(labelFile, lab.labels, 1) != 0;
    if (!read) {
        std::memset(lab.labels, 0, sizeof(SS_LAB));
        if (record.type > 0 && record.type <= tav::MaxUnitType)
            read = read_uspec_labels(neqname[record.type], lab.labels, 0) != 0;
    }
    if (!read)
        return 0;
    short last = 0;
    for (int k = 2; k <= 249; ++k)
        for (int i = 0; i < NumLabels; ++i) {
            if (lab.labels->index[i] + 1 != k)
                continue;
            const int code = lab.labels->eng_code[i];
            dst[k] = float(toInternal ? Put_Eng_Field(dst[k], code) : Get_Eng_Field(dst[k], code));
            if (!toInternal) {
                if (engLabels && engLabels[k])
                    std::snprintf(engLabels[k], 30, "%s", Get_Eng_Str(code));
                if (labelTexts && labelTexts[k])
                    std::snprintf(labelTexts[k], 30, "%s", lab.labels->label[i]);
            }
            last = short(k);
        }
    return last;
}

} // namespace

void load_unit(EBUFFER* record)
{
    convertRecord(record, true);
}

void unload_unit(EBUFFER* record)
{
    convertRecord(record, false);
}

short count_inlets(const EBUFFER* record)
{
    short n = 0;
    for (short s : record->streams)
        if (s > 0)
            ++n;
    return n;
}

short count_outlets(const EBUFFER* record)
{
    short n = 0;
    for (short s : record->streams)
        if (s < 0)
            ++n;
    return n;
}

std::string tav::modeParameterLabel(int type, const float* params, int parameter, bool& sizeOnly)
{
    sizeOnly = false;
    if (params == nullptr || parameter < 2 || parameter > NumUnitParams)
        return {};
    const auto modeAt = [&](int k) { return modeOf(params[k - 1]); };
    if (type == UnitType::ComponentSep && (parameter == 4 || parameter == 6)) {
        // Modes 3 and 4 read the size of the value only (-5 is 5 below or above).
        const char* outlet = parameter == 4 ? "Overhead" : "Bottoms";
        const int mode = modeAt(parameter - 1);
        sizeOnly = mode == 3 || mode == 4;
        if (mode == 3)
            return std::string(outlet) + " below bubble point";
        if (mode == 4)
            return std::string(outlet) + " above dew point";
        return {};
    }
    if (type == UnitType::Vessel && parameter >= 8 && parameter <= 20 && modeAt(6) == 3) {
        // The volume flows of basis 3 are in the unit of parameter 7 (no unit of the job's),
        // named after the outlet's label.
        static const char* const units[] = {"scf/h",   "act ft3/h", "act m3/h", "US gpm", "US gph",
                                            "bbl/day", "m3/h",      "Nm3/h",    "MMscfd"};
        const int code = modeAt(7);
        if (code >= 6 && code <= 14)
            return "Flow of outlet " + std::to_string(parameter - 6) + " " + units[code - 6];
        return {};
    }
    // A feed-forward controller has no set point: parameter 55 holds the value it wrote.
    if (type == UnitType::Controller && parameter == 55 && modeAt(2) == 1)
        return "Output written";
    if (type == UnitType::Lng && parameter >= 4 && (parameter - 1) % 3 == 0) {
        // Condition 4 is degrees above the dew point, 5 degrees below the bubble point (their
        // magnitude).
        const std::string stream = "Stream " + std::to_string((parameter - 1) / 3);
        const int mode = modeAt(parameter - 1);
        sizeOnly = mode == 5;
        if (mode == 4)
            return stream + " above dew point";
        if (mode == 5)
            return stream + " below bubble point";
    }
    return {};
}

short GetEqpEngUnit(short id, short parameter)
{
    if (id <= 0)
        return 0;
    EBUFFER record {};
    Get_Unit_Rec(&record, id);
    if (record.type <= 0)
        return 0;
    Params p {};
    std::memcpy(&p[1], record.params, sizeof record.params);
    short code = 0;
    bool found = false;
    forEachModeParameter(record.type, p, count_inlets(&record), count_outlets(&record),
                         Purpose::Lookup, [&](int k, Conversion c) {
                             if (found || k != parameter)
                                 return;
                             code = c.kind == Conversion::Eng ? short(c.code)
                                                              : tav::variableTypeEngCode(c.code);
                             found = code > 0;
                         });
    if (found)
        return code;
    LabelRecord lab;
    if (!lab.labels)
        return 0;
    tav::readUnitLabels(id, record.type, lab.labels);
    for (int i = 0; i < NumLabels; ++i)
        if (lab.labels->index[i] + 1 == parameter)
            return lab.labels->eng_code[i];
    return 0;
}

void tav::modeEngCodes(const EBUFFER& record, ModeEngCodes& codes)
{
    codes.fill(0);
    if (record.type <= 0)
        return;
    Params p {};
    std::memcpy(&p[1], record.params, sizeof record.params);
    // One walk of the modes gives every parameter its code: the first one above 0 it is given.
    forEachModeParameter(record.type, p, count_inlets(&record), count_outlets(&record),
                         Purpose::Lookup, [&](int k, Conversion c) {
                             short& code = codes[std::size_t(k)];
                             if (code > 0)
                                 return;
                             code = c.kind == Conversion::Eng ? short(c.code)
                                                              : tav::variableTypeEngCode(c.code);
                         });
}

short tav::modeEngCode(const EBUFFER& record, short parameter)
{
    if (record.type <= 0 || parameter < 1 || parameter > NumUnitParams)
        return 0;
    ModeEngCodes codes;
    modeEngCodes(record, codes);
    return codes[std::size_t(parameter)];
}

short ConvertUspecToInternalUnit(float* src, float* dst)
{
    return convertArray(src, nullptr, dst, nullptr, nullptr, true);
}

short ConvertUspecToUserUnit(
    float* src, const char* label_file, float* dst, char** eng_labels, char** labels)
{
    return convertArray(src, label_file, dst, eng_labels, labels, false);
}

short read_uspec_labels(const char* name, SS_LAB* labels, short by_name)
{
    if (!name || !labels)
        return 0;
    std::string path;
    if (by_name != 0)
        path = tav::nativePath(name);
    else
        path = std::string(prog_path) + "$" + name + ".LAB";
    path = tav::resolveCase(path);
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return 0;
    tav::readLabelEntries(f, labels, path);
    std::fclose(f);
    return 1;
}

namespace tav {

short variableTypeEngCode(int variableType)
{
    static const short map[23] = {0, 1,  2,  3,  4,  5, 6,  7,  29, 30, 13, 22,
                                  0, 10, 14, 28, 15, 8, 11, 12, 23, 9,  0};
    return variableType >= 0 && variableType <= 22 ? map[variableType] : 0;
}

namespace {

/// The code of a stream variable a controller reads or writes: 1 temperature, 2 pressure, 4
/// enthalpy (a heat rate), 5 mole flow, 6 mass flow; 0 for the others.
short streamVariableCode(int number)
{
    switch (number) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 4:
        return 6;
    case 5:
        return 1;
    case 6:
        return 16;
    default:
        return 0;
    }
}

/// The code of variable `number` of object `id` of kind `kind` (0 stream, 1 unit).
short objectVariableCode(int kind, int id, int number)
{
    if (kind == 1)
        return id > 0 && number >= 2 && number <= 250 ? GetEqpEngUnit(short(id), short(number))
                                                      : short(0);
    return kind == 0 ? streamVariableCode(number) : short(0);
}

} // namespace

ControllerCodes controllerCodes(const EBUFFER& c)
{
    const auto p = [&](int k) { return c.params[k - 1]; };
    const auto ip = [&](int k) { return modeOf(p(k)); };
    ControllerCodes codes;
    if (ip(49) != 0)
        codes.adjusted = variableTypeEngCode(ip(49));
    else if (ip(4) > 0)
        codes.adjusted = objectVariableCode(1, ip(4), ip(3));
    else if (ip(26) > 0)
        codes.adjusted = streamVariableCode(ip(3));
    codes.step = codes.adjusted == 2 ? 3 : codes.adjusted == 4 ? 5 : codes.adjusted;
    if (ip(23) != 0) {
        codes.measured = variableTypeEngCode(ip(23));
    } else {
        // A scale factor, or an operation that combines or transforms the value, makes the
        // measured value another quantity; sampling and dead time pass it as it is.
        const int operation = ip(12);
        const bool binary = operation == 1 || operation == 2 || operation == 3 || operation == 4 ||
                            operation == 7 || operation == 8 || operation == 9;
        const bool kept = operation == 0 || operation == 10 || operation == 13 ||
                          (binary && !(p(16) > 0.2f)) ||
                          ((operation == 11 || operation == 12) && p(65) == 1.0f);
        if (kept && (p(9) == 0.0f || p(9) == 1.0f))
            codes.measured = objectVariableCode(ip(10), ip(11), ip(8));
    }
    return codes;
}

short controllerParameterCode(const EBUFFER& c, int parameter)
{
    const ControllerCodes codes = controllerCodes(c);
    switch (parameter) {
    case 5:
    case 6:
        return codes.adjusted;
    case 27:
        return codes.step;
    case 17:
    case 59:
        return codes.measured;
    case 54:
        // A feed-forward controller prints the value it measured as the variable holds it (its
        // scale and operation make the output, printed beside); a feedback controller's is the
        // value compared with its set point.
        return modeOf(c.params[1]) == 1
                   ? objectVariableCode(modeOf(c.params[9]), modeOf(c.params[10]),
                                        modeOf(c.params[7]))
                   : codes.measured;
    case 55:
        // A feed-forward controller's output is a value of its adjusted variable; a feedback
        // controller's is the relative error reached, of no unit.
        return modeOf(c.params[1]) == 1 ? codes.adjusted : short(0);
    default:
        return 0;
    }
}

bool controllerDisplayTypeConverts(const EBUFFER& c, int parameter)
{
    if (parameter == 5 || parameter == 6 || parameter == 27)
        return modeOf(c.params[48]) != 0;
    return parameter == 17 && modeOf(c.params[22]) != 0;
}

bool feedbackIdleInRun(const EBUFFER& c)
{
    return c.type == unitCode(UnitType::Controller) && modeOf(c.params[1]) == 2 &&
           (Dynamics == 1 || Dynamics == 3) && iauto != 2;
}

} // namespace tav
