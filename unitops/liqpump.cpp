// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pump.
#include "unitops/liqpump.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/RunSettings.h"
#include "engine/flash/ElectrolyteEnergy.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobstate.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StreamProperty.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "services/network/FeltPressures.h"
#include "services/network/FlowFixing.h"
#include "services/network/NetworkGraph.h"
#include "services/network/StreamUtilities.h"
#include "unitops/OutletFlash.h"
#include "unitops/PerformanceCurves.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

/// The share by which a liquid's rise of enthalpy along its isentrope may lie beyond the
/// integral of v dP between its outlet's and its inlet's volumes, as the pump's invariant judges
/// its ideal work (kept a little inside that one's 3 %).
constexpr double IsentropeWorkShare = 0.025;
/// The share by which the heat capacities of a liquid's enthalpy and of its entropy may part at
/// a pump's ends for its isentrope to be the pump's reversible path.
constexpr double IsentropeCpShare = 0.005;
/// The share of the same bounds within which the invariant takes the volume's work.
constexpr double VdPWorkShare = 0.03;

/// The ideal work [Btu/h] of raising the liquid flows f from (T1, p1) to p2 by the job's own
/// enthalpy and entropy: the rise of the enthalpy to the state of the inlet's entropy at p2,
/// where that state is liquid and the rise lies within IsentropeWorkShare of the integral of
/// v dP the liquid's volume gives (its inlet's and outlet's volumes times the rise bound it);
/// elsewhere (a model whose enthalpy does not feel the pressure, a liquid whose volume and
/// enthalpy model disagree) vdPWork, the integral of the volume along the isentrope. Below
/// twice its bubble pressure an equation of state's liquid takes its enthalpy and entropy from
/// the equation's own volume, which under SRK lies 10 to 15 % above the liquid's (propane,
/// n-butane, n-hexane near their bubble points): a pump whose work was the volume's integral
/// lost entropy there, some 3 % of its work over T, and its outlet lay off the isentrope that
/// the job's drums find.
double isentropeWork(float* f, double T1, double p1, double p2, double vdPWork)
{
    float s1 = 0.0f;
    sentropy(f, 0.0, T1, p1, &s1);
    std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), species(200, 0.0f);
    float Vt = 0, Lt = 0, T2 = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
    const float status = uspec[0];
    const short failed = MDL_hspflash(f, p2, s1, 1, T1, V.data(), L.data(), &Vt, &Lt, &T2, &Hv, &Hl,
                                      &Ht, K.data(), &vf, species.data());
    uspec[0] = status;
    if (failed != 0 || vf != 0.0f || !(T2 > 0.0f) || !std::isfinite(Ht))
        return vdPWork;
    // The flash's temperature polished on the entropy by Newton steps, T dS/dT the heat
    // capacity: the work then does not carry the flash's tolerance.
    double tOut = T2;
    for (int k = 0; k < 2; ++k) {
        float s = 0.0f, sh = 0.0f;
        entropy(f, tOut, p2, 0, &s);
        entropy(f, tOut + 0.5, p2, 0, &sh);
        const double slope = (double(sh) - double(s)) / 0.5;
        if (!(slope > 0.0) || !std::isfinite(slope))
            break;
        const double step = (double(s1) - double(s)) / slope;
        if (!(std::fabs(step) < 0.5))
            break;
        tOut += step;
    }
    T2 = float(tOut);
    float h1 = 0.0f, h2 = 0.0f;
    const double work = enthalpy(f, tOut, p2, 0, &h2) - enthalpy(f, T1, p1, 0, &h1);
    // The volumes [ft3/h] of the flows at the inlet and at the isentrope's outlet.
    const auto volume = [&](double T, double P) {
        float rho = 0.0f;
        ldense(f, T, P, &rho);
        return rho > 0.0f ? double(fmass(f)) / rho : 0.0;
    };
    constexpr double BtuPerPsiaFt3 = 144.0 / 778.169;
    const double most = volume(T1, p1) * (p2 - p1) * BtuPerPsiaFt3;
    const double least = volume(T2, p2) * (p2 - p1) * BtuPerPsiaFt3;
    if (!(least > 0.0) || !(most > 0.0) || !(work > least * (1.0 - IsentropeWorkShare)) ||
        !(work < most * (1.0 + IsentropeWorkShare)))
        return vdPWork;
    // The volume's work stands where it leaves the outlet at or above the isentrope (the
    // hand-over band, where the work follows the liquid volume and the outlet lies on the
    // reference equation's isentrope) and lies within the invariant's 3 % of its bounds.
    if (!(work > vdPWork) && vdPWork > least * (1.0 - VdPWorkShare) &&
        vdPWork < most * (1.0 + VdPWorkShare))
        return vdPWork;
    // The enthalpy and the entropy one model at both ends: the heat capacity of the enthalpy,
    // dH/dT, and that of the entropy, T dS/dT, within IsentropeCpShare of each other. A liquid
    // holding a dissolved light gas whose pressure term starts between the pump's ends, the
    // start moving steeply with temperature, parts them by 1 to 2.5 % (ethane/n-hexadecane
    // 25/75 at 450 to 500 K): its isentrope is no reversible path, and its pump keeps the
    // volume's work, which the second law then judges. Pure liquids from their bubble points
    // part them by 0.3 % at most.
    for (const auto& [T, P] :
         {std::pair<double, double>(T1, p1), std::pair<double, double>(T2, p2)}) {
        constexpr double dT = 1.0;
        float hh = 0.0f, hl = 0.0f, sh = 0.0f, sl = 0.0f;
        const double cpH =
            (enthalpy(f, T + dT, P, 0, &hh) - enthalpy(f, T - dT, P, 0, &hl)) / (2.0 * dT);
        entropy(f, T + dT, P, 0, &sh);
        entropy(f, T - dT, P, 0, &sl);
        const double cpS = T * (double(sh) - double(sl)) / (2.0 * dT);
        if (!(cpH > 0.0) || !(std::fabs(cpH - cpS) <= IsentropeCpShare * cpH))
            return vdPWork;
    }
    return work;
}

/// Warning: the head curve gives less than the inlet pressure, or no flow for the pressure rise.
constexpr short CurveBelowInlet = 3414;
/// Warning: vapour at the pump inlet.
constexpr short VapourAtInlet = 3494;
/// Warning: the outlet pressure lies below the inlet pressure.
constexpr short OutletBelowInlet = 3495;
/// Warning: the curves give no efficiency or no head.
constexpr short NoCurve = 3506;
/// Warning: the flow along the curves was not found.
constexpr short FlowNotFound = 3507;
/// Warning: the pressure required downstream lies above the pump's shut-off pressure.
constexpr short AboveShutOff = 3508;

/// Property code of the actual liquid volumetric flow of a stream.
constexpr short PropActualLiquidVolumeFlow = 47;
/// Lowest curve efficiency.
constexpr float LeastEfficiency = 1.0e-5f;

tav::uop::CurveCache pumpCache;

/// What one evaluation of the tabulated curves needs and gives.
struct CurvePoint
{
    const tav::uop::CurveSet* curves = nullptr;
    int speedLines = 1;
    double speed = 0.0, multiplier = 1.0, density = 0.0, pIn = 0.0;
    bool reversed = false;
    float eff = LeastEfficiency, head = 0.0f;
};

/// The outlet pressure the curves give at the flow of inlet slot 1.
double curvePressure(void* context)
{
    auto& c = *static_cast<CurvePoint*>(context);
    const double mw = mweight(sinp->comp[0]);
    const double q = c.density > 0.0 ? sinp->flow[0] * mw / c.density : 0.0;
    c.eff = LeastEfficiency;
    c.head = 0.0f;
    if (c.curves && !tav::uop::evaluateCurves(*c.curves, c.speedLines, c.speed, q, c.eff, c.head)) {
        c.eff = LeastEfficiency;
        c.head = 0.0f;
    }
    c.eff = std::max(c.eff, LeastEfficiency);
    c.head = float(c.head * c.multiplier * (c.reversed ? -1.0 : 1.0));
    return c.pIn + c.density * c.head / 144.0;
}

} // namespace

void LoadAllPumpCurveData()
{
    pumpCache.load(8, 24, 2.0f, 29, "PUMP1", "PUMPM");
}

void FreeAllPumpCurveData()
{
    pumpCache.clear();
}

void liqpump()
{
    if (!sinp || !sout || !sdir)
        return;
    uspec[36] = 0.0f;
    sdir->dir_in[0] = sdir->dir_out[0] = 0;
    const bool off = int(uspec[33]) == 1 || int(uspec[37]) == 1;
    const int forced = int(uspec[32]);
    const short self = short(uspec[1]);
    bool reversed = false;
    double rescaleTo = 0.0; // armed final rescale: the mass flow to go back to

    if (forced > 1 && InitializingFlows == 0) {
        const double mass = fmass(sinp->comp[0]);
        if (mass > ftol)
            uspec[35] = float(mass);
        double target = ShutOffMassFlow;
        bool rate = true;
        if (forced == 2 || forced == 3) {
            target = uspec[9];
            rate = target != 0.0;
            if (target < 0.0) {
                sdir->dir_in[0] = sdir->dir_out[0] = 1;
                target = -target;
                reversed = true;
            }
        }
        if (rate) {
            if (mass > 0.0)
                sscale(1, target / mass);
            if (StreamScalable(sinp->id[0], self)) {
                if (reversed)
                    rescaleTo = ShutOffMassFlow;
                FixUpStreamFlowRate(sinp->id[0], self, sinp->flow[0], reversed ? 1 : 0);
            } else {
                sdir->dir_in[0] = sdir->dir_out[0] = 0;
                reversed = false;
                if (target > mass * 1.001)
                    rescaleTo = mass;
            }
            uspec[9] = float(target);
            if (forced == 4) {
                scopy(1, 1, 1.0);
                uspec[5] = uspec[7] = uspec[8] = 0.0f;
                return;
            }
        }
    }

    if (iauto == 1) {
        if (sout->defined[0] != 0 || sout->pres_spec[0] != 0)
            uspec[2] = sout->pres[0];
        else if (uspec[2] > 0.0f)
            sout->pres_spec[0] = 1;
        fcopy(1, 1);
        xflash(1);
        if (sinp->defined[0] == 0 || !(uspec[2] > 0.0f))
            return;
    }

    const int mode = int(uspec[24]);
    tav::uop::CurveSet fileCurves;
    const tav::uop::CurveSet* curves = nullptr;
    if (mode == 2) {
        curves = pumpCache.find(self);
        if (!curves) {
            fileCurves = tav::uop::readCurves(self, int(uspec[29]), "PUMP1", "PUMPM");
            curves = &fileCurves;
        }
    }

    const double tIn = sinp->temp[0];
    double pIn = sinp->pres[0];
    float density = 0.0f;
    ldense(sinp->comp[0], tIn, pIn, &density);
    if (sinp->id[0] > 0 && RunningDynaPressInit != 0) {
        const float felt = tav::net::feltPressure(sinp->id[0], false);
        if (felt > 0.0f)
            pIn = felt;
    }

    double pOut = uspec[2];
    const int network = mode > 0 ? int(uspec[40]) : 0;
    const short node = GetDownStreamNode(sout->id[0]);
    double pDown = 0.0;
    if (node > 0 || network == 1) {
        if (node > 0)
            uspec[40] = 1.0f;
        const float felt = tav::net::feltPressure(sout->id[0], true);
        if (felt > 0.0f) {
            pOut = felt;
            uspec[2] = felt;
        }
        pDown = felt;
    } else if (network == 2) {
        pDown = uspec[2];
    }
    const bool flowFromCurve = node > 0 || network != 0;

    if (mode == 1 && !off) {
        const int pCode = int(uspec[27]), qCode = int(uspec[28]);
        const double A = uspec[25], B = uspec[26];
        const double q = vfshow(Get_Stream_Property(sinp->comp[0], tIn, pIn, sinp->vfrac[0],
                                                    sinp->enth[0], PropActualLiquidVolumeFlow),
                                qCode);
        const double pInCurve = pshow(pIn, pCode);
        if (!flowFromCurve || forced != 0) {
            pOut = psia(pInCurve + A - B * q * q, pCode);
            if (pOut < pIn) {
                pOut = pIn;
                uspec[0] = float(CurveBelowInlet);
            }
        } else {
            const double dp = pIn > pOut ? 0.0 : pshow(pOut, pCode) - pInCurve;
            double q2 = B > 0.0 ? (A - dp) / B : 0.0;
            if (q2 < 1e-15) {
                q2 = 1e-15;
                uspec[0] = float(CurveBelowInlet);
            }
            if (q > 0.0)
                sscale(1, std::sqrt(q2) / q);
            sdir->fix_in[0] = sdir->fix_out[0] = self;
            FixUpStreamFlowRate(sinp->id[0], self, sinp->flow[0], sdir->dir_out[0]);
        }
    }

    if (mode == 2 && !off) {
        CurvePoint c;
        c.curves = curves;
        c.speedLines = int(uspec[29]);
        c.speed = uspec[30];
        c.multiplier = uspec[34] > 0.0f ? uspec[34] : 1.0;
        c.density = density;
        c.pIn = pIn;
        c.reversed = reversed;
        pOut = curvePressure(&c);
        if (flowFromCurve && pDown > 0.0 && forced == 0) {
            const tav::uop::CurveFlowSearch s =
                tav::uop::searchCurveFlow(pIn, pDown, 1.0e12, curvePressure, &c);
            if (s.aboveShutIn)
                uspec[0] = -float(AboveShutOff);
            pOut = curvePressure(&c);
            sdir->fix_in[0] = sdir->fix_out[0] = self;
            FixUpStreamFlowRate(sinp->id[0], self, sinp->flow[0], sdir->dir_out[0]);
            if (!s.converged)
                uspec[0] = -float(FlowNotFound);
        }
        uspec[4] = c.eff;
        if (!(c.eff > LeastEfficiency) || !(c.head > 0.0f))
            uspec[0] = float(NoCurve);
    }

    if (!(pOut > 0.0))
        pOut = pIn + uspec[3];
    if (off)
        pOut = pIn;
    // An outlet pressure given beside a rise sets the outlet; the rise written back is the one
    // it makes, so that the report prints the rise used.
    if (mode == 0 && !off && uspec[2] > 0.0f && uspec[3] != 0.0f && pOut == double(uspec[2])) {
        uspec[3] = float(pOut - pIn);
        tav::uop::warnOutletConditions(
            "Pump " + std::to_string(int(uspec[1])), "outlet pressure (parameter 2)", pOut,
            "pressure rise (parameter 3)", "; the rise used is " + tav::jobUnitText(pOut - pIn, 5));
    }

    // Above 1.1 the efficiency is a per cent; not given, the pump is taken as ideal.
    if (uspec[4] > 1.1f)
        uspec[4] /= 100.0f;
    tav::useDefaultInput(uspec[4], 1.0, "Pump " + std::to_string(int(uspec[1])), 4,
                         "the efficiency");
    const double eff = uspec[4];

    // Shaft power from the liquid's volume: its ideal work is the integral of v dP along the
    // inlet's isentrope.
    const double n = sinp->flow[0];
    std::vector<float> x(200, 0.0f);
    if (n > 0.0)
        for (int i = 0; i < std::clamp<int>(nc, 0, 200); ++i)
            x[std::size_t(i)] = float(sinp->comp[0][i] / n);
    double W = pIn > 0.0 && pOut > 0.0 ? n * liquidIsentropicWork(x, tIn, pIn, pOut) : 0.0;
    if (nspecies == 0 && pOut > pIn && n > 0.0 && !tav::previousEngineRules())
        W = isentropeWork(sinp->comp[0], tIn, pIn, pOut, W);
    const double power = pOut >= pIn ? W / eff : W * eff;

    const double hOut = sinp->enth[0] + power;
    const double tGuess = sout->temp[0] > 0.0f ? sout->temp[0] : tIn;
    std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), scratch(200, 0.0f);
    float* species = eout && nsout > 0 ? eout->flow[nsout - 1] : scratch.data();
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, T = float(tGuess);
    bool flashFailed = false;
    if (nspecies > 0) {
        // An electrolyte liquid stays liquid: its temperature at the outlet enthalpy, with its
        // species at that temperature.
        E_hsgett(sinp->comp[0], pOut, 0, hOut, 0, tGuess, &T, species);
        vf = 0.0f;
    } else {
        flashFailed = MDL_hspflash(sinp->comp[0], pOut, hOut, 0, tGuess, V.data(), L.data(), &Vt,
                                   &Lt, &T, &Hv, &Hl, &Ht, K.data(), &vf, species) != 0;
    }
    std::copy_n(sinp->comp[0], 200, sout->comp[0]);
    sout->flow[0] = sinp->flow[0];
    sout->temp[0] = T;
    sout->pres[0] = float(pOut);
    sout->vfrac[0] = vf;
    sout->enth[0] = float(hOut);
    sout->defined[0] = 1;

    const double mass = fmass(sinp->comp[0]);
    uspec[5] = float(power);
    uspec[6] = float(pOut);
    if (density > 0.0f) {
        uspec[7] = float((pOut - pIn) * 144.0 / density);
        uspec[8] = float(mass / density);
    }
    uspec[9] = float(mass);

    // The available NPSH is calculated only when asked for; otherwise an earlier run's value,
    // of another feed, goes.
    uspec[10] = 0.0f;
    if (uspec[31] != 0.0f) {
        const float pb = Get_Bubble_P(sinp->comp[0], tIn, pIn);
        uspec[10] = pb * 1.005f < pIn && density > 0.0f
                        ? float((sinp->pres[0] - pb) * 144.0 / density)
                        : 0.0f;
    }

    if (sinp->vfrac[0] > 1.0e-4f && uspec[0] == 0.0f)
        uspec[0] = float(VapourAtInlet);
    if (pOut * 1.0001 >= pIn) {
        if (uspec[0] == float(OutletBelowInlet))
            uspec[0] = 0.0f;
    } else if (forced == 0) {
        uspec[0] = float(OutletBelowInlet);
    }

    if (forced != 0)
        sdir->dir_out[0] = sdir->dir_in[0];
    if (rescaleTo > 0.0) {
        const double now = fmass(sinp->comp[0]);
        const double factor = now > 0.0 ? rescaleTo / now : 0.0;
        if (factor > 0.0) {
            sscale(1, factor);
            sscale(-1, factor);
        }
    }
    // The outlet's flash did not converge: its last trial is no outlet temperature. The power
    // and head stand (they come from the liquid's volume), the outlet does not.
    if (flashFailed)
        tav::uop::failUnconvergedOutlets();
}
