// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The phase generator.
#include "unitops/phasegen.h"

#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "services/network/StreamUtilities.h"
#include "unitops/flash.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

/// Compressibility factor of the amounts at T and P in the phase (1 vapour, 0 liquid).
float zOf(float* flows, double T, double P, short phase)
{
    float Z = 0.0f;
    short err = 0;
    zfactor(flows, T, P, phase, &Z, &err);
    return Z;
}

} // namespace

void phasegen()
{
    if (!sinp || !sout || nsin < 1 || nsout < 1)
        return;
    std::FILE* out = KVDIRfopen(short(uspec[1]), "V", "w");
    if (!out) {
        // Also in the run's output, where an unattended run that stops shows why.
        DLL_dspmsg("Error open PGEN output file\n");
        Disp_Error_String("Error open PGEN output file");
        Esc_Calc = 1;
        return;
    }
    std::array<float, 251> saved {};
    std::copy_n(uspec, 251, saved.begin());
    const short savedOutlets = nsout;
    nsout = 2;

    const int N = std::max(2, int(saved[7]));
    sout->temp[0] = 0.0f;
    sout->pres[0] = 0.0f;
    const double first = saved[3], second = saved[5];
    const double d1 = (saved[4] - saved[3]) / (N - 1), d2 = (saved[6] - saved[5]) / (N - 1);
    short status = 0;
    double T1 = 0.0, P1 = 0.0, T2 = 0.0, P2 = 0.0; // the two points before the current one
    for (int i = 1; i <= N; ++i) {
        uspec[3] = float(first + (i - 1) * d1);
        uspec[4] = float(second + (i - 1) * d2);
        status = flash(i > 1 && status == 0 ? 1 : 0);
        const double T = sout->temp[0], P = sout->pres[0];
        const float zV = zOf(sout->comp[0], T, P, 1), zL = zOf(sout->comp[1], T, P, 0);
        std::fprintf(out, " %c %6.1f %7.2f %8.2e %8.2e %8.2e %8.2e %8.2e %8.2e %8.2e\n",
                     status > 0 ? '*' : ' ', T, P, double(sout->flow[0]), double(sout->flow[1]),
                     double(sout->enth[0]), double(sout->enth[1]),
                     double(sout->enth[0]) + double(sout->enth[1]), double(zV), double(zL));
        if (i < N) {
            // From the third point on, the next point starts from the current one moved by the
            // difference of the two before it.
            if (i >= 3) {
                sout->temp[0] = float(T1 - T2 + T);
                sout->pres[0] = float(P1 - P2 + P);
            }
            T2 = T1;
            P2 = P1;
            T1 = T;
            P1 = P;
        }
    }
    std::copy_n(saved.begin(), 251, uspec);
    nsout = savedOutlets;
    scopy(1, 1, 1.0);
    sout->defined[0] = sinp->defined[0];
    tav::closeWrittenFile(out);
}
