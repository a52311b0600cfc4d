// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reporting of thermodynamic models and property routines that this build does not contain.
#include "engine/thermo/ModelAvailability.h"

#include "engine/SimState.h"
#include "platform/Host.h"

#include <set>

namespace tav {

namespace {

struct AvailabilityState
{
    std::set<std::string> reported;
    std::string last;
    int count = 0;
    int missing = 0;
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

void reportCalculationStopped(const std::string& text)
{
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
}

} // namespace tav
