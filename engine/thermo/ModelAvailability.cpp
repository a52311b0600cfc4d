// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reporting of thermodynamic models and property routines that this build does not contain.
#include "engine/thermo/ModelAvailability.h"

#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "platform/Host.h"

#include <algorithm>
#include <set>

namespace tav {

namespace {

struct AvailabilityState
{
    std::set<std::string> reported;
    std::string last;
    int count = 0;
    int missing = 0;
    std::vector<std::string> replaced;
};

AvailabilityState& state()
{
    static AvailabilityState s;
    return s;
}

} // namespace

void reportModelUnavailable(const std::string& what)
{
    ++state().missing;
    reportCalculationStopped(what + " is not available in this build; the calculation is stopped.");
}

namespace {
bool s_held = false;
int s_heldStops = 0;
} // namespace

void holdCalculationStops(bool hold)
{
    s_held = hold;
}

int heldCalculationStops()
{
    return s_heldStops;
}

void reportCalculationStopped(const std::string& text)
{
    if (s_held) {
        ++s_heldStops;
        Esc_Calc = 1;
        return;
    }
    AvailabilityState& s = state();
    s.last = text;
    ++s.count;
    Esc_Calc = 1;
    if (s.reported.insert(text).second) {
        host().printMessage(text);
        host().setStatusText(0, text);
    }
}

void reportModelFallback(const std::string& text)
{
    if (state().reported.insert(text).second)
        host().printMessage(text);
}

const std::string& lastUnavailableModel()
{
    return state().last;
}

void noteModelReplaced(bool enthalpy, const char* name, int code, const std::string& why)
{
    std::string text = messageText(enthalpy ? 5663 : 5662, name, code, why.c_str());
    // Before the message file is read (a job written by the description tool) the same words.
    if (text.empty())
        text = std::string(" Error: ") + (enthalpy ? "enthalpy" : "K-value") + " model " + name +
               " (code " + std::to_string(code) + ") cannot be calculated: " + why + ".";
    // Kept without the message file's indent: the text stands in a sentence of its own.
    const std::size_t start = text.find_first_not_of(' ');
    const std::string kept = start == std::string::npos ? text : text.substr(start);
    std::vector<std::string>& r = state().replaced;
    if (std::find(r.begin(), r.end(), kept) == r.end())
        r.push_back(kept);
    host().printMessage(text);
}

const std::vector<std::string>& replacedModels()
{
    return state().replaced;
}

int missingModelCount()
{
    return state().missing;
}

int unavailableModelCount()
{
    return state().count;
}

void resetModelAvailability()
{
    AvailabilityState& s = state();
    s.reported.clear();
    s.last.clear();
    s.count = 0;
    s.missing = 0;
    s.replaced.clear();
}

} // namespace tav
