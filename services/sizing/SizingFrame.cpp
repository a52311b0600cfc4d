// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shared sequence of the sizing commands.
#include "services/sizing/SizingFrame.h"

#include "engine/MessageFile.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/idnames.h"
#include "forms/DoSSForm.h"
#include "platform/FileHandles.h"

#include <algorithm>
#include <vector>

namespace tav::sizing {

short runSizingCommand(const SizingCommand& command)
{
    char prompt[100] = {};
    Get_Stri(command.prompt, prompt);
    short ids[1] = {0};
    int picked = 0;
    if (command.pickStream) {
        picked = Sel_Stream_Ids(ids, 1, prompt);
    } else {
        std::vector<short> types = command.unitTypes;
        picked =
            Sel_Unit_Ids(ids, 1, int(types.size()), types.empty() ? nullptr : types.data(), prompt);
    }
    if (picked <= 0 || ids[0] <= 0)
        return 0;
    const short id = ids[0];

    std::vector<unsigned char> record(command.length, 0);
    short existed = 0;
    const short fd = open_KVDIR_binary(id, command.key, &existed);
    bool needsDefaults = true;
    if (fd >= 0 && existed == 1 &&
        tav::fileReadAt(fd, record.data(), record.size(), 0) == std::int64_t(record.size()))
        needsDefaults = false;
    if (needsDefaults) {
        std::fill(record.begin(), record.end(), static_cast<unsigned char>(0));
        if (command.defaults)
            command.defaults(record.data());
    }
    int answer = Do_SS_Form(command.form, record.data(), id, 0, record.size());
    if (short(answer) != 0 && command.secondForm)
        answer = Do_SS_Form(command.secondForm(record.data()), record.data(), id, 0, record.size());
    if (fd >= 0) {
        // A failed write leaves the file as it was; the calculation then finds no record.
        (void)!tav::fileWriteAt(fd, record.data(), record.size(), 0);
        tav::fileClose(fd);
    }
    return short(answer) != 0 ? id : short(0);
}

bool readSizingRecord(short id, const char* key, void* record, std::size_t length)
{
    if (id < 1)
        return false;
    short existed = 0;
    const short fd = open_KVDIR_binary(id, key, &existed);
    if (fd < 0)
        return false;
    const bool whole =
        existed == 1 && tav::fileReadAt(fd, record, length, 0) == std::int64_t(length);
    tav::fileClose(fd);
    return whole;
}

bool loadSizingRecord(short id, const char* key, void* record, std::size_t length)
{
    short existed = 0;
    const short fd = open_KVDIR_binary(id, key, &existed);
    if (fd < 0)
        return false;
    bool whole = true;
    if (existed == 1)
        whole = tav::fileReadAt(fd, record, length, 0) == std::int64_t(length);
    else
        (void)!tav::fileWriteAt(fd, record, length, 0);
    tav::fileClose(fd);
    return whole;
}

} // namespace tav::sizing
