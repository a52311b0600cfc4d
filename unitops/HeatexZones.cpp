// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The zone analysis of a two-stream exchanger: the heating curves of both streams in zones of
/// equal enthalpy change of stream 1, each zone with its own log-mean difference and area.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/hspflash.h"
#include "engine/jobstate.h"
#include "engine/runsummary.h"
#include "engine/workset.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "services/StreamHistoryRecords.h"
#include "unitops/heatex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int MaxPoints = 21;
constexpr short ZoneCross = 666;

/// Flash of inlet k's component flows at P and H from the estimate T: temperature, vapour
/// fraction; false when the flash did not converge (the outputs then hold its last trial).
bool flashAt(int k, double P, double H, double T, double* Tout, double* VF)
{
    std::vector<float> feed(200, 0.0f), V(200), L(200), K(200), species(200);
    std::copy_n(sinp->comp[k - 1], std::clamp<int>(nc, 0, 200), feed.begin());
    float Vt = 0, Lt = 0, t = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
    const short status = MDL_hspflash(feed.data(), P, H, 0, T, V.data(), L.data(), &Vt, &Lt, &t,
                                      &Hv, &Hl, &Ht, K.data(), &vf, species.data());
    *Tout = t;
    *VF = vf;
    return status == 0;
}

/// Values of a zone state record: T, P, VF, H, total flow and 15 zeros.
constexpr short StateValues = 20;

const char* zoneKey(short side)
{
    return side == 0 ? "HTXRZ0" : "HTXRZ1";
}

} // namespace

void heatex_put_zone_state(short unit,
                           short side,
                           short point,
                           double T,
                           double P,
                           double VF,
                           double H,
                           double flow,
                           const float* comps)
{
    if (unit < 1)
        return;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, zoneKey(side), &notEmpty);
    if (fd < 0)
        return;
    float values[StateValues] = {float(T), float(P), float(VF), float(H), float(flow)};
    put_stream_hist(fd, short(std::clamp<int>(nc, 0, 200)), point, StateValues, float(point),
                    values, comps);
    tav::fileClose(fd);
}

short heatex_get_zone_state(short unit,
                            short side,
                            short point,
                            double* T,
                            double* P,
                            double* VF,
                            double* H,
                            double* flow,
                            float* comps)
{
    if (unit < 1)
        return 1;
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, zoneKey(side), &notEmpty);
    if (fd < 0)
        return 1;
    float x = 0.0f;
    float values[StateValues] = {};
    const short st = get_stream_hist(fd, short(std::clamp<int>(nc, 0, 200)), point, StateValues, &x,
                                     values, comps);
    tav::fileClose(fd);
    if (st == 0) {
        *T = values[0];
        *P = values[1];
        *VF = values[2];
        *H = values[3];
        *flow = values[4];
    }
    return st;
}

namespace {

/// The ends of both streams as the zone analysis receives them.
struct Ends
{
    double t1_in, t2_in, p1_in, p2_in, h1_in, h2_in, vf1_in, vf2_in;
    double t1_out, t2_out, p1_out, p2_out, h1_out, h2_out, vf1_out, vf2_out;
};

/// The heating curves of both streams at the zone boundary points, with each zone's duty,
/// log-mean difference and area (index n of the zone values stays 0).
struct Profile
{
    int n = 0;
    bool cocurrent = false;
    /// A point's flash did not converge: the profile holds its last trial there.
    bool failed = false;
    std::array<double, MaxPoints> T1 {}, P1 {}, H1 {}, VF1 {}, T2 {}, P2 {}, H2 {}, VF2 {};
    std::array<double, MaxPoints> Q {}, LM {}, A {};
};

/// True when every point of the profile converged; otherwise the run's warnings name the unit.
bool zonesConverged(const Profile& z,
                    const char* consequence = "the zone analysis is not calculated")
{
    return tav::flashConverged(z.failed ? short(1) : short(0),
                               "HTXR " + std::to_string(int(uspec[1])) + " zone profile",
                               consequence);
}

std::FILE* openZoneFile()
{
    std::FILE* file = KVDIRfopen(short(uspec[1]), "Z", "w");
    if (!file) {
        Disp_Error_String("Error open HTXR zone output file");
        Esc_Calc = 1;
    }
    return file;
}

/// Divides the exchanger into n zones of equal enthalpy change of stream 1 and calculates each
/// zone from its stream 1 end by the zone's energy balance.
void buildProfile(Profile& z, const Ends& e, int n, double U, double N, double sf, double tp)
{
    z.n = n;
    z.cocurrent = HTXR_type == 2;
    const bool co = z.cocurrent;
    const double dT1 = (e.t1_out - e.t1_in) / n, dH1 = (e.h1_out - e.h1_in) / n;
    const double dP1 = (e.p1_out - e.p1_in) / n, dP2 = (e.p2_in - e.p2_out) / n;
    for (int i = 0; i <= n; ++i) {
        const std::size_t k = std::size_t(i);
        z.T1[k] = e.t1_in + i * dT1;
        z.H1[k] = e.h1_in + i * dH1;
        z.P1[k] = e.p1_in + i * dP1;
        z.P2[k] = co ? e.p2_in - i * dP2 : e.p2_out + i * dP2;
    }
    const std::size_t last = std::size_t(n);
    z.H1[0] = e.h1_in;
    z.VF1[0] = e.vf1_in;
    z.H1[last] = e.h1_out;
    z.VF1[last] = e.vf1_out;
    z.T2[0] = co ? e.t2_in : e.t2_out;
    z.H2[0] = co ? e.h2_in : e.h2_out;
    z.VF2[0] = co ? e.vf2_in : e.vf2_out;
    z.H2[last] = co ? e.h2_out : e.h2_in;
    z.VF2[last] = co ? e.vf2_out : e.vf2_in;

    // Zone by zone: stream 1 at the next point's enthalpy, stream 2 by the zone's balance.
    for (int i = 0; i < n; ++i) {
        const std::size_t a = std::size_t(i), b = a + 1;
        if (!flashAt(1, z.P1[b], z.H1[b], z.T1[a], &z.T1[b], &z.VF1[b]))
            z.failed = true;
        z.Q[a] = z.H1[b] - z.H1[a];
        z.H2[b] = co ? z.H2[a] - z.Q[a] : z.H2[a] + z.Q[a];
        if (!flashAt(2, z.P2[b], z.H2[b], z.T2[a] > 0.0 ? z.T2[a] : e.t2_in, &z.T2[b], &z.VF2[b]))
            z.failed = true;
        // Stream 2 enters the zone at point i + 1, or at point i when it flows with stream 1.
        float F = 1.0f, L = 0.0f;
        const double t2in = co ? z.T2[a] : z.T2[b], t2out = co ? z.T2[b] : z.T2[a];
        ftcorr(N, sf, tp, z.T1[a], z.T1[b], t2in, t2out, &F, &L);
        z.LM[a] = L;
        z.A[a] = std::abs(z.Q[a]) / U / L;
    }
}

/// The zone-weighted mean difference (44) and the areas divided by the correction factor of the
/// whole profile; returns the total required area.
double profileAreas(Profile& z, double N, double sf, double tp)
{
    const int n = z.n;
    double sumQ = 0.0, W = 0.0;
    for (int i = 0; i < n; ++i) {
        sumQ += z.Q[std::size_t(i)];
        if (z.LM[std::size_t(i)] > 1e-5)
            W += std::abs(z.Q[std::size_t(i)]) / z.LM[std::size_t(i)];
    }
    uspec[44] = W > 0.0 ? float(std::abs(sumQ) / W) : 0.0f;

    // The correction factor of the whole profile applies to every zone.
    double F = 1.0;
    if (!z.cocurrent) {
        float f = 1.0f, l = 0.0f;
        ftcorr(N, sf, tp, z.T1[0], z.T1[std::size_t(n)], z.T2[std::size_t(n)], z.T2[0], &f, &l);
        F = f;
    }
    double area = 0.0;
    for (int i = 0; i < n; ++i) {
        z.A[std::size_t(i)] /= F;
        area += z.A[std::size_t(i)];
    }
    return area;
}

/// The point lines and the totals of the zone file; the required area becomes parameter 45.
void writeTable(std::FILE* file, const Profile& z, double area)
{
    double sumQ = 0.0;
    for (int i = 0; i <= z.n; ++i) {
        const std::size_t k = std::size_t(i);
        sumQ += z.Q[k];
        std::fprintf(file, "%11.4f %11.4f %11.4f %11.4f %11.3e %11.4f %11.4f\n", z.T1[k], z.T2[k],
                     z.VF1[k], z.VF2[k], z.Q[k], z.A[k], z.LM[k]);
    }
    std::fprintf(file, "%11.3e %11.4f\n", sumQ, area);
    tav::closeWrittenFile(file);
    uspec[45] = float(area);
}

/// Every point's state of both sides, with the flows of the outlets.
void storeProfile(short unit, const Profile& z)
{
    for (int i = 0; i <= z.n; ++i) {
        const std::size_t k = std::size_t(i);
        heatex_put_zone_state(unit, 0, short(i), z.T1[k], z.P1[k], z.VF1[k], z.H1[k], sout->flow[0],
                              sout->comp[0]);
        heatex_put_zone_state(unit, 1, short(i), z.T2[k], z.P2[k], z.VF2[k], z.H2[k], sout->flow[1],
                              sout->comp[1]);
    }
}

/// One stream's chain of hold-ups over a time step: from its inlet point `first` in direction
/// `step`, each point's hold-up receives the stream leaving the point before it with the zone's
/// heat added, and gives the point's new state; returns the point where the stream leaves.
/// The flow and component flows enter as the inlet's and leave as the outlet's.
int holdupChain(short unit,
                short side,
                int first,
                int step,
                int n,
                double holdup,
                std::array<double, MaxPoints>& T,
                const std::array<double, MaxPoints>& P,
                std::array<double, MaxPoints>& VF,
                std::array<double, MaxPoints>& H,
                float& flow,
                float* comps)
{
    const std::array<double, MaxPoints> profileH = H;
    auto put = [&](int k) {
        if (DynaNoRecord == 0)
            heatex_put_zone_state(unit, side, short(k), T[std::size_t(k)], P[std::size_t(k)],
                                  VF[std::size_t(k)], H[std::size_t(k)], flow, comps);
    };
    put(first);
    int k = first;
    for (int j = 1; j <= n; ++j) {
        const int before = k;
        k += step;
        double T0 = 0, P0 = 0, VF0 = 0, H0 = 0, flow0 = 0;
        std::array<float, 200> comps0 {};
        if (heatex_get_zone_state(unit, side, short(k), &T0, &P0, &VF0, &H0, &flow0,
                                  comps0.data()) != 0)
            continue;
        const std::size_t a = std::size_t(before), b = std::size_t(k);
        float f = flow, t = float(T[b]), p = float(P[b]), vf = float(VF[b]);
        float h = float(H[a] + (profileH[b] - profileH[a]));
        float fraction = 1.0f;
        ProcessHoldupX(holdup, &fraction, &f, &t, &p, &vf, &h, comps, flow0, T0, P0, VF0, H0,
                       comps0.data());
        flow = f;
        T[b] = t;
        VF[b] = vf;
        H[b] = h;
        put(k);
    }
    return k;
}

} // namespace

void heatex_zones(double t1_in,
                  double t2_in,
                  double p1_in,
                  double p2_in,
                  double h1_in,
                  double h2_in,
                  double vf1_in,
                  double vf2_in,
                  double t1_out,
                  double t2_out,
                  double p1_out,
                  double p2_out,
                  double h1_out,
                  double h2_out,
                  double vf1_out,
                  double vf2_out,
                  short n,
                  double U,
                  double n_shells,
                  double shell_factor,
                  double tube_passes)
{
    n = std::clamp<short>(n, 1, MaxPoints - 1);
    std::FILE* file = openZoneFile();
    if (!file)
        return;
    const Ends e {t1_in,  t2_in,  p1_in,  p2_in,  h1_in,  h2_in,  vf1_in,  vf2_in,
                  t1_out, t2_out, p1_out, p2_out, h1_out, h2_out, vf1_out, vf2_out};
    Profile z;
    buildProfile(z, e, n, U, n_shells, shell_factor, tube_passes);
    if (!zonesConverged(z)) {
        // No point of the table, no zone mean difference and no required area: the report
        // prints the table's heading alone.
        std::fprintf(file, "%3d\n", 0);
        tav::closeWrittenFile(file);
        uspec[44] = uspec[45] = 0.0f;
        return;
    }
    std::fprintf(file, "%3d\n", n + 1);
    writeTable(file, z, profileAreas(z, n_shells, shell_factor, tube_passes));

    // The steady profile becomes the state of every point of both sides.
    if (Dynamics == 0)
        storeProfile(short(uspec[1]), z);

    const bool oneHot = t1_in >= t2_in;
    for (int i = 0; i <= n; ++i) {
        const std::size_t k = std::size_t(i);
        if (oneHot ? z.T2[k] > z.T1[k] - 0.001 : z.T1[k] > z.T2[k] - 0.001) {
            uspec[0] = float(ZoneCross);
            uspec[33] = 1.0f;
            break;
        }
    }
}

void heatex_dyn_zones(double t1_in,
                      double t2_in,
                      double p1_in,
                      double p2_in,
                      double h1_in,
                      double h2_in,
                      double vf1_in,
                      double vf2_in,
                      double t1_out,
                      double t2_out,
                      double p1_out,
                      double p2_out,
                      double h1_out,
                      double h2_out,
                      double vf1_out,
                      double vf2_out,
                      short n,
                      double U,
                      double n_shells,
                      double shell_factor,
                      double tube_passes)
{
    if (nsin != nsout || nsin < 2 || Dynamics == 0 || uspec[78] != 1.0f)
        return;
    n = std::clamp<short>(n, 1, MaxPoints - 1);
    const short unit = short(uspec[1]);
    const int nComp = std::clamp<int>(nc, 0, 200);
    std::array<float, 200> comps1 {}, comps2 {};
    std::copy_n(sinp->comp[0], nComp, comps1.begin());
    std::copy_n(sinp->comp[1], nComp, comps2.begin());
    float flow1 = sinp->flow[0], flow2 = sinp->flow[1];

    std::FILE* file = openZoneFile();
    if (!file)
        return;
    const Ends e {t1_in,  t2_in,  p1_in,  p2_in,  h1_in,  h2_in,  vf1_in,  vf2_in,
                  t1_out, t2_out, p1_out, p2_out, h1_out, h2_out, vf1_out, vf2_out};
    Profile z;
    buildProfile(z, e, n, U, n_shells, shell_factor, tube_passes);
    if (!zonesConverged(z, "the outlets leave without the zones' hold-ups in that step")) {
        std::fprintf(file, "%3d\n", 0);
        tav::closeWrittenFile(file);
        return;
    }
    {
        // The first step of a run starts the hold-ups from this step's profile.
        double T = 0, P = 0, VF = 0, H = 0, flow = 0;
        std::array<float, 200> comps {};
        if (heatex_get_zone_state(unit, 0, 0, &T, &P, &VF, &H, &flow, comps.data()) != 0)
            storeProfile(unit, z);
    }
    std::fprintf(file, "%3d\n", n + 1);
    const double area = profileAreas(z, n_shells, shell_factor, tube_passes);

    // Stream 1 from point 0; stream 2 from its inlet end (point n, or point 0 co-current).
    const std::size_t last = std::size_t(n);
    const int out1 =
        holdupChain(unit, 0, 0, 1, n, uspec[79] / n, z.T1, z.P1, z.VF1, z.H1, flow1, comps1.data());
    const std::size_t in2 = z.cocurrent ? 0 : last;
    z.T2[in2] = t2_in;
    z.P2[in2] = p2_in;
    z.VF2[in2] = vf2_in;
    z.H2[in2] = h2_in;
    const int out2 = holdupChain(unit, 1, int(in2), z.cocurrent ? 1 : -1, n, uspec[80] / n, z.T2,
                                 z.P2, z.VF2, z.H2, flow2, comps2.data());

    auto leave = [&](int slot, int k, const Profile& pr, bool one, float flow, const float* c) {
        const std::size_t p = std::size_t(k);
        std::copy_n(c, nComp, sout->comp[slot]);
        sout->flow[slot] = flow;
        sout->temp[slot] = float(one ? pr.T1[p] : pr.T2[p]);
        sout->pres[slot] = float(one ? pr.P1[p] : pr.P2[p]);
        sout->vfrac[slot] = float(one ? pr.VF1[p] : pr.VF2[p]);
        sout->enth[slot] = float(one ? pr.H1[p] : pr.H2[p]);
    };
    leave(0, out1, z, true, flow1, comps1.data());
    leave(1, out2, z, false, flow2, comps2.data());
    writeTable(file, z, area);
}
