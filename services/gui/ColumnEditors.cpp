// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The column special-input dispatcher, its table editors (estimates, efficiencies, pressure
/// profile) and the mass-transfer forms.
#include "services/gui/ColumnEditors.h"

#include "engine/ColumnTables.h"
#include "engine/CompData.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/thermo/JobComponents.h"
#include "forms/DoSSForm.h"
#include "platform/Files.h"
#include "services/batch/DcolmSetup.h"
#include "services/gui/ColumnFiles.h"
#include "services/thermo/QuickSheet.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr short Tower = tav::unitCode(tav::UnitType::Tower);
constexpr short Scds = tav::unitCode(tav::UnitType::Scds);
constexpr short Extractor = tav::unitCode(tav::UnitType::Extra);
constexpr int TableRows = 20;

using tav::gui::p;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File openWrite(short id, const char* kind)
{
    return File(KVDIRreplace(id, kind, "w"), tav::closeWrittenFile);
}

/// A table of rows x cols filled from the first lines of a file (missing values 0).
std::vector<float> tableOf(short id, const char* kind, int rows, int cols)
{
    std::vector<float> t(std::size_t(rows * cols), 0.0f);
    const auto lines = tav::gui::unitFileRows(id, kind);
    for (int r = 0; r < rows && r < int(lines.size()); ++r)
        for (int c = 0; c < cols && c < int(lines[std::size_t(r)].size()); ++c)
            t[std::size_t(r * cols + c)] = float(lines[std::size_t(r)][std::size_t(c)]);
    return t;
}

} // namespace

void edit_estimates(short id, short type)
{
    constexpr int Cols = 5;
    std::vector<float> t = tableOf(id, "E", TableRows, Cols);
    (void)doQuickSheet(type == Extractor ? "EXSTI" : "ESTI", t.data(), TableRows, Cols, 0);
    File f = openWrite(id, "E");
    if (!f)
        return;
    for (int r = 0; r < TableRows; ++r) {
        const float* row = &t[std::size_t(r * Cols)];
        if (int(row[0]) > 0)
            std::fprintf(f.get(), "%d %e %e %e %e \n", int(row[0]), double(row[1]), double(row[2]),
                         double(row[3]), double(row[4]));
    }
}

void edit_component_efficiencies(short id)
{
    if (nc <= 0)
        return;
    const int cols = nc + 1;
    std::vector<float> t(std::size_t(TableRows * cols), 0.0f);
    int rows = 0;
    for (const std::vector<double>& line : tav::gui::unitFileRows(id, "EFF")) {
        if (line.size() < 3 || !(line[0] > 0.0))
            continue;
        const short stage = short(line[0]);
        const short component = short(line[1]);
        const short* const at = std::find(idcom, idcom + nc, component);
        if (at == idcom + nc)
            continue;
        int row = 0;
        while (row < rows && int(t[std::size_t(row * cols)]) != stage)
            ++row;
        if (row == rows) {
            if (rows == TableRows)
                continue;
            t[std::size_t(row * cols)] = float(stage);
            ++rows;
        }
        t[std::size_t(row * cols + 1 + (at - idcom))] = float(line[2]);
    }
    (void)doQuickSheet("EFFC", t.data(), TableRows, short(cols), 0);
    File f = openWrite(id, "EFF");
    if (!f)
        return;
    for (int r = 0; r < TableRows; ++r) {
        const short stage = short(t[std::size_t(r * cols)]);
        if (stage <= 0)
            continue;
        for (int k = 0; k < nc; ++k)
            if (const float e = t[std::size_t(r * cols + 1 + k)]; e > 0.0f)
                std::fprintf(f.get(), "%hd %hd %e\n", stage, idcom[k], double(e));
    }
}

void edit_overall_efficiencies(short id)
{
    std::vector<float> t = tableOf(id, "OEFF", TableRows, 2);
    (void)doQuickSheet("OEFF", t.data(), TableRows, 2, 0);
    File f = openWrite(id, "OEFF");
    if (!f)
        return;
    for (int r = 0; r < TableRows; ++r)
        if (t[std::size_t(2 * r)] > 0.0f)
            std::fprintf(f.get(), "%d %e\n", int(t[std::size_t(2 * r)]),
                         double(t[std::size_t(2 * r + 1)]));
}

void edit_pressure_profile(EBUFFER* unit)
{
    nstage = short(p(*unit, 2));
    if (nstage < 2)
        return;
    const int n = nstage;
    std::vector<float> t(std::size_t(2 * n), 0.0f);
    int kept = 0;
    for (const std::vector<double>& line : tav::gui::unitFileRows(unit->id, "PP")) {
        if (kept == n)
            break;
        if (line.size() < 2)
            continue;
        const int stage = int(short(line[0]));
        if (stage < 1 || stage > n || !(line[1] > 0.0))
            continue;
        t[std::size_t(2 * kept)] = float(stage);
        t[std::size_t(2 * kept + 1)] = float(line[1]);
        ++kept;
    }
    (void)doQuickSheet("PPROF", t.data(), short(n), 2, 0);
    File f = openWrite(unit->id, "PP");
    if (!f)
        return;
    for (int r = 0; r < n; ++r) {
        const int stage = int(t[std::size_t(2 * r)]);
        if (stage >= 1 && stage <= n)
            std::fprintf(f.get(), "%d %e\n", stage, double(t[std::size_t(2 * r + 1)]));
    }
}

void edit_mass_transfer_packing(EBUFFER* unit)
{
    // The parameter of each slot of the form block.
    std::array<int, 28> param {};
    param[0] = 64;
    param[1] = 84;
    for (int s = 2; s <= 12; ++s)
        param[std::size_t(s)] = 148 + s;
    param[13] = 161;
    param[14] = 176;
    for (int s = 15; s <= 25; ++s)
        param[std::size_t(s)] = 165 + s;
    param[26] = 161;
    param[27] = 196;
    std::array<float, 30> block {};
    for (std::size_t s = 0; s < param.size(); ++s)
        block[s] = p(*unit, param[s]);
    if (!(p(*unit, 155) > 0.0f))
        block[15] = block[26] = block[27] = 1.0f;
    const std::pair<int, float> defaults[] = {
        {6, 25.0f},  {7, 223.0f},  {8, 12.4f},   {9, 25.9f},  {10, 18.0f},  {11, 0.95f},
        {12, 45.0f}, {17, 2.627f}, {18, 2.083f}, {19, 1.44f}, {20, 0.336f}, {21, 0.957f}};
    for (auto [slot, value] : defaults)
        if (!(block[std::size_t(slot)] > 0.0f))
            block[std::size_t(slot)] = value;
    (void)Do_SS_Form("MTPACK", block.data(), unit->id, SS_Prot(), sizeof block);
    for (std::size_t s = 0; s < param.size(); ++s)
        p(*unit, param[s]) = block[s];
}

void edit_mass_transfer_tray(EBUFFER* unit)
{
    std::array<int, 24> param {};
    param[1] = 162;
    param[2] = 64;
    param[3] = 84;
    param[4] = 150;
    for (int s = 5; s <= 21; ++s)
        param[std::size_t(s)] = 158 + s;
    param[22] = 161;
    param[23] = 196;
    std::array<float, 30> block {};
    const int tray = int(p(*unit, 61));
    block[0] = float(tray > 1 ? tray - 1 : 0);
    for (std::size_t s = 1; s < param.size(); ++s)
        block[s] = p(*unit, param[s]);
    if (!(block[19] > 0.0f))
        block[19] = 0.11f;
    if (!(block[20] > 0.0f))
        block[20] = 0.5f;
    if (block[21] == 0.0f)
        block[22] = block[23] = 1.0f;
    block[21] = 1.0f;
    (void)Do_SS_Form("MTTRAY", block.data(), unit->id, SS_Prot(), sizeof block);
    const int choice = int(block[0]);
    if (choice >= 0 && choice <= 2)
        p(*unit, 61) = float(choice == 0 ? 0 : choice + 1);
    for (std::size_t s = 1; s < param.size(); ++s)
        p(*unit, param[s]) = block[s];
}

void edit_misc_tray(EBUFFER* unit)
{
    if (!unit || unit->id < 1)
        return;
    const short type = unit->type;
    if (type != Tower && type != Scds && type != Extractor)
        return;
    // 1. Stage reactions.
    if (type == Scds && p(*unit, 52) > 0.0f)
        edit_stage_reactions(unit);
    // 2. Initial estimates.
    const int estimates = type == Scds ? int(p(*unit, 41)) : type == Tower ? int(p(*unit, 27)) : 0;
    if (((type == Scds || type == Tower) && estimates >= 2 && estimates <= 5) ||
        (type == Extractor && p(*unit, 22) > 1.0f))
        edit_estimates(unit->id, type);
    // 3. Efficiencies.
    const float efficiency = type == Tower ? p(*unit, 108) : p(*unit, 55);
    if (efficiency > 0.0f) {
        if (efficiency > 1.1f)
            edit_component_efficiencies(unit->id);
        else
            edit_overall_efficiencies(unit->id);
    }
    // 4. Mass transfer.
    if (type == Scds && p(*unit, 56) > 0.0f) {
        if (int(p(*unit, 56)) == 1)
            edit_mass_transfer_packing(unit);
        else if (int(p(*unit, 56)) == 2)
            edit_mass_transfer_tray(unit);
    }
    // 5. Column internals.
    short kind = 0, sections = 0, step = 0, spare = 0;
    switch (int(p(*unit, 194))) {
    case 1:
        edit_pressure_profile(unit);
        break;
    case 2:
        (void)edit_tray_sections(unit, &kind, &sections, &step, &spare);
        break;
    case 3:
        (void)edit_packing_sections(unit, &kind, &sections, &step, &spare);
        break;
    default:
        break;
    }
    // 6. In a dynamic job, the column's dynamic set-up.
    if (Dynamics != 0)
        edit_dcolm_setup(unit->id);
}
