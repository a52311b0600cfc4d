// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Vessel depressuring: the command, its data file, the relief flows, the heat input and the
/// step-by-step calculation.
#include "services/sizing/Depressuring.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/flash/VolumeFlash.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobpaths.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/MixtureMass.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "plots/PlotCalls.h"
#include "services/jobfiles/JobWriter.h"
#include "services/sizing/ReliefFactors.h"
#include "services/sizing/SizingInputs.h"
#include "services/sizing/StreamPhases.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace tav::sizing {

DepressuringData depressuringDefaults(bool fileExists)
{
    DepressuringData d {};
    d[23] = 0.001f;
    d[24] = 0.01f;
    d[28] = 0.975f;
    d[29] = 1.0f;
    if (!fileExists)
        d[30] = 1.0f;
    return d;
}

DepressuringData readDepressuringData()
{
    const char* path = Get_Job_File("DEPRS");
    tav::FileStatus st;
    DepressuringData d = depressuringDefaults(tav::fileStatus(path, st));
    if (std::FILE* f = std::fopen(path, "r")) {
        for (float& v : d)
            if (std::fscanf(f, "%f\n", &v) != 1)
                break;
        tav::closeWrittenFile(f);
    }
    return d;
}

void writeDepressuringData(const DepressuringData& d)
{
    if (std::FILE* f = tav::openFileToWrite(Get_Job_File("DEPRS"), "w")) {
        for (float v : d)
            std::fprintf(f, "%f\n", double(v));
        tav::closeWrittenFile(f);
    }
}

double nozzleVapourFlow(
    double k, double A, double Kd, double Kb, double P, double Pb, double T, double Z, double Mw)
{
    const double Pc = P * std::pow(2.0 / (k + 1.0), k / (k - 1.0));
    if (Pb > Pc) {
        return 735.0 * subcriticalFlowFactor(k, Pb / P) * A * Kd /
               std::sqrt(Z * T / (Mw * P * (P - Pb)));
    }
    return A * criticalFlowCoefficient(k) * Kd * P * Kb / std::sqrt(T * Z / Mw);
}

} // namespace tav::sizing

void relief_device_flow(short kind,
                        double c,
                        double Pb,
                        double Cv,
                        double Cf,
                        double P,
                        double rho,
                        double Gf,
                        double Z,
                        float* result)
{
    double W = 0.0;
    switch (kind) {
    case 0:
        W = c * std::sqrt(std::max(P * rho, 0.0));
        break;
    case 1:
        W = P > Pb ? c * std::sqrt(rho * (P + Pb) * (P - Pb)) : 0.0;
        break;
    case 2:
        W = c;
        break;
    case 3:
        if (P > Pb && Z > 0.0) {
            const double y = 1.63 / Cf * std::sqrt((P - Pb) / P);
            W = 2.8 * Cv * Cf * P * std::sqrt(std::max(Gf, 0.0)) *
                (y > 1.5 ? 1.0 : y - 0.148 * y * y * y) / std::sqrt(Z);
        }
        break;
    default:
        break;
    }
    *result = float(W);
}

namespace {

/// The stepped fire heat input [Btu/h] of a vessel with wetted area a [ft2].
double steppedFire(double a)
{
    if (a <= 200.0)
        return 20000.0 * a;
    if (a <= 1000.0)
        return 199200.0 * std::pow(a, 0.566);
    if (a <= 2800.0)
        return 963400.0 * std::pow(a, 0.338);
    return 21000.0 * std::pow(a, 0.82);
}

} // namespace

void depressuring_heat_input(short kind,
                             const float* f,
                             double hours,
                             double T,
                             double areaFactor,
                             double liquidVolume,
                             double initialLiquidVolume,
                             float* result)
{
    const bool liquid = initialLiquidVolume > 0.0;
    const double share = liquid ? liquidVolume / initialLiquidVolume : 0.0;
    const double a = f[0];
    const double scaled = liquid ? share * a * areaFactor : a;
    double Q = 0.0;
    switch (kind) {
    case 0:
        // Fields 17 to 21 are in the user's heat-rate and temperature units.
        Q = f[1] + f[2] * hours + (f[4] - T) * f[3] + (liquid ? share * f[5] : 0.0);
        *result = float(Q);
        return;
    case 1:
        Q = steppedFire(a);
        break;
    case 2:
        Q = steppedFire(scaled);
        break;
    case 3:
        Q = 21000.0 * std::pow(std::max(a, 0.0), 0.82);
        break;
    case 4:
        Q = 21000.0 * std::pow(std::max(scaled, 0.0), 0.82);
        break;
    default:
        break;
    }
    // The fire rules give Btu/h; the result is in the user's unit, as for kind 0.
    *result = Get_Heat_Rate(Q);
}

namespace {

constexpr short NoStreamState = 739;
constexpr short OverfullVessel = 740;
constexpr short NoVapour = 1326;
constexpr short OverRelief = 2908;
constexpr short NoVessel = 4340;
constexpr short NoReliefArea = 4341;
constexpr short NegativeDevice = 4342;
constexpr short TooManySteps = 5331;
constexpr short FlashStopped = 5411;
/// The most printed steps a run takes: a blowdown of days in steps of 0.01 h stays well
/// inside it, while an end time far beyond any blowdown would run without end.
constexpr double MostPrintedSteps = 100000.0;

/// The two-phase contents of the vessel.
struct Contents
{
    std::vector<float> N = std::vector<float>(200, 0.0f);
    std::vector<float> V = std::vector<float>(200, 0.0f), L = std::vector<float>(200, 0.0f);
    std::vector<float> K = std::vector<float>(200, 0.0f), sp = std::vector<float>(400, 0.0f);
    float Vt = 0, Lt = 0, T = 0, P = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
    double total() const
    {
        double s = 0.0;
        for (int i = 0; i < nc; ++i)
            s += N[std::size_t(i)];
        return s;
    }
};

/// A holdup the volume flash found as one phase labelled liquid above its critical temperature
/// (a dense supercritical fluid: carbon dioxide at 580 R and 1500 psia) fills the vessel as a
/// gas does, and the relief device takes it as it is: it is the vapour the device relieves. A
/// liquid below its critical temperature stays liquid (a vessel full of it holds no vapour).
void supercriticalAsVapour(Contents& x)
{
    if (x.Vt > 0.0f || !(x.Lt > 0.0f))
        return;
    std::vector<float> z(200, 0.0f);
    float total = 0.0f, tc = 0.0f, pc = 0.0f, w = 0.0f;
    normalize(x.L.data(), nc, z.data(), &total);
    critical(z.data(), &tc, &pc, &w);
    if (!(tc > 0.0f) || !(x.T > tc))
        return;
    std::swap(x.V, x.L);
    std::fill(x.L.begin(), x.L.end(), 0.0f);
    x.Vt = x.Lt;
    x.Lt = 0.0f;
    x.Hv = x.Hl;
    x.Hl = 0.0f;
    x.vf = 1.0f;
}

double phaseEnthalpy(std::vector<float>& f, double T, double P, short phase)
{
    float h = 0.0f;
    bool any = false;
    for (int i = 0; i < nc; ++i)
        any = any || f[std::size_t(i)] > 0.0f;
    return any ? enthalpy(f.data(), T, P, phase, &h) : 0.0;
}

void drawCharts(short id,
                const std::vector<float>& pressure,
                const std::vector<float>& temperature,
                double setPressure)
{
    const int points = int(pressure.size() / 2);
    if (points <= 1)
        return;
    auto plot = std::make_unique<PLOT_WK>();
    std::memset(plot.get(), 0, sizeof(PLOT_WK));
    std::snprintf(plot->title, sizeof plot->title, "Depressuring Stream %hd", id);
    std::snprintf(plot->x_label, sizeof plot->x_label, "Time (min)");
    std::snprintf(plot->y_label, sizeof plot->y_label, "Pressure %s", Get_Pressure_Str());
    std::snprintf(plot->legend[0], sizeof plot->legend[0], "Vessel Pressure");
    std::snprintf(plot->legend[1], sizeof plot->legend[1], "Relief Pressure");
    plot->n_curves = 2;
    plot->n_points[0] = short(points);
    plot->n_points[1] = 2;
    std::vector<float> values(std::max<std::size_t>(10000, pressure.size() + 4), 0.0f);
    std::copy(pressure.begin(), pressure.end(), values.begin());
    const float Ps = Get_Pressure(setPressure);
    const std::size_t at = pressure.size();
    values[at] = 0.0f;
    values[at + 1] = Ps;
    values[at + 2] = pressure[pressure.size() - 2];
    values[at + 3] = Ps;
    plotxy(plot.get(), values.data());

    std::memset(plot.get(), 0, sizeof(PLOT_WK));
    std::snprintf(plot->title, sizeof plot->title, "Depressuring Stream %hd", id);
    std::snprintf(plot->x_label, sizeof plot->x_label, "Time (min)");
    std::snprintf(plot->y_label, sizeof plot->y_label, "Temp %s", Get_Temperature_Str());
    std::snprintf(plot->legend[0], sizeof plot->legend[0], "Temperature");
    plot->n_curves = 1;
    plot->n_points[0] = short(points);
    std::fill(values.begin(), values.end(), 0.0f);
    std::copy(temperature.begin(), temperature.end(), values.begin());
    plotxy(plot.get(), values.data());
}

} // namespace

namespace {
/// Minutes as the messages show them ("0.6", "3").
std::string shownMinutes(double minutes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", minutes);
    return text;
}
} // namespace

short depressuring_calc(short id)
{
    return depressuring_calc(id, DepressuringOptions {});
}

short depressuring_calc(short id, const DepressuringOptions& options)
{
    SBUFFER s {};
    if (id <= 0 || Get_Stream_Rec(&s, id) != 0 || s.id == 0)
        return 1;
    tav::sizing::DepressuringData d = tav::sizing::readDepressuringData();
    if (Do_SS_Form("DEPR", d.data(), id, 0, sizeof d) <= 0)
        return 1;
    tav::sizing::writeDepressuringData(d);
    auto field = [&d](int k) { return double(d[std::size_t(k - 1)]); };
    // A negative vessel, inventory or device size would fill the vessel through its relief
    // device: such data (or sizes that are not numbers) are refused before anything is
    // calculated.
    const short deviceKind = short(field(10));
    short refused = 0;
    if (!(field(1) >= 0.0) || !(field(2) >= 0.0))
        refused = NoVessel;
    else if (deviceKind == 4 && !(field(28) > 0.0))
        refused = NoReliefArea;
    else if ((deviceKind >= 0 && deviceKind <= 2 && !(field(11) >= 0.0)) ||
             (deviceKind == 3 && !(field(13) >= 0.0)))
        refused = NegativeDevice;
    if (refused != 0) {
        prnmsg(refused, int(id));
        newline();
        return 1;
    }
    // The fields whose 0 takes a default: a negative value is no value of theirs, and the
    // nozzle's discharge coefficient and back-pressure correction are fractions of the ideal
    // nozzle's flow.
    using tav::sizing::InputDomain;
    if (tav::sizing::refuseSizingInputs(
            "depressuring", id,
            {{"the stop pressure", field(6), InputDomain::NotNegative, "psia"},
             {"the end time", field(7), InputDomain::NotNegative, "h"},
             {"the set pressure", field(8), InputDomain::NotNegative, "psia"},
             {"the back pressure", field(12), InputDomain::NotNegative, "psia"},
             {"the heat input multiplier", field(22), InputDomain::NotNegative},
             {"the area factor", field(23), InputDomain::NotNegative},
             {"the flash tolerance", field(24), InputDomain::NotNegative},
             {"the time step", field(25), InputDomain::NotNegative, "h"},
             {"the discharge coefficient Kd", field(29), InputDomain::CoefficientOr0},
             {"the back-pressure correction Kb", field(30), InputDomain::CoefficientOr0}}))
        return 1;
    const double endTime = field(7) > 0.0 ? field(7) : 1.0;
    const double dt = field(25) > 0.0 ? field(25) : 0.01;
    // The printed intervals: the first that reaches the end time is the last. The fields are
    // single precision (0.05 h and 0.01 h are five intervals, not 0.04999... against 0.05000...).
    const long lastInterval = std::max(1L, long(std::ceil(endTime / dt - 1e-4)));
    if (!(endTime / dt <= MostPrintedSteps)) {
        prnmsg(TooManySteps, int(id), endTime / dt, int(MostPrintedSteps));
        newline();
        return 1;
    }
    if (s.total_flow < 1e-10f || !(s.temperature > 0.0f) || !(s.pressure > 0.0f)) {
        prnmsg(NoStreamState, int(id));
        newline();
        return 1;
    }

    // The initial contents.
    Contents c;
    std::vector<float> feed(s.comp_flow, s.comp_flow + 200);
    std::vector<float> none(200, 0.0f);
    double V = field(1), H = 0.0;
    const double inventory = field(2);
    const double tol = field(24) > 0.0 ? field(24) : 0.001;
    float T = s.temperature, dH = 0.0f, volume = 0.0f, err = 0.0f;
    if (inventory > 0.0 && V > 0.0) {
        if (MDL_vpflash(feed.data(), 1e-8, s.pressure, 0.0, s.temperature, 0, c.V.data(),
                        c.L.data(), &c.Vt, &c.Lt, &T, &c.Hv, &c.Hl, &c.Ht, c.K.data(), &dH,
                        c.sp.data()) != 0) {
            prnmsg(NoStreamState, int(id));
            newline();
            return 1;
        }
        verror(none.data(), c.L.data(), T, s.pressure, 1.0, &volume, &err);
        const short unit = short(field(3));
        const double amount =
            unit == 2 ? double(Put_Liq_Vol(inventory)) : double(Put_Mass(inventory));
        const double per = unit == 0   ? double(s.total_flow)
                           : unit == 1 ? double(fmass(feed.data()))
                                       : double(volume);
        const double M = per > 0.0 ? amount / per : 0.0;
        const double space = V - double(volume) * M;
        if (space < 0.0) {
            prnmsg(OverfullVessel, double(Get_Liq_Vol(double(volume) * M)), double(Get_Liq_Vol(V)),
                   Get_Liq_Vol_Str());
            newline();
            return 0;
        }
        float vapourVolume = 0.0f;
        verror(c.V.data(), none.data(), T, s.pressure, 1.0, &vapourVolume, &err);
        const double n = c.Vt > 0.0f && vapourVolume > 0.0f ? space / (vapourVolume / c.Vt) : 0.0;
        for (int i = 0; i < nc; ++i) {
            const auto k = std::size_t(i);
            c.N[k] = float(M * feed[k] + (c.Vt > 0.0f ? n * c.V[k] / c.Vt : 0.0));
        }
        H = (c.Vt > 0.0f ? n * c.Hv / c.Vt : 0.0) + M * c.Hl;
    } else {
        if (MDL_hspflash(feed.data(), s.pressure, s.enthalpy, 0, s.temperature, c.V.data(),
                         c.L.data(), &c.Vt, &c.Lt, &T, &c.Hv, &c.Hl, &c.Ht, c.K.data(), &c.vf,
                         c.sp.data()) != 0) {
            prnmsg(NoStreamState, int(id));
            newline();
            return 1;
        }
        verror(c.V.data(), c.L.data(), T, s.pressure, 1.0, &volume, &err);
        if (!(V > 0.0))
            V = volume;
        const double M = volume > 0.0f ? V / volume : 0.0;
        for (int i = 0; i < nc; ++i) {
            const auto k = std::size_t(i);
            c.N[k] = float(M * feed[k]);
            c.V[k] = float(M * c.V[k]);
            c.L[k] = float(M * c.L[k]);
        }
        H = M * s.enthalpy;
        // The stream's own state, so many times over that it fills the vessel, is the start:
        // the state given, not one a search at the vessel's volume may find elsewhere (a
        // compressed liquid's volume changes little with its temperature).
        c.Vt = float(M * c.Vt);
        c.Lt = float(M * c.Lt);
        c.Hv = float(M * c.Hv);
        c.Hl = float(M * c.Hl);
        c.Ht = c.Hv + c.Hl;
        c.T = T;
    }
    c.P = s.pressure;
    const bool given = !(inventory > 0.0 && V > 0.0);
    if (!given &&
        VolPflash(c.N.data(), s.pressure, V, 1, s.temperature, tol, c.V.data(), c.L.data(), &c.Vt,
                  &c.Lt, &c.T, &c.Hv, &c.Hl, &c.Ht, c.K.data(), &c.vf, c.sp.data()) != 0) {
        tav::sizing::reportSizingFlashFailed(id, "contents at the vessel's volume");
        return 1;
    }
    supercriticalAsVapour(c);
    float initialLiquid = 0.0f;
    xliqvol(c.L.data(), c.T, c.P, &initialLiquid);

    // The remaining fields with their defaults.
    const double stopP = field(6);
    const double setP = field(8) > 0.0 ? field(8) : double(s.pressure);
    const short device = deviceKind;
    const double Pb = field(12) > 0.0 ? field(12) : 14.696;
    const double Cf = field(14) != 0.0 ? field(14) : 1.0;
    const short heatKind = short(field(15));
    const double multiplier = field(22) > 0.0 ? field(22) : 1.0;
    const double areaFactor = field(23) > 0.0 ? field(23) : 1.0;
    const bool detailed = field(27) != 0.0;
    const double A = field(28) * 144.0;
    const double Kd = field(29) > 0.0 ? field(29) : 0.975;
    const double Kb = field(30) > 0.0 ? field(30) : 1.0;
    const bool internalEnergy = !options.enthalpyBalance && field(31) != 0.0;

    prnmsg(741, double(Get_Liq_Vol(V)), Get_Liq_Vol_Str());
    newline();
    if (!detailed) {
        CSVprnmsg(743);
        newline();
        CSVprnmsg(744, Get_Temperature_Str(), Get_Pressure_Str(), Get_Mass_Str(), Get_Mass_Str(),
                  Get_Mass_Str(), Get_Heat_Rate_Str());
        newline();
    }

    const std::size_t capacity =
        std::max<std::size_t>(10000, std::size_t(4.0 * (endTime / dt + 1.0)));
    std::vector<float> pressure, temperature;
    pressure.reserve(capacity);
    temperature.reserve(capacity);

    // The state the steps carry: the contents, their enthalpy and whether the device has opened.
    struct State
    {
        Contents c;
        double H = 0.0;
        bool open = false;
    };
    // What one printed interval relieved and took in, and how it ended.
    struct Interval
    {
        std::vector<float> relieved = std::vector<float>(200, 0.0f);
        double N = 0.0, Mw = 0.0, Q = 0.0;
        double mass = 0.0; ///< relieved over the interval's steps, each at its vapour's Mw
        bool noVapour = false, over = false, emptied = false;
        short stop = 0;
    };
    // One explicit step of length h ending at time t: the device relieves vapour at the rate of
    // the step's start, the heat of time t comes in, and the contents are flashed at the vessel's
    // volume.
    auto step = [&](State& st, double t, double h, Interval& out) {
        Contents& x = st.c;
        double N = 0.0, Mw = 0.0, Q = 0.0;
        const double Hremembered = st.H;
        double U = 0.0;
        if (internalEnergy) {
            SetInternalEnergyFlag(1);
            U = phaseEnthalpy(x.V, x.T, x.P, 1) + phaseEnthalpy(x.L, x.T, x.P, 0);
            SetInternalEnergyFlag(0);
        }
        const bool vapour = x.Vt > 0.0f;
        if (!vapour) {
            out.noVapour = true;
        } else if ((st.open || x.P >= setP) && x.P > Pb && t > 0.0) {
            Mw = mweight(x.V.data());
            const double Gf = Mw / 28.951 * 520.0 / x.T;
            float rho = 0.0f, Z = 1.0f;
            short zerr = 0;
            vdense(x.V.data(), x.T, x.P, &rho);
            zfactor(x.V.data(), x.T, x.P, 1, &Z, &zerr);
            double W = 0.0;
            if (device == 4) {
                const double k = std::max(double(cpcv(x.V.data(), x.T, x.P, 1)), 1.0001);
                W = tav::sizing::nozzleVapourFlow(k, A, Kd, Kb, x.P, Pb, x.T, Z, Mw);
            } else {
                float w = 0.0f;
                relief_device_flow(device, field(11), Get_Pressure(Pb), field(13), Cf,
                                   Get_Pressure(x.P), Get_Vap_Den(rho), Gf, Z, &w);
                W = Put_Mass_Rate(w);
            }
            N = Mw > 0.0 ? W / Mw * h : 0.0;
            for (int i = 0; i < nc; ++i) {
                const auto k = std::size_t(i);
                const float r = float(N * x.V[k] / x.Vt);
                out.relieved[k] += r;
                x.N[k] -= r;
                if (x.N[k] < -1e-6f)
                    out.over = true;
                x.N[k] = std::max(x.N[k], 0.0f);
            }
            st.H -= N * x.Hv / x.Vt;
            st.open = true;
        }
        float liquidVolume = 0.0f;
        xliqvol(x.L.data(), x.T, x.P, &liquidVolume);
        if (t > 0.0) {
            float q = 0.0f;
            depressuring_heat_input(heatKind, d.data() + 15, t, Get_Temperature(x.T), areaFactor,
                                    liquidVolume, initialLiquid, &q);
            Q = Put_Heat_Rate(q) * h * multiplier;
        }
        st.H += Q;
        out.N += N;
        out.Q += Q;
        out.mass += N * Mw;
        // The interval's molecular weight is that of all it relieved: a mixture's vapour grows
        // lighter or heavier from step to step.
        if (Mw > 0.0)
            out.Mw = out.N > 0.0 ? out.mass / out.N : Mw;
        if (x.total() < 1e-5) {
            out.emptied = true;
            return;
        }
        const short hint = x.vf > 0.95f ? 0 : 1;
        short status = 0;
        short stop = 0;
        if (internalEnergy) {
            SetInternalEnergyFlag(1);
            status = HVolflash(x.N.data(), V, U + (st.H - Hremembered), x.T, x.P, tol, hint,
                               x.V.data(), x.L.data(), &x.Vt, &x.Lt, &x.Hv, &x.Hl, &x.T, &x.P,
                               &x.vf, x.K.data(), &stop, x.sp.data(), 0.0);
            SetInternalEnergyFlag(0);
            x.Hv = float(phaseEnthalpy(x.V, x.T, x.P, 1));
            x.Hl = float(phaseEnthalpy(x.L, x.T, x.P, 0));
            st.H = double(x.Hv) + x.Hl;
        } else {
            status = HVolflash(x.N.data(), V, st.H, x.T, x.P, tol, hint, x.V.data(), x.L.data(),
                               &x.Vt, &x.Lt, &x.Hv, &x.Hl, &x.T, &x.P, &x.vf, x.K.data(), &stop,
                               x.sp.data(), 0.0);
        }
        if (status == 0)
            supercriticalAsVapour(x);
        // A state the volume flash did not find ends the run: its numbers would not hold.
        out.stop = status != 0 ? short(1) : stop;
    };
    // The printed interval ending at t in n explicit steps of dt / n from the state st.
    auto interval = [&](const State& from, double t, long n, State& st, Interval& out) {
        st = from;
        out = Interval {};
        const double h = dt / double(n);
        for (long k = 1; k <= n; ++k) {
            step(st, t - dt + double(k) * h, h, out);
            if (out.emptied || out.stop != 0 || out.noVapour)
                break;
        }
    };
    // Step control: the explicit step of the interval is halved until halving it once more
    // changes the interval's end pressure and temperature by less than StepTolerance of their
    // values; the finer result is printed. The fewest steps of the last interval start the next.
    // An explicit step's error halves with the step: a change that no longer shrinks so is the
    // volume flash's own scatter, and the finer result stands (as it does at MostSteps).
    constexpr double StepTolerance = 2e-4;
    constexpr long MostSteps = 1L << 12;
    long steps = 1;
    short lastStop = 0;
    State state;
    state.c = std::move(c);
    state.H = H;
    for (long j = 0;; ++j) {
        const double t = double(j) * dt;
        State next;
        Interval out;
        if (j == 0) {
            // The contents as they start: the stream's state that fills the vessel, nothing
            // relieved (a flash of it again at the vessel's volume would move it by the flash's
            // tolerance, which a compressed liquid turns into a pressure of its own).
            next = state;
            out.noVapour = !(next.c.Vt > 0.0f);
        } else {
            State coarse, fine;
            Interval coarseOut, fineOut;
            steps = std::max<long>(1, steps / 2);
            interval(state, t, steps, coarse, coarseOut);
            double lastChange = HUGE_VAL;
            for (;;) {
                interval(state, t, 2 * steps, fine, fineOut);
                const bool ended = coarseOut.emptied || coarseOut.stop != 0 || fineOut.emptied ||
                                   fineOut.stop != 0 || coarseOut.noVapour || fineOut.noVapour;
                const double change = std::max(std::fabs(double(fine.c.P) - coarse.c.P) / fine.c.P,
                                               std::fabs(double(fine.c.T) - coarse.c.T) / fine.c.T);
                const bool close = change <= StepTolerance;
                const bool scatter = steps >= 16 && change > 0.75 * lastChange;
                if (ended || close || scatter || 2 * steps >= MostSteps)
                    break;
                lastChange = change;
                steps *= 2;
                coarse = std::move(fine);
                coarseOut = std::move(fineOut);
            }
            // A volume flash that fails within the finer steps only leaves the coarser result.
            const bool fineFailed = fineOut.stop != 0 && coarseOut.stop == 0 && !coarseOut.emptied;
            next = std::move(fineFailed ? coarse : fine);
            out = std::move(fineFailed ? coarseOut : fineOut);
        }
        if (out.emptied) {
            // The relief device took the contents within one interval: no curve is left to
            // print, and the user is told so (a device of that size is rarely what was meant).
            const std::string text = "Error: depressuring " + std::to_string(id) +
                                     ": the vessel is empty before " + shownMinutes(t * 60.0) +
                                     " min: the relief device takes all of its contents within "
                                     "one interval; check the device's size and area.";
            dspmsg("%s", text.c_str());
            newline();
            tav::noteRunWarning(text);
            return 1;
        }
        if (out.stop != 0) {
            // The volume flash did not find the contents at this time: their figures would be
            // the flash's last trial, so the run ends with the last converged step printed.
            // The curve is cut short of the end time it was asked for: an error, no warning.
            tav::noteRunWarning(tav::messageText(FlashStopped, int(id), t * 60.0) +
                                " The depressuring ends at the last converged step, " +
                                shownMinutes((t - dt) * 60.0) + " min.");
            prnmsg(FlashStopped, int(id), t * 60.0);
            newline();
            lastStop = out.stop;
            break;
        }
        if (out.noVapour) {
            prnmsg(NoVapour, int(id));
            newline();
        }
        if (out.over) {
            prnmsg(OverRelief, int(id));
            newline();
        }
        state = std::move(next);
        const Contents& cur = state.c;
        const short stop = out.stop;
        const double N = out.N, Mw = out.Mw;
        const double heatRate = Get_Heat_Rate(out.Q / dt);
        if (detailed) {
            CSVprnmsg(745, t * 60.0, double(Get_Temperature(cur.T)), Get_Temperature_Str(),
                      double(Get_Pressure(cur.P)), Get_Pressure_Str(), heatRate,
                      Get_Heat_Rate_Str());
            newline();
            CSVprnmsg(746, Get_Mass_Str());
            newline();
            for (short i = 0; i < nc; ++i) {
                char name[20] = {};
                std::snprintf(name, sizeof name, "%.16s", cmp[i]->name);
                const double mw = cmp[i] ? double(cmp[i]->mw) : 0.0;
                CSVprnmsg(4080, name, double(Get_Mass(cur.V[std::size_t(i)] * mw)),
                          double(Get_Mass(cur.L[std::size_t(i)] * mw)),
                          double(Get_Mass(out.relieved[std::size_t(i)] * mw)));
                newline();
            }
            CSVprnmsg(4081, double(Get_Mass(fmass(state.c.V.data()))),
                      double(Get_Mass(fmass(state.c.L.data()))), double(Get_Mass(N * Mw)));
            newline();
        } else {
            // The amounts are lb-mol: the report shows their masses.
            prnmsg(747, t * 60.0, double(Get_Temperature(cur.T)), double(Get_Pressure(cur.P)),
                   double(Get_Mass(fmass(state.c.V.data()))),
                   double(Get_Mass(fmass(state.c.L.data()))), double(Get_Mass(N * Mw)), Mw,
                   heatRate);
            newline();
        }
        if (options.maxPoints == 0 || pressure.size() / 2 < options.maxPoints) {
            pressure.push_back(float(t * 60.0));
            pressure.push_back(Get_Pressure(cur.P));
            temperature.push_back(float(t * 60.0));
            temperature.push_back(Get_Temperature(cur.T));
        }
        lastStop = stop;
        if ((stopP > 0.0 && cur.P < stopP) || j >= lastInterval || stop != 0 || !(cur.Vt > 0.0f) ||
            out.noVapour)
            break;
    }
    drawCharts(id, pressure, temperature, setP);
    return lastStop != 0 ? 1 : 0;
}

void depressuring_unit()
{
    Esc_Calc = 0;
    short ids[2] = {};
    char prompt[100] = {};
    Get_Stri(1591, prompt);
    if (Sel_Stream_Ids(ids, 1, prompt) >= 1 && ids[0] > 0) {
        autosave();
        const int saved = Get_Rpt_Dest();
        Set_Rpt_Dest('S');
        Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
        if (depressuring_calc(ids[0]) == 1)
            Set_Rpt_Dest('N');
        Close_Report();
        Set_Rpt_Dest(saved);
    }
    Esc_Calc = 0;
}
