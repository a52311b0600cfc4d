// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The heating curves' point flashes and phase properties.
#include "previous/VQTHERM/HeatCurves.h"

#include "engine/thermo/ThermoGlobals.h"
#include "platform/Host.h"
#include "previous/VQTHERM/HeatCurveSetup.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellProps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

extern short nc;

namespace vq4::hx {

namespace {

using i16 = std::int16_t;

/// Record index of a side: the flash's side codes are 1 tube and 0 shell.
int curveSide(int side)
{
    return side == 1 ? 0 : 1;
}

double at(int side, int point, std::size_t field)
{
    return records().htCrvProp.f64(curves::point(curveSide(side), point) + field);
}

void put(int side, int point, std::size_t field, double value)
{
    records().htCrvProp.set(curves::point(curveSide(side), point) + field, value);
}

double countPresent(const float* x, const float* y)
{
    int n = 0;
    for (int k = 0; k < std::max<int>(nc, 0); ++k)
        if (x[k] > 0.0f || y[k] > 0.0f)
            ++n;
    return n;
}

} // namespace

void PointPhaseProperties(int a, int side, double t, double p, float* x, float* y)
{
    double V = 0.0, L = 0.0;
    for (int k = 0; k < std::max<int>(nc, 0); ++k) {
        V += y[k];
        L += x[k];
    }
    double cpGasValue = 0.0, cpLiqValue = 0.0;
    if (V > 1e-12) {
        std::vector<float> fractions(y, y + 200);
        for (int k = 0; k < nc; ++k)
            fractions[std::size_t(k)] = float(y[k] / V);
        float tc = 0, pc = 0, omega = 0;
        Critical(fractions.data(), &tc, &pc, &omega);
        const double mw = MWeight(y);
        cpGasValue = std::fabs(mw) >= 1e-12 ? Cp(y, t, p, 1) / mw : 0.0;
        float rho = 0;
        VDense(y, t, p, &rho);
        put(side, a, curves::critT, tc);
        put(side, a, curves::critP, pc);
        put(side, a, curves::mwGas, mw);
        put(side, a, curves::cpGas, cpGasValue);
        put(side, a, curves::rhoGas, rho);
        put(side, a, curves::viscGas, GVisco(y, t, p));
        put(side, a, curves::kGas, Vthc(y, t, p));
        if (std::fabs(mw) > 1e-12)
            V *= mw;
    }
    if (L > 0.0) {
        const double mw = MWeight(x);
        cpLiqValue = std::fabs(mw) >= 1e-12 ? Cp(x, t, p, 0) / mw : 0.0;
        float rho = 0;
        LDense(x, t, p, &rho);
        put(side, a, curves::mwLiq, mw);
        put(side, a, curves::cpLiq, cpLiqValue);
        put(side, a, curves::rhoLiq, rho);
        put(side, a, curves::viscLiq, LVisco(x, t, p));
        put(side, a, curves::surfTension, SurfaceTension(x, t, p));
        // The liquid's conductivity leaves the solid components out.
        std::vector<float> fluid(x, x + 200);
        for (int s = 0; s < nsolid && s < 20; ++s)
            if (isolid[s] >= 1 && isolid[s] <= 200)
                fluid[std::size_t(isolid[s] - 1)] = 0.0f;
        put(side, a, curves::kLiq, Lthc(fluid.data(), t, p));
        if (std::fabs(mw) > 1e-12)
            L *= mw;
    }
    double latent = 0.0;
    if (a > 0) {
        const Record& c = records().htCrvProp;
        const double dT =
            at(side, a, curves::pointTemperature) - at(side, a - 1, curves::pointTemperature);
        const double dH =
            at(side, a, curves::pointEnthalpy) - at(side, a - 1, curves::pointEnthalpy);
        double dM =
            std::fabs(at(side, a, curves::pointLiquid) - at(side, a - 1, curves::pointLiquid)) *
            at(side, a, curves::mwLiq);
        if (records().HeatCurveSpec.i16(curvesettings::CUTTING_METHOD) == 0) {
            const std::size_t header = side == 1 ? curves::tubeHeader : curves::shellHeader;
            const double h = at(side, a, curves::pointEnthalpy);
            if ((c.i16(header + curves::tdewID) && h >= c.f64(header + curves::tubeDewH)) ||
                (c.i16(header + curves::tbubbleID) && h <= c.f64(header + curves::tubeBubH)))
                dM = 0.0;
        }
        if (std::fabs(dM) > 1e-12) {
            const double qs = dT * (V + dM) * cpGasValue + dT * (L - dM) * cpLiqValue;
            latent = std::fabs(dH - qs) / dM;
            if (std::fabs(latent) < 1e-8)
                latent = 0.0;
        }
    }
    if (std::fabs(V) < 1e-20 || std::fabs(L) < 1e-20)
        latent = 0.0;
    put(side, a, curves::latentHeat, latent);
    if (a == 1)
        put(side, 0, curves::latentHeat, latent);
}

int CheckTemperatureCross()
{
    const Record& c = records().htCrvProp;
    const int n = std::clamp<int>(records().HeatCurveSpec.i16(curvesettings::NCUT_PTS), 2,
                                  int(MaxCurvePoints));
    const bool tubeHeated = c.i16(curves::tubeHeat) == 1;
    for (int i = 0; i < n; ++i) {
        const double shellT = c.f64(curves::point(1, i) + curves::pointTemperature);
        const double tubeT = c.f64(curves::point(0, i) + curves::pointTemperature);
        if (tubeHeated ? shellT <= tubeT : shellT >= tubeT) {
            ShowModuleMessage(33422, tav::MbOk, tav::MbIconInformation);
            break;
        }
    }
    return 0;
}

int FlashHeatCurvePoints()
{
    WorkRecords& r = records();
    Record& c = r.htCrvProp;
    const int n =
        std::clamp<int>(r.HeatCurveSpec.i16(curvesettings::NCUT_PTS), 2, int(MaxCurvePoints));
    std::vector<float> feeds[2] = {std::vector<float>(200), std::vector<float>(200)};
    std::memcpy(feeds[0].data(), r.TubeSideData.data() + side::TUB_COMP_FLOW, 800);
    std::memcpy(feeds[1].data(), r.ShellSideData.data() + side::TUB_COMP_FLOW, 800);
    bool failed = false;
    for (int i = 0; i < n && !failed; ++i) {
        tav::host().processEvents();
        for (int s = 0; s < 2 && !failed; ++s) {
            const int sideCode = s == 0 ? 1 : 0;
            const float p = float(at(sideCode, i, curves::pointPressure));
            const float h = float(at(sideCode, i, curves::pointEnthalpy));
            float t = float(at(sideCode, i, curves::pointTemperature));
            std::vector<float> vap(200), liq(200), k(200), species(200);
            float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vf = 0;
            std::vector<float> feed = feeds[s];
            const unsigned status =
                HSPFlash(feed.data(), p, h, 0, t, vap.data(), liq.data(), &vflow, &lflow, &t, &hv,
                         &hl, &htot, k.data(), &vf, species.data());
            c.set<i16>((s == 0 ? curves::tubeStatus : curves::shellStatus) + 2 * std::size_t(i),
                       i16(status));
            if (status != 0) {
                tav::host().messageBox(
                    s == 0 ? "HSPFLASH error during tube side heat curve calculation"
                           : "HSPFLASH error during shell side heat curve calculation",
                    "", tav::MbOk | tav::MbIconError);
                failed = true;
                break;
            }
            put(sideCode, i, curves::pointVapour, vflow);
            put(sideCode, i, curves::pointLiquid, lflow);
            put(sideCode, i, curves::pointTemperature, t);
            PointPhaseProperties(i, sideCode, t, p, liq.data(), vap.data());
            c.set(s == 0 ? curves::tubeNComp : curves::shellNComp,
                  countPresent(liq.data(), vap.data()));
        }
    }
    CheckTemperatureCross();
    return 0;
}

int PrepareHeatCurve()
{
    const int setUp = SetUpHeatCurves();
    if (setUp != 0)
        return setUp;
    return FlashHeatCurvePoints();
}

} // namespace vq4::hx
