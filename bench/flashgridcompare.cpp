// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Compares two outputs of VqxDll_flashgrid line by line and prints, per flash kind (TP, PH, PS,
/// HT, VP, VT), the number of lines, the lines that differ, the largest relative difference of any
/// output (the unit message code and the status apart) and the lines whose status or unit message
/// code changed, each of those listed with both values.
/// With a third file, the answers of a reference (a build whose searches converge much tighter, or
/// the same grid's temperature-pressure flashes: see below), it prints per kind and output column
/// (X, vf, Vt, Lt, Hv, Hl, Ht, and the flows V, L and K-values K of all components together) the
/// outputs that moved, the largest relative move, and how many moved outputs of the second file
/// lie nearer the reference than those of the first, as near, and farther. The reference "tp"
/// takes for each enthalpy- and entropy-pressure line the temperature-pressure line of its grid
/// point in the first file (its state is the answer those flashes look for; their temperature
/// found is compared with its temperature).
/// Usage: VqxDll_flashgridcompare before.txt after.txt [reference.txt | tp]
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

/// Per output column: moved outputs, the largest relative move, and the moved outputs of the
/// second file nearer the reference than the first's, as near, and farther.
struct ColumnCount
{
    int moved = 0, nearer = 0, same = 0, farther = 0;
    double largest = 0.0;
};

const char* const ColumnNames[] = {"X", "vf", "Vt", "Lt", "Hv", "Hl", "Ht", "V", "L", "K"};

/// The column of output value k of a line (k from 0: X, vf, Vt, Lt, Hv, Hl, Ht, then V/L/K
/// triples).
int columnOf(std::size_t k)
{
    return k < 7 ? static_cast<int>(k) : 7 + static_cast<int>((k - 7) % 3);
}

/// The output values of a line (from its word 7 on).
std::vector<double> outputs(const std::vector<std::string>& w)
{
    std::vector<double> out;
    for (std::size_t k = 7; k < w.size(); ++k)
        for (double v : numbers(w[k]))
            out.push_back(v);
    return out;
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
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr,
                     "usage: VqxDll_flashgridcompare before.txt after.txt [reference.txt | tp]\n");
        return 1;
    }
    std::vector<std::string> a, b, ref;
    if (!readLines(argv[1], a) || !readLines(argv[2], b))
        return 1;
    const bool tpReference = argc == 4 && std::string(argv[3]) == "tp";
    if (argc == 4 && !tpReference) {
        if (!readLines(argv[3], ref))
            return 1;
        if (ref.size() != a.size()) {
            std::fprintf(stderr, "VqxDll_flashgridcompare: %zu lines in %s, %zu in %s\n",
                         ref.size(), argv[3], a.size(), argv[1]);
            return 1;
        }
    }
    std::map<std::string, std::vector<ColumnCount>> columns;
    // The line of the last temperature-pressure flash read in the first file.
    std::size_t lastTp = a.size();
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
        if (wa[0] == "TP")
            lastTp = k;
        if (a[k] == b[k])
            continue;
        // The reference of this line, where there is one: the reference file's line, or for an
        // enthalpy or entropy flash the temperature-pressure line of its grid point.
        std::vector<double> r;
        if (!ref.empty()) {
            const auto wr = words(ref[k]);
            if (wr.size() == wa.size() && std::equal(wa.begin(), wa.begin() + 5, wr.begin()))
                r = outputs(wr);
        } else if (tpReference && (wa[0] == "PH" || wa[0] == "PS") && lastTp < a.size()) {
            const auto wt = words(a[lastTp]);
            if (wt.size() == wa.size() && wt[1] == wa[1] && wt[2] == wa[2] && wt[4] == wa[4]) {
                r = outputs(wt);
                r[0] = numbers(wt[3])[0]; // the state's temperature for the temperature found
            }
        }
        if (!r.empty()) {
            auto& cols = columns[wa[0]];
            cols.resize(std::size(ColumnNames));
            const auto oa = outputs(wa), ob = outputs(wb);
            for (std::size_t i = 0; i < oa.size() && i < ob.size() && i < r.size(); ++i) {
                if (oa[i] == ob[i])
                    continue;
                ColumnCount& cc = cols[static_cast<std::size_t>(columnOf(i))];
                ++cc.moved;
                const double scale = std::max(std::fabs(oa[i]), std::fabs(ob[i]));
                cc.largest = std::max(cc.largest, std::fabs(oa[i] - ob[i]) / scale);
                const double da = std::fabs(oa[i] - r[i]), db = std::fabs(ob[i] - r[i]);
                (db < da ? cc.nearer : db == da ? cc.same : cc.farther) += 1;
            }
        }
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
    if (!columns.empty()) {
        std::printf("\nmoved outputs against the reference (second file nearer / as near / "
                    "farther than the first)\n%-4s %-3s %7s %10s %7s %7s %7s\n",
                    "kind", "out", "moved", "largest", "nearer", "same", "farther");
        for (const auto& kind : order) {
            const auto it = columns.find(kind);
            if (it == columns.end())
                continue;
            for (std::size_t col = 0; col < it->second.size(); ++col) {
                const ColumnCount& cc = it->second[col];
                if (cc.moved == 0)
                    continue;
                std::printf("%-4s %-3s %7d %10.3g %7d %7d %7d\n", kind.c_str(), ColumnNames[col],
                            cc.moved, cc.largest, cc.nearer, cc.same, cc.farther);
            }
        }
    }
    return 0;
}
