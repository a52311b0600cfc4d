// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Steady-state detection settings, their quick sheet and the detection itself.
#include "simulation/studies/SteadyState.h"

#include "engine/EngUnits.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "services/thermo/QuickSheet.h"
#include "simulation/studies/Reconciliation.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

SsdSpec* SsdSpecs = nullptr;
int SsdSpecCount = 0;

namespace {

constexpr const char* GridFile = "$SSDEDIT.GRD";

std::string specPath(const char* path)
{
    char p[1024] = {};
    std::snprintf(p, sizeof p, "%s", path);
    ChangeExt(p, "SSD");
    return p;
}

} // namespace

void FreeSsdSpecs()
{
    std::free(SsdSpecs);
    SsdSpecs = nullptr;
    SsdSpecCount = 0;
}

void WriteSsdGrid(const char* path)
{
    std::FILE* f = tav::openFileToWrite(GridFile, "w");
    if (!f)
        return;
    std::fprintf(f, "%c%s Steady State Detection Specifications%c\n", '"', path, '"');
    std::fputs("COL  6\n", f);
    for (const char* t : {"Light Filter Factor", "Heavy Filter Factor", "Oscillation Tolerance",
                          "Trend Tolerance", "Min Value", "Max Value"})
        std::fprintf(f, "%c%s%c\n", '"', t, '"');
    LoadPlantData(path);
    std::vector<std::string> tags;
    for (int i = 0; i < PlantDataCount; ++i) {
        const std::string tag = PlantData[i].tag;
        if (PlantData[i].kind == 0 || PlantData[i].id <= 0)
            continue;
        bool seen = false;
        for (const std::string& t : tags)
            seen = seen || t == tag;
        if (!seen)
            tags.push_back(tag);
    }
    if (tags.empty()) {
        std::fputs("ROW  300\n", f);
    } else {
        std::fprintf(f, "ROW  %d\n", int(tags.size()));
        for (const std::string& t : tags)
            std::fprintf(f, "%c%-s%c\n", '"', t.c_str(), '"');
    }
    FreePlantData();
    tav::closeWrittenFile(f);
}

void LoadSsdSpecs(const char* path)
{
    FreeSsdSpecs();
    WriteSsdGrid(path);
    std::FILE* f = std::fopen(GridFile, "r");
    if (!f)
        return;
    char line[1024], token[1024];
    for (int i = 0; i < 8; ++i)
        if (!std::fgets(line, sizeof line, f)) {
            tav::closeWrittenFile(f);
            return;
        }
    int rows = 0;
    if (std::fgets(line, sizeof line, f)) {
        line[std::strcspn(line, "\r\n")] = 0;
        popkey(line, token);
        popkey(line, token);
        rows = std::atoi(token);
    }
    if (rows > 0) {
        SsdSpecs = static_cast<SsdSpec*>(std::calloc(std::size_t(rows), sizeof(SsdSpec)));
        SsdSpecCount = rows;
        for (int i = 0; i < rows; ++i) {
            SsdSpecs[i].light = 0.8;
            SsdSpecs[i].heavy = 0.1;
            if (!std::fgets(line, sizeof line, f))
                continue;
            line[std::strcspn(line, "\r\n")] = 0;
            token[0] = 0;
            popkey(line, token);
            std::snprintf(SsdSpecs[i].name, sizeof SsdSpecs[i].name, "%s", token);
        }
    }
    tav::closeWrittenFile(f);
    std::FILE* spec = std::fopen(specPath(path).c_str(), "r");
    if (!spec)
        return;
    while (std::fgets(line, sizeof line, spec)) {
        line[std::strcspn(line, "\r\n")] = 0;
        token[0] = 0;
        popkey(line, token);
        for (int i = 0; i < SsdSpecCount; ++i) {
            if (std::strcmp(SsdSpecs[i].name, token) != 0)
                continue;
            double v[6] = {};
            for (double& value : v) {
                char t[256] = {};
                popkey(line, t);
                value = std::strtod(t, nullptr);
            }
            SsdSpec& s = SsdSpecs[i];
            s.light = v[0] > 0 ? v[0] : 0.8;
            s.heavy = v[1] > 0 ? v[1] : 0.1;
            s.oscillation = v[2];
            s.trend = v[3];
            s.minimum = v[4];
            s.maximum = v[5];
            break;
        }
    }
    tav::closeWrittenFile(spec);
}

void SaveSsdSpecs(const char* path)
{
    if (SsdSpecCount == 0)
        return;
    std::FILE* f = tav::openFileToWrite(specPath(path).c_str(), "w");
    if (!f)
        return;
    for (int i = 0; i < SsdSpecCount; ++i) {
        const SsdSpec& s = SsdSpecs[i];
        std::fprintf(f, "%c%s%c %15.8e %15.8e %15.8e %15.8e %15.8e %15.8e\n", '"', s.name, '"',
                     s.light, s.heavy, s.oscillation, s.trend, s.minimum, s.maximum);
    }
    tav::closeWrittenFile(f);
}

void EditSsdSpecs(const char* path)
{
    LoadSsdSpecs(path);
    if (SsdSpecCount == 0)
        return;
    std::vector<float> grid(std::size_t(SsdSpecCount) * 6);
    for (int i = 0; i < SsdSpecCount; ++i) {
        const SsdSpec& s = SsdSpecs[i];
        const double v[6] = {s.light, s.heavy, s.oscillation, s.trend, s.minimum, s.maximum};
        for (int c = 0; c < 6; ++c)
            grid[std::size_t(i) * 6 + c] = float(v[c]);
    }
    doQuickSheet("$SSDEDIT", grid.data(), short(SsdSpecCount), 6, 0);
    for (int i = 0; i < SsdSpecCount; ++i) {
        SsdSpec& s = SsdSpecs[i];
        double* v[6] = {&s.light, &s.heavy, &s.oscillation, &s.trend, &s.minimum, &s.maximum};
        for (int c = 0; c < 6; ++c)
            *v[c] = grid[std::size_t(i) * 6 + c];
    }
    SaveSsdSpecs(path);
    FreeSsdSpecs();
}

void ExponentialFilter(const double* x, int n, double lambda, double* y)
{
    if (n <= 0)
        return;
    y[0] = x[0];
    for (int i = 1; i < n; ++i)
        y[i] = lambda * x[i] + (1 - lambda) * y[i - 1];
}

short TestSteadyState(
    const double* x, int n, double light, double heavy, double oscTol, double trendTol)
{
    if (n <= 1)
        return 1;
    const auto size = static_cast<std::size_t>(n);
    std::vector<double> l(size), h(size);
    ExponentialFilter(x, n, light, l.data());
    ExponentialFilter(x, n, heavy, h.data());
    for (int i = 0; i < n; ++i)
        if (std::fabs(l[std::size_t(i)] - h[std::size_t(i)]) > oscTol)
            return 0;
    return std::fabs(h[0] - h[std::size_t(n - 1)]) > trendTol ? short(2) : short(1);
}

short CheckSteadyState()
{
    if (SsdSpecCount == 0)
        return 1;
    for (int k = 0; k < SsdSpecCount; ++k) {
        const SsdSpec& s = SsdSpecs[k];
        if (!(s.light > 0 && s.heavy > 0 && s.oscillation > 0 && s.trend > 0))
            continue;
        std::vector<double> samples;
        for (int i = 0; i < PlantDataCount; ++i) {
            PlantDataRecord& r = PlantData[i];
            if (std::strcmp(r.tag, s.name) != 0)
                continue;
            const double lo = Put_Eng_Field(s.minimum, r.unitCode);
            const double hi = Put_Eng_Field(s.maximum, r.unitCode);
            if ((s.minimum != 0 && r.measured < lo) || (s.maximum != 0 && r.measured > hi)) {
                r.measured = 0; // takes no part in the reconciliation either
                continue;
            }
            samples.push_back(r.measured);
        }
        if (samples.empty())
            continue;
        const short result = TestSteadyState(samples.data(), int(samples.size()), s.light, s.heavy,
                                             s.oscillation, s.trend);
        if (result == 2)
            dspmsg("TagName %s is trending", s.name);
        else if (result == 0)
            dspmsg("TagName %s is unstable.", s.name);
        if (result != 1)
            return result;
    }
    return 1;
}
