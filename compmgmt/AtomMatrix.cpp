// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The element (atom) balance matrix of an electrolyte job: the job's atom file, the Kopp's-rule
/// heat capacities, the split of elements that the reactions do not connect and the dependent
/// balances.
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/ElectrolyteLoad.h"
#include "compmgmt/LoadMessages.h"
#include "engine/MessageFile.h"
#include "engine/flash/solvers.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// Kopp's-rule atomic heat capacity of an element, cal/(mol K).
double koppValue(int element)
{
    switch (element) {
    case 1:
        return 2.3;
    case 5:
        return 2.7;
    case 6:
        return 1.8;
    case 8:
        return 4.0;
    case 9:
        return 5.0;
    case 14:
        return 3.8;
    case 15:
        return 5.4;
    default:
        return 6.2;
    }
}

std::string atomFileName()
{
    return Get_Job_File((std::string(infile) + ".ATM").c_str());
}

bool takesPart(short reaction, short species)
{
    if (!esto[reaction])
        return false;
    for (int t = 0; t < MaxReactionTerms; ++t)
        if (esto[reaction]->sp[t] == species + 1)
            return true;
    return false;
}

/// Rows of the matrix whose balance depends on the rows before them: Gauss-Jordan elimination
/// with one pivot per row; a row left (nearly) zero depends on the others.
std::vector<bool> dependentRows(std::vector<std::vector<double>> m)
{
    const std::size_t rows = m.size();
    for (std::size_t j = 0; j < rows; ++j) {
        const std::size_t cols = m[j].size();
        std::size_t c = 0;
        while (c < cols && std::fabs(m[j][c]) <= 1e-6)
            ++c;
        if (c == cols)
            continue;
        for (std::size_t l = 0; l < rows; ++l) {
            if (l == j || m[l][c] == 0.0)
                continue;
            const double f = m[l][c] / m[j][c];
            for (std::size_t k = 0; k < cols; ++k)
                m[l][k] -= f * m[j][k];
        }
    }
    std::vector<bool> out(rows, false);
    for (std::size_t j = 0; j < rows; ++j) {
        double sum = 0.0;
        for (double v : m[j])
            sum += std::fabs(v);
        out[j] = sum < 1e-10;
    }
    return out;
}

} // namespace

void write_atom_file()
{
    const int total = nc + nspecies;
    std::vector<short> ids(static_cast<std::size_t>(total));
    std::copy(idcom, idcom + nc, ids.begin());
    std::copy(id_species, id_species + nspecies, ids.begin() + nc);
    std::vector<short> pairs(static_cast<std::size_t>(total) * 20, 0);
    if (total > 0)
        Get_Element_Matrix(ids.data(), static_cast<short>(total), pairs.data());

    std::vector<int> columns;
    char text[100] = {};
    Get_Stri(1764, text);
    {
        std::istringstream in(text);
        int count = 0;
        in >> count;
        for (int k = 0, e = 0; k < count && in >> e; ++k)
            if (e > 0 && static_cast<int>(columns.size()) < MaxAtomFileColumns)
                columns.push_back(e);
    }
    for (short s = 0; s < nspecies; ++s)
        cp_kopp[s] = 0.0;
    std::vector<std::vector<int>> counts(static_cast<std::size_t>(total),
                                         std::vector<int>(MaxAtomFileColumns, 0));
    bool tooMany = false;
    for (int line = 0; line < total; ++line)
        for (int p = 0; p < 10; ++p) {
            const int element = pairs[static_cast<std::size_t>(line) * 20 + 2 * p];
            const int count = pairs[static_cast<std::size_t>(line) * 20 + 2 * p + 1];
            if (element <= 0 || count <= 0)
                continue;
            auto it = std::find(columns.begin(), columns.end(), element);
            if (it == columns.end()) {
                if (static_cast<int>(columns.size()) >= MaxAtomFileColumns) {
                    tooMany = true;
                    continue;
                }
                columns.push_back(element);
                it = columns.end() - 1;
            }
            counts[static_cast<std::size_t>(line)][static_cast<std::size_t>(it - columns.begin())] =
                count;
            if (line >= nc)
                cp_kopp[line - nc] += count * koppValue(element);
        }
    if (tooMany)
        tav::loadLine(" The job's components and species hold more than %d elements; the "
                      "further elements are not balanced.",
                      MaxAtomFileColumns);
    std::string out;
    char buf[200] = {};
    Get_Stri(1762, buf);
    out += std::string(buf) + "\n";
    buf[0] = '\0';
    Get_Stri(1763, buf);
    out += std::string(buf) + "\n";
    for (int line = 0; line < total; ++line) {
        std::snprintf(buf, sizeof buf, "%4d ", int(ids[static_cast<std::size_t>(line)]));
        out += buf;
        for (int c = 0; c < MaxAtomFileColumns; ++c) {
            std::snprintf(buf, sizeof buf, " %3d", counts[static_cast<std::size_t>(line)][c]);
            out += buf;
        }
        out += "\n";
    }
    // Under the previous engine's rules a job whose atom file cannot be written is not run on an
    // element matrix of another job (the file on disk is left as it was).
    if (!tav::writeFileAtomic(atomFileName(), out))
        tav::fatalUnderPreviousRules(1758);
}

bool read_atom_file()
{
    n_atom = 0;
    std::fill(std::begin(id_atom), std::end(id_atom), short {0});
    std::ifstream in(tav::resolveCase(atomFileName()));
    if (!in)
        return false;
    std::vector<std::vector<int>> lines;
    std::string line;
    for (int k = 0; std::getline(in, line); ++k) {
        if (k < 2)
            continue;
        std::istringstream fields(line);
        std::vector<int> v(MaxAtomFileColumns + 1, 0);
        int read = 0;
        while (read <= MaxAtomFileColumns && fields >> v[static_cast<std::size_t>(read)])
            ++read;
        if (read == MaxAtomFileColumns + 1)
            lines.push_back(v);
    }
    bool tooMany = false;
    for (const auto& v : lines) {
        if (CompPosition(static_cast<short>(v[0]), id_species, nspecies) < 0)
            continue;
        for (int c = 1; c <= MaxAtomFileColumns; ++c) {
            if (v[static_cast<std::size_t>(c)] <= 0 ||
                std::find(id_atom, id_atom + n_atom, c) != id_atom + n_atom)
                continue;
            if (n_atom >= MaxAtomColumns) {
                tooMany = true;
                continue;
            }
            id_atom[n_atom++] = static_cast<short>(c);
        }
    }
    if (tooMany)
        tav::loadLine(" The species hold more than %d elements; the further elements are not "
                      "balanced.",
                      MaxAtomColumns);
    for (short c = 0; c < nc; ++c)
        atom_comp[c] = static_cast<ATOMCOUNT*>(dmalloc(sizeof(ATOMCOUNT)));
    for (short s = 0; s < nspecies; ++s)
        atom_species[s] = static_cast<ATOMCOUNT*>(dmalloc(sizeof(ATOMCOUNT)));
    for (const auto& v : lines) {
        const short id = static_cast<short>(v[0]);
        const short s = CompPosition(id, id_species, nspecies);
        const short c = CompPosition(id, idcom, nc);
        for (int k = 0; k < n_atom; ++k) {
            const int count = v[static_cast<std::size_t>(id_atom[k])];
            if (count <= 0)
                continue;
            if (s >= 0 && atom_species[s])
                atom_species[s]->n[k] = static_cast<short>(count);
            if (c >= 0 && atom_comp[c])
                atom_comp[c]->n[k] = static_cast<short>(count);
        }
    }
    return true;
}

void move_atom_column(short id, const short* species, short count)
{
    const auto k = std::find(id_atom, id_atom + n_atom, id) - id_atom;
    if (k >= n_atom || n_atom >= MaxAtomColumns)
        return;
    const short to = n_atom;
    for (short i = 0; i < count; ++i) {
        const short s = static_cast<short>(species[i] - 1);
        if (s < 0 || s >= nspecies || !atom_species[s])
            continue;
        atom_species[s]->n[to] = atom_species[s]->n[k];
        atom_species[s]->n[k] = 0;
        const short c = species_map[s];
        if (c >= 0 && c < nc && atom_comp[c]) {
            atom_comp[c]->n[to] = atom_comp[c]->n[k];
            atom_comp[c]->n[k] = 0;
        }
    }
    id_atom[to] = static_cast<short>(id + 1000);
    ++n_atom;
}

void reduce_atoms()
{
    bool split = true;
    while (split) {
        split = false;
        for (short k = 0; k < n_atom && !split; ++k) {
            std::vector<short> carriers;
            for (short s = 0; s < nspecies; ++s)
                if (atom_species[s] && atom_species[s]->n[k] > 0)
                    carriers.push_back(s);
            if (carriers.empty())
                continue;
            std::vector<bool> reached(carriers.size(), false);
            reached[0] = true;
            std::deque<short> queue;
            for (short r = 0; r < n_eq; ++r)
                if (takesPart(r, carriers[0]))
                    queue.push_back(r);
            if (queue.empty())
                continue;
            auto allReached = [&] {
                return std::all_of(reached.begin(), reached.end(), [](bool b) { return b; });
            };
            while (!queue.empty() && !allReached()) {
                const short head = queue.front();
                for (std::size_t i = 0; i < carriers.size(); ++i) {
                    if (reached[i] || !takesPart(head, carriers[i]))
                        continue;
                    reached[i] = true;
                    for (short r = 0; r < n_eq; ++r)
                        if (takesPart(r, carriers[i]) &&
                            std::find(queue.begin(), queue.end(), r) == queue.end())
                            queue.push_back(r);
                }
                queue.pop_front();
            }
            if (allReached() || n_atom >= MaxAtomColumns)
                continue;
            std::vector<short> moved;
            for (std::size_t i = 0; i < carriers.size(); ++i)
                if (reached[i])
                    moved.push_back(static_cast<short>(carriers[i] + 1));
            move_atom_column(id_atom[k], moved.data(), static_cast<short>(moved.size()));
            split = true;
        }
    }
    find_skip_atoms();
    find_skip_comp_atoms();
}

void find_skip_atoms()
{
    std::fill(std::begin(skip_atom), std::end(skip_atom), short {0});
    std::vector<std::vector<double>> m(static_cast<std::size_t>(n_atom),
                                       std::vector<double>(static_cast<std::size_t>(nspecies)));
    for (short j = 0; j < n_atom; ++j)
        for (short s = 0; s < nspecies; ++s)
            m[j][s] = atom_species[s] ? static_cast<float>(atom_species[s]->n[j]) : 0.0;
    const auto dep = dependentRows(m);
    for (short j = 0; j < n_atom; ++j)
        skip_atom[j] = dep[j] ? 1 : 0;
}

void find_skip_comp_atoms()
{
    if (skip_comp_atom.size() < 100)
        skip_comp_atom.assign(100, 0);
    std::fill(skip_comp_atom.begin(), skip_comp_atom.end(), short {0});
    std::vector<std::vector<double>> m(static_cast<std::size_t>(n_atom),
                                       std::vector<double>(static_cast<std::size_t>(nspecies)));
    for (short j = 0; j < n_atom; ++j)
        for (short s = 0; s < nspecies; ++s)
            if (!skip_atom[j] && atom_species[s] && ion_prop[s] && ion_prop[s]->charge == 0.0f)
                m[j][s] = atom_species[s]->n[j];
    const auto dep = dependentRows(m);
    for (short j = 0; j < n_atom; ++j)
        skip_comp_atom[j] = dep[j] ? 1 : 0;
}

void Print_Atom_Matrix()
{
    newline();
    dspmsg("              Atom ID \n");
    dspmsg("          ");
    for (short k = 0; k < n_atom; ++k)
        dspmsg(" %4d ", int(id_atom[k]));
    newline();
    auto row = [](short id, const ATOMCOUNT* a) {
        dspmsg("ID = %4d ", int(id));
        for (short k = 0; k < n_atom; ++k)
            dspmsg(" %4d ", a ? int(a->n[k]) : 0);
        newline();
    };
    for (short c = 0; c < nc; ++c)
        row(idcom[c], atom_comp[c]);
    for (short s = 0; s < nspecies; ++s)
        row(id_species[s], atom_species[s]);
    newline();
    for (short k = 0; k < n_atom; ++k)
        if (skip_atom[k]) {
            dspmsg("Skip atom %d = %d\n", int(k), int(id_atom[k]));
            newline();
        }
    newline();
    for (short k = 0; k < n_atom && k < static_cast<short>(skip_comp_atom.size()); ++k)
        if (skip_comp_atom[k]) {
            dspmsg("Skip comp atom %d = %d\n", int(k), int(id_atom[k]));
            newline();
        }
}
