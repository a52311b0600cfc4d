// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Balance checks, component look-up by position and id, the DIPPR correlations, another job's
/// component list and the CAPE-OPEN export's component data.
#include "engine/balances.h"

#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UserEquations.h"
#include "engine/flash/FlashSettings.h"
#include "engine/jobpaths.h"
#include "engine/props/MixtureMass.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

using tav::UnitType;

static_assert(offsetof(CP_RECORD, tb) == 16 && offsetof(CP_RECORD, mabp) == 148);

namespace {

constexpr int PpRecordSize = 1252;
constexpr int NameLength = 80; ///< name buffer size GetJobComp fills at most, terminator included

// Owner: the CAPE-OPEN package writer; kept for the program's lifetime.
char s_capeFolder[300] = {};
char s_capeName[300] = {};

short relativeSign(double r)
{
    if (std::fabs(r) <= ftol)
        return 0;
    return r > ftol ? short(1) : short(-1);
}

/// Index of the local pair whose source id is `source`, searched from the first; -1 when none.
int pairOfSource(short source)
{
    for (int k = 0; k < nLocComps; ++k)
        if (LocCompSource[k] == source)
            return k;
    return -1;
}

int pairOfLocal(short local)
{
    for (int k = 0; k < nLocComps; ++k)
        if (LocCompID[k] == local)
            return k;
    return -1;
}

bool isLocalId(short id)
{
    return id >= 5501 && id <= 6000;
}

double limited(double x)
{
    return std::clamp(x, -70.0, 70.0);
}

} // namespace

short CheckStreamRecChargeBalance(SBUFFER* stream)
{
    if (!stream || nspecies <= 0 || true_species == 0)
        return 0;
    double sum = 0.0;
    for (int i = 0; i < nc && i < MaxComps; ++i) {
        const int s = comp_map[i];
        if (s < 0 || s >= MaxComps || !ion_prop[s])
            continue;
        const float charge = ion_prop[s]->charge;
        if (charge != 0.0f)
            sum += double(charge) * stream->comp_flow[i];
    }
    if (!(stream->total_flow > 1e-10f))
        return 0;
    return relativeSign(sum / stream->total_flow);
}

short CheckStreamChargeBalance(short stream)
{
    if (stream < 1)
        return 0;
    SBUFFER s {};
    Get_Stream_Rec(&s, stream);
    return CheckStreamRecChargeBalance(&s);
}

short CheckUOPMassBalance(short unit)
{
    if (Dynamics != 0 || unit < 1)
        return 0;
    EBUFFER rec {};
    Get_Unit_Rec(&rec, unit);
    switch (rec.type) {
    case unitCode(UnitType::TowerPlus):
    case unitCode(UnitType::BatchColumn):
    case unitCode(UnitType::Tank):
    case unitCode(UnitType::BatchReactor):
    case unitCode(UnitType::DynamicVessel):
    case unitCode(UnitType::Plmr):
    case unitCode(UnitType::Meta):
        return 0; // units that hold up or create material are not checked
    default:
        break;
    }
    double net = 0.0;
    double total = 0.0;
    for (short conn : rec.streams) {
        if (conn == 0)
            continue;
        SBUFFER s {};
        Get_Stream_Rec(&s, conn > 0 ? conn : short(-conn));
        // The record is packed, so its flows sit unaligned; fmass reads an aligned copy.
        float flows[sizeof(s.comp_flow) / sizeof(float)];
        std::memcpy(flows, s.comp_flow, sizeof(flows));
        const double mass = fmass(flows);
        net += conn > 0 ? mass : -mass;
        total += mass;
    }
    if (!(total > 1e-10))
        return 0;
    return relativeSign(net / total);
}

char* ShowCompIDStr(short id)
{
    static char text[16];
    text[0] = '\0';
    if (id <= 0)
        return text;
    if (!isLocalId(id)) {
        std::snprintf(text, sizeof text, "%4d", int(id));
        return text;
    }
    const int k = pairOfLocal(id);
    std::snprintf(text, sizeof text, "[%4d]", int(k >= 0 ? LocCompSource[k] : id));
    return text;
}

short ShowCompID(short id)
{
    if (!isLocalId(id))
        return id;
    const int k = pairOfLocal(id);
    return k >= 0 ? LocCompSource[k] : id;
}

short DecodeCompID(const char* text)
{
    if (!text)
        return 0;
    std::string t(text);
    bool bracket = false;
    for (char& c : t)
        if (c == '[' || c == ']') {
            c = ' ';
            bracket = true;
        }
    const short n = short(tav::parseInteger(t.c_str()));
    if (bracket) {
        const int k = pairOfSource(n);
        if (k >= 0)
            return LocCompID[k];
    }
    return n;
}

short Get_Compi_ID(short i)
{
    return i >= 0 && i < nc && i < MaxComps ? idcom[i] : short(0);
}

short No_Of_Species()
{
    return nspecies;
}

void Get_Species_Name(short i, char* out)
{
    if (i < 0 || i >= nspecies || i >= MaxComps)
        return;
    if (ion_prop[i])
        std::memcpy(out, ion_prop[i]->name, 16);
    else
        std::memset(out, 0, 16);
    out[16] = '\0';
}

short Get_Species_ID(short i)
{
    if (i < 0 || i >= nspecies || i >= MaxComps || !ion_prop[i])
        return 0;
    return id_species[i];
}

void tbget(short i, float* out)
{
    if (i < 0 || i >= MaxComps || !cmp[i] || !out)
        return;
    // The mean average boiling point of a pseudo-component, else the normal boiling point [R].
    const float tb = cmp[i]->mabp != 0.0f ? cmp[i]->mabp : cmp[i]->tb;
    *out = tb - 459.67f;
}

short GetJobComp(const char* job, short* ids, char** names)
{
    if (!job || !ids || !names)
        return 0;
    std::string path = tav::nativePath(job);
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    path += ".TLK";
    std::FILE* f = std::fopen(tav::resolveCase(path).c_str(), "r");
    if (!f)
        return 0;
    char line[MaxInputLine + 2];
    char token[MaxInputLine + 2];
    short n = 0;
    if (fgetline(f, line) > 0) {
        fgetline(f, line);
        popx(line, 4, token);
        n = short(std::clamp(tav::parseInteger(token), 0, int(MaxComps)));
        fgetline(f, line);
        for (short k = 0; k < n; ++k) {
            fgetline(f, line);
            popx(line, 4, token);
            ids[k] = short(tav::parseInteger(token));
            const std::size_t len = std::min(std::strlen(line), std::size_t(NameLength - 1));
            std::memcpy(names[k], line, len);
            names[k][len] = '\0';
        }
    }
    std::fclose(f);
    return n;
}

double
DIPPR_Equations(short eq, double t, double a, double b, double c, double d, double e, double tc)
{
    if (!(t > 0.0))
        return 0.0;
    const double tr = tc > 0.0 ? std::min(t / tc, 1.0) : 0.0;
    if (eq > 1000)
        return User_Equations(eq, t, a, b, c, d, e, tc);
    switch (eq) {
    case 100:
        return a + t * (b + t * (c + t * (d + t * e)));
    case 101:
        return std::exp(limited(a + b / t + c * std::log(t) + d * std::pow(t, e)));
    case 102:
        return a * std::pow(t, b) / (1.0 + c / t + d / (t * t));
    case 103:
        return a + b * std::exp(-c / std::pow(t, d));
    case 104:
        return a + b / t + c / std::pow(t, 3) + d / std::pow(t, 8) + e / std::pow(t, 9);
    case 105: {
        const double tau = c != 0.0 ? 1.0 - t / c : 0.0;
        return tau > 0.0 ? a / std::pow(b, 1.0 + std::pow(tau, d)) : a / b;
    }
    case 106:
        return a * std::pow(1.0 - tr, b + tr * (c + tr * (d + tr * e)));
    case 107: {
        // u / sinh(u) and v / cosh(v) tend to 1 and 0 as the argument goes to 0.
        const double u = c / t;
        const double v = e / t;
        const double su = u != 0.0 ? u / std::sinh(u) : 1.0;
        const double cv = v / std::cosh(v);
        return a + b * su * su + d * cv * cv;
    }
    case 114: {
        if (tr >= 1.0)
            return 0.0;
        const double tau = 1.0 - tr;
        return a * a / tau + b - 2.0 * a * c * tau - a * d * tau * tau -
               c * c * std::pow(tau, 3) / 3.0 - c * d * std::pow(tau, 4) / 2.0 -
               d * d * std::pow(tau, 5) / 5.0;
    }
    case 115:
        return std::exp(limited(a + b / t + c * std::log(t) + d * t * t + e / (t * t)));
    default:
        return 0.0;
    }
}

int CapeOpen_Read_PPX_Data(
    short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA* ion, short* extra)
{
    if (id <= 0)
        return 1;
    int position = -1;
    for (int k = 0; k < nc && k < MaxComps; ++k)
        if (idcom[k] == id) {
            position = k;
            break;
        }
    if (position < 0)
        return 1;
    const std::string name = std::string(infile) + ".PP";
    std::FILE* f = std::fopen(tav::resolveCase(Get_Job_File(name.c_str())).c_str(), "rb");
    if (!f)
        return 1;
    unsigned char rec[PpRecordSize];
    const bool ok = std::fseek(f, long(position) * PpRecordSize, SEEK_SET) == 0 &&
                    std::fread(rec, 1, PpRecordSize, f) == std::size_t(PpRecordSize);
    std::fclose(f);
    if (!ok)
        return 1;
    if (cp)
        std::memcpy(static_cast<void*>(cp), rec, 756);
    if (chem)
        std::memcpy(static_cast<void*>(chem), rec + 756, 276);
    if (misc)
        std::memcpy(static_cast<void*>(misc), rec + 1032, 70);
    if (ion)
        std::memcpy(static_cast<void*>(ion), rec + 1102, 50);
    if (extra)
        std::memcpy(extra, rec + 1152, 100);
    return 0;
}

void SetCapeOpenDirName(const char* folder)
{
    std::snprintf(s_capeFolder, sizeof s_capeFolder, "%s", folder ? folder : "");
    // The folder may be written with either separator.
    const char* last = std::strrchr(s_capeFolder, '\\');
    if (const char* slash = std::strrchr(s_capeFolder, '/'); slash && (!last || slash > last))
        last = slash;
    std::snprintf(s_capeName, sizeof s_capeName, "%s", last ? last + 1 : "");
}

char* GetCapeOpenDirName()
{
    return s_capeFolder;
}

char* GetCapeOpenJobName()
{
    return s_capeName;
}
