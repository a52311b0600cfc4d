// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Loading and lookup of the tray correlation tables.
#include "services/internals/TrayTables.h"

#include "compmgmt/CompLoadState.h"
#include "engine/thermo/TableModels.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

TrayTable floodTable;
TrayTable esieveTable;
TrayTable ebcapTable;
TrayTable cvcapTable;

namespace {

/// Most rows and columns that the lookup uses.
constexpr short MaxTableAxis = 50;
/// Most rows and columns a table file may announce.
constexpr short MaxTableCount = 1000;

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};

/// Counts the numbers on a line (blanks, tabs or commas between them).
int countNumbers(const char* line)
{
    int n = 0;
    bool inNumber = false;
    for (const char* c = line; *c; ++c) {
        const bool separator = *c == ' ' || *c == '\t' || *c == ',' || *c == '\r' || *c == '\n';
        if (!separator && !inNumber)
            ++n;
        inNumber = !separator;
    }
    return n;
}

bool fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

/// Reads the next line holding `count` numbers into `out`.
bool readNumbers(std::FILE* f, std::vector<float>& out, int count)
{
    char line[MaxInputLine + 2] = {};
    if (fgetline(f, line) < 0 || countNumbers(line) < count)
        return false;
    out.assign(std::size_t(count), 0.0f);
    frform(line, out.data(), short(count));
    return true;
}

} // namespace

bool readTrayTableFile(TrayTable& table,
                       const std::string& path,
                       bool logarithmic,
                       std::string* error)
{
    table = TrayTable {};
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "r"));
    if (!f)
        return fail(error, path + ": cannot be opened");
    char line[MaxInputLine + 2] = {};
    short R = 0, C = 0;
    if (fgetline(f.get(), line) < 0 || std::sscanf(line, "%hd %hd", &R, &C) != 2 || R < 1 ||
        C < 1 || R > MaxTableCount || C > MaxTableCount)
        return fail(error, path + ": line 1 does not hold the row and column counts");
    TrayTable t;
    t.R = R;
    t.C = C;
    t.logarithmic = logarithmic;
    if (!readNumbers(f.get(), t.rows, R))
        return fail(error, path + ": line 2 holds fewer than " + std::to_string(R) + " row values");
    if (!readNumbers(f.get(), t.columns, C))
        return fail(error,
                    path + ": line 3 holds fewer than " + std::to_string(C) + " column values");
    t.values.reserve(std::size_t(R) * std::size_t(C));
    std::vector<float> row;
    for (short i = 0; i < R; ++i) {
        if (!readNumbers(f.get(), row, C))
            return fail(error, path + ": line " + std::to_string(4 + i) + " holds fewer than " +
                                   std::to_string(C) + " values");
        t.values.insert(t.values.end(), row.begin(), row.end());
    }
    if (logarithmic) {
        // Logarithmic tables hold positive numbers only (a gap is written as 1).
        if (std::any_of(t.columns.begin(), t.columns.end(), [](float v) { return !(v > 0.0f); }))
            return fail(error, path + ": line 3 holds a column value of 0 or less");
        for (short i = 0; i < R; ++i)
            for (short j = 0; j < C; ++j)
                if (!(t.values[std::size_t(i) * std::size_t(C) + std::size_t(j)] > 0.0f))
                    return fail(error, path + ": line " + std::to_string(4 + i) +
                                           " holds a value of 0 or less");
        for (float& v : t.columns)
            v = float(std::log(v));
        for (float& v : t.values)
            v = float(std::log(v));
    }
    t.loaded = true;
    table = std::move(t);
    return true;
}

bool read_tray_table(TrayTable& table, const char* name, bool logarithmic, std::string* error)
{
    return readTrayTableFile(table, std::string(vq_path) + name, logarithmic, error);
}

double tray_table_lookup(const TrayTable& table, double x, double y)
{
    if (!table.loaded)
        return 0.0;
    const short C = std::min(table.C, MaxTableAxis);
    const short R = std::min(table.R, MaxTableAxis);
    // The lookup uses the first R rows and C columns; a wider table is cut to its first columns.
    std::vector<float> values(std::size_t(R) * std::size_t(C));
    for (short i = 0; i < R; ++i)
        std::copy_n(table.values.begin() + std::ptrdiff_t(i) * table.C, C,
                    values.begin() + std::ptrdiff_t(i) * C);
    std::vector<float> columns(table.columns.begin(), table.columns.begin() + C);
    std::vector<float> rows(table.rows.begin(), table.rows.begin() + R);
    float y0 = 0.0f;
    if (table.logarithmic) {
        if (!(x > 0.0))
            return 0.0;
        gtable(std::log(x), y, C, R, columns.data(), rows.data(), values.data(), &y0);
        return pexp(y0);
    }
    gtable(x, y, C, R, columns.data(), rows.data(), values.data(), &y0);
    return y0;
}

bool trayTableCovers(const TrayTable& table, double x, double y)
{
    if (!table.loaded || (table.logarithmic && !(x > 0.0)))
        return false;
    const auto columns = table.columns.begin(), rows = table.rows.begin();
    const auto [cLow, cHigh] =
        std::minmax_element(columns, columns + std::min(table.C, MaxTableAxis));
    const auto [rLow, rHigh] = std::minmax_element(rows, rows + std::min(table.R, MaxTableAxis));
    const double at = table.logarithmic ? std::log(x) : x;
    // The axes are floats: a value that rounds to an edge lies on it.
    const auto within = [](double v, float low, float high) {
        const double slack = 1e-6 * std::max(1.0, std::fabs(double(low)) + std::fabs(double(high)));
        return v >= double(low) - slack && v <= double(high) + slack;
    };
    return within(at, *cLow, *cHigh) && within(y, *rLow, *rHigh);
}

void releaseTrayTables()
{
    floodTable = TrayTable {};
    esieveTable = TrayTable {};
    ebcapTable = TrayTable {};
    cvcapTable = TrayTable {};
}
