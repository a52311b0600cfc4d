// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's equation parser over the language machinery of the engine.
#include "previous/legacycalc/EquationParser.h"

#include "engine/CompData.h"
#include "engine/props/StreamProperty.h"
#include "engine/useradd/UserInterface.h"
#include "engine/userlang/EngineCalls.h"
#include "engine/userlang/Interpreter.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Numbers.h"
#include "previous/legacycalc/EngFields4.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/JobConversion.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/inputs/UnitInputUnits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace vq4 {

namespace {

constexpr int Params = 250;
/// Liquid molar volume to standard liquid volume flow.
constexpr float LiquidVolumeFactor = 0.233957f;
constexpr short ProgramMissingMessage = 2800;

bool s_running = false;

int comps()
{
    return std::clamp<int>(get_nc(), 0, 200);
}

/// Parameters 0 to 249 of the record from elements 1 to 250 of a language array.
void fromLanguageView(UNIT_REC& unit, const float* params)
{
    std::copy_n(params + 1, Params, unit.params);
}

/// The id of the n-th inlet (n > 0) or outlet (n < 0) among the unit's first 13 connections.
short topology(short unit, short n)
{
    UNIT_REC e {};
    if (unit <= 0 || n == 0 || readUnitRecord(unit, &e) != 0)
        return 0;
    int seen = 0;
    for (int k = 0; k < 13; ++k) {
        const short s = e.streams[k];
        if ((n > 0 && s > 0) || (n < 0 && s < 0))
            if (++seen == std::abs(n))
                return short(std::abs(s));
    }
    return 0;
}

int idList(void (*get)(short**, short*), int* values)
{
    short* ids = nullptr;
    short count = 0;
    get(&ids, &count);
    const int n = ids ? std::max<short>(count, 0) : 0;
    for (int k = 0; k < n; ++k)
        values[k] = ids[k];
    dfree(ids);
    return n;
}

int noOfComponents()
{
    return No_Of_Components();
}

const tav::userlang::EngineBuiltins PreviousBuiltins = {
    Get_Equip_Parameters,
    Put_Equip_Parameters,
    Get_Process_Stream,
    Put_Process_Stream,
    Get_Input_Stream,
    Get_Output_Stream,
    Put_Input_Stream,
    Put_Output_Stream,
    noOfComponents,
    Get_Value,
    Put_Value,
    Show_Eng_Unit,
    Char_Str_Function,
    Float_Array_Function,
    Int_Array_Function,
};

bool startsWithVq5(const std::string& name)
{
    return name.size() >= 3 && std::toupper((unsigned char)name[0]) == 'V' &&
           std::toupper((unsigned char)name[1]) == 'Q' && name[2] == '5';
}

} // namespace

void parser2(const char* program, const char* results)
{
    if (s_running) {
        // The running program's files and tables are the language's one state.
        tav::host().printMessage(std::string("The program ") + (program ? program : "") +
                                 " is not run: another program is running.");
        return;
    }
    s_running = true;
    const tav::userlang::ScopedEngineBuiltins bound(PreviousBuiltins);
    (void)tav::userlang::runParse(program ? program : "", "output.txt", results ? results : "",
                                  "debug.txt");
    s_running = false;
}

void RellExecuteParser()
{
    // The form's text field and the name remembered in "#parser".
    char name[81];
    std::memset(name, ' ', 40);
    name[40] = '\0';
    if (std::FILE* f = std::fopen("#parser", "r")) {
        char word[81] = {};
        if (std::fscanf(f, "%80s", word) == 1)
            std::memcpy(name, word, sizeof word);
        std::fclose(f);
    }
    // The form is searched for in the engine's folders and leaves the one it was found in.
    const std::string here = tav::currentDirectory();
    const int answer = Do_SS_Form("PARSER", name, 0, 0, sizeof name);
    tav::setCurrentDirectory(here);
    if (answer <= 0)
        return;
    name[30] = '\0';
    (void)tav::writeFileAtomic("#parser", std::string(name) + "\n");
    const std::string program = name;
    if (startsWithVq5(program))
        return;
    std::FILE* f = std::fopen(program.c_str(), "r");
    if (!f) {
        Disp_Error_Message(ProgramMissingMessage);
        return;
    }
    std::fclose(f);
    const int destination = Get_Rpt_Dest();
    Set_Rpt_Dest('S');
    Open_Report(nullptr, 0);
    parser2(program.c_str(), "$$$PARS.TXT");
    Close_Report(0);
    Set_Rpt_Dest(destination);
}

short Get_Equip_Parameters(short unit, float* params)
{
    if (unit <= 0) {
        std::copy_n(uspec, Params, params);
        return 0;
    }
    UNIT_REC e {};
    const short result = readUnitRecord(unit, &e);
    params[0] = 0.0f;
    std::copy_n(e.params, Params, params + 1);
    return result;
}

short Put_Equip_Parameters(short unit, float* params)
{
    const short target = unit > 0 ? unit : short(params[1]);
    if (target > 0) {
        UNIT_REC e {};
        // A unit that cannot be read is not written.
        if (readUnitRecord(target, &e) == 0) {
            fromLanguageView(e, params);
            Put_Unit_Rec(&e, target);
        }
    }
    if (unit <= 0 || uspec[1] == float(unit))
        std::copy_n(params, Params, uspec);
    return 0;
}

short Get_Process_Stream(short stream, float* flows, float* T, float* P, float* vf, float* H)
{
    STREAM_REC s {};
    const short result = readStreamRecord(stream, &s);
    std::copy_n(s.comp_flow, comps(), flows);
    *T = s.temperature;
    *P = s.pressure;
    *vf = s.vapor_fraction;
    *H = s.enthalpy;
    return result;
}

short Put_Process_Stream(short stream, float* flows, double T, double P, double vf, double H)
{
    STREAM_REC s {};
    const short result = readStreamRecord(stream, &s);
    // A stream that cannot be read is not written.
    if (result != 0)
        return result;
    float total = 0.0f;
    for (int i = 0; i < comps(); ++i) {
        s.comp_flow[i] = flows[i];
        total += flows[i];
    }
    s.total_flow = total;
    s.temperature = float(T);
    s.pressure = float(P);
    s.vapor_fraction = float(vf);
    s.enthalpy = float(H);
    Put_Stream_Rec(&s, stream);
    return result;
}

int No_Of_Components()
{
    return comps();
}

double Get_Value(short type, short item, short index, short)
{
    switch (type) {
    case 1: // the component constants of the engine's property records
    case 5: // the temperature and pressure of the user K-value call
    case 6:
        return ::Get_Value(type, item, index, 0);
    case 2: {
        if (item <= 0)
            return 0.0;
        STREAM_REC s {};
        (void)readStreamRecord(item, &s);
        return Get_Stream_Property(s.comp_flow, s.temperature, s.pressure, s.vapor_fraction,
                                   s.enthalpy, index);
    }
    case 3:
        return topology(item, index);
    case 4:
        return item <= 0 ? 0.0 : get_cost_figure(item, index);
    default:
        return 0.0;
    }
}

void Put_Value(short type, short item, short index, short, double value)
{
    if (type == 1)
        ::Put_Value(type, item, index, 0, value);
}

double Show_Eng_Unit(int code, double value)
{
    // The program's quantity codes are those of the unit input conversion, but for the flow,
    // which is a mole flow here. A heat rate per temperature difference is shown as the unit
    // input shows it: the value times the display ratio of one internal unit of each (the
    // reverse ratio would give the value back in the wrong direction).
    if (code == 1)
        return Get_Mole_Rate(value);
    return previousVarShow(value, short(std::clamp(code, -1, 99)));
}

int Char_Str_Function(int function, int code, int, char* text)
{
    // Kind 1: the user's unit label of a form unit code. The language hands a text of 256
    // characters; labels are far shorter, but the copy stays within it.
    if (function == 1 && text != nullptr)
        std::snprintf(text, 256, "%s", Get_Eng_Str(code));
    return 0;
}

int Float_Array_Function(int function, int id, int basis, float* values)
{
    switch (function) {
    case 1: {
        if (id <= 0)
            return 0;
        STREAM_REC s {};
        (void)readStreamRecord(short(id), &s);
        tav::streamComposition(s, basis, LiquidVolumeFactor, values);
        return 0;
    }
    default:
        // The vectors of the user K-value call are the engine's own.
        return ::Float_Array_Function(function, id, basis, values);
    }
}

int Int_Array_Function(int function, int count, int, int* values)
{
    switch (function) {
    case 1:
        return idList(Get_All_Stream_Ids, values);
    case 2:
        return idList(Get_All_Unit_Ids, values);
    case 3: {
        const int n = std::clamp(count, 0, 500);
        std::vector<short> ids(std::size_t(n) + 1, 0);
        for (int k = 0; k < n; ++k)
            ids[std::size_t(k)] = tav::wholeOr<short>(values[k], 0);
        return n > 0 ? run_units(ids.data(), short(n), 0) : 0;
    }
    case 4: {
        const short* ids = get_idcom();
        const int n = comps();
        for (int k = 0; k < n && ids; ++k)
            values[k] = ids[k];
        return n;
    }
    default:
        return 0;
    }
}

} // namespace vq4
