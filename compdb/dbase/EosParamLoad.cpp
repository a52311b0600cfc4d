// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// ESD, SAFT and SPEAD parameter records of the job's components.
#include "compdb/dbase/EosParamLoad.h"

#include "compdb/ppx/ppxfiles.h"
#include "engine/CompData.h"
#include "engine/jobpaths.h"
#include "engine/thermo/EosParams.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "platform/Files.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

template <typename Record>
void freeTable(Record** table)
{
    for (int i = 0; i < 200; ++i) {
        if (table[i])
            dfree(table[i]);
        table[i] = nullptr;
    }
}

template <typename Record>
Record* newRecord()
{
    auto* r = static_cast<Record*>(dmalloc(sizeof(Record)));
    if (r)
        std::memset(static_cast<void*>(r), 0, sizeof(Record));
    return r;
}

/// The fields of a line split at tabs and blanks.
std::vector<std::string> fields(const char* line)
{
    std::vector<std::string> out;
    std::string f;
    for (const char* p = line; *p; ++p) {
        if (*p == '\t' || *p == ' ' || *p == '\r' || *p == '\n') {
            if (!f.empty())
                out.push_back(f);
            f.clear();
        } else {
            f += *p;
        }
    }
    if (!f.empty())
        out.push_back(f);
    return out;
}

/// One hydrogen-bonding group line of "ParmsHb2.txt".
struct HbGroup
{
    int a = 0, b = 0, donors = 0, acceptors = 0;
    double volume = 0, energy = 0;
};

/// The group lines of "ParmsHb2.txt"; false when the file is missing.
bool readHbGroups(std::vector<HbGroup>& groups)
{
    std::FILE* f = std::fopen(tav::resolveCase(Get_Prog_File("ParmsHb2.txt")).c_str(), "r");
    if (!f)
        return false;
    char line[512];
    bool heading = true;
    while (std::fgets(line, sizeof line, f)) {
        if (heading) {
            heading = false;
            continue;
        }
        HbGroup g;
        if (std::sscanf(line, "%d %d %d %d %lf %lf", &g.a, &g.b, &g.donors, &g.acceptors, &g.volume,
                        &g.energy) == 6)
            groups.push_back(g);
    }
    std::fclose(f);
    return true;
}

/// Stores one component line of "ParmsTpt.txt" in the record of its component; false when the
/// line is not complete.
bool storeComponentLine(const std::vector<std::string>& f, SPEAD_PPD& r)
{
    if (f.size() < 18)
        return false;
    const int n = std::atoi(f[17].c_str());
    if (n < 0 || n > 100 || f.size() < 18 + 2 * static_cast<size_t>(n))
        return false;
    double v[13];
    for (int k = 0; k < 13; ++k)
        v[k] = std::atof(f[static_cast<size_t>(3 + k)].c_str());
    r.c1 = v[0];
    r.c2 = v[1];
    r.c3 = v[2];
    for (int k = 0; k < 4; ++k) {
        r.alpha[k] = v[3 + k];
        r.beta[k] = v[7 + k];
    }
    r.bvol = v[11];
    r.further = v[12];
    r.nEntries = n;
    for (int k = 0; k < n; ++k) {
        r.groupCount[k] = std::atoi(f[static_cast<size_t>(18 + 2 * k)].c_str());
        r.groupKey[k] = std::atoi(f[static_cast<size_t>(19 + 2 * k)].c_str());
    }
    return true;
}

} // namespace

int Load_ESDK_PPData()
{
    Free_ESDK_PPData();
    Prepare_COMPDB();
    for (short i = 0; i < nc && i < 200; ++i) {
        EsdData[i] = newRecord<ESD_PPD>();
        if (EsdData[i])
            Read_ESD_Comp(idcom[i], EsdData[i]);
    }
    CloseOut_COMPDB();
    return 0;
}

void Free_ESDK_PPData()
{
    freeTable(EsdData);
}

int Load_SAFT_PPData()
{
    Free_SAFT_PPData();
    int missing = 0;
    Prepare_COMPDB();
    for (short i = 0; i < nc && i < 200; ++i) {
        SaftData[i] = newRecord<SAFT_PPD>();
        if (SaftData[i])
            Read_SAFT_Comp(idcom[i], SaftData[i]);
        if (!SaftData[i] || std::fabs(SaftData[i]->cshape) <= 1e-20)
            missing = i + 1;
    }
    CloseOut_COMPDB();
    return missing;
}

void Free_SAFT_PPData()
{
    freeTable(SaftData);
}

int Load_SPEAD_PPData()
{
    Free_SPEAD_PPData();
    for (short i = 0; i < nc && i < 200; ++i)
        SpeadData[i] = newRecord<SPEAD_PPD>();
    std::FILE* f = std::fopen(tav::resolveCase(Get_Prog_File("ParmsTpt.txt")).c_str(), "r");
    if (!f)
        return 1;
    std::vector<HbGroup> groups;
    bool groupsRead = false, groupsMissing = false;
    char line[512];
    bool heading = true;
    while (std::fgets(line, sizeof line, f)) {
        if (heading) {
            heading = false;
            continue;
        }
        const std::vector<std::string> fl = fields(line);
        if (fl.size() < 2)
            continue;
        const short p = CompPosition(static_cast<short>(std::atoi(fl[1].c_str())), idcom, nc);
        if (p < 0 || p >= 200 || !SpeadData[p])
            continue;
        SPEAD_PPD& r = *SpeadData[p];
        if (!storeComponentLine(fl, r))
            continue;
        if (!groupsRead) {
            groupsRead = true;
            groupsMissing = !readHbGroups(groups);
        }
        if (groupsMissing) {
            std::fclose(f);
            return 1;
        }
        for (const HbGroup& g : groups) {
            const int key = 100 * g.a + g.b;
            for (int k = 0; k < r.nEntries; ++k) {
                if (r.groupKey[k] != key)
                    continue;
                r.hbGroupA = g.a;
                r.hbGroupB = g.b;
                r.hbGroups = r.groupCount[k];
                r.donors = g.donors;
                r.acceptors = g.acceptors;
                r.bondVolume = g.volume;
                r.bondEnergy = g.energy;
            }
        }
    }
    std::fclose(f);
    int missing = 0;
    for (short i = 0; i < nc && i < 200; ++i)
        if (!SpeadData[i] || SpeadData[i]->c1 == 0.0)
            missing = i + 1;
    return missing;
}

void Free_SPEAD_PPData()
{
    freeTable(SpeadData);
}
