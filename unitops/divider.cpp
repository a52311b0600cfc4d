// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream divider.
#include "unitops/divider.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/formstate.h"
#include "engine/jobstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StreamProperty.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/DensePhase.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "services/network/StreamUtilities.h"
#include "unitops/OutletFlash.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// Specified outlet flows exceed the inlet flow: an error, the outlets not calculated.
constexpr short OutletsExceedInlet = 1984;
/// A split by the actual volume of the inlet vapour on an inlet that is not all vapour.
constexpr short VolumeOfNoVapour = 5638;
/// Back-calculation with an outlet that holds no state: an error, the inlet left as it was.
constexpr short OutletsNotGiven = 5611;
/// Back-calculation from outlets of different compositions: an error, the inlet left as it was.
constexpr short OutletsOfOtherCompositions = 6290;
/// "Warning: divider <n>: split fractions add up to <sum>, not 1:", followed by
/// FractionsScaledBy: " each is scaled by 1/<sum>; outlet 1 takes <share>, ... of the inlet."
constexpr short FractionsScaled = 5890, FractionsScaledBy = 5891;
/// The outlets' shares of the inlet used, parameters 17 to 29 (outlet 1 to 13).
constexpr int FirstShareUsed = 17, MaxOutlets = 13;

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

/// Internal mole flow of one flow unit of the given code for the composition of the inlet's
/// stream record; the record is left as it was found.
double flowUnitFactor(short stream, short code)
{
    SBUFFER rec;
    if (stream <= 0 || Get_Stream_Rec(&rec, stream) != 0)
        return 1.0;
    const float total = rec.total_flow;
    const short basis = rec.comp_flow_basis, unit = rec.total_flow_basis;
    rec.total_flow = 1.0f;
    rec.comp_flow_basis = 0;
    rec.total_flow_basis = code;
    usiconv(&rec, 1);
    const double factor = rec.total_flow;
    rec.total_flow = total;
    rec.total_flow_basis = 0;
    usiconv(&rec, 1);
    rec.comp_flow_basis = basis;
    rec.total_flow_basis = unit;
    Put_Stream_Rec(&rec, stream);
    return factor;
}

/// Internal mole flow of one actual ft3/h (code 7) or m3/h (code 8) of the inlet of one dense
/// phase: its flow over the actual volume its stream's properties give it (the volume its
/// report prints).
double denseVolumeFactor(int code)
{
    const double ft3PerHour = Get_Stream_Property(sinp->comp[0], sinp->temp[0], sinp->pres[0],
                                                  sinp->vfrac[0], sinp->enth[0], PropActualVolume);
    if (!(ft3PerHour > 0.0))
        return 0.0;
    constexpr double Ft3PerM3 = 35.3146667;
    return sinp->flow[0] / ft3PerHour * (code == 8 ? Ft3PerM3 : 1.0);
}

/// Back-calculation (mode 2) replaced the inlet the job gave by the sum of the outlets: the run's
/// warnings name the flow, the composition and the temperature, each where it moved, given and
/// used.
void noteRebuiltInlet(double flowGiven, double temperatureGiven, const std::vector<double>& given)
{
    const bool flowMoved = std::fabs(sinp->flow[0] - flowGiven) > 1e-5 * sinp->flow[0];
    const bool temperatureMoved =
        temperatureGiven > 0.0 && std::fabs(sinp->temp[0] - temperatureGiven) > 1e-3;
    // Mole fractions, each judged against its own size: the same total flow can carry another feed.
    bool compositionMoved = false;
    const int n = int(given.size());
    if (flowGiven > 0.0 && sinp->flow[0] > 0.0f)
        for (int i = 0; i < n && !compositionMoved; ++i) {
            const double zg = given[std::size_t(i)] / flowGiven,
                         zu = sinp->comp[0][i] / sinp->flow[0];
            compositionMoved = std::fabs(zu - zg) > 1e-5 * std::max(1e-3, std::max(zg, zu));
        }
    if (!(flowGiven > 0.0) || (!flowMoved && !temperatureMoved && !compositionMoved))
        return;
    std::string moved;
    if (flowMoved)
        moved = "flow " + tav::jobUnitText(flowGiven, 1) + " given, " +
                tav::jobUnitText(sinp->flow[0], 1) + " used";
    if (temperatureMoved)
        moved += (moved.empty() ? "" : "; ") + std::string("temperature ") +
                 tav::jobUnitText(temperatureGiven, 2) + " given, " +
                 tav::jobUnitText(sinp->temp[0], 2) + " used";
    if (compositionMoved) {
        std::string g, u;
        char value[32];
        for (int i = 0; i < n; ++i) {
            std::snprintf(value, sizeof value, "%s%.4f", i ? "/" : "",
                          given[std::size_t(i)] / flowGiven);
            g += value;
            std::snprintf(value, sizeof value, "%s%.4f", i ? "/" : "",
                          sinp->comp[0][i] / sinp->flow[0]);
            u += value;
        }
        moved += (moved.empty() ? "" : "; ") + std::string("mole fractions ") + g + " given, " + u +
                 " used";
    }
    const std::string text = "Warning: Divider " + std::to_string(int(uspec[1])) +
                             " (mode 2) rebuilt its inlet stream " +
                             std::to_string(int(sinp->id[0])) + " from its outlets: " + moved;
    // Named for the run: a later pass finds the inlet already rebuilt.
    tav::noteRunWarning(text + ".");
}

/// Back-calculation keeps each outlet's flow given, and a divider gives every outlet its inlet's
/// composition: outlets given different compositions are data no divider can make, and the
/// divider fails by name, naming them and the first component whose mole fraction differs (each
/// fraction judged against its own size, so that one composition carried through the float
/// stream files passes).
bool refuseOutletsOfOtherCompositions(int outlets, int n)
{
    double total = 0.0;
    std::vector<double> z(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < outlets; ++k)
            z[std::size_t(i)] += sout->comp[k][i];
        total += z[std::size_t(i)];
    }
    if (!(total > 0.0))
        return false;
    for (double& v : z)
        v /= total;
    std::string differing;
    int component = -1;
    for (int k = 0; k < outlets; ++k) {
        if (!(sout->flow[k] > 0.0f))
            continue;
        for (int i = 0; i < n; ++i) {
            const double zi = z[std::size_t(i)], x = sout->comp[k][i] / sout->flow[k];
            if (std::fabs(x - zi) > 1e-5 * std::max(1e-3, std::max(x, zi))) {
                differing += (differing.empty() ? "" : ", ") + std::to_string(int(sout->id[k]));
                if (component < 0)
                    component = i;
                break;
            }
        }
    }
    if (differing.empty())
        return false;
    const std::string text =
        "Error: divider " + std::to_string(int(uspec[1])) +
        ": back-calculation rebuilds the inlet from the outlets, but outlet stream" +
        (differing.find(',') != std::string::npos ? "s " + differing + " hold"
                                                  : " " + differing + " holds") +
        " a composition other than the outlets' sum (first " + tav::componentName(component) +
        "), which no divider makes: each outlet of a divider has its inlet's composition; not "
        "calculated.";
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
    uspec[0] = float(OutletsOfOtherCompositions);
    return true;
}

/// Back-calculation gives every outlet the rebuilt inlet's temperature and pressure: outlets
/// given another state are replaced, and the run's warnings name each, given and used.
void noteRestatedOutlets(int outlets, const std::vector<float>& T, const std::vector<float>& P)
{
    for (int k = 0; k < outlets; ++k) {
        const bool temperatureMoved =
            T[std::size_t(k)] > 0.0f && std::fabs(sout->temp[k] - T[std::size_t(k)]) > 1e-3;
        const bool pressureMoved =
            P[std::size_t(k)] > 0.0f &&
            std::fabs(sout->pres[k] - P[std::size_t(k)]) > 1e-5 * std::max(1.0f, sout->pres[k]);
        if (!temperatureMoved && !pressureMoved)
            continue;
        std::string moved;
        if (temperatureMoved)
            moved = "temperature " + tav::jobUnitText(T[std::size_t(k)], 2) + " given, " +
                    tav::jobUnitText(sout->temp[k], 2) + " used";
        if (pressureMoved)
            moved += (moved.empty() ? "" : "; ") + std::string("pressure ") +
                     tav::jobUnitText(P[std::size_t(k)], 4) + " given, " +
                     tav::jobUnitText(sout->pres[k], 4) + " used";
        tav::noteRunWarning("Warning: Divider " + std::to_string(int(uspec[1])) +
                            " (mode 2): outlet stream " + std::to_string(int(sout->id[k])) +
                            " takes the state of the inlet rebuilt from its outlets, which a "
                            "divider gives every outlet: " +
                            moved + ".");
    }
}

} // namespace

void divider()
{
    if (!sinp || !sout || nsin < 1 || nsout < 1)
        return;
    const int outlets = std::min<int>(nsout, NumSlots);
    const int n = components();
    const int mode = int(uspec[2]);

    if (mode == 2) {
        // The inlet is rebuilt from the outlets: an outlet without a temperature and a pressure
        // (not given, not calculated) has nothing to rebuild it from, and a sum of what is left
        // would write a made-up inlet over the one the user gave.
        for (int k = 0; k < outlets; ++k)
            if (!(sout->temp[k] > 0.0f) || !(sout->pres[k] > 0.0f)) {
                char text[200];
                std::snprintf(text, sizeof text,
                              "Error: divider %d: back-calculation rebuilds the inlet from the "
                              "outlets, but outlet stream %d has no state; not calculated.",
                              int(uspec[1]), int(sout->id[k]));
                tav::host().printMessage(text);
                tav::noteRunWarning(text);
                uspec[0] = float(OutletsNotGiven);
                return;
            }
        if (refuseOutletsOfOtherCompositions(outlets, n))
            return;
    }

    // The outlets' states as given, before the pressure and the split restate them.
    std::vector<float> givenT(std::size_t(outlets), 0.0f), givenP(std::size_t(outlets), 0.0f);
    if (mode == 2)
        for (int k = 0; k < outlets; ++k) {
            givenT[std::size_t(k)] = sout->temp[k];
            givenP[std::size_t(k)] = sout->pres[k];
        }

    if (tav::autoCalcRun() || mode == 2)
        for (short k = 1; k <= outlets; ++k)
            pcopy(1, k, 0.0);

    if (mode == 2) {
        const double flowGiven = sinp->flow[0], temperatureGiven = sinp->temp[0];
        std::vector<double> compositionGiven(std::size_t(n), 0.0);
        for (int i = 0; i < n; ++i)
            compositionGiven[std::size_t(i)] = sinp->comp[0][i];
        double total = 0.0;
        for (int i = 0; i < n; ++i) {
            double f = 0.0;
            for (int k = 0; k < outlets; ++k)
                f += sout->comp[k][i];
            sinp->comp[0][i] = float(f);
            total += float(f);
        }
        sinp->flow[0] = float(total);
        // An inlet that leaves another unit keeps the flow that unit gives it: rebuilt to
        // another flow it would break that unit's balance, so the divider fails by name.
        if (tav::uop::refuseScalingAnOutlet(
                "divider " + std::to_string(int(uspec[1])) + " (back-calculation, mode 2)", 0,
                flowGiven, total, "the flow its outlets add up to")) {
            for (int i = 0; i < n; ++i)
                sinp->comp[0][i] = float(compositionGiven[std::size_t(i)]);
            sinp->flow[0] = float(flowGiven);
            return;
        }
        if (sout->temp_spec[0] > 0) {
            sinp->temp[0] = sout->temp[0];
            sinp->temp_spec[0] = 1;
        }
        sinp->flow_spec[0] = 2;
        sinp->defined[0] = 0;
        xflash(1);
        if (sinp->defined[0] == 0) {
            double h = 0.0;
            for (int k = 0; k < outlets; ++k) {
                if (sout->defined[k] == 0)
                    return;
                h += sout->enth[k];
            }
            sinp->enth[0] = float(h);
            sinp->temp[0] = sout->temp[0];
            sinp->vfrac[0] = sout->vfrac[0];
            sinp->enth_spec[0] = short(-sout->id[0]);
            sinp->defined[0] = 1;
            return;
        }
        for (int k = 0; k < outlets; ++k)
            uspec[3 + k] = sinp->flow[0] > 0.0f ? sout->flow[k] / sinp->flow[0] : 0.0f;
        noteRebuiltInlet(flowGiven, temperatureGiven, compositionGiven);
    }

    std::vector<float> spec(std::size_t(outlets), 0.0f);
    for (int k = 0; k < outlets; ++k)
        spec[std::size_t(k)] = uspec[3 + k];
    const double inletFlow = sinp->flow[0];
    if (!(inletFlow > 0.0))
        return;

    const bool byFlow = mode == 1 || mode == 3 || mode == 4;
    if (byFlow) {
        int remainder = outlets - 1;
        for (int k = 0; k < outlets; ++k)
            if (spec[std::size_t(k)] == 0.0f) {
                remainder = k;
                break;
            }
        // The outlet that takes the rest: one given no flow, else the last, whose given flow
        // the rest then replaces (named below, or refused where the flows given exceed the inlet).
        const bool restReplacesGiven = spec[std::size_t(remainder)] != 0.0f;
        if (mode == 3) {
            const double mw = mweight(sinp->comp[0]);
            for (float& s : spec)
                s = mw > 0.0 ? float(s / mw) : 0.0f;
        }
        // Codes 7 and 8 measure the inlet's vapour at its own state: an inlet with liquid has
        // no such volume for its whole flow (an all-liquid one none at all). An inlet of one
        // dense phase above its critical point (tav::densePhase, as the reports name it) is no
        // liquid: its volume is that of the dense phase, as its report prints it.
        const int code = int(uspec[16]);
        const bool byActualVolume = mode == 4 && (code == 7 || code == 8);
        const bool dense = byActualVolume && tav::densePhase(sinp->comp[0], sinp->vfrac[0],
                                                             sinp->temp[0], sinp->pres[0]);
        if (byActualVolume && !dense && sinp->vfrac[0] < 0.9999f) {
            char text[300];
            std::snprintf(text, sizeof text,
                          "Error: divider %d: flow unit %d (parameter 16) is the actual volume of "
                          "the inlet vapour, but its inlet stream %d has a vapour fraction of "
                          "%.4g; not calculated.",
                          int(uspec[1]), code, int(sinp->id[0]), double(sinp->vfrac[0]));
            tav::uop::failUnit(text, VolumeOfNoVapour);
            return;
        }
        if (mode == 4 && uspec[16] >= 0.0f) {
            const double factor =
                dense ? denseVolumeFactor(code) : flowUnitFactor(sinp->id[0], short(uspec[16]));
            if (dense && !(factor > 0.0)) {
                char text[300];
                std::snprintf(text, sizeof text,
                              "Error: divider %d: flow unit %d (parameter 16) is the actual volume "
                              "of the inlet, whose stream %d of one dense phase has no actual "
                              "volume by the job's models; not calculated.",
                              int(uspec[1]), code, int(sinp->id[0]));
                tav::uop::failUnit(text, VolumeOfNoVapour);
                return;
            }
            for (float& s : spec)
                s = float(s * factor);
        }
        double given = 0.0;
        for (float& s : spec) {
            s = float(s / inletFlow);
            given += std::max(0.0f, s);
        }
        const double givenRest = std::max(0.0f, spec[std::size_t(remainder)]);
        const double rest = 1.0 - (given - givenRest);
        if (restReplacesGiven && given > 1.0001) {
            // Every outlet was given a flow and together they exceed the inlet: the last one
            // cannot take the rest in place of its own without printing a flow it was not given.
            char text[300];
            std::snprintf(text, sizeof text,
                          "Error: divider %d: the outlet flows specified add up to %.6g %s, more "
                          "than its inlet flow of %.6g %s; its outlets are not calculated.",
                          int(uspec[1]), Get_Eng_Field(given * inletFlow, 1), Get_Eng_Str(1),
                          Get_Eng_Field(inletFlow, 1), Get_Eng_Str(1));
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
            uspec[0] = float(OutletsExceedInlet);
            return;
        }
        if (restReplacesGiven && std::fabs(rest - givenRest) > 1e-4) {
            char text[300];
            std::snprintf(text, sizeof text,
                          "Warning: divider %d: its last outlet takes the rest of the inlet, "
                          "%.6g %s, in place of the %.6g %s given for it.",
                          int(uspec[1]), Get_Eng_Field(std::max(0.0, rest) * inletFlow, 1),
                          Get_Eng_Str(1), Get_Eng_Field(givenRest * inletFlow, 1), Get_Eng_Str(1));
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
        spec[std::size_t(remainder)] = float(rest);
    }

    double sum = 0.0;
    for (float& s : spec) {
        if (s < 0.0f)
            s = 0.0f;
        sum += s;
    }
    if (byFlow && sum > 1.0001) {
        // The outlets cannot carry more than the inlet brings: a split scaled down to the inlet
        // would print flows that no outlet has. The unit fails and says by how much.
        char text[200];
        std::snprintf(text, sizeof text,
                      "Error: divider %d: the outlet flows specified add up to %.6g %s, more than "
                      "its inlet flow of %.6g %s; its outlets are not calculated.",
                      int(uspec[1]), Get_Eng_Field(sum * inletFlow, 1), Get_Eng_Str(1),
                      Get_Eng_Field(inletFlow, 1), Get_Eng_Str(1));
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
        uspec[0] = float(OutletsExceedInlet);
    }
    // All fractions zero leave the split undefined; the outlets then carry nothing.
    if (sum > 0.0)
        for (float& s : spec)
            s = float(s / sum);
    // Split fractions that do not add up to 1 are each scaled by 1 over their sum: the run names
    // the sum and the share each outlet takes, however small the rescale (only the rounding of
    // single-precision fractions, below 1e-5, passes unsaid).
    if (mode == 0 && sum > 0.0 && std::fabs(sum - 1.0) > 1e-5) {
        std::string taken;
        for (int k = 0; k < outlets; ++k) {
            char one[48];
            std::snprintf(one, sizeof one, "%soutlet %d takes %.6g", k == 0 ? "" : ", ", k + 1,
                          double(spec[std::size_t(k)]));
            taken += one;
        }
        const std::string text = tav::messageText(FractionsScaled, int(uspec[1]), sum) +
                                 tav::messageText(FractionsScaledBy, sum, taken.c_str());
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
    // The report prints the share of the inlet each outlet got beside the split asked (split
    // fractions that do not add up to 1, which the data check warns of, are taken over their
    // sum; a controller may move one fraction of such a split, so the split asked is kept).
    for (int k = 0; k < outlets && k < MaxOutlets; ++k)
        uspec[FirstShareUsed + k] = spec[std::size_t(k)];

    for (int k = 0; k < outlets; ++k) {
        const double f = spec[std::size_t(k)];
        double total = 0.0;
        for (int i = 0; i < n; ++i) {
            sout->comp[k][i] = float(sinp->comp[0][i] * f);
            total += sout->comp[k][i];
        }
        sout->flow[k] = float(total);
        sout->temp[k] = sinp->temp[0];
        sout->pres[k] = sinp->pres[0];
        sout->vfrac[k] = sinp->vfrac[0];
        sout->enth[k] = float(sinp->enth[0] * f);
        sout->defined[k] = 1;
        sout->flow_spec[k] = 1;
        if (einp && eout)
            for (int j = 0; j < std::clamp<int>(nspecies, 0, 200); ++j)
                eout->flow[k][j] = float(einp->flow[0][j] * f);
    }
    if (mode == 2)
        noteRestatedOutlets(outlets, givenT, givenP);
}
