// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Particle-size distribution records of the streams and their job files.
#include "engine/psdrecs.h"

#include "engine/RecordFiles.h"
#include "engine/RecordTable.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

short npcut = 0;
float psize[MaxPsdCuts] = {};
float psdi[MaxPsdSolids][MaxPsdCuts] = {};

namespace {

short psdIds[tav::RecordTableSize] = {};
PSD_REC* psdRecs[tav::RecordTableSize] = {};
tav::RecordTable<PSD_REC> table {psdIds, psdRecs, "Error Get_StreamPSD_Rec",
                                 "Error Put_StreamPSD_Rec"};
/// Keeps the distribution file as found when its load could not take all of it.
tav::RecordFileGuard guard;

void errorBox(const std::string& text)
{
    tav::host().messageBox(text, "Error", tav::MbOk | tav::MbIconError);
}

/// The solids and cuts in use, limited to the record's rows and columns.
int solids()
{
    return nsolid < 0 ? 0 : nsolid > MaxPsdSolids ? MaxPsdSolids : nsolid;
}

int cuts()
{
    return npcut < 0 ? 0 : npcut > MaxPsdCuts ? MaxPsdCuts : npcut;
}

std::string fileOf(const char* code, const char* extension)
{
    return tav::resolveCase(std::string(code ? code : "") + extension);
}

/// Reads the cut sizes; false when the file cannot be read or is malformed (reported).
bool readCutSizes(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f)
        return false;
    char line[MaxInputLine + 2];
    fgetline(f, line);
    const int n = tav::parseInteger(line);
    if (n < 0 || n > MaxPsdCuts) {
        std::fclose(f);
        errorBox("Size-cut file " + path + " lists " + std::to_string(n) +
                 " cuts; a job holds 0 to " + std::to_string(MaxPsdCuts) + ".");
        return false;
    }
    for (int k = 0; k < n; ++k) {
        fgetline(f, line);
        psize[k] = float(tav::parseNumber(line));
    }
    std::fclose(f);
    npcut = short(n);
    return true;
}

void resetPsd()
{
    table.clear();
    npcut = 0;
    std::memset(psize, 0, sizeof psize);
    std::memset(psdi, 0, sizeof psdi);
}

const bool registered = (tav::registerJobReset(&resetPsd), true);

} // namespace

void Load_StreamPSD_Data(const char* name)
{
    if (nsolid <= 0)
        return;
    table.clear();
    guard.loaded();
    if (!readCutSizes(fileOf(infile, ".PSD"))) {
        npcut = 0;
        return;
    }
    const std::string path = fileOf(name, ".PSDX");
    if (!tav::fileExists(path))
        return;
    std::string bytes;
    if (!tav::readFile(path, bytes)) {
        guard.keepAsFound(path);
        errorBox("Distribution file " + path +
                 " cannot be read; no distributions were loaded, and the file will not be written "
                 "over while the job is open.");
        return;
    }
    const int ns = solids(), nk = cuts();
    const std::size_t size = 4 + 4 * std::size_t(ns) * std::size_t(nk);
    const std::size_t whole = bytes.size() / size;
    if (bytes.size() % size != 0) {
        // The next flush rewrites the file from the loaded records: the file as found is kept
        // under another name first, or, when no copy can be made, not written over.
        const std::string kept = tav::keepDamagedCopy(path);
        if (kept.empty())
            guard.keepAsFound(path);
        errorBox("Distribution file " + path + " is damaged: its length of " +
                 std::to_string(bytes.size()) + " bytes is not a multiple of the record size of " +
                 std::to_string(size) + " bytes for " + std::to_string(ns) + " solids and " +
                 std::to_string(nk) + " cuts. The " + std::to_string(whole) +
                 " whole records before the rest were loaded; " +
                 (kept.empty() ? "no copy of the file as found could be made, so the file will "
                                 "not be written over while the job is open."
                               : "the file as found is kept as " + kept + "."));
    }
    std::vector<bool> seen(32768, false);
    for (std::size_t r = 0; r < whole && table.end < tav::RecordTableSize; ++r) {
        const char* p = bytes.data() + r * size;
        std::int32_t id32 = 0;
        std::memcpy(&id32, p, 4);
        const short id = short(id32 & 0xFFFF);
        if (id <= 0 || seen[std::size_t(id)])
            continue;
        seen[std::size_t(id)] = true;
        const int k = table.create(id);
        if (k < 0 || !table.recs[k])
            continue;
        PSD_REC& rec = *table.recs[k];
        rec.id = id;
        for (int s = 0; s < ns; ++s)
            std::memcpy(rec.dist[s], p + 4 + 4 * std::size_t(s * nk), 4 * std::size_t(nk));
    }
}

void Flush_StreamPSD_Recs()
{
    if (nsolid <= 0 || npcut <= 0)
        return;
    const int ns = solids(), nk = cuts();
    std::string text = std::to_string(nk) + "\n";
    for (int k = 0; k < nk; ++k) {
        char number[32];
        const auto r = std::to_chars(number, number + sizeof number, double(psize[k]),
                                     std::chars_format::scientific, 6);
        const std::string value(number, r.ptr);
        text += std::string(value.size() < 14 ? 14 - value.size() : 0, ' ') + value + "\n";
    }
    const std::string psdPath = fileOf(infile, ".PSD");
    if (!tav::writeFileAtomic(psdPath, text)) {
        errorBox("Size-cut file " + psdPath + " cannot be written; the file was left as it was.");
        return;
    }
    std::string bytes;
    table.forEach([&](short id, const PSD_REC& rec) {
        const std::int32_t id32 = id;
        bytes.append(reinterpret_cast<const char*>(&id32), 4);
        for (int s = 0; s < ns; ++s)
            bytes.append(reinterpret_cast<const char*>(rec.dist[s]), 4 * std::size_t(nk));
    });
    const std::string path = fileOf(infile, ".PSDX");
    if (!guard.mayWrite(path, "Distribution file"))
        return;
    if (tav::isReadOnlyFile(path)) {
        errorBox("Distribution file " + path +
                 " is read-only; it was not written, and the changes to its distributions are not "
                 "saved.");
        return;
    }
    if (!tav::writeFileAtomic(path, bytes))
        errorBox("Distribution file " + path + " cannot be written; the file was left as it was.");
}

void Free_StreamPSD_Mem()
{
    table.clear();
}

short getpsd(short id)
{
    if (id <= 0)
        return 1;
    int k = table.find(id);
    if (k < 0) {
        k = table.create(id);
        if (k < 0) {
            errorBox(table.getName);
            return 0;
        }
        if (table.recs[k])
            table.recs[k]->id = id;
    }
    if (!table.recs[k])
        return 0;
    for (int s = 0; s < solids(); ++s)
        for (int c = 0; c < cuts(); ++c)
            psdi[s][c] = table.recs[k]->dist[s][c];
    return 0;
}

short putpsd(short id)
{
    if (id <= 0)
        return 0;
    PSD_REC rec {};
    rec.id = id;
    for (int s = 0; s < solids(); ++s)
        for (int c = 0; c < cuts(); ++c)
            rec.dist[s][c] = psdi[s][c];
    int k = table.find(id);
    if (k < 0)
        k = table.create(id);
    if (k < 0) {
        errorBox(table.putName);
        return 0;
    }
    if (table.recs[k])
        *table.recs[k] = rec;
    return 0;
}

short getOldpsd(int fd, short id)
{
    if (id < 1)
        return 1;
    short status = 0;
    const int ns = solids();
    if (fd > 0) {
        for (int s = 1; s <= ns && s <= 5; ++s) {
            status = read_rec(short(fd), 5 * (id - 1) + s + 2, 200, psdi[s - 1]);
            if (status != 0)
                std::memset(psdi[s - 1], 0, sizeof psdi[s - 1]);
        }
    }
    for (int s = 6; s <= ns; ++s) {
        char name[120];
        std::snprintf(name, sizeof name, "%s._%02u", infile, unsigned(s));
        const std::string path = tav::resolveCase(name);
        const int h = tav::fileOpen(path.c_str(), tav::OpenReadWrite | tav::OpenCreate, 0600);
        status = h >= 0 ? read_rec(short(h), id, 200, psdi[s - 1]) : short(1);
        if (status != 0)
            std::memset(psdi[s - 1], 0, sizeof psdi[s - 1]);
        if (h >= 0)
            tav::fileClose(h);
    }
    return status;
}
