// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The case files that a job reads beside its records: the input is, in turn, the snapshot list
/// (".SNX", whose snapshots are removed: only snapshots of this case may go), the variable
/// descriptors of the network solve (".ZEO"), a crude tower's input file and a history record
/// of a batch reactor.
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "fuzz/FuzzSupport.h"
#include "simulation/runcontrol/SolveFlowsheet.h"

#include <fcntl.h>
#include <memory>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string job = [] {
        const std::string dir = tav::fuzz::folder("casefiles/JOB1");
        talk_infile((dir + "JOB1").c_str());
        return dir;
    }();
    const tav::fuzz::InputScope scope;
    // A file beside the job that no snapshot list may remove.
    tav::fuzz::writeInput(job + "KEEP.STR", data, 0);
    tav::fuzz::writeInput(job + "JOB1.SNX", data, size);
    RemoveSnapShotFiles();
    if (::access((job + "KEEP.STR").c_str(), F_OK) != 0)
        std::abort();

    tav::fuzz::writeInput(job + "JOB1.ZEO", data, size);
    (void)ReadVariableDescriptors();

    char name[100];
    Check_File_List(3, 0, "C", name);
    tav::fuzz::writeInput(job + name, data, size);
    auto tower = std::make_unique<CRUDE_IN>();
    (void)get_towr(3, tower.get());

    const std::string history = job + "JOB1.BRH";
    tav::fuzz::writeInput(history, data, size);
    const int fd = ::open(history.c_str(), O_RDONLY);
    if (fd >= 0) {
        auto record = std::make_unique<BREA_SAVE>();
        for (int n = 1; n <= 3; ++n)
            (void)Read_BREA_hist_rec(short(fd), n, record.get());
        ::close(fd);
    }
    return 0;
}
