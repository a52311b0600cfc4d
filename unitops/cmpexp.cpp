// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The compressor and the expander.
#include "unitops/cmpexp.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/UnitType.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/jobstate.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/MixtureMass.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "services/network/EndFlash.h"
#include "services/network/FeltPressures.h"
#include "services/network/FlowFixing.h"
#include "services/network/NetworkGraph.h"
#include "services/network/StreamUtilities.h"
#include "unitops/OutletFlash.h"
#include "unitops/PerformanceCurves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// Error: the outlet pressure for the given work was not found.
constexpr short WorkNotMet = 620;
/// Error: the given work and outlet pressure need an isentropic efficiency above 1 (a
/// compression given less work than its isentrope takes, an expansion more than it gives).
constexpr short EfficiencyAboveOne = 4907;
/// Error: no efficiency of the polytropic form gives the given work at the outlet pressure (a
/// given work of the other sign than the pressure change asks, or no pressure change).
constexpr short NoEfficiencyForWork = 5832;
/// Passes of the efficiency search of a polytropic machine given its work with averaged
/// properties.
constexpr int MaxEfficiencyPasses = 50;
/// Warning: the flow along the curve was not found.
constexpr short CurveFlowNotFound = 3411;
/// Warning: the target outlet pressure lies above the curve's pressure at no flow.
constexpr short AboveShutIn = 3509;
/// Error: the gas has no usable heat-capacity ratio (Cp/Cv not above 1) for the polytropic
/// closed form; the work is left at 0.
constexpr short NoHeatCapacityRatio = 4906;
/// Error: the polytropic forms and the performance curves are those of a gas, and the feed holds
/// liquid.
constexpr short LiquidInGasForm = 5880;
/// Warning: a compression of a feed that holds liquid (its isentrope is followed through both
/// phases).
constexpr short LiquidCompressed = 5881;
/// Error: the flow-scaling mode's given work differs in sign from the work to its outlet
/// pressure (a compressor taken below its inlet pressure, an expander above it): no flow does
/// that work. (A work of 0 is the network's flow scaler's, which the data check admits only with
/// the mass flow it is set to.)
constexpr short WorkOfOtherSign = 5872;
/// The vapour fraction below which a feed holds liquid.
constexpr float AllVapour = 0.9999f;

/// Gas constants: Btu/(lbmol R) and ft lbf/(lbmol R).
constexpr double R = 1.987;
constexpr double Rft = 1545.0;

tav::uop::CurveCache compressorCache;

/// The inlet state and the settings of one calculation.
struct Machine
{
    int type = 1;   ///< 1 isentropic, 2 polytropic real Cp/Cv, 3 polytropic ideal Cp/Cv
    int option = 0; ///< property option: 1 averages inlet and outlet properties
    bool givenWork = false;
    double T1 = 0.0, P1 = 0.0, S1 = 0.0;
    float cp = 0.0f, k = 0.0f, Z = 1.0f, rho = 0.0f, mw = 0.0f;
    // Curves (mode 5)
    const tav::uop::CurveSet* curves = nullptr;
    int speedLines = 1;
    double speed = 0.0;
    int headKind = 0;
    float curveEff = 0.75f;
    /// A flash of the last work calculation (its isentrope or its outlet) did not converge: the
    /// work and the outlet rest on the flash's last trial.
    bool flashFailed = false;
};

/// Vapour properties of the inlet composition at T and P.
void vapourProperties(double T, double P, float& cp_, float& k, float& Z)
{
    cp_ = cp(sinp->comp[0], T, P, 1);
    k = cpcv(sinp->comp[0], T, P, 1);
    short err = 0;
    zfactor(sinp->comp[0], T, P, 1, &Z, &err);
}

/// A compressibility factor the polytropic closed form can use: positive and finite (the vapour
/// root of a liquid's state may give neither).
bool usableZ(double Z)
{
    return Z > 0.0 && std::isfinite(Z);
}

double idealRatio(double cp_)
{
    return cp_ > R ? cp_ / (cp_ - R) : 0.0;
}

/// The efficiency of element 5 as used: 0 is 0.75, then held to 0.01..1; stored back. An
/// efficiency not given is named in the run's warnings, save in the modes that find it (3 and
/// 5), where element 5 is only a start.
double efficiency()
{
    const int mode = int(uspec[2]);
    if (mode == 3 || mode == 5) {
        if (!(uspec[5] > 0.0f))
            uspec[5] = 0.75f;
    } else {
        tav::useDefaultInput(uspec[5], 0.75, "Unit " + std::to_string(int(uspec[1])), 5,
                             "the efficiency");
    }
    const double eff = std::clamp(double(uspec[5]), 0.01, 1.0);
    uspec[5] = float(eff);
    return eff;
}

/// Work W and ideal work Wi at outlet pressure P2, and the outlet state. W holds the given work
/// on entry when the machine's efficiency is to be found from it.
void work(Machine& m, double P2, double& W, double& Wi)
{
    Wi = 0.0;
    m.flashFailed = false;
    double eff = efficiency();
    const double r = P2 / m.P1;
    const bool expansion = r < 1.0;
    double k = m.k, k0 = idealRatio(m.cp);
    auto inUse = [&] { return m.type == 2 ? k : k0; };
    // Polytropic path exponent (n - 1)/n: the efficiency divides it for a compression and
    // multiplies it for an expansion, where the actual path lies on the other side of the
    // isentrope.
    auto pathExponent = [&](double kk) {
        const double s0 = (kk - 1.0) / kk;
        return expansion ? s0 * eff : s0 / eff;
    };
    double Z = m.Z;
    // With averaging, the properties are the means of the inlet's and those at the outlet
    // temperature the efficiency gives.
    auto average = [&] {
        k = m.k;
        k0 = idealRatio(m.cp);
        Z = m.Z;
        if (m.type > 1 && m.option == 1) {
            const double T2 = m.T1 * std::pow(r, pathExponent(inUse()));
            float cp2 = 0.0f, k2 = 0.0f, Z2 = 1.0f;
            vapourProperties(T2, P2, cp2, k2, Z2);
            k = (k + k2) / 2.0;
            k0 = (k0 + idealRatio(cp2)) / 2.0;
            Z = (Z + Z2) / 2.0;
        }
    };
    average();
    const double F = sinp->flow[0];
    if (m.type > 1 && m.givenWork) {
        // The efficiency the given work takes: the closed form below, W = Z F R T1 (r^(s0/eff)
        // - 1) / s0 for a compression and (r^(s0 eff) - 1) / s0 for an expansion, solved for
        // eff (again with the averaged properties of the outlet that efficiency gives, until it
        // settles). The work is then the given one.
        double found = 0.0;
        for (int pass = 0; pass < MaxEfficiencyPasses; ++pass) {
            const double kk = inUse();
            if (!(kk > 1.0) || !usableZ(Z) || !(F > 0.0) || std::fabs(std::log(r)) < 1.0e-9)
                break;
            const double s0 = (kk - 1.0) / kk;
            const double grown = 1.0 + W * s0 / (Z * F * R * m.T1);
            const double x = grown > 0.0 ? std::log(grown) / (s0 * std::log(r)) : 0.0;
            const double next = expansion ? x : (x > 0.0 ? 1.0 / x : 0.0);
            if (!(next > 0.0) || !std::isfinite(next)) {
                found = 0.0;
                break;
            }
            const bool settled = std::fabs(next - eff) <= 1.0e-7 * next;
            eff = found = next;
            if (m.option != 1 || settled)
                break;
            average();
        }
        uspec[5] = float(found);
        if (!(found > 0.0)) {
            DLL_prnmsg(NoEfficiencyForWork, int(uspec[1]));
            uspec[0] = float(NoEfficiencyForWork);
            eff = 1.0;
        } else if (found > 1.0 + 1.0e-6) {
            // More from an expansion, or less to a compression, than the reversible path: no
            // adiabatic machine does that.
            DLL_prnmsg(EfficiencyAboveOne, int(uspec[1]));
            uspec[0] = float(EfficiencyAboveOne);
        }
    }
    uspec[7] = float(k);
    uspec[10] = float(k0);

    // The flashes of a gas start from the ideal gas's outlet: its isentrope T1 r^(R/Cp), and
    // for the outlet the temperature its work gives at the inlet's Cp. A search from the inlet's
    // temperature (or the last outlet's) reaches an outlet far from it, at a high ratio, only
    // in more passes than it takes. A feed that holds liquid keeps that start, and so do the
    // previous engine's flashes: their search stops anywhere within its tolerance, so a start
    // nearer the answer would move the outlets that engine gives.
    const bool gas =
        !tav::previousEngineRules() && sinp->vfrac[0] >= AllVapour && m.cp > R && m.T1 > 0.0;
    const double lastStart = sout->temp[0] > 0.0f ? sout->temp[0] : sinp->temp[0];
    auto started = [&](double t) {
        return gas && std::isfinite(t)
                   ? std::clamp(t, 2.0 * HspLowestTemperature, 0.5 * HspHighestTemperature)
                   : lastStart;
    };
    const double tGuess = started(m.T1 * std::pow(r, R / m.cp));
    std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), scratch(200, 0.0f);
    float* species = eout && nsout > 0 ? eout->flow[nsout - 1] : scratch.data();
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, T = 0;

    if (m.type == 1) {
        // The latent-heat model's entropy is the one of its enthalpy, so its isentrope is its
        // own: the outlet its enthalpy gives at efficiency 1 is the isentropic outlet. (The
        // previous engine follows the isentrope under another enthalpy model.)
        const short savedModel = modeh;
        const bool replaced = modeh == 7 && tav::previousEngineRules();
        if (replaced)
            modeh = modek == 9 ? 9 : 3;
        tav::uop::noteOutletFlash(MDL_hspflash(sinp->comp[0], P2, m.S1, 1, tGuess, V.data(),
                                               L.data(), &Vt, &Lt, &T, &Hv, &Hl, &Ht, K.data(), &vf,
                                               species),
                                  m.flashFailed);
        uspec[55] = T;
        const double hIsentropic = double(Hv) + Hl;
        Wi = hIsentropic - sinp->enth[0];
        if (replaced) {
            const double vf1 = sinp->vfrac[0];
            double h1 = 0.0;
            float vfAgain = float(vf1), h = 0.0f;
            bool split = true;
            if (!(vf1 > 0.0)) {
                h1 = enthalpy(sinp->comp[0], m.T1, m.P1, 0, &h);
            } else if (vf1 >= 0.99999) {
                h1 = enthalpy(sinp->comp[0], m.T1, m.P1, 1, &h);
            } else {
                float dH = 0.0f;
                const short status =
                    MDL_tpflash(sinp->comp[0], sinp->enth[0], m.T1, m.P1, V.data(), L.data(), &Vt,
                                &Lt, &Hv, &Hl, &Ht, &vfAgain, K.data(), &dH, species);
                h1 = Ht;
                // Without the inlet's split the ideal work keeps the inlet's own enthalpy, as
                // for a split whose vapour fraction differs from the stream's.
                split = tav::flashConverged(
                    status, "Unit " + std::to_string(int(uspec[1])) + " inlet split",
                    "the ideal work is taken from the inlet's enthalpy");
            }
            if (split && std::fabs(vfAgain - vf1) < 0.01)
                Wi = hIsentropic - h1;
            modeh = savedModel;
        }
        if (!expansion) {
            if (m.givenWork && W != 0.0)
                eff = std::fabs(Wi / W);
            else
                W = Wi / eff;
        } else {
            if (m.givenWork && Wi != 0.0)
                eff = std::fabs(W / Wi);
            else
                W = Wi * eff;
        }
        uspec[5] = float(eff);
        if (m.givenWork && eff > 1.0 + 1.0e-6) {
            // Its outlet would leave below the inlet's entropy: no adiabatic machine does that,
            // and the unit fails (the message is an error) rather than print it.
            DLL_prnmsg(EfficiencyAboveOne, int(uspec[1]));
            uspec[0] = float(EfficiencyAboveOne);
        }
    } else if (const double kk = m.type == 2 ? k : k0; !(kk > 1.0) || !usableZ(Z)) {
        // The closed form needs a gas: a ratio not above 1, or a compressibility factor that the
        // vapour root does not give (a liquid inlet), leaves no work to calculate.
        W = Wi = 0.0;
        uspec[0] = -float(NoHeatCapacityRatio);
    } else {
        const double s = pathExponent(kk);
        const double s0 = (kk - 1.0) / kk;
        const double e = expansion ? 1.0 / eff : eff;
        W = Z * F * R * m.T1 * (std::pow(r, s) - 1.0) / s / e;
        Wi = Z * F * R * m.T1 * (std::pow(r, s0) - 1.0) / s0;
    }

    const double H2 = sinp->enth[0] + W;
    const double tOutlet = started(F > 0.0 ? m.T1 + W / (F * m.cp) : m.T1);
    sout->pres[0] = float(P2);
    tav::uop::noteOutletFlash(MDL_hspflash(sinp->comp[0], P2, H2, 0, tOutlet, sout->comp[0],
                                           sout->comp[1], &sout->flow[0], &sout->flow[1], &T,
                                           &sout->enth[0], &sout->enth[1], &Ht, K.data(), &vf,
                                           species),
                              m.flashFailed);
    // An unconverged outlet is written as the flash left it: the caller fails the machine,
    // which clears it.
    endflash(nsout, T, P2, vf, H2);
}

double headPressure(const Machine& m, double eff, double head);

/// The outlet pressure the curves give at the flow of inlet slot 1 (context: the Machine).
double curvePressure(void* context)
{
    auto& m = *static_cast<Machine*>(context);
    const double q = m.rho > 0.0f ? m.mw * sinp->flow[0] / m.rho : 0.0;
    float eff = 0.75f, head = 0.0f;
    if (m.curves && tav::uop::evaluateCurves(*m.curves, m.speedLines, m.speed, q, eff, head)) {
        head = std::max(head, 1.0e-10f);
        eff = std::max(eff, 0.001f);
    } else {
        eff = 0.75f;
        head = 0.0f;
    }
    m.curveEff = eff;
    if (m.headKind == 1)
        return m.P1 + head;
    return headPressure(m, eff, head);
}

/// The outlet pressure of the machine m whose curve gives head (ft lbf/lb) at efficiency eff.
double headPressure(const Machine& m, double eff, double head)
{
    auto outlet = [&](double cp_, double k, double Z) {
        const double kk = m.type == 3 ? idealRatio(cp_) : k;
        if (!(kk > 1.0) || !(Z > 0.0)) {
            uspec[0] = -float(NoHeatCapacityRatio);
            return m.P1;
        }
        double e = (kk - 1.0) / kk;
        if (m.type == 2 || m.type == 3)
            e /= eff;
        return m.P1 * std::pow(e * head * m.mw / (Z * Rft * m.T1) + 1.0, 1.0 / e);
    };
    double P2 = outlet(m.cp, m.k, m.Z);
    if (m.option == 1 && P2 > m.P1) {
        const double kk = m.type == 3 ? idealRatio(m.cp) : m.k;
        double e = (kk - 1.0) / kk;
        if (m.type == 2 || m.type == 3)
            e /= eff;
        const double T2 = m.T1 * std::pow(P2 / m.P1, e);
        float cp2 = 0.0f, k2 = 0.0f, Z2 = 1.0f;
        vapourProperties(T2, P2, cp2, k2, Z2);
        P2 = outlet((m.cp + cp2) / 2.0, (m.k + k2) / 2.0, (m.Z + Z2) / 2.0);
    }
    return P2;
}

/// The machine of the working set's inlet slot 1.
Machine inletMachine(int type, int averaging)
{
    Machine m;
    m.type = std::max(1, type);
    m.option = averaging;
    m.P1 = sinp->pres[0];
    m.T1 = sinp->temp[0];
    vapourProperties(m.T1, m.P1, m.cp, m.k, m.Z);
    vdense(sinp->comp[0], m.T1, m.P1, &m.rho);
    m.mw = mweight(sinp->comp[0]);
    return m;
}

} // namespace

double cmpexp_work(
    int type, double inletEntropy, double P2, bool givenWork, int averaging, double& adiabatic)
{
    Machine m = inletMachine(type, averaging);
    m.S1 = inletEntropy;
    m.givenWork = givenWork;
    double W = uspec[6];
    work(m, P2, W, adiabatic);
    if (m.flashFailed)
        tav::uop::failUnconvergedOutlets();
    return W;
}

double cmpexp_curve_pout(int type, int averaging, double eff, double head)
{
    return headPressure(inletMachine(type, averaging), eff, head);
}

void LoadAllCompCurveData()
{
    compressorCache.load(17, 2, 5.0f, 25, "O", "MP");
}

void FreeAllCompCurveData()
{
    compressorCache.clear();
}

void cmpexp()
{
    if (!sinp || !sout || !sdir)
        return;
    const int mode = int(uspec[2]);
    const int pressureOption = mode == 5 ? int(uspec[35]) : 0;
    const bool off = int(uspec[31]) == 1;
    const int forced = int(uspec[30]);
    const short self = short(uspec[1]);

    Machine m;
    m.P1 = sinp->pres[0];
    if (sinp->id[0] > 0 && RunningDynaPressInit != 0) {
        const float felt = tav::net::feltPressure(sinp->id[0], false);
        if (felt > 0.0f)
            m.P1 = felt;
    }
    if (forced == 0)
        sdir->dir_in[0] = sdir->dir_out[0] = 0;

    bool restore = false;
    double massBefore = 0.0;
    if (forced > 1 && InitializingFlows == 0) {
        massBefore = fmass(sinp->comp[0]);
        if (massBefore > ftol)
            uspec[32] = float(massBefore);
        double rated = ShutOffMassFlow;
        bool rate = true;
        short reverse = 0;
        if (forced == 2 || forced == 3) {
            rated = uspec[28];
            rate = rated != 0.0;
            if (rated < 0.0) {
                sdir->dir_in[0] = sdir->dir_out[0] = 1;
                rated = -rated;
                reverse = 1;
            }
        }
        if (rate) {
            if (massBefore > 0.0)
                sscale(1, rated / massBefore);
            if (StreamScalable(sinp->id[0], self))
                FixUpStreamFlowRate(sinp->id[0], self, sinp->flow[0], reverse);
            else if (massBefore * 1.001 < rated)
                restore = true;
            uspec[28] = float(rated);
            if (forced == 4) {
                scopy(1, 1, 1.0);
                uspec[6] = uspec[8] = 0.0f;
                return;
            }
        }
    }

    double target = 0.0;
    const short node = GetDownStreamNode(sout->id[0]);
    if (node > 0 || pressureOption == 1) {
        const float felt = tav::net::feltPressure(sout->id[0], true);
        if (felt > 0.0f) {
            target = felt;
            uspec[3] = felt;
            if (node > 0)
                uspec[35] = 1.0f;
        }
    } else if (pressureOption == 2) {
        target = uspec[3];
    }

    m.T1 = sinp->temp[0];
    vapourProperties(m.T1, m.P1, m.cp, m.k, m.Z);
    vdense(sinp->comp[0], m.T1, m.P1, &m.rho);
    m.mw = mweight(sinp->comp[0]);

    if (iauto == 1) {
        if (mode == 0) {
            if (sout->defined[0] == 1 || sout->pres_spec[0] != 0)
                uspec[3] = sout->pres[0];
            else if (uspec[3] > 0.0f)
                sout->pres_spec[0] = 1;
        }
        if (nsout == 1) {
            fcopy(1, 1);
            xflash(1);
        }
        if (sinp->defined[0] == 0 || (mode == 0 && !(uspec[3] > 0.0f)))
            return;
    }

    tav::uop::CurveSet fileCurves;
    if (mode == 5) {
        m.speedLines = int(uspec[25]);
        m.speed = uspec[26];
        m.headKind = int(uspec[29]);
        m.curves = compressorCache.find(self);
        if (!m.curves) {
            fileCurves = tav::uop::readCurves(self, m.speedLines, "O", "MP");
            m.curves = &fileCurves;
        }
    }

    m.type = std::max(1, int(uspec[4]));
    m.option = int(uspec[27]);
    m.givenWork = mode == 3;
    uspec[9] = 0.0f;

    // The polytropic closed forms take the gas's Cp/Cv and compressibility, the curves its
    // actual volume: of a feed that holds liquid they give no work of the machine.
    const bool wet = sinp->flow[0] > 0.0f && sinp->vfrac[0] < AllVapour;
    if (wet && (m.type > 1 || mode == 5) && !off) {
        DLL_prnmsg(LiquidInGasForm, int(self));
        uspec[0] = float(LiquidInGasForm);
        uspec[6] = uspec[8] = 0.0f;
        return;
    }

    bool flowChanged = false;
    double P2 = uspec[3];
    // In mode 0 an outlet pressure given beside a ratio sets the outlet; the ratio written back
    // is the one it makes, so that the report prints the ratio used.
    if (mode == 0 && P2 > 0.0 && uspec[12] > 0.0f && m.P1 > 0.0) {
        uspec[12] = float(P2 / m.P1);
        char ratio[32];
        std::snprintf(ratio, sizeof ratio, "%.5g", P2 / m.P1);
        tav::uop::warnOutletConditions(
            "Unit " + std::to_string(int(uspec[1])), "outlet pressure (parameter 3)", P2,
            "pressure ratio (parameter 12)", std::string("; the ratio used is ") + ratio);
    }
    if (mode == 2) {
        P2 = m.P1 * uspec[12];
    } else if (mode == 1) {
        P2 = sout->pres[0] > 0.0f ? sout->pres[0] : uspec[3];
    } else if (mode == 5 && !off) {
        P2 = curvePressure(&m);
        uspec[3] = float(P2);
        uspec[5] = m.curveEff;
        if ((pressureOption != 0 || node > 0) && target > 0.0 && forced == 0) {
            const double upper = m.curves && m.curves->maxFlow > 0.0f && m.mw > 0.0f
                                     ? 10.0 * m.curves->maxFlow * m.rho / m.mw
                                     : 1.0e12;
            const tav::uop::CurveFlowSearch s =
                tav::uop::searchCurveFlow(m.P1, target, upper, curvePressure, &m);
            if (s.aboveShutIn)
                uspec[0] = -float(AboveShutIn);
            P2 = curvePressure(&m);
            if (!s.converged)
                uspec[0] = -float(CurveFlowNotFound);
            uspec[3] = float(s.target);
            uspec[5] = m.curveEff;
            flowChanged = true;
        }
    }
    if (!(P2 > 0.0) || off)
        P2 = m.P1;

    if (m.type == 1) {
        float S = 0.0f;
        sentropy(sinp->comp[0], sinp->vfrac[0], m.T1, m.P1, &S);
        m.S1 = S;
    }

    if (mode == 1) {
        // The outlet pressure of the given work: Newton steps on ln P, at most a doubling or a
        // halving each, so that a target many times the first pressure is reached in a few
        // passes; once pressures on both sides of the target are known, a step leaving them
        // falls back to their geometric mean. The work rises with the outlet pressure for a
        // compression and an expansion alike.
        constexpr double Lowest = 0.001, Highest = 20000.0, Tight = 1.0e-5, Loose = 1.0e-3;
        const double given = uspec[6];
        const double most = std::log(2.0), probe = 1.005;
        bool found = false;
        double below = 0.0, above = 0.0; // pressures whose work is below and above the given
        double best = P2, bestMiss = HUGE_VAL, ideal = 0.0;
        P2 = std::clamp(P2, Lowest, Highest);
        for (int it = 0; it < 60 && given != 0.0; ++it) {
            double W = 0.0, Wi = 0.0;
            work(m, P2, W, Wi);
            const double D = given - W;
            if (std::fabs(D) < bestMiss) {
                bestMiss = std::fabs(D);
                best = P2;
            }
            if (std::fabs(D) <= Tight * std::fabs(given)) {
                found = true;
                ideal = Wi;
                break;
            }
            (D > 0.0 ? below : above) = P2;
            double W2 = 0.0;
            work(m, P2 * probe, W2, Wi);
            const double slope = (W2 - W) / std::log(probe); // dW / d ln P
            double next = slope > 0.0 ? P2 * std::exp(std::clamp(D / slope, -most, most))
                                      : (D > 0.0 ? 2.0 * P2 : 0.5 * P2);
            if (below > 0.0 && above > 0.0 &&
                (next <= std::min(below, above) || next >= std::max(below, above)))
                next = std::sqrt(below * above);
            next = std::clamp(next, Lowest, Highest);
            if (std::fabs(next - P2) <= 1.0e-9 * P2)
                break;
            P2 = next;
        }
        if (!found && given != 0.0) {
            // The outlet is calculated again at the best pressure, so that it stands at the
            // pressure reported. The flashes' own precision can keep the last passes from the
            // tight tolerance: a work met to a thousandth there is the answer.
            P2 = best;
            double W = 0.0;
            work(m, P2, W, ideal);
            found = bestMiss <= Loose * std::fabs(given);
        }
        if (given != 0.0) {
            uspec[3] = float(P2);
            uspec[8] = float(ideal);
        }
        if (!found && given != 0.0) {
            DLL_prnmsg(WorkNotMet);
            uspec[0] = -float(WorkNotMet);
        }
        if (given == 0.0) {
            // No work: the gas leaves at its inlet pressure (the outlet is still calculated, so
            // that it is not left empty).
            double W = 0.0;
            P2 = m.P1;
            work(m, P2, W, ideal);
            uspec[3] = float(P2);
            uspec[8] = float(ideal);
        }
    } else {
        double W = uspec[6], Wi = 0.0;
        work(m, P2, W, Wi);
        if (mode == 4 && uspec[6] == 0.0f) {
            // No work to scale to (a flow scaler's rated mass flow sets the flow): the flow is
            // kept and its work written, where a factor of 0 would scale the feed to nothing.
            uspec[6] = float(W);
            uspec[8] = float(Wi);
        } else if (mode == 4) {
            if (W != 0.0 && Wi != 0.0 && uspec[6] / W < 0.0) {
                // Scaled by a factor below 0, the feed and outlet would carry a negative flow.
                DLL_prnmsg(WorkOfOtherSign, int(uspec[1]));
                uspec[0] = float(WorkOfOtherSign);
            } else if (W != 0.0 && Wi != 0.0) {
                const double factor = uspec[6] / W;
                const double given = sinp->flow[0];
                EBUFFER own {};
                const bool expander = tav::findUnitRec(self, own) &&
                                      own.type == tav::unitCode(tav::UnitType::Expander);
                const std::string machine = std::string(expander ? "expander " : "compressor ") +
                                            std::to_string(int(self)) + " (mode 4)";
                // A feed that leaves another unit keeps the flow that unit gives it: scaled to
                // the work, it would break that unit's balance, so the machine fails by name.
                if (tav::uop::refuseScalingAnOutlet(machine, 0, given, given * factor,
                                                    "the flow the work of parameter 6 takes"))
                    return;
                sscale(1, factor);
                tav::noteScaledFeed(machine, sinp->id[0], given, sinp->flow[0],
                                    "the flow the work of parameter 6 takes");
                for (short j = 0; j < nsout; ++j)
                    sscale(short(-(j + 1)), factor);
                uspec[8] = float(Wi * factor);
                flowChanged = true;
            }
        } else {
            uspec[6] = float(W);
            uspec[8] = float(Wi);
        }
    }

    uspec[13] = float(P2);
    uspec[28] = fmass(sinp->comp[0]);
    // A compressor is built for gas: the isentrope of a wet feed is a result, the liquid named.
    if (wet && P2 > m.P1 * 1.0001 && uspec[0] == 0.0f) {
        DLL_prnmsg(LiquidCompressed, int(self));
        uspec[0] = float(LiquidCompressed);
    }
    if (flowChanged) {
        sdir->fix_in[0] = sdir->fix_out[0] = self;
        FixUpStreamFlowRate(sinp->id[0], self, sinp->flow[0], sdir->dir_out[0]);
    }
    if (forced != 0)
        sdir->dir_out[0] = sdir->dir_in[0];
    if (restore && massBefore > 0.0) {
        const double now = fmass(sinp->comp[0]);
        const double factor = now > 0.0 ? massBefore / now : 0.0;
        if (factor > 0.0) {
            sscale(1, factor);
            sscale(-1, factor);
        }
    }
    // The last work calculation, whose outlet the machine leaves, rests on a flash that did
    // not converge: its outlet is no answer, and the machine fails.
    if (m.flashFailed)
        tav::uop::failUnconvergedOutlets();
}
