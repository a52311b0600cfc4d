// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job's component and electrolyte lists (".CA", ".EA") and the older lists that a job without
/// them converts (".CL", ".SL"): the input's first byte chooses the file (its value modulo 4, in
/// that order), the rest is the file; the job's lists are loaded from it as a job's start-up loads
/// them, and every listed component is looked at.
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "fuzz/FuzzJob.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string job = [] {
        tav::fuzz::home();
        const std::string system = tav::fuzz::folder("system");
        const std::string& folder = tav::fuzz::jobFolder();
        tav::fuzz::useDatabaseFolders(system, system, folder, folder, "JOB1");
        return folder;
    }();
    const tav::fuzz::InputScope scope;
    if (size < 1)
        return 0;
    tav::fuzz::emptyFolder(job);
    static const char* const extensions[] = {".CA", ".CL", ".EA", ".SL"};
    tav::fuzz::writeInput(job + "JOB1" + extensions[data[0] % 4u], data + 1, size - 1);
    LoadCOMPDB();
    LoadJobCompArray();
    for (NkCompArray* list : {GetCompArray(), GetElecArray()})
        if (list)
            for (int k = 0; k < list->GetSize(); ++k) {
                (void)list->GetCompID(k);
                (void)list->GetCompName(k);
                (void)list->GetCompMW(k);
            }
    DeleteJobCompArray();
    DeleteCOMPDB();
    return 0;
}
