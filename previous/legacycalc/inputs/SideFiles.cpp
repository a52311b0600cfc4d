// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's side files of reactors, columns and compressors, and their editors.
#include "previous/legacycalc/inputs/SideFiles.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/UnitType.h"
#include "engine/records.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Numbers.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/ChemicalData.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/legacycalc/RunControl.h"
#include "services/thermo/QuickSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

using tav::UnitType;

namespace vq4 {

namespace {

struct SideFileCloser
{
    void operator()(std::FILE* f) const { tav::closeWrittenFile(f); }
};
using SideFile = std::unique_ptr<std::FILE, SideFileCloser>;

int jobComponentCount()
{
    return std::clamp<int>(nc, 0, MaxComps);
}

/// The next line of the file; false at its end.
bool sideNextLine(std::FILE* f, char (&line)[MaxInputLine + 1])
{
    line[0] = '\0';
    bool cut = false;
    const short n = fgetwholeline(f, line, cut);
    return n > 0 || !std::feof(f);
}

/// The first whole number of a line.
short sideFirstNumber(char* line)
{
    short v = 0;
    fiform(line, &v, 1);
    return v;
}

/// Reads all of an open descriptor into the buffer from offset 0: the bytes read.
std::size_t sideReadAll(int fd, void* buffer, std::size_t size)
{
    std::size_t got = 0;
    auto* at = static_cast<unsigned char*>(buffer);
    while (got < size) {
        const std::int64_t n = tav::fileReadAt(fd, at + got, size - got, std::int64_t(got));
        if (n <= 0)
            break;
        got += std::size_t(n);
    }
    return got;
}

bool sideWriteAll(int fd, const void* buffer, std::size_t size)
{
    std::size_t put = 0;
    const auto* at = static_cast<const unsigned char*>(buffer);
    while (put < size) {
        const std::int64_t n = tav::fileWriteAt(fd, at + put, size - put, std::int64_t(put));
        if (n <= 0)
            return false;
        put += std::size_t(n);
    }
    return true;
}

short sideFormMode()
{
    return Get_SS_Form_Mode();
}

/// The element columns a sheet starts with: message `defaults` holds their number and then the
/// element numbers.
std::vector<short> defaultElements(short defaults)
{
    std::string text = engineMessage(defaults);
    std::vector<char> line(text.begin(), text.end());
    line.resize(std::max<std::size_t>(line.size() + 1, MaxInputLine + 1), '\0');
    short values[26] = {};
    fiform(line.data(), values, 26);
    const int n = std::clamp<int>(values[0], 0, 25);
    return {values + 1, values + 1 + n};
}

/// The atom sheet of an equilibrium or Gibbs reactor.
void editAtoms(
    EBUFFER* record, int columns, short defaults, short header1, short header2, const char* sheet)
{
    const int n = jobComponentCount();
    if (record == nullptr || n <= 0)
        return;
    AtomMatrix m;
    (void)readAtomFile(record->id, columns, m);
    std::vector<short> elements = defaultElements(defaults);
    elements.resize(std::min<std::size_t>(elements.size(), std::size_t(columns)));
    std::vector<short> matrix(std::size_t(n) * 20, 0);
    Get_Element_Matrix(idcom, short(n), matrix.data());
    for (int i = 0; i < n; ++i) {
        for (int pair = 0; pair < 10; ++pair) {
            const short element = matrix[std::size_t(i) * 20 + std::size_t(2 * pair)];
            const short count = matrix[std::size_t(i) * 20 + std::size_t(2 * pair) + 1];
            if (element <= 0 || count <= 0)
                continue;
            auto column = std::find(elements.begin(), elements.end(), element);
            if (column == elements.end()) {
                if (elements.size() >= std::size_t(columns))
                    continue;
                elements.push_back(element);
                column = elements.end() - 1;
            }
            m.atoms[std::size_t(i)][std::size_t(column - elements.begin())] = float(count);
        }
    }
    std::vector<float> table(std::size_t(n) * std::size_t(columns));
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < columns; ++c)
            table[std::size_t(i * columns + c)] = m.atoms[std::size_t(i)][std::size_t(c)];
    if (doQuickSheet(sheet, table.data(), short(n), short(columns), 0) == 0)
        return;
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < columns; ++c)
            m.atoms[std::size_t(i)][std::size_t(c)] = table[std::size_t(i * columns + c)];
    writeAtomFile(record->id, m, engineMessage(header1).c_str(), engineMessage(header2).c_str());
}

} // namespace

// --- kinetic reactions ---

bool readKineticReactions(short unit, KineticReactionFile& file)
{
    file = KineticReactionFile();
    SideFile f {KVDIRfopen(unit, "U", "r")};
    if (!f)
        return false;
    char line[MaxInputLine + 1];
    if (!sideNextLine(f.get(), line))
        return true;
    short header[2] = {0, 0};
    fiform(line, header, 2);
    file.count = header[0];
    file.rateForm = header[1];
    for (int r = 0; r < std::clamp<int>(file.count, 0, MaxUnitReactions); ++r) {
        RXN_REC x {};
        if (!sideNextLine(f.get(), line))
            break;
        frform(line, x.head, 5);
        if (!sideNextLine(f.get(), line))
            break;
        const short places = sideFirstNumber(line);
        short used = 0;
        for (int j = 0; j < places; ++j) {
            if (!sideNextLine(f.get(), line))
                break;
            float v[6] = {};
            frform(line, v, 6);
            // Places beyond the record's ten are read and dropped.
            // A component number that no 16 bits hold leaves the place unused.
            if (used < 10) {
                x.comp[used] = tav::wholeOr<short>(double(v[0]), 0);
                for (int k = 0; k < 5; ++k)
                    x.val[k][used] = v[k + 1];
                ++used;
            }
        }
        file.reactions.push_back(x);
        file.entries.push_back(used);
    }
    if (sideNextLine(f.get(), line)) {
        const int points = std::clamp<int>(sideFirstNumber(line), 0, MaxRatePoints);
        for (int j = 0; j < points && sideNextLine(f.get(), line); ++j) {
            float v[2] = {};
            frform(line, v, 2);
            file.x[std::size_t(j)] = v[0];
            file.y[std::size_t(j)] = v[1];
        }
    }
    return true;
}

void writeKineticReactions(short unit,
                           short n,
                           short rateForm,
                           const std::vector<RXN_REC>& reactions,
                           const std::array<float, MaxRatePoints>& x,
                           const std::array<float, MaxRatePoints>& y)
{
    SideFile f {KVDIRfopen(unit, "U", "w")};
    if (!f)
        return;
    std::fprintf(f.get(), "%hd %hd\n", n, rateForm);
    const int components = jobComponentCount();
    for (int r = 0; r < n; ++r) {
        const RXN_REC x0 =
            std::size_t(r) < reactions.size() ? reactions[std::size_t(r)] : RXN_REC {};
        std::fprintf(f.get(), "%e %e %e %e %e\n", double(x0.head[0]), double(x0.head[1]),
                     double(x0.head[2]), double(x0.head[3]), double(x0.head[4]));
        short places = 0;
        for (short c : x0.comp)
            places += c >= 1 && c <= components;
        std::fprintf(f.get(), "%hd\n", places);
        for (int j = 0; j < 10; ++j)
            if (x0.comp[j] >= 1 && x0.comp[j] <= components)
                std::fprintf(f.get(), "%hd %e %e %e %e %e\n", x0.comp[j], double(x0.val[0][j]),
                             double(x0.val[1][j]), double(x0.val[2][j]), double(x0.val[3][j]),
                             double(x0.val[4][j]));
    }
    short points = 0;
    for (float v : y)
        points += std::fabs(v) > 1e-20f;
    std::fprintf(f.get(), "%hd\n", points);
    for (std::size_t j = 0; j < y.size(); ++j)
        if (std::fabs(y[j]) > 1e-20f)
            std::fprintf(f.get(), "%e %e\n", double(x[j]), double(y[j]));
}

void edit_kinetic_reactions(EBUFFER* record)
{
    if (record == nullptr)
        return;
    constexpr short BatchReactor = tav::unitCode(tav::UnitType::BatchReactor);
    const float* p = record->params - 1; // p[k] is parameter k
    const short n = short(std::clamp<float>(p[20], 0.0f, float(MaxUnitReactions)));
    const short rateForm = short(p[4]);
    const short shown = short(p[34]);
    KineticReactionFile file;
    (void)readKineticReactions(record->id, file);
    std::vector<RXN_REC> reactions(MaxUnitReactions, RXN_REC {});
    std::copy_n(file.reactions.begin(), std::min<std::size_t>(file.reactions.size(), 300),
                reactions.begin());
    for (short r = 1; r <= n; ++r)
        if (record->type == BatchReactor || shown == 0 || shown == r)
            (void)Do_SS_Form("KRXN", &reactions[std::size_t(r - 1)], r, sideFormMode(),
                             sizeof(RXN_REC));
    // The rate table: 20 x values, then 20 y values.
    std::array<float, 2 * MaxRatePoints> table {};
    std::copy(file.x.begin(), file.x.end(), table.begin());
    std::copy(file.y.begin(), file.y.end(), table.begin() + MaxRatePoints);
    if (rateForm == 4)
        (void)Do_SS_Form(record->type == BatchReactor ? "BRTP" : "KRTP", table.data(), record->id,
                         sideFormMode(), sizeof table);
    else if (rateForm == 6 && record->type == BatchReactor)
        (void)Do_SS_Form("BRTH", table.data(), record->id, sideFormMode(), sizeof table);
    std::copy_n(table.begin(), MaxRatePoints, file.x.begin());
    std::copy_n(table.begin() + MaxRatePoints, MaxRatePoints, file.y.begin());
    writeKineticReactions(record->id, n, rateForm, reactions, file.x, file.y);
}

// --- atom files ---

bool readAtomFile(short unit, int columns, AtomMatrix& m)
{
    const int n = jobComponentCount();
    m.columns = columns;
    m.atoms.assign(std::size_t(n), {});
    SideFile f {KVDIRfopen(unit, "G", "r")};
    if (!f)
        return false;
    char line[MaxInputLine + 1];
    int fileColumns = columns;
    if (!sideNextLine(f.get(), line))
        return true;
    if (columns == 25)
        fileColumns = std::clamp<int>(sideFirstNumber(line), 0, 25);
    if (!sideNextLine(f.get(), line))
        return true;
    while (sideNextLine(f.get(), line)) {
        if (line[0] == '\0')
            continue;
        float v[26] = {};
        frform(line, v, short(fileColumns + 1));
        // An id that no 16 bits hold names no component (member compares magnitudes).
        const short at = member(tav::wholeOr<short>(double(v[0]), -1), idcom, n);
        if (at < 0)
            continue;
        auto& row = m.atoms[std::size_t(at)];
        if (columns == 25 && fileColumns != 25) {
            // An older file of 14 columns: 1 to 9 stay, 10 to 14 go to 21 to 25.
            for (int c = 0; c < std::min(fileColumns, 14); ++c)
                row[std::size_t(c < 9 ? c : c + 11)] = v[c + 1];
        } else {
            for (int c = 0; c < columns; ++c)
                row[std::size_t(c)] = v[c + 1];
        }
    }
    return true;
}

void writeAtomFile(short unit, const AtomMatrix& m, const char* header1, const char* header2)
{
    SideFile f {KVDIRfopen(unit, "G", "w")};
    if (!f)
        return;
    std::fprintf(f.get(), "%s\n", header1);
    std::fprintf(f.get(), "%s\n", header2);
    const int n = std::min<int>(jobComponentCount(), int(m.atoms.size()));
    for (int i = 0; i < n; ++i) {
        std::fprintf(f.get(), "%4d ", int(idcom[i]));
        for (int c = 0; c < m.columns; ++c)
            std::fprintf(f.get(), m.columns == 25 ? " %d" : " %3d",
                         int(m.atoms[std::size_t(i)][std::size_t(c)]));
        std::fprintf(f.get(), "\n");
    }
}

void edit_atom_matrix(EBUFFER* record)
{
    editAtoms(record, 14, 1764, 1762, 1763, "GATOM");
}

void edit_gibbs_atoms(EBUFFER* record)
{
    editAtoms(record, 25, 3074, 3075, 3076, "GBATOM");
}

short atoms_missing(short unit)
{
    SideFile f {KVDIRfopen(unit, "G", "r")};
    if (!f)
        return 1;
    const int n = jobComponentCount();
    std::vector<bool> has(std::size_t(n), false);
    char line[MaxInputLine + 1];
    // The first line of a Gibbs reactor's file starts with its number of columns; that of an
    // equilibrium reactor is a heading, and its file has 14 columns.
    int columns = 14;
    if (sideNextLine(f.get(), line)) {
        const short first = sideFirstNumber(line);
        if (first >= 1 && first <= 25)
            columns = first;
    }
    (void)sideNextLine(f.get(), line);
    while (sideNextLine(f.get(), line)) {
        float v[26] = {};
        frform(line, v, short(columns + 1));
        // An id that no 16 bits hold names no component (member compares magnitudes).
        const short at = member(tav::wholeOr<short>(double(v[0]), -1), idcom, n);
        if (at < 0)
            continue;
        double sum = 0.0;
        for (int c = 1; c <= columns; ++c)
            sum += v[c];
        if (sum > 0.0)
            has[std::size_t(at)] = true;
    }
    return std::find(has.begin(), has.end(), false) != has.end() ? 1 : 0;
}

// --- reactive distillation ---

namespace {

struct StageList
{
    short count = 0;
    std::array<short, 20> stage {};
    std::array<float, 20> value {};
};

struct ReactiveDistillation
{
    short header[9] = {};
    StageList kinetic, equilibrium;
    std::vector<std::vector<short>> table; ///< per stage (index stage - 1), its reactions
    std::vector<RXN_REC> reactions;
    int total() const { return header[0] + header[1]; }
};

void readStageList(std::FILE* f, int stages, StageList& list)
{
    char line[MaxInputLine + 1];
    if (!sideNextLine(f, line))
        return;
    const int n = sideFirstNumber(line);
    for (int j = 0; j < n && sideNextLine(f, line); ++j) {
        float v[2] = {};
        frform(line, v, 2);
        const short s = tav::wholeOr<short>(double(v[0]), 0);
        if (s >= 1 && s <= stages && list.count < 20) {
            list.stage[std::size_t(list.count)] = s;
            list.value[std::size_t(list.count)] = v[1];
            ++list.count;
        }
    }
}

void writeStageList(std::FILE* f, const StageList& list)
{
    std::fprintf(f, "%hd\n", list.count);
    for (int j = 0; j < list.count; ++j)
        std::fprintf(f, "%hd %e\n", list.stage[std::size_t(j)], double(list.value[std::size_t(j)]));
}

void readReactiveDistillation(short unit, int stages, ReactiveDistillation& d)
{
    d.table.assign(std::size_t(stages), {});
    d.reactions.assign(MaxUnitReactions, RXN_REC {});
    SideFile f {KVDIRfopen(unit, "W", "r")};
    if (!f)
        return;
    char line[MaxInputLine + 1];
    if (!sideNextLine(f.get(), line))
        return;
    fiform(line, d.header, 9);
    if (d.header[0] > 0)
        readStageList(f.get(), stages, d.kinetic);
    if (d.header[1] > 0)
        readStageList(f.get(), stages, d.equilibrium);
    const int total = std::clamp(d.total(), 0, MaxUnitReactions);
    if (sideNextLine(f.get(), line)) {
        const int rows = sideFirstNumber(line);
        for (int j = 0; j < rows && sideNextLine(f.get(), line); ++j) {
            short v[MaxUnitReactions + 1] = {};
            fiform(line, v, short(total + 1));
            if (v[0] < 1 || v[0] > stages)
                continue;
            auto& row = d.table[std::size_t(v[0] - 1)];
            for (int k = 1; k <= total; ++k)
                if (v[k] >= 1 && v[k] <= total)
                    row.push_back(v[k]);
        }
    }
    for (int r = 0; r < total && sideNextLine(f.get(), line); ++r) {
        RXN_REC& x = d.reactions[std::size_t(r)];
        float v[6] = {};
        frform(line, v, 6);
        const short kind = tav::wholeOr<short>(double(v[5]), 0),
                    second = tav::wholeOr<short>(double(v[4]), 0);
        std::memcpy(&x.head[0], &kind, 2);
        std::memcpy(reinterpret_cast<unsigned char*>(&x.head[0]) + 2, &second, 2);
        for (int k = 0; k < 4; ++k)
            x.head[k + 1] = v[k];
        if (!sideNextLine(f.get(), line))
            break;
        const int places = sideFirstNumber(line);
        int used = 0;
        for (int j = 0; j < places && sideNextLine(f.get(), line); ++j) {
            float c[6] = {};
            frform(line, c, 6);
            if (used < 10) {
                x.comp[used] = short(c[0]);
                for (int k = 0; k < 5; ++k)
                    x.val[k][used] = c[k + 1];
                ++used;
            }
        }
    }
}

void writeReactiveDistillation(short unit, const ReactiveDistillation& d)
{
    SideFile f {KVDIRfopen(unit, "W", "w")};
    if (!f)
        return;
    for (int k = 0; k < 9; ++k)
        std::fprintf(f.get(), k < 8 ? "%hd " : "%hd\n", d.header[k]);
    if (d.header[0] > 0)
        writeStageList(f.get(), d.kinetic);
    if (d.header[1] > 0)
        writeStageList(f.get(), d.equilibrium);
    const int total = std::clamp(d.total(), 0, MaxUnitReactions);
    short rows = 0;
    for (const auto& row : d.table)
        rows += !row.empty();
    std::fprintf(f.get(), "%hd\n", rows);
    for (std::size_t s = 0; s < d.table.size(); ++s) {
        if (d.table[s].empty())
            continue;
        std::fprintf(f.get(), "%hd ", short(s + 1));
        for (short r : d.table[s])
            std::fprintf(f.get(), "%hd ", r);
        std::fprintf(f.get(), "\n");
    }
    const int components = jobComponentCount();
    for (int r = 0; r < total; ++r) {
        const RXN_REC& x = d.reactions[std::size_t(r)];
        short kind = 0, second = 0;
        std::memcpy(&kind, &x.head[0], 2);
        std::memcpy(&second, reinterpret_cast<const unsigned char*>(&x.head[0]) + 2, 2);
        std::fprintf(f.get(), "%e %e %e %e %hd %hd\n", double(x.head[1]), double(x.head[2]),
                     double(x.head[3]), double(x.head[4]), second, kind);
        short places = 0;
        for (short c : x.comp)
            places += c >= 1 && c <= components;
        std::fprintf(f.get(), "%hd\n", places);
        for (int j = 0; j < 10; ++j)
            if (x.comp[j] >= 1 && x.comp[j] <= components)
                std::fprintf(f.get(), "%hd %e %e %e %e %e\n", x.comp[j], double(x.val[0][j]),
                             double(x.val[1][j]), double(x.val[2][j]), double(x.val[3][j]),
                             double(x.val[4][j]));
    }
}

/// The header form, again until the reactions fit the unit's records. A form that is not
/// confirmed (or cannot be shown) ends the loop with the counts cut to fit, so that no window
/// waits for an answer that cannot come.
void reactionCountForm(ReactiveDistillation& d, short unit)
{
    for (;;) {
        const int confirmed = Do_SS_Form("RINT", d.header, unit, sideFormMode(), sizeof d.header);
        if (d.total() <= MaxUnitReactions)
            return;
        if (confirmed <= 0) {
            d.header[0] = short(std::clamp<int>(d.header[0], 0, MaxUnitReactions));
            d.header[1] = short(std::clamp<int>(d.header[1], 0, MaxUnitReactions - d.header[0]));
            return;
        }
        Disp_Error_String(engineMessage(1760).c_str());
    }
}

void reactionForms(ReactiveDistillation& d, short unit)
{
    for (int r = 0; r < std::clamp(d.total(), 0, MaxUnitReactions); ++r) {
        short kind = 0;
        std::memcpy(&kind, &d.reactions[std::size_t(r)].head[0], 2);
        (void)Do_SS_Form(kind == 0 ? "RDISK" : "RDISE", &d.reactions[std::size_t(r)], r + 1,
                         sideFormMode(), sizeof(RXN_REC));
    }
    (void)unit;
}

void stageSheet(ReactiveDistillation& d)
{
    const int total = std::clamp(d.total(), 0, MaxUnitReactions);
    const int stages = int(d.table.size());
    if (total <= 0 || stages <= 0)
        return;
    const int cols = total + 1;
    std::vector<float> sheet(std::size_t(stages * cols), 0.0f);
    for (int s = 0; s < stages; ++s) {
        sheet[std::size_t(s * cols)] = float(s + 1);
        int k = 1;
        for (short r : d.table[std::size_t(s)])
            if (k < cols)
                sheet[std::size_t(s * cols + k++)] = float(r);
    }
    if (doQuickSheet("RDRX", sheet.data(), short(stages), short(cols), 0) == 0)
        return;
    for (int s = 0; s < stages; ++s) {
        auto& row = d.table[std::size_t(s)];
        row.clear();
        for (int k = 1; k < cols; ++k) {
            const int r = int(sheet[std::size_t(s * cols + k)]);
            if (r >= 1 && r <= total)
                row.push_back(short(r));
        }
    }
}

void stageListsForm(ReactiveDistillation& d, short unit)
{
    // The two lists side by side as the form shows them: counts, stages, values.
    struct
    {
        short kc, ec;
        short ks[20], es[20];
        float kv[20], ev[20];
    } lists {};
    lists.kc = d.kinetic.count;
    lists.ec = d.equilibrium.count;
    std::copy(d.kinetic.stage.begin(), d.kinetic.stage.end(), lists.ks);
    std::copy(d.equilibrium.stage.begin(), d.equilibrium.stage.end(), lists.es);
    std::copy(d.kinetic.value.begin(), d.kinetic.value.end(), lists.kv);
    std::copy(d.equilibrium.value.begin(), d.equilibrium.value.end(), lists.ev);
    (void)Do_SS_Form("RVOL", &lists, unit, sideFormMode(), sizeof lists);
    const int stages = int(d.table.size());
    const auto take = [stages](short count, const short* s, const float* v, StageList& out) {
        out = StageList();
        for (int j = 0; j < std::clamp<int>(count, 0, 20); ++j)
            if (s[j] >= 1 && s[j] <= stages) {
                out.stage[std::size_t(out.count)] = s[j];
                out.value[std::size_t(out.count)] = v[j];
                ++out.count;
            }
    };
    take(lists.kc, lists.ks, lists.kv, d.kinetic);
    take(lists.ec, lists.es, lists.ev, d.equilibrium);
}

void reactionKindsForm(ReactiveDistillation& d, short unit)
{
    const int total = std::clamp(d.total(), 0, MaxUnitReactions);
    std::vector<short> kinds(MaxUnitReactions, 0);
    for (int r = 0; r < total; ++r)
        std::memcpy(&kinds[std::size_t(r)], &d.reactions[std::size_t(r)].head[0], 2);
    (void)Do_SS_Form("RTYPE", kinds.data(), unit, sideFormMode(), kinds.size() * sizeof(short));
    for (int r = 0; r < total; ++r)
        std::memcpy(&d.reactions[std::size_t(r)].head[0], &kinds[std::size_t(r)], 2);
}

} // namespace

void edit_reactive_distillation(EBUFFER* record)
{
    if (record == nullptr)
        return;
    const int stages = int(record->params[1]);
    if (stages < 1 || jobComponentCount() <= 0)
        return;
    const short unit = record->id;
    ReactiveDistillation d;
    readReactiveDistillation(unit, stages, d);
    SideFile existing {KVDIRfopen(unit, "W", "r")};
    const bool isNew = !existing;
    existing.reset();
    if (isNew) {
        reactionCountForm(d, unit);
        reactionKindsForm(d, unit);
        stageListsForm(d, unit);
        reactionForms(d, unit);
        stageSheet(d);
    }
    int choice = 1;
    for (;;) {
        Repaint_Wndo();
        choice = doQuickMenu("RELL.MSG", "@RD01", "@RD00", choice, 0, 0, 0);
        if (choice <= 0)
            break;
        switch (choice) {
        case 1:
            reactionCountForm(d, unit);
            break;
        case 2:
            reactionKindsForm(d, unit);
            break;
        case 3:
            stageListsForm(d, unit);
            break;
        case 4:
            reactionForms(d, unit);
            break;
        case 5:
            stageSheet(d);
            break;
        default:
            break;
        }
    }
    writeReactiveDistillation(unit, d);
}

// --- the crude tower ---

namespace {

constexpr std::size_t TowerBytes = 5594;
constexpr std::size_t EstimatesAt = 5194;

float towerValue(const CRUDE_IN& r, std::size_t at)
{
    float v = 0.0f;
    std::memcpy(&v, r.bytes + at, 4);
    return v;
}
short towerCount(const CRUDE_IN& r, int s)
{
    short v = 0;
    std::memcpy(&v, r.bytes + 2 * s, 2);
    return std::clamp<short>(v, 0, 10);
}

void towerStageRecords(CRUDE_IN& r, short unit)
{
    for (int i = 0; i < 10; ++i) {
        unsigned char* at = r.bytes + 3046 + 200 * std::size_t(i);
        (void)Do_SS_Form("STGX", at, i + 1, sideFormMode(), 200);
        float first = 0.0f;
        std::memcpy(&first, at, 4);
        if (!(first > 0.0f))
            break;
    }
    (void)unit;
}

void towerSections(CRUDE_IN& r, const char* form, int section, std::size_t start, std::size_t size)
{
    for (int i = 0; i < towerCount(r, section); ++i)
        (void)Do_SS_Form(form, r.bytes + start + size * std::size_t(i), i + 1, sideFormMode(),
                         size);
}

void towerForm(CRUDE_IN& r, int choice, EBUFFER* record)
{
    switch (choice) {
    case 1:
        (void)Do_SS_Form("CONF", r.bytes, record->id, sideFormMode(), 10);
        break;
    case 2:
        (void)Do_SS_Form("COLM", r.bytes + 10, record->id, sideFormMode(), 64);
        break;
    case 3:
        (void)Do_SS_Form("COND", r.bytes + 74, record->id, sideFormMode(), 136);
        break;
    case 4:
        (void)Do_SS_Form("REBL", r.bytes + 210, record->id, sideFormMode(), 120);
        break;
    case 5:
        towerSections(r, "STRP", 0, 330, 100);
        break;
    case 6:
        towerSections(r, "PMPA", 1, 1330, 64);
        break;
    case 7:
        towerSections(r, "EXCH", 2, 1970, 20);
        break;
    case 8:
        towerSections(r, "SIDE", 3, 2170, 88);
        break;
    case 9:
        towerStageRecords(r, record->id);
        break;
    case 10:
        (void)Do_SS_Form("CONX", r.bytes + 5046, record->id, sideFormMode(), 148);
        break;
    case 11: {
        float estimates[100];
        std::memcpy(estimates, r.bytes + EstimatesAt, sizeof estimates);
        if (doQuickSheet("ESTI", estimates, 20, 5, 0) != 0)
            std::memcpy(r.bytes + EstimatesAt, estimates, sizeof estimates);
        break;
    }
    case 12:
        (void)Do_SS_Form("TCOST", record->params + 59, record->id, sideFormMode(),
                         sizeof(float) * 191);
        break;
    default:
        break;
    }
}

} // namespace

short read_tower_record(short unit, CRUDE_IN* record)
{
    const int fd = KVDIRopen(unit, "C", tav::OpenReadOnly, 0);
    if (fd < 0 || record == nullptr) {
        if (fd >= 0)
            tav::fileClose(fd);
        return -1;
    }
    (void)sideReadAll(fd, record->bytes, TowerBytes);
    tav::fileClose(fd);
    return 0;
}

bool read_whole_tower_record(short unit, CRUDE_IN& record)
{
    std::memset(record.bytes, 0, sizeof record.bytes);
    const int fd = unit > 0 ? KVDIRopen(unit, "C", tav::OpenReadOnly, 0) : -1;
    if (fd < 0)
        return false;
    const bool whole = sideReadAll(fd, record.bytes, TowerBytes) == TowerBytes;
    tav::fileClose(fd);
    if (!whole)
        std::memset(record.bytes, 0, sizeof record.bytes);
    return whole;
}

void edit_crude_tower(EBUFFER* record)
{
    if (record == nullptr)
        return;
    const short unit = record->id;
    short existed = 0;
    const int fd = open_dir_binary(unit, "C", &existed);
    if (fd < 0)
        return;
    CRUDE_IN r {};
    if (existed != 0)
        (void)sideReadAll(fd, r.bytes, TowerBytes);
    if (existed == 0)
        for (int choice = 1; choice <= 11; ++choice)
            towerForm(r, choice, record);
    int choice = 1;
    for (;;) {
        Repaint_Wndo();
        choice = doQuickMenu("RELL.MSG", "@EC01", "@EC00", choice, 0, 0, 0);
        if (choice <= 0)
            break;
        towerForm(r, choice, record);
    }
    // The tower's total stages: the main column's and those of its side strippers.
    int total = int(towerValue(r, 10));
    for (int i = 0; i < towerCount(r, 0); ++i)
        total += int(towerValue(r, 330 + 100 * std::size_t(i)));
    record->params[1] = float(total);
    EBUFFER stored {};
    if (readUnitRecord(unit, &stored) == 0) {
        stored.params[1] = float(total);
        vq4::Put_Unit_Rec(&stored, unit);
        Clear_Unit_Rec_Cache();
    }
    short inUse = 0;
    for (int i = 0; i < 10; ++i)
        inUse += towerValue(r, 3046 + 200 * std::size_t(i)) > 0.0f;
    std::memcpy(r.bytes + 8, &inUse, 2);
    (void)sideWriteAll(fd, r.bytes, TowerBytes);
    tav::fileClose(fd);
    if (SideFile e {KVDIRfopen(unit, "E", "w")}) {
        for (int row = 0; row < 20; ++row) {
            float v[5];
            std::memcpy(v, r.bytes + EstimatesAt + 20 * std::size_t(row), sizeof v);
            if (int(v[0]) > 0)
                std::fprintf(e.get(), "%d %e %e %e %e \n", int(v[0]), double(v[1]), double(v[2]),
                             double(v[3]), double(v[4]));
        }
    }
}

// --- efficiencies and compressor curves ---

void edit_stage_efficiencies(short unit)
{
    float table[40] = {};
    if (SideFile f {KVDIRfopen(unit, "OEFF", "r")}) {
        char line[MaxInputLine + 1];
        for (int row = 0; row < 20 && fgetline(f.get(), line) > 0; ++row)
            frform(line, table + 2 * row, 2);
    }
    (void)doQuickSheet("OEFF", table, 20, 2, 0);
    if (SideFile f {KVDIRfopen(unit, "OEFF", "w")})
        for (int row = 0; row < 20; ++row)
            if (int(table[2 * row]) > 0)
                std::fprintf(f.get(), "%d %e\n", int(table[2 * row]), double(table[2 * row + 1]));
}

namespace {

constexpr std::size_t CurveFloats = 630;
constexpr int CurveMode = 5;
constexpr int MaxCurves = 10;

/// Moves the rows of a curve table whose first value is not positive behind those that have one,
/// keeping the order of both.
void closeUpCurve(float (&work)[61])
{
    for (int j = 0; j < 20; ++j) {
        if (work[1 + j] > 0.0f)
            continue;
        for (int k = j + 1; k < 20; ++k) {
            if (work[1 + k] > 0.0f) {
                for (int col = 0; col < 3; ++col) {
                    work[1 + 20 * col + j] = work[1 + 20 * col + k];
                    work[1 + 20 * col + k] = 0.0f;
                }
                break;
            }
        }
    }
}

} // namespace

void edit_performance_curves(EBUFFER* record)
{
    if (record == nullptr || int(record->params[1]) != CurveMode)
        return;
    const short unit = record->id;
    if (record->params[24] > float(MaxCurves))
        record->params[24] = float(MaxCurves);
    const int curves = int(record->params[24]);
    if (curves <= 1) {
        float table[120] = {};
        if (SideFile f {KVDIRfopen(unit, "O", "r")}) {
            char line[MaxInputLine + 1];
            for (int row = 0; row < 40 && fgetline(f.get(), line) > 0; ++row)
                frform(line, table + 3 * row, 3);
        }
        (void)doQuickSheet("PERF", table, 40, 3, 0);
        if (SideFile f {KVDIRfopen(unit, "O", "w")})
            for (int row = 0; row < 40; ++row)
                if (table[3 * row] > 0.0f)
                    std::fprintf(f.get(), "%e %e %e \n", double(table[3 * row]),
                                 double(table[3 * row + 1]), double(table[3 * row + 2]));
        return;
    }
    short existed = 0;
    const int fd = open_dir_binary(unit, "MP", &existed);
    if (fd < 0)
        return;
    float t[CurveFloats] = {};
    if (existed != 0 && sideReadAll(fd, t, sizeof t) != sizeof t)
        std::fill(std::begin(t), std::end(t), 0.0f);
    for (int c = 0; c < curves; ++c) {
        float work[61] = {};
        work[0] = t[20 + c];
        std::copy_n(t, 20, work + 1);
        std::copy_n(t + 30 + 20 * c, 20, work + 21);
        std::copy_n(t + 230 + 20 * c, 20, work + 41);
        (void)Do_SS_Form(c == 0 ? "MPERF0" : "MPERFX", work, unit, sideFormMode(), sizeof work);
        closeUpCurve(work);
        t[20 + c] = work[0];
        std::copy_n(work + 1, 20, t);
        std::copy_n(work + 21, 20, t + 30 + 20 * c);
        std::copy_n(work + 41, 20, t + 230 + 20 * c);
    }
    (void)sideWriteAll(fd, t, sizeof t);
    tav::fileClose(fd);
}

// --- mass-transfer data of a simultaneous-correction column ---

void edit_mt_packing(EBUFFER* record)
{
    if (record == nullptr)
        return;
    float* p = record->params - 1; // p[k] is parameter k
    static const int params[15] = {64,  84,  150, 151, 152, 153, 154, 155,
                                   156, 157, 158, 159, 160, 161, 176};
    static const float defaults[7] = {25.0f, 223.0f, 12.4f, 25.9f, 18.0f, 0.95f, 45.0f};
    float values[15];
    for (int i = 0; i < 15; ++i) {
        values[i] = p[params[i]];
        if (params[i] >= 154 && params[i] <= 160 && !(values[i] > 0.0f))
            values[i] = defaults[params[i] - 154];
    }
    (void)Do_SS_Form("MTPACK", values, record->id, sideFormMode(), sizeof values);
    for (int i = 0; i < 15; ++i)
        p[params[i]] = values[i];
}

void edit_mt_tray(EBUFFER* record)
{
    if (record == nullptr)
        return;
    float* p = record->params - 1;
    int params[21] = {162, 64, 84, 150};
    for (int k = 0; k < 12; ++k)
        params[4 + k] = 163 + k; // 163 to 174
    for (int k = 0; k < 5; ++k)
        params[16 + k] = 175 + k; // 175 to 179
    float values[22];
    const int stored = int(p[61]);
    values[0] = stored == 2 ? 1.0f : stored == 3 ? 2.0f : 0.0f;
    for (int i = 0; i < 21; ++i)
        values[1 + i] = p[params[i]];
    if (!(p[177] > 0.0f))
        values[1 + 18] = 0.11f;
    if (!(p[178] > 0.0f))
        values[1 + 19] = 0.5f;
    (void)Do_SS_Form("MTTRAY", values, record->id, sideFormMode(), sizeof values);
    const int choice = int(values[0]);
    if (choice == 0 || choice == 1 || choice == 2)
        p[61] = choice == 0 ? 0.0f : choice == 1 ? 2.0f : 3.0f;
    for (int i = 0; i < 21; ++i)
        p[params[i]] = values[1 + i];
}

void edit_column_extras(EBUFFER* record)
{
    if (!record || record->id < 1)
        return;
    const short type = record->type;
    if (!tav::hasTrayEditor(type))
        return;
    const float* p = record->params - 1; // p[k] is parameter k
    // Parameter 52 counts a column's reactions, 55 (108 for a tower) is its efficiency option
    // (1 overall stage efficiencies, 2 component efficiencies, which these editors do not keep)
    // and 56 its mass-transfer model (1 packing, 2 trays), as the column's set-up reads them.
    if (type == UnitType::Scds && p[52] > 0.0f)
        edit_reactive_distillation(record);
    const float efficiency = type == UnitType::Tower ? p[108] : p[55];
    if (efficiency > 0.0f && efficiency <= 1.1f)
        edit_stage_efficiencies(record->id);
    if (type == UnitType::Scds) {
        if (int(p[56]) == 1)
            edit_mt_packing(record);
        else if (int(p[56]) == 2)
            edit_mt_tray(record);
    }
}

void edit_equilibrium_reactions(EBUFFER* record)
{
    if (!record || record->id < 1 || record->type != UnitType::Equilibrium)
        return;
    const float* p = record->params - 1; // p[k] is parameter k
    // The reactor's input check asks for the atoms in the same case (parameter 8 is 1 and 31 is
    // 0).
    if (int(p[8]) == 1 && int(p[31]) == 0)
        edit_atom_matrix(record);
}

} // namespace vq4
