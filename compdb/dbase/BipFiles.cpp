// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interaction-parameter and UNIFAC group files.
#include "compdb/dbase/BipFiles.h"

#include "basekit/ProductDirs.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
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

/// One parsed line: two ids and up to six values. Values a line does not give are 0.
struct BipLine
{
    short i = 0, j = 0;
    float v[6] = {};
};

/// What a line holds: pair data, nothing to read (a line that does not start with two whole
/// numbers, such as a heading) or a fault that is reported.
enum class LineKind
{
    Data,
    Other,
    Fault
};

/// The next token of a line, from the first character that is not a space to the next space, as
/// [start, end) within the line; false at the end of the line. The numbers are read in place: the
/// parameter files have thousands of values, and a copy of each token cost more than reading it.
bool nextToken(const char*& p, const char*& start, const char*& end)
{
    while (*p && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    if (!*p)
        return false;
    start = p;
    while (*p && !std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    end = p;
    return true;
}

/// A whole token read as a whole number; false when it is none.
bool wholeNumber(const char* start, const char* end, long& value)
{
    char* stop = nullptr;
    errno = 0;
    value = std::strtol(start, &stop, 10);
    return stop != start && stop == end && errno != ERANGE;
}

/// A whole token read as a real number; false when it is none.
bool realNumber(const char* start, const char* end, double& value)
{
    if (end - start == 1 && *start == '0') {
        value = 0.0; // the most frequent value of the files
        return true;
    }
    // from_chars reads the usual decimal forms to the same nearest double as strtod at a fraction
    // of its cost; anything else (a sign '+', a hexadecimal number, a value out of range, a token
    // that is not a number) is left to strtod.
    if (const auto [ptr, ec] = std::from_chars(start, end, value); ec == std::errc() && ptr == end)
        return true;
    char* stop = nullptr;
    value = std::strtod(start, &stop);
    return stop != start && stop == end;
}

LineKind parseLine(const char* line, BipLine& out, int valueCount, std::string& fault)
{
    const char* p = line;
    const char* start = nullptr;
    const char* end = nullptr;
    out = BipLine {};
    long id[2] = {};
    for (long& v : id)
        if (!nextToken(p, start, end) || !wholeNumber(start, end, v))
            return LineKind::Other;
    for (const long v : id)
        if (v < SHRT_MIN || v > SHRT_MAX) {
            fault = "the id " + std::to_string(v) + " is out of range";
            return LineKind::Fault;
        }
    out.i = static_cast<short>(id[0]);
    out.j = static_cast<short>(id[1]);
    for (int k = 0; k < valueCount; ++k) {
        if (!nextToken(p, start, end))
            break;
        double x = 0.0;
        if (!realNumber(start, end, x)) {
            fault = "\"" + std::string(start, end) + "\" is not a number";
            return LineKind::Fault;
        }
        if (!std::isfinite(x) || std::fabs(x) > FLT_MAX) {
            fault = "the value " + std::string(start, end) + " is out of range";
            return LineKind::Fault;
        }
        out.v[k] = static_cast<float>(x);
    }
    return LineKind::Data;
}

/// The file of a place: the program folder's own file (the system data folder when no program
/// folder is set), else the pool, work or job copy.
std::string placePath(const char* name, short place)
{
    if (place == 0 && prog_path[0] == '\0')
        return GetSystemPathPrefix() + name;
    return Get_Std_PF_UF_File(name, place);
}

/// Reads the file of each place (0 standard, 1 pool, 2 work, 3 job) from `first` to `last` that
/// exists, line by line up to its end or its first empty line, handing each parsed line on. A line
/// with an id out of range, a value that is not a number or more characters than a line holds is
/// not used; the first such line of a file is reported with the file's name.
void readPlaces(const char* name,
                int first,
                int last,
                int skipLines,
                int valueCount,
                const std::function<void(const BipLine&)>& onLine)
{
    for (short place = short(first); place <= last; ++place) {
        const std::string path = tav::resolveCase(placePath(name, place));
        std::FILE* f = std::fopen(path.c_str(), "r");
        if (!f)
            continue;
        char line[MaxInputLine + 1];
        BipLine parsed;
        int lineNo = 0;
        int faults = 0;
        std::string firstFault;
        for (int k = 0; k < skipLines; ++k) {
            fgetline(f, line);
            ++lineNo;
        }
        bool cut = false;
        while (fgetwholeline(f, line, cut) > 0) {
            ++lineNo;
            std::string fault;
            LineKind kind = LineKind::Fault;
            if (cut)
                fault = "the line is longer than " + std::to_string(MaxInputLine) + " characters";
            else
                kind = parseLine(line, parsed, valueCount, fault);
            if (kind == LineKind::Data)
                onLine(parsed);
            else if (kind == LineKind::Fault && faults++ == 0)
                firstFault = "line " + std::to_string(lineNo) + ": " + fault;
        }
        std::fclose(f);
        if (faults > 0)
            tav::host().messageBox(path + " " + firstFault + "; " + std::to_string(faults) +
                                       (faults == 1 ? " line is" : " lines are") + " not used.",
                                   "Error", tav::MbOk | tav::MbIconWarning);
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
    readPlaces(name, 0, 3, 0, 6, [&](const BipLine& l) {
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

void Get_BIPs_Given(short code, short* ids, short n, unsigned char* given)
{
    const char* name = bipFileName(code);
    if (!name || !given)
        return;
    readPlaces(name, 1, 3, 0, 0, [&](const BipLine& l) {
        const short p = CompPosition(l.i, ids, n);
        const short q = CompPosition(l.j, ids, n);
        if (p >= 0 && q >= 0)
            given[p * n + q] = given[q * n + p] = 1;
    });
}

short ConvertMUFGroups(short* subgroups, short n)
{
    std::vector<std::pair<short, short>> remap;
    readPlaces("REMAP.DAT", 0, 2, 1, 0, [&](const BipLine& l) {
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
    readPlaces(kind == 2 ? "$MUFQR.DAT" : "$UFQR.DAT", 0, 2, 0, 3, [&](const BipLine& l) {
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
        readPlaces(file, 0, 2, 0, 6, [&](const BipLine& l) {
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
    readPlaces(modek == 34 ? "$MUFQR.DAT" : "$UFQR.DAT", 0, 2, 0, 3, [&](const BipLine& l) {
        const int p = findAbs(subgroups, n, l.i);
        if (p >= 0)
            mainGroups[p] = l.j;
    });
}
