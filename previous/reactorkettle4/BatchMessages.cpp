// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's message texts and their reporting.
#include "previous/reactorkettle4/BatchMessages.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/ProductDirs.h"
#include "compdb/PPDataBase.h"
#include "platform/Host.h"
#include "previous/automation4/MsgWin4.h"

#include <cstdio>

namespace vq4 {

namespace {

// Turns a message number into text and shows it. ReportBatchMessage asks BatchMessageLines for the
// text, which comes back either as box text or as window lines, and then raises a message box or
// writes to the simulation window. Both kinds of text pass through fillBatchText, which replaces
// the placeholders by hand. The one piece of state is the flag that remembers whether the window
// has been opened.
struct BatchMessageText
{
    int number;
    const char* text;
    const char* second; ///< continuation line, or null
};

// The window texts; the first placeholder is always the message number.
const BatchMessageText batchMessageTexts[] = {
#include "previous/reactorkettle4/BatchMessageTexts.inc"
};

// Stands in for a number without a text of its own; number 7 gives "DBRT 7 : ERROR" and so on,
// padded to two places.
const char* const batchUnpredictable =
    "DBRT%2u : ERROR   Unpredictable error in dynamic batch reactor simulation";

/// The message-box texts, with the value where they have a placeholder.
const char* batchBoxText(int number)
{
    switch (number) {
    case 1:
        return "Data entry of Reactor General Information or Reactor Speci"
               "fication is incomplete";
    case 77:
        return "You must select a base component to plot selectivity or rate ratio";
    case 80:
        return "You must select a base component to save selectivity or rate ratio";
    case 87:
        return "You have to have a vapor outlet to keep pressure constant";
    case 90:
        return "No reactant specified in kinetics. Please check the stoich of reaction %-u";
    case 91:
        return "No product specified in kinetics. Please check the stoich of reaction %-u";
    case 93:
        return "Minimum and maximum areas in internal coil spc cannot be equal";
    case 94:
        return "Minimum and maximum volume in internal coil spc cannot be equal";
    default:
        return nullptr;
    }
}

std::string batchComponentName(unsigned id)
{
    const PPDataBase* db = GetCOMPDB();
    const std::string name = db ? db->GetCompName(id) : std::string();
    // An unknown component shows as its identifier, so the message never has a gap where the name
    // belongs.
    return name.empty() ? std::to_string(id) : name;
}

/// Fills the placeholders of a fixed text in turn: the first with the message number (when
/// withNumber), "%s" with the value's component name, integer ones with the value, "%f" with the
/// time. The texts are constants of this file; no outside text is used as a format.
std::string
fillBatchText(const char* text, bool withNumber, int number, unsigned value, double time)
{
    std::string out;
    // Box texts carry no message number, so their first integer placeholder already takes the
    // value: "reaction %-u" with value 3 becomes "reaction 3".
    bool numberDone = !withNumber;
    for (const char* p = text; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        const char* q = p + 1;
        while (*q == '-' || (*q >= '0' && *q <= '9'))
            ++q;
        char buf[64];
        switch (*q) {
        case 'u':
        case 'd':
            if (!numberDone) {
                // Only a bare "%u" or "%d" prints the number unpadded; a placeholder with a width
                // or flag prints it two wide. Width and flags on later placeholders are skipped.
                const std::string spec(p, std::size_t(q - p));
                std::snprintf(buf, sizeof buf, "%2u", unsigned(number));
                if (spec == "%")
                    std::snprintf(buf, sizeof buf, "%u", unsigned(number));
                numberDone = true;
            } else if (*q == 'd') {
                std::snprintf(buf, sizeof buf, "%d", int(value));
            } else {
                std::snprintf(buf, sizeof buf, "%u", value);
            }
            out += buf;
            break;
        case 's':
            out += batchComponentName(value);
            break;
        case 'f':
            std::snprintf(buf, sizeof buf, "%f", time);
            out += buf;
            break;
        default:
            out.append(p, std::size_t(q - p) + (*q ? 1 : 0));
            break;
        }
        // A percent sign at the very end of the text leaves q on the terminator; going on would
        // step past the end of the string.
        if (!*q)
            break;
        p = q;
    }
    return out;
}

const BatchMessageText* findBatchText(int number)
{
    for (const auto& m : batchMessageTexts)
        if (m.number == number)
            return &m;
    return nullptr;
}

// Shared by all batch reactors in the process. It is set with the first window line, and nothing
// here clears it.
bool batchWindowOpened = false;

} // namespace

std::vector<std::string>
BatchMessageLines(int number, unsigned value, double time, std::string* boxText)
{
    // Boxes are tested first, so a number with a box text never adds window lines, even when the
    // caller passes no boxText and the text is dropped.
    if (const char* box = batchBoxText(number)) {
        if (boxText)
            *boxText = fillBatchText(box, false, number, value, time);
        return {};
    }
    if (number == 88)
        return {};
    const BatchMessageText* m = number >= 0 && number <= 100 ? findBatchText(number) : nullptr;
    if (!m)
        return {fillBatchText(batchUnpredictable, true, number, value, time)};
    std::vector<std::string> lines {fillBatchText(m->text, true, number, value, time)};
    // The continuation line is added as it stands, so a placeholder in it would not be filled.
    if (m->second)
        lines.emplace_back(m->second);
    return lines;
}

void ReportBatchMessage(int number, unsigned value, double time)
{
    std::string box;
    const std::vector<std::string> lines = BatchMessageLines(number, value, time, &box);
    if (!box.empty()) {
        tav::host().messageBox(box, "Batch Reactor", tav::MbOk | tav::MbIconWarning);
        return;
    }
    // Message 88 ends here, before the window is opened, and a box has already returned above;
    // neither opens the window.
    if (lines.empty())
        return;
    if (!batchWindowOpened) {
        MsgWinOpen("Simulation", GetWorkPathPrefix() + GetSimulationDumpFileName());
        batchWindowOpened = true;
    }
    for (const std::string& line : lines)
        MsgWinAddLine(line);
}

} // namespace vq4
