// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's defaults and the upgrade of old unit records.
#include "previous/legacycalc/inputs/OldUnitUpgrade.h"

#include "engine/records.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/JobServices4.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/inputs/UnitInputUnits.h"

#include <algorithm>
#include <cfenv>
#include <cstdio>
#include <cstring>
#include <string>

namespace vq4 {

namespace {

enum : short
{
    CsepType = 2,
    ValvType = 6,
    TplsType = 12,
    ContType = 15,
    CompType = 17,
    ExpnType = 19,
    PidcType = 59
};

constexpr std::size_t OldTowerBytes = 5594;

/// Reads count reals of the old text file into the record from byte `at`, `perLine` to a line.
void oldReals(std::FILE* f, unsigned char* record, std::size_t at, int count, int perLine)
{
    std::vector<float> v(std::size_t(count), 0.0f);
    (void)ffread(f, v.data(), count, perLine);
    std::memcpy(record + at, v.data(), v.size() * sizeof(float));
}

/// The unit's record; false when it cannot be read.
bool readUpgradeUnit(short id, EBUFFER& unit)
{
    unit = EBUFFER {};
    return readUnitRecord(id, &unit) == 0 && unit.type != 0;
}

void writeUpgradeUnit(short id, EBUFFER& unit)
{
    Put_Unit_Rec(&unit, id);
    Clear_Unit_Rec_Cache();
}

/// The job's interaction-parameter record: its 16-bit field at byte 10 cleared.
void clearOldBipSwitch()
{
    const std::string path = std::string(Get_Case_Code()) + ".CIP";
    std::FILE* f = tav::openFileToWrite(path, "r+b");
    if (f == nullptr)
        return;
    unsigned char field[2] = {};
    if (std::fseek(f, 10, SEEK_SET) == 0 && std::fread(field, 1, 2, f) == 2) {
        const unsigned char zero[2] = {0, 0};
        if (std::fseek(f, 10, SEEK_SET) == 0)
            (void)std::fwrite(zero, 1, 2, f);
    }
    (void)tav::closeWrittenFile(f);
}

double putByCode(double value, short code)
{
    return previousVarPut(value, code);
}

} // namespace

void deflt()
{
    std::feclearexcept(FE_ALL_EXCEPT);
    runSettings() = RunSettings();
    SetModeK(3);
    SetModeH(3);
    SetWaterImmiscibleFlag(1);
}

void old_file_name(short unit, char letter, char* out, int size)
{
    if (out == nullptr || size <= 0)
        return;
    std::snprintf(out, std::size_t(size), "%s.%c%d", Get_Case_Code(), char(letter + unit / 100),
                  int(unit % 100));
}

void upgrade_tpls_file(short unit)
{
    char name[64];
    old_file_name(unit, 'c', name, sizeof name);
    std::FILE* f = std::fopen(name, "r");
    if (f == nullptr)
        return;
    unsigned char r[OldTowerBytes] = {};
    char line[MaxInputLine + 1];
    short counts[5] = {};
    if (fgetline(f, line) > 0)
        fiform(line, counts, 5);
    for (int k = 0; k < 5; ++k) {
        counts[k] = std::clamp<short>(counts[k], 0, 10);
        std::memcpy(r + 2 * k, &counts[k], 2);
    }
    oldReals(f, r, 10, 16, 6);  // column
    oldReals(f, r, 74, 34, 6);  // condenser
    oldReals(f, r, 210, 29, 6); // reboiler
    for (int i = 0; i < counts[0]; ++i)
        oldReals(f, r, 330 + 100 * std::size_t(i), 25, 6);
    for (int i = 0; i < counts[1]; ++i)
        oldReals(f, r, 1330 + 64 * std::size_t(i), 16, 6);
    for (int i = 0; i < counts[2]; ++i)
        oldReals(f, r, 1970 + 20 * std::size_t(i), 4, 6);
    for (int i = 0; i < counts[3]; ++i)
        oldReals(f, r, 2170 + 88 * std::size_t(i), 22, 6);
    for (int i = 0; i < counts[4]; ++i) {
        oldReals(f, r, 3046 + 200 * std::size_t(i), 24, 6);
        oldReals(f, r, 3046 + 200 * std::size_t(i) + 96, 8, 8);
    }
    oldReals(f, r, 5046, 37, 6); // convergence
    std::fclose(f);
    std::remove(name);
    // The condenser's and the reboiler's yes/no switches mean the opposite in the record.
    for (std::size_t at : {std::size_t(74 + 4 * 5), std::size_t(210 + 4 * 1)}) {
        float v = 0.0f;
        std::memcpy(&v, r + at, 4);
        v = v > 0.9f ? 0.0f : 1.0f;
        std::memcpy(r + at, &v, 4);
    }
    std::FILE* out = tav::openFileToReplace(name, "wb");
    if (out == nullptr)
        return;
    bool written = std::fwrite(r, 1, OldTowerBytes, out) == OldTowerBytes;
    written = tav::closeWrittenFile(out) == 0 && written;
    // The binary record takes its place as the unit's column record in the case directory.
    if (written)
        (void)rename26FileKVDIR(name, CDIR_KEYED_FILE, unsigned(unit), "C");
}

void upgrade_units_v300()
{
    clearOldBipSwitch();
    for (short id = 1; id <= get_nunit(); ++id) {
        EBUFFER u;
        if (!readUpgradeUnit(id, u))
            continue;
        // p(k) is parameter k.
        const auto p = [&u](int k) -> float& { return u.params[k - 1]; };
        switch (u.type) {
        case CsepType:
            for (int k = 250; k >= 10; --k)
                p(k) = p(k - 1);
            p(9) = 0.0f;
            if (p(2) < 0.0f) {
                p(9) = -p(2);
                p(2) = 0.0f;
            }
            break;
        case ValvType:
            if (p(2) < 0.0f) {
                p(5) = -p(2);
                p(2) = 0.0f;
            }
            break;
        case CompType:
        case ExpnType:
            if (p(4) == 0.0f)
                p(4) = 1.0f;
            if (p(2) == 2.0f) {
                p(12) = p(3);
                p(3) = 0.0f;
            }
            break;
        case TplsType:
            upgrade_tpls_file(id);
            break;
        default:
            break;
        }
        writeUpgradeUnit(id, u);
    }
}

void upgrade_controls_v320()
{
    for (short id = 1; id <= get_nunit(); ++id) {
        EBUFFER u;
        if (!readUpgradeUnit(id, u))
            continue;
        const auto p = [&u](int k) -> float& { return u.params[k - 1]; };
        // A quantity code or mode that is no whole number of 16 bits names no unit: the record
        // is left as it is.
        short q = 0, mode = 0;
        if (u.type == PidcType && tav::wholeInto(double(p(14)), q) &&
            tav::wholeInto(double(p(32)), mode)) {
            const double v = p(6);
            for (int k : {6, 25, 26})
                p(k) = float(putByCode(p(k), q));
            if (mode == 2) {
                for (int k : {33, 34})
                    p(k) = float(putByCode(p(k), q));
            } else if (mode == 1) {
                for (int k : {33, 34})
                    p(k) = float(putByCode(p(k) + v, q) - putByCode(v, q));
            }
        } else if (u.type == ContType && tav::wholeInto(double(p(23)), q)) {
            p(17) = float(putByCode(p(17), q));
        }
        writeUpgradeUnit(id, u);
    }
}

void upgradeOldJob(short version)
{
    if (version <= 0 || version > 320)
        return;
    if (version < 300)
        upgrade_units_v300();
    upgrade_controls_v320();
}

} // namespace vq4
