// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The XY plot data file: title, x label, y label, the curve count, then per curve a header line
/// (point count, style, legend text) and its point lines (x, y).
#include "engine/EngineMessages.h"
#include "engine/utilities.h"
#include "plots/PlotCalls.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t MaxFloats = 200000;
constexpr std::size_t LineLength = 300;

/// Reads one line without its line end (cut to 299 characters); false at the end of the file or
/// for an empty line, which counts as missing.
bool readLine(std::FILE* file, char (&line)[LineLength + 2])
{
    if (!std::fgets(line, int(sizeof line), file))
        return false;
    std::size_t n = std::strlen(line);
    if (n > 0 && line[n - 1] != '\n' && !std::feof(file)) {
        int c;
        while ((c = std::fgetc(file)) != EOF && c != '\n') {
        }
    }
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        line[--n] = '\0';
    line[std::min<std::size_t>(n, LineLength - 1)] = '\0';
    return line[0] != '\0';
}

void copyText(char* field, const char* text)
{
    const std::size_t n = std::min<std::size_t>(std::strlen(text), 80);
    std::memcpy(field, text, n);
    field[n] = '\0';
}

/// The longest leading part of a token that forms a decimal number; 0 without one.
float tokenValue(const char* token)
{
    return float(std::strtod(token, nullptr));
}

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};

/// Reads the file into the record and values; returns the message of a failure, or null.
const char* readPlotFile(std::FILE* file, PLOT_WK& plot, std::vector<float>& values)
{
    constexpr const char* ReadError = "Error reading XY plot file.";
    char line[LineLength + 2];
    char token[LineLength + 2];
    char* fields[] = {plot.title, plot.x_label, plot.y_label};
    for (char* field : fields) {
        if (!readLine(file, line))
            return ReadError;
        copyText(field, line);
    }
    if (!readLine(file, line))
        return ReadError;
    short curves = 0;
    if (std::sscanf(line, "%hd", &curves) != 1 || curves <= 0 || curves > tav::plots::MaxCurves)
        return "No. of lines error.";
    plot.n_curves = curves;
    for (int c = 0; c < curves; ++c) {
        if (!readLine(file, line))
            return ReadError;
        popkey(line, token);
        const int points = std::atoi(token);
        popkey(line, token);
        plot.curve_style[c] = short(std::atoi(token));
        copyText(plot.legend[c], line);
        plot.n_points[c] = points;
        for (int k = 0; k < points; ++k) {
            if (!readLine(file, line))
                return ReadError;
            popkey(line, token);
            values.push_back(tokenValue(token));
            popkey(line, token);
            values.push_back(tokenValue(token));
            if (values.size() >= MaxFloats)
                return "Too many points.";
        }
    }
    if (values.empty())
        return ReadError;
    return nullptr;
}

} // namespace

void PlotXYFile(const char* path)
{
    std::unique_ptr<std::FILE, FileCloser> file(path ? std::fopen(path, "r") : nullptr);
    if (!file) {
        Disp_Error_String("No xy data file found.");
        return;
    }
    auto plot = std::make_unique<PLOT_WK>();
    std::memset(plot.get(), 0, sizeof(PLOT_WK));
    std::vector<float> values;
    values.reserve(1024);
    if (const char* failure = readPlotFile(file.get(), *plot, values)) {
        Disp_Error_String(failure);
        return;
    }
    plotxy(plot.get(), values.data());
}
