// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Net and gross heating values of the job's components.
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/jobpaths.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double HfWater = -103963.0;  // water vapour, Btu/lbmol
constexpr double HfCarbon = -169182.0; // carbon dioxide per carbon atom
constexpr double HfSulfur = -127618.0; // sulfur dioxide per sulfur atom
constexpr double LatentWater = 1059.7; // Btu/lb
constexpr double MwWater = 18.02;

/// Heating values of a combustion solid from its input file "BSEDIT<id>.inp" (job folder, else
/// work folder): gross at byte 142, net at byte 146 of the first 178 bytes.
void solidHeatingValues(short id, COMP_MISC* m)
{
    const std::string name = "BSEDIT" + std::to_string(id) + ".inp";
    for (const char* path : {Get_Job_File(name.c_str()), Get_Work_File(name.c_str())}) {
        std::FILE* f = std::fopen(tav::resolveCase(path).c_str(), "rb");
        if (!f)
            continue;
        unsigned char head[178] = {};
        const bool whole = std::fread(head, 1, sizeof head, f) == sizeof head;
        std::fclose(f);
        if (whole) {
            float gross = 0.0f, net = 0.0f;
            std::memcpy(&gross, head + 142, sizeof(float));
            std::memcpy(&net, head + 146, sizeof(float));
            m->hvalue1 = net;
            m->hvalue2 = gross;
        }
        return;
    }
}

} // namespace

void Hval_Petro(double api, double water, double sulfur, double inerts, float* gross, float* net)
{
    static float apis[8] = {0.0001f, 5, 10, 15, 20, 25, 30, 35};
    static float sulfurs[8] = {2.95f, 2.35f, 1.80f, 1.35f, 1.00f, 0.70f, 0.40f, 0.30f};
    static float inertss[8] = {1.15f, 1.00f, 0.95f, 0.85f, 0.75f, 0.70f, 0.65f, 0.60f};
    const float g0 =
        static_cast<float>(17672.0 + 66.6 * api - 0.316 * api * api - 0.0014 * api * api * api);
    float s0 = 0.0f, i0 = 0.0f;
    quafit(api, &s0, 8, apis, sulfurs);
    rangeck(&s0, 1e-10, 99.9);
    quafit(api, &i0, 8, apis, inertss);
    rangeck(&i0, 1e-10, 99.9);
    const double ds = sulfur - s0, di = inerts - i0;
    *gross = static_cast<float>(g0 - 0.01 * g0 * (ds + water + di) + 40.5 * ds);
    const float n0 =
        static_cast<float>(16796.0 + 54.5 * api - 0.217 * api * api - 0.0019 * api * api * api);
    *net = static_cast<float>(n0 - 0.01 * n0 * (ds + water + di) + 40.5 * ds - 10.53 * water);
}

void get_comp_hval()
{
    if (nc < 1)
        return;
    std::vector<short> atoms(static_cast<size_t>(nc) * 20, 0);
    Get_Element_Matrix(idcom, nc, atoms.data());
    for (short i = 0; i < nc; ++i) {
        CP_RECORD* c = cmp[i];
        COMP_MISC* m = chd[i];
        if (!c || !m)
            continue;
        int nC = 0, nH = 0, nS = 0;
        for (int k = 0; k < 10; ++k) {
            const short element = atoms[static_cast<size_t>(i) * 20 + 2 * k];
            const short count = atoms[static_cast<size_t>(i) * 20 + 2 * k + 1];
            if (element <= 0 || count <= 0)
                continue;
            if (element == 6)
                nC = count;
            else if (element == 1)
                nH = count;
            else if (element == 16)
                nS = count;
        }
        float net = 0.0f, gross = 0.0f;
        if ((nC > 0 || nH > 0 || nS > 0) && c->mabp == 0.0f) {
            double dh = 0.5 * nH * HfWater + nC * HfCarbon + nS * HfSulfur - c->hf;
            if (c->tb > 519.67f)
                dh += xlatent(i, 519.67);
            net = static_cast<float>(-dh);
            gross = static_cast<float>(0.5 * nH * LatentWater * MwWater - dh);
            if (i == posit.p62)
                gross = 0.0f;
            if (i == posit.p49)
                gross = net = 0.0f;
        }
        if (c->tc == 5001.0f && c->pc == 8000.0f)
            solidHeatingValues(idcom[i], m);
        if (m->hvalue1 == 0.0f) {
            if (net > 0.0f && c->mw > 0.0f) {
                m->hvalue1 = net / c->mw;
                m->hvalue2 = gross / c->mw;
            } else if (c->mabp > 0.0f) {
                if (c->sg <= 0.0f)
                    c->sg = 0.7f;
                const float api = toapi(c->sg);
                float g = 0.0f, n = 0.0f;
                Hval_Petro(api, 0.0, 0.0, 0.0, &g, &n);
                m->hvalue1 = n;
                m->hvalue2 = g;
            }
        }
    }
}
