// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit-operation objects `CUnitOpInfo` (a unit's parameters, label, type, stages, column
/// data, single parameters, reaction data, operator-training access, fouling factors and run
/// errors) and `CUnitOpSpecUnitConversion` (whole parameter arrays between internal and user
/// units, with the unit texts and descriptions of the last conversion).
#include "engine/CompData.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/eqpvars.h"
#include "engine/jobpaths.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/reactions.h"
#include "engine/reccopies.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
#include "engine/workset.h"
#include "exchangers/vqtherm5/VqTherm5.h"
#include "platform/Host.h"
#include "services/checks/InputDomains.h"
#include "services/checks/UnitChecks.h"
#include "services/internals/ColumnTrayHydraulics.h"
#include "services/internals/PackColumnHydraulics.h"
#include "services/jobfiles/DescribedUnits.h"
#include "services/opc/OtsVariables.h"
#include "spreadsheet/AutomationArrays.h"
#include "spreadsheet/WorkbookUnit.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <vector>

using tav::UnitType;

namespace tav::xls {
namespace {

constexpr int Parameters = 250;

bool isColumn(short type)
{
    return tav::isStagedColumn(type);
}

// The unit's record in ebuff: as it stands when it holds the unit, else read; false when the
// unit cannot be read (ebuff then cleared).
bool unitRecord(short unit)
{
    if (ebuff && ebuff->id == unit && unit > 0)
        return true;
    return geteqp(unit) == 0;
}

bool beingCalculated(short unit)
{
    return while_run_sim() && int(std::lround(uspec[1])) == unit;
}

// The value a getter read for parameter `index` of a unit, or not a number when it is a result
// the unit does not hold (it failed, or waits for a calculation): a caller never reads a last
// trial as a result. The record is the one the getter read: the job's or, for operator
// training, its working copy.
float heldValue(short unit, short index, double value, bool workingCopy)
{
    if (unit < 1 || index < 2 || index > Parameters)
        return float(value);
    EBUFFER rec {};
    if ((workingCopy ? int(OTS_Get_Unit_Rec(&rec, unit)) : Get_Unit_Rec(&rec, unit)) != 0)
        return float(value);
    return tav::resultsNotCalculated(rec)[std::size_t(index)]
               ? std::numeric_limits<float>::quiet_NaN()
               : float(value);
}

// The stored parameters of the unit in ebuff, its results not held as not a number.
std::vector<float> storedParameters()
{
    std::vector<float> values(std::begin(ebuff->params), std::end(ebuff->params));
    const std::vector<bool> hidden = tav::resultsNotCalculated(*ebuff);
    for (std::size_t k = 1; k < hidden.size() && k <= values.size(); ++k)
        if (hidden[k])
            values[k - 1] = std::numeric_limits<float>::quiet_NaN();
    return values;
}

// Writes an array of values into an argument when its bounds allow (lower 0 or 1, not above the
// upper); element k from value k - 1.
void writeIfRoom(Args& a, std::size_t i, const float* values, int n)
{
    VariantArray* array = a.arrayAt(i, VarType::Float);
    if (array && array->lower <= array->upper())
        writeFloatItems(a, i, values, n);
}

// A get of a unit's variable from outside: a unit or variable the job has none of is refused
// by name (the call answers 0), never read as a value of 0.
Variant unitGet(Args& a, const char* caller, bool workingCopy, double (*get)(short, short))
{
    if (!a.has(0))
        return Variant::ofShort(0);
    const short unit = a.shortAt(2), variable = a.shortAt(1);
    if (const std::string fault = unitVariableFault(unit, variable); !fault.empty()) {
        tav::host().messageBox(std::string(caller) + ": " + fault + ".", "TAVRINO",
                               tav::MbOk | tav::MbIconWarning);
        return Variant::ofShort(0);
    }
    a.set(0, Variant::ofFloat(heldValue(unit, variable, get(unit, variable), workingCopy)));
    return Variant::ofShort(1);
}

class CUnitOpInfo : public AutomationClass<CUnitOpInfo>
{
public:
    const char* className() const override { return "CUnitOpInfo"; }
    static const std::vector<AutomationMethod<CUnitOpInfo>>& methods();
};

/// Why the parameters `after` would give the unit are refused ("" when they are taken), as a
/// value of the job's files is: a parameter that is not a finite number, or one the domain
/// table refuses that it did not refuse in `before` (a refusal the unit held before is not the
/// caller's).
std::string refusedParameters(const EBUFFER& before, const EBUFFER& after)
try {
    for (int k = 2; k <= Parameters; ++k) {
        const float value = after.params[k - 1];
        if (!std::isfinite(value))
            return tav::checks::namedParameterValue(after.id, after.type, k, double(value)) +
                   ", not a finite number";
        if (value == before.params[k - 1])
            continue;
        for (const bool complete : {false, true})
            if (tav::checks::domainRefuses(after, k, complete) &&
                !tav::checks::domainRefuses(before, k, complete)) {
                for (const std::string& text : tav::checks::domainRefusals(after, complete))
                    if (text.find("parameter " + std::to_string(k) + " ") != std::string::npos)
                        return text;
                return tav::checks::namedParameterValue(after.id, after.type, k, double(value)) +
                       ", outside its domain";
            }
    }
    // And as the unit's check of the data check judges them (its references to the job's
    // units and streams among them).
    if (const std::vector<std::string> errors = tav::checks::newCheckErrors(before, after);
        !errors.empty())
        return errors.front();
    return {};
} catch (const std::exception& error) {
    // The tables that judge the values cannot be read: nothing is taken unjudged.
    return error.what();
}

/// Tells the caller why the array was not taken; the answer of a refused put.
Variant refusePut(short unit, std::string why)
{
    while (!why.empty() && (why.back() == '.' || why.back() == ' '))
        why.pop_back();
    tav::host().messageBox("PutUnitOpSpecByID: " + why + "; nothing was written to unit " +
                               std::to_string(unit) + ".",
                           "TAVRINO", tav::MbOk | tav::MbIconWarning);
    return Variant::ofShort(0);
}

Variant putSpec(Args& a)
{
    const short unit = a.shortAt(0);
    VariantArray* array = a.arrayAt(1, VarType::Float);
    if (!array || array->lower < 1)
        return Variant::ofShort(0);
    const int n = std::min(array->upper(), Parameters);
    if (beingCalculated(unit)) {
        // The working parameters are judged as the unit's record holding them would be.
        EBUFFER before {};
        if (Get_Unit_Rec(&before, unit) != 0)
            return Variant::ofShort(0);
        std::copy(uspec + 1, uspec + 1 + Parameters, std::begin(before.params));
        EBUFFER after = before;
        for (int k = 2; k <= n; ++k)
            after.params[k - 1] = float(array->at(k)->number);
        if (const std::string why = refusedParameters(before, after); !why.empty())
            return refusePut(unit, why);
        for (int k = 2; k <= n; ++k)
            uspec[k] = after.params[k - 1];
        return Variant::ofShort(std::max(n, 1));
    }
    // A record's put clears every parameter the array does not give: an array shorter than the
    // unit's parameters would wipe the rest of the unit, so it is refused whole.
    if (array->upper() < Parameters)
        return refusePut(unit, "the array gives parameters 1 to " +
                                   std::to_string(std::max(array->upper(), 0)) + " of the unit's " +
                                   std::to_string(Parameters) +
                                   " (the array GetUnitOpSpecByID gives holds them all)");
    if (geteqp(unit) != 0)
        return Variant::ofShort(0);
    const EBUFFER before = *ebuff;
    // A result the unit holds as not calculated reads as not a number: handed back as it was
    // read, it stays as the unit holds it.
    const std::vector<bool> held = tav::resultsNotCalculated(before);
    std::fill(std::begin(ebuff->params), std::end(ebuff->params), 0.0f);
    for (int k = 1; k <= n; ++k) {
        const double value = array->at(k)->number;
        ebuff->params[k - 1] = std::isnan(value) && std::size_t(k) < held.size() && held[k]
                                   ? before.params[k - 1]
                                   : float(value);
    }
    ebuff->params[0] = float(unit);
    if (const std::string why = refusedParameters(before, *ebuff); !why.empty()) {
        *ebuff = before;
        return refusePut(unit, why);
    }
    ebuff->new_flag = 1;
    if (puteqp(unit) != 0)
        return Variant::ofShort(0);
    // Values handed over are no values of the job description's line for the unit.
    if (std::memcmp(before.params, ebuff->params, sizeof before.params) != 0)
        tav::forgetDescribedUnit(Get_Job_File(""), infile, unit);
    return Variant::ofShort(n);
}

Variant columnHydraulics(Args& a)
{
    const short unit = a.shortAt(0);
    if (!unitRecord(unit))
        return Variant::ofShort(-1);
    for (std::size_t i = 2; i <= 4; ++i)
        if (!a.has(i) || a[i].type != VarType::Array || !a[i].array ||
            a[i].array->element != VarType::Float)
            return Variant::ofShort(-1);
    if (!isColumn(ebuff->type))
        return Variant::ofShort(-1);
    const int stages = std::max(0, int(ebuff->params[tav::ColumnNumberOfStages]));
    std::vector<float> first(std::size_t(stages) + 1), pressure(std::size_t(stages) + 1),
        third(std::size_t(stages) + 1);
    std::string kind = a.textAt(1);
    for (char& c : kind)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    const short status =
        kind.rfind("PACK", 0) == 0
            ? PackColumnHydraulics(unit, first.data(), pressure.data(), third.data())
            : TrayColumnHydraulics(unit, first.data(), pressure.data(), third.data());
    if (status == 0) {
        writeIfRoom(a, 2, first.data(), stages);
        writeIfRoom(a, 3, pressure.data(), stages);
        writeIfRoom(a, 4, third.data(), stages);
    }
    return Variant::ofShort(status);
}

Variant pressureProfile(Args& a)
{
    const short unit = a.shortAt(0);
    VariantArray* array = a.arrayAt(1, VarType::Float);
    if (!unitRecord(unit) || !array || array->lower < 1)
        return Variant::ofShort(-1);
    if (!isColumn(ebuff->type))
        return Variant::ofShort(-1);
    std::vector<short> stages;
    std::vector<float> pressures;
    const int count = int(ebuff->params[tav::ColumnNumberOfStages]);
    // A pressure that is no finite number is refused whole: cut to a whole one it would be
    // no pressure at all.
    for (int s = 1; s <= count && s <= array->upper(); ++s)
        if (!std::isfinite(array->at(s)->number)) {
            tav::host().messageBox("SetColumnPressureProfile: the pressure of stage " +
                                       std::to_string(s) +
                                       " is not a finite number; nothing was written.",
                                   "TAVRINO", tav::MbOk | tav::MbIconWarning);
            return Variant::ofShort(-1);
        }
    for (int s = 1; s <= count && s <= array->upper(); ++s)
        if (const double p = array->at(s)->number; p > 0.0) {
            stages.push_back(short(s));
            // The profile file holds whole pressures: the value cut toward zero, low 16 bits.
            pressures.push_back(float(short(static_cast<long>(p) & 0xFFFF)));
        }
    return Variant::ofShort(
        ::CreateColumnPressureProfile(unit, short(stages.size()), stages.data(), pressures.data()));
}

Variant stageData(Args& a)
{
    const short unit = a.shortAt(0), stage = a.shortAt(1);
    if (!unitRecord(unit) || stage > int(ebuff->params[tav::ColumnNumberOfStages]))
        return Variant::ofShort(-1);
    for (std::size_t i = 2; i <= 3; ++i)
        if (!a.has(i) || a[i].type != VarType::Array || !a[i].array ||
            a[i].array->element != VarType::Float)
            return Variant::ofShort(-1);
    if (!isColumn(ebuff->type))
        return Variant::ofShort(-1);
    std::array<float, 200> first {}, second {};
    float value1 = 0, value2 = 0;
    if (const short status =
            ::GetColumnProfile(unit, stage, first.data(), second.data(), &value1, &value2);
        status != 0)
        return Variant::ofShort(status);
    writeIfRoom(a, 2, first.data(), nc);
    writeIfRoom(a, 3, second.data(), nc);
    a.set(4, Variant::ofFloat(value1));
    a.set(5, Variant::ofFloat(value2));
    return Variant::ofShort(0);
}

std::string reactionFileFault(short unit, const char* kind);

Variant reactionGet(Args& a, const char* kind, short (*get)(short, short, short, short, double*))
{
    // A unit without a reaction file of the kind answers as the engine does for a file it
    // cannot open, and the job's file list is left as it is.
    if (!reactionFileFault(a.shortAt(1), kind).empty())
        return Variant::ofShort(1);
    double value = a.doubleAt(0);
    const short status =
        get(a.shortAt(1), a.shortAt(2), a.shortAt(4), short(a.shortAt(3) - 1), &value);
    if (status == 0)
        a.set(0, Variant::ofFloat(value));
    return Variant::ofShort(status);
}

/// Why a unit's reaction file of `kind` ("U" kinetic, "R" equilibrium) is not there to be
/// read or written ("" when it is). The file list is only looked into: a unit that holds no
/// reactions of the kind gains no entry for a file it does not have.
std::string reactionFileFault(short unit, const char* kind)
{
    // Looked up without creating a record for an id the job has none of.
    if (std::string fault = unitIdFault(unit); !fault.empty())
        return fault;
    char name[200] = {};
    if (Check_Exsisting_File_List(unit, 0, kind, name) == 0 || name[0] == '\0') {
        EBUFFER rec {};
        (void)tav::findUnitRec(unit, rec);
        const std::string code(rec.type_code, strnlen(rec.type_code, sizeof rec.type_code));
        return "unit " + std::to_string(unit) +
               (code.empty() || code == " " ? "" : " (" + code + ")") + " holds no " +
               (kind[0] == 'U' ? "kinetic" : "equilibrium") +
               " reactions: it is not a reactor of that kind";
    }
    return {};
}

Variant reactionPut(Args& a,
                    const char* caller,
                    const char* kind,
                    short (*put)(short, short, short, short, double))
{
    const short unit = a.shortAt(0);
    std::string why = reactionFileFault(unit, kind);
    if (why.empty() && !std::isfinite(a.doubleAt(4))) {
        char value[32];
        std::snprintf(value, sizeof value, "%g", a.doubleAt(4));
        why = "the value " + std::string(value) + " is not a finite number";
    }
    if (!why.empty()) {
        tav::host().messageBox(std::string(caller) + ": " + why + "; nothing was written.",
                               "TAVRINO", tav::MbOk | tav::MbIconWarning);
        return Variant::ofShort(1);
    }
    return Variant::ofShort(
        put(unit, a.shortAt(1), a.shortAt(3), short(a.shortAt(2) - 1), a.doubleAt(4)));
}

const std::vector<AutomationMethod<CUnitOpInfo>>& CUnitOpInfo::methods()
{
    using U = CUnitOpInfo;
    static const std::vector<AutomationMethod<U>> table = {
        {"GetUnitOpSpecArrayDimension", [](U&, Args&) { return Variant::ofShort(Parameters); }},
        {"GetUnitOpSpecByID",
         [](U&, Args& a) {
             const short unit = a.shortAt(0);
             if (!a.arrayAt(1, VarType::Float))
                 return Variant::ofShort(0);
             if (beingCalculated(unit))
                 return Variant::ofShort(std::max(writeFloatItems(a, 1, uspec + 1, Parameters), 0));
             if (geteqp(unit) != 0)
                 return Variant::ofShort(0);
             const std::vector<float> values = storedParameters();
             return Variant::ofShort(std::max(writeFloatItems(a, 1, values.data(), Parameters), 0));
         },
         JobIdKind::Unit, 0, Variant::ofShort(0)},
        {"PutUnitOpSpecByID", [](U&, Args& a) { return putSpec(a); }, JobIdKind::Unit, 0,
         Variant::ofShort(0)},
        {"GetUnitOpLabelByID",
         [](U&, Args& a) {
             if (!unitRecord(a.shortAt(0)))
                 return Variant::ofText("");
             return Variant::ofText(
                 std::string(ebuff->label, strnlen(ebuff->label, sizeof ebuff->label)));
         },
         JobIdKind::Unit, 0, Variant::ofText("")},
        {"GetUnitOpCategoryByID",
         [](U&, Args& a) {
             if (!unitRecord(a.shortAt(0)) || !a.has(1))
                 return Variant::ofShort(0);
             const std::string code(ebuff->type_code,
                                    strnlen(ebuff->type_code, sizeof ebuff->type_code));
             if (code.empty() || code == " ")
                 return Variant::ofShort(0);
             a.set(1, Variant::ofText(code));
             return Variant::ofShort(ebuff->type);
         },
         JobIdKind::Unit, 0, Variant::ofShort(0)},
        {"GetNoOfStagesByID",
         [](U&, Args& a) {
             if (!unitRecord(a.shortAt(0)) || !isColumn(ebuff->type))
                 return Variant::ofShort(0);
             return Variant::ofShort(int(ebuff->params[tav::ColumnNumberOfStages]));
         },
         JobIdKind::Unit, 0, Variant::ofShort(0)},
        {"GetColumnHydraulicsFromSizing", [](U&, Args& a) { return columnHydraulics(a); },
         JobIdKind::Unit, 0, Variant::ofShort(-1)},
        {"SetColumnPressureProfile", [](U&, Args& a) { return pressureProfile(a); }},
        {"GetColumnStageData", [](U&, Args& a) { return stageData(a); }, JobIdKind::Unit, 0,
         Variant::ofShort(-1)},
        {"GetUnitOpPar",
         [](U&, Args& a) { return unitGet(a, "GetUnitOpPar", false, GetEqpVarValue); }},
        {"PutUnitOpPar",
         [](U&, Args& a) {
             return Variant::ofShort(CheckedPutEqpVarValue(a.shortAt(0), a.shortAt(1),
                                                           a.doubleAt(2), 0, "PutUnitOpPar") == 0);
         }},
        {"GetUnitOpParInCurUserUnit",
         [](U&, Args& a) {
             return unitGet(a, "GetUnitOpParInCurUserUnit", false, GetEqpVarValueInUserUnit);
         }},
        {"PutUnitOpParInCurUserUnit",
         [](U&, Args& a) {
             return Variant::ofShort(CheckedPutEqpVarValue(a.shortAt(0), a.shortAt(1),
                                                           a.doubleAt(2), 1,
                                                           "PutUnitOpParInCurUserUnit") == 0);
         }},
        {"GetKineticReactionPar",
         [](U&, Args& a) { return reactionGet(a, "U", &GetReactionKineticData); }},
        {"PutKineticReactionPar",
         [](U&, Args& a) {
             return reactionPut(a, "PutKineticReactionPar", "U", &PutReactionKineticData);
         }},
        {"GetEquilibriumReactionPar",
         [](U&, Args& a) { return reactionGet(a, "R", &GetEREAReactionData); }},
        {"PutEquilibriumReactionPar",
         [](U&, Args& a) {
             return reactionPut(a, "PutEquilibriumReactionPar", "R", &PutEREAReactionData);
         }},
        {"OTSGetUnitOpPar",
         [](U&, Args& a) { return unitGet(a, "OTSGetUnitOpPar", true, OTSGetEqpVarValue); }},
        {"OTSPutUnitOpPar",
         [](U&, Args& a) {
             return Variant::ofShort(OTSPutEqpVarValue(a.shortAt(0), a.shortAt(1), a.doubleAt(2)) ==
                                     0);
         }},
        {"OTSGetUnitOpParInCurUserUnit",
         [](U&, Args& a) {
             return unitGet(a, "OTSGetUnitOpParInCurUserUnit", true, OTSGetEqpVarValueInUserUnit);
         }},
        {"OTSPutUnitOpParInCurUserUnit",
         [](U&, Args& a) {
             return Variant::ofShort(
                 OTSPutEqpVarValueInUserUnit(a.shortAt(0), a.shortAt(1), a.doubleAt(2)) == 0);
         }},
        {"SetFoulingFactors",
         [](U&, Args& a) {
             const short unit = a.shortAt(0);
             // Both factors lie in the domain of a fouling factor, or neither is written.
             const auto* fouling = tav::checks::domainTable().quantity("fouling-factor");
             for (int k = 1; k <= 2 && fouling; ++k)
                 if (!fouling->domain.contains(a.doubleAt(k))) {
                     char value[32];
                     std::snprintf(value, sizeof value, "%g", a.doubleAt(k));
                     tav::host().messageBox(
                         "SetFoulingFactors: the " + std::string(k == 1 ? "tube" : "shell") +
                             " side fouling factor " + value +
                             " is outside the domain of a fouling factor " + fouling->domain.text +
                             " " + fouling->unit + "; nothing was written.",
                         "TAVRINO", tav::MbOk | tav::MbIconError);
                     return Variant();
                 }
             if (geteqp(unit) == 0 && ebuff->type == UnitType::HeatExchanger)
                 WriteFoulingFactors(unit, a.doubleAt(1), a.doubleAt(2));
             return Variant();
         },
         JobIdKind::Unit, 0, Variant()},
        {"GetUnitOpRunTimeErrorCode",
         [](U&, Args& a) {
             int number = 0;
             if (a.shortAt(0) > 0)
                 GetUopMessage(a.shortAt(0), &number);
             return Variant::ofShort(std::abs(number));
         },
         JobIdKind::Unit, 0, Variant::ofShort(0)},
        {"GetUnitOpRunTimeErrorStr",
         [](U&, Args& a) {
             int number = 0;
             const char* text = a.shortAt(0) > 0 ? GetUopMessage(a.shortAt(0), &number) : nullptr;
             return Variant::ofText(text && number != 0 ? text : "");
         },
         JobIdKind::Unit, 0, Variant::ofText("")},
    };
    return table;
}

class CUnitOpSpecUnitConversion : public AutomationClass<CUnitOpSpecUnitConversion>
{
public:
    const char* className() const override { return "CUnitOpSpecUnitConversion"; }
    static const std::vector<AutomationMethod<CUnitOpSpecUnitConversion>>& methods();

    short unit = 0;  ///< of the last conversion to user units
    short count = 0; ///< its parameter count
    std::vector<std::array<char, 64>> units = std::vector<std::array<char, 64>>(251);
    std::vector<std::array<char, 64>> descriptions = std::vector<std::array<char, 64>>(251);
    std::array<float, 251> userValues {};
};

Variant toUserUnits(CUnitOpSpecUnitConversion& c, Args& a)
{
    VariantArray* in = a.arrayAt(0, VarType::Float);
    if (!in || in->lower < 1)
        return Variant::ofShort(0);
    std::array<float, 251> values {};
    const int read = readFloatItems(a, 0, values.data() + 1, Parameters);
    const short unit = short(std::lround(values[1]));
    if (read <= 0 || unit <= 0)
        return Variant::ofShort(0);
    std::string labelFile;
    if (geteqp(unit) == 0 && ebuff->type == UnitType::Excel) {
        EXCELSETTING setting;
        if (ReadExcelSetting(unit, setting)) {
            const std::string form = settingText(setting.formName, sizeof setting.formName);
            if (!form.empty())
                labelFile = form + ".lab";
        }
    }
    c.userValues.fill(0);
    std::vector<char*> unitTexts, descriptionTexts;
    for (std::size_t k = 0; k < 251; ++k) {
        c.units[k].fill('\0');
        c.descriptions[k].fill('\0');
        unitTexts.push_back(c.units[k].data());
        descriptionTexts.push_back(c.descriptions[k].data());
    }
    c.unit = unit;
    c.count = ConvertUspecToUserUnit(values.data(), labelFile.c_str(), c.userValues.data(),
                                     unitTexts.data(), descriptionTexts.data());
    if (!a.arrayAt(1, VarType::Float))
        return Variant::ofShort(0);
    return Variant::ofShort(std::max(writeFloatItems(a, 1, c.userValues.data() + 1, read), 0));
}

const std::vector<AutomationMethod<CUnitOpSpecUnitConversion>>& CUnitOpSpecUnitConversion::methods()
{
    using C = CUnitOpSpecUnitConversion;
    static const std::vector<AutomationMethod<C>> table = {
        {"FromInternalUnitsToCurUserUnits", [](C& c, Args& a) { return toUserUnits(c, a); }},
        {"FromCurUserUnitsToInternalUnits",
         [](C&, Args& a) {
             std::array<float, 251> user {}, internal {};
             const int read = readFloatItems(a, 0, user.data() + 1, Parameters);
             if (read <= 0)
                 return Variant::ofShort(0);
             ConvertUspecToInternalUnit(user.data(), internal.data());
             internal[1] = user[1];
             if (!a.arrayAt(1, VarType::Float))
                 return Variant::ofShort(0);
             return Variant::ofShort(std::max(writeFloatItems(a, 1, internal.data() + 1, read), 0));
         }},
        {"GetUnitOpSpecArrayDimension", [](C&, Args&) { return Variant::ofShort(Parameters); }},
        {"GetCurUserUnitString",
         [](C& c, Args& a) {
             const short parameter = a.shortAt(1);
             if (a.shortAt(0) != c.unit || c.unit == 0 || parameter < 0 || parameter > Parameters)
                 return Variant::ofShort(0);
             int written = 0;
             if (a.has(2)) {
                 a.set(2, Variant::ofText(c.units[std::size_t(parameter)].data()));
                 ++written;
             }
             if (a.has(3)) {
                 a.set(3, Variant::ofText(c.descriptions[std::size_t(parameter)].data()));
                 ++written;
             }
             return Variant::ofShort(written);
         }},
        {"GetNoOfParameters",
         [](C& c, Args& a) {
             return Variant::ofShort(a.shortAt(0) == c.unit && c.unit != 0 ? c.count : 0);
         }},
    };
    return table;
}

const bool s_registered = [] {
    registerAutomationClass("CUnitOpInfo", [] { return std::make_shared<CUnitOpInfo>(); });
    registerAutomationClass("CUnitOpSpecUnitConversion",
                            [] { return std::make_shared<CUnitOpSpecUnitConversion>(); });
    return true;
}();

} // namespace
} // namespace tav::xls
