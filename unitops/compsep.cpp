// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component separator.
#include "unitops/compsep.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "services/network/EndFlash.h"
#include "unitops/OutletFlash.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

/// The lowest outlet pressure [psia].
constexpr float MinPressure = 0.001f;
/// Separation factor and recovery [%] taken when none is given, and the highest recovery.
constexpr double DefaultFactor = 20.0, DefaultRecovery = 95.0, MaxRecovery = 99.999;
/// Species kind of the ionic record that the true-species basis sends to outlet 2.
constexpr short SolidSpecies = 1;
/// Share of such a species that outlet 1 keeps.
constexpr float Trace = 1.0e-10f;
/// A separation factor or recovery given with no component keyed.
constexpr short NothingKeyed = 6080;
/// A separation factor or recovery whose keyed components are none of the feed's.
constexpr short NoKeyFed = 6175;

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

/// Whether a recycle loop of the run holds the unit.
bool inRecycleLoop(short unit)
{
    for (int i = 0; i < rseq.nloops && i < 50; ++i)
        for (int j = rseq.loop_start[i]; j <= rseq.loop_end[i] && j >= 0 && j < 32000; ++j)
            if (std::abs(rseq.seq[j]) == unit)
                return true;
    return false;
}

/// Puts `ireflash` to 1 for the flashes of the separator and back afterwards.
class ReflashOn
{
public:
    ReflashOn()
        : saved_(ireflash)
    {
        ireflash = 1;
    }
    ~ReflashOn() { ireflash = saved_; }
    ReflashOn(const ReflashOn&) = delete;
    ReflashOn& operator=(const ReflashOn&) = delete;

private:
    short saved_;
};

/// Set when a flash of an outlet's state did not converge in the calculation: the separator
/// then fails, as that flash's last trial is no outlet state.
bool compsepFlashFailed = false;

/// The temperature of outlet slot k by the mode and value of its parameters; the bubble and dew
/// points are those of the outlet's own flows at P.
double outletTemperature(int k, double P, float mode, float value)
{
    const int m = int(mode);
    if (m == 0)
        return value > 0.0f ? value : sinp->temp[0];
    const bool bubble = m == 1 || m == 3;
    // The previous engine applies the offset to the bubble and the dew point of every code.
    const bool plain = (m == 1 || m == 2) && !tav::previousEngineRules();
    const double offset = plain ? 0.0 : (bubble ? -1.0 : 1.0) * std::fabs(value);
    std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), species(200, 0.0f);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
    float T = sout->temp[k] > 0.0f ? sout->temp[k] : sinp->temp[0];
    const float statusBefore = uspec[0];
    const float guess = T;
    short status = MDL_vpflash(sout->comp[k], bubble ? 0.0 : 1.0, P, 0.0, T, 0, V.data(), L.data(),
                               &Vt, &Lt, &T, &Hv, &Hl, &Ht, K.data(), &dH, species.data());
    // Over free water a gas whose water condenses first has its dew point where free water
    // saturates it, the drum's water dew point.
    if (status != 0 && !bubble) {
        float Pd = float(P), vf = 0.0f;
        const short found =
            freeWaterDewPoint(sout->comp[k], 0.0, true, P, guess, statusBefore, V.data(), L.data(),
                              &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K.data(), &dH, species.data(), &T, &Pd);
        if (found >= 0)
            status = found;
    }
    tav::uop::noteOutletFlash(status, compsepFlashFailed);
    return T + offset;
}

/// Flashes outlet slot k at T and P for its enthalpy and vapour fraction; the split flows stay.
void flashOutlet(int k, double T, double P)
{
    std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), species(200, 0.0f);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    tav::uop::noteOutletFlash(MDL_tpflash(sout->comp[k], 10.0, T, P, V.data(), L.data(), &Vt, &Lt,
                                          &Hv, &Hl, &Ht, &vf, K.data(), &dH, species.data()),
                              compsepFlashFailed);
    sout->enth[k] = Ht;
    sout->vfrac[k] = vf;
}

double slotTotal(const float* flows)
{
    double sum = 0.0;
    for (int i = 0; i < components(); ++i)
        sum += flows[i];
    return sum;
}

/// The non-zero values of parameters first..first+9, truncated, in order.
std::vector<int> routingList(int first)
{
    std::vector<int> list;
    for (int p = first; p < first + 10; ++p)
        if (int(uspec[p]) != 0)
            list.push_back(int(uspec[p]));
    return list;
}

} // namespace

void compsep_sch()
{}

void compsep()
{
    if (!sinp || !sout || nsin < 1 || nsout < 2)
        return;
    compsepFlashFailed = false;
    const int n = components();
    const int outlets = std::min<int>(nsout, NumSlots);
    const bool scheduling = Dynamics >= 2;
    const std::vector<int> passed = scheduling ? routingList(21) : std::vector<int> {};
    const std::vector<int> passedTo = scheduling ? routingList(31) : std::vector<int> {};
    auto isPassed = [&](int inlet) {
        return std::find(passed.begin(), passed.end(), inlet) != passed.end();
    };

    for (int k = 0; k < outlets; ++k) {
        std::memset(sout->comp[k], 0, sizeof sout->comp[k]);
        sout->flow[k] = 0.0f;
        sout->enth[k] = 0.0f;
    }

    // The feeds join in the splitter: without an outlet pressure given the outlets leave at the
    // lowest pressure of the feeds that carry flow (an inlet passed straight through keeps its
    // own) less the drop, as no machine raises a lower feed to another's. The record keeps its
    // 0, so that every pass takes its feeds' pressure; the run's warnings name the one used.
    float lowest = 0.0f, highest = 0.0f;
    for (int j = 0; j < nsin && j < NumSlots; ++j)
        if (!isPassed(j + 1) && sinp->flow[j] > 0.0f && sinp->pres[j] > 0.0f) {
            if (lowest == 0.0f || sinp->pres[j] < lowest)
                lowest = sinp->pres[j];
            highest = std::max(highest, sinp->pres[j]);
        }
    if (!(lowest > 0.0f))
        lowest = sinp->pres[0];
    float P = uspec[2] > 0.0f ? uspec[2] : lowest - uspec[9];
    // Where the feeds come at different pressures the one used is named, this pass's: a later
    // pass in a recycle loop names its own.
    if (!(uspec[2] > 0.0f) && P > 0.0f && highest > lowest)
        tav::uop::noteFeedPressureUsed("Component splitter " + std::to_string(int(uspec[1])), 2, P,
                                       uspec[9] != 0.0f ? " less the drop (parameter 9)" : "");
    // An outlet pressure given beside a drop sets the outlets; the drop written back is the one
    // it makes, so that the report prints the drop used.
    if (uspec[2] > 0.0f && uspec[9] != 0.0f) {
        uspec[9] = lowest - P;
        tav::uop::warnOutletConditions("Component splitter " + std::to_string(int(uspec[1])),
                                       "outlet pressure (parameter 2)", P,
                                       "pressure drop (parameter 9)",
                                       "; the drop used is " + tav::jobUnitText(uspec[9], 5));
    }
    // A drop of the whole inlet pressure or more leaves no absolute pressure: the outlets get
    // the pressure it makes, not a floor that would read as an answer (see below).
    const bool noPressure = !(P > 0.0f);
    if (!noPressure && P < MinPressure)
        P = MinPressure;

    int basis = int(uspec[7]);
    int d = int(uspec[8]) == 1 ? 1 : 0;
    const bool trueSpecies = basis == 2 && nspecies >= 1 && einp && eout;
    if (trueSpecies) {
        d = 1;
        for (int k = 0; k < std::min<int>(nspecies, 200); ++k) {
            const int c = species_map[k];
            const ION_DATA* ion = ion_prop[k];
            if (c >= 0 && c < n && ion && ion->sptype == SolidSpecies) {
                uspec[50 + c] = einp->flow[0][k];
                eout->flow[1][k] = einp->flow[0][k];
                eout->flow[0][k] = Trace * einp->flow[0][k];
            } else {
                eout->flow[0][k] = einp->flow[0][k];
            }
        }
        basis = 1;
    }

    std::vector<double> F(std::size_t(n), 0.0);
    for (int j = 0; j < nsin && j < NumSlots; ++j)
        if (!isPassed(j + 1))
            for (int i = 0; i < n; ++i)
                F[std::size_t(i)] += sinp->comp[j][i];

    // The previous engine knows fractions (0) and flows (any other value) only.
    if ((basis == 3 || basis == 4) && tav::previousEngineRules())
        basis = 1;
    double A = 0.0;
    if (basis == 3 || basis == 4) {
        double B = 0.0;
        // A factor or recovery not given (0) takes its default, named in the run's warnings.
        const std::string unit = "Component separator " + std::to_string(int(uspec[1]));
        if (basis == 3) {
            tav::useDefaultInput(uspec[13], DefaultFactor, unit, 13, "the separation factor");
            A = uspec[13];
            B = (A - 1.0) / A * 100.0;
        } else {
            tav::useDefaultInput(uspec[14], DefaultRecovery, unit, 14, "the recovery",
                                 "95 per cent");
            B = std::min<double>(uspec[14], MaxRecovery);
            A = 100.0 / (100.0 - B);
        }
        uspec[13] = float(A);
        uspec[14] = float(B);
    }

    // The factor and the recovery split the keyed components (key value 1: all of them to the
    // destination) from the others, of which the recovery per cent leaves by the other outlet.
    // With no component keyed every component would split alike, at a separation factor of 1
    // whatever the factor printed: the split asked separates nothing.
    if (basis == 3 || basis == 4) {
        bool keyed = false;
        for (int i = 0; i < n; ++i)
            keyed = keyed || uspec[50 + i] != 0.0f;
        if (!keyed) {
            tav::uop::failUnit(
                "Error: component splitter " + std::to_string(int(uspec[1])) + ": its " +
                    (basis == 3 ? "separation factor (parameter 7 = 3)"
                                : "recovery per cent (parameter 7 = 4)") +
                    " keys no component: the key values, parameters 50 to " +
                    std::to_string(49 + n) +
                    ", are all 0, so that every component would split alike and none be "
                    "separated; not calculated.",
                NothingKeyed);
            return;
        }
        // Keys on components the feed does not carry split nothing apart either: what it carries
        // all splits alike. Outside a recycle loop that is the splitter's input; inside one a
        // keyed component may arrive only with a later pass, so the pass says so and a pass whose
        // feed carries it drops the warning.
        std::string keys;
        bool keyFed = false;
        double fed = 0.0;
        for (int i = 0; i < n; ++i) {
            fed += F[std::size_t(i)];
            if (uspec[50 + i] == 0.0f)
                continue;
            keyFed = keyFed || F[std::size_t(i)] > 0.0;
            keys += (keys.empty() ? "" : ", ") + std::to_string(50 + i);
        }
        if (!keyFed && fed > 0.0) {
            const std::string text =
                "component splitter " + std::to_string(int(uspec[1])) + ": its " +
                (basis == 3 ? "separation factor (parameter 7 = 3)"
                            : "recovery per cent (parameter 7 = 4)") +
                " keys only components its feed does not carry (parameters " + keys +
                "), so that every component it is fed splits alike and none is separated";
            if (!inRecycleLoop(short(uspec[1]))) {
                tav::uop::failUnit("Error: " + text + "; not calculated.", NoKeyFed);
                return;
            }
            tav::notePassWarning("Warning: " + text + ".");
        }
    }

    int o = d == 1 ? 0 : 1;
    if (scheduling) {
        if (int(uspec[20]) != 0)
            o = int(uspec[20]) - 1;
        else if (!passedTo.empty() && passedTo.front() >= 1)
            o = passedTo.front() - 1;
        o = std::clamp(o, 0, outlets - 1);
    }
    for (int i = 0; i < n; ++i) {
        const double s = uspec[50 + i], f = F[std::size_t(i)];
        double out = 0.0;
        if (basis == 0) {
            out = std::clamp(s, 0.0, 1.0) * f;
        } else if (basis == 1 || basis == 2) {
            out = std::max(0.0, std::min(s, f));
            // A flow the inlet does not hold is not the split asked for: the whole feed goes,
            // and the run's warnings name the flow given and the one used. The warning is the
            // pass's: in a recycle loop a later pass fed more takes the flow asked, and the
            // run's word is its last pass's.
            if (s > f * (1.0 + 1e-6) + 1e-12) {
                char text[300];
                std::snprintf(text, sizeof text,
                              "Warning: component splitter %d: parameter %d, the flow of component "
                              "%d, is %s, more than the inlet's %s: %s taken.",
                              int(uspec[1]), 50 + i, i + 1, tav::jobUnitText(s, 1, 6).c_str(),
                              tav::jobUnitText(f, 1, 6).c_str(),
                              tav::jobUnitText(out, 1, 6).c_str());
                tav::notePassWarning(text);
            }
        } else if (basis == 3 || basis == 4) {
            const double fraction = scheduling ? std::pow(A, s - 1.0) : 1.0 / (A + s * (1.0 - A));
            out = std::clamp(fraction, 0.0, 1.0) * f;
        }
        sout->comp[d][i] = float(out);
        sout->comp[o][i] += float(std::max(0.0, f - out));
    }

    // Without an absolute pressure no outlet can be flashed: the split leaves at the feed's
    // temperature and the pressure the drop makes, for the unit's invariants to refuse by name.
    if (noPressure) {
        for (int k = 0; k < outlets; ++k) {
            sout->flow[k] = float(slotTotal(sout->comp[k]));
            sout->temp[k] = sinp->temp[0];
            sout->pres[k] = P;
        }
        return;
    }
    const ReflashOn reflash;
    if (scheduling) {
        for (std::size_t g = 0; g < passed.size(); ++g) {
            const int j = passed[g] - 1;
            const int to = int(uspec[31 + int(g)]) - 1;
            if (j < 0 || j >= nsin || to < 0 || to >= outlets)
                continue;
            for (int i = 0; i < n; ++i)
                sout->comp[to][i] += sinp->comp[j][i];
            sout->enth[to] += sinp->enth[j];
            sout->pres[to] = sinp->pres[j];
            sout->temp[to] = sinp->temp[j];
        }
        for (int k = 0; k < outlets; ++k) {
            if (k == d || k == o)
                continue;
            sout->flow[k] = float(slotTotal(sout->comp[k]));
            std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), species(200, 0.0f);
            float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, T = sout->temp[k];
            tav::uop::noteOutletFlash(MDL_hspflash(sout->comp[k], sout->pres[k], sout->enth[k], 0,
                                                   T, V.data(), L.data(), &Vt, &Lt, &T, &Hv, &Hl,
                                                   &Ht, K.data(), &vf, species.data()),
                                      compsepFlashFailed);
            sout->temp[k] = T;
            sout->vfrac[k] = vf;
        }
    }

    const int top = scheduling ? d : 0, bottom = scheduling ? o : 1;
    const double tTop = outletTemperature(top, P, uspec[3], uspec[4]);
    const double tBottom = outletTemperature(bottom, P, uspec[5], uspec[6]);
    if (trueSpecies)
        sout->vfrac[top] = 0.0f;
    else
        flashOutlet(top, tTop, P);
    sout->flow[top] = float(slotTotal(sout->comp[top]));
    sout->temp[top] = float(tTop);
    sout->pres[top] = P;
    flashOutlet(bottom, tBottom, P);
    sout->flow[bottom] = float(slotTotal(sout->comp[bottom]));
    sout->temp[bottom] = float(tBottom);
    sout->pres[bottom] = P;

    if (trueSpecies)
        sout->enth[0] = sinp->enth[0] - sout->enth[1];
    if (int(uspec[7]) == 2)
        std::fill_n(&uspec[50], n, 0.0f);

    for (int k = 0; k < outlets; ++k)
        if (sout->flow[k] > 0.0f)
            sout->defined[k] = 1;

    double h = 0.0;
    for (int k = 0; k < outlets; ++k)
        h += sout->enth[k];
    for (int j = 0; j < nsin && j < NumSlots; ++j)
        h -= sinp->enth[j];
    uspec[41] = float(h);
    if (compsepFlashFailed) {
        uspec[41] = 0.0f;
        tav::uop::failUnconvergedOutlets();
    }
}
