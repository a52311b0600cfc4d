// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Prints the answers of every flash over a grid of states as exact hexadecimal floats, so that two
/// builds can be compared line by line (a change in the last bit of any output shows): for SRK and
/// Peng-Robinson and the 4-, 10- and 40-component feeds of the benchmarks, at 3 pressures and 40
/// temperatures, the temperature-pressure flash, the enthalpy- and entropy-pressure flashes to its
/// answer, the enthalpy-temperature flash (pressure found), and the vapour-fraction flashes at
/// fractions 0, 0.25, 0.5, 0.75 and 1 (temperature and pressure found). Each line holds the status,
/// the unit message code, T or P found, the vapour fraction, the flows, enthalpies and K-values.
/// Usage: VqxDll_flashgrid > answers.txt
#include "bench/FlashBenchJob.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using tav::bench::FlashBenchJob;

void printOutputs(const char* what,
                  int model,
                  int n,
                  double a,
                  double b,
                  short status,
                  double found,
                  const FlashBenchJob& job)
{
    std::printf("%s m%d n%d %a %a st%d u%a X%a vf%a Vt%a Lt%a H%a %a %a", what, model, n, a, b,
                status, static_cast<double>(uspec[0]), found, static_cast<double>(job.vf),
                static_cast<double>(job.Vt), static_cast<double>(job.Lt),
                static_cast<double>(job.Hv), static_cast<double>(job.Hl),
                static_cast<double>(job.Ht));
    for (int i = 0; i < n; ++i)
        std::printf(" %a/%a/%a", static_cast<double>(job.V[static_cast<std::size_t>(i)]),
                    static_cast<double>(job.L[static_cast<std::size_t>(i)]),
                    static_cast<double>(job.K[static_cast<std::size_t>(i)]));
    std::printf("\n");
}

void runGrid(int model, const std::vector<float>& feed)
{
    const int n = static_cast<int>(feed.size());
    FlashBenchJob job(feed, 250.0, 3.0, model != 0);
    const double pressuresMPa[] = {0.5, 3.0, 8.0};
    for (double pMPa : pressuresMPa) {
        const double P = pMPa * 1e6 / tav::PaPerPsia;
        for (int k = 0; k < 40; ++k) {
            const double T = (150.0 + 450.0 * k / 39.0) * 1.8;
            job.T = T;
            job.P = P;
            uspec[0] = 0.0f;
            const short st = job.tp();
            printOutputs("TP", model, n, T, P, st, 0.0, job);
            if (st != 0)
                continue;
            const double H = job.Ht;
            float S = 0.0f;
            sos(job.V.data(), job.L.data(), T, P, &S);
            for (short mode = 0; mode < 2; ++mode) {
                const double spec = mode == 0 ? H : S;
                uspec[0] = 0.0f;
                const short s = hspflash(job.feed.data(), P, spec, mode, T + 30.0, job.V.data(),
                                         job.L.data(), &job.Vt, &job.Lt, &job.X, &job.Hv, &job.Hl,
                                         &job.Ht, job.K.data(), &job.vf, job.species.data());
                printOutputs(mode == 0 ? "PH" : "PS", model, n, spec, P, s, job.X, job);
            }
            uspec[0] = 0.0f;
            const short s = hstflash(job.feed.data(), T, H, 0, 1.3 * P, job.V.data(), job.L.data(),
                                     &job.Vt, &job.Lt, &job.X, &job.Hv, &job.Hl, &job.Ht,
                                     job.K.data(), &job.vf, job.species.data());
            printOutputs("HT", model, n, H, T, s, job.X, job);
        }
        for (int k = 0; k <= 4; ++k) {
            const double vf = 0.25 * k;
            uspec[0] = 0.0f;
            short s = vpflash(job.feed.data(), vf, P, 0.0, 400.0, 0, job.V.data(), job.L.data(),
                              &job.Vt, &job.Lt, &job.X, &job.Hv, &job.Hl, &job.Ht, job.K.data(),
                              &job.dH, job.species.data());
            job.vf = static_cast<float>(vf);
            printOutputs("VP", model, n, vf, P, s, job.X, job);
            if (s != 0)
                continue;
            const double T = job.X;
            uspec[0] = 0.0f;
            s = vtflash(job.feed.data(), vf, T, 0.0, 0.8 * P, 0, job.V.data(), job.L.data(),
                        &job.Vt, &job.Lt, &job.X, &job.Hv, &job.Hl, &job.Ht, job.K.data(), &job.dH,
                        job.species.data());
            printOutputs("VT", model, n, vf, T, s, job.X, job);
        }
    }
}

} // namespace

int main()
{
    std::vector<float> forty;
    {
        const FlashBenchJob srk(40);
        forty = srk.feed;
    }
    for (int model = 0; model < 2; ++model) {
        runGrid(model, tav::bench::lightFour);
        runGrid(model, tav::bench::naturalGas);
        runGrid(model, forty);
    }
    return 0;
}
