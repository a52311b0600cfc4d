// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's side file, history file, handle caches and memory table.
#include "services/batch/DvslRecords.h"

#include "engine/CompData.h"
#include "engine/casefiles.h"
#include "engine/records.h"
#include "platform/FileHandles.h"
#include "services/StreamHistoryRecords.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

/// A cache of 50 open handles keyed by unit id (0: free slot, handle -1: closed).
struct HandleCache
{
    struct Slot
    {
        int handle = -1;
        short id = 0;
    };
    std::array<Slot, 50> slots {};
    const char* kind;

    explicit HandleCache(const char* k)
        : kind(k)
    {}

    int get(short id, short* cached, short* existed)
    {
        *cached = 0;
        *existed = 0;
        if (id <= 0)
            return -1;
        for (Slot& s : slots)
            if (s.id == id && s.handle >= 0) {
                *cached = 1;
                *existed = 1;
                return s.handle;
            }
        short notEmpty = 0;
        const int fd = open_KVDIR_binary(id, kind, &notEmpty);
        *existed = notEmpty;
        // A failed open takes no slot: the next call tries again.
        if (fd < 0)
            return -1;
        for (Slot& s : slots)
            if (s.id == 0 || (s.id == id && s.handle < 0)) {
                s.id = id;
                s.handle = fd;
                *cached = 1;
                break;
            }
        return fd;
    }
    void closeAll()
    {
        for (Slot& s : slots) {
            if (s.handle >= 0)
                tav::fileClose(s.handle);
            s = Slot {};
        }
    }
    void close(short id)
    {
        for (Slot& s : slots)
            if (s.id == id) {
                if (s.handle >= 0)
                    tav::fileClose(s.handle);
                s = Slot {};
            }
    }
};

HandleCache& sideFiles()
{
    static HandleCache c("DVI");
    return c;
}

HandleCache& historyFiles()
{
    static HandleCache c("$DVH");
    return c;
}

struct MemSlot
{
    short id = 0;
    std::unique_ptr<DVESL_INPUT> rec;
};

std::array<MemSlot, 500>& memTable()
{
    static std::array<MemSlot, 500> t;
    return t;
}

} // namespace

void put_dvsl_hist(short handle,
                   short nc,
                   int index,
                   short n,
                   float time,
                   const float* values,
                   const float* vapour,
                   const float* light,
                   const float* heavy)
{
    const int k = std::clamp<int>(nc, 0, 200);
    std::vector<float> comps(std::size_t(3 * k), 0.0f);
    std::copy_n(vapour, k, comps.begin());
    std::copy_n(light, k, comps.begin() + k);
    std::copy_n(heavy, k, comps.begin() + 2 * k);
    put_stream_hist(handle, short(3 * k), index, n, time, values, comps.data());
}

short get_dvsl_hist(short handle,
                    short nc,
                    int index,
                    short n,
                    float* time,
                    float* values,
                    float* vapour,
                    float* light,
                    float* heavy)
{
    const int k = std::clamp<int>(nc, 0, 200);
    std::vector<float> comps(std::size_t(3 * k), 0.0f);
    std::vector<float> v(std::size_t(std::max<int>(n, 0)), 0.0f);
    float t = 0.0f;
    if (get_stream_hist(handle, short(3 * k), index, n, &t, v.data(), comps.data()) != 0)
        return 1;
    *time = t;
    std::copy(v.begin(), v.end(), values);
    std::copy_n(comps.begin(), k, vapour);
    std::copy_n(comps.begin() + k, k, light);
    std::copy_n(comps.begin() + 2 * k, k, heavy);
    return 0;
}

bool recordDvslNotCalculated(EBUFFER& e, float hours)
{
    if (e.params[14] == 0.0f)
        return false;
    short cached = 0, existed = 0;
    const int fd = Get_DVSLHist_FileHandle(e.id, &cached, &existed);
    if (fd < 0)
        return false;
    const short n = short(std::clamp<int>(nc, 0, 200));
    const std::int64_t bytes = 4 + 4 * DvslHistValues + 12 * std::int64_t(n);
    const std::int64_t length = tav::fileLength(fd);
    int index = length > 0 ? int(length / bytes) : 0;
    // The records the failed calculation wrote for this step are replaced, those before kept.
    std::array<float, DvslHistValues> values {};
    std::vector<float> comps(std::size_t(3 * n) + 1, 0.0f);
    while (index > 0) {
        float at = 0.0f;
        if (get_dvsl_hist(short(fd), n, index - 1, DvslHistValues, &at, values.data(), comps.data(),
                          comps.data(), comps.data()) != 0 ||
            at < hours - 1e-6f * std::max(1.0f, std::fabs(hours)))
            break;
        --index;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    values.fill(nan);
    std::fill(comps.begin(), comps.end(), nan);
    put_dvsl_hist(short(fd), n, index, DvslHistValues, hours, values.data(), comps.data(),
                  comps.data(), comps.data());
    if (!cached)
        tav::fileClose(fd);
    e.params[13] = float(index + 1);
    return true;
}

int Get_DVSL_FileHandle(short id, short* cached, short* existed)
{
    return sideFiles().get(id, cached, existed);
}

int Get_DVSLHist_FileHandle(short id, short* cached, short* existed)
{
    return historyFiles().get(id, cached, existed);
}

void Close_fh_DVSL()
{
    sideFiles().closeAll();
}

void Close_fh_DVSLHist()
{
    historyFiles().closeAll();
}

void removeDvslHistory(short id)
{
    // A kept handle would go on writing into the removed file.
    historyFiles().close(id);
    (void)removeFileKVDIR(CDIR_NONE, id, "$DVH");
}

bool readDvslRecord(short id, DVESL_INPUT& rec)
{
    std::memset(&rec, 0, sizeof rec);
    short cached = 0, existed = 0;
    const int fd = Get_DVSL_FileHandle(id, &cached, &existed);
    if (fd < 0)
        return false;
    bool whole = false;
    if (existed) {
        whole = tav::fileReadAt(fd, &rec, sizeof rec, 0) == std::int64_t(sizeof rec);
        if (!whole)
            std::memset(&rec, 0, sizeof rec);
    }
    if (!cached)
        tav::fileClose(fd);
    return whole;
}

bool writeDvslRecord(short id, const DVESL_INPUT& rec)
{
    short cached = 0, existed = 0;
    const int fd = Get_DVSL_FileHandle(id, &cached, &existed);
    if (fd < 0)
        return false;
    const bool ok = tav::fileWriteAt(fd, &rec, sizeof rec, 0) == std::int64_t(sizeof rec);
    if (!cached)
        tav::fileClose(fd);
    return ok;
}

void clearDvslRecord(short id)
{
    short cached = 0, existed = 0;
    const int fd = Get_DVSL_FileHandle(id, &cached, &existed);
    if (fd < 0)
        return;
    (void)tav::fileTruncate(fd, 0);
    if (!cached)
        tav::fileClose(fd);
}

short PutDVSL_Mem(short id, const DVESL_INPUT* rec)
{
    if (id <= 0 || !rec)
        return 0;
    for (MemSlot& s : memTable())
        if (s.id == 0 || s.id == id) {
            if (!s.rec)
                s.rec = std::make_unique<DVESL_INPUT>();
            *s.rec = *rec;
            s.id = id;
            return 1;
        }
    return 0;
}

short GetDVSL_Mem(short id, DVESL_INPUT* rec)
{
    for (const MemSlot& s : memTable())
        if (s.id == id && s.rec) {
            if (!rec)
                return 0;
            *rec = *s.rec;
            return 1;
        }
    return 0;
}

short SaveDVSL_Mem(short id)
{
    for (const MemSlot& s : memTable())
        if (s.id == id && s.rec)
            return writeDvslRecord(id, *s.rec) ? 1 : 0;
    return 0;
}

void FreeALLDVSL_Mem()
{
    for (MemSlot& s : memTable())
        if (s.id > 0) {
            s.rec.reset();
            s.id = 0;
        }
}
