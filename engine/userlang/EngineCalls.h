// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine calls of the user expression language: statements and values that hand program
/// variables to the user unit-operation interface and to the engine's thermodynamic, property and
/// flash routines, and store the results back.
#pragma once

#include "engine/userlang/ExprRuntime.h"

#include <cstdio>
#include <string>
#include <vector>

namespace tav::userlang {

/// Thrown by a statement that fails (its message already given): the parse ends with failure.
struct ActionFailed
{
};

/// One argument of an engine call: an expression's value ('e'), or a variable's name (float
/// array 'A', int array 'I', scalar 'S', text 'T', any name 'N').
struct EngineArg
{
    char letter = 'e';
    EXPR_VALUE value {0, 0.0};
    std::string name;
};

/// What the calls need of the running parse: element access that honours arrays bound to the
/// stream data buffer (both throw ActionFailed after the symbol table's message).
class EngineCallHost
{
public:
    virtual ~EngineCallHost() = default;
    virtual double readElement(const std::string& name, int i) = 0;
    virtual void writeElement(const std::string& name, int i, double v) = 0;
    virtual std::FILE* resultFile() = 0;
};

/// The engine functions behind the language's built-in calls of flowsheet values: unit
/// parameters, streams, the slots of the unit being calculated, component and stream values,
/// engineering units and the array functions. The current engine's are in place unless another
/// engine binds its own for its parses.
struct EngineBuiltins
{
    short (*Get_Equip_Parameters)(short unit, float* params);
    short (*Put_Equip_Parameters)(short unit, float* params);
    short (*Get_Process_Stream)(
        short stream, float* flows, float* T, float* P, float* vf, float* H);
    short (*Put_Process_Stream)(
        short stream, float* flows, double T, double P, double vf, double H);
    short (*Get_Input_Stream)(short slot, float* flows, float* T, float* P, float* vf, float* H);
    short (*Get_Output_Stream)(short slot, float* flows, float* T, float* P, float* vf, float* H);
    short (*Put_Input_Stream)(short slot, float* flows, double T, double P, double vf, double H);
    short (*Put_Output_Stream)(short slot, float* flows, double T, double P, double vf, double H);
    int (*No_Of_Components)();
    double (*Get_Value)(short type, short a, short b, short unused);
    void (*Put_Value)(short type, short a, short b, short unused, double value);
    double (*Show_Eng_Unit)(int code, double value);
    int (*Char_Str_Function)(int function, int code, int unused, char* text);
    int (*Float_Array_Function)(int function, int a, int b, float* values);
    int (*Int_Array_Function)(int function, int a, int b, int* values);
};

/// The current engine's functions.
const EngineBuiltins& currentEngineBuiltins();
/// The functions the built-in calls use now.
const EngineBuiltins& engineBuiltins();

/// Binds another engine's functions for the object's lifetime; the binding found is put back.
class ScopedEngineBuiltins
{
public:
    explicit ScopedEngineBuiltins(const EngineBuiltins& builtins);
    ~ScopedEngineBuiltins();
    ScopedEngineBuiltins(const ScopedEngineBuiltins&) = delete;
    ScopedEngineBuiltins& operator=(const ScopedEngineBuiltins&) = delete;

private:
    const EngineBuiltins* m_saved;
};

/// Argument letters of the call statement with token code, or null when code starts none.
const char* statementSignature(int code);
/// Argument letters of the value call with token code, or null.
const char* valueSignature(int code);

void runEngineStatement(EngineCallHost& host, int code, const std::vector<EngineArg>& args);
EXPR_VALUE runValueCall(EngineCallHost& host, int code, const std::vector<EngineArg>& args);

} // namespace tav::userlang
