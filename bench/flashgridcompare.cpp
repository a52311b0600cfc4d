// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Compares two outputs of VqxDll_flashgrid line by line and prints, per flash kind (TP, PH, PS,
/// HT, VP, VT), the number of lines, the lines that differ, the largest relative difference of any
/// output (the unit message code and the status apart) and the lines whose status or unit message
/// code changed, each of those listed with both values.
/// Usage: VqxDll_flashgridcompare before.txt after.txt
/// Exit status 0 when the files could be read and hold the same grid (same kinds, states and
/// number of outputs per line), 1 otherwise.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

/// The numbers of one output word: "X0x1p+0" gives 1, "a/b/c" gives a, b and c.
std::vector<double> numbers(const std::string& word)
{
    std::vector<double> out;
    std::size_t start = 0;
    while (start < word.size() && std::isalpha(static_cast<unsigned char>(word[start])) &&
           !(word[start] == 'x' && start > 0))
        ++start;
    std::string rest = word.substr(start);
    std::replace(rest.begin(), rest.end(), '/', ' ');
    std::istringstream in(rest);
    std::string part;
    while (in >> part)
        out.push_back(std::strtod(part.c_str(), nullptr));
    return out;
}

bool readLines(const char* path, std::vector<std::string>& lines)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "VqxDll_flashgridcompare: cannot read %s\n", path);
        return false;
    }
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            lines.push_back(line);
    return true;
}

struct KindCount
{
    int lines = 0;
    int differ = 0;
    int statusChanged = 0;
    double largest = 0.0;
    std::string largestAt;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: VqxDll_flashgridcompare before.txt after.txt\n");
        return 1;
    }
    std::vector<std::string> a, b;
    if (!readLines(argv[1], a) || !readLines(argv[2], b))
        return 1;
    if (a.size() != b.size()) {
        std::fprintf(stderr, "VqxDll_flashgridcompare: %zu lines in %s, %zu in %s\n", a.size(),
                     argv[1], b.size(), argv[2]);
        return 1;
    }
    std::map<std::string, KindCount> kinds;
    std::vector<std::string> order;
    for (std::size_t k = 0; k < a.size(); ++k) {
        const auto wa = words(a[k]), wb = words(b[k]);
        // Kind, model, size and the two state values must agree: the same grid point.
        if (wa.size() < 6 || wa.size() != wb.size() ||
            !std::equal(wa.begin(), wa.begin() + 5, wb.begin())) {
            std::fprintf(stderr, "VqxDll_flashgridcompare: line %zu is not the same grid point\n",
                         k + 1);
            return 1;
        }
        if (!kinds.count(wa[0]))
            order.push_back(wa[0]);
        KindCount& c = kinds[wa[0]];
        ++c.lines;
        if (a[k] == b[k])
            continue;
        ++c.differ;
        if (wa[5] != wb[5] || wa[6] != wb[6]) {
            ++c.statusChanged;
            std::printf("  line %zu %s %s %s %s: %s %s -> %s %s\n", k + 1, wa[0].c_str(),
                        wa[1].c_str(), wa[2].c_str(), wa[3].c_str(), wa[5].c_str(), wa[6].c_str(),
                        wb[5].c_str(), wb[6].c_str());
        }
        for (std::size_t w = 7; w < wa.size(); ++w) {
            const auto na = numbers(wa[w]), nb = numbers(wb[w]);
            for (std::size_t i = 0; i < na.size() && i < nb.size(); ++i) {
                const double scale = std::max(std::fabs(na[i]), std::fabs(nb[i]));
                const double rel = scale > 0.0 ? std::fabs(na[i] - nb[i]) / scale : 0.0;
                if (rel > c.largest) {
                    c.largest = rel;
                    c.largestAt =
                        "line " + std::to_string(k + 1) + " output " + std::to_string(w - 6);
                }
            }
        }
    }
    std::printf("%-4s %6s %7s %9s  %s\n", "kind", "lines", "differ", "status", "largest relative");
    for (const auto& kind : order) {
        const KindCount& c = kinds[kind];
        std::printf("%-4s %6d %7d %9d  %.3g%s%s\n", kind.c_str(), c.lines, c.differ,
                    c.statusChanged, c.largest, c.largestAt.empty() ? "" : " at ",
                    c.largestAt.c_str());
    }
    return 0;
}
