// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// User correlation equations: the user's definition file is wrapped into a program of the user
/// expression language, which is run once per evaluation and hands its result back through the
/// user-equation globals.
#include "engine/UserEquations.h"

#include "engine/casefiles.h"
#include "engine/runsummary.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/useradd/UserInterface.h"
#include "engine/utilities.h"
#include "platform/Files.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Lines of a definition file are held in buffers of 300 characters.
constexpr std::size_t MaxDefinitionLine = 299;

enum class LineClass
{
    Skip,
    Declaration,
    Statement
};

LineClass classify(const std::string& line)
{
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos)
        return LineClass::Skip; // empty, or blanks only
    const auto end = line.find_first_of(" \t", start);
    const std::string word =
        line.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (word == "double" || word == "float" || word == "int" || word == "long" || word == "short")
        return LineClass::Declaration;
    if (word == "//")
        return LineClass::Skip;
    return LineClass::Statement;
}

std::string programLine(const std::string& line)
{
    return "\t" + line + (!line.empty() && line.back() == ';' ? "\n" : ";\n");
}

/// A user equation that cannot be loaded gives no value: the calculation that needs it is stopped
/// with the text, which names the file (the message window), and the run summary and report list
/// it (the unit that stopped shows only its calculation's failure).
double cannotLoad(const std::string& text)
{
    const std::string stopped = text + "; the calculation is stopped.";
    tav::reportCalculationStopped(stopped);
    tav::noteRunWarning(stopped);
    return 0.0;
}

// Writes the program of equation n from the definition file; false, the calculation stopped
// with a message naming the file, when a file cannot be read or written, or a line is too long
// for the equation's line buffers.
bool writeProgram(short n, const std::string& definition, const std::string& program)
{
    std::ifstream in(definition);
    if (!in) {
        cannotLoad("User equation definition file " + definition + " cannot be read");
        return false;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > MaxDefinitionLine) {
            cannotLoad("User equation definition line longer than 299 characters: " + definition);
            return false;
        }
        lines.push_back(line);
    }
    if (in.bad()) {
        cannotLoad("User equation definition file " + definition + " cannot be read");
        return false;
    }
    std::FILE* f = tav::openFileToWrite(program.c_str(), "w");
    if (!f) {
        cannotLoad("User equation program " + program + " cannot be written in " +
                   tav::currentDirectory());
        return false;
    }
    std::fprintf(f, "Tavrino_Link USREqn%d\n{\n\tdouble A, B, C, D, E, T, P, Tc, Pc, X;\n", n);
    for (const auto& line : lines)
        if (classify(line) == LineClass::Declaration)
            std::fputs(programLine(line).c_str(), f);
    std::fputs("\tX = 0.;\n", f);
    static constexpr const char* Inputs[] = {"A", "B", "C", "D", "E", "Tc", "Pc", "T", "P"};
    for (int k = 0; k < 9; ++k)
        std::fprintf(f, "\t%s = VQ_Get_Value(8,%d,0,0);\n", Inputs[k], k + 1);
    for (const auto& line : lines)
        if (classify(line) == LineClass::Statement)
            std::fputs(programLine(line).c_str(), f);
    std::fputs("\tVQ_Put_Value(2,0,0,0,X);\n}\n", f);
    const bool written = std::ferror(f) == 0;
    if (tav::closeWrittenFile(f) != 0 || !written) {
        cannotLoad("User equation program " + program + " cannot be written in " +
                   tav::currentDirectory());
        return false;
    }
    return true;
}

} // namespace

double User_Equations(short eq, double t, double a, double b, double c, double d, double e, double)
{
    const std::string name = "UsrEqn" + std::to_string(eq);
    char found[4096] = {};
    const bool haveDefinition = Find_File(found, name.c_str()) == 0;
    UsrEqnX = 0.0;
    UsrEqnA = a;
    UsrEqnB = b;
    UsrEqnC = c;
    UsrEqnD = d;
    UsrEqnE = e;
    UsrEqnTemp = t;
    const std::string program = name + ".TXT";
    const std::string output = name + ".OUT";
    if (haveDefinition) {
        if (!writeProgram(eq, found, program))
            return 0.0;
    } else if (std::FILE* old = std::fopen(program.c_str(), "r")) {
        tav::closeWrittenFile(old); // a program left by an earlier call runs as it stands
    } else {
        return cannotLoad("User equation definition file not found: " + name +
                          ".UF (in the job "
                          "folder, its parent folder or the work folder; " +
                          name + ".PF in the pool folder, " + name + ".SF in the program folder)");
    }
    parser2(program.c_str(), output.c_str());
    return UsrEqnX;
}
