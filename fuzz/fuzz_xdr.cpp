// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's file list (".XDR") and copy-stream list (".XSC"): the input is each list in turn.
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "fuzz/FuzzSupport.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string job = [] {
        const std::string dir = tav::fuzz::folder("jobs/JOB1");
        talk_infile((dir + "JOB1").c_str());
        return dir;
    }();
    const tav::fuzz::InputScope scope;
    tav::fuzz::writeInput(job + "JOB1.XDR", data, size);
    char name[100];
    Check_Exsisting_File_List(7, 0, "INIT", name);
    Check_Source_File_List((job + "JOB1.VQX").c_str(), 3, 0, "C", name);
    if (std::FILE* f = KVDIRfopen(7, "INIT", "r"))
        std::fclose(f);
    removeFileKVDIR(CDIR_FILETYPE {}, 9, "X");
    KVDIRfcopy(3, 4, "C");
    Rename_Aux_File(3, 5);

    tav::fuzz::writeInput(job + "JOB1.XSC", data, size);
    char source[MaxCopyStreamJob];
    short stream = 0, autoCopy = 0, ignore = 0;
    for (short target : {1, 5})
        FindCopyStreamInfo((job + "JOB1.VQX").c_str(), target, source, &stream, &autoCopy, &ignore);
    SaveCopyStreamInfo(5, "other.VQX", 2, 0, 0);
    return 0;
}
