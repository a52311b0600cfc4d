// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plug-flow tube of the kinetic reactor: the reacting flows and the released heat are
/// integrated along the volume with the semi-implicit third-order Runge-Kutta method of Michelsen
/// under step doubling; temperature and pressure are set point by point by the thermal mode. A
/// tube sized for a conversion repeats the integration in a secant iteration on its volume.
#include "engine/ColumnTables.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/dispconv.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/jobstate.h"
#include "engine/props/StreamProperty.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/TableModels.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "services/network/StreamUtilities.h"
#include "unitops/KineticRates.h"
#include "unitops/OutletFlash.h"
#include "unitops/StiffIntegrator.h"
#include "unitops/krea.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace tav::kinetic;

/// The tube's segment integration under the previous engine's rules, when that engine set one.
SegmentIntegrator previousSegmentIntegrator = nullptr;

// Parameter positions of the unit.
constexpr int krea_unit_id = 1, krea_reactor_type = 2, krea_thermal_mode = 4,
              krea_pressure_drop = 6, krea_duty = 8, krea_volume = 9, krea_tube_length = 10,
              krea_tube_diameter = 11, krea_tube_count = 12, krea_size_for_conversion = 14,
              krea_iteration_limit = 15, krea_first_step = 16, krea_tolerance = 17,
              krea_target_conversion = 18, krea_key_component = 19, krea_coolant_u = 25,
              krea_coolant_flow = 26, krea_coolant_cp = 27, krea_coolant_outlet_t = 28,
              krea_coolant_cocurrent = 30, krea_coolant_t = 31, krea_residence_time = 35,
              krea_dynamic_holdup = 44;

// Header floats of a point's history record (the batch-reactor history layout).
constexpr int HistPosition = 0, HistT = 1, HistP = 2, HistH = 13, HistEmpty = 14;

constexpr short TooManyIterations = 670, NoKeyFeed = 671, ZeroSlope = 672, NoCoolantT = 673;
constexpr short ByVolumeHeading = 2206, ByTimeHeading = 2207;

short whole(float v)
{
    return short(std::clamp(v, -32768.0f, 32767.0f));
}

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

/// One calculation of the tube.
class PlugFlow
{
public:
    explicit PlugFlow(Feed& feed)
        : m_feed(feed)
    {}
    void run();

private:
    /// One integration over the tube; pass kind 0 writes the profile records.
    void profile(std::FILE* file, double& V, double L, int passKind, std::vector<float>& outlet);
    void point(int p, std::vector<float>& outlet);
    /// The hold-up cell that ends at point p (> 1) in a dynamic run: the point's state mixed
    /// with the cell's content of the last time step (history record p), which then feeds the
    /// next interval. The cell's empty fraction for its new record.
    float holdupCell(int p, double volume, std::vector<float>& outlet);
    /// Outlet slot 1 at (T, P) with the flows and enthalpy given; the enthalpy and the vapour
    /// fraction from the reacting phase's model when the enthalpy is 0.
    void setOutletSlot(const float* flows, double T, double P, double H);
    /// Opens the history file "KRH" of the pass, deleting it outside dynamic runs and at their
    /// first step; sets the hold-up switch.
    void openHistory(int passKind);
    void closeHistory();
    /// History record p: the position, the state at the point and the cell's empty fraction.
    void writeHistory(int p, double z, const std::vector<float>& outlet, float empty);
    void interval(double z, double z1, double& h);
    /// The interval of a tube whose temperature follows its energy balance (adiabatic or with a
    /// given duty, the heat added from its start to its end), in parts where the heat of
    /// reaction moves the temperature far.
    void balancedInterval(
        double z, double z1, double& h, double addedStart, double addedEnd, int depth = 0);
    /// The temperature [R] of the outlet flows by the energy balance from the feed, with the heat
    /// added; the enthalpy it meets is left in m_localH.
    double energyTemperature(const std::vector<float>& outlet, double added, double Tstart);
    /// Notes the status of a flash whose result becomes part of the tube's profile.
    void noteProfileFlash(short status)
    {
        m_profileFlashFailed = m_profileFlashFailed || status != 0;
    }
    std::vector<double> derivs(const std::vector<double>& y);
    /// The temperature [R] the given profile sets at the fraction zeta of the tube.
    double profileTemperature(double zeta) const;
    /// Along a given temperature profile the rates follow the temperature inside each interval:
    /// the state then carries the position z as one more entry (dz/dz = 1), from which the
    /// derivatives take the fraction of the tube and its temperature.
    bool followsProfile() const { return m_mode == 4 && !tav::previousEngineRules(); }
    std::vector<float> outletOf(const std::vector<double>& y) const
    {
        std::vector<float> W = m_feed.flows;
        for (int m = 0; m < ncr; ++m)
            W[std::size_t(table().rcomp[m] - 1)] = float(y[std::size_t(m)]);
        return W;
    }
    void krea_floor_flows(std::vector<double>& y) const
    {
        for (int m = 0; m < ncr; ++m)
            y[std::size_t(m)] = std::max(y[std::size_t(m)], 1e-15);
    }

    Feed& m_feed;
    Feed m_feedIn;        ///< the feed as it came; the hold-up cells change m_feed along the tube
    short m_history = -1; ///< the "KRH" history file
    bool m_holdup = false;
    double m_cellHeat = 0.0; ///< heat released in the hold-up cells (1e-6 scale)
    double m_addedAt = 0.0;  ///< heat added up to the point whose state feeds the interval
    double m_added = 0.0;    ///< heat added up to the current point
    short m_type = 2, m_mode = 1;
    int m_n = 20, m_tubes = 1;
    double m_tol = 1e-3, m_firstStep = 1e-4, m_D = 0.0, m_L = 0.0, m_Pin = 0.0, m_Tin = 0.0;
    std::vector<double> m_y;
    // The point in work and the coolant.
    double m_T = 0.0, m_P = 0.0, m_Tc = 0.0, m_Qc = 0.0, m_HcRef = 0.0, m_TcAssumed = 0.0,
           m_vfc = 0.0, m_localH = 0.0;
    bool m_coolantStream = false;
    /// A flash of the profile in work did not converge (its temperatures, the coolant's state or
    /// a hold-up cell's enthalpy are no result).
    bool m_profileFlashFailed = false;
    double m_timeVolume = 0.0; ///< the volume a residence time's profile passed through [ft3]
    /// The interval in work along a given profile: its z span and its fractions of the tube.
    double m_spanZ0 = 0.0, m_spanZ1 = 0.0, m_spanZeta0 = 0.0, m_spanZeta1 = 0.0;
    short m_energyFlashStatus = 0; ///< of the last energyTemperature's flash
};

std::vector<double> PlugFlow::derivs(const std::vector<double>& y)
{
    std::vector<double> yy = y;
    krea_floor_flows(yy);
    const std::vector<float> W = outletOf(yy);
    std::vector<double> R;
    double q = 0.0;
    double T = m_T;
    const bool along = followsProfile() && y.size() > std::size_t(ncr + 1);
    if (along) {
        const double span = m_spanZ1 - m_spanZ0;
        const double share =
            span > 0.0 ? std::clamp((y[std::size_t(ncr + 1)] - m_spanZ0) / span, 0.0, 1.0) : 0.0;
        T = profileTemperature(m_spanZeta0 + (m_spanZeta1 - m_spanZeta0) * share);
    }
    (void)krea_rates(W, &T, m_P, R, q);
    std::vector<double> f(y.size(), 0.0);
    for (int m = 0; m < ncr; ++m)
        f[std::size_t(m)] = R[std::size_t(table().rcomp[m] - 1)];
    f[std::size_t(ncr)] = q;
    if (along)
        f[std::size_t(ncr + 1)] = 1.0;
    return f;
}

double PlugFlow::profileTemperature(double zeta) const
{
    KREA_DATA& t = table();
    short count = 0;
    while (count < 20 && (count < 2 || t.tprof_x[count] > t.tprof_x[count - 1]))
        ++count;
    short lo = 0, hi = 1;
    stloc(zeta, t.tprof_x, count, &lo, &hi);
    const double z0 = t.tprof_x[lo], z1 = t.tprof_x[hi];
    const double T0 = t.tprof_t[lo], T1 = t.tprof_t[hi];
    return z1 != z0 ? T0 + (T1 - T0) * (zeta - z0) / (z1 - z0) : T0;
}

void PlugFlow::interval(double z, double z1, double& h)
{
    const Derivatives dy = [this](const std::vector<double>& y) { return derivs(y); };
    const StateClamp clamp = [this](std::vector<double>& y) { krea_floor_flows(y); };
    if (previousSegmentIntegrator != nullptr && tav::previousEngineRules())
        previousSegmentIntegrator(m_y, z, z1, h, m_tol, dy, clamp);
    else
        Stiff_Integrate(m_y, z, z1, h, m_tol, dy, clamp);
}

void PlugFlow::point(int p, std::vector<float>& outlet)
{
    State& s = state();
    m_P = m_Pin - double(p - 1) * double(uspec[krea_pressure_drop]) / m_n;
    s.krea_P = m_P;
    const double zeta = double(p - 1) / m_n;
    // At a given temperature the state's enthalpy is taken where it is needed (0: not known).
    m_localH = 0.0;
    if (m_mode == 1)
        return;
    if (m_mode == 4) {
        m_T = profileTemperature(zeta);
        s.krea_T = m_T;
        return;
    }
    double added = 0.0;
    if (m_mode == 3) {
        added = double(p - 1) * double(uspec[krea_duty]) / m_n;
    } else if (m_mode == 5) {
        double dA = p == 1 ? 0.0 : 3.14159 * m_D * m_L / m_n;
        if (m_tubes > 1)
            dA *= m_tubes;
        const double dQ = dA * double(uspec[krea_coolant_u]) * (m_Tc - m_T);
        m_Qc += dQ;
        const bool cocurrent = whole(uspec[krea_coolant_cocurrent]) == 1;
        if (m_coolantStream) {
            const double Hc = cocurrent ? m_HcRef - m_Qc : m_HcRef + m_Qc;
            std::vector<float> c(sinp->comp[1], sinp->comp[1] + 200), V(200), L(200), K(200),
                sp(200);
            float Vt = 0, Lt = 0, T = float(m_Tc), Hv = 0, Hl = 0, Ht = 0, vf = 0;
            noteProfileFlash(MDL_hspflash(c.data(), sinp->pres[1], Hc, 0, m_Tc, V.data(), L.data(),
                                          &Vt, &Lt, &T, &Hv, &Hl, &Ht, K.data(), &vf, sp.data()));
            m_Tc = T;
            m_vfc = vf;
        } else {
            const double wc = double(uspec[krea_coolant_flow]) * double(uspec[krea_coolant_cp]);
            if (wc > 0.0)
                m_Tc += cocurrent ? -dQ / wc : dQ / wc;
        }
        uspec[krea_coolant_t] = float(m_Tc);
        added = m_Qc;
    }
    // Behind a hold-up cell the feed of the interval is the cell's outlet, which holds the heat
    // added before it.
    m_added = added;
    m_T = energyTemperature(outlet, added, p == 1 ? m_Tin : m_T);
    noteProfileFlash(m_energyFlashStatus);
    s.krea_T = m_T;
}

double PlugFlow::energyTemperature(const std::vector<float>& outlet, double added, double Tstart)
{
    const State& s = state();
    std::vector<float> W = outlet;
    float hin = 0.0f, hout = 0.0f;
    Ideal_H(m_feed.flows.data(), s.krea_Tref, &hin);
    Ideal_H(W.data(), s.krea_Tref, &hout);
    const double Qr = m_y[std::size_t(ncr)] * 1e6;
    m_localH = m_feed.H + (double(hout) - double(hin) - Qr) + added - m_addedAt;
    float T = float(Tstart);
    m_energyFlashStatus = 0;
    if (s.krea_phase >= 2) {
        std::vector<float> V(200), L(200), K(200), sp(200);
        float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
        m_energyFlashStatus = MDL_hspflash(W.data(), m_P, m_localH, 0, Tstart, V.data(), L.data(),
                                           &Vt, &Lt, &T, &Hv, &Hl, &Ht, K.data(), &vf, sp.data());
    } else {
        hsgett(W.data(), m_P, s.krea_phase == 1 ? 1 : 0, m_localH, 0, Tstart, &T);
    }
    return T;
}

void PlugFlow::balancedInterval(
    double z, double z1, double& h, double addedStart, double addedEnd, int depth)
{
    // The interval reacts at the temperature of its start. Where its heat of reaction moves the
    // temperature by more than 2 %, the reactions would run on at a temperature the gas has long
    // left (an endothermic tube driven to a few degrees absolute, a hot spot overshot): the
    // interval is integrated again in halves, the second at the temperature the energy balance
    // gives at its start (with the share of the heat added up to there), each halved again as
    // long as its own change is that large.
    const std::vector<double> y0 = m_y;
    const double T0 = m_T, h0 = h, localH = m_localH;
    interval(z, z1, h);
    // A trial: it only decides whether the interval is halved.
    const double T1 = energyTemperature(outletOf(m_y), addedEnd, T0);
    if (depth < 12 && std::fabs(T1 - T0) > 0.02 * T0) {
        m_y = y0;
        h = h0;
        const double zm = 0.5 * (z + z1), addedMid = 0.5 * (addedStart + addedEnd);
        balancedInterval(z, zm, h, addedStart, addedMid, depth + 1);
        m_T = energyTemperature(outletOf(m_y), addedMid, T0);
        noteProfileFlash(m_energyFlashStatus);
        balancedInterval(zm, z1, h, addedMid, addedEnd, depth + 1);
    }
    // The next point's energy balance starts from the interval's own temperature.
    m_T = T0;
    m_localH = localH;
}

void PlugFlow::setOutletSlot(const float* flows, double T, double P, double H)
{
    const int n = components();
    double total = 0.0;
    for (int j = 0; j < n; ++j) {
        sout->comp[0][j] = flows[j];
        total += flows[j];
    }
    sout->flow[0] = float(total);
    sout->temp[0] = float(T);
    sout->pres[0] = float(P);
    const short option = state().krea_phase;
    float vf = option == 1 ? 1.0f : 0.0f;
    if (option >= 2 || H == 0.0) {
        std::vector<float> f(flows, flows + 200), V(200), L(200), K(200), sp(200);
        float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0, h = 0;
        if (option >= 2) {
            noteProfileFlash(MDL_tpflash(f.data(), 1.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv,
                                         &Hl, &Ht, &vf, K.data(), &dH, sp.data()));
            if (H == 0.0)
                H = Ht;
        } else {
            H = enthalpy(f.data(), T, P, option == 1 ? 1 : 0, &h);
        }
    }
    sout->vfrac[0] = vf;
    sout->enth[0] = float(H);
}

float PlugFlow::holdupCell(int p, double volume, std::vector<float>& outlet)
{
    const short unit = state().unit;
    const int n = components();
    m_cellHeat += m_y[std::size_t(ncr)];
    BREA_SAVE rec {};
    float filled = 0.0f;
    if (Read_BREA_hist_rec(m_history, p, &rec) != 0) {
        // A cell not yet filled: a trace of the inlet.
        scopy(1, 1, 1e-15 / (double(sinp->flow[0]) + 1e-30));
    } else {
        float head[HistEmpty + 1];
        std::memcpy(head, rec.head, sizeof head);
        setOutletSlot(rec.first, head[HistT], head[HistP], head[HistH]);
        filled = 1.0f - head[HistEmpty];
    }
    BackupSout(unit);
    setOutletSlot(outlet.data(), m_T, m_P, m_localH);
    const float cell = float(volume);
    ProcessHoldups(unit, &cell, &filled);
    // The cell's outlet is the state at the point and the feed of the next interval.
    m_T = sout->temp[0];
    m_P = sout->pres[0];
    m_localH = sout->enth[0];
    state().krea_T = m_T;
    double total = 0.0;
    for (int j = 0; j < n; ++j) {
        outlet[std::size_t(j)] = sout->comp[0][j];
        total += outlet[std::size_t(j)];
    }
    m_feed.flows.assign(outlet.begin(), outlet.end());
    m_feed.H = m_localH;
    m_feed.total = total;
    for (int m = 0; m < ncr; ++m)
        m_y[std::size_t(m)] = outlet[std::size_t(table().rcomp[m] - 1)];
    m_y[std::size_t(ncr)] = 0.0;
    m_addedAt = m_added;
    return 1.0f - filled;
}

void PlugFlow::profile(
    std::FILE* file, double& V, double L, int passKind, std::vector<float>& outlet)
{
    State& s = state();
    const int n = components();
    m_profileFlashFailed = false;
    m_feed = m_feedIn;
    m_cellHeat = 0.0;
    m_added = m_addedAt = 0.0;
    openHistory(passKind);
    std::rewind(file);
    std::fprintf(file, "%4d\n", m_n + 1);
    m_Tc = 0.0;
    m_Qc = 0.0;
    m_L = L;
    const double Vg = m_D * m_D * 0.7854 * L * m_tubes;
    if (Vg > 0.0) {
        V = Vg;
        uspec[krea_volume] = float(V);
    }
    s.rateVolume = vrshow(V, jvu);
    const double dV = V / m_n, dTau = double(uspec[krea_residence_time]) / m_n;
    m_y.assign(std::size_t(followsProfile() ? ncr + 2 : ncr + 1), 0.0);
    if (m_mode == 5 || m_coolantStream) {
        const bool cocurrent = whole(uspec[krea_coolant_cocurrent]) == 1;
        if (cocurrent && nsin >= 2) {
            m_Tc = sinp->temp[1];
            m_HcRef = sinp->enth[1];
        } else {
            m_Tc = uspec[krea_coolant_outlet_t];
            if (m_coolantStream) {
                if (m_Tc <= 0.0)
                    m_Tc = sout->temp[1];
                m_TcAssumed = m_Tc;
                std::vector<float> c(sinp->comp[1], sinp->comp[1] + 200), Vv(200), Lv(200), K(200),
                    sp(200);
                float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
                noteProfileFlash(MDL_tpflash(c.data(), 1.0, m_Tc, sinp->pres[1], Vv.data(),
                                             Lv.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K.data(), &dH,
                                             sp.data()));
                m_HcRef = Ht;
                m_vfc = vf;
            }
        }
        // A coolant of no temperature gives no heat exchange that was asked for: the reactor
        // fails (its message is an error); the profile runs on a finite stand-in, its outlet
        // not kept.
        if (m_mode == 5 && m_Tc <= 0.0) {
            uspec[0] = float(NoCoolantT);
            m_Tc = tav::PlugFlowCoolantTaken;
        }
    }
    for (int m = 0; m < ncr; ++m)
        m_y[std::size_t(m)] = m_feed.flows[std::size_t(table().rcomp[m] - 1)];
    m_T = m_Tin;
    double z = 0.0, h = m_firstStep;
    if (iauto != 2) {
        prnmsg(m_type == 3 ? ByTimeHeading : ByVolumeHeading, int(s.unit));
        dspmsg("\n");
    }
    outlet = outletOf(m_y);
    for (int p = 1; p <= m_n + 1; ++p) {
        double zEnd = p * dV;
        outlet = outletOf(m_y);
        point(p, outlet);
        const float empty = m_holdup && p > 1 ? holdupCell(p, dV, outlet) : 0.0f;
        double total = 0.0;
        for (int j = 0; j < n; ++j)
            total += outlet[std::size_t(j)];
        // A cell still filling passes on a trace only: its record keeps how far it is filled.
        if (total < 1e-10) {
            if (m_holdup)
                writeHistory(p, z, outlet, empty);
            break;
        }
        const double position = m_type == 3 ? (p - 1) * dTau : double(Get_Liq_Vol(z));
        if (iauto != 2)
            dspmsg(" %4d %9.3f%9.3f%9.3f%9.3f%14.4f\n", p - 1, position,
                   double(Get_Temperature(m_T)), double(Get_Pressure(m_P)),
                   double(Get_Temperature(m_Tc)), double(Get_Mass_Rate(total)));
        if (passKind == 0 && m_history >= 0)
            writeHistory(p, z, outlet, empty);
        if (passKind == 0) {
            std::vector<double> values = {position, m_T, m_P, total};
            for (int j = 0; j < n; ++j)
                values.push_back(outlet[std::size_t(j)] / total);
            for (std::size_t k = 0; k < values.size(); ++k) {
                std::fprintf(file, "%12.4e", values[k]);
                if ((k + 1) % 6 == 0 || k + 1 == values.size())
                    std::fprintf(file, "\n");
            }
        }
        if (m_type == 3) {
            const double ind = s.krea_phase == 1 ? 1.0 : s.krea_phase >= 2 ? 0.5 : 0.0;
            const double Qv = Get_Stream_Property(outlet.data(), m_T, m_P, ind, 0.0, 9);
            zEnd = p * dTau * Qv;
        }
        if (p <= m_n) {
            if (zEnd > z && (m_mode == 2 || m_mode == 3) && !m_holdup)
                balancedInterval(z, zEnd, h, m_added,
                                 m_mode == 3 ? double(p) * double(uspec[krea_duty]) / m_n : 0.0);
            else if (zEnd > z && followsProfile()) {
                m_spanZ0 = z;
                m_spanZ1 = zEnd;
                m_spanZeta0 = double(p - 1) / m_n;
                m_spanZeta1 = double(p) / m_n;
                m_y[std::size_t(ncr + 1)] = z;
                interval(z, zEnd, h);
            } else if (zEnd > z)
                interval(z, zEnd, h);
            z = std::max(z, zEnd);
        }
    }
    // By residence time the volume is the one the flow passed through in it.
    m_timeVolume = m_type == 3 ? z : 0.0;
    std::fflush(file);
    closeHistory();
}

void PlugFlow::openHistory(int passKind)
{
    closeHistory();
    const short unit = state().unit;
    // Outside dynamic runs, and at the start of one with an empty tube, the cells start afresh.
    if (Dynamics == 0 || (system_time < 1e-20f && sout->flow[0] < 1e-20f))
        (void)removeFileKVDIR(CDIR_FILETYPE(7), unit, "KRH");
    short notEmpty = 0;
    m_history = open_KVDIR_binary(unit, "KRH", &notEmpty);
    m_holdup = Dynamics != 0 && m_history >= 0 && passKind == 0 && nsout == 1 &&
               whole(uspec[krea_dynamic_holdup]) == 1;
}

void PlugFlow::closeHistory()
{
    if (m_history >= 0)
        tav::fileClose(m_history);
    m_history = -1;
}

void PlugFlow::writeHistory(int p, double z, const std::vector<float>& outlet, float empty)
{
    if (m_history < 0)
        return;
    BREA_SAVE rec {};
    float head[HistEmpty + 1] = {};
    head[HistPosition] = float(z);
    head[HistT] = float(m_T);
    head[HistP] = float(m_P);
    double H = m_localH;
    if (H == 0.0) {
        // At a given temperature the state's enthalpy by the reacting phase's model.
        std::vector<float> f = outlet, V(200), L(200), K(200), sp(200);
        float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0, h = 0;
        if (state().krea_phase >= 2) {
            noteProfileFlash(MDL_tpflash(f.data(), 1.0, m_T, m_P, V.data(), L.data(), &Vt, &Lt, &Hv,
                                         &Hl, &Ht, &vf, K.data(), &dH, sp.data()));
            H = Ht;
        } else {
            H = enthalpy(f.data(), m_T, m_P, state().krea_phase == 1 ? 1 : 0, &h);
        }
    }
    head[HistH] = float(H);
    head[HistEmpty] = empty;
    std::memcpy(rec.head, head, sizeof head);
    std::copy(outlet.begin(), outlet.begin() + std::min<std::size_t>(outlet.size(), 200),
              rec.first);
    Save_BREA_hist_rec(m_history, p, &rec);
}

void PlugFlow::run()
{
    State& s = state();
    const short unit = s.unit;
    m_type = whole(uspec[krea_reactor_type]);
    m_mode = whole(uspec[krea_thermal_mode]);
    m_n = whole(uspec[krea_iteration_limit]) > 1 ? whole(uspec[krea_iteration_limit]) : 20;
    m_tol = uspec[krea_tolerance] > 0.0f ? double(uspec[krea_tolerance]) : 1e-3;
    m_firstStep = uspec[krea_first_step] > 0.0f ? double(uspec[krea_first_step]) : 1e-4;
    m_tubes = uspec[krea_tube_count] >= 1.0f ? whole(uspec[krea_tube_count]) : 1;
    m_D = uspec[krea_tube_diameter];
    m_Pin = s.krea_Pin;
    m_Tin = s.krea_T;
    m_coolantStream = nsin == 2 && m_mode == 5;
    m_feedIn = m_feed;
    const short size = whole(uspec[krea_size_for_conversion]);
    const int key = whole(uspec[krea_key_component]);
    const double target = uspec[krea_target_conversion];

    std::FILE* file = KVDIRfopen(unit, "X", "w");
    if (!file) {
        Disp_Error_String("Error open PFR reactor output file");
        Esc_Calc = 1;
        return;
    }
    double V = uspec[krea_volume];
    double L = uspec[krea_tube_length];
    // The tubes' geometry, when given, decides the volume: a number of tubes not given is one,
    // and a volume given beside it that the tubes do not hold is replaced; both said.
    if (m_D > 0.0 && L > 0.0 && size != 1) {
        const std::string name = "Kinetic reactor " + std::to_string(int(unit));
        if (tav::useDefaultInput(uspec[krea_tube_count], 1.0, name, krea_tube_count,
                                 "the number of tubes"))
            m_tubes = 1;
        const double tubes = m_D * m_D * 0.7854 * L * m_tubes;
        if (V > 0.0 && std::fabs(V - tubes) > 1e-3 * std::max(V, tubes)) {
            char text[400];
            std::snprintf(text, sizeof text,
                          "%s: parameter %d, the volume %s, is not that of its %d tube(s) of "
                          "%s by %s: %s used.",
                          name.c_str(), krea_volume, tav::jobUnitText(V, 23, 6).c_str(), m_tubes,
                          tav::jobUnitText(m_D, 11, 6).c_str(), tav::jobUnitText(L, 11, 6).c_str(),
                          tav::jobUnitText(tubes, 23, 6).c_str());
            tav::noteRunWarning(text);
        }
    }
    std::vector<float> outlet;
    bool profileFailed = false; // a flash of the profile that gave `outlet` failed
    double lastV = V, lastL = L;
    for (int j = 1;; ++j) {
        if (j > m_n) {
            // The volume and length of the last integration go with its outlet.
            prnmsg(TooManyIterations, int(unit));
            uspec[0] = -float(TooManyIterations);
            uspec[krea_volume] = float(lastV);
            uspec[krea_tube_length] = float(lastL);
            break;
        }
        lastV = V;
        lastL = L;
        profile(file, V, L, size, outlet);
        profileFailed = m_profileFlashFailed;
        if (size != 1 || V <= 0.0)
            break;
        const double F0 =
            key >= 1 && key <= components() ? m_feed.flows[std::size_t(key - 1)] : 0.0;
        if (F0 < 1e-15) {
            prnmsg(NoKeyFeed, int(unit));
            uspec[0] = -float(NoKeyFeed);
            break;
        }
        const double X = (F0 - outlet[std::size_t(key - 1)]) / F0;
        const double e = X - target;
        if (iauto != 2)
            dspmsg("\n Iter  = %4d \n Vol   = %12.4e \n Conv  = %12.4e\n Error = %12.4e\n", j,
                   double(Get_Liq_Vol(V)), X, e);
        if (std::fabs(e) <= m_tol) {
            profile(file, V, L, 0, outlet);
            profileFailed = m_profileFlashFailed;
            break;
        }
        const double dVp = 0.01 * V;
        double Vp = V + dVp;
        std::vector<float> outP;
        profile(file, Vp, L * 1.01, size, outP);
        const double Xp = (F0 - outP[std::size_t(key - 1)]) / F0;
        const double slope = (Xp - X) / dVp;
        if (std::fabs(slope) < 1e-15) {
            prnmsg(ZeroSlope, int(unit));
            uspec[0] = -float(ZeroSlope);
            break;
        }
        double dV = -e / slope;
        if (V > 1.0)
            dV = std::clamp(dV, -0.9 * V, V);
        const double Vnew = std::max(V + dV, 1e-5);
        L *= 1.0 + (Vnew - V) / V;
        V = Vnew;
        uspec[krea_volume] = float(V);
        uspec[krea_tube_length] = float(L);
    }

    // A profile whose flash did not converge gives no outlet.
    if (profileFailed && !tav::uop::outletFlashConverged(1)) {
        tav::closeWrittenFile(file);
        return;
    }
    // By residence time the volume the flow passed through in it is the reactor's: a volume or
    // tubes given beside it are replaced, and said.
    if (m_type == 3 && m_timeVolume > 0.0) {
        const double given = uspec[krea_volume];
        if (given > 0.0 && std::fabs(given - m_timeVolume) > 1e-3 * m_timeVolume) {
            char text[400];
            std::snprintf(text, sizeof text,
                          "Kinetic reactor %d: parameter %d, the volume %s%s, is not the one its "
                          "residence time %.4g h (parameter %d) passes the flow through: %s used.",
                          int(unit), krea_volume, tav::jobUnitText(given, 23, 6).c_str(),
                          m_D > 0.0 && L > 0.0 ? " of its tubes (parameters 10 to 12)" : "",
                          double(uspec[krea_residence_time]), krea_residence_time,
                          tav::jobUnitText(m_timeVolume, 23, 6).c_str());
            tav::noteRunWarning(text);
        }
        uspec[krea_volume] = float(m_timeVolume);
        if (m_D > 0.0 && m_tubes >= 1)
            uspec[krea_tube_length] = float(m_timeVolume / (m_D * m_D * 0.7854 * m_tubes));
    }
    // The feed as it came for the results; with hold-up cells the heat is theirs.
    m_feed = m_feedIn;
    const double Qr = m_holdup ? (m_cellHeat + m_y[std::size_t(ncr)]) * 1e6
                               : (m_y.empty() ? 0.0 : m_y[std::size_t(ncr)] * 1e6);
    if (m_coolantStream) {
        krea_results(m_feed, outlet, m_T, m_P, Qr, 1);
        // A failed outlet flash leaves the coolant's outlet not calculated too.
        if (tav::uop::outletFlashFailed()) {
            tav::closeWrittenFile(file);
            return;
        }
        scopy(2, 2, 1.0);
        sout->temp[1] = float(whole(uspec[krea_coolant_cocurrent]) == 1 ? m_Tc : m_TcAssumed);
    } else {
        krea_results(m_feed, outlet, m_T, m_P, Qr, nsout);
    }
    tav::closeWrittenFile(file);
}

} // namespace

void tav::kinetic::setPreviousSegmentIntegrator(SegmentIntegrator integrate)
{
    previousSegmentIntegrator = integrate;
}

void tav::kinetic::krea_pfr(Feed& feed)
{
    PlugFlow(feed).run();
}
