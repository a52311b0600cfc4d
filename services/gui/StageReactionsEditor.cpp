// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stage reactions editor of the simultaneous-correction column and its file "W".
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/casefiles.h"
#include "engine/thermo/CompRecords.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "services/gui/ColumnEditors.h"
#include "services/gui/ColumnFiles.h"
#include "services/gui/ReactionEditors.h"
#include "services/thermo/QuickSheet.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int MaxReactions = 300;
constexpr int MaxPairs = 20;
constexpr int ComponentEntries = 10;
constexpr short TooManyReactions = 1760;

#pragma pack(push, 1)
/// The per-stage values of the liquid (list A) and vapour (list B) reactions.
struct StageValues
{
    short stageA[MaxPairs];
    float valueA[MaxPairs];
    short stageB[MaxPairs];
    float valueB[MaxPairs];
};

/// One reaction as its form edits it (from byte 2): the kind is kept apart in byte 0.
struct StageReaction
{
    short kind; ///< 0, 1 or 2: which form edits it
    short value;
    float real[4];
    short component[ComponentEntries]; ///< positions 1..nc; 0 none
    float coefficient[ComponentEntries];
    float second[ComponentEntries];
    float third[ComponentEntries];
    float fourth[ComponentEntries];
    float fifth[ComponentEntries];
    float last;
    short flag;
    short action; ///< 1 go to `target`, 2 leave
    short target;
};
#pragma pack(pop)
static_assert(sizeof(StageValues) == 240);
static_assert(sizeof(StageReaction) == 250);

/// The content of the file "W".
struct StageReactions
{
    short header[9] {};
    StageValues values {};
    std::vector<float> table; ///< stages x (reactions + 1)
    std::vector<StageReaction> reactions;

    int count() const { return header[0] + header[1]; }
    int columns() const { return count() + 1; }
};

float* entryColumn(StageReaction& r, int k)
{
    float* const columns[5] = {r.coefficient, r.second, r.third, r.fourth, r.fifth};
    return columns[k];
}

/// Tokens of the next line of the file; false at its end.
bool nextNumbers(std::FILE* f, std::vector<double>& out)
{
    out.clear();
    std::string line;
    int c = 0;
    while ((c = std::fgetc(f)) != EOF && c != '\n')
        line += char(c);
    if (c == EOF && line.empty())
        return false;
    out = tav::gui::lineNumbers(line);
    return true;
}

void resizeTable(StageReactions& w, int stages)
{
    w.table.assign(std::size_t(stages * w.columns()), 0.0f);
    w.reactions.resize(std::size_t(w.count()));
}

bool readStageReactions(short id, int stages, StageReactions& w)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(KVDIRfopen(id, "W", "r"),
                                                      tav::closeWrittenFile);
    if (!f)
        return false;
    std::vector<double> v;
    if (nextNumbers(f.get(), v))
        for (std::size_t k = 0; k < 9 && k < v.size(); ++k)
            w.header[k] = tav::wholeOr<short>(v[k], -1);
    if (w.count() > MaxReactions || w.header[0] < 0 || w.header[1] < 0)
        w.header[0] = w.header[1] = 0;
    resizeTable(w, stages);
    auto readPairs = [&](short* stage, float* value) {
        const int n = nextNumbers(f.get(), v) && !v.empty() ? tav::wholeOr<int>(v[0], 0) : 0;
        for (int k = 0; k < n && nextNumbers(f.get(), v); ++k)
            if (k < MaxPairs && v.size() >= 2) {
                stage[k] = tav::wholeOr<short>(v[0], 0);
                value[k] = float(v[1]);
            }
    };
    if (w.header[0] > 0)
        readPairs(w.values.stageA, w.values.valueA);
    if (w.header[1] > 0)
        readPairs(w.values.stageB, w.values.valueB);
    const int rows = nextNumbers(f.get(), v) && !v.empty() ? tav::wholeOr<int>(v[0], 0) : 0;
    const int R = w.count();
    for (int r = 0; r < rows && nextNumbers(f.get(), v); ++r) {
        if (r >= stages || v.empty())
            continue;
        float* row = &w.table[std::size_t(r * w.columns())];
        row[0] = float(v[0]);
        for (std::size_t k = 1; k < v.size() && int(k) <= R; ++k) {
            if (v[k] < 1 || v[k] > R)
                break;
            row[k] = float(v[k]);
        }
    }
    for (StageReaction& x : w.reactions) {
        if (!nextNumbers(f.get(), v))
            break;
        v.resize(8, 0.0);
        for (int k = 0; k < 4; ++k)
            x.real[k] = float(v[std::size_t(k)]);
        x.value = tav::wholeOr<short>(v[4], 0);
        x.kind = tav::wholeOr<short>(v[5], 0);
        x.flag = tav::wholeOr<short>(v[6], 0);
        x.last = float(v[7]);
        const int n = nextNumbers(f.get(), v) && !v.empty() ? tav::wholeOr<int>(v[0], 0) : 0;
        for (int j = 0; j < n && nextNumbers(f.get(), v); ++j) {
            if (j >= ComponentEntries || v.empty())
                continue;
            v.resize(6, 0.0);
            x.component[j] = tav::wholeOr<short>(v[0], 0);
            for (int k = 0; k < 5; ++k)
                entryColumn(x, k)[j] = float(v[std::size_t(k + 1)]);
        }
    }
    return true;
}

void writeStageReactions(short id, int stages, const StageReactions& w)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(KVDIRreplace(id, "W", "w"),
                                                      tav::closeWrittenFile);
    if (!f)
        return;
    std::FILE* out = f.get();
    for (int k = 0; k < 9; ++k)
        std::fprintf(out, k < 8 ? "%hd " : "%hd\n", w.header[k]);
    auto inStages = [stages](int s) { return s >= 1 && s <= stages; };
    auto writePairs = [&](const short* stage, const float* value) {
        short n = 0;
        for (int k = 0; k < MaxPairs; ++k)
            n = short(n + (inStages(stage[k]) ? 1 : 0));
        std::fprintf(out, "%hd\n", n);
        for (int k = 0; k < MaxPairs; ++k)
            if (inStages(stage[k]))
                std::fprintf(out, "%hd %e\n", stage[k], double(value[k]));
    };
    if (w.header[0] > 0)
        writePairs(w.values.stageA, w.values.valueA);
    if (w.header[1] > 0)
        writePairs(w.values.stageB, w.values.valueB);
    const int R = w.count(), cols = w.columns();
    short rows = 0;
    for (int r = 0; r < stages; ++r)
        rows = short(rows + (inStages(int(w.table[std::size_t(r * cols)])) ? 1 : 0));
    std::fprintf(out, "%hd\n", rows);
    for (int r = 0; r < stages; ++r) {
        const float* row = &w.table[std::size_t(r * cols)];
        if (!inStages(int(row[0])))
            continue;
        std::fprintf(out, "%hd ", short(row[0]));
        for (int k = 1; k <= R; ++k)
            if (int(row[k]) >= 1 && int(row[k]) <= R)
                std::fprintf(out, "%hd ", short(row[k]));
        std::fprintf(out, "\n");
    }
    for (const StageReaction& x : w.reactions) {
        std::fprintf(out, "%e %e %e %e %hd %hd %hd %e\n", double(x.real[0]), double(x.real[1]),
                     double(x.real[2]), double(x.real[3]), x.value, x.kind, x.flag, double(x.last));
        short n = 0;
        for (short c : x.component)
            n = short(n + (c >= 1 && c <= nc ? 1 : 0));
        std::fprintf(out, "%hd\n", n);
        for (int j = 0; j < ComponentEntries; ++j)
            if (x.component[j] >= 1 && x.component[j] <= nc)
                std::fprintf(out, "%hd %e %e %e %e %e\n", x.component[j], double(x.coefficient[j]),
                             double(x.second[j]), double(x.third[j]), double(x.fourth[j]),
                             double(x.fifth[j]));
    }
}

/// The counts form until the reactions number at most 300.
void editCounts(StageReactions& w)
{
    for (;;) {
        (void)Do_SS_Form("RINT", w.header, 0, SS_Prot(), sizeof w.header);
        if (w.header[0] >= 0 && w.header[1] >= 0 && w.count() <= MaxReactions)
            return;
        Disp_Error_Message(TooManyReactions);
    }
}

void editKinds(StageReactions& w)
{
    short kinds[MaxReactions] = {};
    for (std::size_t i = 0; i < w.reactions.size(); ++i)
        kinds[i] = w.reactions[i].kind;
    (void)Do_SS_Form("RTYPE", kinds, 0, SS_Prot(), sizeof kinds);
    for (std::size_t i = 0; i < w.reactions.size(); ++i)
        w.reactions[i].kind = kinds[i];
}

/// Whether the reaction's coefficients balance its components' molecular weights.
bool balanced(const StageReaction& x)
{
    double sum = 0.0, size = 1e-20;
    for (int j = 0; j < ComponentEntries; ++j) {
        const int c = x.component[j];
        if (c < 1 || c > nc || !cmp[c - 1])
            continue;
        const double m = double(x.coefficient[j]) * double(cmp[c - 1]->mw);
        sum += m;
        size += std::fabs(m);
    }
    return std::fabs(sum) / size <= 0.001;
}

void editReactions(StageReactions& w, bool checkBalance)
{
    static const char* const Forms[3] = {"RDISK", "RDISE", "RDISC"};
    tav::gui::walkReactions(w.count(), 1, [&](int i, int& target) {
        StageReaction& x = w.reactions[std::size_t(i - 1)];
        x.action = 0;
        x.target = 0;
        const char* form = Forms[x.kind >= 0 && x.kind <= 2 ? x.kind : 0];
        (void)Do_SS_Form(form, &x.value, i, SS_Prot(), sizeof x - sizeof x.kind);
        if (checkBalance && !balanced(x))
            Disp_Error_String("Error: Check reaction stoichiometrics");
        target = x.target;
        const int action = x.action;
        x.action = 0;
        x.target = 0;
        return action;
    });
}

void editStageTable(StageReactions& w, int stages)
{
    if (w.count() > 0)
        (void)doQuickSheet("RDRX", w.table.data(), short(stages), short(w.columns()), 0);
}

} // namespace

void edit_stage_reactions(EBUFFER* unit)
{
    if (!unit || unit->id < 1)
        return;
    const int stages = int(tav::gui::p(*unit, 2));
    if (stages < 1 || nc <= 0)
        return;
    const short id = unit->id;
    StageReactions w;
    if (!readStageReactions(id, stages, w)) {
        editCounts(w);
        resizeTable(w, stages);
        editKinds(w);
        (void)Do_SS_Form("RVOL", &w.values, 0, SS_Prot(), sizeof w.values);
        editReactions(w, false);
        editStageTable(w, stages);
    }
    for (int choice = 1;;) {
        choice = doQuickMenu("RELL.MSG", "@RD01", "@RD00", 7, 21, 1, choice);
        if (choice <= 0)
            break;
        switch (choice) {
        case 1:
            editCounts(w);
            resizeTable(w, stages);
            break;
        case 2:
            editKinds(w);
            break;
        case 3:
            (void)Do_SS_Form("RVOL", &w.values, 0, SS_Prot(), sizeof w.values);
            break;
        case 4:
            editReactions(w, true);
            break;
        case 5:
            editStageTable(w, stages);
            break;
        default:
            break;
        }
    }
    writeStageReactions(id, stages, w);
}
