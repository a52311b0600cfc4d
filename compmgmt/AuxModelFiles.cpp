// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Data files of special K-value models.
#include "compmgmt/AuxModelFiles.h"

#include "compmgmt/LoadMessages.h"
#include "compmgmt/TextLines.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LiquidStandardState.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ModelDataTables.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourAssociation.h"
#include "engine/utilities.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<float> s_tsrk[4];
VASS_PAR s_vass;

/// The first of the searched copies of a data file that exists, opened for reading, or null.
std::FILE* openSearched(const char* stem)
{
    char path[1024] = {};
    if (Find_File(path, stem) != 0)
        return nullptr;
    return std::fopen(path, "r");
}

} // namespace

namespace tav {

void clearAuxModelData()
{
    for (auto& m : s_tsrk)
        m.clear();
    vassp = nullptr;
}

} // namespace tav

void gettsrk()
{
    std::FILE* f = openSearched("TSRK");
    if (!f) {
        tav::loadMessage(688);
        tav::noteModelReplaced(
            false, "TSRK", 24,
            "its interaction parameter file TSRK is neither in the job folder nor in the "
            "program folder");
        modek = 3;
        return;
    }
    float** targets[4] = {&tsrka, &tsrkb, &tsrkc, &tsrkd};
    for (int k = 0; k < 4; ++k) {
        s_tsrk[k].assign(static_cast<size_t>(nc > 0 ? nc * nc : 1), 0.0f);
        *targets[k] = s_tsrk[k].data();
    }
    char line[MaxInputLine + 1];
    while (tav::nextLine(f, line)) {
        int i = 0, j = 0;
        float v[4] = {};
        if (std::sscanf(line, "%d %d %f %f %f %f", &i, &j, &v[0], &v[1], &v[2], &v[3]) < 2)
            continue;
        const short p = CompPosition(static_cast<short>(i), idcom, nc);
        const short q = CompPosition(static_cast<short>(j), idcom, nc);
        if (p < 0 || q < 0)
            continue;
        for (int k = 0; k < 4; ++k) {
            s_tsrk[k][static_cast<size_t>(p * nc + q)] = v[k];
            s_tsrk[k][static_cast<size_t>(q * nc + p)] = v[k];
        }
    }
    std::fclose(f);
}

void LoadPRSV()
{
    std::FILE* f = openSearched("PRSV");
    if (!f)
        return;
    char word[5][64];
    if (std::fscanf(f, "%63s %63s %63s %63s %63s", word[0], word[1], word[2], word[3], word[4]) ==
        5) {
        short id = 0;
        float tc = 0, pc = 0, omega = 0, kappa1 = 0;
        while (std::fscanf(f, "%hd %e %e %e %e", &id, &tc, &pc, &omega, &kappa1) == 5) {
            const short p = CompPosition(id, idcom, nc);
            CP_RECORD* c = p >= 0 ? cmp[p] : nullptr;
            if (!c)
                continue;
            c->p608 = kappa1;
            if (tc > 0.0f)
                c->tc = tc;
            if (pc > 0.0f)
                c->pc = pc;
            if (omega != 0.0f)
                c->omega = omega;
        }
    }
    std::fclose(f);
}

void Load_HRNM_C()
{
    delete[] HRNM_Cx;
    HRNM_Cx = new float[MaxComps]();
    if (std::FILE* f = std::fopen(tav::resolveCase(Get_Job_File("$HRNM")).c_str(), "r")) {
        short id = 0;
        float c = 0.0f;
        for (int n = 0; n < 200 && std::fscanf(f, "%hd %g", &id, &c) == 2; ++n) {
            const short p = CompPosition(id, idcom, nc);
            if (p >= 0)
                HRNM_Cx[p] = c;
        }
        std::fclose(f);
    }
    for (short i = 0; i < nc; ++i) {
        if (HRNM_Cx[i] != 0.0f)
            continue;
        HRNM_Cx[i] = idcom[i] == 62 ? 2.0f : idcom[i] == 134 ? 1.0f : 1.1f;
    }
}

void loadSelfAssociation()
{
    tav::clearSelfAssociation();
    if (tav::previousEngineRules())
        return;
    std::FILE* f = openSearched("VASS");
    if (!f)
        return;
    char line[MaxInputLine + 1];
    while (tav::nextLine(f, line)) {
        short id = 0, degree = 0;
        float a = 0.0f, b = 0.0f;
        if (std::sscanf(line, "%hd %hd %g %g", &id, &degree, &a, &b) != 4)
            continue;
        if (const short p = CompPosition(id, idcom, nc); p >= 0)
            tav::setSelfAssociation(p, degree, a, b);
    }
    std::fclose(f);
}

void loadLiquidStandardStates()
{
    tav::clearLiquidStandardStates();
    if (tav::previousEngineRules())
        return;
    std::FILE* f = openSearched("LSTD");
    if (!f)
        return;
    char line[MaxInputLine + 1];
    while (tav::nextLine(f, line)) {
        short id = 0;
        double hf = 0.0, gf = 0.0, cp = 0.0;
        if (std::sscanf(line, "%hd %lg %lg %lg", &id, &hf, &gf, &cp) != 4)
            continue;
        if (const short p = CompPosition(id, idcom, nc); p >= 0)
            tav::setLiquidStandardState(p, hf, gf, cp);
    }
    std::fclose(f);
}

void vassin()
{
    s_vass = VASS_PAR {};
    vassp = &s_vass;
    if (mvass == 0)
        return;
    std::FILE* f = openSearched("VASS");
    if (!f) {
        tav::loadMessage(689);
        mvass = 0;
        return;
    }
    char line[MaxInputLine + 1];
    while (s_vass.n < 5 && tav::nextLine(f, line)) {
        short id = 0, degree = 0;
        float a = 0.0f, b = 0.0f;
        if (std::sscanf(line, "%hd %hd %g %g", &id, &degree, &a, &b) != 4)
            continue;
        const short p = CompPosition(id, idcom, nc);
        if (p < 0)
            continue;
        const short k = s_vass.n++;
        s_vass.pos[k] = p;
        s_vass.id[k] = id;
        s_vass.degree[k] = degree;
        s_vass.a[k] = a;
        s_vass.b[k] = b;
    }
    std::fclose(f);
    if (s_vass.n == 0)
        mvass = 0;
}
