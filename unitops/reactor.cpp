// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stoichiometric reactor.
#include "unitops/reactor.h"

#include "engine/CompData.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/jobstate.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "services/checks/ReactorChecks.h"
#include "services/network/EndFlash.h"
#include "services/network/ReactionBalance.h"
#include "unitops/OutletFlash.h"
#include "unitops/ReactorHeat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Parameter positions of the unit.
/// "Error: the unit's answer breaks the physics of its type; not calculated."
constexpr short StoichiometryAtomsNotKept = 5433;
constexpr int reactor_thermal_mode = 2;
constexpr int reactor_temperature = 3;
constexpr int reactor_duty = 4;
constexpr int reactor_key_component = 5;
constexpr int reactor_conversion = 6;
constexpr int reactor_heat_of_reaction = 7;
constexpr int reactor_pressure = 8;
constexpr int reactor_heat_used = 9;
constexpr int reactor_mass_basis = 10;
constexpr int reactor_liquid_basis = 11;
constexpr int reactor_hr_consistency = 12;
/// The conversion of the key that the reaction reached (result): the given one, or less where
/// another reactant runs out first.
constexpr int reactor_conversion_reached = 13;
/// Coefficient of component i (from 1) at this position plus i.
constexpr int reactor_coefficients = 49;

constexpr int Adiabatic = 1, Isothermal = 2, GivenDuty = 3;
/// The reference temperature of the heats of reaction [R].
constexpr double TRef = 536.67;
/// A given heat of reaction this far from the heats of formation is reported.
constexpr double HeatOfReactionTolerance = 0.05;
constexpr short HeatOfReactionMismatch = 295;
/// "Error: reactor %d: its key component is not in its feed; not calculated."
constexpr short KeyNotFed = 5527;
/// "Error: reactor %d: a reactant is not in its feed; nothing reacts."
constexpr short ReactantNotFed = 5534;

int components()
{
    return std::clamp<int>(nc, 0, std::min(200, 250 - reactor_coefficients));
}

std::string componentName(int i)
{
    return cmp[i] ? std::string(cmp[i]->name, strnlen(cmp[i]->name, sizeof cmp[i]->name))
                  : std::string();
}

short whole(float v)
{
    return short(std::clamp(v, -32768.0f, 32767.0f));
}

/// The coefficient of component i (from 0), per mole: on the mass basis divided by its
/// molecular weight.
double coefficient(int i, bool massBasis)
{
    const double v = uspec[reactor_coefficients + 1 + i];
    if (!massBasis)
        return v;
    const double mw = cmp[i] ? double(cmp[i]->mw) : 0.0;
    return mw > 0.0 ? v / mw : 0.0;
}

} // namespace

double modelLatentHeat(int i, double T, double P)
{
    if (i < 0 || i >= components() || CompIsSolidState(short(i)) == 1)
        return 0.0;
    // At and above its critical temperature a component is one fluid with no liquid of its own:
    // it has no heat of vaporisation (a gas dissolved in the liquid is taken at its ideal gas).
    if (!cmp[i] || !(cmp[i]->tc > 0.0f) || T >= double(cmp[i]->tc))
        return 0.0;
    // The liquid is taken where it exists: at the pressure given, or at its vapour pressure
    // where that is higher (below it the liquid boils; the equation's liquid root there is a
    // stretched liquid, or none).
    const double saturation = double(vp_noHenry(short(i), T));
    const double PL = std::isfinite(saturation) && saturation > P ? saturation : P;
    std::vector<float> f(200, 0.0f);
    f[std::size_t(i)] = 1.0f;
    float hig = 0.0f, hl = 0.0f;
    Ideal_H(f.data(), T, &hig);
    (void)enthalpy(f.data(), T, PL, 0, &hl);
    return double(hig) - double(hl);
}

double modelLatentHeats(const float* f, double T, double P)
{
    double L = 0.0;
    for (int i = 0; i < components(); ++i)
        if (f[i] != 0.0f)
            L += double(f[i]) * modelLatentHeat(i, T, P);
    return L;
}

double ConvertHRxnFromLiqToGas(
    const float* coefficients, double liquidHeat, double T, short massBasis, double P)
{
    double h = liquidHeat;
    for (int i = 0; i < components(); ++i) {
        double v = coefficients[i];
        if (massBasis == 1) {
            const double mw = cmp[i] ? double(cmp[i]->mw) : 0.0;
            v = mw > 0.0 ? v / mw : 0.0;
        }
        if (v == 0.0)
            continue;
        h += v * modelLatentHeat(i, T, P);
    }
    return h;
}

double formationEnthalpyAt(int i, double T)
{
    if (i < 0 || i >= components())
        return 0.0;
    std::vector<float> f(200, 0.0f);
    f[std::size_t(i)] = 1.0f;
    float h = 0.0f;
    Ideal_H(f.data(), T, &h);
    return h;
}

void reactor()
{
    if (!sinp || !sout || nsin < 1 || nsout < 1)
        return;
    const int n = components();
    const int inlets = std::min<int>(nsin, NumSlots);
    // The previous engine's coefficients are always molar and its heats of reaction always at
    // the ideal-gas reference state; it keeps the duty of an adiabatic reactor and writes no
    // consistency value.
    const bool previous = tav::previousEngineRules();
    const bool massBasis = !previous && whole(uspec[reactor_mass_basis]) == 1;
    const bool liquidBasis = !previous && whole(uspec[reactor_liquid_basis]) == 1;
    const short mode = whole(uspec[reactor_thermal_mode]);

    std::vector<double> nu(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i)
        nu[std::size_t(i)] = coefficient(i, massBasis);

    // The feeds join in the reactor: given no pressure it runs at the lowest of those that
    // carry flow, which the run names, as no machine raises a lower feed to another's.
    const double P = uspec[reactor_pressure] > 0.0f ? double(uspec[reactor_pressure])
                                                    : tav::uop::lowestFlowingFeedPressure();
    if (!(uspec[reactor_pressure] > 0.0f))
        tav::uop::noteFeedPressureUsed("Stoichiometric reactor " + std::to_string(int(uspec[1])),
                                       reactor_pressure, P);

    std::vector<float> feed(200, 0.0f);
    double Hin = 0.0;
    for (int k = 0; k < inlets; ++k) {
        Hin += sinp->enth[k];
        for (int i = 0; i < n; ++i)
            feed[std::size_t(i)] += sinp->comp[k][i];
    }

    const int key = whole(uspec[reactor_key_component]);
    const bool keyValid = key >= 1 && key <= n;
    const double nuKey = keyValid ? nu[std::size_t(key - 1)] : 1.0;
    const double absKey = std::fabs(nuKey);

    // Heat of reaction per lbmol of key component from the heats of formation. A key outside the
    // components has no coefficient of its own: the sum stands per unit extent.
    double dHf = 0.0;
    for (int i = 0; i < n; ++i)
        if (cmp[i])
            dHf += nu[std::size_t(i)] * double(cmp[i]->hf);
    if (keyValid && uspec[reactor_coefficients + key] != 0.0f)
        dHf /= absKey;

    const double given = uspec[reactor_heat_of_reaction];
    double dH = dHf;
    if (given == 0.0) {
        uspec[reactor_heat_used] = float(dHf);
    } else {
        dH = given;
        if (liquidBasis) {
            if (nuKey != 0.0)
                dH *= absKey;
            dH = ConvertHRxnFromLiqToGas(&uspec[reactor_coefficients + 1], dH, TRef,
                                         whole(uspec[reactor_mass_basis]), P);
            if (nuKey != 0.0)
                dH /= absKey;
        }
        // The heat the balance takes (a liquid-basis one once moved to the ideal-gas basis of
        // the heats of formation) is judged against the heats of formation on either basis.
        if (std::fabs(dHf - dH) > HeatOfReactionTolerance * std::fabs(dH)) {
            prnmsg(HeatOfReactionMismatch);
            uspec[0] = float(HeatOfReactionMismatch);
        }
        uspec[reactor_heat_used] = float(given);
    }

    std::vector<float> out(200, 0.0f), K(200, 0.0f), species(200, 0.0f);
    float Ht = 0.0f, vf = 0.0f, dHflash = 0.0f;
    short status = 0;
    double T = 0.0, H = Hin, extent = 0.0, Qr = 0.0, HigIn = 0.0, HigOut = 0.0;
    const bool reacts = absKey > 0.0;
    if (reacts) {
        extent = double(uspec[reactor_conversion]) * (keyValid ? feed[std::size_t(key - 1)] : 0.0) /
                 absKey;
        // The extent is cut back, component by component, so that none runs negative.
        int limiting = -1;
        for (int i = 0; i < n; ++i) {
            const double v = nu[std::size_t(i)];
            if (v != 0.0 && extent * v + feed[std::size_t(i)] < 0.0) {
                extent = -feed[std::size_t(i)] / v;
                limiting = i;
            }
        }
        // The conversion of the key that the reaction reached; the report prints it as the
        // conversion, and the run's warnings say why it is not the one given.
        const double keyFeed = keyValid ? double(feed[std::size_t(key - 1)]) : 0.0;
        // A conversion is a fraction of the key's feed: of a key the feed does not carry it is
        // no extent at all, and the outlet would be the feed under a conversion never reached.
        // The data check cannot know the feed; the unit fails.
        if (!previous && !(keyFeed > 0.0) && uspec[reactor_conversion] != 0.0f) {
            char text[240];
            std::snprintf(text, sizeof text,
                          "Error: reactor %d: its key component %d (%s) is not in its feed: a "
                          "conversion %.4g of it is not defined; not calculated.",
                          int(uspec[1]), key, keyValid ? componentName(key - 1).c_str() : "-",
                          double(uspec[reactor_conversion]));
            tav::uop::failUnit(text, KeyNotFed);
            return;
        }
        // A reactant the feed does not carry cuts a conversion back to none: nothing reacts,
        // which is no conversion reached but no extent at all, as of a key not fed.
        if (!previous && keyFeed > 0.0 && limiting >= 0 && extent == 0.0 &&
            uspec[reactor_conversion] != 0.0f) {
            char text[280];
            std::snprintf(
                text, sizeof text,
                "Error: reactor %d: component %d (%s), which its reaction uses, is not in its "
                "feed: "
                "the conversion %.4g of its key component %d reaches 0, nothing "
                "reacts; not calculated.",
                int(uspec[1]), limiting + 1, componentName(limiting).c_str(),
                double(uspec[reactor_conversion]), key);
            tav::uop::failUnit(text, ReactantNotFed);
            return;
        }
        if (!previous && keyFeed > 0.0) {
            const double reached = extent * absKey / keyFeed;
            uspec[reactor_conversion_reached] = float(reached);
            // Either way: a reverse conversion (below 0) is cut back where a product it turns
            // back into reactants runs out.
            if (limiting >= 0 &&
                std::fabs(reached) < std::fabs(double(uspec[reactor_conversion])) * (1.0 - 1e-6)) {
                char text[240];
                std::snprintf(text, sizeof text,
                              "Warning: reactor %d: the conversion %.4g of its key component %d "
                              "is cut back to %.4g, where component %d (%s) runs out; %.4g "
                              "used.",
                              int(uspec[1]), double(uspec[reactor_conversion]), key, reached,
                              limiting + 1, componentName(limiting).c_str(), reached);
                tav::noteRunWarning(text);
            }
        } else if (!previous) {
            uspec[reactor_conversion_reached] = 0.0f;
        }
        for (int i = 0; i < n; ++i)
            out[std::size_t(i)] =
                float(std::max(0.0, extent * nu[std::size_t(i)] + feed[std::size_t(i)]));
        // A reaction that makes or loses atoms has no outlet to flash: it fails by the element
        // it does not keep, before a flash of the energy it would give.
        if (!previous &&
            tav::uop::failUnkeptAtoms("reactor", "its reaction does not keep its atoms", feed, out))
            return;
        // An extent too small for the outlet's flows to show what its coefficients make or lose
        // (a conversion of 1e-4 beside a large flow of the same element) is judged by the
        // coefficients themselves.
        if (!previous && extent != 0.0)
            if (const std::string unkept = tav::stoichiometryImbalance(nu); !unkept.empty()) {
                const std::string text = "Error: reactor " + std::to_string(int(uspec[1])) +
                                         ": its reaction " + unkept +
                                         ": its stoichiometry does not keep its atoms; not "
                                         "calculated.";
                tav::host().printMessage(text);
                tav::noteRunWarning(text);
                uspec[0] = float(StoichiometryAtomsNotKept);
                tav::uop::clearOutletSlots();
                return;
            }
        Qr = dH * extent * absKey;
        float hIn = 0.0f, hOut = 0.0f;
        Ideal_H(feed.data(), TRef, &hIn);
        Ideal_H(out.data(), TRef, &hOut);
        HigIn = hIn;
        HigOut = hOut;
        if (!previous) {
            uspec[reactor_hr_consistency] = given != 0.0 ? float(HigOut - HigIn - Qr) : 0.0f;
            // Every mode but the isothermal and the given duty adds no heat, which the duty
            // printed says.
            if (mode != Isothermal && mode != GivenDuty)
                uspec[reactor_duty] = 0.0f;
        }
        // The outlet enthalpy: the feed's, moved from the feed's to the products' heats of
        // formation and less the heat the reaction takes up.
        H = Hin + HigOut - HigIn - Qr;
        if (mode == GivenDuty)
            H += uspec[reactor_duty];
        if (mode == Isothermal) {
            T = uspec[reactor_temperature] > 0.0f ? double(uspec[reactor_temperature])
                                                  : double(sinp->temp[0]);
            status = MDL_tpflash(out.data(), H, T, P, sout->comp[0], sout->comp[1], &sout->flow[0],
                                 &sout->flow[1], &sout->enth[0], &sout->enth[1], &Ht, &vf, K.data(),
                                 &dHflash, species.data());
            // The last trial of a flash that did not converge is no outlet and no duty.
            if (!tav::uop::outletFlashConverged(status))
                return;
            // The outlets less the inlets by the change of the amounts: beside a large inert
            // the rounding of the two totals is more than a trace reaction's heat.
            if (!previous)
                uspec[reactor_duty] =
                    float(tav::uop::outletsLessInlets(feed, out, T, P, vf, Ht, Hin, inlets) -
                          (HigOut - HigIn - Qr));
            else
                uspec[reactor_duty] = float(double(Ht) - H);
            H = Ht;
        } else {
            const double tGuess =
                sout->temp[0] > 0.0f ? double(sout->temp[0]) : double(sinp->temp[0]);
            float t = float(tGuess);
            status = MDL_hspflash(out.data(), P, H, 0, tGuess, sout->comp[0], sout->comp[1],
                                  &sout->flow[0], &sout->flow[1], &t, &sout->enth[0],
                                  &sout->enth[1], &Ht, K.data(), &vf, species.data());
            if (!tav::uop::outletFlashConverged(status))
                return;
            T = t;
        }
        uspec[reactor_temperature] = float(T);
    } else {
        // Nothing reacts: the conversion reached is none.
        if (!previous)
            uspec[reactor_conversion_reached] = 0.0f;
        T = sinp->temp[0];
        out = feed;
        status = MDL_tpflash(out.data(), Hin, T, P, sout->comp[0], sout->comp[1], &sout->flow[0],
                             &sout->flow[1], &sout->enth[0], &sout->enth[1], &Ht, &vf, K.data(),
                             &dHflash, species.data());
        if (!tav::uop::outletFlashConverged(status))
            return;
        H = Ht;
        // The temperature printed is the outlet's.
        uspec[reactor_temperature] = float(T);
    }
    endflash(nsout, T, P, vf, H);
    (void)chk_reac_masbal();

    if (liquidBasis && reacts && extent != 0.0) {
        const double shift =
            modelLatentHeats(out.data(), TRef, P) - modelLatentHeats(feed.data(), TRef, P);
        uspec[reactor_heat_used] = float((Qr - shift) / (extent * absKey));
    }
}
