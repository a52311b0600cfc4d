// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's species file (".SPE", the true-species flows of an electrolyte job): the input is
/// the file, loaded as a job opens it for a job of six species; every record is read by id and
/// the file is written back. The folder is emptied before each input (a damaged file is kept
/// beside it under another name).
#include "engine/CompData.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string dir = tav::fuzz::folder("trueflows");
    static const std::string job = dir + "F";
    const tav::fuzz::InputScope scope;
    tav::fuzz::emptyFolder(dir);
    tav::fuzz::writeInput(job + ".SPE", data, size);
    talk_infile(job.c_str());
    nspecies = 6;
    Load_Species_Data(infile);
    ELEB record {};
    for (short id = -1; id <= 40; ++id)
        (void)Get_Species_Rec(&record, id);
    Flush_Species_Recs();
    Free_Species_Mem();
    nspecies = 0;
    return 0;
}
