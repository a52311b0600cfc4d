// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch and dynamic column records and their files.
#include "services/batch/BatchRecords.h"

#include "engine/casefiles.h"
#include "engine/utilities.h"
#include "platform/FileHandles.h"

// Holds the column's work records as global pointers and moves step, accumulator and side-product
// records between memory and a unit's files. The typed readers and writers pass a file kind to two
// templates that open the file, transfer one whole record and close it again; StepRecordReader
// instead keeps its file open until destruction. The work pointers are null until an allocation
// call, and the file functions never touch them.
BFIG* bfig = nullptr;
B_OPER* boper = nullptr;
HOLDUP* bhold = nullptr;
ACCUM* accum = nullptr;
ACSIDE* acside = nullptr;
DCOLM_INIT* dcinit = nullptr;

namespace {

template <class T>
T* zeroRecord()
{
    return static_cast<T*>(dmalloc(unsigned(sizeof(T))));
}

// Taking the pointer by reference lets the caller's global become null, so no dangling address
// remains after the free.
template <class T>
void release(T*& p)
{
    dfree(p);
    p = nullptr;
}

/// Record n of the unit's file `kind`, whole; false (and `rec` zeroed) when it cannot be read.
template <class T>
bool readRecord(short unit, const char* kind, int n, T& rec)
{
    std::memset(&rec, 0, sizeof rec);
    short notEmpty = 0;
    const short fd = unit > 0 && n > 0 ? open_KVDIR_binary(unit, kind, &notEmpty) : short(-1);
    if (fd < 0)
        return false;
    const bool ok = read_rec(fd, n, int(sizeof rec), &rec) == 0;
    tav::fileClose(fd);
    // A failed read may already have filled part of the record, so it is cleared again.
    if (!ok)
        std::memset(&rec, 0, sizeof rec);
    return ok;
}

template <class T>
bool writeRecord(short unit, const char* kind, int n, const T& rec)
{
    short notEmpty = 0;
    const short fd = unit > 0 && n > 0 ? open_KVDIR_binary(unit, kind, &notEmpty) : short(-1);
    if (fd < 0)
        return false;
    const bool ok = write_rec(fd, n, int(sizeof rec), &rec) == 0;
    tav::fileClose(fd);
    return ok;
}

} // namespace

void Batch_Alloc()
{
    // The pointers are overwritten without freeing what they held, so pair each call with
    // Batch_Free.
    bfig = zeroRecord<BFIG>();
    boper = zeroRecord<B_OPER>();
    bhold = zeroRecord<HOLDUP>();
    accum = zeroRecord<ACCUM>();
    acside = zeroRecord<ACSIDE>();
}

void Batch_Free()
{
    release(acside);
    release(accum);
    release(bhold);
    release(boper);
    release(bfig);
}

void dcolm_alloc_records()
{
    Batch_Alloc();
    dcinit = zeroRecord<DCOLM_INIT>();
}

void dcolm_free_records()
{
    release(dcinit);
    Batch_Free();
}

namespace tav::batch {

B_OPER newStepRecord(int step)
{
    B_OPER rec;
    std::memset(&rec, 0, sizeof rec);
    // The number is narrowed to 16 bits, so steps above 32767 do not survive.
    rec.step = std::int16_t(step);
    rec.startup = step == 1 ? 1 : 0;
    rec.timeStep = 0.05f;
    rec.stopValue = 1.0f;
    rec.stopTol = 0.001f;
    // With the 0.05 h time step, every third step gives a record each 0.15 h.
    rec.recordEvery = 3;
    return rec;
}

bool readStepRecord(short unit, int step, B_OPER& rec)
{
    if (readRecord(unit, "B", step, rec))
        return true;
    // Defaults replace the zeros readRecord leaves; only the false result tells the caller that
    // nothing was stored.
    rec = newStepRecord(step);
    return false;
}

StepRecordReader::~StepRecordReader()
{
    if (m_fd >= 0)
        tav::fileClose(m_fd);
}

bool StepRecordReader::read(int step, B_OPER& rec)
{
    // The file is opened at the first step read, and again at the next while it does not open.
    if (m_fd < 0 && m_unit > 0 && step > 0) {
        short notEmpty = 0;
        m_fd = open_KVDIR_binary(m_unit, "B", &notEmpty);
    }
    // Clears leftovers from the previous step, since callers may reuse one record.
    std::memset(&rec, 0, sizeof rec);
    if (m_fd >= 0 && step > 0 && read_rec(m_fd, step, int(sizeof rec), &rec) == 0)
        return true;
    rec = newStepRecord(step);
    return false;
}

bool writeStepRecord(short unit, int step, const B_OPER& rec)
{
    return writeRecord(unit, "B", step, rec);
}

bool readAccumRecord(short unit, int n, ACCUM& rec)
{
    return readRecord(unit, "D", n, rec);
}

bool writeAccumRecord(short unit, int n, const ACCUM& rec)
{
    return writeRecord(unit, "D", n, rec);
}

bool readSideRecord(short unit, int n, ACSIDE& rec)
{
    return readRecord(unit, "Q", n, rec);
}

bool writeSideRecord(short unit, int n, const ACSIDE& rec)
{
    return writeRecord(unit, "Q", n, rec);
}

} // namespace tav::batch
