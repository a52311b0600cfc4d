// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The UNIFAC subgroup tables of the job.
#include "compmgmt/UnifacGroups.h"

#include "compdb/dbase/BipFiles.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/LoadMessages.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/balances.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

std::vector<short> s_subgroups; ///< subgroup ids in order of first appearance
std::vector<float> s_R;         ///< their volumes

short entryCount(const CP_RECORD* c)
{
    return c ? static_cast<short>(c->ngroups & 0xffff) : 0;
}

short subgroupOf(const CP_RECORD* c, int e)
{
    return static_cast<short>(c->groups[e][1] & 0xffff);
}

bool isGroupModel(short code)
{
    return code == 5 || code == 21 || code == 29 || code == 32 || code == 34;
}

} // namespace

namespace tav {

short unifacSubgroup(int k)
{
    return k >= 0 && k < static_cast<int>(s_subgroups.size()) ? s_subgroups[static_cast<size_t>(k)]
                                                              : 0;
}

float unifacGroupR(int k)
{
    return k >= 0 && k < static_cast<int>(s_R.size()) ? s_R[static_cast<size_t>(k)] : 0.0f;
}

void clearUnifacGroups()
{
    s_subgroups.clear();
    s_R.clear();
}

} // namespace tav

void read_psrsub()
{
    std::FILE* f = std::fopen(tav::resolveCase(Get_Prog_File("PSRSUB.DAT")).c_str(), "r");
    if (!f)
        return;
    int id = 0, pairs = 0;
    while (std::fscanf(f, "%d %d", &id, &pairs) == 2) {
        const short p = CompPosition(static_cast<short>(id), idcom, nc);
        CP_RECORD* c = p >= 0 ? cmp[p] : nullptr;
        if (c) {
            c->ngroups = 0;
            for (auto& e : c->groups)
                e[0] = e[1] = 0;
        }
        bool ok = true;
        for (int k = 0; k < pairs; ++k) {
            int sub = 0, count = 0;
            if (std::fscanf(f, "%d %d", &sub, &count) != 2) {
                ok = false;
                break;
            }
            if (c && c->ngroups < 8) {
                c->groups[c->ngroups][0] = count;
                c->groups[c->ngroups][1] = sub;
                ++c->ngroups;
            }
        }
        if (!ok)
            break;
    }
    std::fclose(f);
}

void load_unifac_groups()
{
    delete ufc_ptr;
    ufc_ptr = nullptr;
    for (float** m : {&ufbip, &ufbip_b, &ufbip_c}) {
        delete[] * m;
        *m = nullptr;
    }
    tav::clearUnifacGroups();
    if (modek == 29)
        read_psrsub();
    for (short i = 0; i < nc; ++i) {
        CP_RECORD* c = cmp[i];
        if (!c || entryCount(c) != 0)
            continue;
        int n = 0;
        for (const auto& e : c->groups)
            if (e[1] > 0)
                ++n;
        c->ngroups = n;
    }
    ufc_ptr = new UFC {};
    short largest = 0;
    for (short i = 0; i < nc; ++i)
        largest = std::max(largest, entryCount(cmp[i]));
    ufc_ptr->ncomp = largest;
    for (short i = 0; i < nc; ++i)
        if (entryCount(cmp[i]) < 1 && called_from_kval == 1 && nspecies < 1 &&
            (modek == 5 || modek == 29 || modek == 32 || modek == 34))
            tav::loadMessage(627, idcom[i]);
    if (largest <= 0) {
        if (isGroupModel(modek)) {
            tav::loadMessage(1916);
            tav::noteModelReplaced(false, km[modek], int(modek),
                                   "no component of the job has UNIFAC groups");
            modek = 8;
            i3pf = 0;
        }
        return;
    }
    bool tooMany = false;
    for (short i = 0; i < nc; ++i) {
        const CP_RECORD* c = cmp[i];
        for (int e = 0; c && e < entryCount(c) && e < 8; ++e) {
            const short g = subgroupOf(c, e);
            if (std::find(s_subgroups.begin(), s_subgroups.end(), g) != s_subgroups.end())
                continue;
            if (static_cast<int>(s_subgroups.size()) >= MaxJobSubgroups) {
                tooMany = true;
                continue;
            }
            s_subgroups.push_back(g);
        }
    }
    if (tooMany)
        tav::loadMessage(632);
    const short G = static_cast<short>(s_subgroups.size());
    const size_t GG = static_cast<size_t>(G) * static_cast<size_t>(G);
    ufbip = new float[GG > 0 ? GG : 1]();
    ufbip_b = new float[GG > 0 ? GG : 1]();
    ufbip_c = new float[GG > 0 ? GG : 1]();
    s_R.assign(static_cast<size_t>(G), 0.0f);
    std::vector<float> Q(static_cast<size_t>(G), 0.0f), mw(static_cast<size_t>(G), 0.0f);
    const short set = (modek == 12 || modek == 32) ? 0 : (modek == 34 ? 2 : 1);
    Read_UNIFAC_BIP(ufbip, ufbip_b, ufbip_c, s_R.data(), Q.data(), mw.data(), G, s_subgroups.data(),
                    set);
    ufc_ptr->ngroup = G;
    for (short k = 0; k < G; ++k) {
        ufc_ptr->Q[k] = Q[static_cast<size_t>(k)];
        ufc_ptr->Mg[k] = mw[static_cast<size_t>(k)];
    }
}

void print_UNIFAC()
{
    if (!ufc_ptr)
        return;
    const short G = ufc_ptr->ngroup;
    for (short i = 0; i < G; ++i) {
        DLL_dspmsg("Subgroup[%2d] = %4d, mw = %8.2f r = %12.4e, q = %12.4e", i,
                   tav::unifacSubgroup(i), static_cast<double>(ufc_ptr->Mg[i]),
                   static_cast<double>(tav::unifacGroupR(i)), static_cast<double>(ufc_ptr->Q[i]));
        prn_newline();
    }
    for (short i = 0; i < G; ++i)
        for (short j = 0; j < G; ++j) {
            const int k = i * G + j;
            DLL_dspmsg("ufbip(%d,%d) = %12.4e %12.4e %12.4e", i, j,
                       static_cast<double>(ufbip ? ufbip[k] : 0.0f),
                       static_cast<double>(ufbip_b ? ufbip_b[k] : 0.0f),
                       static_cast<double>(ufbip_c ? ufbip_c[k] : 0.0f));
            prn_newline();
        }
}

std::vector<std::pair<short, short>> tav::unifacMissingMainGroups()
{
    std::vector<std::pair<short, short>> pairs;
    if (!ufc_ptr || ufc_ptr->ngroup < 1 || !ufbip)
        return pairs;
    const short G = ufc_ptr->ngroup;
    std::vector<short> sub(s_subgroups.begin(), s_subgroups.end());
    sub.resize(static_cast<size_t>(G), 0);
    std::vector<short> main(static_cast<size_t>(G), 0);
    if (modek == 34)
        ConvertMUFGroups(sub.data(), G);
    UFC_Groups(sub.data(), main.data(), G);
    // A pair holds parameters when any of its terms in either direction is not 0.
    auto none = [&](int k) {
        for (const float* m : {ufbip, ufbip_b, ufbip_c})
            if (m && std::fabs(m[k]) >= 1e-20f)
                return false;
        return true;
    };
    for (short i = 0; i < G; ++i)
        for (short j = static_cast<short>(i + 1); j < G; ++j) {
            const short a = main[static_cast<size_t>(i)], b = main[static_cast<size_t>(j)];
            if (a == b || !none(i * G + j) || !none(j * G + i))
                continue;
            const std::pair<short, short> p {std::min(a, b), std::max(a, b)};
            if (std::find(pairs.begin(), pairs.end(), p) == pairs.end())
                pairs.push_back(p);
        }
    return pairs;
}

bool tav::unifacModelInUse()
{
    return isGroupModel(modek) && ufc_ptr && ufc_ptr->ngroup > 0;
}

void Print_UNIFAC_Warning()
{
    if (!ufc_ptr || ufc_ptr->ngroup < 1)
        return;
    for (short i = 0; i < nc; ++i)
        if (cmp[i] && subgroupOf(cmp[i], 0) == 0)
            tav::loadMessage(2171, ShowCompIDStr(idcom[i]));
    for (const auto& [a, b] : tav::unifacMissingMainGroups())
        tav::loadMessage(2170, a, b);
}
