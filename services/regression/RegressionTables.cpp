// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Regression data tables and single-component data files.
#include "services/regression/RegressionTables.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/jobpaths.h"
#include "engine/props/MixtureMass.h"
#include "engine/thermo/CompRecords.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "services/thermo/QuickSheet.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace tav::regression {

int tableColumns(short kind, int n)
{
    switch (kind) {
    case VleTable:
        return 2 * n + 1;
    case BubbleTable:
        return n + 2;
    case LleTable:
        return 2 * n;
    case GammaTable:
        return 2 * n + 1;
    default:
        return 0;
    }
}

std::vector<float> newTable(int columns)
{
    return std::vector<float>(std::size_t(TableRows) * std::size_t(columns > 0 ? columns : 1),
                              0.0f);
}

bool readRegressionInput(const char* path, RegressionInput& in)
{
    std::FILE* f = std::fopen(path ? path : "", "r");
    if (!f)
        return false;
    char line[MaxInputLine + 1];
    bool cut = false;
    int G = 0, I = 0, R = 0;
    bool ok = fgetwholeline(f, line, cut) > 0 &&
              std::sscanf(line, "%d %d %d %d %d %d", &in.parameters, &in.points, &in.values, &G, &I,
                          &R) == 6 &&
              in.parameters >= 0 && G >= 0 && I >= 0 && R >= 0;
    for (int k = 0; ok && k < in.parameters + G; ++k)
        ok = !std::feof(f) && fgetwholeline(f, line, cut) >= 0;
    for (int k = 0; ok && k < I; ++k) {
        short v = 0;
        ok = fgetwholeline(f, line, cut) > 0 && std::sscanf(line, "%hd", &v) == 1;
        in.ints.push_back(v);
    }
    for (int k = 0; ok && k < R; ++k) {
        double v = 0;
        ok = fgetwholeline(f, line, cut) > 0 && std::sscanf(line, "%lf", &v) == 1;
        in.reals.push_back(v);
    }
    std::fclose(f);
    return ok;
}

} // namespace tav::regression

namespace {

/// The composition blocks of a table kind: their number, the column of the first block and
/// their length.
struct Blocks
{
    int count = 0, first = 0, length = 0;
};

Blocks blocksOf(short kind, short columns)
{
    switch (kind) {
    case 2:
        return {2, 3, (columns - 3) / 2};
    case 3:
        return {1, 3, columns - 3};
    case 4:
        return {2, 2, (columns - 2) / 2};
    case 5:
        return {1, 2, (columns - 3) / 2};
    case 17:
    case 19:
    case 20:
    case 21:
        return {1, 2, nc - 1};
    case 18:
        return {1, 2, (columns - 3) / 2};
    default:
        return {};
    }
}

double weightOf(int i)
{
    return cmp[i] ? double(cmp[i]->mw) : 0.0;
}

/// The nc fractions of a block: its m values and the rest of 1 (0 when negative).
std::vector<float> completed(const float* block, int m)
{
    std::vector<float> x(std::size_t(nc > 0 ? nc : 1), 0.0f);
    double sum = 0.0;
    for (int i = 0; i < m && i < nc; ++i) {
        x[std::size_t(i)] = block[i];
        sum += block[i];
    }
    if (m < nc)
        x[std::size_t(m)] = float(sum < 1.0 ? 1.0 - sum : 0.0);
    return x;
}

void convert(short kind, float* table, short columns, bool toMass)
{
    const Blocks b = blocksOf(kind, columns);
    if (b.count == 0 || b.length <= 0 || nc < 1 || !table)
        return;
    for (int r = 0; r < tav::regression::TableRows; ++r)
        for (int k = 0; k < b.count; ++k) {
            float* block = table + r * columns + b.first + k * b.length;
            std::vector<float> x = completed(block, b.length);
            if (toMass) {
                const double mw = fmass(x.data());
                if (mw > 0.0)
                    for (int i = 0; i < b.length; ++i)
                        block[i] = float(block[i] * weightOf(i) / mw);
            } else {
                for (int i = 0; i < nc; ++i) {
                    const double w = weightOf(i);
                    x[std::size_t(i)] = w > 0.0 ? float(x[std::size_t(i)] / w) : 0.0f;
                }
                std::vector<float> y(x.size(), 0.0f);
                float total = 0.0f;
                normalize(x.data(), nc, y.data(), &total);
                for (int i = 0; i < b.length; ++i)
                    block[i] = y[std::size_t(i)];
            }
        }
}

/// Reads the points of a single-component data file as sheet rows (T, value, weight).
void readPoints(const std::string& path, float* table)
{
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return;
    char line[MaxInputLine + 1];
    int r = 0;
    bool cut = false;
    while (r < tav::regression::TableRows && !std::feof(f)) {
        if (fgetwholeline(f, line, cut) <= 0)
            continue;
        double a = 0, b = 0, c = 0;
        if (std::sscanf(line, "%lf %lf %lf", &a, &b, &c) < 1)
            continue;
        table[r * 3 + 0] = float(b);
        table[r * 3 + 1] = float(c);
        table[r * 3 + 2] = float(a);
        ++r;
    }
    std::fclose(f);
}

} // namespace

int load_table(std::FILE* f, float* table, short columns)
{
    if (!f || !table || columns < 1)
        return 0;
    char line[MaxInputLine + 1];
    char token[MaxInputLine + 1];
    int r = 0;
    bool cut = false;
    for (; r < tav::regression::TableRows; ++r) {
        if (std::feof(f) || fgetwholeline(f, line, cut) <= 0)
            break;
        for (int c = 0; c < columns; ++c) {
            token[0] = '\0';
            popkey(line, token);
            table[r * columns + c] = float(std::atof(token));
        }
    }
    return r;
}

void save_table(std::FILE* f, short kind, float* table, short columns, short* rows)
{
    short written = 0;
    if (table && columns > 1) {
        const int fixed = (kind == 2 || kind == 3)                 ? 2
                          : (kind == 4 || kind == 5 || kind == 18) ? 1
                                                                   : 0;
        for (int r = 0; r < tav::regression::TableRows; ++r) {
            float* row = table + r * columns;
            double sum = 0.0;
            for (int c = 1; c < columns; ++c)
                sum += row[c];
            if (sum == 0.0)
                continue;
            if (row[0] == 0.0f)
                row[0] = 1.0f;
            for (int c = 1; c <= fixed && r > 0; ++c)
                if (!(row[c] > 0.0f))
                    row[c] = table[c];
            if (f) {
                for (int c = 0; c < columns; ++c)
                    std::fprintf(f, "%e ", double(row[c]));
                std::fprintf(f, "\n");
            }
            ++written;
        }
    }
    if (rows)
        *rows = written;
}

void table_to_mass_basis(short kind, float* table, short columns, short basis)
{
    if (basis != 0)
        convert(kind, table, columns, true);
}

void table_to_mole_basis(short kind, float* table, short columns, short basis)
{
    if (basis != 0)
        convert(kind, table, columns, false);
}

short edit_table(const char* path, const char* sheet, short columns, short kind, short basis)
{
    if (columns <= 0 || !path)
        return 0;
    char copy[MaxInputLine + 1];
    char token[MaxInputLine + 1];
    std::snprintf(copy, sizeof copy, "%s", path);
    if (popkey(copy, token) == 0 || token[0] == '\0')
        return 0;
    const std::string file = tav::resolveCase(tav::nativePath(path));
    std::vector<float> table = tav::regression::newTable(columns);
    if (std::FILE* f = std::fopen(file.c_str(), "r")) {
        char line[MaxInputLine + 1];
        bool cut = false;
        fgetwholeline(f, line, cut);
        // A file whose first line holds no count is read as a file of the caller's columns.
        int count = columns;
        std::sscanf(line, "%d", &count);
        if (count <= columns)
            load_table(f, table.data(), columns);
        std::fclose(f);
    }
    table_to_mass_basis(kind, table.data(), columns, basis);
    doQuickSheet(sheet ? sheet : "", table.data(), tav::regression::TableRows, columns, 0);
    table_to_mole_basis(kind, table.data(), columns, basis);
    std::FILE* f = tav::openFileToReplace(file.c_str(), "w");
    if (!f) {
        // Nothing could be kept: the caller is told that no row was written.
        Disp_Error_String(("The table file " + file + " cannot be written.").c_str());
        return 0;
    }
    std::fprintf(f, "%hd %hd\n", columns, kind);
    short rows = 0;
    save_table(f, kind, table.data(), columns, &rows);
    tav::closeWrittenFile(f);
    return rows;
}

void EditExpData(const char* path, short kind)
{
    if (!path || !path[0])
        return;
    const std::string file = tav::resolveCase(tav::nativePath(path));
    std::vector<float> table = tav::regression::newTable(3);
    readPoints(file, table.data());
    char sheet[16];
    std::snprintf(sheet, sizeof sheet, "RGT%d", int(kind));
    doQuickSheet(sheet, table.data(), tav::regression::TableRows, 3, 0);
    std::FILE* f = tav::openFileToReplace(file.c_str(), "w");
    int points = 0;
    if (f) {
        for (int r = 0; r < tav::regression::TableRows; ++r) {
            const float* row = &table[std::size_t(r) * 3];
            if (row[0] > 0.0f && row[1] != 0.0f) {
                std::fprintf(f, "%e %e %e\n", double(row[2]), double(row[0]), double(row[1]));
                ++points;
            }
        }
        tav::closeWrittenFile(f);
    }
    if (points == 0)
        std::remove(file.c_str());
}

void EditSpeadExpData(char* name)
{
    if (!name || !name[0])
        return;
    char path[MaxInputLine + 1];
    std::snprintf(path, sizeof path, "%s", name);
    ChangeExt(path, "VP");
    EditExpData(path, 2);
    std::snprintf(path, sizeof path, "%s", name);
    ChangeExt(path, "LD");
    EditExpData(path, 4);
    GoToProgDir();
}
