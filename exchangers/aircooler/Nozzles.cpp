// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/aircooler/Nozzles.h"

#include "engine/EngUnits.h"
#include "exchangers/aircooler/AirCoolerCase.h"
#include "exchangers/common/Dimensionless.h"
#include "exchangers/common/SuddenLosses.h"
#include "exchangers/common/TubeTwoPhase.h"

#include <cmath>

namespace tav::aircool {
namespace {

/// The fluid at the nozzle's heating-curve point.
struct NozzleFluid
{
    double x = 0, rho = 0, mu = 0;
    double rhoL = 0, rhoV = 0, muL = 0, muV = 0, sigma = 0;
    int phase = 0;
};

NozzleFluid fluidAt(const HTCURVE_POINT& p)
{
    NozzleFluid f;
    f.rhoL = p.rhoLiq, f.rhoV = p.rhoVap, f.muL = p.viscLiq, f.muV = p.viscVap;
    f.sigma = p.surfTension;
    f.phase = p.zoneID;
    if (std::fabs(p.vapFlow) <= 1e-12) {
        f.x = 0, f.rho = p.rhoLiq, f.mu = p.viscLiq;
    } else if (std::fabs(p.liqFlow) > 1e-12) {
        f.x = p.vapFlow / (p.vapFlow + p.liqFlow);
        f.rho = 1 / (f.x / f.rhoV + (1 - f.x) / f.rhoL);
        f.mu = TwoPhaseViscosity(f.x, f.muL, f.muV);
    } else {
        f.x = 1, f.rho = p.rhoVap, f.mu = p.viscVap;
    }
    return f;
}

double twoPhaseFriction(const NozzleFluid& f, double W, double d, int method)
{
    const double A = d * d * 0.7853975 * 0.0006452;
    const double G = W * 0.4536 / A / 3600;
    double re = 0, multiplier = 0;
    const double gradient = hxcTubeFrictionPressureGradients(
        method, 0, G, f.x, d * 0.0254, 0.0, f.muL * 0.001, f.muV * 0.001, f.rhoL * 16.0185,
        f.rhoV * 16.0185, f.sigma * 0.001, &re, &multiplier);
    const double length = d < 3 ? 3.0 : d;
    return gradient * length * 0.0254 / tav::PaPerPsia;
}

void store(double& diameterOut, double& lossOut, double d, double loss)
{
    diameterOut = d >= 0.2 && d < 5000 ? d : 0.0;
    lossOut = loss > 0 ? loss : 0.0;
}

/// The nozzle of the inlet (true) or the outlet point.
void nozzle(AirCase& c, bool inlet)
{
    const int n = c.points();
    const bool heated = c.curve.tubeHeat == 1;
    const int at = inlet == heated ? 0 : n - 1;
    const NozzleFluid f = fluidAt(c.pp(at));
    const double W = c.process.massFlow;
    const double d = inlet ? c.rec.nozzles.inletDiam : c.rec.nozzles.outletDiam;
    const double V = W * 4 * 144 / (3.14159 * d * d * f.rho * 3600);
    const double upper = inlet ? 0.95 : 0.999999999999;
    const double friction = f.x <= 1e-12 || f.x >= upper
                                ? nozzleFrictionLoss(V, f.rho, d, 1, f.mu)
                                : twoPhaseFriction(f, W, d, c.rec.general.nozzleFriction);
    const double An = 0.7853975 * d * d / 144;
    const double Ah = 2 * d * c.rec.bundle.width / 12;
    double change = 0;
    if (inlet) {
        change =
            f.x <= 1e-12 || f.x >= 0.999999999999
                ? OnePhaseDPSuddenCrossSection(1, V, An, Ah, f.rho)
                : TwoPhaseDPfSuddenCrossSection(1, W / 3600, An, Ah, f.x, 1.0, 1.0, f.rhoL, f.rhoV);
        double dOut = 0, lossOut = 0;
        store(dOut, lossOut, d, friction + change);
        c.rec.results.nozzleInDiam = dOut;
        c.rec.results.nozzleInDp = lossOut;
    } else {
        change =
            f.phase > 3
                ? TwoPhaseDPfSuddenCrossSection(0, W / 3600, Ah, An, f.x, 1.0, 1.0, f.rhoL, f.rhoV)
                : OnePhaseDPSuddenCrossSection(0, W / 3600 / f.rho / An, Ah, An, f.rho);
        double dOut = 0, lossOut = 0;
        store(dOut, lossOut, d, friction + change);
        c.rec.results.nozzleOutDiam = dOut;
        c.rec.results.nozzleOutDp = lossOut;
    }
}

} // namespace

double nozzleFrictionFactor(double Re)
{
    if (Re <= 2300)
        return 64 / Re;
    if (Re <= 20000)
        return 0.3164 / std::pow(Re, 0.25);
    if (Re <= 2000000)
        return 0.0054 + 0.3964 / std::pow(Re, 0.3);
    double f = 0.002;
    int iterations = 0;
    for (; iterations < 100; ++iterations) {
        const double s = 2 * std::log10(Re * std::sqrt(f)) - 0.8;
        const double next = 1 / (s * s);
        const bool settled = std::fabs(next - f) <= 1e-6;
        f = next;
        if (f < 1e-12) {
            iterations = 100;
            break;
        }
        if (settled)
            break;
    }
    return iterations >= 99 ? 0.0266 : f;
}

double
nozzleFrictionLoss(double velocity, double density, double diameter, int mode, double viscosity)
{
    const double Re = velocity * density * (diameter / 12) * 3600 / (viscosity * 2.42);
    const double loss = nozzleFrictionFactor(Re) * density * velocity * velocity / 144 / 32.174;
    return mode == 1 ? loss : loss / 2;
}

int inletNozzlePressureDrop(AirCase& c)
{
    nozzle(c, true);
    return 0;
}

int outletNozzlePressureDrop(AirCase& c)
{
    nozzle(c, false);
    return 0;
}

} // namespace tav::aircool
