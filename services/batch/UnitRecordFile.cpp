// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Single-record side files of the units.
#include "services/batch/UnitRecordFile.h"

#include "engine/casefiles.h"
#include "platform/FileHandles.h"

#include <cstring>

namespace tav::batch {

bool readUnitRecordFile(short unit, const char* kind, void* rec, std::size_t size)
{
    std::memset(rec, 0, size);
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, kind, &notEmpty);
    if (fd < 0)
        return false;
    const bool whole = notEmpty && tav::fileReadAt(fd, rec, size, 0) == std::int64_t(size);
    if (!whole)
        std::memset(rec, 0, size);
    tav::fileClose(fd);
    return whole;
}

bool writeUnitRecordFile(short unit, const char* kind, const void* rec, std::size_t size)
{
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, kind, &notEmpty);
    if (fd < 0)
        return false;
    const bool ok = tav::fileWriteAt(fd, rec, size, 0) == std::int64_t(size);
    return tav::fileClose(fd) == 0 && ok;
}

} // namespace tav::batch
