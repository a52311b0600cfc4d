// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interaction-parameter and UNIFAC group files: the input is the program's pair-parameter file,
/// its UNIFAC subgroup file and its UNIFAC remapping file.
#include "compdb/dbase/BipFiles.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "fuzz/FuzzSupport.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string prog = [] {
        const std::string dir = tav::fuzz::folder("prog");
        Set_Prog_Path(dir.c_str());
        Set_Work_Path(tav::fuzz::folder("work").c_str());
        Set_Pool_Path(tav::fuzz::folder("pool").c_str());
        talk_infile((tav::fuzz::folder("job") + "CASE").c_str());
        return dir;
    }();
    const tav::fuzz::InputScope scope;
    tav::fuzz::writeInput(prog + "$PR.DAT", data, size);
    tav::fuzz::writeInput(prog + "$UFQR.DAT", data, size);
    tav::fuzz::writeInput(prog + "REMAP.DAT", data, size);
    short ids[3] = {1, 2, 3};
    std::vector<float> A(9), B(9), C(9);
    Get_BIPs(9, ids, 3, A.data(), B.data(), C.data());
    short subgroups[3] = {1, 2, 15};
    short mains[3] = {};
    UFC_Groups(subgroups, mains, 3);
    ConvertMUFGroups(subgroups, 3);
    return 0;
}
