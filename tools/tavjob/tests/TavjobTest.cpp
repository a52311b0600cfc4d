// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// tavjob as a user meets it: the documentation's walkthrough written and run as the page says,
/// values with units, components by name, the job's own k_ij and convergence settings, relative
/// and rewritten folders, its speed, and the label files that name every unit parameter.
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
#include "platform/Files.h"
#include "platform/JobLock.h"
#include "testing/CsvTableReader.h"
#include "testing/TempHome.h"
#include "tools/tavjob/tests/JobRunFiles.h"
#include "tools/tavjob/tests/Srk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using tav::test::readJob;
using tav::test::runIn;
using tav::test::WrittenButRunRefuses;

constexpr double KmolPerLbmol = 0.45359237;

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The fenced block that follows the marker line in docs/jobs.md.
std::string docBlock(const std::string& marker)
{
    const std::string doc = readText(TAV_SOURCE_DIR "/docs/jobs.md");
    auto at = doc.find("<!-- " + marker + " -->");
    if (at == std::string::npos)
        return "";
    at = doc.find("```", at);
    at = doc.find('\n', at) + 1;
    const auto end = doc.find("```", at);
    return doc.substr(at, end - at);
}

std::string lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Published critical constants and acentric factors: Poling, Prausnitz and O'Connell, The
// Properties of Gases and Liquids, 5th ed., Appendix A (Tc K, Pc bar, omega).
const tav::test::srk::Component Methane {190.56, 45.99e5, 0.011};
const tav::test::srk::Component Ethane {305.32, 48.72e5, 0.099};
const tav::test::srk::Component Propane {369.83, 42.48e5, 0.152};
const tav::test::srk::Component Butane {425.12, 37.96e5, 0.200};

// ---- Label files ----

struct LabelCase
{
    const char* type;
    int parameter;
    const char* words; ///< what the unit's record item is, as its calculation stores it
    short engCode;     ///< its quantity's engineering-unit code (0: none or by mode)
};

// Each row is the record item of the unit's own description of its parameters.
const LabelCase LabelCases[] = {
    {"FLAS", 2, "flash mode", 0},
    {"FLAS", 3, "first set value", 0},
    {"FLAS", 4, "second set value", 0},
    {"FLAS", 5, "heat duty", 6},
    {"DIVI", 2, "split mode", 0},
    {"DIVI", 3, "outlet 1", 0},
    {"DIVI", 16, "flow unit", 0},
    {"MIXE", 2, "outlet pressure", 4},
    {"MIXE", 9, "thermal mode", 0},
    {"VALV", 2, "outlet pressure", 4},
    {"VALV", 3, "dew point", 2},
    {"VALV", 4, "bubble point", 2},
    {"VALV", 5, "pressure drop", 5},
    {"VALV", 6, "valve state", 0},
    {"HTXR", 2, "pressure drop 1", 5},
    {"HTXR", 4, "outlet temperature 1", 2},
    {"HTXR", 8, "approach temperature", 3},
    {"HTXR", 9, "heat duty", 6},
    {"HTXR", 15, "overall u", 9},
    {"HTXR", 16, "area", 8},
    {"HTXR", 17, "shells", 0},
    {"HTXR", 21, "calculated duty", 6},
    {"HTXR", 22, "lmtd", 3},
    {"PUMP", 2, "outlet pressure", 4},
    {"PUMP", 3, "pressure increase", 5},
    {"PUMP", 4, "efficiency", 0},
    {"PUMP", 5, "power", 6},
    {"PUMP", 7, "head", 11},
    {"PUMP", 24, "performance mode", 0},
    {"SHOR", 2, "mode", 0},
    {"SHOR", 3, "light key", 0},
    {"SHOR", 4, "light key recovery", 0},
    {"SHOR", 6, "heavy key recovery", 0},
    {"SHOR", 9, "reflux ratio", 0},
    {"SHOR", 13, "condenser duty", 6},
    {"SHOR", 15, "top pressure", 4},
    {"SHOR", 21, "pressure drop", 5},
    {"CONT", 2, "mode", 0},
    {"CONT", 3, "adjusted variable", 0},
    {"CONT", 4, "adjusted unit", 0},
    {"CONT", 17, "setpoint", 0},
    {"CONT", 24, "tolerance", 0},
    {"CONT", 25, "iterations", 0},
    {"COMP", 2, "mode", 0},
    {"COMP", 3, "outlet pressure", 4},
    {"COMP", 4, "type of machine", 0},
    {"COMP", 5, "efficiency", 0},
    {"COMP", 6, "actual work", 7},
    {"COMP", 12, "pressure ratio", 0},
    {"EXPN", 3, "outlet pressure", 4},
    {"EXPN", 6, "actual work", 7},
    {"TOWR", 18, "condenser target component", 0},
    {"TOWR", 19, "condenser target component 2", 0},
    {"TOWR", 23, "reboiler target component", 0},
    {"TOWR", 24, "reboiler target component 2", 0},
    {"TOWR", 2, "number of stages", 0},
    {"TOWR", 3, "stage of inlet 1", 0},
    {"TOWR", 12, "top pressure", 4},
    {"TOWR", 13, "condenser pressure drop", 5},
    {"TOWR", 14, "column pressure drop", 5},
    {"TOWR", 16, "condenser target mode", 0},
    {"TOWR", 22, "reboiler target", 0},
    {"TOWR", 40, "condenser duty", 6},
    {"TOWR", 41, "reboiler duty", 6},
    {"CVAL", 2, "flow coefficient", 0},
    {"CVAL", 5, "critical flow factor", 0},
    {"CVAL", 6, "downstream pressure", 4},
    {"CVAL", 11, "position", 0},
    {"CVAL", 20, "valve mode", 0},
    {"PIDC", 2, "proportional band", 0},
    {"PIDC", 3, "reset time", 0},
    {"PIDC", 6, "set point", 0},
    {"PIDC", 7, "action", 0},
    {"NODE", 3, "node pressure", 4},
    {"NODE", 7, "imbalance", 16},
    {"NODE", 12, "inlet 1", 0},
    {"NODE", 38, "outlet 1", 0},
    {"DIVI", 4, "outlet 2", 0},
    {"DIVI", 5, "outlet 3", 0},
    {"DIVI", 6, "outlet 4", 0},
    {"DIVI", 17, "share used of outlet 1", 0},
    {"DIVI", 18, "share used of outlet 2", 0},
    {"DIVI", 19, "share used of outlet 3", 0},
    {"DIVI", 20, "share used of outlet 4", 0},
    {"DIVI", 21, "share used of outlet 5", 0},
    {"DIVI", 22, "share used of outlet 6", 0},
    {"DIVI", 23, "share used of outlet 7", 0},
    {"DIVI", 24, "share used of outlet 8", 0},
    {"DIVI", 25, "share used of outlet 9", 0},
    {"DIVI", 26, "share used of outlet 10", 0},
    {"DIVI", 27, "share used of outlet 11", 0},
    {"DIVI", 28, "share used of outlet 12", 0},
    {"DIVI", 29, "share used of outlet 13", 0},
    {"MIXE", 3, "inlet taken back", 0},
    {"HTXR", 3, "pressure drop 2", 5},
    {"HTXR", 5, "outlet temperature 2", 2},
    {"HTXR", 6, "vapour fraction 1", 0},
    {"HTXR", 7, "vapour fraction 2", 0},
    {"HTXR", 28, "calculated u", 9},
    {"HTXR", 29, "calculated area", 8},
    {"HTXR", 23, "correction factor", 0},
    {"HTXR", 68, "rigorous mode", 0},
    {"HTXR", 44, "corrected mtd", 3},
    {"PUMP", 6, "outlet pressure", 4},
    {"PUMP", 33, "pump off", 0},
    {"SHOR", 5, "heavy key", 0},
    {"SHOR", 7, "condenser", 0},
    {"SHOR", 8, "minimum reflux", 0},
    {"SHOR", 10, "theoretical stages", 0},
    {"SHOR", 11, "minimum stages", 0},
    {"SHOR", 12, "feed stage", 0},
    {"SHOR", 14, "reboiler duty", 6},
    {"SHOR", 16, "minimum reflux ratio", 0},
    {"SHOR", 17, "reflux ratio", 0},
    {"SHOR", 22, "tray efficiency", 0},
    {"SHOR", 23, "actual stages", 0},
    {"CONT", 5, "lower limit", 0},
    {"CONT", 6, "upper limit", 0},
    {"CONT", 8, "measured variable", 0},
    {"CONT", 11, "measured object", 0},
    {"CONT", 26, "adjusted stream", 0},
    {"CONT", 27, "secant step", 0},
    {"CONT", 54, "measured value reached", 0},
    {"CONT", 55, "relative error reached", 0},
    {"CONT", 9, "measured value scale factor", 0},
    {"CONT", 18, "setpoint variable number", 0},
    {"CONT", 19, "setpoint scale factor", 0},
    {"CONT", 20, "setpoint object kind", 0},
    {"CONT", 21, "setpoint object id", 0},
    {"CONT", 59, "setpoint used", 0},
    {"CONT", 65, "feed-forward gain", 0},
    {"COMP", 7, "cp/cv", 0},
    {"COMP", 8, "ideal work", 7},
    {"COMP", 13, "calculated outlet pressure", 4},
    {"COMP", 55, "isentropic outlet temperature", 2},
    {"EXPN", 2, "mode", 0},
    {"EXPN", 4, "type of machine", 0},
    {"EXPN", 5, "efficiency", 0},
    {"EXPN", 7, "cp/cv", 0},
    {"EXPN", 8, "ideal work", 7},
    {"EXPN", 12, "pressure ratio", 0},
    {"EXPN", 13, "calculated outlet pressure", 4},
    {"EXPN", 55, "isentropic outlet temperature", 2},
    {"TOWR", 4, "stage of inlet 2", 0},
    {"TOWR", 5, "stage of inlet 3", 0},
    {"TOWR", 8, "stage of side draw 1", 0},
    {"TOWR", 15, "condenser type", 0},
    {"TOWR", 17, "condenser target", 0},
    {"TOWR", 21, "reboiler target mode", 0},
    {"TOWR", 25, "damping", 0},
    {"TOWR", 26, "iteration limit", 0},
    {"TOWR", 45, "tolerance", 0},
    {"TOWR", 48, "top temperature", 2},
    {"TOWR", 49, "bottom temperature", 2},
    {"TOWR", 59, "top pressure after", 4},
    {"TOWR", 198, "target recovery", 0},
    {"FIRE", 2, "maximum absorbed duty", 6},
    {"FIRE", 3, "pressure drop", 5},
    {"FIRE", 4, "outlet temperature", 2},
    {"FIRE", 5, "heating value per fuel unit", 33},
    {"FIRE", 6, "efficiency", 0},
    {"FIRE", 7, "absorbed duty", 6},
    {"FIRE", 8, "fuel units burnt per hour", 0},
    {"LNGH", 2, "stream 1 pressure drop", 5},
    {"LNGH", 3, "stream 1 condition", 0},
    {"LNGH", 4, "stream 1 condition value", 0},
    {"LNGH", 5, "stream 2 pressure drop", 5},
    {"LNGH", 6, "stream 2 condition", 0},
    {"LNGH", 7, "stream 2 condition value", 0},
    {"LNGH", 8, "stream 3 pressure drop", 5},
    {"LNGH", 9, "stream 3 condition", 0},
    {"LNGH", 10, "stream 3 condition value", 0},
    {"LNGH", 11, "stream 4 pressure drop", 5},
    {"LNGH", 12, "stream 4 condition", 0},
    {"LNGH", 13, "stream 4 condition value", 0},
    {"LNGH", 14, "stream 5 pressure drop", 5},
    {"LNGH", 15, "stream 5 condition", 0},
    {"LNGH", 16, "stream 5 condition value", 0},
    {"LNGH", 17, "stream 6 pressure drop", 5},
    {"LNGH", 18, "stream 6 condition", 0},
    {"LNGH", 19, "stream 6 condition value", 0},
    {"LNGH", 20, "stream 7 pressure drop", 5},
    {"LNGH", 21, "stream 7 condition", 0},
    {"LNGH", 22, "stream 7 condition value", 0},
    {"LNGH", 23, "heat exchanged", 6},
    {"LNGH", 24, "stream 1 duty", 6},
    {"LNGH", 25, "stream 2 duty", 6},
    {"LNGH", 26, "stream 3 duty", 6},
    {"LNGH", 27, "stream 4 duty", 6},
    {"LNGH", 28, "stream 5 duty", 6},
    {"LNGH", 29, "stream 6 duty", 6},
    {"LNGH", 30, "stream 7 duty", 6},
    {"CVAL", 3, "rangeability", 0},
    {"CVAL", 4, "valve type", 0},
    {"CVAL", 7, "supply pressure", 4},
    {"CVAL", 8, "mass flow", 16},
    {"CVAL", 9, "outlet pressure used", 4},
    {"CVAL", 12, "time constant", 0},
    {"CVAL", 33, "pressure drop", 5},
    {"PIDC", 4, "derivative time", 0},
    {"PIDC", 5, "bias", 0},
    {"PIDC", 9, "controlled unit", 0},
    {"PIDC", 10, "source", 0},
    {"PIDC", 11, "stream or unit", 0},
    {"PIDC", 13, "variable code", 0},
    {"PIDC", 20, "measured value", 0},
    {"PIDC", 23, "output signal", 0},
    {"NODE", 10, "held fixed", 0},
    {"NODE", 11, "no balance residual", 0},
    {"NODE", 25, "flow mode of inlet 1", 0},
    {"NODE", 51, "flow mode of outlet 1", 0},
    {"NODE", 65, "floating outlet", 0},
    {"DLAY", 2, "delay time", 0},
    {"DLAY", 3, "records in the delay ring", 0},
    {"DLAY", 4, "read position", 0},
    {"RAMP", 2, "target unit or stream", 0},
    {"RAMP", 3, "target variable", 0},
    {"RAMP", 5, "target kind", 0},
    {"RAMP", 6, "signal", 0},
    {"RAMP", 7, "lower bound", 0},
    {"RAMP", 8, "upper bound", 0},
    {"RAMP", 9, "sine period", 0},
    {"RAMP", 10, "sine time offset", 0},
    {"RAMP", 11, "time of point 1", 0},
    {"RAMP", 31, "value of point 1", 0},
    {"RAMP", 216, "random seed", 0},
    {"SREC", 2, "recording interval", 0},
    {"SREC", 3, "time per iteration", 0},
    {"SREC", 4, "history records", 0},
    {"SREF", 2, "source kind", 0},
    {"SREF", 3, "source stream", 0},
    {"SREF", 4, "target stream", 0},
    {"SREF", 5, "copy mode", 0},
    {"SREF", 6, "source unit", 0},
    {"SREF", 7, "tray number", 0},
    {"SREF", 8, "phase", 0},
    {"SREF", 9, "factor", 0},
    {"SREF", 10, "unit or side draw", 0},
    {"SREF", 11, "new total flow", 0},
    {"SREF", 12, "flow unit code", 0},
    {"SREF", 13, "profile record", 0},
    {"TSWT", 2, "start of window 1", 0},
    {"TSWT", 3, "end of window 1", 0},
    {"TSWT", 4, "window 1 closed", 0},
    {"TSWT", 5, "start of window 2", 0},
    {"TSWT", 6, "end of window 2", 0},
    {"TSWT", 7, "window 2 closed", 0},
    {"TSWT", 8, "start of window 3", 0},
    {"TSWT", 9, "end of window 3", 0},
    {"TSWT", 10, "window 3 closed", 0},
    {"TSWT", 11, "start of window 4", 0},
    {"TSWT", 12, "end of window 4", 0},
    {"TSWT", 13, "window 4 closed", 0},
    {"TSWT", 14, "start of window 5", 0},
    {"TSWT", 15, "end of window 5", 0},
    {"TSWT", 16, "window 5 closed", 0},
    {"TSWT", 17, "start of window 6", 0},
    {"TSWT", 18, "end of window 6", 0},
    {"TSWT", 19, "window 6 closed", 0},
    {"TSWT", 20, "start of window 7", 0},
    {"TSWT", 21, "end of window 7", 0},
    {"TSWT", 22, "window 7 closed", 0},
    {"TSWT", 23, "start of window 8", 0},
    {"TSWT", 24, "end of window 8", 0},
    {"TSWT", 25, "window 8 closed", 0},
    {"CSEP", 2, "outlet pressure", 4},
    {"CSEP", 3, "overhead temperature mode", 0},
    {"CSEP", 4, "overhead temperature", 0},
    {"CSEP", 5, "bottoms temperature mode", 0},
    {"CSEP", 6, "bottoms temperature", 0},
    {"CSEP", 7, "split basis", 0},
    {"CSEP", 8, "split destination", 0},
    {"CSEP", 9, "pressure drop", 5},
    {"CSEP", 13, "separation factor", 0},
    {"CSEP", 14, "recovery", 0},
    {"CSEP", 41, "heat duty", 6},
    {"VESL", 2, "flash mode", 0},
    {"VESL", 3, "first set value", 0},
    {"VESL", 4, "second set value", 0},
    {"VESL", 5, "heat duty", 6},
    {"VESL", 6, "outlet flow basis", 0},
    {"VESL", 7, "volume flow unit", 0},
    {"VESL", 8, "outlet 2", 0},
    {"VESL", 9, "outlet 3", 0},
    {"VESL", 10, "outlet 4", 0},
    {"VESL", 20, "vessel volume", 23},
    {"VESL", 21, "vessel length", 11},
    {"VESL", 41, "share used of outlet 2", 0},
    {"VESL", 42, "share used of outlet 3", 0},
    {"VESL", 43, "share used of outlet 4", 0},
    {"VESL", 44, "share used of outlet 5", 0},
    {"VESL", 45, "share used of outlet 6", 0},
    {"VESL", 46, "share used of outlet 7", 0},
    {"VESL", 47, "share used of outlet 8", 0},
    {"VESL", 48, "share used of outlet 9", 0},
    {"VESL", 49, "share used of outlet 10", 0},
    {"VESL", 50, "share used of outlet 11", 0},
    {"VESL", 51, "share used of outlet 12", 0},
    {"VESL", 52, "share used of outlet 13", 0},
    {"TANK", 2, "flow unit code", 0},
    {"TANK", 3, "total flow", 0},
    {"TANK", 4, "temperature", 2},
    {"TANK", 5, "pressure", 4},
    {"TANK", 6, "component 1", 0},
    {"TANK", 7, "component 2", 0},
    {"TANK", 8, "component 3", 0},
    {"PGEN", 2, "mode", 0},
    {"PGEN", 3, "first value", 0},
    {"PGEN", 4, "last value", 0},
    {"PGEN", 5, "second value, first point", 0},
    {"PGEN", 6, "second value, last point", 0},
    {"PGEN", 7, "number of points", 0},
    {"CALC", 2, "number of values", 0},
    {"CALC", 3, "value 1", 0},
    {"DIVI", 7, "outlet 5", 0},
    {"DIVI", 8, "outlet 6", 0},
    {"DIVI", 9, "outlet 7", 0},
    {"DIVI", 10, "outlet 8", 0},
    {"DIVI", 11, "outlet 9", 0},
    {"DIVI", 12, "outlet 10", 0},
    {"DIVI", 13, "outlet 11", 0},
    {"DIVI", 14, "outlet 12", 0},
    {"DIVI", 15, "outlet 13", 0},
    {"PUMP", 25, "curve constant a", 0},
    {"PUMP", 26, "curve coefficient b", 0},
    {"PUMP", 27, "pressure unit", 0},
    {"PUMP", 28, "flow unit", 0},
    {"PUMP", 29, "speed curves", 0},
    {"PUMP", 30, "pump speed", 0},
    {"PUMP", 31, "npsh", 0},
    {"PUMP", 34, "head multiplier", 0},
    {"PUMP", 40, "pressure option", 0},
    {"COMP", 25, "speed lines", 0},
    {"COMP", 26, "speed", 0},
    {"COMP", 27, "property option", 0},
    {"COMP", 29, "head kind", 0},
    {"COMP", 31, "compressor off", 0},
    {"COMP", 35, "pressure option", 0},
    {"EXPN", 25, "speed lines", 0},
    {"EXPN", 26, "speed", 0},
    {"EXPN", 27, "property option", 0},
    {"EXPN", 29, "head kind", 0},
    {"EXPN", 31, "expander off", 0},
    {"EXPN", 35, "pressure option", 0},
};

TEST(TavjobLabels, EveryLabelNamesTheParameterItsUnitStoresThere)
{
    Set_Prog_Path((tav::programDirectory() + "/").c_str());
    for (const LabelCase& c : LabelCases) {
        SS_LAB labels;
        std::memset(&labels, 0, sizeof labels);
        ASSERT_EQ(read_uspec_labels(c.type, &labels, 0), 1) << c.type;
        int found = -1;
        for (int i = 0; i < NumLabels && labels.label[i][0] != '\0'; ++i)
            if (labels.index[i] + 1 == c.parameter)
                found = i;
        ASSERT_GE(found, 0) << c.type << " has no label for parameter " << c.parameter;
        EXPECT_NE(lower(labels.label[found]).find(c.words), std::string::npos)
            << c.type << " parameter " << c.parameter << " is labelled \"" << labels.label[found]
            << "\", not \"" << c.words << "\"";
        EXPECT_EQ(labels.eng_code[found], c.engCode) << c.type << " parameter " << c.parameter;
    }
}

TEST(TavjobLabels, TheTableCoversEveryLabel)
{
    Set_Prog_Path((tav::programDirectory() + "/").c_str());
    for (const char* type : {"FLAS", "DIVI", "MIXE", "VALV", "HTXR", "PUMP", "SHOR", "CONT", "COMP",
                             "EXPN", "TOWR", "CVAL", "PIDC", "NODE", "FIRE", "LNGH", "DLAY", "RAMP",
                             "SREC", "SREF", "TSWT", "CSEP", "VESL", "TANK", "PGEN", "CALC"}) {
        SS_LAB labels;
        std::memset(&labels, 0, sizeof labels);
        ASSERT_EQ(read_uspec_labels(type, &labels, 0), 1) << type;
        int count = 0;
        while (count < NumLabels && labels.label[count][0] != '\0')
            ++count;
        const auto rows =
            std::count_if(std::begin(LabelCases), std::end(LabelCases),
                          [&](const LabelCase& c) { return std::strcmp(c.type, type) == 0; });
        EXPECT_EQ(rows, count) << type << ": a label the table does not check";
    }
}

TEST(TavjobLabels, NoLabelNamesAParameterTwice)
{
    Set_Prog_Path((tav::programDirectory() + "/").c_str());
    for (const char* type : {"FLAS", "DIVI", "MIXE", "VALV", "HTXR", "PUMP", "SHOR", "CONT", "COMP",
                             "EXPN", "TOWR", "CVAL", "PIDC", "NODE", "FIRE", "LNGH", "DLAY", "RAMP",
                             "SREC", "SREF", "TSWT", "CSEP", "VESL", "TANK", "PGEN", "CALC"}) {
        SS_LAB labels;
        std::memset(&labels, 0, sizeof labels);
        ASSERT_EQ(read_uspec_labels(type, &labels, 0), 1) << type;
        std::vector<int> seen;
        for (int i = 0; i < NumLabels && labels.label[i][0] != '\0'; ++i) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), labels.index[i]), 0) << type;
            EXPECT_GE(labels.index[i], 1) << type << ": parameter 1 is the unit's own id";
            seen.push_back(labels.index[i]);
        }
    }
}

TEST(TavjobDocs, ParameterTablesAreThoseOfTheLabelFiles)
{
    tav::test::TempHome home;
    std::string tables;
    ASSERT_EQ(runIn(home, home.path(), "tavjob --parameters", tables), 0) << tables;
    const std::string doc = readText(TAV_SOURCE_DIR "/docs/jobs.md");
    const std::string begin = "<!-- parameters: begin -->\n", end = "<!-- parameters: end -->";
    const auto a = doc.find(begin), b = doc.find(end);
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    EXPECT_EQ(doc.substr(a + begin.size(), b - a - begin.size()), tables)
        << "docs/jobs.md is behind the label files or the parameter codes: run scripts/job-docs";
    for (const char* type : {"FLAS", "HTXR", "TOWR", "PUMP", "VALV", "COMP"})
        EXPECT_NE(tables.find(std::string("#### ") + type), std::string::npos) << type;
}

// ---- Parameters a unit reads ----

/// The parameter numbers of the rows that "tavjob --parameters TYPE" lists in the type's table
/// (rows "| N |" and "| FIRST-LAST |" before the codes of its parameters), one a row and in the
/// rows' order, a number listed twice kept twice.
std::vector<int> rowParameters(const std::string& listing)
{
    std::vector<int> numbers;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Parameter ", 0) == 0)
            break;
        int first = 0, second = 0, last = 0;
        char dash = 0;
        // Every other parameter of a table of pairs: "| 51, 53 ... 211 |".
        if (std::sscanf(line.c_str(), "| %d, %d ... %d |", &first, &second, &last) == 3)
            for (int n = first; n <= last; n += second - first)
                numbers.push_back(n);
        else if (std::sscanf(line.c_str(), "| %d%c%d |", &first, &dash, &last) == 3 && dash == '-')
            for (int n = first; n <= last; ++n)
                numbers.push_back(n);
        else if (std::sscanf(line.c_str(), "| %d |", &first) == 1)
            numbers.push_back(first);
    }
    return numbers;
}

/// The parameter numbers that "tavjob --parameters TYPE" lists in the type's table, ascending.
std::vector<int> listedParameters(const std::string& listing)
{
    std::vector<int> numbers = rowParameters(listing);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// Each parameter of a type is listed once, by its label where its label file names it, else by
// the inputs table: a parameter listed twice would give tavjob's listing and docs/jobs.md two
// meanings of one number (a controller's setpoint variable, a node's flow of inlet 1).
TEST(TavjobParameters, NoTypeListsAParameterTwice)
{
    tav::test::TempHome home;
    std::string tables;
    ASSERT_EQ(runIn(home, home.path(), "tavjob --parameters", tables), 0) << tables;
    int types = 0;
    for (std::size_t at = tables.find("#### "); at != std::string::npos;) {
        const std::size_t next = tables.find("\n#### ", at + 1);
        const std::string section = tables.substr(at, next == std::string::npos ? next : next - at);
        at = next == std::string::npos ? next : next + 1;
        SCOPED_TRACE(section.substr(0, section.find('\n')));
        std::vector<int> numbers = rowParameters(section);
        std::sort(numbers.begin(), numbers.end());
        const auto twice = std::adjacent_find(numbers.begin(), numbers.end());
        EXPECT_EQ(twice, numbers.end()) << "parameter " << *twice << " is listed twice";
        ++types;
    }
    EXPECT_GE(types, 40);
    // The controller's parameters that its label file names and the inputs table named again.
    std::string cont;
    ASSERT_EQ(runIn(home, home.path(), "tavjob --parameters CONT", cont), 0) << cont;
    for (const char* row :
         {"| 9 | Measured value scale factor |", "| 18 | Setpoint variable number |",
          "| 21 | Setpoint object id |", "| 65 | Feed-forward gain |",
          "| 66-67 | feed-forward lag time constant and lead time constant |"})
        EXPECT_NE(cont.find(row), std::string::npos) << row << "\n" << cont;
}

// Every job the project ships is written: the examples and tavjob's own, whatever parameters
// their units set beside those of the label files.
TEST(TavjobParameters, EveryShippedExampleIsAccepted)
{
    tav::test::TempHome home;
    std::vector<std::string> files;
    for (const char* folder : {TAV_SOURCE_DIR "/examples", TAV_SOURCE_DIR "/tools/tavjob/examples"})
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".txt")
                files.push_back(entry.path().string());
    ASSERT_GE(files.size(), 8u);
    int k = 0;
    for (const std::string& file : files) {
        std::string out;
        EXPECT_EQ(
            runIn(home, home.path(), "tavjob \"" + file + "\" JOB" + std::to_string(++k), out), 0)
            << file << "\n"
            << out;
    }
}

// A parameter the unit type does not read is refused naming the statement's line, with a
// non-zero exit and no folder; the type's highest parameters beside them are taken. A FLAS
// reads 2 to 9 and its costing option 20; a RAMP its time table to 212 and its seed at 216; a
// component separator one split a component from 50 (to 249); a TOWR's last is 198, the
// recovery of a failed target; a stoichiometric reactor's coefficients run to 249. A 0 whose
// domain calls it "not given" where it reads as a value is refused the same way.
TEST(TavjobParameters, NumbersTheUnitDoesNotReadAreRefusedByLine)
{
    tav::test::TempHome home;
    const std::string head = "job P\ncomponents methane ethane\nmodel 3 3\n"
                             "stream 1 T 500 P 300 flows 1 1\n";
    const struct
    {
        const char* unit;
        const char* refused; ///< what the message says; null: the job is written
    } cases[] = {
        {"unit 1 FLAS in 1 out 2 3 set 2=5 3=300 30=5",
         "unit 1 (FLAS) has no parameter 30: a FLAS unit reads parameters 2-9, 20 "
         "(tavjob --parameters FLAS lists them)"},
        {"unit 1 FLAS in 1 out 2 3 set 10=1", "unit 1 (FLAS) has no parameter 10"},
        {"unit 1 FLAS in 1 out 2 3 set 19=1", "unit 1 (FLAS) has no parameter 19"},
        {"unit 1 FLAS in 1 out 2 3 set 0=5", "parameter number \"0=5\" is not 2 to 250"},
        {"unit 1 FLAS in 1 out 2 3 set 1=5", "parameter number \"1=5\" is not 2 to 250"},
        {"unit 1 FLAS in 1 out 2 3 set -3=5", "parameter number \"-3=5\" is not 2 to 250"},
        {"unit 1 FLAS in 1 out 2 3 set 251=5", "parameter number \"251=5\" is not 2 to 250"},
        {"unit 1 FLAS in 1 out 2 3 set 2.5=5", "parameter number \"2.5=5\" is not 2 to 250"},
        {"unit 1 TOWR in 1 out 2 3 set 2=5 199=1", "unit 1 (TOWR) has no parameter 199"},
        {"unit 1 TOWR in 1 out 2 3 set 2=5 250=1", "unit 1 (TOWR) has no parameter 250"},
        {"unit 1 RAMP in 1 out 2 set 2=1 213=1", "unit 1 (RAMP) has no parameter 213"},
        {"unit 1 MIXE in 1 out 2 set 4=1", "unit 1 (MIXE) has no parameter 4"},
        // An exchanger's outlet vapour fraction of 0 reads as a saturated liquid, but a 0 there
        // is "not given": refused with what it means; 1e-6 is taken.
        {"unit 1 HTXR in 1 out 2 set 6=0",
         "unit 1 (HTXR) parameter 6 \"Outlet vapour fraction 1\" is 0: 0 means not given"},
        {"unit 1 HTXR in 1 out 2 set 6=1e-6", nullptr},
        {"unit 1 FLAS in 1 out 2 3 set 2=5 3=300 4=0 20=1", nullptr},
        {"unit 1 FLAS in 1 out 2 3 set 5=-1e5", nullptr},
        {"unit 1 TOWR in 1 out 2 3 set 2=5 3=3 198=1", nullptr},
        {"unit 1 RAMP in 1 out 2 set 2=1 212=1 216=7", nullptr},
        {"unit 1 CSEP in 1 out 2 3 set 2=200 50=0.9 51=0.5 249=0.1", nullptr},
        {"unit 1 REAC in 1 out 2 set 2=2 5=1 50=-1 51=1 249=0", nullptr},
        {"unit 1 KREA in 1 out 2 set 2=1 9=30 45=1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        home.writeFile("p.txt", head + c.unit + "\n");
        std::string out;
        std::filesystem::remove_all(home.path() + "/P");
        const int status = runIn(home, home.path(), "tavjob p.txt P", out);
        if (c.refused) {
            EXPECT_NE(status, 0) << out;
            EXPECT_NE(out.find("tavjob: p.txt, line 5: "), std::string::npos) << out;
            EXPECT_NE(out.find(c.refused), std::string::npos) << out;
            EXPECT_FALSE(std::filesystem::exists(home.path() + "/P")) << "nothing is written";
        } else {
            // Taken and written; a unit still lacking a value its run needs (a conversion, a
            // reaction) is written too, with the status that says its run would refuse it.
            EXPECT_TRUE(status == 0 || status == WrittenButRunRefuses) << out;
            EXPECT_TRUE(std::filesystem::exists(home.path() + "/P/P.EQS")) << out;
        }
    }
    // A job written before keeps every file byte for byte when its description gains a
    // parameter its unit does not read.
    home.writeFile("p.txt", head + "unit 1 FLAS in 1 out 2 3 set 2=5 3=300 4=0\n");
    std::string out;
    ASSERT_EQ(runIn(home, home.path(), "tavjob p.txt P", out), 0) << out;
    const auto filesOf = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(home.path() + "/P"))
            files[entry.path().filename().string()] = readText(entry.path().string());
        return files;
    };
    const auto before = filesOf();
    home.writeFile("p.txt", head + "unit 1 FLAS in 1 out 2 3 set 2=5 3=300 4=0 30=5\n");
    EXPECT_NE(runIn(home, home.path(), "tavjob p.txt P", out), 0) << out;
    EXPECT_EQ(filesOf(), before);
}

// The parameters that "tavjob --parameters TYPE" lists are those that the job statements may
// set: all listed numbers of a type are taken in one statement, each number just beside them is
// refused. A FLAS lists its four label-file parameters, the drum design its cost script reads (6
// to 9) and its costing option 20, a mixer its outlet pressure, the inlet it takes back from its
// outlet and its thermal mode.
TEST(TavjobParameters, TheListingIsWhatTheStatementsTake)
{
    tav::test::TempHome home;
    const std::string head = "job L\ncomponents methane ethane\nmodel 3 3\n"
                             "stream 1 T 500 P 300 flows 1 1\n";
    const struct
    {
        const char* type;
        const char* connections;
        std::vector<int> expected; ///< the listing's numbers, from the unit's record
        /// Values written after the zeros: a mode in which no domain refuses the other zeros
        /// (tavjob refuses a 0 written where the domain has none).
        const char* after = "";
    } types[] = {
        {"FLAS", "in 1 out 2 3", {2, 3, 4, 5, 6, 7, 8, 9, 20}},
        {"MIXE", "in 1 out 2", {2, 3, 9}},
        {"BAGH", "in 1 out 2 3", {}, " 2=2 6=1"},
        {"RAMP", "in 1 out 2", {}},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        std::string listing;
        ASSERT_EQ(runIn(home, home.path(), std::string("tavjob --parameters ") + t.type, listing),
                  0)
            << listing;
        const std::vector<int> listed = listedParameters(listing);
        ASSERT_FALSE(listed.empty()) << listing;
        if (!t.expected.empty()) {
            EXPECT_EQ(listed, t.expected) << listing;
        }
        // Every listed parameter in one statement is taken; each unlisted one is refused.
        std::string all;
        for (int n : listed)
            all += " " + std::to_string(n) + "=0";
        all += t.after;
        std::string out;
        home.writeFile("l.txt",
                       head + "unit 1 " + t.type + " " + t.connections + " set" + all + "\n");
        // Every 0 is taken: a unit left so may lack what its run needs (a baghouse its size
        // classes), which the status says.
        const int status = runIn(home, home.path(), "tavjob l.txt L", out);
        EXPECT_TRUE(status == 0 || status == WrittenButRunRefuses) << out;
        // The numbers just beside each run of listed ones are refused.
        std::vector<int> beside;
        for (int n : listed)
            for (int m : {n - 1, n + 1})
                if (m >= 2 && m <= 250 && !std::binary_search(listed.begin(), listed.end(), m))
                    beside.push_back(m);
        std::sort(beside.begin(), beside.end());
        beside.erase(std::unique(beside.begin(), beside.end()), beside.end());
        int refused = 0;
        for (int n : beside) {
            home.writeFile("l.txt", head + "unit 1 " + t.type + " " + t.connections + " set " +
                                        std::to_string(n) + "=0\n");
            EXPECT_NE(runIn(home, home.path(), "tavjob l.txt L", out), 0) << n;
            EXPECT_NE(out.find("has no parameter " + std::to_string(n) + ":"), std::string::npos)
                << out;
            ++refused;
        }
        EXPECT_GT(refused, 0);
    }
}

// Every parameter whose listing gives it a quantity with a unit takes that unit written out: the
// quantity is the domain table's, for the listing, the note of a value without its unit and the
// conversion alike (a kinetic reactor's volume "9=100ft3" was refused as a value of no unit while
// its listing said "liquid volume (ft3)"). Each type in one statement of all its such parameters
// at 0 in their listed unit; the refusal of a unit is what is looked for, not the domains.
TEST(TavjobParameters, EveryListedUnitIsTakenWrittenOut)
{
    tav::test::TempHome home;
    std::string all;
    ASSERT_EQ(runIn(home, home.path(), "tavjob --parameters", all), 0) << all;
    std::map<std::string, std::string> sets; // type -> " N=0unit ..."
    std::string type;
    std::istringstream in(all);
    int withUnit = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#### ", 0) == 0) {
            type = line.substr(5, 4);
            continue;
        }
        int first = 0, last = 0;
        char dash = 0;
        const bool range =
            std::sscanf(line.c_str(), "| %d%c%d |", &first, &dash, &last) == 3 && dash == '-';
        if (!range && std::sscanf(line.c_str(), "| %d |", &first) != 1)
            continue;
        if (!range)
            last = first;
        // The third column: "quantity (unit)".
        std::vector<std::string> cells;
        for (std::size_t a = line.find('|'); a != std::string::npos;) {
            const std::size_t b = line.find('|', a + 1);
            if (b == std::string::npos)
                break;
            cells.push_back(line.substr(a + 1, b - a - 1));
            a = b;
        }
        if (cells.size() < 4)
            continue;
        const std::string& q = cells[2];
        const auto open = q.rfind(" ("), close = q.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        std::string unit = q.substr(open + 2, close - open - 2);
        unit.erase(std::remove(unit.begin(), unit.end(), ' '), unit.end());
        if (unit.empty() || unit == "-")
            continue;
        // "1/ft" is written per length ("0/ft").
        if (unit.rfind("1/", 0) == 0)
            unit = unit.substr(1);
        for (int n = first; n <= last; ++n) {
            sets[type] += " " + std::to_string(n) + "=0" + unit;
            ++withUnit;
        }
    }
    ASSERT_GE(sets.size(), 40u);
    ASSERT_GE(withUnit, 300);
    std::vector<std::string> refused;
    for (const auto& [t, set] : sets) {
        home.writeFile("u.txt", "job U\ncomponents methane ethane\nmodel 3 3\nunits SI\nunit 1 " +
                                    t + " set" + set + "\n");
        std::string out;
        (void)runIn(home, home.path(), "tavjob u.txt U", out);
        if (out.find("takes no unit") != std::string::npos ||
            out.find("is not a unit of") != std::string::npos)
            refused.push_back(t + ":" + set + "\n    " + out);
    }
    std::string list;
    for (const std::string& r : refused)
        list += "\n  " + r;
    EXPECT_TRUE(refused.empty()) << refused.size() << " types refuse a listed unit:" << list;
}

// ---- The walkthrough ----

TEST(TavjobWalkthrough, RunsAsThePageSaysFromFreshSettings)
{
    tav::test::TempHome home; // no settings at all: the first start writes them
    const std::string description = docBlock("walkthrough: heatflash.txt");
    const std::string commands = docBlock("walkthrough: commands");
    ASSERT_FALSE(description.empty());
    ASSERT_FALSE(commands.empty());
    const std::string work = home.makeDir("work");
    home.writeFile("work/heatflash.txt", description);
    std::istringstream lines(commands);
    std::string all;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty())
            continue;
        std::string out;
        ASSERT_EQ(runIn(home, work, line, out), 0) << line << "\n" << out;
        all += out;
    }
    EXPECT_NE(all.find("default settings were written to " + home.path() + "/windows/VQ5.INI"),
              std::string::npos)
        << all;
    const std::string report = readText(work + "/HEATFLASH/HEATFLASH.doc");
    ASSERT_FALSE(report.empty()) << all;
    for (const char* unit : {"kmol/h", "kPa", "kW"})
        EXPECT_NE(report.find(unit), std::string::npos) << "the report shows no " << unit;
    EXPECT_EQ(report.find("psia"), std::string::npos) << "the report is not in SI units";

    // The drum: the heater's outlet at -5 C flashed adiabatically at 3 MPa is the flash of the
    // feed at -5 C and 3 MPa.
    tav::test::srk::Mixture mix {{Methane, Ethane, Propane, Butane}, {}};
    // The interaction parameters of the program's SRK table for these pairs (input data).
    const double k[4][4] = {{0, -0.0078, 0.009, 0.0056},
                            {-0.0078, 0, -0.0022, 0.0067},
                            {0.009, -0.0022, 0, 0},
                            {0.0056, 0.0067, 0, 0}};
    for (const auto& row : k)
        mix.kij.emplace_back(row, row + 4);
    const std::vector<double> feed = {30, 25, 25, 20}; // kmol/h
    const auto split = tav::test::srk::flash(mix, {0.30, 0.25, 0.25, 0.20}, 268.15, 3.0e6);
    ASSERT_GT(split.beta, 0.05);
    ASSERT_LT(split.beta, 0.95);
    // The report's stream table in kmol/h: feed, heater outlet, drum vapour, drum liquid.
    {
        const auto row = report.find("Molar flow kmol/h");
        ASSERT_NE(row, std::string::npos) << report;
        std::istringstream line(report.substr(row + std::strlen("Molar flow kmol/h")));
        double f1 = 0, f2 = 0, v = 0, l = 0;
        line >> f1 >> f2 >> v >> l;
        EXPECT_NEAR(f1, 100.0, 1e-3);
        EXPECT_NEAR(v, split.beta * 100.0, 0.05);
        EXPECT_NEAR(l, (1.0 - split.beta) * 100.0, 0.05);
        // The drum's duty is labelled as a duty, never as a pressure drop.
        const auto drum = report.find("FLASH DRUM RESULTS");
        ASSERT_NE(drum, std::string::npos);
        EXPECT_NE(report.find("Heat duty  kW", drum), std::string::npos);
        EXPECT_EQ(report.find("Pressure drop", drum), std::string::npos);
    }
    const auto job = readJob(work + "/HEATFLASH", "HEATFLASH");
    ASSERT_TRUE(job.streams.count(3) && job.streams.count(4));
    const SBUFFER& vapour = job.streams.at(3);
    const SBUFFER& liquid = job.streams.at(4);
    EXPECT_NEAR(vapour.temperature / 1.8, 268.15, 0.05);
    EXPECT_NEAR(vapour.pressure * 6894.757293168, 3.0e6, 3.0e6 * 1e-5);
    for (int i = 0; i < 4; ++i) {
        const double v = split.beta * split.y[std::size_t(i)] * 100.0;
        const double l = (1.0 - split.beta) * split.x[std::size_t(i)] * 100.0;
        // 0.1 % of the component's feed: the engine's constants come from its own database
        // (n-butane's acentric factor there is 0.199).
        EXPECT_NEAR(vapour.comp_flow[i] * KmolPerLbmol, v, 0.001 * feed[std::size_t(i)]) << i;
        EXPECT_NEAR(liquid.comp_flow[i] * KmolPerLbmol, l, 0.001 * feed[std::size_t(i)]) << i;
    }
}

// ---- A recycle loop with the job's own k_ij and convergence settings ----

TEST(TavjobRecycle, WegsteinToTheToleranceWithTheJobsOwnKij)
{
    tav::test::TempHome home;
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    const std::string work = home.makeDir("work");
    home.writeFile("work/loop.txt", R"(job LOOP
components methane propane n-butane
model SRK SRK
kij methane propane 0.08
kij methane n-butane 0.10
kij propane n-butane 0
convergence method wegstein tolerance 1e-6 passes 200
stream 1 T 20C P 2MPa flows kmol/h 40 35 25
unit 1 MIXE in 1 6 out 2
unit 2 FLAS in 2 out 3 4 set 2=2 3=-10C 4=2MPa
unit 3 DIVI in 4 out 5 6 set 2=0 3=0.5 4=0.5
cut 6
)");
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob loop.txt LOOP", out), 0) << out;
    EXPECT_NE(readText(work + "/LOOP/$SRK.UF").find(" 2 4 "), std::string::npos);
    // The feed as tavjob stored it was flashed with the job's k_ij: its vapour fraction at
    // 20 C and 2 MPa equals the equation of state's with them.
    {
        const auto written = readJob(work + "/LOOP", "LOOP");
        ASSERT_TRUE(written.streams.count(1));
        const tav::test::srk::Mixture own {{Methane, Propane, Butane},
                                           {{0, 0.08, 0.10}, {0.08, 0, 0}, {0.10, 0, 0}}};
        const auto split = tav::test::srk::flash(own, {0.40, 0.35, 0.25}, 293.15, 2.0e6);
        ASSERT_TRUE(split.beta > 0.01 && split.beta < 0.99) << split.beta;
        EXPECT_NEAR(written.streams.at(1).vapor_fraction, split.beta, 2e-3);
    }
    ASSERT_EQ(runIn(home, work, "VQ5 /R LOOP", out), 0) << out;
    const auto job = readJob(work + "/LOOP", "LOOP");
    ASSERT_TRUE(job.units.count(2) && job.streams.count(6) && job.streams.count(3));

    // The flash's K-values at -10 C and 2 MPa against the equation of state with the same k_ij,
    // and without them: the k_ij change K of methane by far more than the tolerance.
    std::vector<double> K(3);
    for (int i = 0; i < 3; ++i)
        K[std::size_t(i)] = job.units.at(2).params[49 + i];
    const auto kijOf = [](double k12, double k13) {
        return std::vector<std::vector<double>> {{0, k12, k13}, {k12, 0, 0}, {k13, 0, 0}};
    };
    const tav::test::srk::Mixture withKij {{Methane, Propane, Butane}, kijOf(0.08, 0.10)};
    const tav::test::srk::Mixture without {{Methane, Propane, Butane}, kijOf(0, 0)};
    std::vector<double> z(3);
    double total = 0.0;
    const SBUFFER& vapour = job.streams.at(3);
    for (int i = 0; i < 3; ++i)
        total += vapour.comp_flow[i] + job.streams.at(4).comp_flow[i];
    for (int i = 0; i < 3; ++i)
        z[std::size_t(i)] = (vapour.comp_flow[i] + job.streams.at(4).comp_flow[i]) / total;
    const auto own = tav::test::srk::flash(withKij, z, 263.15, 2.0e6);
    const auto plain = tav::test::srk::flash(without, z, 263.15, 2.0e6);
    EXPECT_NEAR(K[0], own.K[0], 0.005 * own.K[0]);
    EXPECT_NEAR(K[1], own.K[1], 0.01 * own.K[1]);
    EXPECT_GT(std::fabs(plain.K[0] - own.K[0]), 0.03 * own.K[0]);

    // The loop solved in the test: feed + recycle flashed with the drum's K-values, half the
    // liquid returned, repeated until nothing changes.
    const std::vector<double> feed = {40 / KmolPerLbmol, 35 / KmolPerLbmol, 25 / KmolPerLbmol};
    std::vector<double> recycle(3, 0.0);
    for (int it = 0; it < 10000; ++it) {
        std::vector<double> m(3), zz(3);
        double sum = 0.0;
        for (int i = 0; i < 3; ++i)
            sum += m[std::size_t(i)] = feed[std::size_t(i)] + recycle[std::size_t(i)];
        for (int i = 0; i < 3; ++i)
            zz[std::size_t(i)] = m[std::size_t(i)] / sum;
        const double beta = tav::test::srk::rachfordRice(zz, K);
        double change = 0.0;
        for (int i = 0; i < 3; ++i) {
            const double l =
                m[std::size_t(i)] * (1.0 - beta) / (1.0 + beta * (K[std::size_t(i)] - 1.0));
            change = std::max(change, std::fabs(0.5 * l - recycle[std::size_t(i)]));
            recycle[std::size_t(i)] = 0.5 * l;
        }
        if (change < 1e-12)
            break;
    }
    const SBUFFER& back = job.streams.at(6);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(back.comp_flow[i], recycle[std::size_t(i)],
                    1e-6 * recycle[std::size_t(i)] + 1e-6)
            << "component " << i;
}

// The streams a job accelerates ("convergence ... accelerate"): a loop returning 90 % of a
// drum's liquid, without cut streams, run by VQ5 with the recycle accelerated by Wegstein and by
// the dominant eigenvalue. Each ends where direct substitution to a tighter tolerance ends, in
// fewer passes than direct substitution needs at the same tolerance; without the named stream
// the same methods have nothing to accelerate and take as many passes as direct substitution.
struct AcceleratedRun
{
    int passes = -1;
    SBUFFER recycle {}, vapour {}, product {};
};

AcceleratedRun runAcceleratedLoop(const tav::test::TempHome& home,
                                  const std::string& work,
                                  const std::string& convergence)
{
    home.writeFile("work/acc.txt", "job ACC\ncomponents 2 3 4 6\nmodel 3 3\n" + convergence +
                                       "\nstream 1 T 250K P 30bar flows 40 30 20 10\n"
                                       "unit 1 MIXE in 1 6 out 2\n"
                                       "unit 2 FLAS in 2 out 3 4 set 2=2 3=430 4=300\n"
                                       "unit 3 DIVI in 4 out 5 6 set 2=0 3=0.1 4=0.9\n");
    // Reading the last job left the process in its folder.
    (void)::chdir(work.c_str());
    std::filesystem::remove_all(work + "/ACC");
    AcceleratedRun r;
    std::string out;
    EXPECT_EQ(runIn(home, work, "tavjob acc.txt ACC", out), 0) << out;
    EXPECT_EQ(runIn(home, work, "VQ5 /R ACC", out), 0) << out;
    const std::string said = "Recycle loop converged in ";
    const auto at = out.find(said);
    EXPECT_NE(at, std::string::npos) << convergence << "\n" << out;
    if (at != std::string::npos)
        r.passes = std::atoi(out.c_str() + at + said.size());
    // A run that ends converged never prints its balance open: the report judges it by the
    // verdict's rule. The loop, converged to 1e-5 or 1e-6 on its tear stream's change, leaves
    // the balance open by a few times that (the feed's 100 lbmol/h leave within 1e-4 of it,
    // below), past the loops' tolerance but within a converged run's.
    std::string report;
    if (tav::readFile(work + "/ACC/ACC.doc", report)) {
        EXPECT_EQ(report.find("not closed within the flow tolerance"), std::string::npos)
            << convergence << "\n"
            << report;
        const std::size_t differ = report.find("In and out differ by ");
        if (differ != std::string::npos)
            EXPECT_LT(std::fabs(std::atof(report.c_str() + differ + 21)), 1e-4) << report;
    } else
        ADD_FAILURE() << "no report of ACC";
    const auto job = readJob(work + "/ACC", "ACC");
    if (job.streams.count(6) && job.streams.count(3) && job.streams.count(5)) {
        r.recycle = job.streams.at(6);
        r.vapour = job.streams.at(3);
        r.product = job.streams.at(5);
    }
    return r;
}

TEST(TavjobRecycle, NamedStreamsAreAccelerated)
{
    tav::test::TempHome home;
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    const std::string work = home.makeDir("work");
    const AcceleratedRun exact =
        runAcceleratedLoop(home, work, "convergence method direct tolerance 1e-6 passes 3000");
    const AcceleratedRun direct =
        runAcceleratedLoop(home, work, "convergence method direct tolerance 1e-5 passes 400");
    ASSERT_GT(+exact.recycle.total_flow, 100.0f);
    ASSERT_GT(direct.passes, 60) << "direct substitution closes in by a tenth a pass";
    // The component balance of the converged loop: feed 40/30/20/10 lbmol/h leaves as vapour
    // and liquid product.
    const double feed[4] = {40, 30, 20, 10};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(exact.vapour.comp_flow[i] + exact.product.comp_flow[i], feed[i], 1e-4 * feed[i])
            << "component " << i + 1;
    for (const char* method : {"wegstein", "eigenvalue"}) {
        const std::string settings = std::string("convergence method ") + method;
        const AcceleratedRun named =
            runAcceleratedLoop(home, work, settings + " accelerate 6 tolerance 1e-5 passes 400");
        EXPECT_LT(named.passes, direct.passes * 2 / 3) << method;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(named.recycle.comp_flow[i], exact.recycle.comp_flow[i],
                        3e-5 * exact.recycle.comp_flow[i])
                << method << ", component " << i + 1;
        const AcceleratedRun none =
            runAcceleratedLoop(home, work, settings + " tolerance 1e-5 passes 400");
        EXPECT_EQ(none.passes, direct.passes) << method;
    }

    // Streams that cannot be accelerated are refused with what is wrong.
    const std::pair<const char*, const char*> bad[] = {
        {"convergence method wegstein accelerate\n", "needs at least one stream id"},
        {"convergence accelerate passes 40\n", "needs at least one stream id"},
        {"convergence accelerate 1 2 3 4 5 6 7 8 9 10 11\n", "at most 10 streams"},
        {"convergence accelerate 6 6\n", "accelerated twice"},
        {"convergence accelerate 9\n", "accelerated stream 9 is no stream of the job"},
        {"convergence accelerate 6\ncut 6\n", "\"cut\" together"},
        // A dynamic run records only streams and units of the job.
        {"dynamic\nsegment 10 step 1\nrecord streams 2 99\n",
         "recorded stream 99 is no stream of the job"},
        {"dynamic\nsegment 10 step 1\nrecord units 9\n", "recorded unit 9 is no unit of the job"},
    };
    std::string out;
    for (const auto& [line, why] : bad) {
        home.writeFile("work/bad.txt", std::string("job BAD\ncomponents 2 3\nmodel 3 3\n") + line +
                                           "stream 1 T 540 P 100 flows 1 1\n"
                                           "unit 1 MIXE in 1 6 out 2\n"
                                           "unit 2 DIVI in 2 out 5 6 set 2=0 3=0.5 4=0.5\n");
        EXPECT_NE(runIn(home, work, "tavjob bad.txt BAD", out), 0) << line;
        EXPECT_NE(out.find("bad.txt"), std::string::npos) << out;
        EXPECT_NE(out.find(why), std::string::npos) << line << out;
    }
}

// ---- Folders, units and speed ----

/// Every file of a job folder by name with its bytes, the folder's mark among them (the hidden
/// files of the locks and changes aside).
std::map<std::string, std::string> folderBytes(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.' && name != ".tavjob")
            continue;
        std::string bytes;
        EXPECT_TRUE(tav::readFile(entry.path().string(), bytes)) << name;
        files[name] = bytes;
    }
    return files;
}

/// The names whose bytes differ between two folders' files (or that only one of them holds).
std::string differingNames(const std::map<std::string, std::string>& a,
                           const std::map<std::string, std::string>& b)
{
    std::string names;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes)
            names += name + " ";
    for (const auto& [name, bytes] : b)
        if (!a.count(name))
            names += name + " ";
    return names;
}

TEST(TavjobFolders, RelativeRewrittenAndForeignFolders)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/two.txt", "job TWO\ncomponents methane ethane\nmodel 3 3\n"
                                   "stream 1 T 300K P 30bar flows 1 1\n"
                                   "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n"
                                   "unit 2 FLAS in 3 out 4 5 set 2=5 3=1MPa 4=0\n");
    home.writeFile("work/one.txt", "job TWO\ncomponents methane ethane\nmodel 3 3\n"
                                   "stream 1 T 300K P 30bar flows 1 1\n"
                                   "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n");
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob two.txt JOBS/TWO", out), 0) << out;
    auto job = readJob(work + "/JOBS/TWO", "TWO");
    ASSERT_EQ(job.units.size(), 2u);
    // Values with units: 250 K and 3 MPa in the engine's R and psia.
    EXPECT_NEAR(job.units.at(1).params[2], 450.0, 1e-3);
    EXPECT_NEAR(job.units.at(1).params[3], 3.0e6 / 6894.757293168, 1e-2);
    EXPECT_NEAR(job.units.at(2).params[2], 1.0e6 / 6894.757293168, 1e-2);

    // Written again from a description with one unit: the job is replaced, not merged; the
    // cases its runs kept (a dynamic run's time-zero state, the last run's snapshot) go too, so
    // that no run of the new job starts from the old one's state.
    home.writeFile("work/JOBS/TWO/TWO_Time0.STR", "old state");
    home.writeFile("work/JOBS/TWO/TWO_Last.EQS", "old snapshot");
    home.writeFile("work/JOBS/TWO/TWOX_Time0.str", "another job's");
    // The user's own files under the job's name, of kinds the programs never write (the job's
    // description among them), stay byte for byte, and so does a file the user added to
    // tavjob's list of the files it wrote.
    const std::map<std::string, std::string> users = {{"TWO.txt", readText(work + "/one.txt")},
                                                      {"TWO.bak", "a copy\n"},
                                                      {"two.csv", "1,2\n"},
                                                      {"TWO_Time0.notes", "notes\n"},
                                                      {"TWO_Last.txt", "last\n"},
                                                      {"notes.txt", "listed\n"}};
    for (const auto& [name, bytes] : users)
        home.writeFile("work/JOBS/TWO/" + name, bytes);
    {
        std::ofstream list(work + "/JOBS/TWO/.tavjob", std::ios::app);
        list << "file notes.txt\nfile TWO.bak\n";
    }
    const auto usersKept = [&] {
        for (const auto& [name, bytes] : users)
            EXPECT_EQ(readText(work + "/JOBS/TWO/" + name), bytes) << name;
    };
    ASSERT_EQ(runIn(home, work, "tavjob one.txt JOBS/TWO", out), 0) << out;
    job = readJob(work + "/JOBS/TWO", "TWO");
    EXPECT_EQ(job.units.size(), 1u);
    EXPECT_FALSE(tav::fileExists(work + "/JOBS/TWO/TWO_Time0.STR"));
    EXPECT_FALSE(tav::fileExists(work + "/JOBS/TWO/TWO_Last.EQS"));
    EXPECT_TRUE(tav::fileExists(work + "/JOBS/TWO/TWOX_Time0.str"));
    usersKept();
    // Files named as the job's but for the case of a letter are the user's: the programs would
    // take them for the job's, so the folder is refused by their names and every file stays.
    {
        const std::map<std::string, std::string> twoFiles = folderBytes(work + "/JOBS/TWO");
        for (const char* name : {"two.str", "Two.Doc", "two_last.tlk", "TWO.str"}) {
            home.writeFile(std::string("work/JOBS/TWO/") + name, name);
            EXPECT_NE(runIn(home, work, "tavjob one.txt JOBS/TWO", out), 0) << name;
            EXPECT_NE(out.find("named as files of the job TWO but for the case of their letters"),
                      std::string::npos)
                << out;
            EXPECT_NE(out.find(name), std::string::npos) << out;
            std::map<std::string, std::string> expected = twoFiles;
            expected[name] = name;
            EXPECT_EQ(differingNames(folderBytes(work + "/JOBS/TWO"), expected), "") << name;
            std::filesystem::remove(work + "/JOBS/TWO/" + name);
        }
    }
    // Written again from the description in the job's own folder.
    ASSERT_EQ(runIn(home, work, "tavjob JOBS/TWO/TWO.txt JOBS/TWO", out), 0) << out;
    EXPECT_EQ(readJob(work + "/JOBS/TWO", "TWO").units.size(), 1u);
    usersKept();

    // A folder where tavjob wrote another job is refused by that job's name, every file of it
    // kept: a description of another name never takes that job's place without a word.
    home.writeFile("work/three.txt", "job THREE\ncomponents methane ethane\nmodel 3 3\n"
                                     "stream 1 T 300K P 30bar flows 1 1\n"
                                     "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n");
    const std::map<std::string, std::string> twoFolder = folderBytes(work + "/JOBS/TWO");
    EXPECT_NE(runIn(home, work, "tavjob three.txt JOBS/TWO", out), 0);
    EXPECT_NE(out.find("holds the job TWO that tavjob wrote before, not the job THREE"),
              std::string::npos)
        << out;
    EXPECT_EQ(differingNames(folderBytes(work + "/JOBS/TWO"), twoFolder), "");

    // A job named as the case a run keeps of a job is refused, naming the line.
    for (const char* name : {"TWO_Last", "two_time0"}) {
        home.writeFile("work/kept.txt", std::string("job ") + name +
                                            "\ncomponents methane\nmodel 3 3\n"
                                            "stream 1 T 300K P 30bar flows 1\n");
        EXPECT_NE(runIn(home, work, "tavjob kept.txt KEPT", out), 0) << name;
        EXPECT_NE(out.find("kept.txt"), std::string::npos) << out;
        EXPECT_NE(out.find("the name of the case a run keeps of the job"), std::string::npos)
            << out;
        EXPECT_FALSE(tav::directoryExists(work + "/KEPT"));
    }

    // A folder with a job that tavjob did not write is refused and left as it is.
    home.makeDir("work/OTHER");
    home.writeFile("work/OTHER/TWO.TLK", "kept");
    EXPECT_NE(runIn(home, work, "tavjob two.txt OTHER", out), 0);
    EXPECT_NE(out.find("did not write"), std::string::npos) << out;
    EXPECT_EQ(readText(work + "/OTHER/TWO.TLK"), "kept");

    // A description that fails leaves no half-written folder behind.
    home.writeFile("work/bad.txt", "job BAD\ncomponents methane\nmodel 3 3\n"
                                   "stream 1 T 300K P 30bar flows 1\n"
                                   "unit 1 FLAS in 1 out 2 3 set 2=2 3=250kPa\n");
    EXPECT_NE(runIn(home, work, "tavjob bad.txt BAD", out), 0);
    EXPECT_NE(out.find("\"kPa\" is not a unit of temperature"), std::string::npos) << out;
    EXPECT_FALSE(tav::directoryExists(work + "/BAD"));
}

void writeFolder(const std::string& folder, const std::map<std::string, std::string>& files)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : files)
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

// tavjob writing a job over the one it wrote before, with another job's files and the user's in
// the folder, killed at its file steps (every one with TAV_TEST_KILL_EVERY=1, as
// scripts/kill-writers runs it): the job's next opener finds every file of the folder, the mark
// among them, byte for byte as before the rewrite or as after it. Two tavjob at once into one
// folder are refused, and a mark that is not as tavjob wrote it (naming another job's files and
// the user's) has nothing removed but the files of the job being written.
TEST(TavjobFolders, AKilledOrRacedRewriteLeavesTheFolderWhole)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string job = "job TWO\ncomponents methane ethane\nmodel 3 3\n"
                            "stream 1 T 300K P 30bar flows 1 1\n"
                            "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n";
    home.writeFile("work/two.txt", job);
    // The job rewritten from its edited description (a unit added), and another job.
    home.writeFile("work/three.txt", job + "unit 2 FLAS in 3 out 4 5 set 2=5 3=1MPa 4=0\n");
    home.writeFile("work/other.txt",
                   "job THREE" + job.substr(7) + "unit 2 FLAS in 3 out 4 5 set 2=5 3=1MPa 4=0\n");
    const std::string folder = work + "/F";
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob two.txt F", out), 0) << out;
    // Another job's files and its run's results (the run summary and the report's tables,
    // which every job of the folder writes), and the user's files.
    const char* const others[] = {"notes.txt",   "TWO.txt",    "NG.STR",      "NG.TLK",
                                  "NG_Last.STR", "ErrSum.Txt", "STREAMS.CSV", "UOPS.CSV"};
    for (const char* name : others)
        home.writeFile(std::string("work/F/") + name, std::string("not tavjob's: ") + name);
    const std::map<std::string, std::string> before = folderBytes(folder);
    ASSERT_EQ(runIn(home, work, "tavjob three.txt F", out), 0) << out;
    const std::map<std::string, std::string> after = folderBytes(folder);
    ASSERT_NE(differingNames(before, after), "");
    for (const char* name : others)
        EXPECT_EQ(after.count(name) ? after.at(name) : "(gone)", before.at(name)) << name;
    const char* every = std::getenv("TAV_TEST_KILL_EVERY");
    const int stride = every ? std::max(1, std::atoi(every)) : 6;
    int kills = 0;
    for (int step = 1; step < 1000; step += stride) {
        writeFolder(folder, before);
        const int rc = runIn(
            home, work,
            "TAV_TEST_KILL_AT_FILE_STEP=" + std::to_string(step) + " tavjob three.txt F", out);
        if (rc == 0)
            break;
        ASSERT_EQ(rc, 128 + 9) << "step " << step << ": " << out;
        ++kills;
        tav::JobLock lock;
        std::string why;
        ASSERT_TRUE(lock.take(folder + "/TWO", why)) << why;
        const std::map<std::string, std::string> now = folderBytes(folder);
        // The drawing tavjob writes differs from one writing to the next (its objects' ids).
        const auto drawingAside = [](std::map<std::string, std::string> files) {
            for (auto& [name, bytes] : files)
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".vqx") == 0)
                    bytes = "(drawing)";
            return files;
        };
        EXPECT_TRUE(now == before || drawingAside(now) == drawingAside(after))
            << "step " << step << ": " << lock.recovered()
            << "\nnot as before: " << differingNames(before, now)
            << "\nnot as after: " << differingNames(after, now);
    }
    EXPECT_GE(kills, 3);

    // A second tavjob while one writes the folder (here this test holding its lock).
    writeFolder(folder, before);
    {
        tav::JobLock writing;
        std::string why;
        ASSERT_TRUE(writing.take(folder + "/.tavjob", why)) << why;
        EXPECT_NE(runIn(home, work, "tavjob three.txt F", out), 0);
        EXPECT_NE(out.find("another tavjob is writing a job into this folder: it is open in "
                           "another program (process " +
                           std::to_string(::getpid()) + ")"),
                  std::string::npos)
            << out;
        EXPECT_EQ(folderBytes(folder), before);
    }

    // A mark edited to name another job and the user's file.
    std::map<std::string, std::string> forged = before;
    forged[".tavjob"] = "job NG\nfile NG.STR\nfile NG.TLK\nfile notes.txt\nfile TWO.STR\n";
    writeFolder(folder, forged);
    ASSERT_EQ(runIn(home, work, "tavjob other.txt F", out), 0) << out;
    const std::map<std::string, std::string> written = folderBytes(folder);
    for (const char* name : {"notes.txt", "TWO.txt", "NG.STR", "NG.TLK", "NG_Last.STR", "TWO.STR"})
        EXPECT_EQ(written.count(name) ? written.at(name) : "(gone)", before.at(name)) << name;
    EXPECT_TRUE(written.count("THREE.TLK"));
}

/// Every file under a folder by its path there, with its bytes (hidden entries of the locks and
/// changes aside, the folder's mark kept): a folder made in it is seen by what it holds.
std::map<std::string, std::string> treeBytes(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(folder);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        const auto& entry = *it;
        const std::string path = entry.path().lexically_relative(folder).string();
        const std::string name = entry.path().filename().string();
        if (name.front() == '.' && name != ".tavjob") {
            if (entry.is_directory()) {
                files[path + "/"] = "(a hidden folder)";
                it.disable_recursion_pending();
            }
            continue;
        }
        if (entry.is_directory())
            continue;
        std::string bytes;
        EXPECT_TRUE(tav::readFile(entry.path().string(), bytes)) << path;
        files[path] = bytes;
    }
    return files;
}

// A job folder holds a job that tavjob did not write (made by copying a tavjob folder's job
// files without its mark, as a job saved by the window is), and the mark of a folder tavjob
// wrote is put into it: copied, as a link, as a second name (a hard link), or a link to
// nothing. tavjob refuses the folder, naming the mark and why, and every file stays byte for
// byte. The folder tavjob wrote, put back at its place from a copy, is rewritten as its own. The
// mark names the description by its absolute path, its links resolved, given relative through a
// link.
TEST(TavjobFolders, AMarkFromAnotherFolderOrALinkUnlocksNothing)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string real = std::filesystem::canonical(work).string();
    home.writeFile("work/two.txt", "job TWO\ncomponents methane ethane\nmodel 3 3\n"
                                   "stream 1 T 300K P 30bar flows 1 1\n"
                                   "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n");
    ASSERT_EQ(::symlink(work.c_str(), (home.path() + "/through").c_str()), 0);
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob ../through/two.txt S", out), 0) << out;
    const std::string mark = readText(work + "/S/.tavjob");
    EXPECT_NE(mark.find("\nunit 1 " + real + "/two.txt, line 5\n"), std::string::npos) << mark;
    EXPECT_NE(mark.find("written by tavjob from " + real + "/two.txt."), std::string::npos) << mark;
    const struct
    {
        const char* plant;
        const char* said;
    } cases[] = {
        {"cp S/.tavjob W/.tavjob", "the mark was written by tavjob in "},
        {"ln S/.tavjob W/.tavjob", "the mark was written by tavjob in "},
        {"ln -s ../S/.tavjob W/.tavjob", "the mark of the folder is a link"},
        {"ln -s nowhere W/.tavjob", "the mark of the folder is a link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plant);
        std::filesystem::remove_all(work + "/W");
        std::filesystem::create_directory(work + "/W");
        for (const auto& entry : std::filesystem::directory_iterator(work + "/S"))
            if (entry.path().filename().string().front() != '.')
                std::filesystem::copy_file(entry.path(), std::filesystem::path(work + "/W") /
                                                             entry.path().filename());
        home.writeFile("work/W/notes.txt", "the user's notes\n");
        ASSERT_EQ(runIn(home, work, c.plant, out), 0) << out;
        // Every file, the mark as planted (what its link reaches) among them.
        const auto files = [&] {
            std::map<std::string, std::string> bytes;
            for (const auto& entry : std::filesystem::directory_iterator(work + "/W")) {
                const std::string name = entry.path().filename().string();
                if (name.front() != '.' || name == ".tavjob")
                    (void)tav::readFile(entry.path().string(), bytes[name]);
            }
            return bytes;
        };
        const std::map<std::string, std::string> before = files();
        EXPECT_NE(runIn(home, work, "tavjob two.txt W", out), 0);
        EXPECT_NE(out.find(work + "/W/.tavjob: " + c.said), std::string::npos) << out;
        EXPECT_NE(out.find("nothing was written or removed"), std::string::npos) << out;
        EXPECT_EQ(differingNames(before, files()), "");
        EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(
                        work + "/W/.tavjob")) == (std::string(c.plant).rfind("ln -s", 0) == 0));
    }
    // Put back at its place from a copy, the folder is tavjob's still; moved elsewhere whole,
    // it is refused as a copy is, every file kept.
    std::filesystem::copy(work + "/S", work + "/BACKUP");
    std::filesystem::remove_all(work + "/S");
    std::filesystem::copy(work + "/BACKUP", work + "/S");
    EXPECT_EQ(runIn(home, work, "tavjob two.txt S", out), 0) << out;
    std::filesystem::rename(work + "/S", work + "/MOVED");
    const std::string moved = readText(work + "/MOVED/TWO.STR");
    EXPECT_NE(runIn(home, work, "tavjob two.txt MOVED", out), 0);
    EXPECT_NE(out.find("the mark was written by tavjob in " + real + "/S, not in this folder"),
              std::string::npos)
        << out;
    EXPECT_EQ(readText(work + "/MOVED/TWO.STR"), moved);
}

// A dynamic job run by VQ5 /R and written again by tavjob from its edited description: the
// histories its run wrote (the numbered files of the job's file list) are the user's results,
// which no description gives again. They leave the job's names, so that the new job's run
// writes its own and reads none of them, and are kept, byte for byte with the old file list,
// in the folder RAMPED_history (RAMPED_history_2 the next time), which tavjob names. A rewrite
// killed at its file steps leaves, once the job is opened again, every file as before.
TEST(TavjobFolders, ARewriteKeepsTheOldRunsHistoriesAndSaysWhere)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string dynamic = "job RAMPED\ncomponents 2 3 4 6\nmodel 3 3\n"
                                "stream 1 T 560 P 410 flows 5 25 40 30\n"
                                "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 6=0 11=0 12=1 "
                                "13=10000 31=100 32=110 33=110\n"
                                "unit 2 FLAS in 2 out 3 4 set 2=2 3=500 4=300\n"
                                "dynamic\nsegment 20 step 1\nrecord streams 2 3 4\n"
                                "runmode dynamic from steady\n";
    std::string edited = dynamic;
    edited.replace(edited.find("3=500"), 5, "3=510");
    home.writeFile("work/old.txt", dynamic);
    home.writeFile("work/new.txt", edited);
    std::string out;
    // The edited job run in a folder of its own: what its run alone writes.
    ASSERT_EQ(runIn(home, work, "tavjob new.txt FRESH/RAMPED", out), 0) << out;
    ASSERT_EQ(runIn(home, work, "VQ5 /R FRESH/RAMPED", out), 0) << out;
    const std::string folder = work + "/RAMPED";
    ASSERT_EQ(runIn(home, work, "tavjob old.txt RAMPED", out), 0) << out;
    ASSERT_EQ(runIn(home, work, "VQ5 /R RAMPED", out), 0) << out;
    const std::map<std::string, std::string> ran = treeBytes(folder);
    const std::vector<std::string> histories = {"RAMPED.400", "RAMPED.401", "RAMPED.402"};
    for (const std::string& name : histories)
        ASSERT_TRUE(ran.count(name) && !ran.at(name).empty()) << name;
    ASSERT_TRUE(ran.count("RAMPED.XDR"));

    // Killed at its file steps: opened again, the folder is as before (what the killed tavjob
    // had gathered aside, hidden), or, killed as the new job was made whole, the new job with
    // the old histories gathered whole.
    const std::string saved = home.path() + "/saved";
    std::filesystem::copy(folder, saved, std::filesystem::copy_options::recursive);
    int kills = 0;
    for (int step = 1; step < 1000; step += 7) {
        std::filesystem::remove_all(folder);
        std::filesystem::copy(saved, folder, std::filesystem::copy_options::recursive);
        const int rc = runIn(
            home, work,
            "TAV_TEST_KILL_AT_FILE_STEP=" + std::to_string(step) + " tavjob new.txt RAMPED", out);
        if (rc == 0)
            break;
        ASSERT_EQ(rc, 128 + 9) << "step " << step << ": " << out;
        ++kills;
        tav::JobLock lock;
        std::string why;
        ASSERT_TRUE(lock.take(folder + "/RAMPED", why)) << why;
        const std::string said = lock.recovered();
        lock.release();
        const std::map<std::string, std::string> now = treeBytes(folder);
        // As before, with nothing gathered left beside it; or (killed as the new job was made
        // whole) the new job, with the old histories kept whole, as the finished rewrite keeps
        // them, and said so.
        EXPECT_FALSE(now.count(".RAMPED.history.new/")) << "step " << step << ": " << said;
        if (differingNames(ran, now).empty())
            continue;
        EXPECT_FALSE(now.count("RAMPED.400"))
            << "step " << step << ": a mix: " << differingNames(ran, now) << said;
        for (const std::string& name : histories)
            EXPECT_EQ(readText(folder + "/RAMPED_history/" + name), ran.at(name))
                << "step " << step << ": " << name << " lost";
        EXPECT_NE(said.find("are kept in " + folder + "/RAMPED_history"), std::string::npos)
            << said;
    }
    EXPECT_GE(kills, 3);

    // What a tavjob killed at its first step had gathered is a copy of the files put back
    // since: the next tavjob takes it away, and keeps the histories once, as any rewrite does.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(saved, folder, std::filesystem::copy_options::recursive);
    ASSERT_EQ(runIn(home, work, "TAV_TEST_KILL_AT_FILE_STEP=1 tavjob new.txt RAMPED", out), 128 + 9)
        << out;
    ASSERT_EQ(runIn(home, work, "tavjob new.txt RAMPED", out), 0) << out;
    EXPECT_NE(out.find("tavjob: the old job's numbered files, the histories of its runs "
                       "(RAMPED.400, RAMPED.401 and RAMPED.402), are kept in " +
                       folder + "/RAMPED_history with its file list"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("an earlier tavjob"), std::string::npos) << out;
    const std::map<std::string, std::string> rewritten = treeBytes(folder);
    for (const std::string& name : histories) {
        EXPECT_FALSE(rewritten.count(name)) << name;
        EXPECT_EQ(rewritten.count("RAMPED_history/" + name) ? rewritten.at("RAMPED_history/" + name)
                                                            : "(not kept)",
                  ran.at(name));
    }
    EXPECT_EQ(rewritten.at("RAMPED_history/RAMPED.XDR"), ran.at("RAMPED.XDR"));
    EXPECT_FALSE(rewritten.count(".RAMPED.history.new/"));
    // The new job's run writes its own histories, those of a run in a folder of its own.
    ASSERT_EQ(runIn(home, work, "VQ5 /R RAMPED", out), 0) << out;
    const std::map<std::string, std::string> fresh = treeBytes(work + "/FRESH/RAMPED");
    const std::map<std::string, std::string> rerun = treeBytes(folder);
    for (const std::string& name : histories)
        EXPECT_EQ(rerun.count(name) ? rerun.at(name) : "(none)", fresh.at(name)) << name;
    // Written again: the next folder of kept files, the first one as it was.
    ASSERT_EQ(runIn(home, work, "tavjob old.txt RAMPED", out), 0) << out;
    EXPECT_NE(out.find("are kept in " + folder + "/RAMPED_history_2 with its file list"),
              std::string::npos)
        << out;
    const std::map<std::string, std::string> twice = treeBytes(folder);
    for (const std::string& name : histories) {
        EXPECT_EQ(twice.at("RAMPED_history/" + name), ran.at(name));
        EXPECT_EQ(twice.at("RAMPED_history_2/" + name), fresh.at(name));
    }
}

// tavjob writing a job again over itself (the one it wrote and ran before, its last run's case
// beside it), killed at its file steps or refused by a full disk: after a kill the job's next
// opener, whichever job it names, puts the folder back before it looks for the folder's jobs
// (the kept case is never taken for a job, and no lock of the killed tavjob is left); a write
// that fails for want of room leaves every file as it was and no change behind.
TEST(TavjobFolders, ARewriteKilledOrOnAFullDiskIsPutBackByAnyOpener)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string job = "job TWO\ncomponents methane ethane propane\nmodel 3 3\n"
                            "stream 1 T 300K P 30bar flows 1 1 1\n"
                            "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n";
    home.writeFile("work/two.txt", job);
    std::string again = job;
    again.replace(again.find("300K"), 4, "290K");
    home.writeFile("work/again.txt", again);
    const std::string folder = work + "/F";
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob two.txt F", out), 0) << out;
    ASSERT_EQ(runIn(home, work, "VQ5 /R F", out), 0) << out;
    home.writeFile("work/F/notes.txt", "the user's own notes");
    const std::map<std::string, std::string> before = folderBytes(folder);
    ASSERT_TRUE(before.count("TWO_Last.TLK") && before.count("TWO.doc"));
    ASSERT_EQ(runIn(home, work, "tavjob again.txt F", out), 0) << out;
    const std::map<std::string, std::string> after = folderBytes(folder);
    const auto drawingAside = [](std::map<std::string, std::string> files) {
        for (auto& [name, bytes] : files)
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".vqx") == 0)
                bytes = "(drawing)";
        return files;
    };
    const auto hidden = [&]() {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (const std::string name = entry.path().filename().string();
                name.front() == '.' && name != ".tavjob")
                names += name + " ";
        return names;
    };
    const char* every = std::getenv("TAV_TEST_KILL_EVERY");
    const int stride = every ? std::max(1, std::atoi(every)) : 9;
    int kills = 0, runs = 0;
    for (int step = 1; step < 1000; step += stride) {
        writeFolder(folder, before);
        const int rc = runIn(
            home, work,
            "TAV_TEST_KILL_AT_FILE_STEP=" + std::to_string(step) + " tavjob again.txt F", out);
        if (rc == 0)
            break;
        ASSERT_EQ(rc, 128 + 9) << "step " << step << ": " << out;
        ++kills;
        // The opener of every job of the folder: the killed tavjob's change is put back.
        (void)tav::JobLock::recoverFolder(folder);
        const std::map<std::string, std::string> now = folderBytes(folder);
        EXPECT_TRUE(now == before || drawingAside(now) == drawingAside(after))
            << "step " << step << "\nnot as before: " << differingNames(before, now)
            << "\nnot as after: " << differingNames(after, now);
        EXPECT_EQ(hidden(), "") << "step " << step;
        // A run of the folder, as the user starts it, every few kills.
        if (kills % 4 != 1)
            continue;
        ++runs;
        writeFolder(folder, before);
        ASSERT_EQ(
            runIn(home, work,
                  "TAV_TEST_KILL_AT_FILE_STEP=" + std::to_string(step) + " tavjob again.txt F",
                  out),
            128 + 9);
        EXPECT_EQ(runIn(home, work, "VQ5 /R F", out), 0) << "step " << step << ": " << out;
        EXPECT_NE(out.find("Job TWO ran to completion"), std::string::npos) << out;
        const std::map<std::string, std::string> ran = folderBytes(folder);
        EXPECT_FALSE(ran.count("TWO_Last_Last.TLK")) << differingNames(before, ran);
        EXPECT_EQ(ran.at("notes.txt"), before.at("notes.txt"));
        EXPECT_EQ(hidden(), "") << "step " << step;
    }
    EXPECT_GE(kills, 3);
    EXPECT_GE(runs, 1);

    // No room for the writes (a file size limit stands for a full disk): the rewrite is refused
    // or made whole, never half. A larger job than the one it replaces has its old files kept
    // at the middle limits and its own writes refused.
    std::string larger = again;
    for (int k = 2; k <= 9; ++k)
        larger += "unit " + std::to_string(k) + " FLAS in " + std::to_string(2 * k - 1) + " out " +
                  std::to_string(2 * k) + " " + std::to_string(2 * k + 1) +
                  " set 2=2 3=250K 4=3MPa\n";
    home.writeFile("work/larger.txt", larger);
    writeFolder(folder, before);
    ASSERT_EQ(runIn(home, work, "tavjob larger.txt F", out), 0) << out;
    const std::map<std::string, std::string> largerAfter = folderBytes(folder);
    int refused = 0;
    for (const int kilobytes : {4, 8, 12, 20, 96}) {
        writeFolder(folder, before);
        const int rc = runIn(home, work,
                             "bash -c \"trap '' XFSZ; ulimit -f " + std::to_string(kilobytes) +
                                 "; exec tavjob larger.txt F\"",
                             out);
        const std::map<std::string, std::string> now = folderBytes(folder);
        refused += rc != 0;
        if (rc == 0)
            EXPECT_EQ(drawingAside(now), drawingAside(largerAfter)) << kilobytes << " KB";
        else
            EXPECT_EQ(now, before) << kilobytes << " KB: " << out
                                   << "\nnot as before: " << differingNames(before, now);
        EXPECT_EQ(hidden(), "") << kilobytes << " KB";
    }
    EXPECT_GE(refused, 3);
    // The limit's signal left as the shell has it: tavjob is not ended by it (128 + 25) but
    // refuses the write naming the file, and the folder is as before.
    for (const int kilobytes : {4, 8}) {
        writeFolder(folder, before);
        const int rc = runIn(home, work,
                             "bash -c \"ulimit -f " + std::to_string(kilobytes) +
                                 "; exec tavjob larger.txt F\"",
                             out);
        EXPECT_NE(rc, 0) << kilobytes << " KB: " << out;
        EXPECT_LT(rc, 128) << kilobytes << " KB: " << out;
        EXPECT_NE(out.find(folder + "/TWO."), std::string::npos) << kilobytes << " KB: " << out;
        EXPECT_NE(out.find("cannot be written"), std::string::npos) << kilobytes << " KB: " << out;
        const std::map<std::string, std::string> now = folderBytes(folder);
        EXPECT_EQ(now, before) << kilobytes << " KB: " << out
                               << "\nnot as before: " << differingNames(before, now);
        EXPECT_EQ(hidden(), "") << kilobytes << " KB";
    }
}

TEST(TavjobFirstStart, RunWithoutAnySettingsWritesTheDefaults)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/one.txt", "job ONE\ncomponents methane ethane\nmodel SRK SRK\n"
                                   "stream 1 T 300K P 30bar flows 1 1\n"
                                   "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n");
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob one.txt ONE", out), 0) << out;
    // The settings folder emptied: the program's first start of a fresh installation.
    std::filesystem::remove_all(home.path() + "/windows");
    std::filesystem::remove_all(home.path() + "/registry");
    ASSERT_EQ(runIn(home, work, "VQ5 /R ONE", out), 0) << out;
    EXPECT_NE(out.find("first start: the default settings were written to " + home.path() +
                       "/windows/VQ5.INI"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("Registry key"), std::string::npos) << out;
    // Each stream's progress line once, however many report sections calculate the stream.
    const auto first = out.find("Stream properties of stream 2");
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find("Stream properties of stream 2", first + 1), std::string::npos) << out;
    // A second run finds the settings and says nothing of them.
    ASSERT_EQ(runIn(home, work, "VQ5 /R ONE", out), 0) << out;
    EXPECT_EQ(out.find("first start"), std::string::npos) << out;
}

// A program killed while it wrote the settings left its half-written file beside them: the next
// start of a program that writes the settings (the run, tavjob) removes it, and only it. The
// file of a process that still runs, names the writers never make and a link stay byte for byte,
// and so do the settings themselves.
TEST(TavjobFirstStart, AKilledWritersHalfWrittenSettingsGoAtTheNextStart)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/one.txt", "job ONE\ncomponents methane ethane\nmodel SRK SRK\n"
                                   "stream 1 T 300K P 30bar flows 1 1\n"
                                   "unit 1 FLAS in 1 out 2 3 set 2=2 3=250K 4=3MPa\n");
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob one.txt ONE", out), 0) << out;
    const std::string folder = home.path() + "/windows";
    std::string settings;
    ASSERT_TRUE(tav::readFile(folder + "/VQ5.INI", settings));
    // Processes that have ended: their numbers are free.
    const auto endedProcess = [] {
        const pid_t pid = ::fork();
        if (pid == 0)
            ::_exit(0);
        int status = 0;
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        return pid;
    };
    const pid_t ended = endedProcess();
    const std::string dead = "VQ5.INI.tmp" + std::to_string(ended);
    const std::string deadLink = "VQ5.INI.tmp" + std::to_string(endedProcess());
    const std::string live = "VQ5.INI.tmp" + std::to_string(::getpid());
    const struct
    {
        std::string name;
        bool goes;
    } files[] = {
        {dead, true},
        {live, false},
        {"VQ5.INI.tmp0" + std::to_string(ended), false},
        {"VQ5.INI.tmpnotes", false},
        {dead + ".bak", false},
        {"OTHER.INI.tmp" + std::to_string(ended), false},
    };
    for (const char* start : {"VQ5 /R ONE", "tavjob --components methane"}) {
        SCOPED_TRACE(start);
        for (const auto& f : files)
            home.writeFile("windows/" + f.name, "the bytes of " + f.name + "\n");
        std::filesystem::remove(folder + "/" + deadLink);
        std::filesystem::create_symlink(folder + "/" + live, folder + "/" + deadLink);
        ASSERT_EQ(runIn(home, work, start, out), 0) << out;
        for (const auto& f : files) {
            std::string bytes;
            const bool there = tav::readFile(folder + "/" + f.name, bytes);
            EXPECT_EQ(there, !f.goes) << f.name;
            if (there)
                EXPECT_EQ(bytes, "the bytes of " + f.name + "\n") << f.name;
        }
        // A link is never a writer's file, whatever process its name says.
        EXPECT_TRUE(std::filesystem::is_symlink(folder + "/" + deadLink));
        std::string now;
        ASSERT_TRUE(tav::readFile(folder + "/VQ5.INI", now));
        EXPECT_EQ(now, settings);
    }
}

TEST(TavjobComponents, ByNameFormulaAndIdAmbiguityRefused)
{
    tav::test::TempHome home;
    std::string out;
    ASSERT_EQ(runIn(home, home.path(), "tavjob --components butane", out), 0) << out;
    EXPECT_NE(out.find("N-butane"), std::string::npos) << out;
    EXPECT_NE(out.find("Isobutane"), std::string::npos) << out;
    home.writeFile("c.txt", "job C\ncomponents C4H10\nmodel 3 3\n");
    EXPECT_NE(runIn(home, home.path(), "tavjob c.txt C", out), 0);
    EXPECT_NE(out.find("names several components"), std::string::npos) << out;
    home.writeFile("d.txt", "job D\ncomponents 2 C3H8 Isobutane N-BUTANE\nmodel 3 3\n"
                            "stream 1 T 25C P 1atm flows kg/h 16.04 44.1 58.12 58.12\n"
                            "unit 1 FLAS in 1 out 2 3 set 2=0\n");
    ASSERT_EQ(runIn(home, home.path(), "tavjob d.txt D", out), 0) << out;
    const auto job = readJob(home.path() + "/D", "D");
    ASSERT_TRUE(job.streams.count(1));
    // 1 kmol/h of each from its mass flow: about 2.2046 lbmol/h.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(job.streams.at(1).comp_flow[i], 1.0 / KmolPerLbmol, 0.01) << i;
}

// The messages of a slip of typing name the command that helps, and that command does: the
// component a letter swap away is listed, a feed's unit written apart from its number is taken,
// and one unit type's parameter table is printed.
TEST(TavjobMessages, EachHintNamesACommandThatWorks)
{
    tav::test::TempHome home;
    std::string out;
    home.writeFile("p.txt", "job P\ncomponents propnae\nmodel 3 3\n");
    EXPECT_NE(runIn(home, home.path(), "tavjob p.txt P", out), 0);
    EXPECT_NE(out.find("no component of the system database is called \"propnae\""),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("the nearest:"), std::string::npos) << out;
    EXPECT_NE(lower(out).find("propane"), std::string::npos) << out;
    EXPECT_NE(out.find("tavjob --components propnae"), std::string::npos) << out;
    // The command the message names lists the near names.
    ASSERT_EQ(runIn(home, home.path(), "tavjob --components propnae", out), 0) << out;
    EXPECT_NE(out.find("the nearest names"), std::string::npos) << out;
    EXPECT_NE(out.find("Propane"), std::string::npos) << out;
    EXPECT_EQ(out.find("Methane"), std::string::npos) << out;
    // A word nothing is near says so rather than printing nothing.
    ASSERT_EQ(runIn(home, home.path(), "tavjob --components qqqqqqqqqqqq", out), 0) << out;
    EXPECT_NE(out.find("no component's name, formula or synonym holds \"qqqqqqqqqqqq\""),
              std::string::npos)
        << out;

    // "P 3 MPa" and "T 25 C": the unit apart from its number is the number's.
    home.writeFile("u.txt", "job U\ncomponents methane ethane\nmodel 3 3\n"
                            "stream 1 T 25 C P 3 MPa flows kmol/h 1 1\n"
                            "unit 1 FLAS in 1 out 2 3 set 2=0\n");
    ASSERT_EQ(runIn(home, home.path(), "tavjob u.txt U", out), 0) << out;
    const auto job = readJob(home.path() + "/U", "U");
    ASSERT_TRUE(job.streams.count(1));
    EXPECT_NEAR(job.streams.at(1).temperature, (25.0 + 273.15) * 1.8, 1e-3);
    EXPECT_NEAR(job.streams.at(1).pressure, 3.0e6 / 6894.757293168, 1e-2);
    // A unit of the wrong quantity and a stray word are refused with how to write the feed.
    const std::pair<const char*, const char*> bad[] = {
        {"stream 1 T 25 C P 3 kW flows 1 1", "\"kW\" is not a unit of pressure"},
        {"stream 1 T 25C P 3MPa rate 1 1", "a feed is written \"stream 1 T 25C P 3MPa flows"},
    };
    for (const auto& [line, why] : bad) {
        home.writeFile("b.txt",
                       std::string("job B\ncomponents methane ethane\nmodel 3 3\n") + line + "\n");
        EXPECT_NE(runIn(home, home.path(), "tavjob b.txt B", out), 0) << line;
        EXPECT_NE(out.find(why), std::string::npos) << line << "\n" << out;
    }

    // One unit type's parameters, by code or number, as the whole listing gives them.
    std::string all, towr;
    ASSERT_EQ(runIn(home, home.path(), "tavjob --parameters", all), 0) << all;
    ASSERT_EQ(runIn(home, home.path(), "tavjob --parameters towr", towr), 0) << towr;
    const auto at = all.find("#### TOWR (type ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(all.substr(at, towr.size()), towr);
    EXPECT_EQ(towr.find("#### FLAS"), std::string::npos);
    const std::string number = towr.substr(16, towr.find(')') - 16);
    ASSERT_EQ(runIn(home, home.path(), "tavjob --parameters " + number, out), 0) << out;
    EXPECT_EQ(out, towr);
    EXPECT_NE(runIn(home, home.path(), "tavjob --parameters TOWX", out), 0);
    EXPECT_NE(out.find("\"TOWX\" is not a known type code (tavjob --parameters lists"),
              std::string::npos)
        << out;
}

// A component of the job's own user database: its lines refused with the reason, and a job that
// names it (with a mass flow turned into moles by its own molecular weight and a k_ij of its own)
// written into the job folder's user database, again on a rewrite.
TEST(TavjobComponents, UserComponentsOfTheJobsOwnDatabase)
{
    tav::test::TempHome home;
    std::string out;
    const std::pair<const char*, const char*> bad[] = {
        {"usercomponent X mw 100 tc 600K pc 3MPa omega 0.3", "needs mw, tc, pc, omega and vp"},
        {"usercomponent X mw 0 tc 600K pc 3MPa omega 0.3 vp 101 1", "a molecular weight above 0"},
        {"usercomponent X mw 100 tc 600kPa pc 3MPa omega 0.3 vp 101 1",
         "\"kPa\" is not a unit of temperature"},
        {"usercomponent X mw 100 tc 600K pc 3MPa omega 0.3 vp 999 1", "\"999\" is not 100 to 107"},
        {"usercomponent X mw 100 tc 600K pc 3MPa omega 0.3 vp 1001", "A not 0"},
        {"usercomponent X mw 100 tc 600K pc 3MPa omega 0.3 vp 101 0 5", "A not 0"},
        {"usercomponent X mw 100 tc 600K pc 3MPa omega 0.3 vp 101 1 heavy",
         "\"heavy\" is not mw, tc, pc, omega or vp"},
    };
    for (const auto& [line, message] : bad) {
        home.writeFile("u.txt", std::string("job U\n") + line + "\ncomponents 2\n");
        EXPECT_NE(runIn(home, home.path(), "tavjob u.txt U", out), 0) << line;
        EXPECT_NE(out.find("u.txt, line 2"), std::string::npos) << out;
        EXPECT_NE(out.find(message), std::string::npos) << out;
    }
    home.writeFile("v.txt", "job V\n"
                            "usercomponent \"My solvent\" mw 100 tc 600K pc 3MPa omega 0.3 "
                            "vp 101 73.649 -7258.2 -7.3037 4.1653e-06 2\n"
                            "components methane My_solvent\nmodel SRK SRK\n"
                            "kij methane \"my solvent\" 0.02\n"
                            "stream 1 T 25C P 1atm flows kg/h 16.04 100\n"
                            "unit 1 FLAS in 1 out 2 3 set 2=0\n");
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_EQ(runIn(home, home.path(), "tavjob v.txt V", out), 0) << out;
        EXPECT_TRUE(tav::fileExists(home.path() + "/V/NKPDATA.UF")) << pass;
        EXPECT_NE(readText(home.path() + "/V/.tavjob").find("NKPDATA.UF"), std::string::npos)
            << "the user database is one of the files tavjob wrote";
        const auto job = readJob(home.path() + "/V", "V");
        ASSERT_TRUE(job.streams.count(1));
        // 1 kmol/h of each: 16.04 kg/h of methane, 100 kg/h of the user component (MW 100).
        EXPECT_NEAR(job.streams.at(1).comp_flow[0], 1.0 / KmolPerLbmol, 0.01);
        EXPECT_NEAR(job.streams.at(1).comp_flow[1], 1.0 / KmolPerLbmol, 1e-3);
    }
    // The k_ij file names the user component by the id it was given, the first of the user ids.
    EXPECT_NE(readText(home.path() + "/V/$SRK.UF").find(" 2 8001 "), std::string::npos)
        << readText(home.path() + "/V/$SRK.UF");
}

// The user database is written in place in the job's folder: a file of it that is a symbolic
// link (to a user's file out of the folder) is refused by its own name before anything is
// written, the outside file and the folder byte for byte as they were. The writing's warnings
// (a property the component's data cannot give) are printed by tavjob; a user's file named
// WARNINGS in the folder keeps its bytes.
TEST(TavjobComponents, TheUserDatabaseAndAUsersWarningsFileAreNeverWrittenThrough)
{
    tav::test::TempHome home;
    std::string out;
    home.writeFile("uc.txt", "job UCJ\n"
                             "usercomponent \"My solvent\" mw 100 tc 600K pc 3MPa omega 0.3 "
                             "vp 101 80 -7000 -8 0 0\n"
                             "components My_solvent 2\nmodel 3 3\n"
                             "stream 1 T 300K P 1bar flows 10 1\n"
                             "unit 1 FLAS in 1 out 2 3 set 2=5 3=14.7 4=0\n");
    const std::string folder = home.makeDir("U7");
    const std::string notes = "my own warnings notes\n";
    home.writeFile("U7/WARNINGS", notes);
    ASSERT_EQ(runIn(home, home.path(), "tavjob uc.txt U7", out), 0) << out;
    EXPECT_EQ(readText(folder + "/WARNINGS"), notes);
    EXPECT_NE(out.find("tavjob: note: WARNING 15 "), std::string::npos) << out;
    EXPECT_NE(out.find("Unable to calculate specific gravity for component 8001"),
              std::string::npos)
        << out;
    for (const char* name : {"NKPDATA.UF", "NKPDNDX.UF", "NKPAXSS.UF"}) {
        SCOPED_TRACE(name);
        const std::string mine = home.writeFile(std::string("mine-") + name, "precious data\n");
        const std::string file = folder + "/" + name;
        const std::string saved = home.path() + "/saved.UF";
        ASSERT_TRUE(tav::moveFile(file, saved));
        ASSERT_EQ(::symlink(mine.c_str(), file.c_str()), 0);
        const auto before = folderBytes(folder);
        EXPECT_NE(runIn(home, home.path(), "tavjob uc.txt U7", out), 0) << out;
        EXPECT_NE(out.find(file + ": the job's user component database file is a symbolic link"),
                  std::string::npos)
            << out;
        EXPECT_EQ(readText(mine), "precious data\n");
        EXPECT_EQ(differingNames(folderBytes(folder), before), "");
        EXPECT_TRUE(std::filesystem::is_symlink(file));
        ASSERT_TRUE(tav::deleteFile(file));
        ASSERT_TRUE(tav::moveFile(saved, file));
    }
    ASSERT_EQ(runIn(home, home.path(), "tavjob uc.txt U7", out), 0) << out;
    EXPECT_EQ(readText(folder + "/WARNINGS"), notes);
}

TEST(TavjobSpeed, TwoThousandUnitsInUnderTwoSeconds)
{
    tav::test::TempHome home;
    std::string text = "job BIG\ncomponents methane ethane\nmodel 3 3\n"
                       "stream 1 T 300K P 30bar flows 1 1\n";
    for (int u = 1; u <= 2000; ++u)
        text += "unit " + std::to_string(u) + " VALV in " + std::to_string(u) + " out " +
                std::to_string(u + 1) + " set 5=0.1\n";
    home.writeFile("big.txt", text);
    std::string out;
    // The processor time tavjob takes, which other work on the machine does not stretch.
    const auto cpu = [] {
        rusage r {};
        getrusage(RUSAGE_CHILDREN, &r);
        return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
               1e-6 * double(r.ru_utime.tv_usec + r.ru_stime.tv_usec);
    };
    // The better of two runs: a busy machine stretches even the processor time of one.
    double best = 1e9, wallBest = 1e9;
    for (int run = 0; run < 2; ++run) {
        const double before = cpu();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(runIn(home, home.path(), "tavjob big.txt BIG", out), 0) << out;
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        best = std::min(best, cpu() - before);
        wallBest = std::min(wallBest, wall.count());
    }
    EXPECT_LT(best, 2.0) << "wall clock " << wallBest << " s";
    EXPECT_TRUE(tav::fileExists(home.path() + "/BIG/BIG.vqx"));
}

} // namespace

// ---- The dynamic mode ----

// The dynamic statements end in the job's run mode, its schedule (".SCH", 808 bytes: segment
// count at byte 0, lengths from byte 8, steps from byte 88, stop kinds from 168, tests from 208,
// objects from 248, items from 288, targets from 328) and its record set-up (".REC"); wrong
// statements are refused with the line and what is wrong.
TEST(TavjobDynamic, ScheduleAndRecordSetUpAreWrittenAndBadStatementsRefused)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/dyn.txt", "job DYN\ncomponents water\nmodel 3 3\n"
                                   "stream 1 T 80F P 100psia flows 100\n"
                                   "unit 1 DLAY in 1 out 2 set 2=6\n"
                                   "dynamic\n"
                                   "segment 10 step 3\n"
                                   "segment 2h step 30s stop stream 2 flow above 170\n"
                                   "record streams 2 1\nrecord units 1\nrecord times 5 15min\n");
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob dyn.txt DYN", out), 0) << out;
    const std::string sch = readText(work + "/DYN/DYN.SCH");
    ASSERT_EQ(sch.size(), 808u);
    auto i16 = [&](std::size_t at) {
        std::int16_t v;
        std::memcpy(&v, sch.data() + at, 2);
        return v;
    };
    auto f32 = [&](std::size_t at) {
        float v;
        std::memcpy(&v, sch.data() + at, 4);
        return v;
    };
    EXPECT_EQ(i16(0), 2);
    EXPECT_EQ(f32(8), 10.0f);
    EXPECT_EQ(f32(12), 120.0f) << "2 h in minutes";
    EXPECT_EQ(f32(88), 3.0f);
    EXPECT_EQ(f32(92), 0.5f) << "30 s in minutes";
    EXPECT_EQ(i16(170), 1) << "a stream property";
    EXPECT_EQ(i16(210), 1) << "above";
    EXPECT_EQ(i16(250), 2);
    EXPECT_EQ(i16(290), 5) << "the mole flow";
    EXPECT_EQ(f32(332), 170.0f);
    const std::string rec = readText(work + "/DYN/DYN.REC");
    ASSERT_EQ(rec.size(), 572u);
    std::int16_t v = 0;
    std::memcpy(&v, rec.data() + 104, 2);
    EXPECT_EQ(v, 2) << "two recorded streams";
    std::memcpy(&v, rec.data() + 2, 2);
    EXPECT_EQ(v, 2);
    std::memcpy(&v, rec.data() + 210, 2);
    EXPECT_EQ(v, 1) << "one recorded unit";
    float t = 0;
    std::memcpy(&t, rec.data() + 416, 4);
    EXPECT_EQ(t, 15.0f);
    EXPECT_EQ(i16(728), 0) << "no steady start unless asked for";

    // The run mode: "runmode dynamic from steady" keeps the dynamic mode and marks the
    // schedule's steady start; "runmode steady" keeps the schedule in the steady mode.
    for (const auto& [mode, dynamics, steadyStart] :
         {std::tuple {"runmode dynamic from steady\n", 1, 1},
          std::tuple {"runmode steady\n", 0, 0}}) {
        home.writeFile("work/mode.txt", std::string("job MODE\ncomponents water\nmodel 3 3\n"
                                                    "stream 1 T 80F P 100psia flows 100\n"
                                                    "unit 1 DLAY in 1 out 2 set 2=6\n"
                                                    "dynamic\nsegment 10 step 1\n") +
                                            mode);
        ASSERT_EQ(runIn(home, work, "tavjob mode.txt MODE", out), 0) << out;
        const std::string schedule = readText(work + "/MODE/MODE.SCH");
        ASSERT_EQ(schedule.size(), 808u) << mode;
        std::int16_t flag = -1;
        std::memcpy(&flag, schedule.data() + 728, 2);
        EXPECT_EQ(flag, steadyStart) << mode;
        // The mode, the time (0) and its step on the settings' dynamic line.
        const std::string tlk = readText(work + "/MODE/MODE.TLK");
        EXPECT_NE(tlk.find("\n" + std::to_string(dynamics) + "   0.00000e+00   1.00000e+00"),
                  std::string::npos)
            << mode << tlk;
    }

    const std::pair<const char*, const char*> bad[] = {
        {"runmode fast\n", "\"runmode\" takes \"steady\", \"dynamic\" or \"dynamic from steady\""},
        {"runmode dynamic from charge\n", "\"runmode\" takes"},
        {"segment 10\n", "\"segment\" takes its length"},
        {"segment 0 step 1\n", "above 0"},
        {"segment 10 step 1 stop stream 2 flow above\n", "needs its target"},
        {"segment 10 step 1 stop stream 2 colour above 3\n", "is not a stream property"},
        {"segment 10 step 1 stop valve 2 3 above 3\n", "\"stream\" or a \"unit\""},
        {"record times 5 3\n", "ascending"},
        {"dynamic fast\n", "equation"},
        {"dyncolumn x\n", "is not a unit id"},
        {"dyncolumn 1 tray\n", "\"dyncolumn\" takes a unit id"},
        {"dyncolumn 1 basis litres\n", "is not a holdup basis"},
        {"dyncolumn 1 tray -1\n", "is not a value of tray"},
        {"dyncolumn 1 shelf 2\n", "is not condenser, tray, reboiler, basis, reflux"},
        {"dyncolumn 1 record 0.5\n", "whole number of steps"},
        {"dyncolumn 1 model stiff\n", "is not a column model"},
        {"dyncolumn 1 drum tank\n", "is not a condenser drum"},
        {"dyncolumn 1 startuptime -5\n", "is not a value of startuptime"},
        {"refluxloop 1 cv\n", "\"cv\" needs its value"},
        {"refluxloop 1 measure height\n", "is not a measured variable"},
        {"refluxloop 1 speed 3\n", "is not a setting of the reflux loop"},
    };
    for (const auto& [line, why] : bad) {
        home.writeFile("work/bad.txt",
                       std::string("job BAD\ncomponents water\nmodel 3 3\n") + line);
        EXPECT_NE(runIn(home, work, "tavjob bad.txt BAD", out), 0) << line;
        EXPECT_NE(out.find("line 4"), std::string::npos) << out;
        EXPECT_NE(out.find(why), std::string::npos) << line << out;
    }
    home.writeFile("work/bad.txt",
                   "job BAD\ncomponents water\nmodel 3 3\nrunmode steady\nrunmode dynamic\n");
    EXPECT_NE(runIn(home, work, "tavjob bad.txt BAD", out), 0);
    EXPECT_NE(out.find("line 5: the run mode is given twice"), std::string::npos) << out;
}

// A ramp writes a unit's parameter or a stream's variable wherever it acts (a steady run reads
// its time table at time 0): tavjob refuses, naming the ramp's parameter, a target the job does
// not have and a parameter the target's type does not read (a valve reads 2 to 6), in the words
// of the run's data check. A sine's period divides its time: one of 0 is refused where the sine
// is read. A good ramp runs, and writes its table's first value: the valve's 50 psia outlet
// becomes 40 psia.
TEST(TavjobDynamic, ARampsTargetAndSinePeriodAreRefusedAsTheRunRefusesThem)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string head = "job RMP\ncomponents water\nmodel 3 3\n"
                             "stream 1 T 80F P 100psia flows 100\n";
    const std::string valve = "unit 2 VALV in 2 out 3 set 2=50\n";
    const std::pair<std::string, const char*> cases[] = {
        {"unit 1 RAMP in 1 out 2 set 2=2 3=99 5=0 6=4 11=0 31=40\n" + valve,
         "unit 1 (RAMP) parameter 3 \"Target variable\" is 99: unit 2 (VALV), which it writes, "
         "has no such parameter."},
        {"unit 1 RAMP in 1 out 2 set 2=99 3=5 5=1 6=4 11=0 31=150\n",
         "unit 1 (RAMP) parameter 2 \"Target unit or stream\" is 99: there is no stream of this "
         "id in the job."},
        {"unit 1 RAMP in 1 out 2 set 2=42 3=2 5=0 6=4 11=0 31=40\n" + valve,
         "unit 1 (RAMP) parameter 2 \"Target unit or stream\" is 42: there is no unit of this id "
         "in the job."},
        {"unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 6=2 7=100 8=20 9=0\ndynamic\nsegment 3 step 1\n",
         "unit 1 (RAMP) parameter 9 \"Sine period (min)\" is 0: a number of above 0 to 1e+20"},
        // A sine in a steady run writes nothing: its target is not asked for.
        {"unit 1 RAMP in 1 out 2 set 2=42 3=2 5=0 6=2 7=1 8=2 9=5\n", ""},
        {"unit 1 RAMP in 1 out 2 set 2=2 3=2 5=0 6=4 11=0 31=40\n" + valve, ""},
    };
    std::string out;
    for (const auto& [units, refusal] : cases) {
        SCOPED_TRACE(units);
        std::filesystem::remove_all(work + "/RMP");
        home.writeFile("work/rmp.txt", head + units);
        if (*refusal) {
            EXPECT_NE(runIn(home, work, "tavjob rmp.txt RMP", out), 0) << out;
            EXPECT_NE(out.find("line 5: " + std::string(refusal)), std::string::npos) << out;
            continue;
        }
        ASSERT_EQ(runIn(home, work, "tavjob rmp.txt RMP", out), 0) << out;
        EXPECT_EQ(runIn(home, work, "VQ5 /R RMP", out), 0) << out;
    }
    const std::string csv = readText(work + "/RMP/STREAMS.CSV");
    const std::size_t outlet = csv.find("\nStream Properties,3,100.0000,1801.5280,");
    ASSERT_NE(outlet, std::string::npos) << csv;
    const std::string row = csv.substr(outlet + 1, csv.find('\n', outlet + 1) - outlet - 1);
    // Flow, mass flow, temperature, then the pressure the ramp gave the valve.
    EXPECT_NE(row.find(",40.0000,0.000,"), std::string::npos) << row;
}

// A reflux loop written by tavjob is the block the set-up editor gives a fresh column with the
// statement's settings over it: the output range 4 to 20 mA, rangeability 10, recovery factor
// 0.98 and gain 0.0625 where the statement says nothing, the valve's upstream pressure and an
// offset as given, the condenser vessel's reflux from the loop.
TEST(TavjobDynamic, RefluxLoopStartsFromTheEditorsFreshBlock)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/rl.txt", "job RL\ncomponents 2 3 4 6\nmodel 3 3\n"
                                  "stream 1 T 560 P 410 flows 5 25 40 30\n"
                                  "unit 2 TOWR in 1 out 2 3 set 2=6 3=3\n"
                                  "refluxloop 2 cv 4 upstream 400 offset 0.1\n");
    std::string out;
    // The tower is written without its estimates and targets, for the window to finish: its
    // run would refuse it, which the status says.
    ASSERT_EQ(runIn(home, work, "tavjob rl.txt RL", out), WrittenButRunRefuses) << out;
    // The unit's file list names the set-up record's file: "unit 0 INIT extension".
    std::istringstream list(readText(work + "/RL/RL.XDR"));
    std::string extension;
    for (std::string unit, zero, kind, ext; list >> unit >> zero >> kind >> ext;)
        if (unit == "2" && kind == "INIT")
            extension = ext;
    ASSERT_FALSE(extension.empty());
    const std::string init = readText(work + "/RL/RL." + extension);
    ASSERT_EQ(init.size(), 1518u);
    auto f32 = [&](std::size_t at) {
        float v;
        std::memcpy(&v, init.data() + at, 4);
        return v;
    };
    std::int16_t vessel = 0, reflux = 0;
    std::memcpy(&vessel, init.data() + 326, 2);
    std::memcpy(&reflux, init.data() + 336, 2);
    EXPECT_EQ(vessel, 1) << "a condenser vessel";
    EXPECT_EQ(reflux, 3) << "its reflux from the loop";
    EXPECT_EQ(f32(90), 4.0f);
    EXPECT_EQ(f32(110), 400.0f) << "the upstream pressure";
    EXPECT_EQ(f32(138), 0.1f) << "the offset given";
    const std::pair<std::size_t, float> fresh[] = {
        {94, 10.0f}, {102, 0.98f}, {134, 0.0625f}, {294, 4.0f}, {298, 20.0f}};
    for (const auto& [at, v] : fresh)
        EXPECT_EQ(f32(at), v) << "byte " << at;
}

// A column's initial charge written by tavjob holds its total amount beside the component
// amounts: 3 + 4 + 3 = 10 lbmol, 0.25 + 0.5 + 0 = 0.75 lbmol; a later charge statement writes
// its amounts over the first ones (5 over the 1 of "1,2,3" leaves 5 + 2 + 3 = 10 lbmol); no
// charge leaves both at 0.
TEST(TavjobDynamic, InitialChargeHoldsItsTotal)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    struct Case
    {
        const char* job;
        const char* charge;
        std::vector<float> amounts;
        float total;
    } cases[] = {
        {"CA",
         "start charge charge 3,4,3 chargetemperature 560 chargepressure 110",
         {3, 4, 3},
         10.0f},
        {"CB", "chargepressure 110 charge 0.25,0.5,0 start charge", {0.25f, 0.5f, 0}, 0.75f},
        {"CC", "charge 1,2,3 start charge charge 5", {5, 2, 3}, 10.0f},
        {"CD", "charge 0,0,0", {0, 0, 0}, 0.0f},
        {"CE", "condenser 2", {0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        home.writeFile("work/ch.txt", std::string("job ") + c.job +
                                          "\ncomponents 4 6 34\nmodel 3 3\n"
                                          "stream 1 T 560 P 110 flows 30 40 30\n"
                                          "unit 2 TOWR in 1 out 2 3 set 2=6 3=3\n"
                                          "dyncolumn 2 " +
                                          c.charge + "\n");
        std::string out;
        ASSERT_EQ(runIn(home, work, std::string("tavjob ch.txt ") + c.job, out), 0) << out;
        const std::string folder = work + "/" + c.job + "/" + c.job;
        std::istringstream list(readText(folder + ".XDR"));
        std::string extension;
        for (std::string unit, zero, kind, ext; list >> unit >> zero >> kind >> ext;)
            if (unit == "2" && kind == "INIT")
                extension = ext;
        ASSERT_FALSE(extension.empty());
        const std::string init = readText(folder + "." + extension);
        ASSERT_EQ(init.size(), 1518u);
        auto f32 = [&](std::size_t at) {
            float v;
            std::memcpy(&v, init.data() + at, 4);
            return v;
        };
        for (std::size_t i = 0; i < c.amounts.size(); ++i)
            EXPECT_EQ(f32(490 + 4 * i), c.amounts[i]) << "component " << i + 1;
        EXPECT_EQ(f32(490 + 4 * c.amounts.size()), 0.0f) << "no amount past the components";
        EXPECT_FLOAT_EQ(f32(1290), c.total) << "the charge's total";
    }
}

// The solids statements: wrong ones are refused naming the file, the line and what is wrong;
// a distribution of a stream that is no feed or of a component that is no solid is refused as a
// whole.
TEST(TavjobSolids, BadSolidsStatementsAreRefused)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    std::string out;
    const std::pair<const char*, const char*> bad[] = {
        {"solids methane\n", "not one of the job's components"},
        {"sizes 10 0 20\n", "is not above 0"},
        {"psd 1 water 0.5 0.5\n", "one fraction per size"},
        {"sizes 1 2\npsd 1 water 0.5 -0.5\n", "negative"},
        {"sizes 1 2\npsd 1 water 0 0\n", "add up to 0"},
    };
    for (const auto& [lines, why] : bad) {
        home.writeFile("work/bad.txt", std::string("job BAD\ncomponents water nitrogen\n"
                                                   "model 3 3\nsolids water\n") +
                                           lines + "stream 1 T 540 P 20 flows 1 1\n");
        EXPECT_NE(runIn(home, work, "tavjob bad.txt BAD", out), 0) << lines;
        EXPECT_NE(out.find("bad.txt"), std::string::npos) << out;
        EXPECT_NE(out.find(why), std::string::npos) << lines << out;
    }
    const std::pair<const char*, const char*> whole[] = {
        {"sizes 1 2\npsd 7 water 0.5 0.5\n", "is not a feed stream"},
        {"sizes 1 2\npsd 1 nitrogen 0.5 0.5\n", "is not listed by \"solids\""},
    };
    for (const auto& [lines, why] : whole) {
        home.writeFile("work/bad.txt", std::string("job BAD\ncomponents water nitrogen\n"
                                                   "model 3 3\nsolids water\n") +
                                           lines + "stream 1 T 540 P 20 flows 1 1\n");
        EXPECT_NE(runIn(home, work, "tavjob bad.txt BAD", out), 0) << lines;
        EXPECT_NE(out.find(why), std::string::npos) << lines << out;
    }
}

// The exchanger statement writes the module's data file of the unit; bad fields, values and
// units are refused with the description's name and what is wrong.
TEST(TavjobExchanger, ModuleDataWrittenAndBadStatementsRefused)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    std::string out;
    const std::string base = "job HX\ncomponents water\nmodel 3 3\n"
                             "stream 1 T 600 P 50 flows 100\nstream 2 T 520 P 50 flows 100\n"
                             "unit 1 HTXR in 1 2 out 3 4 set 4=560\n";
    home.writeFile("work/hx.txt", base + "exchanger 1 tube.count=158 shell.diameter=21.25\n");
    ASSERT_EQ(runIn(home, work, "tavjob hx.txt HX", out), 0) << out;
    const std::pair<const char*, const char*> bad[] = {
        {"exchanger 1 tube.length\n", "is not FIELD=VALUE"},
        {"exchanger 1 tube.colour=3\n", "is not a field of the exchanger module's data"},
        {"exchanger 1 tube.length=long\n", "is not a number"},
        {"exchanger 1 tube.passes=2.5\n", "is not a whole number"},
        {"exchanger 0 tube.passes=2\n", "is not a unit id"},
        {"exchanger 9 tube.passes=2\n", "\"exchanger 9\" names no unit of the job"},
    };
    for (const auto& [line, why] : bad) {
        home.writeFile("work/bad.txt", base + line);
        EXPECT_NE(runIn(home, work, "tavjob bad.txt BAD", out), 0) << line;
        EXPECT_NE(out.find("bad.txt"), std::string::npos) << out;
        EXPECT_NE(out.find(why), std::string::npos) << line << out;
    }
}

// The assay statements give the job's assay files; bad statements are refused with the line.
TEST(TavjobAssay, AssayFilesWrittenAndBadStatementsRefused)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    std::string out;
    const std::string head = "job CRUDE\ncomponents 62 2 4\nmodel 3 3\n"
                             "stream 1 T 540 P 20 flows 1 1 1\n";
    home.writeFile("work/crude.txt",
                   head + "assay methods 2 1 0\nassay ranges 100F 800F 20 800F 1400F 6\n"
                          "assay stream 1 rate 5000 water 50 sg 0.87 curve D86 5:150F 50:400F "
                          "95:700F light 4=1.5 crude 7 own\n");
    // The assay alone is no flowsheet yet: the job is written, and its run would refuse it.
    ASSERT_EQ(runIn(home, work, "tavjob crude.txt CRUDE", out), WrittenButRunRefuses) << out;
    EXPECT_NE(out.find("crude.txt: Error: the flowsheet has no unit operations."),
              std::string::npos)
        << out;
    std::string cip, ciq;
    ASSERT_TRUE(tav::readFile(work + "/CRUDE/CRUDE.CIP", cip)) << out;
    ASSERT_TRUE(tav::readFile(work + "/CRUDE/CRUDE.CIQ", ciq));
    // One stream, three light ends (water, methane, propane), two ranges, the methods.
    EXPECT_EQ(cip.substr(0, cip.find('\n')), " 1 3 2 2 1 0 0 1");
    // Stream 1: SG, D86 (type 1), three points, no gravity curve, volume basis, Bpsd.
    EXPECT_NE(cip.find(" 1 0 2 1 3 0 1 1\n"), std::string::npos) << cip;
    // 150 F = 609.67 R; propane's 1.5 % after water and methane.
    EXPECT_NE(cip.find("6.096700e+02"), std::string::npos) << cip;
    EXPECT_NE(cip.find(" 0.000000e+00 0.000000e+00 1.500000e+00\n"), std::string::npos) << cip;
    EXPECT_EQ(ciq, "1\n7\n");

    const std::pair<const char*, const char*> bad[] = {
        {"assay stream 1 rate 10 api 30 curve XYZ 5:100\n", "the curve type is"},
        {"assay stream 1 api 30 curve TBP 5:100 50:200\n", "its rate is needed"},
        {"assay stream 1 rate 10 api 30\n", "a curve (or a crude number) is needed"},
        {"assay ranges 800F 100F 5\n", "an end above its start"},
        {"assay stream 1 rate 10 api 30 curve TBP 5:100 light 9=1\n", "is not a component"},
        {"assay pumps 1\n", "stream, ranges or methods expected"},
        // A crude rate of 0 or less would leave every stream of the assay without flow.
        {"assay stream 1 rate -5000 api 30 curve TBP 5:100 50:200\n",
         "the rate -5000 is not a rate above 0"},
        {"assay stream 1 rate 5000 water -50 api 30 curve TBP 5:100 50:200\n",
         "the water rate -50 is not a rate from 0"},
    };
    for (const auto& [lines, why] : bad) {
        home.writeFile("work/bad.txt", head + lines);
        EXPECT_NE(runIn(home, work, "tavjob bad.txt BAD", out), 0) << lines;
        EXPECT_NE(out.find(why), std::string::npos) << lines << out;
    }
}

// A batch column runs the steps its parameter 3 counts: a batch step beyond them, which would
// never run, is refused.
TEST(TavjobBatchSteps, AStepBeyondTheColumnsCountIsRefused)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string step = " startup 2 first 0 3 second 0 10 dt 0.05 time 1 record 1\n";
    home.writeFile("work/bc.txt", "job BC\ncomponents 4 5\nmodel 3 3\n"
                                  "unit 1 BATC out 2 3 set 2=5 3=2 4=1 5=2 6=1 8=0 9=14.696\n"
                                  "batchstep 1 1" +
                                      step + "batchstep 1 2" + step + "batchstep 1 3" + step);
    std::string out;
    EXPECT_NE(runIn(home, work, "tavjob bc.txt BC", out), 0) << out;
    EXPECT_NE(out.find("batch step 3 of unit 1: the column's parameter 3 (Number of operating "
                       "steps) is 2, so the step would never run"),
              std::string::npos)
        << out;
}

// A step's record holds one end, its time or its stop test: both given, the later overwrote the
// other (a purity stop of 0.99999 followed by "time 9" ran 9 h and printed a stop value of 9), so
// the two together are refused, in either order; each alone is written.
TEST(TavjobBatchSteps, ATimeAndAStopTestInOneStepAreRefused)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string head = "job BC\ncomponents benzene toluene\nmodel 9 5\n"
                             "unit 1 BATC out 2 3 set 2=4 3=1 4=0.5 5=1 6=1 9=16 11=2\n"
                             "batchstep 1 1 charge 600 16 50 50 startup 1 first 0 1 second 0 10 ";
    for (const char* ends :
         {"stop 1 3 0.99999 range 1 1 time 9", "time 9 stop 1 3 0.99999 range 1 1"}) {
        home.writeFile("work/bc.txt", head + ends + "\n");
        std::string out;
        EXPECT_NE(runIn(home, work, "tavjob bc.txt BC", out), 0) << ends << out;
        EXPECT_NE(
            out.find("a step ends either after its \"time\" or on its \"stop\" test, not both"),
            std::string::npos)
            << ends << out;
    }
    for (const char* ends : {"stop 1 3 0.99999 range 1 1", "time 9"}) {
        home.writeFile("work/bc.txt", head + ends + "\n");
        std::string out;
        EXPECT_EQ(runIn(home, work, "tavjob bc.txt BC", out), 0) << ends << out;
    }
}

// A calculator unit's equation file is copied under the name the unit reads; a file that cannot
// be read, a unit given twice or a unit that is no calculator is refused.
TEST(TavjobCalculator, EquationFileCopiedAndBadStatementsRefused)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/eq.txt", "Tavrino_Link eq {\nfloat x;\nx = 1;\n}\n");
    const std::string head = "job CAL\ncomponents water\nmodel 3 3\n"
                             "stream 1 T 80F P 100psia flows 100\n"
                             "unit 7 CALC in 1 out 2\nunit 8 MIXE in 2 out 3\n";
    home.writeFile("work/cal.txt", head + "calculator 7 eq.txt\n");
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob cal.txt CAL", out), 0) << out;
    EXPECT_EQ(readText(work + "/CAL/CALC7.TXT"), "Tavrino_Link eq {\nfloat x;\nx = 1;\n}\n");

    const std::pair<const char*, const char*> bad[] = {
        {"calculator 7 missing.txt\n", "cannot be read"},
        {"calculator 7\n", "takes a unit id and one file name"},
        {"calculator seven eq.txt\n", "is not a unit id"},
        {"calculator 7 eq.txt\ncalculator 7 eq.txt\n", "already"},
        {"calculator 8 eq.txt\n", "no CALC unit"},
    };
    for (const auto& [line, why] : bad) {
        home.writeFile("work/bad.txt", head + line);
        EXPECT_NE(runIn(home, work, "tavjob bad.txt BAD", out), 0) << line;
        EXPECT_NE(out.find(why), std::string::npos) << line << out;
    }
}

// Tray sections of a column: each faulty statement is refused with what is wrong.
TEST(TavjobTrays, FaultyTrayStatementsAreRefusedWithTheirReason)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string head = "job TR\ncomponents methane ethane\nmodel 3 3\n"
                             "stream 1 T 300K P 30bar flows 1 1\n"
                             "unit 1 TOWR in 1 out 2 3 set 2=10 3=5\n";
    struct Case
    {
        const char* lines;
        const char* reason;
    };
    for (const Case& c :
         {Case {"tray 1 1\n", "needs a \"trays\" statement before \"tray\""},
          Case {"trays 1 mesh\n", "\"mesh\" is not sieve, valve or bubblecap"},
          Case {"trays 1 sieve\ntrays 1 valve\n", "has its \"trays\" statement already"},
          Case {"trays 1 sieve\ntray 1 2\n", "tray section 2 of unit 1 does not follow section 0"},
          Case {"trays 1 sieve\ntray 1 1 lift=0.3\n", "\"lift=0.3\" is not name=value"},
          Case {"trays 1 valve\ntray 1 1 passes=1.5\n", "\"1.5\" is not a whole number"},
          Case {"trays 1 bubblecap\ntray 1 1 pitch=x\n", "\"x\" is not a number"},
          Case {"trays 1 sieve\ntray 1 1 diameter=4 spacing=18\n", nullptr}}) {
        home.writeFile("work/tr.txt", head + c.lines);
        std::string out;
        const int status = runIn(home, work, "tavjob tr.txt TR", out);
        if (!c.reason) {
            EXPECT_EQ(status, 0) << out;
            continue;
        }
        EXPECT_NE(status, 0) << c.lines;
        EXPECT_NE(out.find(c.reason), std::string::npos) << c.lines << out;
    }
}

// Packed sections of a column: each faulty statement is refused with what is wrong.
TEST(TavjobPacking, FaultyPackingStatementsAreRefusedWithTheirReason)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string head = "job PK\ncomponents methane ethane\nmodel 3 3\n"
                             "stream 1 T 300K P 30bar flows 1 1\n"
                             "unit 1 TOWR in 1 out 2 3 set 2=10 3=5\n";
    struct Case
    {
        const char* lines;
        const char* reason;
    };
    for (const Case& c :
         {Case {"pack 1 1\n", "needs a \"packing\" statement before \"pack\""},
          Case {"packing 1 mesh\n", "\"mesh\" is not factor, constant, billet or structured"},
          Case {"packing 1 factor\npacking 1 constant\n", "has its \"packing\" statement already"},
          Case {"packing 1 factor\npack 1 2\n", "packed section 2 of unit 1 does not follow"},
          Case {"packing 1 factor\npack 1 1 c1=2\n", "\"c1=2\" is not name=value"},
          Case {"packing 1 constant\npack 1 1 row=1.5\n", "\"1.5\" is not a whole number"},
          Case {"packing 1 billet\npack 1 1 factor=26\n", "\"factor=26\" is not name=value"},
          // The shipped constants have 53 rows: row 200 is none of them.
          Case {"packing 1 billet\npack 1 1 row=200\n",
                "pk.txt, line 7: row 200 is past the 53 rows of the packing constants"},
          Case {"packing 1 constant\npack 1 1 kind=99\n",
                "pk.txt, line 7: packed section 1 of unit 1: kind=99 is not one of 0 random"},
          Case {"packing 1 constant\npack 1 1 kind=-1\n", "kind=-1 is not one of 0 random"},
          Case {"packing 1 factor\npack 1 1 drop=x\n", "\"x\" is not a number"},
          // A section the rating could not rate: a sizing without what it sizes for, a rating
          // without its diameter, stages that take in the condenser or the reboiler.
          Case {"packing 1 factor\npack 1 1 factor=56\n",
                "packed section 1 of unit 1: mode=0 sizes the section for a pressure drop, and "
                "neither drop (in of water per ft) nor sectiondrop (psi) is given"},
          Case {"packing 1 factor\npack 1 1 mode=1 drop=0.5\n",
                "mode=1 rates the section at its diameter, and no diameter is given"},
          Case {"packing 1 billet\npack 1 1 flood=0\n",
                "mode=0 sizes the section for a flooding per cent, and no flood is given"},
          // A packing of no factor, surface or voids: a factor of 0 was rated at "0.000 %" of
          // flood on every stage, its drops not calculated.
          Case {"packing 1 factor\npack 1 1 mode=1 diameter=2 factor=0\n",
                "pk.txt, line 7: packed section 1 of unit 1: factor=0 is no packing factor (1/ft, "
                "above 0)"},
          Case {"packing 1 constant\npack 1 1 mode=1 diameter=2 void=0.95\n",
                "area=0 is no specific area of a packing (m2/m3, above 0)"},
          Case {"packing 1 constant\npack 1 1 mode=1 diameter=2 area=200\n",
                "void=0 is no void fraction of a packing (above 0 and below 1)"},
          Case {"packing 1 constant\npack 1 1 mode=1 diameter=2 area=200 void=1\n",
                "void=1 is no void fraction of a packing"},
          Case {"packing 1 constant\npack 1 1 kind=1 area=200 void=0.95 c1=2 n1=-0.1 c2=2 "
                "n2=-0.1\npack 1 2 first=6 last=8\n",
                "pk.txt, line 8: packed section 2 of unit 1: area=0 is no specific area"},
          Case {"stream 4 T 300K P 30bar flows 1 1\n"
                "unit 2 TOWR in 4 out 5 6 set 2=10 3=5 16=1 21=4\npacking 2 factor\n"
                "pack 2 1 first=1 last=10 drop=0.5\n",
                "packed section 1 of unit 2: first=1 is no packed stage (the packed stages of the "
                "column's 10 are 2 to 9, stage 1 its condenser, stage 10 its reboiler); last=10 is "
                "no packed stage from first=1"},
          Case {"packing 1 structured\npack 1 1 type=M250\n", "\"M250\" is not a type from"},
          Case {"packing 1 structured\npack 1 1 flood=80\n", "\"flood=80\" is not name=value"},
          Case {"packing 1 structured\npack 1 1 type=9 material=13 hetp=1.5 given=0\n"
                "pack 1 2 first=3 last=6\n",
                nullptr},
          Case {"packing 1 constant\npack 1 1 kind=1 area=200 void=0.95 c1=2 n1=-0.1 c2=2 "
                "n2=-0.1\n"
                "pack 1 2 first=6 last=8 area=200 void=0.95 c1=2 n1=-0.1 c2=2 n2=-0.1\n",
                nullptr}}) {
        home.writeFile("work/pk.txt", head + c.lines);
        std::string out;
        const int status = runIn(home, work, "tavjob pk.txt PK", out);
        if (!c.reason) {
            EXPECT_EQ(status, 0) << out;
            continue;
        }
        EXPECT_NE(status, 0) << c.lines;
        EXPECT_NE(out.find(c.reason), std::string::npos) << c.lines << out;
    }
}

// A pump's curve: points with a flow of 0 or less, a wrong machine or missing numbers are
// refused with what is wrong; more than 40 points over several statements too.
TEST(TavjobCurve, BadCurveStatementsAreRefused)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string head = "job CRV\ncomponents water\nmodel 3 3\n"
                             "stream 1 T 80F P 1atm flows 100\nunit 1 PUMP in 1 out 2 set 24=2\n";
    home.writeFile("work/crv.txt", head + "curve 1 pump 100 0.6 250 250 0.75 180\n");
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob crv.txt CRV", out), 0) << out;
    std::string many = "curve 1 pump";
    for (int k = 1; k <= 41; ++k)
        many += " " + std::to_string(10 * k) + " 0.7 100";
    const std::pair<std::string, const char*> bad[] = {
        {"curve 1 pump 0 0.6 250\n", "flow of a curve point must be above 0"},
        {"curve 1 fan 100 0.6 250\n", "is not pump or compressor"},
        {"curve 1 pump 100 0.6\n", "takes a unit id"},
        {"curve 1 pump 100 x 250\n", "is not a number"},
        {"curve 9 pump 100 0.6 250\n", "names no unit"},
        {many + "\n", "at most 40 points"},
    };
    for (const auto& [line, why] : bad) {
        home.writeFile("work/bad.txt", head + line);
        EXPECT_NE(runIn(home, work, "tavjob bad.txt BAD", out), 0) << line;
        EXPECT_NE(out.find(why), std::string::npos) << line << out;
    }
}

// The job's own NRTL pair: an nrtl line with a field missing, a component twice or a component
// outside the job is refused with the description's name and what is wrong.
TEST(TavjobNrtl, BadNrtlStatementsAreRefused)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    std::string out;
    const std::pair<const char*, const char*> bad[] = {
        {"nrtl water 1-butanol 1226.9 -59.3\n", "takes two components"},
        {"nrtl water water 1226.9 -59.3 0.3\n", "two different components"},
        {"nrtl water methane 1226.9 -59.3 0.3\n", "not one of the job's components"},
    };
    for (const auto& [lines, why] : bad) {
        home.writeFile("work/bad.txt",
                       std::string("job BAD\ncomponents water 1-butanol\nmodel 10 3\n") + lines +
                           "stream 1 T 540 P 20 flows 1 1\n");
        EXPECT_NE(runIn(home, work, "tavjob bad.txt BAD", out), 0) << lines;
        EXPECT_NE(out.find("bad.txt"), std::string::npos) << out;
        EXPECT_NE(out.find(why), std::string::npos) << lines << out;
    }
}

// A column's interaction-parameter sets by stage range ("traybip"): one to five ranges of a
// unit of the job; a range that ends before it starts, a set outside 1 to 10, a missing number
// or a unit the job lacks are refused with what is wrong.
TEST(TavjobTrayBip, BadRangesAreRefused)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string head = "job TBP\ncomponents 4 5\nmodel 3 3\n"
                             "stream 1 T 450 P 100 flows 50 50\nunit 1 SCDS in 1 out 2 3\n";
    home.writeFile("work/tbp.txt", head + "traybip 1 2 4 2 6 9 3\n");
    std::string out;
    // A column without its stages is written for the window to finish; its run would refuse it.
    ASSERT_EQ(runIn(home, work, "tavjob tbp.txt TBP", out), WrittenButRunRefuses) << out;
    EXPECT_NE(out.find("tbp.txt, line 5: Error: unit 1 (SCDS) parameter 2 \"Number of stages\" is "
                       "0"),
              std::string::npos)
        << out;
    const std::pair<std::string, const char*> bad[] = {
        {"traybip 1 4 2 2\n", "ends before it starts"},
        {"traybip 1 2 4 0\n", "is not an interaction-parameter set"},
        {"traybip 1 2 4\n", "takes the unit id and one to five stage ranges"},
        {"traybip 1 1 1 2 2 2 2 3 3 2 4 4 2 5 5 2 6 6 2\n", "one to five stage ranges"},
        {"traybip 7 2 4 2\n", "names no unit"},
    };
    for (const auto& [line, why] : bad) {
        home.writeFile("work/bad.txt", head + line);
        EXPECT_NE(runIn(home, work, "tavjob bad.txt BAD", out), 0) << line;
        EXPECT_NE(out.find(why), std::string::npos) << line << out;
    }
}

namespace {

/// The libraries the loader maps at a program's start, as it lists them without running the
/// program (LD_TRACE_LOADED_OBJECTS, what ldd shows).
std::string librariesMappedAtStart(const std::string& program)
{
    const std::string command = "LD_TRACE_LOADED_OBJECTS=1 '" + program + "' 2>&1";
    std::string listing;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe))
            listing += buffer;
        ::pclose(pipe);
    }
    return listing;
}

} // namespace

TEST(TavjobProgramStart, CalculatingProgramsLoadNoWindowArchiveOrDataSourceLibraries)
{
    // The programs that the tests and a user's scripts start for every job: they load the
    // calculating libraries, and neither Qt, nor the archive libraries, nor the ODBC driver
    // manager (loaded by the first call that reaches a data source).
    for (const char* name : {"tavjob", "VQ5"}) {
        const std::string listing = librariesMappedAtStart(tav::programDirectory() + "/" + name);
        ASSERT_NE(listing.find("libVqxDll.so"), std::string::npos) << name << '\n' << listing;
        for (const char* library : {"libQt6", "libzip.so", "libcrypto.so", "libodbc.so"})
            EXPECT_EQ(listing.find(library), std::string::npos)
                << name << " loads " << library << '\n'
                << listing;
    }
}

// A mistake in a description is refused by the line that holds it, with its cause: a mode the
// unit does not have (not the unit of the set value it leaves without a quantity), a stream named
// twice among a unit's connections, a convergence tolerance the job's single-precision values
// cannot meet, a line sizing without lines, curve points out of order.
TEST(TavjobMessages, EachMistakeNamesItsCauseAndLine)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string head = "job M\nunits SI\ncomponents methane propane\nmodel 3 3\n"
                             "stream 1 T 20C P 3MPa flows 1 1\n";
    const struct
    {
        const char* line; ///< line 6 of the description
        const char* cause;
    } cases[] = {
        {"unit 1 FLAS in 1 out 2 3 set 2=1 3=1.5 4=3MPa",
         "unit 1 (FLAS) parameter 3 \"First set value\" is 1.5: a number of -0.0001 to 1 (the "
         "vapour fraction)"},
        {"unit 1 FLAS in 1 out 2 3 set 2=12 3=-20C",
         "unit 1 parameter 2 = 12 is not a mode of FLAS (it takes 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, "
         "10;"},
        {"unit 1 FLAS in 1 out 2 2 set 2=2 3=-20C 4=3MPa",
         "stream 2 is named twice as an outlet of the unit"},
        {"unit 1 FLAS in 1 out 1 3 set 2=2 3=-20C 4=3MPa",
         "stream 1 is named twice as an inlet and as an outlet of the unit"},
        {"convergence tolerance 1e-8",
         "the tolerance 1e-8 cannot be met: the job keeps its values in single precision, and "
         "the lowest usable tolerance is 1e-6"},
        {"report show linesizing",
         "\"show linesizing\" sizes the lines that \"line\" statements describe, and the "
         "description has none"},
        {"assay stream 1 rate 100 api 30 curve TBP 10:300C 10:350C",
         "curve point 10:350C does not follow 10:300C: the percents distilled rise"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        home.writeFile("work/m.txt", head + c.line + "\n");
        std::string out;
        EXPECT_NE(runIn(home, work, "tavjob m.txt M", out), 0) << out;
        EXPECT_NE(out.find("m.txt, line 6: "), std::string::npos) << out;
        EXPECT_NE(out.find(c.cause), std::string::npos) << out;
    }
    // The lowest usable tolerance itself is taken, and a valid mode converts its set values.
    home.writeFile("work/m.txt", head + "unit 1 FLAS in 1 out 2 3 set 2=2 3=-20C 4=3MPa\n"
                                        "convergence tolerance 1e-6\n");
    std::string out;
    EXPECT_EQ(runIn(home, work, "tavjob m.txt M", out), 0) << out;
}

// A job the run refuses names the cause: a unit that fails the data check with the line of the
// description that gives it; an assay it cannot characterise with why: a crude the crude oil data
// base does not hold (not a fault of reading the data base), a distillation curve that falls.
TEST(TavjobMessages, TheRunNamesTheCauseOfARefusedJob)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string assay = "job CR\ncomponents 62 2 3 4 5 6\nmodel 3 3\n"
                              "stream 1 T 540 P 20 flows 0 0 0 0 0 0\n";
    // The run names the unit's line by the description's absolute path, resolved as tavjob wrote
    // the job (given relative to the folder it was run in), so that it is found from anywhere.
    const std::string description = std::filesystem::canonical(work).string() + "/c.txt";
    const struct
    {
        std::string text;
        std::string cause;
        // What tavjob says of it: the run's data check's refusal, by the line where it names a
        // unit (an assay alone is no flowsheet yet; the run characterises it first).
        const char* written;
    } cases[] = {
        {"job CR\ncomponents methane propane\nmodel 3 3\nstream 1 T 500 P 300 flows 1 1\n"
         "unit 1 VESL in 1 out 2 3 4 set 2=2 3=500 4=300\n",
         "Error: unit 1 (" + description + ", line 5): the split fractions add up to 0.",
         "c.txt, line 5: Error: unit 1: the split fractions add up to 0."},
        {assay + "assay stream 1 rate 1000 crude 4\n",
         "Crude oil 4 is not in the crude oil data base",
         "c.txt: Error: the flowsheet has no unit operations."},
        {assay + "assay stream 1 rate 1000 api 35 curve TBP 10:200F 30:150F 90:600F\n",
         "could not be characterised; nothing was run: stream 1: distillation temperature falls "
         "as the percent rises.",
         "c.txt: Error: the flowsheet has no unit operations."},
    };
    for (const auto& [text, cause, written] : cases) {
        SCOPED_TRACE(cause);
        home.writeFile("work/c.txt", text);
        std::string out;
        ASSERT_EQ(runIn(home, work, "tavjob c.txt CR", out), WrittenButRunRefuses) << out;
        EXPECT_NE(out.find(written), std::string::npos) << out;
        EXPECT_EQ(runIn(home, work, "VQ5 /R CR", out), 4) << out;
        EXPECT_NE(out.find(cause), std::string::npos) << out;
    }
}

// The crude tower's statements take their values with the units of the job's quantities, as the
// other statements do (a plain number stays in the internal unit): the example tower written
// with kPa, C, kmol/h and kW runs to the same profile; a unit of another quantity is refused.
TEST(TavjobCrude, StatementsTakeValuesWithTheirUnits)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string example = readText(TAV_SOURCE_DIR "/examples/crude-tower.txt");
    // NIST SP 811: 1 psi = 6.894757 kPa, 1 lb = 0.45359237 kg, 1 Btu/h = 0.29307107 W;
    // t/C = (T/R - 491.67) / 1.8.
    const std::pair<const char*, const char*> withUnits[] = {
        {"pressure 22 drop 6", "pressure 151.6847kPa drop 41.36854kPa"},
        {"steam 50 860 60\n", "steam 22.67962kmol/h 204.6278C 413.6854kPa\n"},
        {"pressure 20 distillate 200 reflux 300 temperature 600",
         "pressure 137.8951kPa distillate 90.71847kmol/h reflux 136.0777kmol/h "
         "temperature 60.18333C"},
        {"rate 300 duty -2e6", "rate 136.0777kmol/h duty -586.1421kW"},
    };
    std::string converted = example;
    for (const auto& [plain, unit] : withUnits) {
        const auto at = converted.find(plain);
        ASSERT_NE(at, std::string::npos) << plain;
        converted.replace(at, std::strlen(plain), unit);
    }
    std::map<std::string, std::vector<double>> temperatures;
    for (const auto& [name, text] :
         {std::pair {"PLAIN", example}, std::pair {"UNITS", converted}}) {
        home.writeFile(std::string("work/") + name + ".txt", text);
        std::string out;
        ASSERT_EQ(runIn(home, work, std::string("tavjob ") + name + ".txt " + name, out), 0) << out;
        ASSERT_EQ(runIn(home, work, std::string("VQ5 /R ") + name, out), 0) << out;
        const auto trays = tav::test::CsvTableReader::read(work + "/" + name + "/TRAYS.CSV");
        const int t = trays.column("Temp F");
        ASSERT_GE(t, 0) << trays.join(trays.header);
        for (const auto& row : trays.rows)
            if (!row[std::size_t(t)].empty())
                temperatures[name].push_back(std::atof(row[std::size_t(t)].c_str()));
    }
    ASSERT_GE(temperatures["PLAIN"].size(), 16u);
    ASSERT_EQ(temperatures["PLAIN"].size(), temperatures["UNITS"].size());
    for (std::size_t k = 0; k < temperatures["PLAIN"].size(); ++k)
        EXPECT_NEAR(temperatures["UNITS"][k], temperatures["PLAIN"][k], 0.2) << "stage row " << k;

    std::string bad = example;
    bad.replace(bad.find("pressure 22 drop 6"), 18, "pressure 22C drop 6");
    home.writeFile("work/bad.txt", bad);
    std::string out;
    EXPECT_NE(runIn(home, work, "tavjob bad.txt BAD", out), 0);
    EXPECT_NE(out.find("\"C\" is not a unit of pressure"), std::string::npos) << out;
    EXPECT_NE(out.find("bad.txt, line 24"), std::string::npos) << out;
}

namespace {

/// Whether two files of a job hold the same values: alike byte for byte but for numbers that
/// agree to a relative `tolerance` (a double, or a float at four times it), where a value in
/// another unit was turned into the internal one.
bool sameValues(const std::string& a, const std::string& b, double tolerance, std::string& where)
{
    if (a.size() != b.size()) {
        where = "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
        return false;
    }
    auto near = [](double x, double y, double tol) {
        return std::isfinite(x) && std::isfinite(y) && x != 0.0 &&
               std::fabs(x - y) <= tol * std::fabs(x);
    };
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        bool found = false;
        for (std::size_t o = i >= 7 ? i - 7 : 0; o <= i && o + 8 <= a.size() && !found; ++o) {
            double x = 0.0, y = 0.0;
            std::memcpy(&x, a.data() + o, 8);
            std::memcpy(&y, b.data() + o, 8);
            if (near(x, y, tolerance)) {
                found = true;
                i = o + 7;
            }
        }
        for (std::size_t o = i >= 3 ? i - 3 : 0; o <= i && o + 4 <= a.size() && !found; ++o) {
            float x = 0.0f, y = 0.0f;
            std::memcpy(&x, a.data() + o, 4);
            std::memcpy(&y, b.data() + o, 4);
            if (near(x, y, 4.0 * tolerance + 2e-7)) {
                found = true;
                i = o + 3;
            }
        }
        if (!found) {
            where = "byte " + std::to_string(i);
            return false;
        }
    }
    return true;
}

} // namespace

// The utility, exchanger and pack statements take a quantity with its unit: the job written
// holds what the same values in the internal units give. 567.8263341 W/m2-K = 100 x 5.678263341
// = 100 Btu/(h ft2 R); 46.45152 m2 = 500 x 0.09290304 = 500 ft2; 34.47378647 kPa = 5 x
// 6.894757293 = 5 psi; 1.2192 m = 4 ft, 3048 mm = 10 ft, 206.8427188 kPa = 30 psia; 4.8768 m =
// 16 ft, 539.75 mm = 21.25 in, 100 F = 559.67 R.
TEST(TavjobUnits, UtilityExchangerAndPackTakeTheirQuantitiesWithUnits)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string head =
        "components 4 5 6 62\nmodel 3 3\nstream 1 T 580 P 160 flows 40 30 30 0\n"
        "stream 7 T 500 P 60 flows 0 0 0 1000\n"
        "stream 9 T 800 P 300 flows 0 0 0 1000\n"
        "stream 11 T 600 P 50 flows 0 0 0 100\n"
        "stream 12 T 520 P 50 flows 0 0 0 100\n"
        "unit 1 SCDS in 1 7 9 out 2 3 8 10 set 2=12 3=6 8=1 10=1 11=3 13=4 "
        "14=60 24=2 25=3 34=150\n"
        "unit 2 HTXR in 11 12 out 13 14 set 4=560\n"
        "packing 1 factor\n";
    const std::string internal = "utility 1 condenser in 7 out 8 u 100 area 500 dp 5\n"
                                 "pack 1 1 mode=1 diameter=4 height=10 pressure=30\n"
                                 "exchanger 2 tube.length=16 shell.diameter=21.25 "
                                 "tubeside.tIn=559.67 general.tubeAllowedDP=10 fin.height=0.05 "
                                 "fin.thickness=0.012 fin.outsideDiameter=1\n";
    // The fins' sizes in in: 0.05 x 25.4 = 1.27 mm, 0.012 x 25.4 = 0.3048 mm, 1 in = 25.4 mm.
    const std::string units =
        "utility 1 condenser in 7 out 8 u 567.8263341W/m2-K area 46.45152m2 dp 34.47378647kPa\n"
        "pack 1 1 mode=1 diameter=1.2192m height=3048mm pressure=206.8427188kPa\n"
        "exchanger 2 tube.length=4.8768m shell.diameter=539.75mm tubeside.tIn=100F "
        "general.tubeAllowedDP=68.94757293kPa fin.height=1.27mm fin.thickness=0.3048mm "
        "fin.outsideDiameter=25.4mm\n";
    std::string out;
    home.writeFile("work/a.txt", "job A\n" + head + internal);
    ASSERT_EQ(runIn(home, work, "tavjob a.txt A", out), 0) << out;
    home.writeFile("work/b.txt", "job B\n" + head + units);
    ASSERT_EQ(runIn(home, work, "tavjob b.txt B", out), 0) << out;
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(work + "/A")) {
        // The files of job A and of job B: "A.402" and "B.402". The drawing holds the job's
        // name and folder.
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || entry.path().stem() != "A" || ext == ".vqx")
            continue;
        std::string a, b, where;
        ASSERT_TRUE(tav::readFile(entry.path().string(), a));
        ASSERT_TRUE(tav::readFile(work + "/B/B" + ext, b)) << ext;
        EXPECT_TRUE(sameValues(a, b, 1e-9, where)) << ext << ": " << where;
        ++compared;
    }
    EXPECT_GT(compared, 3) << "the unit files compared";

    // In a job of SI units a value without its unit is said on its line, with what it is in SI:
    // 100 x 5.678263 = 567.83 W/m2-K, 4 x 0.3048 = 1.2192 m, 559.67 / 1.8 - 273.15 = 37.778 C,
    // 10 x 6.894757 = 68.948 kPa, 30 x 0.3048 = 9.144 m; one with its unit is not.
    home.writeFile("work/c.txt", "job C\nunits SI\n" + head + internal + "line 1 set 6=30\n");
    ASSERT_EQ(runIn(home, work, "tavjob c.txt C", out), 0) << out;
    for (const char* said :
         {"c.txt, line 13: utility 1 condenser u=100 has no unit: taken as 100 Btu/h-ft2-F, 567.83 "
          "W/m2-K",
          "c.txt, line 14: pack 1 1 diameter=4 has no unit: taken as 4 ft, 1.2192 m",
          "c.txt, line 15: exchanger 2 tubeside.tIn=559.67 has no unit: taken as 559.67 R, 37.778 "
          "C",
          "c.txt, line 15: exchanger 2 general.tubeAllowedDP=10 has no unit: taken as 10 psi, "
          "68.948 kPa",
          "c.txt, line 16: line field 6=30 has no unit: taken as 30 ft, 9.144 m",
          // A feed's too: 580 / 1.8 - 273.15 = 49.072 C, 160 x 6.894757 = 1103.2 kPa,
          // 40 x 0.45359237 = 18.144 kmol/h.
          "c.txt, line 5: stream 1 T 580 has no unit: taken as 580 R, 49.072 C",
          "c.txt, line 5: stream 1 P 160 has no unit: taken as 160 psia, 1103.2 kPa",
          "c.txt, line 5: stream 1 flow 40 has no unit: taken as 40 lbmol/h, 18.144 kmol/h"})
        EXPECT_NE(out.find(said), std::string::npos) << said << "\n" << out;
    home.writeFile("work/d.txt", "job D\nunits SI\n" + head + units);
    ASSERT_EQ(runIn(home, work, "tavjob d.txt D", out), 0) << out;
    for (const char* line : {"line 13:", "line 14:", "line 15:"})
        EXPECT_EQ(out.find(line), std::string::npos) << out;

    // A unit of another quantity, or on a field of no quantity, is refused on its line.
    const std::pair<const char*, const char*> bad[] = {
        {"utility 1 condenser in 7 out 8 u 100 area 500kg dp 5\n", "500kg"},
        {"pack 1 1 diameter=4kPa\n", "diameter=4kPa"},
        {"exchanger 2 tube.passes=2m\n", "tube.passes takes no unit"},
        {"exchanger 2 tube.length=16K\n", "tube.length=16K"},
        // The tube's roughness is relative (over its inside diameter): no length.
        {"exchanger 2 tube.roughness=0.05mm\n",
         "tube.roughness takes no unit (a relative roughness: the roughness over the tube's "
         "inside diameter)"},
    };
    for (const auto& [line, why] : bad) {
        home.writeFile("work/bad.txt", "job BAD\n" + head + line);
        EXPECT_NE(runIn(home, work, "tavjob bad.txt BAD", out), 0) << line;
        EXPECT_NE(out.find("bad.txt, line"), std::string::npos) << out;
        EXPECT_NE(out.find(why), std::string::npos) << line << out;
        EXPECT_FALSE(std::filesystem::exists(work + "/BAD")) << line;
    }
}

// Water and n-hexane, half each, by UNIFAC at 610 R (65.76 C) and 1 atm, just above their
// heteroazeotrope (61.6 C): a vapour and the water liquid. Water's vapour pressure there, 25.9 kPa
// (IAPWS: 25.03 kPa at 65 C, 26.16 kPa at 66 C), gives the vapour y_w = 25.9 / 101.325 = 0.256:
// 50 lbmol/h of hexane carry 50 x 0.256 / 0.744 = 17.2 lbmol/h of water, so vf = 0.672 (hexane's
// partial pressure, 75 kPa, below its own 92 kPa: no hexane liquid). With the three-phase option
// or without it the feed is that answer.
TEST(TavjobFeeds, AFeedAtTheEdgeOfTheThreeLiquidRegionIsItsAnswer)
{
    tav::test::TempHome home;
    for (const char* option : {"threephase\n", ""}) {
        SCOPED_TRACE(option);
        home.writeFile("f.txt", std::string("job F\ncomponents ethanol water hexane\nmodel 5 3\n"
                                            "stream 1 T 610 P 14.696 flows 0 50 50\n"
                                            "unit 1 VALV in 1 out 2 set 2=14.696\n") +
                                    option);
        std::filesystem::remove_all(home.path() + "/F");
        std::string out;
        ASSERT_EQ(runIn(home, home.path(), "tavjob f.txt F", out), 0) << out;
        const auto job = readJob(home.path() + "/F", "F");
        ASSERT_TRUE(job.opened);
        EXPECT_NEAR(job.streams.at(1).vapor_fraction, 0.672, 0.005) << out;
    }
}

namespace {

// A ramp point before the run's start, a negative delay and a feed at no state a stream can be
// in are refused by the line that gives them, by the domains of the parameter table (a time from
// the start of the run, a temperature of 1 R to 18,000 R), and no job is written; the same
// ramp and delay inside their domains are written.
TEST(TavjobDomains, DynamicInputsAndFeedsOutsideTheirDomainsAreRefusedByLine)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string head = "job DN\ncomponents water\nmodel 3 3\n";
    const std::string feed = "stream 1 T 80F P 100psia flows 100\n";
    const std::string ramp = "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 6=4 ";
    const std::string tail = "dynamic\nsegment 10 step 1\n";
    const struct
    {
        std::string text;
        int line;
        const char* cause;
    } cases[] = {
        {head + feed + ramp + "11=-20 12=5 31=100 32=200\nunit 2 DLAY in 2 out 3 set 2=6\n" + tail,
         5, "parameter 11 \"Time of point 1 (min)\" is -20: a number of 0 to 1e+09"},
        {head + feed + ramp + "11=0 12=20 31=100 32=200\nunit 2 DLAY in 2 out 3 set 2=-6\n" + tail,
         6, "parameter 2 \"Delay time (min)\" is -6: a number of 0 to 1e+09"},
        {head + "stream 1 T 1e30R P 100psia flows 100\n" + ramp +
             "11=0 12=20 31=100 32=200\nunit 2 DLAY in 2 out 3 set 2=6\n" + tail,
         4, "feed stream 1: its temperature of 1e+30 R is outside the domain of a temperature"},
        {head + "stream 1 T 80F P 1e9psia flows 100\n" + ramp +
             "11=0 12=20 31=100 32=200\nunit 2 DLAY in 2 out 3 set 2=6\n" + tail,
         4, "feed stream 1: its pressure of 1e+09 psia is outside the domain of a pressure"},
        // A measurement filter's time constant is not negative (it was taken as none).
        {head + feed + ramp + "11=0 12=20 31=100 32=200\nunit 2 PIDC set 2=100 43=-2\n" + tail, 6,
         "parameter 43 \"measurement filter time constant\" is -2: a number of 0 to 1e+09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        home.writeFile("work/d.txt", c.text);
        std::string out;
        EXPECT_NE(runIn(home, work, "tavjob d.txt DN", out), 0) << out;
        EXPECT_NE(out.find("d.txt, line " + std::to_string(c.line) + ": "), std::string::npos)
            << out;
        EXPECT_NE(out.find(c.cause), std::string::npos) << out;
        EXPECT_FALSE(tav::directoryExists(work + "/DN"));
    }
    home.writeFile("work/d.txt", head + feed + ramp +
                                     "11=0 12=20 31=100 32=200\nunit 2 DLAY in 2 out 3 set 2=6\n" +
                                     tail);
    std::string out;
    EXPECT_EQ(runIn(home, work, "tavjob d.txt DN", out), 0) << out;
    // A time table whose times fall (point 3 at 10 min after point 2 at 20 min) is refused by
    // the run's data check, naming the point, wherever the ramp reads its table as times: the
    // table signal (4) and a signal of 0, a steady run (which reads the table at time 0 and
    // would take the earliest point's value, not the first point's), a point at time 0 after
    // one at 20 min (the calculation sorts its points by time, so it would not end the table
    // but move to its start), and a point of the table's second part (parameters 51 to 212)
    // before the last of its first; nothing is run. A point whose value is 0 is none of the
    // table, and a sine reads no table: those run.
    const std::string base = "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 ";
    const std::string delay = "unit 2 DLAY in 2 out 3 set 2=6\n";
    const struct
    {
        std::string text;
        const char* point; // the parameter named, nullptr for a job that runs
    } tables[] = {
        {head + feed + ramp + "11=0 12=20 13=10 31=100 32=200 33=300\n" + delay + tail,
         "parameter 13"},
        {head + feed + base + "11=0 12=20 13=10 31=100 32=200 33=300\n" + delay + tail,
         "parameter 13"},
        {head + feed + base + "11=0 12=20 13=10 31=100 32=200 33=300\n" + delay, "parameter 13"},
        {head + feed + base + "11=0 12=20 13=0 31=100 32=200 33=300\n" + delay + tail,
         "parameter 13"},
        {head + feed + base + "11=0 12=20 31=100 32=200 51=10 52=300\n" + delay + tail,
         "parameter 51"},
        {head + feed + base + "11=0 12=20 13=10 31=100 32=200\n" + delay + tail, nullptr},
        {head + feed + base + "6=2 7=100 8=10 9=5 12=20 13=10 31=100 32=200 33=300\n" + delay +
             tail,
         nullptr},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.text);
        std::filesystem::remove_all(work + "/DN");
        home.writeFile("work/d.txt", t.text);
        // tavjob writes the job, and says in the data check's words what its run refuses.
        ASSERT_EQ(runIn(home, work, "tavjob d.txt DN", out), t.point ? WrittenButRunRefuses : 0)
            << out;
        if (t.point) {
            EXPECT_NE(out.find("d.txt, line 5: Error: unit 1 (RAMP) " + std::string(t.point)),
                      std::string::npos)
                << out;
        }
        const int status = runIn(home, work, "VQ5 /R DN", out);
        if (!t.point) {
            EXPECT_EQ(status, 0) << out;
            continue;
        }
        EXPECT_NE(status, 0) << out;
        EXPECT_NE(out.find(t.point), std::string::npos) << out;
        EXPECT_NE(out.find("it is before the point before it; the table's times rise"),
                  std::string::npos)
            << out;
    }
}

} // namespace

namespace {

// A study's objective, variables and constraints name the job's units and streams, and a unit's
// parameter that a unit of its type reads (a valve's outlet pressure is its parameter 2; it
// has no parameter 77): one that names none is refused, naming the study file and the quantity,
// and nothing is written. The same study naming what the job has is written.
TEST(TavjobStudies, AStudyQuantityNamingNothingOfTheJobIsRefused)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string head = "job ST\ncomponents methane ethane propane\nmodel SRK SRK\n"
                             "stream 1 T 100F P 500psia flows 30 40 30\n"
                             "unit 1 VALV in 1 out 2 set 2=300\n";
    const std::string study = "study OPT1.ZOP objective stream 2 1\n";
    const struct
    {
        std::string lines;
        const char* says; // nullptr: written
    } cases[] = {
        {study + "studyvar OPT1.ZOP unit 1 2 start=300 low=100 high=400\n", nullptr},
        {study + "studyvar OPT1.ZOP unit 99 2 start=300 low=100 high=400\n",
         "the study OPT1.ZOP: its variable 1 names unit 99, which the job does not have"},
        {"study OPT1.ZOP objective stream 99 1\n",
         "the study OPT1.ZOP: its objective names stream 99, which the job does not have"},
        {study + "studyvar OPT1.ZOP unit 1 77 start=300\n",
         "the study OPT1.ZOP: its variable 1 names parameter 77 of unit 1 (VALV), which a unit of "
         "its type does not read"},
        {study + "studyvar OPT1.ZOP unit 1 2 start=300\nstudycon OPT1.ZOP stream 55 1 type=le "
                 "b1=600\n",
         "the study OPT1.ZOP: its constraint 1 names stream 55, which the job does not have"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        std::filesystem::remove_all(work + "/ST");
        home.writeFile("work/st.txt", head + c.lines);
        std::string out;
        const int status = runIn(home, work, "tavjob st.txt ST", out);
        if (!c.says) {
            EXPECT_EQ(status, 0) << out;
            EXPECT_TRUE(tav::fileExists(work + "/ST/OPT1.ZOP")) << out;
            continue;
        }
        EXPECT_EQ(status, 1) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_FALSE(tav::directoryExists(work + "/ST"));
    }
}

// What the run's data check refuses, tavjob says when it writes the job, in the check's words
// after the description's line of the unit (its status 4, the job written), and the run then
// refuses it too: a value left out whose 0 the check needs given (a valve's flow coefficient, a
// batch time, a controller's calibration signals, a kinetic reactor's reactions), an exchanger
// given no outlet condition, a stop test watching what the job lacks. A reference the domain
// table holds is refused at the unit's line, nothing written (a feed, an oxidant, a felt
// pressure, a unit to recalculate, a valve unit, a tray of a unit that is no column).
TEST(TavjobMessages, WhatTheRunsCheckRefusesTavjobSaysByTheLine)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    const std::string head = "job DC\ncomponents methane ethane propane\nmodel SRK SRK\n"
                             "stream 1 T 100F P 500psia flows 30 40 30\n";
    const std::string hexanes = "job DC\ncomponents n-hexane n-heptane n-octane\nmodel SRK SRK\n"
                                "stream 1 T 100F P 50psia flows 30 40 30\n";
    const std::string valve = "unit 1 VALV in 1 out 2 set 2=300\n";
    const struct
    {
        std::string description;
        int status;
        const char* says;
    } cases[] = {
        {head + "unit 1 CVAL in 1 out 2 set 6=300 20=1\n", WrittenButRunRefuses,
         "dc.txt, line 5: Error: unit 1 (CVAL) parameter 2 \"Valve flow coefficient Cv\" is 0"},
        {hexanes + "unit 1 BREA in 1 out 2 set 4=1 9=1\ncharge 1 T 100F P 50psia flows 10 10 10\n",
         WrittenButRunRefuses,
         "dc.txt, line 5: Error: unit 1 (BREA) parameter 2 \"Batch time, h\" is 0"},
        {head + "unit 1 MIXE in 1 out 2\nunit 2 CVAL in 2 out 3 set 2=50 6=300 10=3\n"
                "unit 3 PIDC in 3 out 4 set 2=100 6=540 9=2 10=0 11=3 13=1\n",
         WrittenButRunRefuses, "dc.txt, line 7: Error: unit 3 (PIDC) parameter 28"},
        {head + "unit 1 KREA in 1 out 2 set 2=1 3=0 4=1 9=100\n", WrittenButRunRefuses,
         "dc.txt, line 5: Error: unit 1 (KREA) parameter 20 \"Number of reactions\" is 0"},
        {head + "unit 1 HTXR in 1 out 2 set 4=0\n", WrittenButRunRefuses,
         "dc.txt: Error: exchanger 1: no outlet condition is given."},
        {head + valve + "dynamic\nsegment 10 step 5 stop unit 1 99 above 5\n", WrittenButRunRefuses,
         "Error: schedule segment 1: its stop test watches parameter 99 of unit 1, which a unit "
         "of its type does not have."},
        {head + valve + "dynamic\nsegment 10 step 5 stop unit 7 2 above 5\n", WrittenButRunRefuses,
         "Error: schedule segment 1: its stop test watches unit 7, which the job does not have."},
        {hexanes + "unit 1 BREA in 1 out 2 set 2=1 4=1 9=99\n"
                   "charge 1 T 100F P 50psia flows 10 10 10\n",
         1,
         "dc.txt, line 5: unit 1 (BREA) parameter 9 \"feed stream 1 id (0 none)\" is 99: there "
         "is no stream of this id in the job."},
        {head + "unit 1 MIXE in 1 out 2\nunit 2 GIBS in 2 out 3 set 2=2 3=1 4=1460 76=98\n", 1,
         "dc.txt, line 6: unit 2 (GIBS) parameter 76 \"fuel inlet stream id\" is 98: there is no "
         "stream of this id in the job."},
        {head + "unit 1 CVAL in 1 out 2 set 2=50 20=2 30=99\n", 1,
         "dc.txt, line 5: unit 1 (CVAL) parameter 30 \"stream whose pressure is felt when no "
         "outlet pressure is known\" is 99: there is no stream of this id in the job."},
        {head + valve +
             "unit 2 CONT in 2 out 3 set 2=2 3=2 4=1 5=50 6=499 8=1 10=0 11=2 17=539.67 29=99\n",
         1,
         "dc.txt, line 6: unit 2 (CONT) parameter 29 \"units to recalculate (used when "
         "parameter 29 is above 0)\" is 99: there is no unit of this id in the job."},
        {head + "stream 5 T 300F P 100psia flows 10 10 10\n"
                "unit 1 HTXR in 1 5 out 2 6 set 4=609.67 31=99\n",
         1, "dc.txt, line 6: unit 1 (HTXR) parameter 31"},
        {head + "unit 1 RAMP in 1 out 2 set 2=2 3=2 5=1 6=4 11=0 31=400 12=1e9 32=200\n"
                "unit 2 VALV in 2 out 3 set 2=100\n",
         1, "dc.txt, line 5: unit 1 (RAMP) parameter 2"},
        {head + "stream 5 T 100F P 300psia flows 1 1 1\n" + valve +
             "unit 2 SREF in 5 out 6 set 2=2 4=6 6=1 7=2 8=1\n",
         1,
         "dc.txt, line 7: unit 2 (SREF) parameter 6 \"Source unit\" is 1: unit 1 is a VALV; it "
         "reads a tray of a TOWR, TPLS, SCDS, EXTR or BATC unit only."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        std::filesystem::remove_all(work + "/DC");
        home.writeFile("work/dc.txt", c.description);
        std::string out;
        EXPECT_EQ(runIn(home, work, "tavjob dc.txt DC", out), c.status) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        if (c.status == 1) {
            EXPECT_FALSE(tav::directoryExists(work + "/DC"));
            continue;
        }
        EXPECT_NE(out.find("written in " + work + "/DC, but its run would refuse it"),
                  std::string::npos)
            << out;
        EXPECT_EQ(runIn(home, work, "VQ5 /R DC", out), 4) << out;
        EXPECT_NE(out.find("failed its data check; nothing was run"), std::string::npos) << out;
    }
}

// A stream line that no unit's line connects is no stream of the flowsheet: said by its line
// and id, and the job is written.
TEST(TavjobMessages, AStreamConnectedToNoUnitIsSaidToBeLeftOut)
{
    tav::test::TempHome home;
    const std::string work = home.makeDir("work");
    home.writeFile("work/s.txt", "job SX\ncomponents methane ethane propane\nmodel SRK SRK\n"
                                 "stream 1 T 100F P 500psia flows 30 40 30\n"
                                 "stream 9 T 100F P 100psia flows 1 1 1\n"
                                 "unit 1 VALV in 1 out 2 set 2=300\n");
    std::string out;
    ASSERT_EQ(runIn(home, work, "tavjob s.txt SX", out), 0) << out;
    EXPECT_NE(out.find("s.txt, line 5: stream 9 is connected to no unit"), std::string::npos)
        << out;
    EXPECT_TRUE(readJob(work + "/SX", "SX").opened);
}

} // namespace
