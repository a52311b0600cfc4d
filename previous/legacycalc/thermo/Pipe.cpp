// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's pipe unit operation.
#include "previous/legacycalc/thermo/Pipe.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/layouts/PipeParams.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/MixtureMass.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Numbers.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/sequencer/Sequencer.h"
#include "previous/legacycalc/thermo/GasLine.h"
#include "previous/legacycalc/thermo/LinePhases.h"
#include "previous/legacycalc/thermo/PipeSizing.h"
#include "services/network/EndFlash.h"
#include "services/network/StreamUtilities.h"
#include "services/sizing/LineCorrelations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace vq4 {

namespace {

// Rates or sizes a single pipe line by running a hydraulics pass, and for two modes wraps that
// pass in a Newton search on the inlet pressure or the inlet flow. `pipe` prepares the record,
// runs the choke test on the stream whose pressure is given, loads the schedule table and hands
// over to `findFlow` or `rateLine`. Both call `pipe_hydraulics`, which computes the drop, flashes
// the outlet and leaves its results in `uspec`, where the searches read the outlet pressure back
// from parameter 22. `pipeFlashFailed` carries a failed flash from the last pass back to `pipe`,
// which then restores the outlet slots.
constexpr short SonicVelocity = 1913;
constexpr short SonicFlow = 1914;
constexpr short OutletVacuum = 1915;
constexpr short NoFlowFound = 2970;
constexpr short ChokedInlet = 3253;
constexpr short ChokedOutlet = 3254;
constexpr int MaxIterations = 50;
// `fittings_length` indexes the counts by table row and reads up to 300 rows, so the array must
// not be shorter than that limit.
constexpr int FittingCounts = 300;
constexpr short Vapour = 1;
constexpr double PipePi = 3.14159;

/// Whether a flash that the last hydraulics calculation rests on (the inlet's phases or the
/// outlet) did not converge.
bool pipeFlashFailed = false;

/// Unit parameter n.
float& pipeParameter(int n)
{
    // Returned by reference, so an assignment to the call writes into the unit's record.
    return uspec[n];
}

/// Mole fractions of component flows.
std::array<float, 200> pipeFractions(const float* flows)
{
    std::array<float, 200> x {};
    float total = 0.0f;
    // The component count is clamped to the array size, so `normalize` is not told to go past 200
    // entries.
    normalize(flows, std::clamp<int>(nc, 0, 200), x.data(), &total);
    return x;
}

/// Mode of the unit: 0 rating, 1 to 3 sizing, 4 inlet pressure for a given outlet pressure,
/// 5 flow for a given outlet pressure.
int pipeMode()
{
    return tav::wholeOr<int>(pipeParameter(9), 0);
}

/// Relative error of the outlet pressure found against the value given.
double outletError(double spec)
{
    // Positive when the outlet found is too high. The 0.001 keeps the division defined for a zero
    // target: 101 found against 100 gives 1 / 100.001, about 0.01.
    return (double(pipeParameter(22)) - spec) / (spec + 0.001);
}

/// The inlet's phases and their properties, from the unit's parameters 26 to 33 when parameter
/// 25 is 1; false when the inlet has no temperature or pressure (or its phases' flash did not
/// converge: ph.converged false).
bool inletPhases(LinePhases& ph)
{
    if (tav::wholeOr<int>(pipeParameter(25), 0) == 1) {
        ph = {pipeParameter(26), pipeParameter(27), pipeParameter(28), pipeParameter(29),
              pipeParameter(30), pipeParameter(31), pipeParameter(32), pipeParameter(33)};
        return true;
    }
    const double T = sinp->temp[0], P = sinp->pres[0];
    if (!(T > 0.0) || !(P > 0.0))
        return false;
    std::array<float, 200> species {};
    ph = line_phases(sinp->comp[0], T, P, sinp->vfrac[0], sinp->enth[0], species.data());
    return ph.converged;
}

/// The choke test of a stream that is all vapour: its choke pressure, 0 when the stream is not
/// all vapour, has no temperature or pressure, or the line has no diameter.
double chokeOf(float* flows, double vf, double T, double P, double d)
{
    // The vapour fraction is compared exactly, so a stream with even a trace of liquid skips the
    // choke test.
    if (vf != 1.0 || !(T > 0.0) || !(P > 0.0) || !(d > 0.0))
        return 0.0;
    return pipe_choke_pressure(flows, T, P, d);
}

/// Loads the schedule table of the system folder for one calculation of the unit.
class ScheduleTableUse
{
public:
    ScheduleTableUse()
    {
        tav::line::LoadSchTable(vq4::GetSystemPathPrefix() + "PSCH.TBL");
        // Remembers whether the load succeeded, so that the destructor frees only a table that is
        // there.
        m_loaded = tav::line::scheduleTable().loaded;
    }
    ~ScheduleTableUse()
    {
        if (m_loaded)
            tav::line::FreeSchTable();
    }
    // A copy would free the same shared table a second time, hence no copying.
    ScheduleTableUse(const ScheduleTableUse&) = delete;
    ScheduleTableUse& operator=(const ScheduleTableUse&) = delete;

private:
    bool m_loaded = false;
};

/// Mode 5: scales the inlet flow until the outlet pressure meets the value given.
void findFlow(double spec)
{
    double s = 1.0;
    bool converged = false;
    for (int it = 0; it < MaxIterations; ++it) {
        // Clears the status at the start of a trial, so a sonic or choke message from an earlier
        // flow does not remain as the status of the flow finally accepted.
        pipeParameter(0) = 0.0f;
        sscale(1, s);
        pipe_hydraulics();
        const double e1 = outletError(spec);
        if (std::fabs(e1) < ftol) {
            converged = true;
            break;
        }
        // The slope comes from a second pass with the flow raised by 0.1 %. The inlet then holds
        // the raised flow, which is why the next scale factor is formed against `sinp->flow[0]`
        // and not `F0`.
        const double F0 = sinp->flow[0];
        const double dF = 0.001 * F0;
        const double perturbation = (F0 + dF) / F0;
        sscale(1, perturbation);
        pipe_hydraulics();
        const double e2 = outletError(spec);
        const double slope = (e2 - e1) / dF;
        // Two equal outlets give no Newton step. An outlet within 0.01 of the inlet pressure means
        // almost no drop, so the flow is doubled; an outlet below 0.001 means the pressure is used
        // up and the floor in `pipe_hydraulics` hides the slope, so the flow is about halved.
        if (slope == 0.0) {
            if (std::fabs(double(pipeParameter(22)) - sinp->pres[0]) < 0.01)
                s = 2.0;
            else if (pipeParameter(22) < 0.001f)
                s = 0.5 * perturbation;
            else
                s = perturbation;
        } else {
            const double flow = std::max(F0 - e1 / slope, 1e-6);
            // The step is held to 20 % either way. With F0 = 1000, e1 = 0.10 and e2 = 0.0998, the
            // slope is -0.0002 and the flow wanted is 1500; 1500 / 1001 is cut to 1.2, so the next
            // trial runs at 1201.2.
            s = std::clamp(flow / sinp->flow[0], 0.8, 1.2);
        }
    }
    if (!converged) {
        prnmsg(NoFlowFound);
        pipeParameter(0) = NoFlowFound;
    }
    sinp->defined[0] = 1;
    sout->defined[0] = 1;
}

/// Rating and sizing; in mode 4 the inlet pressure that meets the given outlet pressure.
void rateLine(double spec)
{
    const bool findInlet = pipeMode() == 4;
    for (int it = 0; it < MaxIterations; ++it) {
        // The inlet is flashed again at its new pressure, because the hydraulics take the phases
        // and the enthalpy from the inlet slot.
        if (findInlet)
            xflash(1);
        pipe_hydraulics();
        // Modes 0 to 3 need a single pass; only mode 4 iterates.
        if (!findInlet)
            break;
        const double e1 = outletError(spec);
        if (std::fabs(e1) < ftol)
            break;
        const double P0 = sinp->pres[0];
        const double dP = 0.001 * P0;
        sinp->pres[0] = float(P0 + dP);
        xflash(1);
        pipe_hydraulics();
        const double e2 = outletError(spec);
        const double slope = (e2 - e1) / dP;
        if (slope == 0.0)
            sinp->pres[0] = float(P0 + 3.0);
        else
            sinp->pres[0] = float(std::max(P0 + std::clamp(-e1 / slope, -5.0, 5.0), 1e-5));
    }
}

} // namespace

double pipe_choke_pressure(float* flows, double T, double P, double d)
{
    // The pressure enters only through the heat capacity ratio; the rest depends on temperature,
    // molar mass, mass flow and diameter.
    const double k = cpcv(flows, T, P, Vapour);
    const double MW = mweight(flows);
    if (!(k > 0.0) || !(MW > 0.0) || !(d > 0.0))
        return 0.0;
    const double R = 1544.0 / MW;
    // For k = 1.4, MW = 29, T = 530, a mass flow of 10000 and d = 4: R is 53.24, the root is about
    // 91.6, and 91.6 * 10000 / (16 * 11400) gives about 5.0.
    return std::sqrt(T * R / k / (k + 1.0)) * fmass(flows) / (d * d * 11400.0);
}

void pipe()
{
    // Outside a pass there is no working set.
    if (sinp == nullptr || sout == nullptr)
        return;
    tav::PreviousEngineRules rules;
    pipeFlashFailed = false;
    // These hold the results of the two alternative sizes. A size that is not evaluated leaves its
    // four values alone, so without the reset those of an earlier run would remain.
    for (int n = 36; n <= 43; ++n)
        pipeParameter(n) = 0.0f;
    // The record says whose friction factor the line has, not the correlations a calculation of
    // this engine's pipe left there: the report prints the rule used. Hazen and Williams',
    // Fritzsche's and Beggs and Brill's methods (4 to 6) hold friction of their own.
    const float asked = pipeParameter(2);
    const bool ownFriction = asked >= 4.0f && asked <= 6.0f;
    pipeParameter(tav::pipe::CorrelationsUsed + 1) =
        ownFriction ? 0.0f : float(tav::pipe::PreviousFriction);
    if (iauto != 0 && nsout == 1) {
        fcopy(1, 1);
        xflash(1);
        xflash(-1);
        if (pipeParameter(23) == 0.0f) {
            hcopy(1, 1);
            xflash(1);
            xflash(-1);
        }
    }
    // Written as a negated comparison so that a flow that is not a number is turned away along
    // with zero and negative ones.
    if (!(sinp->flow[0] > 0.0f))
        return;
    const int m = pipeMode();
    // Mode 4 is exempt because the inlet pressure is what it solves for; it needs a defined outlet
    // instead.
    if (sinp->defined[0] == 0 && iauto != 0 && m != 4)
        return;
    if (m == 4 && sout->defined[0] == 0)
        return;

    double spec = 0.0;
    if (m == 4) {
        // The search starts with the inlet just above the outlet: an inlet of 90 against an outlet
        // of 100 becomes 100.01.
        if (sinp->pres[0] < sout->pres[0])
            sinp->pres[0] = sout->pres[0] + 0.01f;
        sinp->pres_spec[0] = short(-sout->id[0]);
        spec = sout->pres[0];
        const double choke =
            chokeOf(sout->comp[0], sout->vfrac[0], sout->temp[0], sout->pres[0], pipeParameter(3));
        if (choke > sout->pres[0]) {
            sout->pres[0] = float(choke);
            prnmsg(ChokedOutlet);
            pipeParameter(0) = ChokedOutlet;
        }
    } else {
        const double choke =
            chokeOf(sinp->comp[0], sinp->vfrac[0], sinp->temp[0], sinp->pres[0], pipeParameter(3));
        if (choke > sinp->pres[0]) {
            prnmsg(ChokedInlet);
            pipeParameter(0) = ChokedInlet;
        }
    }

    // The outlet slots as the hydraulics found them: a flash that did not converge leaves them so.
    const SOUTPUTS found = *sout;
    {
        ScheduleTableUse table;
        if (m == 5) {
            // Taken before the search starts, since the passes overwrite both the outlet slot and
            // parameter 22. The outlet's own pressure goes first, and the last pressure found
            // serves when it has none.
            spec = sout->pres[0] > 0.0f ? double(sout->pres[0]) : double(pipeParameter(22));
            if (!(spec > 0.0))
                return;
            findFlow(spec);
        } else {
            rateLine(spec);
        }
    }
    // Earlier trials of a search may have converged and written the outlet, so the whole slot is
    // put back, not just the last trial's part.
    if (pipeFlashFailed) {
        *sout = found;
        unitFlashFailed();
        return;
    }

    if (sout->pres[0] < float(tav::PipeOutletFloor)) {
        prnstatus(OutletVacuum, int(uspec[1]));
        pipeParameter(0) = OutletVacuum;
        newline();
    }
}

// Evaluates the line for up to three diameters, then flashes the outlet at the pressure found for
// the first one. An early return leaves the outlet slots and the results of the previous pass as
// they were.
void pipe_hydraulics()
{
    const double Tin = sinp->temp[0], Hin = sinp->enth[0];
    double Pin = sinp->pres[0];
    pipeFlashFailed = false;
    LinePhases ph;
    if (!inletPhases(ph)) {
        pipeFlashFailed = !ph.converged;
        return;
    }
    const short method =
        pipeParameter(2) > 0.0f ? tav::wholeOr<short>(pipeParameter(2), 3) : short(3);
    short m = tav::wholeOr<short>(pipeParameter(9), 0);
    // The searches of modes 4 and 5 run outside this function, so here they are plain rating; from
    // this point a positive `m` means sizing.
    if (m == 4 || m == 5)
        m = 0;
    // An absent phase may come without properties. The substitutes keep the volume divisions below
    // defined.
    if (!(ph.rhol > 0.0))
        ph.rhol = 1.0;
    if (!(ph.rhov > 0.0))
        ph.rhov = 1.0;
    if (!(ph.sigma > 0.0))
        ph.sigma = 10.0;
    const double Wt = ph.Wv + ph.Wl;
    const bool gasLine = method == short(PipeMethod::GasLine);
    // A gas line may go on without flow; its vapour fraction is then taken as 1.
    if (!(Wt > 0.0) && !gasLine)
        return;
    const double length = pipeParameter(5) > 0.0f ? double(pipeParameter(5)) : 100.0;

    const double x = Wt > 0.0 ? ph.Wv / Wt : 1.0;
    double mu = 0.0;
    if (x <= 0.00001) {
        mu = ph.mul;
    } else if (x >= 0.9999) {
        mu = ph.muv;
    } else {
        // The viscosity is weighted by volume, not mass. Vapour 1000 at density 1 and liquid 5000
        // at density 50 give volumes 1000 and 100, so lambda is 0.909; viscosities 0.01 and 1.0
        // mix to 0.1. The mixture value serves only the friction factor for the fittings, as
        // `pipe_size_calc` gets both viscosities separately.
        const double Qv = ph.Wv / ph.rhov, Ql = ph.Wl / ph.rhol;
        const double lambda = Qv / (Qv + Ql);
        mu = (1.0 - lambda) * ph.mul + lambda * ph.muv;
    }
    const double eps = pipeParameter(6) > 0.0f ? double(pipeParameter(6)) : 0.00015;
    const double C = pipeParameter(8) > 0.0f ? double(pipeParameter(8)) : 100.0;

    // The fittings' counts from parameter 51 on; the table's further types have none.
    std::array<float, FittingCounts> counts {};
    std::copy(uspec + 51, uspec + 251, counts.begin());

    // A reference to results that `pipe_size_calc` resets and refills, so whatever a turn of the
    // loop must keep has to be copied to the parameters before the next turn.
    tav::line::LineResults& r = tav::line::lineResults();
    // Read before the loop, which replaces parameter 3 when sizing; the choke test at the end uses
    // this earlier size in that case.
    const double sizeAtStart = pipeParameter(3);
    float insideDiameter = 0.0f;
    for (int i = 1; i <= 3; ++i) {
        const double D = i == 1   ? double(pipeParameter(3))
                         : i == 2 ? double(pipeParameter(34))
                                  : double(pipeParameter(35));
        // The alternative sizes are evaluated only when rating, and only when they have a
        // diameter.
        if (i > 1 && (m != 0 || !(D > 0.0)))
            continue;
        r = {};
        double Leq = length;
        // The fittings' length depends on the diameter, so a line with no size yet is sized on its
        // plain length.
        if (D > 0.0) {
            float f = 0, Re = 0;
            friction_factor(Wt, D, mu, eps, &f, &Re);
            const double fittings = fittings_length(D, f, counts.data(), pipeParameter(50));
            Leq = length + fittings;
            if (i == 1) {
                pipeParameter(46) = float(fittings);
                pipeParameter(47) = float(Leq);
            }
        }
        // Reached only when the phases come from the parameters; otherwise `inletPhases` has
        // already refused an inlet without pressure.
        if (gasLine && !(Pin > 0.0))
            Pin = 100.0;
        float id = 0, nominal = 0, gradient = 0;
        pipe_size_calc(Pin, ph.Wv, ph.Wl, ph.rhov, ph.rhol, ph.muv, ph.mul, ph.sigma, ph.qliq,
                       method, m, tav::wholeOr<short>(pipeParameter(4), 0), Leq, eps,
                       pipeParameter(7), C, D, pipeParameter(10), &id, &nominal, &gradient);
        const double total = r.elevationDrop + r.accelerationDrop + r.frictionDrop;
        // Friction only, per 100 of equivalent length: a drop of 6 over 300 gives 2.
        const double perHundred = r.frictionDrop / Leq * 100.0;
        if (i == 1) {
            insideDiameter = id;
            // A given size is kept when rating. With no size in mode 0, `pipe_size_calc` picks
            // one, and storing it here makes later passes of a search rate that same line. With a
            // schedule the nominal size is stored, otherwise the inside diameter.
            if (!(pipeParameter(3) > 0.0f) || m > 0)
                pipeParameter(3) = pipeParameter(4) > 0.0f ? nominal : id;
            pipeParameter(11) = float(total);
            pipeParameter(24) = float(perHundred);
            pipeParameter(12) = float(r.vapourRe);
            pipeParameter(13) = float(r.liquidRe);
            pipeParameter(14) = float(r.vapourF);
            pipeParameter(15) = float(r.liquidF);
            pipeParameter(16) = float(r.mixtureDensity);
            pipeParameter(17) = float(r.velocity);
            pipeParameter(18) = pipeParameter(7) == 0.0f ? 0.0f : float(r.minimumVelocity);
            pipeParameter(19) = float(r.frictionDrop);
            pipeParameter(20) = float(r.elevationDrop);
            pipeParameter(105) = float(r.accelerationDrop);
            double Pout = Pin - total;
            // A drop larger than the inlet pressure still has to give a positive pressure for the
            // flash; `findFlow` recognises this case by its tiny value.
            if (!(Pout > 0.0))
                Pout = 1e-8;
            pipeParameter(21) = r.pattern;
            pipeParameter(22) = float(Pout);
            pipeParameter(26) = float(ph.Wv);
            pipeParameter(27) = float(ph.Wl);
            // The properties of an absent phase are not written, so the substitutes set above do
            // not reach the record.
            if (ph.Wv > 0.0) {
                pipeParameter(28) = float(ph.rhov);
                pipeParameter(30) = float(ph.muv);
            }
            if (ph.Wl > 0.0) {
                pipeParameter(29) = float(ph.rhol);
                pipeParameter(31) = float(ph.mul);
                pipeParameter(32) = float(ph.sigma);
            }
        } else {
            // Four values per alternative, 36 to 39 and 40 to 43. They do not touch parameter 22,
            // so the outlet follows the main size alone.
            const int k = i == 2 ? 36 : 40;
            pipeParameter(k) = float(perHundred);
            pipeParameter(k + 1) = float(r.velocity);
            pipeParameter(k + 2) = float(total);
            pipeParameter(k + 3) = r.pattern;
        }
    }

    const double Pout = std::max(double(pipeParameter(22)), 1e-20);

    // The outlet is flashed apart and placed in the slots only once its flash has converged.
    float* feed = sinp->comp[0];
    std::array<float, 200> K {}, species {}, Vf {}, Lf {};
    float Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0, Vt = 0, Lt = 0;
    float* V = Vf.data();
    float* L = Lf.data();
    float T = float(Tin);
    unsigned status = 0;
    // The gas-line method holds the inlet temperature whatever parameter 23 says.
    const bool isothermal = gasLine || tav::wholeOr<int>(pipeParameter(23), 0) == 1;
    if (isothermal) {
        status = TPFlash(feed, Hin, Tin, Pout, V, L, &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K.data(), &dH,
                         species.data());
    } else {
        double Q = 0.0;
        const double Tsur = pipeParameter(45);
        if (pipeParameter(44) > 0.0f && Tsur > 0.0) {
            // Parameter 3 may be a nominal size, so the inside diameter found goes first.
            const double d =
                insideDiameter > 0.0f ? double(insideDiameter) : double(pipeParameter(3));
            // Positive when the surroundings heat the line. The plain length is used, so fittings
            // add no surface. With Tsur = 520, Tin = 620, d = 12, length 100 and a coefficient of
            // 2, Q is -100 * 3.14159 * 1 * 100 * 2 = -62831.8.
            Q = (Tsur - Tin) * PipePi * (d / 12.0) * length * pipeParameter(44);
        }
        const double Tstart = sout->temp[0] > 0.0f ? double(sout->temp[0]) : Tin;
        status = HSPFlash(feed, Pout, Hin + Q, 0, Tstart, V, L, &Vt, &Lt, &T, &Hv, &Hl, &Ht,
                          K.data(), &vf, species.data());
        // Heat exchange carries the outlet no further than the surroundings' temperature.
        if (status == 0 && ((Q > 0.0 && T > Tsur) || (Q < 0.0 && T < Tsur))) {
            T = float(Tsur);
            status = TPFlash(feed, Hin + Q, Tsur, Pout, V, L, &Vt, &Lt, &Hv, &Hl, &Ht, &vf,
                             K.data(), &dH, species.data());
        }
    }
    if (status != 0) {
        pipeFlashFailed = true;
        return;
    }
    sout->pres[0] = float(Pout);
    std::copy(Vf.begin(), Vf.end(), sout->comp[0]);
    std::copy(Lf.begin(), Lf.end(), sout->comp[1]);
    sout->flow[0] = Vt;
    sout->flow[1] = Lt;
    V = sout->comp[0];

    double P = Pout;
    double H = Ht;
    if (vf == 1.0f) {
        auto y = pipeFractions(V);
        const double k = cpcv(V, T, P, Vapour);
        float rho = 0;
        vdense(y.data(), T, P, &rho);
        const double c = tav::line::line_sonic_velocity(k, P, rho);
        // The sound velocity at the outlet is compared with the velocity of the main size, which
        // the alternatives do not overwrite.
        if (c <= pipeParameter(17)) {
            prnmsg(SonicVelocity, Get_Velocity(c), Get_Velocity_Str());
            prnmsg(SonicFlow);
            pipeParameter(0) = SonicFlow;
            newline();
        }
        const bool sizing = m >= 1 && m <= 3;
        const double d = sizing ? sizeAtStart : double(pipeParameter(3));
        if (d > 0.0) {
            const double choke = pipe_choke_pressure(V, T, P, d);
            // The outlet cannot lie below its choke pressure. Only the outlet state is raised;
            // parameter 22 keeps the pressure from the drop, and that is what the searches compare
            // with their target.
            if (choke > P) {
                P = choke;
                prnmsg(ChokedOutlet);
                pipeParameter(0) = ChokedOutlet;
            }
            // The raised pressure needs a matching state: an isothermal line keeps its temperature
            // and gets a new enthalpy, any other keeps its enthalpy and gets a new temperature.
            if (isothermal) {
                float h = 0;
                (void)enthalpy(feed, Tin, P, Vapour, &h);
                H = h;
            } else {
                hsgett(feed, P, Vapour, H, 0, T, &T);
            }
        }
    }
    endflash(nsout, T, P, vf, H);
}

} // namespace vq4
