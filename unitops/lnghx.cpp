// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The multi-stream exchanger.
#include "unitops/lnghx.h"

#include "engine/CompData.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobstate.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/network/CompositeCurves.h"
#include "services/network/StreamUtilities.h"
#include "unitops/OutletFlash.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

/// Streams the parameter layout has room for (their triples end before position 23).
constexpr int MaxStreams = 7;
/// Result positions: the heat exchanged, and stream n's duty at DutyBase + n.
constexpr int lnghx_total_duty = 23;
constexpr int DutyBase = 23;
/// Lowest outlet pressure [psia].
constexpr float LowestPressure = 1e-5f;
/// Closest approach between a heated and a cooled stream before the warning [R].
constexpr double SmallestApproach = 2.0;

// Messages.
constexpr short NoFreeStream = 675;
constexpr short CloseApproach = 676;
constexpr short BadTarget = 302;

// Targets.
enum Spec
{
    Free = 0,
    OutletTemperature = 1,
    VapourFraction = 2,
    GivenDuty = 3,
    AboveDewPoint = 4,
    BelowBubblePoint = 5,
    TemperatureChange = 6,
};

float& lnghx_pressure_drop_n(int n)
{
    return uspec[3 * n - 1];
}
float& lnghx_spec_type_n(int n)
{
    return uspec[3 * n];
}
float& lnghx_spec_value_n(int n)
{
    return uspec[3 * n + 1];
}
float& lnghx_duty_n(int n)
{
    return uspec[DutyBase + n];
}

/// The flash of one stream: its inlet flows at its outlet pressure into the phase buffers, the
/// outlet state written into outlet slot k.
struct StreamFlash
{
    std::vector<float> V = std::vector<float>(200, 0.0f), L = std::vector<float>(200, 0.0f),
                       K = std::vector<float>(200, 0.0f), scratch = std::vector<float>(200, 0.0f);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0, T = 0;
    /// A flash of the calculation did not converge: its last trial is no outlet state.
    bool failed = false;

    float* species(int k) { return eout ? eout->flow[k] : scratch.data(); }

    void tp(int k, double T0, double P)
    {
        T = float(T0);
        tav::uop::noteOutletFlash(MDL_tpflash(sinp->comp[k], sinp->enth[k], T0, P, V.data(),
                                              L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K.data(), &dH,
                                              species(k)),
                                  failed);
    }
    void vp(int k, double fraction, double P, double tGuess)
    {
        T = float(tGuess);
        tav::uop::noteOutletFlash(MDL_vpflash(sinp->comp[k], fraction, P, sinp->enth[k], tGuess, 0,
                                              V.data(), L.data(), &Vt, &Lt, &T, &Hv, &Hl, &Ht,
                                              K.data(), &dH, species(k)),
                                  failed);
        vf = float(fraction);
    }
    void hp(int k, double H, double P, double tGuess)
    {
        T = float(tGuess);
        tav::uop::noteOutletFlash(MDL_hspflash(sinp->comp[k], P, H, 0, tGuess, V.data(), L.data(),
                                               &Vt, &Lt, &T, &Hv, &Hl, &Ht, K.data(), &vf,
                                               species(k)),
                                  failed);
    }
};

/// Writes the flashed state of stream k into its outlet slot: temperature, pressure, vapour
/// fraction and enthalpy, and the flows (re-speciated on true species, else the inlet's).
void writeOutlet(int k, const StreamFlash& f, double P, double H, int n)
{
    sout->temp[k] = f.T;
    sout->pres[k] = float(P);
    sout->vfrac[k] = f.vf;
    sout->enth[k] = float(H);
    if (true_species) {
        double total = 0.0;
        for (int i = 0; i < n; ++i) {
            sout->comp[k][i] = f.V[std::size_t(i)] + f.L[std::size_t(i)];
            total += sout->comp[k][i];
        }
        sout->flow[k] = float(total);
    } else {
        std::copy_n(sinp->comp[k], n, sout->comp[k]);
        sout->flow[k] = sinp->flow[k];
    }
}

/// The automatic calculation pass over the streams; false when an inlet is not yet defined.
bool automaticPass(int streams)
{
    for (int n = 1; n <= streams; ++n) {
        const int k = n - 1;
        (void)fcopy(short(n), short(n));
        // A slot whose flash did not converge stays not defined (and the run's warnings say
        // so): the exchanger then waits for its inlets below.
        (void)xflash(short(n));
        (void)xflash(short(-n));
        (void)pcopy(short(n), short(n), lnghx_pressure_drop_n(n));
        (void)xflash(short(n));
        (void)xflash(short(-n));
        if (sinp->pres[k] > 0.0f && sout->pres[k] > 0.0f)
            lnghx_pressure_drop_n(n) = std::max(0.0f, sinp->pres[k] - sout->pres[k]);
        if (sout->vfrac_spec[k] != 0) {
            lnghx_spec_type_n(n) = float(VapourFraction);
            lnghx_spec_value_n(n) = sout->vfrac[k];
        }
        if (sout->temp_spec[k] != 0) {
            lnghx_spec_type_n(n) = float(OutletTemperature);
            lnghx_spec_value_n(n) = sout->temp[k];
        }
    }
    for (int k = 0; k < streams; ++k)
        if (sinp->defined[k] == 0)
            return false;
    for (int n = 1; n <= streams; ++n)
        (void)fcopy(short(n), short(n));
    return true;
}

} // namespace

void lnghx()
{
    if (!sinp || !sout || nsin < 1)
        return;
    const int streams = std::min<int>({int(nsin), int(nsout), MaxStreams});
    if (streams < 1)
        return;
    const int n = std::clamp<int>(nc, 0, 200);
    // The free stream's temperature must carry the balance's enthalpy closely: the flashes run
    // at a tenth of the heat tolerance.
    struct Tolerance
    {
        float saved = htol;
        Tolerance() { htol = std::max(0.1f * htol, 1e-5f); }
        ~Tolerance() { htol = saved; }
        Tolerance(const Tolerance&) = delete;
        Tolerance& operator=(const Tolerance&) = delete;
    } tolerance;

    if (tav::autoCalcRun()) {
        if (!automaticPass(streams))
            return;
    } else {
        for (int k = 0; k < streams; ++k) {
            std::copy_n(sinp->comp[k], n, sout->comp[k]);
            sout->flow[k] = sinp->flow[k];
        }
    }

    std::vector<double> P(std::size_t(streams + 1), 0.0), tEst(std::size_t(streams + 1), 0.0);
    int balancing = 0;
    double S = 0.0;
    StreamFlash f;
    for (int s = 1; s <= streams; ++s) {
        const int k = s - 1;
        P[std::size_t(s)] = std::max(sinp->pres[k] - lnghx_pressure_drop_n(s), LowestPressure);
        tEst[std::size_t(s)] = sout->temp[k] > 0.0f ? sout->temp[k] : sinp->temp[k];
        const double p = P[std::size_t(s)], t0 = tEst[std::size_t(s)];
        const double hin = sinp->enth[k];
        const double value = lnghx_spec_value_n(s);
        double H = 0.0;
        switch (int(lnghx_spec_type_n(s))) {
        case Free:
            balancing = s;
            continue;
        case OutletTemperature:
            f.tp(k, value, p);
            H = f.Ht;
            break;
        case VapourFraction:
            f.vp(k, value, p, t0);
            H = f.Ht;
            break;
        case GivenDuty:
            H = hin + value;
            f.hp(k, H, p, t0);
            break;
        case AboveDewPoint:
            f.vp(k, 1.0, p, t0);
            f.tp(k, double(f.T) + value, p);
            H = f.Ht;
            break;
        case BelowBubblePoint:
            f.vp(k, 0.0, p, t0);
            f.tp(k, double(f.T) - std::fabs(value), p);
            H = f.Ht;
            break;
        case TemperatureChange:
            f.tp(k, value + sout->temp[k], p);
            H = f.Ht;
            break;
        default:
            prnmsg(BadTarget, int(uspec[1]));
            uspec[0] = -float(BadTarget);
            return;
        }
        lnghx_duty_n(s) = int(lnghx_spec_type_n(s)) == GivenDuty ? float(value) : float(H - hin);
        writeOutlet(k, f, p, H, n);
        S += lnghx_duty_n(s);
    }

    if (balancing == 0) {
        prnmsg(NoFreeStream);
        uspec[0] = -float(NoFreeStream);
        return;
    }
    {
        const int k = balancing - 1;
        const double H = double(sinp->enth[k]) - S;
        lnghx_duty_n(balancing) = float(-S);
        f.hp(k, H, P[std::size_t(balancing)], tEst[std::size_t(balancing)]);
        writeOutlet(k, f, P[std::size_t(balancing)], H, n);
    }
    if (f.failed) {
        // Every outlet and duty rests on the balance, which an unconverged stream leaves open.
        for (int s = 1; s <= streams; ++s)
            lnghx_duty_n(s) = 0.0f;
        uspec[lnghx_total_duty] = 0.0f;
        tav::uop::failUnconvergedOutlets();
        return;
    }

    double total = 0.0;
    // The approach is that of the composite curves of the heated and the cooled streams in
    // counter-current: a heated stream may leave hotter than a cooled one enters when another,
    // hotter one heats it.
    std::vector<tav::ExchangerStream> heated, cooled;
    for (int s = 1; s <= streams; ++s) {
        const int k = s - 1;
        if (lnghx_duty_n(s) > 0.0f)
            total += lnghx_duty_n(s);
        tav::ExchangerStream e;
        e.id = short(s);
        for (auto [side, from] : {std::pair {&e.in, sinp}, std::pair {&e.out, sout}}) {
            std::copy_n(from->comp[k], n, side->comp_flow);
            side->total_flow = from->flow[k];
            side->temperature = from->temp[k];
            side->pressure = from->pres[k];
            side->enthalpy = from->enth[k];
        }
        if (lnghx_duty_n(s) != 0.0f)
            (lnghx_duty_n(s) > 0.0f ? heated : cooled).push_back(e);
        sout->defined[k] = 1;
    }
    uspec[lnghx_total_duty] = float(total);
    const double approach = tav::compositeMinimumApproach(cooled, heated);
    if (!(approach >= SmallestApproach)) {
        prnmsg(CloseApproach);
        uspec[0] = float(CloseApproach);
    }
}
