// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading and writing single values of the reactors' reaction files.
#include "engine/reactions.h"

#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/thermo/KineticRxnTable.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// Most reactions of a kinetic file, and most component lines of an equilibrium reaction.
constexpr int MaxKineticReactions = 300;
constexpr int MaxEquilibriumLines = 20;

int numbers(char* line, double* out, int max)
{
    char token[MaxInputLine + 2];
    int n = 0;
    while (n < max && popkey(line, token))
        out[n++] = tav::parseNumber(token);
    return n;
}

/// The job file that holds the unit's file of a kind (the file list names it).
std::string kindPath(short id, const char* kind)
{
    char name[200] = {};
    Check_File_List(id, 0, kind, name);
    return name[0] ? std::string(Get_Job_File(name)) : std::string();
}

/// Writes text produced by `fill` into the file of path through a temporary file and a rename, so
/// a file that cannot be written keeps its old contents.
template <class Fill>
void rewriteFile(const std::string& path, Fill fill)
{
    if (path.empty())
        return;
    std::FILE* tmp = std::tmpfile();
    if (!tmp)
        return;
    fill(tmp);
    std::string text;
    const long size = std::ftell(tmp);
    if (size > 0) {
        text.resize(std::size_t(size));
        std::rewind(tmp);
        text.resize(std::fread(text.data(), 1, text.size(), tmp));
    }
    std::fclose(tmp);
    tav::writeFileAtomic(tav::resolveCase(path), text);
}

bool kineticItemOfComponent(short item)
{
    return item == 2 || item == 4 || item == 5 || item == 6;
}

/// Index into c0..c4 of a component item, or into k0..k4 of a reaction item.
int kineticIndex(short item)
{
    switch (item) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 3:
        return 2;
    case 7:
        return 4;
    case 2:
        return 1;
    case 4:
        return 2;
    case 5:
        return 3;
    default:
        return 4; // item 6
    }
}

struct EquilibriumReaction
{
    short n = 0;
    double e[8] = {};
    std::vector<std::array<double, 3>> lines; ///< component number, w1, w2
};

/// How far a reading of an equilibrium file got.
enum class EquilibriumRead
{
    Whole,   ///< all R reactions
    Short,   ///< the file ends before its R reactions
    TooLong, ///< a reaction lists more component lines than a reaction holds; read up to it
};

/// Reads R equilibrium reactions. A reaction that lists more than MaxEquilibriumLines component
/// lines ends the reading before it (its lines would be read as the reactions that follow), and
/// tooLong receives its number.
EquilibriumRead readEquilibrium(std::FILE* f,
                                int count,
                                std::vector<EquilibriumReaction>& out,
                                int* tooLong = nullptr,
                                int* lines = nullptr)
{
    char line[MaxInputLine + 2];
    double v[9] = {};
    for (int r = 0; r < count; ++r) {
        EquilibriumReaction reaction;
        if (fgetline(f, line) == 0 && std::feof(f))
            return EquilibriumRead::Short;
        const int got = numbers(line, v, 9);
        reaction.n = got > 0 ? short(v[0]) : short(0);
        for (int i = 0; i < 8; ++i)
            reaction.e[i] = got > 1 + i ? v[1 + i] : 0.0;
        if (reaction.n > MaxEquilibriumLines) {
            if (tooLong)
                *tooLong = r + 1;
            if (lines)
                *lines = reaction.n;
            return EquilibriumRead::TooLong;
        }
        const int n = reaction.n < 0 ? 0 : int(reaction.n);
        for (int j = 0; j < n; ++j) {
            if (fgetline(f, line) == 0 && std::feof(f))
                return EquilibriumRead::Short;
            double w[3] = {};
            numbers(line, w, 3);
            reaction.lines.push_back({w[0], w[1], w[2]});
        }
        out.push_back(reaction);
    }
    return EquilibriumRead::Whole;
}

int equilibriumIndex(short item)
{
    static const int index[6] = {4, 5, 1, 2, 3, 6};
    return index[item];
}

short reactionCount(short id)
{
    EBUFFER record {};
    Get_Unit_Rec(&record, id);
    const float r = record.params[8];
    return std::fabs(r) < 32768.0f ? short(r) : short(0);
}

} // namespace

short GetReactionKineticData(short id, short reaction, short component, short item, double* value)
{
    if (value)
        *value = 0.0;
    if (id < 0)
        return 1;
    if (item < 0 || item > 7)
        return 4;
    std::FILE* f = KVDIRfopen(id, "U", "r");
    if (!f)
        return 1;
    char line[MaxInputLine + 2];
    double v[8] = {};
    fgetline(f, line);
    const int count = numbers(line, v, 2) > 0 ? int(v[0]) : 0;
    short status = 0;
    if (reaction < 0 || reaction > count) {
        status = 2;
    } else {
        bool found = !kineticItemOfComponent(item);
        for (int r = 1; r <= count && r <= MaxKineticReactions; ++r) {
            if (fgetline(f, line) == 0 && std::feof(f))
                break;
            double k[8] = {};
            numbers(line, k, 8);
            if (r == reaction && !kineticItemOfComponent(item) && value)
                *value = k[kineticIndex(item)];
            fgetline(f, line);
            const int n = numbers(line, v, 1) > 0 ? int(v[0]) : 0;
            for (int j = 0; j < n; ++j) {
                fgetline(f, line);
                double c[6] = {};
                numbers(line, c, 6);
                if (r == reaction && kineticItemOfComponent(item) && !found &&
                    short(c[0]) == component) {
                    found = true;
                    if (value)
                        *value = c[1 + kineticIndex(item)];
                }
            }
        }
        if (reaction >= 1 && !found)
            status = 3;
    }
    std::fclose(f);
    return status;
}

short PutReactionKineticData(short id, short reaction, short component, short item, double value)
{
    if (id < 0)
        return 1;
    if (item < 0 || item > 7)
        return 4;
    std::FILE* f = KVDIRfopen(id, "U", "r");
    if (!f)
        return 1;
    KineticRxnTable table;
    table.read(f); // a refused file counts as holding no reactions
    std::fclose(f);
    if (reaction < 1 || reaction > table.count())
        return 2;
    KineticRxnTable::Reaction& r = table.reaction(reaction - 1);
    short status = 0;
    if (kineticItemOfComponent(item)) {
        status = 3;
        for (auto& line : r.lines)
            if (line.component == component) {
                line.c[1 + kineticIndex(item)] = float(value);
                status = 0;
                break;
            }
    } else {
        r.k[kineticIndex(item)] = float(value);
    }
    rewriteFile(kindPath(id, "U"), [&](std::FILE* out) { table.write(out); });
    return status;
}

short GetEREAReactionData(short id, short reaction, short component, short item, double* value)
{
    if (value)
        *value = 0.0;
    if (id < 0)
        return 1;
    if (item < 0 || item > 6)
        return 4;
    const short count = reactionCount(id);
    std::FILE* f = KVDIRfopen(id, "R", "r");
    if (!f)
        return 1;
    short status = 0;
    if (reaction < 0 || reaction > count) {
        status = 2;
    } else if (reaction > 0) {
        std::vector<EquilibriumReaction> reactions;
        int tooLong = 0;
        // A reaction with more component lines than a reaction holds, and those after it, are
        // not read.
        if (readEquilibrium(f, count, reactions, &tooLong) == EquilibriumRead::TooLong &&
            reaction >= tooLong) {
            status = 2;
        } else if (std::size_t(reaction) <= reactions.size()) {
            const EquilibriumReaction& r = reactions[std::size_t(reaction - 1)];
            if (item == 6) {
                status = 3;
                for (const auto& line : r.lines)
                    if (short(line[0]) == component) {
                        if (value)
                            *value = line[2];
                        status = 0;
                        break;
                    }
            } else if (value) {
                *value = r.e[equilibriumIndex(item)];
            }
        } else if (item == 6) {
            status = 3;
        }
    }
    std::fclose(f);
    return status;
}

short PutEREAReactionData(short id, short reaction, short component, short item, double value)
{
    if (id < 0)
        return 1;
    if (item < 0 || item > 6)
        return 4;
    const short count = reactionCount(id);
    std::FILE* f = KVDIRfopen(id, "R", "r");
    if (!f)
        return 1;
    if (reaction < 0 || reaction > count) {
        std::fclose(f);
        return 2;
    }
    std::vector<EquilibriumReaction> reactions;
    int tooLong = 0, lines = 0;
    const EquilibriumRead read = readEquilibrium(f, count, reactions, &tooLong, &lines);
    std::fclose(f);
    if (reaction == 0)
        return 0; // nothing addressed, nothing changed
    if (read == EquilibriumRead::TooLong) {
        // Written back, the reaction would lose its lines past the limit and the reactions after
        // it would be read from them: the file is refused and left as it is.
        tav::host().messageBox(
            "Reaction file " + kindPath(id, "R") + ": reaction " + std::to_string(tooLong) +
                " lists " + std::to_string(lines) + " component lines; a reaction holds at most " +
                std::to_string(MaxEquilibriumLines) + ". The file was not changed.",
            "Error", tav::MbOk | tav::MbIconError);
        return 2;
    }
    short status = 0;
    if (std::size_t(reaction) <= reactions.size()) {
        EquilibriumReaction& r = reactions[std::size_t(reaction - 1)];
        if (item == 6) {
            status = 3;
            for (auto& line : r.lines)
                if (short(line[0]) == component) {
                    line[2] = value;
                    status = 0;
                    break;
                }
        } else {
            r.e[equilibriumIndex(item)] = value;
        }
    } else {
        status = item == 6 ? short(3) : short(0);
    }
    // A file shorter than its reaction count is not rewritten: the missing reactions would be
    // lost.
    if (read != EquilibriumRead::Whole)
        return status;
    rewriteFile(kindPath(id, "R"), [&](std::FILE* out) {
        for (const EquilibriumReaction& r : reactions) {
            std::fprintf(out, "%d %d %e %e %e %e %e %e %e\n", int(r.n), int(r.e[0]), r.e[1], r.e[2],
                         r.e[3], r.e[4], r.e[5], r.e[6], r.e[7]);
            for (const auto& line : r.lines)
                std::fprintf(out, "%d %e %e\n", int(line[0]), line[1], line[2]);
        }
    });
    return status;
}
