// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Grade efficiencies of the solids-handling units.
#include "services/reports/GradeEfficiencies.h"

#include "engine/CompData.h"
#include "engine/casefiles.h"
#include "engine/psdrecs.h"
#include "engine/thermo/ThermoGlobals.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr short GradeHeading = 1329;
constexpr short GradeLine = 2211;
constexpr const char* Kind = "GRADE";

std::string solidName(int j)
{
    char text[17] = {};
    const int pos = j >= 0 && j < 20 ? isolid[j] - 1 : -1;
    if (pos >= 0 && pos < nc && cmp[pos] != nullptr)
        std::memcpy(text, cmp[pos]->name, 16);
    return text;
}

void printSolid(int j, const std::vector<double>& row)
{
    // Each numbered message ends its own line.
    prnmsg(GradeHeading, solidName(j).c_str());
    for (std::size_t c = 0; c < row.size() && c < std::size_t(MaxPsdCuts); ++c)
        prnmsg(GradeLine, double(psize[c]), row[c]);
    newline();
}

} // namespace

bool save_grade_efficiencies(short unit, const std::vector<std::vector<double>>& grade)
{
    std::FILE* f = unit > 0 ? KVDIRreplace(unit, Kind, "w") : nullptr;
    if (f == nullptr)
        return false;
    const std::size_t cuts = grade.empty() ? 0 : grade.front().size();
    bool ok = std::fprintf(f, "%zu %zu\n", grade.size(), cuts) > 0;
    for (const auto& row : grade) {
        for (std::size_t c = 0; c < cuts; ++c)
            ok = ok && std::fprintf(f, "%.9e\n", c < row.size() ? row[c] : 0.0) > 0;
    }
    ok = tav::closeWrittenFile(f) == 0 && ok;
    return ok;
}

void pr_grade_efficiencies(short unit)
{
    std::FILE* f = unit > 0 ? KVDIRfopen(unit, Kind, "r") : nullptr;
    if (f == nullptr)
        return;
    std::size_t solids = 0, cuts = 0;
    std::vector<std::vector<double>> grade;
    if (std::fscanf(f, "%zu %zu", &solids, &cuts) == 2 && solids <= std::size_t(MaxPsdSolids) &&
        cuts <= std::size_t(MaxPsdCuts)) {
        grade.assign(solids, std::vector<double>(cuts, 0.0));
        for (auto& row : grade)
            for (double& v : row)
                if (std::fscanf(f, "%lf", &v) != 1)
                    v = 0.0;
    }
    tav::closeWrittenFile(f);
    if (grade.empty())
        return;
    newline();
    print_grade_table(grade);
}

void print_grade_table(const std::vector<std::vector<double>>& grade)
{
    for (std::size_t j = 0; j < grade.size(); ++j)
        printSolid(int(j), grade[j]);
}
