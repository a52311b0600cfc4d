// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The three-phase flash unit: one of the two-phase flash routines runs with the engine's
/// three-phase option, whose K-values split the liquid into two liquids and keep the split in
/// `p3f`; the end-point flash then divides the liquid product between the liquid outlets.
#include "unitops/llvflash.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/runsummary.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "services/network/EndFlash.h"
#include "unitops/OutletFlash.h"

#include <algorithm>
#include <vector>

namespace {

/// The engine flags of the calculation, put back whatever happens in it.
class ThreePhaseSwitch
{
public:
    ThreePhaseSwitch()
        : threePhase_(i3pf)
        , method_(f_method)
    {
        i3pf = 1;
        f_method = 0;
    }
    ~ThreePhaseSwitch()
    {
        i3pf = threePhase_;
        f_method = method_;
        isingle = 0;
    }
    /// The job's own three-phase option, before the unit switched it on.
    short jobOption() const { return threePhase_; }
    /// Back to the job's own flash: its three-phase option and its flash method.
    void jobFlash() const
    {
        i3pf = threePhase_;
        f_method = method_;
    }
    ThreePhaseSwitch(const ThreePhaseSwitch&) = delete;
    ThreePhaseSwitch& operator=(const ThreePhaseSwitch&) = delete;

private:
    short threePhase_;
    short method_;
};

/// The single-liquid rule on the split of the flash: 1 a single liquid is the second phase, 2 the
/// first.
void applySingleLiquidRule()
{
    float* r = threePhaseRecord();
    const int n = std::clamp<int>(nc, 0, 200);
    if (isingle == 1 && r[0] == 1.0f) {
        r[0] = 0.0f;
        std::copy_n(r + 1, n, r + 201);
    } else if (isingle == 2 && r[0] == 0.0f) {
        r[0] = 1.0f;
        std::copy_n(r + 201, n, r + 1);
    }
}

} // namespace

void llvflash()
{
    if (!sinp || !sout)
        return;
    const ThreePhaseSwitch threePhase;

    int mode = int(uspec[2]);
    if (mode <= 1 && uspec[3] == 0.0f && uspec[4] == 0.0f) {
        mode = 3;
        uspec[5] = 0.0f;
    }
    if (mode > 4) {
        DLL_prnmsg(UnknownThreePhaseFlashMode, int(uspec[1]), mode);
        uspec[0] = -float(UnknownThreePhaseFlashMode);
        return;
    }

    std::vector<float> feed(sinp->comp[0], sinp->comp[0] + 200);
    const double hFeed = sinp->enth[0];
    const double tIn = sinp->temp[0], pIn = sinp->pres[0];
    auto orDefault = [](double value, double fallback) { return value > 0.0 ? value : fallback; };
    const double tGuess = orDefault(sout->temp[0], tIn);
    const double pGuess = orDefault(sout->pres[0], pIn);
    const double spec3 = uspec[3], spec4 = uspec[4];

    float* V = sout->comp[0];
    float* L = sout->comp[1];
    float* Vt = &sout->flow[0];
    float* Lt = &sout->flow[1];
    float* Hv = &sout->enth[0];
    float* Hl = &sout->enth[1];
    std::vector<float> scratch(200, 0.0f), K(200, 0.0f);
    float* species = eout && nsout > 0 ? eout->flow[nsout - 1] : scratch.data();
    float T = float(tIn), P = float(pIn), vf = 0.0f, Ht = 0.0f, duty = uspec[5];

    const auto solve = [&]() -> short {
        short status = 0;
        switch (mode) {
        case 2:
            vf = float(spec3);
            P = float(orDefault(spec4, pIn));
            status = MDL_vpflash(feed.data(), spec3, P, hFeed, tGuess, 0, V, L, Vt, Lt, &T, Hv, Hl,
                                 &Ht, K.data(), &duty, species);
            break;
        case 3:
            P = float(orDefault(spec3, pIn));
            status = MDL_hspflash(feed.data(), P, hFeed + duty, 0, tGuess, V, L, Vt, Lt, &T, Hv, Hl,
                                  &Ht, K.data(), &vf, species);
            break;
        case 4:
            vf = float(spec3);
            T = float(orDefault(spec4, tIn));
            status = vtflash(feed.data(), spec3, T, hFeed, pGuess, 0, V, L, Vt, Lt, &P, Hv, Hl, &Ht,
                             K.data(), &duty, species);
            break;
        default:
            T = float(orDefault(spec3, tIn));
            P = float(orDefault(spec4, pIn));
            status = MDL_tpflash(feed.data(), hFeed, T, P, V, L, Vt, Lt, Hv, Hl, &Ht, &vf, K.data(),
                                 &duty, species);
            break;
        }
        return status;
    };
    const float statusBefore = uspec[0];
    short status = solve();
    // A feed whose hydrocarbon liquid vanishes (a wet gas over its water) has no two liquids for
    // the three-phase flash to split; under the job's free-water treatment its answer is the
    // vapour and the free water, which the end-point flash decants into the water outlet.
    const int water = posit.p62;
    if (status != 0 && threePhase.jobOption() == 0 && imms != 0 && water >= 0 && water < nc &&
        feed[std::size_t(water)] > 0.0f) {
        threePhase.jobFlash();
        // The failed trial's K-values and phases are no estimate for the other flash.
        std::fill(K.begin(), K.end(), 0.0f);
        std::fill(V, V + 200, 0.0f);
        std::fill(L, L + 200, 0.0f);
        *Vt = *Lt = 0.0f;
        uspec[0] = statusBefore;
        T = float(tIn);
        P = float(pIn);
        vf = 0.0f;
        Ht = 0.0f;
        duty = uspec[5];
        status = solve();
    }
    // The flash's last trial gives no duty.
    if (status == 0)
        uspec[5] = duty;

    isingle = short(uspec[6]);
    applySingleLiquidRule();
    endflash(nsout, T, P, vf, Ht);
    // Nor is it an outlet state.
    if (status != 0) {
        tav::uop::failUnconvergedOutlets();
        return;
    }
    if (!tav::isErrorStatus(int(uspec[0])) && !tav::previousEngineRules() &&
        tav::uop::failWaterLiquidOffSolubility(T, P))
        uspec[5] = 0.0f;
}
