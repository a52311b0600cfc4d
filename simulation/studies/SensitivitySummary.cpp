// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sensitivity study's run-time messages in the run summary file.
#include "simulation/studies/SensitivitySummary.h"

#include "engine/runsummary.h"

#include <cstdio>

namespace tav {

namespace {

// Builds a sensitivity study's part of the run summary file: a heading once per study, then per
// case one line for each variable and parameter, followed by what GenerateErrFile adds for the
// run.
void writeValue(const char* kind, const StudyValue& v)
{
    char line[256];
    // A line is cut at 255 characters; 12.5 prints as 1.25000e+01.
    std::snprintf(line, sizeof line, "[%s] %s = %14.5e %s", kind, v.name.c_str(), v.value,
                  v.unit.c_str());
    WriteErrFile(line);
}

} // namespace

void startSensitivitySummary()
{
    CloseErrFile();
    WriteErrFile("Sensitivity Analysis Run Time Messages");
    WriteErrFile("--------------------------------------");
}

void writeSensitivityCase(const std::vector<StudyValue>& variables,
                          const std::vector<StudyValue>& parameters)
{
    for (const StudyValue& v : variables)
        writeValue("Variable", v);
    for (const StudyValue& p : parameters)
        writeValue("Parameter", p);
    GenerateErrFile();
}

} // namespace tav
