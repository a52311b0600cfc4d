// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's record files: the input is split into a stream file (".STR") and a unit file
/// (".EQS"), the first two bytes giving the length of the stream part; both are loaded as a job
/// opens them, and the calculation order is found over the units they describe (it must end
/// whatever the connections say).
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "fuzz/FuzzSupport.h"
#include "services/network/CalcOrder.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string job = [] { return tav::fuzz::folder("records") + "F"; }();
    tav::fuzz::clearHost();
    std::size_t streamBytes = 0;
    if (size >= 2) {
        streamBytes = std::size_t(data[0]) | std::size_t(data[1]) << 8;
        data += 2;
        size -= 2;
    }
    if (streamBytes > size)
        streamBytes = size;
    tav::fuzz::writeInput(job + ".STR", data, streamBytes);
    tav::fuzz::writeInput(job + ".EQS", data + streamBytes, size - streamBytes);
    tav::fuzz::writeInput(job + ".SPE", data, 0);
    talk_infile(job.c_str());
    GoToJobDir();
    Load_All_Recs();
    (void)tav::allStreamIds();
    (void)tav::allUnitIds();
    static std::vector<short> seq(32000, 0), order(32000, 0);
    short n = 0;
    Get_Loops(seq.data(), &n);
    Order(nullptr, order.data());
    Free_Stream_Mem();
    Free_Unit_Mem();
    Free_Species_Mem();
    return 0;
}
