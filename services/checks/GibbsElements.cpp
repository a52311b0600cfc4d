// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Gibbs reactor's element matrix: assembly, the element table, the grid and the files.
#include "services/checks/GibbsElements.h"

#include "compdb/dbase/ComponentAccess.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "services/checks/CheckParams.h"
#include "services/checks/ReactorChecks.h"
#include "services/thermo/QuickSheet.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Cols = tav::GibbsElementColumns;
constexpr short PlaceholderId = 1001;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File openRead(const std::string& path)
{
    return File(std::fopen(tav::resolveCase(path).c_str(), "r"), tav::closeWrittenFile);
}

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

int columnOf(const tav::GibbsElementMatrix& m, int found, short id)
{
    for (int c = 0; c < found; ++c)
        if (m.ids[std::size_t(c)] == id)
            return c;
    return -1;
}

bool rowEmpty(tav::GibbsElementMatrix& m, int i)
{
    for (int c = 0; c < Cols; ++c)
        if (m.at(i, c) > 0.0f)
            return false;
    return true;
}

int positionOfId(int id)
{
    for (int i = 0; i < components(); ++i)
        if (idcom[i] == id)
            return i;
    return -1;
}

std::string componentName(int i)
{
    if (!cmp[i])
        return {};
    return std::string(cmp[i]->name, strnlen(cmp[i]->name, sizeof cmp[i]->name));
}

/// Reads the element count and ids of the reactor's atom file and the lines after them into
/// callbacks; false when the file is missing.
template <class OnLine>
bool readAtomFile(
    short unit, const char* kind, bool withIds, OnLine onLine, int& count, std::vector<short>& ids)
{
    File f(KVDIRfopen(unit, kind, "r"), tav::closeWrittenFile);
    if (!f)
        return false;
    char buf[8192];
    if (!std::fgets(buf, sizeof buf, f.get()))
        return true;
    count = std::clamp(tav::parseInteger(buf), 0, 200);
    if (!std::fgets(buf, sizeof buf, f.get()))
        return true;
    if (withIds) {
        std::istringstream in(buf);
        ids.assign(std::size_t(count), 0);
        for (int k = 0; k < count; ++k)
            in >> ids[std::size_t(k)];
        if (!std::fgets(buf, sizeof buf, f.get())) // the divisors
            return true;
    }
    while (std::fgets(buf, sizeof buf, f.get())) {
        std::istringstream in(buf);
        int id = 0;
        if (!(in >> id))
            continue;
        std::vector<float> values(std::size_t(count), 0.0f);
        for (int k = 0; k < count; ++k)
            in >> values[std::size_t(k)];
        onLine(id, values);
    }
    return true;
}

} // namespace

tav::GibbsElementMatrix tav::buildGibbsElementMatrix(short unit)
{
    GibbsElementMatrix m;
    const int n = components();
    m.components = n;
    m.atoms.assign(std::size_t(n * Cols), 0.0f);
    m.divisors.fill(1.0f);
    int found = 0;
    std::vector<bool> atomFileOnly(Cols, false);
    // Database elements.
    std::vector<short> pairs(std::size_t(n) * 20, 0);
    if (n > 0)
        Get_Element_Matrix(idcom, short(n), pairs.data());
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 10; ++k) {
            const short id = pairs[std::size_t(i * 20 + 2 * k)];
            const short count = pairs[std::size_t(i * 20 + 2 * k + 1)];
            if (count <= 0)
                continue;
            int c = columnOf(m, found, id);
            if (c < 0 && found < Cols) {
                c = found++;
                m.ids[std::size_t(c)] = id;
            }
            if (c >= 0)
                m.at(i, c) = float(count);
        }
    // Atom files of the components the database gives no elements.
    for (int i = 0; i < n; ++i) {
        if (!rowEmpty(m, i))
            continue;
        char file[64];
        std::snprintf(file, sizeof file, "%s%d.atm", componentName(i).c_str(), int(idcom[i]));
        File f = openRead(file);
        if (!f)
            f = openRead(Get_Work_File(file));
        if (!f)
            continue;
        int id = 0;
        float count = 0.0f;
        for (int line = 0; line < 20 && std::fscanf(f.get(), "%d %g", &id, &count) == 2; ++line) {
            int c = columnOf(m, found, short(id));
            if (c < 0 && found < Cols) {
                c = found++;
                m.ids[std::size_t(c)] = short(id);
                atomFileOnly[std::size_t(c)] = true;
            }
            if (c >= 0)
                m.at(i, c) = count;
        }
    }
    m.real = found;
    for (int c = found; c < Cols; ++c) {
        m.ids[std::size_t(c)] = short(PlaceholderId + (c - found));
        m.names[std::size_t(c)] = "X" + std::to_string(c - found + 1);
    }
    // The reactor's own atom file, for components still without atoms.
    int count = 0;
    std::vector<short> fileIds;
    (void)readAtomFile(
        unit, "GATM", true,
        [&](int id, const std::vector<float>& values) {
            const int i = positionOfId(id);
            if (i < 0 || !rowEmpty(m, i))
                return;
            for (std::size_t k = 0; k < values.size() && k < fileIds.size(); ++k) {
                const int c = columnOf(m, Cols, fileIds[k]);
                if (c >= 0 && values[k] > 0.0f)
                    m.at(i, c) = values[k];
            }
        },
        count, fileIds);
    // The element table: names, classes, reference-species divisors and heat capacities.
    for (const char* path :
         {Get_Prog_File("ELEM.DAT"), Get_Parent_File("ELEM.DAT"), Get_Job_File("ELEM.DAT")}) {
        File f = openRead(path);
        if (!f)
            continue;
        char line[512];
        while (std::fgets(line, sizeof line, f.get())) {
            short cls = 0, id = 0;
            char symbol[64] = {}, name[64] = {}, word[64] = {};
            float weight = 0.0f, third = 1.0f, c[6] = {};
            if (std::sscanf(line, " %hd %hd %63s %63s %g %g %63s %g %g %g %g %g %g", &cls, &id,
                            symbol, name, &weight, &third, word, &c[0], &c[1], &c[2], &c[3], &c[4],
                            &c[5]) < 3)
                continue;
            const int col = columnOf(m, found, id);
            if (col < 0)
                continue;
            m.names[std::size_t(col)] = symbol;
            m.classes[std::size_t(col)] = cls;
            m.divisors[std::size_t(col)] = third;
            std::copy(c, c + 6, m.coefficients[std::size_t(col)].begin());
            if (atomFileOnly[std::size_t(col)]) {
                char text[128];
                std::snprintf(text, sizeof text, "Element %s is not defined in the component list",
                              symbol);
                Disp_Error_String(text);
            }
        }
    }
    for (int c = 0; c < found; ++c)
        if (m.names[std::size_t(c)].empty())
            m.names[std::size_t(c)] = "E" + std::to_string(m.ids[std::size_t(c)]);
    return m;
}

bool tav::writeGibbsElementFiles(const GibbsElementMatrix& m, short unit, std::string& why)
{
    const std::string zcp = Get_Job_File((std::string(infile) + ".ZCP").c_str());
    {
        File f(tav::openFileToWrite(zcp, "w"), tav::closeWrittenFile);
        if (!f) {
            why = zcp + ": the heat-capacity file cannot be written";
            return false;
        }
        for (int k = 0; k < m.real; ++k) {
            const auto& c = m.coefficients[std::size_t(k)];
            std::fprintf(f.get(), "%d %d %g %g %g %g %g %g\n", k + 1,
                         int(m.classes[std::size_t(k)]), double(c[0]), double(c[1]), double(c[2]),
                         double(c[3]), double(c[4]), double(c[5]));
        }
        std::fputs("0  2 3.381 18.044e-3 -4.3e-6    0 0 0\n"
                   "0  3 2.247 38.201e-3 -11.049e-6 0 0 0\n"
                   "0 22 2.83  28.601e-3 -8.726e-6  0 0 0\n"
                   "0 49 6.214 10.396e-3 -3.545e-6  0 0 0\n"
                   "0 48 6.420 1.665e-3  -0.196e-6  0 0 0\n"
                   "0 62 7.256 2.298e-3  0.283e-6   0 0 0\n",
                   f.get());
    }
    File f(KVDIRreplace(unit, "GATM", "w"), tav::closeWrittenFile);
    if (!f) {
        why = "the atom file of unit " + std::to_string(unit) + " cannot be written";
        return false;
    }
    std::fprintf(f.get(), "%d ", Cols);
    for (const std::string& name : m.names)
        std::fprintf(f.get(), "%s ", name.c_str());
    std::fputc('\n', f.get());
    for (short id : m.ids)
        std::fprintf(f.get(), "%d ", int(id));
    std::fputc('\n', f.get());
    for (float d : m.divisors)
        std::fprintf(f.get(), "%g ", double(d));
    std::fputc('\n', f.get());
    for (int i = 0; i < m.components; ++i) {
        std::fprintf(f.get(), "%4d ", int(idcom[i]));
        for (int c = 0; c < Cols; ++c)
            std::fprintf(f.get(), " %g", double(m.atoms[std::size_t(i * Cols + c)]));
        std::fputc('\n', f.get());
    }
    // The file is in place only once it is written whole: a failed write leaves it as it was.
    if (tav::closeWrittenFile(f.release()) != 0) {
        why = "the atom file of unit " + std::to_string(unit) + " cannot be written";
        return false;
    }
    return true;
}

void edit_gibs(EBUFFER* unit)
{
    if (!unit || nc < 1)
        return;
    tav::GibbsElementMatrix m = tav::buildGibbsElementMatrix(unit->id);
    // The grid's labels: the element columns and the components, a blank inside a name's first
    // fourteen characters joined by a dash.
    if (File f(tav::openFileToWrite("$ATOM.GRD", "w"), tav::closeWrittenFile); f) {
        std::fprintf(f.get(), "Component Element Matrix\nCOL  %d\n", Cols);
        for (const std::string& name : m.names)
            std::fprintf(f.get(), "%s\n", name.c_str());
        std::fprintf(f.get(), "ROW  %d\n", m.components);
        for (int i = 0; i < m.components; ++i) {
            std::string name = componentName(i);
            for (std::size_t k = 0; k + 1 < name.size() && k < 14; ++k)
                if (name[k] == ' ' && name[k + 1] != ' ')
                    name[k] = '-';
            std::fprintf(f.get(), "%s\n", name.c_str());
        }
    }
    (void)doQuickSheet("$ATOM", m.atoms.data(), short(m.components), short(Cols), 0);
    std::string why;
    if (!tav::writeGibbsElementFiles(m, unit->id, why))
        Disp_Error_String(why.c_str());
}

short gibbs_atoms_complete(short id)
{
    std::vector<bool> present(std::size_t(components()), false);
    const auto mark = [&](int cid, const std::vector<float>& values) {
        const int i = positionOfId(cid);
        if (i < 0)
            return;
        float sum = 0.0f;
        for (float v : values)
            sum += v;
        if (sum > 0.0f)
            present[std::size_t(i)] = true;
    };
    int count = 0;
    std::vector<short> ids;
    if (!readAtomFile(id, "GATM", true, mark, count, ids) &&
        !readAtomFile(id, "G", false, mark, count, ids))
        return 1;
    return std::all_of(present.begin(), present.end(), [](bool b) { return b; }) ? 0 : 1;
}

void ckgibs()
{
    const short unit = tav::checks::unitId();
    if (gibbs_atoms_complete(unit) != 0)
        tav::checks::error(419);
    // Every component's heat of formation enters the energy balance.
    checkMissingHeatsOfFormation(0);

    // The oxidant scaled to the fuel's oxygen demand: both streams connected to the reactor, a
    // ratio not below 0, and a LOOP unit downstream that carries the scaled oxidant round.
    constexpr int Connections = 13;
    constexpr short LoopType = tav::unitCode(tav::UnitType::Loop);
    EBUFFER record {};
    if (Get_Unit_Rec(&record, unit) != 0)
        return;
    const short oxidant = tav::checks::ip(75), fuel = tav::checks::ip(76);
    auto connected = [&](short stream) {
        for (int k = 0; k < Connections; ++k)
            if (record.streams[k] == stream)
                return true;
        return false;
    };
    if (oxidant > 0 && !connected(oxidant))
        tav::checks::error(3995);
    if (fuel > 0 && !connected(fuel))
        tav::checks::error(3996);
    if (tav::checks::p(77) < 0.0f)
        tav::checks::error(3948);
    if (oxidant <= 0)
        return;
    for (int k = 0; k < Connections && record.streams[k] != 0; ++k) {
        if (record.streams[k] > 0)
            continue;
        SBUFFER stream {};
        EBUFFER next {};
        if (Get_Stream_Rec(&stream, short(-record.streams[k])) == 0 && stream.to_unit > 0 &&
            Get_Unit_Rec(&next, stream.to_unit) == 0 && next.type == LoopType)
            return;
    }
    tav::checks::warning(3971);
}
