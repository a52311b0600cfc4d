// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The zone analysis of a two-stream exchanger: the heating curves of both streams in zones of
/// equal enthalpy change of stream 1, each zone with its own log-mean difference and area.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/hspflash.h"
#include "engine/workset.h"
#include "services/StreamHistoryRecords.h"
#include "unitops/heatex.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

constexpr int MaxPoints = 21;
constexpr short ZoneCross = 666;

/// Flash of inlet k's component flows at P and H from the estimate T: temperature, vapour fraction.
void flashAt(int k, double P, double H, double T, double* Tout, double* VF)
{
    std::vector<float> feed(200, 0.0f), V(200), L(200), K(200), species(200);
    std::copy_n(sinp->comp[k - 1], std::clamp<int>(nc, 0, 200), feed.begin());
    float Vt = 0, Lt = 0, t = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
    (void)MDL_hspflash(feed.data(), P, H, 0, T, V.data(), L.data(), &Vt, &Lt, &t, &Hv, &Hl, &Ht,
                       K.data(), &vf, species.data());
    *Tout = t;
    *VF = vf;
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
    ::close(fd);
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
    ::close(fd);
    if (st == 0) {
        *T = values[0];
        *P = values[1];
        *VF = values[2];
        *H = values[3];
        *flow = values[4];
    }
    return st;
}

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
    std::FILE* file = KVDIRfopen(short(uspec[1]), "Z", "w");
    if (!file) {
        Disp_Error_String("Error open HTXR zone output file");
        Esc_Calc = 1;
        return;
    }
    std::array<double, MaxPoints> T1 {}, P1 {}, H1 {}, VF1 {}, T2 {}, P2 {}, H2 {}, VF2 {};
    std::array<double, MaxPoints> Q {}, LM {}, A {};
    const bool cocurrent = HTXR_type == 2;
    const double dT1 = (t1_out - t1_in) / n, dH1 = (h1_out - h1_in) / n;
    const double dP1 = (p1_out - p1_in) / n, dP2 = (p2_in - p2_out) / n;
    for (int i = 0; i <= n; ++i) {
        T1[std::size_t(i)] = t1_in + i * dT1;
        H1[std::size_t(i)] = h1_in + i * dH1;
        P1[std::size_t(i)] = p1_in + i * dP1;
        P2[std::size_t(i)] = cocurrent ? p2_in - i * dP2 : p2_out + i * dP2;
    }
    H1[0] = h1_in;
    VF1[0] = vf1_in;
    H1[std::size_t(n)] = h1_out;
    VF1[std::size_t(n)] = vf1_out;
    T2[0] = cocurrent ? t2_in : t2_out;
    H2[0] = cocurrent ? h2_in : h2_out;
    VF2[0] = cocurrent ? vf2_in : vf2_out;
    H2[std::size_t(n)] = cocurrent ? h2_out : h2_in;
    VF2[std::size_t(n)] = cocurrent ? vf2_out : vf2_in;

    // Zone by zone: stream 1 at the next point's enthalpy, stream 2 by the zone's balance.
    for (int i = 0; i < n; ++i) {
        const std::size_t a = std::size_t(i), b = a + 1;
        flashAt(1, P1[b], H1[b], T1[a], &T1[b], &VF1[b]);
        Q[a] = H1[b] - H1[a];
        H2[b] = cocurrent ? H2[a] - Q[a] : H2[a] + Q[a];
        flashAt(2, P2[b], H2[b], T2[a] > 0.0 ? T2[a] : t2_in, &T2[b], &VF2[b]);
        float F = 1.0f, L = 0.0f;
        ftcorr(n_shells, shell_factor, tube_passes, T1[a], T1[b], T2[b], T2[a], &F, &L);
        LM[a] = L;
        A[a] = std::abs(Q[a]) / U / L;
    }

    std::fprintf(file, "%3d\n", n + 1);
    double sumQ = 0.0, W = 0.0;
    for (int i = 0; i < n; ++i) {
        sumQ += Q[std::size_t(i)];
        if (LM[std::size_t(i)] > 1e-5)
            W += std::abs(Q[std::size_t(i)]) / LM[std::size_t(i)];
    }
    uspec[44] = W > 0.0 ? float(std::abs(sumQ) / W) : 0.0f;

    // The correction factor of the whole profile applies to every zone.
    double F = 1.0;
    if (!cocurrent) {
        float f = 1.0f, l = 0.0f;
        ftcorr(n_shells, shell_factor, tube_passes, T1[0], T1[std::size_t(n)], T2[std::size_t(n)],
               T2[0], &f, &l);
        F = f;
    }
    double area = 0.0;
    for (int i = 0; i < n; ++i) {
        A[std::size_t(i)] /= F;
        area += A[std::size_t(i)];
    }
    for (int i = 0; i <= n; ++i) {
        const std::size_t k = std::size_t(i);
        std::fprintf(file, "%11.4f %11.4f %11.4f %11.4f %11.3e %11.4f %11.4f\n", T1[k], T2[k],
                     VF1[k], VF2[k], Q[k], A[k], LM[k]);
    }
    std::fprintf(file, "%11.3e %11.4f\n", sumQ, area);
    std::fclose(file);
    uspec[45] = float(area);

    // The steady profile becomes the state of every point of both sides.
    if (Dynamics == 0) {
        const short unit = short(uspec[1]);
        for (int i = 0; i <= n; ++i) {
            const std::size_t k = std::size_t(i);
            heatex_put_zone_state(unit, 0, short(i), T1[k], P1[k], VF1[k], H1[k], sout->flow[0],
                                  sout->comp[0]);
            heatex_put_zone_state(unit, 1, short(i), T2[k], P2[k], VF2[k], H2[k], sout->flow[1],
                                  sout->comp[1]);
        }
    }

    const bool oneHot = t1_in >= t2_in;
    for (int i = 0; i <= n; ++i) {
        const std::size_t k = std::size_t(i);
        if (oneHot ? T2[k] > T1[k] - 0.001 : T1[k] > T2[k] - 0.001) {
            uspec[0] = float(ZoneCross);
            uspec[33] = 1.0f;
            break;
        }
    }
}
