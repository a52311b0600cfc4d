// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The fired heater.
#include "unitops/firehtr.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/jobstate.h"
#include "engine/runsummary.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/network/EndFlash.h"
#include "services/network/StreamUtilities.h"
#include "unitops/OutletFlash.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Unit parameter positions.
constexpr int firehtr_max_duty = 2;
constexpr int firehtr_pressure_drop = 3;
constexpr int firehtr_temperature = 4;
constexpr int firehtr_heating_value = 5;
constexpr int firehtr_efficiency = 6;
constexpr int firehtr_duty = 7;
constexpr int firehtr_fuel_rate = 8;
/// Result: the outlet temperature reached where the maximum duty binds (the report prints it for
/// the one given, which the record keeps); 0 where the given one is reached.
constexpr int firehtr_temperature_reached = 9;

/// Heating value and efficiency taken when the unit gives none.
constexpr double DefaultHeatingValue = 900.0;
constexpr double DefaultEfficiency = 0.75;
/// Outlet temperature at or below absolute zero.
constexpr short BadOutletTemperature = 616;
/// "Error: a fired heater only adds heat: its outlet is below its feed."
constexpr short OnlyHeats = 5613;

/// The automatic calculation pass: the outlets take the inlet's flows and pressure less the
/// drop, the drop and the outlet temperature follow streams that are already fixed.
void automaticPass()
{
    const int outlets = std::min<int>(nsout, NumSlots);
    for (short n = 1; n <= outlets; ++n) {
        if (outlets == 1)
            (void)fcopy(1, 1);
        // A slot whose flash did not converge stays not defined (and the run's warnings say
        // so): the heater then waits for its inlet below, or takes no outlet temperature.
        (void)xflash(1);
        (void)xflash(short(-n));
        (void)pcopy(1, n, uspec[firehtr_pressure_drop]);
        (void)xflash(1);
        (void)xflash(short(-n));
        if (sinp->pres[0] > 0.0f && sout->pres[0] > 0.0f)
            uspec[firehtr_pressure_drop] = sinp->pres[0] - sout->pres[0];
    }
    if (sout->defined[0] == 1 && sout->temp[0] > 0.0f)
        uspec[firehtr_temperature] = sout->temp[0];
}

} // namespace

void firehtr()
{
    if (!sinp || !sout || nsin < 1 || nsout < 1)
        return;
    if (tav::autoCalcRun())
        automaticPass();
    if (sinp->defined[0] == 0 && tav::autoCalcRun())
        return;

    // An input not given (0) takes its default: the unit's record keeps the value used, which the
    // report prints, and the run's summary says which input was replaced and why.
    const std::string unit = "Fired heater " + std::to_string(int(uspec[1]));
    tav::useDefaultInput(uspec[firehtr_heating_value], DefaultHeatingValue, unit, 5,
                         "the heating value per fuel unit", "900 Btu per fuel unit");
    tav::useDefaultInput(uspec[firehtr_efficiency], DefaultEfficiency, unit, 6, "the efficiency");
    const double heatingValue = double(uspec[firehtr_heating_value]);
    const double efficiency = double(uspec[firehtr_efficiency]);
    const double P = double(sinp->pres[0]) - uspec[firehtr_pressure_drop];
    double T = uspec[firehtr_temperature];
    if (!(T > 0.0)) {
        prnmsg(BadOutletTemperature);
        uspec[0] = -float(BadOutletTemperature);
        return;
    }

    const int n = std::clamp<int>(nc, 0, 200);
    const int inlets = std::min<int>(nsin, NumSlots);
    std::vector<float> z(200, 0.0f), K(200, 0.0f), scratch(200, 0.0f);
    double Hin = 0.0;
    for (int k = 0; k < inlets; ++k) {
        Hin += sinp->enth[k];
        for (int i = 0; i < n; ++i)
            z[std::size_t(i)] += sinp->comp[k][i];
    }
    float* species = eout ? eout->flow[std::min<int>(nsout, NumSlots) - 1] : scratch.data();

    float Ht = 0.0f, vf = 0.0f, dH = 0.0f;
    bool failed = false;
    uspec[firehtr_temperature_reached] = 0.0f;
    tav::uop::noteOutletFlash(MDL_tpflash(z.data(), Hin, T, P, sout->comp[0], sout->comp[1],
                                          &sout->flow[0], &sout->flow[1], &sout->enth[0],
                                          &sout->enth[1], &Ht, &vf, K.data(), &dH, species),
                              failed);
    double H = Ht;
    const double limit = uspec[firehtr_max_duty];
    if (!failed && limit > 0.0 && H - Hin > limit) {
        // The heater delivers its maximum duty; the outlet temperature follows.
        H = Hin + limit;
        const double tGuess = sout->temp[0] > 0.0f ? double(sout->temp[0]) : double(sinp->temp[0]);
        float t = float(tGuess);
        tav::uop::noteOutletFlash(MDL_hspflash(z.data(), P, H, 0, tGuess, sout->comp[0],
                                               sout->comp[1], &sout->flow[0], &sout->flow[1], &t,
                                               &sout->enth[0], &sout->enth[1], &Ht, K.data(), &vf,
                                               species),
                                  failed);
        // The outlet falls short of the temperature asked for, which the record keeps as the
        // unit's input: the run's warnings say where the heater's duty ran out.
        if (!failed) {
            const std::string text = "Warning: fired heater " + std::to_string(int(uspec[1])) +
                                     ": its maximum absorbed duty, " +
                                     tav::jobUnitText(limit, 6, 6) + ", heats its outlet to " +
                                     tav::jobUnitText(double(t), 2, 6) + " only, short of the " +
                                     tav::jobUnitText(double(uspec[firehtr_temperature]), 2, 6) +
                                     " asked for.";
            tav::noteRunWarning(text.c_str());
            uspec[firehtr_temperature_reached] = t;
        }
        T = t;
    }
    endflash(nsout, T, P, vf, H);
    if (failed) {
        // The flash's last trial gives neither the outlet nor the duty and the fuel.
        uspec[firehtr_duty] = uspec[firehtr_fuel_rate] = 0.0f;
        tav::uop::failUnconvergedOutlets();
        return;
    }

    const double duty = H - Hin;
    // A furnace's coil only takes heat from its flame: an outlet asked below the feed would need
    // heat taken out and a negative fuel burnt, which no fired heater gives (whichever engine's
    // rules calculate it).
    if (duty < -std::max(1.0e-3, 1.0e-6 * std::fabs(Hin))) {
        prnmsg(OnlyHeats);
        const std::string text = "Error: fired heater " + std::to_string(int(uspec[1])) +
                                 ": its outlet at " + tav::jobUnitText(T, 2, 6) + " would take " +
                                 tav::jobUnitText(-duty, 6, 6) +
                                 " out of its feed; a fired heater only adds heat.";
        tav::noteRunWarning(text.c_str());
        uspec[firehtr_duty] = uspec[firehtr_fuel_rate] = 0.0f;
        uspec[0] = -float(OnlyHeats);
        return;
    }
    uspec[firehtr_duty] = float(duty);
    uspec[firehtr_fuel_rate] = float(duty / heatingValue / efficiency);
}
