// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic column files and their cache of open handles.
#include "services/batch/DcolmFiles.h"

#include "engine/casefiles.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"

#include <array>
#include <cstring>

namespace {

constexpr const char* BinaryKeys[5] = {"B", "INIT", "P", "$BFG", "$DCHIS"};
constexpr const char* TextKeys[3] = {"AH", "MTQ", "DCDT"};

struct Entry
{
    short unit = 0; ///< 0: free
    std::array<int, 5> fd {-1, -1, -1, -1, -1};
    std::array<std::FILE*, 3> text {nullptr, nullptr, nullptr};
};

std::array<Entry, DcolmCacheEntries>& cache()
{
    static std::array<Entry, DcolmCacheEntries> entries;
    return entries;
}

/// The unit's entry, or null.
Entry* entryOf(short unit)
{
    for (Entry& e : cache())
        if (e.unit == unit)
            return &e;
    return nullptr;
}

/// The first entry that is free or holds the unit, or null when all are taken by others.
Entry* placeFor(short unit)
{
    for (Entry& e : cache())
        if (e.unit == 0 || e.unit == unit)
            return &e;
    return nullptr;
}

void setFlag(short* flag, short v)
{
    if (flag)
        *flag = v;
}

} // namespace

void Reset_f_DCOLM()
{
    for (Entry& e : cache())
        e = Entry {};
}

void Close_f_DCOLM()
{
    for (Entry& e : cache()) {
        if (e.unit <= 0)
            continue;
        for (int& fd : e.fd) {
            if (fd >= 0)
                tav::fileClose(fd);
            fd = -1;
        }
        for (std::FILE*& f : e.text) {
            if (f)
                tav::closeWrittenFile(f);
            f = nullptr;
        }
        e.unit = 0;
    }
}

int Get_DCOLM_FileHandle(short unit, short kind, short* cached, short* existed)
{
    setFlag(cached, 0);
    setFlag(existed, 0);
    if (unit < 1 || kind < 0 || kind > 4)
        return -1;
    if (Entry* e = entryOf(unit); e && e->fd[std::size_t(kind)] >= 0) {
        setFlag(cached, 1);
        setFlag(existed, 1);
        return e->fd[std::size_t(kind)];
    }
    short notEmpty = 0;
    const int fd = open_KVDIR_binary(unit, BinaryKeys[kind], &notEmpty);
    if (fd < 0)
        return -1;
    setFlag(existed, notEmpty);
    if (Entry* e = placeFor(unit)) {
        e->unit = unit;
        e->fd[std::size_t(kind)] = fd;
        setFlag(cached, 1);
    }
    return fd;
}

std::FILE* Get_DCOLM_FilePtr(short unit, short kind, short* cached, short* existed)
{
    setFlag(cached, 0);
    setFlag(existed, 0);
    if (unit < 1 || kind < 0 || kind > 2)
        return nullptr;
    if (Entry* e = entryOf(unit); e && e->text[std::size_t(kind)]) {
        setFlag(cached, 1);
        setFlag(existed, 1);
        return e->text[std::size_t(kind)];
    }
    std::FILE* f = KVDIRfopen(unit, TextKeys[kind], "r+");
    if (!f) {
        if (std::FILE* created = KVDIRfopen(unit, TextKeys[kind], "w+"))
            tav::closeWrittenFile(created);
        f = KVDIRfopen(unit, TextKeys[kind], "r+");
    }
    if (!f)
        return nullptr;
    if (Entry* e = placeFor(unit)) {
        e->unit = unit;
        e->text[std::size_t(kind)] = f;
        setFlag(cached, 1);
        setFlag(existed, 1);
    }
    return f;
}

int Remove_DCOLM_FileHandle(short unit, short kind)
{
    if (unit <= 0 || kind < 0 || kind > 4)
        return -1;
    if (Entry* e = entryOf(unit)) {
        int& fd = e->fd[std::size_t(kind)];
        if (fd >= 0)
            tav::fileClose(fd);
        fd = -1;
    }
    const int status = removeFileKVDIR(CDIR_NONE, unit, BinaryKeys[kind]);
    return kind <= 2 ? status : -1;
}

namespace tav::dcolm {

namespace {

constexpr int HeadSize = 50;

void packHead(unsigned char* head, const HistoryRecord& rec)
{
    std::memcpy(head, &rec.time, 4);
    std::memcpy(head + 4, &rec.kind, 2);
    std::memcpy(head + 6, &rec.stage, 2);
    std::memcpy(head + 8, &rec.phase, 2);
    std::memcpy(head + 10, rec.x, 40);
}

bool readAt(int fd, long at, void* buf, std::size_t n)
{
    return tav::fileReadAt(fd, buf, n, std::int64_t(at)) == std::int64_t(n);
}

} // namespace

bool putHistoryRecord(int fd, long n, const HistoryRecord& rec, int nc)
{
    if (fd < 0 || n < 0 || nc < 0)
        return false;
    std::vector<unsigned char> buf(std::size_t(historyRecordSize(nc)), 0);
    packHead(buf.data(), rec);
    for (int i = 0; i < nc && i < int(rec.comp.size()); ++i)
        std::memcpy(buf.data() + HeadSize + 4 * i, &rec.comp[std::size_t(i)], 4);
    const long at = n * long(historyRecordSize(nc));
    return tav::fileWriteAt(fd, buf.data(), buf.size(), std::int64_t(at)) ==
           std::int64_t(buf.size());
}

bool getHistoryRecord(int fd, long n, HistoryRecord& rec, int nc)
{
    if (fd < 0 || n < 0 || nc < 0)
        return false;
    std::vector<unsigned char> buf(std::size_t(historyRecordSize(nc)), 0);
    if (!readAt(fd, n * long(historyRecordSize(nc)), buf.data(), buf.size()))
        return false;
    std::memcpy(&rec.time, buf.data(), 4);
    std::memcpy(&rec.kind, buf.data() + 4, 2);
    std::memcpy(&rec.stage, buf.data() + 6, 2);
    std::memcpy(&rec.phase, buf.data() + 8, 2);
    std::memcpy(rec.x, buf.data() + 10, 40);
    rec.comp.assign(std::size_t(nc), 0.0f);
    for (int i = 0; i < nc; ++i)
        std::memcpy(&rec.comp[std::size_t(i)], buf.data() + HeadSize + 4 * i, 4);
    return true;
}

bool historyMatchesComponents(int fd, int nc)
{
    HistoryRecord first;
    return getHistoryRecord(fd, 0, first, nc) && first.kind == HistoryTop &&
           int(first.x[0] + 0.5f) == nc;
}

void writeStageHoldups(std::FILE* f, const std::vector<StageHoldup>& lines)
{
    if (!f)
        return;
    std::rewind(f);
    for (const StageHoldup& l : lines)
        std::fprintf(f, "%d %e %e %e %e %e\n", l.stage, l.liquidMoles, l.liquidVolume, l.liquidMass,
                     l.vapourMoles, l.vapourVolume);
    std::fflush(f);
}

void writeStageWallHeat(std::FILE* f, const std::vector<StageWallHeat>& lines)
{
    if (!f)
        return;
    std::rewind(f);
    for (const StageWallHeat& l : lines)
        std::fprintf(f, "%d %e %e %e %e %e %e\n", l.stage, l.wallTemp, l.heatIn, l.heatOut, 0.0,
                     0.0, 0.0);
    std::fflush(f);
}

void writeStageDeadTimes(std::FILE* f, const std::vector<StageDeadTime>& lines)
{
    if (!f)
        return;
    std::rewind(f);
    for (const StageDeadTime& l : lines)
        std::fprintf(f, "%d %d %d\n", l.stage, l.stored, l.next);
    std::fflush(f);
}

std::vector<StageHoldup> readStageHoldups(std::FILE* f, int nstage)
{
    std::vector<StageHoldup> out;
    if (!f)
        return out;
    std::rewind(f);
    StageHoldup l;
    while (std::fscanf(f, "%d %le %le %le %le %le", &l.stage, &l.liquidMoles, &l.liquidVolume,
                       &l.liquidMass, &l.vapourMoles, &l.vapourVolume) == 6)
        if (l.stage >= 1 && l.stage <= nstage)
            out.push_back(l);
    return out;
}

std::vector<StageWallHeat> readStageWallHeat(std::FILE* f, int nstage)
{
    std::vector<StageWallHeat> out;
    if (!f)
        return out;
    std::rewind(f);
    StageWallHeat l;
    double z1 = 0, z2 = 0, z3 = 0;
    while (std::fscanf(f, "%d %le %le %le %le %le %le", &l.stage, &l.wallTemp, &l.heatIn,
                       &l.heatOut, &z1, &z2, &z3) == 7)
        if (l.stage >= 1 && l.stage <= nstage)
            out.push_back(l);
    return out;
}

std::vector<StageDeadTime> readStageDeadTimes(std::FILE* f, int nstage)
{
    std::vector<StageDeadTime> out;
    if (!f)
        return out;
    std::rewind(f);
    StageDeadTime l;
    while (std::fscanf(f, "%d %d %d", &l.stage, &l.stored, &l.next) == 3)
        if (l.stage >= 1 && l.stage <= nstage)
            out.push_back(l);
    return out;
}

} // namespace tav::dcolm
