// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The steam-table library loaded by name, and its calls with the error check.
#include "engine/props/SteamTableLibrary.h"

#include "engine/jobreset.h"
#include "engine/thermo/ModelAvailability.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <string>

namespace tav {

namespace {

using PropertyFn = void (*)(double, double, double*);
using VapourPressureFn = double (*)(double);
using ErrorCodeFn = int (*)();
using ErrorTextFn = const char* (*)();

struct SteamTables
{
    DynLib lib;
    PropertyFn property[4] = {};
    VapourPressureFn vapourPressure = nullptr;
    ErrorCodeFn errorCode = nullptr;
    ErrorTextFn errorText = nullptr;
    bool ok = false;
};

/// The library, loaded once for the life of the process (it keeps no job state).
const SteamTables& tables()
{
    static const SteamTables* s = [] {
        auto* t = new SteamTables;
        if (t->lib.open(programDirectory() + "/steamtables.DLL")) {
            const char* names[4] = {"ASME_HSteam", "ASME_HWater", "ASME_SSteam", "ASME_SWater"};
            for (int k = 0; k < 4; ++k)
                t->property[k] = reinterpret_cast<PropertyFn>(t->lib.symbol(names[k]));
            t->vapourPressure = reinterpret_cast<VapourPressureFn>(t->lib.symbol("ASME_H2OVP"));
            t->errorCode = reinterpret_cast<ErrorCodeFn>(t->lib.symbol("ASME_ErrorCode"));
            t->errorText = reinterpret_cast<ErrorTextFn>(t->lib.symbol("ASME_ErrorText"));
            t->ok = t->vapourPressure && t->errorCode && t->errorText;
            for (PropertyFn f : t->property)
                t->ok = t->ok && f;
        }
        return t;
    }();
    return *s;
}

bool s_vapourPressureRangeShown = false;

void resetSteamTableMessages()
{
    s_vapourPressureRangeShown = false;
}

const bool s_registered = (registerJobReset(&resetSteamTableMessages), true);

bool available()
{
    if (tables().ok)
        return true;
    reportModelUnavailable("steam tables (library steamtables)");
    return false;
}

std::string errorText(const SteamTables& t)
{
    const char* text = t.errorText();
    return text && *text ? text : "Steam tables: error " + std::to_string(t.errorCode());
}

} // namespace

bool steamTableValue(SteamTableFunction which, double P, double T, double* value)
{
    *value = 0.0;
    if (!available())
        return false;
    const SteamTables& t = tables();
    double v = 0.0;
    t.property[static_cast<int>(which)](P, T, &v);
    if (t.errorCode() != 0) {
        reportCalculationStopped(errorText(t) + "; the calculation is stopped.");
        return false;
    }
    *value = v;
    return true;
}

bool steamTableVapourPressure(double T, double* p)
{
    *p = 0.0;
    if (!available())
        return false;
    const SteamTables& t = tables();
    const double v = t.vapourPressure(T);
    if (t.errorCode() != 0) {
        // The vapour-pressure correlation of water takes over; said once per job.
        if (!s_vapourPressureRangeShown) {
            s_vapourPressureRangeShown = true;
            host().printMessage(errorText(t) +
                                "; the vapour-pressure correlation of water is used there.");
        }
        return false;
    }
    *p = v;
    return true;
}

} // namespace tav
