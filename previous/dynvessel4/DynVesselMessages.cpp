// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's numbered run messages: their texts, the message window they are written
/// to (opened on the first message) and the messages that are also shown in a message box.
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/ProductDirs.h"
#include "platform/Host.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/dynvessel4/DynVesselModel.h"

#include <cstdio>
#include <string>

namespace vq4 {

namespace {

// Turns a message number into a finished text of one or two lines and puts it before the user.
// DynVesselMessageText looks the number up in a fixed table and fills in the unit and, where the
// text takes it, one further number. DynVesselModel::ReportMessage calls it, drops numbers without
// a text, opens the message window if no earlier message has done so, shows a box for a few
// numbers and then writes the lines. The flag for the opened window belongs to the process, not to
// one model, so several units share it.
struct DvMessage
{
    // Key of a linear search: gaps are allowed and the order is free, but of two entries with the
    // same number the first one wins.
    int number;
    // A printf format whose %u fields take the unit and then the argument. Other conversions would
    // not match the two unsigned values that dvFormat passes.
    const char* text;
    // Second line of the message, or null for none. It gets the same two values, so it may name
    // the unit again, as in 55, or hold no field, as in 10.
    const char* second;
};

// Each text takes the unit number; message 17 also the inlet stream's ID.
const DvMessage DvMessages[] = {
    {0, "DVES%u : Simulation of dynamic vessel is completed without error", nullptr},
    {1, "DVES%u : ERROR Vessel diameter is not given", nullptr},
    {2, "DVES%u : WARNING Vessel cylinder length is not given", nullptr},
    {3, "DVES%u : ERROR Vessel head ratio is not given", nullptr},
    {4, "DVES%u : ERROR You input a light liquid outlet flow rate but no such a stream", nullptr},
    {5, "DVES%u : ERROR You input a vapor outlet flow rate but no such a stream", nullptr},
    {6, "DVES%u : WARNING Selected maintain-liq-level but no light-liq-level. 0 is assumed",
     nullptr},
    {7, "DVES%u : ERROR Selected maintain-liq.-level but didn't set heavy liq. level", nullptr},
    {8,
     "DVES%u : ERROR Please re-select unit of vapor outlet because you don't want to keep P "
     "constant",
     nullptr},
    {9, "DVES%u : ERROR Selected isothermal mode but didn't set temperature", nullptr},
    {10, "DVES%u : WARNING Selected specified-heat-duty mode but didn't set heat duty",
     "                 Zero heat duty is assumed"},
    {11, "DVES%u : ERROR You must have an outlet vapor stream to keep pressure constant", nullptr},
    {12,
     "DVES%u : ERROR Please re-select unit of light liquid outlet because you don't want to "
     "maintain liquid level",
     nullptr},
    {13, "DVES%u : Sorry, there were error(s) in your dynamic vessel simulation", nullptr},
    {14,
     "DVES%u : ERROR Please re-select unit of heavy liquid outlet because you don't want to "
     "maintain liquid level",
     nullptr},
    {15, "DVES%u : ERROR User input data are not complete.  Please check the data entry", nullptr},
    {16, "DVES%u : ERROR There are error(s) in the summation of inlet streams", nullptr},
    {17, "DVES%u : WARNING Pressure of inlet stream %u is less than vessel pressure", nullptr},
    {18, "DVES%u : ERROR HSPFlash diverged", nullptr},
    {19, "DVES%u : ERROR Vessel volume is zero", nullptr},
    {20, "DVES%u : WARNING Error in one time calculation", nullptr},
    {21, "DVES%u : ERROR Calculation mode is not specified", nullptr},
    {22, "DVES%u : ERROR Sum of inlets is zero", nullptr},
    {23, "DVES%u : WARNING Error in getting last time values", nullptr},
    {24, "DVES%u : WARNING Error in retrieving initial charge data", nullptr},
    {25, "DVES%u : WARNING Error in getting charge data of previous step", nullptr},
    {26, "DVES%u : ERROR TP flash diverged", nullptr},
    {27, "DVES%u : ERROR TP three phase flash diverged", nullptr},
    {29, "DVES%u : WARNING Isothermal mode is selected. Initial charge temperature",
     "                 is overwritten by the specified temperature"},
    {30, "DVES%u : ERROR Initial charge temperature is not given", nullptr},
    {31, "DVES%u : ERROR Liquid volume exceeds vessel volume. Vessel is too small", nullptr},
    {32, "DVES%u : ERROR VPflash diverged", nullptr},
    {33, "DVES%u : ERROR LLV VPflash diverged", nullptr},
    {34, "DVES%u : ERROR VTflash diverged", nullptr},
    {35, "DVES%u : ERROR LLV VTflash diverged", nullptr},
    {36, "DVES%u : WARNING No vapor in vessel", nullptr},
    {37, "DVES%u : WARNING No light liquid in vessel", nullptr},
    {38, "DVES%u : WARNING No Heavy liquid in vessel. Heavy liquid outlet is shut off", nullptr},
    {39, "DVES%u : ERROR Light liquid level is negative in vertical vessel", nullptr},
    {40, "DVES%u : ERROR Light liquid level is negative in horizontal vessel", nullptr},
    {41, "DVES%u : ERROR Heavy liquid level is negative in horizontal vessel", nullptr},
    {42, "DVES%u : WARNING Error happened when updating the outlet streams", nullptr},
    {43, "DVES%u : WARNING Error happened when loading current data into dataArray", nullptr},
    {44, "DVES%u : ERROR HSTflash diverged", nullptr},
    {45, "DVES%u : ERROR LLV HSTflash diverged", nullptr},
    {46, "DVES%u : ERROR Cannot get upper bound of temperature in fix-heat-duty-mode", nullptr},
    {47, "DVES%u : ERROR Cannot get lower bound of temperature in fix-heat-duty-mode", nullptr},
    {48, "DVES%u : Volume T flash failed", nullptr},
    {49, "DVES%u : H volume flash failed", nullptr},
    {50, "DVES%u : ERROR You input a heavy liquid outlet flow rate but no such a stream", nullptr},
    {52,
     "DVES%u : WARNING The vessel is empty initially. The first step feed is taken as initial "
     "charge",
     nullptr},
    {55, "DVES%u : ERROR HST flash gave out a pressure greater than critical pressure",
     "DVES%u : ERROR The pressure is re-estimated and HST flash is done again"},
    {56, "DVES%u : ERROR Max and min of Y-axis should not be equal in dynamic plot", nullptr},
    {57, "DVES%u : WARNING Component plot scale factors are not specified", nullptr},
    {58, "DVES%u : WARNING COmponent list has changed, possible data mismatch", nullptr},
    {59, "DVES%u : You do not have diers stream. Please add a diers vent stream on your flowsheet",
     nullptr},
};

// Stands in for numbers above 59, the highest in the table. A new entry with a higher number needs
// the limit in DynVesselMessageText raised too, or this text hides it.
const char* const DvUnpredictable = "DVES%u : ERROR Unpredictable error";

/// The texts are this file's constants: at most two numbers, the unit's first.
std::string dvFormat(const char* text, unsigned unit, unsigned argument)
{
    // Room for 319 characters and the terminator; snprintf cuts a longer text instead of writing
    // past the end.
    char line[320];
    // Both numbers are passed even if the text has one field, since printf ignores surplus
    // arguments. Text 17 with unit 2 and argument 5 ends up naming DVES2 and inlet stream 5.
    std::snprintf(line, sizeof line, text, unit, argument);
    return line;
}

// Returns a reference so that ReportMessage can both test the flag and set it.
bool& dvMessageWindowOpened()
{
    static bool opened = false;
    return opened;
}

} // namespace

std::string DynVesselMessageText(int number, unsigned unit, unsigned argument, std::string* second)
{
    // Cleared before any return, so a string reused by the caller cannot keep the second line of
    // an earlier message. A null pointer means that the caller does not want that line.
    if (second)
        second->clear();
    // Tested before the search: 60 gives the fallback text, whereas an unlisted number below that,
    // such as 28, ends as an empty string.
    if (number > 59)
        return dvFormat(DvUnpredictable, unit, argument);
    for (const DvMessage& m : DvMessages) {
        if (m.number != number)
            continue;
        if (second && m.second)
            *second = dvFormat(m.second, unit, argument);
        return dvFormat(m.text, unit, argument);
    }
    return std::string(); // 28, 51, 53 and 54 write nothing
}

void DynVesselModel::ReportMessage(int number, unsigned argument)
{
    std::string second;
    const std::string text = DynVesselMessageText(number, m_UnitNumber, argument, &second);
    // Leaves before the window is opened, so a number without a text has no visible effect.
    if (text.empty())
        return;
    if (!dvMessageWindowOpened()) {
        MsgWinOpen("Simulation", GetWorkPathPrefix() + GetSimulationDumpFileName());
        dvMessageWindowOpened() = true;
    }
    // These messages ask the user to change an outlet's unit or to add a stream, so they get a box
    // besides their line in the window.
    if (number == 8 || number == 11 || number == 12 || number == 14 || number == 59)
        tav::host().messageBox(text, "Dynamic vessel", tav::MbOk);
    MsgWinAddLine(text);
    if (!second.empty())
        MsgWinAddLine(second);
}

} // namespace vq4
