// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reaction data file of a reactive column (job file "W" of the unit) read into the
/// engine's column reaction tables.
#include "services/jobfiles/ColumnReactionFile.h"

#include "engine/ColumnTables.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/dispconv.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/props/Distillation.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr short MissingReactionFile = 668;
constexpr short ReactionMassUnbalanced = 4018;
constexpr short ScdsUnitType = tav::unitCode(tav::UnitType::Scds);

/// Reads numbers from the front of a line as the scanf conversions %e (kind 'e') and %hd (kind
/// 'd') read them, whatever the user's locale: blanks before each field are passed over, and
/// reading stops at the first field that does not convert (a non-finite real or an integer
/// outside 16 bits does not). Returns how many fields were read into out.
int scanFields(const char* line, const char* kinds, double* out)
{
    const char* p = line;
    const char* const end = line + std::strlen(line);
    int n = 0;
    for (; kinds[n] != '\0'; ++n) {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        if (p < end && *p == '+' && p + 1 < end && *(p + 1) != '-')
            ++p;
        double value = 0.0;
        if (kinds[n] == 'd') {
            long whole = 0;
            const auto r = std::from_chars(p, end, whole);
            if (r.ec != std::errc() || whole < std::numeric_limits<short>::min() ||
                whole > std::numeric_limits<short>::max())
                break;
            value = double(whole);
            p = r.ptr;
        } else {
            const auto r = std::from_chars(p, end, value);
            if (r.ec != std::errc() || !std::isfinite(value))
                break;
            p = r.ptr;
        }
        out[n] = value;
    }
    return n;
}

/// The next line of the file (read whole, at most MaxInputLine characters kept); false at the
/// end of the file.
bool nextLine(std::FILE* f, char* line)
{
    bool cut = false;
    const short n = fgetwholeline(f, line, cut);
    return n > 0 || !std::feof(f);
}

/// A count line: the count when it parses and is positive, else 0.
int readCount(std::FILE* f, char* line)
{
    double v = 0.0;
    if (!nextLine(f, line) || scanFields(line, "d", &v) != 1)
        return 0;
    return std::max(0, int(v));
}

/// A block of stage volumes ("stage volume" lines after a count line) into volumes (nstage).
void readStageVolumes(std::FILE* f, char* line, float* volumes)
{
    const int count = readCount(f, line);
    for (int k = 0; k < count && nextLine(f, line); ++k) {
        double v[2] = {};
        if (scanFields(line, "de", v) < 1)
            continue;
        const int stage = int(v[0]);
        if (stage >= 1 && stage <= nstage && volumes != nullptr)
            volumes[stage - 1] = float(v[1]);
    }
}

template <typename T>
T* allocateTable(int count)
{
    return count > 0 ? static_cast<T*>(dmalloc(unsigned(count) * unsigned(sizeof(T)))) : nullptr;
}

} // namespace

void read_column_reactions(short id)
{
    free_column_reaction_tables();
    std::FILE* f = KVDIRfopen(id, "W", "r");
    if (f == nullptr) {
        DLL_prnmsg(MissingReactionFile);
        uspec[0] = -float(MissingReactionFile);
        Esc_Calc = 1;
        return;
    }
    char line[MaxInputLine + 2];

    // Counts and unit codes.
    double head[9] = {};
    if (nextLine(f, line))
        (void)scanFields(line, "ddddddddd", head);
    const bool liquidBlock = head[0] > 0, vapourBlock = head[1] > 0;
    nrxl = short(std::clamp(int(head[0]), 0, MaxColumnReactions));
    nrxv = short(std::clamp(int(head[1]), 0, MaxColumnReactions - nrxl));
    nrx = short(nrxl + nrxv);
    short* const codes[7] = {&jmu, &jau, &jvu, &jtm, &jpu, &jtu, &jcu};
    for (int k = 0; k < 7; ++k)
        *codes[k] = short(head[2 + k]);
    const int components = std::clamp(int(nc), 0, MaxReactingComponents);
    const int stages = std::max(0, int(nstage));
    const int cells = components * nrx;
    xsto = allocateTable<float>(cells);
    rexp = allocateTable<float>(cells);
    ad_fac = allocateTable<float>(cells);
    ad_E = allocateTable<float>(cells);
    ad_exp = allocateTable<float>(cells);
    kr = allocateTable<RDIST>(1);
    rxn_voll = allocateTable<float>(stages);
    rxn_volv = allocateTable<float>(stages);
    Rxn_disable = allocateTable<short>(stages * nrx);
    if (kr == nullptr || (cells > 0 && (!xsto || !rexp || !ad_fac || !ad_E || !ad_exp)) ||
        (stages > 0 && (!rxn_voll || !rxn_volv)) || (stages * nrx > 0 && !Rxn_disable)) {
        // dmalloc has told the user; nothing half-filled is left behind.
        free_column_reaction_tables();
        nrx = nrxl = nrxv = 0;
        std::fclose(f);
        return;
    }

    // Reaction volumes of the stages.
    if (liquidBlock)
        readStageVolumes(f, line, rxn_voll);
    if (vapourBlock)
        readStageVolumes(f, line, rxn_volv);

    // Reactions switched off on stages: a stage, then the reaction numbers.
    ndisable = short(std::min(readCount(f, line), int(std::numeric_limits<short>::max())));
    for (int k = 0; k < ndisable && nextLine(f, line); ++k) {
        char word[MaxInputLine + 2];
        if (!popkey(line, word))
            continue;
        const int stage = tav::parseInteger(word);
        if (stage < 1 || stage > stages)
            continue;
        while (popkey(line, word)) {
            const int r = tav::parseInteger(word);
            if (r >= 1 && r <= nrx)
                Rxn_disable[(stage - 1) * nrx + (r - 1)] = 1;
        }
    }

    // Per reaction: its four reals and two integers, then its component lines.
    float* const coefficients[5] = {xsto, rexp, ad_fac, ad_E, ad_exp};
    for (int i = 0; i < nrx && nextLine(f, line); ++i) {
        double v[8] = {};
        const int got = scanFields(line, "eeeeddde", v);
        for (int k = 0; k < std::min(got, 4); ++k)
            kr->real[k][i] = float(v[k]);
        if (got > 4)
            kr->int_a[i] = short(v[4]);
        if (got > 5)
            kr->kind[i] = short(v[5]);
        if (got > 6)
            kr->int_b[i] = short(v[6]);
        if (got > 7)
            kr->real[4][i] = float(v[7]);
        const int count = readCount(f, line);
        for (int k = 0; k < count && nextLine(f, line); ++k) {
            double c[6] = {};
            const int fields = scanFields(line, "deeeee", c);
            const int component = fields >= 1 ? int(c[0]) : 0;
            if (component < 1 || component > components)
                continue;
            for (int j = 1; j < fields; ++j)
                coefficients[j - 1][i * components + component - 1] = float(c[j]);
        }
    }
    std::fclose(f);

    // The components that take part in some reaction, in position order.
    ncr = 0;
    nerxn = 0;
    for (int p = 0; p < components; ++p) {
        bool reacts = false;
        for (int i = 0; i < nrx && !reacts; ++i)
            reacts = xsto[i * components + p] != 0.0f;
        if (reacts)
            kr->comp[ncr++] = short(p + 1);
    }
    for (int i = 0; i < nrx; ++i)
        nerxn = short(nerxn + (kr->kind[i] != 0 ? 1 : 0));

    // Activation and adsorption energies of the kinetic reactions from the file's energy per
    // mole into Btu/lbmol.
    const double lbmol = double(to_lbmol(1.0, jmu));
    const double perMole = lbmol > 0.0 ? double(htobtu(1.0, jau)) / lbmol : 1.0;
    for (int i = 0; i < nrx; ++i) {
        if (kr->kind[i] != 0)
            continue;
        kr->real[1][i] = float(kr->real[1][i] * perMole);
        for (int p = 0; p < components; ++p)
            ad_E[i * components + p] = float(ad_E[i * components + p] * perMole);
    }

    // Stage volumes into ft3; stages not given lie on straight lines between the given ones.
    auto volumes = [&](float* v) {
        for (int s = 0; s < stages; ++s)
            v[s] = toft3(v[s], jvu);
        if (stages >= 2 && stages <= 500)
            linx(v, short(stages));
    };
    if (nrxl > 0)
        volumes(rxn_voll);
    if (nrxv > 0)
        volumes(rxn_volv);
}

short chk_column_rxn_masbal(short id)
{
    EBUFFER e;
    if (id < 1 || Get_Unit_Rec(&e, id) != 0 || e.type != ScdsUnitType ||
        e.params[tav::scds::NumberOfStages] < 1.0f)
        return 0;
    std::FILE* probe = KVDIRfopen(id, "W", "r");
    if (probe == nullptr)
        return 0;
    std::fclose(probe);
    const short keptStages = nstage;
    nstage = short(e.params[tav::scds::NumberOfStages]);
    read_column_reactions(id);
    nstage = keptStages;
    short unbalanced = 0;
    const int n = std::clamp(int(nc), 0, MaxReactingComponents);
    for (int r = 0; r < nrx && xsto != nullptr; ++r) {
        double sum = 0, magnitude = 0;
        for (int i = 0; i < n; ++i) {
            const double m = double(xsto[r * n + i]) * (cmp[i] ? double(cmp[i]->mw) : 0.0);
            sum += m;
            magnitude += std::fabs(m);
        }
        if (magnitude > 0.0 && std::fabs(sum) / magnitude > 0.001) {
            errmsg2(ReactionMassUnbalanced, id, short(r + 1));
            ++unbalanced;
        }
    }
    free_column_reaction_tables();
    return unbalanced;
}
