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

/// Argument letters of the call statement with token code, or null when code starts none.
const char* statementSignature(int code);
/// Argument letters of the value call with token code, or null.
const char* valueSignature(int code);

void runEngineStatement(EngineCallHost& host, int code, const std::vector<EngineArg>& args);
EXPR_VALUE runValueCall(EngineCallHost& host, int code, const std::vector<EngineArg>& args);

} // namespace tav::userlang
