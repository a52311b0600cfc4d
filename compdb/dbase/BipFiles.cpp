// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interaction-parameter and UNIFAC group files.
#include "compdb/dbase/BipFiles.h"

#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int MaxWorkSubgroups = 300;
constexpr int MaxMainGroups = 100;
constexpr int MaxRemapPairs = 300;

/// One parsed line: two whole numbers and up to six values. Like the fixed scanf format it
/// replaces, parsing stops at the first field that is not a number, and the fields a line lacks
/// keep the values of the previous line of the same read (0 for the first line).
struct BipLine
{
    short i = 0, j = 0;
    float v[6] = {};
    int fields = 0;
};

bool nextToken(const char*& p, std::string& token)
{
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (!*p)
        return false;
    const char* start = p;
    while (*p && !std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    token.assign(start, p);
    return true;
}

bool isNumber(const std::string& t)
{
    char* end = nullptr;
    std::strtod(t.c_str(), &end); // only to find where the number ends; the value is read below
    return end && end != t.c_str();
}

void parseLine(const char* line, BipLine& out, int valueCount)
{
    const char* p = line;
    std::string t;
    out.fields = 0;
    if (!nextToken(p, t) || !isNumber(t))
        return;
    out.i = static_cast<short>(tav::parseInteger(t.c_str()));
    out.fields = 1;
    if (!nextToken(p, t) || !isNumber(t))
        return;
    out.j = static_cast<short>(tav::parseInteger(t.c_str()));
    out.fields = 2;
    for (int k = 0; k < valueCount; ++k) {
        if (!nextToken(p, t) || !isNumber(t))
            return;
        out.v[k] = static_cast<float>(tav::parseNumber(t.c_str()));
        ++out.fields;
    }
}

/// Reads the file of each place (0 standard, 1 pool, 2 work, 3 job) from `first` to `last` that
/// exists, line by line up to its end or its first empty line, handing each parsed line on.
void readPlaces(const char* name,
                int last,
                int skipLines,
                int valueCount,
                const std::function<void(const BipLine&)>& onLine)
{
    for (short place = 0; place <= last; ++place) {
        const std::string path = tav::resolveCase(Get_Std_PF_UF_File(name, place));
        std::FILE* f = std::fopen(path.c_str(), "r");
        if (!f)
            continue;
        char line[MaxInputLine + 1];
        BipLine parsed;
        for (int k = 0; k < skipLines; ++k)
            fgetline(f, line);
        while (fgetline(f, line) > 0) {
            parseLine(line, parsed, valueCount);
            if (parsed.fields >= 2)
                onLine(parsed);
        }
        std::fclose(f);
    }
}

const char* bipFileName(short code)
{
    switch (code) {
    case 3:
        return "$SRK.DAT";
    case 7:
        return "$WILS.DAT";
    case 9:
        return "$PR.DAT";
    case 10:
        return "$NRTL.DAT";
    case 14:
        return "$UNIQ.DAT";
    case 17:
        return "$VANL.DAT";
    case 33:
        return "$BWRS.DAT";
    case 36:
        return "$ESDK.DAT";
    case 37:
        return "$SAFT.DAT";
    case 38:
        return "$SPEAD.DAT";
    case 39:
        return "$PRSV.DAT";
    default:
        return nullptr;
    }
}

int findAbs(const short* list, int n, short value)
{
    for (int k = 0; k < n; ++k)
        if (std::abs(list[k]) == value)
            return k;
    return -1;
}

} // namespace

void Get_BIPs(short code, short* ids, short n, float* A, float* B, float* C)
{
    const char* name = bipFileName(code);
    if (!name || !A)
        return;
    readPlaces(name, 3, 0, 6, [&](const BipLine& l) {
        const short p = CompPosition(l.i, ids, n);
        const short q = CompPosition(l.j, ids, n);
        if (p < 0 || q < 0)
            return;
        A[p * n + q] = l.v[0];
        A[q * n + p] = l.v[1];
        if (B) {
            B[p * n + q] = l.v[2];
            B[q * n + p] = l.v[3];
        }
        if (C) {
            C[p * n + q] = l.v[4];
            C[q * n + p] = l.v[5];
        }
    });
}

short ConvertMUFGroups(short* subgroups, short n)
{
    std::vector<std::pair<short, short>> remap;
    readPlaces("REMAP.DAT", 2, 1, 0, [&](const BipLine& l) {
        if (static_cast<int>(remap.size()) < MaxRemapPairs)
            remap.emplace_back(l.i, l.j);
    });
    const std::vector<short> saved(subgroups, subgroups + n);
    short result = 0;
    for (short k = 0; k < n; ++k) {
        const short entry = static_cast<short>(std::abs(saved[k]));
        short mapped = 0;
        for (const auto& [uf, muf] : remap)
            if (uf == entry) {
                mapped = muf;
                break;
            }
        if (mapped == 0) {
            const std::string text =
                "Subgroup " + std::to_string(saved[k]) + " has no modified UNIFAC Data";
            tav::host().messageBox(text, "", tav::MbOk | tav::MbIconWarning);
            result = 1;
        } else {
            subgroups[k] = static_cast<short>(std::abs(mapped));
        }
    }
    if (result == 1)
        std::copy(saved.begin(), saved.end(), subgroups);
    return result;
}

void Read_UNIFAC_BIP(float* a,
                     float* b,
                     float* c,
                     float* R,
                     float* Q,
                     float* third,
                     short n,
                     short* subgroups,
                     short kind)
{
    const int count = std::min<int>(n, MaxWorkSubgroups);
    std::vector<short> work(subgroups, subgroups + count);
    if (kind == 2 && ConvertMUFGroups(work.data(), static_cast<short>(count)) == 1) {
        tav::host().messageBox("Switch K model to UNIFAC.", "", tav::MbOk | tav::MbIconWarning);
        modek = 5;
        kind = 1;
    }
    const int groups = std::min(count, MaxMainGroups);
    std::vector<short> mainGroup(static_cast<size_t>(groups), 0);
    readPlaces(kind == 2 ? "$MUFQR.DAT" : "$UFQR.DAT", 2, 0, 3, [&](const BipLine& l) {
        const int p = findAbs(work.data(), groups, l.i);
        if (p < 0)
            return;
        mainGroup[p] = l.j;
        if (R)
            R[p] = l.v[0];
        if (Q)
            Q[p] = l.v[1];
        if (third)
            third[p] = l.v[2];
    });
    auto interactions = [&](const char* file) {
        readPlaces(file, 2, 0, 6, [&](const BipLine& l) {
            if (findAbs(mainGroup.data(), groups, l.i) < 0 ||
                findAbs(mainGroup.data(), groups, l.j) < 0)
                return;
            for (int p = 0; p < groups; ++p) {
                if (mainGroup[p] != l.i)
                    continue;
                for (int q = 0; q < groups; ++q) {
                    if (mainGroup[q] != l.j)
                        continue;
                    if (a) {
                        a[p * n + q] = l.v[0];
                        a[q * n + p] = l.v[1];
                    }
                    if (b) {
                        b[p * n + q] = l.v[2];
                        b[q * n + p] = l.v[3];
                    }
                    if (c) {
                        c[p * n + q] = l.v[4];
                        c[q * n + p] = l.v[5];
                    }
                }
            }
        });
    };
    interactions(kind == 2 ? "$MUNFV.DAT" : kind == 1 ? "$UNFV.DAT" : "$UNFL.DAT");
    if (modek == 29)
        interactions("$PSRK.DAT");
}

void UFC_Groups(short* subgroups, short* mainGroups, short n)
{
    readPlaces(modek == 34 ? "$MUFQR.DAT" : "$UFQR.DAT", 2, 0, 3, [&](const BipLine& l) {
        const int p = findAbs(subgroups, n, l.i);
        if (p >= 0)
            mainGroups[p] = l.j;
    });
}
