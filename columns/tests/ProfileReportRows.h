// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rows of a column's profile table as a report prints them: stage, temperature and
/// pressure in the user's units, the liquid, vapour, feed and product columns and the duty
/// (blank fields read as absent).
#pragma once

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tav::test {

struct ProfileRow
{
    int stage = 0;
    double T = 0, P = 0;
    std::optional<double> liquid, vapour, feed, product, duty;
    std::string extra; ///< the lines of side products, draws and returns after the row
};

/// The rows of the first profile table of `report` after the line holding `from`: the lines
/// after the two heading lines that start with a stage number, until the first blank line (the
/// lines between two rows go with the row before them).
inline std::vector<ProfileRow> profileRows(const std::string& report, const std::string& from)
{
    std::vector<ProfileRow> rows;
    const std::size_t at = report.find(from);
    if (at == std::string::npos)
        return rows;
    std::istringstream in(report.substr(at));
    std::string line;
    std::getline(in, line); // the line holding `from`
    while (std::getline(in, line) && line.find("Stage Temp") == std::string::npos) {
    }
    std::getline(in, line); // the units
    auto field = [](const std::string& l, std::size_t start, std::size_t width) {
        std::optional<double> v;
        if (l.size() > start) {
            const std::string f = l.substr(start, width);
            if (f.find_first_not_of(' ') != std::string::npos)
                v = std::strtod(f.c_str(), nullptr);
        }
        return v;
    };
    while (std::getline(in, line) && line.find_first_not_of(' ') != std::string::npos) {
        ProfileRow r;
        r.stage = std::atoi(line.substr(0, 3).c_str());
        if (r.stage < 1) {
            if (!rows.empty())
                rows.back().extra += line + "\n";
            continue;
        }
        r.T = field(line, 3, 7).value_or(0.0);
        r.P = field(line, 10, 9).value_or(0.0);
        r.liquid = field(line, 19, 11);
        r.vapour = field(line, 30, 11);
        r.feed = field(line, 41, 11);
        r.product = field(line, 52, 11);
        r.duty = field(line, 63, 12);
        rows.push_back(r);
    }
    return rows;
}

} // namespace tav::test
