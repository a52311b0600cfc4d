// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The vessel.
#include "unitops/vessel.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/layouts/FlashParams.h"
#include "engine/props/MixtureMass.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Host.h"
#include "services/network/EndFlash.h"
#include "services/network/StreamUtilities.h"
#include "unitops/OutletFlash.h"
#include "unitops/flash.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// A liquid below this flow [lbmol/h] is none: the phases are placed as by the flash drum.
constexpr float NoLiquid = 1.0e-10f;
/// The liquid outlets' shares used, parameters 41 to 52 (outlets 2 to 13).
constexpr int FirstShareUsed = 41;
/// The liquid outlets' flows asked add up to more than the liquid.
constexpr short DrawsAboveLiquid = 5636;
/// A liquid outlet's flow given in a unit of the inlet vapour's actual volume.
constexpr short VolumeOfNoLiquid = 5876;

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

/// Mole flow of one unit of the volume flow code for the liquid of outlet slot 2 at its
/// temperature and pressure, through the conversion of entered stream records.
double molesPerVolumeUnit(short code)
{
    SBUFFER rec {};
    if (sinp->id[0] > 0 && Get_Stream_Rec(&rec, sinp->id[0]) != 0)
        return 1.0;
    for (int i = 0; i < components(); ++i)
        rec.comp_flow[i] = sout->comp[1][i];
    rec.total_flow = 1.0f;
    rec.temperature = sout->temp[1];
    rec.pressure = sout->pres[1];
    rec.comp_flow_basis = 0;
    rec.total_flow_basis = code;
    usiconv(&rec, 1);
    return rec.total_flow;
}

/// The water liquid the vessel prints judged against Henry's law, as a drum's is; the heat duty
/// of a vessel whose outlets are not calculated is none.
void failWaterLiquidOffHenry(double T, double P)
{
    if (!tav::isErrorStatus(int(uspec[0])) && !tav::previousEngineRules() &&
        tav::uop::failWaterLiquidOffSolubility(T, P))
        uspec[5] = 0.0f;
}

} // namespace

void vesl()
{
    if (!sinp || !sout)
        return;
    int mode = int(uspec[2]);
    if (mode < 0 || mode > 9)
        mode = 0;
    if (!flashAutomaticCopies(mode))
        return;

    // The heat duty (parameter 5) is the one the flash added, as the drum's: in the modes that
    // add a given duty to the feed (3 and 5) that duty, so that the report prints the heat the
    // vessel took, not a value the user never gave.
    std::vector<float> K(200, 0.0f);
    const MixedFlash f =
        flashMixedInlets(mode, 0, K.data(), "Vessel", tav::vessel::FirstSetValueUsed);

    const int outlets = std::min<int>(nsout, NumSlots);
    const int basis = int(uspec[6]);
    const int draws = outlets - 1;
    const double liquidTotal = sout->flow[1] < NoLiquid ? 0.0 : double(sout->flow[1]);
    // Values given for the liquid outlets are judged against the liquid whether or not the
    // vessel divides it: a single liquid outlet takes the whole liquid as the drum's does, and no
    // liquid at all is no flow to draw (its fractions are the 0 the outlets carry).
    bool valuesGiven = false;
    for (int k = 0; k < draws; ++k)
        valuesGiven = valuesGiven || uspec[8 + k] != 0.0f;
    const bool judged = outlets >= 3 || valuesGiven;
    const bool flowBasis = basis >= 1 && basis <= 3 && judged;
    if (!judged || (!flowBasis && liquidTotal <= 0.0)) {
        endflash(nsout, f.T, f.P, f.vf, f.Ht);
        failWaterLiquidOffHenry(f.T, f.P);
        return;
    }
    const std::string vessel = "vessel " + std::to_string(int(uspec[1]));
    // Codes 7 and 8 measure the inlet's vapour at its own state: no volume of the liquid its
    // outlets draw (a conversion by the liquid's composition at the vessel's state would be the
    // volume of no stream).
    const int code = int(uspec[7]);
    if (flowBasis && basis == 3 && (code == 7 || code == 8)) {
        tav::uop::failUnit("Error: " + vessel + ": flow unit " + std::to_string(code) +
                               " (parameter 7) is the actual volume of the inlet vapour, "
                               "which its liquid outlets do not carry; not calculated.",
                           VolumeOfNoLiquid);
        return;
    }
    if (flowBasis && liquidTotal <= 0.0) {
        double asked = 0.0;
        for (int k = 0; k < draws; ++k)
            asked += std::max(0.0f, uspec[8 + k]);
        if (asked > 0.0) {
            std::string text;
            if (basis == 1 || (basis == 3 && code < 0))
                text = tav::jobUnitText(asked, 1);
            else if (basis == 2)
                text = tav::jobUnitText(asked, 16);
            else {
                char given[80];
                std::snprintf(given, sizeof given, "%.6g in flow unit %d (parameter 7)", asked,
                              code);
                text = given;
            }
            tav::uop::failUnit("Error: " + vessel +
                                   ": its liquid outlets (parameters 8 on) are asked " + text +
                                   ", but its flash at " + tav::jobUnitText(f.T, 2) + " and " +
                                   tav::jobUnitText(f.P, 4) + " gives no liquid; not calculated.",
                               DrawsAboveLiquid);
            return;
        }
        endflash(nsout, f.T, f.P, f.vf, f.Ht);
        failWaterLiquidOffHenry(f.T, f.P);
        return;
    }

    const int n = components();
    const std::vector<float> liquid(sout->comp[1], sout->comp[1] + 200);
    std::vector<float> liquidSpecies(200, 0.0f);
    if (eout)
        liquidSpecies.assign(eout->flow[outlets - 1], eout->flow[outlets - 1] + 200);
    const double hLiquid = sout->enth[1];

    // The liquid's state, which the conversion of volume flows reads.
    sout->temp[1] = f.T;
    sout->pres[1] = f.P;
    std::vector<float> share(std::size_t(draws), 0.0f);
    for (int k = 0; k < draws; ++k)
        share[std::size_t(k)] = uspec[8 + k];
    if (flowBasis) {
        int remainder = draws - 1;
        for (int k = 0; k < draws; ++k)
            if (share[std::size_t(k)] == 0.0f) {
                remainder = k;
                break;
            }
        // The draw that takes the rest: one given no flow, else the last, whose given flow the
        // rest then replaces (named below, or refused where the flows given exceed the liquid).
        const bool restReplacesGiven = share[std::size_t(remainder)] != 0.0f;
        const double givenRest =
            restReplacesGiven ? std::max(0.0f, share[std::size_t(remainder)]) : 0.0;
        share[std::size_t(remainder)] = 0.0f;
        double factor = 1.0;
        if (basis == 2) {
            const float mw = mweight(sout->comp[1]);
            factor = mw > 0.0f ? 1.0 / mw : 0.0;
        } else if (basis == 3 && uspec[7] >= 0.0f) {
            factor = molesPerVolumeUnit(short(uspec[7]));
        }
        double sum = 0.0;
        for (float& s : share) {
            s = float(s * factor / liquidTotal);
            sum += s;
        }
        // The draws asked more liquid than the flash gives: no split reaches them, and taking the
        // liquid over their sum would print flows the outlets never carry.
        const double asked = sum + givenRest * factor / liquidTotal;
        if (sum > 1.0 + 1e-5 || (restReplacesGiven && asked > 1.0 + 1e-5)) {
            tav::uop::failUnit("Error: " + vessel + ": its liquid outlets are asked " +
                                   tav::jobUnitText(std::max(sum, asked) * liquidTotal, 1) +
                                   ", more than the " + tav::jobUnitText(liquidTotal, 1) +
                                   " of liquid its flash gives; not calculated.",
                               DrawsAboveLiquid);
            return;
        }
        share[std::size_t(remainder)] = float(1.0 - sum);
        if (restReplacesGiven && std::fabs((1.0 - sum) - givenRest * factor / liquidTotal) > 1e-4) {
            const std::string text =
                "Warning: " + vessel + ": its last liquid outlet takes the rest of the liquid, " +
                tav::jobUnitText((1.0 - sum) * liquidTotal, 1) + ", in place of the " +
                tav::jobUnitText(givenRest * factor, 1) + " given for it.";
            tav::host().printMessage(text.c_str());
            tav::noteRunWarning(text);
        }
    }
    float sum = 0.0f;
    for (float& s : share) {
        s = std::max(s, 0.0f);
        sum += s;
    }
    // No share at all would lose the liquid: the last draw, the remainder of the flow bases,
    // takes it.
    if (!(sum > 0.0f))
        share.back() = 1.0f;
    normalize(share.data(), draws, share.data(), nullptr);
    // The report prints each liquid outlet's share beside the fractions given; fractions that do
    // not add up to 1 are taken over their sum, and the run says so with the shares taken.
    for (int k = 0; k < draws && FirstShareUsed + k <= 52; ++k)
        uspec[FirstShareUsed + k] = share[std::size_t(k)];
    if (basis == 0 && std::fabs(double(sum) - 1.0) > 0.002) {
        std::string taken;
        for (int k = 0; k < draws; ++k) {
            char one[40];
            std::snprintf(one, sizeof one, "%s%.6g", k == 0 ? "" : ", ",
                          double(share[std::size_t(k)]));
            taken += one;
        }
        char text[400];
        std::snprintf(text, sizeof text,
                      "Warning: vessel %d: the liquid fractions given add up to %.6g, not 1; "
                      "they are taken over their sum: the liquid outlets take %s of the liquid.",
                      int(uspec[1]), double(sum), taken.c_str());
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
    // A single liquid outlet takes the whole liquid: the drum places the phases.
    if (outlets < 3) {
        endflash(nsout, f.T, f.P, f.vf, f.Ht);
        failWaterLiquidOffHenry(f.T, f.P);
        return;
    }

    sout->temp[0] = f.T;
    sout->pres[0] = f.P;
    sout->vfrac[0] = 1.0f;
    if (sout->flow[0] > 0.0f)
        sout->defined[0] = 1;
    for (int k = 1; k < outlets; ++k) {
        const double s = share[std::size_t(k - 1)];
        double total = 0.0;
        for (int i = 0; i < n; ++i) {
            sout->comp[k][i] = float(s * liquid[std::size_t(i)]);
            total += sout->comp[k][i];
        }
        if (eout)
            for (int i = 0; i < 200; ++i)
                eout->flow[k][i] = float(s * liquidSpecies[std::size_t(i)]);
        sout->flow[k] = float(total);
        sout->temp[k] = f.T;
        sout->pres[k] = f.P;
        sout->vfrac[k] = 0.0f;
        sout->enth[k] = float(s * hLiquid);
        sout->defined[k] = 1;
        sout->flow_spec[k] = 1;
    }
    failWaterLiquidOffHenry(f.T, f.P);
}
